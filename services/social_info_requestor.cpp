/*
 * Asks an identity provider for the profile behind an access token and hands it on as compact
 * JSON, or hands on an error text. requestInfo picks a strategy by provider name; the strategy
 * builds the request and later reads the body. The answer comes back through the manager's
 * finished signal to onReplyFinished, while network errors, TLS errors and the timer of watchTime
 * can end a reply earlier. Those paths meet in settle, which lets the first of them speak for a
 * reply. The callbacks are looked up at delivery, so one set while a request runs is the one that
 * is called.
 */
#include "services/social_info_requestor.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <memory>

#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"

namespace Poker::qz
{

namespace
{

using zad::base::CStringUtf8;

// A profile answer is a small JSON object.
constexpr qint64 kMaxReplyBytes = 1024 * 1024;

// The length passed on is that of the UTF-8 bytes, not of the QString: "é" is one QChar but two
// bytes.
CStringUtf8 socialInfoRequestorFromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Escapes everything except letters, digits and "-._~", so a token holding "&", "=" or "+" stays
// one query value: "a+b" becomes "a%2Bb".
QByteArray encoded(const CStringUtf8& text)
{
    return QByteArray(text.c_str(), static_cast<int>(text.size())).toPercentEncoding();
}

// The query must come already percent-encoded, since it is joined on as it is. Strict parsing
// turns a malformed address into an invalid URL, which requestInfo then refuses.
QNetworkRequest requestFor(const CStringUtf8& base, const char* path, const QByteArray& query)
{
    QByteArray address(base.c_str(), static_cast<int>(base.size()));
    // The path brings its own leading slash, so a base ending in "/" or "//" still joins with
    // exactly one.
    while (address.endsWith('/'))
        address.chop(1);
    address += path;
    address += '?';
    address += query;
    return QNetworkRequest(QUrl::fromEncoded(address, QUrl::StrictMode));
}

// A member as text: strings and numbers as they read, anything else (object, array, missing) empty.
CStringUtf8 memberText(const QJsonObject& object, const char* name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isString())
        return socialInfoRequestorFromQString(value.toString());
    // 15 significant digits keep a numeric id readable: 1234567 gives "1234567", where the default
    // of 6 digits would give "1.23457e+06".
    if (value.isDouble())
        return socialInfoRequestorFromQString(QString::number(value.toDouble(), 'g', 15));
    if (value.isBool())
        return CStringUtf8(value.toBool() ? "true" : "false");
    return CStringUtf8();
}

// The body as a JSON object; false for an empty body or anything else.
bool readObject(const QByteArray& body, QJsonObject& out)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Valid JSON with an array at the top is refused too; on failure `out` keeps what it held.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    out = document.object();
    return true;
}

}  // namespace

QNetworkRequest GoogleInfoRequestor::buildRequest(const CSocialInfoEndpoints& endpoints,
                                                  const CStringUtf8& accessToken) const
{
    return requestFor(endpoints.google, "/tokeninfo", "id_token=" + encoded(accessToken));
}

void GoogleInfoRequestor::readReply(const QByteArray& body, const InfoReceiver& info, const ErrorReceiver& error) const
{
    QJsonObject reply;
    if (!readObject(body, reply))
        return;
    // The presence of the member decides, whatever its value. A refusal without a description
    // still reaches the error receiver, with an empty text.
    if (reply.contains(QStringLiteral("error")))
    {
        if (error)
            error(memberText(reply, "error_description"));
        return;
    }
    CSocialProfile profile;
    profile.firstName = memberText(reply, "given_name");
    profile.familyName = memberText(reply, "family_name");
    profile.email = memberText(reply, "email");
    profile.userId = memberText(reply, "sub");
    if (info)
        info(profile);
}

QNetworkRequest FacebookInfoRequestor::buildRequest(const CSocialInfoEndpoints& endpoints,
                                                    const CStringUtf8& accessToken) const
{
    // requestFor encodes nothing, so the field list is written with %2C for its commas and only
    // the token goes through encoded().
    return requestFor(endpoints.facebook, "/v4.0/me",
                      "fields=email%2Cfirst_name%2Clast_name%2Cbirthday%2Clocation%2Cid&access_token=" +
                          encoded(accessToken));
}

void FacebookInfoRequestor::readReply(const QByteArray& body, const InfoReceiver& info,
                                      const ErrorReceiver& error) const
{
    QJsonObject reply;
    if (!readObject(body, reply))
        return;
    if (reply.contains(QStringLiteral("error")))
    {
        if (error)
        {
            const CStringUtf8 message = memberText(reply, "message");
            // The receiver gets a non-empty text here, whereas the Google reader passes an empty
            // description on.
            error(message.empty() ? CStringUtf8("Unknown error") : message);
        }
        return;
    }
    CSocialProfile profile;
    profile.firstName = memberText(reply, "first_name");
    profile.familyName = memberText(reply, "last_name");
    profile.email = memberText(reply, "email");
    profile.birthday = memberText(reply, "birthday");
    profile.country = memberText(reply, "location");
    profile.userId = memberText(reply, "id");
    if (info)
        info(profile);
}

void FakeInfoRequestor::readReply(const QByteArray&, const InfoReceiver& info, const ErrorReceiver&) const
{
    if (info)
        info(CSocialProfile());
}

SocialInfoRequestor::SocialInfoRequestor(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // One connection on the manager serves the replies of all requests. The manager is a child of
    // this object and goes with it.
    connect(m_manager, &QNetworkAccessManager::finished, this, &SocialInfoRequestor::onReplyFinished,
            Qt::UniqueConnection);
}

SocialInfoRequestor::~SocialInfoRequestor() = default;

CStringUtf8 SocialInfoRequestor::profileJson(const CSocialProfile& profile)
{
    // QJsonObject sorts its keys, so the order of the put calls does not show in the text. A first
    // name "Ann" and a user id "7" give {"firstName":"Ann","userId":"7"}. The birthday is not part
    // of this JSON.
    QJsonObject object;
    const auto put = [&object](const char* name, const CStringUtf8& value) {
        if (!value.empty())
            object.insert(QLatin1String(name), QString::fromUtf8(value.c_str(), static_cast<int>(value.size())));
    };
    put("firstName", profile.firstName);
    put("familyName", profile.familyName);
    put("email", profile.email);
    put("userId", profile.userId);
    put("country", profile.country);
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return CStringUtf8(text.constData(), static_cast<std::size_t>(text.size()));
}

void SocialInfoRequestor::deliverInfo(const CSocialProfile& profile)
{
    if (m_infoCallback)
        m_infoCallback(profileJson(profile));
}

void SocialInfoRequestor::deliverError(const CStringUtf8& text)
{
    if (m_errorCallback)
        m_errorCallback(text);
}

void SocialInfoRequestor::requestInfo(const CStringUtf8& identityProvider, const CStringUtf8& accessToken)
{
    // The names are compared exactly, so "Google" with a capital falls through to the empty
    // profile. The chosen strategy stays in m_strategy until onReplyFinished takes it out.
    if (identityProvider == CStringUtf8("google"))
        m_strategy = std::make_unique<GoogleInfoRequestor>();
    else if (identityProvider == CStringUtf8("facebook"))
        m_strategy = std::make_unique<FacebookInfoRequestor>();
    else
        m_strategy = std::make_unique<FakeInfoRequestor>();

    if (!m_strategy->needsNetworkRequest())
    {
        // Queued, so the info callback does not run inside the caller's own call to requestInfo.
        // With `this` as context, the call is dropped if the requestor is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                zad::base::callGuarded("SocialInfoRequestor::requestInfo", [this] { deliverInfo(CSocialProfile()); });
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request = m_strategy->buildRequest(m_endpoints, accessToken);
    if (request.url().scheme() != QLatin1String("https") || !request.url().isValid())
    {
        // The token would travel in the clear.
        qWarning().noquote() << "SocialInfoRequestor: the profile service address is not https; not asked";
        // This error is delivered before requestInfo returns: there is no reply yet, so nothing
        // has to be settled.
        deliverError(CStringBundle::getGlobalText("dlg.login.oauth.login-error"));
        return;
    }
    // A copy of the default configuration: the changes below hold for this request alone, and must
    // be in the request before get() starts it.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // setCaCertificates replaces the list instead of adding to it, so once authorities are given,
    // a server certificate has to chain to one of them.
    if (!m_authorities.isEmpty())
        tls.setCaCertificates(m_authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    request.setSslConfiguration(tls);
    QNetworkReply* reply = m_manager->get(request);
    // The time watch belongs to the reply, not to this object, so each request carries its own
    // deadline.
    watchTime(reply);
    // A failed reply signals its TLS errors, then its error, then finishes: the player hears of the
    // first only.
    connect(reply, &QNetworkReply::errorOccurred, this,
            [this, reply](QNetworkReply::NetworkError) {
                zad::base::callGuarded("SocialInfoRequestor::onReplyError", [this, reply] {
                    if (settle(reply))
                        deliverError(CStringBundle::getGlobalText("dlg.login.oauth.login-error"));
                });
            });
    // ignoreSslErrors is not called, so the connection still fails. This handler only secures the
    // more exact text, which works because it settles the reply before errorOccurred arrives.
    connect(reply, &QNetworkReply::sslErrors, this, [this, reply](const QList<QSslError>&) {
        zad::base::callGuarded("SocialInfoRequestor::onSslErrors", [this, reply] {
            if (settle(reply))
                deliverError(CStringBundle::getGlobalText("dlg.login.oauth.ssl-error"));
        });
    });
}

void SocialInfoRequestor::watchTime(QNetworkReply* reply)
{
    const std::int64_t start = zad::base::clock::monotonicMs();
    // Limits the addition so that a huge deadline cannot overflow. With start 5000 and the default
    // 60000 the result is 65000; with the largest 64-bit value as deadline, the min leaves exactly
    // that value.
    const std::int64_t deadlineAt = start + std::min(m_deadlineMs, std::numeric_limits<std::int64_t>::max() - start);
    // Shared, because the two progress connections write the time through their own copies of the
    // lambda and the timer reads it. It is freed when the last of these connections goes.
    const auto lastMove = std::make_shared<std::int64_t>(start);
    const auto moved = [lastMove](qint64, qint64) { *lastMove = zad::base::clock::monotonicMs(); };
    connect(reply, &QNetworkReply::downloadProgress, reply, moved);
    connect(reply, &QNetworkReply::uploadProgress, reply, moved);
    // As a child of the reply, the timer dies with it and cannot fire on a deleted reply.
    auto* timer = new QTimer(reply);
    connect(timer, &QTimer::timeout, reply, [reply, lastMove, deadlineAt] {
        zad::base::callGuarded("SocialInfoRequestor::checkTimeout", [&] {
            const std::int64_t now = zad::base::clock::monotonicMs();
            // With the last progress at 10000, a check at 40000 is the first that counts as idle.
            // Checks come every kTimeoutCheckMs, so the end can be that much late.
            const bool idle = now - *lastMove >= kIdleTimeoutMs;
            // A finished reply lives on until its deferred deletion and its timer may still tick;
            // it must not be aborted then.
            if (reply->isFinished() || (!idle && now < deadlineAt))
                return;
            qWarning().noquote() << (idle ? "SocialInfoRequestor: the profile request timed out, nothing moved for 30 s"
                                          : "SocialInfoRequestor: the profile request timed out, its deadline passed");
            // The reply fails with an error: the player hears of it as of any other failure.
            reply->abort();
        });
    });
    timer->start(kTimeoutCheckMs);
}

bool SocialInfoRequestor::settle(QNetworkReply* reply)
{
    // The mark is a dynamic property of the reply, so it needs no table here and disappears with
    // the reply. An unset property reads as false.
    static const char* const kSettled = "zadProfileSettled";
    if (reply->property(kSettled).toBool())
        return false;
    reply->setProperty(kSettled, true);
    return true;
}

void SocialInfoRequestor::onReplyFinished(QNetworkReply* reply)
{
    zad::base::callGuarded("SocialInfoRequestor::onReplyFinished", [this, reply] {
        // Asked for first, so that each early return below also frees the reply. Deletion waits
        // for the event loop, so the reply stays usable in this handler.
        reply->deleteLater();
        // An error already told of this reply: its body is not read for a second outcome.
        if (!settle(reply))
            return;
        // One byte over the limit is asked for to tell a full body from one too long: 1048576
        // bytes are accepted, 1048577 are refused, and no more than that is copied.
        const QByteArray body = reply->read(kMaxReplyBytes + 1);
        if (body.size() > kMaxReplyBytes || !m_strategy)
            return;
        // A callback may start the next request, which replaces the strategy.
        const std::shared_ptr<IInfoRequestor> strategy(std::move(m_strategy));
        m_strategy = nullptr;
        strategy->readReply(
            body, [this](const CSocialProfile& profile) { deliverInfo(profile); },
            [this](const CStringUtf8& text) { deliverError(text); });
    });
}

}  // namespace Poker::qz
