// The progression editor: shows, resets and saves the stakes of the even-chance
// methods ("prg.dat") or of the sixain method ("prg2.dat").
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "controlli.h"
#include "finestre.h"
#include "progressioni.h"

namespace dq {

class Form_progressione : public Finestra {
    Q_OBJECT
public:
    static constexpr const char *kNome = "Form_progressione";
    Form_progressione();

    QFrame *Frame9 = nullptr;
    Forma *Shape9 = nullptr;
    QLabel *Label11 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    std::array<QLineEdit *, 15> txtprog{};
    std::array<QLabel *, 15> lblprogr{};
    std::array<QPushButton *, 3> cmdprog{};

    Progressione progressione{};
    ProgressioneSestine progressione_sestine{};

    // Loads the progression of the selected option, creating its file with the
    // editor's default when missing.
    void controllo_progressione();
    void Option1_Click();
    void Option2_Click();
    void cmdprog_Click(int indice);

protected:
    void form_load() override;
    void carica_skin() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Closes the editor and shows the window it stands for again, reloading its
    // progressions when `ricarica`.
    void esci(bool ricarica);
    void mostra_chiamante(bool ricarica);
    void mostra_passi(std::span<const int> passi, int quanti);
    bool uscita_in_corso_ = false;
};

}  // namespace dq
