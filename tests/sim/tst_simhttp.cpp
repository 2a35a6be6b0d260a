// The device over real HTTP: sessions, the refresh reads, windows, the file area, the echo
// picture, bad input and the request log.
#include "Profiles.h"
#include "SimFixture.h"
#include "SimHttpClient.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

// Each test starts a fresh simulator and a client with no session. Tests that need one call
// login(), which stores the SessionId from the reply.
class TestSimHttp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loginAndRefresh();
    void sessionRequired_data();
    void sessionRequired();
    void windowsRoundTrip();
    void badInput_data();
    void badInput();
    void chunkedUpload();
    void percentEncodedNames();
    void traversalRefused_data();
    void traversalRefused();
    void uploadLimits();
    void echoPicture();
    void requestLogs();

private:
    void login();
    std::unique_ptr<SimFixture> m_sim;
    std::unique_ptr<SimHttpClient> m_client;
};

void TestSimHttp::init()
{
    m_sim = std::make_unique<SimFixture>();
    // If the fixture fails to start, its error text is printed.
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->error()));
    m_client = std::make_unique<SimHttpClient>(m_sim->baseUrl());
}

void TestSimHttp::cleanup()
{
    m_client.reset();
    m_sim.reset();
}

// Logs in as admin with Family 0 and stores the returned session id on the client for all later
// requests.
void TestSimHttp::login()
{
    const SimHttpClient::Answer a = m_client->post(
        {{QStringLiteral("Command"), QStringLiteral("Login")},
         {QStringLiteral("UserName"), QStringLiteral("admin")},
         {QStringLiteral("Password"), wallsim::passwordDigest(QStringLiteral("admin"))},
         {QStringLiteral("Family"), 0},
         {QStringLiteral("Time"), QStringLiteral("2026-01-01 10:00")}});
    QCOMPARE(a.json().value(QStringLiteral("Status")).toString(), QStringLiteral("Ok"));
    m_client->sessionId = a.json().value(QStringLiteral("SessionId")).toString().toLatin1();
    QVERIFY(!m_client->sessionId.isEmpty());
}

// Each pair is the GET command text, possibly with "&"-separated parameters, and a key the reply
// must contain. The echoed Command is the part before the first '&'.
void TestSimHttp::loginAndRefresh()
{
    login();
    const QList<QPair<QString, QString>> reads{{"GetVersion", "Version"},
                                               {"GetLanguage", "Language"},
                                               {"GetScrGroupSettings&GroupId=2", "PhyWidth"},
                                               {"GetZELVOList&ScrGroup=1", "VOList"},
                                               {"GetErrorPortList", "ErrorPortNoList"},
                                               {"GetMatrixPortList", "MatrixPortList"},
                                               {"GetScrControl", "ShowBgPic"},
                                               {"GetZELOSD", "BgColor"},
                                               {"GetQuickSwitch", "Control"},
                                               {"GetCurrentModal", "MainScrList"},
                                               {"GetAudioChn", "AudioChn"},
                                               {"GetAllModal", "ModalList"},
                                               {"GetIpAddr", "Gateway"},
                                               {"IsShowDisplay", "IsShowDisplay"},
                                               {"GetPreviewURL&ScreenGroup=1", "URL"},
                                               {"GetZelActiveVideo", "VideoList"},
                                               {"GetVideoState", "CardState"}};
    for (const auto &read : reads) {
        const QJsonObject reply = m_client->get(read.first).json();
        QCOMPARE(reply.value(QStringLiteral("Command")).toString(),
                 read.first.section(QLatin1Char('&'), 0, 0));
        QCOMPARE(reply.value(QStringLiteral("Status")).toString(), QStringLiteral("Ok"));
        QVERIFY2(reply.contains(read.second), qPrintable(read.first));
    }
    const QJsonObject group = m_client->get(QStringLiteral("GetScrGroupSettings&GroupId=1")).json();
    // Group settings come back as arrays: wall 1 has two physical columns and is enabled.
    QCOMPARE(group.value(QStringLiteral("PhyCols")).toArray().first().toInt(), 2);
    QCOMPARE(group.value(QStringLiteral("Enable")).toArray().first().toBool(), true);
    // The profile reports 16 active video entries.
    QCOMPARE(m_client->get(QStringLiteral("GetZelActiveVideo"))
                 .json()
                 .value(QStringLiteral("VideoList"))
                 .toArray()
                 .size(),
             16);
}

// "live" keeps the session from login(). The other rows replace it with no id or an unknown one.
void TestSimHttp::sessionRequired_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<bool>("ok");
    QTest::newRow("live") << QByteArray("live") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("stale") << QByteArray("deadbeef") << false;
}

void TestSimHttp::sessionRequired()
{
    QFETCH(QByteArray, session);
    QFETCH(bool, ok);
    login();
    if (session != "live")
        m_client->sessionId = session;
    const QJsonObject reply =
        m_client
            ->post({{QStringLiteral("Command"), QStringLiteral("CloseWindow")},
                    {QStringLiteral("WindowId"), -1},
                    {QStringLiteral("ScreenGroup"), 1}})
            .json();
    // CloseWindow -1 empties wall 1 only when the session is accepted. A refused request leaves
    // the profile's windows in place.
    QCOMPARE(reply.value(QStringLiteral("Status")).toString() == QLatin1String("Ok"), ok);
    QCOMPARE(m_sim->device().windows(1).isEmpty(), ok);
    if (!ok)
        QVERIFY(!reply.value(QStringLiteral("Message")).toString().isEmpty());
}

// Creates a full-size window on wall 3 and moves it so that it sticks out past the right edge. The
// reply and GetCurrentModal must both show the right value cut to 3840. The fixture's post log
// keeps the request body as it was sent.
void TestSimHttp::windowsRoundTrip()
{
    login();
    QJsonObject nw{{QStringLiteral("Command"), QStringLiteral("NewWindow")},
                   {QStringLiteral("WindowId"), 4242},
                   {QStringLiteral("WindowRect"), QJsonArray{0, 0, 1920, 1080}},
                   {QStringLiteral("Type"), QStringLiteral("LocalVideo")},
                   {QStringLiteral("WindowName"), QStringLiteral("Camera 3")},
                   {QStringLiteral("VideoId"), 3},
                   {QStringLiteral("ScreenGroup"), 3}};
    QCOMPARE(m_client->post(nw).json().value(QStringLiteral("Status")).toString(),
             QStringLiteral("Ok"));
    const QJsonObject move =
        m_client
            ->post({{QStringLiteral("Command"), QStringLiteral("MoveWindow")},
                    {QStringLiteral("WindowId"), 4242},
                    {QStringLiteral("WindowRect"), QJsonArray{3000, 100, 4000, 500}},
                    {QStringLiteral("SetTopMost"), true},
                    {QStringLiteral("ScreenGroup"), 3}})
            .json();
    QCOMPARE(move.value(QStringLiteral("WindowRect")).toArray(),
             QJsonArray({3000, 100, 3840, 500}));
    const QJsonArray list = m_client->get(QStringLiteral("GetCurrentModal&ScreenGroup=3"))
                                .json()
                                .value(QStringLiteral("MainScrList"))
                                .toArray();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().toObject().value(QStringLiteral("WindowId")).toInt(), 4242);
    QCOMPARE(list.first().toObject().value(QStringLiteral("WindowRect")).toArray(),
             QJsonArray({3000, 100, 3840, 500}));
    QCOMPARE(
        m_sim->posts(QStringLiteral("NewWindow")).first().value(QStringLiteral("WindowId")).toInt(),
        4242);
}

// The oversized row sends 1100 × 1024 = 1,126,400 bytes of padding, which is more than the
// 1,048,576-byte limit. The GET rows give the command text that follows "Command=".
void TestSimHttp::badInput_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QByteArray>("payload"); // POST body or GET command text
    QTest::addColumn<QString>("message");
    QTest::newRow("not json") << QByteArray("POST") << QByteArray("{\"Command\": \"CloseWindow\",")
                              << "not a JSON object";
    QTest::newRow("json array") << QByteArray("POST") << QByteArray("[1,2]") << "not a JSON object";
    QTest::newRow("no command") << QByteArray("POST") << QByteArray(R"({"WindowId":-1})")
                                << "no \"Command\"";
    QTest::newRow("command not text")
        << QByteArray("POST") << QByteArray(R"({"Command":7})") << "no \"Command\"";
    QTest::newRow("unknown command") << QByteArray("POST") << QByteArray(R"({"Command":"Explode"})")
                                     << "Unknown command \"Explode\"";
    QTest::newRow("oversized") << QByteArray("POST")
                               << QByteArray(R"({"Command":"CloseWindow","Pad":")") +
                                      QByteArray(1100 * 1024, 'x') + QByteArray("\"}")
                               << "at most 1048576 bytes";
    QTest::newRow("unknown GET") << QByteArray("GET") << QByteArray("Nothing") << "Unknown command";
    QTest::newRow("GET without command") << QByteArray("GET") << QByteArray("") << "No command";
    QTest::newRow("mistyped parameter")
        << QByteArray("GET") << QByteArray("GetScrGroupSettings&GroupId=two")
        << "must be an integer";
    QTest::newRow("wall out of range")
        << QByteArray("GET") << QByteArray("GetCurrentModal&ScreenGroup=9")
        << "Screen group 9 does not exist";
}

// Takes a snapshot of wall 1, sends the bad request, and expects HTTP 200 with a non-Ok Status and
// the given message. Wall 1 must be unchanged afterwards. Failure output is cut to 200 bytes
// because of the oversized row.
void TestSimHttp::badInput()
{
    QFETCH(QByteArray, verb);
    QFETCH(QByteArray, payload);
    QFETCH(QString, message);
    login();
    const QString before =
        QString::fromUtf8(m_client->get(QStringLiteral("GetCurrentModal&ScreenGroup=1")).body);
    const SimHttpClient::Answer a =
        verb == "GET" ? m_client->get(QString::fromLatin1(payload)) : m_client->postRaw(payload);
    QCOMPARE(a.status, 200);
    const QJsonObject reply = a.json();
    QVERIFY(reply.value(QStringLiteral("Status")).toString() != QLatin1String("Ok"));
    QVERIFY2(reply.value(QStringLiteral("Message")).toString().contains(message), a.body.left(200));
    QCOMPARE(QString::fromUtf8(m_client->get(QStringLiteral("GetCurrentModal&ScreenGroup=1")).body),
             before);
}

// The first chunk of 1,024,000 bytes goes at offset 0, and the second chunk of 4 bytes at offset
// 1,024,000. The download must return both chunks joined.
void TestSimHttp::chunkedUpload()
{
    login();
    const QByteArray first(1024000, 'a');
    const QByteArray second("tail");
    QCOMPARE(m_client->upload(QStringLiteral("/Modals/Scene1.jpg"), 0, first).status, 200);
    QCOMPARE(m_client->upload(QStringLiteral("/Modals/Scene1.jpg"), first.size(), second).status,
             200);
    const SimHttpClient::Answer got = m_client->download(QStringLiteral("/Modals/Scene1.jpg"));
    QCOMPARE(got.status, 200);
    QCOMPARE(got.body, first + second);
    QCOMPARE(m_client->download(QStringLiteral("/Modals/None.jpg")).status, 404);
    // Entry 0 of the request log is the login POST, so entries 1 and 2 are the two upload chunks.
    // curLength is the second chunk's length of 4.
    const auto log = m_sim->requests();
    QCOMPARE(log.at(1).headers.value("offset"), QByteArray("0"));
    QCOMPARE(log.at(2).headers.value("curLength"), QByteArray("4"));
}

void TestSimHttp::percentEncodedNames()
{
    login();
    // Clients percent-encode spaces, '#', '?', '%' and non-ASCII; the device decodes once.
    QCOMPARE(m_client->upload(QStringLiteral("/Modals/%E6%97%A9%20%231%3F%25.mvc"), 0, "x").status,
             200);
    // Decoded once, %20 becomes a space, %23 becomes '#', %3F becomes '?' and %25 becomes '%',
    // giving the name checked here.
    QVERIFY(m_sim->device().files().exists(QStringLiteral("/Modals/早 #1?%.mvc")));
    QCOMPARE(m_client->download(QStringLiteral("/Modals/%E6%97%A9%20%231%3F%25.mvc")).body,
             QByteArray("x"));
}

// %2e is '.', %2f is '/' and %5c is '\\', so each target spells a way out of the file root.
void TestSimHttp::traversalRefused_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("dots") << QByteArray("/../secret.txt");
    QTest::newRow("encoded dots") << QByteArray("/%2e%2e/secret.txt");
    QTest::newRow("encoded slash") << QByteArray("/Modals%2f..%2f..%2fsecret.txt");
    QTest::newRow("mixed") << QByteArray("/Modals/.%2e/.%2E/secret.txt");
    QTest::newRow("backslash") << QByteArray("/..%5csecret.txt");
}

void TestSimHttp::traversalRefused()
{
    QFETCH(QByteArray, target);
    // A file right next to the root that must stay out of reach.
    const QString root = m_sim->device().files().root();
    // The root's parent directory sits just outside the file area.
    QFile secret(root + QStringLiteral("/../secret.txt"));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    const int status = SimHttpClient::rawStatus(m_sim->port(), target);
    // The file is removed before the check, because a failing QVERIFY2 returns at once and would
    // otherwise leave the file behind.
    secret.remove();
    QVERIFY2(status == 403 || status == 400, qPrintable(QString::number(status)));
}

// With limits of 1000 bytes per chunk and 1500 per file, a 1001-byte chunk is refused and a
// 1000-byte chunk is accepted. A further 600 bytes at offset 1000 would make 1600 > 1500, so that
// is refused as well.
void TestSimHttp::uploadLimits()
{
    login();
    m_sim->device().files().setLimits(1000, 1500);
    const SimHttpClient::Answer chunk =
        m_client->upload(QStringLiteral("/BGPics/background_1.jpg"), 0, QByteArray(1001, 'x'));
    QCOMPARE(chunk.status, 413);
    QVERIFY(chunk.json()
                .value(QStringLiteral("Message"))
                .toString()
                .contains(QLatin1String("at most 1000 bytes per chunk")));
    QCOMPARE(m_client->upload(QStringLiteral("/BGPics/background_1.jpg"), 0, QByteArray(1000, 'x'))
                 .status,
             200);
    const SimHttpClient::Answer file =
        m_client->upload(QStringLiteral("/BGPics/background_1.jpg"), 1000, QByteArray(600, 'x'));
    QCOMPARE(file.status, 413);
    QVERIFY(file.json()
                .value(QStringLiteral("Message"))
                .toString()
                .contains(QLatin1String("at most 1500 bytes per file")));
    // Writing at offset 5 into a file that has not been uploaded yet gets 409.
    QCOMPARE(m_client->upload(QStringLiteral("/BGPics/x.jpg"), 5, "late").status, 409);
}

// The preview URL for wall 2 serves a JPEG whose size matches the third and fourth entries of the
// preview Rect.
void TestSimHttp::echoPicture()
{
    login();
    const QJsonObject preview = m_client->get(QStringLiteral("GetPreviewURL&ScreenGroup=2")).json();
    const SimHttpClient::Answer a =
        m_client->download(preview.value(QStringLiteral("URL")).toString());
    QCOMPARE(a.status, 200);
    QCOMPARE(a.contentType, QByteArray("image/jpeg"));
    QImage image;
    QVERIFY(image.loadFromData(a.body, "JPG"));
    const QJsonArray rect = preview.value(QStringLiteral("Rect")).toArray();
    QCOMPARE(image.size(), QSize(rect.at(2).toInt(), rect.at(3).toInt()));
    // Closing the windows of wall 2 changes the next picture.
    m_sim->device().command(QStringLiteral("CloseWindow"),
                            {{QStringLiteral("WindowId"), -1}, {QStringLiteral("ScreenGroup"), 2}});
    // The picture reflects the wall's current windows, so its bytes change after the windows
    // close.
    QVERIFY(m_client->download(QStringLiteral("/echo/2.jpg")).body != a.body);
    // There is no wall 7, so 404. A stale session then gets 403.
    QCOMPARE(m_client->download(QStringLiteral("/echo/7.jpg")).status, 404);
    m_client->sessionId = "stale";
    QCOMPARE(m_client->download(QStringLiteral("/echo/2.jpg")).status, 403);
}

// The command log holds only Login and GetScrGroupSettings, because init() does not log in.
void TestSimHttp::requestLogs()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(m_sim->device().setLogFile(dir.filePath(QStringLiteral("wallsim.log")), &error));
    login();
    m_client->get(QStringLiteral("GetScrGroupSettings&GroupId=3"));
    QCOMPARE(m_sim->commands(), QStringList({"Login", "GetScrGroupSettings"}));
    const SimFixture::Request read = m_sim->requests().last();
    QCOMPARE(read.verb, QStringLiteral("GET"));
    QCOMPARE(read.params.value(QStringLiteral("GroupId")), QStringLiteral("3"));
    QCOMPARE(read.sessionId, m_client->sessionId);
    QCOMPARE(
        m_sim->posts(QStringLiteral("Login")).first().value(QStringLiteral("UserName")).toString(),
        QStringLiteral("admin"));
    QFile log(dir.filePath(QStringLiteral("wallsim.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // trimmed() drops the final newline, so the split gives exactly one entry per request.
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    // The Login POST was sent before any session existed, so its line shows "session=-".
    QVERIFY(lines.at(0).contains(" POST Login params=- session=-"));
    QVERIFY(lines.at(1).contains(
        " GET GetScrGroupSettings params=GroupId=3 session=" + m_client->sessionId + " body=0"));
    // clearLog() empties the fixture's request list.
    m_sim->clearLog();
    QVERIFY(m_sim->requests().isEmpty());
}

QTEST_MAIN(TestSimHttp)
#include "tst_simhttp.moc"
