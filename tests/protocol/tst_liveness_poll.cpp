// The liveness poll's cadence and its guard against overlapping ticks. A tick that "waits for
// the device" runs a nested event loop, as a real read does.
#include "CommandChannel.h"
#include "LivenessPoll.h"
#include "RecordingInteraction.h"
#include "SimFixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

const int kFirstMs = 40;
const int kIntervalMs = 80;
const int kTryTimeoutMs = 2000;
// Coarse timers may fire up to 5 % early; allow a little more.
int early(int ms)
{
    return ms * 9 / 10;
}

void waitNested(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class TestLivenessPoll : public QObject
{
    Q_OBJECT
private slots:
    void firstTickAndCadence();
    void ticksNeverOverlap();
    void stopDuringTickWins();
    void restartDuringTickKeepsTheNewSchedule();
    void failedTickReportsLoss();
    void deviceThatStopsAnsweringIsLost();
};

void TestLivenessPoll::firstTickAndCadence()
{
    QElapsedTimer clock;
    QList<qint64> starts, ends;
    LivenessPoll poll([&] {
        starts << clock.elapsed();
        waitNested(30);
        ends << clock.elapsed();
        return true;
    });
    poll.setIntervalsMs(kFirstMs, kIntervalMs);
    clock.start();
    poll.start();
    QVERIFY(poll.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(ends.size() >= 3, kTryTimeoutMs);
    poll.stop();
    QVERIFY(starts.at(0) >= early(kFirstMs));
    QVERIFY(starts.at(0) < kIntervalMs); // the first tick uses the short delay
    for (int i = 1; i < 3; ++i)
        QVERIFY2(starts.at(i) - ends.at(i - 1) >= early(kIntervalMs),
                 qPrintable(QStringLiteral("tick %1 came %2 ms after the previous ended")
                                .arg(i)
                                .arg(starts.at(i) - ends.at(i - 1))));
}

void TestLivenessPoll::ticksNeverOverlap()
{
    int depth = 0, deepest = 0, ticks = 0;
    LivenessPoll poll([&] {
        deepest = qMax(deepest, ++depth);
        waitNested(kIntervalMs * 2); // longer than the interval
        --depth;
        ++ticks;
        return true;
    });
    poll.setIntervalsMs(kFirstMs, kIntervalMs);
    QSignalSpy started(&poll, &LivenessPoll::tickStarted);
    poll.start();
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, kTryTimeoutMs);
    poll.stop();
    QCOMPARE(deepest, 1);
    QCOMPARE(started.count(), ticks);
}

void TestLivenessPoll::stopDuringTickWins()
{
    int ticks = 0;
    LivenessPoll *self = nullptr;
    LivenessPoll poll([&] {
        ++ticks;
        self->stop(); // an operator logout while the tick waits
        waitNested(20);
        return true;
    });
    self = &poll;
    poll.setIntervalsMs(kFirstMs, kIntervalMs);
    QSignalSpy finished(&poll, &LivenessPoll::tickFinished);
    poll.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kTryTimeoutMs);
    QVERIFY(!poll.isRunning());
    QTest::qWait(kIntervalMs * 3);
    QCOMPARE(ticks, 1);
}

void TestLivenessPoll::restartDuringTickKeepsTheNewSchedule()
{
    QElapsedTimer clock;
    QList<qint64> starts;
    LivenessPoll *self = nullptr;
    LivenessPoll poll([&] {
        starts << clock.elapsed();
        if (starts.size() == 1) {
            self->setIntervalsMs(kIntervalMs * 3, kIntervalMs);
            self->start(); // another connection made while the old tick waited
            clock.restart();
        }
        return true;
    });
    self = &poll;
    poll.setIntervalsMs(kFirstMs, kIntervalMs);
    clock.start();
    poll.start();
    QTRY_VERIFY_WITH_TIMEOUT(starts.size() >= 2, kTryTimeoutMs);
    poll.stop();
    // The old tick must not have pulled the new first tick forward to its own interval.
    QVERIFY(starts.at(1) >= early(kIntervalMs * 3));
}

void TestLivenessPoll::failedTickReportsLoss()
{
    int ticks = 0;
    LivenessPoll poll([&] { return ++ticks < 2; });
    poll.setIntervalsMs(kFirstMs, kIntervalMs);
    QSignalSpy lost(&poll, &LivenessPoll::lost);
    poll.start();
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, kTryTimeoutMs);
    QCOMPARE(ticks, 2);
    QVERIFY(!poll.isRunning());
    QTest::qWait(kIntervalMs * 3);
    QCOMPARE(ticks, 2);
}

void TestLivenessPoll::deviceThatStopsAnsweringIsLost()
{
    const int requestTimeoutMs = 300;
    SimFixture sim;
    QVERIFY2(sim.isRunning(), qPrintable(sim.error()));
    RecordingInteraction interaction;
    CommandChannel channel;
    channel.setHost(sim.host());
    channel.setPort(sim.port());
    channel.setSessionId(sim.login());
    channel.setTimeoutMs(requestTimeoutMs);
    LivenessPoll poll([&] { return channel.read(QStringLiteral("GetZelActiveVideo"), nullptr); });
    poll.setIntervalsMs(kFirstMs, kIntervalMs);
    QSignalSpy lost(&poll, &LivenessPoll::lost);
    QSignalSpy finished(&poll, &LivenessPoll::tickFinished);
    poll.start();
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 2, kTryTimeoutMs);
    QCOMPARE(sim.commands().count(QStringLiteral("GetZelActiveVideo")), finished.count());
    QCOMPARE(lost.count(), 0);

    QElapsedTimer clock;
    clock.start();
    sim.device().setStopAnswering(true);
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, kTryTimeoutMs);
    // At most one pause and one request time-out (plus scheduling slack).
    QVERIFY(clock.elapsed() <= kIntervalMs + requestTimeoutMs + 500);
    QVERIFY(!poll.isRunning());
    QVERIFY(interaction.messages.isEmpty()); // the main window tells the operator, not the poll
}

QTEST_GUILESS_MAIN(TestLivenessPoll)
#include "tst_liveness_poll.moc"
