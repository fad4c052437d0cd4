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

// The nodes windows read, for a walk's table of what each window kind reads: while recording is
// on, every path a skin loader's findNode answered (the path asked for, not the device or banner
// variant it found) is kept once. Off by default, so reading costs one flag test. Any thread.
void setSkinReadRecording(bool on);
// The paths read since the last call, sorted.
std::vector<std::string> takeSkinReads();
// Called by the skin loader for each node it found.
void noteSkinRead(const zad::base::CStringUtf8& path);

// True for a text that reads as a string key rather than a text: names of ASCII letters, digits and
// "_" joined by single "." or "-", at least one "." among them ("common-string.button.ok").
bool looksLikeStringKey(const zad::base::CStringUtf8& text);

}  // namespace Poker::gui
