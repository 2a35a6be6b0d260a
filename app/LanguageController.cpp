/*
 * Drives the interface-language menu and the two translators installed on the application. Each
 * index 0..2 selects one row of kCatalogues, an application catalogue and a toolkit catalogue,
 * both loaded from catalogueFolder(). The menu slots and applyStartupLanguage all end in apply.
 * apply stores the choice, emits languageChosen and loads the application catalogue. Only when
 * that load succeeds does it swap the translators, record m_installed, relabel the menu and emit
 * languageChanged. buildMenu creates the entries; before it runs, apply still installs catalogues
 * but has no entry to check.
 */
#include "LanguageController.h"

#include "Interaction.h"
#include "LocalStore.h"
#include "Scaling.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>
#include <QTranslator>

namespace {
// Shared by every controller. When empty, catalogueFolder falls back to the resources; only
// setCatalogueFolderForTesting changes it.
QString g_catalogueFolder;

struct Catalogues
{
    const char *application;
    const char *toolkit;
};
// Row i holds the file names for language index i. The bound of 3 in validIndex and the three menu
// entries follow this row count.
const Catalogues kCatalogues[3] = {
    {"lang_English.qm", "qt_en.qm"},
    {"lang_Chinese.qm", "qt_zh_CN.qm"},
    {"lang_fanti.qm", "qt_zh_TW.qm"},
};

bool validIndex(int index)
{
    return index >= 0 && index < 3;
}
} // namespace

LanguageController::LanguageController(QObject *parent) : QObject(parent) {}

// The translators are taken out of the application before their unique_ptrs delete them, so the
// application is left holding no pointer to a deleted translator.
LanguageController::~LanguageController()
{
    if (m_appTranslator)
        QCoreApplication::removeTranslator(m_appTranslator.get());
    if (m_toolkitTranslator)
        QCoreApplication::removeTranslator(m_toolkitTranslator.get());
}

QString LanguageController::applicationCatalogue(int index)
{
    return validIndex(index) ? QString::fromLatin1(kCatalogues[index].application) : QString();
}

QString LanguageController::toolkitCatalogue(int index)
{
    return validIndex(index) ? QString::fromLatin1(kCatalogues[index].toolkit) : QString();
}

QString LanguageController::catalogueFolder()
{
    return g_catalogueFolder.isEmpty() ? QStringLiteral(":/") : g_catalogueFolder;
}

void LanguageController::setCatalogueFolderForTesting(const QString &folder)
{
    g_catalogueFolder = folder;
    // A trailing slash lets the folder join plain file names: "/tmp/qm" becomes "/tmp/qm/", and
    // apply(1) then loads "/tmp/qm/lang_Chinese.qm". An empty folder stays empty, so
    // catalogueFolder returns ":/" again.
    if (!g_catalogueFolder.isEmpty() && !g_catalogueFolder.endsWith(QLatin1Char('/')))
        g_catalogueFolder += QLatin1Char('/');
}

QString LanguageController::installedApplicationCatalogue() const
{
    return m_appTranslator ? m_appTranslator->filePath() : QString();
}

QAction *LanguageController::entry(int index) const
{
    return validIndex(index) ? m_entries[index] : nullptr;
}

void LanguageController::buildMenu(QToolButton *button)
{
    // The button parents the menu, so the menu is destroyed together with the button.
    m_menu = new QMenu(button);
    m_menu->setMinimumWidth(Scaling::menuMinimumWidth());
    // Menu order differs from the index order: the source language comes first.
    const int order[3] = {1, 0, 2};
    // Actions are appended in display order 1, 0, 2, but each one is stored in the slot of its own
    // index. So m_entries stays addressed by language index whatever order the menu shows.
    for (int index : order) {
        m_entries[index] = m_menu->addAction(QString());
        m_entries[index]->setCheckable(true);
    }
    connect(m_entries[0], &QAction::triggered, this, &LanguageController::onEnglish);
    connect(m_entries[1], &QAction::triggered, this, &LanguageController::onChinese);
    connect(m_entries[2], &QAction::triggered, this, &LanguageController::onFanti);
    retranslateMenu();
    button->setMenu(m_menu);
    button->setPopupMode(QToolButton::InstantPopup);
}

void LanguageController::retranslateMenu()
{
    // Before buildMenu the entries are null, so there is nothing to relabel.
    if (!m_menu)
        return;
    m_entries[0]->setText(tr("English"));
    m_entries[1]->setText(tr("简体中文"));
    m_entries[2]->setText(tr("繁體中文"));
}

void LanguageController::applyStartupLanguage(int index)
{
    if (validIndex(index))
        apply(index);
}

void LanguageController::onEnglish()
{
    apply(0);
}
void LanguageController::onChinese()
{
    apply(1);
}
void LanguageController::onFanti()
{
    apply(2);
}

void LanguageController::apply(int index)
{
    LocalStore::lastHostSettings()->setValue(QStringLiteral("Language"), index);
    emit languageChosen(index);
    // The requested entry is checked at once. The entries are null when no menu was built, hence
    // the null checks.
    for (int i = 0; i < 3; ++i) {
        if (m_entries[i])
            m_entries[i]->setChecked(i == index);
    }

    // Load into a fresh translator so a missing catalogue leaves the current one in place.
    auto app = std::make_unique<QTranslator>();
    if (!app->load(catalogueFolder() + applicationCatalogue(index))) {
        // The menu goes on showing the language that is still in use.
        for (int i = 0; i < 3; ++i) {
            if (m_entries[i])
                m_entries[i]->setChecked(i == m_installed);
        }
        showError(tr("加载语言包失败！"));
        return;
    }
    // The old application translator is removed only after the new catalogue has loaded.
    if (m_appTranslator)
        QCoreApplication::removeTranslator(m_appTranslator.get());
    m_appTranslator = std::move(app);
    QCoreApplication::installTranslator(m_appTranslator.get());

    auto toolkit = std::make_unique<QTranslator>();
    // The previous toolkit translator is removed whether or not the new one loads. A missing
    // toolkit catalogue therefore leaves no toolkit translator, rather than the old language's.
    if (m_toolkitTranslator)
        QCoreApplication::removeTranslator(m_toolkitTranslator.get());
    m_toolkitTranslator.reset();
    // The toolkit's own texts (context menus, standard buttons) are a nicety: without their
    // catalogue the application texts still change.
    if (toolkit->load(catalogueFolder() + toolkitCatalogue(index))) {
        m_toolkitTranslator = std::move(toolkit);
        QCoreApplication::installTranslator(m_toolkitTranslator.get());
    }
    // Set only after the application catalogue is in place; a failed load keeps the previous
    // index.
    m_installed = index;
    retranslateMenu();
    emit languageChanged(index);
}
