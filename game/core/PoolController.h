#pragma once
// PoolController: one pool of ready-made copies of a template (engine::Templates), so that the
// board's creatures, bubbles and effects are reused instead of built and destroyed all the time.
// The pool's object is named "pool___" + the template's name; its instances carry exactly the
// template's name, which is how Core::ReturnToPool finds their pool.
//
// Init(template, number) fills the pool with `number` inactive copies. Get takes the free
// instance with the highest index; when none is free the pool grows by exactly one copy and
// hands that one out. Return makes an instance free again, back under the pool and inactive.
//
// An instance that is destroyed while it is out (its scene was replaced) leaves the pool: it is
// dropped from the lists and objectsNumber goes down by one, so the pool never hands out a
// destroyed object and grows again, one at a time, when it runs short.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class PoolController : public engine::Component {
 public:
  static constexpr const char* kNamePrefix = "pool___";

  void Init(const std::string& templateName, int number);
  // The instance, child of parent (null: the top of the current scene), active and taken. Null
  // when the template cannot be built.
  engine::Node* Get(engine::Node* parent = nullptr);
  void Return(engine::Node* instance);

  const std::string& Template() const { return template_; }
  int ObjectsNumber() const { return objectsNumber; }
  size_t Count() const { return instances.size(); }
  engine::Node* InstanceAt(size_t i) const { return instances[i]; }
  bool IsFree(size_t i) const { return isFree[i]; }
  size_t FreeCount() const;

 protected:
  void OnDestroy() override;

 private:
  friend class PooledInstance;

  // Adds copies until the pool holds objectsNumber of them; false when the template failed.
  bool Fill();
  int IndexOf(const engine::Node* instance) const;
  void Forget(const engine::Node* instance);

  std::string template_;
  int objectsNumber = 0;
  std::vector<engine::Node*> instances;
  std::vector<bool> isFree;
  bool destroyed_ = false;
};
