#include "app/data_model_game_options_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QTemporaryDir>

#include "app/persistent_game_options.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_option_info.h"
#include "services/settings.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_options_room_test
{

namespace
{

using zad::base::CStringUtf8;
using zad::test::RoomWait;
using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;

// The options of a logged-in model write their player options to the scripted lobby.
class GameOptionsRoomTest : public cdmtest::ConnectionFixture
{
protected:
    GameOptionsRoomTest()
        : link([this] { return &model; }, {}, &requester)
    {
        guard.config()->setEnableSimpleSocket(true);
        script.installLogin();
        options.setGameOptionsLink(&link);
        // The settings file sits in a temporary directory of this fixture, so one test cannot see
        // keys another has stored.
        options.setGameOptionsSettingsPath((dir.path() + "/options.ini").toStdString().c_str());
    }

    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, not
    // the test that called it.
    void openLobbyLoggedIn()
    {
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        // The session opens once the model has greeted the lobby; marked logged in only after
        // that, the player is not logged in again by the greeting (which would change the id).
        for (int i = 0; i < 500 && !model.lobbyServer().isOpened(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(model.lobbyServer().isOpened());
        model.playerState().setPlayerId(4242);
        model.loginState().setLoggedIn(true);
    }

    // The next query of that operation whose first record names `key`.
    RoomWait query(char operation, const std::string& key)
    {
        return room.waitFor(
            "lobby", "CustomOptionsQuery",
            [key, operation](const zad::test::RoomMessage& m) {
                // std::to_string has no char overload, so the operation is compared as decimal
                // text: 'I' becomes "73" and 'R' becomes "82".
                if (m.field("operation") != std::to_string(operation))
                    return false;
                // Only the first record is examined; a key further down a longer list does not
                // match.
                const auto& list = m.message->holderAs<OptionsHolder>("optionsList").values();
                return !list.empty() && std::string(list[0].m_key.c_str()) == key;
            },
            3000);
    }
    // Dereferences the message, so call it only after the wait has been asserted to have
    // succeeded.
    static std::string valueOf(const RoomWait& wait)
    {
        const auto& list = wait.message->message->holderAs<OptionsHolder>("optionsList").values();
        return list.empty() ? std::string("<none>") : std::string(list[0].m_value.c_str());
    }

    // Declaration order matters here: script is built from room and http, and link takes the
    // address of requester. Destruction runs in reverse, so options goes before link, and both go
    // before the temporary directory.
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), {"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http};
    int requester = 0;
    QTemporaryDir dir;
    Poker::cc::CDataModelGameOptionsLink link;
    Poker::cc::CPersistentGameOptions options;
};

TEST_F(GameOptionsRoomTest, SettersWriteTheirOptionsToTheLobby)
{
    openLobbyLoggedIn();
    ASSERT_TRUE(link.isLoggedIn());
    EXPECT_EQ(link.playerId(), 4242u);

    Poker::gui::CTableHotKeys keys;
    keys.m_activeFrameColor = 0x7f0000ffu;  // red with alpha 0x7f
    Poker::gui::CBetPresets presets;
    presets.m_bigBlinds[2] = 3.25;
    struct Case
    {
        std::function<void()> set;
        const char* key;
        const char* value;
    };
    // The expected texts pin the conversions. 0x7f0000ff holds red in its low byte and goes out as
    // #FF0000 with alpha dropped, while the backlight 0x80ff0000 keeps alpha in front, giving
    // #800000FF. Index 2 of m_bigBlinds maps to the one-based key ChangeCashBBValue3, and the
    // negative limit -3 is sent unchanged.
    const Case cases[] = {
        {[&] { options.setRunItTwice(true); }, "RunItTwice", "1"},
        {[&] { options.setAutoStraddle(true); }, "AutoStraddle", "1"},
        {[&] { options.setAmounts(false, -3, 0); }, "AutoRebuyMinLimitInBb", "-3"},
        {[&] { options.setTableHotKeys(keys); }, "TableHotKeys_ActiveFrameColor", "#FF0000"},
        {[&] { options.setBetPresets(presets); }, "ChangeCashBBValue3", "3.25"},
        {[&] { options.setPlayerAvatarBacklight(9, 0x80ff0000u); }, "player_avatar_backlight_9", "#800000FF"},
        {[&] { options.setFavoriteSeat(6, 3); }, "FavoriteSeat", "6:3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        c.set();
        const RoomWait sent = query('I', c.key);
        ASSERT_TRUE(sent) << room.lastMessagesText();
        // The query carries the logged-in player's id even for the backlight case, where the other
        // player, 9, appears only in the key.
        EXPECT_EQ(sent.message->field("playerId"), "4242");
        EXPECT_EQ(valueOf(sent), c.value);
    }
    // Removal is a query with operation 'R' under the same key that the setter used with 'I'.
    options.removePlayerAvatarBacklight(9);
    EXPECT_TRUE(query('R', "player_avatar_backlight_9")) << room.lastMessagesText();
}

TEST_F(GameOptionsRoomTest, OldKeysGoOutAtLoginAndNothingWhileLoggedOut)
{
    openLobbyLoggedIn();
    {
        Poker::cc::CSettings settings((dir.path() + "/options.ini").toStdString().c_str());
        // One key is stored under the player's id, which must equal the 4242 set at login, and the
        // other at the top level; both are expected to be sent under their bare names.
        settings.setInt("PlayerSpecificOptions/4242/AutoRebuyAmountInBb", 25);
        settings.setString("TableHotKeys_AllInHotKeySequence", "Ctrl+A");
    }
    options.loadPlayerGameOptions();
    const RoomWait amount = query('I', "AutoRebuyAmountInBb");
    ASSERT_TRUE(amount) << room.lastMessagesText();
    EXPECT_EQ(valueOf(amount), "25");
    const RoomWait allIn = query('I', "TableHotKeys_AllInHotKeySequence");
    ASSERT_TRUE(allIn) << room.lastMessagesText();
    EXPECT_EQ(valueOf(allIn), "Ctrl+A");

    model.loginState().setLoggedIn(false);
    options.setNoStraddle(true);
    // The logged-out setter must leave the local value alone too, not merely skip the query.
    EXPECT_FALSE(options.getNoStraddle());
    // The predicate ignores the operation, so a query of whatever kind that starts with NoStraddle
    // fails the test. Success means waiting out the whole limit, hence 300 here against 3000 in
    // query().
    EXPECT_FALSE(room.waitFor("lobby", "CustomOptionsQuery",
                              [](const zad::test::RoomMessage& m) {
                                  const auto& list = m.message->holderAs<OptionsHolder>("optionsList").values();
                                  return !list.empty() && list[0].m_key == CStringUtf8("NoStraddle");
                              },
                              300));
}

}  // namespace

}  // namespace zad_game_options_room_test
