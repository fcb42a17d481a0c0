// rds-kt472m-zuv-izar: remote control of the KT 47200-M/PC RDS signal generator.
#include <iostream>

#include "command_line.h"
#include "demo_app.h"
#include "ui/resources.h"

int main(int argc, char** argv) {
  // Before the toolkit starts: it would abort without a display.
  if (const auto exitCode =
          cmdline::Handle(argc, argv, res::CurrentLanguage(), std::cout, std::cerr)) {
    return *exitCode;
  }
  CDemoApp app(argc, argv);
  if (!app.InitInstance()) {
    return 0;
  }
  return CDemoApp::exec();
}
