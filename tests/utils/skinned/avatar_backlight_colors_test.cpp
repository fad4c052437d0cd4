/*
 * Checks the mapping between menu commands, backlight colours and the colour recorded for a
 * player. Built-in colours are overridden by id from a skin node, and a command's colour is looked
 * up in that combined set. Applying a command writes to the shared options holder under the
 * player's id, and the current command is found by looking the recorded colour up again. The
 * fixture writes a temporary skin whose nodes hold good, incomplete and malformed entries.
 */
#include "utils/skinned/avatar_backlight_colors.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "app/game_options_holder.h"
#include "base/exception.h"
#include "tests/utils/skinned/temp_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_avatar_backlight_colors_test
{

namespace
{

using Poker::utils::CAvatarBacklightColors;
using zad::base::CStringUtf8;

class AvatarBacklightColorsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { skinned_test::ensureWidgetsApp(); }
    // The skin text must be written before open, which connects the provider and loader to it.
    void SetUp() override
    {
        skin.writeText("res.xml", R"(<res>
  <table>
    <avatar_backlight_colors>
      <color id="3" color="#102030"/>
      <color id="5"/>
      <color color="#FFFFFF"/>
      <color id="9" color="not a colour"/>
      <color id="14" color="#445566"/>
      <color id="3" color="#80A0B0C0"/>
    </avatar_backlight_colors>
  </table>
  <bad><avatar_backlight_colors><color id="three" color="#102030"/></avatar_backlight_colors></bad>
  <huge><avatar_backlight_colors><color id="2147483600" color="#102030"/></avatar_backlight_colors></huge>
</res>)");
        skin.open(provider, loader);
    }

    skinned_test::TempSkin skin;
    Poker::gui::CResFSDataProvider provider;
    // Declared after the provider it points to, so it is destroyed first.
    Poker::gui::CResLoader loader{&provider, nullptr};
    Poker::gui::CGameOptionsHolder options;
};

TEST_F(AvatarBacklightColorsTest, BuiltInColoursWithoutASkinNode)
{
    const CAvatarBacklightColors colors(7, loader, "/lobby", options);
    EXPECT_TRUE(colors.skinColors().empty());
    // Index i stands for command 42101 + i. The last four commands are in the range but have no
    // built-in colour, so they give 0.
    const std::uint32_t expected[] = {0xff00ffffu, 0xff008000u, 0xffffff00u, 0xffff0000u, 0xffee82eeu, 0xffff00ffu,
                                      0xff0000ffu, 0xff00a5ffu, 0,           0,           0,           0};
    for (std::int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(colors.avatarBacklightColor(42101 + i), expected[i]) << 42101 + i;
    // One below and one above the twelve commands.
    EXPECT_EQ(colors.avatarBacklightColor(42100), 0u);
    EXPECT_EQ(colors.avatarBacklightColor(42113), 0u);
    EXPECT_TRUE(CAvatarBacklightColors(7, loader, CStringUtf8(), options).skinColors().empty());
}

TEST_F(AvatarBacklightColorsTest, TheSkinOverridesByIdAndTheLastOneWins)
{
    const CAvatarBacklightColors colors(7, loader, "/table", options);
    // 3 twice (the later wins), 9 with a bad colour (0), 14 kept though no command reaches it.
    EXPECT_EQ(colors.skinColors().size(), 3u);
    // The command is 42100 plus the id, so 42103 asks for id 3. The later "#80A0B0C0" gives
    // 0x80C0B0A0, with red and blue exchanged as the skin text is read.
    EXPECT_EQ(colors.avatarBacklightColor(42103), 0x80C0B0A0u);
    EXPECT_EQ(colors.avatarBacklightColor(42109), 0u);
    EXPECT_EQ(colors.avatarBacklightColor(42114), 0xFF665544u);
    EXPECT_EQ(colors.avatarBacklightColor(42105), 0xffee82eeu) << "a child without a colour is skipped";
    // An id that is not a number makes the constructor throw, unlike a bad colour, which is kept
    // as 0.
    EXPECT_THROW(CAvatarBacklightColors(7, loader, "/bad", options), zad::base::EConversionException);
    // An id at the end of the 32-bit range does not overflow into a command.
    EXPECT_TRUE(CAvatarBacklightColors(7, loader, "/huge", options).skinColors().empty());
}

TEST_F(AvatarBacklightColorsTest, CommandsRecordAndRemoveThePlayersColour)
{
    CAvatarBacklightColors colors(7, loader, "/table", options);
    EXPECT_EQ(colors.currentCommand(), -1) << "nothing recorded";
    // Passing null asks only whether a colour is recorded.
    EXPECT_FALSE(colors.storedColor(nullptr));

    colors.applyCommand(42103);
    std::uint32_t recorded = 0;
    ASSERT_TRUE(colors.storedColor(&recorded));
    EXPECT_EQ(recorded, 0x80C0B0A0u) << "the skin's colour 3, not yellow";
    EXPECT_EQ(colors.currentCommand(), 42103);

    colors.applyCommand(42105);
    ASSERT_TRUE(colors.storedColor(&recorded));
    EXPECT_EQ(recorded, 0xffee82eeu);
    EXPECT_EQ(colors.currentCommand(), 42105);

    // A recorded 0 is not the same as no record: storedColor still returns true.
    colors.applyCommand(42110);
    ASSERT_TRUE(colors.storedColor(&recorded));
    EXPECT_EQ(recorded, 0u) << "commands without a colour record 0";
    // 0 is also colour 9 (the skin's bad colour): the first command with it answers.
    EXPECT_EQ(colors.currentCommand(), 42109);

    // Written past the colours object, straight into the options, to show that currentCommand
    // reads the record afresh.
    options.setPlayerAvatarBacklight(7, 0xFF123456u);
    EXPECT_EQ(colors.currentCommand(), -1) << "a colour no command has";

    colors.applyCommand(0);
    EXPECT_FALSE(colors.storedColor(nullptr)) << "a command outside the range removes the mark";
    colors.applyCommand(42101);
    colors.clearColor();
    EXPECT_FALSE(colors.storedColor(nullptr));
}

TEST_F(AvatarBacklightColorsTest, PlayerZeroChangesNothing)
{
    // The options themselves accept a record for player 0, which gives the calls below something
    // to damage. For another player, 42104 would replace it, and both 1 and clearColor would
    // remove it.
    options.setPlayerAvatarBacklight(0, 0xff008000u);
    CAvatarBacklightColors colors(0, loader, "/table", options);
    colors.applyCommand(42104);
    colors.applyCommand(1);
    colors.clearColor();
    std::uint32_t recorded = 0;
    ASSERT_TRUE(colors.storedColor(&recorded));
    EXPECT_EQ(recorded, 0xff008000u);
    EXPECT_EQ(colors.currentCommand(), 42102);
}

}  // namespace

}  // namespace zad_avatar_backlight_colors_test
