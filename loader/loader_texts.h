#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/string_utf8.h"
#include "loader/progress_state_holder.h"
#include "loader/update_refused.h"

namespace Poker::cc
{

// The skin's text of a key, when it has one.
using LoaderStringLookup = std::function<std::optional<zad::base::CStringUtf8>(const zad::base::CStringUtf8& key)>;

// What the loader window shows for one progress record: the text line (when it changes), the
// bar (when it changes) and whether the run has reached its download.
struct LoaderStateView
{
    std::optional<zad::base::CStringUtf8> text;
    bool setBar = false;
    int barMaximum = 0;
    int barValue = 0;
    bool downloadReached = false;
};

// The texts of the loader window over its skin's strings (a missing key shows as itself).
class CLoaderTexts
{
public:
    static constexpr const char* kProgressKey = "dlg.loader-main.progress";
    // The support's e-mail address as the client's support dialog shows it.
    static constexpr const char* kSupportAddressKey = "dlg.support.hl-email-text";
    // Frames of the progress picture: 0 to this.
    static constexpr std::uint32_t kLastFrame = 60;

    // `hasProgressImage` and `hasBar`: the skin gave the window those controls.
    CLoaderTexts(LoaderStringLookup lookup, bool hasProgressImage, bool hasBar);

    zad::base::CStringUtf8 localise(const zad::base::CStringUtf8& key) const;

    // The text line and bar for the record of a slot, with `count` downloads running (0 or 1: the
    // bar follows the record; 2 or more: the summary over the store's counters).
    LoaderStateView stateView(const ProgressRecord& record, int count, const CProgressStateHolder& store) const;

    // The progress picture's text for a download (type 3) at value of maximum: the skin's
    // "dlg.loader-main.progress" with the frame number; nothing when the window has no progress
    // picture, the skin no such text or the type is another.
    std::optional<zad::base::CStringUtf8> progressImageText(int type, int value, int maximum) const;

    // The text of the box after a failure that no other try mends: that the update is refused
    // (or cannot be installed), the failure's own text (localised when it is a key) and, where the
    // skin gives the support's e-mail address, where to turn.
    zad::base::CStringUtf8 failureBoxText(UpdateFailure failure,
                                          const zad::base::CStringUtf8& resultText) const;

    // Whole kilobytes of the bytes, groups of three digits parted by a space.
    static zad::base::CStringUtf8 groupedKilobytes(std::uint64_t bytes);

private:
    LoaderStringLookup m_lookup;
    bool m_hasProgressImage;
    bool m_hasBar;
};

}  // namespace Poker::cc
