#pragma once
// The look of the whole game: one palette (taxi yellow on dark navy glass, white text) and one
// type scale, in reference pixels of the 1920x1080 canvas (a 1280x720 window shows them at
// two thirds).
#include <cstdint>

#include <glm/glm.hpp>

namespace kit {

constexpr glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return glm::vec4(static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
                   static_cast<float>(rgb & 0xFFu) / 255.0f, alpha);
}

namespace palette {
inline constexpr glm::vec4 kAccent = Hex(0xFFC629);      // taxi yellow
inline constexpr glm::vec4 kAccentDeep = Hex(0xD98E04);  // its shaded edge
inline constexpr glm::vec4 kSuccess = Hex(0x2FC46F);
inline constexpr glm::vec4 kSuccessDeep = Hex(0x17864A);
inline constexpr glm::vec4 kSecondary = Hex(0x4169C9);
inline constexpr glm::vec4 kSecondaryDeep = Hex(0x253F87);
inline constexpr glm::vec4 kDanger = Hex(0xF0454F);
inline constexpr glm::vec4 kDangerDeep = Hex(0xA61E2B);
inline constexpr glm::vec4 kMuted = Hex(0x59648C);  // an "off" switch, a locked tile
inline constexpr glm::vec4 kMutedDeep = Hex(0x343C5E);

inline constexpr glm::vec4 kPanel = Hex(0x22305F);  // panel body (shaded towards the bottom)
inline constexpr glm::vec4 kPanelEdge = Hex(0x4D66B3);
inline constexpr glm::vec4 kPanelInset = Hex(0x0D1430, 0.55f);  // wells inside a panel
inline constexpr glm::vec4 kGlass = Hex(0x0D1430, 0.78f);       // HUD chips over the 3D view
inline constexpr glm::vec4 kGlassEdge = Hex(0xFFFFFF, 0.14f);
inline constexpr glm::vec4 kBackdrop = Hex(0x060A1A, 0.70f);  // dims the screen under a dialog
inline constexpr glm::vec4 kShadow = Hex(0x02040C);

inline constexpr glm::vec4 kText = Hex(0xFFFFFF);
inline constexpr glm::vec4 kTextMuted = Hex(0xB7C2E8);
inline constexpr glm::vec4 kTextOnAccent = Hex(0x1A1F3D);
inline constexpr glm::vec4 kField = Hex(0xF3F6FF);  // light input fields
inline constexpr glm::vec4 kFocus = Hex(0xFFFFFF);  // the keyboard focus rim
inline constexpr glm::vec4 kGold = Hex(0xFFD23F);
}  // namespace palette

// Text sizes.
namespace type {
inline constexpr float kDisplay = 104.0f;  // big numbers: the reward, the level number
inline constexpr float kTitle = 58.0f;     // page titles
inline constexpr float kHeading = 46.0f;
inline constexpr float kButton = 42.0f;
inline constexpr float kBody = 36.0f;
inline constexpr float kCaption = 28.0f;
inline constexpr float kSmall = 24.0f;  // the smallest text (16 pixels at 1280x720)
}  // namespace type

// Shapes.
namespace metric {
inline constexpr float kPanelRadius = 40.0f;
inline constexpr float kButtonHeight = 112.0f;
inline constexpr float kLipDepth = 9.0f;    // the darker edge under a button, pressed away
inline constexpr float kFocusWidth = 7.0f;  // rim of the keyboard focus
}  // namespace metric

// Kinds of button.
enum class Tone {
  Primary,    // yellow, dark label: the main action of a screen
  Success,    // green: go on, play, collect
  Secondary,  // blue: other actions
  Danger,     // red: leave, give up
  Muted,      // grey-blue: switched off
};

struct ToneColors {
  glm::vec4 face;
  glm::vec4 lip;
  glm::vec4 label;
};
constexpr ToneColors ColorsOf(Tone tone) {
  switch (tone) {
    case Tone::Primary: return {palette::kAccent, palette::kAccentDeep, palette::kTextOnAccent};
    case Tone::Success: return {palette::kSuccess, palette::kSuccessDeep, palette::kText};
    case Tone::Secondary: return {palette::kSecondary, palette::kSecondaryDeep, palette::kText};
    case Tone::Danger: return {palette::kDanger, palette::kDangerDeep, palette::kText};
    case Tone::Muted: return {palette::kMuted, palette::kMutedDeep, palette::kText};
  }
  return {palette::kAccent, palette::kAccentDeep, palette::kTextOnAccent};
}

}  // namespace kit
