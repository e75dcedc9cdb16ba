/*
 * Lists prescriptions by status, period, invoice, customer and product, and starts the actions
 * that create, complete, cancel or link them. The filter boxes show codes, but filtering uses
 * invoice_key_, customer_key_ and product_key_, which a lookup sets and an edit of the box clears;
 * a code that was never looked up therefore does not reach the filter. FazFiltros turns this state
 * into a ListFilter and reload hands it to CarregaDados. Each row carries its keys and raw status
 * in zero-width columns, from which the toolbar actions read them.
 */
#include "invoicing/screens/prescriptions/frmReceita_Maintenance.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "invoicing/prescriptions/prescription_store.h"
#include "invoicing/screens/prescriptions/frmReceita.h"
#include "invoicing/screens/prescriptions/frmReceita_NotaFiscal.h"
#include "invoicing/screens/prescriptions/frmReceita_Novo.h"
#include "invoicing/screens/prescriptions/frmReceita_Report.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {
namespace ps = prescriptions;
namespace {

// A code other than these three shows an empty status. The cancel action compares the column with
// "Cancelado", so a change to that text must be made there too.
std::string status_text(const std::string& status) {
  if (status == "2") return "Aguardando Imp.";
  if (status == "4") return "Impresso";
  if (status == "6") return "Cancelado";
  return {};
}

}  // namespace

frmReceita_Maintenance::frmReceita_Maintenance() : ui::Form("frmReceita_Maintenance") {
  SetCaption("Manutenção de Receituários Agrícolas");
  SetKeyPreview(true);
  lay_out();
  tbrReceita.ButtonClick = [this](ui::ToolbarButton& b) { tbrReceita_ButtonClick(b.Key()); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdSair.Click = [this] { Unload(); };
  lvwReceitas.ItemClick = [this](ui::ListItem&) { set_toolbar(); };
  lvwReceitas.DblClick = [this] {
    if (lvwReceitas.SelectedItem()) tbrReceita_ButtonClick("Detalhes");
  };
  // The invoice filter no longer fits once the customer changes, so series and number are emptied
  // too, and emptying the number clears invoice_key_ through its own handler. filling_customer_
  // holds this back while CarregaClienteNF fills in the customer of an invoice just entered.
  txtClie_Code.Change = [this] {
    if (filling_customer_) return;
    panClie_Desc.SetCaption("");
    customer_key_.clear();
    cboSerie.SetListIndex(-1);
    txtNF_Code.SetText("");
  };
  txtNF_Code.Change = [this] { invoice_key_.clear(); };
  txtProd_Code.Change = [this] {
    panProd_Desc.SetCaption("");
    product_key_.clear();
  };
  dtpDateInicio.Change = [this] { dtpDateFim.SetEnabled(dtpDateInicio.Checked()); };
}

void frmReceita_Maintenance::lay_out() {
  for (const auto& [key, caption] : {std::pair{"Nova", "Nova"},
                                     {"Detalhes", "Detalhes"},
                                     {"Cancelar", "Cancelar"},
                                     {"Associar", "Associar NF"},
                                     {"Relatorios", "Relatórios"}})
    tbrReceita.AddButton(-1, key, caption);
  txtNF_Code.SetMaxLength(10);
  txtClie_Code.SetMaxLength(6);
  txtProd_Code.SetMaxLength(20);
  dtpDateInicio.SetCheckBox(true);
  struct Col {
    const char* text;
    int width;
  };
  // The last three columns have width 0 and carry raw status, product key and prescription key for
  // the code. The order has to agree with the column constants used in CarregaDados.
  const Col cols[] = {{"Data", 1100},    {"N.F.", 1200},    {"ART", 1300},    {"Receita", 900},
                      {"Cliente", 3300}, {"Produto", 3300}, {"Status", 1500}, {"rece_stat", 0},
                      {"prod_pkey", 0},  {"rece_pkey", 0}};
  for (const Col& c : cols) lvwReceitas.AddColumn(-1, {}, c.text, c.width);
  ui::Placement form(*this);
  form.wide(tbrReceita).wide(fraFiltros).wide(lvwReceitas);
  form.row().field("Registros", panTotal).done().buttons({cmdRefreshGrid, cmdLimpar, cmdSair});
  ui::Placement filters(fraFiltros);
  filters.row().field("Série", cboSerie).field("Nº Nota Fiscal", txtNF_Code);
  filters.row().field("Cliente", txtClie_Code).field(panClie_Desc);
  filters.row().field("Produto", txtProd_Code).field(panProd_Desc);
  filters.row().field("Período", dtpDateInicio).field("a", dtpDateFim);
  filters.wide(fraStatus);
  ui::Placement status(fraStatus);
  status.row().field(optAguardando).field(optImpresso).field(optCancelado).field(optNenhum);
}

void frmReceita_Maintenance::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
  optAguardando.SetValue(true);
  const vb::DateTime today = vb::Date();
  // Two days of 86,400 seconds back from today gives a period of three calendar days: with today
  // the 10th, it starts on the 8th.
  dtpDateInicio.SetValue(
      vb::DateTime::from_micros(today.micros() - 2 * 86'400 * vb::DateTime::kMicrosPerSecond));
  dtpDateInicio.SetChecked(true);
  dtpDateFim.SetValue(today);
  reload();
}

ps::ListFilter frmReceita_Maintenance::FazFiltros() const {
  ps::ListFilter f;
  if (optAguardando.Value()) f.status = "2";
  if (optImpresso.Value()) f.status = "4";
  if (optCancelado.Value()) f.status = "6";
  // The period applies only while the start date is ticked. An empty end date falls back to the
  // start, giving a single day.
  if (dtpDateInicio.Checked() && dtpDateInicio.Value()) {
    f.from = dtpDateInicio.Value();
    f.to = dtpDateFim.Value().value_or(*f.from);
  }
  f.invoice = vb::Trim(invoice_key_);
  f.customer = vb::Trim(customer_key_);
  f.product = vb::Trim(product_key_);
  return f;
}

void frmReceita_Maintenance::reload() {
  const ps::ListFilter f = FazFiltros();
  CarregaDados(&f);
}

// Rebuilds the list from scratch, so ListItem pointers taken earlier must not be used afterwards.
// A null filter is handed to ps::list as it is.
void frmReceita_Maintenance::CarregaDados(const ps::ListFilter* filter) {
  lvwReceitas.ClearItems();
  for (const ps::ListRow& r : ps::list(filter)) {
    ui::ListItem& item = lvwReceitas.AddItem(-1, {}, r.registered);
    item.SetSubItems(kNF, r.invoice_number);
    item.SetSubItems(kART, r.art);
    item.SetSubItems(kReceita, r.sequence);
    item.SetSubItems(kCliente, r.customer_desc);
    item.SetSubItems(kProduto, r.product_desc);
    item.SetSubItems(kStatus, status_text(r.status));
    item.SetSubItems(kStat, r.status);
    item.SetSubItems(kProd, r.product_key);
    item.SetSubItems(kKey, r.key);
    item.SetTag(r.key);
    // Bold marks a prescription without an invoice, the kind of row that Associar accepts.
    item.SetBold(r.invoice_number.empty());
  }
  panTotal.SetCaption(std::to_string(lvwReceitas.ItemCount()));
  set_toolbar();
}

// Row actions need a selection, and linking also needs a blank invoice number. CarregaDados and
// the toolbar handler both end with this call, which keeps the buttons in step with the list.
void frmReceita_Maintenance::set_toolbar() {
  const ui::ListItem* row = lvwReceitas.SelectedItem();
  tbrReceita.Button("Nova")->SetEnabled(true);
  tbrReceita.Button("Detalhes")->SetEnabled(row != nullptr);
  tbrReceita.Button("Cancelar")->SetEnabled(row != nullptr);
  tbrReceita.Button("Associar")->SetEnabled(row && vb::Trim(row->SubItems(kNF)).empty());
  tbrReceita.Button("Relatorios")->SetEnabled(true);
}

void frmReceita_Maintenance::cmdRefreshGrid_Click() {
  ui::BusyPointer busy;
  cmdRefreshGrid.SetEnabled(false);
  reload();
  cmdRefreshGrid.SetEnabled(true);
}

// The filters back to the opening state: awaiting print over the last three days.
void frmReceita_Maintenance::cmdLimpar_Click() {
  // Only the filters are reset; the list keeps its rows until it is reloaded. Emptying a box drops
  // its key through the Change handler.
  txtNF_Code.SetText("");
  txtClie_Code.SetText("");
  txtProd_Code.SetText("");
  optAguardando.SetValue(true);
  const vb::DateTime today = vb::Date();
  dtpDateInicio.SetValue(
      vb::DateTime::from_micros(today.micros() - 2 * 86'400 * vb::DateTime::kMicrosPerSecond));
  dtpDateInicio.SetChecked(true);
  dtpDateFim.SetValue(today);
  dtpDateFim.SetEnabled(true);
}

// The key is compared in capitals, so its case does not matter. Branches that work on a row check
// it again here, and they read it only before a reload, which discards the items.
void frmReceita_Maintenance::tbrReceita_ButtonClick(const std::string& key) {
  const std::string k = vb::UCase(key);
  ui::ListItem* row = lvwReceitas.SelectedItem();
  try {
    if (k == "NOVA") {
      Forms().unload<frmReceita_Novo>();
      frmReceita_Novo& f = Forms().get<frmReceita_Novo>();
      f.ShowModal();
      if (f.Sucess()) reload();
      Forms().unload<frmReceita_Novo>();
    } else if (k == "DETALHES" && row) {
      Forms().unload<frmReceita>();
      frmReceita& f = Forms().get<frmReceita>();
      // The key goes in before Load because frmReceita reads it in Form_Load. The save button is
      // adjusted after Load and only towards off: a status other than "2" disables it, while "2"
      // keeps what the form decided.
      f.psPkeyReceita = row->SubItems(kKey);
      f.Load();
      if (row->SubItems(kStat) != "2") f.cmdSalvar.SetEnabled(false);
      f.ShowModal();
      Forms().unload<frmReceita>();
      cmdRefreshGrid_Click();
    } else if (k == "ASSOCIAR" && row && vb::Trim(row->SubItems(kNF)).empty()) {
      Forms().unload<frmReceita_NotaFiscal>();
      frmReceita_NotaFiscal& f = Forms().get<frmReceita_NotaFiscal>();
      f.Load();
      // Both keys are set after Load and are in place by the time the dialog is shown.
      f.Rece_Pkey = row->SubItems(kKey);
      f.Prod_Pkey = row->SubItems(kProd);
      f.ShowModal();
      if (f.Sucess()) reload();
      Forms().unload<frmReceita_NotaFiscal>();
    } else if (k == "CANCELAR" && row) {
      if (row->SubItems(kStatus) == "Cancelado") {
        ui::MsgBox("Receita já Cancelada.", ui::vbInformation, core::kAppTitle);
      } else if (ui::MsgBox("Deseja cancelar esta receita ?", ui::vbYesNo | ui::vbInformation,
                            core::kAppTitle) == ui::vbYes) {
        ps::cancel(row->SubItems(kKey));
        CarregaDados(nullptr);
      }
    } else if (k == "RELATORIOS") {
      Forms().get<frmReceita_Report>().ShowModal();
      Forms().unload<frmReceita_Report>();
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, Name() + ".tbrReceita_ButtonClick()");
  }
  // Also reached after a handled error, as the rows or the selection may have changed by then.
  set_toolbar();
}

void frmReceita_Maintenance::CarregaClienteNF(const std::string& fiou_pkey) {
  const std::optional<ps::NamedKey> c = ps::invoice_customer(fiou_pkey);
  if (!c) return;
  // The flag covers just the SetText: without it the Change handler would empty the invoice
  // number, and with it the invoice_key_ that enter_invoice has just set.
  filling_customer_ = true;
  txtClie_Code.SetText(c->code);
  filling_customer_ = false;
  customer_key_ = c->key;
  panClie_Desc.SetCaption(c->desc);
}

void frmReceita_Maintenance::enter_invoice() {
  if (vb::Trim(txtNF_Code.Text()).empty()) return;
  // The padded text is written before the key is looked up, because its Change handler clears
  // invoice_key_. Typing 4521 gives 0000004521, and only the first character of the series text
  // goes into the lookup.
  txtNF_Code.SetText(Voq_Proc::ZeroFill(vb::Trim(txtNF_Code.Text()), 10));
  invoice_key_ = ps::invoice_key(vb::Left(cboSerie.Text(), 1), txtNF_Code.Text());
  CarregaClienteNF(invoice_key_);
}

void frmReceita_Maintenance::enter_customer() {
  if (vb::Trim(txtClie_Code.Text()).empty()) return;
  // Padding, 42 becoming 000042, has to come before show_found stores the key, as the Change
  // handler would clear it.
  txtClie_Code.SetText(Voq_Proc::ZeroFill(vb::Trim(txtClie_Code.Text()), 6));
  show_found(ps::customer_by_code(txtClie_Code.Text()), txtClie_Code, panClie_Desc, customer_key_);
}

// A code typed and looked up: its description and key, or the text selected to type again.
void frmReceita_Maintenance::show_found(const std::optional<prescriptions::NamedKey>& found,
                                        ui::TextBox& box, ui::Panel& description,
                                        std::string& key) {
  description.SetCaption(found ? found->desc : "");
  if (found) {
    key = found->key;
  } else {
    box.user_select_all();
  }
}

void frmReceita_Maintenance::enter_product() {
  if (vb::Trim(txtProd_Code.Text()).empty()) return;
  // Product codes are looked up as typed, only trimmed, without zero padding.
  show_found(ps::product_by_code(vb::Trim(txtProd_Code.Text())), txtProd_Code, panProd_Desc,
             product_key_);
}

void frmReceita_Maintenance::search_customer() {
  Cls_Search search;
  if (!search.Customer.ShowSearch(false) || search.Customer.CustomerKey().empty()) return;
  const std::optional<ps::NamedKey> c = ps::customer_by_key(search.Customer.CustomerKey());
  if (!c) return;
  // Text first, then key and description, since the handler on the text clears both. If the lookup
  // by code finds nothing, the description of the record found by key is used.
  txtClie_Code.SetText(c->code);
  customer_key_ = c->key;
  panClie_Desc.SetCaption(ps::customer_by_code(c->code).value_or(*c).desc);
}

void frmReceita_Maintenance::search_product() {
  Cls_Search_Generic search;
  search.Table = "product";
  search.SearchField = "prod_desc";
  search.ReturnField = "prod_pkey";
  if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
  const std::optional<ps::NamedKey> p = ps::product_by_key(search.GenericPkey());
  if (!p) return;
  txtProd_Code.SetText(p->code);
  product_key_ = p->key;
  panProd_Desc.SetCaption(p->desc);
}

void frmReceita_Maintenance::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  ui::Control* active = ActiveControl();
  // Enter in a filter box runs its lookup without moving on or reloading the list; from other
  // controls it moves to the next one.
  if (KeyCode == ui::vbKeyReturn) {
    KeyCode = 0;
    if (active == &txtNF_Code) {
      enter_invoice();
    } else if (active == &txtClie_Code) {
      enter_customer();
    } else if (active == &txtProd_Code) {
      enter_product();
    } else {
      Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusNext, true);
    }
  } else if (KeyCode == ui::vbKeyF3) {
    if (active == &txtClie_Code) search_customer();
    if (active == &txtProd_Code) search_product();
  } else if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusPrevious, true);
  }
}

}  // namespace invoicing
