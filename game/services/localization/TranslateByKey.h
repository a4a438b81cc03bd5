#pragma once
// TranslateByKey: puts the text of a fixed key on a label, once. Scene builders add it to a node
// that carries a label, set `key`, and give it the label's text setter. When the node starts it
// waits, frame by frame, until the game's localization exists, then writes Get(key) and is done;
// it does not follow a later change of language (the language is chosen once, at start).
//
// Where the localization lives is the start-up's business: it installs a source once with
// SetLocalizationSource (answering nullptr until the localization is created). A component
// can also be given its own source, which tests use.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

class Localization;

class TranslateByKey : public engine::Component {
 public:
  using TextSetter = std::function<void(const std::string& text)>;
  using LocalizationSource = std::function<const Localization*()>;

  TranslateByKey() = default;
  TranslateByKey(std::string key, TextSetter setText)
      : key(std::move(key)), setText(std::move(setText)) {}

  // The text's key, set when the scene is built.
  std::string key;
  // Writes the label's text.
  TextSetter setText;
  // This component's own source; when empty the shared source is asked.
  LocalizationSource source;

  // The shared source of every TranslateByKey (the start-up points it at its localization).
  static void SetLocalizationSource(LocalizationSource source);

  // True once the text has been written.
  bool Translated() const { return translated_; }

 protected:
  void Start() override { TryTranslate(); }
  void Update() override {
    if (!translated_) TryTranslate();
  }

 private:
  void TryTranslate();

  bool translated_ = false;
};
