// The player's tournament lists: the rows, the details of the selected one, the unregister
// buttons and the unregister-from-all batch.
#include "tournaments/dialogs/my_tournaments_panel_base.h"

#include <QDebug>
#include <QGridLayout>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <utility>

#include "app/manager/app_manager.h"
#include "app/reply_fields.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "lobby/shell/main_lobby_tournament_details_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/graphics_text.h"
#include "scl/grid.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/timer.h"
#include "scl/widget_static.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "utils/skinned/tournament_status_texts.h"
#include "utils/skinned/tournaments_list_sort_context.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Message types of the requests and pushes the panel follows.
constexpr std::uint32_t kMyPanelBaseResultType = 1;
// The type of a request that unregisters one entry. Replies and server errors are matched to the
// batch by this type together with the tournament id and entry index.
constexpr std::uint32_t kUnregisterInTournamentType = 46;
constexpr std::uint32_t kMyPanelBaseLobbyTournamentInfoType = 57;
constexpr std::uint32_t kGetPlayerTournamentsType = 246;

constexpr std::uint32_t kMyPanelBaseApplyButtonFlags = 11;
// The grid keeps at most this many drawn badges (colour and text) before it starts again.
constexpr std::size_t kMostDrawnLabels = 512;

// These names must match the skin's grid columns. When columnIndex() finds no "unregister-button"
// column no row buttons are built, and without a "style" column the style colours the row itself.
const char* const kUnregisterColumn = "unregister-button";
const char* const kStyleColumn = "style";
const char* const kMyPanelBaseTournamentColumn = "tournament";

// True means the reply is a result message with a readable code, whatever that code is. Callers
// must still compare the code with 0.
bool isResultWithCode(const Poker::CMessage* reply, std::int64_t& code)
{
    return reply != nullptr && reply->type() == kMyPanelBaseResultType && Poker::cc::readIntField(*reply, "resultCode", code);
}

Poker::cc::CAppManager* myPanelBaseAppManager()
{
    // The cast gives null when there are no application services or they are of another type, so
    // callers test the result before using it.
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

}  // namespace

// A mark is optional font flags followed by a colour, as in "3#FF0000". This half reads the colour
// and leaves the output untouched when it returns false.
bool colorMarkTextColor(const CStringUtf8& mark, std::uint32_t& colour)
{
    const std::string text(mark.c_str(), mark.size());
    const std::size_t hash = text.find('#');
    if (hash == std::string::npos)
        return false;
    // Everything from '#' to the end counts, so the length must be 7 ("#" and six characters) or 9
    // ("#" and eight). "3#FF0000" gives "#FF0000", which is 7 long; "#FF00" is refused.
    const std::string part = text.substr(hash);
    if (part.size() != 7 && part.size() != 9)
        return false;
    colour = Poker::gui::parseSkinColor(CStringUtf8(part.c_str()));
    return true;
}

// Reads the digits before '#': bit 0 is bold and bit 1 is italic. "1#FF0000" gives bold,
// "2#FF0000" italic and "3#FF0000" both, while "#FF0000" has no flags and keeps the default.
Poker::scl::CFontDescription colorMarkFont(const CStringUtf8& mark, const Poker::scl::CFontDescription& defaultFont)
{
    const std::string text(mark.c_str(), mark.size());
    const std::size_t hash = text.find('#');
    if (hash == std::string::npos || hash == 0)
        return defaultFont;
    // Flags that are not a decimal number (or too long to be one) keep the default font: the
    // server's text never fails the grid.
    std::uint64_t flags = 0;
    for (std::size_t i = 0; i < hash; ++i)
    {
        // At most nine digits are accepted, so the value stays at or below 999999999 and cannot
        // overflow. One wrong character drops all the flags, not just the rest.
        if (text[i] < '0' || text[i] > '9' || i >= 9)
            return defaultFont;
        flags = flags * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    Poker::scl::CFontDescription font = defaultFont;
    if ((flags & 1u) != 0)
        font.setBold(true);
    if ((flags & 2u) != 0)
        font.setItalic(true);
    return font;
}

// Gives a colour a fixed-length text that serves as the key of both badge caches, so equal colours
// always meet in the same entry.
CStringUtf8 labelColorKey(std::uint32_t colour)
{
    // Colour words hold red in the lowest byte.
    char text[10];
    // The top byte comes first, then red, green and blue: 0xFF332211 becomes "#FF112233". That is
    // nine characters plus the terminator, exactly the ten bytes of the buffer.
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", (colour >> 24) & 0xFFu, colour & 0xFFu,
                  (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
    return CStringUtf8(text);
}

CMyTournamentsPanelBase::CMyTournamentsPanelBase(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                 Poker::scl::IButtonEvents* fallback)
    : CWidgetPokerPanel(model, pump, holder, true),
      m_grid(std::make_unique<Poker::scl::CGrid>(this)),
      m_listCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_unregisterAll(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_fallback(fallback)
{
    resetLabel();
}

CMyTournamentsPanelBase::~CMyTournamentsPanelBase()
{
    // Row buttons and the details panel are taken down while the grid still exists, because
    // removing the cells goes through the grid's view and model.
    deleteUnregisterButtons();
    destroyDetailsPanel();
}

bool CMyTournamentsPanelBase::exists(const Poker::scl::IWindow* window) const
{
    return window != nullptr && window->isValid();
}

// ---- Set-up ----

void CMyTournamentsPanelBase::resetLabel()
{
    // Both caches hold pictures made from the current label image, font and position, so they must
    // go whenever the look is replaced; otherwise badges of the previous skin would still be
    // drawn.
    m_label = CTournamentLabelLook();
    m_labelCache.clear();
    m_drawnLabels.clear();
}

// Reads the badge look from the skin. The image decides whether there are badges at all; base
// colour, font and position are optional and keep their defaults when absent.
void CMyTournamentsPanelBase::loadLabel()
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName() + "/tournament-label";
    if (!loader.hasNode(node) || !loader.loadImage(node, m_label.image, "img"))
    {
        // A null image is the sign for no badges: getCellIcons() then adds no icon and
        // renderTournamentLabel() refuses to draw.
        m_label.image = Poker::scl::CImage();
        return;
    }
    CStringUtf8 base;
    // The base colour is the one recolouring replaces in the picture, so it is read from the
    // image's own node.
    if (loader.hasNode(node + "/img") && loader.tryGetAttribute(node + "/img", "base-color", base) && !base.empty())
        m_label.baseColor = Poker::gui::parseSkinColor(base);
    loader.loadFont(node, m_label.font, "font");
    loader.loadPosition(node, m_label.position, "pos");
}

// Applies the skin to the caption, grid and check box, then loads the badge look and creates the
// details panel. The rows are not filled here but by refreshList() from initDialog().
void CMyTournamentsPanelBase::setupControls()
{
    CWidgetPokerPanel::setupControls();
    // The previous look is dropped before the new one is read, so a skin without a label node does
    // not inherit an earlier badge.
    resetLabel();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    loader.applyStaticProperties(this, -1, node + "/st-list-of-tournaments", 0,
                                 getString("dlg.unregister-from-tournaments.st-list-of-tournaments"), *m_listCaption);
    loader.applyListProperties(this, kGridId, node + "/grid-tournaments", 0, *m_grid);
    loader.applyCheckBoxProperties(this, kUnregisterAllId, node + "/chk_unregister_from_all_tournaments", 0,
                                   getString("dlg.unregister-from-tournaments.chk-unregister-from-all-tournaments"),
                                   *m_unregisterAll);
    loadLabel();
    setupDetailsPanel();
}

// Prefers a details node of the panel's own skin. Failing that it uses the lobby's details,
// provided the skin gives them a position here and the lobby node exists; otherwise there is no
// details panel.
void CMyTournamentsPanelBase::setupDetailsPanel()
{
    // Set-up can run again on a panel that already has details, so the earlier ones are destroyed
    // first.
    destroyDetailsPanel();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    const CStringUtf8 placeNode = node + "/tournament-details-panel-pos";
    CStringUtf8 detailsNode = node + "/tournament_details";
    if (!loader.hasNode(detailsNode))
    {
        // The lobby's own details, placed where the panel's skin says.
        if (!loader.hasNode(placeNode))
            return;
        detailsNode = CStringUtf8();
        // A temporary panel with an empty node is made just to learn which skin node the lobby
        // details use by default. It is gone at the end of this block.
        CMainLobbyTournamentDetailsPanel probe(sink().dataModel(), nullptr, this, CStringUtf8());
        if (!loader.hasNode(probe.getSkinNodeName()))
            return;
    }
    // The factory lambda stores the concrete pointer here, because createPanel() hands back the
    // interface and setTournament() needs the concrete class.
    CMainLobbyTournamentDetailsPanel* made = nullptr;
    m_detailsPanel = createPanel(
        this,
        [&]() -> Poker::gui::IPokerPanel* {
            made = new CMainLobbyTournamentDetailsPanel(sink().dataModel(), sink().pump(), this, detailsNode);
            return made;
        },
        false, true);
    if (m_detailsPanel == nullptr)
        return;
    m_details = made;
    // Only the top left corner comes from the skin position; width and height stay as the panel
    // set them. The window is not touched when it is already in place.
    Poker::scl::CPosition place;
    Poker::scl::IWindow* window = m_detailsPanel->panelWindow();
    if (loader.hasNode(placeNode) && loader.loadPosition(placeNode, place, "pos") && exists(window))
    {
        Poker::scl::CPosition rect = window->windowRect();
        if (rect.x != place.x || rect.y != place.y)
        {
            rect.x = place.x;
            rect.y = place.y;
            window->setWindowRect(rect);
        }
    }
    updateDetailsPanel();
}

void CMyTournamentsPanelBase::destroyDetailsPanel()
{
    // m_details points at the same panel as m_detailsPanel, so it is cleared first and cannot be
    // used once the panel is destroyed.
    m_details = nullptr;
    if (m_detailsPanel != nullptr)
        destroyPanel(m_detailsPanel);
}

// Brings the details in line with m_shownTournamentId. Id 0 means nothing is shown and hides the
// window. Safe to call without a details panel, when it does nothing.
void CMyTournamentsPanelBase::updateDetailsPanel()
{
    if (m_details == nullptr || !Poker::gui::IPokerPanel::isAlive(m_detailsPanel))
        return;
    if (Poker::scl::IWindow* window = m_detailsPanel->panelWindow(); exists(window))
        window->showWindow(m_shownTournamentId != 0);
    m_details->setTournament(m_shownTournamentId);
}

void CMyTournamentsPanelBase::initDialog()
{
    // The flag tells a completed base initialisation from one that ended in a reported error;
    // without it the code below would fill a half-built panel.
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerPanel::initDialog();
        built = true;
    });
    if (!built || !isValid())
        return;
    zad::base::callGuarded("CMyTournamentsPanelBase::initDialog", [&] {
        // Shows what the client already holds before asking the server. The replies arrive later
        // as notifications, which refresh the list again.
        refreshList();
        if (exists(m_grid.get()))
            m_grid->setFocus();
        if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        {
            model->requestPlayerTournaments(model->currentPlayerId(), requester());
            model->requestTournamentsList(-1, requester());
        }
    });
}

CStringUtf8 CMyTournamentsPanelBase::getCaptionText() const
{
    // The count is limited to what an unsigned argument can carry before it is cast.
    return getStringWithArg("dlg.my-tournaments.st-caption", static_cast<unsigned>(std::min<std::size_t>(rowCount(), UINT32_MAX)));
}

// ---- The list ----

const Poker::CTournamentInfo* CMyTournamentsPanelBase::recordAt(std::int32_t row) const
{
    // Rejects the -1 that stands for no selection as well as rows past the end, so callers can
    // pass selectedRow() straight in and test for null.
    if (row < 0 || static_cast<std::size_t>(row) >= m_list.view().size())
        return nullptr;
    // A grid row is an index into the filtered and sorted view, which in turn holds positions in
    // the records. With view {2, 0}, row 0 is records()[2]. The pointer is good until the list is
    // next cleared or filled.
    const std::uint32_t position = m_list.view()[static_cast<std::size_t>(row)];
    return position < m_list.records().size() ? &m_list.records()[position] : nullptr;
}

// Returns -1 when the grid has no valid window, which recordAt() turns into null.
std::int32_t CMyTournamentsPanelBase::selectedRow() const
{
    return exists(m_grid.get()) ? m_grid->selectedRow() : -1;
}

// Rebuilds the whole list from the model's cache: collect accepted records, filter, sort, then
// restore the selection. It sends no request, so it may run on each notification.
void CMyTournamentsPanelBase::refreshList()
{
    // The selection is remembered by row number, not by tournament, and no selection counts as row
    // 0.
    const std::int32_t remembered = std::max(0, selectedRow());
    m_list.clear();
    m_drawnLabels.clear();
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
    {
        const std::uint32_t playerId = model->currentPlayerId();
        for (const Poker::CTournamentInfo& record : model->tournaments().getTournamentsOfPlayer(playerId))
        {
            if (!acceptsTournament(record))
                continue;
            m_list.records().push_back(record);
            // Styles are parsed once per refresh and stored by tournament id, so painting a cell
            // does not parse the text again.
            if (!record.m_style.empty())
                m_list.styles()[record.m_id] = Poker::utils::CSkinTextStyle(record.m_style);
        }
    }
    // The lobby's rules without any of the player's choices: a display game type, and a money
    // type the player may see.
    Poker::utils::TTFilterTournaments filter(CStringUtf8(), false, '_', false, false);
    // The filter fills the view from the records, so it has to follow the loop above; records it
    // rejects stay stored but have no row.
    m_list.applyFilter(&filter);
    if (m_list.view().size() < m_list.records().size())
        qDebug("**** A few user tournaments were not included in My Tournaments list - check their for Pot Type!");
    // A grid not laid out yet has no rows to select: its first refresh reports the selection.
    if (!exists(m_grid.get()) || m_grid->model() == nullptr)
    {
        updateCaption();
        return;
    }
    // Sorting comes before selecting, because it decides which tournament stands in which row.
    m_grid->resort();
    const std::int32_t rows = static_cast<std::int32_t>(std::min<std::size_t>(rowCount(), INT32_MAX));
    if (rows > 0)
    {
        // The row is kept within the new list: with row 5 remembered and 3 rows left, row 2 is
        // selected.
        const std::int32_t row = std::min(remembered, rows - 1);
        m_grid->selectRow(row);
        // The selection is reported explicitly, since the same row number may now hold a different
        // tournament.
        onSelChange(*m_grid, row, -1);
    }
    m_grid->setFocus();
    updateCaption();
}

// ---- Notifications ----

void CMyTournamentsPanelBase::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    namespace nt = Poker::cdm;
    switch (notification.type())
    {
    case nt::NTTournamentsListChanged:
        onTournamentsListChanged(notification);
        break;
    case nt::NTPlayerTournaments:
    {
        // The notification names the player it is about; lists of other players are ignored.
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        if (model != nullptr && notification.objectId() == model->currentPlayerId())
            onPlayerTournamentsChanged(notification);
        break;
    }
    case nt::NTTournamentChanged:
        onTournamentChanged(notification);
        break;
    case nt::NTPlayerChanged:
        onPlayerChanged(notification);
        break;
    case nt::NTMessageReceived:
        if (notification.message() != nullptr && notification.message()->type() == kMyPanelBaseLobbyTournamentInfoType)
            onLobbyTournamentInfo(notification);
        break;
    case nt::NTRequestReply:
        // A reply counts when it answers an unregister request sent by this panel. The cast turns
        // this into the sink pointer type, so that the same base address is compared.
        if (notification.request() != nullptr && notification.request()->type() == kUnregisterInTournamentType &&
            notification.requester() == static_cast<Poker::cc::IQueuedNotificationSink*>(this) &&
            notification.message() != nullptr && notification.message()->type() == kMyPanelBaseResultType)
            onUnregisterReply(notification);
        break;
    default:
        break;
    }
    // The handlers above may leave the panel without a valid window, so the base class is called
    // only after this check.
    if (isValid())
        CWidgetPokerPanel::dispatchNotification(notification);
}

void CMyTournamentsPanelBase::onTournamentsListChanged(const Poker::cdm::CNotification&)
{
    refreshList();
}

void CMyTournamentsPanelBase::onPlayerTournamentsChanged(const Poker::cdm::CNotification&)
{
    refreshList();
}

void CMyTournamentsPanelBase::onTournamentChanged(const Poker::cdm::CNotification&)
{
    refreshList();
}

// Follows log-in and log-out. A logged-in player has the list requested, and the rows then change
// with the reply; a logged-out one has the rows removed at once.
void CMyTournamentsPanelBase::onPlayerChanged(const Poker::cdm::CNotification&)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    if (model->loginState().isLoggedIn())
    {
        // Several player changes can come in a row. Asking whether the request is already pending
        // avoids sending the same one again.
        if (!model->isRequestPending(kGetPlayerTournamentsType, 0))
            model->requestPlayerTournaments(model->currentPlayerId(), requester());
        return;
    }
    m_list.clear();
    if (exists(m_grid.get()))
        m_grid->resort();
}

void CMyTournamentsPanelBase::onLobbyTournamentInfo(const Poker::cdm::CNotification& notification)
{
    // Lobby information matters here just for the selected tournament; without a selection there
    // is nothing to update.
    const Poker::CTournamentInfo* selected = recordAt(selectedRow());
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (selected == nullptr || model == nullptr || notification.message() == nullptr)
        return;
    const Poker::CTournamentInfoEx info =
        notification.message()->template holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
    // The received id is looked up in the cache and the cached record's id is compared, so
    // information about another tournament is dropped here.
    if (model->tournaments().getTournamentInfo(info.m_id).m_id != selected->m_id)
        return;
    if (exists(m_grid.get()))
        m_grid->resort();
    runPendingAction();
}

// ---- Unregistering ----

void CMyTournamentsPanelBase::askAndUnregister(const Poker::CTournamentInfo& tournament)
{
    // Id 0 marks an empty record, for instance when no tournament was found, and must not lead to
    // a question or a request.
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (tournament.m_id == 0 || model == nullptr)
        return;
    // One player can hold several entries in a tournament; the number goes into the question text.
    const std::uint32_t entries = model->getPlayerTournamentNumber(tournament.m_id);
    const CStringUtf8 caption = getString("dlg.tournament-lobby.msg-tournament-registration-canceling");
    if (!askQuestion(Poker::utils::askTournamentBuyInText(tournament, entries), caption))
        return;
    // The panel may be destroyed while the question is open, so no member is touched before this
    // check.
    if (!Poker::gui::IPokerDialog::isAlive(this))
        return;
    // The number of entries is read again because it may have changed while the player was
    // deciding. Three entries send requests for indexes 2, 1 and 0.
    const std::uint32_t count = model->getPlayerTournamentNumber(tournament.m_id);
    for (std::uint32_t entry = count; entry > 0; --entry)
        model->requestUnregisterInTournament(tournament.m_id, entry - 1, requester());
}

// Holds back the closing while the unregister-from-all batch runs. Its first accepted call sends
// the requests and answers false; finishBatch() later posts the close itself, and m_batchFinished
// then lets it pass.
bool CMyTournamentsPanelBase::canClose(std::int32_t result)
{
    // Other results, such as Escape, close without unregistering, as does Close with the box
    // unchecked or missing or with no rows listed.
    if (result != unregisterAllResultCode() || !exists(m_unregisterAll.get()) || !m_unregisterAll->isChecked() ||
        rowCount() == 0 || m_batchFinished)
        return true;
    // A batch already on its way is answered by its replies.
    if (!m_pending.empty())
        return false;
    // A failure noted by an earlier batch must not count against this one.
    m_batchFailed = false;
    if (!askQuestion(getString("dlg.unregister-from-tournaments.unregister-from-all-tournaments-confirmation"),
                     unregisterAllCaption()))
        return false;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Checked after the question, because the panel may have gone while it was open.
    if (model == nullptr || !Poker::gui::IPokerDialog::isAlive(this))
        return false;
    // Every entry goes into the batch before the first request leaves: a reply cannot find the
    // batch half made.
    std::vector<std::pair<std::uint32_t, std::int32_t>> sends;
    for (std::size_t row = 0; row < rowCount(); ++row)
    {
        const Poker::CTournamentInfo& tournament = m_list.at(row);
        // A tournament with three entries adds indexes 2, 1 and 0, and each is answered
        // separately.
        const std::uint32_t count = model->getPlayerTournamentNumber(tournament.m_id);
        for (std::uint32_t entry = count; entry > 0; --entry)
        {
            // The batch keeps signed indexes, so the value is limited before the cast.
            const auto index = static_cast<std::int32_t>(std::min<std::uint32_t>(entry - 1, INT32_MAX));
            m_pending[tournament.m_id].push_back(index);
            sends.emplace_back(tournament.m_id, index);
        }
    }
    if (sends.empty())
    {
        // Nothing to send (no entry known for any row): the close goes through.
        m_batchFinished = true;
        return true;
    }
    // The loop walks its own copy, not m_pending, because a handled reply removes entries from
    // m_pending.
    for (const auto& [id, entry] : sends)
        model->requestUnregisterInTournament(id, static_cast<std::uint32_t>(entry), requester());
    // The window stays open until the last awaited reply has been counted.
    return false;
}

// Crosses one awaited entry off the batch for each matching reply and ends the batch when none is
// left. Replies may come in any order, since each is found by tournament id and entry index.
void CMyTournamentsPanelBase::onUnregisterReply(const Poker::cdm::CNotification& notification)
{
    // A single unregister, or a reply after its batch ended, leaves the batch alone.
    if (m_pending.empty())
        return;
    std::int64_t id = 0;
    std::int64_t entry = 0;
    const Poker::CMessage* request = notification.request();
    if (request == nullptr || !Poker::cc::readIntField(*request, "tournamentId", id) ||
        !Poker::cc::readIntField(*request, "playerEntryIdx", entry))
        return;
    // A reply for an entry that is not awaited, or one that was already counted, is ignored and
    // cannot end the batch early.
    auto found = m_pending.find(static_cast<std::uint32_t>(id));
    if (found == m_pending.end())
        return;
    std::vector<std::int32_t>& entries = found->second;
    const auto waiting = std::find(entries.begin(), entries.end(), static_cast<std::int32_t>(entry));
    if (waiting == entries.end())
        return;
    entries.erase(waiting);
    // A tournament without awaited entries leaves the map, so an empty map means the whole batch
    // is answered.
    if (entries.empty())
        m_pending.erase(found);
    // A reply without a readable code counts as a failure. One failure marks the batch, but the
    // remaining replies are still awaited.
    std::int64_t code = 0;
    if (!isResultWithCode(notification.message(), code) || code != 0)
        m_batchFailed = true;
    if (m_pending.empty())
        finishBatch(m_batchFailed);
}

void CMyTournamentsPanelBase::finishBatch(bool failed)
{
    // Set before the close is posted, as canClose() would otherwise ask the question again.
    m_batchFinished = true;
    // The warning or the close runs as a deferred call, not inside the handling of the reply. The
    // failed flag is captured by value, so it keeps the outcome of this batch.
    postDeferredCall(
        [this, failed] {
            if (failed)
            {
                showWarning(getString("dlg.unregister-from-tournaments.unregister-from-all-tournaments-failed"),
                            unregisterAllCaption());
                return;
            }
            // When the fallback handler is a dialog, that dialog is the window to close; a panel
            // whose handler is no dialog closes itself.
            if (auto* shell = dynamic_cast<Poker::gui::IPokerDialog*>(m_fallback))
                shell->postClose(unregisterAllResultCode());
            else
                postClose(unregisterAllResultCode());
        },
        true);
}

void CMyTournamentsPanelBase::showServerError(const Poker::cdm::CNotification& notification)
{
    // A failed entry of the running batch is reported by the batch's one warning.
    const Poker::CMessage* request = notification.request();
    std::int64_t id = 0;
    std::int64_t entry = 0;
    std::int64_t code = 0;
    // All conditions must hold before an error is kept back: an unregister request, readable id
    // and entry, and a result code other than 0. Anything else is shown as usual.
    if (request != nullptr && request->type() == kUnregisterInTournamentType &&
        Poker::cc::readIntField(*request, "tournamentId", id) &&
        Poker::cc::readIntField(*request, "playerEntryIdx", entry) &&
        isResultWithCode(notification.message(), code) && code != 0)
    {
        // Silence needs the very entry to be awaited still. The error of a single unregister
        // started from a row is not in the batch and is shown.
        const auto found = m_pending.find(static_cast<std::uint32_t>(id));
        if (found != m_pending.end() &&
            std::find(found->second.begin(), found->second.end(), static_cast<std::int32_t>(entry)) !=
                found->second.end())
            return;
    }
    sink().showServerError(notification);
}

// ---- Closing ----

void CMyTournamentsPanelBase::deleteUnregisterButtons()
{
    m_unregisterButtons.clear();
    // The view keeps its cell widgets by index and lays them out again as it hides: each goes
    // through the view, which forgets it before it is deleted.
    Poker::scl::QtCustomTableView* view = exists(m_grid.get()) ? m_grid->tableView() : nullptr;
    // The column can be missing or the grid already invalid; -1 then sends each cell to the plain
    // hide and delete below.
    const std::int32_t column = view != nullptr ? m_grid->columnIndex(kUnregisterColumn) : -1;
    for (std::size_t row = 0; row < m_buttonCells.size(); ++row)
    {
        // A cell may already have been deleted together with its view; the stored pointer then
        // reads null and the cell is skipped.
        QWidget* cell = m_buttonCells[row].data();
        if (cell == nullptr)
            continue;
        if (column >= 0 && m_grid->model() != nullptr)
        {
            const QModelIndex index = m_grid->model()->index(static_cast<int>(row), column);
            // Row numbers may have moved since the cells were placed, so a widget is removed
            // through the view just when it is still the one at that index.
            if (index.isValid() && view->indexWidget(index) == cell)
            {
                // Setting null makes the view drop its entry and delete the old widget, so the
                // cell must not be deleted here a second time.
                view->setIndexWidget(index, nullptr);
                continue;
            }
        }
        // The cell is no longer where the view would find it. It is hidden at once and deleted
        // when control returns to the event loop.
        cell->hide();
        cell->deleteLater();
    }
    m_buttonCells.clear();
}

void CMyTournamentsPanelBase::destroyWindow()
{
    // Cells and details go before the base class destroys the window, while the grid's view can
    // still release them.
    deleteUnregisterButtons();
    destroyDetailsPanel();
    CWidgetPokerPanel::destroyWindow();
}

void CMyTournamentsPanelBase::onClose(std::int32_t result)
{
    // The details panel is removed as soon as the panel closes, without waiting for the window to
    // be destroyed.
    destroyDetailsPanel();
    CWidgetPokerPanel::onClose(result);
}

void CMyTournamentsPanelBase::stopDetailsTimer()
{
    // The id is virtual, so each kind of panel stops its own timer. Stopping one that is not
    // running does nothing.
    if (timer(detailsTimerId()) != nullptr)
        killTimer(detailsTimerId());
}

// Runs when a selection has stood for the details delay. The selection is read now, not when the
// timer was set, so the request is for the row selected at this moment.
void CMyTournamentsPanelBase::onTimer(Poker::scl::CTimer* timer)
{
    if (timer != nullptr && timer->id() == detailsTimerId())
    {
        zad::base::callGuarded("CMyTournamentsPanelBase::onTimer", [&] {
            // The timer is stopped by hand, so one selection leads to one request.
            stopDetailsTimer();
            const Poker::CTournamentInfo* selected = recordAt(selectedRow());
            Poker::cc::CAppManager* app = myPanelBaseAppManager();
            if (selected != nullptr && app != nullptr)
                app->requestTournamentLobbyInfo(selected->m_id, requester());
        });
        return;
    }
    CWidgetPokerPanel::onTimer(timer);
}

// ---- Clicks ----

void CMyTournamentsPanelBase::openSelectedLobby()
{
    // The shared path of the View button, the details' lobby button and a double click; an empty
    // selection or id 0 opens nothing.
    const Poker::CTournamentInfo* selected = recordAt(selectedRow());
    if (selected == nullptr || selected->m_id == 0)
        return;
    if (Poker::cc::CAppManager* app = myPanelBaseAppManager())
        app->openTournamentLobby(selected->m_id, 1);
}

// Sorts clicks by control id: unregister buttons are handled here, the details' lobby button opens
// the lobby, and the rest goes to the fallback handler.
void CMyTournamentsPanelBase::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CMyTournamentsPanelBase::onClick", [&] {
        // A null button or one without a window gets id -1, which matches none of the ids below.
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        const std::int32_t id = window != nullptr ? window->controlId() : -1;
        if (id == kRowUnregisterId || id == kDetailsUnregisterId)
        {
            // Where the button sits decides, not its id: one inside the details window acts on the
            // shown tournament, any other is searched for among the row buttons.
            const bool fromDetails =
                m_details != nullptr && Poker::gui::IPokerPanel::isAlive(m_detailsPanel) && exists(window) &&
                m_detailsPanel->panelWindow() != nullptr && m_detailsPanel->panelWindow()->isAncestorOf(window);
            if (fromDetails)
            {
                Poker::cdm::CClientDataModel* model = sink().dataModel();
                if (m_shownTournamentId != 0 && model != nullptr)
                    askAndUnregister(model->tournaments().getTournamentInfo(m_shownTournamentId));
                return;
            }
            for (std::size_t row = 0; row < m_unregisterButtons.size(); ++row)
            {
                // The button's position in m_unregisterButtons is taken as its grid row, so the
                // vector has to be rebuilt whenever rows change. onRefreshBegin() and
                // onRefreshEnd() do that.
                if (static_cast<Poker::scl::IButton*>(m_unregisterButtons[row].get()) != button)
                    continue;
                const auto r = static_cast<std::int32_t>(row);
                const Poker::CTournamentInfo* record = recordAt(r);
                if (record == nullptr)
                    return;
                // A refresh clears the records this pointer leads into, and one may come while the
                // question is open, so the rest works on a copy.
                const Poker::CTournamentInfo copy = *record;
                // The clicked row is selected first, so that the details show the tournament the
                // question is about.
                if (exists(m_grid.get()) && m_grid->selectedRow() != r)
                {
                    m_grid->selectRow(r);
                    onSelChange(*m_grid, r, -1);
                }
                askAndUnregister(copy);
                return;
            }
            return;
        }
        if (id == kDetailsLobbyId)
        {
            openSelectedLobby();
            return;
        }
        // Close arrives here in the hosted panels, where the handler is the dialog that owns the
        // panel.
        if (m_fallback != nullptr)
            m_fallback->onClick(button);
    });
}

// ---- Grid ----

std::int32_t CMyTournamentsPanelBase::getRowCount(Poker::scl::CGrid&)
{
    // The list counts in size_t and the grid in int32, so the number is limited before the cast.
    return static_cast<std::int32_t>(std::min<std::size_t>(rowCount(), INT32_MAX));
}

CStringUtf8 CMyTournamentsPanelBase::getCellText(Poker::scl::CGrid&, std::int32_t row, const CStringUtf8& column)
{
    const Poker::CTournamentInfo* record = recordAt(row);
    // The unregister column shows a button widget instead of text, and a row outside the list
    // gives an empty cell.
    if (record == nullptr || column == kUnregisterColumn)
        return CStringUtf8();
    return Poker::utils::CTournamentListCellFormatter(record, column, *this).text();
}

// Reorders the view alone; the records stay where they are and rows find them through the view.
void CMyTournamentsPanelBase::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    if (column == kUnregisterColumn)
    {
        // Buttons have no order to sort by: the rows keep their present order, the sort arrow is
        // hidden and the selection is cleared.
        grid.setSortIndicatorShown(false);
        grid.clearSelection();
        return;
    }
    grid.setSortIndicatorShown(true);
    Poker::utils::CTournamentsListSortContext order(nullptr, column, ascending, *this, false);
    m_list.sortView([&order](const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b) {
        return order.lessThan(a, b);
    });
}

// Moves the details to the newly selected tournament and starts the delay before its lobby
// information is requested. A row without a record becomes id 0, which hides the details.
void CMyTournamentsPanelBase::onSelChange(Poker::scl::CGrid&, std::int32_t newRow, std::int32_t)
{
    const Poker::CTournamentInfo* record = recordAt(newRow);
    const std::uint32_t id = record != nullptr ? record->m_id : 0;
    // refreshList() reports the selection each time it runs. Without this test a refresh that
    // keeps the same tournament would restart the delay and request its information again.
    if ((record != nullptr && id == m_shownTournamentId) || (record == nullptr && m_shownTournamentId == 0))
    {
        updateDetailsPanel();
        return;
    }
    // The running delay belongs to the earlier selection. Moving quickly through the rows
    // therefore requests information for the row where the player stops.
    stopDetailsTimer();
    updateCaption();
    m_shownTournamentId = id;
    if (record != nullptr)
        setTimer(detailsTimerId(), kDetailsDelayMs, false);
    updateDetailsPanel();
}

void CMyTournamentsPanelBase::onCellDoubleClick(Poker::scl::CGrid&, std::int32_t, std::int32_t)
{
    // A double click leads to the lobby in the derived panel, so the delayed request for details
    // is dropped.
    stopDetailsTimer();
}

void CMyTournamentsPanelBase::onRefreshBegin(Poker::scl::CGrid&)
{
    // The buttons must go before the grid changes its rows, while the indexes they were placed on
    // still fit.
    deleteUnregisterButtons();
}

void CMyTournamentsPanelBase::onRefreshEnd(Poker::scl::CGrid&)
{
    // Errors while building the buttons are caught here and do not reach the grid that is
    // finishing its refresh.
    zad::base::callGuarded("CMyTournamentsPanelBase::rebuildUnregisterButtons", [this] { rebuildUnregisterButtons(); });
}

// Builds one button per row and places each in its cell. Nothing is built when the skin lacks the
// column or the button node, so the list also works without row buttons.
void CMyTournamentsPanelBase::rebuildUnregisterButtons()
{
    // Calling it twice in a row is harmless, because earlier buttons are removed before new ones
    // are made.
    deleteUnregisterButtons();
    const std::int32_t column = exists(m_grid.get()) ? m_grid->columnIndex(kUnregisterColumn) : -1;
    Poker::scl::QtCustomTableView* view = exists(m_grid.get()) ? m_grid->tableView() : nullptr;
    if (column < 0 || view == nullptr || m_grid->model() == nullptr || rowCount() == 0)
        return;
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName() + "/btn-unregister";
    if (!loader.hasNode(node))
        return;
    const CStringUtf8 tip = getString("dlg.unregister-from-tournaments.btn-unregister.tooltip");
    for (std::size_t row = 0; row < rowCount(); ++row)
    {
        // All row buttons share one control id; onClick() tells them apart by their address.
        auto button = std::make_unique<Poker::scl::CWidgetButton>(this, false, false);
        loader.applyButtonProperties(this, kRowUnregisterId, node, kMyPanelBaseApplyButtonFlags, CStringUtf8(), *button,
                                     CStringUtf8(), true);
        button->setToolTip(tip);
        auto* widget = qobject_cast<QWidget*>(button->object());
        if (widget == nullptr)
            continue;
        // The button keeps the size of its picture, centred in its cell.
        const Poker::scl::CImageList& images = button->images();
        if (!images.isEmpty() && images.cellWidth() > 0 && images.cellHeight() > 0)
            widget->setFixedSize(images.cellWidth(), images.cellHeight());
        auto* cell = new QWidget();
        auto* layout = new QGridLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout makes the button's widget a child of the cell, and the cell passes to the
        // view in the next step, so deleting a cell takes its widget along.
        layout->addWidget(widget, 0, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        view->setIndexWidget(m_grid->model()->index(static_cast<int>(row), column), cell);
        // The cells are remembered in row order, because deleteUnregisterButtons() uses the
        // position as the row when it asks the view about them.
        m_buttonCells.emplace_back(cell);
        m_unregisterButtons.push_back(std::move(button));
    }
}

// ---- Row styles and badges ----

bool CMyTournamentsPanelBase::hasStyleColumn() const
{
    // Decides how a style is shown: with a style column as a badge in that column, without one as
    // colours and font of the whole row.
    return exists(m_grid.get()) && m_grid->columnIndex(kStyleColumn) >= 0;
}

const CStringUtf8& CMyTournamentsPanelBase::columnName(std::int32_t column) const
{
    // The empty name is static because the function returns a reference, which must outlive the
    // call.
    static const CStringUtf8 none;
    const std::vector<Poker::scl::CGridColumn>& columns = m_grid->columns();
    return column >= 0 && static_cast<std::size_t>(column) < columns.size()
               ? columns[static_cast<std::size_t>(column)].name
               : none;
}

const Poker::utils::CSkinTextStyle* CMyTournamentsPanelBase::rowStyle(std::int32_t row) const
{
    const Poker::CTournamentInfo* record = recordAt(row);
    // The pointer leads into the list's styles and is meant for immediate use, since a refresh
    // clears them. Callers still check m_valid.
    return record != nullptr ? &m_list.styleFor(record->m_id) : nullptr;
}

// Order of choice: the tournament's colour mark in the tournament column, then the row style when
// there is no style column, then the grid's default.
std::uint32_t CMyTournamentsPanelBase::getCellTextColor(Poker::scl::CGrid&, std::int32_t row, std::int32_t column,
                                                        std::uint32_t defaultColor)
{
    const Poker::CTournamentInfo* record = recordAt(row);
    if (record == nullptr)
        return defaultColor;
    if (!record->m_colorMark.empty() && columnName(column) == kMyPanelBaseTournamentColumn)
    {
        std::uint32_t colour = 0;
        // A mark without a usable colour gives the default and not the row style: the mark takes
        // over this cell even when it cannot be read.
        return colorMarkTextColor(record->m_colorMark, colour) ? colour : defaultColor;
    }
    const Poker::utils::CSkinTextStyle& style = m_list.styleFor(record->m_id);
    if (!hasStyleColumn() && style.m_valid && style.hasTextColor())
        return style.m_textColor;
    return defaultColor;
}

// Follows the same order as the text colour, so the mark rules the tournament column and the style
// the other cells.
Poker::scl::CFontDescription CMyTournamentsPanelBase::getCellFont(Poker::scl::CGrid&, std::int32_t row,
                                                                  std::int32_t column,
                                                                  const Poker::scl::CFontDescription& defaultFont)
{
    const Poker::CTournamentInfo* record = recordAt(row);
    if (record == nullptr)
        return defaultFont;
    if (!record->m_colorMark.empty() && columnName(column) == kMyPanelBaseTournamentColumn)
        return colorMarkFont(record->m_colorMark, defaultFont);
    const Poker::utils::CSkinTextStyle& style = m_list.styleFor(record->m_id);
    if (!hasStyleColumn() && style.m_valid && (style.m_isBold || style.m_isItalic))
    {
        // Bold and italic are added to a copy of the default font, so its remaining properties
        // stay the grid's.
        Poker::scl::CFontDescription font = defaultFont;
        if (style.m_isBold)
            font.setBold(true);
        if (style.m_isItalic)
            font.setItalic(true);
        return font;
    }
    return defaultFont;
}

// Colour marks play no part here: the background depends on the row style alone, for all columns
// alike.
std::uint32_t CMyTournamentsPanelBase::getCellBackgroundColor(Poker::scl::CGrid&, std::int32_t row, std::int32_t,
                                                              std::uint32_t defaultColor)
{
    const Poker::utils::CSkinTextStyle* style = rowStyle(row);
    if (style != nullptr && !hasStyleColumn() && style->m_valid && style->hasBackgroundColor())
        return style->m_backgroundColor;
    return defaultColor;
}

std::vector<Poker::scl::CGridCellData> CMyTournamentsPanelBase::getCellIcons(Poker::scl::CGrid&, std::int32_t row,
                                                                             const CStringUtf8& column)
{
    std::vector<Poker::scl::CGridCellData> items;
    const Poker::utils::CSkinTextStyle* style = rowStyle(row);
    // Adds a named placeholder without a picture. adjustCellIcon() recognises the name "label" and
    // supplies the drawn badge.
    if (column == kStyleColumn && style != nullptr && style->m_valid && !m_label.image.isNull())
        items.push_back(Poker::scl::CGridCellData{CStringUtf8("label"), nullptr, CStringUtf8()});
    return items;
}

void CMyTournamentsPanelBase::adjustCellIcon(Poker::scl::CGrid&, std::int32_t row, const CStringUtf8& column,
                                             Poker::scl::CGridCellData& icon)
{
    // Icons of other columns or names pass through unchanged.
    if (column != kStyleColumn || icon.name != "label")
        return;
    const Poker::utils::CSkinTextStyle* style = rowStyle(row);
    if (style == nullptr || !style->m_valid || m_label.image.isNull())
        return;
    // The grid asks on every paint: a badge drawn for a colour and a text is kept and shared.
    const CStringUtf8 key = labelColorKey(style->m_backgroundColor) + "|" + style->m_label;
    // The key joins colour and text, for example "#FF112233|" followed by the label, so rows with
    // the same badge share one picture.
    auto drawn = m_drawnLabels.find(key);
    if (drawn == m_drawnLabels.end())
    {
        auto image = std::make_shared<Poker::scl::CImage>();
        // A badge that cannot be drawn is kept as null, so the failed attempt is not repeated on
        // every paint.
        if (!renderTournamentLabel(*style, *image))
            image.reset();
        // The whole cache is emptied at the limit instead of dropping single badges. Icons already
        // handed out stay valid, because they share ownership of their picture.
        if (m_drawnLabels.size() >= kMostDrawnLabels)
            m_drawnLabels.clear();
        drawn = m_drawnLabels.emplace(key, std::move(image)).first;
    }
    icon.image = drawn->second;
}

// Draws one badge in two steps: the skin's picture, recoloured if the style asks for it, and then
// the label text on top. Returns false without touching the target when there is no text or no
// picture.
bool CMyTournamentsPanelBase::renderTournamentLabel(const Poker::utils::CSkinTextStyle& style,
                                                    Poker::scl::CImage& target)
{
    if (style.m_label.empty() || m_label.image.isNull())
        return false;
    // No recolouring is needed when the style names no background or names the picture's own base
    // colour.
    if (style.hasBackgroundColor() && style.m_backgroundColor != m_label.baseColor)
    {
        const CStringUtf8 key = labelColorKey(style.m_backgroundColor);
        // Recoloured pictures are kept without text, by colour alone, so two labels of one colour
        // recolour the image once. This cache outlives a list refresh and is emptied by
        // resetLabel().
        auto found = m_labelCache.find(key);
        if (found == m_labelCache.end())
        {
            Poker::scl::CImage recoloured;
            m_label.image.recolor(recoloured, m_label.baseColor, style.m_backgroundColor, false);
            found = m_labelCache.emplace(key, recoloured).first;
        }
        target = found->second;
    }
    else
    {
        target = m_label.image;
    }
    // The text is placed at the position and in the font that loadLabel() read from the skin.
    Poker::scl::CGraphicsText text(style.m_label, m_label.position);
    text.setFont(m_label.font);
    // The label is the server's text: drawn as it stands.
    text.drawOn(target, false);
    return true;
}

}  // namespace Poker::forms
