#pragma once
// Plugs the interface into Core's start-up: the Preload scene's content (BuildInterface), and
// the slots of the window manager: step 4 finds UICore, stores it as Core.UI, pre-initialises it
// and sets state Loading; step 5.7 initialises the windows; step 6 completes the loading bar;
// step 7 sets state Game. It also tells the player state which screen is up and whether the UI
// is still loading. Slots and scene contents already filled by someone else are left alone.
//
// Until the localization module plugs itself in, the localization slot (step 1) is filled here
// too: the text table is read, the language is the one forced with --lang
// (Localization::ForceLanguageCode) or the device's, and labels translate through it.
void InstallUIIntoCore();
