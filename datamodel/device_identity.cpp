/*
 * Composes the semicolon-separated description of this machine and reads the machine id that goes
 * into it. The two halves meet only in CDeviceFacts::machineId, and a failed read is an empty
 * string there, which the label then works around.
 */
#include "datamodel/device_identity.h"

#include <cstdio>

namespace Poker::cdm
{

using zad::base::CStringUtf8;

namespace
{

constexpr char kPlatformCode[] = "W";
// A machine id is 32 hexadecimal digits; anything much longer is not one.
constexpr std::size_t kMaxMachineIdBytes = 256;

}  // namespace

CStringUtf8 composeDeviceLabel(const CDeviceFacts& facts)
{
    // A ';' ends a field of the label, so a version "5;1" goes in as "5 1" and cannot open a false
    // field.
    const CStringUtf8 osVersion = facts.osVersion.replace(';', ' ');
    // Without a machine id the hardware address appears twice, as device_id and as mac.
    const CStringUtf8& deviceId = facts.machineId.empty() ? facts.macAddress : facts.machineId;
    CStringUtf8 label("platform=");
    label.append(kPlatformCode);
    label.append(";os=");
    label.append(kPlatformCode);
    if (!osVersion.empty())
    {
        label.append(";os_ver=");
        label += osVersion;
    }
    if (!deviceId.empty())
    {
        label.append(";device_id=");
        label += deviceId;
    }
    if (!facts.macAddress.empty())
    {
        label.append(";mac=");
        label += facts.macAddress;
    }
    label.append(";res=");
    // Two screens give "res=1920x1080,1280x1024"; with none the field stays, with nothing after
    // "=".
    bool first = true;
    for (const auto& [width, height] : facts.screens)
    {
        if (!first)
            label.append(",");
        first = false;
        label << static_cast<std::int32_t>(width);
        label.append("x");
        label << static_cast<std::int32_t>(height);
    }
    return label;
}

CStringUtf8 readMachineId(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return CStringUtf8();
    char buffer[kMaxMachineIdBytes + 1] = {};
    const std::size_t count = std::fread(buffer, 1, kMaxMachineIdBytes, file);
    std::fclose(file);
    std::size_t length = 0;
    // The test of length against count comes first, so only bytes that were read decide where the
    // line ends.
    while (length < count && buffer[length] != '\n' && buffer[length] != '\r' && buffer[length] != '\0')
        ++length;
    if (!CStringUtf8::isValidUtf8(buffer, length))
        return CStringUtf8();
    // A line that trims to nothing counts as no id, and getMachineId goes on to the next path.
    return CStringUtf8(buffer, length).trim();
}

CStringUtf8 getMachineId()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
    {
        CStringUtf8 id = readMachineId(path);
        if (!id.empty())
            return id;
    }
    return CStringUtf8();
}

}  // namespace Poker::cdm
