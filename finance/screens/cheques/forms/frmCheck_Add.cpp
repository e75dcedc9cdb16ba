/*
 * Lets the user find cheques by filter, mark them in a list and link them to titles handed in
 * beforehand. Form_Load builds the columns and resets the filters, and a refresh or a click on a
 * keyed column runs fill_grid, which turns the controls into a store::LinkFilter and rebuilds the
 * list. values_ runs parallel to the list, entry by entry, so whatever rebuilds one must rebuild
 * the other. update_totals depends on that pairing, and cmdAtrelar_Click passes the marked keys
 * with titles_ to the store.
 */
#include "finance/screens/cheques/forms/frmCheck_Add.h"

#include <algorithm>
#include <tuple>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "finance/cheques/cheque_register_store.h"
#include "finance/engine/engine_support.h"
#include "platform/db/value.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace store = finance::cheques;

frmCheck_Add::frmCheck_Add() : ui::Form("frmCheck_Add") {
  SetCaption("Atrelar Cheques a Títulos a ");
  txtSacado.SetMaxLength(40);  // a part of the name
  txtAgencia.SetMaxLength(10);
  txtNumero.SetMaxLength(10);
  txtValor.SetMaxLength(16);
  txtValor.SetAlignment(ui::vbRightJustify);
  dtpCredito.SetCheckBox(true);
  dtpEmissao_Inicio.SetCheckBox(true);
  // An unticked start date means no registration period, so the end date is enabled only while the
  // start is ticked.
  dtpEmissao_Inicio.Change = [this] { dtpEmissao_Fim.SetEnabled(dtpEmissao_Inicio.Checked()); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar_Filtros.Click = [this] { cmdLimpar_Filtros_Click(); };
  cmdAtrelar.Click = [this] { cmdAtrelar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
  lvwChecks.ItemCheck = [this](ui::ListItem&) { update_totals(); };
  lvwChecks.ColumnClick = [this](ui::ColumnHeader& c) { lvwChecks_ColumnClick(c.Index()); };
  ui::Placement form(*this);
  form.row()
      .field("Sacado:", txtSacado)
      .field("Data de Crédito:", dtpCredito)
      .row()
      .field("Agência Específica:", txtAgencia)
      .field("Número do Cheque:", txtNumero)
      .field("Valor:", txtValor)
      .row()
      .field("Emissão:", dtpEmissao_Inicio)
      .field("a", dtpEmissao_Fim)
      .done()
      .field(fraTrazer)
      .buttons({cmdRefreshGrid, cmdLimpar_Filtros})
      .wide(lvwChecks)
      .row()
      .field(lblQtde)
      .field("Total Geral:", panTotal)
      .field("Total Marcado:", panTotalMarcados)
      .done()
      .buttons({cmdAtrelar, cmdCancelar});
  ui::Placement only(fraTrazer);
  only.row().field(optNaoAtrelados).field(optTodos);
}

void frmCheck_Add::Form_Load() {
  Voq_Proc::CenterForm(*this);
  lvwChecks.SetView(ui::lvwReport);
  lvwChecks.SetCheckboxes(true);
  lvwChecks.SetFullRowSelect(true);
  lvwChecks.ClearColumns();
  struct Column {
    const char *caption, *key;
    int width, alignment;
  };
  // A column's key doubles as the sort field sent to the store. An empty key makes
  // lvwChecks_ColumnClick sort in memory instead. The two zero-width columns carry the cheque's
  // key and status code, so the column order must match the sub-item numbers in fill_grid.
  const Column columns[] = {
      {"Banco", "bank_desc", 1440, ui::lvwColumnLeft},
      {"Agencia", "chec_agenc", 1020, ui::lvwColumnCenter},
      {"Número", "chec_docu_numb", 1110, ui::lvwColumnCenter},
      {"Sacado", "", 2550, ui::lvwColumnLeft},
      {"Data Crédito", "chec_cred_date", 1110, ui::lvwColumnCenter},
      {"Status", "", 1440, ui::lvwColumnCenter},
      {"Valor", "chec_valo", 1020, ui::lvwColumnRight},
      {"check_pkey", "", 0, ui::lvwColumnLeft},
      {"chec_stat", "", 0, ui::lvwColumnLeft},
  };
  for (const Column& c : columns) lvwChecks.AddColumn(-1, c.key, c.caption, c.width, c.alignment);
  optNaoAtrelados.SetValue(true);
  cmdLimpar_Filtros_Click();
}

void frmCheck_Add::SetNatureza(int natureza) {
  natureza_ = natureza;
  // The value is stored even when it is neither 1 nor 2; only the captions stay as they were. The
  // suffix is appended to the current caption, so a second call on the same form would append
  // another.
  if (natureza != 1 && natureza != 2) return;
  optNaoAtrelados.SetCaption(optNaoAtrelados.Caption() + (natureza == 1 ? " PAGAR" : " RECEBER"));
  SetCaption(Caption() + (natureza == 1 ? " Pagar" : " Receber"));
}

void frmCheck_Add::cmdLimpar_Filtros_Click() {
  txtSacado.SetText("");
  txtAgencia.SetText("");
  txtNumero.SetText("");
  // Unticking is enough, because fill_grid reads the credit date only when it is ticked.
  dtpCredito.SetChecked(false);
  const vb::DateTime now = vb::Now();
  dtpEmissao_Inicio.SetValue(vb::DateAdd("d", -10, now));
  dtpEmissao_Inicio.SetChecked(true);
  dtpEmissao_Fim.SetValue(now);
  dtpEmissao_Fim.SetEnabled(true);
  txtValor.SetText("0,00");
  panTotal.SetCaption(vb::Format(db::Value(vb::Currency()), "Currency"));
  panTotalMarcados.SetCaption(vb::Format(db::Value(vb::Currency()), "Currency"));
}

void frmCheck_Add::fill_grid(const std::string& order) {
  ui::BusyPointer busy;
  store::LinkFilter f;
  f.drawer = txtSacado.Text();
  f.agency = txtAgencia.Text();
  f.number = txtNumero.Text();
  if (dtpCredito.Checked()) f.credit_date = dtpCredito.Value();
  // The period counts only as a whole: the start must be ticked and both pickers must hold a
  // value, otherwise neither bound is set.
  if (dtpEmissao_Inicio.Checked() && dtpEmissao_Inicio.Value() && dtpEmissao_Fim.Value()) {
    f.registered_from = dtpEmissao_Inicio.Value();
    f.registered_to = dtpEmissao_Fim.Value();
  }
  // Text that does not parse as a number becomes a zero amount instead of stopping the search.
  f.value = vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(vb::Trim(txtValor.Text())), 2))
                .value_or(vb::Currency());
  f.never_linked = optNaoAtrelados.Value();
  f.natureza = natureza_;
  // List and values are emptied together before the query, so they still agree if the query
  // throws.
  lvwChecks.ClearItems();
  values_.clear();
  for (const store::ConsoleRow& r : store::linkable_cheques(f, order)) {
    ui::ListItem& item = lvwChecks.AddItem(-1, "", r.bank_desc);
    item.SetSubItems(1, r.agency);
    item.SetSubItems(2, r.number);
    item.SetSubItems(3, r.drawer);
    item.SetSubItems(4, vb::Format(db::Value(r.credit_date), "dd/mm/yyyy"));
    item.SetSubItems(5, r.status_text);
    item.SetSubItems(kValor, vb::Format(db::Value(r.value), "Standard"));
    item.SetSubItems(kPkey, r.key);
    item.SetSubItems(8, r.status);
    // The totals add these amounts, cut to two places, and never read back the formatted text of
    // the list.
    values_.push_back(finance::engine::cut(r.value, 2));
  }
  lblQtde.SetCaption(std::to_string(lvwChecks.ItemCount()) + " Cheque(s) encontrado(s)...");
  update_totals();
}

void frmCheck_Add::update_totals() {
  vb::Currency all, marked;
  for (int i = 1; i <= lvwChecks.ItemCount(); ++i) {
    // List items count from 1 and the vector from 0, so item 1 takes values_[0].
    const vb::Currency v = values_[static_cast<std::size_t>(i - 1)];
    all += v;
    if (lvwChecks.Item(i).Checked()) marked += v;
  }
  panTotal.SetCaption(vb::Format(db::Value(all), "Currency"));
  panTotalMarcados.SetCaption(vb::Format(db::Value(marked), "Currency"));
}

void frmCheck_Add::lvwChecks_ColumnClick(int column) {
  const std::string key = lvwChecks.Column(column).Key();
  // One direction flag serves every column and is flipped before use, so the first click after
  // opening sorts descending, for instance "chec_valo DESC".
  descending_ = !descending_;
  if (key.empty()) {
    // Sorted as shown, in memory; the marks and the values stay with their rows.
    std::vector<std::tuple<std::string, vb::Currency, bool, std::vector<std::string>>> rows;
    for (int i = 1; i <= lvwChecks.ItemCount(); ++i) {
      ui::ListItem& item = lvwChecks.Item(i);
      std::vector<std::string> cells{item.Text()};
      for (int c = 1; c < lvwChecks.ColumnCount(); ++c) cells.push_back(item.SubItems(c));
      // Columns count from 1 while cells starts at 0 with the item's own text, so a click on
      // Sacado, column 4, sorts by cells[3].
      rows.emplace_back(cells[static_cast<std::size_t>(column - 1)],
                        values_[static_cast<std::size_t>(i - 1)], item.Checked(), cells);
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
      // Descending order swaps the operands rather than negating the test. Equal rows then still
      // compare as equal, which the sort requires, and keep their relative order.
      return descending_ ? std::get<0>(b) < std::get<0>(a) : std::get<0>(a) < std::get<0>(b);
    });
    lvwChecks.ClearItems();
    values_.clear();
    for (const auto& [text, value, checked, cells] : rows) {
      ui::ListItem& item = lvwChecks.AddItem(-1, "", cells[0]);
      for (std::size_t c = 1; c < cells.size(); ++c)
        item.SetSubItems(static_cast<int>(c), cells[c]);
      item.SetChecked(checked);
      values_.push_back(value);
    }
    update_totals();
    return;
  }
  // A keyed column queries the store again with the filters as they now stand, and marks are not
  // carried over.
  fill_grid(key + (descending_ ? " DESC" : " ASC"));
}

void frmCheck_Add::cmdAtrelar_Click() {
  std::vector<std::string> cheques;
  // The keys come from the hidden kPkey sub-item, so that column must stay in the list even though
  // it has no width.
  for (int i = 1; i <= lvwChecks.ItemCount(); ++i)
    if (lvwChecks.Item(i).Checked()) cheques.push_back(lvwChecks.Item(i).SubItems(kPkey));
  if (cheques.empty()) {
    ui::MsgBox("Marque ao menos 1 cheque primeiro.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma operação de atrelar os cheques relacionados acima com os títulos "
                 "marcados?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  {
    // The inner block ends the busy pointer before the success message. If linking throws, the
    // message and the Unload are both skipped and the form stays open.
    ui::BusyPointer busy;
    store::link_cheques(natureza_, cheques, titles_);
  }
  ui::MsgBox("Cheques atrelados com sucesso!", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Unload();
}
