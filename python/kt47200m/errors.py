"""Result codes of the library and the exception that carries them."""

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
    """A failed library call: .code is the negative result code, .message the library's
    text in the generator's language, .detail what the caller got wrong (or None)."""

    def __init__(self, code, message, detail=None):
        self.code = code
        self.message = message
        self.detail = detail
        super().__init__(message if detail is None else f"{message} ({detail})")
