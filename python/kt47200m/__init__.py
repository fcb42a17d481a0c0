"""Remote control of the KT 47200-M/PC RDS signal generator from Python.

    import kt47200m

    with kt47200m.Generator(device="/dev/ttyUSB0") as g:
        g.set_freq("A", 98.5)
        g.switch("pilot", True)
        g.upload(open("traffic.rds", "rb").read(), slot=5, times=3, name="traffic")
        g.select(5)
        print(g.status())      # Status(prog=5, freq_a=98.5, ...); None = unknown
        print(g.programs())    # [Slot(slot=5, name='traffic', ...)]

Generator is the connection (see help(kt47200m.Generator)); Status and Slot are what it
reads and sets. Every failure raises KtError with .code (KT_ERR_ARG ... KT_ERR_SLOT_EMPTY,
the library's negative result codes), .message (the library's text, German or English)
and .detail; an argument of the wrong type raises TypeError.

The module drives the C library librds_kt47200m.so.1 through ctypes. It takes the library
that KT47200M_LIBRARY names; without it, in the source tree, that of the build tree, and
otherwise the installed one through the system's loader.
"""

from .errors import (
    KT_ERR_ARG,
    KT_ERR_NO_ANSWER,
    KT_ERR_NO_MEMORY,
    KT_ERR_PORT,
    KT_ERR_SLOT_EMPTY,
    KT_ERR_SLOT_FAULTY,
    KT_ERR_SLOT_OCCUPIED,
    KT_ERR_WRITE,
    KT_OK,
    KtError,
)
from .generator import SWITCHES, Generator, Slot, Status
from .language import language_from_environment

__version__ = "1.0"

__all__ = [
    "Generator",
    "KT_ERR_ARG",
    "KT_ERR_NO_ANSWER",
    "KT_ERR_NO_MEMORY",
    "KT_ERR_PORT",
    "KT_ERR_SLOT_EMPTY",
    "KT_ERR_SLOT_FAULTY",
    "KT_ERR_SLOT_OCCUPIED",
    "KT_ERR_WRITE",
    "KT_OK",
    "KtError",
    "SWITCHES",
    "Slot",
    "Status",
    "language_from_environment",
]
