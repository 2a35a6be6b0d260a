/*
 * Builds the input dialog from its form and fills it with the prompt and initial text; the entered
 * text is kept only when OK is pressed, which then accepts the dialog.
 */
#include "DialogInput.h"

#include "ui_DialogInput.h"

namespace {
const int InputGlyph = 0xF11C;
}

DialogInput::DialogInput(const QString &prompt, const QString &initial, bool showPicture,
                         bool password, QWidget *parent)
    : FramelessDialog(parent), ui(new Ui::DialogInput)
{
    ui->setupUi(this);
    initFrame(ui->lab_Ico, ui->btnMenu_Close, InputGlyph, false);

    ui->labelInfo->setText(prompt);
    ui->labelPicture->setVisible(showPicture);
    ui->lineEdit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    ui->lineEdit->setText(initial);
    // Selecting the initial text lets the first keystroke replace it.
    ui->lineEdit->selectAll();
    ui->lineEdit->setFocus();
}

DialogInput::~DialogInput() = default;

void DialogInput::on_btnOk_clicked()
{
    m_text = ui->lineEdit->text();
    accept();
}
