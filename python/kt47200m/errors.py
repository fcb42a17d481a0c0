"""Result codes of the library and the exception that carries them."""

from typing import Optional

KT_OK = 0
KT_ERR_ARG = -1
KT_ERR_PORT = -2
KT_ERR_WRITE = -3
KT_ERR_NO_ANSWER = -4
KT_ERR_NO_MEMORY = -5
KT_ERR_SLOT_OCCUPIED = -6
KT_ERR_SLOT_FAULTY = -7
KT_ERR_SLOT_EMPTY = -8


class KtError(Exception):
    """A failed call.

    code: the library's negative result code (KT_ERR_ARG ... KT_ERR_SLOT_EMPTY).
    message: the library's text for it in the generator's language; for a connection that
    was lost, "The connection to the generator was lost." instead.
    detail: what went wrong in words of the call (the argument, the device), or None.
    """

    def __init__(self, code: int, message: str, detail: Optional[str] = None) -> None:
        self.code = code
        self.message = message
        self.detail = detail
        super().__init__(message if detail is None else f"{message} ({detail})")
