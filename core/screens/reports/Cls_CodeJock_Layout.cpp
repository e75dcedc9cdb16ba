// The layouts of report grids in the per-user settings store: one section per form, grid,
// logged-in user and suffix; numbers in decimal, booleans as "True" or "False".
#include <charconv>
#include <optional>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/vb/strings.h"

namespace {

// Bounds the loading loop: levels 0 to 19 are read at most.
constexpr int kMaxGroupLevels = 20;

// Form "F", grid "G", user key "7" and suffix "X" give "F.G.7.A.X"; an empty suffix leaves the
// name ending in a dot. Saving, loading and deleting must all build it here to meet the same keys.
std::string section_of(const ui::Form& form, const ui::ReportControl& report,
                       std::string_view suffix) {
  return form.Name() + "." + report.Name() + "." + Session().UserKey + ".A." + std::string(suffix);
}

// These are the two words flag reads back; change both together.
const char* bool_text(bool value) { return value ? "True" : "False"; }

class LayoutSection {
 public:
  explicit LayoutSection(std::string section) : section_(std::move(section)) {}

  std::string get(const std::string& key) const {
    return core::GetUserSetting(core::kUserSettingsApp, section_, key);
  }
  // A stored number; nullopt when blank or not a whole number.
  std::optional<int> number(const std::string& key) const {
    const std::string text = vb::Trim(get(key));
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is compared too: "12"
    // gives 12, while "12x", "+5" and a number too large for int give nullopt.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return {};
    return value;
  }
  // A stored boolean, else the default.
  bool flag(const std::string& key, bool default_value) const {
    // Case and outer blanks do not matter. Any other text, blank included, yields the caller's
    // default.
    const std::string text = vb::UCase(vb::Trim(get(key)));
    if (text == "TRUE") return true;
    if (text == "FALSE") return false;
    return default_value;
  }
  void put(const std::string& key, const std::string& value) const {
    core::SaveUserSetting(core::kUserSettingsApp, section_, key, value);
  }
  void remove(const std::string& key) const {
    try {
      core::DeleteUserSetting(core::kUserSettingsApp, section_, key);
    } catch (const std::exception&) {
      // A key that cannot be removed leaves an older layout; nothing for the user to do.
    }
  }

 private:
  std::string section_;
};

// Builds numbered keys: "Order." and 3 give "Order.3".
std::string key(const char* name, int n) { return std::string(name) + std::to_string(n); }

}  // namespace

void Cls_CodeJock::Save_Layout(const ui::Form& objForm, ui::ReportControl& objReport,
                               std::string_view sDiferenciador) {
  Delete_Layout(objForm, objReport, {});
  const LayoutSection s(section_of(objForm, objReport, sDiferenciador));
  // Two numberings are in use. Visibility and direction are keyed by item index, which stays with
  // the column; the order is keyed by position and stores the item index. A column with item index
  // 4 at position 1 writes "Visible.4", "SortAscending.4" and "Order.1" = 4.
  for (int i = 0; i < objReport.Columns().Count(); ++i) {
    const ui::ReportColumn& c = objReport.Columns().Column(i);
    s.put(key("Visible.", c.ItemIndex()), bool_text(c.Visible()));
    s.put(key("SortAscending.", c.ItemIndex()), bool_text(c.SortAscending()));
    s.put(key("Order.", c.Index()), std::to_string(c.ItemIndex()));
  }
  const ui::ReportColumnOrder& groups = objReport.GroupsOrder();
  // Levels are numbered from 0 without gaps, which loading relies on to find the last one.
  for (int g = 0; g < groups.Count(); ++g) {
    s.put(key("Grouped.", g), std::to_string(groups.Column(g).ItemIndex()));
    s.put(key("Grouped.", g) + ".SortAscending", bool_text(groups.Column(g).SortAscending()));
  }
}

// Must name its keys just as Save_Layout does. The store is not listed: the keys come from the
// columns and group levels the grid has now.
void Cls_CodeJock::Delete_Layout(const ui::Form& objForm, ui::ReportControl& objReport,
                                 std::string_view sDiferenciador) {
  const LayoutSection s(section_of(objForm, objReport, sDiferenciador));
  for (int i = 0; i < objReport.Columns().Count(); ++i) {
    const ui::ReportColumn& c = objReport.Columns().Column(i);
    s.remove(key("Visible.", c.ItemIndex()));
    s.remove(key("SortAscending.", c.ItemIndex()));
    s.remove(key("Order.", c.Index()));
  }
  for (int g = 0; g < objReport.GroupsOrder().Count(); ++g) {
    s.remove(key("Grouped.", g));
    s.remove(key("Grouped.", g) + ".SortAscending");
  }
}

void Cls_CodeJock::Load_Layout(const ui::Form& objForm, ui::ReportControl& objReport,
                               std::string_view sDiferenciador) {
  const LayoutSection s(section_of(objForm, objReport, sDiferenciador));
  ui::ReportColumns& columns = objReport.Columns();
  // Positions are settled from left to right, so those before i are already final. With item
  // indexes 0, 1, 2 and "Order.0" = 2, the first pass moves column 2 to the front.
  for (int i = 0; i < columns.Count(); ++i) {
    const ui::ReportColumn& at_i = columns.Column(i);
    // A stored index the grid no longer has is passed over: the column at i stays.
    const int a = s.number(key("Order.", i)).value_or(at_i.ItemIndex());
    ui::ReportColumn* column = columns.Find(a);
    if (column == nullptr) continue;
    // Both settings are read before MoveTo, since their defaults come from at_i, the column
    // standing at position i before the move.
    const bool visible = s.flag(key("Visible.", a), at_i.Visible());
    const bool ascending = s.flag(key("SortAscending.", a), at_i.SortAscending());
    column->SetVisible(visible);
    column->SetSortAscending(ascending);
    column->MoveTo(i);
  }
  // The present grouping is dropped only when a level 0 is stored; otherwise the grid keeps the
  // grouping it has.
  if (!vb::Trim(s.get(key("Grouped.", 0))).empty()) {
    ui::ReportColumnOrder& groups = objReport.GroupsOrder();
    groups.DeleteAll();
    for (int g = 0; g < kMaxGroupLevels; ++g) {
      const std::optional<int> index = s.number(key("Grouped.", g));
      // The first missing or unusable level ends the grouping; the levels already added stay.
      if (!index || *index > columns.Count()) break;
      ui::ReportColumn* column = columns.Find(*index);
      if (column == nullptr) break;
      groups.Add(*column);
      const std::string direction = s.get(key("Grouped.", g) + ".SortAscending");
      if (!vb::Trim(direction).empty()) {
        // Runs after the column loop, so the direction saved with the group level overrides the
        // one saved for the column.
        column->SetSortAscending(s.flag(key("Grouped.", g) + ".SortAscending", true));
      }
    }
  }
  // The rows are rebuilt first, so that the first row selected below belongs to the new order and
  // grouping.
  objReport.Populate();
  if (objReport.Rows().Count() > 0) {
    ui::ReportRow& first = objReport.Rows().Row(0);
    first.SetSelected(true);
    first.EnsureVisible();
  }
}
