/*
 * Runs the form that creates a poker table: a draft table description is filled from the server's
 * configuration, edited through skinned controls, checked and sent as a create request. Edits and
 * check boxes are copied to and from the draft in one exchange step, while the combo boxes write
 * into it as soon as an item is picked. After each pick a refresh compares the draft with a
 * snapshot of its previous state and adjusts pot type, stakes, seats and visible rows. Create and
 * Save as template share one path of validating, sending and waiting; the reply comes back as a
 * notification and either unlocks the form or leads to closing the host. The template base works
 * without knowing the combo boxes, and the desktop class adds them, so its overrides call the base
 * first.
 */
#include "lobby/dialogs/table_creation_desktop_panel.h"

#include <QComboBox>
#include <QString>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/manager/manager_log.h"
#include "app/ui_idiom.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "config/core/string_bundle.h"
#include "config/currency_cache.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "scl/form.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "utils/card_texts.h"
#include "utils/skinned/value_list_combos.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The applier's flag that creates a control hidden, and the button style of the form.
constexpr std::uint32_t kHiddenFlag = 64;
constexpr std::uint32_t kTableCreationDesktopPanelButtonStyle = 11;
// Controls of the host that follow the Create button.
constexpr std::int32_t kHostCreateId = 1;
constexpr std::int32_t kHostApplyId = 5;
// The order here is the order of the items in the list; each mode is also the item's data, by
// which the current one is found again.
constexpr std::int32_t kRunItTwiceModes[] = {'_', 'P', 'A', 'S'};

// Accepts null, so that callers can pass on a control that may not exist.
bool windowValid(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The constructors create the control objects without a window; a window comes only when
// setupControls applies a skin node to them. In this code the test therefore mostly asks whether
// the current skin has that row, and every use of an optional control has to pass it first.
template <typename T>
bool valid(const std::unique_ptr<T>& control)
{
    return control != nullptr && control->isValid();
}

// Code points of a UTF-8 text (odd bytes count one each).
std::size_t codePoints(const CStringUtf8& text)
{
    // UCS-4 gives one unit per code point, where the byte length or the UTF-16 length would count
    // more. A four-byte emoji counts 1 here, though it has 4 bytes and takes 2 QString units.
    return static_cast<std::size_t>(
        QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).toUcs4().size());
}

// Clamps before the cast: a configured length of 4000000000 would not fit an int, and here it
// becomes 32767. Smaller values pass unchanged, 0 included.
int editLength(std::uint32_t length)
{
    return static_cast<int>(std::min<std::uint32_t>(length, 32767));
}

// Gives the Qt widget behind the wrapper for the fill and select helpers, which work on QComboBox.
// The result is null when the list has no window or its object is of another class.
QComboBox* qcombo(const std::unique_ptr<Poker::scl::CWidgetComboBox>& combo)
{
    if (!valid(combo))
        return nullptr;
    return qobject_cast<QComboBox*>(combo->object());
}

// Twice the low bet, or false when it does not fit 64 bits.
bool doubled(std::int64_t low, std::int64_t& high)
{
    // Tests by halving the limit, since doubling first would already overflow. The largest
    // accepted value is 4611686018427387903, whose double is one below the 64-bit maximum. On
    // refusal the output stays untouched, so callers keep their former high bet.
    if (low < 0 || low > std::numeric_limits<std::int64_t>::max() / 2)
        return false;
    high = 2 * low;
    return true;
}

}  // namespace

// ---- ITableCreationPanelBase ----

bool ITableCreationPanelBase::isOpenFaceGame(std::int32_t gameType)
{
    // The three game groups are nested: every pineapple type is also an open face type, and every
    // open face type is also a Chinese one. refreshDependentFields relies on this when it compares
    // the groups before and after a change.
    return gameType == 'F' || gameType == 'I' || gameType == 'L' || gameType == 'M' || gameType == 'U';
}

bool ITableCreationPanelBase::isChineseGame(std::int32_t gameType)
{
    // 'N' is the one Chinese type that is not open face; it alone lets the user choose a scoring
    // method.
    return gameType == 'N' || isOpenFaceGame(gameType);
}

bool ITableCreationPanelBase::isPineappleGame(std::int32_t gameType)
{
    // These types get three seats by default, the other Chinese types four.
    return gameType == 'I' || gameType == 'L' || gameType == 'M';
}

bool ITableCreationPanelBase::isOmahaGame(std::int32_t gameType)
{
    // Entering this group sets the pot type to 'P', and leaving it for a game with blinds resets
    // it to 'U'; see adjustPotTypeForGameChange.
    return gameType == 'G' || gameType == 'O' || gameType == 'P' || gameType == 'X' || gameType == '[' ||
           gameType == ']';
}

ITableCreationPanelBase::ITableCreationPanelBase(Poker::gui::IPokerDialog* host, std::int32_t gameType) : m_host(host)
{
    // A host that passes 0 as the game type gets 'H'. The type must be set here, because
    // applyDefaults already reads it for the stakes and the seats.
    m_tableInfo.m_gameType = gameType != 0 ? gameType : 'H';
}

ITableCreationPanelBase::~ITableCreationPanelBase() = default;

// ---- CTableCreationPanelBaseImpl ----

template <typename B>
CTableCreationPanelBaseImpl<B>::CTableCreationPanelBaseImpl(Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump,
                                                            Poker::gui::IPokerDialog* host, std::int32_t gameType)
    : B(model, pump, nullptr, true), ITableCreationPanelBase(host, gameType)
{
    B::setAutoDelete(false);
    // One listener pointer serves the edits, check boxes and buttons, so their events all arrive
    // at this object.
    auto* events = static_cast<ITableCreationPanelBase*>(this);
    for (auto* label : {&m_stName, &m_stPassword, &m_stPasswordConfirm, &m_stTag, &m_stGameType, &m_stMoneyType,
                        &m_stLowBet, &m_stNumPlayers, &m_stTableSpeed, &m_stPotType, &m_stRakeScheme,
                        &m_stScoringMethod, &m_stMixedGameType, &m_stStraddle, &m_stRestraddle, &m_stAllInFold,
                        &m_stRunItTwice, &m_stAnonymous, &m_stMinBuyIn, &m_stMaxBuyIn, &m_stNumTables,
                        &m_stInsurance})
        *label = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_eName = std::make_unique<Poker::scl::CWidgetEdit>(events, false);
    m_ePassword = std::make_unique<Poker::scl::CWidgetEdit>(events, true);
    m_ePasswordConfirm = std::make_unique<Poker::scl::CWidgetEdit>(events, true);
    m_eTag = std::make_unique<Poker::scl::CWidgetEdit>(events, false);
    for (auto* check : {&m_chkRequireTag, &m_chkStraddle, &m_chkRestraddle, &m_chkAllInFold, &m_chkRunItTwice,
                        &m_chkAnonymous, &m_chkInsurance})
        *check = std::make_unique<Poker::scl::CWidgetCheckBox>(events);
    for (auto* button : {&m_btnCreate, &m_btnCancel, &m_btnSaveTemplate})
        *button = std::make_unique<Poker::scl::CWidgetButton>(events, false, false);
    // Runs while a subclass is not yet constructed, so nothing called from here may touch a
    // subclass's controls.
    applyDefaults();
}

template <typename B>
CTableCreationPanelBaseImpl<B>::~CTableCreationPanelBaseImpl()
{
    B::killAllTimers();
}

// The root of all node names of the form. A row exists only if the chosen skin has its node, so
// the phone and the desktop skin can offer different fields.
template <typename B>
CStringUtf8 CTableCreationPanelBaseImpl<B>::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/createtable_xphone") : CStringUtf8("/createtable");
}

// Also serves as the title of the warning boxes that reportError shows.
template <typename B>
CStringUtf8 CTableCreationPanelBaseImpl<B>::getCaptionText() const
{
    return B::getString("dlg.modify-table.caption");
}

template <typename B>
bool CTableCreationPanelBaseImpl<B>::hasNode(const char* name)
{
    return B::getResLoader().hasNode(getSkinNodeName() + name);
}

// Fills the draft without touching any control; initDialog copies it to the window later. Without
// a data model the values are those of a default-constructed configuration, with blinds 1 and 2
// and money type '_'.
template <typename B>
void CTableCreationPanelBaseImpl<B>::applyDefaults()
{
    Poker::cdm::CClientDataModel* data = model();
    CMiniConfigValues values;
    if (data != nullptr)
        values = data->miniConfig().values();
    Poker::CTableInfo& info = m_tableInfo;
    info.m_name = CStringUtf8();
    info.m_mixedGameTypeName = CStringUtf8();
    if (!values.mixedGames.mixedGames().empty())
        info.m_mixedGameTypeName = values.mixedGames.mixedGames().front().name;
    info.m_potType = 'U';
    // Takes the middle entry, the upper one of the two when the count is even: of three speeds
    // index 1, of four index 2. An empty list leaves the speed as it was.
    if (!values.TableAllowedSpeeds.empty())
        info.m_speed = values.TableAllowedSpeeds[values.TableAllowedSpeeds.size() / 2];
    // The first stake whose double fits; a server stake that does not is refused.
    std::int64_t low = 1;
    // The pair 1 and 2 stays in force when there is no model, the stakes list is empty or every
    // stake in it was refused.
    std::int64_t high = 2;
    if (data != nullptr)
    {
        for (const std::int64_t stake : data->miniConfig().allowedStakesForGameType(info.m_gameType, false))
        {
            std::int64_t twice = 0;
            if (doubled(stake, twice))
            {
                low = stake;
                high = twice;
                break;
            }
            Poker::cc::managerlog::logWarning("TableCreation: stake " + std::to_string(stake) + " refused, its double overflows");
        }
    }
    info.m_blinds = {low, high};
    info.m_moneyType = data != nullptr ? data->currencies().defaultMoneyType() : '_';
    // The buy-in in big blinds times the high bet; an empty list or a product beyond 64 bits
    // leaves both amounts 0.
    info.m_minBuyinAmount = 0;
    info.m_maxBuyinAmount = 0;
    const std::vector<std::uint32_t>& buyIns = values.TableAllowedBuyInsInBB;
    if (buyIns.empty())
    {
        Poker::cc::managerlog::logWarning("TableCreation: the server sent no TableAllowedBuyInsInBB; buy-ins are 0");
    }
    else
    {
        // The middle entry of the list is used for both the minimum and the maximum. With 50, 100
        // and 200 big blinds and a high bet of 2 the choice is 100, and both amounts become 200.
        const std::int64_t inBigBlinds = buyIns[buyIns.size() / 2];
        // The zero test comes first because the overflow check divides by this number. Dividing
        // the limit avoids the overflow that multiplying first would cause; a choice of 0 passes
        // and gives a buy-in of 0.
        if (inBigBlinds != 0 && high > std::numeric_limits<std::int64_t>::max() / inBigBlinds)
            Poker::cc::managerlog::logWarning("TableCreation: the buy-in overflows; buy-ins are 0");
        else
            info.m_minBuyinAmount = info.m_maxBuyinAmount = inBigBlinds * high;
    }
    m_requestSent = false;
    // The number of create replies still awaited before the panel may close; onCreateReply counts
    // it down.
    m_pendingReplies = 1;
    m_password = CStringUtf8();
    m_passwordConfirmation = CStringUtf8();
    // The qualified name pins the call to this class's version, which writes only the draft. A
    // subclass's version also refills a list, and during construction that list does not exist
    // yet.
    CTableCreationPanelBaseImpl::applyDefaultSeats();
    // Draft and snapshot start out equal, so the first refresh sees no change of game and keeps
    // the defaults chosen above.
    m_previousTableInfo = m_tableInfo;
}

// Sets the seat count by game group: 4 for 'F', 'N' and 'U', 3 for the pineapple types, otherwise
// the middle of the configured list, such as 6 out of 2, 6 and 9. The list is asked for with game
// type 0, the same one that refillSeats offers. Without a model or with an empty list the old
// count stays.
template <typename B>
void CTableCreationPanelBaseImpl<B>::applyDefaultSeats()
{
    Poker::CTableInfo& info = m_tableInfo;
    const std::int32_t gameType = info.m_gameType;
    if (gameType == 'F' || gameType == 'N' || gameType == 'U')
    {
        info.m_seats = 4;
        return;
    }
    if (isPineappleGame(gameType))
    {
        info.m_seats = 3;
        return;
    }
    if (Poker::cdm::CClientDataModel* data = model())
    {
        const std::vector<std::uint32_t> seats = data->miniConfig().allowedSeatsForGameType(0);
        if (!seats.empty())
            info.m_seats = seats[seats.size() / 2];
    }
}

// Gives windows to the controls whose nodes the skin has. Later code reads the presence of a
// label's window as the presence of its whole row, so within a row the label comes before its
// field.
template <typename B>
void CTableCreationPanelBaseImpl<B>::setupControls()
{
    B::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = B::getResLoader();
    // A null key means an empty text at first, for a label whose wording is decided later.
    const auto label = [&](std::unique_ptr<Poker::scl::CWidgetStatic>& control, const char* name, const char* key,
                           std::uint32_t flags) {
        loader.applyStaticProperties(this, -1, node + name, flags, key != nullptr ? B::getString(key) : CStringUtf8(),
                                     *control);
    };
    const auto optionalLabel = [&](std::unique_ptr<Poker::scl::CWidgetStatic>& control, const char* name,
                                   const char* key, std::uint32_t flags) {
        if (loader.hasNode(node + name))
            label(control, name, key, flags);
    };
    const auto edit = [&](std::unique_ptr<Poker::scl::CWidgetEdit>& control, std::int32_t id, const char* name,
                          const char* placeholder) {
        loader.applyEditProperties(this, id, node + name, 0, CStringUtf8(), *control);
        // The string may come from the dialog's own lookup or from the global one; when neither
        // has it, the edit gets no placeholder.
        if (B::hasString(placeholder) || ::hasString(placeholder))
            control->setPlaceholderText(B::getString(placeholder));
    };
    // A check box carries its text only when its label has no window.
    const auto checkRow = [&](std::unique_ptr<Poker::scl::CWidgetStatic>& rowLabel,
                              std::unique_ptr<Poker::scl::CWidgetCheckBox>& check, std::int32_t id, const char* base,
                              const char* key) {
        // The label has to be applied before the check box, because the check box's text depends
        // on whether the label got its window.
        const std::string name(base);
        if (loader.hasNode(node + ("/st-" + name).c_str()))
            label(rowLabel, ("/st-" + name).c_str(), key, 0);
        if (loader.hasNode(node + ("/chk-" + name).c_str()))
            loader.applyCheckBoxProperties(this, id, node + ("/chk-" + name).c_str(), 0,
                                           valid(rowLabel) ? CStringUtf8() : B::getString(key), *check);
    };

    label(m_stName, "/st-name", "dlg.modify-table.table-name", 0);
    edit(m_eName, kNameId, "/e-name", "dlg.modify-table.table-name-placeholder");
    optionalLabel(m_stPassword, "/st-password", "dlg.modify-table.password", 0);
    // The password label decides for the whole block. Without its node neither password edit gets
    // a window, and validate skips the password checks by testing the same label.
    if (valid(m_stPassword))
    {
        edit(m_ePassword, kPasswordId, "/e-password", "dlg.modify-table.password-placeholder");
        optionalLabel(m_stPasswordConfirm, "/st-password-confirm", "dlg.modify-table.confirm", 0);
        if (valid(m_stPasswordConfirm))
            edit(m_ePasswordConfirm, kPasswordConfirmId, "/e-password-confirm", "dlg.modify-table.confirm-placeholder");
    }
    if (loader.hasNode(node + "/chk-require-tag"))
    {
        loader.applyCheckBoxProperties(this, kRequireTagId, node + "/chk-require-tag", 0,
                                       B::getString("dlg.modify-table.require-tag"), *m_chkRequireTag);
        label(m_stTag, "/st-tag", "dlg.modify-table.tag", 0);
        edit(m_eTag, kTagId, "/e-tag", "dlg.modify-table.tag-placeholder");
    }
    label(m_stGameType, "/st-game-type", "dlg.modify-table.game-type", 0);
    Poker::cdm::CClientDataModel* data = model();
    // When real money is not visible the label gets no window, and the desktop class then leaves
    // out the money type list as well. The draft keeps its default money type.
    if (data != nullptr && data->isRealMoneyVisible())
        optionalLabel(m_stMoneyType, "/st-money-type", "dlg.modify-table.money-type", 0);
    // No text yet: refreshDependentFields sets it, as it reads unit cost for Chinese games and low
    // bet for the others.
    label(m_stLowBet, "/st-low-bet", nullptr, 0);
    label(m_stNumPlayers, "/st-num-players", "dlg.modify-table.num-plrs", 0);
    optionalLabel(m_stTableSpeed, "/st-table-speed", "dlg.modify-table.table-speed", 0);
    // The pot type, scoring method and mixed game rows start hidden, since which of them fits
    // depends on the game type; updateVisibility shows the right one.
    optionalLabel(m_stPotType, "/st-pot-type", "dlg.modify-table.pot-type", kHiddenFlag);
    optionalLabel(m_stRakeScheme, "/st-rake-scheme", "dlg.modify-table.rake-scheme", 0);
    optionalLabel(m_stScoringMethod, "/st-scoring-method", "dlg.modify-table.scoring-method", kHiddenFlag);
    optionalLabel(m_stMixedGameType, "/st-mixed-game-type", "dlg.modify-table.mixed-game-type", kHiddenFlag);
    checkRow(m_stStraddle, m_chkStraddle, kStraddleId, "straddle", "dlg.modify-table.straddle");
    checkRow(m_stRestraddle, m_chkRestraddle, kRestraddleId, "restraddle", "dlg.modify-table.restraddle");
    checkRow(m_stAllInFold, m_chkAllInFold, kAllInFoldId, "allinfold", "dlg.modify-table.allinfold");
    checkRow(m_stRunItTwice, m_chkRunItTwice, kRunItTwiceId, "runittwice", "dlg.modify-table.runittwice");
    checkRow(m_stAnonymous, m_chkAnonymous, kAnonymousId, "anonymous", "dlg.modify-table.anonymous");
    optionalLabel(m_stMinBuyIn, "/st-min-buy-in", "dlg.modify-table.min-buy-in", 0);
    optionalLabel(m_stMaxBuyIn, "/st-max-buy-in", "dlg.modify-table.max-buy-in", 0);
    // A window without a node can only come from an earlier run of this method with another skin,
    // so it is removed.
    if (loader.hasNode(node + "/st-num-tables"))
        label(m_stNumTables, "/st-num-tables", "dlg.modify-table.num-tables", 0);
    else if (valid(m_stNumTables))
        m_stNumTables->destroyWindow();
    if (loader.hasNode(node + "/btn-create"))
        loader.applyButtonProperties(this, kCreateId, node + "/btn-create", kTableCreationDesktopPanelButtonStyle,
                                     B::getString("dlg.modify-table.btn-create"), *m_btnCreate, CStringUtf8(), true);
    if (loader.hasNode(node + "/btn-cancel"))
        loader.applyButtonProperties(this, kCancelId, node + "/btn-cancel", kTableCreationDesktopPanelButtonStyle,
                                     B::getString("dlg.modify-table.btn-close"), *m_btnCancel, CStringUtf8(), true);
    if (loader.hasNode(node + "/btn-save-template"))
        loader.applyButtonProperties(this, kSaveTemplateId, node + "/btn-save-template", kTableCreationDesktopPanelButtonStyle,
                                     B::getString("dlg.modify-table.btn-save-template"), *m_btnSaveTemplate,
                                     CStringUtf8(), true);
    // The insurance row: a missing label node hides the check box and leaves the label alone.
    if (B::hasSkinNode("/st-insurance", m_stInsurance.get()))
    {
        label(m_stInsurance, "/st-insurance", "dlg.modify-table.insurance", 0);
        if (B::hasSkinNode("/chk-insurance", m_chkInsurance.get()))
            loader.applyCheckBoxProperties(this, kInsuranceId, node + "/chk-insurance", 0, CStringUtf8(),
                                           *m_chkInsurance);
    }
    if (valid(m_chkInsurance) && (!valid(m_stInsurance)))
        m_chkInsurance->showWindow(false);

    const CMiniConfigValues values = data != nullptr ? data->miniConfig().values() : CMiniConfigValues();
    if (valid(m_eName))
        m_eName->setMaxLength(editLength(values.MaxNameLength));
    // The limits count only for edits that got a window above, so this step has to follow their
    // creation.
    for (auto* password : {&m_ePassword, &m_ePasswordConfirm})
        if (valid(*password))
            (*password)->setMaxLength(editLength(values.MaxPasswordLength));
}

// The draft goes into the controls first; the refresh then sets the texts, lists and visibility
// that depend on the game type.
template <typename B>
void CTableCreationPanelBaseImpl<B>::initDialog()
{
    B::initDialog();
    exchangeDialogData(false);
    refreshDependentFields();
}

// Copies between the draft and the edits and check boxes: into the draft when save is true, out to
// the controls when it is false. Controls without a window are passed over and their draft values
// survive. The combo boxes are not part of it, as they write to the draft on selection. Returns
// false, with nothing copied, when the panel has no window.
template <typename B>
bool CTableCreationPanelBaseImpl<B>::exchangeDialogData(bool save)
{
    if (!B::isValid())
        return false;
    Poker::CTableInfo& info = m_tableInfo;
    const auto text = [save](std::unique_ptr<Poker::scl::CWidgetEdit>& edit, CStringUtf8& value) {
        if (!valid(edit))
            return;
        if (save)
            value = edit->text();
        else
            edit->setText(value);
    };
    // Changes a single bit and leaves the others alone: with flags 5 and bit 4, an unchecked box
    // gives 1 and a checked one 5. The template bit, which has no control, is kept this way.
    const auto flag = [save, &info](std::unique_ptr<Poker::scl::CWidgetCheckBox>& check, std::uint32_t bit) {
        if (!valid(check))
            return;
        if (save)
            info.m_flags = check->isChecked() ? (info.m_flags | bit) : (info.m_flags & ~bit);
        else
            check->setChecked((info.m_flags & bit) != 0, false);
    };
    text(m_eName, info.m_name);
    text(m_ePassword, m_password);
    text(m_ePasswordConfirm, m_passwordConfirmation);
    if (valid(m_chkRequireTag))
    {
        if (save)
            info.m_requirePlayerTag = m_chkRequireTag->isChecked();
        else
            m_chkRequireTag->setChecked(info.m_requirePlayerTag, false);
    }
    text(m_eTag, info.m_tag);
    flag(m_chkStraddle, kFlagStraddle);
    flag(m_chkAllInFold, kFlagAllInFold);
    if (valid(m_chkRunItTwice))
    {
        if (save)
            info.m_runItTwiceMode = m_chkRunItTwice->isChecked() ? 'P' : '_';
        else
            m_chkRunItTwice->setChecked(info.m_runItTwiceMode == 'P', false);
    }
    flag(m_chkAnonymous, kFlagAnonymous);
    // The draft holds a count here and not a flag: the box writes 1 or 0, and any count other than
    // 0 shows as checked.
    if (valid(m_chkRestraddle))
    {
        if (save)
            info.m_numRestraddleAllowed = m_chkRestraddle->isChecked() ? 1 : 0;
        else
            m_chkRestraddle->setChecked(info.m_numRestraddleAllowed != 0, false);
    }
    flag(m_chkInsurance, kFlagInsurance);
    return true;
}

// Picks the pot type that fits a new game type; called only when the type has really changed. The
// pot type field also holds the scoring method of Chinese games, so crossing between the groups
// must replace a value that would mean something else in the new one.
template <typename B>
void CTableCreationPanelBaseImpl<B>::adjustPotTypeForGameChange(std::int32_t gameType, std::int32_t previous,
                                                                bool scoringSwitch)
{
    std::int32_t& potType = m_tableInfo.m_potType;
    if (isOpenFaceGame(gameType))
    {
        // Moving between two open face types, such as 'F' to 'I', is no scoring switch and keeps
        // the current value.
        if (scoringSwitch)
            potType = 'O';
        return;
    }
    if (gameType == 'N')
    {
        if (!scoringSwitch)
            return;
        // Takes the first scoring method the configuration allows, 'O' before 'T'. 'W' is the
        // fallback and is also used without a model; it is not checked against the configuration.
        Poker::cdm::CClientDataModel* data = model();
        if (data != nullptr && data->miniConfig().isChineseScoringMethodAllowed('O'))
            potType = 'O';
        else if (data != nullptr && data->miniConfig().isChineseScoringMethodAllowed('T'))
            potType = 'T';
        else
            potType = 'W';
        return;
    }
    // Only entering the Omaha group sets 'P'. A change within the group, such as 'O' to 'P', goes
    // on to the tests below.
    if (isOmahaGame(gameType) && !isOmahaGame(previous))
    {
        potType = 'P';
        return;
    }
    if (gameType == '#')
    {
        potType = 'U';
        return;
    }
    // True when the change neither leaves Omaha nor enters a game with blinds from one without.
    // The pot type is then kept, except that entering stud sets 'F'. Otherwise the code falls
    // through to 'U': from 'O' to 'H' the first half is false, so a 'P' becomes 'U'.
    if ((isOmahaGame(gameType) || !isOmahaGame(previous)) &&
        (!Poker::CGameParameters::isBlindsGame(gameType) || Poker::CGameParameters::isBlindsGame(previous)))
    {
        if (Poker::CGameParameters::isStudGame(gameType) && !Poker::CGameParameters::isStudGame(previous))
            potType = 'F';
        return;
    }
    potType = 'U';
}

// Brings everything that depends on game, pot and money type in line with the draft, by comparing
// it with the snapshot of the last pass. The caller changes the draft first and must leave the
// snapshot alone, or the change goes unnoticed.
template <typename B>
void CTableCreationPanelBaseImpl<B>::refreshDependentFields()
{
    Poker::CTableInfo& info = m_tableInfo;
    const std::int32_t gameType = info.m_gameType;
    const std::int32_t previous = m_previousTableInfo.m_gameType;
    const bool chineseSwitch = isChineseGame(gameType) != isChineseGame(previous);
    // Each of the three flags includes the one before. 'H' to 'N' sets all of them; 'N' to 'F'
    // stays Chinese but changes scoring and seats; 'F' to 'I' changes only the seats.
    const bool scoringSwitch = chineseSwitch || isOpenFaceGame(gameType) != isOpenFaceGame(previous);
    const bool seatSwitch = scoringSwitch || isPineappleGame(gameType) != isPineappleGame(previous);
    if (gameType != previous)
        adjustPotTypeForGameChange(gameType, previous, scoringSwitch);

    if (gameType != '#')
    {
        // Only type '#' carries a mixed game name, so the default given by applyDefaults is
        // cleared for every other game. On entering '#' the first configured mix fills the empty
        // name.
        info.m_mixedGameTypeName = CStringUtf8();
    }
    else if (previous != '#' && info.m_mixedGameTypeName.empty())
    {
        if (Poker::cdm::CClientDataModel* data = model())
        {
            const CMiniConfigValues values = data->miniConfig().values();
            if (!values.mixedGames.mixedGames().empty())
                info.m_mixedGameTypeName = values.mixedGames.mixedGames().front().name;
        }
    }
    if (valid(m_stLowBet))
        m_stLowBet->setText(B::getString(isChineseGame(gameType) ? "dlg.modify-table.unit-cost"
                                                                 : "dlg.modify-table.low-bet"));
    // Must come after the pot type adjustment, so that a pot type changed there counts too. Going
    // from 'H' with 'U' to 'O' sets 'P' and so refills the stakes.
    const bool refill = info.m_potType != m_previousTableInfo.m_potType ||
                        info.m_moneyType != m_previousTableInfo.m_moneyType || chineseSwitch;
    if (refill)
        refillStakes();
    // Taken after both comparisons are done, so the next pass measures from this state. The seats
    // set below are not in the snapshot, which does no harm, as no comparison reads them.
    m_previousTableInfo = m_tableInfo;
    if (seatSwitch)
        applyDefaultSeats();
    updateVisibility();
}

// Changes only the labels; the desktop class copies each label's state to its list. At most one of
// the three rows shows, and none does for open face and stud games.
template <typename B>
void CTableCreationPanelBaseImpl<B>::updateVisibility()
{
    const std::int32_t gameType = m_tableInfo.m_gameType;
    const auto show = [](std::unique_ptr<Poker::scl::CWidgetStatic>& label, bool visible) {
        if (valid(label))
            label->showWindow(visible);
    };
    show(m_stPotType, gameType != '#' && !isChineseGame(gameType) && !Poker::CGameParameters::isStudGame(gameType));
    show(m_stScoringMethod, gameType == 'N');
    show(m_stMixedGameType, gameType == '#');
}

// Decides whether a table can be created now: the session must be configured and logged in, and no
// create request may be pending. Without a data model the buttons stay disabled.
template <typename B>
void CTableCreationPanelBaseImpl<B>::updateCaption()
{
    B::updateCaption();
    Poker::cdm::CClientDataModel* data = model();
    const bool canCreate = data != nullptr && data->loginState().isConfigured() && data->loginState().isLoggedIn() &&
                           !data->isRequestPending(kCreateTableType, 1);
    if (valid(m_btnCreate))
        m_btnCreate->setEnabled(canCreate);
    if (valid(m_btnSaveTemplate))
        m_btnSaveTemplate->setEnabled(canCreate);
    if (auto* hostWindow = dynamic_cast<Poker::scl::IWindow*>(m_host);
        hostWindow != nullptr && Poker::gui::IPokerDialog::isAlive(m_host) && hostWindow->isValid())
    {
        // The host's own buttons with these ids follow the same condition as the panel's; an id
        // the host does not have is skipped.
        for (const std::int32_t id : {kHostCreateId, kHostApplyId})
            if (Poker::scl::IWindow* control = hostWindow->findChildById(id))
                control->setEnabled(canCreate);
    }
    // A restraddle depends on the straddle, so its row is enabled only while the straddle box is
    // checked, and never when the skin has no straddle box.
    const bool straddle = valid(m_chkStraddle) && m_chkStraddle->isChecked();
    if (valid(m_chkRestraddle))
        m_chkRestraddle->setEnabled(straddle);
    if (valid(m_stRestraddle))
        m_stRestraddle->setEnabled(straddle);
}

// Unchecking the straddle also unchecks the restraddle. Disabling the box alone would leave it
// checked, and the next save would still write a count of 1.
template <typename B>
void CTableCreationPanelBaseImpl<B>::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CTableCreationPanel::onCheck", [&] {
        if (checkBox == nullptr || checkBox != m_chkStraddle.get() || m_chkStraddle->isChecked())
            return;
        if (valid(m_chkRestraddle) && m_chkRestraddle->isChecked())
            m_chkRestraddle->setChecked(false, false);
    });
}

// Dispatches by control id. The button interface has to be cast to a window to ask for the id, and
// a button that is no window is ignored.
template <typename B>
void CTableCreationPanelBaseImpl<B>::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CTableCreationPanel::onClick", [&] {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
        if (window == nullptr)
            return;
        switch (window->controlId())
        {
            case kCancelId:
                closePanel(kResultCancel);
                break;
            case kCreateId:
                // A table, never a template: a Save as template earlier (even one that failed)
                // does not turn this request into one.
                m_tableInfo.m_flags &= ~kFlagTemplate;
                submit();
                break;
            case kSaveTemplateId:
                m_tableInfo.m_flags |= kFlagTemplate;
                // A template save waits for one reply of its own, whatever count an earlier
                // request left behind.
                m_pendingReplies = 1;
                submit();
                break;
            default:
                break;
        }
    });
}

// Sends at most one request at a time: m_requestSent stays set until onCreateReply gets a failure
// or an unreadable reply. The click sounds whether or not a request went out.
template <typename B>
void CTableCreationPanelBaseImpl<B>::submit()
{
    exchangeDialogData(true);
    if (validate() && !m_requestSent)
        m_requestSent = sendCreate();
    B::playClickSound();
}

// Stops at the first rule broken, in the order name, password, confirmation, tag, so the user sees
// one warning at a time. It reads the controls itself and fails when the panel has no window.
template <typename B>
bool CTableCreationPanelBaseImpl<B>::validate()
{
    if (!exchangeDialogData(true))
        return false;
    Poker::cdm::CClientDataModel* data = model();
    const CMiniConfigValues values = data != nullptr ? data->miniConfig().values() : CMiniConfigValues();
    // Lengths count code points and not bytes: with a minimum of 4, the name "Zoë" has 4 bytes but
    // only 3 code points and is refused.
    if (codePoints(m_tableInfo.m_name) < values.MinNameLength)
    {
        reportError(zad::base::formatArg1(B::getString("dlg.modify-table.msg-nolong-name"),
                                          CStringUtf8::fromUInt32(values.MinNameLength)),
                    m_eName.get());
        return false;
    }
    if (valid(m_stPassword))
    {
        // Tested apart from the minimum length, so an empty password is refused even when the
        // configured minimum is 0. Where the language has no special text for it, the general one
        // for an empty value is shown.
        if (m_password.empty())
        {
            const char* key = B::hasString("dlg.modify-table.msg-enter-pwd") || ::hasString("dlg.modify-table.msg-enter-pwd")
                                  ? "dlg.modify-table.msg-enter-pwd"
                                  : "error-message.dialog-data.empty-value";
            reportError(B::getString(key), m_ePassword.get());
            return false;
        }
        if (codePoints(m_password) < values.MinPasswordLength)
        {
            reportError(zad::base::formatArg1(B::getString("dlg.modify-table.msg-nolong-pwd"),
                                              CStringUtf8::fromUInt32(values.MinPasswordLength)),
                        m_ePassword.get());
            return false;
        }
        // Compared only if the skin has the confirmation edit; otherwise the second text stays
        // empty and no password could match it.
        if (valid(m_ePasswordConfirm) && m_password != m_passwordConfirmation)
        {
            reportError(B::getString("dlg.modify-table.msg-pwd-not-match"), m_ePasswordConfirm.get());
            return false;
        }
    }
    if (m_tableInfo.m_requirePlayerTag && m_tableInfo.m_tag.empty())
    {
        reportError(B::getString("error-message.dialog-data.empty-value"), m_eTag.get());
        return false;
    }
    return true;
}

// Shows the warning and then puts the focus on the field to correct. The control's window is
// tested after the warning, just before use.
template <typename B>
void CTableCreationPanelBaseImpl<B>::reportError(const CStringUtf8& text, Poker::scl::IWindow* control)
{
    B::showWarning(text, getCaptionText());
    if (windowValid(control))
        control->setFocus();
}

template <typename B>
bool CTableCreationPanelBaseImpl<B>::sendCreate()
{
    // The panel names itself as the sink for the reply. The cast goes through IPokerDialog, and
    // handleNotification builds its comparison pointer by the same route.
    if (Poker::cdm::CClientDataModel* data = model())
        data->requestCreateTable(m_tableInfo, m_password,
                                 static_cast<Poker::cc::IQueuedNotificationSink*>(
                                     static_cast<Poker::gui::IPokerDialog*>(this)));
    return true;
}

template <typename B>
void CTableCreationPanelBaseImpl<B>::handleNotification(const Poker::cdm::CNotification& notification)
{
    // A panel without its window hears nothing, the framework's handling included.
    if (!B::isValid())
        return;
    // With several base classes, the address depends on the subobject a pointer refers to. The
    // casts must match those used when sending, or replies to this panel's own requests would not
    // be recognized.
    const void* self = static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(this));
    if (notification.type() == Poker::cdm::NTRequestReply && notification.requester() == self &&
        notification.request() != nullptr && notification.message() != nullptr)
    {
        zad::base::callGuarded("CTableCreationPanel::handleNotification", [&] {
            // Chosen by the type of the request and not of the reply, so each handler has to check
            // the reply's content itself.
            switch (notification.request()->type())
            {
                case kCreateTableType:
                    onCreateReply(*notification.message());
                    break;
                case kGetTablesListType:
                    onTablesListReply(*notification.message());
                    break;
                case kUpdateTableType:
                    onUpdateReply(*notification.message());
                    break;
                default:
                    break;
            }
        });
    }
    // The window is tested again because a reply handled above may have closed the panel.
    if (B::isValid())
        B::handleNotification(notification);
}

// Ends a create request. A result code other than 0 or an unreadable reply unlocks the form for
// another try. On success a new table is stored in the table cache, and the panel closes, directly
// or after the tables list has been fetched.
template <typename B>
void CTableCreationPanelBaseImpl<B>::onCreateReply(const Poker::CMessage& reply)
{
    // Never goes below 0. A retry with Create after a failure starts at 0, and its successful
    // reply still reaches the closing part.
    if (m_pendingReplies > 0)
        --m_pendingReplies;
    std::int32_t code = 0;
    try
    {
        code = reply.valueHolder<int>("resultCode").value();
    }
    catch (const zad::base::EException& error)
    {
        // A reply of another shape (no such field, another holder type): the form stays editable.
        Poker::cc::managerlog::logError(std::string("TableCreation: unreadable CreateTable reply: ") + error.what());
        m_requestSent = false;
        return;
    }
    if (code != 0)
    {
        m_requestSent = false;
        return;
    }
    CStringUtf8 text;
    try
    {
        text = reply.valueHolder<CStringUtf8>("text").value();
    }
    catch (const zad::base::EException&)
    {
    }
    // On success the text field carries the new table's id in decimal, so "1234" becomes id 1234.
    // For a template the text is not read as an id and nothing enters the table cache.
    if (!text.empty() && (m_tableInfo.m_flags & kFlagTemplate) == 0)
    {
        try
        {
            m_tableInfo.m_id = text.toUInt32(10);
            if (Poker::cdm::CClientDataModel* data = model())
                data->tables().applyTableInfo(m_tableInfo);
        }
        catch (const zad::base::EException&)
        {
            // Not a table id: nothing is stored, the panel still closes.
        }
    }
    if (m_pendingReplies > 0)
        return;
    Poker::cdm::CClientDataModel* data = model();
    // With the app server connected the panel stays open until the tables list arrives, and
    // onTablesListReply closes it. Without the connection no list is requested and the panel
    // closes at once.
    if (data != nullptr && data->gameServers().isAppServerConnected())
    {
        data->requestTablesList(m_tableInfo.m_gameType, true,
                                static_cast<Poker::cc::IQueuedNotificationSink*>(
                                    static_cast<Poker::gui::IPokerDialog*>(this)),
                                true);
        return;
    }
    closePanel(kResultCreated);
}

template <typename B>
void CTableCreationPanelBaseImpl<B>::onTablesListReply(const Poker::CMessage& reply)
{
    // The request may also be answered by a message of another type, which does not count as the
    // list and leaves the panel open.
    if (reply.type() == kTablesListType && m_pendingReplies == 0)
        closePanel(kResultCreated);
}

template <typename B>
void CTableCreationPanelBaseImpl<B>::onUpdateReply(const Poker::CMessage&)
{
    // The form only creates tables.
}

// Hands the result to the host and does not close the panel itself. A host that is a panel is
// hidden, any other dialog gets a posted close. The host's life is checked before the pointer is
// used, as replies can arrive after it has gone.
template <typename B>
void CTableCreationPanelBaseImpl<B>::closePanel(std::int32_t result)
{
    if (m_host == nullptr || !Poker::gui::IPokerDialog::isAlive(m_host))
        return;
    if (auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(m_host))
    {
        panel->hidePanel(result);
        return;
    }
    m_host->postClose(result);
}

// The member definitions stand in this source file, so other files can link only against the
// instantiations made here. Another base class needs its own line.
template class CTableCreationPanelBaseImpl<Poker::gui::CWidgetPokerPanel>;

// ---- CTableCreationDesktopPanel ----

CTableCreationDesktopPanel::CTableCreationDesktopPanel(Poker::cdm::CClientDataModel* model,
                                                       Poker::cc::INotificationFeed* pump,
                                                       Poker::gui::IPokerDialog* host, std::int32_t gameType)
    : CTableCreationPanelBaseImpl<Poker::gui::CWidgetPokerPanel>(model, pump, host, gameType)
{
    // The lists are created after the base constructor has finished, which is why the defaults set
    // there must not rely on them.
    auto* events = static_cast<Poker::scl::IComboBoxEvents*>(this);
    for (auto* list : {&m_gameType, &m_moneyType, &m_lowBet, &m_seats, &m_speed, &m_potType, &m_scoring,
                       &m_mixedGame, &m_runItTwice})
        *list = std::make_unique<Poker::scl::CWidgetComboBox>(events);
}

CTableCreationDesktopPanel::~CTableCreationDesktopPanel() = default;

// The base has to run first: it gives the labels their windows, and an optional list is created
// only when its label has one.
void CTableCreationDesktopPanel::setupControls()
{
    CTableCreationPanelBaseImpl::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    Poker::cdm::CClientDataModel* data = model();

    loader.applyComboBoxProperties(this, kGameTypeListId, node + "/cmb-game-type", 0, *m_gameType);
    Poker::utils::fillGameTypesComboBox(qcombo(m_gameType), false);
    if (valid(m_stMoneyType))
    {
        loader.applyComboBoxProperties(this, kMoneyTypeListId, node + "/cmb-money-type", 0, *m_moneyType);
        // Several currencies can share a money type; the set keeps each once and in ascending
        // order.
        std::set<std::int32_t> moneyTypes;
        if (data != nullptr)
            data->currencies().forEachCurrency(
                [&moneyTypes](const Poker::CCurrencyInfo& currency) { moneyTypes.insert(currency.mt()); });
        Poker::utils::fillMoneyTypesComboBox(m_moneyType.get(), moneyTypes, false, false);
    }
    loader.applyComboBoxProperties(this, kLowBetListId, node + "/cmb-low-bet", 0, *m_lowBet);
    // Possible only now that the list has its window, since refillStakes returns at once without
    // one. The same goes for the seats.
    refillStakes();
    loader.applyComboBoxProperties(this, kSeatsListId, node + "/cmb-num-players", 0, *m_seats);
    refillSeats();
    if (valid(m_stTableSpeed))
    {
        loader.applyComboBoxProperties(this, kSpeedListId, node + "/cmb-table-speed", 0, *m_speed);
        std::vector<std::int32_t> speeds;
        if (data != nullptr)
            for (const std::uint32_t speed : data->miniConfig().get(&CMiniConfigValues::TableAllowedSpeeds))
                speeds.push_back(static_cast<std::int32_t>(speed));
        Poker::utils::fillGameSpeedsComboBox(qcombo(m_speed), speeds, false);
    }
    if (valid(m_stPotType))
    {
        loader.applyComboBoxProperties(this, kPotTypeListId, node + "/cmb-pot-type", kHiddenFlag, *m_potType);
        Poker::utils::fillPotTypesComboBox(qcombo(m_potType), false);
    }
    if (valid(m_stScoringMethod))
    {
        loader.applyComboBoxProperties(this, kScoringListId, node + "/cmb-scoring-method", kHiddenFlag, *m_scoring);
        Poker::utils::fillChinesePotTypesComboBox(qcombo(m_scoring), false);
    }
    if (valid(m_stMixedGameType))
    {
        loader.applyComboBoxProperties(this, kMixedGameListId, node + "/cmb-mixed-game-type", kHiddenFlag,
                                       *m_mixedGame);
        Poker::utils::fillMixedGamesComboBox(qcombo(m_mixedGame), false);
    }
    // The list needs both its own node and the label of the row. Otherwise a window left from an
    // earlier setup is removed.
    if (loader.hasNode(node + "/cmb-runittwice") && valid(m_stRunItTwice))
    {
        loader.applyComboBoxProperties(this, kRunItTwiceListId, node + "/cmb-runittwice", kHiddenFlag, *m_runItTwice);
        m_runItTwice->clear();
        for (const std::int32_t mode : kRunItTwiceModes)
            m_runItTwice->addItem(Poker::utils::runItTwiceModeText(mode), mode);
    }
    else if (valid(m_runItTwice))
    {
        m_runItTwice->destroyWindow();
    }
}

void CTableCreationDesktopPanel::updateCaption()
{
    CTableCreationPanelBaseImpl::updateCaption();
    if (valid(m_moneyType))
        m_moneyType->setEnabled(true);
}

// The base writes the seat count and this adds the refill of the list. The matching item is
// selected later, by selectCurrentValues at the end of the refresh.
void CTableCreationDesktopPanel::applyDefaultSeats()
{
    CTableCreationPanelBaseImpl::applyDefaultSeats();
    refillSeats();
}

void CTableCreationDesktopPanel::refillSeats()
{
    QComboBox* combo = qcombo(m_seats);
    if (combo == nullptr)
        return;
    std::vector<std::int32_t> seats;
    if (Poker::cdm::CClientDataModel* data = model())
        for (const std::uint32_t count : data->miniConfig().allowedSeatsForGameType(0))
            seats.push_back(static_cast<std::int32_t>(count));
    // A list that the helper rejects with a logic error is logged and the form goes on, so bad
    // configuration data does not stop the rest of the setup or refresh.
    try
    {
        Poker::utils::fillValueListComboBox(combo, seats, false, m_tableInfo.m_gameType);
    }
    catch (const zad::base::ELogicError& error)
    {
        Poker::cc::managerlog::logError(std::string("TableCreation: seats list: ") + error.what());
    }
}

// Rebuilds the low bet list for the draft's game type. The fill also takes the money and pot type,
// so the list must be rebuilt when either changes. The draft's blinds are not touched here.
void CTableCreationDesktopPanel::refillStakes()
{
    QComboBox* combo = qcombo(m_lowBet);
    if (combo == nullptr)
        return;
    std::vector<std::int64_t> stakes;
    if (Poker::cdm::CClientDataModel* data = model())
        stakes = data->miniConfig().allowedStakesForGameType(m_tableInfo.m_gameType, false);
    try
    {
        Poker::utils::fillStakesWithBuyInComboBox(combo, stakes, false, m_tableInfo.m_gameType,
                                                  m_tableInfo.m_moneyType, m_tableInfo.m_potType);
    }
    catch (const zad::base::ELogicError& error)
    {
        Poker::cc::managerlog::logError(std::string("TableCreation: stakes list: ") + error.what());
    }
}

// The base has to decide about the labels first; each list then takes over the state of its label.
// The run it twice label is not switched by the base, so its list shows whenever that label is not
// hidden.
void CTableCreationDesktopPanel::updateVisibility()
{
    CTableCreationPanelBaseImpl::updateVisibility();
    const auto follow = [](std::unique_ptr<Poker::scl::CWidgetComboBox>& list,
                           const std::unique_ptr<Poker::scl::CWidgetStatic>& label) {
        if (valid(list) && valid(label))
            list->showWindow(!label->isHidden());
    };
    follow(m_potType, m_stPotType);
    follow(m_scoring, m_stScoringMethod);
    follow(m_mixedGame, m_stMixedGameType);
    follow(m_runItTwice, m_stRunItTwice);
}

// The selection comes last, because the base may have changed the pot type and seats and refilled
// the lists.
void CTableCreationDesktopPanel::refreshDependentFields()
{
    CTableCreationPanelBaseImpl::refreshDependentFields();
    selectCurrentValues();
}

// Moves the lists to the values of the draft, searching by item data and not by position, since
// the order and number of items vary with the configuration. The low bet list is keyed by the
// first blind.
void CTableCreationDesktopPanel::selectCurrentValues()
{
    const Poker::CTableInfo& info = m_tableInfo;
    Poker::utils::selectComboItemByData(qcombo(m_gameType), info.m_gameType);
    if (valid(m_stMoneyType))
        Poker::utils::selectComboItemByData(qcombo(m_moneyType), info.m_moneyType);
    Poker::utils::selectComboItemByData(qcombo(m_lowBet), info.m_blinds[0]);
    Poker::utils::selectComboItemByData(qcombo(m_seats), info.m_seats);
    if (valid(m_stTableSpeed))
        Poker::utils::selectComboItemByData(qcombo(m_speed), info.m_speed);
    if (valid(m_stPotType))
        Poker::utils::selectComboItemByData(qcombo(m_potType), info.m_potType);
    // The scoring list selects by the pot type field, because for Chinese games that field holds
    // the scoring method.
    if (valid(m_stScoringMethod))
        Poker::utils::selectComboItemByData(qcombo(m_scoring), info.m_potType);
    if (valid(m_runItTwice))
    {
        for (std::int32_t i = 0; i < m_runItTwice->count(); ++i)
            if (m_runItTwice->itemData(i) == info.m_runItTwiceMode)
                m_runItTwice->setCurrentIndex(i);
    }
}

// Takes the picked item's data into the draft and then refreshes what depends on it. The index is
// checked first, since a list without a selection reports a negative one.
void CTableCreationDesktopPanel::onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index)
{
    zad::base::callGuarded("CTableCreationDesktopPanel::onSelChange", [&] {
        if (comboBox == nullptr || index < 0 || index >= comboBox->count())
            return;
        Poker::CTableInfo& info = m_tableInfo;
        const std::int64_t data = comboBox->itemData(index);
        if (comboBox == m_gameType.get())
        {
            // Only the draft changes; the snapshot still holds the old type, and from that
            // difference the refresh works out pot type, stakes and seats.
            info.m_gameType = static_cast<std::int32_t>(data);
        }
        else if (comboBox == m_moneyType.get())
        {
            info.m_moneyType = static_cast<std::int32_t>(data);
            refillStakes();
        }
        else if (comboBox == m_lowBet.get())
        {
            // The item holds the low bet and the high bet is always its double: 50 gives blinds of
            // 50 and 100. A refused stake returns before the refresh, and the draft keeps its
            // former blinds.
            std::int64_t high = 0;
            if (!doubled(data, high))
            {
                Poker::cc::managerlog::logWarning("TableCreation: stake " + std::to_string(data) +
                                                  " refused, its double overflows");
                return;
            }
            info.m_blinds = {data, high};
        }
        else if (comboBox == m_seats.get())
        {
            info.m_seats = static_cast<std::uint32_t>(data);
        }
        else if (comboBox == m_speed.get())
        {
            info.m_speed = static_cast<std::uint32_t>(data);
        }
        else if (comboBox == m_potType.get() || comboBox == m_scoring.get())
        {
            // Both lists write the same field; updateVisibility never shows their labels together.
            info.m_potType = static_cast<std::int32_t>(data);
        }
        else if (comboBox == m_mixedGame.get())
        {
            // A mixed game is identified by its name, so the item's text is stored and not its
            // data.
            info.m_mixedGameTypeName = comboBox->itemText(index);
        }
        else if (comboBox == m_runItTwice.get())
        {
            info.m_runItTwiceMode = static_cast<std::int32_t>(data);
        }
        else
        {
            // A list that is not one of the form's own changes nothing, so no refresh is needed.
            return;
        }
        refreshDependentFields();
    });
}

}  // namespace Poker::forms
