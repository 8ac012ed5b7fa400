/*
 * Loads the game's JSON files through an asset source and turns them into checked descriptions of
 * the build, its scenes and its templates. Each is parsed on first request and kept, so later
 * calls return the same object. Scenes and templates share one recursive object parser, which asks
 * the build description for layer numbers when a layer is given by name. Faults found here are
 * thrown as AssetError, with the file and usually the key path in the message, and nothing is
 * cached until its file has been read in full.
 */
#include "engine/assets.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/json_depth.h"

namespace engine {
namespace {

// Turns the parser's own exceptions into AssetError, so that callers have one kind of fault to
// handle and the message names the file.
Json parseFile(const AssetSource& source, const std::string& file) {
    const std::string text = source.read(file);
    // Everything that walks the parsed file recurses: too deep a file is refused before it is parsed.
    if (!nestsAtMost(text, Assets::kMaxFileDepth))
        throw AssetError(file + ": root: nested deeper than " + std::to_string(Assets::kMaxFileDepth) + " levels");
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax fault, or a number beyond a double's range
        throw AssetError(file + ": malformed JSON: " + e.what());
    }
}

// Builds the key paths used in messages: "objects[0]" and "name" give "objects[0].name". A
// template's root has an empty key, and its children's paths then start without a dot.
std::string join(const std::string& key, const std::string& child) {
    return key.empty() ? child : key + "." + child;
}

}  // namespace

// Only remembers the place; the source is opened when something is first asked of it.
Assets::Assets(std::filesystem::path location) : _location(std::move(location)) {}

Assets::Assets(std::shared_ptr<const AssetSource> source) : _source(std::move(source)) {}

// Opens the source on first use, even though the method is const. A source handed to the
// constructor is used as it is.
const AssetSource& Assets::source() const {
    if (!_source) _source = openAssetSource(_location);
    return *_source;
}

std::shared_ptr<const AssetSource> Assets::sharedSource() const {
    // Called for its effect: it makes sure _source is filled before the pointer is copied out.
    source();
    return _source;
}

// Checks that the scenes and templates it names exist, but does not parse them, so a fault inside
// one shows up only when that one is loaded.
const BuildDesc& Assets::build() {
    if (_build) return *_build;
    const std::string file = "build.json";
    const Json j = parseFile(source(), file);
    // Filled as a local and moved into _build at the very end: if a check throws, _build stays
    // empty and the next call starts afresh.
    BuildDesc b;
    if (!j.is_object()) throw AssetError(file + ": expected an object");
    // At least one scene is required, while the sections further down may be left out.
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
    // These three are copied as they stand, with no check here of what they contain.
    if (j.contains("physics")) b.physics = j["physics"];
    if (j.contains("controls")) b.controls = j["controls"];
    if (j.contains("rendering")) b.rendering = j["rendering"];
    _build = std::move(b);
    return *_build;
}

// A name holding '/' is refused before the source is asked, so only files directly in the folder
// count: "props/cone" is not a template even if such a file exists.
bool Assets::hasTemplate(const std::string& name) const {
    return name.find('/') == std::string::npos && source().contains("templates/" + name + ".json");
}

bool Assets::hasScene(const std::string& name) const {
    return name.find('/') == std::string::npos && source().contains("scenes/" + name + ".json");
}

std::vector<std::string> Assets::templateNames() const {
    return source().stemsIn("templates", ".json");
}
std::vector<std::string> Assets::sceneNames() const {
    return source().stemsIn("scenes", ".json");
}

// The returned reference stays good while other templates are loaded, because the cache holds
// pointers and the description itself does not move.
const TemplateDesc& Assets::templateDesc(const std::string& name) {
    if (auto it = _templates.find(name); it != _templates.end()) return *it->second;
    const std::string file = "templates/" + name + ".json";
    if (!hasTemplate(name)) throw AssetError(file + ": no such template");
    auto t = std::make_unique<TemplateDesc>();
    t->name = name;
    t->file = file;
    // Not const, because parseObject moves component fields out of it; the emptied remains are
    // dropped on return.
    Json j = parseFile(source(), file);
    t->root = parseObject(j, file, "");
    // A root without a name takes the template's own, so a loaded template's root has one.
    if (!t->root.name) t->root.name = name;
    return *(_templates[name] = std::move(t));
}

// Cached in the same way as templateDesc. The list of objects may be empty, but it has to be
// there.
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
    // The index goes into the key, so a fault in the third object is reported under "objects[2]".
    for (std::size_t i = 0; i < j["objects"].size(); ++i)
        s->objects.push_back(parseObject(j["objects"][i], file, "objects[" + std::to_string(i) + "]"));
    return *(_scenes[name] = std::move(s));
}

// A missing file gives nullopt rather than an error. The contents are read anew on each call and
// not kept.
std::optional<std::string> Assets::readFile(const std::string& relativePath) const {
    if (!source().contains(relativePath)) return std::nullopt;
    return source().read(relativePath);
}

// A number in range is taken directly and does not need build.json. A name loads the build
// description if this is its first use, so a fault in build.json can surface while a scene is
// being parsed.
int Assets::parseLayer(const Json& j, const std::string& file, const std::string& key) {
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 31) return j.get<int>();
    if (j.is_string()) {
        const auto& layers = build().layers;
        if (auto it = layers.find(j.get<std::string>()); it != layers.end()) return it->second;
        throw AssetError(file + ": " + key + ": unknown layer '" + j.get<std::string>() + "' (see build.json layers)");
    }
    throw AssetError(file + ": " + key + ": expected a layer name or a number in 0..31");
}

// Parses one object and, through its children, the whole tree below it. It takes j by mutable
// reference and leaves the component fields moved out, so the same Json cannot be parsed twice.
// The key is the object's path within the file and serves messages and the description.
ObjectDesc Assets::parseObject(Json& j, const std::string& file, const std::string& key) {
    // The slots double as indexes into kKeys, so both lists must keep the same order, and Children
    // must stay last because kSlots is counted from it.
    enum Slot { Template, Name, Tag, Layer, Active, Position, Rotation, Scale, Persistent, Components, Children };
    constexpr std::size_t kSlots = Children + 1;
    static constexpr std::array<std::string_view, kSlots> kKeys = {"template",   "name",       "tag",      "layer",
                                                                   "active",     "position",   "rotation", "scale",
                                                                   "persistent", "components", "children"};
    if (!j.is_object()) throw AssetError(file + ": " + (key.empty() ? "root" : key) + ": expected an object");
    // One pass over the keys: each value is found once, and the first unknown key is the fault.
    std::array<Json*, kSlots> at{};
    for (auto& item : j.items()) {
        // An unknown key makes find return the end, which gives 11, the value of kSlots.
        const auto slot = static_cast<std::size_t>(std::find(kKeys.begin(), kKeys.end(), item.key()) - kKeys.begin());
        if (slot == kSlots) throw AssetError(file + ": " + join(key, item.key()) + ": unknown key");
        at[slot] = &item.value();
    }

    ObjectDesc d;
    d.key = key;
    // The readers below return nullopt for an absent key, so the description can tell "not given"
    // from a given value such as false or an empty string.
    const auto where = [&](Slot s) { return file + ": " + join(key, std::string(kKeys[s])); };
    auto text = [&](Slot s) -> std::optional<std::string> {
        if (!at[s]) return std::nullopt;
        if (!at[s]->is_string()) throw AssetError(where(s) + ": expected a string");
        return at[s]->get<std::string>();
    };
    auto vec = [&](Slot s) -> std::optional<Vec3> {
        if (!at[s]) return std::nullopt;
        try {
            return readVec3(*at[s]);
        } catch (const AssetError& e) {
            // readVec3 knows nothing of the file or the key, so its message is thrown again with
            // both in front.
            throw AssetError(where(s) + ": " + e.what());
        }
    };
    auto flag = [&](Slot s) -> std::optional<bool> {
        if (!at[s]) return std::nullopt;
        if (!at[s]->is_boolean()) throw AssetError(where(s) + ": expected true or false");
        return at[s]->get<bool>();
    };

    if (auto t = text(Template)) d.templateName = *t;
    d.name = text(Name);
    d.tag = text(Tag);
    // Parsed only when present; otherwise the description's layer keeps its initial value.
    if (at[Layer]) d.layer = parseLayer(*at[Layer], file, join(key, "layer"));
    d.active = flag(Active);
    d.position = vec(Position);
    d.rotation = vec(Rotation);
    d.scale = vec(Scale);
    // Unlike active, an absent persistent is settled here as false.
    d.persistent = flag(Persistent).value_or(false);

    // An empty list counts too, since the test is whether the key is there.
    if (!d.templateName.empty() && (at[Components] || at[Children]))
        throw AssetError(file + ": " + key + ": a template copy takes no components or children of its own");
    // Only the file's presence is checked. The template is not parsed here, so templates that name
    // one another cannot send this parser round in circles.
    if (!d.templateName.empty() && !hasTemplate(d.templateName))
        throw AssetError(file + ": " + join(key, "template") + ": unknown template '" + d.templateName + "'");

    if (at[Components]) {
        Json& cs = *at[Components];
        if (!cs.is_array()) throw AssetError(file + ": " + join(key, "components") + ": expected an array");
        d.components.reserve(cs.size());
        for (std::size_t i = 0; i < cs.size(); ++i) {
            const std::string ck = join(key, "components[" + std::to_string(i) + "]");
            Json& c = cs[i];
            // Both stay null when the entry is not an object, so that case falls into the same
            // error as a missing type.
            const Json* type = nullptr;
            const Json* enabled = nullptr;
            if (c.is_object())
                for (const auto& item : c.items()) {
                    if (item.key() == "type") type = &item.value();
                    if (item.key() == "enabled") enabled = &item.value();
                }
            if (!type || !type->is_string())
                throw AssetError(file + ": " + ck + ": expected {\"type\": \"Name\", ...}");
            ComponentDesc cd;
            cd.type = type->get<std::string>();
            cd.key = ck;
            if (enabled) {
                if (!enabled->is_boolean()) throw AssetError(file + ": " + ck + ".enabled: expected true or false");
                cd.enabled = enabled->get<bool>();
            }
            // The fields are moved out of the parsed file, which is thrown away afterwards.
            cd.fields = Json::object();
            Json::object_t& fields = cd.fields.get_ref<Json::object_t&>();
            fields.reserve(c.size());
            // type and enabled are left out because they already have places of their own in the
            // description; everything else is passed on unchecked, in the order in which it stands
            // in the file.
            for (auto& item : c.items())
                if (item.key() != "type" && item.key() != "enabled")
                    fields.emplace_back(item.key(), std::move(item.value()));
            d.components.push_back(std::move(cd));
        }
    }
    if (at[Children]) {
        Json& ch = *at[Children];
        if (!ch.is_array()) throw AssetError(file + ": " + join(key, "children") + ": expected an array");
        d.children.reserve(ch.size());
        for (std::size_t i = 0; i < ch.size(); ++i)
            d.children.push_back(parseObject(ch[i], file, join(key, "children[" + std::to_string(i) + "]")));
    }
    return d;
}

}  // namespace engine
