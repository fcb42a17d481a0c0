#include "port_device.h"

#include <QtGlobal>

QString PortDevice(int port) {
  QString device = qEnvironmentVariable(qPrintable(QStringLiteral("KT47200M_COM%1").arg(port)));
  if (!device.isEmpty()) {
    return device;
  }
  return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}
