#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "scl/rich_edit.h"

namespace Poker::cdm
{
class CClientDataModel;
struct CTableSessionStats;
}  // namespace Poker::cdm

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The panel of the personal game statistics dialog: the player's own figures of the hands the
// data model recorded, summed into the hold'em and the stud family, as lines of a read-only rich
// text; written when the panel starts and again whenever a table's game state is recorded
// (notifications 24 and 28). The dialog that embeds it owns it. GUI thread.
class IGamePersonalStatisticsPanel : public Poker::scl::IRichEditEvents
{
public:
    // Game-state steps the data model recorded for a table.
    static constexpr std::int32_t kGameStateStep = 24;
    static constexpr std::int32_t kGameStateRecorded = 28;
    static constexpr std::int32_t kRichEditId = 1501;

    // Kind 0 the Qt Widgets panel, 1 the Qt Quick one, any other kind null. An empty node reads
    // "/game-personal-statistic".
    static IGamePersonalStatisticsPanel* createInstance(std::int32_t kind,
                                                        Poker::cdm::CClientDataModel* model,
                                                        Poker::cc::INotificationFeed* pump,
                                                        Poker::gui::CPokerDialogsHolder* parent,
                                                        const zad::base::CStringUtf8& node);
    IGamePersonalStatisticsPanel() = default;
    ~IGamePersonalStatisticsPanel() override;

    // Writes the whole text again from the data model, keeping the scroll position.
    void refresh();
    // One family's lines when the record has data, else the no-data line.
    void appendFamilyBlock(const Poker::cdm::CTableSessionStats& record, bool holdemFamily);

    Poker::scl::IRichEdit* richEdit() const noexcept { return m_richEdit.get(); }

protected:
    // The panel's skin texts and data model.
    virtual const Poker::gui::CSkinLS& statisticsTexts() const = 0;
    virtual Poker::cdm::CClientDataModel* statisticsModel() = 0;

    std::unique_ptr<Poker::scl::IRichEdit> m_richEdit;
    zad::base::CStringUtf8 m_nodeName;
};

// Whether the record holds hands of a blinds game or of a stud game.
bool hasStatistics(const Poker::cdm::CTableSessionStats& record);

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CGamePersonalStatisticsPanelImpl : public B, public IGamePersonalStatisticsPanel
{
public:
    CGamePersonalStatisticsPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                     Poker::gui::CPokerDialogsHolder* parent,
                                     const zad::base::CStringUtf8& node)
        : B(model, pump, parent, false)
    {
        m_nodeName = node;
        m_richEdit.reset(Poker::scl::IRichEdit::createInstance(B::kind(), this));
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return m_nodeName.empty() ? zad::base::CStringUtf8("/game-personal-statistic") : m_nodeName;
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

    void setupControls() override
    {
        B::setupControls();
        this->setText(this->getString("dlg.game-personal-statistic.caption"));
        static const char* const kColorNames[] = {"caption", "flop", "pot", nullptr};
        Poker::scl::IRichEdit* edit = m_richEdit.get();
        if (edit != nullptr)
            this->getResLoader().setupRichEdit(this, kRichEditId, getSkinNodeName() + "/statwindow", 0, edit,
                                               kColorNames);
    }

    void initDialog() override
    {
        bool started = false;
        this->initDialogReportingErrors(
            [&]
            {
                B::initDialog();
                started = true;
            });
        if (!started)
            return;
        if (m_richEdit != nullptr && m_richEdit->richEditWindow()->isValid())
            m_richEdit->setReadOnly(true);
        refresh();
        // Appending leaves the cursor at the end, which the view would scroll to once shown: the
        // player starts reading at the top.
        if (m_richEdit != nullptr && m_richEdit->richEditWindow()->isValid())
            m_richEdit->setCursorPosition(0);
    }

protected:
    // The framework's guard has made sure the window lives.
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        const std::int32_t type = notification.type();
        if (type == kGameStateStep || type == kGameStateRecorded)
            refresh();
        B::dispatchNotification(notification);
    }
    const Poker::gui::CSkinLS& statisticsTexts() const override { return *this; }
    Poker::cdm::CClientDataModel* statisticsModel() override { return this->sink().dataModel(); }
};

}  // namespace Poker::forms
