#pragma once

#include "options/options_dialog_page.h"

namespace Poker::forms
{

class ILanguageSelectionPanel;

// The options dialog's language page (tab 10012, node "/options/language-settings-panel", when
// the skin has the tab): it holds the language list with the languages' names, and OK switches
// to the checked language when it is not the current one. Qt Widgets only; GUI thread.
class CLanguageOptionsPanel : public COptionsDialogPage
{
public:
    CLanguageOptionsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          const zad::base::CStringUtf8& nodePath);
    ~CLanguageOptionsPanel() override;

    zad::base::CStringUtf8 getCaptionText() const override;
    zad::base::CStringUtf8 getSkinNodeName() const override { return m_node; }
    void setupControls() override;
    bool applyOptions() override;

    // The embedded list, null until the set-up made it (or when the skin could not).
    ILanguageSelectionPanel* list() const;

private:
    zad::base::CStringUtf8 m_node;
    Poker::gui::IPokerPanel* m_list = nullptr;
    ILanguageSelectionPanel* m_selection = nullptr;
};

}  // namespace Poker::forms
