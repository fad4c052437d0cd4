/*
 * Turns a click on a link in the server's text into a lobby, a table, the cashier or a browser
 * page, and makes the panels that show such texts. onLinkClicked hands the link to the banner code
 * with the panel as its listener; onCustomCommand parses the command, and for tournaments and
 * tables it stores an entry in a pending list and asks for the data. A later notification reaches
 * handleLinkNotification, which takes the matching entries off the lists and opens their windows.
 * The lists belong to the panel and are passed to the textpanel functions by reference, so both
 * window kinds share one implementation.
 */
#include "lobby/dialogs/custom_text_message_panel.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "app/manager/app_manager.h"
#include "app/manager/manager_log.h"
#include "base/system/type_name.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/notification.h"
#include "datamodel/request_steps.h"
#include "datamodel/server_cb.h"
#include "datamodel/server_info_list.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "lobby/dialogs/custom_text_message_panel_impl.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "scl/view_stack_controller.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

// Notifications the panel follows.
constexpr std::int32_t kServerBack = 2;
// Carries the game type in its intParam; the tournament notification below carries its id in
// objectId instead.
constexpr std::int32_t kTablesListArrived = 20;
constexpr std::int32_t kTournamentDetails = 32;
// Not a notification: requestLinkData compares it with the state of a server list entry.
constexpr std::int32_t kServerConnected = 4;
constexpr std::int32_t kBothDispatchers = 0;
// The most of a server text that a log line carries.
constexpr std::size_t kLoggedTextBytes = 256;

// The static inside the function is built on first use, so the opener can be set while other
// statics are still being initialised. The reference lets setCashierOpener write the object that
// onCustomCommand reads.
ICustomTextMessagePanel::CashierOpener& cashierOpener()
{
    static ICustomTextMessagePanel::CashierOpener opener;
    return opener;
}

// Null when the services are absent or of another class, so callers test the result before using
// it.
Poker::cc::CAppManager* customTextMessagePanelAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// A text shorter than the prefix does not match: "table" fails against "table/".
bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A decimal number of at most `limit`: digits only (no sign), else 0.
std::uint32_t readSegment(const std::string& segment, std::uint32_t limit)
{
    if (segment.empty())
        return 0;
    // 64 bits leave room for one digit beyond the limit, and the test after each digit keeps the
    // value from growing further. With the limit 2147483647, "2147483648" passes as 214748364
    // after nine digits and is turned down at the tenth. Leading zeros do no harm: "007" reads as
    // 7.
    std::uint64_t value = 0;
    for (char c : segment)
    {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit)
            return 0;
    }
    return static_cast<std::uint32_t>(value);
}
}  // namespace

// "Table/15/0/3" gives table 15 of game type 3 (kGameTypeTable). "table/15/8/3" gives table 15 of
// tournament 8 (kTournamentTable), and its third number is left out of the result.
CTextLinkCommand parseTextLinkCommand(const CStringUtf8& command)
{
    const std::string raw(command.c_str(), command.size());
    // The lower-case copy serves the prefix tests only; the segments are cut from raw. The cast to
    // unsigned char matters because tolower is undefined for negative values, which bytes of UTF-8
    // text can be.
    std::string lower = raw;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    CTextLinkCommand parsed;
    const bool tournament = startsWith(lower, "tournament/");
    if (tournament || startsWith(lower, "table/"))
    {
        // Up to three segments after the first "/".
        std::string segments[3];
        // The prefix test has already proved that there is a slash, so find cannot fail here.
        std::size_t start = raw.find('/') + 1;
        for (std::string& segment : segments)
        {
            // raw.size() + 1 marks that the last segment has been cut. For "table/15" the start
            // goes from 6 to 9, past the size of 8, and the other two segments stay empty and read
            // as 0. A start equal to the size is still allowed and gives an empty segment.
            // Whatever follows a third segment is ignored.
            if (start > raw.size())
                break;
            const std::size_t end = raw.find('/', start);
            segment = raw.substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? raw.size() + 1 : end + 1;
        }
        // Table and tournament ids must fit a signed 32-bit number, while the game type may use
        // all 32 bits.
        constexpr std::uint32_t kSigned = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
        const std::uint32_t first = readSegment(segments[0], kSigned);
        const std::uint32_t second = readSegment(segments[1], kSigned);
        const std::uint32_t third = readSegment(segments[2], std::numeric_limits<std::uint32_t>::max());
        // Set before the ids are looked at, so a command with a known prefix counts as taken even
        // when it cannot be carried out. "table/15" ends here too: it has a table id but neither a
        // tournament nor a game type.
        parsed.kind = CTextLinkCommand::Kind::kIgnored;
        if (first == 0)
            return parsed;
        if (tournament)
        {
            parsed.kind = CTextLinkCommand::Kind::kTournamentLobby;
            parsed.tournamentId = first;
            return parsed;
        }
        parsed.tableId = first;
        // The tournament goes first: the game type counts only when the second segment reads as 0.
        if (second != 0)
        {
            parsed.kind = CTextLinkCommand::Kind::kTournamentTable;
            parsed.tournamentId = second;
        }
        else if (third != 0)
        {
            parsed.kind = CTextLinkCommand::Kind::kGameTypeTable;
            parsed.gameType = third;
        }
        return parsed;
    }
    // There is no slash in this prefix, so anything that begins with the word matches, such as
    // "cashier/x".
    if (startsWith(lower, "cashier"))
        parsed.kind = CTextLinkCommand::Kind::kCashier;
    return parsed;
}

// Shared by all panels and read at the moment of the click, so a new opener also counts for panels
// already on view.
void ICustomTextMessagePanel::setCashierOpener(CashierOpener opener)
{
    cashierOpener() = std::move(opener);
}

// A time of 0 or less becomes kDefaultSeconds, so the countdown starts from at least 1.
ICustomTextMessagePanel::ICustomTextMessagePanel(const void* owner, const CStringUtf8& text, std::int32_t seconds,
                                                 bool animated)
    : m_owner(owner), m_text(text), m_remainingSeconds(seconds < 1 ? kDefaultSeconds : seconds), m_animated(animated)
{
}

ICustomTextMessagePanel::~ICustomTextMessagePanel()
{
    // Left to the order of the members, the animator would be destroyed after the label whose
    // window it moves, so it is reset first by hand.
    m_messageAnimator.reset();
    m_closeButton.reset();
    m_label.reset();
    releaseHeldServers();
}

// Called when the panel closes and again by the destructor; clearing an empty list is harmless.
void ICustomTextMessagePanel::releaseHeldServers()
{
    m_heldServers.clear();
}

// Answers true whichever way the link went, also when there is no application manager to open it.
bool ICustomTextMessagePanel::onLinkClicked(Poker::scl::IStatic* label, const CStringUtf8& link)
{
    static_cast<void>(label);
    zad::base::callGuarded("ICustomTextMessagePanel::onLinkClicked", [&] {
        if (Poker::scl::IBanner::handleCustomUrl(nullptr, link, this))
            return;
        // Another scheme: the browser, with the start parameters the application adds to the
        // room's own addresses only.
        if (Poker::cc::CAppManager* app = customTextMessagePanelAppManager())
            app->openWebUrl(link);
    });
    return true;
}

// False is the answer only to a command that is not the panel's; one that is recognised but has
// unusable ids is still taken.
bool ICustomTextMessagePanel::onCustomCommand(Poker::scl::IBanner* banner, const CStringUtf8& command)
{
    static_cast<void>(banner);
    const CTextLinkCommand parsed = parseTextLinkCommand(command);
    Poker::cdm::CClientDataModel* model = linkDataModel();
    switch (parsed.kind)
    {
    case CTextLinkCommand::Kind::kNotTaken:
        return false;
    case CTextLinkCommand::Kind::kIgnored:
        return true;
    case CTextLinkCommand::Kind::kTournamentLobby:
        // Stored before the request goes out, so the answering notification finds the entry
        // however soon it comes.
        m_pendingTournamentLobbies.push_back(parsed.tournamentId);
        if (Poker::cc::CAppManager* app = customTextMessagePanelAppManager())
            app->requestTournamentLobbyInfo(parsed.tournamentId, linkDialog());
        return true;
    case CTextLinkCommand::Kind::kTournamentTable:
    case CTextLinkCommand::Kind::kGameTypeTable:
    {
        const bool ofTournament = parsed.kind == CTextLinkCommand::Kind::kTournamentTable;
        // The two lists order their pairs differently: the tournament comes first here, but the
        // table comes first in the game type list.
        if (ofTournament)
            m_pendingTournamentTables.emplace_back(parsed.tournamentId, parsed.tableId);
        else
            m_pendingGameTypeTables.emplace_back(parsed.tableId, parsed.gameType);
        if (model != nullptr)
        {
            // The reference is attached by tournament id with 1 or by table id with 0, and stays
            // in m_heldServers until releaseHeldServers.
            Poker::cdm::CServerRef server;
            server.attach(*model, ofTournament ? parsed.tournamentId : parsed.tableId, ofTournament ? 1 : 0);
            m_heldServers.push_back(server);
        }
        requestPendingLinkData();
        return true;
    }
    case CTextLinkCommand::Kind::kCashier:
        if (const CashierOpener& open = cashierOpener())
        {
            if (Poker::scl::IForm* cashier = open(0, CStringUtf8()))
                cashier->bringToFront(false);
        }
        return true;
    }
    return false;
}

// The caller owns the new panel.
ICustomTextMessagePanel* ICustomTextMessagePanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                                 const void* owner, const CStringUtf8& text,
                                                                 std::int32_t seconds, bool animated)
{
    switch (kind)
    {
    case 0:
        return new CCustomTextMessagePanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, owner, text,
                                                                              seconds, animated);
    case 1:
        return new CCustomTextMessagePanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, owner, text,
                                                                             seconds, animated);
    default:
        return nullptr;
    }
}

Poker::gui::IPokerPanel* makeTableTextMessagePanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder, const void* owner,
                                                   const CStringUtf8& text, std::int32_t seconds, bool animated)
{
    std::unique_ptr<ICustomTextMessagePanel> panel(
        ICustomTextMessagePanel::createInstance(kind, model, pump, holder, owner, text, seconds, animated));
    // The dialog and panel interfaces come from the other base of the implementation, so reaching
    // them takes a dynamic_cast across the object. An unknown kind gave a null panel, both casts
    // then give null, and the test below covers that case as well.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel.get());
    auto* made = dynamic_cast<Poker::gui::IPokerPanel*>(panel.get());
    if (dialog == nullptr || made == nullptr)
        return nullptr;
    if (dialog->getResLoader().hasNode(dialog->getSkinNodeName()))
    {
        // Ownership passes to the caller only here; on the other returns the unique_ptr deletes
        // the panel.
        panel.release();
        return made;
    }
    // The text is the server's: its start only, with any odd byte as an escape.
    CStringUtf8 line(
        "Table: LobbyCustomTextMessage received but there is no <customtextmessagepanel> node in res.xml!!! "
        "Message: \"");
    // The cut counts bytes and may fall inside a UTF-8 character: a text of 1000 bytes gives its
    // first 256.
    const std::string start(text.c_str(), std::min<std::size_t>(text.size(), kLoggedTextBytes));
    zad::base::system::appendPrintable(line, start.c_str());
    line.append("\"");
    Poker::cc::managerlog::logWarning(std::string(line.c_str(), line.size()));
    return nullptr;
}

namespace textpanel
{

// Takes "#" with 6 or 8 digits, 7 or 9 characters in all; "#12AB3" is refused. The caller's colour
// changes only on success.
bool readSkinColor(const CStringUtf8& text, std::uint32_t& colour)
{
    const std::string value(text.c_str(), text.size());
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#')
        return false;
    for (std::size_t i = 1; i < value.size(); ++i)
    {
        if (std::isxdigit(static_cast<unsigned char>(value[i])) == 0)
            return false;
    }
    colour = Poker::gui::parseSkinColor(text);
    return true;
}

void reportMissingTableSkins(const void* owner)
{
    static_cast<void>(owner);
    Poker::cc::managerlog::logError("CustomTextMessagePanel: the owner has no table skins manager; the client skin is used");
}

// Only asks; the entries stay in the lists until handleLinkNotification removes them. One whose
// server is not connected is passed over and gets another turn at the next call, after a click on
// a table link or the server-back notification.
void requestLinkData(Poker::cdm::CClientDataModel* model, Poker::gui::IPokerDialog* dialog,
                     const std::vector<std::pair<std::uint32_t, std::uint32_t>>& tournamentTables,
                     const std::vector<std::pair<std::uint32_t, std::uint32_t>>& gameTypeTables)
{
    if (model == nullptr)
        return;
    for (const auto& [tournamentId, tableId] : tournamentTables)
    {
        static_cast<void>(tableId);
        const Poker::cdm::CServerRef server = model->gameServers().getServerForTournament(tournamentId);
        if (!server || !server->isConnected())
            continue;
        // A request already under way is not repeated. Links to several tables of one tournament
        // can share its answer, since the handler goes through all entries of that tournament.
        if (model->isRequestPendingFor(Poker::cdm::requests::kGetLobbyTournamentInfo, tournamentId, "tournamentId",
                                       kBothDispatchers))
            continue;
        if (Poker::cc::CAppManager* app = customTextMessagePanelAppManager())
            app->requestTournamentLobbyInfo(tournamentId, dialog);
    }
    for (const auto& [tableId, gameType] : gameTypeTables)
    {
        static_cast<void>(tableId);
        const Poker::cdm::CServerInfoEntry entry =
            model->serverInfoList().findByGameType(static_cast<std::int32_t>(gameType));
        // An id of 0 is taken as no server for this game type.
        if (entry.m_id == 0 || entry.state != kServerConnected)
            continue;
        if (model->isRequestPendingFor(Poker::cdm::requests::kGetTablesList, gameType, "gameType", kBothDispatchers))
            continue;
        model->requestTablesList(static_cast<std::int32_t>(gameType), false, dialog);
    }
}

// Removes entries from the caller's lists as their data arrives. Without a model nothing is
// removed.
void handleLinkNotification(ICustomTextMessagePanel& panel, Poker::cdm::CClientDataModel* model,
                            Poker::gui::IPokerDialog* dialog, const Poker::cdm::CNotification& notification,
                            std::vector<std::uint32_t>& lobbies,
                            std::vector<std::pair<std::uint32_t, std::uint32_t>>& tournamentTables,
                            std::vector<std::pair<std::uint32_t, std::uint32_t>>& gameTypeTables)
{
    if (model == nullptr)
        return;
    switch (notification.type())
    {
    case kServerBack:
        panel.requestPendingLinkData();
        return;
    case kTablesListArrived:
    {
        const std::int32_t gameType = notification.intParam();
        if (gameType == 0)
            return;
        const std::vector<Poker::CTableInfo> tables = model->tables().getCashTables(gameType);
        for (auto it = gameTypeTables.begin(); it != gameTypeTables.end();)
        {
            if (static_cast<std::int32_t>(it->second) != gameType)
            {
                ++it;
                continue;
            }
            // Copied out because the erase below invalidates the iterator.
            const std::uint32_t tableId = it->first;
            // The entry goes whether or not the table is listed.
            it = gameTypeTables.erase(it);
            for (const Poker::CTableInfo& table : tables)
            {
                if (table.m_id != tableId)
                    continue;
                if (Poker::cc::CAppManager* app = customTextMessagePanelAppManager())
                    app->openTable(table, 0, dialog, true);
                break;
            }
        }
        return;
    }
    case kTournamentDetails:
    {
        const std::uint32_t tournamentId = notification.objectId();
        // A record with another id means that the cache does not hold this tournament. The id 0
        // needs its own test, since a record whose id is 0 would match it.
        if (model->tournaments().getTournamentInfo(tournamentId).m_id != tournamentId || tournamentId == 0)
            return;
        // Entries are removed first and the lobbies opened afterwards, so no iterator is in use
        // during those calls. With lobbies {8, 5, 8} and details of 8, {5} remains and asked is 2.
        std::size_t asked = 0;
        for (auto it = lobbies.begin(); it != lobbies.end();)
        {
            if (*it == tournamentId)
            {
                it = lobbies.erase(it);
                ++asked;
            }
            else
            {
                ++it;
            }
        }
        Poker::cc::CAppManager* app = customTextMessagePanelAppManager();
        for (std::size_t i = 0; i < asked && app != nullptr; ++i)
            app->openTournamentLobby(tournamentId, 0);
        // Lobby links need only the details, but table links also need the server. Without it
        // their entries stay for a later details notification.
        if (!model->gameServers().isTournamentServerConnected(tournamentId))
            return;
        for (auto it = tournamentTables.begin(); it != tournamentTables.end();)
        {
            if (it->first != tournamentId)
            {
                ++it;
                continue;
            }
            // The table and the known flag are both worked out before the erase, while the
            // iterator is still valid. The entry goes even when the table is not known.
            const Poker::CTableInfo table = model->tables().getTableInfo(it->second);
            const bool known = table.m_id == it->second;
            it = tournamentTables.erase(it);
            if (known && app != nullptr)
                app->openTable(table, 0, dialog, true);
        }
        return;
    }
    default:
        return;
    }
}

}  // namespace textpanel

}  // namespace Poker::forms
