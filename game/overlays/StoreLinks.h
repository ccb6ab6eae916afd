#pragma once
// The store links the game opens: this game's page (its address prefix followed by the
// application's identifier) and the maker's developer page. Both are configured https links
// opened through the platform's link opener (an argument vector, never a shell; headless runs
// only log them).
#include <string>

namespace Velmora {

struct StoreLinks {
  static constexpr const char* kStorePagePrefix = "https://store.velmora.example/apps/";
  static constexpr const char* kDeveloperPage = "https://store.velmora.example/developers/velmora";

  // kStorePagePrefix followed by the application's identifier.
  static std::string GamePage();
  // Each returns whether the link was handed to the opener.
  static bool OpenGamePage();
  static bool OpenDeveloperPage();
};

}  // namespace Velmora
