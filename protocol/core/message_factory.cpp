#include "protocol/core/message_factory.h"

#include <vector>

#include "base/exception.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"

namespace Poker
{

namespace
{

// The catalogues handed in, made on first use: static initialisers of other files may run
// before this file's.
std::vector<CMessageFactory::Catalogue>& catalogues()
{
    static std::vector<CMessageFactory::Catalogue> s_catalogues;
    return s_catalogues;
}

// The process's registry once built; constant-initialised to null before any initialiser runs.
CMessageFactory* g_built = nullptr;

}  // namespace

CMessageFactory::CMessageFactory()
{
    registerAll();
}

CMessageFactory::~CMessageFactory() = default;

void CMessageFactory::registerAll()
{
    for (const Catalogue catalogue : catalogues())
        catalogue(*this);
}

bool CMessageFactory::addCatalogue(Catalogue catalogue)
{
    catalogues().push_back(catalogue);
    // A registry built before this catalogue came misses only it.
    if (g_built != nullptr)
        catalogue(*g_built);
    return true;
}

CMessageFactory& CMessageFactory::instance()
{
    static CMessageFactory s_instance;
    [[maybe_unused]] static const bool s_noted = (g_built = &s_instance, true);
    return s_instance;
}

namespace
{
// Every message type is registered before main, before any other thread exists.
[[maybe_unused]] CMessageFactory& g_registry = CMessageFactory::instance();
}  // namespace

void CMessageFactory::registerMessage(std::unique_ptr<CMessageDescriptor> descriptor)
{
    const std::uint32_t type = descriptor->type();
    if (m_byType.count(type) != 0)
        throw zad::base::ELogicError("ERROR: Message type already exists!!!");
    CMessageDescriptor* registered = descriptor.get();
    m_byType.emplace(type, std::move(descriptor));
    m_byName[registered->name()] = registered;
}

const CMessageDescriptor* CMessageFactory::findDescriptor(std::uint32_t type) const
{
    const auto it = m_byType.find(type);
    return it != m_byType.end() ? it->second.get() : nullptr;
}

const CMessageDescriptor* CMessageFactory::findDescriptor(const zad::base::CStringUtf8& name) const
{
    const auto it = m_byName.find(name);
    return it != m_byName.end() ? it->second : nullptr;
}

std::uint32_t CMessageFactory::nextId()
{
    zad::base::CCriticalSectionLock lock(m_idLock);
    if (++m_lastId == 0)
        m_lastId = 1;
    return m_lastId;
}

void CMessageFactory::setLastId(std::uint32_t lastId)
{
    zad::base::CCriticalSectionLock lock(m_idLock);
    m_lastId = lastId;
}

std::unique_ptr<CMessage> CMessageFactory::createMessage(CMessageOrigin* origin, std::uint32_t type)
{
    const CMessageDescriptor* descriptor = findDescriptor(type);
    if (descriptor == nullptr)
        throw zad::base::ELogicError("ERROR: Trying create message of unknown type");
    return std::make_unique<CMessage>(descriptor, origin, nextId());
}

std::unique_ptr<CMessage> CMessageFactory::readMessage(CMessageOrigin* origin, CInStream& in)
{
    std::int16_t type = -1;  // a body too short for the type is no known type
    if (in.read(&type, sizeof type) != sizeof type)
        type = -1;
    const CMessageDescriptor* descriptor =
        findDescriptor(static_cast<std::uint32_t>(static_cast<std::int32_t>(type)));
    if (descriptor == nullptr)
        throw zad::base::ELogicError("ERROR: Trying restore from stream message of unknown type");
    auto message = std::make_unique<CMessage>(descriptor, origin);
    message->read(in);  // on an exception the half-read message is deleted with the pointer
    return message;
}

}  // namespace Poker
