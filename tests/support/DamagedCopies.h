#pragma once
// Byte-changed copies of a file, the same for a seed on every run: how the
// readers are tried against damaged files without keeping any.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace testenv {

// Writes `source` to `target` with `bytes` bytes at random places among its
// first `within` set to random values.
inline void writeDamagedCopy(const std::filesystem::path& source, std::uint32_t seed, int bytes,
                             const std::filesystem::path& target,
                             std::size_t within = std::string::npos) {
    std::ifstream in(source, std::ios::binary);
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t range = std::min(within, data.size());
    std::mt19937 random(seed);
    for (int i = 0; i < bytes && range > 0; ++i) {
        const std::size_t at = random() % range;
        data[at] = static_cast<char>(random() & 0xFF);
    }
    std::ofstream(target, std::ios::binary | std::ios::trunc) << data;
}

// Where the catalog and the table definitions of the fixtures lie.
inline constexpr std::size_t DefinitionBytes = 128 * 1024;

// 20 bytes changed in DateTestDatabase.mdb with this seed: the catalog kept libmdb looping and
// then kept libmdb looping and allocating, with a flood of warnings, until it
// was killed.
inline constexpr std::uint32_t EndlessCatalogSeed = 1701;

// One byte-changed copy of a fixture.
struct DamagedCopy {
    const char* file;
    std::uint32_t seed;
    int bytes;
    std::size_t within = std::string::npos;

    std::string describe() const {
        return std::string(file) + ", seed " + std::to_string(seed) + ", " + std::to_string(bytes) +
               " bytes";
    }
    // Written into `folder` under a name of its own; returns the path.
    std::filesystem::path write(const std::filesystem::path& fixtures,
                                const std::filesystem::path& folder) const {
        const auto target =
            folder / (std::to_string(seed) + "-" + std::to_string(bytes) + "-" + file);
        writeDamagedCopy(fixtures / file, seed, bytes, target, within);
        return target;
    }
};

// The copy with the endless catalog first, then for every fixture `seeds`
// copies with 400 bytes changed among the definitions (every kind of damage)
// and, when asked, as many with 20 bytes changed anywhere (mostly still
// readable).
inline std::vector<DamagedCopy> damagedCopies(std::uint32_t seeds, bool scattered) {
    std::vector<DamagedCopy> copies = {{"DateTestDatabase.mdb", EndlessCatalogSeed, 20}};
    for (const char* file :
         {"nwind.mdb", "DateTestDatabase.mdb", "ASampleDatabase.accdb", "Northwind2007.accdb"})
        for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
            if (scattered)
                copies.push_back({file, seed, 20});
            copies.push_back({file, seed, 400, DefinitionBytes});
        }
    return copies;
}

} // namespace testenv
