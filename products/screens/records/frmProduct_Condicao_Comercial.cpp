/*
 * Edits the instalment conditions and the minimum instalment of one product or a group, writing
 * through the commercial condition store. VoqLoad fixes the product list after Form_Load has reset
 * the state, and a group starts with an empty grid and pending_clear_ set. Both buttons go through
 * change, which passes that flag on as replace_all, clears it once a write succeeds and redisplays
 * the first product. From then on the first product stands for the whole group. may_write_minimum_
 * is raised by that display and decides whether Form_Unload writes.
 */
#include "products/screens/records/frmProduct_Condicao_Comercial.h"

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "products/store/commercial_condition_store.h"

namespace products {

namespace {

// The conversion can throw for a value out of range, so callers keep it inside a try block.
vb::Currency value_of(const ui::NumericEdit& n) { return vb::Currency::from_double(n.Value()); }

void report(const std::exception& e) {
  ui::MsgBox("As condições comerciais não foram gravadas: nenhum produto foi alterado.\r\n\r\n" +
                 std::string(e.what()),
             ui::vbCritical, core::kAppTitle);
}

}  // namespace

frmProduct_Condicao_Comercial::frmProduct_Condicao_Comercial()
    : ui::Form("frmProduct_Condicao_Comercial") {
  SetCaption("Condições Comerciais");
  txtParcelas.SetFormat("0");
  txtDesconto_N1.SetFormat("Standard");
  txtDesconto_N2.SetFormat("Standard");
  txtParcela_Minima.SetFormat("Currency");
  for (ui::NumericEdit* n : {&txtParcelas, &txtDesconto_N1, &txtDesconto_N2, &txtParcela_Minima})
    n->SetAllowNegative(false);
  for (int c = 0; c < 3; ++c) {
    const char* captions[] = {"Parcela", "Desconto Máx N1", "Desconto Máx N2"};
    ui::ReportColumn& column = rptCondicoes.Columns().Add(c, captions[c], 1800);
    if (c > 0) column.SetAlignment(ui::vbRightJustify);
  }
  ui::Placement(*this)
      .field("Produto:", panProduto)
      .row()
      .field("Parcelas Permitida", txtParcelas)
      .field("Desconto Máximo Nivel 1", txtDesconto_N1)
      .field("Desconto Máximo Nível 2:", txtDesconto_N2)
      .done()
      .buttons({cmdAdicionar, cmdRemover})
      .wide(rptCondicoes)
      .row()
      .field("Parcela Mínima:", txtParcela_Minima)
      .done()
      .buttons({cmdFechar});
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

// Must run before VoqLoad: with loaded_list_ still set, VoqLoad would ignore the new keys and keep
// the earlier products.
void frmProduct_Condicao_Comercial::Form_Load() {
  products_.clear();
  loaded_list_ = false;
  pending_clear_ = false;
  may_write_minimum_ = false;
}

// Only the first call after Form_Load takes the keys. A later call keeps the list and just
// refreshes what is shown.
void frmProduct_Condicao_Comercial::VoqLoad(const std::vector<std::string>& product_keys) {
  if (!loaded_list_) {
    products_ = product_keys;
    loaded_list_ = true;
  }
  db::Connection& conn = Session().Connection();
  if (products_.size() == 1) {
    const conditions::Header h = conditions::product_header(conn, products_[0]);
    panProduto.SetCaption("[" + h.code + "] - [" + h.description + "]");
  } else {
    panProduto.SetCaption("VÁRIOS: " + std::to_string(products_.size()) +
                          " produtos marcados para alteração em grupo.");
  }
  // A group waits for its wipe until its conditions have been displayed once, which happens only
  // after a successful change. Until then nothing is shown, because the products may differ from
  // each other.
  pending_clear_ = products_.size() > 1 && !may_write_minimum_;
  if (pending_clear_ || products_.empty()) return;
  show_first();
}

void frmProduct_Condicao_Comercial::show_first() {
  db::Connection& conn = Session().Connection();
  // From here on closing the form writes the minimum instalment to every product in the list, not
  // just to the one displayed.
  may_write_minimum_ = true;
  txtParcela_Minima.SetValue(conditions::minimum_instalment(conn, products_[0]).to_double());
  rptCondicoes.Records().DeleteAll();
  for (const conditions::Condition& c : conditions::list(conn, products_[0])) {
    ui::ReportRecord& r = rptCondicoes.Records().Add();
    // The cell keeps the number itself and the caption only its formatted text; cmdRemover_Click
    // reads the value back from this first cell.
    r.AddItem(db::Value(c.instalments)).SetCaption(vb::Format(db::Value(c.instalments), "0"));
    r.AddItem(db::Value(c.discount_1)).SetCaption(vb::Format(db::Value(c.discount_1), "Standard"));
    r.AddItem(db::Value(c.discount_2)).SetCaption(vb::Format(db::Value(c.discount_2), "Standard"));
  }
  rptCondicoes.Populate();
}

// Returns true only when the write went through, so the caller knows whether it may clear its
// inputs.
bool frmProduct_Condicao_Comercial::change(const std::function<void(bool replace_all)>& write) {
  try {
    // Lives inside the try block, so the pointer is restored before the error message opens.
    ui::BusyPointer busy;
    write(pending_clear_);
  } catch (const std::exception& e) {
    report(e);
    return false;
  }
  // Reached only after success: a failed first change of a group leaves the flag set, and the next
  // attempt still replaces everything. The refresh stands outside the try block, so a reading
  // error is not reported as a failed write.
  pending_clear_ = false;
  show_first();
  return true;
}

void frmProduct_Condicao_Comercial::cmdAdicionar_Click() {
  if (!(txtParcelas.Value() > 0)) {
    ui::MsgBox("Informe o número da parcela.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  conditions::Condition c;
  try {
    // All three values are converted before the store is called, so one out of range stops the
    // addition with nothing written.
    c = {value_of(txtParcelas), value_of(txtDesconto_N1), value_of(txtDesconto_N2)};
  } catch (const std::exception&) {
    ui::MsgBox("Um dos valores informados está fora do limite permitido.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // The wipe of a group and the addition are one transaction.
  if (!change([&](bool replace_all) {
        conditions::add(Session().Connection(), products_, c, replace_all);
      }))
    return;
  // The inputs are emptied only after a successful addition; after a failure they stay for another
  // try. The minimum instalment is not part of a condition and is left alone.
  for (ui::NumericEdit* n : {&txtParcelas, &txtDesconto_N1, &txtDesconto_N2}) n->SetValue(0);
}

void frmProduct_Condicao_Comercial::cmdRemover_Click() {
  if (rptCondicoes.SelectedRows().Count() == 0) return;
  ui::ReportRecord* r = rptCondicoes.SelectedRows().Row(0).Record();
  if (r == nullptr || r->Item(0).Value().is_empty()) return;
  // The number of instalments is what identifies the condition, and it is removed from every
  // product in the list.
  const vb::Currency instalments = r->Item(0).Value().to_currency();
  change([&](bool replace_all) {
    conditions::remove(Session().Connection(), products_, instalments, replace_all);
  });
}

// Cancel is left untouched, so a failure to write the minimum is reported but does not keep the
// form open.
void frmProduct_Condicao_Comercial::Form_Unload(int& /*Cancel*/) {
  if (!may_write_minimum_ || products_.empty()) return;
  try {
    conditions::set_minimum_instalment(Session().Connection(), products_,
                                       value_of(txtParcela_Minima));
  } catch (const std::exception& e) {
    ui::MsgBox("A parcela mínima não foi gravada.\r\n\r\n" + std::string(e.what()), ui::vbCritical,
               core::kAppTitle);
  }
}

}  // namespace products
