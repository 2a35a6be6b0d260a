#pragma once

#include <QString>
#include <QTemporaryDir>

// A private world for one test: ZEL_SERIES_ROOT points at a fresh temporary folder and
// QSettings (the last-host key) goes to QStandardPaths' test locations, so no test touches
// the real home folder. Restores the previous root on destruction.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const; // ends with '/'
    // Removes every value of the last-host key.
    static void clearLastHost();

private:
    QTemporaryDir m_dir;
    QByteArray m_previousRoot;
    bool m_hadRoot;
};
