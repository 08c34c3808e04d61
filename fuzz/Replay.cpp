/*
 * Collects the files named on the command line, plus the regular files directly inside named
 * folders, and hands each one's bytes to the fuzz entry point, stopping with status 1 at the first
 * that cannot be opened.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Plays the fuzz inputs in the files and folders given, without the fuzzer:
// the corpus as a regression test, with any compiler.
int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.push_back(path);
        }
    }
    // A folder is listed in no fixed order, so sorting makes runs play the inputs in the same
    // sequence.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs played\n", files.size());
    // Finding no input counts as failure, so a wrong or empty corpus folder cannot pass.
    return files.empty() ? 1 : 0;
}
