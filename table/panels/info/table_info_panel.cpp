/*
 * Builds the rows of a table's rules panel and serves them to a touch list. rebuildRows decides
 * which rows exist and stores a key, a fill function and sometimes a click function for each in
 * m_rows; the list then asks for count, layout, contents and clicks by index into that vector. The
 * fill functions go back to the owner's data helper whenever a cell is drawn, so a changed value
 * needs only a list refresh, while a changed kind of game needs rebuildRows first. Strings, skin
 * and hiding come through the virtual dialog() and hideSelf(), which the back-end template
 * supplies.
 */
#include "table/panels/info/table_info_panel.h"

#include <algorithm>

#include "app/manager/app_manager.h"
#include "config/core/game_parameters.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config_values.h"
#include "config/mixed_games_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/info/info_panel_owner.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kRakeUrl = "RakeURL";
// Masks for the table's m_flags. 1u << 5 is 32 and 1u << 17 is 131072, so flags of 33 pass the
// straddle test and fail the rabbit hunting one.
constexpr std::uint32_t kStraddleFlag = 1u << 5;
constexpr std::uint32_t kRabbitHuntingFlag = 1u << 17;

// Linear search over a short list written at the call; an empty list gives false.
bool isOneOf(std::int32_t value, std::initializer_list<std::int32_t> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// For these codes rebuildRows leaves out the pot limit and rake rows and shows a point limit in
// place of the buy-in limits.
bool isRummy(std::int32_t gameType)
{
    return isOneOf(gameType, {'A', 'V', 'W'});
}

// Letters and plain numbers are codes in one integer range: 'a' is 97, right after 96. A code
// missing from the list, such as 93, keeps its run it twice row.
bool withoutRunItTwice(std::int32_t gameType)
{
    return isOneOf(gameType, {'B', 'C', 'D', 'E', 'K', 'Q', 'R', 'S', 'T', 'a', 92, 94, 95, 96});
}

// Plain digits with no currency or grouping, for counts and row numbers; money goes through
// amount() instead.
CStringUtf8 panelDecimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

}  // namespace

// The two back ends are separate instantiations of one template, so a new window kind needs its
// own case here. The object comes from new and no copy of the pointer is kept in this function.
ITableInfoPanel* ITableInfoPanel::createInstance(IInfoPanelOwner* owner)
{
    if (owner == nullptr)
        return nullptr;
    switch (owner->infoWindowKind())
    {
        case 0:
            return new CTableInfoPanelImpl<Poker::gui::CWidgetPokerPanel>(
                owner, owner->infoDataModel(), owner->infoNotificationFeed(), owner->infoDialogsHolder());
        case 1:
            return new CTableInfoPanelImpl<Poker::gui::CQuickPokerPanel>(
                owner, owner->infoDataModel(), owner->infoNotificationFeed(), owner->infoDialogsHolder());
        default:
            return nullptr;
    }
}

ITableInfoPanel::ITableInfoPanel(IInfoPanelOwner* owner) : m_owner(owner) {}

ITableInfoPanel::~ITableInfoPanel() = default;

// Null when the helper yields no skins manager; the template's getResLoader then falls back to the
// loader of its base panel. The pointer refers to an object the skins manager hands out by
// reference, so it must not be deleted. tableSkinStrings follows the same pattern for strings.
Poker::gui::CResLoader* ITableInfoPanel::tableResLoader() const
{
    Poker::gui::CTableSkinsManager* skins = tableSkinsOf(m_owner->gameDataHelper());
    return skins != nullptr ? &skins->getResLoader() : nullptr;
}

CStringBundleHolder* ITableInfoPanel::tableSkinStrings() const
{
    Poker::gui::CTableSkinsManager* skins = tableSkinsOf(m_owner->gameDataHelper());
    return skins != nullptr ? &skins->getSkinStrings() : nullptr;
}

// Reaches the dialog through a pure virtual method, so it cannot be called from the
// ITableInfoPanel constructor; the template calls it from setupControls and getSkinNodeName.
CStringUtf8 ITableInfoPanel::skinNode()
{
    return infoPanelNode(dialog().getResLoader(), "/table_info_panel", m_owner->tableLayoutOrientation());
}

CStringUtf8 ITableInfoPanel::text(const char* key)
{
    return dialog().getString(CStringUtf8(key));
}

// Lets the string set switch optional rows on: rebuildRows adds rake, average pot, straddle and
// rabbit hunting only when their label exists.
bool ITableInfoPanel::has(const char* key)
{
    return dialog().hasString(CStringUtf8(key));
}

// The currency is looked up on each call, so a cell follows the table's present money type. With
// no helper the type is 'P'.
CStringUtf8 ITableInfoPanel::amount(std::int64_t value)
{
    const Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    const std::int32_t moneyType = helper != nullptr ? helper->tableInfo().m_moneyType : 'P';
    return Poker::utils::formatAmountInCurrentCurrency(value, moneyType, true, true, false);
}

// Copies the keys in display order, so the result stays valid after a later rebuild empties
// m_rows.
std::vector<CStringUtf8> ITableInfoPanel::rowKeys() const
{
    std::vector<CStringUtf8> keys;
    for (const CInfoRow& row : m_rows) keys.push_back(row.key);
    return keys;
}

// Clears the rows, then adds them in the order they are displayed. The template's updateCaption
// calls it and refreshes the list straight afterwards, which matters because the list's old
// indexes no longer match m_rows.
void ITableInfoPanel::rebuildRows()
{
    m_rows.clear();
    Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    // The rows are already cleared here, so without a helper the list is empty rather than left
    // with rows of an earlier state.
    if (helper == nullptr)
        return;
    // The fill functions read the helper's copy at each refresh.
    auto perm = [this]() -> const Poker::CTableInfoPermanent&
    { return m_owner->gameDataHelper()->tableInfo(); };
    auto model = [this] { return m_owner->gameDataHelper()->dataModel(); };
    auto tableId = [this] { return m_owner->gameDataHelper()->tableInfo().m_id; };
    // Makes the common kind of row, a fixed label on the left and a computed value on the right.
    // The value function is stored by copy because the local lambdas end with this method while
    // the rows live on. Rows without an action keep an empty click function, which onCellClick
    // tests for.
    auto row = [this](const char* key, const char* header, std::function<CStringUtf8()> value,
                      std::function<void()> click = {})
    {
        CInfoRow made;
        made.key = CStringUtf8(key);
        // Captures the label as a bare pointer, so the header argument must be a string literal or
        // something else that outlives the row.
        made.fill = [this, header, value](Poker::scl::CTouchedListViewCellData& data)
        {
            setCellText(data, "leftText", text(header));
            setCellText(data, "rightText", value());
        };
        made.click = std::move(click);
        m_rows.push_back(std::move(made));
    };
    // The first half of the cached buy-in range, or 0 when there is no data model. It is captured
    // by value in the point limit and minimum buy-in rows, so each refresh looks the range up
    // again.
    auto minBuyIn = [model, tableId]
    {
        Poker::cdm::CClientDataModel* data = model();
        return data != nullptr ? data->tables().getBuyInRange(tableId()).first : 0;
    };

    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::int32_t gameType = helper->gameParameters().gameType();
    // Either sign is enough: the '#' game type or a mixed game name. A table with '#' and no name
    // still counts as mixed, so it loses the pot limit and run it twice rows, but gets no list of
    // games.
    const bool mixed = table.m_gameType == '#' || !table.m_mixedGameTypeName.empty();
    const bool chinese = Poker::CGameParameters::isChineseGame(gameType);
    const bool rummy = isRummy(gameType);

    if (!table.m_name.empty())
        row("table-name", "dlg.table.table-info.table-name", [perm] { return perm().m_name; });
    if (mixed && !table.m_mixedGameTypeName.empty())
        appendMixedRows(table.m_mixedGameTypeName);
    row("game-type", "dlg.table.table-info.game-type",
        [perm] { return ::GameType.item(perm().m_gameType).text; });
    if (!mixed && !chinese && !rummy)
        row("pot-limit", "dlg.table.table-info.pot-limit",
            [perm] { return ::PotType.item(perm().m_potType).text; });
    if (!rummy && has("dlg.table.table-info.rake"))
        row(
            "rake", "dlg.table.table-info.rake", [this] { return text("dlg.table.table-info.rake-text"); },
            [this] { openRakePage(); });
    // Exactly one branch runs. The point-based games take the first three and everything else gets
    // buy-in limits and blinds. m_blinds[0] therefore serves as the cost of a point in 'A' and
    // Chinese games and as the first stake in the last branch.
    if (gameType == 'A')
    {
        row("point-cost", "dlg.table.table-info.point-cost",
            [this, perm] { return amount(perm().m_blinds[0]); });
        row("point-limit", "dlg.table.table-info.point-limit",
            [this, minBuyIn] { return amount(minBuyIn()); });
    }
    else if (gameType == 'V' || gameType == 'W')
    {
        row("point-limit", "dlg.table.table-info.point-limit",
            [this, minBuyIn] { return amount(minBuyIn()); });
    }
    else if (chinese)
    {
        row("point-cost", "dlg.table.table-info.point-cost",
            [this, perm]
            {
                return dialog().getStringWithArg(CStringUtf8("common-string.table-stakes-chinese-fmt-ext"),
                                                 amount(perm().m_blinds[0]));
            });
        // The whole number of points the minimum buy-in covers; a point cost that is not positive
        // covers nothing that can be counted.
        row("point-limit", "dlg.table.table-info.point-limit",
            [this, perm, minBuyIn]
            {
                const std::int64_t cost = perm().m_blinds[0];
                // Tested at every fill, before the division below, because the cost is read afresh
                // and a zero would divide by zero.
                if (cost <= 0)
                    return text("common-string.none-value");
                // Integer division drops the remainder: a minimum buy-in of 1050 with a point cost
                // of 100 shows 10.
                return fillTemplate("%1", panelDecimal(minBuyIn() / cost));
            });
    }
    else
    {
        row("min-buyin", "dlg.table.table-info.min-buyin", [this, minBuyIn] { return amount(minBuyIn()); });
        row("max-buyin", "dlg.table.table-info.max-buyin",
            [this, model, tableId]
            {
                Poker::cdm::CClientDataModel* data = model();
                return amount(data != nullptr ? data->tables().getBuyInRange(tableId()).second : 0);
            });
        row("stakes", "dlg.table.table-info.stakes",
            [this, perm]
            { return fillTemplate("%1/%2", amount(perm().m_blinds[0]), amount(perm().m_blinds[1])); });
        // Both tests are made at rebuild, while the yes or no text is chosen at fill time: mode
        // '_' reads as no and every other mode as yes.
        if (!withoutRunItTwice(gameType) && !mixed)
            row("run-it-twice", "dlg.table.table-info.run-it-twice",
                [this, perm]
                {
                    return text(perm().m_runItTwiceMode == '_' ? "dlg.table.table-info.run-it-twice.no"
                                                               : "dlg.table.table-info.run-it-twice.yes");
                });
    }
    if (has("dlg.table.table-info.avg-pot"))
        row("avg-pot", "dlg.table.table-info.avg-pot",
            [this, model, tableId]
            {
                Poker::cdm::CClientDataModel* data = model();
                return amount(data != nullptr ? data->tables().getTableState(tableId()).m_avgPot : 0);
            });
    if (has("dlg.table.table-info.straddle"))
        row("straddle", "dlg.table.table-info.straddle",
            [this, perm]
            {
                return text((perm().m_flags & kStraddleFlag) != 0 ? "dlg.table.table-info.straddle.yes"
                                                                  : "dlg.table.table-info.straddle.no");
            });
    if (has("dlg.table.table-info.rabbit-hunting"))
        row("rabbit-nuting", "dlg.table.table-info.rabbit-hunting",
            [this, perm]
            {
                return text((perm().m_flags & kRabbitHuntingFlag) != 0
                                ? "dlg.table.table-info.rabbit-hunting.enabled"
                                : "dlg.table.table-info.rabbit-hunting.disabled");
            });
}

// Adds a title row and then one row per game of the named mix. rebuildRows calls it after finding
// a helper, which this method relies on. If the configuration lists no games for the name, only
// the title row is added.
void ITableInfoPanel::appendMixedRows(const CStringUtf8& name)
{
    CInfoRow title;
    title.key = "mixed-games-title";
    // The name is captured by value, so the title keeps the name it was built with until the next
    // rebuild.
    title.fill = [this, name](Poker::scl::CTouchedListViewCellData& data)
    {
        const CStringUtf8 header =
            has("dlg.table.table-info.mixed-game-type-list-title")
                ? text("dlg.table.table-info.mixed-game-type-list-title")
                : fillTemplate(text("dlg.table.info.mixed-game-type-list-title"), CStringUtf8());
        setCellText(data, "leftText", header);
        setCellText(data, "rightText", name);
    };
    m_rows.push_back(std::move(title));
    Poker::cdm::CClientDataModel* model = m_owner->gameDataHelper()->dataModel();
    // A copy: the configuration can change while the panel shows.
    const Poker::CMixedGamesConfig config = model != nullptr
                                                ? model->miniConfig().get(&CMiniConfigValues::mixedGames)
                                                : Poker::CMixedGamesConfig();
    std::int64_t number = 0;
    for (const Poker::CMixedGameItem& game : config.games(name))
    {
        CInfoRow item;
        // The counter is raised before use, so the keys run mixed-game-1, mixed-game-2 and so on.
        // The key also picks the cell layout through layoutFor.
        item.key = fillTemplate("mixed-game-%1", panelDecimal(++number));
        // Each game is copied into its row because the local configuration is gone by the time the
        // list draws the cell.
        item.fill = [this, game](Poker::scl::CTouchedListViewCellData& data)
        {
            const CStringUtf8 gameText = ::GameType.item(game.gameType).text;
            const CStringUtf8 potText = ::PotType.item(game.potType).text;
            const CStringUtf8 pattern = has("dlg.table.table-info.mixed-game-type")
                                            ? text("dlg.table.table-info.mixed-game-type")
                                            : CStringUtf8("       - %1 %2");
            setCellText(data, "leftText", fillTemplate(pattern, gameText, potText));
        };
        m_rows.push_back(std::move(item));
    }
}

// Click action of the rake row. Without a helper, a data model or an app manager no page opens,
// and the method still goes on to clear the selection.
void ITableInfoPanel::openRakePage()
{
    Poker::gui::CGameDataHelperBase* helper = m_owner->gameDataHelper();
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    // The manager opens http and https addresses only and adds the session only on the room's hosts.
    // A rake page the configuration does not give (or gives in a form it cannot read) opens
    // nothing rather than the manager's default address.
    const CStringUtf8 url = model != nullptr ? model->miniConfig().httpEndpointUrl(kRakeUrl) : CStringUtf8();
    if (app != nullptr && !url.empty())
        app->openWebUrl(url);
    if (m_controls.list)
        m_controls.list->clearSelectionAnimated(-1);
}

// Runs the same layout and fill steps as the list, in that order, since filling works on the items
// that prepareCellData sets up. A row out of range is not filled, and without a list control the
// result is a default cell.
Poker::scl::CTouchedListViewCellData ITableInfoPanel::cellOf(std::int32_t row)
{
    Poker::scl::CTouchedListViewCellData data;
    if (m_controls.list)
    {
        const CStringUtf8 layout = getCellLayoutName(m_controls.list.get(), row, 0);
        Poker::scl::ITouchedListView::prepareCellData(m_controls.list->findCellLayout(layout), false, data);
        fillCell(m_controls.list.get(), row, 0, false, data);
    }
    return data;
}

// Answers 0 for a list that is not this panel's own. The other callbacks make the same test before
// they touch m_rows.
std::int32_t ITableInfoPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    return list != nullptr && list == m_controls.list.get() ? static_cast<std::int32_t>(m_rows.size()) : 0;
}

CStringUtf8 ITableInfoPanel::getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row,
                                               std::int32_t)
{
    if (list == nullptr || list != m_controls.list.get() || row < 0 ||
        row >= static_cast<std::int32_t>(m_rows.size()))
        return CStringUtf8();
    return m_controls.layoutFor(m_rows[static_cast<std::size_t>(row)].key);
}

// Checks the index first, as the list may still hold one from before a rebuild that left fewer
// rows: with 8 rows, 0 to 7 are filled and 8 leaves the data untouched.
void ITableInfoPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t, bool,
                               Poker::scl::CTouchedListViewCellData& data)
{
    if (list == nullptr || list != m_controls.list.get() || row < 0 ||
        row >= static_cast<std::int32_t>(m_rows.size()))
        return;
    zad::base::callGuarded("ITableInfoPanel::fillCell",
                           [&] { m_rows[static_cast<std::size_t>(row)].fill(data); });
}

void ITableInfoPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t,
                                  const Poker::scl::CPoint&)
{
    if (list == nullptr || list != m_controls.list.get())
        return;
    zad::base::callGuarded("ITableInfoPanel::onCellClick",
                           [&]
                           {
                               if (row >= 0 && row < static_cast<std::int32_t>(m_rows.size()))
                               {
                                   // Copied: the click may rebuild the rows.
                                   const std::function<void()> click =
                                       m_rows[static_cast<std::size_t>(row)].click;
                                   if (click)
                                       click();
                                   else
                                       list->clearSelection();
                               }
                               list->clearSelection();
                           });
}

// Closing by the button passes -1 to hideSelf and a press outside the text passes 0, so the two
// ways of hiding can be told apart by the result.
void ITableInfoPanel::onClick(Poker::scl::IButton*)
{
    hideSelf(-1);
}

// Returns true on both paths, so the caller treats the press as handled whether or not the panel
// was hidden.
bool ITableInfoPanel::handlePress(const Poker::scl::CPoint& point)
{
    if (m_controls.insideTextBackground(point))
        return true;
    hideSelf(0);
    return true;
}

}  // namespace Poker::forms
