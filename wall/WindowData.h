#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <random>

// What the canvas holds about one window of the wall.
class WindowData
{
public:
    static constexpr int kHistoryLimit = 10;

    uint windowId = 0;
    int videoId = -1;
    int kind = 0;
    int deviceType = 0;
    QString name;
    QRect rect;           // inclusive device rectangle
    QList<QRect> history; // oldest first
    QStringList resourceNames;
    bool selected = false;

    // Remembers the rectangle before a change; the oldest entry goes beyond the limit.
    void pushHistory(const QRect &old);
    // Changes the rectangle, remembering the old one.
    void changeRect(const QRect &r);
    // Takes the last remembered rectangle (keeping the very first one) and applies it unless it
    // is empty; returns it, or the null rectangle when nothing is remembered.
    QRect restore();

    // "name[x,y,wxh]".
    QString title() const;
};

// Window identifiers chosen by the client: pseudo-random, non-negative and never one already on
// the canvas. The generator is seeded once with the seconds since local midnight.
class WindowIdGenerator
{
public:
    WindowIdGenerator();
    // Tests replace the random source to force repeats.
    void setSource(std::function<uint()> source);
    uint next(const std::function<bool(uint)> &taken);

private:
    std::mt19937 m_engine;
    std::function<uint()> m_source;
};
