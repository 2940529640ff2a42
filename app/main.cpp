#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "form_splash.h"
#include "nome_programma.h"
#include "invio_pulsanti.h"
#include "suoni_reali.h"

int main(int argc, char *argv[]) {
    int esito = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(dq::kNomeProgramma);
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        QTranslator traduzione;
        if (traduzione.load(QLocale(QLocale::Italian), "qtbase", "_",
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(&traduzione);
        dq::piattaforma::installa_invio_pulsanti();
        auto *splash = new dq::form_Splash;
        splash->show();
        esito = app.exec();
    }
    // Every window is closed and every file written: the program ends without
    // the global destructors (see termina_senza_distruttori).
    dq::piattaforma::termina_senza_distruttori(esito);
}
