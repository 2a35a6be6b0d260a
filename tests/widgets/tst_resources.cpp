/*
 * Checks that the resources registered by zelInitResources are present and usable: images decode,
 * some at fixed sizes; the colour style sheet is ASCII, applies without warnings and names only
 * pictures that load; the icon font registers with the glyphs in use; and the translation
 * catalogues load and translate sample strings. main builds the QApplication and registers the
 * resources before qExec runs the tests.
 */
#include "ZelResources.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

namespace {
// Filled by collectWarnings while the style sheet is applied.
QStringList g_warnings;

// Keeps warnings, criticals and fatals and drops debug and info output.
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << message;
}

// Gives an empty string when the resource cannot be opened, which fails both callers: one checks
// for emptiness, the other for at least one url. The raw bytes go to the optional out parameter.
QString readStyleSheet(QByteArray *raw = nullptr)
{
    QFile file(QStringLiteral(":/images/guiColor.css"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    if (raw)
        *raw = bytes;
    return QString::fromLatin1(bytes);
}
} // namespace

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    void imageLoads_data();
    void imageLoads();
    void styleSheetIsAsciiAndParses();
    void styleSheetPicturesExist();
    void iconFontRegisters();
    void catalogueLoads_data();
    void catalogueLoads();
};

// A row's size column is an invalid QSize for images of any size, and the size check is then
// skipped.
void TestResources::imageLoads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // empty: any size
    const QSize tile(160, 120), box(48, 48), button(24, 24), any;
    const struct
    {
        const char *name;
        QSize size;
    } images[] = {
        {":/images/hdmi.png", tile},
        {":/images/no_preview.jpg", tile},
        {":/images/audio_play.png", tile},
        {":/images/audio_mute.png", tile},
        {":/images/logo.png", any},
        {":/images/Info2.png", box},
        {":/images/question.png", box},
        {":/images/error.png", box},
        {":/images/audio.png", any},
        {":/images/Trash.png", any},
        {":/images/User.png", any},
        {":/images/User_edit.png", any},
        {":/images/admin.png", any},
        {":/images/Info.png", any},
        {":/images/Application.png", any},
        {":/images/Web-edit.png", any},
        {":/images/Computer-Add.png", any},
        {":/images/Computer-Cancel.png", any},
        {":/images/up.png", any},
        {":/images/down.png", any},
        {":/images/newskin/net-video.png", any},
        {":/images/newskin/Caption.png", any},
        {":/images/newskin/audio-big.png", any},
        {":/images/newskin/mute-big.png", any},
        {":/images/tamrin/win_close.png", button},
        {":/images/tamrin/win_expand.png", button},
        {":/images/tamrin/win_min.png", button},
        {":/images/main_bg.png", any},
        {":/images/input.png", box},
    };
    // Each row is named after its resource path.
    for (const auto &image : images)
        QTest::newRow(image.name) << QString::fromLatin1(image.name) << image.size;
}

void TestResources::imageLoads()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Checking existence first makes a missing file fail with its name instead of a bare
    // null-image failure.
    QVERIFY2(QFile::exists(name), qPrintable(name));
    const QImage image(name);
    QVERIFY(!image.isNull());
    if (size.isValid())
        QCOMPARE(image.size(), size);
}

void TestResources::styleSheetIsAsciiAndParses()
{
    QByteArray raw;
    const QString sheet = readStyleSheet(&raw);
    QVERIFY(!sheet.isEmpty());
    // Latin-1 decoding reads each byte as one character, so only ASCII bytes come out as written.
    for (char c : raw)
        QVERIFY2(uchar(c) < 0x80, "the style sheet is read as Latin-1 and must stay ASCII");

    g_warnings.clear();
    // The handler is installed only around applying the sheet, and the previous one is restored
    // before the check, so a failure here does not leave it in place.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    qApp->setStyleSheet(sheet);
    // Polishing a button forces the sheet to be parsed and applied to a real widget, which is when
    // style sheet warnings appear.
    QPushButton button(QStringLiteral("确定"));
    button.ensurePolished();
    // Cleared so the sheet does not stay on the application for later tests.
    qApp->setStyleSheet(QString());
    qInstallMessageHandler(previous);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestResources::styleSheetPicturesExist()
{
    const QString sheet = readStyleSheet();
    // Captures everything between url( and the next closing parenthesis.
    QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    int found = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext(); ++found) {
        const QString name = it.next().captured(1).trimmed();
        QVERIFY2(!QImage(name).isNull(), qPrintable(name));
    }
    // A sheet with no url at all would otherwise pass without checking anything.
    QVERIFY(found > 0);
}

void TestResources::iconFontRegisters()
{
    // A negative id means the font could not be registered.
    const int id = QFontDatabase::addApplicationFont(":/images/fontawesome-webfont.ttf");
    QVERIFY(id >= 0);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // value(0) yields an empty string on an empty list, so the compare fails there instead of
    // reaching first() below with no family.
    QCOMPARE(families.value(0), QStringLiteral("FontAwesome"));
    // Glyphs the client puts on its title bars and buttons.
    const QFontMetrics metrics{QFont(families.first(), 10)};
    // Each code point must be in the font; a failure names it in hexadecimal.
    for (uint glyph :
         {0xF00D, 0xF015, 0xF11C, 0xF0C1, 0xF109, 0xF0C0, 0xF084, 0xF05A, 0xF0E8, 0xF096, 0xF068})
        QVERIFY2(metrics.inFont(QChar(glyph)), qPrintable(QString::number(glyph, 16)));
}

void TestResources::catalogueLoads_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    // An empty translation column means the row only checks that the catalogue loads.
    QTest::addColumn<QString>("translation"); // empty: only loading is checked
    QTest::newRow("toolkit English") << ":/qt_en.qm" << QString() << QString() << QString();
    QTest::newRow("toolkit Simplified") << ":/qt_zh_CN.qm" << QString() << QString() << QString();
    QTest::newRow("toolkit Traditional") << ":/qt_zh_TW.qm" << QString() << QString() << QString();
    QTest::newRow("English") << ":/lang_English.qm"
                             << "frmMessageBox"
                             << "确定"
                             << "Ok";
    QTest::newRow("English title") << ":/lang_English.qm"
                                   << "frmMessageBox"
                                   << "错误"
                                   << "Failed";
    QTest::newRow("Simplified") << ":/lang_Chinese.qm"
                                << "frmMessageBox"
                                << "询问"
                                << "询问";
    QTest::newRow("Traditional") << ":/lang_fanti.qm"
                                 << "frmMessageBox"
                                 << "询问"
                                 << "詢問";
}

void TestResources::catalogueLoads()
{
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QTranslator translator;
    QVERIFY2(translator.load(file), qPrintable(file));
    // The context goes in as Latin-1 and the source as UTF-8; the Simplified row expects its
    // source back unchanged.
    if (!translation.isEmpty())
        QCOMPARE(translator.translate(context.toLatin1(), source.toUtf8()), translation);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    zelInitResources();
    TestResources test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resources.moc"
