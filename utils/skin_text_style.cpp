#include "utils/skin_text_style.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "utils/hex_color.h"

namespace Poker::utils
{

namespace
{

std::uint32_t colorMember(const QJsonObject& object, const char* name) noexcept
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString())
        return 0;
    const QByteArray text = value.toString().toUtf8();
    return parseHexColor(zad::base::CStringUtf8(text.constData()));
}

}  // namespace

CSkinTextStyle::CSkinTextStyle(const zad::base::CStringUtf8& jsonText) noexcept
{
    if (jsonText.empty())
        return;
    try
    {
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray(jsonText.c_str(), static_cast<int>(jsonText.size())));
        if (document.isNull() || !document.isObject())
            return;
        const QJsonObject object = document.object();
        if (object.isEmpty())
            return;
        m_valid = true;
        m_backgroundColor = colorMember(object, "background-color");
        m_textColor = colorMember(object, "text-color");
        // Only the JSON value true counts: "true" as a string or 1 does not.
        m_isBold = object.value(QLatin1String("is-bold")) == QJsonValue(true);
        m_isItalic = object.value(QLatin1String("is-italic")) == QJsonValue(true);
        const QJsonValue label = object.value(QLatin1String("label"));
        if (label.isString())
        {
            const QByteArray text = label.toString().toUtf8();
            m_label = zad::base::CStringUtf8(text.constData());
        }
    }
    catch (...)
    {
        // A label that does not convert (or no memory) leaves the style as far as it got, with
        // the label empty.
        m_label = zad::base::CStringUtf8();
    }
}

}  // namespace Poker::utils
