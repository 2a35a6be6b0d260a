/*
 * Dialog that gathers a device's address, port, user, password, family and host name, prefilled
 * from its arguments or from the last host in LocalStore. While it is open, its HostDiscovery
 * search emits hostFound for each new reply, and each reply becomes a list row; clicking a row
 * copies its address and port into the fields. Accepting with btnOk copies the fields into
 * m_result, which the getters read, and writes them as the last host.
 */
#include "DialogConnect.h"
#include "ui_DialogConnect.h"

#include "HostDiscovery.h"
#include "LocalStore.h"

#include <QListView>

namespace {
constexpr int kLinkGlyph = 0xF0C1;
const char *const kDefaultHostIp = "192.168.1.250";
const char *const kDefaultUserName = "admin";
constexpr int kHostNameRole = Qt::UserRole + 1;

// The stored value, or the default when it is missing or empty.
QString lastHostText(const QString &key, const char *defaultValue)
{
    // An empty stored value is treated like a missing one, so the field does not open blank.
    const QString value = LocalStore::lastHostSettings()->value(key).toString();
    return value.isEmpty() ? QString::fromLatin1(defaultValue) : value;
}
} // namespace

DialogConnect::DialogConnect(const QString &hostIp, const QString &userName,
                             const QString &hostName, int family, int port, QWidget *parent)
    : FramelessDialog(parent), ui(new Ui::DialogConnect)
{
    ui->setupUi(this);
    initFrame(ui->lab_Ico, ui->btnMenu_Close, kLinkGlyph);

    ui->editHostIp->setText(
        hostIp.isEmpty() ? lastHostText(QStringLiteral("HostIp"), kDefaultHostIp) : hostIp);
    ui->editPortNo->setText(QString::number(port));
    ui->editUsername->setText(
        userName.isEmpty() ? lastHostText(QStringLiteral("UserName"), kDefaultUserName) : userName);
    ui->editHostName->setText(hostName);
    fillFamilies(family);

    m_discovery = new HostDiscovery(this);
    connect(m_discovery, &HostDiscovery::hostFound, this, [this](const Discovery::FoundHost &host) {
        addFoundHost(host.rowText(), host.port, host.hostName);
    });
    // chooseListenAddress runs first and may show DialogSelectLocalIp modally, so that choice
    // comes before this dialog appears. The result of start is ignored, so a failed search just
    // leaves the list empty.
    m_discovery->start(HostDiscovery::chooseListenAddress(this));
}

DialogConnect::~DialogConnect()
{
    delete ui;
}

void DialogConnect::fillFamilies(int family)
{
    // A list-view popup so that the application style sheet reaches the items.
    ui->comboBoxType->setView(new QListView(ui->comboBoxType));
    const QStringList names = {tr("拼接处理器"), tr("解码矩阵"), tr("媒体展示系统"),
                               tr("嵌入式媒体展示系统"), tr("无缝矩阵")};
    // Each family's item data is its position in the list, so the family number saved by
    // on_btnOk_clicked is that index; family 3 selects the fourth entry.
    for (int i = 0; i < names.size(); ++i)
        ui->comboBoxType->addItem(names.at(i), i);
    // An unknown family keeps the first entry rather than leaving the box without a choice.
    const int index = ui->comboBoxType->findData(family);
    ui->comboBoxType->setCurrentIndex(index >= 0 ? index : 0);
}

void DialogConnect::addFoundHost(const QString &text, int port, const QString &hostName)
{
    auto *item = new QListWidgetItem(text, ui->listHosts);
    item->setData(Qt::UserRole, port);
    item->setData(kHostNameRole, hostName);
}

void DialogConnect::on_btnOk_clicked()
{
    m_result.address = ui->editHostIp->text();
    m_result.userName = ui->editUsername->text();
    m_result.password = ui->editUserPwd->text();
    m_result.family = ui->comboBoxType->currentData().toInt();
    m_result.port = ui->editPortNo->text().trimmed().toInt(); // 0 when not a number
    m_result.hostName = ui->editHostName->text();
    m_result.autoLogin = ui->checkAutoLogin->isChecked();

    auto settings = LocalStore::lastHostSettings();
    settings->setValue(QStringLiteral("HostIp"), m_result.address);
    settings->setValue(QStringLiteral("UserName"), m_result.userName);
    // The password is written only when automatic login is checked; otherwise the previously
    // stored password is left as it is.
    if (m_result.autoLogin)
        settings->setValue(QStringLiteral("Password"), m_result.password);
    settings->setValue(QStringLiteral("AutoLogin"), m_result.autoLogin ? 1 : 0);
    settings->setValue(QStringLiteral("Family"), m_result.family);
    settings->setValue(QStringLiteral("PortNo"), m_result.port);
    settings->setValue(QStringLiteral("HostName"), m_result.hostName);
    settings->sync();
    accept();
}

void DialogConnect::on_listHosts_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // The address is the text before the first space of rowText(): a row "A 80 Hall" gives "A".
    // The port comes from the item role rather than from the text.
    ui->editHostIp->setText(item->text().section(QLatin1Char(' '), 0, 0));
    ui->editPortNo->setText(QString::number(item->data(Qt::UserRole).toInt()));
}
