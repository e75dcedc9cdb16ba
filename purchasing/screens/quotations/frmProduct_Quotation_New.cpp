/*
 * Both price fields are tied to the ICMS field through their LostFocus handlers, so leaving one
 * field recalculates another. VoqLoad copies a stored quotation into the controls and remembers
 * its key and quantity, which later decide what fill_requisitions lists and what cmdSalvar_Click
 * writes. Form_Load sets the date to today, so VoqLoad has to run after it for the stored date to
 * remain. Saving checks the controls, copies them into a Cls_Product_Quotation and hides the form
 * only on success; a refused or failed save leaves it open with the input intact.
 */
#include "purchasing/screens/quotations/frmProduct_Quotation_New.h"

#include <cmath>
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "purchasing/quotations/Cls_Product_Quotation.h"
#include "purchasing/quotations/quotation_store.h"
#include "purchasing/screens/quotations/quotation_fields.h"

namespace purchasing::quotations {

namespace {

// Positions in the requisitions recordset and, equally, in the grid: fill_requisitions uses one
// index for both, so the order of the query's fields and of the columns must change together.
constexpr int kIssued = 2, kQuantity = 3, kDue = 4;

// Cuts instead of rounding, so 17.999 becomes 17.99. The price calculations and the save share it,
// so both work with the same ICMS rate.
double cut2(double value) { return vb::truncate_to(value, 2); }

}  // namespace

frmProduct_Quotation_New::frmProduct_Quotation_New() : ui::Form("frmProduct_Quotation_New") {
  SetCaption("Cotação de Produtos e Serviços");
  forms::search::attach_product_lookup(perProduto);
  // The handler already set on the field is captured before this assignment replaces it, and runs
  // first; the wrapper only adds the step to the supplier field once a product is found.
  perProduto.Search = [this, resolve = perProduto.Search](std::string& key, bool& found, int mode) {
    if (resolve) resolve(key, found, mode);
    if (found && perFornecedor.can_take_focus()) perFornecedor.SetFocus();
  };
  perFornecedor.SetCodeWidth(6);
  perFornecedor.SetZeroFill(true);
  perFornecedor.Search = [this](std::string& key, bool& found, int mode) {
    perFornecedor_Search(key, found, mode);
  };
  // With negatives barred here, cmdSalvar_Click tests the percentages against their upper limit
  // only.
  for (ui::NumericEdit* edit : {&txtCotacaoCusto, &txtCotacaoUnitario, &txtCotacaoIPI,
                                &txtCotacaoICMS, &txtDesconto, &txtCotacaoEntrega})
    edit->SetAllowNegative(false);
  txtCotacaoCusto.SetFormat("#,##0.00");
  txtCotacaoUnitario.SetFormat("#,##0.00##");
  txtCotacaoCusto.LostFocus = [this] { update_net_price(); };
  txtCotacaoICMS.LostFocus = [this] { update_net_price(); };
  txtCotacaoUnitario.LostFocus = [this] { update_unit_price(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(fraFornecedor).field(perFornecedor).field(chkPreferencial);
  ui::Placement(fraRequisicao).wide(rptRequisicao);
  ui::Placement form(*this);
  form.wide(fraProduto).wide(fraFornecedor);
  form.row()
      .field("Cotado em:", dtpCotacaoData)
      .field("Prazo de Entrega:", txtCotacaoEntrega)
      .field(lblDias);
  form.row().field("Preço Unitário:", txtCotacaoCusto).field("Preço NET:", txtCotacaoUnitario);
  form.row()
      .field("%IPI:", txtCotacaoIPI)
      .field("%ICMS:", txtCotacaoICMS)
      .field("%Desconto:", txtDesconto);
  form.wide(fraRequisicao).buttons({cmdSalvar, cmdCancelar});
}

void frmProduct_Quotation_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpCotacaoData.SetValue(vb::Date());
  fill_requisitions();
}

void frmProduct_Quotation_New::VoqLoad(const std::string& key) {
  const auto stored = store::load(Session().Connection(), key);
  if (stored) {
    key_ = stored->key;
    dtpCotacaoData.SetValue(stored->date);
    perProduto.SetCode(stored->product_code);
    perProduto.RaiseLookup(ui::kLookupCode);
    // The stored supplier key starts with the company code, and Mid counts from 1, so the first
    // two characters are dropped: "01000123" gives "000123", which fits the six-digit field.
    perFornecedor.SetCode(vb::Mid(stored->supplier, 3));
    // The lookup runs the field's Search handler for the code just set; cmdSalvar_Click later
    // judges the choice by the description, not by the code.
    perFornecedor.RaiseLookup(ui::kLookupCode);
    txtCotacaoCusto.SetValue(stored->unit_price.to_double());
    txtCotacaoUnitario.SetValue(stored->net_price.to_double());
    txtCotacaoIPI.SetValue(stored->ipi);
    txtCotacaoICMS.SetValue(stored->icms);
    txtCotacaoEntrega.SetValue(stored->delivery_days);
    txtDesconto.SetValue(stored->discount);
    chkPreferencial.SetValue(stored->preferred ? ui::vbChecked : ui::vbUnchecked);
    // No control shows the quantity, so it is kept here for the save; a new quotation keeps the
    // initial 0.
    stored_quantity_ = stored->quantity;
  }
  // Must follow the assignment of key_, which selects the requisitions, and precede the count
  // below, which decides whether product and supplier are locked.
  fill_requisitions();
  // A quotation that answers requisitions keeps its product and supplier.
  const bool linked = rptRequisicao.Records().Count() > 0;
  perProduto.SetEnabled(!linked);
  perFornecedor.SetEnabled(!linked);
}

// Rebuilds the grid from nothing, columns included, so that it can run from both Form_Load and
// VoqLoad without doubling anything. While key_ is empty only the headings appear.
void frmProduct_Quotation_New::fill_requisitions() {
  rptRequisicao.Records().DeleteAll();
  rptRequisicao.Columns().DeleteAll();
  struct Column {
    const char* caption;
    int alignment;
    int width;
  };
  const Column columns[] = {
      {"Requisição", ui::vbCenter, 15}, {"Lote", ui::vbCenter, 15},
      {"Emissão", ui::vbCenter, 15},    {"Qtde", ui::vbRightJustify, 15},
      {"Prazo", ui::vbCenter, 15},      {"Requisitante", ui::vbLeftJustify, 20}};
  for (int i = 0; i < 6; ++i) {
    ui::ReportColumn& c = rptRequisicao.Columns().Add(i, columns[i].caption, columns[i].width);
    c.SetAlignment(columns[i].alignment);
    c.SetHeaderAlignment(columns[i].alignment);
  }
  if (!key_.empty()) {
    db::Recordset rs = store::requisitions(Session().Connection(), key_);
    for (; !rs.EOF_(); rs.MoveNext()) {
      ui::ReportRecord& record = rptRequisicao.Records().Add();
      for (int i = 0; i < 6; ++i) {
        // The item is added even for a null field, since skipping it would shift the later values
        // of the record one column to the left. Only the formatting below is skipped for nulls.
        ui::ReportRecordItem& item = record.AddItem(rs.Fields(i).Value());
        const db::Value v = rs.Fields(i).Value();
        if (v.is_null()) continue;
        if (i == kIssued || i == kDue) item.SetCaption(vb::Format(v, "dd/MM/yyyy"));
        if (i == kQuantity) item.SetCaption(vb::Format(v, "#,###,##0.000"));
      }
    }
  }
  rptRequisicao.Populate();
}

// Takes the ICMS share off the unit price: 250.00 at 18% gives 250 * 0.82 = 205.00.
void frmProduct_Quotation_New::update_net_price() {
  const double icms = cut2(txtCotacaoICMS.Value());
  txtCotacaoUnitario.SetValue(txtCotacaoCusto.Value() * ((100 - icms) / 100));
}

// The inverse of update_net_price: a net price of 205.00 at 18% gives 205 / 0.82 = 250.00. The
// early return also prevents a division by zero at 100%.
void frmProduct_Quotation_New::update_unit_price() {
  const double icms = cut2(txtCotacaoICMS.Value());
  // With the whole price taken by ICMS no unit price gives the net one: the price stays.
  if (icms >= 100) return;
  // Decimals of the net price beyond the second are ignored, as they are when saving: 82.1299
  // counts as 82.12.
  const double net = cut2(txtCotacaoUnitario.Value());
  txtCotacaoCusto.SetValue(vb::Round(net / ((100 - icms) / 100), 2));
}

void frmProduct_Quotation_New::perFornecedor_Search(std::string& key, bool& found, int mode) {
  resolve_supplier(perFornecedor, key, found, mode);
  // The focus test matters because VoqLoad raises this lookup from code, when the date field may
  // not be able to take the focus.
  if (found && dtpCotacaoData.can_take_focus()) dtpCotacaoData.SetFocus();
}

void frmProduct_Quotation_New::required(const std::string& text) {
  Voq_Proc::ShowTaskDialog(&tskDialog, "Preenchimento Obrigatório", text, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

void frmProduct_Quotation_New::cmdSalvar_Click() {
  // A code typed without a successful lookup leaves no description, so the description is what
  // proves that a product was really chosen.
  if (vb::Trim(perProduto.Description()).empty()) {
    required("A seleção do produto ou serviço cotado é obrigatória.");
    return;
  }
  if (vb::Trim(perFornecedor.Description()).empty()) {
    required("A seleção do fornecedor cotado é obrigatória.");
    return;
  }
  if (txtCotacaoICMS.Value() > 100 || txtCotacaoIPI.Value() > 100 || txtDesconto.Value() > 100) {
    required("Os percentuais de IPI, ICMS e desconto devem estar entre 0 e 100.");
    return;
  }
  Cls_Product_Quotation q;
  q.Data_Cotacao = dtpCotacaoData.Date();
  q.Prod_Pkey = perProduto.Key();
  // Without a key from the lookup, the supplier key is composed as company code plus typed code,
  // the same form that VoqLoad takes apart.
  q.Dist_Pkey = perFornecedor.Key().empty() ? Session().CompanyCode + perFornecedor.Code()
                                            : perFornecedor.Key();
  q.Preco_Unitario = vb::Currency::from_double(cut2(txtCotacaoCusto.Value()));
  q.Preco_NET = vb::Currency::from_double(cut2(txtCotacaoUnitario.Value()));
  q.Perc_IPI = cut2(txtCotacaoIPI.Value());
  q.Perc_ICMS = cut2(txtCotacaoICMS.Value());
  q.Perc_Desconto = cut2(txtDesconto.Value());
  // The field accepts decimals but the quotation holds whole days, so 7.5 is stored as 7.
  q.Entrega_Dias = static_cast<int>(std::floor(txtCotacaoEntrega.Value()));
  q.Preferencial = chkPreferencial.Value() == ui::vbChecked;
  // An edited quotation keeps the quantity it was quoted for.
  q.Qtde = stored_quantity_;
  try {
    // A false result and an exception are separate outcomes: the first means the edited record is
    // gone, the second goes to the common error handler. Neither sets sucess_ or hides the form.
    if (!q.Save(key_)) {
      ui::MsgBox("A cotação não foi gravada: ela foi excluída por outro usuário.",
                 ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      return;
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmProduct_Quotation_New.cmdSalvar_Click");
    return;
  }
  sucess_ = true;
  // Hiding keeps the object alive, so the caller can still read Sucess and CurrentKey.
  Hide();
}

void frmProduct_Quotation_New::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace purchasing::quotations
