/*
 * Lets a player narrow a cash-table list by table size, speed and three hide flags, all held in
 * one tables filter. setupControls() places the controls, the fill given to initPanel() in
 * initDialog() loads them from the server's lists and the filter, and apply() copies what they
 * show back into the filter. Since apply() reads the controls alone, it depends on that fill
 * having run: otherwise it would overwrite the filter with values the player never saw.
 */
#include "lobby/filters/tables_view_filter_panel.h"

#include <QComboBox>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification_types.h"
#include "scl/control.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_static.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/value_list_combos.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The server's unsigned numbers as the combo fillers take them; a number beyond their range
// cannot be a seat count or a speed and is left out.
std::vector<std::int32_t> asInts(const std::vector<std::uint32_t>& values)
{
    std::vector<std::int32_t> ints;
    for (const std::uint32_t value : values)
    {
        // The test comes before the cast because a larger value would turn negative: 4294967295
        // would become -1 in the combo, while 2147483647 still fits.
        if (value <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            ints.push_back(static_cast<std::int32_t>(value));
    }
    return ints;
}

}  // namespace

// The combos and boxes take this panel as their event sink; the two labels have nothing to report
// and get null. The controls are only created here and get their skin nodes in setupControls().
CTablesViewFilterPanel::CTablesViewFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               Poker::utils::TTFilterTables* filter, const CStringUtf8& node)
    : CViewFilterPanelBase(model, pump, filter, node, false),
      m_speed(std::make_unique<Poker::scl::CWidgetComboBox>(this)),
      m_maxPlayers(std::make_unique<Poker::scl::CWidgetComboBox>(this)),
      m_hideFull(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_hidePlayMoney(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_hideEmpty(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_speedLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_maxPlayersLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
}

CTablesViewFilterPanel::~CTablesViewFilterPanel() = default;

Poker::utils::TTFilterTables* CTablesViewFilterPanel::tablesFilter() const
{
    // Null when the base holds no filter or one of another kind, so each caller tests the result
    // before using it.
    return dynamic_cast<Poker::utils::TTFilterTables*>(filter());
}

CStringUtf8 CTablesViewFilterPanel::captionKey() const
{
    return "dlg.tournaments-view-filter.caption";
}

void CTablesViewFilterPanel::setupControls()
{
    CViewFilterPanelBase::setupControls();
    const Poker::utils::TTFilter* model = filter();
    placeStatic(*m_maxPlayersLabel, "/lbl-max-players", "dlg.tables-view-filter.caption.max-players");
    placeComboBox(*m_maxPlayers, "/cmb-max-players");
    placeStatic(*m_speedLabel, "/lbl-speed", "dlg.tables-view-filter.caption.speed");
    placeComboBox(*m_speed, "/cmb-speed");
    // A missing filter counts as not using the money type, which leaves the play-money box shown.
    const bool moneyType = model != nullptr && model->m_useMoneyType;
    placeCheckBox(*m_hidePlayMoney, "/chk-hide-play-money", "dlg.tournaments-view-filter.chk-hide-play-money",
                  moneyType ? Poker::scl::IControl::StyleHidden : 0);
    placeCheckBox(*m_hideFull, "/chk-hide-full-tables", "dlg.tables-view-filter.chkhidefull", 0);
    placeCheckBox(*m_hideEmpty, "/chk-hide-empty-tables", "dlg.tables-view-filter.chk-hide-empty", 0);
}

void CTablesViewFilterPanel::initDialog()
{
    initPanel([this] {
        const Poker::utils::TTFilterTables* model = tablesFilter();
        Poker::cdm::CClientDataModel* data = sink().dataModel();
        // This return ends only the fill: without a tables filter the combos stay unfilled and the
        // boxes keep their state.
        if (model == nullptr)
            return;
        std::vector<std::uint32_t> seats;
        std::vector<std::uint32_t> speeds;
        // Without a data model both lists stay empty, yet the combos are still filled and a
        // selection is still requested.
        if (data != nullptr)
        {
            seats = data->miniConfig().allowedSeatsForGameType(0);
            speeds = data->miniConfig().get(&CMiniConfigValues::TableAllowedSpeeds);
        }
        QComboBox* sizes = qtCombo(*m_maxPlayers);
        Poker::utils::fillValueListComboBox(sizes, asInts(seats), true, 'H');
        // The combo shows one size, so only the filter's first is looked up, with 0 as the
        // fallback value; the speed below works the same way.
        Poker::utils::selectComboItemByDataOr(sizes, model->firstMaxPlayers(), 0);
        QComboBox* speedList = qtCombo(*m_speed);
        Poker::utils::fillGameSpeedsComboBox(speedList, asInts(speeds), true);
        Poker::utils::selectComboItemByDataOr(speedList, model->firstBaseTimeout(), 0);

        setChecked(*m_hideFull, model->m_hideFull);
        setChecked(*m_hideEmpty, model->m_hideEmpty);
        setChecked(*m_hidePlayMoney, model->m_hidePlayMoney);
        // Repeats the hiding from setupControls() with the flag as it stands now, and touches the
        // control only if it is valid.
        if (model->m_useMoneyType && m_hidePlayMoney->isValid())
            m_hidePlayMoney->setVisible(false);
    });
}

void CTablesViewFilterPanel::apply()
{
    Poker::utils::TTFilterTables* model = tablesFilter();
    if (model == nullptr)
        return;
    model->setMaxPlayers(static_cast<std::uint32_t>(selectedValue(*m_maxPlayers)));
    model->setBaseTimeout(static_cast<std::uint32_t>(selectedValue(*m_speed)));
    model->m_hideFull = isChecked(*m_hideFull);
    model->m_hideEmpty = isChecked(*m_hideEmpty);
    // The hidden box must not count: with m_useMoneyType set, false is stored even if the box is
    // ticked.
    model->m_hidePlayMoney = !model->m_useMoneyType && isChecked(*m_hidePlayMoney);
    // Posted last, so that whoever reacts to it finds all five values already written.
    post(Poker::cdm::NTTablesFilterChanged);
}

}  // namespace Poker::forms
