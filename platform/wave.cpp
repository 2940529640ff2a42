/*
 * Reads wave files for the sound player in two stages: testa_wave walks the RIFF chunks to the
 * format and data chunks and records where the data lie, and leggi_wave checks that header, reads
 * at most kMassimaDurataWaveMs of whole frames and maps the sample size to a SuonoWave sample
 * type. The format chunk is decoded by leggi_formato through the little-endian readers u16 and
 * u32, and 24-bit data is widened afterwards so a sound holds only 8, 16 or 32-bit samples.
 */
#include "wave.h"

#include <QFile>

namespace dq::piattaforma {

namespace {

// Little-endian: the byte at i is the lowest. The caller must supply four bytes from i, as the
// 8-byte chunk header and the 16-byte format minimum do.
quint32 u32(const QByteArray &b, int i) {
    return quint32(uchar(b[i])) | quint32(uchar(b[i + 1])) << 8 | quint32(uchar(b[i + 2])) << 16 |
           quint32(uchar(b[i + 3])) << 24;
}

quint16 u16(const QByteArray &b, int i) { return quint16(uchar(b[i]) | uchar(b[i + 1]) << 8); }

constexpr int kEstensibile = 0xFFFE;

// The format chunk's fields; false when it is too short to hold them.
bool leggi_formato(const QByteArray &fmt, TestaWave &t) {
    if (fmt.size() < 16) return false;
    t.formato = u16(fmt, 0);
    t.canali = u16(fmt, 2);
    // Capped so that a rate beyond the int range cannot turn negative; leggi_wave then refuses
    // anything above 384000.
    t.frequenza = int(qMin<quint32>(u32(fmt, 4), 0x7FFFFFFF));
    t.byte_al_secondo = u32(fmt, 8);
    t.byte_per_frame = u16(fmt, 12);
    t.bit = u16(fmt, 14);
    // An extensible format names the real one in the first two bytes of its sub-format.
    if (t.formato == kEstensibile) t.formato = fmt.size() >= 26 ? u16(fmt, 24) : 0;
    return true;
}

// 24-bit samples widened to 32 bits (the low byte zero), which the device takes.
QByteArray a_32_bit(const QByteArray &dati) {
    // Each 3-byte sample becomes 4 bytes: 11 22 33 gives 00 11 22 33, the value times 256, and the
    // top byte still carries the sign.
    QByteArray larghi(dati.size() / 3 * 4, '\0');
    for (qsizetype i = 0, j = 0; i + 2 < dati.size(); i += 3, j += 4) {
        larghi[j + 1] = dati[i];
        larghi[j + 2] = dati[i + 1];
        larghi[j + 3] = dati[i + 2];
    }
    return larghi;
}

}  // namespace

std::optional<TestaWave> testa_wave(const QString &percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray testa = f.read(12);
    if (testa.size() < 12 || !testa.startsWith("RIFF") || testa.mid(8, 4) != "WAVE") return std::nullopt;
    TestaWave t;
    bool formato = false;
    // Chunks in file order up to "data", whose size is capped by what the file holds.
    for (int giri = 0; giri < 64; ++giri) {
        const QByteArray c = f.read(8);
        if (c.size() < 8) break;
        const quint32 dim = u32(c, 4);
        if (c.startsWith("fmt ")) {
            const QByteArray fmt = f.read(qMin<quint32>(dim, 40));
            if (!leggi_formato(fmt, t)) break;
            formato = true;
            // At most 40 bytes of the body were read, so this goes back to the body's start and
            // skips all of it plus the pad byte of an odd size: a 17-byte chunk moves on by 18.
            if (!f.seek(f.pos() - fmt.size() + dim + (dim & 1))) break;
        } else if (c.startsWith("data")) {
            // A data chunk met before any format chunk gives nothing.
            if (!formato) break;
            t.inizio_dati = f.pos();
            t.dichiarati = dim;
            // A data chunk claiming more than the file holds keeps only what remains, and never
            // less than 0.
            t.presenti = qBound<qint64>(0, dim, f.size() - f.pos());
            return t;
        } else if (!f.seek(f.pos() + dim + (dim & 1))) {
            break;
        }
    }
    return std::nullopt;
}

int SuonoWave::byte_per_frame() const {
    const int byte = campione == Campione::U8 ? 1 : campione == Campione::S16 ? 2 : 4;
    return byte * canali;
}

qint64 SuonoWave::durata_ms() const {
    const qint64 al_secondo = qint64(byte_per_frame()) * frequenza;
    // For example, 882000 bytes at 176400 bytes a second gives 5000 ms; a zero rate or channel
    // count gives 0 instead of dividing by zero.
    return al_secondo > 0 ? dati.size() * 1000 / al_secondo : 0;
}

std::optional<SuonoWave> leggi_wave(const QString &percorso) {
    const auto t = testa_wave(percorso);
    if (!t) return std::nullopt;
    const bool intero = t->formato == 1 && (t->bit == 8 || t->bit == 16 || t->bit == 24 || t->bit == 32);
    const bool virgola = t->formato == 3 && t->bit == 32;
    if (!intero && !virgola) return std::nullopt;
    if (t->canali < 1 || t->canali > 8 || t->frequenza < 1000 || t->frequenza > 384000) return std::nullopt;
    if (t->byte_per_frame != t->canali * t->bit / 8) return std::nullopt;
    // The declared rate must agree with the frame size and frequency, e.g. 44100 Hz with 4-byte
    // frames must give 176400.
    if (t->byte_al_secondo != qint64(t->frequenza) * t->byte_per_frame) return std::nullopt;
    // At least one frame, and every byte the chunk claims is in the file.
    if (t->dichiarati < t->byte_per_frame || t->presenti < t->dichiarati) return std::nullopt;

    // At 176400 bytes a second, 5000 ms allows 882000 bytes; da_leggere then rounds down to whole
    // frames, e.g. to a multiple of 6 for stereo 24-bit.
    const qint64 massimo = t->byte_al_secondo * kMassimaDurataWaveMs / 1000;
    const qint64 da_leggere = qMin(t->dichiarati, massimo) / t->byte_per_frame * t->byte_per_frame;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(t->inizio_dati)) return std::nullopt;
    SuonoWave s;
    s.dati = f.read(da_leggere);
    if (s.dati.size() != da_leggere) return std::nullopt;
    s.canali = t->canali;
    s.frequenza = t->frequenza;
    if (virgola) {
        s.campione = SuonoWave::Campione::F32;
    } else if (t->bit == 8) {
        s.campione = SuonoWave::Campione::U8;
    } else if (t->bit == 16) {
        s.campione = SuonoWave::Campione::S16;
    } else {
        s.campione = SuonoWave::Campione::S32;
        // After widening, byte_per_frame counts 4 bytes per channel, which matches the widened
        // data, so durata_ms stays right.
        if (t->bit == 24) s.dati = a_32_bit(s.dati);
    }
    return s;
}

}  // namespace dq::piattaforma
