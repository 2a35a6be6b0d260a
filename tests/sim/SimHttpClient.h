/*
 * Sends real HTTP requests to the simulated device and blocks the caller in a local event loop
 * until the reply finishes or the wait runs out, 5000 ms by default. get, post, postRaw, upload
 * and download only build the URL, headers and body, and all of them go through send. send adds
 * the session_id header and fills an Answer with status, body, content type and elapsed time. A
 * request still unfinished at the deadline is aborted and comes back with finished false.
 * rawStatus avoids QNetworkAccessManager and writes the request line on a plain socket.
 */
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>

// A small blocking HTTP client for the device tests: real requests, a short named wait.
struct SimHttpClient
{
    static constexpr int kWaitMs = 5000;

    struct Answer
    {
        // False when no reply arrived in time; status, body and content type then keep their
        // defaults, while elapsedMs still holds the time waited.
        bool finished = false;
        int status = 0;
        QByteArray body;
        QByteArray contentType;
        qint64 elapsedMs = 0;
        // A body that is not a JSON object yields an empty object.
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    QString base;
    QByteArray sessionId;
    // When false no session_id header is sent at all; when true the header is sent even if
    // sessionId is empty.
    bool sendSession = true;
    QNetworkAccessManager nam;

    explicit SimHttpClient(const QString &baseUrl) : base(baseUrl) {}

    Answer send(QNetworkRequest request, const QByteArray &verb, const QByteArray &body,
                int waitMs = kWaitMs)
    {
        if (sendSession)
            request.setRawHeader("session_id", sessionId);
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *reply = nam.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        // The timer is bound to the loop and quits it at waitMs; the finished signal quits it
        // sooner.
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Skips the loop for a reply that has already finished, which would otherwise wait out the
        // whole timeout.
        if (!reply->isFinished())
            loop.exec();
        Answer a;
        a.elapsedMs = clock.elapsed();
        a.finished = reply->isFinished();
        if (a.finished) {
            a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            a.body = reply->readAll();
            a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        } else {
            // Aborting stops the unanswered request; deleteLater then frees the reply on a later
            // pass of the event loop.
            reply->abort();
        }
        reply->deleteLater();
        return a;
    }

    Answer get(const QString &commandText, int waitMs = kWaitMs)
    {
        // commandText is appended to the query as given, with no encoding added here.
        return send(
            QNetworkRequest(QUrl(base + QStringLiteral("/index2.html?Command=") + commandText)),
            "GET", QByteArray(), waitMs);
    }

    Answer post(const QJsonObject &object, int waitMs = kWaitMs)
    {
        return postRaw(QJsonDocument(object).toJson(), waitMs);
    }

    Answer postRaw(const QByteArray &body, int waitMs = kWaitMs)
    {
        QNetworkRequest request(QUrl(base + QStringLiteral("/index2.html")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain; charset=utf-8;");
        return send(request, "POST", body, waitMs);
    }

    Answer upload(const QString &path, qint64 offset, const QByteArray &chunk)
    {
        QNetworkRequest request(QUrl(base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        // offset and curLength tell the server where the chunk belongs in the file and how long it
        // is.
        request.setRawHeader("offset", QByteArray::number(offset));
        request.setRawHeader("curLength", QByteArray::number(chunk.size()));
        return send(request, "POST", chunk);
    }

    Answer download(const QString &path)
    {
        return send(QNetworkRequest(QUrl(base + path)), "GET", QByteArray());
    }

    // Sends a request line exactly as written (no client-side normalisation of the path) and
    // returns the HTTP status code, or 0 without an answer.
    static int rawStatus(quint16 port, const QByteArray &target)
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket.waitForConnected(kWaitMs))
            return 0;
        socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray data;
        // Connection: close lets the server end the stream. The loop stops when the socket closes
        // or stays silent for kWaitMs, and the last readAll picks up any bytes left over.
        while (socket.waitForReadyRead(kWaitMs))
            data += socket.readAll();
        data += socket.readAll();
        // "HTTP/1.1 404 Not Found" splits into fields, and the second field gives 404. With no
        // data there is only one field, so the result is 0.
        const QList<QByteArray> statusLine = data.left(data.indexOf('\r')).split(' ');
        return statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    }
};
