/*
 * Looks up and derives geometry from the device state. A wall's total size is the sum of its
 * column widths and row heights. These come from its custom lists in display mode 42, or else from
 * its uniform screen size repeated over the grid. Walls are addressed by 1-based number, and
 * sources and ports by ID, through linear searches that return pointers into the owning lists. A
 * port's signal follows a schedule computed from elapsedMs, so that value must be set before
 * videoMode or hasSignal is asked. Wire rectangles convert between the inclusive in-memory QRect
 * and an exclusive four-integer JSON array.
 */
#include "DeviceModel.h"

#include <cmath>

namespace wallsim {

QList<int> Wall::columnWidths() const
{
    // Custom lists count only when non-empty; an empty list falls back to cols copies of
    // screenWidth even in display mode 42.
    if (displayMode == 42 && !customWidths.isEmpty())
        return customWidths;
    QList<int> widths;
    for (int i = 0; i < cols; ++i)
        widths << screenWidth;
    return widths;
}

QList<int> Wall::rowHeights() const
{
    if (displayMode == 42 && !customHeights.isEmpty())
        return customHeights;
    QList<int> heights;
    for (int i = 0; i < rows; ++i)
        heights << screenHeight;
    return heights;
}

int Wall::width() const
{
    int sum = 0;
    for (int w : columnWidths())
        sum += w;
    return sum;
}

int Wall::height() const
{
    int sum = 0;
    for (int h : rowHeights())
        sum += h;
    return sum;
}

int Wall::indexOfWindow(quint32 id) const
{
    for (int i = 0; i < windows.size(); ++i) {
        if (windows.at(i).id == id)
            return i;
    }
    return -1;
}

Wall *DeviceState::wall(int number)
{
    return number >= 1 && number <= walls.size() ? &walls[number - 1] : nullptr;
}

const Wall *DeviceState::wall(int number) const
{
    return number >= 1 && number <= walls.size() ? &walls.at(number - 1) : nullptr;
}

int DeviceState::wallNumber(const Wall *w) const
{
    for (int i = 0; i < walls.size(); ++i) {
        if (&walls.at(i) == w)
            return i + 1;
    }
    return 0;
}

Source *DeviceState::source(int id)
{
    for (Source &s : sources) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

const Source *DeviceState::source(int id) const
{
    for (const Source &s : sources) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

Port *DeviceState::port(int id)
{
    for (Card &c : cards) {
        for (SubBoard &s : c.subs) {
            for (Port &p : s.ports) {
                if (p.id == id)
                    return &p;
            }
        }
    }
    return nullptr;
}

int DeviceState::videoMode(const Port &p) const
{
    if (p.toggleSeconds <= 0)
        return p.videoMode;
    // With toggleSeconds 5 and elapsedMs 12000 the phase is 12000 / 5000 = 2, which is even, so
    // the port shows its own mode; between 5000 and 9999 ms the phase is 1 and the port reports
    // kNoSignalVideoMode.
    const qint64 phase = elapsedMs / (qint64(p.toggleSeconds) * 1000);
    return phase % 2 == 0 ? p.videoMode : kNoSignalVideoMode;
}

bool DeviceState::hasSignal(int sourceId) const
{
    for (const Card &c : cards) {
        for (const SubBoard &s : c.subs) {
            for (const Port &p : s.ports) {
                if (p.id == sourceId)
                    return videoMode(p) < kNoSignalVideoMode;
            }
        }
    }
    return true;
}

QSize echoPictureSize(const Wall &wall)
{
    const QSize full(qMax(1, wall.width()), qMax(1, wall.height()));
    QSize fitted = full.scaled(kEchoMaxWidth, kEchoMaxHeight, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

QJsonArray wireRect(const QRect &r)
{
    // An inclusive rectangle from (0, 0) to (99, 49) goes out as [0, 0, 100, 50].
    return QJsonArray{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

static bool isInteger(const QJsonValue &v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // Only whole numbers below 1e9 in magnitude pass, so the later toInt calls neither drop a
    // fraction nor overflow.
    return std::floor(d) == d && std::fabs(d) < 1e9;
}

bool parseWireRect(const QJsonValue &value, QRect *inclusive)
{
    const QJsonArray a = value.toArray();
    if (!value.isArray() || a.size() != 4)
        return false;
    for (const QJsonValue &v : a) {
        if (!isInteger(v))
            return false;
    }
    const int l = a.at(0).toInt(), t = a.at(1).toInt(), r = a.at(2).toInt(), b = a.at(3).toInt();
    // A zero width or height, such as [5, 5, 5, 9], is refused along with inverted edges.
    if (r <= l || b <= t)
        return false;
    *inclusive = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    return true;
}

} // namespace wallsim
