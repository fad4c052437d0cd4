#pragma once

// What the seat money dialog tests do on screen: find a shown dialog of a kind, grab it into the
// test's temporary folder, and type an amount into its money edit.

#include <string>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "scl/widget_edit.h"
#include "scl/window.h"

namespace seatdialogs
{

// The first visible top-level dialog of that kind, or null.
template <typename T>
T* shown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        auto* dialog = dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget));
        if (dialog != nullptr && widget->isVisible())
            return dialog;
    }
    return nullptr;
}

// The window grabbed and kept as <TempDir>/<name>.png.
inline void grab(Poker::scl::IWindow& window, const std::string& name)
{
    auto* widget = qobject_cast<QWidget*>(window.object());
    ASSERT_NE(widget, nullptr);
    const QImage picture = widget->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    picture.save(QString::fromUtf8(::testing::TempDir().c_str()) + QString::fromStdString(name) + ".png");
}

// The edit's text replaced by typing `text`.
inline void type(Poker::scl::CWidgetEdit* edit, const char* text)
{
    auto* line = qobject_cast<QLineEdit*>(edit->object());
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
}

}  // namespace seatdialogs
