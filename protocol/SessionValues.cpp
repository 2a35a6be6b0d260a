/*
 * Helpers that turn the login and version exchanges into SessionValues without touching the
 * network. Session builds the request with loginObject, copies an accepted reply into the values
 * with takeOverLoginReply, and then, for families other than 1, reads the version with
 * takeOverVersionReply. behavesAsFamily0 decides which reply fields a family takes over.
 */
#include "SessionValues.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include "Json.h"

namespace SessionLogic {

namespace {

// The number of model-name entries, so the listed device types run from 0 to 43.
const int kModelTableSize = 44;
const int kFreeSizeDeviceType = 200;

} // namespace

bool behavesAsFamily0(int family)
{
    return family == 0 || family == 3 || family == 4;
}

QString passwordDigest(const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toLatin1(), QCryptographicHash::Md5).toHex());
}

QJsonObject loginObject(int family, const QString &userName, const QString &password,
                        const QDateTime &now)
{
    QJsonObject object;
    object.insert(QStringLiteral("Command"), QStringLiteral("Login"));
    object.insert(QStringLiteral("UserName"), userName);
    object.insert(QStringLiteral("Password"), passwordDigest(password));
    // Example: family 2 sends only Command, UserName, Password and Family.
    if (family != 2)
        object.insert(QStringLiteral("Time"), now.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    object.insert(QStringLiteral("Family"), family);
    return object;
}

void takeOverLoginReply(SessionValues &values, const QJsonObject &reply)
{
    values.sessionId = Json::toString(reply, QStringLiteral("SessionId"));
    values.role = Json::toInt(reply, QStringLiteral("Role"));
    // Families 1 and 2 stop here, so their device type, flags and items keep whatever an earlier
    // login stored.
    if (!behavesAsFamily0(values.family))
        return;
    values.deviceType = Json::toInt(reply, QStringLiteral("DeviceType"));
    values.showPreview = Json::toInt(reply, QStringLiteral("ShowPreview")) > 0;
    values.sourcePreview = Json::toInt(reply, QStringLiteral("SourcePreview")) > 0;
    values.deviceMode = Json::toInt(reply, QStringLiteral("DeviceMode"));
    values.screenParaList = Json::toInt(reply, QStringLiteral("SetScreenParaList")) > 0;
    values.rollCaption = Json::toInt(reply, QStringLiteral("IsRollOSD"));
    values.analogAudioId = Json::toInt(reply, QStringLiteral("AudioId"));
    // Presence is recorded separately, so a reader can tell an item the reply left out from one it
    // sent.
    values.hasBackgroundItem = reply.contains(QStringLiteral("ShowBgItem"));
    values.backgroundItem = Json::toInt(reply, QStringLiteral("ShowBgItem"));
    values.hasCaptionItem = reply.contains(QStringLiteral("ShowOsdItem"));
    values.captionItem = Json::toInt(reply, QStringLiteral("ShowOsdItem"));
}

bool isSupportedDeviceType(int deviceType)
{
    // Negative codes are refused too: they index nothing in the model-name table.
    return (deviceType >= 0 && deviceType < kModelTableSize) || deviceType == kFreeSizeDeviceType;
}

// Example: packVersion(1, 2, 3, 4) gives 0x01020304, which is 16909060.
int packVersion(int a, int b, int c, int d)
{
    // Unsigned shifts: a first part of 128 or more must not overflow a signed int.
    return int((quint32(a) << 24) | (quint32(b) << 16) | (quint32(c) << 8) | quint32(d));
}

void takeOverVersionReply(SessionValues &values, const QJsonObject &reply)
{
    if (values.family == 2) {
        values.versionText = Json::toString(reply, QStringLiteral("Version"));
        return;
    }
    const QJsonArray parts = Json::toArray(reply, QStringLiteral("Version"));
    if (parts.size() != 4)
        return;
    const int a = parts.at(0).toInt(), b = parts.at(1).toInt(), c = parts.at(2).toInt(),
              d = parts.at(3).toInt();
    values.versionText = QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
    values.versionNumber = packVersion(a, b, c, d);
}

} // namespace SessionLogic
