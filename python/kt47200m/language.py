"""The language of the texts, chosen from the locale as the control program does."""

import os

# The module's own texts; every other text is the library's.
CONNECTION_LOST = {
    "en": "The connection to the generator was lost.",
    "de": "Die Verbindung zum Generator ist abgebrochen.",
}


def language_from_environment() -> str:
    """'de' for a German locale, 'en' otherwise.

    LC_ALL, else LC_MESSAGES, else LANG names the locale; unset, C and POSIX are English.
    For any other locale the first entry of LANGUAGE, when set, decides instead.
    """
    locale = os.environ.get("LC_ALL") or os.environ.get("LC_MESSAGES") or os.environ.get("LANG")
    if not locale or locale in ("C", "POSIX"):
        return "en"
    first = os.environ.get("LANGUAGE", "").split(":")[0]
    decisive = (first or locale).lower()
    german = decisive[:2] == "de" and (len(decisive) == 2 or decisive[2] in "_.@-")
    return "de" if german else "en"
