#pragma once

#include "Interaction.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

// Stands in for the operator: records every box and prompt and answers from a script.
// Installed on construction, uninstalled on destruction.
class RecordingInteraction : public Interaction
{
public:
    struct Entry
    {
        Kind kind;
        QString text;
    };

    RecordingInteraction();
    ~RecordingInteraction() override;

    bool message(Kind kind, const QString &text) override;
    QString askText(const QString &prompt, const QString &initial, bool showPicture,
                    bool password) override;
    QString chooseFile(const QString &caption, const QString &folder, const QString &filter,
                       bool save) override;
    int runDialog(QWidget *dialog) override;

    // Everything shown, in order.
    QList<Entry> messages;
    QStringList prompts;
    QStringList errors() const;
    QStringList infos() const;
    void clear();

    // Answers: questions answer questionAnswer; askText pops from textAnswers (empty when none);
    // chooseFile pops from fileAnswers; runDialog calls dialogHandler (Rejected when unset).
    bool questionAnswer = true;
    QStringList textAnswers;
    QStringList fileAnswers;
    std::function<int(QWidget *)> dialogHandler;
    // Called as each box opens, before it is recorded: lets a test see what stands behind it.
    std::function<void()> onMessage;
};
