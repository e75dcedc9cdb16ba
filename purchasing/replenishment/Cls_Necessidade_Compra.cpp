/*
 * Runs the replenishment need calculation by calling the store's steps in a fixed order inside one
 * transaction, reporting each stage to the caller's callbacks. The steps pass their results on
 * through the database rather than through return values, so a step moved ahead of the one it
 * builds on would work on incomplete data. The product list collected beforehand is copied into
 * the run's scope and stays in the object for the next run.
 */
#include "purchasing/replenishment/Cls_Necessidade_Compra.h"

#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace store = purchasing::replenishment::store;

namespace {

constexpr int kStages = 11;

// Keeps a reference to the caller's callbacks, so it must not outlive them; either callback may be
// unset and is then skipped.
class StageReporter {
 public:
  explicit StageReporter(const purchasing::replenishment::NeedProgress& progress)
      : progress_(progress) {}
  void begin(int stage, const char* text) {
    if (progress_.position) progress_.position(0, 1);
    if (progress_.stage)
      progress_.stage("Etapa " + std::to_string(stage) + " de " + std::to_string(kStages) + text);
  }
  void done() {
    if (progress_.position) progress_.position(1, 1);
  }
  void end() {
    if (progress_.stage) progress_.stage("");
  }

 private:
  const purchasing::replenishment::NeedProgress& progress_;
};

}  // namespace

void Cls_Necessidade_Compra::Gera_Necessidade(
    const purchasing::replenishment::NeedOptions& o,
    const purchasing::replenishment::NeedProgress& progress) {
  if (vb::Trim(o.warehouse).empty())
    throw std::invalid_argument("Selecione o almoxarifado para apurar a necessidade.");
  // The depreciation becomes the divisor 1 + it / 100: 25 divides by 1.25, while -100 would divide
  // by zero and anything lower would turn quantities negative.
  if (o.depreciation <= -100)
    throw std::invalid_argument(
        "O percentual de depreciação da produção deve ser superior a -100%.");
  store::RunScope scope;
  scope.warehouse = vb::Trim(o.warehouse);
  scope.products = products_;
  scope.on_order_of_warehouse = o.restrict_on_order;
  scope.production_of_warehouse = o.restrict_production;
  scope.depreciation = o.depreciation;

  vb::BusyPointer busy;
  StageReporter stage(progress);
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_Necessidade_Compra.Gera_Necessidade()");
  stage.begin(1, ": Preparando...");
  store::prepare(conn);
  store::list_stock(conn, scope);
  stage.done();
  stage.begin(2, ": Apurando saldo em produção...");
  store::add_in_production(conn, scope, false);
  stage.done();
  stage.begin(3, ": Consolidando materiais Brutos x Intermediários...");
  if (o.raw_intermediate) store::merge_intermediates(conn);
  stage.done();
  stage.begin(4, ": Calculando necessidade...");
  store::compute_need(conn, o.kind);
  stage.done();
  stage.begin(5, ": Calculando empenhos indiretos...");
  if (o.indirect) store::explode_indirect(conn);
  stage.done();
  // Without the indirect option stages 6 to 9 are not reported at all, so the display goes from 5
  // straight to 10.
  if (o.indirect) {
    stage.begin(6, ": Incluindo empenhos indiretos na necessidade...");
    store::add_indirect(conn, scope);
    stage.done();
    stage.begin(7, ": Apurando saldo em produção dos novos produtos...");
    store::add_in_production(conn, scope, true);
    stage.done();
    stage.begin(8, ": Consolidando informações de produção...");
    store::add_indirect_production(conn);
    stage.done();
    stage.begin(9, ": Recalculando necessidade...");
    // The need from stage 4 does not yet include the indirect reservations, so they are reserved
    // first and the need is then computed again.
    store::reserve_indirect(conn);
    store::compute_need(conn, o.kind);
    stage.done();
  }
  stage.begin(10, ": Calculando lote mínimo...");
  // Comes after the last need calculation, so the lots apply to final needs.
  if (o.minimum_lot) store::apply_minimum_lot(conn);
  stage.done();
  stage.begin(11, ": Finalizando...");
  store::name_preferred_supplier(conn);
  tx.commit();
  stage.done();
  stage.end();
}
