#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace wallsim {

// The device's file area: chunked uploads assembled into files below one root, and plain
// downloads. Paths arrive percent-decoded once; nothing may name a file outside the root.
class FileArea
{
public:
    static constexpr qint64 kDefaultMaxChunkBytes = 4 * 1024 * 1024;
    static constexpr qint64 kDefaultMaxFileBytes = 64 * 1024 * 1024;

    // With an empty directory a temporary folder is used and removed with the area.
    explicit FileArea(const QString &directory = QString());

    bool isValid() const { return !m_root.isEmpty(); }
    QString root() const { return m_root; }

    struct Result
    {
        int httpStatus = 200;
        QString message; // empty on success
        qint64 size = 0; // bytes in the file after the operation
    };

    // Maps a device path to a file below the root; false (with a reason) for anything that
    // could leave it or names no file.
    static bool resolve(const QString &root, const QString &devicePath, QString *localPath,
                        QString *message);

    Result writeChunk(const QString &devicePath, qint64 offset, qint64 length,
                      const QByteArray &data);
    Result read(const QString &devicePath, QByteArray *data) const;
    bool exists(const QString &devicePath) const;

    void setLimits(qint64 maxChunkBytes, qint64 maxFileBytes);
    qint64 maxChunkBytes() const;
    qint64 maxFileBytes() const;

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_root; // absolute, without trailing '/'
    mutable QMutex m_mutex;
    qint64 m_maxChunk = kDefaultMaxChunkBytes;
    qint64 m_maxFile = kDefaultMaxFileBytes;
};

} // namespace wallsim
