#include "engine/assets.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

Json parseFile(const AssetSource& source, const std::string& file) {
    const std::string text = source.read(file);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw AssetError(file + ": malformed JSON: " + e.what());
    }
}

std::string join(const std::string& key, const std::string& child) { return key.empty() ? child : key + "." + child; }

}  // namespace

Assets::Assets(std::filesystem::path location) : _location(std::move(location)) {}

Assets::Assets(std::shared_ptr<const AssetSource> source) : _source(std::move(source)) {}

const AssetSource& Assets::source() const {
    if (!_source) _source = openAssetSource(_location);
    return *_source;
}

const BuildDesc& Assets::build() {
    if (_build) return *_build;
    const std::string file = "build.json";
    const Json j = parseFile(source(), file);
    BuildDesc b;
    if (!j.is_object()) throw AssetError(file + ": expected an object");
    if (!j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
        throw AssetError(file + ": scenes: expected a list of scene names");
    for (const auto& s : j["scenes"]) {
        if (!s.is_string() || !hasScene(s.get<std::string>()))
            throw AssetError(file + ": scenes: '" + s.dump() + "' is not a scene under scenes/");
        b.scenes.push_back(s.get<std::string>());
    }
    if (j.contains("persistent")) {
        for (const auto& t : j["persistent"]) {
            if (!t.is_string() || !hasTemplate(t.get<std::string>()))
                throw AssetError(file + ": persistent: '" + t.dump() + "' is not a template under templates/");
            b.persistentTemplates.push_back(t.get<std::string>());
        }
    }
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) throw AssetError(file + ": layers: expected {\"name\": number}");
        for (const auto& [name, v] : j["layers"].items()) {
            if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31)
                throw AssetError(file + ": layers." + name + ": expected a whole number in 0..31");
            b.layers[name] = v.get<int>();
        }
    }
    if (j.contains("physics")) b.physics = j["physics"];
    if (j.contains("controls")) b.controls = j["controls"];
    _build = std::move(b);
    return *_build;
}

bool Assets::hasTemplate(const std::string& name) const {
    return name.find('/') == std::string::npos && source().contains("templates/" + name + ".json");
}

bool Assets::hasScene(const std::string& name) const {
    return name.find('/') == std::string::npos && source().contains("scenes/" + name + ".json");
}

std::vector<std::string> Assets::templateNames() const { return source().stemsIn("templates", ".json"); }
std::vector<std::string> Assets::sceneNames() const { return source().stemsIn("scenes", ".json"); }

const TemplateDesc& Assets::templateDesc(const std::string& name) {
    if (auto it = _templates.find(name); it != _templates.end()) return *it->second;
    const std::string file = "templates/" + name + ".json";
    if (!hasTemplate(name)) throw AssetError(file + ": no such template");
    auto t = std::make_unique<TemplateDesc>();
    t->name = name;
    t->file = file;
    Json j = parseFile(source(), file);
    t->root = parseObject(j, file, "");
    if (!t->root.name) t->root.name = name;
    return *(_templates[name] = std::move(t));
}

const SceneDesc& Assets::scene(const std::string& name) {
    if (auto it = _scenes.find(name); it != _scenes.end()) return *it->second;
    const std::string file = "scenes/" + name + ".json";
    if (!hasScene(name)) throw AssetError(file + ": no such scene");
    Json j = parseFile(source(), file);
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        throw AssetError(file + ": expected {\"objects\": [...]}");
    auto s = std::make_unique<SceneDesc>();
    s->name = name;
    s->file = file;
    for (std::size_t i = 0; i < j["objects"].size(); ++i)
        s->objects.push_back(parseObject(j["objects"][i], file, "objects[" + std::to_string(i) + "]"));
    return *(_scenes[name] = std::move(s));
}

std::optional<std::string> Assets::readFile(const std::string& relativePath) const {
    if (!source().contains(relativePath)) return std::nullopt;
    return source().read(relativePath);
}

int Assets::parseLayer(const Json& j, const std::string& file, const std::string& key) {
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 31) return j.get<int>();
    if (j.is_string()) {
        const auto& layers = build().layers;
        if (auto it = layers.find(j.get<std::string>()); it != layers.end()) return it->second;
        throw AssetError(file + ": " + key + ": unknown layer '" + j.get<std::string>() + "' (see build.json layers)");
    }
    throw AssetError(file + ": " + key + ": expected a layer name or a number in 0..31");
}

ObjectDesc Assets::parseObject(Json& j, const std::string& file, const std::string& key) {
    static const std::set<std::string> known = {"template", "name",       "tag",        "layer",   "active", "position",
                                                "rotation", "scale",      "persistent", "components", "children"};
    if (!j.is_object()) throw AssetError(file + ": " + (key.empty() ? "root" : key) + ": expected an object");
    for (const auto& [k, v] : j.items())
        if (!known.count(k)) throw AssetError(file + ": " + join(key, k) + ": unknown key");

    ObjectDesc d;
    d.key = key;
    auto text = [&](const char* k) -> std::optional<std::string> {
        if (!j.contains(k)) return std::nullopt;
        if (!j[k].is_string()) throw AssetError(file + ": " + join(key, k) + ": expected a string");
        return j[k].get<std::string>();
    };
    auto vec = [&](const char* k) -> std::optional<Vec3> {
        if (!j.contains(k)) return std::nullopt;
        try {
            return readVec3(j[k]);
        } catch (const AssetError& e) {
            throw AssetError(file + ": " + join(key, k) + ": " + e.what());
        }
    };
    auto flag = [&](const char* k) -> std::optional<bool> {
        if (!j.contains(k)) return std::nullopt;
        if (!j[k].is_boolean()) throw AssetError(file + ": " + join(key, k) + ": expected true or false");
        return j[k].get<bool>();
    };

    if (auto t = text("template")) d.templateName = *t;
    d.name = text("name");
    d.tag = text("tag");
    if (j.contains("layer")) d.layer = parseLayer(j["layer"], file, join(key, "layer"));
    d.active = flag("active");
    d.position = vec("position");
    d.rotation = vec("rotation");
    d.scale = vec("scale");
    d.persistent = flag("persistent").value_or(false);

    if (!d.templateName.empty() && (j.contains("components") || j.contains("children")))
        throw AssetError(file + ": " + key + ": a template copy takes no components or children of its own");
    if (!d.templateName.empty() && !hasTemplate(d.templateName))
        throw AssetError(file + ": " + join(key, "template") + ": unknown template '" + d.templateName + "'");

    if (j.contains("components")) {
        Json& cs = j["components"];
        if (!cs.is_array()) throw AssetError(file + ": " + join(key, "components") + ": expected an array");
        for (std::size_t i = 0; i < cs.size(); ++i) {
            const std::string ck = join(key, "components[" + std::to_string(i) + "]");
            Json& c = cs[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw AssetError(file + ": " + ck + ": expected {\"type\": \"Name\", ...}");
            ComponentDesc cd;
            cd.type = c["type"].get<std::string>();
            cd.key = ck;
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean()) throw AssetError(file + ": " + ck + ".enabled: expected true or false");
                cd.enabled = c["enabled"].get<bool>();
                c.erase("enabled");
            }
            // The fields are moved out of the parsed file, which is thrown away afterwards.
            c.erase("type");
            cd.fields = std::move(c);
            d.components.push_back(std::move(cd));
        }
    }
    if (j.contains("children")) {
        Json& ch = j["children"];
        if (!ch.is_array()) throw AssetError(file + ": " + join(key, "children") + ": expected an array");
        for (std::size_t i = 0; i < ch.size(); ++i)
            d.children.push_back(parseObject(ch[i], file, join(key, "children[" + std::to_string(i) + "]")));
    }
    return d;
}

}  // namespace engine
