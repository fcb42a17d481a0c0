// The trace of a session: every byte written to and read from the device, with the time
// since the open, the calls that caused them and their results, time-outs, discarded
// input and why a connection went (kt_common/trace_record.h has the format).
//
// Trace records what happens; TracedTransport wraps any transport (transport.h) and tells
// the trace what passes through it, so that every transport is traced by the same code and
// none knows about it. The session says which call begins and ends. Records are held in
// memory and written, each time in one write, once a read has waited 50 ms for the device,
// at the end of each call, after a failure, at the close and whenever 8 KiB are held. A trace
// never changes what a call does or returns, nor errno: when its file cannot be opened
// there is no trace, and when a write to it fails it stops.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "transport.h"

namespace kt {

class Trace {
 public:
  // Appends to `path` ("-": standard error) from now on; null when it cannot be opened.
  // The first record is a header with the process id.
  static std::unique_ptr<Trace> Start(const std::string& path);
  ~Trace();  // writes what is held
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  void Note(std::string_view text);
  // Bytes to the generator ('>') or from it ('<').
  void Bytes(char kind, const char* data, std::size_t size);
  // The call `name` begins, or has ended with `result`; the end writes what is held.
  void CallBegins(const char* name);
  void CallEnds(const char* name, int result);
  // Writes what is held to the file.
  void Flush();

 private:
  Trace(int file, Clock::time_point start) : file_(file), start_(start) {}

  int file_;  // -1 once a write failed
  Clock::time_point start_;
  std::string held_;
};

// `transport`, reporting to `trace`, which must outlive it.
TransportPtr TraceTransport(TransportPtr transport, Trace& trace);

// The platform's part (trace_file_<platform>.cpp). The trace file: opened for appending
// (standard error for "-"), written whole, closed; errno is left as it was.
long CurrentProcessId();
int OpenTraceFile(const std::string& path);
bool WriteTraceFile(int file, const char* data, std::size_t size);
void CloseTraceFile(int file);

}  // namespace kt
