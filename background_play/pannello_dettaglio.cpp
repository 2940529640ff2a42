/*
 * Builds and fills the hidden detail panel for one analysed group. The constructor lays out four
 * captions with bold value labels under them, the report list, and two buttons that only emit
 * stampa and chiusura. mostra_gruppo writes one key and four values per row, matching the five
 * columns of crea_colonne, then sets the labels and brings the panel up. chiudi hides it and
 * empties it, and heading clicks sort through hidden zero-padded keys.
 */
#include "pannello_dettaglio.h"

#include "costruzione.h"
#include "disegno.h"
#include "permanenza_lavoro.h"
#include "tipologie.h"

namespace dq {

using namespace piattaforma;

namespace {

// The list's height as designed (twips): it shows the whole rows that fit in it.
constexpr int kAltezzaElenco = 2175;

}  // namespace

PannelloDettaglio::PannelloDettaglio(QWidget *padre) : QFrame(padre) {
    setObjectName("frmdettaglio");
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    geometria(this, 2070, 2400, 7455, 2880);
    Shape3 = bordo(this, "Shape3");
    ListView1 = new ListaReport(this);
    ListView1->setObjectName("ListView1");
    geometria(ListView1, 2055, 120, 5280, kAltezzaElenco);
    // The list reports columns from 0, while the handler numbers them from 1.
    connect(ListView1, &ListaReport::colonna_cliccata, this, [this](int c) { ListView1_ColumnClick(c + 1); });
    const char *intestazioni[4] = {"Tipologia Analizzata", "Frequenza", "Ritardo attuale", "Ritardo Storico"};
    for (int i = 0; i < 4; ++i) {
        // Each caption has its value label 255 twips below it, and the pairs are 540 twips apart.
        Label1[i] = etichetta(this, nome_indice("Label1", i), QString::fromUtf8(intestazioni[i]), 120, 120 + i * 540,
                              1920, 255);
        lbltipo[i] = etichetta(this, nome_indice("lbltipo", i), QString(), 120, 375 + i * 540, 1920, 255);
        QFont grassetto = lbltipo[i]->font();
        grassetto.setBold(true);
        lbltipo[i]->setFont(grassetto);
    }
    Command9 = pulsante(this, "Command9", QStringLiteral("Stampa &Dettaglio"), 120, 2370, 2400, 375);
    connect(Command9, &QPushButton::clicked, this, &PannelloDettaglio::stampa);
    Command3 = pulsante(this, "Command3", QStringLiteral("Chiudi &Finestra Dettaglio"), 4455, 2370, 2880, 375);
    connect(Command3, &QPushButton::clicked, this, &PannelloDettaglio::chiusura);
    hide();
}

void PannelloDettaglio::crea_colonne() {
    // Width 0 hides x1 and x2, the zero-padded keys that sorting reads.
    ListView1->aggiungi_colonna("x1", QStringLiteral("Ritardo"), 0);
    ListView1->aggiungi_colonna("x2", QStringLiteral("Frequenza"), 0);
    ListView1->aggiungi_colonna("x3", QStringLiteral("Ritardo"), 1000, Qt::AlignHCenter);
    ListView1->aggiungi_colonna("x4", QStringLiteral("Frequenza del ritardo"), 2450, Qt::AlignHCenter);
    ListView1->aggiungi_colonna("x5", QStringLiteral("Percentuale"), 1500, Qt::AlignHCenter);
}

void PannelloDettaglio::mostra_gruppo(const AnalisiGruppi &a, int indice, const QString &ritardo_attuale,
                                      const QString &ritardo_storico) {
    ListView1->svuota();
    const int colpi = a.frequenza(indice);
    for (const auto &[ritardo, quante] : a.ritardi_chiusi(indice)) {
        // quante is widened before the × 100 and the division is done in double: 3 of 8 coups
        // gives 37.5.
        const double percentuale = double(qint64(quante) * 100) / double(colpi);
        // Six digits with leading zeros make text order numeric, so delay 7 ("000007") sorts
        // before 12 ("000012").
        ListView1->aggiungi_riga(QStringLiteral("%1").arg(ritardo, 6, 10, QChar('0')),
                                 {QStringLiteral("%1").arg(quante, 6, 10, QChar('0')), QString::number(ritardo),
                                  QString::number(quante), testo_percentuale(percentuale)});
    }
    // The labels follow the caption order: frequency, current delay, historic delay, and the
    // group's name in the first.
    lbltipo[1]->setText(QString::number(colpi));
    lbltipo[2]->setText(ritardo_attuale);
    lbltipo[3]->setText(ritardo_storico);
    lbltipo[0]->setText(nome_tipologia(indice));
    ListView1->adatta_a_righe(px(kAltezzaElenco));
    show();
    raise();
}

void PannelloDettaglio::chiudi() {
    hide();
    ListView1->svuota();
}

// Ascending first and then the other way at each click. "Ritardo" sorts by its
// hidden six-digit key; "Frequenza del ritardo" and "Percentuale" (which follows
// the count) by the count's key, so that numbers sort as numbers.
void PannelloDettaglio::ListView1_ColumnClick(int colonna) {
    const int c = colonna - 1;
    // Heading 3 gives c = 2 and sorts on column 0, headings 4 and 5 sort on column 1, and headings
    // 1 and 2 sort on themselves.
    ListView1->alterna_ordinamento(c, c == 2 ? 0 : (c >= 3 ? 1 : c));
}

}  // namespace dq
