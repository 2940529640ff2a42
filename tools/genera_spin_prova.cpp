// Writes the tests' stand-in spins: two files of pseudo-random numbers 0..36,
// one a line, as long as the two real permanences the tests prefer when they
// lie beside the repository (4397 and 6354 spins). A fixed seed and our own
// generator make the same bytes on every machine and compiler. Run once:
//   cmake --build build --target dq_genera_spin_prova
//   build/tools/dq_genera_spin_prova tests/support/spin_prova
// With --controlla the files already in the folder are compared instead, and the
// exit status says whether they are what this tool writes (a ctest entry does so).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct FileProva {
    const char *nome;
    int spin;
    std::uint64_t seme;
};

constexpr FileProva kFile[] = {
    {"casuali-a.txt", 4397, 0x5EED0001D0C0FFEEull},
    {"casuali-b.txt", 6354, 0x5EED0002D0C0FFEEull},
};

// SplitMix64: small, fully specified, the same output everywhere.
std::uint64_t prossimo(std::uint64_t &stato) {
    std::uint64_t z = (stato += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A number 0..36, each equally likely (draws in the short last stretch are redone).
int numero(std::uint64_t &stato) {
    constexpr std::uint64_t kLimite = UINT64_MAX - UINT64_MAX % 37;
    std::uint64_t x;
    do x = prossimo(stato);
    while (x >= kLimite);
    return int(x % 37);
}

std::string testo(const FileProva &f) {
    std::uint64_t stato = f.seme;
    std::string t;
    for (int i = 0; i < f.spin; ++i) t += std::to_string(numero(stato)) + '\n';
    return t;
}

}  // namespace

int main(int argc, char **argv) {
    const bool controlla = argc > 1 && std::strcmp(argv[1], "--controlla") == 0;
    const int primo = controlla ? 2 : 1;
    if (argc != primo + 1) {
        std::fprintf(stderr, "uso: %s [--controlla] <cartella>\n", argv[0]);
        return 2;
    }
    const std::string cartella = argv[primo];
    int esito = 0;
    for (const FileProva &f : kFile) {
        const std::string percorso = cartella + '/' + f.nome;
        const std::string atteso = testo(f);
        if (controlla) {
            std::ifstream in(percorso, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "non letto: %s\n", percorso.c_str());
                esito = 1;
                continue;
            }
            const std::string letto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (letto != atteso) {
                std::fprintf(stderr, "diverso da quanto scrive lo strumento: %s\n", percorso.c_str());
                esito = 1;
            }
            continue;
        }
        // Scratch file then rename over: an old file stays whole if writing fails.
        const std::string provvisorio = percorso + ".nuovo";
        {
            std::ofstream out(provvisorio, std::ios::binary | std::ios::trunc);
            out << atteso;
            out.close();
            if (!out) {
                std::fprintf(stderr, "non scritto: %s\n", provvisorio.c_str());
                std::remove(provvisorio.c_str());
                return 1;
            }
        }
        if (std::rename(provvisorio.c_str(), percorso.c_str()) != 0) {
            std::fprintf(stderr, "non scritto: %s\n", percorso.c_str());
            std::remove(provvisorio.c_str());
            return 1;
        }
    }
    return esito;
}
