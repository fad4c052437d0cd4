// The lobby's group-activity, money-type, lobby-type and private-type tab rows, the money and
// top buttons, the embedded panels placed among them, the go-to, wait-list, Spin&Go and cashier
// buttons, and the language and info button panels.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "base/exception.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "gui/language_names.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "lobby/main_lobby_binding.h"
#include "scl/control.h"
#include "scl/form.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

using CTabRow = CLobbyTab;

// A row whose tabs were all bound is filled once, and its saved tab selected then.
void fillBoundRow(Poker::scl::CButtonGroup& group, std::initializer_list<Poker::scl::CWidgetButton*> buttons,
                  const char* key)
{
    if (!group.isEmpty())
        return;
    for (const Poker::scl::CWidgetButton* button : buttons)
    {
        if (!button->isValid())
            return;
    }
    for (Poker::scl::CWidgetButton* button : buttons)
        group.addButtons({button});
    const std::int32_t saved = savedTabId(key);
    if (saved >= 1)
        group.selectById(saved);
}

}  // namespace

// A button whose caption shows only when its node sets "useText" to "true": the localised text
// goes to the applier as the alternative text, the initial text is empty.
void CMainLobby::bindButtonWithAlternativeText(std::int32_t id, const char* relativePath, std::uint32_t flags,
                                               const char* textKey, Poker::scl::IButton& button)
{
    const CLobbyBinder bind(*this);
    bind.loader().applyButtonProperties(bind.form(), id, bind.path(relativePath), flags, CStringUtf8(), button,
                                        bind.text(textKey), true);
}

void CMainLobby::setupGroupActivityAndTopButtons()
{
    const CLobbyBinder bind(*this);

    // The group-activity row stops at the first tab the skin lacks; its group is filled later,
    // and only when all five tabs have windows.
    const CTabRow groupActivity[] = {
        {11990, "/group_activity_tabs/group_activity_all", "dlg.mainlobby.btn-group-activity-all",
         &m_btnGroupActivityAll},
        {11991, "/group_activity_tabs/group_activity_1", "dlg.mainlobby.btn-group-activity-1", &m_btnGroupActivity1},
        {11992, "/group_activity_tabs/group_activity_2", "dlg.mainlobby.btn-group-activity-2", &m_btnGroupActivity2},
        {11993, "/group_activity_tabs/group_activity_3", "dlg.mainlobby.btn-group-activity-3", &m_btnGroupActivity3},
        {11994, "/group_activity_tabs/group_activity_4", "dlg.mainlobby.btn-group-activity-4", &m_btnGroupActivity4},
    };
    try
    {
        for (const CTabRow& row : groupActivity)
        {
            if (!bind.hasNode(row.node))
                break;
            bind.button(row.id, row.node, kLobbyButton, row.textKey, nullptr, *row.button);
        }
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }

    // The play-money handler switches the button's text between the skin's colour and white.
    if (bind.hasNode("/btn_play_money"))
    {
        bind.button(10957, "/btn_play_money", kLobbyButton, "dlg.mainlobby.btn-play-money", nullptr, m_btnPlayMoney);
        m_playMoneyTextColor = m_btnPlayMoney.font().color().rgba();
    }
    try
    {
        if (bind.hasNode("/btn_cust_money1"))
            bind.buttonWithText(10991, "/btn_cust_money1", kLobbyButton, "dlg.mainlobby.btn-cust-money1",
                                m_btnCustMoney1);
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }

    if (bind.hasControlNode("/btn_chat", &m_btnChat))
    {
        bind.buttonWithText(12863, "/btn_chat", kLobbyButton, "dlg.mainlobby.btn-chat", m_btnChat);
        // The lobby chat is always offered, whatever the skin says of the button's visibility.
        m_btnChat.setVisible(true);
    }
    if (bind.hasControlNode("/btn-support-chat-panel", &m_btnSupportChat))
    {
        bind.buttonWithText(12872, "/btn-support-chat-panel", kLobbyButton, "gui.mainlobby.btn-support-chat",
                            m_btnSupportChat);
    }
    if (bind.hasControlNode("/btn-refresh-external-balance", &m_btnRefreshExternalBalance))
    {
        // Created hidden: the player's balances show it when an external balance is there.
        bindButtonWithAlternativeText(12873, "/btn-refresh-external-balance", kLobbyHiddenButton,
                                      "dlg.mainlobby.btn-refresh-external-balance", m_btnRefreshExternalBalance);
        CStringUtf8 caption;
        m_btnRefreshExternalBalance.getText(caption);
        if (caption.empty())
            m_btnRefreshExternalBalance.setToolTip(bind.text("dlg.mainlobby.btn-refresh-external-balance"));
    }
    if (bind.hasControlNode("/btn-bonus-info", &m_btnBonusInfo))
        bindButtonWithAlternativeText(12874, "/btn-bonus-info", kLobbyButton, "dlg.mainlobby.btn-bonus-info",
                                      m_btnBonusInfo);
    if (bind.hasControlNode("/btn-web-promotions", &m_btnWebPromotions))
        bind.buttonWithText(12875, "/btn-web-promotions", kLobbyButton, "dlg.mainlobby.btn-web-promotions",
                            m_btnWebPromotions);
    const CTabRow alternatives[] = {
        {12864, "/btn_offers", "dlg.mainlobby.btn-offers", &m_btnOffers},
        {12865, "/btn_wallet", "dlg.mainlobby.btn-wallet", &m_btnWallet},
        {12866, "/btn_settings", "dlg.mainlobby.btn-settings", &m_btnSettings},
        {12867, "/btn_notifications", "dlg.mainlobby.btn-notifications", &m_btnNotifications},
        {12868, "/btn_more", "dlg.mainlobby.btn-more", &m_btnMore},
    };
    for (const CTabRow& row : alternatives)
    {
        if (bind.hasControlNode(row.node, row.button))
            bindButtonWithAlternativeText(row.id, row.node, kLobbyButton, row.textKey, *row.button);
    }
}

void CMainLobby::setupLobbyTypeTabsAndPanels()
{
    const CLobbyBinder bind(*this);

    // The lobby-type tabs are created hidden; the dialog's initialisation shows them. Of the four
    // slots between poker and promo, the first two are the casino and the sports book where the
    // skin has them; the other two stand for lobby kinds this client does not offer.
    bind.buttonWithText(11998, "/lobby_type_tabs/poker", kLobbyHiddenButton, "dlg.mainlobby.btn-poker",
                        m_btnLobbyTypePoker);
    bind.buttonWithText(12003, "/lobby_type_tabs/promo", kLobbyHiddenButton, "dlg.mainlobby.btn-promo",
                        m_btnLobbyTypePromo);
    // The casino tab only with the casino games page to show.
    if (m_casinoGamesPanel != nullptr && bind.hasNode("/lobby_type_tabs/casino") && bind.hasNode("/casino_panel"))
        bind.buttonWithText(11999, "/lobby_type_tabs/casino", kLobbyHiddenButton, "dlg.mainlobby.btn-casino",
                            m_btnLobbyType2);
    // The sports-book tab only with the sports-book page to show.
    if (m_sportsBookPanel != nullptr && m_sportsBookPanel->panelDialog() != nullptr &&
        bind.hasNode("/lobby_type_tabs/sportsbook") &&
        getResLoader().hasNode(m_sportsBookPanel->panelDialog()->getSkinNodeName()))
        bind.buttonWithText(12000, "/lobby_type_tabs/sportsbook", kLobbyHiddenButton, "dlg.mainlobby.btn-sportsbook",
                            m_btnLobbyType3);
    if (m_lobbyTypeTabs.isEmpty())
    {
        m_lobbyTypeTabs.addButtons({&m_btnLobbyTypePoker, &m_btnLobbyType2, &m_btnLobbyType3, &m_btnLobbyType4,
                                    &m_btnLobbyType5, &m_btnLobbyTypePromo});
        const std::int32_t saved = savedTabId("Lobby/LobbyType");
        if (saved >= 1)
            m_lobbyTypeTabs.selectById(saved);
        else
            m_lobbyTypeTabs.selectAt(0);
    }

    // A skin without one of the money-type tabs leaves the rest of the row unbound and its
    // group as it was.
    const CTabRow moneyTypes[] = {
        {11995, "/money_type_tabs/play_money", "dlg.mainlobby.btn-mt-play", &m_btnMoneyTypePlay},
        {11996, "/money_type_tabs/real_money", "dlg.mainlobby.btn-mt-real", &m_btnMoneyTypeReal},
        {11997, "/money_type_tabs/jqx_units", "dlg.mainlobby.btn-mt-jqx", &m_btnMoneyTypeJqx},
        {11998, "/money_type_tabs/all", "dlg.mainlobby.btn-mt-all", &m_btnMoneyTypeAll},
    };
    try
    {
        bool wholeRow = true;
        for (const CTabRow& row : moneyTypes)
        {
            // Asked first, so a skin without the row is not a missing node.
            if (!bind.hasNode(row.node))
            {
                wholeRow = false;
                break;
            }
            bind.button(row.id, row.node, kLobbyButton, row.textKey, nullptr, *row.button);
        }
        if (wholeRow && m_moneyTypeTabs.isEmpty())
        {
            m_moneyTypeTabs.addButtons({&m_btnMoneyTypePlay, &m_btnMoneyTypeReal, &m_btnMoneyTypeJqx, &m_btnMoneyTypeAll});
            const std::int32_t saved = savedTabId("Lobby/MoneyType");
            if (saved >= 1)
                m_moneyTypeTabs.selectById(saved);
        }
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }

    // The embedded panels follow the skin from their own nodes. A Spin&Go panel the skin cannot
    // place goes away quietly; the banner and wallet panels need their nodes. The lobby owns the
    // Spin&Go and banner panels for its whole life: closing their windows (with a skin that lacks
    // them, or with the lobby's own) must not delete them.
    Poker::gui::CResLoader& loader = getResLoader();
    for (Poker::gui::IPokerPanel* owned : {m_spinAndGoPanel.get(), m_promoBannerPanel.get(), m_casinoGamesPanel.get()})
    {
        if (owned != nullptr && owned->panelForm() != nullptr)
            owned->panelForm()->setAutoDelete(false);
    }
    if (m_spinAndGoPanel != nullptr)
    {
        try
        {
            loader.applyPanelProperties(this, -1, 0, *m_spinAndGoPanel);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            Poker::scl::IWindow* window = m_spinAndGoPanel->panelWindow();
            if (window != nullptr && window->isValid() && m_spinAndGoPanel->panelForm() != nullptr)
                m_spinAndGoPanel->panelForm()->close(-1);
        }
    }
    if (m_promoBannerPanel != nullptr)
        loader.applyPanelProperties(this, -1, 0, *m_promoBannerPanel);
    // The promotions, rewards and sports-book pages where the skin has them: each gets its window
    // here and loads its page when its tab first shows it. A skin without the node leaves the
    // page, and its tab, out.
    for (Poker::gui::IPokerPanel* page : {m_promotionsPanel.get(), m_rewardsPanel.get(), m_sportsBookPanel.get()})
    {
        if (page == nullptr || page->panelDialog() == nullptr ||
            !loader.hasNode(page->panelDialog()->getSkinNodeName()))
            continue;
        if (page->panelForm() != nullptr)
            page->panelForm()->setAutoDelete(false);
        try
        {
            loader.applyPanelProperties(this, -1, 0, *page);
        }
        catch (const zad::base::xml::EXmlException&)
        {
        }
    }
    if (m_casinoGamesPanel != nullptr && m_btnLobbyType2.isValid())
        loader.applyPanelProperties(this, -1, 0, *m_casinoGamesPanel);
    rebuildCasinoCategoryTabs(true);
    if (m_walletPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_walletPanel))
        loader.applyPanelProperties(this, -1, 0, *m_walletPanel);

    fillBoundRow(m_stakesTabs, {&m_btnStakesAll, &m_btnStakesHigh, &m_btnStakesMedium, &m_btnStakesLow, &m_btnStakesMicro},
                 "Lobby/Stakes");
    fillBoundRow(m_groupActivityTabs,
                 {&m_btnGroupActivityAll, &m_btnGroupActivity1, &m_btnGroupActivity2, &m_btnGroupActivity3,
                  &m_btnGroupActivity4},
                 "Lobby/GroupActivity");
}

void CMainLobby::setupPrivateTypeAndActionButtons()
{
    const CLobbyBinder bind(*this);

    // The private-type tabs sit in the top row of the game-type tabs when the layout has one.
    const CTabRow privateTypes[] = {
        {12901, "/private-type-tabs/all", "dlg.mainlobby.tab-private-type-all", &m_btnPrivateTypeAll},
        {12902, "/private-type-tabs/private", "dlg.mainlobby.tab-private-type-private", &m_btnPrivateTypePrivate},
        {12903, "/private-type-tabs/free", "dlg.mainlobby.tab-private-type-free", &m_btnPrivateTypeFree},
    };
    for (const CTabRow& row : privateTypes)
    {
        if (!bind.hasControlNode(row.node, row.button))
            continue;
        bindButtonWithAlternativeText(row.id, row.node, kLobbyButton, row.textKey, *row.button);
        if (Poker::gui::CVLayoutItems* topRow = m_layout.findGroup(m_grpTopTabRow))
            appendFixedEntry(*topRow, *row.button);
    }
    if (m_privateTypeTabs.isEmpty())
        m_privateTypeTabs.addButtons({&m_btnPrivateTypeAll, &m_btnPrivateTypePrivate, &m_btnPrivateTypeFree});
    // Unlike the other rows, the saved private type is read again at every run.
    if (m_privateTypeTabs.hasValidButton())
    {
        const std::int32_t saved = savedTabId("Lobby/PrivateType");
        if (saved >= 1)
            m_privateTypeTabs.selectById(saved);
    }

    // The money-type tabs move with the filter row when they lie level with or below the
    // topmost game-type tab.
    if (m_moneyTypeTabs.hasValidButton())
    {
        const Poker::scl::CWidgetButton* first = nullptr;
        for (const Poker::scl::CWidgetButton* tab :
             {&m_btnMoneyTypePlay, &m_btnMoneyTypeReal, &m_btnMoneyTypeJqx, &m_btnMoneyTypeAll})
        {
            if (tab->isValid())
            {
                first = tab;
                break;
            }
        }
        std::int32_t topmost = std::numeric_limits<std::int32_t>::max();
        for (std::int32_t i = 0; i < m_gameTypeTabs.count(); ++i)
        {
            Poker::scl::IButton* tab = m_gameTypeTabs.buttonAt(i);
            Poker::scl::IWindow* window = tab != nullptr ? tab->buttonWindow() : nullptr;
            if (window == nullptr || !window->isValid() || tab->buttonControl() == nullptr)
                continue;
            topmost = std::min(topmost, tab->buttonControl()->currentPosition.top());
        }
        if (first != nullptr && first->currentPosition.top() >= topmost)
        {
            if (Poker::gui::CVLayoutItems* filterRow = m_layout.findGroup(m_grpFilterRow))
            {
                for (Poker::scl::CWidgetButton* tab :
                     {&m_btnMoneyTypePlay, &m_btnMoneyTypeReal, &m_btnMoneyTypeJqx, &m_btnMoneyTypeAll})
                    appendFixedEntry(*filterRow, *tab);
            }
        }
    }

    // The selection switches the captions of these two later; both are needed.
    bind.buttonWithText(10808, "/btn_goto", kLobbyButton, "dlg.mainlobby.btn-goto", m_btnGoto);
    applyAutoAdjustTag("/btn_goto", m_btnGoto);
    bind.buttonWithText(10810, "/btn_waitlist", kLobbyButton, "dlg.mainlobby.btn-join-wait-list", m_btnWaitList);
    applyAutoAdjustTag("/btn_waitlist", m_btnWaitList);
    if (bind.hasNode("/btn_my_spin_tournament"))
    {
        bind.buttonWithText(12862, "/btn_my_spin_tournament", kLobbyButton, "dlg.mainlobby.btn-my-spin-tournament",
                            m_btnMySpinTournament);
        applyAutoAdjustTag("/btn_my_spin_tournament", m_btnMySpinTournament);
    }
    if (bind.hasNode("/btn_spin_and_go_rules"))
    {
        bind.buttonWithText(10985, "/btn_spin_and_go_rules", kLobbyButton, "dlg.mainlobby.btn-spin-and-go-rules",
                            m_btnSpinAndGoRules);
        applyAutoAdjustTag("/btn_spin_and_go_rules", m_btnSpinAndGoRules);
    }

    // The cashier is made anew: the skin's button panel when it has one, else the plain button.
    if (m_btnCashier.isValid())
        m_btnCashier.destroyWindow();
    destroyPanel(m_cashierPanel);
    m_cashierPanel = createPanel(
        this, [this] { return makeCashierButtonPanel(); }, false, true);
    if (m_cashierPanel != nullptr)
    {
        if (Poker::scl::IWindow* window = m_cashierPanel->panelWindow())
            window->setVisible(true);
        return;
    }
    bind.button(40105, "/btn_cashier", kLobbyButton, "dlg.mainlobby.btn-cashier", nullptr, m_btnCashier);
    const zad::base::xml::CXmlElem cashier = getResLoader().findNode(bind.path("/btn_cashier"));
    if (cashier && cashier.hasAttribute(CStringUtf8("show-only-for-authorized")))
        m_cashierOnlyForAuthorized = cashier.attribute(CStringUtf8("show-only-for-authorized")).asBool();
}

void CMainLobby::setupLanguageAndInfoPanels()
{
    // The language button is offered only when the client speaks more than one language.
    destroyPanel(m_languageButtonPanel);
    if (Poker::gui::languageNames().size() > 1)
    {
        m_languageButtonPanel = createPanel(
            this, [this] { return makeLanguageButtonPanel(); }, false, true);
        if (m_languageButtonPanel != nullptr && m_languageButtonPanel->panelWindow() != nullptr)
            m_languageButtonPanel->panelWindow()->setVisible(true);
    }
    destroyPanel(m_infoButtonPanel);
    const CLobbyBinder bind(*this);
    if (bind.hasNode("/info-button-panel"))
    {
        m_infoButtonPanel = createPanel(
            this, [this] { return makeInfoButtonPanel(); }, false, true);
        if (m_infoButtonPanel != nullptr && m_infoButtonPanel->panelWindow() != nullptr)
            m_infoButtonPanel->panelWindow()->setVisible(true);
    }
}

}  // namespace Poker::forms
