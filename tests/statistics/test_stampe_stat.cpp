// The two printouts of statistical research on the recording surface: the
// rules of each table with their widths, the texts with their sizes and
// weights, the splits in two tables, a sorted family in its order, a page
// shorter than the report going on over a new one, and no permanence, no page.
#include <QtTest>

#include "analisi_stat.h"
#include "famiglie.h"
#include "stampe_stat.h"
#include "superficie_registrata.h"

using namespace dq;
using namespace dq::piattaforma;
using Tipo = SuperficieRegistrata::Tipo;
using Voce = SuperficieRegistrata::Voce;

namespace {

// US Letter with the recorder's 6-point margins, in cells.
constexpr double kLetteraLarghezza = (612 - 12) / 6.0;
constexpr double kLetteraAltezza = (792 - 12) / 12.0;

const PermanenzaStampa kPerm = {"prova", QString::fromUtf8("Saint-Vincent"), "7", "07/03/15", "6"};

StatisticheStampa statistiche() {
    StatisticheStampa st;
    st.permanenza = kPerm;
    for (int k = 0; k < kChances; ++k)
        st.valori[std::size_t(k)] = {QString("r%1").arg(k), QString("f%1").arg(k), QString("s%1").arg(k)};
    return st;
}

// The family as the grid shows it after a pass over `spins`, in `ordine`.
FamigliaStampa famiglia(Famiglia f, const std::vector<int> &spins = {7, 7, 7, 1, 2, 36},
                        Ordinamento ordine = Ordinamento::Naturale) {
    std::vector<RigaBoule> righe;
    for (int n : spins) righe.push_back({int(righe.size()) + 1, n});
    const StatisticheStat st = calcola_statistiche(righe);
    const auto &membri = st.famiglia(f);
    FamigliaStampa fs;
    fs.permanenza = kPerm;
    fs.famiglia = testo(dati_famiglia(f).scheda);
    for (int p : ordina_famiglia(membri, ordine)) {
        const StatisticaRitardi &m = membri[std::size_t(p)];
        fs.righe.append({etichetta_membro(f, p), QString::number(m.ritardo), QString::number(m.frequenza),
                         QString::number(m.ritardo_storico)});
    }
    return fs;
}

// Horizontal lines from x to x + w, in drawing order.
QList<Voce> regole(const SuperficieRegistrata &s, double x, double w, int pagina = 0) {
    QList<Voce> r;
    for (const Voce &v : s.di_tipo(Tipo::Linea, pagina))
        if (v.y1 == v.y2 && qFuzzyCompare(v.x1 + 1, x + 1) && qFuzzyCompare(v.x2 + 1, x + w + 1)) r << v;
    return r;
}

QList<int> spessori(const QList<Voce> &v) {
    QList<int> r;
    for (const Voce &x : v) r << x.spessore;
    return r;
}

// Widths of a table of `righe` rows: thick around the title and headings and
// at the bottom.
QList<int> attesi(int righe) {
    QList<int> r = {4, 4, 4};
    for (int i = 0; i < righe - 1; ++i) r << 1;
    if (righe > 0) r << 4;
    return r;
}

// Centre of a text as printed (the recorder's width: size/10 per character).
double centro(const Voce &v) { return v.x1 + v.testo.size() * v.carattere.dimensione / 20.0; }

int quante(const QStringList &t, const QString &x) { return int(t.count(x)); }

// The member labels printed in the column centred on x (bold, 11 points), in order.
QStringList colonna(const SuperficieRegistrata &s, double x, int pagina = 0) {
    QStringList r;
    for (const Voce &v : s.di_tipo(Tipo::Testo, pagina))
        if (v.carattere.grassetto && v.carattere.dimensione == 11 && qAbs(centro(v) - x) < 1e-9 && v.testo != "Gioco")
            r << v.testo;
    return r;
}

// No line and no text below the page's printable height.
bool dentro_la_pagina(const SuperficieRegistrata &s) {
    for (const Voce &v : s.voci)
        if (v.y1 > s.altezza_pagina() + 1e-9 || v.y2 > s.altezza_pagina() + 1e-9) return false;
    return true;
}

}  // namespace

class TestStampeStat : public QObject {
    Q_OBJECT
private slots:
    void statistiche_treTabelleERegole() {
        SuperficieRegistrata s;
        stampa_statistiche(s, statistiche());
        QCOMPARE(s.pagine(), 1);
        const double w = s.larghezza_pagina();
        const double l = w / 2 - 45;
        const auto r = regole(s, l, 90);
        QCOMPARE(spessori(r), attesi(6) + attesi(6) + attesi(12));
        // Each table 1.5 a band, and three 12-point lines between the last
        // value of one and the top of the next.
        QCOMPARE(r[8].y1 - r[0].y1, 12.0);
        QCOMPARE(r[9].y1 - (r[0].y1 + 3 + 1.5 * 5 + 0.25), 3 * 1.2);
        QCOMPARE(r[32].y1 - r[18].y1, 21.0);

        const QStringList t = s.testi();
        QCOMPARE(t.first(), QString("Durireva Quintaro 2015"));
        QCOMPARE(t[1], QString("Ricerche Statistiche"));
        for (const QString x : {"Chance Semplici", "Chance Doppie", "Puntate Speciali"}) QCOMPARE(quante(t, x), 1);
        QCOMPARE(quante(t, "Gioco"), 3);
        QCOMPARE(quante(t, "Ritardo Storico"), 3);
        QVERIFY(t.contains(QString::fromUtf8("Casinò di")));
        // Title, headings, the six names, then the values row by row.
        const int i = t.indexOf("Chance Semplici");
        QCOMPARE(t.mid(i, 17), QStringList({"Chance Semplici", "Gioco", "Ritardo", "Frequenza", "Ritardo Storico",
                                            "Rosso", "Nero", "Pari", "Dispari", "Manque", "Passe", "r0", "f0", "s0",
                                            "r1", "f1", "s1"}));
        for (int k = 0; k < kChances; ++k) {
            const Voce *nome = s.testo(nome_chance(k));
            QVERIFY2(nome, qPrintable(nome_chance(k)));
            QCOMPARE(nome->carattere.dimensione, 11.0);
            QVERIFY(nome->carattere.grassetto);
            QCOMPARE(centro(*nome), l + 7.5);
            const Voce *rit = s.testo(QString("r%1").arg(k));
            const Voce *fr = s.testo(QString("f%1").arg(k));
            const Voce *st = s.testo(QString("s%1").arg(k));
            QVERIFY(rit && fr && st);
            for (const Voce *v : {rit, fr, st}) {
                QCOMPARE(v->carattere.dimensione, 12.0);
                QVERIFY(!v->carattere.grassetto);
                QCOMPARE(v->y1, nome->y1);
            }
            QCOMPARE(centro(*rit), l + 25);
            QCOMPARE(centro(*fr), l + 47.5);
            QCOMPARE(centro(*st), l + 75);
        }
        // The row's text a quarter below the rule above it.
        QCOMPARE(s.testo("Rosso")->y1, r[2].y1 + 0.25);
        QCOMPARE(s.testo("Settore SX2")->y1, r[31].y1 + 0.25);
        // Vertical rules, all thick: the block's six and five per table.
        int verticali = 0;
        for (const Voce &v : s.di_tipo(Tipo::Linea))
            if (v.x1 == v.x2) {
                ++verticali;
                QCOMPARE(v.spessore, 4);
            }
        QCOMPARE(verticali, 6 + 3 * 5);
        QVERIFY(dentro_la_pagina(s));
    }

    // A text wider than its cell stays centred on its column and crosses its rules.
    void testoLungo_restaCentrato() {
        StatisticheStampa st = statistiche();
        st.permanenza.casino = QString::fromUtf8("Casinò Municipale di Saint-Vincent Valle d'Aosta");
        st.valori[3][2] = "12345678901234567890123456789";
        SuperficieRegistrata s;
        stampa_statistiche(s, st);
        const Voce *c = s.testo(st.permanenza.casino);
        QVERIFY(c);
        QCOMPARE(centro(*c), s.larghezza_pagina() / 4 - 20 + 26);
        QVERIFY(c->x1 < s.larghezza_pagina() / 4 - 20 + 12);
        const Voce *v = s.testo(st.valori[3][2]);
        QVERIFY(v);
        QCOMPARE(centro(*v), s.larghezza_pagina() / 2 - 45 + 75);
        QVERIFY(v->x1 + v->testo.size() * 1.2 > s.larghezza_pagina() / 2 + 45);
    }

    void senzaPermanenza_nessunaPagina() {
        SuperficieRegistrata a, b;
        StatisticheStampa st = statistiche();
        st.permanenza.nome.clear();
        stampa_statistiche(a, st);
        QVERIFY(a.voci.isEmpty());
        FamigliaStampa f = famiglia(Famiglia::Sestine);
        f.permanenza.nome.clear();
        stampa_famiglia(b, f);
        QVERIFY(b.voci.isEmpty());
    }

    void famiglia_unaTabella_data() {
        QTest::addColumn<int>("fam");
        QTest::addColumn<int>("righe");
        QTest::addColumn<double>("passo");
        QTest::newRow("sestine") << int(Famiglia::Sestine) << 11 << 1.5;
        QTest::newRow("carrè") << int(Famiglia::Carre) << 23 << 1.5;
        QTest::newRow("terzine") << int(Famiglia::Terzine) << 14 << 1.5;
        QTest::newRow("numeri pieni") << int(Famiglia::Numeri) << 37 << 1.25;
        QTest::newRow("finali") << int(Famiglia::Finali) << 10 << 1.5;
        QTest::newRow("serie speciali") << int(Famiglia::Serie) << 6 << 1.5;
    }

    void famiglia_unaTabella() {
        QFETCH(int, fam);
        QFETCH(int, righe);
        QFETCH(double, passo);
        const FamigliaStampa f = famiglia(Famiglia(fam));
        QCOMPARE(f.righe.size(), righe);
        SuperficieRegistrata s;
        stampa_famiglia(s, f);
        QCOMPARE(s.pagine(), 1);
        const double l = s.larghezza_pagina() / 2 - 45;
        const auto r = regole(s, l, 90);
        // Rules 0 to R + 1 of a grid of R = members + 1 rows.
        QCOMPARE(spessori(r), attesi(righe));
        for (int k = 1; k < r.size(); ++k) QCOMPARE(r[k].y1 - r[k - 1].y1, passo);

        const QStringList t = s.testi();
        QCOMPARE(t[1], QString("Ricerche Statistiche - Chance Mutiple"));
        QVERIFY(t.contains(QString::fromUtf8("Casinò di")));
        const Voce *titolo = s.testo(f.famiglia, 0);
        QVERIFY(titolo);
        QCOMPARE(titolo->y1, r[0].y1 + passo / 6);
        QCOMPARE(titolo->carattere.dimensione, 12.0);
        QVERIFY(titolo->carattere.grassetto);
        // "Gioco" whatever the grid's heading says.
        const Voce *gioco = s.testo("Gioco");
        QVERIFY(gioco);
        QCOMPARE(centro(*gioco), l + 7.5);
        QCOMPARE(gioco->y1, r[1].y1 + passo / 6);
        // Every member once, row by row: label bold, figures plain, all at 11.
        const auto voci = s.di_tipo(Tipo::Testo);
        const int i = t.indexOf("Ritardo Storico");
        for (int m = 0; m < righe; ++m)
            for (int c = 0; c < 4; ++c) {
                const Voce &v = voci[i + 1 + 4 * m + c];
                QCOMPARE(v.testo, f.righe[m][std::size_t(c)]);
                QCOMPARE(v.y1, r[m + 2].y1 + passo / 6);
                QCOMPARE(v.carattere.grassetto, c == 0);
                QCOMPARE(centro(v), l + QList<double>({7.5, 25, 47.5, 75})[c]);
            }
        for (const Voce &v : s.di_tipo(Tipo::Testo)) {
            if (v.y1 <= r[1].y1) continue;  // the header, the block and the title band
            QCOMPARE(v.carattere.dimensione, 11.0);
        }
        QVERIFY(dentro_la_pagina(s));
    }

    void cavalli_dueTabelleAffiancate() {
        const FamigliaStampa f = famiglia(Famiglia::Cavalli);
        QCOMPARE(f.righe.size(), 60);
        SuperficieRegistrata s;
        stampa_famiglia(s, f);
        QCOMPARE(s.pagine(), 1);
        const double w = s.larghezza_pagina();
        const double sx = w / 4 - 22, dx = 3 * w / 4 - 22;
        const auto rs = regole(s, sx, 44), rd = regole(s, dx, 44);
        QCOMPARE(spessori(rs), attesi(30));
        QCOMPARE(spessori(rd), attesi(30));
        QCOMPARE(rs.size(), 33);
        QCOMPARE(rd.first().y1, rs.first().y1);
        QCOMPARE(rs[1].y1 - rs[0].y1, 1.25);
        QVERIFY(regole(s, w / 2 - 45, 90).isEmpty());

        // Each table titled "Cavalli" with its headings; left the grid's rows
        // 1 to 30, right 31 to 60.
        const QStringList t = s.testi();
        QCOMPARE(quante(t, "Cavalli"), 2);
        QCOMPARE(quante(t, "Gioco"), 2);
        const QStringList sinistra = colonna(s, sx + 3.5), destra = colonna(s, dx + 3.5);
        QCOMPARE(sinistra.size(), 30);
        QCOMPARE(destra.size(), 30);
        QCOMPARE(sinistra.first(), QString("0/1"));
        QCOMPARE(sinistra.last(), QString("17/18"));
        QCOMPARE(destra.first(), QString("16/19"));
        QCOMPARE(destra.last(), QString("35/36"));
        const Voce *storico = s.testo("Ritardo Storico", 1);
        QVERIFY(storico);
        QCOMPARE(centro(*storico), dx + 35.5);
        QVERIFY(dentro_la_pagina(s));
    }

    // Layout of the splits whatever the grid holds: missing rows print empty.
    void cavalliCorti_righeVuote() {
        FamigliaStampa f = famiglia(Famiglia::Cavalli);
        f.righe = f.righe.mid(0, 40);
        SuperficieRegistrata s;
        stampa_famiglia(s, f);
        const double w = s.larghezza_pagina();
        QCOMPARE(regole(s, 3 * w / 4 - 22, 44).size(), 33);
        QCOMPARE(colonna(s, 3 * w / 4 - 22 + 3.5).size(), 10);
    }

    void sestineOrdinate_nellOrdineMostrato() {
        const FamigliaStampa f = famiglia(Famiglia::Sestine, {7, 7, 7, 1, 2, 36}, Ordinamento::Ritardo);
        SuperficieRegistrata s;
        stampa_famiglia(s, f);
        QStringList stampate;
        for (const Voce &v : s.di_tipo(Tipo::Testo))
            if (v.testo.contains('/') && v.carattere.grassetto && v.carattere.dimensione == 11) stampate << v.testo;
        QCOMPARE(stampate.join(' '), QString("10/15 13/18 16/21 19/24 22/27 25/30 28/33 7/12 4/9 1/6 31/36"));
        const QStringList t = s.testi();
        const int i = t.indexOf("7/12");
        QCOMPARE(t.mid(i, 8), QStringList({"7/12", "3", "3", "0", "4/9", "3", "3", "0"}));
    }

    // A page shorter than the report: the table goes on over a new page, which
    // repeats the header, the title band and the headings; every row printed once.
    void paginaCorta_continua_data() {
        QTest::addColumn<bool>("statistiche");
        QTest::addColumn<int>("fam");
        QTest::addColumn<double>("altezza");
        QTest::addColumn<int>("pagine");
        QTest::newRow("statistiche lettera") << true << 0 << kLetteraAltezza << 2;
        QTest::newRow("numeri pieni lettera") << false << int(Famiglia::Numeri) << kLetteraAltezza << 2;
        QTest::newRow("cavalli lettera") << false << int(Famiglia::Cavalli) << kLetteraAltezza << 1;
        QTest::newRow("cavalli corta") << false << int(Famiglia::Cavalli) << 40.0 << 2;
        QTest::newRow("sestine corta") << false << int(Famiglia::Sestine) << 25.0 << 2;
        // Not even one row below the header: one row a page all the same.
        QTest::newRow("finali minima") << false << int(Famiglia::Finali) << 9.0 << 11;
    }

    void paginaCorta_continua() {
        QFETCH(bool, statistiche);
        QFETCH(int, fam);
        QFETCH(double, altezza);
        QFETCH(int, pagine);
        SuperficieRegistrata s(kLetteraLarghezza, altezza);
        QStringList nomi;
        QString titolo;
        const double w = s.larghezza_pagina();
        QStringList stampati;
        if (statistiche) {
            stampa_statistiche(s, ::statistiche());
            for (int k = 0; k < kChances; ++k) nomi << nome_chance(k);
            stampati = colonna(s, w / 2 - 45 + 7.5);
        } else {
            const FamigliaStampa f = famiglia(Famiglia(fam));
            stampa_famiglia(s, f);
            for (const auto &r : f.righe) nomi << r[0];
            titolo = f.famiglia;
            stampati = titolo == "Cavalli" ? colonna(s, w / 4 - 22 + 3.5) + colonna(s, 3 * w / 4 - 22 + 3.5)
                                           : colonna(s, w / 2 - 45 + 7.5);
        }
        QCOMPARE(s.pagine(), pagine);
        QCOMPARE(stampati, nomi);
        if (altezza > 20) QVERIFY(dentro_la_pagina(s));

        for (int p = 2; p <= pagine; ++p) {
            const QStringList tp = s.testi(p);
            QCOMPARE(tp.first(), QString("Durireva Quintaro 2015"));
            const int tabelle = titolo == "Cavalli" ? 2 : 1;
            QCOMPARE(quante(tp, "Gioco"), tabelle);
            QCOMPARE(quante(tp, "Ritardo Storico"), tabelle);
            if (!titolo.isEmpty()) QCOMPARE(quante(tp, titolo), tabelle);
            // Every piece of a table has its thick rules around the title band,
            // the headings and its last row.
            QVERIFY(!tp.contains("Ricerche Statistiche"));
        }
        // The rules of each page piece by piece: thick, thick, thick, thin..., thick.
        const double l = titolo == "Cavalli" ? w / 4 - 22 : w / 2 - 45;
        const double larghezza = titolo == "Cavalli" ? 44 : 90;
        for (int p = 1; p <= pagine; ++p) {
            const auto r = regole(s, l, larghezza, p);
            if (r.isEmpty()) {  // only the permanence block fitted
                QCOMPARE(p, 1);
                continue;
            }
            const double passo = statistiche ? 1.5 : passo_famiglia(titolo);
            QList<int> atteso;
            int inizio = 0;
            for (int k = 1; k <= r.size(); ++k)
                if (k == r.size() || qAbs(r[k].y1 - r[k - 1].y1 - passo) > 1e-6) {  // another table
                    atteso += attesi(k - inizio - 3);
                    inizio = k;
                }
            QCOMPARE(spessori(r), atteso);
        }
    }

    void statisticheLettera_terzaTabellaSpezzata() {
        SuperficieRegistrata s(kLetteraLarghezza, kLetteraAltezza);
        stampa_statistiche(s, statistiche());
        QCOMPARE(s.pagine(), 2);
        // "Puntate Speciali" starts on the first page and goes on on the second
        // with its title band again.
        QCOMPARE(quante(s.testi(1), "Puntate Speciali"), 1);
        QCOMPARE(quante(s.testi(2), "Puntate Speciali"), 1);
        QVERIFY(s.testi(1).contains("Orfanelli"));
        QVERIFY(s.testi(2).contains("Settore SX2"));
        const QStringList t2 = s.testi(2);
        QCOMPARE(t2.mid(1, 5), QStringList({"Puntate Speciali", "Gioco", "Ritardo", "Frequenza", "Ritardo Storico"}));
        // On the first line below the page header (9h - 4 and two 14-point lines).
        QCOMPARE(s.testo("Puntate Speciali", 1)->y1, 9 - 4 + 2 * 1.4 + 0.25);
    }
};

QTEST_MAIN(TestStampeStat)
#include "test_stampe_stat.moc"
