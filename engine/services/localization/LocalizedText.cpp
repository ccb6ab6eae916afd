/*
 * Writes the translation of a term into the Text on the same object. OnEnable subscribes to
 * language changes and refreshes, which also catches up on terms or languages changed while the
 * object was hidden. OnDisable ends the subscription.
 */
#include "engine/services/localization/LocalizedText.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace engine {

void LocalizedText::SetTerm(std::string_view key) {
  term = key;
  if (IsActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
  Text* text = GetObject().GetComponent<Text>();
  if (text == nullptr) {
    log::Warn("LocalizedText on \"", GetObject().name, "\": the object has no Text");
    return;
  }
  // No term yet (the component was just added): nothing to look up.
  const std::string translation = term.empty() ? std::string() : Localization::Main().GetTranslation(term, options);
  // `format` also runs on the empty text of an unset term, so a callback must accept an empty
  // string.
  text->text = format ? format(translation) : translation;
}

void LocalizedText::OnEnable() {
  Localization::Main().onLanguageChanged.Add(this, &LocalizedText::OnLanguageChanged);
  Refresh();
}

void LocalizedText::OnDisable() {
  Localization::Main().onLanguageChanged.Remove(this, &LocalizedText::OnLanguageChanged);
}

void LocalizedText::OnLanguageChanged(const std::string& /*language*/) { Refresh(); }

}  // namespace engine
