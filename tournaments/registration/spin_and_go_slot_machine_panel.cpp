// The Spin&Go prize slot machine: its reel of cells on both back ends and the Qt Widgets and
// Qt Quick spins.

#include "tournaments/registration/spin_and_go_slot_machine_panel.h"

#include <QEasingCurve>
#include <QGraphicsBlurEffect>
#include <QPoint>
#include <QQuickItem>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "app/ui_idiom.h"
#include "base/logging/logger.h"
#include "base/log_levels.h"
#include "gui/skins_manager.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tournaments/registration/spin_and_go_slot_machine_reel.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_slotMachineLogger("Client.SpinAndGoSlotMachine");

zad::base::logging::CLogger& slotMachineLogger()
{
    return g_slotMachineLogger;
}

// Limits instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative position. Callers therefore do their sums in 64 bits first.
std::int32_t panelClampToInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

// Folds three cases into null: no label, a label without a window, and a window that is no longer
// valid. Callers need a single test.
Poker::scl::IWindow* liveWindow(Poker::scl::IStatic* label)
{
    Poker::scl::IWindow* window = label != nullptr ? label->staticWindow() : nullptr;
    return window != nullptr && window->isValid() ? window : nullptr;
}

}  // namespace

// ---- The shared reel ----

CSpinAndGoSlotMachineReelState::CSpinAndGoSlotMachineReelState(std::int32_t kind,
                                                               const Poker::gui::CGameDataHelperBase* helper,
                                                               const CSpinAndGoSlotMachineDraw& draw)
    : m_kind(kind),
      m_drawnPrize(draw.drawnPrize),
      m_prizeValues(slotMachinePrizeValues(draw.drawnPrize, draw.values)),
      m_helper(helper),
      m_viewArea(Poker::scl::IStatic::createInstance(kind, nullptr))
{
    // The server may send any number of values: the reel keeps the drawn prize and the lowest.
    std::size_t others = static_cast<std::size_t>(
        std::count_if(draw.values.begin(), draw.values.end(), [&](std::int64_t v) { return v != draw.drawnPrize; }));
    // The drawn prize counts once, however often the list repeats it: for a drawn 50 and the
    // values 10, 50 and 20, others is 2 and a full reel has 3 entries. A shorter reel is only
    // logged, and the panel still spins.
    if (others + 1 > m_prizeValues.size())
    {
        const std::string text = "Spin&Go slot machine: " + std::to_string(others + 1) + " prize values, " +
                                 std::to_string(m_prizeValues.size()) + " shown";
        slotMachineLogger().log(zad::base::logging::kLevelWarn, text.c_str());
    }
}

CSpinAndGoSlotMachineReelState::~CSpinAndGoSlotMachineReelState()
{
    // The cells were set up against the view area's window, so they go before it.
    deleteCells();
    m_viewArea.reset();
}

// Finds the table's skin by its id in one of two registries. The id is turned into a pointer only
// to serve as a key and is not dereferenced here. On null the panel's getResLoader and
// getSkinStrings fall back to those of its base.
Poker::gui::CTableSkinsManager* CSpinAndGoSlotMachineReelState::tableSkins() const
{
    if (m_helper == nullptr)
        return nullptr;
    Poker::gui::CClientTableSkinsManager& chinese = Poker::gui::CClientTableSkinsManager::chineseInstance();
    // The application loads the Chinese registry's default skin only when it keeps those skins.
    const bool chineseLoaded = chinese.findManager(nullptr) != nullptr;
    Poker::gui::CClientTableSkinsManager& registry =
        slotMachineUsesChineseSkins(m_helper->tableInfo().m_gameType, chineseLoaded)
            ? chinese
            : Poker::gui::CClientTableSkinsManager::instance();
    // The table windows register their skins under their table id.
    return registry.find(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(m_helper->tableInfo().m_id)));
}

std::int32_t CSpinAndGoSlotMachineReelState::viewHeight() const
{
    Poker::scl::IWindow* area = liveWindow(m_viewArea.get());
    return area != nullptr ? area->windowRect().height : 0;
}

void CSpinAndGoSlotMachineReelState::deleteCells()
{
    m_cells.clear();
    m_reelHeight = 0;
}

// Builds the reel from nothing each time, so it can be called again. It must finish before start,
// which reads the cells and the reel height it leaves behind.
void CSpinAndGoSlotMachineReelState::buildReel(Poker::gui::IPokerDialog& self, const CStringUtf8& node,
                                               Poker::scl::IStatic* background)
{
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    // The old cells go first, since they may have been created with a pointer to the picture font
    // that is emptied and refilled next.
    deleteCells();

    m_pictureFont.clear();
    if (loader.hasNode(node + "/characters"))
    {
        std::map<CStringUtf8, Poker::scl::CImage> characters;
        loader.loadCharacterImages(node + "/characters", characters);
        for (const auto& [character, image] : characters)
            m_pictureFont.setGlyph(character, image);
    }

    loader.applyStaticProperties(form, -1, node + "/view_area", 0, CStringUtf8(), *m_viewArea);
    Poker::scl::IWindow* area = liveWindow(m_viewArea.get());
    // The reel shows through its window only: Qt Quick draws children outside their parent
    // unless told to clip (widgets always clip).
    if (auto* item = area != nullptr ? qobject_cast<QQuickItem*>(area->object()) : nullptr)
        item->setClip(true);

    const std::int32_t moneyType = m_helper != nullptr ? m_helper->getTournamentInfo().m_moneyType : 'P';
    // Summed in 64 bits, so that many tall cells cannot overflow before the result is limited.
    std::int64_t reelHeight = 0;
    for (std::int64_t value : m_prizeValues)
    {
        // The font must be filled by now: the choice between it and the ordinary text is made when
        // the cell is created, from whether the font has glyphs.
        std::unique_ptr<Poker::scl::IStatic> cell(
            Poker::scl::IStatic::createInstance(m_kind, m_pictureFont.isEmpty() ? nullptr : &m_pictureFont));
        // The reel then ends early with the cells made so far, and its height counts only those.
        if (cell == nullptr)
            break;
        loader.applyStaticProperties(area, -1, node + "/st_prize", 0, CStringUtf8(), *cell);
        if (Poker::scl::IWindow* window = liveWindow(cell.get()))
            window->setText(Poker::utils::formatAmountInCurrentCurrency(value, moneyType, true, true, false));
        // One column: each cell directly under the one before.
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(cell.get()))
        {
            Poker::scl::CPosition position = control->currentPosition;
            // The offset is added to the place the skin gives. With y 5 and height 40 the cells
            // land at 5, 45 and 85, and the reel becomes 120 high.
            position.y = panelClampToInt(position.y + reelHeight);
            control->setPosition(position);
            // A negative height counts as nothing, or it would pull the next cell up over this
            // one.
            reelHeight += std::max(position.height, 0);
        }
        m_cells.push_back(std::move(cell));
    }
    // Both spins depend on this sum: the widget spin wraps on it and travels whole multiples of
    // it, and the Quick spin takes its pass length from it.
    m_reelHeight = panelClampToInt(reelHeight);

    // The panel's background picture frames the reel.
    Poker::scl::IWindow* frame = liveWindow(background);
    if (area != nullptr && frame != nullptr)
        area->stackUnder(frame);
}

// ---- The panel over a back end ----

template <typename B>
CStringUtf8 CSpinAndGoSlotMachinePanelImpl<B>::getSkinNodeName() const
{
    return slotMachineNodeName(B::orientation(), Poker::cc::isPhoneIdiom());
}

// Defined here because the header only forward-declares the skins manager, while the inline
// getResLoader there needs this call.
template <typename B>
Poker::gui::CResLoader& CSpinAndGoSlotMachinePanelImpl<B>::skinsLoader(Poker::gui::CTableSkinsManager& skins)
{
    return skins.getResLoader();
}

template <typename B>
CStringBundleHolder& CSpinAndGoSlotMachinePanelImpl<B>::skinsStrings(Poker::gui::CTableSkinsManager& skins)
{
    return skins.getSkinStrings();
}

// The template's members above are defined in this source file, so these two instantiations are
// what other sources link against. A further panel base would need its own line here.
template class CSpinAndGoSlotMachinePanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CSpinAndGoSlotMachinePanelImpl<Poker::gui::CQuickPokerPanel>;

// ---- Qt Widgets ----

CSpinAndGoSlotMachineWidgetPanel::~CSpinAndGoSlotMachineWidgetPanel()
{
    m_closing = true;
    // Dropping the only strong reference before the group is deleted makes the cells' callbacks
    // see an expired pointer, so none of them reaches a half-destroyed panel.
    m_life.reset();
    delete m_group.data();
}

void CSpinAndGoSlotMachineWidgetPanel::start()
{
    // A call during a spin changes nothing. The state is tested as well as the pointer, because a
    // stopped group lives on until its deferred deletion.
    if (!m_group.isNull() && m_group->state() != QAbstractAnimation::Stopped)
        return;
    m_finished = 0;
    m_moving = 0;
    auto* group = new QParallelAnimationGroup();
    m_group = group;
    const std::int32_t reel = reelHeight();
    const std::int32_t view = viewHeight();
    const std::weak_ptr<int> life = m_life;
    for (const std::unique_ptr<Poker::scl::IStatic>& cell : cells())
    {
        Poker::scl::IWindow* window = liveWindow(cell.get());
        auto* widget = window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
        if (widget == nullptr)
            continue;
        // Passing the group as parent also adds the animation to it. The lambda holds only a weak
        // pointer, so it does not keep the panel's life token alive.
        auto* move = new CSpinAndGoSlotMachinePropertyAnimation(
            widget, "pos", widget->height(), reel, view,
            [this, life]
            {
                if (!life.expired())
                    cellStopped();
            },
            group);
        move->setDuration(kSpinMs);
        const QPoint from = widget->pos();
        // Three whole turns: with the wrap every cell ends where it started.
        move->setStartValue(from);
        // With y 40 and a reel of 600 the end is 40 - 3 * 600 = -1760. The animation wraps each
        // step, so the cell is seen going round rather than leaving the view.
        move->setEndValue(QPoint(from.x(), panelClampToInt(static_cast<std::int64_t>(from.y()) -
                                                      static_cast<std::int64_t>(kTurns) * reel)));
        QEasingCurve easing(QEasingCurve::OutElastic);
        // The default period is 0.3; the longer one gives a slower, wider swing around the resting
        // place.
        easing.setPeriod(1.1);
        move->setEasingCurve(easing);

        auto* blur = new QGraphicsBlurEffect();
        blur->setBlurHints(QGraphicsBlurEffect::AnimationHint);
        auto* fade = new QPropertyAnimation(blur, "blurRadius", group);
        fade->setDuration(kSpinMs);
        fade->setEasingCurve(QEasingCurve::OutCubic);
        fade->setStartValue(10.0);
        fade->setEndValue(1.0);
        // The widget takes ownership of the blur. The cell's animation removes it on stopping, and
        // the fade, which has the same length, then has no target left.
        widget->setGraphicsEffect(blur);
        // Counts only the cells that got an animation; cellStopped waits for exactly this many
        // reports.
        ++m_moving;
    }
    // With nothing moving, no cell would ever report a stop, so the panel has to be closed from
    // here.
    if (m_moving == 0)
    {
        m_group.clear();
        delete group;
        closeLater();
        return;
    }
    // The group deletes itself after stopping, and m_group then becomes null by itself.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// Stopping the group stops each cell's animation, so the cells report as they do at a natural end
// and the last report closes the panel.
void CSpinAndGoSlotMachineWidgetPanel::stop()
{
    if (!m_group.isNull() && m_group->state() != QAbstractAnimation::Stopped)
        m_group->stop();
}

void CSpinAndGoSlotMachineWidgetPanel::endSpin()
{
    // Set before the stop, because the cells report during that call. They are still counted, but
    // no second close is posted for a panel that is already closing.
    m_closing = true;
    stop();
}

void CSpinAndGoSlotMachineWidgetPanel::cellStopped()
{
    ++m_finished;
    if (m_finished == m_moving && !m_closing)
        closeLater();
}

// ---- Qt Quick ----

CSpinAndGoSlotMachineQuickPanel::~CSpinAndGoSlotMachineQuickPanel()
{
    // The animator refers to the cells of a base class, so it has to go before that base is
    // destroyed.
    delete m_animator.data();
}

void CSpinAndGoSlotMachineQuickPanel::start()
{
    // One animator at a time. A finished one deletes itself, which empties this pointer and allows
    // a new spin.
    if (!m_animator.isNull())
        return;
    Poker::gui::IPokerDialog* self = this;
    auto* animator = new CSpinAndGoSlotMachineQuickAnimator(
        cells(), reelHeight(),
        [this, self]
        {
            // The dialog is looked up by the pointer captured beforehand, so nothing of the panel
            // is used until it is known to be alive.
            if (Poker::gui::IPokerDialog::isAlive(self))
                closeLater();
        },
        object());
    // Stored before the spin starts, so that stop and endSpin can reach the animator from the
    // first moment.
    m_animator = animator;
    // A spin that did not start never calls the completion, so the panel closes here.
    if (!animator->startSpin())
        closeLater();
}

void CSpinAndGoSlotMachineQuickPanel::stop()
{
    // The animator then skips its settle and runs the completion, so this also closes the panel,
    // unlike endSpin.
    if (CSpinAndGoSlotMachineQuickAnimator* animator = m_animator.data())
        animator->stop();
}

void CSpinAndGoSlotMachineQuickPanel::endSpin()
{
    // Deleting the animator deletes its group and runs no completion.
    delete m_animator.data();
    stop();
}

// The result must be tested, as an unknown kind gives null.
Poker::gui::IPokerPanel* createSpinAndGoSlotMachinePanel(std::int32_t kind, Poker::gui::IPokerDialog& table,
                                                         const Poker::gui::CGameDataHelperBase* helper,
                                                         const CSpinAndGoSlotMachineDraw& draw)
{
    switch (kind)
    {
        case 0:
            return new CSpinAndGoSlotMachineWidgetPanel(table, helper, draw);
        case 1:
            return new CSpinAndGoSlotMachineQuickPanel(table, helper, draw);
        default:
            return nullptr;
    }
}

}  // namespace Poker::forms
