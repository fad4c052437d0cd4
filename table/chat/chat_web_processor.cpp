/*
 * Turns a chat message into styled segments and a JavaScript call that adds a row to the web chat
 * view, gathering its plain text on the way. renderMessage decides whether and how a message
 * appears, puts the header into m_row and fills the body through walkMarkup, or through
 * renderPlain as the fallback. These helpers write to the last segment of m_row, so it must not be
 * empty when they run. postTypedMessage goes the opposite way, from the input field to a server
 * request, unless handleChatBotCommand answers locally.
 */
#include "table/chat/chat_web_processor.h"

#include <tinyxml.h>

#include <QString>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_options_holder.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/evaluator/poker_combination.h"
#include "protocol/records/card_names.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/fast_message_info.h"
#include "scl/banner.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/card_texts.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

// Card codes run from 0 to 51; the two low bits give the suit and the remaining ones the rank, as
// renderCards splits them.
constexpr std::int32_t kLastCardCode = 51;
constexpr const char* kAdminAuthor = "ADMIN_PRIVATE";

// Code points of UTF-8 bytes; a byte that begins no sequence reads as U+FFFD.
std::u32string toCodePoints(const char* p, const char* end)
{
    std::u32string out;
    while (p < end)
    {
        const auto lead = static_cast<unsigned char>(*p);
        const int length = zad::base::utf8LeadLength(lead);
        // A single byte, an unusable lead or a sequence cut off by the end uses up one byte; a
        // one-byte character passes through and the rest becomes U+FFFD.
        if (length <= 1 || length > 4 || end - p < length)
        {
            out.push_back(length == 1 ? lead : 0xFFFDu);
            ++p;
            continue;
        }
        // The mask leaves the payload bits of the lead byte: for E2 82 AC the length is 3, the
        // mask 0x0F and the start value 2, which the loop extends to 0x82 and then to 0x20AC.
        std::uint32_t value = lead & (0xFFu >> (length + 1));
        bool good = true;
        for (int i = 1; i < length && good; ++i)
        {
            const auto next = static_cast<unsigned char>(p[i]);
            good = (next & 0xC0u) == 0x80u;
            value = (value << 6) | (next & 0x3Fu);
        }
        // Just the lead byte is dropped, so the byte that broke the sequence is examined again as
        // a possible start and a valid character there is not lost.
        if (!good)
        {
            out.push_back(0xFFFDu);
            ++p;
            continue;
        }
        out.push_back(value);
        p += length;
    }
    return out;
}

std::u32string toCodePoints(const CStringUtf8& text)
{
    return toCodePoints(text.c_str(), text.c_str() + text.size());
}

void appendCodePoints(CStringUtf8& out, const char32_t* begin, const char32_t* end)
{
    char bytes[8];
    for (const char32_t* p = begin; p != end; ++p)
    {
        const int length = zad::base::encodeUtf8(static_cast<std::uint32_t>(*p) & 0x7FFFFFFFu, bytes);
        out.append(bytes, bytes + length);
    }
}

// The last code point of a text (0 for an empty one), read back from its end.
char32_t lastCodePoint(const CStringUtf8& text)
{
    const char* begin = text.c_str();
    const char* p = begin + text.size();
    std::size_t steps = 0;
    // Continuation bytes have the form 10xxxxxx; stepping back over them finds the start of the
    // last character. Four steps cover the longest sequence toCodePoints accepts, so the whole
    // text need not be decoded.
    while (p > begin && steps < 4)
    {
        --p;
        ++steps;
        if ((static_cast<unsigned char>(*p) & 0xC0u) != 0x80u)
            break;
    }
    const std::u32string last = toCodePoints(p, begin + text.size());
    return last.empty() ? 0 : last.back();
}

CStringUtf8 fromCodePoints(const std::u32string& text)
{
    CStringUtf8 out;
    appendCodePoints(out, text.data(), text.data() + text.size());
    return out;
}

// Decides where a player's name may begin or end in renderPlain. Characters not listed, such as an
// underscore or a quote, count as part of a word and prevent a match.
bool isNameSeparator(char32_t c)
{
    switch (c)
    {
    case ' ': case '\r': case '\n': case '.': case ',': case '!': case '?':
    case '-': case ';': case ':': case '(': case ')':
        return true;
    default:
        return false;
    }
}

// Packs red into the lowest byte and alpha into the highest: opaque (255, 128, 0) gives
// 0xFF0080FF. chatColourText unpacks the same layout.
std::uint32_t colourWord(const QColor& colour)
{
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16) | (static_cast<std::uint32_t>(colour.alpha()) << 24);
}

const scl::IWindow* windowOf(const scl::IBanner* view)
{
    return dynamic_cast<const scl::IWindow*>(view);
}

// A null view and a view that is not a window both count as invalid, since the cast yields null
// for them.
bool isValidView(const scl::IBanner* view)
{
    const scl::IWindow* window = windowOf(view);
    return window != nullptr && window->isValid();
}

CStringUtf8 lowerName(const TiXmlNode* node)
{
    return CStringUtf8(node->Value() != nullptr ? node->Value() : "").toLower();
}

// The output value keeps its former content when the attribute is missing; an attribute that is
// present but empty gives true and an empty text.
bool hasAttribute(const TiXmlElement* element, const char* name, CStringUtf8& value)
{
    const char* text = element->Attribute(name);
    if (text == nullptr)
        return false;
    value = CStringUtf8(text);
    return true;
}

}  // namespace

// What a mark-up walk shares between its levels.
struct CChatWebProcessor::Walk
{
    // When false, appendText adds nothing to the row but still returns lengths, and the plain text
    // is gathered as usual.
    bool viewValid = false;
};

CChatWebProcessor::CChatWebProcessor(gui::IPokerDialog* owner, const gui::CGameDataHelperBase* tableData,
                                     const gui::CGameOptionsHolder* options, const ChatFontRegistry& fonts,
                                     const std::vector<std::uint32_t>& colours, const RowBackgrounds& rowBackgrounds,
                                     const ImageMap& cardImages, const ImageMap& emoticons, bool dealerView)
    : CChatBaseProcessor(owner, tableData, options, dealerView),
      m_fonts(fonts),
      m_colours(colours),
      m_rowBackgrounds(rowBackgrounds),
      m_cardImages(cardImages),
      m_emoticons(emoticons)
{
    rebuildEmoticonLengths();
}

CChatWebProcessor::~CChatWebProcessor() = default;

// Derives the lookup tables from m_emoticons, so it has to run again after that map changes.
// m_codes leads from the decoded code back to the UTF-8 key under which the picture is stored.
void CChatWebProcessor::rebuildEmoticonLengths()
{
    m_htmlContext.pictures.clear();
    m_codeLengths.clear();
    m_codes.clear();
    for (const auto& entry : m_emoticons)
    {
        std::u32string code = toCodePoints(entry.first);
        // An empty code would match everywhere with length 0, and the loop in appendEmoticons
        // would stop advancing.
        if (code.empty())
            continue;
        m_codeLengths.insert(code.size());
        m_codes.emplace(std::move(code), entry.first);
    }
}

void CChatWebProcessor::defaultStyle(CChatSegment& segment, const scl::IWindow* view) const
{
    segment.fonts = &m_fonts;
    // Colour, pixel size and boldness below are taken from this font, so it is set first; without
    // a view they come from the font the segment already has.
    if (view != nullptr)
        segment.font = view->font();
    segment.text.clear();
    segment.image.reset();
    segment.weight.clear();
    segment.colour = colourWord(segment.font.color());
    segment.pixelSize = scl::pointsToPixels(segment.font.pointSize());
    segment.bold = segment.font.bold();
}

void CChatWebProcessor::addPlainText(const CStringUtf8& text)
{
    if (!m_plainText.empty())
        m_plainText.appendAscii(' ');
    m_plainText += text;
}

void CChatWebProcessor::renderMessage(const Poker::CChatMessageInfo& message, bool showDealerMessages,
                                      scl::IBanner* view, bool manageScrolling)
{
    // Both results are cleared ahead of the early returns, so a dropped message leaves nothing of
    // the previous one behind.
    m_plainText.clear();
    m_row.clear();
    CStringUtf8 text = message.m_message;
    const cdm::CClientDataModel* model = m_tableData != nullptr ? m_tableData->dataModel() : nullptr;

    if (message.m_messageType == kFastMessageType)
    {
        if (model == nullptr)
            return;
        // A fast message carries an id in place of its text. A text that is not a number, the id 0
        // and an id the model does not know all end here without a row.
        std::uint32_t id = 0;
        try
        {
            id = text.toUInt32();
        }
        catch (const zad::base::EException&)
        {
            return;
        }
        const auto messages = model->getFastMessages();
        const auto found = messages.find(id);
        if (id == 0 || found == messages.end())
            return;
        text = found->second.m_translated_name.empty() ? found->second.m_message_name
                                                         : found->second.m_translated_name;
    }
    else if (message.m_messageType == kSeatEmojiType)
    {
        return;
    }

    // The kind decides what is shown at all, with or without a view: a dropped message leaves
    // no bubble text either, and an action never shows its BEL.
    const bool admin = message.m_authorId == 0 && message.m_author == CStringUtf8(kAdminAuthor);
    // Author id 0 covers both kinds of system message and the admin name tells them apart; with
    // any other name the message is the dealer's.
    const bool dealer = message.m_authorId == 0 && !admin;
    const bool action = !admin && !dealer && !text.empty() && text.c_str()[0] == '\a';
    // A dealer view shows dealer messages whatever the caller's flag says. The next test hides
    // ordinary player messages there, while actions pass both tests.
    if (dealer && !showDealerMessages && !m_dealerView)
        return;
    if (!admin && !dealer && !action && (m_settings.hidePlayersMessage || m_dealerView))
        return;
    if (action)
        text = CStringUtf8(text.c_str() + 1, text.size() - 1);
    const Kind kind = admin ? kAdmin : dealer ? kDealer : action ? kAction : kPlayer;

    const bool viewValid = isValidView(view);
    const bool ownerAlive = m_owner != nullptr && gui::IPokerDialog::isAlive(m_owner);
    const scl::IWindow* window = viewValid ? windowOf(view) : nullptr;
    CChatSegment segment;
    if (viewValid)
    {
        CStringUtf8 messageStart("> ");
        CStringUtf8 separator("> ");
        bool startBeforeAuthor = false;
        if (ownerAlive)
        {
            gui::CResLoader& skin = m_owner->getResLoader();
            const CStringUtf8 node = m_owner->getSkinNodeName() + "/chat-properties";
            if (skin.hasNode(node))
            {
                const zad::base::xml::CXmlElem element = skin.findNode(node);
                // The presence of the attribute is tested, not its text: a skin can thus choose an
                // empty value, while a missing attribute keeps the default.
                if (element.hasAttribute("new-message-start"))
                    messageStart = skin.getAttribute(node, "new-message-start");
                if (element.hasAttribute("author-message-separator"))
                    separator = skin.getAttribute(node, "author-message-separator");
                startBeforeAuthor = skin.getAttribute(node, "need-message-start-before-author") == CStringUtf8("true");
            }
        }

        defaultStyle(segment, window);
        CStringUtf8 header;
        if (m_settings.showChatTime)
        {
            header += ownerAlive ? m_owner->formatTime(message.m_creationTime, QString())
                              : message.m_creationTime;
            if (!dealer)
                header.appendAscii(' ');
        }
        if (startBeforeAuthor)
            header += messageStart;
        // The author name sent with the message is the fallback when the string bundle has no
        // admin title.
        if (admin)
            header += ::hasString("dlg.table.admin") ? CStringBundle::getGlobalText("dlg.table.admin") : message.m_author;
        else if (dealer)
            header += CStringBundle::getGlobalText("dlg.table.dealer");
        else
            header += message.m_author;
        header += separator;
        segment.text = header;
        // A size of zero or less counts as not set and leaves the size taken from the view's font.
        if (m_settings.authorTextSize > 0)
            segment.pixelSize = scl::pointsToPixels(m_settings.authorTextSize);
        if (!m_settings.authorTextWeight.empty())
            segment.weight = m_settings.authorTextWeight;
        segment.bold = dealer || admin;
        // The configured colour comes first, then the palette entry if the palette is long enough;
        // otherwise the font colour from defaultStyle remains.
        if (m_settings.authorColor != CChatDisplaySettings::kUnset)
            segment.colour = m_settings.authorColor;
        else if (m_colours.size() > kAuthor)
            segment.colour = m_colours[kAuthor];
        // The row receives a copy, so the same variable can be reset and reused for the message
        // body.
        m_row.push_back(segment);

        defaultStyle(segment, window);
        // The kind doubles as an index into m_colours; the test keeps a short palette from being
        // read past its end.
        if (kind < m_colours.size())
            segment.colour = m_colours[kind];
        double size = -1.0;
        const CStringUtf8* weight = nullptr;
        std::uint32_t colour = CChatDisplaySettings::kUnset;
        // Every branch, the default one included, points weight at a setting, so the dereference
        // after the switch does not meet null.
        switch (kind)
        {
        case kPlayer:
            size = m_settings.playerTextSize;
            weight = &m_settings.playerTextWeight;
            colour = m_settings.playerColor;
            break;
        case kDealer:
            size = m_settings.dealerTextSize;
            weight = &m_settings.dealerTextWeight;
            colour = m_settings.dealerColor;
            break;
        case kAction:
            size = m_settings.actionTextSize;
            weight = &m_settings.actionTextWeight;
            colour = m_settings.actionColor;
            break;
        default:
            size = m_settings.adminTextSize;
            weight = &m_settings.adminTextWeight;
            colour = m_settings.adminColor;
            break;
        }
        if (size > 0)
            segment.pixelSize = scl::pointsToPixels(size);
        if (!weight->empty())
            segment.weight = *weight;
        if (colour != CChatDisplaySettings::kUnset)
            segment.colour = colour;
        m_row.push_back(segment);
    }
    else
    {
        // Without a view there is no header, yet one blank segment is needed: the body helpers use
        // m_row.back(), which is undefined on an empty row.
        defaultStyle(segment, nullptr);
        m_row.push_back(segment);
    }

    bool walked = false;
    if (model != nullptr && model->miniConfig().get(&CMiniConfigValues::EnableXMLExtensionInChat))
    {
        // The wrapper gives the parser a single root even when the message mixes loose text with
        // several elements.
        CStringUtf8 document("<chat-message>");
        document += text;
        document += CStringUtf8("</chat-message>");
        // The walk recurses once per level: deep mark-up is shown as the text it is.
        if (zad::base::xml::CXmlDocument::nestingDepth(document.c_str(), kMaxMarkupDepth) <= kMaxMarkupDepth)
        {
            try
            {
                zad::base::xml::CXmlDocument parsed;
                parsed.parse(document);
                // A text that closes the wrapper itself is no mark-up: shown as it was typed.
                if (parsed.isOneWholeElement())
                {
                    Walk walk;
                    walk.viewValid = viewValid;
                    // The walk may throw after part of the body is written. This copy brings the
                    // row back to the header alone, so that renderPlain does not show that part
                    // twice.
                    const std::vector<CChatSegment> header(m_row.begin(), m_row.end());
                    try
                    {
                        // The root is the wrapper itself, at depth 0. Its tag has no special
                        // branch, so the walk passes through it and the message's own mark-up
                        // starts at depth 1.
                        walkMarkup(parsed.root().node(), walk, 0, 0);
                        walked = true;
                    }
                    catch (...)
                    {
                        m_row = header;
                        m_plainText.clear();
                        throw;
                    }
                }
            }
            catch (const zad::base::EException&)
            {
                walked = false;
            }
        }
    }
    // Reached with mark-up switched off, nested too deeply, not parsed, or not forming one whole
    // element.
    if (!walked)
        renderPlain(toCodePoints(text));

    // Without a valid view no script is run, but the plain text gathered above is still there for
    // the caller.
    if (!m_row.empty() && viewValid)
    {
        std::string script;
        script.reserve(256 + 160 * m_row.size());
        script += "addChatMessageItem( \"";
        CChatHtmlContext fresh = chatHtmlContext();
        // The stored context is kept while folder and device factor stay the same, so its pictures
        // carry over from one message to the next; a change in either replaces the context whole.
        if (fresh.appDataFolder != m_htmlContext.appDataFolder || fresh.deviceFactor != m_htmlContext.deviceFactor)
            m_htmlContext = std::move(fresh);
        // The pieces land inside the double-quoted string literal opened above, the first argument
        // of the page's function.
        for (const CChatSegment& piece : m_row)
            appendHtml(script, piece, m_htmlContext);
        script += "\", ";
        script += m_oddRow ? "true" : "false";
        script += ", ";
        script += manageScrolling ? "true" : "false";
        script += " );";
        view->runJavaScript(CStringUtf8(script.c_str(), script.size()), true);
        // The stripe flips after a row was sent, so dropped messages and calls without a view do
        // not disturb the alternation.
        m_oddRow = !m_oddRow;
    }
}

// Joins the names displayed at the seats with those in the table's player list; a name found in
// both appears once, because the set drops duplicates.
std::set<std::u32string> CChatWebProcessor::playerNames() const
{
    std::set<std::u32string> names;
    if (m_tableData == nullptr)
        return names;
    if (const auto& state = m_tableData->gameState(); state != nullptr)
    {
        for (const Poker::CClientSeat& seat : state->seats)
        {
            if (seat.id == 0 && seat.nk.empty())
                continue;
            std::u32string name = toCodePoints(displayedPlayerName(seat.nk, seat.dn));
            // An empty name would be found at every position of the text in renderPlain.
            if (!name.empty())
                names.insert(std::move(name));
        }
    }
    if (cdm::CClientDataModel* model = m_tableData->dataModel(); model != nullptr)
    {
        for (const Poker::CTablePlayerInfo& row : model->tables().getTablePlayerList(m_tableData->tableInfo().m_id))
        {
            std::u32string name = toCodePoints(displayedPlayerName(row.m_playerNick, row.m_displayName));
            if (!name.empty())
                names.insert(std::move(name));
        }
    }
    return names;
}

// Finds the whole-word player names first, then cuts the text into alternating normal and bold
// segments at the end of m_row.
void CChatWebProcessor::renderPlain(const std::u32string& text)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (const std::u32string& name : playerNames())
    {
        for (std::size_t at = text.find(name); at != std::u32string::npos; at = text.find(name, at + 1))
        {
            const std::size_t end = at + name.size();
            // With the name Ann, "Ann, Anna" matches at 0, where a comma follows, but not at 5,
            // where a letter follows. The two ends of the text count as separators.
            const bool before = at == 0 || isNameSeparator(text[at - 1]);
            const bool after = end == text.size() || isNameSeparator(text[end]);
            if (before && after)
                ranges.emplace_back(at, end);
        }
    }
    // Merging relies on ranges ordered by their start. In "Big Joe calls" with players Big and Big
    // Joe, (0,3) and (0,7) become (0,7); kept apart, the shared letters would be written twice.
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<std::size_t, std::size_t>> merged;
    for (const auto& range : ranges)
    {
        if (!merged.empty() && range.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }

    std::size_t position = 0;
    for (const auto& range : merged)
    {
        appendCodePoints(m_row.back().text, text.data() + position, text.data() + range.first);
        // The copy carries font, colour and size over to the name, so that it differs from its
        // surroundings in boldness alone.
        CChatSegment name = m_row.back();
        name.text.clear();
        name.image.reset();
        name.bold = true;
        appendCodePoints(name.text, text.data() + range.first, text.data() + range.second);
        m_row.push_back(std::move(name));
        // The text after the name needs its own segment without bold, which also becomes the last
        // one, where the next piece is appended.
        CChatSegment rest = m_row.back();
        rest.text.clear();
        rest.bold = false;
        m_row.push_back(std::move(rest));
        position = range.second;
    }
    // Writes the tail after the last name, or the whole text when no name was found.
    appendCodePoints(m_row.back().text, text.data() + position, text.data() + text.size());
    addPlainText(fromCodePoints(text));
}

// Returns the number of code points, an inserted space included, which callers add to their
// running count. The parameter before is what this message has emitted so far; at 0 just the
// header precedes and no space is inserted.
std::size_t CChatWebProcessor::appendText(const std::u32string& text, std::size_t before, bool viewValid)
{
    if (text.empty())
        return 0;
    std::u32string piece = text;
    if (before > 0 && viewValid)
    {
        // Segments without text, such as those holding pictures, are passed over to find the last
        // written character; the first segment with text settles the question.
        for (auto it = m_row.rbegin(); it != m_row.rend(); ++it)
        {
            if (it->text.empty())
                continue;
            const char32_t c = lastCodePoint(it->text);
            if (c != 0 && needsSpaceAfter(c) && needsSpaceBefore(text.front()))
                piece.insert(piece.begin(), U' ');
            break;
        }
    }
    if (viewValid)
    {
        if (m_settings.useEmoticons)
            appendEmoticons(piece);
        else
            appendCodePoints(m_row.back().text, piece.data(), piece.data() + piece.size());
    }
    return piece.size();
}

void CChatWebProcessor::appendEmoticons(const std::u32string& text)
{
    if (m_emoticons.empty() || m_codeLengths.empty())
    {
        appendCodePoints(m_row.back().text, text.data(), text.data() + text.size());
        return;
    }
    std::size_t position = 0;
    // Marks where the text not yet written begins. For "hi :) ok" with the code ":)", "hi " is
    // written at position 3, the picture follows, both markers move to 5, and " ok" is written
    // after the loop.
    std::size_t plainStart = 0;
    while (position < text.size())
    {
        bool matched = false;
        // The first length that matches wins, so the order of m_codeLengths decides between a code
        // and a longer one that starts with the same characters.
        for (const std::size_t length : m_codeLengths)
        {
            // Keeps the string view below from reaching past the end of the text.
            if (text.size() - position < length)
                continue;
            const std::u32string_view code(text.data() + position, length);
            const auto found = m_codes.find(code);
            if (found == m_codes.end())
                continue;
            const auto image = m_emoticons.find(found->second);
            // A code whose picture is missing or null stays in the text as it was typed.
            if (image == m_emoticons.end() || image->second == nullptr)
                continue;
            appendCodePoints(m_row.back().text, text.data() + plainStart, text.data() + position);
            emitImage(image->second, found->second);
            position += length;
            plainStart = position;
            matched = true;
            break;
        }
        if (!matched)
            ++position;
    }
    appendCodePoints(m_row.back().text, text.data() + plainStart, text.data() + text.size());
}

// Puts the picture on a segment without text, opening one if the last has some, and leaves an
// empty segment of the same style behind it. Text added later therefore lands after the picture.
void CChatWebProcessor::emitImage(const std::shared_ptr<scl::CImage>& image, const CStringUtf8& alternative)
{
    if (!m_row.back().text.empty())
    {
        CChatSegment copy = m_row.back();
        copy.text.clear();
        m_row.push_back(std::move(copy));
    }
    m_row.back().image = image;
    m_row.back().alternativeText = alternative;
    CChatSegment after = m_row.back();
    after.image.reset();
    after.alternativeText.clear();
    m_row.push_back(std::move(after));
}

// Writes a face-up card as its rank followed by a suit picture, and adds the card's text to plain
// when one is given. The returned length counts one for a picture place, even if no image was
// found for it.
std::size_t CChatWebProcessor::renderCards(const Poker::CCardsSet& set, std::size_t before, Walk& walk,
                                           CStringUtf8* plain)
{
    // Indexed by the suit bits of the card code: clubs, diamonds, hearts, spades. The symbol
    // serves as the alternative text of the suit picture.
    static const char32_t kSuitSymbols[] = {U'\u2663', U'\u2666', U'\u2665', U'\u2660'};
    std::size_t count = 0;
    std::size_t part = 0;
    const bool hasParts = set.partCount() != 0;
    // Index of the card that opens the next part. With parts of 2 and 3 cards the separator goes
    // before index 2, then the boundary moves to 5 and is not reached; -1 matches no index when
    // the set has no parts.
    std::int64_t boundary = hasParts ? set.partSize(0) : -1;
    const auto emitCard = [&](const char* key, const CStringUtf8& alternative) {
        const auto found = m_cardImages.find(CStringUtf8(key));
        if (found == m_cardImages.end() || found->second == nullptr)
            return;
        CChatSegment copy = m_row.back();
        copy.text.clear();
        copy.image = found->second;
        copy.alternativeText = alternative;
        m_row.push_back(std::move(copy));
        CChatSegment after = m_row.back();
        after.image.reset();
        after.alternativeText.clear();
        m_row.push_back(std::move(after));
    };
    const auto addPlain = [&](const CStringUtf8& text) {
        if (plain == nullptr)
            return;
        if (!plain->empty())
            plain->appendAscii(' ');
        *plain += text;
    };
    const std::vector<std::int32_t>& cards = set.cards();
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        const std::int32_t code = cards[i];
        // Code -1 is drawn as a card back and has no rank or suit; it is handled before the range
        // test, which would skip it.
        if (code == -1)
        {
            emitCard("back", CStringUtf8("#"));
            ++count;
            addPlain(Poker::cardText(code));
            continue;
        }
        if (code < 0 || code > kLastCardCode)
            continue;
        if (hasParts && static_cast<std::int64_t>(i) == boundary)
        {
            m_row.back().text += CStringUtf8(" | ");
            count += 3;
            ++part;
            boundary += set.partSizeOrZero(static_cast<std::int32_t>(part));
        }
        // Code 51 splits into rank 12 and suit 3, spades; code 0 gives rank 0 and suit 0, clubs.
        const std::uint32_t rank = static_cast<std::uint32_t>(code) >> 2;
        const std::uint32_t suit = static_cast<std::uint32_t>(code) & 3u;
        const CStringUtf8 rankText = cardValueName(rank);
        // The rank at index 0 goes through appendText, which may put a space between it and the
        // preceding words; later ranks are joined directly to the card before them.
        if (i == 0)
        {
            count += appendText(toCodePoints(rankText), before + count, walk.viewValid);
        }
        else
        {
            m_row.back().text += rankText;
            ++count;
        }
        CStringUtf8 symbol;
        symbol.appendUcs4(kSuitSymbols[suit]);
        emitCard(Poker::suitName(suit).c_str(), symbol);
        ++count;
        addPlain(Poker::cardText(code));
    }
    return count;
}

// Handles a node and its following siblings, recursing into children. The parameter base is the
// length emitted before this level, so base + emitted tells appendText whether anything precedes;
// the returned length lets the parent go on counting.
std::size_t CChatWebProcessor::walkMarkup(const TiXmlNode* node, Walk& walk, std::size_t base, std::size_t depth)
{
    std::size_t emitted = 0;
    if (depth > kMaxMarkupDepth)
        return 0;
    for (; node != nullptr; node = node->NextSibling())
    {
        if (const TiXmlText* textNode = node->ToText(); textNode != nullptr)
        {
            const CStringUtf8 text(textNode->Value() != nullptr ? textNode->Value() : "");
            emitted += appendText(toCodePoints(text), base + emitted, walk.viewValid);
            if (!text.empty())
                addPlainText(text);
            continue;
        }
        const TiXmlElement* element = node->ToElement();
        // Nodes that are neither text nor elements, such as XML comments, produce no output.
        if (element == nullptr)
            continue;
        const CStringUtf8 name = lowerName(element);
        if (name == CStringUtf8("money"))
        {
            CStringUtf8 moneyType;
            CStringUtf8 amountText;
            // Needs the amount and a non-empty money type. If either is missing, or the amount is
            // not a number, the element's children are shown in its place.
            if (hasAttribute(element, "mt", moneyType) && hasAttribute(element, "a", amountText) && !moneyType.empty())
            {
                bool converted = true;
                std::int64_t amount = 0;
                try
                {
                    amount = amountText.toInt64();
                }
                catch (const zad::base::EException&)
                {
                    converted = false;
                }
                if (converted)
                {
                    // The first byte of the type attribute is the money type, so "U" passes 85;
                    // the unsigned cast keeps bytes above 127 positive. The formatted amount
                    // replaces the element's content, whose children are then not walked.
                    const CStringUtf8 text = formatAmountInCurrentCurrency(
                        amount, static_cast<unsigned char>(moneyType.c_str()[0]), true, true, false);
                    emitted += appendText(toCodePoints(text), base + emitted, walk.viewValid);
                    addPlainText(text);
                    continue;
                }
            }
            emitted += walkMarkup(element->FirstChild(), walk, base + emitted, depth + 1);
        }
        else if (name == CStringUtf8("combination"))
        {
            const TiXmlNode* first = element->FirstChild();
            const bool textFirst = first != nullptr && first->ToText() != nullptr;
            CStringUtf8 plain;
            // The four attributes are optional and are rendered in this order, whatever their
            // order in the element.
            for (const char* attribute : {"ch", "chlr", "cl", "cllr"})
            {
                CStringUtf8 mnemonic;
                if (!hasAttribute(element, attribute, mnemonic))
                    continue;
                std::vector<std::int32_t> cards;
                CStringUtf8 combinationText;
                try
                {
                    const Poker::CPokerCombination combination = Poker::CPokerCombination::fromMnemonic(mnemonic);
                    cards = combination.displayCards();
                    if (cards.empty())
                        continue;
                    combinationText = combinationName(combination);
                }
                catch (const zad::base::EException&)
                {
                    // A mnemonic that cannot be read skips this attribute alone; the remaining
                    // ones are still tried.
                    continue;
                }
                emitted += appendText(toCodePoints(combinationText), base + emitted, walk.viewValid);
                if (!combinationText.empty())
                {
                    if (!plain.empty())
                        plain.appendAscii(' ');
                    plain += combinationText;
                }
                emitted += renderCards(Poker::CCardsSet(cards), base + emitted, walk, &plain);
            }
            CStringUtf8 cardsAttribute;
            if (hasAttribute(element, "cs", cardsAttribute))
            {
                Poker::CCardsSet set;
                Poker::parseCardsCodeList(cardsAttribute, set);
                emitted += renderCards(set, base + emitted, walk, &plain);
            }
            // The plain text prefers the words written inside the element to the gathered names
            // and cards, whereas the row is built from the attributes.
            if (textFirst)
                addPlainText(CStringUtf8(first->Value() != nullptr ? first->Value() : ""));
            else if (!plain.empty())
                addPlainText(plain);
        }
        else if (name == CStringUtf8("nick"))
        {
            if (walk.viewValid)
            {
                // Bold applies to a whole segment, so text already written needs to stay in its
                // own one before the flag is set.
                if (!m_row.back().text.empty())
                {
                    CChatSegment copy = m_row.back();
                    copy.text.clear();
                    m_row.push_back(std::move(copy));
                }
                m_row.back().bold = true;
            }
            emitted += walkMarkup(element->FirstChild(), walk, base + emitted, depth + 1);
            if (walk.viewValid)
            {
                // The same split at the end of the name: the flag can then be cleared for the
                // following text without touching the name just written.
                if (!m_row.back().text.empty())
                {
                    CChatSegment copy = m_row.back();
                    copy.text.clear();
                    m_row.push_back(std::move(copy));
                }
                if (m_row.back().text.empty())
                    m_row.back().bold = false;
            }
        }
        else
        {
            // Tags without a branch of their own are transparent: the tag disappears and its
            // content is rendered as if it stood alone.
            emitted += walkMarkup(element->FirstChild(), walk, base + emitted, depth + 1);
        }
    }
    return emitted;
}

// True means the command was answered in the local view and must not be sent; with false the
// caller posts the text as ordinary chat.
bool CChatWebProcessor::handleChatBotCommand(const CStringUtf8& text, scl::IBanner* view)
{
    if (m_tableData == nullptr)
        return false;
    const cdm::CClientDataModel* model = m_tableData->dataModel();
    if (model == nullptr || !model->miniConfig().get(&CMiniConfigValues::EnableChatBot))
        return false;
    const CStringUtf8 trimmed = text.trim();
    if (trimmed.empty() || trimmed.c_str()[0] != '/')
        return false;
    const std::vector<CStringUtf8> words = trimmed.split(CStringUtf8(" "));
    if (words.empty() || words.front().size() < 1)
        return false;
    // "/Balance now" gives "balance": the slash goes, case does not matter and further words are
    // ignored. Other commands return false below.
    const CStringUtf8 command = CStringUtf8(words.front().c_str() + 1, words.front().size() - 1).toLower();
    if (command != CStringUtf8("balance"))
        return false;

    const Poker::CTableInfoPermanent& table = m_tableData->tableInfo();
    // At a tournament table the money type comes from the tournament's record instead of the
    // table's.
    const std::int32_t moneyType = table.m_tour != 0 ? m_tableData->getTournamentInfo().m_moneyType : table.m_moneyType;
    const std::int64_t balance = model->playerState().getBalance(moneyType);
    Poker::CChatMessageInfo answer;
    // Id 0 without the admin name makes renderMessage treat the answer as a dealer message; the
    // first true passed to it below keeps the answer from being dropped when dealer messages are
    // hidden.
    answer.m_authorId = 0;
    answer.m_creationTime = zad::base::utcNowAsString();
    answer.m_messageType = kChatBotType;
    answer.m_message = ::getStringWithArg("info.chat-bot.command-balance",
                                          formatAmountInCurrentCurrency(balance, moneyType, true, true, false));
    renderMessage(answer, true, view, true);
    return true;
}

// Square brackets become angle brackets, which is how a player can type the mark-up that
// walkMarkup reads.
CStringUtf8 CChatWebProcessor::typedMessageText(const CStringUtf8& text)
{
    return text.replace('[', '<').replace(']', '>');
}

CStringUtf8 CChatWebProcessor::chatColourText(std::uint32_t colour)
{
    // Writes alpha, red, green, blue from a word that holds red lowest: 0xFF0080FF becomes
    // "#FFFF8000". Nine characters and the terminator fit the buffer.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", (colour >> 24) & 0xFFu, colour & 0xFFu,
                  (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
    return CStringUtf8(buffer);
}

// False means that nothing could be handled, for lack of table data, a model or a login. True
// covers a posted message, an answered command and an empty input.
bool CChatWebProcessor::postTypedMessage(scl::IRichEdit* input, scl::IBanner* view)
{
    if (m_tableData == nullptr)
        return false;
    cdm::CClientDataModel* model = m_tableData->dataModel();
    if (model == nullptr || !model->loginState().isLoggedIn())
        return false;
    scl::IWindow* window = dynamic_cast<scl::IWindow*>(input);
    CStringUtf8 text;
    if (window != nullptr)
        window->getText(text);
    // A null input leaves the text empty, so this return also ensures that window is not null in
    // the lines below.
    if (text.empty())
        return true;
    if (window->isValid())
        window->setEnabled(false);
    // Done ahead of both the command check and the request, so the two see the same converted
    // text.
    text = typedMessageText(text);
    CStringUtf8 colour;
    // The colour text stays empty unless the configuration stores chat colours on the server and
    // the player's colour is not 0.
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    if (configuration != nullptr && configuration->savePlayerChatColorOnServer() && m_options != nullptr &&
        m_options->getPlayerChatColor() != 0)
        colour = chatColourText(m_options->getPlayerChatColor());
    if (handleChatBotCommand(text, view))
        return true;
    // The reply goes back to the window that sent, which clears its input on success.
    void* requester = m_owner != nullptr ? static_cast<cc::IQueuedNotificationSink*>(m_owner) : nullptr;
    // The owner was cast to IQueuedNotificationSink before losing its type: with several base
    // classes the address can differ per base, so a receiver has to cast the pointer back to that
    // same type.
    model->requestPostTableChat(m_tableData->tableInfo().m_id, m_tableData->playerEntryIdx(), text, colour, requester);
    return true;
}

}  // namespace Poker::utils
