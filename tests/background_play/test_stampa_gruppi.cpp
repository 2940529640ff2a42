// Background play's two printouts driven from the window: what they read (the
// page on screen, the summary, the detail list in its shown order), that
// printing moves no selection, the PDF written where the system has no
// printer, and the pages on the printer's own paper.
#include <QtTest>
#include <random>

#include "ambiente_finestre.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "gioco_prova.h"
#include "mdiform1.h"
#include "pdf_prova.h"
#include "permanenza.h"
#include "permanenza_prova.h"
#include "stampa_prova.h"
#include "stampante_finta.h"

using namespace dq;
using namespace dq::piattaforma;
using Tipo = SuperficieRegistrata::Tipo;

namespace {

Permanenza permanenza(const std::vector<int> &numeri) {
    return prova::permanenza_numerata(numeri, {"prova", QString::fromUtf8("Saint-Vincent"), "7", "07/03/15"});
}

// Numbers with repeats, so that groups end delays of several lengths.
std::vector<int> sequenza(int quante) { return prova::sequenza_ripetuta(quante); }

// A long run of spins with delays of many lengths (a fixed seed).
std::vector<int> casuali(int quante) {
    std::minstd_rand g(7);
    std::vector<int> v;
    for (int i = 0; i < quante; ++i) v.push_back(int(g() % 37));
    return v;
}

}  // namespace

class TestStampaGruppi : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    form_gruppi *apri(const std::vector<int> &numeri) { return prova::apri_gioco(*amb, permanenza(numeri)); }

    static void seleziona(form_gruppi *g, int riga) {
        auto *t = g->MSFlexGrid2;
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(riga, 5)).center());
    }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    void tabella_leggeLaPaginaMostrata() {
        StampanteFinta stampante;
        Installa g_(&stampante);
        auto *g = apri(sequenza(25));
        QVERIFY(g);
        QVERIFY(g->Command5->isEnabled());
        g->VScroll1->setValue(11);
        g->Command5->click();
        QCOMPARE(stampante.nomi, QStringList({"Tabella Boules"}));
        auto *s = stampante.ultimo();
        const QStringList t = s->testi();
        // The permanence header and the count.
        for (const QString x : {"prova", "Saint-Vincent", "7", "07/03/15", "25", "RA", "RS", "Pagina n. 1"})
            QVERIFY2(t.contains(x), qPrintable(x));
        // Spins 11 to 20, in the column of their colour.
        QStringList numeri;
        for (int r = 1; r < g->MSFlexGrid2->righe(); ++r)
            for (int c = 0; c < 3; ++c)
                if (!g->MSFlexGrid2->testo(r, c).isEmpty()) numeri << g->MSFlexGrid2->testo(r, c);
        QCOMPARE(numeri.size(), 10);
        int dopo = t.indexOf("S2");  // end of the code row
        for (const QString &n : numeri) {
            const int i = t.indexOf(n, dopo + 1);
            QVERIFY2(i > dopo, qPrintable(n));
            dopo = i;
        }
        // One dot per non-empty cell after the first three columns.
        int pieni = 0;
        for (int r = 1; r < g->MSFlexGrid2->righe(); ++r)
            for (int c = 3; c < 25; ++c) pieni += !g->MSFlexGrid2->testo(r, c).isEmpty();
        QCOMPARE(s->di_tipo(Tipo::Cerchio).size(), pieni);
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void ritardiParziali_nonCambianoLaStampa() {
        StampanteFinta stampante;
        Installa g_(&stampante);
        auto *g = apri(sequenza(12));
        QVERIFY(g);
        QVERIFY(!g->Check1->isChecked());
        g->Command5->click();
        g->Check1->click();
        QVERIFY(g->Check1->isChecked());
        QCOMPARE(g->MSFlexGrid2->dimensione_griglia(), 10.0);
        g->Command5->click();
        QCOMPARE(stampante.documenti.size(), 2);
        auto chiave = [](const SuperficieRegistrata &s) {
            QStringList r;
            for (const auto &v : s.voci)
                r << QString("%1 %2 %3 %4 %5 %6").arg(int(v.tipo)).arg(v.testo).arg(v.x1).arg(v.y1).arg(v.x2).arg(v.spessore);
            return r;
        };
        QCOMPARE(chiave(*stampante.documenti[1]), chiave(*stampante.documenti[0]));
    }

    // The printout reads the cells in place: the spin selected before printing
    // is still the one that a deletion removes.
    void selezionaStampaElimina_toglieLaBouleScelta() {
        StampanteFinta stampante;
        Installa g_(&stampante);
        const std::vector<int> numeri = {5, 17, 23, 8, 31, 12};
        auto *g = apri(numeri);
        QVERIFY(g);
        seleziona(g, 3);
        QCOMPARE(g->selezione_attiva, 1);
        const int riga = g->MSFlexGrid2->riga_corrente();
        const int colonna = g->MSFlexGrid2->colonna_corrente();
        const int riga1 = g->MSFlexGrid1->riga_corrente(), colonna1 = g->MSFlexGrid1->colonna_corrente();
        g->Command5->click();
        QCOMPARE(stampante.documenti.size(), 1);
        QCOMPARE(g->MSFlexGrid2->riga_corrente(), riga);
        QCOMPARE(g->MSFlexGrid2->colonna_corrente(), colonna);
        QCOMPARE(g->MSFlexGrid1->riga_corrente(), riga1);
        QCOMPARE(g->MSFlexGrid1->colonna_corrente(), colonna1);
        g->mnuelimina->trigger();
        const auto letta = leggi_permanenza(amb->cartella.percorso("permanenze/prova.prm"));
        QVERIFY(letta);
        std::vector<int> rimasti;
        for (const auto &r : letta->righe) rimasti.push_back(r.numero);
        QCOMPARE(rimasti, std::vector<int>({5, 17, 8, 31, 12}));
    }

    void dettaglio_nellOrdineMostrato() {
        StampanteFinta stampante;
        Installa g_(&stampante);
        auto *g = apri(sequenza(60));
        QVERIFY(g);
        g->cmddett[0]->click();
        QVERIFY(g->frmdettaglio->isVisible());
        QVERIFY(g->Command9->isEnabled());
        g->ListView1->sortItems(4, Qt::DescendingOrder);  // as a click on "Percentuale"
        QStringList mostrati;
        for (int i = 0; i < g->ListView1->righe(); ++i) mostrati << g->ListView1->testo(i, 2);
        QVERIFY(mostrati.size() > 2);
        g->Command9->click();
        QCOMPARE(stampante.nomi, QStringList({"Dettaglio Rosso"}));
        const QStringList t = stampante.ultimo()->testi();
        int dopo = t.indexOf("Percentuale");
        QVERIFY(dopo > 0);
        QStringList stampati;
        for (int i = 0; i < mostrati.size(); ++i) stampati << t.value(dopo + 1 + 3 * i);
        QCOMPARE(stampati, mostrati);
        for (int i = 0; i < 4; ++i) QVERIFY(t.contains(g->lbltipo[i]->text()));
    }

    void stampanteCheFallisce_messaggio() {
        StampanteFinta stampante;
        stampante.fallisce(QStringLiteral("La stampante \"Ufficio\" non ha accettato la stampa."));
        Installa g_(&stampante);
        auto *g = apri(sequenza(3));
        QVERIFY(g);
        g->Command5->click();
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains("Stampa non riuscita"));
        QVERIFY(amb->msg.ultimo().contains("Ufficio"));
        QCOMPARE(amb->msg.visti.last().titolo, QString("Durireva Quintaro"));
    }

    // A queue that refuses the job: "Stampa" shows the refusal and writes
    // nothing in the program folder.
    void stampanteCheRifiuta_messaggioNullaScritto() {
        prova::StampanteProva stampante;
        stampante.servizio->con_stampante("Ufficio", prova::lettera());
        stampante.servizio->esito_invio = {EsitoInvio::Stato::Rifiutata, {}};
        auto *g = apri(sequenza(12));
        QVERIFY(g);
        const QStringList prima = QDir(amb->cartella.cartella()).entryList(QDir::Files);
        g->Command5->click();
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), QString::fromUtf8("Stampa non riuscita: non è stato stampato nulla.\n\n"
                                                      "La stampante \"Ufficio\" non ha accettato la stampa."));
        QCOMPARE(QDir(amb->cartella.cartella()).entryList(QDir::Files), prima);
    }

    // No printer on the system: both printouts become PDFs in the program
    // folder, and the message names the file.
    void senzaStampante_pdfLetto() {
        prova::StampanteProva stampante;  // a print service with no default printer
        auto *g = apri(sequenza(14));
        QVERIFY(g);
        g->Command5->click();
        const QStringList pdf = QDir(amb->cartella.cartella()).entryList({"Tabella Boules *.pdf"});
        QCOMPARE(pdf.size(), 1);
        const QString percorso = amb->cartella.percorso(pdf.first());
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY2(amb->msg.ultimo().contains(QDir::toNativeSeparators(percorso)), qPrintable(amb->msg.ultimo()));
        const QString testo = prova::testo_pdf(percorso);
        for (const QString x : {"Durireva Quintaro 2015", "Pagina n. 1", "Permanenza", "Saint-Vincent", "N. Boules",
                                "RA", "RS", "1D", "2D", "3D", "DX", "SX", "D1", "S2", "Ps"})
            QVERIFY2(testo.contains(x), qPrintable(x + "\n" + testo));
        // The whole code row on one line, in order.
        QVERIFY2(QRegularExpression("R\\s+0\\s+N\\s+P\\s+D\\s+Ps\\s+M\\s+1D.*S1\\s+S2").match(testo).hasMatch(),
                 qPrintable(testo));

        g->cmddett[2]->click();
        g->Command9->click();
        const QStringList det = QDir(amb->cartella.cartella()).entryList({"Dettaglio Nero *.pdf"});
        QCOMPARE(det.size(), 1);
        const QString testo2 = prova::testo_pdf(amb->cartella.percorso(det.first()));
        for (const QString x : {"Durireva Quintaro 2015", "Tipologia", "Analizzata", "Nero", "Ritardo Storico",
                                "Frequenza del Ritardo", "Percentuale", "Pagina n. 1"})
            QVERIFY2(testo2.contains(x), qPrintable(x + "\n" + testo2));
        QCOMPARE(amb->msg.visti.size(), 2);
    }

    // On the printer's own paper, Letter, A4, A5 or Legal: both printouts stand inside its
    // printable area with the page number at the foot of every page, the
    // summary ("RS") below the spin table, and the detail's list, longer than
    // a page but on Legal, going on over the next one with every row once.
    void cartaDellaStampante_tuttoNelFoglio_data() {
        QTest::addColumn<QPageLayout>("pagina");
        QTest::addColumn<bool>("piu_pagine");  // the detail's list goes on over a page
        QTest::newRow("Letter") << prova::lettera(18) << true;
        QTest::newRow("A4") << prova::a4(12) << true;
        QTest::newRow("A5") << prova::a5() << true;
        QTest::newRow("Legal") << prova::legale(18) << false;
    }
    void cartaDellaStampante_tuttoNelFoglio() {
        QFETCH(QPageLayout, pagina);
        QFETCH(bool, piu_pagine);
        prova::StampanteProva stampante;
        QTemporaryDir copie;
        stampante.servizio->con_stampante("Ufficio", pagina);
        stampante.servizio->cartella_copie = copie.path();
        auto *g = apri(casuali(3000));
        QVERIFY(g);
        g->Command5->click();
        g->cmddett[1]->click();
        g->Command9->click();
        QVERIFY2(amb->msg.visti.isEmpty(), qPrintable(amb->msg.ultimo()));
        QCOMPARE(stampante.servizio->copie.size(), 2);
        for (const QString &pdf : stampante.servizio->copie) {
            const auto c = prova::contenuto_pdf(pdf);
            // The summary's row names stand right of the 25 columns too.
            QVERIFY2(prova::fuori_area(c, pagina).isEmpty(), qPrintable(prova::fuori_area(c, pagina).join('\n')));
            for (int p = 1; p <= c.fogli.size(); ++p) QVERIFY(prova::numero_pagina(c, p));
        }
        const auto tabella = prova::contenuto_pdf(stampante.servizio->copie[0]);
        QCOMPARE(tabella.fogli.size(), 1);
        QVERIFY(tabella.testi(1).contains("RS"));
        const auto dettaglio = prova::contenuto_pdf(stampante.servizio->copie[1]);
        QCOMPARE(dettaglio.fogli.size() >= 2, piu_pagine);
        QStringList percentuali;
        for (int p = 1; p <= dettaglio.fogli.size(); ++p)
            percentuali << dettaglio.testi(p).filter(QRegularExpression("^\\d+,\\d\\d$"));
        QCOMPARE(percentuali.size(), g->ListView1->righe());
    }
};

QTEST_MAIN(TestStampaGruppi)
#include "test_stampa_gruppi.moc"
