/*
 * Carries a skinned dialog from construction to destruction: it reads sizes, background, caption,
 * icon and menu styles from the skin's nodes and applies them to the window that the derived
 * object also is. Set-up settles the design, target and minimum sizes first and places the
 * controls afterwards, because the resource loader works from those sizes. That loader comes from
 * the skins manager and is shared, so its layout sizes and insets are set for one dialog's layout
 * and then cleared again. Notifications pass through a guarded dispatcher to the handlers. A
 * handler may destroy the dialog, so the code after it first checks that the window still exists.
 */
#include "gui/poker_dialog.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <QIcon>
#include <QWidget>
#include <QWindow>
#include <QMainWindow>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "gui/dialog_default_size.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/fixed_size_window.h"
#include "scl/form.h"
#include "scl/menu.h"
#include <QAction>

#include "scl/menu_item.h"
#include "gui/skin_color.h"
#include "scl/image.h"
#include "scl/position.h"
#include "scl/resize_policy.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "datamodel/notification.h"
#include "gui/res_loader.h"
#include "gui/safe_area_panel.h"
#include "gui/skins_manager.h"
#include "scl/timer.h"
#include "scl/qt_view_stack_animator_base.h"
#include "scl/view_stack_controller.h"
#include "scl/window.h"

namespace Poker::gui
{

namespace
{

// Holds the address of a dialog from its constructor until its destructor. isAlive() only looks an
// address up here and never follows it, so it can be asked about a pointer whose dialog is already
// gone.
std::unordered_set<const IPokerDialog*>& liveDialogs()
{
    static std::unordered_set<const IPokerDialog*> dialogs;
    return dialogs;
}

// One pointer shared by all dialogs and not owned here. It stays null until setAppServices() is
// called, so a user must test it first, as initDialog() does before it reports a screen view.
IDialogAppServices* g_appServices = nullptr;

std::int32_t currentScreenOrientation()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen there is no orientation to convert, and the handler gets the fixed
    // value 2.
    if (screen == nullptr)
        return 2;
    return Poker::cc::orientationOf(screen->orientation());
}

}  // namespace

// The refresh stamp starts kRefreshExpiryMs in the past, so a new dialog counts as due for a
// refresh. With the clock at 50000 and an expiry of 3000 the stamp is 47000, and
// millisecondsSinceRefresh() answers 3000 at once. The sink is built here but gets the dialog as
// its receiver only at the end of initDialog().
IPokerDialog::IPokerDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           CPokerDialogsHolder* holder, bool busyCursor)
    : m_sink(model, pump, busyCursor),
      m_deferredTarget(std::make_unique<DeferredTimerTarget>(this)),
      m_holder(holder),
      m_refreshStampMs(zad::base::clock::monotonicMs() - kRefreshExpiryMs)
{
    liveDialogs().insert(this);
}

IPokerDialog::~IPokerDialog()
{
    // The timer is moved out first, so m_deferredTimer is already null while the queued calls and
    // whatever they captured are destroyed. The timer object itself goes only once the queue is
    // empty.
    std::unique_ptr<Poker::scl::CTimer> timer = std::move(m_deferredTimer);
    m_deferredCalls.clear();
    timer.reset();
    // From here on isAlive() answers false for this dialog, so anything the remaining steps set
    // off sees it as gone.
    liveDialogs().erase(this);
    m_pendingAction = nullptr;
    m_sink.detachSink();
    // The dialog owns both statics. Either may be null, which delete accepts.
    delete m_captionStatic;
    delete m_logoStatic;
}

void IPokerDialog::setAppServices(IDialogAppServices* services) noexcept
{
    g_appServices = services;
}

IDialogAppServices* IPokerDialog::appServices() noexcept
{
    return g_appServices;
}

// The window is a sibling base of the derived object, so it is reached by a cross cast at run
// time, and the result is null for a dialog that is no window. Inside this class's own constructor
// and destructor the derived part does not exist, so the cast cannot reach a window there. The
// const_cast lets const methods share this lookup.
Poker::scl::IWindow* IPokerDialog::ownWindow() const
{
    return dynamic_cast<Poker::scl::IWindow*>(const_cast<IPokerDialog*>(this));
}

Poker::scl::IForm* IPokerDialog::ownForm() const
{
    return dynamic_cast<Poker::scl::IForm*>(const_cast<IPokerDialog*>(this));
}

// Needs a live window as well as a form that is a child panel. Before the window is made, or after
// it is destroyed, the answer is false and the dialog is treated as a top-level one.
bool IPokerDialog::isEmbedded() const
{
    const Poker::scl::IWindow* window = ownWindow();
    const Poker::scl::IForm* form = ownForm();
    return window != nullptr && window->isValid() && form != nullptr && form->isChildPanel();
}

// The panel interface is optional: a dialog that does not implement it keeps to the insets.
bool IPokerDialog::ignoresSafeAreaInsets() const
{
    const auto* panel = dynamic_cast<const ISafeAreaPanel*>(this);
    return panel != nullptr && panel->ignoresSafeArea();
}

void IPokerDialog::releaseWindowLinks()
{
    // The disconnect panel lives in this window: it goes with it rather than leak.
    if (m_disconnectPanel != nullptr)
        destroyPanel(m_disconnectPanel);
    // The flag drops before the holder is called, so a second call that arrives from inside it
    // does not unregister again. The id is the one stored at registration, not a fresh
    // getDialogId(), so both calls name the same entry even if the dialog's id has changed since.
    if (m_registered)
    {
        m_registered = false;
        if (m_holder != nullptr)
        {
            const Poker::scl::IForm* form = ownForm();
            m_holder->unregisterPokerDialog(this, m_registeredId, form != nullptr ? form->modalResult() : 0);
        }
    }
    clearSection();
    m_sink.detachSink();
    // What still waits without needing the window (the self-deletion) keeps its timer.
    std::vector<DeferredCall> kept;
    // Keeps the calls that do not depend on the window, in their order. Of three entries with two
    // bound to the window, one survives and the timer keeps running for it; if all three are bound
    // to the window, the list ends empty and the timer is released.
    for (DeferredCall& entry : m_deferredCalls)
    {
        if (!entry.onlyWhileWindow)
            kept.push_back(std::move(entry));
    }
    m_deferredCalls = std::move(kept);
    if (m_deferredCalls.empty())
        m_deferredTimer.reset();
}

void IPokerDialog::setMinimumSize(const Poker::scl::CSize& size)
{
    if (size == m_minimumSize)
        return;
    // The size is without the form's extra width and height; applyMinimumSize() adds them before
    // the window sees it.
    m_minimumSize = size;
    applyMinimumSize();
}

zad::base::CStringUtf8 IPokerDialog::getCaptionText() const
{
    const Poker::scl::IWindow* window = ownWindow();
    return window != nullptr ? window->text() : zad::base::CStringUtf8();
}

// Doubles each single ampersand so that the caption control shows it as text: "A & B" becomes "A
// && B", and "A && B" stays as it is. In "&&&" the first two count as a pair and the third is
// doubled, which gives four. Copying byte by byte does not harm UTF-8, since the byte of '&' never
// occurs inside a longer sequence.
zad::base::CStringUtf8 IPokerDialog::formatCaption(const zad::base::CStringUtf8& text) const
{
    zad::base::CStringUtf8 result;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end)
    {
        if (*p == '&')
        {
            // An "&&" is already a literal ampersand.
            result.append("&&");
            p += (p + 1 < end && p[1] == '&') ? 2 : 1;
            continue;
        }
        result.append(p, p + 1);
        ++p;
    }
    return result;
}

namespace
{

// Saves the loader's layout sizes and insets and puts them back however the scope is left.
class LayoutStateGuard
{
public:
    // The sizes and insets are copied in the initialiser list, before the body clears them. The
    // aspect type is detected again only if there were insets to remove, because otherwise nothing
    // it was detected with has changed here.
    LayoutStateGuard(CResLoader& loader, const Poker::scl::IWindow* window)
        : m_loader(loader), m_window(window), m_design(loader.designSize()), m_target(loader.targetSize()),
          m_insets(loader.insets())
    {
        m_loader.clearLayoutSizes();
        if (m_insets.any())
        {
            m_loader.clearInsets();
            m_loader.detectAspectType(m_window);
        }
    }
    // Puts the sizes back first and the insets after them, then detects the aspect type with the
    // insets in force again. It also runs when reading a position throws, so the shared loader
    // does not stay cleared for its next user.
    ~LayoutStateGuard()
    {
        m_loader.setDesignSize(m_design);
        m_loader.setTargetSize(m_target);
        if (m_insets.any())
        {
            m_loader.setInsets(m_insets.left, m_insets.top, m_insets.right, m_insets.bottom);
            m_loader.detectAspectType(m_window);
        }
    }
    LayoutStateGuard(const LayoutStateGuard&) = delete;
    LayoutStateGuard& operator=(const LayoutStateGuard&) = delete;

private:
    // Held by reference, so the guard must not outlive the loader; it is meant for a local scope.
    CResLoader& m_loader;
    const Poker::scl::IWindow* m_window;
    Poker::scl::CSize m_design;
    Poker::scl::CSize m_target;
    CResLoader::Insets m_insets;
};

// The screen margins of the window's own form when top-level, else of its root window's form,
// as the loader's insets.
void applyScreenMarginsTo(CResLoader& loader, Poker::scl::IWindow* window)
{
    if (window == nullptr || !window->isValid())
        return;
    const Poker::scl::IForm* marginsForm = Poker::scl::IForm::fromWindow(window);
    if (!window->isTopLevel())
        marginsForm = Poker::scl::IForm::fromWindow(window->rootWindow(false));
    // The margins are handed to the loader even when all four are zero; only a non-zero margin
    // makes it worth detecting the aspect type again.
    const Poker::scl::CScreenMargins margins = Poker::scl::screenMargins(marginsForm);
    loader.setSafeAreaInsets(margins.left, margins.top, margins.right, margins.bottom);
    if (margins.left != 0 || margins.top != 0 || margins.right != 0 || margins.bottom != 0)
        loader.detectAspectType(window);
}

std::optional<Poker::scl::CSize> sizeOf(const Poker::scl::CPosition& position)
{
    // A position that names only a width or only a height gives no size, so a caller falls back to
    // its next source instead of taking half a size.
    if (position.widthGiven && position.heightGiven)
        return position.size();
    return std::nullopt;
}

}  // namespace

// Runs the given set-up steps and turns a std::exception into an error box followed by closing the
// form, so it does not reach the caller. The handling is guarded too, because looking up the text
// or showing the box can itself throw. Exceptions of other types pass through. The exception's
// text serves as the key for getString().
void IPokerDialog::initDialogReportingErrors(const std::function<void()>& steps)
{
    try
    {
        steps();
    }
    catch (const std::exception& error)
    {
        zad::base::callGuarded("IPokerDialog::initDialogReportingErrors", [&] {
            Poker::scl::IForm* form = ownForm();
            if (form == nullptr)
                return;
            form->showError(getString(zad::base::CStringUtf8(error.what())), "Vantor Poker");
            // The box runs the event loop: the window may have gone meanwhile.
            if (const Poker::scl::IWindow* window = ownWindow(); window != nullptr && window->isValid())
                form->close(0);
        });
    }
}

// The order matters. The sizes go to the loader before the controls are placed, the window is
// fitted before the loader is reset, and the dialog is registered and starts to receive
// notifications only when it is complete. A failure resets the set-up flag and is thrown on to the
// caller.
void IPokerDialog::initDialog()
{
    CResLoader& loader = getResLoader();
    Poker::scl::IWindow* window = ownWindow();
    Poker::scl::IForm* form = ownForm();
    const bool embedded = isEmbedded();
    try
    {
        // Comes before the default size, because applyDefaultSize() asks the form whether it has a
        // border when it works out the frame around the client area.
        applyBorderless();
        applyOriginalSize();
        applyDefaultSize();
        // Marks the stretch in which controls are being created and placed. It is cleared on the
        // normal path and in the handler below, so a throwing step does not leave the dialog in
        // set-up for good.
        m_inSetup = true;
        setupControls();
        lowerFormBackground();
        applyMinimumSize();
        m_inSetup = false;
        if (!embedded)
        {
            // Must come before relayoutWith(): the fitting reads the target size from the loader,
            // and relayoutWith() clears it.
            fitWindowToLayout();
            relayoutWith(loader, nullptr);
        }
        if (!embedded && window != nullptr && window->isValid() && !window->isModal())
        {
            // The main window's transparent central widget must not cover the background.
            if (auto* mainWindow = qobject_cast<QMainWindow*>(window->object()))
            {
                if (QWidget* central = mainWindow->centralWidget())
                    central->lower();
            }
        }
        if (!embedded)
        {
            // A skin without "/icon" leaves the window with the system's icon, not without a window.
            Poker::scl::CImage icon;
            if (loader.hasNode("/icon"))
                loader.loadWindowIcon(icon);
            if (!icon.isNull() && window != nullptr)
            {
                // The window's object may be a widget or a plain QWindow, and each has its own
                // call for the icon.
                if (auto* widget = qobject_cast<QWidget*>(window->object()))
                    widget->setWindowIcon(QIcon(icon.pixmap()));
                else if (auto* quick = qobject_cast<QWindow*>(window->object()))
                    quick->setIcon(QIcon(icon.pixmap()));
            }
            if (form != nullptr)
                form->centerOnOwner();
            if (g_appServices != nullptr && g_appServices->useGoogleAnalytics())
                g_appServices->reportScreenView(screenViewName(getSkinNodeName()));
        }
        // A modal window is not entered with the holder. The id is kept in a member so that
        // releaseWindowLinks() can hand back the same one.
        if ((window == nullptr || !window->isModal()) && m_holder != nullptr)
        {
            m_registeredId = getDialogId();
            m_holder->registerPokerDialog(this, m_registeredId);
            m_registered = true;
        }
        m_refreshStampMs = zad::base::clock::monotonicMs() - kRefreshExpiryMs;
        updateCaption();
        // Attached last, so that no notification reaches handlers while controls, caption or
        // registration are still missing.
        m_sink.setSink(this);
    }
    catch (...)
    {
        m_inSetup = false;
        if (!embedded)
            relayout(nullptr);
        throw;
    }
}

// Answers whether the skin asks for a window without a border, and is true even when there is no
// form to apply it to. Only the exact value "true" counts, and an embedded panel is left untouched
// because it has no frame of its own.
bool IPokerDialog::applyBorderless()
{
    if (isEmbedded())
        return false;
    const zad::base::xml::CXmlElem node = getResLoader().findNode(getSkinNodeName());
    if (node.hasAttribute("borderless") && node.attribute("borderless").value() == "true")
    {
        if (Poker::scl::IForm* form = ownForm())
            form->setBorderless();
        return true;
    }
    return false;
}

// Takes the design size from the first source that yields one: "original-size", then "pos", then
// the background image. "pos" is tried only when "original-size" cannot be loaded; if it loads but
// gives just a width, the background image is next. If nothing fits, m_designSize keeps its
// earlier value.
void IPokerDialog::applyOriginalSize()
{
    CResLoader& loader = getResLoader();
    // Clears the loader's sizes and insets for this method, so that the positions are read as the
    // skin states them and not for a layout still in progress, and restores them on every way out.
    const LayoutStateGuard guard(loader, ownWindow());
    const zad::base::CStringUtf8 node = getSkinNodeName();
    Poker::scl::CPosition position;
    bool read = loader.loadPosition(node, position, "original-size");
    if (!read)
        read = loader.loadPosition(node, position, "pos");
    if (read && sizeOf(position).has_value())
    {
        m_designSize = position.size();
    }
    else if (loader.hasNode(getBackgroundImagePath()))
    {
        Poker::scl::CSize size;
        if (loader.imageElementSize(loader.findNode(getBackgroundImagePath()), size, zad::base::CStringUtf8()))
            m_designSize = size;
    }
    // A minimum in the skin wins. Without one the design size is also the minimum, until
    // applyDefaultSize() adjusts it.
    if (loader.hasNode(node + "/min-size"))
    {
        const std::int32_t w = loader.getAttribute(node + "/min-size", "w").toInt32(10);
        const std::int32_t h = loader.getAttribute(node + "/min-size", "h").toInt32(10);
        m_minimumSize = Poker::scl::CSize(w, h);
    }
    else
    {
        m_minimumSize = m_designSize;
    }
}

// Picks the size the dialog opens with and tells the loader to lay out from the design size to
// that size. The candidates come from a shared template, from an "initial-size" entry for the
// current aspect, or from a numbered list of sizes. Needs m_designSize and m_minimumSize from
// applyOriginalSize(), and may lower or replace the minimum.
void IPokerDialog::applyDefaultSize()
{
    CResLoader& loader = getResLoader();
    Poker::scl::IWindow* window = ownWindow();
    if (isEmbedded())
    {
        // A panel laid out on the whole screen still learns the screen's margins.
        if (ignoresSafeAreaInsets())
            applyScreenMarginsTo(loader, window);
        return;
    }
    // A configured screen size (settings, tests) stands for the whole available area.
    const Poker::scl::CSize configured = Poker::scl::configuredScreenSize();
    const Poker::scl::CSize available = configured.width > 0 && configured.height > 0
                                            ? configured
                                            : Poker::scl::availableScreenSize(window);
    // Insets from an earlier layout must go before the aspect type is detected, since the choices
    // below use the loader's aspect ratio and aspect template.
    loader.clearInsets();
    loader.detectAspectType(window);
    const zad::base::CStringUtf8 nodePath = getSkinNodeName();
    const zad::base::xml::CXmlElem node = loader.findNode(nodePath);
    const bool valid = window != nullptr && window->isValid();
    const Poker::scl::IForm* form = ownForm();
    // The skin's own attribute is read as well as the form's state, so the frame is judged
    // correctly even when there is no valid window to ask.
    const bool nodeBorderless = node.hasAttribute("borderless") && node.attribute("borderless").value() == "true";
    const bool borderless = (valid && form != nullptr && form->isBorderless()) || nodeBorderless;
    std::optional<Poker::scl::CSize> measured;
    if (valid)
    {
        const Poker::scl::CPosition outer = window->windowRect();
        const Poker::scl::CPosition inner = window->clientRect();
        // The frame is what the window adds around its client area: an outer size of 816 by 639
        // around a client of 800 by 600 gives 16 by 39. Without a valid window the value stays
        // empty and dialogFrameExtents() has to do without a measurement.
        measured = Poker::scl::CSize(outer.width - inner.width, outer.height - inner.height);
    }
    const Poker::scl::CSize frame = dialogFrameExtents(valid, borderless, measured);
    const bool hasMinSizeNode = loader.hasNode(nodePath + "/min-size");
    // The design size is the answer for each path below that finds nothing better.
    Poker::scl::CSize target = m_designSize;

    const zad::base::xml::CXmlElem templateRef = node.findChild("default-size-template");
    if (!templateRef.isNull())
    {
        const zad::base::CStringUtf8 id = templateRef.attribute("id").value();
        zad::base::CStringUtf8 container;
        // Phones and tablets first look in a container of their own. If the skin lacks it, or the
        // device is neither, the general one is used: "/default-size-xphone" for a phone and
        // "/default-size" for the rest.
        if (Poker::cc::isPhoneIdiom())
            container = "/default-size-desktop-xphone";
        else if (Poker::cc::isTabletIdiom())
            container = "/default-size-desktop";
        if (container.empty() || !loader.hasNode(container))
            container = Poker::cc::isPhoneIdiom() ? "/default-size-xphone" : "/default-size";
        zad::base::xml::CXmlElem found;
        if (loader.hasNode(container))
        {
            std::vector<zad::base::xml::CXmlElem> templates;
            loader.findNode(container).children("template", templates);
            for (const auto& candidate : templates)
            {
                // The first template with the wanted id wins; later ones with the same id are
                // ignored.
                if (candidate.hasAttribute("id") && candidate.attribute("id").value() == id)
                {
                    found = candidate;
                    break;
                }
            }
        }
        // A reference to a template that does not exist is an error in the skin and stops the
        // set-up rather than opening at some other size. This is also reached when the whole
        // container is missing.
        if (found.isNull())
            throw zad::base::xml::EElementNotFound("CXmlElem: default-size-template node '" + id + "' not found!");
        DefaultSizeTemplate sizeTemplate;
        const zad::base::xml::CXmlElem original = found.findChild("original-size");
        if (!original.isNull() && original.hasAttribute("orientation"))
        {
            // Any other value leaves the orientation the template structure starts with.
            const zad::base::CStringUtf8 orientation = original.attribute("orientation").value();
            if (orientation == "portrait")
                sizeTemplate.orientation = DefaultSizeTemplate::Orientation::kPortrait;
            else if (orientation == "landscape")
                sizeTemplate.orientation = DefaultSizeTemplate::Orientation::kLandscape;
        }
        sizeTemplate.saveProportions =
            found.hasAttribute("save-proportions") && found.attribute("save-proportions").value() == "true";
        if (found.hasAttribute("screen-area-factor"))
            sizeTemplate.screenAreaFactor = found.attribute("screen-area-factor").value().toDouble();
        Poker::scl::CPosition originalPosition;
        if (!original.isNull() && loader.readPosition(original, originalPosition, "original-size"))
            sizeTemplate.originalSize = sizeOf(originalPosition);
        TemplateSizeInput input;
        input.available = available;
        input.frame = frame;
        // The ratio is passed on only when an aspect type was recognised; otherwise the input
        // keeps its initial state.
        if (loader.aspectType() != 0)
            input.aspectRatio = loader.aspectRatio();
        input.screen = Poker::scl::screenSize(window);
        input.designSize = m_designSize;
        input.minimumSize = m_minimumSize;
        input.hasMinSizeNode = hasMinSizeNode;
        const TemplateSizeResult result = templateDefaultSize(input, sizeTemplate);
        m_minimumSize = result.minimumSize;
        target = result.size;
    }
    else
    {
        Poker::scl::CSize area = available;
        // The factor changes only the area from which a size is chosen. The final fit further down
        // still measures against the whole available area.
        if (node.hasAttribute("screen-area-factor"))
        {
            const double factor = node.attribute("screen-area-factor").value().toDouble();
            const Poker::scl::CPosition scaled =
                Poker::scl::CPosition(0, 0, area.width, area.height, 0, 0).scaled(factor, false);
            area = scaled.size();
        }
        bool chosen = false;
        if (loader.hasNode(nodePath + "/initial-size"))
        {
            const zad::base::xml::CXmlElem initial = loader.findNode(nodePath + "/initial-size");
            const zad::base::xml::CXmlElem entry =
                initial.findChildByAttribute("aspect", "ratio", loader.aspectTemplate());
            if (!entry.isNull())
            {
                // Set as soon as the skin has an entry for the current aspect, even if none of its
                // sizes is picked. In that case the numbered list is not consulted and the design
                // size stays the target.
                chosen = true;
                std::vector<zad::base::xml::CXmlElem> sizes;
                entry.children("size", sizes);
                std::vector<InitialSizeCandidate> candidates;
                for (const auto& size : sizes)
                {
                    InitialSizeCandidate candidate;
                    Poker::scl::CPosition position;
                    const zad::base::xml::CXmlElem def = size.findChild("default");
                    if (!def.isNull() && loader.readPosition(def, position, "pos"))
                        candidate.defaultSize = sizeOf(position);
                    const zad::base::xml::CXmlElem min = size.findChild("min");
                    if (!min.isNull() && loader.readPosition(min, position, "pos"))
                        candidate.minSize = sizeOf(position);
                    // Entries without a default size are added too, so an index from
                    // chooseInitialSize() matches the skin's order. The code after the pick relies
                    // on the chosen entry having a default size.
                    candidates.push_back(candidate);
                }
                const std::optional<std::size_t> pick = chooseInitialSize(candidates, area, frame);
                if (pick.has_value())
                {
                    const InitialSizeCandidate& c = candidates[*pick];
                    // An explicit minimum is taken as it is. Otherwise a minimum that exceeds the
                    // default in either direction is replaced as a whole: with a minimum of 700 by
                    // 300 and a default of 640 by 480, the width is too large, so the minimum
                    // becomes 640 by 480.
                    if (c.minSize.has_value())
                        m_minimumSize = *c.minSize;
                    else if (m_minimumSize.width > c.defaultSize->width || m_minimumSize.height > c.defaultSize->height)
                        m_minimumSize = *c.defaultSize;
                    target = *c.defaultSize;
                }
            }
        }
        if (!chosen)
        {
            // A gap ends the list; the names stop before the counter could overflow.
            std::vector<Poker::scl::CSize> sizes;
            for (std::int32_t number = 1; number < 2147483647; ++number)
            {
                // The first name has no number, so the list reads "default-size", "default-size2",
                // "default-size3". With "default-size", "default-size2" and "default-size4"
                // present, the search stops at the missing third and two sizes are collected.
                const zad::base::CStringUtf8 name =
                    number == 1 ? zad::base::CStringUtf8("default-size")
                                : "default-size" + zad::base::CStringUtf8::fromInt32(number);
                if (node.findChild(name).isNull())
                    break;
                Poker::scl::CPosition position;
                if (!loader.loadPosition(nodePath, position, name))
                    break;
                sizes.push_back(position.size());
            }
            const std::optional<Poker::scl::CSize> size = chooseNumberedSize(sizes, area);
            if (size.has_value())
                target = *size;
        }
    }
    // A dialog whose controls follow its size stays within the screen: a size that does not fit
    // with its frame is scaled down in proportion, and the minimum follows it. One drawn for a fixed
    // size keeps it (a message box folds its unused rows only after this).
    Poker::scl::CResizePolicy rule;
    const bool scales = loader.loadResizeRule(nodePath, rule, "resize") &&
                        (rule.widthMode != Poker::scl::CResizePolicy::kModeKeep ||
                         rule.heightMode != Poker::scl::CResizePolicy::kModeKeep);
    const Poker::scl::CSize fitted = scales ? fitWithinArea(target, available, frame) : target;
    // Each direction of the minimum is capped on its own, so that the window can open at the
    // fitted size. With a fitted size of 750 by 600 and a minimum of 800 by 500, the new minimum
    // is 750 by 500.
    if (fitted.width < m_minimumSize.width || fitted.height < m_minimumSize.height)
        m_minimumSize = Poker::scl::CSize(std::min(m_minimumSize.width, fitted.width),
                                          std::min(m_minimumSize.height, fitted.height));
    // At the design size there is nothing to scale, so the loader is given no pair of sizes.
    if (fitted != m_designSize)
        loader.setScreenSizes(m_designSize, fitted);
    // Done last, because the insets were cleared at the top in order to choose the size; the
    // controls placed next must see the screen's real margins.
    applyScreenMarginsTo(loader, window);
}

// Sets the client area to the size the controls were laid out for. It works only while the loader
// still holds that layout, that is between applyDefaultSize() and relayoutWith(). An embedded
// panel, or a form that reports a background width, keeps its size.
void IPokerDialog::fitWindowToLayout()
{
    Poker::scl::IForm* form = ownForm();
    Poker::scl::IWindow* window = ownWindow();
    if (isEmbedded() || form == nullptr || window == nullptr || !window->isValid() || form->backgroundWidth() > 0)
        return;
    const CResLoader& loader = getResLoader();
    const Poker::scl::CSize target = loader.targetSize();
    Poker::scl::CSize size = m_designSize;
    // The loader's target counts only if its design size is this dialog's; otherwise the design
    // size is used. For a design of 800 by 600, a target of 1200 by 900 and an extra height of 30,
    // the client area becomes 1200 by 930.
    if (loader.designSize() == m_designSize && target.width > 0 && target.height > 0)
        size = target;
    if (size.width <= 0 || size.height <= 0)
        return;
    window->setClientSize(size.width + form->extraWidth(), size.height + form->extraHeight());
}

// Adds the form's extra width and height to the layout minimum: 400 by 300 with an extra height of
// 20 becomes 400 by 320. The sum is stored even without a window, and the window gets it only when
// it is valid.
void IPokerDialog::applyMinimumSize()
{
    const Poker::scl::IForm* form = ownForm();
    m_windowMinimumSize =
        Poker::scl::CSize(m_minimumSize.width + (form != nullptr ? form->extraWidth() : 0),
                          m_minimumSize.height + (form != nullptr ? form->extraHeight() : 0));
    Poker::scl::IWindow* window = ownWindow();
    if (window != nullptr && window->isValid())
        window->setMinimumSize(m_windowMinimumSize);
}

void IPokerDialog::setupControls()
{
    CResLoader& loader = getResLoader();
    Poker::scl::IWindow* window = ownWindow();
    // The background is laid out without the safe-area insets.
    const bool withoutInsets = !isEmbedded() || ignoresSafeAreaInsets();
    // A copy, because the insets are cleared for the background alone and the caption must be
    // placed with them again.
    const CResLoader::Insets saved = loader.insets();
    const bool clear = withoutInsets && saved.any();
    if (clear)
    {
        loader.clearInsets();
        loader.detectAspectType(window);
    }
    try
    {
        loadBackground();
    }
    catch (...)
    {
        // The insets go back before the error leaves this method, since the loader is shared and
        // would otherwise stay without them for the next layout.
        if (clear)
        {
            loader.setInsets(saved.left, saved.top, saved.right, saved.bottom);
            loader.detectAspectType(window);
        }
        throw;
    }
    if (clear)
    {
        loader.setInsets(saved.left, saved.top, saved.right, saved.bottom);
        loader.detectAspectType(window);
    }
    const Poker::scl::IForm* form = ownForm();
    // Without a form the dialog counts as resizable and its window flags are left alone.
    applyFixedSizeMode(form == nullptr || form->manualResize());
    setupCaption();
}

void IPokerDialog::loadBackground()
{
    if (Poker::scl::IForm* form = ownForm())
        getResLoader().applyFormBackground(getSkinNodeName(), *form, getBackgroundImageNodeName());
}

void IPokerDialog::applyFixedSizeMode(bool manualResize)
{
    if (manualResize)
        return;
    Poker::scl::IWindow* window = ownWindow();
    if (window == nullptr || !window->isValid() || isEmbedded())
        return;
    // No maximise, full-screen or context-help button and no sizing frame, and for a dialog or a
    // modal window no minimise button either; the program still sets the size itself. A window
    // manager on X11 reads no flag for the size: the window back ends pin the window's minimum
    // and maximum sizes once it is shown at its final size (Poker::scl::kFixedSizeProperty). The
    // context-help flag it does read, as a protocol for a "?" button that nothing here answers.
    const Poker::scl::IForm* form = ownForm();
    const bool dialog = (form != nullptr && form->isDialog()) || window->isModal();
    Qt::WindowFlags removed = Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint |
                              Qt::WindowFullscreenButtonHint;
    if (dialog)
        removed |= Qt::WindowMinimizeButtonHint;
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
    {
        // Only a widget that is a window of its own gets the property; a child widget has no
        // window manager to be pinned against.
        if (widget->isWindow())
            widget->setProperty(Poker::scl::kFixedSizeProperty, true);
        const Qt::WindowFlags flags = widget->windowFlags();
        const Qt::WindowFlags fixed = (flags & ~removed) | Qt::MSWindowsFixedSizeDialogHint;
        if (fixed != flags && !widget->testAttribute(Qt::WA_WState_Created))
        {
            // A window not made yet takes its flags when it is made. Set through the window
            // flags' setter they would re-parent the window, which restyles every control the
            // set-up made before (a third of the main lobby's build).
            widget->overrideWindowFlags(fixed);
        }
        else if (fixed != flags)
        {
            // Qt hides a widget when its window flags are set. The visibility is therefore read
            // first and the widget shown again afterwards, or an open dialog would vanish.
            const bool visible = widget->isVisible();
            widget->setWindowFlags(fixed);
            if (visible)
                widget->show();
        }
    }
    else if (auto* quick = qobject_cast<QWindow*>(window->object()))
    {
        quick->setFlags((quick->flags() & ~removed) | Qt::MSWindowsFixedSizeDialogHint);
        quick->setProperty(Poker::scl::kFixedSizeProperty, true);
    }
}

// Puts the background static beneath its siblings. It has to run after setupControls(), which
// loads the background, or the background could cover the controls. A form without a background
// static yields null and nothing happens.
void IPokerDialog::lowerFormBackground()
{
    Poker::scl::IForm* form = ownForm();
    if (form == nullptr)
        return;
    auto* background = dynamic_cast<Poker::scl::IWindow*>(form->backgroundStatic());
    if (background != nullptr && background->isValid())
        background->lower();
}

void IPokerDialog::setupCaption()
{
    CResLoader& loader = getResLoader();
    Poker::scl::IWindow* window = ownWindow();
    const zad::base::CStringUtf8 node = getSkinNodeName();
    // hasSkinNode() does more than ask: when the skin has no logo node it destroys the logo's
    // window, so a logo from an earlier skin does not stay on screen.
    if (m_logoStatic != nullptr && hasSkinNode("/bg-logo", dynamic_cast<Poker::scl::IWindow*>(m_logoStatic)))
        loader.setupStatic(window, -1, node + "/bg-logo", 0, zad::base::CStringUtf8(), m_logoStatic);
    zad::base::CStringUtf8 caption = getCaptionNodeName();
    // The usual name has two older spellings to fall back on. With a skin that has only
    // "/st_caption", the first test switches to it and the second finds it. With none of the
    // three, the name ends as "/lbl-caption" and hasSkinNode() removes the caption control. A name
    // supplied by a derived dialog is used unchanged.
    if (caption == "/st-caption")
    {
        if (!loader.hasNode(node + "/st-caption"))
            caption = "/st_caption";
        if (!loader.hasNode(node + caption))
            caption = "/lbl-caption";
    }
    if (m_captionStatic != nullptr && hasSkinNode(caption, dynamic_cast<Poker::scl::IWindow*>(m_captionStatic)))
        loader.setupStatic(window, -1, node + caption, 0, formatCaption(getCaptionText()), m_captionStatic);
}

// Places no controls. It returns the shared loader to a neutral state, without layout sizes or
// insets, and detects the aspect type again for the top-level window, so that one dialog's scaling
// does not carry over into the next layout.
void IPokerDialog::relayoutWith(CResLoader& loader, Poker::scl::IWindow* window)
{
    loader.clearLayoutSizes();
    loader.clearInsets();
    if (window == nullptr)
    {
        Poker::scl::IWindow* own = ownWindow();
        if (own != nullptr && own->isValid())
            window = own;
    }
    // A window inside another one is judged by its root window, if it has one.
    if (window != nullptr && !window->isTopLevel() && window->rootWindow(false) != nullptr)
        window = window->rootWindow(false);
    loader.detectAspectType(window);
}

bool IPokerDialog::isAlive(const IPokerDialog* dialog)
{
    return dialog != nullptr && liveDialogs().count(dialog) != 0;
}

// Tells whether the node exists below the dialog's own node and destroys the given control's
// window if it does not; pass null to ask without that effect. A slash is inserted only when
// neither side brings one, so "/dlg" with "st" and "/dlg" with "/st" both give "/dlg/st".
bool IPokerDialog::hasSkinNode(const zad::base::CStringUtf8& name, Poker::scl::IWindow* control)
{
    zad::base::CStringUtf8 path = getSkinNodeName();
    const bool nodeEndsWithSlash = !path.empty() && path.c_str()[path.size() - 1] == '/';
    const bool nameStartsWithSlash = !name.empty() && name.c_str()[0] == '/';
    if (!nodeEndsWithSlash && !nameStartsWithSlash)
        path.append("/");
    path.append(name.c_str());
    const bool found = getResLoader().hasNode(path);
    if (!found && control != nullptr && control->isValid())
        control->destroyWindow();
    return found;
}

void IPokerDialog::restartRefreshClock()
{
    m_refreshStampMs = zad::base::clock::monotonicMs();
}

void IPokerDialog::expireRefreshClock()
{
    // Moves the stamp back by the whole expiry time instead of keeping a separate flag, so that
    // readers of millisecondsSinceRefresh() see the refresh as overdue.
    m_refreshStampMs = zad::base::clock::monotonicMs() - kRefreshExpiryMs;
    updateCaption();
}

std::int64_t IPokerDialog::millisecondsSinceRefresh() const
{
    return zad::base::clock::monotonicMs() - m_refreshStampMs;
}

void IPokerDialog::setRequestsPending(bool pending)
{
    m_sink.setRequestsPending(pending);
    updateCaption();
}

void IPokerDialog::runPendingAction()
{
    // The action is copied and the member cleared before the call. The action may then set a new
    // pending action without losing it, and may even destroy the dialog, because the copy lives on
    // this stack frame. An empty action does nothing.
    std::function<void()> action = m_pendingAction;
    clearPendingAction();
    if (action)
        action();
}

CStringBundleHolder& IPokerDialog::getSkinStrings() const
{
    return CClientSkinsManager::instance().getSkinStrings();
}

CResLoader& IPokerDialog::getResLoader()
{
    return CClientSkinsManager::instance().getResLoader();
}

bool IPokerDialog::ApplyDeviceOrientation(std::int32_t)
{
    return false;
}

void IPokerDialog::DeviceOrientationDidChange(std::int32_t orientation)
{
    ApplyDeviceOrientation(orientation);
}

// Parameter 0 is accepted for every dialog, parameter 1 only if the skin gives this dialog a
// "bg-theme" node, and other values are ignored. onScreenChanged() asks this before it does any
// costly work.
bool IPokerDialog::acceptsScreenNotification(const Poker::cdm::CNotification& notification)
{
    if (notification.type() != kScreenChanged)
        return false;
    switch (notification.intParam())
    {
    case 0:
        return true;
    case 1:
        return getResLoader().hasNode(getSkinNodeName() + "/bg-theme");
    default:
        return false;
    }
}

void IPokerDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    // A handler may destroy the dialog (closing it deletes the window and, with delete-on-close,
    // the dialog): after the dispatch only the guard on the window's object may be read.
    auto* window = dynamic_cast<Poker::scl::IWindow*>(this);
    // Becomes null by itself when Qt deletes the object. After the dispatch the old window pointer
    // serves only as an address to compare with what the guard still leads to, and is not
    // followed. A dialog that is no window has nothing to guard and is looked up through isAlive()
    // instead.
    QPointer<QObject> guard;
    if (window != nullptr)
    {
        // A dialog whose window is already destroyed gets no more notifications.
        if (!window->isValid())
            return;
        guard = window->object();
        if (guard.isNull())
            return;
    }
    // Derived dialogs' handlers throw on server data: the event is dropped, the loop goes on.
    zad::base::callGuarded("IPokerDialog::handleNotification",
                           [this, &notification] { dispatchNotification(notification); });
    // A destroyed window lets go of its object at once (the object is deleted later).
    if (window != nullptr ? Poker::scl::IWindow::fromObject(guard.data()) != window : !isAlive(this))
        return;
    zad::base::callGuarded("IPokerDialog::updateCaption", [this] { updateCaption(); });
}

void IPokerDialog::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case kConnectionRestored:
        onConnectionRestored(notification);
        break;
    case kConnectionLost:
        onConnectionLost(notification);
        break;
    case kSkinChanged:
        onSkinReload();
        break;
    case kDialogWillShow:
    case kDialogWillHide:
        onDialogShowHide(notification);
        break;
    case kScreenChanged:
        onScreenChanged(notification);
        break;
    case kDeviceOrientationChanged:
        // The orientation is read from the screen at this moment and not taken from the
        // notification.
        DeviceOrientationDidChange(currentScreenOrientation());
        break;
    default:
        break;
    }
}

}  // namespace Poker::gui

namespace Poker::gui
{

void IPokerDialog::updateCaption()
{
    auto* caption = dynamic_cast<Poker::scl::IWindow*>(m_captionStatic);
    if (caption == nullptr || !caption->isValid())
        return;
    const zad::base::CStringUtf8 wanted = formatCaption(getCaptionText());
    // This runs after each notification that leaves the dialog alive, so the text is set only if
    // it differs, which avoids needless repaints. Both sides of the comparison have their
    // ampersands doubled.
    if (caption->text() != wanted)
        caption->setText(wanted);
}

}  // namespace Poker::gui

namespace Poker::gui
{

// Derives the loader's target size from the window as it stands, the reverse of
// fitWindowToLayout(): a client area of 1200 by 930 with an extra height of 30 gives 1200 by 900.
// A top-level dialog takes margins from its own form, an embedded one from its root window's form.
void IPokerDialog::updateScreenSizesWith(CResLoader& loader, Poker::scl::IWindow* window)
{
    Poker::scl::IWindow* own = ownWindow();
    Poker::scl::IForm* form = ownForm();
    Poker::scl::CSize size;
    if (own != nullptr && own->isValid())
    {
        const Poker::scl::CPosition client = own->clientRect();
        size = Poker::scl::CSize(client.width - (form != nullptr ? form->extraWidth() : 0),
                                 client.height - (form != nullptr ? form->extraHeight() : 0));
    }
    loader.setScreenSizes(m_designSize, size);
    if (!isEmbedded())
    {
        const Poker::scl::CScreenMargins margins = Poker::scl::screenMargins(form);
        loader.setSafeAreaInsets(margins.left, margins.top, margins.right, margins.bottom);
        loader.detectAspectType(own);
        return;
    }
    Poker::scl::IWindow* target = window != nullptr ? window : own;
    const bool topLevel = target == nullptr || target->isTopLevel();
    if (!topLevel && target->rootWindow(false) != nullptr)
        target = target->rootWindow(false);
    if (const auto* rootForm = dynamic_cast<const Poker::scl::IForm*>(target))
    {
        const Poker::scl::CScreenMargins margins = Poker::scl::screenMargins(rootForm);
        loader.setSafeAreaInsets(margins.left, margins.top, margins.right, margins.bottom);
    }
    loader.detectAspectType(target);
    // For a panel inside another window the root's margins matter only for detecting the aspect
    // type. They are dropped afterwards, so that the panel's controls are not moved in by them.
    if (!topLevel)
        loader.clearInsets();
}

// Places all controls again from the current skin while the form is locked. With relayout set, the
// loader first takes its sizes from the current window and is reset at the end; without it, the
// caller must have prepared the loader. The dialog is marked ready again on success and on
// failure, and the error is thrown on.
void IPokerDialog::reloadSkin(bool relayout)
{
    CResLoader& loader = getResLoader();
    Poker::scl::IWindow* window = ownWindow();
    Poker::scl::IForm* form = ownForm();
    const bool wasVisible = window != nullptr && window->isValid() && !window->isHidden();
    setSkinReady(false);
    bool locked = false;
    try
    {
        if (relayout)
            updateScreenSizesWith(loader, nullptr);
        if (form != nullptr)
        {
            form->lock();
            locked = true;
        }
        m_inSetup = true;
        // The section's controls are placed expanded, then collapsed again.
        const bool expanded = isSectionExpanded();
        // Opens a collapsed section first so that its controls get their places too. The check
        // after the layout closes it only if it really is open, since a second toggle without that
        // would open a section that had stayed closed.
        if (!expanded)
            toggleSection(false);
        setupControls();
        lowerFormBackground();
        applyMinimumSize();
        m_refreshStampMs = zad::base::clock::monotonicMs() - kRefreshExpiryMs;
        updateCaption();
        if (!expanded && isSectionExpanded())
            toggleSection(false);
        m_inSetup = false;
        // Cleared before unlock() is called, so that an exception from unlock() does not make the
        // handler below unlock a second time.
        locked = false;
        if (form != nullptr)
            form->unlock();
        if (relayout)
            relayoutWith(loader, nullptr);
    }
    catch (...)
    {
        m_inSetup = false;
        if (locked)
            form->unlock();
        // The qualified name is needed because the bool parameter of the same name hides the
        // method here.
        if (relayout)
            IPokerDialog::relayout(nullptr);
        setSkinReady(true);
        throw;
    }
    // wasVisible can be true only if the window was not null, so just its validity is asked again.
    if (wasVisible && window->isValid())
        window->showWindow(true);
    setSkinReady(true);
}

void IPokerDialog::onSkinReload()
{
    Poker::scl::IWindow* window = ownWindow();
    // Taken before the reload, which may end with the window destroyed. Each later use first
    // checks that this object still leads to the same window.
    QPointer<QObject> guard = window != nullptr ? window->object() : nullptr;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (window != nullptr && window->isValid())
        window->lockUpdates(true);
    try
    {
        reloadSkin(true);
    }
    catch (const std::exception& error)
    {
        // The box shows the skin text of the message; Qt decodes odd bytes of it as it can.
        if (Poker::scl::IForm* form = ownForm();
            form != nullptr && window != nullptr && Poker::scl::IWindow::fromObject(guard.data()) == window)
        {
            zad::base::callGuarded("IPokerDialog::onSkinReload", [&] {
                const zad::base::CStringUtf8 key(QString::fromUtf8(error.what()).toUtf8().constData());
                // The box opens without waiting for an answer, so the updates are unlocked and the
                // wait cursor is removed right after it.
                form->showErrorAsync(getString(key), "Vantor Poker", nullptr);
            });
        }
    }
    if (window != nullptr && Poker::scl::IWindow::fromObject(guard.data()) == window)
        window->lockUpdates(false);
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace Poker::gui

namespace Poker::gui
{

// Works like set-up on an existing window: the loader is reset, the design and default sizes are
// worked out again for the new screen, the skin is reloaded with them, and the loader is reset
// once more. The sizes must come before the reload, which places the controls by them.
void IPokerDialog::onScreenChanged(const Poker::cdm::CNotification& notification)
{
    if (!acceptsScreenNotification(notification))
        return;
    CResLoader& loader = getResLoader();
    Poker::scl::IWindow* window = ownWindow();
    QPointer<QObject> guard = window != nullptr ? window->object() : nullptr;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (window != nullptr && window->isValid())
        window->lockUpdates(true);
    try
    {
        relayoutWith(loader, nullptr);
        applyOriginalSize();
        applyDefaultSize();
        // For a changed aspect ratio the loader keeps the sizes applyDefaultSize() has just
        // chosen. For any other screen change, reloadSkin() replaces them with the window's
        // present client size.
        reloadSkin(notification.tag() != "screen_aspect_ratio_changed");
        relayoutWith(loader, nullptr);
    }
    catch (const std::exception& error)
    {
        // The failure may have come halfway, with sizes and insets still set, so the shared loader
        // is cleared here as well.
        relayoutWith(loader, nullptr);
        if (Poker::scl::IForm* form = ownForm();
            form != nullptr && window != nullptr && Poker::scl::IWindow::fromObject(guard.data()) == window)
        {
            zad::base::callGuarded("IPokerDialog::onScreenChanged", [&] {
                const zad::base::CStringUtf8 key(QString::fromUtf8(error.what()).toUtf8().constData());
                form->showErrorAsync(getString(key), "Vantor Poker", nullptr);
            });
        }
    }
    if (window != nullptr && Poker::scl::IWindow::fromObject(guard.data()) == window)
        window->lockUpdates(false);
    QGuiApplication::restoreOverrideCursor();
}

// Drops the slashes and adds a prefix: "/login/main" becomes "dlg_loginmain".
zad::base::CStringUtf8 screenViewName(const zad::base::CStringUtf8& node)
{
    zad::base::CStringUtf8 name("dlg_");
    for (const char* p = node.c_str(); *p != '\0'; ++p)
    {
        if (*p != '/')
            name.append(p, p + 1);
    }
    return name;
}

// Returns 1 for a quick window and 0 for a widget, found as part of the attribute's text in any
// letter case. "quick" is tested first, so "QuickWidget" gives 1. A missing node or an unknown
// text gives the caller's default.
std::int32_t getWindowType(const CResLoader& loader, const zad::base::CStringUtf8& path, std::int32_t defaultKind)
{
    if (!loader.hasNode(path))
        return defaultKind;
    std::string type(loader.getAttribute(path, "windowType").c_str());
    for (char& c : type)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if (type.find("quick") != std::string::npos)
        return 1;
    if (type.find("widget") != std::string::npos)
        return 0;
    return defaultKind;
}

}  // namespace Poker::gui

namespace Poker::gui
{

namespace
{

// Style text and the "params" element of a menu node; false when the node is missing.
bool readMenuNode(CResLoader& loader, const zad::base::CStringUtf8& path, Poker::scl::CMenuStyle& style,
                  zad::base::xml::CXmlElem& params)
{
    if (!loader.hasNode(path))
        return false;
    const zad::base::xml::CXmlElem node = loader.findNode(path);
    const zad::base::xml::CXmlElem sheet = node.findChild("style-sheet");
    if (!sheet.isNull())
        style.styleSheet = elementText(sheet);
    // May be a null element while the result is still true; callers test it before reading
    // attributes.
    params = node.findChild("params");
    return true;
}

// Styles the menu and then its submenus, going one level deeper each time. A menu bar is passed
// over but its submenus are not, because the bar takes its own style from setupMenuBar(). An item
// without a submenu hands on null, which ends that branch. Depths 0 to 64 are styled.
void styleMenuTree(Poker::scl::IMenu* menu, const Poker::scl::CMenuStyle& style, std::int32_t depth)
{
    // Menus are built by the program, but a loop in them must not hang the styling.
    if (menu == nullptr || depth > 64)
        return;
    if (!menu->isMenuBar())
        menu->applyStyle(style);
    for (Poker::scl::IMenuItem* item : menu->items())
    {
        if (item != nullptr)
            styleMenuTree(item->subMenu(), style, depth + 1);
    }
}

}  // namespace

// Styles only the bar itself. Each shadow attribute is optional, and one that is missing leaves
// the value the style started with.
void IPokerDialog::setupMenuBar(Poker::scl::IMenu* menuBar)
{
    Poker::scl::CMenuStyle style;
    zad::base::xml::CXmlElem params;
    if (menuBar == nullptr || !readMenuNode(getResLoader(), getSkinNodeName() + "/menubar", style, params))
        return;
    if (!params.isNull())
    {
        if (params.hasAttribute("shadow-color"))
            style.shadowColour = parseSkinColor(params.attribute("shadow-color").value());
        if (params.hasAttribute("shadow-offset-x"))
            style.shadowOffset.x = params.attribute("shadow-offset-x").value().toInt32(10);
        if (params.hasAttribute("shadow-offset-y"))
            style.shadowOffset.y = params.attribute("shadow-offset-y").value().toInt32(10);
    }
    menuBar->applyStyle(style);
}

// Applies the "menu" node to the whole tree below the given menu, so it can be called with a menu
// bar to style the menus that drop from it.
void IPokerDialog::setupMenu(Poker::scl::IMenu* menu)
{
    Poker::scl::CMenuStyle style;
    zad::base::xml::CXmlElem params;
    if (menu == nullptr || !readMenuNode(getResLoader(), getSkinNodeName() + "/menu", style, params))
        return;
    if (!params.isNull() && params.hasAttribute("check-mark-color"))
        style.checkMarkColour = parseSkinColor(params.attribute("check-mark-color").value());
    styleMenuTree(menu, style, 0);
}

}  // namespace Poker::gui
