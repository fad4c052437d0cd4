/*
 * Serves the room's certificates from the compiled-in resources, registering them on each request
 * before the open, since the ":/certs/" path resolves only once the resource is registered.
 */
#include "app/room_authorities.h"

#include <QFile>

// Q_INIT_RESOURCE declares the resource's registration at global scope.
static void registerClientCertificateResource()
{
    Q_INIT_RESOURCE(client_certs);
}

namespace Poker::cc
{

void registerClientCertificates()
{
    registerClientCertificateResource();
}

QList<QSslCertificate> roomAuthorities()
{
    registerClientCertificates();
    QFile file(QStringLiteral(":/certs/ca.crt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
}

}  // namespace Poker::cc
