#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;

// The pattern every dialog of the client follows: no system title bar, a title bar of our own
// (`widget_title` with `lab_Ico`, `lab_Title` and the close button `btnMenu_Close`), a fixed
// size scaled by the screen factors, and dragging by the mouse anywhere outside child widgets.
class FramelessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FramelessDialog(QWidget *parent = nullptr);

protected:
    // Call once after setupUi(). Sets the window flags, fixes the size (the form's designed size
    // grown by the scaling factors unless scaled is false), connects the close button to
    // reject() and puts the close glyph (U+F00D) and the dialog's glyph on the title bar.
    void initFrame(QLabel *icon, QPushButton *closeButton, int iconGlyph, bool scaled = true);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dragging = false;
    QPoint m_dragOffset;
};
