#pragma once
// The game's icons, drawn in code with the vector painter. Each icon is a sprite named
// "icon/<name>"; RegisterIcons only stores how to paint them, and a picture is painted when a
// window first draws it (headless runs paint none).
//
// Glyphs are white on transparent, meant to be tinted by the image colour; the coloured
// icons (stars, coin, cash, taxi, trophy, pedals, gift, and the coffee, radio and tyre of the
// house ads) carry their own colours.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/image/Image.h"

namespace engine {
class World;
}

namespace kit {

enum class Icon {
  // interface glyphs
  Pause,
  Play,
  Home,
  Retry,
  ArrowRight,
  ArrowLeft,
  Close,
  Settings,
  SoundOn,
  SoundOff,
  MusicOn,
  MusicOff,
  Language,
  Lock,
  Check,
  Power,
  Stop,
  Exit,
  Video,
  More,
  Rate,
  // driving glyphs
  Phone,
  PhoneRinging,
  Horn,
  Fuel,
  Speedometer,
  Stopwatch,
  Person,
  MapPin,
  PointingHand,
  SteeringWheel,
  SteerLeft,
  SteerRight,
  Camera,
  WifiOff,
  Flag,
  // coloured icons
  Star,
  StarEmpty,
  Coin,
  Cash,
  Taxi,
  Trophy,
  GasPedal,
  BrakePedal,
  Gift,
  // the house ads' pictures
  Coffee,
  Radio,
  Tyre,
};

struct IconInfo {
  Icon icon;
  const char* name;  // the part after "icon/"
  bool glyph;        // white, for tinting
};

// Every icon, in the order above.
std::span<const IconInfo> AllIcons();
const IconInfo& Info(Icon icon);
// "icon/<name>": the sprite name an Image uses.
std::string IconSprite(Icon icon);
std::optional<Icon> IconNamed(std::string_view name);

// Pixels per side of the painted pictures (mipmaps serve the smaller sizes on screen).
inline constexpr int kIconPixels = 192;

// The picture of an icon at `pixels` per side.
engine::ImageRgba PaintIcon(Icon icon, int pixels = kIconPixels);
// Stores a recipe for every icon in the world's sprite recipes; cheap, paints nothing.
void RegisterIcons(engine::World& world);

}  // namespace kit
