// The feature commands beyond the login refresh: scenes, tours, captions, matrix, users,
// network, screen geometry, power, cameras, cropping. One row per change, read back.
#include "CommandTable.h"
#include "Profiles.h"

#include <QJsonDocument>
#include <QtTest>

using namespace wallsim;

// Runs commands straight against a DeviceState through runCommand, with no HTTP. Each row changes
// one thing and then reads it back with a Get command.
class TestSimFeatures : public QObject
{
    Q_OBJECT
private slots:
    void changeAndReadBack_data();
    void changeAndReadBack();
    void sceneRestoresWindows();
    void operatorIsNotAdministrator();
};

namespace {

// Builds a new state from the splicer4 profile on each call, so no row or test sees changes made
// by another.
DeviceState splicer()
{
    DeviceState s;
    QString error;
    loadProfile(QStringLiteral("splicer4"), &s, &error);
    return s;
}

// The args text is parsed as JSON. Text that is not a JSON object becomes an empty object. The
// caller counts as having a session only when a non-empty session is passed.
QJsonObject run(DeviceState &s, const QString &command, const QString &args,
                const QString &session = QString())
{
    return runCommand(s, command, QJsonDocument::fromJson(args.toUtf8()).object(),
                      Caller{!session.isEmpty(), session});
}

// Follows "Key/index/Key" through a reply; numbers and booleans come back as text.
QString pick(const QJsonObject &reply, const QString &path)
{
    // Starts from the whole reply object and goes one path part at a time.
    QJsonValue v = reply;
    for (const QString &part : path.split(QLatin1Char('/'))) {
        bool isIndex = false;
        // A part that parses as an integer is used as an array index, and any other part as an
        // object key. For example, "MainScrList/0/WindowId" takes key, then index 0, then key.
        const int index = part.toInt(&isIndex);
        v = isIndex ? v.toArray().at(index) : v.toObject().value(part);
    }
    // Arrays are returned as compact JSON text, so [2,5] compares as "[2,5]".
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    // A value that does not exist, such as a missing key or an index past the end, comes back as
    // "-". Strings are returned as they are, and other values go through toInt.
    return v.isString()      ? v.toString()
           : v.isUndefined() ? QStringLiteral("-")
                             : QString::number(v.toInt());
}

} // namespace

// Each row gives a command, its JSON args, and whether Status must be "Ok". A read command is then
// run, and the value at the pick() path must match "expected". Rows that expect failure also check
// that nothing changed. "no name" shows wall 2 starting with only Overview, and "remove unknown
// scene" shows group 1 keeping Morning and Briefing. "matrix, unknown port" shows port 2 keeping
// video 2.
void TestSimFeatures::changeAndReadBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("read"); // command with its arguments as JSON after a space
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // Shared read-back for the three user rows.
    const QString users = QStringLiteral("GetAllUsers {}");
    QTest::newRow("save scene") << "SaveModal"
                                << R"({"ScreenGroup":2,"ModalName":"Night"})" << true
                                << R"(GetAllModal {"ScreenGroup":2})"
                                << "ModalList"
                                << R"(["Overview","Night"])";
    QTest::newRow("save scene, no name")
        << "SaveModal"
        << R"({"ScreenGroup":2,"ModalName":""})" << false << R"(GetAllModal {"ScreenGroup":2})"
        << "ModalList"
        << R"(["Overview"])";
    QTest::newRow("remove scene") << "RemoveModal"
                                  << R"({"ScreenGroup":1,"ModalName":"Morning"})" << true
                                  << "GetAllModal {}"
                                  << "ModalList"
                                  << R"(["Briefing"])";
    QTest::newRow("remove unknown scene")
        << "RemoveModal"
        << R"({"ScreenGroup":1,"ModalName":"Noon"})" << false << "GetAllModal {}"
        << "ModalList"
        << R"(["Morning","Briefing"])";
    // Loading a scene that does not exist leaves wall 1's first window as 101.
    QTest::newRow("load unknown scene")
        << "LoadModal"
        << R"({"ScreenGroup":1,"ModalName":"x"})" << false << "GetCurrentModal {}"
        << "MainScrList/0/WindowId"
        << "101";
    QTest::newRow("start tour")
        << "SetQuickSwitch"
        << R"({"Control":1,"ModalList":[{"Name":"Morning","TimeInSeconds":5}]})" << true
        << "GetQuickSwitch {}"
        << "ModalList/0/TimeInSeconds"
        << "5";
    QTest::newRow("tour without scenes") << "SetQuickSwitch"
                                         << R"({"Control":1})" << false << "GetQuickSwitch {}"
                                         << "Control"
                                         << "0";
    QTest::newRow("switch effect")
        << "SetSwitchEffect"
        << R"({"Effect":2,"SwitchTime":800})" << true << "GetSwitchEffect {}"
        << "SwitchTime"
        << "800";
    QTest::newRow("caption") << "SetZELOsdText"
                             << R"({"ScrGroup":1,"Text":"Hi","FontSize":30})" << true
                             << "GetZELOSD {}"
                             << "Text"
                             << "Hi";
    QTest::newRow("caption off") << "ClearOsdText"
                                 << R"({"ScrGroup":1})" << true << "GetZELOSD {}"
                                 << "ShowOsd"
                                 << "0";
    QTest::newRow("background on") << "ScreenCtrl"
                                   << R"({"Control":"BgOn"})" << true << "GetScrControl {}"
                                   << "ShowBgPic"
                                   << "1";
    QTest::newRow("bad screen control") << "ScreenCtrl"
                                        << R"({"Control":"Dim"})" << false << "GetScrControl {}"
                                        << "ShowBgPic"
                                        << "0";
    // Port numbers start at 1, so PortNo 2 appears at index 1 of MatrixPortList.
    QTest::newRow("matrix switch")
        << "MatrixControl"
        << R"({"VideoId":6,"PortNo":2})" << true << "GetMatrixPortList {}"
        << "MatrixPortList/1/VideoName"
        << "Satellite";
    QTest::newRow("matrix clear") << "MatrixControl"
                                  << R"({"VideoId":-1,"PortNo":2})" << true
                                  << "GetMatrixPortList {}"
                                  << "MatrixPortList/1/VideoId"
                                  << "-1";
    QTest::newRow("matrix, unknown port")
        << "MatrixControl"
        << R"({"VideoId":6,"PortNo":9})" << false << "GetMatrixPortList {}"
        << "MatrixPortList/1/VideoId"
        << "2";
    QTest::newRow("matrix port name")
        << "SetMatrixPortName"
        << R"({"PortName":"Desk","PortNo":1})" << true << "GetMatrixPortList {}"
        << "MatrixPortList/0/PortName"
        << "Desk";
    QTest::newRow("add user") << "AddUser"
                              << R"({"UserName":"op","Password":"abc","Role":1})" << true << users
                              << "UserList"
                              << R"(["admin","op"])";
    QTest::newRow("add existing user")
        << "AddUser"
        << R"({"UserName":"admin","Password":"abc","Role":1})" << false << users << "UserList"
        << R"(["admin"])";
    QTest::newRow("delete unknown user") << "DeleteUser"
                                         << R"({"UserName":"op"})" << false << users << "UserList"
                                         << R"(["admin"])";
    QTest::newRow("network") << "SetIpAddr"
                             << R"({"IP":"10.0.0.9","Mask":"255.0.0.0","Gateway":"10.0.0.1",)"
                                R"("DNS1":"10.0.0.1","DNS2":"10.0.0.2"})"
                             << true << "GetIpAddr {}"
                             << "IP"
                             << "10.0.0.9";
    // The last octet 300 is above 255, so the address is refused and IP keeps the profile's value.
    QTest::newRow("network, bad address")
        << "SetIpAddr"
        << R"({"IP":"10.0.0.300","Mask":"255.0.0.0","Gateway":"10.0.0.1","DNS1":"","DNS2":""})"
        << false << "GetIpAddr {}"
        << "IP"
        << "192.168.1.100";
    QTest::newRow("faulty outputs")
        << "SetErrorPortList"
        << R"({"ErrorPortNoList":[2,5]})" << true << "GetErrorPortList {}"
        << "ErrorPortNoList"
        << "[2,5]";
    QTest::newRow("faulty output 0")
        << "SetErrorPortList"
        << R"({"ErrorPortNoList":[0]})" << false << "GetErrorPortList {}"
        << "ErrorPortNoList"
        << "[]";
    // GetScrGroupSettings reports PhyCols as an array, so the value 3 reads back as "[3]". The
    // zero-rows row below keeps the profile's "[2]".
    QTest::newRow("group geometry")
        << "SetScrGroupSettings"
        << R"({"ScreenGroup":2,"Enable":true,"PhyRows":1,"PhyCols":3,"LRBorders":0,)"
           R"("TBBorders":0,"DisplayMode":0,"PhyWidth":1280,"PhyHeight":720,"LogCols":2,)"
           R"("LogRows":2,"Name":"Side"})"
        << true << R"(GetScrGroupSettings {"GroupId":2})"
        << "PhyCols"
        << "[3]";
    QTest::newRow("group geometry, zero rows")
        << "SetScrGroupSettings"
        << R"({"ScreenGroup":2,"PhyRows":0,"PhyCols":3,"DisplayMode":0,"PhyWidth":1280,)"
           R"("PhyHeight":720,"LogCols":1,"LogRows":1})"
        << false << R"(GetScrGroupSettings {"GroupId":2})"
        << "PhyCols"
        << "[2]";
    // The first ParaList entry sets group 1, which is then read back by GroupId 1.
    QTest::newRow("all groups")
        << "SetScreenParaList"
        << R"({"ParaList":[{"PhyRows":3,"PhyCols":3,"DisplayMode":0,"PhyWidth":1920,)"
           R"("PhyHeight":1080,"LogCols":1,"LogRows":1,"Name":"Big","Enable":true}]})"
        << true << R"(GetScrGroupSettings {"GroupId":1})"
        << "Name"
        << "Big";
    QTest::newRow("power commands")
        << "SetScreenPowerSwitchInfo"
        << R"({"PowerOn":"01","PowerOff":"02","ComBaudrate":19200,"ComParity":1,"ComStopBit":2})"
        << true << "GetScreenPowerSwitchInfo {}"
        << "ComBaudrate"
        << "19200";
    QTest::newRow("camera group") << "AddIpcGroup"
                                  << R"({"GroupName":"Yard"})" << true << "GetIpcGroups {}"
                                  << "List/0/Name"
                                  << "Yard";
    QTest::newRow("remove unknown camera group")
        << "RemoveIpcGroup"
        << R"({"GroupName":"Yard"})" << false << "GetIpcGroups {}"
        << "List"
        << "[]";
    // GetClip is given VideoId as the string "4", while SetClip takes it as a number.
    QTest::newRow("crop") << "SetClip"
                          << R"({"VideoId":4,"Left":8,"Top":0,"Right":16,"Bottom":4})" << true
                          << R"(GetClip {"VideoId":"4"})"
                          << "Right"
                          << "16";
    QTest::newRow("crop, negative") << "SetClip"
                                    << R"({"VideoId":4,"Left":-8,"Top":0,"Right":0,"Bottom":0})"
                                    << false << R"(GetClip {"VideoId":"4"})"
                                    << "Left"
                                    << "0";
}

// Checks that the reply echoes the command name, that its Ok status matches "ok", and that every
// refusal carries a Message. The read-back must succeed either way.
void TestSimFeatures::changeAndReadBack()
{
    QFETCH(QString, command);
    QFETCH(QString, args);
    QFETCH(bool, ok);
    QFETCH(QString, read);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    DeviceState s = splicer();
    const QJsonObject reply = run(s, command, args);
    QCOMPARE(reply.value(QStringLiteral("Command")).toString(), command);
    QCOMPARE(reply.value(QStringLiteral("Status")).toString() == QLatin1String("Ok"), ok);
    if (!ok)
        QVERIFY(!reply.value(QStringLiteral("Message")).toString().isEmpty());
    const QJsonObject back =
        run(s, read.section(QLatin1Char(' '), 0, 0), read.section(QLatin1Char(' '), 1));
    QCOMPARE(back.value(QStringLiteral("Status")).toString(), QStringLiteral("Ok"));
    QCOMPARE(pick(back, field), expected);
}

// Saves wall 1 as a scene, closes all its windows, and reloads the scene. This must restore four
// windows, ending with 104.
void TestSimFeatures::sceneRestoresWindows()
{
    DeviceState s = splicer();
    const QString scene = QStringLiteral(R"({"ScreenGroup":1,"ModalName":"Before"})");
    QCOMPARE(run(s, QStringLiteral("SaveModal"), scene).value(QStringLiteral("Status")).toString(),
             QStringLiteral("Ok"));
    // WindowId -1 closes every window on the group, as the next check confirms.
    run(s, QStringLiteral("CloseWindow"), QStringLiteral(R"({"WindowId":-1,"ScreenGroup":1})"));
    QVERIFY(s.wall(1)->windows.isEmpty());
    QCOMPARE(run(s, QStringLiteral("LoadModal"), scene).value(QStringLiteral("Status")).toString(),
             QStringLiteral("Ok"));
    QCOMPARE(s.wall(1)->windows.size(), 4);
    QCOMPARE(s.wall(1)->windows.last().id, 104u);
    // Shrinking the wall closes the windows that no longer lie on it and clips the others.
    run(s, QStringLiteral("SetScrGroupSettings"),
        QStringLiteral(R"({"ScreenGroup":1,"PhyRows":1,"PhyCols":1,"DisplayMode":0,)"
                       R"("PhyWidth":1920,"PhyHeight":1080,"LogCols":1,"LogRows":1})"));
    QCOMPARE(s.wall(1)->windows.size(), 2); // 101 and the clipped 104
    // QRect corners are inclusive, so (1919, 1079) is the last pixel of the new 1920x1080 wall.
    QCOMPARE(s.wall(1)->windows.last().rect, QRect(QPoint(1440, 540), QPoint(1919, 1079)));
}

// Adds an operator account with role 1 directly to the state, logs in as that operator, and sends
// the commands with the operator's session.
void TestSimFeatures::operatorIsNotAdministrator()
{
    DeviceState s = splicer();
    s.accounts << Account{QStringLiteral("op"), passwordDigest(QStringLiteral("op")), 1};
    const QString session =
        run(s, QStringLiteral("Login"),
            QStringLiteral(R"({"UserName":"op","Password":"%1","Family":0,"Time":"x"})")
                .arg(passwordDigest(QStringLiteral("op"))))
            .value(QStringLiteral("SessionId"))
            .toString();
    QVERIFY(!session.isEmpty());
    const QJsonObject reply =
        run(s, QStringLiteral("DeleteUser"), QStringLiteral(R"({"UserName":"admin"})"), session);
    QVERIFY(
        reply.value(QStringLiteral("Message")).toString().contains(QLatin1String("administrator")));
    // The refused DeleteUser leaves both accounts, admin and op.
    QCOMPARE(s.accounts.size(), 2);
    // Everyone may change their own password.
    const QJsonObject pwd =
        run(s, QStringLiteral("ModifyPwd"),
            QStringLiteral(R"({"UserName":"op","OldPassword":"%1",)"
                           R"("NewPassword":"%2"})")
                .arg(passwordDigest(QStringLiteral("op")), passwordDigest(QStringLiteral("new"))),
            session);
    QCOMPARE(pwd.value(QStringLiteral("Status")).toString(), QStringLiteral("Ok"));
    // The op account was appended last, so accounts.last() is the one whose digest must change.
    QCOMPARE(s.accounts.last().digest, passwordDigest(QStringLiteral("new")));
}

QTEST_GUILESS_MAIN(TestSimFeatures)
#include "tst_simfeatures.moc"
