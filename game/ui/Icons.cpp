/*
 * Serves every icon lookup from one table that pairs an icon's name and tint flag with its
 * painter. The table is indexed directly by enum value, and a compile-time check keeps the two
 * orders equal. Registration only stores a closure under each sprite name; running it makes a
 * canvas, scales it to the 100-unit box and calls the painter. A new icon therefore needs an enum
 * value, a painter and a row at the matching position.
 */
#include "game/ui/Icons.h"

#include <array>

#include "engine/render/image/SpriteRecipes.h"
#include "game/ui/IconArt.h"

namespace kit {
namespace {

// A plain function pointer keeps an entry a constant expression, so the whole table can be built
// at compile time.
struct Entry {
  IconInfo info;
  void (*paint)(engine::VectorCanvas&);
};

using namespace art;
// The position of a row is its lookup key, and the array's size is deduced from the rows. The flag
// is false for pictures that carry their own colours.
constexpr std::array kIcons{
    Entry{{Icon::Pause, "pause", true}, PaintPause},
    Entry{{Icon::Play, "play", true}, PaintPlay},
    Entry{{Icon::Home, "home", true}, PaintHome},
    Entry{{Icon::Retry, "retry", true}, PaintRetry},
    Entry{{Icon::ArrowRight, "arrow-right", true}, PaintArrowRight},
    Entry{{Icon::ArrowLeft, "arrow-left", true}, PaintArrowLeft},
    Entry{{Icon::Close, "close", true}, PaintClose},
    Entry{{Icon::Settings, "settings", true}, PaintSettings},
    Entry{{Icon::SoundOn, "sound-on", true}, PaintSoundOn},
    Entry{{Icon::SoundOff, "sound-off", true}, PaintSoundOff},
    Entry{{Icon::MusicOn, "music-on", true}, PaintMusicOn},
    Entry{{Icon::MusicOff, "music-off", true}, PaintMusicOff},
    Entry{{Icon::Language, "language", true}, PaintLanguage},
    Entry{{Icon::Lock, "lock", true}, PaintLock},
    Entry{{Icon::Check, "check", true}, PaintCheck},
    Entry{{Icon::Power, "power", true}, PaintPower},
    Entry{{Icon::Stop, "stop", true}, PaintStop},
    Entry{{Icon::Exit, "exit", true}, PaintExit},
    Entry{{Icon::Video, "video", true}, PaintVideo},
    Entry{{Icon::More, "more", true}, PaintMore},
    Entry{{Icon::Rate, "rate", true}, PaintRate},
    Entry{{Icon::Phone, "phone", true}, PaintPhone},
    Entry{{Icon::PhoneRinging, "phone-ringing", true}, PaintPhoneRinging},
    Entry{{Icon::Horn, "horn", true}, PaintHorn},
    Entry{{Icon::Fuel, "fuel", true}, PaintFuel},
    Entry{{Icon::Speedometer, "speedometer", true}, PaintSpeedometer},
    Entry{{Icon::Stopwatch, "stopwatch", true}, PaintStopwatch},
    Entry{{Icon::Person, "person", true}, PaintPerson},
    Entry{{Icon::MapPin, "map-pin", true}, PaintMapPin},
    Entry{{Icon::PointingHand, "pointing-hand", false}, PaintPointingHand},
    Entry{{Icon::SteeringWheel, "steering-wheel", true}, PaintSteeringWheel},
    Entry{{Icon::SteerLeft, "steer-left", true}, PaintSteerLeft},
    Entry{{Icon::SteerRight, "steer-right", true}, PaintSteerRight},
    Entry{{Icon::Camera, "camera", true}, PaintCamera},
    Entry{{Icon::WifiOff, "wifi-off", true}, PaintWifiOff},
    Entry{{Icon::Flag, "flag", true}, PaintFlag},
    Entry{{Icon::Star, "star", false}, PaintStar},
    Entry{{Icon::StarEmpty, "star-empty", false}, PaintStarEmpty},
    Entry{{Icon::Coin, "coin", false}, PaintCoin},
    Entry{{Icon::Cash, "cash", false}, PaintCash},
    Entry{{Icon::Taxi, "taxi", false}, PaintTaxi},
    Entry{{Icon::Trophy, "trophy", false}, PaintTrophy},
    Entry{{Icon::GasPedal, "gas-pedal", false}, PaintGasPedal},
    Entry{{Icon::BrakePedal, "brake-pedal", false}, PaintBrakePedal},
    Entry{{Icon::Gift, "gift", false}, PaintGift},
    Entry{{Icon::Coffee, "coffee", false}, PaintCoffee},
    Entry{{Icon::Radio, "radio", false}, PaintRadio},
    Entry{{Icon::Tyre, "tyre", false}, PaintTyre},
};

// Row i must hold the icon of value i, so swapped, repeated or skipped rows stop the build. The
// loop walks the rows, not the enum: an icon appended to the enum needs its row added by hand.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kIcons.size(); ++i) {
    if (static_cast<std::size_t>(kIcons[i].info.icon) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "the icon table follows the order of enum Icon");

// Copies the public parts into an array of their own, because a span of IconInfo needs them side
// by side, without the painters between.
constexpr std::array<IconInfo, kIcons.size()> Infos() {
  std::array<IconInfo, kIcons.size()> infos{};
  for (std::size_t i = 0; i < kIcons.size(); ++i) infos[i] = kIcons[i].info;
  return infos;
}
// Lives for the whole run, so the span from AllIcons never dangles.
constexpr std::array kInfos = Infos();

// There is no range check; the value must be one of the named icons.
const Entry& EntryOf(Icon icon) { return kIcons[static_cast<std::size_t>(icon)]; }

}  // namespace

std::span<const IconInfo> AllIcons() { return kInfos; }

const IconInfo& Info(Icon icon) { return EntryOf(icon).info; }

std::string IconSprite(Icon icon) { return std::string("icon/") + Info(icon).name; }

std::optional<Icon> IconNamed(std::string_view name) {
  for (const IconInfo& info : kInfos) {
    // The string_view makes this compare contents, not pointers. The match is exact and without
    // the prefix: play is found, icon/play is not.
    if (name == info.name) return info.icon;
  }
  return std::nullopt;
}

engine::ImageRgba PaintIcon(Icon icon, int pixels) {
  engine::VectorCanvas canvas(pixels, pixels);
  // Maps box units to pixels: at 192 pixels the factor is 1.92, so (50, 50) lands on (96, 96).
  canvas.Scale(static_cast<float>(pixels) / 100.0f);
  EntryOf(icon).paint(canvas);
  return canvas.ToImage();
}

void RegisterIcons(engine::World& world) {
  engine::SpriteRecipes& recipes = engine::SpriteRecipes::Of(world);
  for (const IconInfo& info : kInfos) {
    const Icon icon = info.icon;
    // A recipe already stored under the name is kept, so a second call changes nothing. The
    // closure holds the icon by value, as it runs after this loop has ended.
    if (!recipes.Has(IconSprite(icon))) recipes.Add(IconSprite(icon), [icon] { return PaintIcon(icon); });
  }
}

}  // namespace kit
