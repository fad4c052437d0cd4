// The lobby chat window takes one arriving line with 300 and with 1,000 lines stored: past 300
// stored lines every line builds the 300-row HTML again, while the shown rich edit only gets the
// new row and loses its oldest. Measured on the window's chat view: the HTML alone (a view whose
// rich edit has no window; bar: well under 1 ms), the whole update of a shown rich edit (bar:
// within one 60 Hz frame, 16 ms) and, for comparison, the whole 300-row table set into it again
// (what a skin reload still does).
// Release build; offscreen when there is no display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/game_options_holder.h"
#include "bench/support/qt_application.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "protocol/records/chat_message_info.h"
#include "scl/font_description.h"
#include "scl/widget_rich_edit.h"
#include "scl/widget_window.h"
#include "utils/skinned/lobby_chat_view.h"

namespace
{

using zad::base::CStringUtf8;

const char* const kSkin = R"(<res><lobbychat><chatwindow><columns>
  <col id="nick" width="25%" align="left" textColor="#0000FF"/>
  <col id="text" width="75%" align="left"/>
</columns></chatwindow></lobbychat></res>)";

class ChatOwner : public Poker::gui::IPokerDialog
{
public:
    explicit ChatOwner(Poker::cdm::CClientDataModel* model) : IPokerDialog(model, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/lobbychat"; }
    CStringUtf8 getDialogId() const override { return "/lobbychat"; }
};

void application()
{
    zad::bench::ensureApplication<QApplication>("bench_lobby_chat",
                                                zad::bench::QtPlatform::kDisplayWhenPresent);
}

// Strictly later creation times, as the list takes them.
Poker::CChatMessageInfo line(std::uint64_t n)
{
    char time[32];
    std::snprintf(time, sizeof time, "20%02u-%02u-%02u %02u:%02u:%02u", static_cast<unsigned>(30 + n / 31104000),
                  static_cast<unsigned>(1 + n / 2592000 % 12), static_cast<unsigned>(1 + n / 86400 % 30),
                  static_cast<unsigned>(n / 3600 % 24), static_cast<unsigned>(n / 60 % 60),
                  static_cast<unsigned>(n % 60));
    Poker::CChatMessageInfo message;
    message.m_creationTime = CStringUtf8(time);
    message.m_authorId = static_cast<std::uint32_t>(n % 50 + 1);
    message.m_author = CStringUtf8(("player" + std::to_string(n % 50)).c_str());
    message.m_message = CStringUtf8("good luck everyone, see you at the final table & <have fun>");
    message.m_color = n % 3 == 0 ? CStringUtf8("#00A000") : CStringUtf8();
    return message;
}

// The application comes before any member that draws.
struct Application
{
    Application() { application(); }
};

struct Chat
{
    explicit Chat(bool shown)
    {
        QFile file(skin.path() + "/res.xml");
        file.open(QIODevice::WriteOnly);
        file.write(kSkin);
        file.close();
        provider.setRoot(CStringUtf8(skin.path().toUtf8().constData()));
        loader.load(CStringUtf8((skin.path() + "/res.xml").toUtf8().constData()));
        parent.resize(400, 300);
        edit = std::make_unique<Poker::scl::CWidgetRichEdit>(nullptr);
        if (shown)
        {
            Poker::scl::CFontDescription font;
            font.setPointSize(10);
            font.setColor(QColor(0, 0, 0));
            Poker::scl::CPosition position(0, 0, 380, 280);
            position.widthGiven = true;
            position.heightGiven = true;
            edit->create(&form, position, CStringUtf8(), font, 0, 10304);
            parent.show();
        }
        edit->addTextColor(0xFF000000u);
        edit->addTextColor(0xFF0000C0u);
        view = std::make_unique<Poker::utils::CLobbyChatView>(&owner, edit.get(), options);
        view->loadColumnsLayout(loader, "/lobbychat/chatwindow/columns");
    }
    void store(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            model.chatFloodControl().addMessage(line(next++));
        view->rebuild();
    }

    Application app;
    QTemporaryDir skin;
    Poker::gui::CResFSDataProvider provider;
    Poker::gui::CResLoader loader{&provider, nullptr};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    ChatOwner owner{&model};
    Poker::gui::CGameOptionsHolder options;
    QWidget parent;
    Poker::scl::CWidgetWindow form{&parent, false};
    std::unique_ptr<Poker::scl::CWidgetRichEdit> edit;
    std::unique_ptr<Poker::utils::CLobbyChatView> view;
    std::uint64_t next = 0;
};

void lineArrives(benchmark::State& state, bool shown)
{
    Chat chat(shown);
    chat.store(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        chat.model.chatFloodControl().addMessage(line(chat.next++));
        chat.view->refresh();
        benchmark::DoNotOptimize(chat.view->html().size());
    }
    state.counters["rows"] = static_cast<double>(chat.view->rowCount());
}

void BM_LineArrivesHtml(benchmark::State& state)
{
    lineArrives(state, false);
}

void BM_LineArrivesShown(benchmark::State& state)
{
    lineArrives(state, true);
}

void BM_WholeTableShown(benchmark::State& state)
{
    Chat chat(true);
    chat.store(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        chat.view->applyToControl();
    state.counters["rows"] = static_cast<double>(chat.view->rowCount());
}

BENCHMARK(BM_LineArrivesHtml)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineArrivesShown)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeTableShown)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
