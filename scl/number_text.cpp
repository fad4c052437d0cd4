#include "scl/number_text.h"

#include <QLocale>
#include <QString>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"

namespace Poker::scl
{

namespace
{

// A copy of the bundle's language code, taken under its lock.
QString userLanguage()
{
    const zad::base::CStringUtf8 code = getLanguageCode();
    if (code.empty())
        return QStringLiteral("en");
    return QString::fromUtf8(code.c_str(), static_cast<int>(code.size()));
}

}  // namespace

zad::base::CStringUtf8 floatToStr(double value)
{
    return Poker::common::fromQString(QLocale(userLanguage()).toString(value, 'g', 6));
}

double strToFloat(const std::string& text)
{
    if (text.empty())
        return 0.0;
    const QString value = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
    bool ok = false;
    double result = QLocale().toDouble(value, &ok);
    if (ok)
        return result;
    const QString language = userLanguage();
    result = QLocale(language).toDouble(value, &ok);
    if (ok)
        return result;
    if (language != QLatin1String("en"))
    {
        const QLocale english(QStringLiteral("en"));
        if (value.count(english.decimalPoint()) <= 1)
        {
            result = english.toDouble(value, &ok);
            if (ok)
                return result;
        }
    }
    const std::string message = "Conversion to float: '" + text + "' has bad format.";
    throw zad::base::EConversionException(message.c_str());
}

}  // namespace Poker::scl
