#pragma once

#include <cstddef>

#include <QByteArray>
#include <QString>

#include "base/string_utf8.h"

namespace Poker::common
{

// A Qt text as the project's UTF-8 text.
inline zad::base::CStringUtf8 fromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return zad::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The project's UTF-8 text as a Qt text.
inline QString toQString(const zad::base::CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace Poker::common
