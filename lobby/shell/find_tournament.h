#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/edit.h"

namespace Poker::scl
{
class IStatic;
}

namespace Poker::forms
{

// The small modal dialog in which the player types a tournament id to open that tournament's
// lobby: OK asks the server for the tournament's lobby information; once the data model reports
// that tournament (notification 32) the application opens its lobby and the dialog closes with 1.
// Cancel closes with 0. The main lobby builds it on its stack for its find command, runs it with
// runModal and destroys it. Qt Widgets only; GUI thread.
class CFindTournament : public Poker::gui::CWidgetPokerDialog,
                        public Poker::scl::IButtonEvents,
                        public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kIdEditId = 150001;
    static constexpr std::int32_t kOkId = 150002;
    static constexpr std::int32_t kCancelId = 150003;
    static constexpr const char* kNode = "/find-tournament";

    CFindTournament(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    ~CFindTournament() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return kNode; }
    zad::base::CStringUtf8 getDialogId() const override { return kNode; }
    zad::base::CStringUtf8 getCaptionNodeName() const override { return "/lbl-caption"; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    // Only notification 32 about the typed tournament; the framework's own handling (connection,
    // skin reload, screens) does not apply to this short-lived box.
    void handleNotification(const Poker::cdm::CNotification& notification) override;

    // OK asks for the typed tournament's lobby information, Cancel closes with 0.
    void onClick(Poker::scl::IButton* button) override;
    // The edit's text as a signed decimal; a text that is not one keeps the last valid id.
    void onChange(Poker::scl::IEdit* edit) override;
    void onSetFocus(Poker::scl::IEdit*) override {}
    void onKillFocus(Poker::scl::IEdit*) override {}

    std::int32_t tournamentId() const noexcept { return m_tournamentId; }
    Poker::scl::IEdit& idEdit() const { return *m_idEdit; }
    Poker::scl::IButton& okButton() const { return *m_ok; }
    Poker::scl::IButton& cancelButton() const { return *m_cancel; }
    Poker::scl::IStatic& infoLabel() const { return *m_info; }

private:
    void openFound();

    std::int32_t m_tournamentId = 0;
    std::unique_ptr<Poker::scl::IStatic> m_info;
    std::unique_ptr<Poker::scl::IEdit> m_idEdit;
    std::unique_ptr<Poker::scl::IButton> m_cancel;
    std::unique_ptr<Poker::scl::IButton> m_ok;
};

}  // namespace Poker::forms
