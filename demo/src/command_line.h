// What the program does before it opens a window: answer --help and --version, and refuse
// plainly to start where there is no display to show the dialog on.
#ifndef DEMO_COMMAND_LINE_H
#define DEMO_COMMAND_LINE_H

#include <optional>
#include <ostream>

#include "dialog_template.h"

namespace cmdline {

// Exit code when the program cannot show its window.
inline constexpr int kExitNoDisplay = 2;

// Whether the window system that the toolkit will pick is reachable from the environment:
// a platform chosen in QT_QPA_PLATFORM that needs no display server (offscreen, minimal,
// linuxfb, vnc, ...), or an X display (DISPLAY) or Wayland display (WAYLAND_DISPLAY) for
// the desktop platforms.
bool HasDisplay();

// Looks at the arguments before the toolkit sees them. Returns the exit code when the
// program has answered already (--help, --version, no display), in `language`; nothing
// when the dialog is to run. Other arguments are left to the toolkit.
std::optional<int> Handle(int argc, const char* const* argv, res::Language language,
                          std::ostream& out, std::ostream& err);

}  // namespace cmdline

#endif  // DEMO_COMMAND_LINE_H
