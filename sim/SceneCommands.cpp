/*
 * Holds the command handlers for scenes, tours, captions, background and matrix ports. Each reads
 * its arguments through intArg and stringArg from the CommandContext and changes ctx.state. A
 * scene is a name in scenes[group], kept in save order, plus a copy of that wall's window list in
 * sceneWindows[group][name]. SaveModal writes both, LoadModal copies the windows back, and
 * RemoveModal drops both. The other handlers store their arguments in the state objects that the
 * matching Get commands read back, and registerSceneCommands binds each handler to its command
 * name.
 */
#include "CommandTable.h"

// Scenes, tours, captions, background and matrix switching: what the feature panels change.
namespace wallsim {
namespace {

// Shared checks for the scene commands: both fields must parse, the group must name an existing
// wall, and a name of only spaces is refused like an empty one. On failure *message holds the
// reason.
bool sceneArgs(CommandContext &ctx, int *group, QString *name, QString *message)
{
    if (!intArg(ctx, QStringLiteral("ScreenGroup"), group, message) ||
        !stringArg(ctx, QStringLiteral("ModalName"), name, message))
        return false;
    if (!ctx.state.wall(*group)) {
        *message = QStringLiteral("Screen group %1 does not exist.").arg(*group);
        return false;
    }
    if (name->trimmed().isEmpty()) {
        *message = QStringLiteral("The scene name must not be empty.");
        return false;
    }
    return true;
}

CommandResult saveModal(CommandContext &ctx)
{
    int group = 0;
    QString name, message;
    if (!sceneArgs(ctx, &group, &name, &message))
        return CommandResult::refuse(message);
    // Saving a name twice keeps a single list entry and overwrites its windows with the wall's
    // current ones.
    if (!ctx.state.scenes[group].contains(name))
        ctx.state.scenes[group].append(name);
    ctx.state.sceneWindows[group][name] = ctx.state.wall(group)->windows;
    return CommandResult::success();
}

CommandResult loadModal(CommandContext &ctx)
{
    int group = 0;
    QString name, message;
    if (!sceneArgs(ctx, &group, &name, &message))
        return CommandResult::refuse(message);
    // value() is used here so that a lookup never adds an empty entry for the group.
    if (!ctx.state.scenes.value(group).contains(name))
        return CommandResult::refuse(QStringLiteral("Scene \"%1\" does not exist.").arg(name));
    // A listed scene without a stored window list loads as a success that leaves the wall
    // unchanged.
    if (ctx.state.sceneWindows.value(group).contains(name))
        ctx.state.wall(group)->windows = ctx.state.sceneWindows.value(group).value(name);
    return CommandResult::success();
}

CommandResult removeModal(CommandContext &ctx)
{
    int group = 0;
    QString name, message;
    if (!sceneArgs(ctx, &group, &name, &message))
        return CommandResult::refuse(message);
    // removeOne drops the first matching entry, and the scene's window copy is dropped with it.
    if (!ctx.state.scenes[group].removeOne(name))
        return CommandResult::refuse(QStringLiteral("Scene \"%1\" does not exist.").arg(name));
    ctx.state.sceneWindows[group].remove(name);
    return CommandResult::success();
}

CommandResult setQuickSwitch(CommandContext &ctx)
{
    int control = 0;
    QString message;
    if (!intArg(ctx, QStringLiteral("Control"), &control, &message))
        return CommandResult::refuse(message);
    QJsonArray list;
    // Any non-zero Control starts a tour and is stored as 1. The scene names in the list are not
    // checked against the saved scenes. Control 0 stores an empty list.
    if (control != 0) {
        const QJsonValue v = ctx.args.value(QStringLiteral("ModalList"));
        if (!v.isArray() || v.toArray().isEmpty())
            return CommandResult::refuse(QStringLiteral("A tour needs a non-empty \"ModalList\"."));
        list = v.toArray();
    }
    ctx.state.quickSwitch = {{QStringLiteral("Control"), control != 0 ? 1 : 0},
                             {QStringLiteral("ModalList"), list}};
    return CommandResult::success();
}

CommandResult setSwitchEffect(CommandContext &ctx)
{
    int effect = 0, time = 0;
    QString message;
    if (!intArg(ctx, QStringLiteral("Effect"), &effect, &message) ||
        !intArg(ctx, QStringLiteral("SwitchTime"), &time, &message))
        return CommandResult::refuse(message);
    // Both values are stored as given, with no range check.
    ctx.state.switchEffect = {{QStringLiteral("Effect"), effect},
                              {QStringLiteral("SwitchTime"), time}};
    return CommandResult::success();
}

CommandResult setOsdText(CommandContext &ctx)
{
    // Only these keys are taken from the arguments. Keys that are not sent keep their previous
    // values, and each value is stored with whatever JSON type the client sent.
    static const char *const keys[] = {"BgColor",     "TextColor", "Text",    "Alpha",
                                       "ScrollSpeed", "FontName",  "FontSize"};
    for (const char *key : keys) {
        const QString k = QLatin1String(key);
        if (ctx.args.contains(k))
            ctx.state.osd.insert(k, ctx.args.value(k));
    }
    // Every call also turns the caption on, even when no key was sent.
    ctx.state.osd.insert(QStringLiteral("ShowOsd"), 1);
    return CommandResult::success();
}

CommandResult clearOsdText(CommandContext &ctx)
{
    // Only the flag is cleared, so the caption keeps its text and colours for the next
    // SetZELOsdText.
    ctx.state.osd.insert(QStringLiteral("ShowOsd"), 0);
    return CommandResult::success();
}

// Used for commands that are acknowledged without changing any state.
CommandResult accepted(CommandContext &)
{
    return CommandResult::success();
}

CommandResult loadBgImage(CommandContext &ctx)
{
    int group = 0;
    QString file, message;
    if (!intArg(ctx, QStringLiteral("ScreenGroup"), &group, &message) ||
        !stringArg(ctx, QStringLiteral("FileName"), &file, &message))
        return CommandResult::refuse(message);
    // The arguments and the group are checked, but no state is changed.
    if (!ctx.state.wall(group))
        return CommandResult::refuse(QStringLiteral("Screen group %1 does not exist.").arg(group));
    return CommandResult::success();
}

CommandResult screenCtrl(CommandContext &ctx)
{
    QString control, message;
    if (!stringArg(ctx, QStringLiteral("Control"), &control, &message))
        return CommandResult::refuse(message);
    // Matching is case-sensitive. BgOn/BgOff set the background flag and On/Off set the screen
    // power, each stored as 1 or 0.
    if (control == QLatin1String("BgOn") || control == QLatin1String("BgOff"))
        ctx.state.showBackground = control == QLatin1String("BgOn") ? 1 : 0;
    else if (control == QLatin1String("On") || control == QLatin1String("Off"))
        ctx.state.screenPower = control == QLatin1String("On") ? 1 : 0;
    else
        return CommandResult::refuse(QStringLiteral("Unknown screen control \"%1\".").arg(control));
    return CommandResult::success();
}

// The matrix port with that number, or -1.
int matrixIndex(const DeviceState &s, int portNo)
{
    // A linear search that returns the first match; an entry without "PortNo" reads as port 0.
    for (int i = 0; i < s.matrixPorts.size(); ++i) {
        if (s.matrixPorts.at(i).toObject().value(QStringLiteral("PortNo")).toInt() == portNo)
            return i;
    }
    return -1;
}

CommandResult matrixControl(CommandContext &ctx)
{
    int videoId = 0, portNo = 0;
    QString message;
    if (!intArg(ctx, QStringLiteral("VideoId"), &videoId, &message) ||
        !intArg(ctx, QStringLiteral("PortNo"), &portNo, &message))
        return CommandResult::refuse(message);
    const int index = matrixIndex(ctx.state, portNo);
    if (index < 0)
        return CommandResult::refuse(QStringLiteral("Matrix port %1 does not exist.").arg(portNo));
    // VideoId -1 clears the port: the missing source is allowed and VideoName is stored empty.
    const Source *source = ctx.state.source(videoId);
    if (videoId != -1 && !source)
        return CommandResult::refuse(QStringLiteral("Source %1 does not exist.").arg(videoId));
    // The array holds copies, so the changed object has to be written back with replace.
    QJsonObject port = ctx.state.matrixPorts.at(index).toObject();
    port.insert(QStringLiteral("VideoId"), videoId);
    port.insert(QStringLiteral("VideoName"), source ? source->name : QString());
    ctx.state.matrixPorts.replace(index, port);
    return CommandResult::success();
}

CommandResult setMatrixPortName(CommandContext &ctx)
{
    int portNo = 0;
    QString name, message;
    if (!stringArg(ctx, QStringLiteral("PortName"), &name, &message) ||
        !intArg(ctx, QStringLiteral("PortNo"), &portNo, &message))
        return CommandResult::refuse(message);
    const int index = matrixIndex(ctx.state, portNo);
    if (index < 0)
        return CommandResult::refuse(QStringLiteral("Matrix port %1 does not exist.").arg(portNo));
    // Any string is accepted as the name, including an empty one.
    QJsonObject port = ctx.state.matrixPorts.at(index).toObject();
    port.insert(QStringLiteral("PortName"), name);
    ctx.state.matrixPorts.replace(index, port);
    return CommandResult::success();
}

} // namespace

// Binds each command name sent by a client to its handler.
void registerSceneCommands(CommandTable &table)
{
    table.add(QStringLiteral("SaveModal"), saveModal);
    table.add(QStringLiteral("LoadModal"), loadModal);
    table.add(QStringLiteral("RemoveModal"), removeModal);
    table.add(QStringLiteral("SetQuickSwitch"), setQuickSwitch);
    table.add(QStringLiteral("SetSwitchEffect"), setSwitchEffect);
    table.add(QStringLiteral("SetZELOsdText"), setOsdText);
    table.add(QStringLiteral("ClearOsdText"), clearOsdText);
    table.add(QStringLiteral("UpdateZELOsdData"), accepted);
    table.add(QStringLiteral("LoadBGImage"), loadBgImage);
    table.add(QStringLiteral("ScreenCtrl"), screenCtrl);
    table.add(QStringLiteral("MatrixControl"), matrixControl);
    table.add(QStringLiteral("SetMatrixPortName"), setMatrixPortName);
}

} // namespace wallsim
