/*
 * Shows example hands in a list, one row per combination, each with a localized name and a picture
 * painted from the table's card faces. buildRows evaluates the examples for the table's game type
 * and fills m_rows; getCellCount, getCellLayoutName and fillCell then answer the list from it,
 * with rowPicture painting the cards. Cards that form the combination are opaque, the others
 * faded. createControls must run before setupHelpControls, which dereferences the controls. A
 * button click or a press outside the text background ends in hideSelf.
 */
#include "table/panels/combinations/table_combinations_help_panel.h"

#include <QPainter>
#include <QPixmap>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "app/ui_idiom.h"
#include "protocol/records/cards_set.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/widget_touched_list_view.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/window/panel_for_kind.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kHelpPanelNode = "/table_combinations_help_panel";
// A picture larger than this on a side is not drawn (a skin asking for it is broken).
constexpr std::int32_t kMaxPictureSide = 4096;

// The example hands, best first; the straight shows two.
const char* const kExamples[][2] = {
    {"Ah Kh Qh Jh Th", nullptr},          {"Js Ts 9s 8s 7s", nullptr}, {"As Ah Ac Ad Kc", nullptr},
    {"As Js Ts 8s 7s", nullptr},          {"Kh Kc Kd Ac As", nullptr}, {"Ad As Ah Kc Js", nullptr},
    {"Ad Kh Qs Jd Tc", "9d 8h 7s 6d Ac"}, {"As Ac 7d 7s 8h", nullptr}, {"6c 6d Ac 7h 9s", nullptr},
    {"Ac Jh 9d 7c 6s", nullptr},
};

// "Ah Kh ..." as card codes (rank × 4 + suit, suits c, d, h, s).
std::vector<std::int32_t> cardsOf(const char* text)
{
    static const char kRanks[] = "23456789TJQKA";
    static const char kSuits[] = "cdhs";
    std::vector<std::int32_t> codes;
    // Both characters are tested for the terminator because strchr would otherwise find the one
    // that ends kRanks or kSuits and yield a bogus code. "Ah" gives 12 * 4 + 2 = 50 and "2c" gives
    // 0; a pair with an unknown character is skipped.
    for (const char* p = text; p[0] != '\0' && p[1] != '\0';)
    {
        const char* rank = std::strchr(kRanks, p[0]);
        const char* suit = std::strchr(kSuits, p[1]);
        if (rank != nullptr && suit != nullptr)
            codes.push_back(static_cast<std::int32_t>((rank - kRanks) * 4 + (suit - kSuits)));
        p += 2;
        while (*p == ' ') ++p;
    }
    return codes;
}

bool hasNoHelp(std::int32_t gameType)
{
    static const char kNone[] = "AVWNFUILMD^BEC";
    // The range test comes before strchr for two reasons: 0 would match the string's terminator,
    // and a large value could turn into one of the letters when narrowed to char, as 321 would
    // into 'A'.
    return gameType > 0 && gameType < 128 && std::strchr(kNone, static_cast<char>(gameType)) != nullptr;
}

}  // namespace

ITableCombinationsHelpPanel* ITableCombinationsHelpPanel::createInstance(
    Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData,
    const Poker::gui::CTableGraphicsDataBase* drawing)
{
    return Poker::gui::makePanelForKind<CTableCombinationsHelpPanelImpl, Poker::gui::CWidgetPokerPanel,
                                        Poker::gui::CQuickPokerPanel, ITableCombinationsHelpPanel>(
        owner, gameData, drawing);
}

ITableCombinationsHelpPanel::ITableCombinationsHelpPanel(Poker::gui::IPokerDialog& owner,
                                                         const Poker::gui::CGameDataHelperBase* gameData,
                                                         const Poker::gui::CTableGraphicsDataBase* drawing)
    : m_owner(owner), m_gameData(gameData), m_drawing(drawing)
{
}

ITableCombinationsHelpPanel::~ITableCombinationsHelpPanel()
{
    // The button and the list hold this panel as their event receiver, so they are destroyed here,
    // while m_rows and the other members still exist, whatever the order of declaration.
    m_btnClose.reset();
    m_list.reset();
    m_stTextBg.reset();
}

void ITableCombinationsHelpPanel::createControls(std::int32_t kind)
{
    // The background gets no event receiver; presses on it are judged in handlePress.
    m_stTextBg.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_list.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
    m_btnClose.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    // Both back ends show the same QML list.
    if (auto* widgets = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(m_list.get()))
        widgets->setQuickListMode(true);
    m_list->setIntOption(0);
}

CStringUtf8 ITableCombinationsHelpPanel::skinNode() const
{
    const CStringUtf8 suffix = Poker::cc::isPhoneIdiom() ? CStringUtf8("_xphone") : CStringUtf8();
    // The orientation is asked of the owner on each call, so the node follows a change of it. An
    // owner that is not a form gets the plain node, as does a skin without the vertical one.
    auto* form = dynamic_cast<const Poker::scl::IForm*>(&m_owner);
    const CStringUtf8 vertical = CStringUtf8(kHelpPanelNode) + "_vertical" + suffix;
    if (form != nullptr && form->orientation() == 1 && m_owner.getResLoader().hasNode(vertical))
        return vertical;
    return CStringUtf8(kHelpPanelNode) + suffix;
}

void ITableCombinationsHelpPanel::setupHelpControls(Poker::scl::IStatic* caption)
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = skinNode();
    if (loader.hasNode(node + "/st_text_bg"))
    {
        loader.applyStaticProperties(form, -1, node + "/st_text_bg", 0, CStringUtf8(), *m_stTextBg);
        Poker::scl::IWindow* captionWindow = caption != nullptr ? caption->staticWindow() : nullptr;
        // The background goes beneath the caption, which it could otherwise cover. Both windows
        // must exist, so this follows applyStaticProperties and is skipped when there is no
        // caption.
        if (captionWindow != nullptr && captionWindow->isValid() && m_stTextBg->staticWindow() != nullptr)
            m_stTextBg->staticWindow()->stackUnder(captionWindow);
    }
    loader.applyTouchedListViewProperties(form, -1, node + "/list", 0, *m_list);
    // The close button is optional in the skin, unlike the list, whose node is applied without a
    // test.
    if (self.controlHasSkinNode("/btn_close", m_btnClose->buttonWindow()))
        loader.applyButtonProperties(form, -1, node + "/btn_close", 11, CStringUtf8(), *m_btnClose,
                                     self.getString("common-string.button.close"), true);
}

void ITableCombinationsHelpPanel::buildRows()
{
    m_rows.clear();
    // Without game data the rows are built for type 'H'. A type listed in hasNoHelp leaves m_rows
    // empty, and the refresh below still runs so that rows of an earlier build disappear.
    const std::int32_t gameType = m_gameData != nullptr ? m_gameData->tableInfo().m_gameType : 'H';
    if (!hasNoHelp(gameType))
    {
        for (const auto& examples : kExamples)
        {
            CRow row;
            for (const char* text : examples)
                if (text != nullptr)
                    row.examples.emplace_back(gameType, 0, cardsOf(text), true);
            // The text key comes from the evaluated kind of the first example, not from the row's
            // place in kExamples. Each entry there needs a first hand, since front() is called
            // without a test.
            const char letter = CPokerCombination::mnemonicLetter(row.examples.front().kind());
            row.key = CStringUtf8("dlg.table.combinations-help.combination.");
            // A '0' is spelled as a backslash and a zero, so the string table must hold that
            // two-character ending for this kind.
            if (letter == '0')
                row.key += "\\0";
            else
                row.key.appendAscii(letter);
            m_rows.push_back(std::move(row));
        }
    }
    Poker::scl::IWindow* window = m_list ? m_list->listWindow() : nullptr;
    if (window != nullptr && window->isValid())
        m_list->refresh();
}

std::int32_t ITableCombinationsHelpPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    return list == m_list.get() ? static_cast<std::int32_t>(m_rows.size()) : 0;
}

CStringUtf8 ITableCombinationsHelpPanel::getCellLayoutName(Poker::scl::ITouchedListView* list,
                                                           std::int32_t row, std::int32_t subCell)
{
    (void)subCell;
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return CStringUtf8();
    CStringUtf8 name("cell-");
    // The number of examples picks the layout: "cell-1" for a single hand, "cell-2" for the
    // straight with its two. A skin without that layout gets the name of the one the list returns
    // for an empty name.
    name << static_cast<std::uint32_t>(m_rows[static_cast<std::size_t>(row)].examples.size());
    if (m_list->hasCellLayout(name))
        return name;
    return m_list->cellLayout(CStringUtf8()).name;
}

Poker::scl::CImage ITableCombinationsHelpPanel::rowPicture(
    std::size_t row, const Poker::scl::CTouchedListViewSubCell& layout) const
{
    Poker::scl::CImage picture;
    if (row >= m_rows.size() || m_drawing == nullptr)
        return picture;
    const std::vector<CPokerCombination>& examples = m_rows[row].examples;
    const std::int32_t count = static_cast<std::int32_t>(examples.size());
    const Poker::scl::CImageList& faces = m_drawing->faces(true);
    std::int32_t w = faces.cellWidth();
    std::int32_t h = faces.cellHeight();
    // No card pictures: no picture (and no division by a zero height).
    if (count == 0 || w <= 0 || h <= 0 || !faces.isValid())
        return picture;
    std::int32_t gap = w / 10;
    std::int32_t vgap = gap;
    std::int32_t target = 0;
    const Poker::scl::CTouchedListViewItemLayout* item = nullptr;
    for (const auto& candidate : layout.items)
        if (candidate.name == "rightImage")
            item = &candidate;
    // The height is shared among the examples. With faces of 50 x 70 the gap is 5; a layout 160
    // high with two examples and no image height of its own gives 160 / 2 - 5 = 75 per card.
    if (item != nullptr && item->position.heightGiven)
        target = item->position.height / count;
    else
        target = layout.size.height / count - gap;
    if (target <= 0)
        return picture;
    if (target != h)
    {
        // Width and gap follow the height to keep the card's proportions: 75 / 70 turns a width of
        // 50 into 54 and leaves a gap of 5 at 5.
        const double ratio = static_cast<double>(target) / h;
        w = static_cast<std::int32_t>(std::lround(w * ratio));
        h = target;
        gap = static_cast<std::int32_t>(std::lround(gap * ratio));
        vgap = gap;
    }
    std::vector<std::vector<std::int32_t>> lines;
    std::size_t n = 0;
    for (const CPokerCombination& example : examples)
    {
        lines.push_back(example.displayCards());
        // The longest line sets the width of the picture; shorter ones start at the same left
        // edge.
        n = std::max(n, lines.back().size());
    }
    if (n == 0 || w <= 0)
        return picture;
    // Computed in 64 bits so that an oversized skin value is caught by the limit below instead of
    // overflowing first. Five cards of 54 with gaps of 5 make 290, and two lines of 5 + 75 make
    // 160.
    const std::int64_t width = static_cast<std::int64_t>(n) * w + (static_cast<std::int64_t>(n) - 1) * gap;
    const std::int64_t height = static_cast<std::int64_t>(vgap + h) * count;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return picture;
    QPixmap pixmap(static_cast<int>(width), static_cast<int>(height));
    // A new pixmap has undefined contents, so the gaps and the faded cards need a cleared
    // background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Cards outside the combination get half the table's own alpha: 200 becomes 100, an opacity of
    // about 0.39.
    const double faded = (m_drawing->combinationAlpha / 2) / 255.0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const CCardsSet used = examples[static_cast<std::size_t>(i)].combinationCards();
        // Half a gap goes above the first line and a whole one between lines: with a gap of 5 and
        // cards of 75, the lines start at 3 and 83.
        const std::int32_t top = static_cast<std::int32_t>(std::lround(vgap * 0.5)) + i * (vgap + h);
        std::int32_t x = 0;
        for (std::int32_t code : lines[static_cast<std::size_t>(i)])
        {
            // The face list has a column per rank and a row per suit, so code 50 is column 12, row
            // 2. A negative code takes column 13, the one after the aces.
            const std::int32_t column = code < 0 ? 13 : code / 4;
            const std::int32_t suitRow = code < 0 ? 0 : code % 4;
            if (column < faces.columns() && suitRow < faces.rows())
            {
                QPixmap card = faces.at(column, suitRow).pixmap();
                if (!card.isNull() && card.height() != h)
                    card = card.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                painter.setOpacity(used.contains(code) ? 1.0 : faded);
                painter.drawPixmap(x, top, card);
            }
            // The position advances even when the list has no such face, so the cards after it
            // keep their places.
            x += w + gap;
        }
    }
    // Painting has to be finished before the pixmap is handed on, since an active painter still
    // works on it.
    painter.end();
    picture.setPixmap(pixmap);
    return picture;
}

void ITableCombinationsHelpPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row,
                                           std::int32_t subCell, bool selected,
                                           Poker::scl::CTouchedListViewCellData& data)
{
    (void)selected;
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return;
    const CRow& entry = m_rows[static_cast<std::size_t>(row)];
    if (Poker::scl::CTouchedListViewCellItem* text = data.item("leftText"))
        text->text = dialog().getString(entry.key);
    if (entry.examples.empty())
        return;
    // The picture is sized from the same layout name that the list is given for this cell, so the
    // cards fit the row's height.
    const CStringUtf8 name = getCellLayoutName(list, row, subCell);
    const Poker::scl::CTouchedListViewSubCell& layout = m_list->findCellLayout(name);
    if (Poker::scl::CTouchedListViewCellItem* image = data.item("rightImage"))
        image->image = rowPicture(static_cast<std::size_t>(row), layout);
}

void ITableCombinationsHelpPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row,
                                              std::int32_t subCell, const Poker::scl::CPoint& point)
{
    (void)row;
    (void)subCell;
    (void)point;
    if (list == m_list.get())
        m_list->clearSelection();
}

void ITableCombinationsHelpPanel::onClick(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    // Whichever button was clicked, the panel hides; the control id is passed on, or -1 when there
    // is no window to ask.
    hideSelf(window != nullptr ? window->controlId() : -1);
}

bool ITableCombinationsHelpPanel::handlePress(const Poker::scl::CPoint& point)
{
    Poker::scl::IWindow* window = m_stTextBg ? m_stTextBg->staticWindow() : nullptr;
    // The point must be in the same coordinates as windowRect. A press on the background keeps the
    // panel open, one elsewhere hides it, and without a valid background window every press hides
    // it. The result is true in all these cases.
    if (window != nullptr && window->isValid() && window->windowRect().contains(QPoint(point.x, point.y)))
        return true;
    hideSelf(0);
    return true;
}

}  // namespace Poker::forms
