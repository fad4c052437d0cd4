#include <algorithm>
#include <iterator>

#include "app/manager/app_manager.h"
#include "gui/foreground_queue.h"
#include "services/skinned/sound_provider.h"

namespace Poker::cc
{

namespace
{

// The commands of the program's menus and option panels, in the menus' order; 40000 marks a
// separator and 0 the end of the first menu.
constexpr std::int32_t kMenuCommands[] = {
    40001, 40101, 40111, 40000, 40105, 40000, 0,     40002, 40102, 40000, 40108, 40109, 40110, 40121,
    40000, 40199, 40169, 40193, 40003, 40107, 40119, 40120, 40000, 40118, 40222, 40115, 40000, 40147,
    40000, 40122, 40148, 40000, 40150, 40151, 40004, 40103, 40104, 40112, 40117, 40145, 40000, 40146,
    40178, 40000, 40171, 40172, 40000, 40113, 40116, 40209, 40152, 40179, 40197, 40000, 40177, 40000,
    40213, 40173, 40174, 40202, 40000, 40164, 40165, 40000, 40125, 40126, 40168, 40170, 40157, 40000,
    40176, 40196, 40005, 40166, 40167, 40006, 40212, 40156, 40155, 40149,
};
static_assert(std::size(kMenuCommands) == 80, "the menus offer 80 entries");

}  // namespace

bool CAppManager::isKnownActionCode(std::int32_t code)
{
    return std::find(std::begin(kMenuCommands), std::end(kMenuCommands), code) != std::end(kMenuCommands);
}

void CAppManager::loadGameOptions()
{
    CCoreAppManager::loadGameOptions();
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
        if (auto* holder = dynamic_cast<Poker::gui::CGameOptionsHolder*>(dialog))
            holders.push_back(holder);
    }
    return holders;
}

}  // namespace Poker::cc
