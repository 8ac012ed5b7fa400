#pragma once
// The world's objects and what finds them: every object in creation order (owned here), the objects by
// name, and the behaviours of each type that has been asked about. The store runs no hook and decides
// nothing: the frame driver (World) says when an object comes and when it goes, and the store files it
// and unfiles it. Creation order is the order of the sequences objects and behaviours take from here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object.h"

namespace engine {

class Behaviour;

class ObjectStore {
public:
    using Objects = std::vector<std::unique_ptr<Object>>;

    ObjectStore() = default;
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    const Objects& objects() const { return _objects; }
    // How many objects and behaviours were ever made; the next sequence of an object.
    std::uint64_t objectsMade() const { return _nextObjectSequence; }
    std::uint64_t behavioursMade() const { return _nextBehaviourSequence; }
    std::uint64_t takeObjectSequence() { return _nextObjectSequence++; }

    // Takes an object made just now: it is the newest of all.
    Object& add(std::unique_ptr<Object> object);
    // Gives a behaviour its place in creation order and files it under the types asked about.
    void attach(Object& object, std::unique_ptr<Behaviour> behaviour);

    // The list of the objects named `name`. Lists stay once made, even empty (the names a game uses
    // are few), so that objects and template prototypes hold on to theirs instead of looking it up.
    NameList& namedList(const std::string& name) { return _objectsByName[name]; }
    const NameList* findNamed(std::string_view name) const;
    void addToNameIndex(Object& object);
    void removeFromNameIndex(Object& object);

    // The behaviours that `matches` (the type of `slot`), in creation order, destroyed ones included
    // until the end of their frame; the list is made at the first question and kept up to date.
    const std::vector<Behaviour*>& membersOf(std::size_t slot, bool (*matches)(Behaviour*)) const;

    // Unfiles the behaviours retired in a frame (`retired` sorted by address; `oldest` the smallest
    // sequence among them), once their hooks have run.
    void forgetRetired(const std::vector<Behaviour*>& retired, std::uint64_t oldest);
    // Frees the objects whose hooks have run (`dying` in creation order).
    void removeDying(const std::vector<Object*>& dying);
    // Frees the objects of a copy that failed, before any hook ran.
    void discard(const std::vector<Object*>& created);
    void clear() { _objects.clear(); }

private:
    struct TypeIndex {
        bool (*matches)(Behaviour*) = nullptr;
        std::vector<Behaviour*> members;    // in creation order; destroyed ones leave at the end of the frame
        std::vector<signed char> verdicts;  // by TypeInfo::index: 0 not asked yet, 1 a member, -1 not
    };
    static bool belongs(TypeIndex& index, Behaviour& b);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Every object by name, each list in creation order. Declared before the objects, which leave it
    // when they are freed.
    std::unordered_map<std::string, NameList, NameHash, std::equal_to<>> _objectsByName;
    mutable std::vector<std::unique_ptr<TypeIndex>> _typeIndexes;  // by the type's slot
    std::uint64_t _nextObjectSequence = 0;
    std::uint64_t _nextBehaviourSequence = 0;
    Objects _objects;
};

}  // namespace engine
