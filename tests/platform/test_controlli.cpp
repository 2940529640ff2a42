// Controls as the player uses them: a list that shows its focus and leaves
// no stale mark of it, a scroll bar's handle and a strip's tabs under each
// skin, the focus of a tab strip and of a grid seen in each skin, controls
// out of use that look so, the second press of a double click on a choice
// that closed.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QtTest>

#include <cstdlib>

#include "barra_prova.h"
#include "contrasto_prova.h"
#include "doppio_clic.h"
#include "griglia.h"
#include "lista_report.h"
#include "pressione_mouse.h"
#include "schermo_prova.h"
#include "segno_fuoco.h"
#include "tab_strip.h"

using namespace dq::piattaforma;

class TestControlli : public QObject {
    Q_OBJECT

    // The nine "Grafica" items, each with the number of the working windows'
    // sheet it loads.
    static void nove_skin() {
        QTest::addColumn<int>("numero");
        for (int voce = 1; voce <= 9; ++voce) {
            const int numero = voce == 1 ? 9 : (voce == 9 ? 1 : voce);
            QTest::addRow("Grafica %d (skin1_%d)", voce, numero) << numero;
        }
    }
    // famiglia 1: the working windows' sheet; 2: the frame's.
    static bool con_skin(QWidget *finestra, int numero, int famiglia = 1) {
        QFile foglio(QStringLiteral(DQ_ASSETS "/skin/skin%1_%2.skn").arg(famiglia).arg(numero));
        if (!foglio.open(QIODevice::ReadOnly)) return false;
        finestra->setStyleSheet(QString::fromUtf8(foglio.readAll()));
        return true;
    }

private slots:
    // A choice closed on the first click of a double click: the second press
    // (the one Qt marks as a double click's), the double click and its release
    // reach no control; a later click does.
    void ignoraSecondoClic_laPressioneSegnataNonArriva() {
        class Conta : public QWidget {
        public:
            QList<QEvent::Type> visti;

        protected:
            bool event(QEvent *e) override {
                const auto t = e->type();
                if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) {
                    visti << t;
                    if (visti.size() == 2) ignora_secondo_clic();  // the choice is made on the first release
                }
                return QWidget::event(e);
            }
        } sotto;
        sotto.resize(200, 100);
        sotto.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sotto));
        dq::prova::doppio_clic(&sotto);
        QCOMPARE(sotto.visti, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
        QTest::mouseClick(sotto.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QCOMPARE(sotto.visti.size(), 4);
        QCOMPARE(sotto.visti[2], QEvent::MouseButtonPress);
    }

private:
    // A shown, active window holding a one-column list of these rows above a
    // line edit that has the focus.
    static ListaReport *lista_e_campo(QWidget &finestra, int larghezza, std::initializer_list<const char *> righe) {
        auto *lista = new ListaReport(&finestra);
        lista->aggiungi_colonna("nome", "Nome", larghezza);
        for (const char *r : righe) lista->aggiungi_riga(r);
        lista->setGeometry(0, 0, 300, 150);
        auto *altro = new QLineEdit(&finestra);
        altro->setGeometry(0, 160, 100, 20);
        finestra.resize(300, 200);
        finestra.show();
        finestra.activateWindow();
        if (QTest::qWaitForWindowActive(&finestra)) altro->setFocus();
        return lista;
    }

private slots:
    // A focused list with no row chosen shows that it has the focus.
    void listaReport_fuocoSenzaSelezione_siVede() {
        QWidget finestra;
        ListaReport *lista = lista_e_campo(finestra, 3000, {"uno", "due", "tre"});
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        const QImage senza = lista->grab().toImage();
        lista->setFocus();
        QVERIFY(lista->hasFocus());
        QVERIFY(!lista->currentIndex().isValid());
        QVERIFY(lista->grab().toImage() != senza);
    }

    // The outline of a focused list without a chosen row is wiped whole, or
    // drawn whole, when a click or a key marks a row or takes the mark away:
    // the screen shows what the list draws afresh (its tail past the column
    // included).
    void listaReport_segnoDelFuoco_nonResta_data() {
        QTest::addColumn<int>("scelta_prima");  // -1: none
        QTest::addColumn<QString>("azione");
        QTest::addColumn<int>("riga");
        QTest::newRow("clic su un'altra riga") << -1 << "clic" << 2;
        QTest::newRow("clic sulla prima riga") << -1 << "clic" << 0;
        QTest::newRow("freccia giu'") << -1 << "giu" << 0;
        QTest::newRow("fine") << -1 << "fine" << 0;
        QTest::newRow("ctrl+clic toglie la scelta") << 1 << "ctrl+clic" << 1;
    }
    void listaReport_segnoDelFuoco_nonResta() {
        QFETCH(int, scelta_prima);
        QFETCH(QString, azione);
        QFETCH(int, riga);
        QWidget finestra;
        ListaReport *lista = lista_e_campo(finestra, 1500, {"uno", "due", "tre", "quattro"});
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        if (scelta_prima >= 0) lista->setCurrentItem(lista->riga(scelta_prima));
        lista->setFocus();
        QCoreApplication::processEvents();
        const QPoint dove = lista->visualItemRect(lista->riga(riga)).center();
        if (azione == "clic") QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, dove);
        if (azione == "ctrl+clic") QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::ControlModifier, dove);
        if (azione == "giu") QTest::keyClick(lista, Qt::Key_Down);
        if (azione == "fine") QTest::keyClick(lista, Qt::Key_End);
        QCOMPARE(lista->currentIndex().isValid(), azione != "ctrl+clic");
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const QImage schermo = finestra.screen()->grabWindow(finestra.winId()).toImage().copy(lista->geometry());
        QCOMPARE(schermo, lista->grab().toImage().convertToFormat(schermo.format()));
    }

    // Under every skin (the "Grafica" items and the working windows' sheet
    // each loads) the handle of a list's scroll bar stands out from its groove.
    void skin_maniglia_siVede_data() { nove_skin(); }
    void skin_maniglia_siVede() {
        QFETCH(int, numero);
        QWidget finestra;
        QVERIFY(con_skin(&finestra, numero));
        auto *lista = new ListaReport(&finestra);
        lista->aggiungi_colonna("nome", "Nome", 1500);
        for (int i = 0; i < 100; ++i) lista->aggiungi_riga(QString::number(i));
        lista->setGeometry(0, 0, 200, 300);
        finestra.resize(200, 300);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QScrollBar *barra = lista->verticalScrollBar();
        QVERIFY(barra->isVisible());
        const dq::prova::ToniBarra toni = dq::prova::toni_barra(barra);
        QVERIFY2(toni.distacco() >= 48, qPrintable(QStringLiteral("%1 / %2").arg(toni.maniglia).arg(toni.solco)));
    }

    // Under every skin the tabs of a strip leave room round their captions
    // (the seven bold ones of the multiple chances fit the strip whole) and
    // the chosen tab stands out from the others.
    void skin_schede_spaziateESceltaSegnata_data() { nove_skin(); }
    void skin_schede_spaziateESceltaSegnata() {
        QFETCH(int, numero);
        QWidget finestra;
        QVERIFY(con_skin(&finestra, numero));
        auto *strip = strip_delle_multiple(&finestra);
        strip->barra()->setFocusPolicy(Qt::NoFocus);  // the chosen tab's own look, without the focus ring
        finestra.resize(480, 300);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QTabBar *barra = strip->barra();
        for (int i = 0; i < barra->count(); ++i) {
            const QRect r = barra->tabRect(i);
            const int testo = barra->fontMetrics().horizontalAdvance(barra->tabText(i));
            QVERIFY2(r.width() >= testo + 8, qPrintable(barra->tabText(i)));
            QVERIFY2(r.right() < barra->width(), qPrintable(barra->tabText(i)));
        }
        for (int scelta : {0, 4}) {
            strip->seleziona(scelta + 1);
            const QImage ora = barra->grab().toImage();
            const QRect r = barra->tabRect(scelta), altra = barra->tabRect(scelta == 0 ? 1 : 0);
            // In the room left of the caption.
            const int a = qGray(ora.pixel(r.left() + 3, r.center().y())),
                      b = qGray(ora.pixel(altra.left() + 3, altra.center().y()));
            QVERIFY2(std::abs(a - b) >= 48, qPrintable(QStringLiteral("%1 / %2").arg(a).arg(b)));
        }
    }

private:
    // The strip of the multiple chances: its seven bold captions side by side,
    // with no scroll buttons.
    static TabStrip *strip_delle_multiple(QWidget *finestra) {
        auto *strip = new TabStrip(finestra);
        QFont grassetto(QStringLiteral("Arial"));
        grassetto.setPointSizeF(9.75);
        grassetto.setBold(true);
        strip->setFont(grassetto);
        strip->barra()->setUsesScrollButtons(false);
        for (const char *t : {"Sestine", "Carrè", "Terzine", "Cavalli", "Numeri Pieni", "Finali", "Serie Speciali"})
            strip->aggiungi_scheda(QString(), QString::fromUtf8(t));
        strip->setGeometry(0, 0, 473, 288);
        return strip;
    }
    // What the screen holds of a window: what it really painted, not what it
    // would paint now.
    static QImage schermo(QWidget &finestra) { return finestra.screen()->grabWindow(finestra.winId()).toImage(); }
    // Whether the screen shows `w` as it draws itself now: nothing left to repaint.
    static bool come_disegna(QWidget &finestra, QWidget *w) {
        const QImage visto = schermo(finestra).copy(QRect(w->mapTo(&finestra, QPoint()), w->size()));
        return visto.convertToFormat(QImage::Format_RGB32) == w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QString coppia(const dq::prova::Cambio &c) {
        return QStringLiteral("%1 pixel, al piu' %2 su %3, %4:1")
            .arg(c.evidenti)
            .arg(c.dopo.name(), c.prima.name())
            .arg(c.massimo, 0, 'f', 2);
    }
    // Shows the window, active, with a line edit at `dove` that has the focus.
    static QLineEdit *mostra_con_campo(QWidget &finestra, const QRect &dove) {
        auto *altro = new QLineEdit(&finestra);
        altro->setGeometry(dove);
        finestra.show();
        finestra.activateWindow();
        if (QTest::qWaitForWindowActive(&finestra)) altro->setFocus();
        return altro;
    }

private slots:
    // Under every skin a strip that takes the focus marks its chosen tab, all
    // round: a mark that stands out from the tab by 3:1 at least (the contrast
    // a focus mark needs), gone again when the focus leaves. Read on the
    // screen, so that a mark drawn only on demand does not count.
    void skin_schedaConFuoco_siVede_data() { nove_skin(); }
    void skin_schedaConFuoco_siVede() {
        QFETCH(int, numero);
        QWidget finestra;
        QVERIFY(con_skin(&finestra, numero));
        auto *strip = strip_delle_multiple(&finestra);
        strip->barra()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
        finestra.resize(480, 330);
        QLineEdit *altro = mostra_con_campo(finestra, QRect(0, 300, 100, 20));
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        QTabBar *barra = strip->barra();
        for (int scelta : {0, 4}) {
            strip->seleziona(scelta + 1);
            altro->setFocus();
            QTRY_VERIFY(altro->hasFocus());
            const QRect scheda(barra->mapTo(&finestra, barra->tabRect(scelta).topLeft()), barra->tabRect(scelta).size());
            QTRY_VERIFY(come_disegna(finestra, barra));
            const QImage prima = schermo(finestra);
            QTest::keyClick(altro, Qt::Key_Tab);
            QVERIFY(barra->hasFocus());
            dq::prova::Cambio c;
            QTRY_VERIFY2((c = dq::prova::cambio(prima, schermo(finestra), scheda, 3.0)).evidenti >= scheda.width(),
                         qPrintable(coppia(c)));
            QTest::keyClick(barra, Qt::Key_Tab);
            QVERIFY(altro->hasFocus());
            QTRY_COMPARE(schermo(finestra).copy(scheda), prima.copy(scheda));
        }
    }

    // Under every skin a grid that takes the focus shows it: a ring along the
    // inside of each edge that stands out by 3:1 at least from the cells it
    // lies on, whatever their colours, the cells' insides (their figures and
    // colours) left as they were. After a scroll, and once the focus has
    // gone, the screen shows what the grid draws afresh: no ring left behind.
    void skin_grigliaConFuoco_siVede_data() {
        nove_skin();
        QTest::newRow("senza skin") << 0;  // with no sheet the view moves its drawn pixels on a scroll
    }
    void skin_grigliaConFuoco_siVede() {
        QFETCH(int, numero);
        QWidget finestra;
        QVERIFY(numero == 0 || con_skin(&finestra, numero));
        auto *g = new Griglia(&finestra);
        g->imposta_colonne(6);
        g->imposta_righe(30);
        g->imposta_fisse(1, 1);
        g->imposta_colori_celle(0xFFFFFF, 0x000000);
        g->imposta_colori_fisse(0xC0C0C0, 0x000000);
        g->imposta_colore_linee(0x808080);
        // Colours the program gives cells, light and dark: white, black, red,
        // green, navy, yellow, grey, magenta.
        const std::uint32_t colori[] = {0xFFFFFF, 0x000000, 0x0000FF, 0x008000, 0x800000, 0x00FFFF, 0xC0C0C0, 0xFF00FF};
        for (int r = 0; r < g->righe(); ++r)
            for (int c = 0; c < g->colonne(); ++c) {
                g->imposta_testo(r, c, QString::number(r * 6 + c));
                if (r > 0 && c > 0) g->imposta_colore_sfondo(r, c, colori[(r + c) % 8]);
            }
        for (int c = 0; c < g->colonne(); ++c) g->imposta_larghezza_colonna(c, 525);
        for (int r = 0; r < g->righe(); ++r) g->imposta_altezza_riga(r, 255);
        g->setGeometry(10, 10, 220, 200);
        finestra.resize(240, 250);
        QLineEdit *altro = mostra_con_campo(finestra, QRect(10, 220, 100, 20));
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        const QRect vista(g->viewport()->mapTo(&finestra, QPoint()), g->viewport()->size());
        QTRY_VERIFY(come_disegna(finestra, g));
        const QImage prima = schermo(finestra);
        QTest::keyClick(altro, Qt::Key_Tab);
        QVERIFY(g->hasFocus());
        // Each edge, two pixels deep.
        const QRect lati[] = {QRect(vista.left(), vista.top(), vista.width(), 2),
                              QRect(vista.left(), vista.bottom() - 1, vista.width(), 2),
                              QRect(vista.left(), vista.top(), 2, vista.height()),
                              QRect(vista.right() - 1, vista.top(), 2, vista.height())};
        for (const QRect &lato : lati) {
            const int lungo = std::max(lato.width(), lato.height());
            dq::prova::Cambio c;
            QTRY_VERIFY2((c = dq::prova::cambio(prima, schermo(finestra), lato, 3.0)).evidenti >= lungo - 2,
                         qPrintable(QStringLiteral("lato %1,%2: ").arg(lato.x()).arg(lato.y()) + coppia(c)));
        }
        const QRect dentro = vista.adjusted(4, 4, -4, -4);
        QCOMPARE(schermo(finestra).copy(dentro), prima.copy(dentro));
        for (int passo : {1, 5, -3}) {
            g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + passo);
            QTRY_VERIFY(come_disegna(finestra, g));
        }
        QTest::keyClick(g, Qt::Key_Tab);
        QVERIFY(!g->hasFocus());
        QTRY_VERIFY(come_disegna(finestra, g));
    }

    // Under every skin the command button, the check box or the option button
    // that has the focus wears the ring, whole: a button along the inside of
    // its edge, a box or an option just round its box and caption, which the
    // ring leaves uncovered. At every point of the ring one of its lines
    // stands out by 3:1 at least from what it covers; once the focus goes, the
    // window looks as before. With the program's own sizes and captions.
    void skin_controlloConFuoco_anelloSiVede_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("tipo");
        for (const char *tipo : {"pulsante", "casella", "opzione"})
            for (int voce = 1; voce <= 9; ++voce) {
                const int numero = voce == 1 ? 9 : (voce == 9 ? 1 : voce);
                QTest::addRow("%s, Grafica %d", tipo, voce) << numero << QString::fromLatin1(tipo);
            }
        QTest::newRow("pulsante, senza skin") << 0 << "pulsante";
        QTest::newRow("casella, senza skin") << 0 << "casella";
    }
    void skin_controlloConFuoco_anelloSiVede() {
        QFETCH(int, numero);
        QFETCH(QString, tipo);
        installa_segni_fuoco();
        QWidget finestra;
        QVERIFY(numero == 0 || con_skin(&finestra, numero));
        auto *pannello = new QFrame(&finestra);  // controls lie in panels
        pannello->setGeometry(10, 10, 360, 60);
        QAbstractButton *c = nullptr;
        if (tipo == "pulsante") {
            c = new QPushButton(QStringLiteral("&Conferma"), pannello);
            c->setGeometry(20, 15, 107, 25);
        } else if (tipo == "casella") {
            c = new QCheckBox(QStringLiteral("Mantieni Puntata sulla vincita"), pannello);
            c->setGeometry(20, 20, 220, 19);
        } else {
            c = new QRadioButton(QStringLiteral("Sestine"), pannello);
            c->setGeometry(20, 20, 320, 19);
        }
        finestra.resize(380, 110);
        QLineEdit *altro = mostra_con_campo(finestra, QRect(10, 80, 100, 20));
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        QTRY_VERIFY(altro->hasFocus());
        const QImage prima = finestra.grab().toImage();
        QTest::keyClick(altro, Qt::Key_Tab);
        QVERIFY(c->hasFocus());
        const QRect ring = pannello == segnato_per(c)->parentWidget()
                               ? QRect(pannello->mapTo(&finestra, area_segno_fuoco(c).topLeft()), area_segno_fuoco(c).size())
                               : QRect();
        QVERIFY(!ring.isEmpty());
        const QRect controllo(c->mapTo(&finestra, QPoint()), c->size());
        if (tipo == "pulsante")
            QCOMPARE(ring, controllo);  // along the inside of its edge
        dq::prova::Anello a;
        QTRY_VERIFY2((a = dq::prova::anello(prima, finestra.grab().toImage(), ring, kLarghezzaSegnoFuoco, 3.0))
                         .non_viste == 0,
                     qPrintable(QStringLiteral("%1 di %2 punti sotto 3:1, il piu' debole %3:1 a %4,%5")
                                    .arg(a.non_viste).arg(a.posizioni).arg(a.minimo, 0, 'f', 2).arg(a.dove.x()).arg(a.dove.y())));
        QVERIFY(a.posizioni >= 2 * (ring.width() + ring.height()) - 8 * kLarghezzaSegnoFuoco);
        if (tipo != "pulsante") {
            // The box (or circle) and the caption lie inside the ring.
            QStyleOptionButton o;
            o.initFrom(c);
            o.text = c->text();
            const bool opzione = tipo == "opzione";
            QRect casella = c->style()->subElementRect(opzione ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, c);
            casella.translate(controllo.topLeft());
            const QRect testo(controllo.topLeft() + QPoint(casella.right() - controllo.left(), 0),
                              QSize(c->fontMetrics().horizontalAdvance(c->text()), c->height()));
            const QRect dentro = ring.adjusted(kLarghezzaSegnoFuoco, kLarghezzaSegnoFuoco, -kLarghezzaSegnoFuoco, -kLarghezzaSegnoFuoco);
            QVERIFY2(dentro.contains(casella) && dentro.contains(testo.adjusted(0, 0, 4, 0).intersected(controllo)),
                     qPrintable(QStringLiteral("anello %1,%2 %3x%4").arg(ring.x()).arg(ring.y()).arg(ring.width()).arg(ring.height())));
        }
        QTest::keyClick(c, Qt::Key_Tab);
        QVERIFY(altro->hasFocus());
        QTRY_COMPARE(finestra.grab().toImage(), prima);
    }

    // Under every skin a control out of use looks so: its text stands out from
    // its background less than the same control's in use (by a fifth at the
    // least, and below 7:1, body text's contrast), yet still reads (4.5:1);
    // a box's or an option's mark likewise, down to 3:1. Menu entries under
    // both sheets (a window's pop-up and the frame's), the frame's menu bar,
    // buttons, check boxes, options, text boxes.
    void skin_spenti_siVedono_data() { nove_skin(); }
    void skin_spenti_siVedono() {
        QFETCH(int, numero);
        QStringList errori;
        auto confronta = [&](const QString &dove, const QImage &acceso, const QImage &spento, const QRect &area,
                             double minimo) {
            const dq::prova::Misura a = dq::prova::misura(acceso, area), s = dq::prova::misura(spento, area);
            if (s.contrasto < minimo || s.contrasto > std::min(7.0, 0.8 * a.contrasto))
                errori << QStringLiteral("%1: spento %2 su %3, %4:1; acceso %5 su %6, %7:1")
                              .arg(dove, s.primo.name(), s.sfondo.name())
                              .arg(s.contrasto, 0, 'f', 2)
                              .arg(a.primo.name(), a.sfondo.name())
                              .arg(a.contrasto, 0, 'f', 2);
        };
        // A control drawn in use and out of use; `aree` are the parts read.
        auto prova = [&](QWidget *w, const QList<std::pair<QString, QRect>> &aree, double minimo = 4.5) {
            const QImage acceso = w->grab().toImage();
            w->setEnabled(false);
            const QImage spento = w->grab().toImage();
            w->setEnabled(true);
            for (const auto &[parte, area] : aree) confronta(w->metaObject()->className() + parte, acceso, spento, area, minimo);
        };
        QWidget finestra;
        QVERIFY(con_skin(&finestra, numero));
        finestra.resize(400, 300);
        auto *pannello = new QFrame(&finestra);
        pannello->setFrameShape(QFrame::Box);
        pannello->setGeometry(200, 0, 200, 200);
        const QString testo = QStringLiteral("Modifica");
        auto *bottone = new QPushButton(testo, &finestra);
        bottone->setGeometry(0, 0, 120, 28);
        auto *campo = new QLineEdit(testo, &finestra);
        campo->setGeometry(0, 40, 120, 24);
        campo->setFocusPolicy(Qt::NoFocus);  // its text shown plain, not chosen
        QList<QAbstractButton *> scelte;
        for (QWidget *padre : {&finestra, static_cast<QWidget *>(pannello)}) {
            auto *casella = new QCheckBox(testo, padre);
            casella->setGeometry(10, 100, 150, 24);
            auto *opzione = new QRadioButton(testo, padre);
            opzione->setGeometry(10, 130, 150, 24);
            scelte << casella << opzione;
        }
        // The window's pop-up menu: an entry in use above the same entry out of use.
        auto *menu = new QMenu(&finestra);
        QAction *voci[2] = {menu->addAction(testo), menu->addAction(testo)};
        voci[1]->setEnabled(false);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));

        prova(bottone, {{" testo", bottone->rect().adjusted(4, 4, -4, -4)}});
        prova(campo, {{" testo", campo->rect().adjusted(3, 3, -3, -3)}});
        for (QAbstractButton *b : scelte) {
            b->setChecked(true);
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            const bool radio = qobject_cast<QRadioButton *>(b);
            const QRect segno = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, b);
            const QRect scritta = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b);
            const QString dove = b->parentWidget() == pannello ? QStringLiteral(" sul pannello") : QString();
            prova(b, {{dove + " testo", scritta}});
            prova(b, {{dove + " segno", segno}}, 3.0);
        }
        auto voci_menu = [&](QMenu *m, QAction *acceso, QAction *spento, const QString &dove) {
            m->popup(QPoint(0, 0));
            QVERIFY(QTest::qWaitForWindowExposed(m));
            const QImage img = m->grab().toImage();
            // Both entries measured in the first one's place.
            const QRect a = m->actionGeometry(acceso), s = m->actionGeometry(spento);
            confronta(dove, img.copy(a), img.copy(s), QRect(QPoint(), a.size()), 4.5);
            m->hide();
        };
        voci_menu(menu, voci[0], voci[1], QStringLiteral("menu della finestra"));

        // The frame: its menu bar and a menu of its own under its sheet.
        QMainWindow cornice;
        QVERIFY(con_skin(&cornice, numero, 2));
        QMenu *barra[2] = {cornice.menuBar()->addMenu(testo), cornice.menuBar()->addMenu(testo)};
        barra[1]->menuAction()->setEnabled(false);
        QAction *voci_cornice[2] = {barra[0]->addAction(testo), barra[0]->addAction(testo)};
        voci_cornice[1]->setEnabled(false);
        cornice.setCentralWidget(new QWidget);
        cornice.resize(300, 200);
        cornice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cornice));
        {
            QMenuBar *mb = cornice.menuBar();
            const QImage img = mb->grab().toImage();
            const QRect a = mb->actionGeometry(barra[0]->menuAction()), s = mb->actionGeometry(barra[1]->menuAction());
            confronta(QStringLiteral("barra dei menu"), img.copy(a), img.copy(s), QRect(QPoint(), a.size()), 4.5);
        }
        voci_menu(barra[0], voci_cornice[0], voci_cornice[1], QStringLiteral("menu della cornice"));
        for (const QString &e : errori) qWarning().noquote() << e;
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join('\n')));
    }
};

QTEST_MAIN(TestControlli)
#include "test_controlli.moc"
