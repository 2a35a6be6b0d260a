/*
 * Routes each request to a real dialog: a message box that deletes itself, an input dialog on the
 * stack, the Qt file dialogs parented on the active window, and exec() for a passed widget that is
 * a QDialog.
 */
#include "DialogInteraction.h"

#include "DialogInput.h"
#include "frmMessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

bool DialogInteraction::message(Kind kind, const QString &text)
{
    // The box deletes itself when it closes.
    auto *box = new frmMessageBox;
    box->setMessage(text, int(kind));
    return box->exec() == QDialog::Accepted;
}

QString DialogInteraction::askText(const QString &prompt, const QString &initial, bool showPicture,
                                   bool password)
{
    DialogInput input(prompt, initial, showPicture, password);
    // Cancel or closing the dialog gives an empty string, the same as an empty entry.
    if (input.exec() != QDialog::Accepted)
        return QString();
    return input.text();
}

QString DialogInteraction::chooseFile(const QString &caption, const QString &folder,
                                      const QString &filter, bool save)
{
    QWidget *parent = QApplication::activeWindow();
    return save ? QFileDialog::getSaveFileName(parent, caption, folder, filter)
                : QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

int DialogInteraction::runDialog(QWidget *dialog)
{
    auto *modal = qobject_cast<QDialog *>(dialog);
    // A widget that is not a QDialog is never shown and counts as rejected.
    return modal ? modal->exec() : int(QDialog::Rejected);
}
