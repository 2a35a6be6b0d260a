// The command channel against the simulated device on loopback: URLs, headers and bodies as
// the device receives them, waiting, time-outs, the reply checks and the asynchronous chain.
#include "CommandChannel.h"
#include "Json.h"
#include "ProtocolTestSupport.h"
#include "RecordingInteraction.h"
#include "SimFixture.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace ProtocolTest;

namespace {
// The exact text the tests expect when a command sent with sendCommand gets no answer in time.
// silentDeviceTimesOut expects it once, and postNetworkErrorShowsTwoBoxes expects it as the second
// of two errors.
const QString kTimeoutMessage = QString::fromUtf8("操作失败！错误原因：网络超时。");
// The text the tests expect in front of the device's Message when sendCommand or
// sendCommandForReply rejects a reply. A reply naming another command, or a body that is not JSON,
// shows no text at all.
const QString kFailedPrefix = QString::fromUtf8("操作失败！错误原因：");
} // namespace

// Each slot runs against a fresh simulator built in init. The tests expect its request log to hold
// only what the slot itself sent, so a single sendGet yields exactly one logged request.
class TestCommandChannel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void getCarriesCommandAndParameters_data();
    void getCarriesCommandAndParameters();
    void postBodyAndHeaders();
    void sessionHeaderOnEveryRequest();
    void emptySessionHeaderOnTheWire();
    void readChecksStatus();
    void sendCommandOutcomes_data();
    void sendCommandOutcomes();
    void sendCommandForReplyReplacesObject();
    void sendCommandForReplyReportsMismatch();
    void silentDeviceTimesOut();
    void lateReplyReachesNobody();
    void postNetworkErrorShowsTwoBoxes();
    void getNetworkErrorIsSilent();
    void asyncChainDeliversEverything();
    void asyncChainGoesOnAfterFailedStatus();
    void asyncNetworkErrorIsDropped();

private:
    std::unique_ptr<SimFixture> sim;
    // Collects what the code under test shows the operator, read back through messages, errors()
    // and infos(). The tests never pass it to the channel.
    std::unique_ptr<RecordingInteraction> interaction;
    std::unique_ptr<CommandChannel> channel;
};

// The simulator is started first, and QVERIFY2 stops the slot with the simulator's own error text
// if it is not running. Only then is the channel pointed at it and given the session id that login
// returns, so every later request carries it.
void TestCommandChannel::init()
{
    sim = std::make_unique<SimFixture>();
    QVERIFY2(sim->isRunning(), qPrintable(sim->error()));
    interaction = std::make_unique<RecordingInteraction>();
    channel = std::make_unique<CommandChannel>();
    pointAt(*channel, *sim);
    channel->setSessionId(sim->login());
}

void TestCommandChannel::cleanup()
{
    // Teardown runs in reverse order of creation: the channel goes first, then the recorder, and
    // the simulator last.
    channel.reset();
    interaction.reset();
    sim.reset();
}

// Each row pairs the text handed to sendGet with the command and the single parameter the
// simulator should decode from the URL. An empty name means the row has no parameter to check. The
// odd-characters row shows that space, #, ?, %41 and + reach the device as literal text, and that
// the trailing & adds nothing to the value.
void TestCommandChannel::getCarriesCommandAndParameters_data()
{
    QTest::addColumn<QString>("commandText");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "GetVersion"
                           << "GetVersion" << QString() << QString();
    QTest::newRow("numeric parameter") << "GetScrGroupSettings&GroupId=2"
                                       << "GetScrGroupSettings"
                                       << "GroupId"
                                       << "2";
    QTest::newRow("odd characters stay text")
        << QString::fromUtf8("GetClip&Name=a b#c?d%41+e&") << "GetClip"
        << "Name" << QString::fromUtf8("a b#c?d%41+e");
    QTest::newRow("non-ASCII") << QString::fromUtf8("GetClip&Name=会议室") << "GetClip"
                               << "Name" << QString::fromUtf8("会议室");
}

void TestCommandChannel::getCarriesCommandAndParameters()
{
    QFETCH(QString, commandText);
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QByteArray reply;
    // The true argument makes the call wait for the answer, which it stores in reply. The test
    // then expects exactly one GET to /index2.html, and a reply whose Command echoes the command.
    QVERIFY(channel->sendGet(commandText, true, &reply));
    const auto requests = sim->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).verb, QStringLiteral("GET"));
    QCOMPARE(requests.at(0).path, QStringLiteral("/index2.html"));
    QCOMPARE(requests.at(0).command, command);
    // Rows without a parameter skip this check.
    if (!name.isEmpty())
        QCOMPARE(requests.at(0).params.value(name), value);
    QCOMPARE(Json::toString(Json::parseObject(reply), "Command"), command);
}

// The keys are inserted out of alphabetical order. The body must equal the indented QJsonDocument
// form, in which QJsonObject keeps its keys sorted, so Alpha comes before Command and Command
// before Language. The Content-Type must match byte for byte, including the trailing semicolon.
void TestCommandChannel::postBodyAndHeaders()
{
    QJsonObject object;
    object.insert("Command", "SetLanguage");
    object.insert("Language", 1);
    object.insert("Alpha", "first on the wire");
    QVERIFY(channel->sendCommand(object, "SetLanguage"));
    const auto requests = sim->requests();
    QCOMPARE(requests.size(), 1);
    const auto &request = requests.at(0);
    QCOMPARE(request.verb, QStringLiteral("POST"));
    QCOMPARE(request.path, QStringLiteral("/index2.html"));
    QCOMPARE(wallsim::headerValue(request.headers, "Content-Type"),
             QByteArray("text/plain; charset=utf-8;"));
    QCOMPARE(request.body, QJsonDocument(object).toJson(QJsonDocument::Indented));
    QVERIFY(request.body.indexOf("\"Alpha\"") < request.body.indexOf("\"Command\""));
    QVERIFY(request.body.indexOf("\"Command\"") < request.body.indexOf("\"Language\""));
    // A command that succeeds shows nothing to the operator.
    QVERIFY(interaction->messages.isEmpty());
}

// The first GET goes out with the session id cleared, and the device must record an empty value
// rather than the earlier id. After the id from login is restored, both the GET and the POST carry
// it as Latin-1.
void TestCommandChannel::sessionHeaderOnEveryRequest()
{
    const QString id = channel->sessionId();
    channel->setSessionId(QString());
    QVERIFY(channel->sendGet("GetVersion", true));
    channel->setSessionId(id);
    QVERIFY(channel->sendGet("GetVersion", true));
    QVERIFY(channel->sendPost(Json::serialize({{"Command", "GetVersion"}}), true));
    const auto requests = sim->requests();
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.at(0).sessionId, QByteArray());
    QCOMPARE(requests.at(1).sessionId, id.toLatin1());
    QCOMPARE(requests.at(2).sessionId, id.toLatin1());
}

void TestCommandChannel::emptySessionHeaderOnTheWire()
{
    // A raw wire capture stands in for the simulator and answers with a fixed Login reply. This
    // shows that an empty session id is still written as a header line with an empty value, not
    // left out.
    WireCapture capture(R"({"Command":"Login","Status":"Ok"})");
    channel->setPort(capture.port());
    channel->setSessionId(QString());
    QVERIFY(channel->sendPost(Json::serialize({{"Command", "Login"}}), true));
    // The captured raw request is passed as the failure text, so a mismatch prints the whole
    // request.
    QVERIFY2(capture.raw.contains("\r\nsession_id: \r\n"), capture.raw.constData());
}

// read takes a bare command name, fills reply and returns true on an Ok status. Once the simulator
// fails GetIpAddr with busy, read returns false and records exactly one error: the reason prefix
// followed by the device's message.
void TestCommandChannel::readChecksStatus()
{
    QJsonObject reply;
    QVERIFY(channel->read("GetIpAddr", &reply));
    QCOMPARE(Json::toString(reply, "IP"), QStringLiteral("192.168.1.100"));
    sim->device().setFailure("GetIpAddr", "busy");
    QVERIFY(!channel->read("GetIpAddr", &reply));
    QCOMPARE(interaction->errors(), QStringList{QString::fromUtf8("错误原因: busy")});
}

// An empty override means the simulator answers on its own. The other rows show three things. Only
// the exact string Ok passes. A refusal shows the failure prefix plus Message. A reply naming
// another command, or one that is not JSON, fails without any message.
void TestCommandChannel::sendCommandOutcomes_data()
{
    QTest::addColumn<QByteArray>("override");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("device's own answer") << QByteArray() << true << QStringList();
    QTest::newRow("lower-case ok")
        << QByteArray(R"({"Command":"SetLanguage","Status":"ok","Message":"m"})") << false
        << QStringList{kFailedPrefix + "m"};
    QTest::newRow("refused") << QByteArray(R"({"Command":"SetLanguage","Status":"Error",
        "Message":"不支持"})")
                             << false << QStringList{kFailedPrefix + QString::fromUtf8("不支持")};
    QTest::newRow("answer to another command, silently")
        << QByteArray(R"({"Command":"GetVersion","Status":"Ok"})") << false << QStringList();
    QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << false << QStringList();
}

void TestCommandChannel::sendCommandOutcomes()
{
    QFETCH(QByteArray, override);
    QFETCH(bool, ok);
    QFETCH(QStringList, errors);
    // The override is installed only for non-empty rows, so the first row exercises the
    // simulator's own SetLanguage handling.
    if (!override.isEmpty())
        sim->device().setReplyOverride("SetLanguage", override);
    QCOMPARE(channel->sendCommand({{"Command", "SetLanguage"}, {"Language", 0}}, "SetLanguage"),
             ok);
    QCOMPARE(interaction->errors(), errors);
}

// sendCommandForReply overwrites the object passed in with the device's whole reply. Afterwards
// the object holds Status and Gateway, which the request never contained.
void TestCommandChannel::sendCommandForReplyReplacesObject()
{
    QJsonObject object{{"Command", "GetIpAddr"}};
    QVERIFY(channel->sendCommandForReply(object, "GetIpAddr"));
    QCOMPARE(Json::toString(object, "Status"), QStringLiteral("Ok"));
    QCOMPARE(Json::toString(object, "Gateway"), QStringLiteral("192.168.1.1"));
}

// The reply here names a different command, yet the object is still replaced by it, so Command
// reads CloseWindow afterwards. This path is expected to show the failure prefix with the reply's
// Message.
void TestCommandChannel::sendCommandForReplyReportsMismatch()
{
    sim->device().setReplyOverride("MoveWindow",
                                   R"({"Command":"CloseWindow","Status":"Ok","Message":"wrong"})");
    QJsonObject object{{"Command", "MoveWindow"}};
    QVERIFY(!channel->sendCommandForReply(object, "MoveWindow"));
    QCOMPARE(interaction->errors(), QStringList{kFailedPrefix + "wrong"});
    QCOMPARE(Json::toString(object, "Command"), QStringLiteral("CloseWindow"));
}

// The channel time-out is shortened and the device stops answering. A waiting GET must last close
// to the full time-out, leave the caller's buffer untouched and show nothing. A raw POST is also
// silent. Only sendCommand shows the time-out message, and only once. All three time-outs together
// must still finish within kTryTimeoutMs.
void TestCommandChannel::silentDeviceTimesOut()
{
    channel->setTimeoutMs(kShortTimeoutMs);
    sim->device().setStopAnswering(true);
    QElapsedTimer clock;
    clock.start();
    QByteArray reply = "untouched";
    QVERIFY(!channel->sendGet("GetVersion", true, &reply));
    // Nine tenths allows for timers that fire slightly early; the integer arithmetic turns 250
    // into 225.
    QVERIFY(clock.elapsed() >= kShortTimeoutMs * 9 / 10);
    QCOMPARE(reply, QByteArray("untouched"));
    QVERIFY(interaction->messages.isEmpty());
    QVERIFY(!channel->sendPost(Json::serialize({{"Command", "SetLanguage"}}), true));
    QVERIFY(interaction->messages.isEmpty());
    QVERIFY(!channel->sendCommand({{"Command", "SetLanguage"}}, "SetLanguage"));
    QCOMPARE(interaction->errors(), QStringList{kTimeoutMessage});
    QVERIFY(clock.elapsed() < kTryTimeoutMs);
}

// The device answers only after twice the time-out, so the waiting GET fails first. The wait that
// follows lets the late answer arrive. It must emit no windowListReceived and show nothing.
void TestCommandChannel::lateReplyReachesNobody()
{
    channel->setTimeoutMs(kShortTimeoutMs);
    sim->device().setLatencyMs(kShortTimeoutMs * 2);
    QSignalSpy windows(channel.get(), &CommandChannel::windowListReceived);
    QVERIFY(!channel->sendGet("GetCurrentModal", true));
    QTest::qWait(kShortTimeoutMs * 3); // the answer arrives meanwhile and must be dropped
    QCOMPARE(windows.count(), 0);
    QCOMPARE(sim->commands(), QStringList{"GetCurrentModal"}); // no chain was started
    QVERIFY(interaction->messages.isEmpty());
}

// A closed port makes the POST fail with a network error. Two errors are expected: first some
// non-empty text that is not the time-out message, then the time-out message itself.
void TestCommandChannel::postNetworkErrorShowsTwoBoxes()
{
    channel->setPort(closedPort());
    QVERIFY(!channel->sendCommand({{"Command", "SetLanguage"}}, "SetLanguage"));
    const QStringList errors = interaction->errors();
    QCOMPARE(errors.size(), 2);
    QVERIFY(!errors.at(0).isEmpty());
    QVERIFY(errors.at(0) != kTimeoutMessage);
    QCOMPARE(errors.at(1), kTimeoutMessage);
}

// The same connection failure on a waiting GET returns false but shows nothing.
void TestCommandChannel::getNetworkErrorIsSilent()
{
    channel->setPort(closedPort());
    QVERIFY(!channel->sendGet("GetVersion", true));
    QVERIFY(interaction->messages.isEmpty());
}

// With false the call returns true at once. The answer to GetCurrentModal then starts a chain that
// the simulator logs in a fixed order. The test waits for networkSettingsReceived, the signal tied
// to GetIpAddr, the last command. Each signal must then have fired once with data matching the
// simulator state: the raw window reply, the audio channel as an int, and five network strings in
// the order ip, mask, gateway, dns1, dns2.
void TestCommandChannel::asyncChainDeliversEverything()
{
    QSignalSpy windows(channel.get(), &CommandChannel::windowListReceived);
    QSignalSpy audio(channel.get(), &CommandChannel::audioChannelReceived);
    QSignalSpy scenes(channel.get(), &CommandChannel::sceneListReceived);
    QSignalSpy network(channel.get(), &CommandChannel::networkSettingsReceived);
    QVERIFY(channel->sendGet("GetCurrentModal", false));
    QTRY_COMPARE_WITH_TIMEOUT(network.count(), 1, kTryTimeoutMs);
    QCOMPARE(sim->commands(),
             (QStringList{"GetCurrentModal", "GetAudioChn", "GetAllModal", "GetIpAddr"}));
    QCOMPARE(windows.count(), 1);
    QCOMPARE(windows.at(0).at(0).toJsonObject().value("Command").toString(),
             QStringLiteral("GetCurrentModal"));
    QCOMPARE(audio.count(), 1);
    QCOMPARE(audio.at(0).at(0).toInt(), sim->device().state().audioChannel);
    QCOMPARE(scenes.count(), 1);
    const auto ip = sim->device().state().network;
    QCOMPARE(network.at(0), (QVariantList{ip.ip, ip.mask, ip.gateway, ip.dns1, ip.dns2}));
    QVERIFY(interaction->messages.isEmpty());
}

// A failed status on the first reply suppresses windowListReceived and shows one reason-prefixed
// error. The three commands after it still run.
void TestCommandChannel::asyncChainGoesOnAfterFailedStatus()
{
    sim->device().setFailure("GetCurrentModal", "no walls yet");
    QSignalSpy windows(channel.get(), &CommandChannel::windowListReceived);
    QSignalSpy network(channel.get(), &CommandChannel::networkSettingsReceived);
    QVERIFY(channel->sendGet("GetCurrentModal", false));
    QTRY_COMPARE_WITH_TIMEOUT(network.count(), 1, kTryTimeoutMs);
    QCOMPARE(sim->commands(),
             (QStringList{"GetCurrentModal", "GetAudioChn", "GetAllModal", "GetIpAddr"}));
    QCOMPARE(windows.count(), 0);
    QCOMPARE(interaction->errors(), QStringList{QString::fromUtf8("错误原因: no walls yet")});
}

// Both asynchronous calls accept the request and return true. Their connection errors arrive
// during the wait and must show no message.
void TestCommandChannel::asyncNetworkErrorIsDropped()
{
    channel->setPort(closedPort());
    QVERIFY(channel->sendGet("GetCurrentModal", false));
    QVERIFY(channel->sendPost(Json::serialize({{"Command", "Logout"}}), false));
    QTest::qWait(kShortTimeoutMs);
    QVERIFY(interaction->messages.isEmpty());
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which gives the event loop that QSignalSpy, qWait
// and the QTRY macros rely on without any GUI.
QTEST_GUILESS_MAIN(TestCommandChannel)
#include "tst_command_channel.moc"
