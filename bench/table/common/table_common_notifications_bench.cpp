// Every notification reaches every open table window, so the common layer of the table window's
// notification handling runs for each of them:
// - a notification for another table through the table window base alone and through the common
//   layer over it (bar: under 1 us beyond the base);
// - a chat message of 100 lines for the table while the chat's web view is not ready
//   (bar: under 1 ms).
// A release build; the window is a Widgets common window made top-level without its skin binding.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_info.h"
#include "bench/table/common/bench_common_window.h"

namespace
{

using Poker::cdm::CNotification;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 116;
constexpr std::uint32_t kOtherTable = 117;
constexpr int kChatLines = 100;

// The bench window with the table window base's handling alone within reach.
class BenchWindow : public benchtable::CBenchCommonWindow
{
public:
    using CBenchCommonWindow::CBenchCommonWindow;
    // The table window base's handling alone, without the common layer.
    void baseHandleNotification(const CNotification& notification) { TableBase::handleNotification(notification); }
};

Poker::CTableInfo tableInfo()
{
    Poker::CTableInfo info;
    info.m_id = kTable;
    info.m_gameType = 'H';
    info.m_seats = 9;
    info.m_blinds = {5, 10};
    info.m_name = "Bench";
    return info;
}

struct Table
{
    Table()
    {
        benchtable::ensureApplication("bench_table_common_notifications");
        // The window's node only, in plain colours.
        benchtable::loadBenchSkin(folder, "");
        model.loginState().setLoggedIn(true);
        const Poker::CTableInfo info = tableInfo();
        model.tables().setTablePermanent(info.m_id, info);
        window = std::make_unique<BenchWindow>(&model, info, &holder);
        window->createTopLevel(nullptr);
        QCoreApplication::processEvents();
    }
    ~Table()
    {
        if (window->formWindow() != nullptr)
            window->formWindow()->destroyWindow();
    }

    QTemporaryDir folder;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<BenchWindow> window;
};

// A game event of another table: no row of the common layer takes it.
std::unique_ptr<CNotification> otherTableEvent()
{
    auto notification = std::make_unique<CNotification>(Poker::cdm::NTGameEvent);
    notification->setObjectId(kOtherTable);
    return notification;
}

void BM_OtherTableThroughBase(benchmark::State& state)
{
    Table table;
    if (!table.window->isValid())
    {
        state.SkipWithError("the window was not built");
        return;
    }
    const auto notification = otherTableEvent();
    for (auto _ : state)
        table.window->baseHandleNotification(*notification);
}
BENCHMARK(BM_OtherTableThroughBase)->Unit(benchmark::kNanosecond);

void BM_OtherTableThroughCommonLayer(benchmark::State& state)
{
    Table table;
    if (!table.window->isValid())
    {
        state.SkipWithError("the window was not built");
        return;
    }
    const auto notification = otherTableEvent();
    for (auto _ : state)
        table.window->handleNotification(*notification);
}
BENCHMARK(BM_OtherTableThroughCommonLayer)->Unit(benchmark::kNanosecond);

// A chat message of 100 lines for the table: other players' lines and the dealer's.
std::unique_ptr<CNotification> chatOf100Lines()
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, 0);
    message->uintHolder("tableId").setValue(kTable);
    message->uintHolder("playerEntryIdx").setValue(0);
    message->valueHolder<bool>("history").setValue(false);
    auto& list = message->holderAs<Poker::CVectorFieldDescriptor<Poker::CChatMessageInfo>::Holder>("chatMessage");
    for (int i = 0; i < kChatLines; ++i)
    {
        Poker::CChatMessageInfo line;
        const bool dealer = i % 4 == 0;
        line.m_authorId = dealer ? 0 : 500 + static_cast<std::uint32_t>(i % 8);
        line.m_author = dealer ? "Dealer" : ("player" + std::to_string(i % 8)).c_str();
        line.m_message = ("line " + std::to_string(i) + ": nice hand, well played, see you at the next table").c_str();
        line.m_messageType = 1;
        line.m_creationTime = "2026-12-15 10:00:00";
        list.append(line);
    }
    auto notification = std::make_unique<CNotification>(Poker::cdm::NTMessageReceived);
    notification->setMessage(std::move(message));
    return notification;
}

void BM_ChatOf100LinesViewNotReady(benchmark::State& state)
{
    Table table;
    if (!table.window->isValid())
    {
        state.SkipWithError("the window was not built");
        return;
    }
    const auto notification = chatOf100Lines();
    for (auto _ : state)
        table.window->handleNotification(*notification);
    state.counters["shown"] = static_cast<double>(table.window->shownCount());
    state.counters["history"] = static_cast<double>(table.window->history().size());
}
BENCHMARK(BM_ChatOf100LinesViewNotReady)->Unit(benchmark::kMicrosecond);

}  // namespace
