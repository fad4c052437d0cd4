/*
 * Stacks the small page dialogs as templates over a bannered base T. The lowest layer picks the
 * layout node, the next adds a button that posts the close, and the dialogs on top pass node,
 * widget type or address down through the constructors, so the template argument alone decides the
 * back end. Members of T are reached through `this->` or `T::` because they depend on the template
 * parameter. The avatar, referral and context banner dialogs switch off auto-delete; the lucky
 * spins are plain classes on the Qt Widgets base.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/window.h"
#include "web/bannered_form_impl.h"
#include "web/single_page_dialogs.h"

namespace Poker::forms
{

// A bannered dialog whose layout node takes "_xphone" on phones.
template <typename T>
class CPhoneNodeBanneredDialog : public T
{
public:
    using T::T;

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        // The base's name comes first and the suffix last, so a base name "/referral_program"
        // gives "/referral_program_xphone" on a phone.
        zad::base::CStringUtf8 node = T::getSkinNodeName();
        if (Poker::cc::isPhoneIdiom())
            node.append("_xphone");
        return node;
    }
};

// A bannered dialog with a close button of its own from the node's "/btn-close" (control id 0,
// so the base drops its own): only when the node has one (`nodeOptional`), else always.
template <typename T>
class COwnCloseButtonDialog : public CPhoneNodeBanneredDialog<T>, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::uint32_t kOwnCloseButtonFlags = 11;

    // `nodeOptional` is taken off the front and the rest goes unchanged to T. The base is complete
    // before the button is made, so kind() can be asked here; `this` becomes the button's event
    // receiver.
    template <typename... Args>
    explicit COwnCloseButtonDialog(bool nodeOptional, Args&&... args)
        : CPhoneNodeBanneredDialog<T>(std::forward<Args>(args)...),
          m_nodeOptional(nodeOptional),
          m_ownCloseButton(
              Poker::scl::IButton::createInstance(static_cast<std::int32_t>(this->kind()), this, false, false))
    {
    }
    // The button holds this object as its receiver, so it has to go before the base parts,
    // IButtonEvents among them, are destroyed.
    ~COwnCloseButtonDialog() override { m_ownCloseButton.reset(); }

    void setupControls() override
    {
        T::setupControls();
        // A cross-cast that yields null for a missing button and also for one that is no IWindow,
        // which is why button and window are tested separately below.
        auto* window = dynamic_cast<Poker::scl::IWindow*>(m_ownCloseButton.get());
        // With `m_nodeOptional` false the node is not looked up at all: the context banner always
        // goes on, while a referral node without "/btn-close" leaves here with its button never
        // shown.
        if (!m_ownCloseButton || (m_nodeOptional && !this->hasSkinNode("/btn-close", window)))
            return;
        // The virtual getSkinNodeName() brings in the phone suffix, so the path there ends in
        // "_xphone/btn-close".
        this->getResLoader().applyButtonProperties(this, IBanneredFormBase::kCloseButtonId,
                                                   this->getSkinNodeName() + "/btn-close", kOwnCloseButtonFlags,
                                                   this->getString("common-string.button.close"), *m_ownCloseButton,
                                                   zad::base::CStringUtf8(), true);
        if (window != nullptr && window->isValid())
        {
            window->showWindow(true);
            window->raise();
        }
    }

    void onClick(Poker::scl::IButton* button) override
    {
        // The pointer comparison lets through just the button made here; null or another button
        // does nothing. The id posted is the one setupControls() applied to it.
        zad::base::callGuarded("COwnCloseButtonDialog::onClick", [&] {
            if (button != nullptr && button == m_ownCloseButton.get())
                this->postClose(IBanneredFormBase::kCloseButtonId);
        });
    }

    // The dialog keeps ownership: the pointer is good only while the dialog lives.
    Poker::scl::IButton* ownCloseButton() const noexcept { return m_ownCloseButton.get(); }

private:
    bool m_nodeOptional;
    std::unique_ptr<Poker::scl::IButton> m_ownCloseButton;
};

template <typename T>
class CAvatarManagerHTMLDialogImpl : public CPhoneNodeBanneredDialog<T>, public IAvatarManagerHTMLDialog
{
public:
    static constexpr const char* kNode = "/avatar_mngr";
    static constexpr const char* kWidgetType = "change-avatar";

    CAvatarManagerHTMLDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                 std::uint32_t clubId)
        : CPhoneNodeBanneredDialog<T>(model, pump, kNode, zad::base::CStringUtf8(), nullptr, kWidgetType, nullptr),
          m_clubId(clubId)
    {
        // Its opener runs it and deletes it.
        this->setAutoDelete(false);
    }

    std::uint32_t clubId() const noexcept { return m_clubId; }

protected:
    // Club 0 adds no item at all, rather than a "clubId" of "0"; club 42 gives the single pair
    // "clubId", "42". A call from T's constructor would not reach this override, as `m_clubId` is
    // not set by then.
    IBanneredFormBase::Parameters pageAddressItems() const override
    {
        if (m_clubId == 0)
            return {};
        return {{zad::base::CStringUtf8("clubId"), zad::base::CStringUtf8(std::to_string(m_clubId).c_str())}};
    }

private:
    std::uint32_t m_clubId;
};

template <typename T>
class CReferralProgramHTMLDialogImpl : public COwnCloseButtonDialog<T>, public IReferralProgramHTMLDialog
{
public:
    static constexpr const char* kNode = "/referral_program";
    static constexpr const char* kWidgetType = "referral";

    // The leading `true` makes the close button depend on the node; the remaining arguments are
    // T's own.
    CReferralProgramHTMLDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : COwnCloseButtonDialog<T>(true, model, pump, kNode, zad::base::CStringUtf8(), nullptr, kWidgetType, nullptr)
    {
        this->setAutoDelete(false);
    }
};

// The context banner's single instance: set by the newest, cleared by the one it names.
IContextBannerDialog*& contextBannerInstance();

template <typename T>
class CContextBannerDialogImpl : public COwnCloseButtonDialog<T>, public IContextBannerDialog
{
public:
    static constexpr const char* kNode = "/context_banner_dialog";

    // Unlike the other two dialogs, this one gets its page by address and leaves the widget type
    // empty.
    CContextBannerDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             const zad::base::CStringUtf8& url)
        : COwnCloseButtonDialog<T>(false, model, pump, kNode, url, nullptr, zad::base::CStringUtf8(), nullptr)
    {
        this->setAutoDelete(false);
        // Replaces the pointer without deleting the dialog it named before; that one stays with
        // its owner.
        contextBannerInstance() = this;
    }
    ~CContextBannerDialogImpl() override
    {
        // If A is made and then B, the pointer names B: destroying A leaves it alone, destroying B
        // clears it. Without the test A would wipe out the entry of a living B.
        if (contextBannerInstance() == this)
            contextBannerInstance() = nullptr;
    }
};

// The lucky spin promotions (Qt Widgets only, one of each): the page at the start address of a
// mini-config service, taken when the dialog is made.
class CLuckySpinDialog : public CWidgetBanneredDialog
{
public:
    CLuckySpinDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    ~CLuckySpinDialog() override;
    static CLuckySpinDialog* instance();
};

// Not derived from CLuckySpinDialog, so neither class's instance() can return the other's dialog.
class CLuckySpinLightDialog : public CWidgetBanneredDialog
{
public:
    CLuckySpinLightDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    ~CLuckySpinLightDialog() override;
    static CLuckySpinLightDialog* instance();
};

}  // namespace Poker::forms
