#pragma once
// A loopback HTTP endpoint answering one fixed response at /config.
#include <string>

#include "tests/engine/services/LoopbackServer.h"

namespace testing_support {

class Endpoint {
 public:
  Endpoint(int status, std::string body, std::string retryAfter = {}) {
    server_.Answer("/config", status, std::move(body), std::move(retryAfter));
    url = server_.Start() + "/config";
  }
  int Requests() const { return server_.Requests(); }
  std::string url;

 private:
  engine::testing::LoopbackServer server_;
};

}  // namespace testing_support
