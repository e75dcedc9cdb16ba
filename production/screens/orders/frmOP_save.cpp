// frmOP: saving a new order (through the production order core, split by grade when the
// product has one) or the fields of a loaded order (through the order's store).
#include <cstdlib>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/order_form_store.h"
#include "production/screens/orders/frmOP.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Item_Grade.h"
#include "security/rights/record_rights.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

std::string plain(double v) { return vb::Trim(vb::CStr(vb::Variant(v))); }

}  // namespace

// Fills in the title, footer and dialog control shared by the form's task dialogs and returns the
// button pressed, which callers compare with kTaskYes.
int frmOP::task(const std::string& instruction, const std::string& content, int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

// Steps 1 to 8: true when the header may be saved; `stop` is set when a check refused.
bool frmOP::save_checks(bool& stop) {
  // Set at the start so that every early return counts as a refusal; it is cleared only after the
  // last check has passed.
  stop = true;
  if (optCodeManual.Value()) {
    // The field's leave handler is run by hand before the number is read, so its effect applies
    // even when the focus never left the field.
    txtDocu_Numb_LostFocus();
    const std::string number = txtDocu_Numb.Text();
    // A repeated number is allowed if the user confirms it; any answer other than yes stops the
    // save.
    if (order_form::order_number_exists(conn(), number) &&
        ui::MsgBox("ATENÇÃO! Já existe uma Ordem de Produção com número " + number +
                       " lançada. Numerações iguais podem induzir ao erro e não identificar "
                       "visualmente cada uma das Ordes de Produção. Confirma utilização deste "
                       "código?",
                   ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
      return false;
  }
  if (perProduto.Description().empty() || perProduto.Key().empty()) {
    warn("Defina o produto primeiro.");
    return false;
  }
  const std::optional<order_form::ProductRef> product =
      order_form::product_by_code(conn(), perProduto.Code());
  if (product && product->situation == "4") {
    warn(
        "O produto selecionado encontra-se em situação cadastral INATIVO. Para utilizar este "
        "produto solicite ao administrador do sistema a sua alteração cadastral para ATIVO.");
    return false;
  }
  const double qty = taken2(txtQtde.Value());
  // Written as a negated comparison so that zero, negatives and a value that is not a number are
  // all refused.
  if (!(qty > 0)) {
    warn("A quantidade deve ser superior a zero.");
    return false;
  }
  // Applies only to a loaded order whose quantity was changed. Loaded with 100 and with 60
  // programmed, 50 is refused, 80 asks for confirmation and 100 skips the block. update_order can
  // still refuse the quantity with BelowProgrammed.
  if (!current_key_.empty() && qty != loaded_qty_) {
    if (qty < order_form::programmed_total(conn(), current_key_)) {
      task("Parâmetro Inválido",
           "O Saldo a Produzir não pode ser inferior ao saldo já programado ou produzido.",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
      return false;
    }
    if (task("Alteração de Demanda",
             "ATENÇÃO! Se você alterar a quantidade a produzir desta OP somente ela será "
             "recalculada. Caso tenham sido geradas OP's em cascata elas serão mantidas como "
             "estão e seus saldos deverão ser ajustados manualmente se necessário. Confirma esta "
             "posição?",
             Voq_Proc::kTaskYesNo, 5) != Voq_Proc::kTaskYes)
      return false;
  }
  // A negative index means nothing is selected. These checks ensure that save_new_order finds a
  // choice in the cost, movement and warehouse lists; order type and status are not required.
  if (cboCusto.ListIndex() < 0) {
    warn("Selecione o tipo de valorização estimada para a Ordem de Produção.");
    return false;
  }
  if (cboMoty_Entrada.ListIndex() < 0 || cboMoty_Saida.ListIndex() < 0) {
    warn("Selecione corretamente os movimentos de entrada e saída.");
    return false;
  }
  if (cboAlmo_Materia_Prima.ListIndex() < 0 || cboAlmo_Produto_Acabado.ListIndex() < 0 ||
      cboAlmo_WIP.ListIndex() < 0) {
    warn(
        "Selecione corretamente os almoxarifados de matéria-prima, de \"em processo\" e de "
        "produto acabado.");
    return false;
  }
  stop = false;
  return true;
}

void frmOP::cmdSalvar_Click() {
  // A call that arrives while the button is disabled or hidden does nothing.
  if (!cmdSalvar.Enabled() || !cmdSalvar.Visible()) return;
  // The right is asked when the order is written, whatever opened the form.
  if (!security::record_right_or_refuse("frmOP_Maintenance", current_key_.empty()
                                                                 ? security::RecordChange::Insert
                                                                 : security::RecordChange::Edit))
    return;
  bool stop = false;
  if (!save_checks(stop)) return;
  // An empty key is what marks a new order; it also chose between the insert and edit rights
  // above.
  if (current_key_.empty()) {
    save_new_order();
  } else {
    save_loaded_order();
  }
}

// Gathers the form into one request, asks for the grade split if the product has one, then creates
// the orders in a single transaction. The form closes only on success; each failure or
// cancellation leaves it open with what was typed.
void frmOP::save_new_order() {
  OrderRequest r;
  r.sProdPkey = perProduto.Key();
  r.dQtde = taken2(txtQtde.Value());
  r.dtData_Prevista = dtpPrevisao.Value().value_or(vb::DateTime{});
  // A number is sent only in manual mode. In either mode the number shown at the end is the one
  // read from Documento after Add.
  r.sCustom_Docu_Numb = optCodeManual.Value() ? txtDocu_Numb.Text() : "";
  r.sMoty_Entrada = ui::selected_key(cboMoty_Entrada);
  r.sMoty_Saida = ui::selected_key(cboMoty_Saida);
  r.sProd_Desc_Tecn = txtDesc_Tecn.Text();
  r.dEmissao = dtpEmissao.Value().value_or(vb::DateTime{});
  r.sMP_Almx_Fkey = ui::selected_key(cboAlmo_Materia_Prima);
  r.sPA_Almx_Fkey = ui::selected_key(cboAlmo_Produto_Acabado);
  r.sWIP_Almx_Fkey = ui::selected_key(cboAlmo_WIP);
  const std::string cost = vb::UCase(cboCusto.Text());
  // Both sides are upper-cased in the same way, so case does not matter, accented letters
  // included. Average cost gives 1, replacement cost 2 and any other choice 0.
  r.eValorizacao = cost == vb::UCase("Custo Médio")          ? 1
                   : cost == vb::UCase("Custo de Reposição") ? 2
                                                             : 0;
  r.sMemo = vb::Trim(txtMemo.Text());
  r.sPoty_Pkey = ui::selected_key(cboTipoOP);
  r.bInspecao = chkInspecao.Value() == 1;
  r.sInspecaoMemo = vb::Trim(txtInspecaoMemo.Text());
  r.iLeadTime_Previsto = static_cast<int>(txtLeadTime.Value());
  r.sTipoInspecao = cboTipoInspecao.ListIndex() >= 0 ? cboTipoInspecao.Text() : "";
  r.sPost_Pkey = ui::selected_key(cboStatusOP);
  r.sNorma = vb::Trim(txtNorma.Text());
  r.sDesenho = vb::Trim(txtDesenho.Text());
  r.bPrev_Date_Baseado_Lead_Time = optPrevisao_LT.Value();
  r.bRQT = chkRQT.Value() == 1;
  r.bDesenho_Aprovado_Cliente = chkDesenho_Aprovacao.Value() == 1;
  r.bIgnorar_Quarentena = chkIgnorar_Quarentena.Value() == 1;
  r.sProjeto_ID = panProjeto.Tag();
  r.sReferencia_Memo = vb::Trim(txtReferencia.Text());

  const std::optional<order_form::ProductRef> product =
      order_form::product_by_key(conn(), r.sProdPkey);
  std::vector<std::pair<std::string, double>> shares;
  if (product && !product->grade_id.empty()) {
    // The grade dialog is answered before anything is written; cancelling it keeps the form.
    auto asked = purchasing::inbound::split_over_grade(r.sProdPkey, r.dQtde);
    if (!asked) return;
    shares = std::move(*asked);
    // A graded product without shares stops here, so from this point an empty `shares` means that
    // the product has no grade.
    if (shares.empty()) return;
  }
  std::vector<std::string> numbers;
  bool created = false;
  try {
    Marn_Generic::BeginWork("Processando, aguarde...");
    // One transaction covers all the orders of a grade. If the second of three sizes fails, the
    // first is undone as well.
    Marn_Generic::TransactionScope tx("frmOP.cmdSalvar_Click()");
    // The request is taken by value and each order gets its own Cls_OP. Its number is collected
    // only when Add succeeds.
    const auto add = [&](OrderRequest q) {
      Cls_OP op;
      if (!op.Add(q)) return false;
      numbers.push_back(op.Documento());
      return true;
    };
    created = true;
    if (shares.empty()) {
      r.sLOG_Mensagem =
          "OP Gerada via Tela de OP. Prod_Pkey = " + r.sProdPkey + " | Qtde = " + plain(r.dQtde);
      created = add(r);
    } else {
      for (const auto& [child_key, child_qty] : shares) {
        const double q = taken2(child_qty);
        // Sizes with no quantity create no order. If all of them are skipped, `created` stays true
        // but `numbers` is empty, which the test after the transaction catches.
        if (!(q > 0)) continue;
        OrderRequest child = r;
        child.sProdPkey = child_key;
        child.dQtde = q;
        // A number typed by hand would otherwise be repeated on every order of the grade, so the
        // children are sent without one.
        child.sCustom_Docu_Numb.clear();
        child.sLOG_Mensagem = "OP Gerada via Tela de OP com Grade. Prod_Pkey = " + child_key +
                              " | Qtde = " + plain(q);
        if (!add(child)) {
          created = false;
          break;
        }
      }
    }
    if (created) {
      tx.commit();
    } else {
      tx.rollback();
    }
    Marn_Generic::EndWork();
  } catch (const std::exception& e) {
    // BeginWork is a plain call with no scope object, so the normal and the failing path must each
    // call EndWork. Here it comes before the message box.
    Marn_Generic::EndWork();
    ui::MsgBox(std::string("Não foi possível gerar a Ordem de Produção: ") + e.what(),
               ui::vbCritical, core::kAppTitle);
    return;
  }
  // `numbers` alone does not prove success: after a rollback it still holds the numbers of the
  // orders that were undone.
  if (!created || numbers.empty()) {
    warn(
        "A Ordem de Produção não foi gerada. Verifique o produto, sua ficha técnica e os "
        "almoxarifados e tente novamente.");
    return;
  }
  std::string list;
  // Joins the numbers with commas, so 101 and 102 are shown as "101, 102" after the plural
  // wording.
  for (const std::string& n : numbers) list += (list.empty() ? "" : ", ") + n;
  ui::MsgBox((numbers.size() == 1 ? "Ordem de Produção gerada: " : "Ordens de Produção geradas: ") +
                 list + ".",
             ui::vbInformation, core::kAppTitle);
  Unload();
}

// Writes only the fields copied below. Product, warehouses, movements and cost type are checked by
// save_checks but are not part of this update, so changing them on a loaded order does not reach
// the store here.
void frmOP::save_loaded_order() {
  order_form::OrderUpdate u;
  u.issued = dtpEmissao.Value().value_or(vb::DateTime{});
  u.forecast = dtpPrevisao.Value().value_or(vb::DateTime{});
  u.quantity = taken2(txtQtde.Value());
  u.memo = txtMemo.Text();
  u.order_type = ui::selected_key(cboTipoOP);
  u.status = ui::selected_key(cboStatusOP);
  u.inspection = chkInspecao.Value() == 1;
  u.inspection_memo = txtInspecaoMemo.Text();
  u.lead_time = taken2(txtLeadTime.Value());
  u.inspection_type = cboTipoInspecao.ListIndex() >= 0 ? cboTipoInspecao.Text() : "";
  u.standard = txtNorma.Text();
  u.drawing = txtDesenho.Text();
  u.reference = txtReferencia.Text();
  u.rqt = chkRQT.Value() == 1;
  u.drawing_approved = chkDesenho_Aprovacao.Value() == 1;
  u.project_id = panProjeto.Tag();
  // The technical description is kept too: the field stays editable on a loaded order.
  u.desc_tecn = txtDesc_Tecn.Text();
  order_form::UpdateOutcome outcome = order_form::UpdateOutcome::Missing;
  try {
    Marn_Generic::BeginWork("Processando, aguarde...");
    // The quantity from loading goes along with the new one. The outcome separates refusals from
    // exceptions, which are handled below.
    outcome = order_form::update_order(conn(), current_key_, u, loaded_qty_);
    Marn_Generic::EndWork();
  } catch (const std::exception& e) {
    Marn_Generic::EndWork();
    ui::MsgBox(std::string("Não foi possível salvar a Ordem de Produção: ") + e.what(),
               ui::vbCritical, core::kAppTitle);
    return;
  }
  // This can happen although save_checks passed, because more may have been programmed between
  // that check and the update.
  if (outcome == order_form::UpdateOutcome::BelowProgrammed) {
    task("Parâmetro Inválido",
         "O Saldo a Produzir não pode ser inferior ao saldo já programado ou produzido.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  if (outcome == order_form::UpdateOutcome::Missing) {
    warn("Esta Ordem de Produção não existe mais: ela foi excluída em outra estação.");
    return;
  }
  // Reached only when neither refusal applied; the earlier returns keep the form open with the
  // user's changes.
  Unload();
}

}  // namespace production
