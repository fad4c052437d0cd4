/*
 * Offers one choice out of four, stored as a single letter in the tables filter: a scoring kind
 * for Chinese poker, a pot type for other games. Both radio sets are created and placed, then
 * initDialog() shows the one that fits the game type. Loading and saving both go through
 * usedChoices(), which keeps the visible set, the checked radio and the stored letter in
 * agreement.
 */
#include "lobby/filters/tables_view_pot_filter_panel.h"

#include "config/core/game_parameters.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "utils/skinned/tt_filter_tables.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CTablesViewPotFilterPanel::CTablesViewPotFilterPanel(Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::INotificationFeed* pump,
                                                     Poker::utils::TTFilterTables* filter, std::int32_t gameType,
                                                     const CStringUtf8& node)
    : CViewFilterPanelBase(model, pump, filter, node, false),
      m_gameType(gameType),
      m_label(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
    // Both sets are created whatever the game type, because setupControls() dereferences every one
    // of them.
    for (auto& radio : m_pot)
        radio = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
    for (auto& radio : m_scoring)
        radio = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
}

CTablesViewPotFilterPanel::~CTablesViewPotFilterPanel() = default;

bool CTablesViewPotFilterPanel::isChineseLetter(std::int32_t gameType)
{
    return Poker::CGameParameters::isChineseGame(gameType);
}

Poker::utils::TTFilterTables* CTablesViewPotFilterPanel::tablesFilter() const
{
    // Null for a missing filter or one of another kind; initDialog() then checks no radio and
    // apply() writes nothing.
    return dynamic_cast<Poker::utils::TTFilterTables*>(filter());
}

CStringUtf8 CTablesViewPotFilterPanel::captionKey() const
{
    return "dlg.tournaments-view-filter.caption";
}

void CTablesViewPotFilterPanel::setupControls()
{
    CViewFilterPanelBase::setupControls();
    placeStatic(*m_label, "/lbl-pot-type", "dlg.tables-view-filter.caption.pot.type");
    // The table only borrows the radios, which the two member arrays own. Its order matches the
    // letters in usedChoices(), so a radio moved in one place has to move in the other, or its
    // caption would no longer fit the letter it stores.
    const struct
    {
        Poker::scl::CWidgetCheckBox* radio;
        const char* name;
        const char* key;
    } radios[] = {
        {m_pot[0].get(), "/rb-pot-type-any", "dlg.tables-view-filter.caption.pot.any"},
        {m_pot[1].get(), "/rb-pot-type-fixed", "dlg.tables-view-filter.caption.pot.fixed"},
        {m_pot[2].get(), "/rb-pot-type-unlimited", "dlg.tables-view-filter.caption.pot.unlimited"},
        {m_pot[3].get(), "/rb-pot-type-pot-limit", "dlg.tables-view-filter.caption.pot.pot-limit"},
        {m_scoring[0].get(), "/rb-scoring-none", "dlg.tables-view-filter.caption.pot.scoring-none"},
        {m_scoring[1].get(), "/rb-scoring-16", "dlg.tables-view-filter.caption.pot.scoring16"},
        {m_scoring[2].get(), "/rb-scoring-24", "dlg.tables-view-filter.caption.pot.scoring24"},
        {m_scoring[3].get(), "/rb-scoring-26", "dlg.tables-view-filter.caption.pot.scoring26"},
    };
    for (const auto& entry : radios)
        placeCheckBox(*entry.radio, entry.name, entry.key, kRadioStyle);
}

// Pairs each radio of the set in use with its letter, 0 standing for the first, unrestricted
// choice. For a Chinese game the third scoring radio gives 'T'; for another game the third pot
// radio gives 'U'.
std::vector<CViewFilterPanelBase::CRadioChoice> CTablesViewPotFilterPanel::usedChoices() const
{
    if (isChineseLetter(m_gameType))
        return {{m_scoring[0].get(), 0}, {m_scoring[1].get(), 'O'}, {m_scoring[2].get(), 'T'}, {m_scoring[3].get(), 'W'}};
    return {{m_pot[0].get(), 0}, {m_pot[1].get(), 'F'}, {m_pot[2].get(), 'U'}, {m_pot[3].get(), 'P'}};
}

void CTablesViewPotFilterPanel::initDialog()
{
    initPanel([this] {
        // One set of radios is shown, checked and read back: the scoring kinds for every
        // Chinese-poker game, the pot types for the others.
        const bool chinese = isChineseLetter(m_gameType);
        for (const auto& radio : m_scoring)
        {
            // Visibility is changed only on valid controls, and both sets are switched, so exactly
            // one of them is meant to show.
            if (radio->isValid())
                radio->setVisible(chinese);
        }
        for (const auto& radio : m_pot)
        {
            if (radio->isValid())
                radio->setVisible(!chinese);
        }
        if (const Poker::utils::TTFilterTables* model = tablesFilter())
            checkLetter(usedChoices(), model->m_potTypeAdvancedOption);
    });
}

void CTablesViewPotFilterPanel::apply()
{
    // Both sets share this one field, so the letter has meaning only together with the game type.
    // No notification is posted from here.
    if (Poker::utils::TTFilterTables* model = tablesFilter())
        model->m_potTypeAdvancedOption = checkedLetter(usedChoices());
}

}  // namespace Poker::forms
