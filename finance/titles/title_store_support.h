// What the title store's files share: the session's connection and the readings of nullable
// columns.
#pragma once

#include <optional>
#include <string>

#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::titles::store {

inline db::Connection& conn() { return Session().Connection(); }

inline std::string trimmed(const db::Value& v) { return vb::Trim(v.text_or_empty()); }

inline std::optional<vb::DateTime> date_of(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.as_date();
}

inline std::optional<vb::Currency> money_or_none(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return engine::money(v);
}

}  // namespace finance::titles::store
