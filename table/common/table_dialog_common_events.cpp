// The table window's close question and close, and its hand links.

#include <cstdint>
#include <utility>
#include <vector>

#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_panel.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/hyper_link.h"
#include "scl/menu.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/table_window_key.h"
#include "table/common/seat_money_dialogs.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Close codes that never ask: the application closes the window, or the window itself.
constexpr std::int32_t kCloseByApplication = 7;
// leaveOnClose posts this code to a waiting tournament window, which then closes without asking
// the player.
constexpr std::int32_t kCloseQuietly = -1;
// The hand links of the table's texts.
constexpr std::int32_t kHandLinkId = 11623;
constexpr std::int32_t kLastHandLinkId = 11696;

}  // namespace

// The window's own manager is tried first, then the dialog's application services. Each result is
// cast dynamically, so a window that belongs to neither kind of CAppManager gets null, and callers
// have to test for it.
template <typename B>
Poker::cc::CAppManager* CTableDialogCommonImpl<B>::appObject() const
{
    if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(this->appManager()))
        return app;
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The question runs inside the catching boundary. If it fails, the base's answer decides instead,
// so an error here neither forces the window shut nor holds it open by itself.
template <typename B>
bool CTableDialogCommonImpl<B>::canClose(std::int32_t result)
{
    bool allowed = true;
    const bool ran = zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::canClose",
                                            [&] { allowed = askBeforeClose(result); });
    return ran ? allowed : B::canClose(result);
}

// Everything before askQuestion may use the window freely. The question runs a nested event loop
// in which the window can be destroyed and the application can start closing, so both are looked
// at again once it returns.
template <typename B>
bool CTableDialogCommonImpl<B>::askBeforeClose(std::int32_t result)
{
    if (result == kCloseByApplication || result == kCloseQuietly || !this->isClientSeated())
        return B::canClose(result);
    Poker::cc::CAppManager* app = appObject();
    // A close that arrives while the application is already closing is refused here without a
    // question. Closing that begins while this window's question is open is handled further down,
    // after the answer.
    if (app != nullptr && app->closingApplication())
        return false;
    auto* form = static_cast<Poker::scl::IForm*>(this);
    // QPointer turns null by itself when the QObject is destroyed, so it can be read after the
    // nested loop even when `this` can't.
    QPointer<QObject> guard = B::object();
    // Counts this question as open for the application. The matching -1 below works on the local
    // `app` and runs whether or not the window survived, otherwise the count would stay above zero
    // and the last Yes could not close the lobby.
    if (app != nullptr)
        app->addOpenTableQuestions(1);
    form->bringToFront(true);
    const CStringUtf8 text = confirmLeave();
    // The leave button is disabled while the question is up, so it can't be clicked to ask a
    // second time.
    Poker::scl::IWindow* leave = this->m_leaveButton != nullptr ? windowOf(this->m_leaveButton.get()) : nullptr;
    if (leave != nullptr && leave->isValid())
        leave->setEnabled(false);
    const bool yes = form->askQuestion(text, this->getCaptionText());
    // The question ran a nested loop: the window may be gone now.
    const bool alive = !guard.isNull() && Poker::scl::IWindow::fromObject(guard.data()) == this;
    // Members may be touched only inside this check. The code after it keeps to locals until the
    // final return, which tests `alive` again.
    if (alive)
    {
        // The button is fetched afresh rather than reused from `leave`, since the nested loop may
        // have replaced or destroyed the control.
        Poker::scl::IWindow* button = this->m_leaveButton != nullptr ? windowOf(this->m_leaveButton.get()) : nullptr;
        if (button != nullptr && button->isValid())
            button->setEnabled(true);
    }
    if (app != nullptr)
        app->addOpenTableQuestions(-1);
    // One No calls off the closing of the whole application, not just of this table, because the
    // shared flag is cleared.
    if (!yes)
    {
        if (app != nullptr && app->closingApplication())
            app->setClosingApplication(false);
        return false;
    }
    // The last Yes closes the application through the main dialog. With two tables asking, the
    // first Yes brings the count from 2 to 1 and falls through to the ordinary close; the second
    // brings it to 0 and posts the close to the lobby.
    if (app != nullptr && app->closingApplication() && app->openTableQuestions() <= 0)
    {
        if (Poker::gui::IPokerDialog* lobby = app->mainDialog())
        {
            lobby->postClose(kCloseByApplication);
            return true;
        }
    }
    // The short circuit matters: for a window that is gone the answer is true, and the base is not
    // called on a destroyed object.
    return !alive || B::canClose(result);
}

template <typename B>
void CTableDialogCommonImpl<B>::onClose(std::int32_t result)
{
    // Leaving is guarded on its own, so a failure in it can't keep the base from closing the
    // window. The server handle is released last, after the leave requests were made.
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onClose", [&] { leaveOnClose(); });
    B::onClose(result);
    m_serverRef = Poker::cdm::CServerRef();
}

template <typename B>
void CTableDialogCommonImpl<B>::closeMoneyDialogs()
{
    ISeatMoneyDialogs* dialogs = ISeatMoneyDialogs::installed();
    if (dialogs == nullptr)
        return;
    // The table is left: the seat's money dialogs go with it unanswered (a hidden window's own
    // top-level dialogs would stay on the screen), and the leave request settles the seat.
    m_cashDialogPending = false;
    m_sitDownPending = false;
    m_returnCashDialogOpen = false;
    for (Poker::gui::IPokerDialog* dialog : this->registeredDialogs())
    {
        // Both values are thrown away. A dialog counts as a money dialog when one of the two
        // probes can read it, and isAlive comes first so that neither probe is handed a dead
        // dialog.
        CSeatCashChoice choice;
        std::int64_t amount = 0;
        if (!Poker::gui::IPokerDialog::isAlive(dialog) ||
            (!dialogs->seatCashChoice(dialog, choice) && !dialogs->returnCashAmount(dialog, amount)))
            continue;
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(dialog))
            form->close(0);
    }
}

// The order is panels, money dialogs, the waiting tournament window, the unsubscriptions, and last
// the choice of the window to bring forward. Game data and the application may both be missing, so
// each step tests what it uses.
template <typename B>
void CTableDialogCommonImpl<B>::leaveOnClose()
{
    m_tableEnded = false;
    m_doubleClickFlag = false;
    // The panels leave the list before they go: each unregisters itself while it closes.
    std::vector<Poker::gui::IPokerPanel*> panels;
    panels.swap(m_panels);
    // These pointers are cleared before the panels are destroyed, so code run by a closing panel
    // finds null instead of a panel that is going away.
    m_customTextMessagePanel = nullptr;
    m_welcomePanel = nullptr;
    for (Poker::gui::IPokerPanel* panel : panels)
        if (panel != nullptr)
            this->destroyPanel(panel);
    closeMoneyDialogs();

    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cc::CAppManager* app = appObject();
    // 0 stands for a cash table and also for missing game data; the tournament steps below are
    // skipped in both cases.
    const std::uint32_t tournament = helper != nullptr ? helper->tableInfo().m_tour : 0;
    const std::uint32_t entry = helper != nullptr ? helper->playerEntryIdx() : 0;
    if (tournament != 0 && app != nullptr)
    {
        // Looks for another window kept under the key of the same tournament and entry. It may
        // turn out to be this very window, hence the comparison before the close is posted.
        Poker::gui::IPokerDialog* waiting =
            app->findPokerDialog(Poker::gui::makeTableWindowKey(false, tournament, false, entry), false);
        if (waiting != nullptr && waiting != static_cast<Poker::gui::IPokerDialog*>(this))
            waiting->postClose(kCloseQuietly);
    }
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // A suppressed leave (setLeaveSuppressed) closes the window but keeps the subscriptions of the
    // table and the tournament. A table key of 0 has nothing to unsubscribe.
    if (tableKey() != 0 && !m_skipLeaveOnClose && model != nullptr)
    {
        model->requestUnsubscribeTable(tableKey(), entry, leaveMethod(), static_cast<Poker::gui::IPokerDialog*>(this));
        // The window gives up its own subscription of the tournament; the data model leaves the
        // tournament only when no other window or lobby still follows it. (Keeping the
        // subscription while another window is open would leave it behind for good.)
        if (tournament != 0)
            model->requestUnsubscribeTournament(tournament, static_cast<Poker::gui::IPokerDialog*>(this));
    }
    if (isLive(m_lblPopupInfo.get()))
        windowOf(m_lblPopupInfo.get())->setText(CStringUtf8());

    auto* form = static_cast<Poker::scl::IForm*>(this);
    // A lobby is raised only when the window being closed is the active one, so closing a
    // background table doesn't pull the focus away. With a count of 2 table windows nothing is
    // raised either.
    if (app != nullptr && B::isValid() && form->isActiveForm(false) && app->countTableDialogs(false) <= 1)
    {
        Poker::gui::IPokerDialog* lobby = nullptr;
        // The tournament's lobby is kept under its id in decimal, so tournament 5021 is looked up
        // as "5021". When it isn't open, or at a cash table, the main dialog takes its place.
        if (tournament != 0)
            lobby = app->findPokerDialog(CStringUtf8::fromUInt32(tournament), false);
        if (lobby == nullptr)
            lobby = app->mainDialog();
        if (auto* lobbyForm = dynamic_cast<Poker::scl::IForm*>(lobby))
            lobbyForm->bringToFront(true);
    }
}

template <typename B>
bool CTableDialogCommonImpl<B>::onHyperLinkClicked(Poker::scl::IHyperLink* link)
{
    // A link that is not a window gets id 0, matches neither hand link and goes to the base.
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(link);
    const std::int32_t id = window != nullptr ? window->controlId() : 0;
    if (id != kHandLinkId && id != kLastHandLinkId)
        return B::onHyperLinkClicked(link);
    // The click counts as handled even when no replay opens or the opening fails; the base doesn't
    // see a hand link.
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onHyperLinkClicked",
                           [&]
                           {
                               const Poker::gui::CGameDataHelperBase* helper =
                                   Poker::gui::ITableDialogBase::gameData();
                               Poker::cc::CAppManager* app = appObject();
                               if (helper == nullptr || app == nullptr)
                                   return;
                               Poker::gui::IPokerDialog* replay =
                                   app->openReplay(tableKey(), helper->playerEntryIdx(), replayHandId());
                               // The replay takes over this window's seat shift, so the players
                               // sit at the same places in both. The cast gives null when
                               // openReplay returned nothing.
                               auto* replayWindow = dynamic_cast<Poker::cc::ITableWindow*>(replay);
                               if (replayWindow != nullptr && this->graphicsData() != nullptr)
                                   replayWindow->setSeatShift(this->graphicsData()->seatShift, false);
                           });
    return true;
}

template <typename B>
void CTableDialogCommonImpl<B>::formActivated(bool activated, bool active)
{
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::formActivated",
                           [&]
                           {
                               if (active)
                               {
                                   if (m_focusChatOnActivation && isLive(m_chatEdit.get()))
                                       windowOf(m_chatEdit.get())->setFocus();
                                   // The promise is good for one activation: it is cleared even
                                   // when there was no live chat edit to take the focus.
                                   m_focusChatOnActivation = false;
                                   static_cast<Poker::scl::IForm*>(this)->flash(false);
                               }
                               if (activated)
                                   if (Poker::cc::CCoreAppManager* app = this->appManager())
                                       app->setActiveTable(static_cast<Poker::gui::IPokerDialog*>(this), true);
                           });
    // The base call stands between two guarded blocks, so it runs even when the first one failed,
    // and the note is saved after it.
    B::formActivated(activated, active);
    // A note typed a moment ago is saved now rather than when its timer ends.
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::formActivated",
                           [&] { saveNoteOnTimer(); });
}

template <typename B>
bool CTableDialogCommonImpl<B>::onContextMenu(const Poker::scl::CPoint& globalPos, const Poker::scl::CPoint& pos,
                                              bool byMouse)
{
    if (B::onContextMenu(globalPos, pos, byMouse))
        return true;
    bool shown = false;
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onContextMenu",
                           [&]
                           {
                               if (m_menu == nullptr || m_menu->isEmpty())
                                   return;
                               // The entries must be brought up to date before the menu opens,
                               // since they depend on the seat under `pos`. That point is in
                               // window coordinates, while popup takes the global one.
                               updateContextMenu(pos);
                               m_menu->popup(globalPos);
                               // Set last, so an empty menu or a failure before this line reports
                               // false and the event stays unhandled.
                               shown = true;
                           });
    return shown;
}

// Returns 0 without game data. With a replay id of 0 and the cursor on game 812 the result is 812;
// a replay id other than 0 wins over the cursor.
template <typename B>
std::uint32_t CTableDialogCommonImpl<B>::replayHandId() const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return 0;
    if (helper->replayGameId() != 0)
        return helper->replayGameId();
    return helper->stepCursor().gameId;
}

// Instantiates the members defined in this source for one base. The header declares the class
// template extern, so a new member defined here needs its own line in this list, or its callers in
// other sources may fail to link.
#define ZAD_TABLE_COMMON_EVENTS(B)                                                     \
    template Poker::cc::CAppManager* CTableDialogCommonImpl<B>::appObject() const;     \
    template bool CTableDialogCommonImpl<B>::canClose(std::int32_t);                   \
    template bool CTableDialogCommonImpl<B>::askBeforeClose(std::int32_t);             \
    template void CTableDialogCommonImpl<B>::onClose(std::int32_t);                    \
    template void CTableDialogCommonImpl<B>::leaveOnClose();                           \
    template void CTableDialogCommonImpl<B>::closeMoneyDialogs();                      \
    template bool CTableDialogCommonImpl<B>::onHyperLinkClicked(Poker::scl::IHyperLink*); \
    template std::uint32_t CTableDialogCommonImpl<B>::replayHandId() const;             \
    template void CTableDialogCommonImpl<B>::formActivated(bool, bool);                  \
    template bool CTableDialogCommonImpl<B>::onContextMenu(const Poker::scl::CPoint&, const Poker::scl::CPoint&, bool);

ZAD_TABLE_COMMON_EVENTS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_EVENTS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_EVENTS

}  // namespace Poker::forms
