// Loading a saved budget or order into the form: the header and its parties, then the lines,
// installments and participants, each grid from one query, and the final state of the buttons.
#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "core/data/recordset_fields.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/nota_fiscal_product_history.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/sell_orders/sell_order_records.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

// Reads the header's columns by their suffix: `_cust_fkey` is sebu_cust_fkey or vivi_cust_fkey.
struct HeaderReader {
  // A reference, not a copy: the recordset must outlive the reader. load_header declares both as
  // locals, the recordset first, which guarantees it.
  const db::Recordset& rs;
  // The column prefix without its underscore, because every suffix passed in begins with one:
  // "sebu" and "_pkey" make sebu_pkey.
  std::string h;
  std::string text(std::string_view suffix) const {
    return core::trimmed(rs, h + std::string(suffix));
  }
  // The raw value, for columns where null has its own meaning, such as the currency or the issue
  // date. text() and number() would hide the difference.
  db::Value value(std::string_view suffix) const {
    return rs.Fields(h + std::string(suffix)).Value();
  }
  // Null and empty count as 0, so an amount that was not stored is shown as zero instead of
  // raising a conversion error.
  double number(std::string_view suffix) const {
    const db::Value v = value(suffix);
    return v.is_null() || v.is_empty() ? 0 : v.to_double();
  }
  bool flag(std::string_view suffix) const { return core::flag(rs, h + std::string(suffix)); }
};

// The code a field shows for a stored key: the key without its company prefix (2 characters)
// or company and branch prefix (5).
std::string code_of(const std::string& key, size_t prefix) {
  // With a prefix of 2 the key "01000123" gives "000123". A key no longer than its prefix gives an
  // empty code, which fill_code takes as "none"; the length test also keeps substr from throwing
  // on a shorter key.
  return key.size() > prefix ? key.substr(prefix) : std::string();
}

// The code has to be set before the look-up is raised, since the look-up works from it. An empty
// code raises none and clears the description, so the party of a document shown earlier does not
// linger.
void fill_code(ui::CodeDescription& field, const std::string& code) {
  field.SetCode(code);
  if (code.empty()) {
    field.SetDescription("");
    return;
  }
  field.RaiseLookup(ui::kLookupCode);
}

// The user's key and the name the header row read for it.
std::string user_caption(const std::string& key, const std::string& name) {
  if (key.empty()) return "DESCOHECIDO!";
  return key + " - " + name;
}

}  // namespace

// The steps depend on each other. The header supplies the branch, customer and movement by which
// the lines are read; the lines supply the totals; the totals supply the installment amounts. The
// result is false on both exits, so it does not tell whether the document was found.
bool frmPedVenda::VoqLoad(const std::string& key, bool /*unused*/) {
  ui::BusyPointer busy;
  // The header, the items' taxes and the totals read a few dozen settings: one read of them all.
  Marn_Generic::SettingsSnapshot settings;
  // The flag does double duty: it marks the load as running, and load_header clears it when the
  // key has no row, which the test two lines below relies on. finish_load clears it at the end of
  // a normal load.
  bLoading = true;
  load_header(key);
  if (!bLoading) return false;  // no such document
  // load_items fills these lists along with the lines, so the customer, installments, participants
  // and receivables are valid from that call on, not before.
  oe::DocumentLists lists;
  const auto product_facts = load_items(key, lists);
  // Runs ahead of the installments because their amounts are percentages of the total. The product
  // facts gathered with the lines and the customer already read are handed over for reuse.
  CalculaTotais(false, product_facts, &lists.customer);
  load_installments(lists.installments);
  load_participants(lists.participants);
  installation_loaded(CurrentKey());
  finish_load(lists.receivables);
  // Comes last, so that the state remembered is the form as all the steps above have left it.
  remember_saved_state();
  return false;
}

// Reads the single header row and spreads it over the form's pages. The branch goes first because
// the series and movement are searched in lists that belong to it, and the sellers' commission
// rates go after the sellers' look-ups. Columns with a shared suffix are read through
// HeaderReader; those that differ between budgets and orders are named in full.
void frmPedVenda::load_header(const std::string& key) {
  const oe::DocumentTables& t = oe::tables_of(TipoDocumento());
  const bool budget = lTipoDocumento == 1;
  // Linked service orders are read for orders alone; a budget skips the query.
  if (!budget) colOS_Vinculadas = oe::linked_service_orders(key);
  db::Recordset rs = oe::header_row(lTipoDocumento, key);
  // Clearing the flag is how VoqLoad learns that the document does not exist. No key or field has
  // been changed at this point.
  if (rs.EOF_()) {
    bLoading = false;
    return;
  }
  const HeaderReader h{rs, std::string(t.h)};
  SetCurrentKey(h.text("_pkey"));
  edit_stamp_ = h.value("_edit_stamp").to_long();
  txtCodigo.SetText(h.text("_docu_numb"));
  panCodigo.SetCaption(txtCodigo.Text());
  // A null issue date leaves the picker at the value it had.
  if (!h.value("_regi_date").is_null()) dtpEmissao.SetValue(h.value("_regi_date").to_date());
  const std::string site = h.text("_site");
  const bool other_branch = site_code() != site;
  if (other_branch) {
    // Clearing the selection first means that a branch missing from the list ends as no selection,
    // not as the branch shown before.
    cboFilial.SetListIndex(-1);
    for (int i = 0; i < cboFilial.ListCount(); ++i) {
      if (cboFilial.ItemKey(i) == site) {
        cboFilial.SetListIndex(i);
        break;
      }
    }
  }
  // The branch's lists are refilled only for another branch than the one they list.
  if (other_branch || cboSerie.ListCount() == 0) cboFilial_Click();
  // The branch of a saved document cannot be switched on the form.
  cboFilial.SetEnabled(false);

  const std::string series = h.text("_seri");
  bool found = false;
  // Each entry is selected before it is tested, so the loop stops with the match already selected.
  // The comparison takes the first character of both: a stored series "1" matches an entry whose
  // text begins with 1.
  for (int i = 0; i < cboSerie.ListCount() && !found; ++i) {
    cboSerie.SetListIndex(i);
    found = vb::Left(cboSerie.List(i), 1) == vb::Left(series, 1);
  }
  if (!found)
    ui::MsgBox("ATENÇÃO!! A Série do pedido não foi encontrada! Contacte o suporte técnico.",
               ui::vbOKOnly | ui::vbExclamation, kTitle);
  const std::string movement = h.text("_moty_fkey");
  found = false;
  // The same search as for the series, but on the entry's whole key instead of the start of its
  // text.
  for (int i = 0; i < cboTipoMovimento.ListCount() && !found; ++i) {
    cboTipoMovimento.SetListIndex(i);
    found = cboTipoMovimento.ItemKey(i) == movement;
  }
  if (!found)
    ui::MsgBox(
        "ATENÇÃO!! O Tipo de Movimento do pedido não foi encontrado! Contacte o suporte "
        "téncico.",
        ui::vbOKOnly | ui::vbExclamation, kTitle);

  // Customer, installment condition and carrier keys carry the 2-character company prefix; sellers
  // and the cash flow account carry company and branch, 5 characters.
  fill_code(perCustomer, code_of(h.text("_cust_fkey"), 2));
  const std::string currency = h.text("_mone_fkey");
  // The presence of a currency is what marks the document as priced in foreign money. The entry is
  // then found by the first three characters, the length of a currency code such as USD.
  if (!h.value("_mone_fkey").is_null()) {
    chkExportacao.SetValue(1);
    for (int i = 0; i < cboMonetary.ListCount(); ++i) {
      if (vb::Left(cboMonetary.List(i), 3) == vb::Left(currency, 3)) {
        cboMonetary.SetListIndex(i);
        break;
      }
    }
  }
  if (budget) {
    txtValidade.SetText(h.text("_validade"));
    // A budget that already has a next revision is closed to changes: it can be neither revised
    // again from here nor updated.
    if (!h.text("_revisao_proxima").empty()) {
      cmdRevision.SetVisible(false);
      SetUpdatable(false);
    }
  }
  txtDespAcess.SetText(vb::Format(h.number("_desp_acce"), "Standard"));
  txtValor_Seguro.SetText(vb::Format(h.number("_seguro_valo"), "Standard"));
  txtFrete.SetText(vb::Format(h.number("_carr_valo"), "Standard"));
  txtValor_Desconto.SetText(vb::Format(h.number("_disc_valo"), "Standard"));
  // The sellers' rates are the document's own, set below: the look-ups do not read the
  // registers' rates meanwhile.
  struct RatesFromHeader {
    // A reference to the form's own flag, so the constructor and destructor switch the member
    // itself. If a look-up throws, the destructor still turns it off and later seller changes read
    // the registers again.
    bool& on;
    explicit RatesFromHeader(bool& flag) : on(flag) { on = true; }
    ~RatesFromHeader() { on = false; }
  } rates_from_header(bSeller_Rates_From_Header);
  fill_code(perSeller_1, code_of(h.text("_sell_fkey"), 5));
  fill_code(perSeller_2, code_of(h.text("_sell2_fkey"), 5));
  const std::string condition = h.text("_tall_fkey");
  if (!condition.empty()) {
    // The click handler is called explicitly so that the form is in the right mode before the
    // condition's code goes in. The field is enabled afterwards, and stays disabled on a read-only
    // form.
    optDET_Cond_Predefinida.SetValue(true);
    optDET_Cond_Predefinida_Click();
    fill_code(perInstallmenting, code_of(condition, 2));
    perInstallmenting.SetEnabled(!bReadOnly);
  } else {
    optDET_Cond_Customizada.SetValue(true);
    optDET_Cond_Customizada_Click();
    perInstallmenting.SetEnabled(false);
  }
  fill_code(perCarrier, code_of(h.text("_carr_fkey"), 2));
  const std::string paid = h.text("_carr_paid");
  // The position in this array is the position in the combo: "D" selects entry 1, provided the
  // list has at least two. It must follow the order of the combo's first six entries.
  static constexpr const char* kModes[] = {"E", "D", "T", "3", "4", "S"};
  cboModalidade_Frete.SetListIndex(-1);
  for (int i = 0; i < 6; ++i)
    if (paid == kModes[i] && i < cboModalidade_Frete.ListCount())
      cboModalidade_Frete.SetListIndex(i);
  // For a value outside the array, or a list too short for it, the entry is found by its own text:
  // its first two characters, trimmed, must equal the stored mode. An empty mode leaves nothing
  // selected.
  if (cboModalidade_Frete.ListIndex() < 0) {
    for (int i = 0; i < cboModalidade_Frete.ListCount(); ++i) {
      if (!paid.empty() && vb::Trim(vb::Left(cboModalidade_Frete.List(i), 2)) == paid) {
        cboModalidade_Frete.SetListIndex(i);
        break;
      }
    }
  }
  // Entry 0 stands for no profile and is the default, so the search starts at 1. The id sits in
  // the last 10 characters of the entry's text: one ending in eight spaces and "12" matches the
  // stored id "12".
  const std::string profile = h.text("_ptran_id");
  cboPerfil_Transporte.SetListIndex(cboPerfil_Transporte.ListCount() > 0 ? 0 : -1);
  for (int i = 1; i < cboPerfil_Transporte.ListCount(); ++i)
    if (!profile.empty() && vb::Trim(vb::Right(cboPerfil_Transporte.List(i), 10)) == profile)
      cboPerfil_Transporte.SetListIndex(i);
  // Tab characters stored with the numbers are removed before the text reaches the masked field.
  for (const auto& [box, suffix] : std::initializer_list<std::pair<ui::MaskedEdit*, const char*>>{
           {&mskDocu_01, "_carr_docu_01"}, {&mskDocu_02, "_carr_docu_02"}})
    Voq_Proc::SetMaskText(*box, vb::Replace(h.text(suffix), "\t", ""));
  for (const auto& [field, suffix] : std::initializer_list<std::pair<ui::TextBox*, const char*>>{
           {&txtCarr_Endereco, "_carr_adrr"},
           {&txtCarr_Numb, "_carr_numb"},
           {&txtCarr_Complemento, "_carr_comp"},
           {&txtCarr_Bairro, "_carr_neib"},
           {&txtCarr_CEP, "_carr_zip"},
           {&txtCarr_Cidade, "_carr_city"},
           {&txtCarr_Placa, "_carr_placa"},
           {&txtCarr_Especie, "_carr_espe"},
           {&txtCarr_Marca, "_carr_marc"},
           {&txtCarr_Numeros, "_carr_nume"},
           {&txtFreteMemo, "_carr_memo"}})
    field->SetText(h.text(suffix));
  // "General Number" adds no thousands separator or padding: 12.5 stays with one decimal, where
  // "Standard" would show two.
  txtCarr_Qtde.SetText(vb::Format(h.number("_carr_qty"), "General Number"));
  txtCarr_PesoBruto.SetText(vb::Format(h.number("_carr_peso_brut"), "General Number"));
  txtCarr_PesoLiquido.SetText(vb::Format(h.number("_carr_peso_liqu"), "General Number"));
  for (const auto& [states, suffix] : std::initializer_list<std::pair<ui::ComboBox*, const char*>>{
           {&cboCarr_Placa_UF, "_carr_placa_uf"}, {&cboCarr_UF, "_carr_stat"}}) {
    // Starting from no selection makes an empty or unknown state end as none. The stored text is
    // upper-cased before the comparison, so the list's entries must be in capitals.
    states->SetListIndex(-1);
    const std::string uf = vb::UCase(h.text(suffix));
    for (int n = 0; n < states->ListCount(); ++n)
      if (!uf.empty() && states->List(n) == uf) states->SetListIndex(n);
  }
  txtContatos.SetText(h.text("_contato_cliente"));
  // The names come from columns joined to the header row, which lack the document's prefix and so
  // are read by their full name.
  panCuse_Fkey.SetCaption(user_caption(h.text("_cuse_fkey"), core::trimmed(rs, "entry_user_name")));
  panOwner_Cuse_Fkey.SetCaption(
      user_caption(h.text("_owne_cuse_fkey"), core::trimmed(rs, "entry_owner_name")));
  txtMemo_ICMS.SetText(h.text("_memo_icms"));
  txtMemo_IPI.SetText(h.text("_memo_ipi"));
  txtPrazoEntrega.SetText(h.text("_prazo_entrega"));
  txtMemo.SetText(h.text("_memo"));
  txtMemo_Interno.SetText(core::text_of(rs, h.h + "_memo_interno"));
  txtEmbalagem.SetText(h.text("_embalagem"));
  txtGarantia.SetText(h.text("_garantia"));
  chkICMS_Incluso.SetValue(h.flag("_print_icms_incluso") ? 1 : 0);
  chkIPI_Incluso.SetValue(h.flag("_print_ipi_incluso") ? 1 : 0);
  // Here the two document types differ in more than the prefix, so a shared suffix would not work.
  txtOrcamento_Referente.SetText(core::text_of(rs, budget ? "sebu_orca_refe" : "vivi_pedi_refe"));
  if (budget) cboDET_Condicao_Personalizada.SetText(core::text_of(rs, "sebu_nome_pgto"));
  txtDeli_Adrr.SetText(h.text("_cust_deli_adrr"));
  txtDeli_Numb.SetText(h.text("_cust_deli_numb"));
  txtDeli_Comp.SetText(h.text("_cust_deli_comp"));
  txtDeli_Zip.SetText(h.text("_cust_deli_zip"));
  txtDeli_Neib.SetText(h.text("_cust_deli_neib"));
  txtDeli_City.SetText(h.text("_cust_deli_city"));
  txtDeli_Coun.SetText(h.text("_cust_deli_coun"));
  const std::string state = vb::UCase(h.text("_cust_deli_stat"));
  for (int i = 0; i < cboStat.ListCount(); ++i)
    if (cboStat.List(i) == state) cboStat.SetListIndex(i);
  fill_code(perSeller_3, code_of(h.text("_sell3_fkey"), 5));
  fill_code(perSeller_4, code_of(h.text("_sell4_fkey"), 5));
  // Written after all four sellers have been looked up, so that the rates left in the boxes are
  // the ones saved with the document.
  for (const auto& [field, suffix] : std::initializer_list<std::pair<ui::TextBox*, const char*>>{
           {&txtComissao_V1_Perc, "_sell_1_comissao_perc"},
           {&txtComissao_V2_Perc, "_sell_2_comissao_perc"},
           {&txtComissao_V3_Perc, "_sell_3_comissao_perc"},
           {&txtComissao_V4_Perc, "_sell_4_comissao_perc"}})
    field->SetText(vb::Format(read_number(h.value(suffix).text_or_empty()), "General Number"));
  // Turned off as soon as the rates are in, not at the end of the method. The destructor will turn
  // it off a second time, which changes nothing.
  rates_from_header.on = false;
  // Kept aside for now: whether these amounts are shown depends on the first line's exchange rate,
  // which load_items reads later.
  dFrete_Estrangeiro_Lido = h.number("_carr_valo_moeda_estrangeira");
  dDespAcess_Estrangeiro_Lido = h.number("_desp_acce_moeda_estrangeira");
  fill_code(perFluxoCaixa, code_of(h.text("_cafl_fkey"), 5));
  // The beneficiary's key is shown whole, with no prefix to cut.
  fill_code(perBeneficiario, h.text("_pobe_fkey"));
  // The channel and the order type as the document was saved ("<SEM ...>" for none).
  const std::string channel = h.text("_cana_fkey");
  // Entry 0 is "none" again. The channel is compared by the first three characters of the entry,
  // while the order type below is found by the last ten.
  cboCanal.SetListIndex(cboCanal.ListCount() > 0 ? 0 : -1);
  for (int i = 1; i < cboCanal.ListCount(); ++i)
    if (!channel.empty() && vb::Left(cboCanal.List(i), 3) == vb::Left(channel, 3))
      cboCanal.SetListIndex(i);
  const std::string order_type = h.text("_sopo_fkey");
  cboTipoPedido.SetListIndex(cboTipoPedido.ListCount() > 0 ? 0 : -1);
  for (int i = 1; i < cboTipoPedido.ListCount(); ++i)
    if (!order_type.empty() && vb::Trim(vb::Right(cboTipoPedido.List(i), 10)) == order_type)
      cboTipoPedido.SetListIndex(i);
  // Emptied before the test, so that a budget, or an order without a scheduled date, does not
  // inherit the values of an order loaded earlier on the same form.
  sCertificado_Lido.clear();
  dtFaturamento_Programado_Lido.reset();
  if (!budget) {
    sCertificado_Lido = h.text("_certificado");
    const db::Value scheduled = h.value("_data_fat_programado");
    if (!scheduled.is_null()) dtFaturamento_Programado_Lido = scheduled.to_date();
  }
  if (!budget) {
    // The sync state, origin budget and export data exist for orders alone and are taken from the
    // header's row, with their columns named in full.
    loaded_sync_ = oe::sync_state_of(rs);
    txtOrcamento_Origem.SetText(oe::origin_budget_number(rs.Fields("vivi_sebu_id").Value()));
    load_export(rs);
  }
}

// The order's export data, read with its row; an order without it leaves the page as it was.
void frmPedVenda::load_export(const db::Recordset& rs) {
  // The export record's own link to the order is null when the header row found no such record.
  if (rs.Fields("seloe_vivi_fkey").Value().is_null()) return;
  const std::string kind = core::trimmed(rs, "seloe_tipo_transporte");
  // The first entry is the default when the stored kind matches none. A match needs the entry's
  // first character to equal the whole stored text.
  if (cboTipo_Transporte.ListCount() > 0) cboTipo_Transporte.SetListIndex(0);
  for (int i = 0; i < cboTipo_Transporte.ListCount(); ++i) {
    if (vb::Left(cboTipo_Transporte.List(i), 1) == kind) {
      cboTipo_Transporte.SetListIndex(i);
      break;
    }
  }
  for (const auto& [picker, column] :
       std::initializer_list<std::pair<ui::DatePicker*, const char*>>{
           {&dtpData_Partida, "seloe_data_partida"},
           {&dtpData_Chegada, "seloe_data_chegada"},
           {&dtpData_Invoice, "seloe_data_invoice"}}) {
    // An empty value shows as an unticked picker, which lay_out allows by giving these three
    // pickers a check box.
    const db::Value d = rs.Fields(column).Value();
    // The stored 1900-01-01 stands for no date.
    if (d.is_null() || d.is_empty() || d.to_date() == sales::no_date())
      picker->SetValue(std::nullopt);
    else
      picker->SetValue(d.to_date());
  }
  // Pairs are needed because some columns do not follow their field's name: the claims policy is
  // stored as seloe_obs_politica_reclamacao and the payment instructions as
  // seloe_obs_transf_pagamento.
  for (const auto& [field, column] : std::initializer_list<std::pair<ui::TextBox*, const char*>>{
           {&txtTipo_Transporte, "seloe_tipo_transporte_nome"},
           {&txtAviso_Embarque, "seloe_aviso_embarque"},
           {&txtEmbarque_Origem, "seloe_embarque_origem"},
           {&txtEmbarque_Destino, "seloe_embarque_destino"},
           {&txtEmbarque_Navio, "seloe_embarque_navio"},
           {&txtObs_Condicoes_Adicionais, "seloe_obs_condicoes_adicionais"},
           {&txtObs_Condicoes_Pagamento, "seloe_obs_condicoes_pagamento"},
           {&txtObs_Politica_Reinvindicacao, "seloe_obs_politica_reclamacao"},
           {&txtObs_Instrucoes_Pagamento, "seloe_obs_transf_pagamento"}})
    field->SetText(core::trimmed(rs, column));
}

// Entry n is extension number n + 1 and belongs in column Joke01 + n. The texts are fixed literals
// for a reason: load_items remembers column positions by the pointer, not by the characters, so a
// suffix assembled anew for each row would miss the remembered position or hit a wrong one.
constexpr const char* kJokeSuffixes[20] = {
    "_joke_numeric_01", "_joke_numeric_02", "_joke_numeric_03", "_joke_numeric_04",
    "_joke_numeric_05", "_joke_numeric_06", "_joke_numeric_07", "_joke_numeric_08",
    "_joke_numeric_09", "_joke_numeric_10", "_joke_numeric_11", "_joke_numeric_12",
    "_joke_numeric_13", "_joke_numeric_14", "_joke_numeric_15", "_joke_numeric_16",
    "_joke_numeric_17", "_joke_numeric_18", "_joke_numeric_19", "_joke_numeric_20"};

// Fills the grid while the query's rows arrive and returns the product facts collected on the way
// for the totals. The movement, customer and branch must already be on the form, since the query
// and the facts are keyed by them.
std::shared_ptr<fiscal::nf::ProductFiscalCache> frmPedVenda::load_items(const std::string& key,
                                                                        oe::DocumentLists& lists) {
  const oe::DocumentTables& t = oe::tables_of(lTipoDocumento);
  const bool budget = lTipoDocumento == 1;
  // Without this a second load would append its lines to those of the document shown before.
  rptItens.Records().DeleteAll();
  // The lines' products come with them: the totals then read only their fiscal histories.
  auto product_facts = oe::product_facts(movement_key(), {});
  std::vector<int> product_columns;
  bool first_row = true;
  // The columns are found by name once, on the first row; the rows are then read by position.
  std::unordered_map<const char*, int> positions;
  std::vector<std::string> names;  // the result's column names in lower case, made once
  // Finds a column by name and returns -1 when there is none. The names are kept in lower case, so
  // the name asked for must be in lower case too.
  const auto position = [&](const db::Recordset& rs, std::string_view name) {
    if (names.empty())
      for (int n = 0; n < rs.field_count(); ++n) names.push_back(vb::LCase(rs.Fields(n).Name()));
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
  };
  const std::string i = t.i;
  // The readers below take their row through this pointer, so they work just inside fill_row,
  // which sets it first.
  const db::Recordset* at = nullptr;  // the row being filled
  const auto f = [&](const char* suffix) {
    const db::Recordset& rs = *at;
    // A suffix seen for the first time is inserted with -1 and then looked up; on later rows the
    // insertion does nothing and the stored position is used. The map compares addresses, so every
    // suffix must be a literal or a static array entry.
    auto [it, added] = positions.try_emplace(suffix, -1);
    if (added) it->second = position(rs, vb::LCase(i + suffix));
    // A column the table lacks raises the recordset's own error.
    return it->second < 0 ? rs.Fields(i + suffix).Value() : rs.value(it->second);
  };
  // The joined columns (the customer's reference, the warehouse, the service flag), found once.
  int cust_ref = -1, almx_name = -1, svc = -1;
  // The caller's variable doubles as the cache: -1 means not found yet, and the first successful
  // search writes the position into it.
  const auto joined = [&](const db::Recordset& rs, int& at_column, const char* name) {
    if (at_column < 0) {
      at_column = position(rs, name);
      if (at_column < 0) return rs.Fields(name).Value();  // raises the recordset's own error
    }
    return rs.value(at_column);
  };
  const auto txt = [&](const char* suffix) { return vb::Trim(f(suffix).text_or_empty()); };
  const auto num = [&](const char* suffix) {
    const db::Value v = f(suffix);
    return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
  };
  // One mark per extension number, set by any line with a positive value; the columns are made
  // visible from it after the last line.
  std::vector<bool> joke_shown(20, false);
  vb::FormatCache texts;
  // Most spare numbers and every apportioned amount start at zero: their text is made once.
  const std::string zero_joke = vb::Format(0.0, kPriceFormat);
  const std::string zero_currency = vb::Format(0L, "Currency");
  // Each line fills its grid row as it arrives, while the server makes the next ones.
  const auto fill_row = [&](const db::Recordset& rs) {
    at = &rs;
    if (first_row) product_columns = fiscal::nf::ProductFiscalCache::column_positions(rs);
    first_row = false;
    ui::ReportRecord& r = rptItens.Records().Add();
    const double unit = read_number(f("_unit_pric").text_or_empty());
    const double orig = num("_orig_pric");
    // The product is turned into its two-decimal text and read back, so the subtotal is the amount
    // as displayed: 3 units at 1.234 give 3.702 and are kept as 3.70. The quantity is _qty_total,
    // not the _qty shown in the quantity cell.
    const vb::Currency total = vb::Currency::from_double(
        read_number(vb::Format(num("_qty_total") * num("_unit_pric"), "Standard")));
    set_cell(texts, r, item_col::Codigo, vb::UCase(txt("_prod_bar__code")));
    set_cell(texts, r, item_col::RefCliente,
             vb::Trim(joined(rs, cust_ref, "cust_ref").text_or_empty()));
    set_cell(texts, r, item_col::Produto, txt("_prod_desc"));
    set_cell(texts, r, item_col::UN, txt("_prod_unit"));
    set_cell(texts, r, item_col::Qtde, num("_qty"), kQtyFormat);
    // The cell holds the quantity already used up: converted into orders for a budget, invoiced
    // for an order. The cancelled quantity is an order's column, so a budget gets 0 without
    // reading it.
    set_cell(texts, r, item_col::Convertido, budget ? num("_qty_converted") : num("_qty_faturado"),
             kQtyFormat);
    set_cell(texts, r, item_col::Cancelado, budget ? 0.0 : num("_qty_cancelado"), kQtyFormat);
    set_cell(texts, r, item_col::PrecoMoeda, num("_preco_moeda_estrangeira"), kForeignPriceFormat);
    set_cell(texts, r, item_col::Cotacao, txt("_cotacao_moeda"));
    set_cell(texts, r, item_col::PrecoLista, num("_prod_sell_price"), kPriceFormat);
    // The discount is worked out, not stored: an original price of 200 and a unit price of 150
    // give (1 - 150 / 200) * 100 = 25. A line without an original price gets 0, which avoids a
    // division by zero.
    set_cell(texts, r, item_col::Desconto,
             orig > 0 ? (1 - vb::Currency::from_double(unit).to_double() /
                                 vb::Currency::from_double(orig).to_double()) *
                            100
                      : 0.0,
             "Standard");
    set_cell(texts, r, item_col::Unitario, unit, kPriceFormat);
    set_cell(texts, r, item_col::SubTotal, total, "Standard");
    set_cell(texts, r, item_col::ICMS, num("_perc_icms"), "Standard");
    set_cell(texts, r, item_col::BaseICMS, num("_perc_icms_base"), "Standard");
    set_cell(texts, r, item_col::IVA, num("_perc_iva"), "Standard");
    set_cell(texts, r, item_col::BaseST, num("_icms_valor_base_st"), "Standard");
    set_cell(texts, r, item_col::ValorST, num("_icms_valor_st"), "Standard");
    set_cell(texts, r, item_col::IPI, num("_perc_ipi"), "Standard");
    // A subtotal of 200.00 with an IPI of 10 gives 220.00 here.
    set_cell(texts, r, item_col::TotalComImpostos, total.to_double() * (1 + num("_perc_ipi") / 100),
             "Standard");
    // The same cell holds a number of days on a budget and a date on an order, so code reading it
    // has to know the document type. A null date leaves it empty.
    if (budget) {
      set_cell(texts, r, item_col::Entrega, static_cast<long>(num("_deli_days")), "0");
    } else {
      const db::Value d = f("_deli_date");
      set_cell(texts, r, item_col::Entrega, d.is_null() ? db::Value() : db::Value(d.to_date()),
               "dd/MM/yyyy");
    }
    set_cell(texts, r, item_col::PedCliente, txt("_cust_invo"));
    set_cell(texts, r, item_col::ItemPC, f("_num_item_pc").text_or_empty());
    set_cell(texts, r, item_col::Memo, txt("_memo"));
    set_cell(texts, r, item_col::MemoEmbalagem, txt("_embalagem"));
    set_cell(texts, r, item_col::DescTecnica, txt("_prod_desc_tecn"));
    set_cell(texts, r, item_col::Almoxarifado,
             vb::Trim(joined(rs, almx_name, "almx_name").text_or_empty()));
    // The apportioned amounts are not read from the row; they start at zero. The ready-made
    // caption goes on after the value, because setting the cell also sets its text.
    for (int c = 27; c <= 34; ++c) {
      set_cell(texts, r, c, 0L);
      r.Item(c).SetCaption(zero_currency);
    }
    set_cell(texts, r, item_col::Projeto, txt("_proj_id"));
    const std::string product = txt("_prod_fkey");
    set_cell(texts, r, item_col::ProdKey, product);
    // The row joined the product by the stored key; the totals look it up by the key trimmed.
    if (f("_prod_fkey").text_or_empty() == product)
      product_facts->put_columns(product, rs, product_columns);
    set_cell(texts, r, item_col::ItemKey, f("_pkey").text_or_empty());
    set_cell(texts, r, item_col::Composicao, std::string());
    set_cell(texts, r, item_col::ListaPreco, f("_pric_list").text_or_empty());
    set_cell(texts, r, item_col::FichaTecnica, std::string());
    const db::Value service = joined(rs, svc, "svc");
    // Null, empty and zero all mean a product; any other number marks a service. The cell keeps
    // the answer as the text "1" or "0".
    const bool is_service = !service.is_null() && !service.is_empty() && service.to_long() != 0;
    set_cell(texts, r, item_col::Servico, is_service ? std::string("1") : std::string("0"));
    set_cell(texts, r, item_col::AlmxKey, f("_almx_fkey").text_or_empty());
    set_cell(texts, r, item_col::KitPai, f("_explosao_pai_prod_fkey").text_or_empty());
    set_cell(texts, r, item_col::KitChave, f("_explosao_chave").text_or_empty());
    set_cell(texts, r, item_col::KitPaiQtde, f("_explosao_pai_qtde").text_or_empty());
    for (int n = 0; n < 20; ++n) {
      const double j = num(kJokeSuffixes[n]);
      // Zero is the common case and reuses the text made before the loop; other values are
      // formatted one by one. The number goes into the cell either way, even when its column stays
      // hidden.
      if (j == 0) {
        set_cell(texts, r, item_col::Joke01 + n, j);
        r.Item(item_col::Joke01 + n).SetCaption(zero_joke);
      } else {
        set_cell(texts, r, item_col::Joke01 + n, j, kPriceFormat);
      }
      if (j > 0) joke_shown[n] = true;
    }
  };
  // The one query behind the grid: it calls fill_row for each line and fills the lists VoqLoad
  // uses next. fill_row works on this method's locals by reference, so it must not be kept beyond
  // this call.
  oe::item_rows(lTipoDocumento, key, customer_key(), site_code(), fill_row, lists);
  // Done after the rows because one line with a positive value is enough to show the column for
  // the whole grid.
  for (int n = 0; n < 20; ++n)
    if (joke_shown[n]) rptItens.Columns().Find(item_col::Joke01 + n)->SetVisible(true);
  rptItens.Populate();
  // The freight and expenses in the currency, with the rate of the first line.
  if (rptItens.Records().Count() > 0) {
    const ui::ReportRecord& first = rptItens.Records().Record(0);
    // A rate above zero on the first line means that the document was priced in a foreign
    // currency; otherwise these boxes are left alone.
    if (number(first, item_col::Cotacao) > 0) {
      txtFrete_Estrangeiro.SetText(vb::Format(dFrete_Estrangeiro_Lido, "Standard"));
      txtDespAcess_Estrangeiro.SetText(vb::Format(dDespAcess_Estrangeiro_Lido, "Standard"));
      txtCotacao_Moeda.SetText(text(first, item_col::Cotacao));
    }
  }
  return product_facts;
}

// What is saved is each installment's days and percentage, so dates and amounts are worked out
// again: with a total of 1,000.00, a row of 30 days and 50 percent becomes 500.00 due 30 days from
// today. The current total is used, hence the call after CalculaTotais.
void frmPedVenda::load_installments(const std::vector<oe::LoadedInstallment>& rows) {
  cmdDuplicatas_Clear_Click();
  const vb::Currency total = Total_Geral();
  // Read once, so that all rows count from the same day even if the load runs past midnight.
  const vb::DateTime today = vb::Date();
  for (const oe::LoadedInstallment& i : rows) {
    // Null days count as 0, which makes the installment due today.
    const long days = i.days.is_null() ? 0 : static_cast<long>(i.days.to_double());
    const double perc = read_number(i.percentage);
    add_installment_row(days, vb::DateAdd("d", static_cast<double>(days), today),
                        vb::Currency::from_double(total.to_double() * perc / 100), perc,
                        i.payment_key, i.payment_name);
  }
  rptDuplicatas.Populate();
  // The balance is worked out once, when all the rows are in.
  Calculate_Duplicatas_Saldo();
}

// The grid is set up before rows are added. Columns 0 to 3 show name, condition, commission and
// value; 4 and 5 carry the keys of the participant and the condition, and any code reading the
// grid must use the same positions.
void frmPedVenda::load_participants(const std::vector<oe::LoadedParticipant>& rows) {
  FormataGrid_Profissionais();
  for (const oe::LoadedParticipant& p : rows) {
    ui::ReportRecord& r = rptProfissionais.Records().Add();
    const double commission = read_number(p.commission);
    set_cell(r, 0, p.name);
    set_cell(r, 1, p.condition);
    set_cell(r, 2, commission);
    // The caption alone gets the percent sign; the cell keeps the plain number for later
    // arithmetic.
    r.Item(2).SetCaption(vb::Format(commission, "Standard") + "%");
    set_cell(r, 3, read_number(p.value), "Currency");
    set_cell(r, 4, p.key);
    set_cell(r, 5, p.condition_key);
  }
  rptProfissionais.Populate();
}

// Settles what depends on the whole document: a budget gets its follow-up history, an order its
// receivables, and then the buttons are enabled by rights, settings and position.
void frmPedVenda::finish_load(const std::vector<oe::Receivable>& receivables) {
  if (lTipoDocumento == 1)
    Load_Follow_Up_History();
  else
    Load_Titulos(receivables);
  cmdCRM.SetEnabled(true);
  // Duplicating needs a form that can be updated and is not read-only, and then the setting for
  // the document type: a value of "1" locks it, anything else allows it.
  if (bUpdatable && !bReadOnly) {
    if (lTipoDocumento == 1) {
      cmdDuplicar.SetEnabled(Marn_Generic::GetSetting("SEBU_LOCK_DUPLICACAO") != "1");
      // A budget whose position is closed cannot be revised. The button is just disabled here,
      // while load_header hides it for a budget that already has a next revision.
      if (oe::budget_position_closed(CurrentKey())) cmdRevision.SetEnabled(false);
    } else {
      cmdDuplicar.SetEnabled(Marn_Generic::GetSetting("VIVI_LOCK_DUPLICACAO") != "1");
    }
  } else {
    cmdDuplicar.SetEnabled(false);
  }
  show_sync_state();
  // Cleared at the very end, so that whatever the steps above trigger on the form still sees a
  // load in progress.
  bLoading = false;
}

}  // namespace sales
