// The engine's physics service: transform sync around each fixed step and event delivery to listeners.
#include "engine/physics/physics_2d.h"

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Component pointers are kept in two vectors indexed by the world's slot index, with null in
// unused slots, so an id from an event leads straight to its component. FixedStep runs in a fixed
// order: push transforms and shapes into the world, step it, pull body positions back, then
// dispatch the step's events. Each event is offered to both colliders' objects through Deliver,
// which resolves the receiving collider and calls the listeners on its object.
template <class T>
void PutAt(std::vector<T*>& list, uint32_t index, T* value) {
  if (index >= list.size()) list.resize(index + 1, nullptr);
  list[index] = value;
}

template <class T>
void ClearAt(std::vector<T*>& list, uint32_t index, T* value) {
  // The slot is cleared only while it still holds this component, so a late Unregister cannot
  // remove one that has since taken the same slot.
  if (index < list.size() && list[index] == value) list[index] = nullptr;
}

}  // namespace

Physics2D::Physics2D(Engine& engine) : engine_(engine) {
  // The hook captures this, so the service must stay at one address for as long as the engine may
  // call it.
  engine_.OnAfterFixedStep([this](Engine& e) { FixedStep(e.time().fixedDeltaTime); });
}

void Physics2D::Register(Collider2D* collider) { PutAt(colliders_, collider->id().index, collider); }
void Physics2D::Unregister(Collider2D* collider) { ClearAt(colliders_, collider->id().index, collider); }
void Physics2D::Register(Rigidbody2D* body) { PutAt(bodies_, body->id().index, body); }
void Physics2D::Unregister(Rigidbody2D* body) { ClearAt(bodies_, body->id().index, body); }

Collider2D* Physics2D::FindCollider(ColliderId id) const {
  if (id.index >= colliders_.size()) return nullptr;
  Collider2D* c = colliders_[id.index];
  // Comparing the whole id, generation included, rejects an old id whose slot now belongs to a
  // newer collider.
  return c && c->id() == id ? c : nullptr;
}

void Physics2D::SyncTransforms() {
  // Bodies first: a teleported body carries its collider before shapes are checked.
  for (Rigidbody2D* body : bodies_) {
    if (body) body->PushTransform(world_);
  }
  for (Collider2D* collider : colliders_) {
    if (collider && collider->IsActiveAndEnabled()) collider->Sync(world_);
  }
}

void Physics2D::FixedStep(float dt) {
  SyncTransforms();
  world_.Step(dt);
  // Positions are pulled before Dispatch so that listeners see transforms as they are after the
  // step.
  for (Rigidbody2D* body : bodies_) {
    if (body) body->PullTransform(world_);
  }
  Dispatch();
}

void Physics2D::Dispatch() {
  // Listeners may make or destroy colliders, but only Step refills these lists.
  for (const TriggerEvent& e : world_.TriggerExitEvents()) DeliverTrigger(e, false);
  for (const TriggerEvent& e : world_.TriggerEnterEvents()) DeliverTrigger(e, true);
  for (const ContactEvent& e : world_.ContactEvents()) DeliverContact(e);
}

template <class Info, class Call>
void Physics2D::Deliver(ColliderId own, Info info, Call&& call) {
  // Looked up at delivery time, because a listener called earlier in this dispatch may have
  // destroyed the collider.
  Collider2D* collider = FindCollider(own);
  if (!collider) return;
  GameObject& object = collider->gameObject();
  if (object.destroyRequested() || !object.activeInHierarchy()) return;
  info.collider = collider;
  // A snapshot: a listener may add components to its object.
  std::vector<PhysicsListener*> listeners;
  // Taking the scratch buffer by swap reuses its capacity, while a nested Deliver would find an
  // empty vector instead of overwriting this snapshot. The swap after the loop hands the capacity
  // back.
  listeners.swap(scratchListeners_);
  listeners.clear();
  for (const auto& component : object.components()) {
    auto* listener = dynamic_cast<PhysicsListener*>(component.get());
    if (listener && component->IsActiveAndEnabled()) listeners.push_back(listener);
  }
  for (PhysicsListener* listener : listeners) call(*listener, info);
  listeners.swap(scratchListeners_);
}

void Physics2D::DeliverTrigger(const TriggerEvent& e, bool enter) {
  auto call = [enter](PhysicsListener& l, const TriggerInfo2D& info) {
    enter ? l.OnTriggerEnter2D(info) : l.OnTriggerExit2D(info);
  };
  Deliver(e.trigger,
          TriggerInfo2D{.otherId = e.other, .other = ObjectHandle::Unpack(e.otherUserData),
                        .otherCollider = FindCollider(e.other)},
          call);
  // These arguments are evaluated after the trigger side's listeners have run, so otherCollider is
  // null if one of them destroyed the trigger.
  Deliver(e.other,
          TriggerInfo2D{.otherId = e.trigger, .other = ObjectHandle::Unpack(e.triggerUserData),
                        .otherCollider = FindCollider(e.trigger)},
          call);
}

void Physics2D::DeliverContact(const ContactEvent& e) {
  auto call = [](PhysicsListener& l, const ContactInfo2D& info) { l.OnContact2D(info); };
  Deliver(e.bodyCollider,
          ContactInfo2D{.otherId = e.other, .other = ObjectHandle::Unpack(e.otherUserData),
                        .otherCollider = FindCollider(e.other), .point = e.point, .normal = e.normal},
          call);
  // The event's normal points towards the body, so the other side gets it reversed: (0, 1) for the
  // body becomes (0, -1) here.
  Deliver(e.other,
          ContactInfo2D{.otherId = e.bodyCollider, .other = ObjectHandle::Unpack(e.bodyUserData),
                        .otherCollider = FindCollider(e.bodyCollider), .point = e.point, .normal = -e.normal},
          call);
}

}  // namespace engine
