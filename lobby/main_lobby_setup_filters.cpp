// The lobby's filter row (background, filter panels, filter check boxes, the filter button and
// the name filter) and its create-table, my-tournaments and support buttons.
#include "lobby/main_lobby.h"

#include "lobby/main_lobby_binding.h"
#include "scl/window.h"

namespace Poker::forms
{

namespace
{

// The name filter takes no more than this.
constexpr std::int32_t kNameFilterLength = 30;

}  // namespace

void CMainLobby::setupFilterRow()
{
    const CLobbyBinder bind(*this);
    // A skin without the background leaves one made under an earlier skin in place.
    if (bind.hasNode("/st-filter-background"))
        bind.staticControl(-1, "/st-filter-background", kLobbyShown, m_stFilterBackground);

    createFilterPanels();

    // Every check box of the row is a skin's choice: one it lacks is left out and the next one
    // is bound all the same.
    const struct
    {
        std::int32_t id;
        const char* node;
        const char* textKey;
        Poker::scl::CWidgetCheckBox* box;
    } hidden[] = {
        {10820, "/chkhidefull", "dlg.mainlobby.chkhidefull", &m_chkHideFull},
        {10821, "/chk-hide-empty", "dlg.mainlobby.chk-hide-empty", &m_chkHideEmpty},
        {10822, "/chkshowreg", "dlg.mainlobby.chkshowreg", &m_chkShowReg},
        {10986, "/chkhideplaymoney", "dlg.mainlobby.chkhideplaymoney", &m_chkHidePlayMoney},
    };
    for (const auto& row : hidden)
    {
        if (!bind.hasNode(row.node))
            continue;
        try
        {
            bind.checkBox(row.id, row.node, kLobbyHidden, row.textKey, nullptr, *row.box);
        }
        catch (...)
        {
        }
    }

    // The use-filter box means nothing without the filter button: without the button the box
    // goes too; without the box the button is not bound.
    try
    {
        bind.checkBox(10948, "/chkusefilter", kLobbyShown, "dlg.mainlobby.chkusefilter",
                      "dlg.mainlobby.chkusefilter.tooltip", m_chkUseFilter);
        try
        {
            bind.button(10949, "/btn_filter", kLobbyButton, "dlg.mainlobby.btn-filter",
                        "dlg.mainlobby.btn-filter.tooltip", m_btnFilter);
        }
        catch (...)
        {
            m_chkUseFilter.destroyWindow();
        }
    }
    catch (...)
    {
    }

    if (bind.hasControlNode("/edt_name_filter", &m_edtNameFilter))
    {
        bind.edit(10982, "/edt_name_filter", kLobbyHidden, m_edtNameFilter);
        m_edtNameFilter.setPlaceholderText(bind.text("dlg.mainlobby.edt-name-filter"));
        m_edtNameFilter.setMaxLength(kNameFilterLength);
        applyAutoAdjustTag("/edt_name_filter", m_edtNameFilter);
    }
    if (bind.hasControlNode("/btn_create_table", &m_btnCreateTable))
        bind.button(10983, "/btn_create_table", kLobbyButton, "dlg.mainlobby.btn-create-table", nullptr,
                    m_btnCreateTable);
    // The two share their ids with the menu commands that do the same.
    if (bind.hasControlNode("/btn_my_tournaments", &m_btnMyTournaments))
        bind.buttonWithText(40148, "/btn_my_tournaments", kLobbyHiddenButton, "dlg.mainlobby.btn-gt-my-tourn",
                            m_btnMyTournaments);
    if (bind.hasControlNode("/btn_support", &m_btnSupport))
        bind.buttonWithText(40155, "/btn_support", kLobbyButton, "dlg.mainlobby.btn-support", m_btnSupport);
}

}  // namespace Poker::forms
