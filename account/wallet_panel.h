#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/records/grant_ticket_info.h"
#include "scl/button.h"
#include "scl/image.h"
#include "scl/touched_list_view.h"
#include "services/web_services_requestor.h"

namespace Poker
{
class CCurrencyInfo;
class CMessage;
}

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class CSkinLS;
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IForm;
class IStatic;
class IWindow;
}  // namespace Poker::scl

namespace Poker::forms
{

// One money line of the wallet: the balance line and, where the skin has it, the line of the
// money of that type in play at tables (its statics then never get a window).
struct CWalletMoneyRow
{
    CWalletMoneyRow(std::int32_t type, std::int32_t kind);
    ~CWalletMoneyRow();
    CWalletMoneyRow(const CWalletMoneyRow&) = delete;
    CWalletMoneyRow& operator=(const CWalletMoneyRow&) = delete;

    std::int32_t moneyType = 0;
    std::unique_ptr<Poker::scl::IStatic> caption;
    std::unique_ptr<Poker::scl::IStatic> info;
    std::unique_ptr<Poker::scl::IStatic> value;
    std::unique_ptr<Poker::scl::IStatic> inPlayCaption;
    std::unique_ptr<Poker::scl::IStatic> inPlayInfo;
    std::unique_ptr<Poker::scl::IStatic> inPlayValue;
};

// What decides whether a money line shows.
struct CWalletLineFacts
{
    // The application object has handled the player's details.
    bool detailsSeen = false;
    bool realMoney = false;
    bool customMoney = false;
    bool nonMobileAppPlayer = false;
    // The configuration's showBalanceInPreferredCurrency.
    bool preferredCurrencyOnly = false;
    // The money type of the player's preferred currency, '_' for none.
    std::int32_t preferredMoneyType = '_';
    std::int32_t moneyType = 0;
};

// The line shows: nothing before the player's details; real and custom money only for players
// who are not mobile-app players; with the preferred-currency option one real-money line, the
// preferred currency's, or 'R' when that currency has no money type.
bool walletLineVisible(const CWalletLineFacts& facts);

// The active tickets of a GrantTicketListResponse ("items" of status 'A'), soonest expiry first
// (the date texts compared as bytes), equal expiries by amount, the smaller first. Any other
// reply, or one without "items", gives none.
std::vector<Poker::CGrantTicketInfo> activeTickets(const Poker::CMessage& reply);

// The rows the tickets list shows: as many tickets as fit, min(count, round(listHeight /
// cellHeight)) rounded half away from zero; 0 for a cell height of 0 or less.
std::int32_t walletTicketRows(std::size_t count, std::int32_t listHeight, std::int32_t cellHeight);

// The time left until the expiry as the skin's period text; empty when the expiry or the clock
// does not read. `now` is a UTC date-time text.
zad::base::CStringUtf8 ticketTimeLeft(const Poker::gui::CSkinLS& skin, const zad::base::CStringUtf8& expiry,
                                      const zad::base::CStringUtf8& now);

// Runs the account dialog modally over the owner and deletes it: installed by the program (null:
// the wallet opens the account page in the browser instead).
using AccountDialogRunner = std::function<void(Poker::cdm::CClientDataModel* model,
                                               Poker::gui::CPokerDialogsHolder* holder, Poker::scl::IForm* owner)>;
void setAccountDialogRunner(AccountDialogRunner runner);
const AccountDialogRunner& accountDialogRunner();

// The wallet pop-up of the lobby and of the table windows: one line per money type that the
// skin lays out, with the balance and (where the skin asks) the money in play, the player's
// active tickets with their value and time left, and the tickets, account and close buttons.
// It asks the lobby once, at its first display, for the tickets, the balance and the currencies,
// and redraws on player details (16) and the currency list (79); it hides on a press beside its
// text background and on a logout. All of its logic is here; CWalletPanelImpl joins it to a back
// end. GUI thread only.
class IWalletPanel : public Poker::scl::ITouchedListViewEvents,
                     public Poker::scl::IButtonEvents,
                     public Poker::cc::IWebServicesRequestorEvents
{
public:
    static constexpr std::uint32_t kGrantTicketListRequest = 335;
    // The web API's "users/get-user-balance".
    static constexpr int kUserBalanceWebRequest = 19;

    // An empty node is "/wallet_panel" ("_xphone" on phones).
    explicit IWalletPanel(const zad::base::CStringUtf8& node);
    ~IWalletPanel() override;
    IWalletPanel(const IWalletPanel&) = delete;
    IWalletPanel& operator=(const IWalletPanel&) = delete;

    const zad::base::CStringUtf8& nodeName() const noexcept { return m_nodeName; }

    // Redraws the money lines from the player state.
    void updateBalances();
    // Takes a ticket list reply.
    void onGrantTicketList(const Poker::CMessage& reply);

    // ITouchedListViewEvents: only the tickets list answers.
    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;
    // IButtonEvents: tickets, account and close.
    void onClick(Poker::scl::IButton* button) override;
    // IWebServicesRequestorEvents: the busy cursor while the web balance is asked.
    void webServiceRequestDidStart(Poker::cc::CWebServicesRequestor* requestor, int type, int requestId) override;
    void webServiceRequestDidFinish(Poker::cc::CWebServicesRequestor* requestor, int type, int requestId, bool ok,
                                    const Poker::cc::CWebServicesDataItem& result) override;

    const std::vector<Poker::CGrantTicketInfo>& tickets() const noexcept { return m_tickets; }
    std::uint32_t ticketCount() const noexcept { return m_ticketCount; }
    const std::vector<std::unique_ptr<CWalletMoneyRow>>& moneyRows() const noexcept { return m_moneyRows; }
    Poker::scl::IStatic& textBackground() const { return *m_textBackground; }
    Poker::scl::IStatic& noTicketsLabel() const { return *m_noTicketsLabel; }
    Poker::scl::ITouchedListView& ticketsList() const { return *m_ticketsList; }
    Poker::scl::IButton& ticketsButton() const { return *m_ticketsButton; }
    Poker::scl::IButton& accountButton() const { return *m_accountButton; }
    Poker::scl::IButton& closeButton() const { return *m_closeButton; }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::gui::IPokerPanel& panel() = 0;
    void createControls(std::int32_t kind);
    // The controls and lines from the skin; the caption control (or null) lies over the text
    // background.
    void setupPanelControls(Poker::scl::IWindow* caption);
    // The balance, currency and ticket requests; the web API's events.
    void startPanel();
    // Unsubscribes from the web API's events (again at destruction).
    void stopPanel();
    // Before the framework's handling; false when the notification should go no further.
    void handlePanelNotification(const Poker::cdm::CNotification& notification);
    void handlePanelMouseDown(const Poker::scl::CPoint& pos);
    void* requester();

private:
    void addMoneyRow(const Poker::CCurrencyInfo& currency, std::int32_t kind);
    void showTickets();
    void openTickets();
    void openAccount();
    Poker::scl::IForm* panelForm();

    zad::base::CStringUtf8 m_nodeName;
    std::vector<Poker::CGrantTicketInfo> m_tickets;
    std::uint32_t m_ticketCount = 0;
    std::int32_t m_kind = 0;
    std::unique_ptr<Poker::scl::IStatic> m_textBackground;
    std::unique_ptr<Poker::scl::IStatic> m_noTicketsLabel;
    std::unique_ptr<Poker::scl::ITouchedListView> m_ticketsList;
    std::unique_ptr<Poker::scl::IButton> m_ticketsButton;
    std::unique_ptr<Poker::scl::IButton> m_accountButton;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    Poker::scl::CImage m_ticketThumb;
    std::vector<std::unique_ptr<CWalletMoneyRow>> m_moneyRows;
    Poker::cc::CWebServicesRequestor* m_requestor = nullptr;
};

// The wallet panel on a back end: kind 0 Qt Widgets, 1 Qt Quick, any other kind null. The skin
// owner, when given, is the window whose skin holds the node (a table window's); the holder is
// the one the panel registers with. An empty node is the default node.
IWalletPanel* createWalletPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                Poker::cc::INotificationFeed* pump, Poker::gui::CPokerDialogsHolder* holder,
                                Poker::gui::IPokerDialog* skinOwner, const zad::base::CStringUtf8& node);

}  // namespace Poker::forms
