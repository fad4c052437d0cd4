// The tournament lobby window's information labels: title, comment, game and buy-in lines, the
// prize pools and their tip, entries, rebuys, add-ons, paid places and the counters.
#include "tournaments/lobby/tournament_lobby.h"

#include <algorithm>
#include <string>

#include <QFontMetrics>
#include <QString>

#include "config/core/game_parameters.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/amount_math.h"
#include "scl/control.h"
#include "scl/control_text.h"
#include "scl/static.h"
#include "tournaments/lobby/prize_level_rows.h"
#include "tournaments/lobby/tournament_lobby_rules.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// Masks tested against the record's m_flags. The rebuy and re-entry bits have the same values as
// in the entries panel and must stay in step with it.
constexpr std::uint32_t kFlagShootout = 1u << 10;  // "So"
constexpr std::uint32_t kInfoFlagRebuys = 1u << 12;    // "Rb"
constexpr std::uint32_t kInfoFlagAddon = 1u << 14;     // "Ad"
constexpr std::uint32_t kFlagRapid = 1u << 20;
constexpr std::uint32_t kInfoFlagReEntry = 1u << 21;

// Plain digits without grouping. The 64-bit parameter takes both the record's 32-bit counts and
// container sizes without narrowing.
CStringUtf8 tournamentInfoDecimal(std::uint64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// The caller tests the result for empty and puts the "none" text in its place.
CStringUtf8 infoMoneyText(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// Counts the server sends apart: a difference below 0 reads 0.
std::uint32_t less(std::uint32_t from, std::uint32_t taken)
{
    return from > taken ? from - taken : 0;
}

// QString::fromUtf8 takes its length in bytes, not in characters, so the byte size of the string
// is what belongs here.
QString qtext(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

// The null test comes first, so a node without a window can be passed straight in.
bool infoHasWindow(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

}  // namespace

// Rewrites the labels from one copy of the tournament record, in numbered steps. Every access goes
// through the local helpers, which skip nodes the layout lacks, so a skin may leave out labels.
// Some steps depend on earlier ones: the entry counts worked out for the prize tip are used again
// for the entries labels, and the caption is built from what is hidden at that moment. Without a
// model nothing is touched and the labels keep their last texts.
void CTournamentLobby::updateInfoLabels()
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr)
        return;
    const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(tournamentId);
    // Turns a missing or invalid window into null, so the helpers below need only a null test.
    auto window = [this](const char* node) {
        Poker::scl::IWindow* shown = labelWindow(node);
        return infoHasWindow(shown) ? shown : nullptr;
    };
    // Writes the text only when it differs from what is shown. The comparison uses the escaped
    // form, because that is what the window holds; comparing the raw text would rewrite any name
    // with an "&" each time. The tooltip gets the unescaped text and is set even if the label did
    // not change.
    auto setText = [&](const char* node, const CStringUtf8& text, bool tip) {
        Poker::scl::IWindow* target = window(node);
        if (target == nullptr)
            return;
        // The texts are the tournament's data: an "&" in a name shows as itself.
        const CStringUtf8 shown = Poker::scl::escapeMnemonics(text);
        if (target->text() != shown)
            target->setText(shown);
        if (tip)
        {
            if (auto* control = dynamic_cast<Poker::scl::IControl*>(label(node)))
                control->setToolTip(text);
        }
    };
    auto setToolTip = [&](const char* node, const CStringUtf8& text) {
        if (window(node) == nullptr)
            return;
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(label(node)))
            control->setToolTip(text);
    };
    // isHidden equal to the wanted visibility means the window is in the opposite state, so
    // setVisible is called only for a real change.
    auto setShown = [&](const char* node, bool shown) {
        if (Poker::scl::IWindow* target = window(node))
        {
            if (target->isHidden() == shown)
                target->setVisible(shown);
        }
    };
    // A missing label counts as hidden, so the caption line takes over its part as well.
    auto isHidden = [&](const char* node) {
        Poker::scl::IWindow* target = window(node);
        return target == nullptr || target->isHidden();
    };
    const std::uint32_t flags = record.m_flags;
    const bool running = record.m_state == 'R';
    const bool playedOrDone = running || record.m_state == 'D';

    // 1. The pot type is not shown for games that have none to speak of.
    const int game = Poker::CGameParameters::forGameType(record.m_gameType).gameType();
    // The string is a set of game type codes, searched for a single character. Not finding the
    // code means the pot type is shown, so a new game type shows it unless its code is added here.
    const bool potShown = std::string("FUILM#VAW").find(static_cast<char>(game)) == std::string::npos;

    // 2, 3, 4: title, comment and id. The record carries no comment of its own.
    const CStringUtf8 title = Poker::utils::tournamentLobbyInfoText(record);
    setText("/lbltourntitle", title, true);
    const CStringUtf8 comment;
    setText("/lblinfotourncomment", tournamentCommentText(comment), false);
    setToolTip("/lblinfotourncomment", tournamentCommentToolTip(comment));
    // The id goes through a localized pattern, unlike the plain counters further down.
    setText("/lblinfotournid", getStringWithArg("dlg.tournament-lobby.info-tourn-id", record.m_id), false);

    // 5. The players caption.
    if (record.m_state == 'A' || record.m_state == 'G' || record.m_state == 'C')
        setText("/lblcapresultslist",
                getStringWithArg("dlg.tournament-lobby.lbl-registered-players-list", record.m_plrs[1]), false);
    else
        setText("/lblcapresultslist", getString("dlg.tournament-lobby.lbl-results-list"), false);

    // 6. The game line.
    CStringUtf8 gamePart = ::GameType.item(record.m_gameType).text;
    if ((flags & kFlagRapid) != 0)
        gamePart += getString("dlg.tournament-lobby.info-tourn-game.rapid");
    // A limit of 0 or 1 adds nothing. The re-entry flag excludes this wording, so a tournament
    // gets either the multi-entry or the re-entry part, never both.
    if (record.m_maxEntries >= 2 && (flags & kInfoFlagReEntry) == 0)
        gamePart += getStringWithArg("dlg.tournament-lobby.info-tourn-game.multi-entry", record.m_maxEntries);
    // The first entry is not a re-entry: a limit of 3 reads as 2 re-entries. A limit of 0 stays 0
    // instead of wrapping round.
    if ((flags & kInfoFlagReEntry) != 0)
        gamePart += getStringWithArg("dlg.tournament-lobby.info-tourn-game.re-entry", less(record.m_maxEntries, 1));
    const CStringUtf8 potPart = potShown ? ::PotType.item(record.m_potType).text : CStringUtf8();
    const CStringUtf8 moneyPart = ::MoneyType.item(record.m_moneyType).text;
    // Both patterns receive the same three arguments in the same order, so a translation of either
    // can use any of them. The pot part is empty for the games left out above.
    CStringUtf8 gameLine = getStringWithArgs((flags & kInfoFlagRebuys) != 0 ? "dlg.tournament-lobby.info-tourn-game"
                                                                         : "dlg.tournament-lobby.info-tourn-game-no-rebuy",
                                             gamePart, potPart, moneyPart);
    if ((flags & kFlagShootout) != 0)
        gameLine += getString("dlg.tournament-lobby.info-tourn-game-shootout");
    setText("/lblinfotourngame", gameLine, true);

    // 7 to 11: the buy-in line with the knockout part, name, start and state.
    const CTournamentCaptionParts parts = tournamentCaptionParts(record, *this);
    // These refer to members of the local parts object, which lives until the method returns.
    const CStringUtf8& buyIn = parts.buyIn;
    const CStringUtf8& name = parts.name;
    const CStringUtf8& start = parts.start;
    const CStringUtf8& state = parts.state;

    // 12. The caption line carries what its hidden neighbours cannot show; a shown one shows its
    // own part.
    const bool stateHidden = isHidden("/lblinfotournstate");
    const bool buyInHidden = isHidden("/lblinfotournbuyin");
    CStringUtf8 caption;
    // With both labels visible the caption is the name alone. If only the buy-in label is hidden,
    // the pattern gets the name, the buy-in, an empty state and the start, so nothing appears
    // twice.
    if (!stateHidden && !buyInHidden)
        caption = name;
    else
        caption = zad::base::strFormat(getString("dlg.tournament-lobby.info-tourn-caption"), name,
                                       buyInHidden ? buyIn : CStringUtf8(), stateHidden ? state : CStringUtf8(), start);
    // A hidden label is not written to, since its part has already gone into the caption.
    if (!stateHidden)
        setText("/lblinfotournstate", state, false);
    if (!buyInHidden)
        setText("/lblinfotournbuyin", buyIn, false);
    setText("/lblinfotournname", caption, true);

    // 13. The knockout reward.
    setText("/lblinfotournname_bntyreward", Poker::utils::knockoutRewardText(record, true), true);

    // 14, 15. A flight shows its final's pools.
    const Poker::CTournamentInfoEx pools = record.m_mphTemplateTournamentId != 0
                                               ? data->tournaments().getTournamentInfo(record.m_mphFinalTournamentId)
                                               : record;
    const CStringUtf8 none = getString("common-string.none-value");
    const CStringUtf8 total = Poker::utils::spinAndGoPrizeText(pools);
    setText("/lblprizepool", total.empty() ? none : total, false);
    const CStringUtf8 regular = Poker::utils::prizePoolText(pools);
    setText("/lblregprizepool", regular.empty() ? none : regular, false);
    // The regular and bounty pools are shown as a pair, each with its caption, and only when there
    // is a bounty pool. Without one the total says it all, but the hidden labels still get their
    // texts.
    const bool bountyPool = pools.m_bountyPrizePool > 0;
    setShown("/lblregprizepool", bountyPool);
    setShown("/lblregprizepoolcap", bountyPool);
    const CStringUtf8 bounty = infoMoneyText(pools.m_bountyPrizePool, pools.m_bntyMoneyType);
    setText("/lblbountyprizepool", bounty.empty() ? none : bounty, false);
    setShown("/lblbountyprizepool", bountyPool);
    setShown("/lblbountyprizepoolcap", bountyPool);

    // 16. The prize pool's tip.
    const std::uint32_t entered = less(record.m_plrs[1], record.m_numPlayersNotParticipated);
    const std::uint32_t boughtIn = less(entered, record.m_numPlayersWithTickets);
    // The number of entrants depends on the state: the first player count while running, those who
    // entered once done, and all registered before that.
    CStringUtf8 tip = getStringWithArg("dlg.tournament-lobby.prize-tip-entrants",
                                       running                  ? record.m_plrs[0]
                                       : record.m_state == 'D' ? entered
                                                                : record.m_plrs[1]);
    // The lines are appended in display order, and the rebuy and add-on lines each need their own
    // flag.
    if (playedOrDone)
    {
        tip += getStringWithArg("dlg.tournament-lobby.prize-tip-num-buyins-made", boughtIn);
        if ((flags & kInfoFlagRebuys) != 0)
            tip += getStringWithArg("dlg.tournament-lobby.prize-tip-num-rebuy-made", record.m_numberOfRebuyMade);
        if ((flags & kInfoFlagAddon) != 0)
            tip += getStringWithArg("dlg.tournament-lobby.prize-tip-num-addon-made", record.m_numberOfAddonMade);
    }
    // The finished lines are wrapped in one more localized pattern. The tip hangs on the image,
    // not on the pool label.
    setToolTip("/lblprizepoolimg", getStringWithArg("dlg.tournament-lobby.lbl-tip-val", tip));
    auto* pool = dynamic_cast<Poker::scl::IControl*>(label("/lblprizepool"));
    auto* mark = dynamic_cast<Poker::scl::IControl*>(label("/lblprizepoolimg"));
    Poker::scl::IWindow* poolWindow = window("/lblprizepool");
    // Moves the image to just after the pool text. It needs both controls and both windows, and
    // the lobby's own switch for this layout.
    if (prizePoolImageOverlapsLabel && pool != nullptr && mark != nullptr && poolWindow != nullptr &&
        window("/lblprizepoolimg") != nullptr)
    {
        Poker::scl::CPosition rect = pool->currentPosition;
        auto* text = dynamic_cast<Poker::scl::CControlText*>(poolWindow);
        const Poker::scl::CFontDescription font = text != nullptr ? text->font() : Poker::scl::CFontDescription();
        // A label without a fixed width is measured from its text in its own font, so this has to
        // run after the pool text was set above.
        if (!rect.widthGiven)
            rect.width = QFontMetrics(font.font()).horizontalAdvance(qtext(poolWindow->text()));
        // Points to pixels at 96 per inch: 12 points give 16 pixels, and two thirds of that,
        // rounded down to 10, is the gap before the image.
        const auto f = static_cast<std::int32_t>(font.pointSize() * 96.0 / 72.0);
        Poker::scl::CPosition place = mark->currentPosition;
        // A label at 100 with a width of 80 and a gap of 10 puts the image's left edge at 190. For
        // an image 20 wide, a centre anchor moves x to 200 and an end anchor to 210, as x then
        // refers to the middle or the right edge.
        std::int64_t left = std::int64_t{rect.left()} + rect.width + f * 2 / 3;
        if (place.hAnchor == Poker::scl::CPosition::kAnchorCentre)
            left += place.width / 2;
        else if (place.hAnchor == Poker::scl::CPosition::kAnchorEnd)
            left += place.width;
        // The sum is kept in 64 bits and clamped to the widget limits before it is narrowed, so
        // extreme positions cannot overflow.
        place.x = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, -Poker::scl::CPosition::kMaxWidgetExtent,
                                                                     Poker::scl::CPosition::kMaxWidgetExtent));
        mark->currentPosition = place;
        mark->updatePosition();
    }

    // 17. The multi-flight note.
    if (record.m_mphTemplateTournamentId != 0)
        setText("/lbl-multiflight-prize-pool-note", getString("dlg.tournament-lobby.multiflight-prize-pool-note"), false);
    else
        setText("/lbl-multiflight-prize-pool-note", CStringUtf8(), false);
    setShown("/lbl-multiflight-prize-pool-note", record.m_mphTemplateTournamentId != 0);

    // 18, 19. Entries, buy-ins, rebuys and add-ons.
    for (const auto& [cap, value] : {std::pair{"/lbl-entries-cap", "/lbl-entries-val"},
                                     std::pair{"/lbl-num-buyins-cap", "/lbl-num-buyins-val"}})
    {
        // A value is shown only if its caption exists in the layout, so a number never stands
        // there without a label.
        const bool shown = playedOrDone && window(cap) != nullptr;
        setShown(cap, shown);
        setShown(value, shown);
    }
    // In other states the labels are hidden, so their old texts are left alone.
    if (playedOrDone)
    {
        // Uses the same counts as the prize tip, so the label and the tip agree for a running or
        // finished tournament.
        setText("/lbl-entries-val", tournamentInfoDecimal(running ? record.m_plrs[0] : entered), false);
        setText("/lbl-num-buyins-val", tournamentInfoDecimal(boughtIn), false);
    }
    const bool rebuys = (flags & kInfoFlagRebuys) != 0 && playedOrDone;
    for (const auto& [cap, value] : {std::pair{"/lbl-rebuys-cap", "/lbl-rebuys-val"},
                                     std::pair{"/lbl-addons-cap", "/lbl-addons-val"}})
    {
        const bool shown = rebuys && window(cap) != nullptr;
        setShown(cap, shown);
        setShown(value, shown);
    }
    if (rebuys)
    {
        setText("/lbl-rebuys-val", tournamentInfoDecimal(record.m_numberOfRebuyMade), false);
        if ((flags & kInfoFlagAddon) != 0)
            setText("/lbl-addons-val", tournamentInfoDecimal(record.m_numberOfAddonMade), false);
    }

    // 20. Paid places: counted up to the entries, so an open-ended row ends at the last entry.
    const std::size_t places = prizePlacesCount(prizeRows, record.m_plrs[1]);
    // Zero places reads as the "none" text and not as 0.
    setText("/lblprizeplacesnum", places > 0 ? tournamentInfoDecimal(places) : none, false);

    // 21. A timed tournament pays by its own rule instead of the list.
    const bool timed = record.m_playingTimeLimit != 0 &&
                       (record.m_playingTimeoutPrizeType == 'E' || record.m_playingTimeoutPrizeType == 'S');
    // Needs the explanatory label as well as the rule. A layout without that label keeps the list
    // and the number of places, so the user still sees some prize information.
    if (timed && window("/lblprizedistributioninfo") != nullptr)
    {
        if (prizeDistributionList.isValid())
            prizeDistributionList.setVisible(false);
        setShown("/lblprizeplacesnumcap", false);
        setShown("/lblprizeplacesnum", false);
        setText("/lblprizedistributioninfo",
                getString(record.m_playingTimeoutPrizeType == 'E'
                              ? "dlg.tournament-lobby.lbl-equal-prizes-distribution-info"
                              : "dlg.tournament-lobby.lbl-stack-based-prizes-distribution-info"),
                false);
        setShown("/lblprizedistributioninfo", true);
    }
    else
    {
        // Undoes each step of the other branch, because the same window can be updated again after
        // the record has changed.
        if (prizeDistributionList.isValid())
            prizeDistributionList.setVisible(true);
        setShown("/lblprizeplacesnumcap", true);
        setShown("/lblprizeplacesnum", true);
        setText("/lblprizedistributioninfo", CStringUtf8(), false);
        setShown("/lblprizedistributioninfo", false);
    }

    // 22. The counters, from a fresh record.
    const Poker::CTournamentInfoEx counted = data->tournaments().getTournamentInfo(tournamentId);
    // Counts the table ids held in the cache for this tournament; the two lines below take their
    // numbers from the record.
    setText("/lbltables", tournamentInfoDecimal(data->tournaments().getTournamentTableIds(tournamentId).size()), false);
    setText("/lblonline", tournamentInfoDecimal(counted.m_plrs[1]), false);
    setText("/lblseated", tournamentInfoDecimal(counted.m_plrs[0]), false);
}

}  // namespace Poker::forms
