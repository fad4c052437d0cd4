/*
 * Turns a Qt message into one line of text with its addresses masked and hands it to the logger at
 * the matching level. The handler compares levels before it builds the line, so dropped messages
 * cost no address search. Start-up marks branch off before that and are written as they are. The
 * masking helpers work on copies and keep no state between calls.
 */
#include "app/qt_message_log.h"

#include <cstdio>

#include <QByteArray>
#include <QString>

#include "base/log_levels.h"
#include "base/logging/logger.h"

namespace Poker::cc
{

namespace logging = zad::base::logging;

namespace
{

// A global, so that the logging configuration binds it like every other logger.
logging::CLogger g_qtLogger(kQtLoggerName);

// Compares ASCII ranges because QChar::isLetter would also accept letters that cannot stand in a
// scheme.
bool isSchemeCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == QLatin1Char('.');
}

// Where an address written inside a message ends: at a blank or a quote.
bool endsAddress(QChar c)
{
    return c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('<') ||
           c == QLatin1Char('>') || c == QLatin1Char('`');
}

// The address without its user, password, query and fragment.
QString maskedAddress(const QString& address, int authorityAt)
{
    int end = address.size();
    for (int i = authorityAt; i < address.size(); ++i)
    {
        if (address[i] == QLatin1Char('?') || address[i] == QLatin1Char('#'))
        {
            end = i;
            break;
        }
    }
    int authorityEnd = address.indexOf(QLatin1Char('/'), authorityAt);
    if (authorityEnd < 0 || authorityEnd > end)
        authorityEnd = end;
    const int at = address.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    QString masked = address.left(authorityAt);
    masked += address.mid(at >= authorityAt ? at + 1 : authorityAt, end - (at >= authorityAt ? at + 1 : authorityAt));
    if (end < address.size())
        masked += address[end] + QStringLiteral("***");
    return masked;
}

QString maskAddresses(const QString& text)
{
    QString result;
    int copied = 0;
    int from = 0;
    for (int mark = text.indexOf(QLatin1String("://"), from); mark >= 0; mark = text.indexOf(QLatin1String("://"), from))
    {
        int start = mark;
        // The bound keeps the index inside the text and off what is already in the result.
        while (start > copied && isSchemeCharacter(text[start - 1]))
            --start;
        // A scheme begins with a letter.
        while (start < mark && !text[start].isLetter())
            ++start;
        int end = mark + 3;
        while (end < text.size() && !endsAddress(text[end]))
            ++end;
        if (start == mark)
        {
            // Without a scheme only the search moves on; copied stays, so the passed text is still
            // added later.
            from = mark + 3;
            continue;
        }
        result += text.mid(copied, start - copied);
        const QString address = text.mid(start, end - start);
        result += maskedAddress(address, mark + 3 - start);
        // Moving both behind the address keeps a second "://" in its query from being handled
        // again.
        copied = end;
        from = end;
    }
    result += text.mid(copied);
    return result;
}

void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Whatever happens here stays here: Qt calls it from any thread, inside its own code.
    try
    {
        // Tested ahead of the level, so the logger's level cannot silence the marks.
        if (context.category != nullptr && qstrcmp(context.category, kStartupMarksCategory) == 0)
        {
            const QByteArray mark = text.toUtf8();
            std::fprintf(stderr, "%s\n", mark.constData());
            std::fflush(stderr);
            return;
        }
        const std::int32_t level = qtMessageLevel(type);
        if (g_qtLogger.level() > level)
            return;
        const QByteArray line = qtMessageLogText(context.category, text).toUtf8();
        g_qtLogger.log(static_cast<std::uint32_t>(level), line.constData());
    }
    catch (...)
    {
    }
}

}  // namespace

std::int32_t qtMessageLevel(QtMsgType type) noexcept
{
    switch (type)
    {
    case QtDebugMsg:
        return logging::kLevelDebug;
    case QtInfoMsg:
        return logging::kLevelInfo;
    case QtWarningMsg:
        return logging::kLevelWarn;
    case QtCriticalMsg:
        return logging::kLevelError;
    case QtFatalMsg:
        return logging::kLevelFatal;
    }
    // Reached only by a value outside the listed types, which is logged as a warning.
    return logging::kLevelWarn;
}

QString qtMessageLogText(const char* category, const QString& text)
{
    try
    {
        QString line;
        if (category != nullptr && *category != '\0' && qstrcmp(category, "default") != 0)
            line = QString::fromUtf8(category) + QStringLiteral(": ");
        line += maskAddresses(text);
        return line;
    }
    catch (...)
    {
        // A failure such as lack of memory gives an empty text, as the function is also called
        // outside the handler's own catch.
        return QString();
    }
}

void installQtMessageLog()
{
    // The previous handler that Qt returns is dropped, so messages are not passed on to it.
    qInstallMessageHandler(&logQtMessage);
}

}  // namespace Poker::cc
