// Reading the project's physics section (PhysicsSettings.h) and applying it to the physics world.
#include "engine/physics/PhysicsSettings.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/SceneReader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

// Layers without a name keep an empty string, and every layer starts out colliding with every
// other and itself; the readers below only ever clear bits.
PhysicsSettings::PhysicsSettings() {
    layerNames[0] = "Default";
    layerNames[2] = "IgnoreCasts";
    matrix.fill(kAllLayers);
}

int PhysicsSettings::layerIndex(std::string_view name) const {
    // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
    // of them. With duplicate names the lowest index wins.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layerNames[size_t(i)] == name) return i;
    return -1;
}

namespace {

using data::Diagnostics;
using data::JsonNode;

// A layer by name or number 0..31; -1 (and an error at n) when it names none.
int layerOf(const PhysicsSettings& s, const JsonNode& n, std::string_view text, Diagnostics& diag) {
    // A number in range is accepted whether or not that layer has a name.
    if (n.isInteger() && n.asInt64() >= 0 && n.asInt64() <= 31) return int(n.asInt64());
    // An integer outside the range, such as 40, is not tried as a name and goes straight to the
    // error.
    if (!n.isInteger()) {
        int v = s.layerIndex(text);
        if (v >= 0) return v;
    }
    std::vector<std::string> names;
    for (const std::string& l : s.layerNames)
        if (!l.empty()) names.push_back(l);
    diag.error(n,
               "unknown layer " +
                   (n.isString() || !n.isNumber() ? "'" + data::printable(text) + "'" : std::string(text)) +
                   " (a layer is a name from \"layers\" or a number 0..31)" + data::didYouMean(text, names));
    return -1;
}

int layerOf(const PhysicsSettings& s, const JsonNode& n, Diagnostics& diag) {
    if (n.isString()) return layerOf(s, n, n.asString(), diag);
    // Catches fractions as well as other kinds of value: 2.5 is reported here, while 40 goes on to
    // the overload above for its range error.
    if (!n.isInteger()) {
        diag.error(n,
                   "a layer is a name from \"layers\" or a number 0..31, found " + std::string(n.describe()));
        return -1;
    }
    return layerOf(s, n, std::to_string(n.asInt64()), diag);
}

// Clears the pair in both rows to keep the matrix symmetric, since triggerPass looks at one row
// only. For layers 1 and 3, row 1 loses bit 3 and row 3 loses bit 1.
void uncollide(PhysicsSettings& s, int a, int b) {
    s.matrix[size_t(a)] &= ~(1u << b);
    s.matrix[size_t(b)] &= ~(1u << a);
}

}  // namespace

// Starts from whatever out already holds and goes on after an error, so one pass can report
// several problems. The layers must be read before ignoreCastsLayer, collide and ignore, because
// those look names up in out.
void readPhysicsSection(const JsonNode& s, PhysicsSettings& out, Diagnostics& diag) {
    static const std::vector<std::string> known = {
        "gravity",          "velocityIterations", "positionIterations",      "simulationMargin", "layers",
        "ignoreCastsLayer", "queriesHitTriggers", "queriesStartInColliders", "collide",          "ignore"};
    if (!s.isObject()) {
        diag.error(s, "the physics section is an object, found " + std::string(s.describe()));
        return;
    }
    for (const JsonNode& k : s)
        if (std::find(known.begin(), known.end(), k.key()) == known.end())
            diag.errorAtKey(k,
                            "physics settings have no '" + k.key() + "'" + data::didYouMean(k.key(), known));
    if (const JsonNode* g = s.find("gravity")) {
        Vec2 v;
        if (!g->isArray())
            diag.error(*g, "gravity is [x, y], found " + std::string(g->describe()));
        else if (data::readVec2(*g, v, diag, "gravity"))
            out.gravity = v;
    }
    auto iterations = [&](const char* key, int& value) {
        const JsonNode* n = s.find(key);
        int v = 0;
        if (!n || !data::readInt(*n, v, diag, key)) return;
        // Both ends are allowed. A value outside them is reported and the earlier one stays.
        if (v >= 1 && v <= 100)
            value = v;
        else
            diag.error(*n, fmt::format("{} must be a whole number from 1 to 100, found {}", key, v));
    };
    iterations("velocityIterations", out.velocityIterations);
    iterations("positionIterations", out.positionIterations);
    if (const JsonNode* n = s.find("simulationMargin")) {
        float v = 0;
        if (data::readFloat(*n, v, diag, "simulationMargin")) {
            if (std::isfinite(v) && v >= 0)
                out.simulationMargin = v;
            else
                diag.error(*n, fmt::format("simulationMargin is a number of units, 0 or more, found {}", v));
        }
    }
    if (const JsonNode* l = s.find("layers")) {
        // A longer list is refused as a whole, as there are only 32 layers. Names go in by
        // position, so a shorter list leaves the later names alone.
        if (!l->isArray() || l->size() > 32)
            diag.error(*l, "layers is a list of at most 32 names");
        else
            for (std::size_t i = 0; i < l->size(); ++i)
                data::readString((*l)[i], out.layerNames[i], diag, "a layer name");
    }
    if (const JsonNode* n = s.find("ignoreCastsLayer")) {
        // -1 is a valid setting here but layerOf would report it as an unknown layer, so it is
        // handled first.
        if (n->isInteger() && n->asInt64() == -1)
            out.ignoreCastsLayer = -1;
        else if (int v = layerOf(out, *n, diag); v >= 0)
            out.ignoreCastsLayer = v;
    }
    if (const JsonNode* n = s.find("queriesHitTriggers"))
        data::readBool(*n, out.queriesHitTriggers, diag, "queriesHitTriggers");
    if (const JsonNode* n = s.find("queriesStartInColliders"))
        data::readBool(*n, out.queriesStartInColliders, diag, "queriesStartInColliders");
    if (const JsonNode* c = s.find("collide")) {
        if (!c->isObject())
            diag.error(*c, "collide maps a layer to the list of layers it collides with");
        else
            for (const JsonNode& list : *c) {
                int a = layerOf(out, list, list.key(), diag);
                if (a < 0) continue;
                if (!list.isArray()) {
                    diag.error(list, "collide." + list.key() + " is a list of layers");
                    continue;
                }
                // The list says what layer a may still touch. If a is 3 and the list holds only
                // layer 4, m is 16 and layer 3 loses all others, itself included. An empty list
                // leaves it colliding with nothing.
                std::uint32_t m = 0;
                for (const JsonNode& l : list)
                    if (int b = layerOf(out, l, diag); b >= 0) m |= 1u << b;
                // Bits are only taken away, so when two layers both have lists, each must name the
                // other for the pair to keep colliding.
                for (int b = 0; b < 32; ++b)
                    if (!((m >> b) & 1u)) uncollide(out, a, b);
            }
    }
    if (const JsonNode* ig = s.find("ignore")) {
        if (!ig->isArray())
            diag.error(*ig, "ignore is a list of layer pairs like [\"Hero\", \"Corpse\"]");
        else
            for (const JsonNode& pr : *ig) {
                if (!pr.isArray() || pr.size() != 2) {
                    diag.error(pr, "ignore entries are pairs of layers");
                    continue;
                }
                // Both layers are looked up before either is checked, so a pair with two bad names
                // gets two errors.
                int a = layerOf(out, pr[0], diag), b = layerOf(out, pr[1], diag);
                if (a >= 0 && b >= 0) uncollide(out, a, b);
            }
    }
}

// Restores the layer settings only; gravity, iteration counts and the query switches stay as they
// are.
void PhysicsWorld::resetLayers() {
    PhysicsSettings defaults;
    layerNames_ = defaults.layerNames;
    matrix_ = defaults.matrix;
    collide_ = matrix_;
    ignoreCastsLayer_ = defaults.ignoreCastsLayer;
}

void PhysicsWorld::applyProjectSettings(World& w) {
    if (auto section = data::projectSection(w.project(), "physics")) {
        apply(*section);
        // Set only when the project has a physics section. Until then each scene switch looks
        // again; afterwards sceneSwitched leaves the settings alone.
        configuredFromProject_ = true;
    }
}

void PhysicsWorld::sceneSwitched(World& w) {
    if (!configuredFromProject_) applyProjectSettings(w);
}

// Turns the value into text and parses it again so that it takes the same path as a project's
// section. The wrapper object guarantees that the key looked up below exists.
void PhysicsWorld::configure(const Json& s) {
    auto tree = data::JsonNode::parse(Json{{"physics", s}}.dump(), "project.json");
    apply(*tree.root->find("physics"));
}

void PhysicsWorld::apply(const data::JsonNode& section) {
    // Begins with defaults, not the current values, so a key missing from the section goes back to
    // its default. Problems are logged and the valid settings still take effect.
    PhysicsSettings s;
    data::Diagnostics diag;
    readPhysicsSection(section, s, diag);
    data::logSectionProblems(diag);
    layerNames_ = s.layerNames;
    matrix_ = s.matrix;
    ignoreCastsLayer_ = s.ignoreCastsLayer;
    velocityIterations_ = s.velocityIterations;
    positionIterations_ = s.positionIterations;
    simulationMargin_ = s.simulationMargin;
    queriesHitTriggers = s.queriesHitTriggers;
    queriesStartInColliders = s.queriesStartInColliders;
    world_->SetGravity(b2Vec2(s.gravity.x, s.gravity.y));
    collide_ = matrix_;
    // Comes last so that existing colliders are refiltered once the new layer settings are in
    // place.
    for (auto& slot : colliders_) refilter(*slot.collider);
}

}  // namespace engine::physics
