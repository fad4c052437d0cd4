// The window a skinned dialog opens in: its design or default size on the screen it is shown on,
// on both back ends, and a Qt Quick dialog asked for more than its screen.
#include "gui/dialog_default_size.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QEvent>
#include <QQuickWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "gui/poker_dialog_impl.h"
#include "scl/quick_form.h"
#include "scl/quick_window.h"
#include "scl/screen_size.h"
#include "scl/widget_form.h"
#include "tests/gui/dialog_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_dialog_window_size_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::gui::CPokerDialogImpl;
using Poker::gui::CResLoader;
using Poker::scl::CSize;

std::string sizeText(const CSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

template <typename B>
class NodeDialog : public CPokerDialogImpl<B>
{
public:
    NodeDialog(const char* node, CResLoader& loader)
        : CPokerDialogImpl<B>(nullptr, nullptr, nullptr, false), m_node(node), m_loader(loader)
    {
    }
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }

    CSize clientSize() const
    {
        const Poker::scl::CPosition client = this->clientRect();
        return CSize(client.width, client.height);
    }

private:
    CStringUtf8 m_node;
    CResLoader& m_loader;
};

class NoServices : public Poker::gui::IDialogAppServices
{
public:
    bool useGoogleAnalytics() const override { return false; }
    void reportScreenView(const CStringUtf8&) override {}
};

class DialogWindowSizeTest : public skin_test::DialogSkinTest
{
protected:
    Poker::gui::IDialogAppServices& appServices() override { return services; }

    template <typename B>
    CSize openedSize(const char* node, const CSize& screen)
    {
        Poker::scl::setConfiguredScreenSize(screen);
        NodeDialog<B> dialog(node, m_loader);
        dialog.createTopLevel(nullptr);
        const CSize size = dialog.clientSize();
        dialog.destroyWindow();
        return size;
    }

    NoServices services;
};

TEST(FitWithinArea, ShrinksInProportionOnlyWhatDoesNotFit)
{
    struct Case
    {
        CSize size;
        CSize available;
        CSize frame;
        CSize fitted;
    };
    const Case cases[] = {
        {{400, 300}, {800, 600}, {8, 22}, {400, 300}},     // fits
        {{792, 578}, {800, 600}, {8, 22}, {792, 578}},     // fits exactly with the frame
        {{1000, 600}, {800, 600}, {8, 22}, {792, 475}},    // too wide
        {{600, 900}, {800, 600}, {8, 22}, {385, 578}},     // too tall
        {{5000, 1}, {800, 600}, {0, 0}, {800, 1}},         // never below one pixel
        {{1000, 600}, {0, 0}, {8, 22}, {1000, 600}},       // no known area
        {{0, 600}, {800, 600}, {8, 22}, {0, 600}},         // no size
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeText(Poker::gui::fitWithinArea(c.size, c.available, c.frame)), sizeText(c.fitted))
            << sizeText(c.size) << " in " << sizeText(c.available);
}

// Dialogs without a background picture: nothing but the skin's size sets their window. A dialog
// whose controls follow its size (a "resize" rule) is scaled down in proportion to fit a smaller
// screen with its frame (as the window reports it, else 8 x 22).
TEST_F(DialogWindowSizeTest, DesignAndDefaultSizesReachTheWindowOnBothBackEnds)
{
    struct Case
    {
        const char* node;
        CSize screen;
        CSize client;  // exact; or the design size of a box scaled down to the screen
        bool fitted;
    };
    const Case cases[] = {
        {"/size_small", {1920, 1080}, {400, 300}, false},
        {"/size_wide", {1920, 1080}, {1000, 600}, false},
        {"/size_tall", {1920, 1080}, {600, 900}, false},
        {"/size_small", {800, 600}, {400, 300}, false},
        {"/size_wide", {800, 600}, {1000, 600}, true},
        {"/size_tall", {800, 600}, {600, 900}, true},
        // Numbered default sizes: the first that fits, else the last.
        {"/test_dialog", {1920, 1080}, {1600, 1000}, false},
        {"/test_dialog", {800, 600}, {1000, 700}, false},
        // Controls that do not follow the window's size keep their design size.
        {"/size_fixed", {800, 600}, {1000, 600}, false},
    };
    for (const Case& c : cases)
    {
        for (const bool quick : {false, true})
        {
            const CSize opened = quick ? openedSize<Poker::scl::CQuickForm>(c.node, c.screen)
                                       : openedSize<Poker::scl::CWidgetForm>(c.node, c.screen);
            const std::string what = std::string(quick ? "quick " : "widgets ") + c.node + " on " + sizeText(c.screen);
            if (!c.fitted)
            {
                EXPECT_EQ(sizeText(opened), sizeText(c.client)) << what;
                continue;
            }
            // Within the screen less a frame of at most 8 x 22, filling it on one side...
            EXPECT_LE(opened.width, c.screen.width) << what;
            EXPECT_LE(opened.height, c.screen.height) << what;
            EXPECT_TRUE(opened.width >= c.screen.width - 8 || opened.height >= c.screen.height - 22) << what;
            // ...in the design's proportions, up to the rounding of one pixel.
            const std::int64_t cross = std::int64_t{opened.width} * c.client.height - std::int64_t{opened.height} * c.client.width;
            EXPECT_LE(std::llabs(cross), std::max(c.client.width, c.client.height)) << what << ": " << sizeText(opened);
        }
    }
}

// Nothing covers a dialog without a background picture: it shows the palette's window colour, under
// which the labels' default dark text reads, not black.
TEST_F(DialogWindowSizeTest, ADialogWithoutABackgroundPictureIsNotBlack)
{
    Poker::scl::setConfiguredScreenSize(CSize(1920, 1080));
    const QColor expected = QGuiApplication::palette().window().color();
    ASSERT_LT(expected.lightness(), 255);
    ASSERT_GT(expected.lightness(), 128);
    for (const bool quick : {false, true})
    {
        std::unique_ptr<Poker::scl::IForm> form;
        QImage picture;
        if (quick)
        {
            auto* dialog = new NodeDialog<Poker::scl::CQuickForm>("/size_small", m_loader);
            form.reset(dialog);
            dialog->createTopLevel(nullptr);
            dialog->showWindow(true);
            auto* window = qobject_cast<QQuickWindow*>(dialog->object());
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(skin_test::spinUntil([window] { return window->isExposed(); }));
            picture = Poker::scl::grabQuickWindow(*window);
        }
        else
        {
            auto* dialog = new NodeDialog<Poker::scl::CWidgetForm>("/size_small", m_loader);
            form.reset(dialog);
            dialog->createTopLevel(nullptr);
            dialog->showWindow(true);
            auto* widget = qobject_cast<QWidget*>(dialog->object());
            ASSERT_NE(widget, nullptr);
            QCoreApplication::processEvents();
            picture = widget->grab().toImage();
        }
        ASSERT_FALSE(picture.isNull()) << (quick ? "quick" : "widgets");
        EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)).rgb(), expected.rgb())
            << (quick ? "quick" : "widgets");
        form->formWindow()->destroyWindow();
    }
}

// Counts the resizes a window receives.
class ResizeCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++resizes;
        return false;
    }
    int resizes = 0;
};

TEST_F(DialogWindowSizeTest, AQuickDialogAskedForMoreThanItsScreenSettles)
{
    // The offscreen screen is 800 x 600; the dialog is asked for more than that.
    Poker::scl::setConfiguredScreenSize(CSize(0, 0));
    NodeDialog<Poker::scl::CQuickForm> dialog("/size_small", m_loader);
    dialog.createTopLevel(nullptr);
    auto* window = qobject_cast<QQuickWindow*>(dialog.object());
    ASSERT_NE(window, nullptr);
    dialog.showWindow(true);
    ResizeCounter counter;
    window->installEventFilter(&counter);

    // A size that fits is kept as asked, not taken for a drag of the player's and corrected.
    dialog.setClientSize(600, 450);
    skin_test::spinUntil([] { return false; }, 300);
    EXPECT_EQ(sizeText(dialog.clientSize()), "600x450");

    QElapsedTimer timer;
    timer.start();
    dialog.setClientSize(1006, 755);
    skin_test::spinUntil([] { return false; }, 500);
    const CSize settled = dialog.clientSize();
    skin_test::spinUntil([] { return false; }, 300);
    EXPECT_LT(timer.elapsed(), 1000 + 300);
    EXPECT_LT(counter.resizes, 10) << "the window keeps resizing";
    EXPECT_EQ(sizeText(dialog.clientSize()), sizeText(settled));
    window->removeEventFilter(&counter);
    dialog.destroyWindow();
}

}  // namespace

}  // namespace zad_dialog_window_size_test
