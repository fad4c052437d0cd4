#pragma once

// What the tests of the web API's users share: a requestor under a loopback server's address,
// the application core's address rules in small, a Qt application and an event-loop spinner.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QUrl>

#include <functional>
#include <string>

#include "base/string_utf8.h"
#include "services/web_services_requestor.h"

namespace webapitest
{

// Pictures and screens need a GUI application (offscreen, from the shared test main).
inline void ensureGuiApplication()
{
    if (!QCoreApplication::instance())
    {
        static int argc = 1;
        static char name[] = "services_test";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

inline bool spinUntil(const std::function<bool()>& done, int timeoutMillis = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > timeoutMillis)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets the event loop run for a while (to show that nothing more happens).
inline void spinFor(int millis)
{
    spinUntil([] { return false; }, millis);
}

// The player's "auth" at the end, items appended, keys and values percent-encoded.
class TestAddresses : public Poker::cc::IWebAddressBuilder
{
public:
    zad::base::CStringUtf8 buildWebUrlDefault(const zad::base::CStringUtf8& url) const override
    {
        return appendUrlParameters(url, "auth", "S3CRET");
    }
    zad::base::CStringUtf8 appendUrlParameters(const zad::base::CStringUtf8& url, const zad::base::CStringUtf8& key,
                                               const zad::base::CStringUtf8& value) const override
    {
        std::string text = url.c_str();
        const std::string item = QUrl::toPercentEncoding(key.c_str()).toStdString() + "=" +
                                 QUrl::toPercentEncoding(value.c_str()).toStdString();
        text += (text.find('?') == std::string::npos ? "?" : "&") + item;
        return text.c_str();
    }
};

// A requestor whose base address the test gives.
class Requestor : public Poker::cc::CWebServicesRequestor
{
public:
    using CWebServicesRequestor::CWebServicesRequestor;
    std::string configured;

protected:
    zad::base::CStringUtf8 configuredBaseUrl() const override { return configured.c_str(); }
};

// The value of a query item of a request target, percent-decoded; empty when absent.
inline std::string queryValue(const std::string& target, const std::string& key)
{
    const std::size_t question = target.find('?');
    if (question == std::string::npos)
        return std::string();
    const std::string query = target.substr(question + 1);
    std::size_t start = 0;
    while (start <= query.size())
    {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string item = query.substr(start, end - start);
        if (item.compare(0, key.size() + 1, key + "=") == 0)
            return QUrl::fromPercentEncoding(QByteArray::fromStdString(item.substr(key.size() + 1))).toStdString();
        start = end + 1;
    }
    return std::string();
}

}  // namespace webapitest
