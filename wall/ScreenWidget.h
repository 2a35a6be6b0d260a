#pragma once

#include "WallGeometry.h"
#include "WallTypes.h"
#include "WindowData.h"

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <optional>

class QRubberBand;
class WindowWidget;

// The interactive picture of one wall: screens, cells and labels drawn to scale, one window item
// per window, and mouse and drag-and-drop turned into model changes and signals. It never talks
// to the device; the controller listens to its signals.
class ScreenWidget : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kClickIntervalMs = 300;
    static constexpr int kDoubleClickDistance = 19; // per axis, canvas pixels
    static constexpr int kMinBandSize = 14;         // a band must exceed this in both directions
    static constexpr int kIdleTickMs = 1000;
    static constexpr int kIdleHideTicks = 5; // echo: overlay goes after 6 idle seconds
    static constexpr int kEchoQueueLimit = 3;
    static constexpr int kOverlapMargin = 3; // clearing a cell ignores slivers this thin

    explicit ScreenWidget(QWidget *parent = nullptr);
    ~ScreenWidget() override;

    // Wall model.
    void setScreenGroup(int deviceType, int groupIndex, const S_SCREEN_GROUP &group);
    const WallGeometry &wall() const { return m_wall; }
    WindowWidget *addWindow(const QString &name, int videoId, qint64 windowId, int kind,
                            std::optional<QRect> rect = std::nullopt);
    bool removeWindow(uint windowId);
    void removeAllWindows();
    WindowWidget *findWindow(uint windowId) const;
    WindowWidget *selectedWindow() const;
    void selectWindow(uint windowId);
    void setWindowRect(WindowWidget *window, const QRect &rect);
    void relayoutWindows(qint64 windowId = -1);
    void selectCellAt(int x, int y);
    void advanceCell();
    QRect cellRect(bool device, int row = -1, int column = 0) const;
    void lowerWindow(uint windowId);
    void raiseToTop(uint windowId);
    QList<uint> windowsInCurrentCell() const;
    // Stacking order: bottom first.
    const QList<WindowWidget *> &windows() const { return m_windows; }
    uint newWindowId();
    WindowIdGenerator &idGenerator() { return m_ids; }
    QRect enlargeWindow(uint windowId);
    QRect restoreWindow(uint windowId);

    // Session values and wall decorations.
    void setConnected(bool connected) { m_connected = connected; }
    bool isConnected() const { return m_connected; }
    void setFaultyPorts(const QList<int> &ports);
    void setOutputNames(const QList<S_VO_NAME> &names);

    // Screen echo.
    bool toggleEcho();
    void setEcho(bool on);
    bool echoOn() const { return m_echoOn; }
    void pushPicture(const QPixmap &picture);
    void pushPicture(const QByteArray &bytes, const char *format);
    int pendingPictures() const { return m_echoQueue.size(); }
    int idleTicks() const { return m_idleTicks; }

    // Tests shorten the double-click window; production keeps kClickIntervalMs.
    void setClickInterval(int ms);

signals:
    void onWindowButtonClicked(uint windowId, int butId);
    void onWindowResize(uint windowId, QRect rect, bool moveTop);
    void onNewWindow(S_WINDOW *pWindow);
    void onWindowRaised(uint windowId);
    void onChangeVideo(uint windowId, int videoId, QString videoName);
    void onScreenDblClicked(int idx);

public slots:
    void on_windowButton_clicked(uint windowId, int btnId);
    void on_windowResize(uint windowId, RESIZE_DIR dir, bool moveTop);
    void on_windowRaised(uint windowId, int x, int y);
    void on_windowDblClicked(uint windowId);
    void slotTimerTimeOut();
    void slotNoMoveTimerTimeOut();
    void resetIdle();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void placeWindow(WindowWidget *window);
    void emitNewWindow(const WindowWidget *window, int kind);
    void paintGrid(QPainter &p);
    void paintLabels(QPainter &p);
    bool mappable() const;

    WallGeometry m_wall;
    QList<WindowWidget *> m_windows;
    WindowIdGenerator m_ids;
    bool m_connected = false;
    QList<int> m_faultyPorts;
    QList<S_VO_NAME> m_outputNames;
    int m_labelStart[5] = {0, 0, 0, 0, 0}; // first output label of each group

    int m_clickCount = 0;
    QTimer m_clickTimer;
    int m_idleTicks = 0;
    QTimer m_idleTimer;
    bool m_echoOn = false;
    QList<QPixmap> m_echoQueue;
    QPixmap m_echoPicture;
    QRubberBand *m_rubberBand = nullptr;
    QPoint m_pressPoint;
};
