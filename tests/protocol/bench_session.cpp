// Time of a login plus the reads of the refresh and the asynchronous chain through our channel,
// against the same requests made by a bare client, so that the channel's own cost is visible.
// Runs against the simulated device in-process on loopback.
#include "CommandChannel.h"
#include "Json.h"
#include "RecordingInteraction.h"
#include "Session.h"
#include "SessionValues.h"
#include "SimFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>

namespace {

// Each client runs this many rounds; the figures printed are medians over them.
const int kRounds = 30;

// The refresh's reads for a four-wall splicer, in the refresh's order.
QStringList refreshReads()
{
    // Two general reads, three per screen group for groups 1 to 4, then seven more: 21 names, of
    // which the timed loops send the last 20.
    QStringList reads = {"GetVersion", "GetLanguage"};
    for (int g = 1; g <= 4; ++g)
        reads << QStringLiteral("GetScrGroupSettings&GroupId=%1").arg(g)
              << QStringLiteral("GetPreviewURL&ScreenGroup=%1").arg(g)
              << QStringLiteral("GetZELVOList&ScrGroup=%1").arg(g);
    reads << "GetCurrentModal&ScreenGroup=1"
          << "GetErrorPortList"
          << "GetMatrixPortList"
          << "GetScrControl"
          << "GetZELOSD"
          << "GetQuickSwitch"
          << "IsShowDisplay";
    return reads;
}

// The bare and raw clients send these four one after another; the channel sends only the first and
// is timed until its networkSettingsReceived signal.
const QStringList kChain = {"GetCurrentModal", "GetAudioChn", "GetAllModal", "GetIpAddr"};

// One duration in milliseconds per round for each phase.
struct Figures
{
    QList<double> login, reads, chain;
};

double median(QList<double> v)
{
    // Sorts a copy and takes the upper middle for an even count, e.g. 30 values give index 15; an
    // empty list gives 0.
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

double ms(const QElapsedTimer &t)
{
    // Nanoseconds to fractional milliseconds, e.g. 1,500,000 ns gives 1.5.
    return t.nsecsElapsed() / 1e6;
}

// Our client: Session::login (Login + GetVersion), CommandChannel::read for each refresh read,
// then the chain started without waiting until its last signal.
void roundWithChannel(SimFixture &sim, Figures &f)
{
    // A new channel and session per round, so every round pays for its own login.
    CommandChannel channel;
    Session session(&channel);
    session.values().host = sim.host();
    session.values().port = sim.port();
    QElapsedTimer t;
    t.start();
    if (!session.login("admin", "admin"))
        qFatal("login failed");
    f.login << ms(t);

    const QStringList reads = refreshReads();
    t.restart();
    // Starts at the second name because GetVersion was already sent during the login.
    for (const QString &read : reads.mid(1)) { // GetVersion was part of the login
        QJsonObject reply;
        if (!channel.read(read, &reply))
            qFatal("read %s failed", qPrintable(read));
    }
    f.reads << ms(t);

    t.restart();
    QEventLoop loop;
    // Connected before the request starts, so the signal that ends the chain is caught.
    QObject::connect(&channel, &CommandChannel::networkSettingsReceived, &loop, &QEventLoop::quit);
    channel.sendGet("GetCurrentModal", false);
    loop.exec();
    f.chain << ms(t);
}

// A bare client on the same manager type: build the URL by hand, wait, take the body.
QByteArray bareRequest(QNetworkAccessManager &manager, const QString &base, const QString &session,
                       const QString &command, const QByteArray &postBody = QByteArray())
{
    // A plain read is a GET with the command in the query; a call with a body, such as the login,
    // is a POST to the bare page.
    QNetworkRequest request(QUrl(base + (postBody.isEmpty() ? "/index2.html?Command=" + command
                                                            : QStringLiteral("/index2.html"))));
    request.setRawHeader("session_id", session.toLatin1().append(""));
    if (!postBody.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain; charset=utf-8;");
    QNetworkReply *reply =
        postBody.isEmpty() ? manager.get(request) : manager.post(request, postBody);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    delete reply;
    // A body without an Ok status aborts the whole benchmark, so a refused request is never timed
    // as a fast one.
    if (!body.contains("\"Status\":\"Ok\""))
        qFatal("bare request %s refused: %s", qPrintable(command), body.constData());
    return body;
}

void roundBare(SimFixture &sim, Figures &f)
{
    QNetworkAccessManager manager;
    const QString base = sim.baseUrl();
    QElapsedTimer t;
    t.start();
    // The login object is built the way the session builds it, and the SessionId from its reply is
    // sent with every later request.
    const QByteArray login = Json::serialize(
        SessionLogic::loginObject(0, "admin", "admin", QDateTime::currentDateTime()));
    const QString session = Json::toString(
        Json::parseObject(bareRequest(manager, base, QString(), QString(), login)), "SessionId");
    bareRequest(manager, base, session, "GetVersion");
    // The login figure covers Login plus GetVersion, the same work as the channel's login.
    f.login << ms(t);
    t.restart();
    for (const QString &read : refreshReads().mid(1))
        bareRequest(manager, base, session, read);
    f.reads << ms(t);
    t.restart();
    for (const QString &read : kChain)
        bareRequest(manager, base, session, read);
    f.chain << ms(t);
}

// The floor: one raw HTTP/1.0 exchange per request on a fresh socket, no HTTP library at all.
QByteArray rawRequest(quint16 port, const QByteArray &session, const QByteArray &command)
{
    QTcpSocket socket;
    // A fresh socket per request; the read loop ends once waitForReadyRead returns false, such as
    // after the connection closes or 5 s pass without data.
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(5000);
    socket.write("GET /index2.html?Command=" + command + " HTTP/1.0\r\nsession_id: " + session +
                 "\r\n\r\n");
    QByteArray all;
    while (socket.waitForReadyRead(5000))
        all += socket.readAll();
    if (!all.contains("\"Status\":\"Ok\""))
        qFatal("raw request %s refused: %s", command.constData(), all.constData());
    return all;
}

// Reuses one session taken before the rounds and records no login figure, so its login column
// prints a dash.
void roundRaw(SimFixture &sim, const QString &session, Figures &f)
{
    QElapsedTimer t;
    t.start();
    for (const QString &read : refreshReads().mid(1))
        rawRequest(sim.port(), session.toLatin1(), read.toLatin1());
    f.reads << ms(t);
    t.restart();
    for (const QString &read : kChain)
        rawRequest(sim.port(), session.toLatin1(), read.toLatin1());
    f.chain << ms(t);
}

void print(const char *name, const Figures &f)
{
    const double login = median(f.login);
    // A client without login figures prints a dash instead of 0 ms.
    const QByteArray loginText =
        f.login.isEmpty() ? QByteArray("      -   ") : QByteArray::number(login, 'f', 2) + " ms";
    // The total adds the medians of the phases, not the median of per-round totals; for the raw
    // client the login median is 0.
    std::printf("%-34s login %10s   %d reads %7.2f ms   chain %6.2f ms   total %7.2f ms\n", name,
                loginText.constData(), int(refreshReads().size() - 1), median(f.reads),
                median(f.chain), login + median(f.reads) + median(f.chain));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RecordingInteraction interaction;
    // The four-wall device matches the four screen groups that refreshReads asks for.
    SimFixture sim("splicer4");
    if (!sim.isRunning())
        qFatal("device did not start: %s", qPrintable(sim.error()));

    Figures channel, bare, raw;
    const QString session = sim.login();
    // The three clients alternate within each round, so each runs under similar conditions.
    for (int round = 0; round < kRounds; ++round) {
        roundWithChannel(sim, channel);
        roundBare(sim, bare);
        roundRaw(sim, session, raw);
    }
    // Any message raised through the interaction during the rounds fails the run once all rounds
    // are done.
    if (!interaction.messages.isEmpty())
        qFatal("unexpected message: %s", qPrintable(interaction.messages.first().text));
    std::printf("median of %d rounds against the simulated device on loopback\n", kRounds);
    print("CommandChannel + Session", channel);
    print("bare QNetworkAccessManager", bare);
    print("raw QTcpSocket, HTTP/1.0 (floor)", raw);
    // Divides by the 20 timed reads, e.g. reads medians of 10 ms and 8 ms give 0.5 ms and 0.4 ms,
    // an overhead of 0.1 ms.
    const double ours = median(channel.reads) / (refreshReads().size() - 1);
    const double theirs = median(bare.reads) / (refreshReads().size() - 1);
    std::printf("per read: channel %.3f ms, bare %.3f ms, channel overhead %.3f ms\n", ours, theirs,
                ours - theirs);
    return 0;
}
