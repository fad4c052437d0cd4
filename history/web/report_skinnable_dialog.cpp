// The text report of one played hand.

#include "history/web/report_skinnable_dialog.h"

#include <exception>

#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "gui/res_loader.h"
#include "history/web/report_page.h"
#include "protocol/core/message.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "utils/skinned/widget_platform.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_logger("Client.ReportSkinnableDialog");
constexpr std::uint32_t kButtonFlags = 11;

QString fromUtf8(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

// The buttons are built with this dialog as their event receiver but carry no text or skin yet;
// setupControls gives them both. The report is read last, so an exception from it leaves the
// already built members to be released by their destructors.
CReportSkinnableDialog::CReportSkinnableDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               const Poker::CMessage& report)
    : CWidgetBanneredDialog(model, pump, kNode, CStringUtf8(), nullptr, CStringUtf8(), nullptr),
      m_lblButtonsBackground(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_btnSave(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_btnClose(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    // The adjusted page is what the dialog keeps, so the window and the saved file hold the same
    // text, background included.
    m_html = reportWithWhiteBackground(report.valueHolder<CStringUtf8>("html").value());
}

CReportSkinnableDialog::~CReportSkinnableDialog() = default;

// The base sets up its own controls first. A control whose node the skin lacks is left without
// properties.
void CReportSkinnableDialog::setupControls()
{
    CWidgetBanneredDialog::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    if (hasSkinNode("/lbl-btn-bkgnd", m_lblButtonsBackground.get()))
        loader.applyStaticProperties(this, -1, node + "/lbl-btn-bkgnd", 0, CStringUtf8(), *m_lblButtonsBackground);
    if (hasSkinNode("/btn_save", m_btnSave.get()))
        loader.applyButtonProperties(this, kSave, node + "/btn_save", kButtonFlags, getString("common-string.button.save"),
                                     *m_btnSave, CStringUtf8(), true);
    if (hasSkinNode("/btn_close", m_btnClose.get()))
        loader.applyButtonProperties(this, kClose, node + "/btn_close", kButtonFlags,
                                     getString("common-string.button.close"), *m_btnClose, CStringUtf8(), true);
    // disablePageScripts reaches only the views that exist when it runs, so the banner is built
    // before it and the page is loaded after it. Loading first would let the page start with
    // scripts still on.
    postDeferredCall(
        [this] {
            zad::base::callGuarded("CReportSkinnableDialog::setHtml", [this] {
                if (!bannerWindowExists())
                    buildBanner();
                disablePageScripts();
                setHtml(m_html, CStringUtf8());
            });
        },
        true);
}

void CReportSkinnableDialog::disablePageScripts()
{
    auto* form = isValid() ? qobject_cast<QWidget*>(object()) : nullptr;
    if (form == nullptr)
        return;
    // The search goes through the whole widget tree under the form, so a view nested in other
    // containers is found too.
    for (QWebEngineView* view : form->findChildren<QWebEngineView*>())
        view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
}

void CReportSkinnableDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CReportSkinnableDialog::onClick", [&] {
        if (button == m_btnSave.get())
            save();
        else if (button == m_btnClose.get())
            close(0);
    });
}

// The page is written from m_html, not read back from the view, so saving does not depend on what
// the view has loaded.
void CReportSkinnableDialog::save()
{
    const QString webPage = fromUtf8(getString("dlg.game-report.save-as-dlg-web-page")) + QStringLiteral(" (*.html)");
    // Qt separates filters with ";;". The web page entry is built once and used again as the
    // selected filter, so the two strings match exactly.
    const QString filters =
        fromUtf8(getString("dlg.game-report.save-as-dlg-all-files")) + QStringLiteral(" (*.*);;") + webPage;
    QString start = Poker::utils::widgetPlatform().documentsFolder();
    if (!start.isEmpty() && !start.endsWith(QLatin1Char('/')))
        start += QLatin1Char('/');
    start += QStringLiteral("*.html");
    QString selected = webPage;
    const QString chosen = Poker::utils::widgetPlatform().getSaveFileName(
        isValid() ? qobject_cast<QWidget*>(object()) : nullptr, fromUtf8(getString("dlg.game-report.opendlg-title")),
        start, filters, &selected);
    // An empty name means that nothing was chosen, so no file is touched.
    if (chosen.isEmpty())
        return;
    // The suffix follows the typed name, not the filter picked: "hand12" becomes "hand12.html",
    // while "hand12.txt" stays as it is.
    const QString path = reportFileName(chosen);
    try
    {
        writeReportFile(CStringUtf8(path.toUtf8().constData()), m_html);
    }
    catch (const std::exception& e)
    {
        // The prefix goes to the log only; the box shows the bare error text. m_html is unchanged,
        // so Save can be pressed again.
        const CStringUtf8 line = CStringUtf8("The report was not saved: ") + e.what();
        g_logger.log(zad::base::logging::kLevelError, line.c_str());
        showErrorAsync(CStringUtf8(e.what()), "Vantor Poker", nullptr);
    }
}

}  // namespace Poker::forms
