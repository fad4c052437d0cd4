#pragma once

// Picture fixtures the picture tests write themselves: nothing binary is kept in the tree.

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::scl::test
{

inline zad::base::CStringUtf8 utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return zad::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A picture of vertical bands of equal width, one per colour, left to right.
inline QImage bands(int width, int height, std::initializer_list<QColor> colours)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int count = static_cast<int>(colours.size());
    int index = 0;
    QPainter painter(&image);
    for (const QColor& colour : colours)
    {
        const int left = width * index / count;
        const int right = width * (index + 1) / count;
        painter.fillRect(left, 0, right - left, height, colour);
        ++index;
    }
    return image;
}

inline bool writeImage(const QString& path, const QImage& image, const char* format)
{
    QImageWriter writer(path, format);
    return writer.write(image);
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A 1 × 1 GIF with one frame per entry (palette 0 black, 1 white), looping when it has several.
inline QByteArray gifBytes(std::initializer_list<int> frames)
{
    QByteArray gif("GIF89a", 6);
    gif.append("\x01\x00\x01\x00\x80\x00\x00", 7);           // 1 × 1, global table of two colours
    gif.append("\x00\x00\x00\xff\xff\xff", 6);               // black, white
    if (frames.size() > 1)
        gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int index : frames)
    {
        gif.append("\x21\xf9\x04\x04\x0a\x00\x00\x00", 8);   // 100 ms
        gif.append("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        // Minimum code size 2; codes clear (4), the pixel, end (5), three bits each.
        const unsigned codes = 4u | (static_cast<unsigned>(index) << 3) | (5u << 6);
        gif.append('\x02');
        gif.append('\x02');
        gif.append(static_cast<char>(codes & 0xFF));
        gif.append(static_cast<char>(codes >> 8));
        gif.append('\x00');
    }
    gif.append('\x3b');
    return gif;
}

inline QByteArray svgBytes(int width, int height, const char* fill)
{
    return QByteArray("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"") +
           QByteArray::number(width) + "\" height=\"" + QByteArray::number(height) + "\" viewBox=\"0 0 " +
           QByteArray::number(width) + " " + QByteArray::number(height) + "\"><rect width=\"" +
           QByteArray::number(width / 2) + "\" height=\"" + QByteArray::number(height) + "\" fill=\"" + fill +
           "\"/></svg>\n";
}

}  // namespace Poker::scl::test
