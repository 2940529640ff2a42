// The paper a report is laid out on, from what the print service says of a
// printer: the names the user and the queue give the paper and the sizes the
// printer lists with their unprintable edges. A rule on plain values: it asks
// the service nothing.
#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>

namespace dq::piattaforma {

// A paper size as the print service describes it, in hundredths of a
// millimetre: the sheet and its unprintable edges.
struct MisuraCarta {
    int larghezza = 0, lunghezza = 0;
    int sinistra = 0, basso = 0, destra = 0, alto = 0;
};

// What the service says of a printer's paper.
struct CartaStampante {
    // The printer's options as the user sees them (the user's own lpoptions
    // over the queue's): "media" and the older "PageSize".
    QString media;
    QString page_size;
    // The queue's default paper ("media-default").
    QString predefinita;
    // Every size the printer lists, each with its unprintable edges.
    QList<MisuraCarta> misure;
    // The queue's default "media-col" (a size of 0: none), which gives the
    // paper where no name does.
    MisuraCarta col;
    // The edges of a size the printer does not list (a custom size).
    MisuraCarta su_misura;
};

// A4 with 6 pt margins: the paper of a PDF written in place of the printer,
// and of a printer that does not say its own.
QPageLayout pagina_predefinita();

// The paper's name as the print service's standard (PWG) name: "A5", "a5",
// "iso_a5_148x210mm" and a PPD's "A5" all give "iso_a5_148x210mm", a custom
// size such as "Custom.150x200mm" gives "custom_150x200mm_150x200mm". Empty
// for a name that says no size (a tray, a paper type, an unknown name).
QString nome_pwg(const QString &nome);

// The paper the printer prints on, as its standard name (empty when no name
// says one): the user's "media", else the user's "PageSize", else the queue's
// default. A "media" equal to the queue's default is the queue's own, and a
// "PageSize" of the user's goes before it; of a "media" list ("A5,tray-2")
// the part that names a size counts.
QString carta_scelta(const CartaStampante &c);

// The page of that paper: the sheet of the chosen name with the edges of the
// printer's own size of it (within 1 mm; of two, the wider edges), or of a
// size it does not list, the widest edges it has for any; with no name, the
// default "media-col"; with neither, A4 (pagina_predefinita()).
QPageLayout pagina_da_carta(const CartaStampante &c);

}  // namespace dq::piattaforma
