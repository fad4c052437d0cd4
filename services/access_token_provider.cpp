/*
 * Receives an access token from the browser through a small HTTP listener on 127.0.0.1. A sign-in
 * starts the listener, makes a random state and opens the web API's login page with that state in
 * the URL. Each connection gets a help socket that gathers the request head, has the provider
 * judge it, answers the browser and then signals the head back. The provider judges the head
 * again, closes the listener once a non-empty token is accepted, and hands the result to the token
 * callback. Listening therefore doubles as the mark that a sign-in is running.
 */
#include "services/access_token_provider.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"

namespace Poker::qz
{

namespace
{

using zad::base::CStringUtf8;

CStringUtf8 fromBytes(const QByteArray& bytes)
{
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Copies by length, so a zero byte inside the text does not cut it short.
QByteArray toBytes(const CStringUtf8& text)
{
    return QByteArray(text.c_str(), static_cast<int>(text.size()));
}

// 16 random bytes in hexadecimal; empty when the generator fails.
CStringUtf8 newState()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return CStringUtf8();
    // Hexadecimal gives 32 plain ASCII digits, which can go into the URL without escaping.
    return fromBytes(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex());
}

// CRYPTO_memcmp takes the same time wherever the bytes differ, but reads the full length from both
// sides, so the sizes are compared first. An empty expected value matches nothing, not even an
// empty one.
bool sameSecret(const QByteArray& left, const CStringUtf8& right)
{
    return !right.empty() && static_cast<std::size_t>(left.size()) == right.size() &&
           CRYPTO_memcmp(left.constData(), right.c_str(), right.size()) == 0;
}

QByteArray statusLine(int status)
{
    switch (status)
    {
    case 200:
        return "HTTP/1.1 200 OK\r\n";
    case 404:
        return "HTTP/1.1 404 Not Found\r\n";
    case 405:
        return "HTTP/1.1 405 Method Not Allowed\r\n";
    case 431:
        return "HTTP/1.1 431 Request Header Fields Too Large\r\n";
    default:
        return "HTTP/1.1 400 Bad Request\r\n";
    }
}

// The end of the request head, or -1 while it has not arrived.
int headEnd(const QByteArray& bytes)
{
    // Accepts bare line feeds as well as CRLF; the earlier blank line wins. "GET /
    // HTTP/1.1\r\n\r\n" gives 14, the length of the head without its terminator.
    const int crlf = bytes.indexOf("\r\n\r\n");
    const int lf = bytes.indexOf("\n\n");
    if (crlf < 0)
        return lf;
    return lf < 0 ? crlf : std::min(crlf, lf);
}

}  // namespace

// Checks the request line, method, path, running sign-in and query in that order; the first
// failure decides the status. Only the first line is read, so headers have no influence. An
// accepted verdict may still carry an empty token, when "access_token" is missing or has no value.
CRedirectVerdict judgeRedirect(const QByteArray& head, const CRedirectRules& rules)
{
    CRedirectVerdict verdict;
    int lineEnd = head.indexOf('\n');
    if (lineEnd < 0)
        lineEnd = head.size();
    QByteArray line = head.left(lineEnd);
    if (line.endsWith('\r'))
        line.chop(1);
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.") || parts[1].isEmpty())
        return verdict;
    if (parts[0] != "GET")
    {
        verdict.status = 405;
        return verdict;
    }
    const QByteArray& target = parts[1];
    const int question = target.indexOf('?');
    const QByteArray path = question < 0 ? target : target.left(question);
    if (path != toBytes(rules.path))
    {
        verdict.status = 404;
        return verdict;
    }
    if (!rules.signInRunning)
        return verdict;
    bool hasState = false;
    bool stateMatches = false;
    bool hasToken = false;
    QByteArray token;
    // The first "state" and the first "access_token" count, later duplicates are ignored. A
    // "state" without "=" is present with an empty value and so fails the match, while an
    // "access_token" without "=" is skipped. Values are taken as sent, with no percent-decoding.
    const QByteArray query = question < 0 ? QByteArray() : target.mid(question + 1);
    for (const QByteArray& pair : query.split('&'))
    {
        const int equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        if (key == "state" && !hasState)
        {
            hasState = true;
            stateMatches = sameSecret(value, rules.state);
        }
        else if (key == "access_token" && equals >= 0 && !hasToken)
        {
            hasToken = true;
            token = value;
        }
    }
    if ((hasState && !stateMatches) || (!hasState && rules.stateRequired))
        return verdict;
    // A token that is not UTF-8 is no token of the web API's.
    const QString decoded = QString::fromUtf8(token);
    // fromUtf8 puts U+FFFD in place of invalid bytes, so the round trip differs: a lone FF comes
    // back as EF BF BD.
    if (decoded.toUtf8() != token)
        return verdict;
    verdict.accepted = true;
    verdict.status = 200;
    verdict.token = fromBytes(token);
    return verdict;
}

CAccessTokenHelpSocket::CAccessTokenHelpSocket(QTcpSocket* socket, CAccessTokenProvider* provider)
    : QObject(provider), m_socket(socket), m_provider(provider), m_openedAt(zad::base::clock::monotonicMs()),
      m_lastActivity(m_openedAt)
{
    // A pending connection's socket starts as a child of the QTcpServer; without the new parent it
    // would be deleted together with the listener.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &CAccessTokenHelpSocket::onReadyReadSlot);
    connect(socket, &QTcpSocket::disconnected, this, &CAccessTokenHelpSocket::onDisconnectSlot);
    connect(&m_idleTimer, &QTimer::timeout, this, &CAccessTokenHelpSocket::onIdleCheck);
    m_idleTimer.start(250);
}

CAccessTokenHelpSocket::~CAccessTokenHelpSocket()
{
    if (m_provider)
        m_provider->helpSocketGone();
}

void CAccessTokenHelpSocket::onReadyReadSlot()
{
    zad::base::callGuarded("CAccessTokenHelpSocket::onReadyReadSlot", [this] {
        if (!m_socket)
            return;
        m_lastActivity = zad::base::clock::monotonicMs();
        // One head is judged per connection: whatever follows the answer is drained, leaving
        // m_buffer as it was.
        if (m_answered)
        {
            m_socket->readAll();
            return;
        }
        // Reads at most one byte beyond the limit; that extra byte is what tells an oversized head
        // from one that just fills the buffer.
        while (m_socket->bytesAvailable() > 0 && m_buffer.size() <= kMaxRequestBytes)
            m_buffer += m_socket->read(kMaxRequestBytes + 1 - m_buffer.size());
        const int end = headEnd(m_buffer);
        if (end < 0 && m_buffer.size() <= kMaxRequestBytes)
            return;
        // This path emits no dataReceived, so the token callback does not hear of an oversized
        // request.
        if (end < 0 || end > kMaxRequestBytes)
        {
            answer(statusLine(431) + "Content-Type: text/plain\r\nConnection: close\r\n\r\n");
            return;
        }
        m_buffer.truncate(end);
        const CRedirectVerdict verdict = m_provider ? m_provider->judge(m_buffer) : CRedirectVerdict();
        if (verdict.accepted)
        {
            const QString text = QString::fromUtf8(
                CStringBundle::getGlobalText("dlg.login.oauth-close-tab").c_str()).toHtmlEscaped();
            answer(statusLine(200) + "Content-Type: text/html; charset=utf-8\r\n\r\n<html><body><p>" +
                   text.toUtf8() + "</p></body></html>\r\n");
        }
        else
            answer(statusLine(verdict.status) + "Content-Type: text/plain\r\nConnection: close\r\n\r\n");
        // Comes after the judging and the answer, because the slot may close the listener, after
        // which the same head would be refused. The pointer is good only during the emit.
        emit dataReceived(&m_buffer);
    });
}

void CAccessTokenHelpSocket::answer(const QByteArray& response)
{
    // Set before writing, since flushing and disconnecting can run this object's slots again.
    // disconnectFromHost lets pending bytes go out before it closes.
    m_answered = true;
    if (!m_socket)
        return;
    m_socket->write(response);
    m_socket->flush();
    m_socket->disconnectFromHost();
}

void CAccessTokenHelpSocket::onDisconnectSlot()
{
    zad::base::callGuarded("CAccessTokenHelpSocket::onDisconnectSlot", [this] {
        m_idleTimer.stop();
        // The disconnect can arrive inside answer(), while onReadyReadSlot still needs m_buffer,
        // so deletion waits for the event loop.
        deleteLater();
    });
}

void CAccessTokenHelpSocket::onIdleCheck()
{
    zad::base::callGuarded("CAccessTokenHelpSocket::onIdleCheck", [this] {
        const std::int64_t now = zad::base::clock::monotonicMs();
        // A head sent a byte at a time never goes idle: the deadline ends it all the same.
        if (now - m_lastActivity < kIdleMs && now - m_openedAt < kDeadlineMs)
            return;
        m_idleTimer.stop();
        if (m_socket)
            m_socket->abort();
        // Needed when abort() brings no disconnected signal; when it does, the second deleteLater
        // has no further effect.
        deleteLater();
    });
}

CAccessTokenProvider::CAccessTokenProvider(const CMiniConfig* config, QObject* parent)
    : QObject(parent), m_listener(new QTcpServer()), m_config(config)
{
    connect(m_listener, &QTcpServer::newConnection, this, &CAccessTokenProvider::onNewConnection);
}

CAccessTokenProvider::~CAccessTokenProvider()
{
    // The help sockets own their sockets and go with this object, after the listener.
    delete m_listener;
}

bool CAccessTokenProvider::isListening() const
{
    return m_listener->isListening();
}

// Does nothing while already listening, so a repeated request keeps the state and pages opened
// earlier still match. Each fresh start makes a new one.
void CAccessTokenProvider::startListening()
{
    if (m_listener->isListening())
        return;
    m_state = newState();
    if (m_state.empty())
        qWarning().noquote() << "CAccessTokenProvider: no random state could be made";
    if (!m_listener->listen(QHostAddress(QStringLiteral("127.0.0.1")), kPort))
    {
        qWarning().noquote() << "CAccessTokenProvider: cannot listen on 127.0.0.1:" << kPort << ":"
                             << m_listener->errorString();
        if (m_errorCallback)
            m_errorCallback(CStringUtf8("Listen error"), CStringUtf8("Error"));
    }
}

// For "google" the configured address is followed by
// "/auth/oauth2/login?identityProvider=google&state=" and the state. The provider name is
// percent-encoded, so an "&" in it becomes "%26".
CStringUtf8 CAccessTokenProvider::signInPageUrl(const CStringUtf8& identityProvider) const
{
    CStringUtf8 url = m_config ? m_config->customOption("webApiUrl") : CStringUtf8();
    url += CStringUtf8("/auth/oauth2/login?identityProvider=");
    url += fromBytes(toBytes(identityProvider).toPercentEncoding());
    url += CStringUtf8("&state=");
    url += m_state;
    return url;
}

void CAccessTokenProvider::requestAccessToken(const CStringUtf8& identityProvider)
{
    // Must precede signInPageUrl, which puts the state made here into the address.
    startListening();
    m_identityProvider = identityProvider;
    const CStringUtf8 url = signInPageUrl(identityProvider);
    if (m_openPageCallback)
    {
        m_openPageCallback(url);
        return;
    }
    const QUrl page(QString::fromUtf8(url.c_str(), static_cast<int>(url.size())));
    // Only web addresses reach the desktop, which would open other schemes with whatever handles
    // them. An unset "webApiUrl" leaves no scheme and stops here too. A page callback gets the URL
    // without this check.
    if (page.scheme() != QLatin1String("https") && page.scheme() != QLatin1String("http"))
    {
        qWarning().noquote() << "CAccessTokenProvider: the web API address is not a web page; nothing opened";
        return;
    }
    QDesktopServices::openUrl(page);
}

void CAccessTokenProvider::loginWithGoogle()
{
    if (Poker::common::CPokerConfiguration::instance()->googleOauthEnabled())
        requestAccessToken(CStringUtf8("google"));
}

void CAccessTokenProvider::loginWithFacebook()
{
    if (Poker::common::CPokerConfiguration::instance()->facebookOauthEnabled())
        requestAccessToken(CStringUtf8("facebook"));
}

CRedirectVerdict CAccessTokenProvider::judge(const QByteArray& head) const
{
    CRedirectRules rules;
    rules.path = m_redirectPath;
    rules.state = m_state;
    rules.stateRequired = m_stateRequired;
    rules.signInRunning = m_listener->isListening();
    return judgeRedirect(head, rules);
}

void CAccessTokenProvider::onNewConnection()
{
    zad::base::callGuarded("CAccessTokenProvider::onNewConnection", [this] {
        // One signal may stand for several waiting connections, so the queue is emptied. Those
        // over the limit are aborted unanswered and uncounted.
        while (QTcpSocket* socket = m_listener->nextPendingConnection())
        {
            if (m_connections >= kMaxConnections)
            {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            ++m_connections;
            auto* help = new CAccessTokenHelpSocket(socket, this);
            connect(help, &CAccessTokenHelpSocket::dataReceived, this, &CAccessTokenProvider::onDataReceived);
        }
    });
}

// Runs for each judged head, refused ones included: a request for another path gets its 404 and
// the callback gets an empty token, while the listener stays open.
void CAccessTokenProvider::onDataReceived(const QByteArray* data)
{
    zad::base::callGuarded("CAccessTokenProvider::onDataReceived", [this, data] {
        const CRedirectVerdict verdict = data ? judge(*data) : CRedirectVerdict();
        if (verdict.accepted && !verdict.token.empty())
        {
            m_accessToken = verdict.token;
            // Closed before the callback runs, so a sign-in started from there listens anew with a
            // fresh state.
            m_listener->close();
        }
        if (m_tokenCallback)
            m_tokenCallback(verdict.token);
    });
}

}  // namespace Poker::qz
