#pragma once

#include "base/string_utf8.h"

namespace Poker::cc
{

// The states of an update run; they travel in every progress call and index the window's texts.
// 5, 6 and 7 are results only.
enum UpdateState : int
{
    kStateInitializing = 0,
    kStatePinging = 1,
    kStateChecking = 2,
    kStateDownloading = 3,
    kStateInstalling = 4,
    kStateDone = 5,
    kStateFailed = 6,
    kStateCanceled = 7,
};

// What the update engine (`CLoadThread`) tells the loader's window. Calls come from the engine's
// worker thread, except `onProgress` for a download slot (count above 0), which comes from the HTTP
// client's thread; the window marshals them to its own.
class IUpdateProgressNotifier
{
public:
    virtual ~IUpdateProgressNotifier() = default;

    // A step of the run (text empty, slot 0, count 0, value = step, maximum 8) or the progress of
    // one download slot (state 3, the file's display name, its slot, the slots in use, bytes).
    virtual void onProgress(int state, const zad::base::CStringUtf8& text, int slot, int count, int value,
                            int maximum) = 0;
    // The run ended with 5, 6 or 7 (1: the ping succeeded, the run goes on) and its text.
    virtual void onFinished(int result, const zad::base::CStringUtf8& text) = 0;
    // After a finished run: true to run once more.
    virtual bool askRetry() = 0;
    // The number of files the download step goes through (skipped entries included); once a run.
    virtual void onFileCount(int count) = 0;
    // One more file fetched: its display name, the entries done so far (skipped ones included).
    virtual void onFileDone(const zad::base::CStringUtf8& name, int done, int count) = 0;
};

}  // namespace Poker::cc
