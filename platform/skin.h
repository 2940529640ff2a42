// Skins: each skin file is a Qt style sheet. A Skin holds one loaded file and
// gives its look to top-level windows and to child controls.
#pragma once

#include <QString>

class QMdiArea;
class QWidget;

namespace dq::piattaforma {

class Skin {
public:
    // Loads a skin file; false (and the previous look kept) when it cannot be read.
    bool carica(const QString &percorso);
    const QString &percorso() const { return percorso_; }
    const QString &foglio() const { return foglio_; }
    // Gives the look to a window as a whole (its style sheet, inherited by its children).
    // `proprie`: rules of the window's own that stand above the skin's (a font
    // its design names); pass the same to the window and to its skinned children.
    void applica_finestra(QWidget *finestra, const QString &proprie = {}) const;
    // Gives the look to one child control.
    void applica_figlio(QWidget *controllo, const QString &proprie = {}) const;
    // Gives a document area the background its window's sheet gives it: the area
    // paints its own brush, never a sheet's background. Call it after the window.
    void applica_area(QMdiArea *area) const;

private:
    QString percorso_;
    QString foglio_;
};

}  // namespace dq::piattaforma
