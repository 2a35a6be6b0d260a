#pragma once

#include "DeviceModel.h"
#include "Faults.h"
#include "FileArea.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>

#include <functional>
#include <memory>

namespace wallsim {

// One request as the device received it, for the in-memory log.
struct LoggedRequest
{
    QString verb;                  // "GET" or "POST"
    QString command;               // command name; empty for file transfers
    QString path;                  // decoded path, e.g. "/index2.html" or "/Modals/a.jpg"
    QMap<QString, QString> params; // query parameters other than "Command"
    QByteArray sessionId;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
    QJsonObject json; // the POST body when it was a JSON object
    QDateTime time;
};

// The transport-neutral form of a request and its answer, shared with the HTTP layer.
struct HttpRequest
{
    QString verb;
    QString path; // percent-decoded once
    QList<QPair<QString, QString>> query;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

struct HttpReply
{
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    int delayMs = 0;   // wait this long before answering
    bool hold = false; // never answer; keep the connection until shutdown
};

// The simulated device: state, sessions, file area, fault switches and request log. Every
// public function is thread-safe; HTTP worker threads call handle() concurrently.
class Device
{
public:
    static constexpr int kMaxCommandBytes = 1024 * 1024;
    static constexpr const char *kCommandPath = "/index2.html";

    explicit Device(const DeviceState &initial, const QString &stateDir = QString());
    ~Device();

    HttpReply handle(const HttpRequest &request);
    // Runs one command directly against the state (no faults, no log); for tests and tools.
    QJsonObject command(const QString &name, const QJsonObject &args = {},
                        const QString &sessionId = QString());

    // State access. withState runs f under the state lock; keep it short.
    DeviceState state() const;
    void withState(const std::function<void(DeviceState &)> &f);
    QList<Window> windows(int wall) const;
    QString profileName() const;
    int family() const;
    int deviceType() const;

    // Profile values that a test may change while a client runs.
    void setFamily(int family);
    void setDeviceType(int type);
    void setVersion(const QJsonValue &version); // array of ints, or a string
    void setLoginFlag(const QString &key, const QJsonValue &value);
    void removeLoginFlag(const QString &key);
    void addAccount(const QString &name, const QString &password, int role);

    // Signal of the port that feeds a source: on (a plausible active mode) or off (44).
    bool setPortSignal(int sourceId, bool active);
    bool setPortToggle(int sourceId, int seconds); // alternate every N seconds; 0 stops it
    bool hasSignal(int sourceId) const;

    // Fault switches.
    void setLatencyMs(int ms);
    void setNoAnswer(const QString &command, bool on = true);
    void setFailure(const QString &command, const QString &message); // empty message clears
    void setMalformed(const QString &command, bool on = true);
    void setReplyOverride(const QString &command, const QByteArray &body); // empty clears
    void setStopAfterMs(qint64 uptimeMs);                                  // negative: never
    void setStopAnswering(bool stopped);
    void clearFaults();
    Faults faults() const;
    // On by default: a request without a live session is refused. An empty "session_id"
    // header cannot be told from none on the wire, so both count as "no session". Off lets
    // header-less requests (a browser, a quick curl) through; a stale id is still refused.
    void setRequireSession(bool require);

    // Request log: always in memory; optionally one line per request to a file.
    QList<LoggedRequest> requests() const;
    void clearLog();
    bool setLogFile(const QString &path, QString *error);

    FileArea &files() { return *m_files; }
    // The screen echo picture of a wall as JPEG; empty when the wall does not exist.
    QByteArray echoJpeg(int wall) const;
    qint64 uptimeMs() const { return m_clock.elapsed(); }

private:
    HttpReply handleCommand(const HttpRequest &request, LoggedRequest &log);
    HttpReply handleFile(const HttpRequest &request, const LoggedRequest &log);
    bool sessionRefused(const LoggedRequest &log) const;
    void record(const LoggedRequest &log);

    mutable QMutex m_stateMutex;
    DeviceState m_state;
    Faults m_faults;
    bool m_requireSession = true;
    mutable QMutex m_logMutex;
    QList<LoggedRequest> m_log;
    std::unique_ptr<QFile> m_logFile;
    std::unique_ptr<FileArea> m_files;
    QElapsedTimer m_clock;
};

QByteArray headerValue(const QMap<QByteArray, QByteArray> &headers, const QByteArray &name);

} // namespace wallsim
