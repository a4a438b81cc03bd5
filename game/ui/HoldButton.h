#pragma once
// HoldButton: a button that reports the finger going down and coming up (the slot machine's
// spin button spins while it is held). A cancelled press or the button going away counts as up.
#include <functional>

#include "engine/ui/Button.h"

class HoldButton : public engine::Button {
 public:
  std::function<void()> onDown;
  std::function<void()> onUp;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerCancel(const engine::PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  bool held_ = false;
  void Release();
};
