// What the operating menu and its utility panels share: the titles of their
// messages, the question before a permanence is replaced, and how an archive
// outcome is told.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <optional>

#include "archivio.h"
#include "disegno.h"

namespace dq {

extern const QString kTitoloArchivio;      // kNomeProgramma
extern const QString kTitoloArchivio2015;  // kNomeBreve2015

// The archive list's height as designed (twips), and while an import shows
// its hint beneath: the list shows the whole rows that fit in it.
inline constexpr int kAltezzaElencoArchivio = 1935;
inline constexpr int kAltezzaElencoImporta = 1700;

// Every question before a permanence is replaced or deleted goes through here;
// Enter answers No.
bool chiedi_sovrascrittura(QWidget *padre, const QString &testo, const QString &titolo = kTitoloArchivio);

// The question before a permanence is written under a name that holds one or
// a saved game: what the archive said the name holds (its text for
// Esistente), then "Sovrascrivere?". Yes when the player agrees.
bool chiedi_nome_occupato(QWidget *padre, const QString &occupato);

// The small "..." buttons: room for the dots, drawn bold so that they read.
void stile_puntini(QPushButton *b);

// Runs `fai` (given whether to replace) without replacing; on an existing name
// asks, and on a Yes runs it again replacing. Nothing when the answer is No.
// `esistente`, when given, is what the archive said the name holds (its text
// for Esistente); the question then starts with it.
template <class Fai>
std::optional<Archivio::Esito> con_sovrascrittura(QWidget *padre, Fai fai, const QString *esistente = nullptr) {
    auto esito = fai(false);
    if (esito == Archivio::Esito::Esistente) {
        const QString premessa = esistente && !esistente->isEmpty()
                                     ? *esistente
                                     : QStringLiteral("Una permanenza con questo nome già esite.");
        if (!chiedi_nome_occupato(padre, premessa)) return std::nullopt;
        piattaforma::Clessidra clessidra;
        esito = fai(true);
    }
    return esito;
}

// Shows the archive's failure with its message; the full disk with its own.
void mostra_errore_archivio(QWidget *padre, const QString &premessa, Archivio::Esito esito, const QString &errore);

// Tells the archive's outcome of a utility frame; true when the frame may close.
// A bad name puts the focus back on `campo`.
bool esito_riquadro(QWidget *padre, Archivio::Esito esito, const QString &errore, QWidget *campo,
                    const QString &premessa);

}  // namespace dq
