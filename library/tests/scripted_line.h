// A pseudo-terminal whose far end the test plays by hand: it queues the
// generator's reply bytes before a call and reads back what the library sent.
#pragma once

#include <string>

namespace kt_test {

class ScriptedLine {
 public:
  ScriptedLine();
  ~ScriptedLine();
  ScriptedLine(const ScriptedLine&) = delete;
  ScriptedLine& operator=(const ScriptedLine&) = delete;

  // The device path that a port number can be mapped to.
  const std::string& Path() const { return path_; }

  // Queues bytes as if the generator had sent them.
  void Reply(const std::string& bytes);

  // Everything the library has written since the last call.
  std::string Sent();

 private:
  int master_ = -1;
  std::string path_;
};

// Maps port `port` to `path` for the next KT_Open.
void MapPort(int port, const std::string& path);

// Opens `path` like another program would and tries to take it exclusively: true when
// nobody holds it.
bool CanLock(const std::string& path);

}  // namespace kt_test
