"""Generator(..., trace=FILE): the library's trace of the line, from Python."""

import os
import re

import pytest

import kt47200m

RECORD = re.compile(r"^\d+\.\d{6} [><#] ")


def records(path):
    with open(path, "rb") as trace:
        lines = trace.read().decode("ascii").splitlines()
    assert all(RECORD.match(line) for line in lines), lines
    return [line.split(" ", 1)[1] for line in lines]


def test_a_trace_records_calls_and_bytes(device, tmp_path):
    path = tmp_path / "line.trace"
    with kt47200m.Generator(device=device, trace=path) as g:
        g.status()
        g.reset()
    kinds_and_texts = records(path)
    assert kinds_and_texts[0].startswith(f"# trace library 1.0.0 pid {os.getpid()} ")
    assert "# KT_GetState" in kinds_and_texts
    assert "> FLAGS\\r\\n" in kinds_and_texts
    assert "< \\x11" in kinds_and_texts
    assert kinds_and_texts[-1] == "# KT_Close -> 0"


def test_a_later_generator_without_a_trace_is_not_traced(device, tmp_path):
    path = tmp_path / "line.trace"
    with kt47200m.Generator(device=device, trace=str(path)):
        pass
    written = path.read_bytes()
    with kt47200m.Generator(device=device) as g:
        g.reset()
    assert path.read_bytes() == written
    assert "KT47200M_TRACE" not in os.environ


def test_an_empty_trace_name_is_refused():
    with pytest.raises(ValueError):
        kt47200m.Generator(trace="")
