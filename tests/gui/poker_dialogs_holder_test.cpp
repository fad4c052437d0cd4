/*
 * Checks how the dialog holder maps IDs to dialog pointers: registering, replacing, renaming,
 * unregistering, prefix search and ordering by window. Before each test the fixture routes the
 * holder's warnings into a memory buffer, and reading that buffer empties it, so every log check
 * covers just the calls since the previous one. Dialogs do not enter the holder on construction;
 * the tests register them under IDs of their choice. Window-less dialogs are enough for the
 * bookkeeping, and real forms are used where windows are raised or sorted.
 */
#include "gui/poker_dialogs_holder.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "gui/poker_dialog.h"
#include "scl/widget_form.h"
#include "tests/support/captured_reports.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_poker_dialogs_holder_test
{

namespace
{

namespace logging = zad::base::logging;
using zad::base::CStringUtf8;
using Poker::gui::CPokerDialogsHolder;
using Poker::gui::IPokerDialog;

// Points to the appender created last and does not own it; it is valid for as long as the logging
// side keeps that appender.
std::atomic<logging::CBufferAppender*> g_buffer{nullptr};

class BufferFactory : public logging::IAppenderFactory
{
public:
    std::unique_ptr<logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                               const CStringUtf8& baseFolder) override
    {
        auto appender = std::make_unique<logging::CBufferAppender>(name, level, baseFolder);
        // The raw pointer is taken before the return hands ownership to the caller.
        g_buffer = appender.get();
        return appender;
    }
};

// The holder's category at warnings goes to one buffer, emptied here.
void captureHolderLog()
{
    // The static initialiser runs once per process, so the factory is registered a single time
    // although this function runs before every test.
    static const bool registered = [] {
        logging::CLoggingManager::instance().registerFactory("holderbuffer", std::make_unique<BufferFactory>());
        return true;
    }();
    (void)registered;
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8("<logging appenders='b' level='warn'><appender name='b' type='holderbuffer'/>"
                               "<logger prefix='GUI.PokerDialogsHolder' appenders='b' level='warn'/></logging>"));
    // With the level at "warn", an empty buffer later means that nothing was logged at warning
    // level or above.
    logging::CLoggingManager::instance().configure(document.root());
    ASSERT_NE(g_buffer.load(), nullptr);
    // Drops whatever configuring may have written, so that a test starts from an empty log.
    g_buffer.load()->take();
}

std::string takeLog()
{
    // The text is copied into the returned string before the temporary it comes from is destroyed.
    return g_buffer.load()->take().c_str();
}

// Counts matches that do not overlap: "aa" occurs twice in "aaaa". `part` must not be empty, or
// the search would never move on.
std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A window-less dialog: only its identity matters to the holder.
class BareDialog : public IPokerDialog
{
public:
    // Passing the holder does not register the dialog; a test has to call registerPokerDialog()
    // itself.
    explicit BareDialog(CPokerDialogsHolder* holder) : IPokerDialog(nullptr, nullptr, holder, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/bare"; }
    CStringUtf8 getDialogId() const override { return "bare"; }
};

// A Widgets dialog that records being forced to the front.
class FormDialog : public Poker::scl::CWidgetForm, public IPokerDialog
{
public:
    explicit FormDialog(CPokerDialogsHolder* holder) : IPokerDialog(nullptr, nullptr, holder, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/form"; }
    CStringUtf8 getDialogId() const override { return "form"; }
    void bringToFront(bool force) override
    {
        // The flag is stored, not just counted, so a test can tell a forced raise from an ordinary
        // one.
        broughtToFront.push_back(force);
        CWidgetForm::bringToFront(force);
    }
    std::vector<bool> broughtToFront;
};

class PokerDialogsHolderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Qt needs its application object before any widget is created, so this runs once ahead of
        // the suite's tests.
        zad::test::application();
    }
    void SetUp() override { captureHolderLog(); }

    // Declared before the two dialogs that keep its address, and so destroyed after them.
    CPokerDialogsHolder holder;
    BareDialog a{&holder};
    BareDialog b{&holder};
};

TEST_F(PokerDialogsHolderTest, RegistersFindsAndWarnsOnTheSameDialogTwice)
{
    holder.registerPokerDialog(&a, "lobby");
    EXPECT_EQ(holder.findPokerDialog("lobby", false), &a);
    EXPECT_EQ(takeLog(), "");

    // The same pointer under the same ID changes nothing: one entry remains and one warning is
    // written.
    holder.registerPokerDialog(&a, "lobby");
    EXPECT_EQ(holder.dialogCount(), 1u);
    const std::string log = takeLog();
    EXPECT_EQ(occurrences(log, "duplicate registration attempt!\n"), 1u) << log;
    EXPECT_EQ(occurrences(log, "WARN"), 1u) << log;
}

TEST_F(PokerDialogsHolderTest, RegisteringUnderASecondIdMovesTheDialog)
{
    holder.registerPokerDialog(&a, "first");
    holder.registerPokerDialog(&a, "second");
    // The old key has to go, or one dialog would sit under two IDs and closing it would leave a
    // stale entry.
    EXPECT_EQ(holder.findPokerDialog("first", false), nullptr);
    EXPECT_EQ(holder.findPokerDialog("second", false), &a);
    EXPECT_EQ(holder.dialogCount(), 1u);
    EXPECT_EQ(occurrences(takeLog(), "duplicate registration attempt - the Ptr already registered with another ID!!!\n"),
              1u);
}

TEST_F(PokerDialogsHolderTest, AnotherDialogUnderTheSameIdReplacesItAndIsReportedOnce)
{
    // Created before the registrations, so that the report raised by the second one is caught.
    zad::test::CapturedReports reports;
    holder.registerPokerDialog(&a, "cashier");
    holder.registerPokerDialog(&b, "cashier");
    EXPECT_EQ(holder.findPokerDialog("cashier", false), &b);
    const std::string log = takeLog();
    EXPECT_EQ(occurrences(log, "another dialog with the same ID exists!!!\n"), 1u) << log;
    EXPECT_EQ(occurrences(log, "ERROR"), 1u) << log;
    const auto events = reports.events();
    // The size is asserted before the first event is indexed.
    ASSERT_EQ(events.size(), 1u);
    ASSERT_NE(events[0].get("message"), nullptr);
    EXPECT_EQ(events[0].get("message")->asString(),
              "CPokerDialogsHolder::registerPokerDialog: Another dialog with the same ID exists");

    // The replaced dialog closes and unregisters with the ID: the entry goes although it holds b.
    holder.unregisterPokerDialog(&a, "cashier", 0);
    EXPECT_EQ(holder.findPokerDialog("cashier", false), nullptr);
    EXPECT_EQ(holder.dialogCount(), 0u);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(PokerDialogsHolderTest, UnregisterFallsBackToThePointer)
{
    holder.registerPokerDialog(&a, "news");
    holder.registerPokerDialog(&b, "help");

    // Unknown ID and unknown pointer: nothing happens, nothing is written.
    BareDialog stranger(&holder);
    // Both lookups, first by ID and then by pointer, find nothing, and that is not treated as an
    // error.
    holder.unregisterPokerDialog(&stranger, "other", 1);
    EXPECT_EQ(holder.dialogCount(), 2u);
    EXPECT_EQ(takeLog(), "");

    // No entry is called "renamed", so the holder searches by pointer and removes the one under
    // "news". The other dialog keeps its place.
    holder.unregisterPokerDialog(&a, "renamed", 1);
    EXPECT_EQ(holder.findPokerDialog("news", false), nullptr);
    EXPECT_EQ(holder.findPokerDialog("help", false), &b);
    char hex[32];
    // The log shows the address in uppercase hex without a prefix, so the expected text is
    // formatted in the same way.
    std::snprintf(hex, sizeof(hex), "%llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&a)));
    const std::string log = takeLog();
    const std::string expected = std::string("unregisterPokerDialog: ") + hex + ", ID: renamed, type: ";
    EXPECT_NE(log.find(expected), std::string::npos) << log;
    // Checked apart from the text before it, so whatever the log puts between "type: " and the
    // class name does not matter.
    EXPECT_NE(log.find("BareDialog - found by Ptr!!!\n"), std::string::npos) << log;
}

TEST_F(PokerDialogsHolderTest, ChangeIdReplacesSilentlyOrWarnsWhenUnknown)
{
    holder.registerPokerDialog(&a, "table_7");
    holder.registerPokerDialog(&b, "table_9");
    // The new ID is already taken by b. The rename overwrites that entry without a log line,
    // unlike registering a second dialog under a used ID, and the count drops from two to one.
    holder.changePokerDialogId("table_7", "table_9");
    EXPECT_EQ(holder.findPokerDialog("table_9", false), &a);
    EXPECT_EQ(holder.findPokerDialog("table_7", false), nullptr);
    EXPECT_EQ(holder.dialogCount(), 1u);
    EXPECT_EQ(takeLog(), "");

    holder.changePokerDialogId("gone", "table_1");
    // Renaming an unknown ID only warns; it does not create an entry under the new one.
    EXPECT_EQ(holder.dialogCount(), 1u);
    EXPECT_EQ(occurrences(takeLog(), "changePokerDialogId: gone - not found!\n"), 1u);
}

TEST_F(PokerDialogsHolderTest, KeysAreOrderedByUnsignedBytes)
{
    // The pointer scan goes in key order: "a" < "ab" < "\xC3\xA9" (a byte above 0x7F sorts last).
    BareDialog c(&holder);
    // As a signed char the byte 0xC3 is -61 and would sort ahead of 'a' (97); as an unsigned one
    // it is 195 and sorts last.
    holder.registerPokerDialog(&c, "\xC3\xA9");
    holder.registerPokerDialog(&a, "ab");
    holder.registerPokerDialog(&b, "a");
    // "missing" is not a key, so the entry is found by its pointer, after the scan has passed the
    // other two.
    holder.unregisterPokerDialog(&c, "missing", 0);
    EXPECT_EQ(holder.findPokerDialog("\xC3\xA9", false), nullptr);
    EXPECT_EQ(holder.dialogCount(), 2u);
}

TEST_F(PokerDialogsHolderTest, IdsStartingWithAPrefixComeInByteOrder)
{
    BareDialog c(&holder);
    // Registered out of order, so the sorted result must come from the keys and not from the order
    // of the calls.
    holder.registerPokerDialog(&a, "12_e_1");
    holder.registerPokerDialog(&b, "12_e_0");
    holder.registerPokerDialog(&c, "123_e_0");
    const std::vector<zad::base::CStringUtf8> ids = holder.idsStartingWith("12_e_");
    // "123_e_0" shares "12" with the prefix but has '3' where '_' is needed, so it is left out.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(std::string(ids[0].c_str()), "12_e_0");
    EXPECT_EQ(std::string(ids[1].c_str()), "12_e_1");
    EXPECT_EQ(holder.idsStartingWith("1").size(), 3u);
    EXPECT_TRUE(holder.idsStartingWith("2").empty());
    // A prefix longer than the ID it starts with matches nothing.
    EXPECT_TRUE(holder.idsStartingWith("12_e_1x").empty());
    EXPECT_EQ(holder.idsStartingWith("").size(), 3u);
}

TEST_F(PokerDialogsHolderTest, DestructorClearsOnlyLiveDialogs)
{
    auto owner = std::make_unique<CPokerDialogsHolder>();
    BareDialog kept(owner.get());
    auto gone = std::make_unique<BareDialog>(owner.get());
    owner->registerPokerDialog(&kept, "kept");
    owner->registerPokerDialog(gone.get(), "gone");
    gone.reset();
    // No dialog lives at this address, so the answer has to come from comparing addresses, without
    // reading through the pointer.
    EXPECT_FALSE(IPokerDialog::isAlive(reinterpret_cast<IPokerDialog*>(0x10)));
    owner.reset();  // a sanitized build would catch a write through the deleted dialog
    // The surviving dialog's back pointer is cleared, so it cannot call into the destroyed holder
    // later.
    EXPECT_EQ(kept.holder(), nullptr);
}

TEST(PokerDialogsHolderTexts, DecimalIds)
{
    EXPECT_EQ(Poker::gui::toDecimalString(0), "0");
    // The largest 32-bit unsigned value; a conversion through a signed type would print "-1".
    EXPECT_EQ(Poker::gui::toDecimalString(4294967295u), "4294967295");
    EXPECT_EQ(Poker::gui::decimalTextWithPSuffix(1207), "1207_p");
}

// Adds nothing to the base fixture; it gives the tests with real windows a suite name of their
// own.
class PokerDialogsHolderWindowsTest : public PokerDialogsHolderTest
{
};

TEST_F(PokerDialogsHolderWindowsTest, FindBringsTheFormToFrontOnlyWhenAsked)
{
    FormDialog dialog(&holder);
    dialog.createTopLevel(nullptr);
    holder.registerPokerDialog(&dialog, "form");

    EXPECT_EQ(holder.findPokerDialog("form", false), &dialog);
    EXPECT_TRUE(dialog.broughtToFront.empty());
    EXPECT_EQ(holder.findPokerDialog("form", true), &dialog);
    // Exactly one raise, and a forced one: the lookup with false before it left the list empty.
    EXPECT_EQ(dialog.broughtToFront, std::vector<bool>{true});
    EXPECT_EQ(holder.findPokerDialog("unknown", true), nullptr);
    EXPECT_EQ(dialog.broughtToFront.size(), 1u);
    // The holder belongs to the fixture and outlives this local dialog, so the entry is removed
    // first.
    holder.unregisterPokerDialog(&dialog, "form", 0);
}

TEST_F(PokerDialogsHolderWindowsTest, SortPutsTopLevelWindowsInTheApplicationsOrder)
{
    FormDialog first(&holder);
    FormDialog second(&holder);
    FormDialog child(&holder);
    FormDialog hidden(&holder);
    first.createTopLevel(nullptr);
    second.createTopLevel(nullptr);
    hidden.createTopLevel(nullptr);
    // Embedded in `first`, so it is not a top-level window even when shown.
    child.createChild(&first);
    first.showWindow(true);
    second.showWindow(true);
    child.showWindow(true);

    const QWindowList windows = QGuiApplication::topLevelWindows();
    // Gives the window's place in Qt's top-level list, or -1 if it is not there; the two checks
    // below rule that out before the ranks are compared.
    auto rank = [&](FormDialog& dialog) {
        return windows.indexOf(qobject_cast<QWidget*>(dialog.object())->windowHandle());
    };
    ASSERT_GE(rank(first), 0);
    ASSERT_GE(rank(second), 0);
    // Qt's order is not assumed: the ranks decide which form should come first.
    FormDialog& earlier = rank(first) < rank(second) ? first : second;
    FormDialog& later = rank(first) < rank(second) ? second : first;

    // The two visible top-level forms start at the end and in reverse, so both have to move. `a`
    // has no window at all, and the order of the remaining three is not checked.
    std::vector<IPokerDialog*> list{&child, &hidden, &a, &later, &earlier};
    holder.sortByWindowOrder(list);
    EXPECT_EQ(list[0], &earlier);
    EXPECT_EQ(list[1], &later);

    // A list of one must come back unchanged.
    std::vector<IPokerDialog*> one{&later};
    holder.sortByWindowOrder(one);
    EXPECT_EQ(one, std::vector<IPokerDialog*>{&later});
}

}  // namespace

}  // namespace zad_poker_dialogs_holder_test
