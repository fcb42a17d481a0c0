"""Loading the generator control library and declaring its fourteen functions."""

import ctypes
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


def _build_trees():
    """The libraries of the build trees beside the source tree this module sits in, if any."""
    source_root = Path(__file__).resolve().parents[2]
    if not (source_root / "library" / "include" / "rds_kt47200m.h").is_file():
        return []
    return [str(path) for path in sorted(source_root.glob("build*/library/" + LIBRARY_NAME))]


def load() -> ctypes.CDLL:
    """Loads the library and declares every function's argument and result types.

    KT47200M_LIBRARY, when set, names the library and nothing else is tried. Otherwise a
    module in the source tree takes the library of its build tree (build*/library/), and
    an installed module the installed library, by its soname through the system's loader.
    """
    configured = os.environ.get("KT47200M_LIBRARY")
    candidates = [configured] if configured else _build_trees() + [SONAME]
    errors = []
    for candidate in candidates:
        try:
            library = ctypes.CDLL(candidate)
        except OSError as error:
            errors.append(str(error))
            continue
        for name, (restype, argtypes) in _SIGNATURES.items():
            function = getattr(library, name)
            function.restype = restype
            function.argtypes = argtypes
        return library
    if configured:
        advice = "KT47200M_LIBRARY names a library that cannot be loaded"
    else:
        advice = "install it, or set KT47200M_LIBRARY to the path of " + SONAME
    raise OSError(f"the generator control library was not found: {'; '.join(errors)} ({advice})")
