// Settings the application core and the windows push into CClientDataModel (display money type,
// position, hand-history options), the pending-request queries, and the operations that combine
// two of its members (the description that came with GoToTable, the play-now parameters).

#include <memory>
#include <utility>

#include "base/exception.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

namespace
{


// The values of the "where" argument in the pending-request queries. Those skip the game
// dispatcher for 1 and the lobby's for 2; any other value, this 0 included, asks both.
constexpr std::int32_t kBothDispatchers = 0;
constexpr std::int32_t kModelSettingsLobbyDispatcher = 1;
constexpr std::int32_t kGameDispatcher = 2;

// The login name as one folder name: separators and control characters become "_", and a
// name that would mean this or the parent folder is replaced, so that the player's folder stays
// inside the chosen one whatever the name holds.
CStringUtf8 folderNameOf(const CStringUtf8& name)
{
    // Built byte by byte, so "a/b" gives "a_b". The bytes of multi-byte UTF-8 characters are all
    // 0x80 or above and pass unchanged. An empty name stays empty, which
    // getPlayerHandHistoryFolder relies on.
    CStringUtf8 safe;
    for (const char* at = name.begin(); at != name.end(); ++at)
    {
        // Where plain char is signed, a byte such as 0xC3 would be negative, count as less than
        // 0x20 and be replaced, which would ruin every non-ASCII name.
        const unsigned char byte = static_cast<unsigned char>(*at);
        if (byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7F)
            safe.append("_");
        else
            safe.append(at, at + 1);
    }
    // Compares the whole result, after the replacement: "../x" has become ".._x" by now and does
    // not match, while a name of just ".." does.
    if (safe == CStringUtf8(".") || safe == CStringUtf8(".."))
        return CStringUtf8("_");
    return safe;
}

}  // namespace

void CClientDataModel::setDisplayMoneyType(std::int32_t moneyType)
{
    CCriticalSectionLock lock(m_lock);
    m_displayMoneyType = moneyType;
    // Takes no argument, so the member is set first. Sending under the lock keeps two simultaneous
    // calls from storing in one order and sending in the other.
    sendDisplayMoneyTypeToAllServers();
}

void CClientDataModel::setGeoLocation(double latitude, double longitude)
{
    m_location.set(latitude, longitude);
}

void CClientDataModel::setHandHistoryOptions(bool enabled, const CStringUtf8& folder, std::int32_t days)
{
    // One lock for all three, so no reader sees a half-written folder. The getters lock
    // separately, though: a caller that reads folder and days in two calls may get them from two
    // different settings.
    CCriticalSectionLock lock(m_lock);
    m_handHistoryEnabled = enabled;
    m_handHistoryFolder = folder;
    m_handHistoryDays = days;
}

CStringUtf8 CClientDataModel::getHandHistoryFolder() const
{
    // The returned copy is made before the lock is released, so the caller's text does not change
    // with a later setHandHistoryOptions.
    CCriticalSectionLock lock(m_lock);
    return m_handHistoryFolder;
}

bool CClientDataModel::isHandHistoryEnabled() const
{
    CCriticalSectionLock lock(m_lock);
    return m_handHistoryEnabled;
}

std::int32_t CClientDataModel::getHandHistoryDays() const
{
    CCriticalSectionLock lock(m_lock);
    return m_handHistoryDays;
}

CStringUtf8 CClientDataModel::getPlayerHandHistoryFolder() const
{
    CStringUtf8 folder = getHandHistoryFolder();
    // An empty folder means none is chosen. Going on would append "/" and turn it into the root
    // folder.
    if (folder.empty())
        return folder;
    if (!folder.endsWith("/"))
        folder.append("/");
    const CStringUtf8 name = folderNameOf(m_loginState.loginName());
    // Without a login name the games go to the chosen folder itself.
    if (name.empty())
        return folder;
    // With the folder "/hands" and the login name "a/b" the result is "/hands/a_b/". Every
    // non-empty result ends in "/", so a file name can be appended directly.
    folder += name;
    folder.append("/");
    return folder;
}

bool CClientDataModel::isRequestPending(std::uint32_t type, std::int32_t where) const
{
    // The dispatchers require this out-argument; its value is dropped here, as the caller only
    // asks whether there is a request.
    double seconds = 0;
    // For where = 1 only the left half can be true, for 2 only the right. If the lobby has a
    // match, the game dispatcher is not asked.
    return (where != kGameDispatcher && m_lobbyDispatcher->isRequestPending(type, seconds)) ||
           (where != kModelSettingsLobbyDispatcher && m_gameDispatcher->isRequestPending(type, seconds));
}

bool CClientDataModel::isRequestPendingFor(std::uint32_t type, std::uint32_t value, const char* fieldName,
                                           std::int32_t where) const
{
    double seconds = 0;
    return (where != kGameDispatcher &&
            m_lobbyDispatcher->findPendingRequestByField(type, value, fieldName, seconds)) ||
           (where != kModelSettingsLobbyDispatcher &&
            m_gameDispatcher->findPendingRequestByField(type, value, fieldName, seconds));
}

bool CClientDataModel::isRequestPendingForText(std::uint32_t type, const CStringUtf8& text,
                                               const char* fieldName, std::int32_t where) const
{
    double seconds = 0;
    return (where != kGameDispatcher &&
            m_lobbyDispatcher->findPendingRequestByText(type, text, fieldName, seconds)) ||
           (where != kModelSettingsLobbyDispatcher &&
            m_gameDispatcher->findPendingRequestByText(type, text, fieldName, seconds));
}

bool CClientDataModel::isRequestPendingForKeys(std::uint32_t type, std::uint32_t value1, const char* name1,
                                               std::uint32_t value2, const char* name2,
                                               std::int32_t where) const
{
    double seconds = 0;
    // Both name and value pairs are passed in one call, so the dispatcher can look for a single
    // request with both, which two separate one-field queries could not establish.
    return (where != kGameDispatcher &&
            m_lobbyDispatcher->findPendingTableRequest(type, value1, name1, value2, name2, seconds)) ||
           (where != kModelSettingsLobbyDispatcher &&
            m_gameDispatcher->findPendingTableRequest(type, value1, name1, value2, name2, seconds));
}

bool CClientDataModel::isTableRequestPending(std::uint32_t type, std::uint32_t tableId) const
{
    // The field name must match the one in the request message, and only the game servers'
    // dispatcher is asked.
    return isRequestPendingFor(type, tableId, "tableId", kGameDispatcher);
}

bool CClientDataModel::isTableEntryRequestPending(std::uint32_t type, std::uint32_t tableId,
                                                  std::uint32_t playerEntryIdx) const
{
    return isRequestPendingForKeys(type, tableId, "tableId", playerEntryIdx, "playerEntryIdx",
                                   kGameDispatcher);
}

bool CClientDataModel::isTableEntryRequestPendingWith(std::uint32_t type, std::uint32_t tableId,
                                                      std::uint32_t playerEntryIdx, const char* fieldName,
                                                      std::uint32_t value) const
{
    double seconds = 0;
    return m_gameDispatcher->findPendingTableRequestWithField(type, tableId, playerEntryIdx, fieldName, value,
                                                              seconds);
}

bool CClientDataModel::hasPendingRequests(std::int32_t where) const
{
    return (where != kGameDispatcher && m_lobbyDispatcher->hasPendingRequests()) ||
           (where != kModelSettingsLobbyDispatcher && m_gameDispatcher->hasPendingRequests());
}

void CClientDataModel::setPendingGoToTable(const Poker::CTableInfo& info)
{
    CCriticalSectionLock lock(m_lock);
    // A second description for the same table replaces the first, so at most one waits per table
    // id.
    m_pendingGoToTables[info.m_id] = info;
}

bool CClientDataModel::takePendingGoToTable(std::uint32_t tableId, Poker::CTableInfo& info)
{
    {
        // The inner block ends this lock before the tables cache is called. Finding and erasing
        // under one lock means that a description is handed out once: of two callers, the second
        // gets false and its info stays untouched.
        CCriticalSectionLock lock(m_lock);
        const auto found = m_pendingGoToTables.find(tableId);
        if (found == m_pendingGoToTables.end())
            return false;
        // Copied before the erase, which destroys the element and makes the iterator invalid.
        info = found->second;
        m_pendingGoToTables.erase(found);
    }
    // One lock at a time: the tables cache's after the model's.
    if (m_tables.getTableInfo(tableId).m_id != tableId)
        m_tables.setTablePermanent(tableId, info);
    // True means that a description was waiting, and info holds it, even if the cache already knew
    // the table and kept its own record.
    return true;
}

CStringUtf8 CClientDataModel::getPlayNowParameters(std::uint32_t templateTableId, std::int32_t moneyType,
                                                   const CStringUtf8& sortBy,
                                                   const CStringUtf8& password) const
{
    // The server splits the text at ";": a password holding one would add fields of its own.
    if (password.findChar(';') != password.end())
        throw zad::base::EInvalidArgument("A play-now password must not contain ';'");
    // Fields are joined as name=value with ";" between them. Table 12 and money type 1 give
    // "TemplateTableId=12;PossibleMoneyTypes=1;PlayerCash=", followed by the player's balance in
    // that same money type and then the sort field.
    CStringUtf8 text("TemplateTableId=");
    text << templateTableId;
    text.append(";PossibleMoneyTypes=");
    text << moneyType;
    text.append(";PlayerCash=");
    text << m_playerState.getBalance(moneyType);
    text.append(";SortBy=");
    text += sortBy;
    // Without a password the field is left out altogether, not sent with an empty value.
    if (!password.empty())
    {
        text.append(";Password=");
        text += password;
    }
    return text;
}

CStringUtf8 CClientDataModel::getDeviceLabel() const
{
    CCriticalSectionLock lock(m_lock);
    return m_deviceLabel;
}

void CClientDataModel::setDeviceLabel(const CStringUtf8& label)
{
    CCriticalSectionLock lock(m_lock);
    m_deviceLabel = label;
}

}  // namespace Poker::cdm
