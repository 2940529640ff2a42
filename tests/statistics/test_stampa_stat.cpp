// The printed statistics driven from the window: what the page takes from the
// labels, nothing at all before a permanence is chosen, a printer that fails,
// and the PDF written where the system has no printer, read back.
#include <QApplication>
#include <QPrinterInfo>
#include <QtTest>

#include "ambiente_finestre.h"
#include "chances_stat.h"
#include "form_menu.h"
#include "form_stat.h"
#include "mdiform1.h"
#include "pdf_prova.h"
#include "percorsi.h"
#include "permanenza.h"
#include "stampante_finta.h"

using namespace dq;
using namespace dq::piattaforma;
using Tipo = SuperficieRegistrata::Tipo;

class TestStampaStat : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    // The program started, the statistics opened from the operating menu and,
    // when `nome` is given, that permanence chosen in the list.
    form_stat *apri(const QString &nome = {}) {
        Permanenza p;
        p.intestazione = {"alfa", QString::fromUtf8("Saint-Vincent"), "3", "12/05/15"};
        for (int n : {7, 7, 7, 1, 2, 36}) p.righe.push_back({int(p.righe.size()) + 1, n});
        if (!scrivi_permanenza(percorso_permanenza("alfa"), p)) return nullptr;
        MDIForm1::carica()->show();
        QTest::mouseClick(Finestre::istanza().get<form_menu>()->cmdmenuoprationelle[1], Qt::LeftButton);
        auto *s = Finestre::istanza().se_aperta<form_stat>();
        if (!s || nome.isEmpty()) return s;
        s->Frame5_Click();
        for (int i = 0; i < s->ListView1->righe(); ++i)
            if (s->ListView1->testo(i, 0) == nome) {
                QTest::mouseClick(s->ListView1->viewport(), Qt::LeftButton, {},
                                  s->ListView1->visualItemRect(s->ListView1->riga(i)).center());
                return s;
            }
        return nullptr;
    }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    void stampa_leEtichetteMostrate() {
        StampanteFinta stampante;
        Installa g_(&stampante);
        auto *s = apri("alfa");
        QVERIFY(s);
        QCOMPARE(s->lblperm[4]->text(), QString("6"));
        // What a label shows is what the page prints, whatever it holds.
        s->lblfreq[kChNassa]->setText("99");
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        QCOMPARE(stampante.nomi, QStringList({"Ricerche Statistiche"}));
        const auto *d = stampante.ultimo();
        QCOMPARE(d->pagine(), 1);
        QVERIFY(amb->msg.visti.isEmpty());
        QVERIFY(!QApplication::overrideCursor());

        // The permanence block: labels beside their values.
        const QStringList t = d->testi();
        const auto blocco = t.mid(t.indexOf("Permanenza"), 10);
        QCOMPARE(blocco, QStringList({"Permanenza", QString::fromUtf8("Casinò di"), "alfa", "Saint-Vincent", "Data",
                                      "Tavolo", "N. Boules", "12/05/15", "3", "6"}));
        // Each chance's three figures on the line of its name.
        const auto voci = d->di_tipo(Tipo::Testo);
        for (int k = 0; k < kChances; ++k) {
            const auto *nome = d->testo(s->lblnome[std::size_t(k)]->text());
            QVERIFY(nome);
            QStringList riga;
            for (const auto &v : voci)
                if (v.y1 == nome->y1 && v.carattere.dimensione == 12) riga << v.testo;
            const auto i = std::size_t(k);
            QCOMPARE(riga, QStringList({s->lblritardo[i]->text(), s->lblfreq[i]->text(), s->lblritst[i]->text()}));
        }
        QCOMPARE(s->lblritardo[kChRosso]->text() + s->lblfreq[kChRosso]->text() + s->lblritst[kChRosso]->text(),
                 QString("051"));

        // A second click prints the same page again.
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        QCOMPARE(stampante.documenti.size(), 2);
        QCOMPARE(stampante.documenti[1]->testi(), t);
        QCOMPARE(stampante.documenti[1]->di_tipo(Tipo::Linea).size(), d->di_tipo(Tipo::Linea).size());
    }

    void senzaPermanenza_nulla() {
        StampanteFinta stampante;
        Installa g_(&stampante);
        auto *s = apri();
        QVERIFY(s);
        QVERIFY(s->lblperm[0]->text().isEmpty());
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        QVERIFY(stampante.documenti.isEmpty());
        QVERIFY(amb->msg.visti.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void stampanteCheFallisce_messaggio() {
        StampanteFinta stampante;
        stampante.esito = {false, {}, QStringLiteral("La stampante \"Ufficio\" non ha accettato la stampa.")};
        Installa g_(&stampante);
        auto *s = apri("alfa");
        QVERIFY(s);
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains("Stampa non riuscita"));
        QVERIFY(amb->msg.ultimo().contains("Ufficio"));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(s->lblperm[0]->text(), QString("alfa"));
    }

    // No printer on the system: one page as a PDF in the program folder,
    // with the 24 chances and their figures, each on the line of its name.
    void senzaStampante_pdfLetto() {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this system has a default printer");
        auto *s = apri("alfa");
        QVERIFY(s);
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        const QStringList pdf = QDir(amb->cartella.cartella()).entryList({"Ricerche Statistiche *.pdf"});
        QCOMPARE(pdf.size(), 1);
        const QString percorso = amb->cartella.percorso(pdf.first());
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains(QDir::toNativeSeparators(percorso)));
        QCOMPARE(prova::pagine_pdf(percorso), 1);
        const QString testo = prova::testo_pdf(percorso);
        for (const QString x : {"Durireva Quintaro 2015", "Ricerche Statistiche", "Chance Semplici", "Chance Doppie",
                                "Puntate Speciali", "Ritardo Storico", "Saint-Vincent", "N. Boules", "12/05/15"})
            QVERIFY2(testo.contains(x), qPrintable(x + "\n" + testo));
        QVERIFY2(testo.contains(QString::fromUtf8("Casinò di")), qPrintable(testo));
        for (int k = 0; k < kChances; ++k) {
            const auto i = std::size_t(k);
            const QString riga = QRegularExpression::escape(s->lblnome[i]->text()) + "\\s+" +
                                 s->lblritardo[i]->text() + "\\s+" + s->lblfreq[i]->text() + "\\s+" +
                                 s->lblritst[i]->text() + "\\s*$";
            QRegularExpression re(riga, QRegularExpression::MultilineOption);
            QVERIFY2(re.match(testo).hasMatch(), qPrintable(riga + "\n" + testo));
        }
        QVERIFY(!testo.contains("Pagina n."));
    }
};

QTEST_MAIN(TestStampaStat)
#include "test_stampa_stat.moc"
