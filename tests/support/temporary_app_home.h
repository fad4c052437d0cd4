#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "base/string_utf8.h"

namespace zad::test
{

// The folders of an application object in a temporary folder: the per-user data and
// configuration (XDG_DATA_HOME, XDG_CONFIG_HOME), the program folder and the run folder. The two
// variables get their old values back when it goes. Tests that build a CAppManager use it.
class TemporaryAppHome
{
public:
    TemporaryAppHome() : m_savedData(qgetenv("XDG_DATA_HOME")), m_savedConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_DATA_HOME", (m_folder.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_folder.path() + "/config").toUtf8());
        QDir(m_folder.path()).mkpath("run");
        QDir(m_folder.path()).mkpath("program");
    }
    ~TemporaryAppHome()
    {
        qputenv("XDG_DATA_HOME", m_savedData);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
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
