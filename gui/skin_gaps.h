#pragma once

#include <string>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::gui
{

// What a skin lacks that a window asked for: a node, a picture or a string. Each gap is logged once
// per process ("GUI.Skin", warning), so a skin author finds every hole without a flood of lines; the
// window shows the fallback its reader gives. The skin gallery reads the gaps of each picture.
// A key the program's global texts lack (CStringBundle::getGlobalText) is a string gap too. Any
// thread.
enum class SkinGapKind
{
    kNode,
    kPicture,
    kString,
};

struct SkinGap
{
    SkinGapKind kind;
    zad::base::CStringUtf8 what;
};

// Records the gap and logs it the first time; answers true then.
bool reportSkinGap(SkinGapKind kind, const zad::base::CStringUtf8& what);
// The gaps recorded since the last call, in their order (each gap once per process).
std::vector<SkinGap> takeSkinGaps();
// Forgets every gap, so each is logged again (a skin reload, tests).
void clearSkinGaps();
// "node", "picture" or "string".
const char* skinGapKindName(SkinGapKind kind);

// True for a text that reads as a string key rather than a text: names of ASCII letters, digits and
// "_" joined by single "." or "-", at least one "." among them ("common-string.button.ok").
bool looksLikeStringKey(const zad::base::CStringUtf8& text);

}  // namespace Poker::gui
