/*
 * Shows how far a practice hand has come, through four marks, their labels, a finish label and a
 * points value. createInstance picks the back end, whose constructor makes the controls;
 * setupPracticeControls later places them from the skin and records normal and active fonts.
 * update then only switches between those fonts and image rows, so setup has to come first for the
 * fonts to be right. A click on the toggle changes nothing here: it posts a call that asks the
 * window for the other variant.
 */
#include "table/rummy/table_rummy_practice_points_panel.h"

#include <string>

#include "base/logging/call_guarded.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/rummy_table_rules.h"
#include "table/rummy/table_dialog_rummy.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Nodes and texts of the four requirements, in order: pure sequence, sequence, first and second set.
constexpr const char* kMarkNodes[4] = {"/st-mark-pure-seq", "/st-mark-seq", "/st-mark-s1", "/st-mark-s2"};
// Entry i of these four tables and of `met` in update must mean the same requirement, since both
// loops pair them by index alone.
constexpr const char* kMarkTexts[4] = {
    "dlg.table-rummy-practice-points.chk-pure-seq", "dlg.table-rummy-practice-points.chk-seq",
    "dlg.table-rummy-practice-points.chk-s1", "dlg.table-rummy-practice-points.chk-s2"};
constexpr const char* kLabelNodes[4] = {"/st-pure-seq", "/st-seq", "/st-s1", "/st-s2"};
constexpr const char* kLabelTexts[4] = {
    "dlg.table-rummy-practice-points.lbl-pure-seq", "dlg.table-rummy-practice-points.lbl-seq",
    "dlg.table-rummy-practice-points.lbl-s1", "dlg.table-rummy-practice-points.lbl-s2"};

Poker::scl::IWindow* practicePointsPanelLiveWindow(Poker::scl::IStatic* control)
{
    // Folds three cases into null (no control, no window, window not valid), so callers need a
    // single test before touching fonts or text.
    Poker::scl::IWindow* window = control != nullptr ? control->staticWindow() : nullptr;
    return window != nullptr && window->isValid() ? window : nullptr;
}

}  // namespace

ITableRummyPracticePointsPanel* ITableRummyPracticePointsPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* notificationPump,
    ITableDialogRummy& window, bool mini)
{
    // Checked before anything is allocated, because the panel keeps a reference to the owner and
    // takes its skin loader and strings from it.
    Poker::gui::IPokerDialog* owner = window.ownerDialog();
    if (owner == nullptr)
        return nullptr;
    ITableRummyPracticePointsPanel* panel = nullptr;
    if (kind == 0)
        panel = new CTableRummyPracticePointsPanelImpl<Poker::gui::CWidgetPokerPanel>(dataModel, notificationPump,
                                                                                      *owner, window, mini);
    else if (kind == 1)
        panel = new CTableRummyPracticePointsPanelImpl<Poker::gui::CQuickPokerPanel>(dataModel, notificationPump,
                                                                                     *owner, window, mini);
    // The orientation must be set before the skin is read, as getSkinNodeName builds the node from
    // it. An unknown kind leaves the panel null, the cast then gives null and the step is skipped.
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(panel))
        if (auto* ownerForm = dynamic_cast<Poker::scl::IForm*>(owner))
            form->setOrientation(ownerForm->orientation());
    return panel;
}

CStringUtf8 ITableRummyPracticePointsPanel::skinNodeFor(const Poker::gui::CResLoader& loader, bool mini,
                                                       std::int32_t orientation, bool phone)
{
    const CStringUtf8 phoneSuffix(phone ? "_xphone" : "");
    CStringUtf8 node(kNode);
    if (mini)
        node += "_mini";
    // Only the vertical variant is probed, with the phone suffix already in the tested name. A
    // mini phone panel in orientation 1 looks for
    // "/table_rummy_practice_points_mini_vertical_xphone" and without it gets
    // "/table_rummy_practice_points_mini_xphone".
    if (orientation == 1 && loader.hasNode(node + "_vertical" + phoneSuffix))
        node += "_vertical";
    return node + phoneSuffix;
}

ITableRummyPracticePointsPanel::ITableRummyPracticePointsPanel(ITableDialogRummy& window, bool mini)
    : m_window(window), m_mini(mini)
{
}

ITableRummyPracticePointsPanel::~ITableRummyPracticePointsPanel()
{
    // The controls go while the form still exists: the back end is the first base of the Impl, so
    // it is destroyed after this class.
    m_btnToggle.reset();
    m_finish.reset();
    for (auto& label : m_labels)
        label.reset();
    for (auto& mark : m_marks)
        mark.reset();
    m_pointsCaption.reset();
    m_pointsValue.reset();
}

void ITableRummyPracticePointsPanel::createControls(std::int32_t kind)
{
    // The kind comes from the form's own back end, so controls and form match. Every control is
    // made, even one the skin has no node for, which lets setup dereference them all.
    auto makeStatic = [kind] { return std::unique_ptr<Poker::scl::IStatic>(Poker::scl::IStatic::createInstance(kind, nullptr)); };
    m_pointsValue = makeStatic();
    m_pointsCaption = makeStatic();
    for (auto& mark : m_marks)
        mark = makeStatic();
    for (auto& label : m_labels)
        label = makeStatic();
    m_finish = makeStatic();
    m_btnToggle.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

void ITableRummyPracticePointsPanel::setupPracticeControls()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = self.getSkinNodeName();
    // A part without a node in the skin is left unplaced, so a variant can omit it. An empty text
    // skips the string lookup; the points value uses this because update writes its text.
    auto place = [&](Poker::scl::IStatic& control, const char* child, const char* text)
    {
        if (loader.hasNode(node + child))
            loader.applyStaticProperties(form, -1, node + child, 0,
                                         *text != '\0' ? self.getString(text) : CStringUtf8(), control);
    };
    place(*m_pointsValue, "/st-points-value", "");
    place(*m_pointsCaption, "/st-points-cap", "dlg.table-rummy-practice-points.points-caption");
    if (loader.hasNode(node + "/btn-toggle"))
        loader.applyButtonProperties(form, -1, node + "/btn-toggle", 3, CStringUtf8(), *m_btnToggle, CStringUtf8(),
                                     true);
    for (std::size_t i = 0; i < 4; ++i)
    {
        place(*m_marks[i], kMarkNodes[i], kMarkTexts[i]);
        place(*m_labels[i], kLabelNodes[i], kLabelTexts[i]);
    }
    place(*m_finish, "/st-finish", "dlg.table-rummy-practice-points.lbl-finish");
    // The first mark and first label stand for the rest: update applies their fonts to all four,
    // and the label font to the finish label too.
    if (Poker::scl::IWindow* mark = practicePointsPanelLiveWindow(m_marks[0].get()))
        m_markFont = mark->font();
    if (Poker::scl::IWindow* label = practicePointsPanelLiveWindow(m_labels[0].get()))
        m_labelFont = label->font();
    // Defaults for a skin without active fonts: a met requirement then keeps the normal font. This
    // must follow the two reads above.
    m_activeLabelFont = m_labelFont;
    m_activeMarkFont = m_markFont;
    if (loader.hasNode(node + "/active_font"))
    {
        // Loading starts from a default description, not from the normal font just copied in.
        m_activeLabelFont = Poker::scl::CFontDescription();
        loader.loadFont(node, m_activeLabelFont, "active_font");
    }
    if (loader.hasNode(node + "/active_mark_font"))
    {
        m_activeMarkFont = Poker::scl::CFontDescription();
        loader.loadFont(node, m_activeMarkFont, "active_mark_font");
    }
}

void ITableRummyPracticePointsPanel::onClick(Poker::scl::IButton* button)
{
    if (button == nullptr || button != m_btnToggle.get())
        return;
    // Locals keep `this` out of the deferred call. The lambda refers to the window object itself,
    // which must still exist when the call runs, and holds the flag by value.
    const bool mini = m_mini;
    ITableDialogRummy& window = m_window;
    // The window destroys this panel: nothing of it is touched afterwards.
    dialog().postDeferredCall(
        [&window, mini]
        { zad::base::callGuarded("ITableRummyPracticePointsPanel::onClick", [&] { window.setPracticePanelVariant(!mini); }); },
        true);
}

void ITableRummyPracticePointsPanel::update(const Poker::gui::CTableGraphicsDataRummy& hand)
{
    // The flags are worked out afresh from the hand's groups, so a requirement that is no longer
    // met goes back to normal.
    const rummy::CPracticeMarks marks = rummy::practiceMarksOf(hand.groupKinds());
    const bool met[4] = {marks.pureSequence, marks.sequence, marks.firstSet, marks.secondSet};
    for (std::size_t i = 0; i < 4; ++i)
    {
        if (Poker::scl::IWindow* mark = practicePointsPanelLiveWindow(m_marks[i].get()))
        {
            // Row 1 is the met image. With a one-row list the mark stays on row 0 and only its
            // font shows the change.
            const bool twoRows = m_marks[i]->images().rows() >= 2;
            m_marks[i]->setImage(0, met[i] && twoRows ? 1 : 0);
            mark->setFont(met[i] ? m_activeMarkFont : m_markFont);
        }
        if (Poker::scl::IWindow* label = practicePointsPanelLiveWindow(m_labels[i].get()))
            label->setFont(met[i] ? m_activeLabelFont : m_labelFont);
    }
    if (Poker::scl::IWindow* finish = practicePointsPanelLiveWindow(m_finish.get()))
        finish->setFont(marks.finish ? m_activeLabelFont : m_labelFont);
    if (Poker::scl::IWindow* points = practicePointsPanelLiveWindow(m_pointsValue.get()))
        points->setText(CStringUtf8(std::to_string(hand.handPoints()).c_str()));
}

template <typename B>
CStringUtf8 CTableRummyPracticePointsPanelImpl<B>::getSkinNodeName() const
{
    // Without a helper the layout counts as not phone. The node is computed on each call, so it
    // follows the current orientation.
    const Poker::gui::CGameDataHelperRummy* helper = m_window.gameDataHelper();
    return skinNodeFor(m_owner.getResLoader(), m_mini, this->orientation(), helper != nullptr && helper->isPhoneLayout());
}

// getSkinNodeName is defined here and not in the header, so these lines emit it for both back
// ends.
template class CTableRummyPracticePointsPanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CTableRummyPracticePointsPanelImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms
