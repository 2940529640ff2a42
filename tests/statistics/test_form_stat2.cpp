// The multiple-chance window driven offscreen from the statistics window's
// family buttons: the tab of each family, the views with their shades and
// bands, the sorts, the way back and a pass that fails.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "ambiente_finestre.h"
#include "colori_stat.h"
#include "disegno.h"
#include "famiglie.h"
#include "finestre_prova.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "form_stat.h"
#include "form_stat2.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "permanenza.h"
#include "permanenza_prova.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

Permanenza permanenza(const std::vector<int> &numeri, const QString &nome) {
    return prova::permanenza_numerata(numeri, {nome, "Sanremo", "3", "12/05/15"});
}

const std::vector<int> kSette = {7, 7, 7, 1, 2, 36};

QStringList colonna(Griglia *g, int c) {
    QStringList v;
    for (int r = 1; r < g->righe(); ++r) v << g->testo(r, c);
    return v;
}

QStringList riga(Griglia *g, int r) {
    QStringList v;
    for (int c = 0; c < g->colonne(); ++c) v << g->testo(r, c);
    return v;
}

QList<std::uint32_t> colori(Griglia *g, int c) {
    QList<std::uint32_t> v;
    for (int r = 1; r < g->righe(); ++r) v << g->colore_sfondo(r, c);
    return v;
}

}  // namespace

class TestFormStat2 : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    void scrivi(const QString &nome, const std::vector<int> &numeri) {
        QVERIFY(scrivi_permanenza(percorso_permanenza(nome), permanenza(numeri, nome)));
    }

    // The statistics window from the operating menu, `nome` chosen in its list.
    form_stat *statistiche(const QString &nome) {
        MDIForm1::carica()->show();
        Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(1);
        auto *s = Finestre::istanza().se_aperta<form_stat>();
        if (!s) return nullptr;
        s->Frame5_Click();
        for (int i = 0; i < s->ListView1->righe(); ++i)
            if (s->ListView1->testo(i, 0) == nome) {
                s->ListView1->setCurrentItem(s->ListView1->riga(i));
                s->ListView1_Click();
                return s;
            }
        return nullptr;
    }

    form_stat2 *famiglia(form_stat *s, int bottone) {
        QTest::mouseClick(s->Command1[std::size_t(bottone)], Qt::LeftButton);
        return Finestre::istanza().se_aperta<form_stat2>();
    }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    // Each family button opens its own tab, its grid filled in natural order;
    // tab 1 is already the selected one after loading and is still shown.
    void ogniBottone_laSuaScheda_data() {
        QTest::addColumn<int>("bottone");
        QTest::addColumn<QString>("didascalia");
        QTest::addColumn<QString>("intestazione");
        QTest::addColumn<int>("righe");
        QTest::addColumn<QStringList>("prima");
        QTest::newRow("Sestine") << 0 << "Sestine" << "Sestina" << 12 << QStringList({"1/6", "1", "2", "3"});
        QTest::newRow("Carre") << 1 << QString::fromUtf8("Carrè") << QString::fromUtf8("Carrè") << 24
                               << QStringList({"0/3", "1", "2", "3"});
        QTest::newRow("Terzine") << 2 << "Terzine" << "Terzine" << 15 << QStringList({"0,1,2", "1", "2", "3"});
        QTest::newRow("Cavalli") << 3 << "Cavalli" << "Cavalli" << 61 << QStringList({"0/1", "2", "1", "3"});
        QTest::newRow("Pieni") << 4 << "Numeri" << "Numeri Pieni" << 38 << QStringList({"0", "6", "0", "0"});
        QTest::newRow("Finali") << 5 << "Finali" << "Finale" << 11 << QStringList({"0,10,20,30", "6", "0", "0"});
        QTest::newRow("Serie") << 6 << "Serie Speciali" << "Serie" << 7
                               << QStringList({"2,4,15,19,21,32", "1", "1", "4"});
    }
    void ogniBottone_laSuaScheda() {
        QFETCH(int, bottone);
        QFETCH(QString, didascalia);
        QFETCH(QString, intestazione);
        QFETCH(int, righe);
        QFETCH(QStringList, prima);
        scrivi("alfa", kSette);
        auto *s = statistiche("alfa");
        QVERIFY(s);
        auto *w = famiglia(s, bottone);
        QVERIFY(w);
        QVERIFY(w->visibile());
        QVERIFY(!s->visibile());
        QCOMPARE(w->windowTitle(), QString("Ricerche Statistiche - Chance Multiple"));
        QCOMPARE(w->TabStrip1->selezionata(), bottone + 1);
        QCOMPARE(w->Command1[0]->text(), didascalia);
        auto *g = w->MSFlexGrid1;
        QCOMPARE(g->righe(), righe);
        QCOMPARE(riga(g, 0), QStringList({intestazione, "Ritardo", "Frequenza", "Ritardo Storico"}));
        QCOMPARE(riga(g, 1), prima);
        QCOMPARE(g->verticalScrollBar()->value(), 0);
        for (int i = 0; i < 5; ++i) QCOMPARE(w->lblperm[std::size_t(i)]->text(), s->lblperm[std::size_t(i)]->text());
        QVERIFY(w->Command3->isEnabled());
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void vista_sfumatureEFasce() {
        // 130 zeros, then 36: number 36 and the others at 130 (band 120-150).
        std::vector<int> spin(130, 0);
        spin.push_back(36);
        scrivi("zeri", spin);
        auto *s = statistiche("zeri");
        QVERIFY(s);
        auto *w = famiglia(s, 3);  // splits
        QVERIFY(w);
        auto *g = w->MSFlexGrid1;
        QCOMPARE(g->colore_sfondo(1, 0), 0xDDFFFDu);
        QCOMPARE(g->colore_sfondo(60, 0), 0xDDFF87u);
        // Numbers: 1..35 at 131 (light red), 0 at 1 (white), 36 at 0.
        w->TabStrip1->seleziona(5);
        QCOMPARE(g->righe(), 38);
        QCOMPARE(g->testo(1, 0), QString("0"));
        QCOMPARE(g->testo(37, 0), QString("36"));
        QCOMPARE(w->ordine_gruppi().front(), 37);
        QCOMPARE(w->ordine_gruppi().back(), 1);
        QCOMPARE(g->testo(2, 1), QString("131"));
        QCOMPARE(g->colore_sfondo(2, 1), 0x8080FFu);
        QCOMPARE(g->colore_sfondo(1, 1), 0xFFFFFFu);
        // Wheel sectors: 130 zeros then 36 hit sector 3; the others stand at 131, green.
        w->TabStrip1->seleziona(7);
        QCOMPARE(g->righe(), 7);
        QCOMPARE(g->testo(1, 1), QString("131"));
        QCOMPARE(g->colore_sfondo(1, 1), 0x00FF00u);
        // From 7 rows back to the 60 splits, coloured again.
        w->TabStrip1->seleziona(4);
        QCOMPARE(g->righe(), 61);
        QCOMPARE(g->colore_sfondo(60, 0), 0xDDFF87u);
    }

    // A wheel sector at 35 is light red in the view (32-39) and green after
    // any sort (20-29).
    void serieSpeciali_fasciaDellaVistaEDellOrdinamento() {
        scrivi("zeri", std::vector<int>(35, 0));
        auto *s = statistiche("zeri");
        QVERIFY(s);
        auto *w = famiglia(s, 6);
        QVERIFY(w);
        auto *g = w->MSFlexGrid1;
        QCOMPARE(g->testo(1, 1), QString("35"));
        QCOMPARE(colori(g, 1), QList<std::uint32_t>(6, 0x8080FF));
        QTest::mouseClick(w->Command1[1], Qt::LeftButton);
        QCOMPARE(colori(g, 1), QList<std::uint32_t>(6, 0x00FF00));
        // A new view of the family takes its own band again.
        w->TabStrip1->seleziona(7);
        QCOMPARE(colori(g, 1), QList<std::uint32_t>(6, 0x8080FF));
    }

    // Sixains of 7, 7, 7, 1, 2, 36 sorted: equal keys where the exchange sort
    // puts them, the label column keeping each row's shade; the natural-order
    // button gives the members back in order.
    void ordinamenti_scambiENaturale() {
        scrivi("alfa", kSette);
        auto *s = statistiche("alfa");
        QVERIFY(s);
        auto *w = famiglia(s, 0);
        QVERIFY(w);
        auto *g = w->MSFlexGrid1;
        const QStringList naturale = colonna(g, 0);
        const auto sfumature = colori(g, 0);
        const QStringList intestazione = riga(g, 0);
        QTest::mouseClick(w->Command1[1], Qt::LeftButton);
        QCOMPARE(w->TabStrip1->tag, QString("1"));
        QCOMPARE(colonna(g, 0).join(' '), QString("10/15 13/18 16/21 19/24 22/27 25/30 28/33 7/12 4/9 1/6 31/36"));
        QCOMPARE(colonna(g, 1).join(' '), QString("6 6 6 6 6 6 6 3 3 1 0"));
        QCOMPARE(riga(g, 10), QStringList({"1/6", "1", "2", "3"}));
        QCOMPARE(colori(g, 0), sfumature);
        QCOMPARE(riga(g, 0), intestazione);
        QTest::mouseClick(w->Command1[2], Qt::LeftButton);
        const QStringList per_frequenza = colonna(g, 0);
        QCOMPARE(per_frequenza.join(' '), QString("4/9 7/12 1/6 31/36 13/18 16/21 19/24 22/27 25/30 28/33 10/15"));
        // The same from another sort first: every sort starts from natural order.
        QTest::mouseClick(w->Command1[3], Qt::LeftButton);
        QCOMPARE(colonna(g, 0).join(' '), QString("31/36 1/6 7/12 10/15 13/18 16/21 19/24 22/27 25/30 28/33 4/9"));
        QTest::mouseClick(w->Command1[2], Qt::LeftButton);
        QCOMPARE(colonna(g, 0), per_frequenza);
        QTest::mouseClick(w->Command1[0], Qt::LeftButton);
        QCOMPARE(colonna(g, 0), naturale);
        // Another tab and back: natural order.
        QTest::mouseClick(w->Command1[1], Qt::LeftButton);
        w->TabStrip1->seleziona(2);
        w->TabStrip1->seleziona(1);
        QCOMPARE(colonna(g, 0), naturale);
        QCOMPARE(w->TabStrip1->tag, QString("1"));
    }

    void pulsanti_nonDerivano() {
        scrivi("alfa", kSette);
        auto *s = statistiche("alfa");
        QVERIFY(s);
        auto *w = famiglia(s, 0);
        QVERIFY(w);
        QList<int> sestine;
        for (auto *b : w->Command1) sestine << b->x();
        w->TabStrip1->seleziona(2);
        for (int i = 0; i < 4; ++i) QCOMPARE(w->Command1[std::size_t(i)]->x(), sestine[i] - px(125));
        w->TabStrip1->seleziona(6);
        w->TabStrip1->seleziona(4);
        w->TabStrip1->seleziona(1);
        for (int i = 0; i < 4; ++i) QCOMPARE(w->Command1[std::size_t(i)]->x(), sestine[i]);
        // The sort buttons stand over the grid's columns, for both grid widths.
        for (int tab : {1, 2}) {
            w->TabStrip1->seleziona(tab);
            auto *g = w->MSFlexGrid1;
            for (int c = 1; c < 4; ++c) {
                const int colonna = g->x() + g->frameWidth() + g->columnViewportPosition(c);
                QVERIFY2(std::abs(w->Command1[std::size_t(c)]->x() - colonna) <= 2, qPrintable(QString::number(tab)));
            }
        }
    }

    void esci_tornaAlleStatisticheEStesseCifre() {
        scrivi("alfa", kSette);
        auto *s = statistiche("alfa");
        QVERIFY(s);
        QStringList prima;
        for (auto *l : s->lblritardo) prima << l->text();
        auto *w = famiglia(s, 4);
        QVERIFY(w);
        const QStringList pieni = colonna(w->MSFlexGrid1, 1);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!form_caricata("form_stat2"));
        QVERIFY(s->visibile());
        QStringList dopo;
        for (auto *l : s->lblritardo) dopo << l->text();
        QCOMPARE(dopo, prima);
        QCOMPARE(s->lblperm[0]->text(), QString("alfa"));
        // Opening again gives the same figures.
        w = famiglia(s, 4);
        QVERIFY(w);
        QCOMPARE(colonna(w->MSFlexGrid1, 1), pieni);
    }

    // The permanence vanished after the statistics were shown: one message,
    // no multiple-chance window, the statistics window as it was.
    void passataFallita_chiudeEMostraLeStatistiche() {
        scrivi("alfa", kSette);
        auto *s = statistiche("alfa");
        QVERIFY(s);
        QVERIFY(QFile::remove(percorso_permanenza("alfa")));
        QTest::mouseClick(s->Command1[0], Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains("alfa.prm"));
        QVERIFY(!form_caricata("form_stat2"));
        QVERIFY(s->visibile());
        QCOMPARE(s->lblperm[4]->text(), QString("6"));
    }

    // From the table: the spins played reach this window too; none means none.
    void dalTavolo_limiteAncheQui_data() {
        QTest::addColumn<int>("giocate");
        QTest::newRow("nessuna") << 0;
        QTest::newRow("4") << 4;
    }
    void dalTavolo_limiteAncheQui() {
        QFETCH(int, giocate);
        scrivi("partita", kSette);
        MDIForm1::carica()->show();
        prova::finta("Form_tavolo")->nascondi();
        auto *s = Finestre::istanza().get<form_stat>();
        QVERIFY(s->consegna_da_tavolo(percorso_permanenza("partita"), {"partita", "Sanremo", "3", "12/05/15"},
                                      giocate));
        auto *w = famiglia(s, 4);
        QVERIFY(w);
        QCOMPARE(w->lblperm[4]->text(), QString::number(giocate));
        int colpi = 0;
        for (const QString &f : colonna(w->MSFlexGrid1, 2)) colpi += f.toInt();
        QCOMPARE(colpi, giocate);
        if (giocate == 0) {
            QCOMPARE(colonna(w->MSFlexGrid1, 1), QStringList(37, "0"));
            QCOMPARE(colori(w->MSFlexGrid1, 1), QList<std::uint32_t>(37, 0xFFFFFF));
        } else {
            QCOMPARE(w->MSFlexGrid1->testo(8, 2), QString("3"));  // number 7: three of the four spins
        }
    }

    // With background play open the multiple-chance window keeps the focus;
    // a number picture gives it the focus, not the hidden statistics window;
    // File > Esci closes all three.
    void conGiocoAperto_fuocoEFileEsci() {
        scrivi("alfa", kSette);
        MDIForm1::carica()->show();
        QVERIFY(Finestre::istanza().get<form_menu>()->apri_perm("alfa"));
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(g);
        QTest::mouseClick(g->Command4, Qt::LeftButton);
        auto *s = Finestre::istanza().se_aperta<form_stat>();
        QVERIFY(s);
        auto *w = famiglia(s, 0);
        QVERIFY(w);
        auto *area = MDIForm1::istanza()->area;
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(g->contenitore()));
        QTRY_COMPARE(area->activeSubWindow(), qobject_cast<QMdiSubWindow *>(w->contenitore()));
        QVERIFY(!s->visibile());
        QTest::mouseClick(g->imgnum[5], Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!s->visibile());
        QCOMPARE(area->activeSubWindow(), qobject_cast<QMdiSubWindow *>(w->contenitore()));
        QCOMPARE(g->lblconta->text(), QString("6"));
        MDIForm1::istanza()->mnuexit_Click();
        QApplication::processEvents();
        QVERIFY(!form_caricata("form_stat2"));
        QVERIFY(!form_caricata("form_stat"));
        QVERIFY(!form_caricata("form_gruppi"));
        QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());
    }
};

QTEST_MAIN(TestFormStat2)
#include "test_form_stat2.moc"
