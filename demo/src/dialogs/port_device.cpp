/*
 * Converts the library's device name from the local 8-bit encoding to QString.
 */
#include "port_device.h"

#include "kt_common/port_device.h"

QString PortDevice(int port) {
  return QString::fromLocal8Bit(kt::common::PortDevice(port));
}
