#pragma once

// What the poker table window tests share: a grab of the window on either back end, and stake
// controls that do nothing, for the tests to give the fields and records they need.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include "base/string_utf8.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "scl/quick_window.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/graphics/table_graphics_data.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_stake_panel.h"
#include "tests/support/quick_widget_frame.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"

namespace pokertabletest
{

// The window as drawn: a Widgets window grabbed, a Qt Quick one through its scene.
inline QImage grabTableWindow(Poker::scl::IWindow& native)
{
    if (auto* widget = qobject_cast<QWidget*>(native.object()))
    {
        zad::test::drawPendingFrames(*widget);
        return widget->grab().toImage();
    }
    if (auto* quick = qobject_cast<QQuickWindow*>(native.object()))
        return Poker::scl::grabQuickWindow(*quick);
    if (auto* item = qobject_cast<QQuickItem*>(native.object()); item != nullptr && item->window() != nullptr)
        return Poker::scl::grabQuickWindow(*item->window());
    return QImage();
}

// A control of the window: bound to a live window; shown; its text (empty when not live).
inline bool live(Poker::scl::CControlBitmap* control)
{
    return Poker::forms::ITableDialogCommon::isLive(control);
}

inline bool shown(Poker::scl::CControlBitmap* control)
{
    return live(control) && !Poker::forms::ITableDialogCommon::windowOf(control)->isHidden();
}

inline std::string textOf(Poker::scl::CControlBitmap* control)
{
    zad::base::CStringUtf8 text;
    if (live(control))
        Poker::forms::ITableDialogCommon::windowOf(control)->getText(text);
    return text.c_str();
}

// The two back ends of the poker window as typed-test parameters, named in the test names.
struct WidgetsWindowEnd
{
    using Window = Poker::forms::CWidgetTableDialog;
    static constexpr const char* kName = "widgets";
};
struct QuickWindowEnd
{
    using Window = Poker::forms::CQuickTableDialog;
    static constexpr const char* kName = "quick";
};
struct WindowEndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

// A window of that back end for the table, its game data made, without animations, set up in a
// host of the test table's size (the data model knows the table).
template <typename Window>
std::unique_ptr<Window> openPokerWindow(Poker::cdm::CClientDataModel& model, Poker::gui::CPokerDialogsHolder& holder,
                                        const Poker::CTableInfo& info)
{
    model.tables().setTablePermanent(info.m_id, info);
    auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
    window->setAutoDelete(false);
    window->createGameData(info, 0, false);
    window->setAnimation(false);
    EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
    QCoreApplication::processEvents();
    return window;
}

// The window comes forward and becomes the active one (at most three seconds).
inline bool activateTableWindow(Poker::scl::IForm& form)
{
    form.bringToFront(true);
    QElapsedTimer clock;
    clock.start();
    while (!form.isActiveForm(false) && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return form.isActiveForm(false);
}

// The middle of the client's hand card as the drawing data places it (a raised card still
// covers it); (-100, -100) when the card is not in the hand of a `width` by `height` table.
inline QPoint handCardPoint(const Poker::gui::CTableGraphicsData& graphics, std::int32_t code, int width, int height)
{
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
        {
            QRect rect;
            if (graphics.handCardAt(QPoint(x, y), &rect) == code)
                return rect.center();
        }
    return QPoint(-100, -100);
}

// Stake controls kept inside the window, shown, with nothing typed and nothing remembered.
class StakeControlsStandIn : public Poker::forms::ITableStakePanel
{
public:
    bool isShown() const override { return shown; }
    bool inUse() const override { return shown; }
    bool inPanel() const override { return false; }
    std::int64_t currentAmount() const override { return typed; }
    std::pair<std::int32_t, std::int32_t> sliderRange() const override { return range; }
    Poker::gui::IPokerPanel* panel() override { return nullptr; }
    void stakeNode(std::int32_t, bool& hasNode, bool& hasVertical) const override
    {
        hasNode = false;
        hasVertical = false;
    }
    void loadStakeControls(Poker::gui::CResLoader&, const zad::base::CStringUtf8&) override {}
    void applyBetPresetSettings() override {}
    void setAmountText(std::int64_t, std::int64_t) override {}
    void setSliderRange(const std::pair<std::int32_t, std::int32_t>&) override {}
    void syncSliderToAmount() override {}
    void setControlsVisible(bool) override {}
    void finishQuickStakePanel() override {}
    bool amountEditing() const override { return true; }
    void openForAction(std::int32_t) override {}
    void focusInput(bool) override {}
    void rememberAmount(std::uint32_t, std::uint32_t) override {}
    bool showFlag() const override { return flag; }
    void setShowFlag(bool on) override { flag = on; }
    void setBetButton(Poker::scl::IButton*) override {}
    void setupSlider(std::int64_t) override {}
    bool rememberedAmount(std::uint32_t, std::uint32_t, std::int64_t&) const override { return false; }
    void restoreRememberedAmount() override {}
    void resetCashEditSelection() override {}

    bool shown = true;
    bool flag = false;
    std::int64_t typed = 0;
    std::pair<std::int32_t, std::int32_t> range{0, 0};
};

// Keys typed into a cash edit as a player types them (digits, point, comma), after the edit
// was emptied.
inline void typeIntoEdit(Poker::scl::IWindow* edit, const std::string& typed)
{
    ASSERT_TRUE(edit != nullptr && edit->isValid());
    edit->setText(zad::base::CStringUtf8());
    QObject* target = edit->object();
    ASSERT_NE(target, nullptr);
    for (const char c : typed)
    {
        const int key = c >= '0' && c <= '9' ? Qt::Key_0 + (c - '0') : c == '.' ? Qt::Key_Period : Qt::Key_Comma;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(target, &release);
    }
    QCoreApplication::processEvents();
}

}  // namespace pokertabletest
