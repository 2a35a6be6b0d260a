#pragma once

#include <QFont>
#include <QObject>

class QAbstractButton;
class QLabel;

// Puts glyphs of the icon font (":/images/fontawesome-webfont.ttf") on labels and buttons.
// One instance per process, created on first use under a mutex with a second check.
class IconHelper : public QObject
{
    Q_OBJECT
public:
    static IconHelper *instance();

    void setIcon(QLabel *label, int glyph, int pointSize = 10);
    void setIcon(QAbstractButton *button, int glyph, int pointSize = 10);
    QFont font() const { return m_font; }

private:
    IconHelper();
    QFont m_font;
};
