// The shared overlays, drawn bottom to top: the cash display, the loading overlay, the
// tap-to-start screen (over the loading overlay, which stays up until the menu hides it), the
// no-internet screen, the rate-us panel, the exit dialog and the rewarded-ad loading overlay.
#include "game/overlays/GlobalOverlays.h"

#include "engine/core/Object.h"
#include "game/ads/AdLoadingScript.h"
#include "game/core/DontDestroyOnLoad.h"
#include "game/core/TotalCash.h"
#include "game/overlays/ExitScreen.h"
#include "game/overlays/LoadingPage.h"
#include "game/overlays/Rateus.h"
#include "game/overlays/TitleArt.h"
#include "game/ui/KeyHints.h"
#include "game/ui/Kit.h"
#include "game/ui/KitSprites.h"

namespace Velmora {
namespace {

using engine::Object;
using kit::Caption;
using kit::Place;

// The middle of the parent's bottom edge. The buttons placed with it also have their pivot at the
// bottom middle, so the y offset is the gap below them: the start button, at 170 and 128 high,
// reaches from 170 to 298.
const glm::vec2 kBottom{0.5f, 0.0f};

// Shows "0" until the TotalCash component writes to the chip's value text, which it is given here.
// The offsets are negative because they lead inwards from the top right corner.
Object& CashDisplay(Object& canvas, GlobalUIController& ui) {
  kit::ChipParts chip = kit::HudChip(
      canvas, "TotalCash", Place::Corner({1.0f, 1.0f}, {-28.0f, -30.0f}, {320.0f, 92.0f}), kit::Icon::Coin, "0");
  TotalCash& counter = chip.object->AddComponent<TotalCash>();
  counter.coinsText = chip.value;
  ui.totalCash = chip.object;
  return *chip.object;
}

// The text and the dots are placed from the centre: the label, 70 high at -170, ends at -205 and
// the dots, 40 high at -250, begin at -230, which leaves 25 between them.
Object& LoadingScreen(Object& canvas, GlobalUIController& ui) {
  Object& screen = kit::Element(canvas, "LoadingScreen", Place::Fill());
  screen.AddComponent<engine::FocusScope>();  // a screen of its own: no key reaches what it covers
  kit::ScreenBackground(screen, "Background", kit::palette::kPanel,
                        kit::sprite::kShade);  // nothing under it is reached
  TitleArt(screen, {0.0f, 150.0f}, 0.8f);
  kit::Label(screen, "LoadingText", Place::Center({0.0f, -170.0f}, {900.0f, 70.0f}), Caption::Term("Loading"),
             kit::type::kHeading, kit::palette::kText, engine::TextAlign::Center, true);
  kit::LoadingIndicator(screen, "LoadingDots", Place::Center({0.0f, -250.0f}, {160.0f, 40.0f}));
  screen.AddComponent<LoadingPage>();
  ui.loadingScreen = &screen;
  return screen;
}

Object& StartScreen(Object& canvas, GlobalUIController& ui) {
  Object& screen = kit::Element(canvas, "StartScreen", Place::Fill());
  engine::FocusScope& scope = screen.AddComponent<engine::FocusScope>();
  // All that the banners leave free is the tap target; the button below is where the focus sits.
  kit::ScreenBackground(screen, "Background", kit::palette::kPanel, kit::sprite::kShade);
  // Made after the background and before the button, so it lies over the first and under the
  // second. A tap beside the button therefore starts the game just as one on it does.
  Object& tapArea = kit::Element(screen, "TapArea", Place::Fill());
  // Wholly transparent: it gives the button an area without hiding the background.
  kit::AddImage(tapArea, glm::vec4(0.0f));
  tapArea.AddComponent<engine::Button>().onClick.Add(&ui, &GlobalUIController::OnClickTapToStart);
  TitleArt(screen, {0.0f, 150.0f}, 0.8f);
  kit::ButtonParts start =
      kit::TextButton(screen, "TapToStart", Place{kBottom, {0.0f, 170.0f}, {640.0f, 128.0f}, {0.5f, 0.0f}},
                      Caption::Term("Tap_to_start"), kit::Tone::Primary, kit::Icon::PointingHand);
  kit::OnClick(start, &ui, &GlobalUIController::OnClickTapToStart);
  kit::AddKeyHintText(*start.label, "UiSubmit", Caption::Term("Tap_to_start"), Caption::Term("Press_to_start"));
  // The focus goes to the visible button and not to the tap area, where it could not be seen.
  scope.firstSelected = start.object;
  ui.startScreen = &screen;
  return screen;
}

// Both buttons call the controller directly, so the page needs no component of its own. They are
// 360 wide and centred at -200 and 200, which leaves a gap of 40 in the middle. The focus starts
// on retry, so a hasty submit key does not quit.
Object& NoInternetScreen(Object& canvas, GlobalUIController& ui) {
  kit::PageParts page = kit::Page(canvas, "InternetCheck", {1060.0f, 620.0f}, Caption::Term("No_internet"));
  Object& content = *page.panel.content;
  Object& icon = kit::Element(content, "WifiOff", Place::Center({0.0f, 120.0f}, glm::vec2(150.0f)));
  kit::AddIcon(icon, kit::Icon::WifiOff, kit::palette::kDanger);
  kit::Label(content, "Message", Place::Center({0.0f, -15.0f}, {900.0f, 90.0f}), Caption::Term("No_internet_message"),
             kit::type::kBody, kit::palette::kTextMuted);
  kit::ButtonParts retry =
      kit::TextButton(content, "RetryBtn", Place{kBottom, {-200.0f, 10.0f}, {360.0f, 120.0f}, {0.5f, 0.0f}},
                      Caption::Term("Retry"), kit::Tone::Primary, kit::Icon::Retry);
  kit::ButtonParts quit =
      kit::TextButton(content, "QuitBtn", Place{kBottom, {200.0f, 10.0f}, {360.0f, 120.0f}, {0.5f, 0.0f}},
                      Caption::Term("Quit"), kit::Tone::Danger, kit::Icon::Exit);
  kit::OnClick(retry, &ui, &GlobalUIController::OnClickRetryInternet);
  kit::OnClick(quit, &ui, &GlobalUIController::OnClickQuit);
  page.scope->firstSelected = retry.object;
  ui.internetCheckScreen = page.root;
  return *page.root;
}

Object& RateUsPanel(Object& canvas, GlobalUIController& ui) {
  // Sets both the length of the row and the loop below, which takes one object out of the row for
  // each position.
  constexpr int kStars = 5;
  kit::PageParts page = kit::Page(canvas, "RateUs", {1080.0f, 660.0f}, Caption::Term("Rate_us"));
  Object& content = *page.panel.content;
  Rateus& rate = page.root->AddComponent<Rateus>();
  kit::Label(content, "Message", Place::Center({0.0f, 170.0f}, {940.0f, 70.0f}), Caption::Term("Rate_us_message"),
             kit::type::kBody, kit::palette::kText);
  const std::vector<Object*> stars =
      kit::StarRow(content, "RateStar", Place::Center({0.0f, 30.0f}, {760.0f, 150.0f}), kStars,
                   /*filled=*/false, /*buttons=*/true);
  for (int i = 0; i < kStars; ++i) {
    Object* star = stars[static_cast<std::size_t>(i)];
    rate.stars.push_back(star);
    // Stars are counted from 1, so the third one, at i = 2, calls AnimStars(3). The lambda copies
    // the position, because i moves on and is gone by the time of a tap. It holds the Rateus
    // component by reference, which sits on the root of the same page.
    const int position = i + 1;
    // The stars do not pass the input gate.
    star->GetComponent<engine::Button>()->onClick.Add(&rate, [&rate, position] { rate.AnimStars(position); });
  }
  // The component is given both sprites so that it can draw a star full or empty; the row starts
  // out empty.
  rate.fullStar = kit::IconSprite(kit::Icon::Star);
  rate.emptyStar = kit::IconSprite(kit::Icon::StarEmpty);
  kit::ButtonParts rateBtn =
      kit::TextButton(content, "RateBtn", Place{kBottom, {0.0f, 10.0f}, {420.0f, 124.0f}, {0.5f, 0.0f}},
                      Caption::Term("Rate"), kit::Tone::Success, kit::Icon::Rate);
  kit::OnClick(rateBtn, &rate, &Rateus::OnClickRate);
  // Hangs on the panel itself and not on its content, so it can sit on the corner. Half of 1080 by
  // 660 is 540 by 330; the button, 96 wide around (500, 290), reaches 548 and 338, that is 8 past
  // both edges.
  kit::ButtonParts close =
      kit::IconButton(*page.panel.object, "CloseBtn", Place::Center({500.0f, 290.0f}, glm::vec2(96.0f)),
                      kit::Icon::Close, kit::Tone::Danger);
  kit::OnClick(close, &rate, &Rateus::OnClickRateClose);
  kit::AddKeyCap(*close.object, "UiCancel", {0.0f, 0.0f});
  // Hidden until something activates it through rate.closeBtn. The cancel handler below looks at
  // the same object, so keys cannot close the panel earlier than a tap could.
  close.object->SetActive(false);
  rate.closeBtn = close.object;
  page.scope->firstSelected = rateBtn.object;
  // Back (Escape, the pad's B) acts as the close button, once it is there.
  page.scope->onCancel.Add(&rate, [&rate] {
    // The reference is tested first, as the button may be gone. ActiveInHierarchy also covers a
    // hidden parent, which the button's own flag would not show.
    if (rate.closeBtn && rate.closeBtn->ActiveInHierarchy()) rate.OnClickRateClose();
  });
  ui.rateusScreen = page.root;
  return *page.root;
}

// Both buttons and the cancel key go to the ExitScreen component on the page's root, not straight
// to the controller, so its banner handling and input gate are not bypassed.
Object& ExitDialog(Object& canvas, GlobalUIController& ui) {
  kit::PageParts page = kit::Page(canvas, "ExitScreen", {900.0f, 480.0f}, Caption::Term("Exit_game"));
  Object& content = *page.panel.content;
  ExitScreen& exit = page.root->AddComponent<ExitScreen>();
  kit::ButtonParts yes =
      kit::TextButton(content, "YesBtn", Place{kBottom, {-180.0f, 30.0f}, {320.0f, 120.0f}, {0.5f, 0.0f}},
                      Caption::Term("Yes"), kit::Tone::Danger, kit::Icon::Exit);
  kit::ButtonParts no =
      kit::TextButton(content, "NoBtn", Place{kBottom, {180.0f, 30.0f}, {320.0f, 120.0f}, {0.5f, 0.0f}},
                      Caption::Term("No"), kit::Tone::Secondary, kit::Icon::ArrowLeft);
  kit::AddIcon(kit::Element(content, "Icon", Place::Center({0.0f, 80.0f}, glm::vec2(110.0f))), kit::Icon::Power,
               kit::palette::kTextMuted);
  kit::OnClick(yes, &exit, &ExitScreen::OnExitYes);
  kit::OnClick(no, &exit, &ExitScreen::OnExitNo);
  // The focus starts on No, so a submit key pressed by habit keeps the game running.
  page.scope->firstSelected = no.object;
  kit::AddKeyCap(*no.object, "UiCancel");
  page.scope->onCancel.Add(&exit, &ExitScreen::OnExitNo);
  ui.exitScreen = page.root;
  return *page.root;
}

// Has no button, no first selection and no cancel handler: the player cannot dismiss it, and it
// stays until code hides it through ui.AdLoadingScreen.
Object& AdLoadingOverlay(Object& canvas, GlobalUIController& ui) {
  Object& screen = kit::Element(canvas, "AdLoadingScreen", Place::Fill());
  screen.AddComponent<engine::FocusScope>();
  kit::Backdrop(screen);
  kit::PanelParts panel = kit::Panel(screen, "BG", Place::Center({0.0f, 0.0f}, {860.0f, 320.0f}));
  kit::AddIcon(kit::Element(*panel.content, "Icon", Place::Center({0.0f, 60.0f}, glm::vec2(90.0f))), kit::Icon::Video,
               kit::palette::kAccent);
  AdLoadingScript& script = screen.AddComponent<AdLoadingScript>();
  // The script keeps a plain pointer to the label. The label is a descendant of the script's own
  // object and must stay there as long as the script uses it.
  script.loadingTxt = &kit::Label(*panel.content, "LoadingTxt", Place::Center({0.0f, -40.0f}, {780.0f, 70.0f}),
                                  Caption::Term("Loading Ad"), kit::type::kBody, kit::palette::kText);
  kit::LoadingIndicator(*panel.content, "LoadingDots", Place::Center({0.0f, -105.0f}, {120.0f, 30.0f}));
  ui.AdLoadingScreen = &screen;
  return screen;
}

}  // namespace

// Builds one canvas with the controller on it, and the overlays as its children. The controller is
// added before they are built, because the builders store their roots in it and hook buttons to
// its handlers. The canvas is marked to outlive scene changes, which keeps those references good
// in later scenes.
GlobalUIController& BuildGlobalOverlays(engine::Scene& scene) {
  Object& canvasObject = scene.CreateObject("GlobalUI");
  canvasObject.AddComponent<DontDestroyOnLoad>();
  kit::ScreenCanvas(canvasObject, kGlobalOverlaysOrder);
  GlobalUIController& ui = canvasObject.AddComponent<GlobalUIController>();
  // A braced list is evaluated from left to right, so the overlays are created in the written
  // order, which is also their drawing order. Moving an entry changes what covers what; as plain
  // function arguments the order would not be fixed.
  for (Object* overlay :
       {&CashDisplay(canvasObject, ui), &LoadingScreen(canvasObject, ui), &StartScreen(canvasObject, ui),
        &NoInternetScreen(canvasObject, ui), &RateUsPanel(canvasObject, ui), &ExitDialog(canvasObject, ui),
        &AdLoadingOverlay(canvasObject, ui)}) {
    // Hidden after the whole list is built, so every root is already stored in the controller,
    // through which it can be shown later.
    overlay->SetActive(false);
  }
  return ui;
}

}  // namespace Velmora
