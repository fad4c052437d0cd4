#pragma once

#include <cstdint>
#include <memory>

#include "scl/button.h"
#include "scl/hyper_link.h"
#include "scl/rich_edit.h"
#include "scl/static.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The about box: the client's and the platform's version, an optional text (a label or a
// read-only rich text), an optional link and OK, laid out by "/about" ("/about_xphone" on
// phones). The main lobby and the options run it modally, the main menu shows it without
// blocking. GUI thread only.
class IAboutDialog : public Poker::scl::IButtonEvents,
                     public Poker::scl::IRichEditEvents,
                     public Poker::scl::IHyperLinkEvents
{
public:
    static constexpr std::int32_t kHyperLinkId = 10202;
    static constexpr std::int32_t kRichEditId = 10203;

    // The Qt Widgets box, or the Qt Quick one when the node's "windowType" (else the client's
    // default back end) says so. Owned by the caller.
    static IAboutDialog* createInstance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);

    IAboutDialog() = default;
    ~IAboutDialog() override;
    IAboutDialog(const IAboutDialog&) = delete;
    IAboutDialog& operator=(const IAboutDialog&) = delete;

    Poker::scl::IButton* okButton() const noexcept { return m_ok.get(); }
    Poker::scl::IStatic* versionLabel() const noexcept { return m_version.get(); }
    Poker::scl::IStatic* platformVersionLabel() const noexcept { return m_platformVersion.get(); }
    Poker::scl::IHyperLink* hyperLink() const noexcept { return m_link.get(); }
    Poker::scl::IRichEdit* richEdit() const noexcept { return m_richEdit.get(); }
    Poker::scl::IStatic* textLabel() const noexcept { return m_text.get(); }

protected:
    std::unique_ptr<Poker::scl::IButton> m_ok;
    std::unique_ptr<Poker::scl::IStatic> m_version;
    std::unique_ptr<Poker::scl::IStatic> m_platformVersion;
    std::unique_ptr<Poker::scl::IHyperLink> m_link;
    std::unique_ptr<Poker::scl::IRichEdit> m_richEdit;
    std::unique_ptr<Poker::scl::IStatic> m_text;
};

}  // namespace Poker::forms
