"""Arguments are checked in Python, before anything reaches the library."""

import pytest

import kt47200m
from kt47200m import KtError, Status
from kt47200m.errors import KT_ERR_ARG

GROUP = bytes(range(13))


@pytest.mark.parametrize(
    "value, expected",
    [(True, True), (False, False), ("on", True), ("off", False)],
)
def test_switch_takes_a_bool_or_on_and_off(device, value, expected):
    with kt47200m.Generator(device=device) as g:
        g.switch("sk", value)
        assert g.status().sk is expected
        g.switch("pilot", value)
        assert g.status().pilot is expected


@pytest.mark.parametrize(
    "name, value",
    [
        ("sk", "On"),
        ("sk", "OFF"),
        ("sk", "yes"),
        ("sk", "true"),
        ("sk", ""),
        ("sk", 1),
        ("sk", 0),
        ("sk", None),
        ("sk", 1.0),
        (2, True),
        (None, True),
    ],
)
def test_switch_refuses_other_values_with_type_error(device, recorded, name, value):
    with kt47200m.Generator(device=device) as g:
        calls = recorded(g)
        with pytest.raises(TypeError):
            g.switch(name, value)
        assert calls.device_calls() == []
        assert g.status().sk is False


# What each call is given, and what it must raise before calling the library.
CASES = [
    # Integers that ctypes would wrap to a valid slot, times or next.
    (lambda g: g.delete(2**32 + 7), KtError),
    (lambda g: g.select(2**32 + 5), KtError),
    (lambda g: g.upload(GROUP, slot=1, times=2**32), KtError),
    (lambda g: g.upload(GROUP, slot=2**32 + 1), KtError),
    (lambda g: g.upload(GROUP, slot=1, next=2**32 + 7), KtError),
    # Out of range.
    (lambda g: g.delete(0), KtError),
    (lambda g: g.delete(64), KtError),
    (lambda g: g.delete(-1), KtError),
    (lambda g: g.select(-1), KtError),
    (lambda g: g.select(64), KtError),
    (lambda g: g.upload(GROUP, slot=0), KtError),
    (lambda g: g.upload(GROUP, slot=64), KtError),
    (lambda g: g.upload(GROUP, slot=1, times=-1), KtError),
    (lambda g: g.upload(GROUP, slot=1, times=100), KtError),
    (lambda g: g.upload(GROUP, slot=1, next=-1), KtError),
    (lambda g: g.upload(GROUP, slot=1, next=64), KtError),
    (lambda g: g.apply(Status(prog=2**32 + 7)), KtError),
    (lambda g: g.apply(Status(prog=64)), KtError),
    # Not integers at all.
    (lambda g: g.delete(7.9), TypeError),
    (lambda g: g.delete("7"), TypeError),
    (lambda g: g.delete(True), TypeError),
    (lambda g: g.select(7.0), TypeError),
    (lambda g: g.select(None), TypeError),
    (lambda g: g.upload(GROUP, slot=1.0), TypeError),
    (lambda g: g.upload(GROUP, slot=1, times="3"), TypeError),
    (lambda g: g.upload(GROUP, slot=1, next=0.5), TypeError),
    (lambda g: g.upload(GROUP, slot=1, name=8), TypeError),
    (lambda g: g.upload("text", slot=1), TypeError),
    (lambda g: g.apply(Status(prog=1.5)), TypeError),
    (lambda g: g.apply(Status(sk="on")), TypeError),
    (lambda g: g.apply(Status(freq_a="98.5")), TypeError),
    (lambda g: g.apply({"prog": 1}), TypeError),
    (lambda g: g.set_freq("A", "98.5"), TypeError),
    (lambda g: g.set_freq("A", None), TypeError),
    (lambda g: g.set_freq("A", True), TypeError),
]


@pytest.mark.parametrize("command, error", CASES)
def test_bad_arguments_never_reach_the_library(device, recorded, command, error):
    with kt47200m.Generator(device=device) as g:
        g.upload(GROUP, slot=7, times=2)
        g.upload(GROUP, slot=5)
        g.select(7)
        calls = recorded(g)
        with pytest.raises(error) as raised:
            command(g)
        if error is KtError:
            assert raised.value.code == KT_ERR_ARG
            assert raised.value.message == g.error_text(KT_ERR_ARG)
            assert raised.value.detail
        assert calls.device_calls() == []
        assert [(s.slot, s.times) for s in g.programs()] == [(5, 0), (7, 2)]
        assert g.status().prog == 7


@pytest.mark.parametrize(
    "arguments, error",
    [
        ({"port": 0}, KtError),
        ({"port": 9}, KtError),
        ({"port": 2**32 + 1}, KtError),
        ({"port": "1"}, TypeError),
        ({"port": 1.0}, TypeError),
        ({"port": True}, TypeError),
        ({"device": 5}, TypeError),
        ({"language": "fr"}, ValueError),
        ({"language": 2}, TypeError),
    ],
)
def test_generator_arguments(arguments, error):
    with pytest.raises(error) as raised:
        kt47200m.Generator(**arguments)
    if error is KtError:
        assert raised.value.code == KT_ERR_ARG


def test_integer_likes_are_taken(device):
    # Anything that is an integer (operator.index), such as a numpy integer, counts as one.
    class Five:
        def __index__(self):
            return 5

    with kt47200m.Generator(device=device, port=Five()) as g:
        g.upload(GROUP, slot=Five(), times=Five(), next=Five())
        assert [(s.slot, s.times, s.next) for s in g.programs()] == [(5, 5, 5)]
        g.select(Five())
        assert g.status().prog == 5
        g.delete(Five())
        assert g.programs() == []
