"""Fixtures: the simulated generator as a process on a pseudo-terminal."""

import os
import select
import subprocess
import sys
import threading
from pathlib import Path

import pytest

SOURCE_ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE_ROOT / "python"))


def simulator_program():
    configured = os.environ.get("KT47200M_SIM")
    if configured:
        return configured
    return str(SOURCE_ROOT / "build" / "simulator" / "kt47200m-sim")


class Simulators:
    """Started simulators: calling it starts one, stop() ends one early, as a dropped line."""

    def __init__(self):
        self._started = {}

    def __call__(self, *options):
        """Starts kt47200m-sim with `options` and returns its device path, or the
        tcp:// device of its address with --tcp."""
        process = subprocess.Popen(
            [simulator_program(), *options], stdout=subprocess.PIPE, text=True
        )
        # The first line is the device; a simulator that prints none fails the test in time.
        ready, _, _ = select.select([process.stdout], [], [], 10)
        first = process.stdout.readline().strip() if ready else ""
        if "--tcp" in options:
            device = "tcp://" + first
        else:
            device = first
            assert first.startswith("/dev/") or not ready, f"simulator printed {first!r}"
        self._started[device] = process
        assert ready, "the simulator printed no device within 10 s"
        return device

    def stop(self, device):
        """Ends the simulator serving `device` and waits for it."""
        process = self._started[device]
        process.terminate()
        assert process.wait(timeout=10) == 0

    def stop_all(self):
        # Every simulator is stopped before any of their exit codes is checked.
        processes = list(self._started.values())
        for process in processes:
            if process.returncode is None:
                process.terminate()
        codes = []
        for process in processes:
            try:
                codes.append(process.wait(timeout=10))
            except subprocess.TimeoutExpired:
                process.kill()
                codes.append(process.wait())
            process.stdout.close()
        assert codes == [0] * len(processes), f"simulator exit codes {codes}"


@pytest.fixture
def start_simulator():
    """start_simulator(*options) starts kt47200m-sim and returns its device;
    start_simulator.stop(device) ends it early."""
    simulators = Simulators()
    yield simulators
    simulators.stop_all()


@pytest.fixture
def device(start_simulator):
    return start_simulator()


@pytest.fixture(autouse=True)
def english(monkeypatch):
    """A known locale; tests that want German say so."""
    for name in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
        monkeypatch.delenv(name, raising=False)
    monkeypatch.setenv("LANG", "C.UTF-8")


class RecordingLibrary:
    """The real library with every call recorded: which functions were called, and the
    most calls that were under way at one time."""

    def __init__(self, real):
        self._real = real
        self._guard = threading.Lock()
        self._active = 0
        self.calls = []
        self.most_at_once = 0

    def __getattr__(self, name):
        function = getattr(self._real, name)

        def call(*arguments):
            with self._guard:
                self.calls.append(name)
                self._active += 1
                self.most_at_once = max(self.most_at_once, self._active)
            try:
                return function(*arguments)
            finally:
                with self._guard:
                    self._active -= 1

        return call

    def device_calls(self):
        """The calls that reach the generator (all but the error texts)."""
        return [name for name in self.calls if name != "KT_ErrorMsg"]


@pytest.fixture
def recorded():
    """recorded(generator) puts a RecordingLibrary between the generator and the library."""

    def record(generator):
        generator._lib = RecordingLibrary(generator._lib)
        return generator._lib

    return record
