/*
 * Drives fifteen option check boxes from one table that gives each its skin node, text, condition,
 * accessors and settings key, and adds a table frame block for three more switches and the frame
 * colours. setupControls decides which boxes get windows; loading, enabling and storing then walk
 * the same table and skip boxes without one. Three numberings meet here: the public row number,
 * the slot in kRows, and the order of storing. Row values go to the options one by one, while the
 * block's values go together at the end.
 */
#include "options/table_settings_panel.h"

#include <exception>

#include "app/game_options_holder.h"
#include "app/persistent_game_options.h"
#include "base/logging/call_guarded.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/res_loader.h"
#include "options/options_application.h"
#include "scl/widget_check_box.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

using Holder = Poker::gui::CGameOptionsHolder;

// Decides whether a row gets a window. Always means the node is not looked up beforehand, so a
// missing one shows only when the properties are applied.
enum class Presence
{
    Always,
    SkinNode,
    // Only with the configuration's funds in big blinds, and only when the skin has the node.
    FundsInBigBlinds,
};

// One option row: its check box, when it is shown and enabled, its value in the application and
// how OK stores it. A row with a key is stored only when it changed, the key written first; a row
// without one is handed to the application in any case.
struct CRow
{
    // The number callers pass to checkBox, not the position in the table: row 17 sits in slot 13.
    // Numbers 14 to 16 belong to the frame block and have no entry here.
    std::int32_t row;
    const char* node;
    const char* textKey;
    Presence presence;
    bool loggedInOnly;
    // Member pointers let one loop read and write any option; they are called on the application's
    // options object, which must therefore derive from Holder.
    bool (Holder::*getter)() const;
    void (Holder::*setter)(bool);
    const char* key;
};

// The slot constants and kApplyOrder below are positions in this table, so inserting or moving a
// row means correcting them as well. The size is spelled out: with fewer than 15 entries the rest
// would be filled with null pointers, which the loops would use.
const CRow kRows[15] = {
    {1, "/chk-automuck", "dlg.mainlobby.menu.options.auto-muck", Presence::Always, false, &Holder::getMuckLosingHand,
     &Holder::setMuckLosingHand, "MuckLosingHand"},
    {2, "/chk-autoblinds", "dlg.mainlobby.menu.options.auto-blinds", Presence::Always, false,
     &Holder::getAutoPostBlinds, &Holder::setAutoPostBlinds, "AutoPostBlinds"},
    {3, "/chk-autoante", "dlg.mainlobby.menu.options.auto-ante", Presence::SkinNode, false, &Holder::getAutoPostAnte,
     &Holder::setAutoPostAnte, "AutoPostAnte"},
    {4, "/chk-bet-on-enter-pressed", "dlg.mainlobby.menu.options.bet-on-enter-pressed", Presence::Always, false,
     &Holder::getBetOnEnterPressed, &Holder::setBetOnEnterPressed, "BetOnEnterPressed"},
    {5, "/chk-auto-open-table", "dlg.mainlobby.menu.options.auto-open-table", Presence::Always, false,
     &Holder::getAutoOpenTable, &Holder::setAutoOpenTable, "AutoOpenTable"},
    {6, "/chk-bet-amounts", "dlg.mainlobby.menu.options.bet-amounts", Presence::Always, false,
     &Holder::getDisplayBetAmounts, &Holder::setDisplayBetAmounts, "DisplayBetAmounts"},
    {7, "/chk-animation", "dlg.mainlobby.menu.options.animation", Presence::SkinNode, false, &Holder::getAnimation,
     &Holder::setAnimation, "Animation"},
    {8, "/chk-sound", "dlg.mainlobby.menu.options.sound", Presence::SkinNode, false, &Holder::getSound,
     &Holder::setSound, "Sound"},
    {9, "/chk-disable-dealer-chat-messages", "dlg.mainlobby.menu.options.disable-dealer-chat-messages",
     Presence::SkinNode, false, &Holder::getDisableDealerChatMessages, &Holder::setDisableDealerChatMessages,
     "DisableDealerChatMessages"},
    {10, "/chk-convert-table-funds-in-bb", "dlg.mainlobby.menu.options.display-table-funds-in-bb",
     Presence::FundsInBigBlinds, true, &Holder::getConvertTableFundsToBB, &Holder::setConvertTableFundsToBB, nullptr},
    {11, "/chk-convert-tournament-table-funds-in-bb", "dlg.mainlobby.menu.options.display-tournament-table-funds-in-bb",
     Presence::FundsInBigBlinds, true, &Holder::getConvertTournamentTableFundsToBB,
     &Holder::setConvertTournamentTableFundsToBB, nullptr},
    {12, "/chk-run-it-twice", "dlg.mainlobby.menu.options.run-it-twice", Presence::Always, true,
     &Holder::getRunItTwice, &Holder::setRunItTwice, nullptr},
    {13, "/chk-dont-confirm-fold", "dlg.mainlobby.menu.options.dont-confirm-fold", Presence::Always, false,
     &Holder::getDontConfirmFold, &Holder::setDontConfirmFold, "DontConfirmFold"},
    {17, "/chk-auto-straddle", "dlg.mainlobby.menu.options.chk-auto-straddle", Presence::SkinNode, true,
     &Holder::getAutoStraddle, &Holder::setAutoStraddle, nullptr},
    {18, "/chk-use-fold-as-fastfold", "dlg.mainlobby.menu.options.chk-use-fold-as-fastfold", Presence::SkinNode, true,
     &Holder::getUseFoldAsFastFold, &Holder::setUseFoldAsFastFold, nullptr},
};
constexpr std::size_t kRowSlots = sizeof(kRows) / sizeof(kRows[0]);
// The slots of rows 12, 13, 17 and 18 in kRows.
constexpr std::size_t kRunItTwiceSlot = 11;
constexpr std::size_t kDontConfirmFoldSlot = 12;
constexpr std::size_t kAutoStraddleSlot = 13;
constexpr std::size_t kFastFoldSlot = 14;
// Kept apart from the fast-fold row, whose key is null on purpose: a key in the row would make
// applyOptions skip the option whenever it had not changed.
constexpr const char* kFastFoldKey = "UseFoldAsFastFold";
// The order OK stores the rows in: 1 to 11, then 12, 17, 18 and 13.
constexpr std::size_t kApplyOrder[kRowSlots] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 12};

bool fundsInBigBlinds()
{
    // With no configuration object the big-blind rows count as switched off.
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    return config != nullptr && config->useTableFundsToBbConversion();
}

}  // namespace

CTableSettingsPanel::CTableSettingsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                         const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath), m_frames(this, this, this)
{
    for (auto& box : m_boxes)
        box = std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this));
}

// Defined where the check box type is complete, as the boxes are deleted through unique_ptr.
CTableSettingsPanel::~CTableSettingsPanel() = default;

CStringUtf8 CTableSettingsPanel::getCaptionText() const
{
    return getString("dlg.options.table-settings.caption");
}

Poker::scl::CWidgetCheckBox* CTableSettingsPanel::checkBox(std::int32_t row) const
{
    // These rows are the block's switches 0 to 2, so 15 gives switch 1. Other numbers are searched
    // for in the table, and an unknown one such as 19 gives null, which the caller has to test
    // for.
    if (row >= 14 && row <= 16)
        return &m_frames.switchBox(row - 14);
    for (std::size_t i = 0; i < kRowSlots; ++i)
    {
        if (kRows[i].row == row)
            return m_boxes[i].get();
    }
    return nullptr;
}

void CTableSettingsPanel::setupControls()
{
    COptionsDialogPage::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    const bool funds = fundsInBigBlinds();
    const auto apply = [&](std::size_t slot) {
        loader.applyCheckBoxProperties(this, -1, node + kRows[slot].node, 0, getString(kRows[slot].textKey),
                                       *m_boxes[slot]);
    };
    // The big-blind rows need both the configuration and the node. When the configuration says no,
    // the node is not looked at; when it says yes, they are treated like SkinNode rows.
    const auto present = [&](std::size_t slot) {
        switch (kRows[slot].presence)
        {
        case Presence::Always:
            return true;
        case Presence::FundsInBigBlinds:
            if (!funds)
                return false;
            break;
        case Presence::SkinNode:
            break;
        }
        return controlHasSkinNode(kRows[slot].node, m_boxes[slot].get());
    };
    // Slots 0 to 10 are set up outside the try block, so an exception from one of them leaves this
    // method.
    for (std::size_t slot = 0; slot < kRunItTwiceSlot; ++slot)
    {
        if (present(slot))
            apply(slot);
    }
    // The rest is optional as a whole: a skin that lacks one of its nodes keeps the controls
    // made before it, and the page goes on without the others.
    try
    {
        // The order decides what survives a failure. If the second call throws, run it twice keeps
        // its window, but the block's switches, auto straddle, fast fold and the colour controls
        // get none.
        apply(kRunItTwiceSlot);
        apply(kDontConfirmFoldSlot);
        for (std::int32_t i = 0; i < 3; ++i)
            m_frames.setupSwitch(*this, i);
        for (std::size_t slot : {kAutoStraddleSlot, kFastFoldSlot})
        {
            if (present(slot))
                apply(slot);
        }
        m_frames.setupColourControls(*this);
    }
    catch (const std::exception&)
    {
    }
}

void CTableSettingsPanel::initDialog()
{
    COptionsDialogPage::initDialog();
    if (!isValid())
        return;
    try
    {
        IOptionsApplication* application = optionsApplication();
        if (application == nullptr)
            return;
        const Poker::cc::CPersistentGameOptions& options = application->gameOptions();
        const bool funds = fundsInBigBlinds();
        for (std::size_t slot = 0; slot < kRowSlots; ++slot)
        {
            // Tested here again, so that with the configuration off the option's getter is not
            // called for such a row.
            if (kRows[slot].presence == Presence::FundsInBigBlinds && !funds)
                continue;
            Poker::scl::CWidgetCheckBox& box = *m_boxes[slot];
            if (box.isValid())
                box.setChecked((options.*kRows[slot].getter)(), false);
        }
        // Fills the block's record, on which the three calls after the try block depend. An
        // exception from here or from the loop skips all of them.
        m_frames.load(options.tableHotKeys());
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return;
    }
    exchangeDialogData(false);
    m_frames.paintSwatches();
    updateCaption();
}

bool CTableSettingsPanel::exchangeDialogData(bool save)
{
    // The fifteen table boxes are not part of this exchange; initDialog and applyOptions handle
    // them directly.
    m_frames.exchange(save);
    return true;
}

bool CTableSettingsPanel::loggedIn()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Without a data model the player counts as logged out.
    return model != nullptr && model->loginState().isLoggedIn();
}

void CTableSettingsPanel::updateCaption()
{
    COptionsDialogPage::updateCaption();
    const bool logged = loggedIn();
    const bool funds = fundsInBigBlinds();
    for (std::size_t slot = 0; slot < kRowSlots; ++slot)
    {
        const CRow& row = kRows[slot];
        // Rows that do not depend on the login are never enabled or disabled here. Row 12 follows
        // it, for instance, while row 1 stays as it is.
        if (!row.loggedInOnly || (row.presence == Presence::FundsInBigBlinds && !funds))
            continue;
        if (m_boxes[slot]->isValid())
            m_boxes[slot]->setEnabled(logged);
    }
    // Needs the coloured-frames state in the block's record, which is why onCheck and initDialog
    // exchange data before calling updateCaption.
    m_frames.updateEnabled();
}

bool CTableSettingsPanel::applyOptions()
{
    try
    {
        IOptionsApplication* application = optionsApplication();
        if (application == nullptr)
            return true;
        Poker::cc::CPersistentGameOptions& options = application->gameOptions();
        std::unique_ptr<Poker::cc::CSettings> settings = application->openSettings();
        const bool funds = fundsInBigBlinds();
        // Goes by kApplyOrder and not by slot: after slot 11 come 13 and 14, and slot 12, the fold
        // confirmation, is stored last.
        for (std::size_t slot : kApplyOrder)
        {
            const CRow& row = kRows[slot];
            // A row that was not shown keeps its stored value, as neither its key nor its setter
            // is touched.
            if ((row.presence == Presence::FundsInBigBlinds && !funds) || !m_boxes[slot]->isValid())
                continue;
            const bool checked = m_boxes[slot]->isChecked();
            if (row.key != nullptr)
            {
                // With automuck on and its box still checked, nothing is written; once cleared,
                // "MuckLosingHand" is stored as false before the setter runs. If storing throws,
                // the option keeps its old value and still differs from the box on the next OK.
                if ((options.*row.getter)() == checked)
                    continue;
                settings->setBool(row.key, checked);
            }
            // Fast fold goes to the application in any case, and stays for the next start, which
            // reads it from the same key.
            if (slot == kFastFoldSlot)
                settings->setBool(kFastFoldKey, checked);
            (options.*row.setter)(checked);
        }
        // Brings the block's record up to date with its switches, since apply takes the values
        // from there.
        exchangeDialogData(true);
        m_frames.apply(options);
        settings.reset();
        return true;
    }
    catch (const std::exception& error)
    {
        // Rows stored before the exception stay stored, and the block's values may not have been
        // handed over.
        showExceptionBox(error, false);
        return false;
    }
}

void CTableSettingsPanel::onCheck(Poker::scl::ICheckBox*)
{
    zad::base::callGuarded("CTableSettingsPanel::onCheck", [this] {
        // Runs for any box on the page, but only the block's switches are copied; a change in a
        // table row waits in its box until applyOptions.
        exchangeDialogData(true);
        updateCaption();
    });
}

void CTableSettingsPanel::onClick(Poker::scl::IButton* button)
{
    if (button == nullptr)
        return;
    zad::base::callGuarded("CTableSettingsPanel::onClick", [this, button] {
        const std::int32_t code = button->buttonWindow()->controlId();
        // The page answers 0 and 1 itself by closing. Everything else is offered to the block,
        // whose false for a foreign code is ignored.
        if (code == 0 || code == 1)
            postClose(code);
        else
            m_frames.chooseFrameColor(code, *this);
    });
}

void CTableSettingsPanel::onClick(Poker::scl::IStatic* label)
{
    if (label == nullptr)
        return;
    // Swatches carry codes of their own, so a click on 500007 opens the same dialog as button
    // 500004, the one for the active table's frame.
    zad::base::callGuarded("CTableSettingsPanel::onStaticClick",
                           [this, label] { m_frames.chooseFrameColor(label->staticWindow()->controlId(), *this); });
}

}  // namespace Poker::forms
