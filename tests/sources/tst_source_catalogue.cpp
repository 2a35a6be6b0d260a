/*
 * Tests the SourceCatalogue helpers without any widgets. These helpers turn device JSON replies
 * into item and card records and decide how an on-screen list of IDs should follow a freshly read
 * record list. The sync plan is checked as row removals plus record insertions only. The parsers
 * are checked for tolerance of wrong or missing fields. The audio record builder is checked for
 * where it places the analogue entry and which record gets the play picture.
 */
#include "SourceCatalogue.h"
#include "SourcePictures.h"

#include <QJsonArray>
#include <QtTest>

using namespace SourceCatalogue;

using IdList = QVector<uint>;
using RowList = QVector<int>;

class TestSourceCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // removeRows are row indexes in items to drop, and insertRecords are indexes into records to
    // insert. For example, in "one gone, one new in the middle" the items are 1,2,3 and the
    // records are 1,9,3, so row 1 (ID 2) is removed and record 1 (ID 9) is inserted.
    void planSync_data()
    {
        QTest::addColumn<IdList>("items");
        QTest::addColumn<IdList>("records");
        QTest::addColumn<RowList>("removeRows");
        QTest::addColumn<RowList>("insertRecords");

        QTest::newRow("same ids") << IdList{1, 2, 3} << IdList{1, 2, 3} << RowList{} << RowList{};
        // A pure reordering yields an empty plan, because the plan only removes and inserts and
        // never moves rows.
        QTest::newRow("reordered ids keep the list order")
            << IdList{1, 2, 3} << IdList{3, 1, 2} << RowList{} << RowList{};
        QTest::newRow("emptied") << IdList{1, 2, 3} << IdList{} << RowList{0, 1, 2} << RowList{};
        QTest::newRow("from empty") << IdList{} << IdList{7, 8} << RowList{} << RowList{0, 1};
        QTest::newRow("one gone, one new in the middle")
            << IdList{1, 2, 3} << IdList{1, 9, 3} << RowList{1} << RowList{1};
        // Records 1000,1,2 against items 1,2 insert only record 0.
        QTest::newRow("analogue entry first")
            << IdList{1, 2} << IdList{1000, 1, 2} << RowList{} << RowList{0};
        // Records 5,5,6 insert indexes 0 and 2: the second 5 is skipped because its ID already has
        // a tile.
        QTest::newRow("duplicate record id gets one tile")
            << IdList{} << IdList{5, 5, 6} << RowList{} << RowList{0, 2};
    }
    void planSync()
    {
        QFETCH(IdList, items);
        QFETCH(IdList, records);
        QFETCH(RowList, removeRows);
        QFETCH(RowList, insertRecords);
        const SyncPlan plan = SourceCatalogue::planSync(items, records);
        QCOMPARE(plan.removeRows, removeRows);
        QCOMPARE(plan.insertRecords, insertRecords);
    }

    // Id, Name, Type, Width and Height map to id, name, text, width and height, with the input
    // picture, mediaType 0 and no thumbnail. A second entry with wrongly typed Id and Name is
    // still returned, with ID 0 and an empty name, and a reply without VideoList gives an empty
    // list.
    void parseVideoListIsLenient()
    {
        const QJsonObject reply{{"VideoList", QJsonArray{QJsonObject{{"Id", 4},
                                                                     {"Name", "Camera"},
                                                                     {"Type", "HDMI"},
                                                                     {"Width", 1920},
                                                                     {"Height", 1080}},
                                                         QJsonObject{{"Id", "x"}, {"Name", 3}}}}};
        const ImageItemList records = parseVideoList(reply);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].id, 4u);
        QCOMPARE(records[0].name, QStringLiteral("Camera"));
        QCOMPARE(records[0].text, QStringLiteral("HDMI"));
        QCOMPARE(records[0].picture, QString::fromLatin1(SourcePictures::kInput));
        QCOMPARE(records[0].mediaType, 0);
        QVERIFY(records[0].thumbnail.isEmpty());
        QCOMPARE(QSize(records[0].width, records[0].height), QSize(1920, 1080));
        QCOMPARE(records[1].id, 0u);
        QCOMPARE(records[1].name, QString());
        QVERIFY(parseVideoList(QJsonObject{}).isEmpty());
    }

    // analogue is the analogue audio ID, where 0 means none; channel is the ID that plays, or -1
    // when none does. ids and pictures give the expected record order and the picture of each
    // record.
    void audioRecords_data()
    {
        QTest::addColumn<int>("analogue");
        QTest::addColumn<int>("channel");
        QTest::addColumn<IdList>("ids");
        QTest::addColumn<QStringList>("pictures");
        const QString play = QString::fromLatin1(SourcePictures::kAudioPlay);
        const QString mute = QString::fromLatin1(SourcePictures::kAudioMute);
        // With analogue 0 no extra entry appears. Otherwise the analogue entry comes first, and
        // only the record whose ID equals channel gets the play picture.
        QTest::newRow("no analogue, none playing")
            << 0 << -1 << IdList{1, 2} << QStringList{mute, mute};
        QTest::newRow("analogue playing")
            << 1000 << 1000 << IdList{1000, 1, 2} << QStringList{play, mute, mute};
        QTest::newRow("source playing")
            << 1000 << 2 << IdList{1000, 1, 2} << QStringList{mute, mute, play};
    }
    void audioRecords()
    {
        QFETCH(int, analogue);
        QFETCH(int, channel);
        QFETCH(IdList, ids);
        QFETCH(QStringList, pictures);
        // Two video records with IDs 1 and 2, and only the first has a name.
        ImageItemList video(2);
        video[0].id = 1;
        video[0].name = QStringLiteral("One");
        video[1].id = 2;
        const ImageItemList audio =
            SourceCatalogue::audioRecords(video, analogue, channel, QStringLiteral("Analogue"));
        IdList gotIds;
        QStringList gotPictures;
        for (const S_IMAGE_ITEM &r : audio) {
            gotIds << r.id;
            gotPictures << r.picture;
        }
        QCOMPARE(gotIds, ids);
        QCOMPARE(gotPictures, pictures);
        if (analogue > 0) {
            QCOMPARE(audio[0].name, QStringLiteral("Analogue"));
            QCOMPARE(audio[0].text, QStringLiteral("AudioIn"));
        }
        // Video records always come after the optional analogue entry, so size minus 2 points to
        // video record 0 in every row: index 0 of 2, or index 1 of 3.
        QCOMPARE(audio[audio.size() - 2].name, QStringLiteral("One"));
    }

    // Only IDs and their order count, so a changed name still matches, while a changed ID or a
    // different length does not. Two empty lists compare equal.
    void sameIds()
    {
        ImageItemList a(2), b(2);
        a[0].id = b[0].id = 1;
        a[1].id = b[1].id = 2;
        b[1].name = QStringLiteral("renamed on the device");
        QVERIFY(SourceCatalogue::sameIds(a, b));
        b[1].id = 3;
        QVERIFY(!SourceCatalogue::sameIds(a, b));
        QVERIFY(!SourceCatalogue::sameIds(a, ImageItemList{a[0]}));
        QVERIFY(SourceCatalogue::sameIds({}, {}));
    }

    // The CardState array becomes a card, sub and port tree, with each JSON key copied into its
    // field. An empty object in the array still yields a card, just one with no subs.
    void parseCardState()
    {
        const QJsonObject port{{"Id", 9},   {"VideoMode", 44}, {"PortName", "In 9"},
                               {"Port", 3}, {"Width", 0},      {"Height", 0}};
        const QJsonObject sub{
            {"SubName", "Sub A"}, {"Sub", 2}, {"SubType", 7}, {"PortList", QJsonArray{port}}};
        const QJsonObject card{{"CardName", "Card 1"}, {"CardId", 5}, {"SubList", QJsonArray{sub}}};
        const QVector<CardRecord> cards =
            SourceCatalogue::parseCardState({{"CardState", QJsonArray{card, QJsonObject{}}}});
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0].name, QStringLiteral("Card 1"));
        QCOMPARE(cards[0].id, 5);
        QCOMPARE(cards[0].subs[0].sub, 2);
        QCOMPARE(cards[0].subs[0].subType, 7);
        const PortRecord &p = cards[0].subs[0].ports[0];
        QCOMPARE(p.id, 9);
        QCOMPARE(p.videoMode, 44);
        QCOMPARE(p.name, QStringLiteral("In 9"));
        QCOMPARE(p.port, 3);
        QVERIFY(cards[1].subs.isEmpty());
    }

    // The boundary lies between modes 43 and 44, and a negative mode counts as active.
    void activeThreshold()
    {
        QVERIFY(isActiveVideoMode(43));
        QVERIFY(isActiveVideoMode(-1));
        QVERIFY(!isActiveVideoMode(44));
    }
};

QTEST_GUILESS_MAIN(TestSourceCatalogue)
#include "tst_source_catalogue.moc"
