// The hands-history saving options on the test skin, with a temporary home (its documents folder
// the default one) and a temporary settings store: the days' rules, OK over every save, folder and
// days choice in the skinned dialog and the plain one, the opening values, OK's state without
// Cancel, the folder buttons, Cancel, and the writer's clean-up in a folder the player chose.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "history/hands_history_options.h"
#include "history/hands_history_options_dialog.h"
#include "history/hands_history_options_impl.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/edit.h"
#include "scl/form.h"
#include "scl/quick_window.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/settings.h"
#include "tests/history/replay_room_support.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/shipped_skin.h"
#include "utils/skinned/widget_platform.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hands_history_options_test
{

namespace
{

using Poker::forms::CHandsHistoryOptionsDialog;
using Poker::forms::IHandsHistoryDialog;
using Poker::forms::IHandsHistoryPanel;
using Poker::forms::parseHandsHistoryDays;
using replaytest::eventually;
using zad::base::CStringUtf8;

// The folder is made on the first call and lives until the program ends. SetUpTestSuite calls this
// before anything else, and SetUp refuses to run a test when the folder could not be made.
zad::test::TemporaryAppHome& programHome()
{
    static zad::test::TemporaryAppHome home;
    return home;
}

std::string str(const QString& text) { return text.toStdString(); }
std::string text(Poker::scl::IWindow* window) { return window != nullptr ? window->text().c_str() : "<none>"; }
// A control that the form does not have counts as not enabled, whether its window is null or
// merely invalid. An expected false therefore says little alone; the tests pair it with a state in
// which the same control must be enabled.
bool enabled(Poker::scl::IWindow* window) { return window != nullptr && window->isValid() && window->isEnabled(); }
std::string global(const char* key) { return CStringBundle::getGlobalText(key).c_str(); }

// The desktop as the options see it: the real documents folder unless told there is none, a
// folder dialog that answers what the test chose, and a file browser that only records.
class DesktopStandIn final : public Poker::utils::IWidgetPlatform
{
public:
    // Fixed at 96 by 96, so that a size worked out from it does not change with the screen the
    // tests run on.
    double logicalDpiX() const override { return 96; }
    double logicalDpiY() const override { return 96; }
    QString picturesFolder() const override { return QString(); }
    QString moviesFolder() const override { return QString(); }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override
    {
        return QString();
    }
    QString documentsFolder() const override
    {
        // The empty string stands for "no documents folder". The qualified call runs the base
        // class's own lookup; an unqualified one would come back here and recurse without end.
        return noDocuments ? QString() : IWidgetPlatform::documentsFolder();
    }
    QString getExistingDirectory(QWidget*, const QString& caption, const QString& folder) override
    {
        // The request is kept even when the answer is a cancel, so a test can tell "asked and
        // cancelled" from "never asked".
        asked.emplace_back(str(caption), str(folder));
        return chosen;
    }
    bool openLocalFolder(const QString& folder) override
    {
        opened.push_back(str(folder));
        return true;
    }

    bool noDocuments = false;
    // Empty means that the player cancelled the folder dialog.
    QString chosen;
    std::vector<std::pair<std::string, std::string>> asked;
    std::vector<std::string> opened;
};

// Answers every Qt message box that shows while it lives with its OK, keeping caption and text.
class BoxAnswers
{
public:
    // A message box blocks its caller in a nested event loop, so the code under test cannot answer
    // its own box. The timer keeps firing inside that loop, and ending the box there lets the
    // blocked call return. Create this object before the step that may raise a box.
    BoxAnswers()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
            {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // Boxes already ended stay out through the visibility test, so one box is recorded
                // once even if it still exists at the next tick.
                if (box == nullptr || !box->isVisible())
                    continue;
                // The texts are read before done(), because the caller may destroy the box as soon
                // as it returns. An entry reads "caption: text".
                boxes.push_back(str(box->windowTitle()) + ": " + str(box->text().trimmed()));
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start();
    }
    std::vector<std::string> boxes;

private:
    QTimer m_timer;
};

class HandsHistoryOptionsTest : public testing::Test
{
protected:
    // HOME is saved and replaced before this suite asks for the application and the skins, so the
    // default documents folder of these tests lies in a temporary directory and not in the home of
    // whoever runs them.
    static void SetUpTestSuite()
    {
        programHome();
        s_savedHome = qgetenv("HOME");
        s_home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", s_home->path().toUtf8());
        zad::test::ensureSceneApplication();
        pokertabletest::loadShippedSkins(zad::test::testSkinContentPath());
    }
    static void TearDownTestSuite()
    {
        // HOME is put back before the directory is deleted, so it does not name a removed folder
        // for the suites that follow.
        qputenv("HOME", s_savedHome);
        s_home.reset();
    }
    // A failed ASSERT here makes GoogleTest skip the test body, so no test works on a folder that
    // was not made. The two names select the settings store and must therefore come before
    // forgetSettings. The model starts with saving off, the kept folder and 12 days; putting
    // values in the model this way stores nothing.
    void SetUp() override
    {
        ASSERT_TRUE(programHome().isValid());
        ASSERT_TRUE(s_home->isValid());
        ASSERT_TRUE(work.isValid());
        QCoreApplication::setOrganizationName("ZadTests");
        QCoreApplication::setApplicationName("HandsHistoryOptions");
        forgetSettings();
        Poker::utils::setWidgetPlatform(&desktop);
        model.setHandHistoryOptions(false, kept(), 12);
    }
    void TearDown() override { Poker::utils::setWidgetPlatform(nullptr); }

    // Clearing the keys lets stored() tell "not written by this case" from "written with the same
    // value".
    static void forgetSettings()
    {
        Poker::cc::CSettings settings;
        for (const char* key : {"SaveHandsHistory", "HandsHistoryDir", "HandsHistoryDays"}) settings.remove(key);
    }
    // The three stored values as one text; "<none>" for each one not stored.
    static std::string stored()
    {
        Poker::cc::CSettings settings;
        const CStringUtf8 none("<none>");
        return std::string(settings.getString("SaveHandsHistory", none).c_str()) + " '" +
               settings.getString("HandsHistoryDir", none).c_str() + "' " +
               settings.getString("HandsHistoryDays", none).c_str();
    }
    // Has the same layout as stored(), so one expected string such as "true '/a/b/' 7" serves for
    // both the model and the settings.
    std::string modelValues() const
    {
        return std::string(model.isHandHistoryEnabled() ? "true" : "false") + " '" +
               model.getHandHistoryFolder().c_str() + "' " + std::to_string(model.getHandHistoryDays());
    }
    // Only a path: the folder is not made here, and a test that needs it on disk makes it itself.
    CStringUtf8 kept() const { return CStringUtf8((work.path() + "/kept/").toUtf8().constData()); }
    // The expected path is built from the home directory alone, independently of the platform
    // interface whose answer it is compared with.
    static std::string documents() { return str(QDir::homePath()) + "/Documents"; }

    // The skinned dialog on the node (empty: its own), shown without blocking; its end lands in
    // `result`.
    std::unique_ptr<IHandsHistoryDialog> open(const char* node = "")
    {
        std::unique_ptr<IHandsHistoryDialog> dialog(IHandsHistoryDialog::createInstance(&model, nullptr, nullptr, node));
        EXPECT_NE(dialog, nullptr);
        // Emptied before the form is shown, so that the end code of an earlier dialog in the same
        // test is not taken for this one's. The callback writes into the fixture, which outlives
        // the dialog.
        result.reset();
        dialog->form()->showDialog(nullptr, [this](std::int32_t code, bool) { result = code; }, true);
        EXPECT_NE(dialog->panel(), nullptr);
        return dialog;
    }
    // Valid only while the dialog is open: once it has ended, panel() is null, so a reference from
    // here must not be used after that.
    static IHandsHistoryPanel& panelOf(IHandsHistoryDialog& dialog)
    {
        return *dynamic_cast<IHandsHistoryPanel*>(dialog.panel());
    }
    // Folder and days are filled in even with the box off, when their edits are disabled, because
    // OK still reads them: with the box off, "7" replaces the model's 12.
    static void fill(IHandsHistoryPanel& panel, bool save, const std::string& folder, const char* days)
    {
        panel.saveCheck()->setChecked(save, true);
        panel.folderEdit()->editWindow()->setText(folder.c_str());
        panel.daysEdit()->editWindow()->setText(days);
    }
    static void settle()
    {
        // The condition never holds, so each round lasts its full 10 ms. The ten together give
        // timers and deferred calls about 100 ms, which suits checks that something did not happen
        // and so have no condition to wait for.
        for (int i = 0; i < 10; ++i) eventually([] { return false; }, 10);
    }

    static inline QByteArray s_savedHome;
    static inline std::unique_ptr<QTemporaryDir> s_home;
    // GoogleTest builds a new fixture for each test, so each has its own empty folder, deleted
    // with its contents at the end.
    QTemporaryDir work;
    DesktopStandIn desktop;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::optional<std::int32_t> result;
};

TEST(HandsHistoryDays, AreADecimalFromOneToTheLargestThirtyTwoBitNumber)
{
    // Blanks around the number, a plus sign and leading zeros are accepted; zero, a sign of minus,
    // inner blanks and trailing letters are not. 2147483648 is one past the largest value.
    // 4294967303 is 2^32 + 7, so a parser that cut the number to 32 bits would wrongly take it for
    // 7.
    const struct
    {
        const char* text;
        std::optional<std::int32_t> days;
    } cases[] = {
        {"7", 7},          {" 30 ", 30},          {"+5", 5},           {"007", 7},
        {"2147483647", 2147483647},               {"0", std::nullopt}, {"000", std::nullopt},
        {"-3", std::nullopt},                     {"abc", std::nullopt}, {"7a", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt}, {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},            {"4294967303", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseHandsHistoryDays(c.text), c.days) << '"' << c.text << '"';
}

// OK over every choice, in the skinned dialog and in the plain one: the values stored, or the
// refusal's box with nothing stored and the form still open. The model holds (off, kept, 12).
TEST_F(HandsHistoryOptionsTest, OkStoresTheChoiceOrRefusesIt)
{
    // The values index the `folders` array below, so both must keep the same order.
    enum Folder
    {
        kEmpty,
        kCreatable,
        kUncreatable,
    };
    enum Refusal
    {
        kStored,
        kFolderRefused,
        kDaysRefused,
    };
    // The table is the full product: 2 box states, 3 folders and 6 day texts make 36 cases. With
    // the box on, the folder is judged before the days, so a bad folder with bad days reports the
    // folder. With the box off nothing is refused: the folder is stored as typed, and unreadable
    // days leave the model's 12. In refused cases storedDays is not looked at.
    const struct
    {
        bool save;
        Folder folder;
        const char* days;
        Refusal refusal;
        std::int32_t storedDays;
    } cases[] = {
        {true, kEmpty, "0", kFolderRefused, 0},        {true, kEmpty, "-3", kFolderRefused, 0},
        {true, kEmpty, "abc", kFolderRefused, 0},      {true, kEmpty, "", kFolderRefused, 0},
        {true, kEmpty, "7", kFolderRefused, 0},        {true, kEmpty, "99999999999", kFolderRefused, 0},
        {true, kCreatable, "0", kDaysRefused, 0},      {true, kCreatable, "-3", kDaysRefused, 0},
        {true, kCreatable, "abc", kDaysRefused, 0},    {true, kCreatable, "", kDaysRefused, 0},
        {true, kCreatable, "7", kStored, 7},           {true, kCreatable, "99999999999", kDaysRefused, 0},
        {true, kUncreatable, "0", kFolderRefused, 0},  {true, kUncreatable, "-3", kFolderRefused, 0},
        {true, kUncreatable, "abc", kFolderRefused, 0}, {true, kUncreatable, "", kFolderRefused, 0},
        {true, kUncreatable, "7", kFolderRefused, 0},  {true, kUncreatable, "99999999999", kFolderRefused, 0},
        {false, kEmpty, "0", kStored, 12},             {false, kEmpty, "-3", kStored, 12},
        {false, kEmpty, "abc", kStored, 12},           {false, kEmpty, "", kStored, 12},
        {false, kEmpty, "7", kStored, 7},              {false, kEmpty, "99999999999", kStored, 12},
        {false, kCreatable, "0", kStored, 12},         {false, kCreatable, "-3", kStored, 12},
        {false, kCreatable, "abc", kStored, 12},       {false, kCreatable, "", kStored, 12},
        {false, kCreatable, "7", kStored, 7},          {false, kCreatable, "99999999999", kStored, 12},
        {false, kUncreatable, "0", kStored, 12},       {false, kUncreatable, "-3", kStored, 12},
        {false, kUncreatable, "abc", kStored, 12},     {false, kUncreatable, "", kStored, 12},
        {false, kUncreatable, "7", kStored, 7},        {false, kUncreatable, "99999999999", kStored, 12},
    };
    // A file stands where the uncreatable folder's parent should be.
    QFile plain(work.path() + "/plain.txt");
    // No directory can be made below a regular file, whatever the rights of the user running the
    // tests, so this refusal does not depend on permissions.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The second path has two missing levels, so OK has to make the parent as well as the folder
    // itself.
    const std::string folders[] = {"", str(work.path()) + "/made/deep/", str(work.path()) + "/plain.txt/sub/"};
    // The state a refusal must leave behind; it has to match the values given to the model at the
    // start of each case.
    const std::string before = "false '" + std::string(kept().c_str()) + "' 12";
    for (const bool skinned : {true, false})
    {
        for (const auto& c : cases)
        {
            const std::string& folder = folders[c.folder];
            SCOPED_TRACE(std::string(skinned ? "skinned" : "plain") + (c.save ? " save" : " no save") + " '" +
                         folder + "' \"" + c.days + "\"");
            // All cases share one fixture, so each puts back the store, the model and the disk.
            // Were the "made" folder left over from the accepted case, the later cases with the
            // box off would find it and fail the check that they make no folder.
            forgetSettings();
            model.setHandHistoryOptions(false, kept(), 12);
            QDir(work.path() + "/made").removeRecursively();
            BoxAnswers answers;
            bool closed = false;
            if (skinned)
            {
                auto dialog = open();
                IHandsHistoryPanel& panel = panelOf(*dialog);
                fill(panel, c.save, folder, c.days);
                panel.onClick(panel.okButton());
                // The end code arrives through a callback, so the loop has to run before a missing
                // result may be read as "still open".
                settle();
                // A refusal leaves the form open, and it is then closed here with 0. An accepted
                // OK has ended it with 1 already.
                closed = result.has_value();
                if (closed)
                    EXPECT_EQ(*result, 1);
                else
                    dialog->form()->close(0);
            }
            else
            {
                CHandsHistoryOptionsDialog dialog(&model, nullptr);
                dialog.show();
                dialog.saveCheck()->setChecked(c.save);
                dialog.folderEdit()->setText(QString::fromStdString(folder));
                dialog.daysEdit()->setText(c.days);
                dialog.okButton()->click();
                // Needs no waiting: click() returns after the handler, including any box that was
                // answered in its nested loop. A QDialog not yet ended reports Rejected, so a form
                // left open counts as not closed.
                closed = dialog.result() == QDialog::Accepted;
            }
            if (c.refusal == kStored)
            {
                const std::string after = std::string(c.save ? "true" : "false") + " '" + folder + "' " +
                                          std::to_string(c.storedDays);
                // The message after << is evaluated only when the check fails, thus only when
                // there is a first box to name.
                EXPECT_TRUE(answers.boxes.empty()) << answers.boxes.front();
                EXPECT_TRUE(closed);
                EXPECT_EQ(modelValues(), after);
                EXPECT_EQ(stored(), after);
                // The folder is made only when saving is on; with the box off even a path that
                // could be made stays absent.
                EXPECT_EQ(QFileInfo(QString::fromStdString(folder)).isDir(), c.save);
                continue;
            }
            // An empty folder has its own message in the plain dialog, while the skinned one
            // reports it like a folder that cannot be made.
            const char* key = c.refusal == kDaysRefused ? "dlg.hands-history-options.error.invalid-days"
                              : c.folder == kEmpty && !skinned ? "dlg.hands-history-options.error.no-folder"
                                                               : "dlg.hands-history-options.error.cannot-create-folder";
            // Comparing the whole list also fails on a second box, so one OK gives one refusal
            // even when both folder and days are bad.
            EXPECT_EQ(answers.boxes, std::vector<std::string>{"Vantor Poker: " + global(key)});
            EXPECT_FALSE(closed);
            EXPECT_EQ(modelValues(), before);
            EXPECT_EQ(stored(), "<none> '<none>' <none>");
        }
    }
    // Shows that the key has a text of its own. If the lookup merely gave the key back, the
    // comparisons above could hold without any message being shown to the player.
    EXPECT_NE(global("dlg.hands-history-options.error.invalid-days"), "dlg.hands-history-options.error.invalid-days");
}

// Both forms open on the model's values; without a kept folder they offer the one under the
// documents folder and store nothing until OK; without a documents folder they say so.
TEST_F(HandsHistoryOptionsTest, TheFormsOpenOnTheModelsValues)
{
    const std::string offered = documents() + "/Vantor Poker/Hand histories/";
    const struct
    {
        const char* name;
        bool save;
        // Owns its text: kept() returns a temporary, and a bare pointer into it would dangle as
        // soon as the table is built.
        std::string folder;
        std::int32_t days;
        bool noDocuments;
        std::string shownFolder;
        std::string box;
    } cases[] = {
        {"kept", true, kept().c_str(), 12, false, kept().c_str(), ""},
        {"none kept", false, "", 30, false, offered, ""},
        {"a stored negative count", true, kept().c_str(), -3, false, kept().c_str(), ""},
        {"no documents folder", false, "", 30, true, "", "Vantor Poker: Can't Locate Documents Folder!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        model.setHandHistoryOptions(c.save, c.folder.c_str(), c.days);
        // Set before the forms are created, since they look for the documents folder while
        // opening.
        desktop.noDocuments = c.noDocuments;
        const std::vector<std::string> boxes = c.box.empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{c.box};
        {
            BoxAnswers answers;
            auto dialog = open();
            IHandsHistoryPanel& panel = panelOf(*dialog);
            // Checked right after opening, so the notice about the documents folder has to come up
            // during the opening itself. It appears only in the case without a kept folder; the
            // others expect no box.
            EXPECT_EQ(answers.boxes, boxes);
            EXPECT_EQ(panel.saveCheck()->isChecked(), c.save);
            EXPECT_EQ(text(panel.folderEdit()->editWindow()), c.shownFolder);
            // The count is shown as the model holds it, so a stored -3 appears as "-3"; the rules
            // for days apply at OK, not on opening.
            EXPECT_EQ(text(panel.daysEdit()->editWindow()), std::to_string(c.days));
            EXPECT_EQ(text(panel.saveCaption()->staticWindow()),
                      std::string("Saving hand histories is ") + (c.save ? "on." : "off."));
            for (Poker::scl::IWindow* follower :
                 {panel.folderEdit()->editWindow(), panel.daysEdit()->editWindow(),
                  panel.changeFolderButton()->buttonWindow(), panel.openFolderButton()->buttonWindow(),
                  panel.folderCaption()->staticWindow(), panel.daysCaption()->staticWindow(),
                  panel.daysUnit()->staticWindow()})
                EXPECT_EQ(enabled(follower), c.save) << text(follower);
            // With a Cancel button on the form, OK is available at once, even with nothing changed
            // and saving off.
            EXPECT_TRUE(enabled(panel.okButton()->buttonWindow()));
            EXPECT_EQ(text(dialog->form()->formWindow()), "Hand history options");
            // Ticking the box brings the folder and the days back.
            panel.saveCheck()->setChecked(!c.save, true);
            EXPECT_EQ(enabled(panel.folderEdit()->editWindow()), !c.save);
            EXPECT_EQ(text(panel.saveCaption()->staticWindow()),
                      std::string("Saving hand histories is ") + (c.save ? "off." : "on."));
            dialog->form()->close(0);
            settle();
        }
        {
            // This form is never shown: its constructor alone must fill the controls and raise the
            // notice.
            BoxAnswers answers;
            CHandsHistoryOptionsDialog plain(&model, nullptr);
            EXPECT_EQ(answers.boxes, boxes);
            EXPECT_EQ(plain.saveCheck()->isChecked(), c.save);
            EXPECT_EQ(str(plain.folderEdit()->text()), c.shownFolder);
            EXPECT_EQ(str(plain.daysEdit()->text()), std::to_string(c.days));
            EXPECT_EQ(plain.folderGroup()->isEnabled(), c.save);
            EXPECT_EQ(plain.daysEdit()->isEnabled(), c.save);
            EXPECT_EQ(plain.openFolderButton()->isEnabled(), c.save && !c.shownFolder.empty());
            EXPECT_EQ(str(plain.windowTitle()), "Hand history options");
            plain.cancelButton()->click();
            EXPECT_EQ(plain.result(), QDialog::Rejected);
        }
        // Opening, switching the box and cancelling leave all three keys absent, so the offered
        // folder remains a proposal.
        EXPECT_EQ(stored(), "<none> '<none>' <none>");
    }
}

// Without Cancel (the "/hands-history" node, drawn with Qt Quick) OK is enabled only while the
// box, the days or the folder differ from the model, and disabled again once OK stored them.
TEST_F(HandsHistoryOptionsTest, WithoutCancelOkWaitsForAChange)
{
    const std::string folder = kept().c_str();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    model.setHandHistoryOptions(true, folder.c_str(), 12);
    auto dialog = open("/hands-history");
    ASSERT_NE(dynamic_cast<Poker::gui::CQuickPokerDialog*>(dialog->form()), nullptr);
    IHandsHistoryPanel& panel = panelOf(*dialog);
    // On this node the Cancel button and the saving caption still have window objects, but invalid
    // ones, which is why absence is tested with isValid() and not against null.
    EXPECT_FALSE(panel.cancelButton()->buttonWindow()->isValid());
    EXPECT_FALSE(panel.saveCaption()->staticWindow()->isValid());
    Poker::scl::IWindow* ok = panel.okButton()->buttonWindow();
    EXPECT_FALSE(enabled(ok));
    // A Qt Quick field reports the player's typing, not a text the program puts in: the edit is
    // told as typing tells it.
    const auto type = [&panel](Poker::scl::IEdit* edit, const std::string& typed) {
        edit->editWindow()->setText(typed.c_str());
        panel.onChange(edit);
    };
    // Each undo returns to the model's value, so OK has to compare values and not just remember
    // that something was touched. The folder's undo puts a blank on either side of the path: these
    // must be ignored in the comparison.
    const struct
    {
        const char* change;
        std::function<void()> make;
        std::function<void()> undo;
    } changes[] = {
        {"days", [&] { type(panel.daysEdit(), "13"); }, [&] { type(panel.daysEdit(), "12"); }},
        {"box", [&] { panel.saveCheck()->setChecked(false, true); }, [&] { panel.saveCheck()->setChecked(true, true); }},
        {"folder", [&] { type(panel.folderEdit(), folder + "other/"); },
         [&] { type(panel.folderEdit(), " " + folder + " "); }},
    };
    for (const auto& c : changes)
    {
        c.make();
        EXPECT_TRUE(enabled(ok)) << c.change;
        c.undo();
        EXPECT_FALSE(enabled(ok)) << c.change;
    }
    type(panel.daysEdit(), "40");
    EXPECT_TRUE(enabled(ok));
    panel.onClick(panel.okButton());
    // Read before the loop runs again and the dialog ends, while the button's window still exists.
    // OK has put 40 into the model, so the form no longer differs from it.
    EXPECT_FALSE(enabled(ok));
    ASSERT_TRUE(eventually([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 1);
    EXPECT_EQ(modelValues(), "true '" + folder + "' 40");
    EXPECT_EQ(stored(), "true '" + folder + "' 40");
}

// Change and open folder make a typed folder that does not exist; the folder dialog starts
// there, and its answer, ending in a separator, goes into the edit (a cancel changes nothing).
// A folder that cannot be made stops both with the refusal.
TEST_F(HandsHistoryOptionsTest, TheFolderButtonsMakeATypedFolder)
{
    // Saving is on, so the folder edit and its two buttons are enabled from the start.
    model.setHandHistoryOptions(true, kept(), 12);
    QFile plain(work.path() + "/plain.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const std::string typed = str(work.path()) + "/typed/deeper";
    const std::string picked = str(work.path()) + "/picked";
    const std::string blocked = str(work.path()) + "/plain.txt/sub";
    const std::string caption = global("dlg.hands-history-options.caption.dlg-select-folder");
    auto dialog = open();
    IHandsHistoryPanel& panel = panelOf(*dialog);
    Poker::scl::IWindow* edit = panel.folderEdit()->editWindow();
    {
        BoxAnswers answers;
        edit->setText(typed.c_str());
        // First round, a cancel: the typed folder is made before the dialog asks, so it exists
        // afterwards although the edit keeps its text.
        desktop.chosen.clear();
        panel.onClick(panel.changeFolderButton());
        EXPECT_TRUE(QFileInfo(QString::fromStdString(typed)).isDir());
        EXPECT_EQ(text(edit), typed);
        desktop.chosen = QString::fromStdString(picked);
        panel.onClick(panel.changeFolderButton());
        EXPECT_EQ(text(edit), picked + "/");
        // Both requests start in the typed folder, because the cancelled first one left it in the
        // edit and the second one's answer came only after it was asked.
        EXPECT_EQ(desktop.asked, (std::vector<std::pair<std::string, std::string>>{{caption, typed}, {caption, typed}}));
        EXPECT_TRUE(answers.boxes.empty());
        // Removed so that the next check proves the open button makes the folder, and does not
        // find the one left by the change button.
        QDir(QString::fromStdString(str(work.path()) + "/typed")).removeRecursively();
        edit->setText(typed.c_str());
        panel.onClick(panel.openFolderButton());
        EXPECT_TRUE(QFileInfo(QString::fromStdString(typed)).isDir());
        EXPECT_EQ(desktop.opened, std::vector<std::string>{typed});
    }
    for (const char* button : {"change", "open"})
    {
        BoxAnswers answers;
        // Emptied for each button, so that the two "empty" checks speak of this round only: a
        // refusal comes before any folder dialog or file browser.
        desktop.asked.clear();
        desktop.opened.clear();
        edit->setText(blocked.c_str());
        panel.onClick(std::string(button) == "change" ? panel.changeFolderButton() : panel.openFolderButton());
        EXPECT_EQ(answers.boxes, std::vector<std::string>{"Vantor Poker: " +
                                                          global("dlg.hands-history-options.error.cannot-create-folder")})
            << button;
        EXPECT_TRUE(desktop.asked.empty()) << button;
        EXPECT_TRUE(desktop.opened.empty()) << button;
        EXPECT_EQ(text(edit), blocked) << button;
    }
    // The plain dialog's buttons do the same.
    {
        BoxAnswers answers;
        desktop.asked.clear();
        desktop.opened.clear();
        // The skinned part left this folder on disk; without removing it the plain dialog's own
        // making of it would go unseen.
        QDir(QString::fromStdString(str(work.path()) + "/typed")).removeRecursively();
        CHandsHistoryOptionsDialog plainDialog(&model, nullptr);
        plainDialog.folderEdit()->setText(QString::fromStdString(typed));
        desktop.chosen = QString::fromStdString(picked);
        plainDialog.changeFolderButton()->click();
        EXPECT_TRUE(QFileInfo(QString::fromStdString(typed)).isDir());
        EXPECT_EQ(str(plainDialog.folderEdit()->text()), picked + "/");
        // The new path is also left selected as a whole, so typing would replace it.
        EXPECT_EQ(str(plainDialog.folderEdit()->selectedText()), picked + "/");
        plainDialog.folderEdit()->setText(QString::fromStdString(blocked));
        plainDialog.openFolderButton()->click();
        // One box for the whole block: the change button, whose folder could be made, raised none.
        EXPECT_EQ(answers.boxes, std::vector<std::string>{"Vantor Poker: " +
                                                          global("dlg.hands-history-options.error.cannot-create-folder")});
        EXPECT_TRUE(desktop.opened.empty());
    }
    // The buttons make folders on disk, but the choice itself waits for OK.
    EXPECT_EQ(stored(), "<none> '<none>' <none>");
}

// Cancel, in the panel, ends the dialog with 0; Escape and Cancel end the plain one rejected.
// Nothing typed is stored.
TEST_F(HandsHistoryOptionsTest, CancelStoresNothing)
{
    const std::string before = modelValues();
    auto dialog = open();
    IHandsHistoryPanel& panel = panelOf(*dialog);
    // These values would all pass OK, so only the Cancel keeps them from being stored.
    fill(panel, true, str(work.path()) + "/other/", "9");
    panel.onClick(panel.cancelButton());
    ASSERT_TRUE(eventually([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 0);
    // The panel is gone once the dialog has ended, so the `panel` reference above must not be used
    // from here on.
    EXPECT_EQ(dialog->panel(), nullptr);
    CHandsHistoryOptionsDialog plain(&model, nullptr);
    plain.show();
    plain.daysEdit()->setText("9");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key at once, so the outcome can be read in the next line without
    // running the loop.
    QApplication::sendEvent(&plain, &escape);
    EXPECT_EQ(plain.result(), QDialog::Rejected);
    // This is the check that shows Escape ended the form, since a QDialog reports Rejected before
    // it has ended too.
    EXPECT_FALSE(plain.isVisible());
    EXPECT_EQ(modelValues(), before);
    EXPECT_EQ(stored(), "<none> '<none>' <none>");
    EXPECT_FALSE(QFileInfo::exists(work.path() + "/other"));
}

// The player may choose the documents folder itself: the writer's clean-up there removes only
// the old files of its own name pattern and leaves the player's files, however old.
TEST_F(HandsHistoryOptionsTest, TheCleanUpInAChosenDocumentsFolderKeepsForeignFiles)
{
    // This lies below the temporary HOME, so the clean-up cannot reach the documents of whoever
    // runs the tests.
    const QString folder = QString::fromStdString(documents()) + "/";
    auto dialog = open();
    IHandsHistoryPanel& panel = panelOf(*dialog);
    fill(panel, true, str(folder), "7");
    panel.onClick(panel.okButton());
    ASSERT_TRUE(eventually([&] { return result.has_value(); }));
    // An ASSERT, because the clean-up below deletes files and must not start unless the model took
    // the chosen folder and the 7 days.
    ASSERT_EQ(modelValues(), "true '" + str(folder) + "' 7");
    // Only the first name has every part of the pattern: "HH", a date, a blank, a name and ".txt".
    // Each of the others misses something: the ending, the prefix with its date, or the name after
    // the date.
    const char* const names[] = {"HH20000101 Oak.txt", "HH20000101 notes.doc", "taxes 2000.txt", "HH20000101.txt"};
    for (const char* name : names)
    {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write("kept by the player\n");
    }
    // The files were written a moment ago, so their age can only come from the date in the name:
    // 20000101 is far more than 7 days back, and "HH20000101 Oak.txt" goes.
    model.cleanupHandHistories(model.getPlayerHandHistoryFolder());
    EXPECT_FALSE(QFileInfo::exists(folder + "HH20000101 Oak.txt"));
    for (const char* foreign : {"HH20000101 notes.doc", "taxes 2000.txt", "HH20000101.txt"})
        EXPECT_TRUE(QFileInfo::exists(folder + foreign)) << foreign;
}

// The forms as a player sees them, on both back ends (pictures with ZAD_REPLAY_PICTURES).
TEST_F(HandsHistoryOptionsTest, TheFormsDrawTheirControls)
{
    model.setHandHistoryOptions(true, kept(), 30);
    // Null when the variable is not set; the forms are then still drawn and their sizes checked,
    // but no picture is written.
    const char* folder = std::getenv("ZAD_REPLAY_PICTURES");
    {
        auto dialog = open();
        settle();
        auto* widget = qobject_cast<QWidget*>(dialog->form()->formWindow()->object());
        ASSERT_NE(widget, nullptr);
        const QImage picture = widget->grab().toImage();
        EXPECT_EQ(picture.size(), QSize(440, 270));
        if (folder != nullptr)
            picture.save(QString(folder) + "/test_hands_history_options.png");
    }
    {
        // Built directly rather than through createInstance, to put the dialog's own node on the
        // Qt Quick back end. The size must equal that of the widget form above, 440 by 270.
        std::unique_ptr<IHandsHistoryDialog> dialog(
            new Poker::forms::CHandsHistoryDialogImpl<Poker::gui::CQuickPokerDialog>(&model, nullptr, nullptr, ""));
        dialog->form()->showDialog(nullptr, [](std::int32_t, bool) {}, true);
        settle();
        auto* window = qobject_cast<QQuickWindow*>(dialog->form()->formWindow()->object());
        ASSERT_NE(window, nullptr);
        // Qt Quick renders a window only once it is exposed, so a grab taken earlier might have
        // nothing to show.
        ASSERT_TRUE(eventually([window] { return window->isExposed(); }, 2000));
        const QImage picture = Poker::scl::grabQuickWindow(*window);
        EXPECT_EQ(picture.size(), QSize(440, 270));
        if (folder != nullptr)
            picture.save(QString(folder) + "/test_hands_history_options_quick.png");
        dialog->form()->close(0);
        settle();
    }
    {
        // No size is checked for the plain form; without a picture folder this part only shows
        // that it opens and runs.
        CHandsHistoryOptionsDialog plain(&model, nullptr);
        plain.show();
        settle();
        if (folder != nullptr)
            plain.grab().save(QString(folder) + "/plain_hands_history_options.png");
    }
}

}  // namespace

}  // namespace zad_hands_history_options_test
