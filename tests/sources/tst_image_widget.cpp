/*
 * Tests ImageWidget, the tile list, through its public calls and through mouse events sent to its
 * inner QVunListWidget. syncItems brings the tiles in line with a record list, keeping existing
 * tiles by id. A click is reported only after a delay, and is dropped when it starts a double
 * click or its tile goes away. Dragging builds a QDrag that a test-supplied runner takes over
 * instead of a real drag. The helpers build S_IMAGE_ITEM records whose id ends up in each tile's
 * Qt::UserRole.
 */
#include "DragPayload.h"
#include "ImageWidget.h"
#include "QVunListWidget.h"
#include "SourcePictures.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScroller>
#include <QtTest>

namespace {

// kShortClickMs shortens the click delay so the tests wait briefly. kTryMs bounds each QTRY wait.
constexpr int kShortClickMs = 30;
constexpr int kTryMs = 1000;

// Size defaults to 1920 x 1080. mediaType keeps its default.
S_IMAGE_ITEM source(uint id, const QString &name, int width = 1920, int height = 1080)
{
    S_IMAGE_ITEM r;
    r.id = id;
    r.name = name;
    r.text = QStringLiteral("HDMI");
    r.picture = QString::fromLatin1(SourcePictures::kInput);
    r.width = width;
    r.height = height;
    return r;
}

// Names are "Source <id>", which the rename and double-click checks compare against.
ImageItemList sources(const QVector<uint> &ids)
{
    ImageItemList list;
    for (uint id : ids)
        list << source(id, QStringLiteral("Source %1").arg(id));
    return list;
}

// Ids in display order, read from each row's Qt::UserRole.
QVector<uint> idsOf(const ImageWidget &w)
{
    QVector<uint> ids;
    for (int row = 0; row < w.count(); ++row)
        ids << w.item(row)->data(Qt::UserRole).toUInt();
    return ids;
}

// Presses and releases name LeftButton as the button that changed. A move names none. buttons
// gives what is held.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

using IdList = QVector<uint>;

class TestImageWidget : public QObject
{
    Q_OBJECT
private slots:
    // before is the starting tiles, records the new list and after the expected order. "reordered
    // ids" keeps the old order, so kept tiles are not moved. New ids go in at their record's
    // position, and id 1000 may lead.
    void syncItems_data()
    {
        QTest::addColumn<IdList>("before");
        QTest::addColumn<IdList>("records");
        QTest::addColumn<IdList>("after");
        QTest::newRow("same ids") << IdList{1, 2, 3} << IdList{1, 2, 3} << IdList{1, 2, 3};
        QTest::newRow("reordered ids") << IdList{1, 2, 3} << IdList{3, 2, 1} << IdList{1, 2, 3};
        QTest::newRow("emptied") << IdList{1, 2, 3} << IdList{} << IdList{};
        QTest::newRow("new at position j")
            << IdList{1, 3} << IdList{1, 2, 3, 4} << IdList{1, 2, 3, 4};
        QTest::newRow("analogue entry") << IdList{1, 2} << IdList{1000, 1, 2} << IdList{1000, 1, 2};
        QTest::newRow("removed and added") << IdList{1, 2, 3} << IdList{4, 3} << IdList{4, 3};
    }
    // Remembers the tile objects of the ids that survive, then syncs with renamed records. Those
    // exact QListWidgetItems must remain. The return value is the tile for the id passed second,
    // null for -1 or an absent id such as 4242.
    void syncItems()
    {
        QFETCH(IdList, before);
        QFETCH(IdList, records);
        QFETCH(IdList, after);
        ImageWidget w;
        w.syncItems(sources(before), -1);
        QMap<uint, QListWidgetItem *> keptBefore;
        for (int row = 0; row < w.count(); ++row) {
            if (records.contains(before.at(row)))
                keptBefore.insert(before.at(row), w.item(row));
        }
        // Names on the device changed too: kept tiles are not refreshed.
        ImageItemList next = sources(records);
        for (S_IMAGE_ITEM &r : next)
            r.name += QStringLiteral(" (new)");
        QListWidgetItem *kept = w.syncItems(next, after.isEmpty() ? -1 : after.last());
        QCOMPARE(idsOf(w), after);
        for (auto it = keptBefore.cbegin(); it != keptBefore.cend(); ++it) {
            QCOMPARE(w.findItem(it.key()), it.value());
            QVERIFY(!it.value()->text().endsWith(QStringLiteral("(new)")));
        }
        QCOMPARE(kept, after.isEmpty() ? nullptr : w.findItem(after.last()));
        QCOMPARE(w.syncItems(next, 4242), nullptr);
    }

    // For the record left at its default mediaType, the tooltip is "1280x720" from its size, and
    // width and height sit in UserRole + 3 and + 4. The mediaType-3 scene takes its text as
    // tooltip, keeps mediaType in UserRole + 1 and has no size role. A checkable widget makes new
    // tiles Unchecked and user-checkable. The scene tile is at least 200 wide even with a missing
    // picture file.
    void createdTileCarriesItsRecord()
    {
        ImageWidget w;
        w.setCheckable(true);
        S_IMAGE_ITEM scene = source(77, QStringLiteral("Scene"));
        scene.picture = QStringLiteral("/nonexistent/scene.jpg");
        scene.text = QStringLiteral("scene tip");
        scene.mediaType = 3;
        w.syncItems({source(5, QStringLiteral("Cam"), 1280, 720), scene}, -1);
        QListWidgetItem *cam = w.findItem(5);
        QCOMPARE(cam->toolTip(), QStringLiteral("1280x720"));
        QCOMPARE(cam->data(Qt::UserRole + 3).toInt(), 1280);
        QCOMPARE(cam->data(Qt::UserRole + 4).toInt(), 720);
        QCOMPARE(cam->checkState(), Qt::Unchecked);
        QVERIFY(cam->flags() & Qt::ItemIsUserCheckable);
        QListWidgetItem *tile = w.findItem(77);
        QCOMPARE(tile->toolTip(), QStringLiteral("scene tip"));
        QCOMPARE(tile->data(Qt::UserRole + 1).toInt(), 3);
        QVERIFY(!tile->data(Qt::UserRole + 3).isValid());
        QCOMPARE(tile->sizeHint().width() >= 200, true);
    }

    // currentItem falls back to the first row when nothing is selected, follows the selection, and
    // is null in an empty widget. renameItem goes by id, not row: row 2 holds id 3, yet "Two"
    // replaces the second name.
    void checkRenameAndCurrent()
    {
        ImageWidget w;
        w.setCheckable(true);
        w.syncItems(sources({1, 2, 3}), -1);
        QCOMPARE(w.currentItem(), w.item(0));
        w.item(2)->setSelected(true);
        QCOMPARE(w.currentItem(), w.item(2));
        w.setAllChecked(true);
        w.renameItem(2, QStringLiteral("Two"));
        QCOMPARE(w.checkedNames(), QStringList({QStringLiteral("Source 1"), QStringLiteral("Two"),
                                                QStringLiteral("Source 3")}));
        w.setAllChecked(false);
        QVERIFY(w.checkedNames().isEmpty());

        ImageWidget audio; // not checkable: no check marks appear
        audio.syncItems(sources({1}), -1);
        audio.setAllChecked(true);
        QVERIFY(!audio.item(0)->data(Qt::CheckStateRole).isValid());
        QCOMPARE(ImageWidget().currentItem(), nullptr);
    }

    // A single click is reported only after the delay, with its tile. A double click is reported
    // at once with tile, name and id, and the pending click from its first press is dropped.
    void clickTiming()
    {
        ImageWidget w;
        w.resize(900, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setClickDelayMs(kShortClickMs);
        w.syncItems(sources({1, 2}), -1);
        QSignalSpy clicks(&w, &ImageWidget::onItemClicked);
        QSignalSpy doubles(&w, &ImageWidget::onItemDblClicked);
        QListWidget *list = w.listWidget();
        QScroller::ungrabGesture(list->viewport()); // kinetic scrolling would delay the press
        const QPoint centre = list->visualItemRect(w.item(1)).center();

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(clicks.count(), 0); // not before the delay
        QTRY_COMPARE_WITH_TIMEOUT(clicks.count(), 1, kTryMs);
        QCOMPARE(clicks.at(0).at(0).value<QListWidgetItem *>(), w.item(1));

        clicks.clear();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(doubles.count(), 1); // at once
        QCOMPARE(doubles.at(0).at(1).toString(), QStringLiteral("Source 2"));
        QCOMPARE(doubles.at(0).at(2).toUInt(), 2u);
        QTest::qWait(kShortClickMs * 3);
        QCOMPARE(clicks.count(), 0); // the click that began the double click is not reported
    }

    void pendingClickOfRemovedTileIsDropped_data()
    {
        QTest::addColumn<bool>("clearAll");
        QTest::newRow("synchronised away") << false;
        QTest::newRow("list cleared") << true;
    }
    // Emitting itemClicked directly starts a pending click without mouse input. Removing its tile,
    // by sync or clear, drops that click. A tile that survives a sync adding id 4 still gets its
    // click reported.
    void pendingClickOfRemovedTileIsDropped()
    {
        QFETCH(bool, clearAll);
        ImageWidget w;
        w.setClickDelayMs(kShortClickMs);
        w.syncItems(sources({1, 2}), -1);
        QSignalSpy clicks(&w, &ImageWidget::onItemClicked);
        emit w.listWidget()->itemClicked(w.item(1));
        if (clearAll)
            w.clear();
        else
            w.syncItems(sources({1, 3}), -1);
        QTest::qWait(kShortClickMs * 3);
        QCOMPARE(clicks.count(), 0);
        // A tile that stays is still reported.
        w.syncItems(sources({1, 3}), -1);
        emit w.listWidget()->itemClicked(w.item(0));
        w.syncItems(sources({1, 3, 4}), -1);
        QTRY_COMPARE_WITH_TIMEOUT(clicks.count(), 1, kTryMs);
    }

    // The move must exceed startDragDistance: exactly the distance does not start a drag.
    void dragFromList_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<bool>("dragEnabled");
        QTest::addColumn<bool>("starts");
        const int d = QApplication::startDragDistance();
        QTest::newRow("exactly the distance") << d << true << false;
        QTest::newRow("one beyond") << d + 1 << true << true;
        QTest::newRow("drag disabled") << d + 5 << false << false;
    }
    // setDragRunner replaces running the drag, so the test can read the mime data and check that
    // the hot spot is the pixmap's centre. The data carries the name as text, the id as vid, "WxH"
    // as type, "list" as source and the mediaType, and no name property.
    void dragFromList()
    {
        QFETCH(int, dx);
        QFETCH(bool, dragEnabled);
        QFETCH(bool, starts);
        ImageWidget w;
        w.resize(900, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setDragEnabled(dragEnabled);
        S_IMAGE_ITEM r = source(12, QStringLiteral("Lobby"), 1280, 720);
        r.mediaType = 0;
        w.syncItems({source(3, QStringLiteral("Other")), r}, -1);
        QVunListWidget *list = w.listWidget();
        QScroller::ungrabGesture(list->viewport());
        QList<QVariantMap> drags;
        list->setDragRunner([&drags](QDrag *drag) {
            const QMimeData *m = drag->mimeData();
            drags << QVariantMap{{"text", m->text()},
                                 {"vid", m->property("vid")},
                                 {"name", m->property("name")},
                                 {"type", m->property("type")},
                                 {"source", m->property("source")},
                                 {"mediaType", m->property("mediaType")}};
            QCOMPARE(drag->hotSpot(),
                     QPoint(drag->pixmap().width() / 2, drag->pixmap().height() / 2));
            drag->deleteLater();
        });
        const QPoint p = list->visualItemRect(w.item(1)).center();
        sendMouse(list->viewport(), QEvent::MouseButtonPress, p, Qt::LeftButton);
        // Split the move over both axes: the rule is the Manhattan length.
        const QPoint to = p + QPoint(dx - dx / 2, dx / 2);
        // wouldStartDrag must predict the same result before any move is sent.
        QCOMPARE(list->wouldStartDrag(to), starts);
        sendMouse(list->viewport(), QEvent::MouseMove, to, Qt::LeftButton);
        if (starts) // one press, one drag
            sendMouse(list->viewport(), QEvent::MouseMove, to + QPoint(9, 0), Qt::LeftButton);
        sendMouse(list->viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
        QCOMPARE(drags.size(), starts ? 1 : 0);
        if (starts) {
            const QVariantMap m = drags.first();
            QCOMPARE(m["text"].toString(), QStringLiteral("Lobby"));
            QCOMPARE(m["vid"].toInt(), 12);
            QVERIFY(!m["name"].isValid());
            QCOMPARE(m["type"].toString(), QStringLiteral("1280x720"));
            QCOMPARE(m["source"].toString(), QStringLiteral("list"));
            QCOMPARE(m["mediaType"].toInt(), 0);
        }
    }

    // A press on an empty list hits no tile, so no later position starts a drag and makeDrag
    // builds nothing.
    void pressOnEmptyListIsIgnored()
    {
        ImageWidget w;
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w.listWidget()->viewport(), &press);
        QVERIFY(!w.listWidget()->wouldStartDrag(QPoint(100, 100)));
        QCOMPARE(w.listWidget()->makeDrag(), nullptr);
    }
};

QTEST_MAIN(TestImageWidget)
#include "tst_image_widget.moc"
