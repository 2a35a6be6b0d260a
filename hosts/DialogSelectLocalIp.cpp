#include "DialogSelectLocalIp.h"
#include "ui_DialogSelectLocalIp.h"

#include "Scaling.h"

namespace {
constexpr int kLaptopGlyph = 0xF109;
constexpr int kDesignedRowHeight = 40;
} // namespace

DialogSelectLocalIp::DialogSelectLocalIp(const QStringList &addresses, QWidget *parent)
    : FramelessDialog(parent), ui(new Ui::DialogSelectLocalIp)
{
    ui->setupUi(this);
    initFrame(ui->lab_Ico, ui->btnMenu_Close, kLaptopGlyph);
    const int rowHeight = int(kDesignedRowHeight * Scaling::current().dpi);
    for (const QString &address : addresses) {
        auto *item = new QListWidgetItem(address, ui->listWidget);
        // Only the height matters: a list-mode view stretches rows to its width. The width must
        // still be valid, or the whole hint is dropped.
        item->setSizeHint(QSize(0, rowHeight));
    }
    if (ui->listWidget->count() > 0)
        ui->listWidget->setCurrentRow(0);
}

DialogSelectLocalIp::~DialogSelectLocalIp()
{
    delete ui;
}

void DialogSelectLocalIp::on_btnOk_clicked()
{
    m_selectedRow = ui->listWidget->currentRow();
    accept();
}
