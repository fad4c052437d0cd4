/*
 * Runs a bar of buttons, a play-money box and a search field that show and edit the lobby's
 * tournaments filter. Button texts are built from the filter by renewCaptions; a click builds a
 * popup over the same filter object, and when that popup closes unregisterPokerDialog saves and
 * reports the filter and renews the texts. The box and the search field write to the filter
 * directly. Controls the skin leaves out still exist as objects without a window, so they are
 * tested before use. m_closing keeps a deactivation from touching the popup while the bar is being
 * torn down.
 */
#include "lobby/filters/tournaments_filter_panel.h"

#include <QString>

#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "lobby/filters/check_box_filter_panels.h"
#include "lobby/filters/currency_filter_alternate_panel.h"
#include "lobby/filters/currency_filter_panel.h"
#include "lobby/filters/tables_filter_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;
using Poker::utils::TTFilterTournaments;

// The widgets are created in the constructor and are never null afterwards; what differs is
// whether they have a window.
bool tournamentsFilterPanelExists(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The letters are case-sensitive: 'd' is the text for in 1 day and 'D' the one for completed.
const char* stateKey(std::int32_t letter)
{
    switch (letter)
    {
    case 'l':
        return "dlg.tournament-state-panel.chk-late-registration";
    case 'h':
        return "dlg.tournament-state-panel.chk-in-1-hour";
    case 'd':
        return "dlg.tournament-state-panel.chk-in-1-day";
    case 'R':
        return "dlg.tournament-state-panel.chk-running";
    case 'D':
        return "dlg.tournament-state-panel.chk-completed";
    case 'N':
        return "dlg.tournament-state-panel.chk-sng";
    default:
        return nullptr;
    }
}

// Values start at 1 while the array starts at 0, hence the shift: 1 gives the ultra key, 5 the
// freeroll key, and 0 or 6 gives null.
const char* buyInKey(std::int32_t value)
{
    static const char* const keys[] = {
        "dlg.tournament-buy-in-panel.chk-ultra", "dlg.tournament-buy-in-panel.chk-high",
        "dlg.tournament-buy-in-panel.chk-medium", "dlg.tournament-buy-in-panel.chk-low",
        "dlg.tournament-buy-in-panel.chk-freeroll"};
    return value >= 1 && value <= 5 ? keys[value - 1] : nullptr;
}

// Counted from 1 like the buy-in classes: 2 gives the rebuy key.
const char* buyInTypeKey(std::int32_t value)
{
    static const char* const keys[] = {"dlg.tournament-buy-in-type-panel.chk-freeze-out",
                                       "dlg.tournament-buy-in-type-panel.chk-rebuy",
                                       "dlg.tournament-buy-in-type-panel.chk-add-on"};
    return value >= 1 && value <= 3 ? keys[value - 1] : nullptr;
}

// Counted from 0, unlike the two functions above, as 0 is a real choice here: include.
const char* satelliteKey(std::int32_t value)
{
    static const char* const keys[] = {"dlg.tournament-satellite-panel.chk-include",
                                       "dlg.tournament-satellite-panel.chk-exclude",
                                       "dlg.tournament-satellite-panel.chk-only"};
    return value >= 0 && value <= 2 ? keys[value] : nullptr;
}

// The template with "%1" replaced by the values' texts, or by the "all" text for none; with no
// set (no filter) by nothing.
CStringUtf8 setCaption(const Poker::gui::CSkinLS& texts, const char* templateKey, const char* allKey,
                       const Poker::utils::TTFilter::IntSet* values, const char* (*keyOf)(std::int32_t))
{
    // A null set and an empty one differ: null leaves this string empty, empty means no
    // restriction and takes the "all" text. For the buy-in values 1 and 3 the result is the ultra
    // and medium texts with ", " between them.
    CStringUtf8 joined;
    if (values != nullptr && values->empty())
        joined = texts.getString(allKey);
    else if (values != nullptr)
        joined = joinMappedTexts<std::int32_t>(
            *values,
            [&](std::int32_t value) {
                // A value the mapping does not know becomes an empty text instead of passing null
                // on to getString.
                const char* key = keyOf(value);
                return key != nullptr ? texts.getString(key) : CStringUtf8();
            },
            ", ");
    return texts.getStringWithArg(templateKey, joined);
}

}  // namespace

// All controls are created here whatever the skin holds, so comparing a clicked button with these
// pointers works for controls without a window too.
CTournamentsFilterPanel::CTournamentsFilterPanel(Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* pump, FilterChanged onFilterChanged)
    : IFilterPanel(std::move(onFilterChanged)),
      CWidgetPokerPanel(model, pump, nullptr, true),
      m_state(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_buyIn(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_buyInType(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_satellite(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_gameType(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_currencies(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_hidePlayMoney(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_search(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_stateLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_gameTypeLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_currenciesLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
}

CTournamentsFilterPanel::~CTournamentsFilterPanel()
{
    // Set before the panels are destroyed, so that a deactivation arriving meanwhile finds
    // formActivated idle and m_popup is not closed a second time.
    m_closing = true;
    destroyBarPanels(*this, m_popup, m_currencyPanel);
}

CStringUtf8 CTournamentsFilterPanel::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/tournaments_filter_panel_xphone" : "/tournaments_filter_panel";
}

CCurrencyFilterPanel* CTournamentsFilterPanel::currencyPanel() const
{
    return liveCurrencyPanel(m_currencyPanel);
}

// The buy-in button answers for the stakes because its popup and caption work on the filter's
// m_stakeTypes.
bool CTournamentsFilterPanel::hasStakesSelector() const
{
    return tournamentsFilterPanelExists(m_buyIn.get());
}

bool CTournamentsFilterPanel::hasSearchField() const
{
    return tournamentsFilterPanelExists(m_search.get());
}

bool CTournamentsFilterPanel::hasCurrencySelector() const
{
    // The cast only serves the helper call; it is valid as long as the panel object itself is not
    // declared const.
    auto& self = const_cast<CTournamentsFilterPanel&>(*this);
    return currencySelectorShown(useAlternateCurrencyPanel(self), m_currencies.get(), currencyPanel() != nullptr);
}

void CTournamentsFilterPanel::initDialog()
{
    initDialogReportingErrors([this] {
        // The base comes first because updateFromFilter returns at once while the panel is not
        // valid.
        CWidgetPokerPanel::initDialog();
        updateFromFilter();
    });
    CTablesFilterPanel::watchWindowDeactivation(*this, m_activationWatcher);
}

void CTournamentsFilterPanel::applyLabel(Poker::scl::CWidgetStatic& label, const char* name, const char* key)
{
    applyBarLabel(*this, label, name, key);
}

void CTournamentsFilterPanel::applyButton(Poker::scl::CWidgetButton& button, const char* name, bool always)
{
    applyBarButton(*this, button, name, kButtonStyle, always);
}

void CTournamentsFilterPanel::setupCurrencyChoice()
{
    setupBarCurrencyChoice(*this, m_currencyPanel, *m_currenciesLabel, *m_currencies, kButtonStyle,
                           m_onFilterChanged);
}

void CTournamentsFilterPanel::setupHidePlayMoneyBox()
{
    applyBarCheckBox(*this, *m_hidePlayMoney, "/chk_hide_play_money_tables", 0,
                     "dlg.tournaments-view-filter.chk-hide-play-money", false);
}

void CTournamentsFilterPanel::destroyPopup()
{
    destroyPanel(m_popup);
}

// Builds the controls from the skin without filling in values: button texts, the box state and the
// search text come from updateFromFilter, which initDialog calls after the base's work.
void CTournamentsFilterPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    setupCurrencyChoice();
    applyLabel(*m_stateLabel, "/lbl_state", "dlg.tournaments-filter-panel.lbl-state");
    applyLabel(*m_gameTypeLabel, "/lbl_game_type", "dlg.tournaments-filter-panel.lbl-game-type");
    applyButton(*m_state, "/btn_state", true);
    applyButton(*m_buyIn, "/btn_buy_in");
    applyButton(*m_buyInType, "/btn_buy_in_type");
    applyButton(*m_satellite, "/btn_satellite");
    applyButton(*m_gameType, "/btn_game_type");
    setupHidePlayMoneyBox();
    const CStringUtf8 searchPath = getSkinNodeName() + "/edt_name_filter";
    // The search field is optional in the skin. Without the node it gets no properties and is not
    // shown, and hasSearchField tells callers so.
    if (getResLoader().hasNode(searchPath))
    {
        getResLoader().applyEditProperties(this, kSearchFieldId, searchPath, 0, CStringUtf8(), *m_search);
        m_search->setPlaceholderText(getString("dlg.mainlobby.edt-name-filter"));
        m_search->showWindow(true);
        // Limits what can be typed; onChange applies the same limit to the text it stores.
        m_search->setMaxLength(kSearchMaxLength);
    }
    // A popup left open from before this setup is dropped, so none outlives the controls it was
    // opened from.
    destroyPopup();
}

void CTournamentsFilterPanel::updateCaption()
{
    CWidgetPokerPanel::updateCaption();
    // The currency panel is matched after the base has done its part, here and in showWindow, so
    // the two do not drift apart in visibility.
    matchCurrencyPanelVisibility(*this, m_currencyPanel);
}

void CTournamentsFilterPanel::showWindow(bool show)
{
    CWidgetPokerPanel::showWindow(show);
    matchCurrencyPanelVisibility(*this, m_currencyPanel);
}

// Without a filter a null set is passed, and the template's "%1" is then filled with nothing. The
// same text serves as the caption of the state popup.
CStringUtf8 CTournamentsFilterPanel::stateButtonCaption() const
{
    const TTFilterTournaments* model = tournamentsFilter();
    return setCaption(*this, "dlg.tournaments-filter-panel.btn-state", "dlg.tournament-state-panel.chk-all",
                      model != nullptr ? &model->m_tournamentStates : nullptr, &stateKey);
}

CStringUtf8 CTournamentsFilterPanel::buyInButtonCaption() const
{
    const TTFilterTournaments* model = tournamentsFilter();
    return setCaption(*this, "dlg.tournaments-filter-panel.btn-buy-in", "dlg.tournament-buy-in-panel.chk-all",
                      model != nullptr ? &model->m_stakeTypes : nullptr, &buyInKey);
}

CStringUtf8 CTournamentsFilterPanel::buyInTypeButtonCaption() const
{
    const TTFilterTournaments* model = tournamentsFilter();
    return setCaption(*this, "dlg.tournaments-filter-panel.btn-buy-in-type",
                      "dlg.tournament-buy-in-type-panel.chk-all", model != nullptr ? &model->m_buyInTypes : nullptr,
                      &buyInTypeKey);
}

// The satellite choice is one number and not a set, so setCaption does not fit and the template is
// filled here.
CStringUtf8 CTournamentsFilterPanel::satelliteButtonCaption() const
{
    const TTFilterTournaments* model = tournamentsFilter();
    CStringUtf8 text;
    if (model != nullptr)
    {
        // Include is the unfiltered state: there is no separate text for all tournaments.
        const char* key = satelliteKey(model->m_satelliteType);
        // A number outside 0 to 2 has no key and leaves the argument empty, just as a missing
        // filter does.
        if (key != nullptr)
            text = getString(key);
    }
    return getStringWithArg("dlg.tournaments-filter-panel.btn-satellite", text);
}

CStringUtf8 CTournamentsFilterPanel::gameTypeButtonText() const
{
    return gameTypeCaption(*this, tournamentsFilter());
}

// Needs only a text source and a filter of the common base type, so it can be used without a panel
// of this class. Unlike the other captions it uses no template: no filter gives an empty text, no
// chosen game the "any" text, otherwise the converter's names are joined.
CStringUtf8 CTournamentsFilterPanel::gameTypeCaption(const Poker::gui::CSkinLS& texts,
                                                     const Poker::utils::TTFilter* filter)
{
    if (filter == nullptr)
        return CStringUtf8();
    if (filter->m_gameTypes.empty())
        return texts.getString("dlg.tournament-game-type-panel.chk-any");
    return joinConverterTexts(filter->m_gameTypes, ::GameType, ", ");
}

CStringUtf8 CTournamentsFilterPanel::currencyButtonCaption() const
{
    // Borrowed from the tables bar, so both bars word the currencies alike.
    return CTablesFilterPanel::currencyCaption(*this, tournamentsFilter());
}

void CTournamentsFilterPanel::renewCaptions()
{
    // Pairs each button with the method that builds its text. A new button with a caption needs an
    // entry here, or its text is never renewed.
    const std::pair<Poker::scl::CWidgetButton*, CStringUtf8 (CTournamentsFilterPanel::*)() const> captions[] = {
        {m_state.get(), &CTournamentsFilterPanel::stateButtonCaption},
        {m_buyIn.get(), &CTournamentsFilterPanel::buyInButtonCaption},
        {m_buyInType.get(), &CTournamentsFilterPanel::buyInTypeButtonCaption},
        {m_satellite.get(), &CTournamentsFilterPanel::satelliteButtonCaption},
        {m_gameType.get(), &CTournamentsFilterPanel::gameTypeButtonText},
        {m_currencies.get(), &CTournamentsFilterPanel::currencyButtonCaption}};
    for (const auto& [button, caption] : captions)
    {
        // Checked before the method is called, so no text is built for a button the skin left out.
        if (tournamentsFilterPanelExists(button))
            button->setText((this->*caption)());
    }
}

// Copies the filter into the controls; it does not save or report by itself. The search text is
// set only when it differs, so a refresh after typing normally leaves the field alone, as onChange
// has already stored what it shows.
void CTournamentsFilterPanel::updateFromFilter()
{
    TTFilterTournaments* model = tournamentsFilter();
    if (model == nullptr || !isValid())
        return;
    if (tournamentsFilterPanelExists(m_hidePlayMoney.get()))
        m_hidePlayMoney->setChecked(model->m_hidePlayMoney, false);
    renewCaptions();
    // Setting the same text again reports the same text: harmless.
    if (tournamentsFilterPanelExists(m_search.get()) && m_search->text() != model->m_searchText)
        m_search->setText(model->m_searchText);
    // With the alternate panel the currencies are chosen in a popup that receives the filter when
    // it is opened, so only the embedded panel has to be handed the filter here.
    if (!useAlternateCurrencyPanel(*this))
    {
        if (CCurrencyFilterPanel* panel = currencyPanel())
            panel->setTournamentsFilter(model);
    }
}

// The order counts: the filter is changed, then saved and reported, and only then posted, so
// listeners that read it find the new value.
void CTournamentsFilterPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CTournamentsFilterPanel::onCheck", [&] {
        TTFilterTournaments* model = tournamentsFilter();
        if (model == nullptr || checkBox == nullptr)
            return;
        if (checkBox == m_hidePlayMoney.get())
            model->m_hidePlayMoney = checkBox->isChecked();
        saveAndReportFilter(model);
        // The post reaches other views of the filter, such as the combined bar, which refreshes on
        // it. This bar's own dispatchNotification does not react to it, so no loop arises.
        if (Poker::cdm::CClientDataModel* data = sink().dataModel())
            data->notifications().post(Poker::cdm::NTTournamentsFilterChanged);
    });
}

void CTournamentsFilterPanel::onChange(Poker::scl::IEdit* edit)
{
    zad::base::callGuarded("CTournamentsFilterPanel::onChange", [&] {
        TTFilterTournaments* model = tournamentsFilter();
        // Edits from other fields are ignored, as is a search field that never got its id in
        // setupControls.
        if (model == nullptr || edit == nullptr || edit != m_search.get() || m_search->controlId() != kSearchFieldId)
            return;
        // The field's length cap holds typing; a text set from elsewhere is cut the same way.
        CStringUtf8 text = m_search->text();
        // The cut is made on a QString and not on the UTF-8 bytes, since a byte limit could end
        // inside a character. Here "é" counts as one unit although it takes two bytes.
        const QString cut = QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).left(kSearchMaxLength);
        const QByteArray bytes = cut.toUtf8();
        model->m_searchText = CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        // Reports through the callback directly: unlike onCheck, an edit neither goes through
        // saveAndReportFilter nor posts a notification.
        if (m_onFilterChanged)
            m_onFilterChanged(model);
    });
}

// Returns a newly created panel that the caller must pass on, or null when the button is not one
// of these four. currencyListKind matters for the currencies button alone. Each popup gets the
// live filter and the button's text as it is at that moment.
Poker::gui::IPokerPanel* CTournamentsFilterPanel::sharedPopupFor(Poker::scl::IButton* button,
                                                                 std::int32_t currencyListKind)
{
    TTFilterTournaments* model = tournamentsFilter();
    Poker::cdm::CClientDataModel* data = sink().dataModel();
    Poker::cc::INotificationFeed* pump = sink().pump();
    if (button == m_state.get())
        return new CTournamentStateFilterPanel(data, pump, this, model, stateButtonCaption());
    if (button == m_buyIn.get())
        return new CTournamentBuyInFilterPanel(data, pump, this, model, buyInButtonCaption());
    if (button == m_gameType.get())
        return new CGameTypeFilterPanel(data, pump, this, model, nullptr, gameTypeButtonText());
    if (button == m_currencies.get())
        return new CCurrencyFilterAlternatePanel(data, pump, this, model, currencyButtonCaption(), currencyListKind);
    return nullptr;
}

void CTournamentsFilterPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CTournamentsFilterPanel::onClick", [&] {
        TTFilterTournaments* model = tournamentsFilter();
        if (model == nullptr || button == nullptr)
            return;
        // The common popups are tried first; the two branches below run only when none was
        // created, so one click creates at most one panel.
        Poker::gui::IPokerPanel* panel = sharedPopupFor(button, 2);
        if (panel == nullptr && button == m_buyInType.get())
            panel = new CTournamentBuyInTypeFilterPanel(sink().dataModel(), sink().pump(), this, model,
                                                        buyInTypeButtonCaption());
        else if (panel == nullptr && button == m_satellite.get())
            panel = new CTournamentSatelliteFilterPanel(sink().dataModel(), sink().pump(), this, model,
                                                        satelliteButtonCaption());
        // A button without a popup leaves the one now open as it is.
        if (panel != nullptr)
            showPopup(panel);
    });
}

void CTournamentsFilterPanel::showPopup(Poker::gui::IPokerPanel* panel)
{
    // The helper receives the popup held so far together with the new one, and its return value is
    // what m_popup holds from then on.
    m_popup = CTablesFilterPanel::toggleBarPopup(*this, m_popup, panel);
}

void CTournamentsFilterPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                                    std::int32_t result)
{
    // True only for the popup this bar opened. Other dialogs skip the block and go straight to the
    // holder below, which is told in both cases.
    if (takeClosedPopup(dialog, m_popup))
    {
        zad::base::callGuarded("CTournamentsFilterPanel::popupClosed", [&] {
            if (TTFilterTournaments* model = tournamentsFilter())
            {
                // The popup worked on the filter itself, so saving waits until it closes. The
                // result code is not consulted: each way of closing it saves and reports.
                saveAndReportFilter(model);
                renewCaptions();
            }
        });
    }
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

void CTournamentsFilterPanel::formActivated(bool active, bool isActiveForm)
{
    zad::base::callGuarded("CTournamentsFilterPanel::formActivated", [&] {
        // Losing activation closes an open popup, except while the bar itself closes, when
        // closeBarPanels or destroyBarPanels deals with it.
        if (!active && !m_closing)
            closePopupOnDeactivation(*this, m_popup);
    });
    CWidgetPokerPanel::formActivated(active, isActiveForm);
}

void CTournamentsFilterPanel::onClose(std::int32_t result)
{
    // Raised before the panels close, since closing them can bring a deactivation back into
    // formActivated. The base close comes last, when popup and currency panel have been dealt
    // with.
    m_closing = true;
    closeBarPanels("CTournamentsFilterPanel::onClose", *this, m_popup, m_currencyPanel);
    CWidgetPokerPanel::onClose(result);
}

void CTournamentsFilterPanel::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    // 65 is this bar's own report to the others; the bars refresh on 64 alone.
    if (notification.type() == Poker::cdm::NTTablesFilterChanged)
        updateFromFilter();
    CWidgetPokerPanel::dispatchNotification(notification);
}

}  // namespace Poker::forms
