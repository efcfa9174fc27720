/*
 * Records the calls as entries in the order they are made, groups them into units and, on replay,
 * sorts only the units. Codes and texts are copied into two shared strings and found by offset,
 * since the caller's views may not outlive the call and the strings may move as they grow.
 */
#include "pages/line_canvas.h"

#include <algorithm>

namespace mivo {

void LineCanvas::Draw(const GlyphRun& run) {
  if (open_ == 0) units_.push_back({run.Column, entries_.size(), entries_.size() + 1});
  Unit& unit = units_.back();
  unit.Column = std::min(unit.Column, run.Column);
  entries_.push_back({run, codes_.size(), run.Codes.size(), 0, 0, Entry::Kind::Run});
  codes_ += run.Codes;
  unit.End = entries_.size();
}

void LineCanvas::BeginActualText(std::u32string_view text) {
  // 1e300 holds the place until a run inside the span lowers it; a nested span joins the unit
  // already open.
  if (open_++ == 0) units_.push_back({1e300, entries_.size(), entries_.size() + 1});
  entries_.push_back({{}, 0, 0, texts_.size(), text.size(), Entry::Kind::Begin});
  texts_ += text;
  units_.back().End = entries_.size();
}

void LineCanvas::EndActualText() {
  if (open_ == 0) return;
  --open_;
  entries_.push_back({{}, 0, 0, 0, 0, Entry::Kind::End});
  units_.back().End = entries_.size();
}

void LineCanvas::Replay(PageCanvas& canvas) {
  // Stable, so that units at the same column keep the order they were drawn in.
  std::stable_sort(units_.begin(), units_.end(),
                   [](const Unit& a, const Unit& b) { return a.Column < b.Column; });
  for (const Unit& unit : units_) {
    for (std::size_t k = unit.First; k < unit.End; ++k) {
      const Entry& entry = entries_[k];
      switch (entry.What) {
        case Entry::Kind::Run: {
          GlyphRun run = entry.Run;
          run.Codes = std::string_view(codes_).substr(entry.Codes, entry.Length);
          canvas.Draw(run);
          break;
        }
        case Entry::Kind::Begin:
          canvas.BeginActualText(std::u32string_view(texts_).substr(entry.Text, entry.TextLength));
          break;
        case Entry::Kind::End: canvas.EndActualText(); break;
      }
    }
  }
  // Spans still open are closed here, so that the canvas gets an end for each begin.
  for (int k = 0; k < open_; ++k) canvas.EndActualText();
  entries_.clear();
  units_.clear();
  codes_.clear();
  texts_.clear();
  open_ = 0;
}

}  // namespace mivo
