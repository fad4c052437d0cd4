#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/string_utf8.h"
#include "config/mini_config_values.h"
#include "gui/poker_dialog_bases.h"
#include "gui/rating_images.h"
#include "scl/button.h"
#include "scl/hyper_link.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetStatic;
class IForm;
}  // namespace Poker::scl

namespace Poker::forms
{

// The last day of the month of `utcNow` ("YYYY-MM-DD hh:mm:ss", UTC) at the same time of day:
// a day is added at a time, at most 31 times, until the month changes.
zad::base::CStringUtf8 vipLastDayOfMonth(const zad::base::CStringUtf8& utcNow);

// What one level line of the VIP dialog says, by the rate item, the player's rate and balance in
// minor units of the VIP money, and the money's factor (minor units to the whole unit). The
// amounts are worked out in 128 bits: a product or difference outside 64 bits has no amount.
struct CVipLevelLine
{
    enum class Kind
    {
        kInitial,   // the level every player starts at
        kNext,      // still to reach: the amount to collect by the month's end
        kPrevious,  // reached: the amount it took
    };
    Kind kind = Kind::kInitial;
    std::optional<std::int64_t> amount;
};
CVipLevelLine vipLevelLine(const CRateTableItem& item, std::int32_t rate, std::int64_t balance,
                           std::int64_t factor) noexcept;

// The player's VIP status (skin node "/vip_status", "_xphone" on phones; Qt Widgets only): the
// level and its picture, the month's amount of money type 'A', and a line per level of the
// server's rate table (as many as the skin has line nodes), with a link to the room's page of
// the levels ("VIPStatusInfoURL"). The web cashier runs it modally through runVipStatusDialog;
// it closes when the player logs out. GUI thread.
class CVipStatusDialog : public Poker::gui::CWidgetPokerDialog,
                         public Poker::scl::IButtonEvents,
                         public Poker::scl::IHyperLinkEvents
{
public:
    static constexpr std::int32_t kInfoLinkId = 12010;
    static constexpr std::int32_t kCloseId = 0;
    static constexpr std::int32_t kMoneyType = 'A';

    CVipStatusDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    ~CVipStatusDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override;
    void initDialog() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;

    void onClick(Poker::scl::IButton*) override {}
    using Poker::scl::IHyperLinkEvents::onClick;
    bool onHyperLinkClicked(Poker::scl::IHyperLink* link) override;

    // Shows the player's level, the month's amount and the level lines anew.
    void updateStatus();

    std::size_t lineCount() const noexcept { return m_lines.size(); }
    Poker::scl::CWidgetStatic& linePicture(std::size_t i) const { return *m_lines[i].picture; }
    Poker::scl::CWidgetStatic& lineInfo(std::size_t i) const { return *m_lines[i].info; }
    Poker::scl::CWidgetStatic& currentLevel() const { return *m_currentLevel; }
    Poker::scl::CWidgetStatic& currentPicture() const { return *m_currentPicture; }
    Poker::scl::CWidgetStatic& monthAmount() const { return *m_monthAmount; }
    Poker::scl::IHyperLink& infoLink() const { return *m_infoLink; }
    Poker::scl::CWidgetButton& closeButton() const { return *m_close; }

private:
    struct Line
    {
        std::unique_ptr<Poker::scl::CWidgetStatic> picture;
        std::unique_ptr<Poker::scl::CWidgetStatic> info;
    };

    std::vector<CRateTableItem> rateTable() const;
    std::int64_t moneyFactor() const;
    zad::base::CStringUtf8 levelName(std::int64_t level) const;
    zad::base::CStringUtf8 amountText(std::int64_t amount) const;
    void showLevelPicture(Poker::scl::CWidgetStatic& label, std::int64_t level);
    zad::base::CStringUtf8 lineText(const CRateTableItem& item, std::int32_t rate, std::int64_t balance,
                                    std::int64_t factor, const zad::base::CStringUtf8& monthEnd) const;

    Poker::gui::CRatingImages m_ratings;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_currentCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_currentLevel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_currentPicture;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_monthCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_monthAmount;
    std::vector<Line> m_lines;
    std::unique_ptr<Poker::scl::IHyperLink> m_infoLink;
    std::unique_ptr<Poker::scl::CWidgetButton> m_close;
};

// The web cashier's VIP command: the dialog run modally over `owner`, destroyed when it ends.
void runVipStatusDialog(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                        Poker::cc::INotificationFeed* pump);

}  // namespace Poker::forms
