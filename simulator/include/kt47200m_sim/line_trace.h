// The simulator's trace of its line, in the library's format (kt_common/trace_record.h)
// and from the generator's side: '>' what the generator received, '<' what it sent.
#ifndef KT47200M_SIM_LINE_TRACE_H
#define KT47200M_SIM_LINE_TRACE_H

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>

namespace ktsim {

class LineTrace {
 public:
  LineTrace() = default;
  ~LineTrace();
  LineTrace(const LineTrace&) = delete;
  LineTrace& operator=(const LineTrace&) = delete;

  // Appends from now on to `path` ("-": standard error), beginning with a header that
  // names the process and `serving`. Throws std::system_error when it cannot be opened.
  void start(const std::string& path, std::string_view serving);

  // Records bytes ('>' received, '<' sent) or a note, timed since the start (at 0 for
  // `atStart`); nothing while no trace is started. A failed write ends the trace.
  void record(char kind, std::string_view text, bool atStart = false);

 private:
  std::mutex mutex_;
  int fd_ = -1;
  bool ownsFd_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_LINE_TRACE_H
