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

#include "config/core/string_bundle.h"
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

// The browser is outside the client: the session's authorisation, tokens, passwords and codes
// never reach it, whoever built the address; the rest of the address is kept.
TEST_F(DesktopUtilsTest, TheBrowserGetsNoSecrets)
{
    const struct
    {
        const char* given;
        const char* opened;
    } cases[] = {
        {"https://room.example.net/rules?auth=room-auth-0001&channel=clients&locale=en",
         "https://room.example.net/rules?channel=clients&locale=en"},
        {"https://room.example.net/chat?auth=room-auth-0001", "https://room.example.net/chat"},
        {"https://help.example.org/reset?user=p&password=hunter2&code=4711", "https://help.example.org/reset?user=p"},
        {"http://example.com/cb?state=1#access_token=T", "http://example.com/cb?state=1"},
        {"https://example.com/page?a=1#part", "https://example.com/page?a=1#part"},
    };
    for (const auto& c : cases)
        openExternalUrl(zad::base::CStringUtf8(c.given));
    openExternalUrl(QUrl(QStringLiteral("https://room.example.net/x?Auth=room-auth-0001&y=2")));
    ASSERT_EQ(m_recorder.opened.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(m_recorder.opened[i], cases[i].opened) << cases[i].given;
    EXPECT_EQ(m_recorder.opened.back(), "https://room.example.net/x?y=2");
}

// The outcome tells a refused address from a web page that no browser took (no handler, and the
// offscreen desktop starts none), and the words for the player name the page without its query.
TEST_F(DesktopUtilsTest, APageNoBrowserTookIsToldApartFromARefusedAddress)
{
    EXPECT_EQ(openExternalUrl(zad::base::CStringUtf8("https://example.com/a")), BrowserOpening::Opened);
    EXPECT_EQ(openExternalUrl(zad::base::CStringUtf8("ftp://example.com/x")), BrowserOpening::Refused);
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(openExternalUrl(zad::base::CStringUtf8("https://example.com/b")), BrowserOpening::NoBrowser);
    // The global texts hold this one text alone for the case, and what they held before after it.
    CStringBundleHolder& strings = CStringBundle::globalInstance();
    CStringBundle before;
    {
        zad::base::CCriticalSectionLock lock(strings.lock);
        before = strings.bundle;
        strings.bundle.clear();
        strings.bundle.addEntry("error-message.browser-not-started", "Open %1 yourself.");
    }
    const std::string words =
        browserNotStartedText(zad::base::CStringUtf8("https://user:pw@room.example.net/stats?channel=clients&x=1#top"))
            .c_str();
    {
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle = before;
    }
    EXPECT_EQ(words, "Open https://room.example.net/stats yourself.");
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
