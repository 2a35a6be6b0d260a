/*
 * Shows an information, question or error message in the frameless box. setMessage picks the
 * title, picture and cancel button from a table indexed by kind. OK accepts the dialog and cancel
 * rejects it.
 */
#include "frmMessageBox.h"

#include "ui_frmMessageBox.h"

#include <QPixmap>
#include <QTextDocument>

namespace {
const int MessageBoxGlyph = 0xF015;
}

frmMessageBox::frmMessageBox(QWidget *parent) : FramelessDialog(parent), ui(new Ui::frmMessageBox)
{
    ui->setupUi(this);
    initFrame(ui->lab_Ico, ui->btnMenu_Close, MessageBoxGlyph, false);
    // The box is deleted once it closes, so callers must not keep the pointer after exec().
    setAttribute(Qt::WA_DeleteOnClose);
}

frmMessageBox::~frmMessageBox() = default;

void frmMessageBox::setMessage(const QString &message, int kind)
{
    struct KindLook
    {
        const char *title;
        const char *picture;
        bool cancel;
    };
    // The rows follow Interaction::Kind: 0 information, 1 question, 2 error. Only the question row
    // shows cancel.
    static const KindLook looks[] = {
        {QT_TR_NOOP("提示"), ":/images/Info2.png", false},
        {QT_TR_NOOP("询问"), ":/images/question.png", true},
        {QT_TR_NOOP("错误"), ":/images/error.png", false},
    };
    // A kind outside the table, such as 3 or -1, keeps the form's designed title, picture and
    // buttons and only sets the text.
    if (kind >= 0 && kind < int(sizeof(looks) / sizeof(looks[0]))) {
        const KindLook &look = looks[kind];
        ui->labIcoMain->setPixmap(QPixmap(QString::fromLatin1(look.picture)));
        ui->lab_Title->setText(tr(look.title));
        setWindowTitle(ui->lab_Title->text());
        ui->btnCancel->setVisible(look.cancel);
    }

    // Markup such as <b> is rendered; line breaks of a marked-up message must survive the rich
    // text rendering, and a message without markup is shown exactly as written.
    if (Qt::mightBeRichText(message)) {
        QString html = message;
        // For example, "<b>A</b>\nB" becomes "<b>A</b><br/>B", because rich text would fold the
        // newline into a space.
        html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
        ui->labInfo->setTextFormat(Qt::RichText);
        ui->labInfo->setText(html);
    } else {
        ui->labInfo->setTextFormat(Qt::PlainText);
        ui->labInfo->setText(message);
    }
}

void frmMessageBox::on_btnOk_clicked()
{
    accept();
}

void frmMessageBox::on_btnCancel_clicked()
{
    reject();
}
