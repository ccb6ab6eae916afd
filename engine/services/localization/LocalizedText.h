#pragma once
// Keeps the engine::Text on the same object showing the translation of `term`: set when the
// object is shown and again whenever the current language changes while it is shown.
//
//   auto& caption = label.AddComponent<engine::LocalizedText>();
//   caption.SetTerm("Level");
//   caption.format = [](const std::string& level) { return level + " 07"; };
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/services/localization/Localization.h"

namespace engine {

class LocalizedText : public Component {
 public:
  std::string term;
  TranslationOptions options;
  // Turns the translation into the text shown (numbers, punctuation); unset: as it is.
  std::function<std::string(const std::string& translation)> format;

  // Sets the term and shows its translation at once when the object is shown.
  void SetTerm(std::string_view key);
  // Writes the translation (through `format`) into the object's Text.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLanguageChanged(const std::string& language);
};

}  // namespace engine
