/*
 * Shows the canned messages two to a cell and posts the one the player touches. The phrases are
 * read from the data model each time they are needed, so counts, cell texts and clicks follow its
 * current content. The bubbles behind the texts are pictures grabbed from a hidden template
 * button, once per set-up, in three states: none pressed, first pressed, second pressed. setupList
 * must come before buildBubblePictures, since it sets the template's properties and the list's
 * direction. m_pressedHalf links touches to painting: the touch handlers set it and fillCell picks
 * the state from it.
 */
#include "table/panels/chat/fast_messages_panel.h"

#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "scl/image.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/chat/chat_picker_skin.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// A bubble larger than this is a skin error: its pictures would take the memory of a screen
// many times over.
constexpr std::int32_t kMaxBubbleExtent = 2048;

// The state cell of a picture list: a column of states (vertical) or a row (horizontal).
const Poker::scl::CImage& stateCell(const Poker::scl::CImageList& pictures, bool horizontal, std::int32_t state)
{
    // Column comes first and row second. State 0 has no bubble pressed, 1 the first and 2 the
    // second.
    return horizontal ? pictures.at(state, 0) : pictures.at(0, state);
}

}  // namespace

IFastMessagesPanel::IFastMessagesPanel(Poker::gui::CResLoader* loader, Poker::gui::CGameDataHelperBase* helper,
                                       const CStringUtf8& nodePrefix)
    : m_resLoader(loader), m_gameDataHelper(helper), m_nodePrefix(nodePrefix)
{
}

IFastMessagesPanel::~IFastMessagesPanel() = default;

std::vector<Poker::CFastMessageInfo> IFastMessagesPanel::phrases() const
{
    std::vector<Poker::CFastMessageInfo> list;
    // pickerDialog() needs a non-const object, hence the cast; the model is only read here.
    Poker::cdm::CClientDataModel* model = const_cast<IFastMessagesPanel*>(this)->pickerDialog().sink().dataModel();
    // An empty list makes the cell count 0, so a picker without a model shows no cells.
    if (model == nullptr)
        return list;
    for (const auto& entry : model->getFastMessages()) list.push_back(entry.second);
    return list;
}

CStringUtf8 IFastMessagesPanel::phraseText(const Poker::CFastMessageInfo& phrase)
{
    return phrase.m_translated_name.empty() ? phrase.m_message_name : phrase.m_translated_name;
}

void IFastMessagesPanel::setupList(Poker::scl::IWindow* form, Poker::gui::CResLoader& loader, const CStringUtf8& node)
{
    // The template is optional, while a missing list node below throws.
    if (m_templateButton != nullptr && loader.hasNode(node + "/template_btn"))
        loader.applyButtonProperties(form, -1, node + "/template_btn", 67, CStringUtf8(), *m_templateButton,
                                     CStringUtf8(), true);
    const CStringUtf8 listNode = node + "/fastmessageslist";
    if (!loader.hasNode(listNode))
        throw zad::base::xml::EXmlNullNode();
    if (m_list != nullptr)
    {
        loader.applyTouchedListViewProperties(form, -1, listNode, 0, *m_list);
        const zad::base::xml::CXmlElem element = loader.findNode(listNode);
        // Without the attribute the list keeps its present direction. With it, only the exact text
        // "true" makes the list horizontal.
        if (element.hasAttribute("horizontal"))
            m_list->setHorizontal(element.attribute("horizontal").value() == CStringUtf8("true"));
    }
    // buildBubblePictures returns early while both pictures are valid, so without clearing them
    // the list would keep bubbles of the old skin or the old direction.
    m_pairPictures.clear();
    m_singlePictures.clear();
}

bool IFastMessagesPanel::horizontal() const
{
    return m_list != nullptr && m_list->isHorizontal();
}

void IFastMessagesPanel::repaintList()
{
    if (m_list == nullptr)
        return;
    if (Poker::scl::IWindow* window = m_list->listWindow(); window != nullptr && window->isValid())
        window->update();
}

// Draws the template button into two sheets of three state cells each. The pair sheet has both
// bubbles, and the single sheet only the first, for the last cell of an odd number of phrases. If
// the template has no valid window or no usable size, the sheets stay empty and a later call can
// try again.
void IFastMessagesPanel::buildBubblePictures()
{
    if (m_pairPictures.isValid() && m_singlePictures.isValid())
        return;
    Poker::scl::IWindow* window = m_templateButton != nullptr ? m_templateButton->buttonWindow() : nullptr;
    if (window == nullptr || !window->isValid())
        return;
    const Poker::scl::CPosition rect = window->windowRect();
    const std::int32_t w = rect.width;
    const std::int32_t h = rect.height;
    // At the limit a sheet is at most 6144 by 4096 pixels, which also keeps the products below
    // well inside 32 bits.
    if (w <= 0 || h <= 0 || w > kMaxBubbleExtent || h > kMaxBubbleExtent)
        return;
    const bool across = horizontal();
    // A vertical list puts the two bubbles side by side and stacks the states; a horizontal one
    // stacks the bubbles and puts the states side by side. A 100 by 40 template gives sheets of
    // 200 by 120 or 300 by 80.
    const std::int32_t width = across ? 3 * w : 2 * w;
    const std::int32_t height = across ? 2 * h : 3 * h;
    Poker::scl::CImage pair(width, height);
    Poker::scl::CImage single(width, height);
    // The template is never shown; it is drawn only while it is made visible here.
    const bool hidden = window->isHidden();
    if (hidden)
        window->setVisible(true);
    for (std::int32_t state = 0; state < 3; ++state)
    {
        // For a 100 by 40 template in a vertical list, state 2 has its first bubble at (0, 80) and
        // its second at (100, 80).
        const Poker::scl::CPoint first = across ? Poker::scl::CPoint(state * w, 0) : Poker::scl::CPoint(0, state * h);
        const Poker::scl::CPoint second =
            across ? Poker::scl::CPoint(state * w, h) : Poker::scl::CPoint(w, state * h);
        // The first bubble looks pressed only in state 1 and the second only in state 2. The
        // selection has to change between the grabs, as each grab takes the button as it looks at
        // that moment.
        m_templateButton->setSelected(state == 1);
        window->grab(pair, first);
        window->grab(single, first);
        m_templateButton->setSelected(state == 2);
        window->grab(pair, second);
    }
    // The loop ends with the button selected, so it is reset before being hidden again.
    m_templateButton->setSelected(false);
    if (hidden)
        window->setVisible(false);
    // The split must match the sheet's layout above: three columns when horizontal, three rows
    // when vertical.
    m_pairPictures.load(pair, across ? 3 : 1, across ? 1 : 3);
    m_singlePictures.load(single, across ? 3 : 1, across ? 1 : 3);
    // Cells filled before the sheets existed have text but no bubble; the refresh lets them pick
    // up their picture.
    if (m_list != nullptr)
        m_list->refresh();
}

std::int32_t IFastMessagesPanel::getCellCount(Poker::scl::ITouchedListView*)
{
    return fastMessageCellCount(phrases().size());
}

std::int32_t IFastMessagesPanel::getSubCellCount(Poker::scl::ITouchedListView*)
{
    // Five phrases give 3 in a horizontal list and 1 in a vertical one.
    return fastMessageSubCellCount(phrases().size(), horizontal());
}

void IFastMessagesPanel::fillCell(Poker::scl::ITouchedListView*, std::int32_t row, std::int32_t subCell, bool selected,
                                  Poker::scl::CTouchedListViewCellData& data)
{
    zad::base::callGuarded("IFastMessagesPanel::fillCell", [&] {
        const std::vector<Poker::CFastMessageInfo> list = phrases();
        // Half 1 gives the index of the cell's first phrase. In a vertical list of five phrases,
        // row 2 starts at phrase 4 and has no second one, so only "msg-left" is written and the
        // single sheet is used.
        const std::int64_t first = fastMessagePhrase(fastMessageCell(row, subCell, horizontal()), 1);
        // The phrases may have become fewer since the list asked for its count, so a cell can lie
        // past the end.
        if (first < 0 || first >= static_cast<std::int64_t>(list.size()))
            return;
        const bool hasSecond = first + 1 < static_cast<std::int64_t>(list.size());
        if (Poker::scl::CTouchedListViewCellItem* item = data.item("msg-left"))
            item->text = shownText(phraseText(list[static_cast<std::size_t>(first)]));
        if (Poker::scl::CTouchedListViewCellItem* item = data.item("msg-right"); item != nullptr && hasSecond)
            item->text = shownText(phraseText(list[static_cast<std::size_t>(first + 1)]));
        // The texts are set before this check, so phrases can be read even while there are no
        // bubble pictures.
        if (!m_pairPictures.isValid() || !m_singlePictures.isValid())
            return;
        if (Poker::scl::CTouchedListViewCellItem* item = data.item("fake-button"))
        {
            // m_pressedHalf is one value for the whole list, so only the selected cell may use it;
            // other cells get state 0.
            const std::int32_t state = selected && (m_pressedHalf == 1 || m_pressedHalf == 2) ? m_pressedHalf : 0;
            item->image = stateCell(hasSecond ? m_pairPictures : m_singlePictures, horizontal(), state);
        }
    });
}

CStringUtf8 IFastMessagesPanel::shownText(const CStringUtf8& text)
{
    // The Widgets list draws every cell text as plain text itself; the Qt Quick list takes a
    // text with closing mark-up for rich text, so a phrase is escaped for it.
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(&pickerDialog());
    // If the dialog isn't a window, its kind is unknown and the text goes out unchanged.
    return window != nullptr && window->kind() == 1 ? plainCellText(text) : text;
}

// Tells which bubble a point in a cell belongs to. 0 means there is no template or list to measure
// against; otherwise it is 1 inside the first bubble and 2 anywhere else, including the space
// around the bubbles.
std::int32_t IFastMessagesPanel::halfAt(const Poker::scl::CPoint& point) const
{
    Poker::scl::IWindow* window = m_templateButton != nullptr ? m_templateButton->buttonWindow() : nullptr;
    if (window == nullptr || !window->isValid() || m_list == nullptr)
        return 0;
    const Poker::scl::CPosition rect = window->windowRect();
    // Without a bubble there is nothing to tell apart.
    if (rect.width <= 0 || rect.height <= 0)
        return 0;
    // If the layout has no "fake-button", the bubbles are taken to start at the cell's corner.
    std::int32_t left = 0;
    std::int32_t top = 0;
    for (const Poker::scl::CTouchedListViewItemLayout& item : m_list->findCellLayout(CStringUtf8()).items)
    {
        if (item.name == CStringUtf8("fake-button"))
        {
            left = item.position.left();
            top = item.position.top();
            break;
        }
    }
    // With the item at (10, 5) and a 100 by 40 bubble, point (60, 20) becomes (50, 15), which is
    // half 1. Point (130, 20) becomes (120, 15), beyond the width, so half 2.
    return fastMessageHalf(point.x - left, point.y - top, rect.width, rect.height);
}

void IFastMessagesPanel::onSelChange(Poker::scl::ITouchedListView*, std::int32_t row, std::int32_t subCell)
{
    // A negative cell number means nothing is selected any more, so the pressed half is forgotten.
    // The list is repainted either way, to show a new selection too.
    if ((horizontal() ? subCell : row) < 0)
        m_pressedHalf = 0;
    repaintList();
}

bool IFastMessagesPanel::onCellTapAndHold(Poker::scl::ITouchedListView*, std::int32_t, std::int32_t,
                                          const Poker::scl::CPoint& point)
{
    // A hold only records the half and drops the selection; posting a phrase is left to
    // onCellClick.
    m_pressedHalf = halfAt(point);
    if (m_list != nullptr)
        m_list->clearSelection();
    repaintList();
    return false;
}

void IFastMessagesPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                                     const Poker::scl::CPoint& point)
{
    if (list != m_list.get())
        return;
    zad::base::callGuarded("IFastMessagesPanel::onCellClick", [&] {
        // Worked out again from this click's own point, so a half left over from an earlier touch
        // can't choose the phrase.
        m_pressedHalf = halfAt(point);
        const std::int64_t index = fastMessagePhrase(fastMessageCell(row, subCell, horizontal()), m_pressedHalf);
        // A half of 0 gives -1, so without a measurable bubble the click posts nothing and the
        // picker stays open.
        if (index < 0)
            return;
        // The list of this moment: the server may have replaced it since the cell was drawn.
        const std::vector<Poker::CFastMessageInfo> current = phrases();
        // This also catches the empty half of an odd last cell: with five phrases, half 2 of cell
        // 2 is index 5. The picker stays open then.
        if (index >= static_cast<std::int64_t>(current.size()))
            return;
        Poker::gui::IPokerDialog& dialog = pickerDialog();
        // The request carries the phrase's own m_id, not its place in the list. Without a model or
        // helper nothing is posted, but the picker still closes with 1.
        if (Poker::cdm::CClientDataModel* model = dialog.sink().dataModel(); model != nullptr && m_gameDataHelper != nullptr)
            model->requestPostFastMessage(m_gameDataHelper->tableInfo().m_id, m_gameDataHelper->playerEntryIdx(),
                                          current[static_cast<std::size_t>(index)].m_id,
                                          static_cast<Poker::cc::IQueuedNotificationSink*>(&dialog));
        m_list->clearSelection();
        repaintList();
        dialog.postClose(1);
    });
}

IFastMessagesPanel* IFastMessagesPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                       Poker::cc::INotificationFeed* pump,
                                                       Poker::gui::CPokerDialogsHolder* holder,
                                                       Poker::gui::CResLoader* loader,
                                                       Poker::gui::CGameDataHelperBase* helper,
                                                       const CStringUtf8& nodePrefix)
{
    // The kind picks the base class the panel is built on: 0 Qt Widgets, 1 Qt Quick. Callers must
    // be ready for null with any other value.
    switch (kind)
    {
        case 0:
            return new CFastMessagesPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, loader, helper,
                                                                             nodePrefix);
        case 1:
            return new CFastMessagesPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, loader, helper,
                                                                            nodePrefix);
        default:
            return nullptr;
    }
}

}  // namespace Poker::forms
