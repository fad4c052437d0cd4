#include "web/bannered_form_base.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <QBuffer>
#include <QByteArray>
#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include "app/core_simple_app_manager.h"
#include "app/manager/app_manager.h"
#include "app/web_address.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "config/client_utils.h"
#include "config/core/string_bundle.h"
#include "config/currency_cache.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/records/currency_info.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/web_navigation.h"
#include "scl/window.h"
#include "utils/skinned/file_dialogs.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

const char* const kBanneredFormBaseApplicationName = "Vantor Poker";
// The display money type before one is chosen.
constexpr std::int32_t kNoMoneyType = '_';

Poker::cc::CAppManager* banneredFormBaseAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

std::string formBaseStr(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

CStringUtf8 banneredFormBaseUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The page a banner shows and the one it is about to load.
CStringUtf8 pageOf(const Poker::scl::IBanner& banner)
{
    CStringUtf8 page = banner.currentAddress;
    page.append("\n");
    page += banner.url;
    return page;
}

bool isLocalPage(const CStringUtf8& address)
{
    return formBaseStr(address).compare(0, 7, "file://") == 0;
}

}  // namespace

void BanneredFormButtonEventsProcessor::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("BanneredFormButtonEventsProcessor::onClick", [&] {
        if (m_form.isChildForm())
            return;
        const auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
        m_form.bannerDialog().postClose(window != nullptr ? window->controlId() : IBanneredFormBase::kCloseButtonId);
    });
}

IBanneredFormBase::IBanneredFormBase(std::int32_t kind, const CStringUtf8& skinNodeName, const CStringUtf8& url,
                                     Poker::scl::IBannerEvents* eventsReceiver, const CStringUtf8& widgetType)
    : m_kind(kind),
      m_skinNodeName(skinNodeName),
      m_widgetType(widgetType),
      m_urlText(url),
      m_banner(Poker::scl::IBanner::createInstance(kind)),
      m_eventsReceiver(eventsReceiver)
{
    if (m_banner)
    {
        m_banner->configuredAddress = url;
        m_banner->currentAddress = url;
    }
}

IBanneredFormBase::~IBanneredFormBase()
{
    if (m_banner)
        m_banner->events = nullptr;
    m_closeButton.reset();
    m_closeButtonEvents.reset();
    m_banner.reset();
}

bool IBanneredFormBase::isChildForm()
{
    return bannerForm().isChildPanel();
}

bool IBanneredFormBase::bannerWindowExists() const
{
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(m_banner.get());
    return window != nullptr && window->isValid();
}

void IBanneredFormBase::onCloseRequested(Poker::scl::IBanner* banner)
{
    if (banner == nullptr || banner != m_banner.get())
        return;
    closeOnPageRequest();
}

bool IBanneredFormBase::onCustomCommand(Poker::scl::IBanner* banner, const CStringUtf8& command)
{
    if (banner == nullptr || banner != m_banner.get())
        return false;
    if (command == CStringUtf8("on-close"))
    {
        onCloseRequested(banner);
        return true;
    }
    const std::optional<CFileRequest> request = parseSelectFileCommand(command);
    if (!request.has_value() || request->kind == CFileRequest::Kind::kNone)
        return false;
    // The file dialog opens once the page's event has returned.
    const CFileRequest asked = *request;
    bannerDialog().postDeferredCall(
        [this, asked] {
            zad::base::callGuarded("IBanneredFormBase::selectFile", [&] {
                if (asked.kind == CFileRequest::Kind::kVideo)
                    sendFileToPage(asked.id, "video", asked.patterns, asked.maxSize);
                else
                    sendImageToPage(asked.id);
            });
        },
        true);
    return false;
}

void IBanneredFormBase::onContextMenu(Poker::scl::IBanner*, const QPoint&)
{
}

void IBanneredFormBase::setBannerControlId(std::int32_t id)
{
    if (!bannerWindowExists())
        buildBanner();
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(m_banner.get()); window != nullptr && window->isValid())
        window->setControlId(id);
}

void IBanneredFormBase::setUrlParameters(const Parameters& parameters)
{
    if (!m_banner)
        return;
    m_parameters = parameters;
    m_banner->parameters = parameters;
    if (bannerWindowExists())
        reloadPage();
}

bool IBanneredFormBase::isPageLoaded() const
{
    return bannerWindowExists() && m_banner->isPageReady();
}

void IBanneredFormBase::setHtml(const CStringUtf8& html, const CStringUtf8& baseUrl)
{
    if (!bannerWindowExists())
        buildBanner();
    if (bannerWindowExists())
        m_banner->setHtml(html, baseUrl);
}

CStringUtf8 IBanneredFormBase::runScript(const CStringUtf8& id, const std::vector<CStringUtf8>& arguments)
{
    const auto found = m_scripts.find(formBaseStr(id));
    if (found == m_scripts.end())
        return CStringUtf8();
    // A copy: the form may go while the page answers.
    const CStringUtf8 script = found->second;
    return runScriptText(script, arguments, false);
}

bool IBanneredFormBase::runScriptAsync(const CStringUtf8& id, const std::vector<CStringUtf8>& arguments,
                                       Poker::scl::IBanner::ScriptAnswer answer)
{
    const auto found = m_scripts.find(formBaseStr(id));
    if (found == m_scripts.end() || !bannerWindowExists())
        return false;
    const std::optional<CStringUtf8> script = expandScriptText(found->second, arguments);
    // The banner belongs to the form: while it answers, the form is there.
    return script.has_value() && m_banner->runJavaScriptAsync(*script, std::move(answer));
}

CStringUtf8 IBanneredFormBase::runScriptText(const CStringUtf8& text, const std::vector<CStringUtf8>& arguments,
                                             bool noWait)
{
    const std::optional<CStringUtf8> script = expandScriptText(text, arguments);
    if (!script.has_value())
        return bannerDialog().getString("error-message.operation-failed");
    if (!bannerWindowExists())
        buildBanner();
    if (!bannerWindowExists())
        return CStringUtf8();
    // Nothing of the form is touched after the wait.
    return m_banner->runJavaScript(*script, noWait);
}

void IBanneredFormBase::setPageFrozen(bool frozen)
{
    if (bannerWindowExists())
        m_banner->setSnapshotMode(frozen);
}

CStringUtf8 IBanneredFormBase::composeAddress() const
{
    CStringUtf8 address = composeWidgetAddress();
    if (address.empty())
        return address;
    for (const auto& [name, value] : pageAddressItems())
        address = Poker::cc::appendUrlParameters(address, name, value);
    return address;
}

CStringUtf8 IBanneredFormBase::composeWidgetAddress() const
{
    CStringUtf8 address = m_urlText;
    const bool hasScheme = !::urlScheme(address).empty();
    if (!hasScheme && !m_banner->baseUrl.empty())
    {
        address = m_banner->baseUrl;
        if (!m_urlText.empty())
            CMiniConfig::appendUrlPart(address, m_urlText);
    }
    else if (!hasScheme && !m_banner->urlOptionsKey.empty())
    {
        address.clear();
        if (Poker::cc::CAppManager* app = banneredFormBaseAppManager(); app != nullptr && app->dataModel() != nullptr)
            address = app->dataModel()->miniConfig().httpEndpointUrl(m_banner->urlOptionsKey);
        if (!address.empty() && !m_urlText.empty())
            CMiniConfig::appendUrlPart(address, m_urlText);
    }
    if (m_widgetType.empty() || (m_urlText.empty() && m_banner->urlOptionsKey.empty()) || address.empty())
        return address;
    CStringUtf8 webApiUrl;
    std::optional<CStringUtf8> currency = CStringUtf8();
    if (Poker::cc::CAppManager* app = banneredFormBaseAppManager(); app != nullptr && app->dataModel() != nullptr)
    {
        Poker::cdm::CClientDataModel& model = *app->dataModel();
        webApiUrl = model.miniConfig().httpEndpointUrl("webApiUrl");
        const std::int32_t moneyType = model.getDisplayMoneyType();
        currency = currencyForShow(moneyType != kNoMoneyType,
                                   moneyType != kNoMoneyType ? model.currencies().currencyByMoneyType(moneyType).isoCode()
                                                             : CStringUtf8());
    }
    return addWidgetItems(address, m_widgetType, webApiUrl, currency);
}

void IBanneredFormBase::reloadPage()
{
    if (!bannerWindowExists())
        return;
    const CStringUtf8 address = composeAddress();
    m_banner->configuredAddress = address;
    m_banner->endpointName.clear();
    m_banner->optionPath.clear();
    m_banner->parameters = m_parameters;
    Poker::cc::CAppManager* app = banneredFormBaseAppManager();
    if (!::urlScheme(address).empty())
    {
        // Only the room's own https pages and the skin's local pages are shown in a form.
        std::vector<CStringUtf8> hosts;
        if (app != nullptr)
            hosts = app->webStartParameters(address).roomHosts;
        if (!isLocalPage(address) && !Poker::cc::isRoomAddress(address, hosts))
        {
            qWarning().noquote() << QStringLiteral("IBanneredFormBase: refused to show ") +
                                        Poker::scl::addressForLog(address) + QStringLiteral(" in ") +
                                        QString::fromUtf8(m_skinNodeName.c_str());
            m_banner->url.clear();
            if (auto* window = dynamic_cast<Poker::scl::IWindow*>(m_banner.get()))
                window->killTimer(Poker::scl::IBanner::kLoadTimerId);
            m_banner->showErrorPage();
            return;
        }
    }
    if (app != nullptr)
        app->prepareBanner(m_banner.get());
    else if (!m_banner->showingDefaultPage())
        m_banner->showDefaultPage();
}

void IBanneredFormBase::setPageAddress(const CStringUtf8& address)
{
    m_urlText = address;
    if (!bannerWindowExists())
        buildBanner();
    else
        reloadPage();
}

bool IBanneredFormBase::showForeignPage(const CStringUtf8& address)
{
    if (!m_banner || ::urlScheme(address) != CStringUtf8("https") || !Poker::cc::isAbsolutePageAddress(address))
        return false;
    if (!bannerWindowExists())
        buildBanner();
    if (!bannerWindowExists())
        return false;
    m_banner->configuredAddress = address;
    m_banner->parameters.clear();
    m_banner->url = address;
    m_banner->loadUrl();
    return true;
}

void IBanneredFormBase::buildBanner()
{
    if (!m_banner)
        return;
    Poker::gui::IPokerDialog& dialog = bannerDialog();
    Poker::scl::IForm& form = bannerForm();
    Poker::scl::IWindow* formWindow = form.formWindow();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    const bool sizeHere = !loader.needsScaling();
    if (sizeHere && formWindow != nullptr)
        dialog.updateScreenSizes(formWindow);
    const CStringUtf8 node = dialog.getSkinNodeName();
    try
    {
        loader.applyBannerProperties(formWindow, kBannerId, node + "/banner", 0, *m_banner);
        // The skin's page when the form was given none.
        if (m_urlText.empty())
            m_urlText = m_banner->baseUrl.empty() ? m_banner->url : CStringUtf8();
        if (const std::optional<CStringUtf8> type = widgetTypeInAddress(m_urlText);
            type.has_value() && *type != m_widgetType)
            m_widgetType = *type;
        const zad::base::xml::CXmlElem element = loader.findNode(node);
        if (!isChildForm() && element.hasAttribute("title"))
        {
            const CStringUtf8 title = element.attribute("title").value();
            if (!title.empty() && formWindow != nullptr)
                formWindow->setText(dialog.getString(title));
        }
        if (element.findChild("img").isNull())
            dialog.loadBackground();
        m_scripts = readPageScripts(element);
        m_banner->events = m_eventsReceiver != nullptr ? m_eventsReceiver : this;
        reloadPage();
    }
    catch (const zad::base::xml::EXmlException& error)
    {
        reportSkinError(error);
    }
    if (sizeHere && formWindow != nullptr)
        dialog.relayout(formWindow);
}

void IBanneredFormBase::reportSkinError(const std::exception& error)
{
    bannerForm().showErrorAsync(bannerDialog().getString(CStringUtf8(error.what())), kBanneredFormBaseApplicationName, nullptr);
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(m_banner.get()); window != nullptr && window->isValid())
        window->destroyWindow();
}

void IBanneredFormBase::sendPlayerId()
{
    if (!bannerWindowExists())
        return;
    std::uint32_t playerId = 0;
    if (Poker::cdm::CClientDataModel* model = bannerDialog().sink().dataModel())
        playerId = model->currentPlayerId();
    CStringUtf8 script("pokerWidgets.send('change-player-id', {playerId: ");
    script.append(std::to_string(playerId).c_str());
    script.append("});");
    // The page is told without waiting for its answer: a wait runs the event loop inside this
    // notification, where the next one (the lost session's, which closes the form) could delete
    // the form under it.
    m_banner->runJavaScript(script, true);
}

void IBanneredFormBase::setupCloseButton()
{
    m_closeButton.reset();
    m_closeButtonEvents.reset();
    if (isChildForm())
        return;
    Poker::gui::IPokerDialog& dialog = bannerDialog();
    Poker::scl::IWindow* formWindow = bannerForm().formWindow();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    const CStringUtf8 path = dialog.getSkinNodeName() + "/btn-close";
    if (formWindow == nullptr || !loader.hasNode(path) || formWindow->findChildById(kOwnCloseButtonId) != nullptr ||
        formWindow->findChildById(kCloseButtonId) != nullptr)
        return;
    m_closeButtonEvents = std::make_unique<BanneredFormButtonEventsProcessor>(*this);
    m_closeButton.reset(Poker::scl::IButton::createInstance(m_kind, m_closeButtonEvents.get(), false, false));
    if (!m_closeButton)
        return;
    loader.applyButtonProperties(formWindow, kCloseButtonId, path, kCloseButtonFlags,
                                 dialog.getString("common-string.button.close"), *m_closeButton, CStringUtf8(), true);
    // A close button the page's form adds later in its set-up takes the place of this one.
    dialog.postDeferredCall([this] { checkCloseButton(); }, true);
}

void IBanneredFormBase::checkCloseButton()
{
    Poker::scl::IWindow* formWindow = bannerForm().formWindow();
    if (!m_closeButton || formWindow == nullptr)
        return;
    auto* own = dynamic_cast<Poker::scl::IWindow*>(m_closeButton.get());
    for (Poker::scl::IWindow* child : formWindow->childWindows())
    {
        if (child == own || dynamic_cast<Poker::scl::IButton*>(child) == nullptr)
            continue;
        const std::int32_t id = child->controlId();
        if (id == kOwnCloseButtonId || id == kCloseButtonId)
        {
            m_closeButton.reset();
            m_closeButtonEvents.reset();
            return;
        }
    }
    if (own != nullptr && own->isValid())
    {
        own->showWindow(true);
        own->raise();
    }
}

void IBanneredFormBase::releaseBannerWindow()
{
    if (!m_banner)
        return;
    m_banner->events = nullptr;
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(m_banner.get()); window != nullptr && window->isValid())
        window->destroyWindow();
}

void IBanneredFormBase::handleBannerNotification(const Poker::cdm::CNotification& notification)
{
    const Poker::scl::IWindow* formWindow = bannerForm().formWindow();
    if (formWindow == nullptr || !formWindow->isValid())
        return;
    if (notification.type() == kConfigurationApplied)
    {
        // The same address is loaded again: the page reads the new configuration.
        if (m_banner)
            m_banner->url.clear();
        reloadPage();
    }
    else if (notification.type() == kPlayerChanged)
        sendPlayerId();
}

bool IBanneredFormBase::hasOwnSize()
{
    Poker::gui::IPokerDialog& dialog = bannerDialog();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    const CStringUtf8 node = dialog.getSkinNodeName();
    if (!loader.hasNode(node))
        return false;
    const zad::base::xml::CXmlElem element = loader.findNode(node);
    if (!element.findChild("img").isNull() || !element.findChild("original-size").isNull())
        return true;
    const zad::base::xml::CXmlElem pos = element.findChild("pos");
    return !pos.isNull() && pos.hasAttribute("w") && pos.hasAttribute("h");
}

bool IBanneredFormBase::hasOwnBackground()
{
    Poker::gui::IPokerDialog& dialog = bannerDialog();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    return loader.hasNode(dialog.getSkinNodeName() + "/img");
}

void IBanneredFormBase::fitFormToBanner(bool designSize)
{
    const auto* bannerWindow = dynamic_cast<const Poker::scl::IWindow*>(m_banner.get());
    Poker::scl::IWindow* formWindow = bannerForm().formWindow();
    if (bannerWindow == nullptr || !bannerWindow->isValid() || formWindow == nullptr)
        return;
    const Poker::scl::CPosition rect = bannerWindow->windowRect();
    const std::int32_t width = rect.width;
    const std::int32_t height = rect.height;
    if (width <= 0 || height <= 0)
        return;
    if (designSize)
        bannerDialog().setDialogDesignSize(Poker::scl::CSize(width, height));
    // A form with a menu bar (a main window) keeps the bar's height above the page.
    const std::int64_t menuBar = bannerForm().extraHeight();
    if (!isChildForm())
        formWindow->setClientSize(std::max(width, 10),
                                  static_cast<std::int32_t>(std::clamp<std::int64_t>(height + menuBar, 10, INT32_MAX)));
}

void IBanneredFormBase::sendFileToPage(const CStringUtf8& id, const CStringUtf8& mediaType,
                                       const CStringUtf8& patterns, std::uint64_t maxSize)
{
    if (!m_banner)
        return;
    Poker::gui::IPokerDialog& dialog = bannerDialog();
    Poker::scl::IForm& form = bannerForm();
    const std::uint64_t serial = m_banner->serial();
    const CStringUtf8 page = pageOf(*m_banner);
    Poker::utils::MediaFileRequest request;
    request.caption = CStringBundle::getGlobalText("dlg.mngr.file-dialog.caption");
    request.extensions = patterns;
    request.allFilesFilter = CStringBundle::getGlobalText("dlg.verification.file-dialog.all-files-filter");
    request.mediaKind = mediaType;
    request.maximumSize = maxSize;
    request.wantBase64 = true;
    Poker::utils::MediaFileChoice choice;
    const bool chosen = Poker::utils::chooseMediaFile(form.formWindow(), request, choice);
    // The dialog ran the event loop: the form may be gone.
    if (!Poker::scl::IBanner::isAlive(m_banner.get(), serial))
        return;
    if (!chosen)
    {
        const char* key = maxSize != 0 && choice.size > maxSize ? "dlg.mngr.file-err.file-very-big"
                                                                  : "dlg.mngr.file-err.no-file-selected";
        form.showError(dialog.getString(key), dialog.getString("dlg.messagebox-caption.error"));
        return;
    }
    if (!pageStillAt(serial, page))
        return;
    if (choice.base64.empty())
    {
        runScript("errorSendFile", {id, dialog.getString("dlg.mng.file-err.wrong-file")});
        return;
    }
    const QString suffix = QFileInfo(QString::fromUtf8(choice.path.c_str())).suffix().toLower();
    const CStringUtf8 type = mediaType;
    CStringUtf8 name = type;
    name.append(".");
    name += banneredFormBaseUtf8(suffix);
    CStringUtf8 data("data:");
    data += type;
    data.append("/");
    data += banneredFormBaseUtf8(suffix);
    data.append(";base64,");
    data += choice.base64;
    runScript("sendFile", {id, name, data});
}

void IBanneredFormBase::sendImageToPage(const CStringUtf8& id)
{
    if (!m_banner)
        return;
    Poker::gui::IPokerDialog& dialog = bannerDialog();
    Poker::scl::IForm& form = bannerForm();
    const std::uint64_t serial = m_banner->serial();
    const CStringUtf8 page = pageOf(*m_banner);
    // A picture kept under the temporary image path is an earlier choice: never sent again.
    Poker::scl::CImage::dropCachedImages(Poker::cc::getTempImagePath());
    Poker::scl::CImage image;
    const bool loaded = Poker::utils::chooseAvatarImage(form.formWindow(), dialog, image);
    if (!Poker::scl::IBanner::isAlive(m_banner.get(), serial))
        return;
    if (!loaded)
    {
        form.showError(dialog.getString("dlg.avatar-mngr.err.wrong-image"),
                       dialog.getString("dlg.messagebox-caption.error"));
        return;
    }
    if (!pageStillAt(serial, page))
        return;
    if (image.isNull())
    {
        runScript("errorSendImage", {id, dialog.getString("dlg.avatar-mngr.err.no-image-selected")});
        return;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.pixmap().toImage().save(&buffer, "JPEG", 75);
    if (jpeg.isEmpty())
        return;
    CStringUtf8 data("data:image/jpeg;base64,");
    data.append(jpeg.toBase64().constData());
    runScript("sendImage", {id, "image.jpg", data});
}

bool IBanneredFormBase::pageStillAt(std::uint64_t serial, const CStringUtf8& page) const
{
    if (!Poker::scl::IBanner::isAlive(m_banner.get(), serial) || !bannerWindowExists())
        return false;
    if (pageOf(*m_banner) == page)
        return true;
    qWarning().noquote() << QStringLiteral("IBanneredFormBase: the page left ") +
                                Poker::scl::addressForLog(m_banner->currentAddress) +
                                QStringLiteral(" before its file was chosen; nothing is sent");
    return false;
}

}  // namespace Poker::forms
