/*
 * Checks how loader progress records turn into the text and bar values a window shows. Records go
 * by slot into a CProgressStateHolder, which adds up received bytes and keeps the file counts.
 * CLoaderTexts then takes one record, a count of parallel records and that holder, and answers a
 * LoaderStateView. Its strings come through a lookup callback, so a plain map stands in for a
 * skin. The holder must be filled before stateView is called, because the totals for several
 * downloads are read from it.
 */
#include "loader/loader_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "loader/update_progress_notifier.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_loader_texts_test
{
namespace
{

using zad::base::CStringUtf8;

// Holds no entry for CLoaderTexts::kProgressKey, so the frame test has to add one. The
// error-message entry is reached through a failed record's result rather than through a state.
std::map<std::string, std::string> skinStrings()
{
    return {
        {"dlg.loader-main.initializing", "Initializing..."},
        {"dlg.loader-main.pinging-server", "Connecting..."},
        {"dlg.loader-main.checking-for-updates", "Checking for updates..."},
        {"dlg.loader-main.downloading-file", "Downloading %1"},
        {"dlg.loader-main.downloading-updates", "Downloading %1 of %2 (%3 KB)"},
        {"dlg.loader-main.installing-updates", "Installing updates..."},
        {"dlg.loader-main.installing-file", "Installing %1"},
        {"dlg.loader-main.successfully-done", "Done."},
        {"dlg.loader-main.failed", "Failed: %1"},
        {"dlg.loader-main.canceled", "Canceled."},
        {"error-message.operation-failed", "The operation failed."},
    };
}

LoaderStringLookup lookupOf(std::map<std::string, std::string> strings)
{
    // The map is captured by copy, so the lookup stays valid after the caller's temporary map is
    // gone.
    return [strings](const CStringUtf8& key) -> std::optional<CStringUtf8>
    {
        const auto found = strings.find(key.c_str());
        // A missing key answers nullopt, not an empty string, which lets CLoaderTexts choose its
        // fallback.
        if (found == strings.end())
            return std::nullopt;
        return CStringUtf8(found->second.c_str());
    };
}

// The defaults make a record that carries just a state, as in record(kStateDone).
ProgressRecord record(int type, const char* text = "", int maximum = 0, int value = 0, const char* result = "")
{
    return ProgressRecord{type, CStringUtf8(text), maximum, value, CStringUtf8(result)};
}

TEST(ProgressStateHolder, BytesReceivedCountEachSlotsFileOnce)
{
    CProgressStateHolder store;
    // A slot that was never set reads as a record of type 0.
    EXPECT_EQ(store.get(3).type, 0);
    store.set(record(kStateDownloading, "a.dll", 5000, 1000), 0);
    store.set(record(kStateDownloading, "a.dll", 5000, 3000), 0);   // +2000
    store.set(record(kStateDownloading, "b.dll", 9000, 700), 2);    // a new file in slot 2: +700
    store.set(record(kStateDownloading, "c.dll", 9000, 400), 0);    // another file in slot 0: +400
    store.set(record(kStateDownloading, "c.dll", 9000, 100), 0);    // a counter going back adds nothing
    store.set(record(kStateChecking, "", 8, 2), 1);                 // no download: nothing
    // The first record counts in full, so the sum is 1000 + 2000 + 700 + 400 = 4100.
    EXPECT_EQ(store.bytesReceived(), 4100u);
    EXPECT_EQ(store.get(1).type, kStateChecking);
    EXPECT_EQ(store.get(4).type, 0);
    EXPECT_EQ(store.get(2).text, "b.dll");
    // Both counts are made nonzero first, otherwise the checks after clear() would pass without it
    // doing anything.
    store.setFilesDone(2);
    store.setFileCount(7);
    store.clear();
    EXPECT_EQ(store.bytesReceived(), 0u);
    EXPECT_EQ(store.fileCount(), 0);
    EXPECT_EQ(store.filesDone(), 0);
    EXPECT_EQ(store.get(0).text, "");
}

TEST(ProgressStateHolder, SlotsOutsideTheRangeAreIgnored)
{
    CProgressStateHolder store;
    store.set(record(kStateDownloading, "x", 1, 1), -1);
    // An index this large would land far outside the slots if it were used unchecked; both calls
    // must leave the byte sum at zero.
    store.set(record(kStateDownloading, "x", 1, 1), 1 << 30);
    EXPECT_EQ(store.bytesReceived(), 0u);
    EXPECT_EQ(store.get(-1).type, 0);
}

// Kilobytes are rounded down: 1023 bytes give 0, and the 1023 bytes beyond 1234567 KB are dropped.
// The largest 64-bit value gives 2^54 - 1, which shows that nothing overflows on the way.
TEST(LoaderTexts, KilobytesAreGroupedByThrees)
{
    const struct
    {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0"}, {1023, "0"}, {1024, "1"}, {999 * 1024, "999"}, {1000 * 1024, "1 000"},
        {std::uint64_t(1234567) * 1024 + 1023, "1 234 567"}, {~std::uint64_t(0), "18 014 398 509 481 983"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLoaderTexts::groupedKilobytes(c.bytes), c.text) << c.bytes;
}

TEST(LoaderTexts, TextOfEveryState)
{
    CLoaderTexts texts(lookupOf(skinStrings()), false, true);
    CProgressStateHolder store;
    store.setFilesDone(2);
    store.setFileCount(9);
    // Slots 0 and 1 add up to 1500 + 300 = 1800 KB, the total expected below. The values exceed
    // the maximum of 10, so the sum is not capped by it.
    store.set(record(kStateDownloading, "a", 10, 1500 * 1024), 0);
    store.set(record(kStateDownloading, "b", 10, 300 * 1024), 1);

    const struct
    {
        ProgressRecord record;
        // A count of 1 names the file, while 2 switches to the general text. For downloads that
        // text shows the files done plus one, here 2 + 1 = 3 of 9. The texts that insert a file
        // name or an error end with a line break. A failure's result is looked up as a key and,
        // when not found, shown unchanged, markup included.
        int count;
        const char* text;
    } cases[] = {
        {record(kStateInitializing), 0, "Initializing..."},
        {record(kStatePinging, "", 8, 0), 0, "Connecting..."},
        {record(kStateChecking, "", 8, 3), 0, "Checking for updates..."},
        {record(kStateDownloading, "skins/base/res.xml", 900, 10), 1, "Downloading skins/base/res.xml\n"},
        {record(kStateDownloading, "a", 900, 10), 2, "Downloading 3 of 9 (1 800 KB)"},
        {record(kStateInstalling, "", 8, 7), 0, "Installing updates..."},
        {record(kStateInstalling, "pack.zip", 8, 7), 1, "Installing pack.zip\n"},
        {record(kStateInstalling, "pack.zip", 8, 7), 2, "Installing updates..."},
        {record(kStateDone), 0, "Done."},
        {record(kStateFailed, "", 0, 0, "error-message.operation-failed"), 0, "Failed: The operation failed.\n"},
        {record(kStateFailed, "", 0, 0, "HTTP 404 <b>x</b>"), 0, "Failed: HTTP 404 <b>x</b>\n"},
        {record(kStateCanceled), 0, "Canceled."},
    };
    for (const auto& c : cases)
    {
        const LoaderStateView view = texts.stateView(c.record, c.count, store);
        // The text is optional, so the case must stop here before it is dereferenced.
        ASSERT_TRUE(view.text) << c.text;
        EXPECT_EQ(*view.text, c.text);
        // Relies on the numeric order of the state constants: the range runs from downloading
        // through done.
        EXPECT_EQ(view.downloadReached, c.record.type >= kStateDownloading && c.record.type <= kStateDone) << c.text;
        // One download or none: the bar follows the record; with more, it counts files elsewhere.
        EXPECT_EQ(view.setBar, c.count < 2) << c.text;
        // The bar's numbers are compared just when setBar is true; otherwise the view makes no
        // promise about them here.
        if (view.setBar)
        {
            EXPECT_EQ(view.barMaximum, c.record.maximum);
            EXPECT_EQ(view.barValue, c.record.value);
        }
    }
}

TEST(LoaderTexts, AMissingKeyShowsAsItselfAndNoBarIsSetWithoutOne)
{
    CLoaderTexts texts(lookupOf({}), false, false);
    CProgressStateHolder store;
    const LoaderStateView view = texts.stateView(record(kStateChecking, "", 8, 2), 0, store);
    EXPECT_EQ(*view.text, "dlg.loader-main.checking-for-updates");
    // The constructor's last argument is false here, and that alone keeps setBar off, since a
    // count of 0 would set it in the test above.
    EXPECT_FALSE(view.setBar);
}

// The frame is value * 60 / maximum, rounded down: 99 of 100 gives 59.4, so frame 59. A maximum of
// 0 gives frame 0 instead of a division by zero. The largest int pair needs a product wider than
// 32 bits to reach 60.
TEST(LoaderTexts, AProgressPictureShowsFramesZeroToSixty)
{
    std::map<std::string, std::string> strings = skinStrings();
    strings[CLoaderTexts::kProgressKey] = "frame-%1";
    CLoaderTexts texts(lookupOf(strings), true, true);
    CProgressStateHolder store;

    const struct
    {
        int value;
        int maximum;
        const char* text;
    } cases[] = {
        {0, 0, "frame-0"}, {5, 0, "frame-0"}, {0, 100, "frame-0"}, {50, 100, "frame-30"}, {99, 100, "frame-59"},
        {100, 100, "frame-60"}, {2147483647, 2147483647, "frame-60"},
    };
    for (const auto& c : cases)
    {
        const LoaderStateView view = texts.stateView(record(kStateDownloading, "f", c.maximum, c.value), 1, store);
        EXPECT_EQ(*view.text, c.text) << c.value << "/" << c.maximum;
    }
    // With several downloads the frame follows the files: the third of six is frame 30.
    store.setFilesDone(2);
    store.setFileCount(6);
    // The record's own 1 of 10 would give frame 6, so 30 proves that the file counts are used: (2
    // + 1) * 60 / 6.
    EXPECT_EQ(*texts.stateView(record(kStateDownloading, "f", 10, 1), 3, store).text, "frame-30");
    // Other states keep their texts.
    EXPECT_EQ(*texts.stateView(record(kStateChecking, "", 8, 4), 0, store).text, "Checking for updates...");

    // Without the picture, or without the skin's text, the download texts stay.
    CLoaderTexts noPicture(lookupOf(strings), false, true);
    // The frame string is present here but the picture flag is off.
    EXPECT_EQ(*noPicture.stateView(record(kStateDownloading, "f", 100, 50), 1, store).text, "Downloading f\n");
    // Here the flag is on but the string is missing. Unlike other missing keys, this one is not
    // shown as itself; the ordinary download text takes its place.
    CLoaderTexts noText(lookupOf(skinStrings()), true, true);
    EXPECT_EQ(*noText.stateView(record(kStateDownloading, "f", 100, 50), 1, store).text, "Downloading f\n");
}

}  // namespace
}  // namespace zad_loader_texts_test

}  // namespace Poker::cc
