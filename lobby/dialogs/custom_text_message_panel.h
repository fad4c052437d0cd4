#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "datamodel/server_ref.h"
#include "scl/banner.h"
#include "scl/button.h"
#include "scl/static.h"

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class IPokerDialog;
class IPokerPanel;
}

namespace Poker::scl
{
class CViewStackController;
class IForm;
}

namespace Poker::forms
{

// A client command of a link in a server text, cut into its numbers. Segments are decimal
// numbers of 32 bits; an empty, missing, signed or overflowing one reads as 0.
struct CTextLinkCommand
{
    enum class Kind
    {
        kNotTaken,          // not a command of the panel
        kIgnored,           // taken, nothing to do (a zero or unreadable id)
        kTournamentLobby,   // tournament/<tournament id>
        kTournamentTable,   // table/<table id>/<tournament id>
        kGameTypeTable,     // table/<table id>/0/<game type>
        kCashier,           // cashier...
    };
    Kind kind = Kind::kNotTaken;
    std::uint32_t tournamentId = 0;
    std::uint32_t tableId = 0;
    std::uint32_t gameType = 0;
};

// Reads a command as the panel takes it: the prefixes in any letter case.
CTextLinkCommand parseTextLinkCommand(const zad::base::CStringUtf8& command);

// The panel that shows a short text the room's server sent (LobbyCustomTextMessage) inside the
// main lobby or a table window: the message as a label with links, a close button and a framed
// background. It goes away after its seconds or on the close button; the animated kind slides the
// message in from the right and out to the left. Links open tournament lobbies, tables (once the
// data they need has arrived) and the cashier; other links open in the browser. The window that
// shows it owns it (destroyPanel). GUI thread only.
class ICustomTextMessagePanel : public Poker::scl::IStaticEvents,
                                public Poker::scl::IButtonEvents,
                                public Poker::scl::IBannerEvents
{
public:
    static constexpr std::int32_t kTimerId = 1000;
    static constexpr std::int32_t kCloseId = 7;
    static constexpr std::int32_t kDefaultSeconds = 30;

    // Kind 0 makes the Qt Widgets panel, kind 1 the Qt Quick one, any other kind null. `owner` is
    // the owner of the table skin the panel reads (null: the client skin).
    static ICustomTextMessagePanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder, const void* owner,
                                                   const zad::base::CStringUtf8& text, std::int32_t seconds,
                                                   bool animated);

    // Opens the cashier's web dialog on a page with parameters; the program installs it (none:
    // the cashier link is taken and does nothing).
    using CashierOpener =
        std::function<Poker::scl::IForm*(std::int32_t page, const zad::base::CStringUtf8& parameters)>;
    static void setCashierOpener(CashierOpener opener);

    ICustomTextMessagePanel(const void* owner, const zad::base::CStringUtf8& text, std::int32_t seconds,
                            bool animated);
    ~ICustomTextMessagePanel() override;
    ICustomTextMessagePanel(const ICustomTextMessagePanel&) = delete;
    ICustomTextMessagePanel& operator=(const ICustomTextMessagePanel&) = delete;

    bool onLinkClicked(Poker::scl::IStatic* label, const zad::base::CStringUtf8& link) override;
    bool onCustomCommand(Poker::scl::IBanner* banner, const zad::base::CStringUtf8& command) override;
    // Asks for what the pending table links wait for: the tournament's lobby data, the tables list
    // of a game type.
    virtual void requestPendingLinkData() = 0;

    const void* owner() const noexcept { return m_owner; }
    const zad::base::CStringUtf8& text() const noexcept { return m_text; }
    std::int32_t remainingSeconds() const noexcept { return m_remainingSeconds; }
    bool animated() const noexcept { return m_animated; }
    const std::vector<std::uint32_t>& pendingTournamentLobbies() const noexcept { return m_pendingTournamentLobbies; }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pendingTournamentTables() const noexcept
    {
        return m_pendingTournamentTables;
    }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pendingGameTypeTables() const noexcept
    {
        return m_pendingGameTypeTables;
    }
    std::size_t heldServerCount() const noexcept { return m_heldServers.size(); }
    Poker::scl::IStatic* messageLabel() const noexcept { return m_label.get(); }
    Poker::scl::IButton* closeButton() const noexcept { return m_closeButton.get(); }
    Poker::scl::CViewStackController* messageAnimator() const noexcept { return m_messageAnimator.get(); }
    std::uint32_t backgroundColor() const noexcept { return m_backgroundColor; }
    std::uint32_t frameColor() const noexcept { return m_frameColor; }

protected:
    // What the back end gives the link handling.
    virtual Poker::cdm::CClientDataModel* linkDataModel() = 0;
    virtual Poker::gui::IPokerDialog* linkDialog() = 0;
    void releaseHeldServers();

    const void* m_owner = nullptr;
    zad::base::CStringUtf8 m_text;
    std::int32_t m_remainingSeconds = kDefaultSeconds;
    bool m_animated = false;
    std::unique_ptr<Poker::scl::CViewStackController> m_messageAnimator;
    std::vector<std::uint32_t> m_pendingTournamentLobbies;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_pendingTournamentTables;  // (tournament, table)
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_pendingGameTypeTables;    // (table, game type)
    std::vector<Poker::cdm::CServerRef> m_heldServers;
    std::unique_ptr<Poker::scl::IStatic> m_label;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    std::uint32_t m_backgroundColor = 0xFFFFFFFFu;
    std::uint32_t m_frameColor = 0xFF000000u;
};

// What the program gives a table window for a server text (LobbyCustomTextMessage): the panel of
// the text on the window kind (0 Qt Widgets, 1 Qt Quick), reading the skin of `owner` (the table
// window's skin owner) unless `holder` is a dialog. It is kept only when that skin has the
// panel's node; otherwise the message is logged as a warning, the panel goes and the answer is
// null, as it is for an unknown kind. The caller hands it to the dialog framework's createPanel.
Poker::gui::IPokerPanel* makeTableTextMessagePanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder, const void* owner,
                                                   const zad::base::CStringUtf8& text, std::int32_t seconds,
                                                   bool animated);

}  // namespace Poker::forms
