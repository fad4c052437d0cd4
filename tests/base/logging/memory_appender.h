#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "base/exception.h"
#include "base/logging/appender.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"

namespace zad::base::logging::testing
{

// What the memory appenders received, by appender name; outlives the appenders.
class MemorySink
{
public:
    static MemorySink& instance()
    {
        static MemorySink sink;
        return sink;
    }
    void add(const std::string& name, const char* text)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_texts[name] += text;
        ++m_writes[name];
    }
    std::string text(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_texts[name];
    }
    int writes(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_writes[name];
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_texts.clear();
        m_writes.clear();
    }

private:
    std::mutex m_lock;
    std::map<std::string, std::string> m_texts;
    std::map<std::string, int> m_writes;
};

// Appender of type "memory": keeps its lines in the sink; with fail="true" every write raises.
class MemoryAppender : public IAppender
{
public:
    using IAppender::IAppender;

    void configure(const xml::CXmlElem& element) override
    {
        m_fail = element.hasAttribute("fail") && element.attribute("fail").asBool();
    }
    void setDefaults() override {}
    void writeConfig(xml::CXmlWriter& writer) override
    {
        if (m_fail)
            writer.writeAttribute("fail", "true");
    }
    void write(const char* text, std::uint32_t) override
    {
        if (m_fail)
            throw ELoggingException("memory appender failed");
        MemorySink::instance().add(name().c_str(), text);
    }

private:
    bool m_fail = false;
};

class MemoryAppenderFactory : public IAppenderFactory
{
public:
    std::unique_ptr<IAppender> create(const CStringUtf8& name, std::int32_t level,
                                      const CStringUtf8& baseFolder) override
    {
        return std::make_unique<MemoryAppender>(name, level, baseFolder);
    }
};

inline void registerMemoryAppender(CLoggingManager& manager)
{
    manager.registerFactory("memory", std::make_unique<MemoryAppenderFactory>());
}

}  // namespace zad::base::logging::testing
