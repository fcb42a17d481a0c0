"""The generator as a Python object over the library's fourteen functions."""

import ctypes
import os
import threading
from dataclasses import dataclass
from typing import List, Optional

from . import _library
from .errors import KT_ERR_ARG, KtError
from .language import language_from_environment

KT_FREQ_A = 0
KT_FREQ_B = 1
SWITCHES = {
    "sk": 2,
    "bk": 3,
    "dk": 4,
    "pilot": 5,
    "stereo": 6,
    "st1l": 7,
    "st1r": 8,
    "st2l": 9,
    "st2r": 10,
}
GROUP_BYTES = 13
MAX_NAME = 8
DIRECTORY_RECORDS = 64
RDS_BITS_PER_SECOND = 1187.5
_LANGUAGE_NUMBERS = {"en": 1, "de": 2}
TRACE_VARIABLE = "KT47200M_TRACE"

# The library keeps one connection for the whole process and takes no locks itself.
_lock = threading.RLock()
_lib = None
# The trace file this module put into the environment, so that a later Generator without
# a trace of its own does not go on writing to it.
_trace_we_set = None


def _library_handle():
    global _lib
    with _lock:
        if _lib is None:
            _lib = _library.load()
        return _lib


@dataclass
class Status:
    """The generator's status; None where it is unknown."""

    prog: Optional[int]
    freq_a: Optional[float]
    freq_b: Optional[float]
    carrier: Optional[str]
    sk: Optional[bool]
    bk: Optional[bool]
    dk: Optional[bool]
    pilot: Optional[bool]
    stereo: Optional[bool]
    st1l: Optional[bool]
    st1r: Optional[bool]
    st2l: Optional[bool]
    st2r: Optional[bool]


@dataclass
class Slot:
    """One stored program. seconds: all transmissions, or one pass when endless."""

    slot: int
    name: str
    groups: int
    bytes: int
    times: int
    next: int
    seconds: float
    endless: bool


def _flag(value):
    return None if value < 0 else value != 0


def _frequency(mhz):
    return None if not mhz >= 0.0 else round(mhz, 1)


def _status_from_record(state):
    carrier = None if state.freq < 0 else ("A" if state.freq == 1 else "B")
    return Status(
        prog=None if state.prog < 0 else state.prog,
        freq_a=_frequency(state.freqA),
        freq_b=_frequency(state.freqB),
        carrier=carrier,
        **{name: _flag(getattr(state, name)) for name in SWITCHES},
    )


def _slot_from_record(record):
    passes = record.times if record.times > 0 else 1
    return Slot(
        slot=record.slot,
        name=record.name.decode("cp1252", errors="replace"),
        groups=record.groups,
        bytes=record.bytes,
        times=record.times,
        next=record.next,
        seconds=round(record.bytes * 8 * passes / RDS_BITS_PER_SECOND, 3),
        endless=record.times <= 0,
    )


class Generator:
    """A connection to the generator on one of the library's ports.

    device: a device path (or anything KT47200M_COM<n> may name); it becomes the device of
    `port` for this process. Without it the port's own mapping holds. language: 'de' or
    'en' for the texts of KtError; default from the locale. trace: a file that every byte to
    and from the generator is appended to while the connection is open ('-' for standard
    error), as KT47200M_TRACE does; without it that variable holds.
    """

    def __init__(self, device=None, port=1, language=None, trace=None):
        if not isinstance(port, int) or not 1 <= port <= 8:
            raise ValueError("port must be 1 to 8")
        if language is None:
            language = language_from_environment()
        if language not in _LANGUAGE_NUMBERS:
            raise ValueError("language must be 'de' or 'en'")
        self.device = device
        self.port = port
        self.language = language
        self.trace = None if trace is None else os.fspath(trace)
        if self.trace == "":
            raise ValueError("trace must name a file, or '-' for standard error")
        self._lib = _library_handle()

    # -- connection ------------------------------------------------------

    def open(self):
        global _trace_we_set
        with _lock:
            if self.device is not None:
                os.environ[f"KT47200M_COM{self.port}"] = self.device
            # The library reads the variable at each open.
            if self.trace is not None:
                os.environ[TRACE_VARIABLE] = self.trace
                _trace_we_set = self.trace
            elif _trace_we_set is not None and os.environ.get(TRACE_VARIABLE) == _trace_we_set:
                del os.environ[TRACE_VARIABLE]
                _trace_we_set = None
            self._check(self._lib.KT_Open(self.port))

    def close(self):
        with _lock:
            self._check(self._lib.KT_Close())

    def __enter__(self):
        self.open()
        return self

    def __exit__(self, exc_type, exc, traceback):
        try:
            self.close()
        except KtError:
            # Closing after a failure must not hide that failure.
            if exc_type is None:
                raise

    # -- texts and results -----------------------------------------------

    def error_text(self, code):
        """The library's text for a result code, in this generator's language."""
        with _lock:
            pointer = self._lib.KT_ErrorMsg(code, _LANGUAGE_NUMBERS[self.language])
            return ctypes.string_at(pointer).decode("cp1252", errors="replace")

    def _check(self, result, detail=None):
        if result < 0:
            raise KtError(result, self.error_text(result), detail)
        return result

    def _argument_error(self, detail):
        return KtError(KT_ERR_ARG, self.error_text(KT_ERR_ARG), detail)

    # -- status, frequencies, switches -------------------------------------

    def status(self):
        state = _library.State()
        with _lock:
            self._check(self._lib.KT_GetState(ctypes.byref(state)))
        return _status_from_record(state)

    def _carrier(self, carrier):
        if not isinstance(carrier, str) or carrier.upper() not in ("A", "B"):
            raise self._argument_error(f"carrier must be 'A' or 'B', not {carrier!r}")
        return KT_FREQ_A if carrier.upper() == "A" else KT_FREQ_B

    def set_freq(self, carrier, mhz):
        which = self._carrier(carrier)
        with _lock:
            self._check(self._lib.KT_SetFreq(which, float(mhz)))

    def set_carrier(self, carrier):
        which = self._carrier(carrier)
        with _lock:
            self._check(self._lib.KT_SetSwitch(which, True))

    def switch(self, name, on):
        if name not in SWITCHES:
            raise self._argument_error(f"switch must be one of {', '.join(SWITCHES)}, not {name!r}")
        with _lock:
            self._check(self._lib.KT_SetSwitch(SWITCHES[name], bool(on)))

    def reset(self):
        with _lock:
            self._check(self._lib.KT_Reset())

    def apply(self, status):
        """Applies a Status; None fields are left alone. prog 0 switches programs off."""
        state = _library.State()
        state.prog = -1 if status.prog is None or status.prog == 0 else status.prog
        state.freqA = -1.0 if status.freq_a is None else float(status.freq_a)
        state.freqB = -1.0 if status.freq_b is None else float(status.freq_b)
        state.freq = -1 if status.carrier is None else (1 if self._carrier(status.carrier) == KT_FREQ_A else 0)
        for name in SWITCHES:
            value = getattr(status, name)
            setattr(state, name, -1 if value is None else int(bool(value)))
        with _lock:
            if state.prog > 0:
                self._directory()
            self._check(self._lib.KT_SetState(state))
            if status.prog == 0:
                self._check(self._lib.KT_SelectProg(0))

    # -- program slots -------------------------------------------------------

    def _directory(self):
        table = ctypes.POINTER(_library.ProgSlot)()
        self._check(self._lib.KT_GetProgList(ctypes.byref(table)))
        return table

    def programs(self) -> List[Slot]:
        with _lock:
            table = self._directory()
            slots = []
            for index in range(DIRECTORY_RECORDS):
                if table[index].slot <= 0:
                    break
                slots.append(_slot_from_record(table[index]))
            return slots

    def free_memory(self):
        with _lock:
            return self._check(self._lib.KT_GetFreeMemory())

    def number_of_programs(self):
        with _lock:
            return self._check(self._lib.KT_GetNumberOfProgs())

    def select(self, slot):
        """Transmits the program in `slot`; 0 switches programs off."""
        with _lock:
            # The library selects only slots of its cached directory.
            if isinstance(slot, int) and slot > 0:
                self._directory()
            self._check(self._lib.KT_SelectProg(int(slot)))

    def delete(self, slot):
        with _lock:
            self._check(self._lib.KT_DeleteProg(int(slot)))

    def upload(self, data, slot, times=0, next=0, name=None):
        """Stores a group sequence (bytes, a multiple of 13) in `slot`. name: at most 8
        characters of Windows-1252; None gives the library's "########"."""
        data = bytes(data)
        if len(data) == 0 or len(data) % GROUP_BYTES != 0:
            raise self._argument_error(f"data must be whole groups of 13 bytes, not {len(data)} bytes")
        encoded = None
        if name is not None:
            encoded = name.encode("cp1252", errors="replace")
            if len(encoded) > MAX_NAME:
                raise self._argument_error(f"name {name!r} is longer than {MAX_NAME} characters")
        buffer = ctypes.create_string_buffer(data, len(data))
        with _lock:
            self._check(
                self._lib.KT_StoreProg(buffer, len(data) // GROUP_BYTES, slot, times, next, encoded)
            )
