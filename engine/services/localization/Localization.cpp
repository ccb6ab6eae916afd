#include "engine/services/localization/Localization.h"

namespace engine {

Localization& Localization::Main() {
  static Localization localization;
  return localization;
}

void Localization::SetTranslations(const std::string& language, std::map<std::string, std::string, std::less<>> terms) {
  std::lock_guard lock(mutex_);
  tables_[language] = std::move(terms);
  if (current_.empty()) current_ = language;
}

void Localization::SetCurrentLanguage(const std::string& language) {
  std::lock_guard lock(mutex_);
  current_ = language;
}

std::string Localization::CurrentLanguage() const {
  std::lock_guard lock(mutex_);
  return current_;
}

std::vector<std::string> Localization::Languages() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [language, terms] : tables_) out.push_back(language);
  return out;
}

std::string Localization::GetTranslation(std::string_view term) const {
  std::lock_guard lock(mutex_);
  const auto table = tables_.find(current_);
  if (table == tables_.end()) return {};
  const auto found = table->second.find(term);
  return found == table->second.end() ? std::string() : found->second;
}

void Localization::Clear() {
  std::lock_guard lock(mutex_);
  tables_.clear();
  current_.clear();
}

}  // namespace engine
