#pragma once

#include <cstdint>

#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "web/bannered_form_base.h"

namespace Poker::forms
{

// A bannered form on one back end: T is Poker::gui::CWidgetPokerDialog, CQuickPokerDialog,
// CWidgetPokerPanel or CQuickPokerPanel. It owns the banner and hooks the base's steps into the
// dialog framework's set-up, caption, background, notifications and closing.
template <typename T>
class CBanneredFormBaseImpl : public T, public IBanneredFormBase
{
public:
    CBanneredFormBaseImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          const zad::base::CStringUtf8& skinNodeName, const zad::base::CStringUtf8& url,
                          Poker::scl::IBannerEvents* eventsReceiver, const zad::base::CStringUtf8& widgetType,
                          Poker::gui::CPokerDialogsHolder* holder)
        : T(model, pump, holder, true),
          IBanneredFormBase(static_cast<std::int32_t>(this->T::kind()), skinNodeName, url, eventsReceiver, widgetType)
    {
    }
    ~CBanneredFormBaseImpl() override
    {
        // The banner and the close button go before the form's window.
        releaseBannerWindow();
    }

    Poker::gui::IPokerDialog& bannerDialog() override { return *this; }
    Poker::scl::IForm& bannerForm() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return skinNodeName(); }

    void initDialog() override
    {
        T::initDialogReportingErrors([this] {
            try
            {
                T::initDialog();
                applyOriginalSize();
            }
            catch (const zad::base::xml::EXmlException& error)
            {
                // A skin without the form's nodes: the form stays, without a page.
                reportSkinError(error);
            }
        });
    }
    void setupControls() override
    {
        T::setupControls();
        if (buildsBannerOnSetup())
            buildBanner();
    }
    void applyOriginalSize() override
    {
        if (hasOwnSize())
            T::applyOriginalSize();
        else
            fitFormToBanner(true);
    }
    void loadBackground() override
    {
        if (hasOwnBackground())
        {
            T::loadBackground();
            return;
        }
        if (!bannerWindowExists())
            return;
        // The framework's last set-up step first: a form the player may not resize loses its
        // sizing frame, as a form with a background picture does.
        T::applyFixedSizeMode(T::manualResize());
        fitFormToBanner(false);
        T::storeMinimumSize(Poker::scl::CSize(10, 10));
        T::lowerFormBackground();
    }
    void setupCaption() override
    {
        T::setupCaption();
        setupCloseButton();
    }
    void destroyWindow() override
    {
        releaseBannerWindow();
        T::destroyWindow();
    }
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        zad::base::callGuarded("CBanneredFormBaseImpl::handleNotification",
                               [&] { handleBannerNotification(notification); });
        T::handleNotification(notification);
    }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CBanneredFormBaseImpl::onClose", [&] {
            if (Poker::scl::IBannerEvents* receiver = eventsReceiver())
                receiver->onCloseRequested(banner());
        });
        T::onClose(result);
    }
};

// A bannered dialog: closes on its page's request (unless it lies inside another form) and
// announces its showing and hiding while modal.
template <typename T>
class CBanneredDialogImpl : public CBanneredFormBaseImpl<T>
{
public:
    CBanneredDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        const zad::base::CStringUtf8& skinNodeName, const zad::base::CStringUtf8& url,
                        Poker::scl::IBannerEvents* eventsReceiver, const zad::base::CStringUtf8& widgetType,
                        Poker::gui::CPokerDialogsHolder* holder)
        : CBanneredFormBaseImpl<T>(model, pump, skinNodeName, url, eventsReceiver, widgetType, holder)
    {
    }

    void setVisible(bool show) override
    {
        T::setVisible(show);
        if (show && isModalForm())
            T::PostWillShowHide(true);
    }
    void onClose(std::int32_t result) override
    {
        if (isModalForm())
            T::PostWillShowHide(false);
        CBanneredFormBaseImpl<T>::onClose(result);
    }

protected:
    void closeOnPageRequest() override
    {
        if (T::isChildPanel() && T::isValid())
            return;
        T::postClose(0);
    }

private:
    bool isModalForm() const { return T::isDialog() || (T::isValid() && T::isModal()); }
};

// A bannered panel: hides on its page's request only when made to.
template <typename T>
class CBanneredPanelImpl : public CBanneredFormBaseImpl<T>
{
public:
    CBanneredPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       const zad::base::CStringUtf8& skinNodeName, bool hideOnCloseRequest,
                       Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& url,
                       Poker::scl::IBannerEvents* eventsReceiver, const zad::base::CStringUtf8& widgetType)
        : CBanneredFormBaseImpl<T>(model, pump, skinNodeName, url, eventsReceiver, widgetType, holder),
          m_hideOnCloseRequest(hideOnCloseRequest)
    {
    }
    // The dialogs' argument list: the panel hides on its page's request.
    CBanneredPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       const zad::base::CStringUtf8& skinNodeName, const zad::base::CStringUtf8& url,
                       Poker::scl::IBannerEvents* eventsReceiver, const zad::base::CStringUtf8& widgetType,
                       Poker::gui::CPokerDialogsHolder* holder)
        : CBanneredPanelImpl(model, pump, skinNodeName, true, holder, url, eventsReceiver, widgetType)
    {
    }

    bool hideOnCloseRequest() const noexcept { return m_hideOnCloseRequest; }

protected:
    void closeOnPageRequest() override
    {
        if (m_hideOnCloseRequest)
            T::hidePanel(0);
    }

private:
    bool m_hideOnCloseRequest;
};

// The Qt Widgets bannered dialog and panel.
class CWidgetBanneredDialog : public CBanneredDialogImpl<Poker::gui::CWidgetPokerDialog>
{
public:
    using CBanneredDialogImpl<Poker::gui::CWidgetPokerDialog>::CBanneredDialogImpl;
};

class CWidgetBanneredPanel : public CBanneredPanelImpl<Poker::gui::CWidgetPokerPanel>
{
public:
    using CBanneredPanelImpl<Poker::gui::CWidgetPokerPanel>::CBanneredPanelImpl;
};

// The plain bannered dialog of a page: the Qt Quick one when the node's "windowType" says
// "quick", else the Qt Widgets one. The caller owns it.
IBanneredFormBase* createBanneredDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                        const zad::base::CStringUtf8& skinNodeName, const zad::base::CStringUtf8& url,
                                        Poker::scl::IBannerEvents* eventsReceiver,
                                        const zad::base::CStringUtf8& widgetType,
                                        Poker::gui::CPokerDialogsHolder* holder);

// The plain bannered panel: kind 0 Qt Widgets, 1 Qt Quick, null for any other kind.
IBanneredFormBase* createBanneredPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                       Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8& skinNodeName,
                                       bool hideOnCloseRequest, Poker::gui::CPokerDialogsHolder* holder,
                                       const zad::base::CStringUtf8& url, Poker::scl::IBannerEvents* eventsReceiver,
                                       const zad::base::CStringUtf8& widgetType);

}  // namespace Poker::forms
