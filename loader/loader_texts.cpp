/*
 * Turns progress records into what the loader window shows: a text line, bar values and the
 * progress picture's text. stateView picks the text by the record's state and, with fewer than two
 * downloads, lets progressImageText replace it with the picture's frame. Texts come from m_lookup,
 * which may be an empty function, so it is tested before each call. Nothing here draws: the caller
 * applies the returned view.
 */
#include "loader/loader_texts.h"

#include <string>
#include <utility>

#include "base/str_format.h"
#include "loader/update_progress_notifier.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

CLoaderTexts::CLoaderTexts(LoaderStringLookup lookup, bool hasProgressImage, bool hasBar)
    : m_lookup(std::move(lookup)), m_hasProgressImage(hasProgressImage), m_hasBar(hasBar)
{
}

CStringUtf8 CLoaderTexts::localise(const CStringUtf8& key) const
{
    if (m_lookup)
    {
        if (std::optional<CStringUtf8> text = m_lookup(key))
            return *text;
    }
    return key;
}

CStringUtf8 CLoaderTexts::groupedKilobytes(std::uint64_t bytes)
{
    // Whole division drops the rest: 1023 bytes show as "0", 1536 as "1".
    const std::string digits = std::to_string(bytes / 1024);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        // A space goes before a digit when the digits left, this one included, are a multiple of
        // three: "1234567" gets one at i = 1 (6 left) and i = 4 (3 left), giving "1 234 567".
        // Without i > 0, "123" would begin with a space.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return CStringUtf8(grouped.c_str());
}

std::optional<CStringUtf8> CLoaderTexts::progressImageText(int type, int value, int maximum) const
{
    if (!m_hasProgressImage || type != kStateDownloading || !m_lookup)
        return std::nullopt;
    // Asked directly, not through localise, which would hand back the key and hide that the skin
    // has no such text.
    const std::optional<CStringUtf8> templ = m_lookup(CStringUtf8(kProgressKey));
    if (!templ)
        return std::nullopt;
    const auto unsignedValue = static_cast<std::uint32_t>(value);
    const auto unsignedMaximum = static_cast<std::uint32_t>(maximum);
    // Widened to 64 bits before the multiplication, which could overflow 32 bits. 3 of 4 gives 3 *
    // 60 / 4 = 45; a maximum of 0 gives frame 0 instead of a division by zero.
    const std::uint64_t frame =
        unsignedMaximum == 0 ? 0 : std::uint64_t(unsignedValue) * kLastFrame / unsignedMaximum;
    return zad::base::strFormat(*templ, static_cast<unsigned>(frame));
}

CStringUtf8 CLoaderTexts::failureBoxText(UpdateFailure failure, const CStringUtf8& resultText) const
{
    CStringUtf8 text = localise(CStringUtf8(
        failure == UpdateFailure::kRefused ? "dlg.loader-main.refused" : "dlg.loader-main.not-installed"));
    if (!resultText.empty())
    {
        text += CStringUtf8("\n");
        // A finished sentence passes through unchanged, since localise returns what it does not
        // find.
        text += localise(resultText);
    }
    if (m_lookup)
    {
        // Looked up directly, so that a missing address drops the contact line instead of showing
        // its key.
        const std::optional<CStringUtf8> address = m_lookup(CStringUtf8(kSupportAddressKey));
        if (address && !address->empty())
        {
            text += CStringUtf8("\n");
            text += zad::base::strFormat(localise(CStringUtf8("dlg.loader-main.contact-support")), *address);
        }
    }
    return text;
}

LoaderStateView CLoaderTexts::stateView(const ProgressRecord& record, int count,
                                        const CProgressStateHolder& store) const
{
    LoaderStateView view;
    view.downloadReached = record.type == kStateDownloading || record.type == kStateInstalling ||
                           record.type == kStateDone;
    const auto withLine = [&](const char* key, const CStringUtf8& argument)
    {
        CStringUtf8 text(argument);
        text += CStringUtf8("\n");
        return zad::base::strFormat(localise(CStringUtf8(key)), text);
    };
    switch (record.type)
    {
        case kStateInitializing:
            view.text = localise(CStringUtf8("dlg.loader-main.initializing"));
            break;
        case kStatePinging:
            view.text = localise(CStringUtf8("dlg.loader-main.pinging-server"));
            break;
        case kStateChecking:
            view.text = localise(CStringUtf8("dlg.loader-main.checking-for-updates"));
            break;
        case kStateDownloading:
            // The file under way counts as well: with 2 of 5 done the frame is 3 * 60 / 5 = 36.
            // Without a picture text the words below are used.
            view.text = progressImageText(kStateDownloading, store.filesDone() + 1, store.fileCount());
            if (view.text)
                break;
            if (count < 2)
                view.text = withLine("dlg.loader-main.downloading-file", record.text);
            else
                view.text = zad::base::strFormat(localise(CStringUtf8("dlg.loader-main.downloading-updates")),
                                                  store.filesDone() + 1, store.fileCount(),
                                                  groupedKilobytes(store.bytesReceived()));
            break;
        case kStateInstalling:
            if (record.text.empty() || count > 1)
                view.text = localise(CStringUtf8("dlg.loader-main.installing-updates"));
            else
                view.text = withLine("dlg.loader-main.installing-file", record.text);
            break;
        case kStateDone:
            view.text = localise(CStringUtf8("dlg.loader-main.successfully-done"));
            break;
        case kStateFailed:
            view.text = withLine("dlg.loader-main.failed", localise(record.resultText));
            break;
        case kStateCanceled:
            view.text = localise(CStringUtf8("dlg.loader-main.canceled"));
            break;
        // An unknown state leaves the text unset, so the window keeps its present line.
        default:
            break;
    }
    if (count < 2)
    {
        if (m_hasBar)
        {
            view.setBar = true;
            view.barMaximum = record.maximum;
            view.barValue = record.value;
        }
        // For a single download the record's own value and maximum replace the frame worked out
        // from the file counts above. In other states this yields nothing and the text stays.
        if (std::optional<CStringUtf8> frame = progressImageText(record.type, record.value, record.maximum))
            view.text = frame;
    }
    return view;
}

}  // namespace Poker::cc
