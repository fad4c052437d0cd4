/*
 * Builds the tournament texts that lists, lobby and info views share: names, speed, game, buy-in,
 * prizes, knockout rewards, and rebuy and add-on prices. Functions with a skin parameter look
 * their texts up there, and the others use the client's current skin or the global strings. Prices
 * and prizes are worked out as amounts first, amounts of one money type are merged, and the parts
 * left are joined with " + ". In the buy-in texts a skin pattern acts as a switch: a "+" in it
 * asks for separate parts, otherwise the sum is shown. Sums and products saturate, so an extreme
 * amount from a record cannot wrap.
 */
#include "utils/skinned/tournament_texts.h"

#include <charconv>
#include <cstddef>

#include "base/str_format.h"
#include "config/client_utils.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/money_format.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kFlagSpecialPrize = 1u << 8;
constexpr std::uint32_t kFlagRapid = 1u << 20;
constexpr std::uint32_t kFlagReEntry = 1u << 21;
constexpr std::uint32_t kFlagFinalFlight = 1u << 30;

// The pattern that decides between parts and sum for the lobby line, and for buyInText when its
// own prefix has none.
constexpr const char* kBuyInEntryFeeKey = "dlg.tournament-lobby.info-tourn-buy-in-entry-fee";

// A light view over the one skins manager, made anew for each text, so that a text follows the
// skin in use at that moment.
Poker::gui::CSkinLSImpl clientSkin()
{
    return Poker::gui::CSkinLSImpl(&Poker::gui::CClientSkinsManager::instance());
}

// The games that tournamentGameText names without a pot text. The lobby line has a longer list of
// its own, so a new letter has to be looked at in both places.
bool isOpenFaceLetter(std::int32_t gameType)
{
    switch (gameType)
    {
    case 'F':
    case 'U':
    case 'I':
    case 'L':
    case 'M':
        return true;
    default:
        return false;
    }
}

bool textsHoldsPlus(const CStringUtf8& text)
{
    return text.findChar('+') != text.end();
}

CStringUtf8 concat(const CStringUtf8& a, const char* b)
{
    CStringUtf8 result(a);
    result.append(b);
    return result;
}

CStringUtf8 tournamentTextsDecimal(std::uint64_t value)
{
    return CStringUtf8::fromUInt64(value);
}

// The knockout value that counts: only while knockout is on.
std::int64_t knockoutValue(const Poker::CTournamentInfo& tournament)
{
    return tournament.m_bntyUseKnockout != 0 ? tournament.m_bntyKnockoutValue : 0;
}

// " + " before a further part when the text already has one.
void tournamentTextsAppendPart(CStringUtf8& text, const CStringUtf8& part)
{
    if (!text.empty())
        text.append(" + ");
    text += part;
}

// The rapid, multi-entry and re-entry texts of a tournament's game.
void appendEntryTexts(CStringUtf8& text, const Poker::CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin)
{
    if ((tournament.m_flags & kFlagRapid) != 0)
        text += skin.getString("dlg.tournament-lobby.info-tourn-game.rapid");
    const bool reEntry = (tournament.m_flags & kFlagReEntry) != 0;
    // Multi-entry and re-entry exclude each other, and the numbers differ: with m_maxEntries 3 the
    // first text says 3, the second says 2, since the first entry is not a re-entry.
    if (tournament.m_maxEntries > 1 && !reEntry)
        text += skin.getStringWithArg("dlg.tournament-lobby.info-tourn-game.multi-entry",
                                      static_cast<unsigned>(tournament.m_maxEntries));
    if (reEntry)
    {
        // A record without entries allows no re-entry, not four billion of them.
        const std::uint32_t reEntries = tournament.m_maxEntries > 0 ? tournament.m_maxEntries - 1 : 0;
        text += skin.getStringWithArg("dlg.tournament-lobby.info-tourn-game.re-entry", static_cast<unsigned>(reEntries));
    }
}

// The buy-in and entry fee by a pattern text: apart when it holds a "+", else summed.
CStringUtf8 buyInAndFee(const Poker::CTournamentInfo& tournament, const CStringUtf8& pattern)
{
    // The pattern is just looked at for its "+"; its other words do not reach the text.
    if (textsHoldsPlus(pattern))
    {
        CStringUtf8 text = moneyText(tournament.m_buyIn, tournament.m_moneyType);
        text.append(" + ");
        text += moneyText(tournament.m_entryFee, entryFeeMoneyType(tournament));
        return text;
    }
    return moneyText(Poker::saturatingAdd(tournament.m_buyIn, tournament.m_entryFee), tournament.m_moneyType);
}

// Main and second amounts of a prize, the second merged into the main one when of its money type.
void mergePrizes(std::int32_t moneyType, std::int32_t secondType, std::int64_t& main, std::int64_t& second)
{
    // 5000 and 1000 of one type become 6000 and 0. The zero matters: callers list amounts above 0,
    // so the second is not shown again. With different types both stay as they are.
    if (moneyType == secondType)
    {
        main = Poker::saturatingAdd(main, second);
        second = 0;
    }
}

// Steps shared by the Spin&Go prize and the prize pool; the bounty pool only for the first.
CStringUtf8 prizeText(const Poker::CTournamentInfoEx& tournament, bool withBounty)
{
    CStringUtf8 text;
    std::int64_t main = tournament.prizePool();
    // Uses the pool before any merging. A second prize or bounty that follows is joined to this
    // text with " + ".
    if (tournament.m_prizeDistribution == 'P' && main == 0)
        text = CStringBundle::getGlobalText("pokerformatter.spin-and-go-prize-pool-undefined");
    std::int64_t second = secondPrizeAmount(tournament);
    const std::int32_t secondType = secondPrizeMoneyType(tournament);
    const bool knockout = tournament.m_bntyUseKnockout != 0;
    // Zero keeps the bounty out of the steps below, which is all that sets the prize pool apart
    // from the Spin&Go prize.
    std::int64_t bounty = withBounty && knockout ? tournament.m_bountyPrizePool : 0;
    mergePrizes(tournament.m_moneyType, secondType, main, second);
    // A bounty of the tournament's own type goes into the main amount; one of another type stays a
    // part of its own. A pool of 5000, a second prize of 1000 of another type and a bounty of 500
    // of the main type give "5500 + 1000".
    if (knockout && tournament.m_moneyType == tournament.m_bntyMoneyType)
    {
        main = Poker::saturatingAdd(main, bounty);
        bounty = 0;
    }
    // Amounts of 0 and below leave no part, so the result may be empty; spinAndGoPrizeText puts
    // "0" there, prizePoolText does not.
    if (main > 0)
        tournamentTextsAppendPart(text, moneyText(main, tournament.m_moneyType));
    if (second > 0)
        tournamentTextsAppendPart(text, moneyText(second, secondType));
    if (bounty > 0)
        tournamentTextsAppendPart(text, formatMoney(bounty, tournament.m_bntyMoneyType, true, true, false));
    return text;
}

// The skin text of the key with "%3" kept: it is hidden from the filling as three carriage
// returns and put back after.
CStringUtf8 tipRow(const CStringUtf8& key, const Poker::gui::CSkinLS& skin, const CStringUtf8& first,
                   const CStringUtf8& second)
{
    CStringUtf8 text = skin.getString(key);
    // Must happen before the filling. A row "%1 for %2, %3" comes back as "<first> for <second>,
    // %3", and the caller can still fill in the last part.
    replaceAll(text, "%3", "\r\r\r");
    text = zad::base::strFormat(text, first, second);
    replaceAll(text, "\r\r\r", "%3");
    return text;
}

}  // namespace

// Gives the field its meaning in one place. The fee can have another money type than the buy-in,
// so the texts that show it apart ask here.
std::int32_t entryFeeMoneyType(const Poker::CTournamentInfo& tournament)
{
    return tournament.m_carried25;
}

// Belongs with secondPrizeAmount: that amount must be written, and compared for merging, with this
// type and not the tournament's.
std::int32_t secondPrizeMoneyType(const Poker::CTournamentInfoEx& tournament)
{
    return tournament.m_carriedEx15;
}

std::int64_t secondPrizeAmount(const Poker::CTournamentInfoEx& tournament)
{
    return tournament.m_carriedEx16;
}

CStringUtf8 tournamentDisplayName(const Poker::CTournamentInfo& tournament)
{
    const Poker::gui::CSkinLSImpl skin = clientSkin();
    // Tested before the qualifying phases, so a final that also has a template id is named as the
    // final.
    if ((tournament.m_flags & kFlagFinalFlight) != 0)
    {
        constexpr const char* kKey = "common-string.tournament.multi-flight-final";
        // The built-in English form stands in when the skin has none, so the name keeps its mark.
        const CStringUtf8 templ = skin.hasString(kKey) ? skin.getString(kKey) : CStringUtf8("%1 - Final");
        return zad::base::strFormat(templ, tournament.m_name);
    }
    if (tournament.m_mphTemplateTournamentId != 0)
    {
        constexpr const char* kKey = "common-string.tournament.multi-flight-qualifying";
        const CStringUtf8 templ = skin.hasString(kKey) ? skin.getString(kKey) : CStringUtf8("%1 - Phase %2 of %3");
        // Phases are stored from 0 and shown from 1: number 0 of 3 reads "Phase 1 of 3". The
        // number is widened to 64 bits before 1 is added, so the highest stored value does not
        // become 0.
        return zad::base::strFormat(templ, tournament.m_name,
                                    tournamentTextsDecimal(static_cast<std::uint64_t>(tournament.m_mphSubphaseNumber) + 1),
                                    tournamentTextsDecimal(tournament.m_mphNumSubphases));
    }
    return tournament.m_name;
}

CStringUtf8 tournamentSpeedNumber(const Poker::CTournamentInfo& tournament)
{
    // Upper limits of the speed classes, each included in its class: a level time of 180 gives 1,
    // 181 gives 2, 900 gives 5 and 901 gives 6. The last limit is the largest 32-bit value, so the
    // loop ends there at the latest and the number stays within the six classes. The limits must
    // stay in rising order.
    static constexpr std::uint32_t kLimits[] = {180, 300, 480, 720, 900, 4294967295u};
    std::uint32_t speed = 1;
    for (const std::uint32_t limit : kLimits)
    {
        if (tournament.m_lvlTime <= limit)
            break;
        ++speed;
    }
    return tournamentTextsDecimal(speed);
}

CStringUtf8 tournamentSpeedText(const Poker::CTournamentInfo& tournament)
{
    // The class number completes the key: a level time of 480 asks for
    // "common-string.tournament-speed-3".
    CStringUtf8 key("common-string.tournament-speed-");
    key += tournamentSpeedNumber(tournament);
    return CStringBundle::getGlobalText(key);
}

CStringUtf8 tournamentGameText(const Poker::CTournamentInfo& tournament)
{
    const Poker::gui::CSkinLSImpl skin = clientSkin();
    CStringUtf8 text;
    if (!isOpenFaceLetter(tournament.m_gameType))
    {
        text += ::PotType.item(tournament.m_potType).text;
        text.append(" ");
    }
    text += ::GameType.item(tournament.m_gameType).text;
    appendEntryTexts(text, tournament, skin);
    return text;
}

CStringUtf8 buyInText(const Poker::CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin,
                      const CStringUtf8& prefix)
{
    const std::int64_t buyIn = tournament.m_buyIn;
    const std::int64_t fee = tournament.m_entryFee;
    const std::int64_t knockout = knockoutValue(tournament);
    const std::int32_t moneyType = tournament.m_moneyType;
    const CStringUtf8 buyInKey = concat(prefix, "buy-in");
    const CStringUtf8 patternKey = concat(prefix, "buy-in-entry-fee");
    // The entry method decides before the amounts do, so a ticket tournament shows no price even
    // when it has one.
    if (tournament.m_entryMethod == 'T')
        return skin.getString(concat(prefix, "buy-in-ticket"));
    // All three have to be 0. A used knockout value alone already makes the tournament one with a
    // price.
    if (buyIn == 0 && fee == 0 && knockout == 0)
        return skin.getString(concat(prefix, "freeroll"));
    if (knockout > 0)
    {
        // Needs a pattern that exists and has no "+" to show one sum. A missing pattern means
        // parts, unlike in the case without knockout, which borrows the lobby's pattern.
        if (skin.hasString(patternKey) && !textsHoldsPlus(skin.getString(patternKey)))
            return skin.getStringWithArg(
                buyInKey, moneyText(Poker::saturatingAdd(Poker::saturatingAdd(buyIn, fee), knockout), moneyType));
        // 1000 with a fee of 100 and a knockout of 500 gives "1000 + 100 + 500", and without the
        // fee "1000 + 500". The whole goes into the buy-in text as one argument.
        CStringUtf8 parts = moneyText(buyIn, moneyType);
        parts.append(" + ");
        if (fee > 0)
        {
            parts += moneyText(fee, entryFeeMoneyType(tournament));
            parts.append(" + ");
        }
        parts += moneyText(knockout, tournament.m_bntyMoneyType);
        return skin.getStringWithArg(buyInKey, parts);
    }
    // Both amounts are there, so there is a choice between parts and sum; with one of them at 0
    // the cases below need no pattern.
    if (buyIn != 0 && fee != 0)
    {
        const CStringUtf8 pattern =
            skin.hasString(patternKey) ? skin.getString(patternKey) : skin.getString(kBuyInEntryFeeKey);
        return skin.getStringWithArg(buyInKey, buyInAndFee(tournament, pattern));
    }
    if (buyIn != 0)
        return skin.getStringWithArg(buyInKey, moneyText(buyIn, moneyType));
    // A fee without a buy-in keeps the zero in front, so a fee of 100 reads "0 + 100" and is not
    // taken for a buy-in.
    if (fee > 0)
    {
        CStringUtf8 parts = moneyText(buyIn, moneyType);
        parts.append(" + ");
        parts += moneyText(fee, entryFeeMoneyType(tournament));
        return skin.getStringWithArg(buyInKey, parts);
    }
    // Reached with a buy-in of 0 and a negative fee or knockout, where there is no price to name.
    return CStringUtf8();
}

CStringUtf8 tournamentInfoBuyInText(const Poker::CTournamentInfo& tournament)
{
    return buyInText(tournament, clientSkin(), "dlg.tournament-info.");
}

CStringUtf8 tournamentInfoGameAndBuyInText(const Poker::CTournamentInfo& tournament)
{
    CStringUtf8 text = tournamentGameText(tournament);
    // The separator is set without a look at the second half, so it also stands when the buy-in
    // text is empty.
    text.append("; ");
    text += tournamentInfoBuyInText(tournament);
    return text;
}

CStringUtf8 tournamentLobbyInfoText(const Poker::CTournamentInfo& tournament)
{
    const Poker::gui::CSkinLSImpl skin = clientSkin();
    const std::int64_t buyIn = tournament.m_buyIn;
    const std::int64_t fee = tournament.m_entryFee;
    const std::int64_t knockout = knockoutValue(tournament);
    const std::int32_t moneyType = tournament.m_moneyType;

    CStringUtf8 text = tournamentDisplayName(tournament);
    if (moneyType == 'P')
        text += skin.getString("common-string.play-money-shortcut");
    // A tournament without a name starts with its price, not with a colon.
    if (!text.empty())
        text.append(": ");

    constexpr const char* kShortKey = "dlg.tournament-lobby.info-tourn-buy-in-entry-fee.short";
    if (buyIn == 0 && fee == 0 && knockout == 0)
    {
        text += skin.getString("common-string.freeroll-for-tournament-lobby");
    }
    else if (skin.hasString(kShortKey))
    {
        text += skin.getStringWithArgs(
            kShortKey, moneyText(buyIn, moneyType), moneyText(fee, entryFeeMoneyType(tournament)),
            moneyText(Poker::saturatingAdd(Poker::saturatingAdd(buyIn, fee), knockout), moneyType));
    }
    else if (buyIn != 0 && fee != 0)
    {
        text += buyInAndFee(tournament, skin.getString(kBuyInEntryFeeKey));
    }
    else if (buyIn != 0)
    {
        text += moneyText(buyIn, moneyType);
    }
    else if (fee != 0)
    {
        text += moneyText(fee, entryFeeMoneyType(tournament));
    }

    text.append(" ");
    // These letters are named without a pot text: the ones of isOpenFaceLetter and four more.
    // Other letters, unknown ones included, get the pot text in front.
    switch (tournament.m_gameType)
    {
    case 'F':
    case 'U':
    case 'I':
    case 'L':
    case 'M':
    case '#':
    case 'V':
    case 'A':
    case 'W':
        break;
    default:
        text += ::PotType.item(tournament.m_potType).text;
        text.append(" ");
        break;
    }
    text += ::GameType.item(tournament.m_gameType).text;
    appendEntryTexts(text, tournament, skin);

    // A guarantee of 0 or less adds nothing, not even the comma.
    if (tournament.m_guaranteedPrizePool > 0)
    {
        text.append(", ");
        text += skin.getStringWithArg("common-string.guaranteed-for-tournament-lobby",
                                      moneyText(tournament.m_guaranteedPrizePool, moneyType));
    }
    return text;
}

CStringUtf8 knockoutRewardText(const Poker::CTournamentInfo& tournament, bool withCommon)
{
    const bool knockout = tournament.m_bntyUseKnockout != 0;
    const bool bounty = tournament.m_bntyUseBounty != 0;
    const bool bountyPro = tournament.m_bntyUseBountyPro != 0;
    // The result ends in a line break in this case too, so a caller can put its next line straight
    // after it.
    if (!knockout && !bounty && !bountyPro)
        return CStringUtf8("\n");
    const Poker::gui::CSkinLSImpl skin = clientSkin();
    const std::int32_t moneyType = tournament.m_bntyMoneyType;
    CStringUtf8 text;
    if (withCommon)
        text = skin.getString("dlg.tournament-lobby.info-tourn-knockout-reward-common");
    if (knockout)
    {
        text.append(" ");
        const CStringUtf8 value = moneyText(tournament.m_bntyKnockoutValue, moneyType);
        // The progressive text has a second argument, the share in percent. The record holds it as
        // a fraction: 0.5 is written as 50 and 0.125 as 12.5.
        if (tournament.m_bntyUseProgressiveKnockout != 0)
        {
            // "%0.13g" of the percentage, written the same in every locale.
            char part[64];
            const auto written = std::to_chars(part, part + sizeof part, tournament.m_bntyProgressiveKnockoutPart * 100,
                                               std::chars_format::general, 13);
            // A failed conversion gives an empty text, because the buffer's contents are then not
            // to be read.
            const CStringUtf8 percent(part, written.ec == std::errc() ? static_cast<std::size_t>(written.ptr - part) : 0);
            text += skin.getStringWithArgs("dlg.tournament-lobby.info-tourn-knockout-prog-any-reward", value, percent);
        }
        else
        {
            text += skin.getStringWithArg("dlg.tournament-lobby.info-tourn-knockout-any-reward", value);
        }
    }
    if (bounty)
    {
        // A comma when a reward stands before, else the blank that sets off the opening text. The
        // next block does the same and has to look at both rewards before it.
        text.append(knockout ? ", " : " ");
        text += skin.getStringWithArg("dlg.tournament-lobby.info-tourn-knockout-bounty-reward",
                                      moneyText(tournament.m_bntyBountyValue, moneyType));
    }
    if (bountyPro)
    {
        text.append(knockout || bounty ? ", " : " ");
        text += skin.getStringWithArg("dlg.tournament-lobby.info-tourn-knockout-bounty-pro-reward",
                                      moneyText(tournament.m_bntyBountyProValue, moneyType));
    }
    text.append("\n");
    return text;
}

CStringUtf8 placesPaidText(const std::vector<Poker::CTournamentPrizeDistribution>& distribution,
                           const Poker::gui::CSkinLS& skin)
{
    // Counts the places that the cache's rule finds in the distribution, not the entries of the
    // distribution. No paid place shows the skin's text for none, not "0".
    const std::size_t paid = Poker::cdm::CTournamentsCache::getPaidPlaces(distribution).size();
    if (paid == 0)
        return skin.getString("common-string.none-value");
    return tournamentTextsDecimal(paid);
}

CStringUtf8 spinAndGoPrizeText(const Poker::CTournamentInfoEx& tournament)
{
    CStringUtf8 text = prizeText(tournament, true);
    // Here an amount is expected at any time, so no prize at all reads as zero.
    if (text.empty())
        text = "0";
    return text;
}

CStringUtf8 prizePoolText(const Poker::CTournamentInfoEx& tournament)
{
    return prizeText(tournament, false);
}

CStringUtf8 playerPrizeText(const Poker::CTournamentInfoEx& tournament, const Poker::CPlayerInTournamentInfo& player)
{
    CStringUtf8 text;
    // A ticket goes before a token: a player marked with both gets the ticket text. Money won
    // besides is joined after it.
    if (player.m_wonTicket || player.m_wonGrantTicket)
    {
        // The ticket's own name is preferred; without one the text tells its price.
        if (!tournament.m_grantTicketTName.empty())
            text = tournament.m_grantTicketTName;
        else
            text = CStringBundle::getGlobalTextWithArgs(
                "pokerformatter.ticket", moneyText(tournament.m_ticketPrice, tournament.m_moneyType));
    }
    else if (player.m_wonTokenPrize)
    {
        text = CStringBundle::getGlobalTextWithArgs(
            "pokerformatter.token", moneyText(tournament.m_tokenPrizeAmount, tournament.m_tokenPrizeMoneyType));
    }
    // Copies, because merging changes both amounts. With 5000 and 1000 of one type the player sees
    // 6000, otherwise "5000 + 1000".
    std::int64_t main = player.m_mainPrizeAmount;
    std::int64_t second = player.m_secondPrizeAmount;
    const std::int32_t secondType = secondPrizeMoneyType(tournament);
    mergePrizes(tournament.m_moneyType, secondType, main, second);
    if (main > 0)
        tournamentTextsAppendPart(text, moneyText(main, tournament.m_moneyType));
    if (second > 0)
        tournamentTextsAppendPart(text, moneyText(second, secondType));
    // Needs both the tournament's flag and the place value 0; other places keep just their own
    // prizes.
    if ((tournament.m_flags & kFlagSpecialPrize) != 0 && player.m_place == 0)
        tournamentTextsAppendPart(text, CStringBundle::getGlobalText("pokerformatter.special-prize"));
    return text;
}

CStringUtf8 addonPriceText(const Poker::CTournamentInfoEx& tournament, const Poker::gui::CSkinLS& skin)
{
    constexpr const char* kFeeRowKey = "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row";
    const CStringUtf8 price = moneyText(tournament.m_addonChipsCost, tournament.m_moneyType);
    // The fee is mentioned when there is one and the skin has a row for it; otherwise the text is
    // the bare add-on price.
    if (tournament.m_addonFee != 0 && skin.hasString(kFeeRowKey))
        return skin.getStringWithArgs(kFeeRowKey, price, moneyText(tournament.m_addonFee, tournament.m_moneyType));
    return price;
}

CStringUtf8 rebuyAddonFeeTipRows(const Poker::CTournamentInfoEx& tournament, const Poker::gui::CSkinLS& skin,
                                 std::int64_t count)
{
    constexpr const char* kRebuyFeeRowKey = "dlg.tournament-lobby.lbl-rebuy-fee-tip-row";
    constexpr const char* kFeeRowKey = "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row";
    const std::int32_t moneyType = tournament.m_moneyType;
    // The cost grows with the count, while the fee below is taken once. For a cost of 1000, a
    // count of 2 and a fee of 100 the row gets 2000 and 100.
    const std::int64_t cost = Poker::saturatingMul(tournament.m_rebuyChipsCost, count);
    CStringUtf8 price = moneyText(cost, moneyType);
    const std::int64_t fee = tournament.m_rebuyFee;
    if (fee == 0)
        return price;
    // The rebuy's own row goes before the one shared with add-ons. If the skin has neither, the
    // price stands without the fee.
    if (skin.hasString(kRebuyFeeRowKey))
    {
        const CStringUtf8 row = skin.getString(kRebuyFeeRowKey);
        // The row's text decides again: with "%2" price and fee stay apart, without it the row's
        // one argument is their sum, 2100 in the example above.
        if (row.find("%2") != row.end())
            return zad::base::strFormat(row, price, moneyText(fee, moneyType));
        return zad::base::strFormat(row, moneyText(Poker::saturatingAdd(cost, fee), moneyType));
    }
    if (skin.hasString(kFeeRowKey))
        return skin.getStringWithArgs(kFeeRowKey, price, moneyText(fee, moneyType));
    return price;
}

CStringUtf8 addonTipRow(const Poker::CTournamentInfoEx& tournament, const CStringUtf8& key,
                        const Poker::gui::CSkinLS& skin)
{
    // The chips are written with the type 'T', the price with the tournament's. The price text may
    // itself be a filled fee row; it goes in as the second argument, and "%3" of the outer row is
    // left to the caller.
    return tipRow(key, skin, moneyText(tournament.m_addonChipsAmount, 'T'), addonPriceText(tournament, skin));
}

CStringUtf8 rebuyTipRow(const Poker::CTournamentInfoEx& tournament, const CStringUtf8& key,
                        const Poker::gui::CSkinLS& skin, std::int64_t count)
{
    // The count has to scale chips and cost alike: 1500 chips at 1000 with a count of 2 show as
    // 3000 chips for 2000.
    return tipRow(key, skin, moneyText(Poker::saturatingMul(tournament.m_rebuyChipsAmount, count), 'T'),
                  rebuyAddonFeeTipRows(tournament, skin, count));
}

}  // namespace Poker::utils
