#pragma once

#include "WallTypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// Building the window commands and reading the wall queries, without touching the network.
namespace WallRequests {

// [left, top, right + 1, bottom + 1].
QJsonArray toWire(const QRect &inclusive);
// From [left, top, right, bottom] with exclusive right and bottom; false unless 4 numbers.
bool fromWire(const QJsonValue &value, QRect *inclusive);

QString screenGroupQuery(int group); // "GetScrGroupSettings&GroupId=n"
QString windowListQuery(int group);  // "GetCurrentModal&ScreenGroup=n"
QString outputNamesQuery(int group); // "GetZELVOList&ScrGroup=n"
QString previewQuery(int group);     // "GetPreviewURL&ScreenGroup=n"

// A "GetScrGroupSettings" reply. Counts below 1 read as 1. *countMismatch is set when display
// mode 42 lists a different number of custom widths or heights than columns or rows.
S_SCREEN_GROUP parseScreenGroup(const QJsonObject &reply, bool *countMismatch);

struct ListedWindow
{
    uint windowId = 0;
    int videoId = 0;
    QString name;
    QRect rect; // inclusive
};
QList<ListedWindow> parseWindowList(const QJsonObject &reply);
QList<S_VO_NAME> parseOutputNames(const QJsonObject &reply);
// "URL" and "Rect"; false when "Rect" has fewer than 4 numbers.
bool parsePreview(const QJsonObject &reply, QString *url, QRect *rect);

QJsonObject newWindow(const S_WINDOW &w, int group);
QJsonObject newWindowList(const QList<S_WINDOW> &windows, int group);
QJsonObject moveWindow(uint windowId, const QRect &rect, bool setTopMost, int group);
QJsonObject setWindowPos(uint windowId, const QString &type, int group);
// windowId -1 closes every window of the wall.
QJsonObject closeWindow(qint64 windowId, int group);
QJsonObject changeVideo(int group, uint windowId, int videoId, const QString &videoName);
QJsonObject setVoName(const QString &name, int id);

} // namespace WallRequests
