// The hand's report dialog over the test skin, without its page: the room's report taken and
// given its background, and Save: the desktop's save dialog as the skin's texts word it, the
// chosen name completed, the page written, a cancelled or failed save writing nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "gui/skins_manager.h"
#include "history/web/report_skinnable_dialog.h"
#include "protocol/core/message.h"
#include "tests/support/game_room.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/widget_platform.h"

namespace
{

using Poker::forms::CReportSkinnableDialog;
using zad::base::CStringUtf8;

// The desktop's folders and save dialog as the tests answer them.
class SavePlatform : public Poker::utils::IWidgetPlatform
{
public:
    // The platform is one pointer for the whole process. The constructor puts this object there
    // and the destructor clears it, so two of these must not live at once.
    SavePlatform() { Poker::utils::setWidgetPlatform(this); }
    ~SavePlatform() override { Poker::utils::setWidgetPlatform(nullptr); }
    double logicalDpiX() const override { return 96.0; }
    double logicalDpiY() const override { return 96.0; }
    QString picturesFolder() const override { return QString(); }
    QString moviesFolder() const override { return QString(); }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override
    {
        return QString();
    }
    // Read anew at each call, so a test can change the folder between two saves of the same
    // dialog.
    QString documentsFolder() const override { return documents; }
    // Records what the dialog asked for and answers with choice at once, without showing anything.
    // An empty choice stands for a cancelled dialog. The selected filter is only read, never
    // changed, and a null one is recorded as empty.
    QString getSaveFileName(QWidget*, const QString& caption, const QString& path, const QString& filter,
                            QString* selectedFilter) override
    {
        ++dialogs;
        lastCaption = caption;
        lastPath = path;
        lastFilter = filter;
        lastSelected = selectedFilter != nullptr ? *selectedFilter : QString();
        return choice;
    }

    // Tests set documents and choice before a save; the other fields are what the last call left
    // behind, and dialogs counts the calls.
    QString documents;
    QString choice;
    int dialogs = 0;
    QString lastCaption;
    QString lastPath;
    QString lastFilter;
    QString lastSelected;
};

// Builds the room's answer by hand, with only the page text set.
std::unique_ptr<Poker::CMessage> report(const char* html)
{
    auto message = zad::test::GameRoom::create("GameReport");
    message->valueHolder<CStringUtf8>("html").setValue(CStringUtf8(html));
    return message;
}

std::string readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<none>");
}

class ReportDialogTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::ensureSceneApplication();
        const std::string content = zad::test::testSkinContentPath();
        {
            // The string bundle is shared by the process, so it is loaded under its own lock. The
            // inner block releases that lock before the skin is loaded.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((content + "strings.txt").c_str()));
        }
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Each test has its own fixture object and so its own empty folder, which is why tests may
        // check that nothing at all was written.
        platform.documents = folder.path();
    }

    // The platform is destroyed first and takes itself out of the process before the folder is
    // removed.
    QTemporaryDir folder;
    SavePlatform platform;
};

TEST_F(ReportDialogTest, TakesTheReportWithAWhiteBackground)
{
    // The message is a temporary that dies at the end of this statement, so html() below works
    // only if the dialog kept its own page.
    CReportSkinnableDialog dialog(nullptr, nullptr, *report("<html><body>Hand #7</body></html>"));
    EXPECT_EQ(std::string(dialog.html().c_str()), "<html><body style=\"background-color: white\">Hand #7</body></html>");
    EXPECT_EQ(std::string(dialog.getSkinNodeName().c_str()), "/report_skinnable");
    CReportSkinnableDialog coloured(nullptr, nullptr, *report("<BODY BGCOLOR=red>x"));
    EXPECT_EQ(std::string(coloured.html().c_str()), "<BODY BGCOLOR=red>x");
}

TEST_F(ReportDialogTest, SaveWritesThePageUnderTheChosenName)
{
    CReportSkinnableDialog dialog(nullptr, nullptr, *report("<body>Hand #7 of <b>al&amp;ice</b></body>"));
    // No suffix here, so the file is expected at report.html and, as checked below, not at the
    // bare name.
    platform.choice = folder.path() + "/report";
    dialog.save();
    EXPECT_EQ(platform.dialogs, 1);
    EXPECT_EQ(platform.lastCaption, QString("Save the hand's report"));
    // The dialog is offered the documents folder joined with a pattern, not a ready file name.
    EXPECT_EQ(platform.lastPath, folder.path() + "/*.html");
    EXPECT_EQ(platform.lastFilter, QString("All files (*.*);;Web page (*.html)"));
    // The preselected filter has to match one entry of the list above, here the second.
    EXPECT_EQ(platform.lastSelected, QString("Web page (*.html)"));
    EXPECT_EQ(readAll(folder.path() + "/report.html"),
              "<body style=\"background-color: white\">Hand #7 of <b>al&amp;ice</b></body>");
    EXPECT_FALSE(QFile::exists(folder.path() + "/report"));

    // A name that already has a suffix is kept as chosen: report.htm does not become
    // report.htm.html.
    platform.choice = folder.path() + "/report.htm";
    dialog.save();
    EXPECT_EQ(readAll(folder.path() + "/report.htm"), std::string(dialog.html().c_str()));
    EXPECT_FALSE(QFile::exists(folder.path() + "/report.htm.html"));
}

TEST_F(ReportDialogTest, WithoutDocumentsTheDialogStartsAtAnyPage)
{
    CReportSkinnableDialog dialog(nullptr, nullptr, *report("<body>"));
    // With no documents folder the path is the bare pattern, without a leading slash that would
    // point at the root. The choice is still empty here, so both saves are cancelled and only the
    // recorded path matters.
    platform.documents.clear();
    dialog.save();
    EXPECT_EQ(platform.lastPath, QString("*.html"));
    // Documents given with a final slash get no second one.
    platform.documents = folder.path() + "/";
    dialog.save();
    EXPECT_EQ(platform.lastPath, folder.path() + "/*.html");
}

TEST_F(ReportDialogTest, ACancelledOrFailedSaveWritesNothing)
{
    CReportSkinnableDialog dialog(nullptr, nullptr, *report("<body>"));
    platform.choice.clear();
    dialog.save();
    // Shows that the dialog was really asked, so the empty folder below comes from the cancel and
    // not from a save that did nothing.
    EXPECT_EQ(platform.dialogs, 1);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // A folder that is not there: the failure is told, nothing is written, the dialog stays.
    platform.choice = folder.path() + "/gone/report";
    // Writing into a missing folder throws in writeReportFile; save has to handle that itself, as
    // an exception leaving it would fail this test.
    dialog.save();
    EXPECT_FALSE(QFile::exists(folder.path() + "/gone/report.html"));
    // Folders are listed too, so creating "gone" on the way would also be noticed.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ReportDialogTest, AReportWithoutItsPageTextMakesNoDialog)
{
    // A message of another kind has no page text: the constructor throws and nothing is made.
    auto other = zad::test::GameRoom::create("GetGameReport");
    // Any exception type is accepted; what counts is that construction does not complete.
    EXPECT_ANY_THROW(CReportSkinnableDialog(nullptr, nullptr, *other));
}

}  // namespace
