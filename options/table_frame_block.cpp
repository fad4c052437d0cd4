/*
 * Runs the switches and frame colours that several option pages share, on a private copy of the
 * hot-key record. Data flows from load into the record, from there to the controls through
 * exchange, updateEnabled and paintSwatches, and back to the application only through apply.
 * Player changes enter the record through exchange(true) or chooseFrameColor, and both then push
 * them to the other blocks in the live list. The record, not the controls, is what enabling,
 * painting and applying read, so it has to be brought up to date first.
 */
#include "options/table_frame_block.h"

#include <QWidget>

#include <algorithm>
#include <vector>

#include "app/persistent_game_options.h"
#include "gui/poker_dialog.h"
#include "options/options_dialog_page.h"
#include "gui/res_loader.h"
#include "options/color_chooser.h"
#include "scl/image.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

struct CSwitchRow
{
    std::int32_t id;
    const char* node;
    const char* textKey;
};
// The row index is the switch index used by setupSwitch, switchBox and the field list in exchange;
// moving a row here alone would tie a box to the wrong field.
const CSwitchRow kTableFrameBlockSwitches[3] = {
    {CTableFrameBlock::kMoveCursorId, "/chk-use-move-cursor-on-active-table",
     "dlg.hot-keys.chk-use-move-cursor-on-active-table"},
    {CTableFrameBlock::kActivateOnMouseMoveId, "/chk-activate-table-on-mouse-move",
     "dlg.hot-keys.chk-activate-table-on-mouse-move"},
    {CTableFrameBlock::kColoredFramesId, "/chk-use-colored-frames", "dlg.hot-keys.chk-use-colored-frames"},
};

struct CFrameRow
{
    const char* labelNode;
    const char* labelKey;
    const char* swatchNode;
    std::int32_t swatchId;
    const char* buttonNode;
    std::int32_t buttonId;
};
// The rows follow the Frame enum, because a row index is cast to Frame and a Frame to an array
// index. Code 500009 is found in row 2, which is Frame::Insistent.
const CFrameRow kFrames[3] = {
    {"/st-table-frame-active", "dlg.hot-keys.st-table-frame-active", "/st-active-table-colored-frame",
     CTableFrameBlock::kActiveSwatchId, "/btn-active-table-colored-frame", CTableFrameBlock::kActiveButtonId},
    {"/st-table-frame-first-in-queue", "dlg.hot-keys.st-table-frame-first-in-queue", "/st-next-table-colored-frame",
     CTableFrameBlock::kNextSwatchId, "/btn-next-table-colored-frame", CTableFrameBlock::kNextButtonId},
    {"/st-table-frame-insistent", "dlg.hot-keys.st-table-frame-insistent", "/st-insistent-table-colored-frame",
     CTableFrameBlock::kInsistentSwatchId, "/btn-insistent-table-colored-frame", CTableFrameBlock::kInsistentButtonId},
};

// The colour buttons' creation flags: normal, pressed and hover pictures.
constexpr std::uint32_t kTableFrameBlockButtonFlags = 11;

// The frame a button or swatch code names; -1 for other codes.
int frameOfCode(std::int32_t code)
{
    // A frame's button and its swatch give the same answer: 500005 and 500008 both return 1.
    for (int i = 0; i < 3; ++i)
    {
        if (code == kFrames[i].buttonId || code == kFrames[i].swatchId)
            return i;
    }
    return -1;
}

// The blocks of the pages alive now (GUI thread only).
std::vector<CTableFrameBlock*>& liveBlocks()
{
    // The list holds plain pointers and owns nothing; constructor and destructor keep it in step
    // with the blocks. Its order is the order of creation.
    static std::vector<CTableFrameBlock*> blocks;
    return blocks;
}

}  // namespace

CTableFrameBlock::CTableFrameBlock(Poker::scl::ICheckBoxEvents* checks, Poker::scl::IButtonEvents* buttons,
                                   Poker::scl::IStaticEvents* swatches)
{
    for (int i = 0; i < 3; ++i)
    {
        m_switches[i] = std::make_unique<Poker::scl::CWidgetCheckBox>(checks);
        // Labels get no event receiver, so only swatches and buttons lead to the colour dialog.
        m_labels[i] = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        m_swatches[i] = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        m_swatches[i]->setEvents(swatches);
        m_buttons[i] = std::make_unique<Poker::scl::CWidgetButton>(buttons, false, false);
    }
    // Registered last, when all controls exist, because sharing reaches straight into the controls
    // of each listed block. If an earlier line throws, no destructor runs, and a pointer already
    // in the list would stay there.
    liveBlocks().push_back(this);
}

CTableFrameBlock::~CTableFrameBlock()
{
    std::vector<CTableFrameBlock*>& blocks = liveBlocks();
    // This runs before the members are destroyed, so a block in the list still has its controls.
    blocks.erase(std::remove(blocks.begin(), blocks.end(), this), blocks.end());
}

void CTableFrameBlock::load(const Poker::gui::CTableHotKeys& record)
{
    // The whole record is copied first so that the fields outside this block's six come from the
    // application. The loop then replaces those six with the values of the first other live block,
    // if there is one.
    m_hotKeys = record;
    for (const CTableFrameBlock* other : liveBlocks())
    {
        if (other != this)
        {
            takeFrom(*other);
            break;
        }
    }
}

// Copies exactly the six fields that apply writes back. A new field for the block has to be added
// in both places.
void CTableFrameBlock::takeFrom(const CTableFrameBlock& from)
{
    m_hotKeys.m_useMoveCursorOnActiveTable = from.m_hotKeys.m_useMoveCursorOnActiveTable;
    m_hotKeys.m_activateTableOnMouseMove = from.m_hotKeys.m_activateTableOnMouseMove;
    m_hotKeys.m_useColoredFrames = from.m_hotKeys.m_useColoredFrames;
    m_hotKeys.m_activeFrameColor = from.m_hotKeys.m_activeFrameColor;
    m_hotKeys.m_nextFrameColor = from.m_hotKeys.m_nextFrameColor;
    m_hotKeys.m_insistentFrameColor = from.m_hotKeys.m_insistentFrameColor;
}

void CTableFrameBlock::shareWithOthers() const
{
    for (CTableFrameBlock* other : liveBlocks())
    {
        if (other == this)
            continue;
        // The record comes first, as the three calls after it show what it holds. exchange gets
        // false here: with true the other block would share in turn and the calls would never end.
        other->takeFrom(*this);
        other->exchange(false);
        other->updateEnabled();
        other->paintSwatches();
    }
}

void CTableFrameBlock::setupSwitch(COptionsDialogPage& page, std::int32_t index)
{
    // The index is not checked and must be 0 to 2.
    const CSwitchRow& row = kTableFrameBlockSwitches[index];
    page.getResLoader().applyCheckBoxProperties(&page, row.id, page.getSkinNodeName() + row.node, 0,
                                                page.getString(row.textKey), *m_switches[index]);
}

void CTableFrameBlock::setupColourControls(COptionsDialogPage& page)
{
    Poker::gui::CResLoader& loader = page.getResLoader();
    const CStringUtf8 node = page.getSkinNodeName();
    for (int i = 0; i < 3; ++i)
        loader.applyStaticProperties(&page, -1, node + kFrames[i].labelNode, 0, page.getString(kFrames[i].labelKey),
                                     *m_labels[i]);
    for (int i = 0; i < 3; ++i)
    {
        // A swatch whose node the skin lacks never gets a window, and painting and enabling then
        // pass it over; the frame's button still works.
        if (loader.hasNode(node + kFrames[i].swatchNode))
            loader.applyStaticProperties(&page, kFrames[i].swatchId, node + kFrames[i].swatchNode, 0, CStringUtf8(),
                                         *m_swatches[i]);
    }
    for (int i = 0; i < 3; ++i)
        loader.applyButtonProperties(&page, kFrames[i].buttonId, node + kFrames[i].buttonNode, kTableFrameBlockButtonFlags, CStringUtf8(),
                                     *m_buttons[i], CStringUtf8(), true);
}

void CTableFrameBlock::exchange(bool save)
{
    // Pointers to the record's fields in switch order, so that one loop can serve both directions.
    bool* const fields[3] = {&m_hotKeys.m_useMoveCursorOnActiveTable, &m_hotKeys.m_activateTableOnMouseMove,
                             &m_hotKeys.m_useColoredFrames};
    // The coloured-frames switch first, as the page's refresh depends on it.
    for (int i : {2, 0, 1})
    {
        Poker::scl::CWidgetCheckBox& box = *m_switches[i];
        if (!box.isValid())
            continue;
        if (save)
            *fields[i] = box.isChecked();
        else
            box.setChecked(*fields[i], false);
    }
    // Sharing waits until all three switches are read, so the other blocks do not receive a
    // half-updated set. Loading must not share, since shareWithOthers itself calls
    // exchange(false).
    if (save)
        shareWithOthers();
}

void CTableFrameBlock::updateEnabled()
{
    // Taken from the record, so a click has to pass through exchange(true) before this shows its
    // effect.
    const bool on = m_hotKeys.m_useColoredFrames;
    for (int i = 0; i < 3; ++i)
    {
        for (Poker::scl::IWindow* window : {static_cast<Poker::scl::IWindow*>(m_labels[i].get()),
                                            static_cast<Poker::scl::IWindow*>(m_swatches[i].get()),
                                            static_cast<Poker::scl::IWindow*>(m_buttons[i].get())})
        {
            if (window->isValid())
                window->setEnabled(on);
        }
    }
}

std::uint32_t& CTableFrameBlock::colorField(Frame frame)
{
    switch (frame)
    {
    case Frame::Next:
        return m_hotKeys.m_nextFrameColor;
    case Frame::Insistent:
        return m_hotKeys.m_insistentFrameColor;
    // Active leaves the switch for the final return, which also covers any value outside the enum.
    case Frame::Active:
        break;
    }
    return m_hotKeys.m_activeFrameColor;
}

std::uint32_t CTableFrameBlock::frameColor(Frame frame) const
{
    // The cast only lets the const getter reuse colorField; the colour is returned as a copy and
    // the record is not changed.
    return const_cast<CTableFrameBlock*>(this)->colorField(frame);
}

void CTableFrameBlock::paintSwatch(Frame frame)
{
    Poker::scl::CWidgetStatic& swatch = *m_swatches[static_cast<int>(frame)];
    if (!swatch.isValid())
        return;
    const Poker::scl::CPosition area = swatch.clientRect();
    // The old picture is removed first, so the swatch holds just the new one. An area of 0 by 12
    // still gives a picture 1 wide and 12 high.
    swatch.images().clear();
    swatch.images().load(Poker::scl::CImage(std::max(area.width, 1), std::max(area.height, 1), colorField(frame)),
                         1, 1);
    swatch.updateImage();
    swatch.update();
}

void CTableFrameBlock::paintSwatches()
{
    for (Frame frame : {Frame::Active, Frame::Next, Frame::Insistent})
        paintSwatch(frame);
}

bool CTableFrameBlock::chooseFrameColor(std::int32_t code, Poker::scl::IWindow& page)
{
    const int index = frameOfCode(code);
    if (index < 0)
        return false;
    const auto frame = static_cast<Frame>(index);
    std::uint32_t chosen = 0;
    // The choice lands in a separate variable, so cancelling leaves the record alone. Cancelling
    // still returns true, because the code did belong to the block.
    if (!colorChooser().chooseColor(qobject_cast<QWidget*>(page.object()), colorField(frame), chosen))
        return true;
    // Frames are drawn opaque whatever alpha the dialog gave.
    colorField(frame) = (chosen & 0x00FFFFFFu) | 0xFF000000u;
    // The record now holds the opaque colour: a choice of 0x80112233 was stored as 0xFF112233.
    paintSwatch(frame);
    shareWithOthers();
    return true;
}

void CTableFrameBlock::apply(Poker::cc::CPersistentGameOptions& options) const
{
    // Starts from the application's present record because m_hotKeys was copied at load and its
    // other fields may be out of date.
    Poker::gui::CTableHotKeys record = options.tableHotKeys();
    record.m_useMoveCursorOnActiveTable = m_hotKeys.m_useMoveCursorOnActiveTable;
    record.m_activateTableOnMouseMove = m_hotKeys.m_activateTableOnMouseMove;
    record.m_useColoredFrames = m_hotKeys.m_useColoredFrames;
    record.m_activeFrameColor = m_hotKeys.m_activeFrameColor;
    record.m_nextFrameColor = m_hotKeys.m_nextFrameColor;
    record.m_insistentFrameColor = m_hotKeys.m_insistentFrameColor;
    options.setTableHotKeys(record);
}

}  // namespace Poker::forms
