/*
 * Turns JSON values and console text into typed values, finds class members by name or key, and
 * checks that a referenced object carries the components its field needs. Setters, parsers and
 * checks return an empty string on success and a message otherwise. CheckReference passes over
 * values of the wrong type and unknown names, because the field's setter refuses those itself; a
 * caller therefore needs both, the check for needs and nulls and the setter for the rest.
 */
#include "engine/reflection.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace engine {

std::string SetFloats(float* out, int count, const Json& j) {
    if (!j.is_array() || static_cast<int>(j.size()) != count)
        return "expected a list of " + std::to_string(count) + " numbers";
    // Out of the float range counts as not a number here: narrowing it is undefined.
    for (int i = 0; i < count; ++i)
        if (!j[i].is_number() || !(std::fabs(j[i].get<double>()) <= FLT_MAX))
            return "expected a list of " + std::to_string(count) + " numbers";
    // Copying waits until the whole list has passed, so a refused value leaves out as it was. The
    // negated comparison above also turns away NaN, which a plain "greater than" test would let
    // through.
    for (int i = 0; i < count; ++i) out[i] = static_cast<float>(j[i].get<double>());
    return {};
}

std::string FieldCodec<Color>::Set(Color& v, const Json& j, const Resolver&) {
    // A colour may leave out its alpha, which is then opaque.
    if (j.is_array() && j.size() == 3) {
        float rgb[3];
        std::string err = SetFloats(rgb, 3, j);
        if (!err.empty()) return "expected a colour [r, g, b] or [r, g, b, a]";
        v = {rgb[0], rgb[1], rgb[2], 1};
        return {};
    }
    // Everything except a three-entry list comes here, so a wrong type or length gets the same
    // colour message.
    float rgba[4];
    if (!SetFloats(rgba, 4, j).empty()) return "expected a colour [r, g, b] or [r, g, b, a]";
    v = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return {};
}

std::string FieldCodec<GameObject*>::Set(GameObject*& v, const Json& j, const Resolver& r) {
    if (j.is_null()) {
        v = nullptr;
        return {};
    }
    if (!j.is_string()) return "expected an object name";
    GameObject* found = r.FindObject(j.get<std::string>());
    if (!found) return "no object named '" + j.get<std::string>() + "'";
    // Assigned only once the name is found, so an unknown name keeps the old reference.
    v = found;
    return {};
}

std::string FieldCodec<TemplateRef>::Set(TemplateRef& v, const Json& j, const Resolver& r) {
    if (j.is_null()) {
        v = {};
        return {};
    }
    if (!j.is_string()) return "expected a template name";
    GameObject* found = r.FindTemplate(j.get<std::string>());
    if (!found) return "no template named '" + j.get<std::string>() + "'";
    v.root = found;
    return {};
}

template <>
std::string ParseArg<int>(const std::string& text, const Resolver&, int& out) {
    // strtoll signals overflow through errno but never clears it, so a stale ERANGE would refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Parsing must end at the terminator, so "12x" is refused. Empty text also ends there, hence
    // its own test. The limits catch values that fit a long long but not an int, such as
    // 3000000000.
    if (text.empty() || *end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return "'" + text + "' is not an integer";
    out = static_cast<int>(value);
    return {};
}

template <>
std::string ParseArg<NonNegativeInt>(const std::string& text, const Resolver& r, NonNegativeInt& out) {
    int value = 0;
    if (std::string err = ParseArg<int>(text, r, value); !err.empty()) return err;
    if (value < 0) return "'" + text + "' is negative; expected a whole number of 0 or more";
    out.value = value;
    return {};
}

template <>
std::string ParseArg<float>(const std::string& text, const Resolver&, float& out) {
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // strtof accepts "inf" and "nan" as numbers; isfinite keeps them out.
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        return "'" + text + "' is not a number";
    out = value;
    return {};
}

template <>
std::string ParseArg<bool>(const std::string& text, const Resolver&, bool& out) {
    if (text == "true" || text == "1") out = true;
    else if (text == "false" || text == "0") out = false;
    else return "'" + text + "' is not true or false";
    return {};
}

template <>
std::string ParseArg<std::string>(const std::string& text, const Resolver&, std::string& out) {
    out = text;
    return {};
}

template <>
std::string ParseArg<GameObject*>(const std::string& text, const Resolver& r, GameObject*& out) {
    // The word null is taken before any lookup, so an object of that name can't be reached here.
    if (text == "null") {
        out = nullptr;
        return {};
    }
    // Unlike the field setter, this overwrites out even on failure, leaving it null.
    out = r.FindObject(text);
    if (!out) return "no object named '" + text + "'";
    return {};
}

const MethodEntry* ClassInfo::FindMethod(const std::string& methodName) const {
    // Walks from the class itself towards its bases, so a derived entry hides a base entry of the
    // same name.
    for (const ClassInfo* c = this; c; c = c->base)
        for (const auto& m : c->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

const MethodEntry* ClassInfo::FindMethod(const MemberKey& key) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const auto& m : c->methods)
            if (m.key == key) return &m;
    return nullptr;
}

const FieldEntry* ClassInfo::FindField(const std::string& fieldName) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const auto& f : c->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

std::vector<const FieldEntry*> ClassInfo::AllFields() const {
    std::vector<const FieldEntry*> out;
    // Nothing is hidden here: a name declared in both base and derived class appears twice. The
    // pointers lead into each class's own fields vector, so they hold only while those vectors
    // stay unchanged.
    if (base) out = base->AllFields();
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

namespace {

std::string NeedsText(const FieldEntry& field) {
    if (field.needs.empty()) return "an object";
    std::string out = "an object with ";
    for (size_t i = 0; i < field.needs.size(); ++i) {
        // Needs named Alpha, Beta and Gamma read "an object with an Alpha, a Beta and a Gamma".
        if (i > 0) out += i + 1 == field.needs.size() ? " and " : ", ";
        const std::string& name = field.needs[i].info().name;
        out += (std::string("AEIOU").find(name[0]) != std::string::npos ? "an " : "a ") + name;
    }
    return out;
}

// Null is refused only when the class requires its references and the field is not among its
// exceptions.
bool NullAllowed(const ClassInfo& info, const FieldEntry& field) {
    if (!info.referencesRequired) return true;
    return std::find(info.setDuringPlay.begin(), info.setDuringPlay.end(), field.name) != info.setDuringPlay.end();
}

std::string CheckNamed(const ClassInfo& info, const FieldEntry& field, const Json& value, const Resolver& r,
                       bool checkNull) {
    if (value.is_null()) {
        if (checkNull && !NullAllowed(info, field))
            return field.name + " may not be null: it needs " + NeedsText(field);
        return {};
    }
    if (!value.is_string()) return {};
    const GameObject* object = r.FindObject(value.get<std::string>());
    if (!object) return {};
    // The component the field's own type asks for is the setter's to refuse,
    // in the words it has always used.
    if (field.ownNeed && !field.needs.front().has(*object)) return {};
    // Where the field's type names a component, that one is present by now, so only the added
    // needs can fail; the message still lists them all.
    for (const ComponentNeed& need : field.needs)
        if (!need.has(*object))
            return "object '" + object->name + "' has no " + need.info().name + ": " + field.name + " needs " +
                   NeedsText(field);
    return {};
}

}  // namespace

std::string CheckReference(const ClassInfo& info, const FieldEntry& field, const Json& value, const Resolver& r,
                           bool checkNull) {
    if (!field.isReference) return {};
    if (!value.is_array()) return CheckNamed(info, field, value, r, checkNull);
    // Stops at the first bad entry, counted from 0. A null entry follows the same rule as a single
    // null, and an empty list passes.
    for (size_t i = 0; i < value.size(); ++i) {
        std::string err = CheckNamed(info, field, value[i], r, checkNull);
        if (!err.empty()) return "entry " + std::to_string(i) + ": " + err;
    }
    return {};
}

const ClassInfo* ComponentRegistry::Find(const std::string& name) const {
    // If two classes share a name, the one added first is found.
    for (const ClassInfo* c : classes_)
        if (c->name == name) return c;
    return nullptr;
}

}  // namespace engine
