/*
 * Runs the wallet pop-up: a line of money per currency, the player's active tickets, and buttons
 * that lead to the tickets and the account. createControls makes the controls, setupPanelControls
 * then dresses them from the skin, and startPanel shows the known balances and asks the server for
 * fresh data. Replies arrive through handlePanelNotification, which refills m_tickets or the money
 * rows. Parts the skin leaves out stay without a live window, so later steps test for one before
 * touching a control. stopPanel ends the link to the web services requestor and must run before
 * the panel is gone.
 */
#include "account/wallet_panel.h"

#include "account/wallet_panel_impl.h"

#include <QCursor>
#include <QPoint>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <utility>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "base/date_time.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "config/currency_cache.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/player_state.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/currency_info.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/widget_touched_list_view.h"
#include "scl/window.h"
#include "tournaments/dialogs/tournament_tickets_dialog.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kGrantTicketListResponse = 336;
constexpr std::int32_t kNoId = -1;

zad::base::logging::CLogger g_walletPanelLogger("GUI.Wallet");

using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;

AccountDialogRunner& runnerSlot()
{
    // A local static is built at the first call, so a runner can be stored even while other static
    // objects are still being set up. The process has this one runner, shared by all wallet
    // panels.
    static AccountDialogRunner runner;
    return runner;
}

Poker::cc::CAppManager* walletPanelApplication()
{
    // Gives null when no application services are set or when they are of another type. Callers
    // test for it and go on without the application.
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

Poker::scl::IWindow* windowOf(Poker::scl::IStatic* label)
{
    return label != nullptr ? label->staticWindow() : nullptr;
}

bool walletPanelLive(Poker::scl::IWindow* window)
{
    // Both tests are needed: a control may return no window, or a window object that is not valid.
    // Labels that fail are passed over silently by showLabel and setLabelText.
    return window != nullptr && window->isValid();
}

void showLabel(Poker::scl::IStatic* label, bool show)
{
    if (Poker::scl::IWindow* window = windowOf(label); walletPanelLive(window))
        window->showWindow(show);
}

void setLabelText(Poker::scl::IStatic* label, const CStringUtf8& text)
{
    if (Poker::scl::IWindow* window = windowOf(label); walletPanelLive(window))
        window->setText(text);
}

// The key of a money line with its money-type letter in place of "%1".
CStringUtf8 moneyKey(const char* pattern, std::int32_t moneyType)
{
    // The cast to char makes the argument a letter and not a number: type 'R' turns
    // "/money[type=%1]" into "/money[type=R]". The code must therefore fit in a char, which
    // addMoneyRow checks before it builds a key.
    return zad::base::strFormat(CStringUtf8(pattern), static_cast<char>(moneyType));
}

}  // namespace

// All six labels are made at once, though the skin may have no in-play part for this money. The
// in-play labels are then never dressed, and updateBalances finds them without a live window.
CWalletMoneyRow::CWalletMoneyRow(std::int32_t type, std::int32_t kind)
    : moneyType(type),
      caption(Poker::scl::IStatic::createInstance(kind, nullptr)),
      info(Poker::scl::IStatic::createInstance(kind, nullptr)),
      value(Poker::scl::IStatic::createInstance(kind, nullptr)),
      inPlayCaption(Poker::scl::IStatic::createInstance(kind, nullptr)),
      inPlayInfo(Poker::scl::IStatic::createInstance(kind, nullptr)),
      inPlayValue(Poker::scl::IStatic::createInstance(kind, nullptr))
{
}

CWalletMoneyRow::~CWalletMoneyRow() = default;

// The tests go from the widest to the narrowest. Until the player's details are seen, no line
// shows at all. Real and custom money also need nonMobileAppPlayer, while other money passes.
bool walletLineVisible(const CWalletLineFacts& facts)
{
    if (!facts.detailsSeen)
        return false;
    if ((facts.realMoney || facts.customMoney) && !facts.nonMobileAppPlayer)
        return false;
    // Narrows only the real money lines; custom and other money are not affected by the
    // preference. With preferred type 'E' the 'E' line stays and 'R' goes; with '_' the 'R' line
    // is the one kept.
    if (facts.realMoney && facts.preferredCurrencyOnly)
        return facts.preferredMoneyType == '_' ? facts.moneyType == 'R' : facts.preferredMoneyType == facts.moneyType;
    return true;
}

std::vector<Poker::CGrantTicketInfo> activeTickets(const Poker::CMessage& reply)
{
    std::vector<Poker::CGrantTicketInfo> kept;
    // The type and the field are checked before holderAs reads the field as a ticket list. A reply
    // that fails either check gives an empty list, which the panel shows as having no tickets.
    if (reply.type() != kGrantTicketListResponse || !reply.descriptor().hasField("items"))
        return kept;
    for (const Poker::CGrantTicketInfo& ticket : reply.holderAs<TicketList>("items").values())
        if (ticket.m_status == 'A')
            kept.push_back(ticket);
    // Puts the lowest expiry first and, on the same expiry, the smaller amount. The sort is
    // stable, so tickets equal in both keep the order of the reply. The order matters because
    // getCellCount shows only the first rows that fit.
    std::stable_sort(kept.begin(), kept.end(), [](const Poker::CGrantTicketInfo& a, const Poker::CGrantTicketInfo& b) {
        if (a.m_expirationDate != b.m_expirationDate)
            return a.m_expirationDate < b.m_expirationDate;
        return a.m_amount < b.m_amount;
    });
    return kept;
}

// The number of rows to show: the tickets there are, but no more than fit the list's height to the
// nearest whole cell. A height of 250 with cells of 100 gives 2.5, rounded to 3, so five tickets
// show three rows and two tickets show two. A height of 240 gives 2.
std::int32_t walletTicketRows(std::size_t count, std::int32_t listHeight, std::int32_t cellHeight)
{
    // Keeps the division below from a zero divisor, which a cell layout without a height would
    // bring.
    if (cellHeight <= 0)
        return 0;
    // std::round rounds halves away from zero.
    const double fit = std::round(static_cast<double>(listHeight) / static_cast<double>(cellHeight));
    // A negative height, or one under half a cell, leaves no rows. Returning here also keeps a
    // negative number out of the unsigned cast that follows.
    if (fit <= 0)
        return 0;
    // The fit is capped at INT32_MAX while still a double, so the cast to size_t stays in range.
    // The result is never above that cap, so the final cast to 32 bits loses nothing.
    const std::size_t rows = std::min<std::size_t>(count, static_cast<std::size_t>(std::min<double>(fit, INT32_MAX)));
    return static_cast<std::int32_t>(rows);
}

// The text of the period between `now` and `expiry`, or an empty text when timeDiff64 throws on
// either time. fillCell relies on the empty text to leave out the whole expiry line.
CStringUtf8 ticketTimeLeft(const Poker::gui::CSkinLS& skin, const CStringUtf8& expiry, const CStringUtf8& now)
{
    std::int64_t seconds = 0;
    try
    {
        // Far expiries read on 64-bit time; the period text takes what fits in 32 bits.
        seconds = zad::base::timeDiff64(expiry, now);
    }
    catch (const std::exception& error)
    {
        if (g_walletPanelLogger.level() <= zad::base::logging::kLevelWarn)
            g_walletPanelLogger.log(zad::base::logging::kLevelWarn, (CStringUtf8("Ticket expiry not shown: ") + error.what()).c_str());
        return CStringUtf8();
    }
    // Limits the period to about 68 years either way before it is cast to 32 bits. An expiry 100
    // years off, about 3.15 billion seconds, becomes 2147483647; a bare cast would wrap it to a
    // negative period.
    seconds = std::clamp<std::int64_t>(seconds, INT32_MIN, INT32_MAX);
    return Poker::utils::formatDateTimePeriod(skin, static_cast<std::int32_t>(seconds), false);
}

// Replaces the runner set before. An empty one is allowed: openAccount then goes to the web page.
void setAccountDialogRunner(AccountDialogRunner runner)
{
    runnerSlot() = std::move(runner);
}

const AccountDialogRunner& accountDialogRunner()
{
    return runnerSlot();
}

// An explicit node wins; only an empty one picks the default by phone or other idiom. The node is
// the prefix of the skin paths used in setupPanelControls and addMoneyRow, so it must be settled
// before either runs.
IWalletPanel::IWalletPanel(const CStringUtf8& node) : m_nodeName(node)
{
    if (m_nodeName.empty())
        m_nodeName = Poker::cc::isPhoneIdiom() ? "/wallet_panel_xphone" : "/wallet_panel";
}

IWalletPanel::~IWalletPanel()
{
    // The derived panel is already destroyed at this point, so stopPanel must keep to m_requestor
    // and the application and not call dialog() or panel(). Without this call the requestor would
    // keep a pointer to a dead sink.
    stopPanel();
}

// Must run before setupPanelControls, startPanel and the handlers, which use these controls
// without a null check. The kind is kept because the money labels are made later, in addMoneyRow,
// and must belong to the same back end.
void IWalletPanel::createControls(std::int32_t kind)
{
    m_kind = kind;
    auto* buttons = static_cast<Poker::scl::IButtonEvents*>(this);
    m_textBackground.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_noTicketsLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_ticketsList.reset(
        Poker::scl::ITouchedListView::createInstance(kind, static_cast<Poker::scl::ITouchedListViewEvents*>(this), false));
    m_ticketsButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
    m_accountButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
    m_closeButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
}

Poker::scl::IForm* IWalletPanel::panelForm()
{
    return dynamic_cast<Poker::scl::IForm*>(&dialog());
}

void* IWalletPanel::requester()
{
    // This address is the identity of the panel's requests, and handlePanelNotification compares
    // it with the one that comes back. The cast to a fixed base matters: in a class with several
    // bases, a void pointer taken through another base could differ and the replies would not
    // match.
    return static_cast<Poker::cc::IQueuedNotificationSink*>(&dialog());
}

// Dresses the controls from the skin, and may run again when tickets are already held: visibility
// and the count on the button come from m_tickets and m_ticketCount, not from fixed starting
// values.
void IWalletPanel::setupPanelControls(Poker::scl::IWindow* caption)
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::scl::IWindow* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    Poker::gui::CResLoader& loader = self.getResLoader();
    const CStringUtf8& node = m_nodeName;

    if (self.hasSkinNode("/st_text_bg", windowOf(m_textBackground.get())))
    {
        loader.applyStaticProperties(form, kNoId, node + "/st_text_bg", 0, CStringUtf8(), *m_textBackground);
        // The background goes beneath the caption window so that it does not cover it.
        if (walletPanelLive(caption))
            windowOf(m_textBackground.get())->stackUnder(caption);
    }

    // The old rows are dropped first, so a repeated set-up does not double the money lines. Label
    // pointers taken from earlier rows are invalid after this.
    m_moneyRows.clear();
    if (Poker::cdm::CClientDataModel* model = self.sink().dataModel())
        model->currencies().forEachCurrency([&](const Poker::CCurrencyInfo& currency) { addMoneyRow(currency, m_kind); });

    constexpr std::uint32_t kHidden = 64;
    if (self.hasSkinNode("/st_no_tickets", windowOf(m_noTicketsLabel.get())))
        loader.applyStaticProperties(form, kNoId, node + "/st_no_tickets", m_tickets.empty() ? 0 : kHidden,
                                     self.getString("dlg.wallet-panel.st-no-tickets"), *m_noTicketsLabel);
    if (self.hasSkinNode("/lst_tickets", m_ticketsList->listWindow()))
    {
        // A failed load leaves a null picture, and fillCell then does not touch the image of the
        // cell.
        if (!loader.loadImage(node, m_ticketThumb, "ticket-thumb"))
            m_ticketThumb = Poker::scl::CImage();
        // The list is hidden only if the "no tickets" label is there to take its place; in a skin
        // without that label the empty list stays visible. The label must be set up before this
        // test. showTickets keeps the same rule.
        const bool hidden = m_tickets.empty() && walletPanelLive(windowOf(m_noTicketsLabel.get()));
        loader.applyTouchedListViewProperties(form, kNoId, node + "/lst_tickets", hidden ? kHidden : 0, *m_ticketsList);
    }
    else
    {
        m_ticketThumb = Poker::scl::CImage();
    }
    if (self.hasSkinNode("/btn_tickets", m_ticketsButton->buttonWindow()))
        loader.applyButtonProperties(form, kNoId, node + "/btn_tickets", 0,
                                     self.getStringWithArg("dlg.wallet-panel.btn-tickets", m_ticketCount),
                                     *m_ticketsButton, CStringUtf8(), true);
    // The account and close buttons must be in the skin: their set-up throws otherwise.
    loader.applyButtonProperties(form, kNoId, node + "/btn_account", 0, self.getString("dlg.wallet-panel.btn-account"),
                                 *m_accountButton, CStringUtf8(), true);
    loader.applyButtonProperties(form, kNoId, node + "/btn_close", 0, self.getString("common-string.button.close"),
                                 *m_closeButton, CStringUtf8(), true);
}

// Adds the line of one currency if the skin has a money node for its type; other currencies are
// skipped. Rows keep the order in which the currencies are visited.
void IWalletPanel::addMoneyRow(const Poker::CCurrencyInfo& currency, std::int32_t kind)
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    Poker::scl::IWindow* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const std::int32_t type = currency.mt();
    // A letter that no node name may hold (a quote, a bracket, a slash) gets no line.
    if (type <= ' ' || type > '~' || type == '"' || type == '\'' || type == '[' || type == ']' || type == '/')
        return;
    const CStringUtf8 moneyNode = m_nodeName + moneyKey("/money[type=%1]", type);
    if (!loader.hasNode(moneyNode))
        return;
    auto row = std::make_unique<CWalletMoneyRow>(type, kind);
    const CStringUtf8 captionKey = moneyKey("dlg.wallet-panel.st-money-%1-caption", type);
    // The caption comes from the language strings if they have one for this letter, and otherwise
    // from the currency's own name, so a new currency needs only a skin node to be captioned.
    loader.applyStaticProperties(form, kNoId, moneyNode + "/caption", 0,
                                 self.hasString(captionKey) ? self.getString(captionKey) : currency.name(), *row->caption);
    loader.applyStaticProperties(form, kNoId, moneyNode + "/info", 0,
                                 self.getString(moneyKey("dlg.wallet-panel.st-money-%1-info", type)), *row->info);
    loader.applyStaticProperties(form, kNoId, moneyNode + "/value", 0, CStringUtf8(), *row->value);
    const CStringUtf8 inPlayNode = m_nodeName + moneyKey("/money-in-play[type=%1]", type);
    // The in-play part is optional. Without a caption string of its own it borrows the cashier's
    // general in-play label.
    if (loader.hasNode(inPlayNode))
    {
        const CStringUtf8 key = moneyKey("dlg.wallet-panel.st-money-in-play-%1-caption", type);
        loader.applyStaticProperties(form, kNoId, inPlayNode + "/caption", 0,
                                     self.getString(self.hasString(key) ? key : CStringUtf8("dlg.cashier.label-in-play")),
                                     *row->inPlayCaption);
        loader.applyStaticProperties(form, kNoId, inPlayNode + "/info", 0,
                                     self.getString(moneyKey("dlg.wallet-panel.st-money-in-play-%1-info", type)),
                                     *row->inPlayInfo);
        loader.applyStaticProperties(form, kNoId, inPlayNode + "/value", 0, CStringUtf8(), *row->inPlayValue);
    }
    m_moneyRows.push_back(std::move(row));
}

// Fills and shows or hides the rows that setupPanelControls made; it adds none. The account-wide
// facts are read once, and the three that depend on the money type are set anew in the loop.
void IWalletPanel::updateBalances()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::cdm::CClientDataModel* model = self.sink().dataModel();
    if (model == nullptr)
        return;
    Poker::cc::CAppManager* app = walletPanelApplication();
    CWalletLineFacts facts;
    // With no application object the details count as not seen, so walletLineVisible hides all the
    // lines.
    facts.detailsSeen = app != nullptr && app->playerDetailsSeen();
    facts.nonMobileAppPlayer = model->isNonMobileAppPlayer();
    facts.preferredCurrencyOnly = Poker::common::CPokerConfiguration::instance()->showBalanceInPreferredCurrency();
    const CCurrencyCache& currencies = model->currencies();
    facts.preferredMoneyType = currencies.moneyTypeOfCurrency(model->getPlayerCurrencyId());
    for (const std::unique_ptr<CWalletMoneyRow>& row : m_moneyRows)
    {
        facts.moneyType = row->moneyType;
        facts.realMoney = currencies.isRealMoney(row->moneyType);
        facts.customMoney = currencies.isCustomMoney(row->moneyType);
        const bool visible = walletLineVisible(facts);
        // The caption's window stands for the whole in-play group, since addMoneyRow dresses the
        // three labels together or not at all.
        const bool inPlay = walletPanelLive(windowOf(row->inPlayCaption.get()));
        for (Poker::scl::IStatic* label : {row->caption.get(), row->info.get(), row->value.get()})
            showLabel(label, visible);
        if (inPlay)
            for (Poker::scl::IStatic* label : {row->inPlayCaption.get(), row->inPlayInfo.get(), row->inPlayValue.get()})
                showLabel(label, visible);
        if (!visible)
        {
            // A hidden line also loses its texts, so an old amount cannot reappear if the label is
            // shown before it is filled again.
            setLabelText(row->value.get(), CStringUtf8());
            setLabelText(row->inPlayValue.get(), CStringUtf8());
            continue;
        }
        // Works in two steps: the amount is formatted as money of this row's type, then placed in
        // the language string whose key carries the same letter.
        const auto amountText = [&](std::int64_t amount, const char* key) {
            return zad::base::strFormat(
                self.getString(moneyKey(key, row->moneyType)),
                Poker::utils::formatAmountInCurrentCurrency(amount, row->moneyType, true, true, false));
        };
        const Poker::cdm::CPlayerState& player = model->playerState();
        setLabelText(row->value.get(), amountText(player.getBalance(row->moneyType), "dlg.wallet-panel.st-money-%1-value"));
        if (walletPanelLive(windowOf(row->inPlayValue.get())))
            setLabelText(row->inPlayValue.get(), amountText(player.getTableStacks(row->moneyType),
                                                            "dlg.wallet-panel.st-money-in-play-%1-value"));
    }
}

void IWalletPanel::onGrantTicketList(const Poker::CMessage& reply)
{
    // The new list replaces the old one whole. The count follows it at once, because the button's
    // text is made from the count and not from the list.
    m_tickets = activeTickets(reply);
    m_ticketCount = static_cast<std::uint32_t>(std::min<std::size_t>(m_tickets.size(), UINT32_MAX));
    showTickets();
}

void IWalletPanel::showTickets()
{
    Poker::gui::IPokerDialog& self = dialog();
    const bool noTicketsLabel = walletPanelLive(windowOf(m_noTicketsLabel.get()));
    if (noTicketsLabel)
        windowOf(m_noTicketsLabel.get())->showWindow(m_tickets.empty());
    if (Poker::scl::IWindow* list = m_ticketsList->listWindow(); walletPanelLive(list))
    {
        // Without a "no tickets" label the list is shown even when empty, as in
        // setupPanelControls.
        list->showWindow(!m_tickets.empty() || !noTicketsLabel);
        // Has to follow the change of m_tickets, since getCellCount and fillCell read their rows
        // from it.
        m_ticketsList->refresh();
    }
    if (walletPanelLive(m_ticketsButton->buttonWindow()))
        m_ticketsButton->buttonWindow()->setText(self.getStringWithArg("dlg.wallet-panel.btn-tickets", m_ticketCount));
}

// Shows what the data model already holds before asking for more, so the panel is not blank while
// the requests are under way. The answers come back later through handlePanelNotification.
void IWalletPanel::startPanel()
{
    Poker::gui::IPokerDialog& self = dialog();
    updateBalances();
    if (Poker::cdm::CClientDataModel* model = self.sink().dataModel())
    {
        // Tickets are asked for only if the skin has somewhere to show them, the list or the
        // button with its count.
        if (walletPanelLive(m_ticketsList->listWindow()) || walletPanelLive(m_ticketsButton->buttonWindow()))
            model->requestGrantTicketList(requester());
        model->requestBalance(requester());
        model->requestCurrencyList(requester());
    }
    // The test of m_requestor makes a second start harmless: the panel is added as a sink once,
    // until stopPanel clears the pointer.
    if (Poker::cc::CAppManager* app = walletPanelApplication(); app != nullptr && m_requestor == nullptr)
    {
        m_requestor = app->getWebServicesRequestor();
        if (m_requestor != nullptr)
            m_requestor->addEventsSink(this);
    }
}

// Can be called any number of times, as the destructor does after an earlier stop: once
// m_requestor is null there is nothing left to do.
void IWalletPanel::stopPanel()
{
    if (m_requestor == nullptr)
        return;
    // The application object may be gone before a panel it never knew of.
    Poker::cc::CAppManager* app = walletPanelApplication();
    // The stored pointer is compared before it is used. If the application now has another
    // requestor, or none, the old one may be destroyed, and the panel only forgets it.
    if (app != nullptr && app->getWebServicesRequestor() == m_requestor)
        m_requestor->removeEventsSink(this);
    m_requestor = nullptr;
}

void IWalletPanel::handlePanelNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case Poker::cdm::NTRequestReply:
    {
        const Poker::CMessage* request = notification.request();
        const Poker::CMessage* reply = notification.message();
        // Another window may have asked for the same ticket list, so the requester must match as
        // well as the request type. The type checked here is the request's; activeTickets checks
        // the reply's own type.
        if (request != nullptr && reply != nullptr && request->type() == kGrantTicketListRequest &&
            notification.requester() == requester())
            onGrantTicketList(*reply);
        break;
    }
    case Poker::cdm::NTPlayerChanged:
    {
        Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
        // A player change that leaves nobody logged in closes the panel, so one player's money and
        // tickets do not stay on screen. A missing model is treated as a logout.
        if (model == nullptr || !model->loginState().isLoggedIn())
            panel().hidePanel(0);
        break;
    }
    // Both change what the lines show: the details decide whether money may be seen, and the
    // currency list decides which types count as real or custom.
    case Poker::cdm::NTPlayerDetails:
    case Poker::cdm::NTCurrencyList:
        updateBalances();
        break;
    default:
        break;
    }
}

// A press outside the text background closes the pop-up. If the skin has no background, a press at
// any point that reaches this handler closes it. The position is compared with windowRect as it
// stands, so both must use the same coordinates.
void IWalletPanel::handlePanelMouseDown(const Poker::scl::CPoint& pos)
{
    Poker::scl::IWindow* background = windowOf(m_textBackground.get());
    if (walletPanelLive(background) && background->windowRect().contains(QPoint(pos.x, pos.y)))
        return;
    panel().hidePanel(0);
}

std::int32_t IWalletPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    if (list != m_ticketsList.get())
        return 0;
    Poker::scl::IWindow* window = m_ticketsList->listWindow();
    if (!walletPanelLive(window))
        return 0;
    // Tickets that do not fit get no row, but the tickets button still counts them, since its
    // number comes from m_ticketCount.
    return walletTicketRows(m_tickets.size(), window->windowRect().height,
                            m_ticketsList->findCellLayout(CStringUtf8()).size.height);
}

void IWalletPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t, bool,
                            Poker::scl::CTouchedListViewCellData& data)
{
    // The row is checked against the current list, which a new reply may have made shorter since
    // the rows were counted.
    if (list != m_ticketsList.get() || row < 0 || static_cast<std::size_t>(row) >= m_tickets.size())
        return;
    zad::base::callGuarded("IWalletPanel::fillCell", [&] {
        const Poker::CGrantTicketInfo& ticket = m_tickets[static_cast<std::size_t>(row)];
        Poker::gui::IPokerDialog& self = dialog();
        if (!m_ticketThumb.isNull())
            if (Poker::scl::CTouchedListViewCellItem* image = data.item("leftImage"))
                image->image = m_ticketThumb;
        if (Poker::scl::CTouchedListViewCellItem* text = data.item("leftText"))
            text->text = zad::base::strFormat(
                self.getString("dlg.wallet-panel.lst.cell.ticket-info"), ticket.m_name,
                Poker::utils::formatAmountInCurrentCurrency(ticket.m_amount, ticket.m_moneyType, true, true, false));
        if (Poker::scl::CTouchedListViewCellItem* sub = data.item("leftSubText"))
        {
            CStringUtf8 now;
            // A failure to read the clock is swallowed here so that the cell keeps the name and
            // amount already set above.
            try
            {
                now = zad::base::utcNowAsString64();
            }
            catch (const std::exception&)
            {
            }
            const CStringUtf8 left = ticketTimeLeft(self, ticket.m_expirationDate, now);
            // Without a period the line is left empty, rather than showing the "expires" wording
            // with a gap in it.
            sub->text = left.empty() ? CStringUtf8()
                                     : zad::base::strFormat(self.getString("dlg.wallet-panel.lst.cell.ticket-expires"), left);
        }
    });
}

void IWalletPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t, std::int32_t,
                               const Poker::scl::CPoint&)
{
    // Tickets are only for reading here: a click does nothing but remove the highlight it left.
    if (list == m_ticketsList.get())
        m_ticketsList->clearSelection();
}

void IWalletPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("IWalletPanel::onClick", [&] {
        if (button == m_ticketsButton.get())
            openTickets();
        else if (button == m_accountButton.get())
            openAccount();
        else if (button == m_closeButton.get())
            panel().hidePanel(0);
    });
}

void IWalletPanel::openTickets()
{
    Poker::gui::IPokerDialog& self = dialog();
    // Shown over the panel without blocking; it deletes itself once closed.
    auto tickets = std::make_unique<CTournamentTicketsDialog>(self.sink().dataModel(), self.sink().pump(), self.holder());
    // Set before the dialog is shown, so that it already owns its own end when it can be closed.
    // The unique_ptr still holds it during showDialog and frees it if that throws; release() then
    // gives up the pointer without deleting the dialog.
    tickets->setAutoDelete(true);
    tickets->showDialog(panelForm(), [](std::int32_t, bool) {}, false);
    static_cast<void>(tickets.release());
    panel().hidePanel(0);
}

// Prefers the account dialog, which needs both a runner and a skin node for this idiom; if either
// is missing, the account page opens in the browser. Unlike openTickets, it does not hide the
// panel itself.
void IWalletPanel::openAccount()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::cdm::CClientDataModel* model = self.sink().dataModel();
    const CStringUtf8 node = Poker::cc::isPhoneIdiom() ? "/account-dialog_xphone" : "/account-dialog";
    const AccountDialogRunner& runner = accountDialogRunner();
    if (runner && self.getResLoader().hasNode(node))
    {
        runner(model, self.holder(), panelForm());
    }
    else
    {
        const CStringUtf8 url = model != nullptr ? model->miniConfig().httpEndpointUrl("UserAccountURL") : CStringUtf8();
        Poker::cc::CAppManager* app = walletPanelApplication();
        // Without a configured address the browser would be sent to a made-up one.
        if (url.empty())
        {
            if (g_walletPanelLogger.level() <= zad::base::logging::kLevelWarn)
                g_walletPanelLogger.log(zad::base::logging::kLevelWarn, "No address is configured for UserAccountURL");
        }
        else if (app != nullptr)
        {
            app->openWebUrl(url);
        }
    }
    // Reached on both paths, so the click is reported even when no address was configured and
    // nothing opened.
    if (Poker::common::CPokerConfiguration::instance()->useGoogleAnalytics())
        if (Poker::cc::CAppManager* app = walletPanelApplication())
            app->reportOpenAccountClick();
}

// The wait cursor marks the balance request alone; other web requests leave the cursor as it is.
void IWalletPanel::webServiceRequestDidStart(Poker::cc::CWebServicesRequestor*, int type, int)
{
    if (type != kUserBalanceWebRequest)
        return;
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog()); walletPanelLive(window))
        window->setCursor(QCursor(Qt::WaitCursor));
}

// The success flag is ignored on purpose of the pairing with webServiceRequestDidStart: a failed
// balance request must also give the normal cursor back.
void IWalletPanel::webServiceRequestDidFinish(Poker::cc::CWebServicesRequestor*, int type, int, bool,
                                              const Poker::cc::CWebServicesDataItem&)
{
    if (type != kUserBalanceWebRequest)
        return;
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog()); walletPanelLive(window))
        window->unsetCursor();
}

// Kind 0 makes the Qt Widgets panel and kind 1 the Qt Quick one; other kinds give null, which the
// caller must expect. The caller owns the panel returned.
IWalletPanel* createWalletPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                Poker::gui::CPokerDialogsHolder* holder, Poker::gui::IPokerDialog* skinOwner,
                                const CStringUtf8& node)
{
    if (kind == 0)
    {
        auto* made = new CWalletPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, skinOwner, node);
        // The tickets are a QML list on both back ends.
        if (auto* list = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(&made->ticketsList()))
            list->setQuickListMode(true);
        return made;
    }
    if (kind == 1)
        return new CWalletPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, skinOwner, node);
    return nullptr;
}

}  // namespace Poker::forms
