"""A slot's transmission time agrees with the C++ code's: both tests read one table."""

import csv
from types import SimpleNamespace

import pytest
from conftest import SOURCE_ROOT

from kt47200m import generator

TABLE = SOURCE_ROOT / "common" / "tests" / "transmission_times.csv"


def _rows():
    with open(TABLE, newline="", encoding="ascii") as table:
        lines = [line for line in table if line.strip() and not line.startswith("#")]
    return list(csv.DictReader(lines))


@pytest.mark.parametrize("row", _rows(), ids=lambda row: f"{row['bytes']}x{row['times']}")
def test_seconds_match_the_shared_table(row):
    record = SimpleNamespace(
        slot=1,
        name=b"TEST",
        groups=int(row["bytes"]) // generator.GROUP_BYTES,
        bytes=int(row["bytes"]),
        times=int(row["times"]),
        next=0,
    )
    slot = generator._slot_from_record(record)
    assert f"{slot.seconds:.3f}" == row["seconds"]
    assert slot.endless == (int(row["times"]) <= 0)
