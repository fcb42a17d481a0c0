"""Checks of the arguments, made before the library is called: ctypes would otherwise wrap
integers (2**32 + 7 becomes 7) and turn anything into a bool."""

import operator
from numbers import Real
from typing import Any, Callable

from .errors import KT_ERR_ARG, KtError


def _argument_error(text_of: Callable[[int], str], detail: str) -> KtError:
    return KtError(KT_ERR_ARG, text_of(KT_ERR_ARG), detail)


def integer(value: Any, name: str, low: int, high: int, text_of: Callable[[int], str]) -> int:
    """`value` as an int from low to high: TypeError for what is no integer (a bool, a
    float, a string), KtError(KT_ERR_ARG) for one out of range. text_of(code) gives the
    library's text."""
    if isinstance(value, bool):
        raise TypeError(f"{name} must be an integer, not a bool")
    try:
        number = operator.index(value)
    except TypeError:
        raise TypeError(f"{name} must be an integer, not {type(value).__name__}") from None
    if not low <= number <= high:
        raise _argument_error(text_of, f"{name} must be {low} to {high}, not {number}")
    return number


def frequency(value: Any, name: str) -> float:
    """`value` in MHz as a float; the library checks the band. TypeError for what is no
    number (a bool, a string)."""
    if isinstance(value, bool) or not isinstance(value, Real):
        raise TypeError(f"{name} must be a number of MHz, not {type(value).__name__}")
    return float(value)


def on_off(value: Any, name: str) -> bool:
    """True or False, or exactly "on" or "off"; TypeError for anything else."""
    if isinstance(value, bool):
        return value
    if value == "on" and isinstance(value, str):
        return True
    if value == "off" and isinstance(value, str):
        return False
    raise TypeError(f"{name} must be True, False, 'on' or 'off', not {value!r}")


def text(value: Any, name: str) -> str:
    """A str; TypeError for anything else."""
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__}")
    return value
