#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace Poker
{

class CInStream;
class CMessage;
class CMessageDescriptor;
class CMessageOrigin;

// The process-wide registry of message types and the only place where messages are made.
// Its construction runs the message catalogue (registerAll), before main; from then on the
// maps never change and are read without locking. New messages get ids 1, 2, ... over all
// threads; after 0xFFFFFFFF the next id is 1, so 0 is never given out.
//
// The catalogue lies above this library: it hands its registration in through addCatalogue
// from a static initialiser of its own, so that nothing here names it.
class CMessageFactory : private zad::base::NoCopy
{
public:
    // Builds a registry and runs the catalogue into it; the process uses instance().
    CMessageFactory();
    ~CMessageFactory();

    static CMessageFactory& instance();

    // The registration a catalogue library hands in: it registers that catalogue's types.
    using Catalogue = void (*)(CMessageFactory& factory);

    // Hands in a catalogue: every registry built from then on runs it, and the process's
    // registry, when already built, runs it at once. Called from a static initialiser, before
    // main and before any other thread exists; returns true so that its result can initialise
    // a constant. A program links the message catalogue library (tests a small catalogue of
    // their own); a program that links none has an empty registry.
    static bool addCatalogue(Catalogue catalogue);

    // Registers every message type of the catalogues handed in so far, in the order they came.
    void registerAll();

    // Takes ownership. A type already registered raises ELogicError
    // "ERROR: Message type already exists!!!" and registers nothing.
    void registerMessage(std::unique_ptr<CMessageDescriptor> descriptor);

    // A new message of the type with a fresh id, every field at its default. An unknown type
    // raises ELogicError "ERROR: Trying create message of unknown type".
    std::unique_ptr<CMessage> createMessage(CMessageOrigin* origin, std::uint32_t type);

    // Reads the 2-byte type (signed), creates the message and reads its id and fields for the
    // stream's version. An unknown type raises ELogicError
    // "ERROR: Trying restore from stream message of unknown type"; errors while reading the fields
    // propagate after the half-read message is deleted. The caller tests the stream's state.
    std::unique_ptr<CMessage> readMessage(CMessageOrigin* origin, CInStream& in);

    // The descriptor of a type or name, or null.
    const CMessageDescriptor* findDescriptor(std::uint32_t type) const;
    const CMessageDescriptor* findDescriptor(const zad::base::CStringUtf8& name) const;

    // Sets the last id given out, so that tests reach the wrap-around.
    void setLastId(std::uint32_t lastId);

private:
    std::uint32_t nextId();

    std::unordered_map<std::uint32_t, std::unique_ptr<CMessageDescriptor>> m_byType;
    std::unordered_map<zad::base::CStringUtf8, CMessageDescriptor*> m_byName;
    std::uint32_t m_lastId = 0;
    zad::base::CCriticalSection m_idLock;
};

}  // namespace Poker
