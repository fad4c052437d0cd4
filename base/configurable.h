#pragma once

#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace zad::base::xml
{
class CXmlElem;
class CXmlWriter;
}  // namespace zad::base::xml

namespace zad::base::config
{

// An object that reads its settings from an XML element, falls back to built-in defaults and
// writes its settings back as XML in the form configure reads. The logging manager and the log
// appenders implement it; the configurator drives it.
class IConfigurable
{
public:
    virtual ~IConfigurable();

    virtual void configure(const xml::CXmlElem& element) = 0;
    virtual void setDefaults() = 0;
    virtual void writeConfig(xml::CXmlWriter& writer) = 0;
};

// A library that must be started and stopped (sockets, TLS, buffer pools). The initializer list
// starts them in order and stops them in reverse; failures are raised as EException. The name
// is used only in log lines.
class IInitializable : private NoCopy
{
public:
    explicit IInitializable(const CStringUtf8& name) : m_name(name) {}
    virtual ~IInitializable();

    virtual void initialize() = 0;
    virtual void shutdown() = 0;

    const CStringUtf8& name() const noexcept { return m_name; }

protected:
    CStringUtf8 m_name;
};

}  // namespace zad::base::config
