/*
 * Carries an options page from build to close: a failed build ends in an error box and a close
 * with 0, and a close with 1 writes the page's values before the panel goes.
 */
#include "options/options_dialog_page.h"

#include <exception>

#include "base/logging/call_guarded.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{
const char* const kDialogPageProductCaption = "Vantor Poker";
}  // namespace

COptionsDialogPage::COptionsDialogPage(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       const CStringUtf8& nodePath)
    : CWidgetPokerPanel(model, pump, nullptr, true), m_nodePath(nodePath)
{
    // The dialog deletes its pages.
    setAutoDelete(false);
}

COptionsDialogPage::~COptionsDialogPage()
{
    // Runs while m_nodePath and the rest of this class still exist, because the panel's own
    // destructor comes later.
    killAllTimers();
}

void COptionsDialogPage::initDialog()
{
    try
    {
        CWidgetPokerPanel::initDialog();
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        if (isValid())
            close(0);
        // Returning here keeps exchangeDialogData and updateCaption away from controls that a
        // failed build may not have made.
        return;
    }
    exchangeDialogData(false);
    updateCaption();
}

bool COptionsDialogPage::validate(std::int32_t)
{
    return true;
}

void COptionsDialogPage::onClose(std::int32_t result)
{
    if (result == 1)
        zad::base::callGuarded("COptionsDialogPage::onClose", [this] { applyOnClose(); });
    CWidgetPokerPanel::onClose(result);
}

void COptionsDialogPage::showExceptionBox(const std::exception& error, bool warning)
{
    const CStringUtf8 text = getString(CStringUtf8(error.what()));
    if (warning)
        showWarning(text, kDialogPageProductCaption);
    else
        showError(text, kDialogPageProductCaption);
}

}  // namespace Poker::forms
