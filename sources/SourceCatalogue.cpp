/*
 * Turns the device's JSON source replies into plain records and works out, without widgets, how
 * the lists should follow them. parseVideoList and parseCardState read fields by name through the
 * Json helpers. audioRecords derives the audio list from the video records. sameIds and planSync
 * compare ID sequences so the caller can decide whether and how to touch the tiles. No function
 * keeps state between calls.
 */
#include "SourceCatalogue.h"

#include "Json.h"
#include "SourcePictures.h"

#include <QJsonArray>
#include <QSet>

namespace SourceCatalogue {

namespace {

QJsonObject objectAt(const QJsonArray &array, int i)
{
    // QJsonValue::toObject gives an empty object for a non-object entry, so its fields read as
    // whatever the Json helpers return for a missing key.
    return array.at(i).toObject();
}

} // namespace

ImageItemList parseVideoList(const QJsonObject &reply)
{
    const QJsonArray list = Json::toArray(reply, QStringLiteral("VideoList"));
    ImageItemList records;
    records.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject entry = objectAt(list, i);
        S_IMAGE_ITEM record;
        record.name = Json::toString(entry, QStringLiteral("Name"));
        // The ID is stored unsigned; callers cast it back to int when they compare it with
        // channels and tree IDs.
        record.id = uint(Json::toInt(entry, QStringLiteral("Id")));
        record.text = Json::toString(entry, QStringLiteral("Type"));
        // Every video record gets the same generic input picture; the device's "Type" goes into
        // the text field.
        record.picture = QString::fromLatin1(SourcePictures::kInput);
        record.width = Json::toInt(entry, QStringLiteral("Width"));
        record.height = Json::toInt(entry, QStringLiteral("Height"));
        records.append(record);
    }
    return records;
}

QVector<CardRecord> parseCardState(const QJsonObject &reply)
{
    QVector<CardRecord> cards;
    const QJsonArray cardArray = Json::toArray(reply, QStringLiteral("CardState"));
    cards.reserve(cardArray.size());
    for (int i = 0; i < cardArray.size(); ++i) {
        const QJsonObject c = objectAt(cardArray, i);
        CardRecord card;
        card.name = Json::toString(c, QStringLiteral("CardName"));
        card.id = Json::toInt(c, QStringLiteral("CardId"));
        // A card without "SubList", or a sub-board without "PortList", yields an empty vector;
        // order follows the reply at every level.
        const QJsonArray subArray = Json::toArray(c, QStringLiteral("SubList"));
        for (int j = 0; j < subArray.size(); ++j) {
            const QJsonObject s = objectAt(subArray, j);
            SubBoardRecord sub;
            sub.name = Json::toString(s, QStringLiteral("SubName"));
            sub.sub = Json::toInt(s, QStringLiteral("Sub"));
            sub.subType = Json::toInt(s, QStringLiteral("SubType"));
            const QJsonArray portArray = Json::toArray(s, QStringLiteral("PortList"));
            for (int k = 0; k < portArray.size(); ++k) {
                const QJsonObject p = objectAt(portArray, k);
                PortRecord port;
                port.id = Json::toInt(p, QStringLiteral("Id"));
                port.videoMode = Json::toInt(p, QStringLiteral("VideoMode"));
                port.name = Json::toString(p, QStringLiteral("PortName"));
                port.port = Json::toInt(p, QStringLiteral("Port"));
                port.width = Json::toInt(p, QStringLiteral("Width"));
                port.height = Json::toInt(p, QStringLiteral("Height"));
                sub.ports.append(port);
            }
            card.subs.append(sub);
        }
        cards.append(card);
    }
    return cards;
}

// Order matters and names are ignored. {1, 2} against {2, 1} is false, while a renamed source with
// an unchanged ID still counts as the same.
bool sameIds(const ImageItemList &catalogue, const ImageItemList &records)
{
    if (catalogue.size() != records.size())
        return false;
    for (int i = 0; i < catalogue.size(); ++i) {
        if (catalogue.at(i).id != records.at(i).id)
            return false;
    }
    return true;
}

ImageItemList audioRecords(const ImageItemList &videoRecords, int analogueAudioId, int audioChannel,
                           const QString &analogueName)
{
    // With audioChannel 5 and video IDs 3 and 5, ID 3 gets the mute picture and ID 5 the play
    // picture.
    const auto pictureFor = [audioChannel](qint64 id) {
        return QString::fromLatin1(id == audioChannel ? SourcePictures::kAudioPlay
                                                      : SourcePictures::kAudioMute);
    };
    ImageItemList audio;
    audio.reserve(videoRecords.size() + 1);
    // Only a positive analogue ID adds the entry. When it is added, it takes row 0 and every
    // source moves down one row.
    if (analogueAudioId > 0) {
        S_IMAGE_ITEM analogue;
        analogue.name = analogueName;
        analogue.id = uint(analogueAudioId);
        analogue.text = QStringLiteral("AudioIn");
        analogue.picture = pictureFor(analogueAudioId);
        audio.append(analogue);
    }
    for (const S_IMAGE_ITEM &video : videoRecords) {
        S_IMAGE_ITEM entry = video;
        // The ID goes through int to qint64, so it is compared signed with the channel.
        entry.picture = pictureFor(qint64(int(video.id)));
        audio.append(entry);
    }
    return audio;
}

// Worked case: items [4, 7, 4, 9] and records [7, 9, 2] give removeRows [0, 2] and insertRecords
// [2]. Repeated item IDs that are still wanted are all kept; items [7, 7] against records [7]
// remove nothing.
SyncPlan planSync(const QVector<uint> &itemIds, const QVector<uint> &recordIds)
{
    SyncPlan plan;
    const QSet<uint> wanted(recordIds.cbegin(), recordIds.cend());
    QSet<uint> present;
    for (int row = 0; row < itemIds.size(); ++row) {
        if (wanted.contains(itemIds.at(row)))
            present.insert(itemIds.at(row));
        else
            plan.removeRows.append(row);
    }
    for (int j = 0; j < recordIds.size(); ++j) {
        if (!present.contains(recordIds.at(j))) {
            plan.insertRecords.append(j);
            // Marking the ID present means a record ID listed twice gets only one new tile, at its
            // first index.
            present.insert(recordIds.at(j));
        }
    }
    return plan;
}

} // namespace SourceCatalogue
