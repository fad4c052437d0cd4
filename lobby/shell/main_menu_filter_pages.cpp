// The lobby filter pages of the main menu: the cash-games filter page and its option pages, and the
// Sit&Go, tournaments and lucky-hand filter pages with theirs. Every value a row shows is read from
// the process-wide filter models when the list draws the row; every row keeps the value it stands
// for, so a tap acts on what the row showed even when the list behind it changed since.
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include <QPointer>

#include "base/str_format.h"
#include "config/core/value_text_converters.h"
#include "config/currency_cache.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "lobby/filters/filter_panel.h"
#include "lobby/shell/main_menu_panel.h"
#include "lobby/shell/main_menu_rules.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/table_info.h"
#include "utils/game_type_lists.h"
#include "utils/skinned/tables_game_type.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using Poker::utils::TTFilterTables;
using Poker::utils::TTFilterTournaments;
using menurules::applyMoneyType;
using menurules::isChinese;
using menurules::potTypeCode;
using menurules::toggleValue;

namespace
{

// Sent as the last step of tournamentFilterChanged(), after the model is saved and the list
// redrawn. The three tournament families share this one notification, so it does not tell which of
// their filters changed.
constexpr std::int32_t kTournamentFilterChanged = 65;
constexpr const char* kAnyValue = "common-string.any-value";
constexpr const char* kAllStakes = "dlg.table-blinds-panel.chk-all";
constexpr const char* kGameTypeKey = "dlg.main-menu-panel.home-games-cashgames.game-type";
constexpr const char* kLimitsKey = "dlg.main-menu-panel.home-games-cashgames.limits";
constexpr const char* kScoringKey = "dlg.main-menu-panel.home-games-cashgames.scoring-method";
constexpr const char* kMoneyTypeKey = "dlg.main-menu-panel.home-games-cashgames.money-type";
constexpr const char* kPlayersKey = "dlg.main-menu-panel.home-games-cashgames.players";
constexpr const char* kSpeedKey = "dlg.main-menu-panel.home-games-cashgames.table-speed";
constexpr const char* kScheduledKey = "dlg.main-menu-panel.home-games-tournaments.scheduled-type";
constexpr const char* kSngTypeKey = "dlg.main-menu-panel.home-games-sit-n-go.sng-type";
constexpr const char* kSeparator = ", ";

// The filter pages of one tournament-family list and its option pages (-1: the list has none).
struct FamilyPages
{
    // The page that lists the criteria. The other numbers are the option pages its rows open, each
    // for one criterion.
    std::int32_t filterPage;
    std::int32_t gameType;
    std::int32_t players;
    std::int32_t limits;
    std::int32_t buyIn;
    std::int32_t moneyType;
    std::int32_t speed;
    std::int32_t sngType;
    std::int32_t scheduledType;
    // Serves both as the label of the buy-in row and as the title key of the page it opens.
    const char* buyInKey;
    // A function rather than a reference: the rows capture it by value and call it on each draw
    // and tap, so no row holds a filter object of its own. Building the static table also creates
    // no filter.
    TTFilterTournaments& (*model)();
};

// The three accessors return the common base type so that one pointer type fits the table. Code
// that needs m_sngType has to cast back down to the Sit&Go filter.
TTFilterTournaments& sitAndGoModel()
{
    return Poker::utils::TTFilterSitAngGoTournaments::instance();
}
TTFilterTournaments& tournamentsModel()
{
    return TTFilterTournaments::instance();
}
TTFilterTournaments& luckyHandModel()
{
    return Poker::utils::TTFilterSitAngGoTournaments::luckyHandInstance();
}

// Filled by position, so the order must match the fields of FamilyPages. In the first row page 12
// opens page 33 for the game type, 34 for the players, 35 for the limits and so on. No page number
// may appear twice, because familyOf() returns the first row that holds it.
const FamilyPages kFamilies[] = {
    {12, 33, 34, 35, 36, 37, 38, 39, -1, "dlg.mainlobby.sitandgo-grid.hdr.buy-in", &sitAndGoModel},
    {13, 40, -1, 41, 42, 43, 44, -1, 45, "dlg.mainlobby.tournaments-grid.hdr.buy-in", &tournamentsModel},
    {47, 48, 49, 50, 51, 52, 53, -1, -1, "dlg.mainlobby.sitandgo-grid.hdr.buy-in", &luckyHandModel},
};

// The family whose filter or option page this is; null for another page.
const FamilyPages* familyOf(std::int32_t page)
{
    // The page passed in must not be -1: unused slots hold that value and would compare equal to
    // it.
    for (const FamilyPages& family : kFamilies)
        for (std::int32_t own : {family.filterPage, family.gameType, family.players, family.limits, family.buyIn,
                                 family.moneyType, family.speed, family.sngType, family.scheduledType})
            if (own == page)
                return &family;
    return nullptr;
}

// Pages 10 and 11 are the cash filter page and 18 to 32 its option pages. buildFilterPage() tests
// 10 and 11 first, so buildCashOptionPage() is reached with 18 to 32, and its default case stands
// for 28 to 32.
bool isCashPage(std::int32_t page)
{
    return page == 10 || page == 11 || (page >= 18 && page <= 32);
}

// Twice a stake, saturated: the stake comes from the settings or the server.
std::int64_t twice(std::int64_t stake)
{
    // The limits are tested before multiplying because signed overflow is undefined. Half the
    // maximum rounds down to 4611686018427387903, which doubles to one below the maximum and still
    // fits; one more would not, so it returns the maximum.
    if (stake > std::numeric_limits<std::int64_t>::max() / 2)
        return std::numeric_limits<std::int64_t>::max();
    if (stake < std::numeric_limits<std::int64_t>::min() / 2)
        return std::numeric_limits<std::int64_t>::min();
    return stake * 2;
}

CStringUtf8 mainMenuFilterPagesDecimal(std::uint64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// A money type's currency name: the full one on option rows, the short one on filter rows.
CStringUtf8 currencyName(const Poker::cdm::CClientDataModel* model, std::int32_t moneyType, bool full)
{
    if (model == nullptr)
        return CStringUtf8();
    // The record is held by value, so the name is read from a local copy and not from the model's
    // currency list.
    const Poker::CCurrencyInfo info = const_cast<Poker::cdm::CClientDataModel*>(model)->currencies().currencyByMoneyType(moneyType);
    return full ? info.fullName() : info.name();
}

}  // namespace

// ---- Texts of option values ----

CStringUtf8 IMainMenuPanel::gameTypeText(std::int32_t gameType)
{
    // The skin's own string for the game, found under the converter's key, wins over the
    // converter's built-in text. Mnemonic marks are removed because the result is shown as plain
    // row text.
    const CValueTextConverterItem item = ::GameType.item(gameType);
    const CStringUtf8 key = CStringUtf8(kGameTypeKey) + "." + item.key;
    const CStringUtf8 shown = dialog().hasString(key) ? dialog().getString(key) : item.text;
    return Poker::utils::removeMnemonic(shown);
}

CStringUtf8 IMainMenuPanel::potTypeOptionText(std::int32_t option, bool chinese)
{
    // Options run from 1 to 3 and are not pot type codes; potTypeCode() translates them. Another
    // number gives an empty text, which also keeps the array index option - 1 within range.
    if (option < 1 || option > 3)
        return CStringUtf8();
    // Chinese games take their wording from the pot type converter, since the fixed, pot-limit and
    // no-limit strings below do not apply to them.
    if (chinese)
        return Poker::utils::removeMnemonic(::PotType.item(potTypeCode(option, true)).text);
    static const char* const kKeys[] = {"dlg.mainlobby.btn-pot-type-fixed", "dlg.mainlobby.btn-pot-type-pot-limit",
                                        "dlg.mainlobby.btn-pot-type-unlimited"};
    static const char* const kFallbacks[] = {"Fixed", "Pot Limit", "No Limit"};
    // Option 2, for example, reads entry 1 of both arrays: the skin's
    // "dlg.mainlobby.btn-pot-type-pot-limit", or "Pot Limit" when the skin has no such string.
    const CStringUtf8 key(kKeys[option - 1]);
    return Poker::utils::removeMnemonic(dialog().hasString(key) ? dialog().getString(key)
                                                                : CStringUtf8(kFallbacks[option - 1]));
}

CStringUtf8 IMainMenuPanel::stakeClassText(std::int32_t stakeClass)
{
    // The index is the stake class itself, from 0 for all stakes to 5 for the last entry, so the
    // order of the keys is part of the meaning. stakeEntries() gives class 5 special treatment
    // too.
    static const char* const kKeys[] = {kAllStakes,
                                        "dlg.table-blinds-panel.chk-ultra",
                                        "dlg.table-blinds-panel.chk-high",
                                        "dlg.table-blinds-panel.chk-medium",
                                        "dlg.table-blinds-panel.chk-low",
                                        "dlg.table-blinds-panel.chk-free"};
    if (stakeClass < 0 || stakeClass > 5)
        return CStringUtf8();
    return Poker::utils::removeMnemonic(dialog().getString(CStringUtf8(kKeys[stakeClass])));
}

CStringUtf8 IMainMenuPanel::sngTypeText(std::int32_t sngType)
{
    static const char* const kKeys[] = {"dlg.mainlobby.btn-sng-type-all",          "dlg.mainlobby.btn-sng-type-single-table",
                                        "dlg.mainlobby.btn-sng-type-multiple-tables", "dlg.mainlobby.btn-sng-type-heads-up",
                                        "dlg.mainlobby.btn-sng-type-satellite",    "dlg.mainlobby.btn-sng-type-special"};
    // An empty text means either an unknown type or one this skin has no string for.
    // buildTournamentOptionPage() relies on that to leave the row out.
    if (sngType < 0 || sngType > 5 || !dialog().hasString(CStringUtf8(kKeys[sngType])))
        return CStringUtf8();
    return Poker::utils::removeMnemonic(dialog().getString(CStringUtf8(kKeys[sngType])));
}

CStringUtf8 IMainMenuPanel::scheduledTypeText(std::int32_t scheduledType)
{
    // Indexed by the scheduled type. Each word is the tail of a skin key, so a change here changes
    // which strings are looked up.
    static const char* const kWords[] = {"all",       "regular", "freeroll",    "sit-and-go",
                                         "satellite", "special", "time-crunch", "scheduled",
                                         "multi-flight-qualifying", "private"};
    if (scheduledType < 0 || scheduledType > 9)
        return CStringUtf8();
    const CStringUtf8 word(kWords[scheduledType]);
    // Two skin keys are tried in turn. Type 2 first looks for
    // "dlg.tournament-subtype-panel.chk-freeroll", then for
    // "dlg.mainlobby.btn-scheduled-type-freeroll". If neither exists the text is empty and the
    // option page drops the type.
    const CStringUtf8 panelKey = CStringUtf8("dlg.tournament-subtype-panel.chk-") + word;
    if (dialog().hasString(panelKey))
        return Poker::utils::removeMnemonic(dialog().getString(panelKey));
    // The lobby's key for Sit&Go does not follow the pattern of the other types, so it is spelled
    // out.
    const CStringUtf8 lobbyKey = scheduledType == TTFilterTournaments::kSitAndGo
                                     ? CStringUtf8("dlg.mainlobby.btn-gt-sit-n-go")
                                     : CStringUtf8("dlg.mainlobby.btn-scheduled-type-") + word;
    if (dialog().hasString(lobbyKey))
        return Poker::utils::removeMnemonic(dialog().getString(lobbyKey));
    return CStringUtf8();
}

const std::vector<std::uint32_t>& IMainMenuPanel::tournamentSpeeds()
{
    // Upper bounds in ascending order, ending with the largest 32-bit value so that any stored
    // speed falls under one of them. An entry's position plus one is the number in its skin
    // string, so inserting or reordering entries also renumbers the texts.
    static const std::vector<std::uint32_t> speeds{180, 300, 480, 720, 900, 0xFFFFFFFFu};
    return speeds;
}

CStringUtf8 IMainMenuPanel::tournamentSpeedText(std::uint32_t stored)
{
    const std::vector<std::uint32_t>& speeds = tournamentSpeeds();
    // Takes the first bound that is not below the stored value, which is why the list must stay
    // ascending. A stored 200 passes 180, stops at 300 (index 1) and shows
    // "common-string.tournament-speed-2"; an exact 180 shows number 1.
    for (std::size_t i = 0; i < speeds.size(); ++i)
        if (speeds[i] >= stored)
            return dialog().getString(CStringUtf8("common-string.tournament-speed-") + mainMenuFilterPagesDecimal(i + 1));
    return CStringUtf8();
}

std::vector<std::int32_t> IMainMenuPanel::filterMoneyTypes(bool forTables) const
{
    std::vector<std::int32_t> kept;
    if (m_model == nullptr)
        return kept;
    // Read once for the whole pass: it decides whether real-money currencies are offered at all.
    const bool nonMobile = m_model->isNonMobileAppPlayer();
    // The table and tournament pages ask for different permissions. An active currency that allows
    // only table creation can appear on cash page 26 but not on the money type page of a
    // tournament family.
    const std::uint32_t creation =
        forTables ? Poker::CCurrencyInfo::kAllowTableCreation : Poker::CCurrencyInfo::kAllowTournamentCreation;
    m_model->currencies().forEachCurrency([&](const Poker::CCurrencyInfo& info) {
        const std::int32_t moneyType = info.mt();
        // These two money types are left out whatever their flags say, and so is any currency that
        // is not active.
        if (moneyType == '_' || moneyType == 'T' || !info.hasFlag(Poker::CCurrencyInfo::kActive))
            return;
        // Of the currencies that are not real money only 'P' remains, and real-money ones stay
        // only for a player for whom isNonMobileAppPlayer() holds. What passes must still carry
        // the creation flag chosen above.
        const bool real = info.hasFlag(Poker::CCurrencyInfo::kRealMoney);
        if (!real && moneyType != 'P')
            return;
        if (real && !nonMobile)
            return;
        if (info.hasFlag(creation))
            kept.push_back(moneyType);
    });
    return kept;
}

// ---- Row kinds ----

void IMainMenuPanel::addNavigationRow(const CStringUtf8& leftKey, std::function<CStringUtf8()> rightText,
                                      MenuPage target, const CStringUtf8& titleKey)
{
    // The row keeps the number of the page it opens as its value. Its right-hand text is a
    // function, not a string, so coming back from an option page shows the new choice once the row
    // is drawn again.
    CMainMenuRow row;
    row.value = target;
    row.name = leftKey;
    row.fillCell = [this, leftKey, rightText = std::move(rightText)](std::int32_t, bool,
                                                                     Poker::scl::CTouchedListViewCellData& cell) {
        // Each cell item is checked for null before use, so a row template without one of these
        // parts still works and simply does not show it.
        if (Poker::scl::CTouchedListViewCellItem* left = cell.item("leftText"))
            left->text = dialog().getString(leftKey);
        if (Poker::scl::CTouchedListViewCellItem* right = cell.item("rightText"))
            right->text = rightText();
        if (Poker::scl::CTouchedListViewCellItem* image = cell.item("rightImage"); image != nullptr && !disclosureImage.isNull())
            image->image = disclosureImage;
    };
    // The page change is deferred so that it does not happen inside the row's own handler. The
    // deferred call carries copies of the target and the title key, so it does not depend on this
    // row still being in the list when it runs.
    row.onActivate = [this, target, titleKey](std::int32_t, bool animated) {
        list->clearSelectionDelayed();
        dialog().postDeferredCall([this, target, titleKey, animated] { openPage(target, titleKey, CStringUtf8(), animated); },
                                  true);
    };
    rows.push_back(std::move(row));
}

void IMainMenuPanel::addSwitchRow(const char* key, std::function<bool()> isOn, std::function<void()> flip,
                                  std::function<void()> changed)
{
    // The state is split into three functions: isOn is read on each draw, flip changes the model,
    // and changed saves and announces it. The row itself stores no state that could drift from the
    // filter.
    CMainMenuRow row;
    const CStringUtf8 leftKey(key);
    row.name = leftKey;
    row.fillCell = [this, leftKey, isOn](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
        if (Poker::scl::CTouchedListViewCellItem* left = cell.item("leftText"))
            left->text = dialog().getString(leftKey);
        // The row of the image sheet is chosen by the state: 0 for off, 1 for on. The bounds are
        // checked because the skin may supply no sheet or a shorter one; the cell's image is then
        // left as it was.
        const std::int32_t tick = isOn() ? 1 : 0;
        Poker::scl::CTouchedListViewCellItem* right = cell.item("rightImage");
        if (right != nullptr && checkImages.columns() > 0 && tick < checkImages.rows())
            right->image = checkImages.at(0, tick);
    };
    // The value is flipped first, so that changed() works on the new state. changed() comes last
    // because it announces the change to others, and nothing of the panel is used after it.
    row.onActivate = [this, flip = std::move(flip), changed = std::move(changed)](std::int32_t, bool) {
        flip();
        list->clearSelectionAnimated(-1);
        changed();
    };
    rows.push_back(std::move(row));
}

// ---- Pages ----

bool IMainMenuPanel::buildFilterPage()
{
    // Chooses the builder from the page number. familyOf() finds both kinds of tournament page, so
    // the filter page is told from an option page by comparing with filterPage. False means that
    // the page is not a filter page and no rows were added here.
    const std::int32_t shown = page;
    if (shown == 10 || shown == 11)
        buildCashFilterPage();
    else if (isCashPage(shown))
        buildCashOptionPage();
    else if (const FamilyPages* family = familyOf(shown); family != nullptr && family->filterPage == shown)
        buildTournamentFilterPage();
    else if (family != nullptr)
        buildTournamentOptionPage();
    else
        return false;
    return true;
}

void IMainMenuPanel::tournamentFilterChanged(Poker::utils::TTFilter& model)
{
    // Recomputed from the criteria instead of just being set, so clearing the last criterion also
    // turns the advanced options off again. This has to precede save(), otherwise the old flag
    // would be stored.
    model.m_useAdvancedOptions = model.anyCriterionSet();
    model.save();
    list->refresh();
    post(kTournamentFilterChanged);
}

void IMainMenuPanel::buildCashFilterPage()
{
    using Poker::utils::currentTableFilter;
    // The row text calls this again on each draw, while chinese is worked out once here. The
    // labels and keys that depend on it therefore stay as they are until the page is built again.
    const auto current = [] { return Poker::utils::tablesGameType(); };
    const bool chinese = isChinese(current());

    addNavigationRow(
        CStringUtf8(kGameTypeKey),
        [this, current] {
            // A single chosen game has priority over the set. With 0 the set decides: empty means
            // all games, otherwise the names are listed one per line.
            if (current() != 0)
                return gameTypeText(current());
            const Poker::utils::TTFilter::IntSet& set = currentTableFilter().m_gameTypes;
            if (set.empty())
                return dialog().getString("dlg.mainlobby.btn-gt-all");
            CStringUtf8 text;
            bool first = true;
            // Walks the display order rather than the set, so the names appear in the same order
            // as elsewhere in the lobby. A game that is in the set but not in that order is not
            // listed.
            for (const std::int32_t gameType : Poker::utils::gameTypesDisplayOrder())
                if (set.count(gameType) != 0)
                {
                    if (!first)
                        text.append("\n");
                    text.append(gameTypeText(gameType).c_str());
                    first = false;
                }
            text.append("\n");
            return text;
        },
        MenuPage(18), CStringUtf8(kGameTypeKey));
    addNavigationRow(
        CStringUtf8(chinese ? kScoringKey : kLimitsKey),
        [this] {
            const auto& set = currentTableFilter().m_potTypes;
            return set.empty() ? dialog().getString(kAnyValue) : joinConverterTexts(set, ::PotType, kSeparator);
        },
        MenuPage(19), CStringUtf8(kLimitsKey));
    const CStringUtf8 stakesKey(chinese ? "dlg.main-menu-panel.home-games-cashgames.unit-cost"
                                        : "dlg.main-menu-panel.home-games-cashgames.bets");
    addNavigationRow(
        stakesKey,
        [this] {
            const auto& set = currentTableFilter().m_stakeTypes;
            if (set.empty())
                return dialog().getString(kAllStakes);
            return joinMappedTexts<std::int32_t>(set, [this](std::int32_t c) { return stakeClassText(c); }, kSeparator);
        },
        MenuPage(22), dialog().getString(stakesKey));
    // The same test as in filterMoneyTypes(). Without it the option page could offer nothing
    // beyond 'P', so the row is left out.
    if (m_model != nullptr && m_model->isNonMobileAppPlayer())
        addNavigationRow(
            CStringUtf8(kMoneyTypeKey),
            [this] {
                const TTFilterTables& filter = currentTableFilter();
                // Both conditions are needed: the switch can be on while the type still holds the
                // marker for no choice, which has no currency to name.
                if (filter.m_useMoneyType && filter.m_moneyType != Poker::utils::TTFilter::kNoMoneyType)
                    return currencyName(m_model, filter.m_moneyType, false);
                return dialog().getString(kAnyValue);
            },
            MenuPage(26), CStringUtf8(kMoneyTypeKey));
    addNavigationRow(
        CStringUtf8(kPlayersKey),
        [this] {
            const auto& set = currentTableFilter().m_maxPlayers;
            return set.empty() ? dialog().getString(kAnyValue) : joinNumbers(set, kSeparator);
        },
        MenuPage(23), CStringUtf8(kPlayersKey));
    addNavigationRow(
        CStringUtf8(kSpeedKey),
        [this] {
            const auto& set = currentTableFilter().m_baseTimeouts;
            if (set.empty())
                return dialog().getString(kAnyValue);
            return joinMappedTexts<std::uint32_t>(
                set, [](std::uint32_t s) { return ::GameSpeed.item(static_cast<std::int32_t>(s)).text; }, kSeparator);
        },
        MenuPage(27), CStringUtf8(kSpeedKey));

    // Shared by the four switches below, each of which copies it. Their other functions capture
    // nothing and call currentTableFilter() every time, so they act on the filter that is current
    // at the moment of the draw or tap.
    const auto changed = [this] { cashFilterChanged(); };
    addSwitchRow(
        "dlg.main-menu-panel.home-games-cashgames.hide-full-tables", [] { return currentTableFilter().m_hideFull; },
        [] { currentTableFilter().m_hideFull = !currentTableFilter().m_hideFull; }, changed);
    addSwitchRow(
        "dlg.main-menu-panel.home-games-cashgames.hide-empty-tables", [] { return currentTableFilter().m_hideEmpty; },
        [] { currentTableFilter().m_hideEmpty = !currentTableFilter().m_hideEmpty; }, changed);
    // The two switches for private tables appear only when the skin has a text for them; a skin
    // without the strings gets a page without these rows.
    if (dialog().hasString("dlg.main-menu-panel.home-games-cashgames.hide-private-tables"))
        addSwitchRow(
            "dlg.main-menu-panel.home-games-cashgames.hide-private-tables",
            [] { return currentTableFilter().m_hidePrivate; },
            [] { currentTableFilter().m_hidePrivate = !currentTableFilter().m_hidePrivate; }, changed);
    if (dialog().hasString("dlg.main-menu-panel.home-games-cashgames.only-private-tables"))
        addSwitchRow(
            "dlg.main-menu-panel.home-games-cashgames.only-private-tables",
            [] { return currentTableFilter().m_privateMode == 1; },
            [] {
                // Only 1 counts as on, and anything else shows as off. A tap therefore turns 1
                // into 0 and any other mode, such as 2, into 1.
                std::int32_t& mode = currentTableFilter().m_privateMode;
                mode = mode == 1 ? 0 : 1;
            },
            changed);
}

void IMainMenuPanel::buildCashOptionPage()
{
    using Poker::utils::currentTableFilter;
    Poker::gui::IPokerDialog& owner = dialog();
    switch (static_cast<std::int32_t>(page))
    {
    case 18:
        buildGameTypeRows();
        break;
    case 19:
        buildPotTypeRows();
        break;
    case 20:
        buildGameTypeLimitRows();
        break;
    case 21:
        buildStakeLevelRows();
        break;
    case 22:
        // Several stake classes can be selected together. toggleValue() reports whether the set
        // really changed, and only then is the filter saved and announced.
        for (const std::int32_t stakeClass : Poker::utils::stakeClassesDisplayOrder())
            addOptionRow(
                stakeClass, stakeClassText(stakeClass),
                [stakeClass] { return currentTableFilter().isStakeTypeSelected(stakeClass); },
                [this, stakeClass] {
                    list->clearSelectionAnimated(-1);
                    if (toggleValue(currentTableFilter().m_stakeTypes, stakeClass))
                        cashFilterChanged();
                });
        break;
    case 23:
        buildSeatRows();
        break;
    case 24:
        buildStakeEntryRows();
        break;
    case 25:
        buildGroupActivityRows();
        break;
    case 26:
        // Rebuilt each time the page is built, so changed currency flags or permissions show up on
        // the next visit.
        moneyTypes = filterMoneyTypes(true);
        // The row value 0 is only the row's own number; a tap passes kNoMoneyType to
        // setMoneyType(), not 0.
        addOptionRow(
            0, owner.getString(kAnyValue), [] { return !currentTableFilter().m_useMoneyType; },
            [this] { setMoneyType(Poker::utils::TTFilter::kNoMoneyType); });
        for (const std::int32_t moneyType : moneyTypes)
            addOptionRow(
                moneyType, currencyName(m_model, moneyType, true),
                [moneyType] {
                    const TTFilterTables& filter = currentTableFilter();
                    return filter.m_useMoneyType && filter.m_moneyType == moneyType;
                },
                [this, moneyType] { setMoneyType(moneyType); });
        break;
    case 27:
    {
        // Speed 0 stands for any speed and goes through the same toggle as the real ones.
        addOptionRow(0, owner.getString(kAnyValue), [] { return currentTableFilter().isBaseTimeoutSelected(0); },
                     [this] { toggleTableSpeed(0); });
        const std::vector<std::uint32_t> speeds =
            m_model == nullptr ? std::vector<std::uint32_t>()
                               : m_model->miniConfig().get(&CMiniConfigValues::TableAllowedSpeeds);
        for (const std::uint32_t speed : speeds)
        {
            // Zero already has its row above. Larger values than INT32_MAX are skipped because
            // both the row value and the speed converter take a signed 32-bit number.
            if (speed == 0 || speed > static_cast<std::uint32_t>(INT32_MAX))
                continue;
            addOptionRow(
                static_cast<std::int32_t>(speed), ::GameSpeed.item(static_cast<std::int32_t>(speed)).text,
                [speed] { return currentTableFilter().isBaseTimeoutSelected(speed); },
                [this, speed] { toggleTableSpeed(speed); });
        }
        break;
    }
    default:
        buildTableDescriptionRows();
        break;
    }
}

void IMainMenuPanel::buildGameTypeLimitRows()
{
    using Poker::utils::currentTableFilter;
    const std::int32_t current = Poker::utils::tablesGameType();
    // Stays empty for a game that is neither 'H' nor in the family below, and the page then has no
    // rows. 'H' gives two rows, the family fourteen: each of its seven games with two pot types.
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    static const std::int32_t kOmahaFamily[] = {'O', 'P', 'X', 'G', '[', ']', 'Y'};
    if (current == 'H')
        pairs = {{'H', 'U'}, {'H', 'F'}};
    else if (std::find(std::begin(kOmahaFamily), std::end(kOmahaFamily), current) != std::end(kOmahaFamily))
        for (const std::int32_t gameType : kOmahaFamily)
        {
            pairs.emplace_back(gameType, 'P');
            pairs.emplace_back(gameType, 'F');
        }
    for (const auto& [gameType, potType] : pairs)
    {
        const CStringUtf8 key = CStringUtf8("dlg.cash-games-filters-panel.") + ::GameType.item(gameType).key + "." +
                                ::PotType.item(potType).key;
        // Plain copies, because a lambda cannot portably capture the names of a structured binding
        // before C++20.
        const std::int32_t g = gameType;
        const std::int32_t p = potType;
        // Both pot types of a game use the game type as their row value, so the value alone does
        // not tell these rows apart. The selection test and the tap compare the pair instead.
        addOptionRow(
            g, dialog().getString(key),
            [g, p] { return g == Poker::utils::tablesGameType() && p == currentTableFilter().firstPotType(); },
            [this, g, p] {
                // The game type is switched and saved before the filter is fetched, so the pot
                // type goes into the filter that is current after the switch. Both comparisons are
                // remembered, because the notifications are sent only after all changes are
                // stored.
                const bool gameChanged = g != Poker::utils::tablesGameType();
                if (gameChanged)
                {
                    Poker::utils::tablesGameType() = g;
                    Poker::utils::saveTablesGameType();
                }
                TTFilterTables& filter = currentTableFilter();
                const bool potChanged = p != filter.firstPotType();
                if (potChanged)
                {
                    filter.setPotType(p);
                    filter.m_useAdvancedOptions = filter.anyCriterionSet();
                    filter.save();
                }
                // Handling a notification may destroy the panel. The QPointer turns null when the
                // window's object is deleted, and it is tested before list, so the || keeps a
                // deleted panel's member from being read. Taking the guard after the posts would
                // be too late.
                QPointer<QObject> guard(window().object());
                if (gameChanged)
                    post(kCashGameTypeChanged);
                if (potChanged)
                    post(kCashFilterChanged);
                if (guard.isNull() || list == nullptr)
                    return;
                list->clearSelectionAnimated(-1);
                list->refresh();
            });
    }
}

void IMainMenuPanel::buildStakeLevelRows()
{
    using Poker::utils::currentTableFilter;
    const std::int32_t gameType = Poker::utils::tablesGameType();
    const std::int32_t moneyType = currentTableFilter().m_moneyType;
    // Any stake of 0 or less counts as no choice. The second argument tells setStakes() whether
    // the tap changes anything and is worked out before the call, while the filter still holds the
    // old stake.
    addOptionRow(0, dialog().getString(kAnyValue), [] { return currentTableFilter().m_baseStake <= 0; },
                 [this] { setStakes(0, currentTableFilter().m_baseStake > 0); });
    std::vector<std::int64_t> stakes;
    if (m_model != nullptr)
    {
        try
        {
            stakes = m_model->miniConfig().allowedStakesForGameType(gameType, moneyType == 'P');
        }
        catch (const std::exception&)
        {
            // A game type the parameters do not know offers no stakes.
        }
    }
    // Chinese games have their own pattern. Game 'K', or a table template with pot type 'D', uses
    // the ante-only one, and the rest use the ordinary pair. All three receive the same two
    // amounts, the stake and its double.
    const char* format = isChinese(gameType) ? "common-string.table-stakes-chinese-fmt-ext"
                         : (gameType == 'K' || cashTableTemplate().m_potType == 'D')
                             ? "common-string.table-stakes-ante-only-fmt"
                             : "common-string.table-stakes-fmt";
    const CStringUtf8 pattern = dialog().getString(CStringUtf8(format));
    for (std::size_t i = 0; i < stakes.size(); ++i)
    {
        const std::int64_t stake = stakes[i];
        // A stake of 50 is passed as 50 and 100, both formatted in the money type read when the
        // page was built.
        const CStringUtf8 text = zad::base::strFormat(
            pattern, Poker::utils::formatAmountInCurrentCurrency(stake, moneyType, true, true, false),
            Poker::utils::formatAmountInCurrentCurrency(twice(stake), moneyType, true, true, false));
        // Row values start at 1 because 0 is the "any" row; the cap only guards the conversion to
        // 32 bits. Selecting and tapping use the captured stake, so the index has no further
        // meaning.
        addOptionRow(
            static_cast<std::int32_t>(std::min<std::size_t>(i + 1, INT32_MAX)), text,
            [stake] { return currentTableFilter().m_baseStake == stake; },
            [this, stake] { setStakes(stake, currentTableFilter().m_baseStake != stake); });
    }
}

std::vector<IMainMenuPanel::StakeEntry> IMainMenuPanel::stakeEntries() const
{
    std::vector<StakeEntry> entries;
    if (m_model == nullptr)
        return entries;
    const std::int32_t gameType = Poker::utils::tablesGameType();
    const TTFilterTables& filter = Poker::utils::currentTableFilter();
    const std::int32_t potType = filter.firstPotType();
    // Keyed by stake and then seats, and a map iterates in key order, so the entries come out
    // sorted. With stakes outside class 5, tables of (100, 6 seats) with 3 and 2 players and (100,
    // 9 seats) with 4 become {100, 6, 5} and {100, 9, 4}.
    std::map<std::pair<std::int64_t, std::uint32_t>, std::uint64_t> grouped;
    std::uint64_t special = 0;
    bool anySpecial = false;
    for (const Poker::CTableInfo& table : m_model->tables().getCashTables(gameType))
    {
        // Without a chosen money type the page counts the tables of every money type.
        if ((filter.m_useMoneyType && table.m_moneyType != filter.m_moneyType) ||
            (potType != 0 && table.m_potType != potType))
            continue;
        const std::int64_t stake = table.m_blinds[0];
        // Tables of class 5 are counted together whatever their stake or seats, and end up as one
        // entry.
        if (Poker::utils::TTFilter::stakeClassOfSmallBlind(stake) == 5)
        {
            special += table.m_plrs;
            anySpecial = true;
            continue;
        }
        // The first table of a group creates its count at zero, so a group whose tables are all
        // empty is still listed, with 0 players.
        grouped[{stake, table.m_seats}] += table.m_plrs;
    }
    // The sums are kept in 64 bits and cut to the 32-bit field only at the end, so a huge total
    // shows as the maximum instead of wrapping round.
    const auto clamp = [](std::uint64_t count) { return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, UINT32_MAX)); };
    for (const auto& [key, players] : grouped)
        entries.push_back({key.first, key.second, clamp(players)});
    // Appended after the sorted groups, so it is the last row. The flag is separate from the sum
    // because such tables may have no players and must still get their row. Zero seats marks the
    // entry for buildStakeEntryRows().
    if (anySpecial)
        entries.push_back({0, 0, clamp(special)});
    return entries;
}

void IMainMenuPanel::buildStakeEntryRows()
{
    using Poker::utils::currentTableFilter;
    const bool chinese = isChinese(Poker::utils::tablesGameType());
    const CStringUtf8 stakesPattern =
        dialog().getString(chinese ? "common-string.table-stakes-chinese-fmt" : "common-string.table-stakes-fmt");
    const CStringUtf8 seatsPattern = dialog().getString("dlg.cash-games-filters-panel.limits-number-of-seats-format");
    const CStringUtf8 tablePattern = dialog().getString("dlg.cash-games-filters-panel.limits-action-table-format");
    const std::int32_t moneyType = currentTableFilter().m_moneyType;
    std::int32_t index = 0;
    for (const StakeEntry& entry : stakeEntries())
    {
        const CStringUtf8 stakes = zad::base::strFormat(
            stakesPattern, Poker::utils::formatAmountInCurrentCurrency(entry.stake, moneyType, true, true, false),
            Poker::utils::formatAmountInCurrentCurrency(twice(entry.stake), moneyType, true, true, false));
        // Zero seats marks the combined entry of the class 5 tables, which mixes table sizes, so
        // its pattern takes no seat count.
        const CStringUtf8 text = entry.seats != 0 ? zad::base::strFormat(seatsPattern, stakes, entry.seats, entry.players)
                                                  : zad::base::strFormat(tablePattern, stakes, entry.players);
        addOptionRow(
            index++, text,
            [entry] {
                // An entry is a pair, so both the stake and the seat count must match the filter.
                const TTFilterTables& filter = currentTableFilter();
                return filter.m_baseStake == entry.stake && filter.isMaxPlayersSelected(entry.seats);
            },
            [this, entry] {
                list->clearSelectionAnimated(-1);
                TTFilterTables& filter = currentTableFilter();
                // With a filter at stake 100 and 6 seats, tapping (100, 9) keeps the stake and
                // sets the seats, tapping (200, 6) changes the stake, and tapping (100, 6) returns
                // without saving or notifying.
                if (filter.m_baseStake != entry.stake)
                    filter.m_baseStake = entry.stake;
                else if (filter.firstMaxPlayers() == entry.seats)
                    return;
                filter.setMaxPlayers(entry.seats);
                cashFilterChanged();
            });
    }
}

void IMainMenuPanel::buildGroupActivityRows()
{
    using Poker::utils::currentTableFilter;
    for (std::uint32_t activity = 0; activity <= 4; ++activity)
    {
        // Activity 0 has a key ending in "all"; 1 to 4 use the number itself.
        const CStringUtf8 key = activity == 0 ? CStringUtf8("dlg.mainlobby.btn-group-activity-all")
                                              : CStringUtf8("dlg.mainlobby.btn-group-activity-") + mainMenuFilterPagesDecimal(activity);
        addOptionRow(
            static_cast<std::int32_t>(activity), dialog().getString(key),
            [activity] { return currentTableFilter().m_groupActivity == activity; },
            [this, activity] {
                list->clearSelectionAnimated(-1);
                // This is a single choice, not a toggle: tapping the selected row again leaves it
                // selected and sends nothing.
                if (currentTableFilter().m_groupActivity == activity)
                    return;
                currentTableFilter().m_groupActivity = activity;
                cashFilterChanged();
            });
    }
}

void IMainMenuPanel::buildTableDescriptionRows()
{
    // These pages show the cash table template against the server's lists; a tap changes nothing.
    const auto nothing = [] {};
    switch (static_cast<std::int32_t>(page))
    {
    case 28:
        // The data model keeps no id list for this page: it has no rows.
        break;
    case 29:
    case 30:
    {
        if (m_model == nullptr)
            break;
        // Pages 29 and 30 offer the same multiples and differ only in the amount they are compared
        // with. The rows capture this flag rather than the page, so they keep their meaning if
        // page changes.
        const bool minimum = page == 29;
        const CStringUtf8 pattern = dialog().getString("dlg.main-menu-panel.home-games-cashgames.buy-in-bb");
        for (const std::uint32_t multiple : m_model->miniConfig().get(&CMiniConfigValues::TableAllowedBuyInsInBB))
            addOptionRow(
                static_cast<std::int32_t>(std::min<std::uint32_t>(multiple, INT32_MAX)),
                zad::base::formatArg1(pattern, mainMenuFilterPagesDecimal(multiple)),
                [this, multiple, minimum] {
                    const Poker::CTableInfo table = cashTableTemplate();
                    std::int64_t product = 0;
                    // The buy-in is the multiple times the second blind: with a blind of 100, the
                    // row for 40 is selected when the template's amount is 4000. A product too
                    // large for 64 bits cannot equal a stored amount, so it counts as not
                    // selected.
                    if (__builtin_mul_overflow(static_cast<std::int64_t>(multiple), table.m_blinds[1], &product))
                        return false;
                    return product == (minimum ? table.m_minBuyinAmount : table.m_maxBuyinAmount);
                },
                nothing);
        break;
    }
    case 31:
    {
        addOptionRow(0, dialog().getString(kAnyValue), [this] { return cashTableTemplate().m_mixedGameTypeName.empty(); },
                     nothing);
        if (m_model == nullptr)
            break;
        // Held in a local because the loop walks what mixedGames() returns, which may refer into
        // this object; ranging over a temporary configuration could leave it dangling.
        const Poker::CMixedGamesConfig games = m_model->miniConfig().get(&CMiniConfigValues::mixedGames);
        // Starts at 1 because 0 is the row for no mixed game. The game is recognised by its name,
        // so the number only identifies the row.
        std::int32_t index = 1;
        for (const Poker::CMixedGame& game : games.mixedGames())
        {
            const CStringUtf8 name = game.name;
            addOptionRow(index++, name, [this, name] { return cashTableTemplate().m_mixedGameTypeName == name; },
                         nothing);
        }
        break;
    }
    case 32:
        for (const char kind : {'_', 'P', 'A', 'S'})
        {
            const std::int32_t mode = kind;
            addOptionRow(mode, ::CRunItTwiceMode.item(mode).text,
                         [this, mode] { return cashTableTemplate().m_runItTwiceMode == mode; }, nothing);
        }
        break;
    default:
        break;
    }
}

void IMainMenuPanel::buildTournamentFilterPage()
{
    // Dereferenced without a test because buildFilterPage() comes here only after familyOf() has
    // found the page. A direct call would have to ensure the same. The reference points into the
    // static table.
    const FamilyPages& family = *familyOf(page);
    // Copied out of the family so that the row functions can keep it by value after this method
    // has returned.
    const auto model = family.model;
    const bool chinese = isChinese(model().firstGameType());
    // Turns an empty join, meaning no criterion chosen, into the "any" text. The rows store copies
    // of this lambda, so it captures only the panel pointer and no local.
    const auto anyOr = [this](CStringUtf8 text) { return text.empty() ? dialog().getString(kAnyValue) : text; };

    addNavigationRow(
        CStringUtf8(kGameTypeKey),
        [this, model, anyOr] {
            return anyOr(joinMappedTexts<std::int32_t>(
                model().m_gameTypes, [this](std::int32_t g) { return gameTypeText(g); }, "\n"));
        },
        MenuPage(family.gameType), CStringUtf8(kGameTypeKey));
    addNavigationRow(
        CStringUtf8(chinese ? kScoringKey : kLimitsKey),
        [model, anyOr] { return anyOr(joinConverterTexts(model().m_potTypes, ::PotType, kSeparator)); },
        MenuPage(family.limits), CStringUtf8(kLimitsKey));
    addNavigationRow(
        CStringUtf8(family.buyInKey),
        [this, model] {
            const auto& set = model().m_stakeTypes;
            if (set.empty())
                return dialog().getString(kAllStakes);
            return joinMappedTexts<std::int32_t>(set, [this](std::int32_t c) { return stakeClassText(c); }, kSeparator);
        },
        MenuPage(family.buyIn), CStringUtf8(family.buyInKey));
    if (m_model != nullptr && m_model->isNonMobileAppPlayer())
        addNavigationRow(
            CStringUtf8(kMoneyTypeKey),
            [this, model] {
                const TTFilterTournaments& filter = model();
                return filter.m_useMoneyType ? currencyName(m_model, filter.m_moneyType, false)
                                             : dialog().getString(kAnyValue);
            },
            MenuPage(family.moneyType), CStringUtf8(kMoneyTypeKey));
    addNavigationRow(
        CStringUtf8(kSpeedKey),
        [this, model, anyOr] {
            return anyOr(joinMappedTexts<std::uint32_t>(
                model().m_baseTimeouts, [this](std::uint32_t s) { return tournamentSpeedText(s); }, kSeparator));
        },
        MenuPage(family.speed), CStringUtf8(kSpeedKey));
    // Tournaments have -1 here and get no players row. The next two rows also require the skin to
    // have a label for them.
    if (family.players >= 0)
        addNavigationRow(
            CStringUtf8(kPlayersKey), [model, anyOr] { return anyOr(joinNumbers(model().m_maxPlayers, kSeparator)); },
            MenuPage(family.players), CStringUtf8(kPlayersKey));
    if (family.scheduledType >= 0 && dialog().hasString(kScheduledKey))
        addNavigationRow(
            CStringUtf8(kScheduledKey),
            [this, model] {
                const auto& set = model().m_scheduledTypes;
                // An empty set means no restriction, which is shown as type 0, "all".
                if (set.empty())
                    return scheduledTypeText(0);
                return joinMappedTexts<std::int32_t>(set, [this](std::int32_t t) { return scheduledTypeText(t); },
                                                     kSeparator);
            },
            MenuPage(family.scheduledType), CStringUtf8(kScheduledKey));
    if (family.sngType >= 0 && dialog().hasString(kSngTypeKey))
        addNavigationRow(
            CStringUtf8(kSngTypeKey),
            [this, model] {
                // m_sngType belongs to the Sit&Go filter, while the model comes as its base type.
                // The pointer form of the cast gives null for another kind of filter, and the text
                // then falls back to type 0.
                auto* sitAndGo = dynamic_cast<Poker::utils::TTFilterSitAngGoTournaments*>(&model());
                return sngTypeText(sitAndGo != nullptr ? sitAndGo->m_sngType : 0);
            },
            MenuPage(family.sngType), CStringUtf8(kSngTypeKey));
    addSwitchRow(
        "dlg.main-menu-panel.home-games-tournaments.show-only-registering", [model] { return model().m_showReg; },
        [model] { model().m_showReg = !model().m_showReg; }, [this, model] { tournamentFilterChanged(model()); });
}

void IMainMenuPanel::buildTournamentOptionPage()
{
    const FamilyPages& family = *familyOf(page);
    const auto model = family.model;
    const std::int32_t shown = page;
    // The text is read once, as the rows of an option page are fixed when it is built; only their
    // selection is looked up again on each draw.
    const CStringUtf8 any = dialog().getString(kAnyValue);
    // A toggle on one of the model's sets, told only of changes.
    const auto toggleRow = [this, model](std::int32_t value, CStringUtf8 text, auto member) {
        using Value = typename std::decay_t<decltype(model().*member)>::value_type;
        // Some sets hold signed numbers and some unsigned, while a row value is a signed 32-bit
        // number. Converting to the set's own element type makes the comparison exact; it is also
        // what turns the row value -1 of the last speed back into 0xFFFFFFFF.
        const Value v = static_cast<Value>(value);
        addOptionRow(
            value, std::move(text), [model, member, v] { return Poker::utils::isFilterValueSelected(model().*member, v); },
            [this, model, member, v] {
                list->clearSelectionAnimated(-1);
                if (toggleValue(model().*member, v))
                    tournamentFilterChanged(model());
            });
    };

    // Compares the page with the family's slots instead of fixed numbers, so the same branches
    // serve all three families. A slot of -1 matches no real page.
    if (shown == family.gameType)
    {
        toggleRow(0, any, &Poker::utils::TTFilter::m_gameTypes);
        for (const std::int32_t gameType : Poker::utils::gameTypesDisplayOrder())
            toggleRow(gameType, gameTypeText(gameType), &Poker::utils::TTFilter::m_gameTypes);
    }
    else if (shown == family.players)
    {
        toggleRow(0, any, &Poker::utils::TTFilter::m_maxPlayers);
        const std::vector<std::uint32_t> seats =
            m_model == nullptr ? std::vector<std::uint32_t>()
                               : m_model->miniConfig().get(&CMiniConfigValues::TournamentSnGAllowedMaxPlayers);
        // A count of 0 would repeat the "any" row, and one above INT32_MAX does not fit the row
        // value.
        for (const std::uint32_t count : seats)
            if (count != 0 && count <= static_cast<std::uint32_t>(INT32_MAX))
                toggleRow(static_cast<std::int32_t>(count), mainMenuFilterPagesDecimal(count), &Poker::utils::TTFilter::m_maxPlayers);
    }
    else if (shown == family.limits)
    {
        // The wording and the codes both depend on the first chosen game. The row stores the code
        // from potTypeCode(), because that is what the set holds, while the text is looked up by
        // the option number.
        const bool chinese = isChinese(model().firstGameType());
        toggleRow(0, any, &Poker::utils::TTFilter::m_potTypes);
        for (std::int32_t option = 1; option <= 3; ++option)
            toggleRow(potTypeCode(option, chinese), potTypeOptionText(option, chinese), &Poker::utils::TTFilter::m_potTypes);
    }
    else if (shown == family.buyIn)
    {
        for (const std::int32_t stakeClass : Poker::utils::stakeClassesDisplayOrder())
            toggleRow(stakeClass, stakeClassText(stakeClass), &Poker::utils::TTFilter::m_stakeTypes);
    }
    else if (shown == family.moneyType)
    {
        moneyTypes = filterMoneyTypes(false);
        // Shared by the "any" row and the currency rows, which each keep a copy. applyMoneyType()
        // reports whether the filter changed, so tapping the current choice saves and announces
        // nothing.
        const auto setMoney = [this, model](std::int32_t moneyType) {
            list->clearSelectionAnimated(-1);
            if (applyMoneyType(model(), moneyType))
                tournamentFilterChanged(model());
        };
        addOptionRow(0, any, [model] { return !model().m_useMoneyType; },
                     [setMoney] { setMoney(Poker::utils::TTFilter::kNoMoneyType); });
        for (const std::int32_t moneyType : moneyTypes)
            addOptionRow(
                moneyType, currencyName(m_model, moneyType, true),
                [model, moneyType] { return model().m_useMoneyType && model().m_moneyType == moneyType; },
                [setMoney, moneyType] { setMoney(moneyType); });
    }
    else if (shown == family.speed)
    {
        toggleRow(0, any, &Poker::utils::TTFilter::m_baseTimeouts);
        const std::vector<std::uint32_t>& speeds = tournamentSpeeds();
        // The text number is the position plus one, as in tournamentSpeedText(), so the filter row
        // and this page agree. The last bound, 0xFFFFFFFF, becomes -1 as a row value and is
        // converted back inside toggleRow.
        for (std::size_t i = 0; i < speeds.size(); ++i)
            toggleRow(static_cast<std::int32_t>(speeds[i]),
                      dialog().getString(CStringUtf8("common-string.tournament-speed-") + mainMenuFilterPagesDecimal(i + 1)),
                      &Poker::utils::TTFilter::m_baseTimeouts);
    }
    else if (shown == family.sngType)
    {
        for (const std::int32_t sngType : Poker::utils::sngTypesDisplayOrder())
        {
            // Types the skin has no text for are skipped rather than shown as blank rows.
            CStringUtf8 text = sngTypeText(sngType);
            if (text.empty())
                continue;
            // The cast is repeated at each use instead of keeping its result, so the rows hold no
            // pointer to the filter.
            const auto sitAndGo = [model] { return dynamic_cast<Poker::utils::TTFilterSitAngGoTournaments*>(&model()); };
            addOptionRow(
                sngType, std::move(text),
                [sitAndGo, sngType] { return sitAndGo() != nullptr && sitAndGo()->m_sngType == sngType; },
                [this, sitAndGo, sngType] {
                    list->clearSelectionAnimated(-1);
                    Poker::utils::TTFilterSitAngGoTournaments* filter = sitAndGo();
                    // One type at a time: a tap on the selected type changes nothing, and a filter
                    // without this field is left alone.
                    if (filter == nullptr || filter->m_sngType == sngType)
                        return;
                    filter->m_sngType = sngType;
                    tournamentFilterChanged(*filter);
                });
        }
    }
    else if (shown == family.scheduledType)
    {
        for (const std::int32_t scheduledType : Poker::utils::scheduledTypesDisplayOrder())
        {
            CStringUtf8 text = scheduledTypeText(scheduledType);
            // The set is a member of TTFilterTournaments and not of the TTFilter base used by the
            // other rows; toggleRow accepts both because it takes the member pointer's type as it
            // comes. Types without a text are left out.
            if (!text.empty())
                toggleRow(scheduledType, std::move(text), &TTFilterTournaments::m_scheduledTypes);
        }
    }
}

}  // namespace Poker::forms
