#pragma once
// SocialButton: a button that takes the player to one of the game's pages on a social network
// and rewards the first visit with gems. It shows only in the interface languages it lists.
//
// A press (the first since the button was last enabled) reports the link, raises onClicked,
// pays the gems when the network's reward has not been taken yet, marking it taken (the photo
// network's flag or the other networks' one) and putting the save on the disk, and one second
// later opens the network's page from the settings asset in the browser. The gems come first:
// the browser may take the game to the background, or the player may never come back.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Event.h"

class SocialButton : public engine::Component {
 public:
  enum class SocialNetworkType { None = 0, VK = 1, FB = 2, Instagram = 3, Line = 4, Naver = 5 };
  static constexpr float kOpenDelay = 1.0f;

  int hardMoneyBonus = 0;
  // The interface languages (PseudoLanguage names, "Russian"), or "*" for every language.
  std::vector<std::string> langs;
  SocialNetworkType network = SocialNetworkType::None;
  Event<> onClicked{"SocialButton.onClicked"};
  bool clicked = false;

  void OnClick();
  // Whether the button shows in the current language.
  bool ShownInCurrentLanguage() const;
  static const char* NetworkName(SocialNetworkType type);
  // The network of a name ("VK", "FB", ...); None for any other.
  static SocialNetworkType NetworkNamed(const std::string& name);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool wired_ = false;
};
