// The link routines through which every command and reply passes. None of
// them checks that a port is open; the exported functions do that first.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>

#include "port.h"

namespace kt {

// Size of a reply line buffer; a reply line, CR LF included, has at most this many bytes.
constexpr std::size_t kLineBufferSize = 1000;
using LineBuffer = std::span<char, kLineBufferSize>;

// The generator's acknowledgement byte (DC1).
constexpr char kAck = 0x11;

// Every byte waited for arrives within this time: 10 ms per requested byte plus 2000 ms.
constexpr std::chrono::milliseconds kByteTimeout{2010};

// A reply line that has not begun after this many skipped bytes is no answer.
constexpr std::size_t kMaxSkippedBytes = 1000;

// What a reply line may take: the time-out plus the time that the skipped bytes and
// the longest line need on a 9600-baud line: 2010 + 2083.3 ms.
constexpr std::chrono::microseconds kLineTimeLimit =
    kByteTimeout + std::chrono::duration_cast<std::chrono::microseconds>(
                       kCharacterTime * static_cast<long long>(kMaxSkippedBytes + kLineBufferSize));

// The generator's times, which every session of the library uses; tests may give a
// session of their own shorter ones.
constexpr ReplyTimes kGeneratorReplyTimes{kByteTimeout, kLineTimeLimit};

// Waits until earlier output has left the port, then writes `text` (without
// its NUL) in one write. True when every byte was written.
bool SendLine(Port& port, const char* text);

// Like SendLine, but drops the input that has arrived first: for a command whose reply
// is read next, so that nothing left from before (a reply that came too late, noise) is
// taken for its reply. Nothing extra is sent.
bool SendCommand(Port& port, const char* text);

// Reads one reply line into `buffer` without its last two bytes (normally CR LF).
// Bytes outside "0" to "Z" before the line are skipped, at most kMaxSkippedBytes of
// them. A line is at most kLineBufferSize bytes; a longer one is cut and its rest
// starts the next line. False on a time-out, a read failure, more skipped bytes, a
// line of fewer than 3 bytes, or when the line is not complete after the port's line
// time (kLineTimeLimit for the generator).
bool ReadLine(Port& port, LineBuffer buffer);

// Reads one byte; true when it is `expected`. Nothing is skipped before it.
bool ReadAck(Port& port, char expected);

}  // namespace kt
