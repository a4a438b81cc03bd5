/*
 * Hands out and takes back copies of one template. The lists instances and isFree run in parallel:
 * the same index means the same copy, so both must change together. objectsNumber is the size Fill
 * works towards; Get raises it by one when nothing is free, and Forget lowers it when a copy is
 * destroyed.
 */
#include "game/core/PoolController.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/Templates.h"
#include "game/core/Core.h"

// Rides on every pooled instance and tells its pool when the instance is destroyed, so that the
// pool never keeps a pointer to a freed object.
class PooledInstance : public engine::Component {
 public:
  // Cleared by the pool's OnDestroy, so an instance that outlives its pool does not call into a
  // freed object.
  PoolController* pool = nullptr;

 protected:
  void OnDestroy() override {
    if (pool) pool->Forget(&GetNode());
  }
};

void PoolController::Init(const std::string& templateName, int number) {
  template_ = templateName;
  objectsNumber = std::max(number, 0);
  Fill();
}

bool PoolController::Fill() {
  while (static_cast<int>(instances.size()) < objectsNumber) {
    std::unique_ptr<engine::Node> copy = engine::Templates::Build(template_);
    if (!copy) {
      engine::Log::Error("[Core] the pool " + template_ + " cannot build its template");
      // The target drops back to the copies really held, because Get counts down from
      // objectsNumber - 1 into isFree. With 3 copies and a failed fourth, it returns from 4 to 3.
      objectsNumber = static_cast<int>(instances.size());
      return false;
    }
    engine::Node* instance = GetNode().AddChild(std::move(copy));
    instance->AddComponent<PooledInstance>()->pool = this;
    instance->SetActive(false);
    instance->SetName(template_);
    // The node tree owns the copy; this plain pointer stays valid until Forget removes it.
    instances.push_back(instance);
    isFree.push_back(true);
  }
  return true;
}

engine::Node* PoolController::Get(engine::Node* parent) {
  auto take = [this]() -> int {
    // Searches from the top: with isFree {true, true, false} it picks index 1.
    for (int i = objectsNumber - 1; i >= 0; --i)
      if (isFree[static_cast<size_t>(i)]) return i;
    return -1;
  };
  int index = take();
  if (index < 0) {
    ++objectsNumber;
    if (!Fill()) return nullptr;
    index = take();
    if (index < 0) return nullptr;
  }
  engine::Node* instance = instances[static_cast<size_t>(index)];
  instance->SetParent(parent);
  instance->SetActive(true);
  isFree[static_cast<size_t>(index)] = false;
  return instance;
}

void PoolController::Return(engine::Node* instance) {
  int index = IndexOf(instance);
  // A node from elsewhere is logged and left as it was, neither moved nor deactivated.
  if (index < 0) {
    engine::Log::Error("[Core] " + instance->Name() + " does not belong to the pool " + template_);
    return;
  }
  isFree[static_cast<size_t>(index)] = true;
  instance->SetParent(&GetNode());
  instance->SetActive(false);
}

size_t PoolController::FreeCount() const {
  return static_cast<size_t>(std::count(isFree.begin(), isFree.end(), true));
}

int PoolController::IndexOf(const engine::Node* instance) const {
  auto it = std::find(instances.begin(), instances.end(), instance);
  return it == instances.end() ? -1 : static_cast<int>(it - instances.begin());
}

void PoolController::Forget(const engine::Node* instance) {
  if (destroyed_) return;
  int index = IndexOf(instance);
  if (index < 0) return;
  // Later copies move down one index, so an index must not be kept across a destruction.
  instances.erase(instances.begin() + index);
  isFree.erase(isFree.begin() + index);
  --objectsNumber;
}

void PoolController::OnDestroy() {
  destroyed_ = true;
  for (engine::Node* instance : instances)
    if (auto* tracker = instance->GetComponent<PooledInstance>()) tracker->pool = nullptr;
  Core::ForgetPool(this);
}
