/*
 * Shows a running tournament's state as label and value rows: players, stacks, place, prizes,
 * level, blinds and the time left for breaks, rebuys and add-ons. rebuildRows copies the records
 * from the data model's caches into members and picks the rows; the fill functions read those
 * copies, and most durations are worked out from the clock at each refresh. Prizes take a separate
 * path: requestPrizes sends a request, handleInfoNotification recognises the reply by requester
 * and message type, and the stored result is used by the next rebuild. m_elapsedSeconds is shared
 * by rebuildRows and the two countdown rows.
 */
#include "table/panels/info/table_tournament_info_panel.h"

#include <algorithm>
#include <limits>

#include <QPoint>

#include "app/manager/app_manager.h"
#include "base/clock.h"
#include "config/core/game_parameters.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "lobby/shell/tabbed_lobby_panel_base.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/info/info_panel_owner.h"
#include "tournaments/lobby/prize_level_rows.h"
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

using PrizeRows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;

// Tested as a pair in handleInfoNotification, so a reply is used only when it answers this kind of
// request.
constexpr std::uint32_t kPrizeDistributionRequest = 195;
constexpr std::uint32_t kPrizeDistributionResponse = 196;
// Masks for the tournament's m_flags, with the values 1, 4096 and 16384. Flags of 4097 mean a
// tournament with rebuys that is on a break.
constexpr std::uint32_t kOnBreakFlag = 1u << 0;
constexpr std::uint32_t kRebuyFlag = 1u << 12;
constexpr std::uint32_t kAddonFlag = 1u << 14;

// Plain digits with no currency or grouping, used for player counts, places and levels; stacks go
// through stack() instead.
CStringUtf8 tournamentPanelDecimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// Seconds between two clock readings, within the 32-bit range the duration texts take.
std::int32_t clampSeconds(std::int64_t seconds)
{
    // Clamping comes before the cast, so 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number. The explicit 64-bit template argument is needed because the limits are
    // 32-bit and the value is not.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        seconds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The window kind picks the template's base panel, and any kind but 0 and 1 gives null, so callers
// have to test the result.
ITableTournamentInfoPanel* ITableTournamentInfoPanel::createInstance(IInfoPanelOwner* owner)
{
    if (owner == nullptr)
        return nullptr;
    switch (owner->infoWindowKind())
    {
        case 0:
            return new CTableTournamentInfoPanelImpl<Poker::gui::CWidgetPokerPanel>(
                owner, owner->infoDataModel(), owner->infoNotificationFeed(), owner->infoDialogsHolder());
        case 1:
            return new CTableTournamentInfoPanelImpl<Poker::gui::CQuickPokerPanel>(
                owner, owner->infoDataModel(), owner->infoNotificationFeed(), owner->infoDialogsHolder());
        default:
            return nullptr;
    }
}

ITableTournamentInfoPanel::ITableTournamentInfoPanel(IInfoPanelOwner* owner) : m_owner(owner) {}

ITableTournamentInfoPanel::~ITableTournamentInfoPanel() = default;

// Null when the helper yields no skins manager. The pointer refers to an object the manager hands
// out by reference, so the caller must not delete it.
Poker::gui::CResLoader* ITableTournamentInfoPanel::tableResLoader() const
{
    Poker::gui::CTableSkinsManager* skins = tableSkinsOf(m_owner->gameDataHelper());
    return skins != nullptr ? &skins->getResLoader() : nullptr;
}

CStringBundleHolder* ITableTournamentInfoPanel::tableSkinStrings() const
{
    Poker::gui::CTableSkinsManager* skins = tableSkinsOf(m_owner->gameDataHelper());
    return skins != nullptr ? &skins->getSkinStrings() : nullptr;
}

// Read from the helper on each call, not from the copies made by rebuildRows, so requests and
// notification checks work before the first rebuild. It is 0 without a helper.
std::uint32_t ITableTournamentInfoPanel::tournamentId() const
{
    const Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    return helper != nullptr ? helper->tableInfo().m_tour : 0;
}

CStringUtf8 ITableTournamentInfoPanel::skinNode()
{
    return infoPanelNode(dialog().getResLoader(), "/table_tournament_info_panel",
                         m_owner->tableLayoutOrientation());
}

CStringUtf8 ITableTournamentInfoPanel::text(const char* key)
{
    return dialog().getString(CStringUtf8(key));
}

// Used for the optional price rows, which exist only when their label does, and for the text that
// replaces an expired countdown.
bool ITableTournamentInfoPanel::has(const char* key)
{
    return dialog().hasString(CStringUtf8(key));
}

// Takes the currency from the copied table record. It is called from fill functions, which exist
// only after rebuildRows has loaded that record.
CStringUtf8 ITableTournamentInfoPanel::stack(std::int64_t value)
{
    return Poker::utils::formatAmountInCurrentCurrency(value, m_tableInfo.m_moneyType, true, true, false);
}

// Reads the copied tournament flags, so a break that starts or ends shows only after rebuildRows
// has fetched the record again.
bool ITableTournamentInfoPanel::onBreak() const
{
    return (m_tournamentInfo.m_flags & kOnBreakFlag) != 0;
}

// Asks the helper at each call. rebuildRows uses the answer once for the row labels, and the
// blinds rows ask again when they are filled.
bool ITableTournamentInfoPanel::chinese() const
{
    const Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    return helper != nullptr && Poker::CGameParameters::isChineseGame(helper->gameParameters().gameType());
}

// True for ante type 'D' or for game type 'K', whichever ante type that game has. The answer is
// passed on to the formatting of both the present and the next stakes.
bool ITableTournamentInfoPanel::anteOnly() const
{
    const Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    return helper != nullptr &&
           (helper->tableInfo().m_gameAnteType == 'D' || helper->gameParameters().gameType() == 'K');
}

// Zero and negative times use the special text when the strings have one; otherwise even those
// values go to formatDuration.
CStringUtf8 ITableTournamentInfoPanel::timeLeftText(std::int32_t seconds)
{
    if (seconds <= 0 && has("dlg.table-tournament-info-panel.list.no-time-left"))
        return text("dlg.table-tournament-info-panel.list.no-time-left");
    return Poker::utils::formatDuration(seconds, dialog());
}

std::vector<CStringUtf8> ITableTournamentInfoPanel::rowKeys() const
{
    std::vector<CStringUtf8> keys;
    for (const CInfoRow& row : m_rows) keys.push_back(row.key);
    return keys;
}

// Takes fresh copies of the cached records and then rebuilds the rows in display order. Each early
// return happens after the rows were cleared, so the list is empty rather than a mix of old rows
// and partly updated members.
void ITableTournamentInfoPanel::rebuildRows()
{
    m_rows.clear();
    Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    if (model == nullptr)
        return;
    const std::uint32_t tableId = helper->tableInfo().m_id;
    const std::uint32_t tournament = helper->tableInfo().m_tour;
    m_tableInfo = model->tables().getTableInfo(tableId);
    // A record with a different id means the cache had no matching entry, and no row may be built
    // from it. The tournament record below gets the same test.
    if (m_tableInfo.m_id != tableId)
        return;
    m_tournamentInfo = model->tournaments().getTournamentInfo(tournament);
    if (m_tournamentInfo.m_id != tournament)
        return;
    // Saved before the next line overwrites the state, because the stamp comparison needs both the
    // old and the new value.
    const std::int64_t previousStamp = m_levelState.receivedAt;
    m_levelState = model->tournaments().getTournamentStateBlock(tournament);
    // A changed stamp means a new state block arrived, so the elapsed time is restarted from it.
    // This matters during a break, when the level-after row does not recompute it and would
    // otherwise subtract a value that belongs to the old block. The first block, with an old stamp
    // of 0, leaves the value as it is.
    if (previousStamp != 0 && previousStamp != m_levelState.receivedAt)
        m_elapsedSeconds = zad::base::clock::utcNowSeconds() - m_levelState.receivedAt;
    m_playerStatus = model->getPlayerTournamentStatus(tournament, helper->playerEntryIdx());

    // The value function is copied into the row since it is called long after this method returns.
    // The header is kept as a bare pointer and must stay valid, which the string literals passed
    // here do.
    auto row = [this](const char* key, const char* header, std::function<CStringUtf8()> value)
    {
        CInfoRow made;
        made.key = CStringUtf8(key);
        made.fill = [this, header, value](Poker::scl::CTouchedListViewCellData& data)
        {
            setCellText(data, "leftText", text(header));
            setCellText(data, "rightText", value());
        };
        m_rows.push_back(std::move(made));
    };
    const Poker::CTableInfoPermanent& game = helper->tableInfo();

    row("table-name", "dlg.table-tournament-info-panel.list.hdr.table-name",
        [this] { return m_tableInfo.m_name; });
    // Two records have to agree: the helper's must mark the game as mixed and the cached copy must
    // carry a name to show.
    if ((game.m_gameType == '#' || !game.m_mixedGameTypeName.empty()) &&
        !m_tableInfo.m_mixedGameTypeName.empty())
        row("mixed-game", "dlg.table-tournament-info-panel.list.hdr.mixed-game",
            [this] { return m_tableInfo.m_mixedGameTypeName; });
    row("game-type", "dlg.table-tournament-info-panel.list.hdr.game-type",
        [this] { return ::GameType.item(m_tableInfo.m_gameType).text; });
    row("players", "dlg.table-tournament-info-panel.list.hdr.players",
        [this]
        {
            return fillTemplate(text("common-string.table-players-fmt"), tournamentPanelDecimal(m_tournamentInfo.m_plrs[0]),
                                tournamentPanelDecimal(m_tournamentInfo.m_plrs[1]));
        });
    row("avg-cash", "dlg.table-tournament-info-panel.list.hdr.avg-cash",
        [this] { return stack(m_playerStatus.averageChips); });
    row("min-cash", "dlg.table-tournament-info-panel.list.hdr.min-cash",
        [this] { return stack(m_playerStatus.minChips); });
    row("max-cash", "dlg.table-tournament-info-panel.list.hdr.max-cash",
        [this] { return stack(m_playerStatus.maxChips); });
    // Registration decides whether the row exists and is read only at rebuild; the place itself
    // comes from the copied player status.
    if (m_tournamentInfo.m_playerRegistered != 0)
        // An unknown place (negative) is shown as none rather than as a huge number.
        row("place", "dlg.table-tournament-info-panel.list.hdr.place",
            [this]
            {
                return m_playerStatus.playerPlace < 0 ? text("common-string.none-value")
                                                      : tournamentPanelDecimal(m_playerStatus.playerPlace);
            });
    // Depends on the prize list kept from an earlier reply, which this method does not clear. A
    // first build before any reply therefore has no such row.
    if (!m_prizeDistribution.empty())
    {
        CInfoRow paid;
        paid.key = "places-paid";
        paid.fill = [this](Poker::scl::CTouchedListViewCellData& data)
        {
            setCellText(data, "leftText", text("dlg.table-tournament-info-panel.list.hdr.places-paid"));
            setCellText(data, "rightText", Poker::utils::placesPaidText(m_prizeDistribution, dialog()));
            // The image needs both a loaded picture and a template item named rightImage. Without
            // either, the row shows its text only.
            if (!m_prizePoolImage.isNull())
                if (Poker::scl::CTouchedListViewCellItem* image = data.item("rightImage"))
                    image->image = m_prizePoolImage;
        };
        m_rows.push_back(std::move(paid));
    }
    row("prize-pool", "dlg.table-tournament-info-panel.list.hdr.prize-pool",
        [this] { return Poker::utils::prizePoolText(m_tournamentInfo); });
    row("pot-type", "dlg.table-tournament-info-panel.list.hdr.pot-type",
        [this] { return ::PotType.item(m_tableInfo.m_potType).text; });
    // Levels count from 0, so level 0 shows as 1. The value is widened to 64 bits before 1 is
    // added, so the sum is not made in a narrower type.
    row("level", "dlg.table-tournament-info-panel.list.hdr.level",
        [this] { return tournamentPanelDecimal(static_cast<std::int64_t>(m_levelState.level) + 1); });
    // Picks the labels of both stakes rows below, unit cost for Chinese games and blinds for the
    // others, and is fixed until the next rebuild.
    const bool chineseGame = chinese();
    row("blinds",
        chineseGame ? "dlg.table-tournament-info-panel.list.hdr.unit-cost"
                    : "dlg.table-tournament-info-panel.list.hdr.blinds",
        [this]
        {
            return Poker::utils::tournamentLevelStakesText(
                m_levelState.currentBlind, m_levelState.currentBigBlind, m_levelState.currentAnte, chinese(),
                anteOnly(), dialog());
        });
    row("level-after", "dlg.table-tournament-info-panel.list.hdr.level-after",
        [this]
        {
            // The elapsed time stands still during a break, which freezes the level countdown.
            // With a block received at 1000, a level time of 600 and the clock at 1100, 100
            // seconds have passed and 500 are shown; a break starting then keeps showing 500.
            if (!onBreak())
                m_elapsedSeconds = zad::base::clock::utcNowSeconds() - m_levelState.receivedAt;
            // A block older than its level time would give a negative rest: 600 minus 700 is shown
            // as 0, not as -100.
            return Poker::utils::formatDuration(
                clampSeconds(std::max<std::int64_t>(0, m_levelState.levelTime - m_elapsedSeconds)), dialog());
        });
    row("next-blinds",
        chineseGame ? "dlg.table-tournament-info-panel.list.hdr.next-unit-cost"
                    : "dlg.table-tournament-info-panel.list.hdr.next-blinds",
        [this]
        {
            return Poker::utils::tournamentLevelStakesText(m_levelState.nextBlind, m_levelState.nextBigBlind,
                                                           m_levelState.nextAnte, chinese(), anteOnly(),
                                                           dialog());
        });
    row("break-after", "dlg.table-tournament-info-panel.list.hdr.break-after",
        [this]
        {
            // The break test comes first, so the clock is not read and m_elapsedSeconds is not
            // changed while the break lasts. That keeps the level-after row frozen too.
            if (onBreak())
                return text("dlg.table-tournament-info-panel.list.hdr.break-after.is-on-break");
            // No break time sent: the tournament has no break ahead.
            if (m_levelState.breakTime < 1)
                return text("common-string.none-value");
            m_elapsedSeconds = zad::base::clock::utcNowSeconds() - m_levelState.receivedAt;
            return Poker::utils::formatDuration(
                clampSeconds(std::max<std::int64_t>(0, m_levelState.breakTime - m_elapsedSeconds)), dialog());
        });
    const std::uint32_t flags = m_tournamentInfo.m_flags;
    // Fetched when either the rebuy or the add-on bit is set, since the rows of both read the same
    // timers. With neither bit the old timers stay in the member, but no row uses them.
    if ((flags & (kRebuyFlag | kAddonFlag)) != 0)
        m_entryTimers = model->tournaments().getPlayerStatus(tournament, helper->playerEntryIdx());
    if ((flags & kRebuyFlag) != 0)
    {
        // During a break the stored number of seconds is shown as it is; otherwise the cache's
        // helper works out the rest from the timers at every fill.
        row("rebuy-time-left", "dlg.table-tournament-info-panel.list.hdr.rebuy-time-left",
            [this]
            {
                return timeLeftText(
                    onBreak() ? m_entryTimers.secondsToRebuyPeriodEnd
                              : Poker::cdm::CTournamentsCache::remainingRebuySeconds(m_entryTimers));
            });
        row("num-rebuys", "dlg.table-tournament-info-panel.list.hdr.num-rebuys",
            [this]
            {
                // A tournament limit of 0 means unlimited. For any other limit the number shown is
                // not the limit but the count held in this player's own timers.
                if (m_tournamentInfo.m_numRebuyAllowed == 0)
                    return text("dlg.table-tournament-info-panel.list.hdr.num-rebuys.unlimited");
                return tournamentPanelDecimal(static_cast<std::int32_t>(m_entryTimers.numberOfRebuyAllowed));
            });
        if (has("dlg.table-tournament-info-panel.list.hdr.rebuy-price"))
            row("rebuy-price", "dlg.table-tournament-info-panel.list.hdr.rebuy-price",
                [this]
                {
                    return Poker::utils::rebuyTipRow(m_tournamentInfo,
                                                     "dlg.table-tournament-info-panel.lbl-rebuy-price-value",
                                                     dialog(), 1);
                });
    }
    if ((flags & kAddonFlag) != 0)
    {
        // Follows the same rule as the rebuy countdown, with the add-on fields of the shared
        // timers.
        row("addon-time-left", "dlg.table-tournament-info-panel.list.hdr.addon-time-left",
            [this]
            {
                return timeLeftText(
                    onBreak() ? m_entryTimers.secondsToAddonPeriodEnd
                              : Poker::cdm::CTournamentsCache::remainingAddonSeconds(m_entryTimers));
            });
        if (has("dlg.table-tournament-info-panel.list.hdr.addon-price"))
            row("addon-price", "dlg.table-tournament-info-panel.list.hdr.addon-price",
                [this]
                {
                    return Poker::utils::addonTipRow(
                        m_tournamentInfo, "dlg.table-tournament-info-panel.lbl-addon-price-value", dialog());
                });
    }
}

// Sends the request and returns without waiting; the answer comes back through
// handleInfoNotification. Both routes pass requesterId(), by which that method finds the replies
// meant for this panel.
void ITableTournamentInfoPanel::requestPrizes()
{
    const std::uint32_t tournament = tournamentId();
    // The app manager is preferred, and the return keeps the data model from sending a second
    // request for the same prizes.
    if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices()))
    {
        app->requestTournamentPrizes(tournament, requesterId());
        return;
    }
    // Without the app manager the data model sends the request itself. If that is not available
    // either, nothing is sent and the present prize list stays.
    Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    if (helper != nullptr && helper->dataModel() != nullptr)
        helper->dataModel()->requestTournamentPrizeDistribution(tournament, requesterId());
}

// Replaces the whole stored list. Clearing first means that a reply without prize rows leaves the
// list empty instead of keeping the old prizes. Whether the places-paid row exists is settled in
// rebuildRows, not here.
void ITableTournamentInfoPanel::onPrizeDistributionReply(const Poker::CMessage& reply)
{
    m_prizeDistribution.clear();
    // A reference into the reply's own field, so the rows worth keeping are copied below and the
    // reply need not outlive this call.
    const std::vector<Poker::CTournamentPrizeDistribution>& received =
        reply.holderAs<PrizeRows>("distributionTable").values();
    // Entries without a prize are dropped here, so both the emptiness test in rebuildRows and the
    // places-paid text see only paying rows.
    for (const Poker::CTournamentPrizeDistribution& row : received)
        if (rowCarriesPrize(row))
            m_prizeDistribution.push_back(row);
    m_controls.refreshList();
}

// Handles two kinds of notification. A change of this panel's tournament asks for the prizes
// again, and a reply to this panel's own request delivers them; everything else is ignored.
void ITableTournamentInfoPanel::handleInfoNotification(const Poker::cdm::CNotification& notification)
{
    if (notification.type() == Poker::cdm::NTTournamentChanged && notification.objectId() == tournamentId())
    {
        requestPrizes();
        return;
    }
    // Filters out replies to other requesters, which may be about the same kind of data but
    // another tournament.
    if (notification.type() != Poker::cdm::NTRequestReply || notification.requester() != requesterId())
        return;
    // Either message can be absent, so both pointers are tested before their types are read.
    // Another kind of reply to the same requester ends here without effect.
    const Poker::CMessage* request = notification.request();
    const Poker::CMessage* reply = notification.message();
    if (request != nullptr && reply != nullptr && request->type() == kPrizeDistributionRequest &&
        reply->type() == kPrizeDistributionResponse)
        onPrizeDistributionReply(*reply);
}

// Binds the controls to the current skin node and loads the prize image, so it has to run again
// when the node or the skin changes.
void ITableTournamentInfoPanel::setupInfoControls(Poker::scl::IStatic* caption)
{
    const CStringUtf8 node = skinNode();
    m_controls.setup(dialog(), node, false, caption);
    // Reset first, so a skin without the image node leaves a null image and not the one from the
    // previous skin. A null image also turns off the click test in onCellClick.
    m_prizePoolImage = Poker::scl::CImage();
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    if (loader.hasNode(node + "/prize_pool_info"))
        loader.loadImage(node + "/prize_pool_info", m_prizePoolImage);
}

// Refreshes the cells only. That is enough for the countdowns, which read the clock when filled,
// but fetches no new records and changes no rows.
void ITableTournamentInfoPanel::onRefreshTimer()
{
    m_controls.refreshList();
}

// Goes through the same callbacks as the list itself. The layout is prepared before the fill,
// which looks up items such as rightImage in the prepared data.
Poker::scl::CTouchedListViewCellData ITableTournamentInfoPanel::cellOf(std::int32_t row)
{
    Poker::scl::CTouchedListViewCellData data;
    if (m_controls.list)
    {
        const CStringUtf8 layout = getCellLayoutName(m_controls.list.get(), row, 0);
        Poker::scl::ITouchedListView::prepareCellData(m_controls.list->findCellLayout(layout), false, data);
        fillCell(m_controls.list.get(), row, 0, false, data);
    }
    return data;
}

std::int32_t ITableTournamentInfoPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    return list != nullptr && list == m_controls.list.get() ? static_cast<std::int32_t>(m_rows.size()) : 0;
}

// An index out of range or a foreign list gets an empty name; otherwise the row's key chooses the
// layout.
CStringUtf8 ITableTournamentInfoPanel::getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row,
                                                         std::int32_t)
{
    if (list == nullptr || list != m_controls.list.get() || row < 0 ||
        row >= static_cast<std::int32_t>(m_rows.size()))
        return CStringUtf8();
    return m_controls.layoutFor(m_rows[static_cast<std::size_t>(row)].key);
}

// The index is tested against the present rows because a rebuild may have shortened them since the
// list last asked for the count.
void ITableTournamentInfoPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t,
                                         bool, Poker::scl::CTouchedListViewCellData& data)
{
    if (list == nullptr || list != m_controls.list.get() || row < 0 ||
        row >= static_cast<std::int32_t>(m_rows.size()))
        return;
    zad::base::callGuarded("ITableTournamentInfoPanel::fillCell",
                           [&] { m_rows[static_cast<std::size_t>(row)].fill(data); });
}

// Opens the prizes tab when the click falls on the prize image and otherwise does nothing but
// clear the selection.
void ITableTournamentInfoPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t, std::int32_t,
                                            const Poker::scl::CPoint& point)
{
    if (list == nullptr || list != m_controls.list.get())
        return;
    zad::base::callGuarded("ITableTournamentInfoPanel::onCellClick",
                           [&]
                           {
                               Poker::scl::CTouchedListViewSubCell& layout = list->cellLayout(CStringUtf8());
                               const Poker::scl::CTouchedListViewItemLayout* item = layout.item("rightImage");
                               if (item != nullptr && !m_prizePoolImage.isNull())
                               {
                                   // The position comes from the template and the size from the
                                   // loaded picture, so the clickable area fits the image as drawn
                                   // and not the template's box. The click point is compared
                                   // directly, so it has to be in the same coordinates as the
                                   // item's position.
                                   Poker::scl::CPosition area = item->position;
                                   area.width = m_prizePoolImage.width();
                                   area.height = m_prizePoolImage.height();
                                   if (area.contains(QPoint(point.x, point.y)))
                                       openPrizesTab();
                               }
                           });
    list->clearSelection();
}

// Opens the tournament lobby and then looks for its tabs. A cast of a null pointer gives null, so
// a lobby that did not open or is of another type just ends the chain, and a lobby without tabs
// stays open on whatever it shows.
void ITableTournamentInfoPanel::openPrizesTab()
{
    auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    if (app == nullptr)
        return;
    Poker::gui::IPokerDialog* lobby = app->openTournamentLobby(tournamentId(), 1);
    auto* combined = dynamic_cast<ITournamentLobbyCombinedDialog*>(lobby);
    auto* tabs = combined != nullptr ? dynamic_cast<ITabbedLobbyPanelBase*>(combined->lobbyPanel) : nullptr;
    if (tabs != nullptr)
        tabs->selectTab(kPrizesTab);
}

void ITableTournamentInfoPanel::onClick(Poker::scl::IButton*)
{
    hideSelf(-1);
}

// The press counts as handled in both cases. Inside the text background the panel stays, and
// anywhere else it is hidden with result 0, where the close button uses -1.
bool ITableTournamentInfoPanel::handlePress(const Poker::scl::CPoint& point)
{
    if (m_controls.insideTextBackground(point))
        return true;
    hideSelf(0);
    return true;
}

}  // namespace Poker::forms
