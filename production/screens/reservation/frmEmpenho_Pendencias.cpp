/*
 * Collects one action per short product line and checks it against the permissions the caller set.
 * Picking from the list that opens on the action cell sets one row, while the two bulk buttons set
 * every row they may. Both routes write the action's text and its code into the grid, and the code
 * is what saving checks and the caller reads. The caller loads the form first, then sets the
 * permissions, adds the lines and shows it. Saving and leaving just hide the form, with sucess_
 * telling them apart.
 */
#include "production/screens/reservation/frmEmpenho_Pendencias.h"

#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "production/reservation/shortage_dialog_store.h"

namespace production {

namespace {

constexpr const char* kBlocked =
    "Esta opcão está bloqueada no sistema. Para liberá-la, é necessário que haja a correta "
    "parametrização do recurso.";

// One choice of the action list: the code goes to the hidden kCodigoAcao column and the text to
// the visible kAcao column.
struct Action {
  int code;
  const char* text;
};
constexpr Action kActions[] = {{1, "Gerar Estoque Negativo"},
                               {2, "Gerar Requisição de Compra"},
                               {3, "Gerar Ordem de Produção"}};

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation + ui::vbOKOnly); }

}  // namespace

frmEmpenho_Pendencias::frmEmpenho_Pendencias() : ui::Form("frmEmpenho_Pendencias") {
  SetCaption("Processo de Empenho de Materiais sem Saldo Suficiente em Estoque");
  cboAcoes.SetVisible(false);
  ui::Placement(*this)
      .wide(gridEmpenho)
      .wide(cboAcoes)
      .buttons({cmdAcao_Gerar0, cmdAcao_Gerar1, cmdSalvar, cmdFechar});
  gridEmpenho.DblClick = [this] { gridEmpenho_DblClick(); };
  gridEmpenho.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) gridEmpenho_DblClick();
  };
  // cboAcoes_Click writes to the grid's current row, so the list is hidden as soon as that row or
  // column changes; left open, it would act on a different line.
  gridEmpenho.RowColChange = [this] { cboAcoes.SetVisible(false); };
  cboAcoes.Click = [this] { cboAcoes_Click(); };
  cboAcoes.KeyPress = [this](int& key) { cboAcoes_KeyPress(key); };
  cboAcoes.LostFocus = [this] { cboAcoes.SetVisible(false); };
  cmdAcao_Gerar0.Click = [this] { cmdAcao_Gerar_Click(0); };
  cmdAcao_Gerar1.Click = [this] { cmdAcao_Gerar_Click(1); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  // Both bulk buttons start disabled, matching the permission flags, which start false until the
  // caller sets them.
  cmdAcao_Gerar0.SetEnabled(false);
  cmdAcao_Gerar1.SetEnabled(false);
}

void frmEmpenho_Pendencias::Allow_Estoque_Negativo(bool allow) {
  allow_negative_ = allow;
  // The flag and the button move together; the flag is also tested when a single row is picked.
  cmdAcao_Gerar1.SetEnabled(allow);
}

void frmEmpenho_Pendencias::Allow_Ordem_Producao(bool allow) {
  allow_production_ = allow;
  cmdAcao_Gerar0.SetEnabled(allow);
}

void frmEmpenho_Pendencias::Form_Load() {
  Voq_Proc::CenterForm(*this);
  FormataGrid();
}

// Resets the grid to its header row, dropping any lines in it. The last four columns have zero
// width: they hold the product key, the warehouse key, the line's position and the action code for
// the code to read, not for the user.
void frmEmpenho_Pendencias::FormataGrid() {
  gridEmpenho.SetCols(kColumns);
  gridEmpenho.SetRows(1);
  const std::pair<const char*, int> headers[] = {{"Código", 1700},
                                                 {"Produto", 3850},
                                                 {"Requisitado", 1000},
                                                 {"Disponível", 900},
                                                 {"Pendente", 900},
                                                 {"Ação", 2200},
                                                 {"", 0},
                                                 {"", 0},
                                                 {"", 0},
                                                 {"", 0}};
  int c = 0;
  for (const auto& [caption, width] : headers)
    Marn_Generic::SetGridHeader(gridEmpenho, caption, width, c++);
  for (int col : {kCodigo, kProduto}) gridEmpenho.SetColAlignment(col, ui::flexAlignLeftCenter);
  for (int col : {kRequisitado, kDisponivel, kPendente})
    gridEmpenho.SetColAlignment(col, ui::flexAlignRightCenter);
  gridEmpenho.SetColAlignment(kAcao, ui::flexAlignCenterCenter);
}

void frmEmpenho_Pendencias::gridEmpenho_DblClick() {
  // Only the action column of a real line opens the list; row 0 is the header.
  if (gridEmpenho.Col() != kAcao || gridEmpenho.Row() < 1) return;
  cboAcoes.Clear();
  // The code is carried behind 200 spaces, out of sight in the list, and cboAcoes_Click cuts it
  // back out of the entry.
  for (const Action& a : kActions)
    cboAcoes.AddItem(std::string(a.text) + std::string(200, ' ') + std::to_string(a.code));
  cboAcoes.SetVisible(true);
  cboAcoes.SetFocus();
}

// Text and code are emptied together, so a row never shows an action without its code; an empty
// code is what makes saving stop.
void frmEmpenho_Pendencias::clear_action(int row) {
  gridEmpenho.SetTextMatrix(row, kAcao, "");
  gridEmpenho.SetTextMatrix(row, kCodigoAcao, "");
}

// Returns the warehouse's rule on production orders. The description is filled even when the
// answer is no, since the refusal message needs it; callers that don't may leave the pointer null.
bool frmEmpenho_Pendencias::warehouse_allows_op(const std::string& warehouse,
                                                std::string* description) {
  const WarehouseProductionRule rule = warehouse_production_rule(warehouse);
  if (description != nullptr) *description = rule.description;
  return rule.allows_production_orders;
}

void frmEmpenho_Pendencias::cboAcoes_Click() {
  const int row = gridEmpenho.Row();
  if (row < 1) return;
  // No selection means no action. Escape and a refusal both get here by setting the list index to
  // -1.
  if (cboAcoes.ListIndex() < 0) {
    clear_action(row);
    return;
  }
  const std::string entry = cboAcoes.List(cboAcoes.ListIndex());
  // The last ten characters are padding and the code, the first fifty the text and padding: the
  // third entry gives code 3 and "Gerar Ordem de Produção".
  const int code = static_cast<int>(vb::Val(vb::Trim(vb::Right(entry, 10))));
  const std::string text = vb::Trim(vb::Left(entry, 50));
  // A refused choice also wipes the action the row had before, so the line has to be decided
  // again.
  const auto refuse = [&](const std::string& message) {
    warn(message);
    clear_action(row);
    cboAcoes.SetListIndex(-1);
  };
  if ((code == 1 && !allow_negative_) || (code == 2 && !allow_requisition_) ||
      (code == 3 && !allow_production_))
    return refuse(kBlocked);
  // A production order needs more than the permission: the product must have a technical sheet and
  // the warehouse must allow such orders. The first condition that fails ends the check.
  if (code == 3) {
    const std::string sheet = product_sheet_key(gridEmpenho.TextMatrix(row, kProdPkey));
    if (sheet.empty())
      return refuse(
          "Este produto não possui ficha técnica e portanto não pode originar uma Ordem de "
          "Produção.");
    std::string description;
    if (!warehouse_allows_op(gridEmpenho.TextMatrix(row, kAlmxPkey), &description))
      return refuse("O Almoxarifado [" + description +
                    "] está configurado para não permitir originar uma Ordem de Produção.");
  }
  gridEmpenho.SetTextMatrix(row, kAcao, text);
  gridEmpenho.SetTextMatrix(row, kCodigoAcao, std::to_string(code));
}

void frmEmpenho_Pendencias::cboAcoes_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    cboAcoes.SetVisible(false);
    // Enter moves on to the next line so that the list can be worked through by keyboard. On the
    // last one, row 3 when Rows() is 4, the focus stays where it is.
    if (gridEmpenho.Row() < gridEmpenho.Rows() - 1) gridEmpenho.SetRow(gridEmpenho.Row() + 1);
    gridEmpenho.SetFocus();
  } else if (KeyAscii == ui::vbKeyEscape) {
    cboAcoes.SetListIndex(-1);  // its Click empties the row's action
    cboAcoes.SetVisible(false);
    gridEmpenho.SetFocus();
  }
}

void frmEmpenho_Pendencias::cmdAcao_Gerar_Click(int Index) {
  // Button 0 stands for action 3, the production order, and button 1 for action 1, negative stock.
  const int code = Index == 0 ? 3 : 1;
  const char* text = Index == 0 ? "Gerar Ordem de Produção" : "Gerar Estoque Negativo";
  if ((code == 3 && !allow_production_) || (code == 1 && !allow_negative_)) {
    warn(
        "Esta opcão está bloqueada no tipo de movimento utilizado no pedido. Para liberá-la é "
        "necessário configurar o tipo de movimento.");
    return;
  }
  bool refused = false;
  for (int row = 1; row < gridEmpenho.Rows(); ++row) {
    // A line whose warehouse forbids production orders loses any earlier action and the loop goes
    // on; a single warning after the loop covers all such lines.
    if (code == 3 && !warehouse_allows_op(gridEmpenho.TextMatrix(row, kAlmxPkey))) {
      clear_action(row);
      refused = true;
      continue;
    }
    gridEmpenho.SetTextMatrix(row, kAcao, text);
    gridEmpenho.SetTextMatrix(row, kCodigoAcao, std::to_string(code));
  }
  if (refused)
    warn(
        "Um ou mais itens não puderam ser marcados para geração de OP porque o almoxarifado "
        "está configurado para não permitir abertura de OP.");
}

// The first line without an action, or with negative stock or a requisition that is not allowed,
// ends the save with a message and leaves the dialog open. Only a full pass sets sucess_.
void frmEmpenho_Pendencias::cmdSalvar_Click() {
  for (int row = 1; row < gridEmpenho.Rows(); ++row) {
    const std::string code = vb::Trim(gridEmpenho.TextMatrix(row, kCodigoAcao));
    if (code.empty())
      return warn("Defina uma ação para todos os itens relacionados antes de prosseguir.");
    if (code == "1" && !allow_negative_)
      return warn(
          "O Sistema está configurado para impedir o uso de Estoque Negativo. Substitua esta "
          "ação antes de prosseguir.");
    if (code == "2" && !allow_requisition_)
      return warn(
          "O Sistema está configurado para impedir a geração automática de Requisições de "
          "Compra. Substitua esta ação antes de prosseguir.");
  }
  sucess_ = true;
  // Hiding ends the modal display but keeps the grid, from which the caller still has to read the
  // codes.
  Hide();
}

void frmEmpenho_Pendencias::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace production
