/*
 * Keeps one wall's model and its on-canvas items in step. The wall geometry comes from
 * setScreenGroup, and window items live in m_windows in stacking order, bottom first. Every add,
 * remove, raise or lower updates both the widget stack and that list. Device-coordinate rectangles
 * in each item's data are mapped onto the canvas by placeWindow. Item signals are forwarded after
 * the model is updated. Two timers drive click counting and the echo overlay's idle hiding.
 */
#include "ScreenWidget.h"

#include "WallMath.h"
#include "WindowWidget.h"

#include <QResizeEvent>
#include <QRubberBand>

ScreenWidget::ScreenWidget(QWidget *parent) : QLabel(parent)
{
    setAcceptDrops(true);
    m_clickTimer.setSingleShot(true);
    m_clickTimer.setInterval(kClickIntervalMs);
    connect(&m_clickTimer, &QTimer::timeout, this, &ScreenWidget::slotTimerTimeOut);
    // Not single-shot: while echo is on it ticks every kIdleTickMs, and only setEcho starts or
    // stops it.
    m_idleTimer.setInterval(kIdleTickMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &ScreenWidget::slotNoMoveTimerTimeOut);
}

ScreenWidget::~ScreenWidget() = default;

bool ScreenWidget::mappable() const
{
    return m_wall.hasWall() && width() > 0 && height() > 0;
}

void ScreenWidget::setScreenGroup(int deviceType, int groupIndex, const S_SCREEN_GROUP &group)
{
    // The current cell is taken from canvas point (10,10), the cell at the top-left of the canvas.
    m_wall = WallGeometry::fromGroup(deviceType, groupIndex, group);
    m_wall.current = WallMath::cellAt(m_wall, size(), QPoint(10, 10));
    update();
}

uint ScreenWidget::newWindowId()
{
    // The predicate tells the generator which ids are already taken by items on this wall.
    return m_ids.next([this](uint id) { return findWindow(id) != nullptr; });
}

WindowWidget *ScreenWidget::addWindow(const QString &name, int videoId, qint64 windowId, int kind,
                                      std::optional<QRect> rect)
{
    // A negative windowId asks for a fresh id. Any other value is used as given, even if an item
    // already has it.
    const uint id = windowId < 0 ? newWindowId() : uint(windowId);
    auto *window = new WindowWidget(id, m_wall.deviceType, this);
    WindowData &d = window->data();
    d.name = name;
    d.videoId = videoId;
    d.kind = kind;
    // The data must be filled before placeWindow, which maps data().rect onto the canvas. With no
    // rect, the window covers the current cell.
    d.changeRect(rect ? *rect : m_wall.current.rect);
    if (m_echoOn)
        window->setEchoOn(true);
    placeWindow(window);
    connect(window, &WindowWidget::onWindowButtonClicked, this,
            &ScreenWidget::on_windowButton_clicked);
    connect(window, &WindowWidget::onWindowResize, this, &ScreenWidget::on_windowResize);
    connect(window, &WindowWidget::onWindowRaised, this, &ScreenWidget::on_windowRaised);
    connect(window, &WindowWidget::onWindowDblClicked, this, &ScreenWidget::on_windowDblClicked);
    connect(window, &WindowWidget::activity, this, &ScreenWidget::resetIdle);
    window->show();
    // Appended last, so a new window is on top of the stacking order.
    m_windows.append(window);
    return window;
}

bool ScreenWidget::removeWindow(uint windowId)
{
    WindowWidget *window = findWindow(windowId);
    if (!window)
        return false;
    const bool wasSelected = window->isSelected();
    // Disconnected first so the dying item's remaining signals no longer reach this widget.
    disconnect(window, nullptr, this, nullptr);
    m_windows.removeOne(window);
    window->hide();
    // The item may be the sender of the click that removes it: delete it once that returns.
    window->deleteLater();
    // Removing the selected window passes the selection to the topmost remaining window and
    // announces it as raised.
    if (wasSelected && !m_windows.isEmpty()) {
        const uint top = m_windows.last()->windowId();
        selectWindow(top);
        emit onWindowRaised(top);
    }
    return true;
}

void ScreenWidget::removeAllWindows()
{
    // Unlike removeWindow, this changes no selection and emits nothing.
    for (WindowWidget *window : qAsConst(m_windows)) {
        disconnect(window, nullptr, this, nullptr);
        window->hide();
        window->deleteLater();
    }
    m_windows.clear();
}

WindowWidget *ScreenWidget::findWindow(uint windowId) const
{
    for (WindowWidget *window : m_windows)
        if (window->windowId() == windowId)
            return window;
    return nullptr;
}

WindowWidget *ScreenWidget::selectedWindow() const
{
    // Scans bottom to top, so if several items are selected the lowest wins.
    for (WindowWidget *window : m_windows)
        if (window->isSelected())
            return window;
    return nullptr;
}

void ScreenWidget::selectWindow(uint windowId)
{
    // Every other item is deselected. An unknown id leaves nothing selected.
    for (WindowWidget *window : qAsConst(m_windows))
        window->setSelected(window->windowId() == windowId);
}

void ScreenWidget::placeWindow(WindowWidget *window)
{
    window->setGeometry(
        WallMath::deviceToCanvas(window->data().rect, size(), m_wall.wallWidth, m_wall.wallHeight));
}

void ScreenWidget::setWindowRect(WindowWidget *window, const QRect &rect)
{
    if (!window)
        return;
    window->data().changeRect(rect);
    placeWindow(window);
    window->update();
}

void ScreenWidget::relayoutWindows(qint64 windowId)
{
    // A negative windowId re-places every item.
    for (WindowWidget *window : qAsConst(m_windows))
        if (windowId < 0 || window->windowId() == uint(windowId))
            placeWindow(window);
}

void ScreenWidget::selectCellAt(int x, int y)
{
    const WallCell cell = WallMath::cellAt(m_wall, size(), QPoint(x, y));
    // The cell is always stored, but the widget repaints only when row or column changed.
    const bool changed = cell.column != m_wall.current.column || cell.row != m_wall.current.row;
    m_wall.current = cell;
    if (changed)
        update();
}

void ScreenWidget::advanceCell()
{
    m_wall.current = WallMath::nextCell(m_wall, m_wall.current);
    update();
}

QRect ScreenWidget::cellRect(bool device, int row, int column) const
{
    return WallMath::cellRect(m_wall, size(), device, row, column);
}

void ScreenWidget::lowerWindow(uint windowId)
{
    WindowWidget *window = findWindow(windowId);
    if (!window)
        return;
    window->lower();
    // The list is reordered to match the widget stack so that windows() stays bottom first.
    m_windows.removeOne(window);
    m_windows.prepend(window);
}

void ScreenWidget::raiseToTop(uint windowId)
{
    WindowWidget *window = findWindow(windowId);
    if (!window)
        return;
    window->raise();
    m_windows.removeOne(window);
    m_windows.append(window);
}

QList<uint> ScreenWidget::windowsInCurrentCell() const
{
    QList<uint> ids;
    const QRect cell = cellRect(false);
    for (WindowWidget *window : m_windows) {
        const QRect overlap = window->geometry().intersected(cell);
        // A window counts unless its overlap is at most kOverlapMargin in both directions. An
        // overlap of 2×50 canvas pixels still counts.
        if (!overlap.isEmpty() &&
            (overlap.width() > kOverlapMargin || overlap.height() > kOverlapMargin))
            ids << window->windowId();
    }
    return ids;
}

QRect ScreenWidget::enlargeWindow(uint windowId)
{
    WindowWidget *window = findWindow(windowId);
    if (!window)
        return QRect();
    const QRect rect = WallMath::enlargeRect(m_wall, window->data().rect);
    // Applies the enlarged rect only when it differs. An unknown id returns a null QRect.
    if (rect != window->data().rect)
        setWindowRect(window, rect);
    return rect;
}

QRect ScreenWidget::restoreWindow(uint windowId)
{
    WindowWidget *window = findWindow(windowId);
    if (!window)
        return QRect();
    const QRect rect = window->data().restore();
    // The item is re-placed only when the returned rect has right ≥ left. A default QRect has
    // right one less than left and is skipped.
    if (rect.right() >= rect.left()) {
        placeWindow(window);
        window->update();
    }
    return rect;
}

void ScreenWidget::setFaultyPorts(const QList<int> &ports)
{
    m_faultyPorts = ports;
    update();
}

void ScreenWidget::setOutputNames(const QList<S_VO_NAME> &names)
{
    m_outputNames = names;
    update();
}

void ScreenWidget::setClickInterval(int ms)
{
    m_clickTimer.setInterval(ms);
}

void ScreenWidget::on_windowButton_clicked(uint windowId, int btnId)
{
    emit onWindowButtonClicked(windowId, btnId);
}

void ScreenWidget::on_windowResize(uint windowId, RESIZE_DIR dir, bool moveTop)
{
    WindowWidget *window = findWindow(windowId);
    if (!window)
        return;
    // Converts the item's new canvas geometry back to a device rect, using its old device rect and
    // the dragged direction.
    const QRect rect =
        WallMath::snapRect(m_wall, size(), window->geometry(), window->data().rect, dir);
    // A window dragged entirely off the wall is not resized. Button 0 is emitted for it instead.
    if (!WallMath::overlaps(rect, QRect(0, 0, m_wall.wallWidth, m_wall.wallHeight))) {
        emit onWindowButtonClicked(windowId, 0);
        return;
    }
    setWindowRect(window, rect);
    if (moveTop) {
        selectWindow(windowId);
        raiseToTop(windowId);
    }
    emit onWindowResize(windowId, rect, moveTop);
}

void ScreenWidget::on_windowRaised(uint windowId, int x, int y)
{
    selectWindow(windowId);
    raiseToTop(windowId);
    // x and y arrive in global coordinates and must be mapped into this widget first.
    const QPoint local = mapFromGlobal(QPoint(x, y));
    selectCellAt(local.x(), local.y());
    update();
    emit onWindowRaised(windowId);
}

void ScreenWidget::on_windowDblClicked(uint windowId)
{
    WindowWidget *window = findWindow(windowId);
    if (!window || !m_wall.hasWall())
        return;
    const QRect &r = window->data().rect;
    // Widths are computed in qint64 so that right - left + 1 cannot overflow. A window already
    // covering the wall emits button 2 instead of growing.
    if (qint64(r.right()) - r.left() + 1 >= m_wall.wallWidth &&
        qint64(r.bottom()) - r.top() + 1 >= m_wall.wallHeight) {
        emit onWindowButtonClicked(windowId, 2);
        return;
    }
    const QRect whole(0, 0, m_wall.wallWidth, m_wall.wallHeight);
    window->data().changeRect(whole);
    // Fills the canvas directly instead of mapping through placeWindow, then reports the
    // whole-wall rect with moveTop set.
    window->setGeometry(0, 0, width(), height());
    window->update();
    emit onWindowResize(windowId, whole, true);
}

bool ScreenWidget::toggleEcho()
{
    setEcho(!m_echoOn);
    return m_echoOn;
}

void ScreenWidget::setEcho(bool on)
{
    m_echoOn = on;
    // The idle count resets both ways. Turning echo off also drops queued pictures and the last
    // shown picture.
    m_idleTicks = 0;
    if (on) {
        m_idleTimer.start();
    } else {
        m_idleTimer.stop();
        m_echoQueue.clear();
        m_echoPicture = QPixmap();
    }
    for (WindowWidget *window : qAsConst(m_windows))
        window->setEchoOn(on);
    update();
}

void ScreenWidget::pushPicture(const QPixmap &picture)
{
    // At most kEchoQueueLimit pictures wait for the next paint. Further ones are dropped until
    // paintEvent drains the queue.
    if (m_echoQueue.size() >= kEchoQueueLimit)
        return;
    m_echoQueue.append(picture);
    update();
}

void ScreenWidget::pushPicture(const QByteArray &bytes, const char *format)
{
    QPixmap picture;
    // A failed decode still queues a null pixmap. paintEvent skips it, but it holds a queue slot
    // until then.
    picture.loadFromData(bytes, format);
    pushPicture(picture);
}

void ScreenWidget::slotTimerTimeOut()
{
    // The click window has expired, so the next press starts a new double click.
    m_clickCount = 0;
    m_clickTimer.stop();
}

void ScreenWidget::slotNoMoveTimerTimeOut()
{
    // Ticks count 0 to 5. The sixth tick sets 6 and repaints once, which hides the overlay after
    // about 6 seconds. Later ticks keep counting without repainting.
    if (m_idleTicks == kIdleHideTicks) {
        m_idleTicks = kIdleHideTicks + 1;
        update();
    } else {
        ++m_idleTicks;
    }
}

void ScreenWidget::resetIdle()
{
    // Repaints only when the overlay was hidden, to bring it back.
    if (m_idleTicks > kIdleHideTicks)
        update();
    m_idleTicks = 0;
}

void ScreenWidget::resizeEvent(QResizeEvent *e)
{
    // Window items are laid out again by the zoom, which always follows a resize.
    e->accept();
}
