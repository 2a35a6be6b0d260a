/*
 * Each handler receives a CommandContext holding the device state, the command's JSON arguments
 * and the caller's session id. It reads its arguments through stringArg and intArg, which fill in
 * a message on failure, and answers with CommandResult::refuse(message) or success, optionally
 * carrying reply fields. Handlers that change the state run every check first and write last,
 * usually into a copy, so a refused command leaves the state untouched. registerAdminCommands
 * binds every handler to its command name in a CommandTable.
 */
#include "CommandTable.h"

#include <QHostAddress>

// Administration: users, network, screen geometry and faulty outputs, display power, cameras,
// encoders and source cropping.
namespace wallsim {
namespace {

// Callers without a session (only possible with the session check off) count as
// administrators.
bool isAdministrator(const CommandContext &ctx)
{
    // The default Session has role 0, so role 0 is the administrator and any other role is
    // refused.
    return ctx.state.sessions.value(ctx.sessionId, Session{QString(), 0}).role == 0;
}

const QString kNotAdministrator = QStringLiteral("Only an administrator may do this.");

CommandResult getAllUsers(CommandContext &ctx)
{
    // Only names go out; digests and roles are not part of the reply.
    QJsonArray names;
    for (const Account &a : ctx.state.accounts)
        names.append(a.name);
    return CommandResult::success({{QStringLiteral("UserList"), names}});
}

// Matches names exactly and case-sensitively, so "Admin" and "admin" are different accounts;
// returns -1 when there is no match.
int accountIndex(const DeviceState &s, const QString &name)
{
    for (int i = 0; i < s.accounts.size(); ++i) {
        if (s.accounts.at(i).name == name)
            return i;
    }
    return -1;
}

CommandResult addUser(CommandContext &ctx)
{
    QString name, digest, message;
    int role = 0;
    // Arguments are read before the role check, so a malformed request from a non-administrator
    // reports the argument error instead of the refusal.
    if (!stringArg(ctx, QStringLiteral("UserName"), &name, &message) ||
        !stringArg(ctx, QStringLiteral("Password"), &digest, &message) ||
        !intArg(ctx, QStringLiteral("Role"), &role, &message))
        return CommandResult::refuse(message);
    if (!isAdministrator(ctx))
        return CommandResult::refuse(kNotAdministrator);
    // A name made only of spaces is refused, but a name with surrounding spaces is stored as
    // given.
    if (name.trimmed().isEmpty())
        return CommandResult::refuse(QStringLiteral("The user name must not be empty."));
    if (accountIndex(ctx.state, name) >= 0)
        return CommandResult::refuse(QStringLiteral("User \"%1\" already exists.").arg(name));
    // Stored in lower case; modifyPwd compares old digests ignoring case, so either case of hex
    // digits matches.
    ctx.state.accounts << Account{name, digest.toLower(), role};
    return CommandResult::success();
}

CommandResult deleteUser(CommandContext &ctx)
{
    QString name, message;
    if (!stringArg(ctx, QStringLiteral("UserName"), &name, &message))
        return CommandResult::refuse(message);
    if (!isAdministrator(ctx))
        return CommandResult::refuse(kNotAdministrator);
    const int index = accountIndex(ctx.state, name);
    if (index < 0)
        return CommandResult::refuse(QStringLiteral("User \"%1\" does not exist.").arg(name));
    // The caller's login user comes from its session; an unknown session yields a default entry
    // whose user is empty.
    if (name == ctx.state.sessions.value(ctx.sessionId).user)
        return CommandResult::refuse(QStringLiteral("You cannot delete the user you are logged "
                                                    "in as."));
    ctx.state.accounts.removeAt(index);
    return CommandResult::success();
}

// Needs no administrator role: knowing the account's old digest is the only check.
CommandResult modifyPwd(CommandContext &ctx)
{
    QString name, oldDigest, newDigest, message;
    if (!stringArg(ctx, QStringLiteral("UserName"), &name, &message) ||
        !stringArg(ctx, QStringLiteral("OldPassword"), &oldDigest, &message) ||
        !stringArg(ctx, QStringLiteral("NewPassword"), &newDigest, &message))
        return CommandResult::refuse(message);
    const int index = accountIndex(ctx.state, name);
    // compare returns 0 on a match, so a non-zero result means the digests differ; an unknown user
    // gets the same message as a wrong password.
    if (index < 0 || ctx.state.accounts.at(index).digest.compare(oldDigest, Qt::CaseInsensitive))
        return CommandResult::refuse(QStringLiteral("The old password is wrong."));
    ctx.state.accounts[index].digest = newDigest.toLower();
    return CommandResult::success();
}

CommandResult setIpAddr(CommandContext &ctx)
{
    if (!isAdministrator(ctx))
        return CommandResult::refuse(kNotAdministrator);
    QStringList values;
    // All five fields must be present and parse as IPv4. The first bad one refuses the command and
    // the network stays unchanged; an empty DNS2, for example, is refused.
    for (const char *key : {"IP", "Mask", "Gateway", "DNS1", "DNS2"}) {
        QString value, message;
        if (!stringArg(ctx, QLatin1String(key), &value, &message))
            return CommandResult::refuse(message);
        if (QHostAddress(value).protocol() != QAbstractSocket::IPv4Protocol)
            return CommandResult::refuse(QStringLiteral("\"%1\" is not an IPv4 address: \"%2\".")
                                             .arg(QLatin1String(key), value));
        values << value;
    }
    ctx.state.network =
        NetworkSettings{values.at(0), values.at(1), values.at(2), values.at(3), values.at(4)};
    return CommandResult::success();
}

CommandResult getPowerInfo(CommandContext &ctx)
{
    // Answers with the stored object as it is, the five keys the last SetScreenPowerSwitchInfo
    // wrote.
    return CommandResult::success(ctx.state.powerSwitchInfo);
}

CommandResult setPowerInfo(CommandContext &ctx)
{
    QJsonObject info;
    QString message, text;
    int number = 0;
    // text and number are reused across keys; each successful read overwrites them before
    // insertion.
    for (const char *key : {"PowerOn", "PowerOff"}) {
        if (!stringArg(ctx, QLatin1String(key), &text, &message))
            return CommandResult::refuse(message);
        info.insert(QLatin1String(key), text);
    }
    for (const char *key : {"ComBaudrate", "ComParity", "ComStopBit"}) {
        if (!intArg(ctx, QLatin1String(key), &number, &message))
            return CommandResult::refuse(message);
        info.insert(QLatin1String(key), number);
    }
    ctx.state.powerSwitchInfo = info;
    return CommandResult::success();
}

// Reads one group's geometry; false with a message when a value is missing or impossible.
bool readGroup(const CommandContext &ctx, const QJsonObject &o, Wall *w, QString *message)
{
    // Wraps the group object in a context so intArg reads the group's keys the same way it reads
    // top-level arguments.
    const CommandContext sub{ctx.state, o, ctx.sessionId};
    int rows = 0, cols = 0, width = 0, height = 0, mode = 0, logCols = 0, logRows = 0;
    if (!intArg(sub, QStringLiteral("PhyRows"), &rows, message) ||
        !intArg(sub, QStringLiteral("PhyCols"), &cols, message) ||
        !intArg(sub, QStringLiteral("PhyWidth"), &width, message) ||
        !intArg(sub, QStringLiteral("PhyHeight"), &height, message) ||
        !intArg(sub, QStringLiteral("DisplayMode"), &mode, message) ||
        !intArg(sub, QStringLiteral("LogCols"), &logCols, message) ||
        !intArg(sub, QStringLiteral("LogRows"), &logRows, message))
        return false;
    // Example: 8 rows by 8 columns (64 screens) passes, while 9 by 8 is refused. The display mode
    // and the logical counts are not range-checked here.
    if (rows < 1 || cols < 1 || rows * cols > 64 || width < 1 || height < 1) {
        *message = QStringLiteral("Screen rows, columns and sizes must be positive.");
        return false;
    }
    w->rows = rows;
    w->cols = cols;
    w->screenWidth = width;
    w->screenHeight = height;
    w->displayMode = mode;
    // Logical columns and rows below 1 are raised to 1 rather than refused.
    w->logCols = qMax(1, logCols);
    w->logRows = qMax(1, logRows);
    // Enable and Name are optional: when one is absent or of the wrong type, the wall keeps its
    // current value.
    w->enabled = o.value(QStringLiteral("Enable")).toBool(w->enabled);
    w->name = o.value(QStringLiteral("Name")).toString(w->name);
    // The custom lists are cleared in every mode, so switching away from mode 42 drops them.
    w->customWidths.clear();
    w->customHeights.clear();
    if (mode == 42) {
        for (const QJsonValue &v : o.value(QStringLiteral("CustomWidths")).toArray())
            w->customWidths << v.toInt();
        for (const QJsonValue &v : o.value(QStringLiteral("CustomHeights")).toArray())
            w->customHeights << v.toInt();
        // On failure w already holds the partial change, which is why both callers pass a copy.
        if (w->width() < 1 || w->height() < 1) {
            *message = QStringLiteral("Custom widths and heights must be positive.");
            return false;
        }
    }
    return true;
}

// After a geometry change: windows are clipped to the new wall, those left outside close.
void fitWindows(Wall &wall)
{
    // Example: on a 3840 by 2160 wall, a window at (3000, 0) of 1920 by 1080 becomes 840 by 1080,
    // and one starting at x 4000 is removed.
    const QRect bounds(0, 0, wall.width(), wall.height());
    QList<Window> kept;
    // Taken by value, so clipping edits the copy that goes into kept.
    for (Window w : wall.windows) {
        if (!w.rect.intersects(bounds))
            continue;
        w.rect = w.rect.intersected(bounds);
        kept << w;
    }
    wall.windows = kept;
}

CommandResult setScrGroupSettings(CommandContext &ctx)
{
    if (!isAdministrator(ctx))
        return CommandResult::refuse(kNotAdministrator);
    int group = 0;
    QString message;
    if (!intArg(ctx, QStringLiteral("ScreenGroup"), &group, &message))
        return CommandResult::refuse(message);
    Wall *wall = ctx.state.wall(group);
    if (!wall)
        return CommandResult::refuse(QStringLiteral("Screen group %1 does not exist.").arg(group));
    // The copy keeps the live wall intact if readGroup fails halfway.
    Wall changed = *wall;
    if (!readGroup(ctx, ctx.args, &changed, &message))
        return CommandResult::refuse(message);
    fitWindows(changed);
    *wall = changed;
    return CommandResult::success();
}

CommandResult setScreenParaList(CommandContext &ctx)
{
    if (!isAdministrator(ctx))
        return CommandResult::refuse(kNotAdministrator);
    const QJsonArray list = ctx.args.value(QStringLiteral("ParaList")).toArray();
    // Groups are matched by position: entry i replaces walls[i], and walls past the end of the
    // list keep their settings.
    if (list.isEmpty() || list.size() > ctx.state.walls.size())
        return CommandResult::refuse(
            QStringLiteral("\"ParaList\" must hold 1 to %1 groups.").arg(ctx.state.walls.size()));
    QList<Wall> walls = ctx.state.walls;
    QString message;
    for (int i = 0; i < list.size(); ++i) {
        if (!readGroup(ctx, list.at(i).toObject(), &walls[i], &message))
            return CommandResult::refuse(QStringLiteral("Group %1: %2").arg(i + 1).arg(message));
        fitWindows(walls[i]);
    }
    // The walls are committed only after every entry has passed, so one bad group leaves all of
    // them as they were.
    ctx.state.walls = walls;
    return CommandResult::success();
}

CommandResult setErrorPortList(CommandContext &ctx)
{
    const QJsonValue v = ctx.args.value(QStringLiteral("ErrorPortNoList"));
    if (!v.isArray())
        return CommandResult::refuse(QStringLiteral("Field \"ErrorPortNoList\" must be an array."));
    QJsonArray ports;
    // An empty array is accepted and clears the list; a single non-number or a number below 1
    // refuses the whole list.
    for (const QJsonValue &e : v.toArray()) {
        if (!e.isDouble() || e.toInt() < 1)
            return CommandResult::refuse(QStringLiteral("Output numbers start at 1."));
        ports.append(e.toInt());
    }
    ctx.state.errorPorts = ports;
    return CommandResult::success();
}

// Groups are found by the exact "Name" of each stored object; adding refuses a duplicate and
// removing refuses an unknown name.
CommandResult ipcGroup(CommandContext &ctx, bool add)
{
    QString name, message;
    if (!stringArg(ctx, QStringLiteral("GroupName"), &name, &message))
        return CommandResult::refuse(message);
    for (int i = 0; i < ctx.state.ipcGroups.size(); ++i) {
        if (ctx.state.ipcGroups.at(i).toObject().value(QStringLiteral("Name")).toString() == name) {
            if (add)
                return CommandResult::refuse(
                    QStringLiteral("Group \"%1\" already exists.").arg(name));
            // Only the first match is removed; since adding refuses duplicates, there is at most
            // one.
            ctx.state.ipcGroups.removeAt(i);
            return CommandResult::success();
        }
    }
    if (!add)
        return CommandResult::refuse(QStringLiteral("Group \"%1\" does not exist.").arg(name));
    ctx.state.ipcGroups.append(QJsonObject{{QStringLiteral("Name"), name}});
    return CommandResult::success();
}

CommandResult addIpcGroup(CommandContext &ctx)
{
    return ipcGroup(ctx, true);
}

CommandResult removeIpcGroup(CommandContext &ctx)
{
    return ipcGroup(ctx, false);
}

CommandResult addIpc(CommandContext &ctx)
{
    if (!ctx.args.value(QStringLiteral("IpcList")).isArray())
        return CommandResult::refuse(QStringLiteral("Field \"IpcList\" must be an array."));
    return CommandResult::success();
}

CommandResult getAllIpEnc(CommandContext &ctx)
{
    return CommandResult::success({{QStringLiteral("IpencList"), ctx.state.ipEncoders}});
}

CommandResult setIpencPara(CommandContext &ctx)
{
    QString name, message;
    if (!stringArg(ctx, QStringLiteral("EncName"), &name, &message))
        return CommandResult::refuse(message);
    return CommandResult::success();
}

CommandResult getClip(CommandContext &ctx)
{
    int videoId = 0;
    QString message;
    if (!intArg(ctx, QStringLiteral("VideoId"), &videoId, &message))
        return CommandResult::refuse(message);
    if (!ctx.state.source(videoId))
        return CommandResult::refuse(QStringLiteral("Source %1 does not exist.").arg(videoId));
    // A source that has never been cropped answers with all four margins at zero.
    const QJsonObject zero{{QStringLiteral("Left"), 0},
                           {QStringLiteral("Top"), 0},
                           {QStringLiteral("Right"), 0},
                           {QStringLiteral("Bottom"), 0}};
    return CommandResult::success(ctx.state.clips.value(videoId, zero));
}

CommandResult setClip(CommandContext &ctx)
{
    int videoId = 0;
    QString message;
    if (!intArg(ctx, QStringLiteral("VideoId"), &videoId, &message))
        return CommandResult::refuse(message);
    if (!ctx.state.source(videoId))
        return CommandResult::refuse(QStringLiteral("Source %1 does not exist.").arg(videoId));
    QJsonObject clip;
    for (const char *key : {"Left", "Top", "Right", "Bottom"}) {
        int value = 0;
        if (!intArg(ctx, QLatin1String(key), &value, &message))
            return CommandResult::refuse(message);
        // Only negative margins are refused; no upper bound is checked against the source size.
        if (value < 0)
            return CommandResult::refuse(QStringLiteral("Crop margins cannot be negative."));
        clip.insert(QLatin1String(key), value);
    }
    // insert replaces any earlier crop of the same source.
    ctx.state.clips.insert(videoId, clip);
    return CommandResult::success();
}

} // namespace

// Each call binds the command name the client sends to the handler that answers it.
void registerAdminCommands(CommandTable &table)
{
    table.add(QStringLiteral("GetAllUsers"), getAllUsers);
    table.add(QStringLiteral("AddUser"), addUser);
    table.add(QStringLiteral("DeleteUser"), deleteUser);
    table.add(QStringLiteral("ModifyPwd"), modifyPwd);
    table.add(QStringLiteral("SetIpAddr"), setIpAddr);
    table.add(QStringLiteral("GetScreenPowerSwitchInfo"), getPowerInfo);
    table.add(QStringLiteral("SetScreenPowerSwitchInfo"), setPowerInfo);
    table.add(QStringLiteral("SetScrGroupSettings"), setScrGroupSettings);
    table.add(QStringLiteral("SetScreenParaList"), setScreenParaList);
    table.add(QStringLiteral("SetErrorPortList"), setErrorPortList);
    table.add(QStringLiteral("AddIpcGroup"), addIpcGroup);
    table.add(QStringLiteral("RemoveIpcGroup"), removeIpcGroup);
    table.add(QStringLiteral("AddIpc"), addIpc);
    table.add(QStringLiteral("GetAllIpEnc"), getAllIpEnc);
    table.add(QStringLiteral("SetIpencPara"), setIpencPara);
    table.add(QStringLiteral("GetClip"), getClip);
    table.add(QStringLiteral("SetClip"), setClip);
}

} // namespace wallsim
