#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One remembered host: a group of the host store, or the values the operator connects with.
struct HostEntry
{
    QString address; // the group name, exactly as typed
    QString userName;
    QString hostName;
    int family = 0;
    int port = 80;
    bool autoLogin = false;
    QString password; // only meaningful with autoLogin

    bool operator==(const HostEntry &other) const;
};

// The INI file of remembered hosts, one group per address. The file is opened for each read or
// write so that several windows or runs never hold stale copies.
class HostStore
{
public:
    explicit HostStore(const QString &path);
    // The store at its usual place under the local root.
    static HostStore standard();

    // Every group in the settings library's order (sorted by name); missing or mistyped values
    // read as their defaults, and the password only when auto-login is on.
    QList<HostEntry> readAll() const;
    // Overwrites the group of the entry's address. The password is written only with
    // auto-login, so switching it off leaves an old password behind, unused.
    void write(const HostEntry &entry) const;
    void remove(const QString &address) const;

    QString path() const { return m_path; }

private:
    QString m_path;
};

// The last-host key values written when connecting to a remembered host or a new one.
void saveLastHost(const QString &hostIp, const QString &userName, const QString &password,
                  int family, bool autoLogin);

// Lenient readers shared by both stores: a missing or mistyped value gives the default.
namespace SettingsValue {
int toInt(const QVariant &value, int defaultValue);
bool toFlag(const QVariant &value);
} // namespace SettingsValue
