/*
 * Seals and opens short texts with CStringCipher and checks how the result depends on the pass
 * phrase, the salt and the 32-byte key file in the data folder. The helpers seal() and open() each
 * build a new cipher object, so a value that opens has travelled only as stored bytes plus the key
 * file on disk. The first use in a folder makes the key file, and CCipherKeyFile::setFolder()
 * points later objects at another folder, which stands for a second installation or a broken one.
 * A refusal is a null pointer from encrypt() or decrypt(); open() turns it into the text "<null>"
 * so that it compares like a value.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/logging/logging_manager.h"
#include "services/cipher_key_file.h"
#include "services/string_cipher.h"
#include "tests/support/captured_log.h"
#include "user_store_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_string_cipher_test
{

using Poker::cc::CCipherKeyFile;
using Poker::cc::CStringCipher;

namespace
{

// The base fixture supplies the temporary folder and the data folder in it. The helpers here keep
// no state of their own, so the tests share nothing but the key file.
class StringCipherTest : public UserStoreTest
{
protected:
    // The name must be the one the cipher uses in its folder: tests look for the file here, change
    // its mode and expect this exact path in a log line.
    std::string keyPath() const { return (dataFolder() + "/cipher.key").toStdString(); }

    // The stored form of `text` under (pass, salt); fails the test when the cipher refuses it.
    static std::string seal(const char* pass, const char* salt, const std::string& text)
    {
        CStringCipher cipher;
        EXPECT_TRUE(cipher.init(pass, salt));
        // Starts at a junk value so that the length check below sees what encrypt() wrote.
        std::size_t length = 99;
        const std::unique_ptr<unsigned char[]> data = cipher.encrypt(text.c_str(), length);
        EXPECT_NE(data, nullptr);
        // EXPECT_NE only records the failure and goes on, and ASSERT_NE cannot be used in a
        // function that returns a value, so the null is handled by hand.
        if (data == nullptr)
            return std::string();
        // The stored form grows by a fixed amount: "abc" takes 3 + kOverhead bytes, with no
        // closing zero counted.
        EXPECT_EQ(length, text.size() + CStringCipher::kOverhead);
        // The length is given explicitly because the stored form is binary and may hold zero
        // bytes.
        return std::string(reinterpret_cast<const char*>(data.get()), length);
    }

    // The plain text of a stored form, or "<null>" when the cipher refuses it.
    static std::string open(const char* pass, const char* salt, const std::string& data)
    {
        CStringCipher cipher;
        EXPECT_TRUE(cipher.init(pass, salt));
        const std::unique_ptr<char[]> text = cipher.decrypt(data.data(), data.size());
        if (text == nullptr)
            return "<null>";
        // decrypt() reports no length, so the closing zero tells where the text ends.
        return std::string(text.get(), std::strlen(text.get()));
    }

    // lstat() looks at a link itself, not at its target. The mask drops the file type but keeps
    // the set-id and sticky bits, so a comparison with 0600 also demands that those are off.
    static mode_t modeOf(const std::string& path)
    {
        // Zeroed so that a failed lstat() gives mode 0 and not random bits.
        struct stat info = {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    }
};

// Seals "abc" under one pair of texts and opens it under another, each time with a separate
// object. Both texts must match, letter case included.
TEST_F(StringCipherTest, SecondObjectWithTheSameTextsReadsTheValue)
{
    struct Row
    {
        const char* sealPass;
        const char* sealSalt;
        const char* openPass;
        const char* openSalt;
        bool opens;
    };
    const char* const defPass = CStringCipher::kDefaultPassPhrase;
    const char* const defSalt = CStringCipher::kDefaultSaltText;
    // The row "ab" + "c" against "a" + "bc" joins to "abc" on both sides: a key made from the
    // plainly joined texts would open it, so the border between pass phrase and salt has to count.
    const Row rows[] = {
        {"alice", "SavedPassword", "alice", "SavedPassword", true},
        {"alice", "SavedPassword", "bob", "SavedPassword", false},
        {"alice", "SavedPassword", "Alice", "SavedPassword", false},
        {"alice", "SavedPassword", "alice", "StartToken", false},
        {"ab", "c", "a", "bc", false},
        // A null or empty text stands for the default one.
        {nullptr, nullptr, "", "", true},
        {nullptr, nullptr, defPass, defSalt, true},
        {"", "", defPass, defSalt, true},
        {nullptr, "x", defPass, "x", true},
        {nullptr, nullptr, "StartToken", nullptr, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.sealPass ? row.sealPass : "(null)") + " / " +
                     (row.openPass ? row.openPass : "(null)"));
        const std::string data = seal(row.sealPass, row.sealSalt, "abc");
        EXPECT_EQ(open(row.openPass, row.openSalt, data), row.opens ? "abc" : "<null>");
    }
}

// Each seal() uses a new object, so a nonce counted up inside the object from a fixed start would
// repeat here and fail.
TEST_F(StringCipherTest, EveryValueGetsItsOwnNonce)
{
    const std::string first = seal("alice", nullptr, "same text");
    const std::string second = seal("alice", nullptr, "same text");
    ASSERT_EQ(first.size(), second.size());
    // The stored form begins with kNonceSize bytes of nonce, and the body after it is as long as
    // the text: 9 bytes for "same text", which is the 9 used below.
    EXPECT_NE(first.substr(0, CStringCipher::kNonceSize), second.substr(0, CStringCipher::kNonceSize));
    // Not the same key stream either: the bodies differ too.
    EXPECT_NE(first.substr(CStringCipher::kNonceSize, 9), second.substr(CStringCipher::kNonceSize, 9));
    // Each value carries its own nonce, so both open, whichever was sealed last.
    EXPECT_EQ(open("alice", nullptr, first), "same text");
    EXPECT_EQ(open("alice", nullptr, second), "same text");
}

// An empty text must come back as an empty string and not as null, or a caller could not tell it
// from a refused value. Its stored form is the overhead alone, 0 + kOverhead bytes.
TEST_F(StringCipherTest, EmptyTextIsAValueOfItsOwn)
{
    CStringCipher cipher;
    ASSERT_TRUE(cipher.init("alice", nullptr));
    std::size_t length = 99;
    const std::unique_ptr<unsigned char[]> data = cipher.encrypt("", length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(length, CStringCipher::kOverhead);
    const std::unique_ptr<char[]> text = cipher.decrypt(data.get(), length);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], 0);
}

TEST_F(StringCipherTest, TextsUpToTheBufferSizeOnly)
{
    const std::string longest(CStringCipher::kMaxTextSize, 'x');
    const std::string data = seal("alice", nullptr, longest);
    EXPECT_EQ(open("alice", nullptr, data), longest);

    CStringCipher cipher;
    ASSERT_TRUE(cipher.init("alice", nullptr));
    std::size_t length = 99;
    const std::string tooLong(CStringCipher::kMaxTextSize + 1, 'x');
    EXPECT_EQ(cipher.encrypt(tooLong.c_str(), length), nullptr);
    // A refusal also sets the length to 0, here from 99, so a caller that looks only at the length
    // finds nothing to store.
    EXPECT_EQ(length, 0u);
    // A null text is refused, unlike a null pass phrase or salt, which selects the default.
    EXPECT_EQ(cipher.encrypt(nullptr, length), nullptr);

    // A stored form one byte longer than the longest text is refused before it is read.
    const std::string oversized = data + "y";
    EXPECT_EQ(cipher.decrypt(oversized.data(), oversized.size()), nullptr);
    // Fewer than kOverhead bytes cannot hold even an empty text. An unchecked size - kOverhead
    // would wrap round to a huge number for these unsigned sizes.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, CStringCipher::kOverhead - 1})
        EXPECT_EQ(cipher.decrypt(data.data(), size), nullptr) << size;
    // The size is plausible, so only the null pointer can cause the refusal.
    EXPECT_EQ(cipher.decrypt(nullptr, 40), nullptr);
}

TEST_F(StringCipherTest, AlteredOrTruncatedValuesDoNotDecipher)
{
    const std::string data = seal("alice", nullptr, "secret password");
    // Every byte matters: nonce, body and tag.
    for (std::size_t i = 0; i < data.size(); ++i)
    {
        std::string altered = data;
        // Flipping the lowest bit changes the byte whatever its value was, and the fresh copy
        // keeps the change to this one byte.
        altered[i] = static_cast<char>(altered[i] ^ 0x01);
        EXPECT_EQ(open("alice", nullptr, altered), "<null>") << "byte " << i;
    }
    // Losing the last byte, losing the first or gaining one shifts the parts against each other,
    // and each must be noticed.
    EXPECT_EQ(open("alice", nullptr, data.substr(0, data.size() - 1)), "<null>");
    EXPECT_EQ(open("alice", nullptr, data.substr(1)), "<null>");
    EXPECT_EQ(open("alice", nullptr, data + "z"), "<null>");
    // The untouched value still opens, so the refusals above come from the changes and not from a
    // wrong key.
    EXPECT_EQ(open("alice", nullptr, data), "secret password");
}

// seal() first makes a genuine value and a usable key file, so the missing init() is the only
// reason left for a refusal.
TEST_F(StringCipherTest, UninitialisedObjectRefusesEverything)
{
    const std::string data = seal("alice", nullptr, "abc");
    CStringCipher cipher;
    EXPECT_FALSE(cipher.isReady());
    std::size_t length = 99;
    EXPECT_EQ(cipher.encrypt("abc", length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(cipher.decrypt(data.data(), data.size()), nullptr);
}

TEST_F(StringCipherTest, KeyFileIsMadeOnceOwnerOnly)
{
    // The mode comes from the program, not from a strict umask.
    const mode_t savedMask = ::umask(0);
    // Nothing is there before the first use, so the file found below was made by seal().
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(keyPath())));
    const std::string data = seal("alice", nullptr, "abc");
    ::umask(savedMask);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(keyPath())));
    // With a umask of 0 the mode asked for at creation arrives unreduced, so 0600 must have been
    // set on purpose.
    EXPECT_EQ(modeOf(keyPath()), 0600u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(keyPath())).size(), 32);
    // Only the key file is left in the folder: the file it was written through is gone.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    QFile file(QString::fromStdString(keyPath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray key = file.readAll();
    file.close();
    // Later uses read the same key instead of making another.
    EXPECT_EQ(open("alice", nullptr, data), "abc");
    // Opened anew to start at the first byte and see the file as it is after the second use.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), key);
}

// The key file takes part in the key: the same pass phrase and salt do not open the value in a
// folder with another key. init() still succeeds there, as open() expects.
TEST_F(StringCipherTest, OtherInstallationsCannotReadTheValue)
{
    const std::string data = seal("alice", nullptr, "abc");
    CCipherKeyFile::setFolder(utf8(m_folder.path() + "/other"));
    EXPECT_EQ(open("alice", nullptr, data), "<null>");
}

TEST_F(StringCipherTest, OpenKeyFileIsTightened)
{
    const std::string data = seal("alice", nullptr, "abc");
    // Loosened only after seal(), so the next use is the one that meets a file open to others. It
    // still reads the key, sets the mode back and logs a line.
    ASSERT_EQ(::chmod(keyPath().c_str(), 0644), 0);
    // Read in a buffer of the test's own, whatever other tests of the process configured; a logger
    // first made now waits in the start-up buffer for the next configuration.
    zad::test::CapturedLog log;
    EXPECT_EQ(open("alice", nullptr, data), "abc");
    EXPECT_EQ(modeOf(keyPath()), 0600u);
    const std::string logged =
        log.take() + zad::base::logging::CLoggingManager::instance().startupText().c_str();
    EXPECT_NE(
        logged.find("[CC.StringCipher] The cipher key file was open to group or others; tightened to 0600: " +
                    keyPath()),
        std::string::npos)
        << logged;
}

// init() accepts only a regular file of exactly 32 bytes. Anything else in its place makes it fail
// and is neither replaced nor repaired.
TEST_F(StringCipherTest, UnusableKeyFileLeavesTheCipherUnready)
{
    enum class Kind
    {
        File,
        Folder,
        Link
    };
    struct Row
    {
        const char* name;
        Kind kind;
        int size;
    };
    // 31 and 33 lie on either side of the right size. The link points at a file of the right 32
    // bytes, so being a link is the only thing wrong with it.
    const Row rows[] = {
        {"short", Kind::File, 31},   {"long", Kind::File, 33},          {"empty", Kind::File, 0},
        {"folder", Kind::Folder, 0}, {"link to a key", Kind::Link, 32},
    };
    // The file is closed when the lambda ends, so its bytes are on disk before the cipher looks. A
    // failed ASSERT_TRUE leaves only the lambda, not the test.
    const auto writeBytes = [](const std::string& path, int size)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'k'));
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A folder for each row keeps one row's key file from being found by the next.
        const QString folder = m_folder.path() + "/" + row.name;
        ASSERT_TRUE(QDir().mkpath(folder));
        CCipherKeyFile::setFolder(utf8(folder));
        const std::string path = (folder + "/cipher.key").toStdString();
        if (row.kind == Kind::File)
            writeBytes(path, row.size);
        else if (row.kind == Kind::Folder)
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
        else
        {
            writeBytes(path + ".target", row.size);
            ASSERT_EQ(::symlink((path + ".target").c_str(), path.c_str()), 0);
        }
        // QFileInfo follows links, so for the link row this is the size of the target.
        const qint64 sizeBefore = QFileInfo(QString::fromStdString(path)).size();

        CStringCipher cipher;
        EXPECT_FALSE(cipher.init("alice", nullptr));
        std::size_t length = 0;
        // After a failed init() the object refuses work just like one that was never initialised.
        EXPECT_EQ(cipher.encrypt("abc", length), nullptr);
        // The damaged file stays for the user to look at: values made with it are not thrown away.
        EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), sizeBefore);
    }
}

// "file" is a regular file, so no folder can be made below it, not even by root.
TEST_F(StringCipherTest, FolderThatCannotBeMadeLeavesTheCipherUnready)
{
    QFile blocker(m_folder.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CCipherKeyFile::setFolder(utf8(m_folder.path() + "/file/data"));
    CStringCipher cipher;
    EXPECT_FALSE(cipher.init("alice", nullptr));
}

// Two programs that start at once (the loader and the client) must end up with one key.
TEST_F(StringCipherTest, ConcurrentFirstUsesShareOneKey)
{
    constexpr int kThreads = 8;
    // Sized before the threads start: each thread writes only its own element and the vector does
    // not move, so no lock is needed.
    std::vector<std::string> sealed(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
    {
        threads.emplace_back(
            [&sealed, i]
            {
                CStringCipher cipher;
                // A thread that gives up leaves its string empty, which fails to open below, so
                // the failure is reported by the main thread.
                if (!cipher.init("alice", nullptr))
                    return;
                std::size_t length = 0;
                const std::unique_ptr<unsigned char[]> data = cipher.encrypt("abc", length);
                if (data != nullptr)
                    sealed[i].assign(reinterpret_cast<const char*>(data.get()), length);
            });
    }
    for (std::thread& thread : threads) thread.join();
    // Opened with the key that ended up on disk. A thread that had sealed with a key of its own,
    // later replaced by another's, would give "<null>" here.
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(open("alice", nullptr, sealed[i]), "abc") << i;
}

}  // namespace

}  // namespace zad_string_cipher_test
