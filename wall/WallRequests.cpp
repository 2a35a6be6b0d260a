/*
 * Translates between the wall's JSON protocol and the client's types: query strings for the four
 * wall queries, parsers that turn their replies into S_SCREEN_GROUP, ListedWindow, S_VO_NAME and a
 * preview, and builders for window commands. Every rectangle crosses the wire through toWire and
 * fromWire, which convert Qt's inclusive corners to the protocol's exclusive right and bottom. No
 * function keeps state, so they can be called in any order.
 */
#include "WallRequests.h"

#include "Json.h"
#include "WallMath.h"

#include <QJsonValue>
#include <algorithm>
#include <climits>

namespace WallRequests {
namespace {

// Accepts a bare number or an array and reads its first element; a missing key or an empty array
// reads as 0.
int firstInt(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isArray())
        return v.toArray().at(0).toInt();
    return v.toInt();
}

// A JSON bool is used as is and any nonzero number means true, bare or as an array's first
// element; anything else reads as false.
bool firstBool(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    const QJsonValue first = v.isArray() ? v.toArray().at(0) : v;
    return first.isBool() ? first.toBool() : first.toInt() != 0;
}

// A value that is not an array gives an empty list; elements that are not numbers read as 0.
QList<int> ints(const QJsonValue &v)
{
    QList<int> list;
    for (const QJsonValue &e : v.toArray())
        list << e.toInt();
    return list;
}

// Reads through a double into 64 bits, so a window id above INT_MAX arrives intact; a non-number
// reads as 0.
qint64 wireInt(const QJsonValue &v)
{
    return qint64(v.toDouble());
}

// Shared by newWindow and newWindowList; the id is widened to qint64 so a uint above INT_MAX is
// not written as a negative number.
QJsonObject windowFields(const S_WINDOW &w)
{
    return QJsonObject{{QStringLiteral("WindowId"), qint64(w.windowId)},
                       {QStringLiteral("WindowRect"), toWire(w.rect)},
                       {QStringLiteral("Type"), w.sourceKind},
                       {QStringLiteral("WindowName"), w.name},
                       {QStringLiteral("VideoId"), w.videoId}};
}

} // namespace

// The exclusive edges are computed in 64 bits so a right edge of INT_MAX cannot overflow;
// QRect(10, 20, 100, 50) has right 109 and bottom 69 and goes out as [10, 20, 110, 70].
QJsonArray toWire(const QRect &r)
{
    return QJsonArray{r.left(), r.top(), qint64(r.right()) + 1, qint64(r.bottom()) + 1};
}

// Only the first four elements are read and each must be a number, otherwise *inclusive stays
// unchanged. The 1 is subtracted before clamping, so [10, 20, 110, 70] gives corners (10, 20) and
// (109, 69), a 100 x 50 rectangle.
bool fromWire(const QJsonValue &value, QRect *inclusive)
{
    const QJsonArray a = value.toArray();
    if (a.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!a.at(i).isDouble())
            return false;
    auto clampInt = [](qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); };
    *inclusive = QRect(QPoint(clampInt(wireInt(a.at(0))), clampInt(wireInt(a.at(1)))),
                       QPoint(clampInt(wireInt(a.at(2)) - 1), clampInt(wireInt(a.at(3)) - 1)));
    return true;
}

QString screenGroupQuery(int group)
{
    return QStringLiteral("GetScrGroupSettings&GroupId=%1").arg(group);
}
QString windowListQuery(int group)
{
    return QStringLiteral("GetCurrentModal&ScreenGroup=%1").arg(group);
}
QString outputNamesQuery(int group)
{
    return QStringLiteral("GetZELVOList&ScrGroup=%1").arg(group);
}
QString previewQuery(int group)
{
    return QStringLiteral("GetPreviewURL&ScreenGroup=%1").arg(group);
}

// Physical counts and sizes may come bare or as one-element arrays, logical counts as plain
// values. Mode 42 takes the custom lists as sent; every other mode repeats the screen size, so 3
// columns at 1920 give [1920, 1920, 1920].
S_SCREEN_GROUP parseScreenGroup(const QJsonObject &reply, bool *countMismatch)
{
    S_SCREEN_GROUP g;
    g.rows = std::max(1, firstInt(reply, QStringLiteral("PhyRows")));
    g.columns = std::max(1, firstInt(reply, QStringLiteral("PhyCols")));
    g.screenWidth = firstInt(reply, QStringLiteral("PhyWidth"));
    g.screenHeight = firstInt(reply, QStringLiteral("PhyHeight"));
    g.displayMode = firstInt(reply, QStringLiteral("DisplayMode"));
    g.enabled = firstBool(reply, QStringLiteral("Enable"));
    g.name = Json::toString(reply, QStringLiteral("Name"));
    g.logicalColumns = std::max(1, Json::toInt(reply, QStringLiteral("LogCols")));
    g.logicalRows = std::max(1, Json::toInt(reply, QStringLiteral("LogRows")));
    if (countMismatch)
        *countMismatch = false;
    if (g.displayMode == 42) {
        g.columnWidths = ints(reply.value(QStringLiteral("CustomWidths")));
        g.rowHeights = ints(reply.value(QStringLiteral("CustomHeights")));
        if (countMismatch)
            *countMismatch = g.columnWidths.size() != g.columns || g.rowHeights.size() != g.rows;
    } else {
        for (int i = 0; i < g.columns; ++i)
            g.columnWidths << g.screenWidth;
        for (int i = 0; i < g.rows; ++i)
            g.rowHeights << g.screenHeight;
    }
    g.previewRect = QRect();
    return g;
}

// A window with a missing or malformed WindowRect is still listed, with a null rectangle, so there
// is one entry per element of MainScrList.
QList<ListedWindow> parseWindowList(const QJsonObject &reply)
{
    QList<ListedWindow> list;
    for (const QJsonValue &v : Json::toArray(reply, QStringLiteral("MainScrList"))) {
        const QJsonObject o = v.toObject();
        ListedWindow w;
        w.windowId = uint(wireInt(o.value(QStringLiteral("WindowId"))));
        w.videoId = Json::toInt(o, QStringLiteral("VideoId"));
        w.name = Json::toString(o, QStringLiteral("WindowName"));
        if (!fromWire(o.value(QStringLiteral("WindowRect")), &w.rect))
            w.rect = QRect();
        list << w;
    }
    return list;
}

QList<S_VO_NAME> parseOutputNames(const QJsonObject &reply)
{
    QList<S_VO_NAME> list;
    for (const QJsonValue &v : Json::toArray(reply, QStringLiteral("VOList"))) {
        const QJsonObject o = v.toObject();
        list << S_VO_NAME{Json::toString(o, QStringLiteral("Name")),
                          Json::toInt(o, QStringLiteral("ID"))};
    }
    return list;
}

// Nothing is written unless the rectangle parses, so on false both outputs keep their previous
// values.
bool parsePreview(const QJsonObject &reply, QString *url, QRect *rect)
{
    QRect r;
    if (!fromWire(reply.value(QStringLiteral("Rect")), &r))
        return false;
    *url = Json::toString(reply, QStringLiteral("URL"));
    *rect = r;
    return true;
}

QJsonObject newWindow(const S_WINDOW &w, int group)
{
    QJsonObject o = windowFields(w);
    o.insert(QStringLiteral("Command"), QStringLiteral("NewWindow"));
    o.insert(QStringLiteral("ScreenGroup"), group);
    return o;
}

// Each window carries only its own fields; command, group and a ScreenType of 0 are given once for
// the whole list.
QJsonObject newWindowList(const QList<S_WINDOW> &windows, int group)
{
    QJsonArray list;
    for (const S_WINDOW &w : windows)
        list.append(windowFields(w));
    return QJsonObject{{QStringLiteral("Command"), QStringLiteral("NewWindowList")},
                       {QStringLiteral("ScreenGroup"), group},
                       {QStringLiteral("ScreenType"), 0},
                       {QStringLiteral("WindowList"), list}};
}

QJsonObject moveWindow(uint windowId, const QRect &rect, bool setTopMost, int group)
{
    return QJsonObject{{QStringLiteral("Command"), QStringLiteral("MoveWindow")},
                       {QStringLiteral("WindowId"), qint64(windowId)},
                       {QStringLiteral("WindowRect"), toWire(rect)},
                       {QStringLiteral("SetTopMost"), setTopMost},
                       {QStringLiteral("ScreenGroup"), group}};
}

QJsonObject setWindowPos(uint windowId, const QString &type, int group)
{
    return QJsonObject{{QStringLiteral("Command"), QStringLiteral("SetWindowPos")},
                       {QStringLiteral("WindowId"), qint64(windowId)},
                       {QStringLiteral("Type"), type},
                       {QStringLiteral("ScreenGroup"), group}};
}

QJsonObject closeWindow(qint64 windowId, int group)
{
    return QJsonObject{{QStringLiteral("Command"), QStringLiteral("CloseWindow")},
                       {QStringLiteral("WindowId"), windowId},
                       {QStringLiteral("ScreenGroup"), group}};
}

// The cloud flag is always 0 and the type always LocalWindow.
QJsonObject changeVideo(int group, uint windowId, int videoId, const QString &videoName)
{
    return QJsonObject{{QStringLiteral("Command"), QStringLiteral("ChangeVideo")},
                       {QStringLiteral("ScreenGroup"), group},
                       {QStringLiteral("IsCloudScreen"), 0},
                       {QStringLiteral("WindowId"), qint64(windowId)},
                       {QStringLiteral("VideoId"), videoId},
                       {QStringLiteral("VideoName"), videoName},
                       {QStringLiteral("Type"), QStringLiteral("LocalWindow")}};
}

QJsonObject setVoName(const QString &name, int id)
{
    return QJsonObject{{QStringLiteral("Command"), QStringLiteral("SetVOName")},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("ID"), id}};
}

} // namespace WallRequests
