/*
 * Takes a crash record from a temporary folder through the whole offer: the name is read from the
 * arguments, the record is packed with the log, the user is asked, and the archive is sent over
 * HTTPS to a loopback server. The prompt is mostly a recording one with a preset answer, while the
 * sender is the real one, trusting a test authority. Tests check the outcome together with the
 * files left behind, because what stays on disk depends on it. Time-outs run on a manual clock.
 * Shared strings are loaded for each test and cleared after it.
 */
#include "app/crash_dump_upload.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSslCertificate>
#include <QTimer>

#include "app/version_texts.h"
#include "base/archive/archive.h"
#include "base/clock.h"
#include "config/core/string_bundle.h"
#include "tests/support/captured_reports.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_application.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_crash_dump_upload_test
{
namespace
{

namespace fs = std::filesystem;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using zad::test::HttpTls;
using zad::test::ManualClock;

// The archive takes the record's name with another ending, so the two constants have to change
// together.
constexpr const char kRecord[] = "DUMP-7-9-2-158317-20261214-033655-1234-1240.dmp";
constexpr const char kArchive[] = "DUMP-7-9-2-158317-20261214-033655-1234-1240.zip";

// A file that cannot be opened reads as empty.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes that do not compress, so the archive's size is known to a tenth of a megabyte.
std::string noise(std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes)
    {
        // The arithmetic wraps at 32 bits, which is well defined for unsigned values. The top byte
        // is used because the low bits of such a generator repeat after a short while. The fixed
        // start value gives the same bytes in every run.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Takes the place of the message boxes: it gives the preset answer at once and keeps what the user
// would have seen, so no test waits for a click.
class RecordingPrompt : public ICrashUploadPrompt
{
public:
    bool answer = true;
    std::vector<std::string> questions;
    std::vector<std::pair<bool, std::string>> results;

    bool askToSend(const QString& text, const QString& sendButton, const QString& dontSendButton) override
    {
        // Joins text and buttons as "text [send|don't send]", so one comparison covers all three.
        questions.push_back(text.toStdString() + " [" + sendButton.toStdString() + "|" + dontSendButton.toStdString() +
                            "]");
        return answer;
    }
    void showResult(bool success, const QString& text) override { results.emplace_back(success, text.toStdString()); }
};

class CrashDumpUploadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The prompt's boxes are widgets.
        zad::test::application();
    }

    void SetUp() override
    {
        // With a proxy set in the environment, requests to the loopback server could be sent
        // elsewhere.
        for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy"})
            ::unsetenv(proxy);
        // `mkdtemp` writes the real name over the X's in place, so the string has to be writable
        // and holds the folder's name afterwards.
        std::string pattern = (fs::temp_directory_path() / "zad-upload-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        fs::create_directories(m_dir / "files" / "logs");
        m_settings.filesFolder = CStringUtf8((m_dir / "files").string().append("/").c_str());
        m_settings.supportAddress = "help@example.com";
        CStringBundleHolder& holder = ::CStringBundle::globalInstance();
        // The bundle is shared by the whole process; the lock is held to the end of this method.
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.parse({"dlg.app-crashed.send-dump-message:=The client crashed. Send the report (%1 MB)?",
                             "dlg.app-crashed.btn-send-dump:=Send", "dlg.app-crashed.btn-dont-send-dump:=Don't send",
                             "dlg.app-crashed.sending-done-message:=Thank you.",
                             "dlg.app-crashed.sending-failed-message:=Sending failed: write to %1 and attach %2."});
    }

    void TearDown() override
    {
        {
            // The inner block gives the lock back before the files are removed.
            CStringBundleHolder& holder = ::CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(holder.lock);
            holder.bundle.clear();
        }
        fs::remove_all(m_dir);
    }

    fs::path files() const { return m_dir / "files"; }

    // Puts down the record and a log in the logs folder, as a crashed run would leave them. Each
    // stream is a temporary and closes at the end of its statement, so both files are complete on
    // return.
    void writeRecord(const std::string& bytes)
    {
        std::ofstream(files() / kRecord, std::ios::binary) << bytes;
        std::ofstream(files() / "logs" / "log1.txt") << "the crashed run's log\n";
    }

    // Builds the argument list as `main` would get it. The pointers borrow from `arguments`, which
    // outlives the call; the count bounds the list, as no null pointer is put at its end.
    CrashUploadOutcome offer(const std::vector<std::string>& arguments, ICrashDumpSender& sender)
    {
        std::vector<const char*> pointers;
        for (const std::string& argument : arguments)
            pointers.push_back(argument.c_str());
        return offerCrashDumpUpload(static_cast<int>(pointers.size()), pointers.data(), m_settings, m_prompt, sender);
    }

    // The loopback server's certificate is not one a system store knows, so the sender is given
    // the authority to trust. Another authority's name gives a sender that must refuse the server.
    static CQtCrashDumpSender trusting(const char* authority = "ca.pem")
    {
        return CQtCrashDumpSender(QSslCertificate::fromData(QByteArray::fromStdString(zad::test::certText(authority))));
    }

    CCrashUploadSettings m_settings;
    // Gathers over all offers of a test, so a test that makes several either resets it or counts
    // the total.
    RecordingPrompt m_prompt;
    fs::path m_dir;
};

TEST_F(CrashDumpUploadTest, TheRecordGoesPackedWithTheLastLogAndIsDeletedOnceTaken)
{
    zad::test::CapturedReports reports;
    // 1600000 bytes are 1.53 times 1048576, so the question has to say 1.5 MB; counted in millions
    // it would say 1.6.
    const std::string record = noise(1600000);
    writeRecord(record);
    HttpServer server(HttpAnswer::respond(200, "OK:0:SUCCESS"), HttpTls{zad::test::certText("server-with-key.pem")});
    m_settings.url = CStringUtf8(server.url("/crash").c_str());
    CQtCrashDumpSender sender = trusting();

    // Arguments of other kinds are passed over, and of two -dump arguments the first is taken.
    EXPECT_EQ(offer({"client", "-s=x", std::string("-dump=") + kRecord, "-dump=other"}, sender), CrashUploadOutcome::Sent);

    ASSERT_EQ(m_prompt.questions.size(), 1u);
    EXPECT_EQ(m_prompt.questions[0], "The client crashed. Send the report (1.5 MB)? [Send|Don't send]");
    EXPECT_EQ(m_prompt.results, (std::vector<std::pair<bool, std::string>>{{true, "Thank you."}}));
    EXPECT_FALSE(fs::exists(files() / kRecord));
    EXPECT_FALSE(fs::exists(files() / kArchive));
    // The waiting cursor has to be taken back once the sending is over, or it would stay on for
    // the whole program.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The crash is also reported as an event of its own, which names the record by its full path.
    const auto events = reports.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].get("message")->asString(), "Crash dump was detected");
    EXPECT_EQ(events[0].get("level")->asString(), "error");
    EXPECT_EQ(events[0].get("extra")->get("crashdumpname")->asString(), (files() / kRecord).string());

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    const auto parts = requests[0].multipartParts();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "version");
    EXPECT_EQ(parts[0].body, "8.1.1.10.158317");
    EXPECT_EQ(parts[1].name, "hash");
    // The form alone is checked here: 32 lower-case hexadecimal digits.
    EXPECT_TRUE(std::regex_match(parts[1].body, std::regex("[0-9a-f]{32}"))) << parts[1].body;
    EXPECT_EQ(parts[2].name, "dump");
    EXPECT_EQ(parts[2].fileName, kArchive);
    EXPECT_EQ(parts[2].contentType, "image/jpeg");

    std::ofstream(m_dir / "sent.zip", std::ios::binary) << parts[2].body;
    // Unpacks what the server received, not the local file, which is gone by now. The record has
    // to come first and the log second, and the record has to come back byte for byte.
    CArchive archive(CArchive::kRead, CStringUtf8((m_dir / "sent.zip").c_str()));
    ASSERT_EQ(archive.itemCount(), 2u);
    EXPECT_STREQ(archive.itemName(0).c_str(), kRecord);
    EXPECT_STREQ(archive.itemName(1).c_str(), "log1.txt");
    archive.extractItem(0, CStringUtf8((m_dir / "record.out").c_str()));
    EXPECT_EQ(readAll(m_dir / "record.out"), record);
}

TEST_F(CrashDumpUploadTest, OnlyTheSuccessReplyWithinTheTimeOutCounts)
{
    struct Case
    {
        const char* label;
        HttpAnswer answer;
        std::vector<std::int64_t> clockSteps;  // moved once the request has arrived
        bool sent;
    };
    // Success takes both the status and the text: a 500 with the right text fails, and so does a
    // 200 with another text. Case does not matter, as "ok:0:success" shows. An answer at 59
    // seconds still counts. The silent server is given up after 59 + 1 = 60 seconds, and the
    // trickling one after 29 + 29 + 2 = 60.
    const Case cases[] = {
        {"another body", HttpAnswer::respond(200, "OK:1:FAILURE"), {}, false},
        {"server error", HttpAnswer::respond(500, "OK:0:SUCCESS"), {}, false},
        {"a huge reply", HttpAnswer::respond(200, std::string(1 << 20, 'o')), {}, false},
        {"reset", HttpAnswer::reset(), {}, false},
        {"slow, within the time-out", HttpAnswer::late(200, "ok:0:success", 59000), {59000}, true},
        {"no answer", HttpAnswer::never(), {59000, 1000}, false},
        // Never silent for long, yet cut at the same time-out as silence.
        {"a byte every 29 s", HttpAnswer::trickle(200, 29000), {29000, 29000, 2000}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Starts the case with an empty record of questions and results, so the single result
        // expected below is this case's own.
        m_prompt = RecordingPrompt();
        writeRecord("record bytes");
        ManualClock clock;
        HttpServer server(c.answer, HttpTls{zad::test::certText("server-with-key.pem")});
        m_settings.url = CStringUtf8(server.url("/crash").c_str());
        CQtCrashDumpSender sender = trusting();
        // Moves the clock step by step once the request is in, a little real time apart.
        std::size_t step = 0;
        // `offer` blocks until it has an outcome, so the clock has to be moved from a timer that
        // fires while the sender waits in the event loop. Moving it before the request has arrived
        // would use up the time-out on the connection. One step a tick lets whatever falls due at
        // one step happen before the next.
        QTimer mover;
        QObject::connect(&mover, &QTimer::timeout, [&] {
            if (step < c.clockSteps.size() && !server.requests().empty())
                clock.advance(c.clockSteps[step++]);
        });
        mover.start(100);
        const std::int64_t started = clock.monotonicMs();

        EXPECT_EQ(offer({"client", std::string("-dump=") + kRecord}, sender),
                  c.sent ? CrashUploadOutcome::Sent : CrashUploadOutcome::Failed);
        // All steps have to be used up; one left over would mean that the sending ended earlier
        // than the case intends.
        EXPECT_EQ(step, c.clockSteps.size());
        // Failures without clock steps come from the reply itself and need no waiting, so the time
        // is checked for the others alone.
        if (!c.sent && !c.clockSteps.empty())
        {
            EXPECT_GE(clock.monotonicMs() - started, CQtCrashDumpSender::kTimeoutMs);
        }
        // After a failure the archive has to stay, since the message asks the user to attach it.
        EXPECT_EQ(fs::exists(files() / kArchive), !c.sent);
        ASSERT_EQ(m_prompt.results.size(), 1u);
        EXPECT_EQ(m_prompt.results[0].second,
                  c.sent ? "Thank you."
                         : "Sending failed: write to help@example.com and attach " + (files() / kArchive).string() + ".");
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Removes what a failed case left, so the next one packs into an empty place; after a
        // success there is nothing to remove, which is no error.
        fs::remove(files() / kArchive);
    }
}

TEST_F(CrashDumpUploadTest, OnlyAVerifiedHttpsServerGetsTheRecord)
{
    // Both servers would answer with success, so a failure below can only come from the sender's
    // refusal.
    HttpServer tls(HttpAnswer::respond(200, "OK:0:SUCCESS"), HttpTls{zad::test::certText("server-with-key.pem")});
    HttpServer plain(HttpAnswer::respond(200, "OK:0:SUCCESS"));
    struct Case
    {
        const char* label;
        std::string url;
        const char* authority;
    };
    // The last case has an empty address, which has to end as an ordinary failure with the archive
    // kept.
    const Case cases[] = {
        {"plain http", plain.url("/crash"), "ca.pem"},
        {"not trusted", tls.url("/crash"), "unknown-ca.pem"},
        {"no address", "", "ca.pem"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        writeRecord("record bytes");
        m_settings.url = CStringUtf8(c.url.c_str());
        CQtCrashDumpSender sender = trusting(c.authority);
        EXPECT_EQ(offer({"client", std::string("-dump=") + kRecord}, sender), CrashUploadOutcome::Failed);
        EXPECT_TRUE(fs::exists(files() / kArchive));
        fs::remove(files() / kArchive);
    }
    // The failed outcome alone would not show that nothing left the machine; the empty request
    // lists do.
    EXPECT_TRUE(plain.requests().empty());
    EXPECT_TRUE(tls.requests().empty());
}

TEST_F(CrashDumpUploadTest, DecliningKeepsTheArchiveAndTheNextStartDoesNotAsk)
{
    // The archive holds the record and the log: the owner's alone whatever the umask.
    const mode_t savedMask = ::umask(022);
    writeRecord("record bytes");
    HttpServer server(HttpAnswer::respond(200, "OK:0:SUCCESS"), HttpTls{zad::test::certText("server-with-key.pem")});
    m_settings.url = CStringUtf8(server.url("/crash").c_str());
    CQtCrashDumpSender sender = trusting();
    m_prompt.answer = false;
    // Declining comes after packing: the archive is there and the bare record is gone.
    EXPECT_EQ(offer({"client", std::string("-dump=") + kRecord}, sender), CrashUploadOutcome::Declined);
    ::umask(savedMask);
    EXPECT_TRUE(fs::exists(files() / kArchive));
    // An ordinary new file would get 0644 under this mask; read and write for the owner alone is
    // 0600.
    EXPECT_EQ(fs::status(files() / kArchive).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(files() / kRecord));
    // A user who has declined is not shown a result box as well.
    EXPECT_TRUE(m_prompt.results.empty());
    // Without a -dump argument the archive left in the folder is not looked for, so the question
    // count stays at one.
    EXPECT_EQ(offer({"client", "-s=x"}, sender), CrashUploadOutcome::NoDump);
    EXPECT_EQ(m_prompt.questions.size(), 1u);
    EXPECT_TRUE(server.requests().empty());
}

// The restart after a crash asks before any skin is read: the boxes speak the program's own
// English, never a raw key.
TEST_F(CrashDumpUploadTest, WithoutStringsTheBoxesUseTheProgramsOwnTexts)
{
    {
        // `SetUp` has loaded texts, so they have to be cleared again to stand for a start without
        // any.
        CStringBundleHolder& holder = ::CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
    }
    writeRecord(noise(1600000));
    // A plain HTTP address is refused without waiting, a quick way to reach the failure text as
    // well as the question.
    HttpServer plain(HttpAnswer::respond(200, "OK:0:SUCCESS"));
    m_settings.url = CStringUtf8(plain.url("/crash").c_str());
    CQtCrashDumpSender sender = trusting();
    EXPECT_EQ(offer({"client", std::string("-dump=") + kRecord}, sender), CrashUploadOutcome::Failed);

    ASSERT_EQ(m_prompt.questions.size(), 1u);
    EXPECT_EQ(m_prompt.questions[0],
              "Vantor Poker closed unexpectedly. A crash report of 1.5 MB was saved. Send it to us so that we can "
              "fix the problem? [Send report|Don't send]");
    ASSERT_EQ(m_prompt.results.size(), 1u);
    EXPECT_EQ(m_prompt.results[0].second, "The crash report could not be sent. Please write to help@example.com and "
                                          "attach the file " +
                                              (files() / kArchive).string() + ".");
}

// The program's own question box, with no strings loaded: its texts are words, and "Don't send"
// declines.
TEST_F(CrashDumpUploadTest, TheQuestionBoxShowsTheProgramsTextsBeforeAnySkin)
{
    {
        CStringBundleHolder& holder = ::CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
    }
    // 300000 divided by 1048576 is 0.29, shown as 0.3 MB.
    writeRecord(noise(300000));
    CQtCrashDumpSender sender = trusting();
    CMessageBoxCrashUploadPrompt prompt;
    std::string text;
    std::vector<std::string> buttons;
    // The box blocks the offer in an event loop of its own, so the look at it has to be scheduled
    // beforehand and runs inside that loop.
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        text = box->text().toStdString();
        for (QAbstractButton* button : box->buttons())
            buttons.push_back(button->text().toStdString());
        // Saves a picture of the box when the environment names a folder for it; otherwise this
        // step does nothing.
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
            box->grab().save(QString::fromUtf8(folder) + "/crash_upload_question.png");
        // The click closes the box, so it comes after the texts and the picture have been taken.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Don't send"))
                button->click();
    });
    std::vector<const char*> arguments = {"client", nullptr};
    // The string needs a name of its own: the argument list keeps a bare pointer to it until the
    // offer returns. `offer` is not used here because it always passes the recording prompt.
    const std::string dump = std::string("-dump=") + kRecord;
    arguments[1] = dump.c_str();
    EXPECT_EQ(offerCrashDumpUpload(2, arguments.data(), m_settings, prompt, sender), CrashUploadOutcome::Declined);
    EXPECT_EQ(text, "Vantor Poker closed unexpectedly. A crash report of 0.3 MB was saved. Send it to us so that we "
                    "can fix the problem?");
    // The platform's style decides the order of the buttons, so they are sorted before the
    // comparison.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Don't send", "Send report"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CrashDumpUploadTest, OnlyABareRecordNameIsTaken)
{
    zad::test::CapturedReports reports;
    // Both files really exist, so they are turned down for the way they are named and not because
    // they are missing.
    std::ofstream(m_dir / "DUMP-1.dmp") << "not ours";
    std::ofstream(files() / "logs" / "DUMP-2.dmp") << "not ours either";
    CQtCrashDumpSender sender = trusting();
    // In turn: an empty name, a way up out of the folder, an absolute path, a subfolder, and a
    // bare name with no file behind it.
    const std::string cases[] = {
        "-dump=",
        "-dump=../DUMP-1.dmp",
        "-dump=" + (m_dir / "DUMP-1.dmp").string(),
        "-dump=logs/DUMP-2.dmp",
        "-dump=DUMP-missing.dmp",
    };
    for (const std::string& argument : cases)
    {
        SCOPED_TRACE(argument);
        EXPECT_EQ(offer({"client", argument}, sender), CrashUploadOutcome::NoDump);
    }
    // A refused name has no side effects: no question, no reported event, and the files named keep
    // their contents.
    EXPECT_TRUE(m_prompt.questions.empty());
    EXPECT_TRUE(reports.events().empty());
    EXPECT_EQ(readAll(m_dir / "DUMP-1.dmp"), "not ours");
    EXPECT_EQ(readAll(files() / "logs" / "DUMP-2.dmp"), "not ours either");
}

TEST_F(CrashDumpUploadTest, TheBareRecordGoesWhenPackingFails)
{
    writeRecord("record bytes");
    // Something in the archive's place that cannot be replaced by a file.
    fs::create_directories(files() / kArchive / "x");
    HttpServer server(HttpAnswer::respond(200, "OK:0:SUCCESS"), HttpTls{zad::test::certText("server-with-key.pem")});
    m_settings.url = CStringUtf8(server.url("/crash").c_str());
    CQtCrashDumpSender sender = trusting();
    EXPECT_EQ(offer({"client", std::string("-dump=") + kRecord}, sender), CrashUploadOutcome::Sent);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The record goes under its own name with its bytes as they are, and the log is not part of
    // it.
    EXPECT_EQ(requests[0].part("dump").fileName, kRecord);
    EXPECT_EQ(requests[0].part("dump").body, "record bytes");
    // Once taken by the server the bare record is deleted just as a packed one would be, while the
    // folder in the archive's place is left alone.
    EXPECT_FALSE(fs::exists(files() / kRecord));
    EXPECT_TRUE(fs::is_directory(files() / kArchive / "x"));
}

}  // namespace
}  // namespace zad_crash_dump_upload_test

}  // namespace Poker::cc
