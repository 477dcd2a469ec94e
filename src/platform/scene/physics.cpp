#include "platform/scene/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/scene/engine.h"

namespace platform {

namespace {

bool takesPart(const Collider& c) {
    return c.isActiveAndEnabled() && !c.destroyPending();
}

bool inMask(LayerMask mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & layerBit(layer)) != 0;
}

std::uint64_t key(RefId id) {
    return (std::uint64_t(id.index) << 32) | id.generation;
}

// Calls every active component of `target` with `other`. Callbacks may do anything, immediate
// destruction included, so both ends are re-read through their handles before each call.
void sendTo(Handle<Object> target, Handle<Collider> other, bool enter) {
    Object* o = target.get();
    if (!o) return;
    // Components a callback adds missed the moment; they do not hear about it.
    std::size_t count = o->componentCount();
    for (std::size_t i = 0; i < count; ++i) {
        o = target.get();
        Collider* oc = other.get();
        if (!o || !oc) return;
        Component* c = o->component(i);
        if (!c) return;
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        if (enter)
            c->OnTriggerEnter(*oc);
        else
            c->OnTriggerExit(*oc);
    }
}

// Reports to the components of `self`'s object and of the body's object (when it sits higher up).
// A collider that is being destroyed still reports, so its body hears the contact end; components
// that are going themselves are skipped by sendTo.
void deliverSide(Handle<Collider> self, Handle<Object> bodyObject, Handle<Collider> other, bool enter) {
    Collider* s = self.get();
    if (!s || !other) return;
    Handle<Object> own = &s->object();
    sendTo(own, other, enter);
    if (self && bodyObject && bodyObject.get() != own.get()) sendTo(bodyObject, other, enter);
}

}  // namespace

// ---- colliders ----

Body* Collider::body() const {
    return object().getComponentInParent<Body>();
}

void Collider::OnDestroy() {
    if (Engine::exists()) engine().physics().colliderDestroyed(*this);
}

Shape BoxCollider::worldShape() const {
    return makeObb(object().worldMatrix(), offset, size);
}

Shape CircleCollider::worldShape() const {
    return makeCircle(object().worldMatrix(), offset, radius);
}

// ---- physics ----

struct Physics::Impl {
    struct Entry {
        Collider* collider;
        Object* bodyObject;  // nullptr: static
        Shape shape;
        float minX, maxX, minY, maxY;
        bool live;  // takes part this step
    };
    // A touching pair, lower collider id first so a pair has one spelling. The bodies are kept as
    // they were when it began, so the exit reaches whoever heard the enter, even after a re-parent.
    struct Contact {
        Handle<Collider> a, b;
        Handle<Object> bodyA, bodyB;
        std::uint64_t ka = 0, kb = 0, kBodyA = 0, kBodyB = 0;
        bool operator<(const Contact& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
        bool sameBodies(const Contact& o) const { return kBodyA == o.kBodyA && kBodyB == o.kBodyB; }
    };
    struct Event {
        Contact contact;
        bool enter;
    };

    explicit Impl(Engine& e) : engine(e) {}

    // The colliders of active objects in hierarchy order, with their bodies. Kept until the
    // hierarchy changes: looking for colliders among every component each frame costs more than
    // the contact tests.
    struct Known {
        Collider* collider;
        Object* object;  // the collider's own
        Object* bodyObject;
    };
    const std::vector<Known>& knownColliders() {
        if (knownVersion != engine.hierarchyVersion()) {
            known.clear();
            engine.forEachActiveObject([this](Object& o) {
                for (std::size_t i = 0; i < o.componentCount(); ++i)
                    if (auto* c = dynamic_cast<Collider*>(o.component(i))) {
                        Body* body = c->body();
                        known.push_back({c, &o, body ? &body->object() : nullptr});
                    }
            });
            knownVersion = engine.hierarchyVersion();
        }
        return known;
    }
    // Every collider taking part, in hierarchy order.
    template <class F>
    void forEachLive(F&& f) {
        for (const Known& k : knownColliders())
            if (takesPart(*k.collider)) f(*k.collider, k.bodyObject);
    }

    static Contact makeContact(const Entry& x, const Entry& y) {
        auto bodyKey = [](Object* o) { return o ? key(o->refId()) : 0; };
        Contact c{x.collider,
                  y.collider,
                  x.bodyObject,
                  y.bodyObject,
                  key(x.collider->refId()),
                  key(y.collider->refId()),
                  bodyKey(x.bodyObject),
                  bodyKey(y.bodyObject)};
        if (c.ka > c.kb) {
            std::swap(c.a, c.b);
            std::swap(c.bodyA, c.bodyB);
            std::swap(c.ka, c.kb);
            std::swap(c.kBodyA, c.kBodyB);
        }
        return c;
    }

    static void deliver(const Contact& c, bool enter) {
        deliverSide(c.a, c.bodyA, c.b, enter);
        deliverSide(c.b, c.bodyB, c.a, enter);
    }

    // One entry per known collider, in the known order; those not taking part are marked.
    void gather() {
        const std::vector<Known>& list = knownColliders();
        entries.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Colliders and their objects lie scattered on the heap: ask for them a few steps ahead.
            if (i + 8 < list.size()) {
                prefetch(list[i + 8].collider);
                list[i + 8].object->prefetchPlacement();
            }
            Entry& e = entries[i];
            e.live = takesPart(*list[i].collider);
            if (!e.live) continue;
            Collider& c = *list[i].collider;
            e.collider = &c;
            e.bodyObject = list[i].bodyObject;
            e.shape = c.worldShape();
            const Rect r = bounds(e.shape);
            // Pad by the overlap slack so the broad phase never drops a pair the exact test accepts.
            e.minX = r.min.x - kGeometryEpsilon;
            e.maxX = r.max().x + kGeometryEpsilon;
            e.minY = r.min.y - kGeometryEpsilon;
            e.maxY = r.max().y + kGeometryEpsilon;
            // A broken placement (NaN) would break the sort's ordering; such a collider touches nothing.
            e.live = std::isfinite(e.minX) && std::isfinite(e.maxX) && std::isfinite(e.minY) &&
                     std::isfinite(e.maxY);
        }
    }

    // The entries by left edge, those not taking part last. Colliders move little between frames,
    // so last frame's order is nearly right: an insertion sort from it costs about one pass. A new
    // collider list starts from a full sort, as does a frame where too much moved.
    void sortByLeftEdge() {
        auto keyOf = [this](std::uint32_t i) {
            return entries[i].live ? entries[i].minX : std::numeric_limits<float>::infinity();
        };
        auto fullSort = [&] {
            std::sort(order.begin(), order.end(),
                      [&](std::uint32_t l, std::uint32_t r) { return keyOf(l) < keyOf(r); });
        };
        if (orderVersion != knownVersion || order.size() != entries.size()) {
            order.resize(entries.size());
            for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
            orderVersion = knownVersion;
            fullSort();
            return;
        }
        std::size_t budget = 8 * order.size() + 64;
        for (std::size_t i = 1; i < order.size(); ++i) {
            const std::uint32_t moving = order[i];
            const float k = keyOf(moving);
            std::size_t j = i;
            for (; j > 0 && keyOf(order[j - 1]) > k; --j) order[j] = order[j - 1];
            order[j] = moving;
            if ((budget -= std::min(budget, i - j)) == 0) return fullSort();
        }
    }

    void test(const Entry& a, const Entry& b) {
        if (a.bodyObject == b.bodyObject) return;  // one body, or two static colliders
        if (b.minY > a.maxY || a.minY > b.maxY) return;
        if (!overlaps(a.shape, b.shape)) return;
        touching.push_back(makeContact(a, b));
    }

    // Drops from `open` the entries that end left of `x`.
    void closeBefore(std::vector<const Entry*>& open, float x) {
        std::erase_if(open, [x](const Entry* e) { return e->maxX < x; });
    }

    // Sort by left edge and sweep, keeping the moving and the static colliders whose x spans are
    // open apart: two static colliders never touch, so a pile of them (stacked pages of cells)
    // costs nothing until something that moves comes over it.
    void findTouching() {
        sortByLeftEdge();
        touching.clear();
        openMoving.clear();
        openStatic.clear();
        for (std::uint32_t i : order) {
            const Entry& e = entries[i];
            if (!e.live) break;  // the rest take no part either
            closeBefore(openMoving, e.minX);
            for (const Entry* m : openMoving) test(*m, e);
            if (e.bodyObject) {
                closeBefore(openStatic, e.minX);
                for (const Entry* st : openStatic) test(*st, e);
                openMoving.push_back(&e);
            } else {
                openStatic.push_back(&e);
            }
        }
        std::sort(touching.begin(), touching.end());
    }

    // Exits first, so an item moved from one slot to the next leaves before it arrives. A pair
    // that changed bodies while touching ends for the old ones and begins for the new.
    void diff() {
        events.clear();
        enters.clear();
        std::size_t i = 0, j = 0;
        while (i < contacts.size() || j < touching.size()) {
            if (j == touching.size() || (i < contacts.size() && contacts[i] < touching[j])) {
                events.push_back({contacts[i++], false});
            } else if (i == contacts.size() || touching[j] < contacts[i]) {
                enters.push_back({touching[j++], true});
            } else {
                if (!contacts[i].sameBodies(touching[j])) {
                    events.push_back({contacts[i], false});
                    enters.push_back({touching[j], true});
                }
                ++i, ++j;
            }
        }
        events.insert(events.end(), enters.begin(), enters.end());
        contacts.swap(touching);
    }

    Engine& engine;
    // Reused every frame.
    std::vector<Known> known;
    std::uint64_t knownVersion = ~std::uint64_t(0);
    std::vector<Entry> entries;
    std::vector<std::uint32_t> order;  // entries by left edge, kept from the last step
    std::uint64_t orderVersion = ~std::uint64_t(0);
    std::vector<const Entry*> openMoving, openStatic;  // the sweep's open x spans
    std::vector<Contact> contacts;  // touching after the last step, sorted
    std::vector<Contact> touching;  // this step's, before it becomes `contacts`
    std::vector<Event> events, enters;
};

Physics::Physics(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

Physics::~Physics() = default;

void Physics::step() {
    Impl& m = *impl_;
    m.gather();
    m.findTouching();
    m.diff();
    // Everything was decided above; callbacks can now change the world without upsetting the walk.
    for (const Impl::Event& e : m.events) Impl::deliver(e.contact, e.enter);
}

void Physics::colliderDestroyed(Collider& collider) {
    Impl& m = *impl_;
    if (m.contacts.empty()) return;
    std::uint64_t k = key(collider.refId());
    // Rare and re-entrant (an exit callback may destroy more at once), so a local list.
    std::vector<Impl::Contact> ended;
    std::erase_if(m.contacts, [&](const Impl::Contact& c) {
        if (c.ka != k && c.kb != k) return false;
        ended.push_back(c);
        return true;
    });
    for (const Impl::Contact& c : ended) Impl::deliver(c, false);
}

std::size_t Physics::contactCount() const {
    return impl_->contacts.size();
}

Collider* Physics::overlapPoint(Vec2 world, LayerMask mask) const {
    Collider* found = nullptr;
    impl_->forEachLive([&](Collider& c, Object*) {
        if (!found && inMask(mask, c.layer()) && c.overlapPoint(world)) found = &c;
    });
    return found;
}

std::optional<PhysicsHit> Physics::raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                           LayerMask mask) const {
    std::optional<PhysicsHit> best;
    impl_->forEachLive([&](Collider& c, Object*) {
        if (!inMask(mask, c.layer())) return;
        auto hit = platform::raycast(c.worldShape(), origin, direction, maxDistance);
        if (hit && (!best || hit->distance < best->distance))
            best = PhysicsHit{&c, hit->point, hit->normal, hit->distance};
    });
    return best;
}

std::optional<PhysicsHit> Physics::linecast(Vec2 from, Vec2 to, LayerMask mask) const {
    std::optional<PhysicsHit> best;
    impl_->forEachLive([&](Collider& c, Object*) {
        if (!inMask(mask, c.layer())) return;
        auto hit = platform::linecast(c.worldShape(), from, to);
        if (hit && (!best || hit->distance < best->distance))
            best = PhysicsHit{&c, hit->point, hit->normal, hit->distance};
    });
    return best;
}

}  // namespace platform
