// Adding the entered item: the checks that refuse it, the ones a manager may release, the
// repeated-item choice, the installation's two hooks, then the new line and the totals.
// Changing a line copies it back into the entry; its replacement is that very line.
#include <memory>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/sell_orders/sale_warehouse_choice.h"
#include "sales/sell_orders/sell_order_records.h"
#include "security/rights/Cls_Security.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, frmPedVenda::kTitle);
}

// Drops every character that is not 0 to 9 and keeps the rest in order, so "12-A/3" becomes "123"
// and a text without digits becomes empty.
std::string only_digits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}
}  // namespace

// Puts the discount limit into the caller's list of pendings instead of refusing at once, so it
// can be released together with the others. Budgets and orders read different settings and ask for
// different rights. With a maximum of 10, a discount of 12.5 adds a pending and one of exactly 10
// does not.
void frmPedVenda::add_discount_pending(Cls_Security& security, double discount,
                                       double list_price) const {
  // Without a discount, or without a list price to measure it against, there is nothing to judge.
  if (discount <= 0 || list_price <= 0) return;
  const bool budget = lTipoDocumento == 1;
  const double maximum =
      read_number(Marn_Generic::GetSetting(budget ? "SEBU_MAX_DESCONTO" : "VIVI_MAX_DESCONTO"));
  // A maximum of zero, which is also what a setting that reads as no number gives if read_number
  // yields 0, means that no limit applies.
  if (maximum <= 0 || discount <= maximum) return;
  security.AddPendencia(
      "O desconto concedido excede o máximo permitido (" + vb::Format(maximum, "Standard") + "%).",
      pending_kind::Authorise,
      budget ? "ORÇAMENTO: LIBERA DESCONTO EXCEDIDO" : "PEDIDO: LIBERA DESCONTO EXCEDIDO");
}

// Applies the discount limit by itself, with a security object of its own. The result is true when
// the discount raises no pending, and otherwise it is whatever the release of that pending
// answers.
bool frmPedVenda::discount_released(double discount, double list_price) {
  Cls_Security security;
  add_discount_pending(security, discount, list_price);
  if (security.CountPendencias() == 0) return true;
  std::string event;
  return security.VerifyPendencias("", "", "", event, false, "");
}

// The line the Yes of the repeated-item question replaces: the one copied back by Change when
// it still holds this product, else the first line of the product.
int frmPedVenda::line_to_replace(const std::string& product_key) const {
  // Set by cmdAlterar_Click. The user may have picked another product since then, so the record
  // counts only while it still holds this one.
  if (pLinha_Alterada != nullptr) {
    const ui::ReportRows& rows = const_cast<ui::ReportControl&>(rptItens).Rows();
    for (int i = 0; i < rows.Count(); ++i) {
      // The pointer is compared first and the record's cells are read only after a row is found to
      // hold it, so a record that has left the list is never read through this pointer.
      if (rows.Row(i).Record() == pLinha_Alterada &&
          vb::Trim(text(*pLinha_Alterada, item_col::ProdKey)) == product_key)
        return i;
    }
  }
  return IsInList(product_key);
}

// Returns true when the add may go on and false when it must stop. No line of the product, or the
// answer No, goes on without touching the list; Yes goes on after the old line is removed; Cancel
// or a failed removal stops.
bool frmPedVenda::ask_repeated_item(const std::string& product_key) {
  const int row = line_to_replace(product_key);
  if (row < 0) return true;
  tskDialog.Reset();
  tskDialog.SetWindowTitle(kTitle);
  tskDialog.SetMainInstruction("Adicionar Item");
  tskDialog.SetFooter(Voq_Proc::kTaskDialogFooter);
  tskDialog.SetCommonButtons(ui::tdbYes + ui::tdbNo + ui::tdbCancel);
  tskDialog.SetContent(
      "Este item já foi lançado! Deseja substituí-lo ?\r\n\r\n\r\n\r\n"
      "SIM: O item repetido será removido e este entrará em seu lugar.\r\n\r\n\r\n\r\n"
      "NÃO: Este item será adicionado mantendo o que já existe, gerando item repetido.\r\n\r\n"
      "\r\n\r\nCANCELAR: Cancela essa operação sem realizar nenhuma mudança.\r\n\r\n");
  const int answer = tskDialog.ShowDialog();
  if (answer == ui::vbYes) {
    ui::ReportRecord* replaced = item_record(row);
    // Stays empty when the new line has to be stored as a new one. It is read from the old record
    // here because that record is gone from the list after RemoveProduto.
    std::string key;
    // The new line stands for the stored one: with its key the save updates that line, so
    // what hangs on it (reservations, purchase orders) is not made again. An order's save
    // updates prices, taxes and remarks of a stored line but never its quantity or warehouse:
    // a line that changes those is stored anew.
    if (replaced != nullptr) {
      // With no warehouse chosen the comparison uses an empty key, which matches only a line whose
      // warehouse cell is empty too.
      const int w = cboAlmoxarifado.ListIndex();
      const std::string warehouse = w < 0 ? std::string() : cboAlmoxarifado.ItemKey(w);
      // A budget always passes the key on. An order does so only with quantity and warehouse both
      // unchanged: replacing a line of 10 by one of 10 in the same warehouse keeps the key, while
      // replacing it by one of 12 leaves the key empty.
      if (lTipoDocumento == 1 || (number(*replaced, item_col::Qtde) == read_number(txtQty.Text()) &&
                                  text(*replaced, item_col::AlmxKey) == warehouse))
        key = text(*replaced, item_col::ItemKey);
    }
    if (!RemoveProduto(row, false)) return false;
    // Only the addresses are compared, because the record has already been removed. Forgetting it
    // keeps line_to_replace from looking for a line that no longer exists.
    if (replaced == pLinha_Alterada) pLinha_Alterada = nullptr;
    // Handed over to cmdAdicionar_Click, which writes it into the new row once that row exists.
    sChave_Substituida = key;
    return true;
  }
  return answer == ui::vbNo;
}

// Applies the rules tied to one installation, chosen by database name or customization id, and
// then leaves the last word to installation_item_allowed. A refusal here is final: it does not
// become a pending that a manager could release.
bool frmPedVenda::installation_allows_item(const std::string& product_key) {
  const std::string db_name = vb::UCase(Session().Database);
  // Only the first seven characters count, so databases whose names add a suffix to this one
  // follow the same rule.
  if (vb::Left(db_name, 7) == "GOLVANE") {
    if (oe::replacement_cost(product_key) <= 0) {
      warn("O produto não possui custo de reposição definido, não sendo possível vendê-lo.");
      return false;
    }
  } else if (db_name == "SOLDRAN" || vb::UCase(Session().CustomizationId) == "SOLDRAN") {
    if (Session().CustomizationId == "SOLDRAN" && dtpDeli_Date.Value()) {
      const vb::DateTime d = *dtpDeli_Date.Value();
      // Weekend deliveries move back to the Friday before: Sunday the 10th loses two days and
      // Saturday the 9th loses one, and both become the 8th. Both tests use the weekday of the
      // original date, so a date is moved once at most.
      const int weekday = vb::Weekday(d);  // Sunday 1 .. Saturday 7
      if (weekday == 1) dtpDeli_Date.SetValue(vb::DateAdd("d", -2, d));
      if (weekday == 7) dtpDeli_Date.SetValue(vb::DateAdd("d", -1, d));
    }
  }
  // The Quenda firm's main database sells only what its stock can serve.
  if (vb::Left(db_name, 13) == "QUENDA_TAVREL" && !stock_serves_item(product_key)) return false;
  return installation_item_allowed(product_key);
}

bool frmPedVenda::stock_serves_item(const std::string& product_key) {
  const SaleWarehouseChooser& choose = sale_warehouse_chooser();
  // The chooser is a service that may not be set; without it there is no stock check and the item
  // passes.
  if (!choose) return true;
  if (choose(sale_movement_key(), product_key, sale_quantity()).available) return true;
  warn(kNoStockForSale);
  return false;
}

// Joins the company code and the first four characters of the movement type's text: company "01"
// and a text starting with "5102" give "015102".
std::string frmPedVenda::sale_movement_key() const {
  return Session().CompanyCode + vb::Left(cboTipoMovimento.Text(), 4);
}

double frmPedVenda::sale_quantity() const {
  return Marn_Generic::SqlNumberValue(db::Value(read_number(txtQty.Text())), 2);
}

// Hands the entry as it stands on the screen to the installation's flow procedure and turns its
// answer into go on (true) or stop (false). It runs before the line is built, so a refusal adds no
// row.
bool frmPedVenda::item_hook_allows(const std::string& product_key) {
  ItemAddFlowArgs a;
  a.bOrcamento = lTipoDocumento == 1;
  a.sSite_Code = site_code();
  a.sCust_Pkey = customer_key();
  a.sSeri_Pkey = vb::Left(cboSerie.Text(), 1);
  a.sMoty_Pkey = movement_key();
  a.sSell_Pkey_01 = seller_key(perSeller_1);
  // The second seller is optional; its key is passed only when the field shows a description.
  if (!perSeller_2.Description().empty()) a.sSell_Pkey_02 = seller_key(perSeller_2);
  const int w = cboAlmoxarifado.ListIndex();
  if (w >= 0) a.sAlmx_Pkey = cboAlmoxarifado.ItemKey(w);
  a.sProd_Pkey = product_key;
  a.dQuantidade = read_number(txtQty.Text());
  a.dUnitario_Bruto = read_number(panProd_Price.Caption());
  a.dUnitario_Liquido = read_number(txtProd_SellPrice.Text());
  if (dtpDeli_Date.Value()) a.dData_Entrega = *dtpDeli_Date.Value();
  a.iLista_Preco = price_list_number();
  for (int n = 0; n < 20; ++n) a.dJoke_Num[n] = dJoke_Numeric[n];
  Cls_Sell_Order_Item item;
  std::optional<db::Recordset> answer =
      item.Interceptar_Fluxo_ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO(a);
  // No recordset, or one without rows, means that the procedure has no objection.
  if (!answer || answer->EOF_()) return true;
  const db::Value ok = answer->Fields("Sucesso").Value();
  const std::string message = vb::Trim(answer->Fields("Mensagem").Value().text_or_empty());
  // A null Sucesso counts as a refusal and is tested first, so that CBool is not given a null.
  if (ok.is_null() || !vb::CBool(ok)) {
    ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, kTitle);
    return false;
  }
  // A message that comes with success is only information, and the add continues.
  if (!message.empty()) ui::MsgBox(message, ui::vbOKOnly | ui::vbInformation, kTitle);
  return true;
}

// Runs from the checks that refuse outright, through the pendings gathered in one Cls_Security and
// put to a manager together, to the repeated-item question, the two hooks and the new row. The
// question comes after the release because its Yes already removes a line from the list.
void frmPedVenda::cmdAdicionar_Click() {
  const std::string invalid = Validate_Item_Fields();
  if (!vb::Trim(invalid).empty()) {
    warn(invalid);
    Voq_Proc::SafeSetFocus(&txtProd_SellPrice);
    return;
  }
  if (cboPreco.ListIndex() < 0) {
    warn("Lista de Preço inválida.");
    return;
  }
  // Called directly because the button can be used without the price field having just lost the
  // focus; the values read further down must belong to the current fields.
  txtProd_SellPrice_LostFocus();  // the entry line as the fields now show it
  const bool budget = lTipoDocumento == 1;
  Cls_Security security;
  if (Marn_Generic::GetSetting("ERP_ORCPV_EMBL") == "1")
    security.AddPendencia(
        "A inclusão de itens diretamente (sem uso da opção EMBALAGEM) requer liberação.",
        pending_kind::Authorise, "PODE INSERIR ITEM AVULSO");
  const std::string product_key = oe::product_key_of_code(perProduto.Code());
  if (vb::Trim(product_key).empty()) {
    warn(
        "Erro Interno! O produto acima não foi localizado no sistema! Tente incluí-lo "
        "novamente e, se o erro persistir, contacte o suporte técnico.");
    return;
  }
  // This rule concerns orders only; a budget may carry a product of this family whatever the
  // setting says.
  if (!budget && oe::product_family(product_key) == "01999999" &&
      Marn_Generic::GetSetting("SEBU_TO_VIVI_NO_F6") == "1")
    security.AddPendencia(
        "As configurações atuais impedem o uso de Produto Descartável no Pedido de Venda "
        "(SEBU_TO_VIVI_NO_F6)",
        pending_kind::Block, "");
  if (!installation_allows_item(product_key)) return;
  add_discount_pending(security, read_number(txtDiscount.Text()),
                       read_number(panProd_Price.Caption()));
  // All pendings gathered so far are settled in one go; if they are not released, the add ends
  // with the list and the entry's product unchanged.
  if (security.CountPendencias() > 0) {
    std::string event;
    if (!security.VerifyPendencias("", "", "", event, false, "")) return;
  }
  // Keeps a key left by an earlier add from being given to this line. It must come before
  // ask_repeated_item, which may set a new one.
  sChave_Substituida.clear();
  // An import adds a repeated product as a line of its own.
  if (!bImportando_Itens && !ask_repeated_item(product_key)) return;
  // A budget line counts its delivery in days, so the date field is simply set to the server's
  // current date.
  if (budget) dtpDeli_Date.SetValue(Marn_Generic::GetServerDate());
  if (cboPreco.Text() == "DE CONTRATO" && Session().CustomizationId == "SOLDRAN") {
    // The search starts at the second entry and stops at the first channel whose text begins with
    // 004; if there is none, the chosen channel stays.
    for (int i = 1; i < cboCanal.ListCount(); ++i) {
      if (vb::Left(cboCanal.List(i), 3) == "004") {
        cboCanal.SetListIndex(i);
        break;
      }
    }
  }
  if (!item_hook_allows(product_key)) return;
  if (!Interceptar_Fluxo_Item()) return;

  // From here on the line is a copy of the entry's fields, so the rows are built from these values
  // and not from the controls.
  ItemLine l;
  l.product_key = product_key;
  l.code = perProduto.Code();
  l.description = perProduto.Description();
  l.qty = read_number(txtQty.Text());
  l.list_price = read_number(panProd_Price.Caption());
  l.discount = read_number(txtDiscount.Text());
  l.unit_price = read_number(txtProd_SellPrice.Text());
  l.total = read_number(txtTotal.Text());
  l.total_taxes = read_number(panSubTotal_Item.Caption());
  l.icms = read_number(txtICMS.Text());
  l.icms_base = read_number(txtBaseICMS_Perc.Text());
  l.ipi = read_number(txtIPI.Text());
  l.mva = read_number(txtST_MVA.Text());
  l.st_base = read_number(txtST_Base.Text());
  l.st_value = read_number(txtST_Valor.Text());
  l.delivery_days = static_cast<int>(read_number(txtDeli_Days.Text()));
  l.delivery_date = dtpDeli_Date.Date();
  l.customer_order = vb::Trim(txtPedidoCliente.Text());
  l.item_pc = only_digits(txtNumeroItem_PC.Text());
  l.memo = vb::Trim(txtObservacoes.Text());
  l.price_list = price_list_number();
  const int w = cboAlmoxarifado.ListIndex();
  if (w >= 0) l.warehouse_key = cboAlmoxarifado.ItemKey(w);
  for (int n = 0; n < 20; ++n) l.joke[n] = dJoke_Numeric[n];
  // The foreign price and the exchange rate are read only for an export sale; otherwise both
  // members keep their initial values.
  if (chkExportacao.Value() == 1) {
    l.foreign_price = read_number(txtProd_Sell_Price_Extrangeiro.Text());
    l.exchange_rate = vb::Currency::from_double(read_number(txtCotacao_Moeda.Text())).to_double();
  }
  // Runs when the line is filled but before any row is made, so what it changes also reaches the
  // children of a grade, which are copied from this line.
  installation_item_line(l);
  if (oe::is_grade_parent(product_key)) {
    add_grade_lines(l);
  } else {
    Add_Item_Row(l);
    if (!sChave_Substituida.empty()) {
      // Add_Item_Row is relied on to append, so the last record is taken as the line just added.
      // The order matters: the key is set before line_edited is told about the line.
      ui::ReportRecord& added = rptItens.Records().Record(rptItens.Records().Count() - 1);
      set_cell(added, item_col::ItemKey, sChave_Substituida);
      line_edited(added);  // the stored line takes the texts of its replacement
      sChave_Substituida.clear();
    }
  }

  // Emptying the product readies the entry for the next item; the other fields keep their values.
  perProduto.SetCode("");
  perProduto.SetDescription("");
  if (bImportando_Itens) return;  // the import recomputes once, after its last line
  CalculaTotais(true);
  refresh_memo_texts();
}

// A grade parent's quantity is split over its children in the grade dialog: one line per child
// given a quantity, at its price on the line's list; the entry's other values on every line.
void frmPedVenda::add_grade_lines(const ItemLine& entry) {
  const auto& split = order_entry_services().grade_split;
  // Without the dialog service a grade parent cannot be sold, and no row is added for the parent
  // itself.
  if (!split) {
    ui::MsgBox("O desdobramento de grade não está disponível.", ui::vbOKOnly | ui::vbExclamation,
               kTitle);
    return;
  }
  const auto children = split(entry.product_key, entry.qty, entry.price_list);
  // No result from the dialog means no lines, whereas a child with a quantity of zero or less is
  // merely skipped.
  if (!children) return;
  for (const auto& [child, qty] : *children) {
    if (qty <= 0) continue;
    const oe::ProductFacts p = oe::product_facts(child);
    // Lists 2 to 10 are used as they are and any other number falls back to list 1: list 3 stays
    // 3, list 14 becomes 1.
    const int list = entry.price_list >= 2 && entry.price_list <= 10 ? entry.price_list : 1;
    const double price = oe::product_list_price(child, list);
    ItemLine l = entry;
    l.product_key = child;
    l.code = vb::Trim(p.bar_code);
    l.description = p.desc;
    l.qty = qty;
    // The child's own list price replaces the one typed for the parent: 4 pieces at 25.00 give a
    // line total of 100.00.
    l.list_price = l.unit_price = price;
    l.total = l.total_taxes = qty * price;
    Add_Item_Row(l);
  }
}

// Copies the selected line back into the entry; Add with the same product then offers to
// replace this line.
void frmPedVenda::cmdAlterar_Click() {
  ui::ReportRow* row = rptItens.FocusedRow();
  // The focus may be on no row, or on a row without a record; both end in the same message.
  ui::ReportRecord* r = row == nullptr ? nullptr : row->Record();
  if (r == nullptr) {
    tskDialog.Reset();
    tskDialog.SetWindowTitle(kTitle);
    tskDialog.SetMainInstruction("Item não selecionado");
    tskDialog.SetContent("Selecione um item primeiro.");
    tskDialog.SetFooter(Voq_Proc::kTaskDialogFooter);
    tskDialog.SetCommonButtons(ui::tdbOK);
    tskDialog.ShowDialog();
    return;
  }
  const std::string product_key = vb::Trim(text(*r, item_col::ProdKey));
  if (product_key.empty()) return;
  // The flag is up only while code drives the product lookup and the price list, and down again
  // before the recalculation at the end.
  bLoading = true;
  perProduto.SetCode(oe::product_facts(product_key).bar_code);
  perProduto.RaiseLookup(ui::kLookupCode);
  bLoading = false;
  // The lookup found no product, so the change stops before the line's other values overwrite the
  // entry.
  if (perProduto.Description().empty()) return;
  bLoading = true;
  Select_Price_List(static_cast<int>(vb::Val(text(*r, item_col::ListaPreco))));
  bLoading = false;
  // The delivery cell holds a date on an order and a number of days on a budget, so each goes to
  // its own field. An empty or null date leaves the date field as it was.
  if (lTipoDocumento == 2) {
    const vb::Variant& d = value(*r, item_col::Entrega);
    if (!d.is_empty() && !d.is_null()) dtpDeli_Date.SetValue(d.to_date());
  } else {
    txtDeli_Days.SetText(text(*r, item_col::Entrega));
  }
  txtPedidoCliente.SetText(vb::Trim(text(*r, item_col::PedCliente)));
  txtNumeroItem_PC.SetText(vb::Trim(text(*r, item_col::ItemPC)));
  for (const auto& [field, col] :
       std::initializer_list<std::pair<ui::TextBox*, int>>{{&txtQty, item_col::Qtde},
                                                           {&txtDiscount, item_col::Desconto},
                                                           {&txtProd_SellPrice, item_col::Unitario},
                                                           {&txtIPI, item_col::IPI},
                                                           {&txtICMS, item_col::ICMS},
                                                           {&txtBaseICMS_Perc, item_col::BaseICMS}})
    field->SetText(vb::Format(number(*r, col), "General Number"));
  // Relies on the twenty columns being consecutive from Joke01 onwards; a column put between them
  // would shift the values.
  for (int n = 0; n < 20; ++n) dJoke_Numeric[n] = number(*r, item_col::Joke01 + n);
  if (chkExportacao.Value() == 1)
    txtProd_Sell_Price_Extrangeiro.SetText(
        vb::Format(number(*r, item_col::PrecoMoeda), "General Number"));
  installation_line_to_entry(*r);
  // Remembers which line was copied, so that with two lines of the same product the Yes in
  // ask_repeated_item replaces this one and not the first.
  pLinha_Alterada = r;
  // Runs after all copied fields are in place, so that it works from the complete line.
  txtProd_SellPrice_LostFocus();
  Voq_Proc::SafeSetFocus(&txtQty);
}

void frmPedVenda::cmdDown_Click() {
  ui::ReportRow* row = rptItens.FocusedRow();
  ui::ReportRecord* r = row == nullptr ? nullptr : row->Record();
  if (r == nullptr || vb::Trim(text(*r, item_col::ProdKey)).empty()) return;
  // After the move the remembered record would hold the neighbouring line's cells. With the
  // pointer cleared, line_to_replace falls back to the first line of the product.
  pLinha_Alterada = nullptr;  // the cells move, not the records
  Cls_CodeJock().RPT_Line_Down(rptItens, static_cast<short>(row->Index()));
}

}  // namespace sales
