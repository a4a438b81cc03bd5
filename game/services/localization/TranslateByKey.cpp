/*
 * Finds the localization through the component's own source or the process-wide one, and writes
 * the text once.
 */
#include "game/services/localization/TranslateByKey.h"

#include <utility>

#include "game/services/localization/Localization.h"

namespace {

TranslateByKey::LocalizationSource& SharedSource() {
  static TranslateByKey::LocalizationSource source;
  return source;
}

}  // namespace

void TranslateByKey::SetLocalizationSource(LocalizationSource source) {
  SharedSource() = std::move(source);
}

void TranslateByKey::TryTranslate() {
  const LocalizationSource& from = source ? source : SharedSource();
  const Localization* localization = from ? from() : nullptr;
  if (localization == nullptr) return;
  // Set even when there is no setter, so such a component also counts as done and stops retrying.
  translated_ = true;
  if (setText) setText(localization->Get(key));
}
