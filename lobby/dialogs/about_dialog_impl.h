/*
 * Implements the about box once for both GUI back ends: the template parameter supplies the dialog
 * base, and the controls are created for that base's kind. The constructor only creates them;
 * setupControls then gives them text and layout, and the child nodes present in the skin decide
 * which optional ones are used. initDialog runs the base's set-up inside a handler that turns an
 * exception into a warning and a close. Closing with 1 means OK, with 0 a failed start.
 */
#pragma once

#include <QString>

#include "app/ui_idiom.h"
#include "app/version_texts.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/about_dialog.h"

namespace Poker::forms
{

namespace aboutbox
{
// The applier flags of the link and the OK button.
constexpr std::uint32_t kLinkFlags = 2;
constexpr std::uint32_t kButtonFlags = 3;
}  // namespace aboutbox

// The about box on a back end: B is Poker::gui::CWidgetPokerDialog or Poker::gui::CQuickPokerDialog.
template <typename B>
class CAboutDialogImpl : public B, public IAboutDialog
{
public:
    // The controls belong to IAboutDialog, the later base, so they are destroyed before B and its
    // window. Swapping the two bases would reverse that order. The casts select which of the event
    // interfaces of this object each control reports to.
    CAboutDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : B(model, pump, nullptr, true)
    {
        const std::int32_t kind = B::kind();
        m_ok.reset(Poker::scl::IButton::createInstance(kind, static_cast<Poker::scl::IButtonEvents*>(this), false,
                                                       false));
        m_version.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_platformVersion.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_link.reset(Poker::scl::IHyperLink::createInstance(kind, static_cast<Poker::scl::IHyperLinkEvents*>(this)));
        m_richEdit.reset(Poker::scl::IRichEdit::createInstance(kind, static_cast<Poker::scl::IRichEditEvents*>(this)));
        m_text.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    }

    // Must work on a box that has not been initialised: createInstance asks a newly constructed
    // one for this name to choose the back end.
    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return Poker::cc::isPhoneIdiom() ? "/about_xphone" : "/about";
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

    void initDialog() override
    {
        this->initDialogReportingWarnings([this] {
            this->setBorderless();
            B::initDialog();
            // setupControls sets up the rich edit in only one of its branches, so it may have no
            // usable window here; both the pointer and its validity are tested before it is
            // configured.
            Poker::scl::IWindow* rich = m_richEdit ? m_richEdit->richEditWindow() : nullptr;
            if (rich != nullptr && rich->isValid())
            {
                m_richEdit->showVerticalScrollBar(false);
                m_richEdit->setReadOnly(true);
            }
        });
    }

    void setupControls() override
    {
        B::setupControls();
        this->setText(this->getString("dlg.about.title"));
        const zad::base::CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = this->getResLoader();
        // The localised text receives the client version first and the platform version second.
        // Without that string the platform's build version text stands alone.
        if (loader.hasNode(node + "/lbl-version"))
        {
            const zad::base::CStringUtf8 text =
                this->hasString("dlg.about.lbl-version")
                    ? this->getStringWithArgs("dlg.about.lbl-version", Poker::cc::getVersionText(),
                                              Poker::cc::getPlatformVersionText())
                    : Poker::cc::getPlatformBuildVersionText();
            loader.applyStaticProperties(this, -1, node + "/lbl-version", 0, text, *m_version);
        }
        if (loader.hasNode(node + "/lbl-platform-version"))
        {
            // Has to come after the version label is applied, because its visibility decides the
            // value: with that label on screen the platform version is enough, otherwise this
            // label carries the build version text.
            Poker::scl::IWindow* version = m_version->staticWindow();
            const bool versionShown = version != nullptr && version->isValid() && !version->isHidden();
            const zad::base::CStringUtf8 value =
                versionShown ? Poker::cc::getPlatformVersionText() : Poker::cc::getPlatformBuildVersionText();
            // The localised string wraps the value when there is one; otherwise the bare value is
            // the whole text.
            const zad::base::CStringUtf8 text = this->hasString("dlg.about.lbl-platform-version")
                                                    ? this->getStringWithArg("dlg.about.lbl-platform-version", value)
                                                    : value;
            loader.applyStaticProperties(this, -1, node + "/lbl-platform-version", 0, text, *m_platformVersion);
        }
        // The plain label takes precedence: a skin with both "/lbl-re" and "/re" gets only the
        // label, and one with neither gets no extra text.
        if (loader.hasNode(node + "/lbl-re"))
            loader.applyStaticProperties(this, -1, node + "/lbl-re", 0, this->getString("dlg.about.lbl-re"), *m_text);
        else if (m_richEdit && loader.hasNode(node + "/re"))
            loader.setupRichEditPtr(this, kRichEditId, node + "/re", 0, m_richEdit.get(), nullptr);
        if (loader.hasNode(node + "/hyperlink"))
        {
            zad::base::CStringUtf8 text;
            loader.loadText(node + "/hyperlink", text, "text");
            bool capitalize = false;
            // The attribute has to be present and true; when it is missing the text keeps its
            // case.
            if (loader.tryGetBoolAttribute(node + "/hyperlink", "capitalize", capitalize) && capitalize)
            {
                // Upper-casing goes through QString because one letter can take several UTF-8
                // bytes: "é" is two, and a byte-wise conversion would not turn it into "É".
                const QString upper = QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).toUpper();
                text = zad::base::CStringUtf8(upper.toUtf8().constData());
            }
            loader.applyHyperLinkProperties(this, kHyperLinkId, node + "/hyperlink", aboutbox::kLinkFlags, text,
                                            *m_link);
        }
        // Unlike the optional controls, the OK button is applied without asking whether the skin
        // has its node.
        loader.applyButtonProperties(this, 1, node + "/btn-ok", aboutbox::kButtonFlags,
                                     this->getString("common-string.button.ok"), *m_ok, zad::base::CStringUtf8(),
                                     true);
    }

    void onClick(Poker::scl::IButton* button) override
    {
        if (button == m_ok.get())
            this->postClose(1);
    }

private:
    // The about box reports a failed start-up in a warning box, then closes with 0.
    template <typename Steps>
    void initDialogReportingWarnings(Steps steps)
    {
        // Only exceptions derived from std::exception are handled here; anything else passes on to
        // the caller of initDialog.
        try
        {
            steps();
        }
        catch (const std::exception& error)
        {
            zad::base::callGuarded("CAboutDialogImpl::initDialog", [&] {
                // The exception's text is used as a string key, so the warning shows what
                // getString returns for it.
                this->showWarning(this->getString(zad::base::CStringUtf8(error.what())), "Vantor Poker");
                // Tested after the warning, since the window may have gone while the warning was
                // up.
                if (B::isValid())
                    this->close(0);
            });
        }
    }
};

}  // namespace Poker::forms
