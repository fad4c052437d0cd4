/*
 * Shows one promotion's web page in a window of its own. createInstance makes a dialog on the back
 * end the skin names, and the dialog's constructor enters it in a map by promotion id, which
 * findOpen reads. setupControls titles the window, sets up the close button and makes the embedded
 * page panel. A click on that button and the close call given to the panel both end in the
 * dialog's postClose. The dialog takes its panel down before its window or itself goes, and its
 * destructor clears its map entry.
 */
#include "web/selected_promo_dialog.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "scl/static.h"
#include "scl/window_kind.h"
#include "web/lobby_banner_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

std::string key(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// The open dialogs by promotion id: each dialog enters itself and leaves in its destructor.
std::map<std::string, ISelectedPromoDialog*>& openDialogs()
{
    // Made at the first call and shared by the functions below. The pointers are not owned, and
    // nothing locks the map, so it must stay on one thread.
    static std::map<std::string, ISelectedPromoDialog*> dialogs;
    return dialogs;
}

// The promotion's page panel on either back end (T: CWidgetBanneredPanel or
// CBanneredPanelImpl<CQuickPokerPanel>).
template <typename T>
class CSelectedPromoImpl : public T, public ISelectedPromoPanel
{
public:
    CSelectedPromoImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& node, const CStringUtf8& promoId,
                       IPromoPanelWrapper* wrapper)
        : T(model, pump, node, false, holder, CStringUtf8(), nullptr, "promo"),
          ISelectedPromoPanel(promoId, wrapper),
          m_background(Poker::scl::IStatic::createInstance(static_cast<std::int32_t>(this->kind()), nullptr))
    {
    }
    ~CSelectedPromoImpl() override
    {
        // The member is held as IStatic, so its window side is reached by a cast, which gives null
        // for a null pointer too. The window goes here, before the unique_ptr frees the object.
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(m_background.get()); window != nullptr && window->isValid())
            window->destroyWindow();
    }

    Poker::gui::IPokerPanel& panel() override { return *this; }
    void setPageCloseCall(std::function<void()> call) override { m_pageClose = std::move(call); }

    void setupControls() override
    {
        T::setupControls();
        auto* window = dynamic_cast<Poker::scl::IWindow*>(m_background.get());
        if (window == nullptr)
            return;
        Poker::gui::CResLoader& loader = this->getResLoader();
        const CStringUtf8 path = this->getSkinNodeName() + "/st-background";
        // This runs again on a skin reload: a new skin without the node hides the background an
        // earlier one showed.
        if (loader.hasNode(path))
        {
            loader.applyStaticProperties(this, -1, path, 0, CStringUtf8(), *m_background);
            window->showWindow(true);
            window->lower();
        }
        else if (window->isValid())
            window->showWindow(false);
    }
    void buildBanner() override
    {
        // Given to the base before it builds the banner, so that the page's address can carry
        // them.
        this->setUrlParameters({{"widget-promo[promoId]", m_promoId},
                                {"playerId", bannerPagePlayerId(this->sink().dataModel())}});
        T::buildBanner();
    }
    bool onCustomCommand(Poker::scl::IBanner* banner, const CStringUtf8& command) override
    {
        // Three things must hold for the wrapper to get the request: the exact command, a wrapper,
        // and this panel's own banner. Its answer is then final, and the base class is not asked.
        // CSelectedPromoDialogImpl passes no wrapper, so there the command goes to the base class.
        if (command == CStringUtf8("on-close") && m_wrapper != nullptr && banner == this->banner())
            return m_wrapper->onPromoPageClosed(this);
        return T::onCustomCommand(banner, command);
    }

protected:
    void closeOnPageRequest() override
    {
        // The page's close closes the window it lies in.
        if (m_pageClose)
            m_pageClose();
        else
            T::closeOnPageRequest();
    }

private:
    std::unique_ptr<Poker::scl::IStatic> m_background;
    std::function<void()> m_pageClose;
};

// The dialog on one back end (B: CWidgetPokerDialog or CQuickPokerDialog).
template <typename B>
class CSelectedPromoDialogImpl : public B, public ISelectedPromoDialog
{
public:
    CSelectedPromoDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             const CStringUtf8& promoId, const CStringUtf8& promoName)
        : B(model, pump, nullptr, true),
          ISelectedPromoDialog(promoId, promoName),
          m_closeButton(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(this->kind()), this, false, false))
    {
    }
    ~CSelectedPromoDialogImpl() override
    {
        // Done in the destructor's body, while the base B that destroyPanel belongs to is still
        // whole and m_closeButton still exists.
        dropPanel();
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(m_closeButton.get()); window != nullptr && window->isValid())
            window->destroyWindow();
    }

    CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    CStringUtf8 getDialogId() const override { return skinNode(); }
    Poker::scl::IForm& dialogForm() override { return *this; }
    ISelectedPromoPanel* promoPanel() const override
    {
        return m_panel != nullptr ? dynamic_cast<ISelectedPromoPanel*>(m_panel) : nullptr;
    }

    void setupControls() override
    {
        B::setupControls();
        // Comes after the base set-up, so the promotion's name has the last word on the title.
        this->setText(promoName());
        Poker::gui::CResLoader& loader = this->getResLoader();
        const CStringUtf8 closePath = skinNode() + "/btn-close";
        auto* button = dynamic_cast<Poker::scl::IWindow*>(m_closeButton.get());
        // The button is optional: without "/selected_promo_dialog/btn-close" in the skin it is not
        // set up, and one shown by an earlier skin is hidden.
        if (m_closeButton != nullptr && loader.hasNode(closePath))
            loader.applyButtonProperties(this, kCloseButtonId, closePath, 0, CStringUtf8(), *m_closeButton,
                                         CStringUtf8(), true);
        else if (button != nullptr && button->isValid())
            button->showWindow(false);

        // Every set-up makes the page panel again, a skin reload too.
        dropPanel();
        const std::int32_t kind = static_cast<std::int32_t>(this->kind());
        Poker::cdm::CClientDataModel* model = this->sink().dataModel();
        Poker::cc::INotificationFeed* pump = this->sink().pump();
        m_panel = this->createPanel(
            this,
            [this, kind, model, pump]() -> Poker::gui::IPokerPanel* {
                ISelectedPromoPanel* made =
                    ISelectedPromoPanel::createInstance(kind, model, pump, nullptr, skinNode(), promoId(), nullptr);
                if (made == nullptr)
                    return nullptr;
                // The panel keeps the dialog's this inside the call. That holds because the dialog
                // drops the panel in its own destructor.
                made->setPageCloseCall([this] { this->postClose(0); });
                return &made->panel();
            },
            true, true);
        if (m_panel != nullptr && m_panel->panelWindow() != nullptr && m_panel->panelWindow()->isValid())
            m_panel->panelWindow()->showWindow(true);
    }
    void destroyWindow() override
    {
        // The panel lies in this window, so it goes before the base takes the window down.
        dropPanel();
        B::destroyWindow();
    }
    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CSelectedPromoDialogImpl::onClick", [&] {
            // Null is ruled out first, as m_closeButton could be empty too and the two would then
            // compare equal.
            if (button != nullptr && button == m_closeButton.get())
                this->postClose(0);
        });
    }

private:
    void dropPanel()
    {
        if (m_panel != nullptr)
            this->destroyPanel(m_panel);
    }

    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    Poker::gui::IPokerPanel* m_panel = nullptr;
};

// The desktop client draws its dialogs with Qt Widgets unless a node asks for Qt Quick.
constexpr std::int32_t kDefaultWindowKind = Poker::scl::WindowKindWidgets;

}  // namespace

// Registers before a window exists and before the derived class is built, so a dialog from
// findOpen may have no window, and callers must check.
ISelectedPromoDialog::ISelectedPromoDialog(const CStringUtf8& promoId, const CStringUtf8& promoName)
    : m_promoId(promoId), m_promoName(promoName)
{
    // The newest dialog of an id is the one found: an older one may be on its way out.
    openDialogs()[key(promoId)] = this;
}

ISelectedPromoDialog::~ISelectedPromoDialog()
{
    auto& dialogs = openDialogs();
    // Removes only its own entry. If dialog A for id "7" is closing when B is made for the same
    // id, the entry already points to B, and A's end must not take it away.
    if (const auto found = dialogs.find(key(m_promoId)); found != dialogs.end() && found->second == this)
        dialogs.erase(found);
}

ISelectedPromoDialog* ISelectedPromoDialog::findOpen(const CStringUtf8& promoId)
{
    const auto& dialogs = openDialogs();
    const auto found = dialogs.find(key(promoId));
    return found != dialogs.end() ? found->second : nullptr;
}

ISelectedPromoDialog* ISelectedPromoDialog::createInstance(Poker::cdm::CClientDataModel* model,
                                                           Poker::cc::INotificationFeed* pump,
                                                           const CStringUtf8& promoId, const CStringUtf8& promoName)
{
    // The skin's setting is read through a dialog's resource loader, so a Qt Widgets dialog is
    // made first and returned if it fits. The unique_ptr frees it should the look-up throw.
    auto widgets =
        std::make_unique<CSelectedPromoDialogImpl<Poker::gui::CWidgetPokerDialog>>(model, pump, promoId, promoName);
    if (Poker::gui::getWindowType(widgets->getResLoader(), skinNode(), kDefaultWindowKind) !=
        Poker::scl::WindowKindQuick)
        return widgets.release();
    // Its destructor also takes the first dialog out of the map before the Qt Quick one enters
    // itself there.
    widgets.reset();
    return new CSelectedPromoDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, promoId, promoName);
}

// Takes the kind as given without reading the skin, and so can return null, which the other
// overload does not.
ISelectedPromoDialog* ISelectedPromoDialog::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                           Poker::cc::INotificationFeed* pump,
                                                           const CStringUtf8& promoId, const CStringUtf8& promoName)
{
    switch (kind)
    {
    case Poker::scl::WindowKindWidgets:
        return new CSelectedPromoDialogImpl<Poker::gui::CWidgetPokerDialog>(model, pump, promoId, promoName);
    case Poker::scl::WindowKindQuick:
        return new CSelectedPromoDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, promoId, promoName);
    default:
        return nullptr;
    }
}

ISelectedPromoPanel* ISelectedPromoPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                         Poker::cc::INotificationFeed* pump,
                                                         Poker::gui::CPokerDialogsHolder* holder,
                                                         const CStringUtf8& ownerNode, const CStringUtf8& promoId,
                                                         IPromoPanelWrapper* wrapper)
{
    // For the dialog above this gives "/selected_promo_dialog/selected_promo", with "_xphone" at
    // the end on the phone idiom.
    const CStringUtf8 node = idiomNode(ownerNode, "/selected_promo");
    switch (kind)
    {
    case Poker::scl::WindowKindWidgets:
        return new CSelectedPromoImpl<CWidgetBanneredPanel>(model, pump, holder, node, promoId, wrapper);
    case Poker::scl::WindowKindQuick:
        return new CSelectedPromoImpl<CBanneredPanelImpl<Poker::gui::CQuickPokerPanel>>(model, pump, holder, node,
                                                                                         promoId, wrapper);
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms
