#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "table/dialogs/game_personal_statistics_panel.h"

namespace Poker::forms
{

// The personal game statistics dialog the lobby's menu runs modally: a caption, the statistics
// panel and a close button. Its panel lies on the dialog's node + "/game-personal-statistic"
// when the skin has that node, else on the dialog's own node. GUI thread.
class IGamePersonalStatisticsDialog : public Poker::scl::IButtonEvents
{
public:
    // The close button's control id: the dialog's Cancel.
    static constexpr std::int32_t kCloseId = 0;

    // The Widgets dialog, or the Quick one when its node's "windowType" (else the client's
    // default back end) says so. An empty node reads "/dlg-game-personal-statistic".
    static IGamePersonalStatisticsDialog* createInstance(Poker::cdm::CClientDataModel* model,
                                                         Poker::cc::INotificationFeed* pump,
                                                         Poker::gui::CPokerDialogsHolder* parent,
                                                         const zad::base::CStringUtf8& node);
    IGamePersonalStatisticsDialog() = default;
    ~IGamePersonalStatisticsDialog() override;

    // The embedded panel while it lives.
    IGamePersonalStatisticsPanel* panel() const noexcept { return m_panel; }
    Poker::scl::IButton* closeButton() const noexcept { return m_closeButton.get(); }

protected:
    zad::base::CStringUtf8 m_nodeName;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    IGamePersonalStatisticsPanel* m_panel = nullptr;
};

// The dialog on a back end: B is Poker::gui::CWidgetPokerDialog or Poker::gui::CQuickPokerDialog.
template <typename B>
class CGamePersonalStatisticsDialogImpl : public B,
                                          public IGamePersonalStatisticsDialog,
                                          public Poker::gui::CPokerDialogsHolder
{
public:
    CGamePersonalStatisticsDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                      Poker::gui::CPokerDialogsHolder* parent,
                                      const zad::base::CStringUtf8& node)
        : B(model, pump, parent, false)
    {
        m_nodeName = node;
        m_closeButton.reset(Poker::scl::IButton::createInstance(B::kind(), this, false, false));
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return m_nodeName.empty() ? zad::base::CStringUtf8("/dlg-game-personal-statistic") : m_nodeName;
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

    void setupControls() override
    {
        B::setupControls();
        this->setText(this->getString("dlg.game-personal-statistic.caption"));
        destroyOwnPanel();
        Poker::gui::CResLoader& loader = this->getResLoader();
        const zad::base::CStringUtf8 node = getSkinNodeName();
        zad::base::CStringUtf8 panelNode = node + "/game-personal-statistic";
        if (!loader.hasNode(panelNode))
            panelNode = node;
        const std::int32_t kind = B::kind();
        Poker::cdm::CClientDataModel* model = this->sink().dataModel();
        Poker::cc::INotificationFeed* pump = this->sink().pump();
        Poker::gui::IPokerPanel* made = this->createPanel(
            this,
            [&]() -> Poker::gui::IPokerPanel*
            {
                return dynamic_cast<Poker::gui::IPokerPanel*>(
                    IGamePersonalStatisticsPanel::createInstance(kind, model, pump, this, panelNode));
            },
            false, true);
        m_panel = dynamic_cast<IGamePersonalStatisticsPanel*>(made);
        if (made != nullptr && made->panelWindow()->isValid())
            made->panelWindow()->showWindow(true);
        if (Poker::scl::IButton* button = m_closeButton.get())
            loader.setupButton(this, kCloseId, node + "/button-close", 0,
                               this->getString("common-string.button.close"), button,
                               zad::base::CStringUtf8(), 1);
    }

    void initDialog() override
    {
        this->initDialogReportingErrors([this] { B::initDialog(); });
    }

    void onClose(std::int32_t result) override
    {
        destroyOwnPanel();
        B::onClose(result);
    }

    // The player's click closes the dialog as a Cancel.
    void onClick(Poker::scl::IButton* button) override
    {
        if (button == m_closeButton.get() && B::isValid())
            this->postClose(kCloseId);
    }

    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override
    {
        if (m_panel != nullptr && dynamic_cast<Poker::gui::IPokerDialog*>(m_panel) == dialog)
            m_panel = nullptr;
        Poker::gui::CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }

private:
    void destroyOwnPanel()
    {
        if (m_panel == nullptr)
            return;
        Poker::gui::IPokerPanel* panel = dynamic_cast<Poker::gui::IPokerPanel*>(m_panel);
        m_panel = nullptr;
        if (panel != nullptr && Poker::gui::IPokerPanel::isAlive(panel))
            this->destroyPanel(panel);
    }
};

}  // namespace Poker::forms
