// The lobby's statistics area: its set-up stretch (the counts, the clock and the connection
// picture), the room's figures from the lobby state, the refresh intervals and the server-state
// pictures.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "config/mini_config.h"
#include "config/mini_config_values.h"
#include "datamodel/client_data_model.h"
#include "datamodel/small_caches.h"
#include "gui/res_loader.h"
#include "lobby/main_lobby_binding.h"
#include "lobby/shell/connection_state_indicator.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The control ids of the statistics labels; both sessions labels share one.
constexpr std::int32_t kIdTables = 10816;
constexpr std::int32_t kIdCapTables = 10812;
constexpr std::int32_t kIdOnline = 10817;
constexpr std::int32_t kIdCapOnline = 10813;
constexpr std::int32_t kIdSessions = 43100;
constexpr std::int32_t kIdSeated = 10818;
constexpr std::int32_t kIdCapSeated = 10814;
constexpr std::int32_t kIdTime = 10819;
constexpr std::int32_t kIdCapTime = 10815;

// The default of every refresh interval, in seconds.
constexpr std::uint32_t kDefaultIntervalSeconds = 30;

// Seconds of the configuration as timer milliseconds; a value past the timer's range waits as
// long as a timer can.
std::int32_t intervalMs(std::uint32_t seconds)
{
    const std::int64_t ms = static_cast<std::int64_t>(seconds) * 1000;
    return static_cast<std::int32_t>(std::min<std::int64_t>(ms, std::numeric_limits<std::int32_t>::max()));
}

void setTextIfBound(Poker::scl::CWidgetStatic& label, const CStringUtf8& text)
{
    if (label.isValid())
        label.setText(text);
}

}  // namespace

void CMainLobby::setupStatistics()
{
    const CLobbyBinder bind(*this);
    const auto caption = [&bind](std::int32_t id, const char* relative, const char* key,
                                 Poker::scl::CWidgetStatic& label) {
        bind.staticControl(id, relative, kLobbyShown, label);
        label.setText(bind.text(key));
    };

    bind.staticControl(kIdTables, "/lbltables", kLobbyShown, m_lblTables);
    caption(kIdCapTables, "/lblcaptables", "dlg.mainlobby.lblcaptables", m_lblCapTables);
    bind.staticControl(kIdOnline, "/lblonline", kLobbyShown, m_lblOnline);
    caption(kIdCapOnline, "/lblcaponline", "dlg.mainlobby.lblcaponline", m_lblCapOnline);

    // Either sessions label may come without the other; one that the skin dropped loses the
    // window an earlier skin gave it.
    if (bind.hasControlNode("/lblsessions", &m_lblSessions))
        bind.staticControl(kIdSessions, "/lblsessions", kLobbyShown, m_lblSessions);
    if (bind.hasControlNode("/lblcapsessions", &m_lblCapSessions))
        caption(kIdSessions, "/lblcapsessions", "dlg.mainlobby.lblcapsessions", m_lblCapSessions);

    // The non-empty tables count shows only as a pair.
    if (bind.hasNode("/lbltablesnonempty") && bind.hasNode("/lblcaptablesnonempty"))
    {
        bind.staticControl(-1, "/lbltablesnonempty", kLobbyShown, m_lblTablesNonEmpty);
        caption(-1, "/lblcaptablesnonempty", "dlg.mainlobby.lblcaptablesnonempty", m_lblCapTablesNonEmpty);
    }

    bind.staticControl(kIdSeated, "/lblseated", kLobbyShown, m_lblSeated);
    caption(kIdCapSeated, "/lblcapseated", "dlg.mainlobby.lblcapseated", m_lblCapSeated);

    // Throws when the picture is not cut into the five connection levels.
    setupConnectionStateIndicator(*this, getSkinNodeName(), m_stConnectionState);

    bind.staticControl(kIdTime, "/lbltime", kLobbyShown, m_lblTime);
    caption(kIdCapTime, "/lblcaptime", "dlg.mainlobby.lblcaptime", m_lblCapTime);

    setupServerStateControls();
}

void CMainLobby::setupServerStateControls()
{
    const CLobbyBinder bind(*this);
    const struct
    {
        const char* node;
        Poker::scl::CWidgetStatic* control;
    } controls[] = {
        {"/st_lobby_server_state_text", &m_lblLobbyServerState},
        {"/st_game_server_state_text", &m_lblGameServerState},
        {"/st_lobby_server_good_state_image", &m_stLobbyServerGood},
        {"/st_lobby_server_bad_state_image", &m_stLobbyServerBad},
        {"/st_lobby_server_unknown_state_image", &m_stLobbyServerUnknown},
        {"/st_game_server_good_state_image", &m_stGameServerGood},
        {"/st_game_server_bad_state_image", &m_stGameServerBad},
        {"/st_game_server_unknown_state_image", &m_stGameServerUnknown},
    };
    // The state controls are optional as a set: the first one the skin lacks ends the binding,
    // and a skin without them keeps the status bar alone.
    try
    {
        for (const auto& entry : controls)
            bind.staticControl(-1, entry.node, kLobbyShown, *entry.control);
        m_serverStateReady = true;
    }
    catch (const std::exception&)
    {
    }
}

void CMainLobby::applyRefreshIntervals()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const CMiniConfig& config = model->miniConfig();
    // The configuration spreads each value at random, so each call may give other intervals.
    m_tablesListPeriod =
        intervalMs(config.customOptionUInt(CStringUtf8("TablesListUpdateInterval"), kDefaultIntervalSeconds));
    m_tournamentsListPeriod =
        intervalMs(config.customOptionUInt(CStringUtf8("TournamentsListUpdateInterval"), kDefaultIntervalSeconds));
    m_lobbyStatsPeriod =
        intervalMs(config.customOptionUInt(CStringUtf8("LobbyStatsUpdateInterval"), kDefaultIntervalSeconds));
    if (timer(m_timerLobbyStats) == nullptr)
        setTimer(m_timerLobbyStats, m_lobbyStatsPeriod, false);
    if (m_listRefreshArmed)
        startListRefreshTimer();
}

void CMainLobby::updateLobbyStatistics()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr || !model->loginState().isConfigured())
    {
        clearLobbyStatistics();
        return;
    }
    // A copy taken under the session state's lock; the labels are written from it.
    const Poker::cdm::CLobbyStats stats = model->lobbySessionState().lobbyStats();
    // The set-up requires these three; the optional ones only when the skin placed them.
    m_lblTables.setText(CStringUtf8::fromUInt32(stats.tablesEffective));
    m_lblOnline.setText(CStringUtf8::fromUInt32(stats.sessionsEffective));
    m_lblSeated.setText(CStringUtf8::fromUInt32(stats.playingPlayersEffective));
    setTextIfBound(m_lblSessions, CStringUtf8::fromUInt32(stats.sessions));
    setTextIfBound(m_lblTablesNonEmpty, CStringUtf8::fromUInt32(stats.tablesNonEmpty));
    const auto found = stats.jackpots.find(CStringUtf8("badBeatJackpot"));
    const std::int64_t jackpot = found != stats.jackpots.end() ? found->second : 0;
    if (m_lblJackpot.isValid())
    {
        const std::int32_t moneyType = model->miniConfig().get(&CMiniConfigValues::JackpotMoneyType);
        CStringUtf8 amount = Poker::utils::formatAmountInCurrentCurrency(jackpot, moneyType, true, true, false);
        // The amount alone said nothing of what it was: a skin that names it ("Jackpot: %1")
        // gives its caption with it.
        if (hasString(CStringUtf8("dlg.mainlobby.lbl-jackpot")))
            amount = getStringWithArg(CStringUtf8("dlg.mainlobby.lbl-jackpot"), amount);
        m_lblJackpot.setText(amount);
    }
    // The game-type banner's page shows the same amount, in decimal; the banner passes on only a
    // changed one.
    m_jackpotAmount = CStringUtf8::fromInt64(jackpot);
    pushJackpotToBanner();
}

void CMainLobby::clearLobbyStatistics()
{
    // The jackpot keeps its text.
    for (Poker::scl::CWidgetStatic* label : {&m_lblTables, &m_lblOnline, &m_lblSeated, &m_lblTableName, &m_lblTableInfo})
        label->setText(CStringUtf8());
    for (Poker::scl::CWidgetStatic* label :
         {&m_lblSessions, &m_lblTablesNonEmpty, &m_lblTournamentName, &m_lblTournamentInfo, &m_lblTournamentGtdInfo})
    {
        setTextIfBound(*label, CStringUtf8());
    }
}

void CMainLobby::onLobbyStateArrived()
{
    updateLobbyStatistics();
    setTimer(m_timerLobbyStats, m_lobbyStatsPeriod, false);
}

void CMainLobby::showServerStateImage(const Poker::scl::IWindow* image)
{
    const auto showOneOf = [image](std::initializer_list<Poker::scl::CWidgetStatic*> pictures) {
        for (Poker::scl::CWidgetStatic* picture : pictures)
        {
            if (picture->isValid())
                picture->setVisible(picture == image);
        }
    };
    const std::initializer_list<Poker::scl::CWidgetStatic*> lobby = {&m_stLobbyServerGood, &m_stLobbyServerBad,
                                                                     &m_stLobbyServerUnknown};
    // Each connection's pictures are touched only for a picture of that connection; anything
    // else hides the game server's.
    if (std::find(lobby.begin(), lobby.end(), image) != lobby.end())
        showOneOf(lobby);
    else
        showOneOf({&m_stGameServerGood, &m_stGameServerBad, &m_stGameServerUnknown});
}

}  // namespace Poker::forms
