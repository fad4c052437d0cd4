#pragma once

// The common table window of the benchmarks: a Widgets common window whose poker-window
// operations do nothing, built without the skin binding (initDialog only sizes it) over a
// one-node skin ("/bench_table") written to a temporary folder, offscreen on the software back
// end. Without drawing data or a scene unless a benchmark gives it them.

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "bench/support/qt_application.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/records/table_info.h"
#include "scl/size.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/table_quick_scene_base.h"

namespace benchtable
{

inline void ensureApplication(const char* program)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(program), nullptr};
    if (QCoreApplication::instance() == nullptr)
    {
        zad::bench::chooseQtPlatform();
        qputenv("QT_QUICK_BACKEND", "software");
        new QApplication(argc, argv);
    }
}

class CBenchCommonWindow : public Poker::forms::CWidgetTableDialogCommon
{
public:
    CBenchCommonWindow(Poker::cdm::CClientDataModel* model, const Poker::CTableInfo& info,
                       Poker::gui::CPokerDialogsHolder* holder)
        : CWidgetTableDialogCommon(model, nullptr, info, holder)
    {
        setAutoDelete(false);
        createGameData(info, 0, false);
    }
    ~CBenchCommonWindow() override { m_scene.reset(); }

    zad::base::CStringUtf8 getSkinNodeName() const override { return "/bench_table"; }
    void initDialog() override { setDesignSize(Poker::scl::CSize(800, 600)); }
    void updateSeatCheckBoxes() override {}
    bool performAutoAction() override { return false; }
    void checkLowStack(std::int64_t) override {}
    void clearAutoActionCheckboxes() override {}
    void UpdateAutoActionCheckboxes() override {}
    void updateActionButton(Poker::gui::IActionButton*) override {}
    bool doPlayerAction(std::int32_t, bool, bool) override { return true; }
    void showPreActionCheckBoxes(bool) override {}
    bool onWindowCheckBox(Poker::scl::ICheckBox*) override { return false; }
    std::unique_ptr<Poker::gui::CGameDataHelperBase> createGameDataHelper(const Poker::CTableInfoPermanent& info,
                                                                          std::uint32_t entry, bool replay) override
    {
        return std::make_unique<Poker::gui::CGameDataHelper>(info, entry, sink().dataModel(), replay, false);
    }
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> createGraphicsData() override { return nullptr; }
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> createScene() override { return nullptr; }
};

// Writes the skin: the "/bench_table" node in plain colours with `children` inside it.
inline void loadBenchSkin(const QTemporaryDir& folder, const char* children)
{
    {
        QFile file(folder.path() + "/res.xml");
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><skin><icon/><bench_table>"
                              "<pos x=\"0\" y=\"0\" w=\"800\" h=\"600\"/><img w=\"800\" h=\"600\" color=\"#000000\"/>") +
                   children + "</bench_table></skin>");
    }
    Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        zad::base::CStringUtf8(folder.path().toUtf8().constData()));
}

}  // namespace benchtable
