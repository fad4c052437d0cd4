#include "loader/update_decisions.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace Poker::cc::update
{
namespace
{

using zad::base::CStringUtf8;

const std::int32_t* findMajor(const UpdateEntryMap& entries)
{
    auto found = entries.find(CStringUtf8("Major"));
    if (found == entries.end())
        found = entries.find(CStringUtf8("major"));
    return found == entries.end() ? nullptr : &found->second;
}

const UpdateEntryMap* section(const UpdateSectionMap& map, const char* name)
{
    const auto found = map.find(CStringUtf8(name));
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

bool isAcceptedPingAnswer(const QByteArray& body)
{
    const QByteArray text = body.trimmed().toLower();
    if (text == "ok" || text == "ok:0:success")
        return true;
    if (!text.startsWith('{'))
        return false;
    // Parsed, not searched: a "\"code\":0" inside a string or a nested object is no success.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonValue code = document.object().value(QStringLiteral("code"));
    return code.isDouble() && code.toDouble() == 0.0 && !std::signbit(code.toDouble());
}

bool passesMajorVersion(const UpdateSectionMap& remoteVersions, const UpdateSectionMap& localVersions,
                        const CStringUtf8& sectionName)
{
    const auto remote = remoteVersions.find(sectionName);
    if (remote == remoteVersions.end())
        return true;
    const std::int32_t* remoteMajor = findMajor(remote->second);
    if (remoteMajor == nullptr)
        return true;
    const auto local = localVersions.find(sectionName);
    if (local == localVersions.end())
        return false;
    const std::int32_t* localMajor = findMajor(local->second);
    return localMajor != nullptr && *localMajor >= *remoteMajor;
}

bool isOlderList(const UpdateSectionMap& remoteVersions, const UpdateSectionMap& localVersions)
{
    const UpdateEntryMap* local = section(localVersions, "Version");
    const auto localSerial = local ? local->find(CStringUtf8("Serial")) : UpdateEntryMap::const_iterator();
    if (local == nullptr || localSerial == local->end())
        return false;
    const UpdateEntryMap* remote = section(remoteVersions, "Version");
    const auto remoteSerial = remote ? remote->find(CStringUtf8("Serial")) : UpdateEntryMap::const_iterator();
    return remote == nullptr || remoteSerial == remote->end() || remoteSerial->second < localSerial->second;
}

bool normaliseNames(UpdateSectionMap& fileMap, CStringUtf8& badName)
{
    for (auto& [sectionName, entries] : fileMap)
    {
        UpdateEntryMap normalised;
        for (const auto& [name, number] : entries)
        {
            const CStringUtf8 slashed = name.replace('\\', '/');
            if (!CUpdateFileList::isSafeEntryName(slashed) || !normalised.emplace(slashed, number).second)
            {
                badName = name;
                return false;
            }
        }
        entries = std::move(normalised);
    }
    return true;
}

CStringUtf8 presenceName(const CStringUtf8& name)
{
    if (name.size() > 4 && CStringUtf8(name.end() - 4, name.end()).toLower() == ".zip")
        return CStringUtf8(name.begin(), name.end() - 4);
    return name;
}

UpdateSectionMap computeFilesToFetch(const UpdateSectionMap& remoteFiles, const UpdateSectionMap& localFiles,
                                     const PresentCheck& present)
{
    UpdateSectionMap toFetch;
    for (const auto& [sectionName, entries] : remoteFiles)
    {
        UpdateEntryMap& target = toFetch[sectionName];
        const auto local = localFiles.find(sectionName);
        if (local == localFiles.end())
        {
            target = entries;
            continue;
        }
        for (const auto& [name, number] : entries)
        {
            const auto installed = local->second.find(name);
            if (installed == local->second.end() || installed->second < number || !present(sectionName, name))
                target.emplace(name, number);
        }
    }
    return toFetch;
}

}  // namespace Poker::cc::update
