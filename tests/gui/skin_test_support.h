#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <vector>

#include "base/critical_section.h"
#include "base/string_utf8.h"
#include "config/core/string_bundle.h"
#include "tests/support/test_application.h"

namespace skin_test
{

// The process's one application object, of the kind its executable declares.
inline void ensureGuiApp()
{
    zad::test::application();
}

// Qt fixes the settings store's path at its first use: one home of settings for the whole process,
// which the tests that store settings share.
inline void ensureSettingsHome()
{
    static QTemporaryDir home;
    static const bool set = [] {
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        return true;
    }();
    (void)set;
}

// Puts the lines in the bundle in place of what it held, with no suffix.
inline void fillStrings(CStringBundleHolder& holder, const std::vector<zad::base::CStringUtf8>& lines)
{
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.suffix = "";
    holder.bundle.clear();
    holder.bundle.parse(lines);
}

inline zad::base::CStringUtf8 utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return zad::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Writes the bytes to folder/relative, making the folders on the way.
inline void writeFile(const QString& folder, const QString& relative, const QByteArray& bytes)
{
    const QString path = folder + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write test file");
    file.write(bytes);
}

// Sets the global strings' language for one test and restores the previous one.
class GlobalLanguage
{
public:
    explicit GlobalLanguage(const char* tag)
    {
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        m_saved = holder.suffix;
        holder.suffix = tag;
    }
    ~GlobalLanguage()
    {
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = m_saved;
    }

private:
    zad::base::CStringUtf8 m_saved;
};

}  // namespace skin_test
