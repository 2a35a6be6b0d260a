/*
 * Builds one menu row per remembered host: a host button and a delete button inside a
 * QWidgetAction. The host's values are kept on the host button, with its text holding the address
 * and host name and dynamic properties holding the rest. applyEntry writes those values and
 * entryOf reads them back. The buttons' clicks reach HostController, which finds the clicked row
 * through sender().
 */
#include "HostMenuRow.h"

#include "HostController.h"
#include "Scaling.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>

namespace {
constexpr int kDesignedButtonWidth = 200;
constexpr int kMaximumButtonWidth = 500;

const char *const kHostButtonStyle =
    "QPushButton{text-align:left;color:white;font-size:11pt;border:none;"
    "background:transparent;padding:4px;}"
    "QPushButton:hover{background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,"
    "stop:0 #5CACEE,stop:1 #4F94CD);}"
    "QPushButton:pressed{background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,"
    "stop:0 #4F94CD,stop:1 #5CACEE);}";
} // namespace

namespace HostMenuRow {

void applyEntry(QPushButton *hostButton, const HostEntry &entry)
{
    // The text is "address(hostName)", which entryOf splits at the first '(': "A(Hall)" gives "A".
    hostButton->setText(entry.address + QLatin1Char('(') + entry.hostName + QLatin1Char(')'));
    hostButton->setProperty("UserName", entry.userName);
    hostButton->setProperty("HostName", entry.hostName);
    hostButton->setProperty("Family", entry.family);
    hostButton->setProperty("PortNo", entry.port);
    hostButton->setProperty("AutoLogin", entry.autoLogin);
    // Turning automatic login off keeps any existing Password property; entryOf ignores it in that
    // case, since it reads the password only when AutoLogin is true.
    if (entry.autoLogin)
        hostButton->setProperty("Password", entry.password);
    else if (!hostButton->property("Password").isValid())
        hostButton->setProperty("Password", QString());
}

HostEntry entryOf(const QPushButton *hostButton)
{
    HostEntry entry;
    entry.address = hostButton->text().section(QLatin1Char('('), 0, 0);
    entry.userName = hostButton->property("UserName").toString();
    entry.hostName = hostButton->property("HostName").toString();
    entry.family = hostButton->property("Family").toInt();
    entry.port = hostButton->property("PortNo").toInt();
    entry.autoLogin = hostButton->property("AutoLogin").toBool();
    if (entry.autoLogin)
        entry.password = hostButton->property("Password").toString();
    return entry;
}

QWidgetAction *create(QMenu *menu, const HostEntry &entry, HostController *controller)
{
    auto *action = new QWidgetAction(menu);
    auto *row = new QWidget(menu);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(4);

    auto *hostButton = new QPushButton(row);
    hostButton->setObjectName(QStringLiteral("btnHost"));
    hostButton->setFlat(true);
    hostButton->setStyleSheet(QLatin1String(kHostButtonStyle));
    // The minimum width is scaled but the maximum is fixed: at dpi 1.5 the button is at least 300
    // and at most 500 pixels wide.
    hostButton->setMinimumWidth(int(kDesignedButtonWidth * Scaling::current().dpi));
    hostButton->setMaximumWidth(kMaximumButtonWidth);
    applyEntry(hostButton, entry);

    auto *deleteButton = new QPushButton(row);
    deleteButton->setObjectName(QStringLiteral("btnDelHost"));
    deleteButton->setFlat(true);
    deleteButton->setIcon(QIcon(QStringLiteral(":/images/Trash.png")));
    deleteButton->setProperty("HostIp", entry.address);
    // The action is stored so that on_delHostList can go from the clicked delete button to the row
    // it must remove from the menu.
    deleteButton->setProperty("ActionPtr", QVariant::fromValue<QObject *>(action));

    // Stretch factors 9 and 2 give the host button most of the row's width.
    layout->addWidget(hostButton, 9);
    layout->addWidget(deleteButton, 2);
    action->setDefaultWidget(row);

    QObject::connect(hostButton, &QPushButton::clicked, controller,
                     &HostController::on_hostListMenu);
    QObject::connect(deleteButton, &QPushButton::clicked, controller,
                     &HostController::on_delHostList);
    return action;
}

} // namespace HostMenuRow
