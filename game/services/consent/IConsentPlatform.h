#pragma once
// The consent platform the flow talks to: it is asked to update its consent information, keeps
// a consent status (0 unknown, 1 not required, 2 required, 3 obtained) and a privacy-options
// requirement (0 unknown, 1 not required, 2 required), loads and shows its consent form and its
// privacy-options form, and stores the player's per-purpose answer where the analytics bridge
// reads it. Every callback runs on the main loop; an error is given as its message.
#include <functional>
#include <optional>
#include <string>

class IConsentPlatform {
 public:
  using Done = std::function<void(std::optional<std::string> error)>;
  virtual ~IConsentPlatform() = default;

  virtual void RequestConsentInfoUpdate(Done done) = 0;
  virtual int ConsentStatus() const = 0;
  virtual int PrivacyOptionsRequirementStatus() const = 0;
  virtual void LoadConsentForm(Done loaded) = 0;
  virtual void ShowConsentForm(Done closed) = 0;
  virtual void ShowPrivacyOptionsForm(Done closed) = 0;
  virtual void ResetConsent() = 0;
  // A form of the platform is on screen, waiting for the player.
  virtual bool IsFormShown() const = 0;
};
