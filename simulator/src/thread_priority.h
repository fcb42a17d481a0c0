// Scheduling priority of the calling thread.
#ifndef KT47200M_SIM_THREAD_PRIORITY_H
#define KT47200M_SIM_THREAD_PRIORITY_H

namespace ktsim {

// Gives the calling thread the lowest real-time priority (SCHED_FIFO 1), so that a client
// it wakes cannot keep it from running on time; or, with `realtime` false, the ordinary
// time-sharing policy again. False when the system refused (no permission); the thread
// then keeps its policy.
bool setRealtimePriority(bool realtime);

}  // namespace ktsim

#endif  // KT47200M_SIM_THREAD_PRIORITY_H
