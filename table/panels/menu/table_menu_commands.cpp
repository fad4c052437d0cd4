/*
 * Carries out presses and ticks on the table menu's controls and copies the table's state back
 * onto them. A control's id doubles as the command id, looked up first in the table's own menu and
 * then among the table window's controls. refreshControls reads the same two sources and adds what
 * the game data and login state allow. A command can destroy this panel while a handler is still
 * running, so the handlers watch m_lifeToken through a weak pointer before they use members again.
 */
#include <cstdint>
#include <memory>

#include "app/game_options_holder.h"
#include "datamodel/client_data_model.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/form.h"
#include "scl/menu.h"
#include <QAction>

#include "scl/menu_item.h"
#include "scl/window.h"
#include "services/settings.h"
#include "services/skinned/sound_provider.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/menu/table_menu_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kDealerChat = 11631;
constexpr std::int32_t kDealerChatOffItem = 40174;
constexpr std::int32_t kLockOrientation = 41719;
constexpr std::int32_t kLeaveTable = 7;
constexpr std::int32_t kViewLobby = 11612;
constexpr std::int32_t kMenuButton = 0;
constexpr std::int32_t kShareIds[] = {81205, 81206, 81207};
constexpr std::uint32_t kNoSeat = 255;
constexpr std::uint32_t kStraddleFlag = 0x20;
constexpr std::uint32_t kCommandsReturnMoneyFlag = 0x400;
constexpr std::uint32_t kCommandsTimeBasedFlag = 0x200000;
constexpr std::int32_t kDeadAnte = 'D';
constexpr std::int32_t kTurkish = 'K';
// The games a straddle is offered in.
constexpr char kStraddleGames[] = "HOPD^BECXG[]YJ6ZKQ";

bool commandsValid(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

Poker::scl::IWindow* commandsWindowOf(Poker::scl::CControlBitmap* control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control);
}

Poker::gui::CGameOptionsHolder* applicationOptions()
{
    return dynamic_cast<Poker::gui::CGameOptionsHolder*>(Poker::gui::IPokerDialog::appServices());
}

void playClick()
{
    const Poker::gui::CGameOptionsHolder* options = applicationOptions();
    if (options != nullptr && options->getSound())
        Poker::cc::CSoundProvider::instance().play(Poker::gui::IPokerDialog::kClickSound);
}

bool isStraddleGame(std::int32_t gameType)
{
    // Stops at the terminator, so game type 0, used when there is no game data, matches nothing;
    // 'O' matches the second letter.
    for (const char* letter = kStraddleGames; *letter != '\0'; ++letter)
        if (gameType == *letter)
            return true;
    return false;
}

}  // namespace

// What the table window answers to a command id: an item of its menu, else one of its controls.
class CTableCommandTarget
{
public:
    CTableCommandTarget(Poker::scl::IMenu* menu, Poker::scl::IWindow* tableWindow)
        : m_menu(menu), m_table(tableWindow)
    {
    }
    Poker::scl::IMenuItem* item(std::int32_t id) const { return m_menu != nullptr ? m_menu->findItem(id) : nullptr; }
    Poker::scl::IWindow* control(std::int32_t id) const
    {
        return commandsValid(m_table) ? m_table->findChildById(id) : nullptr;
    }
    Poker::scl::ICheckBox* checkBox(std::int32_t id) const
    {
        return dynamic_cast<Poker::scl::ICheckBox*>(control(id));
    }
    Poker::scl::IButton* button(std::int32_t id) const { return dynamic_cast<Poker::scl::IButton*>(control(id)); }
    bool checked(std::int32_t id) const
    {
        // A menu item takes precedence over a check box with the same id; an id known to neither
        // counts as unchecked.
        if (Poker::scl::IMenuItem* found = item(id))
            return found->isChecked();
        Poker::scl::ICheckBox* box = checkBox(id);
        return box != nullptr && box->isChecked();
    }
    bool enabled(std::int32_t id) const
    {
        if (Poker::scl::IMenuItem* found = item(id))
            return found->isEnabled();
        Poker::scl::IWindow* window = control(id);
        return window != nullptr && window->isEnabled();
    }
    // False for a missing item and also when executeCommand returns false; the handlers below then
    // turn to the table's own control.
    bool choose(std::int32_t id) const { return m_menu != nullptr && m_menu->findItem(id) != nullptr && m_menu->executeCommand(id); }

private:
    Poker::scl::IMenu* m_menu;
    Poker::scl::IWindow* m_table;
};

void ITableMenuPanel::onCheck(Poker::scl::ICheckBox* box)
{
    zad::base::callGuarded(
        "ITableMenuPanel::onCheck",
        [&]
        {
            Poker::scl::IWindow* window = commandsWindowOf(box);
            if (!commandsValid(window))
                return;
            playClick();
            // target.choose can destroy this panel, so the token is watched from before the call;
            // the id and the new state are likewise copied to locals first.
            const std::weak_ptr<int> alive = m_lifeToken;
            const std::int32_t id = window->controlId();
            const bool on = box->isChecked();
            const CTableCommandTarget target(m_tableMenu, tableWindowObject());
            bool chosen = target.choose(id);
            // The table's menu may list dealer chat under either id: 11631 is tried first, then
            // 40174.
            if (!chosen && id == kDealerChat)
                chosen = target.choose(kDealerChatOffItem);
            if (alive.expired())
                return;
            if (chosen)
            {
                // The menu command has done the work, so the table's own box is merely brought in
                // line; in the next branch no command ran, and setting that box is what carries
                // out the choice.
                if (Poker::scl::ICheckBox* own = target.checkBox(id))
                    own->setChecked(on, false);
            }
            else if (Poker::scl::ICheckBox* own = target.checkBox(id))
            {
                own->setChecked(on, true);
            }
            else if (id == kLockOrientation)
            {
                if (Poker::gui::CGameOptionsHolder* options = applicationOptions())
                {
                    // The new value comes from the stored option, not from the box: stored true
                    // gives false, which goes to the settings and to the live option.
                    const bool value = !options->getLockTableOrientation();
                    {
                        Poker::cc::CSettings settings;
                        settings.setBool("LockTableOrientation", value);
                    }
                    options->setLockTableOrientation(value);
                }
            }
            else if (auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog()))
            {
                form->showInformation("No action handler found!", window->text());
            }
            // The command may have closed the table window, and the menu with it.
            if (!alive.expired())
                refreshControls();
        });
}

void ITableMenuPanel::onClick(Poker::scl::IButton* pressed)
{
    zad::base::callGuarded(
        "ITableMenuPanel::onClick",
        [&]
        {
            Poker::scl::IWindow* window = pressed != nullptr ? pressed->buttonWindow() : nullptr;
            if (!commandsValid(window))
                return;
            playClick();
            const std::int32_t id = window->controlId();
            if (id == kSettingsTab || id == kTableThemesTab || id == kCardThemesTab)
            {
                // A tab press changes what the menu shows and returns before the hide at the end,
                // so the menu stays open.
                selectTab(id);
                return;
            }
            const std::weak_ptr<int> alive = m_lifeToken;
            bool share = false;
            for (std::int32_t shareId : kShareIds)
                share = share || id == shareId;
            if (id == kLeaveTable || id == kViewLobby)
            {
                // The table window handles these two itself and receives this menu's button as the
                // sender.
                if (auto* receiver = dynamic_cast<Poker::scl::IButtonEvents*>(m_tableWindow))
                    receiver->onClick(pressed);
            }
            else if (id != kMenuButton && !share)
            {
                const CTableCommandTarget target(m_tableMenu, tableWindowObject());
                // The token is tested after choose has run, because a command can report false and
                // still have closed the table; `target` looks into the table window next.
                if (!target.choose(id) && !alive.expired())
                {
                    if (Poker::scl::IButton* own = target.button(id))
                        own->click();
                }
            }
            if (!alive.expired() && commandsValid(menuWindow()))
                panel().hidePanel(0);
        });
}

// Copies state from the table to the menu and not back; a control whose window is not valid, such
// as one the skin left out, is skipped by the two live lookups.
void ITableMenuPanel::refreshControls()
{
    const CTableCommandTarget target(m_tableMenu, tableWindowObject());
    auto liveBox = [this](std::int32_t id) -> Poker::scl::ICheckBox*
    {
        Poker::scl::ICheckBox* box = checkBox(id);
        return box != nullptr && commandsValid(commandsWindowOf(box)) ? box : nullptr;
    };
    auto liveButton = [this](std::int32_t id) -> Poker::scl::IWindow*
    {
        Poker::scl::IButton* found = button(id);
        Poker::scl::IWindow* window = found != nullptr ? found->buttonWindow() : nullptr;
        return commandsValid(window) ? window : nullptr;
    };
    auto mirrorChecked = [&](std::int32_t id)
    {
        if (Poker::scl::ICheckBox* box = liveBox(id))
            box->setChecked(target.checked(id), false);
    };
    auto mirrorEnabled = [&](Poker::scl::IWindow* window, std::int32_t id)
    {
        // The window comes apart from the id so that buttons and check boxes share this helper; an
        // id unknown to the table greys the control.
        if (window != nullptr)
            window->setEnabled(target.enabled(id));
    };

    Poker::CTableInfoPermanent table;
    std::int32_t gameType = 0;
    if (m_gameDataHelper != nullptr)
    {
        table = m_gameDataHelper->tableInfo();
        gameType = table.m_gameType;
    }
    const bool tournament = table.m_tour != 0;
    // The client's seat, read only when the drawn state has it.
    bool seated = false;
    std::uint32_t seatFlags = 0;
    if (m_gameDataHelper != nullptr && m_gameDataHelper->gameState() != nullptr)
    {
        const Poker::CClientGameStateBase& state = *m_gameDataHelper->gameState();
        // With 6 seats, clientIdx 5 is read, while 6 and 255 are not; `seated` then stays false
        // and the flags 0.
        if (state.clientIdx != kNoSeat && state.clientIdx < state.seats.size())
        {
            seated = true;
            seatFlags = state.seats[state.clientIdx].flags;
        }
    }
    Poker::cdm::CClientDataModel* model = m_gameDataHelper != nullptr ? m_gameDataHelper->dataModel() : nullptr;
    // True implies a non-null model, so the checks further down test loggedIn before calling
    // model.
    const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();

    for (std::int32_t id : {40103, 40104, 40112, 40117})
        mirrorChecked(id);

    if (Poker::scl::ICheckBox* box = liveBox(kDealerChat))
    {
        Poker::scl::IMenuItem* item = target.item(kDealerChat);
        if (item == nullptr)
            item = target.item(kDealerChatOffItem);
        // The menu item has the opposite sense to the box: a checked item under either id clears
        // the box. The table's own check box, used when there is no item, is copied as it is.
        if (item != nullptr)
            box->setChecked(!item->isChecked(), false);
        else
        {
            Poker::scl::ICheckBox* own = target.checkBox(kDealerChat);
            box->setChecked(own != nullptr && own->isChecked(), false);
        }
    }

    for (std::int32_t id : {11619, 11603})
    {
        mirrorChecked(id);
        if (Poker::scl::ICheckBox* box = liveBox(id); box != nullptr && (table.m_gameAnteType == kDeadAnte || gameType == kTurkish))
            commandsWindowOf(box)->setEnabled(false);
    }

    if (Poker::scl::ICheckBox* box = liveBox(11770))
    {
        mirrorChecked(11770);
        Poker::scl::ICheckBox* own = target.checkBox(11770);
        Poker::scl::IWindow* ownWindow = commandsWindowOf(own);
        Poker::scl::IWindow* window = commandsWindowOf(box);
        // Shown only when the table window has this box visible and its menu has no such item;
        // testing `own` for null must come before asking ownWindow.
        const bool hidden = target.item(11770) != nullptr || own == nullptr || ownWindow->isHidden();
        // selectTab shows the settings controls with an empty tag, so the tag keeps this box
        // hidden when the player returns to that tab.
        window->setTag(hidden ? CStringUtf8(kHiddenTag) : CStringUtf8());
        // Without tabs the settings are on show throughout; with them the box may appear only
        // while the settings tab is selected, or it would turn up on a theme tab.
        window->setVisible(!hidden && (!isTabValid() || m_tabGroup.selectedId() == kSettingsTab));
        if (own != nullptr)
            window->setText(ownWindow->text());
    }

    if ((table.m_flags & kCommandsReturnMoneyFlag) != 0)
        mirrorEnabled(liveButton(41713), 41713);
    mirrorChecked(11620);
    mirrorEnabled(liveButton(41673), 41673);
    if (Poker::scl::IWindow* toggle = liveButton(11777))
        toggle->setVisible(target.enabled(11777));
    if (tournament)
    {
        mirrorEnabled(liveButton(41674), 41674);
        mirrorEnabled(liveButton(41720), 41720);
    }
    mirrorEnabled(liveButton(41675), 41675);
    mirrorEnabled(liveButton(41677), 41677);

    if (Poker::scl::ICheckBox* box = liveBox(41714))
    {
        mirrorChecked(41714);
        Poker::scl::IWindow* window = commandsWindowOf(box);
        if (target.item(41714) != nullptr || target.checkBox(41714) != nullptr)
        {
            // All four must hold: game type 'H' outside a tournament with flag 0x20 enables the
            // box for a seated player and leaves it greyed for an observer.
            window->setEnabled(!tournament && isStraddleGame(gameType) && (table.m_flags & kStraddleFlag) != 0 &&
                               seated);
        }
        else
        {
            // The table offers no such command; the tag stops selectTab from showing the box
            // again.
            window->setTag(kHiddenTag);
            window->setVisible(false);
            window->setEnabled(false);
        }
    }

    mirrorChecked(11725);
    if (Poker::scl::ICheckBox* box = liveBox(11725))
        mirrorEnabled(commandsWindowOf(box), 11725);

    if (Poker::scl::ICheckBox* box = liveBox(11602))
    {
        mirrorChecked(11602);
        // A menu item's state is taken as it is; the table's own box also needs a seat whose flag
        // bit 0 is clear, so flags 4 pass and 5 do not.
        bool enabled = false;
        if (Poker::scl::IMenuItem* item = target.item(11602))
            enabled = item->isEnabled();
        else if (Poker::scl::IWindow* own = commandsWindowOf(target.checkBox(11602)))
            enabled = own->isEnabled() && seated && (seatFlags & 1U) == 0;
        commandsWindowOf(box)->setEnabled(enabled);
    }

    if (Poker::scl::ICheckBox* box = liveBox(kLockOrientation))
    {
        if (auto* options = dynamic_cast<Poker::gui::CGameOptionsHolder*>(m_tableWindow))
            box->setChecked(options->getLockTableOrientation(), false);
    }

    mirrorChecked(11773);

    const std::uint32_t tableId = table.m_id;
    if ((table.m_flags & kCommandsTimeBasedFlag) != 0)
    {
        if (Poker::scl::IWindow* exit = liveButton(41722))
            exit->setEnabled(loggedIn && seated &&
                             !model->isRequestPendingFor(kStandUpRequest, tableId, "tableId", 0));
    }
    if (Poker::scl::IWindow* standUp = liveButton(11680))
    {
        // Changes visibility only when needed: at a tournament a visible button gives false ==
        // false and is hidden; elsewhere a hidden one gives true == true and is shown.
        if (standUp->isHidden() == !tournament)
            standUp->setVisible(!tournament);
        const std::uint32_t entry = m_gameDataHelper != nullptr ? m_gameDataHelper->playerEntryIdx() : 0;
        standUp->setEnabled(!tournament && loggedIn && seated &&
                            !model->isTableEntryRequestPending(kStandUpRequest, tableId, entry));
    }
}

}  // namespace Poker::forms
