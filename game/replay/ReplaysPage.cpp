/*
 * Builds and runs the menu page that lists the recordings, a screenful of rows at a time, with a
 * switch for the ghost car. InstallReplaysPage registers a builder, and BuildReplaysPage makes the
 * fixed set of rows once and leaves the page hidden. OnEnable reads the folder into entries_, and
 * ShowPage copies the current page's slice of them into the rows. The button handlers change page_
 * or the ghost setting, or pass a file to the `play` callback. A row's position in `rows` is the
 * number its button reports, so the two must stay in step.
 */
#include "game/replay/ReplaysPage.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/localization/Localization.h"
#include "game/core/GameIdentity.h"
#include "game/core/InputManager.h"
#include "game/core/LevelRecords.h"
#include "game/menus/Level.h"
#include "game/menus/MenuScenes.h"
#include "game/replay/Ghost.h"
#include "game/replay/LevelRecording.h"
#include "game/replay/ReplayFiles.h"
#include "game/session/SessionContent.h"
#include "game/ui/KeyHints.h"

namespace game {
namespace {

using engine::Object;
using kit::Caption;
using kit::Place;

// Shown in local time, while the file names are stamped in UTC, so the hour and even the day may
// differ between the two.
std::string LocalDate(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M", &local);
  return text;
}

// The car index counts from 0. When the content did not load or has no such car, index 2 is shown
// as "Taxi 3".
std::string TaxiName(int car) {
  const engine::Result<const SessionContent*> content = SessionContent::Get();
  if (content && car >= 0 && static_cast<std::size_t>(car) < (*content)->cars.size()) {
    return (*content)->cars[static_cast<std::size_t>(car)].name;
  }
  return "Taxi " + std::to_string(car + 1);
}

// Returns a localization key, not text for display. A value outside the enum is treated as a ride
// that was left.
const char* ResultTerm(RideOutcome outcome) {
  switch (outcome) {
    case RideOutcome::Completed: return "Ride_completed";
    case RideOutcome::Failed: return "Ride_failed";
    case RideOutcome::Left: return "Ride_left";
  }
  return "Ride_left";
}

glm::vec4 ResultColor(RideOutcome outcome) {
  switch (outcome) {
    case RideOutcome::Completed: return kit::palette::kSuccess;
    case RideOutcome::Failed: return kit::palette::kDanger;
    case RideOutcome::Left: return kit::palette::kTextMuted;
  }
  return kit::palette::kTextMuted;
}

}  // namespace

// The builder holds its own copies of the folder and the callback and passes copies on to
// BuildReplaysPage, so it can be called more than once.
void InstallReplaysPage(std::filesystem::path folder, PlayRecording play) {
  SetReplaysPageBuilder(
      [folder = std::move(folder), play = std::move(play)](Object& canvas, Object& menuPage) -> Object& {
        return BuildReplaysPage(canvas, menuPage, folder, play);
      });
}

// The list is made again each time the page is enabled, so rides recorded since then appear. Each
// file is loaded, and the entries keep the newest-first order of ListRecordings.
void ReplaysPage::OnEnable() {
  entries_.clear();
  const engine::KeyValueStore& store = GetWorld().Store();
  // Fetched once ahead of the loop, since it goes through the records of all the levels.
  const std::set<std::string> bests = BestRecordings(store);
  for (const std::filesystem::path& file : ListRecordings(folder)) {
    engine::Result<LevelRecording> recording = LoadRecording(file);
    // A file that does not load costs a warning and its row; the rest of the list is still shown.
    if (!recording) {
      engine::log::Warn("replays: ", recording.Error());
      continue;
    }
    Entry entry;
    entry.file = file;
    // The recorded level counts from 0 and the caption from 1.
    entry.level = Level::Caption(recording->level + 1);
    entry.taxi = TaxiName(recording->car);
    entry.date = LocalDate(recording->recordedAt);
    entry.time = LevelRecords::FormatTime(recording->end.timeSpent);
    entry.result = engine::Term(ResultTerm(recording->end.outcome));
    entry.outcome = recording->end.outcome;
    // The level records hold bare file names, so the folder is left out of the comparison.
    entry.best = bests.count(file.filename().string()) != 0;
    // Checked against this game's version and content hash. A recording that does not pass stays
    // in the list, but ShowPage gives it a label in place of the watch button. The first call to
    // ContentHash in a process reads the whole content folder.
    entry.playable = static_cast<bool>(CheckPlayable(*recording, GameVersion(), ContentHash()));
    entries_.push_back(std::move(entry));
  }
  page_ = 0;
  ghost.Show(GhostEnabled(store));
  ShowPage();
}

void ReplaysPage::ShowPage() {
  // Rounds up: if kRows were 5, 11 entries would make (11 + 4) / 5 = 3 pages. An empty list still
  // counts as one page, which keeps the clamp's range valid.
  const int pages = std::max(1, (static_cast<int>(entries_.size()) + kRows - 1) / kRows);
  // The clamp lets OnPrevious and OnNext change page_ without checking the ends.
  page_ = std::clamp(page_, 0, pages - 1);
  for (int i = 0; i < kRows; ++i) {
    const std::size_t index = static_cast<std::size_t>(page_ * kRows + i);
    Row& row = rows[static_cast<std::size_t>(i)];
    const bool shown = index < entries_.size();
    engine::SetShown(row.root, shown);
    // Past the end of the list there is no entry to read, so the row is hidden and its old texts
    // are left alone.
    if (!shown) continue;
    const Entry& entry = entries_[index];
    row.level->text = entry.level;
    row.taxi->text = entry.taxi;
    row.date->text = entry.date;
    row.time->text = entry.time;
    row.result->text = entry.result;
    row.result->color = ResultColor(entry.outcome);
    engine::SetShown(row.trophy, entry.best);
    // The watch button and the label share the row's right end, so exactly one of them is shown.
    engine::SetShown(row.watch, entry.playable);
    engine::SetShown(row.unplayable, !entry.playable);
  }
  engine::SetShown(empty, entries_.empty());
  engine::SetShown(previous, page_ > 0);
  engine::SetShown(next, page_ < pages - 1);
  if (engine::Text* number = pageNumber.Get()) {
    // The number appears only when the entries do not fit on one page; otherwise the text is
    // blanked.
    number->text = entries_.size() > static_cast<std::size_t>(kRows)
                       ? std::to_string(page_ + 1) + " / " + std::to_string(pages)
                       : "";
  }
}

// The row number is the place on screen, so the page is added back: with 5 rows, row 2 of the
// second page is entry 7. A press that canInput refuses is dropped, as in the other handlers.
void ReplaysPage::OnWatch(int row) {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  const std::size_t index = static_cast<std::size_t>(page_ * kRows + row);
  // A row with no entry or with an unplayable one does nothing, whatever its button's state.
  if (index >= entries_.size() || !entries_[index].playable) return;
  // An empty callback and one that returns false end the same way: a warning, with the page left
  // as it was.
  if (!play || !play(entries_[index].file))
    engine::log::Warn("replays: ", entries_[index].file.string(), " could not be played");
}

void ReplaysPage::OnPrevious() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  --page_;
  ShowPage();
}

void ReplaysPage::OnNext() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  ++page_;
  ShowPage();
}

// The setting goes into the store first, where OnEnable reads it the next time the page opens;
// then the switch is redrawn to match.
void ReplaysPage::OnGhost(bool on) {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  SetGhostEnabled(GetWorld().Store(), on);
  ghost.Show(on);
}

// The page is only deactivated, not destroyed, so its widgets and handlers are there for the next
// visit.
void ReplaysPage::OnBack() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  engine::SetShown(menuPage, true);
  GetObject().SetActive(false);
}

Object& BuildReplaysPage(Object& canvas, Object& menuPage, std::filesystem::path folder, PlayRecording play) {
  kit::PageParts page =
      kit::Page(canvas, kReplaysPageName, {1560, 880}, Caption::Term("Replays"), {.panelOffset = {0, -30}});
  ReplaysPage& replays = page.root->AddComponent<ReplaysPage>();
  replays.folder = std::move(folder);
  replays.play = std::move(play);
  replays.menuPage = &menuPage;
  Object& content = *page.panel.content;

  constexpr float kRowHeight = 112.0f;
  for (int i = 0; i < ReplaysPage::kRows; ++i) {
    // Rows hang from the top of the content at a pitch of 124: the first three are at -20, -144
    // and -268.
    const float y = -20.0f - static_cast<float>(i) * (kRowHeight + 12.0f);
    Object& root = kit::Element(content, "Row" + std::to_string(i + 1),
                                Place{{0.5f, 1.0f}, {0, y}, {1440, kRowHeight}, {0.5f, 1.0f}});
    kit::AddImage(root, kit::palette::kPanelInset, 28.0f).raycastTarget = false;
    ReplaysPage::Row row;
    row.root = &root;
    // Makes one left-aligned column with no text yet; ShowPage fills it in through the pointer
    // returned.
    auto text = [&](const char* name, float x, float width, float size, glm::vec4 color, bool bold) {
      return &kit::Fit(kit::Label(root, name, Place::Corner({0.0f, 0.5f}, {x, 0.0f}, {width, 60.0f}), "", size, color,
                                  engine::TextAlign::Left, bold));
    };
    Object& trophy = kit::Element(root, "Best", Place::Corner({0.0f, 0.5f}, {22.0f, 0.0f}, glm::vec2(64.0f)));
    kit::AddIcon(trophy, kit::Icon::Trophy);
    row.trophy = &trophy;
    // Each column's x plus its width stays below the next one's x: 310 before 320, 570 before 580,
    // 850 before 860 and 1030 before 1040. Widening one means moving those after it.
    row.level = text("Level", 100.0f, 210.0f, kit::type::kBody, kit::palette::kAccent, true);
    row.taxi = text("Taxi", 320.0f, 250.0f, kit::type::kCaption, kit::palette::kText, true);
    row.date = text("Date", 580.0f, 270.0f, kit::type::kCaption, kit::palette::kTextMuted, false);
    row.time = text("Time", 860.0f, 170.0f, kit::type::kBody, kit::palette::kText, true);
    row.result = text("Result", 1040.0f, 160.0f, kit::type::kCaption, kit::palette::kText, true);
    kit::ButtonParts watch =
        kit::TextButton(root, "WatchBtn", Place::Corner({1.0f, 0.5f}, {-16.0f, 0.0f}, {200.0f, 84.0f}),
                        Caption::Term("Watch"), kit::Tone::Success, kit::Icon::Play);
    // `i` is captured by value because the loop variable is gone when the button is pressed. The
    // page component is captured by reference and must outlive the handler.
    watch.button->onClick.Add(&replays, [&replays, i] { replays.OnWatch(i); });
    row.watch = watch.object;
    row.unplayable =
        &kit::Fit(kit::Label(root, "Unplayable", Place::Corner({1.0f, 0.5f}, {-16.0f, 0.0f}, {210.0f, 60.0f}),
                             Caption::Term("Other_version"), kit::type::kSmall, kit::palette::kTextMuted))
             .GetObject();
    // Pushed in loop order, so the index in `rows` equals the `i` given to OnWatch.
    replays.rows.push_back(row);
    // Hidden until ShowPage has an entry for it, so no blank row is seen.
    root.SetActive(false);
  }
  Object& empty = kit::Element(content, "Empty", Place::Center({0.0f, 60.0f}, {1200.0f, 120.0f}));
  kit::Label(empty, "Text", Place::Fill(), Caption::Term("No_replays"), kit::type::kBody, kit::palette::kTextMuted);
  replays.empty = &empty;

  // The ghost's switch and the page number along the bottom.
  Object& ghostRow = kit::Element(content, "GhostRow", Place{{0.0f, 0.0f}, {60, 24}, {700, 100}, {0.0f, 0.0f}});
  kit::AddIcon(kit::Element(ghostRow, "Icon", Place::Corner({0, 0.5f}, {0, 0}, glm::vec2(64))), kit::Icon::Taxi);
  kit::Fit(kit::Label(ghostRow, "Label", Place::Inset(84, 270, 0, 0), Caption::Term("Ghost_car"), kit::type::kHeading,
                      kit::palette::kText, engine::TextAlign::Left, true));
  replays.ghost = kit::Toggle(ghostRow, "GhostOnBtn", "GhostOffBtn", Place::Corner({1, 0.5f}, {0, 0}, {230, 84}),
                              Caption::Term("On"), Caption::Term("Off"));
  // Each button stands for the present state and asks for the opposite: pressing the one marked on
  // turns the ghost off, and the reverse.
  replays.ghost.on.button->onClick.Add(&replays, [&replays] { replays.OnGhost(false); });
  replays.ghost.off.button->onClick.Add(&replays, [&replays] { replays.OnGhost(true); });
  replays.pageNumber = &kit::Label(content, "PageNumber", Place{{1.0f, 0.0f}, {-60, 40}, {200, 70}, {1.0f, 0.0f}}, "",
                                   kit::type::kHeading, kit::palette::kTextMuted, engine::TextAlign::Right, true);

  Object& panel = *page.panel.object;
  // The arrows belong to the panel, not to its content, and are offset 20 units outward from its
  // left and right edges. ShowPage hides each one when there is no page on its side.
  kit::ButtonParts previous = kit::IconButton(panel, "previousBtn", Place{{0.0f, 0.5f}, {-20, 0}, glm::vec2(120)},
                                              kit::Icon::ArrowLeft, kit::Tone::Primary);
  kit::ButtonParts next = kit::IconButton(panel, "nextBtn", Place{{1.0f, 0.5f}, {20, 0}, glm::vec2(120)},
                                          kit::Icon::ArrowRight, kit::Tone::Primary);
  kit::OnClick(previous, &replays, &ReplaysPage::OnPrevious);
  kit::OnClick(next, &replays, &ReplaysPage::OnNext);
  replays.previous = previous.object;
  replays.next = next.object;
  kit::ButtonParts back = kit::IconButton(*page.root, "backBtn", Place::Corner({0, 1}, {40, -40}, glm::vec2(120)),
                                          kit::Icon::ArrowLeft, kit::Tone::Secondary);
  kit::OnClick(back, &replays, &ReplaysPage::OnBack);
  kit::AddKeyCap(*back.object, "UiCancel");
  // The cancel input takes the same path as the back button, so canInput applies to both.
  page.scope->onCancel.Add(&replays, [&replays] { replays.OnBack(); });
  page.scope->firstSelected = back.object;
  // Left inactive with its rows unfilled: enabling the page is what runs OnEnable and loads the
  // list.
  page.root->SetActive(false);
  return *page.root;
}

}  // namespace game
