// The shared printing routines on the recording surface (one character is
// size/10 cells wide, a line size/10 cells high).
#include <QtTest>

#include "stampa.h"
#include "superficie_registrata.h"

using namespace dq;
using namespace dq::piattaforma;
using Tipo = SuperficieRegistrata::Tipo;

class TestStampa : public QObject {
    Q_OBJECT
private slots:
    void intestazione_riquadriTitoloEStato() {
        SuperficieRegistrata s(100, 60);
        s.carattere.corsivo = true;  // whatever came before
        s.spessore = 1;
        stampa_intestazione(s);
        const double x0 = 5;  // 100 / 2 - 45; h = 1 (10 points)
        const auto riquadri = s.di_tipo(Tipo::Riquadro);
        QCOMPARE(riquadri.size(), 3);
        const double attesi[3][4] = {{x0, 0.5, x0 + 90, 5.25}, {x0 + 1, 0.75, x0 + 31.5, 5}, {x0 + 32.5, 0.75, x0 + 89, 5}};
        for (int i = 0; i < 3; ++i) {
            const auto &r = riquadri[i];
            QCOMPARE(QList<double>({r.x1, r.y1, r.x2, r.y2}),
                     QList<double>({attesi[i][0], attesi[i][1], attesi[i][2], attesi[i][3]}));
            // The three boxes are the outer frame and two inner boxes set 1 cell in at the sides
            // and 0.25 at top and bottom, split around x0 + 32; each is drawn at width 4 whatever
            // width the surface held before.
            QCOMPARE(r.spessore, 4);
            QCOMPARE(r.colore, 0u);
            QVERIFY(r.riempimento_pieno);
            QCOMPARE(r.colore_riempimento, 0xFFFFFFu);
        }
        // The title's 22 characters at 10 points take 1 cell each, so a 22-cell text centred on x0
        // + 16 starts at x0 + 5.
        const auto *titolo = s.testo("Durireva Quintaro 2015");
        QVERIFY(titolo);
        QCOMPARE(titolo->x1, x0 + 16 - 22.0 / 2);  // centred on x0 + 16
        QCOMPARE(titolo->y1, 1.0);
        QCOMPARE(titolo->carattere.nome, QString("Courier New"));
        QVERIFY(titolo->carattere.grassetto);
        QVERIFY(!titolo->carattere.corsivo);
        // The body starts two 14-point lines below 9h - 4.
        QCOMPARE(s.x, 0.0);
        QCOMPARE(s.y, 5 + 2 * 1.4);
        // The header leaves the surface in 14-point bold at width 4, the state the body is printed
        // in.
        QCOMPARE(s.carattere.dimensione, 14.0);
        QVERIFY(s.carattere.grassetto);
        QCOMPARE(s.spessore, 4);
    }

    // The second header must match the first even though body text, width 1 and a hollow fill were
    // set in between, so its boxes and title do not depend on that state.
    void intestazione_secondaPaginaUguale() {
        SuperficieRegistrata s(100, 60);
        stampa_intestazione(s);
        stampa_testo(s, "corpo", 50, 12, false, 20);
        s.spessore = 1;
        s.riempimento_pieno = false;
        s.nuova_pagina();
        stampa_intestazione(s);
        // Keeps only coordinates, width and fill, so entries from different pages can be compared
        // as equal.
        auto senza_pagina = [](QList<SuperficieRegistrata::Voce> v) {
            QList<QList<double>> r;
            for (const auto &x : v) r.append({x.x1, x.y1, x.x2, x.y2, double(x.spessore), double(x.riempimento_pieno)});
            return r;
        };
        QCOMPARE(senza_pagina(s.di_tipo(Tipo::Riquadro, 2)), senza_pagina(s.di_tipo(Tipo::Riquadro, 1)));
        QCOMPARE(s.testi(2), QStringList({"Durireva Quintaro 2015"}));
        QCOMPARE(s.testo("Durireva Quintaro 2015", 1)->x1, s.testo("Durireva Quintaro 2015")->x1);
    }

    void titolo_centratoERitornaAllaMisuraIntera() {
        SuperficieRegistrata s(100, 60);
        stampa_intestazione(s);
        const double y = s.y;
        stampa_titolo(s, "Analisi", 16);  // 7 characters at 16 points: 11.2 wide
        const auto *t = s.testo("Analisi");
        QCOMPARE(t->carattere.dimensione, 16.0);
        QCOMPARE(t->x1, 50 - 11.2 / 2);
        QCOMPARE(t->y1, y);
        // The next line starts one 16-point line (1.6) lower, and the size goes back to the 14
        // points held before the title.
        QCOMPARE(s.y, y + 1.6);
        QCOMPARE(s.carattere.dimensione, 14.0);
        // A size that is not whole comes back rounded.
        s.carattere.dimensione = 10.6;
        stampa_titolo(s, "x", 12);
        // 10.6 was held before the call, so the size restored after printing at 12 is 11.
        QCOMPARE(s.carattere.dimensione, 11.0);
        // Wider than the page: a negative x, drawn all the same.
        stampa_titolo(s, QString(120, 'M'), 10);
        QVERIFY(s.voci.last().x1 < 0);
    }

    void testo_centratoDimensioneEPesoRestano() {
        SuperficieRegistrata s(100, 60);
        stampa_testo(s, "Ritardo", 30, 12, true, 10);
        const auto *t = s.testo("Ritardo");
        // Seven characters at 12 points are 8.4 wide, centred on x = 30; the text is drawn at y =
        // 10 as given.
        QCOMPARE(t->x1, 30 - 8.4 / 2);
        QCOMPARE(t->y1, 10.0);
        QCOMPARE(s.carattere.dimensione, 12.0);
        QVERIFY(s.carattere.grassetto);
        // The next empty line is one 12-point line.
        const double y = s.y;
        s.riga_vuota();
        QCOMPARE(s.y, y + 1.2);
        // An empty text draws nothing and moves down one line of its size.
        const int voci = s.voci.size();
        stampa_testo(s, QString(), 30, 10, false, 20);
        QCOMPARE(s.voci.size(), voci);
        // The routine first moves to y = 20, then drops one 10-point line, to 21.
        QCOMPARE(s.y, 21.0);
    }

    void numeroPagina_aiPiediYRestaDov_era() {
        SuperficieRegistrata s(100, 60);
        stampa_intestazione(s);
        const double y = s.y;
        s.nuova_pagina();
        stampa_intestazione(s);
        stampa_numero_pagina(s);
        // The footer restores y, so the body carries on where it stopped.
        QCOMPARE(s.y, y);
        const auto *n = s.testo("Pagina n. 2");
        QVERIFY(n);
        // With the surface 60 high, the page number sits at 58.
        QCOMPARE(n->y1, 58.0);
        QCOMPARE(n->x1, 50 - 11 * 1.4 / 2);  // in the header's 14 points
    }

    void bloccoPermanenza_testiERighe() {
        SuperficieRegistrata s(100, 60);
        stampa_blocco_permanenza(s, {"Sanremo 7", QString::fromUtf8("Sanremo"), "3", "07/03/15", "120"}, 10);
        // Field order is not print order: the date, the fourth field, comes out before the third,
        // after the right box's three labels.
        QCOMPARE(s.testi(), QStringList({"Permanenza", QString::fromUtf8("Casinò di"), "Sanremo 7",
                                         QString::fromUtf8("Sanremo"), "Data", "Tavolo", "N. Boules", "07/03/15", "3",
                                         "120"}));
        // Left box at 100/4 - 20, right box at 300/4 - 20.
        QCOMPARE(s.testo("Sanremo 7")->x1, 5 + 26 - 9 * 1.2 / 2);
        QCOMPARE(s.testo("120")->y1, 13.25);
        // Both boxes centre their values 26 cells in, at 12 points (1.2 per character): "120" is
        // 3.6 wide around 81.
        QCOMPARE(s.testo("120")->x1, 55 + 26 - 3 * 1.2 / 2);
        const auto linee = s.di_tipo(Tipo::Linea);
        // The block draws 13 lines, each at width 4, and leaves the surface in 12-point bold.
        QCOMPARE(linee.size(), 13);
        for (const auto &l : linee) QCOMPARE(l.spessore, 4);
        QCOMPARE(s.carattere.dimensione, 12.0);
        QVERIFY(s.carattere.grassetto);
    }
};

QTEST_MAIN(TestStampa)
#include "test_stampa.moc"
