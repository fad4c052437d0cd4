/*
 * Turns a hand or tournament record into the text of one list cell, chosen by column name, and a
 * hand's card codes into one picture painted from a sheet of card images. The text functions keep
 * no state and give an empty string for an unknown column. Cards appear as text unless cardsDrawn
 * says that a picture takes their place. handCardsPicture repeats the test of handCardsDrawable
 * before it scales and paints, so it can be called without asking first.
 */
#include "history/hand_history_cells.h"

#include <cmath>

#include <QPainter>
#include <QPixmap>
#include <QString>

#include "base/exception.h"
#include "gui/skin_ls.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/history_player_in_tournament_rec.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

CStringUtf8 handCellsMoney(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

CStringUtf8 handCellsDecimal(std::int64_t value)
{
    CStringUtf8 text;
    text << value;
    return text;
}

}  // namespace

CStringUtf8 handCellText(const Poker::CHandHistoryRec& hand, const CStringUtf8& column,
                         const Poker::gui::CSkinLS& skin, bool cardsDrawn)
{
    if (column.compare("game_id") == 0)
        return handCellsDecimal(hand.m_gameId);
    if (column.compare("table_name") == 0)
        return hand.m_tableName;
    if (column.compare("game_stamp") == 0)
        return skin.formatDateTimeWithFormats(hand.m_gameEnd, QString(), QString());
    if (column.compare("result") == 0)
        return hand.m_result;
    if (column.compare("hand_cards") == 0)
    {
        // Empty when the cards are shown as a picture, so that they do not appear twice.
        if (cardsDrawn || hand.m_handCards.cards().empty())
            return {};
        return Poker::cardsText(hand.m_handCards.cards());
    }
    if (column.compare("winners") == 0)
    {
        CStringUtf8 text;
        for (std::size_t i = 0; i < hand.m_winners.size(); ++i)
        {
            if (i != 0)
                text.append(", ");
            text += hand.m_winners[i];
        }
        return text;
    }
    if (column.compare("pot") == 0)
        return handCellsMoney(hand.m_playerPot, hand.m_moneyType);
    return {};
}

CStringUtf8 tournamentCellText(const Poker::CHistoryPlayerInTournamentRec& tournament, const CStringUtf8& column,
                               const Poker::gui::CSkinLS& skin)
{
    if (column.compare("start") == 0)
    {
        CStringUtf8 text;
        // A date that cannot be converted, like one that gives an empty text, shows as the skin's
        // none text; other exceptions reach the caller.
        try
        {
            text = skin.formatSpecialDateTime(tournament.m_startDate);
        }
        catch (const zad::base::EConversionException&)
        {
            text.clear();
        }
        return text.empty() ? skin.getString("common-string.none-value") : text;
    }
    if (column.compare("tournament") == 0)
        return tournament.m_tournamentName;
    if (column.compare("buy-in") == 0)
        return handCellsMoney(tournament.m_totalBuyIn, tournament.m_moneyType);
    if (column.compare("place") == 0)
    {
        // Places travel counted from 0; computed in 64 bits so that the largest place adds 1.
        const std::int64_t from = static_cast<std::int64_t>(tournament.m_placeFrom) + 1;
        const std::int64_t to = static_cast<std::int64_t>(tournament.m_placeTo) + 1;
        // Equal ends give a single place: 0 and 0 show "1", while 4 and 8 show "5 - 9".
        if (from == to)
            return handCellsDecimal(from);
        return handCellsDecimal(from) + " - " + handCellsDecimal(to);
    }
    if (column.compare("prize") == 0)
    {
        // The main prize is shown even when it is 0; a second prize is added only above 0, in its
        // own money type, and a ticket comes last.
        CStringUtf8 text = handCellsMoney(tournament.m_mainPrizeAmount, tournament.m_moneyType);
        if (tournament.m_secondPrizeAmount > 0)
            text += " + " + handCellsMoney(tournament.m_secondPrizeAmount, tournament.m_secondPrizeMoneyType);
        if (tournament.m_isTicket)
            text += " + " + skin.getString("dlg.hands-history.ticket");
        return text;
    }
    return {};
}

namespace
{

// The sheet cell of a card code, or null for a code outside -1 and 0..55 or the sheet.
const Poker::scl::CImage* cardFace(const Poker::scl::CImageList& sheet, std::int32_t code)
{
    if (code < -1 || code > 55)
        return nullptr;
    // Four codes make a column: code 51 is column 12, row 3, which is index 54 in a sheet of 14
    // columns. Code -1 takes column 13, row 0, the same cell as code 52.
    const std::int32_t column = code < 0 ? 13 : code / 4;
    const std::int32_t row = code < 0 ? 0 : code % 4;
    if (column >= sheet.columns() || row >= sheet.rows())
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * sheet.columns();
    if (index >= sheet.cells().size() || sheet.cells()[index].isNull())
        return nullptr;
    return &sheet.cells()[index];
}

}  // namespace

// One card without a face refuses the whole hand. A true answer does not promise a picture:
// handCardsPicture can still return null because of the size that results.
bool handCardsDrawable(const Poker::scl::CImageList& sheet, const std::vector<std::int32_t>& cards,
                       std::int32_t rowHeight)
{
    constexpr std::size_t kMostCards = 255;
    if (cards.empty() || cards.size() > kMostCards || !sheet.isValid() || rowHeight < 5 || sheet.cellWidth() <= 0 ||
        sheet.cellHeight() <= 0)
        return false;
    for (std::int32_t code : cards)
    {
        if (cardFace(sheet, code) == nullptr)
            return false;
    }
    return true;
}

std::shared_ptr<Poker::scl::CImage> handCardsPicture(const Poker::scl::CImageList& sheet,
                                                     const std::vector<std::int32_t>& cards, std::int32_t rowHeight,
                                                     std::int32_t space)
{
    if (!handCardsDrawable(sheet, cards, rowHeight))
        return nullptr;
    std::vector<const Poker::scl::CImage*> faces;
    for (std::int32_t code : cards) faces.push_back(cardFace(sheet, code));
    double w = sheet.cellWidth();
    double h = sheet.cellHeight();
    if (h >= rowHeight)
    {
        // Leaves 4 pixels of the row free; the minimum row of 5 in handCardsDrawable keeps at
        // least 1 for the card. A 50 x 70 cell in a row of 24 becomes 14 x 20, while a cell lower
        // than the row keeps its size.
        const double scale = (rowHeight - 4.0) / h;
        w = std::round(w * scale);
        h = std::round(h * scale);
    }
    const std::int32_t cardWidth = static_cast<std::int32_t>(w);
    const std::int32_t cardHeight = static_cast<std::int32_t>(h);
    const std::int32_t gap = std::max(space, 0);
    // The gap goes between cards only: two cards 14 wide with a gap of 2 take 30 pixels. The
    // product is taken in 64 bits, so the limit below is tested on the true width before the cast
    // to int.
    const std::int64_t width = static_cast<std::int64_t>(faces.size()) * (cardWidth + gap) - gap;
    if (cardWidth <= 0 || cardHeight <= 0 || width > 16384)
        return nullptr;
    QPixmap picture(static_cast<int>(width), cardHeight);
    picture.fill(Qt::transparent);
    {
        // The painter has its own block so that it has ended before the pixmap is handed to the
        // image.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (std::size_t i = 0; i < faces.size(); ++i)
        {
            const int x = static_cast<int>(i) * (cardWidth + gap);
            painter.drawPixmap(QRect(x, 0, cardWidth, cardHeight), faces[i]->pixmap());
        }
    }
    auto image = std::make_shared<Poker::scl::CImage>();
    image->setPixmap(picture);
    return image;
}

}  // namespace Poker::forms
