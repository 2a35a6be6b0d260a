#include "WindowWidget.h"

#include <QPainter>

namespace {

const QColor kSelectedColour(85, 160, 221);
const QColor kFrameColour(96, 96, 96);
const QColor kSelectedTitle(85, 160, 221, 192);
const QColor kTitle(128, 128, 128, 192);
const QColor kSelectedText(250, 250, 250);
// An unselected title in the frame's own grey would vanish into its grey bar; a light grey
// keeps every window's name and geometry readable while the selected one stays brightest.
const QColor kTitleText(215, 215, 215);
const QColor kResourceText(64, 64, 64, 128);

const QFont &titleFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("微软雅黑"));
        f.setPointSize(10);
        return f;
    }();
    return font;
}

// The outline of a 2-pixel square-cap pen around (0, 0)-(w - 3, h - 3), filled as four bands:
// the same pixels as stroking it, without the cost of the stroker on every paint.
void paintFrameBands(QPainter &p, int w, int h, const QColor &colour)
{
    p.fillRect(QRect(0, 0, w - 1, 1), colour);
    p.fillRect(QRect(0, h - 3, w - 1, 2), colour);
    p.fillRect(QRect(0, 1, 1, h - 4), colour);
    p.fillRect(QRect(w - 3, 1, 2, h - 4), colour);
}

} // namespace

void WindowWidget::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    if (w < 4 || h < 4)
        return;
    const bool selected = m_data.selected;
    const QColor frame = selected ? kSelectedColour : kFrameColour;
    QPainter p(this);

    if (!(m_echoOn && m_idleTicks > kIdleHideTicks)) {
        p.fillRect(QRect(1, 1, w - 4, h - 4), QColor(0, 0, 0, m_echoOn ? 1 : 192));
        paintFrameBands(p, w, h, frame);
    }

    if (!m_echoOn || (selected && m_idleTicks <= kIdleHideTicks)) {
        p.fillRect(QRect(QPoint(1, 1), QPoint(w - 3, kTitleHeight)),
                   selected ? kSelectedTitle : kTitle);
        const int titleWidth = w - 3 - m_buttonArea - 15 + 1;
        if (titleWidth > 0) {
            const QString title = m_data.title();
            if (title != m_titleText.text()) {
                m_titleText.setText(title);
                m_titleText.prepare(QTransform(), titleFont());
            }
            p.setFont(titleFont());
            p.setPen(selected ? kSelectedText : kTitleText);
            p.setClipRect(QRect(15, 1, titleWidth, kTitleHeight));
            const int y = 1 + (kTitleHeight - int(m_titleText.size().height())) / 2;
            p.drawStaticText(15, y, m_titleText);
            p.setClipping(false);
        }
    }

    if (!m_echoOn && !m_data.resourceNames.isEmpty()) {
        // A static text breaks lines only at line separators, where drawText also took '\n'.
        QString text;
        for (const QString &name : m_data.resourceNames)
            text += name + QChar(QChar::LineSeparator);
        if (text != m_resourceText.text()) {
            m_resourceText.setText(text);
            m_resourceText.setTextFormat(Qt::PlainText);
            m_resourceText.prepare(QTransform(), titleFont());
        }
        const QRect area(QPoint(10, 50), QPoint(w - 3, h - 3));
        p.setFont(titleFont());
        p.setPen(kResourceText);
        p.setClipRect(area);
        p.drawStaticText(area.topLeft(), m_resourceText);
    }
}
