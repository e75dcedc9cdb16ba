/*
 * Asks for the NCMs to leave out where the installation needs it, runs the summary query for the
 * two dates and shows its records grouped by CFOP. The stored list is edited in a memo form, then
 * cut into bare codes for the query. The question comes before the busy pointer, and the query
 * before the grid is cleared, so a failing statement leaves the earlier result.
 */
#include "analytics/screens/pivots/ncm_cfop_summary.h"

#include "analytics/screens/pivots/Cls_Qry.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_control.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"

namespace analytics::pivots {

namespace {

// One width per field of the query, in its order; a further field needs a further width.
constexpr int kWidths[] = {14, 14, 15, 12, 12, 12, 12, 12, 12};
constexpr int kCfop = 2;

// The list to leave out: the stored one, or what the user confirms in its place.
std::string excluded_list() {
  std::string list = Marn_Generic::GetSetting(kExcludedNcmSetting);
  // Drops an instance left from before, so the memo opens fresh.
  Forms().unload<frmMemo>();
  frmMemo& memo = Forms().get<frmMemo>();
  memo.SetCaption("Ignorar os NCM's abaixo:");
  memo.txtMemo.SetText(list);
  memo.ShowModal();
  // Looked up again because the form may have been unloaded while it was shown; `memo` must not be
  // used from here on. Closing without confirming does not cancel the summary: the stored list
  // then applies.
  const frmMemo* shown = Forms().find<frmMemo>();
  if (shown && shown->Sucess()) {
    const std::string typed = vb::Trim(shown->txtMemo.Text());
    if (typed != list) {
      if (Cls_Security().HasFunctionAcess(kExcludedNcmRight, "frmManutNF")) {
        Marn_Generic::SaveSetting(
            kExcludedNcmSetting, "S", typed,
            "Parametro personalizado RUVO para consulta Qry_Faturamento_Resumo_NCM_CFOP",
            "VoqMarn");
        list = typed;
      } else {
        // A refused change is not saved, and the summary goes on with the stored list.
        ui::MsgBox(security::kAccessDeniedText, ui::vbExclamation, core::kAppTitle);
      }
    }
  }
  Forms().unload<frmMemo>();
  return list;
}

}  // namespace

std::vector<std::string> ncm_codes(const std::string& list) {
  std::vector<std::string> out;
  std::size_t from = 0;
  // The list `'8471.30.12', ,9403` gives 84713012 and 9403. A comma at the end leaves `from` equal
  // to the size, which still yields one empty piece, dropped below.
  while (from <= list.size()) {
    const std::size_t comma = list.find(',', from);
    std::string code =
        vb::Trim(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    // The length test keeps an empty piece away from front() and a lone quote from counting as a
    // pair.
    if (code.size() >= 2 && code.front() == '\'' && code.back() == '\'')
      code = code.substr(1, code.size() - 2);
    std::string bare;
    for (char c : code)
      if (c != '.') bare += c;
    // Trimmed again, since removing quotes or dots can bare inner spaces.
    bare = vb::Trim(bare);
    if (!bare.empty()) out.push_back(bare);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

void run_ncm_cfop(ui::ReportControl& grid, std::optional<vb::DateTime> start,
                  std::optional<vb::DateTime> end, const Filter& filter) {
  if (!start || !end) {
    ui::MsgBox(kInvalidDate, ui::vbExclamation, core::kAppTitle);
    return;
  }
  std::vector<std::string> excluded;
  if (Session().DatabaseUpper() == "RUVO") excluded = ncm_codes(excluded_list());
  ui::BusyPointer pointer;
  ui::DoEvents();
  db::Recordset rs = open_ncm_cfop(Session().Connection(), filter, *start, *end, excluded);
  grid.Records().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.GroupsOrder().DeleteAll();
  grid.SortOrder().DeleteAll();
  grid.Columns().DeleteAll();
  const int count = rs.field_count();
  for (int i = 0; i < count; ++i) {
    ui::ReportColumn& c = grid.Columns().Add(i, rs.Fields(i).Name(), kWidths[i]);
    const int align = i < 3 ? ui::vbCenter : ui::vbRightJustify;
    c.SetAlignment(align);
    c.SetHeaderAlignment(align);
    c.SetEditable(false);
    // Hidden as a column because the group rows carry the CFOP.
    c.SetVisible(i != kCfop);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = grid.Records().Add();
    for (int i = 0; i < count; ++i) {
      ui::ReportRecordItem& item = r.AddItem(rs.Fields(i).Value());
      item.SetEditable(false);
      if (i >= 3) item.SetCaption(vb::Format(item.Value(), "CURRENCY"));
    }
  }
  grid.GroupsOrder().Add(grid.Columns().Column(kCfop));
  grid.Populate();
}

}  // namespace analytics::pivots
