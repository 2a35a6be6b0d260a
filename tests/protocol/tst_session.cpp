// Logging in to the simulated device for every family, and what the session takes over.
#include "CommandChannel.h"
#include "ProtocolTestSupport.h"
#include "RecordingInteraction.h"
#include "Session.h"
#include "SimFixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace ProtocolTest;

namespace {
// Expected text of the one error box the session raises when it refuses the device type reported
// at login; deviceTypeAcceptance compares the recorded errors against this exact string.
const QString kUnsupported = QString::fromUtf8("当前版本不支持该设备型号！");
}

// Each slot drives a real Session over a CommandChannel against the simulated device. It then
// checks which commands and JSON bodies the device received, which boxes the RecordingInteraction
// collected, and which SessionValues the session took over.
class TestSession : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function and data row. The session is destroyed before the channel
    // because it was built from channel.get() and keeps that raw pointer.
    void cleanup();

    void loginPerFamily_data();
    void loginPerFamily();
    void unansweredLogin_data();
    void unansweredLogin();
    void refusedLogin_data();
    void refusedLogin();
    void replyToAnotherCommand_data();
    void replyToAnotherCommand();
    void deviceTypeAcceptance_data();
    void deviceTypeAcceptance();
    void versionOfWrongLength_data();
    void versionOfWrongLength();
    void sessionHeaderFollowsLogins();
    void chainFillsSessionValues();
    void logout_data();
    void logout();

private:
    // Starts the device and a session pointed at it; the family follows the profile.
    void start(const QString &profile);
    std::unique_ptr<SimFixture> sim;
    std::unique_ptr<RecordingInteraction> interaction;
    // Recreated by start for each data row and released by cleanup, so no state carries over from
    // one row to the next.
    std::unique_ptr<CommandChannel> channel;
    std::unique_ptr<Session> session;
};

void TestSession::start(const QString &profile)
{
    // The profile picks the simulated device, and with it the family that start copies into the
    // session values.
    sim = std::make_unique<SimFixture>(profile);
    QVERIFY2(sim->isRunning(), qPrintable(sim->error()));
    // A fresh recorder per row, so error and message counts start at zero. It collects boxes
    // raised while it exists without being passed to the channel or session, as roleRule in
    // tst_session_logic also shows.
    interaction = std::make_unique<RecordingInteraction>();
    channel = std::make_unique<CommandChannel>();
    // The short timeout keeps the unanswered rows quick; logout waits this same span again to
    // catch late boxes.
    channel->setTimeoutMs(kShortTimeoutMs);
    session = std::make_unique<Session>(channel.get());
    // Host, port and family come from the simulator before any login. Tests that need another
    // target or family overwrite these afterwards, as unansweredLogin and deviceTypeAcceptance do.
    session->values().host = sim->host();
    session->values().port = sim->port();
    session->values().family = sim->device().family();
}

void TestSession::cleanup()
{
    session.reset();
    channel.reset();
    interaction.reset();
    sim.reset();
}

void TestSession::loginPerFamily_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("loginKeys");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<int>("versionNumber");
    QTest::addColumn<int>("deviceType");
    // Key lists are written in sorted order because QJsonObject::keys returns keys sorted.
    const QStringList withTime = {"Command", "Family", "Password", "Time", "UserName"};
    // The version parts pack one byte each, highest first: 1<<24 | 0<<16 | 2<<8 | 20 = 0x01000214.
    // Device type 3 is taken from the login reply.
    QTest::newRow("splicer") << "splicer4" << 0 << withTime << QStringList{"Login", "GetVersion"}
                             << "1.0.2.20" << 0x01000214 << 3;
    // The decoder family sends Login alone, so the version text and number and the device type
    // keep their defaults.
    QTest::newRow("decoder") << "decoder" << 1 << withTime << QStringList{"Login"} << "" << 0 << 0;
    // The media family's login has no Time key, and its version is kept as text while the number
    // stays 0.
    QTest::newRow("media") << "media" << 2
                           << QStringList{"Command", "Family", "Password", "UserName"}
                           << QStringList{"Login", "GetVersion"} << "V2.3.1 build 20240115" << 0
                           << 0;
}

void TestSession::loginPerFamily()
{
    QFETCH(QString, profile);
    QFETCH(int, family);
    QFETCH(QStringList, loginKeys);
    QFETCH(QStringList, commands);
    QFETCH(QString, versionText);
    QFETCH(int, versionNumber);
    QFETCH(int, deviceType);
    start(profile);
    QCOMPARE(session->values().family, family);
    QVERIFY(session->login("admin", "admin"));
    QVERIFY(interaction->messages.isEmpty());
    QCOMPARE(sim->commands(), commands);
    const QJsonObject login = sim->posts("Login").value(0);
    QCOMPARE(login.keys(), loginKeys);
    // The password travels as this digest of "admin", the same value tst_session_logic checks for
    // passwordDigest.
    QCOMPARE(login.value("Password").toString(),
             QStringLiteral("21232f297a57a5a743894a0e4a801fc3"));
    QCOMPARE(login.value("Family").toInt(-1), family);
    const SessionValues &v = session->values();
    QCOMPARE(v.userName, QStringLiteral("admin"));
    QVERIFY(!v.sessionId.isEmpty());
    // The channel holds the same id and sends it in the session_id header of later requests.
    QCOMPARE(channel->sessionId(), v.sessionId);
    QCOMPARE(v.role, 0);
    QCOMPARE(v.versionText, versionText);
    QCOMPARE(v.versionNumber, versionNumber);
    QCOMPARE(v.deviceType, deviceType);
    QVERIFY(!v.connected); // the refresh, not the login, connects
}

void TestSession::unansweredLogin_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<int>("errorBoxes");
    // goesOn is the value login returns: the decoder family reports success even without an
    // answer, the other families fail. Only a refused connection raises a box; a silent device
    // raises none.
    QTest::newRow("decoder, no answer") << "decoder" << false << true << 0;
    QTest::newRow("decoder, refused connection") << "decoder" << true << true << 1;
    QTest::newRow("splicer, no answer") << "splicer4" << false << false << 0;
    QTest::newRow("splicer, refused connection") << "splicer4" << true << false << 1;
    QTest::newRow("media, no answer") << "media" << false << false << 0;
}

void TestSession::unansweredLogin()
{
    QFETCH(QString, profile);
    QFETCH(bool, closedPort);
    QFETCH(bool, goesOn);
    QFETCH(int, errorBoxes);
    start(profile);
    // A closed port makes the connection fail at once; otherwise the device ignores Login and the
    // channel gives up after kShortTimeoutMs.
    if (closedPort)
        session->values().port = ProtocolTest::closedPort();
    else
        sim->device().setNoAnswer("Login");
    QCOMPARE(session->login("admin", "admin"), goesOn);
    QCOMPARE(interaction->errors().size(), errorBoxes); // only the channel's network error box
    // A failed or unanswered login takes over no id and is never followed by GetVersion.
    QVERIFY(session->values().sessionId.isEmpty());
    QVERIFY(!sim->commands().contains("GetVersion"));
}

void TestSession::refusedLogin_data()
{
    QTest::addColumn<QString>("profile");
    QTest::newRow("splicer") << "splicer4";
    QTest::newRow("decoder") << "decoder";
    QTest::newRow("media") << "media";
}

void TestSession::refusedLogin()
{
    QFETCH(QString, profile);
    start(profile);
    // The device answers Login with a failure and this reason. The session shows the reason after
    // a fixed prefix in one error box and sends nothing after Login.
    sim->device().setFailure("Login", QString::fromUtf8("密码错误"));
    QVERIFY(!session->login("admin", "wrong"));
    QCOMPARE(interaction->errors(), QStringList{QString::fromUtf8("错误原因: 密码错误")});
    QVERIFY(session->values().sessionId.isEmpty());
    QCOMPARE(sim->commands(), QStringList{"Login"});
}

void TestSession::replyToAnotherCommand_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("splicer") << "splicer4" << false;
    QTest::newRow("decoder") << "decoder" << true;
}

void TestSession::replyToAnotherCommand()
{
    QFETCH(QString, profile);
    QFETCH(bool, goesOn);
    start(profile);
    // Login is answered with a well-formed reply that names Logout; the splicer login then fails
    // and the decoder login passes, and neither raises a box.
    sim->device().setReplyOverride("Login", R"({"Command":"Logout","Status":"Ok"})");
    QCOMPARE(session->login("admin", "admin"), goesOn);
    QVERIFY(interaction->messages.isEmpty());
}

void TestSession::deviceTypeAcceptance_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("accepted");
    // For family 0 the rows put the limit between 43 and 44 and accept 200 but not 201; the family
    // 3 and 4 rows show the same limits there.
    QTest::newRow("43") << 0 << 43 << true;
    QTest::newRow("200") << 0 << 200 << true;
    QTest::newRow("44") << 0 << 44 << false;
    QTest::newRow("201") << 0 << 201 << false;
    QTest::newRow("family 3, 44") << 3 << 44 << false;
    QTest::newRow("family 4, 201") << 4 << 201 << false;
    QTest::newRow("family 4, 200") << 4 << 200 << true;
}

void TestSession::deviceTypeAcceptance()
{
    QFETCH(int, family);
    QFETCH(int, type);
    QFETCH(bool, accepted);
    start("splicer4");
    sim->device().setFamily(family);
    sim->device().setDeviceType(type);
    // start copied the profile's original family, so the session's family is set again here to
    // match the device's new one.
    session->values().family = family;
    QCOMPARE(session->login("admin", "admin"), accepted);
    QCOMPARE(session->values().deviceType, type);
    // The login reply is taken over before the device type is checked, so the id and the type are
    // set even when login returns false.
    QVERIFY(!session->values().sessionId.isEmpty()); // taken over even when refused
    if (accepted) {
        QVERIFY(interaction->messages.isEmpty());
        QCOMPARE(sim->commands(), (QStringList{"Login", "GetVersion"}));
    } else {
        QCOMPARE(interaction->errors(), QStringList{kUnsupported});
        QCOMPARE(sim->commands(), QStringList{"Login"});
        QCOMPARE(session->values().versionNumber, 0);
    }
}

void TestSession::versionOfWrongLength_data()
{
    QTest::addColumn<QJsonArray>("version");
    QTest::newRow("three parts") << QJsonArray{1, 0, 2};
    QTest::newRow("five parts") << QJsonArray{1, 0, 2, 20, 5};
}

void TestSession::versionOfWrongLength()
{
    QFETCH(QJsonArray, version);
    start("splicer4");
    // A version array without four parts still lets login succeed but sets neither the number nor
    // the text. A later explicit queryVersion also returns true and still leaves the number at 0.
    sim->device().setVersion(version);
    QVERIFY(session->login("admin", "admin"));
    QCOMPARE(session->values().versionNumber, 0);
    QVERIFY(session->values().versionText.isEmpty());
    QVERIFY(session->queryVersion());
    QCOMPARE(session->values().versionNumber, 0);
}

void TestSession::sessionHeaderFollowsLogins()
{
    start("splicer4");
    QVERIFY(session->login("admin", "admin"));
    const QString first = session->values().sessionId;
    QVERIFY(session->login("admin", "admin"));
    const QString second = session->values().sessionId;
    QVERIFY(first != second);
    // The four requests are Login, GetVersion, Login, GetVersion, in that order.
    const auto requests = sim->requests();
    QCOMPARE(requests.size(), 4);
    // The first login carries an empty header. The second login still carries the first id,
    // because the new id only arrives in that login's reply; the GetVersion after it already uses
    // the new id.
    QCOMPARE(requests.at(0).sessionId, QByteArray()); // the first login
    QCOMPARE(requests.at(1).sessionId, first.toLatin1());
    QCOMPARE(requests.at(2).sessionId, first.toLatin1()); // a later login names the old one
    QCOMPARE(requests.at(3).sessionId, second.toLatin1());
}

void TestSession::chainFillsSessionValues()
{
    start("splicer4");
    QVERIFY(session->login("admin", "admin"));
    QCOMPARE(session->values().audioChannel, -1);
    // The device state changes after login, so the session can only learn the new audio channel
    // from the requests that follow.
    sim->device().withState([](wallsim::DeviceState &s) { s.audioChannel = 3; });
    // The spy exists before the request is sent, so the signal cannot be missed. A single
    // GetCurrentModal request ends with networkSettingsReceived, and by then the session holds the
    // device's audio channel and network fields.
    QSignalSpy network(channel.get(), &CommandChannel::networkSettingsReceived);
    QVERIFY(channel->sendGet("GetCurrentModal", false));
    QTRY_COMPARE_WITH_TIMEOUT(network.count(), 1, kTryTimeoutMs);
    const wallsim::DeviceState state = sim->device().state();
    QCOMPARE(session->values().audioChannel, 3);
    QCOMPARE(session->values().network.ip, state.network.ip);
    QCOMPARE(session->values().network.dns2, state.network.dns2);
}

void TestSession::logout_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("errors");
    // An empty failure text means the device accepts Logout; a refused Logout adds one prefixed
    // error box, and an unanswered one adds none.
    QTest::newRow("accepted") << QString() << true << QStringList();
    QTest::newRow("refused") << "busy" << true << QStringList{QString::fromUtf8("错误原因: busy")};
    QTest::newRow("never answered") << QString() << false << QStringList();
}

void TestSession::logout()
{
    QFETCH(QString, failure);
    QFETCH(bool, answered);
    QFETCH(QStringList, errors);
    start("splicer4");
    QVERIFY(session->login("admin", "admin"));
    const QString id = session->values().sessionId;
    if (!failure.isEmpty())
        sim->device().setFailure("Logout", failure);
    if (!answered)
        sim->device().setNoAnswer("Logout");
    // logout does not block, so the following checks poll until the post reaches the device.
    session->logout();
    QTRY_COMPARE_WITH_TIMEOUT(sim->posts("Logout").size(), 1, kTryTimeoutMs);
    QCOMPARE(sim->posts("Logout").at(0).value("UserName").toString(), QStringLiteral("admin"));
    // The Logout request carries the id taken over at login in its session_id header.
    QCOMPARE(sim->requests().last().sessionId, id.toLatin1());
    QTRY_COMPARE_WITH_TIMEOUT(interaction->errors(), errors, kTryTimeoutMs);
    // Waits one more channel timeout so that a late box in the unanswered row would still be
    // counted.
    QTest::qWait(kShortTimeoutMs);
    QCOMPARE(interaction->messages.size(), errors.size());
    // The session keeps its id after logout, whatever the device answered.
    QCOMPARE(session->values().sessionId, id);
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
