// flock() with a chosen failure: the test program is linked with --wrap=flock, so that every
// flock() call, the loader's included, comes here first.
#ifndef RDS_TESTS_FLOCK_FAULT_H
#define RDS_TESTS_FLOCK_FAULT_H

namespace flock_fault {

// While an object lives, every flock() call fails with `error` (errno) and takes no lock.
class Failing {
 public:
  explicit Failing(int error);
  ~Failing();
  Failing(const Failing&) = delete;
  Failing& operator=(const Failing&) = delete;
};

// flock() calls that reached the wrapper since the program started.
int Calls();

}  // namespace flock_fault

#endif  // RDS_TESTS_FLOCK_FAULT_H
