#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>

#include <deque>

class QTcpSocket;

namespace Poker::cc
{

// One HTTP/1.1 GET over its own connection (TLS with the request's configuration for https),
// whose answer head is read within fixed bounds: Qt's own reply holds a head of any size before
// it reports a byte, so a server sending a head without end could grow the program without
// limit. The body comes as from Qt's reply (by Content-Length, chunked or until the close), and
// redirects are not followed. CNetworkClient uses it for update downloads; its watcher reads it
// as it reads Qt's replies. Lives on the thread that created it.
class CBoundedHttpReply : public QNetworkReply
{
    Q_OBJECT

public:
    // The whole answer head (every interim head and the trailer of a chunked body count too),
    // one of its lines, and its fields: past any of them the reply ends at once with
    // ProtocolInvalidOperationError.
    static constexpr int kMaxHeadBytes = 64 * 1024;
    static constexpr int kMaxLineBytes = 16 * 1024;
    static constexpr int kMaxFields = 100;
    // The line that gives a chunk's size (with its extensions).
    static constexpr int kMaxChunkLineBytes = 4096;
    // What the socket holds that has not been read: the server waits while nobody reads.
    static constexpr qint64 kSocketBufferBytes = 64 * 1024;

    // Starts on the event loop, so that the caller connects to the signals first.
    explicit CBoundedHttpReply(const QNetworkRequest& request, QObject* parent = nullptr);
    ~CBoundedHttpReply() override;

    void abort() override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum class Phase
    {
        kStatusLine,
        kHeaderLines,
        kBody,  // by Content-Length, or until the close when the length is unknown
        kChunkSize,
        kChunkData,
        kChunkDataEnd,  // the line end after a chunk's data
        kTrailer,
        kDone,
    };

    // Runs one step for Qt: an exception is logged and ends the reply with an error.
    void guarded(const char* where, void (CBoundedHttpReply::*step)());
    void begin();
    void sendRequest();
    void onReadyRead();
    void onSocketError();
    void onPeerClosed();
    // Takes the socket's bytes, at most `budget` of them.
    void drain(qint64 budget);
    // Feeds bytes through the phases; false once the reply has ended.
    bool consume(const char* data, qint64 size);
    // Adds the bytes up to a line end to the current line; true when the line is whole.
    bool takeLine(const char*& data, const char* end, int limit, const char* limitText);
    bool statusLine(const QByteArray& line);
    bool headerLine(const QByteArray& line);
    bool headEnded();
    bool chunkSizeLine(const QByteArray& line);
    void appendBody(const char* data, qint64 size);
    void complete();
    void fail(QNetworkReply::NetworkError code, const QString& text);
    // Counts one line of the head (or the trailer) against the head's bounds.
    bool countHeadBytes(qint64 size);

    QTcpSocket* m_socket = nullptr;
    bool m_tls = false;
    bool m_started = false;
    bool m_ended = false;
    Phase m_phase = Phase::kStatusLine;
    QByteArray m_line;
    QList<QPair<QByteArray, QByteArray>> m_fields;
    int m_fieldCount = 0;
    qint64 m_headBytes = 0;
    int m_status = 0;
    QByteArray m_reason;
    // The announced length (-1: none), what is left of it or of the current chunk, and the body's
    // bytes so far.
    qint64 m_length = -1;
    qint64 m_left = 0;
    qint64 m_received = 0;
    bool m_bodyMoved = false;
    // The body not yet read: blocks as they came, the first read from `m_frontAt`.
    std::deque<QByteArray> m_body;
    int m_frontAt = 0;
    qint64 m_buffered = 0;
    QString m_tlsErrors;
};

}  // namespace Poker::cc
