/*
 * Writes log lines to a file whose path, owner, group and truncate setting come from an XML
 * element. configure reads the attributes and opens the file, write passes lines to it, and
 * writeConfig puts the settings back into XML. m_lock is held while m_file is replaced, closed or
 * written. Some methods take it again through closeFile, so it has to be re-entrant.
 */
#include "base/logging/file_appender.h"

#include <sys/stat.h>

#include <cstdio>

#include "base/exception.h"
#include "base/system/file.h"
#include "base/system/paths.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"

namespace zad::base::logging
{

namespace
{
// A colon anywhere is enough, so "C:/logs/a.log" is used as it stands, and so is "a:b.log".
bool isAbsoluteOrDrivePath(const CStringUtf8& path)
{
    return path.c_str()[0] == '/' || path.findChar(':') != path.end();
}
}  // namespace

CFileAppender::CFileAppender(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder)
    : IAppender(name, level, baseFolder)
{
}

CFileAppender::~CFileAppender()
{
    closeFile();
}

void CFileAppender::readCommonAttributes(const xml::CXmlElem& element)
{
    // A missing attribute resets its field, so configuring again does not keep an old owner or
    // group.
    m_owner = element.hasAttribute("owner") ? element.attribute("owner").value() : CStringUtf8();
    m_group = element.hasAttribute("group") ? element.attribute("group").value() : CStringUtf8();
    m_truncate = element.hasAttribute("truncate") && element.attribute("truncate").asBool();
}

void CFileAppender::configure(const xml::CXmlElem& element)
{
    // Must come before openPath, which uses the owner, group and truncate setting read here.
    readCommonAttributes(element);
    const CStringUtf8 path = element.attribute("file-name").value();
    CStringUtf8 fileName;
    m_folder = system::splitPath(path, fileName);
    m_fileName = fileName;
    openPath(path);
}

void CFileAppender::setDefaults()
{
    CCriticalSectionLock lock(m_lock);
    m_fileName.clear();
    closeFile();
}

void CFileAppender::writeCommonConfig(xml::CXmlWriter& writer)
{
    writer.writeAttribute("file-name", joinFolder(m_fileName));
    if (!m_owner.empty())
        writer.writeAttribute("owner", m_owner);
    if (!m_group.empty())
        writer.writeAttribute("group", m_group);
    // Left out when false, because reading takes a missing attribute for false.
    if (m_truncate)
        writer.writeAttribute("truncate", "true");
}

void CFileAppender::writeConfig(xml::CXmlWriter& writer)
{
    writeCommonConfig(writer);
}

CStringUtf8 CFileAppender::joinFolder(const CStringUtf8& name) const
{
    if (m_folder.empty())
        return name;
    CStringUtf8 result(m_folder.size() + name.size() + 2);
    result += m_folder;
    result += system::pathSeparator();
    result += name;
    return result;
}

void CFileAppender::openPath(const CStringUtf8& path)
{
    CCriticalSectionLock lock(m_lock);
    if (path.empty())
    {
        closeFile();
        return;
    }
    CStringUtf8 fullPath = path;
    // Base folder "/var/log/x" and path "a.log" give "/var/log/x/a.log"; without a base folder a
    // relative path is opened as it is.
    if (!isAbsoluteOrDrivePath(path) && !m_baseFolder.empty())
    {
        fullPath = m_baseFolder;
        fullPath.append("/");
        fullPath += path;
    }
    // With truncate the file is cut to zero length: writing over an older, longer file from its
    // start would leave that file's tail behind the new lines.
    const std::uint32_t flags = system::CFile::kWriteOnly | system::CFile::kCreate | system::CFile::kBinary |
                                (m_truncate ? system::CFile::kTruncate : system::CFile::kAppend);
    // Opened through a local first: if open raises, m_file still holds the previous file.
    auto file = std::make_unique<system::CFile>();
    // Logs name the player and what they did: the owner's alone, also a file an older version
    // left open to others.
    file->open(fullPath, flags,
               system::CFile::kPermRead | system::CFile::kPermWrite | system::CFile::kPermOwnerOnly, m_owner,
               m_group);
    // The creation permissions do not change a file that already exists, so its mode is corrected
    // here: 0644 & 077 is not zero, and 0644 & 0700 leaves 0600. Devices and pipes are left alone.
    struct stat status = {};
    if (::fstat(file->descriptor(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 077) != 0)
        ::fchmod(file->descriptor(), status.st_mode & 0700);
    std::unique_ptr<system::CFile> previous = std::move(m_file);
    m_file = std::move(file);
    if (previous)
    {
        try
        {
            previous->close();
        }
        catch (const EOSError&)
        {
            // The new file is in place; the old descriptor is gone either way.
        }
    }
}

void CFileAppender::closeFile()
{
    CCriticalSectionLock lock(m_lock);
    // Moved out before closing, so m_file is already empty if close raises.
    std::unique_ptr<system::CFile> file = std::move(m_file);
    if (file)
    {
        try
        {
            file->close();
        }
        catch (const EOSError&)
        {
        }
    }
}

bool CFileAppender::isOpen() const
{
    return m_file != nullptr && m_file->isOpen();
}

// The caller holds m_lock. Without a file the line is dropped silently.
void CFileAppender::writeToFile(const char* text, std::uint32_t length)
{
    if (!m_file)
        return;
    try
    {
        std::size_t done = 0;
        // One write may take only part of the line: if 60 of 100 bytes go out, the next round
        // sends 40 from text + 60. A result of zero ends the loop, which could otherwise spin
        // forever.
        while (done < length)
        {
            const std::size_t written = m_file->write(text + done, length - done);
            if (written == 0)
                break;
            done += written;
        }
    }
    catch (const EOSError& e)
    {
        // The line is lost for the file; whoever logged it goes on.
        std::fprintf(stderr, "%s\n%s\n", e.what(), text);
    }
}

void CFileAppender::write(const char* text, std::uint32_t length)
{
    CCriticalSectionLock lock(m_lock);
    writeToFile(text, length);
}

std::unique_ptr<IAppender> CFileAppenderFactory::create(const CStringUtf8& name, std::int32_t level,
                                                        const CStringUtf8& baseFolder)
{
    return std::make_unique<CFileAppender>(name, level, baseFolder);
}

}  // namespace zad::base::logging
