/*
 * Stores the name, level and base folder that appenders share, in fields that derived appenders
 * can reach.
 */
#include "base/logging/appender.h"

namespace zad::base::logging
{

IAppender::IAppender(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder)
    : m_baseFolder(baseFolder), m_name(name), m_level(level)
{
}

IAppender::~IAppender() = default;

IAppenderFactory::~IAppenderFactory() = default;

}  // namespace zad::base::logging
