#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "base/string_utf8.h"

namespace Poker
{
class CTableInfo;
}

namespace Poker::cc
{

// What opening a table from the lobby asks of the application object and its windows.
class ITableOpenSteps
{
public:
    virtual ~ITableOpenSteps() = default;

    // Brings the registered window of the key to the front; false when none is open.
    virtual bool raiseTableWindow(const zad::base::CStringUtf8& key) = 0;
    // The logged-in player's tag, copied under the data model's user lock.
    virtual zad::base::CStringUtf8 playerTag() = 0;
    // Casino game windows plus live cash-table windows: what the window limit counts.
    virtual std::uint32_t countLimitedWindows() = 0;
    virtual std::int32_t maxTableDialogs() = 0;
    // The table leaves the set of tables waiting for their window.
    virtual void forgetWaitingTable(std::uint32_t tableId) = 0;
    // Whether a parent dialog (given, or the main dialog) exists for the refusal's warning.
    virtual bool hasParentDialog() = 0;
    // An information box on the main dialog and a non-modal warning on the parent.
    virtual void showInformation(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption) = 0;
    virtual void showWarning(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption) = 0;
    // The play-now confirmation, modal over the parent: true when accepted, with the password
    // typed into it.
    virtual bool confirmPlayNow(const Poker::CTableInfo& table, zad::base::CStringUtf8& password) = 0;
    // Opens the table's password dialog; `done` runs once, with true and the password when the
    // player confirms, with false when the dialog is cancelled or closed.
    using PasswordDone = std::function<void(bool confirmed, const zad::base::CStringUtf8& password)>;
    virtual void askTablePassword(const Poker::CTableInfo& table, PasswordDone done) = 0;
    // One round of the wait for the password dialog: pending events, then 20 ms of sleep.
    virtual void waitRound() = 0;
    // Opens the window: select the table, or ask the play-now server (the password empty when
    // none was asked for).
    virtual bool continueOpening(const Poker::CTableInfo& table, const zad::base::CStringUtf8& password) = 0;
};

// The one gate through which the lobby opens a table window: an open window of the table (any
// entry of the player's) comes to the front instead; the player's tag must match a tagged cash
// table; casino and cash-table windows stay within the limit; play-now tables are confirmed and
// password tables ask for the password. Events keep running while the password is asked, so a
// second opening of the same table can arrive meanwhile: it is refused. GUI thread.
class CTableOpenGate
{
public:
    static constexpr int kMaxEntryKeys = 256;
    static constexpr std::int32_t kPlayNowMode = 'P';

    // True when the opening went ahead.
    bool openTable(const Poker::CTableInfo& table, std::uint32_t entryIndex, ITableOpenSteps& steps);
    // Whether the table's password is being asked under that window key.
    bool isWaiting(const zad::base::CStringUtf8& key) const { return m_waiting.count(key) != 0; }

    // The live window's key of the table and entry ("%1_e", "%1_e_%2" for entry-keyed tables).
    static zad::base::CStringUtf8 tableKey(const Poker::CTableInfo& table, std::uint32_t entryIndex);
    // Tags compared trimmed and in lower case; a table tag that is blank asks nothing.
    static bool tagsMatch(const zad::base::CStringUtf8& tableTag, const zad::base::CStringUtf8& playerTag);

private:
    bool askPasswordAndOpen(const Poker::CTableInfo& table, const zad::base::CStringUtf8& key, ITableOpenSteps& steps);

    struct ByteOrder
    {
        bool operator()(const zad::base::CStringUtf8& a, const zad::base::CStringUtf8& b) const
        {
            return a.compare(b) < 0;
        }
    };
    std::set<zad::base::CStringUtf8, ByteOrder> m_waiting;
};

}  // namespace Poker::cc
