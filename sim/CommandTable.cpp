/*
 * Dispatches commands for both the HTTP path and direct calls. It holds a handler table built on
 * first use, lenient argument readers for handlers, and runCommand, which checks the name and the
 * session before calling the handler. Every outcome is wrapped in the same reply envelope.
 */
#include "CommandTable.h"

#include <cmath>

namespace wallsim {

const CommandTable &CommandTable::instance()
{
    // Built once, on first use, by running each register function in turn. A later add with the
    // same name replaces an earlier one.
    static const CommandTable table = [] {
        CommandTable t;
        registerSessionCommands(t);
        registerWallCommands(t);
        registerSourceCommands(t);
        registerSettingsCommands(t);
        registerSceneCommands(t);
        registerAdminCommands(t);
        return t;
    }();
    return table;
}

bool intArg(const CommandContext &ctx, const QString &key, int *out, QString *message)
{
    const QJsonValue v = ctx.args.value(key);
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Accepts only whole numbers within ±2147483647: 3 or 3.0 pass, while 3.5 or 1e12 fall
        // through to the error message.
        if (std::floor(d) == d && std::fabs(d) <= 2147483647.0) {
            *out = int(d);
            return true;
        }
    } else if (v.isString()) {
        bool ok = false;
        // GET arguments arrive as text, so " 42 " reads as 42.
        const int parsed = v.toString().trimmed().toInt(&ok);
        if (ok) {
            *out = parsed;
            return true;
        }
    } else if (v.isBool()) {
        *out = v.toBool() ? 1 : 0;
        return true;
    }
    *message = v.isUndefined() ? QStringLiteral("Missing field \"%1\".").arg(key)
                               : QStringLiteral("Field \"%1\" must be an integer.").arg(key);
    return false;
}

bool stringArg(const CommandContext &ctx, const QString &key, QString *out, QString *message)
{
    const QJsonValue v = ctx.args.value(key);
    if (v.isString()) {
        *out = v.toString();
        return true;
    }
    *message = v.isUndefined() ? QStringLiteral("Missing field \"%1\".").arg(key)
                               : QStringLiteral("Field \"%1\" must be a string.").arg(key);
    return false;
}

QJsonObject envelope(const QString &command, const CommandResult &result)
{
    // A refusal drops any fields. Command, Status and Message are always set, overwriting
    // same-named fields, and Message is empty on success.
    QJsonObject reply = result.ok ? result.fields : QJsonObject();
    reply.insert(QStringLiteral("Command"), command);
    reply.insert(QStringLiteral("Status"),
                 result.ok ? QStringLiteral("Ok") : QStringLiteral("Error"));
    reply.insert(QStringLiteral("Message"), result.ok ? QString() : result.message);
    return reply;
}

QJsonObject runCommand(DeviceState &state, const QString &command, const QJsonObject &args,
                       const Caller &caller, bool requireSession)
{
    if (command.isEmpty())
        return envelope(command, CommandResult::refuse(QStringLiteral("No command given.")));
    const CommandHandler handler = CommandTable::instance().find(command);
    if (!handler) {
        return envelope(
            command, CommandResult::refuse(QStringLiteral("Unknown command \"%1\".").arg(command)));
    }
    // Login is exempt so a client without a session can get one. Any other command is refused when
    // the id is not live and either a session header was sent or sessions are required. With
    // neither, it runs with whatever id it has, possibly an empty one.
    if (command != QLatin1String("Login")) {
        const bool live = state.sessions.contains(caller.sessionId);
        if ((caller.hasSessionHeader || requireSession) && !live) {
            return envelope(command, CommandResult::refuse(QStringLiteral(
                                         "Not logged in or the session has ended; please log in "
                                         "again.")));
        }
    }
    CommandContext ctx{state, args, caller.sessionId};
    return envelope(command, handler(ctx));
}

} // namespace wallsim
