// The two background-play printouts on the recording surface: rules and their
// widths, the dots, page breaks with what each page repeats, and the detail's
// delay table running over several pages.
#include <QtTest>

#include "stampe_gruppi.h"
#include "superficie_registrata.h"

using namespace dq;
using namespace dq::piattaforma;
using Tipo = SuperficieRegistrata::Tipo;
using Voce = SuperficieRegistrata::Voce;

namespace {

const QStringList kCodici = {"R",  "0",  "N",  "P",  "D",  "Ps", "M",  "1D", "2D", "3D", "1C", "2C", "3C",
                             "O",  "S",  "V",  "N",  "2L", "4L", "DX", "SX", "D1", "D2", "S1", "S2"};
const QString kPunto = QString(QChar(0x00B7));

// A page of spins numbered from `primo`: spin i shows its number in column "R"
// and a mark (a delay or a dot) in columns 3 and 10.
TabellaBouleStampa tabella(int spin, int primo = 1, const QString &segno = kPunto) {
    TabellaBouleStampa t;
    t.permanenza = {"prova", "Sanremo", "7", "07/03/15", QString::number(primo + spin - 1)};
    t.righe << kCodici;
    for (int i = 0; i < spin; ++i) {
        QStringList riga(25);
        riga[0] = QString::number(primo + i);
        riga[3] = segno;
        riga[10] = segno;
        t.righe << riga;
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 25; ++c) t.riepilogo[std::size_t(r)] << QString::number(c + 10 * r);
    return t;
}

// Horizontal rules across the whole table (from xt to xt + 93.75), in order.
QList<Voce> regole(const SuperficieRegistrata &s, double xt, int pagina = 0) {
    QList<Voce> r;
    for (const Voce &v : s.di_tipo(Tipo::Linea, pagina))
        if (v.y1 == v.y2 && qFuzzyCompare(v.x1 + 1, xt + 1) && qFuzzyCompare(v.x2, xt + 93.75)) r << v;
    return r;
}

QList<int> spessori(const QList<Voce> &v) {
    QList<int> r;
    for (const Voce &x : v) r << x.spessore;
    return r;
}

DettaglioStampa dettaglio(int righe) {
    DettaglioStampa d;
    d.permanenza = {"prova", "Sanremo", "7", "07/03/15", "500"};
    d.tipologia = "Rosso";
    d.frequenza = QString::number(righe);
    d.ritardo_attuale = "2";
    d.ritardo_storico = QString::number(righe + 4);
    for (int i = 0; i < righe; ++i) d.righe.append({QString("r%1").arg(i), "1", "1,00"});
    return d;
}

}  // namespace

class TestStampeGruppi : public QObject {
    Q_OBJECT
private slots:
    void dieciBoule_spessoriDiRegoleEPunti() {
        SuperficieRegistrata s;
        stampa_tabella_boule(s, tabella(10));
        QCOMPARE(s.pagine(), 1);
        QVERIFY(s.testo("Pagina n. 1"));
        const double xt = sinistra_tabella(s.larghezza_pagina(), 25);
        // Top rule, the rules below the code row and the ten spins, the closing
        // rule; then the summary's three.
        QCOMPARE(spessori(regole(s, xt)), QList<int>({4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 4, 8, 1, 8}));
        const auto punti = s.di_tipo(Tipo::Cerchio);
        QCOMPARE(punti.size(), 20);
        for (int i = 0; i < 20; ++i) QCOMPARE(punti[i].spessore, i < 18 ? 1 : 4);
        // The 26 column boundaries close the table, thick.
        int verticali = 0;
        for (const Voce &v : s.di_tipo(Tipo::Linea))
            if (v.x1 == v.x2 && v.spessore == 4) ++verticali;
        QCOMPARE(verticali, 26 + 6);  // and the permanence boxes' six
    }

    void punto_centroRaggioERiempimentoRipristinato() {
        SuperficieRegistrata s;
        stampa_tabella_boule(s, tabella(1));
        const double xt = sinistra_tabella(s.larghezza_pagina(), 25);
        const double y = regole(s, xt).first().y1 + 0.125;  // top of the table
        const Voce p = s.di_tipo(Tipo::Cerchio).first();
        QCOMPARE(p.x1, xt + 2 + 3.75 * 3 + 0.0625);
        QCOMPARE(p.y1, y + 1.125 + 0.0625 + 0.375);
        QCOMPARE(p.r, 0.25);
        QCOMPARE(p.colore, 0u);
        QVERIFY(p.riempimento_pieno);
        QCOMPARE(p.colore_riempimento, 0u);
        QCOMPARE(s.colore_riempimento, 0xFFFFFFu);
        // The spin's number is a text, centred on its column.
        const Voce *n = s.testo("1", 0);
        QVERIFY(n);
    }

    void ritardiOPunti_stessaStampa() {
        SuperficieRegistrata a, b;
        stampa_tabella_boule(a, tabella(6, 1, kPunto));
        stampa_tabella_boule(b, tabella(6, 1, "777"));
        QCOMPARE(a.testi(), b.testi());
        QCOMPARE(a.di_tipo(Tipo::Cerchio).size(), b.di_tipo(Tipo::Cerchio).size());
        QVERIFY(!b.testi().contains("777"));
    }

    void soloRigaDeiCodici_unaRegolaSpessa() {
        SuperficieRegistrata s;
        stampa_tabella_boule(s, tabella(0));
        const double xt = sinistra_tabella(s.larghezza_pagina(), 25);
        QCOMPARE(spessori(regole(s, xt)), QList<int>({4, 4, 4, 8, 1, 8}));
        QVERIFY(s.testi().contains("RA"));
        QVERIFY(s.di_tipo(Tipo::Cerchio).isEmpty());
    }

    void paginaLarga_tabellaCentrata_A4_tuttoNelFoglio() {
        QCOMPARE(sinistra_tabella(120, 25), 60 - 93.75 / 2);
        SuperficieRegistrata s;  // A4
        stampa_tabella_boule(s, tabella(3));
        for (const Voce &v : s.di_tipo(Tipo::Testo)) {
            QVERIFY2(v.x1 >= 0 && v.x1 + v.testo.size() * v.carattere.dimensione / 10 <= s.larghezza_pagina(),
                     qPrintable(v.testo));
        }
        for (const Voce &v : s.di_tipo(Tipo::Linea)) QVERIFY(v.x1 >= 0 && v.x2 <= s.larghezza_pagina());
    }

    // A short page: the rows go on over further pages, each with the header, its
    // number and the code row; every spin is printed once; the summary follows
    // the last row.
    void paginaCorta_continuaSuNuovePagine() {
        SuperficieRegistrata s(100, 26);
        TabellaBouleStampa t = tabella(10, 41);
        t.permanenza.boules = "dieci";
        stampa_tabella_boule(s, t);
        QVERIFY(s.pagine() >= 2);
        QStringList numeri;
        for (const Voce &v : s.di_tipo(Tipo::Testo))
            if (v.testo.toInt() >= 41) numeri << v.testo;
        QStringList attesi;
        for (int i = 41; i <= 50; ++i) attesi << QString::number(i);
        QCOMPARE(numeri.mid(0, 10), attesi);
        for (int p = 1; p <= s.pagine(); ++p) {
            const QStringList t = s.testi(p);
            QVERIFY(t.contains("Durireva Quintaro 2015"));
            QVERIFY(t.contains(QString("Pagina n. %1").arg(p)));
            QCOMPARE(t.contains("Permanenza"), p == 1);
            // The code row: the 25 codes in order.
            const int i = t.indexOf("R");
            QVERIFY(i >= 0);
            QCOMPARE(t.mid(i, 25), kCodici);
            for (const Voce &v : s.di_tipo(Tipo::Testo, p))
                if (v.testo.toInt() >= 41) QVERIFY(v.y1 <= s.altezza_pagina() - 3);
        }
        QVERIFY(s.testi(s.pagine()).contains("RS"));
        QVERIFY(!s.testi(1).contains("RS"));
        // On a continuation page every rule is thin below the code row.
        const double xt = sinistra_tabella(100, 25);
        const QList<int> pagina2 = spessori(regole(s, xt, 2));
        QCOMPARE(pagina2.mid(0, 2), QList<int>({4, 4}));
        QCOMPARE(pagina2.at(2), 1);
    }

    // When the test fires after the last row, the last page holds only its
    // header, number and code row before the summary.
    void rotturaDopoUltimaRiga_paginaConSoliCodici() {
        // A page height on which the two spins fill the first page exactly.
        for (double h = 20; h < 40; h += 0.125) {
            SuperficieRegistrata s(100, h);
            TabellaBouleStampa t = tabella(2, 41);
            t.permanenza.boules = "due";
            stampa_tabella_boule(s, t);
            if (s.pagine() != 2 || s.testi(2).contains("42")) continue;
            QVERIFY(s.testi(1).contains("41"));
            QVERIFY(s.testi(1).contains("42"));
            QVERIFY(!s.testi(1).contains("RA"));
            QVERIFY(s.testi(2).contains("RA"));
            QCOMPARE(s.testi(2).mid(s.testi(2).indexOf("R"), 25), kCodici);
            QVERIFY(s.testi(2).contains("Pagina n. 2"));
            return;
        }
        QFAIL("no page height gave a break after the last row");
    }

    void dettaglio_regoleEPanello() {
        SuperficieRegistrata s;
        stampa_dettaglio(s, dettaglio(3));
        QCOMPARE(s.pagine(), 1);
        const double xd = s.larghezza_pagina() / 2 - 40;
        QList<int> righe;
        for (const Voce &v : s.di_tipo(Tipo::Linea))
            if (v.y1 == v.y2 && v.x1 == xd + 25 && v.x2 == xd + 80) righe << v.spessore;
        // Top rule, above rows 1 to 3, the closing rule.
        QCOMPARE(righe, QList<int>({4, 4, 1, 1, 4}));
        for (const QString t : {"Tipologia", "Analizzata", "Rosso", "Frequenza", "3", "Ritardo Attuale", "2",
                                "Ritardo Storico", "7", "Ritardo", "Frequenza del Ritardo", "Percentuale", "r0", "r2",
                                "Pagina n. 1", "prova"})
            QVERIFY2(s.testi().contains(t), qPrintable(t));
        QCOMPARE(s.testo("Rosso")->x1, xd + 10 - 2.5 * 1.2);
        QVERIFY(!s.testo("Rosso")->carattere.grassetto);
    }

    void dettaglio_listaVuota_chiudeSottoLeIntestazioni() {
        SuperficieRegistrata s;
        stampa_dettaglio(s, dettaglio(0));
        const Voce *p = s.testo("Percentuale");
        const double xd = s.larghezza_pagina() / 2 - 40;
        const Voce chiusura = s.voci.last();
        QCOMPARE(chiusura.x1, xd + 25);
        QCOMPARE(chiusura.y1, p->y1 + 1.0 + 1.125);
        QCOMPARE(chiusura.spessore, 4);
    }

    void dettaglio_listaLunga_ogniRigaUnaVolta() {
        SuperficieRegistrata s;
        stampa_dettaglio(s, dettaglio(150));
        QVERIFY(s.pagine() >= 3);
        QStringList stampate;
        for (const Voce &v : s.di_tipo(Tipo::Testo))
            if (v.testo.startsWith('r')) {
                stampate << v.testo;
                QVERIFY(v.y1 <= s.altezza_pagina() - 3);
            }
        QCOMPARE(stampate.size(), 150);
        for (int i = 0; i < 150; ++i) QCOMPARE(stampate[i], QString("r%1").arg(i));
        for (int p = 2; p <= s.pagine(); ++p) {
            const QStringList t = s.testi(p);
            for (const QString &x : {QString("Durireva Quintaro 2015"), QString("Pagina n. %1").arg(p),
                                     QString("Ritardo"), QString("Frequenza del Ritardo"), QString("Percentuale")})
                QVERIFY2(t.contains(x), qPrintable(x));
            QVERIFY(!t.contains("Tipologia"));
        }
    }
};

QTEST_MAIN(TestStampeGruppi)
#include "test_stampe_gruppi.moc"
