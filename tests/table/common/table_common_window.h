#pragma once

// The harness of the table window tests over the common class: a window on either back end whose
// abstract operations are recorded, whose message boxes are answered by the test, whose drawing
// data comes from the scene tests' layout, and which binds only the common controls a test names
// (the skin binding of the real windows is theirs); the test skin's "/table" node holds every
// common control. A fixture opens it offscreen (Qt Quick on the software scene graph) over a data
// model, with a manual clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWidget>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "scl/quick_window.h"
#include "scl/rich_edit.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"
#include "table/common/table_dialog_common_impl.h"
#include "tests/support/manual_clock.h"
#include "tests/support/quick_widget_frame.h"
#include "tests/table/window/table_dialog_impl_window.h"

namespace commontest
{

using zad::base::CStringUtf8;

// The two back ends: the common class of each and its window kind.
struct WidgetsEnd
{
    using Common = Poker::forms::CWidgetTableDialogCommon;
    static constexpr std::int32_t kKind = 0;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Common = Poker::forms::CQuickTableDialogCommon;
    static constexpr std::int32_t kKind = 1;
    static constexpr const char* kName = "quick";
};

struct CommonWindowOptions
{
    std::uint32_t entry = 0;
    // The members (by name, "m_infoWindow") the harness binds to their skin nodes.
    std::set<std::string> bind;
    // The window's own constructor fails once the common class is built.
    bool failInConstructor = false;
    // The window makes its game data in its constructor, as the table windows do.
    bool makeGameData = true;
    // The game data is made for a replay.
    bool replay = false;
    // The common class's own skin binding runs (else only the table window base's).
    bool commonBinding = false;
    // The window's skin node ("/table_bind"); empty: the table window base's choice.
    std::string skinNode;
    // The pump that brings the data model's notifications to the window; none: the test hands
    // them over itself.
    Poker::cc::INotificationFeed* pump = nullptr;
};

template <typename End>
class CommonTestWindow : public End::Common
{
public:
    using Base = typename End::Common;
    CommonTestWindow(Poker::cdm::CClientDataModel* model, const Poker::CTableInfo& info,
                     Poker::gui::CPokerDialogsHolder* holder, CommonWindowOptions options = {})
        : Base(model, options.pump, info, holder), m_options(std::move(options))
    {
        Base::setAutoDelete(false);
        if (m_options.failInConstructor)
            throw std::runtime_error("test.window-constructor-failed");
        if (m_options.makeGameData)
            this->createGameData(info, m_options.entry, m_options.replay);
    }
    ~CommonTestWindow() override { this->m_scene.reset(); }

    // ---- The abstract operations, recorded ----
    void updateSeatCheckBoxes() override { calls.push_back("updateSeatCheckBoxes"); }
    bool performAutoAction() override
    {
        calls.push_back("performAutoAction");
        return false;
    }
    void checkLowStack(std::int64_t amount) override
    {
        calls.push_back("checkLowStack " + std::to_string(amount));
    }
    void clearAutoActionCheckboxes() override { calls.push_back("clearAutoActionCheckboxes"); }
    void UpdateAutoActionCheckboxes() override { calls.push_back("UpdateAutoActionCheckboxes"); }
    void updateActionButton(Poker::gui::IActionButton*) override { calls.push_back("updateActionButton"); }
    bool doPlayerAction(std::int32_t action, bool confirm, bool automatic) override
    {
        calls.push_back("doPlayerAction " + std::to_string(action) + (confirm ? " confirm" : "") +
                        (automatic ? " automatic" : ""));
        return true;
    }
    void showPreActionCheckBoxes(bool show) override
    {
        calls.push_back(std::string("showPreActionCheckBoxes ") + (show ? "shown" : "hidden"));
    }
    bool onWindowCheckBox(Poker::scl::ICheckBox*) override
    {
        calls.push_back("onWindowCheckBox");
        return windowTakesCheckBoxes;
    }
    void onCheckBox(Poker::scl::ICheckBox*) override
    {
        calls.push_back("onCheckBox");
        if (failCheckBoxes)
            throw std::runtime_error("test.check-box-failed");
    }
    void afterInitDialog() override { calls.push_back("afterInitDialog"); }

    // ---- Message boxes, answered by the test ----
    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool,
                            bool, const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(std::to_string(icon) + " | " + caption.c_str() + " | " + text.c_str());
        return boxAnswer;
    }
    void messageBoxAsync(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                         const CStringUtf8&, bool, Poker::scl::FormFinishedCallback onAnswer,
                         const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(std::to_string(icon) + " | " + caption.c_str() + " | " + text.c_str());
        if (onAnswer)
            onAnswer(asyncAnswer, false);
    }

    // ---- The table window base's parts, as the window tests make them ----
    std::unique_ptr<Poker::gui::CGameDataHelperBase> createGameDataHelper(
        const Poker::CTableInfoPermanent& info, std::uint32_t entry, bool replay) override
    {
        return std::make_unique<Poker::gui::CGameDataHelper>(info, entry, Base::sink().dataModel(), replay,
                                                             false);
    }
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> createGraphicsData() override
    {
        return std::make_unique<Poker::gui::CTableGraphicsData>(
            dynamic_cast<Poker::gui::CGameDataHelper*>(Poker::gui::ITableDialogBase::gameData()), false);
    }
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> createScene() override
    {
        auto* data = dynamic_cast<Poker::gui::CTableGraphicsData*>(this->graphicsData());
        auto scene = std::make_unique<Poker::gui::CTableQuickScene>(this, data);
        scene->setServices(&services);
        return scene;
    }
    CStringUtf8 getSkinNodeName() const override
    {
        if (!m_options.skinNode.empty())
            return CStringUtf8(m_options.skinNode.c_str());
        return Base::getSkinNodeName();
    }
    // The binding's closing hooks, recorded; panels kept when the test says so.
    void setupTableControls() override { calls.push_back("setupTableControls"); }
    void SetActionControls(bool relayout) override
    {
        calls.push_back(std::string("SetActionControls ") + (relayout ? "true" : "false"));
    }
    bool reattachPanel(Poker::gui::IPokerPanel* panel) override
    {
        calls.push_back("reattachPanel");
        return keptPanels.count(panel) != 0;
    }
    void onTabButtonClicked(std::int32_t index) override
    {
        calls.push_back("onTabButtonClicked " + std::to_string(index));
    }
    void setOptions(CommonWindowOptions options) { m_options = std::move(options); }
    Poker::scl::IStatic* pauseStatic() const { return this->m_pauseStatic.get(); }

    void setupControls() override
    {
        if (m_options.commonBinding)
            Base::setupControls();
        else
            this->Base::TableBase::setupControls();
        Poker::gui::CResLoader& loader = this->getResLoader();
        const CStringUtf8 node = this->getSkinNodeName();
        auto* form = static_cast<Poker::scl::IWindow*>(this);
        for (const Poker::forms::CCommonControlRow& row : Poker::forms::commonControlTable())
        {
            if (m_options.bind.count(row.member) == 0)
                continue;
            Poker::scl::CControlBitmap* control = controlNamed(row.member);
            const CStringUtf8 path = node + row.node;
            if (auto* edit = dynamic_cast<Poker::scl::IRichEdit*>(control))
                loader.setupRichEdit(form, row.id, path, 0, edit, nullptr);
            else if (auto* label = dynamic_cast<Poker::scl::IStatic*>(control))
                loader.setupStatic(form, row.id, path, 0, CStringUtf8(), label);
            else if (auto* button = dynamic_cast<Poker::scl::IButton*>(control))
                loader.setupButton(form, row.id, path, 0, CStringUtf8(), button, CStringUtf8(), 1);
            else if (auto* box = dynamic_cast<Poker::scl::ICheckBox*>(control))
                loader.setupCheckBox(form, row.id, path, 0, CStringUtf8(), box);
            else if (auto* combo = dynamic_cast<Poker::scl::IComboBox*>(control))
                loader.setupComboBox(form, row.id, path, 0, combo);
        }
    }

    // The control of a member by its name; null for a name that is none.
    Poker::scl::CControlBitmap* controlNamed(const std::string& name) const
    {
#define ZAD_COMMON_TEST_CONTROL(kind, member, node, id) \
    if (name == #member)                                \
        return this->member.get();
        ZAD_TABLE_COMMON_CONTROLS(ZAD_COMMON_TEST_CONTROL)
#undef ZAD_COMMON_TEST_CONTROL
        return nullptr;
    }
    // Every control in declaration order, with its member's name.
    std::vector<std::pair<std::string, Poker::scl::CControlBitmap*>> controls() const
    {
        std::vector<std::pair<std::string, Poker::scl::CControlBitmap*>> out;
#define ZAD_COMMON_TEST_CONTROL(kind, member, node, id) out.emplace_back(#member, this->member.get());
        ZAD_TABLE_COMMON_CONTROLS(ZAD_COMMON_TEST_CONTROL)
#undef ZAD_COMMON_TEST_CONTROL
        return out;
    }
    Poker::scl::CTimer* timerOf(std::int32_t id) const
    {
        return Base::timer(id);
    }
    using Poker::gui::ITableDialogBase::masterOptions;
    using Poker::gui::ITableDialogBase::startTableTimer;

    std::vector<std::string> calls;
    std::vector<std::string> boxes;
    // The answer of a waited box (QMessageBox's button codes) and of a box that does not wait
    // (1 Ok, 5 Yes, 6 No).
    std::int32_t boxAnswer = QMessageBox::Ok;
    std::int32_t asyncAnswer = 1;
    bool windowTakesCheckBoxes = false;
    std::set<Poker::gui::IPokerPanel*> keptPanels;
    bool failCheckBoxes = false;
    scenetest::Services services;

protected:
    void loadTableGraphicsData(Poker::gui::CTableGraphicsDataBase& data, const CStringUtf8&,
                               Poker::scl::CResizePolicy&) override
    {
        if (auto* poker = dynamic_cast<Poker::gui::CTableGraphicsData*>(&data))
            tablewindowtest::dressDrawingData(*poker);
        static_cast<Poker::scl::CImage&>(data) =
            Poker::scl::CImage(zad::test::kTableWidth, zad::test::kTableHeight);
    }

private:
    CommonWindowOptions m_options;
};

// A cash table of the test skin, or a table of tournament `tournament`.
// The window's picture on either back end (null when it has none to grab).
template <typename Window>
QImage grabWindowPicture(Window& window)
{
    QCoreApplication::processEvents();
    if (auto* widget = qobject_cast<QWidget*>(window.object()))
    {
        zad::test::drawPendingFrames(*widget);
        return widget->grab().toImage();
    }
    if (auto* quick = qobject_cast<QQuickWindow*>(window.object()))
        return Poker::scl::grabQuickWindow(*quick);
    if (auto* item = qobject_cast<QQuickItem*>(window.object()); item != nullptr && item->window() != nullptr)
        return Poker::scl::grabQuickWindow(*item->window());
    return QImage();
}

inline Poker::CTableInfo commonTable(std::uint32_t id, std::uint32_t tournament = 0)
{
    Poker::CTableInfo info = tablewindowtest::tableOf(id);
    info.m_tour = tournament;
    return info;
}

template <typename End>
class CommonWindowTest : public testing::Test
{
protected:
    using Window = CommonTestWindow<End>;
    static void SetUpTestSuite() { tablewindowtest::loadTableWindowTestSkins(); }

    // A window not yet shown: the controls made, no native window.
    std::unique_ptr<Window> make(const Poker::CTableInfo& info, CommonWindowOptions options = {})
    {
        model.tables().setTablePermanent(info.m_id, info);
        return std::make_unique<Window>(&model, info, &holder, std::move(options));
    }
    // Shown at the table's size: the framework builds the window and runs initDialog.
    std::unique_ptr<Window> open(const Poker::CTableInfo& info, CommonWindowOptions options = {})
    {
        auto window = make(info, std::move(options));
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }

    zad::test::ManualClock clock;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;

struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

}  // namespace commontest
