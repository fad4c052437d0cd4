// Where the lobby's tabs find the nodes of their hosted information panels and their positions.
#include "tournaments/lobby/tournament_lobby_info_hosting.h"

#include <fstream>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "gui/res_data_provider.h"
#include "gui/res_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_info_hosting_test
{

namespace
{

using zad::base::CStringUtf8;

// Panel nodes under a dialog's lobby panel and its status page, under a one-component tab and at
// the root, with state variants in both places and a position node with a variant.
const char* const kSkin = R"(<skin>
  <dlg>
    <lobby-panel>
      <level-info-panel/>
      <entries-info-panel state="G"/>
      <entries-info-panel/>
      <status_panel>
        <prize-pool-info-panel state="L"/>
        <prize-pool-info-panel/>
        <stacks-info-panel state="R"/>
        <entries-info-panel-pos><pos x="1" y="2"/></entries-info-panel-pos>
        <entries-info-panel-pos state="L"><pos x="3" y="4"/></entries-info-panel-pos>
      </status_panel>
    </lobby-panel>
  </dlg>
  <tab><stacks-info-panel/></tab>
  <stacks-info-panel/>
  <structure-info-panel state="G"/>
</skin>)";

class InfoHostingTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const std::string file = m_dir.path().toStdString() + "/res.xml";
        std::ofstream(file) << kSkin;
        m_provider.setRoot(CStringUtf8(m_dir.path().toStdString().c_str()));
        m_loader.load(CStringUtf8(file.c_str()));
    }

    QTemporaryDir m_dir;
    Poker::gui::CResFSDataProvider m_provider;
    Poker::gui::CResLoader m_loader{&m_provider, nullptr};
};

TEST_F(InfoHostingTest, TheNodeSearchTakesTheFirstNodeTheSkinHas)
{
    struct Case
    {
        const char* base;
        const char* name;
        std::int32_t state;
        const char* expected;
    };
    const Case cases[] = {
        // 1. base + name + selector
        {"/dlg/lobby-panel/status_panel", "/prize-pool-info-panel", 'L',
         "/dlg/lobby-panel/status_panel/prize-pool-info-panel[state=L]"},
        // 2. base + name when the state has no variant
        {"/dlg/lobby-panel/status_panel", "/prize-pool-info-panel", 'R',
         "/dlg/lobby-panel/status_panel/prize-pool-info-panel"},
        // 3. parent + name + selector
        {"/dlg/lobby-panel/status_panel", "/entries-info-panel", 'G',
         "/dlg/lobby-panel/entries-info-panel[state=G]"},
        // 4. parent + name
        {"/dlg/lobby-panel/status_panel", "/entries-info-panel", 'R', "/dlg/lobby-panel/entries-info-panel"},
        {"/dlg/lobby-panel/status_panel", "/level-info-panel", 'U', "/dlg/lobby-panel/level-info-panel"},
        // The plain path names any element of that name, a variant of another state too.
        {"/dlg/lobby-panel/status_panel", "/stacks-info-panel", 'L',
         "/dlg/lobby-panel/status_panel/stacks-info-panel"},
        // 5. nothing: the panel's own node
        {"/dlg/lobby-panel/status_panel", "/structure-info-panel", 'G', ""},
        // A one-component base looks only below itself, never at the root.
        {"/tab", "/stacks-info-panel", 'R', "/tab/stacks-info-panel"},
        {"/nothing", "/stacks-info-panel", 'R', ""},
        {"/nothing", "/structure-info-panel", 'G', ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(std::string(Poker::forms::resolveInfoPanelNode(m_loader, c.base, c.name, c.state).c_str()),
                  c.expected)
            << c.base << c.name << " " << static_cast<char>(c.state);
    }
}

TEST_F(InfoHostingTest, APositionNodeWithThePanelsSelectorWinsOverThePlainOne)
{
    const CStringUtf8 base = "/dlg/lobby-panel/status_panel";
    EXPECT_STREQ(Poker::forms::statePositionNode(m_loader, base, "entries-info-panel-pos", 'L').c_str(),
                 "/dlg/lobby-panel/status_panel/entries-info-panel-pos[state=L]");
    EXPECT_STREQ(Poker::forms::statePositionNode(m_loader, base, "entries-info-panel-pos", 'R').c_str(),
                 "/dlg/lobby-panel/status_panel/entries-info-panel-pos");
    EXPECT_STREQ(Poker::forms::statePositionNode(m_loader, base, "entries-info-panel-pos", 'U').c_str(),
                 "/dlg/lobby-panel/status_panel/entries-info-panel-pos");
    EXPECT_STREQ(Poker::forms::atTopPositionNode(base, "level-info-panel-pos", true).c_str(),
                 "/dlg/lobby-panel/status_panel/level-info-panel-pos[atTop=true]");
    EXPECT_STREQ(Poker::forms::atTopPositionNode(base, "level-info-panel-pos", false).c_str(),
                 "/dlg/lobby-panel/status_panel/level-info-panel-pos[atTop=false]");
}

}  // namespace

}  // namespace zad_tournament_lobby_info_hosting_test
