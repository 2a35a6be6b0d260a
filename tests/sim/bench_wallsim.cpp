// bench_wallsim: answer time of the simulated device on loopback and a concurrent burst.
// Prints figures; not a test.
#include "Profiles.h"
#include "SimFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Times the simulated device over loopback in three passes on one SimFixture and one logged-in
// session: single GetLanguage requests one after another, echo picture fetches, and a burst of
// mixed commands from several threads at once. Every request goes through exchange on its own
// socket. Per-request times are kept in microseconds and reported in milliseconds by percentile.
// Only burst errors set the exit code.
constexpr int kSequentialRequests = 2000;
constexpr int kBurstClients = 4;
constexpr int kBurstRequests = 1000;
constexpr int kEchoRequests = 50;
// Timeout in milliseconds for connecting and for each wait for more data.
constexpr int kWaitMs = 5000;

// One request on its own connection (the device closes after each answer); returns the body.
QByteArray exchange(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(kWaitMs))
        return QByteArray();
    socket.write(request);
    QByteArray data;
    // Reads until the peer closes or nothing arrives within kWaitMs; the readAll after the loop
    // picks up bytes that came together with the close.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(kWaitMs))
        data += socket.readAll();
    data += socket.readAll();
    // Headers end at the first blank line; without one, as when nothing was received, the result
    // is empty.
    const int split = data.indexOf("\r\n\r\n");
    return split < 0 ? QByteArray() : data.mid(split + 4);
}

QByteArray getRequest(const QByteArray &command, const QByteArray &session)
{
    // The command is put into the query as is, so extra parameters can follow it, as mixed does
    // for GetCurrentModal.
    return "GET /index2.html?Command=" + command +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nsession_id: " + session + "\r\n\r\n";
}

QByteArray postRequest(const QJsonObject &body, const QByteArray &session)
{
    // Content-Length counts the bytes of exactly this serialised JSON.
    const QByteArray json = QJsonDocument(body).toJson();
    return "POST /index2.html HTTP/1.1\r\nHost: 127.0.0.1\r\nsession_id: " + session +
           "\r\nContent-Type: text/plain; charset=utf-8;\r\nContent-Length: " +
           QByteArray::number(json.size()) + "\r\n\r\n" + json;
}

QByteArray vmRss()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "?";
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified();
    }
    return "?";
}

double percentile(std::vector<qint64> v, double p)
{
    // The copy is sorted, so the caller's order is left alone. The index rounds down: with 2000
    // samples p = 0.95 picks index 1899, p = 0.5 picks index 999 and p = 1.0 picks the maximum.
    // Microseconds become milliseconds, and an empty vector gives 0.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[size_t(p * double(v.size() - 1))] / 1000.0;
}

// The mixed request number i of client c: reads of the poll and refresh, and window actions
// on the client's own wall.
QByteArray mixed(int c, int i, const QByteArray &session)
{
    const int wall = c + 1;
    // Ids never overlap between clients (client 0 from 10000, client 1 from 20000). Each client
    // sends in order, so the window opened when i % 6 == 3 is moved by the next request (id - 1)
    // and closed by the one after (id - 2), for example 10003 for client 0.
    const quint32 id = quint32(10000 + c * 10000 + i);
    switch (i % 6) {
    case 0:
        return getRequest("GetZelActiveVideo", session);
    case 1:
        return getRequest("GetVideoState", session);
    case 2:
        return getRequest("GetCurrentModal&ScreenGroup=" + QByteArray::number(wall), session);
    case 3:
        return postRequest({{"Command", "NewWindow"},
                            {"WindowId", qint64(id)},
                            {"WindowRect", QJsonArray{0, 0, 960, 540}},
                            {"Type", "LocalVideo"},
                            {"WindowName", "Bench"},
                            {"VideoId", 1 + i % 15},
                            {"ScreenGroup", wall}},
                           session);
    case 4:
        return postRequest({{"Command", "MoveWindow"},
                            {"WindowId", qint64(id - 1)},
                            {"WindowRect", QJsonArray{100, 100, 1060, 640}},
                            {"SetTopMost", true},
                            {"ScreenGroup", wall}},
                           session);
    default:
        return postRequest(
            {{"Command", "CloseWindow"}, {"WindowId", qint64(id - 2)}, {"ScreenGroup", wall}},
            session);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before the application object is built, which is when the platform plugin is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SimFixture sim;
    const quint16 port = sim.port();
    const QByteArray session = sim.login().toLatin1();

    std::vector<qint64> times;
    QElapsedTimer clock;
    for (int i = 0; i < kSequentialRequests; ++i) {
        clock.start();
        const QByteArray body = exchange(port, getRequest("GetLanguage", session));
        times.push_back(clock.nsecsElapsed() / 1000);
        if (!body.contains("\"Ok\""))
            std::printf("unexpected answer: %s\n", body.constData());
    }
    std::printf("single command (GetLanguage), %d sequential requests, new connection each:\n"
                "  median %.3f ms, p95 %.3f ms, max %.3f ms\n",
                kSequentialRequests, percentile(times, 0.5), percentile(times, 0.95),
                percentile(times, 1.0));

    times.clear();
    for (int i = 0; i < kEchoRequests; ++i) {
        clock.start();
        const QByteArray jpeg = exchange(
            port, "GET /echo/1.jpg HTTP/1.1\r\nHost: x\r\nsession_id: " + session + "\r\n\r\n");
        times.push_back(clock.nsecsElapsed() / 1000);
        // Only the first two bytes of the body are checked; a mismatch is printed but does not
        // change the exit code.
        if (!jpeg.startsWith("\xff\xd8"))
            std::printf("echo picture is not a JPEG\n");
    }
    std::printf("echo picture of wall 1 (1280x720 JPEG): median %.3f ms\n", percentile(times, 0.5));

    const QByteArray before = vmRss();
    std::atomic<int> errors{0};
    clock.start();
    std::vector<std::thread> clients;
    for (int c = 0; c < kBurstClients; ++c) {
        // c is copied into each thread, while port, session and errors are shared by reference;
        // errors is atomic because all clients add to it.
        clients.emplace_back([&, c] {
            for (int i = 0; i < kBurstRequests / kBurstClients; ++i) {
                const QJsonObject reply =
                    QJsonDocument::fromJson(exchange(port, mixed(c, i, session))).object();
                // An empty or unparsable body gives an empty object, so it counts as an error like
                // any non-Ok status.
                if (reply.value(QStringLiteral("Status")).toString() != QLatin1String("Ok"))
                    ++errors;
            }
        });
    }
    for (std::thread &t : clients)
        t.join();
    const qint64 burstMs = clock.elapsed();
    std::printf("burst: %d mixed commands from %d concurrent clients in %lld ms, %d errors\n",
                kBurstRequests, kBurstClients, burstMs, errors.load());
    std::printf("resident memory: before burst %s, after burst %s\n", before.constData(),
                vmRss().constData());
    return errors.load() == 0 ? 0 : 1;
}
