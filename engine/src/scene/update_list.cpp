#include "scene/update_list.h"

#include <algorithm>

namespace engine {
namespace {

template <class Entries>
auto at(Entries& entries, std::uint64_t sequence) {
    return std::lower_bound(entries.begin(), entries.end(), sequence,
                            [](const auto& e, std::uint64_t s) { return e.sequence < s; });
}

}  // namespace

void UpdateList::add(Behaviour& b, std::uint64_t sequence) {
    // Behaviours are nearly always made after every member: then this is an append.
    if (_entries.empty() || _entries.back().sequence < sequence) {
        _entries.push_back({&b, sequence});
        return;
    }
    const auto it = at(_entries, sequence);
    if (it != _entries.end() && it->sequence == sequence) {
        // A sequence names one behaviour: another one here would take its place in the frame.
        ENGINE_ASSERT(!it->member || it->member == &b);
        if (!it->member) --_gone;
        it->member = &b;
        return;
    }
    const auto index = static_cast<std::size_t>(it - _entries.begin());
    _entries.insert(it, {&b, sequence});
    // An entry before the one being visited moves it one on: the pass goes on after it.
    if (_cursor != kIdle && index <= _cursor) ++_cursor;
}

void UpdateList::remove(std::uint64_t sequence) {
    const auto it = at(_entries, sequence);
    if (it == _entries.end() || it->sequence != sequence || !it->member) return;
    it->member = nullptr;
    ++_gone;
}

void UpdateList::compact() {
    ENGINE_ASSERT(_gone <= _entries.size());  // size() would wrap round
    if (_gone == 0 || _cursor != kIdle) return;
    std::erase_if(_entries, [](const Entry& e) { return e.member == nullptr; });
    _gone = 0;
}

}  // namespace engine
