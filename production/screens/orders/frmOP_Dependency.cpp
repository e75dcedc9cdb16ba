/*
 * Collects the user's choice of sales order items or of another production order and writes it as
 * links of the order given in pror_pkey_. The caller sets the product, order key and quantity
 * before showing the form. The active tab decides what saving does: tab 0 links the ticked rows of
 * the item grid, tab 1 the order last found by number. Both ways end in add_links, and sucess_
 * becomes true just when that succeeds.
 */
#include "production/screens/orders/frmOP_Dependency.h"

#include <cstdlib>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/order_form_store.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
// Goes through SqlNumber because strtod alone stops at a grouping comma: it would read "1,234.50"
// as 1.
double read2(const std::string& text) {
  return std::strtod(Marn_Generic::SqlNumber(db::Value(text), 2).c_str(), nullptr);
}

}  // namespace

frmOP_Dependency::frmOP_Dependency() : ui::Form("frmOP_Dependency") {
  SetCaption("Adicionar Dependência");
  tabDep.SetTabCaption(0, "Pedido de Venda");
  tabDep.SetTabCaption(1, "Ordem de Produção");
  txtNossoPedido.SetMaxLength(15);
  txtOP.SetMaxLength(15);
  txtNossoPedido.LostFocus = [this] { txtNossoPedido_LostFocus(); };
  txtOP.LostFocus = [this] { txtOP_LostFocus(); };
  txtOP.Change = [this] { txtOP_Change(); };
  cmdBuscar0.Click = [this] { cmdBuscar_Click(0); };
  cmdBuscar1.Click = [this] { cmdBuscar_Click(1); };
  cmdBuscar_OP.Click = [this] { cmdBuscar_OP_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(tabDep, 0)
      .row()
      .field("N° Pedido de Venda:", txtNossoPedido)
      .field(cmdBuscar0)
      .done()
      .row()
      .field("N° Pedido do Cliente:", txtPedidoCliente)
      .field(cmdBuscar1)
      .done()
      .wide(rptItens);
  ui::Placement(tabDep, 1)
      .row()
      .field("N° de Ordem Produção:", txtOP)
      .field(cmdBuscar_OP)
      .done()
      .field("Produto:", panOP_Produto)
      .field("Emissão:", panOP_Emissao)
      .field("Qtde:", panOP_Qtde);
  ui::Placement(*this).wide(tabDep).buttons({cmdSalvar, cmdFechar});
}

void frmOP_Dependency::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sucess_ = false;
}

// Closing the window counts as not confirmed, so the caller must read Sucess after the form hides
// and before it unloads.
void frmOP_Dependency::Form_QueryUnload(int&, int) { sucess_ = false; }

// Text that is not numeric stays as typed; a number is zero-filled to ten positions before the
// search uses it.
void frmOP_Dependency::txtNossoPedido_LostFocus() {
  if (vb::IsNumeric(vb::Variant(txtNossoPedido.Text())))
    txtNossoPedido.SetText(Voq_Proc::ZeroFill(vb::Trim(txtNossoPedido.Text()), 10));
}

void frmOP_Dependency::txtOP_LostFocus() {
  txtOP.SetText(Voq_Proc::ZeroFill(vb::Trim(txtOP.Text()), 10));
}

// Editing the number drops the order found earlier. The Tag matters most: save_order_link takes
// the key from it, and a stale one would link an order the text no longer names.
void frmOP_Dependency::txtOP_Change() {
  panOP_Produto.SetCaption("");
  panOP_Produto.SetTag("");
  panOP_Emissao.SetCaption("");
  panOP_Qtde.SetCaption("");
}

void frmOP_Dependency::cmdBuscar_Click(int index) {
  // Index 1 searches by the customer's reference and index 0 by our own number, in both cases
  // limited by prod_pkey_.
  db::Recordset rs = order_form::sales_order_items(
      conn(), prod_pkey_, vb::Trim((index == 1 ? txtPedidoCliente : txtNossoPedido).Text()),
      index == 1 ? order_form::ItemSearch::ByReference : order_form::ItemSearch::ByNumber);
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  // One width for each field of the query, which must return these five in this order:
  // save_item_links reads the quantity from position 3 and the item's key from position 4, which
  // is kept hidden. A sixth field would index past this array.
  const int widths[] = {10, 15, 60, 15, 0};
  for (int i = 0; i < rs.field_count(); ++i) {
    ui::ReportColumn& column = rptItens.Columns().Add(i, rs.Fields(i).Name(), widths[i]);
    if (i == 3) {
      column.SetAlignment(ui::vbRightJustify);
      column.SetHeaderAlignment(ui::vbRightJustify);
    }
    column.SetVisible(i != 4);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptItens.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) record.AddItem(rs.Fields(i).Value());
    record.Item(0).SetHasCheckbox(true);
    // Changes just the text shown. 1234.5 appears with two decimals, while Value keeps the number
    // that saving reads.
    record.Item(3).SetCaption(vb::Format(record.Item(3).Value(), "#,###,##0.00##"));
  }
  rptItens.Populate();
  if (rptItens.Records().Count() == 0)
    warn("Nenhum pedido foi localizado com a numeração informada e o item [" + prod_desc_ + "].");
}

void frmOP_Dependency::cmdBuscar_OP_Click() {
  const std::optional<order_form::FoundOrder> found =
      order_form::order_by_number(conn(), vb::Trim(txtOP.Text()));
  if (!found) {
    warn("Ordem de Produção não encontrada.");
    txtOP.SetText("");
    return;
  }
  panOP_Produto.SetCaption("[" + found->code + "]-[" + found->desc + "]");
  // The caption is for the user; the key in the Tag is what gets linked.
  panOP_Produto.SetTag(found->key);
  panOP_Emissao.SetCaption(found->issued.micros() == 0 ? ""
                                                       : vb::Format(found->issued, "dd/mm/yyyy"));
  panOP_Qtde.SetCaption(vb::Format(vb::Variant(found->quantity), "#,###,##0.00####"));
}

void frmOP_Dependency::cmdSalvar_Click() {
  if (tabDep.Tab() == 1) {
    save_order_link();
  } else {
    save_item_links();
  }
}

void frmOP_Dependency::save_order_link() {
  const std::string other = panOP_Produto.Tag();
  if (other.empty()) return warn("Selecione a OP desejada primeiro.");
  // Compared in upper case so that a difference in letter case between two copies of the same key
  // cannot let an order be linked to itself.
  if (vb::UCase(other) == vb::UCase(pror_pkey_))
    return warn(
        "Não é possível atrelar uma OP a ela mesma. Verifique a OP selecionada e tente novamente.");
  // A link to an order leaves the first member empty and fills the second; save_item_links does
  // the reverse. The quantity is read back from the caption shown.
  if (!order_form::add_links(conn(), pror_pkey_, {{"", other, read2(panOP_Qtde.Caption())}}))
    return warn("A Ordem de Produção não existe mais: ela foi excluída em outra estação.");
  sucess_ = true;
  Hide();
}

void frmOP_Dependency::save_item_links() {
  std::vector<order_form::NewLink> links;
  double sum = 0;
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    const ui::ReportRecord& record = rptItens.Records().Record(r);
    if (!record.Item(0).Checked()) continue;
    const double qty = taken2(record.Item(3).Value().to_double());
    sum += qty;
    links.push_back({record.Item(4).Value().text_or_empty(), "", qty});
  }
  if (links.empty())
    return warn("O item relacionado não foi marcado. Marque-o primeiro e confirme em seguida.");
  // A different total is allowed but has to be confirmed. For an order of 50, ticked quantities of
  // 30 and 20 go straight through, while 30 alone raises the question; any answer but yes returns
  // with the ticks intact.
  if (sum != qtde_ &&
      ui::MsgBox("A quantidade do pedido está diferente da quantidade lançada na Ordem de "
                 "Produção. Confirma atrelamento?",
                 ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  // On failure the form stays open and sucess_ stays false.
  if (!order_form::add_links(conn(), pror_pkey_, links))
    return warn("A Ordem de Produção não existe mais: ela foi excluída em outra estação.");
  sucess_ = true;
  Hide();
}

void frmOP_Dependency::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace production
