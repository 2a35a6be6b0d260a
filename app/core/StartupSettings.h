#pragma once

#include <QLocale>
#include <QString>

class QSettings;

// The values of the last-host key that start-up reads. A value of the wrong type (a hand-edited
// registry, an old version's leftovers) reads as its default instead of stopping anything.
namespace StartupSettings {

struct LastHost
{
    int isShowOsd = 0;
    int autoLogin = 0;
    QString password;
    QString userName = QStringLiteral("admin");
    QString hostIp;
    int family = 0;
    int portNo = 80;
};

LastHost readLastHost(const QSettings &settings);

// An integer value of the key; the default when absent or not a number.
int readInt(const QSettings &settings, const QString &key, int defaultValue);

// Language index when nothing is stored: 1 for Chinese, 2 for Literary Chinese (whose readers
// use the traditional script), 0 (English) for every other language.
int defaultLanguage(QLocale::Language language);

// The start-up language: the one "typename.ini" forces when it forces one (not
// ProgramFiles::kNoLanguage), else the stored "Language" with the locale default. The result
// may be any stored number; only 0, 1 and 2 name a language.
int startupLanguage(int forcedLanguage, const QSettings &settings, QLocale::Language locale);

} // namespace StartupSettings
