/*
 * Gives the application its name and organisation, then installs the style sheet and a palette
 * derived from one base colour, before any window exists.
 */
#include "Startup.h"

#include "ProgramFiles.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace Startup {

void setIdentity(QApplication &app)
{
    app.setApplicationName(QStringLiteral("VistrelClient"));
    app.setOrganizationName(QStringLiteral("Corvanta"));
}

void applyStyle(QApplication &app)
{
    app.setStyleSheet(ProgramFiles::styleSheet(QStringLiteral("guiColor")));
    app.setPalette(QPalette(QColor(QStringLiteral("#F0F0F0"))));
}

} // namespace Startup
