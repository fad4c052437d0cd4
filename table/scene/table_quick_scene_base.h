#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "base/string_utf8.h"

class QQmlContext;
class QQmlEngine;
class QQuickItem;
class QQuickWidget;

namespace Poker::scl
{
class CGraphicsText;
class CImage;
class CImageWithPoint;
class CPosition;
class CQuickControl;
class IStatic;
struct CPoint;
class CQuickStatic;
class CWidgetControl;
class IForm;
class IWindow;
}  // namespace Poker::scl

namespace Poker
{
class CAnimationEvent;
class CClientGameStateBase;
class CClientSeat;
class CTablePlayerInfo;
}

namespace Poker::gui
{

class CSceneItemsHolder;
class CTableGraphicsDataBase;
class IPokerDialog;
class ITableQuickSceneEvents;
class ITableSceneServices;
struct CSeatTemplateGraphicsData;
struct CSeatTemplateVariant;
struct CSeatPlaceVariant;

// The Qt Quick scene that draws one table inside a table-like window (live table, replay,
// preview): the item of the compiled-in "QtTableScene.qml" under a root item of its own, in a
// QQuickWidget of its own in a Widgets window or under the window's content item in a Qt Quick
// window. It reads the window's drawing data and shows it through items holders (one for the
// table, one per seat); the background layers are composed once into one static item at z 0.
//
// Every scene of the process shares one QML engine and one compiled component, made on first use
// and kept until the process ends. The window creates the scene with new, calls initScene once,
// and deletes it; the window and the drawing data are borrowed and outlive it. The window must
// implement ITableQuickSceneEvents. GUI thread only.
class CTableQuickSceneBase : public QObject
{
    Q_OBJECT

public:
    // The top animation layer: popups and moving items stack from here up.
    static constexpr std::int32_t kTopAnimationZ = INT_MAX - 2000;
    // A winner's popup, above every moving item (the pot's chips end where the popup stands) and
    // the dealer chip, under the congratulation.
    static constexpr std::int32_t kWinnerPopupZ = INT_MAX - 1200;
    static constexpr std::uint8_t kNoSeat = 255;
    // Table flag bits under which the jackpot logo belongs to the background.
    static constexpr std::uint32_t kJackpotLogoFlags = 0x5001808u;
    static constexpr const char* kSceneUrl = "qrc:///table/scene/private/Qml/QtTableScene.qml";

    CTableQuickSceneBase(IPokerDialog* dialog, CTableGraphicsDataBase* data);
    ~CTableQuickSceneBase() override;

    // Builds the view and the scene item, composes the background and draws everything once.
    // zad::base::xml::EXmlException when the scene's QML cannot be made.
    void initScene();
    QQuickItem* createScene();
    void paintTableBackground();
    // Reads the background layers from their files again, then composes them.
    void reloadTableBackground();
    // The redraw after every change of the drawing data: the player records copied afresh, the
    // winner popups kept only in game states 2 and 3 (the winner seat only in 2), then everything
    // drawn again.
    void showWinnerPopups(bool repaint);
    // Replaces the copies of the data model's records of the players at this table (tool tips and
    // stickers read them); none without a game data helper or a data model.
    void refreshPlayerInfos();
    const std::vector<Poker::CTablePlayerInfo>& playerInfos() const { return m_playerInfos; }
    // The holder of a seat (game-state order), made on demand up to the table's seat count;
    // null for a seat outside the table.
    CSceneItemsHolder* seatItems(int seat);
    QPoint mapFromGlobalPos(QPoint global) const;
    QPoint mapFromDialog(QPoint p) const;
    void repaintScene();

    virtual void clearScene();
    // Removes the seat's items; cards ("HiddenCard", "ShownCard", "MixedCard") stay unless
    // withCards, other win-chance items unless withWinChance.
    virtual void clearSeat(int seat, bool withWinChance, bool withCards);
    static std::int32_t topAnimationZ() { return kTopAnimationZ; }

    // What the scene asks of the application (notes, sticker pictures, chat filters, display
    // flags); null: none of them. Borrowed; the window installs it before initScene.
    void setServices(const ITableSceneServices* services) { m_services = services; }
    const ITableSceneServices* services() const { return m_services; }

    // ---- Stacking of seat elements (table_quick_scene_seats.cpp) ----
    static constexpr std::int32_t kTableCardZ = 4000;
    static constexpr std::int32_t kPotTextZ = 5000;
    static constexpr std::int32_t kSeatImageZ = 7000;
    static constexpr std::int32_t kSeatDecorationZ = 7109;
    static constexpr std::int32_t kTopZ = INT_MAX;
    // Shown and mixed cards; hidden cards; a frame under the cards.
    std::int32_t cardsZ() const;
    std::int32_t hiddenCardsZ() const;
    std::int32_t seatFrameZ() const;
    std::int32_t turnMarkZ(bool onTop) const;

    // ---- Seats (table_quick_scene_seats.cpp). Seat numbers are the game state's; a seat
    // outside the table or the drawn state draws nothing. ----
    void drawSeat(int seat, bool animate);
    void drawSeatImages(int seat, bool withTooltip);
    virtual void drawSeatOn(int seat);
    virtual void drawSeatOff(int seat);
    virtual void drawSeatTexts(int seat, bool animate);
    void drawSeatActions(int seat, bool animate);
    void drawSeatTimeBar(int seat);
    void drawSeatTimeBars();
    void drawAllSeatActions(bool refreshPlayers);
    void drawAllSeatImages(bool withTooltip);
    virtual void drawSeatCards(int seat, bool withTooltip);
    void drawAllSeatCards(bool withTooltip);
    void drawHiddenCards(int seat, const std::vector<std::int32_t>& cards);
    void drawShownCards(int seat, const std::vector<std::int32_t>& cards);
    virtual void drawMixedCards(int seat, const std::vector<std::int32_t>& cards);
    // Rotates a label about its bottom (origin 7) or centre (4); a rotated picture is shown
    // centred in a square of 4 x its larger side, so that no corner is cut.
    static void rotateItem(Poker::scl::IStatic* item, double angle, int originOffset, int origin);
    // A card item; an alpha other than 255 is painted into a copy of the picture.
    Poker::scl::IStatic* setCardItem(CSceneItemsHolder& holder, const zad::base::CStringUtf8& name, int index,
                                     const Poker::scl::CPoint& point, const Poker::scl::CImage& image,
                                     std::uint8_t alpha, std::int32_t z);
    void drawSeatAvatar(int seat, bool withTooltip);
    void drawAllSeatAvatars(bool withTooltip);
    void drawSeatLevel(int seat);
    void drawSeatRating(int seat);
    void drawSeatSticker(int seat);
    void drawSeatEmoji(int seat);
    void drawPlayerChatPopup(int seat);
    // The chat balloon text of a seat (the window sets it; empty: no balloon).
    void setPlayerChatText(int seat, const zad::base::CStringUtf8& text);
    // The seat's HTML tool tip, every inserted text escaped; empty for an empty seat.
    zad::base::CStringUtf8 seatTooltip(int seat) const;
    void updateSeatTooltip(int seat);
    // A panel of the window now lies over the seats: every seat's tool tip is hidden, and shows
    // again only once the pointer has left its item or come back to it.
    void coverSeatTooltips();
    virtual std::vector<zad::base::CStringUtf8> tooltipExcludedItemNames() const;
    void updateSeatOpacity(int seat);
    virtual void setSeatOpacity(int seat, double seatOpacity, double avatarOpacity);
    virtual std::uint8_t cardAlpha(int seat, int card) const;
    virtual bool isCardLifted(int seat, int card) const;
    // The holder's mode text: "On" for an occupied seat, "Off" for an empty one, empty before
    // the first drawing.
    zad::base::CStringUtf8 seatMode(int seat) const;
    // How many times seat holders were cleared for a change of mode.
    std::int32_t seatModeClears() const { return m_seatModeClears; }

    // ---- Table elements (table_quick_scene_table.cpp) ----
    // Draws every element from the drawing data.
    virtual void redrawAll();
    virtual bool isPotShown() const;
    void drawPotBackground();
    virtual void drawPotTexts();
    void drawRakeInfo();
    void drawTableCards();
    virtual void drawCardRow(QPoint origin, int cardWidth, int cardHeight, const std::vector<std::int32_t>& cards,
                             const std::vector<std::int32_t>& otherRowCards, bool lowerRow,
                             const zad::base::CStringUtf8& name);
    void drawBetChips();
    void drawAnteChips();
    void placeChipStacks(const zad::base::CStringUtf8& name, const std::vector<const Poker::scl::CImage*>& stacks,
                         const std::vector<Poker::scl::CPosition>& positions, std::int32_t z);
    void placeChipStacksInTable(const zad::base::CStringUtf8& name,
                                const std::vector<const Poker::scl::CImage*>& stacks,
                                const std::vector<Poker::scl::CPosition>& positions, std::int32_t z);
    virtual void drawTableInfo();
    void drawDealerChip();
    void drawDealerChatPopup();
    void drawCongratulation();
    void drawCommonTimeBar();
    // colour: 0xAARRGGBB; 0 removes the frames.
    void drawColoredFrames(std::uint32_t colour);
    std::uint32_t coloredFramesColour() const { return m_framesColour; }
    void removeItemsFrom(CSceneItemsHolder& holder, const zad::base::CStringUtf8& name, int count);
    void resizeSceneView(QSize size);
    // The size the scene is drawn for: its design size once made, then each size it was fitted to.
    QSize fittedSize() const { return m_fittedSize; }
    // The pot background at the width that holds both pot texts with equal margins.
    static Poker::scl::CImage potBackgroundImage(const Poker::scl::CImage& image, std::int32_t imageX,
                                                 const Poker::scl::CGraphicsText& caption,
                                                 const Poker::scl::CGraphicsText& value);
    // The dealer popup that holds the text: the first whose text area fits it in k + 1 lines.
    int dealerPopupIndex() const;
    // The picture of a board card: the face of the code, the card back for -1 or a code without
    // a face.
    Poker::scl::CImage tableCardImage(std::int32_t code) const;
    // Where the dealer button of the state lies at the seat (the empty or the occupied seat's
    // place); the widow point, centred, for no dealer (255) or a seat outside the table.
    Poker::scl::CPosition dealerChipPlace(const Poker::CClientGameStateBase& state, int seat) const;

    // The shared engine and component (null before the first scene).
    static QQmlEngine* sharedEngine();
    static bool hasSharedComponent();
    // How many times the shared component was compiled in this process.
    static int componentCompilations();
    // Tests load another scene file; an empty text restores the real one. The shared component
    // is dropped so that the next scene compiles the file named.
    static void setSceneUrlOverride(const QString& url);

    IPokerDialog* dialog() const { return m_dialog; }
    CTableGraphicsDataBase* graphicsData() const { return m_graphicsData; }
    QQuickItem* sceneItem() const;
    QQuickItem* rootItem() const;
    Poker::scl::CQuickControl* sceneControl() const { return m_sceneControl.get(); }
    Poker::scl::CWidgetControl* widgetControl() const { return m_widgetControl.get(); }
    // The QQuickWidget of a Widgets window's scene, else null.
    QQuickWidget* quickWidget() const;
    Poker::scl::CQuickStatic* backgroundStatic() const { return m_backgroundStatic.get(); }
    CSceneItemsHolder* tableItems() const { return m_tableItems.get(); }
    std::size_t seatHolderCount() const { return m_seatItemSets.size(); }
    std::uint8_t winnerSeat() const { return m_winnerSeat; }
    void setWinnerSeat(std::uint8_t seat) { m_winnerSeat = seat; }
    int pendingSeatShift() const { return m_pendingSeatShift; }
    bool animationRunning() const { return m_animationRunning; }
    int animationKind() const { return m_animationKind; }

    // ---- Animations (table_quick_scene_animation.cpp). Each game-state step is one top-level
    // parallel group of QML animations, built by prepareAnimationGroup, started on the next pass
    // of the event loop, cut by a 2 s watchdog and finished on the pass after its end; the window
    // hears of both through ITableQuickSceneEvents. A seat shift is a run of kind 1. ----
    static constexpr int kControlTimeoutMs = 2000;
    static constexpr int kEasingLinear = 0;
    static constexpr int kEasingOutSine = 18;
    QObject* createParallelAnimationGroup(bool topLevel);
    QObject* createSequentialAnimationGroup();
    // Moves a scene item between two positions (anchors applied) inside the current group: an X
    // and/or a Y animator, both in a parallel group when both move; null when nothing moves
    // unless `always` (then an X animator from x to x holds the duration).
    QObject* createMoveAnimation(Poker::scl::IStatic* item, const Poker::scl::CPosition& from,
                                 const Poker::scl::CPosition& to, int durationMs, int easing, bool always);
    // A rotation transform added to the item and the number animation of its angle; axis 0, 1, 2:
    // x, y, z. Registered, in no group.
    QObject* createItemRotationAnimation(Poker::scl::IStatic* item, int axis, QPoint origin, double initialAngle);
    bool addAnimation(QObject* animation, QObject* group);
    bool removeAnimation(QObject* animation, QObject* group);
    int animationCount(QObject* group);
    QObject* removeAnimationAt(QObject* group, int index);
    virtual void animatePause(int durationMs);
    void prepareAnimationGroup(const Poker::CAnimationEvent& event);
    virtual void playAnimationEvent(const Poker::CAnimationEvent& event);
    // True when a run is going on or was started for the shift.
    bool requestSeatShift(int shift);
    void stopAnimation();
    void releaseAnimations();
    // The moving items' holder is emptied and kept, its items hidden for the next step.
    void retireMovingItems();
    // The step's group being built or played, the groups queued behind it, the moving items.
    QObject* currentGroup() const { return m_currentGroup.data(); }
    std::size_t queuedGroupCount() const { return m_queuedGroups.size(); }
    CSceneItemsHolder* movingItems() const { return m_movingItems.get(); }
    std::size_t registeredAnimationCount() const { return m_animations.size(); }
    bool controlTimerActive() const { return m_controlTimer.isActive(); }
    // The watchdog runs on the event loop's clock; tests that step the animations on a manual
    // clock give it room for slow frames.
    void setControlTimeout(int ms) { m_controlTimeoutMs = ms > 0 ? ms : kControlTimeoutMs; }

    // Called from QML only.
    Q_INVOKABLE void onAnimationGroupStarted(QObject* group);
    Q_INVOKABLE void onAnimationGroupFinished(QObject* group);

    // ---- Card, chip and pot animations ----
    // Deals that share one card-deal duration.
    virtual int cardDealDivisor() const { return 1; }
    virtual void animateCardsToPlayers(const Poker::CAnimationEvent& event);
    virtual void animateCardsToWidow(const Poker::CAnimationEvent& event);
    // Board cards: each flies face down to the row's first free place in the step's group,
    // turns over in the first queued group and spreads to its own place in the second.
    virtual void animateCardsToTable(const Poker::CAnimationEvent& event);
    // The board deal itself; splitRows: the board is laid out in two rows (the base passes false).
    void animateBoardDeal(const Poker::CAnimationEvent& event, bool splitRows);
    // boardIndex: the card's place in its row (0 or 1); ordinal: the card's number among the
    // event's cards of that row; eventOrdinal: among all the event's cards (-1: the ordinal).
    // A card of code -1 only flies face down.
    virtual void animateBoardCard(int boardIndex, int ordinal, std::int32_t code, bool splitRows, int row,
                                  int eventOrdinal = -1);
    virtual void animateDealerChip(const Poker::CAnimationEvent& event);
    virtual void animateTurnMark(const Poker::CAnimationEvent& event);
    virtual void animateSingleBetToPot(int seat, std::int64_t amount, int potIndex, int durationMs, int easing);
    virtual void animateSingleAnteToPot(int seat, std::int64_t amount, int potIndex, int durationMs, int easing);
    // A seat's bet (or ante) chips to a pot place: the drawn stack moves itself when amounts do
    // not animate, otherwise a stack of the amount flies.
    void animateStackToPot(int seat, std::int64_t amount, int potIndex, int durationMs, int easing, bool ante);
    virtual void animateBetsToPot(const Poker::CAnimationEvent& event);
    virtual void animateAntesToPot(const Poker::CAnimationEvent& event);
    virtual void animateBetsToWinners(const Poker::CAnimationEvent& event);
    virtual void animatePotsToPlayers(const Poker::CAnimationEvent& event);
    virtual void onPlayerWin(const Poker::CAnimationEvent& event);
    virtual void animatePotToCash(const Poker::CAnimationEvent& event);
    // The winner popup of a pot: a copy of the skin's picture with "Winner" (pot 0) or "Side
    // Pot" centred on it; null without the skin's picture.
    Poker::scl::CImage winnerPopupPicture(int potIndex) const;
    // The queued group i (the later phases of a board deal), or null.
    QObject* queuedGroup(std::size_t i) const;
    // A copy of the picture that flies inside the current group, its top-left at from's point;
    // the item is removed again when nothing moves.
    Poker::scl::IStatic* addMovingImage(const zad::base::CStringUtf8& name, int key, const Poker::scl::CImage& image,
                                        const Poker::scl::CPosition& from, const Poker::scl::CPosition& to,
                                        int durationMs, int easing, std::int32_t z, bool always,
                                        QObject** animation = nullptr);

public slots:
    void startAnimationGroup();
    virtual void finishAnimationGroup();
    void onControlTimerFired();

public:

protected:
    void animateSeatShift();
    // The item's geometry in the scene; a zero position for an item that is not a Qt Quick one.
    static Poker::scl::CPosition itemGeometry(Poker::scl::IStatic* item);
    // Moves a drawn item from where it is to the target in the current group; a target without
    // a size takes the item's.
    QObject* moveItem(Poker::scl::IStatic* item, Poker::scl::CPosition to, int durationMs, int easing);
    // The queued group i, made (with those before it) when missing; null when the scene cannot
    // make groups.
    QObject* queuedGroupOrMake(std::size_t i);
    // Every group and animator handed to the scene is the scene's to delete.
    QObject* registerAnimation(QObject* object);
    QObject* invokeFactory(const char* function);
    Poker::scl::IForm* form() const;
    Poker::scl::IWindow* window() const;
    ITableQuickSceneEvents* events() const;
    std::unique_ptr<CSceneItemsHolder> makeHolder() const;
    // The drawn state, or null.
    const Poker::CClientGameStateBase* drawnState() const;
    // The seat of the drawn state when it is one of the table's, else null.
    const Poker::CClientSeat* seatOf(int seat) const;
    bool isClientSeat(int seat) const;
    const CSeatPlaceVariant* placesOf(int seat) const;
    const CSeatTemplateGraphicsData* templateOf(int seat) const;
    const CSeatTemplateVariant* templateVariantOf(int seat) const;
    zad::base::CStringUtf8 text(const char* key) const;
    bool hasText(const char* key) const;
    zad::base::CStringUtf8 fundsText(std::int64_t amount) const;
    // A picture made from others (a faded card, a cut face, a resized pot background), kept
    // under a key naming its sources and parameters, so that a redraw of an unchanged table
    // hands the items the same pixmaps and nothing is loaded again.
    const Poker::scl::CImage& derivedImage(const std::string& key, const std::function<Poker::scl::CImage()>& make);
    static std::string pictureKey(const Poker::scl::CImage& image);
    // A text item set only when its text, place or font changed (a label laid out again costs
    // far more than the comparison); the z is written every time. Null when the text is empty.
    Poker::scl::IStatic* setSceneText(CSceneItemsHolder& holder, const zad::base::CStringUtf8& name,
                                      const Poker::scl::CGraphicsText& text, std::int32_t z);
    // The same for a copy of the text moved by the offset.
    Poker::scl::IStatic* setSceneText(CSceneItemsHolder& holder, const zad::base::CStringUtf8& name,
                                      const Poker::scl::CPoint& offset, const Poker::scl::CGraphicsText& text,
                                      std::int32_t z);
    // The picture's top `height` rows; the picture at another size.
    const Poker::scl::CImage& topPart(const Poker::scl::CImage& image, std::int32_t height);
    const Poker::scl::CImage& scaledTo(const Poker::scl::CImage& image, std::int32_t width, std::int32_t height);

private:
    IPokerDialog* m_dialog;
    CTableGraphicsDataBase* m_graphicsData;
    std::unique_ptr<Poker::scl::CWidgetControl> m_widgetControl;
    // Guarded as plain objects, so that this header needs no Qt Quick header.
    QPointer<QObject> m_quickWidget;
    QPointer<QObject> m_rootItem;
    QPointer<QObject> m_sceneItem;
    std::unique_ptr<Poker::scl::CQuickControl> m_sceneControl;
    std::unique_ptr<Poker::scl::CQuickStatic> m_backgroundStatic;
    std::unique_ptr<CSceneItemsHolder> m_tableItems;
    // The state whose board was last found larger than the game's board (logged once per state).
    const Poker::CClientGameStateBase* m_boardOverflowLogged = nullptr;
    std::vector<std::unique_ptr<CSceneItemsHolder>> m_seatItemSets;
    std::vector<Poker::CTablePlayerInfo> m_playerInfos;
    int m_pendingSeatShift = INT_MIN;
    QQmlContext* m_sceneContext = nullptr;
    bool m_animationRunning = false;
    int m_animationKind = 0;
    std::uint8_t m_winnerSeat = kNoSeat;
    // By seat, the lowest pot whose winner's popup the seat shows (INT_MAX for none): a seat that
    // took the main pot keeps "Winner" when its side pots follow.
    std::vector<int> m_popupPots;
    QTimer m_controlTimer;
    QSize m_fittedSize;
    int m_controlTimeoutMs = kControlTimeoutMs;
    QPointer<QObject> m_currentGroup;
    std::vector<QPointer<QObject>> m_queuedGroups;
    std::vector<QPointer<QObject>> m_animations;
    std::unique_ptr<CSceneItemsHolder> m_movingItems;
    // The emptied holder of the last step, holding its hidden items.
    std::unique_ptr<CSceneItemsHolder> m_spareMovingItems;
    const ITableSceneServices* m_services = nullptr;
    std::vector<zad::base::CStringUtf8> m_seatModes;
    std::vector<zad::base::CStringUtf8> m_playerChatTexts;
    std::int32_t m_seatModeClears = 0;
    std::uint32_t m_framesColour = 0;
    std::unordered_map<std::string, std::shared_ptr<Poker::scl::CImage>> m_derivedImages;
    std::unordered_map<std::string, std::string> m_textSignatures;
};

}  // namespace Poker::gui
