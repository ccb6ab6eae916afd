#pragma once
// Texts the kit puts on screen: either already translated, or a localization term that a
// translator hook (set by the game) turns into the current language's text. Texts made from a
// term remember it (TermText), so Retranslate can refresh them when the language changes. The
// kit itself knows nothing of languages.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace kit {

struct Caption {
  Caption() = default;
  Caption(std::string shown) : text(std::move(shown)) {}  // NOLINT: plain text converts
  Caption(const char* shown) : text(shown) {}             // NOLINT
  static Caption Term(std::string term) {
    Caption caption;
    caption.term = std::move(term);
    return caption;
  }
  bool Empty() const { return text.empty() && term.empty(); }

  std::string text;  // shown as it is
  std::string term;  // when set: translated
};

using Translator = std::function<std::string(const std::string& term)>;
// The hook for terms; without one a term shows as itself.
void SetTranslator(Translator translator);
std::string Resolve(const Caption& caption);

// On a text object made from a term.
class TermText : public engine::Component {
 public:
  std::string term;
};

// Translates every text made from a term again (after a change of language).
void Retranslate(engine::World& world);

}  // namespace kit
