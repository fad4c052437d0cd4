#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "utils/tt_filter.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::utils
{
class TTFilterTables;
class TTFilterTournaments;
}  // namespace Poker::utils

namespace Poker::forms
{

// The pop-up a filter bar's button opens: a column of check boxes over a background, a close
// button captioned with the bar button's text, closed by that button or by a press outside the
// background. Each box stands for one value of one filter field and edits the owner's model in
// place; states the code sets raise no check event. The owner creates the panel on its top-level
// dialog and decides what to do once it closes. Qt Widgets only; GUI thread.
class CCheckBoxFilterPanel : public Poker::gui::CWidgetPokerPanel,
                             public Poker::scl::ICheckBoxEvents,
                             public Poker::scl::IButtonEvents
{
public:
    static constexpr std::uint32_t kBoxStyle = 3;
    static constexpr std::uint32_t kRadioStyle = 0x103;

    CCheckBoxFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& caption);
    ~CCheckBoxFilterPanel() override;

    // The panel's node, with "_xphone" on phones.
    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override;

    // The close button closes the panel with 0.
    void onClick(Poker::scl::IButton* button) override;
    // A press outside the check-box background closes the panel with 0.
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override;

    const zad::base::CStringUtf8& caption() const noexcept { return m_caption; }
    Poker::scl::CWidgetStatic* background() const noexcept { return m_background.get(); }
    Poker::scl::CWidgetButton* closeButton() const noexcept { return m_close.get(); }

protected:
    // The node without the phone suffix; empty for none.
    virtual zad::base::CStringUtf8 baseNode() const = 0;
    // Statics between the background and the close button.
    virtual void setupStatics() {}
    virtual void setupBoxes() = 0;
    // Skins a box from the node below the panel's; an optional box without its node loses its
    // window and answers false.
    bool skinBox(Poker::scl::CWidgetCheckBox& box, const char* name, std::int32_t id, std::uint32_t style,
                 const zad::base::CStringUtf8& text, bool optional);
    // The three optional statics of a panel whose rows the server decides, each where the skin
    // has its node: "/st_checkboxes_bg_sliding_fillet", "/st_checkboxes_bg_not_sliding_fillet"
    // and the hidden "/st_row", the measure of one row.
    void applyRowStatics(Poker::scl::CWidgetStatic& sliding, Poker::scl::CWidgetStatic& notSliding,
                         Poker::scl::CWidgetStatic& row);
    // The background grows from its skinned height by `rows` rows of the row measure; the
    // sliding fillet moves with its bottom. Nothing without rows or a row measure.
    void growBackground(std::size_t rows, const Poker::scl::CWidgetStatic* row, Poker::scl::CWidgetStatic* sliding);

private:
    zad::base::CStringUtf8 m_caption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_background;
    std::unique_ptr<Poker::scl::CWidgetButton> m_close;
};

// One box of a set-valued panel: its node below the panel's, its text key and its value
// (0: the "all" box).
struct CFilterBoxSpec
{
    const char* node;
    const char* textKey;
    std::int32_t value;
    bool optional;
};

// A panel of fixed boxes over one set of the model: a value box toggles its value as the set
// holds it (whatever the box's own state), the "all" box (or any other) empties the set and
// clears the other boxes, and "all" ends checked exactly while the set is empty.
class CSetFilterPanel : public CCheckBoxFilterPanel
{
public:
    CSetFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                    Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& caption, const char* node,
                    std::vector<CFilterBoxSpec> specs, Poker::utils::TTFilter::IntSet* field);
    ~CSetFilterPanel() override;

    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    // The boxes in the order of their specs.
    std::size_t boxCount() const noexcept { return m_boxes.size(); }
    Poker::scl::CWidgetCheckBox* box(std::size_t index) const;
    const Poker::utils::TTFilter::IntSet* field() const noexcept { return m_field; }

protected:
    zad::base::CStringUtf8 baseNode() const override { return m_node; }
    void setupBoxes() override;
    // Sets every box that has a window from the set.
    void showFieldStates();
    // States set by initDialog instead of the set-up.
    bool m_statesAtInit = false;

private:
    zad::base::CStringUtf8 m_node;
    std::vector<CFilterBoxSpec> m_specs;
    std::vector<std::unique_ptr<Poker::scl::CWidgetCheckBox>> m_boxes;
    Poker::utils::TTFilter::IntSet* m_field;
};

// Blind classes of cash tables ("StakeTypes").
class CTableBlindsFilterPanel : public CSetFilterPanel
{
public:
    CTableBlindsFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                            Poker::gui::CPokerDialogsHolder* holder, Poker::utils::TTFilterTables* filter,
                            const zad::base::CStringUtf8& caption);
};

// Minimum buy-in classes of cash tables ("MinBuyInTypes").
class CTableBuyInFilterPanel : public CSetFilterPanel
{
public:
    CTableBuyInFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           Poker::gui::CPokerDialogsHolder* holder, Poker::utils::TTFilterTables* filter,
                           const zad::base::CStringUtf8& caption);
};

// Tournament states ("TournamentStatesEx"); the states are set once the panel is built.
class CTournamentStateFilterPanel : public CSetFilterPanel
{
public:
    CTournamentStateFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                Poker::gui::CPokerDialogsHolder* holder, Poker::utils::TTFilterTournaments* filter,
                                const zad::base::CStringUtf8& caption);
    void initDialog() override;
};

// Tournament buy-in classes, freeroll being 5 in the same "StakeTypes" set.
class CTournamentBuyInFilterPanel : public CSetFilterPanel
{
public:
    CTournamentBuyInFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                Poker::gui::CPokerDialogsHolder* holder, Poker::utils::TTFilterTournaments* filter,
                                const zad::base::CStringUtf8& caption);
};

// Freeze-out, rebuy and add-on tournaments ("BuyInTypes").
class CTournamentBuyInTypeFilterPanel : public CSetFilterPanel
{
public:
    CTournamentBuyInTypeFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    Poker::gui::CPokerDialogsHolder* holder,
                                    Poker::utils::TTFilterTournaments* filter, const zad::base::CStringUtf8& caption);
};

// Satellites included (0), excluded (1) or alone (2): three radio buttons; a choice is written
// and closes the panel at once.
class CTournamentSatelliteFilterPanel : public CCheckBoxFilterPanel
{
public:
    CTournamentSatelliteFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    Poker::gui::CPokerDialogsHolder* holder,
                                    Poker::utils::TTFilterTournaments* filter, const zad::base::CStringUtf8& caption);
    ~CTournamentSatelliteFilterPanel() override;

    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    // 0 include, 1 exclude, 2 only.
    Poker::scl::CWidgetCheckBox* radio(std::int32_t value) const;

protected:
    zad::base::CStringUtf8 baseNode() const override { return "/tournament_satellite_panel"; }
    void setupBoxes() override;

private:
    Poker::utils::TTFilterTournaments* m_filter;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_radios[3];
};

// Table sizes ("MaxPlayersSet"): an "any" box and one box per seat count of the server's
// "TableAllowedSeats", each where the skin has "/chk_table_size<position + 1>"; the background
// grows by one row of "/st_row" per box.
class CTableSizeFilterPanel : public CCheckBoxFilterPanel
{
public:
    CTableSizeFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          Poker::gui::CPokerDialogsHolder* holder, Poker::utils::TTFilterTables* filter,
                          const zad::base::CStringUtf8& caption);
    ~CTableSizeFilterPanel() override;

    // The seat count list is read again at the click: a box past its end changes nothing.
    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    std::size_t boxCount() const noexcept { return m_boxes.size(); }
    Poker::scl::CWidgetCheckBox* box(std::size_t index) const;
    // The list position a box was made for (0 "any").
    std::int32_t positionOf(std::size_t index) const;
    Poker::scl::CWidgetStatic* slidingFillet() const noexcept { return m_sliding.get(); }
    Poker::scl::CWidgetStatic* rowMeasure() const noexcept { return m_row.get(); }

protected:
    zad::base::CStringUtf8 baseNode() const override { return "/table_size_panel"; }
    void setupStatics() override;
    void setupBoxes() override;

private:
    std::vector<std::uint32_t> allowedSeats() const;
    Poker::scl::CWidgetCheckBox* anyBox() const;

    Poker::utils::TTFilterTables* m_filter;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_sliding;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_notSliding;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_row;
    std::vector<std::unique_ptr<Poker::scl::CWidgetCheckBox>> m_boxes;
    std::vector<std::int32_t> m_positions;
};

// Game types ("GameTypes") of a tournaments filter or a tables filter: a box with id 88000 +
// code where the skin has "/chk_<code>", "any" (chk_0) last. Every click saves the filter.
class CGameTypeFilterPanel : public CCheckBoxFilterPanel
{
public:
    static constexpr std::int32_t kFirstBoxId = 88000;

    CGameTypeFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         Poker::gui::CPokerDialogsHolder* holder, Poker::utils::TTFilterTournaments* tournaments,
                         Poker::utils::TTFilterTables* tables, const zad::base::CStringUtf8& caption);
    ~CGameTypeFilterPanel() override;

    void initDialog() override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    std::size_t boxCount() const noexcept { return m_boxes.size(); }
    Poker::scl::CWidgetCheckBox* box(std::size_t index) const;

protected:
    zad::base::CStringUtf8 baseNode() const override;
    void setupBoxes() override;

private:
    void applyClick(Poker::utils::TTFilter& filter, Poker::scl::ICheckBox* checkBox, std::int32_t code);

    Poker::utils::TTFilterTournaments* m_tournaments;
    Poker::utils::TTFilterTables* m_tables;
    std::vector<std::unique_ptr<Poker::scl::CWidgetCheckBox>> m_boxes;
};

}  // namespace Poker::forms
