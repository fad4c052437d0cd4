#pragma once

#include <string>

namespace zad::localroom
{

// The local room's TLS material: its server certificate with its key, and the authority its
// clients' certificates must chain to.
struct RoomCertificates
{
    std::string serverPem;     // certificate, then key
    std::string authorityPem;
    bool made = false;         // false: the files of an earlier start were used
};

// Reads the server certificate and key of the data folder, or, when they are missing, do not
// load or were not issued by the authority, makes new ones there: a key of its own (owner-only
// file) and a certificate for 127.0.0.1 and localhost issued by the authority of
// `authorityFolder` ("ca.crt" with its key "ca.key" beside it). The data folder is made
// owner-only. Throws std::runtime_error with the reason (a folder without "ca.key": a build with
// the room's real certificates, whose authority's key is not here).
RoomCertificates ensureRoomCertificates(const std::string& dataFolder, const std::string& authorityFolder);

}  // namespace zad::localroom
