#pragma once

// What the table creation tests share: the application's helper that opens the dialog as the
// program does, and a lobby window for its parent.
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/table_creation_dialog.h"
#include "scl/form.h"
#include "table/dialogs/create_table_dialog.h"
#include "tests/app/idle_app_manager_helper.h"

namespace tablecreationtest
{

using Poker::forms::ITableCreationDialog;

// The program's choice: the skinned dialog, run modally over the lobby, when the skin has its
// node; else the fixed form.
class CreationHelper : public zad::test::IdleAppManagerHelper
{
public:
    void showTableCreationDialog(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                 Poker::gui::IPokerDialog* parent, std::int32_t context) override
    {
        std::unique_ptr<ITableCreationDialog> dialog(ITableCreationDialog::createInstance(model, pump, context, 0));
        auto* skinned = dynamic_cast<Poker::gui::IPokerDialog*>(dialog.get());
        if (!skinned->getResLoader().hasNode(skinned->getSkinNodeName()))
        {
            dialog.reset();
            Poker::forms::CCreateTableDialog fixed(model, pump, context, nullptr);
            QTimer::singleShot(0, &fixed, [&fixed] { fixed.reject(); });
            fixedResults.push_back(fixed.exec());
            return;
        }
        QTimer::singleShot(0, [this, &dialog] {
            if (during)
                during(*dialog);
        });
        results.push_back(dynamic_cast<Poker::scl::IForm*>(dialog.get())
                              ->runModal(dynamic_cast<Poker::scl::IForm*>(parent), false));
    }
    std::function<void(ITableCreationDialog&)> during;
    std::vector<int> results;
    std::vector<int> fixedResults;
};

class Lobby : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    Lobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerDialog(model, pump, nullptr, false)
    {
        setAutoDelete(false);
    }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    zad::base::CStringUtf8 getDialogId() const override { return "lobby"; }
};

}  // namespace tablecreationtest
