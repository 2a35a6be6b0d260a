/*
 * Turns source records and picture paths into icons for the source panels, reading from the
 * compiled-in resources or local files. Every path goes through readFile, which first registers
 * the resource library so ":/" paths resolve. Two function-local caches hold decoded icons: one
 * for compiled-in tile pictures and one for PNG resource icons. Both are filled on first use and
 * never cleared.
 */
#include "SourcePictures.h"

#include "ImageItem.h"

#ifdef ZEL_HAVE_RESOURCES
#include "ZelResources.h"
#endif

#include <QHash>
#include <QImage>
#include <QPixmap>

namespace SourcePictures {

const char *const kInput = ":/images/hdmi.png";
const char *const kNoPreview = ":/images/no_preview.jpg";
const char *const kAudioPlay = ":/images/audio_play.png";
const char *const kAudioMute = ":/images/audio_mute.png";
const char *const kTreeRename = ":/images/newskin/Caption.png";
const char *const kTreeAudioOn = ":/images/newskin/audio-big.png";
const char *const kTreeMuted = ":/images/newskin/mute-big.png";

namespace {

// The pictures live in a static library that the linker keeps only when asked to.
void ensureResources()
{
#ifdef ZEL_HAVE_RESOURCES
    zelInitResources();
#endif
}

// Forcing "JPG" first matches the thumbnails and no-preview picture; if that read fails, the
// second construction lets Qt pick the format from the content, so PNG files still load.
QImage readFile(const QString &path)
{
    ensureResources();
    QImage image(path, "JPG");
    if (image.isNull())
        image = QImage(path);
    return image;
}

QIcon noPreview()
{
    // The static is decoded on the first call only, and every later fallback shares that icon.
    static const QIcon icon = QIcon(QPixmap::fromImage(readFile(QString::fromLatin1(kNoPreview))));
    return icon;
}

QIcon fileIcon(const QString &path)
{
    static QHash<QString, QIcon> cache;
    // The ":/" prefix is the only test for "compiled-in"; any other path is re-read on every call.
    const bool compiledIn = path.startsWith(QLatin1String(":/"));
    if (compiledIn) {
        const auto it = cache.constFind(path);
        if (it != cache.constEnd())
            return it.value();
    }
    const QImage image = readFile(path);
    // A compiled-in path that fails to load caches the no-preview icon, so it is not tried again
    // for the rest of the process.
    const QIcon icon = image.isNull() ? noPreview() : QIcon(QPixmap::fromImage(image));
    // Local files (scene thumbnails) are rewritten under the same name, so only the
    // compiled-in pictures are cached.
    if (compiledIn)
        cache.insert(path, icon);
    return icon;
}

} // namespace

QIcon tileIcon(const S_IMAGE_ITEM &record)
{
    if (!record.thumbnail.isEmpty()) {
        // A non-empty thumbnail wins even when it fails to decode: it gives no-preview rather than
        // falling through to the picture file.
        const QImage image = QImage::fromData(record.thumbnail, "JPG");
        return image.isNull() ? noPreview() : QIcon(QPixmap::fromImage(image));
    }
    if (record.picture.isEmpty())
        return noPreview();
    return fileIcon(record.picture);
}

QIcon pngIcon(const QString &path)
{
    ensureResources();
    const QImage image(path, "PNG");
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon resourceIcon(const QString &path)
{
    static QHash<QString, QIcon> cache;
    auto it = cache.find(path);
    // A missing resource is cached as a null icon, so later calls return null without reading
    // again.
    if (it == cache.end())
        it = cache.insert(path, pngIcon(path));
    return it.value();
}

} // namespace SourcePictures
