/*
 * Runs a multi-page menu made of one list whose rows are rebuilt for the current page number,
 * framed by an information bar, a banner and a button. Page builders fill rows with closures; the
 * list pulls cells through getCellCount and fillCell, and onCellClick runs the row's action.
 * Filter actions change the shared table filter, save it and post a notification, which
 * handleMenuNotification turns back into rebuilt rows. createControls has to run before
 * setupMenuControls, because the latter dereferences the controls. Sub-panels go onto the view
 * stack on phones; elsewhere they wait in m_pending until presentPendingPanel moves them to
 * m_shown.
 */
#include "lobby/shell/main_menu_panel.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "app/ui_idiom.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/res_loader.h"
#include "lobby/shell/main_menu_rules.h"
#include "lobby/shell/shell_services.h"
#include "protocol/records/table_info.h"
#include "scl/banner.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/view_stack_controller.h"
#include "scl/widget_touched_list_view.h"
#include "utils/game_type_lists.h"
#include "utils/skinned/tables_game_type.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using Poker::scl::IWindow;
using menurules::isChinese;
using menurules::potTypeCode;
using menurules::toggleValue;

namespace
{

constexpr const char* kCaption = "Vantor Poker";
constexpr const char* kUnknownPage = "Unknown menu page!";
constexpr const char* kPanelBackKey = "common-string.button.back";

// Casts across from the control interface to its window interface. An unset control gives null,
// since dynamic_cast of a null pointer yields null.
template <typename T>
IWindow* mainMenuPanelWindowOf(const std::unique_ptr<T>& control)
{
    return dynamic_cast<IWindow*>(control.get());
}

template <typename T>
bool mainMenuPanelIsValid(const std::unique_ptr<T>& control)
{
    IWindow* window = mainMenuPanelWindowOf(control);
    return window != nullptr && window->isValid();
}

// Destroys the window but leaves the control object in its unique_ptr, so later code must ask
// mainMenuPanelIsValid and not just test the pointer.
template <typename T>
void mainMenuPanelDestroy(const std::unique_ptr<T>& control)
{
    if (mainMenuPanelIsValid(control))
        mainMenuPanelWindowOf(control)->destroyWindow();
}

bool isOneOf(std::int32_t page, std::initializer_list<std::int32_t> pages)
{
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// The games and filter pages, which may carry a banner.
bool isBanneredPage(std::int32_t page)
{
    return isOneOf(page, {4, 10, 11, 12, 13, 47});
}

// The filter pages, which on phones show the filtered list's background and a "show" button.
bool isFilterPage(std::int32_t page)
{
    return isOneOf(page, {10, 11, 12, 13, 47});
}

// The pages without an information bar: the list takes its place.
bool isBarlessPage(std::int32_t page)
{
    return isOneOf(page, {0, 1, 2, 3, 5, 6, 7, 46});
}

// The range includes both ends. buildRows relies on it, because buildPageRows sends any number
// without a case of its own to the filter builder.
bool isKnownPage(std::int32_t page)
{
    return page >= 0 && page <= IMainMenuPanel::kLastPage;
}

CStringUtf8 number(std::int32_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

}  // namespace

// Picks the back end by kind: 0 gives the widget panel, 1 the quick panel, any other value null.
// The result is a raw pointer that the caller has to place or delete, as openPage does.
IMainMenuPanel* IMainMenuPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                               Poker::cc::INotificationFeed* pump, MenuPage page,
                                               Poker::gui::CGameOptionsHolder* options, const CStringUtf8& node)
{
    if (kind == 0)
        return new CMainMenuPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, page, options, node);
    if (kind == 1)
        return new CMainMenuPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, page, options, node);
    return nullptr;
}

// Stores its arguments and builds no controls; those come from createControls, so list and its
// neighbours are not usable straight after construction.
IMainMenuPanel::IMainMenuPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                               MenuPage shownPage, Poker::gui::CGameOptionsHolder* options, const CStringUtf8& node)
    : page(shownPage), optionsHolder(options), nodeOverride(node), m_model(model), m_pump(pump)
{
}

IMainMenuPanel::~IMainMenuPanel()
{
    destroyMenu();
}

// Empties the rows before the controls go, because row closures capture this panel and read
// checkImages. Repeating the call is harmless, but list is null afterwards, so methods that use it
// without a test must not run any more.
void IMainMenuPanel::destroyMenu()
{
    rows.clear();
    markedImage = Poker::scl::CImage();
    separatorImage = Poker::scl::CImage();
    ellipsesImage = Poker::scl::CImage();
    checkImages.clear();
    disclosureImage = Poker::scl::CImage();
    list.reset();
    secondButton.reset();
    banner.reset();
    showButton.reset();
    infoLabel.reset();
    infoBar.reset();
}

// The dialog object must also be an IWindow: the cast result is dereferenced without a test.
IWindow& IMainMenuPanel::window()
{
    return *dynamic_cast<IWindow*>(&dialog());
}

// The buttons and the list receive this panel as their listener, so they must not outlive it; the
// unique_ptr members and destroyMenu see to that.
void IMainMenuPanel::createControls(std::int32_t kind)
{
    infoBar.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    infoLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    showButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    banner.reset(Poker::scl::IBanner::createInstance(kind));
    list.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
    secondButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    // Both back ends show the same QML list.
    if (auto* widgets = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(list.get()))
        widgets->setQuickListMode(true);
    if (list != nullptr)
        list->setIntOption(0);
}

// Chooses the skin node, trying the bannered variant first where the page may carry a banner. With
// no override, page 10 on a phone tries "/mainmenu_bannered_xphone" and falls back to
// "/mainmenu_xphone"; page 26 goes straight to the latter. An override gets no phone suffix, so it
// has to name the exact node.
CStringUtf8 IMainMenuPanel::skinNode() const
{
    Poker::gui::CResLoader& loader = const_cast<IMainMenuPanel*>(this)->dialog().getResLoader();
    const bool bannered = isBanneredPage(page);
    if (!nodeOverride.empty())
    {
        if (bannered && loader.hasNode(nodeOverride + "_bannered"))
            return nodeOverride + "_bannered";
        return nodeOverride;
    }
    const CStringUtf8 base("/mainmenu");
    const CStringUtf8 suffix = Poker::cc::isPhoneIdiom() ? CStringUtf8("_xphone") : CStringUtf8();
    if (bannered && loader.hasNode(base + "_bannered" + suffix))
        return base + "_bannered" + suffix;
    return base + suffix;
}

// handleMenuNotification rebuilds these same three pages on kCurrencyList, so the two page lists
// must stay in step. Without a model nothing is requested.
void IMainMenuPanel::initMenu()
{
    // The money-type pages list the currencies and show their rates.
    if (m_model != nullptr && isOneOf(page, {26, 37, 43}))
    {
        m_model->requestCurrencyList(this);
        m_model->requestCurrencyExchangeRateList(this);
    }
}

// The exception's text serves as a string key, looked up through getString before it is shown. The
// form closes after the message; a dialog that is not a form reports nothing.
void IMainMenuPanel::reportInitError(const std::exception& error)
{
    Poker::gui::IPokerDialog& owner = dialog();
    auto* form = dynamic_cast<Poker::scl::IForm*>(&owner);
    if (form == nullptr)
        return;
    form->showError(owner.getString(CStringUtf8(error.what())), kCaption);
    form->close(0);
}

// Applies the skin to the controls and may run again. A later run restarts the banner delay and
// also lays out a pending sub-panel anew.
void IMainMenuPanel::setupMenuControls()
{
    Poker::gui::IPokerDialog& owner = dialog();
    Poker::gui::CResLoader& loader = owner.getResLoader();
    IWindow* form = &window();
    const CStringUtf8 node = skinNode();
    const CStringUtf8 none;
    // Read before the flag is set, so the first run counts as not repeated.
    const bool repeated = m_setUp;
    m_setUp = true;
    const bool phone = Poker::cc::isPhoneIdiom();

    // Pages 12 to 15 and all from 33 up take the tournament bar, so page 47 does too, while page
    // 10 takes the table bar.
    const CStringUtf8 barItem = (isOneOf(page, {12, 13, 14, 15}) || page >= 33) ? CStringUtf8("/info-bar-tournaments")
                                                                                  : CStringUtf8("/info-bar-tables");
    if (owner.controlHasSkinNode(barItem, mainMenuPanelWindowOf(infoBar)))
        loader.applyStaticProperties(form, -1, node + barItem, 0, none, *infoBar);
    if (!isBarlessPage(page) && owner.controlHasSkinNode("/lbl-info", mainMenuPanelWindowOf(infoLabel)))
        loader.applyStaticProperties(form, -1, node + "/lbl-info", 0, none, *infoLabel);

    // A missing item leaves a null image or an empty list.
    auto image = [&](const char* item, Poker::scl::CImage& target) {
        // Cleared first, so that a repeated setup under another node cannot keep the earlier
        // picture.
        target = Poker::scl::CImage();
        if (loader.hasNode(node + item))
            loader.loadImage(node + item, target);
    };
    image("/item-disclosure-indicator", disclosureImage);
    checkImages.clear();
    if (loader.hasNode(node + "/item-checkbox"))
        loader.loadImageMatrix(node + "/item-checkbox", checkImages, "imgm");
    loader.applyTouchedListViewProperties(form, kListId, node + "/list", 0, *list);
    image("/item-ellipses", ellipsesImage);
    image("/item-separator", separatorImage);
    image("/item-bg-marked", markedImage);

    // A timer left from an earlier setup could otherwise fire for the old banner, before the new
    // delay has run.
    form->killTimer(kBannerTimerId);
    if (banner != nullptr)
    {
        // Stays empty for a page without a banner, which leads to the destroy branch below. For
        // page 12 it becomes "/banners/banner[type=12]" under the node if the skin has a
        // "/banners" group, and plain "/banner" if not.
        CStringUtf8 bannerNode;
        if (isBanneredPage(page))
            bannerNode = loader.hasNode(node + "/banners") ? node + "/banners/banner[type=" + number(page) + "]"
                                                           : node + "/banner";
        if (!bannerNode.empty() && loader.hasNode(bannerNode))
        {
            loader.applyBannerProperties(form, -1, bannerNode, kBannerFlags, *banner);
            if (IShellAppServices* services = shellAppServices())
                services->prepareBanner(banner.get());
            // handleMenuTimer makes the banner visible when this timer fires, whether or not the
            // services were there to prepare it.
            form->setTimer(kBannerTimerId, kBannerDelayMs, false);
        }
        else
        {
            mainMenuPanelDestroy(banner);
        }
    }

    // Taken before the cropping further down, which replaces the image matrix with a single cell.
    const bool twoBackgrounds = list->images().rows() >= 2;
    if (phone && twoBackgrounds && isFilterPage(page) && loader.hasNode(node + "/btn-show"))
    {
        // The last key serves pages 10 and 11, the remaining pages that isFilterPage admits.
        const char* key = page == 12   ? "dlg.mainlobby.btn-show-sit-n-go"
                          : page == 13 ? "dlg.mainlobby.btn-show-tournaments"
                          : page == 47 ? "dlg.mainlobby.btn-show-lucky-hand"
                                       : "dlg.mainlobby.btn-show-tables";
        loader.applyButtonProperties(form, kShowButtonId, node + "/btn-show", kShowButtonFlags, owner.getString(key),
                                     *showButton, none, true);
    }

    // m_pending is a raw pointer that can outlast its panel, so isAlive has to be asked before
    // anything is called on it.
    if (repeated && m_pending != nullptr && Poker::gui::IPokerPanel::isAlive(m_pending) &&
        m_pending->panelWindow()->isValid())
        loader.applyPanelProperties(contentArea, -1, 0, *m_pending);

    // Column 0 in either case: row 1 is the filtered list's background on phones, row 0 the
    // ordinary one.
    if (twoBackgrounds)
        list->setBackgroundCell(0, phone && isFilterPage(page) ? 1 : 0);

    auto* listControl = dynamic_cast<Poker::scl::IControl*>(list.get());
    auto* barControl = dynamic_cast<Poker::scl::IControl*>(infoBar.get());
    if (mainMenuPanelIsValid(infoBar) && listControl != nullptr && barControl != nullptr)
    {
        // The skin's numbers are outside input: the distance stays within the list.
        Poker::scl::CPosition place = listControl->currentPosition;
        // The distance from the bar's top down to the list's top. With the list at 60, the bar at
        // 20 and a list height of 400, d is 40. A bar below the list would give a negative number,
        // which the clamp turns into 0.
        const std::int32_t d =
            std::clamp(place.top() - barControl->currentPosition.top(), 0, std::max(place.height, 0));
        // With d = 40, a barless page moves its list from 60 up to 20, where the bar was, and
        // keeps the height of 400. Other pages keep the top at 60 and shrink to 360, losing the
        // upper 40 pixels of the background.
        if (isBarlessPage(page))
        {
            mainMenuPanelDestroy(infoBar);
            place.y -= d;
        }
        else
        {
            place.height -= d;
            // The cell chosen above: on the phone filter pages that is the second row.
            const Poker::scl::CImageList& backgrounds = list->images();
            const std::int32_t column = list->backgroundColumn();
            const std::int32_t row = list->backgroundRow();
            if (column >= 0 && column < backgrounds.columns() && row >= 0 && row < backgrounds.rows())
            {
                // Held as an object of its own, since backgrounds refers to the same image list
                // that is cleared below.
                const Poker::scl::CImage whole = backgrounds.at(column, row);
                Poker::scl::CImage cropped;
                // A background no taller than d would leave nothing after the cut, so cropped
                // stays null and the whole image is loaded again instead.
                if (!whole.isNull() && d < whole.height())
                    whole.copyRegion(Poker::scl::CPosition(0, d, whole.width(), whole.height() - d), cropped, -1, -1);
                list->images().clear();
                list->images().load(cropped.isNull() ? whole : cropped, 1, 1);
                // One cell is left after the reload; a row of 1 chosen earlier would now point
                // past it.
                list->setBackgroundCell(0, 0);
            }
        }
        // The new place has to be stored before updatePosition applies it, and the background is
        // renewed last, when place and image are both final.
        listControl->currentPosition = place;
        listControl->updatePosition();
        list->updateBackground();
    }
    list->setInsets(0, 0);
}

// The filter wording is used on pages other than kGamesPage, and only if the string table has it;
// otherwise the general text stands in.
void IMainMenuPanel::updateMenuCaption()
{
    if (!mainMenuPanelIsValid(infoLabel))
        return;
    Poker::gui::IPokerDialog& owner = dialog();
    const char* key = (page == kGamesPage || !owner.hasString("dlg.main-menu-panel.info-filter"))
                          ? "dlg.main-menu-panel.info"
                          : "dlg.main-menu-panel.info-filter";
    mainMenuPanelWindowOf(infoLabel)->setText(owner.getString(key));
}

// Returns true when the timer was the banner's, even if the banner's window is gone by then, and
// false to leave other timers to the caller.
bool IMainMenuPanel::handleMenuTimer(Poker::scl::CTimer* timer)
{
    if (timer == nullptr || timer->id() != kBannerTimerId)
        return false;
    if (mainMenuPanelIsValid(banner))
        mainMenuPanelWindowOf(banner)->setVisible(true);
    return true;
}

// On phones the two wide games pages fold into kGamesPage before the rows are built, because the
// page number picks the builder. The rows are rebuilt on hiding as well.
void IMainMenuPanel::menuShown(bool show)
{
    if (show && Poker::cc::isPhoneIdiom() && (page == kGamesPageWide || page == kGamesPageWider))
        page = kGamesPage;
    buildRows();
    list->refresh();
}

// An unknown page shows a message and returns before the clear, so the rows of the earlier page
// stay in place.
void IMainMenuPanel::buildRows()
{
    if (!isKnownPage(page))
    {
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog()))
            form->showInformation(kUnknownPage, kCaption);
        return;
    }
    rows.clear();
    buildPageRows();
}

void IMainMenuPanel::buildPageRows()
{
    switch (static_cast<std::int32_t>(page))
    {
    case 0:
    case 1:
    case 2:
    case 3:
        buildHomePage();
        break;
    case kGamesPage:
    case kGamesPageWide:
    case kGamesPageWider:
        buildGamesPage();
        break;
    case kSettingsPage:
        buildSettingsPage();
        break;
    case kAccountPage:
        buildAccountPage();
        break;
    case kContactPage:
        buildContactPage();
        break;
    case kDisplayCurrencyPage:
        buildDisplayCurrencyPage();
        break;
    // A page number added without its own case ends up here, so buildFilterPage has to cope with
    // every known page not listed above.
    default:
        buildFilterPage();
        break;
    }
}

// Answers 0 for a list that is not this panel's own. The size is capped at INT32_MAX so that the
// conversion cannot turn negative.
std::int32_t IMainMenuPanel::getCellCount(Poker::scl::ITouchedListView* source)
{
    if (source == nullptr || source != list.get())
        return 0;
    return static_cast<std::int32_t>(std::min<std::size_t>(rows.size(), INT32_MAX));
}

// The row index is checked again here because rows may have been rebuilt shorter since the list
// last asked for the count. A row without a fill closure leaves the cell untouched.
void IMainMenuPanel::fillCell(Poker::scl::ITouchedListView* source, std::int32_t row, std::int32_t, bool selected,
                              Poker::scl::CTouchedListViewCellData& data)
{
    if (source == nullptr || source != list.get() || row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return;
    if (rows[row].fillCell)
        rows[row].fillCell(row, selected, data);
}

void IMainMenuPanel::onCellClick(Poker::scl::ITouchedListView* source, std::int32_t row, std::int32_t,
                                 const Poker::scl::CPoint&)
{
    if (source == nullptr || source != list.get() || row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return;
    // The action may rebuild the rows or close the whole menu: it runs from a copy, and the
    // panel is touched afterwards only while the list's window lives.
    IWindow* listWindow = list->listWindow();
    // QPointer turns null when the window's object is deleted. If the list had no window to begin
    // with, it is null from the start and the method ends after the action.
    QPointer<QObject> guard(listWindow != nullptr ? listWindow->object() : nullptr);
    // A copy, because rebuilding clears rows and would destroy the stored function while it is
    // still running.
    const CMainMenuRow::Activate action = rows[row].onActivate;
    if (action)
        action(row, true);
    if (guard.isNull())
        return;
    // A row still selected leaves its panel in m_pending, to be presented by a later call.
    if (list->selectedIndex() < 0)
        presentPendingPanel();
}

void IMainMenuPanel::post(std::int32_t type)
{
    if (m_model != nullptr)
        m_model->notifications().post(type);
}

// Common ending of the cash filter edits: the advanced flag is derived from the criteria before
// saving, so the two are stored in agreement. The post comes last because listeners may rebuild
// rows or close the menu during it.
void IMainMenuPanel::cashFilterChanged()
{
    Poker::utils::TTFilterTables& filter = Poker::utils::currentTableFilter();
    filter.m_useAdvancedOptions = filter.anyCriterionSet();
    filter.save();
    list->refresh();
    post(kCashFilterChanged);
}

// The highlight is cleared before the change is tried, so a tap that alters nothing leaves no row
// selected. Saving and posting happen only when toggleValue returns true; the seat and speed
// toggles follow the same pattern.
void IMainMenuPanel::togglePotType(std::int32_t potType)
{
    list->clearSelectionAnimated(-1);
    if (toggleValue(Poker::utils::currentTableFilter().m_potTypes, potType))
        cashFilterChanged();
}

void IMainMenuPanel::setMoneyType(std::int32_t moneyType)
{
    list->clearSelectionAnimated(-1);
    if (menurules::applyMoneyType(Poker::utils::currentTableFilter(), moneyType))
        cashFilterChanged();
}

// The caller decides whether the stake differs; with changed false the tap just clears the
// highlight and the stake argument is ignored.
void IMainMenuPanel::setStakes(std::int64_t stake, bool changed)
{
    list->clearSelectionAnimated(-1);
    if (!changed)
        return;
    Poker::utils::currentTableFilter().m_baseStake = stake;
    cashFilterChanged();
}

void IMainMenuPanel::toggleSeats(std::uint32_t seats)
{
    list->clearSelectionAnimated(-1);
    if (toggleValue(Poker::utils::currentTableFilter().m_maxPlayers, seats))
        cashFilterChanged();
}

void IMainMenuPanel::toggleTableSpeed(std::uint32_t speed)
{
    list->clearSelectionAnimated(-1);
    if (toggleValue(Poker::utils::currentTableFilter().m_baseTimeouts, speed))
        cashFilterChanged();
}

std::vector<std::int32_t> IMainMenuPanel::gameTypes() const
{
    return Poker::utils::gameTypesDisplayOrder();
}

// The two fixed answers need no model. For other game types a missing model gives an empty list,
// which leaves buildSeatRows with at most its "any" row.
std::vector<std::uint32_t> IMainMenuPanel::allowedSeats(std::int32_t gameType) const
{
    if (isOneOf(gameType, {'I', 'L', 'M'}))
        return {2, 3};
    if (isOneOf(gameType, {'F', 'N', 'U'}))
        return {2, 4};
    if (m_model == nullptr)
        return {};
    return m_model->miniConfig().allowedSeatsForGameType(gameType);
}

// Builds a table record from the current filter. A stored stake of 50 gives blinds of 50 and 100,
// and a negative one gives 0 and 0.
Poker::CTableInfo IMainMenuPanel::cashTableTemplate() const
{
    const Poker::utils::TTFilterTables& filter = Poker::utils::currentTableFilter();
    Poker::CTableInfo table;
    table.m_gameType = Poker::utils::tablesGameType();
    table.m_moneyType = filter.m_moneyType;
    table.m_potType = filter.firstPotType();
    // The stake comes from the settings: twice it must stay a number.
    const std::int64_t stake = std::clamp<std::int64_t>(filter.m_baseStake, 0, INT64_MAX / 2);
    table.m_blinds = {stake, stake * 2};
    return table;
}

// Adds a row with a tick. The text is fixed when the row is built, while selected is asked at each
// fill, so refreshing the list is enough to move the tick; new texts need a rebuild.
void IMainMenuPanel::addOptionRow(std::int32_t value, CStringUtf8 text, std::function<bool()> selected,
                                  std::function<void()> tap)
{
    CMainMenuRow row;
    row.value = value;
    row.fillCell = [this, text = std::move(text), selected = std::move(selected)](
                       std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
        if (Poker::scl::CTouchedListViewCellItem* left = cell.item("leftText"))
            left->text = text;
        Poker::scl::CTouchedListViewCellItem* right = cell.item("rightImage");
        // Row of column 0 in the checkbox matrix: 0 for unticked, 1 for ticked. A skin without
        // that row leaves the image as it was.
        const std::int32_t tick = selected() ? 1 : 0;
        if (right != nullptr && checkImages.columns() > 0 && tick < checkImages.rows())
            right->image = checkImages.at(0, tick);
    };
    row.onActivate = [tap = std::move(tap)](std::int32_t, bool) { tap(); };
    rows.push_back(std::move(row));
}

void IMainMenuPanel::buildGameTypeRows()
{
    Poker::gui::IPokerDialog& owner = dialog();
    // With two types in the set, tablesGameType is 0 and both rows are ticked through the set; the
    // "all" row stays unticked because it also needs the set to be empty.
    auto isSelected = [](std::int32_t gameType) {
        const std::int32_t current = Poker::utils::tablesGameType();
        const Poker::utils::TTFilter::IntSet& set = Poker::utils::currentTableFilter().m_gameTypes;
        if (gameType == 0)
            return current == 0 && set.empty();
        return current == gameType || set.count(gameType) != 0;
    };
    if (hasAnyRow())
        addOptionRow(0, Poker::utils::removeMnemonic(owner.getString("dlg.mainlobby.btn-gt-all")),
                     [isSelected] { return isSelected(0); }, [this] { selectCashGameType(0); });
    for (const std::int32_t gameType : gameTypes())
    {
        addOptionRow(gameType, gameTypeText(gameType), [isSelected, gameType] { return isSelected(gameType); },
                     [this, gameType] { selectCashGameType(gameType); });
    }
}

// Toggles one game type and stores the result in the current filter alone, clearing the set in the
// filters from tableFilters so that no older choice stays behind in them.
void IMainMenuPanel::selectCashGameType(std::int32_t gameType)
{
    // The selection is copied out before the loop, which may clear the very filter it came from.
    Poker::utils::TTFilter scratch;
    scratch.m_gameTypes = Poker::utils::currentTableFilter().m_gameTypes;
    for (Poker::utils::TTFilterTables* filter : Poker::utils::tableFilters())
        if (!filter->m_gameTypes.empty())
        {
            filter->m_gameTypes.clear();
            filter->m_useAdvancedOptions = filter->anyCriterionSet();
            filter->save();
        }
    if (gameType != 0 && scratch.isGameTypeSelected(gameType))
        scratch.removeGameType(gameType);
    else
        scratch.addGameType(gameType);
    // A single type is stored as itself; none or several are stored as 0. Taking one away from a
    // set of two therefore makes the other the stored type.
    Poker::utils::tablesGameType() = scratch.m_gameTypes.size() == 1 ? *scratch.m_gameTypes.begin() : 0;
    Poker::utils::saveTablesGameType();
    // Asked for again now that the game type is stored, so the set goes to whichever filter is
    // current at this point.
    Poker::utils::TTFilterTables& current = Poker::utils::currentTableFilter();
    current.m_gameTypes = scratch.m_gameTypes;
    current.m_useAdvancedOptions = current.anyCriterionSet();
    current.save();
    // The menu's own pages rebuild on these; the list may be gone afterwards.
    QPointer<QObject> guard(window().object());
    // Posted after both values are stored, so pages rebuild from the new state. Pages 10 and 11
    // rebuild on both notifications, pages 18, 19 and 23 on the second.
    post(kCashGameTypeChanged);
    post(kCashFilterChanged);
    // guard has to be tested first: if the window is gone, this panel may be too, and list is one
    // of its members.
    if (guard.isNull() || list == nullptr)
        return;
    list->clearSelectionAnimated(-1);
    list->refresh();
}

// Codes and texts depend on whether the game type counts as Chinese at build time, so a change of
// game type needs a rebuild; a refresh would keep the old codes in the closures.
void IMainMenuPanel::buildPotTypeRows()
{
    Poker::gui::IPokerDialog& owner = dialog();
    const bool chinese = isChinese(Poker::utils::tablesGameType());
    auto isSelected = [](std::int32_t code) { return Poker::utils::currentTableFilter().isPotTypeSelected(code); };
    if (hasAnyRow())
        addOptionRow(0, owner.getString("common-string.any-value"), [isSelected] { return isSelected(0); },
                     [this] { togglePotType(0); });
    for (std::int32_t option = 1; option <= 3; ++option)
    {
        const std::int32_t code = potTypeCode(option, chinese);
        addOptionRow(code, potTypeOptionText(option, chinese), [isSelected, code] { return isSelected(code); },
                     [this, code] { togglePotType(code); });
    }
}

void IMainMenuPanel::buildSeatRows()
{
    Poker::gui::IPokerDialog& owner = dialog();
    auto isSelected = [](std::uint32_t seats) {
        return Poker::utils::currentTableFilter().isMaxPlayersSelected(seats);
    };
    if (hasAnyRow())
        addOptionRow(0, owner.getString("common-string.any-value"), [isSelected] { return isSelected(0); },
                     [this] { toggleSeats(0); });
    for (const std::uint32_t seats : allowedSeats(Poker::utils::tablesGameType()))
    {
        // 0 is already the value of the "any" row, and a count above INT32_MAX would not fit the
        // row's signed value.
        if (seats == 0 || seats > static_cast<std::uint32_t>(INT32_MAX))
            continue;
        addOptionRow(static_cast<std::int32_t>(seats), CStringUtf8(std::to_string(seats).c_str()),
                     [isSelected, seats] { return isSelected(seats); }, [this, seats] { toggleSeats(seats); });
    }
}

void IMainMenuPanel::onClick(Poker::scl::IButton*) {}

// Opens a page on the view stack. If the top view already shows that page it is returned as it is,
// so a second tap does not stack a duplicate. Null means nothing was opened.
Poker::gui::IPokerPanel* IMainMenuPanel::openPage(MenuPage target, const CStringUtf8& titleKey,
                                                  const CStringUtf8& rightTitleKey, bool animated)
{
    if (viewStack != nullptr)
    {
        const std::vector<IWindow*> views = viewStack->views();
        if (!views.empty())
        {
            auto* top = dynamic_cast<IMainMenuPanel*>(views.back());
            if (top != nullptr && top->page == target)
                return dynamic_cast<Poker::gui::IPokerPanel*>(views.back());
        }
    }
    IWindow& self = window();
    IMainMenuPanel* made = createInstance(self.kind(), m_model, m_pump, target, nullptr, CStringUtf8());
    auto* madePanel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
    if (madePanel == nullptr)
    {
        delete made;
        return nullptr;
    }
    made->setViewStack(viewStack);
    made->setContentArea(contentArea);
    // Records whether createPanel ran the callback. Until then the panel belongs to this method
    // and must be deleted on failure; after that, deleting it here could free it twice.
    bool handed = false;
    Poker::gui::IPokerPanel* placed = dialog().createPanel(
        self.parentWindow(true),
        [&]() -> Poker::gui::IPokerPanel* {
            handed = true;
            return madePanel;
        },
        true, true);
    if (placed == nullptr)
    {
        if (!handed)
            delete made;
        return nullptr;
    }
    if (viewStack == nullptr)
    {
        // The panel is already placed in the dialog, so it has to be taken down through
        // destroyPanel and not by a plain delete.
        dialog().destroyPanel(placed);
        return nullptr;
    }
    // The listed pages use the general back text; others use their own title as the back text.
    const bool backText = isOneOf(target, {10, 11, 12, 13, 14, 16, 47});
    viewStack->push(placed->panelWindow(),
                    new Poker::scl::CViewStackViewInfo{titleKey, backText ? CStringUtf8(kPanelBackKey) : titleKey,
                                                       rightTitleKey},
                    animated);
    return placed;
}

// Changes the page within the same window. The stack is told of a disappearance while page still
// holds the old number and of an appearance once it holds the new one, so listeners see the right
// page each time. Switching to the current page sends nothing.
void IMainMenuPanel::switchPage(MenuPage target)
{
    if (target == page)
        return;
    IWindow* self = &window();
    if (viewStack != nullptr)
    {
        viewStack->notifyDisappear(true, self, false);
        viewStack->notifyDisappear(false, self, false);
    }
    page = target;
    if (viewStack != nullptr)
    {
        viewStack->notifyAppear(true, self, viewStack->topInfo(), false);
        viewStack->notifyAppear(false, self, viewStack->topInfo(), false);
    }
}

// Returns false when handling closed this page and its window is gone; the caller must then not
// touch the panel again.
bool IMainMenuPanel::handleMenuNotification(const Poker::cdm::CNotification& notification)
{
    QPointer<QObject> guard(window().object());
    // Pops the view stack with animation; false when that closed this page at once.
    auto popStack = [&] {
        viewStack->pop(true);
        return !guard.isNull();
    };
    switch (notification.type())
    {
    case kPlayerChanged:
        if (page == kAccountPage && m_model != nullptr && !m_model->loginState().isLoggedIn() && viewStack != nullptr)
        {
            // Views above this page go first, so that the pop which follows removes the account
            // page itself and not one lying over it.
            viewStack->popTo(&window());
            return popStack();
        }
        if (page == kHomePage)
            list->refresh();
        break;
    case kPlayerDetails:
        if (page == kHomePage)
            list->refresh();
        break;
    case kTablesList:
        // While a table list request is pending the stakes stay as they are; the rebuild waits for
        // a notification that finds none pending. No model counts as none pending.
        if (page == kStakesPage && (m_model == nullptr || !m_model->isRequestPending(kGetTablesList, 0)))
            buildRows();
        break;
    case kCashFilterChanged:
        if (isOneOf(page, {10, 11, 18, 19, 23}))
        {
            buildRows();
            list->refresh();
        }
        break;
    case kCashGameTypeChanged:
        // selectCashGameType posts kCashFilterChanged right after this one, and that case
        // refreshes the list for these pages.
        if (isOneOf(page, {10, 11}))
            buildRows();
        break;
    case kTableWindowsChanged:
        if (isOneOf(page, {8, 9}) && viewStack != nullptr)
        {
            IShellAppServices* services = shellAppServices();
            // A missing service counts as no open tables, so pages 8 and 9 close in that case too.
            if (services == nullptr || services->countTableDialogs() == 0)
                return popStack();
        }
        break;
    case kCurrencyList:
        if (isOneOf(page, {26, 37, 43}))
        {
            buildRows();
            list->refresh();
        }
        break;
    case kHandsHistoryChanged:
        if (page == kNoRowsPage)
            list->refresh();
        break;
    default:
        break;
    }
    return !guard.isNull();
}

// Three checks guard the raw m_shown: it is set, its window's object still exists, and the panel
// is registered as alive. Callers can use a non-null result directly.
Poker::gui::IPokerPanel* IMainMenuPanel::shownSubPanel() const
{
    if (m_shown == nullptr || m_shownWindow.isNull() || !Poker::gui::IPokerPanel::isAlive(m_shown))
        return nullptr;
    return m_shown;
}

// Places a sub-panel. Phones push it on the view stack with a title; elsewhere it becomes
// m_pending in the content area, lying under the panel shown so far.
void IMainMenuPanel::showSubPanel(Poker::gui::IPokerPanel* panel, const CStringUtf8& rightTitle, bool animated,
                                  const CStringUtf8& title)
{
    if (panel == nullptr)
        return;
    Poker::gui::IPokerDialog& owner = dialog();
    Poker::gui::IPokerPanel* made =
        owner.createPanel(contentArea, [panel]() -> Poker::gui::IPokerPanel* { return panel; }, true, true);
    if (made == nullptr)
        return;
    IWindow* madeWindow = made->panelWindow();

    if (Poker::cc::isPhoneIdiom())
    {
        // Later sources override earlier ones: the top view's title, then the selected row's left
        // text or, with no selection, the panel's own text, and finally the title argument. Empty
        // texts do not override.
        CStringUtf8 text;
        if (viewStack != nullptr)
            if (const Poker::scl::CViewStackViewInfo* top = viewStack->topInfo())
                text = Poker::scl::escapeMnemonics(owner.getString(top->titleKey));
        const std::int32_t selected = list->selectedIndex();
        if (selected < 0)
        {
            const CStringUtf8 own = madeWindow->text();
            if (!own.empty())
                text = own;
        }
        else if (static_cast<std::size_t>(selected) < rows.size() && rows[selected].fillCell)
        {
            // The row's own closure fills a scratch cell, which yields the text the user tapped
            // without storing it a second time.
            Poker::scl::CTouchedListViewCellData cell;
            rows[selected].fillCell(selected, true, cell);
            if (const Poker::scl::CTouchedListViewCellItem* left = cell.item("leftText"); left != nullptr && !left->text.empty())
                text = left->text;
        }
        if (!title.empty())
            text = title;
        // Comes after selectedIndex was read, since the title depends on the selection.
        list->clearSelectionDelayed();
        if (viewStack == nullptr)
        {
            owner.destroyPanel(made);
            return;
        }
        viewStack->push(madeWindow, new Poker::scl::CViewStackViewInfo{text, CStringUtf8(kPanelBackKey), rightTitle},
                        animated);
        return;
    }

    // A pending panel that is replaced before it was presented would stay open and leak.
    if (m_pending != nullptr && m_pending != made)
        owner.destroyPanel(m_pending);
    m_pending = made;
    if (madeWindow->isVisible())
        return;
    // The new panel becomes visible beneath the old one, which keeps covering it until
    // presentPendingPanel closes the old one.
    if (Poker::gui::IPokerPanel* shown = shownSubPanel())
        madeWindow->stackUnder(shown->panelWindow());
    madeWindow->setVisible(true);
}

// Makes the pending panel the shown one outside phones. It holds back while a menu page from 10 to
// 16 or the lucky hand filter is on top of the stack.
void IMainMenuPanel::presentPendingPanel()
{
    if (Poker::cc::isPhoneIdiom() || m_pending == nullptr)
        return;
    if (viewStack != nullptr)
    {
        const std::vector<IWindow*> views = viewStack->views();
        if (!views.empty())
            if (auto* top = dynamic_cast<IMainMenuPanel*>(views.back());
                top != nullptr && ((top->page >= 10 && top->page <= 16) || top->page == kLuckyHandFilterPage))
                return;
    }
    if (!Poker::gui::IPokerPanel::isAlive(m_pending))
    {
        m_pending = nullptr;
        return;
    }
    // A window that is not ready leaves m_pending set, so a later call can still present the
    // panel.
    IWindow* pendingWindow = m_pending->panelWindow();
    if (!pendingWindow->isValid() || pendingWindow->isHidden())
        return;
    // The earlier shown panel is the menu's to close; it would otherwise stay open unowned.
    if (shownSubPanel() != nullptr)
        closeSubPanel(m_shown->panelWindow());
    m_shown = m_pending;
    m_shownWindow = pendingWindow->object();
    m_pending = nullptr;
    if (viewStack != nullptr)
        viewStack->attachView(pendingWindow);
}

// Closes the shown panel if subWindow is its window and ignores other windows. On phones it does
// nothing, since sub-panels there live on the view stack.
void IMainMenuPanel::closeSubPanel(IWindow* subWindow)
{
    if (Poker::cc::isPhoneIdiom())
        return;
    Poker::gui::IPokerPanel* shown = shownSubPanel();
    if (shown == nullptr)
    {
        // Its window went with a close elsewhere: nothing is left to close twice.
        m_shown = nullptr;
        m_shownWindow.clear();
        return;
    }
    if (subWindow != shown->panelWindow())
        return;
    // Forgotten before the close starts, so a nested call during the close finds nothing shown and
    // cannot close it twice.
    m_shown = nullptr;
    m_shownWindow.clear();
    Poker::scl::IForm* form = shown->panelForm();
    // A form that deletes itself gets a posted close, and this method must not delete the panel as
    // well.
    if (form->autoDelete())
    {
        shown->panelDialog()->postClose(-1);
        return;
    }
    form->close(-1);
    // The close may already have deleted the panel, so it is freed here only if it is still alive.
    if (Poker::gui::IPokerPanel::isAlive(shown))
        delete shown;
}

void IMainMenuPanel::closeMenu()
{
    window().killTimer(kBannerTimerId);
    if (m_pending != nullptr)
        dialog().destroyPanel(m_pending);
    // With no live panel the null call still has a purpose: outside phones it clears the stale
    // m_shown and m_shownWindow.
    if (Poker::gui::IPokerPanel* shown = shownSubPanel())
        closeSubPanel(shown->panelWindow());
    else
        closeSubPanel(nullptr);
}

}  // namespace Poker::forms
