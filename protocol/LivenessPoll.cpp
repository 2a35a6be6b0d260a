#include "LivenessPoll.h"

#include <QTimer>

LivenessPoll::LivenessPoll(Tick tick, QObject *parent) : QObject(parent), m_tick(std::move(tick)) {}

LivenessPoll::~LivenessPoll()
{
    stop();
}

void LivenessPoll::setTick(Tick tick)
{
    m_tick = std::move(tick);
}

void LivenessPoll::start()
{
    stop();
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &LivenessPoll::onTimeout);
    m_timer->start(m_firstTickMs);
}

void LivenessPoll::stop()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer->disconnect(this);
    // The tick may be running inside this timer's signal; let it unwind first.
    m_timer->deleteLater();
    m_timer = nullptr;
}

bool LivenessPoll::isRunning() const
{
    return m_timer != nullptr;
}

void LivenessPoll::setIntervalsMs(int firstTickMs, int intervalMs)
{
    m_firstTickMs = firstTickMs;
    m_intervalMs = intervalMs;
}

void LivenessPoll::onTimeout()
{
    QPointer<QTimer> timer = m_timer;
    if (timer)
        timer->stop();
    emit tickStarted();
    const bool ok = m_tick ? m_tick() : true;
    emit tickFinished(ok);
    if (!ok) {
        if (timer && timer == m_timer)
            stop();
        emit lost();
        return;
    }
    // Only the timer that fired this tick is restarted: a stop, or a stop and a new start,
    // made while the tick waited for the device takes precedence.
    if (timer && timer == m_timer)
        timer->start(m_intervalMs);
}
