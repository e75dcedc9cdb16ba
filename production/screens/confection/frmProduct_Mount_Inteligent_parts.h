// The columns, attribute roles and small readers the intelligent assembly form's files share;
// internal to the form.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/constants.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/datetime.h"
#include "production/screens/confection/frmProduct_Mount_Inteligent.h"

namespace production::confection::mount_parts {

// Attribute grid columns.
enum Att {
  kGrupo,
  kAtributo,
  kCod,
  kValor,
  kDef,
  kSize,
  kValue,
  kGroup,
  kDescPt,
  kDescEn,
  kDescEs,
  kDescShort,
  kNamePt,
  kNameEn,
  kNameEs
};
// Component grid columns.
enum Prod { kCodigo, kProduto, kQtde, kCusto, kPreco, kTotal, kCustoAtual, kObs, kKey, kCode2 };

// The attributes of a valve that the composition treats by their role. The database keeps
// such keys without their braces; a key read from it is compared through is_key.
inline constexpr const char* kConnection = "87D7E8D1-4EAD-4642-807E-09981B80EA4A";
inline constexpr const char* kGroove = "8B7D1039-9C9A-4D48-B2D4-BF3FC52E9E86";
inline constexpr const char* kActuator = "DADB2C0B-A776-4274-81FA-224FD5FE025C";
inline constexpr const char* kActuatorComplement = "D10C7546-FEDC-4ED7-8D07-A6EF46BEA10F";
inline constexpr const char* kValveType = "D3BBBE90-CD48-4612-B475-D938506B38D7";
inline constexpr const char* kManufacturing = "467008E6-1CD7-4B10-A02F-89A3C4E49FA0";
inline constexpr const char* kFourthPart = "5A5643C0-5ABE-48F3-85A7-24FAC7FCFF25";

inline bool is_key(const std::string& key, const char* role) {
  std::string bare;
  for (char c : key)
    if (c != '{' && c != '}') bare += c;
  return vb::UCase(vb::Trim(bare)) == role;
}

constexpr int kTaskNo = ui::tdbNo;  // the task dialog's No button
inline constexpr const char* kNoValue = "<NENHUM VALOR>";
inline constexpr ui::Color kGroupBack[] = {ui::RGB(219, 215, 253), ui::RGB(200, 205, 251)};
constexpr ui::Color kDarkRed = ui::RGB(128, 0, 0);
constexpr ui::Color kDarkBlue = ui::RGB(0, 0, 192);
constexpr ui::Color kRed = ui::RGB(221, 6, 33);
constexpr ui::Color kGreen = ui::RGB(0, 128, 0);

inline std::string placeholder(int size) { return std::string(std::max(size, 1), '0'); }

inline std::string trimmed(const ui::FlexGrid& g, int row, int col) {
  return vb::Trim(g.TextMatrix(row, col));
}

inline void fill(ui::ComboBox& combo, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    combo.AddItem(e.text);
    combo.SetItemKey(combo.NewIndex(), e.key);
  }
}

// The first entry whose first two characters, trimmed, equal the value; the selection stays
// when none does. A blank value leaves no selection (the IPI list its first entry).
inline void select_situation(ui::ComboBox& combo, const std::string& value, bool ipi = false) {
  const std::string v = vb::Trim(value);
  if (v.empty()) return combo.SetListIndex(ipi ? 0 : -1);
  for (int i = 0; i < combo.ListCount(); ++i)
    if (vb::UCase(vb::Trim(vb::Left(combo.List(i), 2))) == vb::UCase(v))
      return combo.SetListIndex(i);
}

// Month boundaries crossed from `from` to `to`.
inline int months_between(const vb::DateTime& from, const vb::DateTime& to) {
  return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

// A text brought to a width: blanks added on the right, a longer text cut.
inline std::string pad(const std::string& text, long width) {
  const std::string cut = vb::Left(text, width);
  return cut + std::string(width > vb::Len(cut) ? width - vb::Len(cut) : 0, ' ');
}

}  // namespace production::confection::mount_parts
