// The layouts of the level's pages, in reference pixels of the 1920x1080 canvas. Every page is
// a kit page: a dimmed screen, a panel with a title plate, and buttons along its bottom.
#include "game/pages/LevelPages.h"

#include <string>

#include "game/pages/CompletePage.h"
#include "game/pages/FailedPage.h"
#include "game/pages/OutOffuel.h"
#include "game/pages/Pause.h"
#include "game/pages/RewardPage.h"
#include "game/pages/TimerScript.h"
#include "game/ui/KeyHints.h"
#include "game/ui/Kit.h"
#include "game/ui/KitSprites.h"

namespace {

using engine::Object;
using kit::Caption;
using kit::Place;

const glm::vec2 kBottom{0.5f, 0.0f};
// The pivot is the button's bottom middle, so x places its centre and y is the gap beneath it
// whatever its height. On the reward page, x -205 with width 420 spans -415 to 5, and x 225 with
// width 380 spans 35 to 415, which leaves a gap of 30 and equal margins.
Place AtBottom(float x, glm::vec2 size, float y = 10.0f) { return Place{kBottom, {x, y}, size, {0.5f, 0.0f}}; }

// A dark well with a small caption above a value.
engine::Text& Stat(Object& parent, const std::string& name, const Place& place, const Caption& caption, kit::Icon icon,
                   glm::vec4 valueColor) {
  // The well, caption and icon take suffixed names, which leaves the plain name to the value's
  // label.
  Object& well = kit::Element(parent, name + "Well", place);
  kit::AddImage(well, kit::palette::kPanelInset, 26.0f).raycastTarget = false;
  // The caption hangs 14 below the well's top and is 40 tall, so it ends 54 down, with 20 free at
  // either side.
  kit::Label(well, name + "Caption", Place{{0.5f, 1.0f}, {0.0f, -14.0f}, {place.size.x - 40.0f, 40.0f}, {0.5f, 1.0f}},
             caption, kit::type::kCaption, kit::palette::kTextMuted, engine::TextAlign::Center, true);
  // The icon at the left, the value in the rest of the row beside it.
  constexpr float kMargin = 24.0f;
  constexpr float kIcon = 62.0f;
  kit::AddIcon(kit::Element(well, name + "Icon", Place::Corner({0.0f, 0.0f}, {kMargin, 18.0f}, glm::vec2(kIcon))), icon,
               kit::palette::kText);
  // The left inset is 24 + 62 + 12 = 98, which clears the icon. The top inset of height - 84 with
  // 14 at the bottom gives a 70-tall row at whatever height the well has: 150 - 66 - 14 = 70. Its
  // middle is 49 above the well's bottom, the same as the icon's, 18 + 31. The text starts empty,
  // and the page's component fills it in.
  return kit::Fit(kit::Label(well, name, Place::Inset(kMargin + kIcon + 12.0f, kMargin, 14.0f, place.size.y - 84.0f),
                             "", kit::type::kHeading, valueColor, engine::TextAlign::Center, true));
}

// A big icon on a soft glow at the top of a dialog.
void Emblem(Object& content, glm::vec2 at, kit::Icon icon, glm::vec4 tint, float size = 150.0f) {
  // The glow is twice the icon's size, 300 for the default 150, and takes the tint at 0.45 of its
  // alpha. It is added first so that the icon lies over it.
  kit::AddImage(kit::Element(content, "Glow", Place::Center(at, glm::vec2(size * 2.0f))),
                tint * glm::vec4(1, 1, 1, 0.45f), 0.0f, kit::sprite::kGlow)
      .raycastTarget = false;
  kit::AddIcon(kit::Element(content, "Emblem", Place::Center(at, glm::vec2(size))), icon, tint);
}

// One of a page's buttons: what it calls on the page's component and where the component keeps it.
template <class Owner>
struct PageButton {
  // The members are references to the builder's local parts and to the owner's field, so an entry
  // is good for the WireButtons call it is written in and must not be stored.
  const kit::ButtonParts& parts;
  void (Owner::*handler)();
  engine::Ref<Object>& slot;
};

// Wires a page's buttons to `owner`, keeps them in its slots and starts the keys on the first;
// with `held`, none takes a tap until the page itself enables them.
template <class Owner>
void WireButtons(const kit::PageParts& page, Owner& owner, std::initializer_list<PageButton<Owner>> buttons,
                 bool held) {
  for (const PageButton<Owner>& button : buttons) {
    kit::OnClick(button.parts, &owner, button.handler);
    // The slot refers to the component's own field, so this assignment is what lets ActivateBtns
    // and the pop-in find the button later.
    button.slot = button.parts.object;
    // A held button stays dead until its page turns it on, as the two result pages do in
    // ActivateBtns, so a held page needs such a step.
    if (held) button.parts.button->interactable = false;
  }
  // The first entry gets the starting focus, so the order of the list matters, and the list must
  // not be empty because its first element is read unchecked.
  page.scope->firstSelected = buttons.begin()->parts.object;
}

Object& BuildRewardPage(Object& canvas) {
  kit::PageParts page = kit::Page(canvas, "RewardPage", {980.0f, 700.0f}, Caption::Term("Reward"), {.panelName = "Bg"});
  Object& content = *page.panel.content;
  RewardPage& reward = page.root->AddComponent<RewardPage>();
  // The component keeps the panel itself, not the page root, which also holds the dimmed screen.
  reward.Bg = page.panel.object;
  kit::AddImage(kit::Element(content, "Rays", Place::Center({0.0f, 130.0f}, {560.0f, 560.0f})),
                kit::Hex(0xFFE08A, 0.45f), 0.0f, kit::sprite::kRays)
      .raycastTarget = false;
  kit::AddIcon(kit::Element(content, "CashIcon", Place::Center({0.0f, 175.0f}, glm::vec2(170.0f))), kit::Icon::Cash);
  Object& amount = kit::Element(content, "Amount", Place::Center({0.0f, 10.0f}, {600.0f, 130.0f}));
  // The coin spans 40 to 136 from the left of the amount, and the number beside it starts at 150,
  // so a long sum cannot run under the coin.
  kit::AddIcon(kit::Element(amount, "Coin", Place::Corner({0.0f, 0.5f}, {40.0f, 0.0f}, glm::vec2(96.0f))),
               kit::Icon::Coin);
  reward.rewardCashTxt =
      &kit::Fit(kit::Label(amount, "rewardCashTxt", Place::Inset(150.0f, 20.0f, 0.0f, 0.0f), "0", kit::type::kDisplay,
                           kit::palette::kGold, engine::TextAlign::Center, true));
  // The marker of the double reward: a "x2" badge by the amount.
  kit::BadgeParts twice = kit::Badge(amount, "doubleCashObj", "x2", kit::Tone::Success);
  twice.object->GetComponent<engine::RectTransform>()->sizeDelta = {110.0f, 70.0f};
  // The badge starts hidden, and doubleCashObj is the component's handle for switching it.
  twice.object->SetActive(false);
  reward.doubleCashObj = twice.object;

  kit::ButtonParts watch = kit::TextButton(content, "DoubleBtn", AtBottom(-205.0f, {420.0f, 124.0f}),
                                           Caption::Term("Double_reward"), kit::Tone::Primary, kit::Icon::Video);
  kit::ButtonParts collect = kit::TextButton(content, "CollectBtn", AtBottom(225.0f, {380.0f, 124.0f}),
                                             Caption::Term("Collect"), kit::Tone::Success, kit::Icon::Check);
  kit::OnClick(watch, &reward, &RewardPage::OnClickWatchVideoBtn);
  kit::OnClick(collect, &reward, &RewardPage::OnClickCollect);
  reward.watchVideoBtn = watch.object;
  reward.collectBtn = collect.object;
  // The starting focus is on collecting, not on the video button that stands first in the row, so
  // a confirm key pressed straight away does not start an ad.
  page.scope->firstSelected = collect.object;
  return *page.root;
}

Object& BuildCompletePage(Object& canvas) {
  kit::PageParts page = kit::Page(canvas, "CompletePage", {1000.0f, 720.0f}, Caption::Term("Level_complete"));
  Object& content = *page.panel.content;
  CompletePage& complete = page.root->AddComponent<CompletePage>();
  complete.BG = page.panel.object;
  kit::AddImage(kit::Element(content, "Rays", Place::Center({0.0f, 180.0f}, {560.0f, 560.0f})),
                kit::Hex(0xFFE08A, 0.5f), 0.0f, kit::sprite::kRays)
      .raycastTarget = false;
  const std::vector<Object*> stars = kit::StarRow(content, "Star", Place::Center({0.0f, 185.0f}, {470.0f, 190.0f}));
  // The row must hold at least three stars, since they are taken by index. They are kept from left
  // to right as returned, and ScallingButtons brings them in in the same order.
  complete.Star1 = stars[0];
  complete.Star2 = stars[1];
  complete.Star3 = stars[2];
  // The two wells are 350 wide and centred 185 either side of the middle, so they span -360 to -10
  // and 10 to 360, with 20 between them. A wider well needs new centres as well.
  complete.Cash = &Stat(content, "Cash", Place::Center({-185.0f, -25.0f}, {350.0f, 150.0f}), Caption::Term("Reward"),
                        kit::Icon::Coin, kit::palette::kGold);
  complete.timeSpent = &Stat(content, "timeSpent", Place::Center({185.0f, -25.0f}, {350.0f, 150.0f}),
                             Caption::Term("Time"), kit::Icon::Stopwatch, kit::palette::kText);
  // The ribbon on the time when the ride beat the level's best.
  Object& best = kit::Element(content, "newBest", Place::Center({185.0f, 62.0f}, {290.0f, 54.0f}));
  kit::AddImage(best, kit::palette::kAccent, 27.0f).raycastTarget = false;
  kit::Fit(kit::Label(best, "Label", Place::Inset(14.0f, 14.0f, 0.0f, 0.0f), Caption::Term("New_best"),
                      kit::type::kCaption, kit::palette::kTextOnAccent, engine::TextAlign::Center, true));
  // Hidden by default; CompletePage::OnEnable sets it again at each opening from the latest
  // record.
  best.SetActive(false);
  complete.newBest = &best;

  kit::ButtonParts retry = kit::IconButton(content, "retry", AtBottom(-330.0f, glm::vec2(128.0f)), kit::Icon::Retry);
  kit::ButtonParts home = kit::IconButton(content, "home", AtBottom(-170.0f, glm::vec2(128.0f)), kit::Icon::Home);
  kit::ButtonParts next = kit::TextButton(content, "next", AtBottom(150.0f, {400.0f, 128.0f}), Caption::Term("Next"),
                                          kit::Tone::Success, kit::Icon::ArrowRight);
  // Next comes first to take the starting focus, although it is the rightmost button. The buttons
  // are held, and CompletePage::ActivateBtns releases them a second after the page starts.
  WireButtons<CompletePage>(page, complete,
                            {{next, &CompletePage::Next, complete.next},
                             {retry, &CompletePage::retryfun, complete.retry},
                             {home, &CompletePage::Home, complete.home}},
                            true);
  return *page.root;
}

Object& BuildFailedPage(Object& canvas) {
  kit::PageParts page = kit::Page(canvas, "FailedPage", {1000.0f, 700.0f}, Caption::Term("Level_failed"));
  Object& content = *page.panel.content;
  FailedPage& failed = page.root->AddComponent<FailedPage>();
  failed.BG = page.panel.object;
  Emblem(content, {0.0f, 165.0f}, kit::Icon::Flag, kit::palette::kDanger);
  failed.timeSpent = &Stat(content, "timeSpent", Place::Center({0.0f, -25.0f}, {420.0f, 150.0f}), Caption::Term("Time"),
                           kit::Icon::Stopwatch, kit::palette::kText);
  // The row spans -440 to -120 for retry, -82 to 42 for home and 100 to 440 for the last button.
  // Its outer margins are equal although the buttons differ in width, so changing one width means
  // moving its centre too.
  kit::ButtonParts retry = kit::TextButton(content, "retry", AtBottom(-280.0f, {320.0f, 124.0f}),
                                           Caption::Term("Retry"), kit::Tone::Primary, kit::Icon::Retry);
  kit::ButtonParts home = kit::IconButton(content, "home", AtBottom(-20.0f, glm::vec2(124.0f)), kit::Icon::Home);
  kit::ButtonParts more = kit::TextButton(content, "more", AtBottom(270.0f, {340.0f, 124.0f}),
                                          Caption::Term("More_games"), kit::Tone::Secondary, kit::Icon::More);
  // Retry takes the starting focus, and the buttons stay held until FailedPage::ActivateBtns runs.
  WireButtons<FailedPage>(page, failed,
                          {{retry, &FailedPage::Retry, failed.retry},
                           {home, &FailedPage::Home, failed.home},
                           {more, &FailedPage::OnClickMore, failed.more}},
                          true);
  return *page.root;
}

Object& BuildPausePage(Object& canvas) {
  kit::PageParts page = kit::Page(canvas, "PausePage", {760.0f, 680.0f}, Caption::Term("Paused"));
  Object& content = *page.panel.content;
  Pause& pause = page.root->AddComponent<Pause>();
  pause.BG = page.panel.object;
  const glm::vec2 size{520.0f, 124.0f};
  // The buttons are 124 tall with centres 150 apart, which leaves 26 between them.
  kit::ButtonParts resume = kit::TextButton(content, "ContinueBtn", Place::Center({0.0f, 150.0f}, size),
                                            Caption::Term("Continue"), kit::Tone::Success, kit::Icon::Play);
  kit::ButtonParts retry = kit::TextButton(content, "RetryBtn", Place::Center({0.0f, 0.0f}, size),
                                           Caption::Term("Retry"), kit::Tone::Secondary, kit::Icon::Retry);
  kit::ButtonParts home = kit::TextButton(content, "HomeBtn", Place::Center({0.0f, -150.0f}, size),
                                          Caption::Term("Home"), kit::Tone::Danger, kit::Icon::Home);
  // Unlike the result pages, nothing is held here, so the player can resume as soon as the page is
  // up.
  WireButtons<Pause>(page, pause,
                     {{resume, &Pause::Continue, pause.ContinueBtn},
                      {retry, &Pause::Retry, pause.RetryBtn},
                      {home, &Pause::Home, pause.HomeBtn}},
                     false);
  // Back (Escape, the pad's B) resumes, as the continue button does.
  page.scope->onCancel.Add(&pause, &Pause::Continue);
  kit::AddKeyCap(*resume.object, "UiCancel");
  return *page.root;
}

// The layout both rescue dialogs share: an emblem, the offer, the watch button and the give-up
// button; giving up hands over to `failedPage`.
template <class Dialog>
Dialog& RescueLayout(Object& canvas, const std::string& name, const char* title, kit::Icon icon, const char* offer,
                     const char* giveUpName, Object& failedPage, kit::ButtonParts& watch, kit::ButtonParts& giveUp) {
  // Dialog needs BG, failedPage and watchvideo members of fitting types, or the template does not
  // compile. The handlers differ by dialog, so the two buttons go back through watch and giveUp
  // for the caller to wire; until then a tap on them calls nothing of the dialog.
  kit::PageParts page = kit::Page(canvas, name, {940.0f, 660.0f}, Caption::Term(title));
  Object& content = *page.panel.content;
  Dialog& dialog = page.root->AddComponent<Dialog>();
  dialog.BG = page.panel.object;
  // The dialog keeps a reference to the failed page it was given, so that page has to be built
  // first.
  dialog.failedPage = &failedPage;
  Emblem(content, {0.0f, 150.0f}, icon, kit::palette::kAccent, 140.0f);
  kit::Label(content, "Offer", Place::Center({0.0f, -5.0f}, {820.0f, 90.0f}), Caption::Term(offer), kit::type::kBody,
             kit::palette::kText);
  watch = kit::TextButton(content, "watchvideo", AtBottom(-200.0f, {400.0f, 124.0f}), Caption::Term("Watch_video"),
                          kit::Tone::Primary, kit::Icon::Video);
  giveUp = kit::TextButton(content, giveUpName, AtBottom(220.0f, {360.0f, 124.0f}), Caption::Term("Give_up"),
                           kit::Tone::Danger, kit::Icon::Close);
  dialog.watchvideo = watch.object;
  // The starting focus is on the rescue offer, not on giving up.
  page.scope->firstSelected = watch.object;
  return dialog;
}

Object& BuildOutOfFuel(Object& canvas, Object& failedPage) {
  // Empty until RescueLayout fills them in, so the wiring has to come after that call.
  kit::ButtonParts watch, giveUp;
  OutOffuel& dialog = RescueLayout<OutOffuel>(canvas, "OutOfFuel", "Out_of_fuel", kit::Icon::Fuel, "Refuel_offer",
                                              "Back", failedPage, watch, giveUp);
  kit::OnClick(watch, &dialog, &OutOffuel::OnClickFillFuel);
  kit::OnClick(giveUp, &dialog, &OutOffuel::back);
  // OutOffuel also keeps its give-up button, which the shared layout does not store; the
  // out-of-time dialog just has its click wired.
  dialog.Back = giveUp.object;
  return dialog.GetObject();
}

Object& BuildOutOfTime(Object& canvas, Object& failedPage) {
  kit::ButtonParts watch, giveUp;
  TimerScript& dialog = RescueLayout<TimerScript>(canvas, "OutOfTime", "Out_of_time", kit::Icon::Stopwatch,
                                                  "More_time_offer", "Close", failedPage, watch, giveUp);
  kit::OnClick(watch, &dialog, &TimerScript::OnClickAdTime);
  kit::OnClick(giveUp, &dialog, &TimerScript::Close);
  return dialog.GetObject();
}

}  // namespace

// Builds the level's pages on one canvas and links them. The failed page has to exist before the
// two rescue dialogs that take a reference to it, and the complete page before the reward page's
// completePage is set.
LevelPages BuildLevelPages(Object& canvas) {
  LevelPages pages;
  pages.FailedPage = &BuildFailedPage(canvas);
  pages.CompletePage = &BuildCompletePage(canvas);
  pages.RewardPage = &BuildRewardPage(canvas);
  pages.RewardPage->GetComponent<RewardPage>()->completePage = pages.CompletePage;
  pages.PausePage = &BuildPausePage(canvas);
  pages.OutOfFuel = &BuildOutOfFuel(canvas, *pages.FailedPage);
  pages.OutOfTime = &BuildOutOfTime(canvas, *pages.FailedPage);
  // Hidden last, once the pages are wired and linked, so the level starts with none of them
  // showing. A page added to LevelPages has to be listed here too, or it stays up from the start.
  for (Object* page :
       {pages.RewardPage, pages.CompletePage, pages.FailedPage, pages.PausePage, pages.OutOfFuel, pages.OutOfTime}) {
    page->SetActive(false);
  }
  return pages;
}
