#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVector>

// One entry of an image list panel: a catalogue source or a scene.
struct S_IMAGE_ITEM
{
    QString name;         // shown under the tile; also the drag text
    QString picture;      // resource path or local file; empty for none
    QString text;         // tooltip unless the picture is the generic input picture
    QByteArray thumbnail; // JPEG data; wins over picture when not empty
    uint id = 0;          // source ID, or a random number for scenes
    int mediaType = 0;    // 0 for catalogue sources
    int width = 0;
    int height = 0;
};

using ImageItemList = QVector<S_IMAGE_ITEM>;

Q_DECLARE_METATYPE(S_IMAGE_ITEM)
