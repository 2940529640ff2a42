/*
 * Starts the Qt application: names it, makes Italian the default locale, loads Qt's own Italian
 * translations when they are found, installs the platform's button and focus helpers, then shows
 * the splash window and runs the loop.
 */
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "form_splash.h"
#include "nome_programma.h"
#include "invio_pulsanti.h"
#include "segno_fuoco.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(dq::kNomeProgramma);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTranslator traduzione;
    if (traduzione.load(QLocale(QLocale::Italian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traduzione);
    dq::piattaforma::installa_invio_pulsanti();
    dq::piattaforma::installa_segni_fuoco();
    auto *splash = new dq::form_Splash;
    splash->show();
    return app.exec();
}
