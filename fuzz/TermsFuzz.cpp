// content/localization/terms.tsv: the terms table.
#include <string>

#include "engine/services/localization/LocalizationTable.h"
#include "fuzz/FuzzSupport.h"

// Parses each input as a terms table and checks that an accepted one has at least one language and
// a cell without NUL bytes for every term in every language.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Result<engine::LocalizationTable> table =
      engine::LocalizationTable::Parse(fuzz::Text(data, size), "terms.tsv");
  if (!table) {
    fuzz::CheckMessage(table.Error(), "terms.tsv");
    return 0;
  }
  fuzz::Check(!table->Languages().empty(), "a table without languages");
  for (const std::string& term : table->Terms()) {
    for (std::size_t language = 0; language < table->Languages().size(); ++language) {
      const std::string* cell = table->Find(term, language);
      // Check aborts on a null cell, so the next line may dereference it.
      fuzz::Check(cell != nullptr, "a term without a cell in every language", term);
      fuzz::Check(cell->find('\0') == std::string::npos, "a NUL byte in a cell", term);
    }
  }
  return 0;
}
