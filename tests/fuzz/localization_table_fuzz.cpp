// The localization table parser on arbitrary bytes: it must never crash, and what it keeps must
// follow the table's rules whatever the input.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "game/services/localization/Localization.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetPrintEnabled(false);
    return true;
  }();
  (void)quiet;

  const std::string text(reinterpret_cast<const char*>(data), size);
  Localization loc([&text](const std::string&) -> std::optional<std::string> { return text; });
  bool called = false;
  loc.Load(Localization::TablePath, [&called] { called = true; });
  Check(called && loc.Loaded());

  size_t lines = 0;
  for (char c : text) lines += c == '\n';

  std::string firstKey;
  for (PseudoLanguage lang : loc.Languages()) {
    const LangData* table = loc.Table(lang);
    Check(table != nullptr && table->sysLang == lang && table->index == loc.GetIndex(lang));
    Check(table->cues.size() <= lines);
    for (const auto& [key, cue] : table->cues) {
      Check(!key.empty() && key == cue.key);
      Check(key.find('\t') == std::string::npos && cue.value.find('\t') == std::string::npos);
      Check(cue.value.find("<newline>") == std::string::npos);
      if (firstKey.empty()) firstKey = key;
    }
  }
  // A language later in the order can only hold keys that every earlier one holds too: a line's
  // texts fill the columns from the first.
  for (size_t i = 1; i < loc.Languages().size(); ++i) {
    const LangData* prev = loc.Table(loc.Languages()[i - 1]);
    for (const auto& entry : loc.Table(loc.Languages()[i])->cues)
      Check(prev->cues.count(entry.first) == 1);
  }

  loc.InitLang(SystemLanguage::Thai);
  Check(loc.CurrentLang() == PseudoLanguage::Thai);
  if (!firstKey.empty() && loc.Has(firstKey)) {
    std::string filled = loc.Get(firstKey, {"a", "b", "c"});
    Check(filled.find(Localization::TAG) == std::string::npos);
  }
  loc.SetLanguage(PseudoLanguage::Russian);
  if (!firstKey.empty()) {
    Check(loc.Has(firstKey));
    std::string filled = loc.Get(firstKey, {"x"});
    Check(filled.find(Localization::TAG) == std::string::npos);
  }
  return 0;
}
