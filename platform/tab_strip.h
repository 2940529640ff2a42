// Tab strip: a row of tabs with a key and a caption each, over a framed page
// area, and a Tag. Selecting a tab from code always reports a click, also for
// the tab already selected (a plain tab bar reports only a change); a click of
// the user reports one when the selection changes.
#pragma once

#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace dq::piattaforma {

class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *padre = nullptr);

    // Adds a tab at the end; tabs are numbered from 1.
    void aggiungi_scheda(const QString &chiave, const QString &testo);
    int schede() const { return barra_->count(); }
    // The selected tab (1..schede()), 0 when there is none.
    int selezionata() const { return barra_->currentIndex() + 1; }
    QString chiave_selezionata() const;
    QString testo_selezionato() const;
    QString testo_scheda(int indice) const { return barra_->tabText(indice - 1); }
    // Selects tab `indice` (1-based) and reports the click, whether or not it
    // was already selected. An index out of range does nothing.
    void seleziona(int indice);
    QTabBar *barra() const { return barra_; }

    QString tag;

signals:
    void clic();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QTabBar *barra_;
    QStringList chiavi_;
    bool da_codice_ = false;
};

}  // namespace dq::piattaforma
