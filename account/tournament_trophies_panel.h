#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "account/player_profile.h"
#include "base/string_utf8.h"
#include "scl/image.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"
#include "services/network_client.h"

class CStringBundleHolder;

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CResLoader;
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::forms
{

// The strip of a player's tournament trophies inside the account information panel: for each
// trophy its picture, name and count. The pictures are fetched one at a time from their web
// addresses (https only, no private host but the room's) and cached while the panel lives. The
// host lends it its skin loader and texts. GUI thread only.
class ITournamentTrophiesPanel : public Poker::scl::ITouchedListViewEvents, public Poker::cc::INetworkClientEvents
{
public:
    // Kind 0 builds the Qt Widgets panel, 1 the Qt Quick one, any other none. The loader and the
    // strings are the host's and outlive the panel.
    static Poker::gui::IPokerPanel* createInstance(std::int32_t kind, const zad::base::CStringUtf8& node,
                                                   Poker::gui::CResLoader* loader, CStringBundleHolder* strings,
                                                   Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump);

    ITournamentTrophiesPanel() = default;
    ~ITournamentTrophiesPanel() override;
    ITournamentTrophiesPanel(const ITournamentTrophiesPanel&) = delete;
    ITournamentTrophiesPanel& operator=(const ITournamentTrophiesPanel&) = delete;

    // Replaces the list and fetches its pictures anew: the cache is emptied and a download under
    // way is cancelled.
    void setTrophies(const std::vector<CPlayerTrophyInfo>& list);

    // The list's questions; the trophy index is the sub-cell, on Qt Quick the row.
    std::int32_t getCellCount(Poker::scl::ITouchedListView* view) override;
    std::int32_t getSubCellCount(Poker::scl::ITouchedListView* view) override;
    void fillCell(Poker::scl::ITouchedListView* view, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;

    bool requestDataReceived(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                             const char* data, int length) override;
    void requestDidFinish(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;

    // Drops what is still to fetch and cancels the download under way.
    void stopFetching();

    std::vector<CPlayerTrophyInfo> trophies;
    std::set<zad::base::CStringUtf8> pendingPictures;
    std::map<zad::base::CStringUtf8, Poker::scl::CImage> pictureCache;
    std::unique_ptr<Poker::scl::ITouchedListView> list;
    std::unique_ptr<Poker::scl::IStatic> header;

protected:
    virtual bool isQuick() const = 0;
    // The shared HTTP client and the web API address of the application, or none.
    Poker::cc::CNetworkClient* networkClient() const;
    zad::base::CStringUtf8 roomAddress() const;
    void fetchNext();

    Poker::cc::CNetworkRequest* m_current = nullptr;
    QByteArray m_body;
};

}  // namespace Poker::forms
