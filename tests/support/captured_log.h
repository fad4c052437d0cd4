#pragma once

#include <memory>
#include <string>

#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/string_utf8.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"

namespace zad::test
{

// Every logger at "info" (or the level given: "debug" takes everything) into a buffer appender
// while a CapturedLog lives; the defaults come back after. take() hands over what was logged
// since the last take.
class CapturedLog
{
public:
    explicit CapturedLog(const char* level = "info")
    {
        auto& logging = zad::base::logging::CLoggingManager::instance();
        // Once per process: the tests may run again in the same process.
        static const bool registered = [&logging] {
            logging.registerFactory("buffer", std::make_unique<BufferFactory>());
            return true;
        }();
        (void)registered;
        zad::base::xml::CXmlDocument document;
        document.parse(zad::base::CStringUtf8((std::string("<logging appenders='b' level='") + level +
                                                "'><appender name='b' type='buffer' level='" + level +
                                                "'/></logging>")
                                                   .c_str()));
        logging.configure(document.root());
        if (buffer() != nullptr)
            buffer()->take();
    }
    ~CapturedLog() { zad::base::logging::CLoggingManager::instance().setDefaults(); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    bool capturing() const { return buffer() != nullptr; }
    std::string take() const { return buffer() != nullptr ? buffer()->take().c_str() : std::string(); }

private:
    // The appender the logging manager made last from type "buffer".
    static zad::base::logging::CBufferAppender*& buffer()
    {
        static zad::base::logging::CBufferAppender* current = nullptr;
        return current;
    }

    class BufferFactory : public zad::base::logging::IAppenderFactory
    {
    public:
        std::unique_ptr<zad::base::logging::IAppender> create(const zad::base::CStringUtf8& name, std::int32_t level,
                                                              const zad::base::CStringUtf8& baseFolder) override
        {
            auto appender = std::make_unique<zad::base::logging::CBufferAppender>(name, level, baseFolder);
            buffer() = appender.get();
            return appender;
        }
    };
};

}  // namespace zad::test
