/*
 * Runs the functions that let a user pick a media file, an avatar picture or a sound, with a test
 * platform standing in for the real dialog. A test puts the answer into `platform.choice`, where
 * an empty choice means a cancelled dialog, then checks the result and what the platform recorded:
 * folder, caption, filters and parent. Media and avatar choices leave a remembered folder behind
 * that outlives a call, so the fixture resets it around each test. Files are made in a temporary
 * skin folder that also supplies the global strings.
 */
#include "utils/skinned/file_dialogs.h"

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "gui/skin_ls.h"
#include "scl/image.h"
#include "scl/widget_window.h"
#include "tests/utils/skinned/temp_skin.h"
#include "tests/utils/skinned/test_widget_platform.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_file_dialogs_test
{

namespace
{

using namespace Poker::utils;
using zad::base::CStringUtf8;

// Copies by length, so a zero byte inside the text would not cut the result short.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// The skin texts are the keys themselves (no skin strings).
class KeyTexts : public Poker::gui::CSkinLS
{
public:
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }

private:
    // Mutable because the const getter has to hand out a non-const reference.
    mutable CStringBundleHolder m_holder;
};

class FileDialogsTest : public testing::Test
{
protected:
    // Qt aborts when a QWidget is made without an application object, so it has to exist before a
    // test builds one.
    static void SetUpTestSuite() { skinned_test::ensureWidgetsApp(); }
    void SetUp() override
    {
        // A folder remembered by an earlier test would otherwise decide where the first dialog of
        // this one starts.
        resetRememberedFolders();
        // `%1` takes the list of extensions and `%%` comes out as one percent sign: "Media (%1)
        // 100%%;;" with "*.png *.mp4" gives "Media (*.png *.mp4) 100%;;".
        folder.writeText("strings.txt", "dlg.file-dialog.media-files-filter:=Media (%1) 100%%;;\n");
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        // Held to the end of SetUp, so the suffix and the loaded texts change under one lock.
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = "";
        holder.bundle.load(CStringUtf8((folder.path() + "/strings.txt").toUtf8().constData()));
    }
    void TearDown() override { resetRememberedFolders(); }

    // Byte i is 'a' + i % 26, so a reader can be checked at any offset: with a count of 1000 the
    // last byte is 999 % 26 = 11, an 'l'. A count of 0 makes an empty file.
    QString writeBytes(const QString& name, int count) const
    {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes.append(static_cast<char>('a' + i % 26));
        folder.writeText(name, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return folder.path() + "/" + name;
    }

    // Asks for the raw bytes and the base64 text together, so one choice can check both.
    MediaFileRequest request(std::uint64_t maximum) const
    {
        MediaFileRequest made;
        made.caption = "Upload";
        made.extensions = "*.png *.mp4";
        made.allFilesFilter = "All (*)";
        made.mediaKind = "Video clip";
        made.maximumSize = maximum;
        made.wantData = true;
        made.wantBase64 = true;
        return made;
    }

    skinned_test::TestWidgetPlatform platform;
    skinned_test::TempSkin folder;
};

TEST_F(FileDialogsTest, TheMediaFileIsReadWithinItsLimit)
{
    const struct
    {
        int bytes;
        std::uint64_t maximum;
        // An empty file is refused though it is under the limit, a file of exactly the limit is
        // read, and a maximum of 0 sets no limit by the caller.
        bool read;
    } cases[] = {{0, 1000, false}, {1000, 1000, true}, {2000, 1000, false}, {2000, 0, true}, {1, 0, true}};
    for (const auto& c : cases)
    {
        platform.choice = writeBytes(QString("media%1.bin").arg(c.bytes), c.bytes);
        MediaFileChoice choice;
        EXPECT_EQ(chooseMediaFile(nullptr, request(c.maximum), choice), c.read) << c.bytes << " / " << c.maximum;
        EXPECT_EQ(choice.size, static_cast<std::uint64_t>(c.bytes)) << "the size is told even when refused";
        if (c.read)
        {
            EXPECT_EQ(str(choice.path), platform.choice.toStdString());
            // An assert, since the lines below index into the data and must not run on null.
            ASSERT_NE(choice.data, nullptr);
            EXPECT_EQ(choice.data[0], 'a');
            // The last byte shows that the file was read to its end: for 2000 bytes it is 1999 %
            // 26 = 23, an 'x'.
            EXPECT_EQ(choice.data[static_cast<std::size_t>(c.bytes) - 1], 'a' + (c.bytes - 1) % 26);
            QFile file(platform.choice);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(str(choice.base64), file.readAll().toBase64().toStdString());
        }
        else
        {
            EXPECT_TRUE(choice.path.empty());
            EXPECT_EQ(choice.data, nullptr);
            EXPECT_TRUE(choice.base64.empty());
        }
    }
}

TEST_F(FileDialogsTest, NothingBeyondTheFixedCapIsRead)
{
    const QString path = folder.path() + "/huge.bin";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing gives the file its length without the test having to build the bytes in memory;
        // one byte past the cap is the smallest size to be refused.
        ASSERT_TRUE(file.resize(static_cast<qint64>(kMediaFileCap) + 1));
    }
    platform.choice = path;
    // Neither "no limit" nor a limit of twice the cap lifts the cap.
    for (const std::uint64_t maximum : {std::uint64_t{0}, kMediaFileCap * 2})
    {
        MediaFileChoice choice;
        EXPECT_FALSE(chooseMediaFile(nullptr, request(maximum), choice)) << maximum;
        EXPECT_EQ(choice.size, kMediaFileCap + 1);
        EXPECT_EQ(choice.data, nullptr);
    }
}

TEST_F(FileDialogsTest, TheMediaDialogStartsInTheKindsFolderThenTheLastOne)
{
    // The file is written now but not yet set as the choice, so the calls until then count as
    // cancelled.
    const QString file = writeBytes("clip.mp4", 10);
    MediaFileChoice choice;
    EXPECT_FALSE(chooseMediaFile(nullptr, request(0), choice)) << "cancelled";
    EXPECT_EQ(platform.lastFolder, platform.movies);
    EXPECT_EQ(platform.lastCaption, "Upload");
    EXPECT_EQ(platform.lastFilter, "Media (*.png *.mp4) 100%;;All (*)");
    EXPECT_EQ(platform.lastSelected, "Media (*.png *.mp4) 100%;;");
    EXPECT_EQ(choice.size, 0u);

    // Forgets the folder state, so the start folder comes from the media kind again.
    resetRememberedFolders();
    MediaFileRequest images = request(0);
    // The kind is matched whatever its letter case.
    images.mediaKind = "IMAGE/png";
    chooseMediaFile(nullptr, images, choice);
    EXPECT_EQ(platform.lastFolder, platform.pictures);
    resetRememberedFolders();
    images.mediaKind = "sound";
    chooseMediaFile(nullptr, images, choice);
    EXPECT_EQ(platform.lastFolder, QString());

    platform.choice = file;
    QWidget parent;
    // The dialog has to get the plain QWidget that this window wraps as its parent.
    Poker::scl::CWidgetWindow window(&parent, false);
    EXPECT_TRUE(chooseMediaFile(&window, request(0), choice));
    EXPECT_EQ(platform.lastParent, &parent);
    EXPECT_EQ(str(mediaFolder()), folder.path().toStdString());
    chooseMediaFile(nullptr, request(0), choice);
    EXPECT_EQ(platform.lastFolder, folder.path()) << "the folder of the last file chosen";

    platform.choice = folder.path() + "/missing.bin";
    // A fresh result object, so an empty path can't be confused with what the earlier successful
    // call left.
    MediaFileChoice missing;
    EXPECT_FALSE(chooseMediaFile(nullptr, request(0), missing));
    EXPECT_TRUE(missing.path.empty());
}

TEST_F(FileDialogsTest, TheAvatarPictureMustLoad)
{
    const KeyTexts texts;
    // The width of 4 tells this picture from the 12 pixel wide one loaded later.
    Poker::scl::CImage image(4, 4, 0xFF0000FFu);
    EXPECT_TRUE(chooseAvatarImage(nullptr, texts, image)) << "cancelled";
    EXPECT_EQ(image.width(), 4) << "untouched";
    EXPECT_EQ(platform.lastFolder, platform.pictures);
    EXPECT_EQ(platform.lastCaption, "dlg.avatar-mngr.file-dialog.caption");
    // The two filter texts are joined with nothing between them, so a separator has to be part of
    // the first text; here the texts are bare keys and run together.
    EXPECT_EQ(platform.lastFilter,
              "dlg.avatar-mngr.file-dialog.image-files-filterdlg.avatar-mngr.file-dialog.all-files-filter");
    EXPECT_EQ(platform.lastSelected, "dlg.avatar-mngr.file-dialog.image-files-filter");

    folder.writePicture("face.png", 12, 9, QColor(0, 0, 200));
    platform.choice = folder.path() + "/face.png";
    EXPECT_TRUE(chooseAvatarImage(nullptr, texts, image));
    EXPECT_EQ(image.width(), 12);
    EXPECT_EQ(str(avatarFolder()), folder.path().toStdString());

    // The content is plain letters, so the picture fails to load despite its file name.
    platform.choice = writeBytes("not-a-picture.png", 50);
    EXPECT_FALSE(chooseAvatarImage(nullptr, texts, image));
}

TEST_F(FileDialogsTest, TheSoundDialogStartsAtTheCurrentPath)
{
    const KeyTexts texts;
    // The test creates neither sound file: the chosen path comes back as text.
    platform.choice = "/sounds/bell.wav";
    EXPECT_EQ(str(chooseSoundFile(nullptr, texts, "/sounds/old.wav")), "/sounds/bell.wav");
    EXPECT_EQ(platform.lastFolder, "/sounds/old.wav");
    EXPECT_EQ(platform.lastCaption, "dlg.options.sound.file-dialog.caption");
    platform.choice.clear();
    EXPECT_TRUE(chooseSoundFile(nullptr, texts, "/sounds/old.wav").empty());
    // Choosing a sound leaves the remembered media and avatar folders alone.
    EXPECT_TRUE(mediaFolder().empty());
    EXPECT_TRUE(avatarFolder().empty());
}

}  // namespace

}  // namespace zad_file_dialogs_test
