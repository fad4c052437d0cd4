// The options are kept in the per-user settings store, which Qt writes through a new file that
// replaces the old one: a client killed while it saves leaves the previous file whole, and the
// file stays the player's own (0600).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "services/settings.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_options_store_kill_test
{

namespace
{

constexpr const char* kChildFolder = "ZAD_OPTIONS_STORE_CHILD";
constexpr const char* kOrganisation = "ZadTests";
constexpr const char* kApplication = "OptionsStore";
constexpr int kKeys = 300;

// Generation after generation of every key, each save through one store object, until killed.
TEST(OptionsStoreChild, WritesGenerationsUntilKilled)
{
    const QByteArray folder = qgetenv(kChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by OptionsStoreKillTest as its child";
    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setApplicationName(kApplication);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(folder));
    const std::string padding(200, 'x');
    for (int generation = 1;; ++generation)
    {
        Poker::cc::CSettings store;
        for (int key = 0; key < kKeys; ++key)
            store.setString(("Options/Key" + std::to_string(key)).c_str(),
                            ("generation " + std::to_string(generation) + " " + padding).c_str());
    }
}

TEST(OptionsStoreKillTest, AKillDuringTheSaveLeavesOneWholeGenerationInAPrivateFile)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString file = home.path() + "/" + kOrganisation + "/" + kApplication + ".conf";
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildFolder, home.path());
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        // A part of a sharded run hands its share on to children: the child runs its one test whole.
        environment.remove("GTEST_TOTAL_SHARDS");
        environment.remove("GTEST_SHARD_INDEX");
        environment.remove("GTEST_SHARD_STATUS_FILE");
        child.setProcessEnvironment(environment);
        child.start(QFile::symLinkTarget("/proc/self/exe"),
                    {"--gtest_filter=OptionsStoreChild.*", "--gtest_random_seed=1"});
        ASSERT_TRUE(child.waitForStarted(5000));
        // Until a first generation is on disk, then a little longer, at a different point each round.
        for (int i = 0; i < 1000 && QFileInfo(file).size() == 0; ++i)
            QThread::msleep(10);
        QThread::msleep(static_cast<unsigned long>(150 + 70 * round));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(5000));

        ASSERT_TRUE(QFileInfo::exists(file));
        struct stat status = {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        QSettings read(file, QSettings::IniFormat);
        EXPECT_EQ(read.status(), QSettings::NoError);
        const QStringList keys = read.allKeys();
        ASSERT_EQ(keys.size(), kKeys);
        const QString first = read.value("Options/Key0").toString();
        EXPECT_TRUE(first.startsWith("generation "));
        for (const QString& key : keys)
            EXPECT_EQ(read.value(key).toString(), first) << key.toStdString();
    }
}

}  // namespace

}  // namespace zad_options_store_kill_test
