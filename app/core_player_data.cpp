#include <exception>
#include <memory>
#include <string>

#include <QDir>

#include "app/core_app_manager.h"
#include "app/notification_pump_base.h"
#include "app/reply_fields.h"
#include "app/settings_files.h"
#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_option_info.h"
#include "services/avatar_cache_folder.h"
#include "services/avatar_downloader.h"
#include "services/player_note.h"
#include "services/player_notes.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr std::int64_t kInsertOperation = 'I';

void playerDataWarn(const std::string& text)
{
    logging::CLogger& logger = managerLogger();
    if (logger.level() <= logging::kLevelWarn)
        logger.log(logging::kLevelWarn, text.c_str());
}

bool isNoteKey(const CStringUtf8& key)
{
    const CStringUtf8& prefix = CPlayerNote::keyPrefix();
    return key.size() > prefix.size() && std::string(key.c_str()).compare(0, prefix.size(), prefix.c_str()) == 0;
}

using Poker::common::toQString;

}  // namespace

CStringUtf8 CCoreAppManager::playerNotesFilePath() const
{
    // In the per-user data folder, beside the logs: the program's folder is often not writable,
    // so a file there could never be deleted once migrated, and its notes would be sent again at
    // every login over the ones the player changed since.
    CStringUtf8 inData = appDataPath();
    inData.append(kPlayerNotesFileName);
    return inData;
}

void CCoreAppManager::initPlayerData()
{
    CStringUtf8 folder = appDataPath();
    folder.append("avatars");
    if (!QDir().mkpath(toQString(folder)))
        throw zad::base::EOSError(CStringUtf8((std::string("Cannot create ") + folder.c_str()).c_str()));
    m_avatarDownloader.reset();
    m_avatarCache = std::make_unique<CAvatarCacheFolder>(folder);
    m_avatarsFolder = folder;
    if (dataModel() != nullptr && notificationPump() != nullptr)
        m_avatarDownloader = std::make_unique<CAvatarDownloader>(dataModel(), notificationPump(), getNetworkClient(),
                                                                 m_avatarCache.get());
    try
    {
        playerNotes().loadFile(playerNotesFilePath());
    }
    catch (const std::exception& error)
    {
        playerDataWarn(std::string("Unable to load player notes: ") + error.what());
    }
}

CPlayerNote* CCoreAppManager::findPlayerNote(std::uint32_t playerId) const
{
    return const_cast<CCoreAppManager*>(this)->playerNotes().find(playerId);
}

void CCoreAppManager::uploadPlayerNotes()
{
    CPlayerNotes& notes = playerNotes();
    if (dataModel() != nullptr)
        notes.setPlayerId(static_cast<std::int32_t>(dataModel()->currentPlayerId()));
    if (notes.hasFile() && notes.isEmpty())
    {
        notes.deleteFile();
        return;
    }
    for (CPlayerNote* note : notes.notes())
    {
        if (!notes.hasFile() && !note->changed())
            continue;
        sendPlayerOption(note->key(), note->toXml());
        note->addPendingSave();
    }
}

void CCoreAppManager::confirmPlayerNotes(const Poker::CMessage& request, std::int32_t resultCode)
{
    if (intField(request, "operation") != kInsertOperation || !request.descriptor().hasField("optionsList"))
        return;
    using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;
    const auto* options = dynamic_cast<const OptionsHolder*>(findField(request, "optionsList"));
    if (options == nullptr)
        return;
    CPlayerNotes& notes = playerNotes();
    bool anyNote = false;
    for (const Poker::CPlayerOptionInfo& option : options->values())
    {
        if (!isNoteKey(option.m_key))
            continue;
        anyNote = true;
        CPlayerNote sent;
        try
        {
            sent.readXmlText(option.m_value);
        }
        catch (const std::exception& error)
        {
            playerDataWarn(std::string("Unable to load saved player note from XML: ") + error.what());
            continue;
        }
        CPlayerNote* stored = notes.find(sent.id());
        if (stored != nullptr && stored->removePendingSave() == 0 && resultCode == 0)
            stored->clearChanged();
    }
    if (resultCode != 0 || !anyNote || !notes.hasFile() || notes.anyChanged())
        return;
    // The file goes only once the server holds every note: a later upload still on its way
    // keeps it for the next login.
    for (const CPlayerNote* note : notes.notes())
        if (note->pendingSaves() > 0)
            return;
    if (!notes.deleteFile())
        playerDataWarn(std::string("The uploaded player notes file could not be deleted: ") + notes.filePath().c_str());
}

void CCoreAppManager::receivePlayerNote(const CStringUtf8& value)
{
    auto note = std::make_unique<CPlayerNote>();
    try
    {
        note->readXmlText(value);
    }
    catch (const std::exception& error)
    {
        playerDataWarn(std::string("Unable to load received player note from XML: ") + error.what());
        return;
    }
    playerNotes().add(std::move(note));
}

}  // namespace Poker::cc
