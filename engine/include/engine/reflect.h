#pragma once
// Behaviour types and their authored fields. Every behaviour type is registered once with its
// fields (read from template JSON, written by the scene dump) and its methods that may be called
// by name (delayed calls, animation events).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset_error.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Behaviour;
class Object;
class World;
using Json = nlohmann::ordered_json;

// The name of an object template under assets/templates, checked when the data is read.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// What a field reader needs from the template being read: references are paths of object names
// from the template's root ("" is the root itself, "Board/WheelFront" a grandchild).
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual Object* resolveObject(const std::string& path) = 0;  // throws AssetError when absent
    virtual void checkTemplate(const std::string& name) = 0;     // throws AssetError when unknown
    // The world being built into, for fields that load their own data (sound clips, animation
    // controllers); nullptr when the fields are read outside a world.
    virtual World* world() { return nullptr; }
};

template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static void read(const Json& j, bool& v, RefResolver&) {
        if (!j.is_boolean()) throw AssetError("expected true or false");
        v = j.get<bool>();
    }
    static Json write(bool v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Json& j, T& v, RefResolver&) {
        if (!j.is_number()) throw AssetError("expected a number");
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) throw AssetError("expected a whole number");
        }
        v = j.get<T>();
    }
    static Json write(T v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(const Json& j, T& v, RefResolver&) {
        if (!j.is_number_integer()) throw AssetError("expected a whole number");
        v = static_cast<T>(j.get<std::underlying_type_t<T>>());
    }
    static Json write(T v) { return static_cast<std::underlying_type_t<T>>(v); }
};

template <>
struct FieldTraits<std::string> {
    static void read(const Json& j, std::string& v, RefResolver&) {
        if (!j.is_string()) throw AssetError("expected a string");
        v = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

Vec3 readVec3(const Json& j);
Vec4 readColor(const Json& j);  // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"

template <>
struct FieldTraits<Vec3> {
    static void read(const Json& j, Vec3& v, RefResolver&) { v = readVec3(j); }
    static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Vec4> {
    static void read(const Json& j, Vec4& v, RefResolver&) { v = readColor(j); }
    static Json write(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldTraits<TemplateRef> {
    static void read(const Json& j, TemplateRef& v, RefResolver& r) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) throw AssetError("expected a template name");
        v.name = j.get<std::string>();
        r.checkTemplate(v.name);
    }
    static Json write(const TemplateRef& v) { return v.empty() ? Json() : Json(v.name); }
};

namespace detail {
Object* readObjectRef(const Json& j, RefResolver& r);
Json writeObjectRef(const Object* o);
Behaviour* findBehaviourOf(Object* o, bool (*matches)(Behaviour*));
}  // namespace detail

// A reference to an object: {"ref": "path"} or null.
template <>
struct FieldTraits<Handle<Object>> {
    static void read(const Json& j, Handle<Object>& v, RefResolver& r);
    static Json write(const Handle<Object>& v);
};

Object* ownerOf(const Behaviour* b);

// A reference to a behaviour of type T on the referenced object.
template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static void read(const Json& j, Handle<T>& v, RefResolver& r) {
        Object* o = detail::readObjectRef(j, r);
        if (!o) {
            v = {};
            return;
        }
        Behaviour* b = detail::findBehaviourOf(o, [](Behaviour* c) { return dynamic_cast<T*>(c) != nullptr; });
        if (!b) throw AssetError("the referenced object has no behaviour of the field's type");
        v = dynamic_cast<T*>(b);
    }
    static Json write(const Handle<T>& v) {
        T* t = v.get();
        return detail::writeObjectRef(t ? ownerOf(t) : nullptr);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& v, RefResolver& r) {
        if (!j.is_array()) throw AssetError("expected an array");
        v.clear();
        v.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T item{};
            try {
                FieldTraits<T>::read(j[i], item, r);
            } catch (const AssetError& e) {
                throw AssetError("[" + std::to_string(i) + "]: " + e.what());
            }
            v.push_back(std::move(item));
        }
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& item : v) a.push_back(FieldTraits<T>::write(item));
        return a;
    }
};

struct FieldInfo {
    std::string name;
    std::function<void(Behaviour&, const Json&, RefResolver&)> read;
    std::function<Json(const Behaviour&)> write;
    // Gives `to` the value `from` holds (two behaviours of the type): copies of a template take their
    // authored values from one read once (see TemplatePrototype).
    std::function<void(Behaviour& to, const Behaviour& from)> copy;
};

struct MethodInfo {
    std::string name;
    std::function<void(Behaviour&)> call;
};

// Which per-frame hooks a behaviour type overrides: the frame loop visits only those that have them.
struct FrameHooks {
    bool update = false;
    bool lateUpdate = false;
};

struct TypeInfo {
    std::string name;
    std::size_t index = 0;  // unique among every type registered in the process
    FrameHooks hooks;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Whether this type is a given class, by castSlot of the class: 0 not asked yet, 1 yes, -1 no. A
    // behaviour's class never changes, so getComponent asks dynamic_cast once per type and class.
    mutable std::vector<signed char> casts;

    const FieldInfo* findField(std::string_view field) const;
    const MethodInfo* findMethod(std::string_view method) const;
};

// Handed to a behaviour type's static reflect(TypeBuilder&). Members of base classes may be listed
// too, so a derived type calls its base's reflect first.
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class C, class M>
    void field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<Behaviour, C>);
        _info.fields.push_back(
            FieldInfo{std::move(name),
                      [member](Behaviour& b, const Json& j, RefResolver& r) {
                          FieldTraits<M>::read(j, static_cast<C&>(b).*member, r);
                      },
                      [member](const Behaviour& b) { return FieldTraits<M>::write(static_cast<const C&>(b).*member); },
                      [member](Behaviour& to, const Behaviour& from) {
                          static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
                      }});
    }

    // A field whose authored value must also pass `check`, which throws AssetError naming the fault.
    template <class C, class M, class Check>
    void field(std::string name, M C::*member, Check check) {
        field(std::move(name), member);
        _info.fields.back().read = [member, check](Behaviour& b, const Json& j, RefResolver& r) {
            M value{};
            FieldTraits<M>::read(j, value, r);
            check(value);
            static_cast<C&>(b).*member = std::move(value);
        };
    }

    template <class C>
    void method(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<Behaviour, C>);
        _info.methods.push_back(MethodInfo{std::move(name), [fn](Behaviour& b) { (static_cast<C&>(b).*fn)(); }});
    }

private:
    TypeInfo& _info;
};

// A small number for every class that components are looked up as (see TypeInfo::casts).
std::size_t nextCastSlot();
template <class T>
std::size_t castSlot() {
    static const std::size_t slot = nextCastSlot();
    return slot;
}

class TypeRegistry {
public:
    // Registers T under its name (T::kTypeName). T must have a static reflect(TypeBuilder&).
    template <class T>
    void add() {
        TypeInfo& info = insert(std::string(T::kTypeName));
        info.create = [] { return std::unique_ptr<Behaviour>(new T()); };
        info.hooks = T::engineFrameHooks();
        TypeBuilder builder(info);
        T::reflect(builder);
    }

    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

private:
    TypeInfo& insert(std::string name);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _types;
};

}  // namespace engine

// Declares the registered name of a behaviour type; place it in the class body.
#define ENGINE_BEHAVIOUR(Type)                                                                         \
public:                                                                                                \
    static constexpr std::string_view kTypeName = #Type;                                               \
    /* A hook that no class between Behaviour and Type overrides still has Behaviour's member type. */ \
    static constexpr ::engine::FrameHooks engineFrameHooks() {                                         \
        return {!std::is_same_v<decltype(&Type::onUpdate), void (::engine::Behaviour::*)()>,           \
                !std::is_same_v<decltype(&Type::onLateUpdate), void (::engine::Behaviour::*)()>};      \
    }                                                                                                  \
                                                                                                       \
private:
