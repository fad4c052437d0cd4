#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::cc
{

// One line of the loader window's progress: a state of the update run (UpdateState), a file's
// display name or nothing, the bar's maximum and value, and the run's result text.
struct ProgressRecord
{
    int type = 0;
    zad::base::CStringUtf8 text;
    int maximum = 0;
    int value = 0;
    zad::base::CStringUtf8 resultText;
};

// The loader window's progress, written by the update engine's threads and read by the GUI
// thread: slot 0 carries the steps and the result, slots 0 to 4 the parallel downloads; besides
// them the files done, the file count and the bytes received in this run. Every operation takes
// the lock.
class CProgressStateHolder
{
public:
    // The record of the slot; an empty one for a slot never set (or a negative one).
    ProgressRecord get(int slot) const;
    // Slots above this are dropped: the engine has five.
    static constexpr int kMaxSlots = 16;
    // Replaces the slot's record. A download record (type 3) adds its new bytes to the bytes
    // received: its whole value when the slot now names another file, else what grew.
    void set(const ProgressRecord& record, int slot);
    void clear();

    void setFilesDone(int done);
    void setFileCount(int count);
    int filesDone() const;
    int fileCount() const;
    std::uint64_t bytesReceived() const;

private:
    mutable std::mutex m_lock;
    std::vector<ProgressRecord> m_records;
    int m_filesDone = 0;
    int m_fileCount = 0;
    std::uint64_t m_bytesReceived = 0;
};

}  // namespace Poker::cc
