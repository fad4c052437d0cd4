/*
 * Builds the table's popup menu from one static list of rows and shows, hides and closes it.
 * toggleTableMenu is the way in: it closes an open menu or makes and shows a new one.
 * createControls makes a control object for each row, and setupMenuControls later places it if its
 * condition holds and the skin has a node for it, so a control may exist without a valid window
 * and is tested before use. readLayout must run before menuNodeName, which reads the layout flag
 * and orientation it sets. selectTab then decides which controls and embedded panels are visible.
 */
#include "table/panels/menu/table_menu_panel.h"

#include <cstdint>

#include "app/game_options_holder.h"
#include "gui/skins_manager.h"
#include "scl/form.h"
#include "scl/window.h"
#include "services/skinned/sound_provider.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using Row = CTableMenuControlRow;

namespace
{

constexpr std::uint32_t kInsuranceFlag = 0x4000;
constexpr std::uint32_t kPanelReturnMoneyFlag = 0x400;
constexpr std::uint32_t kPanelTimeBasedFlag = 0x200000;
constexpr std::int32_t kNoRakeSchema = 'W';

// Settings-tab order of the check boxes.
constexpr std::int32_t kSettingsOrder[] = {40103, 40104, 40112, 40117, 11631, 11619, 11603,
                                           11620, 41714, 11725, 11602, 41719, 11770, 11773};

bool panelValid(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

Poker::scl::IWindow* panelWindowOf(Poker::scl::CControlBitmap* control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control);
}

}  // namespace

// One row per control: node under the menu's skin node, kind, id, text key, text treatment, style
// and the condition for placing it. The id is also the command sent to the table, and lookups
// return the first match, so ids must stay unique.
const std::vector<CTableMenuControlRow>& tableMenuControls()
{
    using K = Row::Kind;
    using T = Row::Text;
    using C = Row::Condition;
    // Built once and kept until the program ends, which lets each Control hold a pointer to its
    // row.
    static const std::vector<CTableMenuControlRow> rows = {
        {"/chk-animation", K::CheckBox, 40103, "dlg.mainlobby.menu.options.animation", T::Menu, 0, C::Always},
        {"/chk-sound", K::CheckBox, 40104, "dlg.mainlobby.menu.options.sound", T::Menu, 0, C::Always},
        {"/chk-bet-amounts", K::CheckBox, 40112, "dlg.mainlobby.menu.options.bet-amounts", T::Menu, 0, C::Always},
        {"/chk-auto-open-table", K::CheckBox, 40117, "dlg.mainlobby.menu.options.auto-open-table", T::Menu, 0,
         C::Always},
        {"/chk-dealer-chat", K::CheckBox, 11631, "dlg.table.chkdealerchat", T::Menu, 0, C::Always},
        {"/btn-share-to-telegram", K::Button, 81205, "dlg.table-menu.btn-share-to-telegram", T::Plain, 0, C::Always},
        {"/btn-share-to-whatsup", K::Button, 81206, "dlg.table-menu.btn-share-whatsup", T::Plain, 0, C::Always},
        {"/btn-share-link", K::Button, 81207, "dlg.table-menu.btn-share-link", T::Plain, 0, C::Always},
        {"/btn-casino", K::Button, 11779, "dlg.table.btn-casino", T::Plain, 0, C::Always},
        {"/btn-add-money", K::Button, 41673, "dlg.table.context-menu.get-money", T::Menu, 1, C::Always},
        {"/btn-toggle-ui-orientation", K::Button, 11777, "dlg.table.btn-toggle-ui-orientation", T::Menu, 1,
         C::Always},
        {"/chkblind", K::CheckBox, 11619, "dlg.table.chkblind", T::Plain, 0, C::Always},
        {"/chkante", K::CheckBox, 11603, "dlg.table.chkante", T::Plain, 0, C::Always},
        {"/chkmuck", K::CheckBox, 11620, "dlg.table.chkmuck", T::Plain, 0, C::Always},
        {"/chkautoconfirm", K::CheckBox, 11770, "dlg.table.chk-auto-ready", T::Plain, 0, C::Always},
        {"/chk-insurance", K::CheckBox, 11773, "dlg.table.chk-insurance", T::Plain, 0, C::Insurance},
        {"/btn-return-money", K::Button, 41713, "dlg.table.context-menu.return-money", T::Menu, 1, C::ReturnMoney},
        {"/btn-rebuy", K::Button, 41674, "dlg.table.context-menu.rebuy", T::Menu, 1, C::Tournament},
        {"/btn-rebuy-2x", K::Button, 41720, "dlg.table.context-menu.rebuy-2x", T::Menu, 1, C::Tournament},
        {"/btn-change-avatar", K::Button, 41675, "dlg.table.context-menu.change-avatar", T::Menu, 1, C::Always},
        {"/btn-replay", K::Button, 41677, "dlg.table.context-menu.replay", T::Menu, 1, C::Always},
        {"/btn-skins", K::Button, 11716, "dlg.table.context-menu.skins-table", T::Menu, 1, C::Always},
        {"/btn-settings", K::Button, 81204, "dlg.table.context-menu.skins-settings", T::Menu, 1, C::Always},
        {"/chk-straddle", K::CheckBox, 41714, "dlg.table.chk-straddle", T::Plain, 0, C::Always},
        {"/chksitoutnextbb", K::CheckBox, 11725, "dlg.table.chksitoutnextbb", T::Plain, 0, C::Always},
        {"/chksitout", K::CheckBox, 11602, "dlg.table.chksitout", T::Plain, 0, C::Always},
        {"/chk-lock-table-orientation", K::CheckBox, 41719, "dlg.table.chk-lock-table-orientation", T::Plain, 0,
         C::Always},
        {"/btn-count-and-exit", K::Button, 41722, "dlg.table.context-menu.count-and-exit", T::Menu, 1,
         C::CountAndExit},
        {"/btnleave", K::Button, 7, "dlg.table.btn-leave-table", T::Icon, 0, C::Always},
        {"/btn-standup", K::Button, 11680, "dlg.table.btn-stand-up", T::Icon, 0, C::Always},
        {"/btngoto", K::Button, 11612, "dlg.table.btn-view-lobby", T::Icon, 0, C::Always},
        {"/btnmenu", K::Button, 0, "dlg.table.btn-menu", T::Icon, 0, C::Always},
        {"/tab-setting", K::Tab, 81201, "dlg.table.context-menu.setting", T::Icon, 3, C::Always},
        {"/tab-table-color-themes", K::Tab, 81202, "dlg.table.context-menu.table-color-themes", T::Icon, 3,
         C::Always},
        {"/tab-card-themes", K::Tab, 81203, "dlg.table.context-menu.card-themes", T::Icon, 3, C::Always},
    };
    return rows;
}

ITableMenuPanel* ITableMenuPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                 Poker::cc::INotificationFeed* notificationSource,
                                                 Poker::gui::CPokerDialogsHolder* tableWindow,
                                                 Poker::gui::CGameDataHelperBase* gameDataHelper,
                                                 Poker::scl::IMenu* tableMenu, const CStringUtf8& baseNodeName)
{
    switch (kind)
    {
        case 0:
            return new CTableMenuPanelImpl<Poker::gui::CWidgetPokerPanel>(dataModel, notificationSource, tableWindow,
                                                                           gameDataHelper, tableMenu, baseNodeName);
        case 1:
            return new CTableMenuPanelImpl<Poker::gui::CQuickPokerPanel>(dataModel, notificationSource, tableWindow,
                                                                          gameDataHelper, tableMenu, baseNodeName);
        default: return nullptr;
    }
}

// Null is returned both after closing an open menu and when no menu could be made, so it does not
// by itself mean failure.
ITableMenuPanel* toggleTableMenu(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                 Poker::cc::INotificationFeed* notificationSource,
                                 Poker::gui::CPokerDialogsHolder* tableWindow,
                                 Poker::gui::CGameDataHelperBase* gameDataHelper, Poker::scl::IMenu* tableMenu,
                                 const CStringUtf8& baseNodeName, std::vector<Poker::gui::IPokerPanel*>& panels)
{
    for (Poker::gui::IPokerPanel* open : panels)
    {
        // isAlive comes first because the list can hold panels already destroyed, on which a
        // dynamic_cast would be undefined. After the hide the function returns at once, so the
        // loop doesn't go on over a list that closing may have changed.
        if (Poker::gui::IPokerPanel::isAlive(open) && dynamic_cast<ITableMenuPanel*>(open) != nullptr)
        {
            open->hidePanel(0);
            return nullptr;
        }
    }
    auto* owner = dynamic_cast<Poker::gui::IPokerDialog*>(tableWindow);
    auto* window = dynamic_cast<Poker::scl::IWindow*>(tableWindow);
    // The table window has to be both a dialog, to create the panel, and a valid window, to be
    // handed to it.
    if (owner == nullptr || !panelValid(window))
        return nullptr;
    Poker::gui::IPokerPanel* made = owner->createPanel(
        window,
        [&]() -> Poker::gui::IPokerPanel*
        {
            return dynamic_cast<Poker::gui::IPokerPanel*>(ITableMenuPanel::createInstance(
                kind, dataModel, notificationSource, tableWindow, gameDataHelper, tableMenu, baseNodeName));
        },
        true, true);
    if (made == nullptr)
        return nullptr;
    // Listed before it is shown, so the next toggle finds this menu and closes it.
    panels.push_back(made);
    made->showPanel();
    const auto* options = dynamic_cast<const Poker::gui::CGameOptionsHolder*>(Poker::gui::IPokerDialog::appServices());
    if (options != nullptr && options->getSound())
        Poker::cc::CSoundProvider::instance().play(Poker::gui::IPokerDialog::kClickSound);
    return dynamic_cast<ITableMenuPanel*>(made);
}

ITableMenuPanel::ITableMenuPanel(Poker::gui::CPokerDialogsHolder* tableWindow,
                                 Poker::gui::CGameDataHelperBase* gameDataHelper, Poker::scl::IMenu* tableMenu,
                                 const CStringUtf8& baseNodeName)
    : m_tableWindow(tableWindow), m_gameDataHelper(gameDataHelper), m_tableMenu(tableMenu), m_baseNodeName(baseNodeName)
{
}

// The controls are deleted with their windows by the form; the embedded panels by the
// implementation's destructor.
ITableMenuPanel::~ITableMenuPanel() = default;

// Meant to run once: a second call would add another full set of controls. Rows are not filtered
// here; conditions and skin nodes are tested in setupMenuControls.
void ITableMenuPanel::createControls(std::int32_t kind)
{
    for (const CTableMenuControlRow& row : tableMenuControls())
    {
        Control control;
        control.row = &row;
        switch (row.kind)
        {
            case Row::Kind::CheckBox:
                m_checkBoxes.emplace_back(Poker::scl::ICheckBox::createInstance(kind, this));
                control.checkBox = m_checkBoxes.back().get();
                break;
            case Row::Kind::Tab:
                m_tabButtons.emplace_back(Poker::scl::IButton::createInstance(kind, this, true, false));
                control.button = m_tabButtons.back().get();
                break;
            case Row::Kind::Button:
                m_buttons.emplace_back(Poker::scl::IButton::createInstance(kind, this, false, false));
                control.button = m_buttons.back().get();
                break;
        }
        m_controls.push_back(control);
    }
    // Has to follow the loop above, since checkBox searches m_controls. An id with no check box
    // would add a null, which selectTab skips.
    for (std::int32_t id : kSettingsOrder)
        m_settingsControls.push_back(panelWindowOf(checkBox(id)));
}

void ITableMenuPanel::readLayout()
{
    // Cleared first so that a repeated call after a change of game or skin can't keep an old true.
    m_chineseLayout = false;
    if (auto* poker = dynamic_cast<Poker::gui::CGameDataHelper*>(m_gameDataHelper))
    {
        if (Poker::gui::CGameDataHelper::isChineseGameType(poker->tableInfo().m_gameType))
        {
            const CStringUtf8 node = poker->isPhoneLayout() ? "/popupmenu_chinese_xphone" : "/popupmenu_chinese";
            // A Chinese game at a table whose skin lacks the node keeps the ordinary layout.
            m_chineseLayout = dialog().getResLoader().hasNode(node);
        }
    }
    auto* table = dynamic_cast<Poker::scl::IForm*>(m_tableWindow);
    auto* own = dynamic_cast<Poker::scl::IForm*>(&dialog());
    // The menu takes over the table's orientation; menuNodeName reads it back from the dialog.
    if (table != nullptr && own != nullptr)
        own->setOrientation(table->orientation());
}

Poker::gui::CTableSkinsManager* ITableMenuPanel::tableSkins() const
{
    // The id is turned into a pointer merely as a lookup key and isn't an address; without game
    // data it is 0.
    const std::uint32_t tableId = m_gameDataHelper != nullptr ? m_gameDataHelper->tableInfo().m_id : 0;
    // The registry keys a table's manager by the table's id and falls back to the default one.
    return Poker::gui::CClientTableSkinsManager::instance().find(
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(tableId)));
}

CStringUtf8 ITableMenuPanel::menuNodeName()
{
    // With base "/popupmenu", a Chinese layout on a phone gives the suffix "_chinese_xphone"; in
    // orientation 1 "/popupmenu_vertical_chinese_xphone" is used if the skin has it, otherwise
    // "/popupmenu_chinese_xphone".
    CStringUtf8 suffix;
    if (m_chineseLayout)
        suffix += "_chinese";
    if (m_gameDataHelper != nullptr && m_gameDataHelper->isPhoneLayout())
        suffix += "_xphone";
    auto* own = dynamic_cast<Poker::scl::IForm*>(&dialog());
    if (own != nullptr && own->orientation() == 1 &&
        dialog().getResLoader().hasNode(m_baseNodeName + "_vertical" + suffix))
        return m_baseNodeName + "_vertical" + suffix;
    return m_baseNodeName + suffix;
}

// Finds check boxes and no other kind, so a button's id gives null. The box may have no valid
// window when its row was not placed; callers test that.
Poker::scl::ICheckBox* ITableMenuPanel::checkBox(std::int32_t id) const
{
    for (const Control& control : m_controls)
        if (control.checkBox != nullptr && control.row->id == id)
            return control.checkBox;
    return nullptr;
}

Poker::scl::IButton* ITableMenuPanel::button(std::int32_t id) const
{
    for (const Control& control : m_controls)
        if (control.button != nullptr && control.row->id == id)
            return control.button;
    return nullptr;
}

Poker::scl::IWindow* ITableMenuPanel::tableWindowObject() const
{
    return dynamic_cast<Poker::scl::IWindow*>(m_tableWindow);
}

Poker::scl::IWindow* ITableMenuPanel::menuWindow()
{
    return dynamic_cast<Poker::scl::IWindow*>(&dialog());
}

bool ITableMenuPanel::conditionHolds(Row::Condition condition) const
{
    if (condition == Row::Condition::Always)
        return true;
    // Without game data only the unconditional controls are placed.
    if (m_gameDataHelper == nullptr)
        return false;
    const Poker::CTableInfoPermanent& table = m_gameDataHelper->tableInfo();
    // Splits two buttons so that at most one is offered: flags 0x200400 with schema 'W' give
    // CountAndExit and no ReturnMoney, with another schema ReturnMoney and no CountAndExit.
    const bool noRakeTimeBased = (table.m_flags & kPanelTimeBasedFlag) != 0 && table.m_tbtRakeSchema == kNoRakeSchema;
    switch (condition)
    {
        case Row::Condition::Insurance: return (table.m_flags & kInsuranceFlag) != 0;
        case Row::Condition::ReturnMoney: return (table.m_flags & kPanelReturnMoneyFlag) != 0 && !noRakeTimeBased;
        case Row::Condition::Tournament: return table.m_tour != 0;
        case Row::Condition::CountAndExit: return noRakeTimeBased;
        case Row::Condition::Always: break;
    }
    return true;
}

CStringUtf8 ITableMenuPanel::controlText(const CTableMenuControlRow& row)
{
    Poker::gui::IPokerDialog& skin = dialog();
    if (row.id == 11680)
    {
        const bool chinese = m_gameDataHelper != nullptr &&
                             Poker::gui::CGameDataHelper::isChineseGameType(m_gameDataHelper->tableInfo().m_gameType);
        const CStringUtf8 common("dlg.table.btn-stand-up.common");
        // The common wording is preferred for non-Chinese games; a skin without that string falls
        // back to the row's key, as Chinese games do.
        return skin.getString(!chinese && skin.hasString(common) ? common : CStringUtf8(row.key));
    }
    if (row.id == 41674 || row.id == 41720)
    {
        // The helper is used without a null test because both rows carry the Tournament condition,
        // which fails without a helper, and setupMenuControls tests it before asking for the text.
        // Another caller must do the same.
        const Poker::CTournamentInfoEx tournament = m_gameDataHelper->getTournamentInfo();
        const CStringUtf8 cost = Poker::utils::rebuyAddonFeeTipRows(tournament, skin, row.id == 41674 ? 1 : 2);
        return Poker::utils::removeMnemonic(skin.getStringWithArg(CStringUtf8(row.key), cost));
    }
    const CStringUtf8 text = skin.getString(CStringUtf8(row.key));
    // Menu rows can carry a menu mnemonic, which is stripped before the text serves as a caption;
    // other texts are used as they are.
    return row.text == Row::Text::Menu ? Poker::utils::removeMnemonic(text) : text;
}

void ITableMenuPanel::setupMenuControls()
{
    Poker::gui::IPokerDialog& form = dialog();
    Poker::gui::CResLoader& loader = form.getResLoader();
    Poker::scl::IWindow* window = menuWindow();
    const CStringUtf8 node = form.getSkinNodeName();
    const CStringUtf8 none;
    for (const Control& control : m_controls)
    {
        const CTableMenuControlRow& row = *control.row;
        if (!conditionHolds(row.condition))
            continue;
        // A Control has exactly one of its two pointers set; the casts give both branches the
        // common base type that the conditional needs.
        Poker::scl::CControlBitmap* bitmap = control.checkBox != nullptr
                                                 ? static_cast<Poker::scl::CControlBitmap*>(control.checkBox)
                                                 : static_cast<Poker::scl::CControlBitmap*>(control.button);
        // A skin may leave a control out; it then gets no properties here, and refreshControls,
        // selectTab and onBackgroundPress pass over it while its window is invalid.
        if (!form.controlHasSkinNode(row.node, panelWindowOf(bitmap)))
            continue;
        const CStringUtf8 text = controlText(row);
        const CStringUtf8 path = node + row.node;
        // A check box takes the text as its caption. An Icon button gets an empty caption and the
        // text in the later argument; other buttons get them the other way round.
        if (control.checkBox != nullptr)
        {
            loader.applyCheckBoxProperties(window, row.id, path, row.style, text, *control.checkBox);
        }
        else if (row.text == Row::Text::Icon)
            loader.applyButtonProperties(window, row.id, path, row.style, none, *control.button, text, true);
        else
            loader.applyButtonProperties(window, row.id, path, row.style, text, *control.button, none, true);
    }
    // A repeated set-up after a skin reload keeps the group and its selection.
    if (m_tabGroup.isEmpty())
        m_tabGroup.addButtons({button(kSettingsTab), button(kTableThemesTab), button(kCardThemesTab)});
    rebuildEmbeddedPanels();
}

bool ITableMenuPanel::isTabValid() const
{
    // False when the skin has none of the tab buttons; refreshControls then treats the settings as
    // on show.
    return m_tabGroup.hasValidButton();
}

void ITableMenuPanel::selectTab(std::int32_t id)
{
    // A negative id asks for the first tab with a valid window, in the order settings, table
    // themes, card themes; if the skin has no settings tab, table themes is tried next. With no
    // valid tab nothing changes.
    if (id < 0)
    {
        id = -1;
        for (std::int32_t index = 0; index < m_tabGroup.count(); ++index)
        {
            Poker::scl::IButton* tab = m_tabGroup.buttonAt(index);
            if (tab != nullptr && panelValid(tab->buttonWindow()))
            {
                id = tab->buttonWindow()->controlId();
                break;
            }
        }
        if (id < 0)
            return;
    }
    m_tabGroup.selectById(id);
    for (Poker::scl::IWindow* control : m_settingsControls)
    {
        if (!panelValid(control))
            continue;
        // Controls tagged by refreshControls stay hidden on return to the settings tab, because
        // the table doesn't offer them.
        if (id != kSettingsTab)
            control->setVisible(false);
        else if (control->tag().empty())
            control->setVisible(true);
    }
    if (id == kTableThemesTab)
    {
        ensureTableSkinPanel(true);
        ensurePreviewPanel(true);
    }
    else if (id == kCardThemesTab)
    {
        ensureCardsSkinPanel(true);
        ensurePreviewPanel(true);
    }
    auto show = [](Poker::gui::IPokerPanel* embedded, bool on)
    {
        // An embedded panel is null when no factory for it is installed or the factory gave none.
        if (embedded != nullptr && panelValid(embedded->panelWindow()))
            embedded->panelWindow()->setVisible(on);
    };
    show(m_tableSkinPanel, id == kTableThemesTab);
    show(m_cardsSkinPanel, id == kCardThemesTab);
    // The preview serves both theme tabs: card themes, for example, gives hidden, shown, shown for
    // these three.
    show(m_previewPanel, id != kSettingsTab);
}

// Closes the menu on a press that misses the visible controls and embedded panels; a press on one
// of them is left to it.
void ITableMenuPanel::onBackgroundPress(const Poker::scl::CPoint& point)
{
    auto inside = [&point](Poker::scl::IWindow* window)
    {
        // A hidden control doesn't count, so a press on the spot where it would be closes the
        // menu.
        if (!panelValid(window) || window->isHidden())
            return false;
        const Poker::scl::CPosition rect = window->windowRect();
        // Left and top edges belong to the rectangle, right and bottom don't: x 10 with width 20
        // covers 10 to 29, and 30 is outside. The point must be in the same coordinates as
        // windowRect.
        return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width &&
               point.y < rect.y + rect.height;
    };
    for (const Control& control : m_controls)
    {
        Poker::scl::CControlBitmap* bitmap = control.checkBox != nullptr
                                                 ? static_cast<Poker::scl::CControlBitmap*>(control.checkBox)
                                                 : static_cast<Poker::scl::CControlBitmap*>(control.button);
        if (inside(panelWindowOf(bitmap)))
            return;
    }
    for (Poker::gui::IPokerPanel* embedded : {m_cardFaceChooser, m_tableSkinPanel, m_cardsSkinPanel, m_previewPanel})
        if (embedded != nullptr && inside(embedded->panelWindow()))
            return;
    panel().hidePanel(0);
}

}  // namespace Poker::forms
