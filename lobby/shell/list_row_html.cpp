/*
 * Turns the buttons of one shared row panel into a line of rich text, so that the panel can be
 * drawn as text in many list rows. buildRowHtml collects the button windows, sorts them from left
 * to right, pads each word by measuring it, and puts a widened delimiter before all but the first.
 * Widths are measured on plain text with ordinary spaces while the HTML gets non-breaking ones, so
 * each padding step has to change both strings alike.
 */
#include "lobby/shell/list_row_html.h"

#include <QColor>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/critical_section.h"
#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/position.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kNbsp = "&nbsp;";
constexpr const char* kDefaultDelimiter = "|";
constexpr int kDisabledAlpha = 0x90;

std::string toStd(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

CStringUtf8 fromStd(const std::string& text)
{
    return CStringUtf8(text.data(), text.size());
}

std::int32_t textWidth(const Poker::scl::IWindow& window, const std::string& text,
                       const Poker::scl::CFontDescription& font)
{
    Poker::scl::CSize size;
    window.measureText(size, fromStd(text), 0, &font);
    return size.width;
}

// "#AARRGGBB" of the font's colour, the alpha replaced for a faded word.
std::string colourText(const QColor& colour, bool faded)
{
    char buffer[16];
    // A '#', eight hex digits and the closing null take 10 of the 16 bytes. Opaque red gives
    // "#FFFF0000", faded "#90FF0000".
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", faded ? kDisabledAlpha : colour.alpha(), colour.red(),
                  colour.green(), colour.blue());
    return buffer;
}

// The global strings' text of the key, else "|"; the skin's strings are not asked.
CStringUtf8 delimiterText(const CStringUtf8& key)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    // findText hands back a pointer, so the lock has to last until the text has been copied into
    // the return value.
    zad::base::CCriticalSectionLock lock(holder.lock);
    if (const CStringUtf8* text = holder.bundle.findText(key, holder.suffix))
        return *text;
    return kDefaultDelimiter;
}

// HTML folds a run of ordinary spaces into one, which would undo the padding. This has to run
// after escapeHtml, which would otherwise turn the "&" of each "&nbsp;" into "&amp;".
std::string replaceSpaces(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == ' ')
            out += kNbsp;
        else
            out += c;
    }
    return out;
}


}  // namespace

CStringUtf8 joinStrings(const std::vector<CStringUtf8>& strings, const CStringUtf8& separator)
{
    std::string result;
    const std::string sep = toStd(separator);
    for (const CStringUtf8& s : strings)
    {
        // The test looks at the result so far, not at the position: with "," the strings "", "a",
        // "", "b" give "a,,b".
        if (!result.empty())
            result += sep;
        result += toStd(s);
    }
    return fromStd(result);
}

CStringUtf8 escapeHtml(const CStringUtf8& text)
{
    std::string out;
    for (char c : toStd(text))
    {
        // The source is read once, character by character, so the "&" of an entity just written is
        // not escaped again.
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return fromStd(out);
}

CStringUtf8 buildRowHtml(const IAbstractListItemBuiltInPanel& panel, const std::vector<Poker::scl::IButton*>& buttons,
                         const QPoint& point)
{
    struct Word
    {
        Poker::scl::IButton* button;
        Poker::scl::IWindow* window;
        Poker::scl::CPosition rect;
    };
    std::vector<Word> words;
    std::int32_t maxWidth = 0;
    for (Poker::scl::IButton* button : buttons)
    {
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        if (window == nullptr)
            continue;
        const Poker::scl::CPosition rect = window->windowRect();
        maxWidth = std::max(maxWidth, rect.width);
        words.push_back(Word{button, window, rect});
    }
    // The order matters beyond the display, as each gap below is measured from the word before.
    // Buttons with the same left edge keep the caller's order.
    std::stable_sort(words.begin(), words.end(),
                     [](const Word& a, const Word& b) { return a.rect.left() < b.rect.left(); });

    std::vector<CStringUtf8> pieces;
    std::string delimiterColour;
    CStringUtf8 delimiterBase;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        const Word& word = words[i];
        const bool hovered = word.rect.contains(point);
        const Poker::scl::CFontDescription& font = hovered ? word.window->hoverFont() : word.window->font();
        const std::string text = toStd(word.window->text());
        // Stands for the three non-breaking spaces on each side of the piece below. The two must
        // stay alike, since the padding is judged by the width of this string.
        std::string measured = "   " + text + "   ";
        std::string piece = std::string("&nbsp;&nbsp;&nbsp;<font style=\"color:") +
                            colourText(font.color(), !word.window->isEnabled()) +
                            "; text-decoration:" + (hovered ? "underline" : "none") + ";\">" +
                            toStd(escapeHtml(word.window->text())) + "</font>&nbsp;&nbsp;&nbsp;";

        // One space per pass; a space of no width stops after as many passes as pixels.
        const std::int32_t anchor = word.button->buttonControl() != nullptr
                                        ? word.button->buttonControl()->designPosition.hAnchor
                                        : Poker::scl::CPosition::kAnchorStart;
        bool front = true;
        // Stops at the first width that reaches maxWidth, so a word may end slightly wider. From
        // 40 pixels towards 50 with a space of 4, the widths go 44, 48, 52: three spaces.
        for (std::int32_t pass = 0; pass < maxWidth && textWidth(*word.window, measured, font) < maxWidth; ++pass)
        {
            measured += ' ';
            // A word anchored at the end gets all its padding in front, one anchored at the start
            // all behind, and a centred one takes turns, beginning in front.
            const bool inFront = anchor == Poker::scl::CPosition::kAnchorEnd ||
                                 (anchor == Poker::scl::CPosition::kAnchorCentre && front);
            piece = inFront ? kNbsp + piece : piece + kNbsp;
            front = !front;
        }

        if (i == 0)
        {
            // All delimiters of the row take the first word's normal colour, also when that word
            // is disabled or under the mouse.
            delimiterColour = colourText(word.window->font().color(), false);
        }
        else
        {
            if (delimiterBase.empty())
                delimiterBase = delimiterText(panel.delimiterTextKey());
            std::string delimiter = toStd(delimiterBase);
            // Taken in 64 bits so that the subtraction cannot overflow. Words that touch or
            // overlap give a gap of zero or less, and the delimiter then stays as it is.
            const std::int64_t gap = std::int64_t{word.rect.left()} - words[i - 1].rect.right();
            bool behind = true;
            for (std::int64_t pass = 0;
                 pass < gap && textWidth(*word.window, delimiter, word.window->font()) < gap; ++pass)
            {
                delimiter = behind ? delimiter + ' ' : ' ' + delimiter;
                behind = !behind;
            }
            piece = "<font color=\"" + delimiterColour + "\">" + replaceSpaces(toStd(escapeHtml(fromStd(delimiter)))) +
                    "</font>" + piece;
        }
        pieces.push_back(fromStd(piece));
    }
    return joinStrings(pieces, CStringUtf8());
}

}  // namespace Poker::forms
