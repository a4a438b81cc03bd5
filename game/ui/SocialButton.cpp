/*
 * Handles a press on a social link: report it, pay a reward that can be taken once, then open the
 * page after a delay. Awake connects the press to OnClick, while OnEnable rearms the button and
 * decides whether it is visible. The clicked flag lets one press through per enabling, and the
 * player's timers remember across presses whether the reward was taken.
 */
#include "game/ui/SocialButton.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/io/OpenUrl.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/services/localization/Localization.h"
#include "game/services/localization/PseudoLanguage.h"
#include "game/state/AuthManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIText.h"

namespace {

// Returns an empty string when the settings are not loaded or the network is None; OnClick then
// opens nothing.
std::string PageOf(SocialButton::SocialNetworkType type) {
  if (Core::GameSettings == nullptr) return {};
  const LinksSettings& links = Core::GameSettings->Links;
  switch (type) {
    case SocialButton::SocialNetworkType::VK:
      return links.vk;
    case SocialButton::SocialNetworkType::FB:
      return links.fb;
    case SocialButton::SocialNetworkType::Instagram:
      return links.instagram;
    case SocialButton::SocialNetworkType::Line:
      return links.line;
    case SocialButton::SocialNetworkType::Naver:
      return links.naver;
    case SocialButton::SocialNetworkType::None:
      break;
  }
  return {};
}

}  // namespace

const char* SocialButton::NetworkName(SocialNetworkType type) {
  switch (type) {
    case SocialNetworkType::VK:
      return "VK";
    case SocialNetworkType::FB:
      return "FB";
    case SocialNetworkType::Instagram:
      return "Instagram";
    case SocialNetworkType::Line:
      return "Line";
    case SocialNetworkType::Naver:
      return "Naver";
    case SocialNetworkType::None:
      break;
  }
  return "None";
}

// The match is exact and case-sensitive, so "vk" gives None.
SocialButton::SocialNetworkType SocialButton::NetworkNamed(const std::string& name) {
  for (auto t : {SocialNetworkType::VK, SocialNetworkType::FB, SocialNetworkType::Instagram,
                 SocialNetworkType::Line, SocialNetworkType::Naver})
    if (name == NetworkName(t)) return t;
  return SocialNetworkType::None;
}

bool SocialButton::ShownInCurrentLanguage() const {
  // The wildcard is tested first, so such a button shows even when no localization is available.
  if (std::find(langs.begin(), langs.end(), "*") != langs.end()) return true;
  const Localization* l = UIText::Current();
  if (l == nullptr) return false;
  const std::string current(PseudoLanguageName(l->CurrentLang()));
  return std::find(langs.begin(), langs.end(), current) != langs.end();
}

void SocialButton::Awake() {
  // The flag is set only once a button has been found, so a repeated Awake can still connect it
  // but never adds a second handler.
  if (wired_) return;
  if (auto* button = GetNode().GetComponent<engine::Button>()) {
    wired_ = true;
    button->onClick.Add([this] { OnClick(); });
  }
}

void SocialButton::OnEnable() {
  clicked = false;
  // The language is checked only on enabling. Without a localization the node keeps its active
  // state.
  if (UIText::Current() != nullptr) GetNode().SetActive(ShownInCurrentLanguage());
}

void SocialButton::OnClick() {
  if (clicked) return;
  clicked = true;
  UIBase* window = GetNode().GetComponentInParent<UIBase>();
  UIHooks::Get().CallSendSocialLink(NetworkName(network),
                                    window ? window->GetNode().Name() : "unknown");
  onClicked.Raise();

  PlayerData& player = StateServices::Player();
  PlayerTimers& t = player.Timers;
  // Instagram has a flag of its own and the other networks share one: after a paid VK visit, FB
  // pays nothing.
  const bool photo = network == SocialNetworkType::Instagram;
  const bool taken = photo ? t.IsInstagramRewardTaken() : t.IsSocialRewardTaken();
  // A bonus of 0 leaves the flag untouched. The flush comes after both the flag and the gems are
  // set, so the save holds them together.
  if (hardMoneyBonus > 0 && !taken && player.Initialized) {
    if (photo)
      t.ir = 1;
    else
      t.ts = 1;
    player.AddMoney(MoneyType::Hard, BigInt(hardMoneyBonus));
    if (Core::Auth) Core::Auth->Flush();
    engine::Log::Info(std::string("social: the ") + NetworkName(network) + " reward is paid");
  }
  const std::string page = PageOf(network);
  if (page.empty()) return;
  // The page is captured by value and the button is not captured, so the delayed call does not
  // depend on the button still existing.
  Core::WaitBefore(kOpenDelay, [page] {
    if (!engine::OpenUrl(page)) engine::Log::Warning("social: the page could not be opened");
  });
}
