// The cash bars over a head-less data model that the scripted room fills: the currency list,
// the cash tables, the player's currency and the rules configuration arrive from the room and
// reach the bars as their notifications.
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "lobby/filters/currency_filter_alternate_panel.h"
#include "lobby/filters/currency_filter_panel.h"
#include "lobby/filters/tables_filter_combined_panel.h"
#include "lobby/filters/tables_filter_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_touched_list_view.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "utils/skinned/tt_filter_tables.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tables_filter_room_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::forms::CTablesFilterCombinedPanel;
using Poker::forms::CTablesFilterPanel;
using Poker::utils::TTFilter;
using Poker::utils::TTFilterTables;

zad::test::RoomScriptOptions roomOptions()
{
    zad::test::RoomScriptOptions options;
    // Dollar (R) is the player's currency: the script names the first one.
    options.currencies.push_back({3, 'f', "mt.money-02", "Euro", "EUR", 2, "%1 EUR"});
    zad::test::ScriptTable table;
    // Euro stands twice, so four tables have three currencies between them, and the phone bar's
    // list has to show Euro once.
    const std::pair<std::uint32_t, char> tables[] = {{101, 'R'}, {102, 'f'}, {103, 'P'}, {104, 'f'}};
    for (const auto& [id, moneyType] : tables)
    {
        table.id = id;
        table.name = "Table " + std::to_string(id);
        table.moneyType = moneyType;
        options.tables.push_back(table);
    }
    return options;
}

class CashBarsRoomTest : public filterform::FilterFormTest
{
protected:
    void SetUp() override
    {
        FilterFormTest::SetUp();
        useClientSkin();
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is one instance for the whole process, so the old value is kept here
        // and put back in TearDown; otherwise later tests would run with this one's socket
        // setting.
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
    }
    void TearDown() override
    {
        // The bars hold a pointer to the model and live on the host, so they go before the base
        // class takes its own set-up down.
        for (Poker::gui::IPokerPanel*& bar : m_bars)
            host().destroyPanel(bar);
        FilterFormTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }

    // Extra arguments follow the three that both kinds of bar share; the combined bar gets its
    // second callback this way. Putting the pointer into m_bars enters the bar for pump() and for
    // the clean-up.
    template <typename Bar, typename... Args>
    Bar& make(Args... args)
    {
        Poker::gui::IPokerPanel* made = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new Bar(&model(), nullptr, [this](TTFilter* f) { reported.push_back(f); }, args...);
            },
            false, false);
        auto* bar = dynamic_cast<Bar*>(made);
        EXPECT_NE(bar, nullptr);
        m_bars.push_back(made);
        bar->showWindow(true);
        bar->setFilter(&TTFilterTables::instance());
        return *bar;
    }
    // What the application's pump does: every queued notification to every open bar.
    void pump()
    {
        // The queue is asked again after each delivery, so a notification queued by a handler is
        // delivered in the same call, and the loop ends when take() has nothing left.
        while (std::unique_ptr<Poker::cdm::CNotification> note = model().notifications().take())
        {
            seen.push_back(note->type());
            // The embedded currency panels are dialogs of their own.
            std::vector<Poker::gui::IPokerDialog*> dialogs;
            // The receivers are gathered anew for each notification, because a handler may close a
            // bar or make its currency panel again, and pointers from the round before would then
            // be stale.
            for (Poker::gui::IPokerPanel* bar : m_bars)
            {
                // A closed bar stays in m_bars until TearDown, so it has to be skipped here.
                if (!Poker::gui::IPokerPanel::isAlive(bar))
                    continue;
                dialogs.push_back(bar->panelDialog());
                if (auto* plain = dynamic_cast<CTablesFilterPanel*>(bar); plain != nullptr && plain->currencyPanel())
                    dialogs.push_back(plain->currencyPanel());
            }
            for (Poker::gui::IPokerDialog* dialog : dialogs)
                dialog->handleNotification(*note);
        }
    }
    // Each round delivers first and asks afterwards, so the condition sees a model and bars that
    // already know the news.
    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 8000)
    {
        return filterform::spinUntil(
            [&] {
                pump();
                return done();
            },
            milliseconds);
    }
    // The record is never emptied, so this also holds for a type that came in during an earlier
    // wait.
    bool saw(std::int32_t type) const { return std::find(seen.begin(), seen.end(), type) != seen.end(); }

    std::vector<TTFilter*> reported;
    std::vector<std::int32_t> seen;

private:
    std::vector<Poker::gui::IPokerPanel*> m_bars;
    bool m_simpleSocket = false;
};

TEST_F(CashBarsRoomTest, TheRoomsCurrenciesTablesAndRulesReachTheBars)
{
    // Neither server uses TLS, in step with the simple socket that SetUp switched on for the
    // client.
    zad::test::RoomServerOptions lobby = zad::test::RoomScript::lobbyServer();
    lobby.tls = false;
    zad::test::RoomServerOptions game{"game1"};
    game.tls = false;
    zad::test::GameRoom room({lobby, game});
    zad::test::HttpServer http;
    // The script is built on the room and the HTTP server, so it is declared after them and
    // destroyed before them. Its answers are installed before the client connects.
    zad::test::RoomScript script(room, http, roomOptions());
    script.installLogin();
    script.installLobbyLists();

    // Before the room: one table size, no currencies.
    allowSeats({6});
    TTFilterTables& filter = TTFilterTables::instance();
    // Chosen while no currency is known yet: the choice has to survive until the list arrives.
    filter.m_moneyType = 'f';
    CTablesFilterPanel& bar = make<CTablesFilterPanel>();
    CTablesFilterCombinedPanel& combined = make<CTablesFilterCombinedPanel>([](Poker::forms::IFilterPanel*) {});
    ASSERT_NE(bar.currencyPanel(), nullptr);
    EXPECT_EQ(bar.currencyPanel()->buttonCount(), 0U);
    // A single size gives one row, while three sizes give four further down, as the any row is
    // then added.
    EXPECT_EQ(combined.getCellCount(combined.tableSizeList()), 1);

    model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    model().login("alice", "s3cret", "", '_', nullptr);
    ASSERT_TRUE(pumpUntil([&] { return model().loginState().isLoggedIn() && saw(Poker::cdm::NTRulesConfig); }))
        << room.lastMessagesText();
    // The rules configuration brought the room's three sizes: the any row comes first.
    EXPECT_EQ(combined.getCellCount(combined.tableSizeList()), 4);
    EXPECT_EQ(combined.tableSizeOfRow(0), 0);
    EXPECT_EQ(combined.tableSizes(), (std::vector<std::uint32_t>{2, 6, 9}));

    // The currency list made the money buttons again; the next refresh selects the filter's.
    ASSERT_TRUE(pumpUntil([&] { return saw(Poker::cdm::NTCurrencyList); })) << room.lastMessagesText();
    Poker::forms::CCurrencyFilterPanel* money = bar.currencyPanel();
    ASSERT_EQ(money->buttonCount(), 3U);
    EXPECT_EQ(str(money->button(0)->tag()) + str(money->button(1)->tag()) + str(money->button(2)->tag()), "RfP");
    bar.updateFromFilter();
    // The filter's 'f' is the second of the tags R, f, P, hence index 1.
    EXPECT_EQ(money->group().selectedIndex(), 1);

    // The cash tables: the phone bar's list offers their currencies, the player's (Dollar) last
    // before any.
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(model().appServerRef()); }));
    model().requestTablesList('H', true, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return model().tables().getCashTables(0).size() == 4; })) << room.lastMessagesText();
    // The idiom has to change before the bar is made: the phone bar has the currency button whose
    // pop-up is the list.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    CTablesFilterPanel& phone = make<CTablesFilterPanel>();
    filterform::spinFor(50);
    QWidget* button = qobject_cast<QWidget*>(phone.currencyButton()->object());
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    auto* list = dynamic_cast<Poker::forms::CCurrencyFilterAlternatePanel*>(phone.openPopup());
    ASSERT_NE(list, nullptr);
    std::string rows;
    for (const Poker::forms::CurrencyRow& row : list->rows())
        rows += (rows.empty() ? "" : ", ") + (row.first == '_' ? std::string("any") : str(row.second.name()));
    // Traced from the tables R, f, P, f: Play chips and Euro once each, then the player's Dollar,
    // then the row with the code '_'.
    EXPECT_EQ(rows, "Play chips, Euro, Dollar, any");
}

}  // namespace

}  // namespace zad_tables_filter_room_test
