#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

namespace Ui {
class MainWindow;
}
class CommandChannel;
class HostController;
class LanguageController;
class SessionCoordinator;
class SourceController;
class WallController;
class SidePanel;

// The hub of the client: builds the form, owns the subsystem objects, wires their signals and
// runs the few sequences that cross subsystems. Subsystem logic lives in the subsystems' own
// classes; this file only puts them together.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The device the session talks to, and the account used to log in.
    struct ConnectionTarget
    {
        QString host;
        int port = 80;
        int family = 0;
        QString userName;
        QString password;
    };

    // Start-up as usual: the stored automatic login runs when it is switched on.
    explicit MainWindow(QWidget *parent = nullptr);
    // Start-up that logs in to the given device instead of the stored automatic login (command
    // line); nothing about that device is written to the stores.
    explicit MainWindow(const ConnectionTarget &startupLogin, QWidget *parent = nullptr);
    ~MainWindow() override;

    LanguageController *language() const { return m_language; }
    SidePanel *sidePanel() const { return m_sidePanel; }

    // The session's device and account as far as start-up knows them.
    const ConnectionTarget &connectionTarget() const { return m_target; }
    // Where the next login goes (the host flows and tests set it).
    void setConnectionTarget(const ConnectionTarget &target) { m_target = target; }
    bool isConnected() const;

    CommandChannel *channel() const { return m_channel; }
    SessionCoordinator *session() const { return m_session; }
    WallController *wall() const { return m_wall; }
    SourceController *sources() const { return m_sources; }
    HostController *hosts() const { return m_hosts; }
    // "IsShowOsd" of the last-host key: whether captions are shown on the wall (caption panel
    // and screen settings read it).
    int isShowOsd() const { return m_isShowOsd; }

    // Gives the wall canvas the area of its layout inset by the number of pixels on every side
    // and remembers it as the canvas's unzoomed geometry.
    void placeCanvas(int inset);
    QRect canvasArea() const { return m_canvasArea; }

    // Logs in with the target's host, port and family and refreshes every panel; every login
    // is also recorded, so start-up can be checked without a device.
    bool login(const QString &userName, const QString &password);
    struct LoginRequest
    {
        ConnectionTarget target;
        QString userName;
        QString password;
    };
    const QList<LoginRequest> &loginRequests() const { return m_loginRequests; }

public slots:
    // Connection label and the buttons that only work while connected.
    void setConnectedUi(bool connected);
    // Retranslates the form and everything that listens to retranslated().
    void retranslate();
    // The menus of btnSettings, btnScreen and btnClearScr for the current role and flags.
    void buildSettingsMenus();

signals:
    void retranslated();
    // setConnectedUi ran; the host menu follows the state.
    void connectedUiShown(bool connected);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void on_closeButton_clicked();
    void on_btnMinimize_clicked();
    void on_btnMaximum_clicked();

private:
    void construct(const ConnectionTarget *startupLogin);
    void createLocalFolders();
    void setUpFrame();
    void setUpDocks();
    void setUpStatusBar();
    void setUpPanels();
    void setUpMenus();
    // Connects the canvas, matrix view, caption panel, lists and timers to their handlers.
    void wireSubsystems();
    void createSubsystems();
    void showDisconnectedState();
    // The language handlers' step for the device: a family-0 device follows the client.
    void onLanguageChosen(int index);
    QString availableScreenSize() const;

    std::unique_ptr<Ui::MainWindow> ui;
    LanguageController *m_language = nullptr;
    SidePanel *m_sidePanel = nullptr;
    CommandChannel *m_channel = nullptr;
    WallController *m_wall = nullptr;
    SourceController *m_sources = nullptr;
    HostController *m_hosts = nullptr;
    SessionCoordinator *m_session = nullptr;
    ConnectionTarget m_target;
    int m_isShowOsd = 0;
    QRect m_canvasArea;
    QList<LoginRequest> m_loginRequests;

    bool m_dragging = false;
    QPoint m_dragOffset;
};
