/*
 * Runs the bulk readjustment screen. The constructor builds and wires the controls,
 * Habilitar_Opcoes sets steps 2 and 3 for the option taken in step 1, and cmdSimular_Click checks
 * the choices and starts one of three simulations. The result is kept in sim_, and
 * cmdProcessar_Click posts it by the mode stored there, not by the option chosen now. stale()
 * disables posting when a choice behind the simulation changes. running_ keeps a second simulation
 * or posting from starting inside a running one, which could happen because status() lets pending
 * events through.
 */
#include "products/screens/readjustment/frmProduct_Reajuste_Preco.h"

#include <algorithm>
#include <cmath>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/pricing/frmProduct_Reajuste_Preco_CM.h"
#include "registers/screens/common/browser_tools.h"

namespace products {

namespace rj = readjustment;

namespace {

// An entry's position equals its number of decimals, so list index 4 means four decimals. Keep the
// order when adding entries.
constexpr const char* kDecimals[] = {"Inteiro", "1 Casa Decimal", "2 Casas Decimais",
                                     "3 Casas Decimais", "4 Casas Decimais"};

}  // namespace

frmProduct_Reajuste_Preco::frmProduct_Reajuste_Preco() : ui::Form("frmProduct_Reajuste_Preco") {
  SetCaption("Reajuste de Preços e Custos");
  // List numbers start at 1 in names and captions, but the vectors start at 0: list n sits at
  // index n - 1.
  for (int n = 1; n <= rj::kLists; ++n) {
    const std::string list = std::to_string(n);
    optAjustar_LP.push_back(std::make_unique<ui::OptionButton>(this, "optAjustar_LP" + list,
                                                               "Ajustar Lista de Preço " + list));
    // The control name of list 2 has a lower-case p; the other names follow the common pattern.
    chkCascata_LP.push_back(std::make_unique<ui::CheckBox>(
        this, n == 2 ? "chkCascata_Lp2" : "chkCascata_LP" + list,
        "Recalcular Lista de Preço " + list + " devido à mudança no Custo de Reposição"));
  }
  txtValor.SetFormat("#,##0.0000");
  // checks_pass refuses a negative amount in the price, list and markup modes, but applies no sign
  // rule to a cost parameter.
  txtValor.SetAllowNegative(true);
  lblCasasDecimais.SetCaption("Arredondamento no Valor Final:");
  for (const char* d : kDecimals) cboDecimais.AddItem(d);
  for (int n = 1; n <= rj::kLists; ++n) cboMarkup.AddItem("Lista de Preço " + std::to_string(n));
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");

  // Every option of step 1 sets up steps 2 and 3 for itself.
  std::vector<ui::OptionButton*> what = {&optAjustar_CustoMedio, &optAjustar_PrecoTabela,
                                         &optAjustar_CustoReposicao, &optAjustar_FormacaoCusto,
                                         &optAjustar_MK};
  // The vector owns the buttons through unique_ptr, so these raw pointers stay valid even if the
  // vector's own storage moves.
  for (auto& o : optAjustar_LP) what.push_back(o.get());
  for (ui::OptionButton* o : what) o->Click = [this] { Habilitar_Opcoes(); };
  for (ui::OptionButton* o : {&optQto_ValorEspecifico, &optQto_PercAumento, &optQto_PercDiminuicao})
    o->Click = [this] {
      // Needed after optQto_ValoresCopiados, whose handler locks the field.
      txtValor.SetEnabled(true);
      stale();
    };
  // Copied values come from elsewhere, so a typed amount has no meaning here: the field is zeroed
  // and locked until one of the other three amounts is clicked.
  optQto_ValoresCopiados.Click = [this] {
    txtValor.SetValue(0);
    txtValor.SetEnabled(false);
    stale();
  };
  // The cascade boxes for the replacement cost and the lists are not wired to stale(), because
  // post_prices reads them at posting; changing one needs no new simulation.
  for (ui::ComboBox* c : {&cboAlmoxarifado, &cboFormulaCusto, &cboMarkup, &cboDecimais})
    c->Click = [this] { stale(); };
  txtValor.Change = [this] { stale(); };
  cmdSimular.Click = [this] { cmdSimular_Click(); };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdField.Click = [this] { cmdField_Click(); };
  cmdFechar.Click = [this] { Unload(); };

  // The designed state before any option is chosen.
  for (ui::Control* c :
       std::vector<ui::Control*>{&chkCascata_CR, &chkCascata_MarkUp, &optQto_ValorEspecifico,
                                 &optQto_PercAumento, &optQto_PercDiminuicao, &txtValor,
                                 &cmdProcessar, &cboAlmoxarifado, &cboFormulaCusto, &cboMarkup})
    c->SetEnabled(false);
  for (auto& c : chkCascata_LP) c->SetEnabled(false);
  lblCasasDecimais.SetVisible(false);
  cboDecimais.SetVisible(false);

  ui::Placement oque(fraOque);
  oque.row().field(optAjustar_CustoMedio).field(cboAlmoxarifado).done();
  oque.row().field(optAjustar_PrecoTabela).field(optAjustar_CustoReposicao).done();
  // Three options go on a row, and std::min ends the last row early: ten lists give rows of 3, 3,
  // 3 and 1.
  for (int first = 0; first < rj::kLists; first += 3) {
    ui::PlacementRow r = oque.row();
    for (int n = first; n < std::min(first + 3, rj::kLists); ++n) r.field(*optAjustar_LP[n]);
  }
  oque.row().field(optAjustar_FormacaoCusto).field(cboFormulaCusto).done();
  oque.row().field(optAjustar_MK).field(cboMarkup).done();
  ui::Placement cascata(fraCascata);
  cascata.field(chkCascata_CR);
  for (auto& c : chkCascata_LP) cascata.field(*c);
  cascata.field(chkCascata_MarkUp);
  ui::Placement(fraQuanto)
      .row()
      .field(txtValor)
      .field(optQto_ValorEspecifico)
      .field(optQto_PercAumento)
      .field(optQto_PercDiminuicao)
      .done()
      .row()
      .field(optQto_ValoresCopiados)
      .field(lblCasasDecimais, cboDecimais)
      .done();
  ui::Placement(fraSimular).field(cmdSimular);
  ui::Placement(fraAplicar).field(cmdProcessar);
  ui::Placement(panRpt).buttons(
      {cmdRptPreview, cmdField, cmdExportCSV, cmdDetalhes, cmdMarcar, cmdDesmarcar});
  ui::Placement(*this)
      .row()
      .field(fraOque)
      .field(fraCascata)
      .done()
      .row()
      .field(fraQuanto)
      .field(fraSimular)
      .field(fraAplicar)
      .done()
      .wide(panRpt)
      .wide(rptProd)
      .row()
      .field(pgbStatus)
      .field(lblStatus)
      .done()
      .buttons({cmdFechar});
}

// Defined here and not in the header because cm_ is a unique_ptr to a class the header only
// declares; destroying it needs the full type, which this file includes.
frmProduct_Reajuste_Preco::~frmProduct_Reajuste_Preco() = default;

void frmProduct_Reajuste_Preco::Form_Load() {
  Voq_Proc::CenterForm(*this);
  lblStatus.SetCaption("");
  for (const rj::Choice& w : rj::warehouses()) ui::add_keyed(cboAlmoxarifado, w.text, w.key);
  // Without any warehouse nothing is selected, and checks_pass then refuses the average cost mode.
  // No cost parameter is preselected below, so the user has to pick one.
  if (cboAlmoxarifado.ListCount() > 0) cboAlmoxarifado.SetListIndex(0);
  parameters_ = rj::cost_parameters();
  for (const rj::Choice& p : parameters_) ui::add_keyed(cboFormulaCusto, p.text, p.key);
  core::set_main_watermark(rptProd);
  stale();
}

// Creates and loads the dialog on the first call and returns the same one afterwards. cm_ keeps
// ownership, so callers must not delete it.
frmProduct_Reajuste_Preco_CM& frmProduct_Reajuste_Preco::average_cost_dialog() {
  if (!cm_) {
    cm_ = std::make_unique<frmProduct_Reajuste_Preco_CM>();
    cm_->Load();
  }
  return *cm_;
}

// Turns the option buttons of step 1 into one mode. All list options share Mode::List, and the
// list number has to be fetched separately with chosen_list().
frmProduct_Reajuste_Preco::Mode frmProduct_Reajuste_Preco::chosen_mode() const {
  if (optAjustar_PrecoTabela.Value()) return Mode::TablePrice;
  if (optAjustar_CustoReposicao.Value()) return Mode::ReplacementCost;
  if (chosen_list() > 0) return Mode::List;
  if (optAjustar_CustoMedio.Value()) return Mode::AverageCost;
  if (optAjustar_FormacaoCusto.Value()) return Mode::CostParameter;
  if (optAjustar_MK.Value()) return Mode::Markup;
  return Mode::None;
}

// Returns the list number counted from 1, or 0 when no list option is on: the button at index 3
// gives 4.
int frmProduct_Reajuste_Preco::chosen_list() const {
  for (int n = 0; n < rj::kLists; ++n)
    if (optAjustar_LP[n]->Value()) return n + 1;
  return 0;
}

// Gives None until an amount is picked, which is the usual state after Habilitar_Opcoes has
// cleared step 3; cmdSimular_Click stops there.
rj::Amount frmProduct_Reajuste_Preco::chosen_amount() const {
  if (optQto_ValorEspecifico.Value()) return rj::Amount::Specific;
  if (optQto_PercAumento.Value()) return rj::Amount::Increase;
  if (optQto_PercDiminuicao.Value()) return rj::Amount::Decrease;
  if (optQto_ValoresCopiados.Value()) return rj::Amount::Copied;
  return rj::Amount::None;
}

// First switches off the combo boxes and clears the amounts, then lets each mode enable what it
// uses. Amounts stay unchosen except for the average cost and the cost parameter, which have
// theirs set below.
void frmProduct_Reajuste_Preco::Habilitar_Opcoes() {
  stale();
  for (ui::ComboBox* c : {&cboAlmoxarifado, &cboFormulaCusto, &cboMarkup}) c->SetEnabled(false);
  // chosen_amount() looks at the value and not at whether the button is enabled. Without this
  // reset, a percentage picked for a list would still count after switching to the markup, where
  // percentages are disabled.
  for (ui::OptionButton* o : {&optQto_ValorEspecifico, &optQto_PercAumento, &optQto_PercDiminuicao,
                              &optQto_ValoresCopiados})
    o->SetValue(false);
  // Enabled replacement cost and list boxes start ticked, so dependent values follow unless the
  // user says otherwise; disabled ones are cleared. The markup box starts unticked even when
  // enabled, which is why checks_pass asks about it.
  auto boxes = [&](bool cr, bool lists, bool markup) {
    chkCascata_CR.SetEnabled(cr);
    chkCascata_CR.SetValue(cr ? 1 : 0);
    for (auto& c : chkCascata_LP) {
      c->SetEnabled(lists);
      c->SetValue(lists ? 1 : 0);
    }
    chkCascata_MarkUp.SetEnabled(markup);
    chkCascata_MarkUp.SetValue(0);
  };
  // The first flag offers the specific value and both percentages, the second the specific value
  // alone, the third the copied values.
  auto amounts = [&](bool three, bool specific_only, bool copied) {
    optQto_ValorEspecifico.SetEnabled(three || specific_only);
    optQto_PercAumento.SetEnabled(three);
    optQto_PercDiminuicao.SetEnabled(three);
    optQto_ValoresCopiados.SetEnabled(copied);
  };
  auto rounding = [&](bool shown) {
    lblCasasDecimais.SetVisible(shown);
    cboDecimais.SetVisible(shown);
    // Each click on a list or markup option puts the rounding back to four decimals, discarding an
    // earlier choice.
    if (shown) cboDecimais.SetListIndex(4);
  };
  switch (chosen_mode()) {
    case Mode::TablePrice:
      boxes(true, true, false);
      amounts(true, false, false);
      rounding(false);
      break;
    case Mode::ReplacementCost:
      // Here the replacement cost is the value being changed, not a dependent one, so its box is
      // off and cleared. post_prices keeps the cost in this mode whatever that box says.
      boxes(false, true, false);
      amounts(true, false, false);
      rounding(false);
      break;
    case Mode::List:
      boxes(false, false, true);
      amounts(true, false, false);
      rounding(true);
      break;
    case Mode::AverageCost:
      cboAlmoxarifado.SetEnabled(true);
      boxes(false, false, false);
      amounts(false, false, true);
      rounding(false);
      optQto_ValoresCopiados.SetValue(true);
      break;
    case Mode::CostParameter:
      cboFormulaCusto.SetEnabled(true);
      boxes(true, true, false);
      amounts(false, true, false);
      rounding(false);
      optQto_ValorEspecifico.SetValue(true);
      break;
    case Mode::Markup:
      cboMarkup.SetEnabled(true);
      // cmdSimular_Click takes the list number as ListIndex() + 1, so an empty selection of -1
      // would ask for list 0. A list chosen earlier is kept.
      if (cboMarkup.ListIndex() < 0) cboMarkup.SetListIndex(0);
      boxes(false, false, false);
      amounts(false, true, false);
      rounding(true);
      break;
    case Mode::None:
      break;
  }
  stale();
}

// Touches the button only: sim_ and the rows in the grid stay as they are.
void frmProduct_Reajuste_Preco::stale() {
  // Before the first simulation there is nothing to post; afterwards the grid shows what no
  // longer matches the screen, and only a new simulation may be posted.
  cmdProcessar.SetEnabled(false);
}

// The result is always false, so that a check can show its message and fail in one return
// statement.
bool frmProduct_Reajuste_Preco::notice(const std::string& text, const std::string& heading) {
  Voq_Proc::ShowTaskDialog(&tskDialog, heading, text, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
  return false;
}

bool frmProduct_Reajuste_Preco::question(const std::string& text, const std::string& heading) {
  // kNo must match the number the dialog returns for No, since question() takes every other result
  // as consent.
  constexpr int kNo = 4, kQuestionIcon = 5;
  return Voq_Proc::ShowTaskDialog(&tskDialog, heading, text, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo, kQuestionIcon,
                                  Voq_Proc::kTaskIconInformation) != kNo;
}

// Shows its own message and returns false at the first rule broken. The confirmations come last,
// so the user is not asked to confirm an amount that would be refused anyway.
bool frmProduct_Reajuste_Preco::checks_pass(Mode mode) {
  const rj::Amount amount = chosen_amount();
  // Amounts are held to four decimals in numeric(19,4): a figure beyond a billion is a typo.
  if (std::abs(txtValor.Value()) >= 1e9)
    return notice("O valor informado deve ser menor que 1.000.000.000.");
  // The size limit above is tested on the raw double, before this conversion; the sign, zero and
  // percentage rules below use the converted amount.
  const vb::Currency v = rj::typed_two_decimals(txtValor.Value());
  const bool percent = amount == rj::Amount::Increase || amount == rj::Amount::Decrease;
  // These two modes return before the amount rules: a parameter may be set to zero or below
  // without a question, and the average cost does not use the typed amount.
  if (mode == Mode::CostParameter) {
    if (cboFormulaCusto.ListIndex() < 0)
      return notice("Selecione o parâmetro que deseja reajustar primeiro.");
    return true;
  }
  if (mode == Mode::AverageCost) {
    if (cboAlmoxarifado.ListIndex() < 0) return notice("Selecione o almoxarifado do custo médio.");
    return true;
  }
  // The direction comes from the option, not from the sign: a cut of 5 percent is typed as 5 with
  // the decrease option, and -5 is refused. Zero would change nothing.
  if (percent && v <= vb::Currency())
    return notice("O percentual de aumento ou redução deve ser maior que zero.");
  // A decrease of the whole amount or more would leave a price or cost of zero or below.
  if (amount == rj::Amount::Decrease && v >= vb::Currency::from_units(100))
    return notice("O percentual de redução deve ser menor que 100.");
  if (amount == rj::Amount::Specific && v < vb::Currency())
    return notice("O valor específico deve ser maior ou igual a zero.");
  // Zero is a legal specific value, but an untouched field may look the same, so it has to be
  // confirmed.
  if (amount == rj::Amount::Specific && v == vb::Currency() &&
      !question("O valor específico informado está igual a zero. Confirma essa posição?"))
    return false;
  if (mode == Mode::List && chkCascata_MarkUp.Value() != 1 &&
      !question(
          "Você não marcou a opção que ajusta o %Mark-Up mantendo-o sincronizado entre Custo de "
          "Reposição e Preço de Venda. Sem essa opção, o sistema não irá alterar o %Mark-Up. Como "
          "o preço de venda está sendo alterado, o %Mark-Up não irá bater com a conta Custo x "
          "%Mark-Up = Preço de Venda. Confirma essa posição?"))
    return false;
  return true;
}

void frmProduct_Reajuste_Preco::cmdSimular_Click() {
  // status() runs DoEvents, so a click can arrive while a simulation or posting is still on the
  // stack; it is dropped here.
  if (running_) return;
  const Mode mode = chosen_mode();
  const std::string box = "Selecione corretamente uma opção no quadro:\r\n\r\n";
  if (mode == Mode::None) {
    notice(box + "1) O que Reajustar?");
    return;
  }
  if (chosen_amount() == rj::Amount::None) {
    notice(box + "3) Quanto Reajustar?");
    return;
  }
  if (!checks_pass(mode)) return;
  running_ = true;
  ui::BusyPointer busy;
  try {
    switch (mode) {
      case Mode::AverageCost:
        simulate_average();
        break;
      case Mode::List:
        simulate_list(mode, chosen_list());
        break;
      case Mode::Markup:
        // The combo box was filled in list order, so its first entry, index 0, stands for list 1.
        simulate_list(mode, cboMarkup.ListIndex() + 1);
        break;
      // Reached by the table price, the replacement cost and the cost parameter; None was turned
      // away above.
      default:
        simulate_prices(mode);
    }
  } catch (...) {
    // If the flag stayed set after an exception, both commands would return at once from then on.
    // The exception still goes on to the caller.
    running_ = false;
    status("");
    throw;
  }
  running_ = false;
}

void frmProduct_Reajuste_Preco::cmdProcessar_Click() {
  if (running_) return;
  // True before the first simulation and again after posted() has cleared the mode, so the same
  // simulation is not applied twice.
  if (sim_.mode == Mode::None) {
    cmdProcessar.SetEnabled(false);
    return;
  }
  running_ = true;
  try {
    if (sim_.mode == Mode::AverageCost)
      post_average();
    else
      post_prices();
  } catch (...) {
    running_ = false;
    status("");
    throw;
  }
  running_ = false;
}

// A negative max leaves the bar's range alone. The range is set before the value so that the value
// is judged against the new one: status(text, 0, 25) starts a run of 25, and status("") later
// clears the text and returns the bar to 0 with 25 still its maximum.
void frmProduct_Reajuste_Preco::status(const std::string& text, int value, int max) {
  lblStatus.SetCaption(text);
  if (max >= 0) pgbStatus.SetMax(max);
  pgbStatus.SetValue(value);
  ui::DoEvents();
}

void frmProduct_Reajuste_Preco::cmdMarcar_Click() { Cls_CodeJock().Marcar(rptProd, 0); }
void frmProduct_Reajuste_Preco::cmdDesmarcar_Click() { Cls_CodeJock().Desmarcar(rptProd, 0); }

void frmProduct_Reajuste_Preco::cmdDetalhes_Click() {
  ui::ReportRow* row = rptProd.FocusedRow();
  if (row == nullptr || row->Record() == nullptr) return;
  std::string key;
  // Finds the product key by column caption, from the last column backwards, until a non-empty
  // value turns up. The cell is read through ItemIndex() because a column's position in the grid
  // need not be its item's position in the record.
  for (int c = rptProd.Columns().Count() - 1; c >= 0 && key.empty(); --c) {
    const ui::ReportColumn& column = rptProd.Columns().Column(c);
    if (vb::UCase(vb::Trim(column.Caption())) == "PROD_PKEY")
      key = row->Record()->Item(column.ItemIndex()).Value().text_or_empty();
  }
  if (key.empty()) return;
  {
    ui::BusyPointer busy;
    // A card already open is unloaded first, so the new one does not start with another product's
    // data. After the final unload below, card must not be used any more.
    Forms().unload<frmProduct_New>();
  }
  frmProduct_New& card = Forms().renew<frmProduct_New>();
  card.Load();
  card.VoqLoad(key);
  card.ShowModal();
  Forms().unload<frmProduct_New>();
}

void frmProduct_Reajuste_Preco::cmdExportCSV_Click() {
  // A false result shows no message here.
  if (registers::browser_tools::export_csv(rptProd))
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

void frmProduct_Reajuste_Preco::cmdRptPreview_Click() {
  // The column with the ticks is left out of the print and shown again afterwards. Find may return
  // null, for instance when the grid has no such column.
  ui::ReportColumn* mark = rptProd.Columns().Find(0);
  if (mark != nullptr) mark->SetVisible(false);
  grid_print::print_grid(rptProd, "Reajuste de Preços e Custos");
  if (mark != nullptr) mark->SetVisible(true);
}

void frmProduct_Reajuste_Preco::cmdField_Click() {
  frmFieldChooser::ShowFor(*this, rptProd, {}, true);
}

// Returns the tags of the ticked records, not their positions in the grid. The postings use each
// tag as an index into sim_, so a ticked record at position 0 with tag 7 leads to sim_.results[7].
// Whatever fills the grid must keep tags and sim_ in step.
std::vector<int> frmProduct_Reajuste_Preco::marked_rows() {
  std::vector<int> out;
  for (int i = 0; i < rptProd.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptProd.Records().Record(i);
    // Records without items or without a checkbox are skipped.
    if (r.ItemCount() > 0 && r.Item(0).HasCheckbox() && r.Item(0).Checked())
      out.push_back(static_cast<int>(r.Tag().to_long()));
  }
  return out;
}

}  // namespace products
