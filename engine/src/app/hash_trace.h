#pragma once
// --hash-trace: the gameplay hash after every Nth frame, one "FRAME HASH" line each, so that two
// builds' traces of one recording name the first frame at which they part.
#include <fstream>
#include <optional>
#include <string>

namespace engine {

class World;

class HashTrace {
public:
    // Nothing when the file cannot be written.
    static std::optional<HashTrace> open(const std::string& file, long every, int uiLayer);
    void frame(long frame, const World& world);
    bool finish();

private:
    HashTrace(std::ofstream out, long every, int uiLayer) : _out(std::move(out)), _every(every), _uiLayer(uiLayer) {}
    std::ofstream _out;
    long _every;
    int _uiLayer;
};

}  // namespace engine
