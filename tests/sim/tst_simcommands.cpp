// Command handlers as plain code: JSON in, JSON out, state checked afterwards.
#include "CommandTable.h"
#include "Profiles.h"

#include <QJsonDocument>
#include <QtTest>

using namespace wallsim;

namespace {

// Drives the simulator's command handlers directly through runCommand, with no socket involved,
// and checks both the JSON reply and the DeviceState afterwards. Each test builds a fresh state
// from the splicer4 profile, or from freesize for the group slots, so no test sees another's
// changes. Most slots are data-driven: the _data slot lists rows, and the test runs one command
// per row. It then compares Status, the echoed Command and a Message substring, and checks state
// through accessors, through layout against the kWall1 baseline, or through a read-back command.
// Time-dependent behaviour is tested by setting elapsedMs directly.
DeviceState splicer()
{
    DeviceState s;
    QString error;
    // The result and error text are not checked here; windowCommands asserts that wall 1 matches
    // kWall1 before each row, so a profile that did not load as expected shows up there.
    loadProfile(QStringLiteral("splicer4"), &s, &error);
    return s;
}

QJsonObject parse(const QString &json)
{
    // Text that is not a JSON object gives an empty object, which the handler then sees as having
    // no fields.
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The default Caller passes the session check: windowCommands, readsOfTheRefresh and setters use
// it without logging in and expect Ok.
QJsonObject run(DeviceState &s, const QString &cmd, const QString &args,
                const Caller &caller = Caller())
{
    return runCommand(s, cmd, parse(args), caller);
}

// Windows of a wall in stacking order as "id@l,t,r,b" with the wire (exclusive) rectangle.
QString layout(const DeviceState &s, int wall)
{
    QStringList parts;
    // Walks the list in its stored order, which is the stacking order from bottom to top: raising
    // a window moves it to the end, and a new window is appended.
    for (const Window &w : s.wall(wall)->windows) {
        const QRect &r = w.rect;
        // QRect::right() is left + width - 1, so adding 1 restores the exclusive edge used on the
        // wire: a 1920-wide window at 0 prints as 0 and 1920.
        parts << QStringLiteral("%1@%2,%3,%4,%5")
                     .arg(w.id)
                     .arg(r.left())
                     .arg(r.top())
                     .arg(r.right() + 1)
                     .arg(r.bottom() + 1);
    }
    return parts.join(QLatin1Char(' '));
}

// Baseline stacking of wall 1 in splicer4: three tiles covering the 3840 by 2160 wall, with window
// 104 on top across the middle. The rows of windowCommands state their results relative to it.
const QString kWall1 = QStringLiteral(
    "101@0,0,1920,1080 102@1920,0,3840,1080 103@0,1080,3840,2160 104@1440,540,2400,1620");

} // namespace

// Each X_data slot supplies rows, and QtTest runs the slot X of the same name once per row.
class TestSimCommands : public QObject
{
    Q_OBJECT
private slots:
    void login_data();
    void login();
    void loginWithoutFlags();
    void sessionCheck_data();
    void sessionCheck();
    void windowCommands_data();
    void windowCommands();
    void readsOfTheRefresh_data();
    void readsOfTheRefresh();
    void setters_data();
    void setters();
    void renameReachesTreeAndWindows();
    void unusedGroupSlotsReadAsDisabled_data();
    void unusedGroupSlotsReadAsDisabled();
    void signalSchedule();
};

void TestSimCommands::login_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    // The password is sent as a digest, not as text; the same digest serves the rows that vary
    // other fields.
    const QString digest = passwordDigest(QStringLiteral("admin"));
    QTest::newRow("admin")
        << QStringLiteral(
               R"({"UserName":"admin","Password":"%1","Family":0,"Time":"2026-01-01 10:00"})")
               .arg(digest)
        << true << QString();
    // The digest comparison is expected to ignore letter case.
    QTest::newRow("upper-case digest")
        << QStringLiteral(R"({"UserName":"admin","Password":"%1","Family":0,"Time":"x"})")
               .arg(digest.toUpper())
        << true << QString();
    QTest::newRow("wrong password")
        << QStringLiteral(R"({"UserName":"admin","Password":"%1","Family":0,"Time":"x"})")
               .arg(passwordDigest(QStringLiteral("nimda")))
        << false << QStringLiteral("Wrong user name or password");
    // An unknown user and a wrong password give the same message.
    QTest::newRow("unknown user")
        << QStringLiteral(R"({"UserName":"root","Password":"%1","Family":0,"Time":"x"})")
               .arg(digest)
        << false << QStringLiteral("Wrong user name or password");
    // Family 0 requires Time, while family 2 logs in without it; the expected message only needs
    // to contain the quoted field name.
    QTest::newRow("no time, family 0")
        << QStringLiteral(R"({"UserName":"admin","Password":"%1","Family":0})").arg(digest) << false
        << QStringLiteral("\"Time\"");
    QTest::newRow("no time, family 2")
        << QStringLiteral(R"({"UserName":"admin","Password":"%1","Family":2})").arg(digest) << true
        << QString();
    // Mistyped fields fail with a message that names the field and the expected type.
    QTest::newRow("password not text")
        << QStringLiteral(R"({"UserName":"admin","Password":5,"Family":0,"Time":"x"})") << false
        << QStringLiteral("\"Password\" must be a string");
    QTest::newRow("family mistyped")
        << QStringLiteral(R"({"UserName":"admin","Password":"%1","Family":"zero","Time":"x"})")
               .arg(digest)
        << false << QStringLiteral("\"Family\" must be an integer");
}

void TestSimCommands::login()
{
    QFETCH(QString, args);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    DeviceState s = splicer();
    const QJsonObject reply = run(s, QStringLiteral("Login"), args);
    QCOMPARE(reply.value(QStringLiteral("Command")).toString(), QStringLiteral("Login"));
    // Success is read from Status alone; afterwards exactly one session must exist on success and
    // none on failure, so a failed login leaves no session behind.
    QCOMPARE(reply.value(QStringLiteral("Status")).toString() == QLatin1String("Ok"), ok);
    QCOMPARE(s.sessions.size(), ok ? 1 : 0);
    if (!ok) {
        // Failure messages are matched as substrings, and the actual message is printed when they
        // differ.
        QVERIFY2(reply.value(QStringLiteral("Message")).toString().contains(message),
                 qPrintable(reply.value(QStringLiteral("Message")).toString()));
        return;
    }
    // The reply's SessionId must be the key of the only session stored.
    QCOMPARE(reply.value(QStringLiteral("SessionId")).toString(), s.sessions.firstKey());
    // Fixed values expected from the splicer4 state.
    QCOMPARE(reply.value(QStringLiteral("Role")).toInt(), 0);
    QCOMPARE(reply.value(QStringLiteral("DeviceType")).toInt(), 3);
    QCOMPARE(reply.value(QStringLiteral("ShowPreview")).toInt(), 1);
    QCOMPARE(reply.value(QStringLiteral("AudioId")).toInt(), 1000);
    // Only the presence of these keys is checked, not their values.
    for (const char *key : {"SourcePreview", "DeviceMode", "SetScreenParaList", "ShowBgItem"})
        QVERIFY2(reply.contains(QLatin1String(key)), key);
}

void TestSimCommands::loginWithoutFlags()
{
    DeviceState s = splicer();
    // Replaces all login flags with a single ShowBgItem of 0.
    s.loginFlags = QJsonObject{{QStringLiteral("ShowBgItem"), 0}};
    const QJsonObject reply = run(s, QStringLiteral("Login"),
                                  QStringLiteral(R"({"UserName":"admin","Password":"%1",)"
                                                 R"("Family":0,"Time":"x"})")
                                      .arg(passwordDigest(QStringLiteral("admin"))));
    // These four keys are sent even when they are absent from loginFlags, and they then read 0.
    for (const char *key : {"ShowPreview", "SourcePreview", "DeviceMode", "SetScreenParaList"})
        QCOMPARE(reply.value(QLatin1String(key)), QJsonValue(0));
    QCOMPARE(reply.value(QStringLiteral("ShowBgItem")), QJsonValue(0));
    // These appear only when loginFlags has them; AudioId, which the login test sees, therefore
    // comes from the flags too.
    for (const char *key : {"IsRollOSD", "AudioId", "ShowOsdItem"})
        QVERIFY2(!reply.contains(QLatin1String(key)), key);
}

void TestSimCommands::sessionCheck_data()
{
    QTest::addColumn<bool>("hasHeader");
    QTest::addColumn<QString>("session"); // "live" stands for the id of a live session
    QTest::addColumn<bool>("logoutFirst");
    QTest::addColumn<bool>("ok");
    // Only a missing header or a live session passes; an empty header, an unknown id and an id
    // ended by Logout fail.
    QTest::newRow("live session") << true << "live" << false << true;
    QTest::newRow("empty header") << true << "" << false << false;
    QTest::newRow("unknown session") << true << "0123abcd" << false << false;
    QTest::newRow("after logout") << true << "live" << true << false;
    QTest::newRow("no header at all") << false << "" << false << true;
}

void TestSimCommands::sessionCheck()
{
    QFETCH(bool, hasHeader);
    QFETCH(QString, session);
    QFETCH(bool, logoutFirst);
    QFETCH(bool, ok);
    DeviceState s = splicer();
    // Every row logs in, so that the "live" and "after logout" rows have a real id; the other rows
    // ignore it.
    const QJsonObject login = run(s, QStringLiteral("Login"),
                                  QStringLiteral(R"({"UserName":"admin","Password":"%1",)"
                                                 R"("Family":0,"Time":"x"})")
                                      .arg(passwordDigest(QStringLiteral("admin"))));
    if (session == QLatin1String("live"))
        session = login.value(QStringLiteral("SessionId")).toString();
    // The caller carries whether a header exists and its value, as the session check sees them.
    const Caller caller{hasHeader, session};
    if (logoutFirst) {
        const QJsonObject out = run(s, QStringLiteral("Logout"), QStringLiteral("{}"), caller);
        QCOMPARE(out.value(QStringLiteral("Status")).toString(), QStringLiteral("Ok"));
    }
    // Closing every window of wall 1 (WindowId -1) serves as the probe: if the check passes the
    // wall ends up empty, otherwise it keeps the kWall1 windows.
    const QJsonObject reply = run(s, QStringLiteral("CloseWindow"),
                                  QStringLiteral(R"({"WindowId":-1,"ScreenGroup":1})"), caller);
    QCOMPARE(reply.value(QStringLiteral("Status")).toString() == QLatin1String("Ok"), ok);
    QCOMPARE(s.wall(1)->windows.isEmpty(), ok);
    // Rejections must ask the caller to log in.
    if (!ok)
        QVERIFY(
            reply.value(QStringLiteral("Message")).toString().contains(QLatin1String("log in")));
}

void TestSimCommands::windowCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("message"); // empty: must succeed
    QTest::addColumn<QString>("after");   // wall 1 afterwards; empty: unchanged

    // Template for NewWindow: %1 is the window id, %2 the rectangle as [left, top, right, bottom]
    // with right and bottom exclusive, %3 the source id and %4 the wall.
    const QString nw = QStringLiteral(
        R"({"WindowId":%1,"WindowRect":%2,"Type":"LocalVideo","WindowName":"N","VideoId":%3,)"
        R"("ScreenGroup":%4})");
    QTest::newRow("new window on top")
        << "NewWindow" << nw.arg(7).arg("[0,0,960,540]").arg(3).arg(1) << ""
        << kWall1 + QStringLiteral(" 7@0,0,960,540");
    // [3000,2000,4000,2500] is cut at the wall's edge 3840,2160, and the window is still added.
    QTest::newRow("new window clipped to the wall")
        << "NewWindow" << nw.arg(7).arg("[3000,2000,4000,2500]").arg(3).arg(1) << ""
        << kWall1 + QStringLiteral(" 7@3000,2000,3840,2160");
    // A left edge of 3840 equals the wall width, so with exclusive edges nothing overlaps and the
    // window is refused.
    QTest::newRow("new window wholly outside")
        << "NewWindow" << nw.arg(7).arg("[3840,0,4000,100]").arg(3).arg(1) << "outside"
        << "";
    // Zero width (left equals right) is refused as a bad WindowRect, like a rectangle of only
    // three numbers.
    QTest::newRow("new window, empty rect")
        << "NewWindow" << nw.arg(7).arg("[10,10,10,20]").arg(3).arg(1) << "WindowRect"
        << "";
    QTest::newRow("new window, three numbers")
        << "NewWindow" << nw.arg(7).arg("[0,0,10]").arg(3).arg(1) << "WindowRect"
        << "";
    QTest::newRow("new window, unknown source")
        << "NewWindow" << nw.arg(7).arg("[0,0,960,540]").arg(99).arg(1) << "Source 99"
        << "";
    QTest::newRow("new window, wall 5")
        << "NewWindow" << nw.arg(7).arg("[0,0,960,540]").arg(3).arg(5) << "Screen group 5"
        << "";
    QTest::newRow("new window, id taken")
        << "NewWindow" << nw.arg(102).arg("[0,0,960,540]").arg(3).arg(1) << "already exists"
        << "";
    // The wall may come as a quoted number, as in GET queries, and then behaves like the integer
    // 1.
    QTest::newRow("new window, wall as text (GET style)")
        << "NewWindow" << nw.arg(7).arg("[0,0,960,540]").arg(3).arg("\"1\"") << ""
        << kWall1 + QStringLiteral(" 7@0,0,960,540");
    QTest::newRow("window list")
        << "NewWindowList"
        << QStringLiteral(R"({"ScreenGroup":1,"ScreenType":0,"WindowList":[)"
                          R"({"WindowId":8,"WindowRect":[0,0,100,100],"VideoId":1},)"
                          R"({"WindowId":9,"WindowRect":[100,0,200,100],"VideoId":2}]})")
        << "" << kWall1 + QStringLiteral(" 8@0,0,100,100 9@100,0,200,100");
    // One unknown source rejects the whole list: neither window is added, not even the valid first
    // one.
    QTest::newRow("window list with one bad entry adds none")
        << "NewWindowList"
        << QStringLiteral(R"({"ScreenGroup":1,"ScreenType":0,"WindowList":[)"
                          R"({"WindowId":8,"WindowRect":[0,0,100,100],"VideoId":1},)"
                          R"({"WindowId":9,"WindowRect":[100,0,200,100],"VideoId":77}]})")
        << "Source 77"
        << "";
    // Ids are also checked against earlier entries of the same list.
    QTest::newRow("window list repeating an id")
        << "NewWindowList"
        << QStringLiteral(R"({"ScreenGroup":1,"WindowList":[)"
                          R"({"WindowId":8,"WindowRect":[0,0,100,100],"VideoId":1},)"
                          R"({"WindowId":8,"WindowRect":[100,0,200,100],"VideoId":2}]})")
        << "already exists"
        << "";
    // Without SetTopMost the moved window keeps its place in the stacking order; with it, the
    // window goes to the end, that is, to the top.
    QTest::newRow("move without raising")
        << "MoveWindow"
        << R"({"WindowId":101,"WindowRect":[10,20,110,120],"SetTopMost":false,"ScreenGroup":1})"
        << ""
        << QStringLiteral("101@10,20,110,120 102@1920,0,3840,1080 103@0,1080,3840,2160 "
                          "104@1440,540,2400,1620");
    QTest::newRow("move and raise")
        << "MoveWindow"
        << R"({"WindowId":101,"WindowRect":[10,20,110,120],"SetTopMost":true,"ScreenGroup":1})"
        << ""
        << QStringLiteral("102@1920,0,3840,1080 103@0,1080,3840,2160 104@1440,540,2400,1620 "
                          "101@10,20,110,120");
    QTest::newRow("move unknown window")
        << "MoveWindow"
        << R"({"WindowId":5,"WindowRect":[0,0,10,10],"ScreenGroup":1})"
        << "Window 5 does not exist"
        << "";
    // [-100,0,0,10] ends at x = 0 exclusive, so it lies wholly to the left of the wall.
    QTest::newRow("move outside")
        << "MoveWindow"
        << R"({"WindowId":101,"WindowRect":[-100,0,0,10],"ScreenGroup":1})"
        << "outside"
        << "";
    QTest::newRow("to bottom")
        << "SetWindowPos"
        << R"({"WindowId":104,"Type":"MoveBottom","ScreenGroup":1})"
        << ""
        << QStringLiteral("104@1440,540,2400,1620 101@0,0,1920,1080 102@1920,0,3840,1080 "
                          "103@0,1080,3840,2160");
    QTest::newRow("to top")
        << "SetWindowPos"
        << R"({"WindowId":101,"Type":"MoveTop","ScreenGroup":1})"
        << ""
        << QStringLiteral("102@1920,0,3840,1080 103@0,1080,3840,2160 104@1440,540,2400,1620 "
                          "101@0,0,1920,1080");
    // An unknown Type fails with a message that names the accepted value MoveTop.
    QTest::newRow("bad stacking type") << "SetWindowPos"
                                       << R"({"WindowId":101,"Type":"Up","ScreenGroup":1})"
                                       << "MoveTop"
                                       << "";
    QTest::newRow("close one") << "CloseWindow"
                               << R"({"WindowId":102,"ScreenGroup":1})"
                               << ""
                               << QStringLiteral("101@0,0,1920,1080 103@0,1080,3840,2160 "
                                                 "104@1440,540,2400,1620");
    // WindowId -1 closes every window; "-" marks an empty wall afterwards.
    QTest::newRow("close all") << "CloseWindow"
                               << R"({"WindowId":-1,"ScreenGroup":1})"
                               << ""
                               << "-";
    QTest::newRow("close unknown") << "CloseWindow"
                                   << R"({"WindowId":3,"ScreenGroup":1})"
                                   << "Window 3"
                                   << "";
    QTest::newRow("close without id") << "CloseWindow"
                                      << R"({"ScreenGroup":1})"
                                      << "Missing field \"WindowId\""
                                      << "";
    QTest::newRow("change video, unknown source")
        << "ChangeVideo"
        << R"({"WindowId":101,"VideoId":500,"ScreenGroup":1})"
        << "Source 500"
        << "";
}

void TestSimCommands::windowCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, args);
    QFETCH(QString, message);
    QFETCH(QString, after);
    DeviceState s = splicer();
    // Guards the rows, since every expected layout is written against this baseline.
    QCOMPARE(layout(s, 1), kWall1);
    // Wall 2 is captured so that the last check shows a command on wall 1 left wall 2 unchanged.
    const QString wall2 = layout(s, 2);
    const QJsonObject reply = run(s, command, args);
    QCOMPARE(reply.value(QStringLiteral("Command")).toString(), command);
    const QString got = reply.value(QStringLiteral("Message")).toString();
    // An empty message column means success; otherwise Status must be Error and the message must
    // contain the expected text.
    if (message.isEmpty()) {
        QCOMPARE(reply.value(QStringLiteral("Status")).toString(), QStringLiteral("Ok"));
    } else {
        QCOMPARE(reply.value(QStringLiteral("Status")).toString(), QStringLiteral("Error"));
        QVERIFY2(got.contains(message), qPrintable(got));
    }
    // Maps the after column: empty means unchanged from kWall1, and "-" means no windows left.
    QCOMPARE(layout(s, 1), after.isEmpty()               ? kWall1
                           : after == QLatin1String("-") ? QString()
                                                         : after);
    QCOMPARE(layout(s, 2), wall2);
}

void TestSimCommands::readsOfTheRefresh_data()
{
    // Each row checks only Ok, the echoed Command and that one named field exists, not its value;
    // the whole reply is printed on failure.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("field");
    QTest::newRow("version") << "GetVersion"
                             << "{}"
                             << "Version";
    QTest::newRow("language") << "GetLanguage"
                              << "{}"
                              << "Language";
    // GroupId is given as text, as a GET query would pass it.
    QTest::newRow("group") << "GetScrGroupSettings"
                           << R"({"GroupId":"4"})"
                           << "PhyRows";
    QTest::newRow("outputs") << "GetZELVOList"
                             << R"({"ScrGroup":"1"})"
                             << "VOList";
    QTest::newRow("windows, wall 2") << "GetCurrentModal"
                                     << R"({"ScreenGroup":"2"})"
                                     << "MainScrList";
    // With no ScreenGroup the handler falls back to a default wall and still answers Ok.
    QTest::newRow("windows, default wall") << "GetCurrentModal"
                                           << "{}"
                                           << "MainScrList";
    QTest::newRow("faulty outputs") << "GetErrorPortList"
                                    << "{}"
                                    << "ErrorPortNoList";
    QTest::newRow("matrix") << "GetMatrixPortList"
                            << "{}"
                            << "MatrixPortList";
    QTest::newRow("background") << "GetScrControl"
                                << "{}"
                                << "ShowBgPic";
    QTest::newRow("caption") << "GetZELOSD"
                             << "{}"
                             << "TextColor";
    QTest::newRow("tour") << "GetQuickSwitch"
                          << "{}"
                          << "Control";
    QTest::newRow("effect") << "GetSwitchEffect"
                            << "{}"
                            << "SwitchTime";
    QTest::newRow("scenes") << "GetAllModal"
                            << "{}"
                            << "ModalList";
    QTest::newRow("scenes of wall 2") << "GetAllModal"
                                      << R"({"ScreenGroup":"2"})"
                                      << "ModalList";
    QTest::newRow("network") << "GetIpAddr"
                             << "{}"
                             << "DNS2";
    QTest::newRow("echo state") << "IsShowDisplay"
                                << "{}"
                                << "IsShowDisplay";
    QTest::newRow("camera groups") << "GetIpcGroups"
                                   << "{}"
                                   << "List";
    QTest::newRow("source previews") << "GetSourcePreviewInfo"
                                     << "{}"
                                     << "Info";
    QTest::newRow("echo address") << "GetPreviewURL"
                                  << R"({"ScreenGroup":"1"})"
                                  << "Rect";
    QTest::newRow("audio") << "GetAudioChn"
                           << "{}"
                           << "AudioChn";
    QTest::newRow("sources") << "GetZelActiveVideo"
                             << "{}"
                             << "VideoList";
    QTest::newRow("cards") << "GetVideoState"
                           << "{}"
                           << "CardState";
}

void TestSimCommands::readsOfTheRefresh()
{
    QFETCH(QString, command);
    QFETCH(QString, args);
    QFETCH(QString, field);
    DeviceState s = splicer();
    const QJsonObject reply = run(s, command, args);
    QCOMPARE(reply.value(QStringLiteral("Status")).toString(), QStringLiteral("Ok"));
    QCOMPARE(reply.value(QStringLiteral("Command")).toString(), command);
    QVERIFY2(reply.contains(field), qPrintable(QJsonDocument(reply).toJson()));
}

void TestSimCommands::setters_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("read");  // command that reads the value back
    QTest::addColumn<QString>("field"); // reply path "Key" or "Key/index/Key"
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("ok");
    // For failing rows, expected is the value left in place; for example, Language reads 1 after
    // the out-of-range 9 is refused.
    QTest::newRow("language") << "SetLanguage"
                              << R"({"Language":0})"
                              << "GetLanguage"
                              << "Language"
                              << "0" << true;
    QTest::newRow("language out of range") << "SetLanguage"
                                           << R"({"Language":9})"
                                           << "GetLanguage"
                                           << "Language"
                                           << "1" << false;
    QTest::newRow("echo on") << "SetShowDisplay"
                             << R"({"IsShowDisplay":1})"
                             << "IsShowDisplay"
                             << "IsShowDisplay"
                             << "1" << true;
    QTest::newRow("audio on") << "SetAudioChn"
                              << R"({"VideoId":3,"EnableAudio":1})"
                              << "GetAudioChn"
                              << "AudioChn"
                              << "3" << true;
    QTest::newRow("analogue audio") << "SetAudioChn"
                                    << R"({"VideoId":1000,"EnableAudio":1})"
                                    << "GetAudioChn"
                                    << "AudioChn"
                                    << "1000" << true;
    // Turning audio off reads back as channel -1.
    QTest::newRow("audio off") << "SetAudioChn"
                               << R"({"VideoId":3,"EnableAudio":0})"
                               << "GetAudioChn"
                               << "AudioChn"
                               << "-1" << true;
    // After a failing call the channel is expected to read 5, not 42.
    QTest::newRow("audio, unknown source") << "SetAudioChn"
                                           << R"({"VideoId":42,"EnableAudio":1})"
                                           << "GetAudioChn"
                                           << "AudioChn"
                                           << "5" << false;
    // Output 4 is the first entry of wall 2's output list, hence the path VOList/0/Name; a failed
    // rename leaves it at B1.
    QTest::newRow("output name") << "SetVOName"
                                 << R"({"Name":"Left top","ID":4})"
                                 << "GetZELVOList&ScrGroup=2"
                                 << "VOList/0/Name"
                                 << "Left top" << true;
    QTest::newRow("output name, unknown id") << "SetVOName"
                                             << R"({"Name":"X","ID":99})"
                                             << "GetZELVOList&ScrGroup=2"
                                             << "VOList/0/Name"
                                             << "B1" << false;
    // A name made of a single space is refused.
    QTest::newRow("output name empty") << "SetVOName"
                                       << R"({"Name":" ","ID":4})"
                                       << "GetZELVOList&ScrGroup=2"
                                       << "VOList/0/Name"
                                       << "B1" << false;
    QTest::newRow("source name") << "SetViName"
                                 << R"({"VideoId":2,"VideoName":"Gate"})"
                                 << "GetZelActiveVideo"
                                 << "VideoList/1/Name"
                                 << "Gate" << true;
    // An id given as an array is refused, and the source keeps its name, Camera 2.
    QTest::newRow("source name, mistyped id") << "SetViName"
                                              << R"({"VideoId":[2],"VideoName":"Gate"})"
                                              << "GetZelActiveVideo"
                                              << "VideoList/1/Name"
                                              << "Camera 2" << false;
    // With an empty VideoName, window 101 (first in wall 1's list) is expected to take the name of
    // source 6, Satellite.
    QTest::newRow("change video") << "ChangeVideo"
                                  << R"({"WindowId":101,"VideoId":6,"VideoName":"",)"
                                     R"("ScreenGroup":1,"Type":"LocalWindow"})"
                                  << "GetCurrentModal"
                                  << "MainScrList/0/WindowName"
                                  << "Satellite" << true;
}

static QString pick(const QJsonObject &reply, const QString &path)
{
    // Each part of the path that parses as an integer indexes an array, and any other part is an
    // object key; "VideoList/1/Name" gives the Name of the second entry.
    QJsonValue v = reply;
    for (const QString &part : path.split(QLatin1Char('/'))) {
        bool isIndex = false;
        const int index = part.toInt(&isIndex);
        v = isIndex ? v.toArray().at(index) : v.toObject().value(part);
    }
    // Non-string values are rendered through toInt, so -1 becomes "-1"; a path that leads nowhere
    // yields an undefined value and so "0".
    return v.isString() ? v.toString() : QString::number(v.toInt());
}

void TestSimCommands::setters()
{
    QFETCH(QString, command);
    QFETCH(QString, args);
    QFETCH(QString, read);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QFETCH(bool, ok);
    DeviceState s = splicer();
    const QJsonObject reply = run(s, command, args);
    QCOMPARE(reply.value(QStringLiteral("Status")).toString() == QLatin1String("Ok"), ok);
    // Any failure must carry a non-empty message.
    if (!ok)
        QVERIFY(!reply.value(QStringLiteral("Message")).toString().isEmpty());
    QJsonObject readArgs;
    // The read column looks like a GET query: "GetZELVOList&ScrGroup=2" gives the command
    // GetZELVOList and the args {"ScrGroup":"2"}, with the value kept as text. Only the first &
    // and the first = split the text; without an & the args stay empty.
    QString readCommand = read.section(QLatin1Char('&'), 0, 0);
    const QString param = read.section(QLatin1Char('&'), 1);
    if (!param.isEmpty())
        readArgs.insert(param.section(QLatin1Char('='), 0, 0), param.section(QLatin1Char('='), 1));
    // The read-back runs with the default Caller on the same state, so it shows the setter's
    // effect or the lack of one.
    QCOMPARE(pick(runCommand(s, readCommand, readArgs, Caller()), field), expected);
}

void TestSimCommands::renameReachesTreeAndWindows()
{
    DeviceState s = splicer();
    // Puts source 6 in a new window on wall 3, so the rename has a window outside wall 1 to reach;
    // this reply is not checked, but the wall 3 comparison depends on it.
    run(s, QStringLiteral("NewWindow"),
        QStringLiteral(R"({"WindowId":5,"WindowRect":[0,0,10,10],"VideoId":6,"ScreenGroup":3})"));
    const QJsonObject reply =
        run(s, QStringLiteral("SetViName"), QStringLiteral(R"({"VideoId":6,"VideoName":"Sat 2"})"));
    QCOMPARE(reply.value(QStringLiteral("Status")).toString(), QStringLiteral("Ok"));
    // One rename is expected to update the source, the port with the same id, window 103 on wall 1
    // (third in kWall1) and the new window on wall 3.
    QCOMPARE(s.source(6)->name, QStringLiteral("Sat 2"));
    QCOMPARE(s.port(6)->name, QStringLiteral("Sat 2"));
    QCOMPARE(s.wall(1)->windows.at(2).name, QStringLiteral("Sat 2")); // window 103
    QCOMPARE(s.wall(3)->windows.at(0).name, QStringLiteral("Sat 2"));
    // Windows showing other sources keep their names.
    QCOMPARE(s.wall(1)->windows.at(0).name, QStringLiteral("Camera 1"));
}

void TestSimCommands::unusedGroupSlotsReadAsDisabled_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("enabled");
    // freesize has a single wall in slot 1; slots 2 to 4 read as disabled, while 0 and 5 lie
    // outside the slots and fail.
    QTest::newRow("the device's wall") << 1 << "Ok" << true;
    QTest::newRow("unused slot") << 2 << "Ok" << false;
    QTest::newRow("last slot") << 4 << "Ok" << false;
    QTest::newRow("beyond the slots") << 5 << "Error" << false;
    QTest::newRow("zero") << 0 << "Error" << false;
}

void TestSimCommands::unusedGroupSlotsReadAsDisabled()
{
    QFETCH(int, group);
    QFETCH(QString, status);
    QFETCH(bool, enabled);
    DeviceState s;
    QString error;
    QVERIFY(loadProfile(QStringLiteral("freesize"), &s, &error));
    QCOMPARE(s.walls.size(), 1);
    const QJsonObject reply = run(s, QStringLiteral("GetScrGroupSettings"),
                                  QStringLiteral(R"({"GroupId":%1})").arg(group));
    QCOMPARE(reply.value(QStringLiteral("Status")).toString(), status);
    // Enable is read as an array whose first element tells whether the slot is in use.
    if (status == QLatin1String("Ok"))
        QCOMPARE(reply.value(QStringLiteral("Enable")).toArray().at(0).toBool(), enabled);
    const QJsonObject outputs =
        run(s, QStringLiteral("GetZELVOList"), QStringLiteral(R"({"ScrGroup":%1})").arg(group));
    QCOMPARE(outputs.value(QStringLiteral("Status")).toString(), status);
    // A disabled slot lists no outputs.
    if (status == QLatin1String("Ok") && !enabled)
        QVERIFY(outputs.value(QStringLiteral("VOList")).toArray().isEmpty());
    // Reading the unused slots must not create walls.
    QCOMPARE(s.walls.size(), 1);
}

void TestSimCommands::signalSchedule()
{
    DeviceState s = splicer();
    // Lists the sources through GetZelActiveVideo and reports whether id is among them.
    const auto listed = [&s](int id) {
        for (const QJsonValue &v : run(s, QStringLiteral("GetZelActiveVideo"), QStringLiteral("{}"))
                                       .value(QStringLiteral("VideoList"))
                                       .toArray()) {
            if (v.toObject().value(QStringLiteral("Id")).toInt() == id)
                return true;
        }
        return false;
    };
    // Port 16, the unplugged port of splicer4, is not listed as an active source.
    QVERIFY(!listed(16)); // the unplugged port
    QVERIFY(listed(3));
    // A toggleSeconds of 2 makes the signal alternate every 2000 ms of elapsedMs, starting with
    // the signal present.
    s.port(3)->toggleSeconds = 2;
    // The edges of the schedule: present up to 1999, absent from 2000 through 3999, and present
    // again at 4000.
    const QList<QPair<qint64, bool>> timeline{
        {0, true}, {1999, true}, {2000, false}, {3999, false}, {4000, true}};
    for (const auto &step : timeline) {
        // elapsedMs is set directly, so the test never waits.
        s.elapsedMs = step.first;
        QCOMPARE(listed(3), step.second);
        // The port's video mode must be below kNoSignalVideoMode exactly when the source is
        // listed.
        QCOMPARE(s.videoMode(*s.port(3)) < kNoSignalVideoMode, step.second);
    }
}

// Runs the slots under a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TestSimCommands)
#include "tst_simcommands.moc"
