"""Fixtures: the simulated generator as a process on a pseudo-terminal."""

import os
import select
import subprocess
import sys
from pathlib import Path

import pytest

SOURCE_ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE_ROOT / "python"))


def simulator_program():
    configured = os.environ.get("KT47200M_SIM")
    if configured:
        return configured
    return str(SOURCE_ROOT / "build" / "simulator" / "kt47200m-sim")


@pytest.fixture
def start_simulator():
    """start_simulator(*options) starts kt47200m-sim and returns its device path."""
    started = []

    def start(*options):
        process = subprocess.Popen(
            [simulator_program(), *options], stdout=subprocess.PIPE, text=True
        )
        started.append(process)
        # The first line is the device; a simulator that prints none fails the test in time.
        ready, _, _ = select.select([process.stdout], [], [], 10)
        assert ready, "the simulator printed no device within 10 s"
        path = process.stdout.readline().strip()
        assert path.startswith("/dev/"), f"simulator printed {path!r}"
        return path

    yield start
    # Every simulator is stopped before any of their exit codes is checked.
    for process in started:
        process.terminate()
    codes = []
    for process in started:
        try:
            codes.append(process.wait(timeout=10))
        except subprocess.TimeoutExpired:
            process.kill()
            codes.append(process.wait())
        process.stdout.close()
    assert codes == [0] * len(started), f"simulator exit codes {codes}"


@pytest.fixture
def device(start_simulator):
    return start_simulator()


@pytest.fixture(autouse=True)
def english(monkeypatch):
    """A known locale; tests that want German say so."""
    for name in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
        monkeypatch.delenv(name, raising=False)
    monkeypatch.setenv("LANG", "C.UTF-8")
