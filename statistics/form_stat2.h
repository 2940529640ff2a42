// Multiple-chance statistics ("Ricerche Statistiche - Chance Multiple"): the
// seven families of multiple chances of one permanence, one family at a time
// in a grid (label, current delay, hits, historical delay), with four sort
// buttons over the grid's headings. Opened only by the family buttons of the
// statistics window, which it shows again on its way out.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>
#include <vector>

#include "analisi_stat.h"
#include "finestre.h"
#include "griglia.h"
#include "tab_strip.h"

namespace dq {

class form_stat2 : public Finestra {
    Q_OBJECT
public:
    static constexpr const char *kNome = "form_stat2";
    form_stat2();

    QFrame *Frame1 = nullptr;
    QLabel *Image1 = nullptr;
    std::array<QLabel *, 5> lblperm{};  // name, casino, date, table, spins analysed
    piattaforma::TabStrip *TabStrip1 = nullptr;
    piattaforma::Griglia *MSFlexGrid1 = nullptr;
    std::array<QPushButton *, 4> Command1{};  // sort buttons: natural order, delay, hits, historical
    QPushButton *Command3 = nullptr;          // "Sta&mpa"
    QPushButton *Command2 = nullptr;          // "&Esci"

    // What the statistics window hands over: the permanence file and its five
    // labels, the spin limit.
    void imposta_permanenza(const QString &percorso, const std::array<QString, 5> &etichette,
                            const LimiteSpin &limite);
    // The one pass over the permanence. A failure is reported (file and line)
    // and leaves nothing to show. True when the figures are ready.
    bool analizza();
    const std::optional<StatisticheStat> &statistiche() const { return stat_; }

    // The family views: the family in natural order.
    void mostra_famiglia(Famiglia f);
    // Sorts the family shown (known by the first sort button's caption).
    void ordina(Ordinamento o);

    // Labels and natural-order keys of the family shown last.
    const QStringList &nomi_gruppi() const { return nomi_gruppi_; }
    const std::vector<int> &ordine_gruppi() const { return ordine_gruppi_; }

    // Handlers.
    void TabStrip1_Click();
    void Command1_Click(int indice);
    void Command2_Click();
    void Command3_Click();  // the printed family (form_stat2_stampa.cpp)

protected:
    void form_load() override;
    void carica_skin() override;

private:
    void crea_controlli();
    std::optional<Famiglia> famiglia_mostrata() const;
    void riprendi_fuoco(QWidget *attivata);

    QString percorso_;
    LimiteSpin limite_;
    std::optional<StatisticheStat> stat_;
    QStringList nomi_gruppi_;
    std::vector<int> ordine_gruppi_;
};

}  // namespace dq
