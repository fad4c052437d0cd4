#pragma once

// A table's drawing data filled in code the way the table graphics loader fills it from a skin:
// ten seat places around an 800 x 560 table, two seat templates, the card faces and back, the
// chips and the pot places, all from the test skin's pictures
// (skins/table/base/img/tablegraphics/ of tests/fixtures/skin/images.manifest). The drawing-data
// and scene tests start from it. Needs a QGuiApplication.

#include <cstdint>
#include <string>
#include <vector>

#include <QColor>
#include <QPoint>

namespace Poker::gui
{
class CTableGraphicsDataBase;
class CTableGraphicsDataRummy;
}

namespace zad::test
{

struct CTableLayoutOptions
{
    // Drawn positions whose seat records have no ante place (both variants).
    std::vector<std::int32_t> positionsWithoutAntePlace;
    // All positions without an ante place.
    bool noAntePlaces = false;
};

// The layout's numbers.
constexpr std::int32_t kLayoutSeats = 10;
constexpr std::int32_t kTableWidth = 800;
constexpr std::int32_t kTableHeight = 560;
constexpr std::int32_t kCardWidth = 20;
constexpr std::int32_t kCardHeight = 28;
constexpr std::int32_t kLayoutUpCardSpace = 12;
constexpr std::int32_t kLayoutOwnUpCardSpace = 16;
// Seat records of even positions use template 1 (frame with overlay), odd ones template 2 (the
// frame alone).
constexpr std::int32_t kTemplateWithOverlay = 1;
constexpr std::int32_t kTemplatePlain = 2;

// The centre of the seat place at a drawn position (0 at the bottom, then clockwise).
QPoint seatCentre(std::int32_t position);
// The shown-cards anchor of the place: horizontally centred on this point, top at its y.
QPoint shownCardsAnchor(std::int32_t position, bool own);

// Fills the first min(n, 10) seat records and every table-wide member the layout names.
void fillTenSeatLayout(Poker::gui::CTableGraphicsDataBase& data, const CTableLayoutOptions& options = {});

// The rummy table's places on the same layout, from the test skin's rummy pictures: the closed
// deck left of the centre with the wild joker under it, the opened deck and the finish slot to
// its right, the frames around the three (their hollow middle is a card cell), the hand centred
// above the bottom seat (at most kRummyHandWidth wide), the group marks under the hand, the
// practice hints, the texts, the seat templates' points background, and every seat's cards in
// one row. Call after
// fillTenSeatLayout.
void fillRummyLayout(Poker::gui::CTableGraphicsDataRummy& data);
constexpr std::int32_t kRummyHandWidth = 360;
constexpr std::int32_t kRummyHandTop = 392;
QPoint rummyClosedDeckPoint();
QPoint rummyOpenedDeckPoint();
QPoint rummyFinishSlotPoint();
QPoint rummyWildJokerPoint();
// The frames' and hints' colours.
extern const QColor kRummyClosedFrameColour;
extern const QColor kRummyOpenedFrameColour;
extern const QColor kRummyFinishFrameColour;
extern const QColor kRummyOpenedDeckColour;
extern const QColor kRummyFinishSlotColour;
extern const QColor kRummyNewGroupColour;
extern const QColor kRummyValidGroupColour;
extern const QColor kRummyInvalidGroupColour;
extern const QColor kRummyHintColour;
extern const QColor kRummyWildMarkColour;

// The colour of a card's cell in the card sheet (codes 0 to 55).
QColor cardSheetColour(std::int32_t code);
std::string tableGraphicsPicturePath(const char* file);

}  // namespace zad::test
