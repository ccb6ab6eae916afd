// The remote configuration endpoint's answer: its Retry-After header and its body. An input
// that starts with "Retry-After: " gives the header on that line and the body after it.
#include <chrono>
#include <string_view>

#include "engine/services/http/HttpClient.h"
#include "engine/services/remote/RemoteConfigFormat.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  std::string_view body = text;
  constexpr std::string_view kHeader = "Retry-After: ";
  if (body.substr(0, kHeader.size()) == kHeader) {
    const std::size_t end = body.find('\n');
    const std::string_view value =
        body.substr(kHeader.size(), end == std::string_view::npos ? end : end - kHeader.size());
    const auto wait = engine::ParseRetryAfter(value, std::chrono::system_clock::now());
    if (wait) fuzz::Check(wait->count() >= 0, "a negative wait");
    body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
  }
  const engine::Result<engine::ConfigAnswer> answer = engine::ParseConfigAnswer(body);
  if (!answer) fuzz::CheckMessage(answer.Error());
  return 0;
}
