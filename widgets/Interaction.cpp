/*
 * Holds the installed Interaction and a logging fallback. The free helper functions forward each
 * message, input and file request to whichever one is current. showInfo and showError turn the
 * boolean answer into a QDialog result code.
 */
#include "Interaction.h"

#include <QDebug>
#include <QDialog>

namespace {
// Not owned: install() only stores the pointer, so the installed object must outlive every use of
// it.
Interaction *g_installed = nullptr;

// Used when nothing is installed: a library used without the program's start-up must never
// block on a modal loop, so it only logs.
class LoggingInteraction : public Interaction
{
public:
    bool message(Kind kind, const QString &text) override
    {
        qWarning().noquote() << "message" << int(kind) << text;
        // false reads as cancel to every caller, so a question answered here counts as no.
        return false;
    }
    QString askText(const QString &prompt, const QString &, bool, bool) override
    {
        qWarning().noquote() << "input" << prompt;
        return QString();
    }
    QString chooseFile(const QString &caption, const QString &, const QString &, bool) override
    {
        qWarning().noquote() << "file" << caption;
        return QString();
    }
    int runDialog(QWidget *) override { return QDialog::Rejected; }
};

Interaction &fallback()
{
    // A function-local static, built on the first call that finds nothing installed.
    static LoggingInteraction logging;
    return logging;
}
} // namespace

// Looked up on every call, so installing or uninstalling takes effect from the next box.
Interaction &Interaction::current() { return g_installed ? *g_installed : fallback(); }

void Interaction::install(Interaction *interaction) { g_installed = interaction; }

int showInfo(const QString &text)
{
    return Interaction::current().message(Interaction::Information, text) ? QDialog::Accepted
                                                                          : QDialog::Rejected;
}

int showError(const QString &text)
{
    return Interaction::current().message(Interaction::Error, text) ? QDialog::Accepted
                                                                    : QDialog::Rejected;
}

bool showQuestion(const QString &text)
{
    return Interaction::current().message(Interaction::Question, text);
}

QString askText(const QString &prompt, const QString &initial, bool showPicture, bool password)
{
    return Interaction::current().askText(prompt, initial, showPicture, password);
}

QString chooseFile(const QString &caption, const QString &folder, const QString &filter,
                   bool save)
{
    return Interaction::current().chooseFile(caption, folder, filter, save);
}
