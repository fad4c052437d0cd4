// What a skin lacks is reported once, and the windows still show the readers' fallbacks.
#include "gui/skin_gaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/critical_section.h"
#include "gui/skin_ls.h"
#include "scl/button.h"
#include "scl/widget_form.h"
#include "tests/gui/test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skin_gaps_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::gui::SkinGap;
using Poker::gui::SkinGapKind;

// Turns each gap into its kind name, a space and what is missing, as in "string
// common-string.button.yes". The order is kept, so one comparison checks kinds, names and the
// order of reporting.
std::vector<std::string> gapTexts(const std::vector<SkinGap>& gaps)
{
    std::vector<std::string> texts;
    for (const SkinGap& gap : gaps)
        texts.push_back(std::string(Poker::gui::skinGapKindName(gap.kind)) + " " + gap.what.c_str());
    return texts;
}

// A reader with a strings holder that these tests leave empty, so a look-up goes on to the global
// strings and ends at the key itself.
class SkinTexts : public Poker::gui::CSkinLS
{
public:
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }
    // Mutable because the const getSkinStrings hands it out as a non-const reference.
    mutable CStringBundleHolder m_holder;
};

// Gives each test an empty list of gaps and a global bundle with one known key, and drops both
// afterwards, since gaps and global strings outlive the fixture object.
class SkinGapsTest : public skin_test::ClientSkinTest
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        // A gap is reported once per process, so one already reported before this test could
        // otherwise be missing from its list.
        Poker::gui::clearSkinGaps();
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        global.bundle.parse({"common-string.button.ok:=OK"});
    }
    void TearDown() override
    {
        Poker::gui::clearSkinGaps();
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        ClientSkinTest::TearDown();
    }
};

// The check goes by shape alone: a dot is needed, with something on both sides of it, and no
// spaces. "well-known" fails for want of a dot, not for its hyphen, as "common-string.button.ok"
// passes. "e.g.", ".a" and "a..b" each have an empty part, while the number "3.5" counts as a key.
TEST(SkinGapKeys, TellsKeysFromTexts)
{
    struct Case
    {
        const char* text;
        bool key;
    };
    for (const Case& c : {Case{"common-string.button.ok", true}, Case{"dlg.a", true}, Case{"a_b.c1", true},
                          Case{"OK", false}, Case{"Leave the table now?", false}, Case{"well-known", false},
                          Case{"e.g.", false}, Case{"...", false}, Case{".a", false}, Case{"a..b", false},
                          Case{"", false}, Case{"3.5", true}, Case{"a.b c", false}})
        EXPECT_EQ(Poker::gui::looksLikeStringKey(c.text), c.key) << c.text;
}

// Taking the gaps empties the list but does not forget what was reported: the look-up after the
// take still returns the key and adds nothing.
TEST_F(SkinGapsTest, AMissingKeyShowsItselfAndIsReportedOnce)
{
    SkinTexts texts;
    EXPECT_EQ(std::string(texts.getString("common-string.button.ok").c_str()), "OK");
    EXPECT_EQ(std::string(texts.getString("common-string.button.yes").c_str()), "common-string.button.yes");
    EXPECT_EQ(std::string(texts.getString("common-string.button.yes").c_str()), "common-string.button.yes");
    // A text that is no key passes through without a report.
    EXPECT_EQ(std::string(texts.getString("Leave the table?").c_str()), "Leave the table?");
    EXPECT_EQ(gapTexts(Poker::gui::takeSkinGaps()), std::vector<std::string>{"string common-string.button.yes"});
    EXPECT_TRUE(Poker::gui::takeSkinGaps().empty()) << "taken gaps are not given twice";
    texts.getString("common-string.button.yes");
    EXPECT_TRUE(Poker::gui::takeSkinGaps().empty()) << "a gap is reported once per process";
}

// The program's global look-ups (the texts made outside the windows' skin readers) report the
// keys the strings lack too, once, from any thread; a held key, a probe and a plain text do not.
TEST_F(SkinGapsTest, AGlobalLookUpOfAMissingKeyIsAGap)
{
    EXPECT_EQ(std::string(CStringBundle::getGlobalText("common-string.button.ok").c_str()), "OK");
    // This probes the same key that is looked up below. Its later report shows that the probe did
    // not use up the key's single report.
    EXPECT_FALSE(hasString("dlg.table.no-such-text"));
    EXPECT_EQ(std::string(CStringBundle::getGlobalText("Plain words").c_str()), "Plain words");
    EXPECT_TRUE(Poker::gui::takeSkinGaps().empty());

    EXPECT_EQ(std::string(CStringBundle::getGlobalText("dlg.table.no-such-text").c_str()), "dlg.table.no-such-text");
    // The missing key serves as its own template. It has no "%1", so the argument "7" leaves no
    // trace in the result.
    EXPECT_EQ(std::string(getStringWithArg("dlg.lobby.with-arg", "7").c_str()), "dlg.lobby.with-arg");
    std::thread other([] { CStringBundle::getGlobalTextWithArgs("dlg.worker.text", 3); });
    // Joining before the gaps are taken makes sure the worker's gap is in the list, and in third
    // place.
    other.join();
    CStringBundle::getGlobalText("dlg.table.no-such-text");
    EXPECT_EQ(gapTexts(Poker::gui::takeSkinGaps()),
              (std::vector<std::string>{"string dlg.table.no-such-text", "string dlg.lobby.with-arg",
                                        "string dlg.worker.text"}));
}

// A node without a picture gives one gap, the path with "/img" added. A node whose file cannot be
// had gives two: first the file name, then the path.
TEST_F(SkinGapsTest, AButtonWithoutItsPictureNamesItsNodeAndTheMissingFile)
{
    Poker::scl::CWidgetForm form;
    form.createTopLevel(nullptr);
    std::unique_ptr<Poker::scl::IButton> bare(Poker::scl::IButton::createInstance(0, nullptr, false, false));
    m_loader.applyButtonProperties(&form, 1, "/message_box/btn_bare", 0, "Caption", *bare, "", true);
    std::unique_ptr<Poker::scl::IButton> missing(Poker::scl::IButton::createInstance(0, nullptr, false, false));
    m_loader.applyButtonProperties(&form, 2, "/message_box/btn_missing", 0, "Caption", *missing, "", true);
    EXPECT_EQ(gapTexts(Poker::gui::takeSkinGaps()),
              (std::vector<std::string>{"picture /message_box/btn_bare/img", "picture missing.png",
                                        "picture /message_box/btn_missing/img"}));
    // Release the buttons while the form they were set up on still has its window. Left to the end
    // of the scope, they would be deleted after destroyWindow.
    bare.reset();
    missing.reset();
    form.destroyWindow();
}

TEST_F(SkinGapsTest, ANodeTheSetUpReadsIsAGapButAnOptionalProbeIsNot)
{
    EXPECT_FALSE(m_loader.hasNode("/no_such_form_xphone"));
    EXPECT_FALSE(m_loader.hasNode("/no_such_form/btn_ok"));
    EXPECT_TRUE(Poker::gui::takeSkinGaps().empty());
    // The path was probed above without a report. The read reports it although the call ends in an
    // exception.
    EXPECT_ANY_THROW(m_loader.findNode("/no_such_form/btn_ok"));
    EXPECT_NO_THROW(m_loader.findNode("/message_box"));
    EXPECT_EQ(gapTexts(Poker::gui::takeSkinGaps()), std::vector<std::string>{"node /no_such_form/btn_ok"});
}

// While a walk records, each node the loader found is kept once under the path asked for, sorted;
// a missing node and a probe are not reads, and nothing is kept once recording stops.
TEST_F(SkinGapsTest, ARecordingKeepsTheNodesFoundOnceAndSorted)
{
    // Called only to empty the list, so that reads kept earlier cannot disturb the checks below.
    Poker::gui::takeSkinReads();
    m_loader.findNode("/message_box");
    EXPECT_TRUE(Poker::gui::takeSkinReads().empty()) << "recorded while off";
    Poker::gui::setSkinReadRecording(true);
    m_loader.findNode("/message_box");
    EXPECT_ANY_THROW(m_loader.findNode("/no_such_form/btn_ok"));
    EXPECT_FALSE(m_loader.hasNode("/no_such_form"));
    EXPECT_TRUE(m_loader.hasNode("/message_box"));
    // Reads from a node that is already recorded, which must not give it a second entry.
    m_loader.getAttribute("/message_box", "windowType");
    // Read last but expected first, so the result cannot simply be in the order of reading.
    m_loader.findNode("/icon");
    // The switch belongs to no fixture object, so leaving it on could carry the recording into
    // later tests.
    Poker::gui::setSkinReadRecording(false);
    m_loader.findNode("/test_dialog");
    EXPECT_EQ(Poker::gui::takeSkinReads(), (std::vector<std::string>{"/icon", "/message_box"}));
    EXPECT_TRUE(Poker::gui::takeSkinReads().empty()) << "taken twice";
}

}  // namespace

}  // namespace zad_skin_gaps_test
