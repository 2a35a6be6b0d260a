#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>

namespace wallsim {

// A window on one wall. The rectangle is inclusive in memory; the wire form adds one to the
// right and bottom edges.
struct Window
{
    quint32 id = 0;
    QRect rect;
    int videoId = -1;
    QString name;
    QString type;
};

struct OutputName
{
    QString name;
    int id = 0;
};

// One screen group: a grid of physical screens with its windows in stacking order, bottom
// first.
struct Wall
{
    QString name;
    bool enabled = true;
    int rows = 1;
    int cols = 1;
    int screenWidth = 1920;
    int screenHeight = 1080;
    int displayMode = 0;
    int logRows = 1;
    int logCols = 1;
    QList<int> customWidths;  // display mode 42 only
    QList<int> customHeights; // display mode 42 only
    QList<OutputName> outputs;
    QList<Window> windows;

    QList<int> columnWidths() const;
    QList<int> rowHeights() const;
    int width() const;
    int height() const;
    int indexOfWindow(quint32 id) const;
};

struct Port
{
    int id = 0; // source ID fed by this port
    int videoMode = 0;
    QString name;
    int port = 0;
    int width = 1920;
    int height = 1080;
    // When above 0 the port alternates every this many seconds between its video mode and
    // "no signal", starting with its video mode.
    int toggleSeconds = 0;
};

struct SubBoard
{
    QString name;
    int sub = 0;
    int subType = 0;
    QList<Port> ports;
};

struct Card
{
    QString name;
    int id = 0;
    QList<SubBoard> subs;
};

struct Source
{
    int id = 0;
    QString name;
    QString type;
    int width = 1920;
    int height = 1080;
};

struct Account
{
    QString name;
    QString digest; // lower-case hex MD5 of the Latin-1 password
    int role = 0;
};

struct Session
{
    QString user;
    int role = 0;
};

struct NetworkSettings
{
    QString ip = QStringLiteral("192.168.1.100");
    QString mask = QStringLiteral("255.255.255.0");
    QString gateway = QStringLiteral("192.168.1.1");
    QString dns1 = QStringLiteral("192.168.1.1");
    QString dns2 = QStringLiteral("8.8.8.8");
};

// Everything the device knows. Plain data; the command handlers read and change it.
struct DeviceState
{
    QString profileName;
    QString hostName;
    int family = 0;
    int deviceType = 3;
    QJsonValue version;     // array of 4 ints, or a string for family 2
    QJsonObject loginFlags; // merged into the login reply of families 0, 3 and 4
    QList<Wall> walls;
    QList<Source> sources;
    QList<Card> cards;
    QList<Account> accounts;
    QMap<QString, Session> sessions;
    NetworkSettings network;
    int audioChannel = -1;
    int language = 1; // Simplified Chinese
    int showDisplay = 0;
    int showBackground = 0;
    QJsonArray matrixPorts;  // "MatrixPortList" entries
    QJsonArray errorPorts;   // 1-based output numbers
    QJsonObject osd;         // "GetZELOSD" fields
    QJsonObject quickSwitch; // "GetQuickSwitch" fields
    QJsonObject switchEffect;
    QJsonArray ipcGroups;                                 // "List" of {"Name"}
    QJsonArray previewInfo;                               // "Info" of "GetSourcePreviewInfo"
    QMap<int, QStringList> scenes;                        // wall number -> scene names
    QMap<int, QMap<QString, QList<Window>>> sceneWindows; // wall -> scene -> saved windows
    int screenPower = 1;
    QJsonObject powerSwitchInfo;  // "GetScreenPowerSwitchInfo" fields
    QMap<int, QJsonObject> clips; // source -> "Left", "Top", "Right", "Bottom"
    QJsonArray ipEncoders;        // "IpencList"
    qint64 elapsedMs = 0;         // device uptime at the moment of the request (signal schedules)

    // 1-based wall lookup; nullptr when out of range.
    Wall *wall(int number);
    const Wall *wall(int number) const;
    int wallNumber(const Wall *wall) const; // 1-based, 0 when not ours
    Source *source(int id);
    const Source *source(int id) const;
    Port *port(int id);
    // Effective video mode of a port at elapsedMs, after its schedule.
    int videoMode(const Port &port) const;
    // Whether the source has a signal now (sources without a port always have one).
    bool hasSignal(int sourceId) const;
};

// Size of the echo picture of a wall: the wall scaled to fit the maximum echo size, aspect kept.
QSize echoPictureSize(const Wall &wall);
constexpr int kEchoMaxWidth = 1280;
constexpr int kEchoMaxHeight = 720;

QJsonArray wireRect(const QRect &inclusive);
// Reads [l, t, r, b] exclusive; false when it is not an array of four integers or is empty.
bool parseWireRect(const QJsonValue &value, QRect *inclusive);

constexpr int kNoSignalVideoMode = 44;
constexpr int kMaxLanguageIndex = 2; // English, Simplified Chinese, Traditional Chinese

} // namespace wallsim
