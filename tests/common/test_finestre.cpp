// The window registry and the shared window routines.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QWindow>
#include <QtTest>

#include "finestre.h"
#include "routine_finestre.h"

Q_DECLARE_METATYPE(dq::RettangoloTwip)

using namespace dq;

namespace {
class Prova : public Finestra {
public:
    static constexpr const char *kNome = "form_prova";
    static inline int caricamenti = 0;
    static inline int chiusure = 0;
    Prova() : Finestra(kNome) {}
    int stato = 0;

protected:
    void form_load() override {
        ++caricamenti;
        // The load step already sees the window as loaded.
        QVERIFY(form_caricata(kNome));
    }
    void form_unload() override { ++chiusure; }
    void form_activate() override { ++attivazioni; }

public:
    int attivazioni = 0;
};

// A child window with menus of its own.
class ConMenu : public Finestra {
public:
    static constexpr const char *kNome = "form_con_menu";
    ConMenu() : Finestra(kNome) {
        file = new QMenu("File", this);
        file->addAction("Probabilita` &Sestine");
        guida = new QMenu("Guida", this);
    }
    QMenu *file, *guida;
    QList<QMenu *> menu_barra() override { return {file, guida}; }
};

QStringList titoli(QMainWindow &cornice) {
    QStringList t;
    for (QAction *a : cornice.menuBar()->actions()) t << a->text();
    return t;
}

class Editor : public Finestra {
public:
    static constexpr const char *kNome = "Form_editor";
    Editor() : Finestra(kNome, Tipo::Posseduta) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        resize(300, 200);
    }
};
}  // namespace

class TestFinestre : public QObject {
    Q_OBJECT
private slots:
    void creataAlPrimoTocco_unaSolaVolta_statoPersoAllaChiusura() {
        auto &reg = Finestre::istanza();
        QVERIFY(!form_caricata("form_prova"));
        QVERIFY(!reg.se_aperta<Prova>());
        auto *a = reg.get<Prova>();
        a->stato = 42;
        QCOMPARE(reg.get<Prova>(), a);
        QCOMPARE(Prova::caricamenti, 1);
        a->nascondi();
        QVERIFY(form_caricata("form_prova"));  // hidden still counts
        QVERIFY(!form_caricata("FORM_PROVA"));  // case counts
        QPointer<Prova> pa(a);
        a->chiudi();
        QCOMPARE(Prova::chiusure, 1);
        QVERIFY(!form_caricata("form_prova"));
        QTRY_VERIFY(pa.isNull());
        auto *b = reg.get<Prova>();
        QCOMPARE(b->stato, 0);
        QCOMPARE(Prova::caricamenti, 2);
        reg.chiudi_tutte_tranne({});
        QVERIFY(reg.aperte().isEmpty());
    }

    // A child window has no title bar and no border: nothing to close it by
    // but the program. A close from the document area's own ways (its system
    // menu, its keys, its calls) leaves it open, shown and untouched.
    void figlia_senzaBarra_chiusaSoloDalProgramma_data() {
        QTest::addColumn<QString>("come");
        for (const char *c : {"chiusura", "menu di sistema", "Ctrl+F4", "Ctrl+W", "finestra attiva", "tutte"})
            QTest::newRow(c) << c;
    }
    void figlia_senzaBarra_chiusaSoloDalProgramma() {
        QFETCH(QString, come);
        QMainWindow cornice;
        auto *area = new QMdiArea;
        cornice.setCentralWidget(area);
        cornice.resize(800, 600);
        cornice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cornice));
        Finestre::istanza().imposta_cornice(&cornice, area);
        auto *f = Finestre::istanza().get<Prova>();
        f->ridimensiona_twip(3000, 1500);
        f->mostra();
        auto *sotto = qobject_cast<QMdiSubWindow *>(f->contenitore());
        QVERIFY(sotto);
        // The window is all there is of it: no title bar above, no border around.
        QCOMPARE(f->geometry(), sotto->rect());
        QVERIFY(sotto->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(area->activeSubWindow(), sotto);
        const int chiusure = Prova::chiusure;
        QPointer<Prova> viva(f);
        if (come == "chiusura") QVERIFY(!sotto->close());
        if (come == "menu di sistema") {
            QVERIFY(sotto->systemMenu());
            for (QAction *a : sotto->systemMenu()->actions())
                if (a->text().contains("Close") || a->text().contains("Chiudi")) a->trigger();
        }
        if (come == "Ctrl+F4") QTest::keyClick(sotto, Qt::Key_F4, Qt::ControlModifier);
        if (come == "Ctrl+W") QTest::keyClick(sotto, Qt::Key_W, Qt::ControlModifier);
        if (come == "finestra attiva") area->closeActiveSubWindow();
        if (come == "tutte") area->closeAllSubWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(viva);
        QVERIFY(form_caricata(Prova::kNome));
        QCOMPARE(Prova::chiusure, chiusure);
        QVERIFY(f->visibile());
        QVERIFY(sotto->isVisible());
        // The program's own close goes through.
        f->chiudi();
        QCOMPARE(Prova::chiusure, chiusure + 1);
        QVERIFY(!form_caricata(Prova::kNome));
        QTRY_VERIFY(viva.isNull());
        Finestre::istanza().imposta_cornice(nullptr, nullptr);
    }

    void dimensioniInTwip_restanoEsatte() {
        auto *e = Finestre::istanza().get<Editor>();
        e->ridimensiona_twip(3300, 2750);
        e->sposta_twip(135, 105);
        QCOMPARE(e->width_twip(), 3300);
        QCOMPARE(e->height_twip(), 2750);
        QCOMPARE(e->left_twip(), 135);
        e->resize(100, 100);  // changed in pixels: read back from pixels
        QCOMPARE(e->width_twip(), 1500);
        e->chiudi();
    }

    // An owned window stays above the frame and keeps the hints it was built with.
    void posseduta_sopraLaCornice() {
        QMainWindow cornice;
        auto *area = new QMdiArea;
        cornice.setCentralWidget(area);
        cornice.show();
        Finestre::istanza().imposta_cornice(&cornice, area);
        auto *e = Finestre::istanza().get<Editor>();
        QCOMPARE(e->parentWidget(), &cornice);
        QVERIFY(e->isWindow());
        QVERIFY(e->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(e->windowType(), Qt::Dialog);  // transient for the frame
        QVERIFY(e->windowFlags() & Qt::FramelessWindowHint);
        e->mostra();
        QVERIFY(e->windowHandle());
        QCOMPARE(e->windowHandle()->transientParent(), cornice.windowHandle());
        e->chiudi();
        Finestre::istanza().imposta_cornice(nullptr, nullptr);
    }

    void centraForm_nellAreaMaiFuori() {
        QMainWindow cornice;
        auto *area = new QMdiArea;
        cornice.setCentralWidget(area);
        cornice.resize(800, 600);
        cornice.show();
        Finestre::istanza().imposta_cornice(&cornice, area);
        auto *f = Finestre::istanza().get<Prova>();
        f->mostra();
        const QSize a = area->viewport()->size();
        f->ridimensiona_twip(3000, 1500);
        centra_form(f);
        QCOMPARE(f->left_twip(), a.width() * 15 / 2 - 1500);
        QCOMPARE(f->top_twip(), a.height() * 15 / 2 - 750);
        f->ridimensiona_twip(a.width() * 15 + 3000, a.height() * 15 + 3000);
        centra_form(f);
        QCOMPARE(f->left_twip(), 0);
        QCOMPARE(f->top_twip(), 0);
        f->chiudi();
        Finestre::istanza().imposta_cornice(nullptr, nullptr);
    }

    void attivazione_soloQuandoDiventaLaFigliaAttiva() {
        QMainWindow cornice;
        auto *area = new QMdiArea;
        cornice.setCentralWidget(area);
        cornice.show();
        Finestre::istanza().imposta_cornice(&cornice, area);
        auto *f = Finestre::istanza().get<Prova>();
        f->mostra();
        QCOMPARE(f->attivazioni, 1);
        // The program coming back to the front reports the same child again: no new activation.
        auto *sotto = qobject_cast<QMdiSubWindow *>(f->contenitore());
        emit area->subWindowActivated(sotto);
        QCOMPARE(f->attivazioni, 1);
        // Hidden and shown again, it is activated anew.
        f->nascondi();
        f->mostra();
        QCOMPARE(f->attivazioni, 2);
        f->chiudi();
        Finestre::istanza().imposta_cornice(nullptr, nullptr);
    }

    // The frame shows the menus of its active, visible child, else its own; an
    // owned window or a child without menus leaves the frame's own.
    void barraMenu_dellaFigliaAttivaEVisibile() {
        QMainWindow cornice;
        auto *area = new QMdiArea;
        cornice.setCentralWidget(area);
        QMenu propri("Grafica");
        cornice.show();
        auto &reg = Finestre::istanza();
        reg.imposta_cornice(&cornice, area, {&propri});
        const QStringList della_cornice{"Grafica"}, della_figlia{"File", "Guida"};
        QCOMPARE(titoli(cornice), della_cornice);
        auto *m = reg.get<ConMenu>();
        QCOMPARE(titoli(cornice), della_cornice);  // loaded, not yet shown
        m->mostra();
        QCOMPARE(titoli(cornice), della_figlia);
        QCOMPARE(reg.finestra_dei_menu(), m);
        m->nascondi();
        QCOMPARE(titoli(cornice), della_cornice);
        QCOMPARE(reg.finestra_dei_menu(), nullptr);
        m->mostra();
        QCOMPARE(titoli(cornice), della_figlia);
        // Hidden by any way, not only through nascondi.
        m->contenitore()->hide();
        QCOMPARE(titoli(cornice), della_cornice);
        m->mostra();
        QCOMPARE(titoli(cornice), della_figlia);
        // An owned window changes nothing.
        auto *e = reg.get<Editor>();
        e->mostra();
        QCOMPARE(titoli(cornice), della_figlia);
        e->chiudi();
        // A child without menus of its own, active: the frame's.
        auto *p = reg.get<Prova>();
        p->mostra();
        QCOMPARE(titoli(cornice), della_cornice);
        p->chiudi();
        m->mostra();
        QCOMPARE(titoli(cornice), della_figlia);
        m->chiudi();
        QCOMPARE(titoli(cornice), della_cornice);
        reg.imposta_cornice(nullptr, nullptr);
    }

    // Before the frame is on screen (its load step) the same rule holds.
    void barraMenu_cornice_nonAncoraVisibile() {
        QMainWindow cornice;
        auto *area = new QMdiArea;
        cornice.setCentralWidget(area);
        QMenu propri("Grafica");
        auto &reg = Finestre::istanza();
        reg.imposta_cornice(&cornice, area, {&propri});
        auto *m = reg.get<ConMenu>();
        m->mostra();
        QCOMPARE(titoli(cornice), QStringList({"File", "Guida"}));
        m->nascondi();
        QCOMPARE(titoli(cornice), QStringList({"Grafica"}));
        m->mostra();
        m->chiudi();
        QCOMPARE(titoli(cornice), QStringList({"Grafica"}));
        reg.imposta_cornice(nullptr, nullptr);
    }

    void bordo_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<RettangoloTwip>("atteso");
        QTest::newRow("3000x2000") << 3000 << 2000 << RettangoloTwip{15, 15, 2985, 1985};
        QTest::newRow("2925x3045") << 2925 << 3045 << RettangoloTwip{15, 15, 2910, 3030};
    }
    void bordo() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(RettangoloTwip, atteso);
        QCOMPARE(bordo_twip(w, h), atteso);
        QWidget cornice;
        cornice.resize(w / 15, h / 15);
        QWidget forma(&cornice);
        adatta_bordo(&forma, &cornice);
        QCOMPARE(forma.geometry(), QRect(1, 1, (w - 15) / 15, (h - 15) / 15));
    }
};

QTEST_MAIN(TestFinestre)
#include "test_finestre.moc"
