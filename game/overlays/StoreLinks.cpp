/*
 * Joins the store prefix to the running application's identifier, and hands links to the
 * platform's opener, passing its result back.
 */
#include "game/overlays/StoreLinks.h"

#include "engine/device/Application.h"

namespace Velmora {

std::string StoreLinks::GamePage() { return std::string(kStorePagePrefix) + engine::Application::Identifier(); }

bool StoreLinks::OpenGamePage() { return engine::Application::OpenUrl(GamePage()); }

bool StoreLinks::OpenDeveloperPage() { return engine::Application::OpenUrl(kDeveloperPage); }

}  // namespace Velmora
