/*
 * Handles sign-in. Login checks the user name and password digest against the configured accounts,
 * stores a new session under a random id, and returns that id with the account's role. Logout
 * forgets the caller's session, and GetVersion reports the profile's version value.
 */
#include "CommandTable.h"

#include <QRandomGenerator>

namespace wallsim {
namespace {

QString newSessionId()
{
    // Uses 16 random bytes, sent as 32 hexadecimal characters.
    QByteArray raw(16, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

CommandResult login(CommandContext &ctx)
{
    QString user, digest, message;
    int family = 0;
    if (!stringArg(ctx, QStringLiteral("UserName"), &user, &message) ||
        !stringArg(ctx, QStringLiteral("Password"), &digest, &message) ||
        !intArg(ctx, QStringLiteral("Family"), &family, &message))
        return CommandResult::refuse(message);
    QString time;
    // Every family except 2 must also send a "Time" string, although its value is not used.
    if (family != 2 && !stringArg(ctx, QStringLiteral("Time"), &time, &message))
        return CommandResult::refuse(message);

    const Account *account = nullptr;
    // The loop has no break, so the last account with the matching name is the one checked.
    for (const Account &a : ctx.state.accounts) {
        if (a.name == user)
            account = &a;
    }
    // "Password" carries the digest, which is compared case-insensitively with the stored one.
    if (!account || account->digest.compare(digest, Qt::CaseInsensitive) != 0)
        return CommandResult::refuse(QStringLiteral("Wrong user name or password."));

    const QString id = newSessionId();
    ctx.state.sessions.insert(id, Session{account->name, account->role});
    QJsonObject reply{{QStringLiteral("SessionId"), id}, {QStringLiteral("Role"), account->role}};
    const int f = ctx.state.family;
    // The extra fields are added only when the device's own family is 0, 3 or 4. Profile login
    // flags are inserted afterwards and override the four zero defaults of the same name.
    if (f == 0 || f == 3 || f == 4) {
        reply.insert(QStringLiteral("DeviceType"), ctx.state.deviceType);
        // These four are always part of the reply; the optional flags only when set.
        for (const char *key : {"ShowPreview", "SourcePreview", "DeviceMode", "SetScreenParaList"})
            reply.insert(QLatin1String(key), 0);
        for (auto it = ctx.state.loginFlags.begin(); it != ctx.state.loginFlags.end(); ++it)
            reply.insert(it.key(), it.value());
    }
    return CommandResult::success(reply);
}

CommandResult logout(CommandContext &ctx)
{
    // Removing an id that has no session does nothing.
    ctx.state.sessions.remove(ctx.sessionId);
    return CommandResult::success();
}

CommandResult getVersion(CommandContext &ctx)
{
    return CommandResult::success({{QStringLiteral("Version"), ctx.state.version}});
}

} // namespace

void registerSessionCommands(CommandTable &table)
{
    table.add(QStringLiteral("Login"), login);
    table.add(QStringLiteral("Logout"), logout);
    table.add(QStringLiteral("GetVersion"), getVersion);
}

} // namespace wallsim
