"""The generator as a Python object over the library's fourteen functions."""

import ctypes
import os
import threading
import weakref
from dataclasses import dataclass
from types import TracebackType
from typing import Any, List, Optional, Type, Union

from . import _checks, _library
from .errors import KT_ERR_ARG, KT_ERR_PORT, KT_ERR_WRITE, KtError
from .language import CONNECTION_LOST, language_from_environment

KT_FREQ_A = 0
KT_FREQ_B = 1
# The nine signal switches in selector order, by the names the tool uses too.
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
MAX_SLOT = 63
MAX_TIMES = 99
DIRECTORY_RECORDS = 64
RDS_BITS_PER_SECOND = 1187.5
_LANGUAGE_NUMBERS = {"en": 1, "de": 2}
TRACE_VARIABLE = "KT47200M_TRACE"

# The library keeps one connection for the whole process and takes no locks itself: every
# call into it holds this lock. _holder refers to the Generator whose connection the
# library holds; weakly, so that a Generator dropped while open does not block the next.
_lock = threading.RLock()
_lib: Optional[ctypes.CDLL] = None
_holder: Optional["weakref.ref[Generator]"] = None
# The trace file this module put into the environment, so that a later Generator without
# a trace of its own does not go on writing to it.
_trace_we_set: Optional[str] = None


def _open_generator() -> Optional["Generator"]:
    return None if _holder is None else _holder()


def _library_handle() -> ctypes.CDLL:
    global _lib
    with _lock:
        if _lib is None:
            _lib = _library.load()
        return _lib


@dataclass
class Status:
    """The generator's status, as status() reads it and apply() sets it.

    prog: the transmitted slot (0 = none); freq_a, freq_b: the carriers in MHz; carrier:
    'A' or 'B', the active one; sk ... st2r: the nine switches. None is unknown (from
    status()) or leave alone (for apply()), and is every field's default, so that
    Status(pilot=False) is a status that only switches the pilot tone off.
    """

    prog: Optional[int] = None
    freq_a: Optional[float] = None
    freq_b: Optional[float] = None
    carrier: Optional[str] = None
    sk: Optional[bool] = None
    bk: Optional[bool] = None
    dk: Optional[bool] = None
    pilot: Optional[bool] = None
    stereo: Optional[bool] = None
    st1l: Optional[bool] = None
    st1r: Optional[bool] = None
    st2l: Optional[bool] = None
    st2r: Optional[bool] = None


@dataclass
class Slot:
    """One stored program, as programs() lists it.

    times: transmissions, 0 = endless; next: the follow-on slot (0 = none); seconds: the
    time of all transmissions, or of one pass when endless.
    """

    slot: int
    name: str
    groups: int
    bytes: int
    times: int
    next: int
    seconds: float
    endless: bool


def _flag(value: int) -> Optional[bool]:
    return None if value < 0 else value != 0


def _frequency(mhz: float) -> Optional[float]:
    return None if not mhz >= 0.0 else round(mhz, 1)


def _status_from_record(state: _library.State) -> Status:
    carrier = None if state.freq < 0 else ("A" if state.freq == 1 else "B")
    return Status(
        prog=None if state.prog < 0 else state.prog,
        freq_a=_frequency(state.freqA),
        freq_b=_frequency(state.freqB),
        carrier=carrier,
        **{name: _flag(getattr(state, name)) for name in SWITCHES},
    )


def _slot_from_record(record: Any) -> Slot:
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
    """A connection to the generator on one of the library's ports (1 to 8).

        with kt47200m.Generator(device="/dev/ttyUSB0") as g:
            g.set_freq("A", 98.5)
            g.switch("pilot", "off")
            print(g.status())

    device: a device path, tcp://HOST:PORT or rfc2217://HOST:PORT; it becomes the device
    of `port` (the environment variable KT47200M_COM<port>) for this process. Without it
    the port's own mapping holds. language: 'de' or 'en' for the texts of KtError; the
    default follows the locale. trace: a file (str or path) that every byte to and from
    the generator is appended to while the connection is open ('-' for standard error),
    as the environment variable KT47200M_TRACE does; without it that variable holds.

    The library holds one connection per process, so one Generator is open at a time:
    opening a second one raises KtError (KT_ERR_PORT) naming the open one. Calls from
    several threads take turns. Leaving the `with` block closes the connection; when it
    was lost (the server or the line went away), every call says so, and open() connects
    afresh. Every failure raises KtError; an argument of the wrong type raises TypeError.
    """

    def __init__(
        self,
        device: Optional[str] = None,
        port: int = 1,
        language: Optional[str] = None,
        trace: Optional[Union[str, "os.PathLike[str]"]] = None,
    ) -> None:
        if device is not None:
            _checks.text(device, "device")
        if trace is not None:
            trace = _checks.text(os.fspath(trace), "trace")
            if trace == "":
                raise ValueError("trace must name a file, or '-' for standard error")
        self.trace = trace
        if language is None:
            language = language_from_environment()
        _checks.text(language, "language")
        if language not in _LANGUAGE_NUMBERS:
            raise ValueError(f"language must be 'de' or 'en', not {language!r}")
        self.device = device
        self.language = language
        self._lib = _library_handle()
        self.port = _checks.integer(port, "port", 1, 8, self.error_text)
        self._lost = False

    def __repr__(self) -> str:
        return f"Generator(device={self.device!r}, port={self.port})"

    # -- connection ------------------------------------------------------

    @property
    def is_open(self) -> bool:
        """Whether this Generator holds the library's connection (also a lost one, until
        it is closed or opened again)."""
        return _open_generator() is self

    def open(self) -> None:
        """Opens the port. Opening an open Generator does nothing; after its connection was
        lost it connects afresh."""
        global _holder
        with _lock:
            holder = _open_generator()
            if holder is self and not self._lost:
                return
            if holder is not None and holder is not self:
                raise KtError(
                    KT_ERR_PORT,
                    self.error_text(KT_ERR_PORT),
                    f"{holder._where()} is open in this process; close it first",
                )
            if holder is None and _holder is not None:
                # A Generator was dropped while open: its connection goes first, or the
                # library would keep it for a port of the same number. Whatever the close
                # returns (KT_ERR_PORT: it was lost; KT_ERR_WRITE: the release failed), the
                # open below starts afresh.
                _ = self._lib.KT_Close()
                _holder = None
            if self.device is not None:
                os.environ[f"KT47200M_COM{self.port}"] = self.device
            self._set_trace()
            result = self._lib.KT_Open(self.port)
            if result < 0:
                _holder = None
                raise KtError(result, self.error_text(result), self._where())
            _holder = weakref.ref(self)
            self._lost = False

    def _set_trace(self) -> None:
        """Puts this Generator's trace file into the environment, which the library reads
        at each open; takes out the one this module put there for an earlier one."""
        global _trace_we_set
        if self.trace is not None:
            os.environ[TRACE_VARIABLE] = self.trace
            _trace_we_set = self.trace
        elif _trace_we_set is not None and os.environ.get(TRACE_VARIABLE) == _trace_we_set:
            del os.environ[TRACE_VARIABLE]
            _trace_we_set = None

    def close(self) -> None:
        """Closes the connection. Closing a Generator that is not open, or whose
        connection the library has already closed (it was lost), does nothing."""
        global _holder
        with _lock:
            if _open_generator() is not self:
                return
            result = self._lib.KT_Close()
            if result == KT_ERR_WRITE:
                # The library keeps the port recorded as open; the next close releases it.
                raise KtError(result, self.error_text(result), self._where())
            _holder = None

    def __enter__(self) -> "Generator":
        self.open()
        return self

    def __exit__(
        self,
        exc_type: Optional[Type[BaseException]],
        exc: Optional[BaseException],
        traceback: Optional[TracebackType],
    ) -> None:
        try:
            self.close()
        except Exception as error:
            # Closing after a failure must not hide that failure.
            if exc is None:
                raise
            if hasattr(exc, "add_note"):  # Python 3.11 and later
                exc.add_note(f"closing {self._where()} failed too: {error}")

    def _where(self) -> str:
        return self.device if self.device is not None else f"port {self.port}"

    # -- texts and results -----------------------------------------------

    def error_text(self, code: int) -> str:
        """The library's text for a result code, in this generator's language."""
        with _lock:
            pointer = self._lib.KT_ErrorMsg(code, _LANGUAGE_NUMBERS[self.language])
            return ctypes.string_at(pointer).decode("cp1252", errors="replace")

    def _call(self, function: str, *arguments: Any) -> int:
        """One call of the library for the open connection; the caller holds _lock."""
        if _open_generator() is not self:
            raise KtError(
                KT_ERR_PORT,
                self.error_text(KT_ERR_PORT),
                f"this Generator ({self._where()}) is not open: use open() or with",
            )
        if not self._lost:
            result = getattr(self._lib, function)(*arguments)
            if result >= 0:
                return result
            if result != KT_ERR_PORT:
                raise KtError(result, self.error_text(result))
            # The library closed the port when the connection dropped.
            self._lost = True
        raise KtError(
            KT_ERR_PORT,
            CONNECTION_LOST[self.language],
            f"{self._where()}; open() connects afresh",
        )

    def _argument_error(self, detail: str) -> KtError:
        return KtError(KT_ERR_ARG, self.error_text(KT_ERR_ARG), detail)

    # -- status, frequencies, switches -------------------------------------

    def status(self) -> Status:
        """Reads the generator's status; None marks what is unknown."""
        state = _library.State()
        with _lock:
            self._call("KT_GetState", ctypes.byref(state))
        return _status_from_record(state)

    def _carrier(self, carrier: Any) -> int:
        _checks.text(carrier, "carrier")
        if carrier.upper() not in ("A", "B"):
            raise self._argument_error(f"carrier must be 'A' or 'B', not {carrier!r}")
        return KT_FREQ_A if carrier.upper() == "A" else KT_FREQ_B

    def set_freq(self, carrier: str, mhz: float) -> None:
        """Sets carrier 'A' or 'B' to `mhz` (87.5 to 108.0), sent with one decimal."""
        which = self._carrier(carrier)
        value = _checks.frequency(mhz, "mhz")
        with _lock:
            self._call("KT_SetFreq", which, value)

    def set_carrier(self, carrier: str) -> None:
        """Makes carrier 'A' or 'B' the active one."""
        which = self._carrier(carrier)
        with _lock:
            self._call("KT_SetSwitch", which, True)

    def switch(self, name: str, on: Union[bool, str]) -> None:
        """Switches a signal on or off. name: one of sk, bk, dk, pilot, stereo, st1l, st1r,
        st2l, st2r; on: True or False, or 'on' or 'off'."""
        _checks.text(name, "switch")
        value = _checks.on_off(on, "on")
        if name not in SWITCHES:
            raise self._argument_error(f"switch must be one of {', '.join(SWITCHES)}, not {name!r}")
        with _lock:
            self._call("KT_SetSwitch", SWITCHES[name], value)

    def reset(self) -> None:
        """Resets the generator to its factory settings; this also empties every slot."""
        with _lock:
            self._call("KT_Reset")

    def apply(self, status: Status) -> None:
        """Applies a Status: its program, frequencies, active carrier and switches. None
        fields are left alone; prog 0 switches programs off."""
        if not isinstance(status, Status):
            raise TypeError(f"status must be a Status, not {type(status).__name__}")
        state = _library.State()
        prog = None if status.prog is None else _checks.integer(
            status.prog, "prog", 0, MAX_SLOT, self.error_text)
        state.prog = -1 if prog is None or prog == 0 else prog
        for field, name in (("freqA", "freq_a"), ("freqB", "freq_b")):
            value = getattr(status, name)
            setattr(state, field, -1.0 if value is None else _checks.frequency(value, name))
        state.freq = -1 if status.carrier is None else (
            1 if self._carrier(status.carrier) == KT_FREQ_A else 0)
        for name in SWITCHES:
            value = getattr(status, name)
            if value is not None and not isinstance(value, bool):
                raise TypeError(f"{name} must be True, False or None, not {value!r}")
            setattr(state, name, -1 if value is None else int(value))
        with _lock:
            if state.prog > 0:
                self._directory()
            self._call("KT_SetState", state)
            if prog == 0:
                self._call("KT_SelectProg", 0)

    # -- program slots -------------------------------------------------------

    def _directory(self) -> Any:
        table = ctypes.POINTER(_library.ProgSlot)()
        self._call("KT_GetProgList", ctypes.byref(table))
        return table

    def programs(self) -> List[Slot]:
        """Lists the stored programs in the generator's order."""
        with _lock:
            table = self._directory()
            slots = []
            for index in range(DIRECTORY_RECORDS):
                if table[index].slot <= 0:
                    break
                slots.append(_slot_from_record(table[index]))
            return slots

    def free_memory(self) -> int:
        """The generator's free program memory in bytes."""
        with _lock:
            return self._call("KT_GetFreeMemory")

    def number_of_programs(self) -> int:
        """The number of stored programs."""
        with _lock:
            return self._call("KT_GetNumberOfProgs")

    def select(self, slot: int) -> None:
        """Transmits the program in `slot` (1 to 63); 0 switches programs off."""
        number = _checks.integer(slot, "slot", 0, MAX_SLOT, self.error_text)
        with _lock:
            # The library selects only slots of its cached directory.
            if number > 0:
                self._directory()
            self._call("KT_SelectProg", number)

    def delete(self, slot: int) -> None:
        """Deletes the program in `slot` (1 to 63)."""
        number = _checks.integer(slot, "slot", 1, MAX_SLOT, self.error_text)
        with _lock:
            self._call("KT_DeleteProg", number)

    def upload(
        self,
        data: Union[bytes, bytearray, memoryview],
        slot: int,
        times: int = 0,
        next: int = 0,  # noqa: A002 - the generator's own word for the follow-on slot
        name: Optional[str] = None,
    ) -> None:
        """Stores a group sequence in `slot` (1 to 63) and checks that it arrived.

        data: whole RDS groups of 13 bytes; times: transmissions, 0 to 99 (0 = endless);
        next: the follow-on slot, 0 to 63 (0 = none); name: at most 8 characters of
        Windows-1252, None gives the library's "########".
        """
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"data must be bytes, not {type(data).__name__}")
        data = bytes(data)
        number = _checks.integer(slot, "slot", 1, MAX_SLOT, self.error_text)
        passes = _checks.integer(times, "times", 0, MAX_TIMES, self.error_text)
        follow_on = _checks.integer(next, "next", 0, MAX_SLOT, self.error_text)
        if len(data) == 0 or len(data) % GROUP_BYTES != 0:
            raise self._argument_error(f"data must be whole groups of 13 bytes, not {len(data)} bytes")
        encoded = None
        if name is not None:
            _checks.text(name, "name")
            try:
                encoded = name.encode("cp1252")
            except UnicodeEncodeError:
                raise self._argument_error(
                    f"name {name!r} has characters the generator cannot store") from None
            if len(encoded) > MAX_NAME:
                raise self._argument_error(f"name {name!r} is longer than {MAX_NAME} characters")
        buffer = ctypes.create_string_buffer(data, len(data))
        with _lock:
            self._call(
                "KT_StoreProg", buffer, len(data) // GROUP_BYTES, number, passes, follow_on, encoded
            )
