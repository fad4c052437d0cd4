#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

#include "app/table_open_gate.h"
#include "app/table_windows.h"
#include "base/string_utf8.h"

namespace Poker
{
class CTableInfo;
class CTournamentInfo;
}

namespace Poker::gui
{
class IPokerDialog;
class CPokerDialogsHolder;
}

namespace Poker::cc
{

class ILayoutTableWindow;
struct CTableSeatOptions;

// What a table, replay or casino window tells the application object and lets it do; the
// windows implement it beside IPokerDialog and the application finds it by a run-time cast of
// the registered dialog.
class ITableWindow
{
public:
    virtual ~ITableWindow() = default;

    virtual TableWindowKind tableWindowKind() const = 0;
    // The table (0 for a casino window) and the player's entry at it.
    virtual std::uint32_t windowTableId() const = 0;
    virtual std::uint32_t windowEntryIndex() const = 0;
    // The window as the layouts move it; null while it has no native window.
    virtual ILayoutTableWindow* layoutWindow() = 0;
    // Creates the native window at once and makes it visible.
    virtual void showTableWindow() = 0;
    // The frame rectangle to take.
    virtual void setPlacement(const QRect& rect) = 0;
    // Option flags of a live table window.
    virtual void setOptionFlags(std::uint32_t flags) = 0;
    // A live table window takes the seat (255 is none); the flag goes to the seat request.
    virtual void takeSeat(std::uint32_t seatIndex, std::int32_t flag) = 0;
    // A replay window replays that hand.
    virtual void prepareReplay(std::uint32_t handId) = 0;
    // Closes the window with the result code.
    virtual void closeTableWindow(std::int32_t result) = 0;
    // A tournament window follows the player's new entry at the same table.
    virtual void switchEntry(std::uint32_t entryIndex) = 0;
    // Whether closing the window leaves the table without the leave-table command.
    virtual void setLeaveSuppressed(bool suppressed) = 0;
    // The colour word of the frame that marks the table (0: no frame); the window redraws its
    // frame only when the word differs from the one it has.
    virtual void setFrameColor(std::uint32_t color) { static_cast<void>(color); }
    // A late-registration tournament result for the window's entry, as a prize or a plain result.
    virtual void showTournamentResult(const zad::base::CStringUtf8& text, bool withPrize) = 0;
    // A Spin&Go table window opened without the tournament's lobby shows the prize pools the
    // tournament may draw (amounts as the server sends them).
    virtual void setSpinPrizePools(const std::vector<std::int64_t>& pools) { static_cast<void>(pools); }
    // The drawn rotation of the seats (0: each seat where the table has it), animated or at once.
    virtual void setSeatShift(std::int32_t shift, bool animate)
    {
        static_cast<void>(shift);
        static_cast<void>(animate);
    }
    // A casino game window asked for again: it takes the demo flag (and reloads its game when
    // the flag changed).
    virtual void setCasinoDemo(bool isDemo) { static_cast<void>(isDemo); }
    // The player's own seat in the table's game state: whether there is one and its flag word
    // (bit 0: sitting out); the two boxes of the seat; ticking them. A window without a live
    // table has no seat.
    virtual bool isPlayerSeated() const { return false; }
    virtual std::uint32_t ownSeatFlags() const { return 0; }
    virtual bool isAutoOptionTicked() const { return false; }
    virtual bool isSitOutTicked() const { return false; }
    // Ticks the sit-out box only: the application object sends the command.
    virtual void tickSitOut() {}
    virtual void tickAutoOption() {}
    virtual void clearAutoOptions() {}
    // A tournament player's option boxes: read from the window of the table the player leaves
    // (boxes the window lacks leave their fields), given to the window of the next table.
    virtual void saveSeatOptions(CTableSeatOptions& options) { static_cast<void>(options); }
    virtual void restoreSeatOptions(const CTableSeatOptions& options) { static_cast<void>(options); }
};

// The boxes and dialogs an opening shows until the play-now and password dialogs are there:
// information on the main dialog, a non-modal warning on the parent, the modal play-now
// confirmation and the table password; and the table skin's sizes that the cascade reads from a
// temporary table window. Without it the application's own message boxes show the texts.
class ITableWindowServices
{
public:
    virtual ~ITableWindowServices() = default;
    // The table skin's design size and its size for this screen; false when none can be made.
    virtual bool tableSkinSizes(QSize& design, QSize& screen) = 0;
    virtual void showInformation(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption) = 0;
    virtual void showWarning(Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& text,
                             const zad::base::CStringUtf8& caption) = 0;
    virtual bool confirmPlayNow(Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table,
                                zad::base::CStringUtf8& password) = 0;
    virtual void askTablePassword(Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table,
                                  ITableOpenSteps::PasswordDone done) = 0;
    // A modal error box on the dialog (the main dialog when null).
    virtual void showError(Poker::gui::IPokerDialog* on, const zad::base::CStringUtf8& text,
                           const zad::base::CStringUtf8& caption) = 0;
    // The replay window of the table for the player's entry, registered with the holder; null
    // when none can be made.
    virtual Poker::gui::IPokerDialog* createReplayWindow(const Poker::CTableInfo& table, std::uint32_t entryIndex,
                                                        Poker::gui::CPokerDialogsHolder* holder) = 0;
    // The non-modal wait-list confirmation of a held seat; its answer comes back as notification
    // 63 with the table, the seat and "OK" or another tag.
    virtual void showWaitListConfirmation(std::int32_t timeout, std::uint32_t tableId, std::int32_t seatIndex) = 0;
    // The skinned box of a tournament prize on the owner ("/tourskinmsgbox", or
    // "/tourskinmsgbox_xphone" in the phone idiom).
    virtual void showTournamentPrize(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& text) = 0;

    // The casino game's window, registered with the holder under "casino_<game>_t"; null when
    // none can be made (no casino windows here yet).
    virtual Poker::gui::IPokerDialog* createCasinoWindow(const zad::base::CStringUtf8& gameId,
                                                        const zad::base::CStringUtf8& title, bool isDemo,
                                                        Poker::gui::CPokerDialogsHolder* holder)
    {
        static_cast<void>(gameId);
        static_cast<void>(title);
        static_cast<void>(isDemo);
        static_cast<void>(holder);
        return nullptr;
    }
    // The context banner of the dialog showing the page; null when none can be made.
    virtual Poker::gui::IPokerDialog* createContextBanner(Poker::gui::IPokerDialog* dialog,
                                                         const zad::base::CStringUtf8& url)
    {
        static_cast<void>(dialog);
        static_cast<void>(url);
        return nullptr;
    }
    // The tournament password dialog over the parent; `done` runs once, with true and the password
    // when the player confirms, with false when the dialog is cancelled or closed. Without a dialog
    // the registration is cancelled.
    virtual void askTournamentPassword(Poker::gui::IPokerDialog* parent, const Poker::CTournamentInfo& tournament,
                                       ITableOpenSteps::PasswordDone done)
    {
        static_cast<void>(parent);
        static_cast<void>(tournament);
        done(false, zad::base::CStringUtf8());
    }
};

}  // namespace Poker::cc
