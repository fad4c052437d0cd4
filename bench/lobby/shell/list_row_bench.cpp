// The lobby asks a table row's words for every painted row: the five-word row panel over 2,000
// cached tables (the buttons set for the row, then the rich text), and the rich text of the five
// words alone. Bar: 200 µs a row. Release build; offscreen when there is no
// display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/qt_application.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "lobby/shell/list_row_html.h"
#include "lobby/shell/tables_list_item_built_in_panel.h"
#include "protocol/records/table_info.h"
#include "scl/widget_button.h"

namespace
{

using zad::base::CStringUtf8;

// Times how a table row's words become rich text, first through the whole panel and then through
// the HTML builder alone. A Skin writes a small skin to a temporary folder and loads it, and
// OnSkin makes the host dialog and the row panel take their resources and strings from it. Lobby
// fills a tables cache, opens the host and places the panel in it. Each benchmark builds its own
// Lobby before the timed loop and stops with an error if the panel was not placed.
constexpr std::uint32_t kTables = 2000;

// The names of the btn- nodes come back in the string keys that Skin parses, so a renamed button
// has to change in both places. Join and leave share the box at x 80 to 150. The last word ends at
// 380, inside the 400-wide panel.
const char* const kSkin = R"(<res><icon><img src="strip.png"/></icon><host><original-size w="400" h="40"/></host><tables_list_builtin_panel>
  <rpath src="./"/><pos x="0" y="0" w="400" h="20"/>
  <btn-play><pos x="0" y="0" w="70" h="20"/><img src="strip.png"/><font size="9" color="#00A000"/><font-hover size="9" color="#FFFFFF"/></btn-play>
  <btn-join-wait-list><pos x="80" y="0" w="70" h="20"/><img src="strip.png"/><font size="9" color="#0000E0"/></btn-join-wait-list>
  <btn-leave-wait-list><pos x="80" y="0" w="70" h="20"/><img src="strip.png"/><font size="9" color="#E000E0"/></btn-leave-wait-list>
  <btn-watch><pos x="160" y="0" w="70" h="20" align="center"/><img src="strip.png"/><font size="9" color="#E06000"/></btn-watch>
  <btn-favorite><pos x="310" y="0" w="70" h="20" align="right"/><img src="strip.png"/><font size="9" color="#C00000"/></btn-favorite>
</tables_list_builtin_panel></res>)";

void application()
{
    zad::bench::ensureApplication<QApplication>("bench_list_row",
                                                zad::bench::QtPlatform::kDisplayWhenPresent);
}

// Member order matters: the loader holds a pointer to the provider and so is declared after it,
// and the folder comes first, so its files are deleted only after both are gone.
struct Skin
{
    Skin()
    {
        // Runs before the members that follow Skin in Lobby are constructed, so the QApplication
        // exists by the time the host dialog is made.
        application();
        QFile file(folder.path() + "/res.xml");
        file.open(QIODevice::WriteOnly);
        file.write(kSkin);
        // Closing flushes the file, so the loader below reads the complete XML.
        file.close();
        QImage strip(70, 40, QImage::Format_ARGB32);
        strip.fill(QColor("#808080"));
        strip.save(folder.path() + "/strip.png");
        // The root must be set and both files written before load(), because the loader gets its
        // data through this provider.
        provider.setRoot(CStringUtf8(folder.path().toUtf8().constData()));
        loader.load(CStringUtf8((folder.path() + "/res.xml").toUtf8().constData()));
        strings.bundle.parse({"dlg.tables-list-built-in-panel.btn-play:=Play",
                              "dlg.tables-list-built-in-panel.btn-join-wait-list:=Join",
                              "dlg.tables-list-built-in-panel.btn-leave-wait-list:=Leave",
                              "dlg.tables-list-built-in-panel.btn-watch:=Watch",
                              "dlg.tables-list-built-in-panel.btn-favorite:=Favourite"});
    }
    QTemporaryDir folder;
    Poker::gui::CResFSDataProvider provider;
    Poker::gui::CResLoader loader{&provider, nullptr};
    CStringBundleHolder strings;
};

// Mixes the test skin into any dialog or panel class by overriding its two resource getters. While
// Base's constructor runs, m_skin is not yet bound and virtual calls still reach Base's own
// versions, so the skin takes effect only after construction.
template <typename Base>
class OnSkin : public Base
{
public:
    template <typename... Args>
    explicit OnSkin(Skin& skin, Args&&... args) : Base(std::forward<Args>(args)...), m_skin(skin)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return m_skin.loader; }
    // Can hand out a mutable holder from a const method because m_skin is a reference, and
    // constness of the object does not extend to what it refers to.
    CStringBundleHolder& getSkinStrings() const override { return m_skin.strings; }

private:
    Skin& m_skin;
};

class Host : public OnSkin<Poker::gui::CWidgetPokerDialog>
{
public:
    explicit Host(Skin& skin) : OnSkin<Poker::gui::CWidgetPokerDialog>(skin, nullptr, nullptr, nullptr, false) {}
    // Names the host node of kSkin, which gives the dialog its 400 by 40 original size.
    CStringUtf8 getSkinNodeName() const override { return "/host"; }
    CStringUtf8 getDialogId() const override { return "host"; }
};

// The host is declared last and therefore destroyed first, while the model and the skin it was
// built on still exist.
struct Lobby
{
    Lobby()
    {
        for (std::uint32_t id = 1; id <= kTables; ++id)
        {
            Poker::CTableInfo table;
            table.m_id = id;
            table.m_name = "Table";
            table.m_seats = 6;
            // Runs through 0 to 6 players on six seats, so the rows include empty, partly filled
            // and full tables: id 7 gives 0, id 13 gives 6.
            table.m_plrs = id % 7;
            // Every eleventh table carries the flag, 181 of the 2,000, so rows of both sorts are
            // measured.
            table.m_flags = id % 11 == 0 ? Poker::forms::CTablesListItemBuiltInPanel::kFastFoldFlag : 0;
            // The same record goes in twice, once as the table's permanent part and once as its
            // state.
            model.tables().setTablePermanent(id, table);
            model.tables().setTableState(id, table);
        }
        host.createTopLevel(nullptr);
        Poker::gui::IPokerPanel* placed = host.createPanel(
            &host,
            [this]() -> Poker::gui::IPokerPanel* {
                // The factory keeps the concrete pointer in panel, since createPanel() returns
                // only the IPokerPanel interface and the benchmarks call methods of the concrete
                // class.
                panel = new OnSkin<Poker::forms::CTablesListItemBuiltInPanel>(
                    skin, &model, nullptr, nullptr, CStringUtf8(), 0, [](std::uint32_t) {});
                return panel;
            },
            false, false);
        // The factory may already have set panel when placing fails, so it is cleared here; the
        // benchmarks take null to mean that there is no usable panel.
        if (placed == nullptr)
            panel = nullptr;
    }

    Skin skin;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Host host{skin};
    Poker::forms::CTablesListItemBuiltInPanel* panel = nullptr;
};

void rowTextOverCachedTables(benchmark::State& state)
{
    Lobby lobby;
    if (lobby.panel == nullptr)
    {
        state.SkipWithError("the row panel was not built");
        return;
    }
    std::uint32_t id = 0;
    for (auto _ : state)
    {
        // Maps the counter to ids 1 to 2000 and wraps: 0 gives table 1, 1999 gives 2000, 2000
        // gives 1 again. The cache lookup is part of the measured time.
        const Poker::CTableInfo table = lobby.model.tables().getTableInfo(id % kTables + 1);
        // The mouse over the play word of every fourth row.
        const QPoint point = id % 4 == 0 ? QPoint(10, 10) : QPoint(-1, -1);
        benchmark::DoNotOptimize(lobby.panel->rowText(table, point));
        ++id;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(rowTextOverCachedTables)->Unit(benchmark::kMicrosecond);

void buildRowHtmlOfFiveWords(benchmark::State& state)
{
    Lobby lobby;
    if (lobby.panel == nullptr)
    {
        state.SkipWithError("the row panel was not built");
        return;
    }
    // A full table at which the player waits: leave, watch and favourite; then all five shown.
    lobby.panel->refreshButtons(nullptr);
    // Collected once outside the loop, so that only buildRowHtml() is timed. The point (170, 5)
    // used below falls in the watch word's box, which spans x 160 to 230.
    std::vector<Poker::scl::IButton*> words{lobby.panel->playButton(), lobby.panel->joinWaitListButton(),
                                            lobby.panel->leaveWaitListButton(), lobby.panel->watchButton(),
                                            lobby.panel->favoriteButton()};
    for (auto _ : state)
        benchmark::DoNotOptimize(Poker::forms::buildRowHtml(*lobby.panel, words, QPoint(170, 5)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(buildRowHtmlOfFiveWords)->Unit(benchmark::kMicrosecond);

}  // namespace
