/*
 * Uploads a local file in fixed-size chunks and downloads a device path, using the command
 * channel's manager and endpoint. Each request waits in ReplyWait::waitForReply before the next
 * one starts, and uploadFile wraps the chunk loop in start, progress and finish signals.
 */
#include "FileTransfer.h"

#include "CommandChannel.h"
#include "ReplyWait.h"
#include "Requests.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

FileTransfer::FileTransfer(CommandChannel *channel, QObject *parent)
    : QObject(parent), m_channel(channel)
{
}

void FileTransfer::setChunkTimeoutMs(int ms)
{
    m_chunkTimeoutMs = ms;
}

void FileTransfer::setDownloadIdleTimeoutMs(int ms)
{
    m_downloadIdleTimeoutMs = ms;
}

bool FileTransfer::uploadFile(const QString &devicePath, const QString &localPath)
{
    emit uploadStarted();
    int lastPercent = -1;
    const bool ok = sendChunks(devicePath, localPath, &lastPercent);
    // A lastPercent still at -1 means the file could not be opened or was empty, so no progress
    // was shown and no closing 100 is sent. Once the loop has begun, a failure still ends the bar
    // at 100.
    if (lastPercent >= 0 && lastPercent != 100)
        emit uploadProgress(100);
    emit uploadFinished(ok);
    return ok;
}

bool FileTransfer::sendChunks(const QString &devicePath, const QString &localPath, int *lastPercent)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size <= 0)
        return false;

    // Taken once, so a change of host or session during the upload cannot split the file across
    // endpoints.
    const Requests::Endpoint endpoint = m_channel->endpoint();
    *lastPercent = 0;
    for (qint64 offset = 0; offset < size;) {
        const qint64 length = qMin(size - offset, kChunkSize);
        if (!file.seek(offset))
            return false;
        const QByteArray chunk = file.read(length);
        if (chunk.size() != length)
            return false;
        QNetworkReply *reply = m_channel->manager()->post(
            Requests::chunkRequest(endpoint, devicePath, offset, length), chunk);
        if (!ReplyWait::waitForReply(reply, m_chunkTimeoutMs))
            return false;
        reply->deleteLater();
        // A chunk the device refused (or never received) leaves a broken file behind; going on
        // would only report success for it.
        if (reply->error() != QNetworkReply::NoError)
            return false;
        offset += length;
        *lastPercent = int(offset * 100 / size);
        emit uploadProgress(*lastPercent);
    }
    return true;
}

bool FileTransfer::fetch(const QString &pathOrUrl, QByteArray *data)
{
    QNetworkReply *reply =
        m_channel->manager()->get(Requests::downloadRequest(m_channel->endpoint(), pathOrUrl));
    if (!ReplyWait::waitForReply(reply, m_downloadIdleTimeoutMs, true))
        return false;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        return false;
    *data = reply->readAll();
    return true;
}

bool FileTransfer::downloadToFile(const QString &devicePath, const QString &localPath)
{
    QByteArray data;
    // The fetch finishes before the local file is opened, so a failed download leaves any existing
    // file untouched.
    if (!fetch(devicePath, &data))
        return false;
    QFile file(localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(data) == data.size() && file.flush();
}

bool FileTransfer::downloadData(const QString &pathOrUrl, QByteArray *data)
{
    QByteArray bytes;
    if (!fetch(pathOrUrl, &bytes))
        return false;
    if (data)
        *data = bytes;
    return true;
}
