/*
 * Keeps one translator for the whole process and uses it both to resolve captions and to refresh
 * marked texts.
 */
#include "game/ui/Caption.h"

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace kit {
namespace {

// Built on first use, so it exists whenever SetTranslator is called.
Translator& CurrentTranslator() {
  static Translator translator;
  return translator;
}

}  // namespace

void SetTranslator(Translator translator) { CurrentTranslator() = std::move(translator); }

std::string Resolve(const Caption& caption) {
  // A term wins over plain text if both are set.
  if (caption.term.empty()) return caption.text;
  const Translator& translator = CurrentTranslator();
  return translator ? translator(caption.term) : caption.term;
}

void Retranslate(engine::World& world) {
  for (TermText* marker : world.FindObjectsOfType<TermText>(true)) {
    if (engine::Text* text = marker->GetObject().GetComponent<engine::Text>())
      text->text = Resolve(Caption::Term(marker->term));
  }
}

}  // namespace kit
