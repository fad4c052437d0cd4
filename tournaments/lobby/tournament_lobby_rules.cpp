/*
 * Decides what the tournament lobby windows offer a player and composes their caption texts,
 * reading everything from the data model and keeping no state of its own. Record and entry
 * statuses are copied first, then gathered by actionButtonFacts into plain facts, from which
 * chooseActionButton picks one button. lobbyWindowActionButton and lobbyWindowShowsRegister then
 * adjust that pick for one window. The choice functions touch nothing but their arguments, so the
 * facts must be gathered anew whenever the model has changed. The rest covers the refresh period,
 * the status requests at start-up and the texts.
 */
#include "tournaments/lobby/tournament_lobby_rules.h"

#include <algorithm>
#include <exception>
#include <string>

#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skin_ls.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tournament_texts.h"
#include "utils/skinned/text_formatter.h"
#include "protocol/records/amount_math.h"
#include "base/str_format.h"

#include <QString>

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// Serves twice: as the option's own default and as the value left in place when reading the option
// throws.
constexpr std::uint32_t kDefaultRefreshSeconds = 30;

// Bounds both the status reads and the status requests: 3 stays 3, 250 becomes 100.
std::uint32_t cappedEntryCount(std::uint32_t count)
{
    return std::min(count, kMaxPlayerEntries);
}

}  // namespace

std::uint32_t tournamentRefreshPeriodMs(const CMiniConfig& config)
{
    // Set before the try, so a throwing read leaves 30 here and the result is 30000 ms.
    std::uint64_t seconds = kDefaultRefreshSeconds;
    try
    {
        seconds = config.customOptionUInt(CStringUtf8("TournamentTablesUpdateInterval"), kDefaultRefreshSeconds);
    }
    catch (const std::exception&)
    {
        // Not a number: the default period.
    }
    // The product is formed in 64 bits so that the clamp sees the true value. With 4294968 s, a
    // 32-bit product would wrap to 704 ms and be raised to the 1 s minimum; here 4294968000 ms is
    // held to 3600000. An option of 0 gives 1000. After the clamp the narrowing cast cannot lose
    // anything.
    const std::uint64_t ms = seconds * 1000u;
    return static_cast<std::uint32_t>(
        std::clamp<std::uint64_t>(ms, kMinRefreshPeriodMs, kMaxRefreshPeriodMs));
}

bool canRegister(const Poker::CTournamentInfoEx& record, const std::vector<Poker::cdm::CPlayerTournamentStatus>& entries)
{
    // Registering is open for any tournament type, and the entries are not looked at.
    if (record.m_state == 'G')
        return true;
    // From here on the type must be 'S'; other types take registrations in state 'G' alone.
    if (record.m_tournamentType != 'S')
        return false;
    if (record.m_state == 'S')
        return true;
    // Late registration needs all three: state 'R', a non-zero time limit and the flag. A limit
    // without the flag, or the flag with limit 0, keeps registration closed.
    if (record.m_state != 'R' || record.m_lateRegistrationTimeLimit == 0 || (record.m_flags & kLateRegistrationFlag) == 0)
        return false;
    // This must be tested before any_of, which returns false for an empty range and would shut out
    // a player who has no entry yet.
    if (entries.empty())
        return true;
    return std::any_of(entries.begin(), entries.end(), [](const Poker::cdm::CPlayerTournamentStatus& status) {
        return Poker::cdm::CTournamentsCache::isLateRegistrationOpen(status);
    });
}

namespace
{

// Statuses are stored in entry order, so index i is entry i and back() is the highest entry read.
// No entries give an empty vector, which callers must check before using back().
std::vector<Poker::cdm::CPlayerTournamentStatus> entryStatuses(Poker::cdm::CClientDataModel& model,
                                                               std::uint32_t tournamentId)
{
    std::vector<Poker::cdm::CPlayerTournamentStatus> statuses;
    const std::uint32_t count = cappedEntryCount(model.getPlayerTournamentNumber(tournamentId));
    for (std::uint32_t i = 0; i < count; ++i)
        statuses.push_back(model.tournaments().getPlayerStatus(tournamentId, i));
    return statuses;
}

}  // namespace

bool canRegister(Poker::cdm::CClientDataModel& model, std::uint32_t tournamentId)
{
    return canRegister(model.tournaments().getTournamentInfo(tournamentId), entryStatuses(model, tournamentId));
}

// The record and the statuses are each copied once and used for several facts, so state, flags,
// canRegister and reEntryOffer all describe the same moment. That is also why the record overload
// of canRegister is called here and not the one that reads the model again.
CActionButtonFacts actionButtonFacts(Poker::cdm::CClientDataModel& model, std::uint32_t tournamentId, bool loggedIn,
                                     bool hasReEntryButton)
{
    CActionButtonFacts facts;
    const Poker::CTournamentInfoEx record = model.tournaments().getTournamentInfo(tournamentId);
    const std::vector<Poker::cdm::CPlayerTournamentStatus> statuses = entryStatuses(model, tournamentId);
    facts.state = record.m_state;
    facts.flags = record.m_flags;
    facts.canRegister = canRegister(record, statuses);
    facts.registered = loggedIn && model.isRegisteredInTournament(tournamentId);
    // The emptiness test has to stand before back(), which is undefined on an empty vector. Since
    // registered already includes loggedIn, a logged-out player is never offered a re-entry.
    facts.reEntryOffer = facts.registered && (record.m_flags & kReEntryFlag) != 0 && record.m_state == 'R' &&
                         hasReEntryButton && !statuses.empty() && statuses.back().reEntryAllowedPersonal;
    facts.registerPending = model.isRequestPending(kRegisterInTournamentRequest, 0);
    facts.unregisterPending = model.isRequestPending(kUnregisterInTournamentRequest, 0);
    facts.confirmPending = model.isRequestPending(kTournamentConfirmRequest, 0);
    facts.hasMarkedEntry = model.hasConfirmedEntry(tournamentId);
    std::vector<Poker::CPlayerInTournamentInfo> entries;
    model.tournaments().getPlayerEntries(tournamentId, model.playerState().getPlayerId(), entries);
    // Without entries this is false, which makes seatStillUsable turn off the seat button of a
    // player with a marked entry.
    facts.hasEntryInPlay = std::any_of(entries.begin(), entries.end(),
                                       [](const Poker::CPlayerInTournamentInfo& entry) { return entry.m_outLevel == -1; });
    return facts;
}

namespace
{

// A registered player seated with an entry may take a seat again only while an entry still plays.
bool seatStillUsable(const CActionButtonFacts& facts, bool enabled)
{
    // This can turn a button off but never on. A registered player with a marked entry, no
    // re-entry offer and no entry in play gets false; with a re-entry offer the passed value
    // stands, because the button is then the re-entry one.
    if (enabled && facts.registered && !facts.reEntryOffer && facts.hasMarkedEntry)
        return facts.hasEntryInPlay;
    return enabled;
}

std::int32_t seatOrReEntry(const CActionButtonFacts& facts)
{
    return facts.reEntryOffer ? kReEntryButton : kTakeSeatButton;
}

}  // namespace

// The branch order matters. 'G' comes first because canRegister is also true there, and the second
// branch would never offer unregistering. canRegister comes before 'R' because during late
// registration both hold, and the 'R' branch gives an unregistered player no button.
CActionButtonChoice chooseActionButton(const CActionButtonFacts& facts)
{
    // The final-flight flag stops new registrations but not a registered player's actions. In
    // state 'G' with the flag set, an unregistered player sees a disabled register button, while a
    // registered one can still unregister.
    const bool mayRegister = facts.registered || (facts.flags & kFinalFlightFlag) == 0;
    CActionButtonChoice choice;
    if (facts.state == 'G')
    {
        choice.index = facts.registered ? kUnregisterButton : kRegisterButton;
        // The pending request checked is the one the shown button would send, so the button stays
        // disabled until that request is no longer pending.
        choice.enabled = mayRegister && !(facts.registered ? facts.unregisterPending : facts.registerPending);
    }
    else if (facts.canRegister)
    {
        choice.index = facts.registered ? seatOrReEntry(facts) : kRegisterButton;
        choice.enabled =
            seatStillUsable(facts, mayRegister && !(facts.registered ? facts.confirmPending : facts.registerPending));
    }
    else if (facts.state == 'R')
    {
        choice.index = facts.registered ? seatOrReEntry(facts) : kNoActionButton;
        // For an unregistered player this gives true although no button was chosen; the reset
        // below clears it, so that equal choices also compare equal in operator==.
        choice.enabled = seatStillUsable(facts, true);
    }
    // No button, nothing to enable.
    if (choice.index == kNoActionButton)
        choice.enabled = false;
    return choice;
}

CActionButtonChoice lobbyWindowActionButton(const CActionButtonFacts& facts)
{
    CActionButtonChoice choice = chooseActionButton(facts);
    // These are the cases in which chooseActionButton took no branch. State 'A' turns into a
    // disabled register button, any other state into none.
    if (facts.state != 'G' && !facts.canRegister && facts.state != 'R')
    {
        choice.enabled = false;
        choice.index = facts.state == 'A' ? kRegisterButton : kNoActionButton;
    }
    return choice;
}

bool lobbyWindowShowsRegister(const CActionButtonFacts& facts, const CActionButtonChoice& choice)
{
    if (choice.index != kRegisterButton)
        return false;
    // While a late registration request is pending the choice is the register button, disabled, so
    // it is hidden. In state 'G' the same pending request leaves the button visible but disabled.
    if (facts.state != 'G' && facts.canRegister)
        return choice.enabled;
    return true;
}

bool isFreeRegistration(const Poker::CTournamentInfoEx& record)
{
    // A knockout counts as a cost only when it is both switched on and non-zero; a value left in
    // the record with the switch off does not.
    const bool knockoutValue = record.m_bntyUseKnockout != 0 && record.m_bntyKnockoutValue != 0;
    return record.m_buyIn == 0 && record.m_entryFee == 0 && !knockoutValue && record.m_entryMethod != 'T';
}

CStringUtf8 tournamentLobbyCaption(const Poker::gui::CSkinLS& texts, const Poker::CTournamentInfoEx& record,
                                   bool loggedIn, const CStringUtf8& playerName)
{
    CStringUtf8 title = texts.getStringWithArgs(CStringUtf8("dlg.tournament-lobby.caption"),
                                                Poker::utils::tournamentDisplayName(record),
                                                CStringUtf8(std::to_string(record.m_id).c_str()),
                                                ::TournamentType.item(record.m_tournamentType).text);
    if (loggedIn)
    {
        title += " ";
        title += texts.getStringWithArg(CStringUtf8("dlg.tournament-lobby.logged-as"), playerName);
    }
    return title;
}

CStringUtf8 loggedInPlayerName(Poker::cdm::CClientDataModel& model)
{
    const Poker::cdm::CUserAccountInfo account = model.playerState().getAccountInfo();
    return Poker::utils::displayedPlayerName(account.nickName, account.displayName);
}

std::uint32_t requestEntryStatuses(Poker::cdm::CClientDataModel& model, const Poker::CTournamentInfoEx& record,
                                   void* requester)
{
    if (record.m_state != 'S' && record.m_state != 'R')
        return 0;
    // At least one request goes out: 0 entries ask for entry 0, 3 entries ask for 0, 1 and 2.
    const std::uint32_t count = std::max<std::uint32_t>(1, cappedEntryCount(model.getPlayerTournamentNumber(record.m_id)));
    for (std::uint32_t i = 0; i < count; ++i)
        model.requestPlayerInTournamentStatus(record.m_id, i, requester);
    return count;
}

CTournamentCaptionParts tournamentCaptionParts(const Poker::CTournamentInfoEx& record, const Poker::gui::CSkinLS& texts)
{
    auto money = [](std::int64_t amount, std::int32_t moneyType) {
        return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
    };
    auto qtext = [](const zad::base::CStringUtf8& text) {
        return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
    };
    CTournamentCaptionParts parts;
    zad::base::CStringUtf8 knockout;
    // Stays 0 without a knockout, so the totals below can add it unconditionally. With buy-in
    // 1000, fee 100 and knockout 500 the text receives 1000, 100 and 1600, followed by the
    // knockout text for 500.
    std::int64_t k = 0;
    if (record.m_bntyUseKnockout != 0 && record.m_bntyKnockoutValue > 0)
    {
        knockout = texts.getStringWithArg("dlg.tournament-lobby.info-tourn-knockout",
                                          money(record.m_bntyKnockoutValue, record.m_bntyMoneyType));
        k = record.m_bntyKnockoutValue;
    }
    const std::int32_t mt = record.m_moneyType;
    // Ticket entry is tested first: its text carries no amounts and no knockout part, whatever the
    // record holds.
    if (record.m_entryMethod == 'T')
        parts.buyIn = texts.getString("dlg.tournament-lobby.info-tourn-buy-in-ticket");
    else if (record.m_entryFee <= 0)
        parts.buyIn = texts.getStringWithArgs("dlg.tournament-lobby.info-tourn-buy-in-no-entry-fee",
                                              money(record.m_buyIn, mt), money(Poker::saturatingAdd(record.m_buyIn, k), mt)) +
                      knockout;
    else
        parts.buyIn =
            texts.getStringWithArgs(
                "dlg.tournament-lobby.info-tourn-buy-in-entry-fee", money(record.m_buyIn, mt), money(record.m_entryFee, mt),
                money(Poker::saturatingAdd(Poker::saturatingAdd(record.m_buyIn, record.m_entryFee), k), mt)) +
            knockout;

    parts.name = Poker::utils::tournamentDisplayName(record);
    if (mt == 'P')
        parts.name += texts.getString("common-string.play-money-shortcut");
    // The skin's format uses the letters t and d as placeholders, so "d t" becomes "%2 %1". Every
    // lowercase t and d is replaced, which means the format cannot contain other words with these
    // letters.
    QString startFormat = qtext(texts.getString("dlg.tournament-lobby.info-table-helper.date-time-td-format"));
    startFormat.replace(QLatin1Char('t'), QStringLiteral("%1"));
    startFormat.replace(QLatin1Char('d'), QStringLiteral("%2"));
    // The time must be the first argument and the date the second, to match the %1 and %2 put in
    // above; the skin's format alone decides which is shown first.
    parts.start = zad::base::strFormat(
        zad::base::CStringUtf8(startFormat.toUtf8().constData()),
        texts.formatTime(record.m_start, qtext(texts.getString("dlg.tournament-lobby.time-format"))),
        texts.formatDateTime(record.m_start, qtext(texts.getString("dlg.tournament-lobby.date-format"))));
    parts.state = (record.m_flags & kLateRegistrationFlag) != 0 ? texts.getString("dlg.tournament-lobby.tournament-state")
                                                                : ::TournamentState.item(record.m_state).text;
    return parts;
}

}  // namespace Poker::forms
