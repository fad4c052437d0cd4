#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

// Small stateless text and number helpers shared by windows and services.

// "[-][<days>d ]HH:MM:SS" of a number of seconds ("1d 01:01:01", "-00:01:01").
zad::base::CStringUtf8 formatDuration(std::int32_t seconds);
// part / whole as a percentage with one truncated decimal ("33.3"); "0.0" when whole is 0.
zad::base::CStringUtf8 formatPercent(std::uint32_t part, std::uint32_t whole);
// The pieces between separators, trimmed of blanks, tabs and line ends; empty pieces are dropped.
std::vector<zad::base::CStringUtf8> splitString(const zad::base::CStringUtf8& text, std::uint32_t separator);
// "1" or "0".
zad::base::CStringUtf8 boolToText(bool value);
// 0x00RRGGBB to 0xFFBBGGRR: opaque, red and blue exchanged.
std::uint32_t swapRedBlue(std::uint32_t rgb);
// "image.png" with "de" gives "image.de.png"; a name without "." gets "." and the tag appended;
// an empty tag leaves the name.
zad::base::CStringUtf8 insertBeforeExtension(const zad::base::CStringUtf8& fileName, const zad::base::CStringUtf8& tag);
// The CRC-32 of zlib (IEEE 802.3) of `length` bytes.
std::uint32_t crc32(const void* data, std::size_t length);
