// The component summary and the prints of the technical-sheet form.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/screens/technical_sheet/mod_FichaTecnica.h"
#include "products/technical_sheet/sheet_store.h"
#include "products/technical_sheet/summary_store.h"
#include "products/technical_sheet/technical_sheet_hooks.h"
#include "stock/posting/Cls_Stock.h"

namespace products::technical_sheet {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Must stay in capitals, because it is compared with template names already turned to upper case.
constexpr const char* kNeedTemplate = "STOCK_NECESSIDADE_COMPRA_PRODUCAO.RPT";

// The key of each combo entry is its template file. No selection gives an empty name, which
// matches none of the reports.
std::string chosen_template(const ui::ComboBox& c) {
  return c.ListIndex() < 0 ? std::string() : c.ItemKey(c.ListIndex());
}

}  // namespace

// --- Component summary ------------------------------------------------------------------------

void frmProduct_FichaTecnica::Qry_LoadTree_Recursivo(const std::string& product_key, double qty,
                                                     const std::string& frozen_sheet) {
  // The results go to working rows kept under the session id, which cmdProcessar_Click later reads
  // back through summary::consolidated.
  summary::explode(conn(), Session().SessionId, product_key, qty, frozen_sheet);
}

// Explodes the product's sheet into the session's working rows, reads them back consolidated,
// prices each line by the chosen cost option and fills the summary grid with a subtotal.
void frmProduct_FichaTecnica::cmdProcessar_Click() {
  ui::BusyPointer busy;
  // No second processing while the costs are computed; the button comes back however this ends.
  struct Reenable {
    ui::CommandButton& button;
    ~Reenable() { button.SetEnabled(true); }
  } reenable{cmdProcessar};
  cmdProcessar.SetEnabled(false);
  // Rows of the previous run must go first, or they would be consolidated with the new ones.
  summary::clear(conn(), Session().SessionId);
  // Cut to two decimals. 0.29 * 100 comes to 28.999999999999996, which without the offset would be
  // cut to 0.28.
  const double qty = vb::Fix(txtQtde_Pai.Value() * 100 + 1e-9) / 100;
  const std::optional<ProductHead> p = product(conn(), sProd_Pkey);
  // The explosion starts at the direct components, so the parent is not passed in as a line. For
  // 10 parents and a component quantity of 0.5, explode receives 5. An unknown product adds
  // nothing, and the grid shows its headings only.
  if (p)
    for (const Item& it : items(conn(), p->sheet))
      Qry_LoadTree_Recursivo(it.component, it.qty * qty, it.offline);
  rptResumo.Records().DeleteAll();
  rptResumo.FooterRecords().DeleteAll();
  rptResumo.Columns().DeleteAll();
  struct Column {
    const char* caption;
    int width;
    int alignment;
  };
  // An alignment of -1 marks a column to be hidden. The order here is also the order in which the
  // items of each record are added below, and the loop bound of 9 must follow the number of
  // entries.
  const Column columns[] = {{"Código", 9, ui::vbLeftJustify},
                            {"Descrição", 32, ui::vbLeftJustify},
                            {"UN", 5, ui::vbCenter},
                            {"Peso Liq", 10, ui::vbRightJustify},
                            {"Qtde Total", 11, ui::vbRightJustify},
                            {"Custo", 11, ui::vbRightJustify},
                            {"Total", 11, ui::vbRightJustify},
                            {"Custo Reposição", 0, -1},
                            {"rftc_prod_fkey", 0, -1}};
  for (int c = 0; c < 9; ++c) {
    ui::ReportColumn& column = rptResumo.Columns().Add(c, columns[c].caption, columns[c].width);
    if (columns[c].alignment < 0) {
      column.SetVisible(false);
    } else {
      column.SetAlignment(columns[c].alignment);
      column.SetHeaderAlignment(columns[c].alignment);
    }
  }
  const std::vector<summary::Line> lines = summary::consolidated(conn(), Session().SessionId);
  const vb::DateTime reference = Marn_Generic::GetServerDate();
  products::Cls_Product costs;
  std::vector<stock::ProductWarehouse> pairs;
  // The pairs follow the order of lines, so averages[i] belongs to lines[i]. Asking for all of
  // them together takes one GetCustos call instead of one for each line.
  for (const summary::Line& l : lines) pairs.push_back({l.key, Session().BranchWarehouseKey});
  const std::vector<std::pair<double, double>> averages =
      optCusto_Medio.Value() ? stock::Cls_Stock().GetCustos(pairs)
                             : std::vector<std::pair<double, double>>{};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const summary::Line& l = lines[i];
    // The buy price is the starting value and stays when neither the average nor the last-entry
    // option is chosen.
    double unit = l.buy_price;
    if (optCusto_Medio.Value()) {
      // A result shorter than the list gives cost 0 for the remaining lines instead of reading
      // past its end.
      unit = i < averages.size() ? averages[i].first : 0;
    } else if (optCusto_Ultima_Entrada.Value()) {
      std::string invoice;
      // The last-entry cost is cut to two decimals in the same way as the parent quantity; the
      // other two costs are used as they come.
      unit = vb::Fix(costs.Get_Custo_Ultima_Entrada(l.key, reference, invoice, false, false) * 100 +
                     1e-9) /
             100;
    }
    ui::ReportRecord& r = rptResumo.Records().Add();
    r.AddItem(db::Value(l.code));
    r.AddItem(db::Value(l.alias));
    r.AddItem(db::Value(l.unit));
    r.AddItem(db::Value(l.net_weight))
        .SetCaption(vb::Format(db::Value(l.net_weight), "#,###,##0.00####"));
    r.AddItem(db::Value(l.qty)).SetCaption(vb::Format(db::Value(l.qty), "#,###,##0.00####"));
    r.AddItem(db::Value(unit)).SetCaption(vb::Format(db::Value(unit), "#,###,##0.0000"));
    // Worked out from the full values, not from the captions: a unit of 1.23456 shows as 1.2346,
    // but 100 of them total 123.456.
    const double total = unit * l.qty;
    r.AddItem(db::Value(total)).SetCaption(vb::Format(db::Value(total), "Standard"));
    r.AddItem(db::Value(l.buy_price));
    r.AddItem(db::Value(l.key));
  }
  Cls_CodeJock grid;
  // 6 is the position of "Total" in the columns above and must move with it. The subtotal is
  // applied after Populate, once the rows exist.
  grid.AddSubtotal(6, "Currency");
  rptResumo.Populate();
  grid.DoSubtotal(rptResumo);
}

void frmProduct_FichaTecnica::cmdRptPreview_Click() {
  grid_print::print_grid(rptResumo, "Resumo de Componentes");
}

void frmProduct_FichaTecnica::cmdExportCSV_Click() {
  if (!Cls_CodeJock::MayExport()) return;
  ui::CommonDialog dialog(this, "cdlExport");
  dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas (*.csv)|*.csv");
  dialog.SetDefaultExt("csv");
  if (!dialog.ShowSave() || dialog.FileTitle().empty()) return;
  std::string path = dialog.FileName();
  bool written = false;
  {
    // The inner block ends the busy pointer before the completion dialog waits for the user.
    ui::BusyPointer busy;
    written = Cls_CodeJock().ExportCSV(rptResumo, path);
  }
  if (written)
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             "VoqMarn® 5.0", 1, 3, 3);
}

// --- Prints --------------------------------------------------------------------------------------

void frmProduct_FichaTecnica::cboType_Click() {
  // The sort list is refilled with an empty set of fields at each change of report, so fields of
  // the previous choice do not remain.
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  Habilitar_Parametros_Necessidade(vb::UCase(chosen_template(cboType)) == kNeedTemplate);
}

// When switched off, the parameters return to their starting values before being disabled, so a
// filter or simulation set earlier does not linger in greyed controls.
void frmProduct_FichaTecnica::Habilitar_Parametros_Necessidade(bool on) {
  if (!on) {
    chkMaior_Minimo.SetValue(ui::vbUnchecked);
    chkNecessidade_Maior_Zero.SetValue(ui::vbUnchecked);
    optFilhos_Imediatos.SetValue(true);
    txtQtde_Simulacao.SetValue(0);
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &chkMaior_Minimo, &chkNecessidade_Maior_Zero, &optFilhos_Imediatos, &optComponentes,
           &txtQtde_Simulacao})
    c->SetEnabled(on);
}

// Writes the tree as flat rows for the session, for the MOD2 template to read. Node 1 is the
// product itself and is left out.
bool frmProduct_FichaTecnica::Gerar_Report_Ficha_Tecnica() {
  std::vector<summary::StructureRow> rows;
  for (int i = 2; i <= trvFicha.Count(); ++i) {
    ui::Node& n = trvFicha.Item(i);
    int level = 0;
    // The level is the number of ancestors: a direct component of the product has 1, and a part of
    // that component has 2.
    for (const ui::Node* p = n.Parent(); p != nullptr; p = p->Parent()) ++level;
    rows.push_back(
        {level, n.Children() > 0, i,
         summary::item_of(conn(),
                          n.Parent() ? mod_FichaTecnica::tag_sheet(*n.Parent()) : std::string(),
                          mod_FichaTecnica::tag_product(n))});
  }
  summary::write_structure(conn(), Session().SessionId, sProd_Pkey, rows);
  return true;
}

// Collects the product keys for the purchase-need calculation, either from all nodes without
// children or from the first level below the product.
std::vector<std::string> frmProduct_FichaTecnica::products_for_need() const {
  std::vector<std::string> out;
  // The cast only gives access to Item and Count from a const method; the nodes are read and not
  // changed.
  auto& tree = const_cast<ui::TreeView&>(trvFicha);
  if (optComponentes.Value()) {
    for (int i = 2; i <= tree.Count(); ++i)
      if (tree.Item(i).Children() == 0) out.push_back(mod_FichaTecnica::tag_product(tree.Item(i)));
    return out;
  }
  // Immediate children of the product; a phantom below them is passed through to its own
  // children. The phantom is told by its key, whatever picture it shows.
  std::vector<int> selected{1};
  // One pass is enough only because a parent comes before its children in the index order. Take
  // root 1, phantom 2 under it, 3 under 2, and 4 under 3: node 2 joins selected, 3 is returned,
  // and 4 is skipped because 3 was never selected.
  for (int i = 2; i <= tree.Count(); ++i) {
    ui::Node& n = tree.Item(i);
    const int parent = n.Parent() ? n.Parent()->Index() : 0;
    if (std::find(selected.begin(), selected.end(), parent) == selected.end()) continue;
    // Both conditions are needed: a phantom without children has nothing to pass through to and is
    // returned itself.
    if (n.Children() > 0 && !n.Key().empty() && n.Key()[0] == 'F')
      selected.push_back(i);
    else
      out.push_back(mod_FichaTecnica::tag_product(n));
  }
  return out;
}

void frmProduct_FichaTecnica::cmdPrinter_Click() {
  // A count of 1 is the product alone, without components, so there is no structure to print.
  if (trvFicha.Count() <= 1) {
    ui::MsgBox("Selecione um produto que possua ficha técnica primeiro.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  const std::string file = chosen_template(cboType);
  const std::string name = vb::UCase(file);
  Cls_Crystal report;
  report.WindowTitle(vb::Trim(vb::Left(cboType.List(cboType.ListIndex()), 50)) + " - PREVIEW");
  report.WindowState(2);
  // Used by the two sheet templates. The purchase-need report is filtered by its own result fields
  // instead.
  const std::string by_product = "{Product.prod_pkey}='" + sProd_Pkey + "'";
  if (name == "FICHA_TECNICA_MOD1.RPT") {
    report.SelectionFormula(by_product);
  } else if (name == "FICHA_TECNICA_MOD2.RPT") {
    // The rows must be written before ShowReport, because the report selects them by session id.
    Gerar_Report_Ficha_Tecnica();
    // The rows of this session only: two workstations may print at once.
    report.SelectionFormula(
        by_product + " AND {Report_Ficha_Tecnica.rfht_sessa_id}=" +
        std::to_string(vb::Val(Session().SessionId) > 0
                           ? static_cast<long long>(vb::Val(Session().SessionId))
                           : 0));
  } else if (name == kNeedTemplate) {
    const std::vector<std::string> chosen = products_for_need();
    const auto& calculate = purchase_need_calculation();
    // The calculation is a hook that may not be set. When it is absent, fails or has no products,
    // nothing is printed, and EndWork must still be called to close the BeginWork above.
    if (chosen.empty() || !calculate || !calculate(chosen)) {
      Marn_Generic::EndWork();
      return;
    }
    std::string selection, caption;
    if (chkNecessidade_Maior_Zero.Value() == ui::vbChecked) {
      selection = "{Report_Necessidade_Compra.necessidade}>0";
      caption += "[Exibindo somente materiais com Necessidade > 0] - ";
    }
    if (chkMaior_Minimo.Value() == ui::vbChecked) {
      // The joining AND is added only when the first condition is present, so either option works
      // alone.
      if (!selection.empty()) selection += " AND ";
      selection +=
          "{Report_Necessidade_Compra.stoc_actu_qty}+{Report_Necessidade_Compra.Encomendado}+"
          "{Report_Necessidade_Compra.em_producao}<{Report_Necessidade_Compra.prod_min__qty}";
      caption +=
          "[Exibindo somente materiais com Disponível + Encomendado + Produzindo < Estoque "
          "Mínimo] - ";
    }
    // Each part of the caption ends in " - ", so the last separator is dropped: with one option
    // chosen, the text ends at its closing bracket.
    if (caption.size() >= 3 && caption.ends_with(" - ")) caption.resize(caption.size() - 3);
    if (!selection.empty()) report.SelectionFormula(selection);
    // The inner single quotes make the caption a text literal in the report's formula; with no
    // option chosen it is an empty text.
    report.AddFormula("f_filter", "'" + caption + "'");
  }
  report.Report_Filename(file);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

}  // namespace products::technical_sheet
