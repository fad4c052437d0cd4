/*
 * Runs the stake controls panel on a test owner with fixed stake limits, for the Widgets and the
 * Qt Quick dialog. The fixture opens the owner, lets it place the panel through a creation
 * callback, and casts the placed object back to the panel's own interface. Tests show the panel
 * with an action, then confirm, cancel, press or notify, and read the action back: 0 means closed.
 * Confirmed actions pass through a handler that records them and answers with a flag the tests can
 * flip. The last test needs no panel and checks which skin node is chosen for a layout.
 */
#include "table/panels/stake/table_stake_controls_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "scl/window.h"
#include "tests/table/panels/stake/stake_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_stake_controls_panel_test
{

namespace
{

using namespace staketest;
using Poker::forms::ITableStakeControlsPanel;

// The table window as the panel's owner: the stake host form with the table skin.
template <typename B>
class PanelOwner : public StakeHost<B>, public Poker::forms::IStakeControlsOwner
{
public:
    // Model and source are borrowed, not owned, so both must outlive the owner.
    PanelOwner(Poker::cdm::CClientDataModel* model, Poker::gui::CTableSkinsManager& skins, TestStakeSource& source)
        : StakeHost<B>(model, skins, "/stake_host"), m_model(model), m_source(source)
    {
    }
    // The back end comes from the base dialog type: the tests below treat kind 0 as Widgets and 1
    // as Qt Quick.
    std::int32_t stakeWindowKind() const override { return B::kind(); }
    Poker::cdm::CClientDataModel* stakeDataModel() override { return m_model; }
    // With no feed here, the notification test hands its notifications straight to the panel.
    Poker::cc::INotificationFeed* stakeNotificationFeed() override { return nullptr; }
    Poker::gui::CPokerDialogsHolder* stakeDialogsHolder() override { return this; }
    Poker::gui::CResLoader& tableResLoader() override { return this->getResLoader(); }
    CStringBundleHolder& tableSkinStrings() override { return this->getSkinStrings(); }
    // Orientation 2 without the phone idiom is the pair that NodeChoice below maps to
    // "/stake_controls", the node whose text background another test removes.
    std::int32_t tableLayoutOrientation() const override { return 2; }
    bool isPhoneIdiom() const override { return false; }
    const Poker::forms::IStakeSource* stakeSource() const override { return &m_source; }
    Poker::forms::CStakeControlsOptions stakeOptions() const override
    {
        Poker::forms::CStakeControlsOptions options;
        options.useChangeCashButtons = true;
        return options;
    }
    Poker::scl::IEditEvents* stakeEditEvents() override { return nullptr; }
    Poker::scl::ITrackBarEvents* stakeSliderEvents() override { return nullptr; }

private:
    Poker::cdm::CClientDataModel* m_model;
    // Held by reference, so a limit changed in the fixture's source is what the next stakeSource()
    // caller reads.
    TestStakeSource& m_source;
};

// B is the dialog class the owner derives from. The fixture depends on a template parameter, so
// test bodies must reach its members through "this->".
template <typename B>
class StakePanelTest : public StakeTest
{
protected:
    void SetUp() override
    {
        StakeTest::SetUp();
        // The limits are set before the owner and the panel exist, so whatever either reads while
        // being built is already final. The raise range is 200 to 1200, and the tests type 450 to
        // stay inside it.
        source.limits.raiseAvailable = true;
        source.limits.minRaiseFunds = 200;
        source.limits.maxRaiseFunds = 1200;
        source.limits.money = 5000;
        source.limits.potAfterCall = 1000;
        source.limits.potType = 'U';
        source.tournament = true;
        source.step.bigBlind = 100;
        source.step.smallBlind = 50;
        owner = std::make_unique<PanelOwner<B>>(model.get(), skins(), source);
        // A failed ASSERT leaves SetUp at once and the test body is not run, but TearDown still
        // is, with "placed" possibly null.
        ASSERT_TRUE(owner->open());
        placed = owner->createPanel(
            owner.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                // The handler captures the fixture, so the panel must not call it after the
                // fixture is gone. It reads "accept" at the moment of the call, which lets a test
                // change the answer while the panel is open.
                ITableStakeControlsPanel* made = ITableStakeControlsPanel::create(
                    true, owner.get(), [this](std::int32_t& action) {
                        actions.push_back(action);
                        return accept;
                    });
                // A cross cast between two interfaces of one object; it gives null if the panel
                // does not implement IPokerPanel.
                return dynamic_cast<Poker::gui::IPokerPanel*>(made);
            },
            true, true);
        ASSERT_NE(placed, nullptr);
        panel = dynamic_cast<ITableStakeControlsPanel*>(placed->panelDialog());
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        // The panel goes before its owner, because it was created with a raw pointer to it. The
        // owner in turn goes before the base tear-down, because it holds the raw model pointer.
        if (placed != nullptr)
            owner->destroyPanel(placed);
        owner.reset();
        StakeTest::TearDown();
    }
    bool shown() { return placed->panelWindow()->isValid() && !placed->panelWindow()->isHidden(); }
    std::string okText()
    {
        CStringUtf8 text;
        panel->okButton()->buttonWindow()->getText(text);
        return str(text);
    }
    // A non-zero action shows the panel. The wait comes before the caller reads captions, clicks
    // or grabs a picture.
    void open(std::int32_t action)
    {
        panel->setAction(action);
        settle(400);
    }

    // Declared before "owner", so it is destroyed after it; the owner keeps a reference to it.
    TestStakeSource source;
    std::unique_ptr<PanelOwner<B>> owner;
    Poker::gui::IPokerPanel* placed = nullptr;
    // The same object as "placed" seen through another interface, and not owned here. Whoever
    // replaces one pointer must replace the other.
    ITableStakeControlsPanel* panel = nullptr;
    // One entry for each time the handler is asked, refused actions included.
    std::vector<std::int32_t> actions;
    bool accept = true;
};

using Backends = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
// Each TYPED_TEST below runs once per back end, with a new fixture each time.
TYPED_TEST_SUITE(StakePanelTest, Backends);

// OK follows the last action and closes only when the handler takes the action.
TYPED_TEST(StakePanelTest, OkCaptionAndRefusal)
{
    // The three opens follow each other without a close, so the caption has to change on a panel
    // that is already showing.
    this->open(9);
    EXPECT_EQ(this->okText(), "Raise");
    this->open(8);
    EXPECT_EQ(this->okText(), "Bet");
    this->open(3);
    EXPECT_EQ(this->okText(), "Bet");
    this->panel->stakeControls().setEditText("450");
    this->accept = false;
    this->panel->onClick(this->panel->okButton());
    // Opening for 9 and 8 recorded nothing; one click on OK passes on just the latest action, 3.
    EXPECT_EQ(this->actions, std::vector<std::int32_t>{3});
    EXPECT_EQ(this->panel->action(), 3) << "a refused action keeps the panel open";
    // A refusal must also leave the typed amount alone, so the player can correct it.
    EXPECT_EQ(this->panel->stakeControls().amount(), 450);
    this->accept = true;
    this->panel->onClick(this->panel->okButton());
    // The second OK records 3 again, making two entries. Cancelling the raise opened next adds
    // none, so the count stays at 2 while the action still returns to 0.
    EXPECT_EQ(this->panel->action(), 0);
    this->open(9);
    this->panel->onClick(this->panel->cancelButton());
    EXPECT_EQ(this->actions.size(), 2u);
    EXPECT_EQ(this->panel->action(), 0);
}

// Return and Enter confirm without modifiers only.
TYPED_TEST(StakePanelTest, Keys)
{
    // "accept" is the handler's answer for the row, and "used" is what handleStakeKey must return.
    struct Case
    {
        std::int32_t key, modifiers;
        bool accept, used;
    };
    // Qt marks the keypad's Enter with KeypadModifier, so that flag must not count as a held
    // modifier. The row with "accept" false has a valid key but a refusing handler: the key is
    // reported as unused.
    const Case cases[] = {
        {Qt::Key_Return, 0, true, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true, true},
        {Qt::Key_Return, Qt::ShiftModifier, true, false},
        {Qt::Key_Enter, Qt::ControlModifier, true, false},
        {Qt::Key_Return, Qt::AltModifier, true, false},
        {Qt::Key_Return, Qt::MetaModifier, true, false},
        {Qt::Key_Return, 0, false, false},
        {Qt::Key_Space, 0, true, false},
    };
    for (const Case& c : cases)
    {
        // An accepted row closes the panel, so each row opens it again and starts with an empty
        // record.
        this->open(9);
        this->actions.clear();
        this->accept = c.accept;
        EXPECT_EQ(this->panel->handleStakeKey(c.key, c.modifiers), c.used) << c.key << " " << c.modifiers;
        EXPECT_EQ(this->panel->action(), c.used ? 0 : 9) << c.key << " " << c.modifiers;
        // Being asked differs from being used. Plain Return with a refusing handler is asked once,
        // yet stays unused with the action at 9. Masking out the keypad flag leaves 0 for keypad
        // Enter, but a non-zero rest for Shift, which is never asked.
        const bool asked = (c.key == Qt::Key_Return || c.key == Qt::Key_Enter) &&
                           (c.modifiers & ~Qt::KeypadModifier) == 0;
        EXPECT_EQ(this->actions.size(), asked ? 1u : 0u) << c.key << " " << c.modifiers;
    }
}

// Return typed into the Widgets panel's amount edit reaches the panel's key handling.
TYPED_TEST(StakePanelTest, ReturnFromTheEdit)
{
    // The cast gives null for the Qt Quick panel, whose object is no QWidget, and the test is then
    // skipped rather than failed.
    auto* widget = qobject_cast<QWidget*>(this->placed->panelWindow()->object());
    if (widget == nullptr)
        GTEST_SKIP() << "the Qt Quick form's keys are driven through handleStakeKey";
    this->open(9);
    QWidget* edit = qobject_cast<QWidget*>(this->panel->stakeControls().cashEdit()->editWindow()->object());
    ASSERT_NE(edit, nullptr);
    // The key goes to the edit itself, so it has to travel from there to the panel. The Shift case
    // comes first because it must leave the panel open for the plain Return.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(this->panel->action(), 9);
    EXPECT_TRUE(this->actions.empty());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(this->actions, std::vector<std::int32_t>{9});
    EXPECT_EQ(this->panel->action(), 0);
}

// A press outside the text background closes; inside it does not.
TYPED_TEST(StakePanelTest, OutsidePress)
{
    this->open(9);
    // The first point lies inside the text background and the second outside it.
    this->panel->handlePress(Poker::scl::CPoint(100, 100));
    EXPECT_EQ(this->panel->action(), 9);
    this->panel->handlePress(Poker::scl::CPoint(395, 150));
    EXPECT_EQ(this->panel->action(), 0);
    // A real press on the panel of either back end (the Qt Quick one on the software scene
    // graph), beside OK and outside the text background.
    QObject* object = this->placed->panelWindow()->object();
    auto* widget = qobject_cast<QWidget*>(object);
    auto* item = qobject_cast<QQuickItem*>(object);
    // Exactly one of the two casts is expected to succeed. The Qt Quick item also needs a window,
    // since the click is sent to that.
    ASSERT_TRUE(this->owner->kind() == 0 ? widget != nullptr : item != nullptr && item->window() != nullptr);
    // Takes a point in the panel's own coordinates. A QWidget accepts it as it is; for Qt Quick it
    // is mapped to the scene, so both back ends are hit at the same spot.
    const auto press = [&](QPoint point) {
        if (widget != nullptr)
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
        else
            QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier,
                              item->mapToScene(QPointF(point)).toPoint());
        settle();
    };
    this->open(9);
    press(QPoint(100, 60));
    EXPECT_EQ(this->panel->action(), 9);
    press(QPoint(100, 140));
    EXPECT_EQ(this->panel->action(), 0);
}

// A skin without the text background never closes on presses.
TYPED_TEST(StakePanelTest, NoTextBackgroundNoOutsideClose)
{
    // The node is removed from a copy, which leaves the shared test skin as it is for other tests.
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, "skins/table/base/res.xml", "/stake_controls/st_text_bg");
    this->skins().loadSkin(CStringUtf8((copy.contentPath() + "skins/table/base").c_str()));
    // The panel from SetUp was built with the text background, so it is replaced after the changed
    // skin is loaded. Storing the new one in "placed" lets TearDown destroy it.
    this->owner->destroyPanel(this->placed);
    this->placed = this->owner->createPanel(
        this->owner.get(),
        [&]() -> Poker::gui::IPokerPanel* {
            return dynamic_cast<Poker::gui::IPokerPanel*>(
                ITableStakeControlsPanel::create(true, this->owner.get(), [](std::int32_t&) { return true; }));
        },
        true, true);
    ASSERT_NE(this->placed, nullptr);
    this->panel = dynamic_cast<ITableStakeControlsPanel*>(this->placed->panelDialog());
    this->open(9);
    // The same point closes the panel in OutsidePress.
    this->panel->handlePress(Poker::scl::CPoint(395, 150));
    EXPECT_EQ(this->panel->action(), 9);
}

// Notification 15 while logged out closes the shown panel.
TYPED_TEST(StakePanelTest, LoggedOutNotification)
{
    this->open(8);
    // Notification 14 is the counter-check: the panel does not close on just any notification.
    dynamic_cast<Poker::gui::IPokerDialog*>(this->panel)->handleNotification(Poker::cdm::CNotification(14));
    EXPECT_EQ(this->panel->action(), 8);
    dynamic_cast<Poker::gui::IPokerDialog*>(this->panel)->handleNotification(Poker::cdm::CNotification(15));
    EXPECT_EQ(this->panel->action(), 0);
}

// The panel over the table as a player sees it.
TYPED_TEST(StakePanelTest, Picture)
{
    // Presets and slider are prepared before the panel opens; 200 is the lowest raise in the
    // fixture's limits.
    this->panel->stakeControls().loadPresetKinds();
    this->panel->stakeControls().prepareSlider(200);
    this->panel->stakeControls().showControls(true);
    this->open(9);
    this->panel->stakeControls().stepSliderUp(4);
    settle(300);
    const QImage image = this->owner->grabbed();
    // The back end is part of the name, so the second run does not overwrite the first one's
    // picture.
    keepPicture(image, std::string("stake_panel_") + (this->owner->kind() == 1 ? "quick" : "widgets"));
    // The panel at (10, 10), its text background at (20, 20), OK at (210, 138).
    EXPECT_EQ(colourAt(image, 15, 15), "#202840");
    // Points are in the owner's picture, close to the corners and away from captions: (15, 15) is
    // panel before the background starts at 20, and (212, 140) is 2 pixels into OK.
    EXPECT_EQ(colourAt(image, 25, 120), "#283050");
    EXPECT_EQ(colourAt(image, 212, 140), "#307030");
    EXPECT_EQ(colourAt(image, 302, 66), "#604020");
    CStringUtf8 cancel;
    this->panel->cancelButton()->buttonWindow()->getText(cancel);
    EXPECT_EQ(str(cancel), "Cancel");
}

// The node by layout: portrait takes "_vertical" only when the skin has it; phones "_xphone".
TEST(StakePanelNodes, NodeChoice)
{
    // There is no fixture here, so the test sets up the application itself.
    ensureApplication();
    auto& skins = Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr);
    skins.loadSkin(CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
    struct Case
    {
        std::int32_t orientation;
        bool phone;
        const char* node;
        bool plain, vertical;
    };
    // The vertical flag does not follow orientation alone: 1 without a phone gives false, while 2
    // on a phone gives true.
    const Case cases[] = {
        {2, false, "/stake_controls", true, false},
        {1, false, "/stake_controls", true, false},
        {1, true, "/stake_controls_vertical_xphone", true, true},
        {2, true, "/stake_controls_xphone", true, true},
    };
    for (const Case& c : cases)
    {
        // Both start false, so a row that expects true shows that the call set it.
        bool plain = false;
        bool vertical = false;
        const CStringUtf8 node = ITableStakeControlsPanel::stakeControlsNodeName(skins.getResLoader(), c.orientation,
                                                                                 c.phone, plain, vertical);
        EXPECT_EQ(str(node), c.node) << c.orientation << c.phone;
        EXPECT_EQ(plain, c.plain) << c.orientation << c.phone;
        EXPECT_EQ(vertical, c.vertical) << c.orientation << c.phone;
    }
    // A skin without the node: neither variant.
    zad::test::TestSkinCopy copy;
    // Both nodes go, the plain one and the phone one that orientation 2 picked above.
    zad::test::dropSkinNode(copy, "skins/table/base/res.xml", "/stake_controls");
    zad::test::dropSkinNode(copy, "skins/table/base/res.xml", "/stake_controls_xphone");
    skins.loadSkin(CStringUtf8((copy.contentPath() + "skins/table/base").c_str()));
    // Starts true, so the false expected below must come from the call.
    bool plain = true;
    bool vertical = true;
    ITableStakeControlsPanel::stakeControlsNodeName(skins.getResLoader(), 2, true, plain, vertical);
    EXPECT_FALSE(plain);
    EXPECT_TRUE(vertical);
    // The manager registry is a singleton that outlives this test; do not use "skins" after this
    // call.
    Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
}

}  // namespace

}  // namespace zad_table_stake_controls_panel_test
