/*
 * Checks start-up values drawn from the program folder, the environment and settings. QtTest runs
 * init before and cleanup after every test function and every data row. Each run therefore gets a
 * new TestEnvironment, an empty temporary program folder and model names without overrides, and
 * files written by writeProgramFile never reach the next case. Data-driven tests pair a _data
 * table with a body that fetches its columns by name.
 */
#include "CommandLine.h"
#include "LocalStore.h"
#include "ModelNames.h"
#include "ProgramFiles.h"
#include "Scaling.h"
#include "StartupSettings.h"
#include "TestEnvironment.h"
#include "ZelResources.h"

#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Start-up values that need no window: scaling, the program-folder overrides, the model names,
// the last-host key and the command line.
class TstAppStartup : public QObject
{
    Q_OBJECT

private slots:
    // Registers the compiled-in resources once, so the ":/images/..." paths read by the fallback
    // tests resolve.
    void initTestCase() { zelInitResources(); }
    void init()
    {
        // Made new here rather than once per class, so each row starts from a fresh environment
        // and an empty folder.
        m_env = std::make_unique<TestEnvironment>();
        m_programFolder = std::make_unique<QTemporaryDir>();
        LocalStore::setProgramFolderForTesting(m_programFolder->path());
        ModelNames::resetOverrides();
    }
    void cleanup()
    {
        // The empty path clears the program-folder override before the environment object is
        // dropped.
        LocalStore::setProgramFolderForTesting(QString());
        ModelNames::resetOverrides();
        m_env.reset();
    }

    void scalingFactors_data();
    void scalingFactors();

    void styleSheetOverrideIsReadAsLatin1();
    void styleSheetFallsBackToResource();
    void logoOverride();
    void logoFallsBackToResourceWhenMissingOrBroken();

    void typeNamesLanguage_data();
    void typeNamesLanguage();
    void typeNamesOemOverrides();
    void typeNamesMalformedFileIsHarmless();
    void modelNameTable();

    void ensureFoldersCreatesTheTree();
    void ensureFoldersReportsEachFailingFolder();

    void startupLanguage_data();
    void startupLanguage();
    void lastHostValues_data();
    void lastHostValues();

    void commandLine_data();
    void commandLine();
    void commandLineHelpAndScreenshot();

private:
    // The QFile closes when it goes out of scope, so the bytes are on disk before the caller reads
    // them. A failing QVERIFY returns from this helper only, and the calling test carries on to
    // its own checks.
    void writeProgramFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_programFolder->path() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QTemporaryDir> m_programFolder;
};

void TstAppStartup::scalingFactors_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("heightFactor");
    // The rows expect factor = dpi / 96, for example 120 / 96 = 1.25. Above 96 dpi the height
    // factor is further divided by 1.1. At 96 and 72 it equals the factor.
    QTest::newRow("96 dpi") << 96.0 << 1.0 << 1.0;
    QTest::newRow("120 dpi") << 120.0 << 1.25 << 1.25 / 1.1;
    QTest::newRow("144 dpi") << 144.0 << 1.5 << 1.5 / 1.1;
    QTest::newRow("72 dpi keeps the height factor") << 72.0 << 0.75 << 0.75;
}

void TstAppStartup::scalingFactors()
{
    QFETCH(double, dpi);
    QFETCH(double, factor);
    QFETCH(double, heightFactor);
    const Scaling::Factors f = Scaling::factorsForDpi(dpi);
    QCOMPARE(f.dpi, factor);
    // The height factor comes from a division, so it is compared within 1e-9 instead of exactly.
    QVERIFY(qAbs(f.dpiHeight - heightFactor) < 1e-9);
    // A 400 x 300 dialog on that screen, products truncated.
    QCOMPARE(Scaling::scaledSize(QSize(400, 300), f),
             QSize(int(400 * factor), int(300 * heightFactor)));
}

void TstAppStartup::styleSheetOverrideIsReadAsLatin1()
{
    // 0xE9 is "é" in Latin-1 and not valid UTF-8 on its own.
    const QByteArray bytes("QLabel { font-family: \"Caf\xe9\"; }");
    writeProgramFile(QStringLiteral("guiColor.css"), bytes);
    // A program-folder file of that name overrides the resource, and its bytes must come back as
    // Latin-1, so the single 0xE9 byte survives as one character.
    QCOMPARE(ProgramFiles::styleSheet(QStringLiteral("guiColor")), QString::fromLatin1(bytes));
}

void TstAppStartup::styleSheetFallsBackToResource()
{
    QFile resource(QStringLiteral(":/images/guiColor.css"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QString expected = QString::fromLatin1(resource.readAll());
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ProgramFiles::styleSheet(QStringLiteral("guiColor")), expected);
    // Something by that name that cannot be read as a file counts as missing.
    QVERIFY(QDir(m_programFolder->path()).mkdir(QStringLiteral("guiColor.css")));
    QCOMPARE(ProgramFiles::styleSheet(QStringLiteral("guiColor")), expected);
    // A sheet nobody has falls back to nothing rather than failing.
    QCOMPARE(ProgramFiles::styleSheet(QStringLiteral("noSuchSheet")), QString());
}

void TstAppStartup::logoOverride()
{
    // A small odd size and one solid colour tell the override apart from the built-in logo.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_programFolder->path() + QStringLiteral("/logo.png")));
    const QImage logo = ProgramFiles::logo();
    QCOMPARE(logo.size(), QSize(7, 5));
    QCOMPARE(QColor(logo.pixel(3, 2)), QColor(Qt::red));
}

void TstAppStartup::logoFallsBackToResourceWhenMissingOrBroken()
{
    const QImage builtIn(QStringLiteral(":/images/logo.png"));
    QVERIFY(!builtIn.isNull());
    // QImage equality compares size, format and pixels, so this proves the built-in picture was
    // returned.
    QCOMPARE(ProgramFiles::logo(), builtIn);
    writeProgramFile(QStringLiteral("logo.png"), "not a picture");
    QCOMPARE(ProgramFiles::logo(), builtIn);
}

void TstAppStartup::typeNamesLanguage_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("language");
    // Each known name in the [Software] section maps to a language index. The last two rows, an
    // unknown name and a file without that section, expect -1.
    QTest::newRow("English") << QByteArray("[Software]\nLanguage=English\n") << 0;
    QTest::newRow("Chinese") << QByteArray("[Software]\nLanguage=Chinese\n") << 1;
    QTest::newRow("Traditional Chinese")
        << QByteArray("[Software]\nLanguage=Traditional Chinese\n") << 2;
    QTest::newRow("unknown name") << QByteArray("[Software]\nLanguage=Klingon\n") << -1;
    QTest::newRow("only OemType") << QByteArray("[OemType]\nVW-S1000=ACME-1\n") << -1;
}

void TstAppStartup::typeNamesLanguage()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, language);
    // Before typename.ini exists, no language is forced.
    QCOMPARE(ProgramFiles::readTypeNames().forcedLanguage, ProgramFiles::kNoLanguage);
    writeProgramFile(QStringLiteral("typename.ini"), ini);
    QCOMPARE(ProgramFiles::readTypeNames().forcedLanguage, language);
}

void TstAppStartup::typeNamesOemOverrides()
{
    writeProgramFile(
        QStringLiteral("typename.ini"),
        "[Software]\nCLientNameAndVersion=Acme Wall 2.0\n"
        "[OemType]\nVW-S1000=Acme 1000\nDM-D1000=\xe8\xa7\xa3\xe7\xa0\x81\xe5\x99\xa8\n"
        "VW-S1100=\nNoSuchModel=Ignored\n");
    const ProgramFiles::TypeNames names = ProgramFiles::readTypeNames();
    QCOMPARE(names.clientNameAndVersion, QStringLiteral("Acme Wall 2.0"));
    // Only two overrides count: VW-S1000 and DM-D1000. The empty VW-S1100 value and the unknown
    // NoSuchModel key are not applied.
    QCOMPARE(ModelNames::applyOverrides(names.modelOverrides), 2);

    // Type 0 takes the VW-S1000 value and product 30 the DM-D1000 value. The raw bytes in the file
    // must come back equal to the literal compared here.
    QCOMPARE(ModelNames::displayName(0), QStringLiteral("Acme 1000"));
    QCOMPARE(ModelNames::productName(30), QStringLiteral("解码器"));
    // An empty value keeps the built-in name; unknown keys change nothing.
    QCOMPARE(ModelNames::displayName(1), ModelNames::builtInName(1));
    QCOMPARE(ModelNames::productName(2), ModelNames::builtInName(2));
}

void TstAppStartup::typeNamesMalformedFileIsHarmless()
{
    // The explicit length of 10 keeps the leading zero byte, which the plain const char *
    // constructor would take as the end. The ten bytes run through the literal's closing zero.
    writeProgramFile(QStringLiteral("typename.ini"), QByteArray("\x00\xff[[[=\n=\xfe", 10));
    const ProgramFiles::TypeNames names = ProgramFiles::readTypeNames();
    QCOMPARE(names.forcedLanguage, ProgramFiles::kNoLanguage);
    QCOMPARE(ModelNames::applyOverrides(names.modelOverrides), 0);
}

void TstAppStartup::modelNameTable()
{
    QSet<QString> seen;
    // Every type below kCount must have a display name, and each name must be different.
    for (int type = 0; type < ModelNames::kCount; ++type) {
        const QString name = ModelNames::displayName(type);
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(type)));
        seen.insert(name);
    }
    QCOMPARE(seen.size(), ModelNames::kCount); // an override key names exactly one entry
    // Lookups past the table give empty names: type kCount for displayName, and 202 or -1 for
    // productName. Products 200 and 201 are both named and distinct.
    QVERIFY(ModelNames::displayName(ModelNames::kCount).isEmpty());
    QVERIFY(!ModelNames::productName(200).isEmpty());
    QVERIFY(!ModelNames::productName(201).isEmpty());
    QVERIFY(ModelNames::productName(200) != ModelNames::productName(201));
    QVERIFY(ModelNames::productName(202).isEmpty());
    QVERIFY(ModelNames::productName(-1).isEmpty());
}

void TstAppStartup::ensureFoldersCreatesTheTree()
{
    // ensureFolders returns the folders it could not create, so an empty list means the whole tree
    // exists.
    QVERIFY(LocalStore::ensureFolders().isEmpty());
    for (const QString &path : {LocalStore::rootPath(), LocalStore::scenesPath(),
                                LocalStore::sceneGroupPath(1), LocalStore::sceneGroupPath(4)})
        QVERIFY2(QDir(path).exists(), qPrintable(path));
}

void TstAppStartup::ensureFoldersReportsEachFailingFolder()
{
    // A root whose parent is a file can never be created: the root and "Modals" both fail.
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The root is placed under a regular file, so neither the root nor its "Modals" child can be
    // made. Two failures are expected.
    qputenv("ZEL_SERIES_ROOT", (blocker.fileName() + QStringLiteral("/root")).toLocal8Bit());
    QCOMPARE(LocalStore::ensureFolders().size(), 2);
}

void TstAppStartup::startupLanguage_data()
{
    QTest::addColumn<int>("forced");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("locale");
    QTest::addColumn<int>("expected");
    const int none = ProgramFiles::kNoLanguage;
    const QVariant unset;
    // The rows follow an order of precedence: a language forced by typename.ini wins, then a
    // stored integer index, then the system locale (Chinese 1, other locales such as German 0). A
    // stored value that is not a number, such as "zh", falls back to the locale. An out-of-range
    // stored index such as 7 is returned unchanged.
    QTest::newRow("typename.ini wins") << 2 << QVariant(0) << int(QLocale::Chinese) << 2;
    QTest::newRow("stored index") << none << QVariant(0) << int(QLocale::Chinese) << 0;
    QTest::newRow("Chinese locale") << none << unset << int(QLocale::Chinese) << 1;
    QTest::newRow("language 345") << none << unset << 345 << 2;
    QTest::newRow("other locale") << none << unset << int(QLocale::German) << 0;
    QTest::newRow("mistyped value") << none << QVariant("zh") << int(QLocale::Chinese) << 1;
    QTest::newRow("out of range kept") << none << QVariant(7) << int(QLocale::English) << 7;
}

void TstAppStartup::startupLanguage()
{
    QFETCH(int, forced);
    QFETCH(QVariant, stored);
    QFETCH(int, locale);
    QFETCH(int, expected);
    auto settings = LocalStore::lastHostSettings();
    // Rows with an invalid QVariant leave the Language key absent instead of storing an empty
    // value.
    if (stored.isValid())
        settings->setValue(QStringLiteral("Language"), stored);
    QCOMPARE(StartupSettings::startupLanguage(forced, *settings, QLocale::Language(locale)),
             expected);
}

void TstAppStartup::lastHostValues_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("autoLogin");
    // With nothing stored, the expected defaults are an empty host, port 80, family 0, user
    // "admin" and auto-login off. Numbers stored as text are converted. Text that is not a number
    // falls back to the default.
    QTest::newRow("nothing stored") << QVariantMap() << QString() << 80 << 0 << "admin" << 0;
    QTest::newRow("stored") << QVariantMap{{"HostIp", "10.1.2.3"},
                                           {"PortNo", 8080},
                                           {"Family", 2},
                                           {"UserName", "op"},
                                           {"AutoLogin", 1}}
                            << "10.1.2.3" << 8080 << 2 << "op" << 1;
    QTest::newRow("numbers as text") << QVariantMap{{"PortNo", "81"}, {"AutoLogin", "1"}}
                                     << QString() << 81 << 0 << "admin" << 1;
    QTest::newRow("mistyped numbers")
        << QVariantMap{{"PortNo", "http"}, {"Family", "x"}, {"AutoLogin", "yes"}} << QString() << 80
        << 0 << "admin" << 0;
}

void TstAppStartup::lastHostValues()
{
    QFETCH(QVariantMap, stored);
    auto settings = LocalStore::lastHostSettings();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        settings->setValue(it.key(), it.value());
    const StartupSettings::LastHost host = StartupSettings::readLastHost(*settings);
    QTEST(host.hostIp, "host");
    QTEST(host.portNo, "port");
    QTEST(host.family, "family");
    QTEST(host.userName, "user");
    QTEST(host.autoLogin, "autoLogin");
}

void TstAppStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("hasHost");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // Each row lists arguments, whether parsing succeeds, and the fields expected on success.
    // Rejected inputs are a port of 70000, a family that is not a number or is 5, a misspelt
    // option, a positional argument, and a host of only spaces.
    QTest::newRow("none") << QStringList() << true << false << QString() << 80 << 0 << "admin"
                          << QString();
    QTest::newRow("host only") << QStringList{"--host", "192.168.0.9"} << true << true
                               << "192.168.0.9" << 80 << 0 << "admin" << QString();
    QTest::newRow("everything") << QStringList{"--host",     "wall",  "--port", "8080",
                                               "--family",   "2",     "--user", "op",
                                               "--password", "s3cret"}
                                << true << true << "wall" << 8080 << 2 << "op"
                                << "s3cret";
    QTest::newRow("port out of range") << QStringList{"--host", "wall", "--port", "70000"} << false
                                       << true << "wall" << 80 << 0 << "admin" << QString();
    QTest::newRow("family not a number") << QStringList{"--host", "wall", "--family", "x"} << false
                                         << true << "wall" << 80 << 0 << "admin" << QString();
    QTest::newRow("family 5") << QStringList{"--host", "wall", "--family", "5"} << false << true
                              << "wall" << 80 << 0 << "admin" << QString();
    QTest::newRow("unknown option") << QStringList{"--hots", "wall"} << false << false << QString()
                                    << 80 << 0 << "admin" << QString();
    QTest::newRow("stray argument")
        << QStringList{"wall"} << false << false << QString() << 80 << 0 << "admin" << QString();
    QTest::newRow("empty host") << QStringList{"--host", " "} << false << true << QString() << 80
                                << 0 << "admin" << QString();
}

void TstAppStartup::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    // The program name is prepended because the parser treats the first entry as argv[0].
    const CommandLine line = CommandLine::parse(QStringList{"ZelController"} + args);
    QCOMPARE(line.error.isEmpty(), ok);
    // Rows that should fail check only that an error text is set; their remaining columns are not
    // compared.
    if (!ok)
        return;
    QTEST(line.hasHost, "hasHost");
    QTEST(line.host, "host");
    QTEST(line.port, "port");
    QTEST(line.family, "family");
    QTEST(line.user, "user");
    QTEST(line.password, "password");
    QVERIFY(!line.helpRequested);
}

void TstAppStartup::commandLineHelpAndScreenshot()
{
    const CommandLine help = CommandLine::parse({"ZelController", "--help"});
    QVERIFY(help.helpRequested);
    // The help text must mention every option, including the two screenshot ones.
    for (const char *option : {"--host", "--port", "--family", "--user", "--password",
                               "--screenshot", "--screenshot-delay"})
        QVERIFY2(help.helpText.contains(QLatin1String(option)), option);

    // The screenshot options parse on their own, with no host required, and the delay is read as
    // milliseconds.
    const CommandLine shot = CommandLine::parse(
        {"ZelController", "--screenshot", "/tmp/x.png", "--screenshot-delay", "500"});
    QVERIFY(shot.error.isEmpty());
    QCOMPARE(shot.screenshotFile, QStringLiteral("/tmp/x.png"));
    QCOMPARE(shot.screenshotDelayMs, 500);
    QVERIFY(!shot.hasHost);
}

// The main function builds a QCoreApplication, not a GUI application. The moc include that follows
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstAppStartup)
#include "tst_appstartup.moc"
