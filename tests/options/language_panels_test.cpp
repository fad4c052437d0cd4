// The language list (in the options page and as the language button's pop-up) and the language
// button, on both back ends, over the test skin and a recording application.
#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/login_dialog.h"
#include "config/poker_configuration.h"
#include "datamodel/countries_cache.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/language_names.h"
#include "options/language_button_panel.h"
#include "options/language_options_panel.h"
#include "options/language_selection_panel.h"
#include "protocol/records/country_info.h"
#include "scl/quick_window.h"
#include "tests/options/options_page_test_support.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_language_panels_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::spinUntil;
using optionstest::str;
using Poker::forms::COptionsDialog;
using Poker::forms::CLanguageOptionsPanel;
using Poker::forms::ILanguageButtonPanel;
using Poker::forms::ILanguageSelectionPanel;

// A top-level window on the lobby's node that holds the language button, as the lobby does.
template <typename Base>
class LobbyHost : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    // The window is made without a notification feed or parent; createTopLevel() is called by the
    // test.
    explicit LobbyHost(Poker::cdm::CClientDataModel* model) : Base(model, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/mainlobby"; }
    CStringUtf8 getDialogId() const override { return "language host"; }

    QImage grabbed()
    {
        if (auto* window = qobject_cast<QQuickWindow*>(this->object()))
        {
            // A Quick window has nothing to grab until it is exposed, so this waits for that. A
            // widget can be grabbed without waiting.
            spinUntil([window] { return window->isExposed(); });
            return Poker::scl::grabQuickWindow(*window);
        }
        if (auto* widget = qobject_cast<QWidget*>(this->object()))
            return widget->grab().toImage();
        // Neither kind of window: callers get a null image.
        return QImage();
    }
};

// Adds helpers shared by the page tests and the button tests: setting the program's language,
// filling the countries list, and making, clicking and inspecting a language button.
class LanguagePanelsTest : public optionstest::OptionPageTest
{
public:
    void TearDown() override
    {
        // The language is global, so it goes back to the empty code, English, before the rest is
        // taken down.
        setLanguage("");
        OptionPageTest::TearDown();
    }
    static void setLanguage(const char* code)
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // The suffix is guarded by the holder's own lock, which is held until the end of this
        // function.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.suffix = CStringUtf8(code);
    }
    // The countries the flag sets may keep.
    void knowCountries(const std::vector<const char*>& codes)
    {
        std::vector<Poker::CCountryInfo> countries;
        // Ids only need to differ, so they count up from 1. The ISO code is what the flags are
        // matched by; the name just repeats it.
        std::uint32_t id = 1;
        for (const char* code : codes)
        {
            Poker::CCountryInfo country;
            country.m_id = id++;
            country.m_isoCode = CStringUtf8(code);
            country.m_name = CStringUtf8(code);
            countries.push_back(country);
        }
        model->countries().setCountries(countries);
    }
    static std::string tagOf(Poker::scl::ICheckBox& box)
    {
        // A box keeps its language code in its tag, so tests can tell which language a row stands
        // for without comparing names. The reference cast throws std::bad_cast if the box is not a
        // window.
        return str(dynamic_cast<Poker::scl::IWindow&>(box).tag());
    }
    static ILanguageButtonPanel* makeButton(Poker::gui::IPokerDialog& host, std::int32_t kind,
                                            Poker::cdm::CClientDataModel* made, const char* node)
    {
        Poker::gui::IPokerPanel* panel = host.createPanel(
            dynamic_cast<Poker::scl::IWindow*>(&host),
            [&] { return Poker::forms::createLanguageButtonPanel(kind, made, nullptr, CStringUtf8(node)); }, true,
            false);
        // The host may hand back null. The cast below then gives null as well, and the caller's
        // ASSERT reports it.
        if (panel != nullptr)
            panel->panelWindow()->showWindow(true);
        return dynamic_cast<ILanguageButtonPanel*>(panel);
    }
    static void clickButton(ILanguageButtonPanel& button)
    {
        dynamic_cast<Poker::scl::IButtonEvents&>(button).onClick(button.button.get());
        spinFor(60);
    }
    static ILanguageSelectionPanel* popUp(ILanguageButtonPanel& button)
    {
        // Null while no pop-up is open, so a test can assert either state.
        return button.selectionPanel != nullptr ? dynamic_cast<ILanguageSelectionPanel*>(button.selectionPanel)
                                                : nullptr;
    }
};

TEST_F(LanguagePanelsTest, TheFlagOfALanguageFallsBackToItsCountry)
{
    struct Case
    {
        const char* code;
        std::vector<const char*> set;
        const char* flag;
    };
    // A row gives a language code, the flags at hand and the expected choice. The empty code tries
    // EN, GB and US in turn and ends at US even when the set is empty. ZH prefers its own flag and
    // falls back to CN only without it. DE has no substitute, so it stays DE although the set
    // holds only GB.
    const Case cases[] = {
        {"", {"EN", "GB", "US"}, "EN"},
        {"", {"GB", "US"}, "GB"},
        {"", {"US"}, "US"},
        {"", {}, "US"},
        {"ZH", {"CN"}, "CN"},
        {"ZH", {"ZH", "CN"}, "ZH"},
        {"FA", {"IR"}, "IR"},
        {"HE", {"IL"}, "IL"},
        {"HI", {"IN"}, "IN"},
        {"KO", {"KR"}, "KR"},
        {"JA", {"JP"}, "JP"},
        {"DE", {"GB"}, "DE"},
    };
    for (const Case& c : cases)
    {
        // Plays the part of the flag set: true for the codes listed in the row.
        const auto has = [&c](const CStringUtf8& code) {
            for (const char* known : c.set)
            {
                if (code == known)
                    return true;
            }
            return false;
        };
        EXPECT_EQ(str(ILanguageButtonPanel::flagCode(CStringUtf8(c.code), has)), c.flag) << c.code;
    }
}

TEST_F(LanguagePanelsTest, ThePopUpLiesBesideTheButtonsNode)
{
    // The last part of the path is exchanged for the pop-up's name when something stands before
    // it. A node directly under the root has no parent to share, so the pop-up is looked up inside
    // it. An empty path stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"/mainlobby/language_button_panel", "/mainlobby/language_selection_panel"},
        {"/language_button_panel", "/language_button_panel/language_selection_panel"},
        {"/a/b/language_button_panel", "/a/b/language_selection_panel"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(ILanguageButtonPanel::selectionPath(CStringUtf8(c.first))), c.second) << c.first;
}

// A skin without one language's box lists the others.
TEST_F(LanguagePanelsTest, ALanguageWhoseBoxTheSkinLacksIsLeftOut)
{
    zad::test::TestSkinCopy copy;
    loadSkinWithout(copy, "language-settings-panel", {"chk-lang"});
    CLanguageOptionsPanel* page = openPage<CLanguageOptionsPanel>(COptionsDialog::kLanguageId);
    ASSERT_NE(page, nullptr);
    ILanguageSelectionPanel* list = page->list();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->checkBoxes.size(), 11u);
    EXPECT_EQ(tagOf(*list->checkBoxes[0]), "ru") << "English's box, the first, is gone";
    // The background follows the rows that were really made: 11 * 30 + 20 = 350, against 380 with
    // all twelve.
    EXPECT_EQ(list->background->images().cellHeight(), 11 * 30 + 20);
    reloadTestSkin();
}

TEST_F(LanguagePanelsTest, ThePageListsEveryLanguageWithTheCurrentOneCheckedAndAppliesOnOk)
{
    CLanguageOptionsPanel* page = openPage<CLanguageOptionsPanel>(COptionsDialog::kLanguageId);
    ASSERT_NE(page, nullptr);
    saveGrab("options_dialog_language");
    ILanguageSelectionPanel* list = page->list();
    ASSERT_NE(list, nullptr);
    const auto& languages = Poker::gui::languageNames();
    // Boxes and the table of names run in the same order, which is what lets the loop compare them
    // by index.
    ASSERT_EQ(list->checkBoxes.size(), languages.size());
    ASSERT_EQ(languages.size(), 12u);
    for (std::size_t i = 0; i < languages.size(); ++i)
    {
        Poker::scl::ICheckBox& box = *list->checkBoxes[i];
        EXPECT_EQ(tagOf(box), str(languages[i].second));
        EXPECT_EQ(box.isChecked(), i == 0) << "English, the empty code, is the current language";
        EXPECT_EQ(str(dynamic_cast<Poker::scl::IWindow&>(box).text()), str(page->getString(languages[i].first)));
    }
    // Twelve rows of 30 and the background's own 20.
    ASSERT_NE(list->background, nullptr);
    EXPECT_EQ(list->background->images().cellHeight(), 12 * 30 + 20);
    EXPECT_EQ(list->background->images().cellWidth(), 260);

    // The current language again: nothing to apply.
    page->onClose(0);
    // Forgets switches recorded so far, so that an empty list below means that re-applying the
    // current language did nothing.
    app.suffixes.clear();
    list->checkBoxes[0]->setChecked(true, true);
    ASSERT_TRUE(page->applyOptions());
    // A switch would come from the event loop and not from applyOptions() itself, so the loop must
    // run for a while before its absence proves anything.
    spinFor(20);
    EXPECT_TRUE(app.suffixes.empty());

    // German checked: the others go; OK switches from the event loop, after the page closed.
    list->checkBoxes[4]->setChecked(true, true);
    // The boxes exclude one another: checking item 4 unchecks the former language.
    EXPECT_FALSE(list->checkBoxes[0]->isChecked());
    COptionsDialog* dialog = COptionsDialog::instance();
    dialog->onClick(dialog->button(COptionsDialog::kOkId));
    // The click on OK returns before the switch is made, so this waits for the application to
    // record it.
    EXPECT_TRUE(spinUntil([this] { return !app.suffixes.empty(); }));
    EXPECT_EQ(app.suffixes, std::vector<std::string>{"de"});
    EXPECT_EQ(str(ILanguageSelectionPanel::currentLanguage()), "de");
}

// The lobby's button on both back ends: the flag of the current language fills the button's
// face (its skin has no icon place), found through the country fall-backs; a changed countries
// list reads the flags again, other notifications change nothing; the pop-up opens beside it,
// closes on a second click or a resize without applying, and applies a choice at once.
class LanguageButtonTest : public LanguagePanelsTest
{
public:
    template <typename HostBase>
    void drive(std::int32_t kind, const char* name)
    {
        // DE, GB and CN serve German, English and Chinese. RU is left out on purpose for the check
        // that Russian has no flag.
        knowCountries({"GB", "CN", "US", "DE"});
        LobbyHost<HostBase> host(model.get());
        host.createTopLevel(nullptr);
        host.showWindow(true);
        ILanguageButtonPanel* button = makeButton(host, kind, model.get(), "/mainlobby/language_button_panel");
        ASSERT_NE(button, nullptr) << name;
        auto& buttonWindow = *button->button->buttonWindow();
        ASSERT_TRUE(buttonWindow.isValid()) << name;
        EXPECT_TRUE(button->button->isCheckable());
        // English shows Great Britain's flag, Chinese China's; Russian has none in this set.
        EXPECT_EQ(button->flagImages.count(""), 1u);
        EXPECT_EQ(button->flagImages.count("zh"), 1u);
        EXPECT_EQ(button->flagImages.count("de"), 1u);
        EXPECT_EQ(button->flagImages.count("ru"), 0u);
        EXPECT_EQ(str(buttonWindow.text()), "") << "the flag stands for the name";
        spinFor(60);
        // Takes a new picture of the host on each call and reads the pixel at the centre of the
        // button, so each check sees the flag drawn at that moment.
        const auto middle = [&]() {
            const QImage screen = host.grabbed();
            const Poker::scl::CPosition at = dynamic_cast<Poker::gui::IPokerPanel*>(button)->panelWindow()->windowRect();
            // Pictures are saved only when the environment variable names a folder; the checks do
            // not depend on it.
            if (!folder().isEmpty())
                screen.save(folder() + "/language_button_" + name + ".png");
            return QColor(screen.pixel(at.x + at.width / 2, at.y + at.height / 2));
        };
        EXPECT_EQ(middle(), QColor("#C00000")) << name << ": Great Britain for English";

        setLanguage("zh");
        // setLanguage() changes the global code without telling the button. This number is not the
        // countries notification, so the old flag has to stay.
        dynamic_cast<Poker::gui::IPokerDialog*>(button)->handleNotification(Poker::cdm::CNotification(5));
        spinFor(30);
        EXPECT_EQ(middle(), QColor("#C00000")) << name << ": another notification changes nothing";
        // The button reads its flags and the current language again on this number, and only now
        // turns to the Chinese flag.
        dynamic_cast<Poker::gui::IPokerDialog*>(button)->handleNotification(
            Poker::cdm::CNotification(ILanguageButtonPanel::kCountriesChangedNotification));
        spinFor(30);
        EXPECT_EQ(middle(), QColor("#E0C000")) << name << ": China for Chinese";

        // First click opens the list beside the button, without names (the flags show them).
        clickButton(*button);
        ILanguageSelectionPanel* list = popUp(*button);
        ASSERT_NE(list, nullptr) << name;
        EXPECT_TRUE(button->button->isChecked());
        EXPECT_EQ(str(list->selectionDialog().getSkinNodeName()), "/mainlobby/language_selection_panel");
        EXPECT_FALSE(list->showNames);
        ASSERT_EQ(list->checkBoxes.size(), 12u);
        // Item 9 of the table is Chinese, the language set above; item 4, used further down, is
        // German.
        EXPECT_TRUE(list->checkBoxes[9]->isChecked()) << "Chinese";
        EXPECT_EQ(list->background->images().cellHeight(), 12 * 30 + 20);
        spinFor(400);
        {
            // The list shows over the lobby, its background grown to the twelve rows.
            const QImage screen = host.grabbed();
            if (!folder().isEmpty())
                screen.save(folder() + "/language_pop_up_" + name + ".png");
            EXPECT_EQ(QColor(screen.pixel(565, 100 + 370)), QColor("#FFF8E0")) << name;
        }
        // A second click closes it without applying what was checked.
        list->checkBoxes[4]->setChecked(true, false);
        clickButton(*button);
        EXPECT_TRUE(spinUntil([&] { return button->selectionPanel == nullptr; })) << name;
        EXPECT_FALSE(button->button->isChecked());
        spinFor(30);
        // Neither the marked box nor the closing may have switched anything.
        EXPECT_TRUE(app.suffixes.empty()) << name;

        // A resize of the button's window closes it as well.
        clickButton(*button);
        ASSERT_NE(popUp(*button), nullptr);
        dynamic_cast<Poker::scl::IForm*>(button)->formSizeChanged(Poker::scl::CSize(40, 20),
                                                                  Poker::scl::CSize(60, 30));
        // No spinning before this check: the resize must drop the pop-up before formSizeChanged()
        // returns.
        EXPECT_EQ(button->selectionPanel, nullptr);
        EXPECT_FALSE(button->button->isChecked());
        // Gives a switch time to arrive, so that the empty list after it means that the resize
        // applied nothing.
        spinFor(60);
        EXPECT_TRUE(app.suffixes.empty()) << name;

        // A choice closes it and switches at once.
        clickButton(*button);
        // Fetched again because the list from the first opening went away with its pop-up, and the
        // old pointer must not be used.
        list = popUp(*button);
        ASSERT_NE(list, nullptr);
        list->checkBoxes[4]->setChecked(true, true);
        // The switch and the closing both need the event loop, so each is waited for separately
        // and their order does not matter.
        EXPECT_TRUE(spinUntil([&] { return !app.suffixes.empty(); })) << name;
        EXPECT_EQ(app.suffixes, std::vector<std::string>{"de"}) << name;
        EXPECT_TRUE(spinUntil([&] { return button->selectionPanel == nullptr; })) << name;
        spinFor(30);
        EXPECT_EQ(middle(), QColor("#00A000")) << name << ": the button shows the new language";

        Poker::gui::IPokerPanel* panel = dynamic_cast<Poker::gui::IPokerPanel*>(button);
        host.destroyPanel(panel);
    }
    // Empty when the variable is not set, which turns saving off.
    static QString folder() { return QString::fromUtf8(qgetenv("ZAD_DIALOG_GRABS")); }
};

TEST_F(LanguageButtonTest, TheWidgetsButtonShowsTheFlagAndTogglesItsPopUp)
{
    drive<Poker::gui::CWidgetPokerDialog>(0, "widgets");
}

TEST_F(LanguageButtonTest, TheQuickButtonShowsTheFlagAndTogglesItsPopUp)
{
    drive<Poker::gui::CQuickPokerDialog>(1, "quick");
}

TEST_F(LanguageButtonTest, OnlyTheTwoBackEndsAreMade)
{
    // Only kinds 0 and 1 have a back end; 2 and -1 give null for the button and for the list.
    EXPECT_EQ(Poker::forms::createLanguageButtonPanel(2, model.get(), nullptr, CStringUtf8()), nullptr);
    EXPECT_EQ(ILanguageSelectionPanel::createInstance(-1, model.get(), nullptr, nullptr, true, true, CStringUtf8()),
              nullptr);
    // No host is involved here, so the test owns the panel and deletes it itself.
    std::unique_ptr<Poker::gui::IPokerPanel> plain(
        Poker::forms::createLanguageButtonPanel(0, model.get(), nullptr, CStringUtf8()));
    ASSERT_NE(plain, nullptr);
    // An empty path makes the button use its default node directly under the root.
    EXPECT_EQ(str(plain->panelDialog()->getSkinNodeName()), "/language_button_panel");
}

// The login dialog with the program's language button: the button has a flag icon and names the
// language, its pop-up lies in the dialog at the dialog's own node and names the languages; a
// choice switches at once.
TEST_F(LanguageButtonTest, TheLoginDialogsButtonPopsUpTheNamedListAndSwitches)
{
    knowCountries({"GB", "CN", "US", "DE"});
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    // Kept and written back at the end, because the configuration is shared with other tests.
    const bool initial = config->requireDesktopInitialLogin();
    config->setRequireDesktopInitialLogin(false);
    // Must be set before the login dialog is made, as the dialog gets its language panel through
    // this factory.
    Poker::forms::setLanguagePanelFactory(&Poker::forms::createLanguageButtonPanel);
    std::unique_ptr<Poker::forms::ILoginDialog> login(Poker::forms::createLoginDialog(model.get(), nullptr, false, false));
    login->form()->createTopLevel(nullptr);
    auto* window = dynamic_cast<Poker::scl::IWindow*>(login->form());
    window->showWindow(true);
    spinFor(60);
    auto* button = dynamic_cast<ILanguageButtonPanel*>(login->languagePanel());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(button)->getSkinNodeName()), "/login/language_button_panel");
    EXPECT_EQ(str(button->button->buttonWindow()->text()), "English") << "an icon place: the flag and the name";
    // Taken before the pop-up opens, so that the list cannot cover the flag checked below.
    const QImage shown = qobject_cast<QWidget*>(window->object())->grab().toImage();
    if (!LanguageButtonTest::folder().isEmpty())
        shown.save(LanguageButtonTest::folder() + "/language_button_login.png");
    const Poker::scl::CPosition at = dynamic_cast<Poker::gui::IPokerPanel*>(button)->panelWindow()->windowRect();
    // The flag fills the icon place at (6, 5) of the button.
    EXPECT_EQ(QColor(shown.pixel(at.x + 6 + 10, at.y + 5 + 7)), QColor("#C00000"));

    clickButton(*button);
    ILanguageSelectionPanel* list = popUp(*button);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(str(list->selectionDialog().getSkinNodeName()), "/login/language_selection_panel");
    EXPECT_TRUE(list->showNames);
    // The login's list has lower rows and a smaller margin than the lobby's: 12 * 20 + 8 = 248.
    EXPECT_EQ(list->background->images().cellHeight(), 12 * 20 + 8);
    spinFor(400);
    if (!LanguageButtonTest::folder().isEmpty())
        qobject_cast<QWidget*>(window->object())->grab().save(LanguageButtonTest::folder() + "/language_pop_up_login.png");
    // Item 1 is Russian. It has no flag among the known countries, but it can still be chosen.
    list->checkBoxes[1]->setChecked(true, true);
    EXPECT_TRUE(spinUntil([this] { return !app.suffixes.empty(); }));
    EXPECT_EQ(app.suffixes, std::vector<std::string>{"ru"});

    // The dialog goes first, while the factory and the configuration it was made with are still in
    // place; only then are both put back.
    login.reset();
    Poker::forms::setLanguagePanelFactory(nullptr);
    config->setRequireDesktopInitialLogin(initial);
}

}  // namespace

}  // namespace zad_language_panels_test
