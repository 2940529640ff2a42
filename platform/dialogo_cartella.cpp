#include "dialogo_cartella.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace dq::piattaforma {

DialogoCartella::DialogoCartella(QWidget *padre, const QString &titolo, const QString &iniziale)
    : QDialog(padre) {
    setObjectName("DialogoCartella");
    setWindowTitle(QStringLiteral("Cerca cartella"));
    setModal(true);
    resize(420, 440);

    lbltitolo_ = new QLabel(titolo, this);
    lbltitolo_->setObjectName("lbltitolo");
    lbltitolo_->setWordWrap(true);

    modello_ = new QFileSystemModel(this);
    modello_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    modello_->setRootPath(QDir::rootPath());
    albero_ = new QTreeView(this);
    albero_->setObjectName("albero");
    albero_->setModel(modello_);
    albero_->setHeaderHidden(true);
    for (int c = 1; c < modello_->columnCount(); ++c) albero_->hideColumn(c);
    albero_->setSelectionMode(QAbstractItemView::SingleSelection);

    lblstato_ = new QLabel(this);
    lblstato_->setObjectName("lblstato");
    lblstato_->setWordWrap(true);
    lblstato_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName("cmdok");
    ok_->setDefault(true);
    auto *annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName("cmdannulla");
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);

    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok_);
    pulsanti->addWidget(annulla);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lbltitolo_);
    l->addWidget(albero_, 1);
    l->addWidget(lblstato_);
    l->addLayout(pulsanti);

    connect(albero_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DialogoCartella::aggiorna_stato);
    // The tree's folders are read in the background: the path down to the
    // start folder is opened and brought into view again as they arrive, for a
    // moment or until the user picks a folder.
    auto *attesa = new QTimer(this);
    attesa->setInterval(100);
    connect(attesa, &QTimer::timeout, this, [this, attesa] {
        const QModelIndex i = albero_->currentIndex();
        if (++giri_ > 30 || !i.isValid()) {
            attesa->stop();
            return;
        }
        for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) albero_->expand(p);
        albero_->scrollTo(i, QAbstractItemView::PositionAtCenter);
    });
    connect(albero_, &QTreeView::clicked, attesa, &QTimer::stop);
    // A start folder that does not exist leaves the tree on its own default.
    if (seleziona(iniziale)) attesa->start();
    aggiorna_stato();
}

bool DialogoCartella::seleziona(const QString &percorso) {
    const QFileInfo info(percorso);
    if (percorso.isEmpty() || !info.isDir()) return false;
    const QModelIndex indice = modello_->index(info.absoluteFilePath());
    if (!indice.isValid()) return false;
    for (QModelIndex p = indice.parent(); p.isValid(); p = p.parent()) albero_->expand(p);
    albero_->setCurrentIndex(indice);
    albero_->scrollTo(indice, QAbstractItemView::PositionAtCenter);
    return true;
}

QString DialogoCartella::cartella() const {
    const QModelIndex i = albero_->currentIndex();
    return i.isValid() ? QDir::toNativeSeparators(modello_->filePath(i)) : QString();
}

void DialogoCartella::aggiorna_stato() {
    const QString c = cartella();
    lblstato_->setText(c);
    ok_->setEnabled(!c.isEmpty());
}

QString DialogoCartella::scegli(QWidget *padre, const QString &titolo, const QString &iniziale) {
    DialogoCartella d(padre, titolo, iniziale);
    return d.exec() == QDialog::Accepted ? d.cartella() : QString();
}

}  // namespace dq::piattaforma
