#pragma once

#include <QIcon>
#include <QString>

struct S_IMAGE_ITEM;

// Picture paths the source panels use, and loading them for tiles.
namespace SourcePictures {

extern const char *const kInput;       // generic input tile; its tooltip is the resolution
extern const char *const kNoPreview;   // fallback for anything that fails to load
extern const char *const kAudioPlay;   // audio tile of the playing channel
extern const char *const kAudioMute;   // every other audio tile
extern const char *const kTreeRename;  // edit button of an active port
extern const char *const kTreeAudioOn; // audio button of the playing port
extern const char *const kTreeMuted;   // audio button of every other active port

// The tile picture of a record: its JPEG thumbnail, else its picture file (JPEG first, then
// whatever the content says), else the no-preview picture. Compiled-in pictures are decoded
// once per process, since every poll may rebuild hundreds of tiles with the same picture.
QIcon tileIcon(const S_IMAGE_ITEM &record);
// A picture read strictly as PNG; null when it cannot be read.
QIcon pngIcon(const QString &path);
// A compiled-in icon, cached; null when the resource is missing.
QIcon resourceIcon(const QString &path);

} // namespace SourcePictures
