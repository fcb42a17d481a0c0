/*
 * Switches the calling thread between FIFO and time-sharing scheduling; SCHED_OTHER takes only
 * priority 0, hence the conditional value.
 */
#include "thread_priority.h"

#include <pthread.h>
#include <sched.h>

namespace ktsim {

bool setRealtimePriority(bool realtime) {
  sched_param param{};
  param.sched_priority = realtime ? sched_get_priority_min(SCHED_FIFO) : 0;
  return pthread_setschedparam(pthread_self(), realtime ? SCHED_FIFO : SCHED_OTHER, &param) == 0;
}

}  // namespace ktsim
