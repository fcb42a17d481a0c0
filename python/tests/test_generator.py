"""The Python module against the simulated generator."""

import pytest

import kt47200m
from kt47200m import KtError, Slot, Status

FACTORY = Status(
    prog=0, freq_a=87.5, freq_b=108.0, carrier="A", sk=False, bk=False, dk=False,
    pilot=True, stereo=True, st1l=False, st1r=False, st2l=False, st2r=False,
)
GROUP = bytes(range(13))


def test_status_of_a_fresh_generator(device):
    with kt47200m.Generator(device=device) as g:
        assert g.status() == FACTORY


def test_unknown_values_are_none(start_simulator):
    # Frequencies outside the band are unknown; the library keeps other fields it has seen.
    with kt47200m.Generator(device=start_simulator("--freq-out-of-range")) as g:
        status = g.status()
    assert status.freq_a is None and status.freq_b is None
    assert status.pilot is True


@pytest.mark.parametrize(
    "command, field, expected",
    [
        (lambda g: g.set_freq("A", 98.54), "freq_a", 98.5),
        (lambda g: g.set_freq("b", 101.7), "freq_b", 101.7),
        (lambda g: g.set_carrier("B"), "carrier", "B"),
        (lambda g: g.switch("pilot", False), "pilot", False),
        (lambda g: g.switch("stereo", False), "stereo", False),
        *[(lambda g, n=n: g.switch(n, True), n, True) for n in
          ("sk", "bk", "dk", "st1l", "st1r", "st2l", "st2r")],
    ],
)
def test_each_setting_reaches_the_generator(device, command, field, expected):
    with kt47200m.Generator(device=device) as g:
        command(g)
        assert getattr(g.status(), field) == expected
        g.reset()
        assert g.status() == FACTORY


def test_upload_list_select_delete(device):
    data = GROUP * 2
    with kt47200m.Generator(device=device) as g:
        g.upload(data, slot=5, times=2, next=0, name="Ärger")
        g.upload(GROUP, slot=9, name="Loop X")
        assert g.programs() == [
            Slot(slot=5, name="Ärger", groups=2, bytes=26, times=2, next=0, seconds=0.35,
                 endless=False),
            Slot(slot=9, name="Loop X", groups=1, bytes=13, times=0, next=0, seconds=0.088,
                 endless=True),
        ]
        assert g.free_memory() == 32768 - 39
        assert g.number_of_programs() == 2
        g.select(5)
        assert g.status().prog == 5
        g.select(0)
        assert g.status().prog == 0
        g.delete(5)
        assert [slot.slot for slot in g.programs()] == [9]


def test_apply_restores_a_saved_status(device):
    with kt47200m.Generator(device=device) as g:
        g.upload(GROUP, slot=3)
        g.select(3)
        g.set_freq("A", 99.9)
        g.switch("dk", True)
        saved = g.status()
        g.reset()
        g.upload(GROUP, slot=3)
        g.apply(saved)
        assert g.status() == saved
        partial = Status(**{**vars(saved), "prog": 0, "freq_a": None, "dk": None, "sk": True})
        g.apply(partial)
        now = g.status()
        assert (now.prog, now.freq_a, now.dk, now.sk) == (0, 99.9, True, True)


@pytest.mark.parametrize(
    "command, code, detail",
    [
        (lambda g: g.set_freq("A", 108.1), -1, None),
        (lambda g: g.set_freq("C", 98.0), -1, "carrier"),
        (lambda g: g.switch("loud", True), -1, "switch"),
        (lambda g: g.select(7), -8, None),
        (lambda g: g.delete(7), -8, None),
        (lambda g: g.select(64), -1, None),
        (lambda g: g.upload(GROUP + b"x", slot=1), -1, "13"),
        (lambda g: g.upload(b"", slot=1), -1, "13"),
        (lambda g: g.upload(GROUP, slot=1, name="NineChars"), -1, "8"),
        (lambda g: g.upload(GROUP, slot=1, times=100), -1, None),
        (lambda g: g.upload(GROUP * 3000, slot=1), -5, None),
    ],
)
def test_failures_raise_kterror_with_code_and_text(start_simulator, command, code, detail):
    with kt47200m.Generator(device=start_simulator("--memory", "1000")) as g:
        with pytest.raises(KtError) as raised:
            command(g)
        assert raised.value.code == code
        assert raised.value.message == g.error_text(code)
        if detail is not None:
            assert detail in raised.value.detail


def test_messages_follow_the_language(device, monkeypatch):
    with kt47200m.Generator(device=device, language="de") as g:
        with pytest.raises(KtError) as raised:
            g.select(4)
    assert raised.value.message == "Programmplatz ist nicht belegt."
    monkeypatch.setenv("LANG", "de_DE.UTF-8")
    assert kt47200m.Generator().language == "de"
    monkeypatch.setenv("LC_ALL", "en_GB.UTF-8")
    assert kt47200m.Generator().language == "en"


def test_a_device_that_cannot_be_opened(tmp_path):
    g = kt47200m.Generator(device=str(tmp_path / "none"), language="de")
    with pytest.raises(KtError) as raised:
        with g:
            pass
    assert raised.value.code == -2
    assert raised.value.message == "Serielle Schnittstelle konnte nicht initialisiert werden."


def test_silent_generator_is_no_answer(start_simulator):
    with kt47200m.Generator(device=start_simulator("--silent")) as g:
        with pytest.raises(KtError) as raised:
            g.status()
    assert raised.value.code == -4
    assert raised.value.message == g.error_text(-4)


def test_store_check_failure_is_slot_faulty(start_simulator):
    with kt47200m.Generator(device=start_simulator("--store-differs")) as g:
        with pytest.raises(KtError) as raised:
            g.upload(GROUP, slot=2, times=1)
    assert raised.value.code == -7


def test_library_named_by_the_environment_comes_first(tmp_path):
    import os
    import subprocess
    import sys

    from pathlib import Path

    module_dir = str(Path(kt47200m.__file__).resolve().parents[1])
    env = dict(os.environ, KT47200M_LIBRARY=str(tmp_path / "libnone.so"), PYTHONPATH=module_dir)
    run = subprocess.run(
        [sys.executable, "-c", "import kt47200m; kt47200m.Generator()"],
        env=env, capture_output=True, text=True, check=False,
        cwd=str(tmp_path),
    )
    assert run.returncode != 0
    assert "libnone.so" in run.stderr
