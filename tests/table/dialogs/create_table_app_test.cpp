// The application object opens the plain private table form through its helper when the skin
// has no table creation dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "app/notification_pump_base.h"
#include "table/dialogs/create_table_dialog.h"
#include "tests/app/manager/app_manager_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_create_table_app_test
{

namespace
{

using Poker::forms::CCreateTableDialog;

// The program's choice for a skin without the skinned dialog: the plain form, run modally.
class Helper : public zad::test::IdleAppManagerHelper
{
public:
    void showTableCreationDialog(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                 Poker::gui::IPokerDialog*, std::int32_t context) override
    {
        CCreateTableDialog form(model, pump, context, nullptr);
        // The modal loop is answered once it runs.
        QTimer::singleShot(
            0, &form,
            [this, &form]
            {
                auto* shown = qobject_cast<CCreateTableDialog*>(QApplication::activeModalWidget());
                opened.push_back(
                    shown == &form ? form.findChild<QComboBox*>("m_cmbGameType")->currentData().toInt() : -1);
                form.reject();
            });
        results.push_back(form.exec());
    }
    std::vector<int> opened;
    std::vector<int> results;
};

using CreateTableAppTest = managertest::TableWindowsTest<Helper, managertest::QuietTableWindowServices,
                                                         managertest::RecordingManager>;

TEST_F(CreateTableAppTest, OpeningTheTableCreationRunsTheFormForTheLobbysGameType)
{
    managertest::FakeTableWindow lobby(nullptr, {}, 0);
    manager->setMainDialog(&lobby);
    manager->openCreateTableDialog(nullptr, 'O');
    EXPECT_EQ(helper.opened, std::vector<int>{'O'});
    EXPECT_EQ(helper.results, std::vector<int>{QDialog::Rejected});
    manager->setMainDialog(nullptr);
}

}  // namespace

}  // namespace zad_create_table_app_test
