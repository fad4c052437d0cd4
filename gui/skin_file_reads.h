#pragma once

#include <cstddef>

namespace Poker::gui
{

// What the skin loaders took from disk since the process started: descriptions ("res.xml")
// read and parsed, and resource files (text-line files and other files read whole) read. A
// second window on a loaded skin reads none of them: it works from what the first one found.
// GUI thread only.
struct CSkinFileReads
{
    std::size_t descriptionsParsed = 0;
    std::size_t resourceFilesRead = 0;
};

CSkinFileReads skinFileReads();

}  // namespace Poker::gui
