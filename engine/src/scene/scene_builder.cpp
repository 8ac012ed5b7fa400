#include "scene/scene_builder.h"

#include <algorithm>

namespace engine {
namespace {

class ScopeResolver final : public RefResolver {
public:
    ScopeResolver(World& world, Object* root, const std::vector<Object*>* sceneRoots)
        : _world(world), _root(root), _sceneRoots(sceneRoots) {}

    Object* resolveObject(const std::string& path) override {
        Object* found = nullptr;
        if (_root) {
            found = _root->findChild(path);
        } else if (_sceneRoots && !path.empty()) {
            const auto slash = path.find('/');
            const std::string first = path.substr(0, slash);
            for (Object* r : *_sceneRoots)
                if (r->name() == first) {
                    found = slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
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

}  // namespace

Object* SceneBuilder::buildTemplate(const std::string& name, Object* parent, bool isClone) {
    Object* root = buildTemplateRoot(name, parent);
    if (isClone) root->setName(root->name() + "(Clone)");
    applyFields();
    return root;
}

std::vector<Object*> SceneBuilder::buildScene(const SceneDesc& scene) {
    _scopes.push_back(Scope{scene.file, nullptr, &_sceneRoots});
    const std::size_t scope = _scopes.size() - 1;
    for (const ObjectDesc& d : scene.objects) _sceneRoots.push_back(buildObject(d, nullptr, scope));
    applyFields();
    return _sceneRoots;
}

Object* SceneBuilder::buildTemplateRoot(const std::string& name, Object* parent) {
    const TemplateDesc& t = _world.assets().templateDesc(name);
    if (std::find(_templateStack.begin(), _templateStack.end(), name) != _templateStack.end())
        throw AssetError(t.file + ": the template contains a copy of itself");
    _templateStack.push_back(name);
    _scopes.push_back(Scope{t.file, nullptr, nullptr});
    const std::size_t scope = _scopes.size() - 1;
    Object* root = buildObject(t.root, parent, scope);
    _templateStack.pop_back();
    return root;
}

Object* SceneBuilder::buildObject(const ObjectDesc& d, Object* parent, std::size_t scope) {
    // Templates that copy others can nest without end and multiply: both are refused long before
    // the stack or the memory run out. (After a throw the builder is discarded, depth and all.)
    const std::string where = _scopes[scope].file + ": " + (d.key.empty() ? "root" : d.key);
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
        applyOverrides(*copy, d);
        return copy;
    }
    auto owned = std::make_unique<Object>(_world, d.name.value_or("Object"));
    Object* o = owned.get();
    _world._objects.push_back(std::move(owned));
    _created.push_back(o);
    if (parent) {
        o->_parent = parent;
        parent->addChild(o);
    }
    if (!_scopes[scope].root && !_scopes[scope].sceneRoots) _scopes[scope].root = o;
    applyOverrides(*o, d);

    for (const ComponentDesc& cd : d.components) {
        const TypeInfo* type = _world.types().find(cd.type);
        if (!type)
            throw AssetError(_scopes[scope].file + ": " + cd.key + ".type: unknown behaviour type '" + cd.type + "'");
        std::unique_ptr<Behaviour> b = type->create();
        b->_type = type;
        b->_enabled = cd.enabled;
        Behaviour* raw = b.get();
        _world.attachBehaviour(*o, std::move(b));
        _pending.push_back({raw, &cd, scope});
    }
    for (const ObjectDesc& child : d.children) buildObject(child, o, scope);
    return o;
}

void SceneBuilder::applyOverrides(Object& o, const ObjectDesc& d) {
    if (d.name) o.setName(*d.name);
    if (d.tag) o._tag = *d.tag;
    if (d.layer) o._layer = *d.layer;
    if (d.active) o._activeSelf = *d.active;
    if (d.position) o._localPosition = *d.position;
    if (d.rotation) o._localRotation = quatFromEulerDegrees(*d.rotation);
    if (d.scale) o._localScale = *d.scale;
    if (d.persistent) o._persistent = true;
    o.markWorldStale();
    o.refreshActive();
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
                throw AssetError(s.file + ": " + p.desc->key + "." + key + ": " + e.what());
            }
        }
    }
    _pending.clear();
}

}  // namespace engine
