/*
 * Runs a folding filter panel with two multiple-choice lists, game types and stake classes. The
 * lists keep no choice of their own: fillCell asks the filter for each row's mark, onCellClick
 * changes the filter, and commitFilterChange saves and announces it before the rows are drawn
 * again. setupControls skins the controls and registers them as a section that folds above the
 * bottom anchor, and setupFoldingLists does the same for further lists. Whether the section is
 * open is kept in the settings under a key made from the skin node.
 */
#include "lobby/filters/filter_combined_panel_base.h"

#include <exception>
#include <utility>

#include "base/logging/call_guarded.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "scl/widget_touched_list_view.h"
#include "services/settings.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;
constexpr std::uint32_t kFilterCombinedPanelBaseButtonStyle = 11;
// Indexed by stake class, not by row: class 0 is "chk-all" and class 5 is "chk-free". fillCell
// checks for 0 to 5 before it indexes, so a further class needs both a key here and a wider check
// there.
constexpr const char* kStakeKeys[] = {"chk-all", "chk-ultra", "chk-high", "chk-medium", "chk-low", "chk-free"};

// The control objects exist from the constructor on, so a pointer that is not null does not yet
// tell whether the control has a window.
bool filterCombinedPanelBaseExists(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}
}  // namespace

CFilterCombinedPanelBase::CFilterCombinedPanelBase(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump, FilterChanged onFilterChanged,
                                                   SizeChanged onSizeChanged)
    : IFilterPanel(std::move(onFilterChanged)),
      CWidgetPokerPanel(model, pump, nullptr, true),
      m_onSizeChanged(std::move(onSizeChanged)),
      m_expand(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_collapse(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_gameTypeCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_gameTypeList(std::make_unique<Poker::scl::CWidgetTouchedListView>(this, false)),
      m_stakesCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_stakesList(std::make_unique<Poker::scl::CWidgetTouchedListView>(this, false)),
      m_bottomAnchor(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
    m_gameTypeList->setQuickListMode(true);
    m_stakesList->setQuickListMode(true);
}

CFilterCombinedPanelBase::~CFilterCombinedPanelBase()
{
    // The section lists the controls: it goes before them.
    clearSection();
}

// The panel counts as a tournaments one when tournamentsFilter() is not null. Otherwise, and so
// with no filter at all, the tables texts are used.
CStringUtf8 CFilterCombinedPanelBase::keyPrefix() const
{
    return tournamentsFilter() != nullptr ? "dlg.tournaments-filter-panel." : "dlg.tables-filter-panel.";
}

CStringUtf8 CFilterCombinedPanelBase::stakesKeyPrefix() const
{
    return tournamentsFilter() != nullptr ? "dlg.tournament-buy-in-panel." : "dlg.table-blinds-panel.";
}

bool CFilterCombinedPanelBase::loadVisibility() const
{
    // A panel that was never toggled has no stored value and starts open. onClick writes under the
    // same key, so the two must keep building it alike.
    Poker::cc::CSettings settings;
    return settings.getBool(filtersVisibilityKey(getSkinNodeName()), true);
}

// From two types on there is one row more, for all of them: three types give four rows. A single
// type gives one row without it, and a null or empty list gives none.
std::int32_t CFilterCombinedPanelBase::gameTypeRowCount() const
{
    const std::int32_t n = gameTypes() != nullptr ? static_cast<std::int32_t>(gameTypes()->size()) : 0;
    return n <= 1 ? n : n + 1;
}

// The reverse of the row count. With types 4 and 7, row 0 gives 0 (all), row 1 gives 4, row 2
// gives 7 and row 3 gives -1. With type 4 alone, row 0 gives 4.
std::int32_t CFilterCombinedPanelBase::gameTypeOfRow(std::int32_t row) const
{
    const std::vector<std::int32_t>* types = gameTypes();
    const std::int32_t n = types != nullptr ? static_cast<std::int32_t>(types->size()) : 0;
    // This also covers a null list: its row count is 0, so each row is refused and the pointer is
    // not followed below.
    if (row < 0 || row >= gameTypeRowCount())
        return -1;
    if (n <= 1)
        return (*types)[static_cast<std::size_t>(row)];
    return row == 0 ? 0 : (*types)[static_cast<std::size_t>(row - 1)];
}

// Rows follow the display order, which need not be the order of the class values. getCellCount
// takes its count from the same vector, so the rows and the classes stay in step.
std::int32_t CFilterCombinedPanelBase::stakeClassOfRow(std::int32_t row)
{
    const std::vector<std::int32_t>& order = Poker::utils::stakeClassesDisplayOrder();
    if (row < 0 || static_cast<std::size_t>(row) >= order.size())
        return -1;
    return order[static_cast<std::size_t>(row)];
}

void CFilterCombinedPanelBase::initDialog()
{
    CWidgetPokerPanel::initDialog();
    // Comes after the base start-up, because refreshLists passes over a list that has no valid
    // window.
    updateFromFilter();
}

void CFilterCombinedPanelBase::setupControls()
{
    // The section still lists the controls of an earlier set-up. It is emptied before they are
    // skinned anew and filled again at the end.
    clearSection();
    CWidgetPokerPanel::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();

    const std::pair<Poker::scl::CWidgetButton*, const char*> buttons[] = {{m_expand.get(), "btn-expand"},
                                                                          {m_collapse.get(), "btn-collapse"}};
    for (const auto& [button, name] : buttons)
    {
        if (controlHasSkinNode(CStringUtf8("/") + name, button))
            loader.applyButtonProperties(this, -1, node + "/" + name, kFilterCombinedPanelBaseButtonStyle, getString(keyPrefix() + name),
                                         *button, CStringUtf8(), true);
    }

    // Column 0: row 0 an unmarked row's box, row 1 a marked one's.
    m_checkImages.clear();
    loader.loadImageMatrix(node, m_checkImages, "item-checkbox");

    // Both passes below use these records: the first skins the lists and captions, the second adds
    // them to the section.
    const CFoldingList parts[] = {
        {m_gameTypeList.get(), kGameTypeListId, "/game-type-list", m_gameTypeCaption.get(), "/lbl-game-type-caption",
         keyPrefix() + "lbl-game-type-caption"},
        {m_stakesList.get(), kStakesListId, "/stakes-list", m_stakesCaption.get(), "/lbl-stakes-caption",
         keyPrefix() + "lbl-stakes-caption"},
    };
    for (const CFoldingList& part : parts)
        skinFoldingList(part);

    if (controlHasSkinNode("/lbl-bottom-anchor", m_bottomAnchor.get()))
        loader.applyStaticProperties(this, -1, node + "/lbl-bottom-anchor", 0, CStringUtf8(), *m_bottomAnchor);

    bool registered = false;
    // The call stands on the left of the "||" on purpose: the other way round, the loop would stop
    // adding parts after the first success. The collapse button has its skin by now, which
    // captionFolds needs to compare positions.
    for (const CFoldingList& part : parts)
        registered = addFoldingList(part) || registered;
    if (registered && filterCombinedPanelBaseExists(m_bottomAnchor.get()))
        setSectionAnchor(m_bottomAnchor.get());
}

void CFilterCombinedPanelBase::skinFoldingList(const CFoldingList& part, const ListSkinned& listSkinned)
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    if (controlHasSkinNode(part.listName, part.list))
    {
        // The hook runs only for a list the skin has, and after the skin's properties are applied,
        // so what it sets is not overwritten by them.
        loader.applyTouchedListViewProperties(this, part.id, node + part.listName, 0, *part.list);
        if (listSkinned)
            listSkinned(part.list);
    }
    // A caption is of use only with its list. When the list or the caption's node is missing, a
    // caption window left from an earlier set-up is destroyed.
    if (filterCombinedPanelBaseExists(part.list) && loader.hasNode(node + part.captionName))
        loader.applyStaticProperties(this, -1, node + part.captionName, 0, getString(part.captionKey), *part.caption);
    else if (filterCombinedPanelBaseExists(part.caption))
        part.caption->destroyWindow();
}

// A caption and its list are judged apart: a caption beside the collapse button stays out of the
// section while its list still folds. The result is true if either was added.
bool CFilterCombinedPanelBase::addFoldingList(const CFoldingList& part)
{
    bool added = false;
    if (captionFolds(part.caption))
    {
        addSectionControl(part.caption);
        added = true;
    }
    if (filterCombinedPanelBaseExists(part.list))
    {
        addSectionControl(part.list);
        added = true;
    }
    return added;
}

// Call it after setupControls, which clears the section and skins the collapse button and the
// anchor used here.
void CFilterCombinedPanelBase::setupFoldingLists(std::initializer_list<CFoldingList> parts,
                                                 const ListSkinned& listSkinned)
{
    for (const CFoldingList& part : parts)
        skinFoldingList(part, listSkinned);
    bool added = false;
    for (const CFoldingList& part : parts)
        added = addFoldingList(part) || added;
    if (added)
    {
        // A skin with these lists and none of the base's still folds above the anchor.
        if (filterCombinedPanelBaseExists(m_bottomAnchor.get()))
            setSectionAnchor(m_bottomAnchor.get());
        // The section has gained controls since its offset was last worked out.
        updateSectionOffset();
    }
}

void CFilterCombinedPanelBase::refreshLists(std::initializer_list<Poker::scl::CWidgetTouchedListView*> lists)
{
    for (Poker::scl::CWidgetTouchedListView* list : lists)
    {
        if (filterCombinedPanelBaseExists(list))
            list->refreshRows(-1);
    }
}

void CFilterCombinedPanelBase::showCaptionsWithLists(
    std::initializer_list<std::pair<Poker::scl::CWidgetStatic*, Poker::scl::CWidgetTouchedListView*>> pairs)
{
    for (const auto& [caption, list] : pairs)
    {
        // A null list, one without a window and a hidden one all hide the caption. This also
        // reaches a caption that captionFolds kept out of the section.
        if (filterCombinedPanelBaseExists(caption))
            caption->showWindow(filterCombinedPanelBaseExists(list) && !list->isHidden());
    }
}

bool CFilterCombinedPanelBase::captionFolds(Poker::scl::IWindow* caption) const
{
    if (!filterCombinedPanelBaseExists(caption))
        return false;
    if (!filterCombinedPanelBaseExists(m_collapse.get()))
        return true;
    // The caption must lie wholly below the collapse button. With the button's bottom at 40, a
    // caption whose top is at 41 folds, while one at 40 or 12 stays. Without that button each
    // existing caption folds.
    return caption->windowRect().top() > m_collapse->windowRect().bottom();
}

void CFilterCombinedPanelBase::updateCaption()
{
    CWidgetPokerPanel::updateCaption();
    // The two buttons swap places: just the one that leads to the other state is shown.
    const bool expanded = isSectionExpanded();
    if (filterCombinedPanelBaseExists(m_expand.get()))
        m_expand->showWindow(!expanded);
    if (filterCombinedPanelBaseExists(m_collapse.get()))
        m_collapse->showWindow(expanded);
}

// The captions follow the visibility of the lists, so they are set after the base has handled the
// toggle. The size callback comes last, when the panel has taken its new form.
void CFilterCombinedPanelBase::onSectionToggled(bool collapsed)
{
    CWidgetPokerPanel::onSectionToggled(collapsed);
    updateFromFilter();
    showCaptionsWithLists({{m_gameTypeCaption.get(), m_gameTypeList.get()}, {m_stakesCaption.get(), m_stakesList.get()}});
    updateCaption();
    if (m_onSizeChanged)
        m_onSizeChanged(this);
}

void CFilterCombinedPanelBase::updateFromFilter()
{
    refreshLists({m_gameTypeList.get(), m_stakesList.get()});
}

void CFilterCombinedPanelBase::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CFilterCombinedPanelBase::onClick", [&] {
        if (button != nullptr && (button == m_expand.get() || button == m_collapse.get()))
        {
            // Read before the toggle, so its negation below is the new state: closing an open
            // panel stores false, which loadVisibility finds later.
            const bool expanded = isSectionExpanded();
            toggleSection(false);
            Poker::cc::CSettings settings;
            settings.setBool(filtersVisibilityKey(getSkinNodeName()), !expanded);
        }
        // Reached by a click on any button, not just the two that fold the panel.
        expireRefreshClock();
    });
}

std::int32_t CFilterCombinedPanelBase::getCellCount(Poker::scl::ITouchedListView* list)
{
    if (list == m_gameTypeList.get())
        return gameTypeRowCount();
    if (list == m_stakesList.get())
        return static_cast<std::int32_t>(Poker::utils::stakeClassesDisplayOrder().size());
    // A list that belongs to neither section has no rows here, and fillCell leaves its cells alone
    // as well.
    return 0;
}

void CFilterCombinedPanelBase::markRow(Poker::scl::ITouchedListView* list, bool marked,
                                       Poker::scl::CTouchedListViewCellData& data) const
{
    if (Poker::scl::CTouchedListViewCellItem* text = data.item("leftText"); text != nullptr && marked && list != nullptr)
    {
        // A marked row's text takes the colour the first cell template gives a selected row.
        const std::uint32_t markedColor = list->findCellLayout(CStringUtf8()).selectedTextColor;
        // A colour of 0 counts as not set, and the text keeps the colour it has.
        if (markedColor != 0)
            text->color = markedColor;
    }
    // A matrix with fewer than two rows has no marked picture: no box is drawn then.
    if (Poker::scl::CTouchedListViewCellItem* image = data.item("leftImage");
        image != nullptr && m_checkImages.rows() >= 2 && m_checkImages.columns() >= 1)
        image->image = m_checkImages.at(0, marked ? 1 : 0);
}

void CFilterCombinedPanelBase::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t,
                                        bool, Poker::scl::CTouchedListViewCellData& data)
{
    zad::base::callGuarded("CFilterCombinedPanelBase::fillCell", [&] {
        Poker::utils::TTFilter* model = filter();
        CStringUtf8 text;
        bool marked = false;
        if (list == m_gameTypeList.get())
        {
            const std::int32_t value = gameTypeOfRow(row);
            // No such row: the cell is left as it came.
            if (value < 0)
                return;
            const CValueTextConverterItem item = ::GameType.item(value);
            // Value 0 takes the key "gt.all" in place of the converter's, for example
            // "dlg.tables-filter-panel.gt.all". A key that the string table lacks falls back to
            // the converter's own text.
            const CStringUtf8 key = keyPrefix() + (value == 0 ? CStringUtf8("gt.all") : item.key);
            text = hasString(key) ? getString(key) : item.text;
            marked = model != nullptr && model->isGameTypeSelected(value);
        }
        else if (list == m_stakesList.get())
        {
            const std::int32_t value = stakeClassOfRow(row);
            // Keeps the index within the six entries of kStakeKeys.
            if (value < 0 || value > 5)
                return;
            text = getString(stakesKeyPrefix() + kStakeKeys[value]);
            marked = model != nullptr && model->isStakeTypeSelected(value);
        }
        else
        {
            return;
        }
        if (Poker::scl::CTouchedListViewCellItem* item = data.item("leftText"))
            item->text = text;
        // Called after the text is set, for both lists, so that marked rows look alike in each.
        markRow(list, marked, data);
    });
}

void CFilterCombinedPanelBase::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t,
                                           const Poker::scl::CPoint&)
{
    zad::base::callGuarded("CFilterCombinedPanelBase::onCellClick", [&] {
        Poker::utils::TTFilter* model = filter();
        bool changed = false;
        if (model != nullptr && list == m_gameTypeList.get())
        {
            const std::int32_t value = gameTypeOfRow(row);
            // A positive value toggles one type, and the others stay as they are. The row for all
            // types counts as a change only while single types are chosen: with m_gameTypes empty,
            // a click on it neither saves nor notifies. A row out of range gives -1 and changes
            // nothing.
            if (value > 0)
            {
                if (model->isGameTypeSelected(value))
                    model->removeGameType(value);
                else
                    model->addGameType(value);
                changed = true;
            }
            else if (value == 0 && !model->m_gameTypes.empty())
            {
                model->addGameType(0);
                changed = true;
            }
        }
        else if (model != nullptr && list == m_stakesList.get())
        {
            const std::int32_t value = stakeClassOfRow(row);
            // The same rules as for the game types, with m_stakeTypes as the list of single
            // choices.
            if (value > 0)
            {
                if (model->isStakeTypeSelected(value))
                    model->removeStakeType(value);
                else
                    model->addStakeType(value);
                changed = true;
            }
            else if (value == 0 && !model->m_stakeTypes.empty())
            {
                model->addStakeType(0);
                changed = true;
            }
        }
        // One commit for each click, once the filter has its new content.
        if (changed)
            commitFilterChange();
        // Done even when nothing changed: the click leaves a selection in the list, and it has to
        // go because a choice is shown by the mark alone.
        if (list != nullptr && list->listWindow() != nullptr && list->listWindow()->isValid())
        {
            list->refreshRows(-1);
            list->clearSelectionAnimated(-1);
        }
    });
}

void CFilterCombinedPanelBase::commitFilterChange()
{
    Poker::utils::TTFilter* model = filter();
    if (model == nullptr)
        return;
    // Worked out anew at each change, so taking away the last criterion turns it off again. It is
    // set before the save so that the stored filter carries it.
    model->m_useAdvancedOptions = model->anyCriterionSet();
    model->save();
    // The callback is deferred so that it does not run inside the click handler, which still has
    // the list to refresh after this method returns. It asks filter() again when it runs, so it
    // reports the filter attached at that moment.
    postDeferredCall(
        [this] {
            if (m_onFilterChanged)
                m_onFilterChanged(filter());
        },
        true);
    // Tells the other panels through the data model. CCurrencyFilterPanel answers either type by
    // selecting the button of its filter's money type, without writing the filter.
    if (Poker::cdm::CClientDataModel* data = sink().dataModel())
        data->notifications().post(tablesFilter() != nullptr ? Poker::cdm::NTTablesFilterChanged
                                                             : Poker::cdm::NTTournamentsFilterChanged);
}

}  // namespace Poker::forms
