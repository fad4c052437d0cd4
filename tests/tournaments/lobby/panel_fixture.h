/*
 * Sets up an application, the test skin, a data model and a recording application object, and
 * places a lobby tab in a host window of the chosen back end. SetUp() prepares the shared state; a
 * test fills the model with setTournament() and setPlayers() and calls makePanel() or
 * makeTablesPanel(), both of which go through makeHeld(). Panels, forms and hosts borrow the
 * loader and strings through SkinAccess, so the fixture has to outlive them. TearDown() therefore
 * removes the panel and hosts first, and then the application object's registration and the model.
 */
#pragma once

// The tournament lobby tabs on the client test skin: a data model, the skin's loader and strings, a
// recording application object and a host window per back end that holds the panel.
#include "tournaments/lobby/tournament_lobby_players_panel.h"
#include "tournaments/lobby/tournament_lobby_tables_panel.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMessageBox>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/ui_idiom.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "config/text_utils.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_ref.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/country_info.h"
#include "protocol/records/table_info.h"
#include "scl/qt_custom_table_view.h"
#include "scl/screen_size.h"
#include "tests/scl/grid_shown_text.h"
#include "tests/support/game_room.h"
#include "tests/support/test_skin.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "utils/skinned/text_formatter.h"

namespace lobbytest
{

using Poker::CPlayerInTournamentInfo;
using Poker::CTournamentInfoEx;
using Poker::forms::ITournamentLobbyPlayersPanel;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTournament = 500;
// SetUp() makes this the model's own player id, so a row built with id 4242 is the local player's
// row.
constexpr std::uint32_t kSelf = 4242;
constexpr std::uint32_t kShowInitialFunds = 1u << 30;

// The size is passed explicitly, so a text with an embedded zero character is compared in full.
inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// The application object as the tabs see it: marks and notes given by the test, the tables it
// was asked to open recorded.
class RecordingApp : public Poker::forms::ITournamentLobbyApp
{
public:
    std::map<std::uint32_t, std::uint32_t> avatarBacklights() const override { return marks; }
    bool findPlayerNote(std::uint32_t playerId, CStringUtf8& text, CStringUtf8& modified) const override
    {
        // Without a note for the player the output texts stay untouched. A found note is reported
        // with one fixed modification time, which keeps shown texts predictable.
        const auto found = notes.find(playerId);
        if (found == notes.end())
            return false;
        text = found->second;
        modified = "2026-03-04 10:00:00";
        return true;
    }
    Poker::cc::CCountryIcons* countryIcons() override { return nullptr; }
    bool openTable(const Poker::CTableInfo& table, std::uint32_t entryIndex, Poker::gui::IPokerDialog*,
                   bool goToTable) override
    {
        // The pair is the table id and the entry index, in the order of the calls.
        opened.emplace_back(table.m_id, entryIndex);
        // A call that does not ask to go to the table fails the test, though it is still recorded
        // and answered as a success.
        EXPECT_TRUE(goToTable);
        return true;
    }
    // The answer depends on the ids the test put into openWindows; a table recorded by openTable()
    // does not count as open by itself.
    bool isTableWindowOpen(const Poker::CTableInfo& table) override { return openWindows.count(table.m_id) != 0; }
    // Both ids are ignored and the whole list is returned, so a test fills entries with exactly
    // what one question should yield.
    std::vector<CPlayerInTournamentInfo> playerEntries(std::uint32_t, std::uint32_t) const override { return entries; }
    void requestTournamentLobbyInfo(std::uint32_t tournamentId, void*) override { lobbyInfoAsked.push_back(tournamentId); }

    // marks, notes, entries and openWindows are inputs set by the test; opened and lobbyInfoAsked
    // are filled by calls from the panels.
    std::map<std::uint32_t, std::uint32_t> marks;
    std::map<std::uint32_t, CStringUtf8> notes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> opened;
    std::vector<CPlayerInTournamentInfo> entries;
    std::set<std::uint32_t> openWindows;
    std::vector<std::uint32_t> lobbyInfoAsked;
};

// Borrowed pointers to the fixture's loader and strings. The overrides that use them dereference
// without a check, so both must be set.
struct SkinAccess
{
    Poker::gui::CResLoader* loader = nullptr;
    CStringBundleHolder* strings = nullptr;
};

// A form with the test skin's loader and strings.
template <typename Base>
class Skinned : public Base
{
public:
    // Base is constructed before m_skin, and virtual calls made in its constructor do not reach
    // this class. The test skin is therefore in effect only after construction, and a form must
    // not need it earlier.
    template <typename... Args>
    explicit Skinned(SkinAccess skin, Args&&... args) : Base(std::forward<Args>(args)...), m_skin(skin)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }

private:
    SkinAccess m_skin;
};

// The window that holds a tab under test: a dialog of either back end that is also its own panel
// holder, with loader and strings from the fixture.
template <typename Base>
class HostDialog : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    explicit HostDialog(SkinAccess skin) : Base(nullptr, nullptr, nullptr, false), m_skin(skin) {}
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }
    CStringUtf8 getSkinNodeName() const override { return "/tournament_players_host"; }
    CStringUtf8 getDialogId() const override { return "players host"; }

private:
    SkinAccess m_skin;
};

// Each back end names its host dialog and the panel base that belongs in it, so one template
// argument picks a matching pair.
struct WidgetsBackEnd
{
    using Host = HostDialog<Poker::gui::CWidgetPokerDialog>;
    using Panel = Poker::gui::CWidgetPokerPanel;
};
struct QuickBackEnd
{
    using Host = HostDialog<Poker::gui::CQuickPokerDialog>;
    using Panel = Poker::gui::CQuickPokerPanel;
};

using gridtest::kMarkedUpName;
using gridtest::shownLiterally;

// Builds a player row of the test tournament with one entry. The flag out becomes an out level of
// 2 instead of -1: entry(7, "x", 1500, 3, true) has place 3 and out level 2, while entry(7, "x",
// 1500) has -1 for both.
inline CPlayerInTournamentInfo entry(std::uint32_t id, const char* nick, std::int64_t cash, std::int32_t place = -1,
                              bool out = false)
{
    CPlayerInTournamentInfo p;
    p.m_id = id;
    p.m_tournamentId = kTournament;
    p.m_nick = nick;
    p.m_cash = cash;
    p.m_place = place;
    p.m_outLevel = out ? 2 : -1;
    p.m_entryCnt = 1;
    return p;
}

// The fixture keeps the panel, its host and everything they borrow together, and holds one panel
// at a time.
class PlayersPanelFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // rather than locals of one SetUp().
        static int argc = 1;
        static char name[] = "test_tournaments_lobby";
        static char* argv[] = {name, nullptr};
        // The application is created once and left alive, because later tests of the process reuse
        // the same instance.
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        // The idiom is global to the process, so the old value is kept here and put back in
        // TearDown().
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        // A fixed screen size keeps the tests independent of the machine's real screen; TearDown()
        // sets it back to 0 by 0.
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        const CStringUtf8 root((zad::test::testSkinContentPath() + "skins/client/base").c_str());
        // The loader was built over m_provider, so the provider gets its root before the first
        // load.
        m_provider.setRoot(root);
        m_loader.load(Poker::gui::joinPaths(root, "res.xml"));
        m_strings.bundle.load(Poker::gui::joinPaths(root, "strings.txt"));
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        model->playerState().setPlayerId(kSelf);
        Poker::CCountryInfo germany;
        germany.m_id = 5;
        germany.m_isoCode = "DE";
        germany.m_name = "Germany";
        // The model knows a single country, id 5 with code "DE"; a row with another country id
        // tests the unknown case.
        model->countries().setCountries({germany});
        // The registration is a raw pointer to a member of this fixture, so TearDown() must clear
        // it before the fixture dies.
        Poker::forms::setTournamentLobbyApp(&app);
    }
    void TearDown() override
    {
        // The error boxes of the cases whose skin lacks a node, closed while their panel's form
        // still answers them: the process's next test would find them.
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
                box->done(0);
        }
        // Panel, hosts and their deferred deletions go before the application object is
        // unregistered and the model is reset, since closing forms may still use both.
        dropPanel();
        m_widgetHost.reset();
        m_quickHost.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setTournamentLobbyApp(nullptr);
        model.reset();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    // The record goes through the cache's own apply call. State is a character code such as 'R',
    // and knockout is 0 unless a test asks for it.
    void setTournament(std::int32_t state, std::uint32_t flags = 0, std::int32_t knockout = 0)
    {
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_state = state;
        record.m_flags = flags;
        record.m_plrs = {5, 7, 0};
        record.m_bntyUseKnockout = knockout;
        record.m_bntyMoneyType = 'P';
        model->tournaments().applyTournamentInfoEx(record);
    }
    void setPlayers(const std::vector<CPlayerInTournamentInfo>& rows)
    {
        model->tournaments().applyTournamentPlayers(kTournament, rows);
    }

    // The panel of `node` on a back end, placed in its host.
    // The host closes and deletes the panel it holds.
    void dropPanel()
    {
        // The host that made the panel must destroy it, so this runs before either host pointer is
        // reset.
        if (m_made != nullptr)
        {
            if (m_widgetHost)
                m_widgetHost->destroyPanel(m_made);
            else if (m_quickHost)
                m_quickHost->destroyPanel(m_made);
        }
        m_made = nullptr;
        m_panel = nullptr;
        // Deferred deletions are run at once, so the old panel's objects are gone before a new
        // panel is built or the model is released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A panel made by `make` (the panel of the back end over the test skin), placed in a host.
    template <typename BackEnd, typename Make>
    Poker::gui::IPokerPanel* makeHeld(Make make)
    {
        // The old panel is destroyed while its host is still in place; the old host itself is
        // released further down.
        dropPanel();
        auto host = std::make_unique<typename BackEnd::Host>(SkinAccess{&m_loader, &m_strings});
        host->createTopLevel(nullptr);
        host->showWindow(true);
        Poker::gui::IPokerPanel* made = host->createPanel(host.get(), make, false, true);
        m_made = made;
        // Both pointers are cleared before one is set, so exactly one host remains and dropPanel()
        // finds the panel's owner, even after a switch of back end.
        m_widgetHost.reset();
        m_quickHost.reset();
        // The host pointers have different types, so the branch not taken must be discarded at
        // compile time for the move to compile.
        if constexpr (std::is_same_v<BackEnd, WidgetsBackEnd>)
            m_widgetHost = std::move(host);
        else
            m_quickHost = std::move(host);
        return made;
    }

    // Builds the players tab and keeps its typed interface in m_panel, which cell() needs. The
    // result is null if no panel was made or it lacks that interface.
    template <typename BackEnd>
    ITournamentLobbyPlayersPanel* makePanel(const char* node = "")
    {
        Poker::gui::IPokerPanel* made = makeHeld<BackEnd>([&]() -> Poker::gui::IPokerPanel* {
            return new Skinned<Poker::forms::CTournamentLobbyPlayersPanelImpl<typename BackEnd::Panel>>(
                SkinAccess{&m_loader, &m_strings}, model.get(), nullptr, kTournament, CStringUtf8(node));
        });
        m_panel = dynamic_cast<ITournamentLobbyPlayersPanel*>(made);
        return m_panel;
    }

    // The tables tab is returned but not stored: m_panel stays null after dropPanel(), so cell()
    // cannot be used with it. The host still owns the panel.
    template <typename BackEnd>
    Poker::forms::ITournamentLobbyTablesPanel* makeTablesPanel(const char* node = "")
    {
        Poker::gui::IPokerPanel* made = makeHeld<BackEnd>([&]() -> Poker::gui::IPokerPanel* {
            return new Skinned<Poker::forms::CTournamentLobbyTablesPanelImpl<typename BackEnd::Panel>>(
                SkinAccess{&m_loader, &m_strings}, model.get(), nullptr, kTournament, CStringUtf8(node));
        });
        return dynamic_cast<Poker::forms::ITournamentLobbyTablesPanel*>(made);
    }

    // Which list shows: '-' none, 'P' the registered players, 'R' the results, 'B' the bounties.
    static char shownList(ITournamentLobbyPlayersPanel& panel)
    {
        // isValid() comes first, so a list the skin left out counts as not shown and is not asked
        // for its visibility.
        const bool registered = panel.registeredList.isValid() && panel.registeredList.isVisible();
        const bool results = panel.resultsList.isValid() && panel.resultsList.isVisible();
        const bool bounty = panel.bountyList.isValid() && panel.bountyList.isVisible();
        // The flags add up as integers; a sum above 1 means lists overlap, and '*' makes a
        // comparison with any single expected letter fail.
        if (registered + results + bounty > 1)
            return '*';
        return registered ? 'P' : results ? 'R' : bounty ? 'B' : '-';
    }
    static std::string captionText(ITournamentLobbyPlayersPanel& panel)
    {
        // A caption that is absent, not a window or not valid reads as "(none)", which stays
        // distinct from an empty caption.
        auto* label = dynamic_cast<Poker::scl::IWindow*>(panel.caption.get());
        return label != nullptr && label->isValid() ? str(label->text()) : std::string("(none)");
    }
    static Poker::scl::CGrid& listOf(ITournamentLobbyPlayersPanel& panel, char list)
    {
        // Letters other than 'P' and 'R' select the bounty list, including the '-' and '*' that
        // shownList() can return.
        return list == 'P' ? panel.registeredList : list == 'R' ? panel.resultsList : panel.bountyList;
    }
    std::string cell(Poker::scl::CGrid& grid, std::int32_t row, const char* column)
    {
        return str(m_panel->getCellText(grid, row, column));
    }

    // Members are destroyed in reverse order, so hosts go before the strings, loader, provider,
    // model and application object their panels borrow. m_loader also takes the address of
    // m_provider and must stay below it.
    RecordingApp app;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    Poker::gui::CResFSDataProvider m_provider;
    Poker::gui::CResLoader m_loader{&m_provider, nullptr};
    CStringBundleHolder m_strings;
    // m_panel and m_made are borrowed; the host that is set owns the panel.
    ITournamentLobbyPlayersPanel* m_panel = nullptr;
    Poker::gui::IPokerPanel* m_made = nullptr;
    std::unique_ptr<WidgetsBackEnd::Host> m_widgetHost;
    std::unique_ptr<QuickBackEnd::Host> m_quickHost;
    int m_idiom = 0;
};

}  // namespace lobbytest
