#include "base/crc32.h"

#include <gtest/gtest.h>

#include <zlib.h>
#include <random>
#include <vector>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_crc32_test
{

using zad::base::CCrc32;

TEST(Crc32, CheckValues)
{
    CCrc32 whole;
    EXPECT_EQ(whole.update("123456789", 9), 0xCBF43926u);
    CCrc32 split;
    split.update("1234", 4);
    EXPECT_EQ(split.update("56789", 5), 0xCBF43926u);
    EXPECT_EQ(split.value(), 0xCBF43926u);
    CCrc32 fresh;
    EXPECT_EQ(fresh.update("", 0), 0u);
    EXPECT_EQ(CCrc32::compute("a", 1), 0xE8B7BE43u);
}

// Every length and alignment, in pieces of every size, agrees with zlib.
TEST(Crc32, MatchesZlib)
{
    std::mt19937 random(7);
    std::vector<unsigned char> data(4096 + 8);
    for (auto& b : data) b = static_cast<unsigned char>(random());
    for (std::size_t offset = 0; offset < 8; ++offset)
    {
        for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 63u, 255u, 256u, 257u, 1000u, 4096u})
        {
            const unsigned char* p = data.data() + offset;
            const auto expected = static_cast<std::uint32_t>(crc32(0L, p, static_cast<uInt>(length)));
            EXPECT_EQ(CCrc32::compute(p, length), expected) << offset << " " << length;
            for (std::size_t piece : {1u, 3u, 8u, 13u, 300u})
            {
                CCrc32 crc;
                std::uint32_t result = crc.update(p, 0);
                for (std::size_t done = 0; done < length; done += piece)
                    result = crc.update(p + done, std::min(piece, length - done));
                EXPECT_EQ(result, expected) << offset << " " << length << " " << piece;
            }
        }
    }
}

}  // namespace zad_crc32_test
