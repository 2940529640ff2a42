/*
 * Builds the windows' controls from twip coordinates. Each helper creates the widget under its
 * parent, gives it its object name and converts position and size to pixels through px before
 * setting the geometry. Panels get a styled background so a style sheet can paint them, and
 * borders are pushed below their siblings. non_disponibile disables a control and sets a tooltip
 * saying it is not available.
 */
#include "costruzione.h"

#include "disegno.h"

namespace dq {

using piattaforma::px;

void geometria(QWidget *w, int left, int top, int width, int height) {
    // Each of the four values is converted on its own, so a width is not derived from two
    // converted edges.
    w->setGeometry(px(left), px(top), px(width), px(height));
}

void sposta(QWidget *w, int left, int top) { w->move(px(left), px(top)); }
void dimensioni(QWidget *w, int width, int height) { w->resize(px(width), px(height)); }

QFrame *pannello(QWidget *padre, const QString &nome) {
    auto *f = new QFrame(padre);
    f->setObjectName(nome);
    f->setFrameShape(QFrame::NoFrame);
    f->setAttribute(Qt::WA_StyledBackground);
    return f;
}

QFrame *pannello(QWidget *padre, const QString &nome, int left, int top, int width, int height) {
    // The same unframed, styled panel as the two-argument form, then placed in twips.
    auto *f = pannello(padre, nome);
    geometria(f, left, top, width, height);
    return f;
}

Forma *bordo(QWidget *padre, const QString &nome) {
    auto *s = new Forma(padre);
    s->setObjectName(nome);
    // lower puts the shape behind the children already made under the same parent; children
    // created after it are still stacked above it.
    s->lower();
    return s;
}

QLabel *etichetta(QWidget *padre, const QString &nome, const QString &testo, int left, int top, int width,
                  int height) {
    auto *l = new QLabel(testo, padre);
    l->setObjectName(nome);
    geometria(l, left, top, width, height);
    return l;
}

QPushButton *pulsante(QWidget *padre, const QString &nome, const QString &testo, int left, int top, int width,
                      int height) {
    auto *p = new QPushButton(testo, padre);
    p->setObjectName(nome);
    geometria(p, left, top, width, height);
    return p;
}

QLineEdit *casella(QWidget *padre, const QString &nome, int left, int top, int width, int height) {
    auto *t = new QLineEdit(padre);
    t->setObjectName(nome);
    geometria(t, left, top, width, height);
    return t;
}

// For base "cella" and i 3 this gives "cella_3".
QString nome_indice(const char *base, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i); }

void non_disponibile(QWidget *w) {
    w->setEnabled(false);
    w->setToolTip(QStringLiteral("Non disponibile in questa versione"));
}

}  // namespace dq
