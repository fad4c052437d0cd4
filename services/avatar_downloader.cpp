#include "services/avatar_downloader.h"

#include <cstdint>

#include "config/client_utils.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"
#include "scl/image.h"
#include "base/logging/logger.h"
#include "services/avatar_cache_folder.h"
#include "services/notification_sink_base.h"
#include "services/service_address.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

// At namespace scope: only the loggers that exist when the logging configuration is read are
// bound to it.
zad::base::logging::CLogger g_avatarDownloaderLogger("CC.AvatarDownloader");

void* contextOf(std::uint32_t playerId)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(playerId));
}

std::uint32_t playerOf(const CNetworkRequest& request)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(request.context));
}

}  // namespace

CAvatarDownloader::CAvatarDownloader(Poker::cdm::CClientDataModel* model, INotificationFeed* pump,
                                     CNetworkClient* client, CAvatarCacheFolder* cache)
    : m_model(model),
      m_sink(std::make_unique<CNotificationSinkBase>(model, pump, false)),
      m_client(client),
      m_cache(cache)
{
    m_sink->setSink(this);
}

CAvatarDownloader::~CAvatarDownloader()
{
    m_sink->detachSink();
    // The HTTP client would call back into a downloader that is gone: its downloads end here, each
    // cancel finishing one of them at once (and telling no one); the bound holds should one not.
    m_closing = true;
    for (std::size_t left = m_pending.size(); left > 0 && !m_pending.empty(); --left)
        m_client->cancelRequest(this);
    m_pending.clear();
}

void CAvatarDownloader::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (notification.type() != Poker::cdm::NTAvatarRequired)
        return;
    const std::uint32_t playerId = notification.objectId();
    if (playerId == 0)
        return;
    request(playerId, notification.intParam() != 0);
}

void CAvatarDownloader::request(std::uint32_t playerId, bool revalidate)
{
    const CStringUtf8 name = avatarFileName(playerId);
    if (!revalidate && !m_cache->filePath(name, true).empty())
    {
        post(Poker::cdm::NTAvatarLoaded, playerId, nullptr);
        return;
    }

    const CStringUtf8 base = m_model->miniConfig().avatarUrl();
    if (base.empty())
    {
        const CStringUtf8 reason = getStringWithArg(kUrlNotConfigured, "AvatarUrl");
        post(Poker::cdm::NTAvatarFailed, playerId, &reason);
        return;
    }
    const CStringUtf8 url = avatarFilePath(base, playerId);
    // The room may put the player's session into the address: never in the clear.
    if (!isAcceptedServiceAddress(url))
    {
        if (g_avatarDownloaderLogger.level() <= zad::base::logging::kLevelError)
        {
            CStringUtf8 text("Avatar request refused, its address is not https: ");
            text += redactUrlForLog(url);
            g_avatarDownloaderLogger.log(zad::base::logging::kLevelError, text.c_str());
        }
        const CStringUtf8 reason("error-message.operation-failed");
        post(Poker::cdm::NTAvatarFailed, playerId, &reason);
        return;
    }
    if (!m_pending.insert(playerId).second)
        return;

    auto request = new CNetworkRequest(CNetworkRequest::kGet, url);
    try
    {
        request->targetFile = m_cache->filePath(name, false);
    }
    catch (...)
    {
        delete request;
        m_pending.erase(playerId);
        throw;
    }
    request->ifModifiedSince = true;
    request->maxBytes = kMaxAvatarBytes;
    request->purpose = CNetworkRequest::Purpose::kAvatar;
    request->context = contextOf(playerId);
    m_client->executeRequest(request, this, true);
}

void CAvatarDownloader::requestDidFinish(CNetworkClient* client, CNetworkRequest* request, bool ok,
                                         const CStringUtf8& answer)
{
    if (client != m_client || request == nullptr)
        return;
    const std::uint32_t playerId = playerOf(*request);
    m_pending.erase(playerId);
    if (m_closing)
        return;
    if (ok)
    {
        // Windows that drew the old picture load the new one from the file.
        Poker::scl::CImage::dropCachedImages(request->targetFile);
        post(Poker::cdm::NTAvatarLoaded, playerId, nullptr);
    }
    else
        post(Poker::cdm::NTAvatarFailed, playerId, &answer);
}

void CAvatarDownloader::post(std::int32_t type, std::uint32_t playerId, const CStringUtf8* reason)
{
    auto notification = std::make_unique<Poker::cdm::CNotification>(type, playerId);
    if (reason != nullptr)
        notification->setTag(*reason);
    m_model->notifications().push(std::move(notification));
}

}  // namespace Poker::cc
