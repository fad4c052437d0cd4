#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include <QPoint>
#include <QRect>

#include "base/string_utf8.h"
#include "gui/rating_images.h"
#include "scl/font_description.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "scl/position.h"
#include "table/graphics/chip_stack.h"
#include "table/graphics/multi_pot_stacks.h"
#include "table/graphics/seat_graphics_data.h"
#include "utils/skinned/code_icons_map.h"

namespace Poker
{
class CClientGameStateBase;
}

namespace Poker::gui
{

class CGameDataHelperBase;
class CSkinLS;
class CTimeBar;

// Template ids are hashed as their four bytes with FNV-1a; the seat and Chinese player
// templates are kept in maps of eight buckets at first and a load factor of 1.
struct CTemplateIdHash
{
    std::size_t operator()(std::int32_t id) const noexcept;
};

// One view of a seat template: the client's own seat (`own`) or the seats of the other players
// (`others`). Pictures start null, fonts as the default font; copies are member by member.
struct CSeatTemplateVariant
{
    // The frame of a seat drawn without a colour.
    scl::CImage plainFrame;
    // The frame of the seat on turn.
    scl::CImage activeFrame;

    // State pictures.
    scl::CImage foldedImage;
    scl::CImage foldedAvatarBg;
    scl::CImage disconnectedImage;
    scl::CImage disconnectedAvatarBg;
    scl::CImage absentImage;
    scl::CImage absentAvatarBg;
    scl::CImage avatarMask;
    // Laid over the seat's avatar picture when the skin gives one.
    scl::CImage avatarFrame;
    scl::CImage turnMarkImage;
    scl::CImage activeImage;
    scl::CImage activeAvatarBg;
    scl::CImage activeHighlightedImage;
    scl::CImage activeHighlightedAvatarBg;

    // Fonts.
    scl::CFontDescription nickTextFont;
    scl::CFontDescription winChanceBarSeatTextFont;
    scl::CFontDescription rummyUnitsSeatTextFont;
    scl::CFontDescription moneyTextFont;
    scl::CFontDescription playerCombinationOneSeatTextFont;
    scl::CFontDescription winPlayerCombinationOneSeatTextFont;
    scl::CFontDescription playerCombinationTwoSeatTextFont;
    scl::CFontDescription winPlayerCombinationTwoSeatTextFont;
    scl::CFontDescription playerCombinationFourSeatTextFont;
    scl::CFontDescription winPlayerCombinationFourSeatTextFont;
    scl::CFontDescription bountyRewardFont;
    scl::CFontDescription insuranceClaimTextFont;
    scl::CFontDescription playerStackInBlindsFont;
    scl::CFontDescription sharePrizeTypeFont;
    scl::CFontDescription actionTextFont;
    scl::CFontDescription persistentActionTextFont;
    scl::CFontDescription sittingOutTextFont;
    scl::CFontDescription timeTextFont;

    CRatingImages ratingImages;
    utils::CCodeIconsMap levelIcons;

    // Turn-time bar pictures.
    scl::CImage timeBarBackgroundImage;
    scl::CImage timeTextBackgroundImage;
    scl::CImageList timeBarImages;
    scl::CImageList disconnectedTimeBarImages;

    // Badges.
    scl::CImage sharePrizeImage;
    scl::CImage proPlayerImage;
    scl::CImage bountyImage;
    scl::CImage bountyBgImage;
    scl::CImage runItTwiceImage;
    scl::CImage insuranceShieldImage;
    scl::CImage insuranceShieldAnimImage;
    scl::CImage winChanceBarImage;
    scl::CImage playerStackInBlindsBgImage;

    scl::CGraphicsText disconnectedSeatText;
    scl::CGraphicsText absentSeatText;

    bool avatarTopOnSeat = false;
    bool timeBarTopOnSeat = true;
    bool nickTextAdjustFont = false;
    bool actionTextCapitalize = false;
    bool sittingOutTextCapitalize = false;
    bool emptySeatTextCapitalize = false;
    bool emptySeatTextAltCapitalize = false;
    bool nickTextCapitalize = false;
};

// One seat template of the skin, filled by the table graphics loader from a "player" element
// (starting from the defaults or from a copy of the template it names as its parent); a seat
// record names its template by id. The drawing data reads the frame pictures; the scene the rest.
struct CSeatTemplateGraphicsData
{
    std::int32_t id = 0;
    scl::CImage emptySeat;
    scl::CImage emptySeatAlt;
    scl::CImage rummyUnitsImage;
    scl::CImage playerCombinationOneBarImage;
    scl::CImage winPlayerCombinationOneBarImage;
    scl::CImage playerCombinationTwoBarImage;
    scl::CImage winPlayerCombinationTwoBarImage;
    scl::CImage playerCombinationFourBarImage;
    scl::CImage winPlayerCombinationFourBarImage;
    scl::CImage emptySeatAvatarBg;
    scl::CImage emptySeatAvatarBgAlt;
    scl::CGraphicsText emptySeatText;
    scl::CGraphicsText emptySeatTextAlt;
    bool emptySeatTextDrawAtSeatPos = true;
    bool emptySeatTextAltDrawAtSeatPos = true;
    scl::CImage playerNoteImage;
    // Painted over in a seat's colour where it is opaque (the skin's coloured frame).
    scl::CImage frame;
    // Drawn over the tinted frame where the frame is opaque.
    scl::CImage frameOverlay;
    scl::CImage frameShadow;
    scl::CImage background;
    scl::CFontDescription chatPopupFont;
    bool chatPopupAdjustFont = false;
    std::vector<scl::CImage> chatPopupImages;
    bool statisticsReversed = false;
    CSeatTemplateVariant others;
    CSeatTemplateVariant own;
};

using CSeatTemplateMap = std::unordered_map<std::int32_t, CSeatTemplateGraphicsData, CTemplateIdHash>;

// A seat text with its colour (a colour word; 0: the skin's).
struct CSeatColouredText
{
    zad::base::CStringUtf8 text;
    std::uint32_t colour = 0;
};

// A seat text with the player action it stands for.
struct CSeatCodedText
{
    std::int32_t code = 0;
    zad::base::CStringUtf8 text;
};

enum class ESeatText : std::int32_t
{
    Nick = 0,
    Second,
    Status,
    Bounty,
    Further,
};

enum class ESeatColouredText : std::int32_t
{
    Money = 0,
    ChineseScore,
    StackInBlinds,
};

enum class ESeatCodedText : std::int32_t
{
    Action = 0,
    ActionLabel,
};

// The drawing data of one table window: what the table scene needs to draw the table that is not
// game state. Skin content (filled by the table graphics loader at every layout), the per-seat
// texts, pictures and chip stacks the window writes while it reads a step, and the state of the
// client's own cards (selection, drag, hit tests). The picture it is itself is the table's own
// picture, whose size is the table's size.
//
// n, the table's seat count, is read from the game data helper at construction; every per-seat
// member keeps n elements for the object's life. Places (`seats`) are indexed by drawn position,
// players (stacks, texts, marks, frames) by seat index. Seat and card indexes from the server
// or the skin are checked here: a bad one gives an empty rectangle, a refused action or nothing.
//
// Owned by the table window; the helper is not owned and outlives it. GUI thread only.
class CTableGraphicsDataBase : public scl::CImage
{
public:
    static constexpr std::int32_t kNoCard = -1;

    // std::length_error for a negative seat count (the table record's count is unsigned; a
    // count past what a table can hold is treated the same).
    CTableGraphicsDataBase(CGameDataHelperBase* helper, bool flag);
    CTableGraphicsDataBase(const CTableGraphicsDataBase&) = delete;
    CTableGraphicsDataBase& operator=(const CTableGraphicsDataBase&) = delete;
    ~CTableGraphicsDataBase() override;

    virtual void copyFrom(const CTableGraphicsDataBase& other);
    virtual bool hasSelectedCards() const;
    virtual std::int32_t selectedCardsCount() const;
    virtual void clearSelectedCards();
    // The client's card under the point is selected or unselected; false when nothing changed.
    virtual bool toggleCardAt(QPoint point, std::int32_t maxSelected);
    virtual void resetDraggedCard();
    virtual void dropCardAt(QPoint point);
    virtual void sortCards();
    // -1: the card back; a code inside the client's faces grid: its cell; else null.
    virtual const scl::CImage* cardImage(std::int32_t cardCode) const;
    virtual void updatePotStacks(bool forceRebuild);

    CGameDataHelperBase* helper() const { return m_helper; }
    std::int32_t seatCount() const { return m_seatCount; }
    bool isValidSeat(std::int32_t seat) const { return seat >= 0 && seat < m_seatCount; }

    // ---- Seat rotation ----
    std::int32_t drawnPosition(std::int32_t seat) const;
    std::int32_t viewSeatIndex(std::int32_t position) const;
    // The seat record at the seat's drawn position; null for a seat outside the table.
    const CSeatGraphicsData* seatRecordOf(std::int32_t seat) const;

    // ---- Cards ----
    bool isCardSelected(std::int32_t code) const { return selectedCards.count(code) != 0; }
    void selectCard(std::int32_t code) { selectedCards.insert(code); }
    const std::set<std::int32_t>& selectedCardsSet() const { return selectedCards; }
    bool isInSecondSet(std::int32_t code) const { return secondCardSet.count(code) != 0; }
    std::int32_t secondSetSize() const { return static_cast<std::int32_t>(secondCardSet.size()); }
    void clearSecondSet() { secondCardSet.clear(); }
    const scl::CImageList& faces(bool own) const { return own ? ownFaces : smallFaces; }
    const scl::CImage& cardBackImage() const { return cardBack; }
    // The card back when hidden cards are drawn apart with the table's hidden card, else the
    // last column of row 0 of the other seats' faces (null when that grid is empty).
    const scl::CImage& hiddenCardImage() const;
    const scl::CImage& defaultPlayerStickerImage() const { return defaultPlayerSticker; }
    bool shouldMarkCombination() const;

    // Card i of the seat in the drawn state; empty for a card or seat that is not there.
    QRect cardRect(std::int32_t seat, std::int32_t i) const;
    // Width and height of a seat's group of up cards for that list.
    QSize cardGroupSize(const std::vector<std::int32_t>& cards, std::int32_t seat) const;
    QPoint hiddenCardPoint(std::int32_t seat, std::int32_t i) const;
    // Card k of the row of cards still to deal, centred on the selector point: the row holds the
    // game's board cards; k counts after the cards of the drawn board (or second board).
    QPoint undistributedCardPoint(std::int32_t k, bool secondList) const;

    bool isSeatActing(const CClientGameStateBase& state, std::int32_t seat) const;
    bool isSeatFrameOn(const CClientGameStateBase& state, std::int32_t seat) const;
    bool isSeatTurnOn(const CClientGameStateBase& state, std::int32_t seat) const;

    void startCardDrag(std::int32_t cardCode, QPoint point);

    // ---- Texts ----
    zad::base::CStringUtf8 allInText(const CSkinLS& skin) const;
    zad::base::CStringUtf8 noCashText(const CSkinLS& skin) const;
    // False (nothing set) for a seat outside the table.
    bool setSeatText(ESeatText which, std::int32_t seat, const zad::base::CStringUtf8& text);
    bool setSeatColouredText(ESeatColouredText which, std::int32_t seat, const zad::base::CStringUtf8& text);
    bool setSeatTextColour(ESeatColouredText which, std::int32_t seat, std::uint32_t colour);
    // A non-empty action text clears the seat's status text.
    bool setSeatTextAndValue(ESeatCodedText which, std::int32_t seat, std::int32_t code,
                             const zad::base::CStringUtf8& text);
    // An empty entry for a seat outside the table.
    CSeatCodedText seatCodedText(ESeatCodedText which, std::int32_t seat) const;
    bool hasSeatText(ESeatText which, std::int32_t seat) const;
    const zad::base::CStringUtf8& seatText(ESeatText which, std::int32_t seat) const;
    const CSeatColouredText& seatColouredText(ESeatColouredText which, std::int32_t seat) const;
    bool setSeatImage(std::int32_t seat, const scl::CImage& image);
    // Table information texts 1, 2, 8 and 9 (one text), 10 to 15; only where the skin placed the
    // element (both coordinates non-negative).
    void setTableInfoText(const zad::base::CStringUtf8& text);
    void setTableNameText(const zad::base::CStringUtf8& text);
    void setClubNameText(const zad::base::CStringUtf8& text);
    void setTableStakesText(const zad::base::CStringUtf8& text);
    void setTablePlacePlayerText(const zad::base::CStringUtf8& text);
    void setTablePlayersAndPrizesText(const zad::base::CStringUtf8& text);
    void setTableRestrictionText(const zad::base::CStringUtf8& text);
    // The caption (text 1) and the second caption (text 2); the game and pot type (texts 8, 9).
    void setTableCaptionTexts(const zad::base::CStringUtf8& caption, const zad::base::CStringUtf8& second);
    void setTableGameTypeText(const zad::base::CStringUtf8& text);
    void setDealerPopupText(const zad::base::CStringUtf8& text);

    // ---- Pots ----
    void addPot(const scl::CPosition& position, std::int32_t textPlacement);
    void setPotValue(std::int64_t amount);
    void setColoredFrameIndex(std::int32_t index) { coloredFrameIndex = index; }

    // ---- Options and marks ----
    void setShowChipAmounts(bool on) { showChipAmounts = on; }
    void setDivideHidden(bool on) { divideHidden = on; }
    void setStudCardsAtShownPos(bool on) { studCardsAtShownPos = on; }
    void setSeatMarksEnabled(bool on);
    bool setWinnerMark(std::int32_t seat, bool on);
    void setSeatMarkCount(std::int32_t count) { seatMarkCount = count; }

    // ---- Seat templates and pictures ----
    // The template of that id; a shared empty template for an id the skin never gave.
    const CSeatTemplateGraphicsData& seatTemplate(std::int32_t templateId) const;
    void clearSeatPictures(std::int32_t seat);
    // Composes the seat's frame picture in the colour (a colour word; 0 the plain frame), once
    // per colour.
    void setSeatFrameColour(std::int32_t seat, std::uint32_t colour);
    // How many frames were composed (tinted or plain) since construction.
    std::int32_t frameCompositions() const { return m_frameCompositions; }

    // ---- Chips ----
    void rebuildChipStacks(bool forceRebuild);
    void clearChipStacks();
    // How many stacks were made since construction (reuse shows as no change).
    std::int32_t stacksBuilt() const { return m_stacksBuilt; }
    // A stack of the amount that the data does not keep: the chips the scene flies across the
    // table (bets to the pot, pots to the winners), in the style and text placement given.
    std::unique_ptr<chips::CChipStack> composeStack(std::int64_t amount, const chips::CChipStackStyle& style,
                                                    std::int32_t textPlacement) const;

    // ---- Links and seat state ----
    bool constructionFlag = false;
    bool showChipAmounts = true;
    bool seatMarksEnabled = false;
    std::int32_t seatMarkCount = 0;
    std::vector<bool> winnerMarks;
    std::int32_t seatShift = 0;
    bool animateSeatShift = true;
    // The drawn position (index in `seats`) of the client's chair; -1 when the layout names none.
    std::int32_t clientSeatId = -1;
    // The chairs picture of the table layout and the point it is drawn at.
    scl::CImageWithPoint chairs;
    bool showOwnSeatActive = true;
    bool timeBarShown = false;
    bool multiPot = false;
    // The window shows no combination texts while set.
    bool hideCombinations = false;

    // ---- Card layout ----
    bool markCombination = false;
    std::uint8_t combinationAlpha = 95;
    bool divideHidden = true;
    bool useTableHiddenCard = true;
    bool studCardsAtShownPos = false;
    bool topOnSeat = false;
    bool shownTopOnSeat = false;
    std::int32_t tableCardSpace = 3;
    std::int32_t tableCardSpaceV = 3;
    std::int32_t downCardSpace = 8;
    std::int32_t downCardSpaceV = 0;
    std::int32_t downCardAngleBetween = 0;
    std::int32_t cardsLedge = 10;
    std::int32_t selectedCardsLedge = 10;
    std::int32_t winningCombinationCardsLedge = 0;
    bool drawFullHeight = false;
    std::int32_t upCardSpace = 23;
    std::int32_t ownUpCardSpace = 23;
    std::int32_t upCardSpaceV = 0;
    std::int32_t ownUpCardSpaceV = 0;
    std::int32_t upCardAngleBetween = 0;
    std::int32_t ownUpCardAngleBetween = 0;
    std::int32_t upCardsMaxForRotation;
    std::int32_t ownUpCardsMaxForRotation;
    std::int32_t cardsAngleAlignment = 1;
    std::int32_t ownCardsAngleAlignment = 1;
    // The point of the cards element of the skin.
    QPoint cardsPoint;
    // Open-face tables of four seats leave out the cards already seen in the hand.
    bool hideLeavedCardsOnFourSeatsTable = true;

    // ---- Drag and table geometry ----
    std::int32_t draggedCard = kNoCard;
    QPoint dragPoint;
    QPoint widowPoint;
    QPoint cardSelectorPoint;
    scl::CPosition rakePosition;
    std::int32_t rakeTextPlacement = 1;
    std::vector<scl::CPosition> potPositions;
    std::vector<std::int32_t> potTextPlacements;

    // ---- Table pictures and texts ----
    // Slots counted from 0; the Spin&Go background lies on the felt under the table picture, the
    // table-information picture over the table. The game data helper loads both.
    static constexpr std::size_t kSpinAndGoBackgroundSlot = 2;
    static constexpr std::size_t kTableInfoSlot = 8;
    std::array<scl::CImageWithPoint, 11> tableImages;
    scl::CGraphicsText congratulationText;
    scl::CImageWithPoint congratulationPotBackground;
    scl::CGraphicsText congratulationPotText;
    scl::CImageWithPoint sharePrizeBackground;
    scl::CImageWithPoint widowImage;
    scl::CImage defaultPlayerSticker;
    std::vector<scl::CImageWithPoint> coloredFrameImages;
    std::int32_t coloredFrameIndex = 0;

    // ---- Player look ----
    std::uint32_t allInTextColor = 0xff0000c3;
    zad::base::CStringUtf8 allInTextKey{"dlg.table.tablegraphics.player.allintext"};
    std::uint32_t noCashTextColor = 0xff0000c3;
    zad::base::CStringUtf8 noCashTextKey{"dlg.table.tablegraphics.player.nocashtext"};
    // folded, folded-avatar, sitting-out, sitting-out-avatar, sitting-out-avatar-shadow,
    // action-avatar-shadow, disconnected, disconnected-avatar, empty-tournament.
    std::array<double, 9> opacities{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};

    // ---- Card pictures ----
    std::vector<std::vector<scl::CImage>> suitImages;
    scl::CImage cardBack;
    scl::CImageList cardSet;
    scl::CImage selectorImage;
    // Columns: rank (code / 4, the joker last); rows: suit (code mod 4).
    scl::CImageList smallFaces;
    scl::CImageList ownFaces;
    scl::CImage dealerButton;
    std::map<std::int32_t, scl::CImage> balloons;
    std::shared_ptr<CTimeBar> commonTimeBar;

    // ---- Per-seat texts, by seat index ----
    std::vector<zad::base::CStringUtf8> seatNickTexts;
    std::vector<zad::base::CStringUtf8> seatSecondTexts;
    std::vector<CSeatColouredText> seatMoneyTexts;
    std::vector<CSeatColouredText> seatChineseScoreTexts;
    std::vector<CSeatCodedText> seatActionTexts;
    std::vector<CSeatCodedText> seatActionLabels;
    std::vector<zad::base::CStringUtf8> seatStatusTexts;
    std::vector<CSeatColouredText> seatStackInBlindsTexts;
    std::vector<zad::base::CStringUtf8> seatBountyTexts;
    std::vector<zad::base::CStringUtf8> seatFurtherTexts;
    std::vector<scl::CImage> seatEmojiImages;

    // Table texts 1 to 15 at indexes 0 to 14: table info, tournament table info, pot label, pot
    // value, rake label, rake value, table message, game type, tournament game type, table name,
    // club name, stakes, place of the player, players and prizes, restriction.
    std::array<scl::CGraphicsText, 15> tableTexts;

    // ---- Per-seat records ----
    std::vector<scl::CImage> seatFramePictures;
    std::vector<std::uint32_t> seatFrameColours;
    // By drawn position.
    std::vector<CSeatGraphicsData> seats;
    std::set<std::int32_t> selectedCards;
    std::set<std::int32_t> secondCardSet;
    // The client's hand in Chinese games: 0 game order, 1 by suit, 2 by card code.
    std::int32_t cardOrderMode = 0;

    // ---- Chips, by pot and by seat index ----
    std::vector<std::unique_ptr<chips::CChipStack>> potStacks;
    chips::CMultiPotStacks potRow;
    std::unique_ptr<chips::CChipStack> rakeStack;
    std::vector<std::unique_ptr<chips::CChipStack>> betStacks;
    // Null where the seat has no ante stack.
    std::vector<std::unique_ptr<chips::CChipStack>> anteStacks;
    chips::CChipSet chipSet;
    // The skin's switch for the chip flights of the scene (bets and antes to the pot, pots to
    // the players, bets to the winners).
    bool animateWithAmounts = true;
    chips::CChipStackStyle betChipsStyle;
    chips::CChipStackStyle anteChipsStyle;
    chips::CChipStackStyle potChipsStyle;
    chips::CChipStackStyle rakeChipsStyle;
    chips::CChipStackStyle winChipsStyle;

    // ---- Popups ----
    std::int32_t dealerPopupState = 0;
    CSeatCodedText dealerPopupText;
    scl::CFontDescription dealerPopupFont;
    std::vector<scl::CImageWithPoint> dealerPopupImages;
    std::vector<scl::CPosition> dealerPopupTextPositions;
    scl::CImageWithPoint winnerPopupImage;
    scl::CFontDescription winnerPopupFont;

    CSeatTemplateMap seatTemplates;

protected:
    // The drawn state, or null before the first one.
    const CClientGameStateBase* drawnState() const;
    // The client's seat index in the drawn state when it is a seat of this table, else -1.
    std::int32_t clientSeat() const;
    bool isOwnSeat(std::int32_t seat) const;
    // A stack of the amount in the style, or the old one when it was built from the same
    // amount, money type, blinds and text flag.
    void refreshStack(std::unique_ptr<chips::CChipStack>& slot, std::int64_t amount, const chips::CChipStackStyle& style,
                      std::int32_t textPlacement, bool forceRebuild);
    bool stackIsCurrent(const chips::CChipStack* stack, std::int64_t amount) const;
    std::int64_t tableBlinds() const;
    std::int32_t tableMoneyType() const;
    zad::base::CStringUtf8 fundsText(std::int64_t amount) const;
    std::unique_ptr<chips::CChipStack> makeStack(std::int64_t amount, const chips::CChipStackStyle& style,
                                                 std::int32_t textPlacement);

    CGameDataHelperBase* m_helper;
    std::int32_t m_seatCount = 0;
    std::int32_t m_frameCompositions = 0;
    std::int32_t m_stacksBuilt = 0;

private:
    bool separateAntesApply() const;
    void setPlacedText(std::int32_t index, const zad::base::CStringUtf8& text);
};

}  // namespace Poker::gui
