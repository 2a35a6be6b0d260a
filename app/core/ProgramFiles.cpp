/*
 * Reads the optional re-branding files from the program folder. Each reader returns defaults, or
 * falls back to a built-in resource, when the file is missing or unreadable.
 */
#include "ProgramFiles.h"

#include "LocalStore.h"

#include <QFile>
#include <QSettings>

namespace ProgramFiles {

QString typeNamesPath()
{
    return LocalStore::programFolder() + QStringLiteral("/typename.ini");
}

int languageForName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed == QLatin1String("English"))
        return 0;
    if (trimmed == QLatin1String("Chinese"))
        return 1;
    if (trimmed == QLatin1String("Traditional Chinese"))
        return 2;
    // Matching is exact after trimming, so a different case or spelling forces no language.
    return kNoLanguage;
}

TypeNames readTypeNames(const QString &path)
{
    TypeNames names;
    // A missing file returns the defaults at once instead of letting QSettings treat it as empty.
    if (!QFile::exists(path))
        return names;
    QSettings ini(path, QSettings::IniFormat);
    // OEM names are often Chinese; UTF-8 keeps them readable on every platform.
    ini.setIniCodec("UTF-8");
    if (ini.status() != QSettings::NoError)
        return names;

    ini.beginGroup(QStringLiteral("Software"));
    names.forcedLanguage = languageForName(ini.value(QStringLiteral("Language")).toString());
    // The key is read with the spelling the ini file uses, including its capital L.
    names.clientNameAndVersion = ini.value(QStringLiteral("CLientNameAndVersion")).toString();
    ini.endGroup();

    ini.beginGroup(QStringLiteral("OemType"));
    const QStringList keys = ini.childKeys();
    for (const QString &key : keys) {
        const QString value = ini.value(key).toString().trimmed();
        if (!value.isEmpty())
            names.modelOverrides.insert(key, value);
    }
    ini.endGroup();
    return names;
}

QString styleSheet(const QString &name)
{
    QFile file(LocalStore::programFolder() + QStringLiteral("/%1.css").arg(name));
    // The program-folder copy wins whenever it opens; only then is the resource tried.
    if (!file.open(QIODevice::ReadOnly)) {
        file.setFileName(QStringLiteral(":/images/%1.css").arg(name));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
    }
    return QString::fromLatin1(file.readAll());
}

QImage logo()
{
    QImage image;
    // A file that is present but fails to decode also falls back to the resource.
    if (image.load(LocalStore::programFolder() + QStringLiteral("/logo.png")))
        return image;
    image.load(QStringLiteral(":/images/logo.png"));
    return image;
}

} // namespace ProgramFiles
