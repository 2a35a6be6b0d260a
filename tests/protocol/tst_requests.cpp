// Request building and lenient reply reading, without any network.
#include "Json.h"
#include "Requests.h"

#include <QJsonArray>
#include <QtTest>

class TestRequests : public QObject
{
    Q_OBJECT
private slots:
    void commandUrl_data();
    void commandUrl();
    void fileUrl_data();
    void fileUrl();
    void downloadUrl_data();
    void downloadUrl();
    void sessionHeaderOnEveryRequest_data();
    void sessionHeaderOnEveryRequest();
    void contentTypes();
    void chunkHeaders();
    void bodyListsKeysInAscendingOrder();
    void lenientReading_data();
    void lenientReading();
    void bodyThatIsNoObject_data();
    void bodyThatIsNoObject();
};

// A fixed host and port for every row. The session id defaults to an empty string.
static Requests::Endpoint endpoint(const QString &sessionId = QString())
{
    return {QStringLiteral("192.168.1.20"), 8080, sessionId};
}

// The command text follows Command= with & and = kept as separators. Characters that would end or
// alter the query are percent-encoded: # as %23, space as %20, + as %2B, ? as %3F and % as %25, so
// %41 becomes %2541. Non-ASCII text is encoded as UTF-8 bytes.
void TestRequests::commandUrl_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("encoded");
    const QByteArray base = "http://192.168.1.20:8080/index2.html?Command=";
    QTest::newRow("plain") << "GetVersion" << base + "GetVersion";
    QTest::newRow("parameters stay parameters")
        << "GetScrGroupSettings&GroupId=3" << base + "GetScrGroupSettings&GroupId=3";
    QTest::newRow("hash does not become a fragment") << "Get&Name=a#b" << base + "Get&Name=a%23b";
    QTest::newRow("space, plus and percent")
        << "Get&Name=a b+c%41" << base + "Get&Name=a%20b%2Bc%2541";
    QTest::newRow("question mark") << "Get&Name=a?b" << base + "Get&Name=a%3Fb";
    QTest::newRow("non-ASCII as UTF-8")
        << QString::fromUtf8("Get&Name=会议室") << base + "Get&Name=%E4%BC%9A%E8%AE%AE%E5%AE%A4";
}

void TestRequests::commandUrl()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, encoded);
    const QUrl url = Requests::commandUrl(endpoint(), command);
    QVERIFY(url.isValid());
    QCOMPARE(url.toEncoded(), encoded);
}

// Paths are encoded the same way. A literal %25 in a name becomes %2525, and a path without a
// leading slash gets one.
void TestRequests::fileUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("encoded");
    const QByteArray base = "http://192.168.1.20:8080";
    QTest::newRow("plain") << "/Caption/quickosd.dat" << base + "/Caption/quickosd.dat";
    QTest::newRow("space") << "/Modals/my scene.jpg" << base + "/Modals/my%20scene.jpg";
    QTest::newRow("hash") << "/Modals/a#1.mvc" << base + "/Modals/a%231.mvc";
    QTest::newRow("question mark") << "/Modals/why?.jpg" << base + "/Modals/why%3F.jpg";
    QTest::newRow("percent is literal") << "/Modals/100%25.jpg" << base + "/Modals/100%2525.jpg";
    QTest::newRow("non-ASCII") << QString::fromUtf8("/Modals/场景.jpg")
                               << base + "/Modals/%E5%9C%BA%E6%99%AF.jpg";
    QTest::newRow("missing leading slash")
        << "BGPics/background_1.jpg" << base + "/BGPics/background_1.jpg";
}

void TestRequests::fileUrl()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, encoded);
    const QUrl url = Requests::fileUrl(endpoint(), path);
    QVERIFY(url.isValid());
    QCOMPARE(url.toEncoded(), encoded);
    // Decoding the URL path must give back the original text, with the slash added when it was
    // missing.
    QCOMPARE(url.path(QUrl::FullyDecoded), path.startsWith('/') ? path : '/' + path);
}

// An argument that starts with http, in any letter case, is taken as a full address, and the
// scheme comes out lower case. Anything else, even a path that contains http, is joined to the
// endpoint.
void TestRequests::downloadUrl_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("device path") << "/Echo/1.jpg"
                                 << QByteArray("http://192.168.1.20:8080/Echo/1.jpg");
    QTest::newRow("full address") << "http://10.0.0.9:81/preview/1.jpg"
                                  << QByteArray("http://10.0.0.9:81/preview/1.jpg");
    QTest::newRow("full address, upper case")
        << "HTTP://10.0.0.9/a.jpg" << QByteArray("http://10.0.0.9/a.jpg");
    QTest::newRow("path that mentions http")
        << "/Modals/http demo.jpg" << QByteArray("http://192.168.1.20:8080/Modals/http%20demo.jpg");
}

void TestRequests::downloadUrl()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, encoded);
    QCOMPARE(Requests::downloadUrl(endpoint(), argument).toEncoded(), encoded);
}

void TestRequests::sessionHeaderOnEveryRequest_data()
{
    QTest::addColumn<QString>("sessionId");
    QTest::newRow("before the first login") << QString();
    QTest::newRow("after a login") << "A1B2-77";
}

// Every builder, including a download from a foreign full address, must set session_id, and must
// set it even when it is empty.
void TestRequests::sessionHeaderOnEveryRequest()
{
    QFETCH(QString, sessionId);
    const Requests::Endpoint e = endpoint(sessionId);
    const QList<QNetworkRequest> requests = {
        Requests::getRequest(e, QStringLiteral("GetVersion")), Requests::postRequest(e),
        Requests::chunkRequest(e, QStringLiteral("/a.dat"), 0, 1),
        Requests::downloadRequest(e, QStringLiteral("/a.dat")),
        Requests::downloadRequest(e, QStringLiteral("http://10.0.0.9/x.jpg"))};
    for (const QNetworkRequest &request : requests) {
        QVERIFY(request.hasRawHeader("session_id"));
        QCOMPARE(request.rawHeader("session_id"), sessionId.toLatin1());
    }
}

// A POST carries the exact text/plain type with its trailing semicolon. A GET sets no
// Content-Type, and session_id is its only raw header.
void TestRequests::contentTypes()
{
    QCOMPARE(
        Requests::postRequest(endpoint()).header(QNetworkRequest::ContentTypeHeader).toByteArray(),
        QByteArray("text/plain; charset=utf-8;"));
    QVERIFY(!Requests::getRequest(endpoint(), QStringLiteral("GetVersion"))
                 .header(QNetworkRequest::ContentTypeHeader)
                 .isValid());
    QCOMPARE(Requests::getRequest(endpoint(), QStringLiteral("GetVersion")).rawHeaderList(),
             QList<QByteArray>{"session_id"});
}

// Offset and length travel as decimal header values, and the URL holds only the path with no
// query.
void TestRequests::chunkHeaders()
{
    const QNetworkRequest request =
        Requests::chunkRequest(endpoint(), QStringLiteral("/Caption/quickosd.dat"), 1024000, 1);
    QCOMPARE(request.url().toEncoded(),
             QByteArray("http://192.168.1.20:8080/Caption/quickosd.dat"));
    QCOMPARE(request.rawHeader("offset"), QByteArray("1024000"));
    QCOMPARE(request.rawHeader("curLength"), QByteArray("1"));
    QCOMPARE(request.header(QNetworkRequest::ContentTypeHeader).toByteArray(),
             QByteArray("application/octet-stream"));
}

// Keys inserted in scrambled order must come out sorted, with the body starting on an indented
// Alias line. Non-ASCII text must appear as raw UTF-8, and parsing the body must give back the
// same object.
void TestRequests::bodyListsKeysInAscendingOrder()
{
    QJsonObject object;
    object.insert(QStringLiteral("Command"), QStringLiteral("NewWindow"));
    object.insert(QStringLiteral("WindowId"), 7);
    object.insert(QStringLiteral("Rect"), QJsonArray{0, 0, 1920, 1080});
    object.insert(QStringLiteral("ScreenGroup"), 1);
    object.insert(QStringLiteral("Alias"), QString::fromUtf8("窗口"));
    const QByteArray body = Json::serialize(object);
    const QList<QByteArray> keys = {"\"Alias\"", "\"Command\"", "\"Rect\"", "\"ScreenGroup\"",
                                    "\"WindowId\""};
    int previous = -1;
    for (const QByteArray &key : keys) {
        const int at = body.indexOf(key);
        QVERIFY2(at > previous, key.constData());
        previous = at;
    }
    QVERIFY(body.startsWith("{\n    \"Alias\""));
    QVERIFY(body.contains(QString::fromUtf8("\"窗口\"").toUtf8()));
    QCOMPARE(Json::parseObject(body), object);
}

// toInt and toString return 0 and an empty string for missing, null or wrongly typed values
// instead of converting them, so the string "42" does not read as 42. A negative number is read as
// it is.
void TestRequests::lenientReading_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("present") << QByteArray(R"({"N": 42, "S": "Ok"})") << 42 << "Ok";
    QTest::newRow("missing") << QByteArray("{}") << 0 << "";
    QTest::newRow("mistyped") << QByteArray(R"({"N": "42", "S": 5})") << 0 << "";
    QTest::newRow("null") << QByteArray(R"({"N": null, "S": null})") << 0 << "";
    QTest::newRow("negative") << QByteArray(R"({"N": -1, "S": ""})") << -1 << "";
}

void TestRequests::lenientReading()
{
    QFETCH(QByteArray, json);
    QFETCH(int, number);
    QFETCH(QString, text);
    const QJsonObject object = Json::parseObject(json);
    QCOMPARE(Json::toInt(object, QStringLiteral("N")), number);
    QCOMPARE(Json::toString(object, QStringLiteral("S")), text);
    // toArray on a number, or on a missing key, also returns an empty array.
    QVERIFY(Json::toArray(object, QStringLiteral("N")).isEmpty());
}

// Empty input, HTML, a top-level array and truncated JSON must all parse to an empty object, so
// every kind of bad body looks the same to callers.
void TestRequests::bodyThatIsNoObject_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("html") << QByteArray("<html>404</html>");
    QTest::newRow("array") << QByteArray(R"([{"Status": "Ok"}])");
    QTest::newRow("truncated") << QByteArray(R"({"Status": "Ok")");
}

void TestRequests::bodyThatIsNoObject()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(Json::parseObject(bytes).isEmpty());
}

QTEST_GUILESS_MAIN(TestRequests)
#include "tst_requests.moc"
