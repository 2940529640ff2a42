// The guide program "Dariz Orizedav": the user guide of Durireva Quintaro.
#include <QApplication>

#include "finestra_guida.h"
#include "istanza_unica.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dariz Orizedav");
    dq::guida::IstanzaUnica istanza;
    if (istanza.gia_aperta()) return 0;
    dq::guida::FinestraGuida finestra;
    istanza.servi(&finestra);
    finestra.leggi_richiesta();
    finestra.show();
    return app.exec();
}
