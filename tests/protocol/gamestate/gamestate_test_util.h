/*
 * Gives the game state tests the byte and text helpers of the record tests, plus a way to join
 * byte blocks.
 */
#pragma once

#include <initializer_list>

#include "tests/protocol/records/record_test_util.h"

namespace gamestatetest
{

using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

// Keeps the list's order; an empty list gives no bytes.
inline Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace gamestatetest
