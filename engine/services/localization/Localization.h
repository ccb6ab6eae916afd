#pragma once
// Translations of the game's terms: one table per language, a current language, and a lookup
// that answers the empty text when the current language has no translation for a term.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localization {
 public:
  static Localization& Main();

  void SetTranslations(const std::string& language, std::map<std::string, std::string, std::less<>> terms);
  void SetCurrentLanguage(const std::string& language);
  std::string CurrentLanguage() const;
  std::vector<std::string> Languages() const;
  // The translation in the current language; empty when there is none.
  std::string GetTranslation(std::string_view term) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables_;
  std::string current_;
};

}  // namespace engine
