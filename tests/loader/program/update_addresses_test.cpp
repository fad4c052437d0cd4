/*
 * Checks how the list of update addresses is put together: the address from the loader's ini comes
 * first, then the entries deciphered from the info data. The tests encipher plain text with
 * seal(), hand the bytes to the code under test and compare the result through flat(), which turns
 * each entry into one readable string. Two tests call buildUpdateAddresses on data in memory. The
 * last one goes through loadUpdateAddresses, with an ini file in a temporary folder and the sealed
 * bytes put into the settings store.
 */
#include "loader/program/update_addresses.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "services/settings.h"
#include "services/string_cipher.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_application.h"

namespace Poker::forms
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_update_addresses_test
{
namespace
{

using zad::base::CStringUtf8;

const QByteArray kHash("endpoints-hash");
const QByteArray kSalt("endpoints-salt");

class UpdateAddressesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
        QCoreApplication::setOrganizationName("VantorPoker");
        QCoreApplication::setApplicationName("Vantor Poker");
    }

    // The cipher is keyed with the given hash and the fixed salt, so data sealed with the default
    // hash opens under kHash and kSalt. Enciphered bytes may include zeros, so the length reported
    // by encrypt() sizes the array, not a terminator.
    QByteArray seal(const std::string& text, const QByteArray& hash = kHash) const
    {
        Poker::cc::CStringCipher cipher;
        EXPECT_TRUE(cipher.init(hash.constData(), kSalt.constData()));
        std::size_t length = 0;
        const std::unique_ptr<unsigned char[]> sealed = cipher.encrypt(text.c_str(), length);
        return QByteArray(reinterpret_cast<const char*>(sealed.get()), static_cast<int>(length));
    }

    // The " ping=" part is written even when there is no ping address, so an entry with both parts
    // empty still shows up, as " ping=".
    static std::vector<std::string> flat(const std::vector<UpdateAddress>& list)
    {
        std::vector<std::string> result;
        for (const UpdateAddress& entry : list)
            result.push_back(std::string(entry.update.c_str()) + " ping=" + entry.ping.c_str());
        return result;
    }

    // GoogleTest builds a new fixture object for each test, so this is constructed before the body
    // and destroyed after it.
    zad::test::TemporaryAppHome m_home;
};

TEST_F(UpdateAddressesTest, TheLoaderIniAddressComesFirstThenTheClientsEntriesInOrder)
{
    // A bar ends an entry and a newline parts the address from its ping address. Two bars here
    // give three entries: the first with a ping, the second without, and an empty one after the
    // last bar, which stays in the list.
    const QByteArray infoData = seal("https://a.example/\nhttps://a.example/ping|https://b.example/|");
    EXPECT_EQ(flat(buildUpdateAddresses(CStringUtf8("https://ini.example/"), infoData, kHash, kSalt)),
              (std::vector<std::string>{"https://ini.example/ ping=", "https://a.example/ ping=https://a.example/ping",
                                        "https://b.example/ ping=", " ping="}));
}

TEST_F(UpdateAddressesTest, InfoDataThatDoesNotDecipherOrIsNoUtf8AddsNothing)
{
    const QByteArray sealed = seal("https://a.example/\n|");
    QByteArray altered = sealed;
    // One bit of the last byte changes and the length stays the same, so the size cannot give the
    // change away.
    altered[altered.size() - 1] = static_cast<char>(altered[altered.size() - 1] ^ 1);
    // The last case differs from the others: it deciphers, but 0xFF and 0xFE occur nowhere in
    // valid UTF-8. The readable address in front of them is dropped too, so the info data counts
    // as a whole or not at all.
    const struct
    {
        const char* name;
        QByteArray infoData;
        QByteArray hash;
    } cases[] = {
        {"empty", QByteArray(), kHash},
        {"altered", altered, kHash},
        {"other pass phrase", sealed, QByteArray("another-hash")},
        {"junk", QByteArray("not enciphered at all, long enough to look like something"), kHash},
        {"no UTF-8", seal("https://a.example/\xff\xfe|"), kHash},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flat(buildUpdateAddresses(CStringUtf8("https://ini.example/"), c.infoData, c.hash, kSalt)),
                  (std::vector<std::string>{"https://ini.example/ ping="}))
            << c.name;
}

TEST_F(UpdateAddressesTest, ReadsLoaderIniAndTheStoredInfoData)
{
    QTemporaryDir content;
    const CStringUtf8 folder((content.path() + "/").toUtf8().constData());
    // No "Loader.ini": the address that fails its check and lets the next entry run.
    EXPECT_EQ(flat(loadUpdateAddresses(folder, kHash, kSalt)), (std::vector<std::string>{"http:// ping="}));

    QFile ini(content.path() + "/Loader.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Both sections carry a URL, and the expected list holds only the one from [Update-Linux].
    ini.write("[Update-Linux]\nURL=https://ini.example/\n[Update-Win32]\nURL=https://other.example/\n");
    // Closing flushes the text to disk before loadUpdateAddresses reads the file.
    ini.close();
    {
        // The braces end the store's life before the load, so the address has to come from what
        // was stored and not from this object.
        Poker::cc::CSettings store;
        const QByteArray infoData = seal("https://a.example/\n|");
        store.setBytes(CStringUtf8("InfoData"), infoData.constData(), infoData.size());
    }
    EXPECT_EQ(flat(loadUpdateAddresses(folder, kHash, kSalt)),
              (std::vector<std::string>{"https://ini.example/ ping=", "https://a.example/ ping=", " ping="}));
}

}  // namespace
}  // namespace zad_update_addresses_test

}  // namespace Poker::forms
