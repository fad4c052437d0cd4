#pragma once

#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/form.h"
#include "table/rummy/table_dialog_rummy.h"

namespace Poker::forms
{

// The panel base of the rummy window's own panels (B is Poker::gui::CWidgetPokerPanel or
// Poker::gui::CQuickPokerPanel): the window's orientation, and the window's table skin for the
// panel's nodes and texts.
template <typename B>
class CRummyTablePanel : public B
{
public:
    CRummyTablePanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                     Poker::gui::CPokerDialogsHolder* holder, ITableDialogRummy& window)
        : B(model, pump, holder, true), m_window(window)
    {
        if (auto* windowForm = dynamic_cast<Poker::scl::IForm*>(window.ownerDialog()))
            this->setOrientation(windowForm->orientation());
    }

    Poker::gui::CResLoader& getResLoader() override
    {
        if (Poker::gui::IPokerDialog* window = m_window.ownerDialog())
            return window->getResLoader();
        return B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        if (Poker::gui::IPokerDialog* window = m_window.ownerDialog())
            return window->getSkinStrings();
        return B::getSkinStrings();
    }

private:
    ITableDialogRummy& m_window;
};

}  // namespace Poker::forms
