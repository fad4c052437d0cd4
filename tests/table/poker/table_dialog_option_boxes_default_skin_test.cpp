// The own seat's option boxes and pre-action boxes of the poker table window on the skin the
// program ships, at every seat count from 2 to 10 and on both back ends: the player seated between
// hands, sitting out and in a hand while another seat acts, at a cash table that offers every seat
// option (ante, straddle, insurance, run it twice, bank-up). The boxes the window shows keep clear
// of each other, of every seat, its cards and the text bar under it, and stay inside the window,
// and each shown box has room for its whole caption. The pictures are kept for a look
// (ZAD_KEEP_PICTURES).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QString>

#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/currency_source.h"
#include "scl/check_box.h"
#include "scl/control_text.h"
#include "scl/font_description.h"
#include "scl/position.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/protocol/records/test_currency_source.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/shipped_skin.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_option_boxes_default_skin_test
{

namespace
{

using zad::base::CStringUtf8;

void loadDefaultSkin()
{
    pokertabletest::loadShippedSkinsOnce(ZAD_CLIENT_CONTENT "/");
}

// What the client's seat is doing.
enum class Seated
{
    kBetweenHands,
    kSittingOut,
    kInAHand,
    kInABigHand,  // as kInAHand with five-digit amounts to call and raise to
};

struct Scenario
{
    const char* name;
    Seated seated;
    std::vector<const char*> shown;  // the boxes the window shows, in the test's order
};

// A control of the window as the test reads it.
struct Shown
{
    std::string node;
    QRect place;
    Poker::scl::CControlBitmap* control = nullptr;
};

// Dollars with cents and grouped thousands stand in for the room's currencies while it lives.
class DollarsRegistered
{
public:
    DollarsRegistered() : m_before(CCurrencySourceHolder::source())
    {
        m_dollars.addCurrency('R', 2, 2, ",", 'A', "$%1");
        CCurrencySourceHolder::setSource(nullptr);
        CCurrencySourceHolder::setSource(&m_dollars);
    }
    ~DollarsRegistered()
    {
        CCurrencySourceHolder::setSource(nullptr);
        CCurrencySourceHolder::setSource(m_before);
    }
    DollarsRegistered(const DollarsRegistered&) = delete;
    DollarsRegistered& operator=(const DollarsRegistered&) = delete;

private:
    Poker::ICurrencyInfoSource* m_before;
    CTestCurrencySource m_dollars;
};

QRect rectOf(const Poker::scl::CPosition& at)
{
    return QRect(at.x, at.y, at.width, at.height);
}

// The shown boxes' check is shared out over this many tests, each every third seat count, so that
// CTest's shards share it out.
constexpr std::uint32_t kSeatCountParts = 3;

template <typename End>
class PokerTableOptionBoxesTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { loadDefaultSkin(); }

    // A cash table of `seats` seats that offers every seat option of a hold'em table.
    std::unique_ptr<Window> open(std::uint32_t seats)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id, seats);
        info.m_flags |= Poker::forms::ITableDialog::kStraddleTableFlag | Poker::forms::ITableDialog::kInsuranceTableFlag;
        info.m_potType = 'U';
        info.m_gameAnteType = 'P';
        info.m_ante = 5;
        info.m_moneyType = 'R';
        return pokertabletest::openPokerWindow<Window>(model, holder, info);
    }

    // The client at seat 0 with three others; between hands, sitting out, or in a hand's second
    // round with a bet of 40 to call while seat 1 acts.
    void seat(Window& window, std::uint32_t seats, Seated seated)
    {
        auto state = std::make_shared<Poker::CClientGameState>(seats);
        state->tableId = id;
        state->gameId = 90;
        state->gameType = 'H';
        state->clientIdx = 0;
        state->activeIdx = Poker::CClientGameStateBase::kNoSeat;
        state->tableState = 0;
        for (std::uint32_t s = 0; s < seats && s < 4; ++s)
        {
            Poker::CClientSeat& record = state->seats[s];
            record.id = 40 + s;
            record.nk = CStringUtf8(("player" + std::to_string(s)).c_str());
            record.cash = 900;
        }
        if (seated == Seated::kSittingOut)
            state->seats[0].flags = 0x1;
        const bool big = seated == Seated::kInABigHand;
        if (seated == Seated::kInAHand || big)
        {
            state->roundN = 2;
            state->tableState = 1;
            state->flags = Poker::CClientGameStateBase::kFlagA;
            state->activeIdx = 1;
            const std::int64_t bet = big ? 4567890 : 40;  // 45,678.90 against 40 cents
            state->maxBet = bet;
            state->minRaiseFunds = bet;
            state->stepFunds = bet;
            for (std::uint32_t s = 0; s < seats && s < 4; ++s)
            {
                state->seats[s].flags = 0x2;
                if (big)
                    state->seats[s].cash = 9999999;
                state->seats[s].cards.assign({4 + static_cast<std::int32_t>(s), 20 + static_cast<std::int32_t>(s)});
            }
            state->seats[1].bet = bet;
        }
        window.gameData()->setGameState(state);
        dynamic_cast<Poker::gui::ITableDialogBase&>(window).parseGraphicData(true);
        window.updateSeatCheckBoxes();
        window.UpdateAutoActionCheckboxes();
        window.updateBackButtons();
        QCoreApplication::processEvents();
    }

    // The option boxes, pre-action boxes and their companions that the window shows.
    static std::vector<Shown> shownBoxes(Window& window)
    {
        const std::vector<std::pair<const char*, Poker::scl::CControlBitmap*>> controls = {
            {"chksitout", window.m_chkSitOut.get()},
            {"chksitoutnextbb", window.m_chkSitOutNextBigBlind.get()},
            {"chkante", window.m_chkAnte.get()},
            {"chkblind", window.m_chkBlind.get()},
            {"chkwaitbb", window.m_chkWaitBigBlind.get()},
            {"label-wait-bb-help", window.m_lblWaitBigBlindHelp.get()},
            {"chkmuck", window.m_chkMuck.get()},
            {"chk-run-it-twice", window.m_chkRunItTwice.get()},
            {"chk-bank-up", window.m_chkBankUp.get()},
            {"btn_bank_up_info", window.m_btnBankUpInfo.get()},
            {"chk-straddle", window.m_chkStraddle.get()},
            {"chk-insurance", window.m_chkInsurance.get()},
            {"chk-auto-discard", window.m_chkAutoDiscard.get()},
            {"chkautoconfirm", window.m_chkAutoConfirm.get()},
            {"chk-sound", window.m_chkSound.get()},
            {"chk-auto-rebuy", window.m_chkAutoRebuy.get()},
            {"chk-auto-rebuy2x", window.m_chkAutoRebuy2x.get()},
            {"chk-auto-addon", window.m_chkAutoAddon.get()},
            {"chk-share-prize", window.m_chkSharePrize.get()},
            {"chkcheckfold", window.m_chkCheckFold.get()},
            {"chkfold", window.m_chkFold.get()},
            {"chkcheckcall", window.m_chkCheckCall.get()},
            {"chkcheckcallany", window.m_chkCheckCallAny.get()},
            {"chkbetraise", window.m_chkBetRaise.get()},
            {"chkbetraiseany", window.m_chkBetRaiseAny.get()},
            {"chkstandpat", window.m_chkStandPat.get()},
        };
        std::vector<Shown> out;
        for (const auto& [node, control] : controls)
        {
            if (!pokertabletest::shown(control))
                continue;
            out.push_back({node, rectOf(Poker::forms::ITableDialogCommon::windowOf(control)->windowRect()), control});
        }
        return out;
    }

    // The check of the shown boxes at every third seat count from 2 + part (kSeatCountParts).
    void checkShownBoxes(std::uint32_t part);

    static void keep(Window& window, const std::string& name)
    {
        const char* folder = std::getenv("ZAD_KEEP_PICTURES");
        if (folder == nullptr)
            return;
        const QImage picture = pokertabletest::grabTableWindow(window);
        picture.save(QString::fromUtf8(folder) + "/option_boxes_" + QString::fromStdString(name) + "_" + End::kName +
                     ".png");
    }

    std::uint32_t id = 300;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

// The pre-action boxes stand in the action buttons' row, where they take turns with the buttons,
// and so do the wait-for-the-big-blind box and its help text, which show only before the player's
// hand while the pre-action boxes show only during it: those two share the fold boxes' places
// exactly. No two of the others overlap.
TEST(PokerTableOptionBoxesPlaces, ThePreActionAndWaitBoxesStandInTheActionButtonsRow)
{
    loadDefaultSkin();
    const Poker::gui::CResLoader& loader =
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).getResLoader();
    const auto place = [&](const char* node)
    {
        Poker::scl::CPosition position;
        EXPECT_TRUE(loader.loadPosition(CStringUtf8(node), position)) << node;
        return QRect(position.left(), position.top(), position.width, position.height);
    };
    const QRect row = place("/table/btnaction1") | place("/table/btnaction2") | place("/table/btnaction3");
    const std::vector<std::vector<const char*>> takers = {
        {"/table/chkfold", "/table/chkwaitbb"},
        {"/table/chkcheckfold", "/table/label-wait-bb-help"},
        {"/table/chkcheckcall"},
        {"/table/chkcheckcallany"},
        {"/table/chkbetraise"},
        {"/table/chkbetraiseany"},
    };
    std::vector<std::pair<const char*, QRect>> places;
    for (const std::vector<const char*>& nodes : takers)
    {
        const QRect at = place(nodes.front());
        EXPECT_FALSE(at.isEmpty()) << nodes.front();
        EXPECT_TRUE(row.contains(at)) << nodes.front() << " leaves the action buttons' row";
        for (const char* node : nodes)
            EXPECT_EQ(place(node), at) << node << " and " << nodes.front() << " take turns";
        for (const auto& [other, otherPlace] : places)
            EXPECT_FALSE(at.intersects(otherPlace)) << nodes.front() << " overlaps " << other;
        places.emplace_back(nodes.front(), at);
    }
}

using BothEnds = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerTableOptionBoxesTest, BothEnds, pokertabletest::WindowEndNames);

// Whatever the seat is doing, the boxes shown keep clear of each other and of the seats, stay in
// the window and hold their whole captions. Seated between hands every standing option of the
// table shows with the wait-for-the-big-blind box and its help text; sitting out only the sound
// box is left; in a hand the pre-action boxes join the standing options. The boxes once covered
// the player's seat, its text bar, the bottom right seat and the layout buttons, and most of
// their captions were cut. Each part walks every third seat count.
template <typename End>
void PokerTableOptionBoxesTest<End>::checkShownBoxes(std::uint32_t part)
{
    const Scenario scenarios[] = {
        {"between_hands",
         Seated::kBetweenHands,
         {"chksitout", "chksitoutnextbb", "chkante", "chkblind", "chkwaitbb", "label-wait-bb-help", "chkmuck",
          "chk-run-it-twice", "chk-bank-up", "btn_bank_up_info", "chk-straddle", "chk-insurance", "chk-sound"}},
        {"sitting_out", Seated::kSittingOut, {"chk-sound"}},
        {"in_a_hand",
         Seated::kInAHand,
         {"chksitout", "chksitoutnextbb", "chkante", "chkblind", "chkmuck", "chk-run-it-twice", "chk-bank-up",
          "btn_bank_up_info", "chk-straddle", "chk-insurance", "chk-sound", "chkfold", "chkcheckcall",
          "chkcheckcallany", "chkbetraise"}},
        {"in_a_big_hand",
         Seated::kInABigHand,
         {"chksitout", "chksitoutnextbb", "chkante", "chkblind", "chkmuck", "chk-run-it-twice", "chk-bank-up",
          "btn_bank_up_info", "chk-straddle", "chk-insurance", "chk-sound", "chkfold", "chkcheckcall",
          "chkcheckcallany", "chkbetraise"}},
    };
    const QRect windowArea(0, 0, zad::test::kTableWidth, zad::test::kTableHeight);
    for (std::uint32_t seats = 2 + part; seats <= 10; seats += kSeatCountParts)
    {
        for (const Scenario& scenario : scenarios)
        {
            SCOPED_TRACE(std::to_string(seats) + " seats, " + scenario.name);
            // Real money in dollars and cents with grouped thousands, as a room sends it: the big
            // hand's pre-action boxes read "Call $45,678.90" and "Raise to $91,357.80".
            const DollarsRegistered dollars;
            auto window = this->open(seats);
            this->seat(*window, seats, scenario.seated);
            const std::vector<Shown> boxes = this->shownBoxes(*window);
            std::vector<std::string> names;
            for (const Shown& box : boxes) names.push_back(box.node);
            EXPECT_EQ(names, std::vector<std::string>(scenario.shown.begin(), scenario.shown.end()));
            for (std::size_t i = 0; i < boxes.size(); ++i)
            {
                const Shown& box = boxes[i];
                EXPECT_TRUE(windowArea.contains(box.place)) << box.node << " leaves the window";
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(box.place.intersects(boxes[j].place)) << box.node << " overlaps " << boxes[j].node;
                // The caption on one line after the box's picture, in the box's own font.
                const auto* text = dynamic_cast<const Poker::scl::CControlText*>(box.control);
                ASSERT_NE(text, nullptr) << box.node;
                CStringUtf8 caption;
                Poker::forms::ITableDialogCommon::windowOf(box.control)->getText(caption);
                const QString shown = QString::fromUtf8(caption.c_str()).trimmed();
                const QFontMetrics metrics(text->font().font());
                if (shown.isEmpty())
                    continue;  // a picture only (the sound box)
                EXPECT_LE(text->textOffset().x + metrics.horizontalAdvance(shown), box.place.width())
                    << box.node << "'s caption '" << shown.toStdString() << "' is cut: it needs "
                    << text->textOffset().x + metrics.horizontalAdvance(shown) << " of " << box.place.width() << " px";
                EXPECT_LE(metrics.height(), box.place.height()) << box.node << "'s caption is cut";
            }
            const Poker::gui::CTableGraphicsDataBase* data = window->tableGraphicsData();
            ASSERT_NE(data, nullptr);
            for (std::size_t s = 0; s < data->seats.size(); ++s)
            {
                const Poker::gui::CSeatGraphicsData& record = data->seats[s];
                for (const bool own : {false, true})
                {
                    const Poker::gui::CSeatPlaceVariant& view = own ? record.own : record.others;
                    const Poker::scl::CPosition& bar = own ? record.ownCombinationBars[1] : record.combinationBars[1];
                    const std::pair<const char*, QRect> parts[] = {
                        {"box", rectOf(view.infoImage)},
                        {"cards", rectOf(view.hiddenCards)},
                        {"text bar", QRect(bar.x - bar.width / 2, bar.y, bar.width, bar.height)},
                    };
                    for (const auto& [part, area] : parts)
                        for (const Shown& box : boxes)
                            EXPECT_FALSE(box.place.intersects(area)) << box.node << " covers seat " << s << "'s " << part << " " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height() << " with " << box.place.x() << "," << box.place.y() << " " << box.place.width() << "x" << box.place.height();
                }
            }
            this->keep(*window, std::to_string(seats) + "_" + scenario.name);
            window->closeTableWindow(-1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TYPED_TEST(PokerTableOptionBoxesTest, TheShownBoxesKeepClearOfEachOtherAndOfTheSeatsPart1)
{
    this->checkShownBoxes(0);
}

TYPED_TEST(PokerTableOptionBoxesTest, TheShownBoxesKeepClearOfEachOtherAndOfTheSeatsPart2)
{
    this->checkShownBoxes(1);
}

TYPED_TEST(PokerTableOptionBoxesTest, TheShownBoxesKeepClearOfEachOtherAndOfTheSeatsPart3)
{
    this->checkShownBoxes(2);
}
}  // namespace

}  // namespace zad_table_dialog_option_boxes_default_skin_test
