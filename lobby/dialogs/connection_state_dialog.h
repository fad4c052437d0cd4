#pragma once

#include <cstdint>
#include <memory>

#include "gui/poker_dialog_bases.h"
#include "scl/button.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetStatic;
}

namespace Poker::forms
{

// The small modal dialog that shows how the lobby connection and, when the lobby asks for it,
// the game-server connection stand: a text and one of three state images (good, bad, unknown)
// per line. It reads the data model's server list when it opens and whenever a connection
// changes. The main lobby runs it on its own stack. Qt Widgets only; GUI thread only.
class CConnectionStateDialog : public Poker::gui::CWidgetPokerDialog, public Poker::scl::IButtonEvents
{
public:
    // The images of one line.
    struct CStateImages
    {
        Poker::scl::CWidgetStatic* good;
        Poker::scl::CWidgetStatic* bad;
        Poker::scl::CWidgetStatic* unknown;
    };

    CConnectionStateDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           bool showGameServer);
    ~CConnectionStateDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return "/connection_state"; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    void initDialog() override;
    void setupControls() override;
    // OK accepts the dialog by its control id; the click itself asks nothing more.
    void onClick(Poker::scl::IButton* button) override { static_cast<void>(button); }

    // Both lines again from the server list.
    void refreshStates();

    bool showsGameServer() const noexcept { return m_showGameServer; }
    Poker::scl::CWidgetButton* okButton() const noexcept { return m_ok.get(); }
    Poker::scl::CWidgetStatic* lobbyText() const noexcept { return m_lobbyText.get(); }
    Poker::scl::CWidgetStatic* gameText() const noexcept { return m_gameText.get(); }
    CStateImages lobbyImages() const noexcept { return {m_lobbyGood.get(), m_lobbyBad.get(), m_lobbyUnknown.get()}; }
    CStateImages gameImages() const noexcept { return {m_gameGood.get(), m_gameBad.get(), m_gameUnknown.get()}; }

private:
    // One line from a server state: the text and the image the table gives it; states the
    // table does not name leave the line as it is.
    void showState(std::int32_t state, const zad::base::CStringUtf8& prefix, Poker::scl::CWidgetStatic& text,
                   const CStateImages& images);

    bool m_showGameServer;
    std::unique_ptr<Poker::scl::CWidgetButton> m_ok;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_lobbyText;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_gameText;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_lobbyGood;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_lobbyBad;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_lobbyUnknown;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_gameGood;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_gameBad;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_gameUnknown;
};

}  // namespace Poker::forms
