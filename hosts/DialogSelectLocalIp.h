#pragma once

#include "FramelessDialog.h"

#include <QStringList>

namespace Ui {
class DialogSelectLocalIp;
}

// Asks which of several local IPv4 addresses the device search listens on.
class DialogSelectLocalIp : public FramelessDialog
{
    Q_OBJECT
public:
    explicit DialogSelectLocalIp(const QStringList &addresses, QWidget *parent = nullptr);
    ~DialogSelectLocalIp() override;

    // The row accepted with btnOk (valid after acceptance); -1 when none is selected.
    int selectedRow() const { return m_selectedRow; }

private slots:
    void on_btnOk_clicked();

private:
    Ui::DialogSelectLocalIp *ui;
    int m_selectedRow = -1;
};
