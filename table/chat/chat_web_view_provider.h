#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "scl/banner.h"
#include "scl/menu_events.h"
#include "scl/point.h"
#include "table/chat/chat_web_processor.h"

class QString;

namespace Poker
{
class CChatMessageInfo;
}  // namespace Poker

namespace Poker::gui
{
class CGameDataHelperBase;
class CGameOptionsHolder;
class CResLoader;
class IPokerDialog;
}  // namespace Poker::gui

namespace Poker::scl
{
class CTimer;
class IMenu;
class IStatic;
class IWindow;
}  // namespace Poker::scl

namespace Poker::utils
{

// The chat list the page is rebuilt from, oldest first.
using ChatHistory = std::deque<Poker::CChatMessageInfo>;

// A window's chat view made of a web page: a web view over a background picture, the page made
// from the compiled-in templates with the skin's fonts, colours and margins, the processor that
// turns messages into rows of that page, the history the page is rebuilt from and a context menu
// with "Copy" and "Select All". A base of the table window (own history) and of the table chat
// panels (the table window's history, never changed by them); the owner is at the same time a
// dialog of the client (gui::IPokerDialog) and a window whose timers carry the page-load timer,
// and the provider reaches both through its own object. GUI thread only.
//
// Other players' text reaches the page only as the escaped row fragments of the processor; the
// page's web view keeps the library's web access settings (no remote addresses from local pages).
class CChatWebViewProvider : public scl::IBannerEvents
{
public:
    static constexpr int kPageLoadTimerId = 25634;
    static constexpr int kPageLoadIntervalMs = 100;
    static constexpr std::size_t kMaxHistory = 1000;
    static constexpr std::int32_t kWebViewId = 11634;
    static constexpr std::uint32_t kWebViewFlags = 1024;
    // A page file that could not be removed with the view is tried once more this much later.
    static constexpr int kRemoveRetryMs = 2000;
    // Context menu items.
    static constexpr std::int32_t kMenuCopy = 1;
    static constexpr std::int32_t kMenuSelectAll = 2;

    // The application's fonts (font-database id, source file) as the application core loaded
    // them at start-up; the pages get copies of their files under "fonts/" of the data folder.
    using ApplicationFonts = std::vector<std::pair<int, zad::base::CStringUtf8>>;
    static void setApplicationFonts(const ApplicationFonts& fonts);
    static const ApplicationFonts& applicationFonts();

    // The menu's receiver: "Copy", "Select All" and the menu's closing go to the provider.
    class CChatViewMenuEventHandler : public scl::IMenuEvents
    {
    public:
        explicit CChatViewMenuEventHandler(CChatWebViewProvider* provider) : m_provider(provider) {}
        void onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, std::int32_t id) override;
        void onMenuAboutToHide(scl::IMenu* menu) override;

    private:
        CChatWebViewProvider* m_provider;
    };

    // Without a history an own, empty one is made and used. No controls yet.
    CChatWebViewProvider(ChatHistory* history, bool dealerView);
    virtual ~CChatWebViewProvider();
    CChatWebViewProvider(const CChatWebViewProvider&) = delete;
    CChatWebViewProvider& operator=(const CChatWebViewProvider&) = delete;

    // scl::IBannerEvents: the chat page sends no commands; a context menu over the loaded page
    // asks the page for its selection on the owner's next turn and shows "Copy" and "Select All".
    bool onCustomCommand(scl::IBanner* banner, const zad::base::CStringUtf8& command) override;
    void onContextMenu(scl::IBanner* banner, const QPoint& point) override;

    // A new processor over the view's fonts, colours and pictures; its rows start with the even
    // background.
    virtual void createProcessor();
    // Empties an own history and rebuilds the page; a shared one is left alone.
    virtual void clearHistory();
    // The background and the web view for the owner's window kind, once the window exists.
    virtual void createControls();
    // Loads the page: templates and script file when needed, the skin, the stacking (the
    // background and the web view directly above `above`, or at the bottom without it) and the
    // page-load timer while the page is still loading.
    virtual void loadPage(scl::IWindow* above);
    // Reads "/chatwindow" of the owner's node and writes and loads the page; with `relayout` the
    // owner's layout is applied again afterwards (when its skin is not scaled).
    virtual void applySkin(bool relayout);
    // The page again from the history; while the page loads, only marked for the load's end.
    virtual void rebuild();
    // Keeps a copy of the message in an own history (the oldest dropped past kMaxHistory).
    virtual void addToHistory(const Poker::CChatMessageInfo& message);
    // The owner's timer handler asks first: true for the page-load timer, which it then leaves
    // alone.
    bool onTimer(scl::CTimer* timer);
    // What the owner does with each incoming message: drawn at once on a loaded page (scrolling
    // with the view when it is at the bottom), else left for the rebuild at the load's end;
    // then kept in the history.
    void receiveMessage(const Poker::CChatMessageInfo& message);
    // Shows or hides the background and the web view together.
    void setVisible(bool shown);
    // The owner's relayout scaled the web view's font: the rows on the page keep the pixel sizes
    // they were drawn with, so once they differ the page is rebuilt from the history (on the
    // owner's next turn, once for a run of sizes), which also takes the shrunk or grown view
    // back to its newest row.
    void followViewFont();

    virtual const gui::CGameDataHelperBase* gameData() const = 0;
    virtual const gui::CGameOptionsHolder* gameOptions() const = 0;

    scl::IBanner* webView() const { return m_webView.get(); }
    scl::IStatic* background() const { return m_background.get(); }
    CChatWebProcessor* processor() const { return m_processor.get(); }
    const ChatHistory& history() const { return *m_history; }
    bool ownsHistory() const { return m_ownHistory != nullptr; }
    std::uint32_t shownCount() const { return m_shownCount; }
    bool isLoaded() const { return m_loaded; }
    bool isRebuildPending() const { return m_rebuildPending; }
    // The page is rebuilt from the history at the next chance (the owner chooses when).
    void markRebuildPending() { m_rebuildPending = true; }
    const zad::base::CStringUtf8& pageFile() const { return m_pageFile; }
    const ChatFontRegistry& fontRegistry() const { return m_fonts; }
    const std::vector<std::uint32_t>& colours() const { return m_colours; }
    const CChatWebProcessor::RowBackgrounds& rowBackgrounds() const { return m_rowBackgrounds; }
    const CChatWebProcessor::ImageMap& cardImages() const { return m_cardImages; }
    const CChatWebProcessor::ImageMap& emoticons() const { return m_emoticons; }
    const zad::base::CStringUtf8& selection() const { return m_selection; }
    scl::IMenu* menu() const { return m_menu.get(); }

    // The page's name of a font family: the family with the style words of the file name that it
    // lacks ("Roboto" from "Roboto-Thin.ttf" gives "Roboto Thin").
    static zad::base::CStringUtf8 pageFamilyName(const QString& family, const QString& fileName);
    // The filled body style: family, font size, style word and the four margins in pixels.
    struct BodyStyle
    {
        zad::base::CStringUtf8 family;
        std::int32_t fontSize = 0;
        bool italic = false;
        std::int32_t margins[4] = {0, 0, 0, 0};
    };
    static zad::base::CStringUtf8 bodyStyle(const BodyStyle& style);
    // The filled row style: the two backgrounds (0 transparent) and the rows' side padding.
    static zad::base::CStringUtf8 rowStyle(const CChatWebProcessor::RowBackgrounds& backgrounds, std::int32_t padding);

protected:
    // Puts `view` in place of the web view made by createControls, before the owner's skin
    // places it: the page then loads into that view (a recording view in the benchmarks).
    void replaceWebView(std::unique_ptr<scl::IBanner> view);
    // The rows the page is rebuilt from, for the owner to lend to views of the same chat.
    ChatHistory* historyStore() noexcept { return m_history; }

private:
    gui::IPokerDialog* ownerDialog();
    scl::IWindow* ownerWindow();
    scl::IWindow* webViewWindow() const;
    scl::IWindow* backgroundWindow() const;
    bool webViewValid() const;
    void readSkin(gui::CResLoader& loader, const zad::base::CStringUtf8& ownerNode);
    void writePage();
    void showMenu(std::int32_t kind, const scl::CPoint& globalPoint);
    void onItemChosen(scl::IMenu* menu, std::int32_t id);
    void onAboutToHide(scl::IMenu* menu);
    // The view has loaded the page last given to it (no view: nothing to wait for). The view
    // may still report the page before as loaded, so the page is asked for its address, a run
    // that processes events while it waits.
    bool pageReady();
    void startPageLoadTimer();
    void stopPageLoadTimer();

    ChatHistory* m_history;
    int m_dealerView;
    std::unique_ptr<ChatHistory> m_ownHistory;
    std::uint32_t m_shownCount = 0;
    std::unique_ptr<CChatWebProcessor> m_processor;
    std::unique_ptr<scl::IStatic> m_background;
    std::unique_ptr<scl::IBanner> m_webView;
    bool m_loaded = false;
    bool m_rebuildPending = false;
    // The web view font's point size the rows on the page were drawn at, and whether a rebuild
    // for a new one is posted.
    double m_rowsPointSize = 0.0;
    bool m_fontFollowPosted = false;
    // The mark in the address of the page last given to the view, and whether the view was seen
    // showing that page.
    std::uint64_t m_pageGeneration = 0;
    std::string m_pageMark;
    bool m_pageConfirmed = false;
    zad::base::CStringUtf8 m_pageFile;
    ChatFontRegistry m_fonts;
    std::vector<std::uint32_t> m_colours;
    CChatWebProcessor::RowBackgrounds m_rowBackgrounds{0, 0};
    std::int32_t m_margins[4] = {0, 0, 0, 0};
    CChatWebProcessor::ImageMap m_cardImages;
    CChatWebProcessor::ImageMap m_emoticons;
    zad::base::CStringUtf8 m_selection;
    std::unique_ptr<scl::IMenu> m_menu;
    std::unique_ptr<CChatViewMenuEventHandler> m_menuEvents;
    // Deferred calls and the waiting selection run hold a weak handle of it: the provider may
    // be gone when they run or when the page answers.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};

}  // namespace Poker::utils
