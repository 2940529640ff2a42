#include "guida.h"

#include <QDir>
#include <QFileInfo>

#include "disegno.h"
#include "file_testo.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "servizi.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {
const QString kTitolo = kNomeProgramma;
}  // namespace

bool titolo_corrisponde(const QString &modello, const QString &titolo, bool maiuscole) {
    const Qt::CaseSensitivity cs = maiuscole ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringList pezzi = modello.split(QLatin1Char('*'));
    // No "*": the whole title, exactly.
    if (pezzi.size() == 1) return titolo.compare(modello, cs) == 0;
    // The first piece starts the title, the last ends it, the middle ones come in
    // order between them.
    if (!titolo.startsWith(pezzi.first(), cs)) return false;
    qsizetype da = pezzi.first().size();
    for (qsizetype i = 1; i + 1 < pezzi.size(); ++i) {
        const qsizetype trovato = titolo.indexOf(pezzi[i], da, cs);
        if (trovato < 0) return false;
        da = trovato + pezzi[i].size();
    }
    return titolo.size() - da >= pezzi.last().size() && titolo.endsWith(pezzi.last(), cs);
}

quintptr trova_finestra(const QString &modello, bool maiuscole) {
    for (const FinestraDesktop &f : avvio().finestre()) {
        if (!f.visibile || f.figlia || f.titolo.isEmpty()) continue;
        if (titolo_corrisponde(modello, f.titolo, maiuscole)) return f.id;
    }
    return 0;
}

bool avvia_programma(const QString &nome) {
    const QString cartella = cartella_programma();
    // The guide reads which program asked for it; failing to tell it is no reason
    // not to start it.
    scrivi_atomico(cartella + "open", "\"" + nome.toUtf8() + "\"\r\n");
    lascia_eventi();
    const QString programma = cartella + nome;
    if (!QFileInfo(programma).isFile()) {
        messaggi().avviso(MDIForm1::istanza(),
                          QStringLiteral("Impossibile trovare la guida:\n%1").arg(QDir::toNativeSeparators(programma)),
                          kTitolo);
        return false;
    }
    if (!avvio().avvia_in(programma, cartella)) {
        messaggi().avviso(MDIForm1::istanza(),
                          QStringLiteral("Impossibile avviare la guida:\n%1").arg(QDir::toNativeSeparators(programma)),
                          kTitolo);
        return false;
    }
    return true;
}

void apri_guida() {
    const quintptr h = trova_finestra(QString::fromLatin1(kModelloTitoloGuida), false);
    // The window found is the one brought forward; when it has gone meanwhile, the
    // guide is started.
    if (!avvio().mostra_normale(h)) avvia_programma(QString::fromLatin1(kNomeGuida));
}

}  // namespace dq
