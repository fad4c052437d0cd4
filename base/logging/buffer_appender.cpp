/*
 * Collects log text in one string until take() hands it over, with m_lock guarding that string.
 * The configuration calls have no effect here.
 */
#include "base/logging/buffer_appender.h"

#include <cstring>

#include "base/exception.h"

namespace zad::base::logging
{

CBufferAppender::CBufferAppender(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder)
    : IAppender(name, level, baseFolder), m_text(static_cast<std::size_t>(256))
{
}

CBufferAppender::~CBufferAppender() = default;

void CBufferAppender::configure(const xml::CXmlElem&) {}

void CBufferAppender::setDefaults() {}

void CBufferAppender::writeConfig(xml::CXmlWriter&) {}

void CBufferAppender::write(const char* text, std::uint32_t length)
{
    const std::size_t count = std::strlen(text);
    // Checked before anything changes, so a rejected line costs the buffer nothing.
    if (!CStringUtf8::isValidUtf8(text, count))
        throw EUtf8EncodingException();
    CCriticalSectionLock lock(m_lock);
    // The old text is cut before the new line goes in, so the cut never touches that line. With
    // 1,048,570 bytes held, a length of 6 reaches the limit.
    if (m_text.size() + length >= kLimitBytes)
        m_text = m_text.right(kKeptCharacters);
    m_text.append(text, text + count);
}

bool CBufferAppender::empty() const
{
    CCriticalSectionLock lock(m_lock);
    return m_text.empty();
}

CStringUtf8 CBufferAppender::text() const
{
    CCriticalSectionLock lock(m_lock);
    return m_text;
}

CStringUtf8 CBufferAppender::take()
{
    // One lock covers copying and clearing, so a line from another thread lands either in the
    // result or in the emptied buffer.
    CCriticalSectionLock lock(m_lock);
    CStringUtf8 result = m_text;
    m_text.clear();
    return result;
}

}  // namespace zad::base::logging
