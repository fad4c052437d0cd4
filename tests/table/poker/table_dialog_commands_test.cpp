// The poker window's avatar, statistics, dealer chat and club-table commands: the backlight
// colours through a chooser that answers as the test says, and the switches they flip.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "services/settings.h"
#include "table/common/table_forms.h"
#include "table/panels/info/table_info_panel.h"
#include "table/poker/table_dialog_commands.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_commands_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::forms::ITableColourChooser;

// Plays the player in the colour dialog: it records the colour each call starts from and gives the
// prepared answer. A default, invalid answer stands for a cancel, which returns false and leaves
// the caller's chosen colour untouched.
class ChooserStandIn : public ITableColourChooser
{
public:
    bool chooseColour(QWidget*, const QColor& initial, QColor& chosen) override
    {
        initials.push_back(initial);
        if (!answer.isValid())
            return false;
        chosen = answer;
        return true;
    }
    std::vector<QColor> customColours() const override { return custom; }
    std::vector<QColor> initials;
    QColor answer;
    std::vector<QColor> custom;
};

// Counts requests for the avatar manager and gives empty answers to the rest: no panel, a false
// answer from a message box, and an async box whose done callback is never called.
class AvatarForms : public Poker::forms::ITableForms
{
public:
    Poker::gui::IPokerPanel* makeTextMessagePanel(const Poker::forms::CTableTextMessage&) override { return nullptr; }
    bool showMessageBox(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&) override { return false; }
    void showMessageBoxAsync(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&, BoxDone) override {}
    void showAvatarManager(Poker::gui::IPokerDialog&) override { ++managers; }
    int managers = 0;
};

class PokerTableCommandsTest : public testing::Test
{
protected:
    // Every skin the window draws with: a case that opens its window, run first in its program,
    // finds no table background otherwise, and the window ends at its set-up behind an error box.
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void SetUp() override
    {
        ITableColourChooser::install(&chooser);
        Poker::forms::ITableForms::install(&forms);
        Poker::CTableInfo info = tablewindowtest::tableOf(133);
        // The club-table case reads this entry back from the model by its id, 133.
        model.tables().setTablePermanent(info.m_id, info);
        made.reset(Poker::forms::ITableDialog::createInstance(&model, nullptr, info, 0, &holder));
        // The commands are called on the Quick window; if the factory made another kind, the cast
        // gives null and the assertion ends the case before its body runs.
        window = dynamic_cast<Poker::forms::CQuickTableDialog*>(made.get());
        ASSERT_NE(window, nullptr);
        // Seat 1 holds player 4242, seat 3 is empty.
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->seats[1].id = 4242;
        state->tableId = info.m_id;
        window->Poker::gui::ITableDialogBase::gameData()->setGameState(state);
    }
    void TearDown() override
    {
        made.reset();
        ITableColourChooser::install(nullptr);
        Poker::forms::ITableForms::install(nullptr);
    }
    // Without an application object the window holds the options itself.
    Poker::gui::CGameOptionsHolder& options() { return static_cast<Poker::gui::ITableDialogBase&>(*window); }
    // Gives 0 when the player has no entry, the same "none" that the case table uses for its
    // starting colour.
    std::uint32_t backlightOf(std::uint32_t player)
    {
        const auto& colours = options().playerAvatarBacklights();
        const auto found = colours.find(player);
        return found != colours.end() ? found->second : 0;
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Poker::forms::ITableDialog> made;
    // Borrowed from the owning pointer above, so it is valid only until TearDown resets that one.
    Poker::forms::CQuickTableDialog* window = nullptr;
    ChooserStandIn chooser;
    AvatarForms forms;
};

TEST_F(PokerTableCommandsTest, BacklightColoursThroughTheChooser)
{
    struct Case
    {
        const char* name;
        std::uint32_t before;  // 0: none
        QColor answer;          // invalid: cancelled
        std::vector<QColor> custom;
        QColor initial;
        std::uint32_t after;
        std::vector<std::string> keys;
    };
    // Stored colours hold red in the lowest byte and opaque alpha in the highest. The choice (10,
    // 20, 30, 100) becomes 0xFF1E140A: blue 0x1E, green 0x14, red 0x0A, with the chosen alpha of
    // 100 replaced by 0xFF. Read the other way, 0xFF0000FF starts the chooser at red (255, 0, 0).
    const Case cases[] = {
        {"no colour yet, a choice with alpha", 0, QColor(10, 20, 30, 100), {}, QColor(0, 128, 0, 255), 0xFF1E140Au, {}},
        {"a colour, cancelled", 0xFF0000FFu, QColor(), {QColor(1, 2, 3)}, QColor(255, 0, 0, 255), 0xFF0000FFu,
         {"#010203"}},
        {"two custom colours", 0xFF00FF00u, QColor(255, 255, 255), {QColor(0xAB, 0xCD, 0xEF), QColor(0, 0, 1)},
         QColor(0, 255, 0, 255), 0xFFFFFFFFu, {"#abcdef", "#000001"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared for each row, or colours saved by an earlier one could satisfy the key checks
        // below.
        Poker::cc::CSettings().remove("CustomColors");
        if (c.before != 0)
            options().setPlayerAvatarBacklight(4242, c.before);
        else
            options().removePlayerAvatarBacklight(4242);
        // Assigned in place, so the installed pointer stays good while the recorded colours and
        // the last answer are dropped.
        chooser = ChooserStandIn();
        chooser.answer = c.answer;
        chooser.custom = c.custom;
        window->chooseAvatarBacklight(1);
        ASSERT_EQ(chooser.initials.size(), 1u);
        EXPECT_EQ(chooser.initials[0], c.initial);
        EXPECT_EQ(backlightOf(4242), c.after);
        // The custom colours are expected in the settings as Color0, Color1 and so on, even in the
        // cancelled row. A row without keys checks nothing here.
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(std::string(Poker::cc::CSettings()
                                      .getString(CStringUtf8("CustomColors/Color") +
                                                     CStringUtf8::fromUInt32(static_cast<std::uint32_t>(i), 10),
                                                 CStringUtf8())
                                      .c_str()),
                      c.keys[i]);
    }
    // No seat, and a seat past the seat list: no dialog.
    chooser = ChooserStandIn();
    window->chooseAvatarBacklight(255);
    // The state has six seats, 0 to 5, so 6 is the first index past the end.
    window->chooseAvatarBacklight(6);
    EXPECT_TRUE(chooser.initials.empty());
}

TEST_F(PokerTableCommandsTest, BacklightRemovedOnlyForASeatedPlayer)
{
    options().setPlayerAvatarBacklight(4242, 0xFF112233u);
    // An empty seat, then two numbers outside the six seats: none may touch the colour of the
    // player at seat 1.
    window->disableAvatarBacklight(3);
    window->disableAvatarBacklight(255);
    window->disableAvatarBacklight(40);
    EXPECT_EQ(backlightOf(4242), 0xFF112233u);
    window->disableAvatarBacklight(1);
    EXPECT_EQ(backlightOf(4242), 0u);
}

TEST_F(PokerTableCommandsTest, SwitchesDealerChatStatisticsAndTheClubTableEntry)
{
    auto& own = static_cast<Poker::gui::ITableDialogBase&>(*window);
    // The starting value is read, not assumed; two toggles must lead back to it.
    const bool dealer = own.getDisableDealerChatMessages();
    window->toggleDealerChat();
    EXPECT_EQ(own.getDisableDealerChatMessages(), !dealer);
    window->toggleDealerChat();
    EXPECT_EQ(own.getDisableDealerChatMessages(), dealer);

    Poker::cc::CSettings().setBool("DisableStatistics", false);
    window->disableStatistics();
    // The second call tells a one-way switch from a toggle, which would be back at false by now.
    window->disableStatistics();
    // The fallback is false, so true can only come from a stored value.
    EXPECT_TRUE(Poker::cc::CSettings().getBool("DisableStatistics", false));
    EXPECT_TRUE(options().getDisableStatistics());

    // The table menu has no entry 41721: nothing changes.
    window->buildPlayerContextMenu();
    const std::uint32_t flags = model.tables().getTableInfo(133).m_flags;
    window->toggleClubTableMenuOption();
    EXPECT_EQ(model.tables().getTableInfo(133).m_flags, flags);
    EXPECT_EQ(window->m_menu->findItem(41721), nullptr);

    // An unknown player level may not change the avatar.
    window->showAvatarManager();
    EXPECT_EQ(forms.managers, 0);
}

}  // namespace

namespace
{

TEST_F(PokerTableCommandsTest, TheTableInformationPanelOpensAndClosesTheTournamentOneOnlyAtATournament)
{
    ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
    // Looks the panels up afresh at each call, since every command may change the window's list.
    const auto infoPanels = [this]
    {
        std::vector<Poker::gui::IPokerPanel*> out;
        for (Poker::gui::IPokerPanel* panel : window->panels())
            if (dynamic_cast<Poker::forms::ITableInfoPanel*>(panel) != nullptr)
                out.push_back(panel);
        return out;
    };
    window->showTableInfoPanel();
    ASSERT_EQ(infoPanels().size(), 1u);
    EXPECT_FALSE(infoPanels()[0]->hiding);
    window->showTableInfoPanel();
    // A closed panel may have left the list already or still be in it while hiding; either counts
    // as closed.
    EXPECT_TRUE(infoPanels().empty() || infoPanels()[0]->hiding);
    // A cash table has no tournament information.
    const std::size_t open = window->panels().size();
    window->showTournamentInfoPanel();
    EXPECT_EQ(window->panels().size(), open);
}

}  // namespace

}  // namespace zad_table_dialog_commands_test
