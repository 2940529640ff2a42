// The statistics window driven offscreen: its three openers, the chooser and
// its list, the 24 chances with their colours, the balance check, the ways out,
// and what a permanence that cannot be read leaves behind.
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QtTest>

#include "ambiente_finestre.h"
#include "chances_stat.h"
#include "colori_stat.h"
#include "disegno.h"
#include "doppio_clic.h"
#include "file_prova.h"
#include "finestre_prova.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "form_stat.h"
#include "form_stat2.h"
#include "lista_prova.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "permanenza.h"
#include "permanenza_prova.h"
#include "schermo_prova.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

Permanenza permanenza(const std::vector<int> &numeri, const IntestazionePerm &h) {
    return prova::permanenza_numerata(numeri, h);
}

std::vector<int> cento() {
    std::vector<int> v;
    for (int i = 1; i <= 100; ++i) v.push_back(i % 37);
    return v;
}

const std::vector<int> kSette = {7, 7, 7, 1, 2, 36};

// "delay/hits/historical" of a row as the labels show it.
QString figure(form_stat *s, int riga) {
    const auto i = std::size_t(riga);
    return s->lblritardo[i]->text() + '/' + s->lblfreq[i]->text() + '/' + s->lblritst[i]->text();
}

QStringList tutte_le_figure(form_stat *s) {
    QStringList v;
    for (int r = 0; r < kChances; ++r) v << figure(s, r);
    return v << s->lblperm[4]->text();
}

QStringList intestazione(form_stat *s) {
    QStringList v;
    for (int i = 0; i < 4; ++i) v << s->lblperm[std::size_t(i)]->text();
    return v;
}

// The colour a label really shows, away from its text.
QColor colore_visto(QWidget *w) {
    const QImage img = w->grab().toImage();
    return img.pixelColor(2, img.height() / 2);
}

}  // namespace

class TestFormStat : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    void scrivi(const QString &nome, const std::vector<int> &numeri, IntestazionePerm h = {}) {
        if (h.nome.isEmpty()) h = {nome, "Sanremo", "3", "12/05/15"};
        QVERIFY(scrivi_permanenza(percorso_permanenza(nome), permanenza(numeri, h)));
    }

    // The program started; the statistics opened from the operating menu's button.
    form_stat *dal_menu() {
        MDIForm1::carica()->show();
        auto *m = Finestre::istanza().get<form_menu>();
        QTest::mouseClick(m->cmdmenuoprationelle[1], Qt::LeftButton);
        return Finestre::istanza().se_aperta<form_stat>();
    }

    // Opens the list pop-up and clicks the row of permanence `nome`.
    static bool scegli(form_stat *s, const QString &nome) {
        s->Frame5_Click();
        for (int i = 0; i < s->ListView1->righe(); ++i)
            if (s->ListView1->testo(i, 0) == nome) {
                auto *riga = s->ListView1->riga(i);
                QTest::mouseClick(s->ListView1->viewport(), Qt::LeftButton, {},
                                  s->ListView1->visualItemRect(riga).center());
                return true;
            }
        return false;
    }

    form_gruppi *apri_gioco(const QString &file) {
        MDIForm1::carica()->show();
        if (!Finestre::istanza().get<form_menu>()->apri_perm(file)) return nullptr;
        return Finestre::istanza().se_aperta<form_gruppi>();
    }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    // A double click on a row of the pop-up chooses it, and the second press
    // does not fall on the family button that the closing pop-up uncovers.
    void scelta_doppioClic_nonPremeIlPulsanteSotto() {
        for (int i = 0; i < 8; ++i) scrivi(QStringLiteral("perm%1").arg(i), kSette);
        auto *s = dal_menu();
        QVERIFY(s);
        s->Frame5_Click();
        auto *l = s->ListView1;
        int scelta = -1;
        QPoint dove;
        for (int i = 0; i < l->righe() && scelta < 0; ++i) {
            const QPoint p = l->visualItemRect(l->riga(i)).center();
            if (!l->viewport()->rect().contains(p)) continue;
            for (QPushButton *b : s->Command1)
                if (b->isVisible() && b->rect().contains(b->mapFrom(s, l->viewport()->mapTo(s, p)))) {
                    scelta = i;
                    dove = p;
                }
        }
        QVERIFY2(scelta >= 0, "no row lies over a family button");
        const QString nome = l->testo(scelta, 0);
        prova::doppio_clic(l->viewport(), Qt::LeftButton, dove);  // its second press is dropped before it is counted
        QApplication::processEvents();
        QCOMPARE(s->lblperm[0]->text(), nome);
        QVERIFY(!Finestre::istanza().se_aperta<form_stat2>());
        QVERIFY(s->visibile());
    }

    void dalMenu_sceltaCheLampeggia() {
        scrivi("alfa", kSette);
        auto *s = dal_menu();
        QVERIFY(s);
        QVERIFY(s->visibile());
        QCOMPARE(s->windowTitle(), QString("Ricerche Statistiche"));
        QVERIFY(!Finestre::istanza().se_aperta<form_menu>()->visibile());
        QVERIFY(MDIForm1::istanza()->Toolbar1->isHidden());
        QVERIFY(MDIForm1::istanza()->Picture1->isHidden());
        for (auto *l : s->lblperm) QVERIFY(l->text().isEmpty());
        for (int r = 0; r < kChances; ++r) QVERIFY(figure(s, r) == "//");
        // The system's own texts, blanks included.
        QCOMPARE(s->Label15->text(), QString("Sele&zionare Permanenza"));
        QCOMPARE(s->Label2_2->text(), QString("Selezionare la permanenza "));
        QCOMPARE(s->Label16->text(), QString("Verifica Equilibrio Durireva "));
        QCOMPARE(s->Label14->text(), QString("Chances Multiple,  Finali e Serie Speciali"));
        QCOMPARE(s->Command3->text(), QString("&Verifica Equilibrio Durireva"));
        QCOMPARE(s->Command7->text(), QString("&Esci"));
        const char *chances[] = {"Rosso", "Nero", "Pari", "Dispari", "Manque", "Passe"};
        for (int r = 0; r < 6; ++r) QCOMPARE(s->lblnome[std::size_t(r)]->text(), QString(chances[r]));
        QCOMPARE(s->lblnome[kChSettoreSX2]->text(), QString("Settore SX2"));
        QVERIFY(s->Command6->isEnabled());
        QCOMPARE(s->Command6->text(), QString("Stampa T&abulato"));
        // The chooser blinks light yellow and red every 500 ms.
        QVERIFY(s->Timer1.isActive());
        QCOMPARE(s->Timer1.interval(), 500);
        QCOMPARE(sfondo_di(s->Frame5), qint64(0xC0FFFF));
        s->Timer1_Timer();
        QCOMPARE(sfondo_di(s->Frame5), qint64(0x0000FF));
        QCOMPARE(colore_visto(s->Frame5), colore_vb(0x0000FF));
        s->Timer1_Timer();
        QCOMPARE(sfondo_di(s->Frame5), qint64(0xC0FFFF));
        // Nothing chosen yet: the family buttons and the balance check do nothing.
        for (auto *b : s->Command1) QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(s->Command3, Qt::LeftButton);
        QVERIFY(s->Frame7->isHidden());
        QVERIFY(!form_caricata("form_stat2"));
        QVERIFY(s->visibile());
        // The access key of the chooser's caption reaches the hidden button,
        // which opens the list as a click on the chooser does.
        QCOMPARE(s->Label15->buddy(), s->Command2);
        QTest::mouseClick(s->Command2, Qt::LeftButton);
        QVERIFY(s->Frame6->isVisible());
        QTRY_VERIFY(prova::sullo_schermo(s->Frame6));  // drawn, though shown while frozen
        QTRY_VERIFY(prova::sullo_schermo(s->ListView1));
        QCOMPARE(s->ListView1->righe(), 1);
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void scelta_mostraLaPermanenzaEDueScelte() {
        scrivi("alfa", kSette, {"alfa", "Sanremo", "3", "12/05/15"});
        scrivi("beta", cento(), {"beta", "Venezia", "1", "01/04/15"});
        auto *s = dal_menu();
        QVERIFY(s);
        QTest::mouseClick(s->Label15, Qt::LeftButton);
        QVERIFY(s->Frame6->isVisible());
        QVERIFY(scegli(s, "alfa"));
        QCOMPARE(intestazione(s), QStringList({"alfa", "Sanremo", "12/05/15", "3"}));
        QCOMPARE(s->lblperm[4]->text(), QString("6"));
        QVERIFY(s->Frame6->isHidden());
        QVERIFY(!s->Timer1.isActive());
        QCOMPARE(sfondo_di(s->Frame5), qint64(0xC0FFFF));
        QCOMPARE(s->Label15->text(), QString("Cambiare Permanen&za"));
        QCOMPARE(figure(s, kChRosso), QString("0/5/1"));
        QCOMPARE(figure(s, kChNero), QString("1/1/4"));
        QCOMPARE(figure(s, kChManque), QString("1/5/0"));
        QCOMPARE(figure(s, kChPasse), QString("0/1/5"));
        QCOMPARE(figure(s, kChLaterali2), QString("3/2/0"));
        QCOMPARE(figure(s, kChSettoreSX1), QString("3/3/0"));
        // Another choice replaces everything.
        QVERIFY(scegli(s, "beta"));
        QCOMPARE(intestazione(s), QStringList({"beta", "Venezia", "01/04/15", "1"}));
        QCOMPARE(s->lblperm[4]->text(), QString("100"));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void lista_tastiEOrdinamento() {
        scrivi("alfa", kSette, {"alfa", "Sanremo", "3", "12/05/15"});
        scrivi("beta", kSette, {"beta", "Venezia", "1", "01/06/15"});
        scrivi("gamma", kSette, {"gamma", "Campione", "2", "30/01/15"});
        auto *s = dal_menu();
        QVERIFY(s);
        s->Frame5_Click();
        // Esc closes the pop-up and changes nothing else.
        QTest::keyClick(s->ListView1, Qt::Key_Escape);
        QVERIFY(s->Frame6->isHidden());
        QVERIFY(s->lblperm[0]->text().isEmpty());
        QVERIFY(s->Timer1.isActive());
        // Dates sort as texts, day first; each column keeps its own direction.
        auto colonna = [s](int c) {
            QStringList v;
            for (int i = 0; i < s->ListView1->righe(); ++i) v << s->ListView1->testo(i, c);
            return v;
        };
        s->Frame5_Click();
        s->ListView1->header()->sectionClicked(2);
        QCOMPARE(colonna(2), QStringList({"01/06/15", "12/05/15", "30/01/15"}));
        s->ListView1->header()->sectionClicked(0);
        QCOMPARE(colonna(0), QStringList({"alfa", "beta", "gamma"}));
        s->ListView1->header()->sectionClicked(2);
        QCOMPARE(colonna(2), QStringList({"30/01/15", "12/05/15", "01/06/15"}));
        // Enter takes the selected row as a click does.
        s->ListView1->setCurrentItem(s->ListView1->riga(0));
        QTest::keyClick(s->ListView1, Qt::Key_Return);
        QCOMPARE(s->lblperm[0]->text(), QString("gamma"));
        QVERIFY(s->Frame6->isHidden());
    }

    void archivioVuoto_laListaSoloSiChiude() {
        auto *s = dal_menu();
        QVERIFY(s);
        s->Frame5_Click();
        QCOMPARE(s->ListView1->righe(), 0);
        QTest::mouseClick(s->ListView1->viewport(), Qt::LeftButton);
        QVERIFY(s->Frame6->isHidden());
        s->Frame5_Click();
        QTest::keyClick(s->ListView1, Qt::Key_Return);
        QVERIFY(s->Frame6->isHidden());
        QVERIFY(s->lblperm[0]->text().isEmpty());
        QVERIFY(s->Timer1.isActive());
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // A permanence gone since it was listed, or damaged: one message naming the
    // file, and the labels, the limit and the chooser as they were.
    void sceltaIlleggibile_nienteCambia_data() {
        QTest::addColumn<bool>("sparita");
        QTest::addColumn<QString>("nel_messaggio");
        QTest::newRow("sparita") << true << "gamma.prm";
        QTest::newRow("numero fuori intervallo") << false << "riga 3";
    }
    void sceltaIlleggibile_nienteCambia() {
        QFETCH(bool, sparita);
        QFETCH(QString, nel_messaggio);
        scrivi("alfa", kSette);
        scrivi("gamma", kSette);
        auto *s = dal_menu();
        QVERIFY(s);
        if (sparita)
            QVERIFY(QFile::remove(percorso_permanenza("gamma")));
        else
            prova::scrivi_file(percorso_permanenza("gamma"), "\"gamma\",\"C\",\"1\",\"01/01/15\"\r\n1,5\r\n2,37\r\n");
        // Before any choice: the chooser keeps blinking.
        QVERIFY(scegli(s, "gamma"));
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY2(amb->msg.ultimo().contains("gamma.prm") && amb->msg.ultimo().contains(nel_messaggio),
                 qPrintable(amb->msg.ultimo()));
        QVERIFY(s->lblperm[0]->text().isEmpty());
        QVERIFY(s->Timer1.isActive());
        QCOMPARE(s->Label15->text(), QString("Sele&zionare Permanenza"));
        // After a good choice: everything stays as that choice left it.
        QVERIFY(scegli(s, "alfa"));
        const QStringList prima = tutte_le_figure(s);
        const QStringList testa = intestazione(s);
        QVERIFY(scegli(s, "gamma"));
        QCOMPARE(amb->msg.visti.size(), 2);
        QCOMPARE(tutte_le_figure(s), prima);
        QCOMPARE(intestazione(s), testa);
        QCOMPARE(s->percorso(), percorso_permanenza("alfa"));
        QCOMPARE(s->Label15->text(), QString("Cambiare Permanen&za"));
        QVERIFY(!s->Timer1.isActive());
    }

    void nessunoSpin_tuttoZeroEBianco() {
        scrivi("vuota", {});
        auto *s = dal_menu();
        QVERIFY(s);
        QVERIFY(scegli(s, "vuota"));
        for (int r = 0; r < kChances; ++r) {
            QCOMPARE(figure(s, r), QString("0/0/0"));
            QCOMPARE(sfondo_di(s->lblritardo[std::size_t(r)]), qint64(0xFFFFFF));
        }
        QCOMPARE(s->lblperm[4]->text(), QString("0"));
        // The balance check still answers.
        QTest::mouseClick(s->Command3, Qt::LeftButton);
        QVERIFY(s->Frame7->isVisible());
        QCOMPARE(s->lblverifica->text(), QString("Durireva Stabile"));
        // The focus is on "&Ok": Enter presses it, as a click does.
        QCOMPARE(s->focusWidget(), static_cast<QWidget *>(s->Command4));
        QTest::keyClick(s->Command4, Qt::Key_Return);
        QVERIFY(s->Frame7->isHidden());
        QCOMPARE(s->lblverifica->text(), QString("Durireva Stabile"));
    }

    // A panel closed from the keys gives the focus back to the control that
    // opened it: the balance check's «Ok» to "Verifica Equilibrio", the list's
    // Esc or choice to the chooser. One more Enter opens the panel again; it
    // never reaches "Stampa Tabulato", the next button in the tab order.
    void pannelloChiuso_fuocoAChiLoHaAperto_data() {
        QTest::addColumn<QString>("pannello");
        QTest::addColumn<QString>("apri");    // how the panel opens
        QTest::addColumn<QString>("chiudi");  // how it closes
        QTest::newRow("equilibrio, Invio e Invio") << "equilibrio" << "Invio" << "Invio";
        QTest::newRow("equilibrio, Alt+V e Alt+O") << "equilibrio" << "Alt+V" << "Alt+O";
        QTest::newRow("equilibrio, spazio e spazio") << "equilibrio" << "spazio" << "spazio";
        QTest::newRow("elenco, Alt+Z ed Esc") << "elenco" << "Alt+Z" << "Esc";
        QTest::newRow("elenco, Alt+Z e scelta") << "elenco" << "Alt+Z" << "Invio";
        QTest::newRow("elenco, clic ed Esc") << "elenco" << "clic" << "Esc";
    }
    void pannelloChiuso_fuocoAChiLoHaAperto() {
        QFETCH(QString, pannello);
        QFETCH(QString, apri);
        QFETCH(QString, chiudi);
        scrivi("alfa", kSette);
        scrivi("beta", kSette);
        auto *s = dal_menu();
        QVERIFY(s);
        s->Timer1.stop();
        auto *cornice = MDIForm1::istanza();
        cornice->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(cornice));
        QVERIFY(scegli(s, "alfa"));
        auto fuoco = [] { return QApplication::focusWidget(); };
        auto nome = [&fuoco] { return fuoco() ? fuoco()->objectName() : QStringLiteral("(nessuno)"); };
        const bool equilibrio = pannello == "equilibrio";
        QWidget *apre = equilibrio ? static_cast<QWidget *>(s->Command3) : s->Command2;
        QFrame *p = equilibrio ? s->Frame7 : s->Frame6;
        auto premi = [&](const QString &come) {
            if (come == "Invio") QTest::keyClick(fuoco(), Qt::Key_Return);
            if (come == "spazio") QTest::keyClick(fuoco(), Qt::Key_Space);
            if (come == "Esc") QTest::keyClick(fuoco(), Qt::Key_Escape);
            if (come.startsWith("Alt+")) QTest::keyClick(fuoco(), Qt::Key(come.at(4).unicode()), Qt::AltModifier);
            if (come == "clic") QTest::mouseClick(s->Label15, Qt::LeftButton);
        };
        s->Command7->setFocus();  // anywhere else in the window
        QTRY_COMPARE(nome(), QString("Command7"));
        for (int giro = 1; giro <= 3; ++giro) {
            const QString quando = QStringLiteral("giro %1").arg(giro);
            // The first time from elsewhere; then from where the last closing left the focus.
            if (giro == 1 && (apri == "Invio" || apri == "spazio")) apre->setFocus();
            if (giro == 1 || apri == "clic")
                premi(apri);
            else
                premi(apri == "spazio" ? "spazio" : "Invio");
            QTRY_VERIFY2(p->isVisible(), qPrintable(quando));
            QTRY_VERIFY2(p->isAncestorOf(fuoco()), qPrintable(quando + ": " + nome()));
            if (!equilibrio && chiudi == "Invio")  // the other permanence, by the keys
                QTest::keyClick(s->ListView1, giro % 2 ? Qt::Key_End : Qt::Key_Home);
            premi(chiudi);
            QTRY_VERIFY2(p->isHidden(), qPrintable(quando));
            QTRY_COMPARE_WITH_TIMEOUT(nome(), apre->objectName(), 1000);
            QVERIFY(fuoco() != s->Command6);
        }
        // One more Enter: the panel again, nothing printed, no message.
        premi("Invio");
        QTRY_VERIFY(p->isVisible());
        QVERIFY(amb->msg.visti.isEmpty());
        if (!equilibrio && chiudi == "Invio") QCOMPARE(s->lblperm[0]->text(), QString("beta"));
    }

    // Every text of the two statistics windows is Arial 9.75 pt bold (the balance
    // title 12 pt) under any skin, also one that names a family of its own; the
    // seven family tabs still fit their strip.
    void carattere_arialGrassettoSottoOgniSkin_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("grafica 3, Sans") << 3;
        QTest::newRow("grafica 6, Serif") << 6;
    }
    void carattere_arialGrassettoSottoOgniSkin() {
        QFETCH(int, skin);
        scrivi("alfa", kSette);
        MDIForm1::carica()->mnuskin_Click(skin);
        auto *s = dal_menu();
        QVERIFY(s);
        QVERIFY(scegli(s, "alfa"));
        const QString arial = QFontInfo(QFont("Arial")).family();
        const auto verifica = [&arial](QWidget *w, double punti) {
            const QFontInfo f(w->font());
            QVERIFY2(f.family() == arial, qPrintable(w->objectName() + ": " + f.family()));
            QVERIFY2(f.bold(), qPrintable(w->objectName()));
            QCOMPARE(w->font().pointSizeF(), punti);
        };
        for (QWidget *w : std::initializer_list<QWidget *>{s->lblperm[0], s->lblritardo[0], s->lblnome[kChRosso],
                                                           s->Label14, s->Command1[0], s->Command7, s->Label15,
                                                           s->ListView1, s->ListView1->header(), s->Command4})
            verifica(w, 9.75);
        verifica(s->Label16, 12);
        s->Command1_Click(3);
        auto *s2 = Finestre::istanza().se_aperta<form_stat2>();
        QVERIFY(s2);
        QTabBar *barra = s2->TabStrip1->barra();
        for (QWidget *w : std::initializer_list<QWidget *>{s2->lblperm[0], s2->Command1[0], s2->Command2, barra,
                                                           s2->MSFlexGrid1})
            verifica(w, 9.75);
        QVERIFY(barra->tabRect(barra->count() - 1).right() < s2->TabStrip1->width());
        // Another skin chosen while it is open keeps the font and the colours
        // the family view gave the cells.
        const std::uint32_t cella = s2->MSFlexGrid1->colore_sfondo(1, 0);
        MDIForm1::istanza()->mnuskin_Click(skin == 3 ? 6 : 3);
        verifica(barra, 9.75);
        verifica(s2->lblperm[0], 9.75);
        QCOMPARE(s2->MSFlexGrid1->colore_sfondo(1, 0), cella);
    }

    // The list pop-up shows whole rows and its columns without a horizontal
    // scroll bar, inside its panel, under a light and a dark skin.
    void elenco_righeIntereSenzaBarraOrizzontale_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("chiara") << 3;
        QTest::newRow("scura") << 6;
    }
    void elenco_righeIntereSenzaBarraOrizzontale() {
        QFETCH(int, skin);
        for (int i = 0; i < 8; ++i) scrivi(QStringLiteral("perm%1").arg(i), kSette);
        MDIForm1::carica()->mnuskin_Click(skin);
        auto *s = dal_menu();
        QVERIFY(s);
        s->Frame5_Click();
        QVERIFY(prova::righe_intere(s->ListView1, s->Frame6));
    }

    // The delay colours follow each row's bands and survive the skin: a
    // second pass paints white again what the first painted.
    void coloriDelRitardo_sottoLaSkin_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("chiara") << 3;
        QTest::newRow("scura") << 5;
    }
    void coloriDelRitardo_sottoLaSkin() {
        QFETCH(int, skin);
        // 15 spins of 20: Rosso 15 (green), Pari 0 (white).
        scrivi("nere", std::vector<int>(15, 20));
        // Rosso 10 (light red): ten blacks after a red.
        std::vector<int> dieci = {1};
        dieci.insert(dieci.end(), 10, 20);
        scrivi("dieci", dieci);
        // Rosso 9 (white).
        scrivi("nove", {1, 20, 20, 20, 20, 20, 20, 20, 20, 20});
        MDIForm1::carica()->mnuskin_Click(skin);
        auto *s = dal_menu();
        QVERIFY(s);
        QVERIFY(scegli(s, "nere"));
        QCOMPARE(s->lblritardo[kChRosso]->text(), QString("15"));
        QCOMPARE(sfondo_di(s->lblritardo[kChRosso]), qint64(0x00FF00));
        QCOMPARE(colore_visto(s->lblritardo[kChRosso]), colore_vb(0x00FF00));
        QCOMPARE(sfondo_di(s->lblritardo[kChPari]), qint64(0xFFFFFF));
        QCOMPARE(colore_visto(s->lblritardo[kChPari]), colore_vb(0xFFFFFF));
        // The hits and the historical delay keep their white.
        QCOMPARE(colore_visto(s->lblfreq[kChRosso]), colore_vb(0xFFFFFF));
        // The names keep their own colours.
        QCOMPARE(colore_visto(s->lblnome[kChRosso]), colore_vb(0x0000FF));
        QVERIFY(scegli(s, "dieci"));
        QCOMPARE(s->lblritardo[kChRosso]->text(), QString("10"));
        QCOMPARE(colore_visto(s->lblritardo[kChRosso]), colore_vb(0x8080FF));
        QVERIFY(scegli(s, "nove"));
        QCOMPARE(s->lblritardo[kChRosso]->text(), QString("9"));
        QCOMPARE(colore_visto(s->lblritardo[kChRosso]), colore_vb(0xFFFFFF));
    }

    void esciVersoIlMenu_eRiaperturaDaCapo() {
        scrivi("alfa", kSette);
        auto *s = dal_menu();
        QVERIFY(s);
        QVERIFY(scegli(s, "alfa"));
        QTest::mouseClick(s->Command7, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!form_caricata("form_stat"));
        QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());
        QVERIFY(!MDIForm1::istanza()->Toolbar1->isHidden());
        QVERIFY(!MDIForm1::istanza()->Picture1->isHidden());
        s = dal_menu();
        QVERIFY(s);
        QVERIFY(s->lblperm[0]->text().isEmpty());
        QVERIFY(s->Timer1.isActive());
        QCOMPARE(s->Label15->text(), QString("Sele&zionare Permanenza"));
    }

    // Background play hands over its working file: the statistics are the
    // file's, whatever permanence its header names.
    void daGioco_ilFileNonIlNome() {
        scrivi("altra", cento());
        scrivi("importata", kSette, {"altra", "Sanremo", "3", "12/05/15"});
        auto *g = apri_gioco("importata");
        QVERIFY(g);
        QTest::mouseClick(g->Command4, Qt::LeftButton);
        auto *s = Finestre::istanza().se_aperta<form_stat>();
        QVERIFY(s);
        QVERIFY(s->visibile());
        QVERIFY(s->Frame5->isHidden());
        QCOMPARE(s->lblperm[0]->text(), QString("altra"));
        for (int i = 1; i < 4; ++i) QVERIFY(s->lblperm[std::size_t(i)]->text().isEmpty());
        QCOMPARE(s->lblperm[4]->text(), QString("6"));
        QCOMPARE(figure(s, kChRosso), QString("0/5/1"));
        QCOMPARE(s->percorso(), percorso_permanenza("importata"));
        // A number picture of background play only gives the focus back.
        QTest::mouseClick(g->imgnum[17], Qt::LeftButton);
        QCOMPARE(g->lblconta->text(), QString("6"));
        // Activating background play gives the focus back to the statistics.
        auto *area = MDIForm1::istanza()->area;
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(g->contenitore()));
        QTRY_COMPARE(area->activeSubWindow(), qobject_cast<QMdiSubWindow *>(s->contenitore()));
        // "Esci" goes back to background play; the operating menu stays hidden.
        QTest::mouseClick(s->Command7, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!form_caricata("form_stat"));
        QVERIFY(g->visibile());
        auto *menu = Finestre::istanza().se_aperta<form_menu>();
        QVERIFY(!menu || !menu->visibile());
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void daGioco_fileSparito_siChiudeEIlGiocoResta() {
        scrivi("alfa", kSette);
        auto *g = apri_gioco("alfa");
        QVERIFY(g);
        QVERIFY(QFile::remove(percorso_permanenza("alfa")));
        QTest::mouseClick(g->Command4, Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains("alfa.prm"));
        QVERIFY(!form_caricata("form_stat"));
        QVERIFY(g->visibile());
        QVERIFY(g->Command4->isEnabled());
    }

    void fileEsci_conGiocoAperto_chiudeLeStatistiche() {
        scrivi("alfa", kSette);
        auto *g = apri_gioco("alfa");
        QVERIFY(g);
        QTest::mouseClick(g->Command4, Qt::LeftButton);
        QVERIFY(form_caricata("form_stat"));
        MDIForm1::istanza()->mnuexit_Click();
        QApplication::processEvents();
        QVERIFY(!form_caricata("form_stat"));
        QVERIFY(!form_caricata("form_gruppi"));
        QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());
    }

    // The table's call: the game's file, its header and the spins played.
    void dalTavolo_limiteEUscitaVersoIlTavolo_data() {
        QTest::addColumn<int>("giocate");
        QTest::addColumn<QString>("boules");
        QTest::newRow("40") << 40 << "40";
        QTest::newRow("nessuna") << 0 << "0";
        QTest::newRow("oltre") << 500 << "100";
    }
    void dalTavolo_limiteEUscitaVersoIlTavolo() {
        QFETCH(int, giocate);
        QFETCH(QString, boules);
        scrivi("partita", cento(), {"partita", "Sanremo", "3", "12/05/15"});
        scrivi("alfa", kSette);
        MDIForm1::carica()->show();
        auto *tavolo = prova::finta("Form_tavolo");
        tavolo->nascondi();
        auto *s = Finestre::istanza().get<form_stat>();
        QVERIFY(s->consegna_da_tavolo(percorso_permanenza("partita"), {"partita", "Sanremo", "3", "12/05/15"},
                                      giocate));
        QVERIFY(s->visibile());
        QCOMPARE(intestazione(s), QStringList({"partita", "Sanremo", "12/05/15", "3"}));
        QCOMPARE(s->lblperm[4]->text(), boules);
        if (giocate == 0)
            for (int r = 0; r < kChances; ++r) QCOMPARE(figure(s, r), QString("0/0/0"));
        QCOMPARE(s->Command7->text(), QString("Simulazion&e"));
        QCOMPARE(s->Label15->text(), QString("Cambiare Permanen&za"));
        QVERIFY(!s->Timer1.isActive());
        QVERIFY(s->Frame5->isVisible());
        // Another permanence is read whole; the exit still leads to the table.
        QVERIFY(scegli(s, "alfa"));
        QCOMPARE(s->lblperm[4]->text(), QString("6"));
        QCOMPARE(s->Command7->text(), QString("Simulazion&e"));
        QTest::mouseClick(s->Command7, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!form_caricata("form_stat"));
        QVERIFY(tavolo->visibile());
        QVERIFY(!MDIForm1::istanza()->Toolbar1->isHidden());
        QVERIFY(!MDIForm1::istanza()->Picture1->isHidden());
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void dalTavolo_fileIlleggibile_tornaAlTavolo() {
        MDIForm1::carica()->show();
        auto *tavolo = prova::finta("Form_tavolo");
        tavolo->nascondi();
        auto *s = Finestre::istanza().get<form_stat>();
        QVERIFY(!s->consegna_da_tavolo(percorso_permanenza("mancante"), {"mancante", "", "", ""}, 10));
        QApplication::processEvents();
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains("mancante.prm"));
        QVERIFY(!form_caricata("form_stat"));
        QVERIFY(tavolo->visibile());
    }
};

QTEST_MAIN(TestFormStat)
#include "test_form_stat.moc"
