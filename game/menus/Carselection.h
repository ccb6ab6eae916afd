#pragma once
// Car selection (the "CarSelection" scene): the garage browsed one car at a time with the
// arrows, each car's price, buying a car with cash (stored at once), and play, which records
// the car and loads "GameScene" (after an objective page for the first two levels). Back
// loads "Menu" at once.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/core/Singleton.h"

class Carselection : public Velmora::Singleton<Carselection> {
 public:
  Carselection() = default;
  Carselection(const Carselection&) = default;

  int carIndex = 0;
  // The display objects of the cars, in the order "GameScene" spawns them.
  std::vector<engine::Ref<engine::Object>> carsList;
  std::vector<int> carPrices;
  engine::Ref<engine::Text> ObjectiveText;
  engine::Ref<engine::Object> prevBtn;
  engine::Ref<engine::Object> BackBtn;
  engine::Ref<engine::Object> nextBtn;
  engine::Ref<engine::Object> buyBtn;
  engine::Ref<engine::Object> playBtn;
  engine::Ref<engine::Object> loadingPage;
  engine::Ref<engine::Object> notEnough;
  engine::Ref<engine::Object> ObjectivePage;
  engine::Ref<engine::Text> carPrice;
  // Beside the price: the car's name, the price row (hidden for an owned car), the "owned"
  // mark, and the names to show.
  engine::Ref<engine::Text> carName;
  engine::Ref<engine::Object> priceRow;
  engine::Ref<engine::Object> ownedMark;
  std::vector<std::string> carNames;
  glm::vec4 priceColor{1.0f, 0.82f, 0.25f, 1.0f};
  glm::vec4 tooDearColor{0.94f, 0.27f, 0.31f, 1.0f};

  void rightButton();
  void leftButton();
  void Buy();
  void Play();
  void Back();
  void objectiveContinue();
  void enough();
  void CheckArrows();
  void SetUI();
  engine::Sequence Spawn(float time);
  void buttonsScale();

  // Car 0 is always owned; the others once bought.
  static bool IsOwned(int index);

 protected:
  // Replaces the single-instance step: runs the pop-in once, registers nothing.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const engine::CloneMap& map) override;
  const engine::MethodTable& Methods() const override;

 private:
  void ShowOnly(int index);
  void LoadMenu();
  int LastIndex() const { return static_cast<int>(carsList.size()) - 1; }
};
