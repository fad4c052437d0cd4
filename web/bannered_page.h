#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/string_utf8.h"

namespace zad::base::xml
{
class CXmlElem;
}

namespace Poker::forms
{

// What a bannered form does with the texts of its page, kept apart from the windows so that each
// rule is one function: the page address's extra items, the skin's page scripts, the script
// arguments and the page's "select-file" command. No state; any thread.

// The value of the "widgetType" item of the query after the first "?" of an address (first item
// of that name, percent-decoded); nullopt without one.
std::optional<zad::base::CStringUtf8> widgetTypeInAddress(const zad::base::CStringUtf8& address);

// The items a page of a web widget gets: "widgetType", then "webApiUrl" when that address is set,
// then "currencyForShow" unless `currencyForShow` is nullopt. Each replaces an item of its name.
zad::base::CStringUtf8 addWidgetItems(const zad::base::CStringUtf8& address, const zad::base::CStringUtf8& widgetType,
                                      const zad::base::CStringUtf8& webApiUrl,
                                      const std::optional<zad::base::CStringUtf8>& currencyForShow);

// "currencyForShow" for a display money type: empty without one ('_'), the currency's ISO code
// when it has one, nullopt (left out) when the currency has none.
std::optional<zad::base::CStringUtf8> currencyForShow(bool hasDisplayMoneyType, const zad::base::CStringUtf8& isoCode);

// The page scripts of a form node's "scripts" child: each "script" with an "id" whose text,
// white space trimmed, is not empty; a later id replaces an earlier one. A null element gives none.
using PageScripts = std::map<std::string, zad::base::CStringUtf8>;
PageScripts readPageScripts(const zad::base::xml::CXmlElem& formNode);

// A text as a script literal: a JSON string, U+2028 and U+2029 escaped as well, so that whatever
// the text holds it stays one string of the script.
zad::base::CStringUtf8 scriptLiteral(const zad::base::CStringUtf8& text);

// At most this many arguments fill a script's placeholders.
constexpr std::size_t kMaxScriptArguments = 7;

// The script of a skin text and its arguments: without arguments the text as it is; with 1 to 7,
// "%k" (k up to the count) becomes the k-th argument as a script literal, "%" before any other
// character leaves that character alone ("%%" gives "%", a digit beyond the count stands alone)
// and a final "%" goes. Nullopt with more than 7 arguments.
std::optional<zad::base::CStringUtf8> expandScriptText(const zad::base::CStringUtf8& text,
                                                       const std::vector<zad::base::CStringUtf8>& arguments);

// What a page asks for with "select-file": an image (no formats, or image formats), a video file
// of some patterns, or nothing it can have.
struct CFileRequest
{
    enum class Kind
    {
        kNone,
        kImage,
        kVideo,
    };
    Kind kind = Kind::kNone;
    zad::base::CStringUtf8 id;
    // "*.mp4;*.webm" for "video/mp4,video/webm".
    zad::base::CStringUtf8 patterns;
    // Bytes; 0 is no limit of the page's (a value that is no decimal number reads as 0).
    std::uint64_t maxSize = 0;
};

// Nullopt for a command other than "select-file…"; the items of its query otherwise (the first of
// a repeated name counts).
std::optional<CFileRequest> parseSelectFileCommand(const zad::base::CStringUtf8& command);

}  // namespace Poker::forms
