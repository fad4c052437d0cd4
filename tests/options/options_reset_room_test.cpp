/*
 * Drives the options dialog's Reset against a scripted room and checks what it does to the options
 * file, the application's options, the room's messages and the notification queue. The fixture
 * starts the room and its login script. A test then sets options away from their defaults, writes
 * keys into the ini file, opens the dialog, presses Reset with a chosen answer and compares the
 * state afterwards. Messages and notifications from the preparation have to be taken before the
 * press, or they could pass for the reset's own. The last test covers the dialog's handling of a
 * reply to its notification-details request, without a reset.
 */
#include "options/options_dialog.h"

#include <QFile>
#include <QLineEdit>
#include <QSettings>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "options/hot_keys_dialog.h"
#include "options/quick_seating_and_auto_rebuy_dialog.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_option_info.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "tests/options/options_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_certs.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_options_reset_room_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::str;
using Poker::forms::COptionsDialog;
using zad::test::RoomMessage;
using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;

// Every key that a reset removes, logged in or out (the funds-in-big-blinds pair only with
// useTableFundsToBbConversion and a login).
const char* const kRemovedKeys[] = {
    "MuckLosingHand", "AutoPostBlinds", "AutoPostAnte", "BetOnEnterPressed", "AutoOpenTable", "DisplayBetAmounts",
    "ChineseLeavedCardsDisplayOption", "Settings/Chat/Player/TextWeight", "Settings/Chat/Dealer/TextWeight",
    "Settings/Chat/Admin/TextWeight", "Settings/Chat/Action/TextWeight", "Settings/Chat/Author/TextWeight",
    "Settings/Chat/Player/TextSize", "Settings/Chat/Dealer/TextSize", "Settings/Chat/Admin/TextSize",
    "Settings/Chat/Action/TextSize", "Settings/Chat/Author/TextSize", "Settings/Chat/PlayerColor",
    "Settings/Chat/DealerColor", "Settings/Chat/ActionColor", "Settings/Chat/AuthorColor", "Settings/Chat/AdminColor",
    "Settings/Chat/ShowChatTime", "Settings/Chat/UseEmoticons", "Settings/Chat/HidePlayersMessage",
    "DisablePopUpChatMessages", "DisableDealerChatMessages", "Animation", "Sound", "DontConfirmFold",
    "DontOpenTournLobbyOnStart", "CardsWithoutOverlapping", "HideAvatars", "SelectedChineseTableSkin",
    "SelectedTableSkin", "SelectedTableBackgroundSkin", "SelectedFeltSkin", "SelectedCardsSkin", "SelectedCardBackSkin",
};

// Adds a scripted room and a model with the test certificates to the shared options fixture. Only
// tests that call connectLoggedIn() connect to the room; the others work on the file and the
// dialog alone.
class OptionsResetRoomTest : public optionstest::OptionsTest
{
protected:
    void SetUp() override
    {
        // The configuration is a shared instance that outlives the test, so the old flag is kept
        // for TearDown. It is saved and switched on ahead of the base SetUp, so that everything
        // made there already runs with it.
        auto* config = Poker::common::CPokerConfiguration::instance();
        m_simple = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        OptionsTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // for here before the script is used. TearDown still runs after this early return, and
        // m_simple is already saved by then.
        if (HasFatalFailure())
            return;
        script.installLogin();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base takes its things down while the flag is still on, and
        // only then does the flag get its old value back.
        OptionsTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simple);
    }
    std::unique_ptr<Poker::cdm::CClientDataModel> makeModel() override
    {
        // The client certificate with its key comes first, the authority's certificate second.
        return std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(zad::test::certText("client-with-key.pem").c_str()),
                                                               CStringUtf8(zad::test::certText("ca.pem").c_str()));
    }

    // The ASSERTs in here end only this helper, not the calling test. A failed connection
    // therefore also shows up as later failures in the test.
    void connectLoggedIn()
    {
        model->connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        // The room seeing a connection does not mean that the model's side is open yet. The loop
        // looks up to 500 times with 10 ms between, so about 5 seconds at most, and the ASSERT
        // after it tells an opened connection from a timeout.
        for (int i = 0; i < 500 && !model->lobbyServer().isOpened(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(model->lobbyServer().isOpened());
        logIn(true);
    }

    // Every removed key, an unrelated one and a per-player one in the options file.
    void writeKeys()
    {
        QSettings file(QString::fromStdString(iniPath), QSettings::IniFormat);
        for (const char* key : kRemovedKeys)
            file.setValue(key, "1");
        // This key is not in kRemovedKeys because its removal depends on the conversion setting
        // and a login. Lobby/DisplayMoneyType below is the unrelated key that has to survive each
        // reset.
        file.setValue("ConvertTableFundsToBB", "1");
        file.setValue("Lobby/DisplayMoneyType", "3");
        // Writes the values out now, so that the file is complete before the dialog is used.
        file.sync();
    }
    std::vector<std::string> keysLeft() const
    {
        // The tests compare the result as a sequence, so the order counts as well as the names;
        // the expected lists are in alphabetical order. A new QSettings is made for each call, so
        // no reader is kept across the reset.
        QSettings file(QString::fromStdString(iniPath), QSettings::IniFormat);
        std::vector<std::string> keys;
        for (const QString& key : file.allKeys())
            keys.push_back(key.toStdString());
        return keys;
    }
    // The notifications queued on the model so far, as type/intParam.
    std::vector<std::string> queued()
    {
        // take() removes what it returns, so a call empties the queue and the next one gives only
        // what was posted in between. A notification of type 5 with intParam 2 becomes "5/2".
        std::vector<std::string> types;
        while (auto notification = model->notifications().take())
            types.push_back(std::to_string(notification->type()) + "/" + std::to_string(notification->intParam()));
        return types;
    }
    static std::string optionKey(const RoomMessage& m)
    {
        // Looks at the first option of the message only; an empty list gives an empty string,
        // which matches none of the keys looked for. The message must have an optionsList field,
        // so callers filter on CustomOptionsQuery first.
        const auto& list = m.message->holderAs<OptionsHolder>("optionsList").values();
        return list.empty() ? std::string() : std::string(list[0].m_key.c_str());
    }
    // Presses Reset and answers its question.
    void reset(COptionsDialog& dialog, QMessageBox::StandardButton answer)
    {
        // The click runs inside answeringBoxes so that the question gets its answer during the
        // press. The log then proves that exactly one box was shown, with this title and text.
        const optionstest::BoxLog log =
            answeringBoxes([&] { dialog.onClick(dialog.button(COptionsDialog::kResetId)); }, answer);
        ASSERT_EQ(log.boxes.size(), 1u);
        EXPECT_EQ(log.boxes[0].first, "Reset to defaults");
        EXPECT_EQ(log.boxes[0].second, "Put every option back to its default?");
    }

    // The order of these members matters: script is built from room and http, so both must be
    // declared above it. They are also destroyed after it.
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), {"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http};

private:
    bool m_simple = false;
};

// The full reset with a player logged in: file, room messages, options in memory, notifications
// and the shown page are each checked. Every value set at the start differs from the default
// expected at the end, so an option the reset missed would show.
TEST_F(OptionsResetRoomTest, LoggedInTheResetRemovesTheKeysSendsTheDetailsAndShowsTheDefaults)
{
    // With the conversion off, ConvertTableFundsToBB has to stay in the file even though a player
    // is logged in. The logged-out test covers the opposite pairing.
    Poker::common::CPokerConfiguration::instance()->setUseTableFundsToBbConversion(false);
    connectLoggedIn();
    writeKeys();
    // Options away from their defaults.
    Poker::gui::CTableHotKeys keys;
    keys.m_useHotKeys = true;
    keys.m_fold = "Z";
    application.options.setTableHotKeys(keys);
    Poker::gui::CBetPresets presets;
    presets.m_percents[0] = 33;
    application.options.setBetPresets(presets);
    application.options.setQuickSeatingEnabled(true);
    application.options.setQuickSeatingAmountInBb(40);
    application.options.setAmounts(true, 20, 100);
    application.options.setAnimation(false);
    // What went out before the reset is not what the reset sends.
    for (const char* key : {"TableHotKeys_FoldHotKeySequence", "AutoRebuyEnabled", "AutoRebuyMinLimitInBb",
                            "AutoRebuyAmountInBb"})
        ASSERT_TRUE(room.waitFor("lobby", "CustomOptionsQuery",
                                 [key](const RoomMessage& m) { return optionKey(m) == key; }, 3000))
            << key;
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    // Builds the seating page before the reset, with its switch on. Without this the check at the
    // end could not tell a page made anew from one made for the first time.
    dialog->onClick(dialog->button(COptionsDialog::kSeatingAndAutoRebuyId));
    auto* before = dynamic_cast<Poker::forms::CQuickSeatingAndAutoRebuyDialog*>(dialog->page(COptionsDialog::kSeatingAndAutoRebuyId));
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->quickSeatingCheck()->isChecked());
    // Throws away what the preparation posted, so that the later call sees only the reset's
    // notifications.
    queued();

    reset(*dialog, QMessageBox::Yes);

    // The keys are gone, the unrelated ones and the funds pair (conversion off) stay; the
    // player's own choices are written at their defaults.
    EXPECT_EQ(keysLeft(), (std::vector<std::string>{"ConvertTableFundsToBB", "Lobby/DisplayMoneyType",
                                                    "PlayerSpecificOptions/4242/FastTournamentRegistration",
                                                    "PlayerSpecificOptions/4242/QuickSeatingAmountInBb",
                                                    "PlayerSpecificOptions/4242/QuickSeatingEnabled"}));
    // The key list above proves only that the key exists; this reads its value, which is stored as
    // the text "false".
    EXPECT_EQ(QSettings(QString::fromStdString(iniPath), QSettings::IniFormat)
                  .value("PlayerSpecificOptions/4242/QuickSeatingEnabled")
                  .toString(),
              QString("false"));
    const zad::test::RoomWait details = room.waitFor("lobby", "ChangeNotificationDetails", {}, 3000);
    ASSERT_TRUE(details) << room.lastMessagesText();
    EXPECT_EQ(details.message->field("notificationLang"), "en");
    EXPECT_EQ(details.message->field("sendInfoNotifications"), "1");
    EXPECT_EQ(details.message->field("sendSystemNotifications"), "1");
    // The changed player options go to the room; auto-rebuy stays the room's.
    const zad::test::RoomWait fold = room.waitFor(
        "lobby", "CustomOptionsQuery",
        [](const RoomMessage& m) { return optionKey(m) == "TableHotKeys_FoldHotKeySequence"; }, 3000);
    ASSERT_TRUE(fold) << room.lastMessagesText();
    // rfind with start 0 is a prefix test: "AutoRebuyEnabled" gives 0 and matches,
    // "TableHotKeys_FoldHotKeySequence" gives npos and does not. It comes after the wait for the
    // fold key, when the reset's options are known to be arriving.
    EXPECT_TRUE(room.expectNone("lobby", "CustomOptionsQuery",
                                [](const RoomMessage& m) { return optionKey(m).rfind("AutoRebuy", 0) == 0; }, 200)
                    .empty());
    const Poker::cc::CPersistentGameOptions& options = application.options;
    EXPECT_EQ(options.tableHotKeys(), Poker::gui::CTableHotKeys());
    EXPECT_EQ(options.getBetPresets(), Poker::gui::CBetPresets());
    EXPECT_FALSE(options.getQuickSeatingEnabled());
    EXPECT_EQ(options.getQuickSeatingAmountInBb(), 0);
    // Auto-rebuy is off in the application's options although no query for it went to the room.
    EXPECT_FALSE(options.getAutoRebuyEnabled());
    EXPECT_EQ(options.getAutoRebuyAmountInBb(), 0);
    EXPECT_TRUE(options.getAnimation()) << "the room's default";
    EXPECT_EQ(application.skinLoads, 1);
    // Single entries are searched for, so other notifications and their order do not matter.
    const std::vector<std::string> posted = queued();
    EXPECT_NE(std::find(posted.begin(), posted.end(), "5/2"), posted.end());
    EXPECT_NE(std::find(posted.begin(), posted.end(), "77/0"), posted.end()) << "the sounds, with the sound tab";
    // The page shows the defaults, made anew; the refresh is off again.
    auto* after = dynamic_cast<Poker::forms::CQuickSeatingAndAutoRebuyDialog*>(dialog->page(COptionsDialog::kSeatingAndAutoRebuyId));
    // The page is asked for again because the reset replaces it; the pointer in before must not be
    // used after the reset.
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->quickSeatingCheck()->isChecked());
    EXPECT_FALSE(dialog->refreshEnabled());
    EXPECT_EQ(COptionsDialog::instance(), dialog) << "the reset does not close the dialog";
}

// The player logs in first so that the options can be set and sent, then logs out before the
// reset. The file's general keys are still removed and the skin is loaded, but the player's
// options and the room are left alone.
TEST_F(OptionsResetRoomTest, LoggedOutTheResetSendsNothingAndLeavesThePlayersOptions)
{
    connectLoggedIn();
    Poker::gui::CTableHotKeys keys;
    keys.m_fold = "Z";
    application.options.setTableHotKeys(keys);
    application.options.setAmounts(true, 20, 100);
    for (const char* key : {"TableHotKeys_FoldHotKeySequence", "AutoRebuyEnabled", "AutoRebuyMinLimitInBb",
                            "AutoRebuyAmountInBb"})
        ASSERT_TRUE(room.waitFor("lobby", "CustomOptionsQuery",
                                 [key](const RoomMessage& m) { return optionKey(m) == key; }, 3000))
            << key;
    logIn(false);
    writeKeys();
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    // The conversion is on here, so the missing login is the only reason left for the funds key to
    // stay.
    Poker::common::CPokerConfiguration::instance()->setUseTableFundsToBbConversion(true);

    reset(*dialog, QMessageBox::Yes);

    EXPECT_EQ(keysLeft(), (std::vector<std::string>{"ConvertTableFundsToBB", "Lobby/DisplayMoneyType"}))
        << "the funds pair needs a login";
    EXPECT_TRUE(room.expectNone("lobby", "ChangeNotificationDetails", {}, 300).empty());
    // The 300 ms wait above has already given a stray query time to arrive, so no further wait is
    // needed.
    EXPECT_TRUE(room.expectNone("lobby", "CustomOptionsQuery", {}, 0).empty());
    EXPECT_EQ(str(application.options.tableHotKeys().m_fold), "Z");
    EXPECT_TRUE(application.options.getAutoRebuyEnabled());
    EXPECT_EQ(application.skinLoads, 1);
}

TEST_F(OptionsResetRoomTest, AnsweredNoTheResetChangesNothing)
{
    writeKeys();
    application.options.setAnimation(false);
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    // Taken after the dialog is open, so that anything written by the preparation or the opening
    // is part of the comparison and only the reset could make a difference.
    const std::vector<std::string> keys = keysLeft();
    reset(*dialog, QMessageBox::No);
    EXPECT_EQ(keysLeft(), keys);
    EXPECT_FALSE(application.options.getAnimation());
    // An accepted reset gives 1 here, logged in or out.
    EXPECT_EQ(application.skinLoads, 0);
}

// The room's answer to the dialog's own notification-details request makes the shown page again,
// after an OK that a page refused; another requester's answer, or a failure, does not.
TEST_F(OptionsResetRoomTest, ASuccessfulDetailsAnswerRebuildsThePageAfterARefusedOk)
{
    // No connection to the room is made: the replies are built by hand below and given straight to
    // the dialog.
    logIn(true);
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    dialog->onClick(dialog->button(COptionsDialog::kHotKeysId));
    // Finds the edit anew on each call, since a rebuilt page has a new one and a kept pointer
    // would be left dangling. Gives null when the page or the edit is not there.
    const auto foldLine = [&]() -> QLineEdit* {
        auto* page = dynamic_cast<Poker::forms::CHotKeysDialog*>(dialog->page(COptionsDialog::kHotKeysId));
        return page != nullptr ? qobject_cast<QLineEdit*>(page->keyEdit(Poker::forms::CHotKeysDialog::kFoldKeyId)->object())
                               : nullptr;
    };
    ASSERT_NE(foldLine(), nullptr);
    // The check key typed into the fold edit unchecked: the page refuses OK.
    foldLine()->blockSignals(true);
    // With signals blocked the text changes without the edit's listeners hearing of it, so the
    // clash is first met when OK is pressed.
    foldLine()->setText("C");
    foldLine()->blockSignals(false);
    answeringBoxes([&] { dialog->onClick(dialog->button(COptionsDialog::kOkId)); });
    // Lets pending events run, so that a close put off to the event loop would have happened
    // before the dialog is looked for.
    spinFor(30);
    ASSERT_EQ(COptionsDialog::instance(), dialog);
    EXPECT_TRUE(dialog->refreshEnabled());
    // Hands the dialog a made-up reply with the given result code and requester, then returns the
    // fold edit's text. "C" means the page was left as it was, "F" that it was made again. A
    // missing page gives "<no page>", which fails the comparison instead of crashing.
    const auto answer = [&](const char* code, void* requester) {
        Poker::cdm::CNotification reply(10, requester);
        auto result = zad::test::GameRoom::create("Result");
        zad::test::GameRoom::setField(*result, "resultCode", code);
        reply.setMessage(std::move(result));
        reply.setRequest(zad::test::GameRoom::create("ChangeNotificationDetails"));
        dialog->handleNotification(reply);
        return foldLine() != nullptr ? foldLine()->text().toStdString() : std::string("<no page>");
    };
    // The requester is held as a void pointer, so the address has to be that of the sink base.
    // With several bases it can differ from the dialog's own address, which a direct conversion to
    // void* would give.
    void* self = static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(dialog));
    // Only its address is used, as a requester that is not the dialog.
    int other = 0;
    // The order matters: the failed reply and the foreign one must leave the typed "C", while the
    // successful one replaces the page and so has to come last.
    EXPECT_EQ(answer("1", self), "C");
    EXPECT_EQ(answer("0", &other), "C");
    EXPECT_EQ(answer("0", self), "F") << "made again from the application's keys";
}

}  // namespace

}  // namespace zad_options_reset_room_test
