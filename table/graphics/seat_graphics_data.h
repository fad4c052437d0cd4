#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "scl/image_with_point.h"
#include "scl/position.h"

namespace Poker::gui
{

class CTimeBar;

// The places of one seat variant: the seat's own player (`own`, the skin's "own..." elements)
// or anybody else (`others`). The table graphics loader fills them from the seat description;
// the drawing data and the scene read them. Positions are zero unless the skin gives them.
struct CSeatPlaceVariant
{
    CSeatPlaceVariant();

    scl::CPosition infoImage;
    // The avatar background is placed with the avatar.
    scl::CPosition avatar;
    // The seat's face-down cards; centred horizontally.
    scl::CPosition hiddenCards;
    // The anchor of the shown cards' rectangles; centred horizontally.
    scl::CPosition shownCards;
    // The bet stack; centred horizontally.
    scl::CPosition chips;
    // A further chip place; centred horizontally.
    scl::CPosition chipsAlt;
    // Text placement of the bet stack: 0 left, 1 centred below, 2 right.
    std::int32_t betTextPlacement = 1;
    // Both coordinates at the smallest int: the seat has no ante place and its ante joins the
    // bet. Centred horizontally.
    scl::CPosition anteChips;
    std::int32_t anteTextPlacement = 1;
    scl::CPosition dealerButton;
    scl::CPosition dealerButtonActive;
    scl::CPosition turnMark;
    scl::CPosition winnerPopup;
    std::array<scl::CPosition, 3> morePlaces;
    // Places the player templates give the seat's texts, by name: "nick", "money", "action"
    // (the action text), "action-<action value>" (the action's balloon; "action-0" serves the
    // actions without one), "persistent-action" (both coordinates the smallest int: none),
    // "sitting-out" and "sticker-1", "sticker-2"... without gaps.
    std::unordered_map<std::string, scl::CPosition> namedPlaces;
    // From the player description: 3rd ratings, 5th share prize, 6th share prize type, 7th pro
    // player, 8th bounty, 9th bounty background, 10th bounty reward, 11th run-it-twice mark, 12th
    // level image.
    std::array<scl::CPosition, 12> playerPlaces;
    // Unset (both coordinates the smallest int) until the skin gives them; the second is the
    // stack-in-blinds background.
    std::array<scl::CPosition, 2> blindsPlaces;
    scl::CPosition grid;
    scl::CPosition chineseResults;
    scl::CPosition chineseSpare;
    scl::CPosition chineseExtraPoints;
    // 1st to 3rd: hand points of the front, middle and back rows; then their bonus points; 7th
    // and 8th: start and end of the win animation; 9th: insurance shield; 10th: insurance claim
    // text; 11th: win-chance bar; 12th: its seat text; 13th: seat emoji.
    std::array<scl::CPosition, 13> chinesePlaces;
    // The turn-time bars of the seat's template (made by the table graphics loader; shared with
    // the scene): the bar of a connected player and that of a disconnected one.
    std::shared_ptr<CTimeBar> timeBar;
    std::shared_ptr<CTimeBar> disconnectedTimeBar;
};

// The geometry of one seat place on the table (its own rectangle is the base), as the skin's
// seat description gives it. The drawing data keeps one per drawn position and the table
// graphics loader rewrites them at every layout. GUI thread only.
class CSeatGraphicsData : public scl::CPosition
{
public:
    CSeatGraphicsData();
    virtual ~CSeatGraphicsData();

    // The seat's own rectangle.
    void setPosition(const scl::CPosition& position);
    // Entry i of the popup places; outside them a zero-sized place at (-1000, -1000).
    scl::CPosition chatImagePosition(std::int32_t i) const;
    scl::CPosition chatTextPosition(std::int32_t i) const;

    std::int32_t seatId = 0;
    std::int32_t templateId = 0;
    // 4th: rummy units text; 5th and 6th: empty-seat avatar backgrounds; 7th: open-face cards
    // (centred horizontally); 8th: discarded cards; 9th: the player note.
    std::array<scl::CPosition, 9> places;
    std::vector<scl::CPosition> furtherPlaces;
    std::array<scl::CPosition, 3> morePlaces;
    std::vector<scl::CPosition> chatTextPositions;
    std::vector<scl::CPosition> chatImagePositions;
    // Chinese-poker row clear buttons: front, middle, back.
    std::array<scl::CPosition, 3> clearButtons;
    CSeatPlaceVariant others;
    CSeatPlaceVariant own;
    std::int32_t downCardAngle = 0;
    // Set and cleared by the window's highlight-seat and mark-seat events.
    bool highlighted = false;
    bool marked = false;
    // Pictures shared with the scene.
    std::array<std::shared_ptr<scl::CImage>, 2> sharedPictures;
    // The seat's two avatar picture slots; cleared for an empty seat.
    scl::CImageWithPoint pictureA;
    scl::CImageWithPoint pictureB;
    // One bar, its seat text, two bar, its seat text, four bar, its seat text.
    std::array<scl::CPosition, 6> combinationBars;
    std::int32_t upCardAngle = -90;
    // The client's own seat: its combination bars (as `combinationBars`) and up-card angle.
    std::array<scl::CPosition, 6> ownCombinationBars;
    std::int32_t ownUpCardAngle = -90;
};

}  // namespace Poker::gui
