/*
 * Runs the panel together with a real avatar downloader, so a picture travels from a local web
 * server through the downloader and the notification pump into the panel's avatar cell. The
 * fixture builds pump, cache folder, store, downloader and listener over one data model, and a
 * test then routes an answer, logs in and makes the panel. Nothing moves by itself: the tests turn
 * the pump and the Qt event loop by hand until a condition holds. Pixels show what was drawn,
 * while the listener's lists and the server's request log show how often it was asked for.
 */
#include "lobby/shell/user_info_panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "base/xml/xml_document.h"
#include "gui/avatars.h"
#include "services/avatar_cache_folder.h"
#include "services/avatar_downloader.h"
#include "services/network_client.h"
#include "services/notification_sink_base.h"
#include "services/queued_notification_sink.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/http_server.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_user_info_panel_avatar_test
{

namespace
{

using namespace shelltest;
using Poker::forms::IUserInfoPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::CWidgetPokerPanel;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

// Encodes a 4 by 4 picture of one colour in memory. The string is built with an explicit length
// because PNG data contains zero bytes, at which a plain C string would end.
std::string pngOf(const QColor& colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Compares exact colours, so one matching pixel is enough. QColor made from a pixel value drops
// its alpha, hence a see-through pixel with the same red, green and blue matches too. A null
// picture has no rows and gives false.
bool shows(const QImage& picture, const QColor& colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (QColor(picture.pixel(x, y)) == colour)
                return true;
    return false;
}

// Counts the avatar notifications every window hears.
class Listener : public Poker::cc::IQueuedNotificationSink
{
public:
    // Files the object id under the notification's type and ignores the other types. Repeats are
    // kept, so the length of a list tells how often the panel asked or was answered.
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        if (notification.type() == IUserInfoPanel::kAvatarRequired)
            asked.push_back(notification.objectId());
        else if (notification.type() == IUserInfoPanel::kAvatarLoaded)
            loaded.push_back(notification.objectId());
    }
    std::uint32_t getHandledMask() const override { return 0; }

    std::vector<std::uint32_t> asked;
    std::vector<std::uint32_t> loaded;
};

// The panel, the avatar downloader and a listener on one pump over the model; the picture comes
// from the loopback web server named by the room's "AvatarURL".
class UserInfoPanelAvatarTest : public ShellTest
{
protected:
    // The order matters: the pump has to exist before the downloader and the listener's sink,
    // which take its pointer, and the configuration with the picture address is loaded before a
    // test logs in and makes a panel.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("avatars")));
        // The image caches are reached through a static call and so outlive a single test.
        // Emptying them here and in TearDown keeps a picture of one test from showing up in the
        // next.
        Poker::scl::CImage::clearImageCaches();
        model().setExternalWorker(nullptr);
        m_pump = std::make_unique<Poker::cc::CNotificationPump>(&model(), false);
        m_pump->release();
        m_cache = std::make_unique<Poker::cc::CAvatarCacheFolder>(
            CStringUtf8(m_dir.filePath("avatars").toUtf8().constData()));
        m_store = std::make_unique<Poker::gui::CAvatarCacheStore>(*m_cache);
        // The store is registered as a raw pointer while m_store keeps the ownership, so TearDown
        // has to take the registration back before the fixture's members die.
        Poker::gui::setAvatarStore(m_store.get());
        m_downloader = std::make_unique<Poker::cc::CAvatarDownloader>(&model(), m_pump.get(), &m_client, m_cache.get());
        m_listenerSink = std::make_unique<Poker::cc::CNotificationSinkBase>(&model(), m_pump.get(), false);
        m_listenerSink->setSink(&m_listener);
        // The option's endpoint "web" refers to the reserved endpoint of that type, whose value is
        // the local server's address. With the value "/pics" the picture of player 1001 is then
        // requested as "/pics/avatars/1/1001.png", the path the tests route.
        const std::string text =
            "<mini-config><custom-options><option name=\"AvatarURL\" value=\"/pics\" endpoint=\"web\"/>"
            "</custom-options><rate-table/><reserved-endpoints><endpoints type=\"web\"><endpoint value=\"" +
            m_server.url("") + "\"/></endpoints></reserved-endpoints></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        model().miniConfig().load(document.root());
        m_host = std::make_unique<HostDialog<CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        // A test that failed early may have no panel, and a panel may already be gone, so both are
        // checked before destroying it. The panel goes before its host, and the sink and the
        // downloader go before the pump they were given.
        if (m_panel != nullptr && Poker::gui::IPokerPanel::isAlive(m_panel))
            m_host->destroyPanel(m_panel);
        m_host.reset();
        m_listenerSink.reset();
        m_downloader.reset();
        Poker::gui::setAvatarStore(nullptr);
        m_pump.reset();
        QCoreApplication::processEvents();
        Poker::scl::CImage::clearImageCaches();
        ShellTest::TearDown();
    }

    // Turns the pump and then the event loop before asking, so the condition is tested at least
    // once. The time limit is checked after the condition, so a condition met in the last round
    // still counts as success.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMillis = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;)
        {
            m_pump->work();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (done())
                return true;
            if (timer.elapsed() > timeoutMillis)
                return false;
        }
    }
    // Runs a fixed number of rounds with no condition. It is meant for checks that something does
    // not happen, such as a second request, where there is no event to wait for.
    void settle()
    {
        for (int i = 0; i < 30; ++i)
        {
            m_pump->work();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    QTemporaryDir m_dir;
    // Starts out with a 404 answer; a test adds the one path it wants served through route().
    HttpServer m_server{HttpAnswer::respond(404, "")};
    Poker::cc::CNetworkClient m_client;
    std::unique_ptr<Poker::cc::CNotificationPump> m_pump;
    std::unique_ptr<Poker::cc::CAvatarCacheFolder> m_cache;
    std::unique_ptr<Poker::gui::CAvatarCacheStore> m_store;
    std::unique_ptr<Poker::cc::CAvatarDownloader> m_downloader;
    Listener m_listener;
    std::unique_ptr<Poker::cc::CNotificationSinkBase> m_listenerSink;
    std::unique_ptr<HostDialog<CWidgetPokerDialog>> m_host;
    Poker::gui::IPokerPanel* m_panel = nullptr;
};

TEST_F(UserInfoPanelAvatarTest, TheOwnPictureIsFetchedOncePerRefreshAndShown)
{
    // Player 1001's picture, red.
    const char* path = "/pics/avatars/1/1001.png";
    m_server.route(path, HttpAnswer::respond(200, pngOf(Qt::red), {{"Last-Modified", "Wed, 21 Oct 2015 07:28:00 GMT"}}));
    logIn(5);
    IUserInfoPanel* info = makePanel<HostDialog<CWidgetPokerDialog>, CWidgetPokerPanel>(*m_host, "/user-info-panel",
                                                                                        m_pump.get());
    ASSERT_NE(info, nullptr);
    m_panel = dynamic_cast<Poker::gui::IPokerPanel*>(info);
    // Waits for the pixel itself and not for the loaded notification, so the whole way up to the
    // drawn cell is covered.
    ASSERT_TRUE(pumpUntil([&] { return shows(cellOf(*info->avatar), Qt::red); })) << "the downloaded picture shows";
    settle();
    EXPECT_EQ(m_listener.asked, std::vector<std::uint32_t>{kPlayer}) << "the answer does not ask again";
    EXPECT_EQ(m_listener.loaded, std::vector<std::uint32_t>{kPlayer});
    EXPECT_EQ(m_server.requests(path).size(), 1u);

    // Each refresh asks once more.
    model().notifications().post(IUserInfoPanel::kPlayerDetails);
    // The first round left one entry in the list, so a length of 2 means that the second answer
    // has come in. The rounds that follow give a surplus request time to show before the count is
    // compared.
    ASSERT_TRUE(pumpUntil([&] { return m_listener.loaded.size() == 2; }));
    settle();
    EXPECT_EQ(m_listener.asked, (std::vector<std::uint32_t>{kPlayer, kPlayer}));
    EXPECT_TRUE(shows(cellOf(*info->avatar), Qt::red));
}

TEST_F(UserInfoPanelAvatarTest, ABrokenPictureLeavesTheDefaultAvatar)
{
    const char* path = "/pics/avatars/1/1001.png";
    // The server reports success, so the download itself works and the failure lies in decoding
    // the body as a picture.
    m_server.route(path, HttpAnswer::respond(200, "not a picture at all", {}));
    logIn(5);
    IUserInfoPanel* info = makePanel<HostDialog<CWidgetPokerDialog>, CWidgetPokerPanel>(*m_host, "/user-info-panel",
                                                                                        m_pump.get());
    ASSERT_NE(info, nullptr);
    m_panel = dynamic_cast<Poker::gui::IPokerPanel*>(info);
    // Seeing the request at the server does not mean the answer has been handled; settle() gives
    // the panel the time to react to it.
    ASSERT_TRUE(pumpUntil([&] { return !m_server.requests(path).empty(); }));
    settle();
    // The default avatar (the skin's #123456 icon under the see-through overlay's mask) stays.
    const QImage avatar = cellOf(*info->avatar);
    ASSERT_FALSE(avatar.isNull());
    EXPECT_TRUE(shows(avatar, QColor("#123456")));
    // The failed picture must not lead to another request, which would repeat for as long as the
    // server sends the same body.
    EXPECT_EQ(m_listener.asked.size(), 1u);
}

}  // namespace

}  // namespace zad_user_info_panel_avatar_test
