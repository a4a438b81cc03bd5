#pragma once
// One window of the interface scene, as the scene data file "Scenes/Preload" lists it: which
// class it is, how it shows and whether the back key closes it, plus the look of the plain
// windows of later work (their title key, icon and whether they cover the whole screen), and
// what a list window lists.
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

struct WindowEntry {
  std::string field;      // the window manager's field ("creatures")
  std::string className;  // "UICreatures"
  AnimationType animType = AnimationType::Simple;
  bool instaShow = false;
  bool hideWithBackButton = false;
  bool fullScreen = false;
  bool popupSound = false;
  std::string title;  // localization key
  std::string icon;   // picture reference ("emoji:🎰")
  // What a list window lists, in order: the upgrade kinds of an upgrades window
  // ("BubbleTime"), the product ids of the shop ("coins_small").
  std::vector<std::string> items;
};

// The scene data: the windows in the order they are built, which is also their drawing order
// (later windows lie over earlier ones) and the back key's order (the last open one closes).
struct InterfaceSceneData {
  static constexpr const char* ResourcePath = "Scenes/Preload";
  std::vector<WindowEntry> windows;

  // Reads the scene data text. A broken file throws std::runtime_error naming the entry and
  // the field; the interface cannot be built without it.
  static InterfaceSceneData Parse(const std::string& text);
  // Reads "Scenes/Preload" through the content's resources.
  static InterfaceSceneData Load();
};
