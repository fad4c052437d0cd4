#include "protocol/records/translation.h"

#include <gtest/gtest.h>

#include "protocol/records/player_option_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_translation_test
{

namespace
{

using Poker::CTranslation;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

TEST(TranslationTest, BytesTextAndTheOptionLayout)
{
    CTranslation t;
    t.m_key = "a";
    t.m_text = "b";
    EXPECT_EQ(bytesOf(t, 248), hex({0x01, 0x00, 0x61, 0x01, 0x00, 0x62}));
    EXPECT_EQ(str(t.toString(248)), "CTranslation( a := b )");
    EXPECT_EQ(str(CTranslation().toString(0)), "CTranslation(  :=  )");

    // A player option with the same texts travels as the very same bytes.
    Poker::CPlayerOptionInfo option;
    option.m_key = "a";
    option.m_value = "b";
    EXPECT_EQ(bytesOf(option, 248), bytesOf(t, 248));

    CTranslation back;
    back.m_key = "old";
    readAll(back, hex({0x03, 0x00, 'k', 'e', 'y', 0x00, 0x00}), 248);
    EXPECT_EQ(str(back.m_key), "key");
    EXPECT_EQ(str(back.m_text), "");
}

}  // namespace

}  // namespace zad_translation_test
