/*
 * Shows a table's chat as a web page: the skin is read, a page is built from templates and loaded
 * into the web view, and a processor adds one row per message. Loading is asynchronous. writePage
 * gives each page a fresh mark and starts a timer, whose ticks look for that mark in the page's
 * address; once it is found, rebuild draws the rows from the history. Messages that arrive earlier
 * only set the redraw flag. The processor refers to the font, colour and picture members, so these
 * are refilled in place. Deferred calls and script runs that wait for an answer may find the
 * provider gone, so they test a weak copy of the life token before touching members.
 */
#include "table/chat/chat_web_view_provider.h"

#include <QAction>
#include <QByteArray>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "app/core_simple_app_manager.h"
#include "app/game_options_holder.h"
#include "app/ui_idiom.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "base/system/file.h"
#include "config/core/string_bundle.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/records/chat_message_info.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/chat/chat_view_resources.h"
#include "utils/css_color.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_webViewProviderLogger("Client.Table.WebChat");

// The list is a function-local static, so it is built at first use, whatever the order of static
// initialisation, and is shared by all providers.
CChatWebViewProvider::ApplicationFonts& fontList()
{
    static CChatWebViewProvider::ApplicationFonts fonts;
    return fonts;
}

QString toQString(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

CStringUtf8 toUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The result points into the string's own buffer, so the string has to outlive it. The callers
// keep their texts in locals or parameters until substituteArgs has returned.
std::string_view view(const CStringUtf8& text)
{
    return std::string_view(text.c_str(), text.size());
}

// The English text stands in when the string bundle has no entry for the key, so a menu item is
// not left without a label.
CStringUtf8 menuLabel(const char* key, const char* english)
{
    return hasString(key) ? CStringBundle::getGlobalText(key) : CStringUtf8(english);
}

// A family name goes between double quotes inside the page's style element: characters that
// could end the string, the rule or the element are left out.
CStringUtf8 cssFamily(const QString& family)
{
    QString clean;
    for (const QChar c : family)
    {
        // Control characters go as well, because a raw line break also ends a CSS string. A name
        // such as A"B;C comes out as ABC.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('<') ||
            c == QLatin1Char('>') || c == QLatin1Char('{') || c == QLatin1Char('}') ||
            c == QLatin1Char(';') || c.category() == QChar::Other_Control)
            continue;
        clean.append(c);
    }
    return toUtf8(clean);
}

void reportWriteError(const CStringUtf8& path, const char* error)
{
    {
        zad::base::logging::CEventReport report(zad::base::logging::reporter::kLevelError);
        report.message() += "Error writing";
        addCrashReportField(addCrashReportField(report, "Filename", path), "error", error);
    }
    // The log line is put together only when the logger lets errors through; a numerically higher
    // level means fewer messages.
    if (g_webViewProviderLogger.level() <= zad::base::logging::kLevelError)
    {
        CStringUtf8 line("Error writing ");
        line += path;
        line.append(", error: ");
        line.append(error);
        g_webViewProviderLogger.log(zad::base::logging::kLevelError, line.c_str());
    }
}

// Writes the whole text into a new owner-only file; raises the file's error.
void writeWholeFile(const CStringUtf8& path, const CStringUtf8& text)
{
    using zad::base::system::CFile;
    CFile file;
    // Create with truncate also accepts a file that is already there, as when the same provider
    // writes its page again after a skin change. Cutting it to zero leaves no tail of a longer old
    // page behind the new one.
    file.open(path, CFile::kWriteOnly | CFile::kCreate | CFile::kTruncate | CFile::kBinary | CFile::kNoFollow,
              CFile::kPermRead | CFile::kPermWrite | CFile::kPermOwnerOnly);
    std::size_t written = 0;
    // One write may take only part of the text, so each turn goes on where the last ended: of
    // 10000 bytes with 4096 taken, the next call gets the remaining 5904. A step of 0 is raised as
    // an error, since the loop would otherwise not end. Empty text leaves an empty file.
    while (written < text.size())
    {
        const std::size_t step = file.write(text.c_str() + written, text.size() - written);
        if (step == 0)
            throw zad::base::EOSError("Short write");
        written += step;
    }
    file.close();
}

}  // namespace

// ---- The menu's receiver ----

void CChatWebViewProvider::CChatViewMenuEventHandler::onMenuCommand(scl::IMenu* menu, scl::IMenuItem*, std::int32_t id)
{
    // The provider compares the menu with its current one, so an event from a menu that a skin
    // change has replaced does nothing.
    zad::base::callGuarded("CChatWebViewProvider::onItemChosen", [&] { m_provider->onItemChosen(menu, id); });
}

void CChatWebViewProvider::CChatViewMenuEventHandler::onMenuAboutToHide(scl::IMenu* menu)
{
    zad::base::callGuarded("CChatWebViewProvider::onAboutToHide", [&] { m_provider->onAboutToHide(menu); });
}

// ---- Life ----

void CChatWebViewProvider::setApplicationFonts(const ApplicationFonts& fonts)
{
    // Replaces the list for every provider. A page already written keeps its font faces until
    // writePage runs again.
    fontList() = fonts;
}

const CChatWebViewProvider::ApplicationFonts& CChatWebViewProvider::applicationFonts()
{
    return fontList();
}

// A history passed in is shared and not owned, so it must outlive the provider. Only the private
// one made for null is changed here: addToHistory and clearHistory return at once when there is
// none.
CChatWebViewProvider::CChatWebViewProvider(ChatHistory* history, bool dealerView)
    : m_history(history), m_dealerView(dealerView ? 1 : 0)
{
    if (m_history == nullptr)
    {
        m_ownHistory = std::make_unique<ChatHistory>();
        m_history = m_ownHistory.get();
    }
}

CChatWebViewProvider::~CChatWebViewProvider()
{
    // The token goes first, so a deferred call that runs from here on sees it expired and leaves
    // the members alone.
    m_lifeToken.reset();
    if (!m_pageFile.empty())
    {
        const QString path = toQString(m_pageFile);
        if (!QFile::remove(path) && QFile::exists(path) && QCoreApplication::instance() != nullptr)
        {
            // The engine may still hold the file: once more a little later, with a copy of the
            // path (the view is gone by then).
            QTimer::singleShot(kRemoveRetryMs, QCoreApplication::instance(), [path] { QFile::remove(path); });
        }
    }
    m_menuEvents.reset();
    m_menu.reset();
    m_cardImages.clear();
    m_emoticons.clear();
    m_fonts.clear();
    m_webView.reset();
    m_background.reset();
    m_processor.reset();
    m_ownHistory.reset();
}

gui::IPokerDialog* CChatWebViewProvider::ownerDialog()
{
    // Finds the dialog when the complete object also derives from it and gives null otherwise,
    // which callers have to check. While this class's constructor or destructor runs, the cast
    // sees only this class and its bases, not a derived class.
    return dynamic_cast<gui::IPokerDialog*>(this);
}

scl::IWindow* CChatWebViewProvider::ownerWindow()
{
    return dynamic_cast<scl::IWindow*>(this);
}

scl::IWindow* CChatWebViewProvider::webViewWindow() const
{
    // The cast of a null view is null too, so webViewValid covers both a view that does not exist
    // and one whose window is not valid.
    return dynamic_cast<scl::IWindow*>(m_webView.get());
}

scl::IWindow* CChatWebViewProvider::backgroundWindow() const
{
    return m_background != nullptr ? m_background->staticWindow() : nullptr;
}

bool CChatWebViewProvider::webViewValid() const
{
    const scl::IWindow* window = webViewWindow();
    return window != nullptr && window->isValid();
}

bool CChatWebViewProvider::onCustomCommand(scl::IBanner*, const CStringUtf8&)
{
    return false;
}

void CChatWebViewProvider::createControls()
{
    scl::IWindow* window = ownerWindow();
    if (window == nullptr)
        return;
    // Without an owner window the old controls stay. The new ones are made for that window's kind
    // and are set up from the skin later, in applySkin.
    m_webView.reset();
    m_background.reset(scl::IStatic::createInstance(window->kind(), nullptr));
    m_webView.reset(scl::IBanner::createInstance(window->kind()));
    if (m_webView != nullptr)
        m_webView->events = this;
}

void CChatWebViewProvider::replaceWebView(std::unique_ptr<scl::IBanner> view)
{
    // The loading flags are not touched here and still describe the previous view; loadPage is
    // what gives the new view its page.
    m_webView = std::move(view);
    if (m_webView != nullptr)
        m_webView->events = this;
}

void CChatWebViewProvider::createProcessor()
{
    // Each rebuild makes a new processor, whose first row takes the even background again, so the
    // redrawn rows alternate from the start.
    m_processor = std::make_unique<CChatWebProcessor>(ownerDialog(), gameData(), gameOptions(), m_fonts, m_colours,
                                                      m_rowBackgrounds, m_cardImages, m_emoticons, m_dealerView != 0);
}

// ---- The skin and the page ----

CStringUtf8 CChatWebViewProvider::pageFamilyName(const QString& family, const QString& fileName)
{
    // Adds to the family the style words found in the file name, so that several files of one
    // family get separate keys in m_fonts instead of overwriting each other. Family "Sample" from
    // "Sample-BoldItalic.ttf" becomes "Sample Bold Italic", while "Sample Light" from
    // "Sample-Light.ttf" stays as it is, its word being there already.
    static const char* const kStyleWords[] = {"Black",    "Extra Light", "ExtraLight", "Light",     "Medium",
                                              "Thin",     "Condensed",   "Hairline",   "Extra Bold", "ExtraBold",
                                              "Demi Bold", "DemiBold",   "Bold",       "Italic"};
    const QString file = fileName.toLower();
    QString name = family;
    for (const char* styleWord : kStyleWords)
    {
        const QString word = QString::fromLatin1(styleWord);
        // The word is looked for in the file name without its space, as in "extralight", but in
        // the family name with it.
        QString compact = word;
        const int space = compact.indexOf(QLatin1Char(' '));
        if (space >= 0)
            compact.remove(space, 1);
        if (file.contains(compact.toLower()) && !name.toLower().contains(word.toLower()))
            name += QLatin1Char(' ') + word;
    }
    return toUtf8(name);
}

CStringUtf8 CChatWebViewProvider::bodyStyle(const BodyStyle& style)
{
    // The numbers are kept as strings in locals because the argument list holds only views of
    // them. The arguments follow the order of the template's places, and the family must already
    // have passed through cssFamily, since it is inserted as it is.
    const std::string size = std::to_string(style.fontSize);
    std::string margins[4];
    for (int i = 0; i < 4; ++i)
        margins[i] = std::to_string(style.margins[i]);
    const std::string_view args[] = {view(style.family), size, style.italic ? "italic" : "normal",
                                     margins[0],         margins[1], margins[2], margins[3]};
    return zad::base::substituteArgs(chatViewBodyStyleTemplate(), args, 7);
}

CStringUtf8 CChatWebViewProvider::rowStyle(const CChatWebProcessor::RowBackgrounds& backgrounds, std::int32_t padding)
{
    // A colour word of 0 means no background and becomes transparent; other values go through
    // cssColor.
    const CStringUtf8 even = backgrounds.first != 0 ? cssColor(backgrounds.first, true) : CStringUtf8("transparent");
    const CStringUtf8 odd = backgrounds.second != 0 ? cssColor(backgrounds.second, true) : CStringUtf8("transparent");
    const std::string pad = std::to_string(padding);
    const std::string_view args[] = {view(even), pad, pad, view(odd), pad, pad};
    return zad::base::substituteArgs(chatViewRowStyleTemplate(), args, 6);
}

void CChatWebViewProvider::applySkin(bool relayout)
{
    // Emptied before anything is read, so that fonts, cards or emoticons the new skin lacks do not
    // linger from the old one.
    m_fonts.clear();
    m_cardImages.clear();
    m_emoticons.clear();
    m_selection.clear();
    // The menu goes before its receiver, whose address it got in setEvents. showMenu makes both
    // again when next needed.
    m_menu.reset();
    m_menuEvents.reset();

    gui::IPokerDialog* owner = ownerDialog();
    scl::IWindow* window = ownerWindow();
    if (owner == nullptr || window == nullptr)
        return;
    // A skin without a chat node gets no page: the background's window is destroyed and the web
    // view is left as it is.
    if (!owner->hasSkinNode("/chatwindow", webViewWindow()))
    {
        if (scl::IWindow* background = backgroundWindow(); background != nullptr && background->isValid())
            background->destroyWindow();
        return;
    }
    gui::CResLoader& loader = owner->getResLoader();
    // The owner's sizes are updated before the skin is read and its layout is run afterwards, but
    // only when asked for and when the loader does not scale.
    const bool relayoutNow = relayout && !loader.needsScaling();
    if (relayoutNow)
        owner->updateScreenSizes(window);
    try
    {
        readSkin(loader, owner->getSkinNodeName());
    }
    catch (...)
    {
        // The layout follows the size update even when reading fails; the error then goes on to
        // the caller.
        if (relayoutNow)
            owner->relayout(window);
        throw;
    }
    if (relayoutNow)
        owner->relayout(window);

    // The processor keeps code tables made from m_emoticons, so they are made again now that the
    // map has been refilled.
    if (m_processor != nullptr)
        m_processor->rebuildEmoticonLengths();
    if (webViewValid())
        writePage();
}

void CChatWebViewProvider::readSkin(gui::CResLoader& loader, const CStringUtf8& ownerNode)
{
    const CStringUtf8 path = ownerNode + "/chatwindow";
    scl::IWindow* window = ownerWindow();
    if (m_background != nullptr)
    {
        scl::IStatic* background = m_background.get();
        loader.setupStatic(window, -1, path, 0, CStringUtf8(), background);
    }
    if (m_webView != nullptr)
    {
        scl::IBanner* banner = m_webView.get();
        loader.setupBanner(window, kWebViewId, path, kWebViewFlags, banner);
    }
    if (scl::IWindow* web = webViewWindow())
    {
        scl::CFontDescription font;
        // Set before the page is written, because writePage takes the body's font and the space
        // measurements from the view. A skin without a font leaves the view's own.
        if (loader.loadFont(path, font))
            web->setFont(font);
    }
    loader.loadOffsets(path, m_margins);
    // A margin below 0 means none.
    for (std::int32_t& margin : m_margins)
        margin = std::max(margin, 0);
    // The order of the names must match the processor's Kind values, which index this vector:
    // player 0, dealer 1, action 2, author 3, admin 4.
    loader.loadColorSet(path, m_colours, {"player", "dealer", "action", "author", "admin"});
    const gui::CBackgroundColors backgrounds = loader.loadBackgroundColors(path);
    m_rowBackgrounds = {backgrounds.even, backgrounds.odd};

    std::vector<gui::CIconEntry> icons;
    loader.loadIcons(path, icons);
    // When an id occurs twice, the later picture replaces the earlier one.
    for (const gui::CIconEntry& icon : icons)
        m_cardImages[icon.id] = icon.image;

    CStringUtf8 listPath = ownerNode + "/special-chat-features-panel/emoticons";
    // The list of the special features panel is preferred, and the general one is used only when
    // the skin lacks it. With neither, m_emoticons stays empty and codes remain text.
    if (!loader.hasNode(listPath))
        listPath = ownerNode + "/emoticons";
    if (loader.hasNode(listPath))
    {
        std::vector<gui::CIconEntry> entries;
        loader.loadImageListByIds(listPath, entries);
        for (const gui::CIconEntry& entry : entries)
            m_emoticons[entry.id] = entry.image;
    }
}

void CChatWebViewProvider::writePage()
{
    // The view is used below without a null test; applySkin calls this only with a valid one. File
    // and folder names are appended directly to the data path, so that path has to end with a
    // separator.
    scl::IWindow* web = webViewWindow();
    scl::IWindow* window = ownerWindow();
    const CStringUtf8 dataFolder = cc::getAppDataPath();
    const QString folder = toQString(dataFolder);

    // Fonts: copies of the application's font files next to the page.
    const QString fontsFolder = folder + QStringLiteral("fonts/");
    QDir().mkpath(fontsFolder);
    for (const auto& [id, source] : applicationFonts())
    {
        const QString sourcePath = toQString(source);
        const QString fileName = QFileInfo(sourcePath).fileName();
        if (fileName.isEmpty())
            continue;
        const QString target = fontsFolder + fileName;
        // A copy already in the folder is reused. A font that cannot be copied is skipped, so the
        // page declares no face for a file that is not there.
        if (!QFile::exists(target) && !QFile::copy(sourcePath, target))
            continue;
        // One file can hold several families; each gets its own entry pointing to the same file
        // name.
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            m_fonts[pageFamilyName(family, fileName)] = toUtf8(fileName);
    }
    std::string faces;
    for (const auto& [family, file] : m_fonts)
    {
        faces += "@font-face {\nfont-family: \"";
        faces.append(cssFamily(toQString(family)).c_str());
        faces += "\";\nsrc: url( \"";
        faces.append(toUtf8(QUrl::fromLocalFile(QStringLiteral("fonts/") + toQString(file)).toString()).c_str());
        faces += "\" );\n}\n";
    }

    // Body: the view's font, margins of 0 at top and bottom made a quarter of a space's height.
    const scl::CFontDescription& font = web->font();
    BodyStyle body;
    body.family = cssFamily(font.font().family());
    body.fontSize = scl::pointsToPixels(font.pointSize());
    body.italic = font.italic();
    scl::CSize space;
    web->measureText(space, CStringUtf8(" "), 0, &font);
    for (int i = 0; i < 4; ++i)
        body.margins[i] = m_margins[i];
    // With a space 18 pixels high the margin becomes 18 / 4 = 4. Negative margins of the skin end
    // up here as well, since readSkin has raised them to 0.
    if (body.margins[1] == 0)
        body.margins[1] = space.height / 4;
    if (body.margins[3] == 0)
        body.margins[3] = space.height / 4;
    if (scl::isHighDpi() && cc::isPhoneIdiom())
    {
        // This comes after the default margins are filled in, so they are scaled once along with
        // the rest: at a ratio of 2 a font of 14 becomes 28 and a margin of 4 becomes 8. The space
        // is scaled too, because the row padding is taken from it.
        const double ratio = scl::devicePixelRatio();
        body.fontSize = static_cast<std::int32_t>(std::lround(body.fontSize * ratio));
        for (std::int32_t& margin : body.margins)
            margin = static_cast<std::int32_t>(std::lround(margin * ratio));
        space.width = static_cast<std::int32_t>(std::lround(space.width * ratio));
        space.height = static_cast<std::int32_t>(std::lround(space.height * ratio));
    }
    const CStringUtf8 bodyText = bodyStyle(body);
    // The padding is a third of a space's width, rounded down: a width of 7 gives 2.
    const CStringUtf8 rowText = rowStyle(m_rowBackgrounds, space.width / 3);
    const CStringUtf8 scrollBars =
        window != nullptr && window->kind() == scl::WindowKindQuick ? chatViewScrollBarStyleTemplate() : CStringUtf8();
    const std::string_view pageArgs[] = {faces, view(bodyText), view(rowText), view(scrollBars)};
    const CStringUtf8 page = zad::base::substituteArgs(chatViewPageTemplate(), pageArgs, 4);

    // The page file: one per view, named after the provider.
    char name[32];
    // The object's address keeps the names of providers alive in one process apart, and one
    // provider reuses its own file. At most 16 hex digits, the extension and the final null fit
    // the 32 characters.
    std::snprintf(name, sizeof name, "%llX.html",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(this)));
    m_pageFile = dataFolder;
    m_pageFile.append(name);
    try
    {
        writeWholeFile(m_pageFile, page);
    }
    catch (const std::exception& e)
    {
        reportWriteError(m_pageFile, e.what());
        // An empty path makes the code below hand the page over from memory, and leaves the
        // destructor no file to remove.
        m_pageFile.clear();
    }
    // The view may report the page it showed before (or the one a re-created view shows again)
    // as loaded until the new load has begun: the new page is known by its mark in the address,
    // and its rows come back from the history once it is there.
    ++m_pageGeneration;
    m_pageMark = "chatpage=" + std::to_string(m_pageGeneration);
    m_pageConfirmed = false;
    m_loaded = false;
    // A redraw asked for earlier is kept; with an empty history there is nothing to add to it.
    m_rebuildPending = m_rebuildPending || !m_history->empty();
    startPageLoadTimer();
    if (!m_pageFile.empty())
    {
        // The mark goes in as the query, which does not change the file that is opened but can be
        // read back from the page's address.
        m_webView->url = toUtf8(QUrl::fromLocalFile(toQString(m_pageFile)).toString() + QLatin1Char('?') +
                                QString::fromStdString(m_pageMark));
        m_webView->loadUrl();
    }
    else
    {
        // The base address carries the same mark, so pageReady can recognise this page too, and
        // relative font addresses resolve against the data folder.
        m_webView->setHtml(page, toUtf8(QUrl::fromLocalFile(folder).toString() + QLatin1Char('?') +
                                        QString::fromStdString(m_pageMark)));
    }
}

void CChatWebViewProvider::loadPage(scl::IWindow* above)
{
    stopPageLoadTimer();
    m_loaded = false;
    // An altered or outdated script file is replaced: every chat page runs it.
    if (chatViewPageTemplate().empty() || !chatViewScriptIsCurrent())
        loadChatViewTemplates();
    applySkin(false);
    if (!webViewValid())
    {
        // With no valid view there is no page to wait for, which is also what pageReady answers.
        m_loaded = true;
        return;
    }
    scl::IWindow* web = webViewWindow();
    scl::IWindow* background = backgroundWindow();
    const bool backgroundValid = background != nullptr && background->isValid();
    if (above != nullptr)
    {
        web->stackUnder(above);
        if (backgroundValid)
        {
            background->stackUnder(web);
            above->stackUnder(background);
        }
        else
        {
            above->stackUnder(web);
        }
    }
    else
    {
        // The web view is lowered first and the background then placed beneath it, so the
        // background ends up behind the page.
        web->lower();
        if (backgroundValid)
            background->stackUnder(web);
    }
    // Whether the view shows the new page is asked on the timer's ticks, not here.
    m_loaded = m_pageConfirmed && m_webView->isPageReady();
    if (!m_loaded)
        startPageLoadTimer();
}

bool CChatWebViewProvider::pageReady()
{
    if (!webViewValid())
        return true;
    if (!m_webView->isPageReady())
        return false;
    if (m_pageConfirmed)
        return true;
    // The script run waits for its answer, and both the provider and the view can go in that time.
    // Nothing of the object may be used until the token and the view have been tested again.
    const std::weak_ptr<int> alive = m_lifeToken;
    const CStringUtf8 address = m_webView->runJavaScript(CStringUtf8("document.baseURI"), false);
    if (alive.expired() || !webViewValid())
        return false;
    const std::string text(address.c_str(), address.size());
    const std::size_t at = text.find(m_pageMark);
    // The mark must end the address or be followed by "&". Otherwise "chatpage=1" would also be
    // found in "chatpage=12" and a page of another generation would be confirmed.
    m_pageConfirmed = at != std::string::npos &&
                      (at + m_pageMark.size() == text.size() || text[at + m_pageMark.size()] == '&');
    return m_pageConfirmed;
}

void CChatWebViewProvider::startPageLoadTimer()
{
    if (scl::IWindow* window = ownerWindow())
        window->setTimer(kPageLoadTimerId, kPageLoadIntervalMs, true);
}

void CChatWebViewProvider::stopPageLoadTimer()
{
    if (scl::IWindow* window = ownerWindow())
        window->killTimer(kPageLoadTimerId);
}

// ---- Messages ----

void CChatWebViewProvider::rebuild()
{
    // Set before the page's state is tested, so that when the page is still loading the timer's
    // tick finds the request and carries it out.
    m_rebuildPending = true;
    if (webViewValid() && !m_loaded)
    {
        scl::IWindow* window = ownerWindow();
        const scl::CTimer* timer = window != nullptr ? window->timer(kPageLoadTimerId) : nullptr;
        // A running timer is left alone, since starting it again for each request could keep
        // putting off its next tick.
        if (timer == nullptr || !timer->isRunning())
            startPageLoadTimer();
        return;
    }
    m_rebuildPending = false;
    m_shownCount = static_cast<std::uint32_t>(m_history->size());
    if (!webViewValid())
        return;
    // Remembers the size the rows are drawn at; receiveMessage and followViewFont compare the
    // view's font with it to see whether the rows are outdated.
    m_rowsPointSize = webViewWindow()->font().pointSize();
    m_webView->runJavaScript(CStringUtf8("clearChatView();"), true);
    createProcessor();
    const gui::CGameOptionsHolder* options = gameOptions();
    // Without options the dealer's messages are shown.
    const bool showDealer = options == nullptr || !options->getDisableDealerChatMessages();
    // Scrolling is off for the single rows and done once after the loop, which spares the page a
    // scroll for each message of the history.
    for (const Poker::CChatMessageInfo& message : *m_history)
        m_processor->renderMessage(message, showDealer, m_webView.get(), false);
    m_webView->runJavaScript(CStringUtf8("scrollChatViewToBottom();"), true);
}

bool CChatWebViewProvider::onTimer(scl::CTimer* timer)
{
    if (timer == nullptr || timer->id() != kPageLoadTimerId)
        return false;
    zad::base::callGuarded("CChatWebViewProvider::onTimer", [&] {
        if (!m_loaded)
        {
            // Asking the page processes events: the provider may be gone when it answers.
            const std::weak_ptr<int> alive = m_lifeToken;
            const bool ready = pageReady();
            if (alive.expired())
                return;
            m_loaded = ready;
            if (!m_loaded)
                return;
        }
        // The redraw comes before the test for stopping: the timer ends only when the page is
        // loaded and no redraw is left waiting.
        if (m_rebuildPending)
            rebuild();
        if (m_loaded && !m_rebuildPending)
            stopPageLoadTimer();
    });
    // No member is read here, because the provider may have been destroyed during the call above.
    return true;
}

void CChatWebViewProvider::addToHistory(const Poker::CChatMessageInfo& message)
{
    if (m_ownHistory == nullptr)
        return;
    // The oldest messages go before the new one is added, so the private history does not grow
    // beyond kMaxHistory.
    while (m_ownHistory->size() >= kMaxHistory)
        m_ownHistory->pop_front();
    m_ownHistory->push_back(message);
}

void CChatWebViewProvider::clearHistory()
{
    if (m_ownHistory == nullptr)
        return;
    m_ownHistory->clear();
    // Redrawing from the now empty history clears the page, or leaves the request pending if the
    // page is still loading.
    rebuild();
}

void CChatWebViewProvider::receiveMessage(const Poker::CChatMessageInfo& message)
{
    if (m_loaded && webViewValid())
    {
        // A page that loaded with an empty history asked for no redraw, so the first message may
        // find no processor yet.
        if (m_processor == nullptr)
            createProcessor();
        const gui::CGameOptionsHolder* options = gameOptions();
        const bool showDealer = options == nullptr || !options->getDisableDealerChatMessages();
        // Rows already on the page at another size than the view's font now (a resize whose
        // redraw is still to come) keep the page marked for it: this row alone is drawn at the
        // new size.
        const double now = webViewWindow()->font().pointSize();
        // With no rows shown the size difference does not matter, and the new size is simply
        // adopted.
        const bool otherRowsStand = m_shownCount > 0 && now != m_rowsPointSize;
        m_processor->renderMessage(message, showDealer, m_webView.get(), true);
        if (!otherRowsStand)
            m_rowsPointSize = now;
        else
            followViewFont();
    }
    else
    {
        m_rebuildPending = true;
    }
    // Stored even when it was not drawn: the redraw flagged above runs later, on a timer tick, and
    // takes the message from the history.
    addToHistory(message);
    ++m_shownCount;
}

void CChatWebViewProvider::setVisible(bool shown)
{
    if (!webViewValid())
        return;
    scl::IWindow* web = webViewWindow();
    scl::IWindow* background = backgroundWindow();
    const bool backgroundValid = background != nullptr && background->isValid();
    if (!shown)
    {
        // The page is hidden before its background and shown after it, so it does not appear
        // without the background in between.
        web->setVisible(false);
        if (backgroundValid)
            background->setVisible(false);
        return;
    }
    if (backgroundValid)
        background->setVisible(true);
    web->setVisible(true);
}

void CChatWebViewProvider::followViewFont()
{
    gui::IPokerDialog* owner = ownerDialog();
    // The posted flag merges a burst of size changes into one redraw, and nothing is posted when
    // the rows already have the view's size.
    if (m_fontFollowPosted || owner == nullptr || !webViewValid() ||
        webViewWindow()->font().pointSize() == m_rowsPointSize)
        return;
    m_fontFollowPosted = true;
    const std::weak_ptr<int> alive = m_lifeToken;
    owner->postDeferredCall(
        [this, alive] {
            if (alive.expired())
                return;
            // Cleared before the redraw, so a later size change can post again. The size is
            // compared once more because it may have returned to the old value since the call was
            // posted.
            m_fontFollowPosted = false;
            // A page still loading draws its rows at the view's font of then.
            if (webViewValid() && webViewWindow()->font().pointSize() != m_rowsPointSize && !m_history->empty())
                rebuild();
        },
        false);
}

// ---- The context menu ----

void CChatWebViewProvider::onContextMenu(scl::IBanner* banner, const QPoint& point)
{
    zad::base::callGuarded("CChatWebViewProvider::onContextMenu", [&] {
        if (banner == nullptr || banner != m_webView.get() || !m_loaded)
            return;
        gui::IPokerDialog* owner = ownerDialog();
        scl::IWindow* web = webViewWindow();
        scl::IWindow* window = ownerWindow();
        if (owner == nullptr || web == nullptr || window == nullptr)
            return;
        m_selection.clear();
        // The position and the window kind are taken now and copied into the deferred call,
        // because the window may have moved or gone by the time the menu opens.
        const scl::CPoint global = web->mapToGlobal(scl::CPoint(point.x(), point.y()));
        const std::int32_t kind = window->kind();
        const std::weak_ptr<int> alive = m_lifeToken;
        owner->postDeferredCall(
            [this, alive, global, kind] {
                if (alive.expired() || m_webView == nullptr)
                    return;
                // The run processes events while it waits: the view, its window or the whole
                // owner may go meanwhile.
                const CStringUtf8 selection = m_webView->runJavaScript(CStringUtf8("getChatViewSelection();"), false);
                if (alive.expired() || !webViewValid())
                    return;
                m_selection = selection;
                showMenu(kind, global);
            },
            true);
    });
}

void CChatWebViewProvider::showMenu(std::int32_t kind, const scl::CPoint& globalPoint)
{
    // The receiver must exist before the menu, which is given its address. Both are kept for later
    // clicks, so the labels and the kind stay those of the first opening until applySkin drops the
    // menu.
    if (m_menuEvents == nullptr)
        m_menuEvents = std::make_unique<CChatViewMenuEventHandler>(this);
    if (m_menu == nullptr)
    {
        m_menu.reset(scl::IMenu::createInstance(kind, false));
        if (m_menu == nullptr)
            return;
        m_menu->setEvents(m_menuEvents.get());
        const CStringUtf8 noKeys;
        m_menu->appendItem(scl::IMenuItem::createInstance(kind, menuLabel("common-string.menu.copy", "Copy"),
                                                          kMenuCopy, noKeys, false));
        m_menu->appendSeparator();
        m_menu->appendItem(scl::IMenuItem::createInstance(
            kind, menuLabel("common-string.menu.select-all", "Select All"), kMenuSelectAll, noKeys, false));
    }
    // Set at each opening, because the reused menu still has the state of the last click.
    m_menu->setItemEnabled(kMenuCopy, !m_selection.empty());
    m_menu->setItemEnabled(kMenuSelectAll, !m_history->empty());
    m_menu->popup(globalPoint);
}

void CChatWebViewProvider::onItemChosen(scl::IMenu* menu, std::int32_t id)
{
    if (menu == nullptr || menu != m_menu.get())
        return;
    if (id == kMenuCopy)
    {
        // The text copied is the selection read at the right click, not what is selected on the
        // page at the moment of the choice.
        if (m_selection.empty())
            return;
        // The clipboard belongs to QGuiApplication, so under a plain core application, or none,
        // the copy is skipped.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
            QGuiApplication::clipboard()->setText(toQString(m_selection), QClipboard::Clipboard);
    }
    else if (id == kMenuSelectAll && m_webView != nullptr)
    {
        m_webView->runJavaScript(CStringUtf8("selectAllChatViewText();"), true);
    }
}

void CChatWebViewProvider::onAboutToHide(scl::IMenu* menu)
{
    if (menu == nullptr || menu != m_menu.get())
        return;
    gui::IPokerDialog* owner = ownerDialog();
    if (owner == nullptr)
        return;
    const std::weak_ptr<int> alive = m_lifeToken;
    // The selection is cleared in a deferred call because the menu's hiding can be announced
    // before the chosen item's command; cleared at once, it would leave Copy with nothing to put
    // on the clipboard.
    owner->postDeferredCall(
        [this, alive] {
            if (!alive.expired())
                m_selection.clear();
        },
        true);
}

}  // namespace Poker::utils
