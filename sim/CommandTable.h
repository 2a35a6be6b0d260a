#pragma once

#include "DeviceModel.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace wallsim {

// What a handler sees: the state (already locked by the caller), the arguments (the POST
// body, or the query parameters of a GET as strings) and the caller's session.
struct CommandContext
{
    DeviceState &state;
    const QJsonObject &args;
    QString sessionId;
};

// Outcome of a handler: the reply fields on success, or an operator-readable refusal.
struct CommandResult
{
    bool ok = true;
    QString message;
    QJsonObject fields;

    static CommandResult success(const QJsonObject &fields = {}) { return {true, {}, fields}; }
    static CommandResult refuse(const QString &message) { return {false, message, {}}; }
};

using CommandHandler = CommandResult (*)(CommandContext &);

// Name -> handler. Adding a command is adding one entry in one of the register functions.
class CommandTable
{
public:
    static const CommandTable &instance();
    CommandHandler find(const QString &name) const { return m_handlers.value(name); }
    bool contains(const QString &name) const { return m_handlers.contains(name); }
    void add(const QString &name, CommandHandler handler) { m_handlers.insert(name, handler); }

private:
    QHash<QString, CommandHandler> m_handlers;
};

void registerSessionCommands(CommandTable &table);
void registerWallCommands(CommandTable &table);
void registerSourceCommands(CommandTable &table);
void registerSettingsCommands(CommandTable &table);
void registerSceneCommands(CommandTable &table);
void registerAdminCommands(CommandTable &table);

// Lenient argument readers: integers may arrive as JSON numbers or, from a GET, as decimal
// text. A missing or mistyped field yields false and a message naming it.
bool intArg(const CommandContext &ctx, const QString &key, int *out, QString *message);
bool stringArg(const CommandContext &ctx, const QString &key, QString *out, QString *message);
// How the caller identified itself: the "session_id" header, if the request had one.
struct Caller
{
    bool hasSessionHeader = false;
    QString sessionId;
};

// Runs the whole table for one request: unknown command, session check, handler, envelope.
// With requireSession, a request without a "session_id" header is refused as well.
QJsonObject runCommand(DeviceState &state, const QString &command, const QJsonObject &args,
                       const Caller &caller, bool requireSession = false);
QJsonObject envelope(const QString &command, const CommandResult &result);

} // namespace wallsim
