/*
 * Estimates how long an upload takes and draws a bar from elapsed time while the caller is
 * blocked. The constructor starts a thread that redraws until Finish or the destructor stops it.
 * The mutex guards the two flags; the other values the thread reads are constant.
 */
#include "progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "messages.h"

namespace cli {

namespace {

constexpr double kLineCharactersPerSecond = 960.0;  // 9600 baud, 10 bits a character
constexpr std::size_t kHeaderCharacters = 32;       // "PROG slot length times next name "
constexpr double kListingSeconds = 0.2;             // the two listings around the data
constexpr int kBarWidth = 20;
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);

void Write(const std::string& text) {
  // Progress is a courtesy: a terminal that takes less is no reason to stop the upload.
  static_cast<void>(std::fwrite(text.data(), 1, text.size(), stderr));
  static_cast<void>(std::fflush(stderr));
}

}  // namespace

double EstimatedUploadSeconds(std::size_t bytes) {
  // For 1300 bytes: 32 + 2600 + 2 = 2634 characters, about 2.74 s, and with the listings 2.94 s.
  const double characters = static_cast<double>(kHeaderCharacters + 2 * bytes + 2);
  return characters / kLineCharactersPerSecond + kListingSeconds;
}

std::string ProgressLine(double elapsed, double estimate, Language language) {
  // An estimate of 0 would divide by zero, so it counts as nearly done. After 5 s of an estimated
  // 4 s the line shows 19 marks, 99 % and 0 s left.
  const double fraction = estimate > 0.0 ? std::clamp(elapsed / estimate, 0.0, 0.99) : 0.99;
  const int filled = static_cast<int>(fraction * kBarWidth);
  const int percent = static_cast<int>(fraction * 100.0);
  const int left = static_cast<int>(std::ceil(std::max(0.0, estimate - elapsed)));
  std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') + "] ";
  std::string number = std::to_string(percent);
  // Pads the percentage to three places, so the text does not shift when it gains a digit.
  line += std::string(3 - std::min<std::size_t>(3, number.size()), ' ');
  return line + Fill(Text(language, Msg::kProgressLeft), {number, std::to_string(left)});
}

ProgressBar::ProgressBar(bool show, double estimated_seconds, Language language)
    : show_(show),
      estimate_(estimated_seconds),
      language_(language),
      start_(std::chrono::steady_clock::now()) {
  if (show_) {
    thread_ = std::thread([this] { Run(); });
  }
}

ProgressBar::~ProgressBar() {
  Finish(false);
}

void ProgressBar::Finish(bool success) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Makes a second call harmless: the destructor after Finish(true) does not clear the full bar.
    if (finished_) {
      return;
    }
    finished_ = true;
    stop_ = true;
  }
  if (!show_) {
    return;
  }
  wake_.notify_all();
  // Joined with the mutex released, because Run needs it to see stop_. The final line is written
  // only afterwards, so the thread cannot draw over it.
  thread_.join();
  if (success) {
    Write("\r[" + std::string(kBarWidth, '#') + "] 100 %\033[K\n");
  } else {
    Write("\r\033[K");
  }
}

void ProgressBar::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    // Drawing happens without the lock, so a slow terminal does not hold up setting the flags.
    lock.unlock();
    Write("\r" + ProgressLine(elapsed.count(), estimate_, language_) + "\033[K");
    lock.lock();
    // The predicate is tested before waiting, so a stop set during the drawing is not missed. It
    // also ends the pause early.
    wake_.wait_for(lock, kRedrawEvery, [this] { return stop_; });
  }
}

bool ProgressWanted(bool quiet) {
  // Only stderr matters, so the bar still shows when stdout is redirected.
  return !quiet && isatty(STDERR_FILENO) == 1;
}

}  // namespace cli
