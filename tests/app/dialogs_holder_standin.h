#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/game_options_holder.h"

namespace zad::test
{

// Stands in for the windows' dialogs holder until the windows land: open dialogs by text id,
// walked in text-id order; those that are option holders are what the manager keeps in step.
class StandInDialog
{
public:
    virtual ~StandInDialog() = default;
};

class StandInDialogsHolder
{
public:
    void add(const std::string& textId, StandInDialog* dialog) { m_dialogs[textId] = dialog; }
    void remove(const std::string& textId) { m_dialogs.erase(textId); }

    std::vector<Poker::gui::CGameOptionsHolder*> optionHolders() const
    {
        std::vector<Poker::gui::CGameOptionsHolder*> holders;
        for (const auto& entry : m_dialogs)
        {
            if (auto* holder = dynamic_cast<Poker::gui::CGameOptionsHolder*>(entry.second))
                holders.push_back(holder);
        }
        return holders;
    }

private:
    std::map<std::string, StandInDialog*> m_dialogs;
};

// A window that shows options: a dialog and an option holder of its own.
class OptionWindow : public StandInDialog, public Poker::gui::CGameOptionsHolder
{
};

}  // namespace zad::test
