#include "services/bounded_http_reply.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "base/logging/call_guarded.h"

namespace Poker::cc
{

namespace
{

// The socket's bytes taken in one turn of the event loop; what is left waits for the next.
constexpr qint64 kDrainBudget = 4 * CBoundedHttpReply::kSocketBufferBytes;

bool isTokenChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A decimal number of digits alone; false on anything else and on overflow.
bool parseLength(const QByteArray& text, qint64& value)
{
    if (text.isEmpty())
        return false;
    qint64 result = 0;
    for (const char c : text)
    {
        if (!isDigit(c))
            return false;
        const int digit = c - '0';
        if (result > (std::numeric_limits<qint64>::max() - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    value = result;
    return true;
}

// The error Qt's own reply gives an answer of this status.
QNetworkReply::NetworkError errorOfStatus(int status)
{
    switch (status)
    {
        case 400:
        case 418:
            return QNetworkReply::ProtocolInvalidOperationError;
        case 401:
            return QNetworkReply::AuthenticationRequiredError;
        case 403:
            return QNetworkReply::ContentAccessDenied;
        case 404:
            return QNetworkReply::ContentNotFoundError;
        case 405:
            return QNetworkReply::ContentOperationNotPermittedError;
        case 407:
            return QNetworkReply::ProxyAuthenticationRequiredError;
        case 409:
            return QNetworkReply::ContentConflictError;
        case 410:
            return QNetworkReply::ContentGoneError;
        case 500:
            return QNetworkReply::InternalServerError;
        case 501:
            return QNetworkReply::OperationNotImplementedError;
        case 503:
            return QNetworkReply::ServiceUnavailableError;
        default:
            break;
    }
    return status > 500 ? QNetworkReply::UnknownServerError : QNetworkReply::UnknownContentError;
}

QNetworkReply::NetworkError errorOfSocket(QAbstractSocket::SocketError error)
{
    switch (error)
    {
        case QAbstractSocket::ConnectionRefusedError:
            return QNetworkReply::ConnectionRefusedError;
        case QAbstractSocket::RemoteHostClosedError:
            return QNetworkReply::RemoteHostClosedError;
        case QAbstractSocket::HostNotFoundError:
            return QNetworkReply::HostNotFoundError;
        case QAbstractSocket::SocketTimeoutError:
            return QNetworkReply::TimeoutError;
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError:
            return QNetworkReply::SslHandshakeFailedError;
        case QAbstractSocket::ProxyConnectionRefusedError:
            return QNetworkReply::ProxyConnectionRefusedError;
        case QAbstractSocket::ProxyConnectionClosedError:
            return QNetworkReply::ProxyConnectionClosedError;
        case QAbstractSocket::ProxyNotFoundError:
            return QNetworkReply::ProxyNotFoundError;
        case QAbstractSocket::ProxyConnectionTimeoutError:
            return QNetworkReply::ProxyTimeoutError;
        case QAbstractSocket::ProxyAuthenticationRequiredError:
            return QNetworkReply::ProxyAuthenticationRequiredError;
        default:
            break;
    }
    return QNetworkReply::UnknownNetworkError;
}

QString headLimitText(int limit, const char* what)
{
    return QStringLiteral("The server's answer head passes its limit of %1 %2")
        .arg(limit)
        .arg(QLatin1String(what));
}

const char* const kMalformedField = "The server's answer head has a malformed field";
const char* const kCutShort = "The server closed the connection before the answer was whole";

}  // namespace

CBoundedHttpReply::CBoundedHttpReply(const QNetworkRequest& request, QObject* parent) : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(QNetworkAccessManager::GetOperation);
    QIODevice::open(QIODevice::ReadOnly);
    QMetaObject::invokeMethod(
        this, [this] { guarded("CBoundedHttpReply::begin", &CBoundedHttpReply::begin); },
        Qt::QueuedConnection);
}

void CBoundedHttpReply::guarded(const char* where, void (CBoundedHttpReply::*step)())
{
    // A step that failed inside ends the reply rather than leave it hanging.
    if (!zad::base::callGuarded(where, [this, step] { (this->*step)(); }))
        zad::base::callGuarded(where,
                               [this] { fail(UnknownNetworkError, QStringLiteral("Internal error")); });
}

CBoundedHttpReply::~CBoundedHttpReply()
{
    if (m_socket)
    {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

qint64 CBoundedHttpReply::bytesAvailable() const
{
    return QNetworkReply::bytesAvailable() + m_buffered;
}

qint64 CBoundedHttpReply::readData(char* data, qint64 maxSize)
{
    qint64 copied = 0;
    while (copied < maxSize && !m_body.empty())
    {
        const QByteArray& front = m_body.front();
        const qint64 count = std::min<qint64>(maxSize - copied, front.size() - m_frontAt);
        std::memcpy(data + copied, front.constData() + m_frontAt, static_cast<std::size_t>(count));
        copied += count;
        m_frontAt += static_cast<int>(count);
        if (m_frontAt == front.size())
        {
            m_body.pop_front();
            m_frontAt = 0;
        }
    }
    m_buffered -= copied;
    // A sequential device answers -1 once it has ended and holds nothing more.
    return copied == 0 && m_ended && maxSize > 0 ? -1 : copied;
}

void CBoundedHttpReply::abort()
{
    if (m_ended)
        return;
    m_ended = true;
    m_phase = Phase::kDone;
    if (m_socket)
    {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    m_body.clear();
    m_frontAt = 0;
    m_buffered = 0;
    setError(OperationCanceledError, QStringLiteral("Operation canceled"));
    setFinished(true);
    QPointer<CBoundedHttpReply> self(this);
    emit errorOccurred(OperationCanceledError);
    if (self)
        emit finished();
}

void CBoundedHttpReply::begin()
{
    if (m_ended || m_started)
        return;
    m_started = true;
    const QUrl address = url();
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
    {
        fail(ProtocolUnknownError, QStringLiteral("Protocol \"%1\" is unknown").arg(scheme));
        return;
    }
    if (address.host().isEmpty())
    {
        fail(HostNotFoundError, QStringLiteral("Host not found"));
        return;
    }
    m_tls = scheme == QLatin1String("https");
    const quint16 port = static_cast<quint16>(address.port(m_tls ? 443 : 80));
    const auto slot = [this](const char* where, void (CBoundedHttpReply::*step)())
    { return [this, where, step] { guarded(where, step); }; };
    if (m_tls)
    {
        auto* socket = new QSslSocket(this);
        m_socket = socket;
        socket->setSslConfiguration(request().sslConfiguration());
        socket->setPeerVerifyName(address.host());
        connect(socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), this,
                [this](const QList<QSslError>& errors)
                {
                    zad::base::callGuarded("CBoundedHttpReply::sslErrors",
                                           [&]
                                           {
                                               // Not ignored: the socket ends the handshake, and its error
                                               // ends the reply.
                                               QStringList texts;
                                               for (const QSslError& error : errors)
                                                   texts << error.errorString();
                                               m_tlsErrors = texts.join(QLatin1String("; "));
                                           });
                });
        connect(socket, &QSslSocket::encrypted, this,
                slot("CBoundedHttpReply::encrypted", &CBoundedHttpReply::sendRequest));
    }
    else
    {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this,
                slot("CBoundedHttpReply::connected", &CBoundedHttpReply::sendRequest));
    }
    // Bytes that nobody takes stay with the server: it can send no faster than the reply reads.
    m_socket->setReadBufferSize(kSocketBufferBytes);
    connect(m_socket, &QTcpSocket::readyRead, this,
            slot("CBoundedHttpReply::readyRead", &CBoundedHttpReply::onReadyRead));
    connect(m_socket, &QTcpSocket::errorOccurred, this,
            slot("CBoundedHttpReply::errorOccurred", &CBoundedHttpReply::onSocketError));
    connect(m_socket, &QTcpSocket::disconnected, this,
            slot("CBoundedHttpReply::disconnected", &CBoundedHttpReply::onPeerClosed));
    if (m_tls)
        static_cast<QSslSocket*>(m_socket)->connectToHostEncrypted(address.host(), port);
    else
        m_socket->connectToHost(address.host(), port);
}

void CBoundedHttpReply::sendRequest()
{
    if (m_ended)
        return;
    const QUrl address = url();
    QByteArray target = address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray host = address.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort = m_tls ? 443 : 80;
    if (address.port() >= 0 && address.port() != defaultPort)
        host += ':' + QByteArray::number(address.port());
    QByteArray out = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const QByteArray& name : request().rawHeaderList())
    {
        const QByteArray value = request().rawHeader(name);
        const QByteArray lowered = name.toLower();
        if (lowered == "host" || lowered == "connection" || lowered == "accept-encoding" ||
            name.contains('\r') || name.contains('\n') || value.contains('\r') || value.contains('\n'))
            continue;
        out += name + ": " + value + "\r\n";
    }
    // One request per connection, and the body as it stands: nothing here decompresses.
    out += "Connection: close\r\nAccept-Encoding: identity\r\n\r\n";
    m_socket->write(out);
}

void CBoundedHttpReply::onReadyRead()
{
    drain(kDrainBudget);
}

void CBoundedHttpReply::drain(qint64 budget)
{
    QPointer<CBoundedHttpReply> self(this);
    qint64 taken = 0;
    char block[16 * 1024];
    while (!m_ended && taken < budget)
    {
        const qint64 count = m_socket->read(block, sizeof block);
        if (count <= 0)
            break;
        taken += count;
        if (!consume(block, count) || !self)
            return;
    }
    if (m_ended)
        return;
    if (m_bodyMoved)
    {
        m_bodyMoved = false;
        emit readyRead();
        if (!self || m_ended)
            return;
        emit downloadProgress(m_received, m_length);
        if (!self || m_ended)
            return;
    }
    // The socket emits no new readyRead for bytes it already holds.
    if (taken >= budget && m_socket->bytesAvailable() > 0)
    {
        QMetaObject::invokeMethod(
            this, [this] { guarded("CBoundedHttpReply::drain", &CBoundedHttpReply::onReadyRead); },
            Qt::QueuedConnection);
    }
}

bool CBoundedHttpReply::countHeadBytes(qint64 size)
{
    m_headBytes += size;
    if (m_headBytes <= kMaxHeadBytes)
        return true;
    fail(ProtocolInvalidOperationError, headLimitText(kMaxHeadBytes, "bytes"));
    return false;
}

bool CBoundedHttpReply::takeLine(const char*& data, const char* end, int limit, const char* limitText)
{
    const bool inHead =
        m_phase == Phase::kStatusLine || m_phase == Phase::kHeaderLines || m_phase == Phase::kTrailer;
    const char* newline =
        static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(end - data)));
    const char* stop = newline ? newline + 1 : end;
    const qint64 size = stop - data;
    // The head's bound first: a head of many short lines passes it before any line passes its own.
    if (inHead && !countHeadBytes(size))
        return false;
    if (m_line.size() + size > limit + 2)
    {
        fail(ProtocolInvalidOperationError,
             QStringLiteral("%1 passes its limit of %2 bytes").arg(QLatin1String(limitText)).arg(limit));
        return false;
    }
    m_line.append(data, static_cast<int>(newline ? newline - data : size));
    data = stop;
    if (!newline)
        return false;
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    if (m_line.size() > limit)
    {
        fail(ProtocolInvalidOperationError,
             QStringLiteral("%1 passes its limit of %2 bytes").arg(QLatin1String(limitText)).arg(limit));
        return false;
    }
    return true;
}

bool CBoundedHttpReply::consume(const char* data, qint64 size)
{
    const char* const end = data + size;
    while (data < end && !m_ended)
    {
        switch (m_phase)
        {
            case Phase::kStatusLine:
            case Phase::kHeaderLines:
            case Phase::kTrailer:
            {
                if (!takeLine(data, end, kMaxLineBytes, "A line of the server's answer head"))
                    break;
                const QByteArray line = std::exchange(m_line, QByteArray());
                if (m_phase == Phase::kStatusLine)
                    statusLine(line);
                else if (m_phase == Phase::kHeaderLines)
                    headerLine(line);
                else if (line.isEmpty())
                    complete();
                else if (++m_fieldCount > kMaxFields)
                    fail(ProtocolInvalidOperationError, headLimitText(kMaxFields, "fields"));
                break;
            }
            case Phase::kBody:
            {
                qint64 count = end - data;
                if (m_length >= 0)
                    count = std::min(count, m_left);
                appendBody(data, count);
                data += count;
                if (m_length >= 0)
                {
                    m_left -= count;
                    if (m_left == 0)
                        complete();
                }
                break;
            }
            case Phase::kChunkSize:
                if (takeLine(data, end, kMaxChunkLineBytes, "A chunk size line of the server's answer"))
                    chunkSizeLine(std::exchange(m_line, QByteArray()));
                break;
            case Phase::kChunkData:
            {
                const qint64 count = std::min<qint64>(end - data, m_left);
                appendBody(data, count);
                data += count;
                m_left -= count;
                if (m_left == 0)
                    m_phase = Phase::kChunkDataEnd;
                break;
            }
            case Phase::kChunkDataEnd:
                if (takeLine(data, end, kMaxChunkLineBytes, "A chunk size line of the server's answer"))
                {
                    if (!std::exchange(m_line, QByteArray()).isEmpty())
                        fail(ProtocolFailure, QStringLiteral("The server's answer has a malformed chunk"));
                    else
                        m_phase = Phase::kChunkSize;
                }
                break;
            case Phase::kDone:
                data = end;
                break;
        }
    }
    return !m_ended;
}

bool CBoundedHttpReply::statusLine(const QByteArray& line)
{
    // "HTTP/1.x 200" with an optional reason.
    const bool valid = line.size() >= 12 && line.startsWith("HTTP/1.") && isDigit(line[7]) &&
                       line[8] == ' ' && isDigit(line[9]) && isDigit(line[10]) && isDigit(line[11]) &&
                       (line.size() == 12 || line[12] == ' ') && line[9] != '0';
    if (!valid)
    {
        fail(ProtocolFailure, QStringLiteral("The server's answer is no HTTP/1 answer"));
        return false;
    }
    m_status = line.mid(9, 3).toInt();
    m_reason = line.mid(13);
    m_fields.clear();
    m_fieldCount = 0;
    m_phase = Phase::kHeaderLines;
    return true;
}

bool CBoundedHttpReply::headerLine(const QByteArray& line)
{
    if (line.isEmpty())
        return headEnded();
    if (line.contains('\0') || line.contains('\r'))
    {
        fail(ProtocolFailure, QLatin1String(kMalformedField));
        return false;
    }
    if (line[0] == ' ' || line[0] == '\t')
    {
        // An old-style continuation of the previous field's value.
        if (m_fields.isEmpty())
        {
            fail(ProtocolFailure, QLatin1String(kMalformedField));
            return false;
        }
        m_fields.last().second += ' ' + line.trimmed();
        return true;
    }
    if (++m_fieldCount > kMaxFields)
    {
        fail(ProtocolInvalidOperationError, headLimitText(kMaxFields, "fields"));
        return false;
    }
    const int colon = line.indexOf(':');
    const QByteArray name = colon > 0 ? line.left(colon) : QByteArray();
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isTokenChar))
    {
        fail(ProtocolFailure, QLatin1String(kMalformedField));
        return false;
    }
    m_fields.append(qMakePair(name, line.mid(colon + 1).trimmed()));
    return true;
}

bool CBoundedHttpReply::headEnded()
{
    // An interim answer ("100 Continue"): the real one follows, within the same bound.
    if (m_status < 200)
    {
        m_phase = Phase::kStatusLine;
        return true;
    }
    bool chunked = false;
    bool hasLength = false;
    qint64 length = -1;
    QList<QPair<QByteArray, QByteArray>> combined;
    for (const auto& [name, value] : std::as_const(m_fields))
    {
        const QByteArray lowered = name.toLower();
        if (lowered == "transfer-encoding")
        {
            if (value.trimmed().toLower() != "chunked")
            {
                fail(ProtocolFailure,
                     QStringLiteral("The server's answer uses an unsupported transfer coding"));
                return false;
            }
            chunked = true;
        }
        else if (lowered == "content-length")
        {
            // Repeated lengths must agree.
            for (const QByteArray& item : value.split(','))
            {
                qint64 parsed = 0;
                if (!parseLength(item.trimmed(), parsed) || (hasLength && parsed != length))
                {
                    fail(ProtocolFailure,
                         QStringLiteral("The server's answer has a malformed Content-Length"));
                    return false;
                }
                hasLength = true;
                length = parsed;
            }
            continue;
        }
        auto same = std::find_if(combined.begin(), combined.end(),
                                 [&](const QPair<QByteArray, QByteArray>& field)
                                 { return field.first.toLower() == lowered; });
        if (same == combined.end())
            combined.append(qMakePair(name, value));
        else
            same->second += ", " + value;
    }
    m_fields.clear();
    for (const auto& [name, value] : std::as_const(combined)) setRawHeader(name, value);
    // A chunked body ignores any length it announces.
    if (hasLength && !chunked)
    {
        setRawHeader("Content-Length", QByteArray::number(length));
        m_length = length;
    }
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, m_reason);
    if (m_status >= 300 && m_status < 400 && hasRawHeader("Location"))
        setAttribute(QNetworkRequest::RedirectionTargetAttribute, QUrl::fromEncoded(rawHeader("Location")));
    const bool bodiless = m_status == 204 || m_status == 304 || (!chunked && m_length == 0);
    if (chunked)
        m_phase = Phase::kChunkSize;
    else
    {
        m_phase = Phase::kBody;
        m_left = m_length;
    }
    QPointer<CBoundedHttpReply> self(this);
    emit metaDataChanged();
    if (!self || m_ended)
        return false;
    if (bodiless)
        complete();
    return !m_ended;
}

bool CBoundedHttpReply::chunkSizeLine(const QByteArray& line)
{
    qint64 size = 0;
    int at = 0;
    for (; at < line.size() && hexValue(line[at]) >= 0; ++at)
    {
        const int digit = hexValue(line[at]);
        if (size > (std::numeric_limits<qint64>::max() - digit) / 16)
        {
            fail(ProtocolFailure, QStringLiteral("The server's answer has a malformed chunk size"));
            return false;
        }
        size = size * 16 + digit;
    }
    // Only blanks and extensions (";name=value") may follow the digits.
    int rest = at;
    while (rest < line.size() && (line[rest] == ' ' || line[rest] == '\t')) ++rest;
    if (at == 0 || (rest < line.size() && line[rest] != ';'))
    {
        fail(ProtocolFailure, QStringLiteral("The server's answer has a malformed chunk size"));
        return false;
    }
    if (size == 0)
    {
        m_phase = Phase::kTrailer;
        m_fieldCount = 0;
        return true;
    }
    m_left = size;
    m_phase = Phase::kChunkData;
    return true;
}

void CBoundedHttpReply::appendBody(const char* data, qint64 size)
{
    if (size <= 0)
        return;
    m_body.emplace_back(data, static_cast<int>(size));
    m_buffered += size;
    m_received += size;
    m_bodyMoved = true;
}

void CBoundedHttpReply::onSocketError()
{
    if (m_ended)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    if (error == QAbstractSocket::RemoteHostClosedError)
    {
        onPeerClosed();
        return;
    }
    const NetworkError code = errorOfSocket(error);
    fail(code,
         code == SslHandshakeFailedError && !m_tlsErrors.isEmpty() ? m_tlsErrors : m_socket->errorString());
}

void CBoundedHttpReply::onPeerClosed()
{
    if (m_ended)
        return;
    // What came before the close is still in the socket; the budget is bounded by its buffer.
    drain(std::numeric_limits<qint64>::max());
    if (m_ended)
        return;
    if (m_phase == Phase::kBody && m_length < 0)
        complete();
    else
        fail(RemoteHostClosedError, QLatin1String(kCutShort));
}

void CBoundedHttpReply::complete()
{
    if (m_ended)
        return;
    QPointer<CBoundedHttpReply> self(this);
    // Every byte is offered before the end, as Qt's reply does.
    if (m_bodyMoved)
    {
        m_bodyMoved = false;
        emit readyRead();
        if (!self || m_ended)
            return;
    }
    m_ended = true;
    m_phase = Phase::kDone;
    m_socket->disconnect(this);
    m_socket->abort();
    const bool failed = m_status >= 400;
    if (failed)
        setError(
            errorOfStatus(m_status),
            QStringLiteral("The server replied: %1 %2").arg(m_status).arg(QString::fromLatin1(m_reason)));
    setFinished(true);
    if (failed)
    {
        emit errorOccurred(error());
        if (!self)
            return;
    }
    emit downloadProgress(m_received, m_length >= 0 ? m_length : m_received);
    if (!self)
        return;
    emit readChannelFinished();
    if (self)
        emit finished();
}

void CBoundedHttpReply::fail(QNetworkReply::NetworkError code, const QString& text)
{
    if (m_ended)
        return;
    m_ended = true;
    m_phase = Phase::kDone;
    if (m_socket)
    {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    setError(code, text);
    setFinished(true);
    QPointer<CBoundedHttpReply> self(this);
    emit errorOccurred(code);
    if (self)
        emit finished();
}

}  // namespace Poker::cc
