#pragma once

#include <cstdint>

#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QSslCertificate>

#include <functional>
#include <memory>

#include "base/string_utf8.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace Poker::qz
{

// The addresses of the providers' profile services; the defaults are the providers' own.
struct CSocialInfoEndpoints
{
    // Google's token information service; "/tokeninfo" is appended.
    zad::base::CStringUtf8 google{"https://oauth2.googleapis.com"};
    // Facebook's Graph API; "/v4.0/me" is appended.
    zad::base::CStringUtf8 facebook{"https://graph.facebook.com"};
};

// The player's profile as a provider gives it.
struct CSocialProfile
{
    zad::base::CStringUtf8 firstName;
    zad::base::CStringUtf8 familyName;
    zad::base::CStringUtf8 email;
    zad::base::CStringUtf8 birthday;
    zad::base::CStringUtf8 country;
    zad::base::CStringUtf8 userId;
};

using InfoReceiver = std::function<void(const CSocialProfile&)>;
using ErrorReceiver = std::function<void(const zad::base::CStringUtf8&)>;

// One provider's way to its profile service.
class IInfoRequestor
{
public:
    virtual ~IInfoRequestor() = default;
    // The request for a token (a null request for the kind that needs none).
    virtual QNetworkRequest buildRequest(const CSocialInfoEndpoints& endpoints,
                                         const zad::base::CStringUtf8& accessToken) const = 0;
    // Reads the reply body: the profile, the provider's error, or nothing for a body that is
    // empty or not a JSON object.
    virtual void readReply(const QByteArray& body, const InfoReceiver& info, const ErrorReceiver& error) const = 0;
    virtual bool needsNetworkRequest() const = 0;
};

class GoogleInfoRequestor : public IInfoRequestor
{
public:
    QNetworkRequest buildRequest(const CSocialInfoEndpoints& endpoints,
                                 const zad::base::CStringUtf8& accessToken) const override;
    void readReply(const QByteArray& body, const InfoReceiver& info, const ErrorReceiver& error) const override;
    bool needsNetworkRequest() const override { return true; }
};

class FacebookInfoRequestor : public IInfoRequestor
{
public:
    QNetworkRequest buildRequest(const CSocialInfoEndpoints& endpoints,
                                 const zad::base::CStringUtf8& accessToken) const override;
    void readReply(const QByteArray& body, const InfoReceiver& info, const ErrorReceiver& error) const override;
    bool needsNetworkRequest() const override { return true; }
};

// Any other provider: an empty profile.
class FakeInfoRequestor : public IInfoRequestor
{
public:
    QNetworkRequest buildRequest(const CSocialInfoEndpoints&, const zad::base::CStringUtf8&) const override
    {
        return QNetworkRequest();
    }
    void readReply(const QByteArray&, const InfoReceiver& info, const ErrorReceiver&) const override;
    bool needsNetworkRequest() const override { return false; }
};

// Fetches the profile of a social account that the room does not know yet, for the
// registration page. It has its own network manager; the requests carry the access token, so
// only https addresses are asked, verified against the given authorities (the system's when
// none are given). GUI thread.
class SocialInfoRequestor : public QObject
{
    Q_OBJECT

public:
    using Data = CSocialProfile;
    using InfoCallback = std::function<void(const zad::base::CStringUtf8& json)>;
    using ErrorCallback = std::function<void(const zad::base::CStringUtf8& text)>;

    // A profile request ends as a failure after this long without a byte, or when its deadline
    // passes however steadily bytes come (monotonic clock of base/clock.h).
    static constexpr std::int64_t kIdleTimeoutMs = 30000;
    static constexpr std::int64_t kDefaultDeadlineMs = 60000;
    // How often running requests are looked at (real time).
    static constexpr int kTimeoutCheckMs = 250;

    explicit SocialInfoRequestor(QObject* parent = nullptr);
    ~SocialInfoRequestor() override;

    void setInfoCallback(InfoCallback callback) { m_infoCallback = std::move(callback); }
    void setErrorCallback(ErrorCallback callback) { m_errorCallback = std::move(callback); }
    void setEndpoints(const CSocialInfoEndpoints& endpoints) { m_endpoints = endpoints; }
    void setAuthorities(const QList<QSslCertificate>& authorities) { m_authorities = authorities; }
    // The deadline of requests started from now on.
    void setDeadlineMs(std::int64_t deadlineMs) { m_deadlineMs = deadlineMs; }

    // Google for "google", Facebook for "facebook", an empty profile (on a later pass of the
    // event loop) for anything else.
    void requestInfo(const zad::base::CStringUtf8& identityProvider, const zad::base::CStringUtf8& accessToken);

    // The compact JSON object of the profile: "firstName", "familyName", "email", "userId",
    // "country" when not empty, members in byte order of their names; "{}" when all are empty.
    static zad::base::CStringUtf8 profileJson(const CSocialProfile& profile);

private slots:
    void onReplyFinished(QNetworkReply* reply);

private:
    void deliverInfo(const CSocialProfile& profile);
    void deliverError(const zad::base::CStringUtf8& text);
    // True the first time for a reply: each reply ends in one outcome, a profile or one error.
    static bool settle(QNetworkReply* reply);
    // Aborts the reply when it stays silent or runs past the deadline; its error reaches the player.
    void watchTime(QNetworkReply* reply);

    QNetworkAccessManager* m_manager;
    InfoCallback m_infoCallback;
    ErrorCallback m_errorCallback;
    std::unique_ptr<IInfoRequestor> m_strategy;
    CSocialInfoEndpoints m_endpoints;
    QList<QSslCertificate> m_authorities;
    std::int64_t m_deadlineMs = kDefaultDeadlineMs;
};

}  // namespace Poker::qz
