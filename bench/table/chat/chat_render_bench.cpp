// The table chat renders every arriving message: renderMessage of a 200-character message with
// nine players' names and thirty emoticon codes (the page's script is made, not run), plain and
// with the chat mark-up, and toHtml of one text and one emoticon segment. Bar: under 50 us per
// message (a release build).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "app/game_options_holder.h"
#include "bench/support/qt_application.h"
#include "datamodel/client_data_model.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "table/chat/chat_segment.h"
#include "table/chat/chat_web_processor.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/datamodel/login_test_support.h"
#include "tests/table/chat/chat_test_support.h"

namespace
{

using Poker::utils::CChatWebProcessor;
using zad::base::CStringUtf8;

// The place of a code in this list is used twice: as its column in the emoticon sheet and, through
// i % 8, in the message body. A ninth code would need a sheet wider than 160 pixels and another
// divisor.
const char* const kCodes[] = {":)", ":-)", ":(", ":-(", ";)", ":D", ":P", ":O"};

// The application comes before any member that draws.
struct Application
{
    Application()
    {
        // Qt reads the platform choice while the application object is being constructed, so it
        // has to be made before the next call.
        zad::bench::chooseQtPlatform();
        chattest::ensureWidgetsApp();
    }
};

struct Room
{
    Room()
    {
        // Qt derives the default place of QSettings from these two names, so settings opened that
        // way from here on are kept apart from those of other programs.
        QCoreApplication::setOrganizationName("ZadBench");
        QCoreApplication::setApplicationName("ChatRender");
        Poker::CTableInfoPermanent info;
        info.m_id = 77;
        info.m_seats = 9;
        helper = std::make_unique<Poker::gui::CGameDataHelperBase>(info, 0, &model, false, false);
        auto state = std::make_shared<Poker::CClientGameState>(9);
        // Seat i gets id i + 1 and the name "Player" with the same number, so the author set
        // below, id 3 and "Player3", is the player in seat index 2.
        for (std::uint32_t i = 0; i < 9; ++i)
        {
            state->seats[i].id = i + 1;
            state->seats[i].nk = chattest::utf8("Player" + std::to_string(i + 1));
        }
        helper->setGameState(state);
        const std::string path = folder.path().toStdString() + "/smiles.png";
        // Eight cells of 20 by 20 pixels fill the sheet exactly. It goes through a real file
        // because the images below are loaded by path.
        QImage sheet(160, 20, QImage::Format_ARGB32);
        sheet.fill(Qt::yellow);
        sheet.save(QString::fromStdString(path));
        for (std::size_t i = 0; i < sizeof kCodes / sizeof kCodes[0]; ++i)
        {
            auto image = std::make_shared<Poker::scl::CImage>();
            // Each code gets its own cell: ":-(" has i = 3 and starts at x = 60, and the last code
            // starts at 140 and ends at the sheet's edge, 160.
            image->load(chattest::utf8(path), Poker::scl::CPosition(static_cast<std::int32_t>(i) * 20, 0, 20, 20));
            emoticons[kCodes[i]] = image;
        }
        banner.create(nullptr, Poker::scl::CPosition(0, 0, 300, 200), 0, 7);
        Poker::scl::CFontDescription font;
        font.setFamily("Arial");
        font.setPointSize(9);
        banner.setFont(font);
        // Nine names and thirty codes in about 200 characters.
        std::string body;
        // The lengths add up to exactly 200: nine names with a space make 72, thirty codes 68, ten
        // " ok " 40 and twenty single spaces 20. The substr below therefore cuts nothing now, but
        // it keeps the limit if the codes or the names get longer.
        for (int i = 0; i < 30; ++i)
        {
            if (i < 9)
                body += "Player" + std::to_string(i + 1) + " ";
            body += kCodes[i % 8];
            body += i % 3 == 0 ? " ok " : " ";
        }
        message.m_authorId = 3;
        message.m_author = "Player3";
        message.m_message = chattest::utf8(body.substr(0, 200));
        message.m_creationTime = "2024-05-01 10:00:00";
    }

    // Members are built in the order of their declaration, so this one must stay first. The model
    // likewise stands before the helper, which is given its address.
    Application application;
    QTemporaryDir folder;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::gui::CGameDataHelperBase> helper;
    Poker::gui::CGameOptionsHolder options;
    Poker::utils::ChatFontRegistry fonts;
    std::vector<std::uint32_t> colours{0xFF00000Au, 0xFF000014u, 0xFF00001Eu, 0xFF000028u, 0xFF000032u};
    CChatWebProcessor::RowBackgrounds backgrounds{0, 0};
    // Nothing fills this map, so the processor is given no card pictures.
    CChatWebProcessor::ImageMap cards;
    CChatWebProcessor::ImageMap emoticons;
    chattest::ScriptBanner banner;
    Poker::CChatMessageInfo message;
};

Room& room()
{
    // Built on the first call and never deleted, so no member is torn down during static
    // destruction at exit. The benchmarks call room() before their timed loops, which keeps this
    // setup out of the timings.
    static Room* shared = new Room;
    return *shared;
}

void renderMessage(benchmark::State& state, bool markup)
{
    Room& r = room();
    // Both message benchmarks share one model, so the flags are set on each call, with an empty
    // list for the plain one, and before the processor is built.
    logintest::setMiniConfigFlags(r.model, markup ? std::vector<std::string>{"EnableXMLExtensionInChat"}
                                                  : std::vector<std::string>{});
    CChatWebProcessor processor(nullptr, r.helper.get(), &r.options, r.fonts, r.colours, r.backgrounds, r.cards,
                                r.emoticons, false);
    for (auto _ : state)
    {
        processor.renderMessage(r.message, true, &r.banner, true);
        benchmark::DoNotOptimize(processor.lastRow().size());
        // Emptied in each iteration so that scripts do not pile up with the iteration count. The
        // clearing is part of the measured time.
        r.banner.scripts.clear();
    }
    // This is the segment count of the last rendered message, a check that the row really was
    // split up, not a rate.
    state.counters["segments"] = static_cast<double>(processor.lastRow().size());
}

void BM_RenderPlainMessage(benchmark::State& state)
{
    renderMessage(state, false);
}
BENCHMARK(BM_RenderPlainMessage)->Unit(benchmark::kMicrosecond);

void BM_RenderMarkupMessage(benchmark::State& state)
{
    renderMessage(state, true);
}
BENCHMARK(BM_RenderMarkupMessage)->Unit(benchmark::kMicrosecond);

void BM_TextSegmentHtml(benchmark::State& state)
{
    Poker::utils::CChatSegment segment;
    segment.font.setFamily("Arial");
    // The text holds <, >, & and quotation marks, all of which have a meaning of their own in
    // HTML.
    segment.text = "hello <Player1> & \"friends\", see you at the river";
    segment.pixelSize = 12;
    for (auto _ : state)
        benchmark::DoNotOptimize(Poker::utils::toHtml(segment));
}
BENCHMARK(BM_TextSegmentHtml);

void BM_EmoticonSegmentHtml(benchmark::State& state)
{
    Poker::utils::CChatSegment segment;
    // The key has to be one of kCodes, because operator[] would otherwise add an entry without an
    // image.
    segment.image = room().emoticons[":-)"];
    segment.alternativeText = ":-)";
    for (auto _ : state)
        benchmark::DoNotOptimize(Poker::utils::toHtml(segment));
}
BENCHMARK(BM_EmoticonSegmentHtml);

}  // namespace
