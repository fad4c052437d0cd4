/*
 * Keeps what the table form needs whichever panel shows it: the record being edited, the typed
 * passwords, the state of the request and the ownership of the controls. Controls report to it
 * through the four event interfaces it inherits. The pure virtual methods leave layout, checking,
 * sending and closing to the derived panel, which works on the protected members directly. Outside
 * code gets read access only to the record and the request state, and plain pointers to some of
 * the controls.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/edit.h"
#include "scl/static.h"

namespace Poker::cdm
{
class CNotification;
}

namespace Poker::gui
{
// A declaration is enough, as the host is only held and returned as a pointer.
class IPokerDialog;
}

namespace Poker::scl
{
// These types stay incomplete here. The unique_ptr members accept that as long as the constructor
// and destructor are defined where the full types are known.
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetEdit;
class CWidgetStatic;
class IWindow;
}  // namespace Poker::scl

namespace Poker::forms
{

// The form in which a player sets up a private table (name, password, game, money type, stakes,
// seats, speed, limit and table options) and sends CreateTable. This part holds the table record
// being edited, the controls and the rules that need no window kind; the private table dialog
// (table_creation_dialog.h) creates the Qt Widgets panel (CTableCreationDesktopPanel,
// table_creation_desktop_panel.h) and hands it the clicks of its Create button. GUI thread only.
class ITableCreationPanelBase : public Poker::scl::IButtonEvents,
                                public Poker::scl::ICheckBoxEvents,
                                public Poker::scl::IEditEvents,
                                public Poker::scl::IStaticEvents
{
public:
    // Control ids.
    static constexpr std::int32_t kCreateId = 1;
    // 0 and 1 are also the ids of the dialog's own Cancel and Create buttons in
    // CTableCreationDialogImpl, whose Create button is handed to this form's onClick. Change them
    // together.
    static constexpr std::int32_t kCancelId = 0;
    // The ids of the fields must differ from each other and from 0 and 1, because a handler can
    // tell controls apart by id. 10106 is not used in this list.
    static constexpr std::int32_t kNameId = 10101;
    static constexpr std::int32_t kPasswordId = 10102;
    static constexpr std::int32_t kPasswordConfirmId = 10103;
    static constexpr std::int32_t kRequireTagId = 10104;
    static constexpr std::int32_t kTagId = 10105;
    static constexpr std::int32_t kStraddleId = 10107;
    static constexpr std::int32_t kAllInFoldId = 10108;
    static constexpr std::int32_t kRunItTwiceId = 10109;
    static constexpr std::int32_t kAnonymousId = 10110;
    static constexpr std::int32_t kRestraddleId = 10111;
    static constexpr std::int32_t kSaveTemplateId = 10112;
    static constexpr std::int32_t kInsuranceId = 10113;
    // Flags of the table record the form sets.
    static constexpr std::uint32_t kFlagStraddle = 0x20;
    // Each flag is a single bit, so options combine by or: straddle 0x20 with anonymous 0x40 gives
    // 0x60, and clearing 0x40 leaves 0x20. Restraddle and run-it-twice have check boxes but no
    // flag in this list.
    static constexpr std::uint32_t kFlagAnonymous = 0x40;
    static constexpr std::uint32_t kFlagTemplate = 0x200;
    static constexpr std::uint32_t kFlagAllInFold = 0x400;
    static constexpr std::uint32_t kFlagInsurance = 0x4000;
    // Message types of the requests and replies.
    static constexpr std::uint32_t kGetTablesListType = 15;
    static constexpr std::uint32_t kCreateTableType = 18;
    static constexpr std::uint32_t kTablesListType = 24;
    static constexpr std::uint32_t kUpdateTableType = 663;
    // Results the panel closes with.
    static constexpr std::int32_t kResultCancel = 0;
    // Must not be 1: the dialog's canClose takes 1 as a request to submit and refuses to close,
    // whereas 7 is passed on to the back end.
    static constexpr std::int32_t kResultCreated = 7;

    // The rules of the game types.
    static bool isChineseGame(std::int32_t gameType);
    // Static, so a game type can be tested without a form.
    static bool isOpenFaceGame(std::int32_t gameType);
    static bool isPineappleGame(std::int32_t gameType);
    static bool isOmahaGame(std::int32_t gameType);

    // The host is kept as a plain pointer and has to outlive the panel; the dialog sees to that by
    // removing its panels in its destructor.
    ITableCreationPanelBase(Poker::gui::IPokerDialog* host, std::int32_t gameType);
    // Defined out of line because destroying the unique_ptr members needs the complete control
    // types.
    ~ITableCreationPanelBase() override;
    // The form owns its controls through unique_ptr, so there is nothing a copy could share.
    ITableCreationPanelBase(const ITableCreationPanelBase&) = delete;
    ITableCreationPanelBase& operator=(const ITableCreationPanelBase&) = delete;

    // The slots of the form, in their order.
    void onClick(Poker::scl::IButton* button) override = 0;
    virtual void applyDefaultSeats() = 0;
    // Has an empty body, unlike its neighbours, so a panel with no stakes to refill need not
    // override it.
    virtual void refillStakes() {}
    virtual void updateVisibility() = 0;
    virtual void refreshDependentFields() = 0;
    virtual bool validate() = 0;
    virtual bool sendCreate() = 0;
    virtual void reportError(const zad::base::CStringUtf8& text, Poker::scl::IWindow* control) = 0;
    virtual void closePanel(std::int32_t result) = 0;
    // The panel never opens the tables it creates.
    virtual bool shouldOpenCreatedTable(std::uint32_t tableId) const
    {
        (void)tableId;
        // The id plays no part in this answer; a derived panel that overrides the method may use
        // it.
        return false;
    }

    Poker::gui::IPokerDialog* host() const noexcept { return m_host; }
    const Poker::CTableInfo& tableInfo() const noexcept { return m_tableInfo; }
    bool requestSent() const noexcept { return m_requestSent; }
    std::int32_t pendingReplies() const noexcept { return m_pendingReplies; }

    // These accessors lend the control without giving it up. The pointer is null while the control
    // has not been created and must not be kept beyond the life of the panel.
    Poker::scl::CWidgetEdit* nameEdit() const noexcept { return m_eName.get(); }
    Poker::scl::CWidgetEdit* passwordEdit() const noexcept { return m_ePassword.get(); }
    Poker::scl::CWidgetEdit* passwordConfirmEdit() const noexcept { return m_ePasswordConfirm.get(); }
    Poker::scl::CWidgetEdit* tagEdit() const noexcept { return m_eTag.get(); }
    Poker::scl::CWidgetCheckBox* requireTagCheck() const noexcept { return m_chkRequireTag.get(); }
    Poker::scl::CWidgetCheckBox* straddleCheck() const noexcept { return m_chkStraddle.get(); }
    Poker::scl::CWidgetCheckBox* restraddleCheck() const noexcept { return m_chkRestraddle.get(); }
    Poker::scl::CWidgetCheckBox* anonymousCheck() const noexcept { return m_chkAnonymous.get(); }
    Poker::scl::CWidgetStatic* lowBetLabel() const noexcept { return m_stLowBet.get(); }
    Poker::scl::CWidgetStatic* restraddleLabel() const noexcept { return m_stRestraddle.get(); }
    Poker::scl::CWidgetButton* createButton() const noexcept { return m_btnCreate.get(); }
    Poker::scl::CWidgetButton* saveTemplateButton() const noexcept { return m_btnSaveTemplate.get(); }

protected:
    Poker::gui::IPokerDialog* m_host;
    Poker::CTableInfo m_tableInfo;
    // A full second record held by value, so edits to m_tableInfo do not reach it.
    Poker::CTableInfo m_previousTableInfo;
    bool m_requestSent = false;
    zad::base::CStringUtf8 m_password;
    zad::base::CStringUtf8 m_passwordConfirmation;
    // Starts at 1 and not at 0, so unless the constructor changes it a new form already counts one
    // reply as outstanding.
    std::int32_t m_pendingReplies = 1;

    // The controls are declared after the records and strings and are therefore destroyed before
    // them, in reverse order of declaration.
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stName;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_eName;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stPassword;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_ePassword;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stPasswordConfirm;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_ePasswordConfirm;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkRequireTag;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stTag;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_eTag;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stGameType;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stMoneyType;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stLowBet;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stNumPlayers;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stTableSpeed;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stPotType;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stRakeScheme;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stScoringMethod;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stMixedGameType;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stStraddle;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkStraddle;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stRestraddle;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkRestraddle;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stAllInFold;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkAllInFold;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stRunItTwice;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkRunItTwice;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stAnonymous;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkAnonymous;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stMinBuyIn;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stMaxBuyIn;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stNumTables;
    // Not the same object as the dialog's m_createButton. The click that the dialog's canClose
    // hands on comes with that other button, so comparing its address with this one would not
    // recognise it.
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnCreate;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnCancel;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnSaveTemplate;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stInsurance;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkInsurance;
};

}  // namespace Poker::forms
