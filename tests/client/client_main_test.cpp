// The client's main routine in this process, with its start steps replaced where they would
// leave the process (the crash handler, the loader) and its boxes recorded.
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QHeaderView>
#include <QThread>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QStringList>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/client_start.h"
#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "client/client_main.h"
#include "client/program_seat_money_dialogs.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "gui/disconnect_panel.h"
#include "gui/res_data_provider.h"
#include "gui/skin_gaps.h"
#include "lobby/main_lobby.h"
#include "lobby/main_lobby_run.h"
#include "scl/button.h"
#include "scl/message_box.h"
#include "scl/window.h"
#include "tests/client/default_skin_nodes_read.h"
#include "tests/support/copy_tree.h"
#include "tests/support/spin_until.h"

namespace
{

using Poker::main::ClientBox;
using zad::base::CStringUtf8;

class ClientMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "client_main_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(home.isValid());
        m_saved = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_RUNTIME_DIR")};
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
        // Qt reads the configuration home once per process: each test's user settings (the lobby's
        // remembered game type among them) stay in its own home.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path() + "/config");
        QDir(home.path()).mkpath("run");
        QFile::setPermissions(home.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(home.path()).mkpath("program");
        content = home.path() + "/data/VantorPoker/Vantor Poker/content";
        ASSERT_TRUE(zad::test::copyTree(ZAD_CLIENT_CONTENT, content));
        QFile ini(content + "/Client.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A lobby nobody answers on: the client connects in the background and never gets far.
        ini.write("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=9\nEnableWebSockets=false\n");

        steps.applicationDir = CStringUtf8((home.path() + "/program/").toUtf8().constData());
        steps.showBox = [this](ClientBox kind, const CStringUtf8& text)
        {
            boxes.emplace_back(kind, text.c_str());
            return answerYes;
        };
        steps.openUrl = [this](const CStringUtf8& address) { opened.emplace_back(address.c_str()); };
        steps.adjustStartSteps = [this](Poker::cc::ClientStartSteps& start)
        {
            start.installCrashHandler = [](const CStringUtf8&, const CStringUtf8&) {};
            start.setRestartOnCrash = [](bool) {};
            start.rotateLogs = [](const CStringUtf8&) {};
            start.offerCrashUpload = [](int, const char* const*, const CStringUtf8&, const CStringUtf8&) {};
            start.findLaunchToken = [this](int, const char* const*, bool, Poker::cc::CCoreAppManager&)
            { return tokenValid; };
        };
        steps.runLobby = [this](Poker::cc::CAppManager& manager)
        {
            ++lobbyRuns;
            EXPECT_NE(manager.dataModel(), nullptr);
            EXPECT_NE(manager.helper(), nullptr);
            // The lobby host of "Client.ini" is the room's web host.
            EXPECT_EQ(manager.roomWebHosts(), std::vector<CStringUtf8>{CStringUtf8("127.0.0.1")});
            return lobbyResult;
        };
    }
    void TearDown() override
    {
        config->setUseGeoLocationCheckForLogin(m_geoCheck);
        config->setUseGeoLocationStartAtLogin(m_geoStart);
        config->setRequireDesktopInitialLogin(m_initialLogin);
        Poker::scl::setSkinnedMessageBoxes(m_skinnedBoxes);
        Poker::gui::setFileExistsCacheEnabled(false);
        Poker::gui::clearFileExistsCaches();
        qputenv("XDG_DATA_HOME", m_saved[0]);
        qputenv("XDG_CONFIG_HOME", m_saved[1]);
        qputenv("XDG_RUNTIME_DIR", m_saved[2]);
    }

    int run()
    {
        static char program[] = "VantorPoker";
        static char tokenArgument[] = "-s=made-by-the-test";
        char* argv[] = {program, tokenArgument, nullptr};
        return Poker::main::runClient(2, argv, steps);
    }

    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    bool m_skinnedBoxes = Poker::scl::skinnedMessageBoxes();
    bool m_geoCheck = config->useGeoLocationCheckForLogin();
    bool m_geoStart = config->useGeoLocationStartAtLogin();
    bool m_initialLogin = config->requireDesktopInitialLogin();
    std::vector<QByteArray> m_saved;
    QTemporaryDir home;
    QString content;
    Poker::main::ClientProgramSteps steps;
    std::vector<std::pair<ClientBox, std::string>> boxes;
    std::vector<std::string> opened;
    bool answerYes = false;
    bool tokenValid = true;
    int lobbyRuns = 0;
    int lobbyResult = 0;
};

TEST_F(ClientMainTest, AnInconsistentConfigurationEndsWith666AndItsText)
{
    steps.configure = [](Poker::common::CPokerConfiguration& configuration)
    {
        configuration.setUseGeoLocationCheckForLogin(true);
        configuration.setUseGeoLocationStartAtLogin(true);
    };
    EXPECT_EQ(run(), 666);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, ClientBox::Critical);
    EXPECT_EQ(
        boxes[0].second,
        "Poker Configuration error: useGeoLocationStartAtLogin and useGeoLocationStartAtTableOpen must be "
        "disabled while useGeoLocationCheckForLogin enabled!");
    EXPECT_EQ(lobbyRuns, 0);
    EXPECT_TRUE(Poker::scl::skinnedMessageBoxes());
}

TEST_F(ClientMainTest, TheExitCodeFollowsTheTokenTheInitialLoginAndTheLobby)
{
    struct Case
    {
        const char* name;
        bool token;
        bool requireLogin;
        int lobbyResult;
        int exitCode;
        int lobbyRuns;
    };
    // The player cancels the initial login dialog.
    const Case cases[] = {
        {"the event loop's result", true, false, 7, 7, 1},
        {"no lobby window", true, false, -1, 1, 1},
        {"initial login refused", true, true, 5, 0, 0},
        {"the loader started", false, false, 5, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tokenValid = c.token;
        lobbyRuns = 0;
        lobbyResult = c.lobbyResult;
        steps.configure = [&c](Poker::common::CPokerConfiguration& configuration)
        { configuration.setRequireDesktopInitialLogin(c.requireLogin); };
        QTimer cancel;
        cancel.setInterval(20);
        QObject::connect(&cancel, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->done(0);
        });
        cancel.start();
        EXPECT_EQ(run(), c.exitCode);
        EXPECT_EQ(lobbyRuns, c.lobbyRuns);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Poker::cc::getUiIdiom(), 1);
    }
}

TEST_F(ClientMainTest, ContentWithoutTheLoaderFileAsksForANewVersionAndYesOpensTheWebSite)
{
    for (const bool yes : {false, true})
    {
        SCOPED_TRACE(yes);
        QFile::remove(content + "/Loader.ini");
        boxes.clear();
        opened.clear();
        answerYes = yes;
        EXPECT_EQ(run(), 1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].first, ClientBox::AskNewVersion);
        EXPECT_FALSE(boxes[0].second.empty());
        EXPECT_EQ(lobbyRuns, 0);
        EXPECT_EQ(opened, yes ? std::vector<std::string>{"https://www.vantorpoker.com/"}
                              : std::vector<std::string>{});
    }
}

TEST_F(ClientMainTest, TheMainLobbyIsShownAsTheMainDialogAndPublishedThroughTheGuard)
{
    Poker::gui::clearSkinGaps();
    bool looped = false;
    steps.runLobby = [&looped](Poker::cc::CAppManager& manager)
    {
        // The nodes the lobby reads up to its loop are held against its row of the node table.
        Poker::gui::takeSkinReads();
        Poker::gui::setSkinReadRecording(true);
        Poker::forms::MainLobbyRunSteps lobbySteps;
        lobbySteps.runEventLoop = [&](Poker::forms::CMainLobby& lobby)
        {
            Poker::gui::setSkinReadRecording(false);
            defaultskinwalk::expectOnlyNodesOfRow("main-lobby", Poker::gui::takeSkinReads());
            looped = true;
            auto* widget = qobject_cast<QWidget*>(lobby.object());
            EXPECT_NE(widget, nullptr);
            if (widget == nullptr)
                return 0;
            EXPECT_TRUE(widget->isVisible());
            EXPECT_EQ(manager.mainDialog(), static_cast<Poker::gui::IPokerDialog*>(&lobby));
            EXPECT_EQ(manager.instanceGuard().windowId(), static_cast<std::uint32_t>(widget->winId()));
            EXPECT_FALSE(manager.notificationPump()->isHolding());
            // The pictures of the docs show a fixed time, so that they are made again the same.
            const auto stopTheClock = [widget]
            {
                if (qgetenv("ZAD_PICTURES").isEmpty())
                    return;
                const QRegularExpression clock(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$"));
                for (QLabel* label : widget->findChildren<QLabel*>())
                {
                    Poker::scl::IWindow* window = Poker::scl::IWindow::fromObject(label);
                    if (window != nullptr && clock.match(label->text()).hasMatch())
                        window->setText(CStringUtf8("20:00:00"));
                }
            };
            // No room listens here: the docs' pictures wait for a connection attempt to end, so that
            // two runs draw the same state whatever the machine's load (the lobby tries again on a
            // timer, so each picture waits anew).
            const auto awaitDisconnected = [widget]
            {
                if (qgetenv("ZAD_PICTURES").isEmpty())
                    return;
                const auto settled = [widget]
                {
                    for (const QLabel* label : widget->findChildren<QLabel*>())
                    {
                        if (label->isVisible() && label->text().contains(QStringLiteral("Lobby server disconnected")))
                            return true;
                    }
                    return false;
                };
                EXPECT_TRUE(zad::test::spinUntil(settled, 15000)) << "the lobby never showed its server disconnected";
            };
            awaitDisconnected();
            stopTheClock();
            const QImage picture = widget->grab().toImage();
            if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
                picture.save(QString::fromUtf8(folder) + "/client_main_lobby.png");
            // The default skin's lobby: its size and background, and nothing the lobby reads is
            // missing from it (no node, picture or text).
            // The menu bar comes above the skin's area and the status bar below it.
            const auto* statusBar = widget->findChild<QStatusBar*>();
            const auto* menuBar = widget->findChild<QMenuBar*>();
            EXPECT_EQ(picture.size(), QSize(800, 560 + (statusBar != nullptr ? statusBar->height() : 0) +
                                                     (menuBar != nullptr ? menuBar->frameGeometry().height() : 0)));
            // The gutter between the lists and the player column is the bare background.
            EXPECT_EQ(picture.pixelColor(595, 280).rgb() & 0xFFFFFFu, 0x1E252Eu);
            // The background reaches the status bar, and the bar is the skin's dark band.
            EXPECT_EQ(picture.pixelColor(595, picture.height() - (statusBar != nullptr ? statusBar->height() : 0) - 1)
                              .rgb() & 0xFFFFFFu,
                      0x1E252Eu);
            if (statusBar != nullptr)
            {
                EXPECT_LT(picture.pixelColor(595, picture.height() - 3).lightness(), 64);
            }
            // The shown lobby's bar has no size grip.
            EXPECT_TRUE(statusBar != nullptr && !statusBar->isSizeGripEnabled());
            for (const Poker::gui::SkinGap& gap : Poker::gui::takeSkinGaps())
                ADD_FAILURE() << "the default skin lacks the " << Poker::gui::skinGapKindName(gap.kind) << " "
                              << gap.what.c_str();
            // A first start opens on the cash games: their filter bar with its captions, no
            // tournament search, and none of the other tabs' rows.
            const auto shownText = [widget](const QString& start)
            {
                for (QWidget* child : widget->findChildren<QWidget*>())
                {
                    const QString text = child->property("text").toString();
                    if (child->isVisible() && text.startsWith(start))
                        return true;
                }
                return false;
            };
            EXPECT_TRUE(shownText(QStringLiteral("Blinds: "))) << "the cash bar's captions";
            // The bar's three buttons read their first captions whole ("Blinds: All stak...",
            // "Buy-in: Any bu..." and "Players: Any si..." were cut with the bar's right part free).
            int barButtons = 0;
            for (QPushButton* child : widget->findChildren<QPushButton*>())
            {
                const QString caption = child->text();
                if (!child->isVisible() || !(caption.startsWith(QStringLiteral("Blinds: ")) ||
                                             caption.startsWith(QStringLiteral("Buy-in: ")) ||
                                             caption.startsWith(QStringLiteral("Players: "))))
                    continue;
                auto* button = dynamic_cast<Poker::scl::IButton*>(Poker::scl::IWindow::fromObject(child));
                EXPECT_NE(button, nullptr) << caption.toStdString();
                if (button == nullptr)
                    continue;
                ++barButtons;
                EXPECT_LE(QFontMetrics(child->font()).horizontalAdvance(caption), button->textRect(QRect()).width())
                    << caption.toStdString();
            }
            EXPECT_EQ(barButtons, 3);
            // The statistics row under the lists: each caption ends a few pixels before its value
            // begins ("Seated:80" and "Sessions:81" touched with DejaVu Sans).
            const auto placeOf = [widget](const QLabel* label)
            { return QRect(label->mapTo(widget, QPoint(0, 0)), label->size()); };
            int captions = 0;
            for (const QLabel* caption : widget->findChildren<QLabel*>())
            {
                static const QStringList kCaptions = {QStringLiteral("Tables:"),  QStringLiteral("Online:"),
                                                      QStringLiteral("Seated:"),  QStringLiteral("Sessions:"),
                                                      QStringLiteral("In play:"), QStringLiteral("Time:")};
                if (!caption->isVisible() || !kCaptions.contains(caption->text()))
                    continue;
                const QRect place = placeOf(caption);
                const QLabel* value = nullptr;
                for (const QLabel* other : widget->findChildren<QLabel*>())
                {
                    const QRect at = placeOf(other);
                    if (other != caption && other->isVisible() && at.y() == place.y() && at.x() > place.x() &&
                        (value == nullptr || at.x() < placeOf(value).x()))
                        value = other;
                }
                EXPECT_NE(value, nullptr) << caption->text().toStdString();
                if (value == nullptr)
                    continue;
                ++captions;
                EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) + 4,
                          placeOf(value).x() - place.x())
                    << caption->text().toStdString();
            }
            EXPECT_EQ(captions, 6);
            // The filter bar's hide-full and hide-empty boxes, and no second pair beside them.
            for (const QString& caption : {QStringLiteral("Hide full"), QStringLiteral("Hide empty")})
            {
                int shown = 0;
                for (QWidget* child : widget->findChildren<QWidget*>())
                    shown += child->isVisible() && child->property("text").toString() == caption ? 1 : 0;
                EXPECT_EQ(shown, 1) << caption.toStdString();
            }
            EXPECT_FALSE(shownText(QStringLiteral("All SnG"))) << "the Sit&Go row";
            EXPECT_FALSE(shownText(QStringLiteral("All events"))) << "the special-tournament row";
            for (const QLineEdit* edit : widget->findChildren<QLineEdit*>())
                EXPECT_FALSE(edit->isVisible() && edit->placeholderText() == QStringLiteral("Find a tournament"));
            // Each game-type tab lays the rows out again: the rows it shows stack from the top,
            // the list takes what they leave, nothing it reads is missing, and every column its
            // list shows has a caption.
            for (const char* tab : {"Cash", "All", "Holdem", "Omaha", "Mixed", "Rummy", "Events", "SnG"})
            {
                SCOPED_TRACE(tab);
                QPushButton* button = nullptr;
                for (QPushButton* candidate : widget->findChildren<QPushButton*>())
                {
                    if (candidate->text() == QString::fromUtf8(tab) && candidate->isVisible())
                        button = candidate;
                }
                EXPECT_NE(button, nullptr);
                if (button == nullptr)
                    continue;
                button->click();
                QCoreApplication::processEvents();
                awaitDisconnected();
                stopTheClock();
                if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
                    widget->grab().toImage().save(QString::fromUtf8(folder) + "/client_main_lobby_" +
                                                  QString::fromUtf8(tab).replace(' ', '_') + ".png");
                for (const Poker::gui::SkinGap& gap : Poker::gui::takeSkinGaps())
                    ADD_FAILURE() << "the default skin lacks the " << Poker::gui::skinGapKindName(gap.kind) << " "
                                  << gap.what.c_str();
                for (const QHeaderView* header : widget->findChildren<QHeaderView*>())
                {
                    if (!header->isVisible() || header->orientation() != Qt::Horizontal || header->model() == nullptr)
                        continue;
                    for (int section = 0; section < header->count(); ++section)
                    {
                        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                            continue;
                        EXPECT_FALSE(header->model()
                                         ->headerData(section, Qt::Horizontal, Qt::DisplayRole)
                                         .toString()
                                         .trimmed()
                                         .isEmpty())
                            << "column " << section << " of a list"
                            << " has no caption";
                    }
                }
            }
            // A lost lobby connection lays the skin's notice over the lobby, readable whole, and
            // its return takes the notice away.
            Poker::cdm::CNotification lost(Poker::gui::IPokerDialog::kConnectionLost);
            lost.setTag("lobby");
            lost.setIntValue("firstDisconnect", 1);
            // The notice fades in over a picture of itself; the fade ends with that picture gone.
            // Fades run on the animation timer's real time: events pass until the tabs' own fades
            // have ended, then until the notice's has.
            QElapsedTimer waited;
            waited.start();
            while (!widget->findChildren<QGraphicsView*>().isEmpty() && !waited.hasExpired(5000))
            {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(5);
            }
            const int views = widget->findChildren<QGraphicsView*>().size();
            lobby.handleNotification(lost);
            bool fading = false;
            waited.restart();
            while (!waited.hasExpired(5000))
            {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(5);
                const bool now = widget->findChildren<QGraphicsView*>().size() > views;
                if (fading && !now)
                    break;
                fading = fading || now;
            }
            EXPECT_EQ(widget->findChildren<QGraphicsView*>().size(), views) << "the notice's fade-in did not end";
            auto* notice = dynamic_cast<Poker::forms::IDisconnectPanel*>(lobby.disconnectPanel());
            EXPECT_NE(notice, nullptr) << "no connection-lost notice";
            if (notice != nullptr && notice->label != nullptr)
            {
                Poker::scl::IWindow* label = notice->label->staticWindow();
                CStringUtf8 text;
                label->getText(text);
                EXPECT_STREQ(text.c_str(), "Connection lost. Reconnecting...");
                if (auto* shown = qobject_cast<QLabel*>(label->object()))
                {
                    EXPECT_TRUE(shown->isVisible()) << "the notice's text is hidden";
                    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->width()) << "cut";
                }
                if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
                {
                    widget->grab().toImage().save(QString::fromUtf8(folder) + "/client_main_lobby_disconnected.png");
                    if (auto* panel = qobject_cast<QWidget*>(notice->label->staticWindow()->object()->parent()))
                        panel->grab().toImage().save(QString::fromUtf8(folder) + "/client_main_lobby_disconnect_notice.png");
                }
            }
            for (const Poker::gui::SkinGap& gap : Poker::gui::takeSkinGaps())
                ADD_FAILURE() << "the default skin lacks the " << Poker::gui::skinGapKindName(gap.kind) << " "
                              << gap.what.c_str();
            Poker::cdm::CNotification back(Poker::gui::IPokerDialog::kConnectionRestored);
            back.setTag("lobby");
            lobby.handleNotification(back);
            EXPECT_EQ(lobby.disconnectPanel(), nullptr);
            return 3;
        };
        const int ended = Poker::forms::runMainLobby(manager, lobbySteps);
        Poker::gui::setSkinReadRecording(false);
        return ended;
    };
    EXPECT_EQ(run(), 3);
    EXPECT_TRUE(looped);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace

// The table windows of the running program find the program's seat money dialogs installed,
// and nothing is left installed once the program is over.
TEST_F(ClientMainTest, TheTableWindowsGetTheProgramsSeatMoneyDialogsWhileItRuns)
{
    bool programs = false;
    steps.runLobby = [&programs](Poker::cc::CAppManager&)
    {
        programs = dynamic_cast<const Poker::main::CProgramSeatMoneyDialogs*>(
                       Poker::forms::ISeatMoneyDialogs::installed()) != nullptr;
        return 0;
    };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(programs);
    EXPECT_EQ(Poker::forms::ISeatMoneyDialogs::installed(), nullptr);
}

namespace
{

// After an initial login the lobby, built later, gets what it missed: the configuration, the
// lobby state, the player (tagged "fake"), the player's details (1) and the player panel's
// refresh, in this order, waiting in the model's queue for the pump's first release.
TEST_F(ClientMainTest, AnInitialLoginReplaysTheFiveNotificationsTheLobbyMissed)
{
    steps.configure = [](Poker::common::CPokerConfiguration& configuration)
    { configuration.setRequireDesktopInitialLogin(true); };
    int logins = 0;
    steps.initialLogin = [&logins](Poker::cc::CAppManager&)
    {
        ++logins;
        return true;
    };
    std::vector<std::string> replayed;
    steps.runLobby = [&replayed](Poker::cc::CAppManager& manager)
    {
        EXPECT_TRUE(manager.notificationPump()->isHolding());
        Poker::cdm::CClientDataModel* model = manager.dataModel();
        if (model == nullptr)
            return 0;
        // Other notifications (the lobby's connection) may come between; these five keep their order.
        for (std::unique_ptr<Poker::cdm::CNotification> taken = model->notifications().take(); taken != nullptr;
             taken = model->notifications().take())
        {
            switch (taken->type())
            {
            case 6:
            case 14:
            case 76:
                replayed.push_back(std::to_string(taken->type()));
                break;
            case 15:
                replayed.push_back("15 " + std::string(taken->tag().c_str()));
                break;
            case 16:
                replayed.push_back("16 " + std::to_string(taken->intParam()));
                break;
            default:
                break;
            }
        }
        return 4;
    };
    EXPECT_EQ(run(), 4);
    EXPECT_EQ(logins, 1);
    const std::vector<std::string> expected{"6", "14", "15 fake", "16 1", "76"};
    std::size_t matched = 0;
    for (const std::string& one : replayed)
        if (matched < expected.size() && one == expected[matched])
            ++matched;
    EXPECT_EQ(matched, expected.size()) << ::testing::PrintToString(replayed);
}

}  // namespace
