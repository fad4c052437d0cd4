#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "scl/track_bar.h"
#include "table/poker/table_dialog_controls.h"

namespace Poker
{
class CMessage;
class CRunItTwiceOffer;
class CClientGameStateBase;
class CClientSeat;
class CInsuranceOffer;
class CMessage;
class CRunItTwiceOffer;
class CTableInfo;
class CTableInfoPermanent;
class CGameParameters;
}  // namespace Poker

namespace Poker::cc
{
class CClubPurchasingService;
class CNotificationPumpBase;
struct CClubPurchasingProduct;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CGameDataHelperBase;
class CSkinLS;
class CGameOptionsHolder;
class CPokerDialogsHolder;
class CTableGraphicsDataBase;
class CTableQuickSceneBase;
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IButton;
class ICheckBox;
class IStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

class ITableBetPresetGroup;
class ITableStakePanel;
class IInsurancePanelOwner;
struct CInsuranceSelection;

// The poker table window as the rest of the program holds it: the factory returns it, the
// application deletes the window through it, and the side panels reach the window's game data
// through it. It carries the poker window's own option controls (seat option and pre-action
// boxes, card sorting, the Chinese-poker buttons, the bank-up and jackpot displays), the
// conditions of the seat option boxes and the senders that turn a box into a player command. It
// reaches the rest of the window by cross-casts of the same object. GUI thread only.
class ITableDialog : public Poker::scl::ITrackBarEvents
{
public:
    // Timer of the bank-up display: it ends the display.
    static constexpr std::int32_t kBankUpDisplayTimer = 1080;
    static constexpr std::int32_t kBankUpDisplayMs = 2000;
    // Player game commands.
    static constexpr std::int32_t kWaitBigBlindOff = 1;
    static constexpr std::int32_t kWaitBigBlindOn = 2;
    static constexpr std::int32_t kAutoPostBlindsOn = 10;
    static constexpr std::int32_t kAutoPostBlindsOff = 11;
    static constexpr std::int32_t kConfirmPlaying = 14;
    static constexpr std::int32_t kSitOutNextBigBlindOn = 19;
    static constexpr std::int32_t kSitOutNextBigBlindOff = 20;
    static constexpr std::int32_t kStraddleOn = 26;
    static constexpr std::int32_t kStraddleOff = 28;
    static constexpr std::int32_t kAutoAnteOn = 29;
    static constexpr std::int32_t kAutoAnteOff = 30;
    static constexpr std::int32_t kAutoConfirmOn = 32;
    static constexpr std::int32_t kAutoConfirmOff = 33;
    static constexpr std::int32_t kCardIndexes = 34;
    static constexpr std::int32_t kInsuranceOn = 35;
    static constexpr std::int32_t kInsuranceOff = 36;
    // The table record's flag bits read here.
    static constexpr std::uint32_t kStraddleTableFlag = 0x20;
    static constexpr std::uint32_t kInsuranceTableFlag = 0x4000;
    // Seat flags of the client's seat.
    static constexpr std::uint32_t kSeatAway = 0x1;
    static constexpr std::uint32_t kSeatInHand = 0x2;
    static constexpr std::uint32_t kSeatFlagBlindDue = 0x4;
    // The player action request whose pending answer holds back the pre-action boxes.
    static constexpr std::uint32_t kPlayActionRequestType = 307;
    static constexpr std::uint32_t kSeatPlacingCards = 0x1C00000;

    // The poker table window for the table: the Widgets window is built first and makes its
    // game data, which chooses the skin node; the node's "windowType" then decides the back end
    // ("quick" or neither: Qt Quick; "widget": Qt Widgets). Never null; an exception passes to
    // the caller after everything built is deleted. `holder` may be null (a window only
    // measured, never shown).
    static ITableDialog* createInstance(Poker::cdm::CClientDataModel* dataModel,
                                        Poker::cc::CNotificationPumpBase* notificationPump,
                                        const Poker::CTableInfo& tableInfo, std::uint32_t playerEntry,
                                        Poker::gui::CPokerDialogsHolder* dialogsHolder);

    ITableDialog();
    // Deletes the owned controls, last first, then the bet preset buttons and the stake
    // controls.
    ~ITableDialog() override;
    ITableDialog(const ITableDialog&) = delete;
    ITableDialog& operator=(const ITableDialog&) = delete;

    // ---- Operations in slot order ----
    void onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value) override
    {
        (void)trackBar;
        (void)value;
    }
    void onSliderReleased(Poker::scl::ITrackBar* trackBar) override { (void)trackBar; }
    // A button of the window: the Chinese-poker clear buttons empty their row, the combinations
    // panel is refreshed, the scene redrawn and the card selection sent.
    virtual void onTableButtonClicked(Poker::scl::IButton* button);
    // The next card sort order: 0 -> 1 -> 2 -> 1.
    virtual void cycleCardSortOrder();
    // Chinese poker: command 14 unless one is pending for the table and entry.
    virtual void confirmPlaying();
    virtual void showChineseCombinations(bool show);
    // The room's "BankUpInfoURL" in the system browser (http and https only).
    virtual void showBankUpInfo();

    // ---- The window's parts, by cross-cast ----
    Poker::gui::CGameDataHelperBase* gameDataHelper() const;
    Poker::gui::CTableGraphicsDataBase* tableGraphicsData() const;
    Poker::gui::CTableQuickSceneBase* tableScene() const;
    Poker::gui::IPokerDialog* pokerDialog() const;

    // ---- Check box readers ----
    bool isSitOutNextBigBlindChecked() const;
    bool isAnteChecked() const;
    bool isCheckFoldChecked() const;
    bool isFoldChecked() const;
    bool isCheckCallAnyChecked() const;
    bool isBetRaiseChecked() const;
    bool isStandPatChecked() const;

    // ---- Command senders ----
    void onSitOutNextBigBlindClicked(bool checked);
    void sendSitOutNextBigBlind(bool checked);
    void sendAnte();
    void sendAutoPostBlinds();
    void sendInsurance();
    void sendWaitForBigBlind();
    void sendStraddle();
    void sendAutoStraddle();
    void sendAutoConfirm();
    void sendAutoDiscard();
    void sendCardSelection();
    // Card sorting from the sort boxes: suit 1, value 2, any other 0.
    void onSortCardsBoxClicked(Poker::scl::ICheckBox* box);

    // ---- Seat option conditions ----
    bool canShowAnte(bool hide) const;
    bool canShowPostBlinds(bool hide) const;
    bool canShowMuck(bool hide) const;
    bool canShowStraddle() const;
    // The pre-action boxes may be ticked: a running hand past its first stage with the client in
    // it, no play action pending and no action button showing.
    bool canPreselectActions() const;
    bool canShowRunItTwice() const;
    bool canShowInsurance() const;
    bool canShowAutoDiscard() const;
    bool canUseStraddle() const;
    bool isWaitForBigBlindSelected() const;
    static bool seatHasLessThan(const Poker::CClientSeat& seat, std::int64_t amount);

    // The combination text under each seat in the hand whose cards are all shown, while the hand
    // is at its show-down or over, or the room shows the seats' chances. The mode is that of the
    // last seat given a text: 0 none, 1 high, 2 high and low, 3 high on two boards, 4 high and
    // low on two boards.
    void updateCombinationTexts();
    // The texts and their mode into the drawing data, whose seats the scene draws them under
    // (table_dialog_combinations.cpp).
    void publishCombinationTexts();
    std::vector<zad::base::CStringUtf8> combinationTexts;
    std::int32_t combinationTextMode = 0;

    // Timer 1080: the bank-up display ends, and a held tournament message is shown.
    void onBankUpDisplayTimer();
    // Shows the bank-up display and starts timer 1080 (2000 ms) that ends it.
    void showBankUpDisplay();
    // At Chinese-poker tables, the combinations panel recomputes its combinations and buttons
    // while it is open.
    void refreshCombinationsPanel();
    // The show button while the panel is hidden with cards to place, the hide button while it is
    // open; a skin without the show button shows the panel itself while there are cards to place.
    void updateCombinationButtons();
    // At Chinese-poker tables: each shown clear button enabled while its row holds cards, and the
    // hands results panel shown from the second hand of a batch of several on.
    void updateChineseRowControls();

    // ---- The panels the skin set-up builds, through factories (null: none) ----
    // The insurance status panel and the jackpot container: placed by the framework from their
    // own nodes. The Chinese-poker hands-results and combinations panels. The stake controls
    // panel of a mode (0 inside the window, 1 a panel of its own) and the bet preset group.
    virtual Poker::gui::IPokerPanel* createInsuranceStatusPanel();
    virtual Poker::gui::IPokerPanel* createJackpotContainerPanel() { return nullptr; }
    // The Chinese-poker panels are made on the window's back end (null without a window or game
    // data); a card selection of the combinations panel redraws the client's cards and the
    // discarded cards.
    virtual Poker::gui::IPokerPanel* createChineseHandsResultsPanel();
    virtual Poker::gui::IPokerPanel* createChineseCombinationsPanel();
    void redrawOwnChineseCards();
    virtual std::unique_ptr<ITableStakePanel> createStakeControls(std::int32_t mode);
    virtual std::unique_ptr<ITableBetPresetGroup> createBetPresetGroup();
    // Brings the insurance status panel in line with the game state at an insurance table: shown
    // while others decide on their offers, its lines and countdown rewritten (table_dialog_offers.cpp).
    virtual void updateInsuranceStatus();
    // The jackpot kinds of a table's feature word: 0 for bit 3, 1 for bit 11, 3 for bit 12.
    static std::vector<std::int32_t> jackpotKinds(std::uint32_t tableFlags);
    // The combinations panel is wanted: always at an 'N' table; at the other Chinese-poker tables
    // while the client's seat is placing its cards.
    bool combinationsWanted() const;
    // Cards of the client's Chinese-poker hand not yet placed in a row, whether the arranged
    // rows make a valid hand (back at least middle at least front), and their card positions row
    // after row with -1 after the front and the middle rows (the arrangement fills them).
    virtual bool hasCardsToPlace() const;
    virtual bool isArrangedHandValid() const { return true; }
    virtual std::vector<std::int32_t> arrangedCardIndexes() const { return {}; }
    // The club purchasing service whose cached products the rabbit-hunting button reads (the
    // application's; null without one).
    virtual Poker::cc::CClubPurchasingService* clubPurchasingService() const;

    // ---- Offer panels (table_dialog_offers.cpp) ----
    // Opens the insurance panel for an offer in place of the open mini panel: the full panel for
    // another seat's offer, for the client's own the mini panel unless `full` (or the skin has no
    // mini panel). False when the skin has no node for it.
    virtual bool showInsuranceOffer(const Poker::CInsuranceOffer& offer, bool full,
                                    const CInsuranceSelection& selection);
    // Opens the run-it-twice panel for an offer in place of an open one; false without its node.
    virtual bool showRunItTwiceOffer(const Poker::CRunItTwiceOffer& offer);
    // The room's offers to the table: an open mini panel takes a new timeout, else the panel is
    // opened (the window brought forward), else the client's own offer is passed (insurance) or
    // refused (command 18); then the drawn game goes on. True when the message was an offer for
    // this table.
    bool onOfferMessage(const Poker::CMessage& message);
    // A server text for a box as the player must see it, markup shown as it stands.
    static zad::base::CStringUtf8 plainBoxText(const zad::base::CStringUtf8& text);
    // When the drawn game state needs another table layout than the one drawn (its seat count
    // differs), the skin layout is reloaded on a deferred call.
    void checkLayoutChange();
    // Whether the drawn game state's seats differ in number from those the drawing data laid out.
    bool needsOtherLayout() const;
    // The open offer panels are closed and deleted; the window does it before it goes.
    void destroyOfferPanels();
    // What the insurance panels ask of the window (made on first use, lives with the window).
    IInsurancePanelOwner& offerPanelOwner();

    // ---- Members, in declaration order ----
    // Owned; made by the skin set-up through their factories.
    std::unique_ptr<ITableStakePanel> stakeControls;
    std::unique_ptr<ITableBetPresetGroup> betPresetButtons;
    // The club's rabbit-hunting product kept by the skin set-up; replaced only by another one.
    std::shared_ptr<Poker::cc::CClubPurchasingProduct> rabbitHuntingProduct;
    // Chinese tables: the client's cards may be arranged and dragged (set by the skin set-up).
    bool cardArrangementOn = false;

    // ---- The client's cards under the mouse (table_dialog_cards*.cpp) ----
    // The client's seat flag that holds every card selection and arrangement back.
    static constexpr std::uint32_t kSeatCardsLocked = 0x10000;
    // A raised (selected) card is dragged only when the pointer moved further than this.
    static constexpr std::int32_t kRaisedCardDragSlack = 10;
    // What a press on the client's cards depends on: the table's game, the hand size H, the
    // betting round, the draws left for the client, the cards the client holds, the show action
    // (10) and the "show n cards" text, action 16, the arrangement switch and the client's seat
    // flags.
    struct CCardPressFacts
    {
        std::int32_t gameType = 0;
        std::int32_t handSize = 0;
        std::uint32_t round = 0;
        std::int32_t drawsLeft = 0;
        std::int32_t cardsHeld = 0;
        bool showOffered = false;
        bool showText = false;
        bool action16Offered = false;
        // The game state shows the seats' win chances (flag F): the hand is played face up.
        bool stateShowFlag = false;
        bool arrangementOn = false;
        std::uint32_t seatFlags = 0;
    };
    // Whether the press selects cards, whether it picks cards to show, and the most cards it may
    // select (0: the drawing data's own limit).
    struct CCardPressRule
    {
        bool taken = false;
        bool showMode = false;
        std::int32_t limit = 0;
    };
    static CCardPressRule cardPressRule(const CCardPressFacts& facts);
    // Whether the Chinese-poker play may go with `waiting` cards still in the hand and `placed` in
    // the rows: the first deal is placed whole; later the hand may keep the deal's discard count,
    // and whatever is left once the rows are full is thrown away.
    static bool chinesePlayAllowed(const Poker::CGameParameters& game, std::size_t placed, std::size_t waiting);
    // The client takes part in the running hand (in it, neither away nor folded).
    bool isClientPlaying() const;
    // Playing, the arrangement switch on and the client's seat not locked.
    bool isArrangingCards() const;
    // The deal lets one more hand card into the rows: in the first stage while fewer than H are
    // placed, later while the placed and the discarded cards leave one of the seat's cards.
    bool mayPlaceAnotherCard() const;
    // The client's cards drawn again.
    void refreshOwnCards();
#define ZAD_DECLARE_POKER_TABLE_CONTROL(kind, member, node, id, text, style) \
    std::unique_ptr<PokerControl##kind> member;
    using PokerControlCheckBox = Poker::scl::ICheckBox;
    using PokerControlStatic = Poker::scl::IStatic;
    using PokerControlButton = Poker::scl::IButton;
    ZAD_POKER_TABLE_CONTROLS(ZAD_DECLARE_POKER_TABLE_CONTROL)
#undef ZAD_DECLARE_POKER_TABLE_CONTROL
    // The Chinese-poker panels, the jackpot container and the insurance status: not owned (the
    // window's panel list and the dialog framework hold them); null until their set-up.
    Poker::gui::IPokerPanel* chineseHandsResultsPanel = nullptr;
    Poker::gui::IPokerPanel* chineseCombinationsPanel = nullptr;
    Poker::gui::IPokerPanel* jackpotContainerPanel = nullptr;
    Poker::gui::IPokerPanel* insuranceStatusPanel = nullptr;
    std::unique_ptr<IInsurancePanelOwner> m_offerOwner;

    // ---- Options of the open table (table_dialog_options.cpp) ----
    // Player game commands of the losing-hand muck (each with its follow-up) and of running the
    // board twice.
    static constexpr std::int32_t kMuckLosingHandOn = 12;
    static constexpr std::int32_t kMuckLosingHandOnFollow = 3;
    static constexpr std::int32_t kMuckLosingHandOff = 13;
    static constexpr std::int32_t kMuckLosingHandOffFollow = 4;
    static constexpr std::int32_t kRunItTwiceOn = 17;
    static constexpr std::int32_t kRunItTwiceOff = 18;
    // What an option change does to the open window after the option was stored; the option
    // setters of the window call them.
    void applyMuckLosingHand(bool value);
    void applyAutoPostBlinds(bool value);
    void applyAutoPostAnte(bool value);
    void applyBankUp(bool value);
    void applyRunItTwice(bool value);
    void applyLeavedCardsDisplay(std::int32_t value);
    void applyBetPresets();
    // The funds-display rule after the option was stored: nothing at a table of the other kind;
    // seated, the cash edit shows the minimum raise (or the step) plus the seat's bet in the new
    // unit; then a deferred skin reload draws every amount anew while the window exists.
    void applyFundsDisplay(bool tournamentOption);
    // The Chinese-poker sort order: the client's cards re-sorted and redrawn, the sort boxes and
    // the toggle button's caption.
    void applyCardSortOrder(std::int32_t order);
    // "dlg.table.order-state" with the order's name ("none" for any order but 1 and 2).
    zad::base::CStringUtf8 cardSortOrderCaption(std::int32_t order) const;
    // The game allows running the board twice: Hold'em and Omaha kinds at no limit or pot limit.
    static bool gameAllowsRunItTwice(std::int32_t gameType, std::int32_t potType);
    // The configuration's bet preset switch ("useChangeCashButtons").
    static bool betPresetsConfigured();
    // The mouse wheel over the window: one slider step per event while the stake slider is shown
    // and the options allow it; false lets the window have the event.
    bool stepStakeSliderOnWheel(std::int32_t delta);
    // The seat's chips (stack plus bet) have fallen to the threshold between hands: the window
    // flashes and the seat cash dialog opens once per shortage (`topUpGameId`).
    void checkAutoRebuy(std::int64_t threshold);
    // The room's answer to a SitDown while a top-up is pending: code 6 checks the seat again, any
    // other drops the pending top-up.
    void onTopUpSitDownAnswered(std::int64_t resultCode);
    // The context menu's option entries marked from the window's options.
    void markOptionMenuItems();
    // At insurance tables an open insurance mini panel holds the table's animations back.
    bool insurancePanelHoldsAnimation() const;
    // The named field of a received message as a run-it-twice offer; ELogicError "Wrong holder
    // type:" and the name for a field of another kind.
    static const Poker::CRunItTwiceOffer& runItTwiceOfferField(const Poker::CMessage& message, const char* name);

    // ---- Panels a resize of the window keeps ----
    // The Spin&Go slot-machine panel.
    virtual bool isSlotMachinePanel(Poker::gui::IPokerPanel* panel) const;

    // ---- Labels, seat buttons and draws (table_dialog_labels.cpp) ----
    // "dlg.table.draws-remain" with the plural ending of the language for n, n filled in by the
    // integer formatter; `text` gives a key's text.
    static zad::base::CStringUtf8 drawsRemainText(const Poker::gui::CSkinLS& texts,
                                                  const zad::base::CStringUtf8& language, std::int32_t n);
    // The jackpot label shows the room's current jackpot in the "JackpotMoneyType" money.
    void updateJackpotLabel();
    // The insurance text of the drawing data at insurance tables (only where it has a place).
    void updateInsuranceLabel();
    // After a game-state change: the draws label and the stand-pat box at draw games, the
    // Chinese hands results, and the marked cards dropped with a new game id.
    void updateDrawsAndResults();
    // Chinese poker: the confirm-playing, stand-up and sit-out buttons; false at other games (the
    // common rule applies).
    bool updateChineseSeatButtons();

protected:
    // The latest game state of the table (the data model's newest, else the drawn one); false
    // when there is none. The client seat: null without one, and for an index outside the
    // seats (logged).
    bool latestGameState(std::shared_ptr<Poker::CClientGameStateBase>& out) const;
    const Poker::CClientGameStateBase* currentGameState() const;
    static const Poker::CClientSeat* clientSeatOf(const Poker::CClientGameStateBase& state);
    // One player command for the window's table and entry, the window as requester.
    void sendPlayerCommand(std::int32_t command) const;
    void sendPlayerCommand(std::int32_t command, const std::vector<std::int32_t>& cards) const;
    bool isTournamentTable() const;
    std::int32_t gameType() const;
    std::uint32_t tableFlags() const;
    // The order in the application's game options and the window's.
    void storeCardSortOrder(std::int32_t order);
    // The blind amount the pre-action test compares stacks with: the table's big blind.
    std::int64_t preselectBlindAmount() const;
    // The room's straddle and all-in switches (off: the data model carries neither).
    virtual bool straddleSwitch() const { return false; }
    virtual bool allInSwitch() const { return false; }
    // The application's game options (the window's own without an application).
    virtual Poker::gui::CGameOptionsHolder* applicationOptions() { return nullptr; }
};

}  // namespace Poker::forms
