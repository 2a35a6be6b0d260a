/*
 * Each getter wraps one field of ctx.state in the reply object the client reads. Each setter
 * parses one integer and refuses with a message when it is missing, not a number, or out of range.
 * registerSettingsCommands binds every handler to its command name.
 */
#include "CommandTable.h"

// The reads of the login refresh that the device answers from its settings, and the few
// settings a client changes.
namespace wallsim {
namespace {

CommandResult getErrorPortList(CommandContext &ctx)
{
    // errorPorts comes from the profile as a raw JSON array and is returned unchanged.
    return CommandResult::success({{QStringLiteral("ErrorPortNoList"), ctx.state.errorPorts}});
}

CommandResult getMatrixPortList(CommandContext &ctx)
{
    // Reflects the changes made by MatrixControl and SetMatrixPortName.
    return CommandResult::success({{QStringLiteral("MatrixPortList"), ctx.state.matrixPorts}});
}

CommandResult getScrControl(CommandContext &ctx)
{
    // ScreenCtrl's BgOn/BgOff sets this value; the screen power flag is not reported here.
    return CommandResult::success({{QStringLiteral("ShowBgPic"), ctx.state.showBackground}});
}

CommandResult getZelOsd(CommandContext &ctx)
{
    // Returns the whole caption object, including ShowOsd and every key stored by earlier
    // SetZELOsdText calls.
    return CommandResult::success(ctx.state.osd);
}

CommandResult getQuickSwitch(CommandContext &ctx)
{
    return CommandResult::success(ctx.state.quickSwitch);
}

CommandResult getSwitchEffect(CommandContext &ctx)
{
    return CommandResult::success(ctx.state.switchEffect);
}

CommandResult getAllModal(CommandContext &ctx)
{
    // ScreenGroup is optional and defaults to wall 1, but when present it must parse as an
    // integer.
    int group = 1;
    QString message;
    if (ctx.args.contains(QStringLiteral("ScreenGroup")) &&
        !intArg(ctx, QStringLiteral("ScreenGroup"), &group, &message))
        return CommandResult::refuse(message);
    if (!ctx.state.wall(group))
        return CommandResult::refuse(QStringLiteral("Screen group %1 does not exist.").arg(group));
    // Scene names come back in the order they were first saved, and a wall with no scenes gives an
    // empty list.
    return CommandResult::success(
        {{QStringLiteral("ModalList"), QJsonArray::fromStringList(ctx.state.scenes.value(group))}});
}

CommandResult getIpAddr(CommandContext &ctx)
{
    const NetworkSettings &n = ctx.state.network;
    return CommandResult::success({{QStringLiteral("IP"), n.ip},
                                   {QStringLiteral("Mask"), n.mask},
                                   {QStringLiteral("Gateway"), n.gateway},
                                   {QStringLiteral("DNS1"), n.dns1},
                                   {QStringLiteral("DNS2"), n.dns2}});
}

CommandResult getLanguage(CommandContext &ctx)
{
    return CommandResult::success({{QStringLiteral("Language"), ctx.state.language}});
}

CommandResult setLanguage(CommandContext &ctx)
{
    QString message;
    int language = 0;
    if (!intArg(ctx, QStringLiteral("Language"), &language, &message))
        return CommandResult::refuse(message);
    // Both bounds are inclusive, so 0 and kMaxLanguageIndex are both accepted.
    if (language < 0 || language > kMaxLanguageIndex)
        return CommandResult::refuse(QStringLiteral("Language %1 is not supported.").arg(language));
    ctx.state.language = language;
    return CommandResult::success();
}

CommandResult isShowDisplay(CommandContext &ctx)
{
    return CommandResult::success({{QStringLiteral("IsShowDisplay"), ctx.state.showDisplay}});
}

CommandResult setShowDisplay(CommandContext &ctx)
{
    QString message;
    int show = 0;
    if (!intArg(ctx, QStringLiteral("IsShowDisplay"), &show, &message))
        return CommandResult::refuse(message);
    // Any positive value is stored as 1, and zero or a negative value as 0.
    ctx.state.showDisplay = show > 0 ? 1 : 0;
    return CommandResult::success();
}

CommandResult getIpcGroups(CommandContext &ctx)
{
    // ipcGroups, like previewInfo below, is returned as stored, with no check of its contents.
    return CommandResult::success({{QStringLiteral("List"), ctx.state.ipcGroups}});
}

CommandResult getSourcePreviewInfo(CommandContext &ctx)
{
    return CommandResult::success({{QStringLiteral("Info"), ctx.state.previewInfo}});
}

} // namespace

void registerSettingsCommands(CommandTable &table)
{
    table.add(QStringLiteral("GetErrorPortList"), getErrorPortList);
    table.add(QStringLiteral("GetMatrixPortList"), getMatrixPortList);
    table.add(QStringLiteral("GetScrControl"), getScrControl);
    table.add(QStringLiteral("GetZELOSD"), getZelOsd);
    table.add(QStringLiteral("GetQuickSwitch"), getQuickSwitch);
    table.add(QStringLiteral("GetSwitchEffect"), getSwitchEffect);
    table.add(QStringLiteral("GetAllModal"), getAllModal);
    table.add(QStringLiteral("GetIpAddr"), getIpAddr);
    table.add(QStringLiteral("GetLanguage"), getLanguage);
    table.add(QStringLiteral("SetLanguage"), setLanguage);
    table.add(QStringLiteral("IsShowDisplay"), isShowDisplay);
    table.add(QStringLiteral("SetShowDisplay"), setShowDisplay);
    table.add(QStringLiteral("GetIpcGroups"), getIpcGroups);
    table.add(QStringLiteral("GetSourcePreviewInfo"), getSourcePreviewInfo);
}

} // namespace wallsim
