/*
 * Lists pre-expenses in a grid whose rows carry their own key and open state in text columns,
 * which the other actions read back. BuildFilter turns the fields into one filter that serves both
 * the grid and the printed report. The toolbar creates, shows and deletes through the selected
 * row, while closing works on the checked rows. Closing first collects keys of a single supplier,
 * then hands the payable entry a request with a callback that stamps them inside its save. The
 * grid is read again once a title comes back.
 */
#include "finance/screens/titles/pre_expenses/frmPre_Account_ToPay_Maintenance.h"

#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/titles/pre_expenses/frmPre_Account_ToPay.h"
#include "finance/screens/titles/pre_expenses/party_lookups.h"
#include "finance/titles/pre_expenses/payable_entry.h"
#include "platform/db/connection.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace pe = finance::pre_expenses;

namespace {

// Stands for no category filter. Form_Load adds it to the combo and BuildFilter compares against
// it, so both must use this constant.
const char* const kAll = "<TODAS>";

void warn(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmPre_Account_ToPay_Maintenance::frmPre_Account_ToPay_Maintenance()
    : ui::Form("frmPre_Account_ToPay_Maintenance") {
  SetCaption("Manutenção de Pré-Despesas");
  // The same word serves as key and caption, and tbrPre_ButtonClick compares against the key. A
  // changed word here must be changed there too.
  for (const char* b : {"Novo", "Detalhes", "Excluir"}) {
    tbrPre.AddButton(-1, b, b).SetToolTipText(b);
  }
  tbrPre.AddButton(-1, "", "", ui::tbrSeparator);
  tbrPre.AddButton(-1, "Fechar", "Fechar").SetToolTipText("Fechar");
  // The check box lets the user switch the start date off, which leaves the period without a lower
  // bound.
  dtpInicio.SetCheckBox(true);
  perEmployee.SetCodeWidth(7);
  perCedente.SetCodeWidth(6);
  txtDocumento.SetMaxLength(30);
  lvwPreAcc.SetView(ui::lvwReport);
  lvwPreAcc.SetCheckboxes(true);
  lvwPreAcc.SetFullRowSelect(true);
  // The order of these columns is fixed by kPendente and kPkey, which count from 1, and by the
  // cells written in cmdRefreshGrid_Click. Moving a column means changing all three.
  lvwPreAcc.AddColumn(-1, "", "Emissão", 1200);
  lvwPreAcc.AddColumn(-1, "", "Documento", 1500, ui::lvwColumnCenter);
  lvwPreAcc.AddColumn(-1, "", "Sacado", 3200);
  lvwPreAcc.AddColumn(-1, "", "Categoria", 2000);
  lvwPreAcc.AddColumn(-1, "", "Valor", 1400, ui::lvwColumnRight);
  lvwPreAcc.AddColumn(-1, "", "Pendente", 1000, ui::lvwColumnCenter);
  // Zero width hides the key from the user but keeps it with the row.
  lvwPreAcc.AddColumn(-1, "", "Pkey", 0);
  panTotal.SetAlignment(ui::vbRightJustify);
  ui::Placement form(*this);
  form.wide(tbrPre)
      .row()
      .field(fraEmissao)
      .field(fraPosicao)
      .field(fraDocumento)
      .done()
      .row()
      .field("Funcionário", perEmployee)
      .field("Cedente", perCedente)
      .done()
      .row()
      .field("Categoria", cboCategoria)
      .field("Ordem", cboOrdem)
      .field(cmdRefreshGrid)
      .done()
      .wide(lvwPreAcc)
      .row()
      .field("Total", panTotal)
      .field("Tipo de Relatório", cboType)
      .field(cmdPrinter);
  ui::Placement(fraEmissao).row().field(dtpInicio).field("a", dtpFinal);
  ui::Placement(fraPosicao).row().field(optTodos).field(optAbertos).field(optFechado);
  ui::Placement(fraDocumento).field(txtDocumento);
  perCedente.Search = [this](std::string& key, bool& found, int mode) {
    pe::supplier_lookup(perCedente, key, found, mode);
  };
  perEmployee.Search = [this](std::string& key, bool& found, int mode) {
    pe::employee_lookup(perEmployee, key, found, mode);
  };
  lvwPreAcc.ItemCheck = [this](ui::ListItem& item) {
    // SubItems starts at the second column, so column 6 is SubItems(5). A closed row is unmarked
    // at once, which keeps it out of the rows fechar collects. Testing Checked first means that
    // unmarking a row gives no message, even if the call below raises this event again.
    if (item.Checked() && item.SubItems(kPendente - 1) == "NÃO") {
      warn("Este item já encontra-se fechado e não pode mais ser marcado.");
      item.SetChecked(false);
    }
  };
  lvwPreAcc.DblClick = [this] { detalhes(); };
  tbrPre.ButtonClick = [this](ui::ToolbarButton& b) { tbrPre_ButtonClick(b.Key()); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
}

void frmPre_Account_ToPay_Maintenance::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The period starts as the last 15 days up to today. The grid stays empty until the user asks
  // for it.
  dtpInicio.SetValue(vb::DateTime::from_day_number(vb::Date().day_number() - 15));
  dtpFinal.SetValue(vb::Date());
  optTodos.SetValue(true);
  // Added before the categories so that index 0, selected below, means all of them.
  cboCategoria.AddItem(kAll);
  for (const std::string& c : pe::categories()) cboCategoria.AddItem(c);
  cboCategoria.SetListIndex(0);
  // Each label is paired with the column name that BuildFilter passes on as the order, so the user
  // sees only the label.
  for (auto [label, column] :
       {std::pair{"Emissão", "prap_regi_date"}, std::pair{"Categoria", "prap_categoria"},
        std::pair{"Valor", "prap_valor"}})
    ui::add_keyed(cboOrdem, label, column);
  cboOrdem.SetListIndex(0);
  // The key of each entry is the report file that cmdPrinter_Click opens.
  ui::add_keyed(cboType, "Listagem de Pré-Despesas por Funcionário", "Pre_Account_ToPay_Empl.rpt");
  ui::add_keyed(cboType, "Listagem de Pré-Despesas por Categoria", "Pre_Account_ToPay_Categ.rpt");
  cboType.SetListIndex(0);
  panTotal.SetCaption(vb::Format(db::Value(vb::Currency()), "Currency"));
}

// Reads the fields as they stand now. A filter the user left blank is not set, and the employee
// and supplier count only when their description is filled.
pe::Filter frmPre_Account_ToPay_Maintenance::BuildFilter() const {
  pe::Filter f;
  // Empty when the start date is unchecked, while the end date is always given.
  f.from = dtpInicio.Value();
  f.to = dtpFinal.Date();
  // Neither of the two specific options being on means all positions.
  f.position = optAbertos.Value()   ? pe::Position::Open
               : optFechado.Value() ? pe::Position::Closed
                                    : pe::Position::All;
  if (!perEmployee.Description().empty()) f.employee = pe::employee_key(perEmployee.Code());
  if (!perCedente.Description().empty()) f.supplier = pe::supplier_key(perCedente.Code());
  if (cboCategoria.Text() != kAll) f.category = cboCategoria.Text();
  f.document = txtDocumento.Text();
  f.order = ui::selected_key(cboOrdem);
  return f;
}

// Rebuilds the grid from the store, so earlier check marks and the selection are lost. The total
// is added from the stored values and not from the formatted cells, so formatting cannot change
// it.
void frmPre_Account_ToPay_Maintenance::cmdRefreshGrid_Click() {
  ui::BusyPointer busy;
  lvwPreAcc.ClearItems();
  vb::Currency total;
  for (const pe::Row& r : pe::list(BuildFilter())) {
    ui::ListItem& item = lvwPreAcc.AddItem(-1, "", vb::Format(db::Value(r.issued), "dd/MM/yyyy"));
    item.SetSubItems(1, r.document);
    item.SetSubItems(2, r.supplier_name);
    item.SetSubItems(3, r.category);
    item.SetSubItems(4, vb::Format(db::Value(r.value), "Standard"));
    // These words are also data: the check handler and selected_open compare against "NÃO" to find
    // closed rows.
    item.SetSubItems(5, r.open ? "SIM" : "NÃO");
    item.SetSubItems(6, r.key);
    total += r.value;
  }
  panTotal.SetCaption(vb::Format(db::Value(total), "Currency"));
}

// Builds the filter again instead of using the grid's rows, so fields changed since the last
// refresh affect the report but not yet the list on screen.
void frmPre_Account_ToPay_Maintenance::cmdPrinter_Click() {
  ui::BusyPointer busy;
  const pe::Filter f = BuildFilter();
  Cls_Crystal report;
  report.WindowState(2);
  report.WindowTitle(Caption() + " - PREVIEW");
  report.SelectionFormula(pe::build_filter(f).formula);
  // The inner single quotes make the text a string literal in the report's formula. With a start
  // date it reads 'dd/MM/yyyy até dd/MM/yyyy', and without one it is the fixed sentence.
  report.AddFormula("f_Periodo", !f.from ? "'Nenhum Período Especificado'"
                                         : "'" + vb::Format(db::Value(*f.from), "dd/MM/yyyy") +
                                               " até " + vb::Format(db::Value(f.to), "dd/MM/yyyy") +
                                               "'");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory", nullptr, "", ""));
  report.Report_Filename(ui::selected_key(cboType));
  report.ShowReport(false, false, false);
}

// Works on the selected row, which is separate from the checked ones. An empty result means no
// selection, and callers stop on it.
std::string frmPre_Account_ToPay_Maintenance::selected_key() const {
  ui::ListItem* item = lvwPreAcc.SelectedItem();
  return item ? item->SubItems(kPkey - 1) : std::string();
}

// Reads the state shown in the grid and does not ask the store. It is also false without a
// selection.
bool frmPre_Account_ToPay_Maintenance::selected_open() const {
  ui::ListItem* item = lvwPreAcc.SelectedItem();
  return item && item->SubItems(kPendente - 1) != "NÃO";
}

// The separator has an empty key and so matches none of these.
void frmPre_Account_ToPay_Maintenance::tbrPre_ButtonClick(const std::string& key) {
  if (key == "Novo") novo();
  if (key == "Detalhes") detalhes();
  if (key == "Excluir") excluir();
  if (key == "Fechar") fechar();
}

void frmPre_Account_ToPay_Maintenance::novo() {
  // Unloading first drops any instance left from an earlier use, so the new record does not start
  // with another one's key or text.
  Forms().unload<frmPre_Account_ToPay>();
  Forms().get<frmPre_Account_ToPay>().ShowModal();
  Forms().unload<frmPre_Account_ToPay>();
}

// Also runs on a double click in the list.
void frmPre_Account_ToPay_Maintenance::detalhes() {
  const std::string key = selected_key();
  if (key.empty()) return;
  Forms().unload<frmPre_Account_ToPay>();
  frmPre_Account_ToPay& record = Forms().get<frmPre_Account_ToPay>();
  record.VoqLoad(key);
  // Comes after VoqLoad and before the form is shown, so a closed pre-expense is filled in but
  // cannot be edited or saved.
  if (!selected_open()) record.SetUpdatable(false);
  record.ShowModal();
  Forms().unload<frmPre_Account_ToPay>();
}

void frmPre_Account_ToPay_Maintenance::excluir() {
  const std::string key = selected_key();
  if (key.empty()) return;
  if (ui::MsgBox("Confirma exclusão da Pré-Despesa?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  // The row leaves the grid only after the store call returns, so a call that throws leaves it
  // listed.
  pe::remove(key);
  lvwPreAcc.RemoveItem(lvwPreAcc.SelectedItem()->Index());
}

// Collects the checked rows and requires one supplier, because they all go into one payable.
// Nothing is written here, so a refusal leaves the marks as they were.
void frmPre_Account_ToPay_Maintenance::fechar() {
  std::vector<std::string> keys;
  std::string supplier;
  for (int i = 1; i <= lvwPreAcc.ItemCount(); ++i) {
    ui::ListItem& item = lvwPreAcc.Item(i);
    if (!item.Checked()) continue;
    const std::string key = item.SubItems(kPkey - 1);
    const std::string its = pe::supplier_of(key);
    // The first key has nothing to compare with. After that each supplier must equal the one
    // before it: for marked rows of suppliers A, A and B the third one stops the closing.
    if (!keys.empty() && its != supplier) {
      warn("As pré-despesas marcadas não pertencem ao mesmo fornecedor.");
      return;
    }
    supplier = its;
    keys.push_back(key);
  }
  if (keys.empty()) {
    warn("Nenhuma pré-despesa foi selecionada para fechamento!");
    return;
  }
  CloseIntoPayable(keys);
}

// Needs at least one key, and all keys must belong to one supplier, since only the first is asked
// for it. fechar ensures both, and any other caller must do the same.
void frmPre_Account_ToPay_Maintenance::CloseIntoPayable(const std::vector<std::string>& keys) {
  const pe::PayableEntry& entry = Session().State<pe::PayableEntry>();
  if (!entry.open) {
    warn("O lançamento de títulos a pagar não está disponível nesta versão.");
    return;
  }
  pe::PayableEntryRequest request;
  {
    ui::BusyPointer busy;
    // The total comes from the store by key, so it does not depend on what the grid shows.
    request.value_text = vb::Format(db::Value(pe::total_of(keys)), "Standard");
    // Drops the two-character prefix, as the record form does, to give the entry the short
    // supplier code.
    request.supplier_code = vb::Mid(pe::supplier_of(keys.front()), 3);
  }
  // The pre-expenses are stamped inside the payable's save, only if every one is still open:
  // when another workstation closed one meanwhile the title is not saved either, so the same
  // pre-expenses never end up in two payables nor a payable without its pre-expenses.
  request.inside_save = [&keys](db::Connection& conn, const std::string& title) {
    return pe::close_into(conn, keys, title);
  };
  request.refusal =
      "Uma ou mais pré-despesas marcadas já foram fechadas ou excluídas em outra estação. O "
      "título não foi gerado; atualize a lista.";
  const std::string title = entry.open(request);
  // An empty title means no payable was made, so the grid and its marks stay for another try.
  if (title.empty()) return;
  cmdRefreshGrid_Click();
}
