/*
 * Records and removes the products consumed by one service order, each tied to a department, a
 * warehouse and a kind of stock movement. VoqLoad must run first, since it loads the form and sets
 * oser_pkey_, which the price look-ups and both postings use. Resolving a product in
 * perProduto_Search selects a price list, whose Click handler fills the unit price, and the change
 * of price or quantity refreshes the subtotal. The add and remove buttons check the entry, the
 * user's right and a confirmation, call the store and then run VoqLoad again to redraw the grid.
 */
#include "services/screens/billing/frmOS_Consumo.h"

#include <cmath>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search_Lote.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "services/billing/os_consumption_store.h"
#include "services/screens/billing/frmOS_Consumo_Recargas.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace services::billing {

namespace {

constexpr const char* kNoMovement =
    "Selecione corretamente o tipo de movimento que registrará a movimentação na ficha kardex do "
    "produto.";

void exclaim(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}
// Cuts to two decimals toward zero: 2.999 becomes 2.99, not 3.00. The small offset keeps a value
// like 0.29, whose product with 100 falls just below 29, from losing a cent.
double cut2(double v) { return std::trunc(v * 100 + (v < 0 ? -1e-7 : 1e-7)) / 100; }

// Recording and removing consumptions changes the order: the console's right to detail one.
bool may_change() {
  // The refusal is reported here, so callers just return on false.
  if (Cls_Security().HasFunctionAcess("DETALHAR OS", "frmOS_Maintenance")) return true;
  exclaim("Você não possui permissão para executar esta função.");
  return false;
}

}  // namespace

frmOS_Consumo::frmOS_Consumo() : ui::Form("frmOS_Consumo") {
  SetCaption("Consumo de Componentes - Materiais Alocados no Processo");
  // Negative entries are blocked because giving a product back has its own path, the removal of a
  // recorded row.
  txtQtde.SetAllowNegative(false);
  txtUnitario.SetAllowNegative(false);
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  perProduto.Change = [this] { perProduto_Change(); };
  cboPreco.Click = [this] { cboPreco_Click(); };
  txtQtde.Change = [this] { txtQtde_Change(); };
  // Price and quantity share one handler, as either of them changes the subtotal.
  txtUnitario.Change = [this] { txtQtde_Change(); };
  cmdLoteBrowse.Click = [this] { cmdLoteBrowse_Click(); };
  cmdComponentes.Click = [this] { cmdComponentes_Click(); };
  cmdCusto_Adicionar.Click = [this] { cmdCusto_Adicionar_Click(); };
  cmdCusto_Remover.Click = [this] { cmdCusto_Remover_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement(*this)
      .field("Departamento:", cboDepartamento)
      .field("Componente:", perProduto)
      .field("Almoxarifado:", cboAlmoxarifado)
      .row()
      .field("Lote, Corrida ou N° de Série:", panLote)
      .field(cmdLoteBrowse)
      .done()
      .row()
      .field("Quantidade:", txtQtde)
      .field("Lista de Preço:", cboPreco)
      .done()
      .row()
      .field("Valor Unitário:", txtUnitario)
      .field("SubTotal:", panSubtotal)
      .done()
      .field("Baixa de Matéria-Prima (MP):", cboMoty_Saida)
      .buttons({cmdComponentes, cmdCusto_Adicionar, cmdCusto_Remover})
      .wide(rptProduto)
      .buttons({cmdFechar});
  struct Column {
    const char* caption;
    int width;
    int alignment;
  };
  // The order must match the AddItem calls in VoqLoad and the kCol indexes. The array has kCols
  // elements, so a new column needs its entry here too, or the last one would be left with a null
  // caption. Width 0 hides the key columns, and alignment -1 keeps the control's default.
  const Column columns[kCols] = {{"Departamento", 13, -1},
                                 {"Data", 11, ui::vbCenter},
                                 {"Código", 14, -1},
                                 {"Produto", 28, -1},
                                 {"Qtde", 8, ui::vbRightJustify},
                                 {"Lote", 8, -1},
                                 {"Unitário", 9, ui::vbRightJustify},
                                 {"Subtotal", 9, ui::vbRightJustify},
                                 {"osit_dept_fkey", 0, -1},
                                 {"osit_prod_fkey", 0, -1},
                                 {"osit_pkey", 0, -1}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptProduto.Columns().Add(c, columns[c].caption, columns[c].width);
    col.SetVisible(columns[c].width > 0);
    if (columns[c].alignment >= 0) {
      col.SetAlignment(columns[c].alignment);
      col.SetHeaderAlignment(columns[c].alignment);
    }
  }
}

void frmOS_Consumo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboPreco.Clear();
  // Positions 0 to 3 are the four price lists and position 4 is the contract price.
  // perProduto_Search and cboPreco_Click rely on these positions. A list without a configured name
  // is still added, as NÃO NOMEADO-2 for the second, so that the later ones do not shift.
  for (int i = 1; i <= 4; ++i) {
    const std::string name =
        vb::Trim(Marn_Generic::GetSetting("PRICE_" + std::to_string(i) + "_NAME"));
    cboPreco.AddItem(name.empty() ? "NÃO NOMEADO-" + std::to_string(i) : name);
  }
  cboPreco.AddItem("DE CONTRATO");
  cboPreco.SetListIndex(0);
  stock::WarehouseFilters filters;
  filters.terceiros = stock::FlagFilter::Clear;
  filters.quarentena = stock::FlagFilter::Clear;
  stock::LoadCombo_Almoxarifados_New(cboAlmoxarifado, "", filters, "");
  if (cboAlmoxarifado.ListCount() > 0) cboAlmoxarifado.SetListIndex(0);
  cboDepartamento.Clear();
  // No department is preselected, unlike the warehouse and the movement type, so the user has to
  // choose one before adding.
  for (const Entry& d : departments()) ui::add_keyed(cboDepartamento, d.text, d.key);
  cboMoty_Saida.Clear();
  for (const Entry& m : production_exit_types()) ui::add_keyed(cboMoty_Saida, m.text, m.key);
  if (cboMoty_Saida.ListCount() > 0) cboMoty_Saida.SetListIndex(0);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptProduto.SetWatermark(logo->Picture(), 20);
  }
}

// Shows the consumptions of an order, and serves as the refresh after each change. Load has to
// come first because Form_Load fills the combos and sets up the grid.
void frmOS_Consumo::VoqLoad(const std::string& oser_pkey) {
  if (!loaded()) Load();
  oser_pkey_ = oser_pkey;
  rptProduto.Records().DeleteAll();
  // The footer is cleared with the rows, since the total is worked out afresh at the end.
  rptProduto.FooterRecords().DeleteAll();
  for (const ConsumptionRow& r : consumption_rows(oser_pkey_)) {
    ui::ReportRecord& rec = rptProduto.Records().Add();
    rec.AddItem(vb::Variant(r.department));
    ui::ReportRecordItem& date = rec.AddItem(r.date ? vb::Variant(*r.date) : vb::Variant());
    date.SetCaption(r.date ? vb::Format(vb::Variant(*r.date), "dd/MM/yyyy") : std::string());
    rec.AddItem(vb::Variant(r.code));
    rec.AddItem(vb::Variant(r.product));
    rec.AddItem(vb::Variant(r.quantity))
        .SetCaption(vb::Format(vb::Variant(r.quantity), "#,###,##0.00##"));
    rec.AddItem(vb::Variant(r.lot));
    rec.AddItem(vb::Variant(r.unit_price))
        .SetCaption(vb::Format(vb::Variant(r.unit_price), "CURRENCY"));
    // The quantity becomes a Currency, with four decimals, before it is multiplied: 2.5 at 10.00
    // gives 25.00.
    const vb::Currency subtotal = vb::Currency::from_double(r.quantity) * r.unit_price;
    rec.AddItem(vb::Variant(subtotal)).SetCaption(vb::Format(vb::Variant(subtotal), "CURRENCY"));
    // These hidden keys identify the row later: cmdCusto_Remover_Click reads the product and item
    // keys from them.
    for (const std::string* k : {&r.dept_pkey, &r.prod_pkey, &r.osit_pkey})
      rec.AddItem(vb::Variant(*k));
  }
  rptProduto.Populate();
  Cls_CodeJock totals;
  totals.AddSubtotal(kColSubtotal, "CURRENCY");
  totals.DoSubtotal(rptProduto);
}

// Resolves the product in two ways: from the search dialog, or from the code already in the field.
// A cancelled dialog returns early and leaves the field as it was, while an unknown code blanks
// the description and the key.
void frmOS_Consumo::perProduto_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) {
      found = false;
      return;
    }
    const auto p = product_by_key(search.ProductKey());
    if (!p) {
      found = false;
      return;
    }
    perProduto.SetCode(p->code);
    perProduto.SetDescription(p->description);
    key = p->key;
  } else {
    const std::string code = vb::Trim(perProduto.Code());
    perProduto.SetCode(code);
    const auto p = product_by_code(code);
    perProduto.SetDescription(p ? p->description : std::string());
    key = p ? p->key : std::string();
  }
  perProduto.SetKey(key);
  // The description decides whether a product was found, and the other handlers use the same test
  // to see if one is selected.
  found = !perProduto.Description().empty();
  if (!found) return;
  // Remembered so that perProduto_Change can tell the field's own report of this look-up from a
  // new code.
  resolved_code_ = vb::Trim(perProduto.Code());
  const ConsumptionPrices prices = consumption_prices(key, oser_pkey_);
  // Going through -1 makes the next selection a change even if that position was already chosen,
  // so cboPreco_Click runs and puts in this product's price. A contract price above zero selects
  // position 4, otherwise list 0 is used.
  cboPreco.SetListIndex(-1);
  cboPreco.SetListIndex(prices.contract > 0 ? 4 : 0);
  if (mode == ui::kLookupSearch) Voq_Proc::SafeSetFocus(&txtQtde);
}

// Resets quantity, price and lot when the product changes. With 100 resolved, a repeated report of
// 100 keeps them, while typing 1001 clears them. An empty description also gets past the check,
// which lets cmdCusto_Adicionar_Click call this to reset the entry.
void frmOS_Consumo::perProduto_Change() {
  // The field reports its own look-up as a change too: only another product starts afresh.
  if (!resolved_code_.empty() && vb::Trim(perProduto.Code()) == resolved_code_ &&
      !perProduto.Description().empty())
    return;
  resolved_code_.clear();
  txtQtde.SetValue(0);
  txtUnitario.SetValue(0);
  panLote.SetCaption("");
}

void frmOS_Consumo::cboPreco_Click() {
  const int index = cboPreco.ListIndex();
  // This is the passing -1 set by perProduto_Search, and it must not touch the price.
  if (index < 0) return;
  if (perProduto.Description().empty()) {
    // Without a product there is no price to show, so the choice falls back to the first list. The
    // test for 0 keeps this from selecting the same position again from within its own handler.
    if (index != 0) cboPreco.SetListIndex(0);
    return;
  }
  const auto p = product_by_code(vb::Trim(perProduto.Code()));
  if (!p) return;
  const ConsumptionPrices prices = consumption_prices(p->key, oser_pkey_);
  txtUnitario.SetValue(index < 4 ? prices.list[index] : prices.contract);
}

// Both factors are cut exactly as they are when posted, so the panel shows the amount that would
// be recorded: 2.999 at 10.00 shows 29.90.
void frmOS_Consumo::txtQtde_Change() {
  const vb::Currency subtotal = vb::Currency::from_double(cut2(txtQtde.Value())) *
                                vb::Currency::from_double(cut2(txtUnitario.Value()));
  panSubtotal.SetCaption(vb::Format(vb::Variant(subtotal), "STANDARD"));
}

void frmOS_Consumo::cmdLoteBrowse_Click() {
  const auto p = product_by_code(vb::Trim(perProduto.Code()));
  if (!p) return exclaim("Selecione um produto primeiro.");
  Cls_Search_Lote search;
  // The search is limited to the chosen product and warehouse. Cancelling it also removes a lot
  // picked earlier.
  if (search.ShowSearch(p->key, false, ui::selected_key(cboAlmoxarifado))) {
    panLote.SetCaption(search.Lote_Numero());
    Voq_Proc::SafeSetFocus(&cmdCusto_Adicionar);
  } else {
    panLote.SetCaption("");
  }
}

void frmOS_Consumo::cmdComponentes_Click() {
  // The dialog is unloaded before use so that no earlier choice remains, and again only after its
  // results have been read.
  Forms().unload<frmOS_Consumo_Recargas>();
  frmOS_Consumo_Recargas& dialog = Forms().get<frmOS_Consumo_Recargas>();
  dialog.VoqLoad(oser_pkey_);
  dialog.ShowModal();
  if (dialog.Sucess()) {
    const std::optional<RechargeMaterial> m = recharge_material(dialog.Prod_Recarga_Pkey());
    if (!m) {
      exclaim("Não foi possível localizar a matéria-prima ligada ao agente em questão.");
    } else {
      perProduto.SetCode(m->code);
      // The look-up must come before the quantity, because a product change sets quantity and
      // price back to zero. It also selects the price. A charge of 4 for 3 recharges then gives a
      // quantity of 12; nothing is posted until the user adds it.
      perProduto.RaiseLookup(ui::kLookupCode);
      txtQtde.SetValue(m->charge * dialog.Qtde());
    }
  }
  Forms().unload<frmOS_Consumo_Recargas>();
}

void frmOS_Consumo::cmdCusto_Adicionar_Click() {
  if (cboDepartamento.ListIndex() < 0) return exclaim("Informe o departamento primeiro.");
  if (perProduto.Description().empty()) return exclaim("Selecione o produto consumido primeiro.");
  const double quantity = cut2(txtQtde.Value());
  // The test is made on the cut value, so 0.009 counts as 0 and is refused.
  if (!(quantity > 0)) return exclaim("Quantidade inválida.");
  // The product is read again from the code in the field, and the key that is posted comes from
  // this result.
  const auto p = product_by_code(vb::Trim(perProduto.Code()));
  if (!p) return exclaim("Selecione o produto consumido primeiro.");
  if (cboMoty_Saida.ListIndex() < 0) return exclaim(kNoMovement);
  if (!may_change()) return;
  if (!ask("Confirma movimentação do produto?")) return;
  Consumption c;
  c.oser_pkey = oser_pkey_;
  c.dept_pkey = ui::selected_key(cboDepartamento);
  c.prod_pkey = p->key;
  c.almx_pkey = ui::selected_key(cboAlmoxarifado);
  c.moty_pkey = ui::selected_key(cboMoty_Saida);
  c.lot = vb::Trim(panLote.Caption());
  c.quantity = quantity;
  c.unit_price = vb::Currency::from_double(cut2(txtUnitario.Value()));
  ConsumptionOutcome out;
  try {
    ui::BusyPointer busy;
    out = add_consumption(c, Name() + ".cmdCusto_Adicionar_Click()");
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".cmdCusto_Adicionar_Click()");
    return;
  }
  using Kind = ConsumptionOutcome::Kind;
  // A lot with too little balance gets its own message with the balance, and other refusals share
  // the next one. Both leave the fields filled in, so the user can correct them and try again.
  if (out.kind == Kind::LotShort)
    return exclaim("O saldo do lote é de " +
                   vb::Format(vb::Variant(out.lot_balance), "#,###,##0.00##") +
                   " unidades, não havendo saldo disponível para a quantidade desejada.");
  if (out.kind != Kind::Posted)
    return exclaim("A movimentação do produto não foi aceita pelo estoque; nada foi gravado.");
  VoqLoad(oser_pkey_);
  // After a posting only the product, quantity, price and lot are reset; department, warehouse and
  // movement type stay for the next item.
  perProduto.SetCode("");
  perProduto.SetDescription("");
  perProduto.SetKey("");
  perProduto_Change();
  Voq_Proc::SafeSetFocus(&perProduto);
}

void frmOS_Consumo::cmdCusto_Remover_Click() {
  const ui::ReportRecord* record = nullptr;
  if (rptProduto.SelectedRows().Count() > 0) record = rptProduto.SelectedRows().Row(0).Record();
  // A selected row may have no record, and one without a product key cannot be removed, so both
  // count as nothing selected.
  if (record == nullptr || record->ItemCount() <= kColOsit ||
      record->Item(kColProd).Value().text_or_empty().empty())
    return exclaim("Selecione um item primeiro.");
  if (cboMoty_Saida.ListIndex() < 0) return exclaim(kNoMovement);
  if (!may_change()) return;
  if (!ask("Confirma remoção do item? Isso fará com que seja devolvido ao estoque.")) return;
  // The key is copied before the grid is reloaded, because VoqLoad deletes the record it comes
  // from.
  const std::string item = record->Item(kColOsit).Value().text_or_empty();
  bool removed = false;
  try {
    ui::BusyPointer busy;
    removed = remove_consumption(oser_pkey_, item, ui::selected_key(cboMoty_Saida),
                                 Name() + ".cmdCusto_Remover_Click()");
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".cmdCusto_Remover_Click()");
    return;
  }
  if (!removed) exclaim("O item já foi removido por outra estação.");
  // The reload runs even when the item was already gone, so the outdated row disappears from the
  // grid.
  VoqLoad(oser_pkey_);
}

}  // namespace services::billing
