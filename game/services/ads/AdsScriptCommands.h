#pragma once
// The script commands of the ad layer, for scenarios that play every way an ad can go:
//
//   ads-next KIND OUTCOME     forces the next load or show of rewarded|interstitial:
//                             fill, nofill, loadfail (loads); watch, skip, click, late-reward,
//                             duplicate-reward, showfail (shows)
//   ads-close                 the player's tap on the house ad's close button
//   ads-click                 the player's tap on the advertised game
//   remote-ads-config KEY=VALUE...   the server's remote settings answer with an ads config of
//                             these fields (whole numbers, else texts)
//   assert ads-showing KIND|none   which kind of house ad is on screen
//   assert ads-ready KIND     the kind has an ad loaded
void RegisterAdsScriptCommands();
