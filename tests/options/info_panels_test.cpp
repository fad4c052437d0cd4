// The lobby's info button and its menu on both back ends over the test skin: the menu opens
// beside the button and closes on a second click or a resize, shows only the buttons its node
// has, and its buttons open the rules page, the support dialog and the about box (recorded) and
// leave it open.
#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "datamodel/client_data_model.h"
#include "options/info_panels.h"
#include "scl/quick_window.h"
#include "tests/options/options_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_info_panels_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::spinUntil;
using optionstest::str;
using Poker::forms::IInfoButtonPanel;
using Poker::forms::IInfoSelectionPanel;

// A top-level window on the lobby's node that can hold panels. Base chooses the back end, so the
// same steps run over widgets and over Qt Quick.
template <typename Base>
class LobbyHost : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    explicit LobbyHost(Poker::cdm::CClientDataModel* model) : Base(model, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/mainlobby"; }
    CStringUtf8 getDialogId() const override { return "info host"; }
};

// Replaces what the menu's buttons do with lambdas that append a line to actions, so a test can
// check which ones ran, in which order and with what arguments.
class InfoPanelsTest : public optionstest::OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        Poker::forms::CInfoMenuActions record;
        record.openRules = [this](Poker::cdm::CClientDataModel*, const CStringUtf8& address) {
            actions.push_back("rules " + str(address));
        };
        record.runSupport = [this](Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*, Poker::scl::IForm* owner) {
            // The text tells whether the menu passed a form as owner, which decides what the
            // support dialog opens over. The about action does the same.
            actions.push_back(owner != nullptr ? "support over the menu" : "support");
        };
        record.runAbout = [this](Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*, Poker::scl::IForm* owner) {
            actions.push_back(owner != nullptr ? "about over the menu" : "about");
        };
        Poker::forms::setInfoMenuActions(record);
    }
    void TearDown() override
    {
        // The recorders capture this fixture and the actions are set globally, so they must be
        // taken out before the fixture is destroyed.
        Poker::forms::setInfoMenuActions({});
        OptionsTest::TearDown();
    }
    void setGameRules(const char* url)
    {
        // The address is pasted into an XML attribute without escaping, so it must not contain a
        // quote, an ampersand or an angle bracket.
        const std::string text = std::string("<mini-config><custom-options><option name=\"gameRulesURL\" value=\"") +
                                 url + "\"/></custom-options><rate-table/></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        model->miniConfig().load(document.root());
    }

    // Walks one button through its whole life: open, use the entries, close by a click, open
    // again, close by a resize. The kind must fit HostBase: 0 with the widgets dialog, 1 with the
    // Quick one.
    template <typename HostBase>
    void drive(std::int32_t kind, const char* name)
    {
        setGameRules("https://rules.example.org/poker");
        LobbyHost<HostBase> host(model.get());
        host.createTopLevel(nullptr);
        host.showWindow(true);
        // The host runs the lambda to make the panel and gives it back through destroyPanel() at
        // the end.
        Poker::gui::IPokerPanel* made = host.createPanel(
            &host,
            [&] {
                return Poker::forms::createInfoButtonPanel(kind, model.get(), nullptr,
                                                           CStringUtf8("/mainlobby/info-button-panel"));
            },
            true, false);
        ASSERT_NE(made, nullptr) << name;
        made->panelWindow()->showWindow(true);
        auto* button = dynamic_cast<IInfoButtonPanel*>(made);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->button->isCheckable());
        // Calls the button's handler directly instead of sending a mouse event, then lets the
        // event loop run so that the menu can appear or go.
        const auto click = [&] {
            dynamic_cast<Poker::scl::IButtonEvents*>(button)->onClick(button->button.get());
            spinFor(60);
        };
        click();
        auto* menu = dynamic_cast<IInfoSelectionPanel*>(button->selectionPanel);
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_TRUE(button->button->isChecked());
        EXPECT_EQ(str(menu->menuDialog().getSkinNodeName()), "/mainlobby/info-selection-panel");
        for (Poker::scl::IButton* entry : {menu->gameRulesButton.get(), menu->contactUsButton.get(),
                                           menu->aboutButton.get()})
            EXPECT_TRUE(entry->buttonWindow()->isValid()) << name;
        menu->onClick(menu->gameRulesButton.get());
        menu->onClick(menu->contactUsButton.get());
        menu->onClick(menu->aboutButton.get());
        spinFor(30);
        // Comparing the whole list checks the order as well, and that each action ran exactly
        // once.
        EXPECT_EQ(actions, (std::vector<std::string>{"rules https://rules.example.org/poker", "support over the menu",
                                                     "about over the menu"}))
            << name;
        EXPECT_NE(button->selectionPanel, nullptr) << name << ": the menu stays open";

        click();
        // The closing may need further turns of the event loop, so this waits for it.
        EXPECT_TRUE(spinUntil([&] { return button->selectionPanel == nullptr; })) << name;
        EXPECT_FALSE(button->button->isChecked());

        click();
        ASSERT_NE(button->selectionPanel, nullptr);
        dynamic_cast<Poker::scl::IForm*>(button)->formSizeChanged(Poker::scl::CSize(40, 20), Poker::scl::CSize(50, 30));
        // Checked without spinning: a resize has to drop the menu before formSizeChanged()
        // returns, unlike the click above.
        EXPECT_EQ(button->selectionPanel, nullptr);
        EXPECT_FALSE(button->button->isChecked());
        // Lets work left over from the closing run before the panel itself is destroyed.
        spinFor(60);
        host.destroyPanel(made);
    }
    std::vector<std::string> actions;
};

TEST_F(InfoPanelsTest, TheWidgetsButtonOpensTheMenuWhoseButtonsActAndLeaveItOpen)
{
    drive<Poker::gui::CWidgetPokerDialog>(0, "widgets");
}

TEST_F(InfoPanelsTest, TheQuickButtonOpensTheMenuWhoseButtonsActAndLeaveItOpen)
{
    drive<Poker::gui::CQuickPokerDialog>(1, "quick");
}

TEST_F(InfoPanelsTest, AMenuShowsOnlyTheButtonsItsNodeHas)
{
    LobbyHost<Poker::gui::CWidgetPokerDialog> host(model.get());
    host.createTopLevel(nullptr);
    struct Case
    {
        const char* node;
        bool rules;
        bool contact;
        bool about;
    };
    // Each node has a different set of buttons; the last one is the full menu the lobby uses.
    const Case cases[] = {
        {"/mainlobby/info-menu-one", false, false, true},
        {"/mainlobby/info-menu-two", true, false, true},
        {"/mainlobby/info-selection-panel", true, true, true},
    };
    for (const Case& c : cases)
    {
        Poker::gui::IPokerPanel* made = host.createPanel(
            &host,
            [&] {
                return dynamic_cast<Poker::gui::IPokerPanel*>(
                    Poker::forms::createInfoSelectionPanel(0, model.get(), nullptr, &host, CStringUtf8(c.node)));
            },
            true, false);
        auto* menu = dynamic_cast<IInfoSelectionPanel*>(made);
        ASSERT_NE(menu, nullptr) << c.node;
        // The button objects exist for any node, so they may be dereferenced. Whether the skin had
        // a place for one shows only in its window being valid.
        EXPECT_EQ(menu->gameRulesButton->buttonWindow()->isValid(), c.rules) << c.node;
        EXPECT_EQ(menu->contactUsButton->buttonWindow()->isValid(), c.contact) << c.node;
        EXPECT_EQ(menu->aboutButton->buttonWindow()->isValid(), c.about) << c.node;
        EXPECT_TRUE(menu->background->staticWindow()->isValid());
        host.destroyPanel(made);
    }
    // Kinds other than 0 and 1 have no back end and give null.
    EXPECT_EQ(Poker::forms::createInfoSelectionPanel(2, model.get(), nullptr, nullptr, CStringUtf8()), nullptr);
    EXPECT_EQ(Poker::forms::createInfoButtonPanel(-1, model.get(), nullptr, CStringUtf8()), nullptr);
}

TEST_F(InfoPanelsTest, TheMenuLiesBesideTheButtonsNodeWithThePhoneSuffixOnPhones)
{
    // The last part of the button's path is exchanged for the menu's name, so the menu is looked
    // up next to the button. An empty path stays empty.
    EXPECT_EQ(str(IInfoButtonPanel::selectionPath(CStringUtf8("/mainlobby/info-button-panel"))),
              "/mainlobby/info-selection-panel");
    EXPECT_EQ(str(IInfoButtonPanel::selectionPath(CStringUtf8())), "");
    // The idiom is global and changes the paths built afterwards; it is set back to desktop below
    // for the tests that follow.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    EXPECT_EQ(str(IInfoButtonPanel::selectionPath(CStringUtf8("/mainlobby/info-button-panel"))),
              "/mainlobby/info-selection-panel_xphone");
    // The default node for an empty path gets the phone suffix too.
    EXPECT_EQ(str(IInfoSelectionPanel::nodeOrDefault(CStringUtf8())), "/info-selection-panel_xphone");
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
}

}  // namespace

}  // namespace zad_info_panels_test
