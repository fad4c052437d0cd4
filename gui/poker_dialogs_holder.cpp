/*
 * Keeps a map from text IDs to dialog pointers that it does not own, so a stored pointer can
 * outlive its object. Code that needs the object itself therefore asks IPokerDialog::isAlive
 * first, while searches by pointer compare addresses only. Registering, unregistering and
 * re-keying all work on the same map, and registration makes sure that a dialog sits under one ID
 * at a time. Conflicts are logged, not refused: the latest registration wins. The window sort
 * reads live dialogs but leaves the map untouched.
 */
#include "gui/poker_dialogs_holder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <memory>
#include <typeinfo>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "gui/poker_dialog.h"
#include "scl/form.h"
#include "scl/window.h"

namespace Poker::gui
{

namespace
{

zad::base::logging::CLogger g_pokerDialogsHolderLogger("GUI.PokerDialogsHolder");

void logAt(std::int32_t level, const zad::base::CStringUtf8& text)
{
    // The logger's level is a threshold: a message passes when its own level is equal or higher.
    if (g_pokerDialogsHolderLogger.level() <= level)
        g_pokerDialogsHolderLogger.log(static_cast<std::uint32_t>(level), text.c_str());
}

zad::base::CStringUtf8 pointerHex(const void* pointer)
{
    // Two hex digits per byte plus the terminator: an 8-byte pointer needs at most 16 digits, so
    // 17 chars.
    char buffer[2 * sizeof(void*) + 1];
    std::snprintf(buffer, sizeof(buffer), "%llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    return zad::base::CStringUtf8(buffer);
}

zad::base::CStringUtf8 typeNameOf(const IPokerDialog* dialog)
{
    // Dereferencing makes typeid report the dynamic class, not IPokerDialog. The object must be
    // alive, and a null pointer would throw std::bad_typeid.
    const char* mangled = typeid(*dialog).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the deleter has to be std::free and not
    // delete. On failure the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return zad::base::CStringUtf8(status == 0 && demangled ? demangled.get() : mangled);
}

// The native window of a dialog's top-level window: the widget's window handle, or the window
// itself on Qt Quick.
const QWindow* nativeWindowOf(IPokerDialog* dialog)
{
    // A cross-cast: the dialog interface and the window interface are reached through the complete
    // object, so a dialog that is no IWindow gives null here.
    auto* window = dynamic_cast<Poker::scl::IWindow*>(dialog);
    if (window == nullptr || !window->isValid() || !window->isTopLevel())
        return nullptr;
    QObject* object = window->object();
    // QWidget is tested first because a widget is not a QWindow itself. Its handle is null until
    // the native window has been created, so callers must accept null even for a valid dialog.
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget->windowHandle();
    return qobject_cast<QWindow*>(object);
}

}  // namespace

CPokerDialogsHolder::~CPokerDialogsHolder()
{
    for (const auto& entry : m_dialogs)
    {
        // Dialogs may outlive the holder, and a surviving one would keep a pointer to a destroyed
        // object. Entries that are already gone must not be dereferenced, hence the check before
        // the call.
        if (IPokerDialog::isAlive(entry.second))
            entry.second->setHolder(nullptr);
    }
}

// A linear scan, since the map is ordered by ID only. It never dereferences the pointers, so stale
// entries do no harm here.
CPokerDialogsHolder::Registry::iterator CPokerDialogsHolder::findByPointer(const IPokerDialog* dialog)
{
    return std::find_if(m_dialogs.begin(), m_dialogs.end(),
                        [dialog](const Registry::value_type& entry) { return entry.second == dialog; });
}

// The result is a copy, so a caller can register or unregister dialogs while walking it. Liveness
// is not checked: entries come out as stored.
std::vector<IPokerDialog*> CPokerDialogsHolder::registeredDialogs() const
{
    std::vector<IPokerDialog*> dialogs;
    dialogs.reserve(m_dialogs.size());
    for (const auto& entry : m_dialogs)
        dialogs.push_back(entry.second);
    return dialogs;
}

std::vector<zad::base::CStringUtf8> CPokerDialogsHolder::idsStartingWith(const zad::base::CStringUtf8& prefix) const
{
    std::vector<zad::base::CStringUtf8> ids;
    const std::string_view start(prefix.c_str(), prefix.size());
    // Byte order puts all IDs with a common prefix next to each other, starting at the lower
    // bound. With "123", "12_p" and "2" stored, prefix "12" starts at "123", takes "12_p" and
    // stops at "2". The match is on text, not on numbers, so "12" also finds "123".
    for (auto it = m_dialogs.lower_bound(prefix); it != m_dialogs.end(); ++it)
    {
        const std::string_view id(it->first.c_str(), it->first.size());
        // substr cuts to the ID's own length, so an ID shorter than the prefix simply compares
        // unequal.
        if (id.substr(0, start.size()) != start)
            break;
        ids.push_back(it->first);
    }
    return ids;
}

IPokerDialog* CPokerDialogsHolder::findPokerDialog(const zad::base::CStringUtf8& id, bool bringToFront)
{
    const auto found = m_dialogs.find(id);
    if (found == m_dialogs.end())
        return nullptr;
    IPokerDialog* dialog = found->second;
    // Only raising the form needs a live object. The pointer is returned as stored either way,
    // also when the dialog is not an IForm and nothing can be raised.
    if (dialog != nullptr && bringToFront && IPokerDialog::isAlive(dialog))
    {
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(dialog))
            form->bringToFront(true);
    }
    return dialog;
}

// Three cases are told apart: the same pair again changes nothing, a foreign dialog under the ID
// is reported and then replaced, and a dialog known under another ID loses that entry. With A
// under "1" and B under "2", registering A as "2" reports the conflict, erases "1" and leaves only
// "2" with A.
void CPokerDialogsHolder::registerPokerDialog(IPokerDialog* dialog, const zad::base::CStringUtf8& id)
{
    const auto existing = m_dialogs.find(id);
    if (existing != m_dialogs.end())
    {
        // This exit has to come before the search by pointer, which would otherwise find this very
        // entry and warn about another ID.
        if (existing->second == dialog)
        {
            logAt(zad::base::logging::kLevelWarn, "duplicate registration attempt!");
            return;
        }
        logAt(zad::base::logging::kLevelError, "another dialog with the same ID exists!!!");
        zad::base::logging::CEventReport report(zad::base::logging::reporter::kLevelError);
        report.message() += "CPokerDialogsHolder::registerPokerDialog: Another dialog with the same ID exists";
    }
    // Runs after a conflict as well. The entry found here cannot be the one under `id`, because
    // that case has already returned.
    const auto previous = findByPointer(dialog);
    if (previous != m_dialogs.end())
    {
        logAt(zad::base::logging::kLevelWarn, "duplicate registration attempt - the Ptr already registered with another ID!!!");
        m_dialogs.erase(previous);
    }
    // Insertion and replacement in one: operator[] overwrites the pointer of an existing key.
    m_dialogs[id] = dialog;
}

void CPokerDialogsHolder::unregisterPokerDialog(IPokerDialog* dialog, const zad::base::CStringUtf8& id, std::int32_t)
{
    // The ID decides first and the pointer is not compared. The slower pointer search is only for
    // a dialog whose ID no longer matches its entry.
    const auto byId = m_dialogs.find(id);
    if (byId != m_dialogs.end())
    {
        m_dialogs.erase(byId);
        return;
    }
    const auto byPointer = findByPointer(dialog);
    if (byPointer == m_dialogs.end())
        return;
    // The level is tested before the text is built, so the pointer formatting and the demangling
    // cost nothing when warnings are off.
    if (g_pokerDialogsHolderLogger.level() <= zad::base::logging::kLevelWarn)
    {
        zad::base::CStringUtf8 text("unregisterPokerDialog: ");
        text.append(pointerHex(dialog).c_str());
        text.append(", ID: ");
        text.append(id.c_str());
        text.append(", type: ");
        // The entry's dialog is the caller's own object, alive while it unregisters.
        text.append(IPokerDialog::isAlive(dialog) ? typeNameOf(dialog).c_str() : "?");
        text.append(" - found by Ptr!!!");
        g_pokerDialogsHolderLogger.log(zad::base::logging::kLevelWarn, text.c_str());
    }
    m_dialogs.erase(byPointer);
}

void CPokerDialogsHolder::changePokerDialogId(const zad::base::CStringUtf8& oldId, const zad::base::CStringUtf8& newId)
{
    const auto found = m_dialogs.find(oldId);
    if (found == m_dialogs.end())
    {
        logAt(zad::base::logging::kLevelWarn, "changePokerDialogId: " + oldId + " - not found!");
        return;
    }
    // The pointer is copied out first because erase invalidates the iterator. Erasing before
    // inserting also keeps the entry when both IDs are equal: it is removed and put back.
    IPokerDialog* dialog = found->second;
    m_dialogs.erase(found);
    m_dialogs[newId] = dialog;
}

// Each dialog gets its window's index in the application's list as rank, and the ranks are sorted.
// Indexes 4, none and 0 become 4, the int maximum and 0, so the third dialog comes first, then the
// first, then the second.
void CPokerDialogsHolder::sortByWindowOrder(std::vector<IPokerDialog*>& dialogs) const
{
    if (dialogs.size() < 2)
        return;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    constexpr int kUnplaced = std::numeric_limits<int>::max();
    std::vector<std::pair<int, IPokerDialog*>> ranked;
    ranked.reserve(dialogs.size());
    // Ranks are taken once, before sorting, so the comparator works on plain numbers and never
    // touches a dialog that may be gone.
    for (IPokerDialog* dialog : dialogs)
    {
        int rank = kUnplaced;
        const QWindow* native = IPokerDialog::isAlive(dialog) ? nativeWindowOf(dialog) : nullptr;
        if (native != nullptr)
        {
            // The cast only satisfies the list's element type; the window is looked up by address
            // and not changed.
            const int index = windows.indexOf(const_cast<QWindow*>(native));
            if (index >= 0)
                rank = index;
        }
        ranked.emplace_back(rank, dialog);
    }
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // `ranked` has one element per input dialog, dead ones included, so the write-back fills the
    // vector exactly.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        dialogs[i] = ranked[i].second;
}

zad::base::CStringUtf8 toDecimalString(std::uint32_t value)
{
    return zad::base::CStringUtf8::fromUInt32(value, 10);
}

// For example 120 gives "120_p".
zad::base::CStringUtf8 decimalTextWithPSuffix(std::uint32_t value)
{
    return toDecimalString(value) + "_p";
}

}  // namespace Poker::gui
