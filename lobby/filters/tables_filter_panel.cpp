/*
 * Runs the cash-table filter bar over the filter that tablesFilter() returns. A button opens a
 * pop-up that edits the filter in place, and the change is saved and reported when
 * unregisterPokerDialog() sees the pop-up close; a check box writes, saves and reports at once.
 * updateFromFilter() goes the other way, from the filter to the boxes, captions and currency
 * panel. m_popup holds the one open pop-up, which goes away on another click, when the window
 * loses activation, or with the bar. The CVariant given at construction switches parts of this for
 * derived bars.
 */
#include "lobby/filters/tables_filter_panel.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "lobby/filters/check_box_filter_panels.h"
#include "lobby/filters/currency_filter_alternate_panel.h"
#include "lobby/filters/currency_filter_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "utils/skinned/tt_filter_tables.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

// Control objects exist from the constructor on, but set-up does not apply each of them: a variant
// can leave out the players button and the play-money box. Code that updates the controls tests
// them here first.
bool tablesFilterPanelExists(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// A function-local static is built on first use, so the reader does not depend on the order in
// which source files are initialised.
ActiveWindowsReader& activeWindowsReader()
{
    static ActiveWindowsReader reader;
    return reader;
}

CActiveWindows readActiveWindows()
{
    // A reader that was set replaces Qt's answer completely; setting an empty one brings back Qt's
    // active and modal windows.
    if (const ActiveWindowsReader& reader = activeWindowsReader())
        return reader();
    return CActiveWindows{QApplication::activeWindow(), QApplication::activeModalWidget()};
}

// Classes run from 1, the highest, to 4, the lowest. Another value gives null, which
// classesCaption() turns into an empty text instead of looking up a key.
const char* stakeClassKey(std::int32_t value)
{
    switch (value)
    {
    case 1:
        return "chk-ultra";
    case 2:
        return "chk-high";
    case 3:
        return "chk-medium";
    case 4:
        return "chk-low";
    default:
        return nullptr;
    }
}

// The template with "%1" replaced by the classes' texts, or by the "all" text for none.
CStringUtf8 classesCaption(const Poker::gui::CSkinLS& texts, const char* templateKey, const CStringUtf8& panelPrefix,
                           const Poker::utils::TTFilter::IntSet* classes)
{
    // No filter leaves the argument empty, while an empty set means no restriction and reads
    // "all". A set with 2 and 4 gives the high and low texts with ", " between them.
    CStringUtf8 joined;
    if (classes != nullptr && classes->empty())
        joined = texts.getString(panelPrefix + "chk-all");
    else if (classes != nullptr)
        joined = joinMappedTexts<std::int32_t>(
            *classes,
            [&](std::int32_t value) {
                const char* key = stakeClassKey(value);
                return key != nullptr ? texts.getString(panelPrefix + key) : CStringUtf8();
            },
            ", ");
    return texts.getStringWithArg(templateKey, joined);
}

// Tells the bar that the window it stands in lost activation: Qt passes the window's
// deactivation down to its child widgets, the form framework tells top-level forms only.
class CActivationWatcher : public QObject
{
public:
    // The watched widget is also the QObject parent, so Qt deletes the watcher together with it.
    // The bar is held as a plain pointer and must stay alive as long as that widget can receive
    // events.
    CActivationWatcher(QObject* parent, Poker::gui::CWidgetPokerPanel* bar) : QObject(parent), m_bar(bar) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowDeactivate && watched == parent())
            zad::base::callGuarded("filter bar WindowDeactivate", [&] { m_bar->formActivated(false, false); });
        // False lets the event go on to the widget; the watcher only listens.
        return false;
    }

private:
    Poker::gui::CWidgetPokerPanel* m_bar;
};
}  // namespace

// The plain cash-table bar is the general one with a default variant.
CTablesFilterPanel::CTablesFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       FilterChanged onFilterChanged)
    : CTablesFilterPanel(model, pump, std::move(onFilterChanged), CVariant())
{
}

CTablesFilterPanel::CTablesFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       FilterChanged onFilterChanged, CVariant variant)
    : IFilterPanel(std::move(onFilterChanged)),
      CWidgetPokerPanel(model, pump, nullptr, true),
      m_variant(variant),
      m_blinds(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_buyIn(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_players(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_currencies(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_hideEmpty(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_hideFull(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_hidePlayMoney(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_buyInLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_playersLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_hideEmptyLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_hideFullLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_currenciesLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
}

CTablesFilterPanel::~CTablesFilterPanel()
{
    // Set before the panels are destroyed, because their going can bring a deactivation, and
    // formActivated() must not then start closing the same pop-up.
    m_closing = true;
    destroyBarPanels(*this, m_popup, m_currencyPanel);
}

void CTablesFilterPanel::setActiveWindowsReader(ActiveWindowsReader reader)
{
    activeWindowsReader() = std::move(reader);
}

CActiveWindows CTablesFilterPanel::activeWindows()
{
    return readActiveWindows();
}

CStringUtf8 CTablesFilterPanel::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/tables_filter_panel_xphone" : "/tables_filter_panel";
}

CCurrencyFilterPanel* CTablesFilterPanel::currencyPanel() const
{
    return liveCurrencyPanel(m_currencyPanel);
}

bool CTablesFilterPanel::hasCurrencySelector() const
{
    auto& self = const_cast<CTablesFilterPanel&>(*this);
    return currencySelectorShown(useAlternateCurrencyPanel(self), m_currencies.get(), currencyPanel() != nullptr);
}

void CTablesFilterPanel::initDialog()
{
    initDialogReportingErrors([this] {
        CWidgetPokerPanel::initDialog();
        // Comes after the base's initialisation, since updateFromFilter() does nothing on a bar
        // that is not valid yet.
        updateFromFilter();
    });
    watchWindowDeactivation(*this, m_activationWatcher);
}

// Installs one watcher per widget. The QPointer becomes null when Qt deletes the watcher with its
// widget, so a rebuilt window is noticed, while a repeated call for the same widget adds no second
// watcher that would report each deactivation twice. A bar whose object is no QWidget gets none.
void CTablesFilterPanel::watchWindowDeactivation(Poker::gui::CWidgetPokerPanel& bar, QPointer<QObject>& watcher)
{
    auto* widget = qobject_cast<QWidget*>(bar.object());
    // A window made again gets a watcher of its own; the old one went with the old widget.
    if (widget != nullptr && (watcher.isNull() || watcher->parent() != widget))
    {
        watcher = new CActivationWatcher(widget, &bar);
        widget->installEventFilter(watcher);
    }
}

void CTablesFilterPanel::applyLabel(Poker::scl::CWidgetStatic& label, const char* name, const char* key)
{
    applyBarLabel(*this, label, name, key);
}

void CTablesFilterPanel::applyButton(Poker::scl::CWidgetButton& button, const char* name)
{
    applyBarButton(*this, button, name, kButtonStyle, false);
}

void CTablesFilterPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    setupBarCurrencyChoice(*this, m_currencyPanel, *m_currenciesLabel, *m_currencies, kButtonStyle,
                           m_onFilterChanged);

    // Node and text key come from the variant, so a derived bar can place and word this label
    // differently without its own set-up.
    applyLabel(*m_buyInLabel, m_variant.buyInLabelNode, m_variant.buyInLabelKey);
    if (m_variant.playersAndPlayMoney)
        applyLabel(*m_playersLabel, "/lbl_players", "dlg.tables-filter-panel.lbl-players");
    applyLabel(*m_hideEmptyLabel, "/lbl_hide_empty_tables", "dlg.tables-filter-panel.lbl-hide-empty-tables");
    applyLabel(*m_hideFullLabel, "/lbl_hide_full_tables", "dlg.tables-filter-panel.lbl-hide-full-tables");

    const struct
    {
        Poker::scl::CWidgetCheckBox* box;
        const char* name;
        const char* key;
        bool textWhenHeld;
    } boxes[] = {
        {m_hideEmpty.get(), "/chk_hide_empty_tables", "dlg.tables-filter-panel.chk-hide-empty-tables", true},
        {m_hideFull.get(), "/chk_hide_full_tables", "dlg.tables-filter-panel.chk-hide-full-tables", true},
        {m_hidePlayMoney.get(), "/chk_hide_play_money_tables", "dlg.tournaments-view-filter.chk-hide-play-money",
         false},
    };
    for (const auto& entry : boxes)
    {
        // Without playersAndPlayMoney the box is left unapplied even if the skin has a node for
        // it.
        if (entry.box != m_hidePlayMoney.get() || m_variant.playersAndPlayMoney)
            applyBarCheckBox(*this, *entry.box, entry.name, CCheckBoxFilterPanel::kBoxStyle, entry.key,
                             entry.textWhenHeld);
    }

    applyButton(*m_blinds, "/btn_blinds");
    applyButton(*m_buyIn, "/btn_buy_in");
    if (m_variant.playersAndPlayMoney)
        applyButton(*m_players, "/btn_players");
    // A pop-up left from before the set-up is destroyed once the buttons have been applied.
    destroyPanel(m_popup);
}

void CTablesFilterPanel::updateCaption()
{
    CWidgetPokerPanel::updateCaption();
    matchCurrencyPanelVisibility(*this, m_currencyPanel);
}

void CTablesFilterPanel::showWindow(bool show)
{
    CWidgetPokerPanel::showWindow(show);
    // Runs after the base call, so the currency panel is matched to the bar's new visibility and
    // not to the previous one.
    matchCurrencyPanelVisibility(*this, m_currencyPanel);
}

CStringUtf8 CTablesFilterPanel::blindsButtonCaption() const
{
    const Poker::utils::TTFilterTables* model = tablesFilter();
    return classesCaption(*this, "dlg.tables-filter-panel.btn-blinds", "dlg.table-blinds-panel.",
                          model != nullptr ? &model->m_stakeTypes : nullptr);
}

CStringUtf8 CTablesFilterPanel::buyInButtonCaption() const
{
    return buyInCaption("dlg.tables-filter-panel.btn-buy-in");
}

// Buy-in classes share the four key endings of the blinds but have their own prefix: class 2 is
// read from "dlg.table-buy-in-panel.chk-high".
CStringUtf8 CTablesFilterPanel::buyInCaption(const char* templateKey) const
{
    const Poker::utils::TTFilterTables* model = tablesFilter();
    return classesCaption(*this, templateKey, "dlg.table-buy-in-panel.",
                          model != nullptr ? &model->m_minBuyInTypes : nullptr);
}

CStringUtf8 CTablesFilterPanel::playersButtonCaption() const
{
    const Poker::utils::TTFilterTables* model = tablesFilter();
    CStringUtf8 joined;
    // An empty set means that no seat count was chosen, hence the "any" text; without a filter the
    // template gets an empty argument.
    if (model != nullptr)
        joined = model->m_maxPlayers.empty() ? getString("dlg.table-size-panel.chk-any")
                                             : joinNumbers(model->m_maxPlayers, ", ");
    return getStringWithArg("dlg.tables-filter-panel.btn-players", joined);
}

CStringUtf8 CTablesFilterPanel::currencyButtonCaption() const
{
    return currencyCaption(*this, tablesFilter());
}

// Unlike the other captions this one is a bare text without a template, and empty when there is no
// filter. Money type 0 and kNoMoneyType are tested first because they have texts of their own,
// play money and any value; the remaining types go through the converter.
CStringUtf8 CTablesFilterPanel::currencyCaption(const Poker::gui::CSkinLS& texts, const Poker::utils::TTFilter* model)
{
    if (model == nullptr)
        return CStringUtf8();
    if (model->m_moneyType == 0)
        return texts.getString("dlg.tables-filter-panel.btn-play-money");
    if (model->m_moneyType == Poker::utils::TTFilter::kNoMoneyType)
        return texts.getString("common-string.any-value");
    return joinConverterTexts({model->m_moneyType}, ::MoneyType, CStringUtf8());
}

void CTablesFilterPanel::renewCaptions()
{
    const std::pair<Poker::scl::CWidgetButton*, CStringUtf8> captions[] = {
        {m_blinds.get(), blindsButtonCaption()},
        {m_buyIn.get(), buyInButtonCaption()},
        {m_players.get(), playersButtonCaption()},
        {m_currencies.get(), currencyButtonCaption()}};
    // The captions are worked out for the four buttons alike, but only a button that passes the
    // test gets its text.
    for (const auto& [button, caption] : captions)
    {
        if (tablesFilterPanelExists(button))
            button->setText(caption);
    }
}

// Copies from the filter to the controls and never back, so it can run after a notification that
// this bar posted itself. Without a filter or a valid bar it leaves everything as it is.
void CTablesFilterPanel::updateFromFilter()
{
    Poker::utils::TTFilterTables* model = tablesFilter();
    if (model == nullptr || !isValid())
        return;
    const std::pair<Poker::scl::CWidgetCheckBox*, bool> states[] = {
        {m_hideEmpty.get(), model->m_hideEmpty},
        {m_hideFull.get(), model->m_hideFull},
        {m_hidePlayMoney.get(), model->m_hidePlayMoney}};
    for (const auto& [box, state] : states)
    {
        if (tablesFilterPanelExists(box))
            box->setChecked(state, false);
    }
    renewCaptions();
    // With the alternate panel the currency shows in the button caption renewed just above;
    // otherwise the currency panel, if there is one, has to be given the filter.
    if (!useAlternateCurrencyPanel(*this))
    {
        if (CCurrencyFilterPanel* panel = currencyPanel())
            panel->setTablesFilter(model);
    }
}

void CTablesFilterPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CTablesFilterPanel::onCheck", [&] {
        Poker::utils::TTFilterTables* model = tablesFilter();
        if (model == nullptr || checkBox == nullptr)
            return;
        // The box has already changed when this is called, so its state is copied and not toggled.
        // A box that is none of the three returns before anything is saved.
        const bool checked = checkBox->isChecked();
        if (checkBox == m_hideEmpty.get())
            model->m_hideEmpty = checked;
        else if (checkBox == m_hideFull.get())
            model->m_hideFull = checked;
        else if (checkBox == m_hidePlayMoney.get())
            model->m_hidePlayMoney = checked;
        else
            return;
        saveAndReportFilter(model);
        Poker::cdm::CClientDataModel* data = sink().dataModel();
        // Posted after the save, so whoever handles it finds the filter already updated. This bar
        // handles the same notification with updateFromFilter(); a variant that does not follow
        // notifications does not post this one either.
        if (m_variant.followsNotifications && data != nullptr)
            data->notifications().post(Poker::cdm::NTTablesFilterChanged);
    });
}

void CTablesFilterPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CTablesFilterPanel::onClick", [&] {
        Poker::utils::TTFilterTables* model = tablesFilter();
        if (model == nullptr || button == nullptr)
            return;
        Poker::cdm::CClientDataModel* data = sink().dataModel();
        Poker::cc::INotificationFeed* pump = sink().pump();
        Poker::gui::IPokerPanel* panel = nullptr;
        // The panel is built before it is known whether a pop-up is already open. If one is,
        // toggleBarPopup() deletes the new panel unused, so a panel created here must always reach
        // showPopup().
        if (button == m_blinds.get())
            panel = new CTableBlindsFilterPanel(data, pump, this, model, blindsButtonCaption());
        else if (button == m_buyIn.get())
            panel = new CTableBuyInFilterPanel(data, pump, this, model, buyInButtonCaption());
        else if (button == m_players.get())
            panel = new CTableSizeFilterPanel(data, pump, this, model, playersButtonCaption());
        else if (button == m_currencies.get())
            panel = new CCurrencyFilterAlternatePanel(data, pump, this, model, currencyButtonCaption(),
                                                      m_variant.currencyListKind);
        else
            return;
        showPopup(panel);
    });
}

// Takes over the new panel and returns what the caller should keep as its open pop-up. While one
// is open, a click on any of the bar's pop-up buttons only closes it: after the blinds pop-up, the
// first click on the players button hides the blinds and the second opens the players.
Poker::gui::IPokerPanel* CTablesFilterPanel::toggleBarPopup(Poker::gui::CWidgetPokerPanel& bar,
                                                            Poker::gui::IPokerPanel* open,
                                                            Poker::gui::IPokerPanel* panel)
{
    // The stored pointer can outlast its panel, so isAlive() is asked before the panel is used.
    if (open != nullptr && Poker::gui::IPokerPanel::isAlive(open))
    {
        delete panel;
        open->hidePanel(0);
        // The hidden panel is returned, not null; the isAlive() test at the next click tells
        // whether it still exists.
        return open;
    }
    if (panel == nullptr)
        return nullptr;
    Poker::scl::IForm* top = bar.topLevelForm();
    Poker::scl::IWindow* root = top != nullptr ? top->formWindow() : nullptr;
    // Three cases follow. If the top-level window is a dialog, it is both host and root; if it is
    // another kind of window, it stays the root and the bar is the host; with no top-level form
    // the bar takes both parts.
    Poker::gui::IPokerDialog* host = dynamic_cast<Poker::gui::IPokerDialog*>(root);
    if (host == nullptr)
        host = &bar;
    if (root == nullptr)
        root = &bar;
    // The factory creates nothing and just hands over the panel built earlier. A null result is
    // returned as it is, so the caller then holds no pop-up.
    Poker::gui::IPokerPanel* popup = host->createPanel(root, [panel] { return panel; }, true, true);
    if (popup != nullptr)
        popup->showPanel();
    return popup;
}

void CTablesFilterPanel::showPopup(Poker::gui::IPokerPanel* panel)
{
    m_popup = toggleBarPopup(*this, m_popup, panel);
}

// Recognises the bar's own pop-up among the dialogs that report here. The pop-up edited the filter
// in place, so there is nothing to copy, and the result code is not looked at: the filter is saved
// and reported however the pop-up was closed.
void CTablesFilterPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                               std::int32_t result)
{
    if (takeClosedPopup(dialog, m_popup))
    {
        zad::base::callGuarded("CTablesFilterPanel::popupClosed", [&] {
            if (Poker::utils::TTFilterTables* model = tablesFilter())
            {
                saveAndReportFilter(model);
                renewCaptions();
            }
        });
    }
    // Reached for the pop-up and for other dialogs alike, after the save.
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

// Gets here from the activation watcher with both arguments false, or from the form framework.
// Only a loss of activation closes the pop-up, and not once the bar is closing, when its panels
// are taken down elsewhere.
void CTablesFilterPanel::formActivated(bool active, bool isActiveForm)
{
    zad::base::callGuarded("CTablesFilterPanel::formActivated", [&] {
        if (!active && !m_closing)
            closePopupOnDeactivation(*this, m_popup);
    });
    CWidgetPokerPanel::formActivated(active, isActiveForm);
}

void CTablesFilterPanel::onClose(std::int32_t result)
{
    // The flag comes first and the base call last: the panels are closed while the bar is still
    // whole, and a deactivation caused by that is ignored. The destructor sets the flag as well,
    // for a bar destroyed without being closed.
    m_closing = true;
    closeBarPanels("CTablesFilterPanel::onClose", *this, m_popup, m_currencyPanel);
    CWidgetPokerPanel::onClose(result);
}

void CTablesFilterPanel::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    // A variant that follows no notifications switches on 0 in place of the type; the base still
    // receives the notification itself.
    switch (m_variant.followsNotifications ? notification.type() : 0)
    {
    case Poker::cdm::NTTablesFilterChanged:
        updateFromFilter();
        break;
    case Poker::cdm::NTCurrencyList:
        // The currency texts can differ with a new list, so this one caption is renewed; the
        // filter and the other controls are not touched.
        if (tablesFilterPanelExists(m_currencies.get()))
            m_currencies->setText(currencyButtonCaption());
        break;
    default:
        break;
    }
    CWidgetPokerPanel::dispatchNotification(notification);
}

}  // namespace Poker::forms
