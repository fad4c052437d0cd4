/*
 * Fills a table's drawing data with pictures of the test skin at computed places, so that tests
 * can work out where each thing lies. The ten-seat filler comes first and sets the table image,
 * card sheets, pots, seat templates and seat records. The rummy filler builds on its result,
 * taking a card face and the seat templates from it. Both derive their points from the same
 * helpers that tests can call, so a changed helper moves the layout and the expected points
 * together.
 */
#include "tests/support/table_graphics_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scl/image.h"
#include "scl/image_list.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "tests/support/test_skin.h"

namespace zad::test
{

namespace
{

using Poker::scl::CImage;
using Poker::scl::CImageList;
using Poker::scl::CPosition;

// Marks a coordinate as not given. Zero could not serve, as it is a real place at the table's
// edge.
constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::min();
constexpr double kPi = 3.14159265358979323846;

// Takes a bare file name, which is looked up in the test skin's table graphics folder, and reads
// the file anew at each call.
CImage picture(const char* file)
{
    CImage image;
    image.load(zad::base::CStringUtf8(tableGraphicsPicturePath(file).c_str()));
    return image;
}

// The caller gives the number of cells, not their size, so the counts must match how the sheet is
// drawn.
CImageList grid(const char* file, std::int32_t columns, std::int32_t rows)
{
    CImageList list;
    list.load(picture(file), columns, rows);
    return list;
}

// The point is the middle of the top edge: centred across, starting at y downwards. With width and
// height 0 it is a bare anchor.
CPosition centredAt(QPoint point, std::int32_t width, std::int32_t height)
{
    return CPosition(point.x(), point.y(), width, height, CPosition::kAnchorCentre, CPosition::kAnchorStart);
}

}  // namespace

std::string tableGraphicsPicturePath(const char* file)
{
    return testSkinContentPath() + "skins/table/base/img/tablegraphics/" + file;
}

// Walks an ellipse of radii 330 and 220 around the table's centre in steps of 36 degrees. As y
// grows downwards, the starting angle of 90 degrees is the bottom: position 0 is (400, 500),
// position 1 is (206, 458) and position 5 is (400, 60).
QPoint seatCentre(std::int32_t position)
{
    const double angle = kPi / 2 + position * 2 * kPi / kLayoutSeats;
    return QPoint(kTableWidth / 2 + static_cast<int>(std::lround(330 * std::cos(angle))),
                  kTableHeight / 2 + static_cast<int>(std::lround(220 * std::sin(angle))));
}

// The player's own cards start 20 pixels higher than another's would at the same place: for
// position 0, y is 430 against 450.
QPoint shownCardsAnchor(std::int32_t position, bool own)
{
    const QPoint centre = seatCentre(position);
    return own ? QPoint(centre.x(), centre.y() - 70) : QPoint(centre.x(), centre.y() - 50);
}

// A code is rank * 4 + suit. The rank sets red and the suit sets green, so the 56 cells all
// differ: code 5 is rank 1, suit 1 and gives (0x20, 0x60, 0x50), and code 55 gives (0xE0, 0xE0,
// 0x50), still within a byte.
QColor cardSheetColour(std::int32_t code)
{
    const int rank = code / 4;
    const int suit = code % 4;
    return QColor(0x10 + 0x10 * rank, 0x20 + 0x40 * suit, 0x50);
}

void fillTenSeatLayout(Poker::gui::CTableGraphicsDataBase& data, const CTableLayoutOptions& options)
{
    // Assigns only the image part of the object, which gives the table its size and leaves the
    // other members as they are.
    static_cast<CImage&>(data) = CImage(kTableWidth, kTableHeight);
    data.upCardSpace = kLayoutUpCardSpace;
    data.ownUpCardSpace = kLayoutOwnUpCardSpace;
    // The three card sets use one sheet, so a card has the same colour whichever set it is drawn
    // from.
    data.ownFaces = grid("cards.png", 14, 4);
    data.smallFaces = grid("cards.png", 14, 4);
    data.cardSet = grid("cards.png", 14, 4);
    data.cardBack = picture("card_back.png");
    data.selectorImage = picture("card_selector.png");
    data.dealerButton = picture("dealer_button.png");
    data.cardSelectorPoint = QPoint(kTableWidth / 2, kTableHeight / 2 - 40);
    data.widowPoint = QPoint(kTableWidth / 2, 60);
    data.tableImages[9] = picture("pot_bg.png");
    data.tableImages[9].setPoint(Poker::scl::CPoint(kTableWidth / 2 - 30, kTableHeight / 2 + 30));

    data.chipSet.chipImages = grid("chips.png", 14, 1);
    data.chipSet.shadow = picture("chip_shadow.png");
    data.chipSet.chipVSpacing = 3;
    data.chipSet.chipHSpacing = 2;
    data.chipSet.shadowVSpacing = 2;
    data.rakePosition = centredAt(QPoint(kTableWidth / 2, 120), 0, 0);
    // Three pots in a row at x 300, 400 and 500, all at y 290.
    for (std::int32_t i = 0; i < 3; ++i)
        data.addPot(centredAt(QPoint(kTableWidth / 2 - 100 + 100 * i, kTableHeight / 2 + 10), 0, 0), 1);

    Poker::gui::CSeatTemplateGraphicsData withOverlay;
    withOverlay.frame = picture("seat_frame.png");
    withOverlay.frameOverlay = picture("seat_frame_overlay.png");
    withOverlay.background = picture("seat_bg.png");
    withOverlay.own.plainFrame = picture("seat_frame_own.png");
    withOverlay.others.plainFrame = picture("seat_frame_others.png");
    withOverlay.own.activeFrame = picture("seat_frame_active.png");
    withOverlay.others.activeFrame = picture("seat_frame_active.png");
    // Copied once the shared pictures are in place, so the two templates differ in the overlay
    // alone. A picture set on the first one after this line would be missing from the second.
    Poker::gui::CSeatTemplateGraphicsData plain = withOverlay;
    plain.frameOverlay = CImage();
    data.seatTemplates[kTemplateWithOverlay] = withOverlay;
    data.seatTemplates[kTemplatePlain] = plain;

    // Data with fewer seats gets only the records it has, and records past the tenth are left
    // alone.
    const std::int32_t places = std::min<std::int32_t>(data.seatCount(), kLayoutSeats);
    for (std::int32_t p = 0; p < places; ++p)
    {
        Poker::gui::CSeatGraphicsData& seat = data.seats[static_cast<std::size_t>(p)];
        const QPoint centre = seatCentre(p);
        seat.setPosition(CPosition(centre.x() - 40, centre.y() - 30, 80, 60));
        seat.seatId = p;
        seat.templateId = p % 2 == 0 ? kTemplateWithOverlay : kTemplatePlain;
        // Either option is enough to take the ante place away. The list holds drawn positions, not
        // seat ids, though the two are equal in this layout.
        const bool noAnte = options.noAntePlaces ||
                            std::find(options.positionsWithoutAntePlace.begin(), options.positionsWithoutAntePlace.end(),
                                      p) != options.positionsWithoutAntePlace.end();
        // Both variants are filled, whichever one a test shows. They differ only in the height of
        // the shown cards.
        for (bool own : {false, true})
        {
            Poker::gui::CSeatPlaceVariant& v = own ? seat.own : seat.others;
            const QPoint shown = shownCardsAnchor(p, own);
            v.shownCards = centredAt(shown, 0, 0);
            v.hiddenCards = centredAt(QPoint(centre.x(), centre.y() - 40), 0, 0);
            // A third of the way from the seat to the table's centre, in whole numbers: for
            // position 0, y is (1000 + 280) / 3 = 426.
            const QPoint towardsCentre((centre.x() * 2 + kTableWidth / 2) / 3, (centre.y() * 2 + kTableHeight / 2) / 3);
            v.chips = centredAt(towardsCentre, 0, 0);
            // Runs through 0, 1 and 2 around the table, so that each placement occurs at several
            // seats.
            v.betTextPlacement = p % 3;
            // A missing ante place keeps its record but has both coordinates unset. A present one
            // lies 24 pixels below the bet chips.
            v.anteChips = noAnte ? CPosition(kUnset, kUnset, 0, 0)
                                 : centredAt(QPoint(towardsCentre.x(), towardsCentre.y() + 24), 0, 0);
            v.anteChips.hAnchor = noAnte ? 0 : CPosition::kAnchorCentre;
            v.anteTextPlacement = 2;
            v.dealerButton = centredAt(QPoint(centre.x() + 50, centre.y()), 16, 16);
        }
    }
}

// All ten differ from each other, and none has the blue 0x50 of the card cells, so a pixel in one
// of these colours cannot be taken for a card.
const QColor kRummyClosedFrameColour(0xF0, 0xF0, 0x13);
const QColor kRummyOpenedFrameColour(0x13, 0xF0, 0xF0);
const QColor kRummyFinishFrameColour(0xF0, 0x13, 0xF0);
const QColor kRummyOpenedDeckColour(0x60, 0x40, 0xA3);
const QColor kRummyFinishSlotColour(0xA0, 0x40, 0x63);
const QColor kRummyNewGroupColour(0x40, 0xA0, 0x63);
const QColor kRummyValidGroupColour(0x20, 0xC0, 0x23);
const QColor kRummyInvalidGroupColour(0xC0, 0x20, 0x23);
const QColor kRummyHintColour(0xE0, 0xE0, 0xB3);
const QColor kRummyWildMarkColour(0xFF, 0x10, 0xF3);

// At (320, 230). The opened deck and the finish slot follow on the same row in steps of 70, which
// leaves 50 pixels between 20-pixel cards.
QPoint rummyClosedDeckPoint()
{
    return QPoint(kTableWidth / 2 - 80, kTableHeight / 2 - 50);
}

QPoint rummyOpenedDeckPoint()
{
    return QPoint(kTableWidth / 2 - 10, kTableHeight / 2 - 50);
}

QPoint rummyFinishSlotPoint()
{
    return QPoint(kTableWidth / 2 + 60, kTableHeight / 2 - 50);
}

// At (308, 234), so the card overlaps the closed deck and its left 12 pixels stick out.
QPoint rummyWildJokerPoint()
{
    return rummyClosedDeckPoint() + QPoint(-12, 4);
}

// The data must already hold the ten-seat layout: the joker's face and the seat templates are read
// from it here.
void fillRummyLayout(Poker::gui::CTableGraphicsDataRummy& data)
{
    using Poker::scl::CGraphicsText;
    using Poker::scl::CImageWithPoint;
    using Poker::scl::CPoint;
    auto placed = [](const char* file, QPoint point) { return CImageWithPoint(CPoint(point.x(), point.y()), picture(file)); };
    // Builds a text in a box 14 pixels high. Both size flags are set by hand to mark the width and
    // height as given.
    auto text = [](const char* value, QPoint point, std::int32_t width, std::int32_t hAnchor = 0) {
        CPosition position(point.x(), point.y(), width, 14, hAnchor, 0);
        position.widthGiven = true;
        position.heightGiven = true;
        return CGraphicsText(zad::base::CStringUtf8(value), position);
    };
    // Rummy skins draw every seat's cards in one row ("playersMixedCards"); the client's row is
    // the scene's hand.
    data.divideHidden = false;
    const QPoint closed = rummyClosedDeckPoint();
    const QPoint opened = rummyOpenedDeckPoint();
    const QPoint finish = rummyFinishSlotPoint();
    // The hollow of a frame starts one card in from its corner, so the frame goes one card up and
    // left of what it surrounds: for the closed deck at (320, 230) it starts at (300, 202).
    const QPoint frameOffset(-kCardWidth, -kCardHeight);
    data.closedDeckPosition = CPosition(closed.x(), closed.y(), kCardWidth, kCardHeight);
    data.wildJokerPosition = CPosition(rummyWildJokerPoint().x(), rummyWildJokerPoint().y(), kCardWidth, kCardHeight);
    data.openedDeck = placed("rummy_opened_deck.png", opened);
    data.finishSlot = placed("rummy_finish_slot.png", finish);
    data.newGroupSlotImage = picture("rummy_new_group.png");
    // Column 13 of row 0 is the cell of code 52 in the card sheet.
    data.jokerImage = data.ownFaces.at(13, 0);
    data.wildJokerMarkImage = picture("rummy_wild_mark.png");
    data.closedDeckFrame = placed("rummy_frame_closed.png", closed + frameOffset);
    data.openedDeckFrame = placed("rummy_frame_opened.png", opened + frameOffset);
    data.finishSlotFrame = placed("rummy_frame_finish.png", finish + frameOffset);

    // Centred on x 400 and 360 wide, the hand spans x 220 to 580 and y 392 to 420.
    data.handArea = CPosition(kTableWidth / 2, kRummyHandTop, kRummyHandWidth, kCardHeight, CPosition::kAnchorCentre,
                              CPosition::kAnchorStart);
    data.handArea.widthGiven = true;
    data.handWidthLimit = kRummyHandWidth;
    // Two pixels under the hand, at y 422. Valid and invalid marks share the place, so only their
    // pictures tell them apart.
    data.validGroupMarkPosition =
        CPosition(0, kRummyHandTop + kCardHeight + 2, 40, 12, CPosition::kAnchorCentre, CPosition::kAnchorStart);
    data.invalidGroupMarkPosition = data.validGroupMarkPosition;
    data.validGroupImage = picture("rummy_group_valid.png");
    data.invalidGroupImage = picture("rummy_group_invalid.png");
    data.validGroupText = text("", QPoint(0, 0), 40, CPosition::kAnchorCentre);
    data.invalidGroupText = text("", QPoint(0, 0), 40, CPosition::kAnchorCentre);

    // Starting 10 pixels left of a 20-pixel card, the 40-pixel box is centred under it.
    data.openedDeckLabel = text("Opened", opened + QPoint(-10, kCardHeight + 2), 40);
    data.finishSlotLabel = text("Finish", finish + QPoint(-10, kCardHeight + 2), 40);
    data.newGroupLabel = text("New", QPoint(0, kCardHeight + 2), 30);

    // The closed deck's and the finish slot's hints are raised by 24 more. The wild joker's and
    // the closed deck's texts overlap across (x 252 to 324 and 284 to 356), so without the
    // different heights they would run into each other.
    const QPoint hintRow(0, -50);
    data.jokerHelpBg = placed("rummy_hint.png", rummyWildJokerPoint() + hintRow + QPoint(-60, 0));
    data.closedDeckHelpBg = placed("rummy_hint.png", closed + hintRow + QPoint(-40, -24));
    data.openedDeckHelpBg = placed("rummy_hint.png", opened + hintRow + QPoint(0, 0));
    data.finishSlotHelpBg = placed("rummy_hint.png", finish + hintRow + QPoint(20, -24));
    // Reads the place of the background, which must therefore be set before its text is made.
    auto hint = [&](const CImageWithPoint& bg, const char* value) {
        return text(value, QPoint(bg.x + 4, bg.y + 3), 72);
    };
    data.jokerHelpText = hint(data.jokerHelpBg, "Wild joker");
    data.closedDeckHelpText = hint(data.closedDeckHelpBg, "Draw here");
    data.openedDeckHelpText = hint(data.openedDeckHelpBg, "Or here");
    data.finishSlotHelpText = hint(data.finishSlotHelpBg, "Finish here");

    for (auto& [id, t] : data.seatTemplates)
    {
        (void)id;
        t.rummyUnitsImage = picture("rummy_units.png");
    }
    const std::int32_t places = std::min<std::int32_t>(data.seatCount(), kLayoutSeats);
    for (std::int32_t p = 0; p < places; ++p)
    {
        // Seat boxes reach 40 pixels to each side of the centre, so this place starts 2 pixels
        // right of the box, at its middle height.
        const QPoint centre = seatCentre(p);
        data.seats[static_cast<std::size_t>(p)].places[3] = CPosition(centre.x() + 42, centre.y() - 7, 30, 14);
    }
}

}  // namespace zad::test
