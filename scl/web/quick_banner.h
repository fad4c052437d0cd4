#pragma once

#include <cstdint>

#include "scl/banner_impl.h"
#include "scl/quick_control.h"

namespace Poker::scl
{

class QtQuickWebEngineView;

// The web banner of the Qt Quick back end, over a QML WebEngineView item made and driven by a
// QtQuickWebEngineView (replaced on every create).
class CQuickBanner : public CBannerImpl<CQuickControl>
{
public:
    CQuickBanner();
    ~CQuickBanner() override;

    void create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id) override;
    bool isPageReady() override;
    void setHtml(const zad::base::CStringUtf8& html, const zad::base::CStringUtf8& baseUrl) override;
    zad::base::CStringUtf8 runJavaScript(const zad::base::CStringUtf8& script, bool noWait) override;
    bool runJavaScriptAsync(const zad::base::CStringUtf8& script, ScriptAnswer answer) override;
    void navigate(const zad::base::CStringUtf8& address) override;
    // The banner's whole window.
    void grabPage(CImage& image) override;

    QtQuickWebEngineView* webView() const;
};

}  // namespace Poker::scl
