#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "scl/button.h"
#include "scl/edit.h"
#include "scl/static.h"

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
}

namespace Poker::forms
{

// The separate two-factor code dialog: a small modal window around the code panel. It ends with
// the id of the panel's button that finished the entry: 1 once the player is logged in, 0 for a
// cancel. The login drivers run it when the client skin describes its node. GUI thread only.
class ILoginTfaCodeDialog : public Poker::scl::IButtonEvents
{
public:
    explicit ILoginTfaCodeDialog(bool table) : isTable(table) {}
    ~ILoginTfaCodeDialog() override;
    ILoginTfaCodeDialog(const ILoginTfaCodeDialog&) = delete;
    ILoginTfaCodeDialog& operator=(const ILoginTfaCodeDialog&) = delete;

    virtual Poker::gui::IPokerDialog* pokerDialog() = 0;
    virtual Poker::scl::IForm* form() = 0;

    bool isTable = false;
    // The embedded panel while it exists (owned).
    Poker::gui::IPokerPanel* codePanel = nullptr;
    std::unique_ptr<Poker::scl::IButton> cancelButton;
};

// The code panel: which kind of code the room sent and where, the code edit, and the Login
// button that repeats the login with the data model's name and password, the code and its kind.
// It takes the application object's two-factor details over once. At most one exists:
// loginTfaCodePanel() names it. GUI thread only.
class ILoginTfaCodePanel : public Poker::scl::IButtonEvents, public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kCancelId = 0;
    static constexpr std::int32_t kLoginId = 1;
    static constexpr std::int32_t kCodeId = 7001;

    // `node`: the panel's skin node; empty chooses the code dialog's.
    ILoginTfaCodePanel(bool table, const zad::base::CStringUtf8& node);
    ~ILoginTfaCodePanel() override;
    ILoginTfaCodePanel(const ILoginTfaCodePanel&) = delete;
    ILoginTfaCodePanel& operator=(const ILoginTfaCodePanel&) = delete;

    virtual Poker::gui::IPokerDialog* pokerDialog() = 0;

    bool isTable = false;
    zad::base::CStringUtf8 panelNodeName;
    // The details taken over from the application object: the code's kind ('E', 'G', 'S';
    // '_' none) and the text saying where it went.
    std::int32_t tfaType = '_';
    zad::base::CStringUtf8 tfaInfo;
    zad::base::CStringUtf8 tfaCode;

    Poker::scl::IStatic* typeLabel() const noexcept { return m_typeLabel.get(); }
    Poker::scl::IStatic* infoLabel() const noexcept { return m_infoLabel.get(); }
    Poker::scl::IStatic* captionLabel() const noexcept { return m_captionLabel.get(); }
    Poker::scl::IEdit* codeEdit() const noexcept { return m_codeEdit.get(); }
    Poker::scl::IButton* loginButton() const noexcept { return m_login.get(); }
    Poker::scl::IButton* cancelButton() const noexcept { return m_cancel.get(); }

protected:
    std::unique_ptr<Poker::scl::IStatic> m_typeLabel;
    std::unique_ptr<Poker::scl::IStatic> m_infoLabel;
    std::unique_ptr<Poker::scl::IStatic> m_captionLabel;
    std::unique_ptr<Poker::scl::IEdit> m_codeEdit;
    std::unique_ptr<Poker::scl::IButton> m_login;
    std::unique_ptr<Poker::scl::IButton> m_cancel;
};

// The live code panel, or null.
ILoginTfaCodePanel* loginTfaCodePanel();

// The Qt Widgets dialog, or the Qt Quick one when its node's "windowType" (else the client's
// default back end) says so. Owned by the caller; made without a dialogs holder.
ILoginTfaCodeDialog* createLoginTfaCodeDialog(Poker::cdm::CClientDataModel* model,
                                              Poker::cc::INotificationFeed* source, bool isTable);
// Kind 0 makes the Qt Widgets panel, 1 the Qt Quick one, any other null.
Poker::gui::IPokerPanel* createLoginTfaCodePanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* source, bool isTable,
                                                 const zad::base::CStringUtf8& node);
// The open panel's form to the front, the panel raised and its code selected in the focused
// edit; nothing without a live panel.
void activateLoginTfaCodePanel();

// The key of the text that names a kind of code.
const char* tfaTypeKey(std::int32_t type);

}  // namespace Poker::forms
