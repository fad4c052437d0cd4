#pragma once

// Pictures of the test skin's table graphics (tests/fixtures/skin/images.manifest) for the
// drawing-data tests, and a GUI application for painting off screen.

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <string>

#include "base/string_utf8.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "tests/support/test_application.h"
#include "tests/support/test_skin.h"

namespace tablegraphicstest
{

// The chip colours of the manifest, in denomination order.
inline const QColor kChipColours[14] = {
    QColor(0xE0, 0x10, 0x10), QColor(0x10, 0xE0, 0x10), QColor(0x10, 0x10, 0xE0), QColor(0xE0, 0xE0, 0x10),
    QColor(0xE0, 0x10, 0xE0), QColor(0x10, 0xE0, 0xE0), QColor(0x80, 0x20, 0x00), QColor(0x20, 0x80, 0x00),
    QColor(0x00, 0x20, 0x80), QColor(0x80, 0x80, 0x20), QColor(0x80, 0x20, 0x80), QColor(0x20, 0x80, 0x80),
    QColor(0xF0, 0x80, 0x40), QColor(0x40, 0x80, 0xF0)};
inline const QColor kShadowColour(0x20, 0x20, 0x20);
inline const QColor kTextBackgroundColour(0xF0, 0xF0, 0xA0);
inline const QColor kBarColour(0x30, 0xC0, 0x30);
inline const QColor kRoundColour(0x20, 0xB0, 0xF0);
inline const QColor kWarningColour(0xF0, 0x20, 0x20);
inline const QColor kWideRoundColour(0x20, 0xB0, 0xF1);
inline const QColor kBackgroundColour(0x40, 0x40, 0x80);

// The process's one application, of the kind its executable declares.
inline void ensureApplication()
{
    zad::test::application();
}

inline std::string tableGraphicsPath(const char* file)
{
    return zad::test::testSkinContentPath() + "skins/table/base/img/tablegraphics/" + file;
}

inline Poker::scl::CImage skinPicture(const char* file)
{
    Poker::scl::CImage image;
    EXPECT_TRUE(image.load(zad::base::CStringUtf8(tableGraphicsPath(file).c_str()))) << file;
    return image;
}

inline Poker::scl::CImageList skinGrid(const char* file, int columns, int rows)
{
    Poker::scl::CImageList list;
    EXPECT_TRUE(list.load(skinPicture(file), columns, rows)) << file;
    return list;
}

// The colour at a point, transparent outside the picture.
inline QColor pixelAt(const Poker::scl::CImage& image, int x, int y)
{
    const QImage picture = image.pixmap().toImage();
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return QColor(0, 0, 0, 0);
    return picture.pixelColor(x, y);
}

inline std::string colourName(const QColor& colour)
{
    return colour.name(QColor::HexArgb).toStdString();
}

}  // namespace tablegraphicstest
