"""Remote control of the KT 47200-M/PC RDS signal generator from Python.

    import kt47200m
    with kt47200m.Generator(device="/dev/ttyUSB0") as g:
        g.set_freq("A", 98.5)
        print(g.status())

Every failure raises KtError with the library's result code and its text.
"""

from .errors import KtError
from .generator import Generator, Slot, Status
from .language import language_from_environment

__all__ = ["Generator", "KtError", "Slot", "Status", "language_from_environment"]
