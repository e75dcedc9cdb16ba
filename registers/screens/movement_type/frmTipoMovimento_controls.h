// The control helpers the movement type form's files share: reading and clearing switches, the
// item-register entry at the top of a CST list, code look-ups in the lists and the values the
// save writes. Internal to the form.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/movement_type/moviment_type_lists_store.h"
#include "registers/screens/movement_type/frmTipoMovimento.h"

namespace registers::tipo_movimento {

inline constexpr ui::Color kEnabledBack = 0xFFFFFF;
inline constexpr ui::Color kDisabledBack = static_cast<ui::Color>(0x8000000FL);
inline constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";
inline constexpr int kOutros = 7;  // "9 - Outros." in cbo_motDesICMS

inline bool ticked(const ui::CheckBox& box) { return box.Value() == 1; }

inline void clear_disable(ui::CheckBox& box) {
  box.SetValue(0);
  box.SetEnabled(false);
}

inline void enable_all(std::initializer_list<std::reference_wrapper<ui::Control>> controls) {
  for (ui::Control& c : controls) c.SetEnabled(true);
}
inline void clear_disable_all(std::initializer_list<std::reference_wrapper<ui::CheckBox>> boxes) {
  for (ui::CheckBox& b : boxes) clear_disable(b);
}

// The item-register entry at the top of a CST list, added once, or taken away.
inline void insert_from_item(ui::ComboBox& combo) {
  if (combo.ListCount() > 0 && combo.List(0) == frmTipoMovimento::kFromItem) return;
  combo.AddItem(frmTipoMovimento::kFromItem, 0);
}
inline void remove_from_item(ui::ComboBox& combo) {
  if (combo.ListCount() > 0 && combo.List(0) == frmTipoMovimento::kFromItem) combo.RemoveItem(0);
}

// The first entry whose first `width` characters are the code; -1 when none.
inline int find_code(const ui::ComboBox& combo, const std::string& code, int width) {
  for (int i = 0; i < combo.ListCount(); ++i)
    if (vb::Left(combo.List(i), width) == code) return i;
  return -1;
}

// Selects the entry of the code. A stored code that no entry has is shown as an entry of its
// own, so that saving the type again keeps the code instead of the list's previous choice.
inline void select_code(ui::ComboBox& combo, const std::string& code, int width) {
  const int i = find_code(combo, code, width);
  if (i >= 0) {
    combo.SetListIndex(i);
    return;
  }
  combo.AddItem(code + " - (não cadastrado)");
  combo.SetListIndex(combo.NewIndex());
}

// A code list entry: the code, " - " and the description as stored.
inline void fill_code_list(ui::ComboBox& combo,
                           const std::vector<moviment_type_lists::CodeText>& entries) {
  for (const moviment_type_lists::CodeText& e : entries) combo.AddItem(e.code + " - " + e.text);
}

inline db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}
inline db::Value number_key_or_null(const std::string& key) {
  if (key.empty()) return db::Value::null();
  return db::Value(static_cast<long>(std::stol(key)));
}

inline std::string dated(const db::Value& value) {
  if (value.is_null() || value.is_empty()) return {};
  return vb::Format(value, "dd/mm/yyyy hh:nn");
}

}  // namespace registers::tipo_movimento
