// The lobby's game-type tab bar: its toggled bars, tab items, tab rows and the game-type group.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "gui/res_loader.h"
#include "lobby/dialogs/toggled_controls_bar_panel.h"
#include "lobby/main_lobby_binding.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

constexpr std::int32_t kFirstTabId = 10823;
constexpr std::int32_t kTopRowSmallest = 1;

bool gameTabBarContains(const std::vector<std::int32_t>& codes, std::int32_t code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

CStringUtf8 number(std::size_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

}  // namespace

CToggledControlsBarPanel* CMainLobby::gameTypeBar(std::int32_t key)
{
    return dynamic_cast<CToggledControlsBarPanel*>(m_gameTypeBars[key]);
}

void CMainLobby::setupGameTypeBar(const CStringUtf8& relativeNode, std::int32_t key, bool always,
                                  GameTypeBarStates& states)
{
    Poker::gui::IPokerPanel*& slot = m_gameTypeBars[key];
    CToggledControlsBarPanel* bar = dynamic_cast<CToggledControlsBarPanel*>(slot);
    const CStringUtf8 node = getSkinNodeName() + relativeNode;
    const bool present = always || getResLoader().hasNode(node);
    if (!present)
    {
        if (slot != nullptr)
            destroyPanel(slot);
        return;
    }
    if (bar != nullptr)
    {
        // Expanded means the less button is up: a bar that never had further tabs shows neither
        // button and stays as it is.
        const Poker::scl::CWidgetButton* less = bar->lessButton();
        states[key] = !(less != nullptr && less->isValid() && !less->isHidden());
        // The set-up hands the bar its tabs again.
        bar->clearControls();
    }
    else
    {
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        Poker::cc::INotificationFeed* pump = sink().pump();
        slot = createPanel(
            this, [model, pump, node] { return new CToggledControlsBarPanel(model, pump, node); }, false, true);
        bar = dynamic_cast<CToggledControlsBarPanel*>(slot);
        if (bar == nullptr)
            return;
    }
    getResLoader().applyPanelProperties(this, -1, 0, *bar);
}

bool CMainLobby::chooseGameTypeBar(const CGameTypeBarLine& line, std::int32_t smallestCode,
                                   const GameTypeBarStates& states, CGameTypeBarChoice& choice)
{
    if (line.mainCodes.empty() || !gameTabBarContains(line.mainCodes, smallestCode))
        return false;
    choice.mainCodes = line.mainCodes;
    choice.moreCodes = line.moreCodes;
    choice.bar = gameTypeBar(line.key);
    const auto saved = states.find(line.key);
    if (saved != states.end())
        choice.collapsed = saved->second;
    return true;
}

CGameTypeTabItem* CMainLobby::findGameTypeItemById(std::int32_t id) const
{
    for (const auto& item : m_gameTypeItems)
    {
        const Poker::scl::IWindow* window = item->button != nullptr ? item->button->buttonWindow() : nullptr;
        if (window != nullptr && window->isValid() && window->controlId() == id)
            return item.get();
    }
    return nullptr;
}

bool CMainLobby::isSelectedGameTypeTab(const Poker::scl::IWindow* button) const
{
    const std::int32_t selected = m_gameTypeTabs.selectedId();
    return button != nullptr && button->isValid() && selected != -1 && button->controlId() == selected;
}

CStringUtf8 CMainLobby::gameTypeTabCaption(const CGameTypeTabItem& item)
{
    const CStringUtf8 countKey("dlg.mainlobby.btn-gt.count");
    if (!hasString(countKey))
        return item.caption;
    std::int32_t position = m_gameTypeTabs.indexOf(item.button);
    if (position < 0)
        return item.caption;
    if (item.defaultButton != nullptr && item.defaultButton != item.button)
    {
        const std::int32_t leaf = m_gameTypeTabs.indexOf(item.defaultButton);
        if (leaf >= 0)
            position = leaf;
    }
    if (!isCashMode(position) || position == LobbyMode::FastFold)
        return item.caption;
    return item.caption + getStringWithArg(countKey, tabCount(position));
}

void CMainLobby::setupGameTypeTabBar()
{
    GameTypeBarStates states;
    // The bars exist before the rows below the tabs are registered.
    const std::pair<std::int32_t, const char*> bars[] = {{-1, "/gtype-tab-bar-root"},
                                                          {1, "/gtype-tab-bar-cash-tables"},
                                                          {4, "/gtype-tab-bar-omaha"},
                                                          {12, "/gtype-tab-bar-stud"},
                                                          {23, "/gtype-tab-bar-lowball"}};
    for (const auto& [key, node] : bars)
        setupGameTypeBar(CStringUtf8(node), key, false, states);

    registerLayoutGroups();

    using Row = std::map<std::int32_t, CGameTypeTabItem*>;
    // The items belong to the run until their row is linked, then to the lobby.
    std::vector<std::unique_ptr<CGameTypeTabItem>> made;
    auto make = [&](Poker::scl::CWidgetButton& button, const char* textKey, std::int32_t contentGroup,
                    Poker::scl::IButton* owner) {
        auto item = std::make_unique<CGameTypeTabItem>();
        item->button = &button;
        item->caption = getString(CStringUtf8(textKey));
        if (contentGroup != 0)
            item->layoutGroups.push_back(contentGroup);
        item->ownerButton = owner;
        made.push_back(std::move(item));
        return made.back().get();
    };

    Row cash;
    cash[2] = make(m_btnGtAll, "dlg.mainlobby.btn-gt-all", m_grpAllTablesList, &m_btnCashGamesMenu);
    cash[3] = make(m_btnGtHoldem, "dlg.mainlobby.btn-gt-holdem", m_grpGameTablesList, &m_btnCashGamesMenu);
    // A skin that names the rummy tab lists the rummy tables of every kind under it, last in the
    // cash row.
    if (hasString(CStringUtf8("dlg.mainlobby.btn-gt-rummy")))
        cash[LobbyMode::RummyTables] =
            make(m_btnGtExtra54, "dlg.mainlobby.btn-gt-rummy", m_grpRummyTablesList, &m_btnCashGamesMenu);
    // So does a skin that names the tabs of the two short-deck Hold'em games, which no menu offers:
    // they follow the menus.
    if (hasString(CStringUtf8("dlg.mainlobby.btn-gt-sixplus")))
        cash[29] = make(m_btnGtSixPlus, "dlg.mainlobby.btn-gt-sixplus", m_grpGameTablesList, &m_btnCashGamesMenu);
    if (hasString(CStringUtf8("dlg.mainlobby.btn-gt-shortdeck")))
        cash[30] = make(m_btnGtShortDeck, "dlg.mainlobby.btn-gt-shortdeck", m_grpGameTablesList, &m_btnCashGamesMenu);
    // And one that names the Chinese-poker tab, over the Chinese tables' own list and filter bar,
    // between the stud and lowball menus.
    if (hasString(CStringUtf8("dlg.mainlobby.btn-gt-chinese")))
        cash[LobbyMode::Chinese] =
            make(m_btnGtChinese, "dlg.mainlobby.btn-gt-chinese", m_grpChineseTablesList, &m_btnCashGamesMenu);
    // And one that names the mixed-games tab, over the mixed tables' own list, after the lowball
    // menu: the rotation games belong to no family.
    if (hasString(CStringUtf8("dlg.mainlobby.btn-gt-mixed")))
        cash[LobbyMode::Mixed] =
            make(m_btnGtMixed, "dlg.mainlobby.btn-gt-mixed", m_grpMixedTablesList, &m_btnCashGamesMenu);
    // And one that names the fast-fold tab, over the fast-fold list and its filter bar, after the
    // short-deck games.
    if (hasString(CStringUtf8("dlg.mainlobby.btn-gt-rapid")))
        cash[LobbyMode::FastFold] =
            make(m_btnGtRapid, "dlg.mainlobby.btn-gt-rapid", m_grpRapidTablesList, &m_btnCashGamesMenu);

    struct CTab
    {
        std::int32_t code;
        Poker::scl::CWidgetButton* button;
        const char* textKey;
    };
    struct CFamily
    {
        std::int32_t menuCode;
        Poker::scl::CWidgetButton* menu;
        const char* menuTextKey;
        std::vector<CTab> tabs;
    };
    CFamily families[] = {
        {4,
         &m_btnOmahaMenu,
         "dlg.mainlobby.btn-omaha-menu",
         {{5, &m_btnGtOmaha, "dlg.mainlobby.btn-gt-omaha"},
          {6, &m_btnGtOmahaHl, "dlg.mainlobby.btn-gt-omaha-hl"},
          {7, &m_btnGtOmaha5, "dlg.mainlobby.btn-gt-omaha-5"},
          {8, &m_btnGtOmaha5Hl, "dlg.mainlobby.btn-gt-omaha-5-hl"},
          {9, &m_btnGtOmaha6, "dlg.mainlobby.btn-gt-omaha-6"},
          {10, &m_btnGtOmaha6Hl, "dlg.mainlobby.btn-gt-omaha-6-hl"},
          {11, &m_btnGtCourchevel, "dlg.mainlobby.btn-gt-courchevel"}}},
        {12,
         &m_btnStudMenu,
         "dlg.mainlobby.btn-stud-menu",
         {{13, &m_btnGtStud7, "dlg.mainlobby.btn-gt-stud7"},
          {14, &m_btnGtStud7Hl, "dlg.mainlobby.btn-gt-stud7-hl"},
          {15, &m_btnGtRazz, "dlg.mainlobby.btn-gt-razz"},
          {42, &m_btnGtTelesina, "dlg.mainlobby.btn-gt-telesina"},
          {43, &m_btnGtTelesinaVela, "dlg.mainlobby.btn-gt-telesina-vela"},
          {44, &m_btnGt7ATelesina, "dlg.mainlobby.btn-gt-7Atelesina"},
          {45, &m_btnGt7ATelesinaVela, "dlg.mainlobby.btn-gt-7Atelesina-vela"}}},
        {23,
         &m_btnLowballMenu,
         "dlg.mainlobby.btn-lowball-menu",
         {{24, &m_btnGt27td, "dlg.mainlobby.btn-gt-27td"},
          {25, &m_btnGtBadugi, "dlg.mainlobby.btn-gt-badugi"},
          {26, &m_btnGtBadeucy, "dlg.mainlobby.btn-gt-badeucy"},
          {27, &m_btnGtBadacey, "dlg.mainlobby.btn-gt-badacey"},
          {28, &m_btnGt7ADraw, "dlg.mainlobby.btn-gt-7a-draw"}}},
    };
    // A skin that names it gets the tab of every draw game last in the lowball row: the only one
    // that lists the draw games without a tab of their own (single draw).
    if (hasString(CStringUtf8("dlg.mainlobby.btn-gt-draw-all")))
        families[2].tabs.push_back({29, &m_btnGtDrawFamily, "dlg.mainlobby.btn-gt-draw-all"});
    // The bar choice, first matching line wins; no line names further tabs.
    const CGameTypeBarLine lines[] = {{{3, 4, 12, 23, 0}, {0}, 1},
                                      {{0}, {0}, -1},
                                      {{5, 6, 7, 8, 11, 0}, {0}, 4},
                                      {{13, 14, 15, 42, 43, 44, 45, 0}, {0}, 12},
                                      {{24, 25, 26, 27, 28, 0}, {0}, 23}};

    // A menu stands for the first of its tabs that is not a further tab of its bar.
    auto firstMain = [&](const Row& row) -> Poker::scl::IButton* {
        for (const auto& [code, item] : row)
        {
            CGameTypeBarChoice choice;
            bool more = false;
            for (const CGameTypeBarLine& line : lines)
            {
                if (chooseGameTypeBar(line, row.begin()->first, states, choice))
                {
                    more = gameTabBarContains(choice.moreCodes, code);
                    break;
                }
            }
            if (!more)
                return item->button;
        }
        return nullptr;
    };

    std::vector<Row> rows;
    for (const CFamily& family : families)
    {
        Row row;
        for (const CTab& tab : family.tabs)
            row[tab.code] = make(*tab.button, tab.textKey, m_grpGameTablesList, nullptr);
        if (row.size() >= 2)
        {
            for (auto& entry : row)
                entry.second->ownerButton = family.menu;
            CGameTypeTabItem* menu = make(*family.menu, family.menuTextKey, 0, &m_btnCashGamesMenu);
            menu->defaultButton = firstMain(row);
            cash[family.menuCode] = menu;
            rows.push_back(std::move(row));
        }
        else if (row.size() == 1)
        {
            row.begin()->second->ownerButton = &m_btnCashGamesMenu;
            cash.insert(*row.begin());
        }
    }
    Row top;
    if (cash.size() >= 2)
    {
        CGameTypeTabItem* menu = make(m_btnCashGamesMenu, "dlg.mainlobby.btn-gt-cash-games-menu", 0, nullptr);
        menu->defaultButton = firstMain(cash);
        top[1] = menu;
    }
    else if (cash.size() == 1)
    {
        top.insert(*cash.begin());
    }
    const std::size_t cashRow = cash.size() >= 2 ? rows.size() : static_cast<std::size_t>(-1);
    if (cash.size() >= 2)
        rows.push_back(cash);
    top[37] = make(m_btnGtTourn, "dlg.mainlobby.btn-gt-tourn", m_grpTournamentsList, nullptr);
    top[38] = make(m_btnGtSitNGo, "dlg.mainlobby.btn-gt-sit-n-go", m_grpSitAndGoList, nullptr);
    // A skin that names them gets the promotions and rewards tabs last in the top row, each over
    // its page (which needs its place in the skin).
    if (m_grpPromotionsPage != 0 && hasString(CStringUtf8("dlg.mainlobby.btn-gt-promo")))
        top[LobbyMode::Promo] = make(m_btnGtPromo, "dlg.mainlobby.btn-gt-promo", m_grpPromotionsPage, nullptr);
    if (m_grpRewardsPage != 0 && hasString(CStringUtf8("dlg.mainlobby.btn-gt-rewards")))
        top[LobbyMode::Rewards] = make(m_btnGtRewards, "dlg.mainlobby.btn-gt-rewards", m_grpRewardsPage, nullptr);
    for (auto& entry : top)
        entry.second->ownerButton = entry.second->button;
    const std::size_t topRow = rows.size();
    rows.push_back(top);

    const CLobbyBinder bind(*this);
    std::int32_t nextId = kFirstTabId;
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        const Row& row = rows[r];
        const bool isTop = r == topRow;
        CGameTypeBarChoice choice;
        for (const CGameTypeBarLine& line : lines)
        {
            if (chooseGameTypeBar(line, row.begin()->first, states, choice))
                break;
        }
        CToggledControlsBarPanel* bar = choice.bar;
        auto isMore = [&](std::int32_t code) { return bar != nullptr && gameTabBarContains(choice.moreCodes, code); };
        std::size_t mainCount = 0;
        std::size_t moreCount = 0;
        for (const auto& entry : row)
            ++(isMore(entry.first) ? moreCount : mainCount);

        Poker::gui::CVLayoutGroupSpec spec;
        std::size_t mainPlace = 0;
        std::size_t morePlace = 0;
        for (const auto& [code, item] : row)
        {
            const bool more = isMore(code);
            CStringUtf8 node("/gtype_tabs/tab_");
            if (more)
                node += number(++morePlace) + "_out_of_" + number(moreCount) + "_more";
            else
                node += number(++mainPlace) + "_out_of_" + number(mainCount) + (moreCount > 0 ? "_main" : "");
            if (isTop)
                node += "_top";
            const CStringUtf8 caption = gameTypeTabCaption(*item);
            bind.loader().applyButtonProperties(bind.form(), nextId++, bind.path(node), kLobbyButton, CStringUtf8(),
                                                *item->button, CStringUtf8(), true);
            item->button->buttonWindow()->setText(caption);
            if (bar != nullptr)
                bar->addControl(item->button->buttonControl(), !more);
            else
                appendFixedEntry(spec.items, *item->button);
        }
        if (bar != nullptr)
        {
            spec.items.emplace_back(bar, false, true);
            // The tabs came back shown; through the collapsed state every set goes where the
            // expanded bar keeps it.
            if (!choice.collapsed)
            {
                bar->collapse(false);
                bar->expand(false);
            }
        }
        const std::int32_t id = m_layout.insertGroupAtFront(spec);
        m_layoutGroupIds.push_back(id);
        if (isTop)
            m_grpTopTabRow = id;
        if (r == cashRow)
            m_grpCashTabRow = id;

        CGameTypeTabItem* parent = nullptr;
        if (!isTop)
        {
            for (const auto& entry : top)
            {
                const auto holds = std::find_if(row.begin(), row.end(), [&](const auto& own) {
                    return own.second->button == entry.second->defaultButton;
                });
                if (entry.second->defaultButton != nullptr && holds != row.end())
                {
                    parent = entry.second;
                    break;
                }
            }
        }
        for (const auto& entry : row)
        {
            CGameTypeTabItem* item = entry.second;
            item->parentItem = parent;
            item->layoutGroups.push_back(id);
            const auto owned = std::find_if(made.begin(), made.end(),
                                            [item](const std::unique_ptr<CGameTypeTabItem>& m) { return m.get() == item; });
            if (owned != made.end())
            {
                m_gameTypeItems.push_back(std::move(*owned));
                made.erase(owned);
            }
        }
    }

    // The group's positions are the lobby modes, whether or not the tab bar binds their buttons.
    fillGameTypeGroup();
}

}  // namespace Poker::forms
