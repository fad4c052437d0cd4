/*
 * Loads the content skin into process-wide managers once, then checks shown dialogs by their
 * texts, pictures and control places. A test calls the loader first, opens a window and hands it
 * to the widget walk or the Qt Quick walk. Both walks grab the picture, drain the recorded gaps,
 * collect the controls and pass them one by one to a shared check. That check compares each button
 * with a list of those already met in the same dialog, which the walk owns.
 */
#include "tests/client/default_skin_walk_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include <QAbstractScrollArea>
#include <QColor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QWidget>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "gui/skin_gaps.h"
#include "gui/skins_manager.h"
#include "scl/button.h"
#include "scl/grid.h"
#include "scl/image_list.h"
#include "scl/quick_window.h"
#include "scl/window.h"
#include "tests/support/table_scene_kit.h"

namespace defaultskinwalk
{

namespace
{

using zad::base::CStringUtf8;

const std::string kContent = ZAD_CLIENT_CONTENT "/";

// For "table" this gives <content>/skins/table/base.
CStringUtf8 skinFolder(const char* category)
{
    return CStringUtf8((kContent + "skins/" + category + "/base").c_str());
}

// A text of the skin's strings shown as its key.
bool looksLikeAKey(const std::string& text)
{
    for (const char* start : {"dlg.", "common-string.", "pa.", "msg."})
    {
        // rfind with position 0 matches only at the start. The space test spares real sentences:
        // "dlg.table.level" counts as a key, "msg. from the room" does not.
        if (text.rfind(start, 0) == 0 && text.find(' ') == std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

void loadDefaultSkin()
{
    static bool loaded = false;
    if (loaded)
        return;
    // Set before the work, so a later call returns at once whatever the steps below did.
    loaded = true;
    zad::test::ensureSceneApplication();
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // Held only while the shared bundle is filled; the block ends before the converters are
        // set up.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((kContent + "strings.txt").c_str()));
    }
    initValueTextConverters();
    using namespace Poker::gui;
    CClientSkinsManager::instance().loadSkin(skinFolder("client"));
    CClientBackgroundSkinsManager::instance().loadSkin(skinFolder("client_background"));
    // The null argument picks the manager that the table tests later read through the same call.
    CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("table"));
    CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("table_background"));
    CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("felt"));
    CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("cards"));
    CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("card_back"));
}

std::vector<std::string> gapTexts()
{
    std::vector<std::string> out;
    // Taking the gaps empties the record, so a test that prints them leaves none for a later
    // expectNoGaps().
    for (const Poker::gui::SkinGap& gap : Poker::gui::takeSkinGaps())
        out.push_back(std::string(Poker::gui::skinGapKindName(gap.kind)) + " " + gap.what.c_str());
    return out;
}

void expectNoGaps()
{
    for (const std::string& gap : gapTexts())
        ADD_FAILURE() << "the default skin lacks the " << gap;
}

void keepPicture(const QWidget& widget, const std::string& name)
{
    // An unset and an empty variable both mean no picture. The folder must exist already, as
    // save() makes none.
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        const_cast<QWidget&>(widget).grab().toImage().save(QString::fromUtf8(folder) + "/" +
                                                           QString::fromStdString(name) + ".png");
}

namespace
{

// A shown control's text and, for a button, its caption or pictogram, its place inside `area`
// and apart from the buttons met before.
void expectReadableControl(Poker::scl::IWindow* control, const QRect& place, const QSize& area, bool scrolled,
                           std::vector<std::pair<QRect, std::string>>& buttons)
{
    CStringUtf8 text;
    control->getText(text);
    const std::string shown(text.c_str(), text.size());
    EXPECT_FALSE(looksLikeAKey(shown)) << "control " << control->controlId() << " shows the key " << shown;
    EXPECT_EQ(shown.find("%1"), std::string::npos) << "control " << control->controlId() << " reads " << shown;
    auto* button = dynamic_cast<Poker::scl::IButton*>(control);
    // Other controls are checked for their text only; the rest concerns buttons.
    if (button == nullptr)
        return;
    const QRect icon(button->iconPosition.x, button->iconPosition.y, button->iconImages().cellWidth(),
                     button->iconImages().cellHeight());
    // The pictogram must lie whole inside the button: a 16 px one at x 30 of a 40 px button ends
    // at 46 and does not count.
    const bool pictogram = button->iconImages().isValid() && QRect(QPoint(0, 0), place.size()).contains(icon);
    EXPECT_TRUE(!shown.empty() || pictogram) << "button " << control->controlId() << " shows nothing";
    // A strip of whole states of the button's height is cut into that many states: cut into
    // fewer, each state drew a band of the next one under it.
    const Poker::scl::CImageList& states = button->images();
    const int strip = states.source().height();
    // A 96 px strip on a 24 px high button must have 4 rows. The height is tested before the
    // modulo to avoid dividing by zero, and a scrolled button is left out because its place may be
    // clipped to the part in view.
    if (states.rows() > 1 && place.height() > 0 && strip % place.height() == 0 && !scrolled)
    {
        EXPECT_EQ(states.rows(), strip / place.height())
            << "button '" << shown << "' cuts its " << strip << " px strip into " << states.rows() << " states";
    }
    // A button scrolled out of view meets no other (its place is the part in view).
    if (scrolled && place.isEmpty())
        return;
    // Inside a scrolled area a button may lie beyond the part in view.
    EXPECT_TRUE(scrolled || QRect(QPoint(0, 0), area).contains(place)) << "button '" << shown << "' leaves the dialog";
    // Buttons that merely touch pass: one 50 px wide at x 0 and another starting at x 50 share no
    // pixel.
    for (const auto& [other, caption] : buttons)
        EXPECT_FALSE(place.intersects(other)) << "buttons '" << shown << "' and '" << caption << "' overlap";
    // Added after the comparison, so a button never meets itself and each pair is compared once.
    buttons.emplace_back(place, shown);
}

}  // namespace

void expectReadableDialog(QWidget* dialog, const std::string& name)
{
    ASSERT_NE(dialog, nullptr);
    keepPicture(*dialog, "default_skin_dialog_" + name);
    EXPECT_FALSE(dialog->grab().toImage().isNull());
    // Comes after the grabs, so that a gap heard while painting is reported too.
    expectNoGaps();
    std::vector<std::pair<QRect, std::string>> buttons;
    for (QWidget* child : dialog->findChildren<QWidget*>())
    {
        Poker::scl::IWindow* control = Poker::scl::IWindow::fromObject(child);
        // isVisibleTo asks whether the child would show along with the dialog, so it does not
        // depend on the dialog itself being on screen.
        if (control == nullptr || !control->isValid() || !child->isVisibleTo(dialog))
            continue;
        // A list header without the skin's header pictures falls back to the platform's light
        // header, white in the dark palette.
        if (auto* grid = dynamic_cast<Poker::scl::CGrid*>(control))
        {
            for (const QHeaderView* header : child->findChildren<QHeaderView*>())
            {
                if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(dialog))
                    continue;
                EXPECT_TRUE(!grid->headerBackground.isNull() && grid->headerFaces.rows() >= 2 &&
                            !grid->itemSeparators.isEmpty() && grid->sortImages.rows() >= 2)
                    << "list " << control->controlId() << " of " << name << " draws a plain header";
            }
        }
        bool scrolled = false;
        QRect place(child->mapTo(dialog, QPoint(0, 0)), child->size());
        // Stops at the nearest scroll area and clips the place to its viewport: a button at y 300,
        // 30 high, in a view covering y 100 to 309 keeps 10 px. One wholly out of view becomes
        // empty.
        for (QWidget* up = child->parentWidget(); up != nullptr && up != dialog && !scrolled; up = up->parentWidget())
        {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
            {
                scrolled = true;
                QWidget* view = area->viewport();
                place = place.intersected(QRect(view->mapTo(dialog, QPoint(0, 0)), view->size()));
            }
        }
        expectReadableControl(control, place, dialog->size(), scrolled, buttons);
    }
}

void expectReadableQuickDialog(QQuickWindow* dialog, const std::string& name)
{
    ASSERT_NE(dialog, nullptr);
    // Waits for the window to be exposed, in at most 300 rounds of up to 10 ms; if it never is,
    // the walk goes on to the grab.
    for (int n = 0; n < 300 && !dialog->isExposed(); ++n)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QImage picture = Poker::scl::grabQuickWindow(*dialog);
    EXPECT_FALSE(picture.isNull());
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/default_skin_dialog_" + QString::fromStdString(name) + ".png");
    expectNoGaps();
    std::vector<std::pair<QRect, std::string>> buttons;
    std::vector<QQuickItem*> items;
    // Follows the visual tree from the content item with an explicit stack, since an item's visual
    // parent need not be its QObject parent, which findChildren would follow.
    std::vector<QQuickItem*> open{dialog->contentItem()};
    while (!open.empty())
    {
        QQuickItem* next = open.back();
        open.pop_back();
        for (QQuickItem* child : next->childItems())
        {
            items.push_back(child);
            open.push_back(child);
        }
    }
    for (QQuickItem* item : items)
    {
        Poker::scl::IWindow* control = Poker::scl::IWindow::fromObject(item);
        // An item that leads to a control whose own object is another item is skipped; otherwise
        // one button could be met twice and overlap itself.
        if (control == nullptr || !control->isValid() || !item->isVisible() || control->object() != item)
            continue;
        const QRect place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
        // Nothing is treated as scrolled here, so every button must lie wholly inside the window.
        expectReadableControl(control, place, dialog->size(), false, buttons);
    }
}

double contrastOf(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c)
    {
        // Turns a gamma-encoded channel from 0 to 1 into linear light; the weights below add up to
        // 1, so white has luminance 1 and black 0.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the argument order does not matter. Black on white gives
    // 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace defaultskinwalk
