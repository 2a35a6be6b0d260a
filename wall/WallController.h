#pragma once

#include "WallTypes.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>

class CommandChannel;
class QAbstractButton;
class QDockWidget;
class QListWidgetItem;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTreeWidgetItem;
class QWidget;
class ScreenWidget;

// The widgets of the main window that the wall works with. Any may be null.
struct WallWidgets
{
    ScreenWidget *canvas = nullptr; // labelScreen
    QDockWidget *dockWidget = nullptr;
    QSpinBox *spinXPosion = nullptr;
    QSpinBox *spinYPosition = nullptr;
    QSpinBox *spinWidth = nullptr;
    QSpinBox *spinHeight = nullptr;
    QAbstractButton *btnChangeWindow = nullptr;
    QAbstractButton *btnWindowPos = nullptr;
    QAbstractButton *btnMoveBottom = nullptr;
    QAbstractButton *btnClearScr = nullptr;
    QAbstractButton *btnUpdateScreen = nullptr;
    QAbstractButton *btnMultiScreen[4] = {nullptr, nullptr, nullptr, nullptr};
    QAbstractButton *btnMatrixScreen = nullptr;
    QWidget *matrixView = nullptr;
    QScrollArea *scrollArea = nullptr;
    QSlider *sliderZoom = nullptr;
};

// The main window's side of the wall: receives the canvas's signals and the wall buttons, sends
// the window commands and keeps the canvas in step with the device. Owned by the main window.
class WallController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kGroupCount = 4;
    static constexpr int kCanvasInset = 6;
    static constexpr int kDockDesignWidth = 230;
    static constexpr int kDockMaxWidth = 500;
    static constexpr int kMaxCategory = 43; // tree entries above this are not sources

    // (videoId, kind, name) of the current selection in the source panels; false when none.
    using SourceProvider = std::function<bool(int *videoId, int *kind, QString *name)>;

    explicit WallController(CommandChannel *channel, QObject *parent = nullptr);

    // Installs the widgets, configures the dock's spin boxes and connects the widgets' signals
    // to the slots below.
    void setWidgets(const WallWidgets &widgets);
    const WallWidgets &widgets() const { return m_w; }

    // Session values.
    void setDeviceType(int deviceType) { m_deviceType = deviceType; }
    void setFamily(int family) { m_family = family; }
    void setVersionNumber(int version) { m_version = version; }
    void setConnected(bool connected);
    void setShowPreview(bool showPreview) { m_showPreview = showPreview; }
    void setFaultyPorts(const QList<int> &ports);
    void setSourceProvider(SourceProvider provider) { m_sourceProvider = std::move(provider); }
    // Family 2: the media files ticked in the video list, and the kind of the active list.
    void setResourceNamesProvider(std::function<QStringList()> p) { m_resources = std::move(p); }
    void setListKindProvider(std::function<int()> p) { m_listKind = std::move(p); }

    // Wall model.
    const QList<S_SCREEN_GROUP> &groups() const { return m_groups; }
    const S_SCREEN_GROUP *group(int number) const; // 1 to 4
    QList<S_VO_NAME> outputNames(int group) const;
    int currentGroup() const;
    void loadScreenGroups();
    bool loadWindows(int group);
    bool loadOutputNames(int group);
    bool readPreview(int group);
    // Fills the canvas from a "GetCurrentModal" reply.
    void applyWindowList(const QJsonObject &reply);
    void clear();

    // Window commands.
    bool newWindow(const S_WINDOW &window);
    bool newWindowList(const QList<S_WINDOW> &windows);
    bool moveWindow(uint windowId, const QRect &rect, bool setTopMost);
    bool setWindowPos(uint windowId, const QString &type);
    bool closeWindow(qint64 windowId);
    void refreshDock();

    // Double clicks in the source panels: open in the current cell, then step the cell on.
    void openSource(const QString &name, int videoId, int kind);
    void openTreeSource(QTreeWidgetItem *item);

    // Tabs and zoom.
    void selectWall(int group);
    void applyZoom(double zoom);
    void resetZoom();
    // The canvas's layout geometry changed (main-window resize).
    void resizeCanvasArea(const QRect &layoutGeometry);
    QRect canvasArea() const { return m_canvasArea; }

signals:
    void sceneListRequested(int group);
    void matrixViewRequested();
    // A list double click while the matrix view is shown.
    void matrixSourceRequested(const QString &name, int videoId);
    void previewChanged(int group, const QString &url, const QRect &rect);

public slots:
    void on_newWindow(S_WINDOW *pWindow);
    void on_windowResize(uint windowId, QRect rect, bool moveTop);
    void on_windowRaised(uint windowId);
    void on_windowButton_clicked(uint windowId, int btnId);
    void on_changeVideo(uint windowId, int videoId, QString videoName);
    void on_screenDblClicked(int idx);
    void on_videoListItem_dblclicked(QListWidgetItem *item, QString name, uint id);
    void on_treeWidget_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_btnMoveBottom_clicked();
    void on_btnClearScr_clicked();
    void on_clearSingleScr();
    void on_btnWindowPos_clicked();
    void on_btnChangeWindow_clicked();
    void on_dockWidget_visibilityChanged(bool visible);
    void on_btnMultiScreen1_clicked() { selectWall(1); }
    void on_btnMultiScreen2_clicked() { selectWall(2); }
    void on_btnMultiScreen3_clicked() { selectWall(3); }
    void on_btnMultiScreen4_clicked() { selectWall(4); }
    void on_btnMatrixScreen_clicked();
    void on_sliderZoom_valueChanged(int value);
    void on_sliderZoom_valueChanged(float value);
    void on_sliderZoom_sliderPressed() {}
    void on_btnUpdateScreen_clicked();

private:
    void installGroup(int group);
    bool tabsReact() const;

    CommandChannel *m_channel;
    WallWidgets m_w;
    int m_deviceType = 0;
    int m_family = 0;
    int m_version = 0;
    bool m_connected = false;
    bool m_showPreview = false;
    SourceProvider m_sourceProvider;
    std::function<QStringList()> m_resources;
    std::function<int()> m_listKind;
    QList<S_SCREEN_GROUP> m_groups;
    QList<int> m_groupNumbers; // device group number of each record
    QList<S_VO_NAME> m_outputNames[kGroupCount];
    QRect m_canvasArea;
};
