/*
 * Checks the two halves of the search for raw keys: the test of a string's shape, run over a table
 * of texts, and the walk over a live window that gathers the texts on show and keeps those of that
 * shape.
 */
#include "tests/support/raw_key_texts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_raw_key_texts_test
{

namespace
{

TEST(RawKeyTexts, TheShapeOfAKey)
{
    struct Case
    {
        const char* text;
        bool key;
    };
    // The padded key counts because the text is trimmed before it is matched. "v7.9.2" has the
    // shape of a key and is turned down by the number pattern, while "1.5.2" fails at its first
    // character.
    const Case cases[] = {
        {"dlg.table.tablegraphics.low-combination", true},
        {"dlg.app-crashed.btn-send-dump", true},
        {"dlg.table.stat.caption", true},
        {"common-string.none-value", true},
        {"  dlg.table.stat.caption\n", true},
        {"Statistics: Hold'em", false},
        {"Don't send", false},
        {"1.5", false},
        {"1.5.2", false},
        {"v7.9.2", false},
        {"dlg.table.combinations-help.combination.A", true},
        {"vantorpoker.com", false},
        {"www.vantorpoker.com", false},
        {"support@vantorpoker.com", false},
        {"Hi: Two pair, Lo: 8-6-4-3-2", false},
        {"Table.Name", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zad::test::looksLikeStringKey(QString::fromUtf8(c.text)), c.key) << c.text;
}

TEST(RawKeyTexts, OnlyTheTextsOnShowCount)
{
    zad::test::application();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("dlg.table.stat.caption")));
    layout->addWidget(new QLabel(QStringLiteral("<b>dlg.app-crashed.send-dump-message</b>")));
    layout->addWidget(new QPushButton(QStringLiteral("Send report")));
    auto* hidden = new QLabel(QStringLiteral("dlg.hidden.never-shown"));
    layout->addWidget(hidden);
    window.show();
    // An explicit hide makes isVisible() false, so the walk leaves this label out although its
    // text is a key.
    hidden->hide();
    // The texts come in the order of the window's children, without the tags of the second label.
    EXPECT_EQ(zad::test::rawKeyTexts(&window),
              (QStringList{QStringLiteral("dlg.table.stat.caption"), QStringLiteral("dlg.app-crashed.send-dump-message")}));
}

}  // namespace

}  // namespace zad_raw_key_texts_test
