/*
 * Asks for the report of a hand by its number, in a frame dialog around a panel, both written as
 * templates over a GUI back end. The dialog creates the panel in its initDialog and hands itself
 * over as the panel's holder and click receiver. A Search click is handled by the panel first,
 * which reads the edit, requests the report and stores the number; it then reaches the dialog,
 * which posts its close with the button's id as the result. The dialog lets go of the panel when
 * it closes, or when the panel unregisters itself.
 */
#pragma once

// The look-up panel and dialog on a back end (B: the Qt Widgets or the Qt Quick panel or dialog
// class). Included by hand_by_number.cpp only.

#include <exception>

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "history/hand_by_number.h"
#include "scl/static.h"

namespace Poker::forms
{

namespace handbynumber
{
constexpr std::uint32_t kButtonFlags = 11;
constexpr std::uint32_t kPlainFlags = 0;
inline bool isLive(const Poker::scl::IWindow* window) { return window != nullptr && window->isValid(); }
}  // namespace handbynumber

template <typename B>
class CHandByNumberPanelImpl : public B, public IHandByNumberPanel
{
public:
    CHandByNumberPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node,
                           Poker::scl::IButtonEvents* receiver)
        : B(model, pump, holder, false), IHandByNumberPanel(receiver), m_node(node)
    {
        // The controls must be of the same back end as B, so the kind comes from B, which is the
        // first base and already constructed here.
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        auto* buttons = static_cast<Poker::scl::IButtonEvents*>(this);
        m_search.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        m_close.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        m_edit.reset(Poker::scl::IEdit::createInstance(kind, static_cast<Poker::scl::IEditEvents*>(this), false));
        m_caption.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_handNumber = lastHandNumber();
    }
    ~CHandByNumberPanelImpl() override
    {
        // The controls belong to IHandByNumberPanel, a base destroyed only after this body, so the
        // window is taken down while they still exist.
        if (B::isValid())
            B::destroyWindow();
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return m_node.empty() ? zad::base::CStringUtf8("/search-hand") : m_node;
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

    void setupControls() override
    {
        B::setupControls();
        const zad::base::CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = B::getResLoader();
        // The caption and Close are optional in a skin and are set up only when it has their
        // nodes; the edit and Search are applied without asking.
        if (B::controlHasSkinNode("/lbl-hand", m_caption->staticWindow()))
            loader.applyStaticProperties(this, -1, node + "/lbl-hand", handbynumber::kPlainFlags,
                                         B::getString("dlg.game-history.lbl-request-number"), *m_caption);
        loader.applyEditProperties(this, kEditId, node + "/edit-number", handbynumber::kPlainFlags,
                                   zad::base::CStringUtf8(), *m_edit);
        loader.applyButtonProperties(this, kSearchId, node + "/button-search", handbynumber::kButtonFlags,
                                     B::getString("dlg.game-history.btn-open"), *m_search, zad::base::CStringUtf8(),
                                     true);
        if (B::controlHasSkinNode("/button-close", m_close->buttonWindow()))
            loader.applyButtonProperties(this, kCloseId, node + "/button-close", handbynumber::kButtonFlags,
                                         B::getString("dlg.game-history.btn-close"), *m_close,
                                         zad::base::CStringUtf8(), true);
        // Game ids run to 4294967295: digits only, read whole on Search.
        m_edit->setDigitsValidator(true, "en", nullptr, 0);
        // Comes after the edit has been set up, since writeNumber does nothing while the edit has
        // no live window.
        writeNumber();
    }

    void initDialog() override
    {
        try
        {
            B::initDialog();
            B::updateCaption();
        }
        catch (const std::exception& error)
        {
            // The exception's text serves as the key of the message shown. The failure ends here:
            // the panel closes with 0 if its window is still valid, and the caller sees a normal
            // return.
            zad::base::callGuarded("CHandByNumberPanelImpl::initDialog", [&] {
                B::showError(B::getString(zad::base::CStringUtf8(error.what())), "Vantor Poker");
                if (B::isValid())
                    B::close(0);
            });
            return;
        }
        if (handbynumber::isLive(m_edit->editWindow()))
        {
            m_edit->editWindow()->setFocus();
            m_edit->selectAll();
        }
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CHandByNumberPanelImpl::onClick", [&] {
            Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
            if (window == nullptr)
                return;
            // A Search that did not ask, say with "abc" in the edit, stops here, so the receiver
            // never hears of it and the dialog stays open for another try. A successful one, or a
            // click on Close, goes on.
            if (window->controlId() == kSearchId && button == m_search.get() && !search())
                return;
            if (m_receiver != nullptr)
                m_receiver->onClick(button);
        });
    }

private:
    void writeNumber()
    {
        if (handbynumber::isLive(m_edit->editWindow()))
            m_edit->editWindow()->setText(zad::base::CStringUtf8::fromUInt32(m_handNumber));
    }

    // Reads the edit; a text that is no hand number is told and the kept number stays.
    bool readNumber()
    {
        // Without a live edit there is nothing to read, and the number held before is used as it
        // is.
        if (!handbynumber::isLive(m_edit->editWindow()))
            return true;
        const std::optional<std::uint32_t> typed = parseHandNumber(m_edit->editWindow()->text());
        if (!typed.has_value())
        {
            // 0 marks the text as unusable, and a typed "0" gives the same value, so search()
            // needs to test the number alone.
            m_handNumber = 0;
            return false;
        }
        m_handNumber = *typed;
        return true;
    }

    bool search()
    {
        readNumber();
        if (m_handNumber == 0)
        {
            // The callback runs once the warning is answered, when the window or the edit may no
            // longer be valid; both are tested before the focus goes back.
            B::showWarningAsync(B::getString("dlg.game-history.lbl-enter-correct-id"), "Vantor Poker",
                                [this](std::int32_t, bool) {
                                    if (B::isValid() && handbynumber::isLive(m_edit->editWindow()))
                                    {
                                        m_edit->editWindow()->setFocus();
                                        m_edit->selectAll();
                                    }
                                });
            return false;
        }
        if (Poker::cdm::CClientDataModel* model = B::sink().dataModel())
            model->requestGameReport(m_handNumber, static_cast<Poker::gui::IPokerDialog*>(this));
        storeLastHandNumber(m_handNumber);
        return true;
    }

    zad::base::CStringUtf8 m_node;
};

template <typename B>
class CHandByNumberDialogImpl : public B, public IHandNumberDialog
{
public:
    CHandByNumberDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                            Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node)
        : B(model, pump, holder, true), m_node(node)
    {
        // The caller owns the dialog, so closing the window must not delete the object.
        B::setAutoDelete(false);
    }
    ~CHandByNumberDialogImpl() override
    {
        if (B::isValid())
            B::destroyWindow();
        if (m_panel != nullptr)
            B::destroyPanel(m_panel);
    }

    Poker::scl::IForm* form() override { return this; }
    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return m_node.empty() ? zad::base::CStringUtf8("/dlg-search-hand") : m_node;
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionNodeName() const override { return "/lbl-caption"; }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.game-history.lbl-caption"); }

    void setupControls() override
    {
        B::setupControls();
        B::setText(B::getString("dlg.game-history.caption"));
    }

    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("CHandByNumberDialogImpl::initDialog", [&] {
            // A second initDialog must not leave two panels behind, so an earlier one goes first.
            if (m_panel != nullptr)
                B::destroyPanel(m_panel);
            // A skin may nest the panel's node in the dialog's or put the panel's controls
            // straight under it. With no node given, the panel takes
            // "/dlg-search-hand/search-hand" if the skin has it, else "/dlg-search-hand".
            const zad::base::CStringUtf8 own = getSkinNodeName();
            const zad::base::CStringUtf8 node =
                B::getResLoader().hasNode(own + "/search-hand") ? own + "/search-hand" : own;
            m_panel = B::createPanel(
                this,
                [&]() -> Poker::gui::IPokerPanel* {
                    return IHandByNumberPanel::createInstance(static_cast<std::int32_t>(B::kind()),
                                                              B::sink().dataModel(), B::sink().pump(), this, node,
                                                              this);
                },
                true, true);
            if (m_panel != nullptr)
                m_panel->panelWindow()->showWindow(true);
        });
    }

    bool canClose(std::int32_t result) override
    {
        return m_panel == nullptr || m_panel->panelForm()->canClose(result);
    }

    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CHandByNumberDialogImpl::onClose", [&] {
            if (m_panel != nullptr)
                B::destroyPanel(m_panel);
        });
        B::onClose(result);
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CHandByNumberDialogImpl::onClick", [&] {
            Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
            const std::int32_t id = window != nullptr ? window->controlId() : -1;
            // The ids double as the dialog's result: 0 for Close, and 1 for Search, which the
            // panel passes on only after asking. A click without a window counts as -1 and is
            // ignored. The close is posted because onClose destroys the panel, whose own onClick
            // may still be running.
            if (id == 0 || id == 1 || id == 7)
                B::postClose(id);
        });
    }

    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override
    {
        if (m_panel != nullptr && dialog == m_panel->panelDialog())
        {
            // The panel is going away by itself, so the pointer is cleared before the close is
            // posted; otherwise onClose or the destructor would try to destroy it again. The
            // panel's result becomes the dialog's.
            m_panel = nullptr;
            B::postClose(result);
        }
        CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }

private:
    zad::base::CStringUtf8 m_node;
};

}  // namespace Poker::forms
