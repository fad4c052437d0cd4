/*
 * Stands up a complete lobby window inside the test process, lets a test stage its surroundings
 * and reads back its reactions. For each test the fixture makes a fresh data model, loads skin and
 * strings, and installs LobbyApp as the application object; the test then fills the model, may
 * call usePump or useSkin, and calls openLobby. TestLobby answers modal questions from fields the
 * test sets and writes its reactions into Seen, which the fixture owns so that they outlast the
 * window. Teardown goes in reverse, the lobby leaving before the pump and model it was given.
 */
#pragma once

// The widget tournament lobby on the client test skin, or on a variant of its "/tournlobby" node
// that a test writes (lines taken out or changed): a data model, the skin's loader and strings,
// an application object that records the lobby's requests (and, when asked, sends them), and a
// dialogs holder.
#include "tournaments/lobby/tournament_lobby.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "tests/support/test_skin.h"
#include "tournaments/lobby/tournament_lobby_app.h"

namespace lobbywindowtest
{

using Poker::CTournamentInfoEx;
using Poker::forms::CTournamentLobby;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTournament = 700;
constexpr std::uint32_t kSelf = 4242;

inline std::string str(const CStringUtf8& text)
{
    // The size is passed along so that the copy does not stop at a zero byte inside the text.
    return std::string(text.c_str(), text.size());
}

// Runs the event loop in slices of up to 10 ms until the condition holds. The condition is tested
// before the time limit, so one that already holds returns true without handling any event, and
// one met during the last slice still counts.
inline bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The application object of the lobby: its requests recorded and, with a model, sent.
class LobbyApp : public Poker::forms::ITournamentLobbyApp
{
public:
    std::map<std::uint32_t, std::uint32_t> avatarBacklights() const override { return marks; }
    bool findPlayerNote(std::uint32_t, CStringUtf8&, CStringUtf8&) const override { return false; }
    Poker::cc::CCountryIcons* countryIcons() override { return nullptr; }
    bool openTable(const Poker::CTableInfo& table, std::uint32_t entry, Poker::gui::IPokerDialog*, bool) override
    {
        // Recorded as (table, entry); the answer is false whatever was asked for.
        opened.emplace_back(table.m_id, entry);
        return false;
    }
    bool isTableWindowOpen(const Poker::CTableInfo& table) override
    {
        // Answers from the list the test fills; opening a table through openTable does not add to
        // it.
        return std::find(openWindows.begin(), openWindows.end(), table.m_id) != openWindows.end();
    }
    std::vector<Poker::CPlayerInTournamentInfo> playerEntries(std::uint32_t, std::uint32_t) const override
    {
        // The same list goes back for every tournament and player id, so a test must fill it to
        // suit the one it asks about.
        return entries;
    }
    void requestTournamentLobbyInfo(std::uint32_t tournamentId, void* requester) override
    {
        // The request is recorded before it is forwarded, so it is counted even when no model is
        // attached.
        lobbyInfoAsked.push_back(tournamentId);
        if (model != nullptr)
            model->requestLobbyTournamentInfo(tournamentId, requester);
    }
    void requestTournamentPrizes(std::uint32_t tournamentId, void* requester) override
    {
        prizesAsked.push_back(tournamentId);
        if (model != nullptr)
            model->requestTournamentPrizeDistribution(tournamentId, requester);
    }

    void openTournamentLobby(std::uint32_t tournamentId) override { lobbiesOpened.push_back(tournamentId); }
    bool requestLogin(Poker::gui::IPokerDialog*) override
    {
        // Counts the request and answers with loginStarts; the login state in the model is left
        // for the test to change through logIn.
        ++loginsAsked;
        return loginStarts;
    }
    void registerInTournament(std::uint32_t tournamentId, std::uint32_t playerId, Poker::gui::IPokerDialog*) override
    {
        reEntries.emplace_back(tournamentId, playerId);
    }
    // Each entry as "tournament/entry/ticket".
    void registerEntries(const Poker::CTournamentInfo& tournament, const std::vector<Poker::CGrantTicketInfo>& tickets,
                         std::uint32_t entryCount, Poker::gui::IPokerDialog*, bool,
                         const Poker::cdm::CCurrencyExchangeRateInfoEx&) override
    {
        // One string per entry, with ticket 0 once the tickets run out. Two entries in tournament
        // 700 with a single ticket of id 9 give "700/0/9" and "700/1/0".
        for (std::uint32_t i = 0; i < entryCount; ++i)
            registered.push_back(std::to_string(tournament.m_id) + "/" + std::to_string(i) + "/" +
                                 std::to_string(i < tickets.size() ? tickets[i].m_id : 0));
    }
    std::uint32_t countDialogsFor(std::uint32_t) const override { return dialogsOpen; }
    std::vector<Poker::CPlayerInTournamentInfo> entries;
    int loginsAsked = 0;
    bool loginStarts = true;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> reEntries;
    std::vector<std::string> registered;
    std::uint32_t dialogsOpen = 1;
    std::vector<std::uint32_t> openWindows;  // tables whose window is open

    // Not owned, and null unless the test sets it: SetUp leaves it alone, so by default requests
    // are recorded and go no further.
    Poker::cdm::CClientDataModel* model = nullptr;
    std::map<std::uint32_t, std::uint32_t> marks;
    std::vector<std::uint32_t> lobbiesOpened;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> opened;  // table, entry
    std::vector<std::uint32_t> lobbyInfoAsked;
    std::vector<std::uint32_t> prizesAsked;
};

// Borrowed pointers into the fixture. TestLobby dereferences both without a check, so both must be
// set before the lobby reads its skin.
struct SkinAccess
{
    Poker::gui::CResLoader* loader = nullptr;
    CStringBundleHolder* strings = nullptr;
};

// What a lobby did, kept by the test: a closed lobby deletes itself.
struct Seen
{
    std::vector<std::string> boxes;
    std::vector<std::int32_t> closes;
    int titleChanges = 0;
};

// The lobby over the test's skin; its message boxes, closes and title changes recorded.
class TestLobby : public CTournamentLobby
{
public:
    // Binds the recording references to the caller's Seen, which must outlive the lobby. While the
    // base constructor runs, the overrides below are not yet in effect and m_skin is not yet set,
    // so window creation has to be a separate, later call.
    TestLobby(SkinAccess skin, Seen& seen, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
              Poker::gui::CPokerDialogsHolder* holder)
        : CTournamentLobby(model, pump, kTournament, holder), boxes(seen.boxes), closes(seen.closes),
          titleChanges(seen.titleChanges), m_skin(skin)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }
    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        // Kept as "icon | caption | text": icon 2, caption "A" and text "B" become "2 | A | B". No
        // modal box runs; the caller gets boxAnswer at once.
        boxes.push_back(std::to_string(icon) + " | " + str(caption) + " | " + str(text));
        return boxAnswer;
    }
    // The register dialog's answer instead of its modal run; without one it answers nothing.
    bool runRegistrationDialog(const Poker::CTournamentInfo& record, CRegistrationChoice& choice) override
    {
        registrationDialogs.push_back(record.m_id);
        // The test's function may fill in the choice, and its return value becomes the dialog's
        // answer.
        return registration ? registration(choice) : false;
    }
    std::int32_t boxAnswer = 1;
    std::function<bool(CRegistrationChoice&)> registration;
    std::vector<std::uint32_t> registrationDialogs;
    void close(std::int32_t result) override
    {
        // Recorded before the base class acts, since the object may not be usable after it. The
        // vector lives outside the lobby and stays readable.
        closes.push_back(result);
        CTournamentLobby::close(result);
    }
    void setText(const CStringUtf8& text) override
    {
        // Compared before the base call, while text() still gives the old title. Setting the same
        // title again, or setting one while there is no valid window, is not counted.
        if (isValid() && text != this->text())
            ++titleChanges;
        CTournamentLobby::setText(text);
    }

    std::vector<std::string>& boxes;
    std::vector<std::int32_t>& closes;
    int& titleChanges;

private:
    SkinAccess m_skin;
};

class LobbyWindowFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // and not locals of one test's SetUp.
        static int argc = 1;
        static char name[] = "test_tournaments_lobby";
        static char* argv[] = {name, nullptr};
        // Made once per process and left alive, because later tests in the same run use it again.
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        initValueTextConverters();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        // The root comes first: skinText and the strings path below both read it.
        m_root = zad::test::testSkinContentPath() + "skins/client/base";
        m_provider.setRoot(CStringUtf8(m_root.c_str()));
        useSkin(skinText());
        m_strings.bundle.load(Poker::gui::joinPaths(CStringUtf8(m_root.c_str()), "strings.txt"));
        CStringBundle::globalInstance().bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        model->playerState().setPlayerId(kSelf);
        // Installed as a plain pointer to a fixture member, so TearDown has to take it out again
        // before the fixture goes.
        Poker::forms::setTournamentLobbyApp(&app);
    }
    void TearDown() override
    {
        // The lobby goes first, while the application object, pump and model it was given still
        // exist. The string bundle, screen size and idiom are reset afterwards because they
        // outlive this fixture object and would reach the next test.
        dropLobby();
        Poker::forms::setTournamentLobbyApp(nullptr);
        pump.reset();
        model.reset();
        CStringBundle::globalInstance().bundle.clear();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    // The test skin's res.xml as it stands.
    std::string skinText() const
    {
        std::ifstream in(m_root + "/res.xml");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A pump that the test drives (work) between the model and the lobby's sink.
    void usePump()
    {
        // Call this before openLobby, which hands the lobby whatever pump exists at that moment;
        // without this call it gets null.
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get(), false);
        pump->release();
        model->setExternalWorker(nullptr);
    }

    // The skin's text without the line of the lobby's element `element` ("lstsatellites").
    std::string without(const std::string& text, const std::string& element) const
    {
        std::istringstream in(text);
        std::string out;
        std::string line;
        bool inLobby = false;
        while (std::getline(in, line))
        {
            // Tracking the section keeps an element of the same name elsewhere in the skin. The
            // tags must stand on different lines, as a closing tag on the same line ends the
            // section at once.
            if (line.find("<tournlobby>") != std::string::npos)
                inLobby = true;
            if (line.find("</tournlobby>") != std::string::npos)
                inLobby = false;
            // Matches an opening tag without attributes, indented by exactly four spaces, and
            // drops that one line, so the element has to fit on it. If nothing matches, the text
            // comes back with its lines unchanged and no failure is reported.
            if (inLobby && line.find("    <" + element + ">") == 0)
                continue;
            out += line + "\n";
        }
        return out;
    }
    // The skin's text with `from` replaced by `to` once.
    static std::string replaced(std::string text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. A missing
        // text fails the test but still returns the skin unchanged.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }
    // Loads a res.xml of that text (the pictures stay the test skin's).
    void useSkin(const std::string& text)
    {
        const std::string path = m_dir.path().toStdString() + "/res" + std::to_string(++m_skins) + ".xml";
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the loader opens the file. The counter gives each load a new name: res1.xml,
        // res2.xml and so on.
        std::ofstream(path) << text;
        m_loader.load(CStringUtf8(path.c_str()));
    }

    void setTournament(std::int32_t state, std::uint32_t flags = 0, std::int32_t type = 'S')
    {
        // Starts from a default record on each call, so flags or state of an earlier call are not
        // carried into it.
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_name = "Sunday Special";
        record.m_state = state;
        record.m_tournamentType = type;
        record.m_flags = flags;
        record.m_lateRegistrationTimeLimit = 600;
        model->tournaments().applyTournamentInfoEx(record);
    }
    void logIn(bool configured = true, bool loggedIn = true)
    {
        model->loginState().setConfigured(configured);
        model->loginState().setLoggedIn(loggedIn);
    }

    // A lobby as the application opens it: created, then shown when its start-up left it open.
    TestLobby& openLobby()
    {
        // The old lobby is dropped before Seen is cleared, since it still writes there through its
        // references while it goes away.
        dropLobby();
        seen = Seen();
        m_lobby = new TestLobby(SkinAccess{&m_loader, &m_strings}, seen, model.get(), pump.get(), &holder);
        m_lobby->createTopLevel(nullptr);
        if (m_lobby->isValid())
            m_lobby->showWindow(true);
        return *m_lobby;
    }
    // The pointer is not reset when a lobby deletes itself, so this must be asked before any call
    // through m_lobby.
    bool lobbyAlive() const { return m_lobby != nullptr && Poker::gui::IPokerDialog::isAlive(m_lobby); }
    void dropLobby()
    {
        if (lobbyAlive())
        {
            // Destroyed while the object is still a whole TestLobby; from the base destructor its
            // overrides would no longer be reached.
            if (m_lobby->isValid())
                m_lobby->destroyWindow();
            delete m_lobby;
        }
        m_lobby = nullptr;
        // Objects handed to deleteLater wait for control to return to an event loop, which does
        // not happen between steps of a test, so they are deleted here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static Poker::scl::IWindow* buttonWindow(CTournamentLobby& lobby, CTournamentLobby::Button which)
    {
        return lobby.button(which)->buttonWindow();
    }
    static Poker::scl::IWindow* labelWindow(CTournamentLobby& lobby, const char* node)
    {
        Poker::scl::IStatic* label = lobby.label(node);
        return label != nullptr ? label->staticWindow() : nullptr;
    }
    // The action buttons that show: "register", "unregister", "take seat", "re-entry", each
    // with "(disabled)" when it cannot be clicked.
    static std::string shownActions(CTournamentLobby& lobby)
    {
        const std::pair<CTournamentLobby::Button, const char*> actions[] = {
            {CTournamentLobby::kRegister, "register"},
            {CTournamentLobby::kUnregister, "unregister"},
            {CTournamentLobby::kTakeSeat, "take seat"},
            {CTournamentLobby::kReEntry, "re-entry"}};
        std::string shown;
        for (const auto& [which, name] : actions)
        {
            Poker::scl::IWindow* window = buttonWindow(lobby, which);
            // Skips buttons that are absent or hidden. With register enabled and take seat
            // disabled the result is "register, take seat (disabled)", in the order of the table
            // above; with none showing it is "none".
            if (window == nullptr || !window->isValid() || window->isHidden())
                continue;
            shown += std::string(shown.empty() ? "" : ", ") + name + (window->isEnabled() ? "" : " (disabled)");
        }
        return shown.empty() ? "none" : shown;
    }

    LobbyApp app;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    // Declared after the model, so it is also destroyed before the model it points to.
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    Poker::gui::CPokerDialogsHolder holder;
    Poker::gui::CResFSDataProvider m_provider;
    Poker::gui::CResLoader m_loader{&m_provider, nullptr};
    CStringBundleHolder m_strings;
    Seen seen;
    TestLobby* m_lobby = nullptr;
    QTemporaryDir m_dir;
    std::string m_root;
    int m_skins = 0;
    int m_idiom = 0;
};

}  // namespace lobbywindowtest
