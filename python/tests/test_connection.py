"""Opening, closing and losing the one connection the library holds for the process."""

import gc
import threading

import pytest

import kt47200m
from kt47200m import KtError
from kt47200m.errors import KT_ERR_NO_ANSWER, KT_ERR_PORT, KT_ERR_WRITE


def _drop(start_simulator, device, g):
    """Ends the simulator behind `g`; the next call finds the connection gone."""
    start_simulator.stop(device)
    with pytest.raises(KtError) as failed:
        g.status()
    assert failed.value.code in (KT_ERR_WRITE, KT_ERR_NO_ANSWER)


@pytest.fixture
def tcp_device(start_simulator):
    return start_simulator("--tcp", "127.0.0.1:0")


def test_leaving_with_after_a_dropped_connection_is_quiet(start_simulator, tcp_device):
    with kt47200m.Generator(device=tcp_device) as g:
        _drop(start_simulator, tcp_device, g)
    g.close()  # closing again is no failure either


@pytest.mark.parametrize(
    "language, text",
    [
        ("en", "The connection to the generator was lost."),
        ("de", "Die Verbindung zum Generator ist abgebrochen."),
    ],
)
def test_every_call_after_a_dropped_connection_says_it_was_lost(
    start_simulator, tcp_device, language, text
):
    with kt47200m.Generator(device=tcp_device, language=language) as g:
        _drop(start_simulator, tcp_device, g)
        for call in (g.status, g.programs, lambda: g.set_freq("A", 99.0), g.reset):
            with pytest.raises(KtError) as lost:
                call()
            assert lost.value.code == KT_ERR_PORT
            assert lost.value.message == text
            assert tcp_device in lost.value.detail


def test_opening_again_after_a_dropped_connection(start_simulator):
    # The simulator serves again on the same address, as a restarted serial server does.
    first = start_simulator("--tcp", "127.0.0.1:0")
    g = kt47200m.Generator(device=first)
    with g:
        _drop(start_simulator, first, g)
    address = first[len("tcp://"):]
    again = start_simulator("--tcp", address)
    assert again == first
    with g:
        assert g.status().prog == 0


def test_the_exception_in_flight_is_never_replaced(start_simulator, tcp_device):
    with pytest.raises(ZeroDivisionError):
        with kt47200m.Generator(device=tcp_device) as g:
            _drop(start_simulator, tcp_device, g)
            _ = 1 / 0
    with pytest.raises(KtError) as failed:
        with kt47200m.Generator(device=tcp_device) as g:
            pass
    assert failed.value.code == KT_ERR_PORT


def test_a_second_open_generator_is_refused(start_simulator):
    first_device, second_device = start_simulator(), start_simulator()
    with kt47200m.Generator(device=first_device) as first:
        first.set_freq("A", 99.0)
        second = kt47200m.Generator(device=second_device)
        with pytest.raises(KtError) as refused:
            second.open()
        assert refused.value.code == KT_ERR_PORT
        assert first_device in str(refused.value)
        with pytest.raises(KtError):
            with second:
                pass
        second.close()  # not open: closes nothing of the first's
        assert first.status().freq_a == 99.0
    with kt47200m.Generator(device=second_device) as second:
        assert second.status().freq_a == 87.5


def test_a_generator_dropped_while_open_gives_way(start_simulator):
    first_device, second_device = start_simulator(), start_simulator()
    dropped = kt47200m.Generator(device=first_device)
    dropped.open()
    dropped.set_freq("A", 99.0)
    del dropped
    gc.collect()
    # The same port number on another device: the first connection must not be reused.
    with kt47200m.Generator(device=second_device) as g:
        assert g.status().freq_a == 87.5
    with kt47200m.Generator(device=first_device) as g:
        assert g.status().freq_a == 99.0


def test_opening_an_open_generator_again_changes_nothing(device, recorded):
    with kt47200m.Generator(device=device) as g:
        g.set_freq("A", 99.0)
        calls = recorded(g)
        g.open()
        assert calls.device_calls() == []
        assert g.is_open and g.status().freq_a == 99.0
    assert not g.is_open


def test_a_generator_that_is_not_open_reaches_no_generator(device, recorded):
    idle = kt47200m.Generator(device=device)
    calls = recorded(idle)
    with kt47200m.Generator(device=device) as other:
        with pytest.raises(KtError) as refused:
            idle.status()
        assert refused.value.code == KT_ERR_PORT
        assert "not open" in refused.value.detail
        assert other.status().prog == 0
    assert calls.device_calls() == []


def test_calls_from_several_threads_take_turns(device, recorded):
    with kt47200m.Generator(device=device) as g:
        calls = recorded(g)
        errors = []

        def work(index):
            try:
                for _ in range(15):
                    g.set_freq("B", 90.0 + index)
                    g.switch("sk", index % 2 == 0)
                    assert g.status().prog == 0
                    assert len(g.programs()) == 0
            except Exception as error:  # handed to the main thread
                errors.append(error)

        threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(timeout=60)
        assert errors == []
        assert len(calls.device_calls()) >= 4 * 15 * 4
        assert calls.most_at_once == 1
        assert g.status().freq_b in (90.0, 91.0, 92.0, 93.0)
