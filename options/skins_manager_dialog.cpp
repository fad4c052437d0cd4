/*
 * Builds the options page where table, felt, background, card face and card back skins are picked,
 * previewed and applied to one table or to all. Set-up makes the controls of each kind from
 * numbered skin nodes, and those controls then hold the pick: selectedIndex reads it back from the
 * checked box, the visible button or the embedded chooser. A control's position is also the
 * position in the kind's list of available skins, so both must keep the same order. Events change
 * the controls and redraw the previews; applySkins turns the picks into folders and loads them
 * through the kinds' registries. Pages register themselves by owner in a shared map, which lets
 * getSkinsManagerDialog return a page that already lives.
 */
#include "options/skins_manager_dialog.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tables_cache.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "options/options_application.h"
#include "options/select_skin_panel.h"
#include "options/show_skin_preview.h"
#include "options/table_skin_kinds.h"
#include "protocol/records/table_info.h"
#include "scl/list_box.h"
#include "scl/progress_bar.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/settings.h"
#include "services/table_window_key.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_skinsManagerDialogLogger("GUI.Options.Skins");

const char* const kSkinsManagerDialogProductCaption = "Vantor Poker";
const char* const kCardsWithoutOverlappingKey = "CardsWithoutOverlapping";
const char* const kHideAvatarsKey = "HideAvatars";

constexpr std::uint32_t kSkinsManagerDialogRadioFlags = 256;
// The first radio box of a kind starts its own exclusive group.
constexpr std::uint32_t kRadioGroupStart = Poker::scl::ICheckBox::StyleRadioGroupStart;
constexpr std::uint32_t kChooserButtonFlags = 11;
constexpr std::uint32_t kCommentId = 46094;
constexpr std::uint32_t kStatusId = 46095;
constexpr std::uint32_t kProgressBackgroundId = 46098;
constexpr std::uint32_t kProgressBarId = 46099;
constexpr std::uint32_t kSkinnedListFlags = 512;
constexpr std::uint32_t kPlainLabelFlags = 64;

// The live pages by owner, where owner 0 stands for no particular table. The map does not own the
// pages; the constructor and the destructor keep it up to date. It is a local static, so it is
// built on first use.
std::map<std::uint32_t, CSkinsManagerDialog*>& livePages()
{
    static std::map<std::uint32_t, CSkinsManagerDialog*> pages;
    return pages;
}

// The owner number dressed as a pointer, because the registries look managers up by pointer. It is
// a key and points to no object. Owner 0 becomes the null pointer, the same key that saveDefault
// passes.
const void* skinsManagerDialogOwnerKey(std::uint32_t owner)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(owner));
}

CStringUtf8 skinsManagerDialogDecimal(std::int32_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

bool skinsManagerDialogWindowValid(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The sign is tested before the cast: -1 turned into size_t would be a huge number, and the
// comparison should not depend on that.
bool inList(const Poker::gui::CSkinsList& list, std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.skins().size();
}

// A 0-based index attribute of a node; absent, negative or not a plain decimal number: -1.
std::int32_t indexAttribute(const Poker::gui::CResLoader& loader, const CStringUtf8& path, const char* name)
{
    CStringUtf8 text;
    // At most six digits are taken, so the largest value is 999999 and the sum below cannot
    // overflow 32 bits.
    if (!loader.tryGetAttribute(path, name, text) || text.empty() || text.size() > 6)
        return -1;
    std::int32_t value = 0;
    for (const char* c = text.c_str(); *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
            return -1;
        // Builds the number digit by digit: for "12" the value goes from 0 to 1, then to 1 * 10 +
        // 2 = 12. A minus sign or a space already ended in -1 above.
        value = value * 10 + (*c - '0');
    }
    return value;
}

// The kind's manager of the owner (the default one when the owner has none); null without one.
template <typename Registry>
Poker::gui::CSkinsManagerBase* ownerManager(Registry& registry, std::uint32_t owner)
{
    return registry.findManager(skinsManagerDialogOwnerKey(owner));
}

// Stores the folder of the default manager, the one under the null key, and not that of a table. A
// registry without a default manager is skipped.
template <typename Registry>
void saveDefault(Registry& registry, const CStringUtf8& content)
{
    if (Poker::gui::CSkinsManagerBase* manager = registry.findManager(nullptr))
        storeSelectedSkin(*manager, content);
}

}  // namespace

// What differs between the kinds of skin, so that set-up, previews and applying can share one code
// path.
struct CSkinsManagerDialog::KindSpec
{
    // Start of the node name below the page's node; the control's number, counted from 1, is
    // appended to it.
    const char* node;
    // Control id of the kind's first control. Control n gets firstId + n - 1, and onClick finds
    // the kind again from this range.
    std::int32_t firstId;
    // The type handed to createSkinChooser; -1 for table and felt, which use check boxes and have
    // no chooser.
    std::int32_t chooserType;
    // Gives the available skins of the kind. It is a function, so the list is fetched at each use
    // and not held here.
    Poker::gui::CSkinsList& (*list)();
};

const CSkinsManagerDialog::KindSpec& CSkinsManagerDialog::spec(Kind kind)
{
    // Indexed directly by Kind, so the rows must stand in the order of the enumerators. A new kind
    // needs its row at the matching place.
    static const KindSpec specs[kKindCount] = {
        {"/chk_table_skin", kFirstTableId, -1, &Poker::gui::CTableSkinsManager::availableSkins},
        {"/chk_felt_skin", kFirstFeltId, -1, &Poker::gui::CFeltSkinsManager::availableSkins},
        {"/btn_background", kFirstBackgroundId, ISelectSkinPanel::kTableBackground,
         &Poker::gui::CTableBackgroundSkinsManager::availableSkins},
        {"/btn_card_face", kFirstCardFaceId, ISelectSkinPanel::kCardFaces,
         &Poker::gui::CCardsSkinsManager::availableSkins},
        {"/btn_card_back", kFirstCardBackId, ISelectSkinPanel::kCardBacks,
         &Poker::gui::CCardBackSkinsManager::availableSkins},
    };
    return specs[kind];
}

// Creates the control objects empty; setupControls later gives them their properties from the
// skin. The boxes and buttons of the kinds are not made here, since their number depends on the
// skin's nodes.
CSkinsManagerDialog::CSkinsManagerDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                         std::uint32_t owner, const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath), m_owner(owner)
{
    // The page implements several event interfaces, so the one for check boxes is picked
    // explicitly.
    auto* self = static_cast<Poker::scl::ICheckBoxEvents*>(this);
    m_applyToThisTable.reset(Poker::scl::ICheckBox::createInstance(0, self));
    m_applyToAllTables.reset(Poker::scl::ICheckBox::createInstance(0, self));
    m_cardsWithoutOverlapping.reset(Poker::scl::ICheckBox::createInstance(0, self));
    m_hideAvatars.reset(Poker::scl::ICheckBox::createInstance(0, self));
    for (auto& preview : m_previews)
        preview.reset(Poker::scl::IStatic::createInstance(0, nullptr));
    m_comment.reset(Poker::scl::IStatic::createInstance(0, nullptr));
    m_status.reset(Poker::scl::IStatic::createInstance(0, nullptr));
    m_progressBackground.reset(Poker::scl::IStatic::createInstance(0, nullptr));
    m_clientSkins = std::make_unique<Poker::scl::CListBox>(this);
    m_progress.reset(Poker::scl::IProgressBar::createInstance(0, 1));
    // From here on find returns this page for the owner. A later page for the same owner would
    // take over the entry, which is why the destructor compares the pointer before erasing.
    livePages()[owner] = this;
    // Skin files are looked up afresh while a skins page lives.
    Poker::gui::setFileExistsCacheEnabled(false);
}

CSkinsManagerDialog::~CSkinsManagerDialog()
{
    if (isValid())
        destroyWindow();
    auto found = livePages().find(m_owner);
    // Erases the entry only while it still names this page; otherwise a newer page of the same
    // owner would vanish from the map.
    if (found != livePages().end() && found->second == this)
        livePages().erase(found);
    Poker::gui::setFileExistsCacheEnabled(true);
    for (Poker::gui::IPokerPanel*& chooser : m_embedded)
    {
        // A chooser may already have been deleted elsewhere, so the stored pointer is checked for
        // life before it is used.
        if (Poker::gui::IPokerPanel::isAlive(chooser))
            delete chooser;
        chooser = nullptr;
    }
    // Deletes a pop-up that is alive but has no valid window. One that still has a window is not
    // deleted here; the page only drops its pointer.
    if (m_popup != nullptr && Poker::gui::IPokerPanel::isAlive(m_popup) && !skinsManagerDialogWindowValid(m_popup->panelWindow()))
        delete m_popup;
    m_popup = nullptr;
    killAllTimers();
}

// Exact match on the owner: a table without a page gets null, even if the page of owner 0 is open.
CSkinsManagerDialog* CSkinsManagerDialog::find(std::uint32_t owner)
{
    auto found = livePages().find(owner);
    return found != livePages().end() ? found->second : nullptr;
}

const std::vector<std::unique_ptr<Poker::scl::IButton>>& CSkinsManagerDialog::chooserButtons(Kind kind) const
{
    // The arrays of buttons start at kBackground, so the slot is kind - kBackground. The kinds
    // below it have no buttons and are held at slot 0, which keeps the index from going negative.
    return m_buttons[kind < kBackground ? 0 : kind - kBackground];
}

Poker::scl::IStatic& CSkinsManagerDialog::preview(Kind kind) const
{
    return *m_previews[kind];
}

Poker::gui::IPokerPanel* CSkinsManagerDialog::embeddedChooser(Kind kind) const
{
    if (kind < kBackground)
        return nullptr;
    return m_embedded[kind - kBackground];
}

// ---- Set-up ----

std::int32_t CSkinsManagerDialog::currentIndex(Kind kind) const
{
    // Finds the position of the skin in use, as set-up needs it to mark the right control. The
    // kind's registry gives the owner's manager, whose folder is then looked up in the list of
    // available skins. Without a manager the result is -1, which matches no control.
    Poker::gui::CSkinsManagerBase* manager = nullptr;
    switch (kind)
    {
    case kTable:
        manager = Poker::gui::CClientTableSkinsManager::instance().find(skinsManagerDialogOwnerKey(m_owner));
        break;
    case kFelt:
        manager = ownerManager(Poker::gui::CClientFeltSkinsManager::instance(), m_owner);
        break;
    case kBackground:
        manager = ownerManager(Poker::gui::CClientTableBackgroundSkinsManager::instance(), m_owner);
        break;
    case kCardFace:
        manager = ownerManager(Poker::gui::CClientCardsSkinsManager::instance(), m_owner);
        break;
    case kCardBack:
        manager = ownerManager(Poker::gui::CClientCardBackSkinsManager::instance(), m_owner);
        break;
    default:
        break;
    }
    if (manager == nullptr)
        return -1;
    return Poker::gui::indexOfSkin(spec(kind).list(), manager->skinFolder());
}

// Clears what a former set-up made, so that setupControls can run again with another number of
// nodes. m_tableDefaults goes together with m_tableBoxes because both are read by the same index.
void CSkinsManagerDialog::discardKindControls()
{
    m_tableBoxes.clear();
    m_feltBoxes.clear();
    for (auto& buttons : m_buttons)
        buttons.clear();
    m_tableDefaults.clear();
    for (Poker::gui::IPokerPanel*& chooser : m_embedded)
        destroyPanel(chooser);
}

// Makes radio boxes for table or felt until the skin has no further number. Numbers count from 1
// and positions from 0: n = 3 reads the node ending in 3, gets the id firstId + 2 and is checked
// when current is 2.
void CSkinsManagerDialog::setupCheckBoxes(Kind kind, std::int32_t current)
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    auto& boxes = kind == kTable ? m_tableBoxes : m_feltBoxes;
    for (std::int32_t n = 1; n <= kMaxKindControls; ++n)
    {
        const CStringUtf8 path = node + spec(kind).node + skinsManagerDialogDecimal(n);
        std::unique_ptr<Poker::scl::ICheckBox> box(
            Poker::scl::ICheckBox::createInstance(0, static_cast<Poker::scl::ICheckBoxEvents*>(this)));
        try
        {
            // -1 means that the table skin names no felt or background of its own;
            // applyTableDefaults then leaves those boxes and buttons as they are.
            std::int32_t felt = -1;
            std::int32_t background = -1;
            // The first missing number ends the kind; it is no gap of the skin.
            if (!loader.hasNode(path))
                throw zad::base::xml::EXmlNullNode();
            if (kind == kTable)
            {
                felt = indexAttribute(loader, path, "defaultFelt");
                background = indexAttribute(loader, path, "defaultBackground");
            }
            const CStringUtf8 text = kind == kTable ? getString(CStringUtf8("dlg.skinsmanager.chk-table-skin") + skinsManagerDialogDecimal(n))
                                                    : CStringUtf8();
            loader.applyCheckBoxProperties(this, spec(kind).firstId + n - 1, path,
                                           n == 1 ? (kSkinsManagerDialogRadioFlags | kRadioGroupStart) : kSkinsManagerDialogRadioFlags, text, *box);
            // Comes after the properties were applied, so a box that fails there leaves no entry
            // behind and entry i keeps belonging to table box i.
            if (kind == kTable)
                m_tableDefaults.emplace_back(felt, background);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            // A missing or unusable node ends the kind here. The boxes made so far stay, the
            // current one is freed by its unique_ptr, and higher numbers are not tried.
            break;
        }
        box->setChecked(n - 1 == current, false);
        boxes.push_back(std::move(box));
    }
    bool anyChecked = false;
    for (const auto& box : boxes)
        anyChecked = anyChecked || box->isChecked();
    // If the skin in use matches no box, the last box is checked so the group is not left without
    // a pick. With current = -1 and four boxes, the box at position 3 is checked, and
    // selectedIndex then returns 3.
    if (!boxes.empty() && !anyChecked)
        boxes.back()->setChecked(true, false);
}

// Makes one button per numbered node and shows only the one of the current skin; the visible
// button is the pick that selectedIndex reads. A current of -1 leaves all of them hidden. If the
// skin defines no buttons, the chooser is embedded in the page instead.
void CSkinsManagerDialog::setupButtons(Kind kind, std::int32_t current)
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    auto& buttons = m_buttons[kind - kBackground];
    for (std::int32_t n = 1; n <= kMaxKindControls; ++n)
    {
        const CStringUtf8 path = node + spec(kind).node + skinsManagerDialogDecimal(n);
        // The first missing number ends the kind; it is no gap of the skin.
        if (!loader.hasNode(path))
            break;
        std::unique_ptr<Poker::scl::IButton> button(
            Poker::scl::IButton::createInstance(0, static_cast<Poker::scl::IButtonEvents*>(this), false, false));
        try
        {
            loader.applyButtonProperties(this, spec(kind).firstId + n - 1, path, kChooserButtonFlags, CStringUtf8(),
                                         *button, CStringUtf8(), true);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            break;
        }
        button->buttonWindow()->showWindow(n - 1 == current);
        button->setCheckable(true);
        buttons.push_back(std::move(button));
    }
    if (buttons.empty())
    {
        Poker::gui::IPokerPanel*& chooser = m_embedded[kind - kBackground];
        // Made with popup false, so it is kept in m_embedded and not in m_popup. It stays null
        // when the skin has no node for this chooser, and the kind then has no pick.
        chooser = createSkinChooser(spec(kind).chooserType, current, false);
        if (chooser != nullptr && skinsManagerDialogWindowValid(chooser->panelWindow()))
            chooser->panelWindow()->showWindow(true);
    }
}

void CSkinsManagerDialog::setupFixedControls()
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // Stacked from the bottom: table background, felt, table, card back, card face.
    for (Kind kind : {kBackground, kFelt, kTable, kCardBack, kCardFace})
        loader.applyStaticProperties(this, -1, node + "/skin-preview", 0, CStringUtf8(), *m_previews[kind]);
    loader.applyStaticProperties(this, kCommentId, node + "/lbl-comment", 0, CStringUtf8(), *m_comment);
    loader.applyStaticProperties(this, kStatusId, node + "/lbl-status", kPlainLabelFlags, CStringUtf8(), *m_status);
    loader.applyStaticProperties(this, kProgressBackgroundId, node + "/lbl-progressbkgnd", kPlainLabelFlags,
                                 CStringUtf8(), *m_progressBackground);
    loader.applyItemListProperties(this, kClientSkinsListId, node + "/skins-list", kSkinnedListFlags, *m_clientSkins);
    loader.applyProgressBarProperties(this, kProgressBarId, node + "/progress-bar", kPlainLabelFlags, *m_progress);
    m_progress->setTextVisible(false);

    loader.applyCheckBoxProperties(this, kApplyToThisTableId, node + "/chk_apply_to_this_table",
                                   kSkinsManagerDialogRadioFlags | kRadioGroupStart,
                                   getString("dlg.skinsmanager.chk-apply-to-this-table"), *m_applyToThisTable);
    loader.applyCheckBoxProperties(this, kApplyToAllTablesId, node + "/chk_apply_to_all_tables", kSkinsManagerDialogRadioFlags,
                                   getString("dlg.skinsmanager.chk-apply-to-all-tables"), *m_applyToAllTables);
    // Without a table there is no "this table" to apply to, so the box is disabled. The cast is
    // needed because the window side of a check box is a separate interface; a box without one is
    // left alone.
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(m_applyToThisTable.get()))
        window->setEnabled(m_owner != 0);
    // The page starts with the narrower scope: a page opened for a table applies to that table,
    // one with owner 0 to all tables.
    m_applyToThisTable->setChecked(m_owner != 0, false);
    m_applyToAllTables->setChecked(m_owner == 0, false);

    std::unique_ptr<Poker::cc::CSettings> settings;
    if (IOptionsApplication* application = optionsApplication())
        settings = application->openSettings();
    // Without an application, or when it gives no settings, a default CSettings is read, so the
    // two boxes below get a value in either case.
    if (settings == nullptr)
        settings = std::make_unique<Poker::cc::CSettings>();
    loader.applyCheckBoxProperties(this, kCardsWithoutOverlappingId, node + "/chk_cards_without_overlapping", 0,
                                   getString("dlg.skinsmanager.chk-cards-without-overlapping"),
                                   *m_cardsWithoutOverlapping);
    loader.applyCheckBoxProperties(this, kHideAvatarsId, node + "/chk_hide_avatars", 0,
                                   getString("dlg.skinsmanager.chk-hide-avatars"), *m_hideAvatars);
    m_cardsWithoutOverlapping->setChecked(settings->getBool(kCardsWithoutOverlappingKey, false), false);
    m_hideAvatars->setChecked(settings->getBool(kHideAvatarsKey, false), false);

    // Pairs of node name and text key. Row i belongs to m_captions[i], so the two are tied
    // together by position.
    static const char* const captions[][2] = {
        {"/st_header", "dlg.skinsmanager.st-header"},
        {"/st_description", "dlg.skinsmanager.st-description"},
        {"/st_table_skin", "dlg.skinsmanager.st-table-skin"},
        {"/st_felt_skin", "dlg.skinsmanager.st-felt-skin"},
        {"/st_background_skin", "dlg.skinsmanager.st-background-skin"},
        {"/st_card_face_skin", "dlg.skinsmanager.st-card-face-skin"},
        {"/st_card_back_skin", "dlg.skinsmanager.st-card-back-skin"},
        {"/st_apply_to", "dlg.skinsmanager.st-apply-to"},
        {"/st_common_settings", "dlg.skinsmanager.st-common-settings"},
        {"/st_preview", "dlg.skinsmanager.st-preview"},
    };
    // The captions are created once and reused when the page is set up again; only their
    // properties and texts are applied anew below.
    if (m_captions.empty())
    {
        for (std::size_t i = 0; i < sizeof(captions) / sizeof(captions[0]); ++i)
            m_captions.emplace_back(Poker::scl::IStatic::createInstance(0, nullptr));
    }
    for (std::size_t i = 0; i < m_captions.size(); ++i)
        loader.applyStaticProperties(this, -1, node + captions[i][0], 0, getString(captions[i][1]), *m_captions[i]);
}

void CSkinsManagerDialog::setupControls()
{
    COptionsDialogPage::setupControls();
    setText(getString("dlg.skinsmanager.caption"));
    // Must come before the kinds are set up, because they append to the same vectors; otherwise
    // old controls would stay in front and shift every position.
    discardKindControls();
    setupCheckBoxes(kTable, currentIndex(kTable));
    setupCheckBoxes(kFelt, currentIndex(kFelt));
    setupButtons(kBackground, currentIndex(kBackground));
    setupButtons(kCardFace, currentIndex(kCardFace));
    setupButtons(kCardBack, currentIndex(kCardBack));
    setupFixedControls();
    fillClientSkinsList();
    // Returns to the row saved at the last apply, or to row 0 when that is negative. It is cut to
    // the list's length: saved row 5 in a list of 4 gives min(5, 3) = 3.
    if (m_clientSkins->count() > 0)
        m_clientSkins->setCurrentRow(m_savedClientRow < 0 ? 0 : std::min(m_savedClientRow, m_clientSkins->count() - 1));
    // Last, since it reads the picks from the controls and does nothing until the client skins
    // list has a current row.
    refreshPreviews();
}

// ---- Picks ----

std::int32_t CSkinsManagerDialog::selectedIndex(Kind kind) const
{
    // Reads the pick from the controls, in the order boxes, embedded chooser, buttons. The result
    // is a position from 0, or -1 when nothing is checked or visible. Callers test it against the
    // kind's list, since a skin can have more controls than there are skins.
    if (kind == kTable || kind == kFelt)
    {
        const auto& boxes = kind == kTable ? m_tableBoxes : m_feltBoxes;
        for (std::size_t i = 0; i < boxes.size(); ++i)
        {
            if (boxes[i]->isChecked())
                return static_cast<std::int32_t>(i);
        }
        return -1;
    }
    // An embedded chooser exists when the kind has no buttons, so it is asked first. If the panel
    // is of another class, the code goes on to the buttons.
    if (Poker::gui::IPokerPanel* chooser = m_embedded[kind - kBackground])
    {
        if (auto* select = dynamic_cast<CSelectSkinPanel*>(chooser))
            return select->selectedIndex();
    }
    const auto& buttons = m_buttons[kind - kBackground];
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        Poker::scl::IWindow* window = buttons[i]->buttonWindow();
        if (skinsManagerDialogWindowValid(window) && !window->isHidden())
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Moves the pick of a button kind by showing one button and hiding the rest. An index without a
// button hides them all, after which the kind has no pick. For an embedded chooser the loop has
// nothing to do.
void CSkinsManagerDialog::showOnlyButton(Kind kind, std::int32_t index)
{
    for (std::size_t j = 0; j < m_buttons[kind - kBackground].size(); ++j)
    {
        Poker::scl::IWindow* window = m_buttons[kind - kBackground][j]->buttonWindow();
        if (skinsManagerDialogWindowValid(window))
            window->showWindow(static_cast<std::int32_t>(j) == index);
    }
}

// Picks the felt and the background that the skin's node names for this table box, so that
// choosing a table brings its matching parts along. The user can still change them afterwards.
void CSkinsManagerDialog::applyTableDefaults(std::size_t tableBox)
{
    if (tableBox >= m_tableDefaults.size())
        return;
    const std::int32_t felt = m_tableDefaults[tableBox].first;
    const std::int32_t background = m_tableDefaults[tableBox].second;
    if (felt >= 0 && static_cast<std::size_t>(felt) < m_feltBoxes.size())
        m_feltBoxes[static_cast<std::size_t>(felt)]->setChecked(true, false);
    // The range is checked first because showOnlyButton would hide every button for -1 or a number
    // too high. As it is, the present background button stays.
    if (background >= 0 && static_cast<std::size_t>(background) < m_buttons[0].size())
        showOnlyButton(kBackground, background);
    // Slot 0 is the background's chooser. The cast gives null for a null pointer, so a page with
    // background buttons skips this.
    if (auto* chooser = dynamic_cast<ISelectSkinPanel*>(m_embedded[0]))
        chooser->selectIndex(background);
}

void CSkinsManagerDialog::refreshPreviews()
{
    // Without a current row in the client skins list the previews keep what they show; they are
    // not cleared.
    if (m_clientSkins->currentRow() < 0)
        return;
    // A kind whose pick is not in its list (its skin was removed) shows no preview.
    for (Kind kind : {kBackground, kFelt, kTable, kCardFace, kCardBack})
    {
        const Poker::gui::CSkinsList& list = spec(kind).list();
        const std::int32_t index = selectedIndex(kind);
        if (inList(list, index))
            showSkinPreview(list.skins()[static_cast<std::size_t>(index)], *m_previews[kind]);
        else
            clearSkinPreview(*m_previews[kind]);
    }
}

// ---- The client skins list ----

std::int32_t CSkinsManagerDialog::clientSkinIconState(std::int32_t row) const
{
    const Poker::gui::CSkinsList& list = Poker::gui::CClientSkinsManager::availableSkins();
    // The item's value is the skin's position in the available list, as fillClientSkinsList stored
    // it. The value is checked again because the list is fetched anew and may have become shorter.
    const std::int64_t value = m_clientSkins->itemValue(row);
    if (value < 0 || static_cast<std::uint64_t>(value) >= list.skins().size())
        return kIconPlain;
    const auto index = static_cast<std::int32_t>(value);
    // Tested before validity, so the skin in use shows as current even if it is incomplete.
    if (index == Poker::gui::indexOfSkin(list, Poker::gui::CClientSkinsManager::instance().skinFolder()))
        return kIconCurrent;
    if (!list.skins()[static_cast<std::size_t>(index)].isValid())
        return kIconIncomplete;
    return kIconPlain;
}

void CSkinsManagerDialog::resetListIcons()
{
    // A strip without the cell shows the row without an icon.
    for (std::int32_t row = 0; row < m_clientSkins->count(); ++row)
    {
        const std::int32_t state = clientSkinIconState(row);
        // The state doubles as the column in the icon strip: with two columns, only states 0 and 1
        // set an icon.
        if (state < m_clientSkins->itemImages.columns())
            m_clientSkins->setItemIcon(row, state);
    }
}

void CSkinsManagerDialog::fillClientSkinsList()
{
    // Read before clear(), which empties the list and with it the selection.
    const std::int32_t remembered = m_clientSkins->currentRow();
    m_clientSkins->clear();
    const std::vector<Poker::gui::CSkinInfo>& skins = Poker::gui::CClientSkinsManager::availableSkins().skins();
    for (std::size_t i = 0; i < skins.size(); ++i)
        m_clientSkins->addItem(skins[i].title, static_cast<std::int64_t>(i));
    resetListIcons();
    // If the list became shorter, the selection moves to the last row: row 4 remembered with 3
    // rows left gives row 2.
    if (remembered >= 0 && m_clientSkins->count() > 0)
        m_clientSkins->setCurrentRow(std::min(remembered, m_clientSkins->count() - 1));
}

// ---- Apply ----

void CSkinsManagerDialog::applySkins()
{
    IOptionsApplication* application = optionsApplication();
    {
        std::unique_ptr<Poker::cc::CSettings> settings =
            application != nullptr ? application->openSettings() : std::make_unique<Poker::cc::CSettings>();
        settings->setBool(kCardsWithoutOverlappingKey, m_cardsWithoutOverlapping->isChecked());
        settings->setBool(kHideAvatarsKey, m_hideAvatars->isChecked());
    }
    // With no current row the skins are left alone; the two settings above are already written by
    // then.
    if (m_clientSkins->currentRow() < 0)
        return;
    // 0 means all tables. On a page for table 77, "this table" gives 77 and "all tables" gives 0;
    // a page with owner 0 gives 0 whatever is checked.
    const std::uint32_t target = m_owner != 0 && m_applyToThisTable->isChecked() ? m_owner : 0;

    // A kind without a valid pick keeps its skins.
    auto folderOf = [this](Kind kind, CStringUtf8& folder) {
        const Poker::gui::CSkinsList& list = spec(kind).list();
        const std::int32_t index = selectedIndex(kind);
        if (!inList(list, index))
            return false;
        folder = list.skins()[static_cast<std::size_t>(index)].path;
        return true;
    };
    // Generic in the registry because each kind has its own registry class. One table gets the
    // folder under its own key; otherwise the registry loads it for all.
    auto load = [&](Kind kind, auto& registry) {
        CStringUtf8 folder;
        if (!folderOf(kind, folder))
            return;
        if (target != 0)
            loadSkinForTable(registry, skinsManagerDialogOwnerKey(target), folder);
        else
            registry.loadSkinForAll(folder);
    };
    load(kTable, Poker::gui::CClientTableSkinsManager::instance());
    load(kFelt, Poker::gui::CClientFeltSkinsManager::instance());
    load(kBackground, Poker::gui::CClientTableBackgroundSkinsManager::instance());
    load(kCardFace, Poker::gui::CClientCardsSkinsManager::instance());
    load(kCardBack, Poker::gui::CClientCardBackSkinsManager::instance());

    // Remembered for the next set-up, which returns to this row.
    m_savedClientRow = m_clientSkins->currentRow();
    // The icons are worked out again, because they depend on the client skin in use and on the
    // skins' validity.
    resetListIcons();

    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
    {
        // Sent after the loads, so a window that reacts finds the new skins in place. It carries
        // the target, 0 for all tables, and a parameter saying that several skins may have
        // changed. The queue takes ownership.
        auto notification = std::make_unique<Poker::cdm::CNotification>(kSkinsChangedNotification, target);
        notification->setIntParam(kSeveralTableSkinsChanged);
        model->notifications().push(std::move(notification));
    }
    // A choice for a single table ends here and does not become the default. Only a change for all
    // tables is stored below.
    if (target != 0)
        return;
    const CStringUtf8 content = application != nullptr ? application->contentPath() : CStringUtf8();
    saveDefault(Poker::gui::CClientTableSkinsManager::instance(), content);
    saveDefault(Poker::gui::CClientFeltSkinsManager::instance(), content);
    saveDefault(Poker::gui::CClientTableBackgroundSkinsManager::instance(), content);
    saveDefault(Poker::gui::CClientCardsSkinsManager::instance(), content);
    saveDefault(Poker::gui::CClientCardBackSkinsManager::instance(), content);
}

// Returns false after showing the error, so the caller can tell that applying failed. Nothing is
// rolled back: kinds loaded before the exception keep their new skin.
bool CSkinsManagerDialog::applyOptions()
{
    try
    {
        applySkins();
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return false;
    }
    return true;
}

// ---- Choosers ----

Poker::gui::IPokerPanel* CSkinsManagerDialog::createSkinChooser(std::int32_t skinType, std::int32_t index, bool popup)
{
    // Makes a chooser for both uses: embedded in the page, or as a pop-up registered with the page
    // as its dialogs holder. The result may be null, and callers must check it.
    CSelectSkinPanelArgs args;
    args.kind = static_cast<std::int32_t>(kind());
    args.dataModel = sink().dataModel();
    args.notificationSource = sink().pump();
    args.dialogsHolder = this;
    // The callback holds this page's plain pointer, so a chooser must not report a pick after the
    // page is gone. onClose and the destructor deal with the choosers for that reason.
    args.onChosen = [this](std::int32_t type, std::int32_t chosen) { onSkinSelected(type, chosen); };
    args.skinType = skinType;
    args.initialIndex = index;
    args.useHolder = popup;
    if (!getResLoader().hasNode(CSelectSkinPanel::defaultNode(skinType)))
        return nullptr;
    // args is a local captured by reference, so the factory has to run within this call and must
    // not be kept for later.
    return createPanel(this, [&args]() { return makeSelectSkinPanel(args); }, popup, true);
}

// Called by a chooser when a skin is picked. The chooser's type selects the kind whose button is
// shown, and the previews are then read from the new state. Exceptions are reported here and do
// not travel back into the chooser.
void CSkinsManagerDialog::onSkinSelected(std::int32_t skinType, std::int32_t index)
{
    try
    {
        switch (skinType)
        {
        case ISelectSkinPanel::kTableBackground:
            showOnlyButton(kBackground, index);
            break;
        case ISelectSkinPanel::kCardFaces:
            showOnlyButton(kCardFace, index);
            break;
        case ISelectSkinPanel::kCardBacks:
            showOnlyButton(kCardBack, index);
            break;
        default:
            break;
        }
        refreshPreviews();
    }
    catch (const std::exception& error)
    {
        reportError(error);
    }
}

// A chooser button is checkable and stands pressed while its pop-up is open. All are released
// together, so it need not be known which one opened it.
void CSkinsManagerDialog::uncheckChooserButtons()
{
    for (const auto& buttons : m_buttons)
    {
        for (const auto& button : buttons)
        {
            if (skinsManagerDialogWindowValid(button->buttonWindow()))
                button->setChecked(false);
        }
    }
}

// Asks the pop-up to hide but leaves m_popup set; unregisterPokerDialog clears it once the
// pop-up's dialog signs off. Code after this call must therefore test m_popup again.
void CSkinsManagerDialog::hidePopup()
{
    if (m_popup != nullptr && Poker::gui::IPokerPanel::isAlive(m_popup))
        m_popup->hidePanel(0);
    uncheckChooserButtons();
}

void CSkinsManagerDialog::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                                std::int32_t result)
{
    // The page is the pop-up's holder, so this is where it learns that the pop-up is going. The
    // pointer is cleared before the base class runs, and a later click can then open a new one.
    if (m_popup != nullptr && dialog == m_popup->panelDialog())
    {
        m_popup = nullptr;
        uncheckChooserButtons();
    }
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

// ---- Events ----

void CSkinsManagerDialog::reportError(const std::exception& error)
{
    // The error is logged in any case, but the box is shown only while the page has a valid
    // window.
    CStringUtf8 message("skins page: ");
    message += CStringUtf8(error.what());
    g_skinsManagerDialogLogger.log(zad::base::logging::kLevelError, message.c_str());
    if (isValid())
        showExceptionBox(error, false);
}

void CSkinsManagerDialog::onClick(Poker::scl::IButton* button)
{
    try
    {
        if (button == nullptr || !skinsManagerDialogWindowValid(button->buttonWindow()))
            return;
        const std::int32_t id = button->buttonWindow()->controlId();
        if (m_popup != nullptr)
            hidePopup();
        // kKindCount serves as "no kind": a button whose id lies in none of the three ranges opens
        // nothing.
        Kind kind = kKindCount;
        for (Kind buttonKind : {kBackground, kCardFace, kCardBack})
        {
            // The range is half open, from firstId up to but not including firstId +
            // kMaxKindControls. The ranges of the kinds must not overlap, or the later kind in the
            // loop would win.
            if (id >= spec(buttonKind).firstId && id < spec(buttonKind).firstId + kMaxKindControls)
                kind = buttonKind;
        }
        if (kind == kKindCount)
            return;
        // The old pop-up closes from its own hide; a new one waits for that.
        if (m_popup != nullptr)
        {
            hidePopup();
            return;
        }
        // The pick shown on the page is passed on, so the pop-up opens on the same skin. The
        // pointer is stored before showPanel, so events during showing already find the pop-up.
        m_popup = createSkinChooser(spec(kind).chooserType, selectedIndex(kind), true);
        if (m_popup != nullptr)
            m_popup->showPanel();
    }
    catch (const std::exception& error)
    {
        reportError(error);
    }
}

void CSkinsManagerDialog::onCheck(Poker::scl::ICheckBox* checkBox)
{
    try
    {
        // Finds out whether the box is a table box, which brings its felt and background along.
        // Any other box of the page matches nothing here and just leads to the refresh.
        for (std::size_t i = 0; i < m_tableBoxes.size(); ++i)
        {
            if (m_tableBoxes[i].get() == checkBox)
                applyTableDefaults(i);
        }
        refreshPreviews();
        hidePopup();
    }
    catch (const std::exception& error)
    {
        reportError(error);
    }
}

// Previews are drawn only while a row is selected, so a change of row has to draw them again.
void CSkinsManagerDialog::onSelChange(Poker::scl::CListBox*, std::int32_t)
{
    try
    {
        refreshPreviews();
    }
    catch (const std::exception& error)
    {
        reportError(error);
    }
}

// Nothing to do for a plain click; a change of row arrives through onSelChange.
void CSkinsManagerDialog::onRowClick(Poker::scl::CListBox*, std::int32_t)
{
}

void CSkinsManagerDialog::onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right)
{
    // A press on the page outside the pop-up closes it. The base class is called outside the
    // guarded part, so it gets the event too.
    zad::base::callGuarded("CSkinsManagerDialog::onMouseDown", [this] {
        if (m_popup != nullptr)
            hidePopup();
    });
    COptionsDialogPage::onMouseDown(pos, left, right);
}

void CSkinsManagerDialog::formActivated(bool active, bool isActiveForm)
{
    COptionsDialogPage::formActivated(active, isActiveForm);
    zad::base::callGuarded("CSkinsManagerDialog::formActivated", [&] {
        // Not while the page is being built from its skin: its own windows come and go then.
        if (active || m_popup == nullptr || isInSetup() || QApplication::activeModalWidget() != nullptr)
            return;
        QWidget* activeWindow = QApplication::activeWindow();
        QWidget* own = widget() != nullptr ? widget()->window() : nullptr;
        // Qt gives a null active window when no window of this application has the focus. The
        // pop-up then stays open, and it closes only when another window of the application
        // becomes active.
        if (activeWindow != nullptr && activeWindow != own)
            hidePopup();
    });
}

// ---- Close ----

void CSkinsManagerDialog::bringOwnerToFront()
{
    // Brings forward the window the page belongs to: the owner's table if it is found, otherwise
    // the main dialog. Without an application nothing happens.
    IOptionsApplication* application = optionsApplication();
    if (application == nullptr)
        return;
    Poker::gui::IPokerDialog* target = nullptr;
    Poker::gui::CPokerDialogsHolder* holder = application->dialogsHolder();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (m_owner != 0 && holder != nullptr)
    {
        bool fastFold = false;
        // The flag is part of the table window's key, so it must be read from the table's data
        // first. Without a data model it counts as false.
        if (model != nullptr)
            fastFold = (model->tables().getTableInfo(m_owner).m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
        target = holder->findPokerDialog(Poker::gui::makeTableWindowKey(fastFold, m_owner, false, 0), false);
    }
    if (target == nullptr)
        target = application->mainDialog();
    // The dialog may have been destroyed meanwhile, so it is checked for life before the cast uses
    // it.
    if (target != nullptr && Poker::gui::IPokerDialog::isAlive(target))
    {
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(target))
            form->bringToFront(true);
    }
}

void CSkinsManagerDialog::onClose(std::int32_t result)
{
    zad::base::callGuarded("CSkinsManagerDialog::onClose", [&] {
        if (m_popup != nullptr)
        {
            // A copy is kept because close can lead to unregisterPokerDialog, which sets m_popup
            // to null in the middle of this block. Comparing the two afterwards tells whether that
            // happened.
            Poker::gui::IPokerPanel* popup = m_popup;
            if (Poker::gui::IPokerPanel::isAlive(popup) && skinsManagerDialogWindowValid(popup->panelWindow()))
                popup->panelForm()->close(-1);
            // Its close unregisters it and it deletes itself; one that could not close goes here.
            if (m_popup == popup && Poker::gui::IPokerPanel::isAlive(popup))
                delete popup;
            m_popup = nullptr;
        }
        for (Poker::gui::IPokerPanel*& chooser : m_embedded)
            destroyPanel(chooser);
        bringOwnerToFront();
    });
    // Runs last, after the choosers are gone and the owner is in front, and outside the guarded
    // part.
    COptionsDialogPage::onClose(result);
}

// ---- Making ----

CSkinsManagerDialog* getSkinsManagerDialog(Poker::scl::IWindow*, std::uint32_t owner, const CStringUtf8& nodePath)
{
    // One page per owner: a live page is returned as it is, and nodePath then has no effect.
    if (CSkinsManagerDialog* page = CSkinsManagerDialog::find(owner))
        return page;
    IOptionsApplication* application = optionsApplication();
    // The constructor enters the page in the map, so the next call for this owner finds it.
    // Without an application the page gets a null data model and a null pump.
    return new CSkinsManagerDialog(application != nullptr ? application->dataModel() : nullptr,
                                   application != nullptr ? application->notificationPump() : nullptr, owner,
                                   nodePath);
}

}  // namespace Poker::forms
