/*
 * Builds the loader's window from the skin, fills in the seams the caller left empty and hands
 * them to a controller that runs the update. setUp drives this: controls first, then seams and
 * texts, then the controller and its start. The controller reports back through the ILoaderView
 * methods, which change the text line and the bar. A close is put to the controller in canClose,
 * and onClose then detaches the controller and ends the event loop.
 */
#include "loader/program/loader_main_window.h"

#include <QCoreApplication>
#include <QWidget>

#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/logger.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/message_box.h"
#include "scl/widget_button.h"
#include "scl/widget_progress_bar.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using Poker::gui::CClientSkinsManager;
using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_mainWindowLogger("Loader.Window");
constexpr std::int32_t kQuestionIcon = 4;
constexpr std::int32_t kAnsweredYes = 5;

}  // namespace

CLoaderMainWindow::CLoaderMainWindow(Poker::cc::CNetworkClient& client, Poker::cc::CSingleInstanceGuard& guard,
                                     LoaderRunSettings settings, LoaderSeams seams)
    : m_client(client), m_guard(guard), m_settings(std::move(settings)), m_seams(std::move(seams))
{
}

CLoaderMainWindow::~CLoaderMainWindow()
{
    // The run ends before the controls it reports to go.
    m_controller.reset();
}

CStringUtf8 CLoaderMainWindow::sectionName()
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/loader_xphone") : CStringUtf8("/loader");
}

CStringBundleHolder& CLoaderMainWindow::getSkinStrings() const
{
    return CClientSkinsManager::instance().getSkinStrings();
}

// Logo, progress picture, bar and bar background are looked up with hasNode first, so a skin may
// leave them out; the label and the Cancel button are applied without that check. The two flags
// set here later tell CLoaderTexts which ways of showing progress the window has.
void CLoaderMainWindow::buildFromSkin()
{
    Poker::gui::CResLoader& loader = CClientSkinsManager::instance().getResLoader();
    const CStringUtf8 node = sectionName();
    loader.applyFormBackground(node, *this, CStringUtf8("img"));
    if (loader.hasNode(node + "/bg-logo"))
    {
        m_logo = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        loader.applyStaticProperties(this, -1, node + "/bg-logo", 0, CStringUtf8(), *m_logo);
    }
    setText(CStringUtf8(kCaption));
    m_text = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    loader.applyStaticProperties(this, -1, node + "/label", 0, getString("dlg.loader-main.initializing"), *m_text);
    if (loader.hasNode(node + "/progress-image"))
    {
        m_progressImage = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        loader.applyStaticProperties(this, -1, node + "/progress-image", 0, CStringUtf8(), *m_progressImage);
        m_hasProgressImage = true;
    }
    if (loader.hasNode(node + "/progressbar-bg"))
    {
        m_barBackground = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        loader.applyStaticProperties(this, -1, node + "/progressbar-bg", 0, CStringUtf8(), *m_barBackground);
    }
    if (loader.hasNode(node + "/progressbar"))
    {
        m_bar = std::make_unique<Poker::scl::CWidgetProgressBar>(0);
        loader.applyProgressBarProperties(this, kProgressBarId, node + "/progressbar", 0, *m_bar);
        // Having the node is not enough: the bar counts only if it came out valid, and otherwise
        // setProgressBar ignores its calls.
        m_hasBar = m_bar->isValid();
        if (m_hasBar)
        {
            // From bottom to top the order becomes background, bar, text, which keeps the status
            // line visible over the bar.
            m_bar->stackUnder(m_text.get());
            if (m_barBackground && m_barBackground->isValid())
                m_barBackground->stackUnder(m_bar.get());
        }
    }
    m_cancel = std::make_unique<Poker::scl::CWidgetButton>(this, false, false);
    loader.applyButtonProperties(this, kCancelId, node + "/button", 0, getString("common-string.button.cancel"),
                                 *m_cancel, CStringUtf8(), true);
}

bool CLoaderMainWindow::setUp(bool startRun)
{
    setBorderless();
    try
    {
        buildFromSkin();
    }
    catch (const std::exception& error)
    {
        g_mainWindowLogger.log(zad::base::logging::kLevelError, (std::string("The loader window has no skin: ") + error.what()).c_str());
        // The exception's text goes through getString as a key. An empty warn seam has no default
        // yet at this point, so the window's own box is called directly.
        if (m_seams.warn)
            m_seams.warn(CStringUtf8(kCaption), getString(CStringUtf8(error.what())));
        else
            showWarning(getString(CStringUtf8(error.what())), CStringUtf8(kCaption));
        // No controller exists yet, so canClose agrees at once and onClose has nothing to detach.
        closeWindow();
        return false;
    }
    centerOnOwner();

    // The defaults go into a copy, so m_seams keeps what the caller gave. They capture this, so
    // the controller that receives them must not outlive the window.
    LoaderSeams seams = m_seams;
    if (!seams.ask)
        seams.ask = [this](const CStringUtf8& text) { return askQuestion(text, CStringUtf8(kCaption)); };
    if (!seams.askLater)
        seams.askLater = [this](const CStringUtf8& text, std::function<void(bool)> answered)
        {
            // A question box that answers 5 for Yes, without blocking: the run goes on meanwhile.
            messageBoxAsync(kQuestionIcon, text, CStringUtf8(kCaption), true, false, CStringUtf8(), false,
                            [answered](std::int32_t result, bool) { answered(result == kAnsweredYes); },
                            CStringUtf8(), CStringUtf8());
        };
    if (!seams.warn)
        seams.warn = [this](const CStringUtf8& caption, const CStringUtf8& text) { showWarning(text, caption); };
    if (!seams.tellFailure)
        seams.tellFailure = [this](const CStringUtf8& text)
        { showWarning(text, CStringUtf8(kCaption), getString("common-string.button.cancel")); };
    if (!seams.openUrl)
        seams.openUrl = [](const CStringUtf8& address) { Poker::cc::openUrl(address); };

    const Poker::gui::CSkinLS& strings = *this;
    Poker::cc::CLoaderTexts texts(
        [&strings](const CStringUtf8& key) -> std::optional<CStringUtf8>
        {
            // A key without a string becomes nullopt, which CLoaderTexts can tell from a string
            // that is present but empty.
            CStringUtf8 text;
            if (strings.findString(key, text))
                return text;
            return std::nullopt;
        },
        m_hasProgressImage, m_hasBar);
    m_controller = std::make_unique<CLoaderController>(m_client, m_guard, m_settings, std::move(seams), this,
                                                       std::move(texts));
    if (startRun)
        m_controller->start();
    return true;
}

void CLoaderMainWindow::setStatusText(const CStringUtf8& text)
{
    if (m_text && m_text->isValid())
        m_text->setText(text);
}

void CLoaderMainWindow::setProgressBar(int minimum, int maximum, int value)
{
    if (!m_hasBar || !m_bar || !m_bar->isValid())
        return;
    // The range is set before the value, so a new value is not applied against the previous step's
    // range.
    m_bar->setMinimum(minimum);
    m_bar->setMaximum(maximum);
    m_bar->setValue(value);
}

void CLoaderMainWindow::closeMessageBoxes()
{
    // The qualified name is needed: a plain call would find this override again and recurse
    // without end.
    Poker::scl::CWidgetForm::closeMessageBoxes();
}

void CLoaderMainWindow::closeWindow()
{
    // The flag outlasts this call: a later close with another result, such as 7 from Cancel, also
    // passes canClose without asking the controller.
    m_closing = true;
    close(-1);
}

std::uint32_t CLoaderMainWindow::nativeWindowId() const
{
    if (auto* widget = qobject_cast<QWidget*>(object()))
        return static_cast<std::uint32_t>(widget->winId());
    return 0;
}

bool CLoaderMainWindow::canClose(std::int32_t result)
{
    // Result -1, a close already under way and a window without a controller pass unasked.
    // Anything else is the controller's decision: a click on Cancel closes with 7, so
    // queryClose(7) decides whether the window goes.
    if (result == -1 || m_closing || !m_controller)
        return true;
    return m_controller->queryClose(result);
}

void CLoaderMainWindow::onClose(std::int32_t result)
{
    Poker::scl::CWidgetForm::onClose(result);
    // The controller lives on until the window's destructor, so it has to be told here that its
    // view is gone, before the event loop is asked to end.
    if (m_controller)
        m_controller->detachView();
    QCoreApplication::quit();
}

void CLoaderMainWindow::onClick(Poker::scl::IButton* button)
{
    // Closing with kCancelId instead of calling closeWindow leaves the controller its chance to
    // refuse.
    if (button == m_cancel.get())
        close(kCancelId);
}

}  // namespace Poker::forms
