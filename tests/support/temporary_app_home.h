#pragma once

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include "base/string_utf8.h"

namespace zad::test
{

// Points Qt's per-user settings store (both formats) at `folder`. Qt reads the configuration home
// once, at the store's first use in the process: a test that sets XDG_CONFIG_HOME to a home of its
// own points the store there too, or it reads and writes the store of the first test that used it
// (and makes that test's folder again once it is gone).
inline void pointUserSettingsAt(const QString& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// Points the store where Qt puts it for the configuration home `configHome` (a saved value of
// XDG_CONFIG_HOME; empty: unset), for a test that gives the variable its old value back.
inline void pointUserSettingsAtConfigHome(const QByteArray& configHome)
{
    pointUserSettingsAt(configHome.isEmpty() ? QDir::homePath() + "/.config"
                                             : QString::fromLocal8Bit(configHome));
}

// The folders of an application object in a temporary folder: the per-user data and
// configuration (XDG_DATA_HOME, XDG_CONFIG_HOME, and Qt's settings store with it), the program
// folder and the run folder. The two variables and the store get their old places back when it
// goes. Tests that build a CAppManager use it.
class TemporaryAppHome
{
public:
    TemporaryAppHome() : m_savedData(qgetenv("XDG_DATA_HOME")), m_savedConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_DATA_HOME", (m_folder.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_folder.path() + "/config").toUtf8());
        pointUserSettingsAt(m_folder.path() + "/config");
        QDir(m_folder.path()).mkpath("run");
        QDir(m_folder.path()).mkpath("program");
    }
    ~TemporaryAppHome()
    {
        qputenv("XDG_DATA_HOME", m_savedData);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        pointUserSettingsAtConfigHome(m_savedConfig);
    }
    TemporaryAppHome(const TemporaryAppHome&) = delete;
    TemporaryAppHome& operator=(const TemporaryAppHome&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    // The program folder, ending with its slash.
    zad::base::CStringUtf8 programDir() const
    {
        return zad::base::CStringUtf8((m_folder.path() + "/program/").toUtf8().constData());
    }
    QString runDir() const { return m_folder.path() + "/run"; }

private:
    QTemporaryDir m_folder;
    QByteArray m_savedData;
    QByteArray m_savedConfig;
};

}  // namespace zad::test
