#pragma once

// The window the chat pickers are opened over in their tests, standing for the table window
// that opens them for its own chat input: a skinned form of the back end on the test table skin
// ("/chat_pickers_host") with a rich edit as its chat input, the holder the pickers register
// with (it keeps their close results), the table's game data helper, and pictures of what it
// shows.

#include <QApplication>
#include <QImage>
#include <QQuickWindow>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/string_utf8.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/quick_window.h"
#include "scl/rich_edit.h"
#include "scl/screen_size.h"
#include "table/gamedata/game_data_helper.h"
#include "table/panels/chat/chat_picker_owner.h"
#include "tests/support/test_skin.h"

namespace pickertest
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 118;
constexpr std::uint32_t kEntry = 2;
constexpr const char* kPrefix = "/tablechatpanel";
constexpr const char* kFeatures = "/tablechatpanel/special-chat-features-panel";

inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Offscreen, the software scene graph and a scale of 1, then the application.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_table_panels_chat";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr)
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    setenv("QT_SCALE_FACTOR", "1", 1);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    new QApplication(argc, argv);
}

inline bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Runs the event loop for a while: deferred calls, list clicks (20 ms after the press), panel
// animations.
inline void settle(int milliseconds = 60)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

inline CStringUtf8 skinFolder(const std::string& content, const char* name)
{
    return CStringUtf8((content + "skins/" + name).c_str());
}

inline void keepPicture(const QImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// The table a helper describes: a six-seat hold'em table (or another game type), with the
// client on `seat` (255: not seated).
inline std::unique_ptr<Poker::gui::CGameDataHelper> tableHelper(Poker::cdm::CClientDataModel* model,
                                                                 std::uint32_t seat, std::int32_t gameType = 'H')
{
    Poker::CTableInfoPermanent info;
    info.m_id = kTable;
    info.m_seats = 6;
    info.m_gameType = gameType;
    info.m_moneyType = 'R';
    auto helper = std::make_unique<Poker::gui::CGameDataHelper>(info, kEntry, model, false, false);
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->tableId = kTable;
    state->clientIdx = seat;
    helper->setGameState(state);
    return helper;
}

// The window that opens the pickers for its own chat input.
template <typename B>
class PickerHost : public B, public Poker::gui::CPokerDialogsHolder, public Poker::forms::IChatPickerOwner
{
public:
    PickerHost(Poker::cdm::CClientDataModel* model, Poker::gui::CTableSkinsManager& skins)
        : B(model, nullptr, nullptr, false), m_skins(skins)
    {
        B::setAutoDelete(false);
        input.reset(Poker::scl::IRichEdit::createInstance(B::kind(), nullptr));
    }
    ~PickerHost() override
    {
        if (Poker::scl::IWindow* window = B::formWindow())
            window->destroyWindow();
    }

    Poker::gui::CResLoader& getResLoader() override { return m_skins.getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_skins.getSkinStrings(); }
    CStringUtf8 getSkinNodeName() const override { return "/chat_pickers_host"; }
    CStringUtf8 getDialogId() const override { return "chat pickers host"; }
    void setupControls() override
    {
        B::setupControls();
        Poker::scl::IRichEdit* edit = input.get();
        getResLoader().setupRichEdit(this, 11604, getSkinNodeName() + "/chatedit", 0, edit, nullptr);
    }
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id, std::int32_t result) override
    {
        closes.push_back(result);
        CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }

    bool open()
    {
        B::createTopLevel(nullptr);
        Poker::scl::IWindow* window = B::formWindow();
        if (window == nullptr || !window->isValid())
            return false;
        window->showWindow(true);
        if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
            return spinUntil([quick] { return quick->isExposed(); });
        auto* widget = qobject_cast<QWidget*>(window->object());
        return widget != nullptr && spinUntil([widget] { return widget->isVisible(); });
    }
    // What the window shows now, its panels included.
    QImage grabbed()
    {
        QCoreApplication::processEvents();
        if (auto* window = qobject_cast<QQuickWindow*>(this->object()))
            return Poker::scl::grabQuickWindow(*window);
        if (auto* widget = qobject_cast<QWidget*>(this->object()))
            return widget->grab().toImage();
        return QImage();
    }

    // IChatPickerOwner: the pickers live on the chat panel's node of the test skin.
    Poker::gui::IPokerDialog& pickerHost() override { return *this; }
    Poker::gui::CPokerDialogsHolder* pickerHolder() override { return this; }
    Poker::gui::CGameDataHelperBase* pickerGameData() override { return gameData; }
    Poker::scl::IRichEdit* pickerChatInput() override { return input.get(); }
    CStringUtf8 pickerNodePrefix() const override { return "/tablechatpanel"; }

    std::unique_ptr<Poker::scl::IRichEdit> input;
    std::vector<std::int32_t> closes;
    Poker::gui::CGameDataHelperBase* gameData = nullptr;

private:
    Poker::gui::CTableSkinsManager& m_skins;
};

// The application, the test skin's table skin as the default table skin, a data model and the
// table's helper; the host made by each test on its back end.
class PickerTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureApplication(); }
    void SetUp() override
    {
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        skins().loadSkin(skinFolder(zad::test::testSkinContentPath(), "table/base"));
        helper = tableHelper(model.get(), 3);
    }
    void TearDown() override
    {
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        Poker::gui::CClientTableSkinsManager::chineseInstance().removeOwnedManagers();
        helper.reset();
        model.reset();
    }
    static Poker::gui::CTableSkinsManager& skins()
    {
        return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr);
    }
    // The manager the pickers of the test table find before the default one.
    static Poker::gui::CTableSkinsManager& tableSkins()
    {
        return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(kTable)));
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    std::unique_ptr<Poker::gui::CGameDataHelper> helper;
};

// The colour at a point of a picture, as #RRGGBB.
inline std::string colourAt(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return "outside";
    return QColor(image.pixel(x, y)).name().toUpper().toStdString();
}

}  // namespace pickertest
