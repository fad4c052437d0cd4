/*
 * Checks which settings keys a credentials record writes, removes and reads back under its four
 * save flags, and what becomes of passwords that cannot be deciphered. A typical test saves one
 * record, looks at or changes single keys through short-lived CSettings objects, which share one
 * store, and then loads a second record. That second record is often filled beforehand, so that a
 * field load() fails to clear would show. Passwords are enciphered under their nick, so a password
 * can be read back only together with the nick it was saved with.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <cstring>
#include <memory>
#include <string>

#include "services/settings.h"
#include "services/stored_credentials.h"
#include "services/string_cipher.h"
#include "user_store_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_stored_credentials_test
{

using Poker::cc::CSettings;
using Poker::cc::CStoredCredentials;
using Poker::cc::CStringCipher;
using zad::base::CStringUtf8;

namespace
{

// The order matters: presentKeys() joins the names in this order and the tables compare the result
// as plain text. A key that is not listed here goes unnoticed by these tests.
const char* const kAllKeys[] = {"SaveAlphaCode", "SaveNumericCode", "SaveUser", "SavePwd",
                                "UserAlphaCode", "UserNumericCode", "UserNick", "UserPwd",
                                "GuestUserNick", "GuestUserPwd"};

class StoredCredentialsTest : public UserStoreTest
{
protected:
    // The keys of the store, as one text of the names present ("SaveUser UserNick ...").
    static std::string presentKeys()
    {
        const CSettings settings;
        std::string names;
        for (const char* key : kAllKeys)
        {
            // Presence alone counts, not the value: a flag stored as false still shows its name.
            if (!settings.contains(key))
                continue;
            if (!names.empty())
                names += ' ';
            names += key;
        }
        return names;
    }

    // Stores `bytes` enciphered as a password of `nick` would be, under `key`.
    static void storeSealed(const char* key, const char* nick, const char* bytes)
    {
        // The function is static so that the captureless lambdas of the spoiling table can call
        // it. A failed ASSERT in here leaves only this helper; the calling test runs on, marked as
        // failed.
        CStringCipher cipher;
        ASSERT_TRUE(cipher.init(nick, CStringCipher::kSavedPasswordUse));
        std::size_t length = 0;
        // The text ends at its first zero byte, and `length` receives the size of the enciphered
        // data, which is the size stored below.
        const std::unique_ptr<unsigned char[]> data = cipher.encrypt(bytes, length);
        ASSERT_NE(data, nullptr);
        CSettings().setBytes(key, data.get(), static_cast<int>(length));
    }

    static CStoredCredentials full()
    {
        // Only the six texts are filled. The save flags stay as the constructor leaves them, so a
        // test sets those it relies on.
        CStoredCredentials record;
        record.m_alphaCode = "AB12";
        record.m_numericCode = "998877";
        record.m_nick = "alice";
        // Eight letters but ten bytes in UTF-8, which tells a count of bytes from a count of
        // letters.
        record.m_password = "pässwörd";
        record.m_guestNick = "guest42";
        record.m_guestPassword = "gpass";
        return record;
    }
};

// The four flags themselves are stored in every row, and each decides about one value. The guest
// pair depends on no flag. An empty nick with saveUser set is stored as an empty UserNick, while
// the password of the earlier save is removed.
TEST_F(StoredCredentialsTest, FlagsDecideWhatIsKeptAndWhatComesBack)
{
    struct Row
    {
        bool saveAlpha, saveNumeric, saveUser, savePassword;
        const char* nick;
        // The exact text expected from presentKeys(), which also labels the row in failure
        // messages.
        const char* keys;
        // What load gives back: alpha code, numeric code, nick, password.
        const char* alpha;
        const char* numeric;
        const char* loadedNick;
        const char* password;
    };
    // With all flags off, as in the first row, six of the ten keys remain: the four flags and the
    // two guest keys.
    const Row rows[] = {
        {false, false, false, false, "alice",
         "SaveAlphaCode SaveNumericCode SaveUser SavePwd GuestUserNick GuestUserPwd", "", "", "", ""},
        {true, true, true, true, "alice",
         "SaveAlphaCode SaveNumericCode SaveUser SavePwd UserAlphaCode UserNumericCode UserNick UserPwd "
         "GuestUserNick "
         "GuestUserPwd",
         "AB12", "998877", "alice", "pässwörd"},
        {false, false, true, false, "alice",
         "SaveAlphaCode SaveNumericCode SaveUser SavePwd UserNick GuestUserNick GuestUserPwd", "", "",
         "alice", ""},
        // The password is stored, but without the nick it is never read back.
        {false, false, false, true, "alice",
         "SaveAlphaCode SaveNumericCode SaveUser SavePwd UserPwd GuestUserNick GuestUserPwd", "", "", "", ""},
        // No nick: no password is stored at all.
        {false, false, true, true, "",
         "SaveAlphaCode SaveNumericCode SaveUser SavePwd UserNick GuestUserNick GuestUserPwd", "", "", "",
         ""},
        {true, false, false, false, "alice",
         "SaveAlphaCode SaveNumericCode SaveUser SavePwd UserAlphaCode GuestUserNick GuestUserPwd", "AB12",
         "", "", ""},
        {false, true, false, false, "alice",
         "SaveAlphaCode SaveNumericCode SaveUser SavePwd UserNumericCode GuestUserNick GuestUserPwd", "",
         "998877", "", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.keys);
        // Every key filled first, so that the removals show.
        CStoredCredentials everything = full();
        everything.m_saveAlphaCode = everything.m_saveNumericCode = everything.m_saveUser =
            everything.m_savePassword = true;
        everything.save();

        CStoredCredentials record = full();
        record.m_nick = row.nick;
        record.m_saveAlphaCode = row.saveAlpha;
        record.m_saveNumericCode = row.saveNumeric;
        record.m_saveUser = row.saveUser;
        record.m_savePassword = row.savePassword;
        record.save();
        EXPECT_EQ(presentKeys(), row.keys);

        // Starts out filled, so an expected empty text proves that load() clears the field: in the
        // first row "AB12" has to become "".
        CStoredCredentials loaded = full();
        loaded.load();
        EXPECT_EQ(loaded.m_saveAlphaCode, row.saveAlpha);
        EXPECT_EQ(loaded.m_saveNumericCode, row.saveNumeric);
        EXPECT_EQ(loaded.m_saveUser, row.saveUser);
        EXPECT_EQ(loaded.m_savePassword, row.savePassword);
        EXPECT_EQ(loaded.m_alphaCode, CStringUtf8(row.alpha));
        EXPECT_EQ(loaded.m_numericCode, CStringUtf8(row.numeric));
        EXPECT_EQ(loaded.m_nick, CStringUtf8(row.loadedNick));
        EXPECT_EQ(loaded.m_password, CStringUtf8(row.password));
        EXPECT_EQ(loaded.m_guestNick, CStringUtf8("guest42"));
        EXPECT_EQ(loaded.m_guestPassword, CStringUtf8("gpass"));
    }
}

TEST_F(StoredCredentialsTest, PasswordNeverLeavesTheStoreInTheClear)
{
    CStoredCredentials record = full();
    record.m_saveUser = record.m_savePassword = true;
    record.save();
    const QByteArray stored = CSettings().getBytes("UserPwd");
    // The stored size is the text's bytes plus a fixed overhead, here 10 + kOverhead.
    EXPECT_EQ(static_cast<std::size_t>(stored.size()), std::strlen("pässwörd") + CStringCipher::kOverhead);
    EXPECT_FALSE(stored.contains("pässwörd"));
    // The guest password is enciphered as well, although no flag asks for it to be saved.
    EXPECT_FALSE(CSettings().getBytes("GuestUserPwd").contains("gpass"));
}

// One unreadable password must come back empty without an exception, and without taking the other
// password or the guest nick with it.
TEST_F(StoredCredentialsTest, UnreadablePasswordsLoadEmptyAndTheRestGoesOn)
{
    struct Row
    {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and reach the record only
        // through the store.
        void (*spoil)();
        const char* password;
        const char* guestPassword;
    };
    // The two "invalid utf-8" rows are enciphered under the right nick, so only the text inside is
    // wrong: 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte sequence that is left
    // unfinished.
    const Row rows[] = {
        {"intact", [] {}, "pässwörd", "gpass"},
        // The value of another nick (the one stored for alice, read under bob).
        {"other nick", [] { CSettings().setString("UserNick", "bob"); }, "", "gpass"},
        {"flipped byte",
         []
         {
             QByteArray bytes = CSettings().getBytes("UserPwd");
             // Changes a single bit of the last byte. The guest row does the same to the first
             // byte, so damage at either end is covered.
             bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 0x40);
             CSettings().setBytes("UserPwd", bytes.constData(), bytes.size());
         },
         "", "gpass"},
        {"junk text", [] { CSettings().setString("UserPwd", "not a cipher text"); }, "", "gpass"},
        {"empty bytes", [] { CSettings().setBytes("UserPwd", "", 0); }, "", "gpass"},
        {"invalid utf-8", [] { storeSealed("UserPwd", "alice", "\xff\xfe ok"); }, "", "gpass"},
        {"guest moved to user",
         []
         {
             // This value was enciphered for guest42 and is now read under alice. The temporary
             // arrays live until the end of the whole statement, so the pointer holds during the
             // call.
             CSettings().setBytes("UserPwd", CSettings().getBytes("GuestUserPwd").constData(),
                                  CSettings().getBytes("GuestUserPwd").size());
         },
         "", "gpass"},
        {"guest invalid utf-8", [] { storeSealed("GuestUserPwd", "guest42", "\xc3"); }, "pässwörd", ""},
        {"guest flipped byte",
         []
         {
             QByteArray bytes = CSettings().getBytes("GuestUserPwd");
             bytes[0] = static_cast<char>(bytes[0] ^ 0x01);
             CSettings().setBytes("GuestUserPwd", bytes.constData(), bytes.size());
         },
         "pässwörd", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CStoredCredentials record = full();
        record.m_saveUser = record.m_savePassword = true;
        record.save();
        // Has to follow save(), which would otherwise write over the damage.
        row.spoil();

        CStoredCredentials loaded;
        EXPECT_NO_THROW(loaded.load());
        EXPECT_EQ(loaded.m_password, CStringUtf8(row.password));
        EXPECT_EQ(loaded.m_guestNick, CStringUtf8("guest42"));
        EXPECT_EQ(loaded.m_guestPassword, CStringUtf8(row.guestPassword));
    }
}

TEST_F(StoredCredentialsTest, EmptyPasswordRoundTripsAsEmpty)
{
    CStoredCredentials record;
    record.m_nick = "alice";
    record.m_saveUser = record.m_savePassword = true;
    record.save();
    // An empty password is still enciphered and stored, as 0 bytes of text plus the overhead.
    // After load() it looks the same as one that could not be read.
    EXPECT_EQ(static_cast<std::size_t>(CSettings().getBytes("UserPwd").size()), CStringCipher::kOverhead);

    CStoredCredentials loaded;
    // An old value, so that the empty result has to come from load().
    loaded.m_password = "left over";
    loaded.load();
    EXPECT_EQ(loaded.m_nick, CStringUtf8("alice"));
    EXPECT_EQ(loaded.m_password, CStringUtf8());
}

TEST_F(StoredCredentialsTest, EmptyGuestNickRemovesBothGuestKeys)
{
    CStoredCredentials record = full();
    record.save();
    EXPECT_TRUE(CSettings().contains("GuestUserPwd"));

    // The same record is saved again, so the second save has to remove what the first one wrote.
    // An empty user nick differs: its key stays, with an empty text.
    record.m_guestNick.clear();
    record.save();
    EXPECT_FALSE(CSettings().contains("GuestUserNick"));
    EXPECT_FALSE(CSettings().contains("GuestUserPwd"));

    // A stray guest password without its nick is not read.
    storeSealed("GuestUserPwd", "", "gpass");
    // The stray value was enciphered under the empty nick, the very one this record will have, so
    // a missing nick alone must be enough to leave the password empty.
    CStoredCredentials loaded = full();
    loaded.load();
    EXPECT_EQ(loaded.m_guestNick, CStringUtf8());
    EXPECT_EQ(loaded.m_guestPassword, CStringUtf8());
}

TEST_F(StoredCredentialsTest, AbsentRecordLoadsEmpty)
{
    CStoredCredentials loaded = full();
    // Set to true first, so that the false values below come from load() and not from the
    // constructor.
    loaded.m_saveUser = loaded.m_savePassword = true;
    loaded.load();
    EXPECT_FALSE(loaded.m_saveAlphaCode || loaded.m_saveNumericCode || loaded.m_saveUser ||
                 loaded.m_savePassword);
    for (const CStringUtf8* text : {&loaded.m_alphaCode, &loaded.m_numericCode, &loaded.m_nick,
                                    &loaded.m_password, &loaded.m_guestNick, &loaded.m_guestPassword})
        EXPECT_TRUE(text->empty());
}

// Without a key nothing can be enciphered: what was stored before stays as it was.
TEST_F(StoredCredentialsTest, FailingCipherLeavesTheStoredPassword)
{
    CStoredCredentials record = full();
    record.m_saveUser = record.m_savePassword = true;
    record.save();
    // Copies of the stored bytes, taken while the key is still available, to compare with after
    // the failing save.
    const QByteArray before = CSettings().getBytes("UserPwd");
    const QByteArray guestBefore = CSettings().getBytes("GuestUserPwd");

    QFile blocker(m_folder.path() + "/file");
    // Opening for writing creates the file. A plain file now stands where the key folder's parent
    // would be, so no folder and no key can exist below it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Must come after the first save, which needs a working key to store the two passwords.
    Poker::cc::CCipherKeyFile::setFolder(utf8(m_folder.path() + "/file/data"));
    record.m_password = "new password";
    record.m_saveAlphaCode = true;
    record.save();

    // A failed encryption must neither remove the old value nor replace it with an empty or plain
    // one.
    EXPECT_EQ(CSettings().getBytes("UserPwd"), before);
    EXPECT_EQ(CSettings().getBytes("GuestUserPwd"), guestBefore);
    // The failure concerns the passwords alone: the flag and the alpha code changed in the same
    // save are still written.
    EXPECT_TRUE(CSettings().getBool("SaveAlphaCode", false));
    EXPECT_EQ(CSettings().getString("UserAlphaCode", ""), CStringUtf8("AB12"));
}

}  // namespace

}  // namespace zad_stored_credentials_test
