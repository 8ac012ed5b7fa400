// The command line: any arguments parse or are refused with a message; what parses is within the
// bounds the game can run.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Arguments are separated by NUL bytes, as they reach main.
    std::vector<std::string> words{"tarmiro"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string error;
    const auto options = engine::parseOptions(static_cast<int>(words.size()), argv.data(), error);
    if (!options) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (options->frames && (*options->frames < 0 || *options->frames > engine::kMaxFrames)) std::abort();
    if (options->seconds && !(*options->seconds >= 0 && *options->seconds <= engine::kMaxSeconds)) std::abort();
    if (!options->date.empty() && (options->date.size() != 10 || options->date[4] != '-')) std::abort();
    return 0;
}
