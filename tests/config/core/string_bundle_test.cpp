/*
 * Checks how a string bundle parses "key:=text" lines, reports bad ones, and answers look-ups by
 * key with a language suffix and numbered arguments. The load tests write files into a TempFolder,
 * load them into a local bundle and read the log through LogCapture. The look-up tests share the
 * one global holder, so they fill it through setGlobal() or under its lock before asking for
 * texts. Bad lines are logged and skipped, while a file that cannot be opened raises an exception.
 */
#include "config/core/string_bundle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logging_manager.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_string_bundle_test
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

namespace
{

// A temporary folder removed with the fixture.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp() replaces the six X characters in place, which is why the pattern is a mutable
        // string and becomes the path afterwards.
        std::string pattern = ::testing::TempDir() + "string_bundle_XXXXXX";
        m_path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempFolder()
    {
        // The overload with an error code does not report file system errors by throwing, which
        // matters in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = m_path + "/" + name;
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned. Binary mode keeps line ends and zero bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Lines that the process's loggers wrote since the mark (nothing configures logging here, so
// they stay in the start-up buffer).
class LogCapture
{
public:
    // The mark is the length of the log so far, so the object has to be created before the action
    // whose messages are wanted.
    LogCapture() : m_mark(text().size()) {}
    std::string lines() const { return text().substr(m_mark); }

    std::vector<int> encodingErrorLines() const
    {
        std::vector<int> numbers;
        // The regex iterators point into this string, so it must be a named local that outlives
        // the loop.
        const std::string log = lines();
        static const std::regex pattern("Encoding error at line ([0-9]+): ");
        for (auto it = std::sregex_iterator(log.begin(), log.end(), pattern); it != std::sregex_iterator(); ++it)
            numbers.push_back(std::stoi((*it)[1]));
        return numbers;
    }
    int count(const std::string& needle) const
    {
        const std::string log = lines();
        int n = 0;
        for (auto pos = log.find(needle); pos != std::string::npos; pos = log.find(needle, pos + 1))
            ++n;
        return n;
    }

private:
    static std::string text()
    {
        const CStringUtf8 all = zad::base::logging::CLoggingManager::instance().startupText();
        return std::string(all.c_str(), all.size());
    }
    std::size_t m_mark;
};

std::string textOf(const CStringBundle& bundle, const char* key)
{
    const CStringUtf8& text = bundle.getText(key);
    return std::string(text.c_str(), text.size());
}

struct ParseCase
{
    const char* name;
    std::string file;
    std::vector<std::pair<const char*, std::string>> texts;
    std::vector<const char*> absent;
    std::vector<int> errorLines;
    int duplicateWarnings;
};

TEST(StringBundleLoad, FileGrammarAndBadLines)
{
    // Error lines count from 0 and include empty lines. The literal after the UTF-8 mark is split
    // because the f of "first" would otherwise be read as another hexadecimal digit. The row with
    // a zero byte passes its length, 10, since the text would end at that byte without it. In the
    // broken sequence row the line end after the lone lead byte must survive, or "b:=2" would be
    // swallowed by the bad line before it.
    const ParseCase cases[] = {
        {"blanks around the separator belong to key and value", "k := v\n", {{"k ", " v"}}, {"k"}, {}, 0},
        {"the first separator splits", "a:=b:=c=d\n", {{"a", "b:=c=d"}}, {}, {}, 0},
        {"escapes", "e:=x\\ny\\%z\\=\\\\w\\t|\\r|\\v|\\q\n",
         {{"e", "x\ny%z=\\w\t|\r|\v|q"}}, {}, {}, 0},
        {"trailing backslash dropped", "t:=end\\\nu:=\\\n", {{"t", "end"}, {"u", ""}}, {}, {}, 0},
        {"keys are not unescaped", "a\\n:=1\n", {{"a\\n", "1"}}, {}, {}, 0},
        {"backslash before a non-ASCII letter", "ok:=1\nbad:=x\\\xC3\xA9y\nafter:=2\n",
         {{"ok", "1"}, {"after", "2"}}, {"bad"}, {1}, 0},
        {"non-ASCII text without escape", "name:=Caf\xC3\xA9 \xE2\x82\xAC\n", {{"name", "Caf\xC3\xA9 \xE2\x82\xAC"}}, {}, {}, 0},
        {"UTF-8 mark removed from line 0", "\xEF\xBB\xBF" "first:=1\nsecond:=2\n",
         {{"first", "1"}, {"second", "2"}}, {"\xEF\xBB\xBF" "first"}, {}, 0},
        {"UTF-8 mark with a bad line 0", "\xEF\xBB\xBF" "first:=1\xFF\nsecond:=2\n",
         {{"second", "2"}}, {"first"}, {0}, 0},
        {"UTF-16 marks removed from line 0 only", "\xFF\xFEk:=v\n\xFE\xFFm:=w\nn:=x\n",
         {{"k", "v"}, {"n", "x"}}, {}, {1}, 0},
        {"CR LF line ends", "a:=1\r\nb:=2\r\nc:=x\ry\r\n", {{"a", "1"}, {"b", "2"}, {"c", "xy"}}, {}, {}, 0},
        {"stray bytes 0xFF and 0xA9", "a:=x\xFFy\nb:=\xA9\nc:=ok\n\xA9:=key\n", {{"c", "ok"}}, {"a", "b"}, {0, 1, 3}, 0},
        {"empty lines count", "\n\nx:=\xFF\ny:=1\n", {{"y", "1"}}, {"x"}, {2}, 0},
        {"a zero byte ends a line", std::string("a:=1\0b:=2\n", 10), {{"a", "1"}, {"b", "2"}}, {}, {}, 0},
        {"a broken sequence keeps the line end after it", "a:=\xC3\nb:=2\nc:=\xE2\x82\r\nd:=4\n",
         {{"b", "2"}, {"d", "4"}}, {"a", "c"}, {0, 2}, 0},
        {"a sequence cut off by the end of the file", "a:=1\nb:=\xE2\x82", {{"a", "1"}}, {"b"}, {1}, 0},
        {"line without separator", "lonely\n", {{"lonely", ""}}, {}, {}, 0},
        {"first definition wins", "a:=1\na:=2\nb:=3\n", {{"a", "1"}, {"b", "3"}}, {}, {}, 1},
        {"last line without line end", "a:=1\nb:=2", {{"a", "1"}, {"b", "2"}}, {}, {}, 0},
    };
    TempFolder folder;
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("strings.txt", c.file);
        LogCapture log;
        CStringBundle bundle;
        bundle.load(path.c_str());
        for (const auto& [key, text] : c.texts)
        {
            EXPECT_TRUE(bundle.hasText(key)) << key;
            EXPECT_EQ(textOf(bundle, key), text) << key;
        }
        for (const char* key : c.absent)
            EXPECT_FALSE(bundle.hasText(key)) << key;
        // The size check makes the texts column complete: an entry the row does not list fails the
        // case.
        EXPECT_EQ(bundle.size(), c.texts.size());
        EXPECT_EQ(log.encodingErrorLines(), c.errorLines);
        EXPECT_EQ(log.count("Duplicate key in Strings bundle found; ignored: "), c.duplicateWarnings);
    }
}

TEST(StringBundleLoad, ReportsTheBadLineEscapedAndAsEvent)
{
    TempFolder folder;
    const std::string path = folder.write("strings.txt", "a:=1\nb:=x\xFFy\\\xC3\xA9\n");
    auto& settings = zad::base::logging::CEventReportSettings::instance();
    settings.setEnabled(true);
    zad::base::logging::reporter::clearCapturedEvents();
    LogCapture log;

    CStringBundle bundle;
    bundle.load(path.c_str());
    settings.setEnabled(false);

    // The stray byte is shown as an escape while the valid letter stays as it is, so the logged
    // text remains valid UTF-8. The line has two faults, a stray byte and an escaped non-ASCII
    // letter, but yields one event.
    EXPECT_NE(log.lines().find("[Poker.Config.CStringBundle] Encoding error at line 1: \"b:=x\\xFFy\\\xC3\xA9\""),
              std::string::npos)
        << log.lines();
    const auto events = zad::base::logging::reporter::capturedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].get("message")->asString(), "Encoding error");
    const auto* extra = events[0].get("extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->get("line")->asString(), "1");
    EXPECT_EQ(extra->get("text")->asString(), "b:=x\\xFFy\\\xC3\xA9");
}

TEST(StringBundleLoad, DuplicateWarningNamesTheKey)
{
    LogCapture log;
    CStringBundle bundle;
    bundle.parse({"dup:=1", "dup:=2"});
    EXPECT_EQ(textOf(bundle, "dup"), "1");
    // The line end in the needle makes sure that the key is named in full and nothing follows it.
    EXPECT_EQ(log.count("Duplicate key in Strings bundle found; ignored: dup\n"), 1);
}

TEST(StringBundleLoad, ParseRejectsZeroBytesInsideALine)
{
    // Lines handed over directly (not read from a file) may carry zero bytes; they would cut
    // the stored text, so the line is an encoding error.
    LogCapture log;
    CStringBundle bundle;
    // The length 6 carries the zero byte into the string. In a file the same byte would end the
    // line and leave "a" defined as 1.
    bundle.parse({CStringUtf8("a:=1\0x", 6), "b:=2"});
    EXPECT_FALSE(bundle.hasText("a"));
    EXPECT_EQ(textOf(bundle, "b"), "2");
    EXPECT_EQ(log.encodingErrorLines(), std::vector<int>{0});
}

TEST(StringBundleLoad, AddEntryRejectsEscapedNonAscii)
{
    CStringBundle bundle;
    // Called directly, addEntry() throws where parse() logs the line and goes on. The failed call
    // must not claim the key, or the first definition would win over the valid one below.
    EXPECT_THROW(bundle.addEntry("k", "\\\xC3\xA9"), zad::base::EEncodingException);
    EXPECT_FALSE(bundle.hasText("k"));
    bundle.addEntry("k", "a\\tb");
    EXPECT_EQ(textOf(bundle, "k"), "a\tb");
}

TEST(StringBundleLoad, MissingFileRaisesOpenErrorAndLeavesBundleEmpty)
{
    TempFolder folder;
    CStringBundle bundle;
    bundle.load(folder.write("strings.txt", "a:=1\n").c_str());
    // The bundle has to hold something first, otherwise the check at the end could not show that a
    // failed load drops the old content.
    ASSERT_EQ(bundle.size(), 1u);

    const std::string missing = folder.path() + "/none/strings.txt";
    try
    {
        bundle.load(missing.c_str());
        FAIL() << "no error";
    }
    catch (const zad::base::EOSError& e)
    {
        // Searching backwards from position 0 tests for a prefix; the rest of the message is left
        // open.
        EXPECT_EQ(std::string(e.what()).rfind("Open file '" + missing + "'", 0), 0u) << e.what();
    }
    EXPECT_TRUE(bundle.empty());
}

TEST(StringBundleLoad, ReloadReplacesTheWholeContent)
{
    TempFolder folder;
    CStringBundle bundle;
    bundle.load(folder.write("a.txt", "a:=1\nshared:=A\n").c_str());
    bundle.load(folder.write("b.txt", "b:=2\nshared:=B\n").c_str());
    EXPECT_FALSE(bundle.hasText("a"));
    EXPECT_EQ(textOf(bundle, "shared"), "B");
    bundle.load(folder.write("empty.txt", "").c_str());
    EXPECT_TRUE(bundle.empty());
}

// Sets the global holder's content and language for one test.
void setGlobal(const std::vector<CStringUtf8>& lines, const char* suffix)
{
    // The holder keeps its content after a test, so each user sets both lines and suffix. The lock
    // covers the two changes together, so a reader that takes it cannot see new texts with the old
    // language.
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    CCriticalSectionLock lock(holder.lock);
    holder.bundle.parse(lines);
    holder.suffix = suffix;
}

TEST(StringBundleLookup, LanguageVariantFirstThenKeyThenTheKeyItself)
{
    struct Case
    {
        const char* suffix;
        std::vector<CStringUtf8> lines;
        const char* expected;
        bool has;
    };
    // With "de" the key "title.de" is tried before "title", and a key found under neither name is
    // returned as its own text. The last row separates empty from missing: a line without a
    // separator defines an empty text, so hasString() is true.
    const Case cases[] = {
        {"de", {"title:=Title", "title.de:=Titel"}, "Titel", true},
        {"fr", {"title:=Title", "title.de:=Titel"}, "Title", true},
        {"", {"title:=Title", "title.de:=Titel"}, "Title", true},
        {"de", {"title.de:=Titel"}, "Titel", true},
        {"fr", {"title.de:=Titel"}, "title", false},
        {"de", {}, "title", false},
        {"de", {"title"}, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.suffix) + " / " + std::to_string(c.lines.size()));
        setGlobal(c.lines, c.suffix);
        EXPECT_EQ(CStringBundle::getGlobalText("title"), c.expected);
        EXPECT_EQ(hasString("title"), c.has);
        EXPECT_EQ(getLanguageCode(), c.suffix);
    }
}

TEST(StringBundleLookup, ArgumentSubstitution)
{
    setGlobal({"two:=Seat %1 of %2", "tail:=100%", "pct:=50%% of %1%1", "none:=plain"}, "");
    struct Case
    {
        const char* key;
        const char* arg;
        const char* expected;
    };
    // One argument fills each %1. A percent sign before another character is dropped and that
    // character kept, so "%2" leaves "2" and "%%" leaves one sign; at the end of the text it
    // vanishes. A missing key is substituted like a text, and an argument of "%1" is not expanded
    // again.
    const Case cases[] = {
        {"two", "3", "Seat 3 of 2"},
        {"tail", "3", "100"},
        {"pct", "x", "50% of xx"},
        {"none", "3", "plain"},
        {"missing.%1", "3", "missing.3"},
        {"two", "%1", "Seat %1 of 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(getStringWithArg(c.key, c.arg), c.expected);
        EXPECT_EQ(CStringBundle::globalTextWithArg(c.key, c.arg), c.expected);
    }
    EXPECT_EQ(CStringBundle::globalTextWithArg("two", nullptr), "Seat  of 2");
}

TEST(StringBundleLookup, GlobalTextWithSeveralArgumentsUsesTheLanguageVariant)
{
    setGlobal({"seat:=Seat %1 of %2", "seat.de:=Platz %1 von %2", "five:=%5%4%3%2%1%6"}, "de");
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((CStringBundle::getGlobalTextWithArgs<int, int>("seat", 3, 9)), "Platz 3 von 9");
    EXPECT_EQ((CStringBundle::getGlobalTextWithArgs<CStringUtf8, int, CStringUtf8, unsigned, int>(
                  "five", CStringUtf8("a"), -2, CStringUtf8("c"), 4u, 5)),
              "54c-2a6");
    setGlobal({"seat:=Seat %1 of %2"}, "");
    EXPECT_EQ((CStringBundle::getGlobalTextWithArgs<CStringUtf8, int>("seat", CStringUtf8("x"), 2)), "Seat x of 2");
}

// The observer is a plain function without state of its own, so the keys it hears of are kept in
// this shared list, which a test clears first.
std::vector<std::string>& toldKeys()
{
    static std::vector<std::string> keys;
    return keys;
}

// Records the key and looks another text up: the observer runs outside the bundle's lock.
void tellMissing(const CStringUtf8& key)
{
    toldKeys().emplace_back(key.c_str(), key.size());
    // This key must exist in the bundle: a miss here would call the observer again from within
    // itself.
    EXPECT_EQ(CStringBundle::getGlobalText("seat"), "Platz");
}

TEST(StringBundleLookup, TheObserverIsToldOfEveryKeyAGlobalLookUpMisses)
{
    setGlobal({"seat:=Seat", "seat.de:=Platz", "only.de:=Nur"}, "de");
    toldKeys().clear();
    CStringBundle::setMissingTextObserver(&tellMissing);
    EXPECT_EQ(CStringBundle::getGlobalText("seat"), "Platz");
    EXPECT_EQ(CStringBundle::getGlobalText("only"), "Nur");
    // Asking whether a text exists is not reported, so "dlg.missing" appears once in the list,
    // from the look-up below.
    EXPECT_FALSE(hasString("dlg.missing"));
    EXPECT_EQ(CStringBundle::getGlobalText("dlg.missing"), "dlg.missing");
    EXPECT_EQ(getStringWithArg("dlg.missing-%1", "x"), "dlg.missing-x");
    // The observer stays set for the whole process until it is removed; the look-up after this
    // shows that no more keys are recorded.
    CStringBundle::setMissingTextObserver(nullptr);
    EXPECT_EQ(CStringBundle::getGlobalText("dlg.after"), "dlg.after");
    // The second key still has its %1, since the observer is given the key as it was asked for,
    // before substitution.
    EXPECT_EQ(toldKeys(), (std::vector<std::string>{"dlg.missing", "dlg.missing-%1"}));
}

TEST(StringBundleLookup, LookupsDuringALockedReloadSeeAWholeBundle)
{
    TempFolder folder;
    std::string a, b;
    // Two files with the same keys but different texts. Their size gives a load some length, and
    // the readers ask for the first and last key, so a half-filled bundle would return a key in
    // place of "A" or "B".
    for (int i = 0; i < 2000; ++i)
    {
        a += "k" + std::to_string(i) + ":=A\n";
        b += "k" + std::to_string(i) + ":=B\n";
    }
    const std::string pathA = folder.write("a.txt", a);
    const std::string pathB = folder.write("b.txt", b);
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    {
        // The first load comes before any reader starts, so the keys exist from the first look-up
        // on.
        CCriticalSectionLock lock(holder.lock);
        holder.suffix = "de";
        holder.bundle.load(pathA.c_str());
    }

    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::atomic<int> lookups{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
    {
        readers.emplace_back([&] {
            while (!done.load())
            {
                for (const char* key : {"k0", "k1999"})
                {
                    const CStringUtf8 text = CStringBundle::getGlobalText(key);
                    if (text != "A" && text != "B")
                        ++bad;
                    if (!hasString(key))
                        ++bad;
                }
                ++lookups;
            }
        });
    }
    for (int round = 0; round < 20; ++round)
    {
        // load() empties the bundle before it fills it, so the lock has to be held across the
        // whole call.
        CCriticalSectionLock lock(holder.lock);
        holder.bundle.load((round % 2 == 0 ? pathB : pathA).c_str());
    }
    // Waits until the readers have made 100 passes in total; without this the reloads could end
    // before a reader had run at all.
    while (lookups.load() < 100)
        std::this_thread::yield();
    done = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace

}  // namespace zad_string_bundle_test
