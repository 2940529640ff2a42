// The way back to the operating menu. From every window that takes its place
// (statistics, method analysis, the simulation chooser, the progression editor,
// the merge panel), however many trips: the archive list shows the order and
// the row it showed, and the focus comes back to the list on show, or to the
// button that opened the window. Driven as a player does: the toolbar, the
// buttons, the keys, each window's own exit button found by its objectName.
#include <QHeaderView>
#include <QtTest>
#include <memory>

#include "form_menu_prova.h"

using namespace dq;
using namespace dq::piattaforma;
using namespace menu_prova;

namespace {

QWidget *fuoco() { return QApplication::focusWidget(); }

QString nome_fuoco() { return fuoco() ? fuoco()->objectName() : QStringLiteral("(nessuno)"); }

// A control of an open window, by their objectNames.
QWidget *controllo(const QString &finestra, const QString &nome) {
    auto *f = Finestre::istanza().trova(finestra);
    return f ? f->findChild<QWidget *>(nome) : nullptr;
}

// An owned window that closes leaves the frame to the window manager, which
// makes it active again; the offscreen platform leaves no window active.
void riattiva_cornice() {
    auto *cornice = MDIForm1::istanza();
    if (cornice->isActiveWindow()) return;
    cornice->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(cornice));
}

// Clicks a window's exit button. The progression editor is a window of its
// own: the window manager makes the frame active only once the editor has
// gone, so the menu comes back while no window of the program is active. A
// window standing for another program's holds the activation meanwhile.
void clic_esci(QWidget *esci) {
    std::unique_ptr<QWidget> altra;
    if (esci->window() != MDIForm1::istanza()) {
        altra = std::make_unique<QWidget>();
        altra->show();
        altra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(altra.get()));
    }
    QTest::mouseClick(esci, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    altra.reset();
    riattiva_cornice();
}

// Counts the operating menu's shows.
class ContaMostra : public QObject {
public:
    int volte = 0;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String(form_menu::kNome)) ++volte;
        return false;
    }
};

QString scelta(form_menu *m) {
    auto *r = m->ListView1->selezionata();
    return r ? r->text(0) : QString();
}

// A click on a heading of the list, where the player clicks it.
void clic_intestazione(ListaReport *l, int colonna) {
    auto *h = l->header();
    const QPoint dove(h->sectionViewportPosition(colonna) + h->sectionSize(colonna) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, dove);
}

}  // namespace

class TestRitornoMenu : public ProvaMenu {
    Q_OBJECT

    // Names in one order, casinos in another.
    void scrivi_archivio() {
        scrivi_perm(amb->cartella, "a", {"a", "Venezia", "1", "01/02/15"});
        scrivi_perm(amb->cartella, "b", {"b", "Campione", "2", "01/02/15"});
        scrivi_perm(amb->cartella, "c", {"c", "Sanremo", "3", "01/02/15"});
        scrivi_perm(amb->cartella, "d", {"d", "Montecarlo", "4", "01/02/15"});
        scrivi_spin(amb->cartella, "e", 3);  // casino "Venezia"
    }

    form_menu *avvia_attivo() {
        auto *m = avvia();
        auto *cornice = MDIForm1::istanza();
        cornice->activateWindow();
        if (!QTest::qWaitForWindowActive(cornice)) return nullptr;
        return m;
    }

    // Opens the window as the player does, from the toolbar or the menu's own
    // entries, and leaves it by its exit button. False when a window was not
    // found where it should be.
    bool viaggio(form_menu *m, const QString &finestra) {
        auto *cornice = MDIForm1::istanza();
        QString nome, uscita;
        if (finestra == "statistiche") {
            QTest::mouseClick(cornice->Image1[1], Qt::LeftButton);
            nome = "form_stat", uscita = "Command7";
        } else if (finestra == "metodi") {
            QTest::mouseClick(cornice->Image1[3], Qt::LeftButton);
            nome = "form_metodo", uscita = "Cmd_esci";
        } else if (finestra == "simulazione") {
            QTest::mouseClick(cornice->Image1[2], Qt::LeftButton);
            nome = "Form_gioco", uscita = "cmdindietro_0";
        } else if (finestra == "progressioni") {
            m->mnuprog->trigger();
            nome = "Form_progressione", uscita = "cmdprog_0";
        } else if (finestra == "accorpamento") {
            m->mnuaccorpamento->trigger();
            nome = "form_menu", uscita = "cmdacc_5";
        }
        auto *esci = qobject_cast<QPushButton *>(controllo(nome, uscita));
        if (!esci || !esci->isVisible()) return false;
        if (nome != "form_menu" && m->visibile()) return false;  // the menu made way
        clic_esci(esci);
        return m->visibile() && (nome == "form_menu" || !Finestre::istanza().caricata(nome));
    }

private slots:
    void init() { prepara(); }
    void cleanup() { libera(); }

    // The list keeps what it showed, trip after trip: first sorted by Casinò
    // (descending) with a row chosen; then, after "<<< Indietro", "Gioco in
    // Background", "Apri Permanenza" (the list filled again in name order),
    // in name order with another row chosen.
    void elenco_ordineESceltaRestano_data() {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("pannello");
        for (const char *f : {"statistiche", "metodi", "simulazione", "progressioni"})
            for (const char *p : {"Utility", "Apri"}) QTest::newRow(qPrintable(QString("%1, %2").arg(f, p))) << f << p;
        // Accorpamento is an entry of the utility list's pop-up.
        QTest::newRow("accorpamento, Utility") << "accorpamento" << "Utility";
    }
    void elenco_ordineESceltaRestano() {
        QFETCH(QString, finestra);
        QFETCH(QString, pannello);
        scrivi_archivio();
        auto *m = avvia_attivo();
        QVERIFY(m);
        auto *l = m->ListView1;
        const bool utility = pannello == "Utility";
        QTest::mouseClick(utility ? m->cmdmenuoprationelle[6] : m->cmdmenuoprationelle[0], Qt::LeftButton);
        if (!utility) QTest::mouseClick(m->cmdperm[1], Qt::LeftButton);
        clic_intestazione(l, 1);
        clic_intestazione(l, 1);  // Casinò, descending
        QVERIFY(seleziona(m, "c"));
        l->setFocus();
        const QStringList per_casino{"a", "e", "c", "d", "b"};
        QCOMPARE(colonna(l, 0), per_casino);
        for (int giro = 1; giro <= 5; ++giro) {
            QVERIFY2(viaggio(m, finestra), qPrintable(QString("viaggio %1").arg(giro)));
            QCOMPARE(colonna(l, 0), per_casino);
            QCOMPARE(scelta(m), QString("c"));
            QTRY_COMPARE_WITH_TIMEOUT(nome_fuoco(), QString("ListView1"), 1000);
        }

        // The list filled again in name order.
        QTest::mouseClick(m->cmdperm[3], Qt::LeftButton);  // "<<< Indietro"
        if (utility) {
            QTest::mouseClick(m->cmdmenuoprationelle[6], Qt::LeftButton);  // "Sezione Utility"
        } else {
            QTest::mouseClick(m->cmdperm[2], Qt::LeftButton);               // "<<< Indietro"
            QTest::mouseClick(m->cmdmenuoprationelle[0], Qt::LeftButton);  // "Gioco in Background"
            QTest::mouseClick(m->cmdperm[1], Qt::LeftButton);               // "Apri Permanenza"
        }
        const QStringList per_nome{"a", "b", "c", "d", "e"};
        QCOMPARE(colonna(l, 0), per_nome);
        QVERIFY(seleziona(m, "d"));
        l->setFocus();
        for (int giro = 1; giro <= 5; ++giro) {
            QVERIFY2(viaggio(m, finestra), qPrintable(QString("viaggio %1 in ordine di nome").arg(giro)));
            QCOMPARE(colonna(l, 0), per_nome);
            QCOMPARE(scelta(m), QString("d"));
            QTRY_COMPARE_WITH_TIMEOUT(nome_fuoco(), QString("ListView1"), 1000);
        }
    }

    // The sequence a player met: the Apri list comes back in the order it
    // showed, not in a sort given to the utility list before.
    void apriDopoUtilityOrdinata_tornaDalleStatisticheInOrdineDiNome() {
        scrivi_archivio();
        auto *m = avvia_attivo();
        QVERIFY(m);
        auto *cornice = MDIForm1::istanza();
        QTest::mouseClick(m->cmdmenuoprationelle[6], Qt::LeftButton);  // "Sezione Utility"
        clic_intestazione(m->ListView1, 1);                              // by "Casinò"
        QCOMPARE(colonna(m->ListView1, 0), QStringList({"b", "d", "c", "a", "e"}));
        QTest::mouseClick(m->cmdperm[3], Qt::LeftButton);               // "<<< Indietro"
        QTest::mouseClick(m->cmdmenuoprationelle[0], Qt::LeftButton);  // "Gioco in Background"
        QTest::mouseClick(m->cmdperm[1], Qt::LeftButton);               // "Apri Permanenza"
        QCOMPARE(colonna(m->ListView1, 0), QStringList({"a", "b", "c", "d", "e"}));
        QTest::mouseClick(cornice->Image1[1], Qt::LeftButton);  // "Ricerche Statistiche"
        auto *esci = controllo("form_stat", "Command7");
        QVERIFY(esci);
        QTest::mouseClick(esci, Qt::LeftButton);
        QVERIFY(m->visibile());
        QCOMPARE(colonna(m->ListView1, 0), QStringList({"a", "b", "c", "d", "e"}));
    }

    // From the operating menu: the focus comes back to the button that opened
    // the window, trip after trip, and never drifts down to «Esci». The
    // progression editor, an entry of the File menu, gives it back to the
    // button that had it.
    void menu_fuocoSulPulsanteCheHaAperto_data() {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<int>("pulsante");
        QTest::addColumn<QString>("come");
        QTest::newRow("Ricerche Statistiche, Invio") << "form_stat" << 1 << "Invio";
        QTest::newRow("Gioco Simulato, spazio") << "Form_gioco" << 2 << "spazio";
        QTest::newRow("Metodi di Gioco, Alt+M") << "form_metodo" << 5 << "Alt+M";
        QTest::newRow("Metodi di Gioco, mouse") << "form_metodo" << 5 << "mouse";
        QTest::newRow("Modifica Progressione, da Gioco in Background") << "Form_progressione" << 0 << "menu";
        QTest::newRow("Modifica Progressione, da Sezione Utility") << "Form_progressione" << 6 << "menu";
    }
    void menu_fuocoSulPulsanteCheHaAperto() {
        QFETCH(QString, finestra);
        QFETCH(int, pulsante);
        QFETCH(QString, come);
        scrivi_archivio();
        auto *m = avvia_attivo();
        QVERIFY(m);
        QPushButton *b = m->cmdmenuoprationelle[std::size_t(pulsante)];
        b->setFocus();
        QCOMPARE(fuoco(), static_cast<QWidget *>(b));
        const QHash<QString, QString> uscite{{"form_stat", "Command7"},
                                             {"Form_gioco", "cmdindietro_0"},
                                             {"form_metodo", "Cmd_esci"},
                                             {"Form_progressione", "cmdprog_0"}};
        for (int giro = 1; giro <= 5; ++giro) {
            if (come == "Invio")
                QTest::keyClick(fuoco(), Qt::Key_Return);
            else if (come == "spazio")
                QTest::keyClick(fuoco(), Qt::Key_Space);
            else if (come == "Alt+M")
                QTest::keyClick(fuoco(), Qt::Key_M, Qt::AltModifier);
            else if (come == "mouse")
                QTest::mouseClick(b, Qt::LeftButton);
            else
                m->mnuprog->trigger();
            // A key's click comes a moment later, as the button is seen pressed.
            QWidget *esci = nullptr;
            QTRY_VERIFY2((esci = controllo(finestra, uscite.value(finestra))) && esci->isVisible(),
                         qPrintable(QString("viaggio %1").arg(giro)));
            if (come == "Alt+M") {
                QTest::keyClick(fuoco(), Qt::Key_E, Qt::AltModifier);  // "&Esci"
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            } else {
                clic_esci(esci);
            }
            QTRY_VERIFY(!Finestre::istanza().caricata(finestra));
            QVERIFY(m->visibile());
            QTRY_COMPARE_WITH_TIMEOUT(nome_fuoco(), b->objectName(), 1000);
        }
        QVERIFY(fuoco() != m->cmdmenuoprationelle[3]);
    }

    // The program ends with a window open that gives the menu back when it
    // closes: the menu is not brought back (nor made again) meanwhile.
    void fine_ilMenuNonTorna_data() {
        QTest::addColumn<QString>("finestra");
        QTest::newRow("Metodi di Gioco") << "metodi";
        QTest::newRow("Modifica Progressione") << "progressioni";
    }
    void fine_ilMenuNonTorna() {
        QFETCH(QString, finestra);
        auto *m = avvia_attivo();
        QVERIFY(m);
        auto *cornice = MDIForm1::istanza();
        if (finestra == "metodi") QTest::mouseClick(cornice->Image1[3], Qt::LeftButton);
        if (finestra == "progressioni") m->mnuprog->trigger();
        QVERIFY(!m->visibile());
        bool terminato = false;
        MDIForm1::termina = [&] { terminato = true; };
        ContaMostra conta;
        qApp->installEventFilter(&conta);
        cornice->close();
        QTRY_VERIFY(terminato);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qApp->removeEventFilter(&conta);
        QCOMPARE(conta.volte, 0);
        QVERIFY(Finestre::istanza().aperte().isEmpty());
    }

    // From the permanence menu the toolbar opens statistics: the focus comes
    // back to the permanence button that had it.
    void menuPermanenze_fuocoDoveEra() {
        scrivi_archivio();
        auto *m = avvia_attivo();
        QVERIFY(m);
        QTest::mouseClick(m->cmdmenuoprationelle[0], Qt::LeftButton);  // "Gioco in Background"
        m->cmdperm[10]->setFocus();                                     // "Genera Permanenza"
        for (int giro = 1; giro <= 3; ++giro) {
            QVERIFY(viaggio(m, "statistiche"));
            QVERIFY(m->frmperm->isVisible());
            QTRY_COMPARE_WITH_TIMEOUT(nome_fuoco(), QString("cmdperm_10"), 1000);
        }
    }
};

QTEST_MAIN(TestRitornoMenu)
#include "test_ritorno_menu.moc"
