/*
 * Fills the rows of an entries panel from a tournament record, the cached player list and the
 * cached prize distribution. The template in the header routes both refreshValues and a matching
 * prize notification into refreshEntriesRows, which recomputes every row from scratch and pushes
 * texts and visibility into the panel. ownStanding supplies the user's rank and leaves the index
 * of the matching entry in a member, which the refresh reads straight afterwards. The previous
 * rank and its trend survive between refreshes and are cleared by startRefresh, so a trend needs
 * two ranked refreshes since the last start.
 */
#include "tournaments/lobby/tournament_lobby_entries_info_panel.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/date_time.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tournaments/lobby/player_in_tournament_comparator.h"
#include "tournaments/lobby/prize_level_rows.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Masks tested against m_flags. Either rebuy bit is enough to show the re-buys row.
constexpr std::uint32_t kEntriesInfoPanelFlagRebuys = 1u << 12;
constexpr std::uint32_t kEntriesInfoPanelFlagDoubleRebuys = 1u << 13;
constexpr std::uint32_t kEntriesInfoPanelFlagReEntry = 1u << 21;

// Gates the rank, re-entries, re-buys and paid places rows. The state is a character code held in
// an integer, so 'A', for example, gives false and those rows stay hidden.
bool isPlayed(std::int32_t state)
{
    return state == 'S' || state == 'R' || state == 'D';
}

}  // namespace

// Works in two linear passes and writes m_ownIndex only when it returns a non-zero standing. With
// an order of A, B, own entry, C, second own entry, the best own entry has two entries before it
// and the result is 3.
std::size_t ITournamentLobbyEntriesInfoPanel::ownStanding(
    const std::vector<Poker::CPlayerInTournamentInfo>& players, const Poker::CTournamentInfoEx& record,
    Poker::cdm::CClientDataModel& model)
{
    // The position the user's first entry would take in the players tab's "rank" order, without
    // sorting the list: the user's best entry, then the entries ranked before it. Entries equal
    // under the order have no defined order in the tab either.
    const bool useDisplayName =
        model.miniConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    const CPlayerInTournamentComparator order(record, "rank", true, model.countries(), useDisplayName);
    const std::uint32_t self = model.currentPlayerId();
    // The list size stands for "none found yet". The loop tests for it before comparing, so
    // players[best] is never read with that value.
    std::size_t best = players.size();
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].m_id == self && (best == players.size() || order.less(players[i], players[best])))
            best = i;
    if (best == players.size())
        return 0;
    std::size_t before = 0;
    for (const Poker::CPlayerInTournamentInfo& player : players)
        if (order.less(player, players[best]))
            ++before;
    // An index into the vector passed in, so it is meaningful only for that same list and until
    // the list changes.
    m_ownIndex = best;
    return before + 1;
}

ITournamentLobbyEntriesInfoPanel* ITournamentLobbyEntriesInfoPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    std::uint32_t tournamentId, const CStringUtf8& nodePath)
{
    switch (kind)
    {
        case 0:
            return new CTournamentLobbyEntriesInfoPanelImpl<Poker::gui::CWidgetPokerPanel>(
                model, pump, tournamentId, nodePath);
        case 1:
            return new CTournamentLobbyEntriesInfoPanelImpl<Poker::gui::CQuickPokerPanel>(
                model, pump, tournamentId, nodePath);
        default:
            return nullptr;
    }
}

ITournamentLobbyEntriesInfoPanel::~ITournamentLobbyEntriesInfoPanel() = default;

// The paid places row is computed from the cached prize distribution, so it has to be redone when
// a new distribution arrives. Distributions of other tournaments are ignored.
void ITournamentLobbyEntriesInfoPanel::handleEntriesNotification(
    ITournamentLobbyInfoPanelBase& panel, const Poker::cdm::CNotification& notification)
{
    if (notification.type() == Poker::cdm::NTPrizeDistribution &&
        notification.objectId() == panel.tournamentId())
        panel.refreshValues();
}

void ITournamentLobbyEntriesInfoPanel::refreshEntriesRows(ITournamentLobbyInfoPanelBase& panel)
{
    const Poker::CTournamentInfoEx record = panel.beginRefresh();
    Poker::cdm::CClientDataModel* model = panel.model();
    const std::int32_t state = record.m_state;
    // False for a null model, which is why the rank branch below can dereference the model without
    // a test of its own.
    const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();
    const bool registeredSelf = record.m_playerRegistered != 0;

    // The player list is copied once per refresh, only when a row needs it.
    std::vector<Poker::CPlayerInTournamentInfo> players;
    bool copied = false;
    const auto copyPlayers = [&]
    {
        if (!copied && model != nullptr)
            players = model->tournaments().getTournamentPlayers(panel.tournamentId());
        // Set even without a model: the list then stays empty and later callers in this refresh do
        // not try again.
        copied = true;
    };

    // Own rank and its trend.
    std::int32_t rank = -1;
    bool left = false;
    // When a condition fails or no own entry is found, the rank stays -1 and the stored previous
    // rank and trend are left as they were.
    if (loggedIn && registeredSelf && isPlayed(state))
    {
        copyPlayers();
        const std::size_t position = ownStanding(players, record, *model);
        // The position is checked against the 32-bit maximum before it is narrowed, since -1 is
        // reserved for "no rank".
        if (position != 0 && position <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        {
            const Poker::CPlayerInTournamentInfo& found = players[m_ownIndex];
            rank = static_cast<std::int32_t>(position);
            left = found.m_outLevel != -1;
            // A player who is out has a final place, so the trend is dropped. Otherwise, going
            // from 12 to 9 gives -1 and from 9 to 11 gives 1. An unchanged rank keeps the earlier
            // trend, and the first rank after a reset sets none.
            if (left)
                m_rankTrend = 0;
            else if (m_previousRank != -1 && m_previousRank != rank)
                m_rankTrend = rank > m_previousRank ? 1 : -1;
            m_previousRank = rank;
        }
    }

    // Re-entries: the entries after a player's first.
    std::int64_t reEntries = -1;
    // The row needs the flag, a non-zero time limit and a played state. Otherwise the count stays
    // -1, which hides the row, while a count of 0 is still shown.
    if ((record.m_flags & kEntriesInfoPanelFlagReEntry) != 0 && record.m_reEntryTimeLimit != 0 && isPlayed(state))
    {
        copyPlayers();
        // Entry index 0 is a player's first entry, so a player with entries 0, 1 and 2 adds two to
        // the count.
        reEntries =
            std::count_if(players.begin(), players.end(),
                          [](const Poker::CPlayerInTournamentInfo& p) { return p.m_plEntryIdx != 0; });
    }

    const std::uint32_t active = record.m_plrs[0];
    const std::uint32_t registered = record.m_plrs[1];
    const std::uint32_t kicked = record.m_numPlayersKicked;
    // The server's counts need not agree: more kicked than registered leaves nobody.
    const std::uint32_t remaining = registered > kicked ? registered - kicked : 0;
    // With 100 registered, 4 kicked and 37 active, the rank reads out of 37 while running and out
    // of 96 in the other played states. The players still in read 37 until state 'D', then 96.
    const std::uint32_t total = state == 'R' ? active : remaining;
    const std::uint32_t stillIn = state == 'D' ? remaining : active;
    const CStringUtf8 prefix = panel.getKeyPrefix();
    const Poker::gui::IPokerDialog& strings = panel.dialog();

    CStringUtf8 registrationAt;
    // An unset date can come either empty or as the zero date, so both are ruled out before
    // parsing.
    const bool dateSet = !record.m_regDate.empty() && record.m_regDate != zad::base::zeroDateTime();
    if (record.m_tournamentType != 'G' && record.m_tournamentType != 'M' && dateSet && state == 'A' &&
        Poker::gui::parseUtcDateTime(record.m_regDate).isValid())
        registrationAt = strings.formatSpecialDateTime(record.m_regDate);
    panel.setShownText("st-registration-at", "st-cap-registration-at", registrationAt);

    panel.setText("st-registered",
                  strings.getStringWithArg(prefix + "st-registered", state == 'D' ? remaining : registered));

    // A known rank takes the place of the active player rows: they are hidden when it is shown and
    // return when it is not. Their texts are updated either way.
    const bool rankShown = loggedIn && registeredSelf && rank != -1;
    panel.setVisible("st-active-registered", !rankShown);
    panel.setVisible("st-cap-active-registered", !rankShown);
    panel.setText("st-active-registered",
                  strings.format2(prefix + "st-active-registered", stillIn, registered));
    panel.setText("st-active", strings.getStringWithArg(prefix + "st-active", stillIn));
    panel.setVisible("st-active", !rankShown);
    panel.setVisible("st-cap-active", !rankShown);

    // The rank: plain, or with its trend while the tournament runs.
    static const char* const kRankStatics[] = {"st-rank",          "st-cap-rank",
                                               "st-rank-positive", "st-cap-rank-positive",
                                               "st-rank-negative", "st-cap-rank-negative"};
    if (!rankShown)
    {
        for (const char* name : kRankStatics) panel.setVisible(name, false);
    }
    else
    {
        // A larger rank number is a worse place, so a positive trend selects the "positive"
        // controls even though the player has dropped.
        const bool worse = m_rankTrend > 0;
        const char* trendValue = worse ? "st-rank-positive" : "st-rank-negative";
        const char* trendCaption = worse ? "st-cap-rank-positive" : "st-cap-rank-negative";
        const char* otherValue = worse ? "st-rank-negative" : "st-rank-positive";
        const char* otherCaption = worse ? "st-cap-rank-negative" : "st-cap-rank-positive";
        // The trend controls are used only if the layout has the value control. Without it the
        // plain rank is shown, so the rank is not lost.
        const bool trendForm = m_rankTrend != 0 && state == 'R' && panel.validWindow(trendValue) != nullptr;
        if (trendForm)
        {
            panel.setText(trendValue, panel.stringWithIntUnsigned(prefix + trendValue, rank, active));
            panel.setVisible(trendValue, true);
            panel.setVisible(trendCaption, true);
            // The form not in use is cleared as well as hidden, so no old rank stays in its text.
            panel.setText("st-rank", CStringUtf8());
            panel.setVisible("st-rank", false);
            panel.setVisible("st-cap-rank", false);
            panel.setText(otherValue, CStringUtf8());
            panel.setVisible(otherValue, false);
            panel.setVisible(otherCaption, false);
        }
        else
        {
            // A player who is out gets a separate string, with the key ending in "st-rank.leaved".
            const CStringUtf8 key = prefix + "st-rank" + (left ? ".leaved" : "");
            panel.setText("st-rank", panel.stringWithIntUnsigned(key, rank, total));
            panel.setVisible("st-rank", true);
            panel.setVisible("st-cap-rank", true);
            for (const char* name : {"st-rank-positive", "st-rank-negative"})
            {
                panel.setText(name, CStringUtf8());
                panel.setVisible(name, false);
            }
            panel.setVisible("st-cap-rank-positive", false);
            panel.setVisible("st-cap-rank-negative", false);
        }
    }

    // Capped at the 32-bit maximum before the cast, so a huge count cannot wrap to a small one.
    panel.setText("st-re-entries", reEntries >= 0 ? panel.countText(static_cast<std::uint32_t>(
                                                        std::min<std::int64_t>(reEntries, UINT32_MAX)))
                                                  : CStringUtf8());
    panel.setVisible("st-re-entries", reEntries >= 0);
    panel.setVisible("st-cap-re-entries", reEntries >= 0);

    const bool reBuys = (record.m_flags & (kEntriesInfoPanelFlagRebuys | kEntriesInfoPanelFlagDoubleRebuys)) != 0 && isPlayed(state);
    panel.setText("st-re-buys", panel.countText(record.m_numberOfRebuyMade));
    panel.setVisible("st-re-buys", reBuys);
    panel.setVisible("st-cap-re-buys", reBuys);

    CStringUtf8 placesPaid;
    if (isPlayed(state) && model != nullptr)
    {
        // The registered count bounds how many places are counted.
        const std::size_t paid =
            prizePlacesCount(model->tournaments().getPrizeDistribution(panel.tournamentId()), registered);
        // Zero paid places reads as the "none" text. Without a model the text stays empty, though
        // the row is still shown in a played state.
        placesPaid = paid == 0 ? panel.noneText() : CStringUtf8(std::to_string(paid).c_str());
    }
    panel.setText("st-places-paid", placesPaid);
    panel.setVisible("st-places-paid", isPlayed(state));
    panel.setVisible("st-cap-places-paid", isPlayed(state));
}

}  // namespace Poker::forms
