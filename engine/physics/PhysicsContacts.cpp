#include <box2d/b2_collision.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Box2dHelpers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {
enum Kind { kBegin, kStay, kEnd };

// A behaviour hears contacts when its type overrides a contact moment; one the registry does not know
// might, so it counts as hearing.
bool hearing(const Component& c) { return c.isBehaviour() && (!c.type() || c.type()->hearsContacts); }
}  // namespace

void PhysicsWorld::noteStart(Pair& pair, b2Contact* contact, const Collider* a) {
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    pair.hostA = pair.a == a ? ba : bb;
    pair.hostB = pair.a == a ? bb : ba;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    Vec2 normal = fromB2(wm.normal);  // from fixture A towards fixture B
    Vec2 point = contact->GetManifold()->pointCount > 0
                     ? fromB2(wm.points[0])
                     : (fromB2(ba->GetPosition()) + fromB2(bb->GetPosition())) * 0.5f;
    Vec2 rel = fromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    if (pair.a != a) {
        normal = -normal;
        rel = -rel;
    }
    pair.point = point;
    pair.normal = normal;
    pair.relativeVelocity = rel;
}

void PhysicsWorld::forgetSupport(b2Body* host, const b2Contact* contact) {
    // Bodies carry their Body in the user data; a collider's own static body carries none.
    auto* b = reinterpret_cast<Body*>(host->GetUserData().pointer);
    if (b && b->support_ == contact) b->support_ = nullptr;
}

bool PhysicsWorld::hearsContacts(const GameObject& o, const Collider& self) {
    for (const auto& c : o.components())
        if (c.get() != &self && hearing(*c)) return true;
    return false;
}

bool PhysicsWorld::hearsContacts(const Collider& c) {
    if (hearsContacts(c.gameObject(), c)) return true;
    return c.body_ && &c.body_->gameObject() != &c.gameObject() && hearsContacts(c.body_->gameObject(), c);
}

void PhysicsWorld::componentAdded(World&, Component& c) {
    if (hearing(c)) newListeners_.emplace_back(&c.gameObject());
}

// Colliders that start to hear contacts take up the pairs they are already in, as touching: the new
// listener hears them stay and end, as if it had been there when they began.
void PhysicsWorld::takeNewListeners() {
    if (newListeners_.empty()) return;
    for (const Ref<GameObject>& ref : newListeners_) {
        GameObject* o = ref.get();
        if (!o) continue;
        for (const auto& comp : o->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get())) trackTouching(*c);
        if (Body* b = o->getComponent<Body>())
            for (Collider* c : b->colliders_)
                if (&c->gameObject() != o) trackTouching(*c);
    }
    newListeners_.clear();
}

void PhysicsWorld::trackTouching(Collider& c) {
    if (c.slot_ < 0 || c.fixtureCount_ == 0 || c.hears_) return;  // already tracked from their start
    c.hears_ = hearsContacts(c);
    if (!c.hears_) return;
    b2Body* host = c.body_ ? c.body_->body_ : c.ownBody_;
    for (b2ContactEdge* e = host->GetContactList(); e; e = e->next) {
        b2Contact* contact = e->contact;
        if (!contact->IsTouching()) continue;
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (!a || !b || a == b || (a != &c && b != &c)) continue;
        Collider& other = a == &c ? *b : *a;
        bool fresh = pairIndex_.find(pairKey(c, other)) == PairIndex::kNone;
        Pair& p = pairFor(c, other);
        if (fresh) {
            p.counting = true;
            p.touching = true;
            p.trigger = a->isTrigger_ || b->isTrigger_;
            noteStart(p, contact, a);
        }
        if (p.counting) ++p.count;
    }
    for (std::uint64_t k : c.pairKeys_)
        if (std::uint32_t i = pairIndex_.find(k); i != PairIndex::kNone) pairs_[i].counting = false;
}

int PhysicsWorld::touchingPairs() const {
    int n = 0;
    for (const Pair& p : pairs_)
        if (p.a && p.touching) ++n;
    return n;
}

// overlaps ourselves, from the kinematic side.
void PhysicsWorld::triggerPass() {
    if (triggersDirty_) {
        triggersDirty_ = false;
        nonDynamicTriggers_ = 0;
        for (auto& slot : colliders_)
            if (Collider* c = slot.collider;
                c->isTrigger_ && c->fixtureCount_ > 0 && (!c->body_ || c->body_->type_ != BodyType::Dynamic))
                ++nonDynamicTriggers_;
    }
    if (nonDynamicTriggers_ == 0) return;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i].collider;
        Body* b = c.body_;
        if (!b || b->type_ != BodyType::Kinematic || !b->body_->IsEnabled()) continue;
        const b2Transform& xf = b->body_->GetTransform();
        for (int k = 0; k < c.fixtureCount_; ++k) {
            b2Fixture* f = c.fixtures_[size_t(k)];
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, xf, 0);
            QueryAll q([&](b2Fixture* g) {
                Collider* o = colliderOf(g);
                if (!o || o == &c || g->GetBody() == f->GetBody()) return true;
                Body* ob = o->body_;
                if (ob && ob->type_ == BodyType::Dynamic) return true;  // Box2D reports those itself
                if (!c.isTrigger_ && !o->isTrigger_) return true;
                if (!((collide_[size_t(c.layer_)] >> o->layer_) & 1u)) return true;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xf, g->GetBody()->GetTransform()))
                    return true;
                Pair& p = pairFor(c, *o);
                if (p.manualStep != stepSerial_) {
                    if (!p.touching && p.count == 0) {
                        p.begun = true;
                        p.point = fromB2(g->GetBody()->GetPosition());
                        p.normal = {};
                        p.relativeVelocity = {};
                    }
                    p.manualStep = stepSerial_;
                }
                return true;
            });
            world_->QueryAABB(&q, box);
        }
    }
}

// ---- contacts

bool PhysicsWorld::awake(const Collider& c) {
    const b2Body* b = c.body_ ? c.body_->body_ : nullptr;  // static scenery never wakes
    return b && b->IsAwake();
}

std::uint64_t PhysicsWorld::pairKey(const Collider& a, const Collider& b) const {
    std::uint32_t lo = std::min(a.id_, b.id_), hi = std::max(a.id_, b.id_);
    return (std::uint64_t(lo) << 32) | hi;
}

PhysicsWorld::Pair& PhysicsWorld::pairFor(Collider& a, Collider& b) {
    std::uint64_t k = pairKey(a, b);
    if (std::uint32_t i = pairIndex_.find(k); i != PairIndex::kNone) return pairs_[i];
    pairIndex_.set(k, std::uint32_t(pairs_.size()));
    Pair& p = pairs_.emplace_back();
    p.a = a.id_ < b.id_ ? &a : &b;
    p.b = a.id_ < b.id_ ? &b : &a;
    a.pairKeys_.push_back(k);
    b.pairKeys_.push_back(k);
    return p;
}

namespace {
void dropKey(std::vector<std::uint64_t>& keys, std::uint64_t k) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == k) {
            keys[i] = keys.back();
            keys.pop_back();
            return;
        }
}
}  // namespace

void PhysicsWorld::removePairAt(std::size_t i) {
    Pair& p = pairs_[i];
    if (p.a) {
        std::uint64_t k = pairKey(*p.a, *p.b);
        pairIndex_.erase(k);
        dropKey(p.a->pairKeys_, k);
        dropKey(p.b->pairKeys_, k);
    }
    if (i + 1 != pairs_.size()) {
        pairs_[i] = pairs_.back();
        if (pairs_[i].a) pairIndex_.set(pairKey(*pairs_[i].a, *pairs_[i].b), std::uint32_t(i));
    }
    pairs_.pop_back();
}

void PhysicsWorld::deliverSide(Collider& self, Collider& other, const Contact& contact, int kind,
                               bool trigger) {
    static const char* const moments[2][3] = {{"collision begin", "collision stay", "collision end"},
                                              {"trigger begin", "trigger stay", "trigger end"}};
    const char* moment = moments[trigger ? 1 : 0][kind];
    // Anything destroyed at once by a callback (an object, this collider, the body) may be what we
    // stand on: the rest of this side then hears nothing more of this moment.
    const std::uint64_t epoch = destroyed_;
    auto call = [&](Behaviour& b) {
        owner_.guarded(b, moment, [&] {
            if (trigger) {
                if (kind == kBegin)
                    b.onTriggerBegin(contact);
                else if (kind == kStay)
                    b.onTriggerStay(contact);
                else
                    b.onTriggerEnd(contact);
            } else {
                if (kind == kBegin)
                    b.onCollisionBegin(contact);
                else if (kind == kStay)
                    b.onCollisionStay(contact);
                else
                    b.onCollisionEnd(contact);
            }
        });
    };
    auto keyOf = [](const GameObject& o) {
        const auto& comps = o.components();
        return std::pair<std::size_t, std::uint64_t>(comps.size(),
                                                     comps.empty() ? 0 : comps.back()->instanceId());
    };
    auto toObject = [&](GameObject& o, Collider::Listeners& l) {
        auto key = keyOf(o);
        if (l.object != &o || l.count != key.first || l.lastId != key.second) {
            l.object = &o;
            l.count = key.first;
            l.lastId = key.second;
            l.list.clear();
            for (const auto& c : o.components())
                if (c.get() != &self && hearing(*c)) l.list.push_back(static_cast<Behaviour*>(c.get()));
        }
        // Work from a copy: a callback may reach this collider again and refresh the list. While the
        // object's components stay the same set, every pointer in it is alive; once a callback adds or
        // removes one, the rest of this object's receivers skip this one moment.
        constexpr std::size_t kMax = 8;
        Behaviour* receivers[kMax];
        std::size_t n = std::min(l.list.size(), kMax);
        std::copy_n(l.list.begin(), n, receivers);
        bool overflow = l.list.size() > kMax;
        for (std::size_t i = 0; i < n; ++i) {
            if (destroyed_ != epoch || !o.activeInHierarchy() || keyOf(o) != key) return;
            if (receivers[i]->enabled()) call(*receivers[i]);
        }
        if (!overflow) return;
        // More receivers than fit the copy (rare): walk the components themselves.
        const auto& comps = o.components();
        std::size_t seen = 0;
        for (std::size_t i = 0; i < comps.size(); ++i) {
            if (destroyed_ != epoch || !o.activeInHierarchy() || keyOf(o) != key) return;
            Component* c = comps[i].get();
            if (c == &self || !hearing(*c)) continue;
            if (seen++ < kMax) continue;
            if (c->enabled()) call(*static_cast<Behaviour*>(c));
        }
    };
    (void)other;
    GameObject& own = self.gameObject();
    // Ends of contacts that outlast the collider's place on its body still reach that body's object.
    GameObject* bodyObject = self.body_     ? &self.body_->gameObject()
                             : kind == kEnd ? self.formerBodyObject_.get()
                                            : nullptr;
    toObject(own, self.ownListeners_);
    if (destroyed_ != epoch) return;
    if (bodyObject && bodyObject != &own) toObject(*bodyObject, self.bodyListeners_);
}

void PhysicsWorld::deliverPair(std::size_t i, int kind, bool trigger) {
    // Copies: a callback may end this pair (and so clear the record) while we are on it. Records do
    // not move while we deliver, so index i stays this pair's.
    const Pair& p = pairs_[i];
    Collider* a = p.a;
    Collider* b = p.b;
    Contact ca{a, b, &b->gameObject(), p.point, p.normal, p.relativeVelocity};
    Contact cb{b, a, &a->gameObject(), p.point, -p.normal, -p.relativeVelocity};
    deliverSide(*a, *b, ca, kind, trigger);
    if (!pairs_[i].a) return;
    deliverSide(*b, *a, cb, kind, trigger);
}

void PhysicsWorld::deliver() {
    delivering_ = true;
    const size_t n = pairs_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!pairs_[i].a) continue;
        Pair& p = pairs_[i];  // stays put: nothing adds pairs outside a step
        bool now = p.count > 0 || p.manualStep == stepSerial_;
        if (now && p.touching) {
            // Asleep on both sides: no stay to repeat. The cached bodies are only safe while Box2D
            // still holds a contact between them.
            bool asleep =
                p.count > 0 ? !p.hostA->IsAwake() && !p.hostB->IsAwake() : !awake(*p.a) && !awake(*p.b);
            if (asleep) continue;
        }
        bool trigger = p.a->isTrigger_ || p.b->isTrigger_;
        if (now) {
            if (!p.touching) {
                p.touching = true;
                p.trigger = trigger;
                p.begun = false;
                deliverPair(i, kBegin, trigger);
            } else if (trigger != p.trigger) {
                p.trigger = trigger;
                deliverPair(i, kEnd, !trigger);
                if (pairs_[i].a) deliverPair(i, kBegin, trigger);
            } else {
                deliverPair(i, kStay, trigger);
            }
        } else if (p.touching) {
            p.touching = false;
            deliverPair(i, kEnd, p.trigger);
        } else if (p.begun) {
            // Touched and parted within one step: still one begin and one end.
            p.begun = false;
            deliverPair(i, kBegin, trigger);
            if (pairs_[i].a) deliverPair(i, kEnd, trigger);
        }
    }
    delivering_ = false;
    for (size_t i = pairs_.size(); i-- > 0;) {
        const Pair& p = pairs_[i];
        if (!p.a || (!p.touching && p.count == 0 && p.manualStep != stepSerial_ && !p.begun)) removePairAt(i);
    }
}

void PhysicsWorld::endPairsOf(Collider& c, bool now) {
    if (c.pairKeys_.empty()) return;
    struct Ending {
        Ref<Collider> a, b;
        bool trigger;
        Vec2 point, normal, rel;
    };
    std::vector<Ending> ending;
    std::vector<std::uint64_t> keys = std::move(c.pairKeys_);
    c.pairKeys_.clear();
    for (std::uint64_t k : keys) {
        std::uint32_t i = pairIndex_.find(k);
        if (i == PairIndex::kNone) continue;
        Pair& p = pairs_[i];
        if (p.touching && now) ending.push_back({p.a, p.b, p.trigger, p.point, p.normal, p.relativeVelocity});
        pairIndex_.erase(k);
        dropKey((p.a == &c ? p.b : p.a)->pairKeys_, k);
        p.a = p.b = nullptr;
        p.count = 0;
        p.touching = false;
        if (!delivering_) removePairAt(i);
    }
    for (const Ending& e : ending) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        Contact ca{a, b, &b->gameObject(), e.point, e.normal, e.rel};
        deliverSide(*a, *b, ca, kEnd, e.trigger);
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) continue;
        Contact cb{b, a, &a->gameObject(), e.point, -e.normal, -e.rel};
        deliverSide(*b, *a, cb, kEnd, e.trigger);
    }
}

}  // namespace engine::physics
