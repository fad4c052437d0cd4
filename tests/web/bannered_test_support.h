#pragma once

// The bannered forms on the client test skin with the real web engine: a home whose certificate
// store trusts the test authority alone (set before the engine starts), an application object
// whose room host is the loopback address, the pages of the test HTTPS server and a desktop that
// answers the file dialogs.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "gui/skins_manager.h"
#include "scl/banner.h"
#include "scl/image.h"
#include "scl/point.h"
#include "scl/window.h"
#include "scl/screen_size.h"
#include "scl/web_navigation.h"
#include "tests/scl/web/web_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/file_dialogs.h"
#include "utils/skinned/widget_platform.h"
#include "web/bannered_form_base.h"

namespace bannertest
{

using zad::base::CStringUtf8;
using Poker::scl::webtest::str;
using Poker::scl::webtest::utf8;
using Poker::scl::webtest::waitUntil;

// A home of its own whose certificate database holds the test authority alone: the engine
// trusts its pages and refuses those of any other authority. Made once, before the engine.
inline void trustTestAuthority()
{
    static std::string home;
    if (!home.empty())
        return;
    char folder[] = "/tmp/zad-web-home-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return;
    home = folder;
    const std::string db = home + "/.pki/nssdb";
    const std::string commands = "mkdir -p '" + db + "' && certutil -N -d 'sql:" + db +
                                 "' --empty-password && certutil -A -d 'sql:" + db +
                                 "' -n zad-test-authority -t 'C,,' -i '" + zad::test::certsDir() + "/ca.pem'";
    if (std::system(commands.c_str()) != 0)
        ADD_FAILURE() << "the test authority's store could not be made (certutil of libnss3-tools)";
    setenv("HOME", home.c_str(), 1);
    // The home goes with the test program.
    std::atexit([] { QDir(QString::fromStdString(home)).removeRecursively(); });
}

inline void startEngine(const char* name, void (*before)() = nullptr)
{
    static void (*s_before)() = nullptr;
    s_before = before;
    Poker::scl::webtest::ensureApplication(name, [] {
        trustTestAuthority();
        if (s_before != nullptr)
            s_before();
    });
}

inline zad::test::HttpAnswer page(const std::string& body)
{
    return Poker::scl::webtest::html("<html><body style=\"margin:0\">" + body + "</body></html>");
}

// A page with the functions the test skin's scripts call.
inline zad::test::HttpAnswer bridgePage(const std::string& colour = "#ffffff")
{
    return page("<div style=\"position:fixed;left:0;top:0;right:0;bottom:0;background:" + colour +
                "\"></div><script>"
                "function echo(a, b) { return JSON.stringify([a, b]); }"
                "var pokerWidgets = { send: function(name, data) { window.sent = name + ':' + data.playerId; } };"
                "</script>");
}

// The desktop's file dialog: answers each dialog with the next path ("" cancels) and records
// what it was asked.
class CFilePlatform : public Poker::utils::IWidgetPlatform
{
public:
    double logicalDpiX() const override { return 96; }
    double logicalDpiY() const override { return 96; }
    QString picturesFolder() const override { return QStringLiteral("/tmp"); }
    QString moviesFolder() const override { return QStringLiteral("/tmp"); }
    QString getOpenFileName(QWidget*, const QString& caption, const QString&, const QString& filter,
                            QString*) override
    {
        captions.push_back(caption.toStdString());
        filters.push_back(filter.toStdString());
        if (onOpen)
            onOpen();
        if (answers.empty())
            return QString();
        const QString next = answers.front();
        answers.erase(answers.begin());
        return next;
    }
    std::vector<QString> answers;
    std::vector<std::string> captions;
    std::vector<std::string> filters;
    std::function<void()> onOpen;
};

// The skin, strings, settings and application object of a test; the room host is 127.0.0.1.
class BanneredTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.runDir() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.runDir() + "/settings");
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        app = std::make_unique<Poker::cc::CAppManager>(nullptr, m_home.programDir(), m_home.runDir());
        app->initDataModel(false);
        app->setRoomWebHosts({CStringUtf8("127.0.0.1")});
        Poker::scl::setPageCommandHosts({QStringLiteral("127.0.0.1")});
        Poker::scl::IBanner::setDefaultEventsHandler(nullptr);
        Poker::utils::setWidgetPlatform(&platform);
        Poker::utils::resetRememberedFolders();
    }
    void TearDown() override
    {
        Poker::utils::setWidgetPlatform(nullptr);
        Poker::scl::setPageCommandHosts({});
        Poker::scl::IBanner::setDefaultEventsHandler(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    // Waits until the page's bridge functions are there.
    static bool waitForBridge(Poker::forms::IBanneredFormBase& form)
    {
        return waitUntil([&form] {
            return form.isPageLoaded() && str(form.runScriptText("typeof echo", {}, false)) == "function";
        });
    }
    // The page's value as JSON text.
    static std::string pageValue(Poker::forms::IBanneredFormBase& form, const char* expression)
    {
        return str(form.runScriptText(CStringUtf8("JSON.stringify(") + expression + ")", {}, false));
    }

    std::unique_ptr<Poker::cc::CAppManager> app;
    CFilePlatform platform;

private:
    zad::test::TemporaryAppHome m_home;
    int m_idiom = 0;
};

// The form's picture as the window draws it.
inline QImage grabForm(Poker::scl::IWindow& window)
{
    Poker::scl::CImage image;
    if (!window.grab(image, Poker::scl::CPoint(0, 0)) || image.isNull())
        return QImage();
    return image.pixmap().toImage();
}

inline bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 200 && qRed(pixel) < 60 && qBlue(pixel) < 60;
}

// A one-colour page fills the banner (0, 0, 400, 300) of the test skin's node; the close button's
// picture (#C03030) fills its rectangle at (370, 4, 26, 26). The picture is kept for a look.
inline void expectPageAndCloseButton(Poker::scl::IWindow& form, Poker::scl::IBanner& banner, const QString& keep)
{
    const auto* view = dynamic_cast<Poker::scl::IWindow*>(&banner);
    ASSERT_NE(view, nullptr);
    const Poker::scl::CPosition rect = view->windowRect();
    EXPECT_EQ(QRect(rect.x, rect.y, rect.width, rect.height), QRect(0, 0, 400, 300));
    QImage picture;
    EXPECT_TRUE(waitUntil([&] {
        picture = grabForm(form);
        return !picture.isNull() && isGreen(picture.pixel(2, 2)) && isGreen(picture.pixel(200, 150)) &&
               isGreen(picture.pixel(397, 297)) && isGreen(picture.pixel(2, 297));
    }));
    ASSERT_FALSE(picture.isNull());
    picture.save(keep);
    EXPECT_GE(picture.width(), 400);
    EXPECT_GE(picture.height(), 300);
    for (const QPoint& inside : {QPoint(371, 5), QPoint(383, 17), QPoint(395, 29)})
    {
        const QRgb button = picture.pixel(inside);
        EXPECT_TRUE(qRed(button) > 150 && qGreen(button) < 90 && qBlue(button) < 90)
            << inside.x() << "," << inside.y() << " " << std::hex << button;
    }
    for (const QPoint& outside : {QPoint(368, 17), QPoint(383, 31)})
        EXPECT_TRUE(isGreen(picture.pixel(outside))) << outside.x() << "," << outside.y();
}

// The texts of a JSON array the page gave.
inline QStringList jsonTexts(const std::string& json)
{
    QStringList texts;
    for (const QJsonValue& value : QJsonDocument::fromJson(QByteArray::fromStdString(json)).array())
        texts.push_back(value.toString());
    return texts;
}

}  // namespace bannertest
