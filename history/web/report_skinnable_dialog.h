#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "scl/button.h"
#include "web/bannered_form_impl.h"

namespace Poker
{
class CMessage;
}

namespace Poker::scl
{
class CWidgetButton;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The text report of one played hand ("/report_skinnable", Qt Widgets): the room's "GameReport"
// page shown as a document (scripts off; the page's own commands are refused by the bannered
// base), with Save, which writes it as an HTML file, and Close. The application object makes one
// for every report the room sends, with no owner; several may be open. GUI thread.
class CReportSkinnableDialog : public CWidgetBanneredDialog, public Poker::scl::IButtonEvents
{
public:
    static constexpr const char* kNode = "/report_skinnable";
    static constexpr std::int32_t kSave = 11527;
    static constexpr std::int32_t kClose = 0;

    // Takes the report's "html" text and gives it a white background where it sets none. A
    // field of another kind throws ELogicError "Wrong holder type:html": no dialog is made.
    CReportSkinnableDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           const Poker::CMessage& report);
    ~CReportSkinnableDialog() override;

    void setupControls() override;
    void onClick(Poker::scl::IButton* button) override;

    // Asks the player where to save the page and writes it there; a failure is shown in an error
    // box and the dialog stays.
    void save();

    const zad::base::CStringUtf8& html() const noexcept { return m_html; }
    Poker::scl::CWidgetButton* saveButton() const noexcept { return m_btnSave.get(); }
    Poker::scl::CWidgetButton* closeReportButton() const noexcept { return m_btnClose.get(); }

private:
    // The page's scripts stay off: it is the room's text, holding players' names.
    void disablePageScripts();

    zad::base::CStringUtf8 m_html;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_lblButtonsBackground;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnSave;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnClose;
};

}  // namespace Poker::forms
