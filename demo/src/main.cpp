// rds-kt472m-zuv-izar: remote control of the KT 47200-M/PC RDS signal generator.
#include "demo_app.h"

int main(int argc, char** argv) {
  CDemoApp app(argc, argv);
  if (!app.InitInstance()) {
    return 0;
  }
  return CDemoApp::exec();
}
