#pragma once

// Pieces of the chat tests: a widgets application, a banner whose page is a plain widget and
// that keeps the scripts it is asked to run, and a script engine that runs a row's call
// against a stand-in of the page's function.

#include <QApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "base/string_utf8.h"
#include "scl/banner_impl.h"
#include "scl/image.h"
#include "scl/widget_control.h"

namespace chattest
{

inline void ensureWidgetsApp()
{
    static int argc = 1;
    static char name[] = "test_table_chat";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        new QApplication(argc, argv);
}

inline std::string text(const zad::base::CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

inline zad::base::CStringUtf8 utf8(const std::string& value)
{
    return zad::base::CStringUtf8(value.c_str(), value.size());
}

// A banner of the Widgets back end over a plain widget: no page engine runs, the scripts are
// kept in order.
class ScriptBanner : public Poker::scl::CBannerImpl<Poker::scl::CWidgetControl>
{
public:
    void create(Poker::scl::IWindow* parentForm, const Poker::scl::CPosition& position, std::uint32_t style,
                std::int32_t id) override
    {
        IBanner::create(parentForm, position, style, id);
        Poker::scl::CStateList state = saveState(style);
        attachControl(new QWidget(nullptr), id, state);
        finishCreate(position);
    }
    void navigate(const zad::base::CStringUtf8&) override {}
    void setHtml(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&) override {}
    zad::base::CStringUtf8 runJavaScript(const zad::base::CStringUtf8& script, bool noWait) override
    {
        scripts.push_back(chattest::text(script));
        waited = waited || !noWait;
        return {};
    }
    void grabPage(Poker::scl::CImage&) override {}

    std::vector<std::string> scripts;
    bool waited = false;
};

// Runs a row's script where addChatMessageItem gives back its first argument (the row's HTML)
// and keeps the other two; an error of the script comes back as "error: " and its message.
struct PageCall
{
    std::string html;
    bool odd = false;
    bool scroll = false;
};

inline PageCall runRowScript(const std::string& script)
{
    QJSEngine engine;
    engine.evaluate(QStringLiteral("var calls = [];"
                                   "function addChatMessageItem( html, odd, scroll ) {"
                                   "  calls.push( [ odd, scroll ] ); return html; }"));
    const QJSValue result = engine.evaluate(QString::fromUtf8(script.c_str(), static_cast<int>(script.size())));
    PageCall call;
    if (result.isError())
    {
        call.html = "error: " + result.toString().toStdString();
        return call;
    }
    const QByteArray bytes = result.toString().toUtf8();
    call.html.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const QJSValue last = engine.evaluate(QStringLiteral("calls[ calls.length - 1 ]"));
    call.odd = last.property(0).toBool();
    call.scroll = last.property(1).toBool();
    return call;
}

// The markup of a fragment as the page receives it: the backslashes before double quotes, and
// the escapes of a script string, taken away.
inline std::string evaluated(const std::string& fragment)
{
    return runRowScript("addChatMessageItem( \"" + fragment + "\", false, false );").html;
}

}  // namespace chattest
