// The lobby's pot-type, scheduled-type, Sit&Go-type, special-tournament and stakes tab rows.
#include "lobby/main_lobby.h"

#include <initializer_list>

#include "base/exception.h"
#include "lobby/main_lobby_binding.h"

namespace Poker::forms
{

namespace
{


using CTabRow = CLobbyTab;

// The first run fills the row's group in the given order, bound or not, and selects the tab
// whose control id was saved under the key; later runs keep the group's buttons and selection.
// A saved value of 0 or less, or one that is not a number, means no tab.
void rememberTab(Poker::scl::CButtonGroup& group, std::initializer_list<Poker::scl::IButton*> buttons,
                 const char* key)
{
    if (!group.isEmpty())
        return;
    group.addButtons(buttons);
    const std::int32_t saved = savedTabId(key);
    if (saved >= 1)
        group.selectById(saved);
}

}  // namespace

void CMainLobby::setupTypeTabs()
{
    const CLobbyBinder bind(*this);

    if (bind.hasNode("/pot_type_tabs"))
    {
        const CTabRow rows[] = {
            {10929, "/pot_type_tabs/fixed", "dlg.mainlobby.btn-pot-type-fixed", &m_btnPotTypeFixed},
            {10930, "/pot_type_tabs/pot_limit", "dlg.mainlobby.btn-pot-type-pot-limit", &m_btnPotTypePotLimit},
            {10931, "/pot_type_tabs/unlimited", "dlg.mainlobby.btn-pot-type-unlimited", &m_btnPotTypeUnlimited},
            {10932, "/pot_type_tabs/all", "dlg.mainlobby.btn-pot-type-all", &m_btnPotTypeAll},
        };
        // A tab the skin lacks keeps its place in the group, so indexes stay those of the row.
        for (const CTabRow& row : rows)
        {
            if (bind.hasNode(row.node))
                bind.button(row.id, row.node, kLobbyButton, row.textKey, nullptr, *row.button);
        }
        rememberTab(m_potTypeTabs,
                    {&m_btnPotTypeFixed, &m_btnPotTypePotLimit, &m_btnPotTypeUnlimited, &m_btnPotTypeAll, nullptr},
                    "Lobby/PotType");
    }

    if (bind.hasNode("/scheduled_type_tabs"))
    {
        const CTabRow rows[] = {
            {10067, "/scheduled_type_tabs/all", "dlg.mainlobby.btn-scheduled-type-all", &m_btnScheduledTypeAll},
            {10068, "/scheduled_type_tabs/regular", "dlg.mainlobby.btn-scheduled-type-regular",
             &m_btnScheduledTypeRegular},
            {10069, "/scheduled_type_tabs/freeroll", "dlg.mainlobby.btn-scheduled-type-freeroll",
             &m_btnScheduledTypeFreeroll},
            {10070, "/scheduled_type_tabs/satellite", "dlg.mainlobby.btn-scheduled-type-satellite",
             &m_btnScheduledTypeSatellite},
            {10071, "/scheduled_type_tabs/special", "dlg.mainlobby.btn-scheduled-type-special",
             &m_btnScheduledTypeSpecial},
            // The Sit&Go tab shares its caption with the game-type bar's Sit&Go button.
            {10072, "/scheduled_type_tabs/sng", "dlg.mainlobby.btn-gt-sit-n-go", &m_btnScheduledTypeSng},
            {10073, "/scheduled_type_tabs/completed", "dlg.mainlobby.btn-scheduled-completed",
             &m_btnScheduledCompleted},
            {10074, "/scheduled_type_tabs/running", "dlg.mainlobby.btn-scheduled-running", &m_btnScheduledRunning},
            {10075, "/scheduled_type_tabs/in-a-day", "dlg.mainlobby.btn-scheduled-in-a-day", &m_btnScheduledInADay},
            {10076, "/scheduled_type_tabs/in-a-hour", "dlg.mainlobby.btn-scheduled-in-a-hour", &m_btnScheduledInAHour},
            {10077, "/scheduled_type_tabs/late-reg", "dlg.mainlobby.btn-scheduled-late-reg", &m_btnScheduledLateReg},
            {10078, "/scheduled_type_tabs/multi-flight-qualifying",
             "dlg.mainlobby.btn-scheduled-type-multi-flight-qualifying", &m_btnScheduledTypeMultiFlightQualifying},
            {10079, "/scheduled_type_tabs/private", "dlg.mainlobby.btn-scheduled-type-private",
             &m_btnScheduledTypePrivate},
        };
        for (const CTabRow& row : rows)
            bindRemovableTab(row.id, row.node, row.textKey, *row.button);
        rememberTab(m_scheduledTypeTabs,
                    {&m_btnScheduledTypeAll, &m_btnScheduledTypeRegular, &m_btnScheduledTypeFreeroll,
                     &m_btnScheduledTypeSatellite, &m_btnScheduledTypeSpecial, &m_btnScheduledTypeSng,
                     &m_btnScheduledCompleted, &m_btnScheduledRunning, &m_btnScheduledInADay, &m_btnScheduledInAHour,
                     &m_btnScheduledLateReg, &m_btnScheduledTypeMultiFlightQualifying, &m_btnScheduledTypePrivate,
                     nullptr},
                    "Lobby/ScheduledType");
    }

    // A skin that offers the Sit&Go or the special-tournament row describes all of its tabs: a
    // missing one ends the set-up.
    if (bind.hasNode("/sng_type_tabs"))
    {
        const CTabRow rows[] = {
            {10972, "/sng_type_tabs/all", "dlg.mainlobby.btn-sng-type-all", &m_btnSngTypeAll},
            {10973, "/sng_type_tabs/single_table", "dlg.mainlobby.btn-sng-type-single-table", &m_btnSngTypeSingleTable},
            {10974, "/sng_type_tabs/multiple_tables", "dlg.mainlobby.btn-sng-type-multiple-tables",
             &m_btnSngTypeMultipleTables},
            {10975, "/sng_type_tabs/heads_up", "dlg.mainlobby.btn-sng-type-heads-up", &m_btnSngTypeHeadsUp},
            {10976, "/sng_type_tabs/satellite", "dlg.mainlobby.btn-sng-type-satellite", &m_btnSngTypeSatellite},
            {10977, "/sng_type_tabs/special", "dlg.mainlobby.btn-sng-type-special", &m_btnSngTypeSpecial},
        };
        for (const CTabRow& row : rows)
            bind.button(row.id, row.node, kLobbyButton, row.textKey, nullptr, *row.button);
        rememberTab(m_sngTypeTabs,
                    {&m_btnSngTypeAll, &m_btnSngTypeSingleTable, &m_btnSngTypeMultipleTables, &m_btnSngTypeHeadsUp,
                     &m_btnSngTypeSatellite, &m_btnSngTypeSpecial, nullptr},
                    "Lobby/SnGType");
    }

    if (bind.hasNode("/special_tourn_type_tabs"))
    {
        const CTabRow rows[] = {
            {10978, "/special_tourn_type_tabs/all", "dlg.mainlobby.btn-special-tourn-type.all",
             &m_btnSpecialTournTypeAll},
            {10979, "/special_tourn_type_tabs/pro_duel", "dlg.mainlobby.btn-special-tourn-type.pro-duel",
             &m_btnSpecialTournTypeProDuel},
            {10980, "/special_tourn_type_tabs/zorvic", "dlg.mainlobby.btn-special-tourn-type.zorvic",
             &m_btnSpecialTournTypeZorvic},
        };
        for (const CTabRow& row : rows)
            bind.button(row.id, row.node, kLobbyButton, row.textKey, nullptr, *row.button);
        rememberTab(m_specialTournTypeTabs,
                    {&m_btnSpecialTournTypeAll, &m_btnSpecialTournTypeProDuel, &m_btnSpecialTournTypeZorvic, nullptr},
                    "Lobby/SpecialTournType");
    }

    // The stakes row stops at the first tab the skin lacks and the set-up goes on; its group is
    // filled later, and only when all five tabs have windows.
    const CTabRow stakes[] = {
        {10958, "/stakes_tabs/all", "dlg.mainlobby.btn-stakes-all", &m_btnStakesAll},
        {10959, "/stakes_tabs/high", "dlg.mainlobby.btn-stakes-high", &m_btnStakesHigh},
        {10960, "/stakes_tabs/medium", "dlg.mainlobby.btn-stakes-medium", &m_btnStakesMedium},
        {10961, "/stakes_tabs/low", "dlg.mainlobby.btn-stakes-low", &m_btnStakesLow},
        {10962, "/stakes_tabs/micro", "dlg.mainlobby.btn-stakes-micro", &m_btnStakesMicro},
    };
    try
    {
        for (const CTabRow& row : stakes)
            bind.button(row.id, row.node, kLobbyButton, row.textKey, nullptr, *row.button);
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
}

}  // namespace Poker::forms
