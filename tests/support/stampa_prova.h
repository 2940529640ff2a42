// The real printing seam on a print service of the test's own: it names the
// default printer (or none) with the paper the test chooses, keeps a copy of
// every PDF it is handed and answers as told, or not at all for as long as the
// test wants (a service that has stopped answering); it notes the jobs it is
// asked to take back, and tells the watch of an accepted job what the test
// says it finds (at once, or once freed).
#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QPageLayout>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "pdf_prova.h"
#include "stampante.h"

namespace dq::prova {

// A word in each corner of the printable area, and a second page.
inline void angoli(piattaforma::SuperficieStampa &s) {
    s.carattere.dimensione = 10;
    s.x = 0;
    s.y = 0;
    s.scrivi("alto");
    s.y = s.altezza_pagina() - s.altezza_riga();
    s.x = s.larghezza_pagina() - s.larghezza_testo("basso");
    s.scrivi("basso");
    s.nuova_pagina();
    s.scrivi("seconda");
}

// Every entry of a folder, hidden ones included.
inline QStringList contenuto(const QString &cartella) {
    return QDir(cartella).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

class ServizioFinto final : public piattaforma::ServizioStampa {
public:
    using Predefinita = piattaforma::StampantePredefinita;
    using Invio = piattaforma::EsitoInvio;

    // Set before printing.
    Predefinita risposta;  // no printer unless told
    Invio esito_invio{Invio::Stato::Accettata, {}};
    bool muto_alla_domanda = false;  // predefinita() waits until libera()
    bool muto_all_invio = false;     // so does invia()
    // With muto_all_invio: the job that invia() creates before it goes
    // silent (0: none), and whether the printer has its document by then.
    int lavoro_creato = 0;
    bool documento_consegnato = false;
    QString cartella_copie;          // where the PDFs handed over are copied
    bool annulla_riesce = true;      // the answer of annulla()
    bool gia_stampato = false;       // annulla() finds the job printed
    // What sorveglia() finds of an accepted job; with muto_alla_sorveglianza
    // it waits until libera() or until it is stopped.
    Invio esito_sorveglianza{Invio::Stato::Accettata, {}};
    bool muto_alla_sorveglianza = false;

    // Read after printing.
    QStringList file_ricevuti;  // the paths the seam handed over
    QStringList copie;          // their copies in cartella_copie
    QStringList titoli;
    QStringList carte;     // the paper each job was sent on
    QList<int> annullati;  // the jobs the seam took back
    QList<int> sorvegliati;  // the jobs the seam watched
    std::atomic<int> sorveglianze_fermate{0};  // watches stopped before they ended
    std::chrono::milliseconds limite_sorveglianza{0};

    // A printer named `nome` whose default paper is `pagina`.
    void con_stampante(const QString &nome, const QPageLayout &pagina) {
        risposta.stato = Predefinita::Stato::Trovata;
        risposta.nome = nome;
        risposta.pagina = pagina;
    }

    Predefinita predefinita() override {
        if (muto_alla_domanda) aspetta();
        return risposta;
    }

    Invio invia(const QString &nome, const QString &file_pdf, const QString &titolo, const QString &carta,
                piattaforma::ConsegnaLavoro &consegna) override {
        if (muto_all_invio) {
            if (lavoro_creato) consegna.creato(lavoro_creato);
            if (documento_consegnato) consegna.consegnato();
            aspetta();
        }
        std::lock_guard<std::mutex> blocco(m_);
        carte << carta;
        file_ricevuti << file_pdf;
        titoli << titolo;
        if (!cartella_copie.isEmpty()) {
            const QString copia = QDir(cartella_copie).filePath(QStringLiteral("%1 %2.pdf").arg(copie.size()).arg(nome));
            QFile::copy(file_pdf, copia);
            copie << copia;
        }
        return esito_invio;
    }

    Annullamento annulla(const QString &, int lavoro) override {
        std::lock_guard<std::mutex> blocco(m_);
        annullati << lavoro;
        if (gia_stampato) return Annullamento::Stampato;
        return annulla_riesce ? Annullamento::Annullato : Annullamento::NonRiuscito;
    }

    Invio sorveglia(const QString &, int lavoro, std::chrono::milliseconds limite,
                    piattaforma::Arresto &fermo) override {
        {
            std::lock_guard<std::mutex> blocco(m_);
            sorvegliati << lavoro;
            limite_sorveglianza = limite;
        }
        if (muto_alla_sorveglianza) aspetta(&fermo);
        if (fermo.chiesto()) ++sorveglianze_fermate;
        std::lock_guard<std::mutex> blocco(m_);
        Invio e = esito_sorveglianza;
        e.lavoro = lavoro;
        return e;
    }

    // Ends every wait, now and later.
    void libera() {
        {
            std::lock_guard<std::mutex> blocco(m_);
            liberato_ = true;
        }
        cv_.notify_all();
    }

private:
    // Until libera(), or until `fermo` is asked (looked at every 10 ms).
    void aspetta(const piattaforma::Arresto *fermo = nullptr) {
        std::unique_lock<std::mutex> blocco(m_);
        const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!liberato_ && !(fermo && fermo->chiesto()) && std::chrono::steady_clock::now() < fine)
            cv_.wait_for(blocco, std::chrono::milliseconds(10));
    }
    std::mutex m_;
    std::condition_variable cv_;
    bool liberato_ = false;
};

// The real seam on a ServizioFinto, installed for the scope.
class StampanteProva {
public:
    std::shared_ptr<ServizioFinto> servizio = std::make_shared<ServizioFinto>();

    // A service that answers waits for nothing: only the step a test makes
    // it silent at needs a short limit.
    explicit StampanteProva(piattaforma::AtteseStampa attese = {})
        : stampante_(piattaforma::stampante_di_sistema(servizio, attese)) {
        piattaforma::imposta(stampante_.get());
    }
    ~StampanteProva() {
        servizio->libera();
        piattaforma::imposta(static_cast<piattaforma::Stampante *>(nullptr));
    }
    StampanteProva(const StampanteProva &) = delete;
    StampanteProva &operator=(const StampanteProva &) = delete;

private:
    std::unique_ptr<piattaforma::Stampante> stampante_;
};

// US Letter and A4 with the given margins in points.
inline QPageLayout lettera(double margine = 0) {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(margine, margine, margine, margine), QPageLayout::Point);
}
inline QPageLayout a4(double margine = 0) {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(margine, margine, margine, margine),
                       QPageLayout::Point);
}

// A5 as a cups-pdf queue gives it (a custom size, 421 x 595 pt, no margins)
// and US Legal with the given margins.
inline QPageLayout a5() {
    piattaforma::CartaStampante carta;
    carta.predefinita = QStringLiteral("custom_148.52x209.9mm_148.52x209.9mm");
    return piattaforma::pagina_da_carta(carta);
}
inline QPageLayout legale(double margine = 0) {
    return QPageLayout(QPageSize(QPageSize::Legal), QPageLayout::Portrait,
                       QMarginsF(margine, margine, margine, margine), QPageLayout::Point);
}

// What of the PDF is not on a sheet of `pagina`'s paper inside its printable
// area, one line each: empty when all of it is.
inline QStringList fuori_area(const ContenutoPdf &c, const QPageLayout &pagina) {
    const QRectF foglio = pagina.fullRectPoints();
    const QRectF area = pagina.paintRect(QPageLayout::Point).adjusted(-0.5, -0.5, 0.5, 0.5);
    QStringList fuori;
    for (int i = 0; i < c.fogli.size(); ++i)
        if (qAbs(c.fogli[i].larghezza - foglio.width()) > 0.5 || qAbs(c.fogli[i].altezza - foglio.height()) > 0.5)
            fuori << QStringLiteral("pagina %1: foglio %2 x %3").arg(i + 1).arg(c.fogli[i].larghezza).arg(c.fogli[i].altezza);
    for (const auto &p : c.parole)
        if (!area.contains(QRectF(QPointF(p.x1, p.y1), QPointF(p.x2, p.y2))))
            fuori << QStringLiteral("pagina %1: \"%2\" in %3,%4 - %5,%6")
                         .arg(p.pagina).arg(p.testo).arg(p.x1).arg(p.y1).arg(p.x2).arg(p.y2);
    return fuori;
}

// "Pagina n. N" on page N of the PDF.
inline bool numero_pagina(const ContenutoPdf &c, int pagina) {
    return c.testi(pagina).join(QLatin1Char(' ')).contains(QStringLiteral("Pagina n. %1").arg(pagina));
}

}  // namespace dq::prova
