/*
 * Lists the requisitions that can be linked to one purchase order and ties the ticked ones to it.
 * VoqLoad has to run first: it fills the grid and stores the order in order_, which is used again
 * when the list is reloaded. Ticking a line without a product leads to replacing that product and
 * reloading, while lines with a product stay ticked until cmdAtrelar_Click links them in one
 * transaction.
 */
#include "purchasing/screens/requisitions/frmRequisition_PC.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/requisitions/requisition_store.h"
#include "purchasing/screens/requisitions/requisition_substitution.h"
#include "registers/screens/common/browser_tools.h"

namespace purchasing {

namespace rs = requisition_store;
namespace bt = registers::browser_tools;

namespace {

// Values are read from the records by position, so a column added or moved here shifts the item
// indexes used below. The last four entries have no width and carry the keys needed for linking.
// The list is built once and shared by reference.
const std::vector<registers::party::GridColumn>& columns() {
  constexpr int C = ui::vbCenter, R = ui::vbRightJustify, D = -1;
  static const std::vector<registers::party::GridColumn> list = {
      {"S", true, C, 4},
      {"", true, D, 4},
      {"Requisitante", true, D, 15},
      {"Requisição", true, D, 12},
      {"Emissão", true, D, 12},
      {"Código", true, D, 15},
      {"Descrição", true, D, 25},
      {"Qtde", true, R, 13},
      {"requ_pkey", false, D, 0},
      {"buoi_buyo_fkey", false, D, 0},
      {"buoi_pkey", false, D, 0},
      {"requ_prod_fkey", false, D, 0},
  };
  return list;
}

std::string cell(const ui::ReportRecord& r, int item) {
  return vb::Trim(r.Item(item).Value().text_or_empty());
}

}  // namespace

frmRequisition_PC::frmRequisition_PC() : ui::Form("frmRequisition_PC") {
  SetCaption(" Requisições de Compra vinculadas a este pedido");
  Label1.SetCaption(
      "A lista abaixo exibe as requisições de compra ainda não vinculadas a algum pedido e cujo "
      "item requisitado encontra-se no pedido de compra atual. Marque as requisições que deseja "
      "vincular a este pedido.");
  for (const char* key : {"Check", "Supervisao"}) imgColumn.Add(-1, key, key);
  rptRequisicao.ItemCheck = [this](ui::ReportRow& row, ui::ReportRecordItem&) {
    rptRequisicao_ItemCheck(row);
  };
  cmdAtrelar.Click = [this] { cmdAtrelar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(*this).wide(Label1).wide(rptRequisicao).buttons({cmdAtrelar, cmdFechar});
}

void frmRequisition_PC::Form_Load() { Voq_Proc::CenterForm(*this); }

// Returns false when there is nothing to link, so the caller can tell without looking at the grid.
// Calling it again refills the list, which drops the ticks made so far.
bool frmRequisition_PC::VoqLoad(const std::string& order) {
  order_ = order;
  db::Recordset result = rs::open_linkable(Session().Connection(), order);
  bt::fill_grid(rptRequisicao, columns(), result, {kMark, kKey},
                {.each_record = [this](ui::ReportRecord& r) {
                  ui::ReportRecordItem& q = r.Item(kQuantity);
                  // Only the caption is formatted, and the value stays a number. At least two
                  // decimals are shown and at most four, so 2.5 shows two and 2.1255 shows four.
                  if (q.Value().is_number()) q.SetCaption(vb::Format(q.Value(), "#,###,##0.00##"));
                  ui::ReportRecordItem& flag = r.Item(kSupervised);
                  // A null, non-numeric or zero flag counts as not supervised and gets no icon.
                  // The caption is blanked so that the raw flag does not appear in the column.
                  const bool supervised = flag.Value().is_number() && flag.Value().to_long() != 0;
                  flag.SetCaption("");
                  flag.SetIcon(supervised ? imgColumn.IndexOf("Supervisao") : -1);
                }});
  rptRequisicao.SetAllowEdit(true);
  rptRequisicao.SetIcons(&imgColumn);
  rptRequisicao.Populate();
  return row_count() > 0;
}

int frmRequisition_PC::row_count() const {
  return static_cast<int>(bt::data_rows(rptRequisicao).size());
}

bool frmRequisition_PC::Substituir(const std::string& requisition) {
  return substitute_requisition_product(requisition, "frmRequisition_PC.Substituir()");
}

// Acts only on a record without a product; other ticks are left as they are.
void frmRequisition_PC::rptRequisicao_ItemCheck(ui::ReportRow& row) {
  ui::ReportRecord* record = row.Record();
  if (!record || !cell(*record, kProduct).empty()) return;
  // A free-text requisition is never tied as it is: its product is replaced first.
  record->Item(kMark).SetChecked(false);
  // The key is copied out before the reload. The record pointer must not be used after VoqLoad,
  // which refills the grid it came from.
  if (Substituir(cell(*record, kKey))) VoqLoad(order_);
}

// Picks the ticked lines that have a product, asks for confirmation, checks the right and then
// links. Nothing is written before all of these have passed.
void frmRequisition_PC::cmdAtrelar_Click() {
  std::vector<const ui::ReportRecord*> ticked;
  for (const ui::ReportRow* row : bt::data_rows(rptRequisicao))
    if (row->Record()->Item(kMark).Checked() && !cell(*row->Record(), kProduct).empty())
      ticked.push_back(row->Record());
  if (ticked.empty()) {
    ui::MsgBox("Marque ao menos uma requisição antes de confirmar a operação.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma vinculação entre o pedido atual e as requisições marcadas?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // Tying requisitions changes them: the right to change requisitions is checked here.
  ui::Form console("frmProduct_Requisition_Maint");
  if (!mod_Cadastro::CheckFormAccess(console, 1)) return;
  try {
    Marn_Generic::TransactionScope tx("frmRequisition_PC.cmdAtrelar_Click()");
    // Each requisition takes the order and item keys from its own row, so ticked lines can go to
    // different items of the order. If one link throws, the commit is not reached.
    for (const ui::ReportRecord* r : ticked)
      rs::link_buy_order(Session().Connection(), cell(*r, kKey), cell(*r, kOrder), cell(*r, kItem));
    tx.commit();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmRequisition_PC.cmdAtrelar_Click()");
    return;
  }
  // The window closes only after the commit. A failure returns earlier and leaves the list and its
  // ticks on screen.
  Unload();
}

void frmRequisition_PC::cmdFechar_Click() { Unload(); }

}  // namespace purchasing
