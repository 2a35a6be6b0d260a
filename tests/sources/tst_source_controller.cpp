/*
 * Tests SourceController against a simulated device running the "splicer4" profile, reached over a
 * real CommandChannel. The controller reads the active video list, the audio channel and the card
 * state, and keeps three views in step: the checkable video tiles, the audio tiles with a play or
 * mute picture each, and the card and port tree. init creates a fresh environment, simulator
 * session, channel, widgets and controller for every test, and cleanup removes them in reverse
 * order. The operator dialogs are checked through operatorSeat's recorded infos, errors and
 * prompts and its queued text answers, and device requests through the simulator's post log, which
 * each test clears before the action it checks.
 */
#include "CommandChannel.h"
#include "ImageWidget.h"
#include "QDragTree.h"
#include "QVunListWidget.h"
#include "RecordingInteraction.h"
#include "SidePanel.h"
#include "SimFixture.h"
#include "SourceController.h"
#include "SourcePictures.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QtTest>
#include <memory>

namespace {

// Handed to setAnalogueAudioId; the tests expect a tile with this ID first in the audio list.
constexpr int kAnalogue = 1000;
// Upper bound for each request the channel sends to the simulator.
constexpr int kRequestTimeoutMs = 3000;

// Reads the ID stored in each tile's Qt::UserRole in row order, so a comparison checks the order
// as well as the set of IDs.
QVector<uint> idsOf(const ImageWidget &w)
{
    QVector<uint> ids;
    for (int row = 0; row < w.count(); ++row)
        ids << w.item(row)->data(Qt::UserRole).toUInt();
    return ids;
}

// The tile's play or mute picture, as stored under PictureRole.
QString picture(QListWidgetItem *tile)
{
    return tile->data(ImageWidget::PictureRole).toString();
}

} // namespace

class TestSourceController : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<RecordingInteraction> operatorSeat;
    std::unique_ptr<SimFixture> sim;
    std::unique_ptr<CommandChannel> channel;
    std::unique_ptr<ImageWidget> videoList;
    std::unique_ptr<ImageWidget> audioList;
    std::unique_ptr<QDragTree> tree;
    std::unique_ptr<SourceController> sources;

    // Source IDs the device lists, in its order.
    QVector<uint> deviceIds()
    {
        // Sources without a signal are skipped, because the tests expect the lists to hold only
        // sources that have one.
        QVector<uint> ids;
        for (const auto &s : sim->device().state().sources) {
            if (sim->device().hasSignal(s.id))
                ids << uint(s.id);
        }
        return ids;
    }
    QString deviceName(int id)
    {
        for (const auto &s : sim->device().state().sources) {
            if (s.id == id)
                return s.name;
        }
        // An empty name is returned for an ID the device does not list.
        return QString();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        operatorSeat = std::make_unique<RecordingInteraction>();
        sim = std::make_unique<SimFixture>(QStringLiteral("splicer4"));
        // Stops the test with the simulator's own error text when it failed to start.
        QVERIFY2(sim->isRunning(), qPrintable(sim->error()));
        channel = std::make_unique<CommandChannel>();
        channel->setHost(sim->host());
        channel->setPort(sim->port());
        channel->setTimeoutMs(kRequestTimeoutMs);
        // Every request carries the session obtained by logging in to this test's simulator.
        channel->setSessionId(sim->login());
        videoList = std::make_unique<ImageWidget>();
        videoList->setCheckable(true);
        audioList = std::make_unique<ImageWidget>();
        audioList->setDragEnabled(false);
        tree = std::make_unique<QDragTree>();
        sources = std::make_unique<SourceController>(channel.get(), videoList.get(),
                                                     audioList.get(), tree.get());
        sources->setAnalogueAudioId(kAnalogue);
    }
    // Removes objects in reverse order of creation, so the controller goes before the widgets and
    // channel it was given, and the channel goes before the simulator it talks to.
    void cleanup()
    {
        sources.reset();
        tree.reset();
        audioList.reset();
        videoList.reset();
        channel.reset();
        sim.reset();
        operatorSeat.reset();
        env.reset();
    }

    // The profile plays source 5 at the start. The video list must equal the device IDs, and the
    // audio list must be the analogue tile, labelled AudioIn, followed by the same IDs. Only tile
    // 5 shows the play picture and is the controller's audioItem.
    void catalogueFillsBothLists()
    {
        QVERIFY(sources->loadAudioChannel());
        QCOMPARE(sources->audioChannel(), 5);
        QVERIFY(sources->loadActiveVideo());
        const QVector<uint> ids = deviceIds();
        QCOMPARE(idsOf(*videoList), ids);
        QCOMPARE(idsOf(*audioList), QVector<uint>{kAnalogue} + ids);
        QCOMPARE(audioList->item(0)->text(), QStringLiteral("AudioIn"));
        QListWidgetItem *playing = audioList->findItem(5);
        QCOMPARE(sources->audioItem(), playing);
        QCOMPARE(picture(playing), QString::fromLatin1(SourcePictures::kAudioPlay));
        QCOMPARE(picture(audioList->findItem(1)), QString::fromLatin1(SourcePictures::kAudioMute));
        QCOMPARE(videoList->findItem(1)->text(), deviceName(1));
    }

    void unchangedCatalogueChangesNothing()
    {
        QVERIFY(sources->loadActiveVideo());
        // The same tile pointers after the second load prove that the lists were left alone rather
        // than rebuilt.
        QListWidgetItem *firstVideo = videoList->item(0);
        QListWidgetItem *firstAudio = audioList->item(0);
        const QString oldName = firstVideo->text();
        // Same IDs in the same order: even a new name is not taken over.
        sim->device().withState([](wallsim::DeviceState &s) { s.sources[0].name = "Renamed"; });
        QVERIFY(sources->loadActiveVideo());
        QCOMPARE(videoList->item(0), firstVideo);
        QCOMPARE(audioList->item(0), firstAudio);
        QCOMPARE(firstVideo->text(), oldName);
        // The audio tile for source 1 also keeps the old name.
        QCOMPARE(audioList->findItem(1)->text(), oldName);

        // The same IDs in another order rebuild the audio list but keep the video list's order.
        const QVector<uint> before = idsOf(*videoList);
        sim->device().withState(
            [](wallsim::DeviceState &s) { std::swap(s.sources[0], s.sources[1]); });
        QVERIFY(sources->loadActiveVideo());
        QCOMPARE(idsOf(*videoList), before);
        QCOMPARE(videoList->item(0), firstVideo);
        QCOMPARE(firstVideo->text(), oldName);
        QCOMPARE(idsOf(*audioList).mid(0, 3), (QVector<uint>{kAnalogue, 2, 1}));
        QCOMPARE(audioList->findItem(1)->text(), QStringLiteral("Renamed"));
    }

    // Every port loses its signal and the device lists no sources. The video list empties, but the
    // analogue tile, already present from the first load, stays.
    void emptiedCatalogueKeepsOnlyTheAnalogueEntry()
    {
        QVERIFY(sources->loadActiveVideo());
        for (uint id : deviceIds())
            sim->device().setPortSignal(int(id), false);
        sim->device().withState([](wallsim::DeviceState &s) { s.sources.clear(); });
        QVERIFY(sources->loadActiveVideo());
        QCOMPARE(videoList->count(), 0);
        QCOMPARE(idsOf(*audioList), QVector<uint>{kAnalogue});
    }

    // An empty first read is no change from the empty lists, so not even the analogue tile is
    // added.
    void analogueEntryWaitsForTheFirstChange()
    {
        sim->device().withState([](wallsim::DeviceState &s) { s.sources.clear(); });
        QVERIFY(sources->loadActiveVideo());
        QCOMPARE(audioList->count(), 0);
    }

    void failedReadChangesNothing()
    {
        QVERIFY(sources->loadActiveVideo());
        const QVector<uint> before = idsOf(*videoList);
        // GetZelActiveVideo now fails with "busy". The load returns false and the video list keeps
        // its old IDs even though the device dropped a source, while the operator sees an error
        // carrying that reason.
        sim->device().setFailure(QStringLiteral("GetZelActiveVideo"), QStringLiteral("busy"));
        sim->device().withState([](wallsim::DeviceState &s) { s.sources.removeFirst(); });
        QVERIFY(!sources->loadActiveVideo());
        QCOMPARE(idsOf(*videoList), before);
        QCOMPARE(operatorSeat->errors(), QStringList{QStringLiteral("错误原因: busy")});
    }

    void cardTreeFollowsTheDevice()
    {
        QVERIFY(sources->loadAudioChannel());
        QVERIFY(sources->loadVideoState());
        // Two cards and 16 ports in the profile. The last port has no signal, so it is disabled
        // and its tooltip shows the 0x0 size.
        QCOMPARE(tree->topLevelItemCount(), 2);
        const QList<QTreeWidgetItem *> ports = tree->ports();
        QCOMPARE(ports.size(), 16);
        QCOMPARE(sources->playingPort(), ports.at(4)); // source 5 plays
        QTreeWidgetItem *dark = ports.last();
        QVERIFY(!(dark->flags() & Qt::ItemIsEnabled));
        QCOMPARE(dark->toolTip(0), QStringLiteral("0x0"));

        // When the signal comes on, the reload enables the same tree item instead of replacing it.
        sim->device().setPortSignal(16, true);
        QVERIFY(sources->loadVideoState());
        QVERIFY(dark->flags() & Qt::ItemIsEnabled);
        QCOMPARE(tree->ports().last(), dark);
    }

    // select says whether tile 11 is selected, answer is the queued text (empty means cancelled)
    // and refusal is the failure reason set for SetViName.
    void renameFromTheList_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("renamed") << true << "Lobby East" << QString();
        QTest::newRow("nothing selected") << false << "Lobby East" << QString();
        QTest::newRow("cancelled") << true << QString() << QString();
        QTest::newRow("refused") << true << "Lobby East"
                                 << "Name in use";
    }
    void renameFromTheList()
    {
        QFETCH(bool, select);
        QFETCH(QString, answer);
        QFETCH(QString, refusal);
        QVERIFY(sources->loadActiveVideo());
        QVERIFY(sources->loadVideoState());
        // The failure must be set before the click so that the single rename request meets it.
        if (!refusal.isEmpty())
            sim->device().setFailure(QStringLiteral("SetViName"), refusal);
        QListWidgetItem *tile = videoList->findItem(11);
        const QString oldName = tile->text();
        if (select)
            tile->setSelected(true);
        operatorSeat->textAnswers << answer;
        QSignalSpy renamed(sources.get(), &SourceController::sourceRenamed);
        // Cleared so that posts() only sees requests made by this click.
        sim->clearLog();

        sources->on_btnEditVideoName_clicked();

        // With no tile selected, the operator gets an info message and no request is sent.
        if (!select) {
            QCOMPARE(operatorSeat->infos(),
                     QStringList{QStringLiteral("请选择你要修改的信号源。")});
            QVERIFY(sim->posts(QStringLiteral("SetViName")).isEmpty());
            return;
        }
        QCOMPARE(operatorSeat->prompts, QStringList{QStringLiteral("当前名称是：") + oldName +
                                                    QStringLiteral("。请输入要修改的名称：")});
        // A cancelled prompt sends nothing and leaves the tile alone.
        if (answer.isEmpty()) {
            QVERIFY(sim->posts(QStringLiteral("SetViName")).isEmpty());
            QCOMPARE(tile->text(), oldName);
            return;
        }
        const QList<QJsonObject> posts = sim->posts(QStringLiteral("SetViName"));
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].value("VideoId").toInt(), 11);
        QCOMPARE(posts[0].value("VideoName").toString(), answer);
        QCOMPARE(tile->text(), answer); // shown even when the device refuses
        // On refusal the error shows the device's reason, sourceRenamed is not emitted and the
        // audio tile keeps the old name, so only the video tile shows the new one.
        if (!refusal.isEmpty()) {
            QCOMPARE(operatorSeat->errors(),
                     QStringList{QStringLiteral("操作失败！错误原因：") + refusal});
            QCOMPARE(renamed.count(), 0);
            QCOMPARE(audioList->findItem(11)->text(), oldName);
            return;
        }
        // On success the device, the signal (ID, then name), the audio tile, the tree's eleventh
        // port and the stored video records all carry the new name, and only for ID 11.
        QCOMPARE(deviceName(11), answer);
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(0).toInt(), 11);
        QCOMPARE(renamed.at(0).at(1).toString(), answer);
        QCOMPARE(audioList->findItem(11)->text(), answer);
        QCOMPARE(tree->ports().at(10)->text(0), answer);
        for (const S_IMAGE_ITEM &r : sources->videoRecords())
            QCOMPARE(r.name == answer, r.id == 11u);
    }

    void renameFromTheTree()
    {
        QVERIFY(sources->loadActiveVideo());
        QVERIFY(sources->loadVideoState());
        // Two sources with one name: only the renamed one changes.
        sim->device().command(QStringLiteral("SetViName"),
                              {{"VideoId", 3}, {"VideoName", deviceName(2)}});
        videoList->renameItem(3, deviceName(2));
        QTreeWidgetItem *port = tree->ports().at(1);
        operatorSeat->textAnswers << QStringLiteral("Stage Left");
        QSignalSpy renamed(sources.get(), &SourceController::sourceRenamed);

        // Port 1 belongs to source 2; its edit button sends one SetViName, and every view of
        // source 2 follows it.
        tree->editButton(port)->click();

        QCOMPARE(sim->posts(QStringLiteral("SetViName")).size(), 1);
        QCOMPARE(deviceName(2), QStringLiteral("Stage Left"));
        QCOMPARE(port->text(0), QStringLiteral("Stage Left"));
        QCOMPARE(videoList->findItem(2)->text(), QStringLiteral("Stage Left"));
        QCOMPARE(audioList->findItem(2)->text(), QStringLiteral("Stage Left"));
        QVERIFY(videoList->findItem(3)->text() != QStringLiteral("Stage Left"));
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(0).toInt(), 2);
    }

    void audioToggling_data()
    {
        // channel is set on the device before loading, clicked is the ID of the tile
        // double-clicked, after is the expected channel and enable the expected EnableAudio value.
        // For example, clicking the playing source 5 sends enable 0 and leaves the channel at -1.
        QTest::addColumn<int>("channel"); // before the double click
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("enable");
        QTest::newRow("same source mutes") << 5 << 5 << -1 << 0;
        QTest::newRow("another source plays") << 5 << 7 << 7 << 1;
        QTest::newRow("from silence") << -1 << 7 << 7 << 1;
        QTest::newRow("analogue input") << 5 << kAnalogue << kAnalogue << 1;
    }
    void audioToggling()
    {
        QFETCH(int, channel);
        QFETCH(int, clicked);
        QFETCH(int, after);
        QFETCH(int, enable);
        sim->device().withState([channel](wallsim::DeviceState &s) { s.audioChannel = channel; });
        QVERIFY(sources->loadAudioChannel());
        QVERIFY(sources->loadActiveVideo());
        QListWidgetItem *previous = sources->audioItem();
        QListWidgetItem *tile = audioList->findItem(uint(clicked));
        sim->clearLog();

        // With a queued connection the handler runs from the event loop after the emit, so
        // QTRY_COMPARE spins the loop until the channel changes or the wait times out.
        sources->connectAudioList(Qt::QueuedConnection);
        emit audioList->listWidget()->itemDoubleClicked(tile);
        QTRY_COMPARE(sources->audioChannel(), after);

        const QList<QJsonObject> posts = sim->posts(QStringLiteral("SetAudioChn"));
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].value("VideoId").toInt(), clicked);
        QCOMPARE(posts[0].value("EnableAudio").toInt(), enable);
        QCOMPARE(sim->device().state().audioChannel, after);
        const QString play = QString::fromLatin1(SourcePictures::kAudioPlay);
        const QString mute = QString::fromLatin1(SourcePictures::kAudioMute);
        // The clicked tile shows play only when the request enabled audio. A previous playing tile
        // that was not clicked must switch to mute.
        QCOMPARE(picture(tile), enable ? play : mute);
        QCOMPARE(sources->audioItem(), enable ? tile : nullptr);
        if (previous && previous != tile)
            QCOMPARE(picture(previous), mute);
        QVERIFY(operatorSeat->errors().isEmpty());
    }

    void audioFromTheTree()
    {
        QVERIFY(sources->loadAudioChannel());
        QVERIFY(sources->loadActiveVideo());
        QVERIFY(sources->loadVideoState());
        QTreeWidgetItem *was = sources->playingPort();
        // Port 6 belongs to source 7. The first click plays it and swaps the two audio buttons'
        // tooltips, and the second click mutes it, for two SetAudioChn posts in total.
        QTreeWidgetItem *port = tree->ports().at(6);
        sim->clearLog();

        tree->audioButton(port)->click();
        QCOMPARE(sources->audioChannel(), 7);
        QCOMPARE(sim->device().state().audioChannel, 7);
        QCOMPARE(sources->playingPort(), port);
        QCOMPARE(tree->audioButton(port)->toolTip(), QStringLiteral("点击关闭声音"));
        QCOMPARE(tree->audioButton(was)->toolTip(), QStringLiteral("点击打开声音"));
        QCOMPARE(picture(audioList->findItem(7)), QString::fromLatin1(SourcePictures::kAudioPlay));

        tree->audioButton(port)->click(); // again: mute
        QCOMPARE(sources->audioChannel(), -1);
        QCOMPARE(sim->device().state().audioChannel, -1);
        QCOMPARE(tree->audioButton(port)->toolTip(), QStringLiteral("点击打开声音"));
        QCOMPARE(sim->posts(QStringLiteral("SetAudioChn")).size(), 2);
    }

    // Family 0 is a splicer and family 2 a media display. Only the media display refills the audio
    // list from the controller's records when the audio panel is shown.
    void sidePanelRules_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("audioResynced");
        QTest::newRow("splicer") << 0 << false;
        QTest::newRow("media display") << 2 << true;
    }
    void sidePanelRules()
    {
        QFETCH(int, family);
        QFETCH(bool, audioResynced);
        // Local widgets and a controller that share the fixture's channel, so that this controller
        // is tied to a SidePanel.
        ImageWidget video, audio;
        QDragTree cards;
        SidePanelWidgets widgets;
        widgets.videoList = &video;
        widgets.audioList = &audio;
        SidePanel panel(widgets);
        panel.setFamily(family);
        SourceController controller(channel.get(), &video, &audio, &cards, &panel);
        controller.setFamily(family);
        QVERIFY(controller.loadActiveVideo());
        // Emptied first, so that the count after showPanel shows whether the panel refilled it.
        audio.clear();
        panel.showPanel(SidePanel::AudioPanel);
        QCOMPARE(audio.count(), audioResynced ? controller.audioRecords().size() : 0);

        // A click on a video tile counts only while the video panel shows.
        controller.on_videoItemClicked(video.item(0));
        QCOMPARE(controller.sourceFocus(), -1);
        panel.showPanel(SidePanel::VideoPanel);
        controller.on_videoItemClicked(video.item(0));
        // The click counts once the video panel shows, setting the focus to 1 (the video list).
        QCOMPARE(controller.sourceFocus(), 1);
    }

    void sourceForDrawnWindow()
    {
        QVERIFY(sources->loadActiveVideo());
        QVERIFY(sources->loadVideoState());
        // With no current tree item and no focus there is no source to offer.
        QCOMPARE(sources->sourceForDrawnWindow().found, false); // nothing current

        tree->setCurrentItem(tree->topLevelItem(1)); // a card: walk down to its first port
        SourceController::SourceChoice choice = sources->sourceForDrawnWindow();
        QVERIFY(choice.found);
        QCOMPARE(choice.id, 9);
        QCOMPARE(choice.name, deviceName(9));
        // The walk also makes that port the tree's current item.
        QCOMPARE(tree->currentItem(), tree->ports().at(8));

        // Selecting and clicking a video tile moves the focus to the list, so the choice follows
        // the selected tile.
        videoList->findItem(3)->setSelected(true);
        sources->on_videoItemClicked(videoList->findItem(3));
        QCOMPARE(sources->sourceFocus(), 1);
        choice = sources->sourceForDrawnWindow();
        QCOMPARE(choice.id, 3);
        QCOMPARE(choice.name, deviceName(3));

        // Calling the tree handler only moves the focus back to the tree. The current item is
        // still source 9's port, so the choice is 9 again rather than the clicked port.
        sources->on_treeWidget_itemClicked(tree->ports().at(0), 0);
        QCOMPARE(sources->sourceFocus(), 0);
        QCOMPARE(sources->sourceForDrawnWindow().id, 9);
    }
};

QTEST_MAIN(TestSourceController)
#include "tst_source_controller.moc"
