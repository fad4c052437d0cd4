/*
 * Builds the dialog's tabs, creates a page the first time its tab is pressed, and keeps the pages
 * showing one shared money type. Send collects from the changed pages how many requests each sent;
 * every matching reply then comes back through a page's listener and lowers that count. The dialog
 * closes itself when the count reaches zero with no failed reply and no page that refused. Because
 * pages are held as raw pointers and calls into them can run other code, several loops walk a copy
 * of the list and check isAlive before touching an entry.
 */
#include "account/responsible_gaming_dialog.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "account/cash_table_limit_panel.h"
#include "account/deposit_limit_panel.h"
#include "account/responsible_gaming_dialog_page.h"
#include "account/self_restriction_panel.h"
#include "account/session_duration_limit_panel.h"
#include "account/tournament_buy_in_limit_panel.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/records/currency_info.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_responsibleGamingDialogLogger("GUI.ResponsibleGaming");

constexpr std::uint32_t kPageButtonFlags = 11;
constexpr std::uint32_t kCommandButtonFlags = 9;
constexpr std::uint32_t kResponsibleGamingDialogResultType = 1;
constexpr std::uint32_t kChangePlayerLimitsType = 412;

// Bits tested against CCurrencyInfo::flags() by isEligible; the values must match the bit
// positions the currency record uses.
constexpr std::uint32_t kActiveFlag = 1u << 0;
constexpr std::uint32_t kTablesFlag = 1u << 1;
constexpr std::uint32_t kTournamentsFlag = 1u << 2;
constexpr std::uint32_t kDepositFlag = 1u << 3;
constexpr std::uint32_t kRealMoneyFlag = 1u << 9;

bool windowValid(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// Without a configuration instance the feature counts as off, and onLimitsChangeReply then ignores
// replies.
bool useResponsibleGaming()
{
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    return config != nullptr && config->useResponsibleGaming();
}

// The eligible currencies by money-type letter.
std::map<std::int32_t, CStringUtf8> eligibleCurrencies(Poker::cdm::CClientDataModel* model)
{
    // The map sorts by letter code, which fixes both the order of the combo's items and the
    // fallback choice in selectInitialMoneyType. If two eligible currencies share a letter,
    // emplace keeps the first one met.
    std::map<std::int32_t, CStringUtf8> found;
    if (model == nullptr)
        return found;
    model->currencies().forEachCurrency([&found](const Poker::CCurrencyInfo& currency) {
        if (CResponsibleGamingDialog::isEligible(currency))
            found.emplace(currency.mt(), currency.name());
    });
    return found;
}

}  // namespace

// The row order is shared with m_pageButtons: row i describes button i, and setupControls opens
// row 0 first. The ids must stay within kCashTableId to kSessionLimitId, because onClick rejects
// anything outside that range before it looks for a page.
const CResponsibleGamingDialog::CPageTab CResponsibleGamingDialog::kPageTabs[kPageCount] = {
    {kCashTableId, "/btn-cash-table-limit", "dlg.responsible-gaming.button.cash-table-limit",
     "/cash-table-limit-panel"},
    {kTournamentBuyInId, "/btn-tournament-buyin-limit", "dlg.responsible-gaming.button.tournament-buyin-limit",
     "/tournament-buy-in-limit-panel"},
    {kDepositId, "/btn-deposit-limit", "dlg.responsible-gaming.button.deposit-limit", "/deposit-limit-panel"},
    {kFreezeGamingId, "/btn-freeze-gaming", "dlg.responsible-gaming.button.freeze-gaming", "/self-restriction-panel"},
    {kSessionLimitId, "/btn-session-limit", "dlg.responsible-gaming.button.session-limit",
     "/session-duration-limit-panel"},
};

// The controls are only allocated here; setupControls gives them their skin properties. The money
// type is chosen now so that it is already known when setupControls presses the first tab and
// createPage hands it to the page.
CResponsibleGamingDialog::CResponsibleGamingDialog(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump)
    : CWidgetPokerDialog(model, pump, nullptr, true)
{
    const auto kind = static_cast<std::int32_t>(this->kind());
    auto* events = static_cast<Poker::scl::IButtonEvents*>(this);
    m_tabBarBackground = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_moneyTypeCaption = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_moneyTypeCombo = std::make_unique<Poker::scl::CWidgetComboBox>(static_cast<Poker::scl::IComboBoxEvents*>(this));
    for (auto& made : m_pageButtons)
        made.reset(Poker::scl::IButton::createInstance(kind, events, false, false));
    m_sendButton.reset(Poker::scl::IButton::createInstance(kind, events, false, false));
    m_cancelButton.reset(Poker::scl::IButton::createInstance(kind, events, false, false));
    selectInitialMoneyType();
}

// After a normal close onClose has already emptied the list, so clearPages finds nothing; it
// matters when the dialog is deleted without having been closed.
CResponsibleGamingDialog::~CResponsibleGamingDialog()
{
    clearPages();
    killAllTimers();
}

CStringUtf8 CResponsibleGamingDialog::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/responsible_gaming_xphone") : CStringUtf8("/responsible_gaming");
}

CStringUtf8 CResponsibleGamingDialog::getCaptionText() const
{
    // The key is spelled so in every skin.
    return getString("dlg.responsible-gaming.capion");
}

// Both the active and the real-money bit are required, plus at least one of tables, tournaments or
// deposits. For example flags 515 (512 + 2 + 1) qualify through tables, while 513 (512 + 1) have
// no permitted use and fail.
bool CResponsibleGamingDialog::isEligible(const Poker::CCurrencyInfo& currency)
{
    const std::uint32_t flags = currency.flags();
    return (flags & kActiveFlag) != 0 && (flags & kRealMoneyFlag) != 0 &&
           (flags & (kTablesFlag | kTournamentsFlag | kDepositFlag)) != 0;
}

// Chooses in order of preference: the fixed 'R' when the skin has no money type combo, the
// player's own currency if eligible, then the eligible currency with the smallest letter code. If
// none of these applies, the type stays '_'.
void CResponsibleGamingDialog::selectInitialMoneyType()
{
    if (!getResLoader().hasNode(getSkinNodeName() + "/cmb-money-type"))
    {
        m_moneyType = 'R';
        return;
    }
    // '_' marks "nothing chosen yet" and is tested again below, so it must not be a letter that an
    // eligible currency uses.
    m_moneyType = '_';
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // An id of 0 means the player has no currency to prefer, so the lookup is skipped and the
    // eligible list decides.
    const std::uint32_t currencyId = model->getPlayerCurrencyId();
    if (currencyId != 0)
    {
        const Poker::CCurrencyInfo own = model->currencies().currencyById(currencyId);
        if (isEligible(own))
            m_moneyType = own.mt();
    }
    if (m_moneyType != '_')
        return;
    const std::map<std::int32_t, CStringUtf8> eligible = eligibleCurrencies(model);
    // The map's first entry has the lowest code: with 'E' (69) and 'R' (82) both eligible, 'E' is
    // taken.
    if (!eligible.empty())
        m_moneyType = eligible.begin()->first;
}

void CResponsibleGamingDialog::initDialog()
{
    initDialogReportingErrors([this] { CWidgetPokerDialog::initDialog(); });
}

Poker::scl::IButton* CResponsibleGamingDialog::button(std::int32_t id) const
{
    if (id == kSendId)
        return m_sendButton.get();
    if (id == kCancelId)
        return m_cancelButton.get();
    for (std::int32_t i = 0; i < kPageCount; ++i)
    {
        if (kPageTabs[i].id == id)
            return m_pageButtons[i].get();
    }
    return nullptr;
}

// Gives null until the tab has been pressed once, and again after a skin reload dropped the page;
// onClick uses that to decide whether to create it.
CResponsibleGamingDialogPage* CResponsibleGamingDialog::page(std::int32_t buttonId) const
{
    for (const auto& entry : m_pages)
    {
        if (entry.first == buttonId)
            return entry.second;
    }
    return nullptr;
}

// The list is swapped out before anything is destroyed, so code that runs during destroyPanel and
// looks at m_pages sees an empty list instead of pointers to pages being torn down.
void CResponsibleGamingDialog::clearPages()
{
    std::vector<std::pair<std::int32_t, CResponsibleGamingDialogPage*>> pages;
    pages.swap(m_pages);
    for (auto& entry : pages)
    {
        Poker::gui::IPokerPanel* panel = entry.second;
        destroyPanel(panel);
    }
}

// Runs for the first build and again after a skin reload, so it must cope with pages, tabs and a
// money type that already exist. The money type combo is filled last, because choosing an item
// passes the type on to the pages.
void CResponsibleGamingDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getCaptionText());
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    // Pages made before a skin reload are placed again; one the new skin cannot place goes.
    for (auto it = m_pages.begin(); it != m_pages.end();)
    {
        // Stays false when applyPanelProperties throws, so a failed page and one left without a
        // valid window take the same way out below.
        bool placed = false;
        try
        {
            loader.applyPanelProperties(this, -1, 0, *it->second);
            placed = it->second->isValid();
        }
        catch (const std::exception& error)
        {
            g_responsibleGamingDialogLogger.log(zad::base::logging::kLevelInfo,
                         (std::string("A responsible gaming page could not be placed: ") + error.what()).c_str());
        }
        if (placed)
        {
            ++it;
            continue;
        }
        // The pointer is saved and its entry erased before the page is destroyed, so m_pages does
        // not hold a dead page in between. The iterator continues from erase's result, since the
        // old one is no longer valid.
        Poker::gui::IPokerPanel* panel = it->second;
        it = m_pages.erase(it);
        destroyPanel(panel);
    }
    if (controlHasSkinNode("/tabbar-bg", m_tabBarBackground.get()))
        loader.applyStaticProperties(this, -1, node + "/tabbar-bg", 0, CStringUtf8(), *m_tabBarBackground);
    if (controlHasSkinNode("/lbl-money-type-cap", m_moneyTypeCaption.get()))
        loader.applyStaticProperties(this, -1, node + "/lbl-money-type-cap", 0,
                                     getString("dlg.responsible-gaming.lbl-money-type-cap"), *m_moneyTypeCaption);
    if (controlHasSkinNode("/cmb-money-type", m_moneyTypeCombo.get()))
        loader.applyComboBoxProperties(this, -1, node + "/cmb-money-type", 0, *m_moneyTypeCombo);
    for (std::int32_t i = 0; i < kPageCount; ++i)
    {
        const CPageTab& tab = kPageTabs[i];
        loader.applyButtonProperties(this, tab.id, node + tab.buttonNode, kPageButtonFlags, getString(tab.textKey),
                                     *m_pageButtons[i], CStringUtf8(), true);
    }
    // An empty tab group tells the first build from a reload. Adding the buttons again on a reload
    // would list each one twice and upset the indexes that reloadSkin relies on.
    const bool firstBuild = m_tabs.isEmpty();
    if (firstBuild)
    {
        for (auto& made : m_pageButtons)
            m_tabs.addButtons({made.get()});
    }
    loader.applyButtonProperties(this, kCancelId, node + "/btn-cancel", kCommandButtonFlags,
                                 getString("common-string.button.cancel"), *m_cancelButton, CStringUtf8(), true);
    loader.applyButtonProperties(this, kSendId, node + "/btn-send", kCommandButtonFlags,
                                 getString("common-string.button.send"), *m_sendButton, CStringUtf8(), true);
    // Opens the first page as if its tab had been pressed. This has to follow the button setup
    // above, because onClick reads the control id from the button's window and returns early
    // without a valid one.
    if (firstBuild)
        onClick(m_pageButtons[0].get());
    if (m_moneyTypeCombo->isValid())
    {
        // The items are rebuilt from the current currencies, each carrying its letter as item
        // data, which onSelChange reads back. The previous m_moneyType is looked for again while
        // adding, so a reload keeps the player's choice.
        m_moneyTypeCombo->clear();
        std::int32_t selected = -1;
        for (const auto& entry : eligibleCurrencies(sink().dataModel()))
        {
            m_moneyTypeCombo->addItem(entry.second, entry.first);
            if (entry.first == m_moneyType)
                selected = m_moneyTypeCombo->count() - 1;
        }
        if (selected >= 0)
            m_moneyTypeCombo->setCurrentIndex(selected);
        else if (m_moneyTypeCombo->count() > 0)
        {
            // Reached when the current type is no longer among the items. Calling onSelChange
            // directly makes m_moneyType and the existing pages follow item 0 without relying on
            // the combo to report a change made by code.
            m_moneyTypeCombo->setCurrentIndex(0);
            onSelChange(m_moneyTypeCombo.get(), 0);
        }
    }
    updateCaption();
}

// An id that is not in kPageTabs creates nothing. The page takes the money type current at this
// moment; later changes reach it through setMoneyType.
void CResponsibleGamingDialog::createPage(std::int32_t id)
{
    const CPageTab* tab = nullptr;
    for (const CPageTab& entry : kPageTabs)
    {
        if (entry.id == id)
            tab = &entry;
    }
    if (tab == nullptr)
        return;
    const CStringUtf8 nodePath = getSkinNodeName() + tab->pageNode;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::cc::INotificationFeed* pump = sink().pump();
    const std::int32_t type = m_moneyType;
    // Set inside the factory below to keep the concrete page type, since createPanel returns only
    // the general panel interface.
    CResponsibleGamingDialogPage* made = nullptr;
    Poker::gui::IPokerPanel* placed = createPanel(
        this,
        [&]() -> Poker::gui::IPokerPanel* {
            switch (id)
            {
            case kCashTableId:
                made = new CCashTableLimitPanel(model, pump, type, nodePath);
                break;
            case kTournamentBuyInId:
                made = new CTournamentBuyInLimitPanel(model, pump, type, nodePath);
                break;
            case kDepositId:
                made = new CDepositLimitPanel(model, pump, type, nodePath);
                break;
            case kFreezeGamingId:
                made = new CSelfRestrictionPanel(model, pump, type, nodePath);
                break;
            // The table lookup above has already ruled out unknown ids, so only kSessionLimitId
            // gets here. Its page takes no money type. A new tab needs its own case, or it would
            // open this page.
            default:
                made = new CSessionDurationLimitPanel(model, pump, nodePath);
                break;
            }
            return made;
        },
        true, true);
    if (placed != nullptr && made != nullptr)
    {
        // The pages send the requests; their replies come to the page and are counted here.
        made->setReplyListener([this](const Poker::cdm::CNotification& reply) {
            if (isValid())
                onLimitsChangeReply(reply);
        });
        m_pages.emplace_back(id, made);
    }
    // The new page was created after the caption and combo and would lie on top of them, so both
    // are brought to the front again.
    for (Poker::scl::IWindow* window : {static_cast<Poker::scl::IWindow*>(m_moneyTypeCaption.get()),
                                        static_cast<Poker::scl::IWindow*>(m_moneyTypeCombo.get())})
    {
        if (windowValid(window))
            window->raise();
    }
}

// Handles Send and the page tabs. Cancel's id, 0, lies outside the tab range and leaves at the
// range check without any action here.
void CResponsibleGamingDialog::onClick(Poker::scl::IButton* pressed)
{
    zad::base::callGuarded("CResponsibleGamingDialog::onClick", [&] {
        if (pressed == nullptr || !windowValid(pressed->buttonWindow()))
            return;
        const std::int32_t id = pressed->buttonWindow()->controlId();
        if (id == kSendId)
        {
            send();
            return;
        }
        if (id < kCashTableId || id > kSessionLimitId)
            return;
        m_tabs.select(pressed);
        // A page is created on the first press and kept afterwards. Switching tabs only hides the
        // others, so values typed on them survive and are still included by Send.
        if (page(id) == nullptr)
            createPage(id);
        for (const auto& entry : m_pages)
        {
            if (entry.second->isValid())
                entry.second->showWindow(entry.first == id);
        }
        // The session limit does not depend on a currency, so the money type controls are hidden
        // while its page shows.
        const bool withMoneyType = id != kSessionLimitId;
        for (Poker::scl::IWindow* window : {static_cast<Poker::scl::IWindow*>(m_moneyTypeCaption.get()),
                                            static_cast<Poker::scl::IWindow*>(m_moneyTypeCombo.get())})
        {
            if (windowValid(window))
                window->showWindow(withMoneyType);
        }
        updateCaption();
    });
}

// Each changed page reports how many requests it sent, or a negative number if it refused its
// input. With pages returning 2 and 1, m_pending becomes 3 and the dialog waits for three replies.
// Pages after a refusing one are not asked.
void CResponsibleGamingDialog::send()
{
    // Send is disabled while replies are awaited; a press that still gets here sends nothing.
    if (m_pending > 0 || m_sending)
        return;
    m_pending = 0;
    m_failed = false;
    m_refused = false;
    // Set for the whole loop so that a reply handled during it can neither close the dialog nor
    // enable Send before the remaining pages have been counted.
    m_sending = true;
    for (const auto& entry : std::vector<std::pair<std::int32_t, CResponsibleGamingDialogPage*>>(m_pages))
    {
        CResponsibleGamingDialogPage* made = entry.second;
        // isAlive must come first: an earlier page's applyChanges may have run code that removed
        // this one, and the copied list would still name it.
        if (!Poker::gui::IPokerPanel::isAlive(made) || !made->hasChanges())
            continue;
        const std::int32_t sent = made->applyChanges();
        if (sent < 0)
        {
            // The requests that earlier pages sent are still awaited: their replies keep
            // counting, and Send waits for them.
            m_refused = true;
            break;
        }
        m_pending += sent;
    }
    m_sending = false;
    // No request went out and no page objected, so there is no reply to wait for.
    if (m_pending == 0 && !m_refused)
    {
        postClose(kSentResult);
        return;
    }
    updateCaption();
}

// Send is enabled only when no replies are awaited, a money type is selected where the skin has
// the combo, and at least one page has changes. Pages call this through notifyOwner, so it has to
// stay cheap and free of side effects on them.
void CResponsibleGamingDialog::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    Poker::scl::IWindow* sendWindow = m_sendButton->buttonWindow();
    if (!windowValid(sendWindow))
        return;
    bool enable = m_pending < 1 && !m_sending;
    if (enable && m_moneyTypeCombo->isValid())
        enable = m_moneyTypeCombo->currentIndex() >= 0;
    if (enable)
    {
        enable = std::any_of(m_pages.begin(), m_pages.end(), [](const auto& entry) {
            return Poker::gui::IPokerPanel::isAlive(entry.second) && entry.second->hasChanges();
        });
    }
    sendWindow->setEnabled(enable);
}

// A negative index means no selection; the type then falls back to the same choice the constructor
// made. Live pages that are hidden are switched too, so they show the right currency when their
// tab is pressed next.
void CResponsibleGamingDialog::onSelChange(Poker::scl::IComboBox* combo, std::int32_t index)
{
    zad::base::callGuarded("CResponsibleGamingDialog::onSelChange", [&] {
        if (combo != m_moneyTypeCombo.get())
            return;
        if (index < 0)
            selectInitialMoneyType();
        else
            m_moneyType = static_cast<std::int32_t>(m_moneyTypeCombo->itemData(index));
        for (const auto& entry : std::vector<std::pair<std::int32_t, CResponsibleGamingDialogPage*>>(m_pages))
        {
            if (Poker::gui::IPokerPanel::isAlive(entry.second))
                entry.second->setMoneyType(m_moneyType);
        }
        updateCaption();
    });
}

// Compares addresses as void pointers. With several base classes one page has different addresses
// for different bases, so the casts must follow the same path, IPokerDialog then
// IQueuedNotificationSink, that sendLimitChanges uses for its requester.
bool CResponsibleGamingDialog::isOwnRequester(const void* requester) const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [requester](const auto& entry) {
        const void* sink =
            static_cast<const Poker::cc::IQueuedNotificationSink*>(static_cast<const Poker::gui::IPokerDialog*>(entry.second));
        return sink == requester;
    });
}

// Counts a reply only if it has the expected type, answers a limits change request, came from one
// of this dialog's pages and is still awaited. Anything else leaves the counter alone, so it
// cannot drop below zero.
void CResponsibleGamingDialog::onLimitsChangeReply(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    const Poker::CMessage* request = notification.request();
    if (reply == nullptr || request == nullptr || reply->type() != kResponsibleGamingDialogResultType || m_pending <= 0 ||
        !useResponsibleGaming() || request->type() != kChangePlayerLimitsType ||
        !isOwnRequester(notification.requester()))
        return;
    // Counted before the result is read, so a refused or unreadable reply still releases Send and
    // the player can try again.
    --m_pending;
    updateCaption();
    try
    {
        // A field of another holder type raises "Wrong holder type:resultCode".
        if (reply->valueHolder<int>("resultCode").value() != 0)
            m_failed = true;
    }
    catch (const std::exception& error)
    {
        m_failed = true;
        g_responsibleGamingDialogLogger.log(zad::base::logging::kLevelInfo,
                     (std::string("A limits change reply could not be read: ") + error.what()).c_str());
    }
    // Only the last reply can close the dialog, and only if none failed. With three awaited and
    // the second returning a non-zero code, m_failed stays set, so the third brings the count to 0
    // but the dialog remains open.
    if (!m_failed && m_pending <= 0 && !m_sending && !m_refused)
        postClose(kSentResult);
}

void CResponsibleGamingDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!isValid())
        return;
    // Replies to the pages' requests reach the pages, which hand them to onLimitsChangeReply.
    CWidgetPokerDialog::handleNotification(notification);
}

// Stops at the first live page that refuses; later pages are then not asked.
bool CResponsibleGamingDialog::validate(std::int32_t result)
{
    for (const auto& entry : m_pages)
    {
        if (Poker::gui::IPokerPanel::isAlive(entry.second) && !entry.second->validate(result))
            return false;
    }
    return true;
}

// The pages are closed with the dialog's own result and destroyed before the base class handles
// the close.
void CResponsibleGamingDialog::onClose(std::int32_t result)
{
    zad::base::callGuarded("CResponsibleGamingDialog::onClose", [&] {
        for (const auto& entry : std::vector<std::pair<std::int32_t, CResponsibleGamingDialogPage*>>(m_pages))
        {
            if (Poker::gui::IPokerPanel::isAlive(entry.second) && entry.second->isValid())
                entry.second->close(result);
        }
        clearPages();
    });
    CWidgetPokerDialog::onClose(result);
}

// The selected tab is noted before the base class reloads. Pressing it again afterwards shows its
// page, and creates it anew if setupControls had to drop it.
void CResponsibleGamingDialog::reloadSkin(bool relayout)
{
    const std::int32_t selected = m_tabs.selectedIndex();
    CWidgetPokerDialog::reloadSkin(relayout);
    if (selected >= 0 && selected < m_tabs.count())
        onClick(m_tabs.buttonAt(selected));
}

}  // namespace Poker::forms
