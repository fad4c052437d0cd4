#include "gui/disconnect_panel.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/notification.h"
#include "scl/screen_size.h"
#include "tests/gui/test_skin_loader.h"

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
    explicit HostDialog(CResLoader& loader) : Base(nullptr, nullptr, nullptr, false), m_loader(loader) {}
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return "/test_panel_host"; }
    CStringUtf8 getDialogId() const override { return "disconnect host"; }

private:
    CResLoader& m_loader;
};

class DisconnectPanelTest : public skin_test::ClientSkinTest
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
    }
    void TearDown() override
    {
        IPokerDialog::setDisconnectPanelFactory(nullptr);
        ClientSkinTest::TearDown();
    }

    // Builds a held panel inside `host` from `node`.
    template <typename Host, typename Panel>
    IDisconnectPanel* heldPanel(Host& host, const char* node)
    {
        IPokerPanel* made = host.createPanel(
            &host, [&] { return new CDisconnectPanelImpl<Panel>(nullptr, nullptr, &host, node); }, false, false);
        return dynamic_cast<IDisconnectPanel*>(made);
    }
};

TEST_F(DisconnectPanelTest, TheFactoryMakesOnePanelPerBackEndAndNothingElse)
{
    EXPECT_EQ(Poker::forms::createDisconnectPanel(2, nullptr, nullptr, ""), nullptr);
    EXPECT_EQ(Poker::forms::createDisconnectPanel(-1, nullptr, nullptr, ""), nullptr);
    for (std::int32_t kind : {0, 1})
    {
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
        Poker::scl::CPosition where;
    };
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
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->isValid(), c.labelled) << c.node;
        if (c.labelled)
        {
            const Poker::scl::CPosition rect = label->windowRect();
            EXPECT_EQ(rect.x, c.where.x) << c.node;
            EXPECT_EQ(rect.y, c.where.y) << c.node;
            EXPECT_EQ(rect.width, c.where.width) << c.node;
            EXPECT_EQ(std::string(label->text().c_str()),
                      std::string(host.getString("dlg.disconnect-panel-connection-lost").c_str()));
        }
        IPokerPanel* asPanel = dynamic_cast<IPokerPanel*>(panel);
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
    host.handleNotification(lost);
    auto* panel = dynamic_cast<IDisconnectPanel*>(host.disconnectPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(made, 1);
    ASSERT_NE(panel->label, nullptr);
    EXPECT_TRUE(dynamic_cast<Poker::scl::IWindow*>(panel->label.get())->isValid()) << "the host's node has the label";

    Poker::cdm::CNotification back(IPokerDialog::kConnectionRestored);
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

}  // namespace
