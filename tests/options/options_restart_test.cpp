// Every control of the options pages keeps what the player set across a restart of the client:
// the application manager made on a data folder, a player logged in at the scripted room, each
// page's controls changed and applied with OK; then the manager made again on the same folder, the
// player logged in again, and the page read back.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QString>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "options/options_application.h"
#include "options/options_dialog.h"
#include "options/options_dialog_page.h"
#include "options/options_opener.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_option_info.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/lobby_room_surroundings.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_options_restart_test
{

namespace
{

using Poker::forms::COptionsDialog;
using zad::base::CStringUtf8;
using zad::test::RoomScript;
using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;

constexpr unsigned kInsertOperation = 'I';
constexpr std::uint32_t kGetFullPlayerOptionsList = 387;
constexpr std::uint32_t kCustomOptionsQuery = 385;
constexpr std::uint32_t kChangeNotificationDetails = 348;
constexpr std::int32_t kAtLobby = 0;

// The room's copy of the player's options: what the client stores (CustomOptionsQuery inserts,
// acknowledged) and what it gives back when the client asks for the whole list after a login;
// and the account's notification switches (ChangeNotificationDetails), which come back in the
// player's details (`details`: the room's own) sent with that list.
class KeptPlayerOptions
{
public:
    void install(zad::test::GameRoom& room, std::function<std::unique_ptr<Poker::CMessage>()> details)
    {
        m_details = std::move(details);
        room.addRule(zad::test::RoomRule::on("ChangeNotificationDetails").withReplies(
            [this](const zad::test::RoomMessage& m) {
                {
                    std::lock_guard<std::mutex> lock(m_lock);
                    m_info = m.message->valueHolder<bool>("sendInfoNotifications").value();
                    m_system = m.message->valueHolder<bool>("sendSystemNotifications").value();
                }
                std::vector<std::unique_ptr<Poker::CMessage>> out;
                out.push_back(detailsNow());
                auto result = zad::test::GameRoom::create("Result");
                result->uintHolder("srcMsgId").setValue(m.id);
                out.push_back(std::move(result));
                return out;
            }));
        room.addRule(zad::test::RoomRule::on("CustomOptionsQuery",
                                             [this](const zad::test::RoomMessage& m) {
                                                 if (m.message->uintHolder("operation").value() != kInsertOperation)
                                                     return false;
                                                 std::lock_guard<std::mutex> lock(m_lock);
                                                 for (const Poker::CPlayerOptionInfo& option :
                                                      m.message->holderAs<OptionsHolder>("optionsList").values())
                                                     m_kept[std::string(option.m_key.c_str())] = option;
                                                 return true;
                                             })
                         .withResult({0, -1, ""}));
        room.addRule(zad::test::RoomRule::on("GetFullPlayerOptionsList").withReplies([this](const zad::test::RoomMessage& m) {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            out.push_back(detailsNow());
            auto list = zad::test::GameRoom::create("CustomOptionsList");
            list->uintHolder("srcMsgId").setValue(m.id);
            std::lock_guard<std::mutex> lock(m_lock);
            for (const auto& entry : m_kept)
                list->holderAs<OptionsHolder>("optionsList").append(entry.second);
            ++m_listsGiven;
            out.push_back(std::move(list));
            return out;
        }));
    }
    std::size_t listsGiven()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_listsGiven;
    }

private:
    std::unique_ptr<Poker::CMessage> detailsNow()
    {
        std::unique_ptr<Poker::CMessage> details = m_details();
        std::lock_guard<std::mutex> lock(m_lock);
        details->valueHolder<bool>("sendInfoNotifications").setValue(m_info);
        details->valueHolder<bool>("sendSystemNotifications").setValue(m_system);
        return details;
    }

    std::function<std::unique_ptr<Poker::CMessage>()> m_details;
    bool m_info = true;
    bool m_system = true;
    std::size_t m_listsGiven = 0;
    std::mutex m_lock;
    std::map<std::string, Poker::CPlayerOptionInfo> m_kept;
};

// A field of its own that holds a whole number or nothing (amounts, counts); a list's editor is
// the list's.
bool isNumberField(const QLineEdit& edit)
{
    if (edit.isReadOnly() || qobject_cast<QComboBox*>(edit.parentWidget()) != nullptr)
        return false;
    bool number = false;
    edit.text().toInt(&number);
    return number || edit.text().isEmpty();
}

// What a page shows: each enabled, visible switch and list by its text (or its place when it has
// none), as "checked" / the list's current entry.
using Shown = std::map<std::string, std::string>;

Shown shownOn(QWidget* page)
{
    Shown shown;
    int place = 0;
    for (QWidget* child : page->findChildren<QWidget*>())
    {
        ++place;
        if (!child->isVisibleTo(page) || !child->isEnabled())
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(child))
            shown["check " + std::to_string(place) + " " + box->text().toStdString()] = box->isChecked() ? "1" : "0";
        else if (auto* list = qobject_cast<QComboBox*>(child))
            shown["list " + std::to_string(place)] = list->currentText().toStdString();
        else if (auto* edit = qobject_cast<QLineEdit*>(child); edit != nullptr && isNumberField(*edit))
            shown["number " + std::to_string(place)] = edit->text().toStdString();
    }
    return shown;
}

// Each shown switch turned over, each list moved to another entry and each number field given
// another number, as the player does (a switched-on amount needs its number).
void changeAll(QWidget* page)
{
    for (QWidget* child : page->findChildren<QWidget*>())
    {
        if (!child->isVisibleTo(page) || !child->isEnabled())
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(child))
            box->click();
        else if (auto* list = qobject_cast<QComboBox*>(child); list != nullptr && list->count() > 1)
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
    }
    for (QWidget* child : page->findChildren<QWidget*>())
    {
        auto* edit = qobject_cast<QLineEdit*>(child);
        if (edit == nullptr || !edit->isVisibleTo(page) || !edit->isEnabled() || !isNumberField(*edit))
            continue;
        edit->setText(QString::number(edit->text().toInt() + 7));
    }
}

class OptionsRestartTest : public testing::TestWithParam<std::int32_t>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = lobbytest::enterLobbyRoomSurroundings("test_options_options_restart", m_dir);
        m_changeCash = Poker::common::CPokerConfiguration::instance()->useChangeCashButtons();
        Poker::common::CPokerConfiguration::instance()->setUseChangeCashButtons(true);
        m_script = std::make_unique<RoomScript>(m_room, m_http);
        m_script->installLogin();
        m_kept.install(m_room, [this] { return m_script->userDetails(); });
    }
    void TearDown() override
    {
        stop();
        Poker::common::CPokerConfiguration::instance()->setUseChangeCashButtons(m_changeCash);
        lobbytest::leaveLobbyRoomSurroundings(m_saved);
    }

    // The client started on the test's folder, logged in.
    void start()
    {
        app = std::make_unique<Poker::cc::CAppManager>(
            &m_helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
        app->loadGameOptions();
        options = std::make_unique<Poker::forms::CAppManagerOptionsApplication>(*app);
        Poker::forms::setOptionsApplication(options.get());
        app->dataModel()->connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
        ASSERT_TRUE(pumpUntil([&] { return app->dataModel()->loginState().isConfigured(); }))
            << m_room.lastMessagesText();
        const std::size_t lists = m_kept.listsGiven();
        app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(pumpUntil([&] { return app->dataModel()->loginState().isLoggedIn(); }))
            << m_room.lastMessagesText();
        // The room's options are in once its list has been answered and taken by the
        // application (the reply's notification pumped).
        ASSERT_TRUE(pumpUntil([&] {
            return m_kept.listsGiven() > lists &&
                   !app->dataModel()->isRequestPending(kGetFullPlayerOptionsList, kAtLobby);
        })) << m_room.lastMessagesText();
        // What else the login brings (the account) settles.
        pumpUntil([] { return false; }, 300);
    }
    void stop()
    {
        Poker::forms::destroyOptionsDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setOptionsApplication(nullptr);
        options.reset();
        app.reset();
    }

    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done())
        {
            if (timer.elapsed() > milliseconds)
                return false;
            if (app)
                app->notificationPump()->work();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // The page of the tab in a freshly opened dialog.
    QWidget* openPage(std::int32_t tab)
    {
        COptionsDialog* dialog = Poker::forms::showOptionsDialog(0);
        if (dialog == nullptr)
            return nullptr;
        dialog->selectPage(tab);
        pumpUntil([] { return false; }, 50);
        Poker::forms::COptionsDialogPage* page = dialog->page(tab);
        return page != nullptr ? qobject_cast<QWidget*>(page->object()) : nullptr;
    }

    // The room's last messages, for a failure's report.
    std::string roomHeard() { return m_room.lastMessagesText(40); }

    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<Poker::forms::CAppManagerOptionsApplication> options;

private:
    QTemporaryDir m_dir;
    lobbytest::SavedSurroundings m_saved;
    bool m_changeCash = false;
    zad::test::IdleAppManagerHelper m_helper;
    zad::test::GameRoom m_room{{RoomScript::lobbyServer()}};
    zad::test::HttpServer m_http;
    std::unique_ptr<RoomScript> m_script;
    KeptPlayerOptions m_kept;
};

TEST_P(OptionsRestartTest, EveryControlOfThePageIsKeptAcrossARestart)
{
    const std::int32_t tab = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());
    QWidget* page = openPage(tab);
    ASSERT_NE(page, nullptr);
    const Shown before = shownOn(page);
    ASSERT_FALSE(before.empty()) << "the page shows nothing to set";
    changeAll(page);
    const Shown set = shownOn(page);
    COptionsDialog::instance()->onClick(COptionsDialog::instance()->button(COptionsDialog::kOkId));
    ASSERT_TRUE(pumpUntil([] { return COptionsDialog::instance() == nullptr; }, 2000));
    // The room has taken what OK sent it before the client goes.
    ASSERT_TRUE(pumpUntil([&] {
        return !app->dataModel()->isRequestPending(kCustomOptionsQuery, kAtLobby) &&
               !app->dataModel()->isRequestPending(kChangeNotificationDetails, kAtLobby);
    })) << roomHeard();
    stop();

    ASSERT_NO_FATAL_FAILURE(start());
    page = openPage(tab);
    ASSERT_NE(page, nullptr);
    const Shown after = shownOn(page);
    const std::string heard = roomHeard();
    for (const auto& [control, value] : set)
    {
        const auto found = after.find(control);
        ASSERT_NE(found, after.end()) << control;
        EXPECT_EQ(found->second, value) << control << " (was " << before.at(control) << ")\n" << heard;
    }
}

// The table themes page (kTableThemesId) is made from the installed skins, and this test's home
// installs none: the page does not open here. Its pickers are the skins manager's (its own tests).
INSTANTIATE_TEST_SUITE_P(EveryPage, OptionsRestartTest,
                         testing::Values(COptionsDialog::kTableSettingsId, COptionsDialog::kChatSettingsId,
                                         COptionsDialog::kSystemSettingsId, COptionsDialog::kSpecialCapabilitiesId,
                                         COptionsDialog::kTournamentSettingsId,
                                         COptionsDialog::kHotKeysId, COptionsDialog::kRatesSliderId,
                                         COptionsDialog::kSeatingAndAutoRebuyId, COptionsDialog::kSoundSettingsId),
                         [](const testing::TestParamInfo<std::int32_t>& info) { return std::to_string(info.param); });

}  // namespace

}  // namespace zad_options_restart_test
