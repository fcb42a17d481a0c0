/*
 * Answers the arguments that need no window and checks for a display before the dialog runs.
 * Handle walks the arguments first and consults HasDisplay only if none of them gave an answer, so
 * help and version work without a display too. HasDisplay judges by environment variables alone
 * and opens no connection.
 */
#include "command_line.h"

#include <cstdlib>
#include <string_view>

namespace cmdline {
namespace {

constexpr std::string_view kProgram = "rds-kt472m-zuv-izar";

struct Texts {
  const char* usage;
  const char* noDisplay;
};

// Adjacent literals join into one string; the one comma between them, after the line on 'trace
// show', divides usage from noDisplay.
constexpr Texts kGerman = {
    "Aufruf: rds-kt472m-zuv-izar [--help] [--version]\n"
    "\n"
    "Fernbedienung des RDS-Signal-Generators KT 47200-M/PC über eine serielle Leitung.\n"
    "Das Programm fragt beim Start nach der Schnittstelle (COM1 bis COM4).\n"
    "\n"
    "  -h, --help     diese Hilfe zeigen und beenden\n"
    "      --version  die Version zeigen und beenden\n"
    "\n"
    "Umgebung:\n"
    "  KT47200M_COM<n>  Gerät der Schnittstelle COM<n>: ein Pfad (Vorgabe /dev/ttyS<n-1>),\n"
    "                   tcp://HOST:PORT oder rfc2217://HOST:PORT\n"
    "  KT47200M_TRACE   Datei, an die jedes Byte von und zum Generator angehängt wird\n"
    "                   (- für die Standardfehlerausgabe); 'kt47200m trace show' liest sie\n",
    "rds-kt472m-zuv-izar: keine Anzeige: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.\n"
    "Das Programm braucht eine grafische Sitzung (oder \"ssh -X\").\n",
};

constexpr Texts kEnglish = {
    "Usage: rds-kt472m-zuv-izar [--help] [--version]\n"
    "\n"
    "Remote control of the KT 47200-M/PC RDS signal generator over a serial line.\n"
    "The program asks for the port (COM1 to COM4) when it starts.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  KT47200M_COM<n>  device of port COM<n>: a path (default /dev/ttyS<n-1>),\n"
    "                   tcp://HOST:PORT or rfc2217://HOST:PORT\n"
    "  KT47200M_TRACE   file to append every byte to and from the generator to\n"
    "                   (- for standard error); 'kt47200m trace show' reads it\n",
    "rds-kt472m-zuv-izar: no display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
    "The program needs a graphical session (or \"ssh -X\").\n",
};

// A variable that is set but empty counts as not set.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): one thread here
  return value != nullptr && *value != '\0';
}

// The platform plug-in named first in QT_QPA_PLATFORM ("xcb", "wayland;xcb",
// "offscreen:size=..."), or empty when none is chosen.
std::string_view ChosenPlatform() {
  const char* value = std::getenv("QT_QPA_PLATFORM");  // NOLINT(concurrency-mt-unsafe)
  if (value == nullptr) {
    return {};
  }
  const std::string_view list(value);
  // Without a separator the search gives npos and substr keeps the whole name; "wayland;xcb" is
  // cut to "wayland".
  return list.substr(0, list.find_first_of(":;"));
}

}  // namespace

bool HasDisplay() {
  const std::string_view platform = ChosenPlatform();
  // An unset or empty choice counts as a desktop platform, and the prefix test also takes in names
  // such as "wayland-egl".
  const bool desktopPlatform =
      platform.empty() || platform == "xcb" || platform.starts_with("wayland");
  if (!desktopPlatform) {
    return true;
  }
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

std::optional<int> Handle(int argc, const char* const* argv, res::Language language,
                          std::ostream& out, std::ostream& err) {
  const Texts& texts = language == res::Language::German ? kGerman : kEnglish;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == "--") {
      // "--" ends the options, so a --help after it is not answered here, but the display is still
      // checked.
      break;
    }
    if (argument == "--help" || argument == "-h") {
      out << texts.usage << std::flush;
      // The flush comes before this test, so that a failed write, say to a full disk, shows in the
      // exit code.
      return out ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (argument == "--version") {
      out << kProgram << ' ' << KT_PROGRAM_VERSION << '\n' << std::flush;
      return out ? EXIT_SUCCESS : EXIT_FAILURE;
    }
  }
  if (!HasDisplay()) {
    err << texts.noDisplay;
    return kExitNoDisplay;
  }
  return std::nullopt;
}

}  // namespace cmdline
