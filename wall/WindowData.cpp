/*
 * Keeps a bounded history of a window's rectangles that restore can reapply, formats its title,
 * and draws window ids until the caller's check reports one unused.
 */
#include "WindowData.h"

#include <QTime>

void WindowData::pushHistory(const QRect &old)
{
    history.append(old);
    while (history.size() > kHistoryLimit)
        history.removeFirst();
}

void WindowData::changeRect(const QRect &r)
{
    pushHistory(rect);
    rect = r;
}

QRect WindowData::restore()
{
    if (history.isEmpty())
        return QRect();
    // One entry left is read but kept: history [A, B] restores B and leaves [A], then every later
    // restore returns A.
    const QRect last = history.size() > 1 ? history.takeLast() : history.last();
    if (last.right() < last.left())
        return last;
    rect = last;
    return last;
}

QString WindowData::title() const
{
    return QStringLiteral("%1[%2,%3,%4x%5]")
        .arg(name)
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.width())
        .arg(rect.height());
}

WindowIdGenerator::WindowIdGenerator()
    : m_engine(std::mt19937::result_type(QTime(0, 0).secsTo(QTime::currentTime())))
{
}

void WindowIdGenerator::setSource(std::function<uint()> source)
{
    m_source = std::move(source);
}

uint WindowIdGenerator::next(const std::function<bool(uint)> &taken)
{
    uint id;
    do {
        // Masking the top bit keeps ids between 0 and INT_MAX; without a taken check the first
        // draw is used.
        id = m_source ? m_source() : uint(m_engine() & 0x7fffffffu);
    } while (taken && taken(id));
    return id;
}
