// The player's own hands as the developers' local room (devtools/local_room) deals them, one table
// of each game the hand-history files take: with saving on, each hand the player was dealt into
// reaches its file, and the file tells the same hand as the room's answers about it (the hands
// list's row and the text report with its actions).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/date_time.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "devtools/local_room/local_room.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/hand_history_rec.h"
#include "tests/history/replay_room_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hand_history_local_room_test
{

namespace
{

using replaytest::eventually;
using zad::base::CStringUtf8;

constexpr const char* kPlayer = "limitplayer";

struct Family
{
    std::uint32_t table;
    char gameType;
};

// One table of each game the files take, the split-pot ones among them.
const Family kFamilies[] = {
    {101, 'H'}, {103, 'O'}, {108, 'P'}, {109, 'X'}, {110, 'G'}, {111, '['}, {112, ']'}, {104, '6'}, {113, 'Z'},
};

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The hands of a table's file, by number: the lines of each from its first line on.
std::map<std::uint32_t, std::vector<std::string>> handsInFiles(const QString& folder, std::uint32_t table)
{
    std::map<std::uint32_t, std::vector<std::string>> hands;
    const QString mark = QStringLiteral("(#%1)").arg(table);
    for (const QString& name : QDir(folder).entryList(QDir::Files))
    {
        if (!name.contains(mark))
            continue;
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        std::uint32_t current = 0;
        for (const std::string& line : linesOf(file.readAll().toStdString()))
        {
            const std::string start = "VantorPoker Hand #";
            const std::size_t at = line.find(start);
            if (at != std::string::npos)
                current = static_cast<std::uint32_t>(std::stoul(line.substr(at + start.size())));
            if (current != 0)
                hands[current].push_back(line);
        }
    }
    return hands;
}

bool complete(const std::vector<std::string>& hand)
{
    for (const std::string& line : hand)
        if (line == "*** SUMMARY ***")
            return true;
    return false;
}

// "[Ah Kd]" of a line that starts with `prefix`; empty when no line does.
std::string cardsAfter(const std::vector<std::string>& hand, const std::string& prefix)
{
    for (const std::string& line : hand)
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    return std::string();
}

// The file's card text of a record's cards ("[Ah Td]").
std::string fileCards(const std::vector<std::int32_t>& cards)
{
    static const char kRanks[] = "23456789TJQKA";
    static const char kSuits[] = "cdhs";
    std::string text = "[";
    for (const std::int32_t code : cards)
    {
        if (text.size() > 1)
            text += " ";
        text += code < 0 || code / 4 > 12 ? std::string("##") : std::string{kRanks[code / 4], kSuits[code % 4]};
    }
    return text + "]";
}

// The players' moves as "name verb chips" of the file's lines and of the report's actions, in
// order: folds, checks, calls, bets, raises, blinds and antes, each with the chips it put in (a
// raise "to" a street's total put in that total less what the player had in on the street).
std::vector<std::string> fileMoves(const std::vector<std::string>& hand)
{
    static const std::vector<std::pair<std::string, std::string>> kVerbs = {
        {"folds", "folds"},
        {"checks", "checks"},
        {"calls ", "calls"},
        {"bets ", "bets"},
        {"raises ", "raises"},
        {"posts small blind ", "small"},
        {"posts big blind ", "big"},
        {"posts the ante ", "ante"},
        {"All In ", "allin"},
    };
    std::vector<std::string> moves;
    std::map<std::string, long long> street;
    for (const std::string& line : hand)
    {
        // The blinds are in before the hole cards' line: the first street goes on after it.
        if (line.rfind("*** ", 0) == 0 && line != "*** HOLE CARDS ***")
            street.clear();
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos || line.rfind("Seat ", 0) == 0 || line.rfind("Dealt to", 0) == 0)
            continue;
        const std::string name = line.substr(0, colon);
        const std::string rest = line.substr(colon + 2);
        for (const auto& [verb, word] : kVerbs)
        {
            if (rest.rfind(verb, 0) != 0)
                continue;
            std::string amount;
            if (verb.back() == ' ')
            {
                std::string tail = rest.substr(verb.size());
                const std::size_t to = tail.find(" to ");
                long long chips = std::stoll(tail.substr(to == std::string::npos ? 0 : to + 4));
                if (to != std::string::npos)
                    chips -= street[name];
                if (word != "ante")
                    street[name] += chips;
                amount = " " + std::to_string(chips);
            }
            moves.push_back(name + " " + word + amount);
            break;
        }
    }
    return moves;
}

std::vector<std::string> reportMoves(const std::string& page)
{
    static const std::vector<std::pair<std::string, std::string>> kVerbs = {
        {" folds", "folds"},           {" checks", "checks"},          {" calls", "calls"},
        {" bets", "bets"},             {" raises to", "raises"},       {" posts the small blind", "small"},
        {" posts the big blind", "big"}, {" posts the ante", "ante"}, {" goes all in with", "allin"},
    };
    std::vector<std::string> moves;
    std::size_t at = 0;
    while ((at = page.find("<li>", at)) != std::string::npos)
    {
        const std::size_t end = page.find("</li>", at);
        const std::string line = page.substr(at + 4, end - at - 4);
        at = end;
        for (const auto& [verb, word] : kVerbs)
        {
            const std::size_t where = line.find(verb);
            if (where == std::string::npos)
                continue;
            moves.push_back(line.substr(0, where) + " " + word + line.substr(where + verb.size()));
            break;
        }
    }
    return moves;
}

std::set<std::string> fileWinners(const std::vector<std::string>& hand)
{
    std::set<std::string> winners;
    for (const std::string& line : hand)
    {
        // "from pot", or with side pots "from main pot" and "from side pot".
        const std::size_t at = line.find(" collected ");
        if (at != std::string::npos && line.find(" from ") != std::string::npos && line.back() != ')' &&
            line.rfind("Seat ", 0) != 0)
            winners.insert(line.substr(0, at));
    }
    return winners;
}

class HandHistoryLocalRoomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        config()->setEnableSimpleSocket(true);
        model.setHandHistoryOptions(true, folder.path().toUtf8().constData(), 30);
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.lobbyPort()));
        model.login(kPlayer, "pa55word", "", '_', nullptr);
        ASSERT_TRUE(eventually(
            [this]
            {
                drain();
                return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected();
            },
            20000));
    }
    void TearDown() override { config()->setEnableSimpleSocket(simpleSocket); }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    static zad::localroom::LocalRoomOptions roomOptions()
    {
        zad::localroom::LocalRoomOptions options;
        options.tls = false;
        options.stepMs = 30;
        options.handPauseMs = 200;
        // The room acts for the player when its turn is over: the hands go on by themselves.
        options.turnTimeoutMs = 200;
        options.seed = 31;
        options.lobbyBanners = false;
        return options;
    }
    // The notifications so far; the answers to this test's own requests are kept.
    void drain()
    {
        while (std::unique_ptr<Poker::cdm::CNotification> note = model.notifications().take())
        {
            if (note->type() == Poker::cdm::NTRequestReply && note->requester() == this && note->message() != nullptr)
                replies.push_back(std::move(note));
        }
    }
    const Poker::CMessage* reply(const char* name, std::size_t from)
    {
        for (std::size_t i = from; i < replies.size(); ++i)
            if (std::string(replies[i]->message()->descriptor().name().c_str()) == name)
                return replies[i]->message();
        return nullptr;
    }
    void sitAt(const Family& family)
    {
        model.requestTablesList(family.gameType, true, nullptr);
        ASSERT_TRUE(eventually(
            [&]
            {
                drain();
                return model.tables().getTableInfo(family.table).m_id == family.table;
            }))
            << family.table;
        const Poker::CTableInfo info = model.tables().getTableInfo(family.table);
        model.requestSubscribeTable(family.table, 0, "", nullptr);
        const std::int32_t seat = static_cast<std::int32_t>(info.m_seats) - 1;
        model.requestReserveSeat(family.table, seat, nullptr);
        model.requestSitDown(family.table, 1, seat, model.tables().getBuyInRange(family.table).second, "", false, 0,
                             0, 0, false, 0, {}, nullptr);
    }
    QString playerFolder() const { return QDir(folder.path()).filePath(QString::fromUtf8(kPlayer)); }

    bool simpleSocket = config()->enableSimpleSocket();
    QTemporaryDir folder;
    zad::localroom::CLocalRoom room{roomOptions()};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> replies;
};

TEST_F(HandHistoryLocalRoomTest, EachGamesHandReachesItsFileAsTheRoomTellsIt)
{
    for (const Family& family : kFamilies)
        sitAt(family);
    // A whole hand of the player's at every table.
    std::map<std::uint32_t, std::pair<std::uint32_t, std::vector<std::string>>> played;
    const bool all = eventually(
        [&]
        {
            drain();
            for (const Family& family : kFamilies)
            {
                if (played.count(family.table) != 0)
                    continue;
                for (const auto& [gameId, hand] : handsInFiles(playerFolder(), family.table))
                {
                    if (complete(hand))
                    {
                        played[family.table] = {gameId, hand};
                        break;
                    }
                }
            }
            return played.size() == std::size(kFamilies);
        },
        90000);
    for (const Family& family : kFamilies)
        EXPECT_EQ(played.count(family.table), 1u) << "no whole hand in a file for table " << family.table << " ("
                                                  << family.gameType << ")";
    ASSERT_TRUE(all) << QDir(playerFolder()).entryList(QDir::Files).join("\n").toStdString();

    // The room's list of the player's hands of today.
    const std::string today = zad::base::utcNowAsString().left(10).c_str();
    const std::size_t from = replies.size();
    model.requestHandsHistory(0, 0, (today + " 00:00:00").c_str(), (today + " 23:59:59").c_str(), this);
    ASSERT_TRUE(eventually(
        [&]
        {
            drain();
            return reply("HandsHistory", from) != nullptr;
        }));
    using HandList = Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder;
    const std::vector<Poker::CHandHistoryRec> rows = reply("HandsHistory", from)->holderAs<HandList>("recs").values();

    for (const Family& family : kFamilies)
    {
        const auto& [gameId, hand] = played[family.table];
        std::string text;
        for (const std::string& line : hand) text += line + "\n";
        SCOPED_TRACE("table " + std::to_string(family.table) + " hand " + std::to_string(gameId) + ":\n" + text);
        const Poker::CHandHistoryRec* row = nullptr;
        for (const Poker::CHandHistoryRec& each : rows)
            if (each.m_gameId == gameId)
                row = &each;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->m_tableId, family.table);
        EXPECT_EQ(cardsAfter(hand, std::string("Dealt to ") + kPlayer + " "), fileCards(row->m_handCards.cards()));
        const std::string board = cardsAfter(hand, "Board ");
        EXPECT_EQ(board, row->m_tableCards.cards().empty() ? std::string() : fileCards(row->m_tableCards.cards()));
        std::set<std::string> winners;
        for (const CStringUtf8& winner : row->m_winners) winners.insert(winner.c_str());
        EXPECT_EQ(fileWinners(hand), winners);

        // The report's actions are the file's, in their order.
        const std::size_t asked = replies.size();
        model.requestGameReport(gameId, this);
        ASSERT_TRUE(eventually(
            [&]
            {
                drain();
                return reply("GameReport", asked) != nullptr;
            }));
        const std::string page = reply("GameReport", asked)->valueHolder<CStringUtf8>("html").value().c_str();
        const std::vector<std::string> moves = reportMoves(page);
        EXPECT_FALSE(moves.empty()) << page;
        EXPECT_EQ(fileMoves(hand), moves) << page;
    }
}

}  // namespace

}  // namespace zad_hand_history_local_room_test
