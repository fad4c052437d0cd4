#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/tournament_future_prize_distribution.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "scl/button.h"
#include "scl/grid.h"
#include "scl/grid_events.h"
#include "services/network_client.h"
#include "services/web_services_requestor.h"
#include "tournaments/lobby/prize_level_rows.h"

namespace Poker
{
class CMessage;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::scl
{
class CImage;
class IStatic;
}

namespace Poker::forms
{

// The modal dialog with the rules of one tournament ("/tourninfo"): its facts, blind levels,
// prize places with the room's trophies and the prize structure by number of entrants. The
// tournament lobby window runs it as a local object over itself with a copy of the record;
// the dialog keeps its own copy and refreshes its labels when the tournament changes. Trophy
// pictures come from the room's web API and are fetched one at a time over https. Widgets
// only, GUI thread.
class CTournamentInfoDialog : public Poker::gui::CWidgetPokerDialog,
                              public Poker::scl::IButtonEvents,
                              public Poker::scl::IGridEvents,
                              public Poker::cc::IWebServicesRequestorEvents,
                              public Poker::cc::INetworkClientEvents
{
public:
    static constexpr std::int32_t kLevelsListId = 10202;
    static constexpr std::int32_t kPrizesListId = 10203;
    static constexpr std::int32_t kFuturePrizesListId = 10222;
    // The web API request of a tournament's trophies.
    static constexpr int kTrophiesRequest = 40;
    // Trophy replies come from outside: this many addresses at most, each picture no larger
    // than this in bytes and pixels (read from its header before it is decoded).
    static constexpr std::size_t kMaxTrophyAddresses = 64;
    static constexpr qint64 kMaxTrophyBytes = 1024 * 1024;
    static constexpr std::int32_t kMaxTrophySide = 4096;
    // Level tables come from the server: the list stops here.
    static constexpr std::uint32_t kMaxLevelRows = 1000;

    // The labels, in the order of `labels`.
    static constexpr std::size_t kLabelCount = 25;
    static const char* const kLabelNodes[kLabelCount];

    CTournamentInfoDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          const Poker::CTournamentInfoEx& record);
    ~CTournamentInfoDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return "/tourninfo"; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    // The lobby connection went: the dialog ends with 0.
    void onSessionLost() override;

    // Poker::scl::IButtonEvents: the close button is the form's cancel button.
    void onClick(Poker::scl::IButton* button) override;
    // Poker::scl::IGridEvents
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    std::uint32_t getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                   std::uint32_t defaultColor) override;
    std::uint32_t getCellBackgroundColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                         std::uint32_t defaultColor) override;
    Poker::scl::CFontDescription getCellFont(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                             const Poker::scl::CFontDescription& defaultFont) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    // Prize rows carry the room's prize and ticket names: they are not drawn as markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;
    std::vector<Poker::scl::CGridCellData> getCellIcons(Poker::scl::CGrid& grid, std::int32_t row,
                                                        const zad::base::CStringUtf8& column) override;
    void adjustCellIcon(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column,
                        Poker::scl::CGridCellData& icon) override;

    // Poker::cc::IWebServicesRequestorEvents, Poker::cc::INetworkClientEvents: the trophies.
    void webServiceRequestDidFinish(Poker::cc::CWebServicesRequestor* requestor, int type, int requestId, bool ok,
                                    const Poker::cc::CWebServicesDataItem& result) override;
    void requestDidFinish(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;
    bool requestDataReceived(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                             const char* data, int length) override;

    // The labels from the record.
    void updateInfoText();
    // Whether a level row is the last one that still takes rebuys.
    bool isRebuyRow(const CTournamentLevelRow& row) const;

    const Poker::CTournamentInfoEx& record() const { return m_record; }
    const std::vector<CTournamentLevelRow>& levelRows() const { return m_levels; }
    const std::vector<Poker::CTournamentPrizeDistribution>& prizeRows() const { return m_prizes; }
    const std::vector<Poker::CTournamentFuturePrizeDistribution>& futurePrizeRows() const { return m_futurePrizes; }
    const std::map<std::int32_t, zad::base::CStringUtf8>& trophyPlaces() const { return m_trophyPlaces; }
    const std::map<zad::base::CStringUtf8, std::shared_ptr<Poker::scl::CImage>>& trophyImages() const
    {
        return m_trophyImages;
    }
    std::int32_t iconHeight() const { return m_iconHeight; }
    std::uint32_t rebuyTextColor() const { return m_rebuyTextColor; }
    std::uint32_t rebuyBackgroundColor() const { return m_rebuyBackgroundColor; }
    Poker::scl::CGrid& levelsList() { return m_levelsList; }
    Poker::scl::CGrid& prizesList() { return m_prizesList; }
    Poker::scl::CGrid& futurePrizesList() { return m_futurePrizesList; }
    Poker::scl::IStatic* label(const char* node) const;

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

private:
    void applyStatic(const char* node, std::int32_t id, const zad::base::CStringUtf8& text);
    void applyList(Poker::scl::CGrid& list, const char* node, std::int32_t id, const char* headerPrefix);
    void readRebuyColours();
    void requestTrophies();
    void loadLevelRows();
    void onPrizeDistribution(const Poker::CMessage& reply);
    // Starts the next trophy download when none runs.
    void downloadNextTrophy();
    // A trophy address that may be fetched: https with a host, no credentials in it.
    static bool isFetchableAddress(const zad::base::CStringUtf8& address);
    zad::base::CStringUtf8 localized(const char* key) const;

    Poker::CTournamentInfoEx m_record;
    std::vector<CTournamentLevelRow> m_levels;
    std::vector<Poker::CTournamentPrizeDistribution> m_prizes;
    std::vector<Poker::CTournamentFuturePrizeDistribution> m_futurePrizes;
    std::pair<std::uint32_t, zad::base::CStringUtf8> m_trophiesRequest{0, zad::base::CStringUtf8()};
    std::int32_t m_iconHeight = 0;
    std::uint32_t m_rebuyTextColor = 0;
    std::uint32_t m_rebuyBackgroundColor = 0;
    // Trophy addresses still to fetch, in the order the reply named them, each once; every
    // address the reply named (for the bound); the one being fetched.
    std::vector<zad::base::CStringUtf8> m_pendingDownloads;
    std::vector<zad::base::CStringUtf8> m_knownAddresses;
    zad::base::CStringUtf8 m_downloading;
    bool m_downloadRunning = false;
    // The body of the running download, kept by requestDataReceived.
    QByteArray m_downloadBody;
    std::map<std::int32_t, zad::base::CStringUtf8> m_trophyPlaces;
    std::map<zad::base::CStringUtf8, std::shared_ptr<Poker::scl::CImage>> m_trophyImages;
    // The application object's shared web API requestor and HTTP client; null without one.
    Poker::cc::CWebServicesRequestor* m_requestor = nullptr;
    Poker::cc::CNetworkClient* m_client = nullptr;
    std::unique_ptr<Poker::scl::IStatic> m_labels[kLabelCount];
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    Poker::scl::CGrid m_levelsList{this};
    Poker::scl::CGrid m_prizesList{this};
    Poker::scl::CGrid m_futurePrizesList{this};
};

}  // namespace Poker::forms
