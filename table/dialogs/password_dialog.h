#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/button.h"
#include "scl/edit.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The window-modal prompt for the password of a protected table (table mode) or of a private
// tournament (tournament mode): up to four information labels, the question, a masked edit, OK
// and Cancel ("/password", "/password_xphone" on phones; Qt Widgets only). It sends nothing:
// the password goes to the caller's handler, which builds its own request. The dialog deletes
// itself once closed. GUI thread.
class CPasswordDialog : public Poker::gui::CWidgetPokerDialog,
                        public Poker::scl::IButtonEvents,
                        public Poker::scl::IEditEvents
{
public:
    // (confirmed, password, table): confirmed with the entered or remembered password, or
    // (false, "", table) when the player cancelled or no dialog could be shown.
    using TablePasswordHandler =
        std::function<void(bool confirmed, const zad::base::CStringUtf8& password, const Poker::CTableInfo& table)>;
    // Runs only when the player confirmed a non-empty password.
    using TournamentPasswordHandler =
        std::function<void(const zad::base::CStringUtf8& password, const Poker::CTournamentInfo& tournament)>;

    static constexpr std::int32_t kPasswordId = 12701;
    static constexpr std::int32_t kMessageId = 12702;
    static constexpr std::int32_t kPasswordLabelId = 12703;

    // The password the data model remembers for the table goes to the continuation at once;
    // otherwise the dialog opens over the parent form without blocking. An empty continuation
    // throws std::invalid_argument here, before anything is shown.
    static void askTablePassword(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                                 const Poker::CTableInfo& table, Poker::scl::IForm* parentForm,
                                 const TablePasswordHandler& continuation);
    // Always shows the dialog: no tournament password is remembered.
    static void askTournamentPassword(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                                      const Poker::CTournamentInfo& tournament, Poker::scl::IForm* parentForm,
                                      const TournamentPasswordHandler& handler);

    CPasswordDialog(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump);
    ~CPasswordDialog() override;

    // The message with its line feeds turned into spaces and one line feed appended (a message
    // without line feeds stays as it is).
    static zad::base::CStringUtf8 flattenMessage(const zad::base::CStringUtf8& message);

    // Shows the dialog window-modal over the parent; whether it is up. When its window cannot be
    // made, the result callback has run with 0 and the dialog is already gone.
    bool showAsync(Poker::scl::IForm* parentForm);
    void onDialogResult(std::int32_t result, bool checked);
    // The players label: registered / maximum players of the tournament, or the table's seats.
    zad::base::CStringUtf8 playersText() const;

    bool isTournamentMode() const noexcept { return m_tournament.m_id != 0; }
    void setTable(const Poker::CTableInfo& table) { m_table = table; }
    void setTournament(const Poker::CTournamentInfo& tournament) { m_tournament = tournament; }
    void setTableHandler(const TablePasswordHandler& handler) { m_tableHandler = handler; }
    void setTournamentHandler(const TournamentPasswordHandler& handler) { m_tournamentHandler = handler; }
    void setMessage(const zad::base::CStringUtf8& message) { m_message = message; }
    const zad::base::CStringUtf8& message() const noexcept { return m_message; }

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    bool canClose(std::int32_t result) override;
    void onClose(std::int32_t result) override;

    // OK and Cancel accept and reject the dialog window themselves; the edit's events are not
    // used.
    void onClick(Poker::scl::IButton* button) override;
    void onChange(Poker::scl::IEdit* edit) override;
    void onSetFocus(Poker::scl::IEdit* edit) override;
    void onKillFocus(Poker::scl::IEdit* edit) override;

    Poker::scl::CWidgetStatic* captionLabel() const noexcept { return m_captionLabel.get(); }
    Poker::scl::CWidgetStatic* messageLabel() const noexcept { return m_messageLabel.get(); }
    Poker::scl::CWidgetStatic* passwordLabel() const noexcept { return m_passwordLabel.get(); }
    Poker::scl::CWidgetEdit* passwordEdit() const noexcept { return m_passwordEdit.get(); }
    Poker::scl::CWidgetStatic* nameLabel() const noexcept { return m_nameLabel.get(); }
    Poker::scl::CWidgetStatic* stakesLabel() const noexcept { return m_stakesLabel.get(); }
    Poker::scl::CWidgetStatic* playersLabel() const noexcept { return m_playersLabel.get(); }
    Poker::scl::CWidgetStatic* notesLabel() const noexcept { return m_notesLabel.get(); }
    Poker::scl::CWidgetButton* okButton() const noexcept { return m_okButton.get(); }
    Poker::scl::CWidgetButton* cancelButton() const noexcept { return m_cancelButton.get(); }

private:
    // The edit's text, or empty without a live edit.
    zad::base::CStringUtf8 editText() const;
    void focusEdit();

    Poker::CTableInfo m_table;
    Poker::CTournamentInfo m_tournament;
    TablePasswordHandler m_tableHandler;
    TournamentPasswordHandler m_tournamentHandler;
    zad::base::CStringUtf8 m_password;
    zad::base::CStringUtf8 m_message;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_captionLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_messageLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_passwordLabel;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_passwordEdit;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_nameLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stakesLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_playersLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_notesLabel;
    std::unique_ptr<Poker::scl::CWidgetButton> m_okButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancelButton;
    // False once the dialog is destroyed; shared with a showAsync that may outlive it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Poker::forms
