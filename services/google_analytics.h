#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "scl/timer.h"
#include "scl/timer_events.h"
#include "services/network_client.h"

class CMiniConfig;

namespace Poker::cc
{

// Reports a few player activities (log-in, sign-up, cashier and account clicks, the first chat
// message of a session, taking a seat, screen views, errors, the end of the session) to the
// analytics collector as Measurement Protocol hits, queued in memory and posted in batches every
// 30 seconds. Owned by the application core, which decides when to report; GUI thread.
//
// The hits carry the player's nickname or id to a third party: they only ever travel over
// https, to the collector address the owner configures.
class CGoogleAnalytics : public Poker::scl::ITimerEvents, public INetworkClientEvents
{
public:
    static constexpr const char* kDefaultCollectorUrl = "https://www.google-analytics.com/batch";
    static constexpr const char* kTrackingIdOption = "GoogleAnalyticsTID";
    static constexpr int kFlushIntervalMs = 30000;
    static constexpr std::size_t kQueueLimit = 101;
    static constexpr std::size_t kBatchSize = 20;

    // `trackingId` empty: nothing is ever queued. A collector address that is not https is
    // refused (logged once; nothing is posted). The HTTP client is not owned and outlives this.
    CGoogleAnalytics(CNetworkClient* client, const zad::base::CStringUtf8& trackingId,
                     const zad::base::CStringUtf8& versionText,
                     const zad::base::CStringUtf8& collectorUrl = zad::base::CStringUtf8(kDefaultCollectorUrl));
    ~CGoogleAnalytics();
    CGoogleAnalytics(const CGoogleAnalytics&) = delete;
    CGoogleAnalytics& operator=(const CGoogleAnalytics&) = delete;

    // The tracking id of the server's configuration.
    static zad::base::CStringUtf8 trackingIdOf(const CMiniConfig& config);

    void reportCashierClick(const zad::base::CStringUtf8& uid);
    // Only the first chat message after the start or a session end is reported.
    void reportChatSent(const zad::base::CStringUtf8& uid);
    void reportSessionEnd(const zad::base::CStringUtf8& uid);
    void reportException(const zad::base::CStringUtf8& uid, const zad::base::CStringUtf8& description, bool fatal);
    void reportLogin(const zad::base::CStringUtf8& uid);
    void reportOpenAccountClick(const zad::base::CStringUtf8& uid);
    void reportScreenView(const zad::base::CStringUtf8& uid, const zad::base::CStringUtf8& screenName);
    void reportSignup(const zad::base::CStringUtf8& uid);
    void reportSitToTable(const zad::base::CStringUtf8& uid);

    // Posts the queue in batches of 20 lines; failed posts are not retried. Never raises.
    void flush();

    // The flush timer.
    void onTimer(Poker::scl::CTimer* timer) override;
    // Replies are ignored.
    void requestDidFinish(CNetworkClient* client, CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;

    const std::deque<zad::base::CStringUtf8>& queuedHits() const { return m_queue; }
    bool isChatArmed() const { return m_chatArmed; }
    const Poker::scl::CTimer& flushTimer() const { return m_timer; }

    using Pairs = std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>>;
    // One payload line: the pairs joined by "&", key and value percent-encoded (everything but
    // letters, digits and "-._~": "/" is "%2F", a space "%20", and "&" or "=" in a value stays
    // data); a later pair of the same key replaces the earlier one at the end.
    static zad::base::CStringUtf8 encodePairs(const Pairs& pairs);

private:
    void queueHit(const char* hitType, const zad::base::CStringUtf8& uid, const Pairs& own);
    Pairs environmentPairs() const;

    bool m_chatArmed = true;
    std::deque<zad::base::CStringUtf8> m_queue;
    zad::base::CStringUtf8 m_trackingId;
    zad::base::CStringUtf8 m_versionText;
    zad::base::CStringUtf8 m_collectorUrl;
    CNetworkClient* m_client;
    std::size_t m_inFlight = 0;
    bool m_refusalLogged = false;
    Poker::scl::CTimer m_timer;
};

}  // namespace Poker::cc
