// Where a numbered port leads: the device that the library opens for it.
#ifndef DEMO_DIALOGS_PORT_DEVICE_H
#define DEMO_DIALOGS_PORT_DEVICE_H

#include <QString>

// The device of port `port` (1 to 8) as the library opens it now
// (kt::common::PortDevice): the value of KT47200M_COM<port> when it is set and not
// empty (a path, tcp://HOST:PORT or rfc2217://HOST:PORT), else /dev/ttyS<port-1>.
QString PortDevice(int port);

#endif  // DEMO_DIALOGS_PORT_DEVICE_H
