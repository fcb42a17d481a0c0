// The link routines through which every command and reply passes. None of
// them checks that a port is open; the exported functions do that first.
#pragma once

namespace kt {

// Size of a reply line buffer; a reply line, CR LF included, has at most this many bytes.
constexpr int kLineBufferSize = 1000;

// The generator's acknowledgement byte (DC1).
constexpr char kAck = 0x11;

// Waits until earlier output has left the port, then writes `text` (without
// its NUL) in one write. True when every byte was written.
bool SendLine(const char* text);

// Reads one reply line into `buffer` (kLineBufferSize bytes) without its last
// two bytes (normally CR LF). Bytes outside "0" to "Z" before the line are
// skipped. A line is at most kLineBufferSize bytes; a longer one is cut and its
// rest starts the next line. False on a time-out, a read failure or a line of
// fewer than 3 bytes.
bool ReadLine(char* buffer);

// Reads one byte; true when it is `expected`. Nothing is skipped before it.
bool ReadAck(char expected);

}  // namespace kt
