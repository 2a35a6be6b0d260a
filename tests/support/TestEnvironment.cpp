/*
 * Isolates one test's files: the constructor redirects QStandardPaths and QSettings' user scope
 * into a temporary folder and points ZEL_SERIES_ROOT at it, remembering the old value, which the
 * destructor puts back or unsets.
 */
#include "TestEnvironment.h"

#include "LocalStore.h"

#include <QSettings>
#include <QStandardPaths>

TestEnvironment::TestEnvironment()
    : m_previousRoot(qgetenv("ZEL_SERIES_ROOT")), m_hadRoot(qEnvironmentVariableIsSet("ZEL_SERIES_ROOT"))
{
    QStandardPaths::setTestModeEnabled(true);
    // The last-host key lives in QSettings' user scope; keep it inside the test folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_dir.path() + QStringLiteral("/config"));
    // Both formats are redirected so the last-host settings land in the temporary folder whichever
    // format they use.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_dir.path() + QStringLiteral("/config"));
    qputenv("ZEL_SERIES_ROOT", (m_dir.path() + QStringLiteral("/root")).toLocal8Bit());
    // Empties the last-host key at once so the test starts with no remembered host.
    clearLastHost();
}

TestEnvironment::~TestEnvironment()
{
    if (m_hadRoot)
        qputenv("ZEL_SERIES_ROOT", m_previousRoot);
    else
        qunsetenv("ZEL_SERIES_ROOT");
}

QString TestEnvironment::root() const { return LocalStore::rootPath(); }

void TestEnvironment::clearLastHost()
{
    auto settings = LocalStore::lastHostSettings();
    settings->clear();
    settings->sync();
}
