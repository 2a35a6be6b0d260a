/*
 * Keeps remembered hosts in an INI file, one group per address, and writes the last-used host to a
 * separate settings store. Every call opens the file afresh through QSettings, so readAll, write
 * and remove share nothing but the path. The SettingsValue helpers make reading tolerant: a
 * missing value, or one written in an older form, falls back to a default instead of failing.
 */
#include "HostStore.h"

#include "LocalStore.h"

#include <QSettings>

namespace {
const QString kUserName = QStringLiteral("UserName");
const QString kHostName = QStringLiteral("HostName");
const QString kFamily = QStringLiteral("Family");
const QString kPortNo = QStringLiteral("PortNo");
const QString kAutoLogin = QStringLiteral("AutoLogin");
const QString kPassword = QStringLiteral("Password");
} // namespace

bool HostEntry::operator==(const HostEntry &other) const
{
    return address == other.address && userName == other.userName && hostName == other.hostName &&
           family == other.family && port == other.port && autoLogin == other.autoLogin &&
           password == other.password;
}

namespace SettingsValue {

// Goes through text so that a stored number and a stored string parse alike: " 8080 " gives 8080,
// while "abc" or an absent key gives defaultValue.
int toInt(const QVariant &value, int defaultValue)
{
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

bool toFlag(const QVariant &value)
{
    // Older files hold "true"/"false" where newer ones hold 1/0; both mean the same.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true"))
        return true;
    // Any text that toInt cannot parse counts as off: "TRUE" is caught above as true, "1" or "2"
    // is on, and "false", "0" or a missing key is off.
    return toInt(value, 0) != 0;
}

} // namespace SettingsValue

HostStore::HostStore(const QString &path) : m_path(path) {}

HostStore HostStore::standard()
{
    return HostStore(LocalStore::hostStorePath());
}

QList<HostEntry> HostStore::readAll() const
{
    QSettings settings(m_path, QSettings::IniFormat);
    QList<HostEntry> hosts;
    const QStringList groups = settings.childGroups();
    for (const QString &group : groups) {
        settings.beginGroup(group);
        HostEntry entry;
        entry.address = group;
        entry.userName = settings.value(kUserName).toString();
        entry.hostName = settings.value(kHostName).toString();
        entry.family = SettingsValue::toInt(settings.value(kFamily), 0);
        entry.port = SettingsValue::toInt(settings.value(kPortNo), 80);
        entry.autoLogin = SettingsValue::toFlag(settings.value(kAutoLogin));
        // Mirrors write, which stores the password only with auto-login, so a leftover password
        // under a switched-off host is never loaded.
        if (entry.autoLogin)
            entry.password = settings.value(kPassword).toString();
        // Each group must be closed before the next beginGroup, or the next name would be looked
        // up inside this one.
        settings.endGroup();
        hosts.append(entry);
    }
    return hosts;
}

void HostStore::write(const HostEntry &entry) const
{
    // An empty address cannot name a group: the settings library would scatter its keys over
    // the file's top level, where they are never read back.
    if (entry.address.isEmpty())
        return;
    QSettings settings(m_path, QSettings::IniFormat);
    settings.beginGroup(entry.address);
    settings.setValue(kUserName, entry.userName);
    settings.setValue(kHostName, entry.hostName);
    settings.setValue(kFamily, entry.family);
    settings.setValue(kPortNo, entry.port);
    // Written as a number: a bool would land as "true", which the int reading sees as 0.
    settings.setValue(kAutoLogin, entry.autoLogin ? 1 : 0);
    if (entry.autoLogin)
        settings.setValue(kPassword, entry.password);
    settings.endGroup();
    settings.sync();
}

void HostStore::remove(const QString &address) const
{
    // QSettings::remove with an empty key clears every key of the current group, which here is the
    // whole file, so an empty address is turned away first.
    if (address.isEmpty())
        return;
    QSettings settings(m_path, QSettings::IniFormat);
    settings.remove(address);
    settings.sync();
}

void saveLastHost(const QString &hostIp, const QString &userName, const QString &password,
                  int family, bool autoLogin)
{
    auto settings = LocalStore::lastHostSettings();
    settings->setValue(QStringLiteral("HostIp"), hostIp);
    settings->setValue(kUserName, userName);
    settings->setValue(kPassword, password);
    // Unlike HostStore::write, the password is stored whatever autoLogin says; the flag again goes
    // in as 1 or 0 so that SettingsValue::toFlag reads it back.
    settings->setValue(kAutoLogin, autoLogin ? 1 : 0);
    settings->setValue(kFamily, family);
    settings->sync();
}
