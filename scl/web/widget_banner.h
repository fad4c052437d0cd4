#pragma once

#include <cstdint>

#include "scl/banner_impl.h"
#include "scl/widget_control.h"

namespace Poker::scl
{

class QtWebEngineView;

// The web banner of the Qt Widgets back end, over a QtWebEngineView (its page, load watcher and
// settings). A web view gets no style sheet.
class CWidgetBanner : public CBannerImpl<CWidgetControl>
{
public:
    CWidgetBanner();
    ~CWidgetBanner() override;

    void create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id) override;
    bool isPageReady() override;
    void setHtml(const zad::base::CStringUtf8& html, const zad::base::CStringUtf8& baseUrl) override;
    zad::base::CStringUtf8 runJavaScript(const zad::base::CStringUtf8& script, bool noWait) override;
    bool runJavaScriptAsync(const zad::base::CStringUtf8& script, ScriptAnswer answer) override;
    void navigate(const zad::base::CStringUtf8& address) override;
    // The engine draws through a QQuickWidget inside the view: its frame buffer, black made
    // transparent when the buffer has no alpha channel.
    void grabPage(CImage& image) override;
    zad::base::CStringUtf8 buildStyleSheet() const override { return {}; }

    QtWebEngineView* view() const;
};

}  // namespace Poker::scl
