#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QAction;
class QMenu;
class QToolButton;
class QTranslator;

// The interface language: the menu of `btnLanguage`, the two installed catalogues (ours and
// the toolkit's) and the stored choice. Index 0 English, 1 Simplified Chinese, 2 Traditional
// Chinese. The main window retranslates itself when languageChanged arrives.
class LanguageController : public QObject
{
    Q_OBJECT
public:
    explicit LanguageController(QObject *parent = nullptr);
    ~LanguageController() override;

    // Gives the button its menu with the three checkable entries.
    void buildMenu(QToolButton *button);
    // Runs the handler of the index; any other index installs nothing and checks no entry.
    void applyStartupLanguage(int index);

    // The catalogue file names of an index ("lang_English.qm", "qt_en.qm", ...); empty outside
    // 0..2.
    static QString applicationCatalogue(int index);
    static QString toolkitCatalogue(int index);
    // The folder the catalogues are loaded from: the resources (":/") unless a test points it
    // at a folder of its own.
    static QString catalogueFolder();
    static void setCatalogueFolderForTesting(const QString &folder);

    // Index of the last catalogue installed, -1 before any.
    int installedLanguage() const { return m_installed; }
    QString installedApplicationCatalogue() const;
    QAction *entry(int index) const;
    QMenu *menu() const { return m_menu; }

public slots:
    void onEnglish();
    void onChinese();
    void onFanti();

signals:
    // Step of every handler before the catalogue is loaded: the session keeps a family-0 device's
    // language in step with the client.
    void languageChosen(int index);
    // A new catalogue is installed; everything visible must be retranslated.
    void languageChanged(int index);

private:
    void apply(int index);
    void retranslateMenu();

    QMenu *m_menu = nullptr;
    QAction *m_entries[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<QTranslator> m_appTranslator;
    std::unique_ptr<QTranslator> m_toolkitTranslator;
    int m_installed = -1;
};
