/*
 * Builds the simulator's built-in device states by name. builtinProfile picks one branch per name.
 * Each branch starts from splicer4 or singleWall, both of which add the common settings and the 17
 * splicer sources to an empty DeviceState, and then adjusts walls, flags or version. gridWall,
 * window and matrixPorts build the pieces. profileDescriptions is the single list of names:
 * builtinProfileNames derives from it, so each name listed there needs a matching branch in
 * builtinProfile.
 */
#include "Profiles.h"

#include <QCryptographicHash>

namespace wallsim {
namespace {

// gridWall indexes this with (number - 1) % 4, so wall numbers above 4 reuse the names; wall 5
// gets the first one again.
const char *const kWallNames[] = {"拼接屏一", "拼接屏二", "拼接屏三", "拼接屏四"};

Account adminAccount()
{
    return Account{QStringLiteral("admin"), passwordDigest(QStringLiteral("admin")), 0};
}

// Builds a rows x cols wall with one output per screen and no windows. Output names count from 1,
// ids count from firstOutputId: prefix B, first id 4 and a 2x2 grid give B1..B4 with ids 4..7.
Wall gridWall(int number, int rows, int cols, int firstOutputId, const QString &outputPrefix)
{
    Wall w;
    w.name = QString::fromUtf8(kWallNames[(number - 1) % 4]);
    w.rows = rows;
    w.cols = cols;
    for (int i = 0; i < rows * cols; ++i)
        w.outputs << OutputName{QStringLiteral("%1%2").arg(outputPrefix).arg(i + 1),
                                firstOutputId + i};
    return w;
}

Window window(quint32 id, const QRect &rect, const Source &s)
{
    return Window{id, rect, s.id, s.name, QStringLiteral("LocalVideo")};
}

// Sources 1..16 on two cards of two sub-boards of four ports; 17 is a network stream.
void addSplicerSources(DeviceState &d)
{
    static const char *const names[] = {
        "Camera 1",    "Camera 2",       "Camera 3",    "Camera 4", "PC-Control",    "Satellite",
        "Conference",  "Weather Radar",  "Traffic Map", "News 24",  "Lobby",         "Parking Lot",
        "Server Room", "Signage Player", "Laptop HDMI", "Blu-ray",  "IP Camera Gate"};
    // Types come in runs of four sources, picked by i / 4: sources 1-4 HDMI, 5-8 DVI, 9-12 SDI,
    // 13-16 VGA. Source 17 is IP instead.
    static const char *const types[] = {"HDMI", "DVI", "SDI", "VGA"};
    for (int i = 0; i < 17; ++i) {
        Source s{i + 1, QString::fromUtf8(names[i]),
                 i == 16 ? QStringLiteral("IP") : QString::fromLatin1(types[(i / 4) % 4]), 1920,
                 1080};
        // Sources 8 and 17 report 1280x720 instead of 1920x1080.
        if (i == 7 || i == 16)
            s = Source{s.id, s.name, s.type, 1280, 720};
        d.sources << s;
    }
    for (int c = 0; c < 2; ++c) {
        Card card{QStringLiteral("输入卡 %1").arg(c + 1), c + 1, {}};
        for (int b = 0; b < 2; ++b) {
            SubBoard sub{QStringLiteral("子板 %1-%2").arg(c + 1).arg(b + 1), b + 1, 2, {}};
            for (int p = 0; p < 4; ++p) {
                // Port ids equal source ids 1..16, so the source is read at index id - 1; card 2,
                // sub-board 1, port 3 gives 8 + 0 + 2 + 1 = 11. Source 17 gets no port.
                const int id = c * 8 + b * 4 + p + 1;
                const Source &s = d.sources.at(id - 1);
                // The second field cycles through 16..23 by id % 8, e.g. 19 for port 11 and 16 for
                // ports 8 and 16.
                sub.ports << Port{id, 16 + (id % 8), s.name, p + 1, s.width, s.height, 0};
            }
            card.subs << sub;
        }
        d.cards << card;
    }
    // The last port of the second card has no cable plugged in.
    d.cards[1].subs[1].ports[3].videoMode = kNoSignalVideoMode;
}

// Only ShowPreview varies, and both callers pass 1; decoder and media discard these flags
// afterwards.
QJsonObject standardLoginFlags(int showPreview)
{
    return {{QStringLiteral("ShowPreview"), showPreview},
            {QStringLiteral("SourcePreview"), 0},
            {QStringLiteral("DeviceMode"), 0},
            {QStringLiteral("SetScreenParaList"), 1}};
}

// Appends the admin account rather than replacing the list, so each state must pass through here
// exactly once.
void addCommonSettings(DeviceState &d)
{
    d.accounts << adminAccount();
    d.osd = {{QStringLiteral("BgColor"), QStringLiteral("000080")},
             {QStringLiteral("TextColor"), QStringLiteral("ffff00")},
             {QStringLiteral("Text"), QStringLiteral("欢迎参观指挥中心")},
             {QStringLiteral("Alpha"), 80},
             {QStringLiteral("ScrollSpeed"), 2},
             {QStringLiteral("FontName"), QStringLiteral("SimHei")},
             {QStringLiteral("FontSize"), 48},
             {QStringLiteral("ShowOsd"), 0}};
    d.quickSwitch = {{QStringLiteral("Control"), 0}, {QStringLiteral("ModalList"), QJsonArray()}};
    d.switchEffect = {{QStringLiteral("Effect"), 0}, {QStringLiteral("SwitchTime"), 500}};
    d.errorPorts = QJsonArray();
    d.powerSwitchInfo = {{QStringLiteral("PowerOn"), QStringLiteral("AA 01 00 01 BB")},
                         {QStringLiteral("PowerOff"), QStringLiteral("AA 01 00 00 BB")},
                         {QStringLiteral("ComBaudrate"), 9600},
                         {QStringLiteral("ComParity"), 0},
                         {QStringLiteral("ComStopBit"), 1}};
}

// Assigns sources round robin by index: with 17 sources, outputs 1..8 show sources 1..8 and an
// output 18 would wrap to source 1. d.sources must not be empty, or i % size divides by zero, so
// this runs after addSplicerSources.
QJsonArray matrixPorts(int count, const DeviceState &d)
{
    QJsonArray ports;
    for (int i = 0; i < count; ++i) {
        const Source &s = d.sources.at(i % d.sources.size());
        ports.append(
            QJsonObject{{QStringLiteral("PortName"), QStringLiteral("Output %1").arg(i + 1)},
                        {QStringLiteral("PortOriName"), QStringLiteral("OUT%1").arg(i + 1)},
                        {QStringLiteral("VideoName"), s.name},
                        {QStringLiteral("PortNo"), i + 1},
                        {QStringLiteral("VideoId"), s.id}});
    }
    return ports;
}

DeviceState splicer4()
{
    DeviceState d;
    d.profileName = QStringLiteral("splicer4");
    d.hostName = QStringLiteral("WallSim Splicer");
    d.family = 0;
    d.deviceType = 3;
    d.version = QJsonArray{1, 0, 2, 20};
    d.loginFlags = standardLoginFlags(1);
    d.loginFlags.insert(QStringLiteral("IsRollOSD"), 0);
    d.loginFlags.insert(QStringLiteral("AudioId"), 1000);
    d.loginFlags.insert(QStringLiteral("ShowBgItem"), 1);
    d.loginFlags.insert(QStringLiteral("ShowOsdItem"), 1);
    addCommonSettings(d);
    addSplicerSources(d);
    const char *const prefixes[] = {"A", "B", "C", "D"};
    // Four 2x2 walls with outputs A1..A4 through D1..D4 and output ids 0-3, 4-7, 8-11 and 12-15.
    for (int n = 1; n <= 4; ++n)
        d.walls << gridWall(n, 2, 2, (n - 1) * 4, QString::fromLatin1(prefixes[n - 1]));
    const QList<Source> &s = d.sources;
    // Wall 1 shows sources 1, 5, 6 and 2 (list indices 0, 4, 5, 1), and window 104 straddles the
    // middle over the other three. Wall 2 shows source 8 across 3840x2160, with source 3 in a
    // 960x540 window at the bottom-right corner.
    d.walls[0].windows << window(101, QRect(0, 0, 1920, 1080), s.at(0))
                       << window(102, QRect(1920, 0, 1920, 1080), s.at(4))
                       << window(103, QRect(0, 1080, 3840, 1080), s.at(5))
                       << window(104, QRect(1440, 540, 960, 1080), s.at(1));
    d.walls[1].windows << window(201, QRect(0, 0, 3840, 2160), s.at(7))
                       << window(202, QRect(2880, 1620, 960, 540), s.at(2));
    d.audioChannel = 5;
    d.matrixPorts = matrixPorts(4, d);
    d.scenes.insert(1, {QStringLiteral("Morning"), QStringLiteral("Briefing")});
    d.scenes.insert(2, {QStringLiteral("Overview")});
    return d;
}

// The base for every profile except splicer4: one 2x2 wall C1..C4 with output ids 0..3, the
// standard flags, all 17 sources, no windows and audioChannel -1. The callers then patch walls[0]
// or other fields.
DeviceState singleWall(const QString &name, int family, int deviceType)
{
    DeviceState d;
    d.profileName = name;
    d.hostName = QStringLiteral("WallSim %1").arg(name);
    d.family = family;
    d.deviceType = deviceType;
    d.version = QJsonArray{1, 0, 2, 20};
    d.loginFlags = standardLoginFlags(1);
    addCommonSettings(d);
    addSplicerSources(d);
    d.walls << gridWall(1, 2, 2, 0, QStringLiteral("C"));
    d.audioChannel = -1;
    return d;
}

} // namespace

// The hex MD5 of the password's Latin-1 bytes. adminAccount and addAccount both store passwords in
// this form.
QString passwordDigest(const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toLatin1(), QCryptographicHash::Md5).toHex());
}

QString defaultProfileName()
{
    return QStringLiteral("splicer4");
}

QStringList profileDescriptions()
{
    return {
        QStringLiteral("splicer4  family 0, device type 3, four walls of 2x2 screens, 17 sources"),
        QStringLiteral("aligned1  family 0, device type 2, one aligned wall of 2x2 screens"),
        QStringLiteral("freesize  family 0, device type 200, one wall of mixed screen sizes"),
        QStringLiteral("decoder   family 1, one wall, camera groups"),
        QStringLiteral("media     family 2, version as text, one wall"),
        QStringLiteral("matrix    family 0, device type 1, one wall and eight matrix ports"),
        QStringLiteral("custom42  family 0, device type 3, display mode 42 with custom sizes"),
    };
}

QStringList builtinProfileNames()
{
    QStringList names;
    for (const QString &line : profileDescriptions())
        names << line.section(QLatin1Char(' '), 0, 0);
    return names;
}

// Returns false for an unknown name and leaves *out untouched. Otherwise each branch overwrites
// the whole state before patching it; out must be non-null.
bool builtinProfile(const QString &name, DeviceState *out)
{
    if (name == QLatin1String("splicer4")) {
        *out = splicer4();
    } else if (name == QLatin1String("aligned1")) {
        *out = singleWall(name, 0, 2);
        out->walls[0].windows << window(1, QRect(0, 0, 1920, 1080), out->sources.at(0));
    } else if (name == QLatin1String("freesize")) {
        *out = singleWall(name, 0, 200);
        Wall &w = out->walls[0];
        // Replaces the singleWall grid with a 2x3 grid S1..S6. The three custom widths and two
        // custom heights match its three columns and two rows, so changing the grid means changing
        // these lists too.
        w = gridWall(1, 2, 3, 0, QStringLiteral("S"));
        w.displayMode = 42;
        w.customWidths = {1920, 1280, 1920};
        w.customHeights = {1080, 720};
        w.windows << window(1, QRect(1920, 0, 1280, 720), out->sources.at(4));
    } else if (name == QLatin1String("decoder")) {
        *out = singleWall(name, 1, 0);
        out->loginFlags = QJsonObject();
        out->ipcGroups = QJsonArray{QJsonObject{{QStringLiteral("Name"), QStringLiteral("Gate")}},
                                    QJsonObject{{QStringLiteral("Name"), QStringLiteral("Lobby")}}};
    } else if (name == QLatin1String("media")) {
        *out = singleWall(name, 2, 0);
        out->loginFlags = QJsonObject();
        out->version = QStringLiteral("V2.3.1 build 20240115");
    } else if (name == QLatin1String("matrix")) {
        *out = singleWall(name, 0, 1);
        out->matrixPorts = matrixPorts(8, *out);
    } else if (name == QLatin1String("custom42")) {
        *out = singleWall(name, 0, 3);
        Wall &w = out->walls[0];
        w = gridWall(1, 2, 3, 0, QStringLiteral("A"));
        w.displayMode = 42;
        // logCols and logRows are set apart from rows and cols: 4x2 here, against a 3x2 grid.
        w.logCols = 4;
        w.logRows = 2;
        w.customWidths = {1920, 1920, 1600};
        w.customHeights = {1080, 1200};
    } else {
        return false;
    }
    return true;
}

} // namespace wallsim
