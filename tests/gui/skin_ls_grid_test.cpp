/*
 * Checks that localizing a grid gives each column the text stored under a prefix joined to the
 * column's name. The look-up tries the skin's strings first, then the global ones, and falls back
 * to the joined key. The result is read both from the grid's columns and from its table model. The
 * fixture puts the global suffix back and clears the global strings, because that holder is shared
 * with other tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "base/critical_section.h"
#include "gui/skin_ls.h"
#include "scl/grid.h"
#include "scl/qt_table_data_model.h"
#include "tests/gui/skin_test_support.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skin_ls_grid_test
{

using namespace Poker::gui;
using Poker::scl::CGrid;
using skin_test::fillStrings;
using zad::base::CStringUtf8;

namespace
{

class TestSkinTexts : public CSkinLS
{
public:
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }
    mutable CStringBundleHolder m_holder;
};

class GridCaptions : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Qt needs an application object before any QWidget is made, and the test below makes one.
        zad::test::application();
    }
    void SetUp() override
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        m_savedSuffix = global.suffix;
    }
    void TearDown() override
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.suffix = m_savedSuffix;
        global.bundle.clear();
    }

    CStringUtf8 m_savedSuffix;
};

TEST_F(GridCaptions, EveryColumnTakesTheTextOfPrefixAndName)
{
    fillStrings(CStringBundle::globalInstance(), {"lobby.col.name:=Table", "lobby.col.stakes:=Global stakes"});
    TestSkinTexts texts;
    // "stakes" is held in both places with different texts, so the expected "Stakes" proves that
    // the skin's own string wins.
    fillStrings(texts.m_holder, {"lobby.col.stakes:=Stakes"});
    QWidget parent;
    Poker::scl::CWidgetWindow form(&parent, false);
    CGrid grid(nullptr);
    Poker::scl::CPosition position(0, 0, 300, 100);
    grid.create(&form, position, Poker::scl::CFontDescription(), Poker::scl::CFontDescription(), 0, 1);
    grid.addColumn(CStringUtf8("n"), CStringUtf8("name"), 100, 0, 0, 0, false);
    grid.addColumn(CStringUtf8("s"), CStringUtf8("stakes"), 100, 0, 0, 0, false);
    // Neither holder has "lobby.col.players", so this column shows the joined key.
    grid.addColumn(CStringUtf8("p"), CStringUtf8("players"), 100, 0, 0, 0, false);
    texts.localizeGridCaptions(CStringUtf8("lobby.col."), grid);
    const std::vector<std::string> expected = {"Table", "Stakes", "lobby.col.players"};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const CStringUtf8& caption = grid.columns()[i].caption;
        EXPECT_EQ(std::string(caption.c_str(), caption.size()), expected[i]);
        // The model supplies the header text a Qt view shows, so the new caption has to reach it
        // as well as the column.
        EXPECT_EQ(grid.model()->headerData(static_cast<int>(i), Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
                  expected[i]);
    }
}

}  // namespace

}  // namespace zad_skin_ls_grid_test
