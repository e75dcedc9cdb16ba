#include "platform/vb/collection.h"

#include <unicode/unistr.h>

#include <cmath>

#include "platform/vb/error.h"

namespace vb {

IndexOrKey::IndexOrKey(double index) {
  if (!std::isfinite(index) || std::fabs(index) > 2e9) raise(kOverflow);
  index_ = static_cast<std::int64_t>(std::nearbyint(index));
}

IndexOrKey::IndexOrKey(const Variant& v) {
  if (v.kind() == Variant::Kind::Text) {
    key_ = v.as_text();
    is_key_ = true;
  } else {
    if (v.is_null()) raise(kInvalidUseOfNull);
    index_ = v.to_long();
  }
}

namespace collection_detail {

std::string fold_key(std::string_view key) {
  std::string folded;
  icu::UnicodeString::fromUTF8(icu::StringPiece(key.data(), static_cast<int32_t>(key.size())))
      .foldCase()
      .toUTF8String(folded);
  return folded;
}

void raise_missing_key() { raise(kInvalidProcedureCall); }
void raise_bad_index() { raise(kSubscriptOutOfRange); }
void raise_duplicate_key() { raise(kKeyAlreadyAssociated); }

}  // namespace collection_detail

}  // namespace vb
