/*
 * Keeps the update's progress for threads that write it and a window that polls it. A single mutex
 * guards the records and the counters, and set derives the received bytes by comparing a slot's
 * new record with its old one.
 */
#include "loader/progress_state_holder.h"

#include "loader/update_progress_notifier.h"

namespace Poker::cc
{

ProgressRecord CProgressStateHolder::get(int slot) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_records.size())
        return ProgressRecord();
    // Returns a copy made under the lock, so a later set cannot change what the caller holds.
    return m_records[static_cast<std::size_t>(slot)];
}

void CProgressStateHolder::set(const ProgressRecord& record, int slot)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    const auto index = static_cast<std::size_t>(slot);
    // Slots below a new one are created empty: setting slot 4 first makes five records.
    if (m_records.size() <= index)
        m_records.resize(index + 1);
    ProgressRecord& previous = m_records[index];
    // For one file, values 300 and then 500 add 300 and 200; a drop to 100 adds nothing, and
    // another file starting at 50 adds 50. This needs the old record, so the slot is overwritten
    // only afterwards.
    if (record.type == kStateDownloading)
    {
        // A counter going back (a retried request) adds nothing rather than wrapping round.
        const std::int64_t grown = previous.text != record.text
                                       ? static_cast<std::int64_t>(record.value)
                                       : static_cast<std::int64_t>(record.value) - previous.value;
        if (grown > 0)
            m_bytesReceived += static_cast<std::uint64_t>(grown);
    }
    previous = record;
}

void CProgressStateHolder::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_records.clear();
    m_filesDone = 0;
    m_fileCount = 0;
    m_bytesReceived = 0;
}

void CProgressStateHolder::setFilesDone(int done)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_filesDone = done;
}

void CProgressStateHolder::setFileCount(int count)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_fileCount = count;
}

int CProgressStateHolder::filesDone() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_filesDone;
}

int CProgressStateHolder::fileCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_fileCount;
}

std::uint64_t CProgressStateHolder::bytesReceived() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bytesReceived;
}

}  // namespace Poker::cc
