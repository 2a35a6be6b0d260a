#include "IconHelper.h"

#include "ZelResources.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <atomic>

namespace {
std::atomic<IconHelper *> g_instance{nullptr};
QMutex g_creation;
} // namespace

IconHelper *IconHelper::instance()
{
    IconHelper *helper = g_instance.load(std::memory_order_acquire);
    if (!helper) {
        QMutexLocker lock(&g_creation);
        // A second look inside the lock: another thread may have finished creating it while
        // this one waited.
        helper = g_instance.load(std::memory_order_relaxed);
        if (!helper) {
            helper = new IconHelper;
            g_instance.store(helper, std::memory_order_release);
        }
    }
    return helper;
}

IconHelper::IconHelper() : QObject(nullptr)
{
    // The helper is only ever used on the GUI thread, even when some other thread happened to
    // ask for it first.
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());

    zelInitResources();
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral(":/images/fontawesome-webfont.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        qWarning("IconHelper: the icon font could not be registered; glyphs will not show");
    else
        m_font = QFont(families.first());
}

void IconHelper::setIcon(QLabel *label, int glyph, int pointSize)
{
    QFont font = m_font;
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setText(QChar(glyph));
}

void IconHelper::setIcon(QAbstractButton *button, int glyph, int pointSize)
{
    QFont font = m_font;
    font.setPointSize(pointSize);
    button->setFont(font);
    button->setText(QChar(glyph));
}
