/*
 * Keeps two process-wide records: what a skin lacked when asked, and which paths were read from
 * it. reportSkinGap remembers each gap in a set and queues new ones for takeSkinGaps, while an
 * observer installed at start-up feeds it the keys missing from the global strings. Each record
 * has its own mutex, and taking swaps the contents out under that lock. Path recording also sits
 * behind an atomic flag, so noteSkinRead returns before any locking while it is off.
 */
#include "gui/skin_gaps.h"

#include <atomic>
#include <mutex>
#include <set>
#include <utility>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"

namespace Poker::gui
{

namespace
{

// Must stay above g_observerInstalled: initialisation follows definition order, so the logger
// exists before the observer can report through it.
zad::base::logging::CLogger g_skinGapsLogger("GUI.Skin");

struct Gaps
{
    // Texts are looked up on any thread.
    std::mutex lock;
    // Survives takeSkinGaps, which empties `fresh` alone; a gap already taken is therefore not
    // queued or logged again until clearSkinGaps.
    std::set<std::pair<int, std::string>> seen;
    std::vector<SkinGap> fresh;
};

Gaps& gaps()
{
    // Built on first use, so a report made during another file's static initialisation finds it
    // ready.
    static Gaps instance;
    return instance;
}

std::atomic<bool> g_recordReads{false};

struct Reads
{
    std::mutex lock;
    std::set<std::string> paths;
};

Reads& reads()
{
    static Reads instance;
    return instance;
}

// A key of the program's texts that the global strings lack is a gap of the skin's strings too.
void recordMissingText(const zad::base::CStringUtf8& key)
{
    if (looksLikeStringKey(key))
        reportSkinGap(SkinGapKind::kString, key);
}

// Installed with the skin layer: whoever reads the gaps links this file and so its observer.
const bool g_observerInstalled = [] {
    CStringBundle::setMissingTextObserver(&recordMissingText);
    return true;
}();

}  // namespace

const char* skinGapKindName(SkinGapKind kind)
{
    switch (kind)
    {
    case SkinGapKind::kNode:
        return "node";
    case SkinGapKind::kPicture:
        return "picture";
    case SkinGapKind::kString:
        return "string";
    }
    return "node";
}

bool reportSkinGap(SkinGapKind kind, const zad::base::CStringUtf8& what)
{
    Gaps& all = gaps();
    {
        const std::lock_guard<std::mutex> guard(all.lock);
        // Kind and text form the key together: "a.b" missing both as a picture and as a string
        // makes two gaps.
        if (!all.seen.emplace(static_cast<int>(kind), std::string(what.c_str(), what.size())).second)
            return false;
        all.fresh.push_back(SkinGap{kind, what});
    }
    // Logging runs after the lock is released, so other threads' reports do not wait for the log.
    if (g_skinGapsLogger.level() <= zad::base::logging::kLevelWarn)
    {
        const zad::base::CStringUtf8 line = zad::base::CStringUtf8("The skin lacks the ") + skinGapKindName(kind) + " \"" + what + "\"";
        g_skinGapsLogger.log(zad::base::logging::kLevelWarn, line.c_str());
    }
    return true;
}

std::vector<SkinGap> takeSkinGaps()
{
    std::vector<SkinGap> taken;
    const std::lock_guard<std::mutex> guard(gaps().lock);
    taken.swap(gaps().fresh);
    return taken;
}

void clearSkinGaps()
{
    const std::lock_guard<std::mutex> guard(gaps().lock);
    gaps().seen.clear();
    gaps().fresh.clear();
}

void setSkinReadRecording(bool on)
{
    g_recordReads.store(on, std::memory_order_relaxed);
}

std::vector<std::string> takeSkinReads()
{
    std::set<std::string> taken;
    {
        const std::lock_guard<std::mutex> guard(reads().lock);
        taken.swap(reads().paths);
    }
    return std::vector<std::string>(taken.begin(), taken.end());
}

void noteSkinRead(const zad::base::CStringUtf8& path)
{
    if (!g_recordReads.load(std::memory_order_relaxed))
        return;
    const std::lock_guard<std::mutex> guard(reads().lock);
    reads().paths.emplace(path.c_str(), path.size());
}

bool looksLikeStringKey(const zad::base::CStringUtf8& text)
{
    if (text.empty())
        return false;
    bool dotted = false;
    // Starting as if after a separator makes a leading "." or "-" fail the same test as a doubled
    // one.
    char previous = '.';
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text.c_str()[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        const bool separator = c == '.' || c == '-';
        if (!letter && !separator)
            return false;
        if (separator)
        {
            // Two separators in a row, or one at the start, read as punctuation ("...", "-1").
            if (previous == '.' || previous == '-')
                return false;
            dotted = dotted || c == '.';
        }
        previous = c;
    }
    // "shop.title" passes; "shop-title" has no dot, and "Done." ends on a separator, so both fail.
    return dotted && previous != '.' && previous != '-';
}

}  // namespace Poker::gui
