// The table chat's processor: the chat settings, who may chat, and the rows it renders into a
// banner (segments, the script call and what the page makes of it).

#include <gtest/gtest.h>

#include <QColor>

#include <memory>
#include <string>
#include <vector>

#include "app/game_options_holder.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/fast_message_info.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_player_info.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/rich_edit.h"
#include "services/settings.h"
#include "table/chat/chat_web_processor.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/datamodel/login_test_support.h"
#include "tests/services/user_store_fixture.h"
#include "tests/table/chat/chat_test_support.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_processor_test
{

namespace
{

using chattest::text;
using chattest::utf8;
using Poker::CChatMessageInfo;
using Poker::utils::CChatSegment;
using Poker::utils::CChatWebProcessor;
using zad::base::CStringUtf8;

// Renders chat messages through CChatWebProcessor into a ScriptBanner, which keeps the scripts it
// is sent, and checks what comes out. The fixture owns the model, table helper, options, colours
// and pictures that a processor is built on; tests change these or the settings store and then
// render. A rendered message can be checked at three stages: the segments in lastRow(), the body
// in plainText(), and the script, which runRowScript() turns back into the HTML and flags the page
// gets. Global strings, the formatter's model and the configuration are shared by the process, so
// TearDown resets them.
constexpr std::uint32_t kTable = 77;
constexpr std::uint32_t kTour = 900;
constexpr std::uint32_t kPlayer = 5;
// Lies outside the six seats used here, so a client index of 255 makes the client a watcher.
constexpr std::uint32_t kNoSeat = 255;

// Replaces the whole global bundle: without the clear, entries of an earlier call would stay. The
// lock covers both steps, so a reader that takes it cannot see the bundle half filled. An empty
// list leaves the bundle empty, which TearDown uses.
void setGlobalStrings(const std::vector<CStringUtf8>& lines)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.bundle.clear();
    holder.bundle.parse(lines);
}

// Author id 0 gives a dealer message, or an administrator's when the author is ADMIN_PRIVATE. With
// type 28 the body is the id of a fast message. The fixed time is the one the header test expects
// to see.
CChatMessageInfo chat(std::uint32_t authorId, const char* author, const std::string& body, std::int32_t type = 1)
{
    CChatMessageInfo info;
    info.m_authorId = authorId;
    info.m_author = author;
    info.m_message = utf8(body);
    info.m_messageType = type;
    info.m_creationTime = "2024-05-01 10:00:00";
    return info;
}

// The row as a list: texts ("*" in front when bold), pictures as "[" + replacement + "]".
std::vector<std::string> describe(const std::vector<CChatSegment>& row, std::size_t from = 1)
{
    std::vector<std::string> out;
    // Starts at 1 by default because segment 0 is the row's header, such as "Dealer> "; the tests
    // of bodies compare what follows it.
    for (std::size_t i = from; i < row.size(); ++i)
    {
        const CChatSegment& segment = row[i];
        // Text carried by a picture segment is added after the bracket, so a picture with
        // unexpected text does not compare equal to a bare one.
        if (segment.image != nullptr)
            out.push_back("[" + text(segment.alternativeText) + "]" + text(segment.text));
        else
            out.push_back((segment.bold ? "*" : "") + text(segment.text));
    }
    return out;
}

// A test starts logged out, as a watcher of a play table with Bob and Ann seated, and with no
// flags set by the fixture. It adds what it needs through logIn(), setFlags() and
// addPendingChat(), which all act on the current model.
class ChatTest : public UserStoreTest
{
protected:
    // Qt needs its application object before the first widget is created, so this runs ahead of
    // every test's SetUp.
    static void SetUpTestSuite() { chattest::ensureWidgetsApp(); }

    void SetUp() override
    {
        UserStoreTest::SetUp();
        m_savedColourOnServer = configuration()->savePlayerChatColorOnServer();
        Poker::utils::setFormatterModel(model.get());
        // Holds just the texts these tests look up: the two header names, the ranks of the three
        // cards shown, and the balance answer with its %1 for the amount.
        setGlobalStrings({"dlg.table.dealer:=Dealer", "dlg.table.admin:=Admin", "card.value.A:=A", "card.value.K:=K",
                          "card.value.2:=2", "info.chat-bot.command-balance:=Your balance: %1"});
        banner.create(nullptr, Poker::scl::CPosition(0, 0, 300, 200), 0, 7);
        Poker::scl::CFontDescription font;
        font.setFamily("Arial");
        // Stored text sizes default to -1, and rows then take this size. Points become pixels by
        // 4/3: 9 gives 12 here, and the 12 and 6 points stored in a later test give 16 and 8.
        font.setPointSize(9);  // 12 pixels
        // This colour appears in none of the expected rows: row colours come from the store or
        // from the fixture's list.
        font.setColor(QColor(1, 2, 3));
        banner.setFont(font);
        // Empty images are enough, since the tests look at whether a segment has a picture and at
        // its replacement text, not at pixels.
        for (const char* code : {":)", ":-)", ":-("})
            emoticons[code] = std::make_shared<Poker::scl::CImage>();
        for (const char* suit : {"clubs", "diamonds", "hearts", "spades", "back"})
            cards[suit] = std::make_shared<Poker::scl::CImage>();
        helper.setGameState(seatedState(kNoSeat));
    }
    void TearDown() override
    {
        configuration()->setSavePlayerChatColorOnServer(m_savedColourOnServer);
        // The formatter was given a plain pointer to the model, so it is reset while the model
        // still exists.
        Poker::utils::setFormatterModel(nullptr);
        setGlobalStrings({});
        banner.destroyWindow();
        UserStoreTest::TearDown();
    }

    static Poker::common::CPokerConfiguration* configuration() { return Poker::common::CPokerConfiguration::instance(); }

    // A tournament id other than 0 also switches the money type from 'P' to 'T'. The default
    // watcher mode '_' gives watchers no right to write; 'E' does.
    static Poker::CTableInfoPermanent description(std::uint32_t tour = 0, std::int32_t watchers = '_')
    {
        Poker::CTableInfoPermanent info;
        info.m_id = kTable;
        info.m_tour = tour;
        info.m_seats = 6;
        info.m_moneyType = tour != 0 ? 'T' : 'P';
        info.m_watchersWriteToChatMode = watchers;
        return info;
    }

    // Bob and Ann at seats 0 and 1; the client at `client`.
    static std::shared_ptr<Poker::CClientGameState> seatedState(std::uint32_t client)
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableId = kTable;
        const char* nicks[] = {"Bob", "Ann"};
        for (std::uint32_t i = 0; i < 2; ++i)
        {
            // Bob gets id 11 and Ann 12, the author ids the tests pass to chat().
            state->seats[i].id = 11 + i;
            state->seats[i].nk = nicks[i];
        }
        state->clientIdx = client;
        return state;
    }

    // Each call builds a fresh processor, whose rows start again with the even background. It is
    // handed pointers to the fixture's helper and options and must not outlive them. Tests write
    // the store and the configuration before they call this.
    std::unique_ptr<CChatWebProcessor> processor(bool dealerView = false)
    {
        return std::make_unique<CChatWebProcessor>(nullptr, &helper, &options, fonts, colours, backgrounds, cards,
                                                   emoticons, dealerView);
    }

    // The player id matters as well as the login: the tournament rows in MayChatMatrix belong to
    // this same player.
    void logIn()
    {
        model->loginState().setLoggedIn(true);
        model->playerState().setPlayerId(kPlayer);
    }

    // Flags take effect on processors that already exist: the balance test sets EnableChatBot
    // after building its processor and the next command is answered. They belong to the current
    // model, so a swapped-in model needs them set anew.
    void setFlags(const std::vector<std::string>& flags) { logintest::setMiniConfigFlags(*model, flags); }

    void addPendingChat(std::uint32_t tableId)
    {
        auto request = Poker::CMessageFactory::instance().createMessage(nullptr, 0);  // Chat
        request->uintHolder("tableId").setValue(tableId);
        // Registering the request makes it count as waiting for an answer without a room or a
        // connection. The table id has to be set first, because a pending message blocks its own
        // table and no other.
        model->gameDispatcher().registerRequest(model->lobbyServer(), *request, nullptr);
    }

    // The page's HTML of the last row sent.
    std::string lastPageHtml() const
    {
        // With no script yet the result is an empty string, so a comparison fails normally; back()
        // on an empty vector would be undefined.
        return banner.scripts.empty() ? std::string() : chattest::runRowScript(banner.scripts.back()).html;
    }

    bool m_savedColourOnServer = false;
    // Has to be declared before helper, whose initialiser takes model.get(); members are built in
    // order of declaration and destroyed in reverse, so the model also outlives the helper.
    std::unique_ptr<Poker::cdm::CClientDataModel> model =
        std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    Poker::gui::CGameDataHelperBase helper{description(), 0, model.get(), false, false};
    Poker::gui::CGameOptionsHolder options;
    Poker::utils::ChatFontRegistry fonts;
    // Player, dealer, action, author and admin: red channels 10 to 50.
    std::vector<std::uint32_t> colours{0xFF00000Au, 0xFF000014u, 0xFF00001Eu, 0xFF000028u, 0xFF000032u};
    CChatWebProcessor::RowBackgrounds backgrounds{0, 0};
    CChatWebProcessor::ImageMap cards;
    CChatWebProcessor::ImageMap emoticons;
    chattest::ScriptBanner banner;
};

// ---- Settings ----

TEST_F(ChatTest, AnEmptyStoreGivesTheDefaults)
{
    const auto p = processor();
    const Poker::utils::CChatDisplaySettings& s = p->settings();
    EXPECT_FALSE(s.showChatTime);
    EXPECT_FALSE(s.hidePlayersMessage);
    EXPECT_TRUE(s.useEmoticons);
    // 0xFFFFFFFF stands for no colour chosen, as -1 does for the size and an empty string for the
    // weight. Such values make a row fall back to the fixture's colour list and the banner's font.
    for (std::uint32_t colour : {s.playerColor, s.dealerColor, s.actionColor, s.authorColor, s.adminColor})
        EXPECT_EQ(colour, 0xFFFFFFFFu);
    for (double size : {s.playerTextSize, s.dealerTextSize, s.actionTextSize, s.authorTextSize, s.adminTextSize})
        EXPECT_EQ(size, -1.0);
    for (const CStringUtf8* weight : {&s.playerTextWeight, &s.dealerTextWeight, &s.actionTextWeight,
                                      &s.authorTextWeight, &s.adminTextWeight})
        EXPECT_TRUE(weight->empty());
}

TEST_F(ChatTest, SettingsComeFromTheStoreAndThePlayerColourFromTheServerWhenItKeepsIt)
{
    {
        // The block ends the writing store's life before a processor reads the settings. Each
        // value written differs from its default, so a key that was not read would show.
        Poker::cc::CSettings store;
        store.setBool("Settings/Chat/ShowChatTime", true);
        store.setBool("Settings/Chat/UseEmoticons", false);
        store.setUInt("Settings/Chat/PlayerColor", 0xFF112233u);
        store.setUInt("Settings/Chat/AdminColor", 0xFF445566u);
        store.setDouble("Settings/Chat/Dealer/TextSize", 11.5);
        store.setString("Settings/Chat/Author/TextWeight", "Bold");
    }
    configuration()->setSavePlayerChatColorOnServer(false);
    auto p = processor();
    EXPECT_TRUE(p->settings().showChatTime);
    EXPECT_FALSE(p->settings().useEmoticons);
    EXPECT_EQ(p->settings().playerColor, 0xFF112233u);
    EXPECT_EQ(p->settings().adminColor, 0xFF445566u);
    EXPECT_EQ(p->settings().dealerTextSize, 11.5);
    EXPECT_EQ(text(p->settings().authorTextWeight), "Bold");

    // Kept on the server: the stored key is not read; no colour chosen is no colour.
    configuration()->setSavePlayerChatColorOnServer(true);
    // The store still holds 0xFF112233 for the player, so getting the "no colour" value proves
    // that the key is passed over and the options are asked instead.
    EXPECT_EQ(processor()->settings().playerColor, 0xFFFFFFFFu);
    options.setPlayerChatColor(0xFF0000FFu);
    EXPECT_EQ(processor()->settings().playerColor, 0xFF0000FFu);
}

TEST_F(ChatTest, SpacingRules)
{
    const auto p = processor();
    // These rules decide where a blank goes between joined pieces of mark-up, as in
    // "<nick>Bob</nick>wins", which becomes "Bob wins". A straight quote may open or close a
    // quotation, so it asks for no blank on either side.
    EXPECT_FALSE(p->needsSpaceAfter('('));
    EXPECT_FALSE(p->needsSpaceAfter(' '));
    EXPECT_FALSE(p->needsSpaceAfter('"'));
    EXPECT_TRUE(p->needsSpaceAfter('a'));
    EXPECT_FALSE(p->needsSpaceBefore(','));
    EXPECT_FALSE(p->needsSpaceBefore(')'));
    EXPECT_FALSE(p->needsSpaceBefore('"'));
    EXPECT_TRUE(p->needsSpaceBefore('a'));
}

// ---- Who may chat ----

TEST_F(ChatTest, MayChatMatrix)
{
    struct Case
    {
        const char* name;
        bool loggedIn;
        std::uint32_t tour;
        std::int32_t watchers;
        std::uint32_t clientSeat;
        // The client's tournament entry: 0 none, 1 plays here, 2 left the tournament here, 3 plays
        // at another table.
        int entry;
        std::vector<std::string> flags;
        bool pending;
        bool mayChat;
    };
    // The rows show an order of rules. Being logged out or having a message pending at this table
    // refuses whatever else holds. Then a seat or watcher mode 'E' allows. Other tournament
    // watchers depend on their entry: playing here allows, while having left here or not being
    // registered needs the matching flag. A player registered elsewhere gains nothing from the
    // flag for the unregistered.
    const Case cases[] = {
        {"logged out, seated", false, 0, 'E', 1, 0, {}, false, false},
        {"seated at a cash table", true, 0, '_', 1, 0, {}, false, true},
        {"seated, a chat message pending", true, 0, '_', 1, 0, {}, true, false},
        {"cash watcher", true, 0, '_', kNoSeat, 0, {}, false, false},
        {"cash watcher, watchers write", true, 0, 'E', kNoSeat, 0, {}, false, true},
        {"cash watcher, another watchers' mode", true, 0, 'D', kNoSeat, 0, {}, false, false},
        {"tournament watcher not registered, watchers write", true, kTour, 'E', kNoSeat, 0, {}, false, true},
        {"cash watcher, watchers write, pending", true, 0, 'E', kNoSeat, 0, {}, true, false},
        {"tournament watcher playing here", true, kTour, '_', kNoSeat, 1, {}, false, true},
        {"tournament watcher playing elsewhere", true, kTour, '_', kNoSeat, 3, {}, false, false},
        {"knocked out here", true, kTour, '_', kNoSeat, 2, {}, false, false},
        {"knocked out here, allowed", true, kTour, '_', kNoSeat, 2,
         {"AllowPlayersToChatAtTableTheyLeftTournamentAt"}, false, true},
        {"not registered", true, kTour, '_', kNoSeat, 0, {}, false, false},
        {"not registered, allowed", true, kTour, '_', kNoSeat, 0,
         {"AllowPlayersNotRegisteredInTournamentToChatAtAnyTable"}, false, true},
        {"not registered, allowed, pending", true, kTour, '_', kNoSeat, 0,
         {"AllowPlayersNotRegisteredInTournamentToChatAtAnyTable"}, true, false},
        {"registered elsewhere, only the unregistered allowed", true, kTour, '_', kNoSeat, 3,
         {"AllowPlayersNotRegisteredInTournamentToChatAtAnyTable"}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        // Puts the row's own model in the fixture, where logIn(), setFlags() and addPendingChat()
        // find it, so no login, flag or pending message carries over from the row before. The
        // original waits in fresh.
        model.swap(fresh);
        if (c.loggedIn)
            logIn();
        setFlags(c.flags);
        if (c.pending)
            addPendingChat(kTable);
        addPendingChat(kTable + 1);  // another table's message holds nothing up
        if (c.entry != 0)
        {
            Poker::CPlayerInTournamentInfo row;
            row.m_id = kPlayer;
            row.m_tournamentId = kTour;
            row.m_plEntryIdx = 0;
            // Entry 1 gives table 77, this one; entry 3 gives 82, another one; entry 2 gives 0, no
            // current table, and the next line then names 77 as the table where the player left.
            row.m_tableId = c.entry == 1 ? kTable : c.entry == 3 ? kTable + 5 : 0;
            row.m_tableIdAtLeavingTournament = c.entry == 2 ? kTable : 0;
            model->tournaments().applyTournamentPlayers(kTour, {row});
        }
        // A helper of the row's own is needed: the fixture's one was built on the original model
        // and on a description without a tournament.
        Poker::gui::CGameDataHelperBase table(description(c.tour, c.watchers), 0, model.get(), false, false);
        table.setGameState(seatedState(c.clientSeat));
        CChatWebProcessor p(nullptr, &table, &options, fonts, colours, backgrounds, cards, emoticons, false);
        EXPECT_EQ(p.mayChat(), c.mayChat);

        // The chat controls follow.
        chattest::ScriptBanner edit;
        edit.create(nullptr, Poker::scl::CPosition(0, 0, 10, 10), 0, 1);
        // Starts in the opposite state, so the check passes only if updateChatControls() really
        // changes the control. The other three controls may be null.
        edit.setEnabled(!c.mayChat);
        p.updateChatControls(&edit, nullptr, nullptr, nullptr);
        EXPECT_EQ(edit.isEnabled(), c.mayChat);
        edit.destroyWindow();
        // Brings the original model back, which the fixture's helper and the formatter still point
        // to. The row's model moves to fresh, declared before table and p, and is therefore
        // destroyed after both.
        model.swap(fresh);
    }
}

// ---- Rows ----

TEST_F(ChatTest, APlayerMessageRowAndTheAlternatingBackground)
{
    auto p = processor();
    p->renderMessage(chat(11, "Bob", "hello"), true, &banner, true);
    ASSERT_EQ(banner.scripts.size(), 1u);
    EXPECT_FALSE(banner.waited);
    // Colours keep alpha in the top byte and red in the lowest: the author's 0xFF000028 gives red
    // 40 here, and the player's 0xFF00000A gives 10 in the body.
    const std::string header = R"(<font style="color: rgba( 40, 0, 0, 1 ); font-size: 12px;">Bob&gt; </font>)";
    const std::string body = R"(<font style="color: rgba( 10, 0, 0, 1 ); font-size: 12px;">hello</font>)";
    // The HTML stands inside a double-quoted script literal, so its own quotes carry backslashes.
    // Running the script removes them, which is why the page's HTML below equals header plus body.
    const std::string fragment = R"(<font style=\"color: rgba( 40, 0, 0, 1 ); font-size: 12px;\">Bob&gt; </font>)"
                                 R"(<font style=\"color: rgba( 10, 0, 0, 1 ); font-size: 12px;\">hello</font>)";
    // The two flags at the end are the odd background and the scrolling, in that order; the page
    // call below reads them back as odd and scroll.
    EXPECT_EQ(banner.scripts[0], "addChatMessageItem( \"" + fragment + "\", false, true );");
    chattest::PageCall call = chattest::runRowScript(banner.scripts[0]);
    EXPECT_EQ(call.html, header + body);
    EXPECT_FALSE(call.odd);
    EXPECT_TRUE(call.scroll);
    // The plain text is the body alone, without the author's header.
    EXPECT_EQ(text(p->plainText()), "hello");

    p->renderMessage(chat(11, "Bob", "again"), true, &banner, false);
    ASSERT_EQ(banner.scripts.size(), 2u);
    call = chattest::runRowScript(banner.scripts[1]);
    EXPECT_TRUE(call.odd);
    EXPECT_FALSE(call.scroll);

    // Nothing sent flips nothing; without a view only the plain text is made.
    p->renderMessage(chat(11, "Bob", "29", 29), true, &banner, true);
    p->renderMessage(chat(12, "Ann", "quiet"), true, nullptr, true);
    EXPECT_EQ(text(p->plainText()), "quiet");
    EXPECT_EQ(banner.scripts.size(), 2u);
    p->renderMessage(chat(11, "Bob", "third"), true, &banner, true);
    // The rows sent run even, odd, even. If just one of the two calls above had flipped the
    // background, this row would come out odd.
    EXPECT_FALSE(chattest::runRowScript(banner.scripts.back()).odd);
}

TEST_F(ChatTest, BodySegments)
{
    {
        Poker::cdm::CClientDataModel& m = *model;
        Poker::CTablePlayerInfo cy;
        // Cy has no seat in the game state, so his name can come only from the model's player list
        // for this table. The blank in his nick shows that a name is matched whole and not word by
        // word.
        cy.m_playerId = 30;
        cy.m_playerNick = "Cy Young";
        m.tables().setTablePermanent(kTable, description());
        m.tables().setSeatedPlayers(kTable, {cy});
    }
    struct Case
    {
        const char* name;
        std::string body;
        std::vector<std::string> segments;
    };
    // In plain text the pieces alternate between text and name and both ends are text, even when
    // empty: "Bob,Ann!" gives "", Bob, ",", Ann, "!". A name needs a separator or the text's edge
    // on both sides, so "Bobby" stays one piece.
    const Case cases[] = {
        {"names between separators", "hi Bob, ok", {"hi ", "*Bob", ", ok"}},
        {"no separator after the name", "Bobby", {"Bobby"}},
        {"names side by side", "Bob,Ann!", {"", "*Bob", ",", "*Ann", "!"}},
        {"a name from the table's player list", "(Cy Young)", {"(", "*Cy Young", ")"}},
        // Plain text has no emoticons; ")" is a separator.
        {"emoticon codes stay text", ":)Bob", {":)", "*Bob", ""}},
    };
    auto p = processor();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        p->renderMessage(chat(12, "Ann", c.body), true, &banner, true);
        EXPECT_EQ(describe(p->lastRow()), c.segments);
        EXPECT_EQ(text(p->plainText()), c.body);
    }
}

TEST_F(ChatTest, MarkupBodies)
{
    setFlags({"EnableXMLExtensionInChat"});
    // Taken from the formatter itself, so the test fixes which amount and money type are shown and
    // not how a currency is written. The formatter uses the model set in SetUp.
    const std::string money = text(Poker::utils::formatAmountInCurrentCurrency(1250, 'P', true, true, false));
    struct Case
    {
        const char* name;
        std::string body;
        std::vector<std::string> segments;
        std::string plain;
    };
    // Card codes 50, 45 and 0 appear as Ah, Kd and 2c, which fits rank = code / 4 counted from 2
    // and suit = code % 4 in the order clubs, diamonds, hearts: 50 is 12 * 4 + 2. The bar between
    // the two parts is in the row but not in the plain text. Code -1 is an unknown card, while 52,
    // 999 and -7 are dropped. At ":-):)" the longer code is taken whole before the shorter one.
    const Case cases[] = {
        {"nick", "<nick>Bob</nick>wins", {"*Bob", " wins"}, "Bob wins"},
        {"emoticons, longest first", ":-):)", {"[:-)]", "[:)]", ""}, ":-):)"},
        {"emoticons between words", "a:)b:-(", {"a", "[:)]", "b", "[:-(]", ""}, "a:)b:-("},
        {"cards in two parts", "<combination cs=\"50;45;0-2-1\"/>",
         {"A", "[\xE2\x99\xA5]", "K", "[\xE2\x99\xA6]", " | 2", "[\xE2\x99\xA3]", ""}, "Ah Kd 2c"},
        {"an unknown card", "<combination cs=\"-1\"/>", {"", "[#]", ""}, "##"},
        {"card codes out of range", "<combination cs=\"52;999;-7\"/>", {""}, ""},
        {"the combination's own text goes to the bubble", "<combination cs=\"50\">a pair</combination>",
         {"A", "[\xE2\x99\xA5]", ""}, "a pair"},
        {"money", "won <money mt=\"P\" a=\"1250\"/>", {"won " + money}, "won " + money},
        {"money that is no number shows its children", "<money mt=\"P\" a=\"x\">five</money>", {"five"}, "five"},
        {"unknown elements show their children", "<i>so</i> <b>what</b>", {"so what"}, "so what"},
        {"not well-formed", "hi Bob, </x>", {"hi ", "*Bob", ", </x>"}, "hi Bob, </x>"},
        {"the wrapper closed inside the text", "hi</chat-message>there", {"hi</chat-message>there"},
         "hi</chat-message>there"},
        {"the wrapper closed and a second element after it", "a</chat-message><b>c</b><chat-message>",
         {"a</chat-message><b>c</b><chat-message>"}, "a</chat-message><b>c</b><chat-message>"},
    };
    auto p = processor();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The body is parsed inside a chat-message element. A body that closes this element
        // itself, or is not well-formed, is shown whole as plain text; the rules for plain text
        // then apply, so Bob's name is still bold.
        p->renderMessage(chat(12, "Ann", c.body), true, &banner, true);
        EXPECT_EQ(describe(p->lastRow()), c.segments);
        // Checked apart from the segments because the two can differ: a combination shows its
        // cards in the row while its own text, "a pair", becomes the plain text.
        EXPECT_EQ(text(p->plainText()), c.plain);
    }
}

TEST_F(ChatTest, MessageKinds)
{
    {
        Poker::cc::CSettings store;
        store.setBool("Settings/Chat/HidePlayersMessage", true);
        // 0x63 is red 99. The fixture's own action colour has red 30, so 99 in the row below shows
        // that the stored colour wins.
        store.setUInt("Settings/Chat/ActionColor", 0xFF000063u);
    }
    auto p = processor();
    // Hidden player messages; an action (BEL first) is shown without its BEL.
    p->renderMessage(chat(11, "Bob", "hello"), true, &banner, true);
    EXPECT_TRUE(banner.scripts.empty());
    EXPECT_EQ(text(p->plainText()), "");
    p->renderMessage(chat(11, "Bob", "\acalls"), true, &banner, true);
    ASSERT_EQ(banner.scripts.size(), 1u);
    EXPECT_EQ(lastPageHtml(), R"(<font style="color: rgba( 40, 0, 0, 1 ); font-size: 12px;">Bob&gt; </font>)"
                              R"(<font style="color: rgba( 99, 0, 0, 1 ); font-size: 12px;">calls</font>)");
    EXPECT_EQ(text(p->plainText()), "calls");

    // Dealer messages: only when shown or in a dealer view; the header is bold.
    p->renderMessage(chat(0, "", "Bob wins"), false, &banner, true);
    EXPECT_EQ(banner.scripts.size(), 1u);
    p->renderMessage(chat(0, "", "Bob wins"), true, &banner, true);
    ASSERT_EQ(banner.scripts.size(), 2u);
    // Bold is a b element inside the font element here, unlike a stored weight, which goes into
    // the style. Bob is a seated player, so his name is a bold piece of its own and splits the
    // body in two.
    EXPECT_EQ(lastPageHtml(), R"(<font style="color: rgba( 40, 0, 0, 1 ); font-size: 12px;"><b>Dealer&gt; </b></font>)"
                              R"(<font style="color: rgba( 20, 0, 0, 1 ); font-size: 12px;"><b>Bob</b></font>)"
                              R"(<font style="color: rgba( 20, 0, 0, 1 ); font-size: 12px;"> wins</font>)");
    // The second processor writes to the same banner, so the script counts run on. Both of its
    // messages are rendered with false and are still sent, because a dealer view shows them
    // regardless.
    auto dealerView = processor(true);
    dealerView->renderMessage(chat(0, "", "shuffle"), false, &banner, true);
    EXPECT_EQ(banner.scripts.size(), 3u);
    dealerView->renderMessage(chat(12, "Ann", "\afolds"), false, &banner, true);
    EXPECT_EQ(banner.scripts.size(), 4u);

    // The administrator.
    p->renderMessage(chat(0, "ADMIN_PRIVATE", "be nice"), false, &banner, true);
    // Sent although the call passes false and player messages are hidden. The header shows the
    // translated "Admin" and not the author's name, and the body has the admin colour, 0x32, which
    // is red 50.
    ASSERT_EQ(banner.scripts.size(), 5u);
    EXPECT_EQ(lastPageHtml(), R"(<font style="color: rgba( 40, 0, 0, 1 ); font-size: 12px;"><b>Admin&gt; </b></font>)"
                              R"(<font style="color: rgba( 50, 0, 0, 1 ); font-size: 12px;">be nice</font>)");
}

TEST_F(ChatTest, HeaderAndBodyTakeTheChatSettings)
{
    {
        Poker::cc::CSettings store;
        store.setBool("Settings/Chat/ShowChatTime", true);
        store.setDouble("Settings/Chat/Author/TextSize", 12.0);  // 16 pixels
        store.setString("Settings/Chat/Author/TextWeight", "Bold");
        store.setUInt("Settings/Chat/AuthorColor", 0xFF000001u);
        store.setDouble("Settings/Chat/Player/TextSize", 6.0);  // 8 pixels
        store.setString("Settings/Chat/Player/TextWeight", "Light");
        store.setUInt("Settings/Chat/PlayerColor", 0xFF000002u);
    }
    // With the colour kept on the server the stored PlayerColor would not be read, and the body's
    // red of 2 below could not appear.
    configuration()->setSavePlayerChatColorOnServer(false);
    auto p = processor();
    p->renderMessage(chat(11, "Bob", "hello"), true, &banner, true);
    // The weight names become numbers in the style: "Bold" is 700 and "Light", used for the body,
    // is 300. The time belongs to the header and takes the author's style.
    const std::string author = R"(<font style="color: rgba( 1, 0, 0, 1 ); font-size: 16px;font-weight: 700;">)";
    EXPECT_EQ(lastPageHtml(), author + "2024-05-01 10:00:00 Bob&gt; </font>"
                                       R"(<font style="color: rgba( 2, 0, 0, 1 ); font-size: 8px;font-weight: 300;">)"
                                       "hello</font>");
    // No blank between the time and the dealer.
    p->renderMessage(chat(0, "", "deal"), true, &banner, true);
    ASSERT_FALSE(p->lastRow().empty());
    EXPECT_EQ(text(p->lastRow()[0].text), "2024-05-01 10:00:00Dealer> ");
    EXPECT_TRUE(p->lastRow()[0].bold);
}

TEST_F(ChatTest, FastMessagesByTheirId)
{
    Poker::CFastMessageInfo hello;
    hello.m_id = 5;
    hello.m_message_name = "Hello";
    hello.m_translated_name = "Hallo";
    Poker::CFastMessageInfo thanks;
    thanks.m_id = 6;
    // No translated name is set for this one, so its row shows the message name, "Thanks"; the
    // first one shows its translation, "Hallo".
    thanks.m_message_name = "Thanks";
    model->setFastMessages({hello, thanks});
    auto p = processor();
    p->renderMessage(chat(11, "Bob", "5", 28), true, &banner, true);
    EXPECT_EQ(describe(p->lastRow()), std::vector<std::string>{"Hallo"});
    p->renderMessage(chat(11, "Bob", "6", 28), true, &banner, true);
    EXPECT_EQ(describe(p->lastRow()), std::vector<std::string>{"Thanks"});
    EXPECT_EQ(banner.scripts.size(), 2u);
    // Text that is no number, ids that are not in the list, an empty body and a number too large
    // for 32 bits all send nothing. The plain text is emptied too and does not keep "Thanks" from
    // the message before.
    for (const char* id : {"x5", "0", "7", "", "99999999999999"})
    {
        SCOPED_TRACE(id);
        p->renderMessage(chat(11, "Bob", id, 28), true, &banner, true);
        EXPECT_EQ(text(p->plainText()), "");
        EXPECT_EQ(banner.scripts.size(), 2u);
    }
}

TEST_F(ChatTest, HostileTextsReachThePageAsText)
{
    auto p = processor();
    const std::string open = R"(<font style="color: rgba( 10, 0, 0, 1 ); font-size: 12px;">)";
    // Builds 2000 nested elements around a single letter. It is well-formed, yet nested too deeply
    // to be taken as mark-up, so the whole body is expected as text.
    std::string deep;
    for (int i = 0; i < 2000; ++i)
        deep += "<i>";
    deep += "x";
    for (int i = 0; i < 2000; ++i)
        deep += "</i>";
    // Every backslash must be doubled in the script literal; comparing all 100,000 after the
    // script has run shows that none is lost or added.
    const std::string huge(100000, '\\');
    struct Case
    {
        const char* name;
        bool markup;
        std::string body;
        std::string page;
    };
    // The expected texts are the HTML after the script has run. A carriage return ends a line in a
    // script, and so do U+2028 and U+2029 in the string literals of older JavaScript, so all three
    // need escaping there and must still reach the page unchanged. The C++ literals are split
    // after \xA8 and \xA9 because the b or c that follows would be read as another hex digit.
    const Case cases[] = {
        {"quotes and a call", false, "\"); alert(1); (\"", "&quot;); alert(1); (&quot;"},
        {"quotes and a call in mark-up", true, "\"); alert(1); (\"", "&quot;); alert(1); (&quot;"},
        {"a lone carriage return", false, "a\rb", "a\rb"},
        {"line separators", false, "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c"},
        {"script end in mark-up", true, "&lt;/script&gt;<i>&lt;img src=x onerror=alert(1)&gt;</i>",
         "&lt;/script&gt; &lt;img src=x onerror=alert(1)&gt;"},
        {"deep mark-up is text", true, deep, ""},
        {"100,000 backslashes", false, huge, huge},
        {"100,000 backslashes in mark-up", true, huge, huge},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The same processor serves every case, so an empty list has to switch mark-up off again
        // after a case that used it.
        setFlags(c.markup ? std::vector<std::string>{"EnableXMLExtensionInChat"} : std::vector<std::string>{});
        const std::size_t before = banner.scripts.size();
        p->renderMessage(chat(12, "Ann", c.body), true, &banner, true);
        ASSERT_EQ(banner.scripts.size(), before + 1);
        const std::string html = lastPageHtml();
        const std::string prefix = R"(<font style="color: rgba( 40, 0, 0, 1 ); font-size: 12px;">Ann&gt; </font>)";
        ASSERT_EQ(html.substr(0, prefix.size()), prefix);
        // This case has no expected page text in the table. It is checked by the absence of a real
        // i element, by the escaped brackets and by the plain text, which must equal the body.
        if (std::string(c.name) == "deep mark-up is text")
        {
            // Shown as the text it is, every bracket an entity.
            EXPECT_EQ(html.find("<i>"), std::string::npos);
            EXPECT_NE(html.find("&lt;i&gt;&lt;i&gt;"), std::string::npos);
            EXPECT_EQ(text(p->plainText()), deep);
            continue;
        }
        EXPECT_EQ(html.substr(prefix.size()), open + c.page + "</font>");
    }
}

TEST_F(ChatTest, TheBalanceCommandIsAnsweredLocally)
{
    model->playerState().setBalance('P', 12345);
    auto p = processor();
    // Without the flag the command is not taken: the result is false and nothing is rendered.
    EXPECT_FALSE(p->handleChatBotCommand("/balance", &banner));  // no chat bot
    setFlags({"EnableChatBot"});
    for (const char* other : {"balance", "/help", "hello /balance", "/"})
        EXPECT_FALSE(p->handleChatBotCommand(other, &banner)) << other;
    EXPECT_TRUE(banner.scripts.empty());

    // Blanks in front, the case of the letters and words after the command do not matter, while
    // the slash must be there and the command must come first, as the refused texts above show.
    EXPECT_TRUE(p->handleChatBotCommand("  /BALANCE now ", &banner));
    ASSERT_EQ(banner.scripts.size(), 1u);
    const std::string amount = text(Poker::utils::formatAmountInCurrentCurrency(12345, 'P', true, true, false));
    EXPECT_EQ(text(p->plainText()), "Your balance: " + amount);
    const std::string html = lastPageHtml();
    // The answer looks like a dealer's message, with the bold dealer header, though no message
    // came from a server.
    EXPECT_NE(html.find("<b>Dealer&gt; </b>"), std::string::npos) << html;
    EXPECT_NE(html.find("Your balance: "), std::string::npos) << html;
}

TEST_F(ChatTest, TypedMessages)
{
    EXPECT_EQ(text(CChatWebProcessor::typedMessageText("[nick]Bob[/nick] hi")), "<nick>Bob</nick> hi");
    EXPECT_EQ(text(CChatWebProcessor::chatColourText(0x80332211u)), "#80112233");

    auto p = processor();
    std::unique_ptr<Poker::scl::IRichEdit> input(Poker::scl::IRichEdit::createInstance(0, nullptr));
    input->create(nullptr, Poker::scl::CPosition(0, 0, 100, 20), "/balance", Poker::scl::CFontDescription(), 0, 3);
    auto* window = dynamic_cast<Poker::scl::IWindow*>(input.get());
    ASSERT_NE(window, nullptr);
    // Logged out, the post is refused and the control stays enabled, so the text can still be
    // edited.
    EXPECT_FALSE(p->postTypedMessage(input.get(), &banner));  // logged out
    EXPECT_TRUE(window->isEnabled());

    logIn();
    setFlags({"EnableChatBot"});
    // The balance command is answered in the banner, with no server connected in this test. The
    // result is still true and the input is disabled, just as after a message that was sent.
    EXPECT_TRUE(p->postTypedMessage(input.get(), &banner));
    EXPECT_FALSE(window->isEnabled());
    ASSERT_EQ(banner.scripts.size(), 1u);
    EXPECT_NE(lastPageHtml().find("Your balance: "), std::string::npos);
    window->destroyWindow();
}

}  // namespace

}  // namespace zad_chat_processor_test
