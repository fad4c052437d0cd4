#include "base/logging/system_appender.h"

#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zad::base::logging
{

namespace
{
bool writeAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0)
    {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}
}  // namespace

CSystemAppender::CSystemAppender(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder,
                                 const CStringUtf8& source)
    : IAppender(name, level, baseFolder), m_source(source)
{
    const char* redirect = std::getenv(kRedirectVariable);
    if (redirect != nullptr && redirect[0] != '\0')
    {
        m_redirectPath.assign(redirect, std::strlen(redirect));
        m_registered = true;
        return;
    }
    // syslog keeps the ident pointer until closelog: m_source lives as long as the registration.
    ::openlog(m_source.c_str(), LOG_PID, LOG_USER);
    m_registered = true;
}

CSystemAppender::~CSystemAppender()
{
    if (m_registered && m_redirectPath.empty())
        ::closelog();
}

void CSystemAppender::configure(const xml::CXmlElem&) {}

void CSystemAppender::setDefaults() {}

void CSystemAppender::writeConfig(xml::CXmlWriter&) {}

void CSystemAppender::write(const char* text, std::uint32_t)
{
    if (!m_registered)
        return;
    const std::size_t count = std::strlen(text);
    if (m_redirectPath.empty())
    {
        ::syslog(LOG_ERR, "%s", text);
        return;
    }
    const int fd = ::open(m_redirectPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    CStringUtf8 header(static_cast<std::size_t>(96));
    header.append("<error source=").append(m_source.c_str()).append(" length=");
    header << static_cast<std::int64_t>(count);
    header.append(">\n");
    writeAll(fd, header.c_str(), header.size()) && writeAll(fd, text, count) && writeAll(fd, "\n</error>\n", 10);
    ::close(fd);
}

}  // namespace zad::base::logging
