/*
 * Implements the skinned options panel and the dialog that frames it, both as templates over a
 * back end's window class. The dialog creates the panel in setupControls() and serves as both its
 * holder and its button owner; the panel then fills its controls from the data model. Typing and
 * checking only expire the refresh clock, while updateCaption() works out the captions and enabled
 * states. On OK the panel stores the choice first and then passes the click to the dialog, which
 * closes itself. A panel that closes on its own, as on Cancel, reaches the dialog through
 * unregisterPokerDialog(), which closes it with the same result.
 */
#pragma once

// The options panel and dialog on a back end (B: the Qt Widgets or the Qt Quick panel or dialog
// class). Included by hands_history_options.cpp, and by tests that draw a back end of their
// choice.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "history/hands_history_options.h"
#include "scl/static.h"
#include "utils/skinned/widget_platform.h"

namespace Poker::forms
{

namespace hhoptions
{
constexpr std::uint32_t kButtonFlags = 11;
constexpr std::uint32_t kPlainFlags = 0;
// The control objects exist from the panel's constructor on, but a window may be missing, as with
// a Cancel button the skin does not describe. Window access therefore goes through this check.
inline bool isLive(const Poker::scl::IWindow* window) { return window != nullptr && window->isValid(); }
// A cross-cast from the check box interface to the window one; it gives null for a null box or one
// that is no window, which isLive() accepts.
inline Poker::scl::IWindow* windowOf(Poker::scl::ICheckBox* box) { return dynamic_cast<Poker::scl::IWindow*>(box); }
inline void enable(Poker::scl::IWindow* window, bool on)
{
    if (isLive(window))
        window->setEnabled(on);
}
// An edit without a live window reads as empty text.
inline QString editText(Poker::scl::IEdit& edit)
{
    Poker::scl::IWindow* window = edit.editWindow();
    return isLive(window) ? Poker::common::toQString(window->text()) : QString();
}
// The folder as the options keep it: trimmed, '/' separators.
inline zad::base::CStringUtf8 keptFolder(const QString& typed)
{
    // Text of spaces alone becomes empty, so it counts as no folder. On Windows "  C:\Hands "
    // becomes "C:/Hands".
    const QString trimmed = typed.trimmed();
    return Poker::common::fromQString(trimmed.isEmpty() ? trimmed : QDir::fromNativeSeparators(trimmed));
}
}  // namespace hhoptions

// B supplies the window, the skin lookups and the access to the data model. Overrides of its
// set-up and update steps call B's version first, then add the panel's part.
template <typename B>
class CHandsHistoryPanelImpl : public B, public IHandsHistoryPanel
{
public:
    CHandsHistoryPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node,
                           Poker::scl::IButtonEvents* owner)
        : B(model, pump, holder, false), IHandsHistoryPanel(owner), m_node(node)
    {
        // The controls are made for the same back end as the panel's window. They are owned by the
        // unique_ptr members and get their skin properties, texts and ids later, in
        // setupControls().
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        auto* buttons = static_cast<Poker::scl::IButtonEvents*>(this);
        auto* edits = static_cast<Poker::scl::IEditEvents*>(this);
        m_saveCaption.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_folderCaption.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_daysCaption.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_daysUnit.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_save.reset(Poker::scl::ICheckBox::createInstance(kind, static_cast<Poker::scl::ICheckBoxEvents*>(this)));
        m_changeFolder.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        m_openFolder.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        m_folder.reset(Poker::scl::IEdit::createInstance(kind, edits, false));
        m_days.reset(Poker::scl::IEdit::createInstance(kind, edits, false));
        m_ok.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        m_cancel.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
    }
    // Destroys the window while the controls and this class's overrides still exist.
    // IHandsHistoryPanel is the later base, so its controls are freed before B's destructor runs;
    // leaving the window to B would have it outlive them.
    ~CHandsHistoryPanelImpl() override
    {
        if (B::isValid())
            B::destroyWindow();
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return m_node.empty() ? zad::base::CStringUtf8("/hands-history") : m_node;
    }
    // The id follows the node, so a panel placed under another skin node also goes by another id.
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

    void initDialog() override
    {
        // open() writes into the controls' windows, so it has to follow the base class's set-up;
        // before that, the isLive() checks would skip the values.
        B::initDialogReportingErrors([this] {
            B::initDialog();
            open();
        });
    }

    void setupControls() override
    {
        B::setupControls();
        B::setText(B::getString("dlg.hands-history-options.caption"));
        const zad::base::CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = B::getResLoader();
        using hhoptions::kButtonFlags;
        using hhoptions::kPlainFlags;
        // Stands for "no text yet": open() fills the edits and updateCaption() the save caption.
        const zad::base::CStringUtf8 none;
        // The save caption's text is the state update's.
        if (B::hasSkinNode("/lbl-save", m_saveCaption->staticWindow()))
            loader.applyStaticProperties(this, -1, node + "/lbl-save", kPlainFlags, none, *m_saveCaption);
        loader.applyCheckBoxProperties(this, kSaveCheckId, node + "/chk-save", kPlainFlags,
                                       B::getString("dlg.hands-history-options.chk-save-history"), *m_save);
        // Labels take the id -1 because no handler looks for them; the buttons need their own ids
        // for the switch in onClick().
        loader.applyStaticProperties(this, -1, node + "/lbl-where", kPlainFlags,
                                     B::getString("dlg.hands-history-options.caption.history-dir-group"),
                                     *m_folderCaption);
        loader.applyEditProperties(this, kFolderEditId, node + "/edit-path", kPlainFlags, none, *m_folder);
        loader.applyButtonProperties(this, kChangeFolderId, node + "/button-change-folder", kButtonFlags,
                                     B::getString("dlg.hands-history-options.btn-select-dir"), *m_changeFolder, none,
                                     true);
        loader.applyButtonProperties(this, kOpenFolderId, node + "/button-open-folder", kButtonFlags,
                                     B::getString("dlg.hands-history-options.btn-open-dir"), *m_openFolder, none,
                                     true);
        loader.applyStaticProperties(this, -1, node + "/lbl-hand-history", kPlainFlags,
                                     B::getString("dlg.hands-history-options.caption.days-to-keep"), *m_daysCaption);
        loader.applyEditProperties(this, kDaysEditId, node + "/edit-days", kPlainFlags, none, *m_days);
        loader.applyStaticProperties(this, -1, node + "/lbl-days", kPlainFlags,
                                     B::getString("dlg.hands-history-options.caption.days-to-keep-unit"), *m_daysUnit);
        // OK can have a text of its own in this dialog; the common button text is the fallback.
        const zad::base::CStringUtf8 okText = B::stringOr("dlg.hands-history-options.btn-ok",
                                                          B::getString("common-string.button.ok"));
        loader.applyButtonProperties(this, kOkId, node + "/button-ok", kButtonFlags, okText, *m_ok, none, true);
        // Cancel is optional. Where the skin lacks it, its window never becomes live, and
        // updateCaption() takes that as the sign to manage OK's state.
        if (B::hasSkinNode("/button-cancel", m_cancel->buttonWindow()))
            loader.applyButtonProperties(this, kCancelId, node + "/button-cancel", kButtonFlags,
                                         B::getString("common-string.button.cancel"), *m_cancel, none, true);
    }

    // The state update: the save caption, the controls that follow the check box, and OK.
    void updateCaption() override
    {
        B::updateCaption();
        Poker::scl::IWindow* check = hhoptions::windowOf(m_save.get());
        // Without a live check box there is no save state to show, so the other controls are left
        // as they are.
        if (!hhoptions::isLive(check))
            return;
        const bool save = m_save->isChecked();
        // The localised caption is a format that takes the localised on or off word.
        if (Poker::scl::IWindow* caption = m_saveCaption->staticWindow(); hhoptions::isLive(caption))
            caption->setText(zad::base::strFormat(
                B::getString("dlg.hands-history-options.caption.save-history"),
                B::getString(save ? "dlg.hands-history-options.caption.save-history.on"
                                  : "dlg.hands-history-options.caption.save-history.off")));
        for (Poker::scl::IWindow* window :
             {m_folderCaption->staticWindow(), m_daysCaption->staticWindow(), m_daysUnit->staticWindow(),
              m_changeFolder->buttonWindow(), m_openFolder->buttonWindow(), m_folder->editWindow(),
              m_days->editWindow()})
            hhoptions::enable(window, save);
        // With Cancel present, OK is left alone. Without it, OK is enabled only while something
        // differs from the model: changing the days from "30" to "31" enables it, and changing
        // them back disables it.
        if (hhoptions::isLive(m_cancel->buttonWindow()))
            return;
        hhoptions::enable(m_ok->buttonWindow(), differsFromModel());
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CHandsHistoryPanelImpl::onClick", [&] {
            Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
            if (window == nullptr)
                return;
            switch (window->controlId())
            {
            case kOkId:
                // The id alone is not enough: another button carrying id 1 is ignored.
                // applyOptions() runs before anyone is told of the click, so after a refusal the
                // panel stays open.
                if (button != m_ok.get() || !applyOptions())
                    return;
                // The owner receives the same button, whose id 1 makes the framing dialog close
                // with 1. A panel without an owner closes itself with that result.
                if (m_owner != nullptr)
                    m_owner->onClick(button);
                else
                    B::postClose(kOkId);
                return;
            case kCancelId:
                // Closes without applyOptions(), so nothing typed is stored.
                if (button == m_cancel.get())
                    B::postClose(kCancelId);
                return;
            case kChangeFolderId:
                selectFolder();
                return;
            case kOpenFolderId:
                openFolder();
                return;
            default:
                return;
            }
        });
    }

    void onChange(Poker::scl::IEdit*) override
    {
        // Both edits report here, and which one changed does not matter: the update compares all
        // values anew.
        zad::base::callGuarded("CHandsHistoryPanelImpl::onChange", [this] { B::expireRefreshClock(); });
    }
    void onCheck(Poker::scl::ICheckBox*) override
    {
        zad::base::callGuarded("CHandsHistoryPanelImpl::onCheck", [this] { B::expireRefreshClock(); });
    }

private:
    void open()
    {
        // Loads the folder, the days and the flag, and updates last. An earlier update would
        // compare empty edits with the model and find a difference that is not there.
        const HandsHistoryValues values = currentHandsHistoryValues(B::sink().dataModel());
        loadFolder(values.folder);
        if (Poker::scl::IWindow* days = m_days->editWindow(); hhoptions::isLive(days))
            days->setText(zad::base::CStringUtf8::fromInt32(values.days));
        if (hhoptions::isLive(hhoptions::windowOf(m_save.get())))
            m_save->setChecked(values.save, false);
        updateCaption();
    }

    void loadFolder(zad::base::CStringUtf8 folder)
    {
        // The default folder is only shown, not stored. The model's folder stays empty until OK,
        // so differsFromModel() reports a difference right after opening.
        if (folder.empty())
        {
            folder = defaultHandsHistoryFolder();
            if (folder.empty())
                B::showError("Can't Locate Documents Folder!", "Vantor Poker");
        }
        // Shown with the platform's separators; folderText() turns them back into '/' before
        // comparing or storing.
        if (Poker::scl::IWindow* edit = m_folder->editWindow(); hhoptions::isLive(edit))
            edit->setText(Poker::common::fromQString(QDir::toNativeSeparators(Poker::common::toQString(folder))));
    }

    zad::base::CStringUtf8 folderText() { return hhoptions::keptFolder(hhoptions::editText(*m_folder)); }

    bool differsFromModel()
    {
        // The model is read anew on each call, so once OK has stored the values they no longer
        // count as different.
        const HandsHistoryValues values = currentHandsHistoryValues(B::sink().dataModel());
        if (m_save->isChecked() != values.save)
            return true;
        // Days are compared as text, not as numbers: "030" differs from a stored 30.
        if (Poker::common::fromQString(hhoptions::editText(*m_days)) != zad::base::CStringUtf8::fromInt32(values.days))
            return true;
        return folderText() != values.folder;
    }

    void refuse(const char* key) { B::showError(CStringBundle::getGlobalText(key), "Vantor Poker"); }

    // A typed folder that does not exist yet is made before it is chosen from or opened.
    bool makeTypedFolder(const QString& folder)
    {
        // An empty text passes, which lets the picker open without a starting folder; openFolder()
        // turns it away before calling.
        if (folder.isEmpty() || QFileInfo::exists(folder))
            return true;
        if (makeHandsHistoryFolder(Poker::common::fromQString(folder)))
            return true;
        refuse("dlg.hands-history-options.error.cannot-create-folder");
        return false;
    }

    void selectFolder()
    {
        const QString current = QDir::fromNativeSeparators(hhoptions::editText(*m_folder));
        if (!makeTypedFolder(current))
            return;
        // A Qt Quick panel has no widget to own the system's dialog.
        QWidget* parent = qobject_cast<QWidget*>(B::object());
        QString chosen = Poker::utils::widgetPlatform().getExistingDirectory(
            parent, Poker::common::toQString(
                        CStringBundle::getGlobalText("dlg.hands-history-options.caption.dlg-select-folder")),
            current);
        // The dialog ran the event loop: the panel may have gone meanwhile.
        if (chosen.isEmpty() || !B::isValid())
            return;
        // Ends the picked folder like the default one: "D:/Hands" becomes "D:/Hands/", and "D:/"
        // stays unchanged.
        if (!chosen.endsWith('/'))
            chosen.append('/');
        // The edit's window is fetched only now, because one fetched before the system's dialog
        // could have gone while the event loop ran.
        Poker::scl::IWindow* edit = m_folder->editWindow();
        if (!hhoptions::isLive(edit))
            return;
        edit->setText(Poker::common::fromQString(QDir::toNativeSeparators(chosen)));
        // Asks for an update explicitly, so that OK's state takes the new folder into account.
        B::expireRefreshClock();
        edit->setFocus();
    }

    void openFolder()
    {
        const QString typed = hhoptions::editText(*m_folder);
        if (typed.isEmpty() || !makeTypedFolder(typed))
            return;
        Poker::utils::widgetPlatform().openLocalFolder(typed);
    }

    // Gathers the controls' state and leaves the checks to storeHandsHistoryChoice(). True means
    // stored; false means the player has seen the reason and the panel should stay open.
    bool applyOptions()
    {
        HandsHistoryChoice choice;
        choice.save = m_save->isChecked();
        choice.folder = folderText();
        choice.daysText = Poker::common::fromQString(hhoptions::editText(*m_days));
        switch (storeHandsHistoryChoice(B::sink().dataModel(), choice))
        {
        case HandsHistoryRefusal::kNone:
            break;
        // Here a missing folder and one that cannot be made share a text, where the plain dialog
        // tells them apart.
        case HandsHistoryRefusal::kNoFolder:
        case HandsHistoryRefusal::kCannotCreateFolder:
            refuse("dlg.hands-history-options.error.cannot-create-folder");
            return false;
        case HandsHistoryRefusal::kInvalidDays:
            refuse("dlg.hands-history-options.error.invalid-days");
            return false;
        }
        // The stored values are now the ones to compare with, so OK's state has to be worked out
        // again.
        B::expireRefreshClock();
        return true;
    }

    zad::base::CStringUtf8 m_node;
};

// The frame holds no option values itself: it builds the panel, passes on its veto on closing and
// turns its clicks or its closing into the dialog's result.
template <typename B>
class CHandsHistoryDialogImpl : public B, public IHandsHistoryDialog
{
public:
    CHandsHistoryDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                            Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node)
        : B(model, pump, holder, true), IHandsHistoryDialog(node)
    {
        // The caller owns the dialog, so closing it must not delete the object as well.
        B::setAutoDelete(false);
    }
    ~CHandsHistoryDialogImpl() override
    {
        // The panel is tested only after the window is destroyed, since onClose() or
        // unregisterPokerDialog() may already have dealt with it by then.
        if (B::isValid())
            B::destroyWindow();
        if (m_panel != nullptr)
            B::destroyPanel(m_panel);
    }

    Poker::scl::IForm* form() override { return this; }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return B::getString("dlg.hands-history-options.caption");
    }
    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return m_node.empty() ? zad::base::CStringUtf8("/dlg-hands-history") : m_node;
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

    void initDialog() override
    {
        B::initDialogReportingErrors([this] { B::initDialog(); });
    }

    void setupControls() override
    {
        B::setupControls();
        B::setText(getCaptionText());
        // A repeated set-up replaces the panel, so the old one is destroyed before its pointer is
        // overwritten.
        if (m_panel != nullptr)
            B::destroyPanel(m_panel);
        const zad::base::CStringUtf8 own = getSkinNodeName();
        // A skin may describe the panel inside the dialog, as "/dlg-hands-history/hands-history";
        // otherwise the panel reads its controls from the dialog's own node.
        const zad::base::CStringUtf8 node =
            B::getResLoader().hasNode(own + "/hands-history") ? own + "/hands-history" : own;
        // The dialog passes itself twice: as the holder, told when the panel closes, and as the
        // owner, which gets the OK click.
        m_panel = B::createPanel(
            this,
            [&]() -> Poker::gui::IPokerPanel* {
                return IHandsHistoryPanel::createInstance(static_cast<std::int32_t>(B::kind()), B::sink().dataModel(),
                                                          B::sink().pump(), this, node, this);
            },
            false, true);
        // If no panel could be made, the dialog goes on without one; the other methods test for
        // that.
        if (m_panel != nullptr)
            m_panel->panelWindow()->showWindow(true);
    }

    bool canClose(std::int32_t result) override
    {
        // The panel can veto the closing; without a panel nothing objects.
        return m_panel == nullptr || m_panel->panelForm()->canClose(result);
    }

    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CHandsHistoryDialogImpl::onClose", [&] {
            // The panel goes before the base class finishes closing the dialog that holds it.
            if (m_panel != nullptr)
                B::destroyPanel(m_panel);
        });
        B::onClose(result);
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CHandsHistoryDialogImpl::onClick", [&] {
            Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
            // A missing button or window gives -1, which matches none of the closing ids.
            const std::int32_t id = window != nullptr ? window->controlId() : -1;
            if (id == 0 || id == 1 || id == 7)
                B::postClose(id);
        });
    }

    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override
    {
        if (m_panel != nullptr && dialog == m_panel->panelDialog())
        {
            // The panel is closing by itself, so the pointer is dropped first: canClose() and
            // onClose() then no longer reach for it. The dialog follows with the panel's result,
            // such as 0 after Cancel.
            m_panel = nullptr;
            B::postClose(result);
        }
        CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }
};

}  // namespace Poker::forms
