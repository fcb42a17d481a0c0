// A pseudo-terminal whose far end the test plays by hand: it answers each command
// that the library sends with the reply bytes queued for it, and reads back what the
// library sent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace kt_test {

class ScriptedLine {
 public:
  ScriptedLine();
  ~ScriptedLine();
  ScriptedLine(const ScriptedLine&) = delete;
  ScriptedLine& operator=(const ScriptedLine&) = delete;

  // The device path that a port number can be mapped to.
  const std::string& Path() const { return path_; }

  // Queues the generator's answer to the next command that the library sends and that
  // has no answer yet. A command is a line ending in CR LF, or an upload's header up to
  // its last blank (the rest of that line is its data and gets no answer).
  void Reply(const std::string& bytes);

  // Puts bytes on the line at once, as if the generator had sent them unasked.
  void Send(const std::string& bytes);

  // Everything the library has written since the last call.
  std::string Sent();

 private:
  void Answer();
  // What the library wrote, as it arrives (the lock held).
  void Take(const char* bytes, std::size_t size);
  // Bytes are waiting to be read on this side.
  bool Waiting() const;
  void Write(const std::string& bytes);

  int master_ = -1;
  std::string path_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::string> answers_;  // for the coming commands, in order
  std::string sent_;                 // what the library wrote, not yet fetched
  std::string command_;              // the command line being received
  bool headerAnswered_ = false;      // the line being received is an answered upload
  std::atomic<bool> stop_{false};
  std::thread answerer_;
};

// Maps port `port` to `path` for the next KT_Open.
void MapPort(int port, const std::string& path);

// Opens `path` like another program would and tries to take it exclusively: true when
// nobody holds it.
bool CanLock(const std::string& path);

}  // namespace kt_test
