/*
 * Checks the proxy styles that applyStyle puts on menu bars and menus, by rendering them and
 * counting coloured pixels. Palettes are made white throughout, so whatever colour appears must
 * have been painted by the proxy itself. A style whose colour is 0 installs no proxy. The last
 * test covers lifetime: styles live as long as the menu they were applied to.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

#include "form_support.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/qt_menu_event_watcher.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_menu_style_test
{
namespace
{

using zad::base::CStringUtf8;

// Pixels whose colour is within `tolerance` of the colour on every channel.
int countNear(const QImage& image, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor pixel = image.pixelColor(x, y);
            // The tolerance holds for each channel separately and alpha is ignored. With black and
            // a tolerance of 90, a grey of 90, 90, 90 counts and one of 91, 91, 91 does not.
            if (std::abs(pixel.red() - colour.red()) <= tolerance &&
                std::abs(pixel.green() - colour.green()) <= tolerance &&
                std::abs(pixel.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Text and ground roles are the same white, so ordinary text leaves no trace in a picture.
QPalette plainWhite()
{
    QPalette palette;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::ButtonText,
                                     QPalette::Text, QPalette::WindowText, QPalette::HighlightedText})
        palette.setColor(role, Qt::white);
    return palette;
}

class MenuStyles : public testing::Test
{
protected:
    // One fixed style for the rendered pictures, whatever the desktop's.
    static void SetUpTestSuite()
    {
        test::ensureApplication("test_scl_menu_style");
        // QApplication takes ownership of the style. The application has to exist first, hence the
        // order of these two calls.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    }
    ~MenuStyles() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(MenuStyles, BarShadowDrawsABlackCopyOfTheTitles)
{
    for (const bool shadowed : {false, true})
    {
        std::unique_ptr<IMenu> bar(IMenu::createInstance(0, true));
        auto* qbar = qobject_cast<QMenuBar*>(bar->widget());
        qbar->addMenu(QStringLiteral("LOBBY"));
        // The titles vanish into the white bar, which leaves the shadow as the only source of dark
        // pixels.
        qbar->setPalette(plainWhite());
        qbar->resize(200, 30);
        CMenuStyle style;
        // Colours are ARGB: the first value is opaque black, while 0 switches the shadow off and
        // leaves the bar without a proxy style.
        style.shadowColour = shadowed ? 0xFF000000u : 0u;
        style.shadowOffset = CPoint(1, 1);
        bar->applyStyle(style);
        EXPECT_EQ(dynamic_cast<QtMenuBarProxyStyle*>(qbar->style()) != nullptr, shadowed);
        const QImage image = qbar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The wide tolerance also catches the softened edges of letters, which are dark grey and
        // not pure black.
        const int dark = countNear(image, Qt::black, 90);
        if (shadowed)
            EXPECT_GT(dark, 10);
        else
            EXPECT_EQ(dark, 0);
    }
}

TEST_F(MenuStyles, CheckMarksTakeTheirColour)
{
    const QColor green(0, 255, 0);
    std::unique_ptr<IMenu> menu(IMenu::createInstance(0, false));
    IMenuItem* item = IMenuItem::createInstance(0, CStringUtf8("Sound"), 3, CStringUtf8(), false);
    // The menu owns the item from here on; the raw pointer stays usable as long as the menu lives.
    menu->appendItem(item);
    item->setChecked(true);
    QMenu* qmenu = menu->qmenu();
    qmenu->setPalette(plainWhite());
    // Colour 0 installs nothing.
    menu->applyStyle(CMenuStyle());
    EXPECT_EQ(dynamic_cast<QtMenuProxyStyle*>(qmenu->style()), nullptr);
    CMenuStyle style;
    style.checkMarkColour = 0xFF00FF00u;
    menu->applyStyle(style);
    auto* proxy = dynamic_cast<QtMenuProxyStyle*>(qmenu->style());
    ASSERT_NE(proxy, nullptr);

    // The mark as the menu asks for it, checked and highlighted or not, in white palettes.
    for (const bool active : {false, true})
    {
        QStyleOptionMenuItem option;
        option.initFrom(qmenu);
        // initFrom fills in the palette and state from the menu, so the values this test wants
        // have to be set after it.
        option.palette = plainWhite();
        option.rect = QRect(0, 0, 20, 20);
        option.state = QStyle::State_Enabled | (active ? QStyle::State_On : QStyle::State_None);
        option.checkType = QStyleOptionMenuItem::NonExclusive;
        option.checked = true;
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Asks the proxy for the mark directly, so no menu has to be opened on the screen.
        proxy->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &option, &painter, qmenu);
        painter.end();
        EXPECT_GT(countNear(image, green, 40), 3) << active;

        // Other elements keep the palette they were given.
        QImage frame(20, 20, QImage::Format_ARGB32);
        frame.fill(Qt::white);
        QPainter framePainter(&frame);
        // The same option drawn as another element shows no green, so the proxy must recolour for
        // the check mark alone and leave the caller's palette as it was.
        proxy->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &framePainter, qmenu);
        framePainter.end();
        EXPECT_EQ(countNear(frame, green, 40), 0);
    }
}

TEST_F(MenuStyles, EachStyleDiesWithItsMenu)
{
    std::unique_ptr<IMenu> menu(IMenu::createInstance(0, false));
    CMenuStyle style;
    style.checkMarkColour = 0xFF0000FFu;
    menu->applyStyle(style);
    QPointer<QStyle> first = menu->qmenu()->style();
    // A second application replaces the style. The first one is still alive afterwards, as the
    // check below requires, and is freed along with the menu.
    menu->applyStyle(style);
    QPointer<QStyle> second = menu->qmenu()->style();
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // QWidget::setStyle does not take ownership, so the menu has to see to it that its styles go.
    // Both must be gone at once, without a turn of the event loop.
    menu.reset();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

}  // namespace
}  // namespace zad_menu_style_test

}  // namespace Poker::scl
