#include "scene/object_store.h"

#include <algorithm>

#include "engine/assert.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "scene/scene_access.h"

namespace engine {

using Access = SceneAccess;

ObjectStore::~ObjectStore() {
    _objects.clear();  // before the name lists they leave
}

Object& ObjectStore::add(std::unique_ptr<Object> object) {
    // The binary searches by sequence below rely on it: the list stays in creation order.
    ENGINE_ASSERT(_objects.empty() || Access::sequence(*_objects.back()) < Access::sequence(*object));
    _objects.push_back(std::move(object));
    return *_objects.back();
}

void ObjectStore::attach(Object& object, std::unique_ptr<Behaviour> behaviour) {
    Access::place(*behaviour, object, _nextBehaviourSequence++);
    for (const auto& index : _typeIndexes)
        if (index && belongs(*index, *behaviour)) index->members.push_back(behaviour.get());
    Access::behaviours(object).push_back(std::move(behaviour));
}

const NameList* ObjectStore::findNamed(std::string_view name) const {
    const auto named = _objectsByName.find(name);
    return named == _objectsByName.end() ? nullptr : &named->second;
}

void ObjectStore::addToNameIndex(Object& object) {
    NameList& named = namedList(object.name());
    Access::setNamedList(object, named);
    const std::uint64_t sequence = Access::sequence(object);
    named.insert(std::lower_bound(named.begin(), named.end(), sequence,
                                  [](const NamedObject& n, std::uint64_t s) { return n.sequence < s; }),
                 {sequence, &object});
}

void ObjectStore::removeFromNameIndex(Object& object) {
    // Found by its place in creation order: a name many objects share ("Rim") is not walked.
    NameList& named = Access::namedList(object);
    const auto at = std::lower_bound(named.begin(), named.end(), Access::sequence(object),
                                     [](const NamedObject& n, std::uint64_t s) { return n.sequence < s; });
    if (at != named.end() && at->object == &object) named.erase(at);
}

bool ObjectStore::belongs(TypeIndex& index, Behaviour& b) {
    const TypeInfo* type = Access::typeOf(b);
    if (!type) return index.matches(&b);
    // Every behaviour of one registered type gives the same answer: ask once per type.
    const std::size_t t = type->index;
    if (t >= index.verdicts.size()) index.verdicts.resize(t + 1, 0);
    if (index.verdicts[t] == 0) index.verdicts[t] = index.matches(&b) ? 1 : -1;
    return index.verdicts[t] > 0;
}

const std::vector<Behaviour*>& ObjectStore::membersOf(std::size_t slot, bool (*matches)(Behaviour*)) const {
    if (slot >= _typeIndexes.size()) _typeIndexes.resize(slot + 1);
    if (!_typeIndexes[slot]) {
        auto index = std::make_unique<TypeIndex>();
        index->matches = matches;
        for (const auto& o : _objects)
            for (const auto& b : o->behaviours())
                if (!b->destroyed() && belongs(*index, *b)) index->members.push_back(b.get());
        // Behaviours added to older objects later come later.
        std::sort(index->members.begin(), index->members.end(),
                  [](const Behaviour* a, const Behaviour* b) { return Access::sequence(*a) < Access::sequence(*b); });
        _typeIndexes[slot] = std::move(index);
    }
    return _typeIndexes[slot]->members;
}

void ObjectStore::forgetRetired(const std::vector<Behaviour*>& retired, std::uint64_t oldest) {
    if (retired.empty()) return;
    // What goes is nearly always recent: the lists, in creation order, are searched from the oldest
    // of it on, so that a long run's old objects (resting power-ups) cost nothing here.
    const auto gone = [&](Behaviour* b) { return std::binary_search(retired.begin(), retired.end(), b); };
    for (const auto& index : _typeIndexes) {
        if (!index) continue;
        std::vector<Behaviour*>& m = index->members;
        const auto from = std::lower_bound(
            m.begin(), m.end(), oldest, [](const Behaviour* b, std::uint64_t s) { return Access::sequence(*b) < s; });
        m.erase(std::remove_if(from, m.end(), gone), m.end());
    }
}

void ObjectStore::removeDying(const std::vector<Object*>& dying) {
    if (dying.empty()) return;
    // Both lists are in creation order: one walk meets the dying objects one after another.
    auto kept =
        std::lower_bound(_objects.begin(), _objects.end(), Access::sequence(*dying.front()),
                         [](const std::unique_ptr<Object>& o, std::uint64_t s) { return Access::sequence(*o) < s; });
    auto next = dying.begin();
    for (auto o = kept; o != _objects.end(); ++o) {
        if (next != dying.end() && o->get() == *next) {
            ENGINE_ASSERT(Access::retired(**o));  // freed only once its behaviours have had their last hooks
            ++next;
            continue;
        }
        *kept++ = std::move(*o);
    }
    // Every dying object was met, in creation order: one left behind would stay in the world after
    // its hooks ran and be destroyed a second time.
    ENGINE_ASSERT(next == dying.end());
    _objects.erase(kept, _objects.end());
}

void ObjectStore::discard(const std::vector<Object*>& created) {
    for (Object* o : created)
        for (const auto& b : o->behaviours())
            for (const auto& index : _typeIndexes)
                if (index) std::erase(index->members, b.get());
    std::erase_if(_objects, [&](const std::unique_ptr<Object>& o) {
        return std::find(created.begin(), created.end(), o.get()) != created.end();
    });
}

}  // namespace engine
