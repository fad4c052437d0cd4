/*
 * Shows two check lists, tournament kinds and tournament states, over the lobby's tournaments
 * filter and writes clicks straight back into it. setupControls settles which kinds get a row,
 * getCellCount and fillCell turn the rows and the filter's sets into cells, and onCellClick
 * toggles one value and commits it. Both sets follow one convention: an empty set means all, and
 * value 0 is the row that stands for it. The filter is fetched anew for each cell and click and
 * may be null, and lists the class does not own are left to the base.
 */
#include "lobby/filters/tournaments_filter_combined_panel.h"

#include <exception>
#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "base/xml/xml_elem.h"
#include "config/text_utils.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "scl/widget_touched_list_view.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;
using Poker::utils::TTFilterTournaments;

zad::base::logging::CLogger g_logger("Client.TournamentsFilterCombinedPanel");

// The list objects exist from the constructor on, so a non-null pointer does not yet mean that the
// control has a window; isValid settles that.
bool tournamentsFilterCombinedPanelExists(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// Kinds in row order for a skin that declares none. The numbers index the keys in subTypeKey, not
// the rows: row 2 holds 4, which is the satellite text. 5 and 6 are not among them, so they get a
// row only when the skin names them.
constexpr std::int32_t kDefaultSubTypes[] = {0, 1, 4, 2, 3, 7, 8, 9};

// The range check matters because the values can come from the skin, which may declare any
// integer: 4 gives the satellite key, 12 gives null, and fillCell then leaves the text alone.
const char* subTypeKey(std::int32_t value)
{
    static const char* const keys[] = {
        "dlg.tournament-subtype-panel.chk-all",       "dlg.tournament-subtype-panel.chk-regular",
        "dlg.tournament-subtype-panel.chk-freeroll",  "dlg.tournament-subtype-panel.chk-sit-and-go",
        "dlg.tournament-subtype-panel.chk-satellite", "dlg.tournament-subtype-panel.chk-special",
        "dlg.tournament-subtype-panel.chk-time-crunch", "dlg.tournament-subtype-panel.chk-scheduled",
        "dlg.tournament-subtype-panel.chk-multi-flight-qualifying", "dlg.tournament-subtype-panel.chk-private"};
    return value >= 0 && value <= 9 ? keys[value] : nullptr;
}

// The index is the row number and the letter is the value kept in the filter's state set.
// stateOfRow and fillCell both read this table, so reordering it moves text and meaning together.
// Case matters: 'd' is in 1 day, 'D' is completed.
const struct
{
    std::int32_t letter;
    const char* key;
} kStateRows[] = {
    {0, "dlg.tournament-state-panel.chk-all"},
    {'G', "dlg.tournament-state-panel.chk-registering"},
    {'l', "dlg.tournament-state-panel.chk-late-registration"},
    {'h', "dlg.tournament-state-panel.chk-in-1-hour"},
    {'d', "dlg.tournament-state-panel.chk-in-1-day"},
    {'R', "dlg.tournament-state-panel.chk-running"},
    {'D', "dlg.tournament-state-panel.chk-completed"},
};
constexpr std::int32_t kStateRowCount = static_cast<std::int32_t>(sizeof(kStateRows) / sizeof(kStateRows[0]));
}  // namespace

// The default kinds are filled in here already, so subTypes() and getCellCount have an answer
// before setupControls has run.
CTournamentsFilterCombinedPanel::CTournamentsFilterCombinedPanel(Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 FilterChanged onFilterChanged,
                                                                 SizeChanged onSizeChanged)
    : CFilterCombinedPanelBase(model, pump, std::move(onFilterChanged), std::move(onSizeChanged)),
      m_subTypes(std::begin(kDefaultSubTypes), std::end(kDefaultSubTypes)),
      m_subTypeCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_subTypeList(std::make_unique<Poker::scl::CWidgetTouchedListView>(this, false)),
      m_stateCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_stateList(std::make_unique<Poker::scl::CWidgetTouchedListView>(this, false))
{
    m_subTypeList->setQuickListMode(true);
    m_stateList->setQuickListMode(true);
}

// The member widgets are destroyed after this body but before the base destructor runs, so leaving
// the section to the base would let it outlive the lists it refers to.
CTournamentsFilterCombinedPanel::~CTournamentsFilterCombinedPanel()
{
    // The section lists the controls: it goes before them.
    clearSection();
}

CStringUtf8 CTournamentsFilterCombinedPanel::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/tournaments_filter_combined_panel_xphone"
                                     : "/tournaments_filter_combined_panel";
}

bool CTournamentsFilterCombinedPanel::hasScheduledTypeSelector() const
{
    return tournamentsFilterCombinedPanelExists(m_subTypeList.get());
}

// Row 1 gives 'G' and row 7 gives -1. No letter is negative, so -1 cannot be taken for a state,
// while 0 is a real answer, the all row.
std::int32_t CTournamentsFilterCombinedPanel::stateOfRow(std::int32_t row)
{
    return row >= 0 && row < kStateRowCount ? kStateRows[row].letter : -1;
}

void CTournamentsFilterCombinedPanel::readSubTypes()
{
    const CStringUtf8 path = getSkinNodeName() + "/sub-type";
    const zad::base::xml::CXmlElem node = getResLoader().findNode(path);
    // Without the attribute m_subTypes stays as setupControls left it, that is, at the defaults.
    if (!node.hasAttribute("self-declared-types"))
        return;
    std::vector<std::int32_t> declared;
    for (const CStringUtf8& piece : splitString(node.attribute("self-declared-types").value(), ';'))
    {
        // A piece that is no number is a skin error: it is left out, the others stay.
        try
        {
            // Order and duplicates are kept as declared, since each entry becomes one row:
            // "0;4;x;1" yields the rows 0, 4 and 1.
            declared.push_back(piece.toInt32(10));
        }
        catch (const std::exception& error)
        {
            if (g_logger.level() <= zad::base::logging::kLevelWarn)
            {
                CStringUtf8 text("Tournament kind left out of ");
                text += path;
                text += ": ";
                text += error.what();
                g_logger.log(zad::base::logging::kLevelWarn, text.c_str());
            }
        }
    }
    // The new list replaces the old one whole and only after the loop. If every piece was left
    // out, the kind list has no rows.
    m_subTypes = std::move(declared);
}

void CTournamentsFilterCombinedPanel::setupControls()
{
    CFilterCombinedPanelBase::setupControls();
    // Back to the defaults before the skin is read, so that kinds declared by an earlier setup do
    // not linger when the present skin declares none.
    m_subTypes.assign(std::begin(kDefaultSubTypes), std::end(kDefaultSubTypes));
    setupFoldingLists(
        {
            {m_subTypeList.get(), kSubTypeListId, "/sub-type", m_subTypeCaption.get(), "/lbl-sub-type-caption",
             "dlg.tournaments-filter-panel.lbl-sub-type-caption"},
            {m_stateList.get(), kStateListId, "/state-list", m_stateCaption.get(), "/lbl-state-caption",
             "dlg.tournaments-filter-panel.lbl-state-caption"},
        },
        [this](Poker::scl::CWidgetTouchedListView* list) {
            // Only the kind list has rows that depend on the skin; the states are fixed by
            // kStateRows.
            if (list == m_subTypeList.get())
                readSubTypes();
        });
}

void CTournamentsFilterCombinedPanel::updateFromFilter()
{
    CFilterCombinedPanelBase::updateFromFilter();
    refreshLists({m_subTypeList.get(), m_stateList.get()});
}

void CTournamentsFilterCombinedPanel::onSectionToggled(bool collapsed)
{
    // The captions are matched to their lists first; the base call stands outside the guarded
    // block and follows it.
    zad::base::callGuarded("CTournamentsFilterCombinedPanel::onSectionToggled", [&] {
        showCaptionsWithLists(
            {{m_subTypeCaption.get(), m_subTypeList.get()}, {m_stateCaption.get(), m_stateList.get()}});
    });
    CFilterCombinedPanelBase::onSectionToggled(collapsed);
}

std::int32_t CTournamentsFilterCombinedPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    if (list != nullptr && list == m_subTypeList.get())
        return static_cast<std::int32_t>(m_subTypes.size());
    if (list != nullptr && list == m_stateList.get())
        return kStateRowCount;
    return CFilterCombinedPanelBase::getCellCount(list);
}

void CTournamentsFilterCombinedPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row,
                                               std::int32_t subCell, bool selected,
                                               Poker::scl::CTouchedListViewCellData& data)
{
    // Null is tested apart from the comparisons, and a foreign list goes to the base with its
    // arguments untouched.
    if (list == nullptr || (list != m_subTypeList.get() && list != m_stateList.get()))
    {
        CFilterCombinedPanelBase::fillCell(list, row, subCell, selected, data);
        return;
    }
    zad::base::callGuarded("CTournamentsFilterCombinedPanel::fillCell", [&] {
        const TTFilterTournaments* model = tournamentsFilter();
        const char* key = nullptr;
        bool marked = false;
        if (list == m_subTypeList.get())
        {
            // Rows are checked against the current vector, whose size depends on the skin, and a
            // row outside it leaves the cell data as it came.
            if (row < 0 || static_cast<std::size_t>(row) >= m_subTypes.size())
                return;
            const std::int32_t value = m_subTypes[static_cast<std::size_t>(row)];
            key = subTypeKey(value);
            // No set contains 0 for all, so that row is marked by the set being empty. With {4}
            // chosen, the row of value 4 is marked and the all row is not; without a filter no row
            // is.
            marked = model != nullptr && (value == 0 ? model->m_scheduledTypes.empty() : model->hasScheduledType(value));
        }
        else
        {
            if (row < 0 || row >= kStateRowCount)
                return;
            key = kStateRows[row].key;
            marked = model != nullptr &&
                     Poker::utils::isFilterValueSelected(model->m_tournamentStates, kStateRows[row].letter);
        }
        // A kind without a text keeps the cell's text as it is.
        if (Poker::scl::CTouchedListViewCellItem* item = data.item("leftText"); item != nullptr && key != nullptr)
            item->text = getString(key);
        // Reached for a kind without a text too, so such a row still shows whether it is chosen.
        markRow(list, marked, data);
    });
}

void CTournamentsFilterCombinedPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row,
                                                  std::int32_t subCell, const Poker::scl::CPoint& point)
{
    // A return in here ends the guarded block alone: the base handler below gets the click in each
    // case, also for this class's own lists and when nothing changed.
    zad::base::callGuarded("CTournamentsFilterCombinedPanel::onCellClick", [&] {
        TTFilterTournaments* model = tournamentsFilter();
        if (model == nullptr || list == nullptr || (list != m_subTypeList.get() && list != m_stateList.get()))
            return;
        Poker::utils::TTFilter::IntSet* set = nullptr;
        std::int32_t value = -1;
        if (list == m_subTypeList.get())
        {
            if (row < 0 || static_cast<std::size_t>(row) >= m_subTypes.size())
                return;
            set = &model->m_scheduledTypes;
            value = m_subTypes[static_cast<std::size_t>(row)];
        }
        else
        {
            value = stateOfRow(row);
            if (value < 0)
                return;
            set = &model->m_tournamentStates;
        }
        // A click toggles. With {1} chosen, the row of value 4 adds 4, while the row of value 1
        // takes 1 out again, and a set left empty reads as all.
        if (value == 0)
        {
            // All again while all is chosen: nothing changed, nothing to tell.
            if (set->empty())
                return;
            Poker::utils::addFilterValue(*set, 0);
        }
        else if (set->count(value) != 0)
            Poker::utils::removeFilterValue(*set, value);
        else
            Poker::utils::addFilterValue(*set, value);
        // Both lists end here, and only after the set was really touched, since the early returns
        // above skip it.
        commitFilterChange();
    });
    CFilterCombinedPanelBase::onCellClick(list, row, subCell, point);
}

void CTournamentsFilterCombinedPanel::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    // The base sees the notification as well, whatever its type, after this class has refreshed
    // its lists.
    switch (notification.type())
    {
    case Poker::cdm::NTRulesConfig:
    case Poker::cdm::NTTournamentsFilterChanged:
        updateFromFilter();
        break;
    default:
        break;
    }
    CFilterCombinedPanelBase::dispatchNotification(notification);
}

}  // namespace Poker::forms
