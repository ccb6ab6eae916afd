#pragma once
// Plain types of the house-ad network: sizes, positions, requests, errors, rewards and the
// behaviour switches that tests and the command line set.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct AdSize {
  int width = 0;
  int height = 0;
  static constexpr AdSize Banner() { return {320, 50}; }
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class AdRequest {
 public:
  class Builder {
   public:
    Builder& AddKeyword(std::string keyword) {
      keywords_.push_back(std::move(keyword));
      return *this;
    }
    AdRequest Build() const { return AdRequest(keywords_); }

   private:
    std::vector<std::string> keywords_;
  };
  AdRequest() = default;
  const std::vector<std::string>& Keywords() const { return keywords_; }

 private:
  explicit AdRequest(std::vector<std::string> keywords) : keywords_(std::move(keywords)) {}
  std::vector<std::string> keywords_;
};

struct ResponseInfo {
  std::string responseId;
  std::string adapter = "HouseAdNetwork";
  std::string ToString() const;
};

class AdError {
 public:
  AdError() = default;
  AdError(int code, std::string message, ResponseInfo response = {})
      : code_(code), message_(std::move(message)), response_(std::move(response)) {}
  int GetCode() const { return code_; }
  const std::string& GetMessage() const { return message_; }
  const ResponseInfo& GetResponseInfo() const { return response_; }
  // The full description: code, domain and message.
  std::string ToString() const;

  static constexpr int kInternalError = 0;
  static constexpr int kNoFill = 3;
  static constexpr int kNotReady = 4;
  static constexpr int kAlreadyShowing = 5;

 private:
  int code_ = kInternalError;
  std::string message_;
  ResponseInfo response_;
};

struct Reward {
  std::string type;
  double amount = 0.0;
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
  AdapterState initializationState = AdapterState::NotReady;
  std::string description;
};
// Mediation adapter name to its state.
using InitializationStatus = std::map<std::string, AdapterStatus>;

// How the house network behaves; set with --ads fill=F,latency=S,show-fail=F.
struct AdNetworkBehaviour {
  double fill = 1.0;                    // chance that a load fills, 0..1
  double latencySeconds = 1.0;          // time from load to loaded / failed
  double showFail = 0.0;                // chance that a rewarded ad fails to show, 0..1
  double interstitialCloseDelay = 2.0;  // seconds before an interstitial's close button appears
  double rewardedDuration = 5.0;        // countdown of a rewarded ad before its reward
};

// Parses "fill=F,latency=S,show-fail=F" (any subset, any order); a failure saying what is wrong
// on bad input.
Result<AdNetworkBehaviour> ParseAdNetworkBehaviour(std::string_view text);

}  // namespace engine
