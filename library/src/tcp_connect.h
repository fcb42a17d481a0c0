// Bounded connection set-up for the network transports.
#pragma once

#include <chrono>
#include <string>

namespace kt {

// The longest a connection set-up may take, resolution included.
inline constexpr std::chrono::milliseconds kConnectBudget{3000};

// Resolves `host` (a name or an address literal) and connects a TCP socket
// to `port` (decimal), trying every address in turn, all within `budget`:
// address literals are taken as they are, names are resolved in the
// background and given up when the budget runs out. Returns the connected
// socket (non-blocking, close-on-exec, Nagle off), or -1 when the name does
// not resolve (errno ENXIO), every address refused or did not answer
// (errno of the last attempt, ECONNREFUSED, ETIMEDOUT, ...), or time ran out
// (ETIMEDOUT).
int ConnectTcp(const std::string& host, const std::string& port,
               std::chrono::milliseconds budget = kConnectBudget);

// True when the peer closes or resets the connection within `wait`; data it
// sends in the meantime stays unread. Servers that take one client at a time
// turn a further client away like that, often with a line of text first.
bool PeerHangsUpWithin(int fd, std::chrono::milliseconds wait);

}  // namespace kt
