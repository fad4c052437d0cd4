/*
 * Runs a tabbed panel base through a small concrete subclass, once per back end, and checks which
 * content panels exist, which of them shows, and the order in which they are made and closed. The
 * fixture opens a host dialog, has it create the panel, and the tests then call onClick with the
 * panel's own buttons. Panel and contents write to one shared journal that empties when read, so
 * an expectation covers the events since the last read. Visibility is checked both through the
 * hidden flags of the listed contents and through pixels of the grabbed host.
 */
#include "lobby/shell/tabbed_lobby_panel_base.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "gui/res_loader.h"
#include "tests/lobby/shell/shell_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tabbed_lobby_panel_base_test
{

namespace
{

using namespace shelltest;
using Poker::forms::CTabbedLobbyPanelBaseImpl;
using Poker::forms::ITabbedLobbyPanelBase;
using Poker::gui::CQuickPokerDialog;
using Poker::gui::CQuickPokerPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::CWidgetPokerPanel;

// The ids must stay consecutive: `id - kTab1 + 1` gives the tab number used in the journal and in
// listed(), so 12003 becomes 3.
constexpr std::int32_t kTab1 = 12001;
constexpr std::int32_t kTab2 = 12002;
constexpr std::int32_t kTab3 = 12003;

// What the test panel saw: creations and closes of content panels, by tab number.
struct Journal
{
    // The tabbed panel and its contents append here through references, so creations and closes
    // end up in one common order.
    std::vector<std::string> events;
};

// One tab's content: a plain coloured panel that notes its close.
template <typename B>
class TabContent : public Skinned<B>
{
public:
    TabContent(SkinAccess skin, Journal& journal, int number)
        : Skinned<B>(skin, nullptr, nullptr, nullptr, true), m_journal(journal), m_number(number)
    {
    }
    CStringUtf8 getSkinNodeName() const override
    {
        // The number picks the skin node, 2 giving "/tabbed_test_content2"; that is how a grabbed
        // pixel can tell tab 1 from tab 2.
        return CStringUtf8(("/tabbed_test_content" + std::to_string(m_number)).c_str());
    }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    // Noted before the base runs, so the entry stands ahead of whatever the base's close sets off.
    void close(std::int32_t result) override
    {
        m_journal.events.push_back("close " + std::to_string(m_number) + " " + std::to_string(result));
        B::close(result);
    }
    using B::close;

private:
    Journal& m_journal;
    int m_number;
};

// The stand-in for the tournament lobby's combined panel: three tabs, the third without content
// until `thirdHasContent`.
template <typename B>
class TestTabbedPanel : public CTabbedLobbyPanelBaseImpl<B>
{
public:
    TestTabbedPanel(SkinAccess skin, Journal& journal, const char* node)
        : CTabbedLobbyPanelBaseImpl<B>(nullptr, nullptr, nullptr), m_skin(skin), m_journal(journal), m_node(node)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }
    // Changes nothing on screen by itself: the node is used when the controls are set up, so
    // setupControls has to follow.
    void setNode(const char* node) { m_node = node; }

    // Written to run more than once: the buttons are made on the first call and kept, while their
    // skin properties are applied on every call. Pointers to the buttons therefore survive a
    // reload.
    void createTabButtons() override
    {
        // Read before the loop on purpose. Asked inside it, the vector would no longer be empty on
        // the second pass, so one button would be made and index 1 would lie past the end.
        const bool first = this->tabButtons.empty();
        const std::int32_t ids[] = {kTab1, kTab2, kTab3};
        for (int i = 0; i < 3; ++i)
        {
            if (first)
                this->tabButtons.emplace_back(Poker::scl::IButton::createInstance(B::kind(), this, false, false));
            // Skin names count from 1 and the index from 0: index 0 takes "/btn_tab1" under the
            // panel's node, together with id 12001.
            const CStringUtf8 path = m_node + CStringUtf8(("/btn_tab" + std::to_string(i + 1)).c_str());
            m_skin.loader->applyButtonProperties(this, ids[i], path, 0, CStringUtf8(("Tab " + std::to_string(i + 1)).c_str()),
                                                 *this->tabButtons[i], CStringUtf8(), true);
        }
    }
    // front() needs at least one button, so createTabButtons must have run before this is asked.
    Poker::scl::IButton* defaultTabButton() override { return this->tabButtons.front().get(); }
    Poker::gui::IPokerPanel* createTabContent(std::int32_t buttonId) override
    {
        const int number = buttonId - kTab1 + 1;
        // Journaled before the outcome is known, so a tab without content leaves a "create 3" with
        // no "created 3" behind it.
        m_journal.events.push_back("create " + std::to_string(number));
        // The flag is read on each call, so a later click on the same tab can succeed.
        if (number == 3 && !thirdHasContent)
            return nullptr;
        return new TabContent<B>(m_skin, m_journal, number);
    }
    void onTabPanelCreated(std::int32_t buttonId, Poker::gui::IPokerPanel*) override
    {
        m_journal.events.push_back("created " + std::to_string(buttonId - kTab1 + 1));
    }
    void onClose(std::int32_t result) override
    {
        // This entry is written ahead of the base call, yet the closing test expects it after the
        // contents' entries. The contents must therefore be closed before onClose is reached, not
        // by it.
        m_journal.events.push_back("panel closes " + std::to_string(result));
        CTabbedLobbyPanelBaseImpl<B>::onClose(result);
    }

    bool thirdHasContent = false;

private:
    SkinAccess m_skin;
    Journal& m_journal;
    CStringUtf8 m_node;
};

template <typename Base>
class TabbedHost : public HostDialog<Base>
{
public:
    using HostDialog<Base>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/tabbed_test_host"; }
};

// Kinds pairs a host dialog with a panel base of the same back end, so host and panel cannot be
// mixed by mistake.
template <typename Kinds>
class TabbedPanelTest : public ShellTest
{
protected:
    using HostBase = typename Kinds::Host;
    using PanelBase = typename Kinds::Panel;
    using Panel = TestTabbedPanel<PanelBase>;

    void SetUp() override
    {
        // The base set-up comes first because the host is built from skin(). The host is shown
        // here so that a test can grab its picture straight after make().
        ShellTest::SetUp();
        m_host = std::make_unique<TabbedHost<HostBase>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        // m_panel is a raw pointer and the panel may be gone already, so isAlive is asked first.
        // The panel goes before the host it was created in.
        if (Poker::gui::IPokerPanel::isAlive(m_panel))
            delete m_panel;
        m_host.reset();
        ShellTest::TearDown();
    }

    // Creates the panel through the host and shows its window. On failure it records the failure
    // and returns null, so callers assert on the result before using it.
    Panel* make(const char* node = "/tabbed_test_panel")
    {
        Poker::gui::IPokerPanel* made = m_host->createPanel(
            m_host.get(), [&]() -> Poker::gui::IPokerPanel* { return new Panel(skin(), m_journal, node); }, false, false);
        EXPECT_NE(made, nullptr);
        if (made == nullptr)
            return nullptr;
        made->panelWindow()->showWindow(true);
        m_panel = made;
        return dynamic_cast<Panel*>(made);
    }

    // Null when the tab has no content. The callers use the result unchecked, so they ask for tabs
    // that were opened before.
    static Poker::scl::IWindow* contentWindow(Panel* panel, std::int32_t key)
    {
        Poker::gui::IPokerPanel* content = panel->tabPanel(key);
        return content != nullptr ? content->panelWindow() : nullptr;
    }
    // "1+" shown, "1-" hidden, per listed content panel, in list order.
    static std::string listed(Panel* panel)
    {
        std::string text;
        // The list is in order of creation, not of tabs: when tab 1's content is dropped and made
        // again, the text reads "2- 1+ ". Entries end with a space, the last one too.
        for (const auto& [key, content] : panel->tabPanels())
            text += std::to_string(key - kTab1 + 1) + (content->panelWindow()->isHidden() ? "-" : "+") + " ";
        return text;
    }
    std::string journal()
    {
        std::string text;
        for (const std::string& event : m_journal.events)
            text += event + "; ";
        // Emptied on reading, so a bare journal() call throws away the events of a test's
        // preparation.
        m_journal.events.clear();
        return text;
    }
    Poker::scl::IButton* button(Panel* panel, int index) { return panel->buttons().at(index).get(); }
    // The colour at a point of the host, in the host's coordinates.
    QColor colourAt(int x, int y)
    {
        const QImage picture = m_host->grabbed();
        return QColor(picture.pixel(x, y));
    }

    std::unique_ptr<TabbedHost<HostBase>> m_host;
    Poker::gui::IPokerPanel* m_panel = nullptr;
    // Declared last and so destroyed first, while panels hold references to it. That is why
    // TearDown ends the panel and the host explicitly instead of leaving them to the destructors.
    Journal m_journal;
};

// A typed test takes one type per run, so the two classes of a back end travel as one.
template <typename H, typename P>
struct BackEnd
{
    using Host = H;
    using Panel = P;
};
using BackEnds = testing::Types<BackEnd<CWidgetPokerDialog, CWidgetPokerPanel>, BackEnd<CQuickPokerDialog, CQuickPokerPanel>>;
TYPED_TEST_SUITE(TabbedPanelTest, BackEnds);

TYPED_TEST(TabbedPanelTest, FirstSetUpAddsTheButtonsAndCreatesOnlyTheDefaultTab)
{
    auto* panel = this->make();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tabGroup().count(), 3);
    // Compares pointers, not just the count: the group must hold the panel's own buttons in tab
    // order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->tabGroup().buttonAt(i), this->button(panel, i)) << i;
    EXPECT_EQ(panel->tabGroup().selectedIndex(), 0);
    EXPECT_EQ(this->listed(panel), "1+ ");
    EXPECT_EQ(this->journal(), "create 1; created 1; ");
    // The tab bar lies over the content (which begins under it) and the content shows.
    EXPECT_EQ(this->colourAt(10 + 300, 10 + 25), QColor("#303030"));
    // The leading 10 moves a point from the panel's coordinates to the host's: (200, 100) in the
    // panel is (210, 110) in the picture.
    EXPECT_EQ(this->colourAt(10 + 200, 10 + 100), QColor("#C00000"));
    shelltest::keepPicture(this->m_host->grabbed(), QString("tabbed_panel_%1_first").arg(panel->kind()));
}

TYPED_TEST(TabbedPanelTest, ChosenTabsKeepTheirContentHiddenNotDeleted)
{
    auto* panel = this->make();
    ASSERT_NE(panel, nullptr);
    // Kept to prove by pointer that coming back to the tab shows the same content.
    Poker::gui::IPokerPanel* first = panel->tabPanel(kTab1);
    this->journal();
    panel->onClick(this->button(panel, 1));
    EXPECT_EQ(this->listed(panel), "1- 2+ ");
    EXPECT_EQ(this->colourAt(10 + 200, 10 + 100), QColor("#00A000"));
    shelltest::keepPicture(this->m_host->grabbed(), QString("tabbed_panel_%1_second").arg(panel->kind()));
    panel->onClick(this->button(panel, 0));
    EXPECT_EQ(this->listed(panel), "1+ 2- ");
    EXPECT_EQ(panel->tabPanel(kTab1), first) << "no second creation";
    EXPECT_EQ(this->journal(), "create 2; created 2; ");
    EXPECT_EQ(this->colourAt(10 + 200, 10 + 100), QColor("#C00000"));

    // A tab without content keeps its button selected, shows nothing new and tries again.
    panel->onClick(this->button(panel, 2));
    EXPECT_EQ(panel->tabGroup().selectedIndex(), 2);
    EXPECT_EQ(this->listed(panel), "1- 2- ");
    panel->thirdHasContent = true;
    // The third tab is already selected here, so a shortcut for clicks on the current tab would
    // leave it empty for good. The retry is why the journal holds "create 3" twice but "created 3"
    // once.
    panel->onClick(this->button(panel, 2));
    EXPECT_EQ(this->listed(panel), "1- 2- 3+ ");
    EXPECT_EQ(this->journal(), "create 3; create 3; created 3; ");

    // Other windows switch tabs by id; a button that is no tab is ignored.
    panel->hideOtherTabPanels(kTab2);
    panel->selectTab(kTab2);
    EXPECT_EQ(this->listed(panel), "1- 2+ 3- ");
    // A real button of the same back end that belongs to no tab. Both this click and the null one
    // must leave the selection at index 1.
    std::unique_ptr<Poker::scl::IButton> stranger(Poker::scl::IButton::createInstance(panel->kind(), nullptr, false, false));
    panel->onClick(stranger.get());
    panel->onClick(nullptr);
    EXPECT_EQ(panel->tabGroup().selectedIndex(), 1);
    EXPECT_EQ(panel->findTabButton(kTab3), this->button(panel, 2));
    EXPECT_EQ(panel->findTabButton(99), nullptr);
}

TYPED_TEST(TabbedPanelTest, AReloadKeepsTheSelectedTabAndDropsContentWhoseWindowWent)
{
    auto* panel = this->make();
    ASSERT_NE(panel, nullptr);
    panel->onClick(this->button(panel, 1));
    this->journal();
    // A second setupControls plays the part of a reload: selection and contents stay, and the
    // empty journal shows that nothing was created or closed.
    panel->setupControls();
    EXPECT_EQ(panel->tabGroup().selectedIndex(), 1);
    EXPECT_EQ(panel->tabGroup().count(), 3) << "the buttons join the group once";
    EXPECT_EQ(this->listed(panel), "1- 2+ ");
    EXPECT_EQ(this->journal(), "");

    // The window goes without the content being closed, so the list still holds the panel until
    // the next setupControls drops it. A click then makes the content again and adds it at the
    // end.
    this->contentWindow(panel, kTab1)->destroyWindow();
    panel->setupControls();
    EXPECT_EQ(this->listed(panel), "2+ ");
    panel->onClick(this->button(panel, 0));
    EXPECT_EQ(this->listed(panel), "2- 1+ ");
    EXPECT_EQ(this->journal(), "create 1; created 1; ");
}

TYPED_TEST(TabbedPanelTest, WithoutATabBarBackgroundContentStacksUnderTheFirstButton)
{
    auto* panel = this->make("/tabbed_test_panel_plain");
    ASSERT_NE(panel, nullptr);
    // The background object exists even when it has no window; isValid tells the two apart. The
    // same pointer is asked again after the reload.
    auto* background = dynamic_cast<Poker::scl::IWindow*>(panel->tabBarBackground());
    EXPECT_FALSE(background->isValid());
    // The first button lies over the content.
    auto* first = dynamic_cast<Poker::scl::IWindow*>(this->button(panel, 0));
    const Poker::scl::CPosition rect = first->windowRect();
    // Two pixels above the button's bottom edge, at its middle. The content's colour there would
    // mean that the content covers the button.
    EXPECT_NE(this->colourAt(10 + rect.x + rect.width / 2, 10 + rect.y + rect.height - 2), QColor("#C00000"));
    EXPECT_EQ(this->colourAt(10 + 350, 10 + 25), QColor("#C00000")) << "no bar: the content shows";
    shelltest::keepPicture(this->m_host->grabbed(), QString("tabbed_panel_%1_plain").arg(panel->kind()));

    // A reload onto a skin with the bar brings it back.
    panel->setNode("/tabbed_test_panel");
    panel->setupControls();
    EXPECT_TRUE(background->isValid());
}

// The framework saves and restores a panel's visible state through the panel's own
// pushVisibility and popVisibility: the tabbed panel keeps the selected tab and each content
// panel's state with its own.
TYPED_TEST(TabbedPanelTest, PushAndPopRestoreTheTabAndEachContentPanel)
{
    auto* panel = this->make();
    ASSERT_NE(panel, nullptr);
    // The calls go through the interface, as the framework's do, so the tabbed panel's own
    // versions must be reached by virtual dispatch.
    Poker::gui::IPokerPanel* framed = panel;
    panel->onClick(this->button(panel, 1));
    std::deque<bool> visibility;
    framed->pushVisibility(visibility);
    // One entry, although the tab and the contents' states are saved too: the panel has to keep
    // those itself.
    EXPECT_EQ(visibility, std::deque<bool>{false}) << "the panel's own state, as every panel's";
    // Upsets everything that was saved: another tab is selected, both contents show at once and
    // the panel is hidden. A restore that forgets one of them fails below.
    panel->onClick(this->button(panel, 0));
    this->contentWindow(panel, kTab1)->showWindow(true);
    this->contentWindow(panel, kTab2)->showWindow(true);
    framed->panelWindow()->showWindow(false);
    framed->popVisibility(visibility);
    EXPECT_TRUE(visibility.empty());
    EXPECT_EQ(panel->tabGroup().selectedIndex(), 1);
    EXPECT_EQ(this->listed(panel), "1- 2+ ");
    EXPECT_FALSE(framed->panelWindow()->isHidden());

    // Two saves come back in the order they were made, as the framework's own records do.
    std::deque<bool> twice;
    // First in, first out: tab 2 was selected at the first save and tab 1 at the second. A stack
    // would bring back tab 1 first.
    framed->pushVisibility(twice);
    panel->onClick(this->button(panel, 0));
    framed->pushVisibility(twice);
    framed->popVisibility(twice);
    EXPECT_EQ(panel->tabGroup().selectedIndex(), 1) << "the first save";
    framed->popVisibility(twice);
    EXPECT_EQ(panel->tabGroup().selectedIndex(), 0) << "the second save";
    EXPECT_EQ(this->listed(panel), "1+ 2- ");

    // A content panel dropped between save and restore is not asked; the others are.
    framed->pushVisibility(visibility);
    panel->onClick(this->button(panel, 1));
    this->contentWindow(panel, kTab2)->destroyWindow();
    panel->setupControls();
    EXPECT_EQ(this->listed(panel), "1- 2+ ") << "the second tab's content made anew";
    // The saved state belonged to the destroyed content of tab 2. Its replacement still ends up
    // hidden, because tab 1 is selected again.
    framed->popVisibility(visibility);
    EXPECT_EQ(panel->tabGroup().selectedIndex(), 0);
    EXPECT_EQ(this->listed(panel), "1+ 2- ");
    // A restore without a save changes nothing.
    framed->popVisibility(visibility);
    EXPECT_EQ(panel->tabGroup().selectedIndex(), 0);
}

TYPED_TEST(TabbedPanelTest, ClosingClosesEveryContentPanelFirst)
{
    auto* panel = this->make();
    ASSERT_NE(panel, nullptr);
    panel->onClick(this->button(panel, 1));
    this->journal();
    dynamic_cast<Poker::scl::IForm*>(panel)->close(5);
    // The contents close with -1 in list order, whatever result the panel itself is given.
    EXPECT_EQ(this->journal(), "close 1 -1; close 2 -1; panel closes 5; ");
    EXPECT_TRUE(panel->tabPanels().empty());
}

}  // namespace

}  // namespace zad_tabbed_lobby_panel_base_test
