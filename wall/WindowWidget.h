#pragma once

#include "WallTypes.h"
#include "WindowData.h"

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QTimer>

class QPushButton;

// The on-canvas picture of one window: frame, title, media file names and three buttons. It
// moves itself while dragged and reports to the canvas, which snaps and tells the controller.
class WindowWidget : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kClickIntervalMs = 300;
    static constexpr int kIdleTickMs = 1000;
    static constexpr int kDragDeadZone = 4;        // Manhattan pixels before a drag starts
    static constexpr int kRealtimeIntervalMs = 30; // between real-time reports, all windows
    static constexpr int kIdleHideTicks = 2;       // echo: frame and title go after 3 s
    static constexpr int kButtonArea = 152;
    static constexpr int kCloseOnlyButtonArea = 52;
    static constexpr int kTitleHeight = 40;

    WindowWidget(uint windowId, int deviceType, QWidget *parent = nullptr);

    WindowData &data() { return m_data; }
    const WindowData &data() const { return m_data; }
    uint windowId() const { return m_data.windowId; }
    bool isSelected() const { return m_data.selected; }
    void setSelected(bool selected);

    void setEchoOn(bool on);
    bool echoOn() const { return m_echoOn; }
    int idleTicks() const { return m_idleTicks; }
    int buttonArea() const { return m_buttonArea; }
    QPushButton *closeButton() const { return m_closeButton; }
    QPushButton *enlargeButton() const { return m_enlargeButton; }
    QPushButton *restoreButton() const { return m_restoreButton; }

    // Pinch steps, fed by gesture events; tests drive them directly.
    void pinchStarted();
    void pinchScaled(qreal totalScaleFactor);
    void pinchFinished();
    static QRect pinchGeometry(const QRect &start, qreal factor);

    // Tests shorten the double-click window; production keeps kClickIntervalMs.
    void setClickInterval(int ms);
    // Forgets the last real-time report so the next drag reports at once.
    static void resetRealtimeClock();
    // Tests stretch the interval so a slow machine cannot split one burst of moves.
    static void setRealtimeIntervalMs(int ms);

signals:
    void onWindowButtonClicked(uint windowId, int butId);
    void onWindowResize(uint windowId, RESIZE_DIR dir, bool moveTop);
    void onWindowRaised(uint windowId, int x, int y);
    void onWindowDblClicked(uint windowId);
    // Any mouse activity, so the canvas can bring its echo overlay back.
    void activity();

public slots:
    void on_closeButton_clicked();
    void on_enlargeButton_clicked();
    void on_restoreButton_clicked();
    void slotTimerTimeOut();
    void slotNoMoveTimerTimeOut();

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void resetIdle();
    bool fixedWindow() const;
    QPushButton *makeButton(const char *name, const QString &icon);

    WindowData m_data;
    QPoint m_pressGlobal;
    QPoint m_pressOffset;
    bool m_pressed = false;
    bool m_doubleClicked = false;
    bool m_selectedAtPress = false;
    int m_clickCount = 0;
    QTimer m_clickTimer;
    bool m_echoOn = false;
    int m_idleTicks = 0;
    QTimer m_idleTimer;
    RESIZE_DIR m_resizeDir = RESIZE_MOVE;
    QRect m_pinchStart;
    int m_buttonArea = kButtonArea;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_enlargeButton = nullptr;
    QPushButton *m_restoreButton = nullptr;
    QStaticText m_titleText;    // laid out once per title change
    QStaticText m_resourceText; // laid out once per change of the media file names
};
