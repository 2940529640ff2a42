// The folder chooser: a title above a tree of folders only, opened on a start
// folder, a status line with the path of the folder under the cursor, "OK" and
// "Annulla". Modal to its owner.
#pragma once

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace dq::piattaforma {

class DialogoCartella : public QDialog {
    Q_OBJECT
public:
    DialogoCartella(QWidget *padre, const QString &titolo, const QString &iniziale);

    // The folder under the cursor, "" when there is none.
    QString cartella() const;
    // Puts the cursor on a folder, opening the tree down to it; false when it
    // does not exist (the cursor stays where it was).
    bool seleziona(const QString &percorso);

    // Opens the dialog; the chosen folder, or "" when cancelled.
    static QString scegli(QWidget *padre, const QString &titolo, const QString &iniziale);

private:
    void aggiorna_stato();

    QFileSystemModel *modello_ = nullptr;
    QLabel *lbltitolo_ = nullptr;
    QTreeView *albero_ = nullptr;
    QLabel *lblstato_ = nullptr;
    QPushButton *ok_ = nullptr;
    int giri_ = 0;
};

}  // namespace dq::piattaforma
