/*
 * Runs pages of the options dialog against a test application whose options object logs a call and
 * then passes it on, so one test can check both the order of the calls and the ini file they
 * leave. SetUp installs the application and the colour chooser through global setters, openPage
 * brings up the dialog and returns one page, and TearDown takes the dialog away while the objects
 * behind it still exist. The stored helpers look at the ini file rather than at the recorder. The
 * skin helpers swap the skin held by a singleton, so a test that loads a cut-down copy goes back
 * with reloadTestSkin.
 */
#pragma once

// The option pages over a recording application: every setter the pages call is noted as
// "Name=value" before the real options holder takes it, and the colour dialog answers from a
// script. Built on the options dialog's test fixture (its skin, store and data model).
#include <QColor>
#include <QImage>
#include <QWidget>

#include <fstream>
#include <stdexcept>
#include <iterator>
#include <string>
#include <vector>

#include "app/persistent_game_options.h"
#include "options/color_chooser.h"
#include "scl/window.h"
#include "tests/options/options_test_support.h"

namespace optionstest
{

class RecordingOptions : public Poker::cc::CPersistentGameOptions
{
public:
    // In call order and never cleared here, so a test that cares about later calls clears it
    // first.
    std::vector<std::string> calls;
    // The setter of this name throws a std::runtime_error with `failure` as its message.
    std::string failingSetter;
    std::string failure;

// The name is pasted into the setter and also turned into the log text, so the two cannot drift
// apart: Sound gives setSound, which logs "Sound=1" for true. failingSetter is compared with the
// bare name, "Sound" and not "setSound". The throw sits between the log and the base call, so a
// failing setter leaves its entry but does not reach the base class. The qualified base call keeps
// the override from calling itself.
#define ZAD_RECORD_BOOL(name)                                              \
    void set##name(bool value) override                                    \
    {                                                                      \
        calls.push_back(std::string(#name "=") + (value ? "1" : "0"));     \
        if (failingSetter == #name)                                        \
            throw std::runtime_error(failure);                             \
        Poker::cc::CPersistentGameOptions::set##name(value);               \
    }
    ZAD_RECORD_BOOL(MuckLosingHand)
    ZAD_RECORD_BOOL(AutoPostBlinds)
    ZAD_RECORD_BOOL(AutoPostAnte)
    ZAD_RECORD_BOOL(BetOnEnterPressed)
    ZAD_RECORD_BOOL(AutoOpenTable)
    ZAD_RECORD_BOOL(DisplayBetAmounts)
    ZAD_RECORD_BOOL(Animation)
    ZAD_RECORD_BOOL(Sound)
    ZAD_RECORD_BOOL(DisableDealerChatMessages)
    ZAD_RECORD_BOOL(DisablePopUpChatMessages)
    ZAD_RECORD_BOOL(ConvertTableFundsToBB)
    ZAD_RECORD_BOOL(ConvertTournamentTableFundsToBB)
    ZAD_RECORD_BOOL(RunItTwice)
    ZAD_RECORD_BOOL(DontConfirmFold)
    ZAD_RECORD_BOOL(AutoStraddle)
    ZAD_RECORD_BOOL(UseFoldAsFastFold)
    ZAD_RECORD_BOOL(DontOpenTournLobbyOnStart)
#undef ZAD_RECORD_BOOL

    void savePlayerSpecificOption(bool fastTournamentRegistration) override
    {
        calls.push_back(std::string("PlayerSpecificOption=") + (fastTournamentRegistration ? "1" : "0"));
        Poker::cc::CPersistentGameOptions::savePlayerSpecificOption(fastTournamentRegistration);
    }

    void setTableHotKeys(const Poker::gui::CTableHotKeys& hotKeys) override
    {
        // Logged without a value, so a test reads the keys back from the options.
        calls.push_back("TableHotKeys");
        Poker::cc::CPersistentGameOptions::setTableHotKeys(hotKeys);
    }
    void setPlayerChatColor(const Color& color) override
    {
        // The colour is logged in decimal: 0xFF becomes "PlayerChatColor=255".
        calls.push_back("PlayerChatColor=" + std::to_string(color));
        Poker::cc::CPersistentGameOptions::setPlayerChatColor(color);
    }

    // Matches the start of an entry: "Sound" finds both "Sound=0" and "Sound=1", while "AutoPost"
    // finds the blinds and the ante setters alike. An empty prefix matches as soon as anything was
    // logged.
    bool called(const std::string& prefix) const
    {
        for (const std::string& call : calls)
        {
            if (call.compare(0, prefix.size(), prefix) == 0)
                return true;
        }
        return false;
    }
};

class RecordingApplication : public TestApplication
{
public:
    Poker::cc::CPersistentGameOptions& gameOptions() override { return recording; }
    // Noted, then made the global language as the application does.
    void setStringsSuffix(const CStringUtf8& code) override
    {
        suffixes.push_back(str(code));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // Held until the function returns, so the suffix changes under the bundle's own lock.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.suffix = code;
    }
    RecordingOptions recording;
    std::vector<std::string> suffixes;
};

// Answers the colour dialog with the next scripted colour word; none left reads as a cancel.
class ScriptedColorChooser : public Poker::forms::IColorChooser
{
public:
    // The initial colour is noted before the script is looked at, so initials also counts the
    // openings that end in a cancel. On a cancel, chosen keeps the value the caller gave it.
    bool chooseColor(QWidget*, std::uint32_t initial, std::uint32_t& chosen) override
    {
        initials.push_back(initial);
        if (answers.empty())
            return false;
        chosen = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    std::vector<std::uint32_t> answers;
    std::vector<std::uint32_t> initials;
};

class OptionPageTest : public OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone; without this check
        // the wiring would go on over a half-built fixture.
        if (HasFatalFailure())
            return;
        // The model and the link are lent as raw pointers and stay owned by the base fixture. The
        // application and the recorder get the same ini path that storedHas and storedBool read.
        app.model = model.get();
        app.path = iniPath;
        app.recording.setGameOptionsSettingsPath(iniPath.c_str());
        app.recording.setGameOptionsLink(link.get());
        Poker::forms::setOptionsApplication(&app);
        Poker::forms::setColorChooser(&chooser);
    }
    void TearDown() override
    {
        // The dialog goes first, while the application, chooser and link it may still use are in
        // place.
        Poker::forms::destroyOptionsDialog();
        // Qt delivers a deferred delete from an event loop or from an explicit call like this one,
        // so widgets released with deleteLater go now and not during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setColorChooser(nullptr);
        // The recorder outlives the base TearDown, so it lets go of the link before that runs.
        app.recording.setGameOptionsLink(nullptr);
        OptionsTest::TearDown();
    }

    // The page of a tab, its dialog opened at the table settings.
    template <typename Page>
    Page* openPage(std::int32_t tab)
    {
        Poker::forms::COptionsDialog* dialog = open(0);
        if (dialog == nullptr)
            return nullptr;
        if (tab != Poker::forms::COptionsDialog::kTableSettingsId)
        {
            dialog->onClick(dialog->button(tab));
            spinFor(20);
        }
        // Null when the page is of another type, so one ASSERT_NE in the test covers a missing
        // dialog and a wrong page.
        return dynamic_cast<Page*>(dialog->page(tab));
    }

    bool storedHas(const char* key) const { return Poker::cc::CSettings(CStringUtf8(iniPath.c_str())).contains(key); }
    // Pass the opposite of the expected value as the fallback, or a missing key looks like a
    // stored one.
    bool storedBool(const char* key, bool fallback) const
    {
        return Poker::cc::CSettings(CStringUtf8(iniPath.c_str())).getBool(key, fallback);
    }

    static QWidget* widgetOf(const Poker::scl::IWindow& window) { return qobject_cast<QWidget*>(window.object()); }
    // The colour at the middle of a control as drawn.
    static QColor middlePixel(const Poker::scl::IWindow& window)
    {
        QWidget* widget = widgetOf(window);
        if (widget == nullptr)
            return QColor();
        // The middle is taken from the image and not from the widget, because a grab on a scaled
        // screen has more pixels than the widget's size says.
        const QImage image = widget->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    static void saveGrab(const char* name)
    {
        const QByteArray folder = qgetenv("ZAD_DIALOG_GRABS");
        auto* dialog = Poker::forms::COptionsDialog::instance();
        if (!folder.isEmpty() && dialog != nullptr)
            qobject_cast<QWidget*>(dialog->object())->grab().toImage().save(QString::fromUtf8(folder) + "/" + name +
                                                                            ".png");
    }

    // A copy of the test skin without the named nodes of one options page, loaded as the skin.
    void loadSkinWithout(zad::test::TestSkinCopy& copy, const std::string& page, const std::vector<std::string>& elements)
    {
        const std::string res = copy.contentPath() + "skins/client/base/res.xml";
        std::string all;
        {
            // Read in a scope of its own, so the stream is closed before the same file is
            // truncated below.
            std::ifstream in(res);
            all.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const auto pageAt = all.find("<" + page + ">");
        // A failed assertion leaves this helper alone and the skin is not loaded; the calling test
        // goes on unless it checks HasFatalFailure.
        ASSERT_NE(pageAt, std::string::npos) << page;
        for (const std::string& element : elements)
        {
            // The search starts at the page's node, so a node of the same name on an earlier page
            // stays. The ">" or the space after the name keeps a longer name with the same
            // beginning from matching.
            auto at = all.find("<" + element + ">", pageAt);
            if (at == std::string::npos)
                at = all.find("<" + element + " ", pageAt);
            ASSERT_NE(at, std::string::npos) << element;
            const std::string close = "</" + element + ">";
            const auto end = all.find(close, at);
            ASSERT_NE(end, std::string::npos) << element;
            // Cuts from the opening tag through the closing one: in "<a>x</a>" at is 0, end is 4
            // and the closing tag has 4 characters, so 8 go.
            all.erase(at, end + close.size() - at);
        }
        // The temporary stream is closed at the end of this statement, so the loader below sees
        // the complete file.
        std::ofstream(res, std::ios::trunc) << all;
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    }
    void reloadTestSkin()
    {
        Poker::forms::destroyOptionsDialog();
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    }

    RecordingApplication app;
    ScriptedColorChooser chooser;
};

}  // namespace optionstest
