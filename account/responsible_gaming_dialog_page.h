#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/player_limits_info.h"

namespace Poker::cc
{
class CAppManager;
}

namespace Poker::scl
{
class CWidgetCheckBox;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The base of the responsible gaming dialog's pages: a Qt Widgets panel embedded in the dialog
// and built from the dialog's node followed by the page's node. A page keeps the player's edits
// per money type while the dialog lives; the dialog asks it whether anything changed and, on
// Send, lets it hand the changes to the application object. The dialog owns its pages. GUI thread.
class CResponsibleGamingDialogPage : public Poker::gui::CWidgetPokerPanel
{
public:
    CResponsibleGamingDialogPage(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                 const zad::base::CStringUtf8& nodePath);
    ~CResponsibleGamingDialogPage() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_nodePath; }
    zad::base::CStringUtf8 getDialogId() const override { return m_nodePath; }

    // The page's text keys begin with it ("dlg.responsible-gaming.cash-table-limit." ...).
    virtual zad::base::CStringUtf8 getKeyPrefix() const = 0;
    // True when an edit differs from the player's current limits.
    virtual bool hasChanges() const = 0;
    // The number of change requests sent, or -1 when the page refused (it has told the player).
    virtual std::int32_t applyChanges();
    // False when the page shows that money type already; pages load its limits.
    virtual bool setMoneyType(std::int32_t moneyType);
    std::int32_t moneyType() const noexcept { return m_moneyType; }

    // A page never refuses closing.
    virtual bool validate(std::int32_t result);

    // The panel's build; a std::exception shows an error box and closes the page with 0. Then
    // the edits go into the controls and the caption pass enables them.
    void initDialog() override;
    // The information and note labels.
    void setupControls() override;
    // Replies to the page's own requests go to the listener first (the dialog counts them).
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    using ReplyListener = std::function<void(const Poker::cdm::CNotification&)>;
    void setReplyListener(ReplyListener listener) { m_replyListener = std::move(listener); }

    // The money amount in units of its currency ('T' as it is).
    static double amountToUnits(std::int32_t moneyType, std::int64_t amount);
    // Units back to a money amount, half up; false when the result does not fit in 64 bits.
    static bool unitsToAmount(std::int32_t moneyType, double units, std::int64_t& amount);
    // unitsToAmount for comparing: an amount that does not fit reads as the largest one.
    static std::int64_t unitsToAmountOrMax(std::int32_t moneyType, double units);

    const std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>>& infoLines() const noexcept { return m_infoLines; }
    Poker::scl::CWidgetStatic* infoLabel() const noexcept { return m_info.get(); }

protected:
    // The dialog re-evaluates its Send button.
    void notifyOwner();
    // The application object, or null (no limits then).
    static Poker::cc::CAppManager* app();
    static bool useResponsibleGaming();
    // The player's stored limits of the money type (all inactive without an application object).
    static Poker::CPlayerLimitsInfo storedLimits(std::int32_t moneyType);
    // The language of the global strings ("en" when none).
    static zad::base::CStringUtf8 languageName();
    // The amount as money of the money type: the currency's format, a leading zero, no fraction
    // digits for whole amounts.
    static zad::base::CStringUtf8 moneyText(std::int32_t moneyType, std::int64_t amount);
    // A number in the edit as "g" with six significant digits in the client's language.
    static zad::base::CStringUtf8 unitsText(double units);
    // A number the edit reads that no money amount can hold: the edit gets the focus and the
    // player hears that it is too large (an unreadable text keeps the form's own report).
    void reportAmountTooLarge(std::int32_t controlId);
    // The edit's number into `units` where a money amount of the page's type can hold it; else
    // false, and with `report` the player is told on the edit (too large, or no number).
    bool readUnits(Poker::scl::CWidgetEdit& edit, double& units, bool report);

    // A label or a check box of the page with the text of `key` (null: none), and an amount edit
    // (a number with two decimals in the client's language), each where its node exists.
    void applyPageLabel(std::int32_t id, const char* name, const char* key, Poker::scl::CWidgetStatic& label);
    void applyPageCheckBox(std::int32_t id, const char* name, std::uint32_t flags, const char* key,
                           Poker::scl::CWidgetCheckBox& box);
    void applyAmountEdit(std::int32_t id, const char* name, Poker::scl::CWidgetEdit& edit);

    // Keeps the shown money type's edits when the type changes, then takes `type`; false when the
    // page shows it already.
    bool switchMoneyType(std::int32_t type);
    // Once the page has its window: the edits into the controls, then the caption pass.
    void showEdits();

    // Hands the page's edits to the application object once the page's own checks passed:
    // `send` answers how many requests it sent, naming the page as their requester. -1 when the
    // page refused, 0 without limits or an application object.
    using LimitSender = std::function<std::int32_t(Poker::cc::CAppManager& manager, void* requester)>;
    std::int32_t sendLimitChanges(const LimitSender& send);

private:
    // The label of `node` or its numbered lines, and the joined texts of `key` lines.
    void setupLines(const char* node, const char* key, std::unique_ptr<Poker::scl::CWidgetStatic>& single,
                    std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>>& lines);

    zad::base::CStringUtf8 m_nodePath;
    ReplyListener m_replyListener;
    std::int32_t m_moneyType = '_';
    std::unique_ptr<Poker::scl::CWidgetStatic> m_info;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_notes;
    std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>> m_infoLines;
    std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>> m_noteLines;
};

}  // namespace Poker::forms
