// The customer card's service contracts, vehicles' grid and billing goals.
#include <exception>
#include <optional>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "platform/ui/desktop.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_form_store.h"
#include "registers/screens/customer/frmCustomer.h"
#include "security/rights/Cls_Security.h"
#include "shell/commands/command_catalog.h"

namespace registers {

namespace {

// The key in the hidden last column of the first selected row; empty when none is selected.
std::string selected_key(ui::ReportControl& grid, int key_column) {
  // The selection is tested first because Row(0) needs at least one selected row. A row may also
  // have no record, or the record no item in that column, and both give an empty key.
  if (grid.SelectedRows().Count() == 0) return {};
  const ui::ReportRecord* record = grid.SelectedRows().Row(0).Record();
  if (!record) return {};
  const ui::ReportRecordItem* item = record->find_item(key_column);
  return item ? vb::Trim(item->Value().text_or_empty()) : std::string();
}

// Shows the companion window; false when it saved nothing, none when no area installed it
// (the user is told so).
std::optional<bool> open_companion(const CompanionRequest& request) {
  // The result has three cases: true when something was saved, false when nothing was, and none
  // when the window could not be opened. The callers reload their grid only on true, so they treat
  // the last two alike.
  const CompanionHook* hook = customer_companion(request.which);
  if (!hook) {
    ui::MsgBox(shell::not_available_text(customer_companion_title(request.which)),
               ui::vbInformation, frmCustomer::kTitle);
    return std::nullopt;
  }
  return (*hook)(request);
}

// A width of 0 marks a hidden column, used to carry a key with its row.
struct GridColumn {
  const char* caption;
  int width;
  int alignment;
};

// Empties the grid and builds its columns anew, so each load starts from the same layout. The old
// records go as well, and callers must add theirs afterwards.
void set_columns(ui::ReportControl& grid, std::initializer_list<GridColumn> columns) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  int i = 0;
  for (const GridColumn& c : columns) {
    // Each column's number is its place in the list, starting at 0. In the contract grid
    // "cuct_pkey" comes third and so gets 2, the number under which its key is later looked up.
    ui::ReportColumn& column = grid.Columns().Add(i++, c.caption, c.width);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    column.SetVisible(c.width > 0);
  }
}

// Must match the place of "cuct_pkey" in the columns of Load_Contracts and the order in which each
// record's items are added. Moving either one without the other would make the buttons use a wrong
// value as the key.
constexpr int kContractKeyColumn = 2;

}  // namespace

void frmCustomer::Load_Contracts() {
  std::vector<CustomerContractRow> rows;
  try {
    // The rows are read before the grid is touched, so a failed read reports the error and leaves
    // the earlier contents showing.
    rows = customer_contracts(CurrentKey());
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.Load_Contracts()");
    return;
  }
  set_columns(rptContratos, {{"Início Vigência", 25, ui::vbCenter},
                             {"Descricao", 75, ui::vbLeftJustify},
                             {"cuct_pkey", 0, ui::vbLeftJustify}});
  for (const CustomerContractRow& row : rows) {
    ui::ReportRecord& record = rptContratos.Records().Add();
    // A contract without a start date gets an empty cell. The item is still added, because
    // skipping it would shift the description and key one column to the left.
    record.AddItem(row.start ? vb::Format(vb::Variant(*row.start), "dd/mm/yyyy") : std::string());
    record.AddItem(row.description);
    record.AddItem(row.key);
  }
  // The grid shows the new records only once it is populated, so this comes after the last one is
  // added.
  rptContratos.Populate();
}

void frmCustomer::Load_Vehicles() {
  std::vector<CustomerVehicleRow> rows;
  try {
    // As with the contracts, reading first keeps the old grid when the read fails.
    rows = customer_vehicles(CurrentKey());
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.Load_Vehicles()");
    return;
  }
  // The vehicle key has to stay sixth, at index 5: the vehicle buttons read it by that position
  // and do not search for its caption.
  set_columns(rptVeiculos, {{"Placa", 15, ui::vbLeftJustify},
                            {"Marca", 25, ui::vbLeftJustify},
                            {"Modelo", 25, ui::vbLeftJustify},
                            {"Renavan", 15, ui::vbLeftJustify},
                            {"Tacógrafo", 20, ui::vbLeftJustify},
                            {"clivc_veitr_id", 0, ui::vbLeftJustify}});
  for (const CustomerVehicleRow& row : rows) {
    ui::ReportRecord& record = rptVeiculos.Records().Add();
    // The order of these texts has to match the visible columns above, as items are assigned to
    // columns by position.
    for (const std::string* text :
         {&row.plate, &row.make, &row.model, &row.renavam, &row.tachograph})
      record.AddItem(*text);
    record.AddItem(vb::Variant(row.vehicle_id));
  }
  rptVeiculos.Populate();
}

void frmCustomer::Load_Goal_Names() {
  try {
    const auto names = load_goal_names();
    // Goals are numbered from 1 and the names are stored from 0, so the label of goal 1 shows
    // names[0] and that of goal 10 shows names[9].
    for (int n = 1; n <= kGoalCount; ++n) goal_name_label(n).SetCaption(names[n - 1]);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.Load_Goal_Names()");
  }
}

// Asks for the name first and checks the user's right afterwards. Without the right the typed name
// is dropped and nothing is stored.
void frmCustomer::Rename_Goal(int goal, ui::Label& name_label) {
  const std::string number = std::to_string(goal);
  const std::string name = ui::InputBox("Entre com a nomenclatura da Meta " + number + ":",
                                        "Nomenclatura de Metas", name_label.Caption());
  Cls_Security security;
  if (!security.ValidateUser(false)) {
    ui::MsgBox(
        "Acesso Negado! Você não possui privilégios suficientes para executar essa operação.",
        ui::vbExclamation, kTitle);
    return;
  }
  try {
    save_goal_name(goal, name);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.Rename_Goal()");
    return;
  }
  // The captions are read back from the store instead of being set from the typed text, so they
  // show what was really saved.
  Load_Goal_Names();
}

// Works out the total of every goal on each call, whichever field changed, so the handlers need
// not say which goal they belong to.
void frmCustomer::Update_Goal_Totals() {
  auto value_of = [](const ui::TextBox& field) {
    // The typed text is first turned into a plain number with two decimals and then parsed. Text
    // that cannot be parsed counts as zero, so a half-typed value does not stop the other totals.
    const auto v = vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(field.Text()), 2));
    return v ? *v : vb::Currency();
  };
  for (int n = 1; n <= kGoalCount; ++n) {
    // The two values of a goal are added as Currency, which keeps decimals exact: 1500.00 and
    // 250.50 give 1750.50.
    const vb::Currency total = value_of(goal_value(n, 1)) + value_of(goal_value(n, 2));
    goal_total_label(n).SetCaption(vb::Format(vb::Variant(total), "Currency"));
  }
}

void frmCustomer::cmdContrato_Adicionar_Click() {
  try {
    // The empty contract key is what differs from the details button, which passes the selected
    // one.
    const auto saved =
        open_companion({CustomerCompanion::ServiceContract, CurrentKey(), "", false});
    // Nothing saved and no window available both end as false here, so the grid is read again only
    // after a real change.
    if (saved.value_or(false)) Load_Contracts();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.cmdContrato_Adicionar_Click()");
  }
}

void frmCustomer::cmdContrato_Detalhes_Click() {
  // The key comes from the hidden column of the selected row; with no row selected the click has
  // no effect.
  const std::string key = selected_key(rptContratos, kContractKeyColumn);
  if (key.empty()) return;
  try {
    const auto saved =
        open_companion({CustomerCompanion::ServiceContract, CurrentKey(), key, false});
    if (saved.value_or(false)) Load_Contracts();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.cmdContrato_Detalhes_Click()");
  }
}

void frmCustomer::cmdContrato_Remover_Click() {
  const std::string key = selected_key(rptContratos, kContractKeyColumn);
  if (key.empty()) return;
  // The key was taken before the question, so the contract deleted is the one selected at the
  // click.
  if (ui::MsgBox("Confirma a exclusão do contrato atual?", ui::vbYesNo + ui::vbQuestion, kTitle) !=
      ui::vbYes)
    return;
  try {
    delete_customer_contract(key);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.cmdContrato_Remover_Click()");
  }
  // The grid is read again even after a failed deletion, so it shows what the store really holds.
  Load_Contracts();
}

// The number and the label in each of these handlers must belong to the same goal: the number
// decides which name is stored, the label supplies the text offered for editing.
void frmCustomer::lblMeta_1_Nome_DblClick() { Rename_Goal(1, lblMeta_1_Nome); }

void frmCustomer::lblMeta_2_Nome_DblClick() { Rename_Goal(2, lblMeta_2_Nome); }

void frmCustomer::lblMeta_3_Nome_DblClick() { Rename_Goal(3, lblMeta_3_Nome); }

void frmCustomer::lblMeta_4_Nome_DblClick() { Rename_Goal(4, lblMeta_4_Nome); }

void frmCustomer::lblMeta_5_Nome_DblClick() { Rename_Goal(5, lblMeta_5_Nome); }

void frmCustomer::lblMeta_6_Nome_DblClick() { Rename_Goal(6, lblMeta_6_Nome); }

void frmCustomer::lblMeta_7_Nome_DblClick() { Rename_Goal(7, lblMeta_7_Nome); }

void frmCustomer::lblMeta_8_Nome_DblClick() { Rename_Goal(8, lblMeta_8_Nome); }

void frmCustomer::lblMeta_9_Nome_DblClick() { Rename_Goal(9, lblMeta_9_Nome); }

void frmCustomer::lblMeta_10_Nome_DblClick() { Rename_Goal(10, lblMeta_10_Nome); }

// Every value field has its own handler, and all lead to the same full recalculation. The totals
// therefore also follow values that code puts into the fields, at the cost of one pass over the
// goals per change.
void frmCustomer::txtMeta_1_Sell_1_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_1_Sell_2_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_2_Sell_1_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_2_Sell_2_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_3_Sell_1_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_3_Sell_2_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_4_Sell_1_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_4_Sell_2_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_5_Sell_1_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_5_Sell_2_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_6_Sell_1_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_6_Sell_2_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_7_Sell_1_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_7_Sell_2_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_8_Sell_1_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_8_Sell_2_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_9_Sell_1_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_9_Sell_2_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_10_Sell_1_Change() { Update_Goal_Totals(); }

void frmCustomer::txtMeta_10_Sell_2_Change() { Update_Goal_Totals(); }

}  // namespace registers
