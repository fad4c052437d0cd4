/*
 * Fills a score board panel for a time-based table: the table's texts, a countdown and three
 * player lists (active, settled, left). Player rows come from history replies, which
 * onHistoryReply stores and sorts into the lists; the list callbacks then read those vectors
 * whenever a list draws a cell. Game events take a second path: they update m_seatedCash, which
 * decides whether an active player shows a result, and set m_playersChanged, which makes the next
 * step of the table's cursor ask for a new history. The controls must be created and set up before
 * the first fill, and writes to labels and lists skip those whose window is not live.
 */
#include "table/panels/score_board/tbt_score_board_panel.h"

#include <QPoint>

#include <array>
#include <limits>
#include <string>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/widget_touched_list_view.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/integer_format.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Shared by the whole panel code; updateRemainingTime writes its warning about an unusable stamp
// here.
zad::base::logging::CLogger g_logger("Client.TbtScoreBoardPanel");

// Message types of the history exchange. A reply notification is accepted only if its request has
// the first type, and its message is read only if it has the second.
constexpr std::uint32_t kHistoryRequest = 620;
constexpr std::uint32_t kHistoryReply = 621;
// Connection notifications carry a tag naming the connection; only those with this tag concern the
// board.
constexpr const char* kLobbyTag = "lobby";
constexpr std::int32_t kSecondsPerDay = 86400;

using HistoryRows = Poker::CVectorFieldDescriptor<Poker::CTbtHistoryInfoForTable>::Holder;

// Null both for a label that was not created and for one that has no window yet, so callers need a
// single null test.
Poker::scl::IWindow* windowOf(const std::unique_ptr<Poker::scl::IStatic>& label)
{
    return label ? label->staticWindow() : nullptr;
}

// A label exists from createControls on, but stays without a usable window when the skin has no
// node for it. Texts are therefore written only after this test.
bool isLive(const std::unique_ptr<Poker::scl::IStatic>& label)
{
    Poker::scl::IWindow* window = windowOf(label);
    return window != nullptr && window->isValid();
}

bool isLive(const std::unique_ptr<Poker::scl::ITouchedListView>& list)
{
    Poker::scl::IWindow* window = list ? list->listWindow() : nullptr;
    return window != nullptr && window->isValid();
}

void setText(const std::unique_ptr<Poker::scl::IStatic>& label, const CStringUtf8& text)
{
    if (isLive(label))
        windowOf(label)->setText(text);
}

// A cell layout need not have every item: a text for an item the layout lacks is dropped silently.
void setCellText(Poker::scl::CTouchedListViewCellData& data, const char* item, const CStringUtf8& text)
{
    if (Poker::scl::CTouchedListViewCellItem* found = data.item(CStringUtf8(item)))
        found->text = text;
}

// "%1" to "%3" of a template replaced; any other character after "%" stands for itself, a "%" at
// the end goes.
CStringUtf8 fillTemplate(const CStringUtf8& pattern, const std::array<CStringUtf8, 3>& args)
{
    // The template is walked once and inserted arguments are not scanned again, so a nick
    // containing "%1" appears as typed. For example "%1/%2" with 50 and 100 gives "50/100", and
    // "%%" gives a single "%".
    const std::string in(pattern.c_str(), pattern.size());
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        if (in[i] != '%')
        {
            out += in[i];
            continue;
        }
        if (i + 1 >= in.size())
            break;
        const char next = in[++i];
        if (next >= '1' && next <= '3')
        {
            const CStringUtf8& arg = args[static_cast<std::size_t>(next - '1')];
            out.append(arg.c_str(), arg.size());
        }
        else
            out += next;
    }
    return CStringUtf8(out.c_str());
}

CStringUtf8 decimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

CStringUtf8 money(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// The smallest 64-bit value has no positive counterpart and negating it would overflow, so it maps
// to the largest value, one less than its true magnitude.
std::int64_t absolute(std::int64_t value)
{
    if (value == std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::max();
    return value < 0 ? -value : value;
}

}  // namespace

// Kind 0 builds the panel on Qt Widgets and 1 on Qt Quick; any other kind builds nothing and
// returns null, which the caller must check. The panel comes back as a raw pointer that nothing
// here keeps or deletes.
ITbtScoreBoardPanel* ITbtScoreBoardPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                         Poker::cc::INotificationFeed* notificationPump,
                                                         Poker::gui::CPokerDialogsHolder* tableWindow,
                                                         Poker::gui::CGameDataHelperBase* gameDataHelper,
                                                         Poker::gui::CResLoader* resLoader,
                                                         CStringBundleHolder* skinStrings,
                                                         std::int32_t layoutOrientation)
{
    switch (kind)
    {
        case 0:
            return new CTbtScoreBoardPanelImpl<Poker::gui::CWidgetPokerPanel>(
                dataModel, notificationPump, tableWindow, gameDataHelper, resLoader, skinStrings, layoutOrientation);
        case 1:
            return new CTbtScoreBoardPanelImpl<Poker::gui::CQuickPokerPanel>(
                dataModel, notificationPump, tableWindow, gameDataHelper, resLoader, skinStrings, layoutOrientation);
        default:
            return nullptr;
    }
}

// Stores the pointers without taking ownership, so what they point to must outlive the panel. The
// game data helper may be null: the methods using it test for that and then act as if there were
// no table or no seats.
ITbtScoreBoardPanel::ITbtScoreBoardPanel(Poker::gui::CGameDataHelperBase* gameDataHelper,
                                         Poker::gui::CResLoader* resLoader, CStringBundleHolder* skinStrings)
    : m_gameDataHelper(gameDataHelper), m_resLoader(resLoader), m_skinStrings(skinStrings)
{
}

ITbtScoreBoardPanel::~ITbtScoreBoardPanel() = default;

// Creates the controls without a parent or properties; setupBoardControls gives them those from
// the skin. The lists get this object as their event receiver, so getCellCount, getCellLayoutName
// and fillCell may be called once the lists are set up.
void ITbtScoreBoardPanel::createControls(std::int32_t kind)
{
    for (auto* label : {&m_caption, &m_tableName, &m_blindLabel, &m_blindValue, &m_anteLabel, &m_anteValue,
                        &m_insuranceLabel, &m_insuranceValue, &m_remainTimer, &m_textBg})
        label->reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    for (auto* list : {&m_activeList, &m_settledList, &m_leftList})
    {
        list->reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
        // Both back ends show the same QML list.
        if (auto* widgets = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(list->get()))
            widgets->setQuickListMode(true);
    }
}

// Builds the node name from the game type, the phone layout and the orientation. A Chinese poker
// table on a phone in portrait gives "/timebasedtablescoreboardpanel_vertical_chinese_xphone" if
// the skin has that node, otherwise the same name without "_vertical". Only the vertical variant
// is checked for existence.
CStringUtf8 ITbtScoreBoardPanel::skinNode()
{
    const CStringUtf8 base("/timebasedtablescoreboardpanel");
    CStringUtf8 suffix;
    const auto* poker = dynamic_cast<const Poker::gui::CGameDataHelper*>(m_gameDataHelper);
    if (poker != nullptr && Poker::gui::CGameDataHelper::isChineseGameType(poker->tableInfo().m_gameType))
        suffix = suffix + "_chinese";
    if (m_gameDataHelper != nullptr && m_gameDataHelper->isPhoneLayout())
        suffix = suffix + "_xphone";
    if (panelOrientation() == 1 && dialog().getResLoader().hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

CStringUtf8 ITbtScoreBoardPanel::text(const char* key)
{
    return dialog().getString(CStringUtf8(key));
}

// Returns 0 without a game data helper, so callers need no null test of their own before using the
// id.
std::uint32_t ITbtScoreBoardPanel::tableId() const
{
    return m_gameDataHelper != nullptr ? m_gameDataHelper->tableInfo().m_id : 0;
}

bool ITbtScoreBoardPanel::anonymous() const
{
    return m_gameDataHelper != nullptr && (m_gameDataHelper->tableInfo().m_flags & kAnonymousFlag) != 0;
}

// Applies the skin's properties to the controls and then fills in the table's texts. Needs
// createControls to have run, because the caption and the three lists are dereferenced without a
// test.
void ITbtScoreBoardPanel::setupBoardControls(Poker::scl::IStatic* dialogCaption)
{
    Poker::gui::IPokerDialog& form = dialog();
    Poker::gui::CResLoader& loader = form.getResLoader();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&form);
    const CStringUtf8 node = skinNode();
    const CStringUtf8 zero("0");
    // Skins may leave these labels out. Such a label is not set up at all, and later updates pass
    // over it through isLive.
    const auto optional = [&](std::unique_ptr<Poker::scl::IStatic>& label, const char* path, const CStringUtf8& shown)
    {
        if (label && loader.hasNode(node + path))
            loader.applyStaticProperties(window, -1, node + path, 0, shown, *label);
    };
    loader.applyStaticProperties(window, -1, node + "/stcaption", 0,
                                 text("dlg.table.tbt-score-board-panel.main-caption"), *m_caption);
    optional(m_tableName, "/st-table-name", CStringUtf8());
    optional(m_blindLabel, "/st-table-blind", text("dlg.table.tbt-score-board-panel.st-table-blind"));
    // The zeros stand in until real amounts are known. Blinds and ante are replaced by
    // updateTableTexts at the end of this method, the insurance value only when a history reply
    // arrives.
    optional(m_blindValue, "/st-table-blind-value",
             fillTemplate(text("dlg.table.tbt-score-board-panel.st-table-blind-value"), {zero, zero, zero}));
    optional(m_anteLabel, "/st-table-ante", text("dlg.table.tbt-score-board-panel.st-table-ante"));
    optional(m_anteValue, "/st-table-ante-value",
             fillTemplate(text("dlg.table.tbt-score-board-panel.st-table-ante-value"), {zero, zero, zero}));
    optional(m_insuranceLabel, "/st-insurance", text("dlg.table.tbt-score-board-panel.st-insurance"));
    optional(m_insuranceValue, "/st-insurance-value",
             fillTemplate(text("dlg.table.tbt-score-board-panel.st-insurance-value-zero"), {zero, zero, zero}));
    optional(m_remainTimer, "/st-remain-timer", CStringUtf8());
    loader.applyTouchedListViewProperties(window, -1, node + "/activeresultslist", 0, *m_activeList);
    loader.applyTouchedListViewProperties(window, -1, node + "/settledresultslist", 0, *m_settledList);
    loader.applyTouchedListViewProperties(window, -1, node + "/leftresultslist", 0, *m_leftList);
    optional(m_textBg, "/st_text_bg", CStringUtf8());
    // Made last, the text background would cover the texts and lists: it goes to the bottom (the
    // form's own background is lowered under it after the set-up), under the caption when there is
    // one.
    Poker::scl::IWindow* captionWindow = dialogCaption != nullptr ? dialogCaption->staticWindow() : nullptr;
    if (isLive(m_textBg))
    {
        windowOf(m_textBg)->lower();
        if (captionWindow != nullptr && captionWindow->isValid())
            windowOf(m_textBg)->stackUnder(captionWindow);
    }
    // Comes last because it writes only to labels that already have a live window.
    updateTableTexts();
}

// Does nothing until there is a data model with a configured login. The NTConnected branch of
// handleBoardNotification runs the same steps, without the timer.
void ITbtScoreBoardPanel::firstFill()
{
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    if (model == nullptr || !model->loginState().isConfigured())
        return;
    // As after the lobby's reconnection: everything asked for and drawn again.
    updateSeatedPlayers();
    // The seats are read first because active rows look into m_seatedCash when drawn. The request
    // follows because it clears m_playersChanged, which the first reading of the seats sets for
    // every player found; otherwise the next cursor step would ask for the same history again.
    refreshLists();
    requestHistory();
    startTimer();
}

// Routes each notification to the part of the board it affects, dropping those for other tables,
// other connections or other requesters. A game event only records that the set of players
// changed; the request waits for the step notification.
void ITbtScoreBoardPanel::handleBoardNotification(const Poker::cdm::CNotification& notification)
{
    const std::uint32_t table = tableId();
    switch (notification.type())
    {
        case Poker::cdm::NTConnected:
            if (notification.tag() != kLobbyTag)
                return;
            updateSeatedPlayers();
            refreshLists();
            requestHistory();
            return;
        // Nothing is requested while the lobby is disconnected; the lists are just redrawn from
        // the data already held.
        case Poker::cdm::NTDisconnected:
            if (notification.tag() == kLobbyTag)
                refreshLists();
            return;
        case Poker::cdm::NTGameEvent:
            if (notification.objectId() != table)
                return;
            updateSeatedPlayers();
            refreshLists();
            return;
        case Poker::cdm::NTGameAction1:
            // The requester must be the step cursor of this table's own helper, so steps made by
            // another cursor do not trigger a request even if they name the same table.
            if (notification.objectId() != table || m_gameDataHelper == nullptr ||
                notification.requester() != static_cast<const void*>(&m_gameDataHelper->stepCursor()))
                return;
            // Several game events between two steps lead to one request at most, since
            // requestHistory clears the flag.
            if (m_playersChanged)
                requestHistory();
            return;
        case Poker::cdm::NTRequestReply:
        {
            // Replies to other requesters come through the same notification, so the requester id
            // given in requestHistory and the type of the original request must both match.
            const Poker::CMessage* request = notification.request();
            const Poker::CMessage* reply = notification.message();
            if (notification.requester() != requesterId() || request == nullptr || reply == nullptr ||
                request->type() != kHistoryRequest)
                return;
            onHistoryReply(*reply);
            return;
        }
        case Poker::cdm::NTTableChanged:
            if (notification.objectId() == table)
                onTableChanged();
            return;
        default:
            return;
    }
}

// Takes the changed table record from the cache, copies its time fields into the stored history so
// that both agree between replies, and redraws the texts. It also brings the countdown back after
// it has stopped.
void ITbtScoreBoardPanel::onTableChanged()
{
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    if (model == nullptr)
        return;
    const Poker::CTableInfo record = model->tables().getTableInfo(tableId());
    m_history.m_tableId = record.m_id;
    m_history.m_resumeStamp = record.m_resumeStamp;
    m_history.m_playTimeLimit = record.m_playTimeLimit;
    updateTableTexts();
    if ((record.m_flags & kTimeBasedFlag) != 0 && record.m_resumeStamp != zad::base::zeroDateTime() &&
        !timerRunning())
    {
        // The timer starts before the text is updated because updateRemainingTime stops it again
        // when no time is left or the stamp cannot be used. In the opposite order it would keep
        // ticking for nothing.
        startTimer();
        updateRemainingTime();
    }
}

// Asks for this table's history under this panel's requester id, by which the reply is recognised
// later. The flag is cleared even when there is no model to ask.
void ITbtScoreBoardPanel::requestHistory()
{
    m_playersChanged = false;
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    if (model == nullptr)
        return;
    model->requestTbtTablesHistory(tableId(), zad::base::zeroDateTime(), zad::base::zeroDateTime(), false, false,
                                   requesterId());
}

// Replaces the stored history and sorts its players into the three lists by their leave method. At
// an anonymous table it also works out the name to show for each player.
void ITbtScoreBoardPanel::onHistoryReply(const Poker::CMessage& reply)
{
    if (reply.type() != kHistoryReply)
        return;
    const std::vector<Poker::CTbtHistoryInfoForTable>& tables = reply.holderAs<HistoryRows>("tables").values();
    const bool hidden = anonymous();
    // Every seated player counts, so numbering of nameless players goes on after them: with three
    // seated players the first nameless one gets number 4.
    std::int64_t counter = 1;
    if (hidden)
    {
        m_displayNames.clear();
        if (m_gameDataHelper != nullptr && m_gameDataHelper->gameState() != nullptr)
            for (const Poker::CClientSeat& seat : m_gameDataHelper->gameState()->seats)
                if (seat.id != 0)
                {
                    m_displayNames[seat.id] = Poker::utils::displayedPlayerName(seat.nk, seat.dn);
                    ++counter;
                }
    }
    // A reply without tables leaves the stored history and the three lists as they were.
    if (tables.empty())
        return;
    // Only the first table of the reply is used. The history and the rows are copies, so they stay
    // valid after the reply is gone.
    m_history = tables.front();
    m_activePlayers.clear();
    m_leftPlayers.clear();
    m_settledPlayers.clear();
    for (const Poker::CTbtHistoryPlayerInfoForTable& player : m_history.m_playersInfo)
    {
        // "C" in either case means settled and "N" means left; every other value counts as still
        // active.
        if (player.m_leaveMethod == 'C' || player.m_leaveMethod == 'c')
            m_settledPlayers.push_back(player);
        else if (player.m_leaveMethod == 'N')
            m_leftPlayers.push_back(player);
        else
            m_activePlayers.push_back(player);
        // A name found earlier wins: first the one from the seat, then the nick in the record, and
        // a numbered name only when both are missing. The test also keeps a player with several
        // entries under one name.
        if (!hidden || m_displayNames.count(player.m_playerId) != 0)
            continue;
        if (!player.m_playerNick.empty())
        {
            m_displayNames[player.m_playerId] = player.m_playerNick;
            continue;
        }
        m_displayNames[player.m_playerId] =
            fillTemplate(text("dlg.table.anonymous-player-name-format"), {decimal(counter), CStringUtf8(), CStringUtf8()});
        ++counter;
    }
    // Both calls read m_history and the lists, so they must come after these have been replaced.
    updateInsuranceValue();
    refreshLists();
}

// Compares the players now counting as seated with the last known ones. With 7 and 9 known and 7
// and 12 now counting, 9 is erased, 12 is added and the flag is set. If only the cash of 7
// changes, the amount is stored and no new history is asked for.
void ITbtScoreBoardPanel::updateSeatedPlayers()
{
    std::map<std::uint32_t, std::int64_t> counting;
    if (m_gameDataHelper != nullptr && m_gameDataHelper->gameState() != nullptr)
        for (const Poker::CClientSeat& seat : m_gameDataHelper->gameState()->seats)
            // A player all in sits with nothing behind but is still dealt into the hand.
            if (seat.hasPlayer() && (seat.cash > 0 || (seat.flags & Poker::CBaseSeat::kInHand) != 0))
                counting[seat.id] = seat.cash;
    // The iterator moves on through the result of erase, because erasing invalidates the one that
    // was used.
    for (auto it = m_seatedCash.begin(); it != m_seatedCash.end();)
    {
        if (counting.count(it->first) == 0)
        {
            it = m_seatedCash.erase(it);
            m_playersChanged = true;
        }
        else
            ++it;
    }
    // The flag is only ever set here, not cleared, so a change stays noted over further events
    // until requestHistory takes it up.
    for (const auto& [player, cash] : counting)
    {
        if (m_seatedCash.count(player) == 0)
            m_playersChanged = true;
        m_seatedCash[player] = cash;
    }
}

void ITbtScoreBoardPanel::refreshLists()
{
    for (auto* list : {&m_activeList, &m_settledList, &m_leftList})
        if (isLive(*list))
            (*list)->refresh();
}

void ITbtScoreBoardPanel::updateTableTexts()
{
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    if (model == nullptr)
        return;
    const Poker::CTableInfo record = model->tables().getTableInfo(tableId());
    const std::int32_t moneyType = record.m_moneyType;
    setText(m_tableName, record.m_name);
    if (isLive(m_blindValue))
    {
        // The third blind argument is twice the big blind, held at the limits of the type instead
        // of overflowing. Blinds of 50 and 100 give the arguments 50, 100 and 200.
        const std::int64_t big = record.m_blinds[1];
        const std::int64_t twice = big > std::numeric_limits<std::int64_t>::max() / 2
                                       ? std::numeric_limits<std::int64_t>::max()
                                       : (big < std::numeric_limits<std::int64_t>::min() / 2
                                              ? std::numeric_limits<std::int64_t>::min()
                                              : big * 2);
        setText(m_blindValue,
                fillTemplate(CStringBundle::getGlobalText("dlg.table.tbt-score-board-panel.st-table-blind-value"),
                             {money(record.m_blinds[0], moneyType), money(big, moneyType), money(twice, moneyType)}));
    }
    if (isLive(m_anteValue))
        setText(m_anteValue, getStringWithArg("dlg.table.tbt-score-board-panel.st-table-ante-value",
                                              money(record.m_ante, moneyType)));
}

// Shows fees minus claimbacks. The sign picks the template and the amount goes in without it: fees
// of 300 and claimbacks of 500 give -200, shown as 200 in the "neg" text.
void ITbtScoreBoardPanel::updateInsuranceValue()
{
    if (!isLive(m_insuranceValue))
        return;
    const std::int64_t value = saturatedDifference(m_history.m_sumInsuranceFee, m_history.m_sumInsuranceClaimback);
    const char* key = value > 0   ? "dlg.table.tbt-score-board-panel.st-insurance-value-pos"
                      : value < 0 ? "dlg.table.tbt-score-board-panel.st-insurance-value-neg"
                                  : "dlg.table.tbt-score-board-panel.st-insurance-value-zero";
    // The currency comes from the cached table record, or from the last history when there is no
    // model.
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    const std::int32_t moneyType = model != nullptr ? model->tables().getTableInfo(tableId()).m_moneyType
                                                    : m_history.m_moneyType;
    setText(m_insuranceValue, getStringWithArg(key, money(absolute(value), moneyType)));
}

// Shows a clock below one day and whole days above it. 3725 seconds give the parts 1, 2 and 5;
// 90061 seconds are one day, one hour, one minute and one second and show as 1 day, the rest being
// dropped. Zero and negative values show a clock of zeros.
CStringUtf8 ITbtScoreBoardPanel::remainingTimeText(std::int32_t s)
{
    const CStringUtf8 clock = CStringBundle::getGlobalText("dlg.table.tbt-score-board-panel.remain-timer-no-days");
    if (s <= 0)
    {
        const std::int32_t none[] = {0, 0, 0};
        return Poker::utils::formatIntegers(clock, none, 3);
    }
    const std::int32_t seconds = s % 60;
    const std::int32_t minutes = (s / 60) % 60;
    const std::int32_t days = s / kSecondsPerDay;
    // Hours left over after the whole days, 0 to 23: 90061 seconds are 25 full hours, less 24 for
    // the one day, so 1.
    const std::int32_t hours = s / 3600 - 24 * days;
    if (days == 0)
    {
        const std::int32_t parts[] = {hours, minutes, seconds};
        return Poker::utils::formatIntegers(clock, parts, 3);
    }
    // The first minute of the second day still reads as a clock, "24:00:ss".
    if (days == 1 && hours == 0 && minutes == 0)
    {
        const std::int32_t parts[] = {24, 0, seconds};
        return Poker::utils::formatIntegers(clock, parts, 3);
    }
    return Poker::utils::formatIntegers(
        CStringBundle::getGlobalText("dlg.table.tbt-score-board-panel.remain-timer-only-days"), &days, 1);
}

// Runs on timer ticks and from onTableChanged. Leaves the label alone when the table is not
// time-based or the label is not live.
void ITbtScoreBoardPanel::updateRemainingTime()
{
    if (m_gameDataHelper == nullptr || (m_gameDataHelper->tableInfo().m_flags & kTimeBasedFlag) == 0 ||
        !isLive(m_remainTimer))
        return;
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    if (model == nullptr)
        return;
    std::int32_t left = 0;
    try
    {
        left = model->tables().getTableInfo(tableId()).remainingPlayTime();
    }
    catch (const zad::base::EException& error)
    {
        // A resume stamp that is no date-time would fail the same way at every tick.
        stopTimer();
        setText(m_remainTimer, CStringUtf8());
        // Later table changes can start the timer again and fail again, so the warning is logged
        // once per panel.
        if (!m_badStampLogged)
        {
            m_badStampLogged = true;
            g_logger.log(zad::base::logging::kLevelWarn,
                         (CStringUtf8("score board: no remaining time: ") + error.what()).c_str());
        }
        return;
    }
    setText(m_remainTimer, remainingTimeText(left));
    // The zero clock is written before the timer stops, so it stays on the label. A later table
    // change may start the timer again.
    if (left <= 0)
        stopTimer();
}

std::int64_t ITbtScoreBoardPanel::saturatedDifference(std::int64_t a, std::int64_t b)
{
    std::int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out))
        return out;
    // A difference overflows only when the operands have opposite signs, so the sign of b tells
    // the direction: subtracting a negative number overflows upwards, a positive one downwards.
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// A result of zero uses the "won" text. The amount is passed without its sign, so the template has
// to express a loss.
CStringUtf8 ITbtScoreBoardPanel::resultText(std::int64_t value)
{
    const char* key = value >= 0 ? "dlg.table.tbt-score-board-panel.cell.player-won-funds"
                                 : "dlg.table.tbt-score-board-panel.cell.player-lost-funds";
    return fillTemplate(text(key), {money(absolute(value), m_history.m_moneyType), CStringUtf8(), CStringUtf8()});
}

// The first entry has index 0 and its own template; later entries pass their index as "%2". At an
// anonymous table the name comes from m_displayNames, and a player missing there gets an empty
// name, not the nick of the record.
CStringUtf8 ITbtScoreBoardPanel::nameText(const Poker::CTbtHistoryPlayerInfoForTable& player)
{
    CStringUtf8 name = player.m_playerNick;
    if (anonymous())
    {
        const auto found = m_displayNames.find(player.m_playerId);
        name = found != m_displayNames.end() ? found->second : CStringUtf8();
    }
    const char* key = player.m_playerEntryIdx != 0 ? "dlg.table.tbt-score-board-panel.grid.nick-value"
                                                   : "dlg.table.tbt-score-board-panel.grid.nick-value-first";
    return fillTemplate(text(key), {name, decimal(player.m_playerEntryIdx), CStringUtf8()});
}

// Tells the lists apart by the address of the control. Null means the list is not one of this
// board's, which the callers treat as having no rows.
const std::vector<Poker::CTbtHistoryPlayerInfoForTable>* ITbtScoreBoardPanel::playersOf(
    Poker::scl::ITouchedListView* list) const
{
    if (list == nullptr)
        return nullptr;
    if (list == m_activeList.get())
        return &m_activePlayers;
    if (list == m_leftList.get())
        return &m_leftPlayers;
    if (list == m_settledList.get())
        return &m_settledPlayers;
    return nullptr;
}

// Row 0 is the caption, so three players give four rows and an empty list still shows its caption.
// The limit is one below the type's maximum so that adding the caption cannot overflow.
std::int32_t ITbtScoreBoardPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    const auto* players = playersOf(list);
    if (players == nullptr)
        return 0;
    // The lists are a reply's players: far below the row type's range.
    return static_cast<std::int32_t>(std::min<std::size_t>(players->size(), std::numeric_limits<std::int32_t>::max() - 1)) + 1;
}

CStringUtf8 ITbtScoreBoardPanel::getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t)
{
    if (playersOf(list) == nullptr)
        return CStringUtf8();
    return row == 0 ? CStringUtf8("caption") : CStringUtf8("details");
}

void ITbtScoreBoardPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t, bool,
                                   Poker::scl::CTouchedListViewCellData& data)
{
    const auto* players = playersOf(list);
    // A row equal to the number of players is valid because row 0 is the caption: with three
    // players, row 3 shows the player at index 2.
    if (players == nullptr || row < 0 || static_cast<std::size_t>(row) > players->size())
        return;
    zad::base::callGuarded(
        "ITbtScoreBoardPanel::fillCell",
        [&]
        {
            if (row == 0)
            {
                if (list == m_activeList.get())
                {
                    setCellText(data, "leftText", text("dlg.table.tbt-score-board-panel.grid.nick"));
                    setCellText(data, "rightText", text("dlg.table.tbt-score-board-panel.grid.buy-in"));
                    setCellText(data, "rightSubText", text("dlg.table.tbt-score-board-panel.grid.result"));
                }
                else
                    setCellText(data, "leftText",
                                text(list == m_leftList.get() ? "dlg.table.tbt-score-board-panel.left-caption"
                                                              : "dlg.table.tbt-score-board-panel.settled-caption"));
                return;
            }
            const Poker::CTbtHistoryPlayerInfoForTable& player = (*players)[static_cast<std::size_t>(row - 1)];
            setCellText(data, "leftText", nameText(player));
            setCellText(data, "rightText", money(player.m_toTable, m_history.m_moneyType));
            // The result is always an amount less what the player brought to the table: the leave
            // amount for those who left, the amount taken from the table for the settled, the sum
            // on the table for the active. An active player with 1000 brought and 1500 on the
            // table shows 500 as won.
            std::int64_t result = 0;
            if (list == m_leftList.get())
                result = saturatedDifference(player.m_leaveAmount, player.m_toTable);
            else if (list == m_settledList.get())
                result = saturatedDifference(player.m_fromTable, player.m_toTable);
            else if (m_seatedCash.count(player.m_playerId) != 0)
                result = saturatedDifference(player.m_sumOnTable, player.m_toTable);
            else
                // A player still in the game shows a result only while seated with cash or in
                // the hand: one who busted, or stood up before the server's record says so,
                // shows none.
                return;
            setCellText(data, "rightSubText", resultText(result));
        });
}

// Builds a cell the way a list would ask for it, without drawing. The data is prepared from the
// layout before fillCell runs, because setCellText writes only into items that are already there.
Poker::scl::CTouchedListViewCellData ITbtScoreBoardPanel::cellOf(Poker::scl::ITouchedListView* list, std::int32_t row)
{
    Poker::scl::CTouchedListViewCellData data;
    if (list != nullptr)
    {
        const CStringUtf8 layout = getCellLayoutName(list, row, 0);
        Poker::scl::ITouchedListView::prepareCellData(list->findCellLayout(layout), false, data);
        fillCell(list, row, 0, false, data);
    }
    return data;
}

// A press inside the live text background keeps the panel open; a press elsewhere, or with no such
// background, hides it with result 0. Both cases return true, so the press counts as handled. The
// point must be in the same coordinates as windowRect.
bool ITbtScoreBoardPanel::handlePress(const Poker::scl::CPoint& point)
{
    Poker::scl::IWindow* background = windowOf(m_textBg);
    if (background != nullptr && background->isValid() && background->windowRect().contains(QPoint(point.x, point.y)))
        return true;
    hideSelf(0);
    return true;
}

}  // namespace Poker::forms
