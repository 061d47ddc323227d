/*
 * Turns JSON into typed field values and operation arguments, and keeps the catalogue of types
 * that data can name. Field readers return a bool and fill an error text, while the argument
 * checks return a text that is empty on success. Registry owns one TypeInfo per registration, and
 * each starts with a copy of its base's fields and operations, so a base has to be complete before
 * its derived types are added. checkMessage() joins the two halves: it looks up an operation by
 * name across all types and tests the JSON argument with readCallArg().
 */
#include "engine/core/Registry.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>

#include "engine/core/Log.h"

namespace engine {

// ---- arguments

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "nothing";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    // Reached only for a value outside the enum. The switch has no default, so compilers can warn
    // when a new kind is not handled.
    return "?";
}

// The variant's index is cast straight to the enum, so the alternatives of Arg and the enumerators
// of ArgKind must stay in the same order.
ArgKind argKindOf(const Arg& a) { return ArgKind(a.index()); }

// Fits a value to the kind an operation wants, leaving out untouched when it returns false.
// Besides an exact match it allows int to float, whole float to int, and a missing argument to a
// zero value; bool to int or string to number is refused.
bool convertArg(const Arg& a, ArgKind k, Arg& out) {
    ArgKind have = argKindOf(a);
    if (have == k) {
        out = a;
        return true;
    }
    if (k == ArgKind::None) {
        out = {};
        return true;  // an operation without argument ignores one it is given
    }
    if (have == ArgKind::Int && k == ArgKind::Float) {
        out = float(std::get<int>(a));
        return true;
    }
    // Only whole values convert: 3.0 becomes 3, while 2.5 is refused rather than rounded.
    if (have == ArgKind::Float && k == ArgKind::Int) {
        float f = std::get<float>(a);
        if (std::isfinite(f) && f == std::floor(f) && f >= float(INT_MIN) && f <= float(INT_MAX)) {
            out = int(f);
            return true;
        }
        return false;
    }
    if (have == ArgKind::None) {
        // Missing argument: the type's zero value, as a binding with no argument set would pass.
        switch (k) {
            case ArgKind::Bool: out = false; return true;
            case ArgKind::Int: out = 0; return true;
            case ArgKind::Float: out = 0.0f; return true;
            case ArgKind::String: out = std::string(); return true;
            // The typed null selects the object alternative, so the result still reports
            // ArgKind::Object.
            case ArgKind::Object: out = static_cast<Object*>(nullptr); return true;
            default: break;
        }
    }
    return false;
}

std::string describeArg(const Arg& a) {
    switch (argKindOf(a)) {
        case ArgKind::None: return "no argument";
        case ArgKind::Bool: return std::get<bool>(a) ? "true" : "false";
        case ArgKind::Int: return std::to_string(std::get<int>(a));
        // fmt prints the shortest text that reads back as the same float, so 0.1f shows as 0.1;
        // std::to_string would pad it to six decimals.
        case ArgKind::Float: return fmt::format("{}", std::get<float>(a));
        case ArgKind::String: return "\"" + std::get<std::string>(a) + "\"";
        // The pointer is not followed, so this gives the same text for null and for any object.
        case ArgKind::Object: return "an object";
    }
    return "?";
}

namespace {

// Declared early because readCallArg() needs it; the body is in the second unnamed namespace
// below, which is the same namespace within this source file.
const char* jsonKindName(const Json& j);

// Like argKindName() but with an article, so the word drops straight into a sentence such as
// "takes an int".
const char* aKind(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "nothing";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::String: return "a string";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

}  // namespace

// Checks a JSON argument against the wanted kind and returns an empty string on success. A failure
// text starts with a verb so that checkMessage() can put "Type.operation" in front of it. A null
// pointer means the call has no argument; a JSON null counts as a given value, and every kind
// refuses it.
std::string readCallArg(const Json* value, ArgKind want, Arg& out) {
    out = {};
    if (!value) {
        if (want == ArgKind::None) return {};
        return fmt::format("takes {}, but the call gives no argument", aKind(want));
    }
    const Json& j = *value;
    switch (want) {
        case ArgKind::None: return fmt::format("takes no argument, but the call gives {}", jsonKindName(j));
        case ArgKind::Bool:
            if (!j.is_boolean()) return fmt::format("takes a bool, not {}", jsonKindName(j));
            out = j.get<bool>();
            return {};
        case ArgKind::Int: {
            // Unsigned has to be tested first, because is_number_integer() is true for unsigned
            // values as well. Read as signed, 18446744073709551615 would turn into -1 and pass the
            // range check.
            if (j.is_number_unsigned()) {
                if (j.get<std::uint64_t>() > std::uint64_t(INT_MAX))
                    return fmt::format("takes an int, and {} does not fit one", j.get<std::uint64_t>());
                out = int(j.get<std::uint64_t>());
                return {};
            }
            if (j.is_number_integer()) {
                auto v = j.get<std::int64_t>();
                if (v < INT_MIN || v > INT_MAX)
                    return fmt::format("takes an int, and {} does not fit one", v);
                out = int(v);
                return {};
            }
            if (j.is_number_float()) {
                double d = j.get<double>();
                // 3.0 is accepted as 3 and 2.5 is refused. NaN also stops here since it never
                // equals itself, and infinity fails the range check that follows.
                if (d != std::floor(d)) return fmt::format("takes an int, not {}", d);
                if (d < double(INT_MIN) || d > double(INT_MAX))
                    return fmt::format("takes an int, and {} does not fit one", d);
                out = int(d);
                return {};
            }
            return fmt::format("takes an int, not {}", jsonKindName(j));
        }
        case ArgKind::Float: {
            if (!j.is_number()) return fmt::format("takes a float, not {}", jsonKindName(j));
            double d = j.get<double>();
            // A JSON number is read as a double, so 1e39 is finite here yet above FLT_MAX;
            // converting it without this check would be undefined.
            if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
                return fmt::format("takes a float, and {} is beyond a float's range", d);
            out = float(d);
            return {};
        }
        case ArgKind::String:
            if (!j.is_string()) return fmt::format("takes a string, not {}", jsonKindName(j));
            out = j.get<std::string>();
            return {};
        case ArgKind::Object:
            // Only the shape of the reference is checked. Nothing is looked up, and out stays
            // empty even on success.
            if (!isRefSpec(j))
                return fmt::format("takes an object, written {{\"ref\": \"Path/To/Object\"}}, not {}",
                                   jsonKindName(j));
            return {};
    }
    return "takes an argument of an unknown kind";
}

// Compares declared kinds with no value at hand, so it is stricter than convertArg(): a float for
// an int is refused even though a whole one would convert, and so is nothing for an int.
std::string checkArgKind(ArgKind have, ArgKind want) {
    if (have == want || want == ArgKind::None) return {};
    if (have == ArgKind::Int && want == ArgKind::Float) return {};
    if (have == ArgKind::None) return fmt::format("takes {}, but nothing is passed to it", aKind(want));
    return fmt::format("takes {}, but {} is passed to it", aKind(want), aKind(have));
}

// ---- plain field types

namespace {

const char* jsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

// Always returns false, so a reader can set the error and fail in one return statement.
bool expected(std::string& error, const char* what, const Json& j) {
    error = fmt::format("expected {}, found {}", what, jsonKindName(j));
    return false;
}

bool readNumber(const Json& j, double& out, std::string& error) {
    if (!j.is_number()) return expected(error, "a number", j);
    out = j.get<double>();
    if (!std::isfinite(out)) {
        error = "expected a finite number";
        return false;
    }
    return true;
}

bool readFloatValue(const Json& j, float& out, std::string& error) {
    double d = 0;
    if (!readNumber(j, d, error)) return false;
    // Checked before narrowing, and out is written only after both tests pass.
    if (std::fabs(d) > double(FLT_MAX)) {
        error = fmt::format("{} is out of range for a float", d);
        return false;
    }
    out = float(d);
    return true;
}

// Reads n floats from [a, b, ...] (at least minCount) or {"x": .., "y": ..} with the given keys.
bool readFloats(const Json& j, float* out, int n, int minCount, const char* const* keys, const char* what,
                std::string& error) {
    // Entries that the JSON leaves out keep what the caller put in the array, so callers fill it
    // with defaults first. A failure can leave some entries already written, which is why callers
    // pass a local array and copy it to the field only on success.
    if (j.is_array()) {
        if (int(j.size()) < minCount || int(j.size()) > n) {
            error = fmt::format("expected {} with {} to {} numbers, found {}", what, minCount, n, j.size());
            // With a fixed count, the range wording would read "2 to 2 numbers", so it is
            // replaced.
            if (minCount == n)
                error = fmt::format("expected {} with {} numbers, found {}", what, n, j.size());
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i)
            if (!readFloatValue(j[i], out[i], error)) {
                // Puts the position in front of the inner message, as in "a vector [x, y] item 1:
                // expected a number, found a string". The new text is complete before it replaces
                // error, so using error as input is fine.
                error = fmt::format("{} item {}: {}", what, i, error);
                return false;
            }
        return true;
    }
    if (j.is_object()) {
        // The object form has no minimum: {} is accepted and leaves all defaults. An unknown key
        // is an error, so a misspelt one does not pass silently.
        for (auto it = j.begin(); it != j.end(); ++it) {
            int k = -1;
            // Only the first n keys are compared, so Vec2 can share the x, y, z, w table and still
            // refuse "z".
            for (int i = 0; i < n; ++i)
                if (it.key() == keys[i]) k = i;
            if (k < 0) {
                error = fmt::format("{} has no member '{}'", what, it.key());
                return false;
            }
            if (!readFloatValue(it.value(), out[k], error)) {
                error = fmt::format("{}.{}: {}", what, it.key(), error);
                return false;
            }
        }
        return true;
    }
    return expected(error, what, j);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool FieldTraits<bool>::read(const Json& j, bool& out, FieldContext&, std::string& error) {
    // Numbers are not taken as truth values: 0 and 1 are refused.
    if (!j.is_boolean()) return expected(error, "true or false", j);
    out = j.get<bool>();
    return true;
}
Json FieldTraits<bool>::write(const bool& v) { return v; }

bool FieldTraits<int>::read(const Json& j, int& out, FieldContext&, std::string& error) {
    // is_number_integer() covers unsigned values too, so they are kept out here and compared as
    // unsigned below, where a huge value cannot wrap to a negative one.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        auto v = j.get<std::int64_t>();
        if (v < INT_MIN || v > INT_MAX) {
            error = fmt::format("{} is out of range for an int", v);
            return false;
        }
        out = int(v);
        return true;
    }
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > std::uint64_t(INT_MAX)) {
            error = fmt::format("{} is out of range for an int", v);
            return false;
        }
        out = int(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (!std::isfinite(d) || d < double(INT_MIN) || d > double(INT_MAX)) {
            error = fmt::format("{} is out of range for an int", d);
            return false;
        }
        // A number written with a fraction part is fine if whole: 4.0 reads as 4, and 4.5 is an
        // error.
        if (d != std::floor(d)) {
            error = fmt::format("expected a whole number, found {}", d);
            return false;
        }
        out = int(d);
        return true;
    }
    return expected(error, "an int", j);
}
Json FieldTraits<int>::write(const int& v) { return v; }

bool FieldTraits<float>::read(const Json& j, float& out, FieldContext&, std::string& error) {
    return readFloatValue(j, out, error);
}
Json FieldTraits<float>::write(const float& v) {
    if (!std::isfinite(v)) return fmt::format("{}", v);  // the dump stays valid JSON
    return v;
}

bool FieldTraits<double>::read(const Json& j, double& out, FieldContext&, std::string& error) {
    return readNumber(j, out, error);
}
Json FieldTraits<double>::write(const double& v) {
    // JSON has no infinity or NaN, so such a value is written as text, for example "inf".
    if (!std::isfinite(v)) return fmt::format("{}", v);
    return v;
}

bool FieldTraits<std::string>::read(const Json& j, std::string& out, FieldContext&, std::string& error) {
    if (!j.is_string()) return expected(error, "a string", j);
    out = j.get<std::string>();
    return true;
}
Json FieldTraits<std::string>::write(const std::string& v) { return v; }

static const char* const kXYZW[] = {"x", "y", "z", "w"};
static const char* const kRGBA[] = {"r", "g", "b", "a"};
static const char* const kRect[] = {"x", "y", "width", "height"};

bool FieldTraits<Vec2>::read(const Json& j, Vec2& out, FieldContext&, std::string& error) {
    // The zeros stand in for members missing from the object form: {"x": 5} gives 5, 0 and does
    // not keep the field's earlier y.
    float v[2] = {0, 0};
    if (!readFloats(j, v, 2, 2, kXYZW, "a vector [x, y]", error)) return false;
    out = {v[0], v[1]};
    return true;
}
Json FieldTraits<Vec2>::write(const Vec2& v) {
    return Json::array({FieldTraits<float>::write(v.x), FieldTraits<float>::write(v.y)});
}

bool FieldTraits<Vec3>::read(const Json& j, Vec3& out, FieldContext&, std::string& error) {
    float v[3] = {0, 0, 0};
    // Two numbers are enough, so [1, 2] reads as 1, 2, 0 and flat positions need no z.
    if (!readFloats(j, v, 3, 2, kXYZW, "a vector [x, y, z]", error)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
Json FieldTraits<Vec3>::write(const Vec3& v) {
    return Json::array(
        {FieldTraits<float>::write(v.x), FieldTraits<float>::write(v.y), FieldTraits<float>::write(v.z)});
}

bool FieldTraits<Vec4>::read(const Json& j, Vec4& out, FieldContext&, std::string& error) {
    float v[4] = {0, 0, 0, 0};
    if (!readFloats(j, v, 4, 4, kXYZW, "a vector [x, y, z, w]", error)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
Json FieldTraits<Vec4>::write(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }

bool FieldTraits<Color>::read(const Json& j, Color& out, FieldContext&, std::string& error) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The two allowed lengths are both odd, so after the # the digits come in full pairs and
        // s[i + 1] stays inside the string.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
                int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) {
                    error = "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"";
                    return false;
                }
                // Each pair maps 0..255 to 0..1. For "#FF8000" the pairs are 255, 128 and 0,
                // giving 1, about 0.502 and 0, and the opacity keeps its preset 1.
                ch[c] = float(hi * 16 + lo) / 255.0f;
            }
            out = {ch[0], ch[1], ch[2], ch[3]};
            return true;
        }
        error = "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"";
        return false;
    }
    // Missing channels default to 1, so [1, 0, 0] is opaque red and {"r": 0} gives 0, 1, 1, 1.
    // Numbers are not clamped to 0..1.
    float v[4] = {1, 1, 1, 1};
    if (!readFloats(j, v, 4, 3, kRGBA, "a colour [r, g, b, a]", error)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
// Written as four numbers even if the colour was read from a hex string.
Json FieldTraits<Color>::write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

bool FieldTraits<Rect>::read(const Json& j, Rect& out, FieldContext&, std::string& error) {
    float v[4] = {0, 0, 0, 0};
    if (!readFloats(j, v, 4, 4, kRect, "a rectangle [x, y, width, height]", error)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
Json FieldTraits<Rect>::write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

bool FieldTraits<Quat>::read(const Json& j, Quat& out, FieldContext& ctx, std::string& error) {
    // Data gives rotations as Euler degrees: a single number (about z) or [x, y, z].
    if (j.is_number()) {
        float z;
        if (!readFloatValue(j, z, error)) return false;
        out = Quat::euler({0, 0, z});
        return true;
    }
    Vec3 e;
    // Goes through the Vec3 reader, so [30, 45] and {"y": 90} work too, with missing angles at 0.
    if (!FieldTraits<Vec3>::read(j, e, ctx, error)) return false;
    out = Quat::euler(e);
    return true;
}
// eulerAngles() wraps into [0, 360), so a rotation read as -90 is written as about 270.
Json FieldTraits<Quat>::write(const Quat& q) { return FieldTraits<Vec3>::write(q.eulerAngles()); }

// Writes the same form that isRefSpec() accepts. The casts inspect the object itself, so o must be
// null or still alive. A component is named by its owner's path plus its type, and anything that
// is neither gives JSON null.
Json writeObjectRef(const Object* o) {
    if (!o) return nullptr;
    if (auto* g = dynamic_cast<const GameObject*>(o)) return Json{{"ref", g->path()}};
    if (auto* c = dynamic_cast<const Component*>(o))
        return Json{{"ref", c->gameObject().path()}, {"component", std::string(c->typeName())}};
    return nullptr;
}

// Accepts {"prefab": text} alone, or {"ref": text} with an optional "component" text; any other
// key makes it plain data. contains() has to come before the lookup, because operator[] on a const
// Json requires the key to exist.
bool isRefSpec(const Json& j) {
    if (j.is_object() && j.size() == 1 && j.contains("prefab") && j["prefab"].is_string()) return true;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "ref" && it.key() != "component") return false;
    return !j.contains("component") || j["component"].is_string();
}

// ---- types

const FieldInfo* TypeInfo::field(std::string_view n) const {
    auto it = fieldIndex.find(std::string(n));
    return it == fieldIndex.end() ? nullptr : &fields[it->second];
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    auto it = opIndex.find(std::string(n));
    return it == opIndex.end() ? nullptr : &ops[it->second];
}

bool TypeInfo::isA(const TypeInfo& other) const {
    // The walk starts at this type, so a type is an instance of itself. Types are matched by
    // address rather than by name.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<std::string> TypeInfo::fieldNames() const {
    std::vector<std::string> out;
    // Inherited fields are included, since addType() copies the base's list into each derived
    // type.
    for (auto& f : fields) out.push_back(f.name);
    return out;
}

std::vector<std::string> TypeInfo::opNames() const {
    std::vector<std::string> out;
    for (auto& o : ops) out.push_back(o.name);
    return out;
}

// Core types go in first, so every later registration can name Transform as its base or look it
// up.
Registry::Registry() { registerCoreTypes(*this); }

TypeInfo& Registry::addType(std::string name, std::string module, const std::type_info& t,
                            std::string_view base) {
    // This must run before name is moved from below. A replaced TypeInfo stays in types_, so
    // pointers and base links to it remain valid while name lookups find the new one.
    if (auto it = byName_.find(name); it != byName_.end()) {
        log::error("type '{}' is registered twice; the second registration replaces the first", name);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->module = std::move(module);
    info->cppType = std::type_index(t);
    if (!base.empty()) {
        auto b = byName_.find(std::string(base));
        if (b == byName_.end()) {
            // The type is still registered, but with no base and no inherited members.
            log::error("type '{}' names base '{}', which is not registered (yet)", info->name, base);
        } else {
            info->base = b->second;
            // A snapshot: fields or operations added to the base after this point do not reach the
            // derived type. The indexes hold positions rather than pointers, so they stay right
            // for the copied lists.
            info->fields = b->second->fields;
            info->ops = b->second->ops;
            info->fieldIndex = b->second->fieldIndex;
            info->opIndex = b->second->opIndex;
        }
    }
    if (std::find(modules_.begin(), modules_.end(), info->module) == modules_.end())
        modules_.push_back(info->module);
    // Taken before ownership moves into types_. The TypeInfo lives on the heap, so the returned
    // reference stays valid as more types are added.
    TypeInfo* raw = info.get();
    byName_[raw->name] = raw;
    byType_[raw->cppType] = raw;
    types_.push_back(std::move(info));
    return *raw;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact C++ type: a class derived from a registered one, but not registered itself,
// gives null.
const TypeInfo* Registry::find(const std::type_info& t) const {
    auto it = byType_.find(std::type_index(t));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const OpInfo*> Registry::opsNamed(std::string_view op) const {
    std::vector<const OpInfo*> out;
    // Each type has its own copy of inherited operations, so one defined in a base shows up again
    // for every type derived from it.
    for (auto& t : types_)
        if (const OpInfo* o = t->op(op)) out.push_back(o);
    return out;
}

std::vector<std::string> Registry::opNames() const {
    // The set drops names shared between types and returns the rest in alphabetical order.
    std::set<std::string> names;
    for (auto& t : types_)
        for (auto& o : t->ops) names.insert(o.name);
    return {names.begin(), names.end()};
}

// Tests one argument against every type that has the operation, without knowing which will receive
// it, and reports the first refusal. If one type takes an int and another a float, 5 passes and
// 2.5 fails. After a success, out holds the reading made for the last type checked.
std::string Registry::checkMessage(std::string_view op, const Json* value, Arg& out) const {
    out = {};
    std::vector<const OpInfo*> ops = opsNamed(op);
    if (ops.empty()) return fmt::format("no component type has an operation '{}'", op);
    for (const OpInfo* o : ops) {
        std::string why = readCallArg(value, o->arg, out);
        if (!why.empty()) {
            std::string owner;
            // Finds the owner by comparing addresses, which works because no two types share an
            // OpInfo.
            for (auto& t : types_)
                if (t->op(op) == o) owner = t->name;
            return fmt::format("{}.{} {}", owner, op, why);
        }
    }
    return {};
}

std::vector<std::string> Registry::typeNames() const {
    std::vector<std::string> out;
    // In order of registration, unlike opNames(), which sorts.
    for (auto& t : types_) out.push_back(t->name);
    return out;
}

void registerCoreTypes(Registry& r) {
    // The values are registered as getter and setter pairs, so data reaches a Transform through
    // its setters and not by writing to its members.
    r.addAbstract<Transform>("Transform", "engine")
        .property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property("localScale", &Transform::localScale, &Transform::setLocalScale);
}

}  // namespace engine
