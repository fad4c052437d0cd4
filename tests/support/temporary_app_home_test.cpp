// A temporary home holds Qt's per-user settings store while it stands, and gives it back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QString>

#include "tests/support/temporary_app_home.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_temporary_app_home_test
{

namespace
{

bool inFolder(const QString& file, const QString& folder)
{
    return file.startsWith(folder + "/");
}

// Qt reads the configuration home once, at the store's first use: a home made after that still
// holds the store of its own, a later home never sees an earlier one's keys, and once they are
// gone the store is the program's again, so that a later write does not make a gone home again.
TEST(TemporaryAppHome, EachHomeHoldsTheSettingsStoreAndGivesItBack)
{
    QCoreApplication::setOrganizationName("ZadTest");
    QCoreApplication::setApplicationName("AppHome");
    const QString programStore = QSettings().fileName();
    ASSERT_TRUE(inFolder(programStore, qEnvironmentVariable("XDG_CONFIG_HOME")))
        << programStore.toStdString();

    QString firstFolder;
    {
        const zad::test::TemporaryAppHome first;
        ASSERT_TRUE(first.isValid());
        firstFolder = qEnvironmentVariable("XDG_CONFIG_HOME");
        QSettings settings;
        EXPECT_TRUE(inFolder(settings.fileName(), firstFolder)) << settings.fileName().toStdString();
        settings.setValue("Kept", 1);
        settings.sync();
        EXPECT_EQ(settings.status(), QSettings::NoError);
    }
    {
        const zad::test::TemporaryAppHome second;
        ASSERT_TRUE(second.isValid());
        QSettings settings;
        EXPECT_TRUE(inFolder(settings.fileName(), qEnvironmentVariable("XDG_CONFIG_HOME")))
            << settings.fileName().toStdString();
        EXPECT_FALSE(settings.contains("Kept"));
    }

    QSettings after;
    EXPECT_EQ(after.fileName().toStdString(), programStore.toStdString());
    after.setValue("After", 1);
    after.sync();
    EXPECT_FALSE(QFileInfo::exists(firstFolder)) << firstFolder.toStdString();
    after.remove("After");
}

}  // namespace

}  // namespace zad_temporary_app_home_test
