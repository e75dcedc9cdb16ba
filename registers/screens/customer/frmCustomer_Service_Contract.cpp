/*
 * Fills, edits and saves one customer's service contract in a dialog, with the product lines held
 * in the grid until the save. Loading first puts the form at its defaults and empty columns, and a
 * stored contract is then copied over them. The grid is the only store of the lines: adding and
 * removing change its records, and the save reads them back together with the fields. The contract
 * and customer keys are kept outside the controls and go into the saved record unchanged. Both
 * ways out hide the form, so the opener can still ask for the result.
 */
#include "registers/screens/customer/frmCustomer_Service_Contract.h"

#include <exception>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_contract_store.h"
#include "security/rights/Cls_Security.h"

namespace registers {

namespace {

// Position of the product key in each grid record. It must stay in step with the column table in
// set_up_grid and the item order in add_line, because the save reads the key back by this number.
constexpr int kProductKeyColumn = 3;

// A typed amount cut to two decimals, as the lines and the test above 0 read it.
vb::Currency two_decimals(double value) {
  // The raw value counts ten-thousandths, so the integer division drops the last two digits
  // without rounding: 12.3456 is raw 123456, becomes 123400 and reads 12.34.
  const std::int64_t raw = vb::Currency::from_double(value).raw();
  return vb::Currency::from_raw(raw / 100 * 100);
}

// Unlike two_decimals, this makes no cut, so times, percentages and hour costs keep the decimals
// that Currency holds.
vb::Currency amount_of(const ui::NumericEdit& edit) {
  return vb::Currency::from_double(edit.Value());
}

void warn(const std::string& instruction, const std::string& text) {
  Voq_Proc::ShowTaskDialog(nullptr, instruction, text, "", frmCustomer_Service_Contract::kTitle, "",
                           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning, 0);
}

}  // namespace

frmCustomer_Service_Contract::frmCustomer_Service_Contract()
    : ui::Form("frmCustomer_Service_Contract") {
  SetCaption("Contrato de Serviços baseado em Carga Horária");
  // The check box lets the end date be empty; the save passes that empty value on as a contract
  // without an end.
  dtpVigencia_Termino.SetCheckBox(true);
  // These three texts are starting values for a new contract; VoqLoad replaces them with the
  // stored ones, even when those are empty.
  txtTempoDeslocamento_Memo.SetText("Tempo de Deslocamento");
  txtTempoMinimo_Memo.SetText("Adicional para completar Tempo Mínimo de Atendimento");
  txtAdicional_Memo.SetText("Adicional por atendimento Fora do Expediente Padrão");
  cmdContrato_Adicionar.Click = [this] { cmdContrato_Adicionar_Click(); };
  cmdContrato_Remover.Click = [this] { cmdContrato_Remover_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  perProduto.Search = [this](std::string& key, bool& found, int mode) {
    perProduto_Search(key, found, mode);
  };
  // A change of product zeroes both amounts, so the quantity and price typed for one product can't
  // be added under another.
  perProduto.Change = [this] {
    txtQtde.SetValue(0);
    txtUnitario.SetValue(0);
  };

  constexpr const char* kMemoCaption = "Descrever esse apontamento na OS com o seguinte texto:";
  ui::Placement form(*this);
  form.field("Descrição Breve:", txtDescricao)
      .row()
      .field("Início da Vigência:", dtpVigencia_Inicio)
      .field("Término da Vigência:", dtpVigencia_Termino)
      .row()
      .field("Franquia Mensal:", txtFranquia_Mensal)
      .field("Custo Hora Excedente:", txtCusto_Hora_Excedente)
      .done()
      .row()
      .field("Tempo de Deslocamento", txtTempoDeslocamento)
      .field(kMemoCaption, txtTempoDeslocamento_Memo)
      .row()
      .field("Tempo Mínimo de Atendimento:", txtTempoMinimo)
      .field(kMemoCaption, txtTempoMinimo_Memo)
      .done()
      .field("Turno válido como expediente vigente:", cboTurno)
      .row()
      .field("% Adicional por Atendimento fora do Expediente:", txtAdicional_Perc)
      .field(kMemoCaption, txtAdicional_Memo)
      .done()
      .field("Tempo de Tolerância para Início do Adicional:", txtAdicional_Tolerancia)
      .field("Produto ou serviço:", perProduto)
      .row()
      .field("Qtde:", txtQtde)
      .field("Unitário:", txtUnitario)
      .done()
      .buttons({cmdContrato_Adicionar, cmdContrato_Remover})
      .wide(rptProdutos)
      .buttons({cmdSave, cmdClose});
}

// VoqLoad calls Load() before it fills any field, so that these defaults don't overwrite the
// stored values.
void frmCustomer_Service_Contract::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const vb::DateTime now = Marn_Generic::GetServerDate();
  dtpVigencia_Inicio.SetValue(now);
  dtpVigencia_Termino.SetValue(now);
  // The empty value has to be set last: it leaves a new contract open-ended, where the line above
  // alone would end it today.
  dtpVigencia_Termino.SetValue(std::nullopt);
  cboTurno.Clear();
  // The blank entry goes in ahead of the database read, so index 0 exists and means no shift even
  // when that read fails.
  ui::add_keyed(cboTurno, "", "");
  try {
    for (const auto& [description, key] : contract_shifts(Session().Connection()))
      ui::add_keyed(cboTurno, description, key);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Service_Contract.Form_Load()");
  }
  cboTurno.SetListIndex(0);
  set_up_grid();
}

// Clears records and columns before building them, so it can run again on the same form: VoqLoad
// relies on this to start from an empty list without doubled columns.
void frmCustomer_Service_Contract::set_up_grid() {
  rptProdutos.Records().DeleteAll();
  rptProdutos.Columns().DeleteAll();
  const struct {
    const char* caption;
    int width;
    int alignment;
  } columns[] = {{"Produto ou Serviço", 50, ui::vbLeftJustify},
                 {"Qtde", 25, ui::vbRightJustify},
                 {"Unitário", 25, ui::vbRightJustify},
                 {"", 0, ui::vbLeftJustify}};
  int i = 0;
  for (const auto& c : columns) {
    ui::ReportColumn& column = rptProdutos.Columns().Add(i++, c.caption, c.width);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    // The zero-width last column is hidden from the user but still carries the product key in each
    // record.
    column.SetVisible(c.width > 0);
  }
  rptProdutos.Populate();
}

// Items go in by column order. Quantity and price keep their Currency value beside the formatted
// caption, and the save reads the value, never the caption. The caller must call Populate
// afterwards, which lets VoqLoad add many lines and refresh once.
void frmCustomer_Service_Contract::add_line(const std::string& description,
                                            const vb::Currency& quantity, const vb::Currency& price,
                                            const std::string& product_key) {
  ui::ReportRecord& record = rptProdutos.Records().Add();
  record.AddItem(description);
  record.AddItem(vb::Variant(quantity)).SetCaption(vb::Format(vb::Variant(quantity), "Standard"));
  record.AddItem(vb::Variant(price)).SetCaption(vb::Format(vb::Variant(price), "Currency"));
  record.AddItem(product_key);
}

void frmCustomer_Service_Contract::VoqLoad(const std::string& key) {
  Load();
  std::optional<ServiceContract> c;
  // The whole contract is read before a field or key is touched, so a failed read or an unknown
  // key leaves the form's defaults in place.
  try {
    c = load_service_contract(Session().Connection(), key);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Service_Contract.VoqLoad()");
    return;
  }
  if (!c) return;
  contract_key_ = c->key;
  cust_pkey_ = c->customer_key;
  txtDescricao.SetText(c->description);
  dtpVigencia_Inicio.SetValue(c->start);
  dtpVigencia_Termino.SetValue(c->end);
  txtTempoDeslocamento.SetValue(c->travel_time.to_double());
  txtTempoDeslocamento_Memo.SetText(c->travel_memo);
  txtTempoMinimo.SetValue(c->minimum_time.to_double());
  txtTempoMinimo_Memo.SetText(c->minimum_memo);
  txtFranquia_Mensal.SetValue(c->monthly_hours.to_double());
  txtCusto_Hora_Excedente.SetValue(c->extra_hour_cost.to_double());
  txtAdicional_Perc.SetValue(c->surcharge_percent.to_double());
  txtAdicional_Memo.SetText(c->surcharge_memo);
  txtAdicional_Tolerancia.SetValue(c->surcharge_tolerance.to_double());
  cboTurno.SetListIndex(0);
  if (!c->shift_key.empty()) {
    // Index 0 is the blank entry, so only a higher index is a real shift; a stored key that isn't
    // in the list leaves the blank one selected.
    const int index = ui::find_key(cboTurno, c->shift_key);
    if (index > 0) cboTurno.SetListIndex(index);
  }
  set_up_grid();
  for (const ContractProductLine& line : c->products)
    add_line(line.description, line.quantity, line.unit_price, line.product_key);
  rptProdutos.Populate();
}

// Serves two lookups. Search mode opens the product search and fills code, description and key
// from the chosen product; a cancelled search leaves the field as it was. Other modes look up the
// typed code, and an unknown code empties the description and the returned key.
void frmCustomer_Service_Contract::perProduto_Search(std::string& key, bool& found, int mode) {
  try {
    db::Connection& conn = Session().Connection();
    if (mode == ui::kLookupSearch) {
      Cls_Search_Product search;
      search.Field = "prod_desc";
      search.ReturnField = "prod_pkey";
      search.SetFilterDefault(true, true, true, true, true, true, true);
      search.SetFilterEnabled(true, true, true, true, true, true, true);
      if (!search.ShowSearch(false, false, true, true)) {
        found = false;
        return;
      }
      const auto product = contract_product_by_key(conn, search.ProductKey());
      if (!product) {
        found = false;
        return;
      }
      perProduto.SetCode(product->code);
      perProduto.SetDescription(product->description);
      perProduto.SetKey(product->key);
      key = product->key;
      found = true;
      return;
    }
    const auto product = contract_product_by_code(conn, perProduto.Code());
    perProduto.SetDescription(product ? product->description : std::string());
    key = product ? product->key : std::string();
    // A product whose description is empty counts as not found, although its key has been handed
    // back.
    found = product && !product->description.empty();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Service_Contract.perProduto_Search()");
    found = false;
  }
}

void frmCustomer_Service_Contract::cmdContrato_Adicionar_Click() {
  // The cut comes before the test above zero, so 0.009 becomes 0.00 and is refused instead of
  // being listed as a zero line.
  const vb::Currency quantity = two_decimals(txtQtde.Value());
  const vb::Currency price = two_decimals(txtUnitario.Value());
  if (vb::Trim(perProduto.Description()).empty() || perProduto.Key().empty() ||
      !(quantity > vb::Currency()) || !(price > vb::Currency())) {
    warn("Preenchimento Incorreto",
         "Preenche acorretamente os campos de produto ou serviço, quantidade e preço unitário.");
    return;
  }
  // Nothing looks for the product among the existing lines, so adding it twice gives two separate
  // lines.
  add_line(vb::Trim(perProduto.Description()), quantity, price, perProduto.Key());
  rptProdutos.Populate();
}

// Takes the chosen line out of the list; the save rewrites the contract's lines as listed.
void frmCustomer_Service_Contract::cmdContrato_Remover_Click() {
  if (rptProdutos.SelectedRows().Count() == 0) return;
  // Only the first selected row is removed. The record's own index is used because a row's place
  // on screen need not match its place in Records.
  ui::ReportRecord* record = rptProdutos.SelectedRows().Row(0).Record();
  if (!record) return;
  rptProdutos.Records().RemoveAt(record->Index());
  rptProdutos.Populate();
}

// The checks run in order: description, confirmation, then the edit right. Each one that fails
// returns with the form open and the typed data intact.
void frmCustomer_Service_Contract::cmdSave_Click() {
  if (vb::Trim(txtDescricao.Text()).empty()) {
    warn("Preenchimento Incorreto", "Preencha corretamente a descrição do contrato");
    return;
  }
  if (Voq_Proc::ShowTaskDialog(
          nullptr, "Incluir Contrato", "Confirma a inclusão do contrato atual?", "", kTitle, "",
          Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning, 0) != Voq_Proc::kTaskYes)
    return;
  // The right asked for is the one on the customer card, not one under this form's own name.
  if (!Cls_Security().rights_on_form("frmCustomer", Session().UserKey).Edicao) {
    ui::MsgBox(
        "Acesso Negado.\r\nVocê não tem Privilégios para Executar esta Operação!\r\n\r\n"
        "Solicite ao administrador do sistema a liberação necessária para essa função.",
        ui::vbExclamation, "Acesso Negado!");
    return;
  }
  ServiceContract c;
  c.key = contract_key_;
  c.customer_key = cust_pkey_;
  c.description = vb::Trim(txtDescricao.Text());
  // A start date left empty becomes the server's date, while an empty end date stays empty.
  c.start = dtpVigencia_Inicio.Value().value_or(Marn_Generic::GetServerDate());
  c.end = dtpVigencia_Termino.Value();
  c.travel_time = amount_of(txtTempoDeslocamento);
  c.travel_memo = txtTempoDeslocamento_Memo.Text();
  c.minimum_time = amount_of(txtTempoMinimo);
  c.minimum_memo = txtTempoMinimo_Memo.Text();
  c.monthly_hours = amount_of(txtFranquia_Mensal);
  c.extra_hour_cost = amount_of(txtCusto_Hora_Excedente);
  c.shift_key = ui::selected_key(cboTurno);
  c.surcharge_percent = amount_of(txtAdicional_Perc);
  c.surcharge_memo = txtAdicional_Memo.Text();
  c.surcharge_tolerance = amount_of(txtAdicional_Tolerancia);
  for (int i = 0; i < rptProdutos.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptProdutos.Records().Record(i);
    // The values are positional: the key comes first here although it is the last grid column,
    // followed by description, quantity and unit price.
    c.products.push_back({r.Item(kProductKeyColumn).Value().text_or_empty(),
                          r.Item(0).Value().text_or_empty(), r.Item(1).Value().to_currency(),
                          r.Item(2).Value().to_currency()});
  }
  try {
    // Keeping the returned key lets ContractKey() report the saved contract. If the save throws,
    // the old key stays and the form remains open for another try.
    contract_key_ = save_service_contract(c);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Service_Contract.cmdSave_Click()");
    return;
  }
  sucess_ = true;
  Hide();
}

void frmCustomer_Service_Contract::cmdClose_Click() {
  // Closing reports no success but leaves the contract key alone, so a loaded contract still
  // returns its key; the opener has to go by Sucess().
  sucess_ = false;
  Hide();
}

}  // namespace registers
