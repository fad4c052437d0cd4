#pragma once

#include "gui/poker_dialog_bases.h"

class CStringBundleHolder;

namespace Poker::forms
{

// A panel base B (Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel) that reads its
// skin through its host's loader and strings where the host gives them (a panel inside a table
// window reads the table's skin), else the client skin's. GUI thread.
template <typename B>
class CHostSkinPanel : public B
{
public:
    CHostSkinPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                   Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CResLoader* loader, CStringBundleHolder* strings)
        : B(model, pump, holder, true), m_loader(loader), m_strings(strings)
    {
    }

    Poker::gui::CResLoader& getResLoader() override { return m_loader != nullptr ? *m_loader : B::getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override
    {
        return m_strings != nullptr ? *m_strings : B::getSkinStrings();
    }

private:
    Poker::gui::CResLoader* m_loader;
    CStringBundleHolder* m_strings;
};

}  // namespace Poker::forms
