/*
 * Embeds the language list in an options page and applies its choice when the page is applied.
 * Setting up the controls builds the list, and applying hands over to the list's own
 * applySelection. The page keeps two pointers to one object, its panel side and its selection
 * side, and uses the second while the first is alive.
 */
#include "options/language_options_panel.h"

#include <exception>

#include "options/language_selection_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CLanguageOptionsPanel::CLanguageOptionsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                             const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath), m_node(nodePath)
{
}

CLanguageOptionsPanel::~CLanguageOptionsPanel()
{
    if (m_list != nullptr && Poker::gui::IPokerPanel::isAlive(m_list))
        destroyPanel(m_list);
}

CStringUtf8 CLanguageOptionsPanel::getCaptionText() const
{
    return getString("dlg.options.language.caption");
}

ILanguageSelectionPanel* CLanguageOptionsPanel::list() const
{
    return m_list != nullptr && Poker::gui::IPokerPanel::isAlive(m_list) ? m_selection : nullptr;
}

void CLanguageOptionsPanel::setupControls()
{
    COptionsDialogPage::setupControls();
    // A repeated set-up destroys the earlier list first, so the page holds one list at a time.
    if (m_list != nullptr && Poker::gui::IPokerPanel::isAlive(m_list))
        destroyPanel(m_list);
    m_selection = nullptr;
    ILanguageSelectionPanel* made = nullptr;
    m_list = createPanel(
        this,
        [&]() -> Poker::gui::IPokerPanel* {
            // With applyOnSelect false, a check here changes nothing until applyOptions runs.
            made = ILanguageSelectionPanel::createInstance(static_cast<std::int32_t>(kind()), sink().dataModel(),
                                                           sink().pump(), nullptr, true, false,
                                                           m_node + "/language_selection_panel");
            return made != nullptr ? &made->selectionPanel() : nullptr;
        },
        true, true);
    if (m_list != nullptr)
    {
        m_selection = made;
        m_list->panelWindow()->showWindow(true);
    }
}

bool CLanguageOptionsPanel::applyOptions()
{
    try
    {
        if (ILanguageSelectionPanel* selection = list())
            selection->applySelection();
        // Also true without a living list. The switch runs later from the event loop, so an
        // exception in it does not reach this catch.
        return true;
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return false;
    }
}

}  // namespace Poker::forms
