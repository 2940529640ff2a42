// The table window driven offscreen as a player uses it: chips on the painted
// areas of every kind, the hover, the zoomed chip and its detail, removal with
// refund, the limits and the cash notice, cancel and repeat, "+", new game and
// close, dragging the frameless window, and colours that hold under the skins.
#include <QtTest>
#include <cmath>

#include "ambiente_finestre.h"
#include "apri_partita.h"
#include "barra_prova.h"
#include "disegno.h"
#include "doppio_clic.h"
#include "elenco_estratti.h"
#include "file_prova.h"
#include "finestre_prova.h"
#include "form_gioco.h"
#include "form_menu.h"
#include "form_tavolo.h"
#include "mdiform1.h"
#include "modello_roulette.h"
#include "percorsi.h"
#include "permanenza.h"
#include "stato_partita.h"
#include "salvataggio_prova.h"
#include "timer_finto.h"

using namespace dq;
using namespace dq::piattaforma;

using dq::prova::lascia;

namespace {

void muovi(QWidget *w, QPoint p = {-1, -1}) {
    if (p.x() < 0) p = w->rect().center();
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void mouse(QWidget *w, QEvent::Type tipo, QPoint locale, QPoint globale, Qt::MouseButton tasto) {
    const Qt::MouseButtons premuti = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(tasto);
    QMouseEvent e(tipo, QPointF(locale), QPointF(globale), tipo == QEvent::MouseMove ? Qt::NoButton : tasto,
                  premuti, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QColor pixel(QWidget *w, QPoint p) { return w->grab().toImage().pixelColor(p); }

constexpr const char *kUnaFiche25 = "0000000000010000000000000000250";
constexpr const char *kVuota = "0000000000000000000000000000000";

}  // namespace

class TestFormTavolo : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    // A new random game named PROVA, opened from the chooser as the player does.
    Form_tavolo *nuova() {
        MDIForm1::carica()->show();
        return prova::apri_nuova_partita("PROVA");
    }

    // The widget under a point of the painted table (twips inside the table picture).
    static QWidget *sotto(Form_tavolo *t, int x, int y) { return t->Picture1->childAt(px(x), px(y)); }

    static void fiche(Form_tavolo *t, int valore) {
        QTest::mouseClick(t->imgfiches[std::size_t(posto_fiche(valore))], Qt::LeftButton);
    }
    static void clic(Form_tavolo *t, int area) { QTest::mouseClick(t->Image2[std::size_t(area)], Qt::LeftButton); }
    static QString scheda(Form_tavolo *t, int area) { return t->partita().scheda(area).testo(); }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    void finestra_senzaCorniceDelTelaio_157Aree() {
        auto *t = nuova();
        QVERIFY(t);
        QVERIFY(t->isWindow());
        QVERIFY(t->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(t->parentWidget(), static_cast<QWidget *>(MDIForm1::istanza()));
        // Transient for the frame, so that a click on the frame never hides it:
        // only a dialog-type window gets that on X11.
        QCOMPARE(t->windowType(), Qt::Dialog);
        QVERIFY(t->isVisible());
        QCOMPARE(t->windowHandle()->transientParent(), MDIForm1::istanza()->windowHandle());
        QCOMPARE(t->size(), QSize(px(11790), px(8760)));
        for (int i = 0; i < kAree; ++i) {
            auto *a = t->findChild<QWidget *>(QStringLiteral("Image2_%1").arg(i));
            QVERIFY(a);
            QCOMPARE(a->geometry(), QRect(px(area_puntata(i).left), px(area_puntata(i).top), px(300), px(270)));
        }
        QCOMPARE(t->Command1->text(), QString("&Nuova Partita"));
        QCOMPARE(t->Command3->text(), QString("&Chiudi"));
        QCOMPARE(t->Command2->text(), QString("&Statistiche"));
        QCOMPARE(t->Command4->text(), QString("&Guida"));
        for (QWidget *w : std::initializer_list<QWidget *>{t->Command2, t->Command4, t->Picture2})
            QVERIFY(w->isEnabled());
        QVERIFY(t->Check2->isChecked());
        QVERIFY(!t->Check1->isChecked());
        QCOMPARE(t->Check1->text(), QString("Mantieni Puntata sulla vincita"));
        QCOMPARE(t->Label4->text(), QString(" Ripeti Puntata"));
        QCOMPARE(t->lblannulla->text(), QString(" Annulla Puntate"));
        QCOMPARE(t->partita().fiche(), 5);
    }

    void fichePrimaSullAreaDipinta_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("area");
        // Points of the drawing: a cell, a line or a crossing, a box of the strips.
        QTest::newRow("numero 0") << 2430 << 315 << 0;
        QTest::newRow("numero 17") << 2430 << 3703 << 69;
        QTest::newRow("cavallo 17-18") << 2900 << 3703 << 70;
        QTest::newRow("terzina 16-18") << 1020 << 3703 << 72;
        QTest::newRow("carre 17-21") << 2900 << 3982 << 76;
        QTest::newRow("sestina 16-21") << 1020 << 3982 << 78;
        QTest::newRow("colonna 2") << 2430 << 7600 << 146;
        QTest::newRow("dozzina 2") << 780 << 3982 << 153;
        QTest::newRow("rosso") << 270 << 4541 << 152;
    }
    void fichePrimaSullAreaDipinta() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, area);
        auto *t = nuova();
        QVERIFY(t);
        fiche(t, 25);
        QWidget *w = sotto(t, x, y);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("Image2_%1").arg(area));
        const QImage prima = t->Picture1->grab().toImage();
        QTest::mouseClick(w, Qt::LeftButton);
        QCOMPARE(scheda(t, area), QString(kUnaFiche25));
        for (int i = 0; i < kAree; ++i)
            if (i != area) QCOMPARE(scheda(t, i), QString(kVuota));
        QVERIFY(t->partita().segnata(area));
        QCOMPARE(t->lblcred[0]->text(), QString("75"));
        QCOMPARE(t->lblcred[1]->text(), QString("25"));
        // The chip shows on the area, and the zoomed chip with the detail beside it.
        QCOMPARE(t->Image2[std::size_t(area)]->stato(), AreaTavolo::Stato::Giocata);
        QVERIFY(t->Picture1->grab().toImage() != prima);
        QVERIFY(t->imgzoom->isVisible());
        QVERIFY(t->Frm_dett->isVisible());
        QCOMPARE(t->imgzoom->property("Tag").toString(), QString::number(area));
        const QStringList conteggi = {t->lblpunt[0]->text(), t->lblpunt[1]->text(), t->lblpunt[2]->text(),
                                      t->lblpunt[3]->text()};
        QCOMPARE(conteggi, QStringList({"x 0", "x 1", "x 0", "x 0"}));
        QCOMPARE(t->lbltotale->text(), QString("Totale: 25"));
    }

    void hover_evidenziaUnaSolaArea_eZoomSullaGiocata() {
        auto *t = nuova();
        muovi(t->Image2[69]);
        QCOMPARE(t->Image2[69]->stato(), AreaTavolo::Stato::Evidenziata);
        muovi(t->Image2[70]);
        QCOMPARE(t->Image2[69]->stato(), AreaTavolo::Stato::Vuota);
        QCOMPARE(t->Image2[70]->stato(), AreaTavolo::Stato::Evidenziata);
        muovi(t->Picture1, QPoint(px(4500), px(3000)));
        QCOMPARE(t->Image2[70]->stato(), AreaTavolo::Stato::Vuota);
        // A played area: the zoomed chip and the detail; moving onto the detail hides them.
        clic(t, 152);
        muovi(t->Picture1, QPoint(px(4500), px(3000)));
        QVERIFY(!t->imgzoom->isVisible());
        muovi(t->Image2[152]);
        QVERIFY(t->imgzoom->isVisible());
        QVERIFY(t->Frm_dett->isVisible());
        QCOMPARE(t->lbltotale->text(), QString("Totale: 5"));
        muovi(t->Frm_dett);
        QVERIFY(!t->imgzoom->isVisible());
        QVERIFY(!t->Frm_dett->isVisible());
        // Over a column the detail ends level with the foot of the zoomed chip.
        clic(t, 146);
        QCOMPARE(t->Frm_dett->geometry().bottom(), t->imgzoom->geometry().bottom());
    }

    void altreFiche_rimozioneConRimborso() {
        auto *t = nuova();
        clic(t, 69);
        fiche(t, 25);
        QTest::mouseClick(t->imgzoom, Qt::LeftButton);
        QCOMPARE(t->partita().scheda(69).totale(), 30LL);
        QCOMPARE(t->lblpunt[0]->text(), QString("x 1"));
        QCOMPARE(t->lblpunt[1]->text(), QString("x 1"));
        QCOMPARE(t->lbltotale->text(), QString("Totale: 30"));
        QCOMPARE(t->lblcred[0]->text(), QString("70"));
        QCOMPARE(t->lblcred[1]->text(), QString("30"));
        // The area keeps the picture of its first chip.
        QCOMPARE(t->Image2[69]->fiche_mostrata(), 5);
        // Right button on the zoomed chip: the whole bet back, the area highlighted.
        QTest::mousePress(t->imgzoom, Qt::RightButton);
        QCOMPARE(t->lblcred[0]->text(), QString("100"));
        QCOMPARE(t->lblcred[1]->text(), QString());
        QCOMPARE(scheda(t, 69), QString(kVuota));
        QCOMPARE(t->Image2[69]->stato(), AreaTavolo::Stato::Evidenziata);
        QVERIFY(!t->imgzoom->isVisible());
        QVERIFY(t->partita().segnata(69));
        // Right button straight on a played area refunds it as well.
        clic(t, 152);
        muovi(t->Picture1, QPoint(px(4500), px(3000)));
        QCOMPARE(t->lblcred[0]->text(), QString("75"));
        QTest::mousePress(t->Image2[152], Qt::RightButton);
        QCOMPARE(t->lblcred[0]->text(), QString("100"));
        QCOMPARE(t->lblcred[1]->text(), QString());
        QCOMPARE(scheda(t, 152), QString(kVuota));
    }

    void limite_eCassaNonSufficente() {
        auto *t = nuova();
        // Cash 100 and the 500 chip: the notice over the area, nothing changes.
        fiche(t, 500);
        clic(t, 69);
        QVERIFY(t->lblmsg->isVisible());
        QCOMPARE(t->lblmsg->text(), QString("Cassa non Sufficente"));
        QCOMPARE(t->lblcred[0]->text(), QString("100"));
        QCOMPARE(t->lblcred[1]->text(), QString());
        QCOMPARE(scheda(t, 69), QString(kVuota));
        // A notice near the left edge starts 10 twips from it.
        clic(t, 148);
        QCOMPARE(t->lblmsg->x(), px(10));
        // "+" with the 500 chip: credit and cash grow by 500.
        QTest::mouseClick(t->Command5, Qt::LeftButton);
        QCOMPARE(t->lblcred[3]->text(), QString::fromUtf8("Credito  €600    "));
        QCOMPARE(t->lblcred[0]->text(), QString("600"));
        clic(t, 69);
        QCOMPARE(t->lblcred[0]->text(), QString("100"));
        // The number limit: a further chip is refused with the message in the detail.
        fiche(t, 5);
        QTest::mouseClick(t->imgzoom, Qt::LeftButton);
        QVERIFY(t->lblmax->isVisible());
        QCOMPARE(t->lblmax->text(), QString::fromUtf8(" La Puntata Massima su 1 Numero è 500 €"));
        QCOMPARE(t->lblmax->pos(), QPoint(px(105), px(90)));
        QCOMPARE(t->partita().scheda(69).totale(), 500LL);
        QCOMPARE(t->lblcred[0]->text(), QString("100"));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void piu_oltreIlCreditoMassimo() {
        auto *t = nuova();
        fiche(t, 500);
        for (int i = 0; i < 199; ++i) t->Command5_Click();
        QCOMPARE(t->partita().credito_iniziale(), 99600LL);
        QTest::mouseClick(t->Command5, Qt::LeftButton);
        QCOMPARE(amb->msg.ultimo(), QString::fromUtf8("Credito Massimo Consentito € 100.000 "));
        QCOMPARE(amb->msg.visti.last().titolo, QString("Durireva Quintaro"));
        QCOMPARE(t->lblcred[3]->text(), QString::fromUtf8("Credito  €99600    "));
    }

    void annulla_eRipeti() {
        auto *t = nuova();
        clic(t, 69);
        clic(t, 152);
        fiche(t, 25);
        clic(t, 151);
        QCOMPARE(t->lblcred[0]->text(), QString("65"));
        // Before any spin the repeat does nothing: the bets stay.
        QTest::mouseClick(t->Label4, Qt::LeftButton);
        QCOMPARE(t->lblcred[1]->text(), QString("35"));
        QTest::mouseClick(t->lblannulla, Qt::LeftButton);
        QCOMPARE(t->lblcred[0]->text(), QString("100"));
        QCOMPARE(t->lblcred[1]->text(), QString());
        for (int i = 0; i < kAree; ++i) {
            QCOMPARE(scheda(t, i), QString(kVuota));
            QVERIFY(t->Image2[std::size_t(i)]->stato() != AreaTavolo::Stato::Giocata);
        }
        // 25 on Rosso, a spin on 2 (black) loses it; the repeat lays it again
        // with the chip selected now.
        clic(t, 152);
        auto e = t->partita().inizia_spin([] { return posizione_ruota(2); });
        QCOMPARE(e.numero, 2);
        t->partita().completa_spin(false);
        t->aggiorna();
        QCOMPARE(t->lblcred[0]->text(), QString("75"));
        QCOMPARE(t->Image2[152]->stato(), AreaTavolo::Stato::Vuota);
        fiche(t, 100);
        QTest::mouseClick(t->Label4, Qt::LeftButton);
        QCOMPARE(scheda(t, 152), QString(kUnaFiche25));
        QCOMPARE(t->Image2[152]->fiche_mostrata(), 100);
        QCOMPARE(t->lblcred[0]->text(), QString("50"));
        QCOMPARE(t->lblcred[1]->text(), QString("25"));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void ripeti_cassaInsufficiente_messaggioTavoloVuoto() {
        auto *t = nuova();
        fiche(t, 25);
        for (int a : {69, 70, 72}) clic(t, a);
        t->partita().inizia_spin([] { return posizione_ruota(0); });
        t->partita().completa_spin(false);
        t->aggiorna();
        QCOMPARE(t->lblcred[0]->text(), QString("25"));
        clic(t, 152);
        QTest::mouseClick(t->Label4, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), QStringLiteral("Cassa insufficente per la ripetizione della Puntata.\r\n"
                                                   "  Cassa: 25\r\nPuntata: ") +
                                        QString("75").leftJustified(31));
        QCOMPARE(t->lblcred[0]->text(), QString("25"));
        for (int i = 0; i < kAree; ++i) QCOMPARE(t->Image2[std::size_t(i)]->stato() == AreaTavolo::Stato::Giocata, false);
    }

    void nuovaPartita_eChiudi() {
        auto *t = nuova();
        clic(t, 69);
        t->lblgioco[0]->setText("+1");
        QTest::mouseClick(t->Command1, Qt::LeftButton);
        QCOMPARE(t->lblcred[0]->text(), QString("100"));
        QCOMPARE(scheda(t, 69), QString(kVuota));
        QCOMPARE(t->lblgioco[0]->text(), QString("Attesa"));
        QVERIFY(QFile::exists(percorso_permanenze() + "PROVA.prm"));
        // A random game without spins leaves no file behind; the menu comes back.
        QTest::mouseClick(t->Command3, Qt::LeftButton);
        lascia();
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        QVERIFY(!QFile::exists(percorso_permanenze() + "PROVA.prm"));
        QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());
        QVERIFY(MDIForm1::istanza()->Toolbar1->isVisible());
    }

    // A random game whose permanence the player headed otherwise in the
    // archive, continued: "&Nuova Partita" asks before emptying it, naming
    // it. No leaves the game, its bets and both files as they were; Yes
    // empties it, and "&Chiudi" without a spin then takes the empty file along.
    void nuovaPartita_permanenzaRintestata_chiedePrimaDiSvuotarla() {
        const QString p = percorso_permanenze() + "G.prm", s = percorso_permanenze() + "G.sml";
        Permanenza perm;
        perm.intestazione = {"G", "Casa", "1", "01/02/15"};
        for (int n : {5, 17, 23}) perm.righe.push_back({int(perm.righe.size()) + 1, n});
        QVERIFY(scrivi_permanenza(p, perm));
        QVERIFY(salva_stato(s, prova::partita_salvata("G", 3, 350, 125)));
        const QByteArray prima_prm = prova::leggi_file(p), prima_sml = prova::leggi_file(s);

        MDIForm1::carica()->show();
        Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(2);
        auto *g = Finestre::istanza().se_aperta<Form_gioco>();
        QVERIFY(g);
        QTest::mouseClick(g->cmdcontinua, Qt::LeftButton);
        g->ListView1->setCurrentItem(g->ListView1->riga(0));
        amb->msg.prossima(true);  // the header as it is
        QTest::mouseClick(g->cmdConferma[1], Qt::LeftButton);
        lascia();
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();
        QVERIFY(t);
        QCOMPARE(t->partita().numero_boules(), 3);
        clic(t, 152);
        QCOMPARE(t->lblcred[0]->text(), QString("345"));

        amb->msg.prossima(false);
        QTest::mouseClick(t->Command1, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 2);
        QVERIFY(amb->msg.visti[1].domanda);
        QCOMPARE(amb->msg.visti[1].predefinita, Messaggi::Predefinita::No);
        QCOMPARE(amb->msg.visti[1].testo,
                 QString::fromUtf8("La permanenza G.prm ha un'intestazione diversa da quella che il tavolo scrive "
                                   "(il casinò «Casa» invece di «Simulazione»). «Nuova Partita» la svuota e le dà "
                                   "l'intestazione del tavolo: le sue 3 boules andranno perse, e la partita salvata "
                                   "G.sml con loro. Svuotare la permanenza G.prm?"));
        QCOMPARE(t->partita().numero_boules(), 3);
        QCOMPARE(t->lblstat[0]->text(), QString("3"));
        QCOMPARE(t->lblcred[0]->text(), QString("345"));
        QVERIFY(t->partita().scheda(152).giocata());
        QCOMPARE(prova::leggi_file(p), prima_prm);
        QCOMPARE(prova::leggi_file(s), prima_sml);

        amb->msg.prossima(true);
        QTest::mouseClick(t->Command1, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 3);
        QCOMPARE(t->partita().numero_boules(), 0);
        QCOMPARE(t->lblcred[0]->text(), QString("100"));
        QCOMPARE(leggi_permanenza(p)->intestazione.casino, QString("Simulazione"));
        QVERIFY(leggi_permanenza(p)->righe.empty());
        QVERIFY(!QFile::exists(s));
        QTest::mouseClick(t->Command3, Qt::LeftButton);
        lascia();
        QVERIFY(!QFile::exists(p));
        QCOMPARE(amb->msg.visti.size(), 3);
    }

    // The desktop's close (the table has no title bar: Alt+F4) is "&Chiudi":
    // a random game without spins leaves no file and the operating menu comes
    // back. The program's end takes the table along, deletes the same files
    // and brings back nothing.
    void chiusuraDalDesktop_comeChiudi_data() {
        QTest::addColumn<bool>("programma");
        QTest::newRow("chiusura della finestra") << false;
        QTest::newRow("chiusura del programma") << true;
    }
    void chiusuraDalDesktop_comeChiudi() {
        QFETCH(bool, programma);
        auto *t = nuova();
        QVERIFY(t);
        QVERIFY(QFile::exists(percorso_permanenze() + "PROVA.prm"));
        QVERIFY(!Finestre::istanza().se_aperta<form_menu>()->visibile());
        if (programma) {
            MDIForm1::termina = [] {};
            MDIForm1::istanza()->close();
        } else {
            t->close();
        }
        lascia();
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        QVERIFY(!QFile::exists(percorso_permanenze() + "PROVA.prm"));
        QVERIFY(!QFile::exists(percorso_permanenze() + "PROVA.sml"));
        QVERIFY(amb->msg.visti.isEmpty());
        if (programma) {
            QVERIFY(!MDIForm1::istanza());
            QVERIFY(!Finestre::istanza().caricata("form_menu"));
            return;
        }
        QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());
        QVERIFY(MDIForm1::istanza()->Toolbar1->isVisible());
    }

    // The marker of the winning number leaves every number whole: the figures
    // painted under it keep each of their pixels, and the ring is drawn round them.
    void marcatore_lasciaIlNumeroIntero() {
        auto *t = nuova();
        QVERIFY(t);
        const QImage senza = t->Picture1->grab().toImage();
        for (int n = 0; n < kNumeri; ++n) {
            t->dado(n);
            const QImage con = t->Picture1->grab().toImage();
            const QRect intorno = t->imagedado->geometry() & senza.rect();
            int cifre = 0, cambiati = 0;
            for (int y = intorno.top(); y <= intorno.bottom(); ++y)
                for (int x = intorno.left(); x <= intorno.right(); ++x) {
                    const QColor prima = senza.pixelColor(x, y);
                    if (prima != con.pixelColor(x, y)) ++cambiati;
                    if (prima != QColor(Qt::white)) continue;
                    ++cifre;
                    QVERIFY2(con.pixelColor(x, y) == prima, qPrintable(QStringLiteral("%1 a %2,%3").arg(n).arg(x).arg(y)));
                }
            QVERIFY2(cifre > 0, qPrintable(QString::number(n)));
            QVERIFY2(cambiati > 0, qPrintable(QString::number(n)));
        }
    }

    // The ring sits round each number as the layout draws it, the zero under
    // its arch as much as the others: the figure's white pixels are centred
    // in the ring alike for every number.
    void marcatore_centratoComeGliAltri() {
        auto *t = nuova();
        QVERIFY(t);
        const QImage tavolo = t->Picture1->grab().toImage();
        QList<QPointF> scarti;  // ring centre less the figure's centre
        for (int n = 0; n < kNumeri; ++n) {
            t->dado(n);
            const QRect anello = t->imagedado->geometry();
            const QPointF centro = QRectF(anello).center();
            const double raggio = anello.width() / 2.0 - 6;  // inside the ring's strokes
            QRect cifre;
            for (int y = anello.top(); y <= anello.bottom(); ++y)
                for (int x = anello.left(); x <= anello.right(); ++x)
                    if (tavolo.rect().contains(x, y) && std::hypot(x + 0.5 - centro.x(), y + 0.5 - centro.y()) < raggio &&
                        tavolo.pixelColor(x, y) == QColor(Qt::white))
                        cifre |= QRect(x, y, 1, 1);
            QVERIFY2(!cifre.isEmpty(), qPrintable(QString::number(n)));
            scarti << centro - QRectF(cifre).center();
        }
        for (int n = 1; n < kNumeri; ++n)
            for (const QPointF &d : {scarti[0] - scarti[n], scarti[1] - scarti[n]})
                QVERIFY2(std::abs(d.x()) <= 1.5 && std::abs(d.y()) <= 1.5,
                         qPrintable(QStringLiteral("%1: %2,%3").arg(n).arg(d.x()).arg(d.y())));
    }

    void progressioni_createAlCaricamento_eEditorDalPannello() {
        auto *t = nuova();
        QCOMPARE(prova::leggi_file(percorso_permanenze() + "prg.dat"), QByteArray("1,2,4,8,16,32\r\n"));
        QCOMPARE(prova::leggi_file(percorso_permanenze() + "prg2.dat"),
                 QByteArray("12,12,18,24,30,36,42,48,60,72,84,102,120,150,180\r\n"));
        QCOMPARE(t->progressione[5], 32);
        // "Modifica Progressione" hides the table and opens the editor; its close brings the table back.
        QTest::mouseClick(t->lblprogr[0], Qt::LeftButton);
        lascia();
        QVERIFY(!t->isVisible());
        auto *editor = Finestre::istanza().trova("Form_progressione");
        QVERIFY(editor);
        QTest::mouseClick(editor->findChild<QPushButton *>("cmdprog_0"), Qt::LeftButton);
        lascia();
        QVERIFY(t->isVisible());
    }

    // A quick double click acts as two presses wherever a press acts: two chips
    // on an area (the second on the zoomed chip that the first one showed), "+"
    // twice, the chip chosen in the rack; on the background it moves nothing.
    void doppioClic_comeDuePressioni_data() {
        QTest::addColumn<QString>("controllo");
        QTest::newRow("area") << "area";
        QTest::newRow("+") << "+";
        QTest::newRow("rastrelliera") << "rastrelliera";
        QTest::newRow("sfondo") << "sfondo";
    }
    void doppioClic_comeDuePressioni() {
        QFETCH(QString, controllo);
        auto *t = nuova();
        QVERIFY(t);
        const QPoint inizio = t->pos();
        if (controllo == "area") {
            QCOMPARE(prova::doppio_clic(t->Image2[69]), 1);
            QCOMPARE(t->partita().scheda(69).totale(), 10LL);
            QCOMPARE(t->lblcred[0]->text(), QString("90"));
        } else if (controllo == "+") {
            QCOMPARE(prova::doppio_clic(t->Command5), 1);
            QCOMPARE(t->partita().credito_iniziale(), 110LL);
            QCOMPARE(t->lblcred[0]->text(), QString("110"));
        } else if (controllo == "rastrelliera") {
            QCOMPARE(prova::doppio_clic(t->imgfiches[std::size_t(posto_fiche(100))]), 1);
            QCOMPARE(t->partita().fiche(), 100);
        } else {
            const QPoint sfondo(px(5100), px(7000));
            QCOMPARE(t->childAt(sfondo), nullptr);
            QCOMPARE(prova::doppio_clic(t, Qt::LeftButton, sfondo), 1);
            QTest::mouseMove(t->windowHandle(), sfondo + QPoint(40, 30));
            QCOMPARE(t->partita().credito_iniziale(), 100LL);
        }
        QCOMPARE(t->pos(), inizio);
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // The second press of a double click shows the pressed look of the table's
    // label buttons, as the first press does.
    void doppioClic_aspettoPremuto_data() {
        QTest::addColumn<QString>("etichetta");
        QTest::newRow("Ripeti Puntata") << "Label4";
        QTest::newRow("Annulla Puntate") << "lblannulla";
        QTest::newRow("progressione") << "lblprogr_0";
    }
    void doppioClic_aspettoPremuto() {
        QFETCH(QString, etichetta);
        auto *t = nuova();
        QVERIFY(t);
        auto *l = t->findChild<QLabel *>(etichetta);
        QVERIFY(l);
        QWidget *colorato = l == t->Label4 ? static_cast<QWidget *>(t->Shaperipeti)
                            : l == t->lblannulla ? static_cast<QWidget *>(t->Shapeannulla)
                                                 : l;
        const QPoint centro(3, 3);  // clear of the caption
        const QColor riposo = pixel(colorato, centro);
        QTest::mouseDClick(l, Qt::LeftButton);  // the double click's second press alone
        QCOMPARE(pixel(colorato, centro), colore_vb(0xFF0000));  // blue
        QTest::mouseRelease(l, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));  // off the label: no click
        QCOMPARE(pixel(colorato, centro), riposo);
        QVERIFY(t->isVisible());
    }

    void trascinamento_sfondoETitolo_data() {
        QTest::addColumn<bool>("titolo");
        QTest::addColumn<int>("tasto");
        QTest::newRow("sfondo, sinistro") << false << int(Qt::LeftButton);
        QTest::newRow("titolo, destro") << true << int(Qt::RightButton);
    }
    void trascinamento_sfondoETitolo() {
        QFETCH(bool, titolo);
        QFETCH(int, tasto);
        auto *t = nuova();
        QWidget *w = titolo ? static_cast<QWidget *>(t->Image4) : t;
        const QPoint locale = titolo ? QPoint(5, 5) : QPoint(px(5100), px(7000));
        if (!titolo) QCOMPARE(t->childAt(locale), nullptr);
        const auto b = Qt::MouseButton(tasto);
        const QPoint inizio = t->pos();
        // Positions beyond 16-bit twips, left of the first monitor.
        const QPoint g0(-2500, 2400);
        mouse(w, QEvent::MouseButtonPress, locale, g0, b);
        mouse(w, QEvent::MouseMove, locale, g0 + QPoint(10, 5), b);
        QCOMPARE(t->pos(), inizio);  // the first movement only records
        mouse(w, QEvent::MouseMove, locale, g0 + QPoint(40, 25), b);
        QCOMPARE(t->pos(), inizio + QPoint(30, 20));
        mouse(w, QEvent::MouseButtonRelease, locale, g0 + QPoint(40, 25), b);
        mouse(w, QEvent::MouseMove, locale, g0 + QPoint(90, 90), b);
        QCOMPARE(t->pos(), inizio + QPoint(30, 20));
    }

    void colori_resistonoAlleSkin_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("skin 3") << 3;
        QTest::newRow("skin 5") << 5;
    }
    void colori_resistonoAlleSkin() {
        QFETCH(int, skin);
        MDIForm1::carica()->mnuskin_Click(skin);
        auto *t = nuova();
        QVERIFY(t);
        const QImage img = t->grab().toImage();
        QCOMPARE(img.pixelColor(px(5100), px(7000)), colore_vb(0x444822));
        auto centro = [&](QWidget *w) { return img.pixelColor(w->mapTo(t, QPoint(1, 1))); };
        QCOMPARE(centro(t->Label3[2]), colore_vb(0x0000FF));
        QCOMPARE(centro(t->Label3[10]), colore_vb(0x400000));
        QCOMPARE(centro(t->Label3[9]), colore_vb(0xC00000));
        QCOMPARE(centro(t->Label3[3]), colore_vb(0xC0FFFF));
        QCOMPARE(centro(t->lblprogr[0]), colore_vb(0x0000FF));
        QCOMPARE(centro(t->lblgioco[0]), QColor(Qt::white));
        QCOMPARE(pixel(t->Shaperipeti, t->Shaperipeti->rect().center()), colore_vb(0xFDAC40));
        // Both boxes show their mark on the cloth, ticked ("Audio") or not.
        for (QCheckBox *c : {t->Check1, t->Check2}) {
            const QImage casella = c->grab().toImage();
            int bianchi = 0;
            for (int y = 0; y < casella.height(); ++y)
                for (int x = 0; x < qMin(16, casella.width()); ++x) bianchi += casella.pixelColor(x, y) == QColor(Qt::white);
            QVERIFY2(bianchi >= 20, qPrintable(c->objectName()));
        }
    }

    // The number grid's scroll bar, once the spins outgrow the grid, shows
    // its handle apart from the groove whatever skin the frame carries.
    void grigliaNumeri_manigliaSiVede_data() {
        QTest::addColumn<int>("skin");
        for (int voce = 1; voce <= 9; ++voce) QTest::addRow("Grafica %d", voce) << voce;
    }
    void grigliaNumeri_manigliaSiVede() {
        QFETCH(int, skin);
        MDIForm1::carica()->mnuskin_Click(skin);
        auto *t = nuova();
        QVERIFY(t);
        std::vector<int> boule;
        for (int i = 0; i < 40; ++i) boule.push_back(i % 37);
        mostra_elenco_estratti(t->MSFlexGrid1, boule);
        lascia();
        QScrollBar *barra = t->MSFlexGrid1->verticalScrollBar();
        QVERIFY(barra->isVisible());
        const prova::ToniBarra toni = prova::toni_barra(barra);
        QVERIFY2(toni.distacco() >= 48, qPrintable(QStringLiteral("%1 / %2").arg(toni.maniglia).arg(toni.solco)));
    }

    // The credit and game rows beside the table: each text whole in its box
    // (the longest credit the "+" can reach too), no box over another.
    void righeCredito_nienteCopertoOTagliato_data() { colori_resistonoAlleSkin_data(); }
    void righeCredito_nienteCopertoOTagliato() {
        QFETCH(int, skin);
        MDIForm1::carica()->mnuskin_Click(skin);
        auto *t = nuova();
        QVERIFY(t);
        t->lblcred[3]->setText(PartitaTavolo::testo_credito_iniziale(kCreditoMassimo));
        QList<QWidget *> righe{t->Command5};
        for (QLabel *l : t->findChildren<QLabel *>())
            if (l->objectName().startsWith("lblcred") || l->objectName().startsWith("lblstat")) righe << l;
        for (QWidget *w : righe) {
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
            if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty())
                QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                         qPrintable(l->objectName() + ": " + l->text()));
            for (QWidget *altro : righe)
                if (altro != w && altro->parentWidget() == w->parentWidget())
                    QVERIFY2(!altro->geometry().intersects(w->geometry()),
                             qPrintable(w->objectName() + " / " + altro->objectName()));
        }
    }
};

QTEST_MAIN(TestFormTavolo)
#include "test_form_tavolo.moc"
