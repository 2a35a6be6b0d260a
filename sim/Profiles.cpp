/*
 * Builds a DeviceState from a profile. loadProfile tries a built-in name first, then reads the
 * argument as a JSON file and hands its object to applyProfileJson. applyProfileJson fills the
 * state from the built-in named by "base", then overrides it key by key. readWall and readCards
 * turn the nested arrays into walls, windows, cards, sub-boards and ports. Scalar keys keep the
 * base value when they are absent or of the wrong type, while a list key that is present replaces
 * the whole list. Each failure returns false with a message in *error.
 */
#include "Profiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

// Profile files describe a device in JSON; every key is optional and overrides the profile
// named by "base" (the default profile when absent). docs/wallsim.md lists the keys.
namespace wallsim {
namespace {

// Turns a JSON array into ints. A value that is not an array gives an empty list, and an element
// that is not a number reads as 0.
QList<int> intList(const QJsonValue &v)
{
    QList<int> out;
    for (const QJsonValue &e : v.toArray())
        out << e.toInt();
    return out;
}

bool readWall(const QJsonObject &o, Wall *w, QString *error)
{
    // Each key falls back to the value the wall already holds, so the caller's default name ("Wall
    // N") survives an absent key. "enabled" alone falls back to true rather than to the current
    // value.
    w->name = o.value(QStringLiteral("name")).toString(w->name);
    w->enabled = o.value(QStringLiteral("enabled")).toBool(true);
    // Grid counts are clamped to at least 1, so "rows": 0 or a negative value becomes 1.
    w->rows = qMax(1, o.value(QStringLiteral("rows")).toInt(w->rows));
    w->cols = qMax(1, o.value(QStringLiteral("cols")).toInt(w->cols));
    w->screenWidth = o.value(QStringLiteral("screenWidth")).toInt(w->screenWidth);
    w->screenHeight = o.value(QStringLiteral("screenHeight")).toInt(w->screenHeight);
    w->displayMode = o.value(QStringLiteral("displayMode")).toInt(w->displayMode);
    w->logRows = qMax(1, o.value(QStringLiteral("logRows")).toInt(w->logRows));
    w->logCols = qMax(1, o.value(QStringLiteral("logCols")).toInt(w->logCols));
    // The custom size lists are always replaced, so a wall without these keys ends with empty
    // lists.
    w->customWidths = intList(o.value(QStringLiteral("customWidths")));
    w->customHeights = intList(o.value(QStringLiteral("customHeights")));
    // This is checked after all size keys are read, so a profile that gives the wall no area is
    // refused here, and the message names the wall.
    if (w->width() <= 0 || w->height() <= 0) {
        *error = QStringLiteral("wall \"%1\" has no area").arg(w->name);
        return false;
    }
    // Outputs and windows are rebuilt from the profile alone, so absent keys leave them empty.
    w->outputs.clear();
    for (const QJsonValue &v : o.value(QStringLiteral("outputs")).toArray()) {
        const QJsonObject e = v.toObject();
        w->outputs << OutputName{e.value(QStringLiteral("name")).toString(),
                                 e.value(QStringLiteral("id")).toInt()};
    }
    w->windows.clear();
    for (const QJsonValue &v : o.value(QStringLiteral("windows")).toArray()) {
        const QJsonObject e = v.toObject();
        Window win;
        win.id = quint32(e.value(QStringLiteral("id")).toInt());
        // A window without "videoId" shows no source (-1), and each profile window is given the
        // type "LocalVideo".
        win.videoId = e.value(QStringLiteral("videoId")).toInt(-1);
        win.name = e.value(QStringLiteral("name")).toString();
        win.type = QStringLiteral("LocalVideo");
        // The rectangle is mandatory. One bad window refuses the whole profile, and the message
        // names the window by id (0 when the id is missing).
        if (!parseWireRect(e.value(QStringLiteral("rect")), &win.rect)) {
            *error =
                QStringLiteral("window %1 needs \"rect\": [left, top, right, bottom]").arg(win.id);
            return false;
        }
        w->windows << win;
    }
    return true;
}

void readCards(const QJsonArray &cards, DeviceState *d)
{
    // Replaces every card; it is called only when the profile has a "cards" key.
    d->cards.clear();
    for (const QJsonValue &cv : cards) {
        const QJsonObject c = cv.toObject();
        Card card{
            c.value(QStringLiteral("name")).toString(), c.value(QStringLiteral("id")).toInt(), {}};
        for (const QJsonValue &sv : c.value(QStringLiteral("subs")).toArray()) {
            const QJsonObject s = sv.toObject();
            SubBoard sub{s.value(QStringLiteral("name")).toString(),
                         s.value(QStringLiteral("sub")).toInt(),
                         s.value(QStringLiteral("subType")).toInt(),
                         {}};
            for (const QJsonValue &pv : s.value(QStringLiteral("ports")).toArray()) {
                const QJsonObject p = pv.toObject();
                // Port fields absent from the profile take these defaults: video mode 16, a 1920 x
                // 1080 size and a toggle period of 0 seconds.
                sub.ports << Port{p.value(QStringLiteral("id")).toInt(),
                                  p.value(QStringLiteral("videoMode")).toInt(16),
                                  p.value(QStringLiteral("name")).toString(),
                                  p.value(QStringLiteral("port")).toInt(),
                                  p.value(QStringLiteral("width")).toInt(1920),
                                  p.value(QStringLiteral("height")).toInt(1080),
                                  p.value(QStringLiteral("toggleSeconds")).toInt(0)};
            }
            card.subs << sub;
        }
        d->cards << card;
    }
}

} // namespace

bool applyProfileJson(const QJsonObject &p, DeviceState *d, QString *error)
{
    // Without "base" the default profile is the starting point. An unknown base refuses the
    // profile before any other key is read.
    const QString base = p.value(QStringLiteral("base")).toString(defaultProfileName());
    if (!builtinProfile(base, d)) {
        *error = QStringLiteral("unknown base profile \"%1\"").arg(base);
        return false;
    }
    // Each of these keeps the base's value when the key is absent or not of the expected type.
    d->profileName = p.value(QStringLiteral("name")).toString(d->profileName);
    d->hostName = p.value(QStringLiteral("hostName")).toString(d->hostName);
    d->family = p.value(QStringLiteral("family")).toInt(d->family);
    d->deviceType = p.value(QStringLiteral("deviceType")).toInt(d->deviceType);
    // "version" is kept as any JSON value, so GetVersion sends it back exactly as written.
    if (p.contains(QStringLiteral("version")))
        d->version = p.value(QStringLiteral("version"));
    if (p.contains(QStringLiteral("login")))
        d->loginFlags = p.value(QStringLiteral("login")).toObject();
    // A present "walls" key replaces every wall of the base. A failing wall returns at once,
    // leaving *d holding the base plus the walls read so far.
    if (p.contains(QStringLiteral("walls"))) {
        d->walls.clear();
        int number = 0;
        for (const QJsonValue &v : p.value(QStringLiteral("walls")).toArray()) {
            Wall w;
            // Walls get a default name by position: the third entry is named "Wall 3" unless it
            // gives its own "name".
            w.name = QStringLiteral("Wall %1").arg(++number);
            if (!readWall(v.toObject(), &w, error))
                return false;
            d->walls << w;
        }
        // An empty "walls" array is refused, whereas an empty "sources" or "accounts" array simply
        // clears that list.
        if (d->walls.isEmpty()) {
            *error = QStringLiteral("a device needs at least one wall");
            return false;
        }
    }
    if (p.contains(QStringLiteral("sources"))) {
        d->sources.clear();
        for (const QJsonValue &v : p.value(QStringLiteral("sources")).toArray()) {
            const QJsonObject s = v.toObject();
            d->sources << Source{s.value(QStringLiteral("id")).toInt(),
                                 s.value(QStringLiteral("name")).toString(),
                                 s.value(QStringLiteral("type")).toString(QStringLiteral("HDMI")),
                                 s.value(QStringLiteral("width")).toInt(1920),
                                 s.value(QStringLiteral("height")).toInt(1080)};
        }
    }
    if (p.contains(QStringLiteral("cards")))
        readCards(p.value(QStringLiteral("cards")).toArray(), d);
    if (p.contains(QStringLiteral("accounts"))) {
        d->accounts.clear();
        for (const QJsonValue &v : p.value(QStringLiteral("accounts")).toArray()) {
            const QJsonObject a = v.toObject();
            // A stored "digest" is used as given but lower-cased; otherwise the plain "password"
            // is hashed with passwordDigest. Login compares digests without regard to case.
            const QString digest =
                a.contains(QStringLiteral("digest"))
                    ? a.value(QStringLiteral("digest")).toString().toLower()
                    : passwordDigest(a.value(QStringLiteral("password")).toString());
            d->accounts << Account{a.value(QStringLiteral("name")).toString(), digest,
                                   a.value(QStringLiteral("role")).toInt()};
        }
    }
    d->audioChannel = p.value(QStringLiteral("audioChannel")).toInt(d->audioChannel);
    d->language = p.value(QStringLiteral("language")).toInt(d->language);
    if (p.contains(QStringLiteral("matrixPorts")))
        d->matrixPorts = p.value(QStringLiteral("matrixPorts")).toArray();
    if (p.contains(QStringLiteral("errorPorts")))
        d->errorPorts = p.value(QStringLiteral("errorPorts")).toArray();
    if (p.contains(QStringLiteral("ipcGroups")))
        d->ipcGroups = p.value(QStringLiteral("ipcGroups")).toArray();
    // A missing "network" object reads as empty, so each address keeps the base value.
    const QJsonObject net = p.value(QStringLiteral("network")).toObject();
    d->network.ip = net.value(QStringLiteral("IP")).toString(d->network.ip);
    d->network.mask = net.value(QStringLiteral("Mask")).toString(d->network.mask);
    d->network.gateway = net.value(QStringLiteral("Gateway")).toString(d->network.gateway);
    d->network.dns1 = net.value(QStringLiteral("DNS1")).toString(d->network.dns1);
    d->network.dns2 = net.value(QStringLiteral("DNS2")).toString(d->network.dns2);
    return true;
}

bool loadProfile(const QString &nameOrFile, DeviceState *out, QString *error)
{
    // Built-in names are tried first, so a file whose name equals a built-in profile is never
    // read.
    if (builtinProfile(nameOrFile, out))
        return true;
    QFile file(nameOrFile);
    // The message depends on the argument. One ending in ".json" is reported as an unreadable
    // file; anything else is reported as an unknown profile name, with the built-in names listed.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QFileInfo(nameOrFile).suffix() == QLatin1String("json")
                     ? QStringLiteral("cannot read profile file %1").arg(nameOrFile)
                     : QStringLiteral("unknown profile \"%1\" (known: %2)")
                           .arg(nameOrFile, builtinProfileNames().join(QStringLiteral(", ")));
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Both invalid JSON and valid JSON that is not an object, such as an array, are refused here.
    if (!doc.isObject()) {
        *error =
            QStringLiteral("%1 is not a JSON object: %2").arg(nameOrFile, parseError.errorString());
        return false;
    }
    if (!applyProfileJson(doc.object(), out, error)) {
        *error = QStringLiteral("%1: %2").arg(nameOrFile, *error);
        return false;
    }
    return true;
}

} // namespace wallsim
