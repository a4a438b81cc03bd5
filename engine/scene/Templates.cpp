/*
 * Keeps a process-wide map from names to builder functions and turns an entry into a node tree on
 * request. Instantiate relies on Build, then passes ownership to the parent or to the current
 * scene.
 */
#include "engine/scene/Templates.h"

#include <map>

#include "engine/io/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
// A function-local static is constructed on first use, so registration works even during static
// initialisation.
std::map<std::string, Templates::Builder>& Registry() {
  static std::map<std::string, Templates::Builder> r;
  return r;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool Templates::Has(const std::string& name) { return Registry().count(name) > 0; }

std::unique_ptr<Node> Templates::Build(const std::string& name) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("no template named '" + name + "'");
    return nullptr;
  }
  auto node = it->second();
  if (node) node->SetName(name);
  return node;
}

Node* Templates::Instantiate(const std::string& name, Node* parent) {
  auto node = Build(name);
  if (!node) return nullptr;
  if (parent) return parent->AddChild(std::move(node));
  SceneManager* s = SceneManager::Current();
  // With no current scene, the built tree is destroyed on return.
  return s ? s->AddNode(std::move(node)) : nullptr;
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
