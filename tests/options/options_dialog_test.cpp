#include "options/options_dialog.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/notification.h"
#include "options/options_dialog_page.h"
#include "scl/button.h"
#include "scl/window.h"
#include "tests/options/options_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_options_dialog_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::spinUntil;
using optionstest::str;
using Poker::forms::COptionsDialog;
using Poker::forms::COptionsDialogPage;

// What the stand-in pages were asked, by tab: pages made, validations, applications and the
// results they closed with.
struct PageLog
{
    int made = 0;
    int validated = 0;
    int applied = 0;
    std::vector<std::int32_t> closed;
    bool refuseValidate = false;
    bool refuseApply = false;
};
std::map<std::int32_t, PageLog>& logs()
{
    static std::map<std::int32_t, PageLog> all;
    return all;
}

// A page of another tab: placed on a node of the test skin, answering as its log says.
class StandInPage : public COptionsDialogPage
{
public:
    StandInPage(Poker::cdm::CClientDataModel* model, std::int32_t tab)
        : COptionsDialogPage(model, nullptr, "/options/hot-keys-panel"), m_tab(tab)
    {
        ++logs()[tab].made;
    }
    bool validate(std::int32_t result) override
    {
        ++logs()[m_tab].validated;
        return result != 1 || !logs()[m_tab].refuseValidate;
    }
    bool applyOptions() override
    {
        ++logs()[m_tab].applied;
        return !logs()[m_tab].refuseApply;
    }
    void onClose(std::int32_t result) override
    {
        logs()[m_tab].closed.push_back(result);
        COptionsDialogPage::onClose(result);
    }

private:
    std::int32_t m_tab;
};

class OptionsDialogTest : public optionstest::OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        logs().clear();
        for (std::int32_t tab : kStandIns)
        {
            m_replaced[tab] = Poker::forms::setOptionsPageMaker(tab, [tab](COptionsDialog&, Poker::cdm::CClientDataModel* made,
                                                         Poker::cc::INotificationFeed*, const CStringUtf8&) {
                return new StandInPage(made, tab);
            });
        }
    }
    void TearDown() override
    {
        OptionsTest::TearDown();
        // The program's own pages come back for the tests that run after these in the process.
        for (std::int32_t tab : kStandIns)
            Poker::forms::setOptionsPageMaker(tab, m_replaced[tab]);
        m_replaced.clear();
    }

    static std::int32_t selectedTab(COptionsDialog& dialog) { return dialog.tabs().selectedId(); }
    static bool enabled(COptionsDialog& dialog, std::int32_t id)
    {
        Poker::scl::IWindow* window = dialog.button(id)->buttonWindow();
        return window->isValid() && window->isEnabled();
    }
    static QWidget* widget(COptionsDialog& dialog) { return qobject_cast<QWidget*>(dialog.object()); }
    static void press(COptionsDialog& dialog, std::int32_t id) { dialog.onClick(dialog.button(id)); }
    static void save(const QImage& image, const char* name)
    {
        const QByteArray folder = qgetenv("ZAD_DIALOG_GRABS");
        if (!folder.isEmpty())
            image.save(QString::fromUtf8(folder) + "/" + name + ".png");
    }

    static constexpr std::int32_t kStandIns[] = {10001, 10002, 10003, 10007};

private:
    // The makers the stand-ins replaced, by tab.
    std::map<std::int32_t, Poker::forms::OptionsPageMaker> m_replaced;
};

TEST_F(OptionsDialogTest, OpensAtItsStartPageOnceAndAfterAClosingAnew)
{
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/options");
    EXPECT_EQ(widget(*dialog)->windowTitle(), QString("Options"));
    EXPECT_EQ(selectedTab(*dialog), 10001);
    ASSERT_EQ(dialog->pages().size(), 1u);
    EXPECT_EQ(dialog->pages()[0].first, 10001);
    EXPECT_TRUE(dialog->pages()[0].second->isVisible());
    const int made = logs()[10001].made;

    // The same window again, its pages made afresh; a table's opening shows the table themes.
    EXPECT_EQ(open(0), dialog);
    EXPECT_EQ(logs()[10001].made, made + 1);
    EXPECT_EQ(open(1), dialog);
    EXPECT_EQ(selectedTab(*dialog), 10007);
    ASSERT_EQ(dialog->pages().size(), 1u);
    EXPECT_EQ(dialog->pages()[0].first, 10007);

    press(*dialog, COptionsDialog::kCancelId);
    ASSERT_TRUE(spinUntil([] { return COptionsDialog::instance() == nullptr; })) << "the dialog is deleted after its close";
    EXPECT_EQ(logs()[10007].closed, std::vector<std::int32_t>{0});
    COptionsDialog* again = open(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(COptionsDialog::instance(), again);
    EXPECT_EQ(selectedTab(*again), 10001);
}

TEST_F(OptionsDialogTest, OpenedFirstAtTheTableThemesItMakesNoOtherPage)
{
    // A table's table-skins command opens a dialog not yet built.
    COptionsDialog* dialog = Poker::forms::showOptionsDialogForTable(77);
    ASSERT_NE(dialog, nullptr);
    spinFor(30);
    EXPECT_EQ(selectedTab(*dialog), 10007);
    ASSERT_EQ(dialog->pages().size(), 1u);
    EXPECT_EQ(dialog->pages()[0].first, 10007);
    EXPECT_EQ(logs()[10001].made, 0) << "the table settings tab was never pressed";
    EXPECT_EQ(logs()[10007].made, 1);
}

TEST_F(OptionsDialogTest, OpeningAgainWhileTheClosedDialogAwaitsItsDeletionMakesANewOne)
{
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    press(*dialog, COptionsDialog::kCancelId);
    // The window goes first; the dialog deletes itself from a later turn of the event loop.
    for (int turn = 0; turn < 1000 && COptionsDialog::instance() != nullptr && COptionsDialog::instance()->isValid();
         ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    ASSERT_NE(COptionsDialog::instance(), nullptr);
    ASSERT_FALSE(COptionsDialog::instance()->isValid());
    COptionsDialog* again = Poker::forms::showOptionsDialog(0);
    ASSERT_NE(again, nullptr);
    spinFor(50);
    ASSERT_EQ(COptionsDialog::instance(), again);
    EXPECT_TRUE(again->isValid());
    EXPECT_EQ(selectedTab(*again), 10001);
}

TEST_F(OptionsDialogTest, TheAccountTabsNeedALoginAndTheBetSliderItsConfiguration)
{
    struct Case
    {
        bool loggedIn;
        bool changeCash;
        bool hotKeys;
        bool ratesSlider;
        bool seating;
    };
    for (const Case c : {Case{false, false, false, false, false}, Case{false, true, false, false, false},
                         Case{true, false, true, false, true}, Case{true, true, true, true, true}})
    {
        SCOPED_TRACE(std::string(c.loggedIn ? "logged in" : "logged out") + (c.changeCash ? ", bet buttons" : ""));
        logIn(c.loggedIn);
        Poker::common::CPokerConfiguration::instance()->setUseChangeCashButtons(c.changeCash);
        COptionsDialog* dialog = open(0);
        ASSERT_NE(dialog, nullptr);
        dialog->updateCaption();
        EXPECT_EQ(enabled(*dialog, 10008), c.hotKeys);
        EXPECT_EQ(enabled(*dialog, 10009), c.ratesSlider);
        EXPECT_EQ(enabled(*dialog, 10010), c.seating);
        for (std::int32_t always : {10001, 10002, 10003, 10005, 10006, 10007, 10011, 10012})
            EXPECT_TRUE(enabled(*dialog, always)) << always;
        // Pressed anyway, the bet slider tab makes its page only with the configuration on.
        press(*dialog, 10009);
        EXPECT_EQ(dialog->page(10009) != nullptr, c.changeCash);
        Poker::forms::destroyOptionsDialog();
    }
}

TEST_F(OptionsDialogTest, UpAndDownWalkTheEnabledTabsAndStopAtTheEnds)
{
    // Logged out: hot keys, bet slider and quick seating are disabled.
    COptionsDialog* dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    const std::int32_t up = 0x01000013;
    const std::int32_t down = 0x01000015;
    struct Step
    {
        std::int32_t key;
        std::int32_t selected;
    };
    const Step steps[] = {
        {down, 10011}, {down, 10012}, {down, 10012}, {up, 10011}, {up, 10007}, {up, 10006},
        {up, 10005},   {up, 10003},   {up, 10002},   {up, 10001}, {up, 10001}, {down, 10002},
    };
    for (const Step& step : steps)
    {
        dialog->onKeyPressed(step.key, 0, CStringUtf8());
        EXPECT_EQ(selectedTab(*dialog), step.selected);
    }
    EXPECT_NE(dialog->page(10002), nullptr) << "the walk presses the tab";
}

TEST_F(OptionsDialogTest, ASkinWithoutTheSoundAndLanguageNodesHasNeitherTab)
{
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, "skins/client/base/res.xml", "/options/btn-sound-settings");
    zad::test::dropSkinNode(copy, "skins/client/base/res.xml", "/options/btn-language");
    Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    COptionsDialog* dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->button(10011)->buttonWindow()->isValid());
    EXPECT_FALSE(dialog->button(10012)->buttonWindow()->isValid());
    EXPECT_EQ(dialog->tabs().count(), 11);
    // From the table themes down: the three account tabs are off and the last two missing.
    dialog->onKeyPressed(0x01000015, 0, CStringUtf8());
    EXPECT_EQ(selectedTab(*dialog), 10007);
    Poker::forms::destroyOptionsDialog();
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
}

TEST_F(OptionsDialogTest, OkValidatesThenAppliesInOrderAndARefusalKeepsTheDialogOpen)
{
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    press(*dialog, 10002);
    press(*dialog, 10003);
    ASSERT_EQ(dialog->pages().size(), 3u);

    // A refusing check in the middle: nobody applies.
    logs()[10002].refuseValidate = true;
    press(*dialog, COptionsDialog::kOkId);
    EXPECT_EQ(logs()[10001].validated, 1);
    EXPECT_EQ(logs()[10002].validated, 1);
    EXPECT_EQ(logs()[10003].validated, 0);
    EXPECT_EQ(logs()[10001].applied + logs()[10002].applied + logs()[10003].applied, 0);
    EXPECT_FALSE(dialog->refreshEnabled());

    // A refusing application in the middle: those before it have applied, the rest not.
    logs()[10002].refuseValidate = false;
    logs()[10002].refuseApply = true;
    press(*dialog, COptionsDialog::kOkId);
    EXPECT_EQ(logs()[10001].applied, 1);
    EXPECT_EQ(logs()[10002].applied, 1);
    EXPECT_EQ(logs()[10003].applied, 0);
    spinFor(50);
    ASSERT_EQ(COptionsDialog::instance(), dialog) << "a refusal keeps the dialog";
    EXPECT_TRUE(dialog->refreshEnabled());
    EXPECT_EQ(selectedTab(*dialog), 10003);

    // Now the options-changed notification makes the shown page again, and only that one.
    const int made = logs()[10003].made;
    dialog->handleNotification(Poker::cdm::CNotification(COptionsDialog::kOptionsChangedNotification));
    EXPECT_EQ(logs()[10003].made, made + 1);
    ASSERT_EQ(dialog->pages().size(), 1u);
    EXPECT_EQ(dialog->pages()[0].first, 10003);
    // Hidden, the dialog keeps what it shows.
    widget(*dialog)->hide();
    dialog->handleNotification(Poker::cdm::CNotification(COptionsDialog::kOptionsChangedNotification));
    EXPECT_EQ(logs()[10003].made, made + 1);
}

TEST_F(OptionsDialogTest, BeforeAnyOkTheOptionsChangedNotificationRebuildsNothing)
{
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    const int made = logs()[10001].made;
    dialog->handleNotification(Poker::cdm::CNotification(COptionsDialog::kOptionsChangedNotification));
    dialog->setAnimation(false);
    EXPECT_EQ(logs()[10001].made, made);
    EXPECT_FALSE(dialog->getAnimation()) << "the setter stores like the holder's";
}

TEST_F(OptionsDialogTest, OkTwiceAppliesOnceAndClosesOnceWithOne)
{
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    press(*dialog, 10002);
    press(*dialog, COptionsDialog::kOkId);
    press(*dialog, COptionsDialog::kOkId);
    ASSERT_TRUE(spinUntil([] { return COptionsDialog::instance() == nullptr; }));
    EXPECT_EQ(logs()[10001].applied, 1);
    EXPECT_EQ(logs()[10002].applied, 1);
    // Each page closes once with the dialog's result (the table settings page made at the
    // window's build was replaced by the opening's own, which closed it with -1).
    EXPECT_EQ(logs()[10001].closed, (std::vector<std::int32_t>{-1, 1}));
    EXPECT_EQ(logs()[10002].closed, std::vector<std::int32_t>{1});
    EXPECT_EQ(logs()[10003].made, 0) << "a tab never pressed makes no page";
}

TEST_F(OptionsDialogTest, OkWithNoPageOpenClosesAtOnce)
{
    Poker::forms::setOptionsPageMaker(10001, nullptr);
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->pages().empty());
    press(*dialog, COptionsDialog::kOkId);
    EXPECT_TRUE(spinUntil([] { return COptionsDialog::instance() == nullptr; }));
}

TEST_F(OptionsDialogTest, ThePressedTabShowsItsSelectedPictureAndOnlyItsPageIsDrawn)
{
    logIn(true);
    COptionsDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    press(*dialog, 10010);
    ASSERT_NE(dialog->page(10010), nullptr);
    ASSERT_NE(dialog->page(10001), nullptr);
    EXPECT_FALSE(dialog->page(10001)->isVisible());
    EXPECT_TRUE(dialog->page(10010)->isVisible());
    spinFor(50);
    const QImage shot = widget(*dialog)->grab().toImage();
    save(shot, "options_dialog_quick_seating");
    ASSERT_EQ(shot.size(), QSize(660, 500));
    // The tabs: 150 x 26 from (10, 10), 32 apart; the test skin's selected row is #C08000.
    const auto tabColour = [&shot](int index) { return QColor(shot.pixel(20, 10 + index * 32 + 13)); };
    EXPECT_EQ(tabColour(8), QColor("#C08000")) << "quick seating, selected";
    EXPECT_NE(tabColour(0), QColor("#C08000")) << "table settings, not selected";
    // The page's own background lies over the page area (the hot keys node the stand-in uses
    // would show its check box at (10, 8) of the area).
    EXPECT_EQ(QColor(shot.pixel(640, 440)), QColor(shot.pixel(190, 440)));
}

// The lobby's and the lobby chat's ways in: a page button's id opens the dialog at that page,
// and the lobby's three page commands show theirs (the modal makers answer no form).
TEST_F(OptionsDialogTest, TheOpenerAndTheLobbyCommandsShowTheirPage)
{
    logIn(true);
    Poker::forms::COptionsDialogOpener opener;
    struct Case
    {
        std::int32_t button;
        std::int32_t selected;
    };
    for (const Case c : {Case{0, 10001}, Case{10002, 10002}, Case{10007, 10007}, Case{10010, 10010}})
    {
        SCOPED_TRACE(c.button);
        opener.showOptionsDialog(c.button);
        ASSERT_NE(COptionsDialog::instance(), nullptr);
        EXPECT_EQ(selectedTab(*COptionsDialog::instance()), c.selected);
    }
    Poker::forms::CLobbyPanelFactories makers;
    Poker::forms::addOptionsDialogMakers(makers);
    EXPECT_EQ(makers.hotKeys(CStringUtf8()), static_cast<Poker::scl::IForm*>(COptionsDialog::instance()));
    EXPECT_EQ(selectedTab(*COptionsDialog::instance()), 10008);
    EXPECT_EQ(makers.ratesSlider(model.get(), nullptr, nullptr), nullptr);
    EXPECT_EQ(selectedTab(*COptionsDialog::instance()), 10009);
    EXPECT_EQ(makers.quickSeatingAndAutoRebuy(model.get(), nullptr, nullptr), nullptr);
    EXPECT_EQ(selectedTab(*COptionsDialog::instance()), 10010);
    EXPECT_NE(COptionsDialog::instance()->page(10010), nullptr);
}

}  // namespace

}  // namespace zad_options_dialog_test
