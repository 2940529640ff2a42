// Wave files as the program's sound player reads them: the format and data
// chunks of a RIFF/WAVE file, checked before anything reaches the sound device.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace dq::piattaforma {

// The longest sound played and waited for, in ms; a longer file plays its start.
inline constexpr qint64 kMassimaDurataWaveMs = 5000;

// The header of a wave file: its format chunk and where its data lie.
struct TestaWave {
    int formato = 0;  // 1 integer PCM, 3 float PCM (the sub-format of an extensible file)
    int canali = 0;
    int frequenza = 0;  // frames a second
    qint64 byte_al_secondo = 0;
    int byte_per_frame = 0;
    int bit = 0;
    qint64 inizio_dati = 0;  // offset of the data in the file
    qint64 dichiarati = 0;   // data bytes the data chunk claims
    qint64 presenti = 0;     // data bytes the file holds of them
};

// The header, or nothing when the file is not RIFF/WAVE or lacks a format
// chunk before a data chunk.
std::optional<TestaWave> testa_wave(const QString &percorso);

// A sound ready for the device: whole frames of 8-bit unsigned, 16-bit or
// 32-bit signed, or 32-bit float samples, interleaved.
struct SuonoWave {
    enum class Campione { U8, S16, S32, F32 };
    Campione campione = Campione::S16;
    int canali = 0;
    int frequenza = 0;
    QByteArray dati;

    int byte_per_frame() const;
    qint64 durata_ms() const;
};

// The file's sound when it is a PCM wave the device can play: integer samples
// of 8, 16, 24 (widened to 32) or 32 bits or float samples of 32 bits, 1 to 8
// channels, 1000 to 384000 frames a second, and a data chunk of at least one
// frame that the file holds whole (at most kMassimaDurataWaveMs of it is
// kept). Anything else (missing, empty, cut short, another format) gives
// nothing: a damaged sound is silence.
std::optional<SuonoWave> leggi_wave(const QString &percorso);

}  // namespace dq::piattaforma
