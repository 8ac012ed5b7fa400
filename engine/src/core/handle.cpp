#include "engine/handle.h"

#include <atomic>
#include <vector>

#include "engine/assert.h"

namespace engine::detail {
namespace {

struct Slot {
    Entity* entity = nullptr;
    std::uint32_t serial = 0;
};

// Slot 0 is never used, so that a zero index can never match a live entity.
struct EntityTable {
    // Room for a long run's objects and behaviours, so that making and freeing them seldom grows a list.
    EntityTable() {
        slots.reserve(8192);
        freeSlots.reserve(8192);
    }
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

// Each thread has its own table (a World lives on one thread, a street checker's on its own), and
// serials come from one counter for the whole process, so that a handle never finds another
// thread's entity in its table. The table is reached through a plain pointer, which no destructor
// ends: a thread's thread-locals go before the program's statics, and a World kept in a static still
// unregisters its entities after that.
thread_local EntityTable* t_table = nullptr;

// Frees the thread's table as the thread ends, unless entities are still registered in it.
struct TableRelease {
    TableRelease() = default;
    TableRelease(const TableRelease&) = delete;
    TableRelease& operator=(const TableRelease&) = delete;
    ~TableRelease() {
        if (t_table && t_table->live == 0) {
            delete t_table;
            t_table = nullptr;
        }
    }
};

EntityTable& table() {
    if (!t_table) {
        t_table = new EntityTable;
        thread_local const TableRelease release;
    }
    return *t_table;
}

std::atomic<std::uint32_t> g_nextSerial{1};

}  // namespace

EntityId registerEntity(Entity* entity) {
    ENGINE_ASSERT(entity != nullptr);  // a null entity would make a live handle read as none
    EntityTable& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    // A reused slot is empty (or two entities would answer one handle), and serials never wrap round
    // to 0, the serial of no entity: a stale handle could otherwise match a newcomer.
    ENGINE_ASSERT(t.slots[index].entity == nullptr);
    const std::uint32_t serial = g_nextSerial.fetch_add(1, std::memory_order_relaxed);
    ENGINE_ASSERT(serial != 0);
    t.slots[index] = {entity, serial};
    ++t.live;
    return {index, serial};
}

void unregisterEntity(EntityId id) {
    EntityTable& t = table();
    ENGINE_ASSERT(id.index < t.slots.size() && t.slots[id.index].serial == id.serial);
    t.slots[id.index] = {};
    t.freeSlots.push_back(id.index);
    --t.live;
}

Entity* resolveEntity(EntityId id) {
    const EntityTable* t = t_table;
    if (!t || id.serial == 0 || id.index >= t->slots.size()) return nullptr;
    const Slot& s = t->slots[id.index];
    return s.serial == id.serial ? s.entity : nullptr;
}

}  // namespace engine::detail
