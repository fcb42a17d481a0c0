#include "trace.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include "kt_common/trace_record.h"
#include "rds_kt47200m.h"

namespace kt {
namespace {

// Held records are written once they reach this size, so a long upload costs few writes.
constexpr std::size_t kHoldLimit = 8192;

// How long a read waits before the records held so far are written.
constexpr std::chrono::milliseconds kQuietWait{50};

// Discarded input is read (and traced) up to this many bytes; the rest goes unseen, so
// that a device that keeps sending cannot hold a command.
constexpr std::size_t kSeenDiscardLimit = 65536;

std::string Number(long long value) {
  return std::to_string(value);
}

// Runs `operation` with errno cleared, so that what it sets can be told from what was
// there before: `cause` is what it set (0: nothing), and errno is left as the operation
// alone would have left it.
template <class Operation>
auto Observed(Operation operation, int& cause) {
  const int before = errno;
  errno = 0;
  auto result = operation();
  cause = errno;
  errno = cause == 0 ? before : cause;
  return result;
}

// Why an operation failed, from errno (0: nothing said).
std::string Reason(int error) {
  return error == 0 ? "no reason given" : std::strerror(error);
}

class TracedTransport final : public Transport {
 public:
  TracedTransport(TransportPtr inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}
  ~TracedTransport() override = default;
  TracedTransport(const TracedTransport&) = delete;
  TracedTransport& operator=(const TracedTransport&) = delete;

  IoStatus ReadSome(char* buffer, std::size_t size, Clock::time_point deadline,
                    std::size_t& received) override {
    const Clock::time_point start = Clock::now();
    int cause = 0;
    // A device that answers soon costs no write here. When the wait goes on, the records
    // held so far go to the file first, so that a program stopped during it (Ctrl+C on a
    // generator that does not answer) leaves them behind.
    const Clock::time_point soon = std::min(deadline, start + kQuietWait);
    IoStatus status =
        Observed([&] { return inner_->ReadSome(buffer, size, soon, received); }, cause);
    if (status == IoStatus::kTimeout && deadline > soon) {
      trace_.Flush();
      status = Observed([&] { return inner_->ReadSome(buffer, size, deadline, received); }, cause);
    }
    if (status == IoStatus::kOk) {
      trace_.Bytes(common::kFromGenerator, buffer, received);
    } else if (status == IoStatus::kTimeout) {
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
      trace_.Note("time-out after " + Number(waited) + " ms without a byte");
      trace_.Flush();
    } else {
      Failed("read", status, cause);
    }
    return status;
  }

  // What has arrived is read first, so that the trace shows what is dropped.
  IoStatus Discard() override {
    const int before = errno;
    std::size_t seen = 0;
    std::array<char, 512> buffer{};
    while (seen < kSeenDiscardLimit) {
      std::size_t received = 0;
      const IoStatus status =
          inner_->ReadSome(buffer.data(), buffer.size(), Clock::now(), received);
      if (status != IoStatus::kOk) {
        // Nothing more has arrived, or the device says no: its own Discard decides, as it
        // would untraced (a connection that is gone stays gone for it to see).
        break;
      }
      trace_.Bytes(common::kFromGenerator, buffer.data(), received);
      seen += received;
    }
    NoteDiscarded(seen);
    errno = before;  // the look leaves no trace in errno either
    int cause = 0;
    const IoStatus status = Observed([this] { return inner_->Discard(); }, cause);
    if (status != IoStatus::kOk) {
      Failed("discard", status, cause);
    }
    return status;
  }

  IoStatus WriteAll(const char* data, std::size_t size) override {
    trace_.Bytes(common::kToGenerator, data, size);
    int cause = 0;
    const IoStatus status = Observed([&] { return inner_->WriteAll(data, size); }, cause);
    if (status != IoStatus::kOk) {
      Failed("write", status, cause);
    }
    return status;
  }

  IoStatus Drain() override {
    int cause = 0;
    const IoStatus status = Observed([this] { return inner_->Drain(); }, cause);
    if (status != IoStatus::kOk) {
      Failed("drain", status, cause);
    }
    return status;
  }

  bool Close() override {
    int cause = 0;
    const bool released = Observed([this] { return inner_->Close(); }, cause);
    trace_.Note(released ? "close" : "close failed: " + Reason(cause));
    trace_.Flush();
    return released;
  }

 private:
  void NoteDiscarded(std::size_t seen) {
    if (seen > 0) {
      trace_.Note("discarded " + Number(static_cast<long long>(seen)) + " bytes of input");
    }
  }

  void Failed(const char* operation, IoStatus status, int cause) {
    if (status == IoStatus::kLost) {
      // A server that takes nothing any more leaves only "try again" in errno.
      const bool stalled = cause == EAGAIN || cause == EWOULDBLOCK;
      trace_.Note(std::string("connection lost (") + operation + "): " +
                  (cause == 0 ? std::string("the other side closed it")
                   : stalled  ? std::string("the other side takes no more bytes")
                              : Reason(cause)));
    } else {
      trace_.Note(std::string(operation) + " failed: " + Reason(cause));
    }
    trace_.Flush();
  }

  TransportPtr inner_;
  Trace& trace_;
};

}  // namespace

std::unique_ptr<Trace> Trace::Start(const std::string& path) {
  const int file = OpenTraceFile(path);
  if (file < 0) {
    return nullptr;
  }
  const std::string version =
      Number(KT_VERSION_MAJOR) + "." + Number(KT_VERSION_MINOR) + "." + Number(KT_VERSION_PATCH);
  const std::string header = common::TraceHeader("library", version, CurrentProcessId());
  std::unique_ptr<Trace> trace(new (std::nothrow) Trace(file, Clock::now()));
  if (!trace) {
    CloseTraceFile(file);
    return nullptr;
  }
  // The header marks the open: time 0.
  common::AppendRecord(trace->held_, std::chrono::nanoseconds(0), common::kNote, header);
  return trace;
}

Trace::~Trace() {
  Flush();
  CloseTraceFile(file_);
}

void Trace::Note(std::string_view text) {
  if (file_ >= 0) {
    common::AppendRecord(held_, Clock::now() - start_, common::kNote, text);
  }
}

void Trace::Bytes(char kind, const char* data, std::size_t size) {
  if (file_ < 0) {
    return;
  }
  common::AppendRecord(held_, Clock::now() - start_, kind, std::string_view(data, size));
  if (held_.size() >= kHoldLimit) {
    Flush();
  }
}

void Trace::CallBegins(const char* name) {
  Note(name);
}

void Trace::CallEnds(const char* name, int result) {
  Note(std::string(name) + " -> " + Number(result));
  Flush();
}

void Trace::Flush() {
  if (file_ < 0 || held_.empty()) {
    return;
  }
  if (!WriteTraceFile(file_, held_.data(), held_.size())) {
    CloseTraceFile(file_);  // a full disk or a closed pipe: the trace stops, the calls go on
    file_ = -1;
  }
  held_.clear();
}

TransportPtr TraceTransport(TransportPtr transport, Trace& trace) {
  // Without memory for the wrapper the connection goes on untraced.
  TransportPtr traced(new (std::nothrow) TracedTransport(std::move(transport), trace));
  if (!traced) {
    trace.Note("no memory to trace this connection");
    return transport;
  }
  return traced;
}

}  // namespace kt
