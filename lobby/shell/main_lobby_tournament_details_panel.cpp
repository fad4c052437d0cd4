/*
 * Shows one tournament's details beside the lobby lists, with buttons to register, unregister,
 * take a seat, re-enter or open its lobby. setTournament picks the tournament; from then on a
 * timer, notifications and the prize table's reply all lead to updateDetails, which reads the
 * record from the data model afresh. The skin decides the form: either a grid, which takes its
 * rows from m_rows through the callbacks at the end, or single labels written by fillLabels.
 * Buttons follow the player's registration and the tournament's state, and clicks are handled here
 * or passed to the listener.
 */
#include "lobby/shell/main_lobby_tournament_details_panel.h"

#include <QPointer>

#include <ctime>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "app/manager/app_manager.h"
#include "app/table_open_gate.h"
#include "app/ui_idiom.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/grid.h"
#include "scl/timer.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "table/gamedata/tournament_info_table_helper.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using P = CMainLobbyTournamentDetailsPanel;

namespace
{

// Bits of the record's m_flags. Bit 9 is looked at only together with state 'R', where it tells
// open late registration from ended.
constexpr std::uint32_t kDetailsFlagLateRegistration = 1u << 9;
constexpr std::uint32_t kFlagRapid = 1u << 20;
constexpr std::uint32_t kFlagReEntry = 1u << 21;
constexpr std::uint32_t kFlagRegistrationClosed = 1u << 30;
constexpr std::uint32_t kPrizeDistributionRequest = 195;
constexpr std::uint32_t kPrizeDistributionResponse = 196;
constexpr std::uint32_t kRegisterInTournament = 45;
constexpr std::uint32_t kUnregisterInTournament = 46;
// The buttons take the lobby's button pictures as the lobby's own buttons do: with their hover
// states, so that a picture of several states is cut into its rows, not into two halves that
// show a band of the next state.
constexpr std::uint32_t kButtonFlags = 11;

// Ties a label to its skin node and caption text. A null captionKey marks a label that starts
// empty and gets its text later from fillLabels. Labels not marked optional are applied without
// asking whether the skin has the node.
struct MainTournamentDetailsPanelLabelNode
{
    P::Label label;
    const char* path;
    const char* captionKey;
    // Labels that are set up only when the skin has their node.
    bool optional;
};

constexpr MainTournamentDetailsPanelLabelNode kDetailsLabelNodes[] = {
    {P::kDetailsCaption, "/lbltournamentdetails", "dlg.mainlobby.lbltournamentdetails", true},
    {P::kAnnouncementsCaption, "/lbltournamentannouncements", "dlg.mainlobby.lbltournamentannouncements", true},
    {P::kName, "/lbltournamentname", nullptr, false},
    {P::kNameRegDate, "/lbltournamentname_reg_date", nullptr, true},
    {P::kSummary, "/lbltournamentinfo", nullptr, true},
    {P::kPrizePoolCaption, "/st_prize_pool_caption", "dlg.mainlobby.selected-tournament-info.prize-pool", false},
    {P::kPrizePool, "/st_prize_pool", nullptr, false},
    {P::kPlayersCaption, "/st_players_registered_caption", "dlg.mainlobby.selected-tournament-info.players-registered",
     false},
    {P::kPlayers, "/st_players_registered", nullptr, false},
    {P::kPaidPlacesCaption, "/st_prize_positions_caption", "dlg.mainlobby.selected-tournament-info.prize-positions",
     false},
    {P::kPaidPlaces, "/st_prize_positions", nullptr, false},
    {P::kRegStartCaption, "/st_registration_start_caption", "dlg.mainlobby.selected-tournament-info.registration-start",
     false},
    {P::kRegStart, "/st_registration_start", nullptr, false},
    {P::kRegStartUtc, "/st_registration_start_utc", nullptr, false},
    {P::kStartCaption, "/st_start_caption", "dlg.mainlobby.selected-tournament-info.start", false},
    {P::kStart, "/st_start", nullptr, false},
    {P::kStartUtc, "/st_start_utc", nullptr, false},
    {P::kRunningCaption, "/st_running_caption", "dlg.mainlobby.selected-tournament-info.running", false},
    {P::kRunning, "/st_running", nullptr, false},
    {P::kFinishedCaption, "/st_finished_caption", "dlg.mainlobby.selected-tournament-info.finished", false},
    {P::kFinishedUtc, "/st_finished_utc", nullptr, false},
    {P::kGameTypeCaption, "/st_game_type_caption", "dlg.mainlobby.selected-tournament-info.game-type", false},
    {P::kGameType, "/st_game_type", nullptr, false},
    {P::kSpeedCaption, "/st_speed_caption", "dlg.mainlobby.selected-tournament-info.speed", false},
    {P::kSpeed, "/st_speed", nullptr, false},
    {P::kStateCaption, "/st_state_caption", "dlg.mainlobby.selected-tournament-info.state", false},
    {P::kState, "/st_state", nullptr, false},
    {P::kBuyInCaption, "/st_buy_in_caption", "dlg.mainlobby.selected-tournament-info.buy-in", false},
    {P::kBuyIn, "/st_buy_in", nullptr, false},
    {P::kBountyCaption, "/st_bounty_caption", "dlg.mainlobby.selected-tournament-info.bounty", false},
    {P::kBounty, "/st_bounty", nullptr, false},
    {P::kLateRegCaption, "/st_late_reg_caption", "dlg.mainlobby.selected-tournament-info.late-reg", false},
    {P::kLateReg, "/st_late_reg", nullptr, false},
};
// Checks the number of entries only. Each label has to stand in the table exactly once, though the
// order is free because setupControls goes by the entry's label.
static_assert(sizeof(kDetailsLabelNodes) / sizeof(kDetailsLabelNodes[0]) == P::kLabelCount, "one node per label");

struct MainTournamentDetailsPanelButtonNode
{
    P::Button button;
    const char* path;
    const char* textKey;
    std::int32_t id;
};

// Both lobby buttons carry kLobbyId, so whoever handles the click need not tell them apart.
// updateButtons shows one or the other.
constexpr MainTournamentDetailsPanelButtonNode kButtonNodes[] = {
    {P::kRegister, "/btn_register_for_tournament", "dlg.mainlobby.btn-register-for-tournament", P::kRegisterId},
    {P::kUnregister, "/btn_unregister_from_tournament", "dlg.mainlobby.btn-unregister-from-tournament",
     P::kUnregisterId},
    {P::kTakeSeat, "/btn_take_seat", "dlg.mainlobby.btn-take-seat", P::kTakeSeatId},
    {P::kReEntry, "/btn_reentry", "dlg.mainlobby.btn-reentry-for-tournament", P::kReEntryId},
    {P::kLobby, "/btn_goto_tournament_lobby", "dlg.mainlobby.btn-goto-tournament-lobby", P::kLobbyId},
    {P::kLobbyAlt, "/btn_goto_tournament_lobby_alt", "dlg.mainlobby.btn-goto-tournament-lobby-alt", P::kLobbyId},
};
static_assert(sizeof(kButtonNodes) / sizeof(kButtonNodes[0]) == P::kButtonCount, "one node per button");

// The values that leave the lobby's value labels empty when no tournament is shown.
constexpr P::Label kValueLabels[] = {P::kName,       P::kNameRegDate, P::kSummary,    P::kPrizePool, P::kPlayers,
                                     P::kPaidPlaces, P::kRegStart,    P::kRegStartUtc, P::kStart,    P::kStartUtc,
                                     P::kRunning,    P::kFinishedUtc, P::kGameType,   P::kSpeed,     P::kState,
                                     P::kBuyIn,      P::kBounty,      P::kLateReg};
// These labels come with their captions because they appear only in some states. They are all
// hidden when no tournament is shown, and fillLabels brings back those that suit the record.
constexpr P::Label kTimeLabels[] = {P::kRegStartCaption, P::kRegStart, P::kRegStartUtc, P::kStartCaption,
                                    P::kStart,           P::kStartUtc, P::kRunningCaption, P::kRunning,
                                    P::kFinishedCaption, P::kFinishedUtc};

Poker::cc::CAppManager* detailsApplication()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// A date may be missing in two ways, as an empty text or as the zero date-time. Both count as not
// set.
bool detailsIsSet(const CStringUtf8& dateTime)
{
    return !dateTime.empty() && dateTime != zad::base::zeroDateTime();
}

// a − b in whole seconds, in 64 bits; a text that is no date-time raises.
std::int64_t detailsSecondsBetween(const CStringUtf8& a, const CStringUtf8& b)
{
    // The division cuts towards zero, so a moment passed by less than a second still gives 0: −500
    // ms becomes 0 and passes the callers' test for "not yet over".
    return zad::base::timeDiffMs(a, b) / 1000;
}

// Compares calendar days, not a span of 24 hours: 23:59:30 and 00:00:30 a minute later are
// different days. A text that does not parse raises here, so fillLabels calls it guarded.
bool detailsSameUtcDay(const CStringUtf8& a, const CStringUtf8& b)
{
    const std::tm first = zad::base::parseDateTime(a);
    const std::tm second = zad::base::parseDateTime(b);
    return first.tm_year == second.tm_year && first.tm_mon == second.tm_mon && first.tm_mday == second.tm_mday;
}

// Values out of range stop at the nearest limit instead of wrapping round: 3,000,000,000 seconds
// become 2,147,483,647, not a negative number.
std::int32_t detailsClampToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Seconds past a date-time, moved within the 32-bit range the date-time texts take.
CStringUtf8 afterSeconds(const CStringUtf8& start, std::int64_t seconds)
{
    return zad::base::addSeconds(start, detailsClampToInt32(seconds));
}

CStringUtf8 detailsDecimal(std::uint64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

CStringUtf8 detailsAmountText(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

std::int64_t detailsSaturatedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // A sum can only overflow when both values have the same sign, so the sign of b alone tells
    // which limit was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// Game types for which summaryLine leaves out the pot text; it handles 'N' before asking. gameLine
// keeps a longer list of its own, so a new game type has to be considered in both places.
bool isChineseOrMixed(std::int32_t gameType)
{
    for (char game : {'F', 'I', 'L', 'M', 'U', '#'})
        if (gameType == game)
            return true;
    return false;
}

Poker::scl::IWindow* detailsWindowOf(Poker::scl::IStatic* label)
{
    return dynamic_cast<Poker::scl::IWindow*>(label);
}

Poker::scl::IWindow* detailsWindowOf(Poker::scl::IButton* button)
{
    return dynamic_cast<Poker::scl::IWindow*>(button);
}

}  // namespace

// Shared by lateRegistrationText and updateButtons, so that the text and the register button agree
// on which tournaments have late registration at all.
bool offersLateRegistration(const Poker::CTournamentInfoEx& tournament) noexcept
{
    return tournament.m_tournamentType == 'S' && tournament.m_lateRegistrationTimeLimit != 0;
}

CMainLobbyTournamentDetailsPanel::CMainLobbyTournamentDetailsPanel(Poker::cdm::CClientDataModel* model,
                                                                   Poker::cc::INotificationFeed* pump,
                                                                   Poker::scl::IButtonEvents* listener,
                                                                   const CStringUtf8& node)
    : CWidgetPokerPanel(model, pump, nullptr, true),
      m_listener(listener),
      m_node(node),
      m_grid(std::make_unique<Poker::scl::CGrid>(this))
{
    // Every label and button object exists from here on, whether or not the skin has a node for
    // it. Other methods therefore use the pointers without a null test and ask only whether the
    // window is valid.
    for (auto& label : m_labels)
        label = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    for (auto& button : m_buttons)
        button = std::make_unique<Poker::scl::CWidgetButton>(this, false, false);
    if (m_node.empty())
        m_node = Poker::cc::isPhoneIdiom() ? "/mainlobby_tournament_details_xphone" : "/mainlobby_tournament_details";
}

CMainLobbyTournamentDetailsPanel::~CMainLobbyTournamentDetailsPanel()
{
    // Controls go first, in reverse order. The grid goes before m_rows because its callbacks read
    // them.
    for (std::size_t i = m_buttons.size(); i > 0; --i)
        m_buttons[i - 1].reset();
    for (std::size_t i = m_labels.size(); i > 0; --i)
        m_labels[i - 1].reset();
    m_grid.reset();
    m_rows.reset();
}

void CMainLobbyTournamentDetailsPanel::initDialog()
{
    CWidgetPokerPanel::initDialog();
    if (!isValid())
        return;
    // Makes up for a setTournament that came before the window existed: that call stores the id
    // and the row helper but returns before filling and starting the timer.
    updateDetails();
    if (m_tournamentId != 0)
        setTimer(kRefreshTimerId, kRefreshIntervalMs, true);
}

void CMainLobbyTournamentDetailsPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    // Chooses between the two forms for the life of the window. With the list node only the grid
    // gets a window, and updateDetails later tells the form by the grid's validity.
    if (hasSkinNode("/lst_info", nullptr))
    {
        loader.applyListProperties(this, -1, m_node + "/lst_info", 0, *m_grid);
        m_grid->setHeaderVisible(false);
        // The list replaces the labels.
        for (auto& label : m_labels)
            if (Poker::scl::IWindow* window = detailsWindowOf(label.get()); window != nullptr && window->isValid())
                window->destroyWindow();
    }
    else
    {
        for (const MainTournamentDetailsPanelLabelNode& entry : kDetailsLabelNodes)
        {
            Poker::scl::IStatic& label = *m_labels[entry.label];
            if (entry.optional && !hasSkinNode(entry.path, detailsWindowOf(&label)))
                continue;
            loader.applyStaticProperties(this, -1, m_node + entry.path, 0,
                                         entry.captionKey != nullptr ? getString(entry.captionKey) : CStringUtf8(),
                                         label);
        }
        // The tournament's name is the room's text: drawn as it came, even where it looks like markup.
        for (Label named : {kName, kNameRegDate})
            m_labels[named]->setPlainTextOnly(true);
    }
    for (const MainTournamentDetailsPanelButtonNode& entry : kButtonNodes)
    {
        Poker::scl::IButton& button = *m_buttons[entry.button];
        // A button without a node gets no window, and showButton and enableButton then pass over
        // it, so skins may leave out any of them.
        if (!hasSkinNode(entry.path, detailsWindowOf(&button)))
            continue;
        CStringUtf8 key = entry.textKey;
        // The second lobby button may have a text of its own; where the strings lack it, it reads
        // like the first.
        if (entry.button == kLobbyAlt && !hasString(key))
            key = "dlg.mainlobby.btn-goto-tournament-lobby";
        loader.applyButtonProperties(this, entry.id, m_node + entry.path, kButtonFlags, getString(key), button,
                                     CStringUtf8(), true);
    }
}

void CMainLobbyTournamentDetailsPanel::setTournament(std::uint32_t tournamentId)
{
    // The previous tournament's prize table says nothing about the new one.
    if (tournamentId != m_tournamentId)
        m_prizes.clear();
    // Stored before anything is refreshed, as updateDetails and updateButtons read the id from the
    // member.
    m_tournamentId = tournamentId;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (tournamentId != 0 && model != nullptr)
    {
        // The helper is bound to one tournament id, so a change needs a new one. It is made anew
        // for the same id too, while the prizes are then kept.
        m_rows = std::make_unique<Poker::utils::CTournamentInfoTableHelper>(*this, *model, tournamentId);
    }
    else
    {
        m_rows.reset();
        if (isValid())
            killTimer(kRefreshTimerId);
    }
    // Without a window only the state is stored; initDialog does the rest when the window comes.
    if (!isValid())
        return;
    updateDetails();
    if (tournamentId != 0)
        setTimer(kRefreshTimerId, kRefreshIntervalMs, true);
}

// A label counts as existing only while it has a valid window. It has none if its optional node is
// missing or the grid took its place, and setText and showLabel then do nothing, so fillLabels can
// address every label whatever the skin.
bool CMainLobbyTournamentDetailsPanel::labelExists(Label which) const
{
    const Poker::scl::IWindow* window = detailsWindowOf(m_labels[which].get());
    return window != nullptr && window->isValid();
}

bool CMainLobbyTournamentDetailsPanel::buttonExists(Button which) const
{
    const Poker::scl::IWindow* window = detailsWindowOf(m_buttons[which].get());
    return window != nullptr && window->isValid();
}

void CMainLobbyTournamentDetailsPanel::setText(Label which, const CStringUtf8& text)
{
    if (labelExists(which))
        detailsWindowOf(m_labels[which].get())->setText(text);
}

void CMainLobbyTournamentDetailsPanel::showLabel(Label which, bool shown)
{
    if (labelExists(which))
        detailsWindowOf(m_labels[which].get())->showWindow(shown);
}

void CMainLobbyTournamentDetailsPanel::showButton(Button which, bool shown)
{
    if (buttonExists(which))
        detailsWindowOf(m_buttons[which].get())->showWindow(shown);
}

void CMainLobbyTournamentDetailsPanel::enableButton(Button which, bool enabled)
{
    if (buttonExists(which))
        detailsWindowOf(m_buttons[which].get())->setEnabled(enabled);
}

std::uint32_t CMainLobbyTournamentDetailsPanel::loggedInPlayer() const
{
    // sink() cannot be called on a const object, hence the cast; nothing is changed through it.
    // Without a model the player id is 0.
    Poker::cdm::CClientDataModel* model = const_cast<P*>(this)->sink().dataModel();
    return model != nullptr ? model->playerState().getPlayerId() : 0;
}

void CMainLobbyTournamentDetailsPanel::updateDetails()
{
    zad::base::callGuarded("CMainLobbyTournamentDetailsPanel::updateDetails", [&] {
        // With a grid no record is read here: the cells come from m_rows when the grid asks for
        // them.
        if (m_grid->isValid())
        {
            m_grid->resort();
            updateButtons();
            return;
        }
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        Poker::CTournamentInfoEx record;
        if (m_tournamentId != 0 && model != nullptr)
            record = model->tournaments().getTournamentInfo(m_tournamentId);
        // Id 0 stands for "no tournament". The default record has it when nothing is chosen or
        // there is no model, and a look-up that brings such a record is treated the same way.
        if (record.m_id == 0)
        {
            for (Label which : kValueLabels)
                setText(which, CStringUtf8());
            for (Label which : kTimeLabels)
                showLabel(which, false);
        }
        else
        {
            fillLabels(record);
        }
    });
    // Guarded on its own, so that a failure while filling the labels does not leave the buttons in
    // their old state.
    zad::base::callGuarded("CMainLobbyTournamentDetailsPanel::updateButtons", [&] { updateButtons(); });
}

// Builds the one-line summary of price and pot. Type 'N' has its own pot text, the types of
// isChineseOrMixed have none, and the rest use the common one. A knockout bounty is added behind
// the last amount as " + " and its value.
CStringUtf8 CMainLobbyTournamentDetailsPanel::summaryLine(const Poker::CTournamentInfoEx& record) const
{
    const CStringUtf8 potType = ::PotType.item(record.m_potType).text;
    CStringUtf8 pot;
    if (record.m_gameType == 'N')
        pot = getStringWithArg("dlg.mainlobby.selected-tourn-pot-text-chinese", potType);
    else if (!isChineseOrMixed(record.m_gameType))
        pot = getStringWithArg("dlg.mainlobby.selected-tourn-pot-text", potType);
    const CStringUtf8 bounty = record.m_bntyUseKnockout != 0
                                   ? CStringUtf8(" + ") + detailsAmountText(record.m_bntyKnockoutValue, record.m_bntyMoneyType)
                                   : CStringUtf8();
    const CStringUtf8 key = "dlg.mainlobby.selected-tournament-info-text";
    const std::int32_t mt = record.m_moneyType;
    const CStringUtf8 global = CStringBundle::getGlobalText(key);
    // The wording decides how many values it is given. With a "+" in the global text, a buy-in of
    // 1000 and a fee of 100 are passed apart, followed by the pot; without one they are passed as
    // a single 1100, saturated rather than wrapped. A changed text must have places for the
    // matching number of values.
    if (global.find("+") != global.end())
        return getStringWithArgs(key, detailsAmountText(record.m_buyIn, mt), detailsAmountText(record.m_entryFee, mt) + bounty, pot);
    return getStringWithArgs(key, detailsAmountText(detailsSaturatedAdd(record.m_buyIn, record.m_entryFee), mt) + bounty, pot);
}

CStringUtf8 CMainLobbyTournamentDetailsPanel::gameLine(const Poker::CTournamentInfoEx& record) const
{
    CStringUtf8 line = ::GameType.item(record.m_gameType).text;
    bool withPot = true;
    // One match is enough to drop the pot type, so these games are shown by name only.
    for (char game : {'F', 'U', 'I', 'L', 'M', '#', 'A', 'V', 'W'})
        withPot = withPot && record.m_gameType != game;
    if (withPot)
        line = ::PotType.item(record.m_potType).text + " " + line;
    if ((record.m_flags & kFlagRapid) != 0)
        line += getString("dlg.mainlobby.selected-tournament-info.rapid");
    // The re-entry flag goes before the entry count. With a maximum of 3 entries, a flagged
    // tournament reads 2 re-entries, as the first entry is none, and an unflagged one reads 3
    // entries. A maximum of 1 or 0 without the flag adds nothing.
    if ((record.m_flags & kFlagReEntry) != 0)
    {
        // No entries at all must not read as four billion re-entries.
        const std::uint32_t reEntries = record.m_maxEntries > 0 ? record.m_maxEntries - 1 : 0;
        line += getStringWithArg("dlg.mainlobby.selected-tournament-info.re-entry", detailsDecimal(reEntries));
    }
    else if (record.m_maxEntries > 1)
    {
        line += getStringWithArg("dlg.mainlobby.selected-tournament-info.multi-entry", detailsDecimal(record.m_maxEntries));
    }
    return line + "\n";
}

// Picks one of five texts: none for tournaments without late registration, the time left while it
// is open, "ended", the closing time when the start is today, or just the length of the period.
// The order counts, since the later cases rely on the earlier ones having been ruled out.
CStringUtf8 CMainLobbyTournamentDetailsPanel::lateRegistrationText(const Poker::CTournamentInfoEx& record,
                                                                   bool startsToday, const CStringUtf8& now) const
{
    if (!offersLateRegistration(record))
        return getString("common-string.none-value");
    // The seat time counts as part of the period: a limit of 3600 and a seat time of 60 close
    // registration 3660 seconds after the start. Both are widened first so that the sum cannot
    // overflow 32 bits.
    const std::int64_t limit = std::int64_t{record.m_lateRegistrationTimeLimit} + std::int64_t{record.m_seatTime};
    const std::int32_t state = record.m_state;
    if (state == 'R' && (record.m_flags & kDetailsFlagLateRegistration) != 0)
    {
        Poker::cdm::CClientDataModel* model = const_cast<P*>(this)->sink().dataModel();
        // The number of entries is turned into the index of the last one: 3 entries ask for index
        // 2. A player with none asks for index 0, which the correction to 1 makes possible;
        // without it the unsigned subtraction would wrap.
        std::uint32_t entries = model != nullptr ? model->getPlayerTournamentNumber(m_tournamentId) : 0;
        if (entries == 0)
            entries = 1;
        std::int64_t seconds = 0;
        const Poker::cdm::CPlayerTournamentStatus status =
            model != nullptr ? model->tournaments().getPlayerStatus(m_tournamentId, entries - 1)
                             : Poker::cdm::CPlayerTournamentStatus();
        // The player's own status is used only if it belongs to this tournament, and the test for
        // 0 keeps two empty ids from passing as a match. Otherwise the time is worked out from the
        // record: with a start at 12:00:00, a period of 3660 seconds and now 12:30:00, −1800 +
        // 3660 leaves 1860 seconds.
        if (status.tournamentId == m_tournamentId && m_tournamentId != 0)
            seconds = Poker::cdm::CTournamentsCache::remainingLateRegistrationSeconds(status);
        else
            seconds = detailsSecondsBetween(record.m_start, now) + limit;
        return getStringWithArg("dlg.mainlobby.selected-tournament-info.late-reg.ends",
                                Poker::utils::formatDateTimePeriod(*this, detailsClampToInt32(seconds), false));
    }
    // State 'R' gets this far only with the late registration flag off, so it means the same here
    // as 'C' and 'D'.
    if (state == 'R' || state == 'C' || state == 'D')
        return getString("dlg.mainlobby.selected-tournament-info.late-reg.ended");
    if (startsToday)
        return getStringWithArg("dlg.mainlobby.selected-tournament-info.late-reg.till",
                                formatSpecialTime(afterSeconds(record.m_start, limit)));
    // For a start on another day only the length is given, and here it is the bare limit without
    // the seat time.
    return getStringWithArg(
        "dlg.mainlobby.selected-tournament-info.late-reg.period",
        Poker::utils::formatDateTimePeriod(*this, detailsClampToInt32(record.m_lateRegistrationTimeLimit), false));
}

void CMainLobbyTournamentDetailsPanel::fillLabels(const Poker::CTournamentInfoEx& record)
{
    // Every field is computed apart: a date the server sent that does not parse empties its own
    // value and no other.
    const auto field = [](const char* where, const std::function<CStringUtf8()>& make) {
        // Whatever `make` had managed before failing is dropped, so a field shows either its full
        // value or nothing.
        CStringUtf8 text;
        if (!zad::base::callGuarded(where, [&] { text = make(); }))
            text.clear();
        return text;
    };
    // Read once and used for all fields, so that countdowns and the day test cannot disagree when
    // midnight falls during the filling.
    const CStringUtf8 now = zad::base::utcNowAsString();
    const std::int32_t state = record.m_state;
    const std::int32_t type = record.m_tournamentType;

    if (labelExists(kSummary))
        setText(kSummary, field("details summary", [&] { return summaryLine(record); }));

    // Registration opening.
    const bool regPending = type != 'G' && type != 'M' && detailsIsSet(record.m_regDate) && state == 'A';
    // Emptied first because the branch below may be skipped, and the text of an earlier record or
    // state would stay.
    setText(kRegStart, CStringUtf8());
    setText(kRegStartUtc, CStringUtf8());
    if (regPending)
    {
        setText(kRegStartUtc, field("details registration date", [&] { return formatSpecialDateTime(record.m_regDate); }));
        setText(kRegStart, field("details registration countdown", [&] {
                    // Positive while the opening lies ahead. Once it has passed but the state is
                    // still 'A', the countdown is blank while the date stays.
                    const std::int64_t seconds = detailsSecondsBetween(record.m_regDate, now);
                    return seconds >= 0 ? Poker::utils::formatDateTimePeriod(*this, detailsClampToInt32(seconds), false)
                                        : CStringUtf8();
                }));
    }
    for (Label which : {kRegStartCaption, kRegStart, kRegStartUtc})
        showLabel(which, regPending);

    // Name.
    const CStringUtf8 name = field("details name", [&] { return Poker::utils::tournamentDisplayName(record); });
    // A skin may have a second place for the name, used while registration is pending and the
    // extra lines are shown. The name then moves between the two labels and the other one is
    // emptied and hidden. Without that label the name stays in one place.
    if (labelExists(kNameRegDate))
    {
        setText(kName, regPending ? CStringUtf8() : name);
        setText(kNameRegDate, regPending ? name : CStringUtf8());
        showLabel(kName, !regPending);
        showLabel(kNameRegDate, regPending);
    }
    else
    {
        setText(kName, name);
    }

    // Start.
    const bool startKnown = type != 'G' && type != 'M' && detailsIsSet(record.m_start);
    // Stays false for an unknown start too, and the display below relies on that to show the dated
    // label, which then holds the text for "no start time".
    bool startsToday = false;
    // A start that does not parse counts as another day.
    if (startKnown)
        zad::base::callGuarded("details start day", [&] { startsToday = detailsSameUtcDay(record.m_start, now); });
    setText(kStart, CStringUtf8());
    setText(kStartUtc, CStringUtf8());
    // The start lines appear only in states 'A' and 'G'; later states have the running or finished
    // lines in their place.
    const bool announcing = state == 'A' || state == 'G';
    if (announcing)
    {
        if (startKnown)
        {
            const CStringUtf8 start = field("details start", [&] {
                const std::int64_t seconds = detailsSecondsBetween(record.m_start, now);
                // Handles a start later today only. With now at 18:00:00, a start at 18:45:00 is
                // 2700 seconds away and gives a countdown, one at 21:00:00 is 10800 away and gives
                // the clock time. A start on another day leaves this empty and goes to kStartUtc
                // as a date.
                if (seconds < 0 || !startsToday)
                    return CStringUtf8();
                if (seconds <= 3600)
                    return getStringWithArg("dlg.mainlobby.selected-tournament-info.start-time.in-hour",
                                            Poker::utils::formatDateTimePeriod(*this, detailsClampToInt32(seconds), false));
                return getStringWithArg("dlg.mainlobby.selected-tournament-info.start-time.today",
                                        formatSpecialTime(record.m_start));
            });
            setText(kStart, start);
            if (!startsToday)
                setText(kStartUtc, field("details start date", [&] {
                            return detailsSecondsBetween(record.m_start, now) >= 0 ? formatSpecialDateTime(record.m_start)
                                                                            : CStringUtf8();
                        }));
        }
        else
        {
            // Types 'G' and 'M' have no fixed start and get a text of their own even if the record
            // holds a date, because startKnown leaves them out.
            setText(kStartUtc, getString(type == 'G'   ? "dlg.mainlobby.selected-tournament-info.sit-and-go"
                                         : type == 'M' ? "dlg.mainlobby.selected-tournament-info.manual"
                                                       : "common-string.none-value"));
        }
    }
    showLabel(kStartCaption, announcing);
    showLabel(kStartUtc, announcing && !startsToday);
    // Reads back the text just set, so a start that has passed or could not be worked out hides
    // the label instead of leaving an empty one. labelExists has to be asked first, as it rules
    // out a null window.
    showLabel(kStart, announcing && startsToday && labelExists(kStart) &&
                          !detailsWindowOf(m_labels[kStart].get())->text().empty());

    // Running.
    const bool running = state == 'S' || state == 'R';
    setText(kRunning, CStringUtf8());
    // The difference is taken the other way round here, now minus start. A start still ahead in a
    // running state gives a negative value and a blank text, not a negative period.
    if (running && detailsIsSet(record.m_start))
        setText(kRunning, field("details running", [&] {
                    const std::int64_t elapsed = detailsSecondsBetween(now, record.m_start);
                    return elapsed >= 0 ? getStringWithArg(
                                              "dlg.mainlobby.selected-tournament-info.running-period",
                                              Poker::utils::formatDateTimePeriod(*this, detailsClampToInt32(elapsed), false))
                                        : CStringUtf8();
                }));
    showLabel(kRunningCaption, running);
    showLabel(kRunning, running);

    // Finished.
    const bool finished = state == 'C' || state == 'D';
    setText(kFinishedUtc, CStringUtf8());
    // The end is taken from m_le. If it is not set, the "none" text stands in, so the caption is
    // not left without a value.
    if (finished)
        setText(kFinishedUtc, field("details end", [&] {
                    return detailsIsSet(record.m_le) ? formatSpecialDateTime(record.m_le) : getString("common-string.none-value");
                }));
    showLabel(kFinishedCaption, finished);
    showLabel(kFinishedUtc, finished);

    // Paid places: each paying place once, never beyond the players registered.
    setText(kPaidPlaces, field("details paid places", [&] {
                // m_prizes is empty after a change of tournament until the prize table's reply
                // arrives, and that reply calls updateDetails, which brings this number up to
                // date.
                return detailsDecimal(Poker::cdm::CTournamentsCache::getPaidPlaces(m_prizes, record.m_plrs[1]).size());
            }));
    setText(kPrizePool, field("details prize pool", [&] { return Poker::utils::spinAndGoPrizeText(record); }));

    setText(kPlayers, field("details players", [&] {
                // In states 'S' and 'R' both counts are shown, m_plrs[0] before m_plrs[1]. States
                // 'G' and 'D' show only m_plrs[1], and the remaining ones, such as 'A' and 'C',
                // show the "none" text.
                if (state == 'S' || state == 'R')
                    return getStringWithArgs("dlg.mainlobby.selected-tournament-info.players-registered.active",
                                             detailsDecimal(record.m_plrs[0]), detailsDecimal(record.m_plrs[1]));
                if (state == 'G' || state == 'D')
                    return getStringWithArg("dlg.mainlobby.selected-tournament-info.players-registered.registered",
                                            detailsDecimal(record.m_plrs[1]));
                return getString("common-string.none-value");
            }));
    setText(kGameType, field("details game", [&] { return gameLine(record); }));
    setText(kSpeed, field("details speed", [&] { return Poker::utils::tournamentSpeedText(record); }));
    setText(kState, field("details state", [&] {
                return Poker::utils::tournamentStateText(record, *this, "dlg.mainlobby.selected-tournament-info.state.");
            }));
    setText(kBuyIn, field("details buy-in", [&] {
                return Poker::utils::buyInText(record, *this, "dlg.mainlobby.selected-tournament-info.buy-in.");
            }));
    // Without a knockout bounty the value is emptied and hidden together with its caption.
    const bool bounty = record.m_bntyUseKnockout != 0;
    setText(kBounty, bounty ? field("details bounty", [&] {
                return getStringWithArg("dlg.mainlobby.selected-tournament-info.bounty.bounty",
                                        detailsAmountText(record.m_bntyKnockoutValue, record.m_bntyMoneyType));
            })
                            : CStringUtf8());
    showLabel(kBountyCaption, bounty);
    showLabel(kBounty, bounty);
    // Needs startsToday and now from above. The day test has had its own guard by then, so a bad
    // start date leads to the text for another day and not to a failure here.
    setText(kLateReg, field("details late registration", [&] { return lateRegistrationText(record, startsToday, now); }));
}

// Sets which buttons are seen and which can be pressed. The two are decided apart: a button may be
// shown but disabled, for instance while its request is unanswered, so that it does not vanish
// under the mouse.
void CMainLobbyTournamentDetailsPanel::updateButtons()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const bool connected = model != nullptr && model->loginState().isConfigured();
    const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();
    // True only if there is a model, which is why the conditions behind `registered` or
    // `connected` below use the model pointer without a test of their own.
    const bool registered =
        connected && loggedIn && m_tournamentId != 0 && model->isRegisteredInTournament(m_tournamentId);
    Poker::CTournamentInfoEx record;
    if (model != nullptr && m_tournamentId != 0)
        record = model->tournaments().getTournamentInfo(m_tournamentId);
    const std::int32_t state = record.m_state;
    // Without a record the state is that of a default record, so registering and unregistering
    // stay disabled until the model knows the tournament.
    const bool known = record.m_id != 0 && record.m_id == m_tournamentId;
    const bool lateOpen = state == 'R' && offersLateRegistration(record) && (record.m_flags & kDetailsFlagLateRegistration) != 0;
    m_offersAction = true;
    // Re-entry goes before everything else: a registered player who may enter again gets that
    // button alone, in place of taking a seat. m_offersAction keeps the true set above.
    if (registered && state == 'R' && model->isReEntryAllowed(m_tournamentId))
    {
        enableButton(kRegister, false);
        showButton(kRegister, false);
        enableButton(kUnregister, false);
        showButton(kUnregister, false);
        showButton(kTakeSeat, false);
        enableButton(kReEntry, true);
        showButton(kReEntry, true);
    }
    else
    {
        // Narrower than `offered` below. In state 'S' the register button is shown for every type
        // but can be pressed only for type 'S'; in state 'R' it needs open late registration for
        // both.
        const bool registerOpen = state == 'G' || (state == 'S' && record.m_tournamentType == 'S') || lateOpen;
        enableButton(kRegister, known && !registered && (record.m_flags & kFlagRegistrationClosed) == 0 && connected &&
                                    !model->isRequestPending(kRegisterInTournament, 0) && registerOpen);
        enableButton(kUnregister, known && registered && connected &&
                                      !model->isRequestPending(kUnregisterInTournament, 0) && state == 'G');
        enableButton(kReEntry, false);
        // For a registered player state 'G' shows unregister and 'S' or 'R' shows take seat. In
        // any other state, such as 'C', no action button is left and m_offersAction becomes false.
        if (registered)
        {
            showButton(kRegister, false);
            showButton(kReEntry, false);
            const bool seated = state == 'S' || state == 'R';
            showButton(kUnregister, state == 'G');
            showButton(kTakeSeat, seated);
            m_offersAction = seated || state == 'G';
        }
        else
        {
            const bool offered = state == 'G' || state == 'S' || lateOpen;
            showButton(kRegister, offered);
            showButton(kUnregister, false);
            showButton(kTakeSeat, false);
            showButton(kReEntry, false);
            m_offersAction = offered;
        }
    }
    // When the skin has the second lobby button, exactly one of the two is shown, depending on
    // whether an action button stands beside it. Without it the first is left untouched.
    if (buttonExists(kLobbyAlt))
    {
        showButton(kLobby, m_offersAction);
        showButton(kLobbyAlt, !m_offersAction);
    }
}

void CMainLobbyTournamentDetailsPanel::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!isValid())
        return;
    // A handler may close the panel: it is not touched once its window or itself is gone.
    QPointer<QObject> guard(object());
    // Changes of other tournaments are passed over. Player changes always refresh, as they can
    // alter the registration and with it the buttons. A request's reply counts only if the request
    // was for the prize distribution.
    zad::base::callGuarded("CMainLobbyTournamentDetailsPanel::handleNotification", [&] {
        const std::int32_t type = notification.type();
        if ((type == Poker::cdm::NTTournamentChanged && notification.objectId() == m_tournamentId) ||
            type == Poker::cdm::NTPlayerChanged || type == Poker::cdm::NTPlayerDetails)
            updateDetails();
        else if (type == Poker::cdm::NTRequestReply && notification.request() != nullptr &&
                 notification.request()->type() == kPrizeDistributionRequest)
            onPrizeDistributionReply(notification);
    });
    // The order matters: the guard and isAlive need nothing from the panel's members, while
    // isValid does and may only be called once both say the panel still exists.
    if (!guard.isNull() && Poker::gui::IPokerDialog::isAlive(this) && isValid())
        CWidgetPokerPanel::handleNotification(notification);
}

void CMainLobbyTournamentDetailsPanel::onPrizeDistributionReply(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    const Poker::CMessage* request = notification.request();
    // A reply of another type, or none at all, leaves the prizes as they are.
    if (reply == nullptr || request == nullptr || reply->type() != kPrizeDistributionResponse)
        return;
    // The tournament is read from the request. If the user went from tournament 7 to 9 before the
    // answer came, the table for 7 is dropped here and does not show up under 9.
    const std::uint32_t id = request->valueHolder<unsigned int>("tournamentId").value();
    if (id != m_tournamentId)
        return;
    using Rows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;
    const Rows& rows = reply->holderAs<Rows>("distributionTable");
    // The new table replaces the old one as a whole; adding to it would count places twice when a
    // reply comes again.
    m_prizes.clear();
    for (const Poker::CTournamentPrizeDistribution& row : rows.values())
        m_prizes.push_back(row);
    updateDetails();
}

void CMainLobbyTournamentDetailsPanel::onTimer(Poker::scl::CTimer* timer)
{
    // The regular refresh keeps countdowns and running times moving even when no notification
    // arrives. The base class gets every timer, this one included.
    if (timer != nullptr && timer->id() == kRefreshTimerId)
        updateDetails();
    CWidgetPokerPanel::onTimer(timer);
}

void CMainLobbyTournamentDetailsPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CMainLobbyTournamentDetailsPanel::onClick", [&] {
        Poker::scl::IWindow* window = detailsWindowOf(button);
        // Clicks are told apart by control id. Taking a seat and re-entering are done here; the
        // rest, such as register, unregister and both lobby buttons, go to the listener. A button
        // without a window counts as id 0 and is passed on too.
        const std::int32_t id = window != nullptr ? window->controlId() : 0;
        if (id == kTakeSeatId)
        {
            takeTournamentSeat();
        }
        else if (id == kReEntryId)
        {
            if (Poker::cc::CAppManager* app = detailsApplication())
                app->registerInTournament(m_tournamentId, loggedInPlayer(), this);
        }
        else if (m_listener != nullptr)
        {
            m_listener->onClick(button);
        }
    });
}

// Opens the tables at which the player's entries sit. A player can have several entries in one
// tournament, each with its own index, so one click may open several windows; an entry that cannot
// be opened does not stop the others.
void CMainLobbyTournamentDetailsPanel::takeTournamentSeat()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::cc::CAppManager* app = detailsApplication();
    if (model == nullptr || m_tournamentId == 0)
        return;
    const Poker::CTournamentInfoEx record = model->tournaments().getTournamentInfo(m_tournamentId);
    // The state is read afresh, as the button may still show what the last refresh found.
    if (record.m_state != 'S' && record.m_state != 'R')
        return;
    std::vector<Poker::CPlayerInTournamentInfo> entries;
    if (app != nullptr)
        app->fillTournamentData(m_tournamentId, loggedInPlayer(), entries);
    for (const Poker::CPlayerInTournamentInfo& entry : entries)
    {
        // Entries whose m_outLevel is anything but −1 are passed over.
        if (entry.m_outLevel != -1)
            continue;
        // No table is assigned to this entry yet, so there is nothing to open. A confirmation is
        // requested for it, with this panel as the receiver.
        if (entry.m_tableId == 0)
        {
            model->requestTournamentConfirm(m_tournamentId, entry.m_plEntryIdx,
                                            static_cast<Poker::cc::IQueuedNotificationSink*>(this));
            continue;
        }
        const Poker::CTableInfo table = model->tables().getTableInfo(entry.m_tableId);
        // The entry names a table that the tables cache does not hold. It is handled like an entry
        // without a table, since a window cannot be opened from an empty record.
        if (table.m_id == 0)
        {
            model->requestTournamentConfirm(m_tournamentId, entry.m_plEntryIdx,
                                            static_cast<Poker::cc::IQueuedNotificationSink*>(this));
            continue;
        }
        // The table windows are registered under their table key, the same for the look-up and
        // for the window the opening brings.
        const CStringUtf8 key = Poker::cc::CTableOpenGate::tableKey(table, entry.m_plEntryIdx);
        if (app == nullptr)
            continue;
        // A window already registered under this key is not opened a second time. The key takes in
        // the entry index, so it is asked for each entry.
        if (app->findPokerDialog(key, true) != nullptr)
            continue;
        if (app->openTable(table, entry.m_plEntryIdx, this, false))
            app->findPokerDialog(key, true);
    }
}

std::int32_t CMainLobbyTournamentDetailsPanel::getRowCount(Poker::scl::CGrid& grid)
{
    // Before a tournament is set there is no helper, and the grid is told it has no rows.
    if (&grid != m_grid.get() || !m_rows)
        return 0;
    return m_rows->rowCount();
}

CStringUtf8 CMainLobbyTournamentDetailsPanel::getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                                          const CStringUtf8& column)
{
    if (&grid != m_grid.get() || !m_rows || row < 0)
        return CStringUtf8();
    CStringUtf8 text;
    zad::base::callGuarded("CMainLobbyTournamentDetailsPanel::getCellText", [&] {
        if (column == "value")
        {
            // The value comes in two parts. If both are filled they are joined by a run of spaces,
            // and if only one is, it stands alone without leading or trailing space.
            const auto value = m_rows->rowValue(row);
            text = value.first;
            if (!value.second.empty())
                text = value.first.empty() ? value.second : value.first + "       " + value.second;
        }
        else
        {
            // Every column other than "value" gets the row's label.
            text = m_rows->rowLabel(row).first;
        }
    });
    // If the work above fails, the cell shows what was stored so far, which is an empty text
    // unless the first part had already been taken.
    return text;
}

CStringUtf8 CMainLobbyTournamentDetailsPanel::getCellToolTip(Poker::scl::CGrid& grid, std::int32_t row,
                                                             const CStringUtf8& column)
{
    // The tool tip repeats the cell's text, so a value too long for its column can still be read
    // in full.
    return getCellText(grid, row, column);
}

bool CMainLobbyTournamentDetailsPanel::isCellMarkup(Poker::scl::CGrid& grid, std::int32_t, const CStringUtf8& column)
{
    // Labels may carry markup, values may not: a value that happens to look like markup is shown
    // as it came.
    return &grid == m_grid.get() && column != "value";
}

void CMainLobbyTournamentDetailsPanel::onRefreshBegin(Poker::scl::CGrid& grid)
{
    // The helper works its rows out again before the grid reads them, so the count and the cells
    // of one pass belong to the same state.
    if (&grid == m_grid.get() && m_rows)
        m_rows->refresh();
}

}  // namespace Poker::forms
