/*
 * Checks a panel that hosts one content panel and scrolls it, on Qt Widgets and on Qt Quick. Most
 * tests open a host dialog, let it create the container from a skin node, and then work on the
 * content: the default one made during set-up, or one handed over with setContentPanel(). The
 * container takes charge of the content it is given, so replacing the content, clearing it or
 * destroying the container also destroys that panel, and isAlive() is how the tests see it. Pixels
 * of the grabbed host show that the content is cut at the container's edge.
 */
#include "lobby/dialogs/scrollable_content_container_panel.h"

#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <QScrollBar>
#include <QWidget>

#include <deque>
#include <memory>
#include <string>

#include "base/exception.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "lobby/dialogs/scrollable_content_container_panel_impl.h"
#include "scl/quick_window.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_scrollable_content_container_panel_test
{

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinFor;
using dialogstest::str;
using Poker::forms::IScrollableContentContainerPanel;
using Poker::gui::IPokerPanel;

// A top-level dialog that can also hold panels. The back end comes from Base, so one class serves
// both the Widgets and the Quick tests.
template <typename Base>
class Host : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    // The tests keep the host in a unique_ptr, so it must not delete itself when its window
    // closes.
    explicit Host(const char* node) : Base(nullptr, nullptr, nullptr, false), m_node(node) { Base::setAutoDelete(false); }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }
    QImage grabbed()
    {
        // The cast gives null on the Widgets back end, and the grab then goes through QWidget. A
        // Quick window is waited for until it is exposed, since before that it may have nothing
        // rendered to grab.
        if (auto* window = qobject_cast<QQuickWindow*>(this->object()))
        {
            dialogstest::spinUntil([window] { return window->isExposed(); });
            return Poker::scl::grabQuickWindow(*window);
        }
        return qobject_cast<QWidget*>(this->object())->grab().toImage();
    }

private:
    CStringUtf8 m_node;
};

// A plain panel of a node.
template <typename Base>
class NodePanel : public Base
{
public:
    // Closing the window must leave the object alive: its owner or the container destroys it, and
    // one test looks at a panel whose form has already closed.
    explicit NodePanel(const char* node) : Base(nullptr, nullptr, nullptr, false), m_node(node) { Base::setAutoDelete(false); }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }
    // Takes effect at the next set-up, which asks for the node name again. This is how a test
    // makes a reload fail for a panel that was created without trouble.
    void setNode(const char* node) { m_node = node; }

private:
    CStringUtf8 m_node;
};

using WidgetHost = Host<Poker::gui::CWidgetPokerDialog>;
using QuickHost = Host<Poker::gui::CQuickPokerDialog>;

class ContainerTest : public dialogstest::DialogsTest
{
protected:
    template <typename HostT>
    std::unique_ptr<HostT> makeHost(const char* node)
    {
        auto host = std::make_unique<HostT>(node);
        host->createTopLevel(nullptr);
        host->showWindow(true);
        return host;
    }
    // Creates a container as a panel of the host, on the host's own back end, and shows it. The
    // result is null when no panel was made, so callers check it before use.
    template <typename HostT>
    IScrollableContentContainerPanel* place(HostT& host, const char* node)
    {
        IPokerPanel* made = host.createPanel(
            &host,
            [&]() -> IPokerPanel* {
                // The factory returns the container interface while createPanel() wants a panel.
                // The object implements both, and dynamic_cast crosses from one to the other.
                return dynamic_cast<IPokerPanel*>(
                    IScrollableContentContainerPanel::createInstance(host.kind(), nullptr, nullptr, node));
            },
            false, false);
        if (made != nullptr)
            made->panelWindow()->showWindow(true);
        return dynamic_cast<IScrollableContentContainerPanel*>(made);
    }
    // The owner creates the panel and the parent is the window it lies in. They are passed
    // separately because a panel may belong to the host or to the container, and setContentPanel()
    // treats the two differently.
    template <typename PanelT>
    IPokerPanel* makePanel(Poker::gui::IPokerDialog& owner, Poker::scl::IWindow* parent, const char* node)
    {
        IPokerPanel* made = owner.createPanel(parent, [&]() -> IPokerPanel* { return new PanelT(node); }, false, false);
        if (made != nullptr)
            made->panelWindow()->showWindow(true);
        return made;
    }
    static IPokerPanel* asPanel(IScrollableContentContainerPanel* container)
    {
        return dynamic_cast<IPokerPanel*>(container);
    }
    static Poker::gui::IPokerDialog* dialogOf(IScrollableContentContainerPanel* container)
    {
        return dynamic_cast<Poker::gui::IPokerDialog*>(container);
    }
    // Writes a picture only when the environment names a folder, so a normal run leaves no files.
    static void save(const QImage& image, const char* name)
    {
        const QByteArray folder = qgetenv("ZAD_DIALOG_GRABS");
        if (!folder.isEmpty())
            image.save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
};

TEST_F(ContainerTest, TheFactoryMakesOneContainerPerBackEnd)
{
    // 0 is Qt Widgets and 1 is Qt Quick. A kind outside these two, such as 2 below, gives null and
    // not a default container.
    for (int kind : {0, 1})
    {
        // No host owns this container, so the unique_ptr deletes it.
        std::unique_ptr<IScrollableContentContainerPanel> made(
            IScrollableContentContainerPanel::createInstance(kind, nullptr, nullptr, "/scroll_area"));
        ASSERT_NE(made, nullptr) << kind;
        EXPECT_EQ(static_cast<int>(asPanel(made.get())->panelWindow()->kind()), kind);
        EXPECT_EQ(str(dialogOf(made.get())->getSkinNodeName()), "/scroll_area") << "no phone or orientation suffix";
        // Construction alone makes no content; the default panel comes with the set-up.
        EXPECT_EQ(made->contentPanel(), nullptr);
    }
    EXPECT_EQ(IScrollableContentContainerPanel::createInstance(2, nullptr, nullptr, "/scroll_area"), nullptr);
}

TEST_F(ContainerTest, TheDefaultContentTakesTheContentNodeWhenTheSkinHasItElseTheContainersNode)
{
    auto host = makeHost<WidgetHost>("/scroll_host");
    // The skin has a content node under "/scroll_area" but none under "/scroll_area_plain", so the
    // second container builds its content from its own node.
    const struct
    {
        const char* node;
        const char* content;
    } cases[] = {{"/scroll_area", "/scroll_area/content_panel"}, {"/scroll_area_plain", "/scroll_area_plain"}};
    for (const auto& c : cases)
    {
        IScrollableContentContainerPanel* container = place(*host, c.node);
        ASSERT_NE(container, nullptr) << c.node;
        ASSERT_NE(container->contentPanel(), nullptr) << c.node;
        EXPECT_EQ(str(container->contentPanel()->panelDialog()->getSkinNodeName()), c.content);
        EXPECT_FALSE(container->contentPanel()->panelWindow()->isHidden());
        IPokerPanel* owned = asPanel(container);
        // The container goes before the next one is placed, so the two cases don't share the host.
        host->destroyPanel(owned);
    }
}

// A container built from a node the skin has whose content node the skin lacks.
class ContentlessContainer
    : public Poker::forms::CScrollableContentContainerPanelImpl<Poker::gui::CWidgetPokerPanel>
{
public:
    // Two names are at work. The override lets the container's own set-up find a node, while the
    // content is looked up under the name given here, so the failure happens at the content and
    // not earlier.
    ContentlessContainer() : CScrollableContentContainerPanelImpl(nullptr, nullptr, "/scroll_missing") {}
    CStringUtf8 getSkinNodeName() const override { return "/scroll_area_plain"; }
};

TEST_F(ContainerTest, NoContentPanelGivesTheNodeNameAndTheTextWithoutASeparator)
{
    auto host = makeHost<WidgetHost>("/scroll_host");
    ContentlessContainer container;
    std::string text;
    // The text is compared after the catch, so a run without an exception fails twice: at
    // ADD_FAILURE() and at the empty text.
    try
    {
        container.createChild(host.get());
        ADD_FAILURE() << "no exception";
    }
    catch (const zad::base::xml::EXmlException& error)
    {
        text = error.what();
    }
    // The node name and the message are joined with nothing in between, and the exact text is
    // fixed here.
    EXPECT_EQ(text, "/scroll_missingError loading content panel!");
    EXPECT_EQ(container.contentPanel(), nullptr);
    container.closeMessageBoxes();
}

TEST_F(ContainerTest, SetContentPanelKeepsTheSamePanelReplacesAnotherAndMovesAForeignOneToTheOrigin)
{
    auto host = makeHost<WidgetHost>("/scroll_host");
    IScrollableContentContainerPanel* container = place(*host, "/scroll_area_plain");
    ASSERT_NE(container, nullptr);
    IPokerPanel* first = container->contentPanel();
    ASSERT_NE(first, nullptr);
    // Replacing the content destroys the old panel. Handing in the hosted panel again must
    // therefore be recognised first, or the container would destroy the panel it is about to show.
    container->setContentPanel(first);
    EXPECT_TRUE(IPokerPanel::isAlive(first)) << "the hosted panel again: nothing happens";
    EXPECT_EQ(container->contentPanel(), first);

    // A right-anchored panel of the host moves to the container's origin, anchor kept.
    IPokerPanel* right = makePanel<NodePanel<Poker::gui::CWidgetPokerPanel>>(*host, host.get(), "/scroll_right");
    ASSERT_NE(right, nullptr);
    // For a right-anchored panel x is the right edge, here measured in the host.
    EXPECT_EQ(right->currentPosition.x, 300);
    container->setContentPanel(right);
    EXPECT_FALSE(IPokerPanel::isAlive(first)) << "the previous content is destroyed";
    EXPECT_EQ(container->contentPanel(), right);
    // The panel was created in the host's window and now lies in the container's.
    EXPECT_EQ(right->panelWindow()->parentWindow(false), asPanel(container)->panelWindow());
    // With the anchor kept, the origin means left edge 0: x = 120 and width = 120 give left() =
    // 120 - 120 = 0. An x of 0 would put the whole panel outside, to the left.
    EXPECT_EQ(right->currentPosition.x, 120) << "x = its width";
    EXPECT_EQ(right->currentPosition.left(), 0);
    EXPECT_EQ(right->currentPosition.y, 0);
    EXPECT_EQ(right->currentPosition.width, 120);
    EXPECT_FALSE(right->panelWindow()->isHidden());

    // A panel already inside the container keeps its place.
    Poker::gui::IPokerDialog* containerDialog = dialogOf(container);
    // Created by the container and inside its window, so setContentPanel() has no need to move it:
    // the 50 and 40 of its position remain.
    IPokerPanel* inside = makePanel<NodePanel<Poker::gui::CWidgetPokerPanel>>(
        *containerDialog, asPanel(container)->panelWindow(), "/scroll_tall");
    ASSERT_NE(inside, nullptr);
    container->setContentPanel(inside);
    EXPECT_FALSE(IPokerPanel::isAlive(right));
    EXPECT_EQ(inside->currentPosition.x, 50);
    EXPECT_EQ(inside->currentPosition.y, 40);

    // Null clears the content: the hosted panel is destroyed and nothing takes its place until the
    // next set-up.
    container->setContentPanel(nullptr);
    EXPECT_FALSE(IPokerPanel::isAlive(inside));
    EXPECT_EQ(container->contentPanel(), nullptr);
    // The next set-up makes a default content panel again.
    containerDialog->setupControls();
    ASSERT_NE(container->contentPanel(), nullptr);
    EXPECT_EQ(str(container->contentPanel()->panelDialog()->getSkinNodeName()), "/scroll_area_plain");
    IPokerPanel* owned = asPanel(container);
    host->destroyPanel(owned);
}

TEST_F(ContainerTest, ASkinErrorWhilePlacingTheContentAgainClosesItAndIsPassedOn)
{
    auto host = makeHost<WidgetHost>("/scroll_host");
    IScrollableContentContainerPanel* container = place(*host, "/scroll_area_plain");
    ASSERT_NE(container, nullptr);
    Poker::gui::IPokerDialog* containerDialog = dialogOf(container);
    IPokerPanel* made = makePanel<NodePanel<Poker::gui::CWidgetPokerPanel>>(
        *containerDialog, asPanel(container)->panelWindow(), "/scroll_tall");
    ASSERT_NE(made, nullptr);
    container->setContentPanel(made);
    // A reload places the content again from its node: fine while the skin has it.
    containerDialog->setupControls();
    EXPECT_TRUE(made->panelWindow()->isValid());
    // The panel exists and is shown; only the name it reports changes, so the next set-up looks
    // for a node that the skin lacks.
    dynamic_cast<NodePanel<Poker::gui::CWidgetPokerPanel>*>(made)->setNode("/scroll_gone");
    // The error reaches the caller of the reload. The content's window is closed by then, but its
    // object is kept and the container still points to it, so code that runs after such an error
    // can't assume a valid window.
    EXPECT_THROW(containerDialog->setupControls(), zad::base::xml::EXmlException);
    EXPECT_EQ(container->contentPanel(), made) << "kept";
    EXPECT_FALSE(made->panelWindow()->isValid()) << "its form closed with -1";
    IPokerPanel* owned = asPanel(container);
    host->destroyPanel(owned);
    // The pointer is only passed to isAlive() here; after destroyPanel() it may not be
    // dereferenced.
    EXPECT_FALSE(IPokerPanel::isAlive(made)) << "destroyed with the container";
}

TEST_F(ContainerTest, PushAndPopNestTheContentsStates)
{
    auto host = makeHost<WidgetHost>("/scroll_host");
    IScrollableContentContainerPanel* container = place(*host, "/scroll_area");
    ASSERT_NE(container, nullptr);
    IPokerPanel* panel = asPanel(container);
    IPokerPanel* content = container->contentPanel();
    ASSERT_NE(content, nullptr);
    // The content is hidden while the container is shown, so that a mix-up of the two states would
    // be noticed.
    content->panelWindow()->showWindow(false);
    std::deque<bool> list;
    panel->pushVisibility(list);
    // Read from the back: the container is shown, a nested part follows, the content is hidden.
    // The content's state therefore stands at the front.
    EXPECT_EQ(list, (std::deque<bool>{false, true, true})) << "shown, nested, content hidden";
    // Both states are turned round, so the checks after popVisibility() can pass only if it really
    // restores them.
    panel->panelWindow()->showWindow(false);
    content->panelWindow()->showWindow(true);
    panel->popVisibility(list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(panel->panelWindow()->isHidden());
    EXPECT_TRUE(content->panelWindow()->isHidden());

    // Two entries pushed in a row come back in order; an empty nested part leaves the content.
    std::deque<bool> twice;
    panel->pushVisibility(twice);
    panel->pushVisibility(twice);
    // Three entries per push, the container's state, the nested flag and the content's state, make
    // 2 * 3 = 6.
    EXPECT_EQ(twice.size(), 6u);
    panel->popVisibility(twice);
    panel->popVisibility(twice);
    EXPECT_TRUE(twice.empty());
    // The entries of a container saved without content: hidden, and no nested part. The content
    // has no saved state here, so it must stay as shown as the next line makes it.
    std::deque<bool> empty{false, false};
    content->panelWindow()->showWindow(true);
    panel->popVisibility(empty);
    EXPECT_FALSE(content->panelWindow()->isHidden());
    host->destroyPanel(panel);
}

TEST_F(ContainerTest, ATallerContentScrollsInsideTheContainerOnBothBackEnds)
{
    // Qt Widgets: the default content (200 x 400) in a 200 x 150 container gets a scroll bar.
    {
        auto host = makeHost<WidgetHost>("/scroll_host");
        IScrollableContentContainerPanel* container = place(*host, "/scroll_area");
        ASSERT_NE(container, nullptr);
        // Lets the layout settle and the scroll bar appear before the widgets are examined.
        spinFor(100);
        auto* containerWidget = qobject_cast<QWidget*>(asPanel(container)->panelWindow()->object());
        ASSERT_NE(containerWidget, nullptr);
        // A bar counts only when it is vertical, visible and has a range. The content is 400 high
        // in a view of 150, so there is something to scroll.
        bool visibleBar = false;
        for (QScrollBar* bar : containerWidget->findChildren<QScrollBar*>())
            visibleBar = visibleBar || (bar->orientation() == Qt::Vertical && bar->isVisible() && bar->maximum() > 0);
        EXPECT_TRUE(visibleBar);
        const QImage shot = host->grabbed();
        save(shot, "scroll_container_widgets");
        EXPECT_EQ(QColor(shot.pixel(60, 60)), QColor("#E0C040")) << "the content inside the container";
        EXPECT_EQ(QColor(shot.pixel(300, 250)), QColor("#808080")) << "the host beside it";
        // The point lies below the container, yet within the height of the 400 high content. The
        // host's grey here means that the content was clipped.
        EXPECT_EQ(QColor(shot.pixel(60, 200)), QColor("#808080")) << "the content is cut at the container's edge";
        IPokerPanel* owned = asPanel(container);
        host->destroyPanel(owned);
    }
    // Qt Quick: the same container on a Quick host.
    {
        auto host = makeHost<QuickHost>("/scroll_quick");
        IScrollableContentContainerPanel* container = place(*host, "/scroll_area");
        ASSERT_NE(container, nullptr);
        ASSERT_NE(container->contentPanel(), nullptr);
        // The default content has to be made on the container's back end; a Widgets panel could
        // not lie in a Quick window.
        EXPECT_EQ(static_cast<int>(container->contentPanel()->panelWindow()->kind()), 1);
        spinFor(100);
        const QImage shot = host->grabbed();
        save(shot, "scroll_container_quick");
        // The same three points and colours as for Qt Widgets, so both back ends are held to the
        // same picture.
        EXPECT_EQ(QColor(shot.pixel(60, 60)), QColor("#E0C040"));
        EXPECT_EQ(QColor(shot.pixel(300, 250)), QColor("#808080"));
        EXPECT_EQ(QColor(shot.pixel(60, 200)), QColor("#808080"));
        IPokerPanel* owned = asPanel(container);
        host->destroyPanel(owned);
    }
}

}  // namespace

}  // namespace zad_scrollable_content_container_panel_test
