/*
 * Drives the jackpot panels inside a live host dialog: the lookups that turn a kind into its skin
 * suffix, lobby field and amount, the panel that shows one kind, and the container that slides
 * from kind to kind. A test stores amounts with lobby(), builds a panel through the fixture and
 * then delivers the notification itself; the panel takes its amount from the shared model. Slides
 * and the scroll timer need the Qt event loop, so the tests spin it before checking where a slide
 * ended. The drawing checks run the same steps on both back ends.
 */
#include "lobby/shell/jackpot_container_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "gui/skins_manager.h"
#include "lobby/shell/jackpot_info_panel.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_jackpot_panels_test
{

namespace
{

using namespace shelltest;
using Poker::forms::allJackpotKinds;
using Poker::forms::IJackPotContainerPanel;
using Poker::forms::IJackPotInfoPanel;
using Poker::forms::INavigationControllerPanel;
using Poker::forms::JackpotKind;
using Poker::gui::CQuickPokerDialog;
using Poker::gui::CWidgetPokerDialog;

// Kinds are plain integers that double as indexes into kFields and into the suffix table of the
// first test: 0 picks badBeatJackpot and 3 picks smartJackpot. Reordering either table without the
// other shifts every expectation after the change.
constexpr JackpotKind kBadBeat = 0;
constexpr JackpotKind kSmart = 3;

// The fields of the lobby state by kind.
const char* const kFields[] = {"badBeatJackpot",       "brenmoorBoardJackpot", "brenmoorBoardJackpotAllInOrFold",
                               "smartJackpot",         nullptr,                "trelloxJackpot_micro",
                               "trelloxJackpot_low",   "trelloxJackpot_middle", "trelloxJackpot_high",
                               "trelloxJackpot_vip",   nullptr,                nullptr};

// Expected texts go through the same kind of formatting call as the shown ones, so a comparison
// checks which amount appears and not how a currency is laid out.
CStringUtf8 money(std::int64_t amount)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, 'R', true, true, false);
}

// A cast back from void* adjusts no address, so the caller must pass the very interface pointer
// that `container` names. The dynamic_cast then crosses over to the dialog side of the same
// object.
Poker::gui::IPokerDialog& dialogOf(void* panel, bool container)
{
    if (container)
        return *dynamic_cast<Poker::gui::IPokerDialog*>(static_cast<IJackPotContainerPanel*>(panel));
    return *dynamic_cast<Poker::gui::IPokerDialog*>(static_cast<IJackPotInfoPanel*>(panel));
}

// The two short overloads pick the flag from the static type of the pointer, so a test cannot pair
// a panel with the wrong one.
Poker::gui::IPokerDialog& dialogOf(IJackPotInfoPanel* panel)
{
    return dialogOf(panel, false);
}

Poker::gui::IPokerDialog& dialogOf(IJackPotContainerPanel* panel)
{
    return dialogOf(panel, true);
}

// Crosses to the navigation side of the container. The view stack, the back button, topView() and
// onClick() are reached there, while the forward button belongs to the container interface; a test
// of both directions needs the two views of one object.
INavigationControllerPanel& navOf(IJackPotContainerPanel* panel)
{
    return *dynamic_cast<INavigationControllerPanel*>(panel);
}

Poker::scl::IWindow& windowOf(IJackPotContainerPanel* panel)
{
    return *dynamic_cast<Poker::scl::IWindow*>(panel);
}

// Keeps one widget host for the test and remembers the panels that info() and container() place in
// it. A panel made through containerIn() is not remembered, so its caller has to destroy it.
class JackpotTest : public ShellTest
{
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The skin is loaded before the host exists, so the host and whatever is placed in it
        // later are built with the skin's nodes at hand.
        Poker::gui::CClientSkinsManager::instance().loadSkin(skinPath("client/base"));
        m_host = std::make_unique<HostDialog<CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        // The list holds plain pointers and a panel may already be gone, so isAlive() is asked
        // first; otherwise a panel could be destroyed twice. The host must still exist here,
        // because it does the destroying.
        for (Poker::gui::IPokerPanel* panel : m_panels)
            if (Poker::gui::IPokerPanel::isAlive(panel))
                m_host->destroyPanel(panel);
        m_host.reset();
        // The table skin managers go after the panels and the host: a container made with a skin
        // owner returns the manager's own loader and strings by reference, so the manager has to
        // outlive it.
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        ShellTest::TearDown();
    }

    static CStringUtf8 skinPath(const char* name)
    {
        return CStringUtf8((zad::test::testSkinContentPath() + "skins/" + name).c_str());
    }

    // A lobby state with these amounts by kind (kinds without a field are left out).
    void lobby(const std::map<JackpotKind, std::int64_t>& amounts)
    {
        // Starts from empty stats, so a call replaces the earlier amounts and does not add to
        // them. After lobby({{0, 100}}) and then lobby({{3, 500}}), kind 0 is back to an amount of
        // 0.
        Poker::cdm::CLobbyStats stats;
        for (const auto& entry : amounts)
            if (const char* field = Poker::forms::jackpotLobbyField(entry.first))
                stats.jackpots[CStringUtf8(field)] = entry.second;
        model().lobbySessionState().setLobbyStats(stats);
    }

    // The host calls the lambda to make the panel and returns it once placed. Null means that the
    // host could not place it, so tests assert on the result before using it.
    IJackPotInfoPanel* info(JackpotKind kind, const char* node = "")
    {
        Poker::gui::IPokerPanel* made = m_host->createPanel(
            m_host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(
                    IJackPotInfoPanel::createInstance(0, &model(), nullptr, kind, nullptr, CStringUtf8(node)));
            },
            false, false);
        if (made == nullptr)
            return nullptr;
        made->panelWindow()->showWindow(true);
        // Remembered as IPokerPanel, the type that isAlive() and destroyPanel() take in
        // TearDown().
        m_panels.push_back(made);
        return dynamic_cast<IJackPotInfoPanel*>(made);
    }

    // The container placed in a host of the test (not destroyed by the fixture).
    template <typename Host>
    IJackPotContainerPanel* containerIn(Host& into, const char* node, const std::vector<JackpotKind>& kinds,
                                        const void* owner, std::int32_t windowKind)
    {
        // A template because the widget host and the quick host are different types. `windowKind`
        // has to fit the host: 0 goes with the widget dialog and 1 with the quick one.
        Poker::gui::IPokerPanel* made = into.createPanel(
            &into,
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(IJackPotContainerPanel::createInstance(
                    windowKind, &model(), nullptr, CStringUtf8(node), kinds, owner));
            },
            false, false);
        if (made == nullptr)
            return nullptr;
        // The window is asked to show before any notification arrives, so a test that later finds
        // it hidden is looking at the container's own decision.
        made->panelWindow()->showWindow(true);
        return dynamic_cast<IJackPotContainerPanel*>(made);
    }
    IJackPotContainerPanel* container(const char* node, const std::vector<JackpotKind>& kinds,
                                      const void* owner = nullptr)
    {
        // Window kind 0 matches m_host, which is a widget dialog.
        IJackPotContainerPanel* made = containerIn(*m_host, node, kinds, owner, 0);
        if (made != nullptr)
            m_panels.push_back(dynamic_cast<Poker::gui::IPokerPanel*>(made));
        return made;
    }

    // A notification as the pump hands it on: the container and each of its pages.
    void notify(IJackPotContainerPanel* panel, std::int32_t type, const char* tag = nullptr)
    {
        // The pages are told before the container, because the container may push a new page while
        // it handles a lobby state. Such a page is not among the views walked here; it takes its
        // amount when it starts, without needing this notification.
        Poker::cdm::CNotification notification(type, std::uint32_t{0});
        if (tag != nullptr)
            notification.setTag(CStringUtf8(tag));
        for (Poker::scl::IWindow* page : navOf(panel).viewStack->views())
            if (auto* pageDialog = dynamic_cast<Poker::gui::IPokerDialog*>(page))
                pageDialog->handleNotification(notification);
        dialogOf(panel).handleNotification(notification);
    }
    void settle(IJackPotContainerPanel* panel)
    {
        // Waits for the slide to end and then spins a little longer, so that work queued by the
        // end of the animation is done before the test reads the stack.
        spinUntil([&] { return !navOf(panel).viewStack->isAnimating(); });
        spinFor(30);
    }
    JackpotKind top(IJackPotContainerPanel* panel) { return Poker::forms::jackpotKindOf(navOf(panel).topView()); }
    // Takes a copy because it sorts. adjacent_find sees only neighbours, so the sort is what
    // brings equal kinds together: {3, 5, 3} becomes {3, 3, 5} and gives false.
    static bool unique(std::vector<JackpotKind> kinds)
    {
        std::sort(kinds.begin(), kinds.end());
        return std::adjacent_find(kinds.begin(), kinds.end()) == kinds.end();
    }
    bool timerRunning(IJackPotContainerPanel* panel)
    {
        // A container that has not set up its timer may return null here, which counts as not
        // running.
        const Poker::scl::CTimer* timer = windowOf(panel).timer(IJackPotContainerPanel::kAutoScrollTimerId);
        return timer != nullptr && timer->isRunning();
    }

    std::unique_ptr<HostDialog<CWidgetPokerDialog>> m_host;
    // Not owning: the pointers can outlive their panels, so ask isAlive() before using one.
    std::vector<Poker::gui::IPokerPanel*> m_panels;
};

TEST_F(JackpotTest, KindsSuffixesAndAmountsFollowTheLobbyState)
{
    // Listed in kind order, as the loop below reads suffixes[kind]. An entry in the wrong place
    // would fail for its kind and for those it displaced.
    const char* const suffixes[] = {".badbeat",      ".brenmoorboard",  ".brenmoorboard-aof", ".smart",
                                    ".glenty",       ".trellox-micro",  ".trellox-low",       ".trellox-middle",
                                    ".trellox-high", ".trellox-vip",    ".quillet",           ".varnis"};
    EXPECT_EQ(allJackpotKinds(), (std::vector<JackpotKind>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (JackpotKind kind = 0; kind < 12; ++kind)
        EXPECT_EQ(Poker::forms::jackpotAmount(kind, &model()), 0) << "no lobby state yet: " << kind;

    // Every field its own amount; an extra field of the map changes nothing.
    Poker::cdm::CLobbyStats stats;
    // The amounts are all different, 1000 for kind 0, 4000 for kind 3 and 10000 for kind 9, so a
    // kind that read its neighbour's field would be noticed.
    for (JackpotKind kind = 0; kind < 12; ++kind)
        if (kFields[kind] != nullptr)
            stats.jackpots[CStringUtf8(kFields[kind])] = 1000 * (kind + 1);
    // Kind 4 has the suffix .glenty but no field. The 77 stored under a likely name must not leak
    // into it, so its amount is still expected to be 0.
    stats.jackpots[CStringUtf8("glentyJackpot")] = 77;
    model().lobbySessionState().setLobbyStats(stats);
    for (JackpotKind kind = 0; kind < 12; ++kind)
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(str(Poker::forms::jackpotKeySuffix(kind)), suffixes[kind]);
        const char* field = Poker::forms::jackpotLobbyField(kind);
        // Compares whether there is a field before comparing names, as building a std::string from
        // a null pointer is not allowed.
        EXPECT_EQ(field == nullptr, kFields[kind] == nullptr);
        if (field != nullptr)
        {
            EXPECT_EQ(std::string(field), kFields[kind]);
        }
        EXPECT_EQ(Poker::forms::jackpotAmount(kind, &model()), kFields[kind] != nullptr ? 1000 * (kind + 1) : 0);
    }
    // -1 and 12 lie just outside the valid range 0 to 11, and the two limits catch an index
    // computed from the kind without a range check. An unknown kind gives an empty suffix and an
    // amount of 0.
    for (JackpotKind odd : {-1, 12, std::numeric_limits<JackpotKind>::min(), std::numeric_limits<JackpotKind>::max()})
    {
        EXPECT_EQ(str(Poker::forms::jackpotKeySuffix(odd)), "") << odd;
        EXPECT_EQ(Poker::forms::jackpotAmount(odd, &model()), 0) << odd;
    }
    // Any 64-bit amount: only a positive one makes a kind available.
    lobby({{0, std::numeric_limits<std::int64_t>::min()}, {1, 0}, {2, -1}, {3, std::numeric_limits<std::int64_t>::max()}});
    EXPECT_FALSE(Poker::forms::isJackpotAvailable(0, &model()));
    EXPECT_FALSE(Poker::forms::isJackpotAvailable(1, &model()));
    EXPECT_FALSE(Poker::forms::isJackpotAvailable(2, &model()));
    EXPECT_TRUE(Poker::forms::isJackpotAvailable(3, &model()));
    EXPECT_EQ(Poker::forms::jackpotAmount(5, &model()), 0) << "a field the state does not hold";
    model().lobbySessionState().reset();
    EXPECT_EQ(Poker::forms::jackpotAmount(3, &model()), 0) << "the lobby connection went";
}

TEST_F(JackpotTest, TheFactoriesMakeOnePanelPerBackEnd)
{
    // A back end other than 0 or 1 gives null from both factories.
    for (std::int32_t kind : {-1, 2})
    {
        EXPECT_EQ(IJackPotInfoPanel::createInstance(kind, &model(), nullptr, 0, nullptr, ""), nullptr);
        EXPECT_EQ(IJackPotContainerPanel::createInstance(kind, &model(), nullptr, "", {0}, nullptr), nullptr);
    }
    for (std::int32_t kind : {0, 1})
    {
        // No host takes part, so the unique_ptr owns the panel. What is checked here therefore has
        // to hold from construction on, before any skin properties are applied.
        std::unique_ptr<IJackPotInfoPanel> made(IJackPotInfoPanel::createInstance(kind, &model(), nullptr, 9, nullptr, ""));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->jackpotKind(), 9);
        EXPECT_EQ(str(dialogOf(made.get()).getSkinNodeName()), "/jackpotinfopanel");
        EXPECT_EQ(str(dialogOf(made.get()).getDialogId()), "/jackpotinfopanel");
        // The child widgets must come from the same back end as the panel that holds them.
        EXPECT_EQ(dynamic_cast<Poker::scl::IWindow*>(made->details.get())->kind(), kind);
        EXPECT_EQ(dialogOf(made.get()).holder(), nullptr) << "not registered by id";

        std::unique_ptr<IJackPotContainerPanel> box(
            IJackPotContainerPanel::createInstance(kind, &model(), nullptr, "", {5, 3}, nullptr));
        ASSERT_NE(box, nullptr);
        // The listed order is kept as given, 5 before 3. The page below is kind 11, which is not
        // in the list at all: without an amount the stack still needs one root page.
        EXPECT_EQ(box->kinds(), (std::vector<JackpotKind>{5, 3}));
        EXPECT_EQ(str(dialogOf(box.get()).getSkinNodeName()), "/jackpot-container-panel");
        EXPECT_EQ(str(dialogOf(box.get()).getDialogId()), "/jackpot-container-panel\t");
        EXPECT_EQ(box->pageKinds(), (std::vector<JackpotKind>{11})) << "nothing available: the last kind";
        EXPECT_EQ(box->autoScrollInterval(), 5000);
        EXPECT_TRUE(box->autoScroll());
    }
    // The loop above expects the node names without a phone suffix, so the idiom is switched only
    // after it.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    std::unique_ptr<IJackPotInfoPanel> phone(IJackPotInfoPanel::createInstance(0, &model(), nullptr, 0, nullptr, ""));
    EXPECT_EQ(str(phone->skinNode()), "/jackpotinfopanel_xphone");
    // No phone container node in the skin: the navigation panel's.
    std::unique_ptr<IJackPotContainerPanel> box(
        IJackPotContainerPanel::createInstance(0, &model(), nullptr, "", {0}, nullptr));
    EXPECT_EQ(str(dialogOf(box.get()).getSkinNodeName()), "/navigationcontroller_xphone");
}

TEST_F(JackpotTest, TheInformationPanelShowsTheKindsTextsAndTheAmount)
{
    // This node has the note and details widgets. The cases below that do without it leave both
    // invalid, which the `extras` column records.
    const char* full = "/jackpot-container-panel/jackpot-panel";
    IJackPotInfoPanel* badBeat = info(kBadBeat, full);
    ASSERT_NE(badBeat, nullptr);
    EXPECT_EQ(str(dialogOf(badBeat).getCaptionNodeName()), "/st_jackpot_caption");
    EXPECT_EQ(str(dialogOf(badBeat).getCaptionText()), "Bad beat jackpot");
    EXPECT_EQ(str(win(badBeat->value)->text()), "") << "no lobby state yet";
    EXPECT_EQ(str(win(badBeat->note)->text()), "Lose with quads or better");
    EXPECT_EQ(str(badBeat->details->url()), "https://example.com/jackpots/badbeat");

    lobby({{kBadBeat, 123456}, {kSmart, 500}});
    {
        Poker::cdm::CNotification stored(IJackPotInfoPanel::kLobbyState, std::uint32_t{0});
        dialogOf(badBeat).handleNotification(stored);
    }
    // The bad beat kind has a text that wraps its amount. The smart kind below has none and shows
    // the bare amount.
    EXPECT_EQ(str(win(badBeat->value)->text()), "Now " + str(money(123456)) + "!");

    struct Case
    {
        JackpotKind kind;
        const char* node;
        const char* caption;
        std::string value;
        bool extras;
    };
    // A caption key is "dlg.jackpot-info-panel", the kind's suffix and ".st-jackpot-caption"
    // joined. Kind 4 adds ".glenty"; -3 is no known kind, its suffix is empty, and the key closes
    // up without a kind part. A key that has no text is shown as it stands.
    const std::vector<Case> cases = {
        {kSmart, full, "Smart jackpot", str(money(500)), true},
        // No amount field: a formatted zero; no texts: the keys themselves.
        {4, full, "dlg.jackpot-info-panel.glenty.st-jackpot-caption", str(money(0)), true},
        {6, "", "Trellox low", str(money(0)), false},
        {-3, "", "dlg.jackpot-info-panel.st-jackpot-caption", str(money(0)), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Made after lobby() filled the state, and sent no notification, so the value checked
        // below is the one the panel took by itself at its start.
        IJackPotInfoPanel* panel = info(c.kind, c.node);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(str(dialogOf(panel).getCaptionText()), c.caption);
        EXPECT_EQ(str(dialogOf(panel).getCaptionNodeName()), c.extras ? "/st_jackpot_caption" : "/st-caption");
        EXPECT_EQ(str(win(panel->value)->text()), c.value) << "set at start";
        EXPECT_EQ(win(panel->note)->isValid(), c.extras);
        EXPECT_EQ(win(panel->details)->isValid(), c.extras);
        if (c.kind == 4)
        {
            EXPECT_EQ(str(win(panel->note)->text()), "dlg.jackpot-info-panel.glenty.st-info-notes");
        }
    }

    // The lobby connection lost empties the value; another connection does not; a lobby state or
    // a currency list fills it again.
    const auto send = [&](std::int32_t type, const char* tag) {
        Poker::cdm::CNotification notification(type, std::uint32_t{0});
        notification.setTag(CStringUtf8(tag));
        dialogOf(badBeat).handleNotification(notification);
    };
    send(IJackPotInfoPanel::kConnectionLost, "game");
    EXPECT_NE(str(win(badBeat->value)->text()), "");
    send(IJackPotInfoPanel::kConnectionLost, "lobby");
    EXPECT_EQ(str(win(badBeat->value)->text()), "");
    lobby({{kBadBeat, std::numeric_limits<std::int64_t>::max()}});
    send(IJackPotInfoPanel::kCurrencyList, "");
    EXPECT_EQ(str(win(badBeat->value)->text()), "Now " + str(money(std::numeric_limits<std::int64_t>::max())) + "!");
    // The information panel formats a negative amount like any other. Leaving out kinds without a
    // positive amount is the container's work.
    lobby({{kBadBeat, std::numeric_limits<std::int64_t>::min()}});
    send(IJackPotInfoPanel::kLobbyState, "");
    EXPECT_EQ(str(win(badBeat->value)->text()), "Now " + str(money(std::numeric_limits<std::int64_t>::min())) + "!");
}

TEST_F(JackpotTest, AButtonOfThePanelAnswersThatItDoesNothingYet)
{
    IJackPotInfoPanel* panel = info(kBadBeat, "/jackpot-container-panel/jackpot-panel");
    ASSERT_NE(panel, nullptr);
    // The button stands alone and is not one of the panel's own. It gets its caption "Go" from the
    // call below, and the message box is expected to carry that caption as its title.
    std::unique_ptr<Poker::scl::IButton> button(Poker::scl::IButton::createInstance(0, panel, false, false));
    m_loader.applyButtonProperties(m_host.get(), 1, "/jackpot-container-panel/btn-forward", 3, "Go", *button,
                                   CStringUtf8(), true);
    panel->onClick(button.get());
    // onClick() returns while the box is open, so the box is looked for among the top-level
    // widgets as the loop spins. The visibility check skips a box that exists but is not shown
    // yet.
    QMessageBox* box = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(widget); shown != nullptr && shown->isVisible())
                box = shown;
        return box != nullptr;
    }));
    EXPECT_EQ(box->text(), "Not implemented yet!");
    EXPECT_EQ(box->windowTitle(), "Go");
    // Closes the box and lets the loop handle it, so no open window is left when the fixture takes
    // the host down.
    box->done(0);
    spinFor(20);
}

// Moves through the kinds: 'F' forward, 'B' back, each followed by the end of its slide.
struct Walk
{
    const char* name;
    // The kinds handed to the container. A kind with an amount that is not listed here must be
    // skipped.
    std::vector<JackpotKind> listed;
    std::map<JackpotKind, std::int64_t> amounts;
    JackpotKind first;
    const char* moves;
    // The kind on top after each move, so it has one entry for each letter of `moves`.
    std::vector<JackpotKind> tops;
    // Whether back and forward are shown and enabled, which takes at least two listed kinds with a
    // positive amount.
    bool buttons;
};

TEST_F(JackpotTest, ForwardAndBackWalkTheListedKindsWithAnAmountAndWrap)
{
    const std::vector<JackpotKind> all = allJackpotKinds();
    // The order of the walk is the kind number and not the order of the list: {5, 3, 0} still goes
    // 0, 3, 5, 0, and kind 9 is left out because it is not listed. In the first case the available
    // kinds are 0, 3, 5 and 9, so four steps forward give 3, 5, 9, 0, and a step back from 0 wraps
    // to 9.
    const std::vector<Walk> walks = {
        {"all kinds", all, {{0, 10}, {3, 30}, {5, 50}, {9, 90}}, 0, "FFFFBBBF", {3, 5, 9, 0, 9, 5, 3, 5}, true},
        {"listed out of order", {5, 3, 0}, {{0, 10}, {3, 30}, {5, 50}, {9, 90}}, 0, "FFFBB", {3, 5, 0, 5, 3}, true},
        {"back first", all, {{1, 10}, {7, 70}, {8, 80}}, 1, "BBBF", {8, 7, 1, 7}, true},
        {"one available", all, {{7, 70}}, 7, "FBF", {7, 7, 7}, false},
        {"zero and negative", all, {{0, -5}, {1, 0}, {2, 7}}, 2, "FB", {2, 2}, false},
        {"never-paid kinds listed", {4, 10, 11, 0}, {{0, 10}, {3, 30}}, 0, "FB", {0, 0}, false},
    };
    for (const Walk& walk : walks)
    {
        SCOPED_TRACE(walk.name);
        lobby(walk.amounts);
        IJackPotContainerPanel* box = container("/jackpot_cases/walk", walk.listed);
        ASSERT_NE(box, nullptr);
        notify(box, IJackPotInfoPanel::kLobbyState);
        settle(box);
        EXPECT_EQ(top(box), walk.first);
        EXPECT_TRUE(windowOf(box).isVisible());
        EXPECT_EQ(win(navOf(box).backButton)->isVisible(), walk.buttons);
        EXPECT_EQ(win(navOf(box).backButton)->isEnabled(), walk.buttons);
        EXPECT_EQ(win(box->forwardButton)->isVisible(), walk.buttons);
        EXPECT_EQ(win(box->forwardButton)->isEnabled(), walk.buttons);
        std::vector<JackpotKind> tops;
        for (const char* move = walk.moves; *move != '\0'; ++move)
        {
            // The handler is called directly, so it also runs in the cases where the button is
            // hidden and disabled. There the top page has to stay as it is.
            navOf(box).onClick(*move == 'F' ? box->forwardButton.get() : navOf(box).backButton.get());
            settle(box);
            tops.push_back(top(box));
            // A walk that wraps comes back to kinds it has shown before, and none of them may end
            // up on the stack twice.
            EXPECT_TRUE(unique(box->pageKinds())) << "after " << *move;
        }
        EXPECT_EQ(tops, walk.tops);
        EXPECT_FALSE(timerRunning(box)) << "an interval of 0 never scrolls";
    }
}

TEST_F(JackpotTest, TheContainerHidesWithoutAnAmountAndComesBackOnTheNextLobbyState)
{
    IJackPotContainerPanel* box = container("", {kBadBeat, kSmart});
    ASSERT_NE(box, nullptr);
    notify(box, IJackPotInfoPanel::kLobbyState);
    EXPECT_FALSE(windowOf(box).isVisible()) << "no lobby state";
    EXPECT_EQ(box->pageKinds(), std::vector<JackpotKind>{11});

    lobby({{kSmart, 500}});
    notify(box, IJackPotInfoPanel::kLobbyState);
    settle(box);
    EXPECT_TRUE(windowOf(box).isVisible());
    EXPECT_EQ(top(box), kSmart) << "moved on to the kind with an amount";
    EXPECT_EQ(box->pageKinds(), (std::vector<JackpotKind>{11, kSmart})) << "pushed over the first root";
    const auto* page = dynamic_cast<IJackPotInfoPanel*>(navOf(box).topView());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(str(win(page->value)->text()), str(money(500)));
    EXPECT_FALSE(win(navOf(box).backButton)->isVisible()) << "no other kind";
    // One available kind leaves nothing to scroll to, so the timer stays off although the interval
    // is not zero.
    EXPECT_FALSE(timerRunning(box));

    // The lobby connection goes: the values empty, the lobby state with it.
    notify(box, IJackPotInfoPanel::kConnectionLost, "lobby");
    EXPECT_EQ(str(win(page->value)->text()), "");

    lobby({});
    notify(box, IJackPotInfoPanel::kLobbyState);
    EXPECT_FALSE(windowOf(box).isVisible());
}

TEST_F(JackpotTest, BackStopsTheAutoScrollUntilForward)
{
    lobby({{kBadBeat, 100}, {kSmart, 300}});
    IJackPotContainerPanel* box = container("/jackpot_cases/short", allJackpotKinds());
    ASSERT_NE(box, nullptr);
    // This skin node sets a short interval and a short slide, so several automatic steps fit into
    // the waits below.
    EXPECT_EQ(box->autoScrollInterval(), 150);
    EXPECT_EQ(navOf(box).viewStack->animationDuration(), 40);
    notify(box, IJackPotInfoPanel::kLobbyState);
    EXPECT_TRUE(timerRunning(box));
    // The timer moves on by itself.
    const JackpotKind first = top(box);
    ASSERT_TRUE(spinUntil([&] { return top(box) != first; }, 2000));

    navOf(box).onClick(navOf(box).backButton.get());
    settle(box);
    EXPECT_FALSE(box->autoScroll());
    EXPECT_FALSE(timerRunning(box));
    const JackpotKind held = top(box);
    // A new lobby state updates the container again and must not restart the scrolling that back
    // has stopped. The 500 ms wait is more than three intervals of 150 ms, so a restarted timer
    // would have moved the page.
    notify(box, IJackPotInfoPanel::kLobbyState);
    spinFor(500);
    EXPECT_EQ(top(box), held) << "stopped for good";
    EXPECT_FALSE(timerRunning(box));

    // Forward steps at once and starts the timer again: the next step a full interval later.
    QElapsedTimer clock;
    // Started before the click, so the time measured at the end covers the whole interval that the
    // restarted timer has to wait.
    clock.start();
    navOf(box).onClick(box->forwardButton.get());
    EXPECT_TRUE(box->autoScroll());
    // Read without settle(): the new page is on top as soon as the click returns, while its slide
    // is still to run.
    const JackpotKind stepped = top(box);
    EXPECT_NE(stepped, held);
    settle(box);
    EXPECT_TRUE(timerRunning(box));
    ASSERT_TRUE(spinUntil([&] { return top(box) != stepped; }, 2000));
    EXPECT_GE(clock.elapsed(), 150);
}

TEST_F(JackpotTest, SkinAttributesThatAreNoNumbersCountAsAbsent)
{
    lobby({{kBadBeat, 100}, {kSmart, 300}});
    struct Case
    {
        const char* node;
        std::int32_t interval;
        std::int32_t duration;
        bool timer;
    };
    // The "odd" node ends up with the same 5000 and 0 as the container's usual node, so unreadable
    // numbers fall back to the defaults. An interval of 0 in "never" is a real value and switches
    // the timer off.
    const Case cases[] = {
        {"/jackpot_cases/odd", 5000, 0, true},
        {"/jackpot_cases/never", 0, 0, false},
        {"/jackpot_cases/short", 150, 40, true},
        {"/jackpot-container-panel", 5000, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.node);
        IJackPotContainerPanel* box = container(c.node, allJackpotKinds());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->autoScrollInterval(), c.interval);
        EXPECT_EQ(navOf(box).viewStack->animationDuration(), c.duration);
        notify(box, IJackPotInfoPanel::kLobbyState);
        EXPECT_EQ(timerRunning(box), c.timer);
        EXPECT_TRUE(win(box->forwardButton)->isVisible());
    }
    // The forward button and the node itself are required.
    EXPECT_EQ(container("/jackpot_cases/no_forward", allJackpotKinds()), nullptr);
    // Making the object does not yet look for its node; applying the properties does. They are
    // applied directly here so that the exception type can be checked, as a failed createPanel()
    // gives just a null panel.
    std::unique_ptr<IJackPotContainerPanel> lost(
        IJackPotContainerPanel::createInstance(0, &model(), nullptr, "/jackpot_cases/nowhere", {0}, nullptr));
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(lost.get());
    EXPECT_THROW(m_loader.applyPanelProperties(m_host.get(), -1, 0, *panel), zad::base::xml::EXmlException);
}

TEST_F(JackpotTest, ATableSkinOwnerGivesTheTablesLayoutAndTexts)
{
    // Handed on as const void*, so its address is the key under which the table skin manager is
    // stored and found.
    const int owner = 0;
    Poker::gui::CClientTableSkinsManager::instance().getOrCreate(&owner).loadSkin(skinPath("table/base"));
    lobby({{kBadBeat, 100}, {kSmart, 300}});
    IJackPotContainerPanel* box = container("", {kBadBeat}, &owner);
    ASSERT_NE(box, nullptr);
    Poker::gui::CTableSkinsManager* table = Poker::gui::CClientTableSkinsManager::instance().find(&owner);
    ASSERT_NE(table, nullptr);
    // Addresses are compared, not contents: the container must use the table's own loader and
    // strings.
    EXPECT_EQ(&dialogOf(box).getResLoader(), &table->getResLoader());
    EXPECT_EQ(&dialogOf(box).getSkinStrings(), &table->getSkinStrings());
    notify(box, IJackPotInfoPanel::kLobbyState);
    auto* page = dynamic_cast<IJackPotInfoPanel*>(navOf(box).topView());
    ASSERT_NE(page, nullptr);
    // The container passes its owner on to the pages it makes, so they take their texts from the
    // table skin too.
    EXPECT_EQ(page->skinOwner(), &owner);
    EXPECT_EQ(str(dialogOf(page).getCaptionText()), "Table bad beat");
    EXPECT_EQ(str(dialogOf(page).getCaptionNodeName()), "/st-caption");
    EXPECT_EQ(str(win(page->value)->text()), str(money(100))) << "no value text in the table skin";
    EXPECT_FALSE(win(navOf(box).backButton)->isVisible()) << "only one listed kind";
    EXPECT_EQ(QColor(m_host->grabbed().pixel(20 + 5, 20 + 100)), QColor("#104010")) << "the table skin's background";
}

// Both back ends draw the container and, after a step forward, the next jackpot's page. The grabs
// go to $ZAD_PICTURES when set, for a look.
template <typename HostBase>
void drawContainer(JackpotTest& test, HostDialog<HostBase>& host, std::int32_t windowKind, const char* name)
{
    // Two kinds with different amounts are needed, so that the forward button shows and the second
    // page differs from the first.
    test.lobby({{kBadBeat, 1234567}, {kSmart, 98765}});
    IJackPotContainerPanel* box = test.containerIn(host, "", allJackpotKinds(), nullptr, windowKind);
    ASSERT_NE(box, nullptr);
    test.notify(box, IJackPotInfoPanel::kLobbyState);
    test.settle(box);
    spinFor(100);
    // An unset variable and an empty one both give an empty array, and then no picture is written.
    const QByteArray folder = qgetenv("ZAD_PICTURES");
    QImage first = host.grabbed();
    ASSERT_FALSE(first.isNull());
    if (!folder.isEmpty())
        first.save(QString::fromUtf8(folder) + "/jackpot_" + name + "_first.png");
    // The container at (20, 20): its buttons, its background, the page below the view area's corner.
    EXPECT_EQ(QColor(first.pixel(20 + 10, 20 + 45)), QColor("#6040C0")) << name << ": back";
    EXPECT_EQ(QColor(first.pixel(20 + 320, 20 + 45)), QColor("#40C060")) << name << ": forward";
    // This sample and the next lie at (48, 22) and (52, 26) of the grab, just outside and just
    // inside the page's upper left corner. A page that is off by a few pixels in either direction
    // fails one of them.
    EXPECT_EQ(QColor(first.pixel(20 + 28, 20 + 2)), QColor("#202040")) << name << ": the container";
    EXPECT_EQ(QColor(first.pixel(20 + 32, 20 + 6)), QColor("#402000")) << name << ": the page's top row";
    EXPECT_EQ(test.top(box), kBadBeat);

    navOf(box).onClick(box->forwardButton.get());
    test.settle(box);
    spinFor(100);
    QImage second = host.grabbed();
    if (!folder.isEmpty())
        second.save(QString::fromUtf8(folder) + "/jackpot_" + name + "_next.png");
    EXPECT_EQ(test.top(box), kSmart);
    EXPECT_EQ(QColor(second.pixel(20 + 32, 20 + 6)), QColor("#402000")) << name << ": the next page in place";
    // The caption and value lines differ between the two pages.
    bool differs = false;
    // Both pages share the background colour tested above, so the search covers the band with the
    // texts: rows 33 to 88 and columns 60 to 319. It stops at the first pixel that differs.
    for (int y = 20 + 5 + 8; y < 20 + 5 + 64 && !differs; ++y)
        for (int x = 20 + 40; x < 20 + 300 && !differs; ++x)
            differs = first.pixel(x, y) != second.pixel(x, y);
    EXPECT_TRUE(differs) << name;
    // containerIn() did not add this panel to the fixture's list, and it may sit in a host the
    // fixture does not know, so it is destroyed here while that host still exists.
    Poker::gui::IPokerPanel* panel = dynamic_cast<Poker::gui::IPokerPanel*>(box);
    host.destroyPanel(panel);
}

TEST_F(JackpotTest, TheWidgetsContainerDraws)
{
    drawContainer<CWidgetPokerDialog>(*this, *m_host, 0, "widgets");
}

TEST_F(JackpotTest, TheQuickContainerDraws)
{
    // A second host beside the fixture's, as quick panels need a quick dialog. It is local and
    // goes before TearDown() runs.
    HostDialog<CQuickPokerDialog> host(skin());
    host.createTopLevel(nullptr);
    host.showWindow(true);
    drawContainer<CQuickPokerDialog>(*this, host, 1, "quick");
}

}  // namespace

}  // namespace zad_jackpot_panels_test
