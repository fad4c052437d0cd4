#pragma once

#include <cstddef>

namespace Poker::gui
{

// Counted since the process started, for the tests and benchmarks that check a window built on a
// loaded skin takes nothing from disk: `descriptionsParsed`, the "res.xml" files a skin loader
// parsed; `resourceFilesRead`, the files it read whole (text-line files among them). GUI thread.
struct CSkinFileReads
{
    std::size_t descriptionsParsed = 0;
    std::size_t resourceFilesRead = 0;
};
CSkinFileReads skinFileReads();

}  // namespace Poker::gui
