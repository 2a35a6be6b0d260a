#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QTimer;

// Polls the device while a session lasts: the first tick 1 s after start, each later one 2 s
// after the previous tick ended. A tick waits for the device in nested event loops, so the
// timer is stopped while it runs and ticks never overlap; a stop() made meanwhile wins.
class LivenessPoll : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFirstTickMs = 1000;
    static constexpr int kIntervalMs = 2000;

    // The tick returns false when the device did not answer; the poll then drops its timer and
    // reports lost().
    using Tick = std::function<bool()>;

    explicit LivenessPoll(Tick tick = Tick(), QObject *parent = nullptr);
    ~LivenessPoll() override;

    // The main window's tick reads the active sources (returning false when that fails), then
    // the source states, and during a tour reloads the current wall's windows; its handler of
    // lost() resets the session and tells the operator.
    void setTick(Tick tick);

    // Creates the timer and schedules the first tick; a running poll is replaced.
    void start();
    // Stops and drops the timer; a tick in progress ends without restarting anything.
    void stop();
    bool isRunning() const;

    // Tests shorten the wait through this setter; production keeps the constants.
    void setIntervalsMs(int firstTickMs, int intervalMs);

signals:
    void tickStarted();
    void tickFinished(bool ok);
    void lost();

private:
    void onTimeout();

    Tick m_tick;
    QPointer<QTimer> m_timer;
    int m_firstTickMs = kFirstTickMs;
    int m_intervalMs = kIntervalMs;
};
