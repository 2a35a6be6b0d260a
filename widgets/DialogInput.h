#pragma once

#include "FramelessDialog.h"

#include <memory>

namespace Ui {
class DialogInput;
}

// One-line input under a prompt, for names of sources, screens and scenes.
class DialogInput : public FramelessDialog
{
    Q_OBJECT
public:
    DialogInput(const QString &prompt, const QString &initial = QString(), bool showPicture = false,
                bool password = false, QWidget *parent = nullptr);
    ~DialogInput() override;

    // The text taken when "确定" was pressed; empty until then.
    QString text() const { return m_text; }

private slots:
    void on_btnOk_clicked();

private:
    std::unique_ptr<Ui::DialogInput> ui;
    QString m_text;
};
