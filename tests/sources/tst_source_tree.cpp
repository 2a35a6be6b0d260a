/*
 * Exercises QDragTree, the card, sub-board and port tree of video sources: cardTree builds
 * synthetic device data, applyCards turns it into items and returns the item of the playing port,
 * and the tests read item roles, colours, tool tips and per-port buttons back. Refresh tests call
 * applyCards twice on one tree to see which items and button widgets survive and which device
 * values are rewritten. Drag tests drive the viewport with synthetic mouse events and install a
 * drag runner, so the QDrag is inspected instead of executed.
 */
#include "QDragTree.h"
#include "SourcePictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QtTest>

using namespace SourceCatalogue;

namespace {

PortRecord port(int id, int videoMode, int number)
{
    return PortRecord{id, videoMode, QStringLiteral("Port %1").arg(id), number, 1920, 1080};
}

// cards x subs x ports, IDs counted from 1, every port active.
QVector<CardRecord> cardTree(int cards, int subs, int ports)
{
    QVector<CardRecord> tree;
    // IDs run across the whole tree, not per sub-board: with 2 cards, 2 sub-boards and 4 ports,
    // card 2 sub-board 2 holds ports 13 to 16.
    int id = 1;
    for (int c = 0; c < cards; ++c) {
        CardRecord card{QStringLiteral("Card %1").arg(c + 1), c + 1, {}};
        for (int s = 0; s < subs; ++s) {
            SubBoardRecord sub{QStringLiteral("Sub %1").arg(s + 1), s + 1, 2, {}};
            for (int p = 0; p < ports; ++p)
                sub.ports << port(id++, 16, p + 1);
            card.subs << sub;
        }
        tree << card;
    }
    return tree;
}

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    // The changing button is NoButton for moves and LeftButton for press and release, while
    // buttons carries what is held, so a release is sent with buttons NoButton.
    QMouseEvent event(type, pos, target->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestSourceTree : public QObject
{
    Q_OBJECT
private slots:
    void buildsCardsSubBoardsAndPorts()
    {
        QDragTree tree;
        // The second argument is the id of the playing port; id 6 sits at index 5 of ports(),
        // which the final checks compare against.
        QTreeWidgetItem *playing = tree.applyCards(cardTree(2, 2, 4), 6);
        QCOMPARE(tree.topLevelItemCount(), 2);
        QTreeWidgetItem *card = tree.topLevelItem(1);
        QCOMPARE(card->text(0), QStringLiteral("Card 2"));
        // Cards and sub-boards store -1 under UserRole where ports store their id, and keep their
        // number one role higher for a card or two roles higher for a sub-board.
        QCOMPARE(card->data(0, Qt::UserRole).toInt(), -1);
        QCOMPARE(card->data(0, Qt::UserRole + 1).toInt(), 2);
        QTreeWidgetItem *sub = card->child(1);
        QCOMPARE(sub->data(0, Qt::UserRole).toInt(), -1);
        QCOMPARE(sub->data(0, Qt::UserRole + 2).toInt(), 2);
        QCOMPARE(tree.ports().size(), 16);
        QVERIFY(card->isExpanded() && sub->isExpanded()); // a card was created: expanded

        QTreeWidgetItem *p = sub->child(0);
        // The first port of card 2, sub-board 2 has id 13 because ids count on from 1 through the
        // 12 ports before it; its number is 1 since numbers restart per sub-board.
        QCOMPARE(p->text(0), QStringLiteral("Port 13"));
        QCOMPARE(p->data(0, Qt::UserRole).toInt(), 13);
        QCOMPARE(p->data(0, Qt::UserRole + 1).toInt(), 1);
        QCOMPARE(p->toolTip(0), QStringLiteral("1920x1080"));
        QCOMPARE(p->foreground(0).color(), QColor(Qt::white));
        QAbstractButton *edit = tree.editButton(p);
        QVERIFY(edit && edit->isEnabled());
        QCOMPARE(edit->property("iconPath").toString(),
                 QString::fromLatin1(SourcePictures::kTreeRename));
        // portOf maps either of a port's buttons back to the port item, which is how a button can
        // be tied to its port.
        QCOMPARE(QDragTree::portOf(edit), p);
        QCOMPARE(QDragTree::portOf(tree.audioButton(p)), p);
        // A port that is not playing gets this tool tip; the playing port below gets the other
        // text and the audio-on icon.
        QCOMPARE(tree.audioButton(p)->toolTip(), QStringLiteral("点击打开声音"));

        QCOMPARE(playing, tree.ports().at(5));
        QCOMPARE(tree.audioButton(playing)->toolTip(), QStringLiteral("点击关闭声音"));
        QCOMPARE(tree.audioButton(playing)->property("iconPath").toString(),
                 QString::fromLatin1(SourcePictures::kTreeAudioOn));
    }

    void activeThreshold_data()
    {
        QTest::addColumn<int>("videoMode");
        QTest::addColumn<bool>("active");
        // The rows bracket the boundary: 43 must still count as active and 44 is the first
        // inactive mode, with 200 far above it.
        QTest::newRow("43 active") << 43 << true;
        QTest::newRow("44 inactive") << 44 << false;
        QTest::newRow("200 inactive") << 200 << false;
    }
    void activeThreshold()
    {
        QFETCH(int, videoMode);
        QFETCH(bool, active);
        QDragTree tree;
        QVector<CardRecord> cards = cardTree(1, 1, 1);
        tree.applyCards(cards, -1); // first active, then the mode under test
        cards[0].subs[0].ports[0].videoMode = videoMode;
        // applyCards returns null when the port with the playing id is inactive, so comparing the
        // negations checks that a port is reported playing only while active.
        QVERIFY(!tree.applyCards(cards, 1) == !active);
        QTreeWidgetItem *p = tree.ports().first();
        QCOMPARE(bool(p->flags() & Qt::ItemIsEnabled), active);
        // Inactive ports are disabled, greyed, report 0x0 and store 0 instead of 1920 as the width
        // under UserRole + 3.
        QCOMPARE(p->foreground(0).color(), active ? QColor(Qt::white) : QColor(128, 128, 128));
        QCOMPARE(p->toolTip(0), active ? QStringLiteral("1920x1080") : QStringLiteral("0x0"));
        QCOMPARE(p->data(0, Qt::UserRole + 3).toInt(), active ? 1920 : 0);
        for (QAbstractButton *b : {tree.audioButton(p), tree.editButton(p)}) {
            QCOMPARE(b->isEnabled(), active);
            QCOMPARE(b->icon().isNull() && b->toolTip().isEmpty(), !active);
        }
    }

    void refreshReusesAndRemovesPorts()
    {
        QDragTree tree;
        tree.applyCards(cardTree(2, 2, 4), -1);
        QTreeWidgetItem *kept = tree.ports().first();
        QWidget *keptBox = tree.itemWidget(kept, 1);
        // Collapsing first lets the final check tell whether the second applyCards expanded
        // anything.
        tree.collapseAll();

        QVector<CardRecord> smaller = cardTree(1, 1, 2); // ports 1 and 2 only
        smaller[0].subs[0].ports << port(99, 16, 3);     // and a new third port
        tree.applyCards(smaller, -1);
        QCOMPARE(tree.topLevelItemCount(), 2);                     // surplus card kept
        QCOMPARE(tree.topLevelItem(0)->childCount(), 2);           // surplus sub-board kept
        QCOMPARE(tree.topLevelItem(0)->child(0)->childCount(), 3); // surplus ports gone
        QCOMPARE(tree.ports().first(), kept);
        QCOMPARE(tree.itemWidget(kept, 1), keptBox); // buttons are not rebuilt
        QCOMPARE(tree.topLevelItem(0)->child(0)->child(2)->data(0, Qt::UserRole).toInt(), 99);
        QVERIFY(!tree.topLevelItem(0)->isExpanded()); // no card created: left as it was
    }

    void refreshRestoresWhatTheDeviceSays()
    {
        QDragTree tree;
        const QVector<CardRecord> cards = cardTree(1, 1, 2);
        tree.applyCards(cards, 1);
        QTreeWidgetItem *first = tree.ports().at(0);
        QTreeWidgetItem *second = tree.ports().at(1);
        // A refused rename and an audio click the device never took.
        second->setText(0, QStringLiteral("Refused"));
        // Both audio buttons are flipped by hand, the reverse of what playing id 1 says, so the
        // next applyCards must restore them from the records.
        QDragTree::showAudio(tree.audioButton(second), true);
        QDragTree::showAudio(tree.audioButton(first), false);
        QCOMPARE(tree.applyCards(cards, 1), first);
        QCOMPARE(second->text(0), QStringLiteral("Port 2"));
        QCOMPARE(tree.audioButton(second)->toolTip(), QStringLiteral("点击打开声音"));
        QCOMPARE(tree.audioButton(first)->toolTip(), QStringLiteral("点击关闭声音"));
    }

    void buttonsReportThemselves()
    {
        QDragTree tree;
        tree.applyCards(cardTree(1, 1, 2), -1);
        // Spies attach before the clicks; the edit signal's first argument is the clicked button
        // itself, which portOf can turn back into the port.
        QSignalSpy audio(&tree, &QDragTree::audioButtonClicked);
        QSignalSpy edit(&tree, &QDragTree::editButtonClicked);
        QAbstractButton *b = tree.editButton(tree.ports().at(1));
        b->click();
        tree.audioButton(tree.ports().at(0))->click();
        QCOMPARE(edit.count(), 1);
        QCOMPARE(edit.at(0).at(0).value<QAbstractButton *>(), b);
        QCOMPARE(audio.count(), 1);
    }

    void dragFromTree_data()
    {
        QTest::addColumn<int>("level"); // 0 card, 1 sub-board, 2 port
        QTest::addColumn<int>("videoMode");
        // extra pixels are added to QApplication::startDragDistance; 0 means moving exactly that
        // distance, which must not start a drag.
        QTest::addColumn<int>("extra"); // beyond the start distance
        QTest::addColumn<bool>("starts");
        QTest::newRow("port") << 2 << 16 << 1 << true;
        QTest::newRow("port, exactly the distance") << 2 << 16 << 0 << false;
        QTest::newRow("inactive port") << 2 << 44 << 5 << false;
        QTest::newRow("card") << 0 << 16 << 5 << false;
        QTest::newRow("sub-board") << 1 << 16 << 5 << false;
    }
    void dragFromTree()
    {
        QFETCH(int, level);
        QFETCH(int, videoMode);
        QFETCH(int, extra);
        QFETCH(bool, starts);
        QDragTree tree;
        tree.resize(400, 400);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QVector<CardRecord> cards = cardTree(1, 1, 2);
        // The second port gets distinct values so each MIME field can be traced to its source: id
        // 42 goes to vid, number 7 to mediaType and 1280x720 to type.
        cards[0].subs[0].ports[1] =
            PortRecord{42, videoMode, QStringLiteral("Lobby"), 7, 1280, 720};
        tree.applyCards(cards, -1);
        QTreeWidgetItem *item = tree.topLevelItem(0);
        if (level >= 1)
            item = item->child(0);
        if (level == 2)
            item = item->child(1);
        QList<QVariantMap> drags;
        // The runner receives the QDrag in place of executing it, so the test stays headless;
        // deleteLater frees the drag it was handed.
        tree.setDragRunner([&drags](QDrag *drag) {
            const QMimeData *m = drag->mimeData();
            drags << QVariantMap{{"text", m->text()},
                                 {"vid", m->property("vid")},
                                 {"name", m->property("name")},
                                 {"type", m->property("type")},
                                 {"source", m->property("source")},
                                 {"mediaType", m->property("mediaType")}};
            QVERIFY(!drag->pixmap().isNull());
            drag->deleteLater();
        });
        const QPoint p = tree.visualItemRect(item).center();
        sendMouse(tree.viewport(), QEvent::MouseButtonPress, p, Qt::LeftButton);
        const QPoint to = p + QPoint(QApplication::startDragDistance() + extra, 0);
        sendMouse(tree.viewport(), QEvent::MouseMove, to, Qt::LeftButton);
        sendMouse(tree.viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
        QCOMPARE(drags.size(), starts ? 1 : 0);
        if (starts) {
            const QVariantMap m = drags.first();
            QCOMPARE(m["text"].toString(), QStringLiteral("Lobby"));
            QCOMPARE(m["name"].toString(), QStringLiteral("Lobby"));
            QCOMPARE(m["vid"].toInt(), 42);
            QCOMPARE(m["type"].toString(), QStringLiteral("1280x720"));
            QCOMPARE(m["source"].toString(), QStringLiteral("tree"));
            QCOMPARE(m["mediaType"].toInt(), 7);
        }
    }
};

QTEST_MAIN(TestSourceTree)
#include "tst_source_tree.moc"
