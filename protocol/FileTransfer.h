#pragma once

#include <QObject>
#include <QString>

class CommandChannel;

// Moves whole files to and from the device's file area over the command channel's connection
// (same manager, host, port and session). Calls block their caller in a local event loop.
class FileTransfer : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kChunkSize = 1024000;
    static constexpr int kChunkTimeoutMs = 10000;
    // A download fails after this long without any data, so a silent device cannot hang it.
    static constexpr int kDownloadIdleTimeoutMs = 10000;

    explicit FileTransfer(CommandChannel *channel, QObject *parent = nullptr);

    // Sends the local file in chunks to the device path. False when the file cannot be read, is
    // empty, or a chunk is not answered in time or reports an error.
    bool uploadFile(const QString &devicePath, const QString &localPath);
    // Fetches the device path into the local file (created or truncated). False when the fetch
    // fails or the local file cannot be written.
    bool downloadToFile(const QString &devicePath, const QString &localPath);
    // Fetches a device path, or a full "http://" address that the device handed out.
    bool downloadData(const QString &pathOrUrl, QByteArray *data);

    // Tests shorten the waits through these setters; production keeps the constants.
    void setChunkTimeoutMs(int ms);
    void setDownloadIdleTimeoutMs(int ms);

signals:
    // The main window shows its progress bar (at 0) instead of the zoom slider meanwhile.
    void uploadStarted();
    // Percentage of the file sent; ends with 100 whatever the outcome.
    void uploadProgress(int percent);
    void uploadFinished(bool ok);

private:
    bool sendChunks(const QString &devicePath, const QString &localPath, int *lastPercent);
    bool fetch(const QString &pathOrUrl, QByteArray *data);

    CommandChannel *m_channel;
    int m_chunkTimeoutMs = kChunkTimeoutMs;
    int m_downloadIdleTimeoutMs = kDownloadIdleTimeoutMs;
};
