// The program's jackpot container in the poker table window: a cash table taking part in jackpots
// gets the real container on the window's table skin, listing the table's jackpot kinds; without
// the skin's node, or without the program's forms, the window falls back to its jackpot labels
// (bit-3 tables only).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include "client/program_table_forms.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "lobby/shell/jackpot_container_panel.h"
#include "protocol/records/table_info.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

namespace
{

template <typename End>
class ProgramTableJackpotTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<Window> open(std::uint32_t id, std::uint32_t flags)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(id);
        info.m_flags = flags;
        return pokertabletest::openPokerWindow<Window>(model, holder, info);
    }

    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(ProgramTableJackpotTest, BothEnds, pokertabletest::WindowEndNames);

TYPED_TEST(ProgramTableJackpotTest, AJackpotTableGetsTheRealContainerOnItsTableSkin)
{
    Poker::main::CProgramTableFormsInstall forms;
    auto window = this->open(4100, 0x1008);
    ASSERT_TRUE(window->isValid());
    ASSERT_NE(window->jackpotContainerPanel, nullptr);
    auto* container = dynamic_cast<Poker::forms::IJackPotContainerPanel*>(window->jackpotContainerPanel);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->kinds(), (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(container->skinOwner(), reinterpret_cast<const void*>(static_cast<std::uintptr_t>(4100)));
    Poker::gui::IPokerDialog* panel = window->jackpotContainerPanel->panelDialog();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::string(panel->getSkinNodeName().c_str()), "/table/jackpot-container-panel");
    EXPECT_EQ(window->jackpotContainerPanel->panelWindow()->kind(), window->kind());
    // The container takes the labels' place.
    EXPECT_FALSE(pokertabletest::live(window->m_lblJackpot.get()));
    EXPECT_FALSE(pokertabletest::live(window->m_lblJackpotBackground.get()));
    const QImage picture = pokertabletest::grabTableWindow(*window);
    ASSERT_FALSE(picture.isNull());
    picture.save(QString::fromUtf8(::testing::TempDir().c_str()) + "program_table_jackpot_" + TypeParam::kName +
                 ".png");

    // A tournament table shows no jackpot at all.
    Poker::CTableInfo tournament = tablewindowtest::tableOf(4101);
    tournament.m_flags = 0x1008;
    tournament.m_tour = 77;
    auto other = pokertabletest::openPokerWindow<typename TestFixture::Window>(this->model, this->holder, tournament);
    EXPECT_EQ(other->jackpotContainerPanel, nullptr);
    EXPECT_FALSE(pokertabletest::live(other->m_lblJackpot.get()));
}

// Without the skin's node or without the program's forms there is no container: a bit-3 table
// keeps its two labels, a table of the other kinds shows nothing.
TYPED_TEST(ProgramTableJackpotTest, WithoutTheNodeOrTheFormsTheLabelsStand)
{
    struct Row
    {
        bool forms;
        bool node;
        std::uint32_t flags;
        bool labels;
    };
    const Row rows[] = {{true, false, 0x8, true}, {true, false, 0x800, false}, {false, true, 0x8, true},
                        {false, true, 0x1000, false}};
    std::uint32_t id = 4200;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(id + 1);
        std::optional<Poker::main::CProgramTableFormsInstall> forms;
        if (row.forms)
            forms.emplace();
        std::optional<pokertabletest::SkinWithout> skin;
        if (!row.node)
            skin.emplace("jackpot-container-panel");
        auto window = this->open(++id, row.flags);
        ASSERT_TRUE(window->isValid());
        EXPECT_EQ(window->jackpotContainerPanel, nullptr);
        EXPECT_EQ(pokertabletest::live(window->m_lblJackpot.get()), row.labels);
        EXPECT_EQ(pokertabletest::live(window->m_lblJackpotBackground.get()), row.labels);
    }
}

}  // namespace
