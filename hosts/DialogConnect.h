#pragma once

#include "FramelessDialog.h"
#include "HostStore.h"

class HostDiscovery;
class QListWidgetItem;

namespace Ui {
class DialogConnect;
}

// Collects what is needed to connect to a device, and lists the devices that answer a multicast
// search while it is open so that one can be picked with a click.
class DialogConnect : public FramelessDialog
{
    Q_OBJECT
public:
    // Empty hostIp and userName fall back to the last host used. Builds the search too, which
    // may first ask which local address to listen on.
    DialogConnect(const QString &hostIp, const QString &userName, const QString &hostName,
                  int family, int port, QWidget *parent = nullptr);
    ~DialogConnect() override;

    // The operator's values, valid after acceptance.
    QString hostIp() const { return m_result.address; }
    QString userName() const { return m_result.userName; }
    QString password() const { return m_result.password; }
    int family() const { return m_result.family; }
    int port() const { return m_result.port; }
    QString hostName() const { return m_result.hostName; }
    bool autoLogin() const { return m_result.autoLogin; }
    const HostEntry &values() const { return m_result; }

    HostDiscovery *discovery() const { return m_discovery; }

private slots:
    void on_btnOk_clicked();
    void on_listHosts_itemClicked(QListWidgetItem *item);

private:
    void fillFamilies(int family);
    void addFoundHost(const QString &text, int port, const QString &hostName);

    Ui::DialogConnect *ui;
    HostDiscovery *m_discovery = nullptr;
    HostEntry m_result;
};
