#pragma once

namespace Poker::main
{

// Mesa's software rasteriser (llvmpipe, the OpenGL of a machine without a graphics chip or
// driver) starts one rendering thread per core for every GL context, and every frame of a table
// wakes them all: on a machine of many cores most of a frame's CPU goes to handing the work out.
// The client bounds them at start-up, before any GL context exists: Mesa reads LP_NUM_THREADS
// when it makes its first context; hardware drivers never read it.

// The rendering threads for a machine of `cores` cores: one for every four, one to four.
int softwareRenderThreadsFor(int cores);

// Sets LP_NUM_THREADS for the machine's cores unless the environment sets it already (a
// player's or a tester's choice stays), logs the bound once under "zad.render" and answers it
// (the environment's value as it stands, -1 when that is no number). Call before the first GL
// context: before the Qt application and the web engine are made.
int boundSoftwareRenderThreads();

}  // namespace Poker::main
