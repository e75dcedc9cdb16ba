/*
 * Holds the steps that the routing sheet windows have in common, between their controls on one
 * side and the store, the rights and the custom rules on the other. The helpers keep no state of
 * their own: they work on the controls and keys passed in, and on the session. Printing labels is
 * the one path with two stages, as the label rows are numbered in the database before the report
 * selects them.
 */
#include "production/screens/routings/routing_sheet_ui.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_row.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/routings/routing_custom_rules.h"
#include "production/routings/routing_sheet_store.h"
#include "production/screens/routings/report_filters.h"
#include "security/rights/Cls_Security.h"

namespace production::routing_sheet_ui {

// The refusal is already shown here, so a caller that gets false just stops.
bool may_change() {
  if (Cls_Security().rights_on_form("frmOP", Session().UserKey).Edicao) return true;
  ui::MsgBox("Seu usuário não possui permissão para alterar fichas circulantes.", ui::vbExclamation,
             core::kAppTitle);
  return false;
}

// An answer other than Yes, such as closing the dialog, counts as No.
bool ask(ui::TaskDialog& dialog, const std::string& instruction, const std::string& content) {
  return Voq_Proc::ShowTaskDialog(&dialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                                  Voq_Proc::kTaskIconWarning,
                                  Voq_Proc::kTaskIconInformation) == Voq_Proc::kTaskYes;
}

const ui::ReportRecord* selected_record(const ui::ReportControl& grid) {
  // SelectedRows is not callable on a const grid, hence the cast; nothing is changed through it.
  // The record returned belongs to the grid, so the pointer must not be kept once the grid is
  // refilled.
  auto& selected = const_cast<ui::ReportControl&>(grid).SelectedRows();
  if (selected.Count() == 0) return nullptr;
  return selected.Row(0).Record();
}

void mark_all(ui::ListView& list, bool marked) {
  // List items count from 1, so the loop includes ItemCount itself.
  for (int i = 1; i <= list.ItemCount(); ++i) list.Item(i).SetChecked(marked);
}

// Each cell's text is turned into a number with two decimals before it is added, so the total is
// built from the figures as listed.
std::string total_minutes(ui::ListView& list, int column) {
  double total = 0;
  for (int i = 1; i <= list.ItemCount(); ++i)
    total += Marn_Generic::SqlNumberValue(db::Value(list.Item(i).SubItems(column)), 2);
  return vb::Format(vb::Variant(total), "Standard");
}

// For example, {AB'1} becomes AB''1.
std::string formula_key(const std::string& key) {
  return vb::Replace(vb::Replace(vb::Replace(key, "{", ""), "}", ""), "'", "''");
}

void print_labels(const std::string& prom, const std::string& title) {
  // The label rows are the workstation's own, so two printing at once never mix their labels.
  const std::string session =
      Session().SessionId.empty() ? Session().Computer : Session().SessionId;
  // This must run before the preview, whose formula picks the rows by programming and by the same
  // session value.
  routing_sheet::number_labels(Session().Connection(), prom, session);
  report_filters::preview("Process_Flow_Etiqueta.rpt",
                          "{report_product_etiquetas.Prom_Pkey} = '" + formula_key(prom) +
                              "' AND {report_product_etiquetas.etiq_session} = '" +
                              vb::Replace(session, "'", "''") + "'",
                          title);
}

void show_order_customer(const std::string& pror, ui::TextBox& customer, ui::TextBox& state,
                         ui::TextBox& sales_order) {
  const auto& build = routing_custom_rules().order_attributes;
  // An installation without this routine leaves the three fields as they are and shows no busy
  // state. The fields are also kept when the routine returns nothing.
  if (!build) return;
  Marn_Generic::BusyWork busy("Processando dados customizados...AGUARDE");
  if (const std::optional<OrderCustomer> shown = build(pror)) {
    customer.SetText(shown->customer);
    state.SetText(shown->state);
    sales_order.SetText(shown->sales_order);
  }
}

db::Value welding_spec(const std::string& operation_desc, const std::string& pror) {
  const auto& welding = routing_custom_rules().welding_spec;
  // With no routine installed the result is a database null, not an empty text.
  return welding ? welding(operation_desc, pror) : db::Value::null();
}

}  // namespace production::routing_sheet_ui
