#include "app/hands_history_settings.h"

#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "services/settings.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hands_history_settings_test
{

namespace
{

using Poker::cc::CSettings;
using zad::base::CStringUtf8;

TEST(HandsHistorySettings, TheDefaultFolderIsUnderDocumentsNamedByProductAndText)
{
    struct Case
    {
        bool saveByDefault;
        const char* documents;
        const char* expected;
    };
    const Case cases[] = {
        {true, "/home/p/Documents", "/home/p/Documents/Vantor Poker/Hands/"},
        {true, "/home/p/Documents/", "/home/p/Documents/Vantor Poker/Hands/"},
        {false, "/home/p/Documents", ""},
        {true, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.documents);
        EXPECT_EQ(Poker::cc::defaultHandsHistoryFolder(c.saveByDefault, CStringUtf8(c.documents),
                                                       CStringUtf8("Vantor Poker"), CStringUtf8("Hands")),
                  CStringUtf8(c.expected));
    }
}

// The decision over an INI file standing for the per-user store.
TEST(HandsHistorySettings, TheStartDecisionFollowsTheSwitchTheStoredValuesAndTheFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        const char* name;
        bool disabled;
        bool saveByDefault;
        const char* defaultFolder;
        const char* ini;
        bool save;
        const char* expectedFolder;
        int days;
    };
    const Case cases[] = {
        {"disabled wins over everything", true, true, "/d/", "HandsHistoryDir=/x/\nSaveHandsHistory=true\n", false,
         "", -1},
        {"defaults", false, true, "/d/", "", true, "/d/", 30},
        {"stored values", false, true, "/d/", "HandsHistoryDir=/x/\nHandsHistoryDays=7\nSaveHandsHistory=false\n",
         false, "/x/", 7},
        {"no folder keeps saving off", false, false, "", "SaveHandsHistory=true\n", false, "", 30},
        {"stored folder without default", false, false, "", "HandsHistoryDir=/x/\n", false, "/x/", 30},
        {"stored folder and switch", false, false, "", "HandsHistoryDir=/x/\nSaveHandsHistory=true\n", true, "/x/",
         30},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString path = folder.path() + QStringLiteral("/s%1.ini").arg(index++);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("[General]\n") + c.ini);
        }
        const CSettings settings(CStringUtf8(path.toUtf8().constData()));
        const Poker::cc::HandsHistorySettings result =
            Poker::cc::decideHandsHistory(c.disabled, c.saveByDefault, CStringUtf8(c.defaultFolder), settings);
        EXPECT_EQ(result.save, c.save);
        EXPECT_EQ(result.folder, CStringUtf8(c.expectedFolder));
        EXPECT_EQ(result.days, c.days);
    }
}

TEST(HandsHistorySettings, AFolderThatCannotTakeFilesIsNotWritable)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string base = folder.path().toStdString();
    const auto modeOf = [](const std::string& path) {
        struct stat status = {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        return status.st_mode & 0777;
    };
    const mode_t savedMask = ::umask(022);
    EXPECT_TRUE(Poker::cc::isWritableFolder(CStringUtf8((base + "/new/deeper/").c_str())));
    EXPECT_TRUE(QDir(QString::fromStdString(base + "/new/deeper")).exists());
    // The folder made for the hands is the owner's alone; one the player chose keeps its mode.
    EXPECT_EQ(modeOf(base + "/new/deeper"), 0700u);
    EXPECT_EQ(modeOf(base + "/new"), 0755u);
    EXPECT_TRUE(Poker::cc::isWritableFolder(CStringUtf8((base + "/new/").c_str())));
    EXPECT_EQ(modeOf(base + "/new"), 0755u);
    ::umask(savedMask);
    {
        QFile file(QString::fromStdString(base + "/plain-file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(Poker::cc::isWritableFolder(CStringUtf8((base + "/plain-file/").c_str())));
    if (::geteuid() != 0)
    {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(base + "/locked")));
        ASSERT_EQ(::chmod((base + "/locked").c_str(), 0500), 0);
        EXPECT_FALSE(Poker::cc::isWritableFolder(CStringUtf8((base + "/locked/").c_str())));
        ::chmod((base + "/locked").c_str(), 0700);
    }
}

}  // namespace

}  // namespace zad_hands_history_settings_test
