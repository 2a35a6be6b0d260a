#pragma once

#include <QHash>
#include <QImage>
#include <QString>

// Optional files next to the program that let an installer re-brand the client without a
// rebuild: a style sheet, a logo and "typename.ini". Each one falls back to the built-in
// resource or to "nothing set" when it is missing, unreadable or malformed.
namespace ProgramFiles {

// Language indices of the client: 0 English, 1 Simplified Chinese, 2 Traditional Chinese.
constexpr int kNoLanguage = -1;

// What "typename.ini" holds.
struct TypeNames
{
    // From group "Software" key "Language": "English" 0, "Chinese" 1, "Traditional Chinese" 2;
    // kNoLanguage when absent or anything else.
    int forcedLanguage = kNoLanguage;
    // Group "OemType": built-in model display name -> replacement (non-empty values only).
    QHash<QString, QString> modelOverrides;
    // Group "Software" key "CLientNameAndVersion", for the about box; empty when absent.
    QString clientNameAndVersion;
};

QString typeNamesPath();
TypeNames readTypeNames(const QString &path = typeNamesPath());
// The language a "Software/Language" value forces, or kNoLanguage.
int languageForName(const QString &name);

// The text of the style sheet "<name>": "<program folder>/<name>.css" when it can be opened,
// else the resource ":/images/<name>.css"; read as Latin-1. Empty when neither opens.
QString styleSheet(const QString &name);

// "<program folder>/logo.png" when it loads as an image, else ":/images/logo.png" (which may
// be a null image when the resources are not linked).
QImage logo();

} // namespace ProgramFiles
