#pragma once
// Templates are builder functions: "clone the template" builds a fresh node tree. The tree comes
// back detached and inactive to the lifecycle; Awake and OnEnable run when it is added to a scene.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Templates {
 public:
  using Builder = std::function<std::unique_ptr<Node>()>;
  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  // Builds the named template; the root node carries the template's name. Unknown: nullptr and
  // an error line.
  static std::unique_ptr<Node> Build(const std::string& name);
  // Builds and adds under parent (nullptr: the top of the current scene).
  static Node* Instantiate(const std::string& name, Node* parent);
  static void Clear();
};

}  // namespace engine
