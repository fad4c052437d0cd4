#include "scl/control_text_painter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "scl/font_description.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_control_text_painter_test
{
namespace
{

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFamily = "DejaVu Sans";
constexpr int kWidth = 200;
constexpr int kHeight = 40;

class TextPainter : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
        static const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        ASSERT_GE(id, 0) << kFontFile;
    }

    // 12 pt: 16 px.
    static CFontDescription font(double points = 12.0)
    {
        CFontDescription description;
        description.setFamily(kFamily);
        description.setPointSize(points);
        description.setColor(QColor(0, 0, 0));
        return description;
    }

    static QImage canvas(int width = kWidth, int height = kHeight)
    {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        return image;
    }

    static QImage render(const QString& text, const CFontDescription& description, const QRect& rect, int h,
                         int v, const IWindow* window = nullptr, bool adjust = false,
                         qreal* opacityAfter = nullptr)
    {
        QImage image = canvas();
        QPainter painter(&image);
        drawControlText(text, description, rect, h, v, window, &painter, adjust);
        if (opacityAfter != nullptr)
            *opacityAfter = painter.opacity();
        return image;
    }

    // What a bare QPainter draws at 0.95 opacity.
    static QImage reference(const std::function<void(QPainter&)>& draw)
    {
        QImage image = canvas();
        QPainter painter(&image);
        painter.setOpacity(0.95);
        painter.setPen(QColor(0, 0, 0));
        draw(painter);
        return image;
    }

    // The bounding box of every pixel with ink.
    static QRect ink(const QImage& image)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    box = box.united(QRect(x, y, 1, 1));
        return box;
    }

    static int countPixels(const QImage& image, const std::function<bool(QRgb)>& test)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
        return count;
    }
};

// Records the font a wrapped caption is measured in.
class CMeasuringWindow : public CWidgetWindow
{
public:
    using CControlText::measureText;
    void measureText(CSize& out, const zad::base::CStringUtf8& text, std::int32_t maxWidth,
                     const CFontDescription* font) const override
    {
        measuredPoints = font != nullptr ? font->pointSize() : -1.0;
        ++calls;
        CWidgetWindow::measureText(out, text, maxWidth, font);
    }
    mutable double measuredPoints = 0.0;
    mutable int calls = 0;
};

const QRect kRect(0, 0, kWidth, kHeight);

TEST_F(TextPainter, FittingCaptionIsOneLineWithMnemonicsAtReducedOpacity)
{
    const CFontDescription f = font();
    struct Case
    {
        const char* name;
        QString text;
        int h;
        int v;
        int flags;
    };
    const std::vector<Case> cases{
        {"centred", QStringLiteral("Fold"), 1, 1, Qt::AlignHCenter | Qt::AlignVCenter},
        {"left top", QStringLiteral("Fold"), 0, 0, Qt::AlignLeft | Qt::AlignTop},
        {"right bottom", QStringLiteral("Fold"), 2, 2, Qt::AlignRight | Qt::AlignBottom},
        {"odd codes centre", QStringLiteral("Fold"), 7, -1, Qt::AlignHCenter | Qt::AlignVCenter},
        {"mnemonic", QStringLiteral("F&old"), 1, 1, Qt::AlignHCenter | Qt::AlignVCenter},
    };
    for (const Case& c : cases)
    {
        qreal opacity = 0;
        const QImage drawn = render(c.text, f, kRect, c.h, c.v, nullptr, false, &opacity);
        const QImage expected = reference(
            [&](QPainter& p)
            {
                p.setFont(f.font());
                p.drawText(kRect, c.flags | Qt::TextShowMnemonic, c.text);
            });
        EXPECT_EQ(drawn, expected) << c.name;
        EXPECT_DOUBLE_EQ(opacity, 0.95) << c.name;
    }
    // The ampersand is not drawn: the mnemonic caption has the ink of an underlined "Fold".
    EXPECT_NE(render(QStringLiteral("F&old"), f, kRect, 1, 1),
              render(QStringLiteral("Fold"), f, kRect, 1, 1));
    EXPECT_LE(std::abs(ink(render(QStringLiteral("F&old"), f, kRect, 1, 1)).width() -
                       ink(render(QStringLiteral("Fold"), f, kRect, 1, 1)).width()),
              1);
}

TEST_F(TextPainter, LongCaptionIsElidedOnTheRight)
{
    const CFontDescription f = font();
    // The second one's characters come from fallback fonts.
    for (const QString& text : {QStringLiteral("A very long caption that cannot fit in two hundred pixels"),
                                QString(40, QChar(0x6F22))})
    {
        const QString elided =
            QFontMetrics(f.font()).elidedText(text, Qt::ElideRight, kWidth, Qt::TextShowMnemonic);
        ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
        const QImage expected = reference(
            [&](QPainter& p)
            {
                p.setFont(f.font());
                p.drawText(kRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, elided);
            });
        EXPECT_EQ(render(text, f, kRect, 0, 1), expected) << text.toStdString();
    }
}

TEST_F(TextPainter, LineFeeds)
{
    const CFontDescription f = font();
    // A lone final line feed is dropped.
    EXPECT_EQ(render(QStringLiteral("Fold\n"), f, kRect, 1, 1),
              render(QStringLiteral("Fold"), f, kRect, 1, 1));
    // A single line feed draws nothing.
    EXPECT_TRUE(ink(render(QStringLiteral("\n"), f, kRect, 1, 1)).isNull());
    EXPECT_TRUE(ink(render(QString(), f, kRect, 1, 1)).isNull());

    // Two lines are word-wrapped from the top with vertical code 0.
    const QImage twoLines = render(QStringLiteral("Fold\nCall"), f, kRect, 0, 0);
    const QImage expected = reference(
        [&](QPainter& p)
        {
            p.setFont(f.font());
            p.drawText(kRect, Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic,
                       QStringLiteral("Fold\nCall"));
        });
    EXPECT_EQ(twoLines, expected);
    EXPECT_LT(ink(twoLines).top(), 6);
}

TEST_F(TextPainter, WrappedCaptionIsPlacedByTheMeasuredHeight)
{
    const CFontDescription f = font();
    CMeasuringWindow window;
    // Too wide for 60 px on one line: wrapped, not elided, centred by the window's measure.
    const QString text = QStringLiteral("Fold and call\n");
    const QRect narrow(10, 0, 60, kHeight);
    const QImage drawn = render(text, f, narrow, 1, 1, &window);
    EXPECT_EQ(window.calls, 1);
    CSize measured;
    window.CWidgetWindow::measureText(measured, "Fold and call\n", narrow.width(), &f);
    QRect placed = narrow;
    placed.setY(placed.y() + (placed.height() - measured.height) / 2);
    const QImage expected = reference(
        [&](QPainter& p)
        {
            p.setFont(f.font());
            p.drawText(placed, Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
        });
    EXPECT_EQ(drawn, expected);
    EXPECT_GT(ink(drawn).height(), QFontMetrics(f.font()).height());
}

TEST_F(TextPainter, AdjustFontShrinksToFitNeverBelowSixPixels)
{
    const CFontDescription f = font(12.0);
    const QString text = QStringLiteral("Fold\nCall");
    QFont eleven = f.font();
    eleven.setPixelSize(11);
    const int fitFlags =
        Qt::TextSingleLine | Qt::TextDontClip | Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignVCenter;
    const QRect fits11 = QFontMetrics(eleven).boundingRect(QRect(0, 0, 0, 0), fitFlags, text);
    const QRect rect(0, 0, fits11.width(), fits11.height());

    struct Case
    {
        const char* name;
        QRect rect;
        double points;
    };
    for (const Case& c :
         std::vector<Case>{{"16 to 11 px", rect, 8.25}, {"never fits", QRect(0, 0, 2, 2), 4.5}})
    {
        CMeasuringWindow window;
        render(text, f, c.rect, 1, 1, &window, true);
        EXPECT_EQ(window.calls, 1) << c.name;
        EXPECT_DOUBLE_EQ(window.measuredPoints, c.points) << c.name;
    }
    // The caller's description keeps its size and its built font.
    EXPECT_DOUBLE_EQ(f.pointSize(), 12.0);
    EXPECT_EQ(f.font().pixelSize(), 16);

    // A one-line caption is drawn in the fitted font.
    const QRect oneLine = QFontMetrics(eleven).boundingRect(
        QRect(0, 0, 0, 0), Qt::TextSingleLine | Qt::TextDontClip, QStringLiteral("Fold"));
    const QRect target(0, 0, oneLine.width(), oneLine.height());
    const QImage expected = reference(
        [&](QPainter& p)
        {
            p.setFont(eleven);
            p.drawText(target, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, QStringLiteral("Fold"));
        });
    EXPECT_EQ(render(QStringLiteral("Fold"), f, target, 0, 0, nullptr, true), expected);
    // Without adjusting, the same rectangle elides.
    EXPECT_NE(render(QStringLiteral("Fold"), f, target, 0, 0), expected);
}

TEST_F(TextPainter, PlainOrRich)
{
    const CFontDescription f = font();
    struct Case
    {
        QString text;
        bool rich;
    };
    const std::vector<Case> cases{
        {QStringLiteral("a<b"), false},          {QStringLiteral("a < b / c"), false},
        {QStringLiteral("<b>Bold</b>"), true},   {QStringLiteral("one<br/>two"), true},
        {QStringLiteral("one<br / >two"), true},
    };
    for (const Case& c : cases)
    {
        const QImage plain = reference(
            [&](QPainter& p)
            {
                p.setFont(f.font());
                p.drawText(kRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, c.text);
            });
        EXPECT_EQ(render(c.text, f, kRect, 0, 0) == plain, !c.rich) << c.text.toStdString();
    }
}

// Outside text (a server comment, a player's name) keeps its '&': it marks no mnemonic there,
// on one line or wrapped; the skin's own captions keep theirs.
TEST_F(TextPainter, OutsideTextShowsItsAmpersand)
{
    const CFontDescription f = font();
    struct Case
    {
        const char* name;
        QString text;
        QRect rect;
        int flags;
    };
    const std::vector<Case> cases{
        {"one line", QStringLiteral("Final & more"), kRect, Qt::AlignLeft | Qt::AlignTop},
        {"wrapped", QStringLiteral("A&B\nC&D\n"), QRect(0, 0, kWidth, 60), Qt::AlignLeft | Qt::TextWordWrap},
    };
    for (const Case& c : cases)
    {
        QImage drawn = canvas(c.rect.width(), c.rect.height());
        {
            QPainter painter(&drawn);
            drawControlText(c.text, f, c.rect, 0, 0, nullptr, &painter, false, false);
        }
        QImage expected = canvas(c.rect.width(), c.rect.height());
        {
            QPainter painter(&expected);
            painter.setOpacity(0.95);
            painter.setPen(QColor(0, 0, 0));
            painter.setFont(f.font());
            QString shown = c.text;
            if (shown.endsWith(QLatin1Char('\n')))
                shown.chop(1);
            painter.drawText(c.rect, c.flags, shown);
        }
        EXPECT_EQ(drawn, expected) << c.name;
    }
}

TEST_F(TextPainter, RichTextAlignsAndBreaksLines)
{
    const CFontDescription f = font();
    const QRect centred = ink(render(QStringLiteral("<b>Bold</b>"), f, kRect, 1, 1));
    ASSERT_FALSE(centred.isNull());
    EXPECT_NEAR(centred.center().x(), kWidth / 2, 3);
    EXPECT_NEAR(centred.center().y(), kHeight / 2, 4);
    const QRect right = ink(render(QStringLiteral("<b>Bold</b>"), f, kRect, 2, 0));
    EXPECT_GE(right.right(), kWidth - 4);
    EXPECT_LT(right.top(), 6);

    // A line feed becomes a line break.
    QImage tall = canvas(kWidth, 80);
    {
        QPainter painter(&tall);
        drawControlText(QStringLiteral("<b>one</b>\ntwo"), f, QRect(0, 0, kWidth, 80), 0, 0, nullptr,
                        &painter, false);
    }
    EXPECT_GT(ink(tall).height(), QFontMetrics(f.font()).height());
}

TEST_F(TextPainter, MarkupLoadsNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("red.png"));
    QImage red(30, 30, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(path));
    const QString url = QUrl::fromLocalFile(path).toString();
    auto isRed = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 50 && qAlpha(p) > 200; };

    // A bare document would read the file.
    QTextDocument bare;
    bare.setHtml(QStringLiteral("<img src=\"%1\"/>").arg(url));
    QImage check = canvas();
    {
        QPainter painter(&check);
        bare.drawContents(&painter);
    }
    ASSERT_GT(countPixels(check, isRed), 100);

    const CFontDescription f = font();
    for (const QString& text :
         {QStringLiteral("<img src=\"%1\"/>").arg(url), QStringLiteral("<img src=\"%1\"/>").arg(path),
          QStringLiteral("Ann<img src=\"%1\"></img>").arg(url),
          QStringLiteral("<table background=\"%1\"><tr><td>Ann</td></tr></table>").arg(path)})
        EXPECT_EQ(countPixels(render(text, f, kRect, 0, 0), isRed), 0) << text.toStdString();
}

TEST_F(TextPainter, HardShadowLiesOnePixelRightAndDown)
{
    CFontDescription f = font();
    f.setShadowColor(QColor(255, 0, 0));
    f.setShadowOffset(CPoint(1, 1));
    const QImage shadowed = render(QStringLiteral("Fold"), f, kRect, 0, 0);

    const QRect text = ink(render(QStringLiteral("Fold"), font(), kRect, 0, 0));
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(ink(shadowed), text.united(text.translated(1, 1)));
    // Red shows where the shadow is not covered by the text, and only there.
    auto isRed = [](QRgb p) { return qAlpha(p) > 100 && qRed(p) > 100 && qGreen(p) < qRed(p) / 2; };
    EXPECT_GT(countPixels(shadowed, isRed), 20);
    for (int y = 0; y < text.top() + 1; ++y)
        for (int x = 0; x < kWidth; ++x) EXPECT_FALSE(isRed(shadowed.pixel(x, y))) << x << ", " << y;
}

TEST_F(TextPainter, BlurredShadowSpreads)
{
    CFontDescription f = font();
    f.setShadowColor(QColor(255, 0, 0));
    f.setShadowBlurRadius(4);
    const QRect plain = ink(render(QStringLiteral("Fold"), font(), kRect, 1, 1));
    const QImage blurred = render(QStringLiteral("Fold"), f, kRect, 1, 1);
    EXPECT_GT(ink(blurred).width(), plain.width());
    EXPECT_TRUE(ink(blurred).contains(plain));

    // The rich path paints one too.
    const QImage rich = render(QStringLiteral("<b>Fold</b>"), f, kRect, 1, 1);
    EXPECT_GT(countPixels(rich, [](QRgb p) { return qAlpha(p) != 0 && qRed(p) > qBlue(p) + 40; }), 0);
}

TEST_F(TextPainter, SkinShadowNumbersAreBounded)
{
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const std::int32_t small = std::numeric_limits<std::int32_t>::min();
    struct Case
    {
        std::int32_t radius;
        CPoint offset;
    };
    for (const Case& c :
         std::vector<Case>{{-1, {0, 0}}, {big, {big, big}}, {0, {small, small}}, {3, {-5, big}}})
    {
        CFontDescription f = font();
        f.setShadowColor(QColor(255, 0, 0));
        f.setShadowBlurRadius(c.radius);
        f.setShadowOffset(c.offset);
        const QImage drawn = render(QStringLiteral("Fold"), f, kRect, 1, 1);
        EXPECT_FALSE(ink(drawn).isNull()) << c.radius;
        render(QStringLiteral("<b>Fold</b>"), f, kRect, 1, 1);
    }
    // A rectangle of skin numbers gets no shadow image of its size.
    CFontDescription f = font();
    f.setShadowOffset(CPoint(2, 2));
    render(QStringLiteral("Fold"), f, QRect(0, 0, big / 2, big / 2), 1, 1);
}

TEST_F(TextPainter, AGivenColourDrawsAsADescriptionOfThatColour)
{
    const QRect kRect(0, 0, kWidth, kHeight);
    const QColor red(220, 20, 30);
    CFontDescription black = font();
    CFontDescription redFont = font();
    redFont.setColor(red);
    // Plain, elided, rich and shadowed captions: the text takes the given colour, the shadow its own.
    CFontDescription shadowed = font();
    shadowed.setShadowOffset(CPoint(1, 1));
    shadowed.setShadowColor(QColor(0, 0, 255));
    CFontDescription redShadowed = shadowed;
    redShadowed.setColor(red);
    struct Case
    {
        QString text;
        const CFontDescription* base;
        const CFontDescription* expected;
    };
    const Case cases[] = {
        {QStringLiteral("Fold"), &black, &redFont},
        {QStringLiteral("A caption far too long for its two hundred pixels"), &black, &redFont},
        {QStringLiteral("<b>Fold</b>"), &black, &redFont},
        {QStringLiteral("Fold"), &shadowed, &redShadowed},
    };
    for (const Case& c : cases)
    {
        QImage drawn = canvas();
        {
            QPainter painter(&drawn);
            drawControlText(c.text, *c.base, red, kRect, 0, 1, nullptr, &painter, false);
        }
        const QImage expected = render(c.text, *c.expected, kRect, 0, 1);
        EXPECT_EQ(drawn, expected) << c.text.toStdString();
        EXPECT_NE(drawn, render(c.text, *c.base, kRect, 0, 1)) << c.text.toStdString();
    }
    // The description passed keeps its colour.
    EXPECT_EQ(black.color(), QColor(0, 0, 0));
}

}  // namespace
}  // namespace zad_control_text_painter_test

}  // namespace Poker::scl
