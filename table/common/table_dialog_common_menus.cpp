// The table window's menus: the table menu and the settings menu of its header buttons, the
// player context menu of a seat click, and the chat report that menu files.

#include <QCursor>
#include <QHostAddress>
#include <QUrl>

#include "app/core_app_manager.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "services/network_client.h"
#include "table/chat/chat_history.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/menu/table_menu_panel.h"
#include "table/panels/player_menu/table_player_menu_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The table description's flag of tables without seat actions (anonymous tables).
constexpr std::uint32_t kMenusNoSeatActionsFlag = 0x40;
// The chat lines a report carries: those of the last five minutes, the time a report locks the
// reporting of that seat.
constexpr std::int32_t kReportedChatSeconds = 300;

// The byte array made by toUtf8() is a temporary that lives to the end of the statement, so the
// pointer stays valid while the string is constructed from it. Keeping that pointer in a variable
// of its own would leave it dangling.
CStringUtf8 toUtf8(const QString& text)
{
    return CStringUtf8(text.toUtf8().constData());
}

// An address a report may go to: https with a host, or plain http to the loopback interface.
bool isReportAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

}  // namespace

template <typename B>
void CTableDialogCommonImpl<B>::showTableMenu()
{
    openSkinMenu("/popupmenu");
}

template <typename B>
void CTableDialogCommonImpl<B>::showPopupSettingsMenu()
{
    openSkinMenu("/popupsettingsmenu");
}

// Both menus differ only in the skin node given here. The call toggles, so it runs whether or not
// a menu is already up.
template <typename B>
void CTableDialogCommonImpl<B>::openSkinMenu(const char* node)
{
    // Becomes true when a live menu panel is in m_panels. isAlive has to come before the
    // dynamic_cast, because the list may still hold the pointer of a panel that is gone, and
    // casting such a pointer is undefined.
    bool open = false;
    for (Poker::gui::IPokerPanel* panel : m_panels)
        open = open || (Poker::gui::IPokerPanel::isAlive(panel) && dynamic_cast<ITableMenuPanel*>(panel) != nullptr);
    // The menu mirrors the window's menu items: bring them up to date before it reads them.
    if (!open)
        updateContextMenu(Poker::scl::CPoint{0, 0});
    toggleTableMenu(static_cast<std::int32_t>(B::kind()), Poker::gui::IPokerDialog::sink().dataModel(),
                    Poker::gui::IPokerDialog::sink().pump(), this,
                    Poker::gui::ITableDialogBase::gameData(), m_menu.get(), CStringUtf8(node), m_panels);
}

// Opens the menu for the player in the given seat of the drawn state, or closes the one that is
// open. Each condition that rules out a menu ends the call silently, before any panel is added to
// the window.
template <typename B>
void CTableDialogCommonImpl<B>::showPlayerMenu(std::uint32_t seat)
{
    // A second seat click closes the open menu, whichever seat it was for.
    for (Poker::gui::IPokerPanel* panel : m_panels)
    {
        if (Poker::gui::IPokerPanel::isAlive(panel) && dynamic_cast<ITablePlayerMenuPanel*>(panel) != nullptr)
        {
            // This comes before the seat checks, so a click on an empty or invalid seat also
            // closes an open menu.
            panel->hidePanel(0);
            return;
        }
    }
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CClientGameStateBase* state = this->drawnState();
    // The order matters: the pointers are tested before they are read, and the seat is compared
    // with the size of the list before it is used as an index. An empty seat has no menu.
    if (seat == kNoSeat || helper == nullptr || state == nullptr ||
        (helper->tableInfo().m_flags & kMenusNoSeatActionsFlag) != 0 || seat >= state->seats.size() ||
        !state->seats[seat].hasPlayer())
        return;
    CPlayerMenuParams params;
    params.kind = static_cast<std::int32_t>(B::kind());
    params.dataModel = Poker::gui::IPokerDialog::sink().dataModel();
    params.notificationSource = Poker::gui::IPokerDialog::sink().pump();
    params.tableWindow = this;
    params.tableResLoader = &this->getResLoader();
    params.tableSkinStrings = &this->getSkinStrings();
    params.gameDataHelper = helper;
    params.playerId = state->seats[seat].id;
    // The lock is read once, when the menu is built; a lock that ends while the menu is open does
    // not change this value.
    params.reportAllowed = !isReportLocked(seat);
    // The callback holds the bare window pointer, so it must not run after the window is
    // destroyed. Its argument reaches reportPlayerChat as a seat index, not as a player id.
    params.reportCallback = [this](unsigned reported) { reportPlayerChat(reported); };
    params.tableNodeName = this->getSkinNodeName();
    Poker::scl::IForm* form = this->tableForm();
    params.layoutOrientation = form != nullptr ? form->orientation() : 0;
    // A probe of the menu names its skin node; a skin without it gives no menu.
    std::unique_ptr<ITablePlayerMenuPanel> probe(ITablePlayerMenuPanel::createInstance(params));
    if (probe == nullptr || !this->getResLoader().hasNode(probe->skinNode()))
        return;
    // The probe served only to name the node, so it is released before the real panel is created
    // from the same parameters.
    probe.reset();
    auto* window = static_cast<Poker::scl::IWindow*>(this);
    // The factory captures params by reference, so it is good only while this function runs. Its
    // cast gives null when the created menu is not a panel.
    Poker::gui::IPokerPanel* made = Poker::gui::IPokerDialog::createPanel(
        window,
        [&]() -> Poker::gui::IPokerPanel*
        { return dynamic_cast<Poker::gui::IPokerPanel*>(ITablePlayerMenuPanel::createInstance(params)); },
        true, true);
    if (made == nullptr)
        return;
    // Only the pointing hand is reset; another cursor, such as the busy one of a running report,
    // stays.
    if (window->cursor().shape() == Qt::PointingHandCursor)
        window->unsetCursor();
    // The panel has to be in the list for the loop at the top to find it on the next seat click
    // and close it.
    m_panels.push_back(made);
    made->showPanel();
}

// Builds the report from the seat's name and the recent chat, posts it when the address is
// acceptable, then locks the seat for further reports.
template <typename B>
void CTableDialogCommonImpl<B>::reportPlayerChat(std::uint32_t seat)
{
    const Poker::CClientGameStateBase* state = this->drawnState();
    // The last bound keeps the seat within the bits of the lock mask that is set below.
    if (seat == kNoSeat || state == nullptr || seat >= state->seats.size() || seat >= kReportLockSeats)
        return;
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    Poker::cc::CCoreAppManager* manager = this->appManager();
    const CStringUtf8 nick = state->seats[seat].nk;
    const CStringUtf8 subject =
        zad::base::formatArg1(this->getString("dlg.table.report-player-chat-messages.subject"), nick);
    const CStringUtf8 history =
        m_tableChatHistory != nullptr ? m_tableChatHistory->historyText(kReportedChatSeconds, CStringUtf8())
                                      : CStringUtf8();
    const CStringUtf8 ownNick = model != nullptr ? model->playerState().getAccountInfo().nickName : CStringUtf8();
    const CStringUtf8 body = zad::base::strFormat(this->getString("dlg.table.report-player-chat-messages.body"),
                                                  ownNick, nick, history);
    CStringUtf8 message = subject;
    message.append("\n");
    message.append(body.c_str());
    // Without a data model the address stays empty, has no host and so ends in the branch that
    // only logs.
    const CStringUtf8 url =
        model != nullptr ? model->miniConfig().httpEndpointUrl("SupportMessageURL") : CStringUtf8();
    // The session's authentication goes with the report: only to an https address, or in plain
    // http to this machine.
    const QUrl parsed(QString::fromUtf8(url.c_str()));
    if (manager != nullptr && isReportAddress(parsed))
    {
        auto* request = new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::kPost, url);
        request->addFormData("message", message);
        request->addFormData("auth", manager->webStartParameters(url).auth);
        request->addFormData("channel", "clients");
        // The busy cursor stays until requestDidFinish takes it away, whether or not the request
        // succeeded.
        static_cast<Poker::scl::IWindow*>(this)->setCursor(QCursor(Qt::BusyCursor));
        manager->getNetworkClient()->executeRequest(request, static_cast<Poker::cc::INetworkClientEvents*>(this),
                                                    true);
    }
    else
    {
        // User info and query are removed before logging, since either may carry credentials.
        const std::string text = std::string("The chat report address is no https address; nothing is sent to ") +
                                 toUtf8(parsed.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)).c_str();
        commonLogger().log(zad::base::logging::kLevelWarn, text.c_str());
    }
    // One bit stands for one seat: seat 5 sets 0x20. The 64-bit one is needed because shifting a
    // plain int by 32 or more is undefined.
    m_reportLockedSeats |= std::uint64_t{1} << seat;
    // Each seat has its own timer number, the base plus the seat, so several locks can run side by
    // side.
    this->startTableTimer(kReportTimerBase + static_cast<std::int32_t>(seat), kReportLockMs, true);
    this->showInformation(this->getString("dlg.table.report-player-chat-messages.msgbox-message"),
                          this->getString("dlg.table.report-player-chat-messages.msgbox-caption"));
}

template <typename B>
bool CTableDialogCommonImpl<B>::isReportLocked(std::uint32_t seat) const
{
    // A seat outside the mask counts as not locked, and testing the range first keeps the shift
    // from running for it.
    return seat < kReportLockSeats && (m_reportLockedSeats & (std::uint64_t{1} << seat)) != 0;
}

template <typename B>
void CTableDialogCommonImpl<B>::requestDidFinish(Poker::cc::CNetworkClient* client,
                                                 Poker::cc::CNetworkRequest* request, bool ok,
                                                 const CStringUtf8& answer)
{
    // The whole reaction runs inside callGuarded, which gets the logger and the name of this
    // method.
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::requestDidFinish",
                           [&]
                           {
                               if (B::isValid())
                                   static_cast<Poker::scl::IWindow*>(this)->unsetCursor();
                               // The qualified name calls the base handler directly; an
                               // unqualified virtual call would come back here.
                               ITableDialogCommon::requestDidFinish(client, request, ok, answer);
                           });
}

// The member templates are defined in a source file, so other translation units can link to them
// only through explicit instantiations. A member added above needs its line here too.
#define ZAD_TABLE_COMMON_MENUS(B)                                                                         \
    template void CTableDialogCommonImpl<B>::showTableMenu();                                             \
    template void CTableDialogCommonImpl<B>::showPopupSettingsMenu();                                     \
    template void CTableDialogCommonImpl<B>::openSkinMenu(const char*);                                   \
    template void CTableDialogCommonImpl<B>::showPlayerMenu(std::uint32_t);                               \
    template void CTableDialogCommonImpl<B>::reportPlayerChat(std::uint32_t);                             \
    template bool CTableDialogCommonImpl<B>::isReportLocked(std::uint32_t) const;                         \
    template void CTableDialogCommonImpl<B>::requestDidFinish(Poker::cc::CNetworkClient*,                 \
                                                              Poker::cc::CNetworkRequest*, bool, const CStringUtf8&);

// One set for each of the two dialog bases the table window is built on.
ZAD_TABLE_COMMON_MENUS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_MENUS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_MENUS

}  // namespace Poker::forms
