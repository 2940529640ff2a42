// The archive utility that duplicates or renames a permanence: the original
// name, the new one, Conferma and Annulla.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "controlli.h"

namespace dq {

class PannelloDuplica : public QFrame {
    Q_OBJECT
public:
    // `finestra`: the window whose messages these are.
    PannelloDuplica(QWidget *padre, QWidget *finestra);

    Forma *Shapemodifica = nullptr;
    std::array<QLabel *, 2> lbldup_rin{};
    QLabel *lbloriginale = nullptr;
    QLineEdit *txtduplica = nullptr;
    std::array<QPushButton *, 2> cmdduplica{};
    QLabel *Image1 = nullptr;

    // The captions for duplicating `nome`, or renaming it.
    void prepara(const QString &nome, bool rinomina);
    // 0 Conferma, 1 Annulla.
    void cmdduplica_Click(int indice);

signals:
    // Done with: back to the utility list, filled again when `ricarica`.
    void finito(bool ricarica);

private:
    QWidget *finestra_;
};

}  // namespace dq
