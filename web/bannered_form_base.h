#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "scl/banner.h"
#include "scl/button.h"
#include "web/bannered_page.h"

namespace Poker::cdm
{
class CNotification;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::scl
{
class IForm;
class IWindow;
}

namespace Poker::forms
{

class IBanneredFormBase;

// The close button's receiver of a bannered form: closes the form later with the button's id,
// unless the form lies inside another one. Holds the form, which owns it.
class BanneredFormButtonEventsProcessor : public Poker::scl::IButtonEvents
{
public:
    explicit BanneredFormButtonEventsProcessor(IBanneredFormBase& form) : m_form(form) {}
    void onClick(Poker::scl::IButton* button) override;

private:
    IBanneredFormBase& m_form;
};

// The part every window whose content is one of the room's web pages shares, whatever its back
// end: the web banner (control 13501) built from the skin node N + "/banner", the page address
// with the widget's items, the skin's page scripts (N + "/scripts"), the close button
// (N + "/btn-close"), the page's close request and its "select-file" command, and the page's
// reload and player id on the data model's notifications. The back-end templates
// (bannered_form_impl.h) join it to a dialog or panel of the dialog framework; concrete web
// dialogs derive from those and offer their own page commands first. GUI thread only.
class IBanneredFormBase : public Poker::scl::IBannerEvents
{
public:
    static constexpr std::int32_t kBannerId = 13501;
    static constexpr std::int32_t kCloseButtonId = 0;
    // A concrete form's or the page's own close button.
    static constexpr std::int32_t kOwnCloseButtonId = 7;
    static constexpr std::uint32_t kCloseButtonFlags = 67;
    // Notifications: the server's configuration was applied; the player changed.
    static constexpr std::int32_t kConfigurationApplied = 6;
    static constexpr std::int32_t kPlayerChanged = 15;

    using Parameters = std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>>;

    // `kind` is the back end's window kind (0 Qt Widgets, 1 Qt Quick); `url` may be empty (the
    // skin's page then), `eventsReceiver` null (the form takes its page's events).
    IBanneredFormBase(std::int32_t kind, const zad::base::CStringUtf8& skinNodeName, const zad::base::CStringUtf8& url,
                      Poker::scl::IBannerEvents* eventsReceiver, const zad::base::CStringUtf8& widgetType);
    virtual ~IBanneredFormBase();
    IBanneredFormBase(const IBanneredFormBase&) = delete;
    IBanneredFormBase& operator=(const IBanneredFormBase&) = delete;

    // IBannerEvents: the page asked to close; a page command ("on-close", "select-file").
    void onCloseRequested(Poker::scl::IBanner* banner) override;
    bool onCustomCommand(Poker::scl::IBanner* banner, const zad::base::CStringUtf8& command) override;
    void onContextMenu(Poker::scl::IBanner* banner, const QPoint& point) override;

    // Builds the banner when it has no window yet, then gives its window the id.
    void setBannerControlId(std::int32_t id);
    // New page parameters; the page reloads with them when the banner has a window.
    void setUrlParameters(const Parameters& parameters);
    bool isPageLoaded() const;
    void setHtml(const zad::base::CStringUtf8& html, const zad::base::CStringUtf8& baseUrl);
    // The skin's script of that id with its arguments; empty, and nothing run, for an id the skin
    // does not declare.
    zad::base::CStringUtf8 runScript(const zad::base::CStringUtf8& id,
                                     const std::vector<zad::base::CStringUtf8>& arguments);
    // The skin's script of that id run without waiting: `answer` gets the page's value (empty for
    // none) later, never once the form has gone. False, and nothing run, for an id the skin does
    // not declare, more than 7 arguments or no page loaded.
    bool runScriptAsync(const zad::base::CStringUtf8& id, const std::vector<zad::base::CStringUtf8>& arguments,
                        Poker::scl::IBanner::ScriptAnswer answer);
    // Runs a script text whose "%1".."%7" take the arguments, each as a script string literal
    // (bannered_page.h); the page's answer, empty with `noWait` or when the page gives none
    // within the banner's bounded wait. More than 7 arguments run nothing and give the text of
    // "error-message.operation-failed". Without `noWait` the event loop runs meanwhile: the form
    // may be gone when it returns.
    zad::base::CStringUtf8 runScriptText(const zad::base::CStringUtf8& text,
                                         const std::vector<zad::base::CStringUtf8>& arguments, bool noWait);
    // A still picture of the page stands in for it while frozen.
    void setPageFrozen(bool frozen);
    // False: set-up leaves the banner to the form (derived panels).
    virtual bool buildsBannerOnSetup() const { return true; }
    // Creates the banner's window from the skin, reads the caption, background and scripts, and
    // loads the page. Skin errors show a box and leave the form without a page. Forms that add
    // items to the page's address set them (setUrlParameters) and then run this.
    virtual void buildBanner();
    // Composes the page address again and loads it when it changed.
    void reloadPage();
    // Shows another page of the room: the address takes the place of the one given at
    // construction (the room's check and the widget's items apply as to it).
    void setPageAddress(const zad::base::CStringUtf8& address);
    // Shows a page of another site as it is: https only, without the room's items or the
    // session; false, and nothing loaded, for any other address.
    bool showForeignPage(const zad::base::CStringUtf8& address);
    // Tells the page the current player's id (0 logged out).
    void sendPlayerId();
    // The file dialogs a page's "select-file" opens, and the answer to that page.
    virtual void sendFileToPage(const zad::base::CStringUtf8& id, const zad::base::CStringUtf8& mediaType,
                                const zad::base::CStringUtf8& patterns, std::uint64_t maxSize);
    virtual void sendImageToPage(const zad::base::CStringUtf8& id);

    const zad::base::CStringUtf8& skinNodeName() const noexcept { return m_skinNodeName; }
    const zad::base::CStringUtf8& widgetType() const noexcept { return m_widgetType; }
    Poker::scl::IBanner* banner() const noexcept { return m_banner.get(); }
    Poker::scl::IButton* closeButton() const noexcept { return m_closeButton.get(); }
    const PageScripts& scripts() const noexcept { return m_scripts; }
    Poker::scl::IBannerEvents* eventsReceiver() const noexcept { return m_eventsReceiver; }
    bool bannerWindowExists() const;

    // The form side the back-end template gives.
    virtual Poker::gui::IPokerDialog& bannerDialog() = 0;
    virtual Poker::scl::IForm& bannerForm() = 0;
    // Inside another form: no caption, no close button, no closing on the page's request.
    bool isChildForm();

protected:
    // What the back end does on the page's close request (dialogs close, panels may hide).
    virtual void closeOnPageRequest() = 0;

    // Steps of the framework's overrides (bannered_form_impl.h).
    void setupCloseButton();
    void releaseBannerWindow();
    // A non-modal box with the error's text; the banner's window goes.
    void reportSkinError(const std::exception& error);
    void handleBannerNotification(const Poker::cdm::CNotification& notification);
    // The form's node has its own background picture or design size.
    bool hasOwnSize();
    bool hasOwnBackground();
    // The banner's extent as the form's size (no background picture).
    void fitFormToBanner(bool designSize);
    // Items a concrete form adds to its page's address after the widget's, each replacing an
    // item of its name (names and values decoded); none here.
    virtual Parameters pageAddressItems() const { return {}; }

private:
    void checkCloseButton();
    // The address the page loads from: the URL text, or the skin's base address or endpoint,
    // with the widget's items.
    zad::base::CStringUtf8 composeAddress() const;
    zad::base::CStringUtf8 composeWidgetAddress() const;
    // Whether a page answer may still go to the page shown when `page` asked.
    bool pageStillAt(std::uint64_t serial, const zad::base::CStringUtf8& page) const;

    std::int32_t m_kind;
    zad::base::CStringUtf8 m_skinNodeName;
    zad::base::CStringUtf8 m_widgetType;
    // The address given at construction, else the skin's page; the items are added to it.
    zad::base::CStringUtf8 m_urlText;
    Parameters m_parameters;
    std::unique_ptr<Poker::scl::IBanner> m_banner;
    std::unique_ptr<BanneredFormButtonEventsProcessor> m_closeButtonEvents;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    PageScripts m_scripts;
    Poker::scl::IBannerEvents* m_eventsReceiver;
};

}  // namespace Poker::forms
