/*
 * Runs a CAppManager against a private copy of the test skin and checks that skins load in the
 * string bundle's language, that stored sound settings reach the sound globals, and that skinned
 * message boxes answer a click or are closed by stopApp. The fixture has to build the manager
 * first, because the place where the skin copy is linked comes from the manager's own content
 * path. Language, sound state and the skinned-box switch are shared by the whole process, so they
 * are set before the step that reads them and reset afterwards.
 */
#include <memory>
#include <string>

#include <QApplication>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "gui/message_box_dialog.h"
#include "gui/skins_manager.h"
#include "scl/message_box.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "services/settings.h"
#include "services/skinned/sound_provider.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_app_manager_skins_test
{

namespace
{

using Poker::cc::CAppManager;
using zad::base::CStringUtf8;
using namespace managertest;

// The returned std::string is built from c_str() before the local lock is destroyed, so the caller
// gets its own copy and never holds a pointer into the guarded strings.
std::string language(Poker::gui::CSkinsManagerBase& manager)
{
    CStringBundleHolder& strings = manager.getSkinStrings();
    zad::base::CCriticalSectionLock lock(strings.lock);
    return strings.suffix.c_str();
}

void setGlobalLanguage(const char* suffix)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.suffix = suffix;
}

// The size test has to come first: both sizes are unsigned, so for a text shorter than the ending
// the subtraction would wrap to a huge position and compare would throw. With "a/base/" and
// "base/" the comparison starts at 7 - 5 = 2.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The manager's content folder is a link to a copy of the test skin: saving the language writes
// "Client.ini" there, and the shared tree is read by other tests at the same time.
class AppManagerSkinsTest : public AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // test the code below would go on with a half-built home folder.
        if (HasFatalFailure())
            return;
        manager = std::make_unique<CAppManager>(nullptr, programPath(), runPath());
        QString content = QString::fromUtf8(manager->contentPath().c_str());
        // With a trailing slash QFileInfo would take the content folder itself for the parent,
        // mkpath would create it, and the link could no longer be made under a name already in
        // use.
        if (content.endsWith('/'))
            content.chop(1);
        QDir().mkpath(QFileInfo(content).absolutePath());
        skinCopy = std::make_unique<zad::test::TestSkinCopy>();
        QString skin = QString::fromStdString(skinCopy->contentPath());
        if (skin.endsWith('/'))
            skin.chop(1);
        ASSERT_TRUE(QFile::link(skin, content)) << content.toStdString();
        for (const char* key : {"SelectedClientSkin", "SelectedBackgroundSkin", "Sound"})
            Poker::cc::CSettings().remove(key);
        Poker::cc::resetSoundSettings();
        setGlobalLanguage("");
    }
    void TearDown() override
    {
        // The manager goes while the skin copy still exists, and before the sound state and the
        // language are reset, so whatever its destruction leaves in those globals is cleared too.
        manager.reset();
        Poker::cc::resetSoundSettings();
        setGlobalLanguage("");
    }

    std::unique_ptr<zad::test::TestSkinCopy> skinCopy;
    std::unique_ptr<CAppManager> manager;
};

TEST_F(AppManagerSkinsTest, TheSkinsLoadFromTheContentFolderInTheStringsLanguageAndFollowItsChanges)
{
    setGlobalLanguage("de");
    manager->loadSkins();
    using namespace Poker::gui;
    struct Case
    {
        const char* what;
        CSkinsManagerBase* manager;
        const char* folder;
    };
    const Case cases[] = {
        {"client", &CClientSkinsManager::instance(), "skins/client/base/"},
        {"client background", &CClientBackgroundSkinsManager::instance(), "skins/client_background/base/"},
        {"table", &CClientTableSkinsManager::instance().get(nullptr), "skins/table/base/"},
        {"table background", &CClientTableBackgroundSkinsManager::instance().get(nullptr),
         "skins/table_background/base/"},
        {"felt", &CClientFeltSkinsManager::instance().get(nullptr), "skins/felt/base/"},
        {"cards", &CClientCardsSkinsManager::instance().get(nullptr), "skins/cards/base/"},
        {"card back", &CClientCardBackSkinsManager::instance().get(nullptr), "skins/card_back/base/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string folder = c.manager->skinFolder().c_str();
        // The folder may come with or without its last slash; adding it lets one expected ending
        // fit both forms.
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        EXPECT_TRUE(endsWith(folder, c.folder)) << folder;
        EXPECT_EQ(language(*c.manager), "de");
    }
    EXPECT_FALSE(CClientSkinsManager::availableSkins().skins().empty());
    EXPECT_FALSE(CCardBackSkinsManager::availableSkins().skins().empty());

    // A new language reaches the skins with texts of their own before the core saves it.
    setGlobalLanguage("fr");
    manager->saveLocale();
    EXPECT_EQ(language(CClientSkinsManager::instance()), "fr");
    EXPECT_EQ(language(CClientTableSkinsManager::instance().get(nullptr)), "fr");
}

TEST_F(AppManagerSkinsTest, TheSoundSettingsReachTheSoundProviders)
{
    struct Case
    {
        // Null means that no choice is stored; otherwise the text gives the stored boolean, and
        // muted is expected to be its opposite.
        const char* sound;
        int volume;
        bool muted;
    };
    // Without a stored choice the sounds stay off until the options load.
    for (const Case c : {Case{nullptr, 100, true}, Case{"true", 35, false}, Case{"false", 70, true}})
    {
        SCOPED_TRACE(c.sound == nullptr ? "absent" : c.sound);
        Poker::cc::CSettings settings;
        if (c.sound == nullptr)
            settings.remove("Sound");
        else
            settings.setBool("Sound", std::string(c.sound) == "true");
        // The value 100 is checked as the default, so its key is removed rather than written. The
        // stored values 35 and 70 differ from it and from each other, which would expose a value
        // left from the round before.
        if (c.volume == 100)
            settings.remove("Sounds/MasterVolume");
        else
            settings.setInt("Sounds/MasterVolume", c.volume);
        manager->loadSoundSettings();
        EXPECT_EQ(Poker::cc::soundMasterVolume, c.volume);
        EXPECT_EQ(Poker::cc::soundsMuted, c.muted);
    }
}

// The skinned boxes shown as windows of their own.
std::vector<Poker::gui::CMessageBoxDialog*> skinnedBoxes()
{
    std::vector<Poker::gui::CMessageBoxDialog*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        // The cast gives null for windows that are not skinned boxes, and those are skipped. The
        // pointers own nothing and go stale once the event loop deletes a box.
        auto* box = dynamic_cast<Poker::gui::CMessageBoxDialog*>(
            Poker::scl::IForm::fromWindow(Poker::scl::IWindow::fromObject(widget)));
        if (box != nullptr)
            boxes.push_back(box);
    }
    return boxes;
}

TEST_F(AppManagerSkinsTest, WithoutAnyWindowTheSkinnedBoxAnswersAndGoesAfterwards)
{
    manager->loadSkins();
    Poker::scl::setSkinnedMessageBoxes(true);
    enum class Button
    {
        Ok,
        Yes,
        No,
    };
    struct Case
    {
        int kind;
        Button pressed;
        bool answer;
    };
    const Case cases[] = {{0, Button::Ok, false}, {1, Button::Ok, false}, {2, Button::Ok, false},
                          {3, Button::Yes, true}, {3, Button::No, false}};
    for (const Case& c : cases)
    {
        // The trace packs the case into one number, so the question answered with No appears as 3
        // * 10 + 2 = 32.
        SCOPED_TRACE(c.kind * 10 + static_cast<int>(c.pressed));
        std::vector<bool> answers;
        // A vector shows how often the box answered as well as what it answered, so the comparison
        // below also fails on a second call.
        auto callback = [&answers](bool yes) { answers.push_back(yes); };
        const CStringUtf8 text("Leave the table?");
        const CStringUtf8 caption("Vantor Poker");
        switch (c.kind)
        {
        case 0:
            manager->showInformationMessage(text, caption, callback, true);
            break;
        case 1:
            manager->showWarningMessage(text, caption, callback, true);
            break;
        case 2:
            manager->showErrorMessage(text, caption, callback, true);
            break;
        default:
            manager->showQuestionMessage(text, caption, callback, true);
            break;
        }
        const auto boxes = skinnedBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        Poker::gui::CMessageBoxDialog* box = boxes.front();
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->isQuestion != 0, c.kind == 3);
        QCoreApplication::processEvents();
        // Still there and unanswered until a button is pressed.
        EXPECT_TRUE(answers.empty());
        ASSERT_EQ(skinnedBoxes().size(), 1u);
        Poker::scl::CWidgetButton* button =
            c.pressed == Button::Ok ? box->okButton() : (c.pressed == Button::Yes ? box->yesButton() : box->noButton());
        ASSERT_NE(button->button(), nullptr);
        button->button()->click();
        // The click may only schedule the deletion. processEvents called outside a running loop
        // does not carry out deleteLater, so the deferred deletions are sent explicitly on the
        // next line.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        // The box's object went with its window.
        EXPECT_FALSE(Poker::gui::IPokerDialog::isAlive(box));
        EXPECT_TRUE(skinnedBoxes().empty());
    }
    Poker::scl::setSkinnedMessageBoxes(false);
}

// A skinned box still open when the manager stops reads the data model that the stop deletes: the
// stop closes it first, and its window goes from the event loop.
TEST_F(AppManagerSkinsTest, TheStopClosesASkinnedBoxLeftOpenWithoutAnyWindow)
{
    manager->loadSkins();
    manager->initDataModel(false);
    ASSERT_NE(manager->dataModel(), nullptr);
    Poker::scl::setSkinnedMessageBoxes(true);
    std::vector<bool> answers;
    manager->showQuestionMessage(CStringUtf8("Leave the table?"), CStringUtf8("Vantor Poker"),
                                 [&answers](bool yes) { answers.push_back(yes); }, true);
    const auto boxes = skinnedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    Poker::gui::CMessageBoxDialog* box = boxes.front();
    // A QPointer turns null when its object is deleted, so it can be asked after the stop without
    // touching the box itself.
    QPointer<QObject> object = box->object();

    manager->stopApp();
    EXPECT_FALSE(Poker::gui::IPokerDialog::isAlive(box));
    EXPECT_TRUE(skinnedBoxes().empty());
    // Whatever is left is answered the way a player would, after the stop.
    for (Poker::gui::CMessageBoxDialog* left : skinnedBoxes())
        if (left->yesButton() != nullptr && left->yesButton()->button() != nullptr)
            left->yesButton()->button()->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(object.isNull());
    // An unanswered box tells nobody anything.
    EXPECT_TRUE(answers.empty());
    Poker::scl::setSkinnedMessageBoxes(false);
}

}  // namespace

}  // namespace zad_app_manager_skins_test
