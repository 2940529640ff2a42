/*
 * Helpers shared by the operating menu and its utility panels. They ask before a file is replaced,
 * with No as the default answer, and give the "..." buttons their style. They also report an
 * archive outcome: esito_riquadro turns each outcome into close, refocus or a message, and
 * mostra_errore_archivio gives the full disk its own text.
 */
#include "comuni_archivio.h"

#include <QFont>

#include "nome_programma.h"
#include "servizi.h"

namespace dq {

using namespace piattaforma;

const QString kTitoloArchivio = QString::fromUtf8(kNomeProgramma);
const QString kTitoloArchivio2015 = QString::fromUtf8(kNomeBreve2015);

bool chiedi_sovrascrittura(QWidget *padre, const QString &testo, const QString &titolo) {
    // Predefinita::No makes No the default button, so a bare Enter never replaces or deletes
    // anything.
    return messaggi().domanda(padre, testo, titolo, Messaggi::Predefinita::No);
}

bool chiedi_nome_occupato(QWidget *padre, const QString &occupato) {
    return chiedi_sovrascrittura(padre, occupato + QStringLiteral(" Sovrascrivere?"));
}

void stile_puntini(QPushButton *b) {
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
}

void mostra_errore_archivio(QWidget *padre, const QString &premessa, Archivio::Esito esito, const QString &errore) {
    // A full disk drops the caller's premise and the detail text in favour of the archive's own
    // message.
    if (esito == Archivio::Esito::SpazioEsaurito)
        messaggi().avviso(padre, Archivio::testo_spazio_esaurito(), kTitoloArchivio2015);
    else
        messaggi().avviso(padre, premessa + QStringLiteral("\n\n") + errore, kTitoloArchivio2015);
}

bool esito_riquadro(QWidget *padre, Archivio::Esito esito, const QString &errore, QWidget *campo,
                    const QString &premessa) {
    switch (esito) {
    case Archivio::Esito::Fatto:
        return true;
    case Archivio::Esito::NonEliminata:
        // Done, but the old file could not be removed: said, and the frame closes.
        messaggi().avviso(padre, errore, kTitoloArchivio2015);
        return true;
    case Archivio::Esito::NomeVuoto:
    case Archivio::Esito::NomeNonValido:
        messaggi().avviso(padre, errore, kTitoloArchivio2015);
        // The two name outcomes move the focus to campo, so campo must be a live widget whenever a
        // name can be refused.
        campo->setFocus();
        return false;
    default:
        mostra_errore_archivio(padre, premessa, esito, errore);
        return false;
    }
}

}  // namespace dq
