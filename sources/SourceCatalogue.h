#pragma once

#include "ImageItem.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

// Reading the device's two source replies and deciding how the lists follow them, without any
// widget, so the poll's list work can be checked case by case.
namespace SourceCatalogue {

// Ports whose "VideoMode" is above this carry no signal: greyed, not draggable, audio inert.
constexpr int kLastActiveVideoMode = 43;
inline bool isActiveVideoMode(int videoMode)
{
    return videoMode <= kLastActiveVideoMode;
}

struct PortRecord
{
    int id = 0;
    int videoMode = 0;
    QString name;
    int port = 0;
    int width = 0;
    int height = 0;
};

struct SubBoardRecord
{
    QString name;
    int sub = 0;
    int subType = 0;
    QVector<PortRecord> ports;
};

struct CardRecord
{
    QString name;
    int id = 0;
    QVector<SubBoardRecord> subs;
};

// "VideoList" of a "GetZelActiveVideo" reply as video records (generic input picture).
ImageItemList parseVideoList(const QJsonObject &reply);
// "CardState" of a "GetVideoState" reply.
QVector<CardRecord> parseCardState(const QJsonObject &reply);

// The poll's shortcut: the catalogue lists the same IDs in the same order as the records.
bool sameIds(const ImageItemList &catalogue, const ImageItemList &records);

// The audio entries for the video records: the analogue input first when the device has one,
// then one entry per source; the playing channel gets the play picture, the others the mute one.
ImageItemList audioRecords(const ImageItemList &videoRecords, int analogueAudioId, int audioChannel,
                           const QString &analogueName);

// How a list of tiles follows a record list: which rows go (rows of the list as it stands,
// in ascending order) and which records get a new tile, each inserted at its own record index
// once the removals are done. Kept tiles keep their relative order and are not refreshed.
struct SyncPlan
{
    QVector<int> removeRows;
    QVector<int> insertRecords;
    bool isEmpty() const { return removeRows.isEmpty() && insertRecords.isEmpty(); }
};
SyncPlan planSync(const QVector<uint> &itemIds, const QVector<uint> &recordIds);

} // namespace SourceCatalogue
