/*
 * Spreads an extra consumption of one raw material over the production postings of a period and
 * has the result issued from stock. The search puts the postings in rows_ and zeros in shares_,
 * the apportioning replaces shares_ for those same rows, and the processing hands both to
 * deviation::process. The two vectors are parallel by index, so code that replaces one has to
 * leave the other with the same length before fill_grid draws them. The apportioning is what
 * enables cmdProcessar, which makes search, apportion, process the working order.
 */
#include "production/screens/programming/frmOP_Complemento_Desvio.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/order_form_store.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
constexpr const char* kMp = "#,###,###,##0.000#";

}  // namespace

frmOP_Complemento_Desvio::frmOP_Complemento_Desvio() : ui::Form("frmOP_Complemento_Desvio") {
  SetCaption("Complemento de Desvio de Consumo");
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  cmdPesquisar.Click = [this] { cmdPesquisar_Click(); };
  cmdRatear.Click = [this] { cmdRatear_Click(); };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  txtQtde.SetFormat("#,###,##0.000");
  // A negative quantity can be typed and goes on to the apportioning; cmdRatear_Click refuses zero
  // alone.
  txtQtde.SetAllowNegative(true);
  ui::Placement(fraParametros)
      .field("Matéria-Prima", perProduto)
      .row()
      .field("Período de Fabricação (Consumo):", dtpInicio)
      .field("a", dtpFim)
      .field(cmdPesquisar);
  ui::Placement(fraConsumo)
      .wide(rptItem)
      .row()
      .field("Consumo a ser Adicionado como Desvio:", txtQtde)
      .field(cmdRatear)
      .done()
      .field(chkEditar)
      .buttons({cmdProcessar});
  ui::Placement(*this).wide(fraParametros).wide(fraConsumo).buttons({cmdFechar});
  const char* captions[kCols] = {"Data",         "OP",           "Codigo PA",   "Descrição PA",
                                 "PA Produzido", "MP Consumida", "MP Unitaria", "Desvio Rateado",
                                 "prhy_pkey"};
  const int widths[kCols] = {10, 10, 12, 30, 12, 12, 12, 12, 0};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptItem.Columns().Add(c, captions[c], widths[c]);
    // Width 0 marks a column that carries a key and is not shown, here the posting's history key.
    col.SetVisible(widths[c] > 0);
    const int align = c <= kColCode   ? ui::vbCenter
                      : c == kColDesc ? ui::vbLeftJustify
                                      : ui::vbRightJustify;
    col.SetAlignment(align);
    col.SetHeaderAlignment(align);
  }
  // Stays disabled until cmdRatear_Click has computed the shares, since before that they are all
  // zero.
  cmdProcessar.SetEnabled(false);
}

void frmOP_Complemento_Desvio::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const vb::DateTime now = Marn_Generic::GetServerDate();
  // The period opens as a single day, taken from the server's clock and not from the
  // workstation's.
  dtpInicio.SetValue(now);
  dtpFim.SetValue(now);
}

// Resolves the raw material either through the search window or by the code typed, and keeps its
// key in product_ for the search and the processing. A product without a description counts as not
// found: product_ is then emptied.
void frmOP_Complemento_Desvio::perProduto_Search(std::string& key, bool& found, int mode) {
  std::optional<order_form::ProductRef> p;
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, true, true);
    // Leaving the window without a choice returns before anything is assigned, so the product
    // chosen earlier stays in place.
    if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
    p = order_form::product_by_key(conn(), search.ProductKey());
    perProduto.SetCode(p ? p->code : "");
  } else {
    p = order_form::product_by_code(conn(), vb::Trim(perProduto.Code()));
  }
  perProduto.SetDescription(p ? p->desc : "");
  key = p ? p->key : "";
  found = p && !p->desc.empty();
  product_ = found ? key : "";
}

// Redraws the whole grid and its footer from rows_ and shares_. Cells are positional, so the
// AddItem calls have to follow the order of the kCol constants; each numeric cell keeps the full
// value and only its caption is formatted.
void frmOP_Complemento_Desvio::fill_grid() {
  rptItem.Records().DeleteAll();
  double produced = 0, consumed = 0, share = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const deviation::Posting& p = rows_[i];
    ui::ReportRecord& r = rptItem.Records().Add();
    r.AddItem(vb::Variant(p.exit_date)).SetCaption(vb::Format(p.exit_date, "dd/mm/yyyy"));
    r.AddItem(vb::Variant(p.order_number));
    r.AddItem(vb::Variant(p.product_code));
    r.AddItem(vb::Variant(p.product_desc));
    r.AddItem(vb::Variant(p.produced))
        .SetCaption(vb::Format(vb::Variant(p.produced), "#,###,###,##0.00##"));
    r.AddItem(vb::Variant(p.consumed)).SetCaption(vb::Format(vb::Variant(p.consumed), kMp));
    r.AddItem(vb::Variant(p.per_unit)).SetCaption(vb::Format(vb::Variant(p.per_unit), kMp));
    r.AddItem(vb::Variant(shares_[i])).SetCaption(vb::Format(vb::Variant(shares_[i]), kMp));
    r.AddItem(vb::Variant(p.history));
    produced += p.produced;
    consumed += p.consumed;
    share += shares_[i];
  }
  rptItem.FooterRecords().DeleteAll();
  ui::ReportRecord& f = rptItem.FooterRecords().Add();
  // The footer gets a cell for each column, blank ones included, because a total lands under its
  // column by position alone.
  for (int c = 0; c < kCols; ++c) {
    ui::ReportRecordItem& it = f.AddItem();
    const double v = c == kColProduced ? produced : c == kColConsumed ? consumed : share;
    if (c == kColProduced || c == kColConsumed || c == kColShare)
      it.SetCaption(vb::Format(vb::Variant(v), "#,##0.000#"));
  }
  rptItem.SetShowFooterRows(true);
  rptItem.Populate();
}

void frmOP_Complemento_Desvio::cmdPesquisar_Click() {
  // Tests the description because perProduto_Search empties it when the code matches nothing, so a
  // mistyped code is refused here too.
  if (vb::Trim(perProduto.Description()).empty()) {
    warn("Selecione a matéria-priam primeiro.");
    return;
  }
  ui::BusyPointer busy;
  rows_ = deviation::postings(conn(), product_, dtpInicio.Date(), dtpFim.Date());
  // One zero for each posting lets fill_grid index shares_ before any apportioning has been made.
  shares_.assign(rows_.size(), 0);
  fill_grid();
}

void frmOP_Complemento_Desvio::cmdRatear_Click() {
  // The zero test and the apportioning use the same reduced value, so an amount that taken2 brings
  // down to zero is refused as well.
  const double amount = taken2(txtQtde.Value());
  if (amount == 0) {
    warn("Quantidade inválida");
    return;
  }
  shares_ = deviation::apportion(rows_, amount);
  fill_grid();
  cmdProcessar.SetEnabled(true);
}

void frmOP_Complemento_Desvio::cmdProcessar_Click() {
  // Issuing stock for production needs the right to change this screen's movements.
  if (!Cls_Security().rights_on_form("frmOP_Complemento_Desvio", Session().UserKey).Edicao) {
    warn("Seu usuário não possui permissão para complementar desvios de consumo.");
    return;
  }
  if (ui::MsgBox("Confirma complemento de saída da matéria-prima?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  // Disabled before the work starts so that a second click cannot issue the same shares again.
  // After a failure it stays disabled, and a new attempt has to go through cmdRatear_Click.
  cmdProcessar.SetEnabled(false);
  deviation::Run run;
  run.product = product_;
  run.rows = rows_;
  run.shares = shares_;
  run.edit_existing = chkEditar.Value() == ui::vbChecked;
  // The replay starts one day before the period: with a start of 10 March it is 9 March.
  run.replay_from = vb::DateAdd("d", -1, dtpInicio.Date());
  Marn_Generic::BeginWork("Aguarde...");
  deviation::RunOutcome outcome = deviation::RunOutcome::Failed;
  try {
    outcome = deviation::process(conn(), run);
  } catch (const std::exception&) {
    // The exception becomes an outcome here so that EndWork below is reached on failure as on
    // success.
    outcome = deviation::RunOutcome::Failed;
  }
  Marn_Generic::EndWork();
  if (outcome != deviation::RunOutcome::Done) {
    warn("Ocorreu um erro ao movimentar o item.");
    return;
  }
  ui::MsgBox("Processo concluído com sucesso!", ui::vbInformation, core::kAppTitle);
  // Reads the postings again after the run and sets the shares back to zero, so the amounts just
  // issued do not remain on screen as if still pending.
  cmdPesquisar_Click();
}

}  // namespace production
