/*
 * Computes the client's own folders from a root chosen by an environment variable or a
 * per-platform default, and creates them on request. Every path is built from rootPath, so the
 * override moves all of them.
 */
#include "LocalStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
// Empty means no test override, so programFolder falls back to the application directory.
QString g_programFolder;

QString withSeparator(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

namespace LocalStore {

QString rootPath()
{
    const QByteArray env = qgetenv("ZEL_SERIES_ROOT");
    if (!env.isEmpty())
        return withSeparator(QDir::fromNativeSeparators(QString::fromLocal8Bit(env)));
#ifdef Q_OS_WIN
    return QStringLiteral("c:/ZEL-Series/");
#else
    return withSeparator(QDir::homePath() + QStringLiteral("/ZEL-Series"));
#endif
}

QString filePath(const QString &relative) { return rootPath() + relative; }

QString hostStorePath() { return filePath(QStringLiteral("Settings.ini")); }

QString scenesPath() { return filePath(QStringLiteral("Modals/")); }

QString sceneGroupPath(int group)
{
    return scenesPath() + QStringLiteral("Group%1/").arg(group);
}

std::unique_ptr<QSettings> lastHostSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("ZelController"));
}

QString programFolder()
{
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolderForTesting(const QString &folder) { g_programFolder = folder; }

QStringList ensureFolders()
{
    QStringList failed;
    QDir dir;
    const QString root = rootPath();
    if (!dir.exists(root) && !dir.mkpath(root))
        failed << root;
    const QString scenes = scenesPath();
    if (!dir.exists(scenes) && !dir.mkpath(scenes))
        failed << scenes;
    // The group folders are made only when Group1 is missing, and their failures are not reported.
    if (!dir.exists(sceneGroupPath(1))) {
        for (int group = 1; group <= 4; ++group)
            dir.mkpath(sceneGroupPath(group));
    }
    return failed;
}

} // namespace LocalStore
