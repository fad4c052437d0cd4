#include "app/upload_reply.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVariant>

#include "base/string_utf8.h"

namespace Poker::cc
{

namespace
{

bool replySucceeded(QNetworkReply& reply)
{
    if (reply.error() != QNetworkReply::NoError)
        return false;
    bool isNumber = false;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(&isNumber);
    if (!isNumber || status != 200)
        return false;
    const QByteArray body = reply.readAll();
    // The whole body must be UTF-8: a zero byte does not cut the comparison short.
    zad::base::CStringUtf8 text;
    text.assign(body.constData(), static_cast<std::size_t>(body.size()));
    static const char kSuccess[] = "ok:0:success";
    return text.size() == sizeof kSuccess - 1 && text.toLower() == kSuccess;
}

}  // namespace

bool checkUploadReply(QNetworkReply& reply, QEventLoop& loop) noexcept
{
    bool success = false;
    try
    {
        success = replySucceeded(reply);
    }
    catch (...)
    {
        // A body that is not UTF-8, or any other trouble reading it, is a failed upload.
        success = false;
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    loop.exit(success ? 1 : 0);
    return success;
}

}  // namespace Poker::cc
