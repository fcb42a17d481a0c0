// A ser2net serial server on the loopback interface, started for a test and
// stopped with it: it bridges a TCP port to a device (the simulated
// generator's pseudo-terminal), raw or as Telnet with the COM-PORT-OPTION.
#pragma once

#include <sys/types.h>

#include <string>

namespace kt_test {

class Ser2netBridge {
 public:
  enum class Mode { kRaw, kRfc2217 };

  // True when the ser2net program was found at build time.
  static bool Available();

  // Writes a configuration for `device` into a fresh temporary directory,
  // starts ser2net on it and waits until it listens on 127.0.0.1. The
  // server sets the device to `lineSettings` (ser2net's form, "9600n81") when
  // a client connects. Throws std::runtime_error (with ser2net's log) when it
  // does not come up.
  Ser2netBridge(const std::string& device, Mode mode, const std::string& lineSettings = "9600n81");
  // Stops ser2net by its process id and removes the directory.
  ~Ser2netBridge();
  Ser2netBridge(const Ser2netBridge&) = delete;
  Ser2netBridge& operator=(const Ser2netBridge&) = delete;

  // The device string a port is pointed at: tcp://127.0.0.1:PORT or
  // rfc2217://127.0.0.1:PORT.
  std::string Url() const;
  int Port() const { return port_; }

 private:
  bool Start(const std::string& device, const std::string& lineSettings);
  void Stop();  // ends the process, if one runs
  void RemoveDirectory();

  Mode mode_;
  std::string directory_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace kt_test
