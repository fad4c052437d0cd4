#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "scl/size.h"

namespace Poker::gui
{

// The arithmetic of a dialog's initial size, apart from the skin reading: the frame extents,
// the default-size templates, the "/initial-size" entries by screen aspect and the numbered
// "default-size" children. The dialog base reads the skin and hands the numbers here.

// The width and height the frame adds to the client area. `measured` is the frame as the
// window reports it (window rectangle minus client rectangle), absent when it cannot be told.
Poker::scl::CSize dialogFrameExtents(bool windowValid, bool borderless, std::optional<Poker::scl::CSize> measured);

// One default-size template of the skin.
struct DefaultSizeTemplate
{
    enum class Orientation
    {
        kNone,
        kPortrait,
        kLandscape,
    };
    Orientation orientation = Orientation::kNone;
    bool saveProportions = false;
    std::optional<double> screenAreaFactor;
    // The template's "original-size", when it reads with both width and height.
    std::optional<Poker::scl::CSize> originalSize;
};

struct TemplateSizeInput
{
    Poker::scl::CSize available;  // the screen area available to the window
    Poker::scl::CSize frame;      // dialogFrameExtents
    // Width over height of the loader's aspect type; absent without one.
    std::optional<double> aspectRatio;
    Poker::scl::CSize screen;     // the screen size for the window, used without an aspect type
    Poker::scl::CSize designSize;
    Poker::scl::CSize minimumSize;
    bool hasMinSizeNode = false;  // the dialog's "/min-size" exists
};

struct TemplateSizeResult
{
    Poker::scl::CSize size;         // the new size N
    Poker::scl::CSize minimumSize;  // the minimum size afterwards
};

TemplateSizeResult templateDefaultSize(const TemplateSizeInput& input, const DefaultSizeTemplate& sizeTemplate);

// One "size" child of an "/initial-size" aspect entry: its "default" size, absent when it does
// not read with a size, and its "min" size when it reads with one.
struct InitialSizeCandidate
{
    std::optional<Poker::scl::CSize> defaultSize;
    std::optional<Poker::scl::CSize> minSize;
};

// The index of the chosen candidate: the first usable one that fits the available area with
// the frame, else the last when it is usable; absent when nothing is chosen.
std::optional<std::size_t> chooseInitialSize(const std::vector<InitialSizeCandidate>& candidates,
                                             const Poker::scl::CSize& available, const Poker::scl::CSize& frame);

// The numbered "default-size" sizes in order: the first within the available area, else the
// last; absent for an empty list.
std::optional<Poker::scl::CSize> chooseNumberedSize(const std::vector<Poker::scl::CSize>& sizes,
                                                    const Poker::scl::CSize& available);

// The size itself when it fits the available area with the frame; else the largest size of its
// proportions that does, each side at least 1. An area without room (or not known: a side of 0 or
// less) leaves the size alone.
Poker::scl::CSize fitWithinArea(const Poker::scl::CSize& size, const Poker::scl::CSize& available,
                                const Poker::scl::CSize& frame);

// Round half away from zero, clamped to the 32-bit range (skins hold any number).
std::int32_t roundToInt32(double value);

}  // namespace Poker::gui
