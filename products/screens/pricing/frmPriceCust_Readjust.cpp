/*
 * Drives a three-page wizard that changes one link in the price chain of many products.
 * cmdForw_Click checks the value on page 1, builds the preview on leaving page 2 and applies it
 * from page 3 after a confirmation. level_ follows the slider through sldNivel_Scroll, and page_
 * decides what the buttons and the row details do. The preview grid doubles as the data store: its
 * zero-width columns hold the current and new values that ShowRowDetails displays and
 * ApplyReadjustment writes back. The four filter fields turn typed codes or search results into
 * database keys.
 */
#include "products/screens/pricing/frmPriceCust_Readjust.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/store/price_readjust_store.h"

namespace products {

namespace {

// Label colours for the slider: kAbove for the levels over the chosen one, which stay as they are,
// and kAffected for the chosen level and those under it.
constexpr ui::Color kAbove = ui::RGB(192, 0, 0);
constexpr ui::Color kAffected = ui::RGB(0, 128, 0);
// Text of column 0 in a marked row. The click toggle, mark_all and ApplyReadjustment all compare
// or write this same constant, so a row is applied exactly when its cell equals it.
constexpr const char* kMark = "x";

const char* const kLevelCaptions[5] = {"Preço de Tabela", "% de Desconto de Tabela",
                                       "Custo de Reposição", "Margens de Lucro", "Listas de Preço"};

// The trimmed text matters to the filter fields: they take an empty description as "not found", so
// a value made of blanks counts as missing too.
std::string lookup(std::string_view field, std::string_view table, std::string_view key_field,
                   const std::string& key) {
  return vb::Trim(
      Marn_Generic::LookupValue(field, table, key_field, db::Value(key)).text_or_empty());
}

// A grid text (as the preview wrote it, in the regional format) read back as currency.
vb::Currency grid_currency(const std::string& text) {
  // Text that cannot be parsed, such as an empty cell, counts as zero instead of raising an error.
  const std::optional<vb::Currency> v = vb::parse_currency(text);
  return v ? *v : vb::Currency();
}

// The cell is parsed and formatted again because the preview text serves as data; the label gets
// its own display format and the cell keeps its text.
std::string format_standard(const std::string& text) {
  return vb::Format(db::Value(grid_currency(text)), "Standard");
}
std::string format_currency(const std::string& text) {
  return vb::Format(db::Value(grid_currency(text)), "Currency");
}

}  // namespace

frmPriceCust_Readjust::frmPriceCust_Readjust() : ui::Form("frmPriceCust_Readjust") {
  SetCaption("Reajuste de Preços e Custos");
  tabWizard.SetTabCaption(0, "&Tipo de Operação");
  tabWizard.SetTabCaption(1, "&Definição de Filtros");
  tabWizard.SetTabCaption(2, "&Resultados");
  for (int n = 0; n < 5; ++n) {
    lblNivel[n].SetCaption(kLevelCaptions[n]);
    // The comparison with level_ stops re-entry: sldNivel_Scroll stores the new level before it
    // moves the slider, so a click raised by that move finds nothing to do.
    sldNivel[n].Click = [this, n] {
      if (sldNivel[n].Value() && level_ != n) {
        level_ = n;
        sldNivel_Scroll();
      }
    };
  }
  lblAjuda.SetCaption(
      "Posicione a barra do quadro \"Escopo do Reajuste\" sobre o item a ser alterado. Todos os "
      "itens abaixo dele, em verde, serão afetados por esta mudança. Em seguida informe o tipo "
      "e o valor do reajuste a ser aplicado ao item escolhido.");
  txtValor.SetMaxLength(12);
  txtDescricao.SetMaxLength(60);
  perTipoProduto.SetCodeWidth(5);
  perTipoProduto.SetZeroFill(true);
  perFabricante.SetZeroFill(true);
  perFamily.SetCodeWidth(6);
  perProdutos.SetCodeWidth(16);
  // No fixed columns, so that the mark column is an ordinary cell the user can click;
  // flgProd_Click depends on column 0 becoming the current one.
  flgProd.SetFixedCols(0);
  panCotacao.SetCaption("N/A");

  optProd_Nacionais.Click = [this] { optProd_Nacionais_Click(); };
  optProd_Importados.Click = [this] { optProd_Importados_Click(); };
  optProd_Ambos.Click = [this] { optProd_Ambos_Click(); };
  cmdForw.Click = [this] { cmdForw_Click(); };
  cmdBack.Click = [this] { cmdBack_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdDemascar.Click = [this] { cmdDemascar_Click(); };
  flgProd.Click = [this] { flgProd_Click(); };
  flgProd.RowColChange = [this] { flgProd_RowColChange(); };
  cboLista.Click = [this] { cboLista_Click(); };
  perTipoProduto.Search = [this](std::string& k, bool& f, int m) { perTipoProduto_Event(k, f, m); };
  perFabricante.Search = [this](std::string& k, bool& f, int m) { perFabricante_Event(k, f, m); };
  perFamily.Search = [this](std::string& k, bool& f, int m) { perFamily_Event(k, f, m); };
  perProdutos.Search = [this](std::string& k, bool& f, int m) { perProdutos_Event(k, f, m); };

  ui::Placement(fraAplicavel)
      .field(optProd_Nacionais)
      .field(optProd_Importados)
      .field(optProd_Ambos);
  ui::Placement escopo(fraEscopo);
  for (int n = 0; n < 5; ++n) escopo.field(lblNivel[n], sldNivel[n]);
  escopo.row().field("Margem", cboMargens).field("Lista", cboListasPreco);
  ui::Placement(fraTipo)
      .field(optAjuste_Aumento)
      .field(optAjuste_Diminuicao)
      .field(optAjuste_Valor)
      .field("Valor", txtValor);
  ui::Placement(tabWizard, 0)
      .row()
      .field(fraAplicavel)
      .field(fraTipo)
      .done()
      .wide(fraEscopo)
      .wide(lblAjuda);
  ui::Placement(fraTipoProduto).wide(perTipoProduto);
  ui::Placement(fraFabricante).wide(perFabricante);
  ui::Placement(fraFamily).wide(perFamily);
  ui::Placement(fraProdutos).wide(perProdutos);
  ui::Placement(tabWizard, 1)
      .wide(fraTipoProduto)
      .wide(fraFabricante)
      .wide(fraFamily)
      .wide(fraProdutos)
      .field("Descrição do Produto Começando por", txtDescricao);
  ui::Placement(fraAtuais)
      .field(panLabelTabela_MoedaEstrangeira, lblAtual_Base)
      .field(panLabelPercDescto_PercNacionalizacao, lblAtual_Perc)
      .field("Custo Reposição", lblAtual_Custo)
      .field("% Lucro", lblAtual_Lucro)
      .field("Preço", lblAtual_Preco);
  ui::Placement(fraNovos)
      .field(lblNovo_Base)
      .field(lblNovo_Perc)
      .field(lblNovo_Custo)
      .field(lblNovo_Lucro)
      .field(lblNovo_Preco);
  ui::Placement(fraCotacao).field(panCotacao);
  ui::Placement(tabWizard, 2)
      .wide(flgProd)
      .field("Lista de Preço", cboLista)
      .row()
      .field(fraAtuais)
      .field(fraNovos)
      .field(fraCotacao)
      .done();
  ui::Placement form(*this);
  form.wide(tabWizard).buttons({cmdMarcar, cmdDemascar, cmdBack, cmdForw, cmdCancel});

  // These starting choices must agree with the initial level_ of 0 and with the captions of
  // kLevelCaptions, which are the ones for national products.
  optProd_Nacionais.SetValue(true);
  optAjuste_Aumento.SetValue(true);
  sldNivel[0].SetValue(true);
  SetupGrid();
}

void frmPriceCust_Readjust::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sldNivel_Scroll();
  tabWizard.SetTab(0);
  // The extra first entry makes the index equal to the list number: 0 is all lists, 1 to 4 a
  // single one. cboLista has no such entry, so its index 0 is list 1 and its readers add 1.
  cboListasPreco.AddItem("<TODAS>");
  cboMargens.AddItem("<TODAS>");
  for (int n = 1; n <= 4; ++n) {
    std::string name = vb::Trim(Marn_Generic::GetSetting("PRICE_" + std::to_string(n) + "_NAME"));
    // An unnamed list still gets an entry; skipping it would shift the later indexes and pick the
    // wrong list.
    if (name.empty()) name = "NÃO NOMEADO-" + std::to_string(n);
    cboListasPreco.AddItem(name);
    cboMargens.AddItem(name);
    cboLista.AddItem(name);
  }
  cboListasPreco.SetListIndex(0);
  cboMargens.SetListIndex(0);
  cboLista.SetListIndex(0);
  // The marking buttons belong to the results page.
  cmdMarcar.SetVisible(false);
  cmdDemascar.SetVisible(false);
  ShowPage(1);
}

// National is the answer when neither of the other two options is set, so there is a kind even
// before a choice is made.
ProductKind frmPriceCust_Readjust::kind() const {
  if (optProd_Importados.Value()) return ProductKind::Imported;
  if (optProd_Ambos.Value()) return ProductKind::Both;
  return ProductKind::National;
}

// Goes through the button's click so that level_ and the dependent controls change by the same
// path as for the user. A level outside 0 to 4 is ignored.
void frmPriceCust_Readjust::SetLevel(int level) {
  if (level < 0 || level > 4) return;
  sldNivel[level].user_click();
}

// Brings the controls of page 1 in line with level_ and the product kind. It runs after a change
// of either, and once at load.
void frmPriceCust_Readjust::sldNivel_Scroll() {
  // Levels 0 and 1 mean different things for national and imported products, so with both kinds
  // chosen the highest level is 2. A click on stop 0 or 1 therefore ends on 2 as well.
  if (kind() == ProductKind::Both && level_ < 2) {
    level_ = 2;
    sldNivel[2].SetValue(true);
  }
  for (int n = 0; n < 5; ++n) {
    // With level_ at 2, labels 2, 3 and 4 turn bold and green while 0 and 1 turn red.
    const bool affected = n >= level_;
    lblNivel[n].SetFontBold(affected);
    lblNivel[n].SetForeColor(affected ? kAffected : kAbove);
  }
  // Levels 1 and 3 are themselves percentages and take a specific value; the others are raised or
  // lowered by a percentage. The selection is reset along with the enabling, so a "decrease"
  // choice is lost when the level or kind changes.
  const bool value_level = level_ == 1 || level_ == 3;
  optAjuste_Valor.SetEnabled(value_level);
  optAjuste_Aumento.SetEnabled(!value_level);
  optAjuste_Diminuicao.SetEnabled(!value_level);
  (value_level ? optAjuste_Valor : optAjuste_Aumento).SetValue(true);
  cboMargens.SetEnabled(level_ == 3);
  cboListasPreco.SetEnabled(level_ == 4);
}

void frmPriceCust_Readjust::optProd_Nacionais_Click() {
  sldNivel_Scroll();
  // Undoes the disabling done by optProd_Ambos_Click. The captions change here too, because levels
  // 0 and 1 are named after the product kind.
  for (int n : {0, 1}) lblNivel[n].SetEnabled(true);
  lblNivel[0].SetCaption("Preço de Tabela");
  lblNivel[1].SetCaption("% de Desconto de Tabela");
}

void frmPriceCust_Readjust::optProd_Importados_Click() {
  sldNivel_Scroll();
  for (int n : {0, 1}) lblNivel[n].SetEnabled(true);
  lblNivel[0].SetCaption("Custo em Moeda Estrangeira");
  lblNivel[1].SetCaption("% de Nacionalização");
}

void frmPriceCust_Readjust::optProd_Ambos_Click() {
  for (int n : {0, 1}) {
    lblNivel[n].SetFontBold(false);
    lblNivel[n].SetEnabled(false);
  }
  sldNivel_Scroll();
  for (int n : {0, 1}) lblNivel[n].SetFontBold(false);
}

// Pages count from 1 and tabs from 0. The other two tabs are hidden, so the user can move just
// with the buttons and cannot skip the checks in cmdForw_Click. A page outside 1 to 3 changes
// nothing.
void frmPriceCust_Readjust::ShowPage(int page) {
  if (page < 1 || page > 3) return;
  for (int n = 0; n < 3; ++n) tabWizard.SetTabVisible(n, n == page - 1);
  tabWizard.SetTab(page - 1);
  cmdBack.SetEnabled(page > 1);
  cmdForw.SetCaption(page == 3 ? "PROCESSAR" : "Avançar >>");
  cmdForw.SetFontBold(page == 3);
  page_ = page;
}

// Takes a fresh snapshot of pages 1 and 2 on each call. LoadProducts uses it to build the preview
// and ApplyReadjustment to decide which fields to write.
ReadjustSettings frmPriceCust_Readjust::Settings() const {
  ReadjustSettings s;
  s.kind = kind();
  s.level = level_;
  s.adjustment = optAjuste_Valor.Value()        ? Adjustment::Value
                 : optAjuste_Diminuicao.Value() ? Adjustment::Decrease
                                                : Adjustment::Increase;
  s.value = txtValor.Text();
  // No selection (-1) is read as 0, which stands for all four markups.
  s.margin = cboMargens.ListIndex() < 0 ? 0 : cboMargens.ListIndex();
  for (const ui::PersistEntry& e : perProdutos.entries()) s.filter.products.push_back(e.key);
  for (const ui::PersistEntry& e : perFamily.entries()) s.filter.families.push_back(e.key);
  for (const ui::PersistEntry& e : perFabricante.entries()) s.filter.manufacturers.push_back(e.key);
  for (const ui::PersistEntry& e : perTipoProduto.entries()) s.filter.types.push_back(e.key);
  s.filter.description_prefix = txtDescricao.Text();
  return s;
}

// Shrinking to one row drops the products of an earlier preview and leaves the header.
void frmPriceCust_Readjust::SetupGrid() {
  flgProd.SetRows(1);
  flgProd.SetCols(kPreviewColumns);
  flgProd.SetFixedRows(1);
  for (int col = 0; col < kPreviewColumns; ++col) {
    flgProd.SetTextMatrix(0, col,
                          col == 0   ? "SEL"
                          : col == 1 ? "Código"
                          : col == 2 ? "Produto"
                                     : "");
    // Columns from 3 on get width 0: they are out of sight but still hold the product key and the
    // values read later by column number.
    flgProd.SetColWidth(col, col == 0 ? 450 : col == 1 ? 2500 : col == 2 ? 7430 : 0);
  }
  flgProd.SetColAlignment(0, ui::flexAlignCenterBottom);
  flgProd.SetColAlignment(1, ui::flexAlignCenterCenter);
  flgProd.SetColAlignment(2, ui::flexAlignLeftCenter);
}

// Rebuilds the grid from the current settings. Marks set by hand in an earlier preview are lost,
// since column 0 is refilled with what the preview returns.
void frmPriceCust_Readjust::LoadProducts() {
  ui::BusyPointer busy;
  const bool imported = kind() == ProductKind::Imported;
  panLabelTabela_MoedaEstrangeira.SetCaption(imported ? "Custo Estrangeiro" : "Preço Tabela");
  panLabelPercDescto_PercNacionalizacao.SetCaption(imported ? "% Nacionalização"
                                                            : "% Desconto Tabela");
  SetupGrid();
  const std::vector<PreviewRow> rows = load_preview(Session().Connection(), Settings());
  // One more row than products, for the header; product i therefore sits in row i + 1.
  flgProd.SetRows(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    for (int col = 0; col < kPreviewColumns; ++col) flgProd.SetTextMatrix(row, col, rows[i][col]);
    // Cell formatting applies to the current cell, so the cursor has to be moved before each bold
    // or colour setting.
    flgProd.SetRow(row);
    flgProd.SetCol(0);
    flgProd.SetCellFontBold(true);
    // Shades rows 1, 3, 5 and so on. Columns past 3 are left out, as they have no width.
    if (row % 2 == 1) {
      for (int col = 0; col <= 3; ++col) {
        flgProd.SetCol(col);
        flgProd.SetCellBackColor(ui::RGB(235, 235, 235));
      }
    }
  }
  // The formatting loop leaves the cursor on the last product; this returns it to the first. With
  // no products there is no row 1 to go to.
  if (!rows.empty()) {
    flgProd.SetRow(1);
    flgProd.SetCol(0);
  }
}

// Moves the wizard one step on. The marking buttons are hidden first, and the branches that end on
// page 3 show them again.
void frmPriceCust_Readjust::cmdForw_Click() {
  cmdMarcar.SetVisible(false);
  cmdDemascar.SetVisible(false);
  if (page_ == 1) {
    const vb::Currency v = two_decimal_reading(txtValor.Text());
    const char* refusal = nullptr;
    // The limits depend on the level: a value of 0 is refused at levels 0, 2 and 3 but accepted at
    // level 1, where a discount or nationalization of zero is meaningful. Level 4 is refused
    // whatever the value.
    if ((level_ == 0 || level_ == 2) && v <= vb::Currency()) {
      refusal = "O percentual de aumento/decréscimo precisa ser superior a zero.";
    } else if (level_ == 1 && v < vb::Currency()) {
      refusal = "O valor a ser ajustado não pode ser negativo.";
    } else if (level_ == 3 && v <= vb::Currency()) {
      refusal = "O percentual de margem de lucro precisa ser superior a zero.";
    } else if (level_ == 4) {
      refusal = "Este conjunto de opções ainda não está disponível.";
    }
    if (refusal) {
      ui::MsgBox(refusal, ui::vbExclamation, core::kAppTitle);
      return;
    }
    ShowPage(2);
  } else if (page_ == 2) {
    // The grid is filled while page_ is still 2, so cell moves made during the fill are ignored by
    // ShowRowDetails.
    LoadProducts();
    ShowPage(3);
    cmdMarcar.SetVisible(true);
    cmdDemascar.SetVisible(true);
  } else if (page_ == 3) {
    // Restores the buttons hidden at the top, since answering "no" leaves the user on this page.
    cmdMarcar.SetVisible(true);
    cmdDemascar.SetVisible(true);
    if (ui::MsgBox("Confirma processo de atualização dos itens selecionados? ATENÇÃO: Este "
                   "processo é irreversível. Certifique-se de que a configuração de reajuste está "
                   "correta.",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes) {
      ApplyReadjustment();
    }
  }
}

void frmPriceCust_Readjust::cmdBack_Click() {
  if (page_ == 3) {
    ShowPage(2);
    cmdMarcar.SetVisible(false);
    cmdDemascar.SetVisible(false);
  } else if (page_ == 2) {
    ShowPage(1);
  }
}

void frmPriceCust_Readjust::cmdCancel_Click() { Unload(); }

// Starts at row 1 to leave the header text alone; with no products the loop does not run.
void frmPriceCust_Readjust::mark_all(bool on) {
  for (int row = 1; row < flgProd.Rows(); ++row) flgProd.SetTextMatrix(row, 0, on ? kMark : "");
}

void frmPriceCust_Readjust::cmdMarcar_Click() { mark_all(true); }
void frmPriceCust_Readjust::cmdDemascar_Click() { mark_all(false); }

void frmPriceCust_Readjust::flgProd_Click() {
  const int row = flgProd.Row();
  // Just the mark column toggles; a click elsewhere merely selects the row for the details.
  if (row < 1 || flgProd.Col() != 0) return;
  flgProd.SetTextMatrix(row, 0, flgProd.TextMatrix(row, 0) == kMark ? "" : kMark);
}

// Turns the combo index into a list number from 1 to 4. With nothing selected, -1 becomes 0 and
// the markup and price labels keep their text.
void frmPriceCust_Readjust::flgProd_RowColChange() { ShowRowDetails(cboLista.ListIndex() + 1); }
void frmPriceCust_Readjust::cboLista_Click() { ShowRowDetails(cboLista.ListIndex() + 1); }

// Shows the current row's values for one price list. Current values start at column 4 and the new
// ones 11 columns later, in the same order: base, percentage, cost, then a markup and price pair
// per list. For list 3 the current pair is in columns 11 and 12 and the new pair in 22 and 23.
void frmPriceCust_Readjust::ShowRowDetails(int list) {
  if (page_ != 3) return;
  const int row = flgProd.Row();
  // Row 0 is the header, and an empty preview has no other row.
  if (row < 1 || row >= flgProd.Rows()) return;
  const auto cell = [&](int col) { return flgProd.TextMatrix(row, col); };
  lblAtual_Base.SetCaption(format_standard(cell(4)));
  lblNovo_Base.SetCaption(format_standard(cell(15)));
  lblAtual_Perc.SetCaption(format_standard(cell(5)));
  lblNovo_Perc.SetCaption(format_standard(cell(16)));
  lblAtual_Custo.SetCaption(format_currency(cell(6)));
  lblNovo_Custo.SetCaption(format_currency(cell(17)));
  if (list >= 1 && list <= 4) {
    lblAtual_Lucro.SetCaption(format_standard(cell(5 + 2 * list)));
    lblNovo_Lucro.SetCaption(format_standard(cell(16 + 2 * list)));
    lblAtual_Preco.SetCaption(format_currency(cell(6 + 2 * list)));
    lblNovo_Preco.SetCaption(format_currency(cell(17 + 2 * list)));
  }
  panCotacao.SetCaption(cell(26));
}

// Writes the marked rows from the grid, so what is stored is what the preview showed; nothing is
// calculated again from the typed value.
void frmPriceCust_Readjust::ApplyReadjustment() {
  const bool imported = kind() == ProductKind::Imported;
  // The user cannot reach the controls of pages 1 and 2 from page 3, so the level and margin read
  // here match those behind the preview.
  const ReadjustSettings settings = Settings();
  // Values written directly to the product are cut to mils first; the cost handed to the price
  // update below is not.
  const auto three = [](const std::string& text) { return cut_to_mils(grid_currency(text)); };
  try {
    ui::BusyPointer busy;
    // The marked rows and the price update are written together or not at all.
    Marn_Generic::TransactionScope tx("frmPriceCust_Readjust.ApplyReadjustment()");
    Cls_Product product;
    product.Product_Price.Mode(1);
    for (int row = 1; row < flgProd.Rows(); ++row) {
      if (flgProd.TextMatrix(row, 0) != kMark) continue;
      const auto cell = [&](int col) { return flgProd.TextMatrix(row, col); };
      // Only what the level changes is written back: the base, the percentage or the markups
      // chosen; the cost goes through the price update.
      ReadjustedProduct changed{cell(3), imported};
      if (settings.level == 0) changed.base = three(cell(15));
      if (settings.level == 1) changed.percent = three(cell(16));
      // New markups sit in columns 18, 20, 22 and 24. Margin 0 takes all four; margin 2 takes just
      // n = 1, column 20.
      for (int n = 0; n < 4; ++n)
        if (settings.level == 3 && (settings.margin == 0 || settings.margin == n + 1))
          changed.markups[n] = three(cell(18 + 2 * n));
      write_readjusted_product(changed);
      // The new cost is queued for each marked row whatever the level, because the price update
      // works from this queue.
      product.Product_Price.AddProduct(cell(3), grid_currency(cell(17)), 0, "", true, true);
    }
    // The queue is empty when no row was marked, and the price update is skipped.
    if (product.Product_Price.Count() > 0) {
      product.Product_Price.UpdateConfected(true);
      product.Product_Price.UpdateMounted(true);
      product.Product_Price.UpdatePrice(true, kSource);
    }
    // The commit comes before the warnings so that they are dealt with once the transaction is
    // finished.
    tx.commit();
    product.Product_Price.ShowPendingWarnings();
  } catch (const std::exception&) {
    // By now tx has gone out of scope without a commit, so no row is kept. The form stays open
    // with its marks.
    Marn_Generic::HandleError(true, false, "frmPriceCust_Readjust.ApplyReadjustment()");
    return;
  }
  ui::MsgBox("Preços e Custos atualizados com sucesso!", ui::vbInformation, core::kAppTitle);
  Unload();
}

// Resolves a product type for the filter. In search mode the key comes from the dialog, otherwise
// from the typed code; for this table the code is the key itself. If the dialog is cancelled,
// found stays false and key is untouched.
void frmPriceCust_Readjust::perTipoProduto_Event(std::string& key, bool& found, int mode) {
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    search.Generic.Table = "Product_Type";
    search.Generic.SearchField = "tipr_desc";
    search.Generic.ReturnField = "tipr_code";
    if (!search.Generic.ShowSearch("", false)) return;
    key = search.Generic.GenericPkey();
    perTipoProduto.SetCode(key);
  } else {
    key = perTipoProduto.Code();
  }
  // Reading the description back from the table also tests that the key exists.
  perTipoProduto.SetDescription(lookup("tipr_desc", "Product_Type", "tipr_code", key));
  found = !perTipoProduto.Description().empty();
}

void frmPriceCust_Readjust::perFabricante_Event(std::string& key, bool& found, int mode) {
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    search.Generic.Table = "Factory";
    search.Generic.SearchField = "fact_desc";
    search.Generic.ReturnField = "fact_pkey";
    if (!search.Generic.ShowSearch("", false)) return;
    key = search.Generic.GenericPkey();
    // The field shows the key without its first two characters, where the company code goes: key
    // "01123" appears as "123".
    perFabricante.SetCode(key.size() > 2 ? key.substr(2) : key);
  } else {
    // Puts the company code back in front of the typed code: company "01" and code "123" give
    // "01123".
    key = Session().CompanyCode + perFabricante.Code();
  }
  perFabricante.SetDescription(lookup("fact_desc", "Factory", "fact_pkey", key));
  found = !perFabricante.Description().empty();
}

// Works like the manufacturer field, with the company code in front of the key, but searches and
// reads the level 3 families.
void frmPriceCust_Readjust::perFamily_Event(std::string& key, bool& found, int mode) {
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    Cls_Search_Family& family = search.Of<Cls_Search_Family>();
    if (!family.ShowSearch(3)) return;
    key = family.FamilyKey();
    perFamily.SetCode(key.size() > 2 ? key.substr(2) : key);
  } else {
    key = Session().CompanyCode + perFamily.Code();
  }
  perFamily.SetDescription(lookup("fal3_desc", "familyl3", "fal3_pkey", key));
  found = !perFamily.Description().empty();
}

// Here the visible code and the key are different columns: the user types or sees the bar code,
// while the filter needs prod_pkey. Each mode therefore makes one more lookup, from key to bar
// code after a search and from bar code to key after typing.
void frmPriceCust_Readjust::perProdutos_Event(std::string& key, bool& found, int mode) {
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    Cls_Search_Product& products = search.Of<Cls_Search_Product>();
    products.Field = "prod_desc";
    products.ReturnField = "prod_pkey";
    products.SetFilterDefault(true, false, false, false, true, false, false);
    products.SetFilterEnabled(true, false, false, false, true, false, false);
    if (!products.ShowSearch(false, false, true, true)) return;
    key = products.ProductKey();
    perProdutos.SetCode(lookup("prod_bar__code", "Product", "prod_pkey", key));
  } else {
    key = lookup("prod_pkey", "product", "prod_bar__code", perProdutos.Code());
  }
  perProdutos.SetDescription(lookup("prod_desc", "Product", "prod_pkey", key));
  found = !perProdutos.Description().empty();
}

}  // namespace products
