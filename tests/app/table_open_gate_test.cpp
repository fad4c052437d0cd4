/*
 * Puts CTableOpenGate through the reasons a table may fail to open: a window already showing, a
 * tag mismatch, the window limit, a declined confirmation, a cancelled password and a refused
 * continuation. The gate asks the application through ITableOpenSteps, so RecordingSteps scripts
 * the answers and logs the calls, and the tests compare openTable's result with those logs.
 * Message texts come from the global string bundle, which the fixture has to fill before each
 * test. During a password wait the gate calls waitRound repeatedly, and the answer arrives from
 * inside that call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/table_open_gate.h"
#include "config/core/string_bundle.h"
#include "protocol/records/table_info.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_open_gate_test
{

namespace
{

using Poker::cc::CTableOpenGate;
using zad::base::CStringUtf8;

// Records what the gate asked of the application and answers as scripted.
class RecordingSteps : public Poker::cc::ITableOpenSteps
{
public:
    // Logs the key even when nothing is open under it. True tells the gate that a window came
    // forward, which makes openTable return false without continuing.
    bool raiseTableWindow(const CStringUtf8& key) override
    {
        raised.push_back(key.c_str());
        return openKeys.count(key.c_str()) != 0;
    }
    CStringUtf8 playerTag() override { return tag; }
    std::uint32_t countLimitedWindows() override { return open; }
    std::int32_t maxTableDialogs() override { return limit; }
    void forgetWaitingTable(std::uint32_t tableId) override { forgotten.push_back(tableId); }
    bool hasParentDialog() override { return parent; }
    void showInformation(const CStringUtf8& text, const CStringUtf8& caption) override
    {
        boxes.push_back(std::string("info:") + caption.c_str() + ":" + text.c_str());
    }
    void showWarning(const CStringUtf8& text, const CStringUtf8& caption) override
    {
        boxes.push_back(std::string("warning:") + caption.c_str() + ":" + text.c_str());
    }
    // Hands over the scripted password even when the answer is no, so ignoring it is left to the
    // gate.
    bool confirmPlayNow(const Poker::CTableInfo&, CStringUtf8& password) override
    {
        ++playNowAsked;
        password = playNowPassword;
        return playNowAccepted;
    }
    // Stores the callback and returns at once, like a dialog that stays open; the answer comes
    // later out of waitRound. The callback is not cleared afterwards, so a test can still call it
    // once openTable has returned.
    void askTablePassword(const Poker::CTableInfo&, PasswordDone done) override
    {
        ++passwordAsked;
        pendingPassword = std::move(done);
    }
    // The hook runs before the answer is given, so on round 1 it finds the gate still waiting.
    // Testing for exactly 3 gives the answer once, however many rounds follow.
    void waitRound() override
    {
        ++rounds;
        if (duringWait)
            duringWait();
        // The player answers on the third round.
        if (rounds == 3 && pendingPassword)
            pendingPassword(passwordConfirmed, "secret");
    }
    // Logs before returning the scripted result, so a refused continuation leaves an entry too:
    // table 7 with the password secret gives 7:secret.
    bool continueOpening(const Poker::CTableInfo& table, const CStringUtf8& password) override
    {
        opened.push_back(std::to_string(table.m_id) + ":" + password.c_str());
        return continuationResult;
    }

    std::set<std::string> openKeys;
    CStringUtf8 tag;
    std::uint32_t open = 0;
    // The largest signed 32-bit value, so the limit plays no part unless a test sets it.
    std::int32_t limit = 2147483647;
    bool parent = true;
    bool playNowAccepted = true;
    CStringUtf8 playNowPassword;
    bool passwordConfirmed = true;
    bool continuationResult = true;
    // Called on every round, so a hook that should act once has to check rounds itself.
    std::function<void()> duringWait;

    std::vector<std::string> raised;
    std::vector<std::uint32_t> forgotten;
    std::vector<std::string> boxes;
    std::vector<std::string> opened;
    int playNowAsked = 0;
    int passwordAsked = 0;
    int rounds = 0;
    Poker::cc::ITableOpenSteps::PasswordDone pendingPassword;
};

// The bundle is global to the process, hence the clearing on both sides of a test: earlier entries
// cannot satisfy a lookup here, and these do not reach tests that run later.
class TableOpenGateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& holder = CStringBundle::globalInstance();
        // Held to the end of the function, so clearing and refilling are one step for anyone else
        // taking this lock.
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
        holder.bundle.addEntry("error-message.too-many-open-tables", "No more than %1 tables");
        holder.bundle.addEntry("dlg.mainlobby.error.tags-mismatch", "Not your club");
        holder.bundle.addEntry("common-string.server", "Server");
    }
    void TearDown() override
    {
        auto& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
    }

    // Without flags the table has no password and its window key has no entry number. The entry
    // count of 2 matters once a case sets kFlagF.
    static Poker::CTableInfo table(std::uint32_t id)
    {
        Poker::CTableInfo info;
        info.m_id = id;
        info.m_flags = 0;
        info.m_ffMaxEntries = 2;
        return info;
    }

    // Shared by all cases of a test's loop, so a waiting state left behind by one case would
    // disturb the next.
    CTableOpenGate m_gate;
    RecordingSteps m_steps;
};

// With kFlagF the window key ends in the entry number, and a window of another entry blocks as
// well: asking for entry 1 while 7_e_0 is open returns false. The search stays within the table's
// count, so with two entries an open 7_e_2 is not found and the table opens.
TEST_F(TableOpenGateTest, AnOpenWindowOfAnyEntryComesForwardInstead)
{
    struct Case
    {
        const char* name;
        std::uint32_t flags;
        std::uint32_t entry;
        const char* openKey;
        bool opens;
    };
    const Case cases[] = {
        {"same window", 0, 0, "7_e", false},
        {"other entry", Poker::CTableInfoPermanent::kFlagF, 1, "7_e_0", false},
        {"entry beyond the table's count", Poker::CTableInfoPermanent::kFlagF, 0, "7_e_2", true},
        {"nothing open", Poker::CTableInfoPermanent::kFlagF, 1, "", true},
    };
    for (const Case& c : cases)
    {
        RecordingSteps steps;
        steps.openKeys.insert(c.openKey);
        auto info = table(7);
        info.m_flags = c.flags;
        EXPECT_EQ(m_gate.openTable(info, c.entry, steps), c.opens) << c.name;
        EXPECT_EQ(steps.opened.size(), c.opens ? 1u : 0u) << c.name;
        EXPECT_TRUE(steps.boxes.empty()) << c.name;
    }
}

// A mismatch refuses only if the tour is 0, a tag is required and the table's tag is not blank. "
// VIP " matches vip, two spaces trim to nothing and let gold in, and tour 55 opens despite
// different tags.
TEST_F(TableOpenGateTest, TagsOfCashTablesAreComparedTrimmedAndWithoutCase)
{
    struct Case
    {
        std::uint32_t tour;
        bool required;
        const char* tableTag;
        const char* playerTag;
        bool opens;
    };
    const Case cases[] = {
        {0, true, " VIP ", "vip", true},  {0, true, "VIP", "gold", false}, {0, true, "  ", "gold", true},
        {0, false, "VIP", "gold", true},  {55, true, "VIP", "gold", true},
    };
    for (const Case& c : cases)
    {
        RecordingSteps steps;
        steps.tag = c.playerTag;
        auto info = table(7);
        info.m_tour = c.tour;
        info.m_requirePlayerTag = c.required;
        info.m_tag = c.tableTag;
        EXPECT_EQ(m_gate.openTable(info, 0, steps), c.opens) << c.tableTag << "/" << c.playerTag;
        EXPECT_EQ(steps.boxes, c.opens ? std::vector<std::string>{} : std::vector<std::string>{"info:Server:Not your club"});
    }
}

// Refusal starts when the open count reaches the limit: 3 of 4 opens, 4 of 4 does not. Without a
// parent dialog the box is left out, yet the opening still fails and the waiting table is still
// forgotten. As an unsigned number -1 is 4294967295, so 9 stays below it.
TEST_F(TableOpenGateTest, TheWindowLimitRefusesWithTheLimitInTheText)
{
    struct Case
    {
        std::uint32_t open;
        std::int32_t limit;
        bool parent;
        bool opens;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {3, 4, true, true, {}},
        {4, 4, true, false, {"warning:Vantor Poker:No more than 4 tables"}},
        {9, 4, false, false, {}},
        // Compared unsigned: a negative limit never refuses.
        {9, -1, true, true, {}},
    };
    for (const Case& c : cases)
    {
        RecordingSteps steps;
        steps.open = c.open;
        steps.limit = c.limit;
        steps.parent = c.parent;
        EXPECT_EQ(m_gate.openTable(table(7), 0, steps), c.opens) << c.open << "/" << c.limit;
        EXPECT_EQ(steps.boxes, c.boxes);
        EXPECT_EQ(steps.forgotten, c.opens ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{7});
    }
}

// The confirmation takes the place of the password dialog, so passwordAsked stays 0 even for a
// private table. Its password is passed on only with kFlagPrivate: the same scripted text gives
// 7:typed with the bit and 7: without it.
TEST_F(TableOpenGateTest, PlayNowTablesAreConfirmedAndUseTheConfirmationsPassword)
{
    struct Case
    {
        bool accepted;
        bool passwordBit;
        bool opens;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {false, false, false, {}},
        {true, false, true, {"7:"}},
        {true, true, true, {"7:typed"}},
    };
    for (const Case& c : cases)
    {
        RecordingSteps steps;
        steps.playNowAccepted = c.accepted;
        steps.playNowPassword = "typed";
        auto info = table(7);
        info.m_balancedMode = 'P';
        if (c.passwordBit)
            info.m_flags |= Poker::CTableInfoPermanent::kFlagPrivate;
        EXPECT_EQ(m_gate.openTable(info, 0, steps), c.opens);
        EXPECT_EQ(steps.opened, c.opened);
        EXPECT_EQ(steps.passwordAsked, 0);
    }
}

// Success needs both a confirmed password and an accepted continuation. In the second case the
// continuation is reached and logged, and its false becomes the result; in the third the cancelled
// dialog keeps it from being called.
TEST_F(TableOpenGateTest, PasswordTablesWaitForTheDialog)
{
    struct Case
    {
        bool confirmed;
        bool continuation;
        bool opens;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {true, true, true, {"7:secret"}},
        {true, false, false, {"7:secret"}},
        {false, true, false, {}},
    };
    for (const Case& c : cases)
    {
        RecordingSteps steps;
        steps.passwordConfirmed = c.confirmed;
        steps.continuationResult = c.continuation;
        auto info = table(7);
        info.m_flags |= Poker::CTableInfoPermanent::kFlagPrivate;
        EXPECT_EQ(m_gate.openTable(info, 0, steps), c.opens);
        EXPECT_EQ(steps.opened, c.opened);
        // The wait has to end on the round that brought the answer, and the key must be released
        // afterwards, also after a cancel.
        EXPECT_EQ(steps.rounds, 3);
        EXPECT_FALSE(m_gate.isWaiting("7_e"));
        // A late second answer of the same dialog changes nothing.
        steps.pendingPassword(true, "again");
        // The late callback runs after openTable has returned, so whatever it touches must outlive
        // that call. In the cancelled case the list stays empty although this answer says yes.
        EXPECT_EQ(steps.opened, c.opened);
    }
}

// The wait can let the same table be requested again. The nested call must return false without a
// second password question, while the outer call still gets its answer on round 3 and opens the
// table once.
TEST_F(TableOpenGateTest, ASecondOpeningDuringThePasswordWaitIsRefused)
{
    auto info = table(7);
    info.m_flags |= Poker::CTableInfoPermanent::kFlagPrivate;
    std::vector<bool> nested;
    m_steps.duringWait = [&] {
        if (m_steps.rounds == 1)
        {
            nested.push_back(m_gate.isWaiting("7_e"));
            nested.push_back(m_gate.openTable(info, 0, m_steps));
        }
    };
    EXPECT_TRUE(m_gate.openTable(info, 0, m_steps));
    EXPECT_EQ(nested, (std::vector<bool>{true, false}));
    EXPECT_EQ(m_steps.passwordAsked, 1);
    EXPECT_EQ(m_steps.opened, std::vector<std::string>{"7:secret"});
}

}  // namespace

// The second attempt uses the same gate and steps, so a refusal must not leave anything behind
// that blocks a retry. Both the plain and the confirmed path have to pass the continuation's false
// on.
TEST_F(TableOpenGateTest, AnOpeningTheModelRefusedIsNotReportedAsGoneAhead)
{
    for (const bool playNow : {false, true})
    {
        RecordingSteps steps;
        steps.playNowAccepted = true;
        steps.continuationResult = false;
        auto info = table(7);
        if (playNow)
            info.m_balancedMode = CTableOpenGate::kPlayNowMode;
        EXPECT_FALSE(m_gate.openTable(info, 0, steps)) << playNow;
        EXPECT_EQ(steps.opened, std::vector<std::string>{"7:"}) << playNow;
        steps.continuationResult = true;
        EXPECT_TRUE(m_gate.openTable(info, 0, steps)) << playNow;
    }
}

}  // namespace zad_table_open_gate_test
