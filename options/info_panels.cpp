/*
 * Runs the info button and the menu it opens, with the logic in two plain classes that templates
 * join to either back end. A click on the button reaches toggleSelectionPanel, which first tries
 * to hide an open menu and only then builds one, passing the button panel as the menu's dialogs
 * holder. When the holder is told to unregister the menu's dialog, it drops its borrowed
 * selectionPanel pointer and unchecks the button. Clicks inside the menu go to the installed
 * action or, where that member is empty, to a default function here.
 */
#include "options/info_panels.h"

#include <string>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/about_dialog.h"
#include "lobby/dialogs/support_dialog.h"
#include "options/pop_up_selection.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The cast gives null when there are no application services or they are not a CAppManager; the
// click then does nothing.
void openRulesInBrowser(Poker::cdm::CClientDataModel*, const CStringUtf8& address)
{
    // The application adds the session only for the room's own https hosts and opens nothing
    // but http and https addresses.
    if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices()))
        app->openWebUrl(address);
}

void runSupportBox(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, Poker::scl::IForm* owner)
{
    std::unique_ptr<CSupportDialog> dialog = std::make_unique<CSupportDialog>(model, pump);
    // The unique_ptr deletes the dialog when this function returns, so the dialog's own deletion
    // is switched off before it runs; with both, it would be freed twice.
    dialog->setAutoDelete(false);
    dialog->runModal(owner, false);
}

void runAboutBox(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, Poker::scl::IForm* owner)
{
    std::unique_ptr<IAboutDialog> about(IAboutDialog::createInstance(model, pump));
    // The about box is created through an interface that is cast to a form here. If the cast fails
    // nothing is shown, and the unique_ptr still frees the object.
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(about.get()))
    {
        form->setAutoDelete(false);
        form->runModal(owner, false);
    }
}

CInfoMenuActions& actions()
{
    // Built at the first call, so it is ready whenever it is first asked for, and it starts with
    // three empty functions, which select the defaults.
    static CInfoMenuActions installed;
    return installed;
}

bool infoPanelsHasWindow(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

}  // namespace

void setInfoMenuActions(CInfoMenuActions made)
{
    // Replaces all three members at once: a struct with only runAbout set also puts openRules and
    // runSupport back to their defaults.
    actions() = std::move(made);
}

IInfoSelectionPanel::~IInfoSelectionPanel()
{
    // The controls go in the reverse order of makeControls. The derived class lists its dialog
    // base first, so that base is destroyed later and still exists here.
    aboutButton.reset();
    contactUsButton.reset();
    gameRulesButton.reset();
    background.reset();
}

CStringUtf8 IInfoSelectionPanel::nodeOrDefault(const CStringUtf8& path)
{
    if (!path.empty())
        return path;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/info-selection-panel_xphone")
                                     : CStringUtf8("/info-selection-panel");
}

// Called from the derived constructor's body, when both bases exist and `this` can be handed to
// the buttons as their event receiver. The kind passed is the dialog base's own, which keeps
// controls and dialog on one back end.
void IInfoSelectionPanel::makeControls(std::int32_t kind)
{
    background.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    gameRulesButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    contactUsButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    aboutButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

// Runs after the dialog base's setupControls. The controls exist since construction; one whose
// skin node is missing simply gets no properties here.
void IInfoSelectionPanel::setupMenu()
{
    Poker::gui::IPokerDialog& dialog = menuDialog();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    const CStringUtf8 node = dialog.getSkinNodeName();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    if (dialog.controlHasSkinNode("/st-background", background->staticWindow()))
        loader.applyStaticProperties(form, -1, node + "/st-background", 0, CStringUtf8(), *background);
    const struct
    {
        Poker::scl::IButton* button;
        const char* node;
        std::int32_t id;
        const char* textKey;
    } buttons[] = {
        {gameRulesButton.get(), "/btn-game-rules", kGameRulesId, "dlg.info-panel.btn-game-rules"},
        {contactUsButton.get(), "/btn-contact-us", kContactUsId, "dlg.info-panel.btn-contact-us"},
        {aboutButton.get(), "/btn-about", kAboutId, "dlg.info-panel.btn-about"},
    };
    for (const auto& entry : buttons)
    {
        // The check takes the step relative to the dialog, the loader the full path:
        // "/info-selection-panel" and "/btn-about" give "/info-selection-panel/btn-about" with id
        // 10002, the id that onClick switches on.
        if (dialog.controlHasSkinNode(entry.node, entry.button->buttonWindow()))
            loader.applyButtonProperties(form, entry.id, node + entry.node, 0, dialog.getString(entry.textKey),
                                         *entry.button, CStringUtf8(), true);
    }
}

void IInfoSelectionPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("IInfoSelectionPanel::onClick", [this, button] {
        if (button == nullptr)
            return;
        Poker::gui::IPokerDialog& dialog = menuDialog();
        Poker::cdm::CClientDataModel* model = dialog.sink().dataModel();
        Poker::cc::INotificationFeed* pump = dialog.sink().pump();
        auto* owner = dynamic_cast<Poker::scl::IForm*>(&dialog);
        switch (button->buttonWindow()->controlId())
        {
        case kGameRulesId:
        {
            // Without a data model the address is empty, and the action is still called with it.
            const CStringUtf8 address =
                model != nullptr ? model->miniConfig().httpEndpointUrl("gameRulesURL") : CStringUtf8();
            // The installed action is looked up at the click, so a change made while the menu is
            // open already counts.
            if (actions().openRules)
                actions().openRules(model, address);
            else
                openRulesInBrowser(model, address);
            break;
        }
        case kContactUsId:
            if (actions().runSupport)
                actions().runSupport(model, pump, owner);
            else
                runSupportBox(model, pump, owner);
            break;
        case kAboutId:
            if (actions().runAbout)
                actions().runAbout(model, pump, owner);
            else
                runAboutBox(model, pump, owner);
            break;
        default:
            break;
        }
    });
}

IInfoSelectionPanel* createInfoSelectionPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                              Poker::cc::INotificationFeed* pump,
                                              Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& nodePath)
{
    switch (kind)
    {
    case 0:
        return new CInfoSelectionPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, nodePath);
    case 1:
        return new CInfoSelectionPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, nodePath);
    default:
        return nullptr;
    }
}

IInfoButtonPanel::~IInfoButtonPanel() = default;

// "/lobby/info-button-panel" is cut to "/lobby" and becomes "/lobby/info-selection-panel". An
// empty path is passed on as it is, so that the menu's nodeOrDefault chooses the node.
CStringUtf8 IInfoButtonPanel::selectionPath(const CStringUtf8& buttonPath)
{
    if (buttonPath.empty())
        return CStringUtf8();
    std::string path(buttonPath.c_str(), buttonPath.size());
    const std::size_t last = path.rfind('/');
    if (last != std::string::npos && last > 0)
        path.erase(last);
    path += "/info-selection-panel";
    if (Poker::cc::isPhoneIdiom())
        path += "_xphone";
    return CStringUtf8(path.c_str());
}

void IInfoButtonPanel::setupButton()
{
    Poker::gui::IPokerDialog& dialog = buttonDialog();
    dialog.getResLoader().applyButtonProperties(dynamic_cast<Poker::scl::IWindow*>(&dialog), -1,
                                                dialog.getSkinNodeName() + "/btn-info", 11, CStringUtf8(), *button,
                                                CStringUtf8(), true);
    // The checked state stands for an open menu, which is why the paths that close the menu here
    // uncheck the button.
    button->setCheckable(true);
}

void IInfoButtonPanel::toggleSelectionPanel(std::int32_t kind)
{
    // A true result means this click was the closing one, so no new menu may be built.
    if (hideSelectionPanel())
        return;
    // Uses the raw nodePath and not getSkinNodeName, which would replace an empty path by the
    // button's default node.
    const CStringUtf8 path = selectionPath(nodePath);
    Poker::cdm::CClientDataModel* model = buttonDialog().sink().dataModel();
    Poker::cc::INotificationFeed* pump = buttonDialog().sink().pump();
    // The lambda refers to locals of this function, so it must not be kept and run after
    // toggleSelectionPanel has returned.
    selectionPanel = openSelectionPanel(buttonDialog(), *button, [&]() -> Poker::gui::IPokerPanel* {
        // The two interfaces are unrelated, so the cast goes through the concrete panel; the null
        // made for an unknown kind stays null.
        return dynamic_cast<Poker::gui::IPokerPanel*>(createInfoSelectionPanel(kind, model, pump, this, path));
    });
}

bool IInfoButtonPanel::hideSelectionPanel()
{
    return hideOpenSelection(selectionPanel);
}

void IInfoButtonPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                             std::int32_t result)
{
    // Other dialogs, and a menu that sizeChanged has already let go, skip this block and go
    // straight to the base class, which is called in every case.
    if (selectionPanel != nullptr && dialog != nullptr && dialog == selectionPanel->panelDialog())
    {
        selectionPanel = nullptr;
        if (infoPanelsHasWindow(button->buttonWindow()))
            button->setChecked(false);
    }
    Poker::gui::CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

void IInfoButtonPanel::sizeChanged()
{
    zad::base::callGuarded("IInfoButtonPanel::formSizeChanged", [this] {
        if (selectionPanel == nullptr || !Poker::gui::IPokerPanel::isAlive(selectionPanel))
            return;
        // The member is cleared before the close is requested, so unregisterPokerDialog no longer
        // recognises this menu and the button has to be unchecked here.
        Poker::gui::IPokerPanel* open = selectionPanel;
        selectionPanel = nullptr;
        open->panelDialog()->postClose(-1);
        button->setChecked(false);
    });
}

// The panel's constructor turns automatic deletion off, so the returned object is left for its
// receiver to delete.
Poker::gui::IPokerPanel* createInfoButtonPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                               Poker::cc::INotificationFeed* pump, const CStringUtf8& nodePath)
{
    switch (kind)
    {
    case 0:
        return new CInfoButtonPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, nodePath);
    case 1:
        return new CInfoButtonPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, nodePath);
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms
