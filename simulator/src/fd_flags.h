// Small helpers for file descriptor flags. Each throws std::system_error on failure.
#ifndef KT47200M_SIM_FD_FLAGS_H
#define KT47200M_SIM_FD_FLAGS_H

namespace ktsim {

void setNonBlocking(int fd);
void setCloseOnExec(int fd);

// Closes fd when it is open and marks it closed (-1).
void closeFd(int& fd);

}  // namespace ktsim

#endif  // KT47200M_SIM_FD_FLAGS_H
