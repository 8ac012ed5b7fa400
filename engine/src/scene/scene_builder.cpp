/*
 * Turns authored descriptions into objects by one of two routes, both of which fill the same list
 * of created objects. From the files, objects and behaviours are made depth first, and each
 * behaviour's description is queued with the scope its references start from; the queue is read
 * into fields once the whole tree stands. prototype() condenses that result into flat lists
 * addressed by index, and copy() replays them, resolving again only the fields that refer to
 * objects. Queued entries and prototypes point into the parsed descriptions, which must therefore
 * outlive them.
 */
#include "scene/scene_builder.h"

#include <algorithm>

#include "scene/object_store.h"
#include "scene/scene_access.h"
#include "scene/world_state.h"

namespace engine {
namespace {

// Resolves paths within one scope: from the root of a template if there is one, otherwise among
// the top-level objects of a scene.
class ScopeResolver final : public RefResolver {
public:
    ScopeResolver(World& world, Object* root, const std::vector<Object*>* sceneRoots)
        : _world(world), _root(root), _sceneRoots(sceneRoots) {}

    Object* resolveObject(const std::string& path) override {
        Object* found = nullptr;
        if (_root) {
            found = _root->findChild(path);
        } else if (_sceneRoots && !path.empty()) {
            // In a scene the first segment picks a top-level object and the rest is searched below
            // it: "A/B/C" looks for "B/C" under "A", while "A" alone gives the object itself.
            const auto slash = path.find('/');
            const std::string first = path.substr(0, slash);
            for (Object* r : *_sceneRoots)
                if (r->name() == first) {
                    found = slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
                    // Top-level objects may share a name, so a failed search below one moves on to
                    // the next.
                    if (found) break;
                }
        }
        if (!found) throw AssetError("reference '" + path + "' points at no object of its template or scene");
        return found;
    }

    void checkTemplate(const std::string& name) override {
        if (!_world.assets().hasTemplate(name)) throw AssetError("unknown template '" + name + "'");
    }

    World* world() override { return &_world; }

private:
    World& _world;
    Object* _root;
    const std::vector<Object*>* _sceneRoots;
};

// Thrown by PrototypeResolver: the field being read points at objects, which each copy has its own of.
struct RefersToObjects {};

// Reads a template's fields once for its prototype, outside any copy of it.
class PrototypeResolver final : public RefResolver {
public:
    explicit PrototypeResolver(World& world) : _world(world) {}
    // Leaves the field's read at once; prototype() catches this and marks the field to be read
    // anew for each copy.
    Object* resolveObject(const std::string&) override { throw RefersToObjects{}; }
    void checkTemplate(const std::string& name) override {
        if (!_world.assets().hasTemplate(name)) throw AssetError("unknown template '" + name + "'");
    }
    World* world() override { return &_world; }

private:
    World& _world;
};

// Gives objects.size() when the object is not in the list, so callers pass only objects this
// builder created.
std::size_t indexOf(const std::vector<Object*>& objects, const Object* o) {
    return static_cast<std::size_t>(std::find(objects.begin(), objects.end(), o) - objects.begin());
}

}  // namespace

ObjectStore& SceneBuilder::store() const {
    return SceneAccess::state(_world).store;
}

Object* SceneBuilder::buildTemplate(const std::string& name, Object* parent, bool isClone) {
    Object* root = buildTemplateRoot(name, parent);
    // Kept before the suffix is added, because a prototype serves both plain copies and clones and
    // needs both names.
    _rootName = root->name();
    if (isClone) root->setName(root->name() + "(Clone)");
    applyFields();
    return root;
}

// Needs a buildTemplate that succeeded, and reads the live objects, so it must run before hooks or
// game code change them.
std::unique_ptr<TemplatePrototype> SceneBuilder::prototype() const {
    auto p = std::make_unique<TemplatePrototype>();
    p->nodes.reserve(_created.size());
    for (const Object* o : _created) {
        TemplatePrototype::Node& n = p->nodes.emplace_back();
        // The root's parent, if it has one, lies outside the created objects and has no index;
        // copy() takes the parent it is given instead.
        n.parent = o == _created.front() ? 0 : indexOf(_created, o->parent());
        n.name = o == _created.front() ? _rootName : o->name();
        n.named = &store().namedList(n.name);
        n.authored = SceneAccess::authored(*o);
        n.children = o->children().size();
        n.behaviours = o->behaviours().size();
    }
    p->cloneName = _rootName + "(Clone)";
    p->cloneNamed = &store().namedList(p->cloneName);
    PrototypeResolver resolver(_world);
    p->parts.reserve(_pending.size());
    for (const PendingFields& pending : _pending) {
        const Behaviour& b = *pending.behaviour;
        TemplatePrototype::Part& part = p->parts.emplace_back();
        const auto& siblings = b.object().behaviours();
        part.node = indexOf(_created, &b.object());
        part.slot = static_cast<std::size_t>(
            std::find_if(siblings.begin(), siblings.end(),
                         [&](const std::unique_ptr<Behaviour>& owned) { return owned.get() == &b; }) -
            siblings.begin());
        part.scopeRoot = indexOf(_created, _scopes[pending.scope].root);
        part.type = &b.type();
        part.enabled = b.enabled();
        part.values = b.type().create();
        for (const auto& [key, value] : pending.desc->fields.items()) {
            // Not checked for null: applyFields has already thrown for a key that names no field.
            const FieldInfo* field = b.type().findField(key);
            try {
                field->read(*part.values, value, resolver);
                part.fields.push_back({field, nullptr});
            } catch (const RefersToObjects&) {
                // Holds the address of the value inside the parsed description, not a copy of it.
                part.fields.push_back({field, &value});
            }
        }
    }
    return p;
}

Object* SceneBuilder::copy(const TemplatePrototype& prototype, Object* parent, bool isClone) {
    _created.reserve(prototype.nodes.size());
    auto part = prototype.parts.begin();
    // Node i becomes _created[i], so the list must be empty at the start, and a parent's index
    // always refers to an object already made.
    for (std::size_t i = 0; i < prototype.nodes.size(); ++i) {
        const TemplatePrototype::Node& n = prototype.nodes[i];
        auto owned = i == 0 && isClone ? std::make_unique<Object>(_world, prototype.cloneName, prototype.cloneNamed)
                                       : std::make_unique<Object>(_world, n.name, n.named);
        Object* o = owned.get();
        SceneAccess::reserve(*o, n.children, n.behaviours);
        store().add(std::move(owned));
        _created.push_back(o);
        if (Object* up = i == 0 ? parent : _created[n.parent]) SceneAccess::adopt(*up, *o);
        SceneAccess::lay(*o, n.authored);
        // One pass over the parts is enough since they follow node order: with parts on nodes 0, 0
        // and 2, the first node takes two, the second none and the third one.
        for (; part != prototype.parts.end() && part->node == i; ++part)
            store().attach(*o, SceneAccess::make(*part->type, part->enabled));
    }
    // Fields wait until every node exists, as a reference may point at an object later in the
    // list.
    for (const TemplatePrototype::Part& p : prototype.parts) {
        Behaviour& b = *_created[p.node]->behaviours()[p.slot];
        ScopeResolver resolver(_world, _created[p.scopeRoot], nullptr);
        for (const TemplatePrototype::Field& f : p.fields) {
            if (f.readFrom)
                f.info->read(b, *f.readFrom, resolver);
            else
                f.info->copy(b, *p.values);
        }
    }
    return _created.front();
}

std::vector<Object*> SceneBuilder::buildScene(const SceneDesc& scene) {
    // The scope points at the member list, which is still empty here but complete by the time
    // applyFields resolves anything.
    _scopes.push_back(Scope{scene.file, nullptr, &_sceneRoots});
    const std::size_t scope = _scopes.size() - 1;
    for (const ObjectDesc& d : scene.objects) _sceneRoots.push_back(buildObject(d, nullptr, scope));
    applyFields();
    return _sceneRoots;
}

Object* SceneBuilder::buildTemplateRoot(const std::string& name, Object* parent) {
    const TemplateDesc& t = _world.assets().templateDesc(name);
    // The stack holds only the templates being expanded now. A containing B containing A is
    // refused, while two copies of B side by side are fine, as the first is popped before the
    // second starts.
    if (std::find(_templateStack.begin(), _templateStack.end(), name) != _templateStack.end())
        throw AssetError(t.file + ": the template contains a copy of itself");
    _templateStack.push_back(name);
    _scopes.push_back(Scope{t.file, nullptr, nullptr});
    // An index rather than a reference, because nested templates add scopes and may move the
    // vector's storage.
    const std::size_t scope = _scopes.size() - 1;
    Object* root = buildObject(t.root, parent, scope);
    _templateStack.pop_back();
    return root;
}

Object* SceneBuilder::buildObject(const ObjectDesc& d, Object* parent, std::size_t scope) {
    // Templates that copy others can nest without end and multiply: both are refused long before
    // the stack or the memory run out. (After a throw the builder is discarded, depth and all.)
    const std::string where = _scopes[scope].file + ": " + (d.key.empty() ? "root" : d.key);
    // An entry that copies a template takes two levels, one for itself and one for the template's
    // root.
    if (_depth >= kMaxDepth)
        throw AssetError(where + ": objects and template copies nested deeper than " + std::to_string(kMaxDepth));
    if (_created.size() >= kMaxObjects)
        throw AssetError(_scopes.front().file + ": root: expands to more than " + std::to_string(kMaxObjects) +
                         " objects");
    ++_depth;
    Object* built = buildNested(d, parent, scope);
    --_depth;
    return built;
}

Object* SceneBuilder::buildNested(const ObjectDesc& d, Object* parent, std::size_t scope) {
    if (!d.templateName.empty()) {
        Object* copy = buildTemplateRoot(d.templateName, parent);
        // Applied after the inner template has laid its own values, so the outermost description
        // wins.
        applyOverrides(*copy, d);
        return copy;
    }
    auto owned = std::make_unique<Object>(_world, d.name.value_or("Object"));
    Object* o = owned.get();
    store().add(std::move(owned));
    _created.push_back(o);
    if (parent) SceneAccess::adopt(*parent, *o);
    // The first object made in a template's scope is its root. It is set before the children are
    // built, so none of them can take its place.
    if (!_scopes[scope].root && !_scopes[scope].sceneRoots) _scopes[scope].root = o;
    applyOverrides(*o, d);

    for (const ComponentDesc& cd : d.components) {
        const TypeInfo* type = _world.types().find(cd.type);
        if (!type)
            throw AssetError(_scopes[scope].file + ": " + cd.key + ".type: unknown behaviour type '" + cd.type + "'");
        std::unique_ptr<Behaviour> b = SceneAccess::make(*type, cd.enabled);
        Behaviour* raw = b.get();
        store().attach(*o, std::move(b));
        // The raw pointer stays valid after the move, as only ownership passes to the store.
        _pending.push_back({raw, &cd, scope});
    }
    for (const ObjectDesc& child : d.children) buildObject(child, o, scope);
    return o;
}

void SceneBuilder::applyOverrides(Object& o, const ObjectDesc& d) {
    if (d.name) o.setName(*d.name);
    // Starts from the object's present values, so whatever the description leaves out is kept: a
    // copy at (1, 2, 3) given only a scale stays at (1, 2, 3).
    SceneAccess::Authored a = SceneAccess::authored(o);
    if (d.tag) a.tag = *d.tag;
    if (d.layer) a.layer = *d.layer;
    if (d.active) a.active = *d.active;
    if (d.position) a.position = *d.position;
    if (d.rotation) a.rotation = quatFromEulerDegrees(*d.rotation);
    if (d.scale) a.scale = *d.scale;
    // A description can turn this on but not off: a persistent template stays persistent in its
    // copies.
    if (d.persistent) a.persistent = true;
    SceneAccess::lay(o, a);
}

void SceneBuilder::applyFields() {
    for (const PendingFields& p : _pending) {
        const Scope& s = _scopes[p.scope];
        ScopeResolver resolver(_world, s.root, s.sceneRoots);
        for (const auto& [key, value] : p.desc->fields.items()) {
            const FieldInfo* field = p.behaviour->type().findField(key);
            if (!field)
                throw AssetError(s.file + ": " + p.desc->key + "." + key + ": unknown field of " +
                                 p.behaviour->type().name);
            try {
                field->read(*p.behaviour, value, resolver);
            } catch (const AssetError& e) {
                // Adds the file, component and field to an error that knows only the value, such
                // as a reference that finds no object.
                throw AssetError(s.file + ": " + p.desc->key + "." + key + ": " + e.what());
            }
        }
    }
}

}  // namespace engine
