#include "game/GameWiring.h"

#include "engine/io/Log.h"
#include "game/core/Core.h"
#include "game/services/localization/Localization.h"
#include "game/services/localization/TranslateByKey.h"

void WireGame(const GameOptions& options) {
  if (!options.forcedLanguage.empty()) Localization::ForceLanguageCode(options.forcedLanguage);

  Core::Slots.createLocalizator = [] {
    // Localization lives as long as the process, like every manager of Core.
    static Localization localization;
    Core::Localizator = &localization;
    localization.Init();
    TranslateByKey::SetLocalizationSource([] { return Core::Localizator; });
  };
}
