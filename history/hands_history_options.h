#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/string_utf8.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/edit.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IForm;
class IStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// ---- The rules both options forms share ----

// What the options show and compare against: the data model's save flag, folder and days (off,
// empty and 30 without a model).
struct HandsHistoryValues
{
    bool save = false;
    zad::base::CStringUtf8 folder;
    std::int32_t days = 30;
};
HandsHistoryValues currentHandsHistoryValues(const Poker::cdm::CClientDataModel* model);

// The folder an options form offers when none is kept: the documents folder with its trailing
// "/", the product name and the localised folder name, each ending in "/". Empty when the
// desktop has no documents folder.
zad::base::CStringUtf8 defaultHandsHistoryFolder();

// The days to keep as typed: a decimal number from 1 to 2147483647, spaces around it allowed;
// empty for no such number ("0", "-3", "abc", "", a count beyond 32 bits, which is never cut
// down to fit).
std::optional<std::int32_t> parseHandsHistoryDays(const zad::base::CStringUtf8& text);

// Makes the folder with its missing parents (a folder made here is the owner's alone); true when
// it is a folder afterwards.
bool makeHandsHistoryFolder(const zad::base::CStringUtf8& folder);

// What the player asked for on OK: the save flag, the folder ('/' separators) and the days text.
struct HandsHistoryChoice
{
    bool save = false;
    zad::base::CStringUtf8 folder;
    zad::base::CStringUtf8 daysText;
};
// Which check refused a choice; none when it was stored.
enum class HandsHistoryRefusal
{
    kNone,
    kNoFolder,
    kCannotCreateFolder,
    kInvalidDays,
};
// Checks the choice and, when it passes, stores it in the data model (when there is one) and
// under "SaveHandsHistory", "HandsHistoryDir" and "HandsHistoryDays". Only a saving choice needs a
// folder (made when missing) and days from 1 up; a choice that does not save keeps the model's
// days for days that are no such number. Nothing is stored after a refusal.
HandsHistoryRefusal storeHandsHistoryChoice(Poker::cdm::CClientDataModel* model, const HandsHistoryChoice& choice);

// ---- The skinned forms ----

// The options panel: the save check box, the folder with its change and open buttons, the days
// to keep and OK (with Cancel where the skin has it). OK checks and stores the values and passes
// its click on to the owner, or closes the panel with 1 without one; Cancel closes the panel with
// 0. Made by the options dialog on either back end. GUI thread.
class IHandsHistoryPanel : public Poker::scl::IButtonEvents,
                           public Poker::scl::IEditEvents,
                           public Poker::scl::ICheckBoxEvents
{
public:
    static constexpr std::int32_t kFolderEditId = 150001;
    static constexpr std::int32_t kDaysEditId = 150002;
    static constexpr std::int32_t kChangeFolderId = 150005;
    static constexpr std::int32_t kOpenFolderId = 150006;
    static constexpr std::int32_t kSaveCheckId = 150007;
    static constexpr std::int32_t kOkId = 1;
    static constexpr std::int32_t kCancelId = 0;

    // Kind 0 Qt Widgets, 1 Qt Quick, null for any other kind. `owner` gets the OK click (null:
    // the panel closes itself).
    static Poker::gui::IPokerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder,
                                                   const zad::base::CStringUtf8& node,
                                                   Poker::scl::IButtonEvents* owner);
    ~IHandsHistoryPanel() override;

    Poker::scl::IStatic* saveCaption() const noexcept { return m_saveCaption.get(); }
    Poker::scl::IStatic* folderCaption() const noexcept { return m_folderCaption.get(); }
    Poker::scl::IStatic* daysCaption() const noexcept { return m_daysCaption.get(); }
    Poker::scl::IStatic* daysUnit() const noexcept { return m_daysUnit.get(); }
    Poker::scl::ICheckBox* saveCheck() const noexcept { return m_save.get(); }
    Poker::scl::IButton* changeFolderButton() const noexcept { return m_changeFolder.get(); }
    Poker::scl::IButton* openFolderButton() const noexcept { return m_openFolder.get(); }
    Poker::scl::IEdit* folderEdit() const noexcept { return m_folder.get(); }
    Poker::scl::IEdit* daysEdit() const noexcept { return m_days.get(); }
    Poker::scl::IButton* okButton() const noexcept { return m_ok.get(); }
    Poker::scl::IButton* cancelButton() const noexcept { return m_cancel.get(); }

protected:
    explicit IHandsHistoryPanel(Poker::scl::IButtonEvents* owner);

    Poker::scl::IButtonEvents* m_owner;
    std::unique_ptr<Poker::scl::IStatic> m_saveCaption;
    std::unique_ptr<Poker::scl::IStatic> m_folderCaption;
    std::unique_ptr<Poker::scl::IStatic> m_daysCaption;
    std::unique_ptr<Poker::scl::IStatic> m_daysUnit;
    std::unique_ptr<Poker::scl::ICheckBox> m_save;
    std::unique_ptr<Poker::scl::IButton> m_changeFolder;
    std::unique_ptr<Poker::scl::IButton> m_openFolder;
    std::unique_ptr<Poker::scl::IEdit> m_folder;
    std::unique_ptr<Poker::scl::IEdit> m_days;
    std::unique_ptr<Poker::scl::IButton> m_ok;
    std::unique_ptr<Poker::scl::IButton> m_cancel;
};

// The skinned options dialog ("/dlg-hands-history", or the node it is given): a frame around the
// options panel, run modally by the lobby. A click of 0, 1 or 7 ends it with that id; a panel
// that closes itself takes the dialog with it and its result. GUI thread.
class IHandsHistoryDialog : public Poker::scl::IButtonEvents, public Poker::gui::CPokerDialogsHolder
{
public:
    // The Qt Widgets dialog, or the Qt Quick one when the node's "windowType" says so; the caller
    // owns it. An empty node is the dialog's own.
    static IHandsHistoryDialog* createInstance(Poker::cdm::CClientDataModel* model,
                                               Poker::cc::INotificationFeed* pump,
                                               Poker::gui::CPokerDialogsHolder* holder,
                                               const zad::base::CStringUtf8& node);
    ~IHandsHistoryDialog() override;

    virtual Poker::scl::IForm* form() = 0;
    Poker::gui::IPokerPanel* panel() const noexcept { return m_panel; }

protected:
    explicit IHandsHistoryDialog(const zad::base::CStringUtf8& node) : m_node(node) {}

    Poker::gui::IPokerPanel* m_panel = nullptr;
    zad::base::CStringUtf8 m_node;
};

}  // namespace Poker::forms
