// Sitting out, sitting in and standing up: the sit-out box and its request, the application's
// sit-out and sit-in at every table, the stand-up question and request, and the stand-up
// button's visibility.

#include <cstdint>
#include <vector>

#include <QPointer>

#include "app/manager/app_manager.h"
#include "app/table_windows.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "scl/check_box.h"
#include "scl/window.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"

namespace Poker::forms
{

namespace
{

// Must equal the id of the "/chksitout" row in ZAD_TABLE_COMMON_CONTROLS, since
// onCheckBoxClicked() recognises the box by it.
constexpr std::int32_t kSitOutBoxId = 11602;
// The id of the "/btnback" row in the same list.
constexpr std::int32_t kBackButtonId = 11613;
// The rapid table's window closes with this code when the player leaves the seat.
constexpr std::int32_t kCommandsSeatCloseSeatGivenUp = 7;

// Open-face Chinese poker: standing up asks nothing.
bool isChinesePoker(std::int32_t gameType)
{
    // The game type is an integer holding a letter code. Any code not listed here gets the
    // stand-up question.
    switch (gameType)
    {
    case 'F': case 'I': case 'L': case 'M': case 'N': case 'U':
        return true;
    default:
        return false;
    }
}

}  // namespace

// Turns the tick of the sit-out box into a request. True means that a request is on its way, new
// or already pending; false means that nothing was asked, and the tick stays for a later try.
bool ITableDialogCommon::applySitOut()
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (!isLive(m_chkSitOut.get()) || !m_chkSitOut->isChecked() || dialog == nullptr || helper == nullptr ||
        model == nullptr || helper->gameState() == nullptr)
        return false;
    const Poker::CClientGameStateBase& state = *helper->gameState();
    if (state.clientIdx >= state.seats.size())
        return false;
    // Not in the middle of a hand the player still plays: the refresh outside the hand asks.
    const std::uint32_t flags = state.seats[state.clientIdx].flags;
    // A seat that is in the hand and has not folded waits while the table state is neither 0 nor
    // 3. With state 1, a folded player's request goes out at once, while a player still in the
    // hand gets false.
    if ((flags & Poker::CBaseSeat::kInHand) != 0 && (flags & Poker::CBaseSeat::kFolded) == 0 &&
        state.tableState != 0 && state.tableState != 3)
        return false;
    // A pending request counts as success, so repeated calls from refreshes do not send a second
    // one.
    if (model->isTableEntryRequestPending(kGoToAwayRequestType, tableKey(), helper->playerEntryIdx()))
        return true;
    model->requestGotoAway(tableKey(), helper->playerEntryIdx(), dialog);
    return true;
}

void ITableDialogCommon::standUp(std::int32_t leaveMethod)
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (dialog == nullptr || helper == nullptr || model == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    // Only a time-based table takes over the argument. Elsewhere the request below carries the
    // value that m_leaveMethod already had.
    if ((table.m_flags & kTimeBasedTableFlag) != 0)
        m_leaveMethod = leaveMethod;
    // These two offers belong to the seat being given up, so they go before the request. isLive()
    // has to come first, since windowOf() is dereferenced without a test of its own.
    for (Poker::scl::IButton* button : {m_btnRabbitHunting.get(), m_btnReturnPoints.get()})
        if (isLive(button) && !windowOf(button)->isHidden())
            windowOf(button)->setVisible(false);
    // This path ends without a stand-up request; the posted close with its code takes the place of
    // it.
    if ((table.m_flags & kRapidTableFlag) != 0)
    {
        // A rapid table's seat goes with its window.
        dialog->postClose(kCommandsSeatCloseSeatGivenUp);
        return;
    }
    model->requestStandUpFromTable(tableKey(), helper->playerEntryIdx(), m_leaveMethod, dialog);
    dialog->expireRefreshClock();
}

template <typename B>
void CTableDialogCommonImpl<B>::sitOut()
{
    // The box is ticked first because applySitOut() reads the wish from it. In the middle of a
    // hand the tick is all that happens for now, and it keeps the wish until the hand is over.
    if (isLive(m_chkSitOut.get()))
        m_chkSitOut->setChecked(true, false);
    applySitOut();
}

template <typename B>
void CTableDialogCommonImpl<B>::sitIn()
{
    // Clearing the tick first cancels a sit-out that still waits for the end of the hand;
    // otherwise a later applySitOut() would send the player away again.
    if (isLive(m_chkSitOut.get()))
        m_chkSitOut->setChecked(false, false);
    // A player who is not sitting out needs nothing more than the cleared tick.
    const Poker::CClientGameStateBase* state = this->drawnState();
    if (state == nullptr || state->clientIdx >= state->seats.size() ||
        (state->seats[state->clientIdx].flags & Poker::CBaseSeat::kSittingOut) == 0)
        return;
    // As a press of "/btnback".
    dispatchClick(m_btnBack.get(), kBackButtonId);
}

template <typename B>
void CTableDialogCommonImpl<B>::onCheckBoxClicked(Poker::scl::ICheckBox* box)
{
    // Only ticking the sit-out box acts. Clearing it sends nothing and just withdraws a wish not
    // yet requested.
    Poker::scl::IWindow* window = windowOf(box);
    if (window != nullptr && window->controlId() == kSitOutBoxId && box->isChecked())
        applySitOut();
}

template <typename B>
void CTableDialogCommonImpl<B>::requestSitOutNow()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // Unlike applySitOut(), this looks neither at the box nor at the running hand; only a request
    // already pending holds it back.
    if (helper == nullptr || model == nullptr ||
        model->isTableEntryRequestPending(kGoToAwayRequestType, tableKey(), helper->playerEntryIdx()))
        return;
    model->requestGotoAway(tableKey(), helper->playerEntryIdx(), static_cast<Poker::gui::IPokerDialog*>(this));
    this->expireRefreshClock();
}

namespace
{

// Every open table window where the client is seated: the application's, else this one.
template <typename Window>
std::vector<ITableDialogCommon*> seatedTableWindows(Window& self, Poker::cc::CAppManager* app)
{
    std::vector<ITableDialogCommon*> seated;
    std::vector<Poker::gui::IPokerDialog*> dialogs;
    if (app != nullptr)
    {
        Poker::cc::TableDialogFilter live;
        live.liveTablesOnly = true;
        app->findPokerDialogs(dialogs, live);
    }
    else
    {
        dialogs.push_back(static_cast<Poker::gui::IPokerDialog*>(&self));
    }
    // The result is gathered completely before the callers send their first command. A dialog that
    // lacks either interface is left out, as is a table the client only watches.
    for (Poker::gui::IPokerDialog* dialog : dialogs)
    {
        auto* window = dynamic_cast<ITableDialogCommon*>(dialog);
        auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(dialog);
        if (window != nullptr && base != nullptr && base->isClientSeated())
            seated.push_back(window);
    }
    return seated;
}

}  // namespace

template <typename B>
void CTableDialogCommonImpl<B>::sitOutAllTables()
{
    // Each window applies its own rules: one between hands asks at once, while one in the middle
    // of a hand only gets its tick.
    for (ITableDialogCommon* window : seatedTableWindows(*this, appObject()))
        window->sitOut();
}

template <typename B>
void CTableDialogCommonImpl<B>::sitInAllTables()
{
    // At tables where the client is not sitting out, this only clears the tick.
    for (ITableDialogCommon* window : seatedTableWindows(*this, appObject()))
        window->sitIn();
}

template <typename B>
void CTableDialogCommonImpl<B>::confirmStandUp(std::int32_t leaveMethod)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    const QPointer<QObject> guard = B::object();
    // The button's state counts when the answer comes, not when the question is asked.
    auto answered = [this, guard, leaveMethod](std::int32_t answer, bool)
    {
        // The callback can run long after this function has returned, so it holds copies, and the
        // guard is tested before any member is used.
        if (answer != kAnswerFirst || guard.isNull())
            return;
        zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::standUp",
                               [&]
                               {
                                   // If the button was hidden from use or disabled in the
                                   // meantime, a "yes" is dropped silently.
                                   if (isLive(m_btnStandUp.get()) && windowOf(m_btnStandUp.get())->isEnabled())
                                       standUp(leaveMethod);
                               });
    };
    // These games skip the box but go through the same callback with a ready "yes", so the check
    // of the button still applies.
    if (isChinesePoker(helper->tableInfo().m_gameType))
    {
        answered(kAnswerFirst, false);
        return;
    }
    this->askQuestionAsync(this->getString("confirmation-message.table.standup"), this->getCaptionText(), answered);
}

template <typename B>
void CTableDialogCommonImpl<B>::updateStandUpButton()
{
    if (!isLive(m_btnStandUp.get()))
        return;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // Standing up is offered only to a logged-in, seated client at a table with tournament number
    // 0; at a tournament table the button stays hidden.
    const bool wanted = model != nullptr && model->loginState().isLoggedIn() && this->isClientSeated() &&
                        helper != nullptr && helper->tableInfo().m_tour == 0;
    Poker::scl::IWindow* button = windowOf(m_btnStandUp.get());
    // Equal values mean that the button is in the wrong state: hidden though wanted, or shown
    // though not wanted. In the other two cases no call is made, so repeated refreshes leave the
    // window alone.
    if (button->isHidden() == wanted)
        button->setVisible(wanted);
}

// As in the rebuy commands, the member templates are defined in a source file and must be
// instantiated here for each base, or their callers will not link.
#define ZAD_TABLE_COMMON_COMMANDS_SEAT(B)                                              \
    template void CTableDialogCommonImpl<B>::sitOut();                                 \
    template void CTableDialogCommonImpl<B>::sitIn();                                  \
    template void CTableDialogCommonImpl<B>::onCheckBoxClicked(Poker::scl::ICheckBox*); \
    template void CTableDialogCommonImpl<B>::requestSitOutNow();                       \
    template void CTableDialogCommonImpl<B>::sitOutAllTables();                        \
    template void CTableDialogCommonImpl<B>::sitInAllTables();                         \
    template void CTableDialogCommonImpl<B>::confirmStandUp(std::int32_t);             \
    template void CTableDialogCommonImpl<B>::updateStandUpButton();

ZAD_TABLE_COMMON_COMMANDS_SEAT(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_COMMANDS_SEAT(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_COMMANDS_SEAT

}  // namespace Poker::forms
