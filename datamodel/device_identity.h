#pragma once

#include <utility>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::cdm
{

// What the device label tells the room about the machine. The screens and network interfaces
// can only be read on the GUI thread, so the application core gathers these there and hands the
// finished label to the data model (CClientDataModel::setDeviceLabel).
struct CDeviceFacts
{
    zad::base::CStringUtf8 machineId;
    zad::base::CStringUtf8 osVersion;
    // The hardware address of the first interface that is not a loopback and has one.
    zad::base::CStringUtf8 macAddress;
    // Width and height of every screen, in the screen list's order.
    std::vector<std::pair<int, int>> screens;
};

// "platform=W;os=W", then ";os_ver=" (with every ";" of the version made a space),
// ";device_id=" (the machine id, else the hardware address) and ";mac=" when not empty, and
// ";res=" with the screens as "WxH" separated by ",". 'W' is the platform code the room's servers
// know this client by.
zad::base::CStringUtf8 composeDeviceLabel(const CDeviceFacts& facts);

// The machine's identifier: the first line of the system's machine-id file
// ("/etc/machine-id", else "/var/lib/dbus/machine-id"); empty when neither can be read.
zad::base::CStringUtf8 getMachineId();
// The identifier from that file; empty when it cannot be read or holds no valid text.
zad::base::CStringUtf8 readMachineId(const char* path);

}  // namespace Poker::cdm
