/*
 * Answers the source and input-card queries from ctx.state and handles the commands that change
 * audio and source names. GetZelActiveVideo lists only sources with a signal, and GetVideoState
 * walks cards, sub-boards and ports into nested lists. SetViName spreads a new name to the source,
 * its port and every window that shows it.
 */
#include "CommandTable.h"

namespace wallsim {
namespace {

CommandResult getZelActiveVideo(CommandContext &ctx)
{
    QJsonArray list;
    for (const Source &s : ctx.state.sources) {
        // hasSignal decides which sources appear; a source without a signal is left out rather
        // than reported with empty values.
        if (!ctx.state.hasSignal(s.id))
            continue;
        list.append(QJsonObject{{QStringLiteral("Id"), s.id},
                                {QStringLiteral("Name"), s.name},
                                {QStringLiteral("Type"), s.type},
                                {QStringLiteral("Width"), s.width},
                                {QStringLiteral("Height"), s.height}});
    }
    return CommandResult::success({{QStringLiteral("VideoList"), list}});
}

CommandResult getVideoState(CommandContext &ctx)
{
    QJsonArray cards;
    for (const Card &c : ctx.state.cards) {
        QJsonArray subs;
        for (const SubBoard &s : c.subs) {
            QJsonArray ports;
            for (const Port &p : s.ports) {
                // The mode comes from state.videoMode rather than straight from the port. Any
                // value at or above kNoSignalVideoMode counts as no signal, and such a port
                // reports a 0 x 0 size.
                const int mode = ctx.state.videoMode(p);
                const bool active = mode < kNoSignalVideoMode;
                ports.append(QJsonObject{{QStringLiteral("Id"), p.id},
                                         {QStringLiteral("VideoMode"), mode},
                                         {QStringLiteral("PortName"), p.name},
                                         {QStringLiteral("Port"), p.port},
                                         {QStringLiteral("Width"), active ? p.width : 0},
                                         {QStringLiteral("Height"), active ? p.height : 0}});
            }
            subs.append(QJsonObject{{QStringLiteral("SubName"), s.name},
                                    {QStringLiteral("Sub"), s.sub},
                                    {QStringLiteral("SubType"), s.subType},
                                    {QStringLiteral("PortList"), ports}});
        }
        cards.append(QJsonObject{{QStringLiteral("CardName"), c.name},
                                 {QStringLiteral("CardId"), c.id},
                                 {QStringLiteral("SubList"), subs}});
    }
    return CommandResult::success({{QStringLiteral("CardState"), cards}});
}

CommandResult getAudioChn(CommandContext &ctx)
{
    return CommandResult::success({{QStringLiteral("AudioChn"), ctx.state.audioChannel}});
}

CommandResult setAudioChn(CommandContext &ctx)
{
    QString message;
    int videoId = 0, enable = 0;
    if (!intArg(ctx, QStringLiteral("VideoId"), &videoId, &message) ||
        !intArg(ctx, QStringLiteral("EnableAudio"), &enable, &message))
        return CommandResult::refuse(message);
    // Disabling audio sets the channel to -1, whatever VideoId was sent.
    if (enable == 0) {
        ctx.state.audioChannel = -1;
        return CommandResult::success();
    }
    // The login flag "AudioId" names an extra audio input that is not a source. With AudioId 100,
    // VideoId 100 is accepted even when no source 100 exists, while an AudioId of 0 or less admits
    // nothing extra.
    const int analogue = ctx.state.loginFlags.value(QStringLiteral("AudioId")).toInt();
    if (!ctx.state.source(videoId) && !(analogue > 0 && videoId == analogue))
        return CommandResult::refuse(QStringLiteral("Source %1 does not exist.").arg(videoId));
    ctx.state.audioChannel = videoId;
    return CommandResult::success();
}

CommandResult setViName(CommandContext &ctx)
{
    QString message, name;
    int videoId = 0;
    if (!intArg(ctx, QStringLiteral("VideoId"), &videoId, &message) ||
        !stringArg(ctx, QStringLiteral("VideoName"), &name, &message))
        return CommandResult::refuse(message);
    if (name.trimmed().isEmpty())
        return CommandResult::refuse(QStringLiteral("The source name must not be empty."));
    Source *source = ctx.state.source(videoId);
    if (!source)
        return CommandResult::refuse(QStringLiteral("Source %1 does not exist.").arg(videoId));
    source->name = name;
    // The port and the windows are found by the same number as the source, so all of them show the
    // new name.
    if (Port *port = ctx.state.port(videoId))
        port->name = name;
    for (Wall &w : ctx.state.walls) {
        for (Window &win : w.windows) {
            if (win.videoId == videoId)
                win.name = name;
        }
    }
    return CommandResult::success();
}

} // namespace

void registerSourceCommands(CommandTable &table)
{
    table.add(QStringLiteral("GetZelActiveVideo"), getZelActiveVideo);
    table.add(QStringLiteral("GetVideoState"), getVideoState);
    table.add(QStringLiteral("GetAudioChn"), getAudioChn);
    table.add(QStringLiteral("SetAudioChn"), setAudioChn);
    table.add(QStringLiteral("SetViName"), setViName);
}

} // namespace wallsim
