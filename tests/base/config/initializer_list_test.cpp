#include "base/config/initializer_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/configurable.h"
#include "base/exception.h"
#include "tests/base/config/log_lines.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::config::zad_initializer_list_test
{
namespace
{

using zad::test::levelOfLine;
using Journal = std::vector<std::string>;

// Writes "+name" when started, "-name" when stopped, "~name" when deleted.
class CJournalInit : public IInitializable
{
public:
    CJournalInit(const char* name, Journal& journal) : IInitializable(CStringUtf8(name)), m_journal(journal) {}
    ~CJournalInit() override { m_journal.push_back(std::string("~") + m_name.c_str()); }

    void initialize() override
    {
        m_journal.push_back(std::string("+") + m_name.c_str());
        if (m_failStart)
            m_failStart();
    }
    void shutdown() override
    {
        m_journal.push_back(std::string("-") + m_name.c_str());
        if (m_failStop)
            m_failStop();
    }

    std::function<void()> m_failStart;
    std::function<void()> m_failStop;

private:
    Journal& m_journal;
};

std::string configErrorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const EConfigException& e)
    {
        return e.what();
    }
    return "no error";
}

const char kCannotInit[] = "Subsystem cannot be initialized (already initialized or shuted down)";
const char kCannotStop[] = "Subsystem cannot be shuted down (not initialized)";

TEST(InitializerList, StartsInOrderAndStopsInReversePastAFailure)
{
    Journal journal;
    {
        CInitializerList list;
        auto* a = new CJournalInit("InitA", journal);
        auto* b = new CJournalInit("InitB", journal);
        CJournalInit c("InitC", journal);
        b->m_failStop = [] { throw EInitException("Cannot clean up"); };
        list.add(a, true);
        list.add(nullptr, false);
        list.add(b, true);
        list.add(&c, false);

        list.initializeAll();
        EXPECT_TRUE(list.isInitialized());
        EXPECT_EQ(journal, (Journal{"+InitA", "+InitB", "+InitC"}));
        list.shutdownAll();
        EXPECT_TRUE(list.isShutDown());
        EXPECT_EQ(journal, (Journal{"+InitA", "+InitB", "+InitC", "-InitC", "-InitB", "-InitA"}));

        list.shutdownAll();  // nothing the second time
        EXPECT_EQ(journal.size(), 6u);
        EXPECT_EQ(configErrorOf([&] { list.initializeAll(); }), kCannotInit);
        // The owned ones are still there for whoever kept their address.
        EXPECT_STREQ(a->name().c_str(), "InitA");
        EXPECT_STREQ(b->name().c_str(), "InitB");
        journal.clear();
    }
    // InitC (not owned, declared after the list) goes first; the list deletes its owned ones.
    EXPECT_EQ(journal, (Journal{"~InitC", "~InitA", "~InitB"}));

    EXPECT_EQ(levelOfLine("Zad.Config", "Initializing: InitA"), "INFO ");
    EXPECT_EQ(levelOfLine("Zad.Config", "Initialized: InitC"), "INFO ");
    EXPECT_EQ(levelOfLine("Zad.Config", "All libraries have been initialized"), "INFO ");
    EXPECT_EQ(levelOfLine("Zad.Config", "Shuting down: InitB"), "INFO ");
    EXPECT_EQ(levelOfLine("Zad.Config", "Shut down: InitA"), "INFO ");
    EXPECT_EQ(levelOfLine("Zad.Config", "Shut down: InitB"), "missing");
    EXPECT_EQ(levelOfLine("Zad.Config", "Failed shut down of InitB Exception zad::base::config::EInitException "
                                        "caught. Message: Cannot clean up"),
              "ERROR");
    EXPECT_EQ(levelOfLine("Zad.Config", "All libraries have been shut down"), "INFO ");
}

TEST(InitializerList, MisuseRaises)
{
    Journal journal;
    CInitializerList list;
    list.add(new CJournalInit("Once", journal), true);
    EXPECT_EQ(configErrorOf([&] { list.shutdownAll(); }), kCannotStop);
    list.initializeAll();
    EXPECT_EQ(configErrorOf([&] { list.initializeAll(); }), kCannotInit);
    EXPECT_EQ(journal, (Journal{"+Once"}));
}

TEST(InitializerList, AFailedStartIsFatalAndRaised)
{
    struct Case
    {
        std::function<void()> raise;
        const char* line;
    };
    const Case cases[] = {
        {[] { throw EInitException("Cannot init sockets Win32 library"); },
         "Failed initialization of StartB Exception zad::base::config::EInitException caught. Message: Cannot "
         "init sockets Win32 library"},
        {[] { throw 1; }, "Failed initialization of StartB2 Unknown exception caught."},
    };
    int round = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Journal journal;
        CInitializerList list;
        auto* a = new CJournalInit("StartA", journal);
        auto* b = new CJournalInit(round++ == 0 ? "StartB" : "StartB2", journal);
        b->m_failStart = c.raise;
        list.add(a, true);
        list.add(b, true);
        list.add(new CJournalInit("StartC", journal), true);
        bool raised = false;
        try
        {
            list.initializeAll();
        }
        catch (const EInitException&)
        {
            raised = true;
        }
        catch (int)
        {
            raised = true;
        }
        EXPECT_TRUE(raised);
        EXPECT_FALSE(list.isInitialized());
        EXPECT_EQ(levelOfLine("Zad.Config", c.line), "FATAL");
        // The list never started, so it cannot be stopped.
        EXPECT_EQ(configErrorOf([&] { list.shutdownAll(); }), kCannotStop);
        EXPECT_EQ(journal, (Journal{"+StartA", "+" + std::string(b->name().c_str())}));
    }
}

}  // namespace
}  // namespace zad::base::config::zad_initializer_list_test
