// A symbolic link that points a chosen path at the simulator's device.
#ifndef KT47200M_SIM_DEVICE_LINK_H
#define KT47200M_SIM_DEVICE_LINK_H

#include <string>

namespace ktsim {

class DeviceLink {
 public:
  // Makes `linkPath` a symbolic link to `target`. An existing symbolic link at that path
  // is replaced; anything else there (a regular file, a directory, a device) is left
  // alone and std::runtime_error is thrown with the reason, as for any failure.
  DeviceLink(std::string linkPath, std::string target);
  // Removes the link if it still points at the target.
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;
  DeviceLink(DeviceLink&&) = delete;
  DeviceLink& operator=(DeviceLink&&) = delete;

  const std::string& path() const { return linkPath_; }

 private:
  std::string linkPath_;
  std::string target_;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_DEVICE_LINK_H
