/*
 * Turns the money types of the known tables or tournaments into a sorted list of radio boxes and
 * writes the chosen one to a filter. Set-up fills and sorts m_rows first and then makes the boxes
 * from them. A box finds its row again by the key kept as its tag, not by index, since a row
 * without a skin node gets no box. The filter is borrowed and may be null; the boxes are then
 * still made, but a click changes nothing.
 */
#include "lobby/filters/currency_filter_alternate_panel.h"

#include <QAbstractButton>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "base/logging/call_guarded.h"
#include "config/core/value_text_converters.h"
#include "config/currency_cache.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "protocol/records/static_tables.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "utils/tt_filter.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;
constexpr std::int32_t kAny = Poker::utils::TTFilter::kNoMoneyType;

// 0 the other currencies, 1 the default one, 2 the player's, 3 any money type.
int rankOf(std::int32_t letter, std::int32_t playerMoneyType, std::int32_t defaultMoneyType)
{
    if (letter == kAny)
        return 3;
    // The order of the tests settles an overlap: a currency that is both the player's and the
    // default one ranks 2, not 1.
    if (playerMoneyType != kAny && letter == playerMoneyType)
        return 2;
    if (defaultMoneyType != kAny && letter == defaultMoneyType)
        return 1;
    return 0;
}

std::string_view bytesOf(const CStringUtf8& text)
{
    // A view into the string's own bytes, so it may be used only while that string lives.
    return std::string_view(text.c_str(), text.size());
}

CStringUtf8 moneyTypeKey(std::int32_t letter)
{
    return ::MoneyType.item(letter).key;
}
}  // namespace

bool currencyRowBefore(const CurrencyRow& x, const CurrencyRow& y, std::int32_t playerMoneyType,
                       std::int32_t defaultMoneyType)
{
    const int rx = rankOf(x.first, playerMoneyType, defaultMoneyType);
    const int ry = rankOf(y.first, playerMoneyType, defaultMoneyType);
    // The lower rank goes first. With 'R' as the player's type and 'P' as the default, the ranks
    // are 'P' 1, 'R' 2, '_' 3 and 0 for the rest.
    if (rx != ry)
        return rx < ry;
    // char_traits<char> compares bytes as unsigned values.
    const int byName = bytesOf(x.second.name()).compare(bytesOf(y.second.name()));
    // A positive result means that x has the greater name, and the greater name goes first: "USD"
    // comes before "EUR".
    if (byName != 0)
        return byName > 0;
    // Without this last test two currencies of one name would count as equal, and std::sort, which
    // is not stable, could put them in either order.
    return x.first < y.first;
}

void sortCurrencyRows(std::vector<CurrencyRow>& rows, std::int32_t playerMoneyType, std::int32_t defaultMoneyType)
{
    std::sort(rows.begin(), rows.end(), [&](const CurrencyRow& x, const CurrencyRow& y) {
        return currencyRowBefore(x, y, playerMoneyType, defaultMoneyType);
    });
}

// The filter is kept as a plain pointer that the panel does not own, so it must outlive the panel.
CCurrencyFilterAlternatePanel::CCurrencyFilterAlternatePanel(Poker::cdm::CClientDataModel* model,
                                                             Poker::cc::INotificationFeed* pump,
                                                             Poker::gui::CPokerDialogsHolder* holder,
                                                             Poker::utils::TTFilter* filter,
                                                             const CStringUtf8& caption, std::int32_t listKind)
    : CCheckBoxFilterPanel(model, pump, holder, caption),
      m_filter(filter),
      m_listKind(listKind),
      m_sliding(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_notSliding(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_row(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
}

CCurrencyFilterAlternatePanel::~CCurrencyFilterAlternatePanel() = default;

Poker::scl::CWidgetCheckBox* CCurrencyFilterAlternatePanel::box(std::size_t index) const
{
    // The index counts boxes, not rows. The two differ once a row has been left without a box.
    return index < m_boxes.size() ? m_boxes[index].get() : nullptr;
}

void CCurrencyFilterAlternatePanel::setupStatics()
{
    applyRowStatics(*m_sliding, *m_notSliding, *m_row);
}

void CCurrencyFilterAlternatePanel::collectCurrencies()
{
    m_rows.clear();
    Poker::cdm::CClientDataModel* data = sink().dataModel();
    if (data == nullptr)
    {
        // Even without a data model the row for any money type is there, so m_rows is not empty
        // after this method.
        m_rows.emplace_back(kAny, Poker::CCurrencyInfo());
        return;
    }
    // The letters come in list order with their duplicates, which the loop below drops. A list
    // kind outside 0 to 3 collects none and leaves just the row for any money type.
    std::vector<std::int32_t> letters;
    if (m_listKind == 0 || m_listKind == 1)
    {
        for (const Poker::CTableInfo& table : data->tables().getCashTables(0))
            letters.push_back(table.m_moneyType);
    }
    else if (m_listKind == 2 || m_listKind == 3)
    {
        for (const Poker::CTournamentInfo& tournament : data->tournaments().getAll())
            letters.push_back(tournament.m_moneyType);
    }
    const CCurrencyCache& currencies = data->currencies();
    // A letter is entered only when its row is added, so one refused for its currency is looked up
    // again when it next occurs.
    std::set<std::int32_t> taken;
    for (const std::int32_t letter : letters)
    {
        // Only the client's own money types: each has its converter key, the boxes' tags.
        const bool known = letter > 0 && letter < 128 && Poker::allMoneyTypes().count(static_cast<char>(letter)) != 0;
        // The range test above must come before the cast to char: 338 would narrow to 82, which is
        // 'R', and pass for a known type. The letter for any money type is skipped because its row
        // is added once after the loop.
        if (!known || letter == kAny || letter == 'T' || taken.count(letter) != 0)
            continue;
        const Poker::CCurrencyInfo currency = currencies.currencyByMoneyType(letter);
        // The name is the box's text, so a currency without one gets no row.
        if (!currency.hasFlag(Poker::CCurrencyInfo::kActive) || currency.name().empty())
            continue;
        m_rows.emplace_back(letter, currency);
        taken.insert(letter);
    }
    m_rows.emplace_back(kAny, Poker::CCurrencyInfo());
    const std::int32_t player = currencies.moneyTypeOfCurrency(data->getPlayerCurrencyId());
    sortCurrencyRows(m_rows, player, currencies.defaultMoneyType());
}

void CCurrencyFilterAlternatePanel::setupBoxes()
{
    collectCurrencies();
    // The filter may hold a money type that has no row, for example when no listed table is played
    // in it. It then takes the first row after sorting and is saved at once, before any click.
    // With rows 'R' and '_' and a filter on 'P', it becomes 'R' with m_useMoneyType set.
    if (m_filter != nullptr && !m_rows.empty() &&
        std::none_of(m_rows.begin(), m_rows.end(),
                     [&](const CurrencyRow& row) { return row.first == m_filter->m_moneyType; }))
    {
        m_filter->m_useMoneyType = m_rows.front().first != kAny;
        m_filter->m_moneyType = m_rows.front().first;
        m_filter->save();
    }
    m_boxes.clear();
    // The skin numbers its boxes from 1, so row 0 looks for "chk_currency1".
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        addCurrencyCheckBox(i + 1, m_rows[i]);
    // The count is of the boxes made, not of the rows, as a row without a skin node needs no room.
    growBackground(m_boxes.size(), m_row.get(), m_sliding.get());
}

void CCurrencyFilterAlternatePanel::addCurrencyCheckBox(std::size_t number, const CurrencyRow& row)
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName() + "/chk_currency" + CStringUtf8(std::to_string(number).c_str());
    if (!loader.hasNode(node))
        return;
    auto box = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
    const CStringUtf8 text = row.first == kAny ? getString("common-string.any-value") : row.second.name();
    loader.applyCheckBoxProperties(this, -1, node, kRadioStyle, text, *box);
    // onCheck compares this tag with moneyTypeKey of each row, so both must build the key in the
    // same way.
    box->setTag(moneyTypeKey(row.first));
    // A click on the checked row is a choice too, though a radio box that stays checked raises
    // no check event: its click is taken as one unless the toggle already closed the panel.
    if (auto* radio = qobject_cast<QAbstractButton*>(box->object()))
    {
        Poker::scl::CWidgetCheckBox* raw = box.get();
        // The radio button is also the context object: Qt drops the connection when it is
        // destroyed.
        QObject::connect(radio, &QAbstractButton::clicked, radio, [this, raw] {
            if (!hiding)
                onCheck(raw);
        });
    }
    box->setChecked(m_filter != nullptr && row.first == m_filter->m_moneyType, false);
    m_boxes.push_back(std::move(box));
}

void CCurrencyFilterAlternatePanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CCurrencyFilterAlternatePanel::onCheck", [&] {
        if (m_filter == nullptr)
            return;
        auto* window = dynamic_cast<Poker::scl::IWindow*>(checkBox);
        const CStringUtf8 tag = window != nullptr ? window->tag() : CStringUtf8();
        for (const CurrencyRow& row : m_rows)
        {
            // A box with an empty tag matches no row. The filter then stays as it is, though the
            // panel still closes.
            if (tag.empty() || moneyTypeKey(row.first) != tag)
                continue;
            m_filter->m_useMoneyType = row.first != kAny;
            m_filter->m_moneyType = row.first;
            m_filter->save();
            break;
        }
        hidePanel(0);
    });
}

}  // namespace Poker::forms
