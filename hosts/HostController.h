#pragma once

#include "HostStore.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <functional>

class QAction;
class QWidget;

// What the host flows need from the session, which the main window owns.
struct HostSessionHooks
{
    std::function<bool()> isConnected;
    // The "断开连接" entry and the logout before a new connection (on_disconnectButton_clicked).
    std::function<void()> logout;
    // Host address, user name, device family and port become the session values.
    std::function<void(const QString &hostIp, const QString &userName, int family, int port)>
        takeSessionValues;
    std::function<bool(const QString &userName, const QString &password)> login;
};

// The connection menu of btnConnect and the three ways it leads to a login: a new host through
// the connect dialog, a remembered host (straight away with automatic login), and forgetting a
// remembered host.
class HostController : public QObject
{
    Q_OBJECT
public:
    HostController(QToolButton *btnConnect, HostSessionHooks hooks, QObject *parent = nullptr);

    // Rebuilds the menu from the host store and installs it on the button, replacing the
    // previous one; keeps the enabled states of the last setConnected().
    void buildHostMenu();
    // Connected: only "断开连接" is enabled. Disconnected: everything but "断开连接".
    void setConnected(bool connected);

    QMenu *menu() const { return m_menu; }
    QAction *connectAction() const { return m_connectAction; }
    QAction *disconnectAction() const { return m_disconnectAction; }

public slots:
    void on_connectButton_clicked();
    // Run by a host button of the menu.
    void on_hostListMenu();
    // Run by a delete button of the menu.
    void on_delHostList();

private:
    void connectRemembered(QPushButton *hostButton);
    void logoutIfConnected();
    void applyConnectedState();
    QWidget *dialogParent() const;

    QPointer<QToolButton> m_button;
    HostSessionHooks m_hooks;
    QPointer<QMenu> m_menu;
    QAction *m_connectAction = nullptr;
    QAction *m_disconnectAction = nullptr;
    bool m_connected = false;
};
