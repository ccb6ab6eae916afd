#pragma once
// The "Replays" page of the main menu: the recorded rides, newest first, five to a page, each
// with its level, taxi, date, time and result (a trophy on the levels' best rides) and a button
// that plays it in the playback window; and the ghost car's switch. Recordings this game
// cannot replay (another version, other content) are listed without the button.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/replay/LevelRecording.h"
#include "game/ui/Kit.h"

namespace game {

// How the page plays a recording: in the game, a playback window of its own.
using PlayRecording = std::function<bool(const std::filesystem::path& file)>;

// Gives "Menu" the page, with the recordings of `folder`.
void InstallReplaysPage(std::filesystem::path folder, PlayRecording play);

class ReplaysPage : public engine::Component {
 public:
  static constexpr int kRows = 5;

  ReplaysPage() = default;
  ReplaysPage(const ReplaysPage&) = default;

  struct Entry {
    std::filesystem::path file;
    std::string level;  // "LEVEL 05"
    std::string taxi;
    std::string date;    // local time, "2026-12-25 20:27"
    std::string time;    // the ride's time, "3:18.00"
    std::string result;  // "COMPLETED"
    RideOutcome outcome = RideOutcome::Left;
    bool best = false;
    bool playable = false;
  };
  struct Row {
    engine::Ref<engine::Object> root;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> taxi;
    engine::Ref<engine::Text> date;
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Text> result;
    engine::Ref<engine::Object> trophy;
    engine::Ref<engine::Object> watch;
    engine::Ref<engine::Object> unplayable;  // said instead of the button
  };

  std::filesystem::path folder;
  PlayRecording play;
  std::vector<Row> rows;
  engine::Ref<engine::Object> empty;
  engine::Ref<engine::Object> previous;
  engine::Ref<engine::Object> next;
  engine::Ref<engine::Text> pageNumber;
  kit::ToggleParts ghost;
  engine::Ref<engine::Object> menuPage;

  void OnWatch(int row);
  void OnPrevious();
  void OnNext();
  void OnGhost(bool on);
  void OnBack();
  const std::vector<Entry>& Entries() const { return entries_; }

 protected:
  void OnEnable() override;

 private:
  void ShowPage();
  std::vector<Entry> entries_;
  int page_ = 0;
};

// Builds the page (hidden) on the menu's canvas.
engine::Object& BuildReplaysPage(engine::Object& canvas, engine::Object& menuPage, std::filesystem::path folder,
                                 PlayRecording play);

}  // namespace game
