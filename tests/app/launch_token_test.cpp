#include "app/launch_token.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>

#include "app/core_simple_app_manager.h"
#include "app/single_instance_guard.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "services/cipher_key_file.h"
#include "services/string_cipher.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_application.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_launch_token_test
{
namespace
{

namespace fs = std::filesystem;
using zad::base::CStringUtf8;
using zad::test::ManualClock;

std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

// A token as another starter might make it: any plain text, sealed for any use.
std::string sealed(const char* plain, const char* use = CStringCipher::kStartTokenUse)
{
    CStringCipher cipher;
    EXPECT_TRUE(cipher.init(use, nullptr));
    std::size_t length = 0;
    const auto bytes = cipher.encrypt(plain, length);
    return QByteArray(reinterpret_cast<const char*>(bytes.get()), static_cast<int>(length)).toBase64().toStdString();
}

class LaunchTokenTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zad-token-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        fs::create_directories(m_dir / "app");
        fs::create_directories(m_dir / "run");
        CCipherKeyFile::setFolder(CStringUtf8((m_dir / "key").c_str()));
        CStringBundleHolder& holder = ::CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.parse({"error-message.operation-failed:=The operation failed.",
                             "common-string.ask-install-new-version:=Please install a new version of %1."});
    }

    void TearDown() override
    {
        {
            CStringBundleHolder& holder = ::CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(holder.lock);
            holder.bundle.clear();
        }
        CCipherKeyFile::setFolder(CStringUtf8());
        ::unsetenv("ZAD_STANDIN_RECORD");
        fs::remove_all(m_dir);
    }

    bool scan(const std::vector<std::string>& arguments, bool startLoader, CCoreSimpleAppManager& manager)
    {
        std::vector<const char*> pointers;
        for (const std::string& argument : arguments)
            pointers.push_back(argument.c_str());
        pointers.push_back(nullptr);
        return findLaunchToken(static_cast<int>(arguments.size()), pointers.data(), startLoader, manager);
    }

    std::unique_ptr<CCoreSimpleAppManager> manager()
    {
        return std::make_unique<CCoreSimpleAppManager>(CStringUtf8((m_dir / "app").c_str()),
                                                       QString::fromStdString((m_dir / "run").string()));
    }

    // The stand-in's arguments once it has run, or "<none>" after 10 s.
    std::string recorded(const fs::path& record)
    {
        for (int i = 0; i < 1000 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        if (!in)
            return "<none>";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_dir;
};

TEST_F(LaunchTokenTest, AcceptedFromZeroTo600SecondsOld)
{
    ManualClock clock;
    // Made now, just before the end of 32-bit time and long after it.
    for (std::int64_t made : {ManualClock::kDefaultUtcSeconds, std::int64_t{2147483500}, std::int64_t{4102444800}})
    {
        clock.setUtcSeconds(made);
        const std::string token = text(createLaunchToken());
        struct Case
        {
            std::int64_t moveSeconds;
            bool accepted;
        };
        const Case cases[] = {{0, true}, {1, true}, {600, true}, {601, false}, {-1, false}, {100000, false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(made) + " + " + std::to_string(c.moveSeconds));
            clock.setUtcSeconds(made + c.moveSeconds);
            EXPECT_EQ(checkLaunchToken(CStringUtf8(token.c_str())), c.accepted);
        }
    }
}

TEST_F(LaunchTokenTest, JunkIsRejected)
{
    ManualClock clock;
    const std::string now = text(zad::base::utcNowAsString());
    const QByteArray randomBytes = QByteArray::fromHex("5e2b0c7791aa03f6d2c41e88b3909a7f01234567deadbeefcafe00112233445566778899");
    const std::string cases[] = {
        "",
        "-",
        "!!!!not base64!!!!",
        sealed(now.c_str()) + "@",
        randomBytes.toBase64().toStdString(),
        QByteArray::fromStdString(now).toBase64().toStdString(),  // the plain time, not sealed
        now,
        sealed(now.c_str(), CStringCipher::kWebStorageUse),
        sealed("10000-01-01 00:00:00"),  // a longer time text
        sealed("2023-13-45 99:99:99"),   // does not parse
        sealed(""),
        sealed("garbage after deciphering"),
    };
    for (const std::string& token : cases)
    {
        SCOPED_TRACE(token);
        EXPECT_FALSE(checkLaunchToken(CStringUtf8(token.c_str())));
    }
    EXPECT_TRUE(checkLaunchToken(CStringUtf8(sealed(now.c_str()).c_str())));
}

TEST_F(LaunchTokenTest, TheScanGoesOnAfterARejectedToken)
{
    ManualClock clock;
    clock.setUtcSeconds(ManualClock::kDefaultUtcSeconds - 700);
    const std::string stale = "-s=" + text(createLaunchToken());
    clock.setUtcSeconds(ManualClock::kDefaultUtcSeconds);
    const std::string fresh = "-s=" + text(createLaunchToken());
    struct Case
    {
        std::vector<std::string> arguments;
        bool found;
    };
    const Case cases[] = {
        {{"client", fresh}, true},
        {{"client", "-s=", stale, fresh}, true},
        {{"client", "-dump=", "ui_idiom=desktop", fresh}, true},
        {{"client", stale}, false},
        {{"client", "-s="}, false},
        {{fresh}, false},  // the program name is not an argument
        {{"client", "-S=" + fresh.substr(3)}, false},
        {{"client", " " + fresh}, false},
        {{"client", "-s=\xff\xfe"}, false},
        {{"client"}, false},
    };
    auto owner = manager();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(scan(c.arguments, false, *owner), c.found);
    }
}

TEST_F(LaunchTokenTest, WithoutATokenTheLoaderStartsWithNoArgumentsAndTheGuardIsClosed)
{
    fs::copy_file(ZAD_STANDIN_PROGRAM, m_dir / "app" / kLoaderProgramName);
    const fs::path record = m_dir / "record";
    ::setenv("ZAD_STANDIN_RECORD", record.c_str(), 1);
    auto owner = manager();
    owner->instanceGuard().open();
    ASSERT_FALSE(owner->instanceGuard().alreadyRunning());

    EXPECT_FALSE(scan({"client", "-s=junk"}, true, *owner));
    EXPECT_EQ(recorded(record), "");
    // The loader must not find this process holding the guard.
    CSingleInstanceGuard other(QString::fromStdString((m_dir / "run").string()));
    other.open();
    EXPECT_FALSE(other.alreadyRunning());
}

TEST_F(LaunchTokenTest, AValidTokenStartsNothing)
{
    ManualClock clock;
    fs::copy_file(ZAD_STANDIN_PROGRAM, m_dir / "app" / kLoaderProgramName);
    const fs::path record = m_dir / "record";
    ::setenv("ZAD_STANDIN_RECORD", record.c_str(), 1);
    auto owner = manager();
    EXPECT_TRUE(scan({"client", "-s=" + text(createLaunchToken())}, true, *owner));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(record));
}

TEST_F(LaunchTokenTest, AFailedLoaderStartAsksForANewInstallation)
{
    auto owner = manager();
    try
    {
        scan({"client"}, true, *owner);
        FAIL() << "no error";
    }
    catch (const zad::base::EIncorrectVersionError& error)
    {
        EXPECT_STREQ(error.what(), "The operation failed.\nPlease install a new version of Vantor Poker.");
    }
}

// The token is checked before any strings are loaded: the box then reads the program's own
// built-in texts, never a raw key.
TEST_F(LaunchTokenTest, AFailedLoaderStartBeforeTheStringsAreLoadedReadsTheBuiltInTexts)
{
    {
        CStringBundleHolder& holder = ::CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
    }
    auto owner = manager();
    try
    {
        scan({"client"}, true, *owner);
        FAIL() << "no error";
    }
    catch (const zad::base::EIncorrectVersionError& error)
    {
        EXPECT_STREQ(error.what(),
                     "The operation failed.\nA new version of Vantor Poker is available. Install it now?");
    }
}

TEST_F(LaunchTokenTest, NoKeyNoToken)
{
    // A key folder that cannot be made: no token at all rather than the plain time.
    const fs::path blocker = m_dir / "blocker";
    std::ofstream(blocker) << "x";
    CCipherKeyFile::setFolder(CStringUtf8((blocker / "key").c_str()));
    EXPECT_THROW(createLaunchToken(), zad::base::EIncorrectVersionError);
}

}  // namespace
}  // namespace zad_launch_token_test

}  // namespace Poker::cc
