// The lobby's option commands against an open table window: each writes its settings key (or
// none) and reaches the window through the application object; the notification switches send
// the account's details with the one switch changed.
#include <QAction>

#include <algorithm>
#include <functional>
#include <set>

#include "app/game_options_holder.h"
#include "config/poker_configuration.h"
#include "gui/poker_dialog_bases.h"
#include "scl/menu_item.h"
#include "tests/lobby/main_lobby_launchers_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_options_test
{

namespace
{

using zad::base::CStringUtf8;
using Holder = Poker::gui::CGameOptionsHolder;

// An open table window as the application object sees it: a registered dialog that holds the
// table options.
class StandInTableWindow : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CGameOptionsHolder
{
public:
    StandInTableWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       Poker::gui::CPokerDialogsHolder* holder)
        : CWidgetPokerDialog(model, pump, holder, false)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/connection_state"; }
    CStringUtf8 getDialogId() const override { return "table 1"; }
    void setupControls() override {}
    void setChineseLeavedCardsDisplayOption(int value) override
    {
        chineseOption = value;
        CGameOptionsHolder::setChineseLeavedCardsDisplayOption(value);
    }
    int chineseOption = -1;
};

class MainLobbyOptionsTest : public zad::test::LauncherFixture
{
protected:
    void SetUp() override
    {
        LauncherFixture::SetUp();
        table = std::make_unique<StandInTableWindow>(app->dataModel(), app->notificationPump(), app.get());
        table->createTopLevel(nullptr);
        ASSERT_EQ(app->openOptionHolders().size(), 1u);
        config = Poker::common::CPokerConfiguration::instance();
        bigBlinds = config->property("useTableFundsToBbConversion").toBool();
    }
    void TearDown() override
    {
        config->setProperty("useTableFundsToBbConversion", bigBlinds);
        if (table->isValid())
            table->close(-1);
        table.reset();
        LauncherFixture::TearDown();
    }
    // The command as a check item in that state reports it.
    void toggle(std::int32_t id, bool checked)
    {
        std::unique_ptr<Poker::scl::IMenuItem> item(
            Poker::scl::IMenuItem::createInstance(0, CStringUtf8("item"), id, CStringUtf8(), false));
        item->setChecked(checked);
        lobby->onMenuCommand(nullptr, item.get(), id);
    }
    std::set<std::string> storedKeys() const
    {
        std::set<std::string> keys;
        for (const CStringUtf8& key : Poker::cc::CSettings().allKeys()) keys.insert(zad::test::str(key));
        return keys;
    }
    // The keys `run` adds to the settings; they are taken away again.
    std::set<std::string> keysAddedBy(const std::function<void()>& run)
    {
        const std::set<std::string> before = storedKeys();
        run();
        std::set<std::string> added;
        for (const std::string& key : storedKeys())
        {
            if (before.count(key) == 0)
                added.insert(key);
        }
        Poker::cc::CSettings settings;
        for (const std::string& key : added) settings.remove(CStringUtf8(key.c_str()));
        return added;
    }

    std::unique_ptr<StandInTableWindow> table;
    Poker::common::CPokerConfiguration* config = nullptr;
    bool bigBlinds = false;
};

// Every table option, both ways: its key holds the item's state, the open table window holds the
// new value; the options without a key store no more than the application object's setter.
TEST_F(MainLobbyOptionsTest, EachOptionIsStoredAndReachesTheOpenTables)
{
    // The server-kept options (run it twice, straddle, the conversions) change while logged in.
    logIn();
    config->setProperty("useTableFundsToBbConversion", true);
    const struct
    {
        std::int32_t id;
        const char* key;
        bool (Holder::*get)() const;
        void (Holder::*set)(bool);
    } cases[] = {
        {40103, "Animation", &Holder::getAnimation, &Holder::setAnimation},
        {40104, "Sound", &Holder::getSound, &Holder::setSound},
        {40112, "DisplayBetAmounts", &Holder::getDisplayBetAmounts, &Holder::setDisplayBetAmounts},
        {40215, "DisplayFlagOnAvatar", &Holder::getDisplayFlagOnAvatar, &Holder::setDisplayFlagOnAvatar},
        {40117, "AutoOpenTable", &Holder::getAutoOpenTable, &Holder::setAutoOpenTable},
        {40145, "BetOnEnterPressed", &Holder::getBetOnEnterPressed, &Holder::setBetOnEnterPressed},
        {40146, "DisableStatistics", &Holder::getDisableStatistics, &Holder::setDisableStatistics},
        {40171, "DontOpenTournLobbyOnStart", &Holder::getDontOpenTournLobbyOnStart,
         &Holder::setDontOpenTournLobbyOnStart},
        {40113, "MuckLosingHand", &Holder::getMuckLosingHand, &Holder::setMuckLosingHand},
        {40116, "AutoPostBlinds", &Holder::getAutoPostBlinds, &Holder::setAutoPostBlinds},
        {40209, "AutoPostAnte", &Holder::getAutoPostAnte, &Holder::setAutoPostAnte},
        {40152, nullptr, &Holder::getRunItTwice, &Holder::setRunItTwice},
        {40153, "BankUp", &Holder::getBankUp, &Holder::setBankUp},
        {40154, "HideOtherPlayersBankUp", &Holder::getHideOtherPlayersBankUp, &Holder::setHideOtherPlayersBankUp},
        {40173, "DisablePopUpChatMessages", &Holder::getDisablePopUpChatMessages,
         &Holder::setDisablePopUpChatMessages},
        {40174, "DisableDealerChatMessages", &Holder::getDisableDealerChatMessages,
         &Holder::setDisableDealerChatMessages},
        {40175, nullptr, &Holder::getConvertTableFundsToBB, &Holder::setConvertTableFundsToBB},
        {40221, nullptr, &Holder::getConvertTournamentTableFundsToBB, &Holder::setConvertTournamentTableFundsToBB},
        {40179, "DontConfirmFold", &Holder::getDontConfirmFold, &Holder::setDontConfirmFold},
        {40197, nullptr, &Holder::getAutoStraddle, &Holder::setAutoStraddle},
    };
    for (const auto& c : cases)
    {
        for (const bool checked : {true, false})
        {
            SCOPED_TRACE(std::to_string(c.id) + (checked ? " on" : " off"));
            if (c.key != nullptr)
            {
                toggle(c.id, checked);
                EXPECT_EQ(Poker::cc::CSettings().getBool(CStringUtf8(c.key), !checked), checked);
            }
            else
            {
                const std::set<std::string> byLobby = keysAddedBy([&] { toggle(c.id, checked); });
                (app.get()->*c.set)(!checked);
                const std::set<std::string> bySetter = keysAddedBy([&] { (app.get()->*c.set)(checked); });
                EXPECT_EQ(byLobby, bySetter);
            }
            EXPECT_EQ(((*table).*c.get)(), checked);
            EXPECT_EQ(((*app).*c.get)(), checked);
        }
    }
    // The Chinese-poker option as 1 and 0.
    toggle(40176, true);
    EXPECT_EQ(table->chineseOption, 1);
    toggle(40176, false);
    EXPECT_EQ(table->chineseOption, 0);
}

// The big-blind conversions are left alone while the room does not use them.
TEST_F(MainLobbyOptionsTest, BigBlindConversionsNeedTheRoomsSwitch)
{
    logIn();
    config->setProperty("useTableFundsToBbConversion", false);
    for (const std::int32_t id : {40175, 40221})
    {
        SCOPED_TRACE(id);
        const bool before = id == 40175 ? table->getConvertTableFundsToBB() : table->getConvertTournamentTableFundsToBB();
        toggle(id, !before);
        EXPECT_EQ(id == 40175 ? table->getConvertTableFundsToBB() : table->getConvertTournamentTableFundsToBB(), before);
    }
}

// The notification switches send the account's language ("en" for none) with the one switch set
// as the item shows; nothing changes locally.
TEST_F(MainLobbyOptionsTest, NotificationSwitchesSendTheAccountsDetails)
{
    constexpr std::uint32_t kChangeNotificationDetails = 348;
    logIn();
    Poker::cdm::CUserAccountInfo account = model().playerState().getAccountInfo();
    account.notificationLang = CStringUtf8();
    account.sendInfoNotifications = true;
    account.sendSystemNotifications = false;
    model().playerState().setAccountInfo(account);
    toggle(40164, true);
    EXPECT_TRUE(model().isRequestPendingForText(kChangeNotificationDetails, CStringUtf8("en"), "notificationLang", 0));
    EXPECT_FALSE(model().playerState().getAccountInfo().sendSystemNotifications);
}

}  // namespace

}  // namespace zad_main_lobby_options_test
