// Reading the project's physics section: gravity, solver iterations, query switches, layer names and
// the layer collision matrix.
#include <box2d/b2_body.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {
std::string layerText(const Json& j) { return j.dump(); }
}  // namespace

void PhysicsWorld::resetLayers() {
    for (auto& n : layerNames_) n.clear();
    layerNames_[0] = "Default";
    layerNames_[2] = "IgnoreCasts";
    matrix_.fill(kAllLayers);
    collide_ = matrix_;
    ignoreCastsLayer_ = 2;
}

void PhysicsWorld::applyProjectSettings(World& w) {
    const Json& raw = w.project().raw;
    if (raw.is_object() && raw.contains("physics")) {
        configure(raw["physics"]);
        configuredFromProject_ = true;
    }
}

void PhysicsWorld::sceneSwitched(World& w) {
    if (!configuredFromProject_) applyProjectSettings(w);
}

void PhysicsWorld::configure(const Json& s) {
    resetLayers();
    Vec2 g{0, -9.81f};
    velocityIterations_ = 8;
    positionIterations_ = 3;
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    auto bad = [](const std::string& what) { log::error("project.json physics: {}", what); };
    if (!s.is_object()) {
        bad("expected an object");
    } else {
        if (auto it = s.find("gravity"); it != s.end()) {
            if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() &&
                std::isfinite((*it)[0].get<float>()) && std::isfinite((*it)[1].get<float>()))
                g = {(*it)[0].get<float>(), (*it)[1].get<float>()};
            else
                bad("gravity must be [x, y] with two finite numbers, got " + it->dump());
        }
        auto readIterations = [&](const char* key, int& out) {
            auto it = s.find(key);
            if (it == s.end()) return;
            if (it->is_number_integer() && it->get<int>() >= 1 && it->get<int>() <= 100)
                out = it->get<int>();
            else
                bad(std::string(key) + " must be a whole number from 1 to 100, got " + it->dump());
        };
        readIterations("velocityIterations", velocityIterations_);
        readIterations("positionIterations", positionIterations_);
        if (auto it = s.find("layers"); it != s.end()) {
            if (!it->is_array() || it->size() > 32) {
                bad("layers must be a list of at most 32 names");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    if ((*it)[i].is_string())
                        layerNames_[i] = (*it)[i].get<std::string>();
                    else
                        bad("layers[" + std::to_string(i) + "] must be a name");
                }
            }
        }
        // A layer by name or number; -2 when it names nothing.
        auto layerOf = [&](const Json& j) -> int {
            if (j.is_number_integer()) {
                int v = j.get<int>();
                if (v >= 0 && v <= 31) return v;
            } else if (j.is_string()) {
                if (int v = layerIndex(j.get<std::string>()); v >= 0) return v;
            }
            bad("unknown layer " + layerText(j) + " (a layer is a name from \"layers\" or a number 0..31)");
            return -2;
        };
        if (auto it = s.find("ignoreCastsLayer"); it != s.end()) {
            if (it->is_number_integer() && it->get<int>() == -1)
                ignoreCastsLayer_ = -1;
            else if (int v = layerOf(*it); v >= 0)
                ignoreCastsLayer_ = v;
        }
        auto readBool = [&](const char* key, bool& out) {
            auto it = s.find(key);
            if (it == s.end()) return;
            if (it->is_boolean())
                out = it->get<bool>();
            else
                bad(std::string(key) + " must be true or false");
        };
        readBool("queriesHitTriggers", queriesHitTriggers);
        readBool("queriesStartInColliders", queriesStartInColliders);
        if (auto it = s.find("collide"); it != s.end()) {
            if (!it->is_object()) {
                bad("collide must map a layer to the list of layers it collides with");
            } else {
                for (auto& [key, list] : it->items()) {
                    int a = layerOf(Json(key));
                    if (a < 0) continue;
                    if (!list.is_array()) {
                        bad("collide." + key + " must be a list of layers");
                        continue;
                    }
                    LayerMask m = 0;
                    for (const Json& l : list)
                        if (int b = layerOf(l); b >= 0) m |= 1u << b;
                    for (int b = 0; b < 32; ++b)
                        if (!((m >> b) & 1u)) {
                            matrix_[size_t(a)] &= ~(1u << b);
                            matrix_[size_t(b)] &= ~(1u << a);
                        }
                }
            }
        }
        if (auto it = s.find("ignore"); it != s.end()) {
            if (!it->is_array()) {
                bad("ignore must be a list of layer pairs like [\"Hero\", \"Corpse\"]");
            } else {
                for (const Json& pr : *it) {
                    if (!pr.is_array() || pr.size() != 2) {
                        bad("ignore entries must be pairs of layers, got " + pr.dump());
                        continue;
                    }
                    int a = layerOf(pr[0]), b = layerOf(pr[1]);
                    if (a < 0 || b < 0) continue;
                    matrix_[size_t(a)] &= ~(1u << b);
                    matrix_[size_t(b)] &= ~(1u << a);
                }
            }
        }
    }
    world_->SetGravity(b2Vec2(g.x, g.y));
    collide_ = matrix_;
    for (auto& slot : colliders_) refilter(*slot.collider);
}

}  // namespace engine::physics
