#include "FramelessDialog.h"

#include "IconHelper.h"
#include "Scaling.h"
#include "ZelResources.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const int CloseGlyph = 0xF00D;
const int TitleGlyphPointSize = 10;
} // namespace

FramelessDialog::FramelessDialog(QWidget *parent) : QDialog(parent)
{
    // The forms load their pictures from the resources in setupUi(), before initFrame().
    zelInitResources();
}

void FramelessDialog::initFrame(QLabel *icon, QPushButton *closeButton, int iconGlyph, bool scaled)
{
    // CustomizeWindowHint alone removes the title bar on Windows, but X11 window managers still
    // draw a border around such a window; FramelessWindowHint removes that too, so the dialog
    // shows only the title bar of our own.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::FramelessWindowHint);

    const QSize designed = size();
    setFixedSize(scaled ? Scaling::scaledSize(designed) : designed);

    if (closeButton) {
        connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
        IconHelper::instance()->setIcon(closeButton, CloseGlyph, TitleGlyphPointSize);
        closeButton->setToolTip(tr("关闭"));
    }
    if (icon && iconGlyph)
        IconHelper::instance()->setIcon(icon, iconGlyph, TitleGlyphPointSize);
}

void FramelessDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // globalPos() is the screen position rounded to whole pixels.
        m_dragOffset = event->globalPos() - pos();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void FramelessDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void FramelessDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
