/*
 * Stores uploaded file chunks and serves downloads below a single root directory. Every path goes
 * through resolve. It rejects relative, backslash, NUL-containing and dot-segment paths, and
 * checks that the cleaned local path still lies under the root. writeChunk then checks the
 * declared length, the per-chunk and per-file limits, and that the offset does not skip past the
 * bytes already on disk; only then does it write, and offset zero truncates. The mutex guards the
 * limits and serialises writes and reads, while exists resolves without it.
 */
#include "FileArea.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wallsim {

FileArea::FileArea(const QString &directory)
{
    // If the temporary folder or the directory cannot be created, m_root stays empty and isValid
    // reports false.
    if (directory.isEmpty()) {
        m_temp = std::make_unique<QTemporaryDir>();
        if (m_temp->isValid())
            m_root = QDir(m_temp->path()).absolutePath();
    } else if (QDir().mkpath(directory)) {
        m_root = QDir(directory).absolutePath();
    }
}

bool FileArea::resolve(const QString &root, const QString &devicePath, QString *localPath,
                       QString *message)
{
    if (!devicePath.startsWith(QLatin1Char('/')) || devicePath.contains(QChar(0)) ||
        devicePath.contains(QLatin1Char('\\'))) {
        *message = QStringLiteral("Path \"%1\" is not a valid device path.").arg(devicePath);
        return false;
    }
    QStringList parts;
    // Empty segments from repeated or trailing slashes are dropped, so "/a//b/" resolves like
    // "/a/b".
    for (const QString &part : devicePath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..") || part == QLatin1String(".")) {
            *message = QStringLiteral("Path \"%1\" leaves the file area.").arg(devicePath);
            return false;
        }
        parts << part;
    }
    if (parts.isEmpty()) {
        *message = QStringLiteral("Path \"%1\" names no file.").arg(devicePath);
        return false;
    }
    const QString local = QDir::cleanPath(root + QLatin1Char('/') + parts.join(QLatin1Char('/')));
    // Comparing with the root plus '/' keeps a sibling directory whose name merely begins with the
    // root's name from passing.
    if (!local.startsWith(root + QLatin1Char('/'))) {
        *message = QStringLiteral("Path \"%1\" leaves the file area.").arg(devicePath);
        return false;
    }
    *localPath = local;
    return true;
}

FileArea::Result FileArea::writeChunk(const QString &devicePath, qint64 offset, qint64 length,
                                      const QByteArray &data)
{
    QMutexLocker lock(&m_mutex);
    QString local, message;
    if (!resolve(m_root, devicePath, &local, &message))
        return {403, message, 0};
    // The declared length must equal the bytes actually received; a negative offset or length is
    // refused with the same 400.
    if (offset < 0 || length < 0 || length != data.size()) {
        return {400,
                QStringLiteral("Header curLength (%1) does not match the %2 bytes received.")
                    .arg(length)
                    .arg(data.size()),
                0};
    }
    if (length > m_maxChunk) {
        return {413,
                QStringLiteral("Chunk of %1 bytes refused: at most %2 bytes per chunk.")
                    .arg(length)
                    .arg(m_maxChunk),
                0};
    }
    // With the default limits, a 4 MiB chunk at offset 62 MiB is refused, because the file would
    // reach 66 MiB.
    if (offset + length > m_maxFile) {
        return {413,
                QStringLiteral("File would grow to %1 bytes: at most %2 bytes per file.")
                    .arg(offset + length)
                    .arg(m_maxFile),
                0};
    }
    const QFileInfo info(local);
    const qint64 current = info.exists() ? info.size() : 0;
    // Chunks may rewrite earlier bytes or append at the end, but never leave a gap. With 1000
    // bytes on disk, offset 1000 is accepted, while 1001 gets 409 with the current size so the
    // sender can resume.
    if (offset > 0 && offset > current) {
        return {409,
                QStringLiteral("Chunk offset %1 lies beyond the %2 bytes received so far.")
                    .arg(offset)
                    .arg(current),
                current};
    }
    if (info.isDir() || !QDir().mkpath(info.absolutePath()))
        return {409, QStringLiteral("Cannot create \"%1\".").arg(devicePath), 0};
    QFile file(local);
    // A chunk at offset 0 starts a new upload of the file.
    const QIODevice::OpenMode mode =
        offset == 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite;
    if (!file.open(mode) || !file.seek(offset) || file.write(data) != data.size())
        return {500, QStringLiteral("Cannot write \"%1\".").arg(devicePath), 0};
    // A chunk written inside a longer file cuts the file off at the chunk's end, so a resent chunk
    // also drops any data after it.
    if (file.size() > offset + length)
        file.resize(offset + length);
    return {200, QString(), file.size()};
}

FileArea::Result FileArea::read(const QString &devicePath, QByteArray *data) const
{
    QMutexLocker lock(&m_mutex);
    QString local, message;
    if (!resolve(m_root, devicePath, &local, &message))
        return {403, message, 0};
    QFile file(local);
    if (QFileInfo(local).isDir() || !file.open(QIODevice::ReadOnly))
        return {404, QStringLiteral("No file \"%1\".").arg(devicePath), 0};
    *data = file.readAll();
    return {200, QString(), data->size()};
}

bool FileArea::exists(const QString &devicePath) const
{
    QString local, message;
    return resolve(m_root, devicePath, &local, &message) && QFileInfo(local).isFile();
}

void FileArea::setLimits(qint64 maxChunkBytes, qint64 maxFileBytes)
{
    QMutexLocker lock(&m_mutex);
    m_maxChunk = maxChunkBytes;
    m_maxFile = maxFileBytes;
}

qint64 FileArea::maxChunkBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxChunk;
}

qint64 FileArea::maxFileBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxFile;
}

} // namespace wallsim
