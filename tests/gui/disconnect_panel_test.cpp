/*
 * Exercises the disconnect panel over dialogs built from the test skin: what the factory returns,
 * where the label comes from, how a lost connection shows and removes the panel, and where panels
 * stand. HostDialog is both the top-level dialog and the holder that creates and destroys the
 * panels put in it. The lost-connection and placement checks are function templates, which short
 * test bodies run once with the Widgets bases and once with the Quick bases. The panel factory is
 * static state of IPokerDialog, so the fixture resets it after every test.
 */
#include "gui/disconnect_panel.h"

#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include "datamodel/notification.h"
#include "scl/quick_window.h"
#include "scl/screen_size.h"
#include "tests/gui/dialog_test_support.h"
#include "tests/gui/test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_disconnect_panel_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::forms::CDisconnectPanelImpl;
using Poker::forms::IDisconnectPanel;
using Poker::gui::CResLoader;
using Poker::gui::IPokerDialog;
using Poker::gui::IPokerPanel;

// A top-level dialog over the test skin that also holds the panels it makes.
template <typename Base>
class HostDialog : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    // The loader is kept by reference and must outlive the dialog. The hosts here are locals of a
    // test body, so the fixture's loader does.
    explicit HostDialog(CResLoader& loader, const char* node = "/test_panel_host")
        : Base(nullptr, nullptr, nullptr, false), m_loader(loader), m_node(node)
    {
    }
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return "disconnect host"; }

private:
    CResLoader& m_loader;
    CStringUtf8 m_node;
};

class DisconnectPanelTest : public skin_test::ClientSkinTest
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        // Set before a test body creates its host, so that the tests start from the same
        // configured screen size.
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
    }
    void TearDown() override
    {
        // The factory installed by connectionLostAndBack captures that function's locals by
        // reference, and they are gone by now. Left in place, it would be called with dangling
        // references by the next dialog that needs a panel.
        IPokerDialog::setDisconnectPanelFactory(nullptr);
        ClientSkinTest::TearDown();
    }

    // Builds a held panel inside `host` from `node`.
    template <typename Host, typename Panel>
    IDisconnectPanel* heldPanel(Host& host, const char* node)
    {
        // The lambda captures the parameter `node` by reference, so it is good only during this
        // call. The host holds the result: callers give it back through destroyPanel and do not
        // delete it.
        IPokerPanel* made = host.createPanel(
            &host, [&] { return new CDisconnectPanelImpl<Panel>(nullptr, nullptr, &host, node); }, false, false);
        // A null from createPanel passes through the cast as null, so one null check in the caller
        // covers both a failed creation and a panel of the wrong type.
        return dynamic_cast<IDisconnectPanel*>(made);
    }
};

TEST_F(DisconnectPanelTest, TheFactoryMakesOnePanelPerBackEndAndNothingElse)
{
    // 2 and -1 lie just outside the accepted kinds 0 and 1, one on either side.
    EXPECT_EQ(Poker::forms::createDisconnectPanel(2, nullptr, nullptr, ""), nullptr);
    EXPECT_EQ(Poker::forms::createDisconnectPanel(-1, nullptr, nullptr, ""), nullptr);
    for (std::int32_t kind : {0, 1})
    {
        // Made without a holder, the panel belongs to the caller, here the unique_ptr. This is why
        // autoDelete must be false: a form that also deleted itself would be freed twice.
        std::unique_ptr<IDisconnectPanel> panel(Poker::forms::createDisconnectPanel(kind, nullptr, nullptr, ""));
        ASSERT_NE(panel, nullptr) << kind;
        auto* dialog = dynamic_cast<IPokerDialog*>(panel.get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(std::string(dialog->getSkinNodeName().c_str()), "/disconnect_panel") << "an empty name reads the default node";
        EXPECT_EQ(dialog->holder(), nullptr);
        EXPECT_FALSE(dynamic_cast<Poker::scl::IForm*>(panel.get())->autoDelete()) << "its owner deletes it";
        ASSERT_NE(panel->label, nullptr);
        EXPECT_EQ(dynamic_cast<Poker::scl::IWindow*>(panel->label.get())->kind(), kind);
    }
    std::unique_ptr<IDisconnectPanel> named(
        Poker::forms::createDisconnectPanel(0, nullptr, nullptr, "/mainlobby/disconnect_panel"));
    EXPECT_EQ(std::string(dynamic_cast<IPokerDialog*>(named.get())->getSkinNodeName().c_str()), "/mainlobby/disconnect_panel");
}

TEST_F(DisconnectPanelTest, AHeldPanelReadsItsLabelFromTheHoldersSkin)
{
    HostDialog<Poker::gui::CWidgetPokerDialog> host(m_loader);
    host.createTopLevel(nullptr);
    struct Case
    {
        const char* node;
        bool labelled;
        // Read only when `labelled` is true.
        Poker::scl::CPosition where;
    };
    // The label rectangles differ between the named node and the default one, so the second row
    // proves that an empty name really fell back to the default instead of keeping the first node.
    const Case cases[] = {
        {"/test_panel_host/disconnect_panel", true, {10, 10, 180, 20}},
        {"", true, {5, 6, 150, 30}},
        {"/test_panel_center", false, {}},
    };
    for (const Case& c : cases)
    {
        IDisconnectPanel* panel = heldPanel<decltype(host), Poker::gui::CWidgetPokerPanel>(host, c.node);
        ASSERT_NE(panel, nullptr) << c.node;
        auto* label = dynamic_cast<Poker::scl::IWindow*>(panel->label.get());
        // The label object exists even when the skin node has none; only isValid tells the two
        // cases apart.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->isValid(), c.labelled) << c.node;
        if (c.labelled)
        {
            const Poker::scl::CPosition rect = label->windowRect();
            EXPECT_EQ(rect.x, c.where.x) << c.node;
            EXPECT_EQ(rect.y, c.where.y) << c.node;
            EXPECT_EQ(rect.width, c.where.width) << c.node;
            // Compared with the host's own lookup of the string, so the test does not depend on
            // the wording in the skin.
            EXPECT_EQ(std::string(label->text().c_str()),
                      std::string(host.getString("dlg.disconnect-panel-connection-lost").c_str()));
        }
        IPokerPanel* asPanel = dynamic_cast<IPokerPanel*>(panel);
        // Ends the panel before the next row makes its own; `panel` and `label` must not be used
        // past this point.
        host.destroyPanel(asPanel);
    }
}

template <typename HostBase, typename PanelBase>
void connectionLostAndBack(CResLoader& loader)
{
    HostDialog<HostBase> host(loader);
    host.createTopLevel(nullptr);
    host.showWindow(true);
    int made = 0;
    // Runs inside handleNotification, when the host wants a panel. It counts its calls and checks
    // that the host asks for a panel of its own back end.
    IPokerDialog::setDisconnectPanelFactory([&](std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                Poker::cc::INotificationFeed* pump,
                                                const CStringUtf8& node) -> IPokerPanel* {
        ++made;
        EXPECT_EQ(kind, host.kind());
        return new CDisconnectPanelImpl<PanelBase>(model, pump, &host, node);
    });
    Poker::cdm::CNotification lost(IPokerDialog::kConnectionLost);
    lost.setTag("lobby");
    lost.setIntValue("firstDisconnect", 1);
    host.handleNotification(lost);
    // A repeated loss must keep the panel already shown, so `made` stays at 1.
    host.handleNotification(lost);
    auto* panel = dynamic_cast<IDisconnectPanel*>(host.disconnectPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(made, 1);
    ASSERT_NE(panel->label, nullptr);
    EXPECT_TRUE(dynamic_cast<Poker::scl::IWindow*>(panel->label.get())->isValid()) << "the host's node has the label";

    Poker::cdm::CNotification back(IPokerDialog::kConnectionRestored);
    // The same tag as the loss carried.
    back.setTag("lobby");
    host.handleNotification(back);
    EXPECT_EQ(host.disconnectPanel(), nullptr);
}

TEST_F(DisconnectPanelTest, TheConnectionsLossShowsThePanelAndItsReturnRemovesItOnWidgets)
{
    connectionLostAndBack<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>(m_loader);
}

TEST_F(DisconnectPanelTest, TheConnectionsLossShowsThePanelAndItsReturnRemovesItOnQuick)
{
    connectionLostAndBack<Poker::gui::CQuickPokerDialog, Poker::gui::CQuickPokerPanel>(m_loader);
}

// What the host shows now, panels included.
QImage grabHost(Poker::scl::IWindow& host)
{
    if (auto* window = qobject_cast<QQuickWindow*>(host.object()))
    {
        // A Quick window has nothing on screen until it is exposed, so the grab waits for that.
        skin_test::spinUntil([window] { return window->isExposed(); });
        return Poker::scl::grabQuickWindow(*window);
    }
    if (auto* widget = qobject_cast<QWidget*>(host.object()))
        return widget->grab().toImage();
    // An object of neither back end gives a null image, which the caller's assertion reports.
    return QImage();
}

// A panel stands where the anchors of its "pos" put it over a host of known size, and stays there when
// the host grows; its "h-anchor" and "v-anchor" only choose its animation.
template <typename HostBase, typename PanelBase>
void checkPanelPlacement(CResLoader& loader)
{
    HostDialog<HostBase> host(loader, "/test_panel_placing");
    host.createTopLevel(nullptr);
    host.showWindow(true);
    // The rectangles expected below hold only for this client size.
    ASSERT_EQ(host.clientRect().size(), Poker::scl::CSize(400, 300));
    struct Case
    {
        const char* node;
        std::int32_t anchor;
        Poker::scl::CPosition at400;  // over the host at 400 x 300
        Poker::scl::CPosition at800;  // and at 800 x 600
    };
    // The centred panel starts at (400 - 120) / 2 = 140 and (300 - 40) / 2 = 130; the corner one
    // ends at 280 + 120 = 400 and 260 + 40 = 300. At 800 x 600 both position and size double.
    const Case cases[] = {
        {"/test_panel_placing/centred", 15, {140, 130, 120, 40}, {280, 260, 240, 80}},
        {"/test_panel_placing/corner", 10, {280, 260, 120, 40}, {560, 520, 240, 80}},
    };
    // Kept in the order of `cases`, since the checks pair the two by index.
    std::vector<IPokerPanel*> panels;
    for (const Case& c : cases)
    {
        using Panel = CDisconnectPanelImpl<PanelBase>;
        const auto make = [&] { return new Panel(nullptr, nullptr, &host, c.node); };
        IPokerPanel* panel = host.createPanel(&host, make, false, false);
        ASSERT_NE(panel, nullptr) << c.node;
        panel->showPanel();
        panels.push_back(panel);
        EXPECT_EQ(panel->anchor, c.anchor) << c.node;
    }
    // A failed ASSERT in here leaves only the lambda, not checkPanelPlacement.
    const auto check = [&](bool grown) {
        // The show animation and the relayout after a resize end within the wait.
        skin_test::spinUntil([&] {
            // The outcome of the wait is not looked at: if a panel never arrives, the comparisons
            // after it fail and print the rectangle it has.
            for (std::size_t i = 0; i < panels.size(); ++i)
            {
                const Poker::scl::CPosition& want = grown ? cases[i].at800 : cases[i].at400;
                if (panels[i]->panelWindow()->windowRect().toRect() != want.toRect())
                    return false;
            }
            return true;
        });
        const QImage picture = grabHost(host);
        ASSERT_FALSE(picture.isNull());
        const QColor panelColour("#303848");
        for (std::size_t i = 0; i < panels.size(); ++i)
        {
            const Case& c = cases[i];
            const Poker::scl::CPosition want = grown ? c.at800 : c.at400;
            const Poker::scl::CPosition rect = panels[i]->panelWindow()->windowRect();
            const char* size = grown ? " at 800 x 600: " : " at 400 x 300: ";
            EXPECT_EQ(rect.toRect(), want.toRect())
                << c.node << size << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
            // Inside the panel its colour shows; just outside its left and top edges the host does.
            const int x = want.x + want.width / 2;
            // Two pixels below the top edge keeps the sample above the label, which starts 10
            // pixels down. For the centred panel at 400 x 300 the point is (200, 132).
            const int y = want.y + 2;
            EXPECT_EQ(QColor(picture.pixel(x, y)), panelColour) << c.node << " at " << x << "," << y;
            // Only the left and top sides are sampled, because the corner panel touches the host's
            // right and bottom edges and a point beyond them would lie outside the picture.
            EXPECT_NE(QColor(picture.pixel(want.x - 2, y)), panelColour) << c.node;
            EXPECT_NE(QColor(picture.pixel(x, want.y - 2)), panelColour) << c.node;
        }
    };
    check(false);
    // The label of the centred panel is placed in the panel's own window.
    auto* centred = dynamic_cast<IDisconnectPanel*>(panels[0]);
    ASSERT_NE(centred, nullptr);
    auto* label = dynamic_cast<Poker::scl::IWindow*>(centred->label.get());
    ASSERT_TRUE(label != nullptr && label->isValid());
    // In host coordinates the label would start at (150, 140), as the panel stands at (140, 130).
    EXPECT_EQ(label->windowRect().toRect(), QRect(10, 10, 100, 20));

    // The extras are added so that the client area itself comes to 800 x 600.
    host.setClientSize(800 + host.extraWidth(), 600 + host.extraHeight());
    // The new size may arrive only after events are handled, and the grown rectangles mean nothing
    // before it does.
    skin_test::spinUntil([&] { return host.clientRect().size() == Poker::scl::CSize(800, 600); });
    ASSERT_EQ(host.clientRect().size(), Poker::scl::CSize(800, 600));
    check(true);
    for (IPokerPanel* panel : panels)
        host.destroyPanel(panel);
}

TEST_F(DisconnectPanelTest, PanelsStandWhereTheirPositionsSayOnWidgets)
{
    checkPanelPlacement<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>(m_loader);
}

TEST_F(DisconnectPanelTest, PanelsStandWhereTheirPositionsSayOnQuick)
{
    checkPanelPlacement<Poker::gui::CQuickPokerDialog, Poker::gui::CQuickPokerPanel>(m_loader);
}

}  // namespace

}  // namespace zad_disconnect_panel_test
