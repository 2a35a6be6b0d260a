// Fault switches and run-time profile changes, over real HTTP; and the wallsim executable.
#include "Profiles.h"
#include "SimFixture.h"
#include "SimHttpClient.h"

#include <QJsonArray>
#include <QProcess>
#include <QtTest>

namespace {
// Also serves as the injected latency in latency(), so the elapsed-time check there compares
// against this same value.
constexpr int kSilenceMs = 300;    // long enough to tell "no answer" from an answer
// stopAfter() sets the stop point this far past the device's current uptime, so its first
// GetLanguage still lands before that point.
constexpr int kStopDelayMs = 1000; // answers still come this long after --stop-after is set
// Upper bound for destroying the fixture while three requests are held unanswered; going over it
// means shutdown waited on those connections.
constexpr int kShutdownBudgetMs = 3000;
// Shared bound for the wallsim child process to start, print its first line and exit.
constexpr int kProcessWaitMs = 5000;
} // namespace

// Each test gets a fresh in-process simulator and a client that already holds a session from
// init(). Faults are armed directly on the Device, and their effect is observed over real HTTP
// through the client.
class TestSimFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void replyFaults_data();
    void replyFaults();
    void latency();
    void noAnswerHoldsOnlyThatCommand();
    void shutdownWithHeldConnections();
    void stopAnswering();
    void stopAfter();
    void profileChangesAtRunTime();
    void portSignal();
    void requireSession();
    void executable();
    void executableRefusesBadArguments_data();
    void executableRefusesBadArguments();

private:
    QString login();
    // Owns the simulator for one test; cleanup() releases it after the client.
    std::unique_ptr<SimFixture> m_sim;
    std::unique_ptr<SimHttpClient> m_client;
};

// The client needs the fixture's base URL, so the fixture must be running first. Without the
// session id from the fixture's login, the commands below would be refused for lacking a session.
void TestSimFaults::init()
{
    m_sim = std::make_unique<SimFixture>();
    QVERIFY(m_sim->isRunning());
    m_client = std::make_unique<SimHttpClient>(m_sim->baseUrl());
    // The client keeps the session id as Latin-1 bytes, so the QString from the fixture is
    // converted here.
    m_client->sessionId = m_sim->login().toLatin1();
}

void TestSimFaults::cleanup()
{
    // The client is destroyed first, while the server it talks to still exists.
    m_client.reset();
    m_sim.reset();
}

// The "fail" and "malformed" rows leave "expected" empty because their bodies are checked by
// shape. In the override rows, "expected" is both the body the device is told to send and the body
// that must arrive byte for byte. The lower-case "ok" row shows that an override goes out
// unchanged. The "other command" row shows that the override is sent even when it names a
// different command.
void TestSimFaults::replyFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("expected"); // exact body; empty: checked per fault below
    QTest::newRow("fail") << "fail" << QByteArray();
    QTest::newRow("malformed") << "malformed" << QByteArray();
    QTest::newRow("lower-case ok")
        << "override" << QByteArray(R"({"Command":"NewWindow","Status":"ok"})");
    QTest::newRow("other command")
        << "override" << QByteArray(R"({"Command":"MoveWindow","Status":"Ok"})");
}

// Arms one fault on NewWindow, posts a NewWindow for wall 4, checks the body that comes back, then
// checks that wall 4 gained no window and that other commands still answer normally.
void TestSimFaults::replyFaults()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, expected);
    wallsim::Device &device = m_sim->device();
    // The final else handles both override rows, using the row's expected body as the override.
    if (fault == QLatin1String("fail"))
        device.setFailure(QStringLiteral("NewWindow"), QStringLiteral("没有空闲窗口"));
    else if (fault == QLatin1String("malformed"))
        device.setMalformed(QStringLiteral("NewWindow"));
    else
        device.setReplyOverride(QStringLiteral("NewWindow"), expected);
    const SimHttpClient::Answer a =
        m_client->post({{QStringLiteral("Command"), QStringLiteral("NewWindow")},
                        {QStringLiteral("WindowId"), 1},
                        {QStringLiteral("WindowRect"), QJsonArray{0, 0, 100, 100}},
                        {QStringLiteral("VideoId"), 1},
                        {QStringLiteral("ScreenGroup"), 4}});
    // Every fault is carried in the body, so the HTTP status stays 200 in all four rows.
    QCOMPARE(a.status, 200);
    if (fault == QLatin1String("fail")) {
        QCOMPARE(a.json().value(QStringLiteral("Status")).toString(), QStringLiteral("Error"));
        QCOMPARE(a.json().value(QStringLiteral("Message")).toString(),
                 QStringLiteral("没有空闲窗口"));
    } else if (fault == QLatin1String("malformed")) {
        // A malformed reply is recognised only by the JSON parser failing on the body.
        QJsonParseError error;
        QJsonDocument::fromJson(a.body, &error);
        QVERIFY(error.error != QJsonParseError::NoError);
    } else {
        QCOMPARE(a.body, expected);
    }
    // The faulty command changed nothing; other commands still work.
    QVERIFY(device.windows(4).isEmpty());
    // GetVersion is answered normally while the NewWindow fault is still armed, which shows that
    // faults apply per command.
    QCOMPARE(m_client->get(QStringLiteral("GetVersion")).json().value(QStringLiteral("Status")),
             QJsonValue(QStringLiteral("Ok")));
    // With all faults cleared, a read of wall 4 must still return 200.
    device.clearFaults();
    QCOMPARE(m_client->get(QStringLiteral("GetCurrentModal&ScreenGroup=4")).status, 200);
}

// With latency set to kSilenceMs (300 ms), the reply must still finish but no sooner: elapsedMs =
// 290 fails and 310 passes. The message prints the measured time.
void TestSimFaults::latency()
{
    m_sim->device().setLatencyMs(kSilenceMs);
    const SimHttpClient::Answer a = m_client->get(QStringLiteral("GetLanguage"));
    QVERIFY(a.finished);
    QVERIFY2(a.elapsedMs >= kSilenceMs, qPrintable(QString::number(a.elapsedMs)));
    QCOMPARE(a.json().value(QStringLiteral("Status")).toString(), QStringLiteral("Ok"));
}

// The held command times out after kSilenceMs. A different command on the same client completes
// meanwhile. The command log records the held request exactly once, which shows the device
// received it and chose not to reply.
void TestSimFaults::noAnswerHoldsOnlyThatCommand()
{
    m_sim->device().setNoAnswer(QStringLiteral("GetZelActiveVideo"));
    QVERIFY(!m_client->get(QStringLiteral("GetZelActiveVideo"), kSilenceMs).finished);
    QVERIFY(m_client->get(QStringLiteral("GetVideoState")).finished);
    QCOMPARE(m_sim->commands().count(QStringLiteral("GetZelActiveVideo")), 1);
}

// Three plain QNetworkAccessManager requests are used instead of the blocking client, so that all
// three are in flight at the same moment the fixture is destroyed.
void TestSimFaults::shutdownWithHeldConnections()
{
    m_sim->device().setNoAnswer(QStringLiteral("GetVersion"));
    QNetworkAccessManager nam;
    QList<QNetworkReply *> replies;
    for (int i = 0; i < 3; ++i)
        replies << nam.get(QNetworkRequest(
            QUrl(m_sim->baseUrl() + QStringLiteral("/index2.html?Command=GetVersion"))));
    // Shutdown starts only after the device has logged all three requests; otherwise some might
    // not reach the server and the test would not exercise held connections.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->commands().count(QStringLiteral("GetVersion")), 3,
                              SimHttpClient::kWaitMs);
    QElapsedTimer clock;
    clock.start();
    // Destroying the fixture must finish within kShutdownBudgetMs even though three requests are
    // still held.
    m_sim.reset();
    QVERIFY2(clock.elapsed() < kShutdownBudgetMs, qPrintable(QString::number(clock.elapsed())));
    // The held requests end without a device answer.
    for (QNetworkReply *r : replies) {
        QTRY_VERIFY_WITH_TIMEOUT(r->isFinished(), SimHttpClient::kWaitMs);
        QVERIFY(r->error() != QNetworkReply::NoError);
        QVERIFY(QJsonDocument::fromJson(r->readAll()).isNull());
    }
    qDeleteAll(replies);
}

// Unlike setNoAnswer, this switch covers the whole device. A command and an echo-picture download
// both go unanswered, and switching it off makes the same client succeed again.
void TestSimFaults::stopAnswering()
{
    m_sim->device().setStopAnswering(true);
    QVERIFY(!m_client->get(QStringLiteral("GetLanguage"), kSilenceMs).finished);
    QNetworkRequest request(QUrl(m_sim->baseUrl() + QStringLiteral("/echo/1.jpg")));
    QVERIFY(!m_client->send(request, "GET", QByteArray(), kSilenceMs).finished);
    m_sim->device().setStopAnswering(false);
    QVERIFY(m_client->get(QStringLiteral("GetLanguage")).finished);
}

// The stop point is uptime plus kStopDelayMs, for example 5000 + 1000 = 6000 ms. The first
// GetLanguage arrives before that and is answered. Later requests are retried until one goes
// unanswered, within kWaitMs.
void TestSimFaults::stopAfter()
{
    wallsim::Device &device = m_sim->device();
    device.setStopAfterMs(device.uptimeMs() + kStopDelayMs);
    QVERIFY(m_client->get(QStringLiteral("GetLanguage")).finished);
    QTRY_VERIFY_WITH_TIMEOUT(!m_client->get(QStringLiteral("GetLanguage"), kSilenceMs).finished,
                             SimHttpClient::kWaitMs);
}

// Device type, version and login flags are changed before the Login, because the Login reply and
// GetVersion report them as they are at that moment.
void TestSimFaults::profileChangesAtRunTime()
{
    wallsim::Device &device = m_sim->device();
    device.setDeviceType(44);
    device.setVersion(QJsonArray{1, 2, 3});
    device.setLoginFlag(QStringLiteral("ShowPreview"), 0);
    device.removeLoginFlag(QStringLiteral("AudioId"));
    const QJsonObject reply =
        m_client
            ->post({{QStringLiteral("Command"), QStringLiteral("Login")},
                    {QStringLiteral("UserName"), QStringLiteral("admin")},
                    {QStringLiteral("Password"), wallsim::passwordDigest(QStringLiteral("admin"))},
                    {QStringLiteral("Family"), 0},
                    {QStringLiteral("Time"), QStringLiteral("2026-01-01 10:00")}})
            .json();
    QCOMPARE(reply.value(QStringLiteral("DeviceType")).toInt(), 44);
    QCOMPARE(reply.value(QStringLiteral("ShowPreview")).toInt(), 0);
    QVERIFY(!reply.contains(QStringLiteral("AudioId")));
    // GetVersion reports the version array set above instead of the profile's.
    QCOMPARE(m_client->get(QStringLiteral("GetVersion")).json().value(QStringLiteral("Version")),
             QJsonValue(QJsonArray{1, 2, 3}));
    // Family 1 is sent through device.command rather than HTTP. Its Login reply still carries a
    // SessionId but has no DeviceType.
    device.setFamily(1);
    const QJsonObject decoder = device.command(
        QStringLiteral("Login"),
        {{QStringLiteral("UserName"), QStringLiteral("admin")},
         {QStringLiteral("Password"), wallsim::passwordDigest(QStringLiteral("admin"))},
         {QStringLiteral("Family"), 1},
         {QStringLiteral("Time"), QStringLiteral("x")}});
    QVERIFY(decoder.contains(QStringLiteral("SessionId")));
    QVERIFY(!decoder.contains(QStringLiteral("DeviceType")));
}

void TestSimFaults::portSignal()
{
    // Walks CardState, then SubList, then PortList to find the port whose Id matches, and returns
    // its VideoMode. It returns -1 when no port has that Id.
    const auto portMode = [this](int id) {
        const QJsonArray cards = m_client->get(QStringLiteral("GetVideoState"))
                                     .json()
                                     .value(QStringLiteral("CardState"))
                                     .toArray();
        for (const QJsonValue &c : cards)
            for (const QJsonValue &s : c.toObject().value(QStringLiteral("SubList")).toArray())
                for (const QJsonValue &p : s.toObject().value(QStringLiteral("PortList")).toArray())
                    if (p.toObject().value(QStringLiteral("Id")).toInt() == id)
                        return p.toObject().value(QStringLiteral("VideoMode")).toInt();
        return -1;
    };
    // The test expects a VideoMode of at most 43 while a port has a signal and exactly 44 after
    // the signal is removed.
    QVERIFY(portMode(3) <= 43);
    QVERIFY(m_sim->device().setPortSignal(3, false));
    QCOMPARE(portMode(3), 44);
    QVERIFY(!m_sim->device().hasSignal(3));
    QVERIFY(m_sim->device().setPortSignal(16, true));
    QVERIFY(portMode(16) <= 43);
    // There is no port 99, so setPortSignal reports false.
    QVERIFY(!m_sim->device().setPortSignal(99, true));
}

// Without a session, a command gets Status "Error" and a download gets 403. After
// setRequireSession(false), both succeed without a session. A stale session id that is actually
// sent is still rejected, even with the requirement off.
void TestSimFaults::requireSession()
{
    m_client->sendSession = false;
    QCOMPARE(m_client->get(QStringLiteral("GetLanguage")).json().value(QStringLiteral("Status")),
             QJsonValue(QStringLiteral("Error")));
    QCOMPARE(m_client->download(QStringLiteral("/echo/1.jpg")).status, 403);
    m_sim->device().setRequireSession(false);
    QCOMPARE(m_client->get(QStringLiteral("GetLanguage")).json().value(QStringLiteral("Status")),
             QJsonValue(QStringLiteral("Ok")));
    QCOMPARE(m_client->download(QStringLiteral("/echo/1.jpg")).status, 200);
    m_client->sendSession = true;
    m_client->sessionId = "stale";
    QCOMPARE(m_client->get(QStringLiteral("GetLanguage")).json().value(QStringLiteral("Status")),
             QJsonValue(QStringLiteral("Error")));
}

// Runs the real wallsim binary next to the test executable on port 0, with faults given as
// command-line switches. The chosen port is read from the first line of output.
void TestSimFaults::executable()
{
    QProcess wallsim;
    wallsim.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/wallsim"));
    // --fail takes COMMAND=MESSAGE, here making GetLanguage fail with "Busy now". --malformed
    // makes GetIpAddr reply with broken JSON.
    wallsim.setArguments({"--port", "0", "--no-discovery", "--profile", "media", "--fail",
                          "GetLanguage=Busy now", "--malformed", "GetIpAddr"});
    wallsim.start();
    QVERIFY(wallsim.waitForStarted(kProcessWaitMs));
    QVERIFY(wallsim.waitForReadyRead(kProcessWaitMs));
    const QByteArray first = wallsim.readLine().trimmed();
    QVERIFY2(first.startsWith("listening on "), first);
    // mid(13) skips the 13 characters of "listening on " and leaves only the port number.
    SimHttpClient client(
        QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(first.mid(13))));
    // This Login sends Family 2 and no Time field.
    const QJsonObject login =
        client
            .post({{QStringLiteral("Command"), QStringLiteral("Login")},
                   {QStringLiteral("UserName"), QStringLiteral("admin")},
                   {QStringLiteral("Password"), wallsim::passwordDigest(QStringLiteral("admin"))},
                   {QStringLiteral("Family"), 2}})
            .json();
    client.sessionId = login.value(QStringLiteral("SessionId")).toString().toLatin1();
    QVERIFY(!login.contains(QStringLiteral("DeviceType"))); // family 2
    // The version string comes from the media profile chosen with --profile.
    QCOMPARE(client.get(QStringLiteral("GetVersion")).json().value(QStringLiteral("Version")),
             QJsonValue(QStringLiteral("V2.3.1 build 20240115")));
    // The message given to --fail is returned in the reply's Message field.
    QCOMPARE(client.get(QStringLiteral("GetLanguage")).json().value(QStringLiteral("Message")),
             QJsonValue(QStringLiteral("Busy now")));
    // The reply from --malformed gives an empty object from json().
    QVERIFY(client.get(QStringLiteral("GetIpAddr")).json().isEmpty());
    // The test expects the process to exit normally after terminate().
    wallsim.terminate();
    QVERIFY(wallsim.waitForFinished(kProcessWaitMs));
    QCOMPARE(wallsim.exitStatus(), QProcess::NormalExit);
}

// "message" is a substring that must appear on stderr. An unknown profile gives output that
// mentions the profile name splicer4. A --fail value without '=' gives output with the
// COMMAND=MESSAGE form. A port of 70000 is above 65535.
void TestSimFaults::executableRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("unknown profile") << QStringList{"--profile", "nope"} << QByteArray("splicer4");
    QTest::newRow("bad fail switch")
        << QStringList{"--fail", "GetLanguage"} << QByteArray("COMMAND=MESSAGE");
    QTest::newRow("bad port") << QStringList{"--port", "70000"} << QByteArray("--port");
}

// Every bad row must make wallsim exit with code 2. --no-discovery is added to every row's
// arguments.
void TestSimFaults::executableRefusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    QProcess wallsim;
    wallsim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/wallsim"),
                  arguments + QStringList{"--no-discovery"});
    QVERIFY(wallsim.waitForFinished(kProcessWaitMs));
    QCOMPARE(wallsim.exitCode(), 2);
    QVERIFY(wallsim.readAllStandardError().contains(message));
}

QTEST_MAIN(TestSimFaults)
#include "tst_simfaults.moc"
