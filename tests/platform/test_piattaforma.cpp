// The desktop seams' real implementations where they can be driven offscreen.
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>
#include <QLabel>
#include <QtTest>

#include <ctime>

#include <QTemporaryFile>
#include <QDialog>
#include <QLineEdit>

#include "doppio_clic.h"
#include "lista_report.h"
#include "schermo_prova.h"
#include "colori.h"
#include "dialogo_cartella.h"
#include "disegno.h"
#include "griglia.h"
#include "invio_pulsanti.h"
#include "skin.h"
#include "finti.h"
#include "tab_strip.h"
#include "servizi.h"

using namespace dq::piattaforma;

namespace {
// Presses the button with the given text on the next modal box; records the buttons seen.
// The next modal box, waited for up to 5 s; nullptr when none comes.
QWidget *box_modale() {
    QElapsedTimer t;
    t.start();
    QWidget *box = nullptr;
    while (!(box = QApplication::activeModalWidget()) && t.elapsed() < 5000) QTest::qWait(10);
    return box;
}

QStringList premi_su_box(const QString &testo) {
    QStringList visti;
    QWidget *box = box_modale();
    if (!box) return visti;
    for (auto *b : box->findChildren<QPushButton *>()) visti << b->text();
    for (auto *b : box->findChildren<QPushButton *>())
        if (b->text() == testo) QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
    return visti;
}

// Presses a key on the next modal box; gives back the text of the button that
// had the focus.
QString tasto_su_box(Qt::Key tasto) {
    QWidget *box = box_modale();
    if (!box) return QStringLiteral("<nessun box>");
    auto *fuoco = qobject_cast<QPushButton *>(box->focusWidget());
    const QString testo = fuoco ? fuoco->text() : QString();
    QTest::keyClick(box, tasto);
    return testo;
}

// Key events of Return sent to `w` as the windowing system would: "p100" a
// press at time stamp 100, "r600" a release, "p600a" a press marked as a repeat.
void invia_tasti(QWidget *w, const QString &sequenza) {
    for (const QString &t : sequenza.split(' ', Qt::SkipEmptyParts)) {
        const bool ripetuto = t.endsWith('a');
        const quint64 tempo = t.mid(1, t.size() - 1 - (ripetuto ? 1 : 0)).toULongLong();
        QKeyEvent e(t.startsWith('p') ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier,
                    QStringLiteral("\r"), ripetuto);
        e.setTimestamp(tempo);
        QApplication::sendEvent(w, &e);
    }
}

// "file@ms" for each sound the double saw start.
QStringList avvii(const SuoniFinti &s) {
    QStringList r;
    for (const auto &a : s.avviati) r << QStringLiteral("%1@%2").arg(a.file).arg(a.inizio_ms);
    return r;
}
}  // namespace

class TestPiattaforma : public QObject {
    Q_OBJECT
private slots:
    void domanda_pulsantiItalianiESi_data() {
        QTest::addColumn<QString>("premuto");
        QTest::addColumn<bool>("risposta");
        QTest::newRow("Sì") << QString::fromUtf8("&Sì") << true;
        QTest::newRow("No") << QString("&No") << false;
    }
    void domanda_pulsantiItalianiESi() {
        QFETCH(QString, premuto);
        QFETCH(bool, risposta);
        QStringList visti;
        QTimer::singleShot(0, [&] { visti = premi_su_box(premuto); });
        QCOMPARE(messaggi().domanda(nullptr, "Sovrascrivere?", "Durireva Quintaro"), risposta);
        QVERIFY(visti.contains(QString::fromUtf8("&Sì")));
        QVERIFY(visti.contains("&No"));
    }

    // A short message is as wide as its whole title needs, beside the title bar's buttons.
    void avviso_largoQuantoIlTitolo() {
        int larghezza = 0, titolo = 0;
        QTimer::singleShot(0, [&] {
            QWidget *box = box_modale();
            if (!box) return;
            QFont f = box->font();
            f.setBold(true);
            titolo = QFontMetrics(f).horizontalAdvance(box->windowTitle());
            larghezza = box->width();
            premi_su_box("OK");
        });
        messaggi().avviso(nullptr, "Ok!", "Durireva Quintaro");
        QVERIFY(titolo > 0);
        QVERIFY2(larghezza >= titolo + 100, qPrintable(QString("%1 per %2").arg(larghezza).arg(titolo)));
    }

    // Enter presses the button asked for, which also has the focus; Esc says No.
    // A box belongs to a window whose labels are white for its dark cloth (the
    // table's): its text still takes the box's own colour, under a light and
    // under a dark application sheet.
    void avviso_testoLeggibileSottoIlFoglioDelPadre_data() {
        QTest::addColumn<QString>("foglio");
        QTest::addColumn<QColor>("colore");
        QTest::newRow("chiaro") << "QWidget { background-color: #d4d0c8; color: #101010; }" << QColor("#101010");
        QTest::newRow("scuro") << "QWidget { background-color: #2b2f36; color: #e0e0e0; }" << QColor("#e0e0e0");
    }
    void avviso_testoLeggibileSottoIlFoglioDelPadre() {
        QFETCH(QString, foglio);
        QFETCH(QColor, colore);
        const QString prima = qApp->styleSheet();
        qApp->setStyleSheet(foglio);
        QWidget tavolo;
        tavolo.setStyleSheet("QLabel { background: transparent; color: #ffffff; }");
        tavolo.show();
        QColor visto;
        QTimer::singleShot(0, [&] {
            QWidget *box = box_modale();
            if (!box) return;
            for (auto *l : box->findChildren<QLabel *>())
                if (l->text() == "Testo") visto = l->palette().color(QPalette::WindowText);
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
        });
        messaggi().avviso(&tavolo, "Testo", "Titolo");
        qApp->setStyleSheet(prima);
        QCOMPARE(visto, colore);
    }

    void domanda_predefinita_data() {
        QTest::addColumn<int>("predefinita");  // -1: the call without it
        QTest::addColumn<int>("tasto");
        QTest::addColumn<bool>("risposta");
        QTest::addColumn<QString>("fuoco");
        const QString si = QString::fromUtf8("&Sì");
        QTest::newRow("Invio, predefinita No") << int(Messaggi::Predefinita::No) << int(Qt::Key_Return) << false << "&No";
        QTest::newRow("Invio, predefinita Sì") << int(Messaggi::Predefinita::Si) << int(Qt::Key_Return) << true << si;
        QTest::newRow("Invio, senza predefinita") << -1 << int(Qt::Key_Return) << true << si;
        QTest::newRow("Esc, predefinita Sì") << int(Messaggi::Predefinita::Si) << int(Qt::Key_Escape) << false << si;
    }
    void domanda_predefinita() {
        QFETCH(int, predefinita);
        QFETCH(int, tasto);
        QFETCH(bool, risposta);
        QFETCH(QString, fuoco);
        QString visto;
        QTimer::singleShot(0, [&] { visto = tasto_su_box(Qt::Key(tasto)); });
        const bool r = predefinita < 0
                           ? messaggi().domanda(nullptr, "Sovrascrivere?", "Durireva Quintaro")
                           : messaggi().domanda(nullptr, "Sovrascrivere?", "Durireva Quintaro",
                                                Messaggi::Predefinita(predefinita));
        QCOMPARE(r, risposta);
        QCOMPARE(visto, fuoco);
    }

    // The folder chooser opens on its start folder and shows the folder under
    // the cursor; OK returns it, Annulla returns nothing.
    void sceltaCartella_apreSullInizialeEStato_data() {
        QTest::addColumn<QString>("premuto");
        QTest::addColumn<bool>("scelta");
        QTest::newRow("OK") << QString("OK") << true;
        QTest::newRow("Annulla") << QString("Annulla") << false;
    }
    void sceltaCartella_apreSullInizialeEStato() {
        QFETCH(QString, premuto);
        QFETCH(bool, scelta);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("uno/due");
        const QString iniziale = dir.filePath("uno/due");
        QString titolo, stato;
        bool a_capo = false;
        QTimer::singleShot(0, [&] {
            QWidget *box = box_modale();
            if (!box) return;
            auto *lbl = box->findChild<QLabel *>("lbltitolo");
            titolo = lbl->text();
            a_capo = lbl->wordWrap();
            stato = box->findChild<QLabel *>("lblstato")->text();
            premi_su_box(premuto);
        });
        const QString r = scegli_cartella(nullptr, "Seleziona il percorso di destinazione e clicca su OK.", iniziale);
        QCOMPARE(titolo, QString("Seleziona il percorso di destinazione e clicca su OK."));
        QVERIFY(a_capo);
        QCOMPARE(stato, QDir::toNativeSeparators(iniziale));
        QCOMPARE(r, scelta ? QDir::toNativeSeparators(iniziale) : QString());
    }

    void sceltaCartella_inizialeMancante_nessunaSelezione() {
        DialogoCartella d(nullptr, "t", "/non/esiste/proprio");
        QCOMPARE(d.cartella(), QString());
        QVERIFY(!d.findChild<QPushButton *>("cmdok")->isEnabled());
        QVERIFY(d.seleziona(QDir::tempPath()));
        QCOMPARE(d.cartella(), QDir::toNativeSeparators(QDir::tempPath()));
        QVERIFY(d.findChild<QPushButton *>("cmdok")->isEnabled());
    }

    // The tree reads its folders in the background, each arrival moving rows:
    // once the folders down to the start folder are read, the start folder is
    // the current row and in view.
    void sceltaCartella_inizialeInVistaDopoLaLettura() {
        QTemporaryDir dir;
        // Many folders before the start folder's: their rows push it far down.
        for (int i = 0; i < 300; ++i) QDir(dir.path()).mkpath(QStringLiteral("c%1/dentro").arg(i, 3, 10, QChar('0')));
        const QString iniziale = dir.filePath("c299/dentro");
        DialogoCartella d(nullptr, "t", iniziale);
        auto *albero = d.findChild<QTreeView *>("albero");
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const auto in_vista = [&] {
            return albero->viewport()->rect().contains(albero->visualRect(albero->currentIndex()).center());
        };
        QTRY_VERIFY(!d.segue_iniziale() && in_vista());
        QCOMPARE(d.cartella(), QDir::toNativeSeparators(iniziale));
    }

    void lasciaEventi_faScattareITimer() {
        int scatti = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++scatti; });
        timer.start(0);
        for (int i = 0; i < 3; ++i) lascia_eventi();
        QVERIFY(scatti > 0);
    }

    void bloccoUnico_altraFinestraLoChiude() {
        QWidget a, b;
        blocca_aggiornamento(&a);
        QCOMPARE(finestra_bloccata(), &a);
        blocca_aggiornamento(&b);
        QCOMPARE(finestra_bloccata(), &b);
        sblocca_aggiornamento();
        QCOMPARE(finestra_bloccata(), nullptr);
    }

    // A frozen window draws nothing, even when events run; the release draws
    // what changed meanwhile, and only that.
    void bloccata_alRilascioDisegnaSoloCioCheCambia() {
        struct Contata : QWidget {
            using QWidget::QWidget;
            int disegni = 0;
            void paintEvent(QPaintEvent *) override { ++disegni; }
        };
        QWidget finestra;
        finestra.resize(200, 100);
        auto *cambiata = new Contata(&finestra);
        auto *ferma = new Contata(&finestra);
        cambiata->setGeometry(0, 0, 90, 90);
        ferma->setGeometry(100, 0, 90, 90);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QTRY_VERIFY(cambiata->disegni > 0 && ferma->disegni > 0);
        { Blocco primo(&finestra); }  // the first release maps every control
        QTest::qWait(20);
        cambiata->disegni = ferma->disegni = 0;
        {
            Blocco blocco(&finestra);
            cambiata->update();
            cambiata->repaint();
            for (int i = 0; i < 3; ++i) lascia_eventi();
            QTest::qWait(20);
            QCOMPARE(cambiata->disegni, 0);
        }
        QTRY_COMPARE(cambiata->disegni, 1);
        QTest::qWait(20);
        QCOMPARE(cambiata->disegni, 1);
        QCOMPARE(ferma->disegni, 0);
    }

    // A control shown while its window is frozen is on the screen once the
    // freeze ends, with what it holds.
    void mostratoDuranteIlBlocco_vieneDisegnato() {
        QWidget finestra;
        finestra.resize(200, 200);
        auto *pannello = new QWidget(&finestra);
        pannello->setStyleSheet("background: #ff0000;");
        pannello->setAttribute(Qt::WA_StyledBackground);
        auto *dentro = new QWidget(pannello);
        dentro->setStyleSheet("background: #0000ff;");
        dentro->setAttribute(Qt::WA_StyledBackground);
        dentro->setGeometry(30, 30, 40, 40);
        pannello->setGeometry(10, 10, 100, 100);
        pannello->hide();
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        {
            Blocco blocco(&finestra);
            pannello->show();
        }
        QVERIFY(pannello->isVisible());
        QTRY_VERIFY(dq::prova::sullo_schermo(pannello));
        QTRY_VERIFY(dq::prova::sullo_schermo(dentro));
    }

    // Selecting a tab from code always runs the click, also for the tab
    // already selected; the user's change of tab runs it once.
    void tabStrip_selezioneDaCodiceSempreCliccata() {
        TabStrip t;
        int clic = 0;
        connect(&t, &TabStrip::clic, [&] { ++clic; });
        t.aggiungi_scheda("s", "Sestine");
        t.aggiungi_scheda("cv", "Cavalli");
        QCOMPARE(clic, 0);
        QCOMPARE(t.selezionata(), 1);
        t.seleziona(1);
        QCOMPARE(clic, 1);
        QCOMPARE(t.chiave_selezionata(), QString("s"));
        t.seleziona(2);
        t.seleziona(2);
        QCOMPARE(clic, 3);
        QCOMPARE(t.chiave_selezionata(), QString("cv"));
        QCOMPARE(t.testo_selezionato(), QString("Cavalli"));
        t.seleziona(9);
        QCOMPARE(clic, 3);
        t.barra()->setCurrentIndex(0);  // as a click of the user
        QCOMPARE(clic, 4);
        QCOMPARE(t.chiave_selezionata(), QString("s"));
    }

    void coloriBgrETwip() {
        QCOMPARE(colore_vb(0xFF), QColor(255, 0, 0));
        QCOMPARE(colore_vb(0xFF0000), QColor(0, 0, 255));
        QCOMPARE(colore_vb(0x404040), QColor(64, 64, 64));
        QCOMPARE(px(3300), 220);
        QCOMPARE(twip(220), 3300);
    }

    // Colours given from code show through any style sheet, the window's or the
    // control's own skin: checked on the drawn pixels.
    void coloriDaCodice_nessunFoglioLiNasconde() {
        QWidget finestra;
        finestra.setStyleSheet("QWidget { background-color: #2b2f36; color: #e6e9ee; } "
                               "QTableWidget::item { background-color: black; color: black; }");
        finestra.resize(300, 200);
        auto *etichetta = new QLabel("------", &finestra);
        etichetta->setGeometry(10, 10, 80, 20);
        auto *pannello = new QFrame(&finestra);
        pannello->setGeometry(10, 40, 80, 20);
        Skin skin;  // the control's own skin sheet, applied before and after the colour
        QTemporaryFile f;
        QVERIFY(f.open());
        f.write("QWidget { background-color: #1f5a32; color: #f3f0d8; }");
        f.close();
        QVERIFY(skin.carica(f.fileName()));
        skin.applica_figlio(pannello);
        imposta_colori(etichetta, QColor(255, 0, 0), QColor(0, 0, 0));
        imposta_colori(pannello, QColor(0, 0, 255));
        skin.applica_figlio(pannello);
        auto *griglia = new Griglia(&finestra);
        griglia->setGeometry(100, 10, 150, 100);
        griglia->imposta_colonne(2);
        griglia->imposta_righe(2);
        griglia->imposta_colori_celle(kSfondoFinestra, 0xC00000);
        griglia->imposta_colore_sfondo(1, 1, 0xFFFF00);
        griglia->imposta_testo(1, 1, "88");
        griglia->imposta_colore_testo(1, 1, 0xFF0000);
        const QImage img = finestra.grab().toImage();
        QCOMPARE(img.pixelColor(11, 12), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(12, 50), QColor(0, 0, 255));
        const QRect cella = griglia->visualItemRect(griglia->item(1, 1)).translated(griglia->viewport()->mapTo(&finestra, QPoint()));
        const QRect vuota = griglia->visualItemRect(griglia->item(0, 0)).translated(griglia->viewport()->mapTo(&finestra, QPoint()));
        QCOMPARE(img.pixelColor(cella.left() + 2, cella.top() + 2), QColor(0, 255, 255));
        QCOMPARE(img.pixelColor(vuota.left() + 2, vuota.top() + 2), QColor(255, 255, 255));
        bool testo_blu = false;
        for (int y = cella.top(); y <= cella.bottom(); ++y)
            for (int x = cella.left(); x <= cella.right(); ++x) testo_blu |= img.pixelColor(x, y) == QColor(0, 0, 255);
        QVERIFY(testo_blu);
        togli_colori(etichetta);
        QCOMPARE(etichetta->grab().toImage().pixelColor(1, 2), QColor(0x2b, 0x2f, 0x36));
    }

    // Each request is "ms file": at that time on the fake clock the file is
    // queued. `ritardi`: how late each sound started, in order, begins to be
    // heard (a busy machine, a slow server).
    void codaSuoni_unoDopoLAltro_data() {
        QTest::addColumn<QStringList>("richieste");
        QTest::addColumn<QList<qint64>>("ritardi");
        QTest::addColumn<QStringList>("attesi");
        // Beeps of 120 ms and 180 ms, 50 ms of silence after each.
        QTest::newRow("tre chance e la sestina sullo stesso scatto")
            << QStringList{"0 b.wav", "0 b.wav", "0 b.wav", "0 s.wav"} << QList<qint64>{}
            << QStringList{"b.wav@0", "b.wav@170", "b.wav@340", "s.wav@510"};
        QTest::newRow("a coda vuota parte subito")
            << QStringList{"0 b.wav", "800 b.wav", "1600 s.wav"} << QList<qint64>{}
            << QStringList{"b.wav@0", "b.wav@800", "s.wav@1600"};
        QTest::newRow("durante un suono aspetta la sua fine")
            << QStringList{"0 s.wav", "100 b.wav", "200 b.wav"} << QList<qint64>{}
            << QStringList{"s.wav@0", "b.wav@230", "b.wav@400"};
        QTest::newRow("nella pausa aspetta la pausa")
            << QStringList{"0 b.wav", "150 s.wav"} << QList<qint64>{} << QStringList{"b.wav@0", "s.wav@170"};
        QTest::newRow("appena finita la pausa parte subito")
            << QStringList{"0 b.wav", "170 s.wav"} << QList<qint64>{} << QStringList{"b.wav@0", "s.wav@170"};
        // A sound heard late: the next waits for its end as the player
        // reports it (looked at every 5 ms once its length has passed), then
        // the whole pause, however little late it was.
        QTest::newRow("il primo sentito in ritardo: il secondo aspetta la sua fine")
            << QStringList{"0 b.wav", "0 b.wav", "0 s.wav"} << QList<qint64>{100}
            << QStringList{"b.wav@0", "b.wav@270", "s.wav@440"};
        QTest::newRow("ogni suono in ritardo, ognuno dopo la fine del precedente")
            << QStringList{"0 b.wav", "0 s.wav", "0 b.wav"} << QList<qint64>{40, 7, 300}
            << QStringList{"b.wav@0", "s.wav@210", "b.wav@450"};
        QTest::newRow("in ritardo di poco: la pausa intera dopo la fine")
            << QStringList{"0 b.wav", "0 b.wav"} << QList<qint64>{30}
            << QStringList{"b.wav@0", "b.wav@200"};
        QTest::newRow("in ritardo mentre un altro aspetta la pausa")
            << QStringList{"0 b.wav", "200 s.wav", "200 b.wav"} << QList<qint64>{0, 60}
            << QStringList{"b.wav@0", "s.wav@200", "b.wav@490"};
        // One the player never reports heard (a server that takes it and never
        // plays it) holds the queue its length and the longest wait at most.
        QTest::newRow("mai sentito: la coda va avanti dopo l'attesa massima")
            << QStringList{"0 b.wav", "0 b.wav"} << QList<qint64>{1'000'000}
            << QStringList{"b.wav@0", QStringLiteral("b.wav@%1").arg(120 + CodaSuoni::kAttesaMassimaMs + CodaSuoni::kPausaMs)};
    }
    void codaSuoni_unoDopoLAltro() {
        QFETCH(QStringList, richieste);
        QFETCH(QList<qint64>, ritardi);
        QFETCH(QStringList, attesi);
        SuoniFinti s;
        s.durate = {{"b.wav", 120}, {"s.wav", 180}};
        s.in_ritardo.assign(ritardi.begin(), ritardi.end());
        for (const QString &r : richieste) {
            const qint64 quando = r.section(' ', 0, 0).toLongLong();
            s.tempo.avanza(quando - s.tempo.ora);
            s.accoda("/sfx/" + r.section(' ', 1));
        }
        s.tempo.avanza(10000);
        QCOMPARE(avvii(s), attesi);
        QVERIFY(!s.coda.occupata());
        QCOMPARE(s.coda.in_attesa(), 0);
        // Every request was asked without waiting.
        QCOMPARE(s.suonati.size(), richieste.size());
        for (const auto &r : s.suonati) QVERIFY(!r.second);
    }

    // On a busy machine each look at the player comes late: a sound never
    // reported heard still holds the queue kAttesaMassimaMs beyond its length
    // on the clock, not that many looks' worth.
    void codaSuoni_attesaMassimaSullOrologio() {
        SuoniFinti s;
        s.durate = {{"b.wav", 120}};
        s.in_ritardo = {1'000'000};
        s.tempo.ritardo = 5;
        s.accoda("b.wav");
        s.accoda("b.wav");
        s.tempo.avanza(10000);
        // Looked at 5 ms late, every 10 ms from 125: the one at 2125 finds the
        // longest wait passed; the pause, 5 ms late as well.
        QCOMPARE(avvii(s), QStringList({"b.wav@0", QStringLiteral("b.wav@%1").arg(2125 + CodaSuoni::kPausaMs + 5)}));
    }

    void codaSuoni_pienaScartaIRitardatari() {
        SuoniFinti s;
        s.durate = {{"b.wav", 100}};
        for (int i = 0; i < CodaSuoni::kMassimoInAttesa + 4; ++i) s.accoda("b.wav");
        QCOMPARE(s.coda.in_attesa(), CodaSuoni::kMassimoInAttesa);
        s.tempo.avanza(100000);
        QCOMPARE(s.avviati.size(), CodaSuoni::kMassimoInAttesa + 1);
        QCOMPARE(s.avviati.last().inizio_ms, CodaSuoni::kMassimoInAttesa * 150);
    }

    void codaSuoni_lunghezzaDalFileWave() {
        // Without a duration of its own the double, like the real seam, reads
        // the file (a beep of 120 ms) and queues nothing it cannot play.
        SuoniFinti s;
        const QString beep = QStringLiteral(DQ_ASSETS "/sfx/beep-08b.wav");
        s.accoda(beep);
        s.accoda("/non/esiste.wav");
        s.accoda(beep);
        s.tempo.avanza(5000);
        QCOMPARE(avvii(s), QStringList({"beep-08b.wav@0", "beep-08b.wav@170"}));
    }

    // Enter on a focused command button presses it exactly once, wherever the
    // button lies; buttons that take Enter themselves are not pressed twice.
    void invio_premeIlPulsanteConIlFuoco_data() {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<QString>("dove");
        for (int tasto : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            const QString t = tasto == Qt::Key_Return ? "Invio" : "Invio del tastierino";
            QTest::newRow(qPrintable(t + ", finestra")) << tasto << "finestra";
            QTest::newRow(qPrintable(t + ", pulsante predefinito")) << tasto << "predefinito";
            QTest::newRow(qPrintable(t + ", dialogo")) << tasto << "dialogo";
        }
    }
    void invio_premeIlPulsanteConIlFuoco() {
        QFETCH(int, tasto);
        QFETCH(QString, dove);
        installa_invio_pulsanti();
        installa_invio_pulsanti();  // a second installation presses nothing twice
        std::unique_ptr<QWidget> finestra(dove == "dialogo" ? new QDialog : new QWidget);
        auto *altro = new QPushButton("&Altro", finestra.get());
        auto *ok = new QPushButton("&Ok", finestra.get());
        ok->move(0, 40);
        if (dove == "predefinito") ok->setDefault(true);
        int premuto_ok = 0, premuto_altro = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++premuto_ok; });
        QObject::connect(altro, &QPushButton::clicked, [&] { ++premuto_altro; });
        if (auto *d = qobject_cast<QDialog *>(finestra.get())) d->setModal(false);
        finestra->show();
        ok->setFocus();
        const auto modificatori = tasto == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(ok, Qt::Key(tasto), modificatori);
        QCOMPARE(premuto_ok, 1);
        QCOMPARE(premuto_altro, 0);
        if (dove == "finestra") {  // held down, the key presses once
            QKeyEvent ripetuto(QEvent::KeyPress, tasto, modificatori, QString(), true);
            QApplication::sendEvent(ok, &ripetuto);
            QCOMPARE(premuto_ok, 1);
        }
        // A disabled button is not pressed; Space still presses as before.
        ok->setEnabled(false);
        QTest::keyClick(ok, Qt::Key(tasto), modificatori);
        QCOMPARE(premuto_ok, 1);
        altro->setFocus();
        const int prima = premuto_altro;  // a dialog presses its own default on that Enter
        QTest::keyClick(altro, Qt::Key_Space);
        QCOMPARE(premuto_altro, prima + 1);
    }

    // A text box keeps its own Enter: it reports it and no button is pressed.
    void invio_nelleCaselleDiTestoComePrima() {
        installa_invio_pulsanti();
        QWidget finestra;
        auto *casella = new QLineEdit(&finestra);
        auto *b = new QPushButton("&Ok", &finestra);
        b->move(0, 40);
        int premuto = 0, invii = 0;
        QObject::connect(b, &QPushButton::clicked, [&] { ++premuto; });
        QObject::connect(casella, &QLineEdit::returnPressed, [&] { ++invii; });
        finestra.show();
        casella->setFocus();
        QTest::keyClick(casella, Qt::Key_Return);
        QTest::keyClick(casella, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(invii, 2);
        QCOMPARE(premuto, 0);
    }

    // Held down under X11, Enter may come as a release and a press that share a
    // time stamp and are not marked as repeats: the button is pressed once. Two
    // real presses press twice, and so do events that carry no time stamp.
    void invio_tenuto_premeUnaVolta_data() {
        QTest::addColumn<QString>("sequenza");  // p (press) or r (release), time stamp, a: marked repeat
        QTest::addColumn<int>("clic");
        QTest::newRow("ripetizioni segnate") << "p100 p600a p633a r650" << 1;
        QTest::newRow("rilascio e pressione con un tempo") << "p100 r600 p600 r633 p633 r700" << 1;
        QTest::newRow("due pressioni vere") << "p100 r180 p181 r260" << 2;
        QTest::newRow("senza tempo") << "p0 r0 p0 r0" << 2;
    }
    void invio_tenuto_premeUnaVolta() {
        QFETCH(QString, sequenza);
        QFETCH(int, clic);
        installa_invio_pulsanti();
        QWidget finestra;
        auto *b = new QPushButton("&Ok", &finestra);
        int premuto = 0;
        QObject::connect(b, &QPushButton::clicked, [&] { ++premuto; });
        finestra.show();
        b->setFocus();
        invia_tasti(b, sequenza);
        QCOMPARE(premuto, clic);
    }

    // A box that a held Enter opened is not answered by the same hold, whether
    // its button or a text box in it has the focus; a new press answers it.
    void invio_tenuto_nonRispondeAlBox_data() {
        QTest::addColumn<bool>("casella");
        QTest::newRow("fuoco sul pulsante") << false;
        QTest::newRow("fuoco nella casella") << true;
    }
    void invio_tenuto_nonRispondeAlBox() {
        QFETCH(bool, casella);
        installa_invio_pulsanti();
        QWidget finestra;
        auto *apri = new QPushButton("&Apri", &finestra);
        QDialog box(&finestra);
        auto *testo = new QLineEdit(&box);
        auto *ok = new QPushButton("&Ok", &box);
        ok->move(0, 40);
        ok->setDefault(true);
        int risposte = 0;
        QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
        QObject::connect(&box, &QDialog::accepted, [&] { ++risposte; });
        QObject::connect(apri, &QPushButton::clicked, [&] {
            box.show();
            if (casella)
                testo->setFocus();
            else
                ok->setFocus();
        });
        finestra.show();
        apri->setFocus();
        invia_tasti(apri, "p100");
        QVERIFY(box.isVisible());
        QWidget *fuoco = casella ? static_cast<QWidget *>(testo) : ok;
        invia_tasti(fuoco, "r600 p600 p633a r640");
        QCOMPARE(risposte, 0);
        QVERIFY(box.isVisible());
        invia_tasti(fuoco, "p900 r980");
        QCOMPARE(risposte, 1);
    }

    // Each press of a double click is reported once, on a row or off the rows.
    void listaReport_doppioClic_duePressioni_data() {
        QTest::addColumn<bool>("riga");
        QTest::newRow("sulla riga") << true;
        QTest::newRow("fuori dalle righe") << false;
    }
    void listaReport_doppioClic_duePressioni() {
        QFETCH(bool, riga);
        ListaReport lista;
        lista.aggiungi_colonna("nome", "Nome", 3000);
        lista.aggiungi_riga("prova");
        lista.resize(300, 200);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        QList<int> premuti;
        QObject::connect(&lista, &ListaReport::pulsante_premuto, [&](int p, QPoint) { premuti << p; });
        const QPoint dove = riga ? lista.visualItemRect(lista.riga(0)).center() : QPoint(150, 150);
        QCOMPARE(dq::prova::doppio_clic(lista.viewport(), Qt::LeftButton, dove), 1);
        QCOMPARE(premuti, QList<int>({1, 1}));
    }

    // The real seam hands a beep to the sound device and returns: it runs no
    // event loop of its own, so the window goes on at once.
    void suoniReali_accodaNonAspetta() {
        int scatti = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++scatti; });
        timer.start(0);
        const QString beep = QStringLiteral(DQ_ASSETS) + "/sfx/beep-08b.wav";
        for (int i = 0; i < 3; ++i) suoni().accoda(beep);
        suoni().accoda("/non/esiste.wav");
        QCOMPARE(scatti, 0);
        // The queue goes on from the event loop: it plays out meanwhile.
        QTest::qWait(3 * 170 + 300);
        QVERIFY(scatti > 0);
    }

    void casualeNellIntervallo() {
        QSet<int> visti;
        for (int i = 0; i < 2000; ++i) {
            const int n = casuale().intero(0, 36);
            QVERIFY(n >= 0 && n <= 36);
            visti << n;
        }
        QCOMPARE(visti.size(), 37);
    }

    void suonoSincrono_attesaSenzaConsumareIlProcessore() {
        // A played sound is waited for its own length, asleep: the thread that
        // waits uses a small part of that time (a polling wait uses most of it).
        // Where no sound server is reached (the suite's own setting) the sound
        // cannot be heard, and nothing waits for it.
        const QString numero = QStringLiteral(DQ_ASSETS "/sfx/17.wav");
        const qint64 durata = leggi_wave(numero) ? leggi_wave(numero)->durata_ms() : 0;
        QVERIFY(durata >= 300);
        const QString server = qEnvironmentVariable("PULSE_SERVER");
        if (server.startsWith("unix:") && !QFile::exists(server.mid(5))) {
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer t;
                t.start();
                suoni().suona(numero, true);
                QVERIFY2(t.elapsed() < 100, qPrintable(QString::number(t.elapsed())));
            }
            return;
        }
        auto cpu_ms = [] {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
        };
        suoni().suona(numero, true);  // the first play loads the sound backend
        QElapsedTimer t;
        t.start();
        const qint64 cpu = cpu_ms();
        suoni().suona(numero, true);
        const qint64 tempo = t.elapsed();
        const qint64 usata = cpu_ms() - cpu;
        QVERIFY2(tempo >= durata, qPrintable(QString::number(tempo)));
        QVERIFY2(usata * 4 < tempo, qPrintable(QStringLiteral("%1 ms di CPU in %2 ms").arg(usata).arg(tempo)));
    }

    void suonoInCiclo_nonAspettaIlDispositivo() {
        // A loop, its replacement and its stop all return at once, with a
        // sound server or without one, and a missing file or a stop with
        // nothing playing changes nothing.
        const QString pallina = QStringLiteral(DQ_ASSETS "/sfx/ball.wav");
        QVERIFY(QFile::exists(pallina));
        QElapsedTimer t;
        t.start();
        suoni().suona_in_ciclo(pallina);
        suoni().suona_in_ciclo(pallina);
        QTest::qWait(50);
        suoni().ferma_ciclo();
        suoni().ferma_ciclo();
        suoni().suona_in_ciclo(QStringLiteral("/nessuna/cartella/ball.wav"));
        suoni().ferma_ciclo();
        // Bounded far above what a non-blocking call takes, far below a loop.
        QVERIFY(t.elapsed() < 3000);
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QTranslator t;
    if (t.load(QLocale(QLocale::Italian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&t);
    TestPiattaforma test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_piattaforma.moc"
