#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/static.h"

namespace Poker::forms
{

// The list of interface languages: one check box per supported language, tagged with its code
// (empty for English) and checked for the current one, over a background that grows with the
// list. It pops up from the language button (a choice closes it and applies at once) and lies
// in the options dialog's language page (applied on the page's OK). Choosing switches the
// application's strings and, for a logged-in player whose notification language differs, tells
// the room. Both back ends; GUI thread.
class ILanguageSelectionPanel : public Poker::scl::ICheckBoxEvents, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kBackButtonId = 101;

    // Kind 0 Qt Widgets, 1 Qt Quick, anything else null. `holder` is the pop-up's button panel
    // (null in the options page); an empty node path takes the default node.
    static ILanguageSelectionPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder, bool showNames,
                                                   bool applyOnSelect, const zad::base::CStringUtf8& nodePath);

    ILanguageSelectionPanel(bool showNames, bool applyOnSelect, const zad::base::CStringUtf8& nodePath);
    ~ILanguageSelectionPanel() override;

    // A checked box unchecks the others; with applyOnSelect the panel then hides with 1.
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    // The back button hides the panel with 1.
    void onClick(Poker::scl::IButton* button) override;

    // The first checked box's language, when it is not the current one, applied from the event
    // loop (after the list's window has closed).
    void applySelection();
    // The language switched to `code` and, for a logged-in player whose account names another
    // notification language, that language sent to the room with both switches as they stand
    // (`requester`, the window that holds the list, may be null).
    static void applyLanguage(const zad::base::CStringUtf8& code, Poker::cdm::CClientDataModel* model,
                              Poker::gui::IPokerDialog* requester);

    // The panel's dialog and its panel side.
    virtual Poker::gui::IPokerDialog& selectionDialog() = 0;
    virtual Poker::gui::IPokerPanel& selectionPanel() = 0;

    // The current interface language (empty for English).
    static zad::base::CStringUtf8 currentLanguage();
    // The node path, or "/language_selection_panel" (with "_xphone" on phones) when it is empty.
    static zad::base::CStringUtf8 nodeOrDefault(const zad::base::CStringUtf8& path);
    // The code as the skin and the room write it: "en" for English.
    static zad::base::CStringUtf8 writtenCode(const zad::base::CStringUtf8& code);

    bool showNames;
    bool applyOnSelect;
    zad::base::CStringUtf8 nodePath;
    std::vector<std::unique_ptr<Poker::scl::ICheckBox>> checkBoxes;
    std::unique_ptr<Poker::scl::IStatic> background;
    std::unique_ptr<Poker::scl::IStatic> slidingFillet;
    std::unique_ptr<Poker::scl::IStatic> notSlidingFillet;
    std::unique_ptr<Poker::scl::IStatic> rowTemplate;
    std::unique_ptr<Poker::scl::IButton> backButton;

protected:
    // The controls made for the back end.
    void makeControls(std::int32_t kind);
    // The background, fillets, row measure and back button, then one box per language, then the
    // sizing. A language whose node the skin lacks is left out of the list.
    void setupList(std::int32_t kind);
    // The background's cells grow to n rows of the row measure and its own height; the sliding
    // fillet follows its top edge.
    void sizeBackground();
    // A press outside the background hides the pop-up without applying (only without a back
    // button).
    void pressed(const Poker::scl::CPoint& point);
    // The view went: a hide with 1 applies the checked language.
    void disappeared();
};

// The list on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CLanguageSelectionPanelImpl : public B, public ILanguageSelectionPanel
{
public:
    CLanguageSelectionPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                Poker::gui::CPokerDialogsHolder* holder, bool names, bool applyOnChoice,
                                const zad::base::CStringUtf8& node)
        : B(model, pump, holder, true), ILanguageSelectionPanel(names, applyOnChoice, node)
    {
        makeControls(static_cast<std::int32_t>(B::kind()));
    }
    ~CLanguageSelectionPanelImpl() override { B::killAllTimers(); }

    Poker::gui::IPokerDialog& selectionDialog() override { return *this; }
    Poker::gui::IPokerPanel& selectionPanel() override { return *this; }

    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.language-panel.caption"); }
    zad::base::CStringUtf8 getSkinNodeName() const override { return nodeOrDefault(nodePath); }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override
    {
        B::setupControls();
        setupList(static_cast<std::int32_t>(B::kind()));
    }
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override
    {
        pressed(pos);
        B::onMouseDown(pos, left, right);
    }
    void viewDidDisappear(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view,
                          bool animated) override
    {
        if (view == static_cast<Poker::scl::IWindow*>(this))
            disappeared();
        B::viewDidDisappear(controller, view, animated);
    }
};

}  // namespace Poker::forms
