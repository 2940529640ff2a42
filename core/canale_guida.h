// The local channel between the program and the guide program. The guide listens
// on it while it runs; the program asks it for its window and brings it forward,
// and a second start of the guide hands over to the first through it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QRegularExpression>
#include <QString>

namespace dq::guida {

// One channel per user: two people logged on the same machine each have their guide.
inline QString nome_canale() {
    QString utente = qEnvironmentVariable("USER");
    if (utente.isEmpty()) utente = qEnvironmentVariable("USERNAME");
    if (utente.isEmpty()) utente = QDir::home().dirName();
    utente.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")));
    return QStringLiteral("dariz-orizedav-") + utente;
}

// Requests, one line each. "finestra" is answered with "1 " (visible) or "0 "
// followed by the window's title; "mostra" brings the window forward and is
// answered with "1" or "0", whether it was visible before.
inline constexpr char kFinestra[] = "finestra";
inline constexpr char kMostra[] = "mostra";

// How long the program waits for the guide's answers.
inline constexpr int kAttesaMs = 500;

}  // namespace dq::guida
