/*
 * Opens a real table window without the table graphics loader, so tests can read its captions,
 * buttons and layout steps. The fixture stores the table in its data model, constructs the window
 * on that model and hosts it at the layout's size. The window's factory overrides supply the game
 * data helper, graphics data and scene, and the load override fills in the drawing data. Each
 * window carries its own options, services, resize rule and call record, while the skins and
 * global strings are shared by the whole process.
 */
#pragma once

// A minimal window on the table window implementation for the window tests: the drawing data
// from the scene tests' layout instead of the table graphics loader, the layout steps recorded;
// and a fixture with the test skin loaded into the table and client skins.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPainter>
#include <QRect>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "scl/button.h"
#include "scl/resize_policy.h"
#include "scl/static.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/table_quick_scene.h"
#include "table/window/table_dialog_base_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "tests/table/window/table_dialog_test_window.h"

namespace tablewindowtest
{

using Poker::gui::CTableDialogBaseImpl;

// Tables differ only in id and seats: the name "Ten" and pot letter 'U' are fixed because tests
// compare whole captions, such as "Ten - " followed by game and limit. Callers change game type or
// m_tour on the returned copy before opening it.
inline Poker::CTableInfo tableOf(std::uint32_t id, std::uint32_t seats = zad::test::kLayoutSeats)
{
    Poker::CTableInfo info = tablewindowtest::tableInfo(seats);
    info.m_id = id;
    info.m_name = "Ten";
    info.m_potType = 'U';
    return info;
}

struct WindowOptions
{
    std::uint32_t entry = 0;
    bool replay = false;
    bool preview = false;
    bool failLoad = false;
    CStringUtf8 node;  // the table node; empty: the helper's
};

// The smallest window on the class: the drawing data from the scene tests' layout instead of
// the table graphics loader, the order of the layout steps recorded.
template <typename B>
class ImplWindow : public CTableDialogBaseImpl<B>
{
public:
    using Base = CTableDialogBaseImpl<B>;
    // Game data is created in this body, not in a base constructor, so virtual calls made from
    // there reach the overrides below, and m_options, which createGameDataHelper reads, is already
    // set.
    ImplWindow(Poker::cdm::CClientDataModel* model, const Poker::CTableInfo& info,
               Poker::gui::CPokerDialogsHolder* holder, WindowOptions options = {},
               Poker::cc::INotificationFeed* pump = nullptr)
        : Base(model, pump, info, holder), m_options(options)
    {
        // The fixture hands windows out in a unique_ptr, so a window that deleted itself on
        // closing would be freed twice. Tests also call isValid() after the close.
        B::setAutoDelete(false);
        this->createGameData(info, options.entry, options.replay);
    }
    // The scene belongs to the base but was given the address of services, a member of this class.
    // Members here die before the base's, so the scene has to go first.
    ~ImplWindow() override { this->m_scene.reset(); }

    CStringUtf8 getSkinNodeName() const override
    {
        return m_options.node.empty() ? Base::getSkinNodeName() : m_options.node;
    }
    std::unique_ptr<Poker::gui::CGameDataHelperBase> createGameDataHelper(
        const Poker::CTableInfoPermanent& info, std::uint32_t entry, bool replay) override
    {
        return std::make_unique<Poker::gui::CGameDataHelper>(info, entry, B::sink().dataModel(), replay,
                                                             m_options.preview);
    }
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> createGraphicsData() override
    {
        calls.push_back("graphics");
        return std::make_unique<Poker::gui::CTableGraphicsData>(
            dynamic_cast<Poker::gui::CGameDataHelper*>(this->gameData()), false);
    }
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> createScene() override
    {
        calls.push_back("scene");
        auto* data = dynamic_cast<Poker::gui::CTableGraphicsData*>(this->graphicsData());
        auto scene = std::make_unique<Poker::gui::CTableQuickScene>(this, data);
        scene->setServices(&services);
        return scene;
    }
    void updateScreenSizesWith(Poker::gui::CResLoader& loader, Poker::scl::IWindow* window) override
    {
        ++screenSizeUpdates;
        Base::updateScreenSizesWith(loader, window);
    }

    bool failLoad() const { return m_options.failLoad; }
    // The flag is read at each load, so a window can open normally and then be made to fail a
    // later load.
    void setFailLoad(bool fail) { m_options.failLoad = fail; }
    Poker::scl::IButton* leaveButton() const { return this->m_leaveButton.get(); }
    Poker::scl::IButton* orientationButton() const { return this->m_orientationButton.get(); }
    Poker::scl::IStatic* pauseStatic() const { return this->m_pauseStatic.get(); }
    Poker::scl::IStatic* tableIdStatic() const { return this->m_tableIdStatic.get(); }
    // Dereferences the cast unchecked: call it only once the window has its graphics data.
    Poker::gui::CTableGraphicsData& data()
    {
        return *dynamic_cast<Poker::gui::CTableGraphicsData*>(this->graphicsData());
    }
    using Base::dispatchTableNotification;

    // Entries in order of occurrence: "graphics", "scene", and "load " followed by the node name.
    std::vector<std::string> calls;
    scenetest::Services services;
    // Copied out at the end of each successful load. open() constructs and hosts in one go, so a
    // change made on the window it returns counts only for later loads.
    Poker::scl::CResizePolicy rule;
    int screenSizeUpdates = 0;

protected:
    void loadTableGraphicsData(Poker::gui::CTableGraphicsDataBase& data, const CStringUtf8& node,
                               Poker::scl::CResizePolicy& resizeRule) override
    {
        // Recorded before the failure check, so a load that throws still appears in calls, with
        // the drawing data untouched.
        calls.push_back(std::string("load ") + node.c_str());
        if (m_options.failLoad)
            throw zad::base::EInvalidArgument("test.table-load-failed");
        if (auto* poker = dynamic_cast<Poker::gui::CTableGraphicsData*>(&data))
            dressDrawingData(*poker);
        // The caption in the top left corner, the other information texts not placed; the
        // coloured frame an 8-pixel border round the table.
        for (std::size_t i : {1u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u})
            data.tableTexts[i] = Poker::scl::CGraphicsText(Poker::scl::CPosition(-1, -1, 0, 0));
        // Index 0 is the caption, the one the loop above leaves out; it is set after the layout
        // has dressed the data, so this position wins.
        data.tableTexts[0] = Poker::scl::CGraphicsText(Poker::scl::CPosition(10, 8, 400, 16));
        data.coloredFrameImages = {frameImage()};
        // Assigns only the image part of the data; the texts and frame set above stay as they are.
        static_cast<Poker::scl::CImage&>(data) =
            Poker::scl::CImage(zad::test::kTableWidth, zad::test::kTableHeight);
        resizeRule = rule;
    }

private:
    static Poker::scl::CImageWithPoint frameImage()
    {
        Poker::scl::CImageWithPoint frame(0, 0, zad::test::kTableWidth, zad::test::kTableHeight);
        QPainter painter(&frame.canvas());
        painter.fillRect(QRect(0, 0, zad::test::kTableWidth, 8), Qt::white);
        // The strip starts 8 rows above the bottom edge: at a height of 600 it would cover rows
        // 592 to 599.
        painter.fillRect(QRect(0, zad::test::kTableHeight - 8, zad::test::kTableWidth, 8), Qt::white);
        painter.fillRect(QRect(0, 0, 8, zad::test::kTableHeight), Qt::white);
        painter.fillRect(QRect(zad::test::kTableWidth - 8, 0, 8, zad::test::kTableHeight), Qt::white);
        return frame;
    }

    WindowOptions m_options;
};

inline bool isShown(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid() && !window->isHidden();
}

// Passes null through, so isShown(windowOf(button)) is simply false for a button that was not
// created.
inline Poker::scl::IWindow* windowOf(Poker::scl::IButton* button)
{
    return button != nullptr ? button->buttonWindow() : nullptr;
}

// An empty result means either no window or no text; check the window itself where the difference
// matters.
inline CStringUtf8 textOf(Poker::scl::IWindow* window)
{
    CStringUtf8 out;
    if (window != nullptr)
        window->getText(out);
    return out;
}

// The test skin as the table and client skins, the converters and the scene's texts.
inline void loadTableWindowTestSkins()
{
    zad::test::ensureSceneApplication();
    tablewindowtest::addTexts();
    initValueTextConverters();
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.addEntry(CStringUtf8("dlg.table.tablegraphics.high-combination"), CStringUtf8("%1"));
    }
    const std::string content = zad::test::testSkinContentPath();
    Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        CStringUtf8((content + "skins/table/base").c_str()));
    // The banners' nodes are looked up in the client skin: the test skin has none.
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((content + "skins/client/base").c_str()));
}

// Tests hold their windows as locals, which are destroyed before the fixture's model and holder
// that the windows point to.
template <typename B>
class TableDialogBaseImplTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { loadTableWindowTestSkins(); }
    // The model is new for each test, so table 116 is registered each time. A derived SetUp has to
    // call this one.
    void SetUp() override { model.tables().setTablePermanent(116, tableOf(116)); }

    // Opens the window at the table's size: the framework builds it from the skin.
    std::unique_ptr<ImplWindow<B>> open(const Poker::CTableInfo& info, WindowOptions options = {})
    {
        // Stored before construction, so the model already knows the table, with the caller's
        // changes, when the window is built.
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<ImplWindow<B>>(&model, info, &holder, options);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

}  // namespace tablewindowtest
