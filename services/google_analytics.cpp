#include "services/google_analytics.h"

#include <QByteArray>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <memory>

#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"

namespace Poker::cc
{

namespace
{

using zad::base::CStringUtf8;

CStringUtf8 googleAnalyticsFromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

CStringUtf8 operatingSystem()
{
    return googleAnalyticsFromQString(QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::productVersion());
}

bool isHttps(const CStringUtf8& url)
{
    const QUrl parsed(QString::fromUtf8(url.c_str(), static_cast<int>(url.size())), QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == QLatin1String("https") && !parsed.host().isEmpty();
}

}  // namespace

CGoogleAnalytics::CGoogleAnalytics(CNetworkClient* client, const CStringUtf8& trackingId, const CStringUtf8& versionText,
                                   const CStringUtf8& collectorUrl)
    : m_trackingId(trackingId), m_versionText(versionText), m_collectorUrl(collectorUrl), m_client(client),
      m_timer(this, -1)
{
    m_timer.start(kFlushIntervalMs, true);
}

CGoogleAnalytics::~CGoogleAnalytics()
{
    // A post still running would report to an object that is gone; each cancel finishes one.
    for (std::size_t left = m_inFlight; left > 0 && m_inFlight > 0 && m_client; --left)
        m_client->cancelRequest(this);
}

CStringUtf8 CGoogleAnalytics::trackingIdOf(const CMiniConfig& config)
{
    return config.customOption(kTrackingIdOption);
}

CStringUtf8 CGoogleAnalytics::encodePairs(const Pairs& pairs)
{
    Pairs ordered;
    for (const auto& pair : pairs)
    {
        ordered.erase(std::remove_if(ordered.begin(), ordered.end(),
                                     [&](const auto& earlier) { return earlier.first == pair.first; }),
                      ordered.end());
        ordered.push_back(pair);
    }
    QByteArray line;
    for (const auto& [key, value] : ordered)
    {
        if (!line.isEmpty())
            line += '&';
        line += QByteArray(key.c_str(), static_cast<int>(key.size())).toPercentEncoding();
        line += '=';
        line += QByteArray(value.c_str(), static_cast<int>(value.size())).toPercentEncoding();
    }
    return CStringUtf8(line.constData(), static_cast<std::size_t>(line.size()));
}

CGoogleAnalytics::Pairs CGoogleAnalytics::environmentPairs() const
{
    CStringUtf8 screen("0x0");
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        if (const QScreen* primary = QGuiApplication::primaryScreen())
        {
            screen = CStringUtf8();
            screen << primary->size().width();
            screen.appendAscii('x');
            screen << primary->size().height();
        }
    }
    CStringUtf8 language = getLanguageCode();
    if (language.empty())
        language = "en-us";
    return {{"sr", screen}, {"ul", language}, {"ua", operatingSystem()}};
}

void CGoogleAnalytics::queueHit(const char* hitType, const CStringUtf8& uid, const Pairs& own)
{
    if (m_trackingId.empty())
        return;
    CStringUtf8 version = m_versionText;
    version += CStringUtf8(" (");
    version += operatingSystem();
    version.appendAscii(')');
    Pairs pairs = {{"v", "1"}, {"t", hitType}, {"tid", m_trackingId}, {"uid", uid}, {"av", version}, {"an", "VantorPoker"}};
    for (const auto& pair : own)
    {
        if (!pair.first.empty() && !pair.second.empty())
            pairs.push_back(pair);
    }
    while (m_queue.size() >= kQueueLimit)
        m_queue.pop_front();
    m_queue.push_back(encodePairs(pairs));
}

void CGoogleAnalytics::reportCashierClick(const CStringUtf8& uid)
{
    queueHit("event", uid, {{"ec", "cashier"}, {"ea", "click"}});
}

void CGoogleAnalytics::reportChatSent(const CStringUtf8& uid)
{
    if (!m_chatArmed)
        return;
    m_chatArmed = false;
    queueHit("event", uid, {{"ec", "chat"}, {"ea", "sent"}});
}

void CGoogleAnalytics::reportSessionEnd(const CStringUtf8& uid)
{
    m_chatArmed = true;
    queueHit("event", uid, {{"sc", "end"}});
}

void CGoogleAnalytics::reportException(const CStringUtf8& uid, const CStringUtf8& description, bool fatal)
{
    Pairs own = {{"exd", description}, {"exf", fatal ? "1" : "0"}};
    const Pairs environment = environmentPairs();
    own.insert(own.end(), environment.begin(), environment.end());
    queueHit("exception", uid, own);
}

void CGoogleAnalytics::reportLogin(const CStringUtf8& uid)
{
    Pairs own = {{"ec", "Authentication"}, {"ea", "Login"}};
    const Pairs environment = environmentPairs();
    own.insert(own.end(), environment.begin(), environment.end());
    queueHit("event", uid, own);
}

void CGoogleAnalytics::reportOpenAccountClick(const CStringUtf8& uid)
{
    queueHit("event", uid, {{"ec", "openaccount"}, {"ea", "click"}});
}

void CGoogleAnalytics::reportScreenView(const CStringUtf8& uid, const CStringUtf8& screenName)
{
    queueHit("screenview", uid, {{"cd", screenName}});
}

void CGoogleAnalytics::reportSignup(const CStringUtf8& uid)
{
    queueHit("event", uid, {{"ec", "signup"}, {"ea", "complete"}});
}

void CGoogleAnalytics::reportSitToTable(const CStringUtf8& uid)
{
    queueHit("event", uid, {{"ec", "sit2table"}, {"ea", "click"}});
}

void CGoogleAnalytics::flush()
{
    zad::base::callGuarded("CGoogleAnalytics::flush", [this] {
        if (m_queue.empty())
            return;
        if (!isHttps(m_collectorUrl) || !m_client)
        {
            if (!m_refusalLogged)
                qWarning().noquote() << "CGoogleAnalytics: the collector address is not https; hits are dropped";
            m_refusalLogged = true;
            m_queue.clear();
            return;
        }
        while (!m_queue.empty())
        {
            QByteArray body;
            for (std::size_t taken = 0; taken < kBatchSize && !m_queue.empty(); ++taken)
            {
                body.append(m_queue.front().c_str(), static_cast<int>(m_queue.front().size()));
                m_queue.pop_front();
                if (!m_queue.empty())
                    body += '\n';
            }
            auto request = std::make_unique<CNetworkRequest>(CNetworkRequest::kPost, m_collectorUrl);
            request->body = body;
            request->purpose = CNetworkRequest::Purpose::kAnalytics;
            ++m_inFlight;
            m_client->executeRequest(request.release(), this, false);
        }
    });
}

void CGoogleAnalytics::onTimer(Poker::scl::CTimer* timer)
{
    if (timer == &m_timer)
        flush();
}

void CGoogleAnalytics::requestDidFinish(CNetworkClient* client, CNetworkRequest*, bool, const CStringUtf8&)
{
    if (client == m_client && m_inFlight > 0)
        --m_inFlight;
}

}  // namespace Poker::cc
