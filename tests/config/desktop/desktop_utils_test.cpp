#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <string>
#include <vector>

#include "config/desktop/desktop_utils.h"

namespace
{

QApplication& application()
{
    static int argc = 1;
    static char name[] = "desktop_utils_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Receives the addresses that the desktop is asked to open. setSource(QUrl) is a Qt slot of
// its base, so the handler needs no generated code of its own.
class CUrlRecorder : public QTextBrowser
{
public:
    void setSource(const QUrl& url) override { opened.push_back(url.toString().toStdString()); }
    std::vector<std::string> opened;
};

class DesktopUtilsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { application(); }
    void SetUp() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, &m_recorder, "setSource");
    }
    void TearDown() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }

    static constexpr const char* kSchemes[] = {"http", "https", "file", "javascript", "mailto", "ftp"};
    CUrlRecorder m_recorder;
};

TEST_F(DesktopUtilsTest, OpensWebAddressesOnly)
{
    const char* const refused[] = {"file:///etc/passwd", "javascript://alert(1)", "mailto:someone@example.com",
                                   "ftp://example.com/x", "relative/page.html", ""};
    for (const char* address : refused)
        openExternalUrl(zad::base::CStringUtf8(address));
    EXPECT_TRUE(m_recorder.opened.empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    openExternalUrl(zad::base::CStringUtf8("https://example.com/cashier?x=1"));
    openExternalUrl(QUrl("HTTP://example.com/"));
    ASSERT_EQ(m_recorder.opened.size(), 2u);
    EXPECT_EQ(m_recorder.opened[0], "https://example.com/cashier?x=1");
    EXPECT_EQ(m_recorder.opened[1], "http://example.com/");
    // The busy cursor stays until its timer restores it; the call does not block.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(DesktopUtilsTest, OwnerScreenSize)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const QSize expected = primary->geometry().size();
    EXPECT_EQ(ownerScreenSize(nullptr), expected);

    QObject withProperty;
    withProperty.setProperty("ownerScreen", QVariant::fromValue(primary));
    EXPECT_EQ(ownerScreenSize(&withProperty), expected);

    QObject plain;
    EXPECT_EQ(ownerScreenSize(&plain), expected);

    QWidget top;
    QWidget child(&top);
    top.winId();  // gives the top-level window a handle
    EXPECT_EQ(ownerScreenSize(&child), expected);
}

TEST_F(DesktopUtilsTest, StandardFolders)
{
    QString documents;
    ASSERT_TRUE(documentsLocation(documents));
    EXPECT_FALSE(documents.isEmpty());
    zad::base::CStringUtf8 documentsUtf8;
    ASSERT_TRUE(documentsLocation(documentsUtf8));
    EXPECT_EQ(QString::fromUtf8(documentsUtf8.c_str()), documents);
    QString pictures;
    EXPECT_TRUE(picturesLocation(pictures));
}

}  // namespace
