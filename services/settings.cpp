/*
 * Reads and writes typed values in a Qt settings store, either the per-user one or an INI file
 * named by path. Keys and texts are converted between UTF-8 and QString on the way. Each setter
 * and remove first calls prepareWrite, which narrows the per-user store's file and folder to the
 * owner once per object and does nothing for an INI file. The getters that take a typed default
 * fetch through read and tell an absent key from a stored zero by the variant's validity.
 */
#include "services/settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "base/logging/logger.h"

using zad::base::CStringUtf8;

namespace Poker::cc
{
namespace
{

// The size is passed along, so a text with an embedded NUL is not cut there.
QString toQt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

CStringUtf8 fromQt(const QString& text)
{
    // QString's UTF-8 form is always well formed (lone surrogates become replacement characters).
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// At namespace scope: only the loggers that exist when the logging configuration is read are
// bound to it.
zad::base::logging::CLogger g_settingsLogger("CC.Settings");

void logFailure(const char* what, const QByteArray& path)
{
    // Read first: the string and logging calls below may set errno themselves.
    const int error = errno;
    if (g_settingsLogger.level() > zad::base::logging::kLevelWarn)
        return;
    CStringUtf8 text(what);
    text.append(": ").append(path.constData()).append(" (").append(std::strerror(error)).append(")");
    g_settingsLogger.log(zad::base::logging::kLevelWarn, text.c_str());
}

}  // namespace

// Only this store is private, so only here does prepareWrite act. Writing back is left to
// QSettings, which also flushes pending changes when it is destroyed.
CSettings::CSettings() : m_settings(std::make_unique<QSettings>()), m_syncOnClose(false), m_private(true) {}

void CSettings::prepareWrite()
{
    if (m_prepared || !m_private)
        return;
    // Set before the work, so a failure is not tried again by this object; the write that follows
    // goes ahead either way.
    m_prepared = true;
    const QFileInfo file(m_settings->fileName());
    const QString folder = file.absolutePath();
    const QByteArray folderPath = QFile::encodeName(folder);
    // The organisation's folder is the program's own; the configuration folder above it is not.
    const bool ownFolder = !QCoreApplication::organizationName().isEmpty() &&
                           QFileInfo(folder).fileName() == QCoreApplication::organizationName();
    // lstat does not follow a link: a linked folder fails the S_ISDIR test below and keeps its
    // mode. An own folder of 0755 gives 0755 & 077 = 055, so it is cut to 0700.
    struct stat status = {};
    if (::lstat(folderPath.constData(), &status) != 0)
    {
        // mkdir makes one level only, so the parents come first.
        QDir().mkpath(QFileInfo(folder).absolutePath());
        if (::mkdir(folderPath.constData(), ownFolder ? 0700 : 0755) != 0 && errno != EEXIST)
        {
            logFailure("Cannot create the settings folder", folderPath);
            return;
        }
    }
    else if (ownFolder && S_ISDIR(status.st_mode) && (status.st_mode & 077) != 0 &&
             ::chmod(folderPath.constData(), 0700) != 0)
        logFailure("Cannot make the settings folder private", folderPath);

    // Qt writes the store through a new file that takes the mode of the one it replaces.
    const QByteArray path = QFile::encodeName(file.absoluteFilePath());
    // Without O_TRUNC an existing store keeps its contents, and O_NOFOLLOW makes the open fail on
    // a link in the file's place. The 0600 applies only to a file created here.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        logFailure("Cannot create the settings file", path);
        return;
    }
    // An existing file keeps its old mode through open, so it is tightened here: 0644 & 077 = 044
    // leads to 0600, while 0600 & 077 = 0 needs no call.
    if (::fstat(fd, &status) == 0 && (status.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)
        logFailure("Cannot make the settings file private", path);
    ::close(fd);
}

CSettings::CSettings(const CStringUtf8& path)
    : m_settings(std::make_unique<QSettings>(toQt(path), QSettings::IniFormat)), m_syncOnClose(true)
{
}

CSettings::~CSettings()
{
    if (m_syncOnClose)
        m_settings->sync();
}

QVariant CSettings::read(const CStringUtf8& key) const
{
    return m_settings->value(toQt(key));
}

// A key that only has keys below it holds no value of its own and so counts as absent.
bool CSettings::contains(const CStringUtf8& key) const
{
    return read(key).isValid();
}

void CSettings::remove(const CStringUtf8& key)
{
    prepareWrite();
    m_settings->remove(toQt(key));
}

void CSettings::setBool(const CStringUtf8& key, bool value)
{
    prepareWrite();
    m_settings->setValue(toQt(key), value);
}

void CSettings::setInt(const CStringUtf8& key, std::int32_t value)
{
    prepareWrite();
    m_settings->setValue(toQt(key), static_cast<int>(value));
}

void CSettings::setUInt(const CStringUtf8& key, std::uint32_t value)
{
    prepareWrite();
    m_settings->setValue(toQt(key), static_cast<uint>(value));
}

// The cast picks the qlonglong constructor of QVariant: std::int64_t is long on 64-bit Linux,
// which matches none of them exactly.
void CSettings::setInt64(const CStringUtf8& key, std::int64_t value)
{
    prepareWrite();
    m_settings->setValue(toQt(key), static_cast<qlonglong>(value));
}

void CSettings::setDouble(const CStringUtf8& key, double value)
{
    prepareWrite();
    m_settings->setValue(toQt(key), value);
}

void CSettings::setString(const CStringUtf8& key, const CStringUtf8& value)
{
    prepareWrite();
    m_settings->setValue(toQt(key), toQt(value));
}

void CSettings::setBytes(const CStringUtf8& key, const void* data, int length)
{
    prepareWrite();
    const char* bytes = static_cast<const char*>(data);
    QByteArray value;
    if (bytes != nullptr)
        value = QByteArray(bytes, length < 0 ? static_cast<int>(std::strlen(bytes)) : length);
    m_settings->setValue(toQt(key), value);
}

bool CSettings::getBool(const CStringUtf8& key, bool defaultValue) const
{
    const QVariant value = read(key);
    return value.isValid() ? value.toBool() : defaultValue;
}

std::int32_t CSettings::getInt(const CStringUtf8& key, std::int32_t defaultValue) const
{
    const QVariant value = read(key);
    return value.isValid() ? value.toInt() : defaultValue;
}

std::uint32_t CSettings::getUInt(const CStringUtf8& key, std::uint32_t defaultValue) const
{
    const QVariant value = read(key);
    return value.isValid() ? value.toUInt() : defaultValue;
}

std::int64_t CSettings::getInt64(const CStringUtf8& key, std::int64_t defaultValue) const
{
    const QVariant value = read(key);
    return value.isValid() ? value.toLongLong() : defaultValue;
}

double CSettings::getDouble(const CStringUtf8& key, double defaultValue) const
{
    const QVariant value = read(key);
    return value.isValid() ? value.toDouble() : defaultValue;
}

// The default stands in only for an absent key; a stored empty text comes back empty.
CStringUtf8 CSettings::getString(const CStringUtf8& key, const CStringUtf8& defaultValue) const
{
    const QVariant value = read(key);
    return value.isValid() ? fromQt(value.toString()) : defaultValue;
}

QByteArray CSettings::getBytes(const CStringUtf8& key) const
{
    return read(key).toByteArray();
}

QVariant CSettings::getValue(const CStringUtf8& key, const QVariant& defaultValue) const
{
    return m_settings->value(toQt(key), defaultValue);
}

std::vector<CStringUtf8> CSettings::allKeys() const
{
    std::vector<CStringUtf8> keys;
    for (const QString& key : m_settings->allKeys())
        keys.push_back(fromQt(key));
    return keys;
}

}  // namespace Poker::cc
