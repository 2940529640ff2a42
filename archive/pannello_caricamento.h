// The progress frame under the archive list and the entry panel: the bar of a
// generation, or of a permanence being opened with the count loaded so far.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>

namespace dq {

class PannelloCaricamento : public QFrame {
    Q_OBJECT
public:
    explicit PannelloCaricamento(QWidget *padre);

    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lblavviso = nullptr;

    // Under the entry panel (coloured like `sfondo`), a bar for `quante` spins drawn.
    void per_generare(int quante, QWidget *sfondo);
    // Under the archive list (coloured like `sfondo`), the whole width.
    void per_aprire(QWidget *sfondo);
    // The bar empty for the spins loaded, no notice yet.
    void azzera();
    // Once `quante` spins have been loaded: the bar restarts every 100 spins,
    // and from the first hundred the notice tells how far it got.
    void mostra_avanzamento(int quante);
};

}  // namespace dq
