/*
 * Waits on a local event loop that either the reply's finished signal or a single-shot timer
 * quits, then settles the reply by whichever happened.
 */
#include "ReplyWait.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

namespace ReplyWait {

bool waitForReply(QNetworkReply *reply, int timeoutMs, bool restartOnData)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // With no argument, timer.start() reuses the timeoutMs that the start below sets.
    if (restartOnData)
        QObject::connect(reply, &QNetworkReply::readyRead, &timer, [&] { timer.start(); });

    timer.start(timeoutMs);
    // A reply that has already finished never emits finished again, so entering the loop would
    // block until the time-out.
    if (!reply->isFinished())
        loop.exec();

    // A reply that finished in the same pass as the time-out still counts as an answer.
    if (timedOut && !reply->isFinished()) {
        reply->disconnect(&loop);
        reply->disconnect(&timer);
        reply->abort();
        reply->deleteLater();
        return false;
    }
    timer.stop();
    reply->disconnect(&loop);
    reply->disconnect(&timer);
    return true;
}

} // namespace ReplyWait
