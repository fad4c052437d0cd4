/*
 * Builds the lobby's filter pop-ups, in which a click changes the filter object directly and the
 * boxes are then set to match it. CCheckBoxFilterPanel lays out the background, the close button
 * and whatever setupStatics and setupBoxes add, and hides itself on a press outside the
 * background. Four panels differ only in their box table and the set they edit, and share
 * CSetFilterPanel; satellites, table sizes and game types bring their own box code. In the panels
 * that edit a set, an empty set means no restriction and shows as a checked "all" or "any" box.
 * The filters are borrowed by pointer and may be null, and then a click changes no filter.
 */
#include "lobby/filters/check_box_filter_panels.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <string>
#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "scl/int_clamp.h"
#include "scl/position.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "utils/game_type_lists.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;
constexpr std::uint32_t kCheckBoxFilterPanelsButtonStyle = 11;
// Given only to the row static, whose window is there for growBackground to read its height.
constexpr std::uint32_t kHiddenStyle = 0x40;

// A control whose skin node was missing exists as an object but has no valid window. Box states
// and positions are touched only after this test.
bool checkBoxFilterPanelsExists(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

CStringUtf8 decimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// Boxes of the member tables, "all" first.
std::vector<CFilterBoxSpec> blindsBoxes()
{
    // Each entry holds the skin node, the text key, the filter value and whether the box may be
    // missing from the skin. Value 0 marks the "all" box, which onCheck handles apart, so no real
    // level may use 0. The values run from 4 for low down to 1 for ultra, against the order on
    // screen.
    return {{"/chk_all", "dlg.table-blinds-panel.chk-all", 0, false},
            {"/chk_low", "dlg.table-blinds-panel.chk-low", 4, false},
            {"/chk_medium", "dlg.table-blinds-panel.chk-medium", 3, false},
            {"/chk_high", "dlg.table-blinds-panel.chk-high", 2, false},
            {"/chk_ultra", "dlg.table-blinds-panel.chk-ultra", 1, false}};
}
std::vector<CFilterBoxSpec> tableBuyInBoxes()
{
    // The ultra box is optional here: in a skin without its node it gets no window and is passed
    // over later.
    return {{"/chk_all", "dlg.table-buy-in-panel.chk-all", 0, false},
            {"/chk_low", "dlg.table-buy-in-panel.chk-low", 4, false},
            {"/chk_medium", "dlg.table-buy-in-panel.chk-medium", 3, false},
            {"/chk_high", "dlg.table-buy-in-panel.chk-high", 2, false},
            {"/chk_ultra", "dlg.table-buy-in-panel.chk-ultra", 1, true}};
}
std::vector<CFilterBoxSpec> tournamentStateBoxes()
{
    // The values are character codes, and case matters: 'd' (100) is the box for one day, 'D' (68)
    // the one for completed.
    return {{"/chk_all", "dlg.tournament-state-panel.chk-all", 0, false},
            {"/chk_late_registration", "dlg.tournament-state-panel.chk-late-registration", 'l', false},
            {"/chk_in_1_hour", "dlg.tournament-state-panel.chk-in-1-hour", 'h', false},
            {"/chk_in_1_day", "dlg.tournament-state-panel.chk-in-1-day", 'd', false},
            {"/chk_running", "dlg.tournament-state-panel.chk-running", 'R', false},
            {"/chk_completed", "dlg.tournament-state-panel.chk-completed", 'D', false},
            {"/chk_sng", "dlg.tournament-state-panel.chk-sng", 'N', true}};
}
std::vector<CFilterBoxSpec> tournamentBuyInBoxes()
{
    // Freeroll takes 5 and so extends the scale of 4 to 1 used for the stakes. The "all" box
    // borrows its text from the blinds panel.
    return {{"/chk_all", "dlg.table-blinds-panel.chk-all", 0, false},
            {"/chk_freeroll", "dlg.tournament-buy-in-panel.chk-freeroll", 5, false},
            {"/chk_low", "dlg.tournament-buy-in-panel.chk-low", 4, false},
            {"/chk_medium", "dlg.tournament-buy-in-panel.chk-medium", 3, false},
            {"/chk_high", "dlg.tournament-buy-in-panel.chk-high", 2, false},
            {"/chk_ultra", "dlg.tournament-buy-in-panel.chk-ultra", 1, false}};
}
std::vector<CFilterBoxSpec> buyInTypeBoxes()
{
    // "All" has to stay first in this table as in the others; CSetFilterPanel::onCheck depends on
    // it.
    return {{"/chk_all", "dlg.tournament-buy-in-type-panel.chk-all", 0, false},
            {"/chk_freeze_out", "dlg.tournament-buy-in-type-panel.chk-freeze-out", 1, false},
            {"/chk_rebuy", "dlg.tournament-buy-in-type-panel.chk-rebuy", 2, false},
            {"/chk_add_on", "dlg.tournament-buy-in-type-panel.chk-add-on", 3, false}};
}

// Turns a filter that may be null into a pointer to one of its sets, also null then, so the set
// panels need to test only the field. Applying the member pointer to a null filter would be
// undefined.
template <typename Filter, typename Member>
Poker::utils::TTFilter::IntSet* fieldOf(Filter* filter, Member member)
{
    return filter != nullptr ? &(filter->*member) : nullptr;
}
}  // namespace

// ---- The shared pop-up ----

CCheckBoxFilterPanel::CCheckBoxFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                           Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& caption)
    : CWidgetPokerPanel(model, pump, holder, true),
      m_caption(caption),
      m_background(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_close(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

// Defaulted here, where the widget types are complete.
CCheckBoxFilterPanel::~CCheckBoxFilterPanel() = default;

CStringUtf8 CCheckBoxFilterPanel::getSkinNodeName() const
{
    const CStringUtf8 node = baseNode();
    // An empty name is returned as it is; otherwise a phone would get the bare suffix as its node.
    // A game type panel without any filter is such a case. With a name, "/table_game_type_panel"
    // becomes "/table_game_type_panel_xphone" on a phone.
    if (node.empty())
        return node;
    return Poker::cc::isPhoneIdiom() ? node + "_xphone" : node;
}

void CCheckBoxFilterPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    loader.applyStaticProperties(this, -1, node + "/st_checkboxes_bg", 0, CStringUtf8(), *m_background);
    // The statics come before the boxes because the table size panel ends its setupBoxes with
    // growBackground, which needs the windows of the background and the row.
    setupStatics();
    // The caption of the panel is the text of its close button.
    loader.applyButtonProperties(this, 0, node + "/btn_close", kCheckBoxFilterPanelsButtonStyle, m_caption, *m_close, CStringUtf8(), true);
    setupBoxes();
}

bool CCheckBoxFilterPanel::skinBox(Poker::scl::CWidgetCheckBox& box, const char* name, std::int32_t id,
                                   std::uint32_t style, const CStringUtf8& text, bool optional)
{
    // Only an optional box is tested for its node. When it is missing the box stays without a
    // window, which later code finds out through checkBoxFilterPanelsExists and not through this
    // result.
    if (optional && !controlHasSkinNode(name, &box))
        return false;
    getResLoader().applyCheckBoxProperties(this, id, getSkinNodeName() + name, style, text, box);
    return true;
}

void CCheckBoxFilterPanel::applyRowStatics(Poker::scl::CWidgetStatic& sliding, Poker::scl::CWidgetStatic& notSliding,
                                           Poker::scl::CWidgetStatic& row)
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // Pairs each label with its node and style. A node the skin lacks is skipped, so
    // growBackground has to test the row and the fillet again.
    const std::pair<Poker::scl::CWidgetStatic*, std::pair<const char*, std::uint32_t>> statics[] = {
        {&sliding, {"/st_checkboxes_bg_sliding_fillet", 0}},
        {&notSliding, {"/st_checkboxes_bg_not_sliding_fillet", 0}},
        {&row, {"/st_row", kHiddenStyle}}};
    for (const auto& [label, spec] : statics)
    {
        if (loader.hasNode(node + spec.first))
            loader.applyStaticProperties(this, -1, node + spec.first, spec.second, CStringUtf8(), *label);
    }
}

void CCheckBoxFilterPanel::growBackground(std::size_t rows, const Poker::scl::CWidgetStatic* row,
                                          Poker::scl::CWidgetStatic* sliding)
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    Poker::scl::CWidgetStatic* background = this->background();
    // With no rows, or without a row to measure, the background keeps the size the skin gave it.
    if (rows == 0 || !checkBoxFilterPanelsExists(row) || !checkBoxFilterPanelsExists(background))
        return;
    // The starting height is read from the skin and not from the window. A second set-up would
    // otherwise add the rows to a background that has already grown.
    Poker::scl::CPosition skinned;
    if (!loader.loadPosition(node + "/st_checkboxes_bg", skinned))
        return;
    const std::int64_t h0 = skinned.height;
    const std::int64_t rowHeight = row->windowRect().height;
    // A skin height of 120 with 6 rows of 30 gives 300. The sum is made in 64 bits and then
    // clamped, so a large row count cannot overflow it.
    const std::int32_t height = Poker::scl::clampToInt(h0 + static_cast<std::int64_t>(rows) * rowHeight);
    Poker::scl::CImageList& images = background->images();
    const Poker::scl::CImage* current = background->cellFor(background->imageColumn(), background->imageRow());
    if (current == nullptr || current->isNull() || height <= 0)
        return;
    // Only the height changes; the width is that of the cell currently shown.
    images.resize(current->width(), height);
    background->updateImage();
    // The background's window follows its grown picture.
    Poker::scl::CPosition rect = background->windowRect();
    rect.height = height;
    background->setWindowRect(rect);
    // The stored position is kept in step with the window, since other code reads currentPosition
    // instead of asking the window.
    background->currentPosition = rect;

    if (checkBoxFilterPanelsExists(sliding))
    {
        const std::int64_t h1 = background->windowRect().height;
        Poker::scl::CPosition fillet = sliding->windowRect();
        fillet.y = Poker::scl::clampToInt(std::int64_t{fillet.y} + h0 - h1);
        sliding->setWindowRect(fillet);
        sliding->currentPosition = fillet;
    }
}

void CCheckBoxFilterPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CCheckBoxFilterPanel::onClick", [&] {
        // Only the close button is handled; other buttons do nothing here.
        if (button != nullptr && button == m_close.get())
            hidePanel(0);
    });
}

void CCheckBoxFilterPanel::onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right)
{
    CWidgetPokerPanel::onMouseDown(pos, left, right);
    zad::base::callGuarded("CCheckBoxFilterPanel::onMouseDown", [&] {
        // The press comes in the form's coordinates, the background's place in its parent's.
        auto* form = qobject_cast<QWidget*>(object());
        // Null when the skin gave no background; the branch below then takes every press as one
        // outside.
        auto* background = checkBoxFilterPanelsExists(m_background.get()) ? qobject_cast<QWidget*>(m_background->object()) : nullptr;
        if (form == nullptr || background == nullptr)
        {
            hidePanel(0);
            return;
        }
        // Both places are brought to global coordinates before they are compared. With the form at
        // (200, 100), a press at (50, 40) lies at (250, 140), inside a background at (210, 120) of
        // 150 by 200, and the panel stays. A press at (5, 5) lies at (205, 105), outside, and
        // hides it.
        const QRect area(background->mapToGlobal(QPoint(0, 0)), background->size());
        if (!area.contains(form->mapToGlobal(QPoint(pos.x, pos.y))))
            hidePanel(0);
    });
}

// ---- Panels over one set ----

CSetFilterPanel::CSetFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                 Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& caption, const char* node,
                                 std::vector<CFilterBoxSpec> specs, Poker::utils::TTFilter::IntSet* field)
    : CCheckBoxFilterPanel(model, pump, holder, caption), m_node(node), m_specs(std::move(specs)), m_field(field)
{
    // One box per spec at the same index, made once and kept for the life of the panel. The other
    // methods rely on m_specs and m_boxes running in parallel. The loop reads m_specs because the
    // specs argument has been moved from.
    for (std::size_t i = 0; i < m_specs.size(); ++i)
        m_boxes.push_back(std::make_unique<Poker::scl::CWidgetCheckBox>(this));
}

CSetFilterPanel::~CSetFilterPanel() = default;

Poker::scl::CWidgetCheckBox* CSetFilterPanel::box(std::size_t index) const
{
    return index < m_boxes.size() ? m_boxes[index].get() : nullptr;
}

void CSetFilterPanel::setupBoxes()
{
    for (std::size_t i = 0; i < m_specs.size(); ++i)
    {
        // The boxes all get the id -1, so onCheck recognises them by address.
        const CFilterBoxSpec& spec = m_specs[i];
        skinBox(*m_boxes[i], spec.node, -1, kBoxStyle, getString(spec.textKey), spec.optional);
    }
    // A panel that sets m_statesAtInit shows its states from initDialog instead.
    if (!m_statesAtInit)
        showFieldStates();
}

void CSetFilterPanel::showFieldStates()
{
    // Without a filter the boxes keep the state they have.
    if (m_field == nullptr)
        return;
    for (std::size_t i = 0; i < m_specs.size(); ++i)
    {
        if (checkBoxFilterPanelsExists(m_boxes[i].get()))
            m_boxes[i]->setChecked(Poker::utils::isFilterValueSelected(*m_field, m_specs[i].value), false);
    }
}

// Handles a click in three steps: a value box flips its value in the set, the "all" box lifts the
// restriction, and finally "all" is set again from whether the set is empty.
void CSetFilterPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CSetFilterPanel::onCheck", [&] {
        if (m_field == nullptr || checkBox == nullptr)
            return;
        Poker::scl::CWidgetCheckBox* all = nullptr;
        bool valueBox = false;
        for (std::size_t i = 0; i < m_specs.size(); ++i)
        {
            const std::int32_t value = m_specs[i].value;
            if (value == 0)
            {
                // Remembered for the last step. The loop ends at the clicked box, so this works
                // only because "all" stands first in the tables; further down it would still be
                // null for clicks on earlier boxes.
                all = m_boxes[i].get();
                continue;
            }
            if (m_boxes[i].get() != checkBox)
                continue;
            valueBox = true;
            // The decision is the filter's: the box's own new state is not read.
            const bool held = m_field->count(value) != 0;
            if (held)
                Poker::utils::removeFilterValue(*m_field, value);
            else
                Poker::utils::addFilterValue(*m_field, value);
            // Written back explicitly, so the box follows the set whatever the click did to it.
            // With {4, 3} held, a click on low removes 4 and leaves {3}, and the low box ends
            // unchecked.
            checkBox->setChecked(!held, false);
            break;
        }
        if (!valueBox)
        {
            // No box with a nonzero value matched, so this is the "all" box: 0 goes to the filter
            // and the other boxes are unchecked.
            Poker::utils::addFilterValue(*m_field, 0);
            checkBox->setChecked(true, false);
            for (const auto& other : m_boxes)
            {
                if (other.get() != checkBox && checkBoxFilterPanelsExists(other.get()))
                    other->setChecked(false, false);
            }
        }
        // Taken from the set itself: when the last value is removed, as when {3} loses 3, "all"
        // comes on without a click of its own.
        if (checkBoxFilterPanelsExists(all))
            all->setChecked(m_field->empty(), false);
    });
}

// The node, the boxes and the set belong together, because the values in the box table are the
// ones stored in the set. The set panels that follow differ in just these three.
CTableBlindsFilterPanel::CTableBlindsFilterPanel(Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* pump,
                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                 Poker::utils::TTFilterTables* filter, const CStringUtf8& caption)
    : CSetFilterPanel(model, pump, holder, caption, "/table_blinds_panel", blindsBoxes(),
                      fieldOf(filter, &Poker::utils::TTFilterTables::m_stakeTypes))
{
}

CTableBuyInFilterPanel::CTableBuyInFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               Poker::gui::CPokerDialogsHolder* holder,
                                               Poker::utils::TTFilterTables* filter, const CStringUtf8& caption)
    : CSetFilterPanel(model, pump, holder, caption, "/table_buy_in_panel", tableBuyInBoxes(),
                      fieldOf(filter, &Poker::utils::TTFilterTables::m_minBuyInTypes))
{
}

CTournamentStateFilterPanel::CTournamentStateFilterPanel(Poker::cdm::CClientDataModel* model,
                                                         Poker::cc::INotificationFeed* pump,
                                                         Poker::gui::CPokerDialogsHolder* holder,
                                                         Poker::utils::TTFilterTournaments* filter,
                                                         const CStringUtf8& caption)
    : CSetFilterPanel(model, pump, holder, caption, "/tournament_state_panel", tournamentStateBoxes(),
                      fieldOf(filter, &Poker::utils::TTFilterTournaments::m_tournamentStates))
{
    // Set in the body because the flag is a member of the base class, which this class cannot
    // initialise in its list.
    m_statesAtInit = true;
}

void CTournamentStateFilterPanel::initDialog()
{
    CSetFilterPanel::initDialog();
    // setupBoxes left the states alone because of m_statesAtInit, so they are read from the set
    // here, after the base has finished its initialisation.
    showFieldStates();
}

// The buy-in levels are stored in m_stakeTypes. m_buyInTypes is a different set and belongs to the
// panel for freeze-out, rebuy and add-on below.
CTournamentBuyInFilterPanel::CTournamentBuyInFilterPanel(Poker::cdm::CClientDataModel* model,
                                                         Poker::cc::INotificationFeed* pump,
                                                         Poker::gui::CPokerDialogsHolder* holder,
                                                         Poker::utils::TTFilterTournaments* filter,
                                                         const CStringUtf8& caption)
    : CSetFilterPanel(model, pump, holder, caption, "/tournament_buy_in_panel", tournamentBuyInBoxes(),
                      fieldOf(filter, &Poker::utils::TTFilterTournaments::m_stakeTypes))
{
}

CTournamentBuyInTypeFilterPanel::CTournamentBuyInTypeFilterPanel(Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                                 Poker::utils::TTFilterTournaments* filter,
                                                                 const CStringUtf8& caption)
    : CSetFilterPanel(model, pump, holder, caption, "/tournament_buy_in_type_panel", buyInTypeBoxes(),
                      fieldOf(filter, &Poker::utils::TTFilterTournaments::m_buyInTypes))
{
}

// ---- Satellites ----

CTournamentSatelliteFilterPanel::CTournamentSatelliteFilterPanel(Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                                 Poker::utils::TTFilterTournaments* filter,
                                                                 const CStringUtf8& caption)
    : CCheckBoxFilterPanel(model, pump, holder, caption), m_filter(filter)
{
    // Three check boxes act as radio buttons, and the index of each is the m_satelliteType value
    // it stands for.
    for (auto& radio : m_radios)
        radio = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
}

CTournamentSatelliteFilterPanel::~CTournamentSatelliteFilterPanel() = default;

Poker::scl::CWidgetCheckBox* CTournamentSatelliteFilterPanel::radio(std::int32_t value) const
{
    // Null for a value outside 0 to 2.
    return value >= 0 && value < 3 ? m_radios[value].get() : nullptr;
}

void CTournamentSatelliteFilterPanel::setupBoxes()
{
    // The order is the mapping to the filter: include is 0, exclude 1, only 2. Moving a row
    // changes what a click stores.
    const std::pair<const char*, const char*> names[] = {
        {"/chk_include", "dlg.tournament-satellite-panel.chk-include"},
        {"/chk_exclude", "dlg.tournament-satellite-panel.chk-exclude"},
        {"/chk_only", "dlg.tournament-satellite-panel.chk-only"}};
    for (std::int32_t value = 0; value < 3; ++value)
    {
        skinBox(*m_radios[value], names[value].first, -1, kRadioStyle, getString(names[value].second), false);
        // At most one box ends up checked; none does without a filter or when the stored type is
        // outside 0 to 2.
        m_radios[value]->setChecked(m_filter != nullptr && m_filter->m_satelliteType == value, false);
    }
}

void CTournamentSatelliteFilterPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CTournamentSatelliteFilterPanel::onCheck", [&] {
        // The choice is complete with one click, so the panel hides right after and the other two
        // boxes are not updated here. It hides even if no filter took the value.
        for (std::int32_t value = 0; value < 3; ++value)
        {
            if (checkBox != nullptr && checkBox == m_radios[value].get() && m_filter != nullptr)
                m_filter->m_satelliteType = value;
        }
        hidePanel(0);
    });
}

// ---- Table sizes ----

CTableSizeFilterPanel::CTableSizeFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                             Poker::gui::CPokerDialogsHolder* holder,
                                             Poker::utils::TTFilterTables* filter, const CStringUtf8& caption)
    : CTableSizeFilterPanel(model, pump, holder, filter, caption, false)
{
}

// Takes the base filter type, so the same panel can serve other filters than the tables one.
// boxWithoutNode decides whether a count with no place in the skin is dropped or kept as a box
// without a window; the public constructor drops it.
CTableSizeFilterPanel::CTableSizeFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                             Poker::gui::CPokerDialogsHolder* holder, Poker::utils::TTFilter* filter,
                                             const CStringUtf8& caption, bool boxWithoutNode)
    : CCheckBoxFilterPanel(model, pump, holder, caption),
      m_filter(filter),
      m_boxWithoutNode(boxWithoutNode),
      m_sliding(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_notSliding(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_row(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
}

CTableSizeFilterPanel::~CTableSizeFilterPanel() = default;

Poker::scl::CWidgetCheckBox* CTableSizeFilterPanel::box(std::size_t index) const
{
    return index < m_boxes.size() ? m_boxes[index].get() : nullptr;
}

// Gives -1 for an index without a box, as 0 is already the position of "any".
std::int32_t CTableSizeFilterPanel::positionOf(std::size_t index) const
{
    return index < m_positions.size() ? m_positions[index] : -1;
}

std::vector<std::uint32_t> CTableSizeFilterPanel::allowedSeats() const
{
    // The cast is needed because sink() cannot be called on a const panel; nothing is changed
    // through it.
    Poker::cdm::CClientDataModel* data = const_cast<CTableSizeFilterPanel*>(this)->sink().dataModel();
    // Without a data model the list is empty, and "any" is the only box that can appear.
    return data != nullptr ? data->miniConfig().allowedSeatsForGameType(0) : std::vector<std::uint32_t>();
}

void CTableSizeFilterPanel::setupStatics()
{
    applyRowStatics(*m_sliding, *m_notSliding, *m_row);
}

void CTableSizeFilterPanel::setupBoxes()
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    const std::vector<std::uint32_t> seats = allowedSeats();
    // The number of boxes depends on the current list of seats, so each set-up makes them again.
    // Both vectors are cleared together because they share their indexes.
    m_boxes.clear();
    m_positions.clear();
    // Runs one past the list: position 0 is "any" and position i stands for seats[i - 1], while
    // the nodes are numbered from 1. With seats 2, 6 and 9, chk_table_size1 is "any",
    // chk_table_size2 is 2, chk_table_size3 is 6 and chk_table_size4 is 9.
    for (std::size_t i = 0; i <= seats.size(); ++i)
    {
        const CStringUtf8 name = CStringUtf8("/chk_table_size") + decimal(static_cast<std::int64_t>(i) + 1);
        const bool described = loader.hasNode(node + name);
        // A skipped count leaves a gap, which is why m_positions exists: if only chk_table_size3
        // is missing in that example, the boxes have positions 0, 1 and 3.
        if (!m_boxWithoutNode && !described)
            continue;
        auto box = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
        if (!described)
        {
            // The server lists more counts than the skin places: the count keeps its position
            // without a window instead of ending the panel's set-up.
            m_boxes.push_back(std::move(box));
            m_positions.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        const CStringUtf8 text = i == 0 ? getString("dlg.table-size-panel.chk-any") : decimal(seats[i - 1]);
        loader.applyCheckBoxProperties(this, -1, node + name, kBoxStyle, text, *box);
        // "Any" is checked while the filter holds no counts; a count is checked when the filter
        // holds it. Without a filter all boxes start unchecked.
        const bool checked = m_filter != nullptr && (i == 0 ? m_filter->m_maxPlayers.empty()
                                                            : m_filter->m_maxPlayers.count(seats[i - 1]) != 0);
        box->setChecked(checked, false);
        m_boxes.push_back(std::move(box));
        m_positions.push_back(static_cast<std::int32_t>(i));
    }

    // Comes last, when the number of rows is known. Boxes kept without a window count as rows too.
    growBackground(m_boxes.size(), m_row.get(), m_sliding.get());
}

Poker::scl::CWidgetCheckBox* CTableSizeFilterPanel::anyBox() const
{
    // Searched by position, because the first box is a count when the skin has no node for "any".
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
    {
        if (m_positions[i] == 0)
            return m_boxes[i].get();
    }
    return nullptr;
}

void CTableSizeFilterPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CTableSizeFilterPanel::onCheck", [&] {
        if (m_filter == nullptr || checkBox == nullptr)
            return;
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
        {
            if (m_boxes[i].get() != checkBox)
                continue;
            const std::int32_t position = m_positions[i];
            if (position == 0)
            {
                // 0 stands for "any" here, and the other boxes are unchecked to match.
                m_filter->setMaxPlayers(0);
                for (const auto& other : m_boxes)
                {
                    if (other.get() != checkBox && checkBoxFilterPanelsExists(other.get()))
                        other->setChecked(false, false);
                }
                break;
            }
            // The server may have shortened the list since the boxes were made.
            const std::vector<std::uint32_t> seats = allowedSeats();
            // Position 3 in a list of 3 still reads its last entry, while position 4 has nothing
            // behind it and would read past the end.
            if (static_cast<std::size_t>(position) > seats.size())
            {
                // No count stands behind the box any more: it keeps the state it showed.
                checkBox->setChecked(!checkBox->isChecked(), false);
                break;
            }
            // Position 0 was handled above, so the subtraction cannot wrap.
            const std::uint32_t count = seats[static_cast<std::size_t>(position) - 1];
            if (count != 0 && m_filter->m_maxPlayers.count(count) != 0)
            {
                m_filter->removeMaxPlayers(count);
                checkBox->setChecked(false, false);
            }
            else
            {
                m_filter->addMaxPlayers(count);
                checkBox->setChecked(true, false);
            }
            break;
        }
        // Runs after each branch, so "any" agrees with the filter whether a count was added,
        // removed or left alone.
        if (Poker::scl::CWidgetCheckBox* any = anyBox(); checkBoxFilterPanelsExists(any))
            any->setChecked(m_filter->m_maxPlayers.empty(), false);
    });
}

// ---- Game types ----

CGameTypeFilterPanel::CGameTypeFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                           Poker::gui::CPokerDialogsHolder* holder,
                                           Poker::utils::TTFilterTournaments* tournaments,
                                           Poker::utils::TTFilterTables* tables, const CStringUtf8& caption)
    : CCheckBoxFilterPanel(model, pump, holder, caption), m_tournaments(tournaments), m_tables(tables)
{
}

CGameTypeFilterPanel::~CGameTypeFilterPanel() = default;

CStringUtf8 CGameTypeFilterPanel::baseNode() const
{
    // The tournament filter comes first: if both are given, it decides the node here and the
    // states shown by initDialog.
    if (m_tournaments != nullptr)
        return "/tournament_game_type_panel";
    if (m_tables != nullptr)
        return "/table_game_type_panel";
    return CStringUtf8();
}

Poker::scl::CWidgetCheckBox* CGameTypeFilterPanel::box(std::size_t index) const
{
    return index < m_boxes.size() ? m_boxes[index].get() : nullptr;
}

void CGameTypeFilterPanel::setupBoxes()
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // A skin reload makes the boxes again.
    m_boxes.clear();
    // A copy, so appending "any" below does not alter the shared display order.
    std::vector<std::int32_t> codes = Poker::utils::gameTypesDisplayOrder();
    // "Any" goes last, so its box, when the skin has one, is the last in m_boxes. applyClick
    // depends on that.
    codes.push_back(0);
    for (const std::int32_t code : codes)
    {
        const CStringUtf8 name = CStringUtf8("/chk_") + decimal(code);
        // A game type the skin does not place gets no box at all.
        if (!loader.hasNode(node + name))
            continue;
        auto box = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
        const CStringUtf8 text =
            code == 0 ? getString("dlg.tournament-game-type-panel.chk-any") : ::GameType.item(code).text;
        // The id carries the game code: initDialog and onCheck subtract kFirstBoxId to get it
        // back, and the "any" box, with code 0, has exactly kFirstBoxId.
        loader.applyCheckBoxProperties(this, kFirstBoxId + code, node + name, kBoxStyle, text, *box);
        m_boxes.push_back(std::move(box));
    }
}

void CGameTypeFilterPanel::initDialog()
{
    initDialogReportingErrors([this] {
        CCheckBoxFilterPanel::initDialog();
        // The cast gives both branches a common type; the compiler cannot find one by itself for
        // pointers to two different filter classes.
        Poker::utils::TTFilter* filter = m_tournaments != nullptr ? static_cast<Poker::utils::TTFilter*>(m_tournaments)
                                                                  : m_tables;
        if (filter == nullptr)
            return;
        // The states are set only after the base initialisation, so they apply to the boxes that
        // exist by then.
        for (const auto& box : m_boxes)
        {
            if (checkBoxFilterPanelsExists(box.get()))
                box->setChecked(filter->isGameTypeSelected(box->controlId() - kFirstBoxId), false);
        }
    });
}

// Applies one click to one filter, brings the boxes into line with it and stores it. Called once
// for each filter the panel was given.
void CGameTypeFilterPanel::applyClick(Poker::utils::TTFilter& filter, Poker::scl::ICheckBox* checkBox,
                                      std::int32_t code)
{
    if (code == 0)
    {
        filter.setGameType(0);
        // Stops before the last box, which is the clicked "any" box itself; its state is set
        // further down.
        for (std::size_t i = 0; i + 1 < m_boxes.size(); ++i)
        {
            if (checkBoxFilterPanelsExists(m_boxes[i].get()))
                m_boxes[i]->setChecked(false, false);
        }
    }
    else if (std::any_of(m_boxes.begin(), m_boxes.end(), [&](const auto& box) { return box.get() == checkBox; }))
    {
        // The filter decides, not the box: with codes {3, 7} held, a click on 7 leaves {3} and the
        // box ends unchecked. The test above limits this to boxes of the present set-up.
        const bool held = filter.m_gameTypes.count(code) != 0;
        if (held)
            filter.removeGameType(code);
        else
            filter.addGameType(code);
        checkBox->setChecked(!held, false);
    }
    // The id is tested because the last box is an ordinary game type when the skin has no "any"
    // node, and its state must not be overwritten.
    if (!m_boxes.empty() && checkBoxFilterPanelsExists(m_boxes.back().get()) && m_boxes.back()->controlId() == kFirstBoxId)
        m_boxes.back()->setChecked(filter.m_gameTypes.empty(), false);
    // Worked out after the set has changed and before save(), so the stored filter carries the
    // matching flag.
    filter.m_useAdvancedOptions = filter.anyCriterionSet();
    filter.save();
}

void CGameTypeFilterPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CGameTypeFilterPanel::onCheck", [&] {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(checkBox);
        if (window == nullptr)
            return;
        const std::int32_t code = window->controlId() - kFirstBoxId;
        // Two separate tests and no else, so a panel with both filters applies the click to each
        // of them.
        if (m_tournaments != nullptr)
            applyClick(*m_tournaments, checkBox, code);
        if (m_tables != nullptr)
            applyClick(*m_tables, checkBox, code);
    });
}

}  // namespace Poker::forms
