// frmOP_Moviment_Down_New: the confirmation of a posting, the child orders for short
// sub-assemblies, and the printout and CSV export of the component grid.
#include <cstdlib>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/screens/programming/frmOP_Moviment_Down_New.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
// The quantities, the manual cost and the buy price go through this one function, so the checks
// and the stored result work with the same value.
double cut2(double v) { return taken2(v); }
std::string plain(double v) { return vb::Trim(vb::CStr(vb::Variant(v))); }
constexpr const char* kStock = "#,###,##0.00####";
constexpr const char* kChildMemo =
    "GERADO ATRAVÉS DO RECURSO DE GERAÇÃO DE OP'S COMPELEMNATRES PARA SUBCONJUNTOS SEM SALDO "
    "SUFICIENTE PARA ATENDIMENTO DA OP PAI";

}  // namespace

// Returns true at once when blocks_negative says no for the order. Otherwise it gathers one
// pending item for each short component before asking, so that VerifyPendencias decides on the
// whole list in one go. A row using 5 with 3 in stock is listed; one using 5 with exactly 5 is
// not.
bool frmOP_Moviment_Down_New::check_stock() {
  if (!posting::blocks_negative(conn(), head_.order)) return true;
  Cls_Security sec;
  stock::Cls_Stock stock;
  for (const Row& r : rows_) {
    // Service rows are never compared with stock, so they cannot hold back a posting.
    if (r.c.service) continue;
    const double physical = stock.GetTotal_Qty(r.c.product, "", head_.wip).to_double();
    if (physical < r.used)
      sec.AddPendencia("O produto [" + r.c.code + "]-[" + r.c.desc + "] utiliza [" +
                           vb::Format(vb::Variant(r.used), "#,###,##0.000#####") +
                           "] unidades, mas possui apenas [" +
                           vb::Format(vb::Variant(physical), kStock) + "] em seu estoque FÍSICO.",
                       1, "BAIXA OP SEM SALDO FISICO");
  }
  if (sec.CountPendencias() == 0) return true;
  std::string event;
  return sec.VerifyPendencias("Baixa da Programação: " + head_.sequence, head_.order_number, "",
                              event, false);
}

// Runs from the cheapest checks to the write, and sets the results the caller reads back only at
// the very end. Each early return leaves the form open with produced_, lost_ and history_ as they
// were, so a new check belongs before the write.
void frmOP_Moviment_Down_New::cmdSalvar_Click() {
  if (lock_ || prom_pkey_.empty()) return;
  if (!dtpEnd_Date.Value()) return warn("Informe a data da conclusão da fabricação.");
  const int method = Valorizacao();
  if (method == 0)
    return warn(
        "Selecione o método de composição do custo final do produto fabricado antes de "
        "confirmar a baixa.");
  // The default button is No, so a stray Enter does not accept a zero cost. The question stands
  // outside the no_messages_ block below and therefore appears in a quiet run too.
  if (method == 3 && cut2(txtCusto_Unitario.Value()) == 0 &&
      vb::MsgBox("ATENÇÃO! O custo unitário manual informado está igual a zero. Confirma essa "
                 "posição?",
                 vb::vbYesNo | vb::vbDefaultButton2 | vb::vbInformation,
                 core::kAppTitle) != vb::vbYes)
    return;
  const double produced = cut2(txtQtde.Value());
  const double lost = cut2(txtPerda.Value());
  // With 10 pending, 10 passes and 12 is refused unless the setting OP_DESVIO_POSITIVO is "1". The
  // produced quantity is compared as typed, before any loss is taken off.
  if (produced > mvarSaldo_Pendente && Marn_Generic::GetSetting("OP_DESVIO_POSITIVO") != "1")
    return warn("Você especificou um [Saldo Produzido]=" + plain(produced) +
                " superior ao [Saldo Pendente]=" + plain(mvarSaldo_Pendente) +
                ". Essa operação não é permitida segundo os parâmetros atuais do sistema.");
  // A loss beyond what is pending would enter less than nothing of the product.
  if (lost > mvarSaldo_Pendente)
    return warn("O saldo de perda ou quebra não pode exceder o saldo pendente [" +
                plain(mvarSaldo_Pendente) + " " + panUnidade.Caption() + "]");
  // no_messages_ drops the checks in this block and not just their messages: stock, pending
  // picking and unreported operations. The date, cost method and quantity limits above apply
  // either way.
  if (!no_messages_) {
    if (!check_stock()) return;
    if (picking()) {
      // A single row with a negative deviation is enough to refuse the whole posting; zero or more
      // passes.
      for (const Row& r : rows_)
        if (r.deviation < 0)
          return warn("ATENÇÃO! Há itens com Picking pendente na OP " + head_.order_number +
                      ", o que impede a conclusão da Ordem de Produção.");
    }
    if (const std::optional<std::string> op = posting::unreported_operation(conn(), prom_pkey_))
      return warn("Existe uma atividade restitiva à conclusão da OP " + head_.order_number +
                  " que não foi apontada, impedindo que a programação seja concluída:\r\n\r\n" +
                  *op);
    // BaixarAutomatico skips this confirmation alone; the three checks before it still run.
    if (!BaixarAutomatico &&
        task("Baixar Programação", "Confirma a baixa da programação selecionada?",
             Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
      return;
  }
  // The loss does not touch the component rows built below: with a loss of 2 and a component using
  // 20, its row still carries 20. This question also appears in a quiet run.
  if (lost > 0 &&
      vb::MsgBox("ATENÇÃO! Você especificou um saldo de quebra/perda. Este saldo será subtraído "
                 "do saldo gerado para o produto fabricado, mas não do saldo consumido nos "
                 "componentes. Confirma esta posição?",
                 vb::vbYesNo | vb::vbQuestion, core::kAppTitle) != vb::vbYes)
    return;
  // Method 1 becomes "M" with each row's average cost, 2 becomes "R" with its buy price, and
  // manual becomes "C" with a cost of zero. The manual unit cost itself is not placed in these
  // rows.
  const char* code = method == 1 ? "M" : method == 2 ? "R" : "C";
  std::vector<PostingHistoryRow> rows;
  for (const Row& r : rows_) {
    const double cost = method == 1 ? r.average : method == 2 ? cut2(r.c.buy_price) : 0;
    rows.push_back({r.c.history, r.used, r.deviation, cost, code});
  }
  if (!write_with_posting_) {
    bool written = false;
    try {
      // The pointer lives inside the try block, so it is destroyed before either failure message
      // is shown.
      vb::BusyPointer busy;
      written = posting::write_history(conn(), prom_pkey_, rows);
    } catch (const std::exception& e) {
      return warn(std::string("Não foi possível gravar a baixa; nada foi gravado.\r\n") + e.what());
    }
    // A false result is a different case from an exception: the programming was already posted
    // elsewhere. Both paths return before success_ is set.
    if (!written)
      return warn("Esta programação já foi baixada em outra estação; nada foi gravado.");
  }
  // Reached only once the rows are written or left for the caller. The form is hidden rather than
  // unloaded, which keeps these results readable.
  history_ = std::move(rows);
  produced_ = produced;
  lost_ = lost;
  success_ = true;
  Hide();
}

// Collects the short sub-assemblies, has the list accepted, asks for confirmation and then creates
// one child order for each. It changes neither rows_ nor the posting results.
void frmOP_Moviment_Down_New::cmdGerarOP_Click() {
  struct Short {
    std::string product;
    double missing;
  };
  std::vector<Short> shorts;
  Cls_Security sec;
  stock::Cls_Stock stock;
  for (const Row& r : rows_) {
    const posting::SubAssembly s = posting::sub_assembly(conn(), r.c.product);
    if (!s.manufactured || s.service) continue;
    const double physical = stock.GetTotal_Qty(r.c.product, "", head_.wip).to_double();
    if (!(physical < r.used)) continue;
    sec.AddPendencia("O produto [" + r.c.code + "]-[" + r.c.desc + "] utiliza [" +
                         vb::Format(vb::Variant(r.used), "#,###,##0.000#####") +
                         "] unidades, mas possui apenas [" +
                         vb::Format(vb::Variant(physical), kStock) +
                         "] em seu estoque FÍSICO. Confirma geração de OP filha?",
                     1, "PODE GERAR OP COMPLEMENTAR");
    // The child order covers just the shortage: 10 used with 4 in stock asks for 6. Each entry is
    // added together with its pending item, so both lists are empty at the same time.
    shorts.push_back({r.c.product, cut2(r.used - physical)});
  }
  std::string event;
  if (sec.CountPendencias() > 0 &&
      !sec.VerifyPendencias("Geração de OP's filhas para SubConjuntos sem saldo suficiente para "
                            "atender a OP pai: " +
                                head_.sequence,
                            head_.order_number, "", event, false))
    return;
  if (shorts.empty()) {
    task("Gerar OP's",
         "Não há SubConjuntos com saldo insuficiente para haver necessidade de geração de OP's "
         "complementares.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  if (task("Gerar OP's",
           "Confirma a geração de Ordens de Produção complementares para os subconjuntos sem "
           "saldo relacionados anteriormente?",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  int made = 0, failed = 0;
  {
    vb::BusyPointer busy;
    // The parent is read once before the loop, because each child copies its warehouses, entry and
    // exit types and order type. Without a parent no child is created.
    const std::optional<posting::ParentOrder> parent = posting::parent_order(conn(), prom_pkey_);
    if (!parent) return warn("A Ordem de Produção desta programação não foi encontrada.");
    for (const Short& s : shorts) {
      OrderRequest r;
      r.sProdPkey = s.product;
      r.dQtde = s.missing;
      r.dtData_Prevista = Marn_Generic::GetServerDate();
      r.sMoty_Entrada = parent->entry_type;
      r.sMoty_Saida = parent->exit_type;
      // Ties the child to its parent order; the dependent quantity below equals the child's own
      // quantity, the shortage found above.
      r.sDEP_Pror_Fkey = parent->key;
      r.dDep_Qtde = s.missing;
      r.dEmissao = Marn_Generic::GetServerDate();
      r.sMP_Almx_Fkey = parent->mp;
      r.sPA_Almx_Fkey = parent->pa;
      r.sWIP_Almx_Fkey = parent->wip;
      // A parent valued "M" gives 1, and whatever else it holds gives 2.
      r.eValorizacao = parent->valuation == "M" ? 1 : 2;
      r.sMemo = kChildMemo;
      r.sPoty_Pkey = parent->type;
      r.bPrev_Date_Baseado_Lead_Time = true;
      r.sLOG_Mensagem =
          "OP Gerada via Tela de Baixa de OP, na opção de \"" + cmdGerarOP.Caption() + "\"";
      bool ok = false;
      // The try covers one child at a time, so a failure does not stop the others, and children
      // already made are kept. A false result and an exception both count as failed.
      try {
        ok = Cls_OP().Add(r);
      } catch (const std::exception&) {
        ok = false;
      }
      ++(ok ? made : failed);
    }
  }
  // The message says what was made: a creation that failed is never reported as done.
  if (failed == 0) {
    task("Gerar OP's", "Uma ou mais Ordens de Produção complementares foram geradas com sucesso!.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
  } else {
    task("Gerar OP's",
         std::to_string(made) + " Ordem(ns) de Produção complementar(es) gerada(s); " +
             std::to_string(failed) + " não pôde(puderam) ser gerada(s).",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  }
}

void frmOP_Moviment_Down_New::cmdRptPreview_Click() {
  grid_print::print_grid(rptDown,
                         Caption() + " - OP: " + head_.order_number + " - PROG: " + head_.sequence);
}

void frmOP_Moviment_Down_New::cmdExportCSV_Click() {
  // The message depends on the result of export_csv; when that is false the method ends without a
  // word.
  if (registers::browser_tools::export_csv(rptDown))
    task("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
}

}  // namespace production
