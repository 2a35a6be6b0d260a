/*
 * Qt tests pin the device-type tables in WallDevice, the JSON reply parsing and command building
 * in WallRequests, and the per-window state in WindowData and WindowIdGenerator. Label and
 * type-set checks walk numbered device types against spelled-out strings and membership lists.
 * Reply tests feed literal JSON through QJsonDocument into the parsers and inspect the resulting
 * structs, and command tests compare whole QJsonObjects. The WindowData tests trace the rectangle
 * history: changeRect stores the old rectangle before setting the new one, restore takes it back,
 * and the null rectangle a new window starts with is the floor of that history.
 */
#include "DeviceTypes.h"
#include "WallFixtures.h"
#include "WallRequests.h"
#include "WindowData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class TestWallModel : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a device type, one output index, the expected output count and the labels for
    // that output.
    void labels_data();
    void labels();
    void portRuleMatchesTableWhereSlotsAgree();
    void deviceTypeSets_data();
    void deviceTypeSets();
    void screenGroupReply_data();
    void screenGroupReply();
    void customCountMismatchKeepsWhatArrived();
    void windowListReplyIsExclusiveOnTheWire();
    void outputNamesAndPreview();
    void windowCommands();
    void historyKeepsTen();
    void restoreStopsAtTheNullRectangle();
    void titleShowsGeometry();
    void identifiersNeverRepeatOnOneCanvas();
};

void TestWallModel::labels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("port");
    // For type 8 the screen and port labels name different slots, and port labels have no space
    // after SLOT.
    QTest::newRow("type 8 screens on C, ports on B") << 8 << 0 << 8 << "SLOT C : 1"
                                                     << "SLOTB : 1";
    QTest::newRow("type 8 last") << 8 << 7 << 8 << "SLOT D : 4"
                                 << "SLOTC : 4";
    QTest::newRow("type 3 eight per slot") << 3 << 8 << 16 << "SLOT B : 1"
                                           << "SLOTB : 1";
    QTest::newRow("type 31 screens skip C") << 31 << 4 << 6 << "SLOT D : 1"
                                            << "SLOTC : 1";
    QTest::newRow("type 32") << 32 << 3 << 4 << "SLOT C : 4"
                             << "SLOTB : 4";
    QTest::newRow("type 35") << 35 << 1 << 2 << "SLOT C : 2"
                             << "SLOTB : 2";
    QTest::newRow("type 13 ten outputs") << 13 << 9 << 10 << "SLOT D : 2"
                                         << "SLOTD : 2";
    QTest::newRow("type 22 thirty-two") << 22 << 31 << 32 << "SLOT D : 8"
                                        << "SLOTD : 8";
    // Types outside the table have zero outputs and an empty string for any index.
    QTest::newRow("type 40 is outside the table") << 40 << 0 << 0 << ""
                                                  << "";
    QTest::newRow("type 200 is outside the table") << 200 << 0 << 0 << ""
                                                   << "";
}

// value(output) returns an empty string past the end of the list, which is what the out-of-table
// rows rely on.
void TestWallModel::labels()
{
    QFETCH(int, type);
    QFETCH(int, output);
    QFETCH(int, count);
    QCOMPARE(WallDevice::outputCount(type), count);
    QCOMPARE(WallDevice::screenLabels(type).size(), count);
    QTEST(WallDevice::screenLabels(type).value(output), "screen");
    QTEST(WallDevice::portLabel(type, output), "port");
}

// For types 0 to 39, excluding 8, 31, 32 and 35, each port label must equal the screen label with
// its fifth character removed, and the index just past the last output must give an empty port
// label.
void TestWallModel::portRuleMatchesTableWhereSlotsAgree()
{
    // Every type except 8, 31, 32 and 35 lists the same slots for screens and ports.
    for (int type = 0; type <= 39; ++type) {
        if (type == 8 || type == 31 || type == 32 || type == 35)
            continue;
        const QStringList screens = WallDevice::screenLabels(type);
        QVERIFY2(!screens.isEmpty(), qPrintable(QString::number(type)));
        for (int k = 0; k < screens.size(); ++k) {
            QString expected = screens.at(k);
            expected.remove(4, 1); // "SLOT C : 1" -> "SLOTC : 1"
            QCOMPARE(WallDevice::portLabel(type, k), expected);
        }
        QVERIFY(WallDevice::portLabel(type, screens.size()).isEmpty());
    }
}

// Types on the aligned and not aligned lists all show screen labels; 200 and 201 show none.
void TestWallModel::deviceTypeSets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("aligned");
    QTest::addColumn<bool>("labels");
    const QList<int> aligned = {0, 1, 2, 6, 7, 8, 12, 13, 14, 16, 17, 18, 19, 20, 21, 24, 30, 39};
    const QList<int> notAligned = {3, 4, 5, 9, 10, 11, 15, 22, 23, 40, 41, 43};
    for (int t : aligned)
        QTest::addRow("aligned %d", t) << t << true << true;
    for (int t : notAligned)
        QTest::addRow("not aligned %d", t) << t << false << true;
    QTest::newRow("200") << 200 << false << false;
    QTest::newRow("201") << 201 << false << false;
}

void TestWallModel::deviceTypeSets()
{
    QFETCH(int, type);
    QTEST(WallDevice::isAligned(type), "aligned");
    QTEST(WallDevice::showsScreenLabels(type), "labels");
    // Among the tested types, only 200 is free size and only 41 is a fixed window.
    QCOMPARE(WallDevice::isFreeSize(type), type == 200);
    QCOMPARE(WallDevice::isFixedWindow(type), type == 41);
}

// Reply arrays such as PhyRows hold one value per group; the wall width is derived later, 2
// columns of 1920 giving 3840.
void TestWallModel::screenGroupReply_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("logCols");
    QTest::addColumn<int>("logRows");
    QTest::addColumn<int>("wallWidth");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("2x2 of 1920x1080")
        << QByteArray(R"({"PhyRows":[2],"PhyCols":[2],"PhyWidth":[1920],"PhyHeight":[1080],
            "DisplayMode":[0],"Enable":[true],"Name":"A","LogCols":2,"LogRows":1})")
        << 2 << 2 << 2 << 1 << 3840 << true;
    // LogCols 0 is read as 1 and absent row, column and logical-row fields count as 1, so the wall
    // is one 1920 screen.
    QTest::newRow("LogCols 0 reads as 1, missing counts as 1")
        << QByteArray(R"({"PhyWidth":[1920],"PhyHeight":[1080],"Enable":[false],"LogCols":0})") << 1
        << 1 << 1 << 1 << 1920 << false;
}

void TestWallModel::screenGroupReply()
{
    QFETCH(QByteArray, json);
    // Starting at true proves the parser clears the flag when nothing disagrees.
    bool mismatch = true;
    const S_SCREEN_GROUP g =
        WallRequests::parseScreenGroup(QJsonDocument::fromJson(json).object(), &mismatch);
    QVERIFY(!mismatch);
    QTEST(g.columns, "columns");
    QTEST(g.rows, "rows");
    QTEST(g.logicalColumns, "logCols");
    QTEST(g.logicalRows, "logRows");
    QTEST(g.enabled, "enabled");
    // A device type is needed to turn the parsed group into a geometry; 3 is used throughout.
    QTEST(WallFixtures::geometry(3, g).wallWidth, "wallWidth");
    // The parser leaves the preview rectangle null.
    QVERIFY(g.previewRect.isNull());
}

// PhyCols says 3 but only two CustomWidths arrive; the flag is raised and the lists stay as
// received.
void TestWallModel::customCountMismatchKeepsWhatArrived()
{
    const QByteArray json = R"({"PhyRows":[1],"PhyCols":[3],"PhyWidth":[1920],"PhyHeight":[1080],
        "DisplayMode":[42],"Enable":[true],"LogCols":1,"LogRows":1,
        "CustomWidths":[1000,1500],"CustomHeights":[800]})";
    bool mismatch = false;
    const S_SCREEN_GROUP g =
        WallRequests::parseScreenGroup(QJsonDocument::fromJson(json).object(), &mismatch);
    QVERIFY(mismatch);
    QCOMPARE(g.columnWidths, (QList<int>{1000, 1500}));
    QCOMPARE(g.rowHeights, QList<int>{800});
    // The wall width is the sum of the widths that did arrive, 1000+1500.
    QCOMPARE(WallFixtures::geometry(3, g).wallWidth, 2500);
}

// WindowRect on the wire holds left, top and exclusive right and bottom, while the parsed QRect is
// inclusive: [0,0,1920,1080] becomes (0,0)-(1919,1079), and toWire turns it back.
void TestWallModel::windowListReplyIsExclusiveOnTheWire()
{
    const QByteArray json = R"({"MainScrList":[
        {"WindowRect":[0,0,1920,1080],"WindowId":7,"VideoId":3,"WindowName":"Cam"},
        {"WindowRect":[-20,10,5,4000000000],"WindowId":4000000000,"VideoId":1,"WindowName":"X"}]})";
    const auto list = WallRequests::parseWindowList(QJsonDocument::fromJson(json).object());
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).rect, QRect(QPoint(0, 0), QPoint(1919, 1079)));
    QCOMPARE(list.at(0).windowId, 7u);
    QCOMPARE(list.at(0).videoId, 3);
    QCOMPARE(list.at(0).name, QStringLiteral("Cam"));
    QCOMPARE(WallRequests::toWire(list.at(0).rect), (QJsonArray{0, 0, 1920, 1080}));
    // 4000000000 exceeds int but fits the unsigned window id.
    QCOMPARE(list.at(1).windowId, 4000000000u);
    // Right 5 becomes 4 after the inclusive conversion, and a bottom of 4000000000 is limited to
    // INT_MAX.
    QCOMPARE(list.at(1).rect, QRect(QPoint(-20, 10), QPoint(4, INT_MAX)));
}

void TestWallModel::outputNamesAndPreview()
{
    // Each VOList entry gives one output name with its ID, in list order.
    const auto names = WallRequests::parseOutputNames(
        QJsonDocument::fromJson(R"({"VOList":[{"Name":"L","ID":5},{"Name":"R","ID":2}]})")
            .object());
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.at(1).name, QStringLiteral("R"));
    QCOMPARE(names.at(1).id, 2);

    QString url;
    QRect rect;
    QVERIFY(WallRequests::parsePreview(
        QJsonDocument::fromJson(R"({"URL":"/echo/1.jpg","Rect":[0,0,1280,360]})").object(), &url,
        &rect));
    QCOMPARE(url, QStringLiteral("/echo/1.jpg"));
    QCOMPARE(rect, QRect(0, 0, 1280, 360));
    // A Rect with fewer than four numbers fails, and url keeps the value from the previous
    // successful call.
    QVERIFY(!WallRequests::parsePreview(
        QJsonDocument::fromJson(R"({"URL":"x","Rect":[0,0,1]})").object(), &url, &rect));
    QCOMPARE(url, QStringLiteral("/echo/1.jpg"));
}

// Each builder must produce exactly these keys; QJsonObject equality fails on any extra or missing
// one.
void TestWallModel::windowCommands()
{
    S_WINDOW w;
    w.videoId = 4;
    w.windowId = 99;
    w.rect = QRect(QPoint(0, 0), QPoint(1919, 1079));
    w.name = QStringLiteral("Cam");
    const QJsonObject one = WallRequests::newWindow(w, 2);
    QCOMPARE(one, (QJsonObject{{"Command", "NewWindow"},
                               {"WindowId", 99},
                               {"WindowRect", QJsonArray{0, 0, 1920, 1080}},
                               {"Type", "LocalVideo"},
                               {"WindowName", "Cam"},
                               {"VideoId", 4},
                               {"ScreenGroup", 2}}));
    // List entries carry only the five per-window keys, sorted by QJsonObject; the group and
    // command live on the outer object.
    const QJsonObject list = WallRequests::newWindowList({w, w}, 1);
    QCOMPARE(list.value("ScreenType").toInt(-1), 0);
    QCOMPARE(list.value("WindowList").toArray().size(), 2);
    QCOMPARE(list.value("WindowList").toArray().at(0).toObject().keys(),
             (QStringList{"Type", "VideoId", "WindowId", "WindowName", "WindowRect"}));
    QCOMPARE(WallRequests::moveWindow(5, QRect(0, 0, 10, 10), false, 3),
             (QJsonObject{{"Command", "MoveWindow"},
                          {"WindowId", 5},
                          {"WindowRect", QJsonArray{0, 0, 10, 10}},
                          {"SetTopMost", false},
                          {"ScreenGroup", 3}}));
    // A window id of -1 passes through unchanged.
    QCOMPARE(WallRequests::closeWindow(-1, 1).value("WindowId").toInt(), -1);
    QCOMPARE(WallRequests::setWindowPos(5, "MoveBottom", 1).value("Type").toString(),
             QStringLiteral("MoveBottom"));
    QCOMPARE(WallRequests::changeVideo(1, 5, 8, "B"), (QJsonObject{{"Command", "ChangeVideo"},
                                                                   {"ScreenGroup", 1},
                                                                   {"IsCloudScreen", 0},
                                                                   {"WindowId", 5},
                                                                   {"VideoId", 8},
                                                                   {"VideoName", "B"},
                                                                   {"Type", "LocalWindow"}}));
    QCOMPARE(WallRequests::setVoName("N", 3),
             (QJsonObject{{"Command", "SetVOName"}, {"Name", "N"}, {"ID", 3}}));
}

// Eleven changes store the null start rectangle plus ten others; the cap of ten drops the oldest,
// the null one, so the first stored entry is the first rectangle set.
void TestWallModel::historyKeepsTen()
{
    WindowData d;
    for (int i = 0; i < 11; ++i)
        d.changeRect(QRect(i, 0, 10, 10));
    QCOMPARE(d.history.size(), 10);
    QCOMPARE(d.history.first(), QRect(0, 0, 10, 10)); // the null rectangle went first
    QCOMPARE(d.rect, QRect(10, 0, 10, 10));
}

// After two changes the history is [null, first]. The first restore returns and applies the first
// rectangle; later restores return null, keep the current rectangle and leave the null entry in
// place.
void TestWallModel::restoreStopsAtTheNullRectangle()
{
    WindowData d;
    d.changeRect(QRect(0, 0, 100, 100)); // as added: history holds the null rectangle
    d.changeRect(QRect(50, 50, 100, 100));
    QCOMPARE(d.restore(), QRect(0, 0, 100, 100));
    QCOMPARE(d.rect, QRect(0, 0, 100, 100));
    QVERIFY(d.restore().isNull());
    QCOMPARE(d.rect, QRect(0, 0, 100, 100));
    QVERIFY(d.restore().isNull());
    QCOMPARE(d.history.size(), 1);
}

// The title is the name followed by x, y and width x height in brackets.
void TestWallModel::titleShowsGeometry()
{
    WindowData d;
    d.name = QStringLiteral("Camera 1");
    d.rect = QRect(0, 0, 1920, 1080);
    QCOMPARE(d.title(), QStringLiteral("Camera 1[0,0,1920x1080]"));
}

// The scripted source yields 5 three times, then 7; the check reports 5 as already used, so next
// discards every 5 and returns 7.
void TestWallModel::identifiersNeverRepeatOnOneCanvas()
{
    WindowIdGenerator ids;
    QList<uint> script = {5, 5, 5, 7};
    ids.setSource([&script] { return script.takeFirst(); });
    QCOMPARE(ids.next([](uint id) { return id == 5; }), 7u);
    // With the default source and an empty check, each of 100 ids must stay non-negative when read
    // as int, that is below 2^31.
    WindowIdGenerator real;
    for (int i = 0; i < 100; ++i)
        QVERIFY(int(real.next({})) >= 0);
}

// Same GUI-less main and moc include as the WallMath tests.
QTEST_GUILESS_MAIN(TestWallModel)
#include "tst_wallmodel.moc"
