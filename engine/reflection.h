#pragma once
// Each component class declares its callable methods and its tunable fields
// once, in one table next to the class. Timed calls, buttons, tween
// completions and the console call methods through it; the world builder and
// the console read and write fields through it; template copies use it to
// point references at the copy's own objects.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/member_key.h"
#include "engine/routine.h"

namespace engine {

using Json = nlohmann::json;

// An object template: a stored object tree that is instantiated at run time.
struct TemplateRef {
    GameObject* root = nullptr;
    explicit operator bool() const { return root != nullptr; }
};

// Finds what a field value names.
class Resolver {
public:
    virtual ~Resolver() = default;
    virtual GameObject* FindObject(const std::string& name) const = 0;
    virtual GameObject* FindTemplate(const std::string& name) const = 0;
    virtual AudioClip* FindClip(const std::string& name) const = 0;
    virtual Texture* FindTexture(const std::string& name) const = 0;
    virtual Material* FindMaterial(const std::string& name) const = 0;
};

// Maps references inside a template to the corresponding parts of its copy;
// references to anything outside the template come back unchanged.
class RefRemapper {
public:
    virtual ~RefRemapper() = default;
    virtual GameObject* Map(GameObject* object) const = 0;
    virtual Component* Map(Component* component) const = 0;
};

// A plain record nested in a component (set up in the scene as a list entry)
// declares its fields with `static const RecordInfo<T>& Fields();`.
template <class T>
struct RecordInfo {
    struct Entry {
        std::string name;
        std::function<Json(const T&)> get;
        std::function<std::string(T&, const Json&, const Resolver&)> set;
        std::function<void(T&, const RefRemapper&)> remap;
    };
    std::vector<Entry> entries;

    template <class F>
    RecordInfo& field(std::string name, F T::*member);
};

template <class T>
concept Record = requires { T::Fields(); };

// How one field type travels to and from the data file and the console.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static Json Get(bool v) { return v; }
    static std::string Set(bool& v, const Json& j, const Resolver&) {
        if (!j.is_boolean()) return "expected true or false";
        v = j.get<bool>();
        return {};
    }
    static void Remap(bool&, const RefRemapper&) {}
};

template <>
struct FieldCodec<int> {
    static Json Get(int v) { return v; }
    static std::string Set(int& v, const Json& j, const Resolver&) {
        if (!j.is_number_integer()) return "expected an integer";
        // Large non-negative numbers are stored unsigned and would wrap as int64_t.
        bool inRange = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                              : j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
        if (!inRange) return "integer out of range";
        v = static_cast<int>(j.get<int64_t>());
        return {};
    }
    static void Remap(int&, const RefRemapper&) {}
};

template <>
struct FieldCodec<float> {
    static Json Get(float v) { return v; }
    static std::string Set(float& v, const Json& j, const Resolver&) {
        if (!j.is_number()) return "expected a number";
        // Narrowing a double beyond the float range is undefined.
        if (!(std::fabs(j.get<double>()) <= FLT_MAX)) return "number out of range";
        v = static_cast<float>(j.get<double>());
        return {};
    }
    static void Remap(float&, const RefRemapper&) {}
};

template <>
struct FieldCodec<std::string> {
    static Json Get(const std::string& v) { return v; }
    static std::string Set(std::string& v, const Json& j, const Resolver&) {
        if (!j.is_string()) return "expected a string";
        v = j.get<std::string>();
        return {};
    }
    static void Remap(std::string&, const RefRemapper&) {}
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Json Get(E v) { return static_cast<int>(v); }
    static std::string Set(E& v, const Json& j, const Resolver& r) {
        int raw = 0;
        std::string err = FieldCodec<int>::Set(raw, j, r);
        if (!err.empty()) return err;
        v = static_cast<E>(raw);
        return {};
    }
    static void Remap(E&, const RefRemapper&) {}
};

std::string SetFloats(float* out, int count, const Json& j);

template <>
struct FieldCodec<Vec2> {
    static Json Get(Vec2 v) { return Json::array({v.x, v.y}); }
    static std::string Set(Vec2& v, const Json& j, const Resolver&) { return SetFloats(&v.x, 2, j); }
    static void Remap(Vec2&, const RefRemapper&) {}
};

template <>
struct FieldCodec<Vec3> {
    static Json Get(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
    static std::string Set(Vec3& v, const Json& j, const Resolver&) { return SetFloats(&v.x, 3, j); }
    static void Remap(Vec3&, const RefRemapper&) {}
};

template <>
struct FieldCodec<Color> {
    static Json Get(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
    static std::string Set(Color& v, const Json& j, const Resolver&);
    static void Remap(Color&, const RefRemapper&) {}
};

template <>
struct FieldCodec<GameObject*> {
    static Json Get(GameObject* v) { return GameObject::IsLive(v) ? Json(v->name) : Json(nullptr); }
    static std::string Set(GameObject*& v, const Json& j, const Resolver& r);
    static void Remap(GameObject*& v, const RefRemapper& m) { v = m.Map(v); }
};

// A reference kept as a handle reads null once its object is destroyed.
template <>
struct FieldCodec<ObjectHandle> {
    static Json Get(const ObjectHandle& v) { return v ? Json(v->name) : Json(nullptr); }
    static std::string Set(ObjectHandle& v, const Json& j, const Resolver& r) {
        GameObject* object = v.get();
        std::string err = FieldCodec<GameObject*>::Set(object, j, r);
        if (err.empty()) v = object;
        return err;
    }
    static void Remap(ObjectHandle& v, const RefRemapper& m) { v = m.Map(v.get()); }
};

template <>
struct FieldCodec<TemplateRef> {
    static Json Get(TemplateRef v) { return v.root ? Json(v.root->name) : Json(nullptr); }
    static std::string Set(TemplateRef& v, const Json& j, const Resolver& r);
    static void Remap(TemplateRef&, const RefRemapper&) {}
};

template <class A>
struct AssetCodec {
    static Json Get(A* v) { return v ? Json(v->name) : Json(nullptr); }
    static std::string Set(A*& v, const Json& j, const Resolver& r) {
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        if (!j.is_string()) return "expected an asset name";
        A* found = Find(r, j.get<std::string>());
        if (!found) return "no asset named '" + j.get<std::string>() + "'";
        v = found;
        return {};
    }
    static void Remap(A*&, const RefRemapper&) {}
    static A* Find(const Resolver& r, const std::string& n) {
        if constexpr (std::is_same_v<A, AudioClip>) return r.FindClip(n);
        else if constexpr (std::is_same_v<A, Texture>) return r.FindTexture(n);
        else return r.FindMaterial(n);
    }
};
template <>
struct FieldCodec<AudioClip*> : AssetCodec<AudioClip> {};
template <>
struct FieldCodec<Texture*> : AssetCodec<Texture> {};
template <>
struct FieldCodec<Material*> : AssetCodec<Material> {};

// What a component offers to callers that must not know its class (a lower
// layer's view of a higher one's component): an interface a component class
// also derives from.
class ComponentInterface {
public:
    virtual ~ComponentInterface() = default;
};

template <class C>
constexpr bool kNamesAComponent = std::is_base_of_v<Component, C> || std::is_base_of_v<ComponentInterface, C>;

// A reference to a component, or to an interface a component offers: named by
// its object, resolved to that object's first component of the field's class.
template <class C>
struct FieldCodec<C*, std::enable_if_t<kNamesAComponent<C>>> {
    static Component* AsComponent(C* v) {
        if constexpr (std::is_base_of_v<Component, C>) return v;
        else return dynamic_cast<Component*>(v);
    }
    static Json Get(C* v) {
        Component* c = AsComponent(v);
        return Component::IsLive(c) && GameObject::IsLive(&c->gameObject()) ? Json(c->gameObject().name) : Json(nullptr);
    }
    static std::string Set(C*& v, const Json& j, const Resolver& r) {
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        if (!j.is_string()) return "expected an object name";
        GameObject* object = r.FindObject(j.get<std::string>());
        if (!object) return "no object named '" + j.get<std::string>() + "'";
        C* component = object->GetComponent<C>();
        if (!component) return "object '" + object->name + "' lacks the needed component";
        v = component;
        return {};
    }
    static void Remap(C*& v, const RefRemapper& m) {
        if constexpr (std::is_base_of_v<Component, C>) v = static_cast<C*>(m.Map(v));
        else if (Component* c = AsComponent(v)) v = dynamic_cast<C*>(m.Map(c));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static Json Get(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<T>::Get(e));
        return out;
    }
    static std::string Set(std::vector<T>& v, const Json& j, const Resolver& r) {
        if (!j.is_array()) return "expected a list";
        std::vector<T> parsed(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string err = FieldCodec<T>::Set(parsed[i], j[i], r);
            if (!err.empty()) return "entry " + std::to_string(i) + ": " + err;
        }
        v = std::move(parsed);
        return {};
    }
    static void Remap(std::vector<T>& v, const RefRemapper& m) {
        for (auto& e : v) FieldCodec<T>::Remap(e, m);
    }
};

// vector<bool> hands out proxies, not bool&, so it gets its own codec.
template <>
struct FieldCodec<std::vector<bool>> {
    static Json Get(const std::vector<bool>& v) {
        Json out = Json::array();
        for (bool b : v) out.push_back(b);
        return out;
    }
    static std::string Set(std::vector<bool>& v, const Json& j, const Resolver&) {
        if (!j.is_array()) return "expected a list";
        std::vector<bool> parsed;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_boolean()) return "entry " + std::to_string(i) + ": expected true or false";
            parsed.push_back(j[i].get<bool>());
        }
        v = std::move(parsed);
        return {};
    }
    static void Remap(std::vector<bool>&, const RefRemapper&) {}
};

template <Record T>
struct FieldCodec<T> {
    static Json Get(const T& v) {
        Json out = Json::object();
        for (const auto& e : T::Fields().entries) out[e.name] = e.get(v);
        return out;
    }
    static std::string Set(T& v, const Json& j, const Resolver& r) {
        if (!j.is_object()) return "expected an object of fields";
        // Into a copy, so that a bad entry leaves the record as it was.
        T parsed = v;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto* entry = Find(it.key());
            if (!entry) return "unknown field '" + it.key() + "'";
            std::string err = entry->set(parsed, it.value(), r);
            if (!err.empty()) return it.key() + ": " + err;
        }
        v = std::move(parsed);
        return {};
    }
    static void Remap(T& v, const RefRemapper& m) {
        for (const auto& e : T::Fields().entries) e.remap(v, m);
    }
    static const typename RecordInfo<T>::Entry* Find(const std::string& name) {
        for (const auto& e : T::Fields().entries)
            if (e.name == name) return &e;
        return nullptr;
    }
};

template <class T>
template <class F>
RecordInfo<T>& RecordInfo<T>::field(std::string name, F T::*member) {
    entries.push_back({std::move(name), [member](const T& t) { return FieldCodec<F>::Get(t.*member); },
                       [member](T& t, const Json& j, const Resolver& r) { return FieldCodec<F>::Set(t.*member, j, r); },
                       [member](T& t, const RefRemapper& m) { FieldCodec<F>::Remap(t.*member, m); }});
    return *this;
}

// An amount that is never negative (an experience gain): a named method taking
// one refuses a negative argument from the console.
struct NonNegativeInt {
    int value = 0;
    NonNegativeInt() = default;
    NonNegativeInt(int v) : value(v) {}
};

// Console arguments of named methods.
template <class T>
std::string ParseArg(const std::string& text, const Resolver& r, T& out);
template <>
std::string ParseArg<int>(const std::string& text, const Resolver& r, int& out);
template <>
std::string ParseArg<NonNegativeInt>(const std::string& text, const Resolver& r, NonNegativeInt& out);
template <>
std::string ParseArg<float>(const std::string& text, const Resolver& r, float& out);
template <>
std::string ParseArg<bool>(const std::string& text, const Resolver& r, bool& out);
template <>
std::string ParseArg<std::string>(const std::string& text, const Resolver& r, std::string& out);
template <>
std::string ParseArg<GameObject*>(const std::string& text, const Resolver& r, GameObject*& out);
// A component argument is named by its object, as a component field is.
template <class C>
    requires std::is_base_of_v<Component, C>
std::string ParseArg(const std::string& text, const Resolver& r, C*& out) {
    return FieldCodec<C*>::Set(out, text == "null" ? Json(nullptr) : Json(text), r);
}

struct CallResult {
    std::string error;          // empty on success
    std::optional<Json> value;  // the method's result, when it has one
};

struct MethodEntry {
    std::string name;
    MemberKey key;
    size_t arity = 0;
    std::function<CallResult(Component&, const std::vector<std::string>&, const Resolver&)> call;
    // Set when the only parameter is a float, so a number (a tween's value)
    // reaches the method without going through text.
    std::function<void(Component&, float)> callFloat;
};

// A component the object named by a reference field must carry.
struct ComponentNeed {
    // The class's info is asked for only when a message needs its name: a
    // class may refer to its own kind, whose table is still being built.
    const struct ClassInfo& (*info)() = nullptr;
    bool (*has)(const GameObject&) = nullptr;
};

struct FieldEntry {
    std::string name;
    std::function<Json(const Component&)> get;
    std::function<std::string(Component&, const Json&, const Resolver&)> set;
    std::function<void(Component&, const RefRemapper&)> remap;
    // A field naming objects (an object, a component by its object, or a list
    // of either). needs holds the component its type asks for first, then any
    // the code using it relies on besides.
    bool isReference = false;
    std::vector<ComponentNeed> needs;
    // True when needs starts with the component the field's type names.
    bool ownNeed = false;
};

// How a field's type names objects: the component a pointer asks for.
template <class F>
struct ReferenceTraits {
    static constexpr bool isReference = false;
    static void AddNeeds(std::vector<ComponentNeed>&) {}
};
template <>
struct ReferenceTraits<GameObject*> {
    static constexpr bool isReference = true;
    static void AddNeeds(std::vector<ComponentNeed>&) {}
};
template <class C>
    requires std::is_base_of_v<Component, C>
struct ReferenceTraits<C*> {
    static constexpr bool isReference = true;
    static void AddNeeds(std::vector<ComponentNeed>& needs) {
        needs.push_back({&C::StaticInfo, [](const GameObject& o) { return o.GetComponent<C>() != nullptr; }});
    }
};
template <class C>
    requires std::is_base_of_v<ComponentInterface, C>
struct ReferenceTraits<C*> {
    static constexpr bool isReference = true;
    static void AddNeeds(std::vector<ComponentNeed>&) {}
};
template <class T>
struct ReferenceTraits<std::vector<T>> : ReferenceTraits<T> {};
template <>
struct ReferenceTraits<ObjectHandle> : ReferenceTraits<GameObject*> {};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    // Start-up runs in ascending order, then in creation order; the game state
    // starts before everything that reads it.
    int startOrder = 0;
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;
    std::vector<MethodEntry> methods;
    std::vector<FieldEntry> fields;
    std::function<std::unique_ptr<Component>()> create;
    // Classes whose start-up uses every reference without checking: the world
    // builder refuses one left unset, except those filled during play.
    bool referencesRequired = false;
    std::vector<std::string> setDuringPlay;
    // Components that come with this one: added to its object right after it
    // (unless already there), so that a facade's forwarded fields have their
    // owners from the moment the object is built.
    std::vector<const ClassInfo& (*)()> companions;

    const MethodEntry* FindMethod(const std::string& methodName) const;
    const MethodEntry* FindMethod(const MemberKey& key) const;
    const FieldEntry* FindField(const std::string& fieldName) const;
    // Every field, the base class's first.
    std::vector<const FieldEntry*> AllFields() const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(std::string name, const ClassInfo* base = nullptr) {
        info_.name = std::move(name);
        info_.base = base;
        info_.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        info_.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        info_.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info_.create = [] { return std::make_unique<T>(); };
    }

    ClassBuilder& startOrder(int order) {
        info_.startOrder = order;
        return *this;
    }

    // The object a reference field names must also carry these components,
    // because the code using the field reaches them through it.
    template <class... Needed>
    ClassBuilder& needs(const std::string& fieldName) {
        for (auto& f : info_.fields)
            if (f.name == fieldName)
                (f.needs.push_back({&Needed::StaticInfo,
                                    [](const GameObject& o) { return o.GetComponent<Needed>() != nullptr; }}),
                 ...);
        return *this;
    }

    // The exceptions are the references that may be null (also from the
    // console's `set`): filled in play, or checked before each use.
    ClassBuilder& referencesRequired(std::vector<std::string> exceptSetDuringPlay) {
        info_.referencesRequired = true;
        info_.setDuringPlay = std::move(exceptSetDuringPlay);
        return *this;
    }

    // Brings component class P along with this one (see ClassInfo::companions).
    template <class P>
    ClassBuilder& companion() {
        info_.companions.push_back(&P::StaticInfo);
        return *this;
    }

    // A field that lives in another component, reached through `part`: the
    // name stays this class's, the value is the part's.
    template <class P, class B, class F, class Owner>
    ClassBuilder& field(std::string name, P& (B::*part)() const, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, P> && std::is_base_of_v<B, T>);
        info_.fields.push_back(
            {std::move(name),
             [part, member](const Component& c) { return FieldCodec<F>::Get((static_cast<const T&>(c).*part)().*member); },
             [part, member](Component& c, const Json& j, const Resolver& r) {
                 return FieldCodec<F>::Set((static_cast<T&>(c).*part)().*member, j, r);
             },
             [part, member](Component& c, const RefRemapper& m) {
                 FieldCodec<F>::Remap((static_cast<T&>(c).*part)().*member, m);
             },
             ReferenceTraits<F>::isReference,
             {}});
        ReferenceTraits<F>::AddNeeds(info_.fields.back().needs);
        info_.fields.back().ownNeed = !info_.fields.back().needs.empty();
        return *this;
    }

    // A method that another component carries out, reached through `part`;
    // a timed sequence runs as the part's own.
    template <class P, class B, class R, class Owner, class... A>
    ClassBuilder& method(std::string name, P& (B::*part)() const, R (Owner::*member)(A...)) {
        return Forward<P, B, R, A...>(std::move(name), part, member);
    }
    template <class P, class B, class R, class Owner, class... A>
    ClassBuilder& method(std::string name, P& (B::*part)() const, R (Owner::*member)(A...) const) {
        return Forward<P, B, R, A...>(std::move(name), part, member);
    }

    template <class F, class Owner>
    ClassBuilder& field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.fields.push_back(
            {std::move(name),
             [member](const Component& c) { return FieldCodec<F>::Get(static_cast<const T&>(c).*member); },
             [member](Component& c, const Json& j, const Resolver& r) {
                 return FieldCodec<F>::Set(static_cast<T&>(c).*member, j, r);
             },
             [member](Component& c, const RefRemapper& m) { FieldCodec<F>::Remap(static_cast<T&>(c).*member, m); },
             ReferenceTraits<F>::isReference,
             {}});
        ReferenceTraits<F>::AddNeeds(info_.fields.back().needs);
        info_.fields.back().ownNeed = !info_.fields.back().needs.empty();
        return *this;
    }

    // A method callable by name; its arguments are parsed from console text.
    template <class R, class Owner, class... A>
    ClassBuilder& method(std::string name, R (Owner::*member)(A...)) {
        return Add<R, A...>(std::move(name), member);
    }
    template <class R, class Owner, class... A>
    ClassBuilder& method(std::string name, R (Owner::*member)(A...) const) {
        return Add<R, A...>(std::move(name), member);
    }

    ClassInfo build() { return std::move(info_); }

private:
    template <class R, class... A, class M>
    ClassBuilder& Add(std::string name, M member) {
        MethodEntry e;
        e.name = name;
        e.key = KeyOf(member);
        e.arity = sizeof...(A);
        e.call = [member, name](Component& c, const std::vector<std::string>& args, const Resolver& r) -> CallResult {
            return Call<R, std::decay_t<A>...>(name, member, static_cast<T&>(c), args, r, std::index_sequence_for<A...>{});
        };
        if constexpr (sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, float> && ...)) {
            if constexpr (std::is_same_v<R, Routine>)
                e.callFloat = [member, name](Component& c, float value) {
                    T& self = static_cast<T&>(c);
                    self.StartCoroutineNamed(name, (self.*member)(value));
                };
            else
                e.callFloat = [member](Component& c, float value) { (void)(static_cast<T&>(c).*member)(value); };
        }
        info_.methods.push_back(std::move(e));
        return *this;
    }

    template <class P, class B, class R, class... A, class M>
    ClassBuilder& Forward(std::string name, P& (B::*part)() const, M member) {
        MethodEntry e;
        e.name = name;
        e.key = KeyOf(member);
        e.arity = sizeof...(A);
        e.call = [part, member, name](Component& c, const std::vector<std::string>& args,
                                      const Resolver& r) -> CallResult {
            return ClassBuilder<P>::template Call<R, std::decay_t<A>...>(name, member, (static_cast<T&>(c).*part)(),
                                                                         args, r, std::index_sequence_for<A...>{});
        };
        if constexpr (sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, float> && ...))
            e.callFloat = [part, member, name](Component& c, float value) {
                P& target = (static_cast<T&>(c).*part)();
                if constexpr (std::is_same_v<R, Routine>) target.StartCoroutineNamed(name, (target.*member)(value));
                else (void)(target.*member)(value);
            };
        info_.methods.push_back(std::move(e));
        return *this;
    }

    template <class>
    friend class ClassBuilder;

    template <class R, class... A, class M, size_t... I>
    static CallResult Call(const std::string& name, M member, T& self, const std::vector<std::string>& args,
                           const Resolver& r, std::index_sequence<I...>) {
        if (args.size() != sizeof...(A))
            return {name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                        std::to_string(args.size()),
                    std::nullopt};
        std::tuple<A...> parsed;
        std::string err;
        ((err.empty() ? (void)(err = ParseArg(args[I], r, std::get<I>(parsed))) : (void)0), ...);
        if (!err.empty()) return {err, std::nullopt};
        if constexpr (std::is_same_v<R, Routine>) {
            self.StartCoroutineNamed(name, (self.*member)(std::get<I>(parsed)...));
            return {};
        } else if constexpr (std::is_void_v<R>) {
            (self.*member)(std::get<I>(parsed)...);
            return {};
        } else {
            return {{}, FieldCodec<std::decay_t<R>>::Get((self.*member)(std::get<I>(parsed)...))};
        }
    }

    ClassInfo info_;
};

// Empty when value (as the world data or the console gives it) may go into
// the reference field of a component of class info; otherwise a sentence
// naming the field and what it needs. Names of missing objects are left to
// the field's own setter. Null is refused where the class requires its
// references (unless the field is among the exceptions) only when
// checkNull: the world builder checks unset references after the build.
std::string CheckReference(const ClassInfo& info, const FieldEntry& field, const Json& value, const Resolver& r,
                           bool checkNull);

// Every component class the content may name.
class ComponentRegistry {
public:
    void Add(const ClassInfo& info) { classes_.push_back(&info); }
    const ClassInfo* Find(const std::string& name) const;
    const std::vector<const ClassInfo*>& all() const { return classes_; }

private:
    std::vector<const ClassInfo*> classes_;
};

}  // namespace engine
