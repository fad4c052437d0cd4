#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "table/chat/chat_base_processor.h"
#include "table/chat/chat_segment.h"

class TiXmlNode;

namespace Poker
{
class CCardsSet;
class CChatMessageInfo;
}  // namespace Poker

namespace Poker::scl
{
class CImage;
class IBanner;
class IRichEdit;
class IWindow;
}  // namespace Poker::scl

namespace Poker::utils
{

// Turns the chat messages of a table into rows of the web chat view: a header (time, author)
// and a body split into styled segments, where the names of the table's players are bold and,
// with the server's chat mark-up on, money amounts, combinations, cards and nick elements are
// drawn; emoticon codes become pictures. Each row goes to the page by one script call of
// "addChatMessageItem", its rows alternating between the two backgrounds. It keeps the plain
// text of the last message for the chat bubble over the author's seat, answers the chat-bot
// command "/balance" locally and posts the player's typed messages. Built and owned by the web
// chat view, which shares its fonts, colours and pictures with it by reference. GUI thread only.
class CChatWebProcessor : public CChatBaseProcessor
{
public:
    using ImageMap = std::map<zad::base::CStringUtf8, std::shared_ptr<scl::CImage>>;
    using RowBackgrounds = std::pair<std::uint32_t, std::uint32_t>;

    // Message kinds: the index of each into the view's colours.
    enum Kind : std::uint32_t
    {
        kPlayer = 0,
        kDealer = 1,
        kAction = 2,
        kAuthor = 3,
        kAdmin = 4,
    };
    // Message types treated apart: a canned message by its id, a seat emoji (never shown), the
    // chat-bot's local answer.
    static constexpr std::int32_t kFastMessageType = 28;
    static constexpr std::int32_t kSeatEmojiType = 29;
    static constexpr std::int32_t kChatBotType = 30;
    // Mark-up nested deeper than this is shown as the text it is.
    static constexpr std::size_t kMaxMarkupDepth = 32;

    CChatWebProcessor(gui::IPokerDialog* owner, const gui::CGameDataHelperBase* tableData,
                      const gui::CGameOptionsHolder* options, const ChatFontRegistry& fonts,
                      const std::vector<std::uint32_t>& colours, const RowBackgrounds& rowBackgrounds,
                      const ImageMap& cardImages, const ImageMap& emoticons, bool dealerView);
    ~CChatWebProcessor() override;

    // Renders one message into the view (a banner that is also a window of the control
    // library); with no valid view only the plain text is made. Dealer messages show only with
    // `showDealerMessages` or in a dealer view; `manageScrolling` goes to the page's call.
    void renderMessage(const Poker::CChatMessageInfo& message, bool showDealerMessages, scl::IBanner* view,
                       bool manageScrolling);
    // The code lengths of the emoticons, again after the view reloaded them.
    void rebuildEmoticonLengths();
    // True when the text was the chat-bot command "/balance" (with the server's chat bot on)
    // and was answered locally as a dealer message.
    bool handleChatBotCommand(const zad::base::CStringUtf8& text, scl::IBanner* view);
    // Sends the input's text to the table ("[" and "]" made "<" and ">", the player's colour
    // when the server keeps it) unless the chat bot answered it; the input is disabled until
    // the chat controls are updated; the reply names the owner window as its requester. False
    // only when the player is not logged in.
    bool postTypedMessage(scl::IRichEdit* input, scl::IBanner* view);

    // The segments of the last row built and whether the next row takes the odd background.
    const std::vector<CChatSegment>& lastRow() const { return m_row; }
    bool isOddRow() const { return m_oddRow; }

    // The typed text as it is sent: "[" and "]" turned into "<" and ">".
    static zad::base::CStringUtf8 typedMessageText(const zad::base::CStringUtf8& text);
    // "#AARRGGBB" of a colour word (red in the low byte).
    static zad::base::CStringUtf8 chatColourText(std::uint32_t colour);

private:
    struct Walk;

    void defaultStyle(CChatSegment& segment, const scl::IWindow* view) const;
    void renderPlain(const std::u32string& text);
    std::size_t walkMarkup(const TiXmlNode* node, Walk& walk, std::size_t base, std::size_t depth);
    std::size_t appendText(const std::u32string& text, std::size_t before, bool viewValid);
    void appendEmoticons(const std::u32string& text);
    void emitImage(const std::shared_ptr<scl::CImage>& image, const zad::base::CStringUtf8& alternative);
    std::size_t renderCards(const Poker::CCardsSet& set, std::size_t before, Walk& walk, zad::base::CStringUtf8* plain);
    void addPlainText(const zad::base::CStringUtf8& text);
    std::set<std::u32string> playerNames() const;

    const ChatFontRegistry& m_fonts;
    const std::vector<std::uint32_t>& m_colours;
    const RowBackgrounds& m_rowBackgrounds;
    const ImageMap& m_cardImages;
    const ImageMap& m_emoticons;
    // Code lengths, longest first, and the codes as code points.
    std::set<std::size_t, std::greater<std::size_t>> m_codeLengths;
    std::map<std::u32string, zad::base::CStringUtf8, std::less<>> m_codes;
    bool m_oddRow = false;
    std::vector<CChatSegment> m_row;
    // Picture addresses and colour texts kept from row to row, until the view reloads its
    // pictures or the application-data folder changes.
    CChatHtmlContext m_htmlContext;
};

}  // namespace Poker::utils
