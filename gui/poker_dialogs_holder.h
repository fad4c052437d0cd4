#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::gui
{

class IPokerDialog;

// A registry of open dialogs by text ID, mixed into every window that opens dialogs (the lobby,
// table windows, panels, the application manager): it finds an open dialog instead of opening a
// second one, re-keys a dialog whose identity changes and forgets a dialog whose window is
// destroyed. It never owns, deletes or closes a dialog. GUI thread only.
class CPokerDialogsHolder
{
public:
    CPokerDialogsHolder() = default;
    // Clears the holder pointer of every registered dialog that is still alive.
    virtual ~CPokerDialogsHolder();
    CPokerDialogsHolder(const CPokerDialogsHolder&) = delete;
    CPokerDialogsHolder& operator=(const CPokerDialogsHolder&) = delete;

    // The dialog under `id` or null; a found dialog's form is first forced to the front when
    // `bringToFront`.
    virtual IPokerDialog* findPokerDialog(const zad::base::CStringUtf8& id, bool bringToFront);
    // Stores the dialog under `id`, replacing another dialog there (an error and an event
    // report) and moving it from any other ID (a warning).
    virtual void registerPokerDialog(IPokerDialog* dialog, const zad::base::CStringUtf8& id);
    // Erases `id` whatever dialog it holds; an unknown ID erases the dialog's own entry, if any.
    // The closing result is for holders that act on it.
    virtual void unregisterPokerDialog(IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                                       std::int32_t result);
    // Moves the dialog of `oldId` to `newId`, replacing any dialog there silently.
    void changePokerDialogId(const zad::base::CStringUtf8& oldId, const zad::base::CStringUtf8& newId);
    // Orders the dialogs as their top-level windows stand in the application's list; dialogs
    // without a top-level window in it go last, in no particular order.
    void sortByWindowOrder(std::vector<IPokerDialog*>& dialogs) const;

    std::size_t dialogCount() const noexcept { return m_dialogs.size(); }
    // The holder's flag word: 1 after construction; the list row panels hold it at 0 while they
    // are built from the skin or closed.
    std::uint32_t flagWord() const noexcept { return m_flagWord; }
    void setFlagWord(std::uint32_t flags) noexcept { m_flagWord = flags; }
    // The registered dialogs in the byte order of their text IDs.
    std::vector<IPokerDialog*> registeredDialogs() const;
    // The IDs of the registered dialogs that start with `prefix`, in byte order (one search, then
    // only the matching entries are read).
    std::vector<zad::base::CStringUtf8> idsStartingWith(const zad::base::CStringUtf8& prefix) const;

private:
    // Byte-wise order of the UTF-8 texts, bytes unsigned.
    struct ByteOrder
    {
        bool operator()(const zad::base::CStringUtf8& a, const zad::base::CStringUtf8& b) const
        {
            return std::string_view(a.c_str(), a.size()) < std::string_view(b.c_str(), b.size());
        }
    };
    using Registry = std::map<zad::base::CStringUtf8, IPokerDialog*, ByteOrder>;

    Registry::iterator findByPointer(const IPokerDialog* dialog);

    Registry m_dialogs;
    std::uint32_t m_flagWord = 1;
};

// Decimal text of the value, and the same followed by "_p": pieces of the table windows' IDs.
zad::base::CStringUtf8 toDecimalString(std::uint32_t value);
zad::base::CStringUtf8 decimalTextWithPSuffix(std::uint32_t value);

}  // namespace Poker::gui
