/*
 * Writes a text file with a heading line and then a line for each sampled frame. A trace comes
 * from open(), takes frames through frame() and reports stream errors in finish().
 */
#include "app/hash_trace.h"

#include "app/state_hash.h"

namespace engine {

std::optional<HashTrace> HashTrace::open(const std::string& file, long every, int uiLayer) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return std::nullopt;
    out << "# the gameplay hash after every " << every << (every == 1 ? " frame" : " frames") << ": FRAME HASH\n";
    return HashTrace(std::move(out), every, uiLayer);
}

void HashTrace::frame(long frame, const World& world) {
    // `_every` must not be zero; with 3, frames 0, 3 and 6 are written.
    if (frame % _every == 0) _out << frame << ' ' << hashText(gameplayHash(world, _uiLayer)) << '\n';
}

bool HashTrace::finish() {
    _out.flush();
    return static_cast<bool>(_out);
}

}  // namespace engine
