// The operating menu's own menus in the frame's bar: File (the methods'
// progression, the sixains' probability, Esci), Guida and the skins.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <array>

namespace dq {

class MenuOperativo : public QObject {
    Q_OBJECT
public:
    // The menus are children of `finestra`, whose messages these are.
    explicit MenuOperativo(QWidget *finestra);

    QMenu *mnufile = nullptr;
    QAction *mnuprog = nullptr;
    QMenu *mnusestine_prob = nullptr;
    std::array<QAction *, 2> mnusestine{};
    QAction *mnuesci = nullptr;
    QMenu *mnuguida = nullptr;
    QAction *muguida1 = nullptr;
    QAction *mnuinfo = nullptr;
    QMenu *mnuSkin0 = nullptr;
    std::array<QAction *, 10> mnuskin{};  // 1..9

    void mnuskin_Click(int voce);
    // 0 good (many sixains, probability 5), 1 best (few, 8): kept in the settings.
    void mnusestine_Click(int voce);
    // The tick on the probability in use; none when it is neither.
    void segna_sestine();

signals:
    // "&Modifica Progressione Metodi".
    void progressione_chiesta();

private:
    QWidget *finestra_;
};

}  // namespace dq
