#pragma once

#include "SessionValues.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>

namespace Ui {
class MainWindow;
}
class CommandChannel;
class FileTransfer;
class LivenessPoll;
class QTimer;
class Session;
class SidePanel;
class SourceController;
class WallController;

// What the login refresh read for panels that keep their own copy (captions, tours, the matrix
// view, the background and camera groups): kept here so every exchange with the device is
// complete and each panel finds its answer when it joins.
struct DeviceReads
{
    QList<int> faultyPorts;   // "GetErrorPortList": output numbers from 0
    QJsonArray matrixPorts;   // "GetMatrixPortList": "MatrixPortList"
    int showBackground = 0;   // "GetScrControl": "ShowBgPic"
    QJsonObject caption;      // "GetZELOSD"
    QJsonObject quickSwitch;  // "GetQuickSwitch"
    bool tourRunning = false; // "GetQuickSwitch": "Control" non-zero
    QJsonObject switchEffect; // "GetSwitchEffect"
    QJsonObject sceneList;    // "GetAllModal" of the asynchronous chain
    QJsonObject previewInfo;  // "GetSourcePreviewInfo"
    QJsonObject cameraGroups; // "GetIpcGroups"
    int deviceLanguage = -1;  // "GetLanguage"
};

// The sequences that cross subsystems: login, the refresh that fills every panel, the liveness
// poll, logout and the reset to the disconnected state. The main window owns it together with
// the subsystem controllers it drives.
class SessionCoordinator : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        Ui::MainWindow *ui = nullptr;
        WallController *wall = nullptr;
        SourceController *sources = nullptr;
        SidePanel *sidePanel = nullptr;
    };

    SessionCoordinator(CommandChannel *channel, const Parts &parts, QObject *parent = nullptr);
    ~SessionCoordinator() override;

    CommandChannel *channel() const { return m_channel; }
    Session *session() const { return m_session; }
    FileTransfer *transfer() const { return m_transfer; }
    LivenessPoll *poll() const { return m_poll; }
    SessionValues &values();
    const SessionValues &values() const;
    const DeviceReads &reads() const { return m_reads; }
    bool isConnected() const;

    // Host, port and family for the next login.
    void setTarget(const QString &host, int port, int family);
    // Logs in and, when the device accepted (or a decoding matrix stayed silent), refreshes.
    bool login(const QString &userName, const QString &password);
    void refreshAfterLogin();
    void resetSession();
    // The client's language index; a family-0 device follows it.
    void setClientLanguage(int index);
    bool getLanguage();
    void setLanguage(int index);

    // Tests shorten the poll through this.
    void setPollIntervalsMs(int firstTickMs, int intervalMs);

public slots:
    void on_disconnectButton_clicked();
    // One liveness tick; false when the device is gone.
    bool on_updateVideo_timer();

signals:
    // The connected flag changed: the main window shows the state (setConnectedUi) and rebuilds
    // the menus that depend on the session.
    void connectedChanged(bool connected);

private:
    void refreshFamily1();
    void refreshFamily0();
    void readDeviceState();
    void readCaptionAndTour();
    void applyLoginItems();
    void readEchoState();
    void onPollLost();
    void enableSessionWidgets(bool enabled);
    void pushSessionValues();

    CommandChannel *m_channel;
    Parts m_parts;
    Session *m_session;
    FileTransfer *m_transfer;
    LivenessPoll *m_poll;
    DeviceReads m_reads;
    int m_clientLanguage = -1;
};
