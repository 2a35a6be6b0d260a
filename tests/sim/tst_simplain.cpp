// Plain parts of the simulated device: profiles, discovery datagrams, file-area paths and
// chunks, the echo picture.
#include "Device.h"
#include "Discovery.h"
#include "EchoRenderer.h"
#include "FileArea.h"
#include "Profiles.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace wallsim;

// Each private slot is one Qt Test case; a slot ending in _data fills the rows that the same-named
// case reads with QFETCH, once per row.
class TestSimPlain : public QObject
{
    Q_OBJECT
private slots:
    void builtinProfiles_data();
    void builtinProfiles();
    void profileFile();
    void profileFileErrors_data();
    void profileFileErrors();
    void discoveryDatagram_data();
    void discoveryDatagram();
    void resolvePath_data();
    void resolvePath();
    void chunks();
    void stateDirKeepsFiles();
    void echoPicture();
};

// Each row names a built-in profile and what loading it must give: family, deviceType, number of
// walls, the first wall's displayMode and the number of matrix ports. Rows with displayMode 42
// also get the custom-size checks in builtinProfiles.
void TestSimPlain::builtinProfiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("walls");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<int>("matrixPorts");
    QTest::newRow("splicer4") << "splicer4" << 0 << 3 << 4 << 0 << 4;
    QTest::newRow("aligned1") << "aligned1" << 0 << 2 << 1 << 0 << 0;
    QTest::newRow("freesize") << "freesize" << 0 << 200 << 1 << 42 << 0;
    QTest::newRow("decoder") << "decoder" << 1 << 0 << 1 << 0 << 0;
    QTest::newRow("media") << "media" << 2 << 0 << 1 << 0 << 0;
    QTest::newRow("matrix") << "matrix" << 0 << 1 << 1 << 0 << 8;
    QTest::newRow("custom42") << "custom42" << 0 << 3 << 1 << 42 << 0;
}

// Besides the row values, this checks rules every built-in profile must keep. The version is a
// string only in family 2 and a four-element array otherwise. Each wall has rows * cols outputs.
// Each window lies wholly inside its wall and names a source the state knows. Under displayMode 42
// the first wall holds one custom width per column and one custom height per row.
void TestSimPlain::builtinProfiles()
{
    QFETCH(QString, name);
    QFETCH(int, family);
    QFETCH(int, deviceType);
    QFETCH(int, walls);
    QFETCH(int, displayMode);
    QFETCH(int, matrixPorts);
    DeviceState s;
    QString error;
    // The same loadProfile takes a built-in name here and a file path in profileFile.
    QVERIFY(loadProfile(name, &s, &error));
    QVERIFY(builtinProfileNames().contains(name));
    QCOMPARE(s.family, family);
    QCOMPARE(s.deviceType, deviceType);
    QCOMPARE(s.walls.size(), walls);
    QCOMPARE(s.walls.first().displayMode, displayMode);
    QCOMPARE(s.matrixPorts.size(), matrixPorts);
    QCOMPARE(s.version.isString(), family == 2);
    if (!s.version.isString())
        QCOMPARE(s.version.toArray().size(), 4);
    if (displayMode == 42) {
        QCOMPARE(s.walls.first().customWidths.size(), s.walls.first().cols);
        QCOMPARE(s.walls.first().customHeights.size(), s.walls.first().rows);
    }
    for (const Wall &w : s.walls) {
        QCOMPARE(w.outputs.size(), w.rows * w.cols);
        for (const Window &win : w.windows) {
            // QRect::contains with a rectangle needs the whole window inside, not just an overlap.
            QVERIFY(QRect(0, 0, w.width(), w.height()).contains(win.rect));
            QVERIFY(s.source(win.videoId));
        }
    }
}

// The profile file starts from the built-in aligned1 through "base" and overrides some of its
// keys. Family 0 is never written in the file, so it must come from the base. deviceType 41
// replaces aligned1's 2.
void TestSimPlain::profileFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("p.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"base":"aligned1","name":"lab","deviceType":41,"version":[1,0,16,5],
        "login":{"ShowPreview":0},
        "walls":[{"name":"Lab","rows":1,"cols":3,"windows":[{"id":9,"rect":[0,0,1920,1080],
                  "videoId":2}]}],
        "accounts":[{"name":"op","password":"secret","role":1}]})");
    file.close();
    DeviceState s;
    QString error;
    // On failure QVERIFY2 prints the loader's own error text.
    QVERIFY2(loadProfile(file.fileName(), &s, &error), qPrintable(error));
    QCOMPARE(s.profileName, QStringLiteral("lab"));
    QCOMPARE(s.family, 0);
    QCOMPARE(s.deviceType, 41);
    QCOMPARE(s.version.toArray().at(3).toInt(), 5);
    QCOMPARE(s.loginFlags, QJsonObject({{QStringLiteral("ShowPreview"), 0}}));
    QCOMPARE(s.walls.size(), 1);
    // The file gives 1 row and 3 columns but no screen size, so 5760 means 1920 per column, 3 x
    // 1920.
    QCOMPARE(s.walls.first().width(), 5760);
    QCOMPARE(s.walls.first().windows.first().rect, QRect(0, 0, 1920, 1080));
    QCOMPARE(s.accounts.size(), 1);
    // Only the digest of the password is kept, so the check compares against passwordDigest of the
    // same text.
    QCOMPARE(s.accounts.first().digest, passwordDigest(QStringLiteral("secret")));
}

// Each row is broken file content and a piece of text the error must contain. In "bad window" the
// rect has two numbers instead of four, and the message must name the window by its id, 1.
void TestSimPlain::profileFileErrors_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("not json") << QByteArray("{family: 0") << "not a JSON object";
    QTest::newRow("unknown base") << QByteArray(R"({"base":"nope"})") << "unknown base profile";
    QTest::newRow("no walls") << QByteArray(R"({"walls":[]})") << "at least one wall";
    QTest::newRow("bad window") << QByteArray(R"({"walls":[{"windows":[{"id":1,"rect":[5,5]}]}]})")
                                << "window 1";
}

// After the file case, a name that is neither a file nor a built-in must fail too, and its message
// must mention splicer4, one of the built-in names. The same state and error variables are reused
// for both loads.
void TestSimPlain::profileFileErrors()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("bad.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    DeviceState s;
    QString error;
    QVERIFY(!loadProfile(file.fileName(), &s, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(!loadProfile(QStringLiteral("no-such-profile"), &s, &error));
    QVERIFY(error.contains(QLatin1String("splicer4")));
}

// Each row is a received datagram and whether a reply is expected. A pretty-printed request with
// IpAddr and a bare request are both answered. A datagram carrying the reply command itself, plain
// text and an empty datagram get no reply.
void TestSimPlain::discoveryDatagram_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("answered");
    QTest::newRow("request") << QByteArray("{\n    \"Command\": \"FindViewTop\",\n    \"IpAddr\": "
                                           "\"192.168.1.20\"\n}\n")
                             << true;
    QTest::newRow("request without address") << QByteArray(R"({"Command":"FindViewTop"})") << true;
    QTest::newRow("our own answer") << QByteArray(R"({"Command":"ResponseToFind"})") << false;
    QTest::newRow("not json") << QByteArray("FindViewTop") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

// discoveryReply signals "no answer" with an empty array. Otherwise its JSON reply must carry
// ResponseToFind and the host IP, name and port from the identity, plus a numeric HostType.
void TestSimPlain::discoveryDatagram()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, answered);
    const DiscoveryIdentity id{0, QStringLiteral("10.0.0.5"), QStringLiteral("Wall A"), 8080};
    const QByteArray reply = discoveryReply(datagram, id);
    QCOMPARE(!reply.isEmpty(), answered);
    if (!answered)
        return;
    const QJsonObject o = QJsonDocument::fromJson(reply).object();
    QCOMPARE(o.value(QStringLiteral("Command")).toString(), QStringLiteral("ResponseToFind"));
    QCOMPARE(o.value(QStringLiteral("HostIp")).toString(), QStringLiteral("10.0.0.5"));
    QCOMPARE(o.value(QStringLiteral("HostName")).toString(), QStringLiteral("Wall A"));
    QCOMPARE(o.value(QStringLiteral("HostPort")).toInt(), 8080);
    QVERIFY(o.value(QStringLiteral("HostType")).isDouble());
    // A concrete listen address is returned as it is, whatever the requester's address.
    QCOMPARE(localAddressFor(QHostAddress(QStringLiteral("10.1.1.1")), QStringLiteral("10.0.0.9")),
             QStringLiteral("10.0.0.9"));
    // Listening everywhere: the address the routing table uses to reach the requester.
    QCOMPARE(localAddressFor(QHostAddress::LocalHost, QStringLiteral("0.0.0.0")),
             QStringLiteral("127.0.0.1"));
}

// Every path resolves under /root. Doubled slashes collapse, and spaces, '#' and non-ASCII stay as
// they are. A percent sequence stays literal, so "%2e%2e" is never turned into "..". A relative
// path, any "." or ".." segment, a backslash, the root alone or a NUL character is refused.
void TestSimPlain::resolvePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("local"); // empty: refused
    QTest::newRow("plain") << "/Modals/a.jpg"
                           << "/root/Modals/a.jpg";
    QTest::newRow("spaces, hash, non-ASCII") << "/Modals/早 会 #1.mvc"
                                             << "/root/Modals/早 会 #1.mvc";
    QTest::newRow("double slash") << "//BGPics//b.jpg"
                                  << "/root/BGPics/b.jpg";
    QTest::newRow("literal percent (decoded once)") << "/a%2e%2e"
                                                    << "/root/a%2e%2e";
    QTest::newRow("parent") << "/../etc/passwd"
                            << "";
    QTest::newRow("parent inside") << "/Modals/../../x"
                                   << "";
    QTest::newRow("parent at end") << "/Modals/.."
                                   << "";
    QTest::newRow("dot") << "/./a"
                         << "";
    QTest::newRow("relative") << "a.jpg"
                              << "";
    QTest::newRow("backslash") << "/..\\x"
                               << "";
    QTest::newRow("root only") << "/"
                               << "";
    QTest::newRow("nul") << QStringLiteral("/a") + QChar(0) + QStringLiteral("b") << "";
}

// A refused path must also leave a non-empty message.
void TestSimPlain::resolvePath()
{
    QFETCH(QString, path);
    QFETCH(QString, local);
    QString out, message;
    const bool ok = FileArea::resolve(QStringLiteral("/root"), path, &out, &message);
    QCOMPARE(ok, !local.isEmpty());
    if (ok)
        QCOMPARE(out, local);
    else
        QVERIFY(!message.isEmpty());
}

// A default FileArea with limits of 8 bytes per chunk and 20 per file, as the messages show.
// Trace: 8 bytes at 0 then 3 at 8 give 11. 9 bytes gives 413. Offset 16 + 8 = 24 > 20 reports the
// file limit, even though offset 16 also leaves a gap after 11 bytes. Offset 12 is a gap: 409.
// Offset 0 claiming 5 bytes with only 4 given: 400. None of the refused writes changes the 11
// stored bytes.
void TestSimPlain::chunks()
{
    FileArea area;
    QVERIFY(area.isValid());
    area.setLimits(8, 20);
    QCOMPARE(area.writeChunk(QStringLiteral("/c/f.bin"), 0, 8, "AAAAAAAA").httpStatus, 200);
    QCOMPARE(area.writeChunk(QStringLiteral("/c/f.bin"), 8, 3, "BBB").size, 11);
    QByteArray data;
    QCOMPARE(area.read(QStringLiteral("/c/f.bin"), &data).httpStatus, 200);
    QCOMPARE(data, QByteArray("AAAAAAAABBB"));

    const FileArea::Result big = area.writeChunk(QStringLiteral("/c/f.bin"), 11, 9, "CCCCCCCCC");
    QCOMPARE(big.httpStatus, 413);
    QVERIFY(big.message.contains(QLatin1String("at most 8 bytes per chunk")));
    const FileArea::Result huge = area.writeChunk(QStringLiteral("/c/f.bin"), 16, 8, "DDDDDDDD");
    QVERIFY(huge.message.contains(QLatin1String("at most 20 bytes per file")));
    QCOMPARE(area.writeChunk(QStringLiteral("/c/f.bin"), 12, 1, "E").httpStatus, 409); // gap
    QCOMPARE(area.writeChunk(QStringLiteral("/c/f.bin"), 0, 5, "FFFF").httpStatus, 400);
    QCOMPARE(area.read(QStringLiteral("/c/f.bin"), &data).size, 11);

    // A new upload (offset 0) replaces the old content.
    QCOMPARE(area.writeChunk(QStringLiteral("/c/f.bin"), 0, 2, "GG").size, 2);
    QCOMPARE(area.read(QStringLiteral("/c/none"), &data).httpStatus, 404);
    // Reading a directory gives 404 like a missing file.
    QCOMPARE(area.read(QStringLiteral("/c"), &data).httpStatus, 404);
}

// The inner scopes destroy each FileArea before the checks. A FileArea given a directory leaves
// its files there. A default FileArea creates its own root and removes it when destroyed.
void TestSimPlain::stateDirKeepsFiles()
{
    QTemporaryDir dir;
    {
        FileArea area(dir.filePath(QStringLiteral("state")));
        QCOMPARE(area.writeChunk(QStringLiteral("/k.txt"), 0, 2, "ok").httpStatus, 200);
    }
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("state/k.txt"))));
    QString temporaryRoot;
    {
        FileArea area;
        temporaryRoot = area.root();
        QVERIFY(QFileInfo(temporaryRoot).isDir());
    }
    QVERIFY(!QFileInfo::exists(temporaryRoot));
}

// Scale trace: 3840 x 2160 drawn at 1280 x 720 is one third, so each screen is 640 x 360 in the
// picture. (200, 60) falls in the top-left screen with the window. (960, 540) is in the
// bottom-right screen and (960, 200) in the top-right screen, both empty and so the same colour.
void TestSimPlain::echoPicture()
{
    DeviceState s;
    QString error;
    QVERIFY(loadProfile(QStringLiteral("aligned1"), &s, &error));
    // One window on the top-left screen of a 2 x 2 wall of 1920 x 1080 screens.
    const QImage image = EchoRenderer::render(s.walls.first(), s.sources);
    QCOMPARE(image.size(), QSize(1280, 720));
    const QColor emptyScreen = image.pixelColor(960, 540);
    QVERIFY(image.pixelColor(200, 60) != emptyScreen);
    QCOMPARE(image.pixelColor(960, 200), emptyScreen);
    QImage decoded;
    // The JPEG form must decode to the same size as the QImage form.
    QVERIFY(decoded.loadFromData(EchoRenderer::renderJpeg(s.walls.first(), s.sources), "JPG"));
    QCOMPARE(decoded.size(), image.size());
}

QTEST_MAIN(TestSimPlain)
#include "tst_simplain.moc"
