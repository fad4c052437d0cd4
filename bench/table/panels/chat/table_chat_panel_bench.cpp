// A table's chat panel takes every Chat message of its table as it comes:
// - one Chat message of 20 rows while the player has blocked the chat of 200 players (half of
//   the rows are theirs), drawn into the loaded page (bar: well under 1 ms a message);
// - the page built again from 1000 kept rows (what every 1500 rows and every reload cost).
// The page's web view is a stand-in that counts the scripts it is given instead of running them,
// so the panel's own work and the rows' scripts are measured, not a page engine. A release build;
// offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/game_options_holder.h"
#include "bench/support/qt_application.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_info.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/panels/chat/table_chat_owner.h"
#include "table/panels/chat/table_chat_panel.h"
#include "tests/table/chat/chat_test_support.h"

namespace
{

using Poker::cdm::CNotification;
using zad::base::CStringUtf8;

// The helper, the game state and the Chat message all carry this table id and the entry index
// below, so the message belongs to the table the panel was built for.
constexpr std::uint32_t kTable = 121;
constexpr std::uint32_t kEntry = 0;
// The blocked ids are 1000, 1003, 1006 and so on up to 1000 + 199 * 3 = 1597; chatOf20Rows depends
// on that spacing of three.
constexpr std::uint32_t kBlockedPlayers = 200;
constexpr int kRowsPerMessage = 20;
constexpr std::size_t kKeptRows = 1000;

// Written to res.xml by Table and loaded from there. The bench_host node must keep the name that
// Host::getSkinNodeName returns.
const char* const kSkin =
    R"(<?xml version="1.0" encoding="utf-8"?><skin><icon/>
<bench_host><pos x="0" y="0" w="300" h="260"/><img w="300" h="260" color="#000000"/></bench_host>
<tablechatpanel>
  <pos x="0" y="0" w="260" h="240"/><img w="260" h="240" color="#182028"/>
  <chatwindow><pos x="0" y="0" w="260" h="180"/><font size="12" color="#000000"/>
    <colorset player="#102030" dealer="#203040" action="#304050" author="#405060" admin="#506070"/></chatwindow>
  <chatedit><pos x="10" y="208" w="150" h="22" abs="true"/><font size="10" color="#000000"/></chatedit>
</tablechatpanel></skin>)";

// Builds the process's one QApplication on the first call and does nothing on later ones, because
// each run of a benchmark function makes its own Table.
void ensureApplication(const QTemporaryDir& data)
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static rather than locals of this call.
    static int argc = 1;
    static char name[] = "bench_table_chat_panel";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr)
        return;
    // Runs ahead of the QApplication, which loads its platform plugin while it is being
    // constructed.
    zad::bench::chooseQtPlatform();
    // The chat page is written under the application's data folder: a temporary one.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // Qt puts these two names into the path of the application's data folder, so they are set
    // before anything asks for that path.
    QCoreApplication::setOrganizationName("ZadBench");
    QCoreApplication::setApplicationName("TableChatPanel");
    // Kept until the process ends, so that the application outlives every Table built on it.
    new QApplication(argc, argv);
}

// The page's view: the page counts as shown once its address is asked for; every other script
// is counted and dropped.
class CountingView : public chattest::ScriptBanner
{
public:
    bool isPageReady() override { return true; }
    CStringUtf8 runJavaScript(const CStringUtf8& script, bool) override
    {
        // This probe is answered with the address held by the base and left out of the counters,
        // so they hold only the scripts that work on the page.
        if (script == "document.baseURI")
            return url;
        ++calls;
        bytes += script.size();
        return {};
    }
    std::uint64_t calls = 0;
    std::uint64_t bytes = 0;
};

// The panel of the players' chat over the counting view.
class BenchChatPanel : public Poker::forms::CTableChatPanelImpl<Poker::gui::CWidgetPokerPanel>
{
public:
    BenchChatPanel(Poker::cdm::CClientDataModel* model, Poker::gui::CPokerDialogsHolder* holder,
                   Poker::forms::ITableChatOwner& owner)
        : CTableChatPanelImpl(model, nullptr, holder, owner, CStringUtf8(), nullptr, kPlayerChat)
    {
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The view then belongs to the panel, and m_view only observes it for reading the
        // counters.
        auto view = std::make_unique<CountingView>();
        m_view = view.get();
        replaceWebView(std::move(view));
    }
    CountingView& view() const { return *m_view; }
    using CTableChatPanelImpl::rebuild;

private:
    CountingView* m_view = nullptr;
};

// The table window the panel lives in.
class Host : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    explicit Host(Poker::cdm::CClientDataModel* model) : CWidgetPokerDialog(model, nullptr, nullptr, false)
    {
        // Table holds the host in a unique_ptr, so the window must not delete itself as well.
        setAutoDelete(false);
    }
    ~Host() override
    {
        // The form window may not exist, for instance if the host was never made top-level, hence
        // the test.
        if (Poker::scl::IWindow* window = formWindow())
            window->destroyWindow();
    }
    Poker::gui::CResLoader& getResLoader() override { return skins().getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return skins().getSkinStrings(); }
    CStringUtf8 getSkinNodeName() const override { return "/bench_host"; }
    CStringUtf8 getDialogId() const override { return "bench host"; }

    // Host, Owner and the skin loading in Table all reach the manager with the same null key, so
    // the panel finds its resources in the skin that Table loaded.
    static Poker::gui::CTableSkinsManager& skins()
    {
        return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr);
    }
};

// Supplies the panel with what a table window would otherwise hold: the options, the block list,
// the kept rows and the unsent text. The members are public so that the benchmarks can fill the
// block list and the history directly, without going through the panel.
class Owner : public Poker::forms::ITableChatOwner
{
public:
    explicit Owner(Poker::gui::CGameDataHelperBase* helper) : m_helper(helper) {}
    Poker::gui::CResLoader& chatResLoader() override { return Host::skins().getResLoader(); }
    CStringBundleHolder& chatSkinStrings() override { return Host::skins().getSkinStrings(); }
    std::int32_t chatLayoutOrientation() const override { return 2; }
    Poker::gui::CGameDataHelperBase* chatGameData() override { return m_helper; }
    Poker::gui::CGameOptionsHolder* chatGameOptions() override { return &options; }
    Poker::utils::ChatHistory* chatHistory() override { return &history; }
    CStringUtf8* unsentChatText() override { return &unsent; }
    const Poker::gui::CGameOptionsHolder* chatBlockList() const override { return &blocks; }

    Poker::gui::CGameOptionsHolder options;
    Poker::gui::CGameOptionsHolder blocks;
    Poker::utils::ChatHistory history;
    CStringUtf8 unsent;

private:
    // Not owned; Table declares the helper before the owner, so the helper is destroyed after it.
    Poker::gui::CGameDataHelperBase* m_helper;
};

Poker::CChatMessageInfo row(std::uint32_t author, int index)
{
    Poker::CChatMessageInfo line;
    line.m_authorId = author;
    line.m_author = author == 0 ? CStringUtf8("Dealer") : CStringUtf8(("player" + std::to_string(author)).c_str());
    line.m_message =
        ("line " + std::to_string(index) + ": nice hand :) well played, see you at the next table").c_str();
    line.m_messageType = author == 0 ? 2 : 1;
    line.m_creationTime = "2026-12-15 10:00:00";
    return line;
}

// The panel opened and its page loaded, on a table in play (state 1: a rebuild waits for the
// table's next action, so none runs inside the measured notifications).
struct Table
{
    Table()
    {
        ensureApplication(data);
        {
            // The inner scope closes the file, which flushes it to disk before loadSkin reads the
            // folder.
            QFile file(folder.path() + "/res.xml");
            file.open(QIODevice::WriteOnly);
            file.write(kSkin);
        }
        Host::skins().loadSkin(CStringUtf8(folder.path().toUtf8().constData()));
        Poker::CTableInfoPermanent info;
        info.m_id = kTable;
        info.m_seats = 9;
        info.m_gameType = 'H';
        helper = std::make_unique<Poker::gui::CGameDataHelper>(info, kEntry, &model, false, false);
        auto state = std::make_shared<Poker::CClientGameState>(9);
        state->tableId = kTable;
        state->tableState = 1;
        // The state is in place before the panel exists, so the panel is created and loaded on a
        // table already in play.
        helper->setGameState(state);
        owner = std::make_unique<Owner>(helper.get());
        // Blocks every third id from 1000. The message's blocked authors, 1003 to 1057, all fall
        // on this grid.
        for (std::uint32_t i = 0; i < kBlockedPlayers; ++i)
            owner->blocks.setPlayerChatBlocked(1000 + i * 3, true);
        host = std::make_unique<Host>(&model);
        host->createTopLevel(nullptr);
        Poker::gui::IPokerPanel* placed = host->createPanel(
            host.get(), [this]() -> Poker::gui::IPokerPanel* { return new BenchChatPanel(&model, host.get(), *owner); },
            true, false);
        // A failed creation or an unexpected type leaves panel null; ready() is then false and the
        // benchmark reports an error instead of measuring nothing.
        panel = placed != nullptr ? dynamic_cast<BenchChatPanel*>(placed->panelDialog()) : nullptr;
        if (panel == nullptr)
            return;
        placed->showPanel();
        QCoreApplication::processEvents();
        // The page-load timer's tick finds the page shown.
        auto* window = dynamic_cast<Poker::scl::IWindow*>(&panel->chatDialog());
        // The tick is delivered by hand, so loading needs no wait for the real timer. CountingView
        // reports its page as ready and answers the address probe, and ready() checks afterwards
        // that the panel took the page as loaded.
        if (window != nullptr)
            panel->onTimer(window->timer(Poker::utils::CChatWebViewProvider::kPageLoadTimerId));
    }
    ~Table()
    {
        // The order matters: the panel is destroyed through the host while the host still lives,
        // then the host goes, and the skin managers go last because host and panel draw their
        // resources from them.
        if (panel != nullptr)
        {
            Poker::gui::IPokerPanel* placed = &panel->chatPanel();
            host->destroyPanel(placed);
        }
        // Reset here rather than left to the member destructors, which run only after this body
        // and so after the managers were removed.
        host.reset();
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
    }
    bool ready() const { return panel != nullptr && panel->isLoaded(); }

    // Members are destroyed in reverse order, so the owner goes before the helper it points to,
    // and the helper before the model it was given.
    QTemporaryDir data;
    QTemporaryDir folder;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::gui::CGameDataHelper> helper;
    std::unique_ptr<Owner> owner;
    std::unique_ptr<Host> host;
    // Observes the panel created through the host; it stays null when the creation failed.
    BenchChatPanel* panel = nullptr;
};

// 20 rows: ten of blocked players, eight of others, two of the dealer.
std::unique_ptr<CNotification> chatOf20Rows()
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, 0);
    message->uintHolder("tableId").setValue(kTable);
    message->uintHolder("playerEntryIdx").setValue(kEntry);
    // A reference into the message's own field, so the rows must be appended before the message is
    // moved into the notification.
    auto& list = message->holderAs<Poker::CVectorFieldDescriptor<Poker::CChatMessageInfo>::Holder>("chatMessage");
    for (int i = 0; i < kRowsPerMessage; ++i)
    {
        std::uint32_t author = 0;
        // The test for ten comes first because 0 and 10 are also even and would otherwise become
        // players 500 and 510. Traced: i = 0 is the dealer, i = 1 is blocked player 1003, i = 2 is
        // player 502, who is not blocked.
        if (i % 10 == 0)
            author = 0;
        else if (i % 2 == 1)
            author = 1000 + static_cast<std::uint32_t>(i) * 3;  // blocked
        else
            author = 500 + static_cast<std::uint32_t>(i);
        list.append(row(author, i));
    }
    auto notification = std::make_unique<CNotification>(Poker::cdm::NTMessageReceived);
    notification->setMessage(std::move(message));
    return notification;
}

void BM_ChatOf20RowsWith200Blocked(benchmark::State& state)
{
    Table table;
    if (!table.ready())
    {
        state.SkipWithError("the chat panel or its page was not made");
        return;
    }
    // Built once outside the loop and handled again on each iteration, so making the message is
    // not part of the measured time.
    const auto notification = chatOf20Rows();
    Poker::gui::IPokerDialog& dialog = table.panel->chatDialog();
    // Loading the page may already have run scripts; subtracting this value keeps them out of the
    // counter.
    const std::uint64_t before = table.panel->view().calls;
    for (auto _ : state)
        dialog.handleNotification(*notification);
    state.counters["scripts/msg"] =
        benchmark::Counter(static_cast<double>(table.panel->view().calls - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ChatOf20RowsWith200Blocked)->Unit(benchmark::kMicrosecond);

void BM_RebuildOf1000Rows(benchmark::State& state)
{
    Table table;
    if (!table.ready())
    {
        state.SkipWithError("the chat panel or its page was not made");
        return;
    }
    // The rows go straight into the history, so none is drawn before the loop. Every seventh row,
    // 143 of the 1000, is the dealer's; the others come from ids 500 to 508, for example 501 for i
    // = 10. All of these lie below 1000, so no row here is by a blocked player.
    for (std::size_t i = 0; i < kKeptRows; ++i)
        table.owner->history.push_back(row(i % 7 == 0 ? 0 : 500 + static_cast<std::uint32_t>(i % 9), static_cast<int>(i)));
    const std::uint64_t before = table.panel->view().bytes;
    // Called directly, because on a table in play a rebuild would otherwise wait for the next
    // action.
    for (auto _ : state)
        table.panel->rebuild();
    state.counters["script bytes/rebuild"] = benchmark::Counter(
        static_cast<double>(table.panel->view().bytes - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RebuildOf1000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
