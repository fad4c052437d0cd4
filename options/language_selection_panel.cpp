/*
 * Builds the language check boxes from the skin, unchecks the others when one is checked, and
 * carries the choice to the application's strings and the player's account. In the pop-up a check
 * hides the panel with result 1, and the disappearing view then calls applySelection; the options
 * page calls applySelection itself. From there a zero-delay timer runs applyLanguage, which needs
 * nothing of the panel. English has an empty code in the box tags and the current suffix, but is
 * written "en" in skin paths and in the account.
 */
#include "options/language_selection_panel.h"

#include <exception>

#include <QCoreApplication>
#include <QTimer>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/language_names.h"
#include "gui/res_loader.h"
#include "options/options_application.h"
#include "scl/control.h"
#include "scl/image_list.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_languageSelectionPanelLogger("GUI.Options.Language");

bool languageSelectionPanelHasWindow(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

Poker::scl::IWindow* languageSelectionPanelWindowOf(Poker::scl::IStatic* label)
{
    return label != nullptr ? label->staticWindow() : nullptr;
}

}  // namespace

// The back end is chosen by the base class alone; both cases share the list logic of this class.
// An unknown kind gives null, so callers have to test the result.
ILanguageSelectionPanel* ILanguageSelectionPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                                 bool showNames, bool applyOnSelect,
                                                                 const CStringUtf8& nodePath)
{
    switch (kind)
    {
    case 0:
        return new CLanguageSelectionPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, showNames,
                                                                              applyOnSelect, nodePath);
    case 1:
        return new CLanguageSelectionPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, showNames,
                                                                             applyOnSelect, nodePath);
    default:
        return nullptr;
    }
}

ILanguageSelectionPanel::ILanguageSelectionPanel(bool names, bool applyOnChoice, const CStringUtf8& node)
    : showNames(names), applyOnSelect(applyOnChoice), nodePath(node)
{
}

// The implementation template names its panel base before this class, and bases are destroyed in
// reverse order, so the controls go while the panel base still exists.
ILanguageSelectionPanel::~ILanguageSelectionPanel()
{
    backButton.reset();
    rowTemplate.reset();
    notSlidingFillet.reset();
    slidingFillet.reset();
    background.reset();
    checkBoxes.clear();
}

// The suffix is copied under the bundle's lock, and the caller gets its own string that a later
// language switch does not alter.
CStringUtf8 ILanguageSelectionPanel::currentLanguage()
{
    CStringBundleHolder& global = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(global.lock);
    return global.suffix;
}

// For example "" becomes "en", while "de" stays "de". Use the result for skin paths and the
// account, not for comparing with a box's tag or with currentLanguage(), where English is empty.
CStringUtf8 ILanguageSelectionPanel::writtenCode(const CStringUtf8& code)
{
    return code.empty() ? CStringUtf8("en") : code;
}

CStringUtf8 ILanguageSelectionPanel::nodeOrDefault(const CStringUtf8& path)
{
    if (!path.empty())
        return path;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/language_selection_panel_xphone")
                                     : CStringUtf8("/language_selection_panel");
}

// Runs from the implementation's constructor, so the controls exist before setupList gives them
// their skin properties. The boxes are made later, in setupList, one for each language.
void ILanguageSelectionPanel::makeControls(std::int32_t kind)
{
    background.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    slidingFillet.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    notSlidingFillet.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    rowTemplate.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    backButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

void ILanguageSelectionPanel::setupList(std::int32_t kind)
{
    Poker::gui::IPokerDialog& dialog = selectionDialog();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    const CStringUtf8 node = dialog.getSkinNodeName();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    if (background != nullptr && dialog.controlHasSkinNode("/st_checkboxes_bg", languageSelectionPanelWindowOf(background.get())))
    {
        loader.applyStaticProperties(form, -1, node + "/st_checkboxes_bg", 0, CStringUtf8(), *background);
        // The fillets and the row measure are set up only once the background has a valid window.
        // Without them sizeBackground finds no row window and leaves the skin's sizes alone.
        if (languageSelectionPanelHasWindow(languageSelectionPanelWindowOf(background.get())))
        {
            const struct
            {
                Poker::scl::IStatic* label;
                const char* name;
                std::uint32_t flags;
            } extras[] = {{slidingFillet.get(), "/st_checkboxes_bg_sliding_fillet", 0},
                          {notSlidingFillet.get(), "/st_checkboxes_bg_not_sliding_fillet", 0},
                          {rowTemplate.get(), "/st_row", 0x40}};
            for (const auto& extra : extras)
            {
                if (dialog.controlHasSkinNode(extra.name, languageSelectionPanelWindowOf(extra.label)))
                    loader.applyStaticProperties(form, -1, node + extra.name, extra.flags, CStringUtf8(),
                                                 *extra.label);
            }
        }
    }
    if (backButton != nullptr && dialog.controlHasSkinNode("/btn_back", backButton->buttonWindow()))
    {
        const CStringUtf8 text = dialog.hasString("dlg.language-panel.btn-back")
                                     ? dialog.getString("dlg.language-panel.btn-back")
                                     : CStringUtf8();
        loader.applyButtonProperties(form, kBackButtonId, node + "/btn_back", 0, text, *backButton, CStringUtf8(),
                                     true);
    }

    // Read once before the loop, so every box is compared with the same language.
    const CStringUtf8 current = currentLanguage();
    for (const auto& language : Poker::gui::languageNames())
    {
        std::unique_ptr<Poker::scl::ICheckBox> box(Poker::scl::ICheckBox::createInstance(kind, this));
        if (box == nullptr)
            continue;
        const CStringUtf8 name = dialog.getString(language.first);
        // The code "de" gives a path ending in "/languages/chk-lang[lang=de]"; English, listed
        // with an empty code, gives "[lang=en]".
        CStringUtf8 path = node + "/languages/chk-lang[lang=" + writtenCode(language.second) + "]";
        try
        {
            loader.applyCheckBoxProperties(form, -1, path, 3, showNames ? name : CStringUtf8(), *box);
        }
        catch (const std::exception& error)
        {
            // A skin without this language's box offers the others.
            CStringUtf8 message("language list: no box at ");
            message += path;
            message += ": ";
            message += CStringUtf8(error.what());
            g_languageSelectionPanelLogger.log(zad::base::logging::kLevelWarn, message.c_str());
            continue;
        }
        auto* window = dynamic_cast<Poker::scl::IWindow*>(box.get());
        // The tag keeps the code as listed, empty for English, because applySelection compares it
        // directly with currentLanguage().
        if (window != nullptr)
            window->setTag(language.second);
        // The tooltip carries the name even when showNames is false and the box has no text.
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(box.get()))
            control->setToolTip(name);
        box->setChecked(language.second == current, false);
        checkBoxes.push_back(std::move(box));
    }
    // Comes after the loop because the height depends on how many boxes were really made; a
    // language skipped above takes no row.
    sizeBackground();
}

// Makes the background tall enough for the boxes: with 12 rows of 30 and a background of 40, the
// new height is 12 * 30 + 40 = 400. The width stays that of the picture now shown. With no boxes,
// no valid background or row window, or no picture, nothing is changed.
void ILanguageSelectionPanel::sizeBackground()
{
    Poker::scl::IWindow* backgroundWindow = languageSelectionPanelWindowOf(background.get());
    Poker::scl::IWindow* rowWindow = languageSelectionPanelWindowOf(rowTemplate.get());
    if (checkBoxes.empty() || !languageSelectionPanelHasWindow(backgroundWindow) || !languageSelectionPanelHasWindow(rowWindow))
        return;
    const std::int32_t rows = static_cast<std::int32_t>(checkBoxes.size());
    const std::int32_t rowHeight = rowWindow->windowRect().height;
    // Kept from before the resize, as both the new height and the fillet's shift below are worked
    // out from it.
    const std::int32_t backgroundHeight = backgroundWindow->windowRect().height;
    Poker::scl::CImageList& cells = background->images();
    const Poker::scl::CImage* shown = background->cellFor(background->imageColumn(), background->imageRow());
    if (shown == nullptr)
        return;
    // The product is taken in 64 bits and checked against the image limit before it is narrowed,
    // so a large row height cannot wrap into a small or negative size.
    const std::int32_t width = shown->width();
    // Bounded by the language list (a dozen rows) and the skin's own sizes.
    const std::int64_t height = static_cast<std::int64_t>(rows) * rowHeight + backgroundHeight;
    if (width <= 0 || height <= 0 || height > Poker::scl::CImage::kMaxSide)
        return;
    cells.resize(width, static_cast<std::int32_t>(height));
    background->updateImage();
    // The background's window follows its grown picture.
    Poker::scl::CPosition rect = backgroundWindow->windowRect();
    rect.height = static_cast<std::int32_t>(height);
    backgroundWindow->setWindowRect(rect);
    // The control's stored position is set along with the window's, so the two agree after the
    // resize.
    if (auto* control = dynamic_cast<Poker::scl::IControl*>(background.get()))
        control->currentPosition = rect;
    Poker::scl::IWindow* filletWindow = languageSelectionPanelWindowOf(slidingFillet.get());
    if (languageSelectionPanelHasWindow(filletWindow))
    {
        Poker::scl::CPosition fillet = filletWindow->windowRect();
        // The fillet moves up by the growth of the background. When that grows from 40 to 400, a
        // fillet at y 500 goes to 500 - 400 + 40 = 140.
        fillet.y = fillet.y - backgroundWindow->windowRect().height + backgroundHeight;
        filletWindow->setWindowRect(fillet);
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(slidingFillet.get()))
            control->currentPosition = fillet;
    }
}

// A box that was just unchecked is ignored, so the unchecking of the others below cannot start
// another round or hide the panel. If the user clears the checked box, none is left checked and
// applySelection has nothing to apply.
void ILanguageSelectionPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("ILanguageSelectionPanel::onCheck", [this, checkBox] {
        if (checkBox == nullptr || !checkBox->isChecked())
            return;
        for (const auto& box : checkBoxes)
        {
            if (box.get() != checkBox)
                box->setChecked(false, false);
        }
        // The result 1 is what disappeared() looks for before it applies the choice. Without
        // applyOnSelect the list stays open and its owner calls applySelection.
        if (applyOnSelect)
            selectionPanel().hidePanel(1);
    });
}

// Going back counts as accepting: result 1 leads to applySelection, which does nothing if the
// checked language is already the current one.
void ILanguageSelectionPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("ILanguageSelectionPanel::onClick", [this, button] {
        if (button != nullptr && button == backButton.get())
            selectionPanel().hidePanel(1);
    });
}

void ILanguageSelectionPanel::pressed(const Poker::scl::CPoint& point)
{
    zad::base::callGuarded("ILanguageSelectionPanel::onMouseDown", [this, &point] {
        // With a back button on the skin, a press never closes the list from here; the button is
        // there for that.
        if (languageSelectionPanelHasWindow(backButton->buttonWindow()))
            return;
        Poker::scl::IWindow* backgroundWindow = languageSelectionPanelWindowOf(background.get());
        if (languageSelectionPanelHasWindow(backgroundWindow) && backgroundWindow->windowRect().contains(QPoint(point.x, point.y)))
            return;
        // Result 0 makes disappeared() skip applySelection, so a newly checked box has no effect.
        selectionPanel().hidePanel(0);
    });
}

// Called when this panel's own view has gone, not for other views. The modal result tells an
// accepted choice (1) from a dismissal (0).
void ILanguageSelectionPanel::disappeared()
{
    zad::base::callGuarded("ILanguageSelectionPanel::viewDidDisappear", [this] {
        auto* form = dynamic_cast<Poker::scl::IForm*>(&selectionDialog());
        if (form != nullptr && form->modalResult() == 1)
            applySelection();
    });
}

void ILanguageSelectionPanel::applySelection()
{
    for (const auto& box : checkBoxes)
    {
        if (!box->isChecked())
            continue;
        auto* window = dynamic_cast<Poker::scl::IWindow*>(box.get());
        const CStringUtf8 code = window != nullptr ? window->tag() : CStringUtf8();
        // Choosing the current language ends here, with no strings reloaded and no request sent to
        // the room.
        if (code == currentLanguage())
            return;
        // The list closes with its pop-up or its page right after the choice: the switch waits
        // for the event loop on the application's side, so that the closing does not drop it.
        Poker::cdm::CClientDataModel* model = selectionDialog().sink().dataModel();
        // The parent window is looked up now, while the panel still exists, since the deferred
        // call below cannot ask the panel for it.
        auto* self = dynamic_cast<Poker::scl::IWindow*>(&selectionDialog());
        auto* requester = self != nullptr ? dynamic_cast<Poker::gui::IPokerDialog*>(self->parentWindow(false)) : nullptr;
        // The lambda captures the code by value and not the panel itself, which may be destroyed
        // before the timer fires. The requester may also close in between, so it is tested when
        // the call runs and replaced by null if it is gone.
        QTimer::singleShot(0, QCoreApplication::instance(), [code, model, requester] {
            zad::base::callGuarded("ILanguageSelectionPanel::applyLanguage", [&] {
                applyLanguage(code, model,
                              requester != nullptr && Poker::gui::IPokerDialog::isAlive(requester) ? requester
                                                                                                   : nullptr);
            });
        });
        return;
    }
}

// The strings are switched first and for everyone; the account follows only for a logged-in
// player. Picking English with an account set to "de" sets the suffix to "" and sends "en" to the
// room.
void ILanguageSelectionPanel::applyLanguage(const CStringUtf8& code, Poker::cdm::CClientDataModel* model,
                                            Poker::gui::IPokerDialog* requester)
{
    if (IOptionsApplication* application = optionsApplication())
        application->setStringsSuffix(code);
    if (model == nullptr || !model->loginState().isLoggedIn())
        return;
    const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
    const CStringUtf8 language = writtenCode(code);
    // Compared in the written form, so an account that already holds "en" matches the empty code
    // of English and no request is sent.
    if (account.notificationLang == language)
        return;
    // The request carries both notification switches along with the language, so they are passed
    // back with the values just read from the account.
    model->requestChangeNotificationDetails(
        language, account.sendInfoNotifications, account.sendSystemNotifications,
        requester != nullptr ? static_cast<Poker::cc::IQueuedNotificationSink*>(requester) : nullptr);
}

}  // namespace Poker::forms
