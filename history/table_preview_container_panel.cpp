// The lobby's table preview container: one preview per table look, the buy-in caption, the size
// and scroll rules, the options handed to the previews and the lobby's maker.

#include "history/table_preview_container_panel_impl.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/core_simple_app_manager.h"
#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "base/logging/call_guarded.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "history/table_preview_dialog.h"
#include "lobby/lobby_panel_factories.h"
#include "protocol/records/table_info.h"
#include "scl/control.h"
#include "scl/control_text.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/window.h"
#include "scl/window_kind.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/table_list_cell_formatter.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Keeps one preview per table look and reuses it for tables that share the look. showTable
// computes the look key, drops an outdated preview, refreshes or builds one and then sets the
// buy-in caption. m_previews maps a key to its preview, m_lookByTable a table to its key, and
// m_currentKey with m_currentTable name what is shown; they have to change together. A preview
// leaves the maps before it is destroyed, because its end can come back through
// unregisterPokerDialog. Unless the skin allows scrolling, a preview too large for the content
// panel is scaled down.
zad::base::logging::CLogger g_containerLogger("Client.TablePreviewContainer");

constexpr std::int32_t kPortrait = 1;
constexpr std::int32_t kLandscape = 2;

// The view points into the text's own storage, so the text must outlive it unchanged.
std::string_view view(const CStringUtf8& text)
{
    return std::string_view(text.c_str(), text.size());
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The wait cursor for the time of one preview's construction, restored on every way out.
class CWaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Copying is
    // deleted below because a copy would restore a second time.
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Rummy tables, and game types the client does not know, get no preview.
bool isRummyTable(const Poker::CTableInfo& table)
{
    // The game type is a character code held in an integer.
    const std::int32_t type = table.m_gameType;
    if (type == 'A' || type == 'V' || type == 'W')
        return true;
    // A type in none of these groups counts as rummy too. The tests may throw for an unknown type,
    // which showTableUnguarded catches.
    return !(Poker::CGameParameters::isBlindsGame(type) || Poker::CGameParameters::isStudGame(type) ||
             Poker::CGameParameters::isChineseGame(type) || type == '#');
}

Poker::scl::IControl* controlOf(Poker::scl::IStatic* label)
{
    return dynamic_cast<Poker::scl::IControl*>(label);
}

// The label objects exist from the constructor on, so their pointers do not tell whether the skin
// placed them. Their windows do, and the rest of the code asks here before it uses a label.
Poker::scl::IWindow* validWindow(Poker::scl::IStatic* label)
{
    Poker::scl::IWindow* window = label != nullptr ? label->staticWindow() : nullptr;
    return window != nullptr && window->isValid() ? window : nullptr;
}

void setLabelText(Poker::scl::IStatic* label, const CStringUtf8& text)
{
    if (auto* textual = dynamic_cast<Poker::scl::CControlText*>(label))
        textual->setText(text);
}

// Whether a control's skin position has a "w" attribute.
bool skinSetsWidth(const Poker::gui::CResLoader& loader, const CStringUtf8& path)
{
    Poker::scl::CPosition position;
    // False as well when the position cannot be loaded.
    return loader.loadPosition(path, position) && position.widthGiven;
}

// A decimal tag; anything that is not one counts as 0.
std::int32_t tagNumber(const CStringUtf8& tag)
{
    const std::string text(tag.c_str(), tag.size());
    // Nine digits reach at most 999999999, which fits 32 bits, so the sum below cannot overflow.
    if (text.empty() || text.size() > 9)
        return 0;
    std::int32_t value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return 0;
        // "124" builds up as 1, 12, 124.
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isTrue(const CStringUtf8& value)
{
    // Blanks around the value and the case of "true" do not matter: " True " and "1" count, while
    // "yes" and an empty attribute do not.
    const QString text = QString::fromUtf8(value.c_str(), static_cast<int>(value.size())).trimmed();
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

CStringUtf8 contentPathOfApplication()
{
    auto* app = dynamic_cast<Poker::cc::CCoreSimpleAppManager*>(Poker::gui::IPokerDialog::appServices());
    // With an empty path skinFolderName skips its prefix test and searches the folder for "skins"
    // instead.
    return app != nullptr ? app->contentPath() : CStringUtf8();
}

}  // namespace

// Gives the largest centred rectangle of the design's proportions inside the area. Example: a
// design of 800 by 600 in an area of 400 by 400 gives a height of 300 at full width, placed at x 0
// and y 50. A design without positive sides fills the area.
Poker::scl::CPosition tablePreviewFit(const Poker::scl::CSize& design, const Poker::scl::CSize& area)
{
    // Sides below 1 count as 1, so an empty area still gives a rectangle of at least one pixel.
    const std::int64_t areaWidth = std::max<std::int32_t>(area.width, 1);
    const std::int64_t areaHeight = std::max<std::int32_t>(area.height, 1);
    std::int64_t width = areaWidth;
    std::int64_t height = areaHeight;
    if (design.width > 0 && design.height > 0)
    {
        // Rounded to the nearest pixel; skin sizes are any 32-bit numbers, so the products take
        // 128 bits. The result is never larger than the area's side.
        const __int128 heightByWidth =
            (static_cast<__int128>(areaWidth) * design.height * 2 + design.width) / (2 * static_cast<__int128>(design.width));
        // If the height at full width fits, the width stays full; otherwise the height is full and
        // the width is derived. For 800 by 600 in 400 by 200 the height would be 300, so the width
        // becomes 267. The lower bound of 1 keeps a very flat or narrow design from vanishing in
        // the rounding.
        if (heightByWidth <= areaHeight)
            height = std::max<std::int64_t>(static_cast<std::int64_t>(heightByWidth), 1);
        else
            width = std::max<std::int64_t>(
                static_cast<std::int64_t>((static_cast<__int128>(areaHeight) * design.width * 2 + design.height) /
                                          (2 * static_cast<__int128>(design.height))),
                1);
    }
    // The halves are cut to whole pixels: 133 spare pixels leave 66 on the left and 67 on the
    // right.
    Poker::scl::CPosition fitted(static_cast<std::int32_t>((areaWidth - width) / 2),
                                 static_cast<std::int32_t>((areaHeight - height) / 2), static_cast<std::int32_t>(width),
                                 static_cast<std::int32_t>(height));
    return fitted;
}

// ---- Look keys ----

CStringUtf8 tablePreviewLookKey(std::int32_t gameType, std::uint32_t seats, const CTableLookSkins& skins)
{
    // The argument array holds only views, so both numbers need named strings that live until the
    // substitution is done. Type 35 with 6 seats and no skin names gives "35|6|||||".
    const std::string type = std::to_string(gameType);
    const std::string count = std::to_string(seats);
    const std::string_view args[] = {type,       count,           view(skins.table), view(skins.background),
                                     view(skins.felt), view(skins.cards), view(skins.cardBack)};
    return zad::base::substituteArgs("%1|%2|%3|%4|%5|%6|%7", args, 7);
}

// Cuts a skin folder down to the part behind "skins", so that the look key does not depend on
// where the content lies. The content path is tried first, then the last "skins" step anywhere,
// then the whole folder counts as the name.
CStringUtf8 skinFolderName(const CStringUtf8& folder, const CStringUtf8& contentPath)
{
    const std::string_view path = view(folder);
    std::string_view rest;
    bool found = false;
    const std::string_view content = view(contentPath);
    // Example: content "/app" and folder "/app/skins/dark/" leave "skins/dark/" after the
    // separators, then "dark/", and "dark" after the trimming at the end.
    if (!content.empty() && path.substr(0, content.size()) == content)
    {
        std::string_view after = path.substr(content.size());
        while (!after.empty() && isSeparator(after.front()))
            after.remove_prefix(1);
        // The separator behind "skins" is required, so a folder such as "skins2" is not taken for
        // it.
        if (after.substr(0, 5) == "skins" && after.size() > 5 && isSeparator(after[5]))
        {
            rest = after.substr(6);
            found = true;
        }
    }
    if (!found)
    {
        // The last "skins" step of the folder.
        for (std::size_t at = path.size(); at-- > 0;)
        {
            // Only a whole path step counts, so "myskins/" does not match. The search runs from
            // the end: "/data/skins/old/skins/blue" gives "blue". The length test stands before
            // the read of the character behind the word, which keeps that read inside the path.
            if (path.substr(at, 5) == "skins" && (at == 0 || isSeparator(path[at - 1])) && at + 5 < path.size() &&
                isSeparator(path[at + 5]))
            {
                rest = path.substr(at + 6);
                found = true;
                break;
            }
        }
    }
    if (!found)
        rest = path;
    // Without this "dark" and "dark/" would make two look keys for one skin.
    while (!rest.empty() && isSeparator(rest.back()))
        rest.remove_suffix(1);
    return CStringUtf8(rest.data(), rest.size());
}

CTableLookSkins tableLookSkins(std::uint32_t tableId, const CStringUtf8& contentPath)
{
    // The skin managers are looked up by an owner pointer, and here the table id itself serves as
    // that pointer value. It is a key only and is not dereferenced here.
    const void* owner = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(tableId));
    // A table without a manager of some kind gets an empty name for it, which is still a valid
    // part of the key.
    const auto name = [&contentPath](const Poker::gui::CSkinsManagerBase* manager) {
        return manager != nullptr ? skinFolderName(manager->skinFolder(), contentPath) : CStringUtf8();
    };
    CTableLookSkins skins;
    skins.table = name(Poker::gui::CClientTableSkinsManager::instance().find(owner));
    skins.background = name(Poker::gui::CClientTableBackgroundSkinsManager::instance().findManager(owner));
    skins.felt = name(Poker::gui::CClientFeltSkinsManager::instance().findManager(owner));
    skins.cards = name(Poker::gui::CClientCardsSkinsManager::instance().findManager(owner));
    skins.cardBack = name(Poker::gui::CClientCardBackSkinsManager::instance().findManager(owner));
    return skins;
}

// ---- The container's shared part ----

ITablePreviewContainer::~ITablePreviewContainer() = default;

ITablePreviewContainer* ITablePreviewContainer::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                               Poker::cc::INotificationFeed* pump,
                                                               const CStringUtf8& nodePath)
{
    if (kind == Poker::scl::WindowKindWidgets)
        return new CWidgetTablePreviewContainer(model, pump, nodePath);
    if (kind == Poker::scl::WindowKindQuick)
        return new CQuickTablePreviewContainer(model, pump, nodePath);
    return nullptr;
}

ITablePreviewDialog* ITablePreviewContainer::previewFor(const CStringUtf8& key) const
{
    const auto found = m_previews.find(key);
    return found != m_previews.end() ? found->second : nullptr;
}

// An empty key means that no preview has been recorded for the table.
CStringUtf8 ITablePreviewContainer::lookOfTable(std::uint32_t tableId) const
{
    const auto found = m_lookByTable.find(tableId);
    return found != m_lookByTable.end() ? found->second : CStringUtf8();
}

std::vector<Poker::gui::CGameOptionsHolder*> ITablePreviewContainer::optionHolders() const
{
    // The receivers come from the registered dialogs, not from m_previews; a dialog that holds no
    // options is left out by the cast.
    std::vector<Poker::gui::CGameOptionsHolder*> holders;
    for (Poker::gui::IPokerDialog* dialog : registeredDialogs())
    {
        if (auto* holder = dynamic_cast<Poker::gui::CGameOptionsHolder*>(dialog))
            holders.push_back(holder);
    }
    return holders;
}

// Each setter stores the value here, then in every registered preview.
#define ZAD_FORWARD_OPTION(setter, signature, ...)                 \
    void ITablePreviewContainer::setter signature                   \
    {                                                               \
        CGameOptionsHolder::setter(__VA_ARGS__);                    \
        for (Poker::gui::CGameOptionsHolder* holder : optionHolders()) \
            holder->setter(__VA_ARGS__);                            \
    }

// setSound is not in this list: buildPreview switches the sound off in each preview, and
// forwarding the setting could switch it on again.
ZAD_FORWARD_OPTION(setAnimation, (bool value), value)
ZAD_FORWARD_OPTION(setDisplayBetAmounts, (bool value), value)
ZAD_FORWARD_OPTION(setPlayerAvatarHidden, (PlayerId playerId, bool hidden), playerId, hidden)
ZAD_FORWARD_OPTION(setDisablePopUpChatMessages, (bool value), value)
ZAD_FORWARD_OPTION(setPlayerPopupChatHidden, (PlayerId playerId, bool hidden), playerId, hidden)
ZAD_FORWARD_OPTION(setPlayerChatBlocked, (PlayerId playerId, bool blocked), playerId, blocked)
ZAD_FORWARD_OPTION(setPlayerAvatarBacklight, (PlayerId playerId, Color color), playerId, color)
ZAD_FORWARD_OPTION(removePlayerAvatarBacklight, (PlayerId playerId), playerId)
ZAD_FORWARD_OPTION(setConvertTableFundsToBB, (bool value), value)
ZAD_FORWARD_OPTION(setConvertTournamentTableFundsToBB, (bool value), value)
ZAD_FORWARD_OPTION(setChineseLeavedCardsDisplayOption, (int value), value)
ZAD_FORWARD_OPTION(setDisplayFlagOnAvatar, (bool value), value)

#undef ZAD_FORWARD_OPTION

void addTablePreviewContainerMaker(CLobbyPanelFactories& factories)
{
    factories.tablePreviewContainer = [](Poker::scl::WindowKind kind, CLobbyPanelFactories::Model model,
                                         CLobbyPanelFactories::Pump pump, const CStringUtf8& node) {
        ITablePreviewContainer* made =
            ITablePreviewContainer::createInstance(static_cast<std::int32_t>(kind), model, pump, node);
        // An unknown kind made no container; the cast of null stays null, and the panel is then
        // built from a null pointer.
        return CLobbyPanelFactories::Panel(dynamic_cast<Poker::gui::IPokerPanel*>(made));
    };
}

// ---- The container on a back end ----

template <typename B>
CTablePreviewContainerPanelImpl<B>::CTablePreviewContainerPanelImpl(Poker::cdm::CClientDataModel* model,
                                                                    Poker::cc::INotificationFeed* pump,
                                                                    const CStringUtf8& nodePath)
    : Base(model, pump, nodePath)
{
    const std::int32_t kind = B::kind();
    // Both labels are made without a listener; setupControls applies the skin to them once the
    // content panel is there.
    m_buyInBackground.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_buyInText.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    // The application's option changes reach the container, and through it the previews.
    if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices()))
        B::setHolder(app);
}

template <typename B>
CTablePreviewContainerPanelImpl<B>::~CTablePreviewContainerPanelImpl()
{
    // The map is moved into a local before the loop, because destroying a preview can reach
    // unregisterPokerDialog, which erases from these members and would upset a loop over them. A
    // moved-from map has no guaranteed content, hence the clear.
    auto previews = std::move(m_previews);
    m_previews.clear();
    m_lookByTable.clear();
    for (auto& entry : previews) destroyPreview(entry.second);
}

template <typename B>
Poker::scl::IWindow* CTablePreviewContainerPanelImpl<B>::contentWindow() const
{
    // Null while the content panel is missing or not valid; callers have to test it before they
    // place anything inside.
    Poker::gui::IPokerPanel* content = this->contentPanel();
    return scrollable::panelValid(content) ? content->panelWindow() : nullptr;
}

template <typename B>
Poker::scl::IStatic* CTablePreviewContainerPanelImpl<B>::buyInText() const
{
    // Gives the label only when the skin really placed it, so callers need not test the window
    // themselves.
    return validWindow(m_buyInText.get()) != nullptr ? m_buyInText.get() : nullptr;
}

template <typename B>
Poker::scl::IStatic* CTablePreviewContainerPanelImpl<B>::buyInBackground() const
{
    return validWindow(m_buyInBackground.get()) != nullptr ? m_buyInBackground.get() : nullptr;
}

template <typename B>
CStringUtf8 CTablePreviewContainerPanelImpl<B>::getCaptionText() const
{
    return this->getString("dlg.table-preview.caption");
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::setupControls()
{
    // The base goes first, since the labels below are placed in the content panel's window.
    Base::setupControls();
    Poker::gui::CResLoader& loader = B::getResLoader();
    Poker::scl::IWindow* content = contentWindow();
    const CStringUtf8 backgroundPath = this->m_nodeName + "/content_panel/st-buy-in-bg";
    if (content != nullptr && loader.hasNode(backgroundPath))
    {
        loader.applyStaticProperties(content, -1, backgroundPath, 0, CStringUtf8(), *m_buyInBackground);
        // A background sized by its picture keeps the picture's width to add to the caption's.
        // The skin's own position tells: the loader marks a width taken from the picture as given.
        const bool sizedByPicture = !m_buyInBackground->images().isEmpty() && !skinSetsWidth(loader, backgroundPath);
        if (Poker::scl::IWindow* window = validWindow(m_buyInBackground.get()))
        {
            // The tag carries the picture's width to updateBuyIn as decimal text, such as "24". An
            // empty tag tells it to leave the background's width alone.
            window->setTag(sizedByPicture ? zad::base::strFormat(CStringUtf8("%1"),
                                                                 m_buyInBackground->images().cellWidth())
                                          : CStringUtf8());
            // Both labels stay hidden until updateBuyIn has a table to describe.
            window->showWindow(false);
        }
    }
    const CStringUtf8 textPath = this->m_nodeName + "/content_panel/st-buy-in";
    // Reset before the test, so a repeated setup with a skin that lacks the text node does not
    // keep the old value.
    m_buyInTextWidthSet = false;
    if (content != nullptr && loader.hasNode(textPath))
    {
        loader.applyStaticProperties(content, -1, textPath, 0, CStringUtf8(), *m_buyInText);
        m_buyInTextWidthSet = skinSetsWidth(loader, textPath);
        if (Poker::scl::IWindow* window = validWindow(m_buyInText.get()))
            window->showWindow(false);
    }
    // The container's own node must be there (a missing one throws the skin's error).
    m_allowScrolling = isTrue(loader.getAttribute(this->m_nodeName, "allow-scrolling"));
}

// Finds the dialog from which buildPreview takes the screen sizes. The result is not null: without
// a dialog at the root the container stands in itself.
template <typename B>
Poker::gui::IPokerDialog* CTablePreviewContainerPanelImpl<B>::topDialog()
{
    Poker::scl::IWindow* root = B::isValid() ? B::rootWindow(false) : nullptr;
    if (auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(root))
        return dialog;
    return this;
}

template <typename B>
CStringUtf8 CTablePreviewContainerPanelImpl<B>::lookKey(const Poker::CTableInfo& table) const
{
    // The skins are read afresh on each call, so the key of a table changes with its appearance.
    // Comparing it with the stored key is how an outdated preview is noticed.
    return tablePreviewLookKey(table.m_gameType, table.m_seats, tableLookSkins(table.m_id, contentPathOfApplication()));
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::showTable(const Poker::CTableInfo& table)
{
    zad::base::callGuarded(g_containerLogger, "CTablePreviewContainerPanelImpl::showTable",
                           [&] { showTableUnguarded(table); });
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::showTableUnguarded(const Poker::CTableInfo& table)
{
    // The table already shown needs no work. hidePreview sets m_currentTable to 0, so the same
    // table is shown again after a hide.
    if (table.m_id == m_currentTable)
        return;
    const CStringUtf8 key = lookKey(table);
    const auto known = m_lookByTable.find(table.m_id);
    if (known != m_lookByTable.end() && known->second != key)
    {
        // Copied before the erase, which invalidates the iterator. Other tables recorded under the
        // old key keep their entries; when one of them is chosen, no preview is found and a new
        // one is built.
        const CStringUtf8 old = known->second;
        m_lookByTable.erase(known);
        if (ITablePreviewDialog* stale = previewFor(old))
        {
            m_previews.erase(old);
            destroyPreview(stale);
            if (old == m_currentKey)
                m_currentKey = CStringUtf8();
        }
    }
    // For an unchanged look nothing is hidden and the preview is only refreshed in place.
    // Otherwise all previews go out of sight, since they share one content panel.
    if (key != m_currentKey)
        hidePreview(true);

    ITablePreviewDialog* shown = nullptr;
    if (ITablePreviewDialog* stored = previewFor(key))
    {
        // A preview that refuses the table is removed together with its records, and the code
        // below builds a new one.
        if (stored->refresh(table))
        {
            showPreview(stored);
            shown = stored;
        }
        else
        {
            m_previews.erase(key);
            m_lookByTable.erase(table.m_id);
            destroyPreview(stored);
        }
    }
    if (shown == nullptr)
    {
        // Starts as true, so that a throw from the test leaves the table without a preview.
        bool rummy = true;
        try
        {
            rummy = isRummyTable(table);
        }
        catch (const std::exception& error)
        {
            // A game type the client does not know is not drawn.
            const CStringUtf8 text = CStringUtf8("no preview: ") + CStringUtf8(error.what());
            g_containerLogger.log(zad::base::logging::kLevelWarn, text.c_str());
        }
        if (!rummy)
        {
            // The lobby places the container once and leaves it hidden. A preview built in a
            // hidden window gets its fitted size as the first size it is shown at, which a form
            // takes as the skin's: the table would stay at full size, cut by the panel.
            const bool wasHidden = B::isValid() && B::isHidden();
            if (wasHidden)
                showWindow(true);
            shown = buildPreview(table, key);
            // A failed build puts the container back into the hidden state it was found in.
            if (shown == nullptr && wasHidden && B::isValid())
                showWindow(false);
        }
    }
    if (shown == nullptr)
        return;
    // The lobby places the container once and leaves it hidden; a shown table shows it.
    if (B::isValid() && B::isHidden())
        showWindow(true);
    // Recorded only on success. A table without a preview has returned above, so the next call for
    // it tries again.
    m_currentKey = key;
    m_currentTable = table.m_id;
    m_lookByTable[table.m_id] = key;
    updateBuyIn(table);
    if (!m_allowScrolling)
        switchScrollingOff();
}

template <typename B>
ITablePreviewDialog* CTablePreviewContainerPanelImpl<B>::buildPreview(const Poker::CTableInfo& table,
                                                                      const CStringUtf8& key)
{
    Poker::scl::IWindow* content = contentWindow();
    if (content == nullptr)
        return nullptr;
    ITablePreviewDialog* preview = nullptr;
    Poker::gui::IPokerPanel* embedded = nullptr;
    {
        // The inner block ends the wait cursor before the preview is shown and fitted.
        CWaitCursor wait;
        preview = ITablePreviewDialog::createInstance(static_cast<std::int32_t>(B::kind()), B::sink().dataModel(),
                                                      B::sink().pump(), table, this);
        if (preview == nullptr)
            return nullptr;
        Poker::gui::IPokerPanel* panel = preview->panel();
        Poker::gui::IPokerDialog* dialog = panel->panelDialog();
        Poker::gui::CResLoader& loader = dialog->getResLoader();
        Poker::gui::IPokerDialog* top = topDialog();
        auto* topWindow = dynamic_cast<Poker::scl::IWindow*>(top);
        // When the loader does not scale by itself, it gets the screen sizes of the top dialog for
        // the time of the build. The relayoutWith call that follows updateScreenSizesWith has to
        // run on the error path too.
        const bool sizesFromTop = !loader.needsScaling();
        try
        {
            if (sizesFromTop)
                top->updateScreenSizesWith(loader, topWindow);
            const Poker::scl::CPosition area = content->clientRect();
            // Portrait needs both a content area taller than wide and a vertical table node in the
            // skin; in any other case the preview is laid out in landscape.
            std::int32_t orientation = kLandscape;
            bool vertical = false;
            if (area.height > area.width && preview->previewGameData() != nullptr)
            {
                (void)preview->previewGameData()->tableSkinNode(loader, kPortrait, &vertical);
                if (vertical)
                    orientation = kPortrait;
            }
            // Set before createPanel, so that the panel is laid out in its final orientation from
            // the start.
            panel->panelForm()->setOrientation(orientation);
            // The panel exists already, so the maker passed here only hands it over.
            embedded = dialog->createPanel(
                content, [panel]() { return panel; }, false, true);
            if (sizesFromTop)
                top->relayoutWith(loader, topWindow);
        }
        catch (...)
        {
            if (sizesFromTop)
                top->relayoutWith(loader, topWindow);
            // Deleted here only if createPanel did not return it and did not delete it already. A
            // panel it has returned is left to its holder.
            if (embedded == nullptr && Poker::gui::IPokerPanel::isAlive(panel))
                delete preview;
            throw;
        }
        if (embedded == nullptr)
        {
            // createPanel deleted a panel whose window did not survive.
            if (Poker::gui::IPokerPanel::isAlive(panel))
                delete preview;
            return nullptr;
        }
    }
    // Previews are silent.
    if (auto* options = dynamic_cast<Poker::gui::CGameOptionsHolder*>(preview))
        options->setSound(false);
    // No other preview is overwritten: the caller either found none under this key or has just
    // removed it.
    m_previews[key] = preview;
    showPreview(preview);
    // Without scrolling a larger preview is fitted to the content panel, once it is shown (a
    // Widgets form takes its skin size when it first shows).
    if (!m_allowScrolling)
        fitToContent(preview);
    return preview;
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::fitToContent(ITablePreviewDialog* preview)
{
    Poker::scl::IWindow* content = contentWindow();
    if (content == nullptr)
        return;
    Poker::gui::IPokerPanel* panel = preview->panel();
    Poker::gui::IPokerDialog* dialog = panel->panelDialog();
    if (!m_allowScrolling)
    {
        const Poker::scl::CPosition area = content->clientRect();
        // The form may not have taken its skin size yet: the larger of the two counts.
        const Poker::scl::CPosition placed = panel->panelForm()->formRect();
        const Poker::scl::CSize design = dialog->getDesignSize();
        // Example: a form still at 0 by 0 with a design of 800 by 600 counts as 800 by 600 and is
        // too large for an area of 400 by 400, so it is fitted to 400 by 300. A preview that fits
        // on both sides keeps its own size.
        const Poker::scl::CSize own(std::max(placed.width, design.width), std::max(placed.height, design.height));
        if (area.width > 0 && area.height > 0 && (own.width > area.width || own.height > area.height))
        {
            Poker::scl::CPosition fitted = tablePreviewFit(design, Poker::scl::CSize(area.width, area.height));
            fitted.widthGiven = true;
            fitted.heightGiven = true;
            // The fitted rectangle replaces the panel's design position as well as its current
            // one.
            panel->designPosition = fitted;
            // The table's own smallest size is its skin size: a preview goes below it.
            if (Poker::scl::IWindow* window = panel->panelWindow(); window != nullptr && window->isValid())
                window->setMinimumSize(Poker::scl::CSize(fitted.width, fitted.height));
            // Comes after the lowered minimum size, which would otherwise hold the form at its
            // skin size.
            panel->panelForm()->setFormRect(fitted);
            panel->setPosition(fitted);
        }
    }
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::showPreview(ITablePreviewDialog* preview)
{
    Poker::scl::IWindow* window = preview->panel()->panelWindow();
    if (window == nullptr || !window->isValid())
        return;
    // The previews lie over one another in the content panel, so showing one also means bringing
    // it to the front.
    window->showWindow(true);
    window->raise();
}

// The caller must have taken the preview out of m_previews beforehand, as the panel's end may lead
// into unregisterPokerDialog. A panel that is no longer alive is left alone.
template <typename B>
void CTablePreviewContainerPanelImpl<B>::destroyPreview(ITablePreviewDialog* preview)
{
    if (preview == nullptr)
        return;
    Poker::gui::IPokerPanel* panel = preview->panel();
    if (!Poker::gui::IPokerPanel::isAlive(panel))
        return;
    B::destroyPanel(panel);
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::updateBuyIn(const Poker::CTableInfo& table)
{
    Poker::scl::IWindow* textWindow = validWindow(m_buyInText.get());
    if (textWindow != nullptr)
    {
        CStringUtf8 format;
        CStringUtf8 text;
        // A skin that has this text gets the two stakes put into it; without it the table list's
        // "buy-in" cell text is used.
        if (this->findString("dlg.table-preview.buy-in", format))
        {
            Poker::cdm::CClientDataModel* model = B::sink().dataModel();
            // Without a data model the blinds in the table record stand in for the stakes.
            const std::array<std::int64_t, 2> stakes =
                model != nullptr ? model->tables().getTableStakes(table.m_id) : table.m_blinds;
            const auto amount = [&table](std::int64_t value) {
                return Poker::utils::formatAmountInCurrentCurrency(value, table.m_moneyType, true, true, false);
            };
            text = zad::base::strFormat(format, amount(stakes[0]), amount(stakes[1]));
        }
        else
        {
            text = Poker::utils::CTableListCellFormatter(&table, "buy-in", *this).text();
        }
        setLabelText(m_buyInText.get(), text);
        // The position is worked out again after the text is set, because the background below
        // takes its width from it.
        if (Poker::scl::IControl* control = controlOf(m_buyInText.get()))
            control->updatePosition();
        // showPreview has just raised the preview, which would otherwise cover the caption.
        textWindow->raise();
        textWindow->showWindow(true);
    }
    Poker::scl::IWindow* backgroundWindow = validWindow(m_buyInBackground.get());
    if (backgroundWindow == nullptr)
        return;
    Poker::scl::IControl* background = controlOf(m_buyInBackground.get());
    Poker::scl::IControl* caption = controlOf(m_buyInText.get());
    const CStringUtf8 tag = backgroundWindow->tag();
    if (textWindow != nullptr && background != nullptr && caption != nullptr && !tag.empty())
    {
        const Poker::scl::CPosition& text = caption->currentPosition;
        Poker::scl::CPosition grown = background->currentPosition;
        // The background grows only when the text sets its own width and both are centred on the
        // same x, so it widens evenly on both sides. Example: a caption 120 wide and the tag "24"
        // give 144.
        if (!m_buyInTextWidthSet && text.x == grown.x && text.hAnchor == Poker::scl::CPosition::kAnchorCentre &&
            grown.hAnchor == Poker::scl::CPosition::kAnchorCentre)
        {
            grown.width = text.width + tagNumber(tag);
            grown.widthGiven = true;
            background->setPosition(grown);
        }
    }
    // With a caption the background goes directly beneath it; alone it is raised so that the
    // preview does not cover it.
    if (textWindow != nullptr)
        backgroundWindow->stackUnder(textWindow);
    else
        backgroundWindow->raise();
    backgroundWindow->showWindow(true);
}

// With hideAll false the current preview is emptied but its window stays visible; with true the
// windows of all previews are hidden as well. In both cases the caption goes and the current table
// is forgotten. None of the previews is destroyed, so each can be used again.
template <typename B>
void CTablePreviewContainerPanelImpl<B>::hidePreview(bool hideAll)
{
    zad::base::callGuarded(g_containerLogger, "CTablePreviewContainerPanelImpl::hidePreview", [&] {
        if (!m_currentKey.empty())
        {
            if (ITablePreviewDialog* preview = previewFor(m_currentKey))
            {
                if (hideAll)
                {
                    if (Poker::scl::IWindow* window = preview->panel()->panelWindow(); window && window->isValid())
                        window->showWindow(false);
                }
                // An empty table of the same look.
                Poker::CTableInfo blank;
                // Game type and seat count are kept, so the emptied preview still belongs to its
                // look key while the data of the last table is gone.
                blank.m_gameType = preview->previewGameType();
                blank.m_seats = preview->previewSeatCount();
                (void)preview->refresh(blank);
            }
            // Cleared together, so that showTable does not take the next request for the same
            // table as already done.
            m_currentKey = CStringUtf8();
            m_currentTable = 0;
            if (Poker::scl::IWindow* background = validWindow(m_buyInBackground.get()))
                background->showWindow(false);
            if (Poker::scl::IWindow* text = validWindow(m_buyInText.get()))
            {
                text->showWindow(false);
                setLabelText(m_buyInText.get(), CStringUtf8());
            }
        }
        if (!hideAll)
            return;
        // Runs over the whole map, so a preview other than the current one cannot stay visible.
        for (auto& entry : m_previews)
        {
            Poker::scl::IWindow* window = entry.second->panel()->panelWindow();
            if (window != nullptr && window->isValid() && !window->isHidden())
                window->showWindow(false);
        }
    });
}

// Does nothing while the content panel is missing or not valid, so it may be called at any stage.
template <typename B>
void CTablePreviewContainerPanelImpl<B>::switchScrollingOff()
{
    Poker::gui::IPokerPanel* content = this->contentPanel();
    if (scrollable::panelValid(content))
        content->panelForm()->checkForScrollable(false);
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (notification.type() == kAppearanceChanged)
    {
        zad::base::callGuarded(g_containerLogger, "CTablePreviewContainerPanelImpl::handleNotification", [&] {
            Poker::cdm::CClientDataModel* model = B::sink().dataModel();
            if (model == nullptr)
                return;
            for (auto& entry : m_lookByTable)
            {
                const Poker::CTableInfo table = model->tables().getTableInfo(entry.first);
                // When the cache returns a record with another id, the table is skipped and keeps
                // its old key.
                if (table.m_id != entry.first)
                    continue;
                const CStringUtf8 key = lookKey(table);
                if (key == entry.second)
                    continue;
                // An appearance change moves previews to their new keys instead of rebuilding
                // them. If two tables share a preview, the first one moves it; for the second only
                // the table's key changes, since nothing is left under the old one.
                const CStringUtf8 old = entry.second;
                entry.second = key;
                const auto moved = m_previews.find(old);
                if (moved == m_previews.end())
                    continue;
                ITablePreviewDialog* preview = moved->second;
                // Taken out before the insertion, and the insertion does not replace an existing
                // entry.
                m_previews.erase(moved);
                // A preview already kept under the new key stays; the moved one goes.
                if (!m_previews.emplace(key, preview).second)
                    destroyPreview(preview);
                // The current key follows the move even when the moved preview was dropped in
                // favour of the one already there.
                if (old == m_currentKey)
                    m_currentKey = key;
            }
        });
    }
    Base::handleNotification(notification);
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                                               std::int32_t result)
{
    // Dialogs that are not table windows skip the clean-up and go straight to the holder.
    if (auto* window = dynamic_cast<Poker::cc::ITableWindow*>(dialog))
    {
        const auto found = m_lookByTable.find(window->windowTableId());
        if (found != m_lookByTable.end())
        {
            const auto preview = m_previews.find(found->second);
            // The stored preview may by now be a different one for the same look, so only the
            // dialog that is really going is taken out of the map.
            if (preview != m_previews.end() && preview->second->panel()->panelDialog() == dialog)
            {
                if (found->second == m_currentKey)
                {
                    // Without this reset showTable would ignore the table as still shown.
                    m_currentKey = CStringUtf8();
                    m_currentTable = 0;
                }
                m_previews.erase(preview);
            }
            // The table's record goes even when another preview is kept under its look; the next
            // showTable records it again.
            m_lookByTable.erase(found);
        }
    }
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::onClose(std::int32_t result)
{
    zad::base::callGuarded(g_containerLogger, "CTablePreviewContainerPanelImpl::onClose", [&] {
        // Same order as in the destructor: empty the members, then destroy. The destructor, run
        // later, finds nothing left to do unless a table was shown in between.
        auto previews = std::move(m_previews);
        m_previews.clear();
        m_lookByTable.clear();
        m_currentKey = CStringUtf8();
        m_currentTable = 0;
        for (auto& entry : previews) destroyPreview(entry.second);
    });
    Base::onClose(result);
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::showWindow(bool show)
{
    Base::showWindow(show);
    // After the base call, so the content panel's scrolling is switched off once the window is
    // shown.
    if (show && !m_allowScrolling && B::isValid())
        switchScrollingOff();
}

template <typename B>
void CTablePreviewContainerPanelImpl<B>::onPlaced()
{
    Base::onPlaced();
    // A hidden container is skipped here; showWindow does the same work when it appears.
    if (!m_allowScrolling && B::isValid() && !B::isHidden())
        switchScrollingOff();
}

// The member bodies are in this source file, so both back ends are instantiated here for use from
// elsewhere.
template class CTablePreviewContainerPanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CTablePreviewContainerPanelImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms
