#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The one seam for everything modal that asks or tells the operator something. Production
// installs nothing and gets the real frameless dialogs; tests install a recorder that logs what
// the operator would see and answers from a script, so no test ever waits on a modal loop.
class Interaction
{
public:
    enum Kind { Information = 0, Question = 1, Error = 2 };

    virtual ~Interaction() = default;

    // Shows a message box of the kind; returns true when the operator pressed "确定".
    virtual bool message(Kind kind, const QString &text) = 0;
    // One-line input; returns the entered text when accepted, an empty string otherwise.
    virtual QString askText(const QString &prompt, const QString &initial, bool showPicture,
                            bool password) = 0;
    // File choice; empty when cancelled. save selects a save dialog instead of an open dialog.
    virtual QString chooseFile(const QString &caption, const QString &folder,
                               const QString &filter, bool save) = 0;
    // Runs a dialog of the client's own (a connect dialog, a settings dialog) modally and
    // returns its QDialog result code. Tests answer without showing anything.
    virtual int runDialog(QWidget *dialog) = 0;

    // The installed interaction. The program installs the real dialogs (DialogInteraction) at
    // start; with nothing installed every box is logged as a warning and answered "cancel".
    static Interaction &current();
    // Installs an interaction; nullptr uninstalls. Not owned.
    static void install(Interaction *interaction);
};

// Message helpers used everywhere; they go through Interaction::current().
int showInfo(const QString &text);
int showError(const QString &text);
bool showQuestion(const QString &text);
QString askText(const QString &prompt, const QString &initial = QString(),
                bool showPicture = false, bool password = false);
QString chooseFile(const QString &caption, const QString &folder, const QString &filter,
                   bool save = false);
