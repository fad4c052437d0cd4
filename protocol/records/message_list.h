#pragma once

#include <deque>
#include <memory>

#include "base/critical_section.h"
#include "base/no_copy.h"

namespace Poker
{

class CMessage;

// A locked first-in first-out list of owned messages that hands messages between threads: a
// connection sends through one and receives through another. The list owns what it holds; every
// operation takes the list's own lock.
class CMessageList : private zad::base::NoCopy
{
public:
    CMessageList();
    // Deletes every message still held, each once.
    ~CMessageList();

    // Appends the message and takes it over; a null message is ignored.
    void push(std::unique_ptr<CMessage> message);
    // The oldest message, now the caller's; null when the list is empty.
    std::unique_ptr<CMessage> pop();
    // The oldest message, still the list's; null when the list is empty. Only the list's single
    // consumer may rely on it staying there until its pop.
    CMessage* front() const;
    bool isEmpty() const;

private:
    mutable zad::base::CCriticalSection m_lock;
    std::deque<std::unique_ptr<CMessage>> m_messages;
};

}  // namespace Poker
