/*
 * Puts the player's sound and table options into effect: the core manager takes the value first,
 * then muting and the foreground queue follow it. Dialog pointers are checked with isAlive before
 * they are handed out, so a caller of mainDialog needs to test only for null.
 */
#include <algorithm>
#include <iterator>

#include "app/manager/app_manager.h"
#include "app/manager/lobby_menu_layout.h"
#include "gui/foreground_queue.h"
#include "services/skinned/sound_provider.h"

namespace Poker::cc
{

bool CAppManager::isKnownActionCode(std::int32_t code)
{
    return std::find(kLobbyMenuLayout.begin(), kLobbyMenuLayout.end(), code) != kLobbyMenuLayout.end();
}

void CAppManager::loadGameOptions()
{
    CCoreAppManager::loadGameOptions();
    // Muting is the reverse of the option: getSound() true gives setSoundsMuted(false).
    setSoundsMuted(!getSound());
    Poker::gui::CForegroundQueue::instance().setActivateOnFront(getAutoOpenTable());
    applyMenuGameOptions([](int code) { return isKnownActionCode(code); });
}

void CAppManager::setSound(bool value)
{
    CCoreAppManager::setSound(value);
    setSoundsMuted(!value);
}

void CAppManager::setAutoOpenTable(bool value)
{
    CCoreAppManager::setAutoOpenTable(value);
    Poker::gui::CForegroundQueue::instance().setActivateOnFront(value);
}

Poker::gui::IPokerDialog* CAppManager::mainDialog() const
{
    return Poker::gui::IPokerDialog::isAlive(m_mainDialog) ? m_mainDialog : nullptr;
}

std::vector<Poker::gui::CGameOptionsHolder*> CAppManager::openOptionHolders() const
{
    std::vector<Poker::gui::CGameOptionsHolder*> holders;
    for (Poker::gui::IPokerDialog* dialog : registeredDialogs())
    {
        if (!Poker::gui::IPokerDialog::isAlive(dialog))
            continue;
        // A live dialog without game options fails the cast and is left out.
        if (auto* holder = dynamic_cast<Poker::gui::CGameOptionsHolder*>(dialog))
            holders.push_back(holder);
    }
    return holders;
}

}  // namespace Poker::cc
