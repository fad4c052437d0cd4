/*
 * Builds and paints the picture of an all-in offer: the desk, the outs and one row per player.
 * COfferBoard::setup creates the controls from skin nodes, COfferBoard::update fills them from the
 * latest game state and the offer, and selectedOuts reads the player's choice back from the check
 * boxes. The painting itself is done by CCardStrip, which keeps a blank copy of its skin picture
 * and composes the scaled cards onto a fresh copy at each render. setup has to run before update,
 * because a strip without a live picture, a canvas or a card size paints nothing.
 */
#include "table/panels/insurance/offer_board.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/xml/xml_elem.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/offer_seat.h"
#include "scl/check_box.h"
#include "scl/image_list.h"
#include "scl/resizer.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kMaxPlayerRows = 10;
// Serves both as the forced width of the outs grid and as the number of check boxes counted per
// skin row.
constexpr std::int32_t kOutsPerRow = 10;
// A seat index in an offer that names no seat; update leaves the texts and cards of such a row as
// they are.
constexpr std::uint32_t kNoSeat = 255;
// A strip never holds more cells than a deck has cards.
constexpr std::size_t kMaxCards = 52;

Poker::scl::IWindow* offerBoardWindowOf(Poker::scl::IStatic* label)
{
    return label != nullptr ? label->staticWindow() : nullptr;
}

// A null label, a label without a window and a window that is no longer live all give false, so
// callers need just this one test.
bool isValid(Poker::scl::IStatic* label)
{
    Poker::scl::IWindow* window = offerBoardWindowOf(label);
    return window != nullptr && window->isValid();
}

// A cross cast, since IPokerDialog is not itself used as a window here; null when the panel's
// object is not an IWindow.
Poker::scl::IWindow* formOf(Poker::gui::IPokerDialog& panel)
{
    return dynamic_cast<Poker::scl::IWindow*>(&panel);
}

std::int32_t formKind(Poker::gui::IPokerDialog& panel)
{
    Poker::scl::IWindow* form = formOf(panel);
    return form != nullptr ? static_cast<std::int32_t>(form->kind()) : -1;
}

// A fresh static of the panel's back end, the earlier one's window destroyed.
void renew(Poker::gui::IPokerDialog& panel, std::unique_ptr<Poker::scl::IStatic>& label)
{
    // The old window has to go before the reset, which drops the pointer it is reached by.
    if (Poker::scl::IWindow* window = offerBoardWindowOf(label.get()); window != nullptr && window->isValid())
        window->destroyWindow();
    label.reset(Poker::scl::IStatic::createInstance(formKind(panel), nullptr));
}

void setText(Poker::scl::IStatic* label, const CStringUtf8& text)
{
    if (isValid(label))
        offerBoardWindowOf(label)->setText(text);
}

// The cell of a card code in the card image list: (rank, suit), the back (13, 0) for a face-down
// card and for any code outside the deck.
std::pair<std::int32_t, std::int32_t> cardCell(std::int32_t code)
{
    // The desk's padding value -1 takes this way, as does 52, the first code past the deck.
    if (code < 0 || code >= 52)
        return {13, 0};
    // Codes run through the four suits of one rank before the next rank: 27 gives column 6, row 3,
    // and 51 gives column 12, row 3.
    return {code / 4, code % 4};
}

}  // namespace

// ---- CCardStrip ----

CCardStrip::CCardStrip() = default;

// Windows are destroyed explicitly, check boxes first and then the picture they lie on, while the
// objects that give access to them still exist.
CCardStrip::~CCardStrip()
{
    for (auto& box : m_checks)
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(box.get()); window != nullptr && window->isValid())
            window->destroyWindow();
    if (Poker::scl::IWindow* window = offerBoardWindowOf(m_picture.get()); window != nullptr && window->isValid())
        window->destroyWindow();
}

// Resets the canvas, card size and grid before looking at the skin, so a missing node leaves a
// strip that render skips instead of one with the measures of an earlier skin. The cards are not
// touched; they come from setCards.
void CCardStrip::setup(Poker::gui::IPokerDialog& panel, const CStringUtf8& node)
{
    renew(panel, m_picture);
    m_background = Poker::scl::CImage();
    m_cardSize = Poker::scl::CSize();
    m_rows = 1;
    m_cols = 1;
    Poker::gui::CResLoader& loader = panel.getResLoader();
    if (!loader.hasNode(node) || m_picture == nullptr)
        return;
    // The properties go first because the canvas is then read from the picture. It is kept as a
    // copy: render replaces the picture's images with the composed strip, and the blank one could
    // not be got back from there.
    loader.applyStaticProperties(formOf(panel), -1, node, 0, CStringUtf8(), *m_picture);
    if (const Poker::scl::CImage* cell = m_picture->cellFor(m_picture->imageColumn(), m_picture->imageRow()))
        m_background = *cell;

    std::map<CStringUtf8, std::int32_t> attributes;
    loader.readAttributeMap(node, attributes);
    // An attribute the node lacks reads as 0, which the lines below turn into a card size of 0
    // (nothing is painted) or a grid of 1.
    auto value = [&attributes](const char* name) {
        const auto found = attributes.find(CStringUtf8(name));
        return found != attributes.end() ? found->second : 0;
    };
    m_cardSize = Poker::scl::CSize(std::max(0, value("card-w")), std::max(0, value("card-h")));
    m_rows = value("rows") > 0 ? value("rows") : 1;
    m_cols = value("cols") > 0 ? value("cols") : 1;
    Poker::scl::CResizer resizer(loader.designSize(), loader.targetSize());
    if (loader.scalingResizer(loader.findNode(node), resizer))
        resizer.scaleSize(m_cardSize);
}

// Needs a finished setup, since boxes are placed by the picture's window and the grid. Box i gets
// id idBase + i and belongs to card i, the pairing selectedOuts relies on.
void CCardStrip::createCheckBoxes(Poker::gui::IPokerDialog& panel, Poker::scl::ICheckBoxEvents* events,
                                  const CStringUtf8& node, std::int32_t count, std::int32_t idBase)
{
    for (auto& box : m_checks)
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(box.get()); window != nullptr && window->isValid())
            window->destroyWindow();
    // Cleared before the node test, so a skin without a check node ends with no boxes, which
    // selectedOuts takes as every out being chosen.
    m_checks.clear();
    Poker::gui::CResLoader& loader = panel.getResLoader();
    const CStringUtf8 checkNode = node + "/check";
    if (!loader.hasNode(checkNode) || !isValid(m_picture.get()))
        return;
    const Poker::scl::CPosition strip = offerBoardWindowOf(m_picture.get())->windowRect();
    // A negative count becomes 0, and one above 52 is cut to the number of cards a strip can hold.
    count = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(kMaxCards));
    for (std::int32_t i = 0; i < count; ++i)
    {
        std::unique_ptr<Poker::scl::ICheckBox> box(Poker::scl::ICheckBox::createInstance(formKind(panel), events));
        if (box == nullptr)
            return;
        loader.applyCheckBoxProperties(formOf(panel), idBase + i, checkNode, 0, CStringUtf8(), *box);
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(box.get()); window != nullptr && window->isValid())
        {
            Poker::scl::CPosition place = window->windowRect();
            const Poker::scl::CPoint cell = cellPosition(i);
            // The position from the check node acts as an offset inside the cell. With the check
            // at left 5, the cell at 40 and the strip at 100, the box lands at 145.
            place = Poker::scl::CPosition(place.left() + cell.x + strip.left(), place.top() + cell.y + strip.top(),
                                          place.width, place.height);
            window->setWindowRect(place);
        }
        // Stored even when its window is not valid, so that the box index stays equal to the card
        // index.
        m_checks.push_back(std::move(box));
    }
}

// Cells are spread so that the last column ends at the right edge, overlapping when the cards are
// too wide. A canvas of 320 x 160 with cards 50 wide, 10 columns and 2 rows gives steps of (320 -
// 50) / 9 = 30 and 160 / 2 = 80, so index 12 (column 2, row 1) sits at (60, 80).
Poker::scl::CPoint CCardStrip::cellPosition(std::int32_t index) const
{
    const std::int32_t cols = std::max(1, m_cols);
    const std::int32_t rows = std::max(1, m_rows);
    const std::int32_t column = index % cols;
    const std::int32_t row = index / cols;
    // One column has no gap to share out; the test also avoids dividing by cols - 1 = 0.
    const double stepX =
        cols >= 2 ? static_cast<double>(m_background.width() - m_cardSize.width) / static_cast<double>(cols - 1) : 0.0;
    const double stepY = static_cast<double>(m_background.height()) / static_cast<double>(rows);
    // The fraction is dropped after the multiplication, so rounding errors do not add up from
    // column to column.
    return Poker::scl::CPoint(static_cast<std::int32_t>(column * stepX), static_cast<std::int32_t>(row * stepY));
}

// Only stores; the new cards become visible with the next render. Rows or columns of 0 or less
// become 1, which keeps the divisions in cellPosition valid.
void CCardStrip::setCards(std::int32_t rows, std::int32_t cols, const std::vector<std::int32_t>& cards, bool checked)
{
    m_rows = rows > 0 ? rows : 1;
    m_cols = cols > 0 ? cols : 1;
    m_cards.assign(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(std::min(cards.size(), kMaxCards)));
    for (auto& box : m_checks)
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(box.get()); window != nullptr && window->isValid())
            box->setChecked(checked, false);
}

void CCardStrip::render(const Poker::scl::CImageList& cardImages)
{
    if (m_rows == 0 || m_cols == 0 || m_cardSize.width <= 0 || m_cardSize.height <= 0 || m_cards.empty() ||
        !isValid(m_picture.get()) || m_background.isNull())
        return;
    // Painting starts from a copy of the blank canvas, so cards of an earlier render do not show
    // through.
    Poker::scl::CImage canvas(m_background);
    for (std::size_t i = 0; i < m_cards.size(); ++i)
    {
        const auto [column, row] = cardCell(m_cards[i]);
        // A cell the image list does not have is left blank and the other cards are still painted.
        // The back in column 13 needs a list at least 14 columns wide.
        if (!cardImages.isValid() || column >= cardImages.columns() || row >= cardImages.rows())
            continue;
        Poker::scl::CImage face;
        cardImages.at(column, row).scaled(m_cardSize.width, m_cardSize.height, face);
        // Cards are drawn in index order, so where cells overlap the later card covers the earlier
        // one.
        const Poker::scl::CPoint at = cellPosition(static_cast<std::int32_t>(i));
        face.drawToWithOpacity(at.x, at.y, canvas, 255);
    }
    // The composed strip becomes the picture's single image, a 1 x 1 grid, which is why cell (0,
    // 0) is then selected.
    m_picture->images().load(canvas, 1, 1);
    m_picture->setImage(0, 0);
    offerBoardWindowOf(m_picture.get())->update();
}

// ---- COfferPlayerRow ----

COfferPlayerRow::COfferPlayerRow() = default;

// Handles the row's own labels, texts before background; the strip of hole cards destroys its
// windows in its own destructor, which runs after this body.
COfferPlayerRow::~COfferPlayerRow()
{
    for (auto* label : {&title, &name, &outs, &combination, &background})
        if (Poker::scl::IWindow* window = offerBoardWindowOf(label->get()); window != nullptr && window->isValid())
            window->destroyWindow();
}

void COfferPlayerRow::setup(Poker::gui::IPokerDialog& panel, const CStringUtf8& node)
{
    for (auto* label : {&background, &title, &name, &outs, &combination}) renew(panel, *label);
    Poker::gui::CResLoader& loader = panel.getResLoader();
    Poker::scl::IWindow* form = formOf(panel);
    if (background != nullptr)
        loader.applyStaticProperties(form, -1, node, 0, CStringUtf8(), *background);
    const std::pair<const char*, std::unique_ptr<Poker::scl::IStatic>*> parts[] = {
        {"/st-name", &name}, {"/st-outs", &outs}, {"/st-title", &title}, {"/st-combination", &combination}};
    // A skin may leave out some of the texts. Such a label is not set up, and setText later passes
    // over a label without a live window.
    for (const auto& [child, label] : parts)
        if (*label != nullptr && loader.hasNode(node + child))
            loader.applyStaticProperties(form, -1, node + child, 0, CStringUtf8(), **label);
    cards.setup(panel, node + "/cards");
}

// ---- COfferBoard ----

COfferBoard::COfferBoard(std::int32_t idBase, const CStringUtf8& deskName, const CStringUtf8& outsName,
                         const CStringUtf8& playerName)
    : m_idBase(idBase), m_deskName(deskName), m_outsName(outsName), m_playerName(playerName)
{
}

COfferBoard::~COfferBoard() = default;

void COfferBoard::setup(Poker::gui::IPokerDialog& panel, Poker::scl::ICheckBoxEvents* checkEvents,
                        std::int32_t maxChecks, bool tenColumns, const CStringUtf8& nodeBase)
{
    // Dropping the old rows destroys their windows before new ones are made from the same nodes.
    m_rows.clear();
    m_desk.setup(panel, nodeBase + "/" + m_deskName);
    Poker::gui::CResLoader& loader = panel.getResLoader();
    const CStringUtf8 outsNode = nodeBase + "/" + m_outsName;
    if (loader.hasNode(outsNode))
    {
        m_outs.setup(panel, outsNode);
        // Has to come after the strip's setup, which reads the columns from the node, and before
        // the check boxes, whose places depend on the columns.
        if (tenColumns)
            m_outs.setCols(kOutsPerRow);
        // A grid of 2 rows with maxChecks 14 gives min(20, 14) = 14 boxes, with ids from m_idBase
        // to m_idBase + 13.
        m_outs.createCheckBoxes(panel, checkEvents, outsNode, std::min(m_outs.rows() * kOutsPerRow, maxChecks),
                                m_idBase);
    }
    // Numbers missing from the skin are skipped without leaving a gap: with only player1 and
    // player3 present, m_rows has two entries, and update fills them by position, not by skin
    // number.
    for (std::int32_t n = 1; n <= kMaxPlayerRows; ++n)
    {
        const CStringUtf8 rowNode = nodeBase + "/" + m_playerName + CStringUtf8::fromInt32(n, 10);
        if (!loader.hasNode(rowNode))
            continue;
        auto row = std::make_unique<COfferPlayerRow>();
        row->setup(panel, rowNode);
        m_rows.push_back(std::move(row));
    }
}

void COfferBoard::update(Poker::gui::IPokerDialog& panel, const Poker::gui::CGameDataHelperBase& helper,
                         std::uint32_t favSeatIdx, const std::vector<std::int32_t>& outs,
                         const std::vector<Poker::OfferSeat>& seats, const Poker::scl::CImageList& cardImages)
{
    std::shared_ptr<Poker::CClientGameStateBase> state;
    if (!helper.loadGameState(state) || state == nullptr)
        return;

    // A working copy, padded below with -1 for cards still to come: a flop on a five-card board
    // becomes three faces and two backs.
    std::vector<std::int32_t> desk = state->desk.board();
    const std::size_t deskCards = static_cast<std::size_t>(std::max(0, helper.gameParameters().boardCards()));
    if (desk.size() > kMaxCards)
        desk.resize(kMaxCards);
    while (desk.size() < deskCards && desk.size() < kMaxCards) desk.push_back(-1);
    m_desk.setCards(1, static_cast<std::int32_t>(desk.size()), desk, false);
    m_desk.render(cardImages);

    // Keeps the grid chosen in setup. Passing true ticks the boxes again, so each update discards
    // what the player had unticked.
    m_outs.setCards(m_outs.rows(), m_outs.cols(), outs, true);
    m_outs.render(cardImages);

    const std::int32_t holeCards = std::max(0, helper.gameParameters().holeCards());
    // Row w shows seat w of the offer, and surplus rows or seats are ignored. Row 0 is titled the
    // favourite, while the outs text goes by favSeatIdx, so the caller has to pass the favourite
    // first for the two to agree.
    for (std::size_t w = 0; w < m_rows.size() && w < seats.size(); ++w)
    {
        COfferPlayerRow& row = *m_rows[w];
        const Poker::OfferSeat& offered = seats[w];
        // The offer is the server's word; a seat the game state does not have shows nothing.
        if (offered.idx != kNoSeat && offered.idx < state->seats.size())
        {
            const Poker::CClientSeat& seat = state->seats[offered.idx];
            setText(row.name.get(), Poker::utils::displayedPlayerName(seat.nk, seat.dn));
            std::vector<std::int32_t> hole;
            for (std::int32_t code : seat.cards.cards()) hole.push_back(code);
            row.cards.setCards(1, holeCards, hole, false);
            const float win = std::isfinite(offered.win) ? offered.win : 0.0f;
            // The win share is a fraction: 0.8125 becomes 81.25 and shows as 81. The second finite
            // test is needed because a huge but finite share can overflow when multiplied by 100.
            const double percent = std::isfinite(std::roundf(win * 100.0f)) ? std::roundf(win * 100.0f) : 0.0;
            const char* outsKey =
                offered.idx == favSeatIdx ? "dlg.insurance.lbl-favorite-outs" : "dlg.insurance.lbl-player-outs";
            setText(row.outs.get(), panel.getStringWithArgs(CStringUtf8(outsKey),
                                                            CStringUtf8::fromInt32(static_cast<std::int32_t>(offered.outs), 10),
                                                            CStringUtf8::fromDouble(percent)));
            setText(row.title.get(),
                    panel.getString(CStringUtf8(w == 0 ? "dlg.insurance.lbl-favorite" : "dlg.insurance.lbl-underdog")));
            setText(row.combination.get(), seat.hcnu);
        }
        // Also runs for a row whose seat was passed over; its strip then repaints the cards it
        // already holds, if there are some.
        row.cards.render(cardImages);
    }
}

std::vector<std::int32_t> COfferBoard::selectedOuts() const
{
    if (m_outs.checks().empty())
        return m_outs.cards();
    std::vector<std::int32_t> chosen;
    const auto& checks = m_outs.checks();
    // Bounded by both lists, since the number of boxes follows the skin's rows and maxChecks and
    // may differ from the number of outs.
    for (std::size_t i = 0; i < checks.size() && i < m_outs.cards().size(); ++i)
        if (checks[i]->isChecked())
            chosen.push_back(m_outs.cards()[i]);
    return chosen;
}

// Counts ticked boxes without looking at the cards, so it matches the size of selectedOuts as long
// as there are no more boxes than outs.
std::size_t COfferBoard::selectedOutsCount() const
{
    if (m_outs.checks().empty())
        return m_outs.cards().size();
    std::size_t count = 0;
    for (const auto& box : m_outs.checks()) count += box->isChecked() ? 1 : 0;
    return count;
}

// Affects only whether the boxes can be used; their ticks, and so the selection, stay as they are.
void COfferBoard::setOutsEnabled(bool enabled)
{
    for (const auto& box : m_outs.checks())
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(box.get()); window != nullptr && window->isValid())
            window->setEnabled(enabled);
}

}  // namespace Poker::forms
