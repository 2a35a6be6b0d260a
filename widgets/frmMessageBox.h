#pragma once

#include "FramelessDialog.h"

#include <memory>

namespace Ui {
class frmMessageBox;
}

// The box behind every information, question and error message. It deletes itself when closed,
// so create it with new and run it with exec().
class frmMessageBox : public FramelessDialog
{
    Q_OBJECT
public:
    explicit frmMessageBox(QWidget *parent = nullptr);
    ~frmMessageBox() override;

    // kind 0 information, 1 question (with "取消"), 2 error; any other kind only sets the text.
    void setMessage(const QString &message, int kind);

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    std::unique_ptr<Ui::frmMessageBox> ui;
};
