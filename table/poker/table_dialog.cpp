/*
 * Turns the poker table's buttons and check boxes into player commands, decides which seat options
 * may be offered, and drives the combinations panel and the bank-up display. The class reaches the
 * rest of the window through run-time casts from itself to the window's other bases, and a method
 * that finds one missing mostly does nothing or answers with null, zero or false. Seat questions
 * go from the game data to the current state and then through the checked seat lookup. Commands
 * meet in sendPlayerCommand, which adds the table id and the player's entry index. The last card
 * selection sent is remembered in the common dialog part, so repeated refreshes do not send it
 * again.
 */
#include "table/poker/table_dialog.h"

#include <algorithm>
#include <string>

#include "app/core_app_manager.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/game_parameters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/request_steps.h"
#include "gui/poker_dialog.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/position.h"
#include "scl/static.h"
#include "scl/timers_holder.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/combinations/table_chinese_combinations_panel.h"
#include "table/panels/insurance/insurance_panel_owner.h"
#include "table/poker/table_stake_panel.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/window/table_dialog_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The client index that means "no seat". It is tested before the range check so that an ordinary
// spectator is not logged as a bad index.
constexpr std::uint32_t kDialogNoSeat = 255;

bool isLiveControl(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control);
}

bool isChecked(const std::unique_ptr<Poker::scl::ICheckBox>& box)
{
    // A box that is absent or no longer live counts as unchecked, so callers need no test of their
    // own.
    return isLiveControl(box.get()) && box->isChecked();
}

bool dialogIsChinesePoker(std::int32_t type)
{
    return Poker::gui::CGameDataHelper::isChineseGameType(type);
}

}  // namespace

ITableDialog::ITableDialog() = default;

ITableDialog::~ITableDialog()
{
    // The controls go last first, then the bet presets, the stake controls last.
#define ZAD_COLLECT_POKER_TABLE_CONTROL(kind, member, node, id, text, style) owned.push_back(member.release());
    // Each control is released from its smart pointer into one list, in the order of the control
    // table, so that the loop below can delete them backwards. The members are null afterwards and
    // their own destructors have nothing left to delete.
    std::vector<Poker::scl::CControlBitmap*> owned;
    ZAD_POKER_TABLE_CONTROLS(ZAD_COLLECT_POKER_TABLE_CONTROL)
#undef ZAD_COLLECT_POKER_TABLE_CONTROL
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        delete *it;
    // Reset by hand because the automatic destruction of members would follow their declaration
    // order instead.
    betPresetButtons.reset();
    stakeControls.reset();
}

std::vector<std::int32_t> ITableDialog::jackpotKinds(std::uint32_t tableFlags)
{
    // Several flags can be set together and the result is in ascending order: 0x1808 gives 0, 1,
    // 3, while 0x1000 alone gives just 3.
    std::vector<std::int32_t> kinds;
    if ((tableFlags & 0x8) != 0)
        kinds.push_back(0);
    if ((tableFlags & 0x800) != 0)
        kinds.push_back(1);
    if ((tableFlags & 0x1000) != 0)
        kinds.push_back(3);
    return kinds;
}

bool ITableDialog::combinationsWanted() const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    if (data == nullptr)
        return false;
    const std::int32_t game = data->gameParameters().gameType();
    // This game type wants the panel whether or not the client has a seat; a Chinese-poker game
    // wants it only while the client's seat is placing cards.
    if (game == 'N')
        return true;
    if (!dialogIsChinesePoker(game))
        return false;
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    return seat != nullptr && (seat->flags & kSeatPlacingCards) != 0;
}

Poker::cc::CClubPurchasingService* ITableDialog::clubPurchasingService() const
{
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    Poker::cc::CCoreAppManager* app = base != nullptr ? base->appManager() : nullptr;
    return app != nullptr ? app->getClubPurchasingService() : nullptr;
}

Poker::gui::CGameDataHelperBase* ITableDialog::gameDataHelper() const
{
    // The game data belongs to another base of the complete window object, hence the run-time
    // cast. While this class's own constructor or destructor runs, the cast gives null, and
    // callers have to cope with that.
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    return base != nullptr ? base->gameData() : nullptr;
}

Poker::gui::CTableGraphicsDataBase* ITableDialog::tableGraphicsData() const
{
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    return base != nullptr ? base->graphicsData() : nullptr;
}

Poker::gui::CTableQuickSceneBase* ITableDialog::tableScene() const
{
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    return base != nullptr ? base->scene() : nullptr;
}

Poker::gui::IPokerDialog* ITableDialog::pokerDialog() const
{
    // The const senders need a modifiable dialog to pass on as a notification sink, so constness
    // is dropped here in one place.
    return dynamic_cast<Poker::gui::IPokerDialog*>(const_cast<ITableDialog*>(this));
}

// ---- Game state and table ----

bool ITableDialog::latestGameState(std::shared_ptr<Poker::CClientGameStateBase>& out) const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    if (data == nullptr)
        return false;
    // A load that reports success but delivers no state is treated like a failed one and falls
    // through to the current state.
    if (data->loadGameState(out) && out != nullptr)
        return true;
    if (data->gameState() == nullptr)
        return false;
    // The fallback hands out a copy, so the caller's state stays as it is when the helper's
    // current state changes later.
    out = data->gameState()->clone();
    return out != nullptr;
}

const Poker::CClientGameStateBase* ITableDialog::currentGameState() const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    // A borrowed pointer: use it at once and do not keep it over a call that may replace the
    // helper's state. latestGameState is the variant that gives shared ownership.
    return data != nullptr ? data->gameState().get() : nullptr;
}

const Poker::CClientSeat* ITableDialog::clientSeatOf(const Poker::CClientGameStateBase& state)
{
    if (state.clientIdx == kDialogNoSeat)
        return nullptr;
    // The index is the server's: one outside the seats is no seat.
    if (state.clientIdx >= state.seats.size())
    {
        const std::string text = "The game state's client seat " + std::to_string(state.clientIdx) +
                                 " is outside its " + std::to_string(state.seats.size()) + " seats";
        ITableDialogCommon::tableImplLogger().log(zad::base::logging::kLevelWarn, text.c_str());
        return nullptr;
    }
    // The result points into the passed state and must not outlive it. With six seats the indexes
    // 0 to 5 get here, while 6 is logged and gives null.
    return &state.seats[state.clientIdx];
}

bool ITableDialog::isTournamentTable() const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    return data != nullptr && data->tableInfo().m_tour != 0;
}

std::int32_t ITableDialog::gameType() const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    // Zero, the answer without game data, equals none of the letter codes that game types are
    // compared with in this class.
    return data != nullptr ? data->tableInfo().m_gameType : 0;
}

std::uint32_t ITableDialog::tableFlags() const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    return data != nullptr ? data->tableInfo().m_flags : 0;
}

void ITableDialog::sendPlayerCommand(std::int32_t command) const
{
    sendPlayerCommand(command, {});
}

void ITableDialog::sendPlayerCommand(std::int32_t command, const std::vector<std::int32_t>& cards) const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    Poker::gui::IPokerDialog* dialog = pokerDialog();
    // The dialog is needed as well as the data because it travels with the request as its
    // notification sink. If one of them is missing the command is dropped without a message.
    if (data == nullptr || data->dataModel() == nullptr || dialog == nullptr)
        return;
    data->dataModel()->requestPlayerGameCommand(data->tableInfo().m_id, data->playerEntryIdx(), command, cards,
                                                static_cast<Poker::cc::IQueuedNotificationSink*>(dialog));
}

// ---- Operations ----

void ITableDialog::onTableButtonClicked(Poker::scl::IButton* button)
{
    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(tableGraphicsData());
    if (button != nullptr && graphics != nullptr)
    {
        // -1 marks a button that clears no row; for such a button the refreshing and sending below
        // still take place. The test for a null button above matters because an absent clear
        // button is null too and would compare equal.
        std::int32_t row = -1;
        if (button == m_btnClearFront.get())
            row = 0;
        else if (button == m_btnClearMiddle.get())
            row = 1;
        else if (button == m_btnClearBack.get())
            row = 2;
        if (row >= 0)
            graphics->clearRow(row);
    }
    // This runs after the row is cleared so that the panel collects its combinations from the new
    // arrangement. sendCardSelection further down depends on the same order, or it would send the
    // cards as they lay before the click.
    if (dialogIsChinesePoker(gameType()))
        refreshCombinationsPanel();
    if (auto* scene = tableScene())
        scene->redrawAll();
    sendCardSelection();
    if (Poker::gui::IPokerDialog* dialog = pokerDialog())
        dialog->updateCaption();
}

void ITableDialog::storeCardSortOrder(std::int32_t order)
{
    auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(this);
    if (base == nullptr)
        return;
    // The order is kept twice, in the application's options when there are any and in this window.
    // Without the window base neither is changed.
    if (Poker::gui::CGameOptionsHolder* app = applicationOptions())
        app->setChinesePocketCardsSortOrder(order);
    base->setChinesePocketCardsSortOrder(order);
}

void ITableDialog::cycleCardSortOrder()
{
    auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(this);
    if (base == nullptr)
        return;
    // Steps between the two sort orders: 0 becomes 1, 1 becomes 2, and 2 becomes 3, which wraps to
    // 1. The cycle does not return to 0.
    std::int32_t order = base->chinesePocketCardsSortOrder() + 1;
    if (order > 2)
        order = 1;
    storeCardSortOrder(order);
}

void ITableDialog::onSortCardsBoxClicked(Poker::scl::ICheckBox* box)
{
    // Zero stays for a box that is neither of the two. The null tests keep a null argument from
    // matching a check box that was not created.
    std::int32_t order = 0;
    if (box != nullptr && box == m_chkSortCardsSuit.get())
        order = 1;
    else if (box != nullptr && box == m_chkSortCardsValue.get())
        order = 2;
    storeCardSortOrder(order);
}

void ITableDialog::confirmPlaying()
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    if (data == nullptr || data->dataModel() == nullptr)
        return;
    // A second press while the same command for this table and entry is still pending sends
    // nothing.
    if (data->dataModel()->isTableEntryRequestPendingWith(Poker::cdm::requests::kPlayerCommand, data->tableInfo().m_id,
                                                          data->playerEntryIdx(), "command", kConfirmPlaying))
        return;
    sendPlayerCommand(kConfirmPlaying);
    if (Poker::gui::IPokerDialog* dialog = pokerDialog())
        dialog->updateCaption();
}

void ITableDialog::showChineseCombinations(bool show)
{
    // The stored pointer may refer to a panel that is gone, so isAlive has to come before the
    // cast, which would read the object.
    Poker::gui::IPokerPanel* open = chineseCombinationsPanel;
    auto* panel = open != nullptr && Poker::gui::IPokerPanel::isAlive(open)
                      ? dynamic_cast<ITableChineseCombinationsPanel*>(open)
                      : nullptr;
    if (panel != nullptr && show)
    {
        // The panel opens at the button that asked for it (placed first: the show animation runs
        // to the panel's place), moved in as far as it takes to lie wholly in the table window: a
        // button near the window's right or bottom edge would leave the panel's last buttons
        // outside, out of the player's reach.
        Poker::scl::IButton* button = m_btnShowChineseCombinations.get();
        Poker::scl::IWindow* window = open->panelWindow();
        if (ITableDialogCommon::isLive(button) && window != nullptr && window->isValid())
        {
            const Poker::scl::CPosition at = ITableDialogCommon::windowOf(button)->windowRect();
            const Poker::scl::CPosition now = window->windowRect();
            std::int32_t x = at.x;
            std::int32_t y = at.y;
            if (const auto* table = dynamic_cast<const Poker::scl::IWindow*>(this))
            {
                const Poker::scl::CPosition area = table->clientRect();
                // In an area 1000 wide, a panel 300 wide asked for at 850 is moved to 700. If the
                // panel is wider than the area the difference is negative, and the outer max puts
                // it at 0, keeping its left edge in view.
                x = std::max(0, std::min(x, area.width - now.width));
                y = std::max(0, std::min(y, area.height - now.height));
            }
            window->setWindowRect(Poker::scl::CPosition(x, y, now.width, now.height));
        }
        panel->show();
    }
    else if (panel != nullptr)
    {
        panel->hide();
    }
    if (Poker::gui::IPokerDialog* dialog = pokerDialog())
        dialog->updateCaption();
}

bool ITableDialog::hasCardsToPlace() const
{
    const auto* graphics = dynamic_cast<const Poker::gui::CTableGraphicsData*>(tableGraphicsData());
    return graphics != nullptr && graphics->hasHandCards();
}

void ITableDialog::updateCombinationButtons()
{
    Poker::gui::IPokerPanel* open = chineseCombinationsPanel;
    // From here on a dead panel is the same as none, so the tests below need to look only for
    // null.
    if (open != nullptr && !Poker::gui::IPokerPanel::isAlive(open))
        open = nullptr;
    const bool wanted = combinationsWanted();
    const bool toPlace = hasCardsToPlace();
    Poker::scl::IWindow* window = open != nullptr ? open->panelWindow() : nullptr;
    // A panel that is already on its way out counts as hidden. The last operand is reached only
    // with a valid window, which implies a panel, so the pointer is not null there.
    const bool hidden = window == nullptr || !window->isValid() || window->isHidden() || open->hiding;
    Poker::scl::IButton* showButton = m_btnShowChineseCombinations.get();
    // Offered only if there is a panel to open, it is wanted, cards are left to place and it is
    // not showing. The hide button below does not ask for cards, so the panel can still be closed
    // after the last card is placed.
    if (ITableDialogCommon::isLive(showButton))
        ITableDialogCommon::windowOf(showButton)->setVisible(open != nullptr && wanted && toPlace && hidden);
    if (Poker::scl::IButton* hideButton = m_btnHideChineseCombinations.get(); ITableDialogCommon::isLive(hideButton))
        ITableDialogCommon::windowOf(hideButton)->setVisible(open != nullptr && wanted && !hidden);
    auto* panel = dynamic_cast<ITableChineseCombinationsPanel*>(open);
    // With a live show button the player opens and closes the panel. Without one the panel follows
    // the game state by itself in the lines below.
    if (panel == nullptr || ITableDialogCommon::isLive(showButton))
        return;
    if (wanted && toPlace)
        panel->show();
    else
        panel->hide();
}

void ITableDialog::updateChineseRowControls()
{
    auto* graphics = dynamic_cast<const Poker::gui::CTableGraphicsData*>(tableGraphicsData());
    // The order must match the graphics rows: 0 front, 1 middle, 2 back, the same numbers
    // onTableButtonClicked passes to clearRow.
    const std::unique_ptr<Poker::scl::IButton>* buttons[] = {&m_btnClearFront, &m_btnClearMiddle, &m_btnClearBack};
    for (std::int32_t row = 0; row < 3; ++row)
    {
        Poker::scl::IButton* button = buttons[row]->get();
        if (!isLiveControl(button) || ITableDialogCommon::windowOf(button)->isHidden())
            continue;
        // A clear button is enabled only while its row holds a card; without graphics data the
        // rows count as empty.
        const bool hasCards = graphics != nullptr && !graphics->rows[static_cast<std::size_t>(row)].empty();
        ITableDialogCommon::windowOf(button)->setEnabled(hasCards);
    }
    // Between the hands of a batch the results of the hands played so far.
    Poker::gui::IPokerPanel* results = chineseHandsResultsPanel;
    if (results == nullptr || !Poker::gui::IPokerPanel::isAlive(results))
        return;
    Poker::scl::IWindow* window = results->panelWindow();
    if (window == nullptr || !window->isValid())
        return;
    const auto* state = dynamic_cast<const Poker::CClientGameState*>(currentGameState());
    // In a batch of three hands the results are hidden at index 1 and shown at 2 and 3. A batch of
    // one does not show them, nor does a state that is not the full game state type.
    window->setVisible(state != nullptr && state->chineseBatchCount > 1 && state->chineseBatchIndex > 1);
}

void ITableDialog::refreshCombinationsPanel()
{
    if (!dialogIsChinesePoker(gameType()))
        return;
    Poker::gui::IPokerPanel* open = chineseCombinationsPanel;
    if (open == nullptr || !Poker::gui::IPokerPanel::isAlive(open))
        return;
    Poker::scl::IWindow* window = open->panelWindow();
    // A hidden panel is not refreshed, which spares collecting combinations nobody sees.
    if (window == nullptr || !window->isValid() || window->isHidden())
        return;
    if (auto* panel = dynamic_cast<ITableChineseCombinationsPanel*>(open))
    {
        // The combinations are collected before the buttons are updated, so that the buttons are
        // not set from the previous arrangement.
        panel->collectCombinations();
        panel->updateButtons();
    }
}

void ITableDialog::showBankUpInfo()
{
    auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(this);
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    if (base == nullptr || data == nullptr || data->dataModel() == nullptr)
        return;
    Poker::cc::CCoreAppManager* app = base->appManager();
    // The window's own manager comes first; the application-wide services are the fallback for a
    // window that was given none.
    if (app == nullptr)
        app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
    if (app == nullptr)
        return;
    // The address is the room's: the browser opens only http and https addresses. Without one the
    // page is not opened (an empty address would become a page on this computer).
    const CStringUtf8 url = data->dataModel()->miniConfig().httpEndpointUrl(CStringUtf8("BankUpInfoURL"));
    if (url.empty())
    {
        ITableDialogCommon::tableImplLogger().log(zad::base::logging::kLevelWarn,
                                                  "The room configured no BankUpInfoURL");
        return;
    }
    app->openWebUrl(url);
}

// ---- Readers ----

bool ITableDialog::isSitOutNextBigBlindChecked() const { return isChecked(m_chkSitOutNextBigBlind); }
bool ITableDialog::isAnteChecked() const { return isChecked(m_chkAnte); }
bool ITableDialog::isCheckFoldChecked() const { return isChecked(m_chkCheckFold); }
bool ITableDialog::isFoldChecked() const { return isChecked(m_chkFold); }
bool ITableDialog::isCheckCallAnyChecked() const { return isChecked(m_chkCheckCallAny); }
// Two boxes stand for the same intention here, and either one is enough.
bool ITableDialog::isBetRaiseChecked() const { return isChecked(m_chkBetRaise) || isChecked(m_chkBetRaiseAny); }
bool ITableDialog::isStandPatChecked() const { return isChecked(m_chkStandPat); }

// ---- Senders ----

void ITableDialog::onSitOutNextBigBlindClicked(bool checked)
{
    sendSitOutNextBigBlind(checked);
}

void ITableDialog::sendSitOutNextBigBlind(bool checked)
{
    // The option is not sent at tournament tables, and the box is left as it is there too.
    if (isTournamentTable())
        return;
    // The value comes from the caller, not from the box, so the box is brought into line before
    // the command goes out.
    if (m_chkSitOutNextBigBlind != nullptr)
        m_chkSitOutNextBigBlind->setChecked(checked, false);
    sendPlayerCommand(checked ? kSitOutNextBigBlindOn : kSitOutNextBigBlindOff);
}

void ITableDialog::sendAnte()
{
    // Both states are sent: an unchecked or absent box sends the "off" command instead of nothing.
    sendPlayerCommand(isAnteChecked() ? kAutoAnteOn : kAutoAnteOff);
}

void ITableDialog::sendAutoPostBlinds()
{
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    if (base == nullptr)
        return;
    // This follows the window's stored setting, not a check box.
    sendPlayerCommand(base->getAutoPostBlinds() ? kAutoPostBlindsOn : kAutoPostBlindsOff);
}

void ITableDialog::sendInsurance()
{
    const auto* common = dynamic_cast<const ITableDialogCommon*>(this);
    const Poker::CClientGameStateBase* state = currentGameState();
    // The box is owned by the common dialog part and must be live before it is read. The command
    // also needs a seated client and a table that has the insurance flag.
    if (common == nullptr || !isLiveControl(common->m_chkInsurance.get()) || state == nullptr ||
        clientSeatOf(*state) == nullptr || (tableFlags() & kInsuranceTableFlag) == 0)
        return;
    sendPlayerCommand(common->m_chkInsurance->isChecked() ? kInsuranceOn : kInsuranceOff);
}

void ITableDialog::sendWaitForBigBlind()
{
    if (dialogIsChinesePoker(gameType()))
        return;
    // "Off" is also sent when the box is hidden or the room's configuration disables the option,
    // because the test then answers false.
    sendPlayerCommand(isWaitForBigBlindSelected() ? kWaitBigBlindOn : kWaitBigBlindOff);
}

void ITableDialog::sendStraddle()
{
    if (!canUseStraddle())
        return;
    // The manual box and the automatic setting in sendAutoStraddle share the same pair of commands
    // and the same precondition; they differ only in where the choice is read.
    sendPlayerCommand(isChecked(m_chkStraddle) ? kStraddleOn : kStraddleOff);
}

void ITableDialog::sendAutoStraddle()
{
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    if (base == nullptr || !canUseStraddle())
        return;
    sendPlayerCommand(base->getAutoStraddle() ? kStraddleOn : kStraddleOff);
}

void ITableDialog::sendAutoConfirm()
{
    const Poker::CClientGameStateBase* state = currentGameState();
    if (state == nullptr || clientSeatOf(*state) == nullptr || !isLiveControl(m_chkAutoConfirm.get()))
        return;
    // Read once, so that the command at the end matches the state that was tested even though
    // confirmPlaying may run in between.
    const bool checked = m_chkAutoConfirm->isChecked();
    if (checked)
    {
        // While the confirm button shows, the player confirms this hand first.
        const auto* common = dynamic_cast<const ITableDialogCommon*>(this);
        Poker::scl::IWindow* confirm =
            common != nullptr ? ITableDialogCommon::windowOf(common->m_btnConfirmPlaying.get()) : nullptr;
        // The confirmation for the current hand goes out before the automatic one is switched on.
        // A hidden or absent confirm button means there is nothing to confirm now.
        if (confirm != nullptr && confirm->isValid() && !confirm->isHidden())
            confirmPlaying();
    }
    sendPlayerCommand(checked ? kAutoConfirmOn : kAutoConfirmOff);
}

void ITableDialog::sendAutoDiscard()
{
    if (!isLiveControl(m_chkAutoDiscard.get()) || gameType() != 'J')
        return;
    std::vector<std::int32_t> indexes;
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::gui::CTableGraphicsDataBase* graphics = tableGraphicsData();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    // If the setting is off, or the seat or graphics are missing, the list stays empty and the
    // command is still sent with no cards.
    if (base != nullptr && base->getAutoDiscard() && seat != nullptr && graphics != nullptr)
    {
        const std::vector<std::int32_t>& cards = seat->cards.cards();
        const std::size_t count = cards.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            // Positions are sent, not card values: with cards 12, 40, 7 and the last two selected,
            // the list is 1, 2. Unlike sendCardSelection, this neither compares with the
            // remembered selection nor updates it.
            if (graphics->isCardSelected(cards[i]))
                indexes.push_back(static_cast<std::int32_t>(i));
        }
    }
    sendPlayerCommand(kCardIndexes, indexes);
}

void ITableDialog::sendCardSelection()
{
    auto* common = dynamic_cast<ITableDialogCommon*>(this);
    const Poker::gui::CTableGraphicsDataBase* graphics = tableGraphicsData();
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    if (common == nullptr || graphics == nullptr)
        return;
    // The positions of the client's selected cards among the seat's cards.
    std::vector<std::int32_t> selected;
    // At a Chinese-poker table the server keeps the arrangement: the new cards of the rows.
    if (seat != nullptr && dialogIsChinesePoker(gameType()))
        selected = arrangedCardIndexes();
    else if (seat != nullptr)
    {
        // Walking the seat's cards in order gives ascending positions, so the same selection
        // always produces an equal list whatever order the player clicked in.
        const std::vector<std::int32_t>& cards = seat->cards.cards();
        const std::size_t count = cards.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (graphics->isCardSelected(cards[i]))
                selected.push_back(static_cast<std::int32_t>(i));
        }
    }
    // The comparison includes order. A client without a seat has an empty list, so a selection
    // remembered earlier is cleared by one command and later calls stop here.
    if (selected == common->m_selectedCards)
        return;
    sendPlayerCommand(kCardIndexes, selected);
    // Remembered for the next comparison; without this every refresh would send the same selection
    // again.
    common->m_selectedCards = selected;
}

// ---- Seat option conditions ----

bool ITableDialog::canShowMuck(bool hide) const
{
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    if (seat == nullptr || (seat->flags & kSeatAway) != 0 || dialogIsChinesePoker(gameType()))
        return false;
    // Showing needs no more than a seat that is not away, outside Chinese poker; the conditions
    // below apply only to the hiding variant.
    if (!hide)
        return true;
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    const bool canAct = data != nullptr && data->canClientActIn(*state);
    // The state can be used without a test because a seat was found in it. Hiding is offered only
    // to a player still in the hand who cannot act now, and only in table state 2.
    return !canAct && (seat->flags & kSeatInHand) != 0 && state->tableState == 2;
}

bool ITableDialog::canShowRunItTwice() const
{
    // A list of single-character game types, compared one by one with the table's type; adding a
    // game means adding its character.
    static const char kGames[] = "HOPXG[]6ZYJ";
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    const Poker::CClientGameStateBase* state = currentGameState();
    if (data == nullptr || state == nullptr)
        return false;
    const Poker::CTableInfoPermanent& table = data->tableInfo();
    const std::int32_t type = table.m_gameType;
    bool listed = false;
    for (const char* game = kGames; *game != '\0'; ++game)
        listed = listed || type == *game;
    // All three must hold: a listed game, pot type 'U' or 'P', and ante type 'P'. The seat is
    // looked up only after that.
    if (!listed || (table.m_potType != 'U' && table.m_potType != 'P') || table.m_gameAnteType != 'P')
        return false;
    const Poker::CClientSeat* seat = clientSeatOf(*state);
    return seat != nullptr && (seat->flags & kSeatAway) == 0;
}

bool ITableDialog::canShowInsurance() const
{
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    // Without game data the table flags read as zero, so the answer is no.
    return (tableFlags() & kInsuranceTableFlag) != 0 && seat != nullptr && (seat->flags & kSeatAway) == 0;
}

bool ITableDialog::canShowAutoDiscard() const
{
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    // The seat test stands before the round test because a found seat guarantees that the state is
    // not null. Round 2 is still allowed, round 3 is not.
    return gameType() == 'J' && seat != nullptr && state->roundN <= 2 && (seat->flags & kSeatAway) == 0;
}

bool ITableDialog::canUseStraddle() const
{
    // Asks for the latest state instead of the current one, and the shared pointer keeps it alive
    // for the seat lookup at the end.
    std::shared_ptr<Poker::CClientGameStateBase> state;
    if (isTournamentTable() || !latestGameState(state))
        return false;
    if (!Poker::CGameParameters::isBlindsGame(gameType()) || (tableFlags() & kStraddleTableFlag) == 0)
        return false;
    return clientSeatOf(*state) != nullptr;
}

bool ITableDialog::isWaitForBigBlindSelected() const
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    // The room's configuration overrides the box: with the action disabled, a checked box does not
    // count.
    if (data == nullptr || data->dataModel() == nullptr ||
        !data->dataModel()->miniConfig().values().WaitBBActionEnabled)
        return false;
    // isChecked comes first because it proves the box live before its window is used. A box that
    // is checked but hidden counts as not selected.
    return isChecked(m_chkWaitBigBlind) && !ITableDialogCommon::windowOf(m_chkWaitBigBlind.get())->isHidden();
}

bool ITableDialog::seatHasLessThan(const Poker::CClientSeat& seat, std::int64_t amount)
{
    // A seat outside the hand is not short, even with no cash. The comparison is strict: cash of
    // 100 against an amount of 100 gives false.
    return (seat.flags & kSeatInHand) != 0 && seat.cash < amount;
}

// ---- Bank-up display ----

void ITableDialog::showBankUpDisplay()
{
    for (Poker::scl::IStatic* label : {m_lblBankUpBackground.get(), m_lblBankUpMultiplier.get(),
                                       m_lblBankUpJackpot.get()})
    {
        // A label missing from the skin or no longer live is skipped, and the others still appear.
        if (isLiveControl(label))
            ITableDialogCommon::windowOf(label)->setVisible(true);
    }
    // The timer is what ends the display; a window without a timers holder shows the labels but
    // starts nothing to hide them.
    if (auto* timers = dynamic_cast<Poker::scl::CTimersHolder*>(this))
        timers->setTimer(kBankUpDisplayTimer, kBankUpDisplayMs, true);
}

void ITableDialog::onBankUpDisplayTimer()
{
    if (auto* timers = dynamic_cast<Poker::scl::CTimersHolder*>(this))
        timers->killTimer(kBankUpDisplayTimer);
    for (Poker::scl::IStatic* label : {m_lblBankUpBackground.get(), m_lblBankUpMultiplier.get(),
                                       m_lblBankUpJackpot.get()})
    {
        if (isLiveControl(label))
            ITableDialogCommon::windowOf(label)->setVisible(false);
    }
    auto* common = dynamic_cast<ITableDialogCommon*>(this);
    // The share-prize message follows once the labels are hidden, and only when there is text for
    // it.
    if (common != nullptr && !common->m_sharePrizeText.empty())
        common->showTournamentSkinMessageEx();
}

}  // namespace Poker::forms
