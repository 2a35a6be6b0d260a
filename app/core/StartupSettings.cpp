/*
 * Reads start-up values without trusting their stored types. readInt turns any stored value into
 * an integer through its trimmed text. readLastHost fills each LastHost field from its key,
 * falling back to the struct's own defaults. startupLanguage prefers a forced language, then the
 * stored one, then a locale default.
 */
#include "StartupSettings.h"

#include "ProgramFiles.h"

#include <QSettings>

namespace StartupSettings {

int readInt(const QSettings &settings, const QString &key, int defaultValue)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    // Going through text accepts a number stored as a string, as an ini file stores it: " 3 "
    // reads 3, while "3a" reads the default.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

LastHost readLastHost(const QSettings &settings)
{
    LastHost host;
    host.isShowOsd = readInt(settings, QStringLiteral("IsShowOsd"), host.isShowOsd);
    host.autoLogin = readInt(settings, QStringLiteral("AutoLogin"), host.autoLogin);
    host.password = settings.value(QStringLiteral("Password"), host.password).toString();
    host.userName = settings.value(QStringLiteral("UserName"), host.userName).toString();
    host.hostIp = settings.value(QStringLiteral("HostIp"), host.hostIp).toString();
    host.family = readInt(settings, QStringLiteral("Family"), host.family);
    host.portNo = readInt(settings, QStringLiteral("PortNo"), host.portNo);
    return host;
}

int defaultLanguage(QLocale::Language language)
{
    if (language == QLocale::Chinese)
        return 1;
    if (language == QLocale::LiteraryChinese) // number 345 of the enumeration
        return 2;
    return 0;
}

int startupLanguage(int forcedLanguage, const QSettings &settings, QLocale::Language locale)
{
    if (forcedLanguage != ProgramFiles::kNoLanguage)
        return forcedLanguage;
    return readInt(settings, QStringLiteral("Language"), defaultLanguage(locale));
}

} // namespace StartupSettings
