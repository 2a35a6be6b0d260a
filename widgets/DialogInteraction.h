#pragma once

#include "Interaction.h"

// The interaction the program installs at start: the frameless message box, the input dialog,
// the system file dialogs and plain modal execution of the client's own dialogs.
class DialogInteraction : public Interaction
{
public:
    bool message(Kind kind, const QString &text) override;
    QString askText(const QString &prompt, const QString &initial, bool showPicture,
                    bool password) override;
    QString chooseFile(const QString &caption, const QString &folder, const QString &filter,
                       bool save) override;
    int runDialog(QWidget *dialog) override;
};
