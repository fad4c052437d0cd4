#pragma once

class QEventLoop;
class QNetworkReply;

namespace Poker::cc
{

// Judges the finished reply of a crash-dump upload: success only when the reply has no network
// error, its HTTP status is 200 and its whole body is the UTF-8 text "ok:0:success" in any
// letter case (nothing trimmed). Then, in every case, restores the application's override
// cursor once and ends the waiting event loop with 1 for success and 0 for failure. Raises
// nothing: it runs from a Qt slot.
bool checkUploadReply(QNetworkReply& reply, QEventLoop& loop) noexcept;

}  // namespace Poker::cc
