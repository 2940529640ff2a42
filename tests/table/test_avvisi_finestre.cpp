// A print's late message as the player meets it under a real X server with a
// window manager (tools/prova_finestre.sh starts Xvfb and openbox of its own,
// at 800x600, 1024x768 and 1600x1000; elsewhere the suite skips): the real
// frame and table, keys and clicks sent through the X server (xdotool), what
// the window manager reports read back from it (xprop, xdotool).
// - A minimised program stays minimised when the message comes, and the keys
//   the player types in another program all reach it.
// - Nothing the player sees moves: no window and no control changes its place
//   as the message comes, as he goes from window to window, or as it goes.
// - On every screen the message is on the screen, covered by no window of
//   the program (read from the screen's pixels), and closes with a click on
//   its button and with F6 then Enter; so too with the frame dragged with
//   its foot off the screen.
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "ambiente_finestre.h"
#include "apri_partita.h"
#include "barra_avvisi.h"
#include "finestre_prova.h"
#include "mdiform1.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

constexpr char kTesto[] = "La stampante \"Ufficio\" ha annullato la stampa.";

// xdotool or xprop, waited for; their output, trimmed ("" when they failed).
QString esegui(const QString &programma, const QStringList &argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
QString xdotool(const QStringList &argomenti) { return esegui(QStringLiteral("xdotool"), argomenti); }
QString id(const QWidget *w) { return QString::number(w->winId()); }
QString id_attiva() { return xdotool({"getactivewindow"}); }
// As the window manager has it: "Iconic" for a minimised window.
QString stato_x(const QWidget *w) { return esegui(QStringLiteral("xprop"), {"-id", id(w), "WM_STATE"}); }
bool iconica(const QWidget *w) { return stato_x(w).contains(QLatin1String("Iconic")); }

QRect sullo_schermo(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// Where every shown control of `finestre` stands on the screen, and the
// windows themselves as the window manager placed them.
QMap<QString, QRect> posti(const QList<QWidget *> &finestre) {
    QMap<QString, QRect> p;
    for (QWidget *f : finestre) {
        if (f->isMinimized()) continue;
        p.insert(QStringLiteral("finestra %1").arg(f->objectName()), f->frameGeometry());
        const QString g = xdotool({"getwindowgeometry", "--shell", id(f)});
        QRect r;
        for (const QString &riga : g.split('\n')) {
            const auto kv = riga.split('=');
            if (kv.size() != 2) continue;
            if (kv[0] == "X") r.moveLeft(kv[1].toInt());
            if (kv[0] == "Y") r.moveTop(kv[1].toInt());
            if (kv[0] == "WIDTH") r.setWidth(kv[1].toInt());
            if (kv[0] == "HEIGHT") r.setHeight(kv[1].toInt());
        }
        p.insert(QStringLiteral("finestra %1 (per il server X)").arg(f->objectName()), r);
        for (QWidget *w : f->findChildren<QWidget *>()) {
            bool in_barra = false;
            for (QWidget *a = w; a && !in_barra; a = a->parentWidget()) in_barra = qobject_cast<BarraAvvisi *>(a);
            // Where it stands: the document area gives the frame's bar its
            // room, smaller, without moving.
            if (!in_barra && w->isVisible())
                p.insert(QStringLiteral("%1/%2@%3").arg(f->objectName(), w->objectName()).arg(quintptr(w), 0, 16),
                         QRect(w->mapToGlobal(QPoint(0, 0)), QSize(1, 1)));
        }
    }
    return p;
}

QStringList differenze(const QMap<QString, QRect> &prima, const QMap<QString, QRect> &dopo) {
    QStringList d;
    for (auto it = prima.begin(); it != prima.end(); ++it)
        if (dopo.value(it.key()) != it.value())
            d << QStringLiteral("%1: da %2,%3 %4x%5 a %6,%7 %8x%9")
                     .arg(it.key())
                     .arg(it.value().x()).arg(it.value().y()).arg(it.value().width()).arg(it.value().height())
                     .arg(dopo.value(it.key()).x()).arg(dopo.value(it.key()).y())
                     .arg(dopo.value(it.key()).width()).arg(dopo.value(it.key()).height());
    return d;
}

// The bar is what the screen shows there: most of its strip, the button
// left out, has the bar's own colour.
bool si_vede(const BarraAvvisi *b) {
    const QRect r = sullo_schermo(b);
    const QImage img = b->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    if (img.isNull()) return false;
    // DQ_SCHERMATE: a folder where the whole screen is saved as the bar is
    // looked at, for a person to look at too.
    if (const QString dove = qEnvironmentVariable("DQ_SCHERMATE"); !dove.isEmpty())
        b->screen()->grabWindow(0).save(QStringLiteral("%1/%2-%3.png")
                                            .arg(dove, QString::fromLatin1(QTest::currentTestFunction()),
                                                 QString::fromLatin1(QTest::currentDataTag()))
                                            .replace(' ', '_'));
    const QRect pulsante(b->pulsante()->mapTo(b, QPoint(0, 0)), b->pulsante()->size());
    int sfondo = 0, tutti = 0;
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x) {
            if (pulsante.adjusted(-4, -4, 4, 4).contains(x, y)) continue;
            ++tutti;
            if (img.pixelColor(x, y) == QColor(0xff, 0xf3, 0xc4)) ++sfondo;
        }
    return tutti > 0 && sfondo * 2 > tutti;
}

// The bar of the program the player sees: in sight, and so on the screen.
BarraAvvisi *barra_in_vista() {
    for (QWidget *t : QApplication::topLevelWidgets())
        for (BarraAvvisi *b : t->findChildren<BarraAvvisi *>())
            if (b->in_vista()) return b;
    return nullptr;
}

// A click in the middle of `w`, once the pointer is there (xdotool's own
// wait for it never ends when the pointer is there already).
void clic(const QWidget *w) {
    const QPoint c = w->mapToGlobal(w->rect().center());
    xdotool({"mousemove", QString::number(c.x()), QString::number(c.y())});
    QTRY_COMPARE(QCursor::pos(), c);
    xdotool({"click", "1"});
}

bool attiva(QWidget *w) {
    xdotool({"windowactivate", "--sync", id(w)});
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 10000);
}

}  // namespace

class TestAvvisiFinestre : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;
    QRect schermo;

    MDIForm1 *cornice() {
        auto *c = MDIForm1::carica();
        c->showMaximized();
        if (!QTest::qWaitForWindowExposed(c)) return nullptr;
        return c;
    }
    Form_tavolo *tavolo() {
        Form_tavolo *t = prova::apri_nuova_partita("PROVA");
        if (t && !QTest::qWaitForWindowExposed(t)) return nullptr;
        return t;
    }
    // The message read and closed: a real click on the button of the bar the
    // player sees (once its guard has passed), then another with F6 and
    // Enter; the keyboard back where it was.
    void chiudi_col_mouse_e_con_f6(QWidget *da) {
        BarraAvvisi *b = nullptr;
        QTRY_VERIFY((b = barra_in_vista()));
        QTRY_VERIFY2(si_vede(b), qPrintable(b->window()->objectName()));
        QCOMPARE(b->testo(), QString(kTesto));
        amb->cronometro.ora += BarraAvvisi::kRiguardoMs;
        clic(b->pulsante());
        QTRY_VERIFY(CodaAvvisi::istanza().vuota());

        QVERIFY(attiva(da->window()));
        da->setFocus();
        CodaAvvisi::istanza().accoda(kTesto);
        QTRY_VERIFY((b = barra_in_vista()));
        QTRY_VERIFY(si_vede(b));
        // F6 goes to the bar of the window he is in, when he sees it; else to
        // one he sees.
        for (BarraAvvisi *propria : da->window()->findChildren<BarraAvvisi *>())
            if (propria->window() == da->window() && propria->in_vista()) b = propria;
        xdotool({"key", "F6"});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b->pulsante()));
        QVERIFY(b->in_vista());
        xdotool({"key", "Return"});
        QTRY_VERIFY(CodaAvvisi::istanza().vuota());
        QTRY_COMPARE(QApplication::focusWidget(), da);
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || qEnvironmentVariableIsEmpty("DQ_PROVA_FINESTRE"))
            QSKIP("runs under tools/prova_finestre.sh: an X server and a window manager of its own");
        QVERIFY2(!xdotool({"version"}).isEmpty(), "xdotool");
        schermo = QGuiApplication::primaryScreen()->availableGeometry();
        qInfo().noquote() << QStringLiteral("schermo %1x%2").arg(schermo.width()).arg(schermo.height());
    }
    void init() {
        amb = std::make_unique<prova::AmbienteFinestre>();
        amb->cronometro.ora = 100000;
    }
    void cleanup() { amb.reset(); }

    // The program minimised with the table open, the player typing in another
    // program: the message comes, and every key reaches that program, which
    // keeps the activation; the frame and the table stay minimised. Brought
    // back, the program shows the message.
    void minimizzato_restaMinimizzato_tastiAllAltroProgramma() {
        auto *c = cornice();
        QVERIFY(c);
        Form_tavolo *t = tavolo();
        QVERIFY(t);
        QVERIFY(attiva(t));
        xdotool({"windowminimize", "--sync", id(c)});
        if (!iconica(t)) xdotool({"windowminimize", "--sync", id(t)});
        QTRY_VERIFY(iconica(c) && iconica(t));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString scritto = dir.filePath("scritto.txt");
        QProcess altro;
        altro.start(QCoreApplication::applicationDirPath() + "/dq_altro_programma", {scritto});
        QVERIFY(altro.waitForStarted());
        QTRY_VERIFY(altro.canReadLine());
        const QString id_altro = QString::fromUtf8(altro.readLine()).trimmed();
        xdotool({"windowactivate", "--sync", id_altro});
        QTRY_COMPARE(id_attiva(), id_altro);

        const QString tasti = QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmn");
        QProcess battitura;
        battitura.start("xdotool", {"type", "--delay", "120", tasti});
        QVERIFY(battitura.waitForStarted());
        const auto letto = [&scritto] {
            QFile f(scritto);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        // The message comes while he types.
        QTRY_VERIFY_WITH_TIMEOUT(letto().size() >= 10, 20000);
        CodaAvvisi::istanza().accoda(kTesto);
        QTRY_VERIFY_WITH_TIMEOUT(battitura.state() == QProcess::NotRunning, 30000);
        QTRY_COMPARE(letto(), tasti);
        QCOMPARE(id_attiva(), id_altro);
        QVERIFY2(iconica(c), qPrintable(stato_x(c)));
        QVERIFY2(iconica(t), qPrintable(stato_x(t)));
        QVERIFY(c->isMinimized());
        qInfo().noquote() << QStringLiteral("tasti all'altro programma: %1 di %2").arg(letto().size()).arg(tasti.size());
        altro.kill();
        altro.waitForFinished();

        // He comes back to the program: the message is there.
        xdotool({"windowactivate", "--sync", id(c)});
        QTRY_VERIFY(!iconica(c));
        if (iconica(t)) xdotool({"windowactivate", "--sync", id(t)});
        QTRY_VERIFY(!iconica(t));
        QVERIFY(attiva(t));
        chiudi_col_mouse_e_con_f6(t->Command1);
    }

    // The table at the screen's foot and the frame: nothing moves as the
    // message comes, as the player goes to the frame and back, and as the
    // message goes.
    void nienteSiMuove() {
        auto *c = cornice();
        QVERIFY(c);
        Form_tavolo *t = tavolo();
        QVERIFY(t);
        t->move(t->x(), schermo.bottom() + 1 - t->frameGeometry().height());
        QTRY_COMPARE(t->frameGeometry().bottom(), schermo.bottom());
        QVERIFY(attiva(t));
        const QList<QWidget *> finestre{c, t};
        const auto prima = posti(finestre);
        CodaAvvisi::istanza().accoda(kTesto);
        QTRY_VERIFY(barra_in_vista());
        QStringList mosse;
        const auto guarda = [&](const QString &quando) {
            for (const QString &d : differenze(prima, posti(finestre))) mosse << quando + ": " + d;
        };
        guarda("all'arrivo");
        for (int giro = 0; giro < 3; ++giro) {
            QVERIFY(attiva(c));
            QTRY_VERIFY(barra_in_vista());
            guarda(QStringLiteral("nella cornice (%1)").arg(giro));
            QVERIFY(attiva(t));
            guarda(QStringLiteral("al tavolo (%1)").arg(giro));
        }
        auto *b = barra_in_vista();
        QVERIFY(b);
        QCOMPARE(b->window(), static_cast<QWidget *>(t));
        QTRY_VERIFY(si_vede(b));
        amb->cronometro.ora += BarraAvvisi::kRiguardoMs;
        clic(b->pulsante());
        QTRY_VERIFY(CodaAvvisi::istanza().vuota());
        guarda("chiuso");
        qInfo().noquote() << QStringLiteral("posti guardati: %1, spostati: %2").arg(prima.size()).arg(mosse.size());
        QVERIFY2(mosse.isEmpty(), qPrintable(mosse.join('\n')));
    }

    // As the program starts (the frame maximised) with the table open, the
    // player at the table or in the frame under it: the message is in sight
    // and closes with the mouse and with F6.
    void tavoloAperto_avvisoInVista_data() {
        QTest::addColumn<bool>("al_tavolo");
        QTest::newRow("al tavolo") << true;
        QTest::newRow("nella cornice") << false;
    }
    void tavoloAperto_avvisoInVista() {
        QFETCH(bool, al_tavolo);
        auto *c = cornice();
        QVERIFY(c);
        Form_tavolo *t = tavolo();
        QVERIFY(t);
        QWidget *da = t->Command1;
        if (!al_tavolo) {
            QVERIFY(attiva(c));
            QTRY_VERIFY(QApplication::focusWidget());
            da = QApplication::focusWidget();
        } else {
            QVERIFY(attiva(t));
        }
        da->setFocus();
        CodaAvvisi::istanza().accoda(kTesto);
        chiudi_col_mouse_e_con_f6(da);
    }

    // The frame alone, dragged so that its foot is off the screen: the
    // message is told on the screen all the same, and closes.
    void corniceColPiedeFuori_avvisoInVista() {
        auto *c = MDIForm1::carica();
        c->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        c->resize(qMin(700, schermo.width() - 40), qMin(500, schermo.height() - 40));
        c->move(schermo.left() + 20, schermo.bottom() - 250);
        QTRY_VERIFY(c->frameGeometry().bottom() > schermo.bottom() + 100);
        QVERIFY(attiva(c));
        QTRY_VERIFY(QApplication::focusWidget());
        QWidget *da = QApplication::focusWidget();
        CodaAvvisi::istanza().accoda(kTesto);
        chiudi_col_mouse_e_con_f6(da);
    }
};

QTEST_MAIN(TestAvvisiFinestre)
#include "test_avvisi_finestre.moc"
