/*
 * Fills the labels of a tournament information panel from the cached record and keeps its clock
 * and countdowns moving. setupPanelControls ties the labels to the skin's nodes, restart sets the
 * timer, and each tick or matching notification runs updateInfo, which works out the texts again
 * from a newly read record. Labels that the skin lacks are passed over by exists, so the code sets
 * texts without knowing which skin is in use. Times are measured against serverNow, the client's
 * clock corrected by the server offset.
 */
#include "lobby/shell/tournament_common_info_panel.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>
#include <string>

#include "app/ui_idiom.h"
#include "base/date_time.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/control.h"
#include "scl/timer.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "utils/skinned/tournament_status_texts.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Bits tested in the record's m_flags. Late registration also turns the display state 'R' into
// 'L'.
constexpr std::uint32_t kCommonInfoFlagLateRegistration = 1u << 9;
constexpr std::uint32_t kFlagShootout = 1u << 10;
constexpr std::uint32_t kFlagRebuys = 1u << 12;

// Where each label lies in the skin, in the order the set-up applies them; a caption gets the
// text of its key once.
struct TournamentCommonInfoPanelLabelNode
{
    ITournamentCommonInfoPanel::Label label;
    // Appended to skinNode(). A null caption key marks a value label, which starts empty and gets
    // its text from the clock or the update methods.
    const char* path;
    const char* captionKey;
};

using P = ITournamentCommonInfoPanel;
// Each entry names its label, so the order here need not follow the enum.
constexpr TournamentCommonInfoPanelLabelNode kCommonInfoLabelNodes[] = {
    {P::kId, "/lblinfotournid", nullptr},
    {P::kName, "/lblinfotournname", nullptr},
    {P::kState, "/lblinfotournstate", nullptr},
    {P::kTag, "/lblinfotourntag", nullptr},
    {P::kStyleLabel, "/lblinfotournstylelabel", nullptr},
    {P::kStartLeft, "/lblinfotournstartleft", nullptr},
    {P::kLateRegLeft, "/lblinfotournlateregleft", nullptr},
    {P::kGame, "/lblinfotourngame", nullptr},
    {P::kBuyInLine, "/lblinfotournbuyin", nullptr},
    {P::kTables, "/lbltables", nullptr},
    {P::kTablesCaption, "/lblcaptables", "dlg.tournament-lobby.lbl-tables"},
    {P::kOnline, "/lblonline", nullptr},
    {P::kOnlineCaption, "/lblcaponline", "dlg.tournament-lobby.lbl-online"},
    {P::kSeated, "/lblseated", nullptr},
    {P::kSeatedCaption, "/lblcapseated", "dlg.tournament-lobby.lbl-seated"},
    {P::kTime, "/lbltime", nullptr},
    {P::kTimeCaption, "/lblcaptime", "dlg.tournament-lobby.lbl-time"},
    {P::kChips, "/lblchips", nullptr},
    {P::kChipsCaption, "/lblcapchips", "dlg.tournament-lobby.lbl-chips"},
    {P::kStatus, "/lblstatus", nullptr},
    {P::kComment, "/lblcomment", nullptr},
    {P::kStatusCaption, "/lblcapstatus", "dlg.tournament-lobby.lbl-status"},
    {P::kRegStart, "/lblregstart", nullptr},
    {P::kRegStartCaption, "/lblcapregstart", "dlg.tournament-lobby.lbl-registration-at"},
    {P::kStart, "/lblstart", nullptr},
    {P::kStartCaption, "/lblcapstart", "dlg.tournament-lobby.lbl-tournament-start-at"},
    {P::kStarted, "/lblstarted", nullptr},
    {P::kStartedCaption, "/lblcapstarted", "dlg.tournament-lobby.lbl-tournament-started-at"},
    {P::kRunningTime, "/lblrunningtime", nullptr},
    {P::kRunningTimeCaption, "/lblcaprunningtime", "dlg.tournament-lobby.lbl-running-time"},
    {P::kEnded, "/lblended", nullptr},
    {P::kEndedCaption, "/lblcapended", "dlg.tournament-lobby.lbl-finished-at"},
    {P::kTotalTime, "/lbltotaltime", nullptr},
    {P::kTotalTimeCaption, "/lblcaptotaltime", "dlg.tournament-lobby.lbl-total-time"},
    {P::kGameType, "/lblgametype", nullptr},
    {P::kGameTypeCaption, "/lblcapgametype", "dlg.tournament-lobby.lbl-game-type"},
    {P::kBuyIn, "/lblbuyin", nullptr},
    {P::kBuyInCaption, "/lblcapbuyin", "dlg.tournament-lobby.lbl-buy-in"},
    {P::kPrizePool, "/lblprizepool", nullptr},
    {P::kPrizePoolCaption, "/lblcapprizepool", "dlg.tournament-lobby.lbl-prize-pool"},
    {P::kLateReg, "/lbllatereg", nullptr},
    {P::kLateRegCaption, "/lblcaplatereg", "dlg.tournament-lobby.lbl-late-reg"},
    {P::kBountyCaption, "/lblcapbounty", "dlg.tournament-lobby.info-tourn-knockout-reward-common"},
    {P::kBounty, "/lblbounty", nullptr},
    {P::kPlayersCaption, "/lblcapplayers", "dlg.tournament-lobby.lbl-players"},
    {P::kPlayers, "/lblplayers", nullptr},
    {P::kPlacesPaidCaption, "/lblcapplacespaid", "dlg.tournament-lobby.lbl-places-paid"},
    {P::kPlacesPaid, "/lblplacespaid", nullptr},
};
// This compares counts only. A label listed twice in place of another would still pass, so a new
// entry needs a look at its label too.
static_assert(sizeof(kCommonInfoLabelNodes) / sizeof(kCommonInfoLabelNodes[0]) == P::kLabelCount, "one node per label");

bool commonInfoIsSet(const CStringUtf8& dateTime)
{
    // An empty text and the zero date both count as "no date"; callers test this before they
    // calculate with a date.
    return !dateTime.empty() && dateTime != zad::base::zeroDateTime();
}

// a − b in whole seconds, in 64 bits: the server's dates may lie far apart.
std::int64_t commonInfoSecondsBetween(const CStringUtf8& a, const CStringUtf8& b)
{
    // The division cuts toward zero: 1999 ms gives 1 second, and -999 ms gives 0, not -1.
    return zad::base::timeDiffMs(a, b) / 1000;
}

bool commonInfoSameUtcDay(const CStringUtf8& a, const CStringUtf8& b)
{
    const std::tm first = zad::base::parseDateTime(a);
    const std::tm second = zad::base::parseDateTime(b);
    // Compares calendar days, not distance: 23:59 and 00:01 are two minutes apart but on different
    // days.
    return first.tm_year == second.tm_year && first.tm_mon == second.tm_mon && first.tm_mday == second.tm_mday;
}

// Narrows without wrapping: 3,000,000,000 becomes 2,147,483,647 instead of a negative number.
std::int32_t commonInfoClampToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int64_t commonInfoSaturatedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which limit to return.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

std::int64_t saturatedSub(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    // A difference overflows only when the signs differ, so the test is the reverse of the one for
    // a sum: the largest value minus -1 stays at the largest value.
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return difference;
}

CStringUtf8 commonInfoAmountText(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

CStringUtf8 commonInfoDecimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

Poker::scl::IWindow* commonInfoWindowOf(const std::unique_ptr<Poker::scl::IStatic>& label)
{
    // The labels are held as IStatic, while text, visibility and position belong to IWindow. The
    // cast gives null for an empty pointer, which exists relies on.
    return dynamic_cast<Poker::scl::IWindow*>(label.get());
}

}  // namespace

// Reduces the record's state to the letters the skin and texts know. 'S' is shown as 'G', 'R'
// becomes 'L' while the late registration flag is set, and an unlisted state becomes 'U'.
std::int32_t tournamentDisplayState(const Poker::CTournamentInfo& tournament)
{
    switch (tournament.m_state)
    {
    case 'A':
    case 'C':
    case 'D':
        return tournament.m_state;
    case 'G':
    case 'S':
        return 'G';
    case 'R':
        return (tournament.m_flags & kCommonInfoFlagLateRegistration) != 0 ? 'L' : 'R';
    default:
        return 'U';
    }
}

// Gives the suffix that picks a skin variant, such as "[state=L]" for 'L'. 'U' and anything else
// unlisted give an empty text, which setupPanelControls takes as "no variant".
CStringUtf8 tournamentStateSelector(std::int32_t displayState)
{
    switch (displayState)
    {
    case 'A':
    case 'C':
    case 'D':
    case 'G':
    case 'L':
    case 'R':
        // The letter is put into a one-character string first, because adding the number itself
        // would not give the letter.
        return CStringUtf8("[state=") + CStringUtf8(std::string(1, static_cast<char>(displayState)).c_str()) + "]";
    default:
        return CStringUtf8();
    }
}

ITournamentCommonInfoPanel* ITournamentCommonInfoPanel::createInstance(std::int32_t kind,
                                                                       Poker::cdm::CClientDataModel* model,
                                                                       Poker::cc::INotificationFeed* pump,
                                                                       std::uint32_t tournamentId,
                                                                       const CStringUtf8& node)
{
    // The kind picks the base panel class. An unknown kind gives null, so the caller must test the
    // result.
    switch (kind)
    {
    case 0:
        return new CTournamentCommonInfoPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, tournamentId, node);
    case 1:
        return new CTournamentCommonInfoPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, tournamentId, node);
    default:
        return nullptr;
    }
}

// Only stores its arguments. The model may be null, and the methods below test it before use; the
// labels are made separately by createLabels.
ITournamentCommonInfoPanel::ITournamentCommonInfoPanel(Poker::cdm::CClientDataModel* model,
                                                       std::uint32_t tournamentId, const CStringUtf8& node)
    : m_model(model), m_tournamentId(tournamentId), m_node(node)
{
}

ITournamentCommonInfoPanel::~ITournamentCommonInfoPanel()
{
    // Releases the labels from last to first, while the panel's other members still exist.
    for (std::size_t i = m_labels.size(); i > 0; --i)
        m_labels[i - 1].reset();
}

CStringUtf8 ITournamentCommonInfoPanel::skinNode() const
{
    if (!m_node.empty())
        return m_node;
    return Poker::cc::isPhoneIdiom() ? "/tournamentinfopanel_xphone" : "/tournamentinfopanel";
}

// Must run before setupPanelControls, which dereferences every label. The labels are made without
// a parent; the form is passed as their parent when the skin is applied.
void ITournamentCommonInfoPanel::createLabels(std::int32_t kind)
{
    for (auto& label : m_labels)
        label.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
}

// Guards the setters below: a label without a window, or with one that is not valid, is left
// alone. It says nothing about visibility, so a hidden label still exists.
bool ITournamentCommonInfoPanel::exists(Label which) const
{
    Poker::scl::IWindow* window = commonInfoWindowOf(m_labels[which]);
    return window != nullptr && window->isValid();
}

void ITournamentCommonInfoPanel::setText(Label which, const CStringUtf8& text)
{
    // Every text here is the tournament's data (its name may be "Turbo Sit&Go"): an "&" shows as
    // itself, never as a mnemonic.
    if (exists(which))
        commonInfoWindowOf(m_labels[which])->setText(Poker::scl::escapeMnemonics(text));
}

void ITournamentCommonInfoPanel::showLabel(Label which, bool shown)
{
    if (exists(which))
        commonInfoWindowOf(m_labels[which])->showWindow(shown);
}

// An empty text hides the value together with its caption, so no caption is left standing alone.
// Callers return an empty text to mean "does not apply".
void ITournamentCommonInfoPanel::setShownText(Label value, Label caption, const CStringUtf8& text)
{
    setText(value, text);
    showLabel(value, !text.empty());
    showLabel(caption, !text.empty());
}

void ITournamentCommonInfoPanel::setTournamentId(std::uint32_t id)
{
    // The same id changes nothing. Before the form is valid only the id is stored, and the set-up
    // then reads it from the member.
    if (id == m_tournamentId)
        return;
    m_tournamentId = id;
    if (form().isValid())
        restart();
}

void ITournamentCommonInfoPanel::restart()
{
    // Forgets the letter of the former tournament, so that updateInfo takes the new one.
    m_stateLetter = kUnknownState;
    form().setTimer(kClockTimerId, kClockIntervalMs, true);
    // Runs one tick at once; otherwise the old texts would stand until the timer first fires.
    onClockTick();
}

void ITournamentCommonInfoPanel::setupPanelControls()
{
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    Poker::scl::IWindow* parent = &form();
    const CStringUtf8 node = skinNode();
    Poker::CTournamentInfoEx record;
    // The record is needed here only for the state label's variant. Without a model the default
    // record is used.
    if (m_model != nullptr)
        record = m_model->tournaments().getTournamentInfo(m_tournamentId);
    const CStringUtf8 selector = tournamentStateSelector(tournamentDisplayState(record));
    for (const TournamentCommonInfoPanelLabelNode& entry : kCommonInfoLabelNodes)
    {
        const std::unique_ptr<Poker::scl::IStatic>& label = m_labels[entry.label];
        const CStringUtf8 text = entry.captionKey != nullptr ? dialog().getString(entry.captionKey) : CStringUtf8();
        // The skin may style the state label per display state.
        if (entry.label == kState && !selector.empty() && loader.hasNode(node + entry.path + selector))
        {
            loader.applyStaticProperties(parent, -1, node + entry.path + selector, 0, text, *label);
            continue;
        }
        if (dialog().controlHasSkinNode(entry.path, commonInfoWindowOf(label)))
            loader.applyStaticProperties(parent, -1, node + entry.path, 0, text, *label);
    }
}

// Gives the server's time by moving the client's UTC time back by the offset. A client 90 seconds
// ahead has offset 90, so -90 seconds are added; without a model the client's time is used as it
// is.
CStringUtf8 ITournamentCommonInfoPanel::serverNow() const
{
    const std::int64_t offset = m_model != nullptr ? m_model->miniConfig().serverClockOffset() : 0;
    // The offset is the client's clock minus the server's.
    const std::int32_t back = commonInfoClampToInt32(offset);
    // The smallest 32-bit number has no positive counterpart, and negating it would overflow, so
    // it is mapped to the largest one.
    const std::int32_t move =
        back == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -back;
    return zad::base::addSeconds(zad::base::utcNowAsString(), move);
}

void ITournamentCommonInfoPanel::onClockTick()
{
    // The time is formatted only if the skin has a clock label.
    if (exists(kTime))
    {
        CStringUtf8 text;
        const bool shown = zad::base::callGuarded("ITournamentCommonInfoPanel::clock",
                                                  [&] { text = dialog().formatTime(serverNow(), QString()); });
        // If formatting failed, the clock goes blank rather than showing an old time.
        setText(kTime, shown ? text : CStringUtf8());
    }
    // Runs on every tick, with or without a clock label, because the countdowns depend on the
    // current time.
    updateInfo();
}

void ITournamentCommonInfoPanel::handlePanelNotification(const Poker::cdm::CNotification& notification)
{
    // The cache reports other tournaments too; only the two listed types for this panel's id cause
    // an update.
    if ((notification.type() == kTournamentChanged || notification.type() == kTournamentDetails) &&
        notification.objectId() == m_tournamentId)
        updateInfo();
}

// Splits the price into base, commission, knockout and fee. With a buy-in of 1000, no commission,
// a knockout of 200 counted inside the buy-in and a fee of 50, the base is 800, the first argument
// reads as 800 + 200, and the total is 800 + 50 + 200 = 1050. With the knockout outside the
// buy-in, the base stays 1000 and the total is 1250.
CStringUtf8 ITournamentCommonInfoPanel::buyInLine(const Poker::CTournamentInfoEx& record)
{
    const Poker::gui::CSkinLS& strings = dialog();
    const std::int64_t knockout = record.m_bntyUseKnockout != 0 ? record.m_bntyKnockoutValue : 0;
    const std::int64_t commission = record.m_clubBuyinCommission;
    // The amounts come from the record unchecked, so the sums here stop at the 64-bit limits
    // instead of overflowing.
    std::int64_t base = saturatedSub(record.m_buyIn, commission);
    const CStringUtf8 knockoutPart =
        knockout > 0 ? zad::base::formatArg1(" + %1", commonInfoAmountText(knockout, record.m_bntyMoneyType)) : CStringUtf8();
    const CStringUtf8 commissionPart =
        commission > 0 ? zad::base::formatArg1(" + %1", commonInfoAmountText(commission, record.m_bntyMoneyType)) : CStringUtf8();
    const bool knockoutInBuyIn =
        m_model != nullptr && m_model->miniConfig().values().ClubEnableKnockoutAsPartOfBuyIn;
    // The knockout is taken out of the base only when the configuration counts it inside the
    // buy-in; otherwise the same text would show it as an extra on top of the full buy-in.
    if (record.m_bntyUseKnockout != 0 && record.m_bntyKnockoutValue > 0 && knockoutInBuyIn)
        base = saturatedSub(base, record.m_bntyKnockoutValue);

    // Entry by ticket has a fixed text, so none of the amounts above are used.
    if (record.m_entryMethod == 'T')
        return strings.getString("dlg.tournament-lobby.info-tourn-buy-in-ticket");
    const std::int32_t mt = record.m_moneyType;
    if (record.m_entryFee > 0)
    {
        const CStringUtf8 first = commonInfoAmountText(base, mt) + commissionPart + knockoutPart;
        const CStringUtf8 fee = commonInfoAmountText(record.m_entryFee, mt);
        // A skin that defines the special string gets two arguments and no total; the ordinary
        // string takes the total as a third.
        if (strings.hasString("dlg.tournament-lobby.info-tourn-buy-in-entry-fee-special"))
            return strings.getStringWithArgs("dlg.tournament-lobby.info-tourn-buy-in-entry-fee-special", first, fee);
        const std::int64_t total = commonInfoSaturatedAdd(commonInfoSaturatedAdd(base, record.m_entryFee), knockout);
        return strings.getStringWithArgs("dlg.tournament-lobby.info-tourn-buy-in-entry-fee", first, fee,
                                         commonInfoAmountText(total, mt));
    }
    const CStringUtf8 key = strings.hasString("dlg.tournament-lobby.info-tourn-buy-in-no-entry-fee-special")
                                ? "dlg.tournament-lobby.info-tourn-buy-in-no-entry-fee-special"
                                : "dlg.tournament-lobby.info-tourn-buy-in-no-entry-fee";
    // Without a fee the commission and knockout parts follow the finished string, while with a fee
    // they are inside its first argument.
    return strings.getStringWithArgs(key, commonInfoAmountText(base, mt), commonInfoAmountText(commonInfoSaturatedAdd(base, knockout), mt)) +
           commissionPart + knockoutPart;
}

// Gives an empty text when late registration is not open, which makes updateInfo hide the label.
CStringUtf8 ITournamentCommonInfoPanel::lateRegistrationLeft(const Poker::CTournamentInfoEx& record,
                                                             const CStringUtf8& now)
{
    const Poker::gui::CSkinLS& strings = dialog();
    if (record.m_state != 'R' || (record.m_flags & kCommonInfoFlagLateRegistration) == 0)
        return CStringUtf8();
    std::int64_t seconds = 0;
    std::uint32_t entries = m_model != nullptr ? m_model->getPlayerTournamentNumber(m_tournamentId) : 0;
    // The player's last entry has the index entries - 1. Zero is raised to 1 because the number is
    // unsigned and 0 - 1 would wrap to a huge index; three entries give index 2.
    if (entries == 0)
        entries = 1;
    Poker::cdm::CPlayerTournamentStatus status;
    if (m_model != nullptr)
        status = m_model->tournaments().getPlayerStatus(m_tournamentId, entries - 1);
    // The player's own status comes first, if it belongs to this tournament; the test for 0 keeps
    // a status with id 0 from matching a panel without an id. Otherwise the time is counted from
    // the start: begun 600 seconds ago, with a limit of 900 and a seat time of 60, it leaves -600
    // + 900 + 60 = 360 seconds. Without a start date there is nothing to count, and the "none"
    // text is returned.
    if (m_model != nullptr && status.tournamentId == m_tournamentId && m_tournamentId != 0)
        seconds = Poker::cdm::CTournamentsCache::remainingLateRegistrationSeconds(status);
    else if (commonInfoIsSet(record.m_start))
        seconds = commonInfoSecondsBetween(record.m_start, now) + std::int64_t{record.m_lateRegistrationTimeLimit} +
                  std::int64_t{record.m_seatTime};
    else
        return strings.getString("common-string.none-value");
    // A countdown past its end shows no time left: the period text has no sign.
    seconds = std::max<std::int64_t>(seconds, 0);
    return zad::base::formatArg1(strings.getString("dlg.tournament-lobby.late-reg-left"),
                                 Poker::utils::formatDateTimePeriod(strings, commonInfoClampToInt32(seconds), false));
}

void ITournamentCommonInfoPanel::updateInfo()
{
    Poker::gui::CSkinLS& strings = dialog();
    Poker::CTournamentInfoEx record;
    if (m_model != nullptr)
        record = m_model->tournaments().getTournamentInfo(m_tournamentId);
    // Taken only while the letter is unknown, so later updates keep the first one until restart
    // clears it.
    if (m_stateLetter == kUnknownState)
        m_stateLetter = tournamentDisplayState(record);
    const std::int32_t state = record.m_state;
    const std::int32_t type = record.m_tournamentType;
    const bool startSet = commonInfoIsSet(record.m_start);
    // Stays true only if the game type is none of the listed letters. For those letters the pot
    // text is left out of the game texts.
    bool withLimit = true;
    for (char game : {'F', 'U', 'I', 'L', 'M', '#', 'V', 'A', 'W'})
        withLimit = withLimit && record.m_gameType != game;
    const CStringUtf8 gameText = ::GameType.item(record.m_gameType).text;
    const CStringUtf8 potText = withLimit ? ::PotType.item(record.m_potType).text : CStringUtf8();
    const auto period = [&](std::int64_t seconds) {
        return Poker::utils::formatDateTimePeriod(strings, commonInfoClampToInt32(seconds), false);
    };
    // Every field is computed apart: a date the server sent that does not parse empties its own
    // value and no other.
    CStringUtf8 now;
    const auto field = [&](const char* where, const std::function<CStringUtf8()>& make) {
        CStringUtf8 text;
        if (!zad::base::callGuarded(where, [&] { text = make(); }))
            text.clear();
        return text;
    };
    // The start, the registration's and the late registration's ends are the room's dates: the
    // countdowns run on the room's clock, as the lobby's lists and the clock of this panel do.
    now = field("ITournamentCommonInfoPanel::now", [this] { return serverNow(); });

    setText(kId, field("info id", [&] {
        return strings.getStringWithArg("dlg.tournament-lobby.info-tourn-id", record.m_id);
    }));
    setText(kGame, field("info game", [&] {
        const char* key = (record.m_flags & kFlagRebuys) != 0 ? "dlg.tournament-lobby.info-tourn-game"
                                                               : "dlg.tournament-lobby.info-tourn-game-no-rebuy";
        CStringUtf8 text = strings.getStringWithArgs(key, gameText, potText, ::MoneyType.item(record.m_moneyType).text);
        // Added before the name is put around the text, so the string with the name contains the
        // shootout part too.
        if ((record.m_flags & kFlagShootout) != 0)
            text += strings.getString("dlg.tournament-lobby.info-tourn-game-shootout");
        if (strings.hasString("dlg.tournament-lobby.info-tourn-game-with-name"))
            text = strings.getStringWithArgs("dlg.tournament-lobby.info-tourn-game-with-name",
                                             Poker::utils::tournamentDisplayName(record), text);
        return text;
    }));
    setText(kBuyInLine, field("info buy-in line", [&] { return buyInLine(record); }));
    setText(kStatus, field("info status", [&] { return Poker::utils::tournamentStatusText(record, strings); }));
    // The record carries no comment text of its own: the comment line stays empty.
    setText(kComment, CStringUtf8());
    setText(kName, field("info name", [&] { return Poker::utils::tournamentDisplayName(record); }));
    setText(kState, field("info state", [&] {
        return Poker::utils::tournamentStateText(record, strings, "dlg.tournament-lobby.state.");
    }));
    // Must follow the name and state texts, because it measures the name as it now stands.
    placeStateLabel();
    setText(kTag, record.m_tag);
    setText(kStyleLabel, field("info style", [&] {
        // A style that does not parse, or has no label, gives an empty text.
        const Poker::utils::CSkinTextStyle style(record.m_style);
        return style.m_valid && style.hasLabel() ? style.m_label : CStringUtf8();
    }));

    // The registration date matters only before registration opens, in state 'A'. The types 'G'
    // and 'M' never show it, even when the record has one.
    setShownText(kRegStart, kRegStartCaption, field("info registration", [&] {
        const bool regSet = type != 'G' && type != 'M' && commonInfoIsSet(record.m_regDate);
        return regSet && state == 'A' ? strings.formatSpecialDateTime(record.m_regDate) : CStringUtf8();
    }));
    setShownText(kStart, kStartCaption, field("info start", [&] {
        // Without a start date the types 'G' and 'M' still get a fixed text that says how they
        // begin; for other types the pair is hidden.
        if (!startSet)
        {
            if (type == 'G')
                return strings.getString("dlg.tournament-lobby.sitandgo-tournament");
            if (type == 'M')
                return strings.getString("dlg.tournament-lobby.manual-start");
            return CStringUtf8();
        }
        // In state 'C' the date is shown whether it is past or ahead, so this must come before the
        // checks against the clock.
        if (state == 'C')
            return strings.formatSpecialDateTime(record.m_start);
        if (state != 'A' && state != 'G')
            return CStringUtf8();
        const std::int64_t seconds = commonInfoSecondsBetween(record.m_start, now);
        // A start that has already passed is not announced as coming.
        if (seconds < 0)
            return CStringUtf8();
        // The day is compared before the hour: at 23:50 a start at 00:10 shows the full date,
        // though it is only 20 minutes away.
        if (!commonInfoSameUtcDay(record.m_start, now))
            return strings.formatSpecialDateTime(record.m_start);
        // The limit is inclusive: 3600 seconds shows as a countdown, 3601 as the time of day.
        if (seconds <= 3600)
            return strings.getStringWithArg("dlg.tournament-lobby.start-time.in-hour", period(seconds));
        return strings.getStringWithArg("dlg.tournament-lobby.start-time.today",
                                        strings.formatSpecialTime(record.m_start));
    }));
    const CStringUtf8 startLeft = field("info start left", [&] {
        // This countdown is for state 'G' and a start on the current UTC day; the label is hidden
        // in other cases.
        if (state != 'G' || !startSet || !commonInfoSameUtcDay(record.m_start, now))
            return CStringUtf8();
        return strings.getStringWithArg("dlg.tournament-lobby.start-time-left",
                                        period(commonInfoSecondsBetween(record.m_start, now)));
    });
    // This label and the late registration one have no caption of their own, so their text and
    // visibility are set directly instead of through setShownText.
    setText(kStartLeft, startLeft);
    showLabel(kStartLeft, !startLeft.empty());
    const CStringUtf8 lateRegLeft = field("info late registration left", [&] { return lateRegistrationLeft(record, now); });
    setText(kLateRegLeft, lateRegLeft);
    showLabel(kLateRegLeft, !lateRegLeft.empty());
    // The start is shown as a past date only in state 'D'; in states 'S' and 'R' the running time
    // below takes its place.
    setShownText(kStarted, kStartedCaption, field("info started", [&] {
        return startSet && state == 'D' ? strings.formatSpecialDateTime(record.m_start) : CStringUtf8();
    }));
    setShownText(kRunningTime, kRunningTimeCaption, field("info running time", [&] {
        if (!startSet || (state != 'S' && state != 'R'))
            return CStringUtf8();
        // The order is now minus start, the reverse of the countdowns. A negative result means the
        // start is still ahead on the server's clock, and the pair is hidden.
        const std::int64_t seconds = commonInfoSecondsBetween(now, record.m_start);
        return seconds >= 0 ? strings.getStringWithArg("dlg.tournament-lobby.running-time", period(seconds))
                            : CStringUtf8();
    }));
    const bool endSet = commonInfoIsSet(record.m_le);
    setShownText(kEnded, kEndedCaption, field("info ended", [&] {
        return endSet && state == 'D' ? strings.formatSpecialDateTime(record.m_le) : CStringUtf8();
    }));
    setShownText(kTotalTime, kTotalTimeCaption, field("info total time", [&] {
        if (!endSet || state != 'D' || !startSet)
            return CStringUtf8();
        const std::int64_t seconds = commonInfoSecondsBetween(record.m_le, record.m_start);
        // Both dates must be set. A length of zero or less is hidden, whereas the running time
        // above does show zero.
        return seconds > 0 ? strings.getStringWithArg("dlg.tournament-lobby.total-time", period(seconds))
                           : CStringUtf8();
    }));
    setText(kChips, commonInfoDecimal(record.m_startFunds));
    // The pot text is joined only when there is one, so the other games get no leading space.
    setText(kGameType, withLimit ? potText + " " + gameText : gameText);
    setText(kBuyIn, field("info buy-in", [&] {
        return Poker::utils::buyInText(record, strings, "dlg.tournament-lobby.");
    }));
    setText(kPrizePool, field("info prize pool", [&] { return Poker::utils::spinAndGoPrizeText(record); }));
    setShownText(kLateReg, kLateRegCaption, field("info late registration", [&] {
        const std::int64_t limit = record.m_lateRegistrationTimeLimit;
        // Only type 'S' with a limit that is not zero has this line; otherwise value and caption
        // are hidden.
        if (type != 'S' || limit == 0)
            return CStringUtf8();
        const bool open = (record.m_flags & kCommonInfoFlagLateRegistration) != 0;
        // In state 'R' a cleared flag means that late registration is over, whatever the dates
        // say.
        if (state == 'R' && !open)
            return strings.getString("dlg.tournament-lobby.late-reg.ended");
        if (state == 'R' && startSet)
        {
            // Counts from the start and, unlike lateRegistrationLeft, does not ask for the
            // player's own status. Begun 1200 seconds ago, with a limit of 900 and a seat time of
            // 60, it gives -240, which is shown as 0.
            const std::int64_t left = commonInfoSecondsBetween(record.m_start, now) + limit + std::int64_t{record.m_seatTime};
            return strings.getStringWithArg("dlg.tournament-lobby.late-reg.ends",
                                            period(std::max<std::int64_t>(left, 0)));
        }
        // Outside state 'R', or without a start date, the whole length of the period is shown
        // instead of a countdown.
        return zad::base::formatArg1(strings.getString("dlg.tournament-lobby.late-reg.period"), period(limit));
    }));
    const bool hasBounty =
        record.m_bntyUseKnockout != 0 || record.m_bntyUseBounty != 0 || record.m_bntyUseBountyPro != 0;
    showLabel(kBountyCaption, hasBounty);
    setText(kBounty, field("info bounty", [&] {
        // The flag tells the formatter that the skin has no bounty caption. A caption that is only
        // hidden counts as present, so the showLabel call above does not change the answer.
        return Poker::utils::knockoutRewardText(record, !exists(kBountyCaption));
    }));
    showLabel(kBounty, hasBounty);
    setText(kPlayers, field("info players", [&] {
        return Poker::utils::CTournamentListCellFormatter(&record, "players", strings).text();
    }));
    setText(kPlacesPaid, field("info places paid", [&] {
        std::vector<Poker::CTournamentPrizeDistribution> prizes;
        // Without a model an empty list goes to placesPaidText.
        if (m_model != nullptr)
            prizes = m_model->tournaments().getPrizeDistribution(m_tournamentId);
        return zad::base::formatArg1(strings.getString("dlg.tournament-lobby.places-paid"),
                                     Poker::utils::placesPaidText(prizes, strings));
    }));
    updateCounts();
}

// Reads the cache for itself, so it needs nothing from updateInfo. Without a model the table count
// is 0.
void ITournamentCommonInfoPanel::updateCounts()
{
    Poker::CTournamentInfoEx record;
    std::size_t tables = 0;
    if (m_model != nullptr)
    {
        record = m_model->tournaments().getTournamentInfo(m_tournamentId);
        tables = m_model->tournaments().getTournamentTableIds(m_tournamentId).size();
    }
    setText(kTables, commonInfoDecimal(static_cast<std::int64_t>(tables)));
    // The array is read in the reverse of the labels' order here: index 1 is online, index 0 is
    // seated.
    setText(kOnline, commonInfoDecimal(record.m_plrs[1]));
    setText(kSeated, commonInfoDecimal(record.m_plrs[0]));
}

// Moves the state label to just behind the end of the name's text. With the name at x 10, its text
// 120 wide, a gap of 8 and the state label at x 200, the shift is 10 + 120 - 200 + 8 = -62, which
// puts the label at 138. From there the next run gives 0 and moves nothing.
void ITournamentCommonInfoPanel::placeStateLabel()
{
    if (!exists(kName) || !exists(kState))
        return;
    Poker::scl::IWindow* name = commonInfoWindowOf(m_labels[kName]);
    Poker::scl::IWindow* state = commonInfoWindowOf(m_labels[kState]);
    const Poker::scl::CPosition stateRect = state->windowRect();
    Poker::scl::CPosition nameRect = name->windowRect();
    // Only a state label whose centre lies within the name's area is moved; a skin that places it
    // elsewhere keeps its own layout.
    if (!nameRect.toRect().contains(stateRect.toRect().center()))
        return;
    Poker::scl::CSize measured;
    // A name label with images is not measured, and its full width counts as occupied.
    if (m_labels[kName]->images().isEmpty())
    {
        name->measureText(measured, name->text(), nameRect.width, nullptr);
        nameRect.width = measured.width;
    }
    Poker::scl::CSize blank;
    // The width of one "_" in the name's own font is the gap between the two.
    name->measureText(blank, "_", name->windowRect().width, nullptr);
    // Added up in 64 bits, so extreme positions cannot overflow before the clamp below.
    const std::int64_t shift =
        std::int64_t{nameRect.x} + nameRect.width - stateRect.x + std::int64_t{blank.width};
    if (shift == 0)
        return;
    auto* control = dynamic_cast<Poker::scl::IControl*>(m_labels[kState].get());
    if (control == nullptr)
        return;
    Poker::scl::IControl& label = *control;
    // Saved before the move and put back after it, so the shift affects the current position and
    // never becomes part of the skin's design position.
    const Poker::scl::CPosition design = label.designPosition;
    Poker::scl::CPosition moved = label.currentPosition;
    moved.x = commonInfoClampToInt32(std::int64_t{moved.x} + shift);
    label.setPosition(moved);
    label.designPosition = design;
}

}  // namespace Poker::forms
