#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// What one login to one device yields, and what the feature panels read from it.
struct SessionValues
{
    struct NetworkSettings
    {
        QString ip;
        QString mask;
        QString gateway;
        QString dns1;
        QString dns2;
    };

    QString host;
    int port = 80;
    QString userName;
    int family = 0;
    QString sessionId;
    int role = 0;
    int deviceType = 0;
    int deviceMode = 0;
    bool showPreview = false;
    bool sourcePreview = false;
    bool screenParaList = false;
    int rollCaption = 0;
    int analogAudioId = 0;
    bool hasBackgroundItem = false;
    int backgroundItem = 0;
    bool hasCaptionItem = false;
    int captionItem = 0;
    QString versionText;
    int versionNumber = 0;
    int audioChannel = -1;
    NetworkSettings network;
    bool connected = false;
};

namespace SessionLogic {

// Families 3 and 4 log in and refresh exactly like family 0.
bool behavesAsFamily0(int family);

// Lower-case hexadecimal MD5 of the password's Latin-1 bytes; the device never sees the password.
QString passwordDigest(const QString &password);

// The "Login" object for the family; "Time" ("yyyy-MM-dd hh:mm") is left out for family 2.
QJsonObject loginObject(int family, const QString &userName, const QString &password,
                        const QDateTime &now);

// Takes over the values of an accepted "Login" reply: session id and role for everyone, the
// device type, preview flags and login items for families 0, 3 and 4.
void takeOverLoginReply(SessionValues &values, const QJsonObject &reply);

// Device types the client knows: the 44 entries of the model-name table and 200.
bool isSupportedDeviceType(int deviceType);

// (a << 24) | (b << 16) | (c << 8) | d.
int packVersion(int a, int b, int c, int d);
// Takes over a "GetVersion" reply: a string for family 2, otherwise an array that must have
// exactly four numbers; anything else leaves text and number as they were.
void takeOverVersionReply(SessionValues &values, const QJsonObject &reply);

} // namespace SessionLogic
