#include "device_facts.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace cli {

namespace {

namespace fs = std::filesystem;

// The first line of a sysfs attribute, without its line end; empty when there is none.
std::string Attribute(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!std::getline(in, line)) {
    return "";
  }
  return line;
}

bool Within(const fs::path& path, const fs::path& root) {
  const auto [end, unused] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return end == root.end();
}

// One line of the lock table: "1: FLOCK  ADVISORY  WRITE 1234 00:05:321 0 EOF". A line
// with "->" is a process waiting for the lock, not holding it.
bool ParseLockLine(const std::string& line, unsigned& major, unsigned& minor,
                   unsigned long long& inode, int& pid) {
  std::istringstream fields(line);
  std::string id;
  std::string kind;
  std::string mode;
  std::string access;
  std::string file;
  if (!(fields >> id >> kind) || kind == "->") {
    return false;
  }
  if (!(fields >> mode >> access >> pid >> file)) {
    return false;
  }
  // The file is "major:minor:inode", the device numbers in hexadecimal.
  char colon1 = 0;
  char colon2 = 0;
  std::istringstream numbers(file);
  numbers >> std::hex >> major >> colon1 >> minor >> colon2 >> std::dec >> inode;
  return !numbers.fail() && colon1 == ':' && colon2 == ':';
}

}  // namespace

std::optional<UsbFacts> UsbFactsOf(const std::string& tty_name, const std::string& sys) {
  std::error_code error;
  const fs::path root = fs::canonical(fs::path(sys), error);
  if (error) {
    return std::nullopt;
  }
  fs::path device = fs::canonical(root / "class" / "tty" / tty_name / "device", error);
  if (error) {
    return std::nullopt;
  }
  for (; Within(device, root) && device != root; device = device.parent_path()) {
    if (!fs::exists(device / "idVendor", error)) {
      continue;
    }
    UsbFacts facts;
    facts.vendor_id = Attribute(device / "idVendor");
    facts.product_id = Attribute(device / "idProduct");
    facts.serial = Attribute(device / "serial");
    facts.product = Attribute(device / "product");
    return facts;
  }
  return std::nullopt;
}

LockTable::LockTable(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    Lock lock;
    if (ParseLockLine(line, lock.major, lock.minor, lock.inode, lock.pid)) {
      locks_.push_back(lock);
    }
  }
}

std::optional<int> LockTable::HolderOf(const std::string& path) const {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) {
    return std::nullopt;
  }
  for (const Lock& lock : locks_) {
    if (lock.major == major(file.st_dev) && lock.minor == minor(file.st_dev) &&
        lock.inode == file.st_ino) {
      // Open file description locks have no process: the table shows -1.
      return lock.pid > 0 ? lock.pid : 0;
    }
  }
  return std::nullopt;
}

}  // namespace cli
