/*
 * Turns transport-neutral requests into replies for the simulated device. handle logs every
 * request, takes a snapshot of the faults, and routes kCommandPath to handleCommand and every
 * other path to handleFile. Commands pass the fault switches before runCommand runs with the state
 * locked; files pass the session check, then the echo renderer or the FileArea. State and faults
 * share m_stateMutex, while the log has its own m_logMutex.
 */
#include "Device.h"

#include "CommandTable.h"
#include "EchoRenderer.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>

namespace wallsim {
namespace {

// Sent as text/html for a command switched to malformed, so clients get a non-JSON answer.
const QByteArray kMalformedBody = "<html><body>Internal error</body></html>";

QByteArray toBody(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Error reply with a real HTTP status and only Status and Message, without the Command field that
// envelope adds.
HttpReply refusal(int status, const QString &message)
{
    HttpReply r;
    r.status = status;
    r.body = toBody({{QStringLiteral("Status"), QStringLiteral("Error")},
                     {QStringLiteral("Message"), message}});
    return r;
}

} // namespace

// Matches names case-insensitively by a linear scan. A missing header and an empty one both give
// an empty array, which is why hasHeader exists.
QByteArray headerValue(const QMap<QByteArray, QByteArray> &headers, const QByteArray &name)
{
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return QByteArray();
}

static bool hasHeader(const QMap<QByteArray, QByteArray> &headers, const QByteArray &name)
{
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Uptime, stopAfterMs and elapsedMs are all measured from construction.
Device::Device(const DeviceState &initial, const QString &stateDir)
    : m_state(initial), m_files(std::make_unique<FileArea>(stateDir))
{
    m_clock.start();
}

Device::~Device() = default;

HttpReply Device::handle(const HttpRequest &request)
{
    LoggedRequest log;
    log.verb = request.verb;
    log.path = request.path;
    log.headers = request.headers;
    log.body = request.body;
    log.sessionId = headerValue(request.headers, "session_id");
    log.time = QDateTime::currentDateTimeUtc();
    // The Command query parameter becomes the logged command. For a POST to the command path, the
    // body's Command replaces it, and a body that is not a JSON object leaves it empty.
    for (const auto &p : request.query) {
        if (p.first == QLatin1String("Command"))
            log.command = p.second;
        else
            log.params.insert(p.first, p.second);
    }
    const bool isCommand = request.path == QLatin1String(kCommandPath);
    if (isCommand && request.verb == QLatin1String("POST")) {
        const QJsonDocument doc = QJsonDocument::fromJson(request.body);
        log.json = doc.object();
        log.command = log.json.value(QStringLiteral("Command")).toString();
    }

    int latency = 0;
    bool stopped = false;
    {
        QMutexLocker lock(&m_stateMutex);
        latency = m_faults.latencyMs;
        // One snapshot under the lock: with stopAfterMs at 5000, every request from 5000 ms of
        // uptime on is held and reaches no handler.
        stopped = m_faults.stopped ||
                  (m_faults.stopAfterMs >= 0 && m_clock.elapsed() >= m_faults.stopAfterMs);
    }
    HttpReply reply;
    if (stopped)
        reply.hold = true;
    else if (isCommand)
        reply = handleCommand(request, log);
    else
        reply = handleFile(request, log);
    // Held requests are logged too, and the latency applies to every reply, refusals and held ones
    // included.
    record(log);
    reply.delayMs = latency;
    return reply;
}

HttpReply Device::handleCommand(const HttpRequest &request, LoggedRequest &log)
{
    QString command = log.command;
    QJsonObject args;
    if (request.verb == QLatin1String("POST")) {
        // Oversized bodies are refused before parsing, with HTTP 200 and an empty command name.
        if (request.body.size() > kMaxCommandBytes) {
            return {200, "application/json; charset=utf-8",
                    toBody(envelope(QString(), CommandResult::refuse(
                                                   QStringLiteral("Request of %1 bytes refused: "
                                                                  "at most %2 bytes per command.")
                                                       .arg(request.body.size())
                                                       .arg(kMaxCommandBytes)))),
                    0, false};
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(request.body, &error);
        QString problem;
        // Parse problems answer with the usual envelope at HTTP 200. A valid JSON array reports
        // "wrong type" because the parser itself found no error.
        if (!doc.isObject())
            problem =
                QStringLiteral("The request is not a JSON object (%1).")
                    .arg(error.error == QJsonParseError::NoError ? QStringLiteral("wrong type")
                                                                 : error.errorString());
        else if (!doc.object().value(QStringLiteral("Command")).isString())
            problem = QStringLiteral("The request has no \"Command\" text.");
        if (!problem.isEmpty()) {
            HttpReply r;
            r.body = toBody(envelope(command, CommandResult::refuse(problem)));
            return r;
        }
        args = doc.object();
        args.remove(QStringLiteral("Command"));
    } else if (request.verb == QLatin1String("GET")) {
        // GET arguments are the query parameters other than Command, all as strings, which intArg
        // reads as decimal text.
        for (auto it = log.params.begin(); it != log.params.end(); ++it)
            args.insert(it.key(), it.value());
    } else {
        return refusal(405, QStringLiteral("Only GET and POST are served."));
    }

    QMutexLocker lock(&m_stateMutex);
    HttpReply reply;
    // The first match wins: no answer, then the verbatim override body, then a refusal with the
    // set message, then malformed HTML. The command runs only when none of these is set.
    if (m_faults.noAnswer.contains(command)) {
        reply.hold = true;
    } else if (m_faults.override.contains(command)) {
        reply.body = m_faults.override.value(command);
    } else if (m_faults.fail.contains(command)) {
        reply.body = toBody(envelope(command, CommandResult::refuse(m_faults.fail.value(command))));
    } else if (m_faults.malformed.contains(command)) {
        reply.contentType = "text/html";
        reply.body = kMalformedBody;
    } else {
        // The lock stays held through the handler, so commands run one at a time and each sees the
        // current uptime.
        m_state.elapsedMs = m_clock.elapsed();
        // hasHeader, because an empty session_id header still counts as sent.
        const Caller caller{hasHeader(request.headers, "session_id"),
                            QString::fromLatin1(log.sessionId)};
        reply.body = toBody(runCommand(m_state, command, args, caller, m_requireSession));
    }
    return reply;
}

// The same session rule as runCommand, without the Login exemption.
bool Device::sessionRefused(const LoggedRequest &log) const
{
    QMutexLocker lock(&m_stateMutex);
    const bool live = m_state.sessions.contains(QString::fromLatin1(log.sessionId));
    return !live && (m_requireSession || hasHeader(log.headers, "session_id"));
}

HttpReply Device::handleFile(const HttpRequest &request, const LoggedRequest &log)
{
    if (sessionRefused(log))
        return refusal(403, QStringLiteral("Not logged in or the session has ended."));
    static const QRegularExpression echoPath(QStringLiteral("^/echo/(\\d+)\\.jpg$"));
    const QRegularExpressionMatch echo = echoPath.match(request.path);
    if (request.verb == QLatin1String("GET") && echo.hasMatch()) {
        const QByteArray jpeg = echoJpeg(echo.captured(1).toInt());
        if (jpeg.isEmpty())
            return refusal(404, QStringLiteral("No screen group %1.").arg(echo.captured(1)));
        return {200, "image/jpeg", jpeg, 0, false};
    }
    if (request.verb == QLatin1String("GET")) {
        QByteArray data;
        const FileArea::Result r = m_files->read(request.path, &data);
        if (r.httpStatus != 200)
            return refusal(r.httpStatus, r.message);
        return {200, "application/octet-stream", data, 0, false};
    }
    if (request.verb != QLatin1String("POST"))
        return refusal(405, QStringLiteral("Only GET and POST are served."));
    bool okOffset = false, okLength = false;
    // A missing header reads as empty text and fails the conversion, which gives 400.
    const qint64 offset = headerValue(request.headers, "offset").trimmed().toLongLong(&okOffset);
    const qint64 length = headerValue(request.headers, "curLength").trimmed().toLongLong(&okLength);
    if (!okOffset || !okLength)
        return refusal(400, QStringLiteral("An upload needs the headers \"offset\" and "
                                           "\"curLength\" as decimal numbers."));
    const FileArea::Result r = m_files->writeChunk(request.path, offset, length, request.body);
    if (r.httpStatus != 200)
        return refusal(r.httpStatus, r.message);
    HttpReply ok;
    ok.body = toBody({{QStringLiteral("Status"), QStringLiteral("Ok")},
                      {QStringLiteral("Message"), QString()},
                      {QStringLiteral("Size"), r.size}});
    return ok;
}

// The memory log always grows. With a log file, each request also writes one flushed line: time,
// verb, command or else path, params as key=value joined by & or -, the session or -, and the body
// size in bytes.
void Device::record(const LoggedRequest &log)
{
    QMutexLocker lock(&m_logMutex);
    m_log.append(log);
    if (m_logFile) {
        QStringList params;
        for (auto it = log.params.begin(); it != log.params.end(); ++it)
            params << it.key() + QLatin1Char('=') + it.value();
        QTextStream out(m_logFile.get());
        out.setCodec("UTF-8");
        out << log.time.toString(Qt::ISODateWithMs) << ' ' << log.verb << ' '
            << (log.command.isEmpty() ? log.path : log.command) << " params="
            << (params.isEmpty() ? QStringLiteral("-") : params.join(QLatin1Char('&')))
            << " session=" << (log.sessionId.isEmpty() ? QByteArray("-") : log.sessionId)
            << " body=" << log.body.size() << '\n';
        out.flush();
    }
}

QList<LoggedRequest> Device::requests() const
{
    QMutexLocker lock(&m_logMutex);
    return m_log;
}

void Device::clearLog()
{
    QMutexLocker lock(&m_logMutex);
    m_log.clear();
}

// The file is opened before the log lock is taken. On failure the previous file stays; on success
// it is replaced and closed.
bool Device::setLogFile(const QString &path, QString *error)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        *error = file->errorString();
        return false;
    }
    QMutexLocker lock(&m_logMutex);
    m_logFile = std::move(file);
    return true;
}

// Copies the wall and sources under the lock and renders outside it, so drawing never blocks
// commands.
QByteArray Device::echoJpeg(int wall) const
{
    Wall copy;
    QList<Source> sources;
    {
        QMutexLocker lock(&m_stateMutex);
        const Wall *w = m_state.wall(wall);
        if (!w)
            return QByteArray();
        copy = *w;
        sources = m_state.sources;
    }
    return EchoRenderer::renderJpeg(copy, sources);
}

} // namespace wallsim
