/*
 * Lets the operator pick a past sale, mark what comes back and start the issue of the return
 * document. A search fills saida_ and rows_; rows_ is the master copy, the grid is drawn from it
 * by render, and an accepted edit is written back to it. A change of quantity recomputes total_,
 * which both the checks before saving and the saved header use. Record positions in the grid equal
 * positions in rows_, so the two must keep the same order. cmdSave_Click validates the choices and
 * hands over to VoqSave, and the form only hides, so its results can still be read.
 */
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Troca.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/customer/frmCustomer_Sellpoint.h"

namespace sales::counter_sale {
namespace {

// Shows at least two and at most four decimals: a quantity of 2 gets two zeros, while 0.1255 keeps
// all its digits.
constexpr const char* kQtyFormat = "#,###,##0.00##";
// Width of the customer code without its company prefix. Codes are zero-filled to it before a key
// is built.
constexpr int kCustomerCode = 6;

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Selects a different way of working by database name: Form_Load then switches off the search by
// number and the editing of quantities, and cmdNovo_Cliente_Click opens another customer form.
bool sovrena() { return Session().DatabaseUpper() == "QIX_SOVRENA"; }

std::string money_text(double v) { return vb::Format(v, "Currency"); }

}  // namespace

frmPedVenda_Balcao_Troca::frmPedVenda_Balcao_Troca() : ui::Form("frmPedVenda_Balcao_Troca") {
  SetCaption("Registro de Troca");
  cboSerie.SetStyle(ui::vbComboDropdownList);
  cboTipoMovimento.SetStyle(ui::vbComboDropdownList);
  cboSerie_Devolucao.SetStyle(ui::vbComboDropdownList);
  txtSaida_Docu_Numb.SetMaxLength(10);
  txtNumero_Serie.SetMaxLength(30);
  perCliente.SetCodeWidth(kCustomerCode);
  for (ui::TextBox* t : {&panCust_Desc, &panChave}) t->SetLocked(true);
  panCust_Desc.SetMaxLength(60);
  panChave.SetMaxLength(44);
  for (ui::Panel* p : {&panTotal, &panTotal_Devolvido}) p->SetAlignment(ui::vbRightJustify);
  ui::Placement(grpLabel)
      .row()
      .field("Série Interna:", cboSerie)
      .field("Nº Nota Fiscal:", txtSaida_Docu_Numb)
      .field("Nº  Série:", txtNumero_Serie)
      .done()
      .buttons({cmdBuscar_Nossa})
      .row()
      .field("Nota N°:", panDocumento)
      .field("Emissão:", panEmissao)
      .field("Total da Nota:", panTotal)
      .done()
      .row()
      .field("Modelo:", panModelo)
      .field("UF Destino:", panUF_Destino)
      .done()
      .field("Destinatário:", panCust_Desc)
      .field("Chave Acesso:", panChave);
  ui::Placement(GroupBox1)
      .row()
      .field("Tipo de Movimento:", cboTipoMovimento)
      .field("Série:", cboSerie_Devolucao)
      .done()
      .row()
      .field("Cliente:", perCliente)
      .field(cmdNovo_Cliente)
      .field(cmdDetalhes)
      .done();
  ui::Placement(*this)
      .wide(grpLabel)
      .wide(GroupBox1)
      .wide(rptItens)
      .field("Total Devolvido:", panTotal_Devolvido)
      .buttons({cmdSave, cmdFechar});

  // The visible columns come first. Those from kFiotFkey on are hidden by the index test below, so
  // a new visible column has to be numbered before kFiotFkey, and render has to add its cell at
  // the same position.
  struct Col {
    Column index;
    const char* caption;
    int width, align;
  };
  constexpr Col kColumns[] = {{kCodigo, "Codigo", 15, ui::vbLeftJustify},
                              {kDescricao, "Descrição", 30, ui::vbLeftJustify},
                              {kSerie, "N° Série", 21, ui::vbCenter},
                              {kQtde, "Qtde", 13, ui::vbRightJustify},
                              {kUnitario, "Unitario", 13, ui::vbRightJustify},
                              {kDevolvido, "Devolvido", 13, ui::vbRightJustify},
                              {kFiotFkey, "klot_fiot_fkey", 0, ui::vbLeftJustify},
                              {kAlmxFkey, "kard_almx_fkey", 0, ui::vbLeftJustify},
                              {kCusto, "kard_custo", 0, ui::vbLeftJustify}};
  for (const Col& c : kColumns) {
    ui::ReportColumn& col = rptItens.Columns().Add(c.index, c.caption, c.width);
    col.SetAlignment(c.align);
    col.SetHeaderAlignment(c.align);
    col.SetEditable(c.index == kDevolvido);
    col.SetVisible(c.index < kFiotFkey);
  }
  rptItens.SetAllowEdit(true);
  rptItens.SetEditOnClick(true);

  cmdBuscar_Nossa.Click = [this] { cmdBuscar_Nossa_Click(); };
  txtNumero_Serie.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    // Clears the key so that Enter starts the search and is not processed further by the text box.
    key = 0;
    cmdBuscar_Nossa_Click();
  };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdFechar.Click = [this] {
    success_ = false;
    Hide();
  };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdNovo_Cliente.Click = [this] { cmdNovo_Cliente_Click(); };
  perCliente.Search = [this](std::string& key, bool& found, int mode) {
    perCliente_Search(key, found, mode);
  };
  // A changed code no longer belongs to a confirmed customer, so the details button stays off
  // until perCliente_Search finds one again.
  perCliente.Change = [this] { cmdDetalhes.SetEnabled(false); };
  // Only edits of the returned quantity are handled. The record's index is passed because render
  // adds the records in the order of rows_, which makes it the index there too.
  rptItens.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem&,
                                  vb::Variant& value, bool& cancel) {
    if (c.ItemIndex() == kDevolvido && r.Record())
      rptItens_ValueChanging(r.Record()->Index(), value, cancel);
  };
}

// Filial has to be set before loading, since the list of return series is read for that branch
// here.
void frmPedVenda_Balcao_Troca::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const std::string preferred = Marn_Generic::GetSetting("DEFAULT_MOTY_TROCA");
  cboTipoMovimento.Clear();
  for (const Entry& e : exchange::return_moviment_types()) {
    const int i = ui::add_keyed(cboTipoMovimento, e.text, e.key);
    // The configured type is selected if the list has it; failing that, a sole type is selected
    // below, and otherwise cmdSave_Click asks for one.
    if (!preferred.empty() && e.key == preferred) cboTipoMovimento.SetListIndex(i);
  }
  if (cboTipoMovimento.ListCount() == 1) cboTipoMovimento.SetListIndex(0);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, {});
  cboSerie_Devolucao.Clear();
  for (const Entry& e : exchange::return_series(Filial))
    ui::add_keyed(cboSerie_Devolucao, e.text, e.key);
  cboSerie_Devolucao.SetListIndex(cboSerie_Devolucao.ListCount() == 1 ? 0 : -1);
  cmdDetalhes.SetEnabled(false);
  panTotal_Devolvido.SetCaption(money_text(0));
  // There the sold document is found by the serial of its goods only.
  if (sovrena()) {
    cboSerie.SetEnabled(false);
    txtSaida_Docu_Numb.SetEnabled(false);
    // With editing off, a quantity can only come from a serial match, which returns the whole
    // quantity of the row.
    rptItens.SetAllowEdit(false);
  }
}

// The focus is set on activation and not in Form_Load, when the form is not yet on screen.
void frmPedVenda_Balcao_Troca::Form_Activate() {
  if (sovrena() && txtNumero_Serie.Enabled()) txtNumero_Serie.SetFocus();
}

void frmPedVenda_Balcao_Troca::cmdBuscar_Nossa_Click() {
  const std::string serial = vb::Trim(txtNumero_Serie.Text());
  // Once a document is loaded, a serial is looked for among its rows only, so several goods of one
  // sale can be entered one after another. To load another document by its number, the serial box
  // has to be empty.
  if (!serial.empty() && !saida_.empty()) {
    Localizar_Numero_Serie(serial);
    return;
  }
  std::optional<exchange::SoldDocument> found;
  if (serial.empty()) {
    std::string number = vb::Trim(txtSaida_Docu_Numb.Text());
    // Numeric input is padded to ten digits, 1234 becoming 0000001234; anything else is searched
    // as typed.
    if (vb::IsNumeric(vb::Variant(number))) number = Voq_Proc::ZeroFill(number, 10);
    found = exchange::find_by_number(vb::Left(cboSerie.Text(), 1), number, Filial);
  } else {
    found = exchange::find_by_serial(serial, Filial);
  }
  if (!found) {
    warn("A nota fiscal não foi encontrada. Confirme se os dados foram digitados corretamente.");
    return;
  }
  show_document(*found);
}

// Proposes the buyer of the sale as the customer of the return: the key without its two leading
// characters goes into the field, and the lookup then fills in the name through perCliente_Search.
void frmPedVenda_Balcao_Troca::show_document(const exchange::SoldDocument& d) {
  saida_sell_ = d.seller;
  panDocumento.SetCaption(d.number);
  panCust_Desc.SetText(d.customer_name);
  panEmissao.SetCaption(d.date ? vb::Format(*d.date, "dd/MM/yyyy") : std::string());
  panTotal.SetCaption(money_text(d.total));
  panChave.SetText(d.access_key);
  panModelo.SetCaption(d.model);
  panUF_Destino.SetCaption(d.delivery_state);
  perCliente.SetCode(vb::Mid(d.customer_key, 3));
  perCliente.RaiseLookup(ui::kLookupCode);
  // Has to be set before Carregar_Itens, which reads the rows of saida_.
  saida_ = d.key;
  Carregar_Itens();
}

// Replaces all rows, so quantities entered for a previously loaded document are dropped. If a
// serial led to the document, the first row with that serial is marked as returned in full.
void frmPedVenda_Balcao_Troca::Carregar_Itens() {
  rows_.clear();
  for (exchange::SoldRow& r : exchange::sold_rows(saida_)) rows_.push_back({std::move(r), 0});
  const std::string serial = vb::Trim(txtNumero_Serie.Text());
  for (Row& r : rows_) {
    if (!serial.empty() && r.sold.serial == serial) {
      r.devolvido = r.sold.quantity;
      // Emptying the box leaves it ready for the next serial, which cmdBuscar_Nossa_Click then
      // looks for in this document.
      txtNumero_Serie.SetText("");
      break;
    }
  }
  render();
  Cls_CodeJock().Destacar_Colunas_Editaveis(rptItens, -1, false, false);
  Calcular_Total_Devolvido();
}

// Cells are added by position, so the order of the AddItem calls has to follow the Column enum.
// Redrawing from rows_ keeps the quantities already entered in other rows.
void frmPedVenda_Balcao_Troca::render() {
  rptItens.Records().DeleteAll();
  for (const Row& r : rows_) {
    ui::ReportRecord& rec = rptItens.Records().Add();
    rec.AddItem(vb::Variant(r.sold.bar_code));
    rec.AddItem(vb::Variant(r.sold.description));
    rec.AddItem(vb::Variant(r.sold.serial));
    rec.AddItem(vb::Variant(r.sold.quantity)).SetCaption(vb::Format(r.sold.quantity, kQtyFormat));
    rec.AddItem(vb::Variant(r.sold.unit_price)).SetCaption(money_text(r.sold.unit_price));
    rec.AddItem(vb::Variant(r.devolvido)).SetCaption(vb::Format(r.devolvido, kQtyFormat));
    rec.AddItem(vb::Variant(r.sold.sold_item));
    rec.AddItem(vb::Variant(r.sold.warehouse));
    rec.AddItem(vb::Variant(r.sold.cost));
  }
  rptItens.Populate();
}

// Marks the first row with this serial for its full sold quantity and leaves the other rows as
// they are. If there is no match, nothing changes and the typed serial stays in the box for
// correction.
void frmPedVenda_Balcao_Troca::Localizar_Numero_Serie(const std::string& serial) {
  for (Row& r : rows_) {
    if (r.sold.serial != serial) continue;
    r.devolvido = r.sold.quantity;
    txtNumero_Serie.SetText("");
    render();
    Calcular_Total_Devolvido();
    return;
  }
  warn("Número de série não encontrado nessa nota fiscal.");
}

void frmPedVenda_Balcao_Troca::rptItens_ValueChanging(int line, vb::Variant& value, bool& cancel) {
  if (line < 0 || line >= static_cast<int>(rows_.size())) return;
  Row& r = rows_[line];
  const std::string typed = vb::Trim(value.text_or_empty());
  // Two decimals at most, further ones cut.
  const double quantity =
      typed.empty()
          ? 0
          : vb::truncate_to(
                vb::Currency::from_double(Marn_Generic::SqlNumberValue(db::Value(typed), 2)), 2)
                .to_double();
  // Zero is accepted and takes the row out of the return, while an empty cell is refused. With 3
  // sold, 3 passes and 3.01 does not; the small margin only absorbs floating-point error. Earlier
  // returns are not considered here, over_returned does that on saving.
  if (typed.empty() || !vb::IsNumeric(vb::Variant(typed)) || quantity < 0 ||
      quantity > r.sold.quantity + 1e-9) {
    warn("Valor Inválido.");
    // The cell edit is cancelled and r.devolvido keeps its last accepted quantity, so the total
    // below still matches the rows.
    cancel = true;
  } else {
    r.devolvido = quantity;
    value = quantity;
    if (ui::ReportRecord* rec = &rptItens.Records().Record(line))
      rec->Item(kDevolvido).SetCaption(vb::Format(vb::CDbl(vb::Variant(typed)), kQtyFormat));
  }
  Calcular_Total_Devolvido();
}

// Sums quantity times sold unit price over the returned rows: 2 at 10.50 and 1 at 4.00 give 25.00.
void frmPedVenda_Balcao_Troca::Calcular_Total_Devolvido() {
  double total = 0;
  for (const Row& r : rows_)
    if (r.devolvido > 0) total += r.devolvido * r.sold.unit_price;
  total_ = total;
  panTotal_Devolvido.SetCaption(money_text(total_));
}

// Serves both ways of choosing a customer. The search window supplies a full key, whose first two
// characters are cut for the field; a typed code is padded, 123 becoming 000123, and prefixed with
// the company code. A description that is not empty is what counts as found, here and in the other
// methods.
void frmPedVenda_Balcao_Troca::perCliente_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    if (search.Customer.ShowSearch(false) && !search.Customer.CustomerKey().empty()) {
      key = search.Customer.CustomerKey();
      perCliente.SetCode(vb::Mid(key, 3));
      perCliente.SetDescription(exchange::customer_name(key));
    }
  } else {
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perCliente.Code()), kCustomerCode);
    perCliente.SetCode(code);
    key = Session().CompanyCode + code;
    perCliente.SetDescription(exchange::customer_name(key));
  }
  found = !perCliente.Description().empty();
  // Comes after the SetCode calls, because a change of the code switches the button off.
  if (found) cmdDetalhes.SetEnabled(true);
}

void frmPedVenda_Balcao_Troca::cmdDetalhes_Click() {
  if (perCliente.Description().empty()) return;
  auto card = std::make_unique<registers::frmCustomer>();
  card->Load();
  card->VoqLoad(Session().CompanyCode + perCliente.Code());
  card->ShowModal();
  // The customer form may already have been unloaded while it was shown, hence the test.
  if (card->loaded()) card->Unload();
}

void frmPedVenda_Balcao_Troca::cmdNovo_Cliente_Click() {
  if (!perCliente.Enabled()) return;
  std::string chosen;
  if (sovrena()) {
    chosen = registers::frmCustomer_Sellpoint::Choose(perCliente.Code(),
                                                      !perCliente.Description().empty(), false);
  } else {
    auto form = std::make_unique<registers::frmCustomer>();
    form->cmdRetornar.SetVisible(true);
    form->Load();
    form->VoqNew();
    form->ShowModal();
    // The key has to be read before the form is unloaded.
    chosen = form->CurrentKey();
    if (form->loaded()) form->Unload();
  }
  // Leaving without a customer keeps the one already on the screen.
  if (chosen.empty()) return;
  perCliente.SetCode(vb::Mid(chosen, 3));
  perCliente.RaiseLookup(ui::kLookupCode);
}

void frmPedVenda_Balcao_Troca::cmdSave_Click() {
  // The checks stop at the first failure, so the operator sees one message at a time, and the
  // confirmation is asked only when all have passed.
  if (total_ == 0) return warn("Nenhum item foi informado para devolução.");
  if (cboTipoMovimento.ListIndex() < 0) return warn("Informe o tipo de movimento de devolução.");
  if (cboSerie_Devolucao.ListIndex() < 0) return warn("Informe a série de devolução.");
  if (perCliente.Description().empty()) return warn("Defina corretamente o cliente da devolução.");
  if (ui::MsgBox("Confirma geração da nota fiscal de devolução?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  success_ = VoqSave();
  // After a failed save the form stays open with its rows intact, so the operator can correct them
  // and try again.
  if (success_) Hide();
}

}  // namespace sales::counter_sale
