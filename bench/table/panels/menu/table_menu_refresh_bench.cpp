// The open table menu refreshes every control after each notification it receives:
// refreshControls against a table window with its usual controls (the seat check boxes, the
// command buttons and twenty more) and a menu of sixty items, on a seated player's cash table.
// Bar: under 0.5 ms per refresh (a release build).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "app/game_options_holder.h"
#include "bench/support/qt_application.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/font_description.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/position.h"
#include "table/gamedata/game_data_helper.h"
#include "table/panels/menu/table_menu_panel.h"

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 77;

// The menu's nodes with every control, drawn in plain colours.
std::string benchSkin()
{
    // The node is named popupmenu because the benchmark creates the panel with the path
    // "/popupmenu".
    std::string menu = "<popupmenu><pos x=\"0\" y=\"0\" w=\"420\" h=\"330\"/><img w=\"420\" h=\"330\" color=\"#202838\"/>";
    const char* checks[] = {"chk-animation", "chk-sound", "chk-bet-amounts", "chk-auto-open-table", "chk-dealer-chat",
                            "chkblind", "chkante", "chkmuck", "chkautoconfirm", "chk-insurance", "chk-straddle",
                            "chksitoutnextbb", "chksitout", "chk-lock-table-orientation"};
    const char* buttons[] = {"btn-share-to-telegram", "btn-share-to-whatsup", "btn-share-link", "btn-casino",
                             "btn-add-money", "btn-toggle-ui-orientation", "btn-return-money", "btn-rebuy",
                             "btn-rebuy-2x", "btn-change-avatar", "btn-replay", "btn-skins", "btn-settings",
                             "btn-count-and-exit", "btnleave", "btn-standup", "btngoto", "btnmenu",
                             "tab-setting", "tab-table-color-themes", "tab-card-themes"};
    // y is advanced inside the expression, so the first box lies at 20 and the fourteenth at 280,
    // still within the menu's height of 330.
    int y = 0;
    for (const char* name : checks)
        menu += std::string("<") + name + "><pos x=\"4\" y=\"" + std::to_string(y += 20) +
                "\" w=\"150\" h=\"18\" abs=\"true\"/><img w=\"18\" h=\"36\" color=\"#6A6A6A\"/></" + name + ">";
    // Starts again for the second column: the 21 buttons run from 14 to 294 in steps of 14.
    y = 0;
    for (const char* name : buttons)
        menu += std::string("<") + name + "><pos x=\"200\" y=\"" + std::to_string(y += 14) +
                "\" w=\"96\" h=\"12\" abs=\"true\"/><img w=\"96\" h=\"24\" color=\"#305060\"/></" + name + ">";
    menu += "</popupmenu>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><skin><icon/>"
           "<bench_table><pos x=\"0\" y=\"0\" w=\"800\" h=\"600\"/><img w=\"800\" h=\"600\" color=\"#000000\"/>"
           "</bench_table>" +
           menu + "</skin>";
}

// Plays every part the menu needs from a table: the window, the dialogs holder, the event sink of
// its controls and the options holder. One object passed as &window therefore serves the panel,
// and the controls and menu items it holds are the ones a refresh has to look through.
class TableWindow : public Poker::gui::CWidgetPokerDialog,
                    public Poker::gui::CPokerDialogsHolder,
                    public Poker::scl::IButtonEvents,
                    public Poker::scl::ICheckBoxEvents,
                    public Poker::gui::CGameOptionsHolder
{
public:
    TableWindow() : Poker::gui::CWidgetPokerDialog(nullptr, nullptr, nullptr, false) {}
    Poker::gui::CResLoader& getResLoader() override
    {
        // Uses get, not getOrCreate: the benchmark creates the manager for the null key and loads
        // its skin before it builds this window.
        return Poker::gui::CClientTableSkinsManager::instance().get(nullptr).getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        return Poker::gui::CClientTableSkinsManager::instance().get(nullptr).getSkinStrings();
    }
    CStringUtf8 getSkinNodeName() const override { return "/bench_table"; }
    CStringUtf8 getDialogId() const override { return "bench table"; }
    // The controls need a receiver for their events, but the benchmark never clicks or ticks
    // anything.
    void onClick(Poker::scl::IButton*) override {}
    void onCheck(Poker::scl::ICheckBox*) override {}

    // Called after createTopLevel, since the controls are created as children of this window.
    void addControls()
    {
        std::int32_t y = 0;
        // Nine boxes, placed from y = 22 to y = 198. The ids are what tells the controls apart, as
        // all of them have the same caption.
        for (std::int32_t id : {11619, 11603, 11620, 11770, 11725, 11602, 11773, 11631, 41714})
        {
            boxes.emplace_back(Poker::scl::ICheckBox::createInstance(0, this));
            boxes.back()->create(this, Poker::scl::CPosition(500, y += 22, 80, 20), "box",
                                 Poker::scl::CFontDescription(), 0, id, nullptr);
        }
        // Six fixed ids and the fillers 12000 to 12019 make 26 buttons, the last at y = 468.
        std::vector<std::int32_t> ids = {7, 11612, 11680, 11777, 11779, 11716};
        for (std::int32_t id = 0; id < 20; ++id)
            ids.push_back(12000 + id);
        y = 0;
        for (std::int32_t id : ids)
        {
            buttons.emplace_back(Poker::scl::IButton::createInstance(0, this, false, false));
            buttons.back()->create(this, Poker::scl::CPosition(600, y += 18, 80, 16), "button",
                                   Poker::scl::CFontDescription(), 0, id, nullptr, nullptr);
        }
        menu.reset(Poker::scl::IMenu::createInstance(0, false));
        std::vector<std::int32_t> items = {40103, 40104, 40112, 40117, 40174, 41673, 41713, 41674,
                                           41720, 41675, 41677, 41714, 41722};
        // Tops the 13 fixed ids up to 60 with 47 fillers, 45000 to 45046, so adding a fixed id
        // takes the place of a filler and the total stays the same.
        for (std::int32_t id = 0; static_cast<std::int32_t>(items.size()) < 60; ++id)
            items.push_back(45000 + id);
        // Half of them in a sub-menu, searched after the menu's own items.
        Poker::scl::IMenu* sub = Poker::scl::IMenu::createSubMenu("Options");
        // The sub-menu is wrapped in an item and appended before the loop, so it is the first
        // entry of the main menu.
        Poker::scl::IMenuItem* subItem = Poker::scl::IMenuItem::createSubMenuItem(sub, CStringUtf8(), false);
        menu->appendItem(subItem);
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            // Even positions go to the menu and odd ones to the sub-menu, 30 each: 40103 lands in
            // the menu and 40104 in the sub-menu. The fixed ids are thereby spread over both
            // levels.
            Poker::scl::IMenuItem* item = Poker::scl::IMenuItem::createInstance(0, "item", items[i], CStringUtf8(), false);
            (i % 2 == 0 ? menu.get() : sub)->appendItem(item);
        }
    }

    // The window keeps its controls and its main menu here; being members, they are destroyed
    // before the window's base classes.
    std::vector<std::unique_ptr<Poker::scl::ICheckBox>> boxes;
    std::vector<std::unique_ptr<Poker::scl::IButton>> buttons;
    std::unique_ptr<Poker::scl::IMenu> menu;
};

void BM_TableMenuRefresh(benchmark::State& state)
{
    // Static because QApplication goes on using argc and argv after this call has returned.
    static int argc = 1;
    static char name[] = "bench_table_menu_refresh";
    static char* argv[] = {name, nullptr};
    zad::bench::chooseQtPlatform();
    // The library may enter this function several times to settle the iteration count, while a
    // process can have only one application; the static builds it on the first entry alone.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;

    QTemporaryDir folder;
    {
        // The block closes the file, so the whole skin is on disk when loadSkin reads it.
        QFile file(folder.path() + "/res.xml");
        file.open(QIODevice::WriteOnly);
        file.write(benchSkin().c_str());
    }
    Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        CStringUtf8(folder.path().toUtf8().constData()));

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    // The login, the table's data and the game state are all set before the panel is made, so its
    // first refresh already sees a seated player.
    model.loginState().setLoggedIn(true);
    Poker::CTableInfo table;
    table.m_id = kTable;
    table.m_gameType = 'H';
    table.m_flags = 0x20 | 0x400 | 0x4000;
    Poker::gui::CGameDataHelper helper(table, 0, &model, false, false);
    auto gameState = std::make_shared<Poker::CClientGameState>(6);
    // The client's index and the seat given an id must agree: seat 1 of the six is the player's
    // own, and the other seats are left as constructed.
    gameState->clientIdx = 1;
    gameState->seats[1].id = 501;
    helper.setGameState(gameState);

    // Declared after the model and the helper, so the window is destroyed before them.
    TableWindow window;
    window.createTopLevel(nullptr);
    window.addControls();
    Poker::gui::IPokerPanel* made = window.createPanel(
        &window,
        [&]() -> Poker::gui::IPokerPanel*
        {
            // ITableMenuPanel is cast across to the panel interface that createPanel expects; the
            // result is cast back below to reach refreshControls.
            return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::ITableMenuPanel::createInstance(
                0, &model, nullptr, &window, &helper, window.menu.get(), "/popupmenu"));
        },
        false, true);
    auto* menu = dynamic_cast<Poker::forms::ITableMenuPanel*>(made);
    // Null when nothing was created or when the panel is of another type; either way the run is
    // reported as an error.
    if (menu == nullptr)
    {
        state.SkipWithError("the menu was not built");
        return;
    }
    // Calls the refresh itself rather than sending notifications, so no dispatching is timed.
    // Nothing changes between iterations, so this is the cost of a refresh on an unchanged table.
    for (auto _ : state)
        menu->refreshControls();
    // The panel is taken down while the window, the helper and the model it was given still exist.
    window.destroyPanel(made);
}
// Shown in microseconds, in which the bar of 0.5 ms reads as 500.
BENCHMARK(BM_TableMenuRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
