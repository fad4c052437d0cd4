#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QQuickWindow>
#include <QWidget>

#include <string>

#include "scl/button.h"
#include "scl/image.h"
#include "scl/quick_window.h"
#include "scl/widget_window.h"
#include "tests/gui/test_skin_loader.h"

// The table buttons' tests: the client test skin with a form of each back end, and the buttons'
// captions and pixels as the player sees them.
namespace buttontest
{

using Poker::scl::IButton;
using zad::base::CStringUtf8;

inline std::string caption(IButton& button)
{
    CStringUtf8 value;
    button.buttonWindow()->getText(value);
    return std::string(value.c_str(), value.size());
}

// The client test skin with a form of each back end, shown offscreen so both can be grabbed.
class ButtonKinds : public skin_test::ClientSkinTest, public testing::WithParamInterface<std::int32_t>
{
protected:
    ButtonKinds()
    {
        m_widgetParent.resize(200, 100);
        m_quickParent.resize(200, 100);
    }
    ~ButtonKinds() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::int32_t kind() const { return GetParam(); }
    Poker::scl::IWindow* form() { return kind() == 0 ? static_cast<Poker::scl::IWindow*>(&m_widgetForm) : &m_quickForm; }

    // The button's pixels as the player sees them (the Quick scene through the software
    // renderer, once its window is exposed).
    QImage grab(IButton& button)
    {
        if (kind() == 1 && !m_quickParent.isExposed())
        {
            m_quickParent.show();
            for (int i = 0; i < 200 && !m_quickParent.isExposed(); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        Poker::scl::CImage shot;
        EXPECT_TRUE(button.buttonWindow()->grab(shot, Poker::scl::CPoint(0, 0)));
        return shot.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    QWidget m_widgetParent;
    Poker::scl::CWidgetWindow m_widgetForm{&m_widgetParent, false};
    QQuickWindow m_quickParent;
    Poker::scl::CQuickWindow m_quickForm{&m_quickParent, false};
};

}  // namespace buttontest
