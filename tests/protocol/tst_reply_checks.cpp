// The two reply checks and the messages the operator sees for each kind of answer.
#include "CommandChannel.h"
#include "Json.h"
#include "RecordingInteraction.h"

#include <QtTest>

// checkCommandReply and checkReply are called as static functions, without a channel. Each slot
// creates its own RecordingInteraction, and the tests expect it to record what the checks show.
class TestReplyChecks : public QObject
{
    Q_OBJECT
private slots:
    void checkCommandReply_data();
    void checkCommandReply();
    void checkReply_data();
    void checkReply();
};

// checkCommandReply needs JSON whose Command equals the expected name exactly, case included;
// otherwise it fails with no message. Past that check only the string Ok passes. Any other Status,
// even a number, shows the failure prefix plus Message, or the bare prefix when Message is
// missing.
void TestReplyChecks::checkCommandReply_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("errors");
    const QString failed = QString::fromUtf8("操作失败！错误原因：");
    QTest::newRow("ok") << QByteArray(R"({"Command":"SetVOName","Status":"Ok"})") << true
                        << QStringList();
    QTest::newRow("refused") << QByteArray(R"({"Command":"SetVOName","Status":"Error",
        "Message":"名称重复"})")
                             << false << QStringList{failed + QString::fromUtf8("名称重复")};
    QTest::newRow("lower-case ok")
        << QByteArray(R"({"Command":"SetVOName","Status":"ok"})") << false << QStringList{failed};
    QTest::newRow("status not a string")
        << QByteArray(R"({"Command":"SetVOName","Status":1,"Message":"m"})") << false
        << QStringList{failed + "m"};
    QTest::newRow("reply to another command, silently")
        << QByteArray(R"({"Command":"GetVersion","Status":"Ok"})") << false << QStringList();
    QTest::newRow("command differs in case")
        << QByteArray(R"({"Command":"setvoname","Status":"Ok"})") << false << QStringList();
    QTest::newRow("not JSON") << QByteArray("<html></html>") << false << QStringList();
}

void TestReplyChecks::checkCommandReply()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QStringList, errors);
    RecordingInteraction interaction;
    // The command name is compared against SetVOName in every row. The checks must never show info
    // text.
    QCOMPARE(CommandChannel::checkCommandReply(bytes, QStringLiteral("SetVOName")), ok);
    QCOMPARE(interaction.errors(), errors);
    QVERIFY(interaction.infos().isEmpty());
}

// checkReply takes an already parsed object and does not look at Command. Ok passes, and shows
// successText as info only when that text is non-empty. Any other status shows the reason prefix
// plus Message. Garbage parses to an empty object and so yields the bare prefix.
void TestReplyChecks::checkReply_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("successText");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("infos");
    const QString reason = QString::fromUtf8("错误原因: ");
    const QString saved = QString::fromUtf8("保存成功！");
    QTest::newRow("ok, silent") << QByteArray(R"({"Status":"Ok"})") << QString() << true
                                << QStringList() << QStringList();
    QTest::newRow("ok, with success text")
        << QByteArray(R"({"Status":"Ok"})") << saved << true << QStringList() << QStringList{saved};
    QTest::newRow("refused") << QByteArray(R"({"Status":"Fail","Message":"busy"})") << saved
                             << false << QStringList{reason + "busy"} << QStringList();
    QTest::newRow("lower-case ok") << QByteArray(R"({"Status":"ok","Message":"x"})") << QString()
                                   << false << QStringList{reason + "x"} << QStringList();
    QTest::newRow("not JSON") << QByteArray("garbage") << QString() << false << QStringList{reason}
                              << QStringList();
}

void TestReplyChecks::checkReply()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, successText);
    QFETCH(bool, ok);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, infos);
    RecordingInteraction interaction;
    QCOMPARE(CommandChannel::checkReply(Json::parseObject(bytes), successText), ok);
    QCOMPARE(interaction.errors(), errors);
    QCOMPARE(interaction.infos(), infos);
}

QTEST_GUILESS_MAIN(TestReplyChecks)
#include "tst_reply_checks.moc"
