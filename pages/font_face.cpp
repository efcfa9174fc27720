/*
 * Reads one font file through HarfBuzz and makes from it the smaller font that a PDF embeds. The
 * constructor opens the handles that the other methods read, scaled so that HarfBuzz positions are
 * font units; measures for PDF then go through one rounding to thousandths of the font size.
 * Subset() has HarfBuzz cut the face down to the glyphs asked for, then WithAdvances() rewrites
 * the horizontal metrics of the result to the advances given.
 */
#include "pages/font_face.h"

#include <hb-ot.h>
#include <hb-subset.h>

#include <algorithm>
#include <string_view>

namespace mivo {

namespace {

// A big-endian field of an OpenType table.
int ReadInt16(hb_blob_t* table, unsigned offset) {
  unsigned length = 0;
  const char* data = hb_blob_get_data(table, &length);
  // A missing or short table reads as 0, so Measure() needs no length checks of its own.
  if (!data || offset + 2 > length) return 0;
  return static_cast<int16_t>(static_cast<uint8_t>(data[offset]) << 8 |
                              static_cast<uint8_t>(data[offset + 1]));
}

}  // namespace

FontFace::FontFace(std::string path, unsigned index, bool bold, bool italic)
    : path_(std::move(path)), index_(index), bold_(bold), italic_(italic) {
  blob_ = hb_blob_create_from_file_or_fail(path_.c_str());
  // The handles stay null and the face unusable; Glyph() then finds nothing, and HarfBuzz's
  // destroy calls accept null.
  if (!blob_) return;
  face_ = hb_face_create(blob_, index_);
  font_ = hb_font_create(face_);
  upem_ = hb_face_get_upem(face_);
  if (upem_ == 0) upem_ = 1000;
  hb_font_set_scale(font_, static_cast<int>(upem_), static_cast<int>(upem_));
  hb_blob_t* glyf = hb_face_reference_table(face_, HB_TAG('g', 'l', 'y', 'f'));
  hb_set_t* mapped = hb_set_create();
  hb_face_collect_unicodes(face_, mapped);
  usable_ = hb_blob_get_length(glyf) > 0 && !hb_set_is_empty(mapped);
  hb_set_destroy(mapped);
  hb_blob_destroy(glyf);
}

FontFace::~FontFace() {
  hb_font_destroy(font_);
  hb_face_destroy(face_);
  hb_blob_destroy(blob_);
}

std::optional<uint32_t> FontFace::Glyph(char32_t c) const {
  hb_codepoint_t glyph = 0;
  // Glyph 0 is the missing-glyph shape, so a character mapped to it counts as absent.
  if (!font_ || !hb_font_get_nominal_glyph(font_, c, &glyph) || glyph == 0) return std::nullopt;
  return glyph;
}

int FontFace::Advance(uint32_t glyph) const {
  return Thousandths(hb_font_get_glyph_h_advance(font_, glyph));
}

int FontFace::Thousandths(int64_t units) const {
  // Half of upem_ is added with the sign of the units, which rounds to the nearest on both sides
  // of 0: at 2048 units per em, 1366 gives 667 and -1366 gives -667, where plain division would
  // give 666.
  return static_cast<int>((units * 1000 + (units >= 0 ? 1 : -1) * static_cast<int64_t>(upem_ / 2)) /
                          static_cast<int64_t>(upem_));
}

FontFace::Metrics FontFace::Measure() const {
  Metrics metrics{};
  hb_font_extents_t extents{};
  hb_font_get_h_extents(font_, &extents);
  metrics.Ascent = Thousandths(extents.ascender);
  metrics.Descent = Thousandths(extents.descender);
  hb_position_t capHeight = 0;
  metrics.CapHeight = hb_ot_metrics_get_position(font_, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight)
                          ? Thousandths(capHeight)
                          : metrics.Ascent;
  hb_blob_t* head = hb_face_reference_table(face_, HB_TAG('h', 'e', 'a', 'd'));
  for (int k = 0; k < 4; ++k) metrics.Box[k] = Thousandths(ReadInt16(head, 36 + 2 * k));
  hb_blob_destroy(head);
  hb_blob_t* post = hb_face_reference_table(face_, HB_TAG('p', 'o', 's', 't'));
  // A 16.16 fixed-point number: the high half carries the sign and the low half is an unsigned
  // fraction, hence the mask. 0xFFF38000 is -13 + 0.5 = -12.5 degrees.
  metrics.ItalicAngle = ReadInt16(post, 4) + (ReadInt16(post, 6) & 0xFFFF) / 65536.0;
  metrics.FixedPitch = ReadInt16(post, 12) != 0 || ReadInt16(post, 14) != 0;
  hb_blob_destroy(post);
  return metrics;
}

std::string FontFace::PostScriptName() const {
  char name[128] = {};
  unsigned size = sizeof name;
  hb_ot_name_get_utf8(face_, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
  std::string clean;
  // Blanks, PDF delimiters, # and bytes beyond ASCII are dropped, so that the name needs no
  // escapes as a PDF name: "My Font#1" becomes "MyFont1".
  for (const char* c = name; *c; ++c)
    if (*c > 32 && *c < 127 && std::string_view("[](){}<>/%#").find(*c) == std::string_view::npos)
      clean += *c;
  return clean.empty() ? "Font" : clean;
}

std::string FontFace::Subset(const std::vector<GlyphAdvance>& glyphs) const {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) return {};
  // This set and the drop set below belong to the input and are freed with it.
  hb_set_t* set = hb_subset_input_glyph_set(input);
  for (const GlyphAdvance& glyph : glyphs) hb_set_add(set, glyph.Id);
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
  // Tables for shaping and naming are of no use to a PDF reader.
  hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (hb_tag_t tag :
       {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
        HB_TAG('k', 'e', 'r', 'n'), HB_TAG('M', 'A', 'T', 'H'), HB_TAG('J', 'S', 'T', 'F')})
    hb_set_add(drop, tag);
  hb_face_t* subset = hb_subset_or_fail(face_, input);
  hb_subset_input_destroy(input);
  if (!subset) return {};
  // The subset read back as a font file, whose tables can be listed, then built again.
  hb_blob_t* file = hb_face_reference_blob(subset);
  hb_face_t* read = hb_face_create(file, 0);
  hb_face_t* built = WithAdvances(read, glyphs);
  hb_blob_t* blob = hb_face_reference_blob(built);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  std::string bytes(data ? data : "", data ? length : 0);
  hb_blob_destroy(blob);
  // WithAdvances() gives a reference of its own even when it answers the face it was given, so
  // both are dropped.
  hb_face_destroy(built);
  hb_face_destroy(read);
  hb_blob_destroy(file);
  hb_face_destroy(subset);
  return bytes;
}

// The face with the glyphs' advances written into its horizontal metrics: `hmtx` gets an
// advance of its own for every glyph up to the last one given (a table may share the last
// advance among all the glyphs after it), `hhea` its count and the widest advance. Answers
// a new face built of the tables; the face itself, referenced again, when it has no metrics.
hb_face_t* FontFace::WithAdvances(hb_face_t* face, const std::vector<GlyphAdvance>& glyphs) const {
  hb_blob_t* hhea = hb_face_reference_table(face, HB_TAG('h', 'h', 'e', 'a'));
  hb_blob_t* hmtx = hb_face_reference_table(face, HB_TAG('h', 'm', 't', 'x'));
  unsigned headerLength = 0, metricsLength = 0;
  const char* header = hb_blob_get_data(hhea, &headerLength);
  const char* metrics = hb_blob_get_data(hmtx, &metricsLength);
  const unsigned count = hb_face_get_glyph_count(face);
  // Byte 34 of `hhea` counts the full records in `hmtx`, each an advance and a bearing in 4 bytes;
  // the glyphs after them have only a 2-byte bearing.
  const unsigned shared = headerLength >= 36 ? static_cast<uint16_t>(ReadInt16(hhea, 34)) : 0;
  // field() below doesn't check its offsets, so the table's length is tested first: 100 full
  // records and 300 glyphs need 400 + 400 = 800 bytes.
  if (shared == 0 || metricsLength < 4 * shared + 2 * (count > shared ? count - shared : 0)) {
    hb_blob_destroy(hhea);
    hb_blob_destroy(hmtx);
    return hb_face_reference(face);
  }
  unsigned own = shared;  // glyphs with an advance of their own
  // With 3 full records and glyph 40 given, 41 glyphs get full records; those in between that
  // aren't given keep the shared advance.
  for (const GlyphAdvance& glyph : glyphs)
    if (glyph.Id < count) own = std::max(own, glyph.Id + 1);
  auto field = [&](unsigned offset) {
    return static_cast<unsigned>(static_cast<uint8_t>(metrics[offset]) << 8 |
                                 static_cast<uint8_t>(metrics[offset + 1]));
  };
  std::vector<unsigned> advances(own), bearings(count);
  for (unsigned glyph = 0; glyph < count; ++glyph) {
    const bool listed = glyph < shared;
    if (glyph < own) advances[glyph] = field(4 * (listed ? glyph : shared - 1));
    // With 3 full records, glyph 1 has its bearing at byte 6 and glyph 5 at 12 + 2 * 2 = 16.
    bearings[glyph] = field(listed ? 4 * glyph + 2 : 4 * shared + 2 * (glyph - shared));
  }
  // Back to font units, rounded and capped to the 16-bit field: 600 at 2048 units per em gives
  // 1229. For an id given twice the last advance holds.
  for (const GlyphAdvance& glyph : glyphs)
    if (glyph.Id < count)
      advances[glyph.Id] = static_cast<unsigned>(
          std::min<uint64_t>((uint64_t{glyph.Advance} * upem_ + 500) / 1000, 0xFFFF));
  std::string table;
  auto put = [&](unsigned value) {
    table += static_cast<char>((value >> 8) & 0xFF);
    table += static_cast<char>(value & 0xFF);
  };
  unsigned widest = 0;
  for (unsigned glyph = 0; glyph < count; ++glyph) {
    if (glyph < own) {
      put(advances[glyph]);
      widest = std::max(widest, advances[glyph]);
    }
    put(bearings[glyph]);
  }
  std::string head(header, headerLength);
  head[10] = static_cast<char>(widest >> 8);
  head[11] = static_cast<char>(widest & 0xFF);
  head[34] = static_cast<char>(own >> 8);
  head[35] = static_cast<char>(own & 0xFF);
  hb_blob_destroy(hhea);
  hb_blob_destroy(hmtx);

  hb_face_t* built = hb_face_builder_create();
  unsigned tagCount = hb_face_get_table_tags(face, 0, nullptr, nullptr);
  std::vector<hb_tag_t> tags(tagCount);
  hb_face_get_table_tags(face, 0, &tagCount, tags.data());
  for (unsigned k = 0; k < tagCount; ++k) {
    // The two rewritten tables are duplicated because their strings end with this call. The
    // builder takes its own reference to each blob, so the one held here is dropped after the add.
    hb_blob_t* blob = nullptr;
    if (tags[k] == HB_TAG('h', 'm', 't', 'x'))
      blob = hb_blob_create(table.data(), static_cast<unsigned>(table.size()),
                            HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    else if (tags[k] == HB_TAG('h', 'h', 'e', 'a'))
      blob = hb_blob_create(head.data(), static_cast<unsigned>(head.size()),
                            HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    else
      blob = hb_face_reference_table(face, tags[k]);
    hb_face_builder_add_table(built, tags[k], blob);
    hb_blob_destroy(blob);
  }
  return built;
}

}  // namespace mivo
