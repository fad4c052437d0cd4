#include "app/session_auth_store.h"

#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "services/settings.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_session_auth_store_test
{

namespace
{

using Poker::cc::CSessionAuthStore;
using zad::base::CStringUtf8;

class SessionAuthStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zad::test::application();
        ASSERT_TRUE(folder.isValid());
        // The user settings of this test alone: the real ones are shared with every other process
        // of the same user (another run of this test removed the key between a write and its read).
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path() + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path() + "/config");
        Poker::cc::CSettings().remove(CSessionAuthStore::kSettingsKey);
    }
    void TearDown() override { Poker::cc::CSettings().remove(CSessionAuthStore::kSettingsKey); }

    CSessionAuthStore store() const { return CSessionAuthStore(CStringUtf8(folder.path().toUtf8().constData())); }
    mode_t modeOf(const CStringUtf8& path) const
    {
        struct stat info = {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0);
        return info.st_mode & 0777;
    }

    QTemporaryDir folder;
};

TEST_F(SessionAuthStoreTest, TheTextLivesInAnOwnerOnlyFileAndAnEmptyTextRemovesIt)
{
    EXPECT_EQ(store().load(), CStringUtf8());
    ASSERT_TRUE(store().save(CStringUtf8("session-token-1")));
    EXPECT_EQ(modeOf(store().filePath()), 0600u);
    EXPECT_EQ(store().load(), CStringUtf8("session-token-1"));
    ASSERT_TRUE(store().save(CStringUtf8("session-token-2")));
    EXPECT_EQ(store().load(), CStringUtf8("session-token-2"));
    EXPECT_FALSE(Poker::cc::CSettings().contains(CSessionAuthStore::kSettingsKey));
    ASSERT_TRUE(store().save(CStringUtf8()));
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(store().filePath().c_str())));
    EXPECT_EQ(store().load(), CStringUtf8());
}

TEST_F(SessionAuthStoreTest, AValueInThePlainSettingsMovesIntoTheFile)
{
    Poker::cc::CSettings().setString(CSessionAuthStore::kSettingsKey, CStringUtf8("older-token"));
    EXPECT_EQ(store().load(), CStringUtf8("older-token"));
    EXPECT_FALSE(Poker::cc::CSettings().contains(CSessionAuthStore::kSettingsKey));
    EXPECT_EQ(modeOf(store().filePath()), 0600u);
    EXPECT_EQ(store().load(), CStringUtf8("older-token"));
}

TEST_F(SessionAuthStoreTest, AnOpenFileIsTightenedAndALinkOrAnOversizedFileIsNoToken)
{
    ASSERT_TRUE(store().save(CStringUtf8("token")));
    ASSERT_EQ(::chmod(store().filePath().c_str(), 0644), 0);
    EXPECT_EQ(store().load(), CStringUtf8("token"));
    EXPECT_EQ(modeOf(store().filePath()), 0600u);

    // A link planted at the name is neither read nor written through.
    const std::string target = folder.path().toStdString() + "/elsewhere";
    {
        QFile other(QString::fromStdString(target));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("not yours");
    }
    ASSERT_EQ(::unlink(store().filePath().c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), store().filePath().c_str()), 0);
    EXPECT_EQ(store().load(), CStringUtf8());
    ASSERT_TRUE(store().save(CStringUtf8("fresh")));
    EXPECT_EQ(store().load(), CStringUtf8("fresh"));
    QFile other(QString::fromStdString(target));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("not yours"));

    {
        QFile big(QString::fromUtf8(store().filePath().c_str()));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
        big.write(QByteArray(static_cast<int>(CSessionAuthStore::kMaxBytes) + 1, 'a'));
    }
    EXPECT_EQ(store().load(), CStringUtf8());
}

}  // namespace

}  // namespace zad_session_auth_store_test
