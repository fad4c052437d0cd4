/*
 * Reads the player's chat display settings into one object and works out whether the player may
 * write into the table's chat. The constructor fills m_settings from the local store and, where
 * the configuration says so, takes the player's colour from the table options. mayChat asks the
 * game data and the data model afresh on each call and keeps nothing, so its answer reaches the
 * controls only when updateChatControls is called again. The two blank rules at the end depend on
 * the given character alone.
 */
#include "table/chat/chat_base_processor.h"

#include <vector>

#include "app/game_options_holder.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/player_in_tournament_info.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/gamedata/game_data_helper_base.h"

namespace Poker::utils
{

namespace
{

// The chat message's request type and the field that names its table.
constexpr std::uint32_t kChatMessageType = 0;
// A clientIdx of this value means that the client has no seat; mayChat takes any other value as
// seated.
constexpr std::uint32_t kNoSeat = 255;

// The controls are windows of the control library behind their control interfaces.
template <class T>
void enableControl(T* control, bool enabled)
{
    // dynamic_cast gives null for a null control as well as for one that is no window, so the one
    // test below covers both.
    scl::IWindow* window = dynamic_cast<scl::IWindow*>(control);
    if (window != nullptr && window->isValid())
        window->setEnabled(enabled);
}

}  // namespace

CChatBaseProcessor::CChatBaseProcessor(gui::IPokerDialog* owner, const gui::CGameDataHelperBase* tableData,
                                       const gui::CGameOptionsHolder* options, bool dealerView)
    : m_owner(owner), m_tableData(tableData), m_options(options), m_dealerView(dealerView)
{
    // The store is needed only while the constructor runs: the values are copied into m_settings,
    // and nothing here reads them again.
    const cc::CSettings store;
    CChatDisplaySettings& s = m_settings;
    s.showChatTime = store.getBool("Settings/Chat/ShowChatTime", false);
    s.hidePlayersMessage = store.getBool("Settings/Chat/HidePlayersMessage", false);
    s.useEmoticons = store.getBool("Settings/Chat/UseEmoticons", true);
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    if (configuration != nullptr && configuration->savePlayerChatColorOnServer())
    {
        // The colour the player chose is kept on the server; 0 is none chosen.
        const std::uint32_t colour = m_options != nullptr ? m_options->getPlayerChatColor() : 0;
        // Translates the server's mark for "none chosen" into the one used here: 0 becomes
        // 0xFFFFFFFF, any other colour is kept. Null options give the same result. The local
        // "PlayerColor" value is not consulted on this path.
        s.playerColor = colour != 0 ? colour : CChatDisplaySettings::kUnset;
    }
    else
    {
        s.playerColor = store.getUInt("Settings/Chat/PlayerColor", CChatDisplaySettings::kUnset);
    }
    s.dealerColor = store.getUInt("Settings/Chat/DealerColor", CChatDisplaySettings::kUnset);
    s.actionColor = store.getUInt("Settings/Chat/ActionColor", CChatDisplaySettings::kUnset);
    s.authorColor = store.getUInt("Settings/Chat/AuthorColor", CChatDisplaySettings::kUnset);
    s.adminColor = store.getUInt("Settings/Chat/AdminColor", CChatDisplaySettings::kUnset);
    // The fallbacks of the sizes and weights equal the member defaults of CChatDisplaySettings, so
    // a setting that was never stored keeps the view's own style.
    s.playerTextSize = store.getDouble("Settings/Chat/Player/TextSize", -1.0);
    s.dealerTextSize = store.getDouble("Settings/Chat/Dealer/TextSize", -1.0);
    s.actionTextSize = store.getDouble("Settings/Chat/Action/TextSize", -1.0);
    s.authorTextSize = store.getDouble("Settings/Chat/Author/TextSize", -1.0);
    s.adminTextSize = store.getDouble("Settings/Chat/Admin/TextSize", -1.0);
    s.playerTextWeight = store.getString("Settings/Chat/Player/TextWeight", {});
    s.dealerTextWeight = store.getString("Settings/Chat/Dealer/TextWeight", {});
    s.actionTextWeight = store.getString("Settings/Chat/Action/TextWeight", {});
    s.authorTextWeight = store.getString("Settings/Chat/Author/TextWeight", {});
    s.adminTextWeight = store.getString("Settings/Chat/Admin/TextWeight", {});
}

CChatBaseProcessor::~CChatBaseProcessor() = default;

bool CChatBaseProcessor::mayChat() const
{
    if (m_tableData == nullptr)
        return false;
    cdm::CClientDataModel* model = m_tableData->dataModel();
    if (model == nullptr || !model->loginState().isLoggedIn())
        return false;
    const Poker::CTableInfoPermanent& table = m_tableData->tableInfo();
    const auto& state = m_tableData->gameState();
    // The game state may still be null; the player then counts as not seated and has to pass the
    // watcher rules.
    const bool seated = state != nullptr && state->clientIdx != kNoSeat;
    // Seated players, and everyone at a table of mode 'E', skip the tournament rules and go
    // straight to the pending-request test at the end.
    if (!seated && table.m_watchersWriteToChatMode != 'E')
    {
        if (table.m_tour == 0)
            return false;
        // The list is held in a local for the rest of the block because entry points into it.
        const std::vector<Poker::CPlayerInTournamentInfo> players =
            model->tournaments().getTournamentPlayers(table.m_tour);
        const std::uint32_t playerId = model->currentPlayerId();
        const CMiniConfig& config = model->miniConfig();
        const Poker::CPlayerInTournamentInfo* entry = nullptr;
        for (const Poker::CPlayerInTournamentInfo& player : players)
        {
            // The entry index has to match too, since one player id may appear with several
            // entries. Only the entry this table window stands for decides.
            if (player.m_id == playerId && player.m_plEntryIdx == m_tableData->playerEntryIdx())
            {
                entry = &player;
                break;
            }
        }
        // For a table with id 7, an entry whose m_tableId is 7 may chat at once. An entry now at
        // table 9 that left the tournament at 7 may chat only if the first setting is on, and one
        // that matches neither may not, whatever the second setting says.
        bool allowed = false;
        if (entry != nullptr)
            allowed = entry->m_tableId == table.m_id ||
                      (entry->m_tableIdAtLeavingTournament == table.m_id &&
                       config.get(&CMiniConfigValues::AllowPlayersToChatAtTableTheyLeftTournamentAt));
        else
            allowed = config.get(&CMiniConfigValues::AllowPlayersNotRegisteredInTournamentToChatAtAnyTable);
        if (!allowed)
            return false;
    }
    // Applies to seated players as well: while a chat message of this table waits for its answer,
    // no second one can be written.
    return !model->isRequestPendingFor(kChatMessageType, table.m_id, "tableId", 0);
}

void CChatBaseProcessor::updateChatControls(scl::IControl* edit, scl::IButton* button1, scl::IButton* button2,
                                            scl::IButton* button3)
{
    // Asked once, so that the four controls get the same state and the player list is searched a
    // single time.
    const bool enabled = mayChat();
    enableControl(edit, enabled);
    enableControl(button1, enabled);
    enableControl(button2, enabled);
    enableControl(button3, enabled);
}

bool CChatBaseProcessor::needsSpaceAfter(std::uint32_t c) const
{
    // A blank is refused here so that a piece already ending in one gets no second;
    // needsSpaceBefore has no such test and returns true for a blank.
    return c != ' ' && c != '(' && c != '"';
}

bool CChatBaseProcessor::needsSpaceBefore(std::uint32_t c) const
{
    return c != ',' && c != ')' && c != '"';
}

}  // namespace Poker::utils
