#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "services/network_client.h"
#include "services/queued_notification_sink.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{

class CAvatarCacheFolder;
class CNotificationSinkBase;
class INotificationFeed;

// Fetches player pictures into the avatar cache. A window posts notification 58 (NTAvatarRequired)
// with the player id; the downloader answers 59 (NTAvatarLoaded) once the picture is in the cache,
// or 60 (NTAvatarFailed) with the reason in "tag", through the data model's queue, so every
// window hears the answer. Pictures are re-validated with If-Modified-Since, and one download
// per player runs at a time. The application core creates and owns it. GUI thread.
class CAvatarDownloader : public IQueuedNotificationSink, public INetworkClientEvents
{
public:
    // None of the pointers is owned; all outlive the downloader.
    CAvatarDownloader(Poker::cdm::CClientDataModel* model, INotificationFeed* pump, CNetworkClient* client,
                      CAvatarCacheFolder* cache);
    // Detaches the sink; downloads in flight are not cancelled.
    ~CAvatarDownloader();
    CAvatarDownloader(const CAvatarDownloader&) = delete;
    CAvatarDownloader& operator=(const CAvatarDownloader&) = delete;

    void handleNotification(const Poker::cdm::CNotification& notification) override;
    std::uint32_t getHandledMask() const override { return 0; }

    void requestDidFinish(CNetworkClient* client, CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;

    bool isPending(std::uint32_t playerId) const { return m_pending.count(playerId) != 0; }

    static constexpr const char* kUrlNotConfigured = "error-message.url-not-configured";
    // A picture larger than this is no avatar: its download is cut off and fails.
    static constexpr qint64 kMaxAvatarBytes = 1024 * 1024;

private:
    void request(std::uint32_t playerId, bool revalidate);
    void post(std::int32_t type, std::uint32_t playerId, const zad::base::CStringUtf8* reason);

    Poker::cdm::CClientDataModel* m_model;
    std::unique_ptr<CNotificationSinkBase> m_sink;
    CNetworkClient* m_client;
    CAvatarCacheFolder* m_cache;
    std::unordered_set<std::uint32_t> m_pending;
    bool m_closing = false;
};

}  // namespace Poker::cc
