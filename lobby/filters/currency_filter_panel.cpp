/*
 * Builds a row of currency buttons from the currency cache and links the selected one to the money
 * type of the attached filter. A click goes through chooseCurrency, which selects, writes, saves
 * and reports, while a filter notification only moves the selection. attach decides between these
 * two ways by comparing the filter with the button it finds. A button's tag ties it to a money
 * type and its id ties it to the group. The buttons must exist before a filter is attached for the
 * selection to be set.
 */
#include "lobby/filters/currency_filter_panel.h"

#include <string>
#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/currency_cache.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/static_tables.h"
#include "scl/widget_button.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;
constexpr std::uint32_t kCurrencyFilterPanelButtonStyle = 11;

// The counterpart of moneyTypeOfTag: 'R' (82) becomes "R" and reads back as 82. A zero letter
// gives an empty text, which reads back as kNoMoneyType.
CStringUtf8 letterText(std::int32_t moneyType)
{
    return CStringUtf8(std::string(1, static_cast<char>(moneyType)).c_str());
}
}  // namespace

std::int32_t moneyTypeOfTag(const CStringUtf8& tag)
{
    // The cast through unsigned char keeps a byte above 127 from turning negative where char is
    // signed.
    return tag.empty() ? Poker::utils::TTFilter::kNoMoneyType : static_cast<unsigned char>(tag.c_str()[0]);
}

CCurrencyFilterPanel::CCurrencyFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                           IFilterPanel::FilterChanged onFilterChanged, const CStringUtf8& barNode)
    : CWidgetPokerPanel(model, pump, nullptr, true), m_onFilterChanged(std::move(onFilterChanged)), m_barNode(barNode)
{
}

CCurrencyFilterPanel::~CCurrencyFilterPanel()
{
    // The group was given plain pointers to the buttons, so it is emptied while they still exist.
    m_group.clear();
}

CStringUtf8 CCurrencyFilterPanel::getSkinNodeName() const
{
    return m_barNode + (Poker::cc::isPhoneIdiom() ? "/currency_filter_panel_xphone" : "/currency_filter_panel");
}

void CCurrencyFilterPanel::initDialog()
{
    initDialogReportingErrors([this] { CWidgetPokerPanel::initDialog(); });
}

void CCurrencyFilterPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    buildCurrencyButtons(false);
}

Poker::scl::CWidgetButton* CCurrencyFilterPanel::button(std::size_t index) const
{
    return index < m_buttons.size() ? m_buttons[index].get() : nullptr;
}

void CCurrencyFilterPanel::buildCurrencyButtons(bool rebuild)
{
    Poker::gui::CResLoader& loader = getResLoader();
    // A rebuild replaces buttons in a panel that is already laid out. updateScreenSizes before the
    // old ones go and relayout after the new ones are made belong together, so one flag governs
    // both.
    const bool resize = rebuild && !loader.needsScaling();
    if (resize)
        updateScreenSizes(this);
    // The group goes first, as it points at the buttons that the next line destroys.
    m_group.clear();
    m_buttons.clear();

    Poker::cdm::CClientDataModel* data = sink().dataModel();
    const CStringUtf8 node = getSkinNodeName();
    for (const char letter : Poker::allMoneyTypes())
    {
        // Without a data model no currency can be looked up, and the row ends up empty.
        if (letter == 'T' || data == nullptr)
            continue;
        const Poker::CCurrencyInfo currency = data->currencies().currencyByMoneyType(letter);
        if (!currency.hasFlag(Poker::CCurrencyInfo::kActive))
            continue;
        // 'R' with the real-money flag and 'P' may have a node of their own. Other letters, and
        // these two when the skin lacks that node, use the entry for their type: 'R' then looks
        // for "/btn_currency/money[type=R]" and takes "/btn-money" under it. A currency with no
        // node at all gets no button.
        CStringUtf8 path;
        if (letter == 'R' && currency.hasFlag(Poker::CCurrencyInfo::kRealMoney) &&
            loader.hasNode(node + "/btn_real_money"))
            path = node + "/btn_real_money";
        else if (letter == 'P' && loader.hasNode(node + "/btn_play_money"))
            path = node + "/btn_play_money";
        else
        {
            const CStringUtf8 money = node + "/btn_currency/money[type=" + letterText(letter) + "]";
            if (!loader.hasNode(money))
                continue;
            path = money + "/btn-money";
        }
        // The currency's own name wins; the string table is asked only when that name is empty.
        CStringUtf8 text = currency.name();
        const CStringUtf8 key = CStringUtf8("dlg.tables-filter-panel.btn-currency-") + letterText(letter);
        if (text.empty() && hasString(key))
            text = getString(key);

        auto made = std::make_unique<Poker::scl::CWidgetButton>(this, true, false);
        // Ids count the buttons made, not the currencies gone through: after two buttons the next
        // one is 77803, even if a currency was skipped between them. chooseCurrency takes ids up
        // to 77901, which leaves room for 101 buttons.
        const std::int32_t id = kFirstButtonId + static_cast<std::int32_t>(m_buttons.size());
        loader.applyButtonProperties(this, id, path, kCurrencyFilterPanelButtonStyle, text, *made, CStringUtf8(), true);
        made->setTag(letterText(letter));
        // The group and the vector grow together, so an index from buttonOf can be handed to the
        // group's selectAt.
        m_group.addButtons({made.get()});
        m_buttons.push_back(std::move(made));
    }

    if (resize)
        relayout(this);
}

std::int32_t CCurrencyFilterPanel::buttonOf(std::int32_t moneyType) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
    {
        // A button whose window is gone is passed over, and an untagged one answers to
        // kNoMoneyType.
        if (m_buttons[i]->isValid() && moneyTypeOfTag(m_buttons[i]->tag()) == moneyType)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

Poker::utils::TTFilter* CCurrencyFilterPanel::target() const
{
    if (m_tables != nullptr)
        return m_tables;
    return m_tournaments;
}

bool CCurrencyFilterPanel::chooseCurrency(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    if (window == nullptr || !window->isValid())
        return false;
    const std::int32_t id = window->controlId();
    if (id < kFirstButtonId || id > kLastButtonId)
        return false;
    // A click on the selected button ends here, without a save or a report.
    if (m_group.selectedId() == id)
        return true;
    m_group.selectById(id);
    Poker::utils::TTFilter* filter = target();
    // A button without a tag names no money type.
    const CStringUtf8 tag = window->tag();
    if (filter == nullptr || tag.empty())
        return true;
    const std::int32_t moneyType = moneyTypeOfTag(tag);
    filter->m_useMoneyType = moneyType != Poker::utils::TTFilter::kNoMoneyType;
    filter->m_moneyType = moneyType;
    // attach counts a filter without this flag as changed, so it has to be set here for a later
    // attach to pass silently.
    filter->m_useAdvancedOptions = true;
    // The filter is complete and saved before the callback runs, so the bar that is told reads the
    // new money type.
    filter->save();
    if (m_onFilterChanged)
        m_onFilterChanged(filter);
    return true;
}

void CCurrencyFilterPanel::attach(Poker::utils::TTFilter* filter)
{
    if (filter == nullptr || m_buttons.empty())
        return;
    std::int32_t index = buttonOf(filter->m_moneyType);
    // A filter that already reads as its button would write it gets the button selected and no
    // report: a report refreshes the list, which drops the row the player selected.
    const bool unchanged = index >= 0 &&
                           filter->m_useMoneyType == (filter->m_moneyType != Poker::utils::TTFilter::kNoMoneyType) &&
                           filter->m_useAdvancedOptions;
    // With 'R' in the filter, its button at index 2 and both flags set, the group just moves to 2.
    // With m_useAdvancedOptions off, the same filter goes through chooseCurrency instead.
    if (unchanged)
    {
        m_group.selectAt(index);
        return;
    }
    // Index 0 exists, because an empty row of buttons has returned above.
    if (index < 0)
        index = 0;
    chooseCurrency(m_buttons[static_cast<std::size_t>(index)].get());
}

void CCurrencyFilterPanel::setTablesFilter(Poker::utils::TTFilterTables* filter)
{
    // Stored before attach runs, since chooseCurrency reaches the filter through target(). Null
    // detaches it and leaves the selection as it is.
    m_tables = filter;
    attach(filter);
}

void CCurrencyFilterPanel::setTournamentsFilter(Poker::utils::TTFilterTournaments* filter)
{
    m_tournaments = filter;
    attach(filter);
}

void CCurrencyFilterPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CCurrencyFilterPanel::onClick", [&] {
        if (target() != nullptr)
            chooseCurrency(button);
    });
}

void CCurrencyFilterPanel::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case Poker::cdm::NTTablesFilterChanged:
        // Selecting through the group instead of chooseCurrency keeps a filter change from being
        // answered with another save and report.
        if (m_tables != nullptr)
            m_group.selectAt(buttonOf(m_tables->m_moneyType));
        break;
    case Poker::cdm::NTTournamentsFilterChanged:
        if (m_tournaments != nullptr)
            m_group.selectAt(buttonOf(m_tournaments->m_moneyType));
        break;
    case Poker::cdm::NTCurrencyList:
        // A new list can add, drop or rename currencies, so the whole row is made again.
        buildCurrencyButtons(true);
        break;
    default:
        break;
    }
    // The base gets each notification too, after the panel's own handling.
    CWidgetPokerPanel::dispatchNotification(notification);
}

}  // namespace Poker::forms
