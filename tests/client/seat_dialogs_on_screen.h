#pragma once

// What the seat money dialog tests do on screen: open the return-cash dialog as the table's
// return-money command does, find a shown dialog of a kind, grab it into the test's temporary
// folder, and type an amount into its money edit.

#include <string>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "gui/poker_dialog.h"
#include "scl/widget_edit.h"
#include "table/common/seat_money_dialogs.h"
#include "scl/window.h"

namespace seatdialogs
{

// The return-cash dialog of the window's taken seat, marked open, made by the installed dialogs;
// null (nothing marked) when none was made.
template <typename W>
Poker::gui::IPokerDialog* openReturnCash(W& window)
{
    Poker::forms::ISeatMoneyDialogs* dialogs = Poker::forms::ISeatMoneyDialogs::installed();
    window.m_returnCashDialogOpen = true;
    Poker::gui::IPokerDialog* made = dialogs != nullptr ? dialogs->openReturnCash(window, window.tableKey()) : nullptr;
    if (made == nullptr)
        window.m_returnCashDialogOpen = false;
    return made;
}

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
