// What the system knows about a serial device beyond its name: the USB adapter behind it
// (from sysfs) and whether a process holds its lock (from the kernel's lock table).
#ifndef CLI_DEVICE_FACTS_H
#define CLI_DEVICE_FACTS_H

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct UsbFacts {
  std::string vendor_id;   // four hexadecimal digits, e.g. 0403
  std::string product_id;  // e.g. 6001
  std::string serial;      // empty when the adapter has none
  std::string product;     // the adapter's own text, e.g. "FT232R USB UART"; may be empty
};

// The USB device that terminal `tty_name` (ttyUSB0, ttyACM0) belongs to, read from the sysfs
// tree at `sys` (normally /sys): the first directory above its device that has an idVendor.
// Nothing for a terminal that is not on USB or that sysfs does not know.
std::optional<UsbFacts> UsbFactsOf(const std::string& tty_name, const std::string& sys);

// The locks held on files, as the kernel's lock table (/proc/locks) lists them when it is
// read; an unreadable table holds none.
class LockTable {
 public:
  explicit LockTable(const std::string& path = "/proc/locks");

  // Whether a process holds a lock on the file `path` leads to: its process id, 0 when the
  // table does not say which; nothing when no lock is held (or the file cannot be found).
  [[nodiscard]] std::optional<int> HolderOf(const std::string& path) const;

 private:
  struct Lock {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned long long inode = 0;
    int pid = 0;
  };
  std::vector<Lock> locks_;
};

}  // namespace cli

#endif  // CLI_DEVICE_FACTS_H
