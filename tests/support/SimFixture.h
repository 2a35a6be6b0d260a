#pragma once

#include "Device.h"
#include "HttpServer.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

// The simulated video-wall device, started in-process on an ephemeral loopback port for one
// test. HTTP runs on background threads, so the test's own event loop stays free for the
// client under test. Discovery is off.
//
//   SimFixture sim;                          // "splicer4"; or SimFixture sim("decoder")
//   client.connectTo(sim.host(), sim.port());
//   QTRY_COMPARE(sim.commands().count(QStringLiteral("GetZelActiveVideo")), 1);
//   sim.device().setFailure("NewWindow", "No free window");
//
// device() is thread-safe and offers (see sim/Device.h):
//   state                state(), windows(wall), withState(f), command(name, args, session)
//   profile values       setFamily, setDeviceType, setVersion (array or string),
//                        setLoginFlag/removeLoginFlag ("ShowPreview", "AudioId", ...), addAccount
//   signals              setPortSignal(sourceId, on), setPortToggle(sourceId, seconds)
//   faults               setLatencyMs, setNoAnswer, setFailure(cmd, message), setMalformed,
//                        setReplyOverride(cmd, exact body), setStopAnswering, setStopAfterMs,
//                        clearFaults
//   sessions             every request needs a live "session_id" (log in first, or use
//                        login() below); setRequireSession(false) lets header-less requests in
//   files                files().exists(path), files().read(path, &bytes), files().setLimits
//   echo                 echoJpeg(wall)
class SimFixture
{
public:
    explicit SimFixture(const QString &profile = QStringLiteral("splicer4"));
    ~SimFixture(); // stops the server; never hangs, also with held connections

    bool isRunning() const { return m_port != 0; }
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    wallsim::Device &device() { return *m_device; }

    using Request = wallsim::LoggedRequest;
    QList<Request> requests() const;                        // everything received, in order
    QStringList commands() const;                           // command names in order
    QList<QJsonObject> posts(const QString &command) const; // POST bodies of one command
    void clearLog();

    // Opens a session directly (no HTTP) and returns its id, for tests that need one.
    QString login(const QString &user = QStringLiteral("admin"),
                  const QString &password = QStringLiteral("admin"));

private:
    std::unique_ptr<wallsim::Device> m_device;
    std::unique_ptr<wallsim::HttpServer> m_server;
    quint16 m_port = 0;
    QString m_error;
};
