#pragma once
// The behaviours that take one per-frame hook (update or late update), in creation order: only those
// whose type has the hook and that are active and enabled, so that a frame never visits the rest.
// A behaviour that leaves is only marked, and dropped when the list is compacted between passes; one
// that joins during a pass is visited in that pass if it was created before the pass began, as if
// the pass had walked every behaviour.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assert.h"

namespace engine {

class Behaviour;

class UpdateList {
public:
    void add(Behaviour& b, std::uint64_t sequence);
    void remove(std::uint64_t sequence);
    // Calls `visit` on the members created before the pass began (sequence below `before`).
    template <class Visit>
    void run(std::uint64_t before, Visit&& visit) {
        ENGINE_ASSERT(_cursor == kIdle);  // a pass inside a pass would lose the outer one's place
        for (_cursor = 0; _cursor < _entries.size(); ++_cursor) {
            const Entry e = _entries[_cursor];
            if (e.sequence >= before) break;
            if (e.member) visit(*e.member);
        }
        _cursor = kIdle;
    }
    void compact();
    std::size_t size() const { return _entries.size() - _gone; }

private:
    struct Entry {
        Behaviour* member;  // nullptr once it left
        std::uint64_t sequence;
    };
    static constexpr std::size_t kIdle = ~std::size_t{0};
    std::vector<Entry> _entries;  // ordered by sequence
    std::size_t _cursor = kIdle;  // the entry being visited during a pass
    std::size_t _gone = 0;
};

}  // namespace engine
