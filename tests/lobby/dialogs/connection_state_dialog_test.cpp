/*
 * Drives the connection state dialog against a client data model whose server list holds one lobby
 * entry, and checks the text, the image and a painted pixel for a range of server states. A state
 * is written to the list first, then a notification is handed to the dialog directly, because
 * changing the list alone does not update the line. Further tests give the dialog a model with no
 * servers, and a skin node that leads to the error box instead of the dialog.
 */
#include "lobby/dialogs/connection_state_dialog.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/server_info_list.h"
#include "protocol/records/server_info.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_connection_state_dialog_test
{

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::str;
using Poker::forms::CConnectionStateDialog;

// Which image of a line shows: "good", "bad", "unknown", "none" or several joined by "+".
std::string shownImage(const CConnectionStateDialog::CStateImages& images)
{
    // Names join in the order good, bad, unknown, so good and unknown together give
    // "good+unknown". An image left on by mistake therefore fails the comparison with a single
    // name.
    std::string shown;
    const std::pair<const char*, Poker::scl::CWidgetStatic*> all[] = {
        {"good", images.good}, {"bad", images.bad}, {"unknown", images.unknown}};
    for (const auto& [name, image] : all)
    {
        // An image whose window was not created counts as not shown.
        if (image->isValid() && !image->isHidden())
            shown += shown.empty() ? name : std::string("+") + name;
    }
    return shown.empty() ? "none" : shown;
}

class ConnectionStateTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        // The tests change the state through this same address, so the entry has to be in the list
        // before they start.
        model->serverInfoList().update(Poker::CServerInfo(), "lobby", lobbyAddress);
    }
    void TearDown() override
    {
        // Objects queued with deleteLater are destroyed here, while the model they may point to
        // still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        model.reset();
        DialogsTest::TearDown();
    }

    const Poker::cdm::CServerAddress lobbyAddress{"127.0.0.1", 7001};
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
};

TEST_F(ConnectionStateTest, TheLobbyStateChoosesTheTextAndTheOneImageOrLeavesTheLine)
{
    struct Case
    {
        std::int32_t state;
        const char* text;
        const char* image;
        std::uint32_t pixel;  // the image's colour at (18, 30)
    };
    const Case cases[] = {
        {0, "Lobby server inactive", "unknown", 0xA0A0A0},
        {3, "Lobby server connecting", "unknown", 0xA0A0A0},
        {4, "Lobby server connected", "good", 0x20C040},
        {1, "Lobby server disconnected", "bad", 0xD02020},
        {5, "Lobby server disconnected", "bad", 0xD02020},
        {6, "Lobby server disconnected", "bad", 0xD02020},
        // Outside the table: the line stays as the previous state (connected) left it.
        {2, "Lobby server connected", "good", 0x20C040},
        {7, "Lobby server connected", "good", 0x20C040},
        {-1, "Lobby server connected", "good", 0x20C040},
    };
    CConnectionStateDialog dialog(model.get(), nullptr, true);
    // The dialog lives on the stack, so it must not delete itself when its window goes.
    dialog.setAutoDelete(false);
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isValid());
    dialog.showWindow(true);
    EXPECT_EQ(qobject_cast<QWidget*>(dialog.object())->windowTitle(), QString("Connection state"));
    EXPECT_EQ(str(dialog.okButton()->text()), "OK");
    for (const Case& c : cases)
    {
        // Every case starts from connected. Without this, state 2 would be compared with whatever
        // the case before it had left, here the disconnected line of state 6.
        model->serverInfoList().setState(lobbyAddress, 4);
        dialog.refreshStates();
        model->serverInfoList().setState(lobbyAddress, c.state);
        dialog.handleNotification(Poker::cdm::CNotification(1));
        EXPECT_EQ(str(dialog.lobbyText()->text()), c.text) << c.state;
        EXPECT_EQ(shownImage(dialog.lobbyImages()), c.image) << c.state;
        const QImage image = qobject_cast<QWidget*>(dialog.object())->grab().toImage();
        // The top byte of the colour is alpha; the mask drops it, so 0xFF20C040 compares as
        // 0x20C040.
        EXPECT_EQ(image.pixelColor(18, 30).rgb() & 0xFFFFFFu, c.pixel) << c.state;
        // The file name is appended directly to the variable's value, so a directory given there
        // has to end with a separator.
        if (c.state == 6)
            image.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + "connection_state_lost.png");
        // No game server to speak of: the game line and its images stay hidden.
        EXPECT_TRUE(dialog.gameText()->isHidden());
        EXPECT_EQ(shownImage(dialog.gameImages()), "none");
        EXPECT_EQ(str(dialog.gameText()->text()), "Game server inactive");
    }
    // Other notifications do not read the list.
    model->serverInfoList().setState(lobbyAddress, 6);
    // The list says 6 while the line still reads connected from the last case; a notification that
    // read the list would change the text.
    dialog.handleNotification(Poker::cdm::CNotification(20));
    EXPECT_EQ(str(dialog.lobbyText()->text()), "Lobby server connected");
    for (std::int32_t type : {2, 3, 6})
    {
        // Type 2 leaves the line connected, so the disconnected text after type 3 can only come
        // from a fresh read of the list.
        model->serverInfoList().setState(lobbyAddress, type == 2 ? 4 : 6);
        dialog.handleNotification(Poker::cdm::CNotification(type));
        EXPECT_EQ(str(dialog.lobbyText()->text()), type == 2 ? "Lobby server connected" : "Lobby server disconnected")
            << type;
    }
    dialog.destroyWindow();
}

TEST_F(ConnectionStateTest, AnUnknownLobbyReadsInactive)
{
    Poker::cdm::CClientDataModel empty{CStringUtf8(), CStringUtf8()};
    CConnectionStateDialog dialog(&empty, nullptr, false);
    dialog.setAutoDelete(false);
    dialog.createTopLevel(nullptr);
    // The line is already filled once the window is created; nothing has been shown or notified
    // yet.
    EXPECT_EQ(str(dialog.lobbyText()->text()), "Lobby server inactive");
    EXPECT_EQ(shownImage(dialog.lobbyImages()), "unknown");
    dialog.destroyWindow();
}

// The dialog on another node of the test skin.
class ConnectionStateAt : public CConnectionStateDialog
{
public:
    // During the base constructor a virtual call does not reach this class, so the node given here
    // takes effect only for calls made after construction.
    ConnectionStateAt(Poker::cdm::CClientDataModel* model, const char* node)
        : CConnectionStateDialog(model, nullptr, true), m_node(node)
    {
        setAutoDelete(false);
    }
    CStringUtf8 getSkinNodeName() const override { return m_node; }

private:
    CStringUtf8 m_node;
};

TEST_F(ConnectionStateTest, AMissingImageNodeShowsTheErrorBoxAndClosesAtOnce)
{
    std::vector<std::string> boxes;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks that come before the box is up find no modal message box and do nothing.
        if (box == nullptr)
            return;
        boxes.push_back(box->windowTitle().toStdString());
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->done(0);
    });
    // Started before runModal, which does not return until the box has been answered; the timer
    // fires from inside the nested event loop.
    answering.start(20);
    ConnectionStateAt dialog(model.get(), "/connection_state_no_game_bad");
    EXPECT_EQ(dialog.runModal(nullptr, false), 0);
    answering.stop();
    // Comparing the whole list also proves that the box came up exactly once.
    EXPECT_EQ(boxes, std::vector<std::string>{"Vantor Poker"});
}

}  // namespace

}  // namespace zad_connection_state_dialog_test
