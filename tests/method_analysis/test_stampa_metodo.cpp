// The printed tabulation on the recording surface: the first page's titles,
// summary and wins box, the rules of the spin table, and the table running over
// as many pages as it needs, every spin once.
#include <QtTest>

#include "stampa_metodo.h"
#include "superficie_registrata.h"

using namespace dq;
using namespace dq::piattaforma;
using Tipo = SuperficieRegistrata::Tipo;
using Voce = SuperficieRegistrata::Voce;

namespace {

// Rows "b1".."bn"; every third spin is a coup, the others are waiting spins.
std::vector<RigaTabulato> righe(int n) {
    std::vector<RigaTabulato> r;
    for (int i = 1; i <= n; ++i) {
        RigaTabulato riga{QStringLiteral("b%1").arg(i), {}, {}, {}};
        if (i % 3 == 0) {
            riga.progr = QStringLiteral("-1");
            riga.modalita = QStringLiteral("Gioco%1 - 1° colpo").arg(i / 3);
            riga.sequenza = QStringLiteral("Nero");
        }
        r.push_back(riga);
    }
    return r;
}

TabulatoStampa tabulato(const std::vector<RigaTabulato> &r, int esiti = 2) {
    TabulatoStampa t;
    t.permanenza = QStringLiteral("Alfa");
    t.titolo = QStringLiteral("Metodo: Rosso/Nero");
    t.boules_totali = QString::number(r.size());
    t.serie = QStringLiteral("3");
    t.utile = QStringLiteral("-64");
    t.esposizione = QStringLiteral("-63");
    for (int k = 1; k <= esiti; ++k)
        t.esiti.append({QStringLiteral("%1° Colpo").arg(k), QStringLiteral("1"), QStringLiteral("16,67")});
    t.righe = int(r.size());
    t.riga = [&r](int i) { return r[std::size_t(i)]; };
    return t;
}

// The boules texts of the table (b1, b2 ...) in print order, page by page.
QList<QStringList> boules_per_pagina(const SuperficieRegistrata &s) {
    QList<QStringList> pagine;
    for (int p = 1; p <= s.pagine(); ++p) {
        QStringList b;
        for (const QString &t : s.testi(p))
            if (QRegularExpression(QStringLiteral("^b\\d+$")).match(t).hasMatch()) b << t;
        pagine << b;
    }
    return pagine;
}

// Horizontal rules across the whole spin table on a page, in order.
QList<Voce> regole_tabella(const SuperficieRegistrata &s, int pagina) {
    const double x0 = s.larghezza_pagina() / 2 - kLarghezzaTabulato / 2;
    QList<Voce> r;
    for (const Voce &v : s.di_tipo(Tipo::Linea, pagina))
        if (qFuzzyCompare(v.y1, v.y2) && qFuzzyCompare(v.x1, x0) && qFuzzyCompare(v.x2, x0 + kLarghezzaTabulato))
            r << v;
    return r;
}

QList<int> spessori(const QList<Voce> &v) {
    QList<int> r;
    for (const Voce &x : v) r << x.spessore;
    return r;
}

SuperficieRegistrata stampa(const TabulatoStampa &t) {
    SuperficieRegistrata s;
    stampa_tabulato(s, t);
    s.fine();
    return s;
}

}  // namespace

class TestStampaMetodo : public QObject {
    Q_OBJECT
private slots:
    void primaPagina_titoliRiepilogoERiquadro() {
        const auto r = righe(4);
        const SuperficieRegistrata s = stampa(tabulato(r));
        QCOMPARE(s.pagine(), 1);
        const QStringList attesi = {"Durireva Quintaro 2015", "Pagina n. 1", "Analisi Metodo di gioco",
                                    "Permanenza Selezionata: Alfa", "Metodo: Rosso/Nero", "Boules Totali: 4",
                                    "Serie Giocabili: 3", "Utile nella Permanenza -64",
                                    "Esposizione Capitale: -63 P.", "Esiti Vincenti", "Frequenza", "Percentuale",
                                    "1° Colpo", "1", "16,67", "2° Colpo", "1", "16,67", "Boules", "Progressione",
                                    "Modalità", "Sequenza Gioco", "b1", "b2", "b3", "-1", "Gioco1 - 1° colpo", "Nero",
                                    "b4"};
        QCOMPARE(s.testi(), attesi);
        // Only the method's title is underlined; the totals are bold.
        QVERIFY(s.testo("Metodo: Rosso/Nero")->carattere.sottolineato);
        QVERIFY(!s.testo("Boules Totali: 4")->carattere.sottolineato);
        QVERIFY(s.testo("Boules Totali: 4")->carattere.grassetto);
        QCOMPARE(s.testo("Boules Totali: 4")->y1 - s.testo("Metodo: Rosso/Nero")->y1, 2.0);
        // The wins box: labels bold, counts and percentages plain, one pitch apart.
        QVERIFY(s.testo("2° Colpo")->carattere.grassetto);
        QVERIFY(!s.testo("16,67")->carattere.grassetto);
        QCOMPARE(s.testo("2° Colpo")->y1 - s.testo("1° Colpo")->y1, 1.25);
        // The spin cells in 10 points, plain.
        QCOMPARE(s.testo("b1")->carattere.dimensione, 10.0);
        QVERIFY(!s.testo("b1")->carattere.grassetto);
        QVERIFY(s.chiusa);
    }

    void riquadroEsiti_alPiuQuattroRighe_data() {
        QTest::addColumn<int>("esiti");
        QTest::addColumn<QStringList>("colpi");
        QTest::newRow("six rows: the first four") << 6 << QStringList({"1° Colpo", "2° Colpo", "3° Colpo", "4° Colpo"});
        QTest::newRow("two rows: two empty rows in the box") << 2 << QStringList({"1° Colpo", "2° Colpo"});
        QTest::newRow("no rows") << 0 << QStringList();
    }

    void riquadroEsiti_alPiuQuattroRighe() {
        QFETCH(int, esiti);
        const auto r = righe(3);
        const SuperficieRegistrata s = stampa(tabulato(r, esiti));
        QStringList colpi;
        for (const QString &t : s.testi())
            if (t.endsWith(QStringLiteral("° Colpo"))) colpi << t;
        QTEST(colpi, "colpi");
        // Six rules across the box, thick at its top, under the headings and at its foot.
        const double x1 = 3 * s.larghezza_pagina() / 4 - 30;
        QList<Voce> box;
        for (const Voce &v : s.di_tipo(Tipo::Linea))
            if (qFuzzyCompare(v.y1, v.y2) && qFuzzyCompare(v.x1, x1) && qFuzzyCompare(v.x2, x1 + 46)) box << v;
        QCOMPARE(spessori(box), QList<int>({4, 4, 1, 1, 1, 4}));
    }

    void righe_lineaSpessaSottoIntestazioniESullUltima() {
        const auto r = righe(5);
        const SuperficieRegistrata s = stampa(tabulato(r));
        // The headings' rule, a rule above each of the five rows, the bottom rule.
        QCOMPARE(spessori(regole_tabella(s, 1)), QList<int>({4, 4, 1, 1, 1, 4, 4}));
    }

    void tabellaSuPiuPagine_ogniBouleUnaVolta() {
        const auto r = righe(250);
        const SuperficieRegistrata s = stampa(tabulato(r));
        QVERIFY(s.pagine() >= 3);
        const QList<QStringList> pagine = boules_per_pagina(s);
        QStringList tutte;
        for (const QStringList &p : pagine) tutte += p;
        QStringList attese;
        for (int i = 1; i <= 250; ++i) attese << QStringLiteral("b%1").arg(i);
        QCOMPARE(tutte, attese);
        for (int p = 1; p <= s.pagine(); ++p) {
            const QStringList testi = s.testi(p);
            QVERIFY(testi.contains(QStringLiteral("Pagina n. %1").arg(p)));
            QVERIFY(testi.contains(QStringLiteral("Permanenza Selezionata: Alfa")));
            QVERIFY(testi.contains(QStringLiteral("Sequenza Gioco")));
            QCOMPARE(testi.contains(QStringLiteral("Boules Totali: 250")), p == 1);
            QVERIFY(!pagine[p - 1].isEmpty());
        }
        // Later pages carry no summary, so they hold more rows; their first spin
        // stands in slot 1, right under the headings, with a thick rule above.
        QVERIFY(pagine[1].size() > pagine[0].size());
        const Voce *prima = s.testo(pagine[1].first());
        const Voce *intestazione = s.testo(QStringLiteral("Boules"), 1);
        QCOMPARE(prima->pagina, 2);
        QCOMPARE(intestazione->pagina, 2);
        QCOMPARE(prima->y1 - intestazione->y1, kPassoRigaTabulato + 0.125);
        QCOMPARE(spessori(regole_tabella(s, 2)).mid(0, 3), QList<int>({4, 4, 1}));
        // Every row of a page lies above the foot's margin.
        for (const Voce &v : s.di_tipo(Tipo::Testo))
            if (v.testo.startsWith('b')) QVERIFY(v.y1 <= s.altezza_pagina() - 3);
    }

    // When the last spin is the last row that fits on a page, no page follows.
    void ultimaRigaInFondoAllaPagina_nessunaPaginaInPiu() {
        const auto lunga = righe(200);
        const int sulla_prima = int(boules_per_pagina(stampa(tabulato(lunga)))[0].size());
        const auto giuste = righe(sulla_prima);
        QCOMPARE(stampa(tabulato(giuste)).pagine(), 1);
        const auto una_in_piu = righe(sulla_prima + 1);
        const SuperficieRegistrata s = stampa(tabulato(una_in_piu));
        QCOMPARE(s.pagine(), 2);
        QCOMPARE(boules_per_pagina(s)[1], QStringList({QStringLiteral("b%1").arg(sulla_prima + 1)}));
    }
};

QTEST_APPLESS_MAIN(TestStampaMetodo)
#include "test_stampa_metodo.moc"
