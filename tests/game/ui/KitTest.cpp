/*
 * Builds kit widgets on a canvas and checks the objects, sprites, colours and sizes that come out.
 * Some results are there as soon as a widget is built or a setter is called; button looks,
 * directly set gauge values and fitted label sizes are read after the world has run a frame. Focus
 * and hit tests go through the UI input, whose screen size is set to match the coordinates used.
 * The translator lives outside the world, so the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/text/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiInput.h"
#include "game/ui/Kit.h"
#include "game/ui/KitSprites.h"

namespace kit {
namespace {

using engine::Object;

// A 1920x1080 world with a dispatcher and a canvas at scale 1.
class KitTest : public ::testing::Test {
 protected:
  // Declared before the input and the canvas, since both are built from it.
  engine::World world;
  engine::UiInput input{world};
  Object& canvas = world.CreateObject("Canvas");

  void SetUp() override {
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    canvas.AddComponent<engine::Canvas>();
    input.SetScreenSize({1920, 1080});
    RegisterKit(world);
  }
  void TearDown() override { SetTranslator(nullptr); }
};

TEST_F(KitTest, APageIsNamedAsItsFieldsAndGrowsFromItsOwnScale) {
  PageParts page = Page(canvas, "CompletePage", {1000, 700}, "LEVEL COMPLETE");
  ButtonParts retry =
      IconButton(*page.panel.content, "retry", Place::Center({-200, -250}, glm::vec2(128)), Icon::Retry);
  ButtonParts next = TextButton(*page.panel.content, "next", Place::Center({150, -250}, {380, 128}), "NEXT",
                                Tone::Success, Icon::ArrowRight);
  const std::vector<Object*> stars = StarRow(*page.panel.content, "Star", Place::Center({0, 150}, {470, 190}));

  ASSERT_NE(page.root, nullptr);
  EXPECT_EQ(page.root->name, "CompletePage");
  EXPECT_NE(page.root->GetComponent<engine::FocusScope>(), nullptr);
  EXPECT_EQ(page.panel.object->name, "BG");
  EXPECT_EQ(page.root->FindDescendant("BG"), page.panel.object);
  EXPECT_EQ(page.panel.title->text, "LEVEL COMPLETE");
  EXPECT_EQ(retry.object->name, "retry");
  EXPECT_EQ(retry.object->GetComponent<engine::Button>(), retry.button);
  EXPECT_EQ(next.label->text, "NEXT");
  ASSERT_NE(next.icon, nullptr);
  EXPECT_EQ(next.icon->sprite, IconSprite(Icon::ArrowRight));
  ASSERT_EQ(stars.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[static_cast<std::size_t>(i)]->name, "Star" + std::to_string(i + 1));
  // The middle star is the biggest of the three.
  EXPECT_GT(stars[1]->GetComponent<engine::RectTransform>()->sizeDelta.x,
            stars[0]->GetComponent<engine::RectTransform>()->sizeDelta.x);
  for (Object* element : {page.panel.object, retry.object, next.object, stars[0]}) {
    EXPECT_EQ(element->transform.localScale, glm::vec3(1.0f)) << element->name;
  }
  // Taps and the focus find the buttons where they are drawn.
  const engine::Rect rect = engine::ScreenRect(*next.object, {1920, 1080});
  // The screen rectangle measures y upwards and the hit test measures it downwards, hence the
  // flip: a centre 290 above the bottom edge is looked up at 790.
  EXPECT_EQ(input.ButtonAt({rect.Center().x, 1080 - rect.Center().y}), next.button);
}

TEST_F(KitTest, APagesBackdropKeepsTheFocusOffWhatIsUnderIt) {
  ButtonParts pause = IconButton(canvas, "pauseBtn", Place::Corner({0, 1}, {28, -24}, glm::vec2(104)), Icon::Pause);
  // The whole list is compared, so a further reachable object would fail the test as surely as a
  // missing one.
  EXPECT_EQ(input.Focus().Reachable(), std::vector<Object*>{pause.object});
  PageParts page = Page(canvas, "PausePage", {900, 600}, "PAUSED");
  ButtonParts resume = TextButton(*page.panel.content, "ContinueBtn", Place::Center({0, 0}, {400, 120}), "RESUME");
  EXPECT_EQ(input.Focus().Reachable(), std::vector<Object*>{resume.object});
  // Hiding the page root is enough to give the focus back to the button below; the page need not
  // be destroyed.
  page.root->SetActive(false);
  EXPECT_EQ(input.Focus().Reachable(), std::vector<Object*>{pause.object});
}

TEST_F(KitTest, ButtonsLookPressedWhileHeldAndGreyWhenDisabled) {
  ButtonParts button = TextButton(canvas, "play", Place::Center({0, 0}, {400, 120}), "PLAY", Tone::Success);
  engine::Image& face = *button.face->GetComponent<engine::Image>();
  // The two lambdas read the live value at each call, so the same expression can be compared
  // before and after a frame.
  auto faceY = [&] { return button.face->GetComponent<engine::RectTransform>()->anchoredPosition.y; };
  auto contentAlpha = [&] { return button.look->content->alpha; };
  // One frame runs before the resting colour and height are noted, so the later comparisons start
  // from a settled button.
  world.RunFrames(1);
  const glm::vec4 normal = face.color;
  const float up = faceY();
  EXPECT_EQ(normal, ColorsOf(Tone::Success).face);

  // Setting the press count by hand stands for a held pointer: 1 while held, 0 once released. The
  // look follows at the next frame.
  button.button->pressCount = 1;
  world.RunFrames(1);
  EXPECT_LT(faceY(), up);  // sunk onto its lip
  EXPECT_LT(face.color.g, normal.g);
  button.button->pressCount = 0;
  world.RunFrames(1);
  EXPECT_EQ(faceY(), up);

  // A keyboard press shows the sinking for a moment.
  button.button->Click();
  // The press count was put back to 0 above, so this sinking comes from the click alone. It must
  // still show after one frame and be over 0.3 seconds later.
  world.RunFrames(1);
  EXPECT_LT(faceY(), up);
  world.RunFor(0.3);
  EXPECT_EQ(faceY(), up);

  button.button->interactable = false;
  world.RunFrames(1);
  EXPECT_NE(face.color, normal);
  // Adds up the gaps between neighbouring channels, which is 0 for pure grey. A colour of 0.5,
  // 0.6, 0.55 gives 0.1 + 0.05 = 0.15 and passes; a strong green does not.
  EXPECT_LT(std::fabs(face.color.r - face.color.g) + std::fabs(face.color.g - face.color.b), 0.3f);  // greyish
  EXPECT_FLOAT_EQ(contentAlpha(), 0.5f);
  button.button->interactable = true;
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(contentAlpha(), 1.0f);
}

TEST_F(KitTest, TogglesShowOneOfTheirPairAndStarsSwitchPictures) {
  ToggleParts sound = Toggle(canvas, "soundOn", "soundOff", Place::Center({0, 0}, {200, 90}));
  // A new toggle starts with its on button showing, and Show swaps the two so that one of them is
  // active.
  EXPECT_TRUE(sound.on.object->ActiveSelf());
  EXPECT_FALSE(sound.off.object->ActiveSelf());
  sound.Show(false);
  EXPECT_FALSE(sound.on.object->ActiveSelf());
  EXPECT_TRUE(sound.off.object->ActiveSelf());
  EXPECT_EQ(sound.on.object->name, "soundOn");
  EXPECT_EQ(sound.off.object->name, "soundOff");

  // This row asks for five stars that start empty and can be pressed, unlike the filled-in default
  // call in the page test.
  const std::vector<Object*> stars = StarRow(canvas, "stars", Place::Center({0, 0}, {500, 100}), 5, false, true);
  ASSERT_EQ(stars.size(), 5u);
  EXPECT_NE(stars[0]->GetComponent<engine::Button>(), nullptr);
  EXPECT_EQ(stars[2]->GetComponent<engine::Image>()->sprite, IconSprite(Icon::StarEmpty));
  SetStarFilled(*stars[2], true);
  EXPECT_EQ(stars[2]->GetComponent<engine::Image>()->sprite, IconSprite(Icon::Star));
}

TEST_F(KitTest, GaugesFillTheirShareAndChangeColourAsTheyEmpty) {
  GaugeParts fuel = Gauge(canvas, "fuel", Place::Center({0, 0}, {380, 92}), Icon::Fuel, 1.0f);
  Object& fill = *fuel.bar->fill;
  struct Case {
    float value;
    float shown;
    glm::vec4 color;
    bool visible;
  };
  // Values are limited to 0..1, so 1.7 shows a full bar and -2 an empty, hidden one. NaN counts as
  // empty too; it needs its own case because comparisons with NaN are false and a plain clamp can
  // let it through. The colour changes somewhere between 0.6 and 0.4 and again between 0.4 and
  // 0.1; the exact limits are not fixed here.
  const Case cases[] = {
      {1.0f, 1.0f, palette::kSuccess, true},          {0.6f, 0.6f, palette::kSuccess, true},
      {0.4f, 0.4f, palette::kAccent, true},           {0.1f, 0.1f, palette::kDanger, true},
      {1.7f, 1.0f, palette::kSuccess, true},          {-2.0f, 0.0f, palette::kDanger, false},
      {std::nanf(""), 0.0f, palette::kDanger, false},
  };
  for (const Case& c : cases) {
    fuel.bar->SetValue(c.value);
    // The right anchor is the filled share of the bar's width, so 0.4 ends the fill at 40 percent.
    EXPECT_FLOAT_EQ(fill.GetComponent<engine::RectTransform>()->anchorMax.x, c.shown) << c.value;
    EXPECT_EQ(fill.GetComponent<engine::Image>()->color, c.color) << c.value;
    EXPECT_EQ(fill.ActiveSelf(), c.visible) << c.value;
  }
  // Set directly, the bar follows by the end of the frame.
  fuel.bar->value = 0.5f;
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(fill.GetComponent<engine::RectTransform>()->anchorMax.x, 0.5f);
}

TEST_F(KitTest, TermsAreTranslatedByTheHookAndAgainOnRequest) {
  engine::Text& plain = Label(canvas, "plain", Place::Center({0, 0}, {300, 60}), "Level 3");
  engine::Text& term = Label(canvas, "term", Place::Center({0, 100}, {300, 60}), Caption::Term("Level"));
  EXPECT_EQ(term.text, "Level");  // no translator yet: the term itself
  std::string language = "de";
  // The language is captured by reference, so changing the variable changes the hook's answers
  // without setting it again. Labels already made keep their text until Retranslate asks anew.
  SetTranslator([&language](const std::string& t) { return language == "de" ? t + "-de" : t + "-fr"; });
  Retranslate(world);
  EXPECT_EQ(term.text, "Level-de");
  language = "fr";
  Retranslate(world);
  EXPECT_EQ(term.text, "Level-fr");
  EXPECT_EQ(plain.text, "Level 3");  // plain texts stay as given
  // Made while the hook is set, the button has its translated text at once, with no Retranslate.
  const ButtonParts button = TextButton(canvas, "b", Place::Center({0, -200}, {300, 110}), Caption::Term("Play"));
  EXPECT_EQ(button.label->text, "Play-fr");
}

TEST_F(KitTest, LongLabelsShrinkToFitTheirButton) {
  // Fitting needs real glyph widths, so there is nothing to measure without a font.
  if (engine::DefaultFont(true) == nullptr) GTEST_SKIP() << "no font installed";
  ButtonParts shortLabel = TextButton(canvas, "short", Place::Center({0, 0}, {300, 112}), "OK");
  ButtonParts longLabel = TextButton(canvas, "long", Place::Center({0, 200}, {300, 112}), "EINSTELLUNGEN SPEICHERN");
  // Noted before the first frame, so this is the size before any fitting.
  const float largest = shortLabel.label->fontSize;
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(shortLabel.label->fontSize, largest);
  EXPECT_LT(longLabel.label->fontSize, largest * 0.7f);
  // A pop-in's scale does not count: the size is fitted to the full button.
  const float fitted = longLabel.label->fontSize;
  longLabel.object->transform.localScale = glm::vec3(0.2f);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(longLabel.label->fontSize, fitted);
  // With a short text again the label must return to the full size, so fitting may not start from
  // the size it last shrank to.
  longLabel.label->text = "OK";
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(longLabel.label->fontSize, largest);
}

}  // namespace
}  // namespace kit
