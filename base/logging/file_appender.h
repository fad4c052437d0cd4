#pragma once

#include <cstdint>
#include <memory>

#include "base/critical_section.h"
#include "base/logging/appender.h"
#include "base/string_utf8.h"

namespace zad::base::system
{
class CFile;
}

namespace zad::base::logging
{

// Writes each line to a file with one unbuffered write (type "file"), so a line has reached
// the system when log returns. Attributes: "file-name" (required), "truncate", "owner", "group".
class CFileAppender : public IAppender
{
public:
    CFileAppender(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder);
    ~CFileAppender() override;

    void configure(const xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(xml::CXmlWriter& writer) override;
    // An error of the file goes to standard error with the line; the caller never sees it.
    void write(const char* text, std::uint32_t length) override;

    const CStringUtf8& fileName() const noexcept { return m_fileName; }
    const CStringUtf8& folder() const noexcept { return m_folder; }
    bool truncate() const noexcept { return m_truncate; }
    bool isOpen() const;

protected:
    // Reads "owner", "group" and "truncate".
    void readCommonAttributes(const xml::CXmlElem& element);
    void writeCommonConfig(xml::CXmlWriter& writer);
    // Opens the path (under the base folder when relative and one is set) in place of the
    // current file; an empty path closes the file. A failure raises the file error and keeps
    // the current file.
    void openPath(const CStringUtf8& path);
    void closeFile();
    // folder + separator + name (only the name when the folder is empty).
    CStringUtf8 joinFolder(const CStringUtf8& name) const;
    void writeToFile(const char* text, std::uint32_t length);

    CStringUtf8 m_fileName;
    CStringUtf8 m_folder;
    CStringUtf8 m_owner;
    CStringUtf8 m_group;
    CCriticalSection m_lock;
    std::unique_ptr<system::CFile> m_file;
    bool m_truncate = false;
};

class CFileAppenderFactory : public IAppenderFactory
{
public:
    std::unique_ptr<IAppender> create(const CStringUtf8& name, std::int32_t level,
                                      const CStringUtf8& baseFolder) override;
};

}  // namespace zad::base::logging
