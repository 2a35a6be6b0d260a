#include "RecordingInteraction.h"

#include <QDialog>

RecordingInteraction::RecordingInteraction()
{
    Interaction::install(this);
}

RecordingInteraction::~RecordingInteraction()
{
    Interaction::install(nullptr);
}

bool RecordingInteraction::message(Kind kind, const QString &text)
{
    // onMessage runs before the entry is appended, so a hook that reads messages sees only earlier
    // boxes.
    if (onMessage)
        onMessage();
    messages.append({kind, text});
    // Only Question boxes use questionAnswer; every other kind reports true.
    return kind == Question ? questionAnswer : true;
}

QString RecordingInteraction::askText(const QString &prompt, const QString &, bool, bool)
{
    prompts.append(prompt);
    // Answers are consumed front first; once the script runs out an empty QString comes back.
    return textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
}

QString RecordingInteraction::chooseFile(const QString &caption, const QString &, const QString &,
                                         bool)
{
    prompts.append(caption);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

int RecordingInteraction::runDialog(QWidget *dialog)
{
    // Without a handler every dialog counts as rejected.
    return dialogHandler ? dialogHandler(dialog) : int(QDialog::Rejected);
}

QStringList RecordingInteraction::errors() const
{
    QStringList list;
    for (const Entry &e : messages)
        if (e.kind == Error)
            list << e.text;
    return list;
}

QStringList RecordingInteraction::infos() const
{
    QStringList list;
    for (const Entry &e : messages)
        if (e.kind == Information)
            list << e.text;
    return list;
}

void RecordingInteraction::clear()
{
    // Scripted answers and hooks are kept; only the logs are emptied.
    messages.clear();
    prompts.clear();
}
