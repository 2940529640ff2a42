// Writes the spin button's three pictures into a folder (assets/bnr by
// default): our own painting, saved as PNG under the names the table loads
// ("gioca_b1.gif" ...). Qt reads a picture by its content, and it cannot write
// GIF. Run once after changing the painting:
//   cmake --build build --target dq_disegna_bnr
//   QT_QPA_PLATFORM=offscreen build/bin/dq_disegna_bnr assets/bnr
#include "animazione_ruota.h"
#include "ruota_dipinta.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const QString cartella = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets/bnr");
    if (!QDir().mkpath(cartella)) {
        std::fprintf(stderr, "cartella non creata: %s\n", qPrintable(cartella));
        return 1;
    }
    const QString nomi[] = {dq::kPulsanteRiposo, dq::kPulsantePremuto, dq::kPulsanteGiro};
    for (int stato = 1; stato <= 3; ++stato) {
        const QString percorso = cartella + u'/' + nomi[stato - 1];
        if (!dq::pulsante_spin(stato).save(percorso, "PNG")) {
            std::fprintf(stderr, "non scritto: %s\n", qPrintable(percorso));
            return 1;
        }
    }
    return 0;
}
