/*
 * Edits the table hot keys and stores them only when no two listed edits hold the same text.
 * initDialog copies the stored record into m_hotKeys, lists the live edits in m_keyEdits and fills
 * the controls; exchangeDialogData then moves values between controls and m_hotKeys in either
 * direction. onChange turns back a clashing key as it is entered, and applyOptions and
 * applyOnClose check once more before writing. The write lays this page's fields over the record
 * the options hold at that moment. The shared m_filling flag keeps the page's own text changes
 * from being handled as the player's.
 */
#include "options/hot_keys_dialog.h"

#include <exception>
#include <utility>

#include "app/game_options_holder.h"
#include "app/persistent_game_options.h"
#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "options/options_application.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The page constructed last, or null. It is borrowed: the constructor sets it and the destructor
// clears it.
CHotKeysDialog* g_page = nullptr;

// Each row pairs a skin node with its text key. The constructor makes one label per row and
// setupControls matches them by index, so a new row needs no other change.
const char* const kLabels[][2] = {
    {"/st-actions", "dlg.hot-keys.st-actions"},
    {"/st-check", "dlg.hot-keys.st-check"},
    {"/st-fold", "dlg.hot-keys.st-fold"},
    {"/st-bet", "dlg.hot-keys.st-bet"},
    {"/st-call", "dlg.hot-keys.st-call"},
    {"/st-allin", "dlg.hot-keys.st-allin"},
    {"/st-bet-amount", "dlg.hot-keys.st-bet-amount"},
    {"/st-increment-bet-amount", "dlg.hot-keys.st-increment-bet-amount"},
    {"/st-decrement-bet-amount", "dlg.hot-keys.st-decrement-bet-amount"},
    {"/st-tables-layout", "dlg.hot-keys.st-tables-layout"},
    {"/st-tables-layout-cascade", "dlg.hot-keys.st-tables-layout-cascade"},
    {"/st-tables-layout-tile", "dlg.hot-keys.st-tables-layout-tile"},
    {"/st-tables-managment", "dlg.hot-keys.st-tables-management"},
};
const char* const kDividers[] = {"/st-actions-h-divider", "/st-actions-v-divider", "/st-bet-amount-divider",
                                 "/st-tables-layout-divider", "/st-tables-management-divider"};
// The key edits in the order of their ids, 13003 to 13011.
const char* const kEditNodes[] = {"/ed-check-hot-key",
                                  "/ed-fold-hot-key",
                                  "/ed-bet-hot-key",
                                  "/ed-call-hot-key",
                                  "/ed-all-in-hot-key",
                                  "/ed-increment-bet-amount-hot-key",
                                  "/ed-decrement-bet-amount-hot-key",
                                  "/ed-tables-layout-tile",
                                  "/ed-tables-layout-cascade"};
// An edit's id is 13003 plus its index in this table, so entries must keep their order. The extra
// entry edit is not in the table; it sits one past the end of these nine, at index 9 of m_edits.
constexpr std::size_t kKeyEditCount = sizeof(kEditNodes) / sizeof(kEditNodes[0]);
// The comparison order: check, fold, bet, call, all-in, tile, cascade, bet amount up and down.
const std::int32_t kCompareOrder[] = {13003, 13004, 13005, 13006, 13007, 13010, 13011, 13008, 13009};

// The record's key of an edit.
CStringUtf8 Poker::gui::CTableHotKeys::*keyMember(std::int32_t id)
{
    using Keys = Poker::gui::CTableHotKeys;
    // A pointer to member, not to a value, lets the same mapping serve both m_hotKeys and the
    // merged copy that is written. An id without a key gives null, which callers test for.
    switch (id)
    {
    case CHotKeysDialog::kCheckKeyId:
        return &Keys::m_check;
    case CHotKeysDialog::kFoldKeyId:
        return &Keys::m_fold;
    case CHotKeysDialog::kBetKeyId:
        return &Keys::m_bet;
    case CHotKeysDialog::kCallKeyId:
        return &Keys::m_call;
    case CHotKeysDialog::kAllInKeyId:
        return &Keys::m_allIn;
    case CHotKeysDialog::kIncrementKeyId:
        return &Keys::m_incrementBetAmount;
    case CHotKeysDialog::kDecrementKeyId:
        return &Keys::m_decrementBetAmount;
    case CHotKeysDialog::kTileKeyId:
        return &Keys::m_tableTile;
    case CHotKeysDialog::kCascadeKeyId:
        return &Keys::m_tableCascade;
    case CHotKeysDialog::kExtraEntryKeyId:
        return &Keys::m_extraEntry;
    default:
        return nullptr;
    }
}

}  // namespace

CHotKeysDialog::CHotKeysDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                               const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath)
{
    auto* checks = static_cast<Poker::scl::ICheckBoxEvents*>(this);
    auto* edits = static_cast<Poker::scl::IEditEvents*>(this);
    m_chkUseHotKeys = std::make_unique<Poker::scl::CWidgetCheckBox>(checks);
    m_chkUseAutoBet = std::make_unique<Poker::scl::CWidgetCheckBox>(checks);
    for (std::size_t i = 0; i < sizeof(kLabels) / sizeof(kLabels[0]); ++i)
        m_labels.push_back(std::make_unique<Poker::scl::CWidgetStatic>(nullptr));
    for (std::size_t i = 0; i < sizeof(kDividers) / sizeof(kDividers[0]); ++i)
        m_dividers.push_back(std::make_unique<Poker::scl::CWidgetStatic>(nullptr));
    m_stExtraEntry = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    for (std::size_t i = 0; i < kKeyEditCount + 1; ++i)
        m_edits.push_back(std::make_unique<Poker::scl::CWidgetEdit>(edits, false));
    g_page = this;
}

CHotKeysDialog::~CHotKeysDialog()
{
    // Only the registered page clears the pointer; destroying an older page must not drop a newer
    // one that has taken its place.
    if (g_page == this)
        g_page = nullptr;
}

CHotKeysDialog* CHotKeysDialog::instance() noexcept
{
    return g_page;
}

// Hands back the existing page if there is one, and then nodePath is not used. Without an options
// application there is no data model to build on, and the result is null.
CHotKeysDialog* createHotKeysPage(const CStringUtf8& nodePath)
{
    if (CHotKeysDialog* page = CHotKeysDialog::instance())
        return page;
    IOptionsApplication* application = optionsApplication();
    if (application == nullptr)
        return nullptr;
    return new CHotKeysDialog(application->dataModel(), application->notificationPump(), nodePath);
}

CStringUtf8 CHotKeysDialog::getCaptionText() const
{
    return getString("dlg.hot-keys.st-caption");
}

Poker::scl::CWidgetEdit* CHotKeysDialog::keyEdit(std::int32_t id) const
{
    // The ids are consecutive, so the index is the distance from the first: 13005 minus 13003
    // gives 2, the bet edit.
    if (id >= kCheckKeyId && id <= kCascadeKeyId)
        return m_edits[static_cast<std::size_t>(id - kCheckKeyId)].get();
    if (id == kExtraEntryKeyId)
        return m_edits[kKeyEditCount].get();
    return nullptr;
}

Poker::scl::CWidgetCheckBox* CHotKeysDialog::checkBox(std::int32_t id) const
{
    return id == kUseHotKeysId ? m_chkUseHotKeys.get() : id == kUseAutoBetId ? m_chkUseAutoBet.get() : nullptr;
}

// The result points into m_hotKeys, so writing through it changes the page's working copy and not
// the stored options.
CStringUtf8* CHotKeysDialog::keyField(std::int32_t id)
{
    CStringUtf8 Poker::gui::CTableHotKeys::*member = keyMember(id);
    return member != nullptr ? &(m_hotKeys.*member) : nullptr;
}

void CHotKeysDialog::setupControls()
{
    COptionsDialogPage::setupControls();
    setText(getString("dlg.hot-keys.caption"));
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        loader.applyStaticProperties(this, -1, node + kLabels[i][0], 0, getString(kLabels[i][1]), *m_labels[i]);
    loader.applyCheckBoxProperties(this, kUseHotKeysId, node + "/chk-use-hot-keys", 0,
                                   getString("dlg.hot-keys.chk-use-hot-keys"), *m_chkUseHotKeys);
    loader.applyCheckBoxProperties(this, kUseAutoBetId, node + "/chk-use-auto-bet", 0,
                                   getString("dlg.hot-keys.chk-use-auto-bet"), *m_chkUseAutoBet);
    for (std::size_t i = 0; i < m_dividers.size(); ++i)
        loader.applyStaticProperties(this, -1, node + kDividers[i], 0, CStringUtf8(), *m_dividers[i]);
    // Text changes raised while the edits are being set up must not reach the duplicate check, as
    // the page is not filled yet.
    m_filling = true;
    for (std::size_t i = 0; i < kKeyEditCount; ++i)
        loader.applyEditProperties(this, kCheckKeyId + static_cast<std::int32_t>(i), node + kEditNodes[i], 0,
                                   CStringUtf8(), *m_edits[i]);
    // The extra entry needs both its label and its edit in the skin. If either is missing neither
    // is set up, and later loops pass over the edit because it is not valid.
    if (loader.hasNode(node + "/st-extra-entry-hot-key") && loader.hasNode(node + "/ed-extra-entry-hot-key"))
    {
        loader.applyStaticProperties(this, -1, node + "/st-extra-entry-hot-key", 0,
                                     getString("dlg.hot-keys.st-extra-entry-hot-key"), *m_stExtraEntry);
        loader.applyEditProperties(this, kExtraEntryKeyId, node + "/ed-extra-entry-hot-key", 0, CStringUtf8(),
                                   *m_edits[kKeyEditCount]);
    }
    m_filling = false;
}

void CHotKeysDialog::initDialog()
{
    try
    {
        COptionsDialogPage::initDialog();
        if (!isValid())
            return;
        if (IOptionsApplication* application = optionsApplication())
            m_hotKeys = application->gameOptions().tableHotKeys();
        // Cleared first so that a second run does not list an edit twice; it would then match
        // itself in checkDuplicateKeys and be reported as a clash.
        m_keyEdits.clear();
        for (std::int32_t id : kCompareOrder)
        {
            if (keyEdit(id)->isValid())
                m_keyEdits.push_back(keyEdit(id));
        }
        // Added last, so when it clashes with another edit, it is the extra entry that gets the
        // focus.
        if (keyEdit(kExtraEntryKeyId)->isValid())
            m_keyEdits.push_back(keyEdit(kExtraEntryKeyId));
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, true);
        // When loading fails the page closes and returns before the controls are filled from an
        // incomplete state.
        if (isValid())
            close(0);
        return;
    }
    exchangeDialogData(false);
    for (Poker::scl::CWidgetEdit* edit : m_keyEdits)
    {
        // The two bet amount edits get their own set of key classes; the rest share the general
        // one.
        const std::int32_t id = edit->controlId();
        edit->setHotKeyMode(true, id == kIncrementKeyId || id == kDecrementKeyId ? kBetAmountKeyClasses : kKeyClasses);
    }
    updateCaption();
}

// Both paths return true, so the result tells nothing about duplicates; callers that care run
// checkDuplicateKeys themselves.
bool CHotKeysDialog::exchangeDialogData(bool save)
{
    if (!isValid())
        return true;
    const auto exchange = [save](Poker::scl::CWidgetCheckBox& box, bool& member) {
        if (!box.isValid())
            return;
        if (save)
            member = box.isChecked();
        else
            box.setChecked(member, false);
    };
    exchange(*m_chkUseHotKeys, m_hotKeys.m_useHotKeys);
    exchange(*m_chkUseAutoBet, m_hotKeys.m_useAutoBet);
    // The previous flag is kept and put back, so a call made while the page is already filling
    // does not end that state early. During a load the flag is on, as setText would otherwise set
    // off onChange.
    const bool filling = m_filling;
    m_filling = !save;
    for (auto& edit : m_edits)
    {
        if (!edit->isValid())
            continue;
        CStringUtf8* field = keyField(edit->controlId());
        if (field == nullptr)
            continue;
        if (save)
            *field = edit->text();
        else
            edit->setText(*field);
    }
    m_filling = filling;
    return true;
}

void CHotKeysDialog::updateCaption()
{
    COptionsDialogPage::updateCaption();
    // The state comes from m_hotKeys, not from the check box, so whoever reacts to the box has to
    // store the controls first, as onCheck does.
    const bool on = m_hotKeys.m_useHotKeys;
    const auto enable = [on](Poker::scl::IWindow* window) {
        if (window->isValid())
            window->setEnabled(on);
    };
    for (auto& label : m_labels)
        enable(label.get());
    for (auto& divider : m_dividers)
        enable(divider.get());
    enable(m_stExtraEntry.get());
    for (auto& edit : m_edits)
        enable(edit.get());
    // The main switch itself is not among the controls disabled here; otherwise it could not be
    // turned on again.
    enable(m_chkUseAutoBet.get());
}

void CHotKeysDialog::onCheck(Poker::scl::ICheckBox*)
{
    zad::base::callGuarded("CHotKeysDialog::onCheck", [this] {
        // This stores the key edits as well as the boxes, so the keys now shown become the ones
        // onChange goes back to after a clash.
        exchangeDialogData(true);
        updateCaption();
    });
}

// Compares the texts now in the controls, each pair once, and stops at the first match. The focus
// goes to the later edit in the comparison order: if check and tile hold the same key, tile gets
// it, whichever of them was changed.
bool CHotKeysDialog::checkDuplicateKeys()
{
    for (std::size_t i = 0; i < m_keyEdits.size(); ++i)
    {
        const CStringUtf8 first = m_keyEdits[i]->text();
        for (std::size_t j = i + 1; j < m_keyEdits.size(); ++j)
        {
            if (m_keyEdits[j]->text() != first)
                continue;
            showError(getString("dlg.hot-keys.msg-box.error.duplicate-keys"),
                      getString("dlg.hot-keys.msg-box.error.duplicate-keys.caption"));
            m_keyEdits[j]->setFocus();
            return false;
        }
    }
    return true;
}

void CHotKeysDialog::onChange(Poker::scl::IEdit* edit)
{
    if (m_filling || edit == nullptr)
        return;
    zad::base::callGuarded("CHotKeysDialog::onChange", [&] {
        // A key without a clash is not stored here; it stays in the edit until the next
        // exchangeDialogData(true). With "A" stored for check and "B" for fold, entering "B" for
        // check shows the error and puts "A" back.
        if (checkDuplicateKeys())
            return;
        // The key the edit had when the page last read or stored its controls.
        Poker::scl::IWindow* window = edit->editWindow();
        const CStringUtf8* field = keyField(window->controlId());
        if (field == nullptr || !window->isValid())
            return;
        // Without the flag, putting the old key back would come in here again as a new change.
        m_filling = true;
        window->setText(*field);
        m_filling = false;
    });
}

Poker::gui::CTableHotKeys CHotKeysDialog::mergedRecord() const
{
    IOptionsApplication* application = optionsApplication();
    // Starts from the record as the options hold it now, not as it was when the page opened.
    // Without an application the page's own copy serves instead.
    Poker::gui::CTableHotKeys merged = application != nullptr ? application->gameOptions().tableHotKeys() : m_hotKeys;
    // Only this page's fields: the frame switches and colours belong to the special capabilities
    // page, which may have applied its own in the same OK.
    merged.m_useHotKeys = m_hotKeys.m_useHotKeys;
    merged.m_useAutoBet = m_hotKeys.m_useAutoBet;
    for (const auto& edit : m_edits)
    {
        // An edit the skin does not show leaves its key as stored, so a skin without the extra
        // entry does not wipe that key.
        if (!edit->isValid())
            continue;
        if (CStringUtf8 Poker::gui::CTableHotKeys::*member = keyMember(edit->controlId()))
            merged.*member = m_hotKeys.*member;
    }
    return merged;
}

void CHotKeysDialog::writeOptions()
{
    if (IOptionsApplication* application = optionsApplication())
        application->gameOptions().setTableHotKeys(mergedRecord());
}

bool CHotKeysDialog::applyOptions()
{
    try
    {
        // The controls are read into m_hotKeys before the check, because mergedRecord takes its
        // values from there. On a duplicate or an exception the result is false, which tells the
        // caller that the options were not applied.
        exchangeDialogData(true);
        if (!checkDuplicateKeys())
            return false;
        writeOptions();
        return true;
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return false;
    }
}

// There is no result to refuse the close with: if two edits clash, the player sees the error and
// this page's changes are not written.
void CHotKeysDialog::applyOnClose()
{
    exchangeDialogData(true);
    if (checkDuplicateKeys())
        writeOptions();
}

}  // namespace Poker::forms
