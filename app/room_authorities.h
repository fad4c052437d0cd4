#pragma once

#include <QList>
#include <QSslCertificate>

namespace Poker::cc
{

// The compiled-in client certificate and the room's authority (":/certs/client.crt",
// ":/certs/ca.crt") live in the static application library: a program that reads them registers
// them through here first, or the linker leaves them out. Used by the client's manager and the
// loader.
void registerClientCertificates();

// The room's authorities, registered first: the game connection and the update service trust
// these alone. Empty only when the build lacks them.
QList<QSslCertificate> roomAuthorities();

}  // namespace Poker::cc
