/*
 * Collects manual stock movements in a list and posts them together. Lines come from the entry
 * fields, from a CSV file or from a serial number read in the product field, and all three write
 * the same cells in the same order for cmdAtualizar_Click to read back by column. The look-up sets
 * product_key_, on which balances, cost and lot search depend. Adding a line only changes the
 * list; stock is touched when the list is posted, and a failed posting keeps the list for another
 * try.
 */
#include "stock/screens/adjustment/frmAjuste_Estoque.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Lote.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "security/rights/Cls_Security.h"
#include "stock/adjustment/adjustment_store.h"
#include "stock/adjustment/movement_rights.h"
#include "stock/inventory/count_import.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/screens/adjustment/balance_panels.h"
#include "stock/screens/adjustment/frmAjuste_Estoque_Simp.h"
#include "stock/screens/adjustment/movement_list.h"
#include "stock/screens/commands/import_file_dialog.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace stock {
namespace {

// Marks a list line that has no expiry date; cmdAtualizar_Click turns it back into an empty text
// before posting.
constexpr const char* kNoExpiry = "1900-01-01";
// Shows at least four decimals and up to eight.
constexpr const char* kQtyFormat = "#,###,###0.0000####";
constexpr const char* kCostFormat = "#,###,###0.0000";

// Val takes only a point as the decimal separator, so the typed text goes through SqlNumber first.
double number_of(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(vb::Trim(text)), 2));
}

// Only the exact text 1 counts as on; an empty or different value is off.
bool setting_on(const char* key) { return Marn_Generic::GetSetting(key) == "1"; }

}  // namespace

// Sets defaults, places the controls and connects the events; whatever needs the database waits
// for Form_Load. The handlers capture this and are valid only as long as the form exists.
frmAjuste_Estoque::frmAjuste_Estoque() : ui::Form("frmAjuste_Estoque") {
  SetCaption("Acerto Manual de Estoque");
  chkCustoMedio.SetValue(1);
  chkLimpar_Memo.SetValue(1);
  // Goes with the average cost box ticked above: while it is ticked the cost comes from the stock
  // and cannot be typed.
  txtCusto.SetLocked(true);
  txtDocumento.SetMaxLength(20);
  txtMemo.SetMaxLength(200);
  txtLote.SetMaxLength(50);
  ui::Placement(fraSaldos)
      .field("Almoxarifado Pesquisado:", cboAlmoxarifado)
      .field("Resumo dos Saldos às:", panLabel_Resumo)
      .row()
      .field("Disponível:", panSaldo_Disponivel)
      .field("Empenhado:", panSaldo_Empenhado)
      .field("Físico:", panSaldo_Fisico)
      .done()
      .row()
      .field("Em Produção:", panSaldo_Em_Producao)
      .field("Encomendado:", panSaldo_Encomendado);
  ui::Placement(grpEntrada)
      .field("N° Corrida, Lote ou Série:", txtLote)
      .field("Validade:", dtpValidade);
  ui::Placement(grpSaida)
      .row()
      .field("N° do Lote, Corrida ou Série:", panLote)
      .field(cmdLoteBrowse);
  ui::Placement(fraLinha)
      .row()
      .field(optMov_Somar)
      .field(optMov_Subtrair)
      .field(optMov_Ajustar_Disponivel)
      .field(optMov_Ajustar_Fisico)
      .done()
      .row()
      .field("Quantidade:", txtQtde)
      .field("Custo:", txtCusto)
      .field(chkCustoMedio)
      .done()
      .row()
      .field("Data do Movimento:", dtpMovimento)
      .field("Documento:", txtDocumento)
      .done()
      .field("Observações na Ficha Kardex:", txtMemo)
      .wide(chkLimpar_Memo)
      .wide(grpEntrada)
      .wide(grpSaida)
      .field("Movimento para Entrada:", cboEntrada)
      .field("Movimento para Saída:", cboSaida);
  ui::Placement(*this)
      .row()
      .field("Ajustar Saldo do Produto:", perProduct)
      .field("Unidade", panUnidade)
      .field("Qtde Mínima", panMinimo)
      .done()
      .wide(fraSaldos)
      .wide(fraLinha)
      .wide(rptEstoque)
      .wide(chkProcessar_Lista)
      .buttons(
          {cmdAjusteNovo, cmdAdicionar, cmdRemover, cmdImprimir, cmdCSV, cmdAtualizar, cmdFechar});
  perProduct.Search = [this](std::string& key, bool& found, int mode) {
    perProduct_Search(key, found, mode);
  };
  perProduct.Change = [this] { perProduct_Change(); };
  // Balances and average cost both belong to a warehouse, so both are read again. The average
  // replaces whatever the cost field holds.
  cboAlmoxarifado.Click = [this] {
    Atualizar_Saldos();
    set_average_cost();
  };
  // The arguments tell whether the entry lot shows, whether the exit lot shows and whether the
  // date may be chosen. Adding shows the first group and subtracting the second; the two
  // operations that set a balance show neither and keep the date fixed.
  optMov_Somar.Click = [this] { operation_chosen(true, false, true); };
  optMov_Subtrair.Click = [this] { operation_chosen(false, true, true); };
  optMov_Ajustar_Disponivel.Click = [this] { operation_chosen(false, false, false); };
  optMov_Ajustar_Fisico.Click = [this] { operation_chosen(false, false, false); };
  chkCustoMedio.Click = [this] {
    if (chkCustoMedio.Value() == 1) return txtCusto.SetLocked(true);
    ui::MsgBox(
        "ATENÇÃO! Para que o custo médio deste produto não se altere com este movimento, o custo "
        "utilizado deve ser igual ao custo médio atual. Esteja ciente dos efeitos caso opte por "
        "informar manualmente um custo para o movimento.",
        ui::vbOKOnly | ui::vbInformation, Voq_Proc::kMessageTitle);
    // Unlocked only once the message has been closed, so the warning is seen before a cost can be
    // typed.
    txtCusto.SetLocked(false);
    Voq_Proc::SafeSetFocus(&txtCusto);
  };
  cmdLoteBrowse.Click = [this] { cmdLoteBrowse_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdAtualizar.Click = [this] { cmdAtualizar_Click(); };
  cmdCSV.Click = [this] { cmdCSV_Click(); };
  // Stays hidden unless Form_Load finds one of the databases that use the simplified screen.
  cmdAjusteNovo.SetVisible(false);
  cmdAjusteNovo.Click = [] {
    // The form is local to the handler, so it is shown modally and unloaded before the handler
    // returns.
    frmAjuste_Estoque_Simp simple;
    simple.ShowModal();
    simple.Unload();
  };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  // Closing goes through Form_QueryUnload, which can keep the form open.
  cmdFechar.Click = [this] { Unload(); };
}

// Returns the button pressed, which a caller compares with a constant such as kTaskYes.
int frmAjuste_Estoque::task(const std::string& instruction, const std::string& content,
                            int buttons) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", Voq_Proc::kMessageTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, 0, 0);
}

// Callers discard the result and return in the same statement, so that one line both explains and
// stops.
int frmAjuste_Estoque::refuse(const std::string& content, const std::string& instruction) {
  return task(instruction, content, Voq_Proc::kTaskOk);
}

void frmAjuste_Estoque::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const std::string database = vb::UCase(Session().Database);
  // Only the start of the name is compared, in upper case, so databases with a suffix match too.
  // The counts 7 and 13 are the lengths of the two literals and must change with them.
  if (vb::Left(database, 7) == "CASTREL") cmdAjusteNovo.SetVisible(true);
  if (vb::Left(database, 13) == "QUENDA_CAMBUI") chkLimpar_Memo.SetValue(0);
  // Taken from the server so that the proposed dates do not depend on the workstation's clock.
  const vb::DateTime today = Marn_Generic::GetServerDate();
  dtpMovimento.SetValue(today);
  dtpValidade.SetValue(today);
  FormatReport();
  LoadCombo_Almoxarifados_New(cboAlmoxarifado, "", {}, "");
  // Skipped when there are no warehouses, as there would be no entry 0 to select.
  if (cboAlmoxarifado.ListCount() > 0) cboAlmoxarifado.SetListIndex(0);
  // Kind E fills the entry list and kind S the exit list; other kinds are passed over. The default
  // is found by its description, so renaming that type in the database leaves the list without a
  // preselected one.
  for (const auto& t : adjustment::adjustment_movement_types(Session().Connection())) {
    const std::string text = t.code + " - " + t.description;
    if (t.kind == "E") {
      const int i = ui::add_keyed(cboEntrada, text, t.key);
      if (vb::UCase(t.description) == "ENTRADA ACERTO DE ESTOQUE") cboEntrada.SetListIndex(i);
    } else if (t.kind == "S") {
      const int i = ui::add_keyed(cboSaida, text, t.key);
      if (vb::UCase(t.description) == "SAÍDA ACERTO DE ESTOQUE") cboSaida.SetListIndex(i);
    }
  }
  // Enabled again only when perProduct_Search finds a product.
  cmdAdicionar.SetEnabled(false);
}

// The column order must agree with the column constants and with the three methods that add lines.
// The last three columns have no width: they carry the product key, the warehouse key and the
// expiry date to the posting without showing them.
void frmAjuste_Estoque::FormatReport() {
  static constexpr ListColumn kColumns[] = {{"Código", 100, ui::vbLeftJustify},
                                            {"Descrição", 200, ui::vbLeftJustify},
                                            {"Tipo Alteração", 145, ui::vbCenter},
                                            {"Qtde", 80, ui::vbRightJustify},
                                            {"Lote", 145, ui::vbLeftJustify},
                                            {"Custo", 80, ui::vbRightJustify},
                                            {"Data", 80, ui::vbCenter},
                                            {"Almoxarifado", 120, ui::vbLeftJustify},
                                            {"Documento", 100, ui::vbLeftJustify},
                                            {"Observações", 100, ui::vbLeftJustify},
                                            {"", 0, ui::vbLeftJustify},
                                            {"", 0, ui::vbLeftJustify},
                                            {"", 0, ui::vbLeftJustify}};
  format_movement_list(rptEstoque, kColumns, kProductKey);
}

// The caption itself is the value stored in the list and handed to the posting as the operation,
// so changing a caption changes that value too. Empty when no option is chosen, which
// cmdAdicionar_Click refuses.
std::string frmAjuste_Estoque::operation() const {
  if (optMov_Somar.Value()) return optMov_Somar.Caption();
  if (optMov_Subtrair.Value()) return optMov_Subtrair.Caption();
  if (optMov_Ajustar_Disponivel.Value()) return optMov_Ajustar_Disponivel.Caption();
  if (optMov_Ajustar_Fisico.Value()) return optMov_Ajustar_Fisico.Caption();
  return {};
}

// The date returns to the server's at each choice, so one picked for an earlier operation does not
// stay behind in a disabled field. With STOCK_LOCK_RETR on, it cannot be chosen for any operation.
void frmAjuste_Estoque::operation_chosen(bool entry_lot, bool exit_lot, bool date_enabled) {
  dtpMovimento.SetEnabled(date_enabled && !setting_on("STOCK_LOCK_RETR"));
  dtpMovimento.SetValue(Marn_Generic::GetServerDate());
  // The visibility also carries meaning: cmdAdicionar_Click reads it to know which lot field
  // applies.
  grpEntrada.SetVisible(entry_lot);
  grpSaida.SetVisible(exit_lot);
}

// Leaves the field alone when there is no product or no warehouse. GetCusto fills two costs, of
// which only the average is used.
void frmAjuste_Estoque::set_average_cost() {
  const std::string warehouse = ui::selected_key(cboAlmoxarifado);
  if (product_key_.empty() || warehouse.empty()) return;
  double average = 0, last = 0;
  Cls_Stock().GetCusto(product_key_, warehouse, average, last);
  txtCusto.SetText(vb::Format(vb::Variant(average), kCostFormat));
}

// The search window gives a product key, while typed text is a code or, in serial number mode, is
// first tried as a serial number. The key is stored in product_key_ before balances and cost are
// read, because both use it. A product with an empty description counts as not found.
void frmAjuste_Estoque::perProduct_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  std::optional<adjustment::AdjustProduct> product;
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, true, true);
    // A search closed without a choice leaves product empty, and the code below then reports
    // nothing found.
    if (search.ShowSearch(false, false, true, true))
      product = adjustment::product_by_key(conn, search.ProductKey());
    if (product) perProduct.SetCode(product->code);
  } else {
    const std::string typed = vb::Trim(perProduct.Code());
    // A serial number that produced a list line ends the look-up here, with the field emptied and
    // focused for the next reading. Otherwise the text goes on to be looked up as a product code.
    if (Session().SerialNumberStockMode && Ler_Numero_Serie(typed)) {
      perProduct.SetCode("");
      Voq_Proc::SafeSetFocus(&perProduct);
      found = false;
      return;
    }
    product = adjustment::product_by_code(conn, typed);
  }
  perProduct.SetDescription(product ? product->description : std::string());
  key = product ? product->key : std::string();
  found = product && !product->description.empty();
  product_key_ = key;
  cmdAdicionar.SetEnabled(found);
  cboAlmoxarifado.SetEnabled(found);
  if (!found) return;
  panUnidade.SetCaption(product->unit);
  panMinimo.SetCaption(vb::Format(vb::Variant(product->minimum), "Standard"));
  Atualizar_Saldos();
  set_average_cost();
  Voq_Proc::SafeSetFocus(&txtQtde);
}

// Resets what belongs to one product. Warehouse, operation and movement date keep their values, so
// a series of lines can be entered with the same ones.
void frmAjuste_Estoque::perProduct_Change() {
  // The field also tells of the product its look-up just resolved: that one stays.
  if (!product_key_.empty() && perProduct.Found() && perProduct.Key() == product_key_) return;
  cmdAdicionar.SetEnabled(false);
  cboAlmoxarifado.SetEnabled(false);
  // With the key empty, the lot search and the cost reading stop early until another product is
  // resolved.
  product_key_.clear();
  for (auto* p : {&panLabel_Resumo, &panSaldo_Disponivel, &panSaldo_Empenhado, &panSaldo_Fisico,
                  &panSaldo_Em_Producao, &panSaldo_Encomendado, &panMinimo, &panUnidade})
    p->SetCaption("");
  txtCusto.SetText("0");
  chkCustoMedio.SetValue(1);
  txtQtde.SetText("0");
  dtpValidade.SetValue(Marn_Generic::GetServerDate());
  panLote.SetCaption("");
  txtLote.SetText("");
  // With the box unticked, document and remark stay for the next line, which suits several
  // products under one document.
  if (chkLimpar_Memo.Value() == 1) {
    txtDocumento.SetText("");
    txtMemo.SetText("");
  }
}

void frmAjuste_Estoque::Atualizar_Saldos() {
  // Filled by position, so the panels must follow the order of the struct's members; two swapped
  // panels would still compile and show each other's figures.
  const BalancePanels panels{&panLabel_Resumo, &panSaldo_Disponivel,  &panSaldo_Empenhado,
                             &panSaldo_Fisico, &panSaldo_Em_Producao, &panSaldo_Encomendado};
  const std::string warehouse = ui::selected_key(cboAlmoxarifado);
  // Blanks the captions rather than leaving the figures of the previous product or warehouse on
  // screen.
  if (vb::Trim(perProduct.Description()).empty() || warehouse.empty()) return panels.clear();
  panels.show(product_key_, warehouse, "#,###,##0.00######");
}

void frmAjuste_Estoque::cmdLoteBrowse_Click() {
  if (product_key_.empty()) {
    ui::MsgBox("Selecione um produto primeiro.", ui::vbOKOnly | ui::vbExclamation,
               Voq_Proc::kMessageTitle);
    return;
  }
  Cls_Search_Lote search;
  // Leaving the search without a choice also removes a lot chosen earlier.
  panLote.SetCaption(search.ShowSearch(product_key_, false, ui::selected_key(cboAlmoxarifado))
                         ? search.Lote_Numero()
                         : std::string());
}

// Adds a complete exit line for one unit, with the product and warehouse taken from where the
// serial number is found and not from the fields on screen. Returns true only when a line was
// added; a number already listed or not found leaves the list unchanged.
bool frmAjuste_Estoque::Ler_Numero_Serie(const std::string& number) {
  for (int i = 0; i < rptEstoque.Records().Count(); ++i) {
    // Compared with the lot cell of every line, whatever its product or origin. A number stands
    // for one unit, so a second line would take out two.
    if (rptEstoque.Records().Record(i).Item(kLot).Value().text_or_empty() != number) continue;
    ui::MsgBox("Número de série já lançado.", ui::vbOKOnly | ui::vbExclamation,
               Voq_Proc::kMessageTitle);
    return false;
  }
  const auto place = adjustment::serial_place(Session().Connection(), number);
  if (!place) return false;
  double average = 0, last = 0;
  Cls_Stock().GetCusto(place->product, place->warehouse, average, last);
  txtCusto.SetText(vb::Format(vb::Variant(average), kCostFormat));
  ui::ReportRecord& r = rptEstoque.Records().Add();
  r.AddItem(place->code);
  r.AddItem(place->description);
  // Uses the subtract caption directly, so the line is an exit whatever option is chosen on
  // screen.
  r.AddItem(optMov_Subtrair.Caption());
  // The cell's value and its caption are separate: the posting reads the value, so the rounding of
  // the caption does not reach it.
  r.AddItem(1.0).SetCaption(vb::Format(vb::Variant(1.0), kCostFormat));
  r.AddItem(number);
  r.AddItem(average).SetCaption(vb::Format(vb::Variant(average), kCostFormat));
  const vb::DateTime now = Marn_Generic::GetServerDate();
  r.AddItem(now).SetCaption(vb::Format(vb::Variant(now), "dd/MM/yyyy"));
  r.AddItem(place->warehouse_description);
  r.AddItem(std::string("AJUSTE"));
  r.AddItem(std::string("VOQMARN: SAÍDA POR LEITURA DE N° SÉRIE NO AJUSTE DE ESTOQUE"));
  r.AddItem(place->product);
  r.AddItem(place->warehouse);
  r.AddItem(std::string(kNoExpiry));
  rptEstoque.Populate();
  return true;
}

// Each check that fails returns before a line is added and leaves the fields as typed. The fields
// are cleared only after the line is in the list.
void frmAjuste_Estoque::cmdAdicionar_Click() {
  if (vb::Trim(perProduct.Description()).empty())
    return (void)refuse("Selecione o produto a ser ajustado primeiro.");
  // Read again because the form keeps only the key, and the test below needs the product's type.
  const auto product = adjustment::product_by_key(Session().Connection(), product_key_);
  if (product && product->type == "4")
    return (void)refuse(
        "O produto selecionado encontra-se em situação cadastral de INATIVO. Para movimentar "
        "este produto solicite ao administrador do sistema a sua alteração cadastral para ATIVO.",
        "Acesso Negado!");
  const std::string op = operation();
  if (op.empty())
    return (void)refuse(
        "Selecione o tipo de operação a ser realizada, entre SOMAR, SUBTRAIR, AJUSTAR O "
        "DISPONÍVEL e AJUSTAR O FÍSICO.");
  if (!dtpMovimento.Value())
    return (void)refuse("Selecione a data em que o movimento deve ocorrer.");
  if (vb::Trim(txtMemo.Text()).empty() && setting_on("STOCK_AJUSTE_OBS_OBRIG")) {
    ui::MsgBox("É obrigatório preenchimento das observações.", ui::vbOKOnly | ui::vbExclamation,
               Voq_Proc::kMessageTitle);
    return;
  }
  const double qty = number_of(txtQtde.Text());
  if (!products::Cls_Product().Get_Aceita_Qtde_Fracionada_ByCode(vb::Trim(perProduct.Code()), qty))
    return (void)refuse(
        "A Unidade de Medida deste produto não aceita quantidades fracionadas, somente inteiros.");
  // Only a visible group is looked at, so text left in a hidden lot field does not count, and the
  // operations that set a balance raise no question about lots. The database is asked about lots
  // only when none was given, and the user may still go on without one.
  const bool no_lot = (grpEntrada.Visible() && vb::Trim(txtLote.Text()).empty()) ||
                      (grpSaida.Visible() && vb::Trim(panLote.Caption()).empty());
  if (no_lot && adjustment::has_lots(Session().Connection(), product_key_) &&
      ui::MsgBox("ATENÇÃO! O produto selecionado possui controle de lote e você não especificou "
                 "lote algum. Confirma essa posição?",
                 ui::vbYesNo | ui::vbQuestion, Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  const std::string warehouse = ui::selected_key(cboAlmoxarifado);
  // Only a subtraction is held to the lot's balance in the chosen warehouse. The whole balance may
  // be taken: with 10 in the lot, 10 is accepted and 10.5 refused.
  if (op == optMov_Subtrair.Caption() && !vb::Trim(panLote.Caption()).empty()) {
    const double balance =
        Stock_Lots().GetSaldo_Lote(product_key_, vb::Trim(panLote.Caption()), warehouse);
    if (qty > balance) {
      ui::MsgBox("O saldo do lote é de " + vb::Format(vb::Variant(balance), "#,###,##0.00##") +
                     " unidades, não havendo saldo disponível para a quantidade desejada.",
                 ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
      return;
    }
  }
  // Stays when neither lot group is visible. The posting turns it into an empty lot, the same as a
  // visible field left blank.
  std::string lot = "N/A";
  if (grpEntrada.Visible())
    lot = vb::Trim(txtLote.Text());
  else if (grpSaida.Visible())
    lot = vb::Trim(panLote.Caption());
  const double cost = number_of(txtCusto.Text());
  const vb::DateTime day = *dtpMovimento.Value();
  ui::ReportRecord& r = rptEstoque.Records().Add();
  r.AddItem(vb::Trim(perProduct.Code()));
  r.AddItem(vb::Trim(perProduct.Description()));
  r.AddItem(op);
  r.AddItem(qty).SetCaption(vb::Format(vb::Variant(qty), kQtyFormat));
  r.AddItem(lot);
  r.AddItem(cost).SetCaption(vb::Format(vb::Variant(cost), kCostFormat));
  r.AddItem(day).SetCaption(vb::Format(vb::Variant(day), "dd/MM/yyyy"));
  r.AddItem(vb::Trim(cboAlmoxarifado.Text()));
  r.AddItem(vb::Trim(txtDocumento.Text()));
  r.AddItem(vb::Trim(txtMemo.Text()));
  r.AddItem(product_key_);
  r.AddItem(warehouse);
  const std::optional<vb::DateTime> expiry = dtpValidade.Value();
  // Stored as text in a fixed format so that the posting can compare it with kNoExpiry.
  r.AddItem(expiry ? vb::Format(vb::Variant(*expiry), "yyyy-MM-dd") : std::string(kNoExpiry));
  rptEstoque.Populate();
  // The field is cleared before the reset because perProduct_Change returns at once while the
  // field still holds the resolved product. Both come after the line has copied product_key_.
  perProduct.ClearField();
  perProduct_Change();
  if (Visible()) Voq_Proc::SafeSetFocus(&perProduct);
  // Posts the whole list, not only the new line, with all the usual checks and questions. If one
  // of them stops it, the line stays in the list.
  if (chkProcessar_Lista.Value() == 1) cmdAtualizar_Click();
}

void frmAjuste_Estoque::cmdRemover_Click() { remove_focused_line(rptEstoque, tskDialog, 0); }

// Passes four gates in order: a valid list with its movement types, the right to post, the user's
// confirmation and, where set, a supervisor. Stopping at any of them leaves the list untouched.
void frmAjuste_Estoque::cmdAtualizar_Click() {
  const std::string refusal =
      list_refusal(rptEstoque, "Nenhum produto foi adicionado para alteração do saldo em estoque.",
                   cboEntrada, cboSaida);
  if (!refusal.empty()) return (void)refuse(refusal);
  const int count = rptEstoque.Records().Count();
  const std::string entry = ui::selected_key(cboEntrada);
  const std::string exit = ui::selected_key(cboSaida);
  if (!may_post_from("frmAjuste_Estoque",
                     "Você não possui permissão para realizar o ajuste manual de estoque."))
    return;
  if (task("Ajuste de Estoque", "Confirma ajuste de estoque dos itens acima?",
           Voq_Proc::kTaskYesNo) != Voq_Proc::kTaskYes)
    return;
  // With an empty setting no supervisor is asked for. Otherwise a user must be validated and that
  // user's key must be in the setting's list; failing either ends the posting.
  const std::string supervisors = vb::Trim(Marn_Generic::GetSetting("ERP_AJUSTE_ESTOQUE_VALID"));
  if (!supervisors.empty()) {
    Cls_Security security;
    if (!security.ValidateUser(false)) return;
    if (!adjustment::listed_supervisor(supervisors, security.ValidateUserPkey())) {
      ui::MsgBox("Usuário não autorizado a liberar ajuste manual de estoque.",
                 ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
      return;
    }
  }
  std::vector<adjustment::Line> lines;
  for (int i = 0; i < count; ++i) {
    const ui::ReportRecord& r = rptEstoque.Records().Record(i);
    auto cell = [&](int column) {
      // A cell the record does not have reads as null and so as empty text, instead of through a
      // null pointer.
      const ui::ReportRecordItem* item = r.find_item(column);
      return item ? item->Value() : db::Value();
    };
    adjustment::Line l;
    l.product = vb::Trim(cell(kProductKey).text_or_empty());
    l.description = vb::Trim(cell(kDesc).text_or_empty());
    l.warehouse = vb::Trim(cell(kWarehouseKey).text_or_empty());
    l.operation = cell(kOperation).text_or_empty();
    l.quantity = number_of(cell(kQty).text_or_empty());
    l.cost = number_of(cell(kCost).text_or_empty());
    const db::Value date = cell(kDate);
    // A line without a date is posted with the server's current one.
    l.date = date.is_null() || date.text_or_empty().empty() ? Marn_Generic::GetServerDate()
                                                            : date.to_date();
    l.document = vb::Trim(cell(kDocument).text_or_empty());
    l.remark = vb::Trim(cell(kRemark).text_or_empty());
    l.lot = vb::Trim(cell(kLot).text_or_empty());
    if (l.lot == "N/A") l.lot.clear();
    const std::string expiry = vb::Trim(cell(kExpiry).text_or_empty());
    l.expiry = expiry == kNoExpiry ? std::string() : expiry;
    lines.push_back(std::move(l));
  }
  // The setting that locks the date field is handed to the posting as well.
  adjustment::Run run{entry, exit, setting_on("STOCK_LOCK_RETR")};
  adjustment::Result result;
  Marn_Generic::BeginWork("Processando...");
  try {
    result = adjustment::post_adjustment(lines, run);
  } catch (...) {
    // The work must be ended on both paths, as no guard object does it here; in this one it ends
    // before the error is handled.
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmAjuste_Estoque.cmdAtualizar_Click()");
    return;  // nothing was posted: the list stays for another try
  }
  // Sets the grid up again for the next list, only after a posting that raised nothing.
  FormatReport();
  Marn_Generic::EndWork();
  // When each line is posted as it is added, no closing message interrupts the entry.
  if (chkProcessar_Lista.Value() == 1) return;
  task("Ajuste Concluído",
       result.negative_allowed
           ? "Movimento Realizado com Sucesso!"
           : "Movimento Realizado com Sucesso! ATENÇÃO: Produtos cuja saída geraria saldo físico "
             "negativo NÃO foram movimentados.",
       Voq_Proc::kTaskOk);
}

// The date is required before the file is chosen because every imported line takes it. An empty
// path means no file was chosen.
void frmAjuste_Estoque::cmdCSV_Click() {
  if (!dtpMovimento.Value())
    return (void)refuse("Selecione a data em que o movimento deve ocorrer.");
  ui::MsgBox(
      "Atenção, o arquivo CSV deve conter o seguinte formato:\r\n\r\nColunas: Código, "
      "Quantidade, Documento, Observações\r\n\r\nQuantidades >=0 serão consideradas como "
      "SOMAR e negativas SUBTRAIR\r\nO custo utilizado será o médio atual para o almoxarifado "
      "selecionado.",
      ui::vbOKOnly | ui::vbInformation, Voq_Proc::kMessageTitle);
  const std::string path = choose_import_file("Arquivo CSV (*.csv)|*.csv");
  if (!path.empty()) Importar_Arquivo_CSV(path);
}

// Adds a list line for each file line whose code is known, without posting any. Unknown codes are
// gathered for the closing message instead of stopping the import. An exception does stop it, but
// the lines added before it stay in the list.
void frmAjuste_Estoque::Importar_Arquivo_CSV(const std::string& path) {
  db::Connection& conn = Session().Connection();
  const std::string warehouse = ui::selected_key(cboAlmoxarifado);
  // The button has already checked the date; the server's date covers a call made without one.
  const vb::DateTime day = dtpMovimento.Value().value_or(Marn_Generic::GetServerDate());
  Marn_Generic::BeginWork("Importando...");
  std::string missing;
  int missing_count = 0;
  try {
    inventory::read_file_lines(path, [&](const std::string& text, int number) {
      const inventory::AdjustmentFileLine l = inventory::read_adjustment_line(text, number);
      const auto product = adjustment::product_by_code(conn, l.code);
      if (!product) {
        missing += l.code + " | ";
        ++missing_count;
        // Leaves only the callback for this file line, so an unknown code adds nothing to the
        // list.
        return;
      }
      double average = 0, last = 0;
      Cls_Stock().GetCusto(product->key, warehouse, average, last);
      // The sign chooses the operation and the list keeps the magnitude: -3 becomes a subtraction
      // of 3, while 0 counts as an addition.
      const double qty = l.quantity < 0 ? -l.quantity : l.quantity;
      ui::ReportRecord& r = rptEstoque.Records().Add();
      r.AddItem(product->code);
      r.AddItem(product->description);
      r.AddItem(l.quantity < 0 ? optMov_Subtrair.Caption() : optMov_Somar.Caption());
      r.AddItem(qty).SetCaption(vb::Format(vb::Variant(qty), kQtyFormat));
      // The file has no lot column, so the line goes to the posting without a lot.
      r.AddItem(std::string());
      r.AddItem(average).SetCaption(vb::Format(vb::Variant(average), kCostFormat));
      r.AddItem(day).SetCaption(vb::Format(vb::Variant(day), "dd/MM/yyyy"));
      r.AddItem(vb::Trim(cboAlmoxarifado.Text()));
      r.AddItem(l.document);
      r.AddItem(l.remark);
      r.AddItem(product->key);
      r.AddItem(warehouse);
      r.AddItem(std::string(kNoExpiry));
    });
  } catch (const std::exception& e) {
    // Needed here too, so that the lines read before the failure appear in the grid.
    rptEstoque.Populate();
    Marn_Generic::EndWork();
    ui::MsgBox(std::string("Ocorreram erros durante tentativa de importação!\r\n\r\n") + e.what(),
               ui::vbOKOnly | ui::vbCritical, Voq_Proc::kMessageTitle);
    return;
  }
  rptEstoque.Populate();
  Marn_Generic::EndWork();
  if (missing_count == 0)
    ui::MsgBox("Importação efetuada com sucesso!", ui::vbOKOnly | ui::vbInformation,
               Voq_Proc::kMessageTitle);
  else
    ui::MsgBox("Importação efetuada com ressalvas!\r\n\r\n" + std::to_string(missing_count) +
                   " produtos não foram localizados.\r\n\r\n" + missing,
               ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

void frmAjuste_Estoque::cmdImprimir_Click() {
  grid_print::print_grid(
      rptEstoque, "Acerto Manual de Estoque em " +
                      vb::Format(vb::Variant(Marn_Generic::GetServerDate()), "General Date"));
}

// A nonzero Cancel keeps the form loaded. This is also how open_adjustment_on_product is stopped
// from replacing a form whose list is to be kept.
void frmAjuste_Estoque::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (!may_drop_list(rptEstoque, tskDialog, 0)) Cancel = 1;
}

}  // namespace stock
