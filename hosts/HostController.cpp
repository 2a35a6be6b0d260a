/*
 * Runs the connection menu of btnConnect. buildHostMenu makes a fresh QMenu holding the connect
 * and disconnect actions plus one HostMenuRow per HostStore entry, and applyConnectedState enables
 * either the disconnect action or everything else. Both login paths follow the same order: log out
 * any live session, pass the values to takeSessionValues, save them as the last host and in
 * HostStore, then call login under a wait cursor. Each hook is checked before use, so missing
 * hooks are skipped.
 */
#include "HostController.h"

#include "DialogConnect.h"
#include "HostMenuRow.h"
#include "Interaction.h"
#include "Scaling.h"
#include "WaitCursor.h"

#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>

namespace {
constexpr int kDefaultPort = 80;
} // namespace

HostController::HostController(QToolButton *btnConnect, HostSessionHooks hooks, QObject *parent)
    : QObject(parent), m_button(btnConnect), m_hooks(std::move(hooks))
{
}

void HostController::buildHostMenu()
{
    if (!m_button)
        return;
    // Deleted later: a rebuild can come while a button of the old menu is still in its click.
    if (m_menu) {
        m_menu->hide();
        m_menu->deleteLater();
    }
    m_menu = new QMenu(m_button);
    const int minimumWidth = Scaling::menuMinimumWidth();
    // The width is set twice: the style sheet widens each item and setMinimumWidth widens the menu
    // frame. With dpi 1.5, both are 1.5 × 200 + 100 = 400 pixels.
    m_menu->setStyleSheet(QStringLiteral("QMenu::item{min-width:%1px;}").arg(minimumWidth));
    m_menu->setMinimumWidth(minimumWidth);

    m_connectAction =
        m_menu->addAction(QIcon(QStringLiteral(":/images/Computer-Add.png")), tr("连接新主机"));
    connect(m_connectAction, &QAction::triggered, this, &HostController::on_connectButton_clicked);
    m_disconnectAction =
        m_menu->addAction(QIcon(QStringLiteral(":/images/Computer-Cancel.png")), tr("断开连接"));
    connect(m_disconnectAction, &QAction::triggered, this, [this] {
        if (m_hooks.logout)
            m_hooks.logout();
    });
    m_menu->addSeparator();

    const QList<HostEntry> hosts = HostStore::standard().readAll();
    for (const HostEntry &entry : hosts)
        m_menu->addAction(HostMenuRow::create(m_menu, entry, this));

    m_button->setMenu(m_menu);
    // Reapplied because the newly created actions start enabled regardless of m_connected.
    applyConnectedState();
}

void HostController::setConnected(bool connected)
{
    m_connected = connected;
    applyConnectedState();
}

void HostController::applyConnectedState()
{
    if (!m_menu)
        return;
    const auto actions = m_menu->actions();
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        action->setVisible(true);
        action->setEnabled(action == m_disconnectAction ? m_connected : !m_connected);
    }
}

QWidget *HostController::dialogParent() const
{
    return m_button ? m_button->window() : nullptr;
}

void HostController::logoutIfConnected()
{
    if (m_hooks.isConnected && m_hooks.isConnected() && m_hooks.logout)
        m_hooks.logout();
}

void HostController::on_connectButton_clicked()
{
    // An empty address and user make the dialog offer the last host; family 0 and port 80 are the
    // blank defaults.
    DialogConnect dialog(QString(), QString(), QString(), 0, kDefaultPort, dialogParent());
    if (Interaction::current().runDialog(&dialog) != QDialog::Accepted)
        return;
    const HostEntry entry = dialog.values();
    // The logout happens only after acceptance, so a cancelled dialog leaves the current session
    // alone.
    logoutIfConnected();
    if (m_hooks.takeSessionValues)
        m_hooks.takeSessionValues(entry.address, entry.userName, entry.family, entry.port);
    saveLastHost(entry.address, entry.userName, entry.password, entry.family, entry.autoLogin);
    HostStore::standard().write(entry);
    {
        WaitCursor wait;
        if (m_hooks.login)
            m_hooks.login(entry.userName, entry.password);
    }
    // Rebuilt after the login so that the host just written to HostStore appears as a row.
    buildHostMenu();
}

void HostController::on_hostListMenu()
{
    if (auto *hostButton = qobject_cast<QPushButton *>(sender()))
        connectRemembered(hostButton);
}

void HostController::connectRemembered(QPushButton *hostButton)
{
    // The menu stays open under a button press; close it before any dialog or login.
    QPointer<QPushButton> button(hostButton);
    if (m_menu)
        m_menu->hide();
    // Here the logout comes before any dialog, so cancelling the dialog leaves no session.
    logoutIfConnected();

    HostEntry entry = HostMenuRow::entryOf(hostButton);
    if (!entry.autoLogin) {
        DialogConnect dialog(entry.address, entry.userName, entry.hostName, entry.family,
                             entry.port, dialogParent());
        if (Interaction::current().runDialog(&dialog) != QDialog::Accepted)
            return;
        entry = dialog.values();
    }
    if (m_hooks.takeSessionValues)
        m_hooks.takeSessionValues(entry.address, entry.userName, entry.family, entry.port);
    saveLastHost(entry.address, entry.userName, entry.password, entry.family, entry.autoLogin);
    // The button is checked through the QPointer because the logout and the dialog run while it
    // may be destroyed. The row is updated in place rather than by rebuilding the menu.
    if (button)
        HostMenuRow::applyEntry(button, entry);
    HostStore::standard().write(entry);
    WaitCursor wait;
    if (m_hooks.login)
        m_hooks.login(entry.userName, entry.password);
}

void HostController::on_delHostList()
{
    auto *deleteButton = qobject_cast<QPushButton *>(sender());
    if (!deleteButton)
        return;
    auto *action = qobject_cast<QAction *>(deleteButton->property("ActionPtr").value<QObject *>());
    if (m_menu && action) {
        m_menu->removeAction(action);
        // The button that runs this slot lives in the action's row.
        action->deleteLater();
    }
    // The store entry is removed by address even when the action could not be found.
    HostStore::standard().remove(deleteButton->property("HostIp").toString());
}
