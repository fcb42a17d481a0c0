"""Loading the generator control library and declaring its fourteen functions."""

import ctypes
import ctypes.util
import os
from pathlib import Path

LIBRARY_NAME = "librds_kt47200m.so"
SONAME = LIBRARY_NAME + ".1"


class State(ctypes.Structure):
    """The library's status record (64 bytes)."""

    _fields_ = [
        ("prog", ctypes.c_int),
        ("freqA", ctypes.c_double),
        ("freqB", ctypes.c_double),
        ("freq", ctypes.c_int),
        ("sk", ctypes.c_int),
        ("bk", ctypes.c_int),
        ("dk", ctypes.c_int),
        ("pilot", ctypes.c_int),
        ("stereo", ctypes.c_int),
        ("st1l", ctypes.c_int),
        ("st1r", ctypes.c_int),
        ("st2l", ctypes.c_int),
        ("st2r", ctypes.c_int),
    ]


class ProgSlot(ctypes.Structure):
    """One record of the library's slot directory (32 bytes)."""

    _fields_ = [
        ("name", ctypes.c_char * 12),
        ("slot", ctypes.c_int),
        ("bytes", ctypes.c_int),
        ("groups", ctypes.c_int),
        ("times", ctypes.c_int),
        ("next", ctypes.c_int),
    ]


assert ctypes.sizeof(State) == 64
assert ctypes.sizeof(ProgSlot) == 32

# name: (restype, argtypes)
_SIGNATURES = {
    "KT_Open": (ctypes.c_int, [ctypes.c_int]),
    "KT_Close": (ctypes.c_int, []),
    "KT_Reset": (ctypes.c_int, []),
    "KT_GetState": (ctypes.c_int, [ctypes.POINTER(State)]),
    "KT_SetState": (ctypes.c_int, [State]),
    "KT_SetFreq": (ctypes.c_int, [ctypes.c_int, ctypes.c_double]),
    "KT_SetSwitch": (ctypes.c_int, [ctypes.c_int, ctypes.c_bool]),
    "KT_GetProgList": (ctypes.c_int, [ctypes.POINTER(ctypes.POINTER(ProgSlot))]),
    "KT_GetFreeMemory": (ctypes.c_int, []),
    "KT_GetNumberOfProgs": (ctypes.c_int, []),
    "KT_SelectProg": (ctypes.c_int, [ctypes.c_int]),
    "KT_DeleteProg": (ctypes.c_int, [ctypes.c_int]),
    "KT_StoreProg": (
        ctypes.c_int,
        [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_char_p],
    ),
    # The text belongs to the library: read it as a plain pointer, never free it.
    "KT_ErrorMsg": (ctypes.c_void_p, [ctypes.c_int, ctypes.c_int]),
}


def _candidates():
    """Where to look, in order: KT47200M_LIBRARY, the build tree, the system's loader."""
    configured = os.environ.get("KT47200M_LIBRARY")
    if configured:
        yield configured
        return
    source_root = Path(__file__).resolve().parents[2]
    for build in sorted(source_root.glob("build*/library/" + LIBRARY_NAME)):
        yield str(build)
    found = ctypes.util.find_library("rds_kt47200m")
    yield found if found else SONAME


def load():
    """Loads the library and declares every function's argument and result types."""
    errors = []
    for candidate in _candidates():
        try:
            library = ctypes.CDLL(candidate)
        except OSError as error:
            errors.append(f"{candidate}: {error}")
            continue
        for name, (restype, argtypes) in _SIGNATURES.items():
            function = getattr(library, name)
            function.restype = restype
            function.argtypes = argtypes
        return library
    raise OSError("the generator control library was not found: " + "; ".join(errors))
