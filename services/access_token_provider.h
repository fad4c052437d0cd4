#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>

#include "base/string_utf8.h"

class CMiniConfig;
class QTcpServer;
class QTcpSocket;

namespace Poker::qz
{

class CAccessTokenProvider;

// What the listener makes of one local request.
struct CRedirectVerdict
{
    // The request is the web API's redirect of the sign-in in progress.
    bool accepted = false;
    // The HTTP status of the answer: 200 when accepted, else 400, 404 or 405.
    int status = 400;
    // The access token of an accepted redirect; empty when it carried none.
    zad::base::CStringUtf8 token;
};

// What a redirect must look like to be taken.
struct CRedirectRules
{
    // The path the web API redirects to ("/" unless the owner says otherwise).
    zad::base::CStringUtf8 path;
    // The random value sent with the sign-in address; a redirect that carries a "state" must
    // carry this one.
    zad::base::CStringUtf8 state;
    // The web API passes the state back: a redirect without it is refused.
    bool stateRequired = false;
    // A sign-in is in progress (the listener listens).
    bool signInRunning = false;
};

// Judges a request head ("GET /?access_token=abc&state=... HTTP/1.1\r\n..."): only a GET of the
// expected path while a sign-in runs, with the expected state, is accepted; its token is the
// "access_token" query value.
CRedirectVerdict judgeRedirect(const QByteArray& head, const CRedirectRules& rules);

// One accepted connection of the sign-in listener: gathers the request head (at most 8 KiB),
// answers once and closes; a connection idle for 10 seconds, or open for 30 however steadily
// bytes come, is dropped. It owns its socket.
class CAccessTokenHelpSocket : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxRequestBytes = 8192;
    static constexpr std::int64_t kIdleMs = 10000;
    static constexpr std::int64_t kDeadlineMs = 30000;

    CAccessTokenHelpSocket(QTcpSocket* socket, CAccessTokenProvider* provider);
    ~CAccessTokenHelpSocket() override;

signals:
    // A whole request head arrived and was answered.
    void dataReceived(const QByteArray* data);

public slots:
    void onReadyReadSlot();
    void onDisconnectSlot();
    void onIdleCheck();

private:
    void answer(const QByteArray& response);

    QPointer<QTcpSocket> m_socket;
    QPointer<CAccessTokenProvider> m_provider;
    QByteArray m_buffer;
    QTimer m_idleTimer;
    std::int64_t m_openedAt;
    std::int64_t m_lastActivity;
    bool m_answered = false;
};

// Sign-in with a social account: opens the web API's sign-in page for a provider and receives
// the web API's redirect with the access token on a listener at 127.0.0.1:1337, which runs only
// while a sign-in is in progress. The login dialog and the OAuth dialog each own one. GUI thread.
//
// Any local process can reach the listener: the sign-in address carries a random "state", a
// redirect carrying another state is refused (and one carrying none too when the web API is known
// to pass it back), and only a GET of the redirect path counts. Tokens are never logged.
class CAccessTokenProvider : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kPort = 1337;
    // Further local connections are closed at once while this many are open.
    static constexpr int kMaxConnections = 16;

    using ErrorCallback = std::function<void(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&)>;
    using TokenCallback = std::function<void(const zad::base::CStringUtf8&)>;
    using OpenPageCallback = std::function<void(const zad::base::CStringUtf8&)>;

    // The configuration gives the custom option "webApiUrl"; it may be null (no address) and is
    // not owned.
    explicit CAccessTokenProvider(const CMiniConfig* config, QObject* parent = nullptr);
    ~CAccessTokenProvider() override;

    void setErrorCallback(ErrorCallback callback) { m_errorCallback = std::move(callback); }
    void setTokenCallback(TokenCallback callback) { m_tokenCallback = std::move(callback); }
    // Without one the page opens in the desktop's browser.
    void setOpenPageCallback(OpenPageCallback callback) { m_openPageCallback = std::move(callback); }

    // Listens (when not yet), remembers the provider and opens the page
    // "webApiUrl" + "/auth/oauth2/login?identityProvider=" + provider + "&state=" + state.
    void requestAccessToken(const zad::base::CStringUtf8& identityProvider);
    // requestAccessToken("google" / "facebook") when the configuration enables it.
    void loginWithGoogle();
    void loginWithFacebook();
    // The listener part of requestAccessToken alone.
    void startListening();

    // The redirect's path ("/" by default) and whether the web API passes the state back.
    void setRedirectPath(const zad::base::CStringUtf8& path) { m_redirectPath = path; }
    void setStateRequired(bool required) { m_stateRequired = required; }
    // The provider of a sign-in the page itself starts (the listener then takes its redirect).
    void setIdentityProvider(const zad::base::CStringUtf8& identityProvider) { m_identityProvider = identityProvider; }

    bool isListening() const;
    const zad::base::CStringUtf8& identityProvider() const { return m_identityProvider; }
    // A secret: never logged or shown.
    const zad::base::CStringUtf8& accessToken() const { return m_accessToken; }
    // The state of the sign-in in progress (32 hexadecimal digits).
    const zad::base::CStringUtf8& signInState() const { return m_state; }
    // The page address of a provider.
    zad::base::CStringUtf8 signInPageUrl(const zad::base::CStringUtf8& identityProvider) const;

    // The verdict on a request head under the current sign-in.
    CRedirectVerdict judge(const QByteArray& head) const;
    // Counts the help sockets alive.
    void helpSocketGone() { --m_connections; }

public slots:
    void onNewConnection();
    void onDataReceived(const QByteArray* data);

private:
    QTcpServer* m_listener;
    ErrorCallback m_errorCallback;
    TokenCallback m_tokenCallback;
    OpenPageCallback m_openPageCallback;
    zad::base::CStringUtf8 m_identityProvider;
    zad::base::CStringUtf8 m_accessToken;
    const CMiniConfig* m_config;
    zad::base::CStringUtf8 m_state;
    zad::base::CStringUtf8 m_redirectPath{"/"};
    bool m_stateRequired = false;
    int m_connections = 0;
};

}  // namespace Poker::qz
