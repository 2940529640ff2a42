// Building controls the way the windows are laid out: names are the controls'
// own, positions and sizes in twips.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "controlli.h"

namespace dq {

void geometria(QWidget *w, int left, int top, int width, int height);
void sposta(QWidget *w, int left, int top);
void dimensioni(QWidget *w, int width, int height);

// A panel: a frame with the skin's background.
QFrame *pannello(QWidget *padre, const QString &nome);
QFrame *pannello(QWidget *padre, const QString &nome, int left, int top, int width, int height);
// A border shape, laid behind the panel's controls (adatta_bordo places it).
Forma *bordo(QWidget *padre, const QString &nome);
QLabel *etichetta(QWidget *padre, const QString &nome, const QString &testo, int left, int top, int width,
                  int height);
QPushButton *pulsante(QWidget *padre, const QString &nome, const QString &testo, int left, int top, int width,
                      int height);
QLineEdit *casella(QWidget *padre, const QString &nome, int left, int top, int width, int height = 315);

// "name_index": the object name of element `i` of a control array.
QString nome_indice(const char *base, int i);

// A control whose window is not part of this build: disabled, with a tooltip
// that says so, rather than pretending to work.
void non_disponibile(QWidget *w);

}  // namespace dq
