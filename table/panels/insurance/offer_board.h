#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "scl/image.h"
#include "scl/position.h"

namespace Poker
{
struct OfferSeat;
}

namespace Poker::scl
{
class ICheckBox;
class ICheckBoxEvents;
class IStatic;
class CImageList;
}  // namespace Poker::scl

namespace Poker::gui
{
class CGameDataHelperBase;
class IPokerDialog;
}  // namespace Poker::gui

namespace Poker::forms
{

// One strip of cards painted onto a picture static: the desk, the outs (with a check box per
// out) or a player's hole cards. The cards are composed onto the skin's picture of the strip.
class CCardStrip
{
public:
    CCardStrip();
    ~CCardStrip();
    CCardStrip(const CCardStrip&) = delete;
    CCardStrip& operator=(const CCardStrip&) = delete;

    // The picture static from the node (replacing an earlier one), its picture as the canvas,
    // and "card-w", "card-h", "rows", "cols" of the node (rows and cols at least 1), the card
    // size scaled as the control is.
    void setup(Poker::gui::IPokerDialog& panel, const zad::base::CStringUtf8& node);
    // count check boxes of node + "/check" (none without that node), with the ids idBase + i,
    // placed at the cells over the picture.
    void createCheckBoxes(Poker::gui::IPokerDialog& panel, Poker::scl::ICheckBoxEvents* events,
                          const zad::base::CStringUtf8& node, std::int32_t count, std::int32_t idBase);
    // Left and top of cell i in the picture.
    Poker::scl::CPoint cellPosition(std::int32_t index) const;
    // Stores the grid and the cards and sets every check box, without a check event.
    void setCards(std::int32_t rows, std::int32_t cols, const std::vector<std::int32_t>& cards, bool checked);
    // Composes the cards (face-down and unknown codes as the back, column 13 row 0) onto the
    // canvas and shows the result; nothing without a grid, a card size or cards.
    void render(const Poker::scl::CImageList& cardImages);

    Poker::scl::IStatic* picture() const noexcept { return m_picture.get(); }
    const Poker::scl::CImage& background() const noexcept { return m_background; }
    const std::vector<std::int32_t>& cards() const noexcept { return m_cards; }
    const std::vector<std::unique_ptr<Poker::scl::ICheckBox>>& checks() const noexcept { return m_checks; }
    Poker::scl::CSize cardSize() const noexcept { return m_cardSize; }
    std::int32_t rows() const noexcept { return m_rows; }
    std::int32_t cols() const noexcept { return m_cols; }
    void setCols(std::int32_t cols) noexcept { m_cols = cols > 0 ? cols : 1; }

private:
    std::unique_ptr<Poker::scl::IStatic> m_picture;
    Poker::scl::CImage m_background;
    Poker::scl::CSize m_cardSize;
    std::int32_t m_rows = 1;
    std::int32_t m_cols = 1;
    std::vector<std::int32_t> m_cards;
    std::vector<std::unique_ptr<Poker::scl::ICheckBox>> m_checks;
};

// One player of the offer: the row's background, its title, name, outs and combination texts and
// the hole cards.
class COfferPlayerRow
{
public:
    COfferPlayerRow();
    ~COfferPlayerRow();
    COfferPlayerRow(const COfferPlayerRow&) = delete;
    COfferPlayerRow& operator=(const COfferPlayerRow&) = delete;

    void setup(Poker::gui::IPokerDialog& panel, const zad::base::CStringUtf8& node);

    std::unique_ptr<Poker::scl::IStatic> background;
    std::unique_ptr<Poker::scl::IStatic> title;
    std::unique_ptr<Poker::scl::IStatic> name;
    std::unique_ptr<Poker::scl::IStatic> outs;
    std::unique_ptr<Poker::scl::IStatic> combination;
    CCardStrip cards;
};

// The picture of an all-in situation that the full insurance panel and the run-it-twice panel
// show: the desk, the outs (with check boxes to choose the covered ones) and one row per player
// in the pot. A plain member of its panel; built from the panel's skin node, filled from the
// table's latest game state and the offer. GUI thread.
class COfferBoard
{
public:
    COfferBoard(std::int32_t idBase, const zad::base::CStringUtf8& deskName, const zad::base::CStringUtf8& outsName,
                const zad::base::CStringUtf8& playerName);
    ~COfferBoard();
    COfferBoard(const COfferBoard&) = delete;
    COfferBoard& operator=(const COfferBoard&) = delete;

    // Builds every control again from nodeBase: the desk, the outs with min(rows x 10, maxChecks)
    // check boxes (tenColumns makes the outs grid 10 wide) and a row per "player1".."player10".
    void setup(Poker::gui::IPokerDialog& panel, Poker::scl::ICheckBoxEvents* checkEvents, std::int32_t maxChecks,
               bool tenColumns, const zad::base::CStringUtf8& nodeBase);
    // Paints the desk (face-down cards up to the game's board size), the outs (every box checked
    // again) and the rows of the offer's seats. A seat index of 255 leaves its row's texts; one
    // the game state has no seat for skips the row. Nothing without a game state.
    void update(Poker::gui::IPokerDialog& panel, const Poker::gui::CGameDataHelperBase& helper,
                std::uint32_t favSeatIdx, const std::vector<std::int32_t>& outs,
                const std::vector<Poker::OfferSeat>& seats, const Poker::scl::CImageList& cardImages);

    // The outs whose box is checked, in cell order; every out when there are no boxes.
    std::vector<std::int32_t> selectedOuts() const;
    std::size_t selectedOutsCount() const;
    void setOutsEnabled(bool enabled);

    const CCardStrip& desk() const noexcept { return m_desk; }
    const CCardStrip& outs() const noexcept { return m_outs; }
    const std::vector<std::unique_ptr<COfferPlayerRow>>& rows() const noexcept { return m_rows; }

private:
    std::int32_t m_idBase;
    zad::base::CStringUtf8 m_deskName;
    zad::base::CStringUtf8 m_outsName;
    zad::base::CStringUtf8 m_playerName;
    CCardStrip m_desk;
    CCardStrip m_outs;
    std::vector<std::unique_ptr<COfferPlayerRow>> m_rows;
};

}  // namespace Poker::forms
