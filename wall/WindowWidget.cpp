#include "WindowWidget.h"

#include "DeviceTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGestureEvent>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>
#include <cstdlib>

#if __has_include("ZelResources.h")
#include "ZelResources.h"
#define ZEL_HAS_RESOURCES 1
#endif

namespace {

// One clock for every window: real-time reports of all windows together stay 30 ms apart.
QElapsedTimer &realtimeClock()
{
    static QElapsedTimer clock;
    return clock;
}

int g_realtimeIntervalMs = WindowWidget::kRealtimeIntervalMs;

QPoint roundedGlobal(const QMouseEvent *e)
{
    return QPoint(int(std::lround(e->screenPos().x())), int(std::lround(e->screenPos().y())));
}

int manhattan(const QPoint &a, const QPoint &b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

// A title-bar button that shows exactly what its style draws, but asks the style again only
// when something the drawing depends on changes. Drawing through a style sheet costs several
// microseconds per button, and a wall of 256 windows repaints 768 of them on every frame.
// No Q_OBJECT on purpose: style sheets and lookups keep seeing a plain QPushButton.
class TitleButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *e) override;

private:
    // Everything the style option is built from, read without asking the style: even the icon
    // size goes through the style sheet. The size the style gives can change only with the
    // style, and a style change empties the cache.
    struct LookKey
    {
        uint flags = 0;
        QSize size;
        qint64 icon = 0;
        qint64 palette = 0;
        QString text;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal pixelRatio = 1;
        const QStyle *style = nullptr;

        bool operator==(const LookKey &o) const
        {
            return flags == o.flags && size == o.size && icon == o.icon && palette == o.palette &&
                   text == o.text && direction == o.direction && pixelRatio == o.pixelRatio &&
                   style == o.style;
        }
    };
    LookKey lookKey(qreal pixelRatio) const;
    void renderLook(qreal ratio);

    bool m_lookValid = false;
    QPixmap m_look; // the drawn part of the button, null when the style drew nothing
    QPoint m_lookAt;
    LookKey m_lookKey;
};

TitleButton::LookKey TitleButton::lookKey(qreal pixelRatio) const
{
    const QWidget *top = window();
    const bool states[] = {isEnabled(),
                           hasFocus(),
                           underMouse(),
                           top->isActiveWindow(),
                           top->testAttribute(Qt::WA_KeyboardFocusChange),
                           isWindow(),
                           isDown(),
                           isChecked(),
                           isFlat(),
                           isDefault(),
                           autoDefault(),
                           menu() != nullptr};
    LookKey key;
    for (bool state : states)
        key.flags = (key.flags << 1) | uint(state);
    key.size = size();
    key.icon = icon().cacheKey();
    key.palette = palette().cacheKey();
    key.text = text();
    key.direction = layoutDirection();
    key.pixelRatio = pixelRatio;
    key.style = style();
    return key;
}

void TitleButton::paintEvent(QPaintEvent *e)
{
    // With mouse tracking the look follows a hover state the button keeps to itself; at a
    // fractional pixel ratio a kept picture would land between device pixels.
    QPainter p(this);
    const qreal ratio = p.paintEngine()->paintDevice()->devicePixelRatioF();
    if ((hasMouseTracking() && underMouse()) || ratio != qreal(int(ratio))) {
        p.end();
        QPushButton::paintEvent(e);
        return;
    }
    const LookKey key = lookKey(ratio);
    if (!m_lookValid || !(key == m_lookKey)) {
        renderLook(ratio);
        m_lookKey = key;
    }
    if (!m_look.isNull())
        p.drawPixmap(m_lookAt, m_look);
}

void TitleButton::renderLook(qreal ratio)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPixmap look(size() * ratio);
    look.setDevicePixelRatio(ratio);
    look.fill(Qt::transparent);
    QStylePainter painter(&look, this);
    // What a painter opened on the widget itself would start with.
    painter.setPen(palette().color(foregroundRole()));
    painter.setBackground(palette().brush(backgroundRole()));
    painter.setFont(font());
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.end();

    // Blending a fully transparent pixel leaves the canvas as it was, so only the part the
    // style drew on is kept: an icon covers a tenth of the button. The cut stays on whole
    // logical pixels so the kept part lands exactly where it was drawn.
    const QImage image = look.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != 0)
                drawn |= QRect(x, y, 1, 1);
    }
    const int step = int(ratio);
    m_lookValid = true;
    m_look = QPixmap();
    m_lookAt = QPoint(0, 0);
    if (drawn.isEmpty())
        return;
    const QRect logical(QPoint(drawn.left() / step, drawn.top() / step),
                        QPoint(drawn.right() / step, drawn.bottom() / step));
    const QRect device(logical.topLeft() * step, logical.size() * step);
    m_look = look.copy(device);
    m_look.setDevicePixelRatio(ratio);
    m_lookAt = logical.topLeft();
}

bool TitleButton::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::Polish:
    case QEvent::DynamicPropertyChange:
        m_lookValid = false; // a style sheet rule may apply differently now
        break;
    default:
        break;
    }
    return QPushButton::event(e);
}

} // namespace

WindowWidget::WindowWidget(uint windowId, int deviceType, QWidget *parent) : QLabel(parent)
{
    m_data.windowId = windowId;
    m_data.deviceType = deviceType;
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMouseTracking(true);
    grabGesture(Qt::PanGesture);
    grabGesture(Qt::PinchGesture);
    grabGesture(Qt::SwipeGesture);

    m_clickTimer.setSingleShot(true);
    m_clickTimer.setInterval(kClickIntervalMs);
    connect(&m_clickTimer, &QTimer::timeout, this, &WindowWidget::slotTimerTimeOut);
    m_idleTimer.setInterval(kIdleTickMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &WindowWidget::slotNoMoveTimerTimeOut);

#ifdef ZEL_HAS_RESOURCES
    zelInitResources(); // the button icons live in the resource library
#endif
    m_closeButton = makeButton("closeButton", QStringLiteral(":/images/tamrin/win_close.png"));
    m_enlargeButton = makeButton("enlargeButton", QStringLiteral(":/images/tamrin/win_expand.png"));
    m_restoreButton = makeButton("restoreButton", QStringLiteral(":/images/tamrin/win_min.png"));
    connect(m_closeButton, &QPushButton::clicked, this, &WindowWidget::on_closeButton_clicked);
    connect(m_enlargeButton, &QPushButton::clicked, this, &WindowWidget::on_enlargeButton_clicked);
    connect(m_restoreButton, &QPushButton::clicked, this, &WindowWidget::on_restoreButton_clicked);
    if (fixedWindow()) {
        m_enlargeButton->hide();
        m_restoreButton->hide();
        m_buttonArea = kCloseOnlyButtonArea;
    }
}

QPushButton *WindowWidget::makeButton(const char *name, const QString &icon)
{
    auto *button = new TitleButton(this);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(QStringLiteral("background:transparent;border:none;"));
    button->setIcon(QIcon(icon));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

bool WindowWidget::fixedWindow() const
{
    return WallDevice::isFixedWindow(m_data.deviceType);
}

void WindowWidget::setSelected(bool selected)
{
    // Selecting one window touches every window: repaint only those whose look changes.
    if (m_data.selected == selected)
        return;
    m_data.selected = selected;
    update();
}

void WindowWidget::setEchoOn(bool on)
{
    m_echoOn = on;
    m_idleTicks = 0;
    if (on)
        m_idleTimer.start();
    else
        m_idleTimer.stop();
    update();
}

void WindowWidget::setClickInterval(int ms)
{
    m_clickTimer.setInterval(ms);
}

void WindowWidget::resetRealtimeClock()
{
    realtimeClock().invalidate();
}

void WindowWidget::setRealtimeIntervalMs(int ms)
{
    g_realtimeIntervalMs = ms;
}

void WindowWidget::on_closeButton_clicked()
{
    emit onWindowButtonClicked(windowId(), 0);
}
void WindowWidget::on_enlargeButton_clicked()
{
    emit onWindowButtonClicked(windowId(), 1);
}
void WindowWidget::on_restoreButton_clicked()
{
    emit onWindowButtonClicked(windowId(), 2);
}

void WindowWidget::slotTimerTimeOut()
{
    m_clickCount = 0;
    m_clickTimer.stop();
}

void WindowWidget::slotNoMoveTimerTimeOut()
{
    if (m_idleTicks == kIdleHideTicks) {
        m_idleTicks = kIdleHideTicks + 1;
        update();
    } else {
        ++m_idleTicks;
    }
}

void WindowWidget::resetIdle()
{
    if (m_idleTicks > kIdleHideTicks) {
        m_idleTicks = 0;
        update();
    }
    m_idleTicks = 0;
    emit activity();
}

void WindowWidget::resizeEvent(QResizeEvent *e)
{
    const int w = width();
    m_closeButton->setGeometry(QRect(QPoint(w - 50, 3), QPoint(w - 3, 39)));
    m_enlargeButton->setGeometry(QRect(QPoint(w - 100, 3), QPoint(w - 53, 39)));
    m_restoreButton->setGeometry(QRect(QPoint(w - 150, 3), QPoint(w - 103, 39)));
    QLabel::resizeEvent(e);
}

void WindowWidget::mousePressEvent(QMouseEvent *e)
{
    resetIdle();
    e->accept();
    m_clickTimer.start();
    if (fixedWindow())
        return;
    m_doubleClicked = false;
    if (e->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    raise();
    m_pressGlobal = roundedGlobal(e);
    m_pressOffset = m_pressGlobal - frameGeometry().topLeft();
    // The canvas selects the window as soon as it hears of the press, so whether the device
    // must also bring it to the top at the end of the drag is decided by the state before it.
    m_selectedAtPress = m_data.selected;
    const uint id = windowId();
    emit onWindowRaised(id, m_pressGlobal.x(), m_pressGlobal.y());
    if (++m_clickCount >= 2) {
        m_clickTimer.stop();
        m_clickCount = 0;
        m_doubleClicked = true;
        emit onWindowDblClicked(id);
    }
}

void WindowWidget::mouseMoveEvent(QMouseEvent *e)
{
    resetIdle();
    e->accept();
    if (fixedWindow())
        return;
    if (!(e->buttons() & Qt::LeftButton) || !m_pressed || m_doubleClicked) {
        setCursor(Qt::ArrowCursor);
        m_resizeDir = RESIZE_MOVE;
        return;
    }
    const QPoint global = roundedGlobal(e);
    if (manhattan(global, m_pressGlobal) <= kDragDeadZone)
        return;
    if (m_resizeDir == RESIZE_MOVE)
        move(global - m_pressOffset);
    if (m_data.deviceType != WallDevice::kNoRealtimeDeviceType &&
        (!realtimeClock().isValid() || realtimeClock().elapsed() > g_realtimeIntervalMs)) {
        realtimeClock().start();
        emit onWindowResize(windowId(), m_resizeDir, true);
    }
}

void WindowWidget::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    if (fixedWindow())
        return;
    const QPoint global = roundedGlobal(e);
    if (manhattan(global, m_pressGlobal) >= QApplication::startDragDistance() && !m_doubleClicked &&
        m_pressed) {
        m_pressed = false;
        emit onWindowResize(windowId(), m_resizeDir, !m_selectedAtPress);
    }
    m_resizeDir = RESIZE_MOVE;
}

bool WindowWidget::event(QEvent *e)
{
    if (e->type() != QEvent::Gesture)
        return QLabel::event(e);
    auto *gestureEvent = static_cast<QGestureEvent *>(e);
    if (auto *pinch = static_cast<QPinchGesture *>(gestureEvent->gesture(Qt::PinchGesture))) {
        if (pinch->state() == Qt::GestureStarted)
            pinchStarted();
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
            pinchScaled(pinch->totalScaleFactor());
        if (pinch->state() == Qt::GestureFinished)
            pinchFinished();
    }
    return true;
}

QRect WindowWidget::pinchGeometry(const QRect &start, qreal factor)
{
    const int w = start.width();
    const int h = start.height();
    const int dx = (int(factor * w) - w) / 2;
    const int dy = (int(factor * h) - h) / 2;
    return start.adjusted(-dx, -dy, dx, dy);
}

void WindowWidget::pinchStarted()
{
    m_pinchStart = geometry();
    m_pressed = false;
}

void WindowWidget::pinchScaled(qreal totalScaleFactor)
{
    setGeometry(pinchGeometry(m_pinchStart, totalScaleFactor));
}

void WindowWidget::pinchFinished()
{
    emit onWindowResize(windowId(), RESIZE_ALL, true);
}
