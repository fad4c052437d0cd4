// The poker table scene: insurance (notice, fee panel, shields, claims), run-it-twice marks,
// pot chips, board rows of a hand run twice, the show-down marking of the winning cards, and the
// choice of what the open-face Chinese drawing shows for a seat.
#include "table/scene/table_quick_scene.h"

#include <QTimer>

#include <algorithm>
#include <string>

#include "base/clock.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/money_format.h"
#include "scl/control.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "scl/position.h"
#include "scl/static.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/chip_stack.h"
#include "table/graphics/multi_pot_stacks.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_funds.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/scene_items_holder.h"

namespace Poker::gui
{

using Poker::scl::CGraphicsText;
using Poker::scl::CImage;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

namespace
{

// Adds the poker-specific items to what the base scene draws. Several overrides run the base
// version first and then set or remove their own named items, so a redraw follows the current
// state without leftovers. The typed accessors for data, state and helper supply the input, and
// the game type decides between the ordinary and the open-face drawing. Board, seat cards and
// lifting share one test for the winning combination. An insurance event shows an animated shield
// and queues its seat and deadline, and the timer handler later removes it and redraws the seat.
zad::base::logging::CLogger g_pokerSceneLogger("Client.TableQuickScene");

// The first two bits are tested in a seat's flags, while kRanItTwice is tested in flags2, so the
// three do not belong to one set.
constexpr std::uint32_t kPokerPlaying = 0x2;
constexpr std::uint32_t kPokerFolded = 0x8;
constexpr std::uint32_t kRanItTwice = 0x4;
// The background lies below the caption and the value, with the value on top, so the texts stay
// readable where they overlap.
constexpr std::int32_t kInsuranceBackgroundZ = 1998;
constexpr std::int32_t kInsuranceLabelZ = 2001;
constexpr std::int32_t kInsuranceValueZ = 2002;
// This is an index into playerPlaces of a seat's variant, whereas the shield and claim places
// below index chinesePlaces.
constexpr std::size_t kRunItTwicePlace = 10;
constexpr std::size_t kShieldPlace = 8;
constexpr std::size_t kClaimPlace = 9;

// Removal goes by name, so this list has to match the names that drawInsurancePanel sets; a name
// left out here would stay on the seat after the fee is gone.
const char* const kInsuranceItems[] = {"insuranceBgImage", "insuranceSizeCaptionText", "insuranceSizeText"};

// Where a picture goes in a place: the picture's width or height where the place gives none,
// anchored as the place says.
CImageWithPoint placedIn(const CPosition& place, const CImage& image)
{
    // Width and height are filled in separately: a place with width 80 and no height, and a
    // picture of 60x20, give a box of 80x20. The box serves to find the corner; the picture itself
    // is not scaled.
    CPosition box = place;
    if (!box.widthGiven || box.width <= 0)
        box.width = image.width();
    if (!box.heightGiven || box.height <= 0)
        box.height = image.height();
    return CImageWithPoint(CPoint(box.left(), box.top()), image);
}

// Writes to the log and does nothing else; callers have to return by themselves afterwards.
void skipped(const char* what, int seat)
{
    g_pokerSceneLogger.log(zad::base::logging::kLevelError,
                           (std::string("Poker scene: ") + what + " of seat " + std::to_string(seat) +
                            " outside the table skipped")
                               .c_str());
}

}  // namespace

CTableQuickScene::CTableQuickScene(IPokerDialog* dialog, CTableGraphicsData* data) : CTableQuickSceneBase(dialog, data)
{
    // One timer serves all running shields. It fires once, and the handler starts it again for the
    // next deadline. The coarse type may fire a little early or late, which does no harm because
    // the handler compares the deadlines with the clock.
    m_shieldTimer.setSingleShot(true);
    m_shieldTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_shieldTimer, &QTimer::timeout, this, &CTableQuickScene::onSeatInsuranceShieldTimerFinished);
}

// The timer and the animations stop before the items are cleared, so neither acts on items that
// are gone. Doing this here matters for virtual calls too: once this body has ended, they reach
// the base class and no longer these overrides.
CTableQuickScene::~CTableQuickScene()
{
    m_shieldTimer.stop();
    stopAnimation();
    clearScene();
}

// The bounds come before the cast to char, as a larger number could narrow to a listed letter: 78
// is 'N' and matches, while 334 would narrow to 'N' but is refused. Zero, the value of an unknown
// game type, gives false.
bool CTableQuickScene::isOpenFaceFamily(std::int32_t gameType)
{
    return gameType > 0 && gameType < 128 && std::string("FILMNU").find(static_cast<char>(gameType)) != std::string::npos;
}

// Dereferences the graphics data without a test, so it has to be set when this is called. The
// static cast relies on the constructor, which accepts nothing but a CTableGraphicsData.
CTableGraphicsData& CTableQuickScene::pokerData() const
{
    return static_cast<CTableGraphicsData&>(*graphicsData());
}

// Gives null when there is no drawn state as well as when the drawn state is of another type, so
// one null test covers both.
const Poker::CClientGameState* CTableQuickScene::pokerState() const
{
    return dynamic_cast<const Poker::CClientGameState*>(drawnState());
}

const CGameDataHelper* CTableQuickScene::pokerHelper() const
{
    return graphicsData() != nullptr ? pokerData().pokerHelper() : nullptr;
}

// The table's own information takes precedence over the drawn state. With neither, the result is
// 0, which isOpenFaceFamily refuses, so the scene then draws as an ordinary game.
std::int32_t CTableQuickScene::gameType() const
{
    const CGameDataHelper* helper = pokerHelper();
    if (helper != nullptr)
        return helper->tableInfo().m_gameType;
    const CClientGameStateBase* state = drawnState();
    return state != nullptr ? state->gameType : 0;
}

// ---- Table ----

void CTableQuickScene::drawTableInfo()
{
    CTableQuickSceneBase::drawTableInfo();
    if (tableItems() == nullptr || graphicsData() == nullptr)
        return;
    setSceneText(*tableItems(), "tableInsuranceEnableText", pokerData().tableInsuranceText, 1000);
}

void CTableQuickScene::redrawAll()
{
    CTableQuickSceneBase::redrawAll();
    if (graphicsData() == nullptr || tableItems() == nullptr)
        return;
    // Left and discarded cards exist as drawings for the open-face games alone; the insurance
    // panel is refreshed for both kinds.
    if (isOpenFace())
    {
        drawLeavedCards();
        drawDiscardedCards();
    }
    drawInsurancePanel();
}

// Shows the client's insurance fee at the client's own seat. The panel goes away when the client
// has no seat, the seat has no holder or the fee is 0.
void CTableQuickScene::drawInsurancePanel()
{
    const CClientGameStateBase* state = drawnState();
    const std::uint32_t client = state != nullptr ? state->clientIdx : CClientGameStateBase::kNoSeat;
    const CClientSeat* seat = client != CClientGameStateBase::kNoSeat ? seatOf(static_cast<int>(client)) : nullptr;
    CSceneItemsHolder* holder = seat != nullptr ? seatItems(static_cast<int>(client)) : nullptr;
    if (seat == nullptr || holder == nullptr || seat->insFee == 0)
    {
        // The seat that last carried the panel need not be known at this point, for instance when
        // the client has left it, so the items are removed from all seat holders.
        for (std::size_t i = 0; i < seatHolderCount(); ++i)
            if (CSceneItemsHolder* h = seatItems(static_cast<int>(i)))
                for (const char* name : kInsuranceItems)
                    h->removeItem(name);
        return;
    }
    const CTableGraphicsData& d = pokerData();
    const bool hasBackground = !d.insuranceBackground.isNull();
    const bool hasLabel = !d.insuranceLabel.text().empty();
    if (hasBackground)
        holder->setImageItem("insuranceBgImage", d.insuranceBackground, kInsuranceBackgroundZ, 255);
    else
        holder->removeItem("insuranceBgImage");
    if (hasLabel)
        setSceneText(*holder, "insuranceSizeCaptionText", d.insuranceLabel, kInsuranceLabelZ);
    else
        holder->removeItem("insuranceSizeCaptionText");
    // The value does not stand alone: a skin with neither background nor caption shows no fee.
    if (!hasBackground && !hasLabel)
    {
        holder->removeItem("insuranceSizeText");
        return;
    }
    // Works on a copy, so the skin's text keeps its own content and lends just its place and look.
    // Without a helper the plain number is shown, a fee of 1500 as "1500".
    CGraphicsText value = d.insuranceValue;
    const CGameDataHelper* helper = pokerHelper();
    // Big blind 0: the table's own big blind applies where the fee shows in big blinds.
    value.setText(helper != nullptr ? formatTableFunds(seat->insFee, helper->tableInfo(), 0, true)
                                    : CStringUtf8(std::to_string(seat->insFee).c_str()));
    setSceneText(*holder, "insuranceSizeText", value, kInsuranceValueZ);
}

// Ordinary games follow the base class. Open-face games add conditions: a cash table, the last
// batch reached, table state 2 or 3, and a pot above 0.
bool CTableQuickScene::isPotShown() const
{
    if (!CTableQuickSceneBase::isPotShown())
        return false;
    if (!isOpenFace())
        return true;
    const Poker::CClientGameState* state = pokerState();
    const CGameDataHelper* helper = pokerHelper();
    if (state == nullptr || helper == nullptr || helper->tableInfo().m_tour != 0)
        return false;
    // With three batches, index 1 hides the pot, and index 3 lets it show if the table state fits.
    if (state->chineseBatchIndex != state->chineseBatchCount || (state->tableState != 2 && state->tableState != 3))
        return false;
    // During a step, a pot that exists only afterwards counts too: 0 now and 40 after the step
    // gives true. The state after the step is asked for only when inStep() holds.
    return state->desk.pot() > 0 || (helper->inStep() && helper->stepStateAfterAsClient().desk.pot() > 0);
}

void CTableQuickScene::drawPotTexts()
{
    // The open-face games show their points instead of a pot.
    if (isOpenFace() || tableItems() == nullptr || graphicsData() == nullptr)
        return;
    CTableQuickSceneBase::drawPotTexts();
    CTableGraphicsData& d = pokerData();
    // The two layouts exclude each other, and each branch removes the other's items, so a change
    // of the setting leaves no chips of the old layout behind.
    if (!d.multiPot)
    {
        tableItems()->removeItem("multiPotChipsImage");
        // Pots without a picture keep a null entry, so that an index means the same pot here and
        // in potPositions: stacks for pots 0 and 2 give picture, null, picture. Leaving out the
        // null would put pot 2 at the place of pot 1.
        std::vector<const CImage*> stacks;
        for (const auto& stack : d.potStacks)
            stacks.push_back(stack != nullptr && stack->image ? stack->image.get() : nullptr);
        placeChipStacksInTable("potsChipImages", stacks, d.potPositions, kPotTextZ);
        return;
    }
    removeItemsFrom(*tableItems(), "potsChipImages", 0);
    // The row is composed only if it holds stacks. A null picture or a skin without pot places
    // also ends in removing the item.
    const CImage* composed = d.potRow.size() > 0 ? &d.potRow.composedImage() : nullptr;
    if (composed == nullptr || composed->isNull() || d.potPositions.empty())
    {
        tableItems()->removeItem("multiPotChipsImage");
        return;
    }
    // The combined row stands at the first pot place. The copy takes the picture's size before its
    // corner is read, so the corner fits the row as it is now.
    CPosition place = d.potPositions.front();
    place.width = composed->width();
    place.height = composed->height();
    tableItems()->setImageItem("multiPotChipsImage", CPoint(place.left(), place.top()), *composed, kPotTextZ, 255);
}

// Whether two boards are dealt is read from the state after the step, as that is the state the new
// cards belong to. A missing state counts as one board.
void CTableQuickScene::animateCardsToTable(const Poker::CAnimationEvent& event)
{
    const CGameDataHelperBase* helper = graphicsData() != nullptr ? graphicsData()->helper() : nullptr;
    const CClientGameStateBase* after = helper != nullptr ? helper->stepStateAfter() : nullptr;
    animateBoardDeal(event, after != nullptr && (after->flags & CClientGameStateBase::kRunTwice) != 0);
}

// Draws one board row. Cards equal in both rows stay at the origin's height, and cards that differ
// move half a step up in the upper row and half a step down in the lower one. Coordinates are
// summed in 64 bits and clamped when the item is set.
void CTableQuickScene::drawCardRow(QPoint origin, int cardWidth, int cardHeight, const std::vector<std::int32_t>& cards,
                                   const std::vector<std::int32_t>& otherRowCards, bool lowerRow,
                                   const CStringUtf8& name)
{
    if (tableItems() == nullptr || graphicsData() == nullptr)
        return;
    const CTableGraphicsData& d = pokerData();
    const CClientGameStateBase* state = drawnState();
    const bool twoBoards = state != nullptr && (state->flags & CClientGameStateBase::kRunTwice) != 0;
    const bool mark = d.shouldMarkCombination();
    const std::int64_t step = std::int64_t{cardWidth} + d.tableCardSpace;
    // With a card height of 80 and a vertical space of 10 the shift is 45. The upper card starts
    // 45 above the origin, and the lower one at -45 + 90 = 45 below it, which leaves the space of
    // 10 between them.
    const std::int64_t rowShift = (std::int64_t{cardHeight} + d.tableCardSpaceV) / 2;
    std::int64_t x = origin.x();
    for (std::size_t i = 0; i < cards.size(); ++i, x += step)
    {
        const std::int32_t code = cards[i];
        // A card with no counterpart in the other row counts as different only in a hand run
        // twice. With five cards here and three there, the last two move apart from the middle
        // line then, and stay on it otherwise.
        const bool changed = i < otherRowCards.size() ? otherRowCards[i] != code : twoBoards;
        std::int64_t y = origin.y();
        if (changed)
        {
            y -= rowShift;
            if (lowerRow)
                y += std::int64_t{d.tableCardSpaceV} + cardHeight;
        }
        CImage image;
        if (code >= 0 && code <= CTableGraphicsData::kMaxCardCode)
        {
            // The two picture sources are indexed in opposite order: code 22 is column 5 and row 2
            // of the card set, but suitImages[2][5]. A code outside the source's bounds leaves the
            // picture null.
            if (!d.cardSet.isEmpty())
            {
                if (code / 4 < d.cardSet.columns() && code % 4 < d.cardSet.rows())
                    image = d.cardSet.at(code / 4, code % 4);
            }
            else if (static_cast<std::size_t>(code % 4) < d.suitImages.size() &&
                     static_cast<std::size_t>(code / 4) < d.suitImages[static_cast<std::size_t>(code % 4)].size())
            {
                image = d.suitImages[static_cast<std::size_t>(code % 4)][static_cast<std::size_t>(code / 4)];
            }
        }
        // Hidden cards, unknown codes and cards the skin has no picture for end up here and show
        // the back.
        if (image.isNull())
            image = d.cardBack;
        std::uint8_t alpha = 255;
        // Cards of the winning combination rise by the ledge and keep full opacity, and the others
        // stay in line and are dimmed. Negative codes are left out, so a hidden card is neither
        // raised nor dimmed.
        if (code >= 0 && mark)
        {
            if (d.isCardInCombination(code, winnerSeat()))
                y -= d.winningCombinationCardsLedge;
            else
                alpha = d.combinationAlpha;
        }
        const auto clamp = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
        setCardItem(*tableItems(), name, static_cast<int>(i), CPoint(clamp(x), clamp(y)), image, alpha, kTableCardZ);
    }
}

// ---- Seats ----

void CTableQuickScene::drawSeatTexts(int seat, bool animate)
{
    // The base texts are drawn for all games; the units and results follow for the open-face ones.
    CTableQuickSceneBase::drawSeatTexts(seat, animate);
    if (!isOpenFace())
        return;
    drawChineseUnitsText(seat);
    drawChineseResults(seat);
}

void CTableQuickScene::drawSeatCards(int seat, bool withTooltip)
{
    const CClientSeat* s = seatOf(seat);
    const CClientGameStateBase* state = drawnState();
    if (s == nullptr || state == nullptr || seatItems(seat) == nullptr)
    {
        // The log entry is for a seat number outside the state's list. A missing state or holder
        // for a possible seat returns silently.
        if (seat < 0 || (state != nullptr && static_cast<std::size_t>(seat) >= state->seats.size()))
            skipped("cards", seat);
        return;
    }
    if (!s->hasPlayer())
        return;
    const CGameDataHelper* helper = pokerHelper();
    const CTableGraphicsData& d = pokerData();
    const bool openFace = isOpenFace();
    bool arranged = false;
    Poker::CCardsSet cards;
    // The order decides what is shown: stored cards first, then the client's own arrangement while
    // that seat is to act and the construction flag is clear, and otherwise the cards of the
    // state. In the arranged case the set stays empty, because drawArrangedHand takes no cards
    // from here.
    if (helper != nullptr && helper->showsStoredCards(static_cast<std::uint32_t>(seat)))
        cards = helper->storedSeatCards(static_cast<std::uint32_t>(seat));
    else if (openFace && !d.constructionFlag && isClientSeat(seat) && state->activeIdx == static_cast<std::uint32_t>(seat))
        arranged = true;
    else
        cards = s->cards;
    if (!openFace)
    {
        const std::vector<std::int32_t>& codes = cards.cards();
        // Splitting keeps the order within each group: hidden, 5, hidden, 9 becomes two hidden
        // cards and then 5, 9. Both drawing calls are made even with an empty list.
        if (d.divideHidden)
        {
            std::vector<std::int32_t> hidden;
            std::vector<std::int32_t> known;
            for (std::int32_t code : codes)
                (code == CTableGraphicsDataBase::kNoCard ? hidden : known).push_back(code);
            drawHiddenCards(seat, hidden);
            drawShownCards(seat, known);
        }
        else
        {
            drawMixedCards(seat, codes);
        }
    }
    else if ((s->flags & kPokerPlaying) == 0 || (s->flags & kPokerFolded) != 0)
    {
        // A seat that is not playing or has folded loses its open-face items, and this comes
        // before the choice between arrangement and rows.
        removeChineseItems(seat);
    }
    else if (arranged)
    {
        drawArrangedHand();
    }
    else
    {
        drawSeatRows(seat, cards);
    }
    if (withTooltip)
        updateSeatTooltip(seat);
}

int CTableQuickScene::cardDealDivisor() const
{
    // All thirteen cards of the game are dealt at once: three times as fast.
    return gameType() == 'N' ? 3 : 1;
}

// Dims a card for one of two reasons. While the combination is marked, cards outside it are dimmed
// at any seat. A seat showing stored cards has the rest dimmed too, including those in the
// combination. A negative seat skips the second test, whose cast would turn it into a huge index.
std::uint8_t CTableQuickScene::cardAlpha(int seat, int card) const
{
    if (graphicsData() == nullptr)
        return 255;
    const CTableGraphicsData& d = pokerData();
    if (d.shouldMarkCombination() && !d.isCardInCombination(card, winnerSeat()))
        return d.combinationAlpha;
    const CGameDataHelper* helper = pokerHelper();
    if (seat >= 0 && helper != nullptr && helper->showsStoredCards(static_cast<std::uint32_t>(seat)))
        return d.combinationAlpha;
    return 255;
}

// Uses the same test as cardAlpha, so seat cards in the combination are lifted while those outside
// it are dimmed. The seat plays no part, since the winner seat decides.
bool CTableQuickScene::isCardLifted(int seat, int card) const
{
    (void)seat;
    if (graphicsData() == nullptr)
        return false;
    const CTableGraphicsData& d = pokerData();
    return d.shouldMarkCombination() && d.isCardInCombination(card, winnerSeat());
}

std::vector<CStringUtf8> CTableQuickScene::tooltipExcludedItemNames() const
{
    std::vector<CStringUtf8> names = CTableQuickSceneBase::tooltipExcludedItemNames();
    // The mark carries a tool tip of its own.
    names.emplace_back("seatRunItTwiceImage");
    return names;
}

void CTableQuickScene::drawSeatOn(int seat)
{
    CTableQuickSceneBase::drawSeatOn(seat);
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = seatItems(seat);
    const CSeatPlaceVariant* pv = placesOf(seat);
    const CSeatTemplateVariant* tv = templateVariantOf(seat);
    if (s == nullptr || holder == nullptr || pv == nullptr || tv == nullptr)
        return;

    if ((s->flags2 & kRanItTwice) != 0)
    {
        Poker::scl::IStatic* item =
            holder->setImageItem("seatRunItTwiceImage", placedIn(pv->playerPlaces[kRunItTwicePlace], tv->runItTwiceImage),
                                 kRunItTwiceZ, 255);
        // The returned item is an IStatic, so the tool tip is set only if it is an IControl as
        // well; the cast also gives null for a null item.
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(item))
            control->setToolTip(CStringBundle::getGlobalText("dlg.table.tablegraphics.run-it-twice-info"));
    }
    else
    {
        holder->removeItem("seatRunItTwiceImage");
    }

    // While the animated shield plays the static one waits.
    if (s->insuranceState() == CClientSeat::kInsured && holder->item("seatInsuranceAnimShieldImage") == nullptr)
        holder->setImageItem("seatInsuranceShieldImage", placedIn(pv->chinesePlaces[kShieldPlace], tv->insuranceShieldImage),
                             kShieldZ, 255);
    else
        holder->removeItem("seatInsuranceShieldImage");

    const CPosition& claimPlace = pv->chinesePlaces[kClaimPlace];
    const CGameDataHelper* helper = pokerHelper();
    // A claim is drawn only if the amount is positive, the skin has a place for it and the helper
    // can name the money type for the format. Otherwise a text from an earlier state is removed.
    if (s->insClaim > 0 && !claimPlace.isNull() && helper != nullptr)
    {
        CGraphicsText claim(claimPlace);
        claim.setFont(tv->insuranceClaimTextFont);
        claim.setText(CStringUtf8("+") + formatMoney(s->insClaim, helper->tableInfo().m_moneyType, true, true, false, '_'));
        setSceneText(*holder, "seatInsuranceClaimText", claim, kClaimTextZ);
    }
    else
    {
        holder->removeItem("seatInsuranceClaimText");
    }

    if (isOpenFace())
        drawChineseGrid(seat);
}

// ---- Animations ----

void CTableQuickScene::playAnimationEvent(const Poker::CAnimationEvent& event)
{
    // One event type is handled here and the rest go to the base class unchanged. For this one the
    // winner popups are shown before the shield starts, with a flag that tells whether a replay is
    // running.
    if (event.m_type != kInsuranceLostFavorEvent)
    {
        CTableQuickSceneBase::playAnimationEvent(event);
        return;
    }
    const CGameDataHelper* helper = pokerHelper();
    showWinnerPopups(helper != nullptr && helper->isReplay());
    animateInsuranceShield(event);
}

// Replaces the seat's static shield by the animated one and notes when it has to end. A seat that
// cannot be resolved is logged and skipped.
void CTableQuickScene::animateInsuranceShield(const Poker::CAnimationEvent& event)
{
    // Indexes above 65535 become -1, so the cast cannot overflow: 70000 appears in the log as seat
    // -1.
    const int seat = event.m_seatIdx > 0xffffu ? -1 : static_cast<int>(event.m_seatIdx);
    CSceneItemsHolder* holder = seatOf(seat) != nullptr ? seatItems(seat) : nullptr;
    const CSeatPlaceVariant* pv = placesOf(seat);
    const CSeatTemplateVariant* tv = templateVariantOf(seat);
    if (holder == nullptr || pv == nullptr || tv == nullptr)
    {
        skipped("insurance shield", seat);
        return;
    }
    // Without an animated picture nothing is queued, and the static shield stays untouched.
    if (tv->insuranceShieldAnimImage.isNull())
        return;
    // The static shield goes first, so the two do not overlap. From then on the animated item in
    // the holder tells drawSeatOn to leave the static one out.
    holder->removeItem("seatInsuranceShieldImage");
    holder->setImageItem("seatInsuranceAnimShieldImage", placedIn(pv->chinesePlaces[kShieldPlace], tv->insuranceShieldAnimImage),
                         kShieldZ, 255);
    // The animated picture plays by itself in its label; the step does not wait for it.
    m_insuranceShieldSeats.push_back(seat);
    // Seats and deadlines are pushed and popped in pairs, so equal positions belong together. The
    // duration is constant and the clock does not run backwards, so the front holds the earliest
    // deadline.
    m_shieldDeadlines.push_back(zad::base::clock::monotonicMs() + kInsuranceShieldMs);
    // A running timer is left alone, as restarting it would delay the end of an earlier shield.
    // For shields started at 0 and 1000 ms it fires for the first, and the handler then waits the
    // remaining 1000 ms for the second.
    if (!m_shieldTimer.isActive())
        m_shieldTimer.start(kInsuranceShieldMs);
}

void CTableQuickScene::onSeatInsuranceShieldTimerFinished()
{
    // The handler is called from Qt's event loop, which exceptions must not reach, so they are
    // logged here.
    try
    {
        // One reading of the clock serves the loop and the remaining wait, so both judge the
        // deadlines by the same time.
        const std::int64_t now = zad::base::clock::monotonicMs();
        // Runs end in the order they started, each when its own time is up.
        while (!m_insuranceShieldSeats.empty() && m_shieldDeadlines.front() <= now)
        {
            const int seat = m_insuranceShieldSeats.front();
            m_insuranceShieldSeats.pop_front();
            m_shieldDeadlines.pop_front();
            // A later run of the same seat keeps its animation until its own end.
            if (std::find(m_insuranceShieldSeats.begin(), m_insuranceShieldSeats.end(), seat) !=
                m_insuranceShieldSeats.end())
                continue;
            // The animated item has to go before the redraw, because drawSeatOn sets the static
            // shield only when that item is absent.
            if (CSceneItemsHolder* holder = seatItems(seat))
                holder->removeItem("seatInsuranceAnimShieldImage");
            drawSeatImages(seat, true);
        }
        if (!m_insuranceShieldSeats.empty())
        {
            // A front deadline of 5300 at time 5000 gives a wait of 300 ms. The bounds keep the
            // wait at 1 ms or more and no longer than one full run, which also makes the cast to
            // int lossless.
            const std::int64_t wait = std::clamp<std::int64_t>(m_shieldDeadlines.front() - now, 1, kInsuranceShieldMs);
            m_shieldTimer.start(static_cast<int>(wait));
        }
    }
    catch (const std::exception& e)
    {
        g_pokerSceneLogger.log(zad::base::logging::kLevelError,
                               (CStringUtf8("Ending the insurance shield failed: ") + CStringUtf8(e.what())).c_str());
    }
}

}  // namespace Poker::gui
