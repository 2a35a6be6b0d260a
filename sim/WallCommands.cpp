/*
 * Handles the screen-group (wall) commands: reading a group's settings and outputs, naming
 * outputs, and creating, moving, restacking, retargeting and closing windows. wallArg and
 * windowArg resolve the addressed wall and window from the arguments and set the refusal message.
 * readWindow validates and clips each new window before it is stored. A wall's window list is its
 * stacking order, with the last entry on top, and GetCurrentModal reports it in that order. Group
 * numbers 1 to kGroupSlots that have no wall answer as empty or disabled slots rather than
 * refusals.
 */
#include "CommandTable.h"

#include <QSet>

namespace wallsim {
namespace {

// Reads the wall number from the first of the given keys that is present.
Wall *wallArg(CommandContext &ctx, const QString &key, int fallback, QString *message)
{
    // A negative fallback makes the key mandatory. Otherwise an absent key selects the fallback
    // wall; for example, GetCurrentModal without ScreenGroup reads wall 1. A key that is present
    // but not an integer is refused by intArg.
    int number = fallback;
    if (ctx.args.contains(key) && !intArg(ctx, key, &number, message))
        return nullptr;
    if (!ctx.args.contains(key) && fallback < 0) {
        *message = QStringLiteral("Missing field \"%1\".").arg(key);
        return nullptr;
    }
    Wall *wall = ctx.state.wall(number);
    // The message gives the wall count, for example "Screen group 5 does not exist (this device
    // has 2)." Callers must check the result for null.
    if (!wall) {
        *message = QStringLiteral("Screen group %1 does not exist (this device has %2).")
                       .arg(number)
                       .arg(ctx.state.walls.size());
    }
    return wall;
}

QJsonArray ints(const QList<int> &values)
{
    QJsonArray a;
    for (int v : values)
        a.append(v);
    return a;
}

// A processor has four group slots and reports each of them; the slots a smaller device does
// not use read as disabled walls, so a client that reads all four hears no refusal.
constexpr int kGroupSlots = 4;

QJsonObject groupSettings(const Wall &w)
{
    // The physical values are sent as one-element arrays, while the name and the logical grid are
    // plain values.
    QJsonObject r{{QStringLiteral("PhyRows"), QJsonArray{w.rows}},
                  {QStringLiteral("PhyCols"), QJsonArray{w.cols}},
                  {QStringLiteral("PhyWidth"), QJsonArray{w.screenWidth}},
                  {QStringLiteral("PhyHeight"), QJsonArray{w.screenHeight}},
                  {QStringLiteral("DisplayMode"), QJsonArray{w.displayMode}},
                  {QStringLiteral("Enable"), QJsonArray{w.enabled}},
                  {QStringLiteral("Name"), w.name},
                  {QStringLiteral("LogCols"), w.logCols},
                  {QStringLiteral("LogRows"), w.logRows}};
    // Custom column widths and row heights are sent only for display mode 42.
    if (w.displayMode == 42) {
        r.insert(QStringLiteral("CustomWidths"), ints(w.customWidths));
        r.insert(QStringLiteral("CustomHeights"), ints(w.customHeights));
    }
    return r;
}

CommandResult getScrGroupSettings(CommandContext &ctx)
{
    QString message;
    int number = 0;
    if (!intArg(ctx, QStringLiteral("GroupId"), &number, &message))
        return CommandResult::refuse(message);
    // A slot from 1 to kGroupSlots that has no wall is answered with a copy of the first wall,
    // disabled and renamed. On a two-wall device, GroupId 3 reads as a disabled "Wall 3" with wall
    // 1's grid, while GroupId 5 falls through to wallArg and is refused. A device with no walls
    // refuses every number.
    if (!ctx.state.wall(number) && number >= 1 && number <= kGroupSlots &&
        !ctx.state.walls.isEmpty()) {
        Wall unused = ctx.state.walls.constFirst();
        unused.enabled = false;
        unused.name = QStringLiteral("Wall %1").arg(number);
        // An unused slot has the plain grid of its screens, never custom sizes of its own.
        unused.displayMode = 0;
        unused.customWidths.clear();
        unused.customHeights.clear();
        return CommandResult::success(groupSettings(unused));
    }
    // GroupId is parsed again here to resolve the wall, or to build the refusal message.
    const Wall *w = wallArg(ctx, QStringLiteral("GroupId"), -1, &message);
    if (!w)
        return CommandResult::refuse(message);
    return CommandResult::success(groupSettings(*w));
}

CommandResult getZelVoList(CommandContext &ctx)
{
    QString message;
    int number = 0;
    if (!intArg(ctx, QStringLiteral("ScrGroup"), &number, &message))
        return CommandResult::refuse(message);
    // An unused group slot has no outputs.
    if (!ctx.state.wall(number) && number >= 1 && number <= kGroupSlots)
        return CommandResult::success({{QStringLiteral("VOList"), QJsonArray()}});
    // Zero, negative numbers and numbers above the slots are refused by wallArg.
    const Wall *w = wallArg(ctx, QStringLiteral("ScrGroup"), -1, &message);
    if (!w)
        return CommandResult::refuse(message);
    QJsonArray list;
    for (const OutputName &o : w->outputs)
        list.append(QJsonObject{{QStringLiteral("Name"), o.name}, {QStringLiteral("ID"), o.id}});
    return CommandResult::success({{QStringLiteral("VOList"), list}});
}

CommandResult setVoName(CommandContext &ctx)
{
    QString name, message;
    int id = 0;
    if (!stringArg(ctx, QStringLiteral("Name"), &name, &message) ||
        !intArg(ctx, QStringLiteral("ID"), &id, &message))
        return CommandResult::refuse(message);
    if (name.trimmed().isEmpty())
        return CommandResult::refuse(QStringLiteral("The output name must not be empty."));
    // Output ids are searched across all walls in order, and only the first output with that id is
    // renamed.
    for (Wall &w : ctx.state.walls) {
        for (OutputName &o : w.outputs) {
            if (o.id == id) {
                o.name = name;
                return CommandResult::success();
            }
        }
    }
    return CommandResult::refuse(QStringLiteral("Output %1 does not exist.").arg(id));
}

CommandResult getCurrentModal(CommandContext &ctx)
{
    QString message;
    const Wall *w = wallArg(ctx, QStringLiteral("ScreenGroup"), 1, &message);
    if (!w)
        return CommandResult::refuse(message);
    QJsonArray list;
    for (const Window &win : w->windows) {
        // The window id is sent as a 64-bit integer so that every quint32 id keeps its value.
        list.append(QJsonObject{{QStringLiteral("WindowRect"), wireRect(win.rect)},
                                {QStringLiteral("WindowId"), qint64(win.id)},
                                {QStringLiteral("VideoId"), win.videoId},
                                {QStringLiteral("WindowName"), win.name}});
    }
    return CommandResult::success({{QStringLiteral("MainScrList"), list}});
}

// Validates one window description against its wall; the rectangle is clipped to the wall,
// as the device can only show what lies on it.
bool readWindow(CommandContext &ctx, const Wall &wall, const QJsonObject &o, Window *out,
                QString *message)
{
    // A context over the entry object, so that intArg reads WindowId and VideoId from the window
    // description instead of from the command arguments.
    const CommandContext sub{ctx.state, o, ctx.sessionId};
    int id = 0, videoId = 0;
    if (!intArg(sub, QStringLiteral("WindowId"), &id, message) ||
        !intArg(sub, QStringLiteral("VideoId"), &videoId, message))
        return false;
    // Negative ids are refused before the cast to quint32 below.
    if (id < 0) {
        *message = QStringLiteral("Window id %1 is not valid.").arg(id);
        return false;
    }
    QRect rect;
    if (!parseWireRect(o.value(QStringLiteral("WindowRect")), &rect)) {
        *message = QStringLiteral("\"WindowRect\" must be [left, top, right, bottom] with right > "
                                  "left and bottom > top.");
        return false;
    }
    // Bounds run from the origin to the wall's full size. A window partly off the wall is kept
    // only where it overlaps; for example, one running past the right edge ends at the wall's
    // width().
    const QRect bounds(0, 0, wall.width(), wall.height());
    if (!rect.intersects(bounds)) {
        *message = QStringLiteral("The window lies outside the wall (%1 x %2).")
                       .arg(wall.width())
                       .arg(wall.height());
        return false;
    }
    const Source *source = ctx.state.source(videoId);
    if (!source) {
        *message = QStringLiteral("Source %1 does not exist.").arg(videoId);
        return false;
    }
    out->id = quint32(id);
    out->rect = rect.intersected(bounds);
    out->videoId = videoId;
    out->name = o.value(QStringLiteral("WindowName")).toString();
    // A window without its own name takes the source's name. Type is stored as sent, and is empty
    // if absent.
    if (out->name.isEmpty())
        out->name = source->name;
    out->type = o.value(QStringLiteral("Type")).toString();
    return true;
}

CommandResult newWindow(CommandContext &ctx)
{
    QString message;
    Wall *w = wallArg(ctx, QStringLiteral("ScreenGroup"), -1, &message);
    Window win;
    if (!w || !readWindow(ctx, *w, ctx.args, &win, &message))
        return CommandResult::refuse(message);
    // Window ids are unique within a wall, and the new window goes to the end of the list, on top.
    if (w->indexOfWindow(win.id) >= 0)
        return CommandResult::refuse(QStringLiteral("Window %1 already exists.").arg(win.id));
    w->windows.append(win);
    return CommandResult::success();
}

CommandResult newWindowList(CommandContext &ctx)
{
    QString message;
    Wall *w = wallArg(ctx, QStringLiteral("ScreenGroup"), -1, &message);
    if (!w)
        return CommandResult::refuse(message);
    const QJsonValue listValue = ctx.args.value(QStringLiteral("WindowList"));
    if (!listValue.isArray())
        return CommandResult::refuse(QStringLiteral("Field \"WindowList\" must be an array."));
    // Windows are gathered in added and appended only after every entry passes, so one bad entry
    // leaves the wall unchanged. ids catches an id repeated inside the list itself. An empty list
    // succeeds without changing anything.
    QList<Window> added;
    QSet<quint32> ids;
    for (const QJsonValue &v : listValue.toArray()) {
        Window win;
        if (!v.isObject() || !readWindow(ctx, *w, v.toObject(), &win, &message))
            return CommandResult::refuse(message.isEmpty() ? QStringLiteral("Bad window entry.")
                                                           : message);
        if (w->indexOfWindow(win.id) >= 0 || ids.contains(win.id))
            return CommandResult::refuse(QStringLiteral("Window %1 already exists.").arg(win.id));
        ids.insert(win.id);
        added.append(win);
    }
    w->windows.append(added);
    return CommandResult::success();
}

// Finds the addressed window; on failure the message says what was wrong.
Window *windowArg(CommandContext &ctx, Wall **wallOut, int *indexOut, QString *message)
{
    Wall *w = wallArg(ctx, QStringLiteral("ScreenGroup"), -1, message);
    int id = 0;
    if (!w || !intArg(ctx, QStringLiteral("WindowId"), &id, message))
        return nullptr;
    // A negative id is treated as missing rather than cast to a large unsigned value.
    const int index = id < 0 ? -1 : w->indexOfWindow(quint32(id));
    if (index < 0) {
        *message = QStringLiteral("Window %1 does not exist on screen group %2.")
                       .arg(id)
                       .arg(ctx.state.wallNumber(w));
        return nullptr;
    }
    *wallOut = w;
    *indexOut = index;
    // wallOut and indexOut are written only on success. The returned pointer stays valid only
    // until the wall's window list is changed.
    return &w->windows[index];
}

CommandResult moveWindow(CommandContext &ctx)
{
    QString message;
    Wall *w = nullptr;
    int index = -1;
    Window *win = windowArg(ctx, &w, &index, &message);
    if (!win)
        return CommandResult::refuse(message);
    QRect rect;
    if (!parseWireRect(ctx.args.value(QStringLiteral("WindowRect")), &rect))
        return CommandResult::refuse(QStringLiteral("\"WindowRect\" must be [left, top, right, "
                                                    "bottom] with right > left and bottom > top."));
    const QRect bounds(0, 0, w->width(), w->height());
    if (!rect.intersects(bounds))
        return CommandResult::refuse(QStringLiteral("The window lies outside the wall (%1 x %2).")
                                         .arg(w->width())
                                         .arg(w->height()));
    // Clipped as in readWindow, and the reply returns the rectangle actually applied.
    win->rect = rect.intersected(bounds);
    // Taken before the optional move below, because the move reorders the list and win would no
    // longer point at this window.
    const QJsonArray applied = wireRect(win->rect);
    if (ctx.args.value(QStringLiteral("SetTopMost")).toBool())
        w->windows.move(index, w->windows.size() - 1);
    return CommandResult::success({{QStringLiteral("WindowRect"), applied}});
}

CommandResult setWindowPos(CommandContext &ctx)
{
    QString message, type;
    Wall *w = nullptr;
    int index = -1;
    if (!windowArg(ctx, &w, &index, &message) ||
        !stringArg(ctx, QStringLiteral("Type"), &type, &message))
        return CommandResult::refuse(message);
    // MoveTop moves the window to the end of the list and MoveBottom to the front. Any other
    // value, including these words in other letter case, is refused.
    if (type == QLatin1String("MoveTop"))
        w->windows.move(index, w->windows.size() - 1);
    else if (type == QLatin1String("MoveBottom"))
        w->windows.move(index, 0);
    else
        return CommandResult::refuse(
            QStringLiteral("\"Type\" must be \"MoveTop\" or \"MoveBottom\", not \"%1\".")
                .arg(type));
    return CommandResult::success();
}

CommandResult closeWindow(CommandContext &ctx)
{
    QString message;
    int id = 0;
    Wall *w = wallArg(ctx, QStringLiteral("ScreenGroup"), -1, &message);
    if (!w || !intArg(ctx, QStringLiteral("WindowId"), &id, &message))
        return CommandResult::refuse(message);
    // WindowId -1 closes every window on the wall; any other negative id is refused by windowArg.
    if (id == -1) {
        w->windows.clear();
        return CommandResult::success();
    }
    int index = -1;
    // windowArg reads ScreenGroup and WindowId again to find the index, and it resolves to the
    // same wall.
    if (!windowArg(ctx, &w, &index, &message))
        return CommandResult::refuse(message);
    w->windows.removeAt(index);
    return CommandResult::success();
}

CommandResult changeVideo(CommandContext &ctx)
{
    QString message;
    Wall *w = nullptr;
    int index = -1, videoId = 0;
    Window *win = windowArg(ctx, &w, &index, &message);
    if (!win || !intArg(ctx, QStringLiteral("VideoId"), &videoId, &message))
        return CommandResult::refuse(message);
    const Source *source = ctx.state.source(videoId);
    if (!source)
        return CommandResult::refuse(QStringLiteral("Source %1 does not exist.").arg(videoId));
    // VideoName is optional; when it is empty or absent, the window takes the source's own name.
    const QString name = ctx.args.value(QStringLiteral("VideoName")).toString();
    win->videoId = videoId;
    win->name = name.isEmpty() ? source->name : name;
    return CommandResult::success();
}

CommandResult getPreviewUrl(CommandContext &ctx)
{
    QString message;
    const Wall *w = wallArg(ctx, QStringLiteral("ScreenGroup"), 1, &message);
    if (!w)
        return CommandResult::refuse(message);
    // The URL uses the wall's number, for example "/echo/2.jpg" for the second wall, and Rect
    // covers the whole picture size from echoPictureSize.
    const int number = ctx.state.wallNumber(w);
    const QSize size = echoPictureSize(*w);
    return CommandResult::success(
        {{QStringLiteral("URL"), QStringLiteral("/echo/%1.jpg").arg(number)},
         {QStringLiteral("Rect"), QJsonArray{0, 0, size.width(), size.height()}}});
}

} // namespace

// Binds each wall command name to its handler.
void registerWallCommands(CommandTable &table)
{
    table.add(QStringLiteral("GetScrGroupSettings"), getScrGroupSettings);
    table.add(QStringLiteral("GetZELVOList"), getZelVoList);
    table.add(QStringLiteral("SetVOName"), setVoName);
    table.add(QStringLiteral("GetCurrentModal"), getCurrentModal);
    table.add(QStringLiteral("NewWindow"), newWindow);
    table.add(QStringLiteral("NewWindowList"), newWindowList);
    table.add(QStringLiteral("MoveWindow"), moveWindow);
    table.add(QStringLiteral("SetWindowPos"), setWindowPos);
    table.add(QStringLiteral("CloseWindow"), closeWindow);
    table.add(QStringLiteral("ChangeVideo"), changeVideo);
    table.add(QStringLiteral("GetPreviewURL"), getPreviewUrl);
}

} // namespace wallsim
