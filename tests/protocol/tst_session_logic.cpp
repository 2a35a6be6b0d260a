// Plain session logic: digest, login objects, reply take-over, version, device-type rules and
// the settings menu.
#include "DeviceRules.h"
#include "Json.h"
#include "RecordingInteraction.h"
#include "SessionValues.h"

#include <QJsonArray>
#include <QtTest>

using namespace SessionLogic;

// Calls the SessionLogic and DeviceRules functions directly on SessionValues and parsed JSON, with
// no channel, network or simulator involved.
class TestSessionLogic : public QObject
{
    Q_OBJECT
private slots:
    void initialValues();
    void digest_data();
    void digest();
    void loginObject_data();
    void loginObject();
    void takeOverLoginReply_data();
    void takeOverLoginReply();
    void deviceTypeAcceptance_data();
    void deviceTypeAcceptance();
    void version_data();
    void version();
    void deviceTypeRules_data();
    void deviceTypeRules();
    void roleRule();
    void settingsMenu_data();
    void settingsMenu();
    void otherMenus();
};

void TestSessionLogic::initialValues()
{
    const SessionValues v;
    // The audio channel starts at -1, not 0, and chainFillsSessionValues sees the same -1 right
    // after a real login.
    QCOMPARE(v.port, 80);
    QCOMPARE(v.audioChannel, -1);
    QCOMPARE(v.family, 0);
    QCOMPARE(v.role, 0);
    QCOMPARE(v.versionNumber, 0);
    QVERIFY(v.sessionId.isEmpty() && v.versionText.isEmpty() && v.network.ip.isEmpty());
    QVERIFY(!v.hasBackgroundItem && !v.hasCaptionItem && !v.connected);
}

void TestSessionLogic::digest_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("digest");
    // Digests are 32 lowercase hex characters, and an empty password still yields a full digest.
    QTest::newRow("admin") << "admin"
                           << "21116c86a1014b6bfdd29734201ca434";
    QTest::newRow("empty") << ""
                           << "d41d8cd98f00b204e9800998ecf8427e";
    // The é row fixes which byte encoding is hashed, because that character's bytes differ between
    // encodings.
    QTest::newRow("Latin-1 byte") << QString::fromUtf8("é") << "3406877694691ddd1dfb0aca54681407";
}

void TestSessionLogic::digest()
{
    QFETCH(QString, password);
    QFETCH(QString, digest);
    QCOMPARE(passwordDigest(password), digest);
}

void TestSessionLogic::loginObject_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("keys");
    // Sorted order, matching QJsonObject::keys.
    const QStringList withTime = {"Command", "Family", "Password", "Time", "UserName"};
    QTest::newRow("splicer") << 0 << withTime;
    QTest::newRow("decoder") << 1 << withTime;
    QTest::newRow("media") << 2 << QStringList{"Command", "Family", "Password", "UserName"};
    // Families 3 and 4 build the same keys as 0 and 1; only family 2 leaves out Time.
    QTest::newRow("embedded media") << 3 << withTime;
    QTest::newRow("seamless matrix") << 4 << withTime;
}

void TestSessionLogic::loginObject()
{
    QFETCH(int, family);
    QFETCH(QStringList, keys);
    // The time is fixed so the Time field is predictable. Seconds are dropped, so 09:05:59 is
    // written as "09:05".
    const QDateTime now(QDate(2026, 3, 7), QTime(9, 5, 59));
    const QJsonObject o =
        SessionLogic::loginObject(family, QStringLiteral("admin"), QStringLiteral("admin"), now);
    QCOMPARE(o.keys(), keys);
    QCOMPARE(o.value("Command").toString(), QStringLiteral("Login"));
    QCOMPARE(o.value("UserName").toString(), QStringLiteral("admin"));
    QCOMPARE(o.value("Password").toString(), QStringLiteral("21116c86a1014b6bfdd29734201ca434"));
    // Family must be a JSON number, not a string holding the number.
    QVERIFY(o.value("Family").isDouble());
    QCOMPARE(o.value("Family").toInt(), family);
    if (o.contains("Time"))
        QCOMPARE(o.value("Time").toString(), QStringLiteral("2026-03-07 09:05"));
}

void TestSessionLogic::takeOverLoginReply_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("roll");
    QTest::addColumn<int>("audioId");
    QTest::addColumn<bool>("hasBg");
    QTest::addColumn<bool>("hasOsd");
    QTest::addColumn<bool>("showPreview");
    // The full reply sets every optional key, including ShowBgItem and ShowOsdItem with the value
    // 0.
    const QByteArray full = R"({"SessionId":"S9","Role":1,"DeviceType":32,"ShowPreview":1,
        "SourcePreview":1,"DeviceMode":3,"SetScreenParaList":1,"IsRollOSD":2,"AudioId":5,
        "ShowBgItem":0,"ShowOsdItem":0})";
    const QByteArray bare = R"({"SessionId":"S9","Role":1,"DeviceType":32,"ShowPreview":0})";
    // Families 0 and 4 take the optional fields. Families 1 and 2 take only SessionId and Role,
    // even from the full reply.
    QTest::newRow("full") << 0 << full << 32 << 2 << 5 << true << true << true;
    // Missing optional keys leave their fields at the SessionValues defaults: 0 and false.
    QTest::newRow("optional items missing") << 0 << bare << 32 << 0 << 0 << false << false << false;
    QTest::newRow("family 4 like 0") << 4 << full << 32 << 2 << 5 << true << true << true;
    QTest::newRow("decoder takes only id and role")
        << 1 << full << 0 << 0 << 0 << false << false << false;
    QTest::newRow("media takes only id and role")
        << 2 << full << 0 << 0 << 0 << false << false << false;
}

void TestSessionLogic::takeOverLoginReply()
{
    QFETCH(int, family);
    QFETCH(QByteArray, reply);
    QFETCH(int, deviceType);
    QFETCH(int, roll);
    QFETCH(int, audioId);
    QFETCH(bool, hasBg);
    QFETCH(bool, hasOsd);
    QFETCH(bool, showPreview);
    SessionValues v;
    v.family = family;
    SessionLogic::takeOverLoginReply(v, Json::parseObject(reply));
    QCOMPARE(v.sessionId, QStringLiteral("S9"));
    QCOMPARE(v.role, 1);
    QCOMPARE(v.deviceType, deviceType);
    QCOMPARE(v.rollCaption, roll);
    QCOMPARE(v.analogAudioId, audioId);
    // In the full row hasBackgroundItem is true while backgroundItem stays 0: the key's presence
    // sets the flag and its value 0 lands in the item field, and likewise for captions.
    QCOMPARE(v.hasBackgroundItem, hasBg);
    QCOMPARE(v.hasCaptionItem, hasOsd);
    QCOMPARE(v.backgroundItem, 0);
    QCOMPARE(v.captionItem, 0);
    // The showPreview column also stands for sourcePreview, screenParaList and deviceMode. The
    // full row sets all four, with DeviceMode 3; the bare row has ShowPreview 0 and none of the
    // others, so deviceMode stays 0.
    QCOMPARE(v.showPreview, showPreview);
    QCOMPARE(v.sourcePreview, showPreview);
    QCOMPARE(v.screenParaList, showPreview);
    QCOMPARE(v.deviceMode, showPreview ? 3 : 0);
}

void TestSessionLogic::deviceTypeAcceptance_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("supported");
    // The rows accept 0, 43 and 200 and refuse 44, 199, 201 and -1.
    QTest::newRow("0") << 0 << true;
    QTest::newRow("43") << 43 << true;
    QTest::newRow("200") << 200 << true;
    QTest::newRow("44") << 44 << false;
    QTest::newRow("199") << 199 << false;
    QTest::newRow("201") << 201 << false;
    QTest::newRow("negative") << -1 << false;
}

void TestSessionLogic::deviceTypeAcceptance()
{
    QFETCH(int, type);
    QFETCH(bool, supported);
    QCOMPARE(isSupportedDeviceType(type), supported);
}

void TestSessionLogic::version_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // Values before the reply: text "old", number 7.
    QTest::newRow("four parts") << 0 << QByteArray(R"({"Version":[0,0,16,28]})") << "0.0.16.28"
                                << 0x101C;
    QTest::newRow("all bytes") << 3 << QByteArray(R"({"Version":[1,2,3,4]})") << "1.2.3.4"
                               << 0x01020304;
    // A first part of 200 gives 0xC8000001, which is above INT_MAX, so the expected value goes
    // through unsigned and is negative as an int.
    QTest::newRow("high first part")
        << 0 << QByteArray(R"({"Version":[200,0,0,1]})") << "200.0.0.1" << int(0xC8000001u);
    // Three or five parts, or a string for family 0, leave both earlier values. A family 2 string
    // replaces only the text, and an empty reply parses to an object that changes nothing.
    QTest::newRow("three parts") << 0 << QByteArray(R"({"Version":[0,16,28]})") << "old" << 7;
    QTest::newRow("five parts") << 0 << QByteArray(R"({"Version":[0,0,16,28,1]})") << "old" << 7;
    QTest::newRow("string for family 0") << 0 << QByteArray(R"({"Version":"V2.1"})") << "old" << 7;
    QTest::newRow("family 2 string") << 2 << QByteArray(R"({"Version":"V2.1.7"})") << "V2.1.7" << 7;
    QTest::newRow("no reply") << 0 << QByteArray() << "old" << 7;
}

void TestSessionLogic::version()
{
    QFETCH(int, family);
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);
    QFETCH(int, number);
    SessionValues v;
    v.family = family;
    v.versionText = QStringLiteral("old");
    v.versionNumber = 7;
    takeOverVersionReply(v, Json::parseObject(reply));
    QCOMPARE(v.versionText, text);
    QCOMPARE(v.versionNumber, number);
}

void TestSessionLogic::deviceTypeRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("fixedWindow");
    QTest::addColumn<bool>("switchEffect");
    QTest::addColumn<bool>("captionless");
    QTest::addColumn<bool>("noCaptionSection");
    QTest::addColumn<bool>("scrolling");
    // Each row fixes all five predicates for one type. Among these rows only 41 is fixed-window,
    // only 32 and 33 have switch effects, and only 30 and 33 are captionless.
    QTest::newRow("0") << 0 << false << false << false << false << false;
    QTest::newRow("3") << 3 << false << false << false << false << true;
    QTest::newRow("5") << 5 << false << false << false << false << true;
    QTest::newRow("6") << 6 << false << false << false << true << false;
    QTest::newRow("9") << 9 << false << false << false << true << true;
    QTest::newRow("12") << 12 << false << false << false << true << false;
    QTest::newRow("13") << 13 << false << false << false << false << false;
    QTest::newRow("15") << 15 << false << false << false << true << false;
    QTest::newRow("22") << 22 << false << false << false << true << true;
    QTest::newRow("29") << 29 << false << false << false << true << false;
    QTest::newRow("30") << 30 << false << false << true << false << false;
    QTest::newRow("32") << 32 << false << true << false << true << false;
    QTest::newRow("33") << 33 << false << true << true << true << false;
    QTest::newRow("37") << 37 << false << false << false << false << false;
    QTest::newRow("39") << 39 << false << false << false << true << false;
    QTest::newRow("40") << 40 << false << false << false << true << true;
    QTest::newRow("41") << 41 << true << false << false << true << true;
    QTest::newRow("43") << 43 << false << false << false << true << true;
    QTest::newRow("200") << 200 << false << false << false << false << true;
}

void TestSessionLogic::deviceTypeRules()
{
    QFETCH(int, type);
    QFETCH(bool, fixedWindow);
    QFETCH(bool, switchEffect);
    QFETCH(bool, captionless);
    QFETCH(bool, noCaptionSection);
    QFETCH(bool, scrolling);
    QCOMPARE(DeviceRules::isFixedWindowDeviceType(type), fixedWindow);
    QCOMPARE(DeviceRules::isSwitchEffectDeviceType(type), switchEffect);
    QCOMPARE(DeviceRules::isCaptionlessDeviceType(type), captionless);
    QCOMPARE(DeviceRules::isNoCaptionSectionDeviceType(type), noCaptionSection);
    QCOMPARE(DeviceRules::isScrollingCaptionDeviceType(type), scrolling);
}

void TestSessionLogic::roleRule()
{
    RecordingInteraction interaction;
    // Role 0 passes without a box. Role 1 is refused with one info box, which the local recorder
    // collects even though it is never passed to DeviceRules.
    QVERIFY(DeviceRules::requireAdministrator(0));
    QVERIFY(interaction.messages.isEmpty());
    QVERIFY(!DeviceRules::requireAdministrator(1));
    QCOMPARE(interaction.infos(), QStringList{QString::fromUtf8("您不是管理员，不能使用该功能！")});
}

// Turns entries into handler names with "-" for each separator, so a row comparison checks order
// and separators together.
static QStringList describe(const QList<DeviceRules::MenuEntry> &entries)
{
    QStringList out;
    for (const auto &e : entries)
        out << (e.separator ? QStringLiteral("-") : QString::fromLatin1(e.handler));
    return out;
}

void TestSessionLogic::settingsMenu_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("sourcePreview");
    QTest::addColumn<bool>("showPreview");
    QTest::addColumn<int>("deviceMode");
    QTest::addColumn<QStringList>("handlers");
    // The ending shared by every administrator row: user management and password change between
    // two separators, then about.
    const QStringList tail = {"-", "on_userManager", "on_modifyPwd", "-", "on_btnAbout_clicked"};
    // An operator gets only password change and about, even with every preview flag set.
    QTest::newRow("operator") << 1 << 0 << true << true << 3
                              << QStringList{"on_modifyPwd", "-", "on_btnAbout_clicked"};
    QTest::newRow("admin, plain splicer")
        << 0 << 0 << false << false << 0
        << QStringList{"on_screenSettings", "on_network_settings"} + tail;
    QTest::newRow("admin, source preview")
        << 0 << 0 << true << false << 0
        << QStringList{"on_screenSettings", "on_encoder_settings", "on_network_settings"} + tail;
    // The encoder entry appears with sourcePreview, or with showPreview in mode 3. The mode 2 row
    // lacks it, though that row also uses a different family.
    QTest::newRow("admin, show preview in mode 3")
        << 0 << 3 << false << true << 3
        << QStringList{"on_screenSettings", "on_encoder_settings", "on_network_settings"} + tail;
    QTest::newRow("admin, show preview in mode 2")
        << 0 << 0 << false << true << 2
        << QStringList{"on_screenSettings", "on_network_settings"} + tail;
    // The decoder family adds IPC management before network settings, and the media family has no
    // network settings entry.
    QTest::newRow("admin, decoder")
        << 0 << 1 << false << false << 0
        << QStringList{"on_screenSettings", "on_btnIpcManage_clicked", "on_network_settings"} +
               tail;
    QTest::newRow("admin, media") << 0 << 2 << false << false << 0
                                  << QStringList{"on_screenSettings"} + tail;
}

void TestSessionLogic::settingsMenu()
{
    QFETCH(int, role);
    QFETCH(int, family);
    QFETCH(bool, sourcePreview);
    QFETCH(bool, showPreview);
    QFETCH(int, deviceMode);
    QFETCH(QStringList, handlers);
    const auto entries =
        DeviceRules::settingsMenuEntries(role, family, sourcePreview, showPreview, deviceMode);
    QCOMPARE(describe(entries), handlers);
}

void TestSessionLogic::otherMenus()
{
    // Texts and icons of the administrator's full menu, as the main window receives them.
    SessionValues v;
    // This overload reads role, family and flags from SessionValues. With the default role 0,
    // family 1 and sourcePreview it yields the full administrator menu, with both the encoder and
    // camera entries.
    v.family = 1;
    v.sourcePreview = true;
    const auto entries = DeviceRules::settingsMenuEntries(v);
    QStringList texts, icons;
    for (const auto &e : entries) {
        texts << e.sourceText;
        icons << e.icon;
        if (!e.separator)
            QCOMPARE(e.text(), e.sourceText); // no catalogue installed
    }
    // Separators add empty text and an empty icon, so each "||" in the joined string marks one.
    QCOMPARE(texts.join('|'), QString::fromUtf8("屏幕设置|编码器设置|摄像头管理|网络设置||用户管理|"
                                                "修改密码||系统信息"));
    QCOMPARE(icons,
             (QStringList{":/images/Application.png", ":/images/newskin/net-video.png",
                          ":/images/newskin/net-video.png", ":/images/Web-edit.png", "",
                          ":/images/User.png", ":/images/User_edit.png", "", ":/images/Info.png"}));
    // These two menus are fixed lists that take no session values.
    QCOMPARE(describe(DeviceRules::screenMenuEntries()),
             (QStringList{"on_scrPowerSettings", "on_scrPowerOn", "on_scrPowerOff"}));
    QCOMPARE(describe(DeviceRules::clearScreenMenuEntries()),
             (QStringList{"on_btnClearScr_clicked", "on_clearSingleScr"}));
    QCOMPARE(DeviceRules::clearScreenMenuEntries().at(1).sourceText,
             QString::fromUtf8("清空选中屏幕"));
}

QTEST_GUILESS_MAIN(TestSessionLogic)
#include "tst_session_logic.moc"
