/*
 * Runs the window of one tournament: it creates the controls, lays them out from the skin and
 * keeps their contents current. The constructor only makes the control objects; setupControls
 * applies the skin to them, and parts the skin leaves out may have no window, so later code checks
 * for one before using it. initDialog runs the base start-up, attaches to the model, feeds itself
 * a change notification to fill the window, then starts the timers and sends the first requests
 * with this object as the sink. onTimer routes the ticks that repeat this work, and updateCaption
 * derives the buttons and title from the model.
 */
#include "tournaments/lobby/tournament_lobby.h"

#include <exception>
#include <string>

#include <QHeaderView>

#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "scl/banner.h"
#include "scl/control.h"
#include "scl/qt_custom_header_view.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "services/notification_sink.h"
#include "table/gamedata/tournament_info_table_helper.h"
#include "tournaments/lobby/prize_distribution_comparator.h"
#include "tournaments/lobby/prize_level_rows.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "tournaments/lobby/tournament_lobby_rules.h"
#include "utils/skinned/list_cell_rules.h"
#include "utils/skinned/widget_helpers.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// Passed as the control id for labels that need none of their own; such labels are found through
// their skin node instead.
constexpr std::int32_t kLobbyNoId = -1;
// Added to controls that start out of sight. It shares no bit with kLobbyButtonFlags, so a hidden
// button gets 0x0B | 0x40 = 0x4B and keeps its other flags.
constexpr std::uint32_t kHidden = 0x40;
constexpr std::uint32_t kLobbyButtonFlags = 0x0B;
constexpr std::uint32_t kInfoListFlags = 0x800;
// Code of the notification that initDialog and reloadSkin build themselves in order to run
// onTournamentChanged.
constexpr std::int32_t kLobbyTournamentChanged = 32;
constexpr int kLobbyTournamentServerMode = 1;

// Caption and value pairs: a value label is set up only under its caption.
struct CaptionPair
{
    const char* caption;
    const char* key;
    const char* value;
};
// Each node named here must also stand in kLabelNodes, because applyStatic dereferences whatever
// label() finds for it.
constexpr CaptionPair kCaptionPairs[] = {
    {"/lbl-entries-cap", "dlg.tournament-lobby.lbl-entries-cap", "/lbl-entries-val"},
    {"/lbl-num-buyins-cap", "dlg.tournament-lobby.lbl-num-buyins-cap", "/lbl-num-buyins-val"},
    {"/lbl-rebuys-cap", "dlg.tournament-lobby.lbl-rebuys-cap", "/lbl-rebuys-val"},
    {"/lbl-addons-cap", "dlg.tournament-lobby.lbl-addons-cap", "/lbl-addons-val"},
};

// The table counters: value labels without text, captions with the text set after applying.
struct Counter
{
    const char* node;
    std::int32_t id;
    // Null marks a value label, which starts empty; a caption has a string key here.
    const char* key;
};
constexpr Counter kCounters[] = {
    {"/lbltables", 11711, nullptr},   {"/lblcaptables", 11707, "dlg.tournament-lobby.lbl-tables"},
    {"/lblonline", 11712, nullptr},   {"/lblcaponline", 11708, "dlg.tournament-lobby.lbl-online"},
    {"/lblseated", 11713, nullptr},   {"/lblcapseated", 11709, "dlg.tournament-lobby.lbl-seated"},
    {"/lbltime", 11714, nullptr},     {"/lblcaptime", 11710, "dlg.tournament-lobby.lbl-time"},
};

// Rows that end their group silently on a skin error; the next row goes on.
template <typename Rows>
void skinGroup(const Rows& rows)
{
    // An error in the first row of a group skips the rest of it: if "/lblregprizepool" throws, its
    // caption is not applied either. Only EXmlException is swallowed; other exceptions go on to
    // the caller.
    try
    {
        rows();
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
}

Poker::scl::IWindow* lobbyWindowOf(Poker::scl::IButton* button)
{
    // A null button gives a null window, so the result can go straight into lobbyHasWindow.
    return button != nullptr ? button->buttonWindow() : nullptr;
}

bool lobbyHasWindow(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

}  // namespace

// Runs parallel to kButtonNodes and to the buttons member: one Button value indexes all three, so
// 11704 belongs to "/btn_goto" and the final 7 to "/btn_close". Insert or move entries in both
// arrays together; an entry short would still compile and leave a zero or null at the end.
const std::array<std::int32_t, CTournamentLobby::kButtonCount> CTournamentLobby::kButtonIds = {
    11704, 11705, 11718, 11719, 11726, 11725, 11706, 11722, 11721, 7};
const std::array<const char*, CTournamentLobby::kButtonCount> CTournamentLobby::kButtonNodes = {
    "/btn_goto",  "/btn_register", "/btn_unregister",   "/btn_takeseat",        "/btn_reentry",
    "/btn_cashier", "/btn_lobby",  "/btn_player_info", "/btn_tournamentinfo", "/btn_close"};
// Position i names the skin node of labels[i]. Code looks labels up by text through label(), so
// the order is free, but a node missing here cannot be used with applyStatic.
const std::array<const char*, CTournamentLobby::kLabelCount> CTournamentLobby::kLabelNodes = {
    "/lsttables_bg",
    "/lstdetails_bg",
    "/lstsatellites_bg",
    "/st_tournament",
    "/lblinfotourncomment",
    "/lblinfotournid",
    "/lblinfotournname",
    "/lblinfotournname_bntyreward",
    "/lblinfotourngame",
    "/lblinfotournstate",
    "/lblinfotournbuyin",
    "/lblprizepool",
    "/lblprizepoolcap",
    "/lbl-entries-cap",
    "/lbl-entries-val",
    "/lbl-num-buyins-cap",
    "/lbl-num-buyins-val",
    "/lbl-rebuys-cap",
    "/lbl-rebuys-val",
    "/lbl-addons-cap",
    "/lbl-addons-val",
    "/lblprizepoolimg",
    "/lbl-rebuy-tooltip-img",
    "/lbl-addon-tooltip-img",
    "/lblregprizepool",
    "/lblregprizepoolcap",
    "/lblbountyprizepool",
    "/lblbountyprizepoolcap",
    "/lbl-multiflight-prize-pool-note",
    "/lblprizeplacesnum",
    "/lblprizeplacesnumcap",
    "/lblprizedistributioninfo",
    "/lbltourntitle",
    "/lblcapresultslist",
    "/lblcaptableslist",
    "/lblcapplayerslist",
    "/lblcapsatelliteslist",
    "/lbltables",
    "/lblcaptables",
    "/lblonline",
    "/lblcaponline",
    "/lblseated",
    "/lblcapseated",
    "/lbltime",
    "/lblcaptime",
    "/lblstackstipimg",
    "/lblrebuystipimg",
    "/lblprogressknockimg",
};

CTournamentLobby::CTournamentLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                   std::uint32_t id, Poker::gui::CPokerDialogsHolder* holder)
    : CWidgetPokerDialog(model, pump, holder, true), tournamentId(id)
{
    for (std::size_t i = 0; i < kButtonCount; ++i)
        buttons[i].reset(Poker::scl::IButton::createInstance(kind(), this, false, false));
    for (auto& control : labels)
        control.reset(Poker::scl::IStatic::createInstance(kind(), nullptr));
    satellitesInRegistration.reset(Poker::scl::ICheckBox::createInstance(kind(), this));
    announceBanner.reset(Poker::scl::IBanner::createInstance(kind()));
    // Without a model the builder stays null and refreshPeriodMs keeps its initial value. The
    // builder is constructed from a reference to this window, so it must not be used after the
    // window is gone.
    if (model != nullptr)
        infoRowsBuilder = std::make_unique<Poker::utils::CTournamentInfoTableHelper>(*this, *model, tournamentId);
    sink().notifyOnLobbyDisconnect = true;
    if (model != nullptr)
        refreshPeriodMs = tournamentRefreshPeriodMs(model->miniConfig());
}

CTournamentLobby::~CTournamentLobby()
{
    // Members are destroyed only after this body ends, so windows taken down here can still call
    // back into a complete object. If destroyWindow ran earlier, the cell list is already empty
    // and this call does nothing.
    releaseCellControls();
    // The lists ask this window for rows while their windows go: they go while it is whole.
    for (Poker::scl::CGrid* list : {&tablesList, &detailsList, &satellitesList, &playersList, &prizesList,
                                    &bountyPrizesList, &prizeDistributionList, &infoList})
    {
        if (list->isValid())
            list->destroyWindow();
    }
}

// The id is the tournament number in decimal, so tournament 4521 gives "4521" and each tournament
// has its own dialog id.
CStringUtf8 CTournamentLobby::getDialogId() const
{
    return CStringUtf8(std::to_string(tournamentId).c_str());
}

void CTournamentLobby::onSessionLost()
{
    postClose(0);
}

// Returns a pointer that labels still owns, or null for a node not in kLabelNodes.
Poker::scl::IStatic* CTournamentLobby::label(const char* node) const
{
    for (std::size_t i = 0; i < kLabelCount; ++i)
    {
        // Both sides are wrapped in strings so that the text is compared; two const char* values
        // would compare by address.
        if (CStringUtf8(kLabelNodes[i]) == CStringUtf8(node))
            return labels[i].get();
    }
    return nullptr;
}

Poker::scl::IWindow* CTournamentLobby::labelWindow(const char* node) const
{
    Poker::scl::IStatic* control = label(node);
    return control != nullptr ? control->staticWindow() : nullptr;
}

bool CTournamentLobby::isConfigured()
{
    return model() != nullptr && model()->loginState().isConfigured();
}

bool CTournamentLobby::isLoggedIn()
{
    // isConfigured comes first because it also covers a null model; the second model() call is
    // reached only when there is one.
    return isConfigured() && model()->loginState().isLoggedIn();
}

// ---- Start-up, reload, close

void CTournamentLobby::initDialog()
{
    try
    {
        CWidgetPokerDialog::initDialog();
    }
    catch (const std::exception& error)
    {
        zad::base::callGuarded("CTournamentLobby::initDialog", [&] {
            // The exception text serves as the key for getString, so the box can show a translated
            // message.
            showWarning(getString(CStringUtf8(error.what())), "Vantor Poker");
            // The box runs the event loop: the window may have gone meanwhile.
            if (isValid())
                close(0);
        });
        // After a failed base start-up nothing below runs: the server reference is not attached,
        // no timer starts and no request goes out.
        return;
    }
    loadGridImages();
    Poker::cdm::CClientDataModel* data = model();
    if (data != nullptr)
    {
        serverRef.attach(*data, tournamentId, kLobbyTournamentServerMode);
        tournamentInfo = data->tournaments().getTournamentInfo(tournamentId);
        // The cast picks the sink base of this window as the receiver of the replies.
        requestEntryStatuses(*data, tournamentInfo, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
    }
    {
        // Building the notification by hand fills the window through the same handler that real
        // changes use. It runs without a model too, so the handler has to cope with that.
        const Poker::cdm::CNotification changed(kLobbyTournamentChanged, tournamentId);
        onTournamentChanged(changed);
    }
    if (tablesList.isValid())
        tablesList.setFocus();
    // onTimer tells the timers apart by these ids. The refresh tick repeats refreshLobbyInfo at
    // the period taken from the configuration.
    setTimer(kRefreshTimerId, static_cast<int>(refreshPeriodMs), true);
    setTimer(kClockTimerId, kClockPeriodMs, true);
    // setupControls leaves the time label empty, so it is filled now instead of at the first clock
    // tick.
    updateClock();
    refreshLobbyInfo();
    // Prizes are asked for once here, while the lobby information is asked for again on each
    // refresh tick. With no application object the request is skipped.
    if (ITournamentLobbyApp* app = tournamentLobbyApp())
        app->requestTournamentPrizes(tournamentId, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
}

// Repeats two steps of initDialog once the base has reloaded the skin: grid images first, then the
// hand-made change that refills the contents. It does not restart the timers itself.
void CTournamentLobby::reloadSkin(bool relayout)
{
    CWidgetPokerDialog::reloadSkin(relayout);
    loadGridImages();
    const Poker::cdm::CNotification changed(kLobbyTournamentChanged, tournamentId);
    onTournamentChanged(changed);
}

void CTournamentLobby::destroyWindow()
{
    // The cell controls go first, while the window they belong to still exists.
    releaseCellControls();
    CWidgetPokerDialog::destroyWindow();
}

void CTournamentLobby::releaseCellControls()
{
    for (const std::shared_ptr<Poker::scl::IButton>& control : cellControls)
    {
        Poker::scl::IWindow* window = lobbyWindowOf(control.get());
        // The window is destroyed explicitly because the controls are shared: clearing the vector
        // drops only this object's references, and another holder could keep a control and its
        // window alive.
        if (lobbyHasWindow(window))
            window->destroyWindow();
    }
    cellControls.clear();
    // Both containers are emptied together so that neither keeps entries for controls that are
    // gone.
    cellControlSatellites.clear();
}

void CTournamentLobby::refreshLobbyInfo()
{
    if (ITournamentLobbyApp* app = tournamentLobbyApp())
        app->requestTournamentLobbyInfo(tournamentId, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
}

bool CTournamentLobby::canRegister()
{
    // The qualified name is needed: inside the class, plain canRegister would find this member,
    // which takes no arguments. A null model gives false.
    return model() != nullptr && Poker::forms::canRegister(*model(), tournamentId);
}

// Each of the window's own timers runs its handler inside callGuarded and returns, so the base
// class does not see that tick. A null timer or an unknown id fails every test and is passed on to
// the base.
void CTournamentLobby::onTimer(Poker::scl::CTimer* timer)
{
    if (timer != nullptr && timer->id() == kClockTimerId)
    {
        zad::base::callGuarded("CTournamentLobby::onTimer", [this] { onClockTimer(); });
        return;
    }
    if (timer != nullptr && timer->id() == kRefreshTimerId)
    {
        zad::base::callGuarded("CTournamentLobby::onTimer", [this] { refreshLobbyInfo(); });
        return;
    }
    if (timer != nullptr && timer->id() == kTableSelectionTimerId)
    {
        zad::base::callGuarded("CTournamentLobby::onTimer", [this] { onTableTimer(); });
        return;
    }
    if (timer != nullptr && timer->id() == kPlayerSelectionTimerId)
    {
        zad::base::callGuarded("CTournamentLobby::onTimer", [this] { onPlayerTimer(); });
        return;
    }
    if (timer != nullptr && timer->id() == kResubscribeTimerId)
    {
        zad::base::callGuarded("CTournamentLobby::onTimer", [this] { onResubscribeTimer(); });
        return;
    }
    CWidgetPokerDialog::onTimer(timer);
}

void CTournamentLobby::updateClock()
{
    Poker::scl::IWindow* clock = labelWindow("/lbltime");
    if (!lobbyHasWindow(clock))
        return;
    const CStringUtf8 now = formatTime(Poker::utils::serverNowText(), QString());
    // Ticks that produce the same formatted time leave the label alone, which avoids setting
    // identical text again.
    if (clock->text() != now)
        clock->setText(now);
}

// ---- Layout

void CTournamentLobby::applyStatic(const char* node, std::int32_t id, std::uint32_t flags, const CStringUtf8& text)
{
    // There is no null check, so callers must pass a node listed in kLabelNodes.
    Poker::scl::IStatic* control = label(node);
    getResLoader().applyStaticProperties(this, id, getSkinNodeName() + node, flags, text, *control);
}

// For labels that a skin may leave out. The result tells the caller whether the label was applied,
// so that companion labels can follow it, as the caption pairs in setupControls do.
bool CTournamentLobby::applyStaticIfPresent(const char* node, std::uint32_t flags, const CStringUtf8& text)
{
    if (!controlHasSkinNode(node, labelWindow(node)))
        return false;
    applyStatic(node, kLobbyNoId, flags, text);
    return true;
}

// With textAfter the properties are applied with an empty text and the caption is set on the
// button's window afterwards; otherwise the caption goes in with the properties.
void CTournamentLobby::applyButton(Button which, std::uint32_t flags, const char* key, bool textAfter)
{
    Poker::scl::IButton& control = *buttons[which];
    const CStringUtf8 text = getString(key);
    getResLoader().applyButtonProperties(this, kButtonIds[which], getSkinNodeName() + kButtonNodes[which], flags,
                                         textAfter ? CStringUtf8() : text, control, CStringUtf8(), true);
    if (textAfter)
        control.buttonWindow()->setText(text);
}

void CTournamentLobby::applyList(Poker::scl::CGrid& list, const char* node, std::int32_t id, std::uint32_t flags,
                                 const char* headerPrefix)
{
    getResLoader().applyListProperties(this, id, getSkinNodeName() + node, flags, list);
    // A null prefix leaves the header captions alone; infoList uses this because its header is
    // hidden.
    if (headerPrefix != nullptr)
        localizeGridCaptions(headerPrefix, list);
}

// Accepts null and controls without a window. Only the window goes; the control object stays with
// its owner and can be set up again.
void CTournamentLobby::dropWindow(Poker::scl::IWindow* control)
{
    if (lobbyHasWindow(control))
        control->destroyWindow();
}

// On false the colour is left untouched, which callers rely on: they either load a default
// beforehand or store nothing. A missing node, a missing attribute and an empty value all count as
// no colour.
bool CTournamentLobby::readColor(const char* node, std::uint32_t& colour)
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getSkinNodeName() + node;
    if (!loader.hasNode(path))
        return false;
    CStringUtf8 text;
    if (!loader.tryGetAttribute(path, "color", text) || text.empty())
        return false;
    colour = Poker::gui::parseSkinColor(text);
    return true;
}

void CTournamentLobby::readListColors(const char* node, std::int32_t id)
{
    std::uint32_t colour = 0;
    // For "/lstplayers" this reads "/lstplayers/user-item" below the dialog's node. The temporary
    // string lives until the call ends, so its c_str() is valid for the whole lookup. An entry is
    // stored only when the skin has the colour.
    if (readColor((std::string(node) + "/user-item").c_str(), colour))
        userItemColors[id] = colour;
    if (readColor((std::string(node) + "/inactive-item").c_str(), colour))
        inactiveItemColors[id] = colour;
}

void CTournamentLobby::updatePrizePoolOverlap()
{
    auto* pool = dynamic_cast<Poker::scl::IControl*>(label("/lblprizepool"));
    auto* image = dynamic_cast<Poker::scl::IControl*>(label("/lblprizepoolimg"));
    // If either label is not an IControl, the overlap flag keeps its previous value.
    if (pool == nullptr || image == nullptr)
        return;
    const Poker::scl::CPosition& poolRect = pool->currentPosition;
    const Poker::scl::CPosition& imageRect = image->currentPosition;
    // The flag is set when either rectangle holds the other's top-left corner. With the label at
    // (0,0) sized 100x20 and the image at (90,5) sized 20x20, the image's corner lies inside the
    // label, so the result is true.
    prizePoolImageOverlapsLabel = poolRect.contains(imageRect.topLeft()) || imageRect.contains(poolRect.topLeft());
}

void CTournamentLobby::setupControls()
{
    CWidgetPokerDialog::setupControls();
    // Setup can follow a skin change, and readListColors only adds entries, so colours of the
    // previous skin must be cleared first.
    userItemColors.clear();
    inactiveItemColors.clear();

    // Lists and their backgrounds.
    applyStaticIfPresent("/lsttables_bg", kHidden, CStringUtf8());
    applyList(tablesList, "/lsttables", kTablesListId, kHidden, "dlg.tournament-lobby.lsttables.hdr.");
    applyStaticIfPresent("/lstdetails_bg", kHidden, CStringUtf8());
    applyList(detailsList, "/lstdetails", kDetailsListId, kHidden, "dlg.tournament-lobby.lstdetails.hdr.");
    // The default goes in first because readColor leaves its argument alone when the skin has no
    // such node.
    detailsUserItemColor = kDefaultDetailsUserItemColor;
    readColor("/lstdetails/user-item", detailsUserItemColor);
    applyStaticIfPresent("/lstsatellites_bg", kHidden, CStringUtf8());
    if (controlHasSkinNode("/lstsatellites", &satellitesList))
    {
        applyList(satellitesList, "/lstsatellites", kSatellitesListId, kHidden, "dlg.tournament-lobby.lstsatellites.hdr.");
        const std::vector<CStringUtf8> columns = satellitesList.columnNames();
        // A last column named "control" keeps its own width; otherwise the header may stretch it
        // over the remaining space. The test for an empty list must come before back().
        if (!columns.empty() && columns.back() == CStringUtf8("control") && satellitesList.headerView() != nullptr)
            satellitesList.headerView()->setStretchLastSection(false);
    }
    else
    {
        // The background was handled before the list was checked, so it may already have a window;
        // without the list it is taken away again.
        dropWindow(labelWindow("/lstsatellites_bg"));
    }
    applyList(playersList, "/lstplayers", kPlayersListId, 0, "dlg.tournament-lobby.lstplayers.hdr.");
    readListColors("/lstplayers", kPlayersListId);
    applyList(prizesList, "/lstprize", kPrizesListId, 0, "dlg.tournament-lobby.lstprize.hdr.");
    readListColors("/lstprize", kPrizesListId);
    if (controlHasSkinNode("/lstprizebounty", &bountyPrizesList))
    {
        // The bounty list borrows the header strings of the ordinary prize list.
        applyList(bountyPrizesList, "/lstprizebounty", kBountyPrizesListId, 0, "dlg.tournament-lobby.lstprize.hdr.");
        readListColors("/lstprizebounty", kBountyPrizesListId);
    }
    applyList(prizeDistributionList, "/lst_prize_distribution", kPrizeDistributionListId, 0,
              "dlg.tournament-lobby.lst-prize-distribution.hdr.");
    applyList(infoList, "/lst_info", kInfoListId, kInfoListFlags, nullptr);
    infoList.setHeaderVisible(false);

    applyStatic("/st_tournament", kLobbyNoId, 0, getString("dlg.tournament-lobby.st-tournament"));

    // Buttons.
    applyButton(kGoTo, kLobbyButtonFlags, "dlg.tournament-lobby.btn-go-to", true);
    applyButton(kRegister, kLobbyButtonFlags, "dlg.tournament-lobby.btn-register", true);
    // Unregister, take seat and re-entry start hidden; updateCaption later decides which action
    // button is shown.
    applyButton(kUnregister, kLobbyButtonFlags | kHidden, "dlg.tournament-lobby.btn-unregister", true);
    applyButton(kTakeSeat, kLobbyButtonFlags | kHidden, "dlg.tournament-lobby.btn-take-seat", true);
    // Re-entry is optional in a skin, which is why updateCaption checks its window before offering
    // it.
    if (controlHasSkinNode(kButtonNodes[kReEntry], lobbyWindowOf(buttons[kReEntry].get())))
        applyButton(kReEntry, kLobbyButtonFlags | kHidden, "dlg.tournament-lobby.btn-re-entry", true);
    applyButton(kCashier, kLobbyButtonFlags, "dlg.tournament-lobby.btn-cashier", true);
    applyButton(kMainLobby, kLobbyButtonFlags, "dlg.tournament-lobby.btn-main-lobby", true);
    applyButton(kPlayerInfo, kLobbyButtonFlags, "dlg.tournament-lobby.btn-player-info", true);
    applyButton(kTournamentInfo, kLobbyButtonFlags, "dlg.tournament-lobby.btn-tournament-info", false);
    {
        CStringUtf8 tip;
        // When the string is not found, no tooltip is set here.
        if (findString("dlg.tournament-lobby.btn-tournament-info.info-tip", tip))
        {
            if (auto* control = dynamic_cast<Poker::scl::IControl*>(buttons[kTournamentInfo].get()))
                control->setToolTip(tip);
        }
    }
    if (controlHasSkinNode(kButtonNodes[kClose], lobbyWindowOf(buttons[kClose].get())))
        applyButton(kClose, kLobbyButtonFlags, "common-string.button.close", false);

    // The tournament summary and the prize pool.
    for (const char* node : {"/lblinfotourncomment", "/lblinfotournid", "/lblinfotournname"})
        applyStatic(node, kLobbyNoId, 0, CStringUtf8());
    applyStaticIfPresent("/lblinfotournname_bntyreward", 0, CStringUtf8());
    for (const char* node : {"/lblinfotourngame", "/lblinfotournstate", "/lblinfotournbuyin"})
        applyStatic(node, kLobbyNoId, 0, CStringUtf8());
    applyStaticIfPresent("/lblprizepool", 0, CStringUtf8());
    applyStaticIfPresent("/lblprizepoolcap", 0, getString("dlg.tournament-lobby.lbl-prize-pool"));

    for (const CaptionPair& pair : kCaptionPairs)
    {
        // A skin without "/lbl-rebuys-cap" therefore also loses the window of "/lbl-rebuys-val",
        // so no number stands without its caption.
        if (applyStaticIfPresent(pair.caption, 0, getString(pair.key)))
            applyStatic(pair.value, kLobbyNoId, 0, CStringUtf8());
        else
            dropWindow(labelWindow(pair.value));
    }

    // This must come after "/lblprizepool" has been applied, because the overlap is computed from
    // the current positions of both labels.
    if (applyStaticIfPresent("/lblprizepoolimg", 0, CStringUtf8()))
        updatePrizePoolOverlap();
    applyStaticIfPresent("/lbl-rebuy-tooltip-img", kHidden, CStringUtf8());
    applyStaticIfPresent("/lbl-addon-tooltip-img", kHidden, CStringUtf8());

    // The value and its caption share a group; unrelated labels get groups of their own so that an
    // error in one does not cost the others.
    skinGroup([&] {
        applyStatic("/lblregprizepool", kLobbyNoId, 0, CStringUtf8());
        applyStatic("/lblregprizepoolcap", kLobbyNoId, 0, getString("dlg.tournament-lobby.lbl-reg-prize-pool"));
    });
    skinGroup([&] {
        applyStatic("/lblbountyprizepool", kLobbyNoId, 0, CStringUtf8());
        applyStatic("/lblbountyprizepoolcap", kLobbyNoId, 0, getString("dlg.tournament-lobby.lbl-bounty-prize-pool"));
    });
    applyStaticIfPresent("/lbl-multiflight-prize-pool-note", 0, CStringUtf8());
    skinGroup([&] {
        applyStatic("/lblprizeplacesnum", kLobbyNoId, 0, CStringUtf8());
        applyStatic("/lblprizeplacesnumcap", kLobbyNoId, 0, getString("dlg.tournament-lobby.lbl-prize-places-num"));
    });
    applyStaticIfPresent("/lblprizedistributioninfo", 0, CStringUtf8());
    skinGroup([&] { applyStatic("/lbltourntitle", kLobbyNoId, 0, CStringUtf8()); });
    skinGroup([&] { applyStatic("/lblcapresultslist", 11715, 0, CStringUtf8()); });
    skinGroup([&] { applyStatic("/lblcaptableslist", kLobbyNoId, kHidden, getString("dlg.tournament-lobby.lbl-tables-list")); });
    skinGroup([&] { applyStatic("/lblcapplayerslist", kLobbyNoId, kHidden, getString("dlg.tournament-lobby.lbl-players-list")); });

    // The caption and the check box only make sense beside the satellites list, so they follow its
    // window: applied when it exists, dropped when it does not.
    if (satellitesList.isValid())
    {
        applyStatic("/lblcapsatelliteslist", kLobbyNoId, kHidden, CStringUtf8());
        getResLoader().applyCheckBoxProperties(this, kSatellitesCheckId, getSkinNodeName() + "/chksatellites_in_reg",
                                               kHidden, getString("dlg.tournament-lobby.chk-satellites-in-reg"),
                                               *satellitesInRegistration);
    }
    else
    {
        dropWindow(labelWindow("/lblcapsatelliteslist"));
        dropWindow(dynamic_cast<Poker::scl::IWindow*>(satellitesInRegistration.get()));
    }

    for (const Counter& counter : kCounters)
    {
        // These rows are outside skinGroup, so a skin error here leaves setupControls instead of
        // being swallowed.
        applyStatic(counter.node, counter.id, 0, CStringUtf8());
        if (counter.key != nullptr)
            labelWindow(counter.node)->setText(getString(counter.key));
    }
    // One group per image: if one node throws, the loop still goes on to the next.
    for (const char* node : {"/lblstackstipimg", "/lblrebuystipimg", "/lblprogressknockimg"})
        skinGroup([&] { applyStatic(node, kLobbyNoId, kHidden, CStringUtf8()); });

    // Same pattern as the details colour: the default stays unless the skin supplies one.
    activatedItemColor = kDefaultActivatedItemColor;
    readColor("/lsttables/activated-item", activatedItemColor);

    Poker::gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(getSkinNodeName() + "/banner_one"))
        createFirstBanner(this, kFirstBannerId, getSkinNodeName() + "/banner_one");
    if (loader.hasNode(getSkinNodeName() + "/banner_two"))
        createSecondBanner(this, kSecondBannerId, getSkinNodeName() + "/banner_two");
    skinGroup([&] {
        loader.applyBannerProperties(this, kAnnounceBannerId, getSkinNodeName() + "/banner_anonce", 0, *announceBanner);
    });

    // Sorting is chosen once the lists have been set up. The cash and prize columns pass false,
    // place and start pass true, and the bounty and satellites lists are skipped when they have no
    // window.
    detailsList.setSortColumn("cash", false);
    prizesList.setSortColumn("prize", false);
    if (bountyPrizesList.isValid())
        bountyPrizesList.setSortColumn("prize", false);
    prizeDistributionList.setSortColumn("place", true);
    if (satellitesList.isValid())
        satellitesList.setSortColumn("start", true);
}

// ---- Caption and action buttons

void CTournamentLobby::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    Poker::cdm::CClientDataModel* data = model();
    // Without a model, only what the base class did to the caption remains.
    if (data == nullptr)
        return;
    const bool configured = isConfigured();
    const bool loggedIn = isLoggedIn();

    if (Poker::scl::IWindow* cashier = lobbyWindowOf(buttons[kCashier].get()); lobbyHasWindow(cashier))
        cashier->setEnabled(configured);
    Poker::scl::IWindow* goTo = lobbyWindowOf(buttons[kGoTo].get());
    // "Go to" needs a selected table and no table selection request still pending. Row 0 is a
    // valid selection, hence >= 0, and isValid is tested before the list is asked for its row.
    if (lobbyHasWindow(goTo))
        goTo->setEnabled(!data->isRequestPending(kSelectTableRequest, 0) && tablesList.isValid() &&
                         tablesList.selectedRow() >= 0);

    Poker::scl::IWindow* reEntry = lobbyWindowOf(buttons[kReEntry].get());
    const CActionButtonFacts facts = actionButtonFacts(*data, tournamentId, loggedIn, lobbyHasWindow(reEntry));
    // Visibility is separate from the enabled state above: in states 'D' and 'C' the button is
    // hidden even with a table selected.
    if (lobbyHasWindow(goTo))
        goTo->setVisible(facts.state != 'D' && facts.state != 'C');

    const CActionButtonChoice choice = lobbyWindowActionButton(facts);
    // A re-entry button without a window is passed as null, in line with the facts, which were
    // also told whether that window exists.
    Poker::scl::IButton* reEntryButton = lobbyHasWindow(reEntry) ? buttons[kReEntry].get() : nullptr;
    // choice.index refers to the order of this list, so keep register, unregister, take seat and
    // re-entry in step with lobbyWindowActionButton. It is not an index into the buttons member,
    // where slot 0 is "/btn_goto".
    Poker::utils::showOneButton(choice.enabled, choice.index,
                                {buttons[kRegister].get(), buttons[kUnregister].get(), buttons[kTakeSeat].get(),
                                 reEntryButton});
    Poker::scl::IWindow* registerWindow = lobbyWindowOf(buttons[kRegister].get());
    // This has to follow showOneButton, because it may change the visibility that call has just
    // given to the register button.
    if (choice.index == kRegisterButton && lobbyHasWindow(registerWindow))
        registerWindow->setVisible(lobbyWindowShowsRegister(facts, choice));

    const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(tournamentId);
    // The player name is looked up only when logged in; otherwise the caption is built with an
    // empty name.
    const CStringUtf8 title =
        tournamentLobbyCaption(*this, record, loggedIn, loggedIn ? loggedInPlayerName(*data) : CStringUtf8());
    // The title is set only on a live window and only when it differs, so repeated updates do not
    // rewrite it.
    if (isValid() && text() != title)
        setText(title);
}

}  // namespace Poker::forms
