// A progress bar on stderr for work that blocks in one library call. A second thread draws
// it from the clock alone, against an estimate of how long the work takes; it touches
// nothing the call uses.
#ifndef CLI_PROGRESS_BAR_H
#define CLI_PROGRESS_BAR_H

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include "language.h"

namespace cli {

// The seconds an upload of `bytes` takes on the 9600-baud line: header, two hexadecimal
// characters per byte, CR LF, and the listings before and after it, ten bits a character.
double EstimatedUploadSeconds(std::size_t bytes);

// "[#####               ]  25 %, 3 s left" for `elapsed` of `estimate` seconds; the percent
// stays below 100 while the work goes on, the seconds left at 0 or more.
std::string ProgressLine(double elapsed, double estimate, Language language);

class ProgressBar {
 public:
  // Draws only when `show`; otherwise does nothing at all.
  ProgressBar(bool show, double estimated_seconds, Language language);
  // Ends drawing as Finish(false) would, if Finish was not called.
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  ProgressBar(ProgressBar&&) = delete;
  ProgressBar& operator=(ProgressBar&&) = delete;

  // Stops the thread; on success leaves a full bar, otherwise clears the line.
  void Finish(bool success);

 private:
  void Run();

  const bool show_;
  const double estimate_;
  const Language language_;
  const std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool finished_ = false;
  std::thread thread_;
};

// Whether to draw progress: stderr is a terminal and --quiet was not given.
bool ProgressWanted(bool quiet);

}  // namespace cli

#endif  // CLI_PROGRESS_BAR_H
