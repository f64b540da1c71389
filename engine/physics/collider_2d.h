// Collider components: circle, box and edge shapes that follow their object's transform, layer and activity.
#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
class Physics2D;

// The collider exists from Awake to OnDestroy and takes part only while the
// component is enabled on an active object. Its layer is the object's layer
// and its user data the object's handle. A circle collider on an object with
// a Rigidbody2D rides on that body. Shape sizes are in the object's local
// units and follow its scale.
class Collider2D : public Component {
 public:
  ColliderId id() const { return id_; }
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider2D(Vec2 offset, bool isTrigger) : offset_(offset), isTrigger_(isTrigger) {}
  Physics2D& physics() const;
  virtual ColliderId CreateIn(PhysicsWorld& world, const ColliderDef& def) = 0;
  // Brings the world's shape in line with the transform; cheap when nothing moved.
  virtual void SyncShape(PhysicsWorld& world) = 0;

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  void Sync(PhysicsWorld& world);
  int ValidLayer() const;

  ColliderId id_;
  Vec2 offset_;
  bool isTrigger_;
  int layer_ = 0;      // the collider's layer in the world
  int seenLayer_ = 0;  // the object's layer when last looked at
};

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {}, bool isTrigger = false)
      : Collider2D(offset, isTrigger), radius_(radius) {}
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  // The radius in world units: the local radius times the larger scale axis.
  float WorldRadius() const;

 protected:
  ColliderId CreateIn(PhysicsWorld& world, const ColliderDef& def) override;
  void SyncShape(PhysicsWorld& world) override;

 private:
  float radius_;
};

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1, 1}, Vec2 offset = {}, bool isTrigger = false)
      : Collider2D(offset, isTrigger), size_(size) {}
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }

 protected:
  ColliderId CreateIn(PhysicsWorld& world, const ColliderDef& def) override;
  void SyncShape(PhysicsWorld& world) override;

 private:
  Vec2 HalfExtents() const;
  Vec2 size_;
};

class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D(Vec2 pointA, Vec2 pointB, bool isTrigger = false)
      : Collider2D({}, isTrigger), pointA_(pointA), pointB_(pointB) {}
  void SetPoints(Vec2 pointA, Vec2 pointB) {
    pointA_ = pointA;
    pointB_ = pointB;
  }

 protected:
  ColliderId CreateIn(PhysicsWorld& world, const ColliderDef& def) override;
  void SyncShape(PhysicsWorld& world) override;

 private:
  Vec2 pointA_, pointB_;  // local to the object, offset included
};

}  // namespace engine
