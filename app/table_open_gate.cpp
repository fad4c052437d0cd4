/*
 * Runs the checks between a request to open a table and its window, in a fixed order: password
 * already being asked, window already open, player tag, window limit, then confirmation or
 * password. A check that stops the opening returns false, and a request that passes them all ends
 * in continueOpening. The only state kept between calls is the set of window keys whose password
 * is being asked; every effect on windows goes through the ITableOpenSteps passed in.
 */
#include "app/table_open_gate.h"

#include <algorithm>
#include <memory>

#include "config/core/string_bundle.h"
#include "protocol/records/table_info.h"
#include "services/table_window_key.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kProductName = "Vantor Poker";

bool asksPassword(const Poker::CTableInfo& table)
{
    return (table.m_flags & Poker::CTableInfoPermanent::kFlagPrivate) != 0;
}

}  // namespace

CStringUtf8 CTableOpenGate::tableKey(const Poker::CTableInfo& table, std::uint32_t entryIndex)
{
    return Poker::gui::makeTableWindowKey((table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0, table.m_id,
                                          false, entryIndex);
}

bool CTableOpenGate::tagsMatch(const CStringUtf8& tableTag, const CStringUtf8& playerTag)
{
    const CStringUtf8 wanted = tableTag.trim();
    if (wanted.empty())
        return true;
    return wanted.toLower() == playerTag.trim().toLower();
}

bool CTableOpenGate::openTable(const Poker::CTableInfo& table, std::uint32_t entryIndex, ITableOpenSteps& steps)
{
    const CStringUtf8 key = tableKey(table, entryIndex);
    // The password of this very window is being asked: the first opening goes on.
    if (isWaiting(key))
        return false;
    if (steps.raiseTableWindow(key))
        return false;
    // The server sends the entry count as a byte; bounded all the same.
    const std::uint32_t entries = std::min<std::uint32_t>(table.m_ffMaxEntries, kMaxEntryKeys);
    // With three entries and entryIndex 1, the keys of entries 0 and 2 are tried here, since that
    // of entry 1 was tried above.
    for (std::uint32_t other = 0; other < entries; ++other)
    {
        if (other != entryIndex && steps.raiseTableWindow(tableKey(table, other)))
            return false;
    }

    // The player's tag is fetched last, so the user lock is taken only for cash tables that
    // require a tag.
    if (table.m_tour == 0 && table.m_requirePlayerTag && !tagsMatch(table.m_tag, steps.playerTag()))
    {
        steps.showInformation(CStringBundle::getGlobalText("dlg.mainlobby.error.tags-mismatch"),
                              CStringBundle::getGlobalText("common-string.server"));
        return false;
    }

    const std::uint32_t limit = static_cast<std::uint32_t>(steps.maxTableDialogs());
    // Reaching the limit already refuses: with a limit of 4, a fourth window may open but a fifth
    // may not.
    if (steps.countLimitedWindows() >= limit)
    {
        // Done before the parent check, so the table leaves the waiting set even when no warning
        // can be shown.
        steps.forgetWaitingTable(table.m_id);
        if (steps.hasParentDialog())
            steps.showWarning(CStringBundle::getGlobalTextWithArgs("error-message.too-many-open-tables", limit),
                              kProductName);
        return false;
    }

    // Handled ahead of the password branch because this confirmation collects the password itself;
    // a private play-now table is thus asked once.
    if (table.m_balancedMode == kPlayNowMode)
    {
        CStringUtf8 password;
        if (!steps.confirmPlayNow(table, password))
            return false;
        // A request the model refused (a password the strategy cannot carry) opened nothing.
        return steps.continueOpening(table, asksPassword(table) ? password : CStringUtf8());
    }
    if (asksPassword(table))
        return askPasswordAndOpen(table, key, steps);
    return steps.continueOpening(table, CStringUtf8());
}

bool CTableOpenGate::askPasswordAndOpen(const Poker::CTableInfo& table, const CStringUtf8& key,
                                        ITableOpenSteps& steps)
{
    struct Wait
    {
        bool done = false;
        bool opened = false;
    };
    // Shared with the dialog's completion, which may outlive this call if the dialog is kept.
    auto wait = std::make_shared<Wait>();
    m_waiting.insert(key);
    // Removes the key on every way out, exceptions included. A key left behind would make
    // openTable refuse this window from then on.
    struct Unmark
    {
        std::set<CStringUtf8, ByteOrder>& waiting;
        const CStringUtf8& key;
        ~Unmark() { waiting.erase(key); }
    } unmark{m_waiting, key};

    const Poker::CTableInfo copy = table;
    steps.askTablePassword(table, [wait, copy, &steps](bool confirmed, const CStringUtf8& password) {
        if (wait->done)
            return;
        // Set before the opening starts, so that a repeated call of the completion returns at the
        // check above.
        wait->done = true;
        if (confirmed)
            wait->opened = steps.continueOpening(copy, password);
    });
    while (!wait->done)
        steps.waitRound();
    return wait->opened;
}

}  // namespace Poker::cc
