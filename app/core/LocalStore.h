#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// Where the client keeps its own files. The root is "c:\ZEL-Series\" on Windows and
// ~/ZEL-Series/ elsewhere; ZEL_SERIES_ROOT overrides it so tests and portable installs can
// point it at a folder of their own.
namespace LocalStore {

// Root folder, always ending with a separator.
QString rootPath();
// A path below the root, e.g. filePath("Settings.ini") or filePath("Modals/Group1/").
QString filePath(const QString &relative);
// "Settings.ini" under the root: one group per remembered host.
QString hostStorePath();
// "Modals/" under the root and its per-wall folders "Modals/Group1/" to "Modals/Group4/".
QString scenesPath();
QString sceneGroupPath(int group);

// The last-host key: the registry key HKCU\Software\ZelController on Windows and
// ~/.config/ZelController.conf elsewhere.
std::unique_ptr<QSettings> lastHostSettings();

// The folder of the running program: style-sheet, logo and "typename.ini" overrides live there.
// Tests may point it elsewhere.
QString programFolder();
void setProgramFolderForTesting(const QString &folder);

// Creates the root, "Modals" and, when "Modals/Group1" is missing, "Group1" to "Group4".
// Returns the folders that could not be created (root and "Modals" only, as the others are
// best effort); the caller tells the operator once per entry.
QStringList ensureFolders();

} // namespace LocalStore
