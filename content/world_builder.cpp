// Turns the world file into a scene. The file, every key but an object's
// "name" optional:
//
//   {
//     "world":     {"extent": 250,          ground half-size in units (the map page maps 250 to 175)
//                   "colliderLayers": ["Default", "Player", ...]},  the collision filter's layers, up to 32
//     "assets":    {"clips": [{"name": "bearRoar", "length": 2.2}],
//                   "textures": ["Plain", {"name": "BearFurBrown", "color": [0.45, 0.3, 0.18]}],
//                   "materials": [{"name": "BearFur", "mainTexture": "BearFurBrown"}]},
//     "render":    {"ambientLight": [r, g, b, a], "fogColor": [r, g, b, a], "fogEndDistance": 90},
//     "quality":   {"names": ["Fastest", ...], "level": 3},
//     "templates": [OBJECT, ...],           copied during play (cubs, treats, fossils)
//     "objects":   [OBJECT, ...]            the scene, the HUD included
//   }
//   OBJECT = {"name": "Bear", "tag": "Player", "active": true,
//             "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or s,
//             "components": [{"type": "PlayerController", "enabled": true, "fields": {NAME: VALUE}}],
//             "children": [OBJECT, ...]}
//
// Transforms are local to the parent. A field value is what its class table
// reads; a reference is a name: of an object for object and component fields
// (inside a template its own objects come first, then the scene's), of a
// template for template fields, of an asset for clip, texture and material
// fields. A collider's "layer" may name one of the world's collider layers
// and its "collidesWith" list them (["Player", "EnemyWall"]); both also take
// the plain numbers (a layer index, a bit mask). References and the console find objects by name, so the scene's
// names are unique, and so are template names and the names inside a template.
//
// Everything is made first and the fields are set after, so a reference may
// name an entry anywhere in the file. Buttons and tween completions are then
// checked against the method tables, so a broken binding fails here and not
// when the player first taps it. The first error ends the build.

#include "content/world_builder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/tweens.h"
#include "engine/ui/widgets.h"

namespace content {

namespace {
constexpr double kShortestClip = 0.001;
}  // namespace
namespace {

using engine::GameObject;
using engine::Json;

// Deeper trees than this are a broken file, not a world.
constexpr int kMaxDepth = 64;

struct Named {
    GameObject* object = nullptr;
    std::string path;  // where it stands in the file, for duplicate reports
};
using NameMap = std::unordered_map<std::string, Named>;

// A component made in the first pass whose fields the second pass sets.
struct Pending {
    engine::Component* component = nullptr;
    const Json* fields = nullptr;
    std::string path;
    const NameMap* scope = nullptr;  // the template's own names; null in the scene
};

// Collects the parser's message, which the plain parse does not hand out.
class ParseErrorText final : public nlohmann::json_sax<Json> {
public:
    std::string message = "not valid JSON";

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        size_t close = what.find("] ");
        message = "not valid JSON: " +
                  (what.rfind("[json.", 0) == 0 && close != std::string::npos ? what.substr(close + 2) : what);
        return false;
    }
};

const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A number that a float holds.
bool FitsFloat(const Json& j) { return j.is_number() && std::fabs(j.get<double>()) <= FLT_MAX; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Join(const std::string& path, const std::string& step) { return path.empty() ? step : path + " > " + step; }

class Builder final : public engine::Resolver {
public:
    Builder(engine::Scene& scene, const engine::ComponentRegistry& registry, std::string source)
        : scene_(scene), registry_(registry), source_(std::move(source)) {}

    BuildResult Run(const Json& doc, const std::string& text) {
        if (doc.is_discarded()) {
            ParseErrorText parse;
            Json::sax_parse(text, &parse);
            Fail("", parse.message);
        } else {
            Build(doc);
        }
        result_.ok = error_.empty();
        result_.error = error_;
        return result_;
    }

    // Resolver: names as the component being set sees them.
    GameObject* FindObject(const std::string& name) const override {
        if (scope_)
            if (auto it = scope_->find(name); it != scope_->end()) return it->second.object;
        auto it = sceneNames_.find(name);
        return it == sceneNames_.end() ? nullptr : it->second.object;
    }
    GameObject* FindTemplate(const std::string& name) const override {
        auto it = templateNames_.find(name);
        return it == templateNames_.end() ? nullptr : it->second.object;
    }
    engine::AudioClip* FindClip(const std::string& name) const override { return scene_.FindClip(name); }
    engine::Texture* FindTexture(const std::string& name) const override { return scene_.FindTexture(name); }
    engine::Material* FindMaterial(const std::string& name) const override { return scene_.FindMaterial(name); }

private:
    bool Fail(const std::string& path, const std::string& problem) {
        if (error_.empty()) error_ = source_ + ": " + (path.empty() ? "" : path + ": ") + problem;
        return false;
    }

    bool CheckKeys(const Json& object, std::initializer_list<const char*> known, const std::string& path) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (!found)
                return Fail(path, (path.empty() ? "unknown top-level key " : "unknown key ") + Quoted(it.key()));
        }
        return true;
    }

    // A list under `key` of `object`, or none; false (with the error) when it is
    // there but not a list.
    bool ListAt(const Json& object, const char* key, const std::string& path, const Json*& list) {
        list = Member(object, key);
        if (list && !list->is_array()) return Fail(Join(path, key), "expected a list");
        return true;
    }

    bool ReadVec3(const Json& j, const std::string& path, engine::Vec3& out) {
        if (!j.is_array() || j.size() != 3 || !FitsFloat(j[0]) || !FitsFloat(j[1]) || !FitsFloat(j[2]))
            return Fail(path, "expected [x, y, z], three numbers");
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        return true;
    }

    bool ReadName(const Json& j, const std::string& path, std::string& out) {
        if (!j.is_string() || j.get_ref<const std::string&>().empty()) return Fail(path, "expected a non-empty name");
        out = j.get<std::string>();
        return true;
    }

    bool Build(const Json& doc) {
        if (!doc.is_object()) return Fail("", "expected an object at the top level");
        if (!CheckKeys(doc, {"world", "assets", "render", "quality", "templates", "objects"}, "")) return false;
        if (const Json* w = Member(doc, "world"); w && !ReadWorld(*w)) return false;
        if (const Json* a = Member(doc, "assets"); a && !ReadAssets(*a)) return false;
        if (const Json* r = Member(doc, "render"); r && !ReadRender(*r)) return false;
        if (const Json* q = Member(doc, "quality"); q && !ReadQuality(*q)) return false;

        const Json* templates = nullptr;
        const Json* objects = nullptr;
        if (!ListAt(doc, "templates", "", templates) || !ListAt(doc, "objects", "", objects)) return false;
        if (templates)
            for (size_t i = 0; i < templates->size(); ++i) {
                std::string where = "templates[" + std::to_string(i) + "]";
                templateScopes_.push_back(std::make_unique<NameMap>());
                NameMap& own = *templateScopes_.back();
                GameObject* root = nullptr;
                if (!MakeObject((*templates)[i], where, nullptr, own, &own, 0, &root)) return false;
                const Named& entry = own.find(root->name)->second;
                auto [it, fresh] = templateNames_.emplace(root->name, entry);
                if (!fresh)
                    return Fail(entry.path,
                                "the template name " + Quoted(root->name) + " is already taken by " + it->second.path);
            }
        if (objects)
            for (size_t i = 0; i < objects->size(); ++i)
                if (!MakeObject((*objects)[i], "objects[" + std::to_string(i) + "]", nullptr, sceneNames_, nullptr, 0))
                    return false;

        for (const Pending& p : pending_)
            if (!SetFields(p)) return false;
        for (const Pending& p : pending_)
            if (!CheckBindings(p)) return false;
        return true;
    }


    bool ReadWorld(const Json& w) {
        if (!w.is_object()) return Fail("world", "expected an object");
        if (!CheckKeys(w, {"extent", "colliderLayers"}, "world")) return false;
        if (const Json* layers = Member(w, "colliderLayers")) {
            if (!layers->is_array() || layers->size() > 32)
                return Fail("world.colliderLayers", "expected a list of up to 32 layer names");
            for (size_t i = 0; i < layers->size(); ++i) {
                std::string name;
                std::string where = "world.colliderLayers[" + std::to_string(i) + "]";
                if (!ReadName((*layers)[i], where, name)) return false;
                if (!layerIndex_.emplace(name, static_cast<int>(i)).second)
                    return Fail(where, "the layer " + Quoted(name) + " is named twice");
            }
        }
        if (const Json* e = Member(w, "extent")) {
            if (!FitsFloat(*e) || e->get<double>() <= 0) return Fail("world.extent", "expected a positive number");
            result_.groundExtent = e->get<float>();
        }
        return true;
    }

    bool ReadAssets(const Json& a) {
        if (!a.is_object()) return Fail("assets", "expected an object");
        if (!CheckKeys(a, {"clips", "textures", "materials"}, "assets")) return false;
        const Json *clips = nullptr, *textures = nullptr, *materials = nullptr;
        if (!ListAt(a, "clips", "assets", clips) || !ListAt(a, "textures", "assets", textures) ||
            !ListAt(a, "materials", "assets", materials))
            return false;
        if (clips)
            for (size_t i = 0; i < clips->size(); ++i) {
                const Json& c = (*clips)[i];
                std::string path = "assets.clips[" + std::to_string(i) + "]";
                if (!c.is_object()) return Fail(path, "expected {\"name\": ..., \"length\": ...}");
                if (!CheckKeys(c, {"name", "length"}, path)) return false;
                std::string name;
                const Json* n = Member(c, "name");
                if (!n) return Fail(path, "needs a \"name\"");
                if (!ReadName(*n, path + ".name", name)) return false;
                path += " " + Quoted(name);
                // A clip's length is what ends "is playing", so it has to be given.
                const Json* length = Member(c, "length");
                // Shorter than a millisecond is no sound at all, and would make a
                // looping source spin on it.
                if (!length || !FitsFloat(*length) || length->get<double>() < kShortestClip)
                    return Fail(path + ".length", "expected a length of at least 0.001 seconds");
                if (scene_.FindClip(name)) return Fail(path, "a clip named " + Quoted(name) + " is already listed");
                scene_.AddClip(name, length->get<float>());
            }
        if (textures)
            for (size_t i = 0; i < textures->size(); ++i)
                if (!ReadTexture((*textures)[i], "assets.textures[" + std::to_string(i) + "]")) return false;
        if (materials)
            for (size_t i = 0; i < materials->size(); ++i) {
                const Json& m = (*materials)[i];
                std::string path = "assets.materials[" + std::to_string(i) + "]";
                if (!m.is_object()) return Fail(path, "expected {\"name\": ..., \"mainTexture\": ...}");
                if (!CheckKeys(m, {"name", "mainTexture"}, path)) return false;
                std::string name;
                const Json* n = Member(m, "name");
                if (!n) return Fail(path, "needs a \"name\"");
                if (!ReadName(*n, path + ".name", name)) return false;
                path += " " + Quoted(name);
                engine::Texture* texture = nullptr;
                if (const Json* t = Member(m, "mainTexture"); t && !t->is_null()) {
                    std::string textureName;
                    if (!ReadName(*t, path + ".mainTexture", textureName)) return false;
                    texture = scene_.FindTexture(textureName);
                    if (!texture) return Fail(path + ".mainTexture", "no texture named " + Quoted(textureName));
                }
                if (scene_.FindMaterial(name))
                    return Fail(path, "a material named " + Quoted(name) + " is already listed");
                scene_.AddMaterial(name, texture);
            }
        return true;
    }

    // A name, or {"name": ..., "color": [r, g, b, a]} for the colour the
    // renderer paints it in.
    bool ReadTexture(const Json& t, std::string path) {
        const Json* n = &t;
        const Json* color = nullptr;
        if (t.is_object()) {
            if (!CheckKeys(t, {"name", "color"}, path)) return false;
            n = Member(t, "name");
            if (!n) return Fail(path, "needs a \"name\"");
            color = Member(t, "color");
        }
        std::string name;
        if (!ReadName(*n, t.is_object() ? path + ".name" : path, name)) return false;
        if (scene_.FindTexture(name)) return Fail(path, "a texture named " + Quoted(name) + " is already listed");
        engine::Texture* texture = scene_.AddTexture(name);
        if (color)
            if (std::string err = engine::FieldCodec<engine::Color>::Set(texture->color, *color, *this); !err.empty())
                return Fail(path + " " + Quoted(name) + ".color", err);
        return true;
    }

    bool ReadRender(const Json& r) {
        if (!r.is_object()) return Fail("render", "expected an object");
        if (!CheckKeys(r, {"ambientLight", "fogColor", "fogEndDistance"}, "render")) return false;
        engine::RenderSettings& render = scene_.render();
        using ColorCodec = engine::FieldCodec<engine::Color>;
        if (const Json* c = Member(r, "ambientLight"))
            if (std::string err = ColorCodec::Set(render.ambientLight, *c, *this); !err.empty())
                return Fail("render.ambientLight", err);
        if (const Json* c = Member(r, "fogColor"))
            if (std::string err = ColorCodec::Set(render.fogColor, *c, *this); !err.empty())
                return Fail("render.fogColor", err);
        if (const Json* f = Member(r, "fogEndDistance")) {
            if (!FitsFloat(*f) || f->get<double>() < 0)
                return Fail("render.fogEndDistance", "expected a number of at least 0");
            render.fogEndDistance = f->get<float>();
        }
        return true;
    }

    bool ReadQuality(const Json& q) {
        if (!q.is_object()) return Fail("quality", "expected an object");
        if (!CheckKeys(q, {"names", "level"}, "quality")) return false;
        engine::QualitySettings& quality = scene_.quality();
        if (const Json* names = Member(q, "names")) {
            if (!names->is_array() || names->empty()) return Fail("quality.names", "expected a list of level names");
            std::vector<std::string> read;
            for (size_t i = 0; i < names->size(); ++i) {
                std::string name;
                if (!ReadName((*names)[i], "quality.names[" + std::to_string(i) + "]", name)) return false;
                read.push_back(name);
            }
            quality.names = std::move(read);
        }
        if (const Json* level = Member(q, "level")) {
            int count = static_cast<int>(quality.names.size());
            if (!level->is_number_integer() || level->get<int64_t>() < 0 || level->get<int64_t>() >= count)
                return Fail("quality.level",
                            "expected an index into the level names, 0 to " + std::to_string(count - 1));
            quality.level = level->get<int>();
        }
        return true;
    }

    // Makes one object with its components and children. `names` takes every
    // name of the tree (the scene's, or the template's own); `scope` is what
    // the components' references see first.
    bool MakeObject(const Json& j, const std::string& where, GameObject* parent, NameMap& names, const NameMap* scope,
                    int depth, GameObject** made = nullptr) {
        if (!j.is_object()) return Fail(where, "expected an object");
        const Json* nameValue = Member(j, "name");
        if (!nameValue) return Fail(where, "needs a \"name\"");
        std::string name;
        if (!ReadName(*nameValue, where + ".name", name)) return false;
        std::string path = where + " " + Quoted(name);
        if (depth > kMaxDepth) return Fail(path, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
        if (!CheckKeys(j, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"}, path))
            return false;

        auto [slot, fresh] = names.emplace(name, Named{nullptr, path});
        if (!fresh) return Fail(path, "the name " + Quoted(name) + " is already taken by " + slot->second.path);
        bool isTemplate = scope != nullptr;
        GameObject* object = isTemplate && !parent ? scene_.CreateTemplate(name) : scene_.CreateObject(name, parent);
        slot->second.object = object;
        if (made) *made = object;

        if (const Json* tag = Member(j, "tag")) {
            if (!tag->is_string()) return Fail(path + " > tag", "expected a string");
            object->tag = tag->get<std::string>();
        }
        if (const Json* active = Member(j, "active")) {
            if (!active->is_boolean()) return Fail(path + " > active", "expected true or false");
            object->SetActive(active->get<bool>());
        }
        engine::Transform& t = object->transform;
        if (const Json* p = Member(j, "position"); p && !ReadVec3(*p, path + " > position", t.localPosition))
            return false;
        if (const Json* r = Member(j, "rotation")) {
            engine::Vec3 euler;
            if (!ReadVec3(*r, path + " > rotation", euler)) return false;
            t.localRotation = engine::Quat::Euler(euler);
        }
        if (const Json* s = Member(j, "scale")) {
            if (FitsFloat(*s)) {
                float k = s->get<float>();
                t.localScale = {k, k, k};
            } else if (!s->is_array()) {
                return Fail(path + " > scale", "expected a number or [x, y, z]");
            } else if (!ReadVec3(*s, path + " > scale", t.localScale)) {
                return false;
            }
        }

        const Json* components = nullptr;
        const Json* children = nullptr;
        if (!ListAt(j, "components", path, components) || !ListAt(j, "children", path, children)) return false;
        if (components)
            for (size_t i = 0; i < components->size(); ++i)
                if (!MakeComponent((*components)[i], Join(path, "components[" + std::to_string(i) + "]"), *object,
                                   scope))
                    return false;
        if (children)
            for (size_t i = 0; i < children->size(); ++i)
                if (!MakeObject((*children)[i], Join(path, "children[" + std::to_string(i) + "]"), object, names, scope,
                                depth + 1))
                    return false;
        return true;
    }

    bool MakeComponent(const Json& j, const std::string& where, GameObject& object, const NameMap* scope) {
        if (!j.is_object()) return Fail(where, "expected {\"type\": ..., \"fields\": {...}}");
        const Json* type = Member(j, "type");
        if (!type) return Fail(where, "needs a \"type\"");
        std::string typeName;
        if (!ReadName(*type, where + ".type", typeName)) return false;
        std::string path = where + " " + Quoted(typeName);
        if (!CheckKeys(j, {"type", "enabled", "fields"}, path)) return false;
        const engine::ClassInfo* info = registry_.Find(typeName);
        if (!info) return Fail(path, "unknown component type " + Quoted(typeName));
        if (!info->create) return Fail(path, Quoted(typeName) + " is a base class and cannot be placed on an object");

        Pending p;
        p.path = path;
        p.scope = scope;
        if (const Json* fields = Member(j, "fields")) {
            if (!fields->is_object()) return Fail(path + " > fields", "expected an object of field values");
            p.fields = fields;
        }
        const Json* enabled = Member(j, "enabled");
        if (enabled && !enabled->is_boolean()) return Fail(path + " > enabled", "expected true or false");
        p.component = object.AddComponent(info->create());
        // Before the scene wakes this only records the flag; no hook runs.
        if (enabled) p.component->SetEnabled(enabled->get<bool>());
        pending_.push_back(std::move(p));
        return true;
    }

    bool SetFields(const Pending& p) {
        if (!p.fields) return true;
        const engine::ClassInfo& info = p.component->Info();
        scope_ = p.scope;
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const engine::FieldEntry* field = info.FindField(it.key());
            if (!field) return Fail(p.path, "unknown field " + Quoted(it.key()));
            Json value = it.value();
            if (dynamic_cast<engine::Collider*>(p.component) && !LayersByName(it.key(), value, p.path)) return false;
            // Unset references are judged once the whole world stands.
            std::string err = engine::CheckReference(info, *field, value, *this, false);
            if (err.empty()) err = field->set(*p.component, value, *this);
            if (!err.empty()) return Fail(p.path + " > fields." + it.key(), err);
        }
        scope_ = nullptr;
        return true;
    }

    // A collider's layer and the layers it meets, by name, become the numbers
    // its fields hold.
    bool LayersByName(const std::string& key, Json& value, const std::string& path) {
        std::string where = path + " > fields." + key;
        auto indexOf = [&](const Json& name, int& index) {
            auto found = name.is_string() ? layerIndex_.find(name.get<std::string>()) : layerIndex_.end();
            if (found == layerIndex_.end())
                return Fail(where, name.dump() + " is not one of the world's colliderLayers");
            index = found->second;
            return true;
        };
        if (key == "layer" && value.is_string()) {
            int index = 0;
            if (!indexOf(value, index)) return false;
            value = index;
        } else if (key == "layer" && value.is_number_integer() &&
                   !(value.get<int64_t>() >= 0 && value.get<int64_t>() < 32)) {
            return Fail(where, "expected a layer from 0 to 31");
        } else if (key == "collidesWith" && value.is_array()) {
            uint32_t bits = 0;
            for (const Json& name : value) {
                int index = 0;
                if (!indexOf(name, index)) return false;
                bits |= uint32_t{1} << index;
            }
            value = static_cast<int32_t>(bits);
        }
        return true;
    }

    struct Call {
        const char* field;
        const std::string& method;
    };

    // A method call bound in the data: `target` has a component of class
    // `className`, and every named method exists there without arguments.
    bool CheckBinding(const Pending& p, const char* targetField, GameObject* target, const char* classField,
                      const std::string& className, std::initializer_list<Call> calls) {
        bool any = false;
        for (const Call& c : calls) any = any || !c.method.empty();
        if (!any) return true;
        std::string fields = p.path + " > fields.";
        if (!target) return Fail(fields + targetField, "names no object, but a method is bound");
        engine::Component* component = target->GetComponentByName(className);
        if (!component) {
            if (!registry_.Find(className))
                return Fail(fields + classField, "unknown component type " + Quoted(className));
            return Fail(fields + classField, "object " + Quoted(target->name) + " has no " + className);
        }
        const engine::ClassInfo& info = component->Info();
        for (const Call& c : calls) {
            if (c.method.empty()) continue;
            const engine::MethodEntry* m = info.FindMethod(c.method);
            if (!m) return Fail(fields + c.field, info.name + " has no method " + Quoted(c.method));
            if (m->arity != 0)
                return Fail(fields + c.field, info.name + "." + c.method + " takes " + std::to_string(m->arity) +
                                                  " argument(s); only methods without arguments can be bound");
        }
        return true;
    }

    bool CheckBindings(const Pending& p) {
        if (auto* b = dynamic_cast<engine::Button*>(p.component))
            return CheckBinding(p, "target", b->target, "component", b->component,
                                {{"onPress", b->onPress}, {"onRelease", b->onRelease}});
        if (auto* t = dynamic_cast<engine::TweenBase*>(p.component))
            return CheckBinding(p, "onFinishedTarget", t->onFinishedTarget, "onFinishedComponent",
                                t->onFinishedComponent, {{"onFinishedMethod", t->onFinishedMethod}});
        return true;
    }

    engine::Scene& scene_;
    const engine::ComponentRegistry& registry_;
    std::string source_;
    std::string error_;
    BuildResult result_;

    std::unordered_map<std::string, int> layerIndex_;
    NameMap sceneNames_;
    NameMap templateNames_;
    std::vector<std::unique_ptr<NameMap>> templateScopes_;
    std::vector<Pending> pending_;
    const NameMap* scope_ = nullptr;
};

}  // namespace

BuildResult BuildWorld(engine::Scene& scene, const engine::ComponentRegistry& registry, const std::string& jsonText,
                       const std::string& sourceName) {
    // A built world moves and reports its contacts with a physics world of its
    // own, unless the caller supplied one.
    if (!scene.physics()) {
        auto physics = std::make_unique<engine::PhysicsWorld>();
        physics->Attach(scene);
        scene.AdoptPhysics(std::move(physics));
    }
    Builder builder(scene, registry, sourceName);
    // Every new game (and every test) starts from the compiled-in world, and
    // parsing it is most of the build; it never changes, so it is read once.
    if (&jsonText == &DefaultWorldText()) {
        static const Json parsed = Json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
        return builder.Run(parsed, jsonText);
    }
    return builder.Run(Json::parse(jsonText, nullptr, /*allow_exceptions=*/false), jsonText);
}

namespace {

// True when a field value, or anything inside it, names nothing.
bool HasUnsetReference(const Json& value) {
    if (value.is_null()) return true;
    if (value.is_array() || value.is_object())
        for (const Json& inner : value)
            if (HasUnsetReference(inner)) return true;
    return false;
}

}  // namespace

BuildResult CheckRequiredReferences(const engine::Scene& scene, const std::string& sourceName) {
    BuildResult result;
    // Templates too: a pooled animal made from one wakes long after start-up.
    for (const auto* list : {&scene.objects(), &scene.templates()})
        for (const auto& object : *list)
            for (const auto& component : object->components()) {
                const engine::ClassInfo& info = component->Info();
                if (!info.referencesRequired) continue;
                for (const engine::FieldEntry* field : info.AllFields()) {
                    const auto& skip = info.setDuringPlay;
                    if (std::find(skip.begin(), skip.end(), field->name) != skip.end()) continue;
                    if (!HasUnsetReference(field->get(*component))) continue;
                    result.error = sourceName + ": " + (object->isTemplate() ? "template" : "object") + " \"" +
                                   object->name + "\" > " + info.name + " > fields." + field->name +
                                   ": must name what the game needs (it is unset, or a list entry is)";
                    return result;
                }
            }
    result.ok = true;
    return result;
}

}  // namespace content
