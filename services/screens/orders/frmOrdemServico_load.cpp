// Loading a service order into the form, and the header's handlers that loading relies on:
// branch, type, status, customer, object product, vehicles, warranty, movement type.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_data.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/orders/os_sql.h"
#include "services/screens/console/frmOS_Garantia.h"
#include "services/screens/orders/frmOrdemServico.h"

namespace services {

namespace ds = document_store;
using os_sql::conn;

namespace {

// Null or Empty becomes no date, so a column without a value clears its date picker instead of
// reaching CDate.
std::optional<vb::DateTime> date_of(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return vb::CDate(v);
}
// Reads a number column for a numeric box. Null or Empty counts as 0, and further decimals are
// cut, not rounded: 12.349 gives 12.34.
double cut_number(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return 0;
  return vb::truncate_to(vb::CCur(v), 2).to_double();
}
// Selects the entry holding the key. An unknown key leaves the current selection alone, so a
// caller that wants a blank combo on a miss has to set ListIndex to -1 first.
void select_key(ui::ComboBox& combo, const std::string& key) {
  const int at = ui::find_key(combo, key);
  if (at >= 0) combo.SetListIndex(at);
}

}  // namespace

// Shows the stored order with this key. The header goes first because it sets key_ and
// superseded_, which the lists, the locks and the revision button read afterwards. When no order
// is found, the filling is skipped but the totals are still computed for whatever the grids hold.
void frmOrdemServico::VoqLoad(const std::string& key) {
  ui::BusyPointer busy;
  db::Connection& c = conn();
  const ds::StoredOrder o = ds::load_header(c, key);
  if (o.found) {
    // While this flag is up, handlers reached through the filled controls skip what belongs to a
    // user's choice: the suggested problem text, the vehicle's tachograph data and the refusal of
    // the consumer customer.
    loading_ = true;
    load_header(o);
    // Both list loaders query by key_, which load_header has just set.
    load_lists();
    load_side_lists();
    loading_ = false;
  }
  // The totals need the grids filled, so they follow the lists.
  Totalizar_Faturamento();
  Totalizar_Custos();
  if (superseded_) lock_superseded();
  cmdRevision.SetVisible(o.found && Session().DatabaseUpper() == "BRASEVO" && !superseded_);
  // Comes last, so that the state marked as saved is the fully loaded form, totals included.
  if (o.found) unsaved_.mark_saved();
}

// Copies the stored header into the controls and extras_. The sequence matters: some handlers
// refill other controls, so whatever a handler overwrites has to be set after the control that
// triggers it. The key comes before the branch, the type before the status, and the customer
// before the address, contact and vehicle fields.
void frmOrdemServico::load_header(const ds::StoredOrder& o) {
  db::Connection& c = conn();
  const std::string key = o.text("oser_pkey");
  const std::string database = Session().DatabaseUpper();
  // The query for a confirmed appointment runs only when the setting is on. Both save buttons are
  // then disabled, and nothing later in the load enables them again.
  if (Marn_Generic::GetSetting("ERP_OS_SAVE_CONF_LOCK") == "1" &&
      ds::last_appointment_confirmed(c, key)) {
    cmdSalvar0.SetEnabled(false);
    cmdSalvar1.SetEnabled(false);
  }
  const std::string customer = o.text("oser_cust_fkey");
  // 01000000 is the consumer customer: company code 01 followed by customer code 000000. Orders
  // for other customers drop the new-order SMS flag and may be printed.
  if (customer != "01000000") {
    new_order_sms_ = false;
    cmdImprimir.SetEnabled(true);
  }
  tabOS.SetTabVisible(4, true);
  // Must be set before the branch, type and customer below. With a key present, cboFilial_Click
  // returns at once instead of releasing the number and drawing another, and Carregar_Cliente does
  // not replace the order's type with the customer's default.
  key_ = o.text("oser_pkey");
  version_ = o.version;
  const std::string vivi = o.text("oser_vivi_fkey");
  const std::string vivi_number = vivi.empty() ? std::string() : ds::sell_order_number(c, vivi);
  lblPedido_Vinculado.SetCaption(vivi_number.empty() ? std::string()
                                                     : "Ordem de Serviço vinculada ao Pedido de "
                                                       "Venda Nº " +
                                                           vivi_number);
  // Cleared first, so a site that is not in the list shows no branch instead of the one selected
  // before.
  cboFilial.SetListIndex(-1);
  for (int i = 0; i < cboFilial.ListCount(); ++i)
    if (mod_Shared::BranchCodeOf(cboFilial, i) == o.text("oser_site")) {
      cboFilial.SetListIndex(i);
      break;
    }
  // The branch of a stored order is fixed, since its number was drawn for that branch.
  cboFilial.SetEnabled(false);
  txtCodigo.SetText(o.text("oser_docu_numb"));
  SetCaption("Ordem de Serviço: " + txtCodigo.Text());
  if (const auto opening = date_of(o.value("oser_abertura"))) {
    dtpAbertura_Data.SetValue(opening);
    dtpAbertura_Hora.SetValue(opening);
  }
  if (const auto closing = date_of(o.value("oser_encerramento"))) {
    dtpEncerramento_Data.SetValue(closing);
    dtpEncerramento_Hora.SetValue(closing);
  } else {
    dtpEncerramento_Data.SetValue(std::nullopt);
  }
  // Called directly, after either outcome, so that the handler sees the final closing date whether
  // one was stored or the picker was cleared.
  dtpEncerramento_Data_Change();
  const std::pair<ui::ComboBox*, const char*> moty[] = {
      {&cboMoty, "oser_moty_fkey"},
      {&cboMoty_Faturamento_Produto, "oser_faturamento_moty_fkey"},
      {&cboMoty_Faturamento_Servico, "oser_faturamento_serv_moty_fkey"},
      {&cboSerie_Faturamento_Produto, "oser_faturamento_seri_fkey"},
      {&cboSerie_Faturamento_Servico, "oser_faturamento_serv_seri_fkey"}};
  // Empty columns are skipped, which leaves the combo's present selection in place instead of
  // blanking it.
  for (const auto& [combo, column] : moty)
    if (!o.text(column).empty()) select_key(*combo, o.text(column));
  const int issuer = ui::find_key(cboEmployee, o.text("oser_empl_fkey"));
  // The lock applies only if the stored employee is in the list. Otherwise the combo stays as it
  // was, and a setting of 1 cannot freeze it on a wrong entry.
  if (issuer >= 0) {
    cboEmployee.SetListIndex(issuer);
    if (Marn_Generic::GetSetting("ERP_OS_LOCK_EMITIDO") == "1") cboEmployee.SetEnabled(false);
  }
  const int responsible = ui::find_key(cboResponsavel, o.text("oser_responsavel_empl_fkey"));
  if (responsible >= 0) {
    cboResponsavel.SetListIndex(responsible);
    if (Marn_Generic::GetSetting("ERP_OS_LOCK_RESPONSAVEL") == "1")
      cboResponsavel.SetEnabled(false);
  }
  // The type goes before the status because cboOS_Tipo_Click clears the status list, refills it
  // for the type and picks that type's default. The stored status then replaces the default; in
  // the opposite order it would be lost.
  select_key(cboOS_Tipo, o.text("oser_osti_fkey"));
  if (database == "QIX_SOVRENA") cboOS_Tipo.SetEnabled(false);
  select_key(cboOS_Status, o.text("oser_osst_fkey"));
  // No stored defect means the first entry. A stored key missing from the list leaves the
  // selection untouched. The defect cause below follows the same rule.
  if (o.text("oser_ncon_fkey").empty())
    cboDefeito.SetListIndex(0);
  else
    select_key(cboDefeito, o.text("oser_ncon_fkey"));
  if (o.text("oser_cadef_id").empty())
    cboCausa_Defeito.SetListIndex(0);
  else
    select_key(cboCausa_Defeito, o.text("oser_cadef_id"));
  // An order is either for a registered product, shown through its code and a lookup, or for an
  // unregistered one described in free text. The option is set and its click handler run before
  // the fields are filled, so that the fields are written after the handler has done its work.
  if (!o.text("oser_prod_fkey").empty()) {
    optItem_Proprio.SetValue(true);
    optItem_Click();
    perProduto.SetCode(ds::product_by_key(c, o.text("oser_prod_fkey")).code);
    perProduto.RaiseLookup(ui::kLookupCode);
    // The free-text description belongs to the unregistered case, so it is blanked here.
    txtProd_Desc.SetText("");
  } else {
    optItem_Nao_Cadastrado.SetValue(true);
    optItem_Click();
    if (!o.text("oser_prod_desc").empty()) {
      perProduto.ClearField();
      txtProd_Desc.SetText(o.text("oser_prod_desc"));
    }
  }
  txtProduto_Serie.SetText(o.text("oser_prod_seri_numb"));
  txtProduto_Lote.SetText(o.text("oser_prod_lote"));
  txtQtde.SetValue(cut_number(o.value("oser_prod_qtde")));
  // Drops the two-character company code: 01000123 becomes 000123. The lookup puts the session's
  // company code in front again to rebuild the key.
  perCustomer.SetCode(vb::Mid(customer, 3));
  // The lookup ends in Carregar_Cliente, which fills name, address, phones, contacts and vehicles
  // from the customer's registration. It must run before the assignments below, which put the
  // order's own stored values over them.
  perCustomer.RaiseLookup(ui::kLookupCode);
  // A consumer order may still be given a real customer; with another customer the field is
  // locked.
  if (customer != "01000000") perCustomer.SetEnabled(false);
  cmdNovo_Cliente.SetEnabled(false);
  const std::pair<ui::TextBox*, const char*> texts[] = {
      {&txtCust_Endereco, "oser_atend_adrr"},
      {&txtCust_Numero, "oser_atend_numb"},
      {&txtCust_Complemendo, "oser_atend_comp"},
      {&txtCust_Bairro, "oser_atend_neib"},
      {&txtCust_Cidade, "oser_atend_city"},
      {&txtCust_Pais, "oser_atend_coun"},
      {&txtSintoma, "oser_diag_sintoma"},
      {&txtSolucao, "oser_diag_solucao"},
      {&txtMemo, "oser_memo"},
      {&txtCust_Razao_Social, "oser_cust_desc"},
      {&txtCust_Fantasia, "oser_cust_alia"},
      {&txtAssunto, "oser_assunto"},
      {&txtSolicitante, "oser_solicitante"},
      {&txtEmail, "oser_email"},
      {&txtTelefone, "oser_telefone"},
      {&txtCelular, "oser_celular"},
      {&txtMemo_Retirada, "oser_memo_retirada"},
      {&txtExtin_Vivi_Memo_Po, "oser_extin_memo_po"},
      {&txtExtin_Vivi_Memo_Apem, "oser_extin_memo_apem"},
      {&txtExtin_Vivi_Memo_Co2, "oser_extin_memo_co2"},
      {&txtPedidoCliente, "oser_pedido_cliente"},
      {&txtMemo_Custos, "oser_memo_custo"},
      {&txtMemo_Nota_Fiscal, "oser_memo_nf"},
      {&txtCusto_Deslocamento_Outros_Memo, "oser_custo_desloc_outros_memo"},
      {&txtCusto_Deslocamento_Pedagios_Memo, "oser_custo_desloc_pedagios_memo"},
      {&txtCusto_Alimentacao_Memo, "oser_custo_alimentacao_memo"},
      {&txtCusto_Estadia_Memo, "oser_custo_estadia_memo"},
      {&txtCusto_Outros_Memo, "oser_custo_outros_memo"},
      {&txtPonto_Referencia, "oser_ponto_referencia"},
      {&txtReferencia_Fornecedor, "oser_referencia_fornecedor"}};
  // Empty columns are written too, so a value the customer lookup has just filled in is blanked
  // when the order stored none.
  for (const auto& [box, column] : texts) box->SetText(o.text(column));
  txtCust_CEP.SetText(o.text("oser_atend_zip"));
  cboCust_UF.SetText(o.text("oser_atend_stat"));
  cboContato.SetText(o.text("oser_atend_contato"));
  const std::string terms = o.text("oser_tall_fkey");
  // Terms keys also start with the two-character company code. Without terms the code is cleared
  // and no lookup is raised.
  perInstallmenting.SetCode(terms.empty() ? std::string() : vb::Mid(terms, 3));
  if (!terms.empty()) perInstallmenting.RaiseLookup(ui::kLookupCode);
  dtpPrevisao_Atendimento.SetValue(date_of(o.value("oser_previsao_atendimento")));
  // The flag may be stored as 1 or as the word true in any letter case; other values, including an
  // empty one, mean no warranty.
  chkGarantia.SetValue(o.text("oser_garantia") == "1" ||
                               vb::UCase(o.text("oser_garantia")) == "TRUE"
                           ? ui::vbChecked
                           : ui::vbUnchecked);
  // Brings the cost combo in line with the checkbox, including when the value just set equals the
  // one it already had.
  chkGarantia_Aplicar();
  txtOS_Desconto_Geral.SetValue(cut_number(o.value("oser_desconto")));
  txtFat_Desconto_Produto.SetValue(cut_number(o.value("oser_fat_desconto_produto")));
  txtFat_Desconto_Servico.SetValue(cut_number(o.value("oser_fat_desconto_servico")));
  const std::string document = Marn_Generic::OnlyDigits(db::Value(o.text("oser_cust_docu_01")));
  // Repeats the masking done by the customer lookup, this time with the document and service state
  // stored on the order, which may differ from the registration.
  document_mask(o.text("oser_atend_stat"), o.customer_kind, document);
  txtHoras_Previstas.SetValue(cut_number(o.value("oser_horas_previstas")));
  // Has to come after the status was selected, because cboOS_Status_Click can stamp this field
  // with the server's date. Setting it here restores the stored withdrawal date, or its absence.
  dtpDataRetirada0.SetValue(date_of(o.value("oser_data_retirada")));
  select_key(cboVeiculo0, o.text("oser_veic_fkey"));
  // An empty column becomes 9, which falls through to no freight, as does any number other than 0
  // and 1. Text that is not a number gives 0 from atoi and so selects the issuer.
  const int freight = o.text("oser_frete").empty() ? 9 : std::atoi(o.text("oser_frete").c_str());
  (freight == 0   ? optFrete_Emitente
   : freight == 1 ? optFrete_Destinatario
                  : optFrete_SemFrete)
      .SetValue(true);
  const std::pair<ui::NumericEdit*, const char*> numbers[] = {
      {&txtCusto_KM_Unit, "oser_km_custo_unitario"},
      {&txtKM_Saida, "oser_km_saida"},
      {&txtKM_Retorno, "oser_km_retorno"},
      {&txtCusto_Deslocamento_Outros, "oser_custo_desloc_outros"},
      {&txtCusto_Deslocamento_Pedagios, "oser_custo_desloc_pedagios"},
      {&txtCusto_Alimentacao, "oser_custo_alimentacao"},
      {&txtCusto_Estadia, "oser_custo_estadia"},
      {&txtCusto_Outros, "oser_custo_outros"}};
  for (const auto& [box, column] : numbers) box->SetValue(cut_number(o.value(column)));
  const std::pair<ui::DatePicker*, const char*> dates[] = {
      {&dtpEmpresa_Saida, "oser_hora_saida_empresa"},
      {&dtpEmpresa_Chegada, "oser_hora_chegada_cliente"},
      {&dtpCliente_Saida, "oser_hora_saida_cliente"},
      {&dtpCliente_Chegada, "oser_hora_chegada_empresa"},
      {&dtpData_Vivi_PO, "oser_extin_memo_po_data"},
      {&dtpData_Vivi_AP, "oser_extin_memo_apem_data"},
      {&dtpData_Vivi_CO2, "oser_extin_memo_co2_data"}};
  for (const auto& [box, column] : dates) box->SetValue(date_of(o.value(column)));
  // The first entry is the fallback. The stored value is compared with the first character of each
  // entry, so an entry whose text starts with 2 matches a stored 2.
  cboCriticidade.SetListIndex(0);
  for (int i = 0; i < cboCriticidade.ListCount(); ++i)
    if (vb::Left(cboCriticidade.List(i), 1) == o.text("oser_criticidade")) {
      cboCriticidade.SetListIndex(i);
      break;
    }
  cboObs_Garantia.SetText(o.text("oser_memo_garantia"));
  cboObs_Validade.SetText(o.text("oser_memo_validade"));
  cboObs_Entrega.SetText(o.text("oser_memo_entrega"));
  // Clearing the selection makes the ListIndex test below reliable: a negative index then means
  // that select_key found nothing.
  cboVeiculo_Terceiro.SetListIndex(-1);
  const std::string vehicle = o.text("oser_veitr_id");
  if (!vehicle.empty()) {
    select_key(cboVeiculo_Terceiro, vehicle);
    // The list holds the vehicles of the customer as registered now. A vehicle the order refers to
    // that is not among them is fetched by its id and appended, so the order still shows it.
    if (cboVeiculo_Terceiro.ListIndex() < 0)
      if (const auto entry = ds::vehicle_entry(c, vehicle))
        cboVeiculo_Terceiro.SetListIndex(
            ui::add_keyed(cboVeiculo_Terceiro, entry->first, entry->second));
    if (Marn_Generic::GetSetting("ERP_OS_LOCK_VEIC_CLI") == "1")
      cboVeiculo_Terceiro.SetEnabled(false);
  }
  // These values go into extras_ instead of a control filled here. The warranty dialog edits some
  // of them, and choosing a vehicle on a new order fills others.
  OrderExtras& x = extras_;
  x.garantia_os = o.text("oser_garantia_os");
  x.garantia_nf = o.text("oser_garantia_nf");
  x.garantia_data_compra = date_of(o.value("oser_garantia_data_compra"));
  x.garantia_local_compra = o.text("oser_garantia_local_compra");
  x.produto_marca = o.text("oser_produto_marca");
  x.produto_modelo = o.text("oser_produto_modelo");
  x.produto_situacao = o.text("oser_produto_situacao");
  x.tacografo_marca = o.text("oser_tacografo_marca");
  x.tacografo_modelo = o.text("oser_tacografo_modelo");
  x.tacografo_k = o.text("oser_tacografo_k");
  // Null counts as 0. The value is cut to two decimals and then rounded to a whole number:
  // 1234.567 becomes 1234.56 and then 1235.
  x.tacografo_km =
      static_cast<long>(vb::Round(vb::truncate_to(o.value("oser_tacografo_km").is_null()
                                                      ? vb::Currency{}
                                                      : vb::CCur(o.value("oser_tacografo_km")),
                                                  2),
                                  0)
                            .to_double());
  x.tacografo_numero = o.text("oser_tacografo_numero");
  x.veitr_pneu = o.text("oser_veitr_pneu");
  // The column suffix counts from 01 while the array counts from 0, so plastico[0] comes from the
  // column ending in 01. The adesivo columns work the same way, up to 06.
  for (int i = 0; i < 4; ++i)
    x.plastico[i] = o.text("oser_tacografo_vivi_plastico_0" + std::to_string(i + 1));
  for (int i = 0; i < 6; ++i)
    x.adesivo[i] = o.text("oser_tacografo_vivi_adesivo_0" + std::to_string(i + 1));
  x.numero_gru = o.text("oser_tacografo_numero_gru");
  x.numero_gru_selagem = o.text("oser_tacografo_numero_gru_selagem");
  x.nome_proprietario = o.text("oser_veiculo_nome_proprietario");
  x.relacracao_cambio = o.text("oser_veiculo_relacracao_cambio") == "1";
  // An order is superseded when it names a following revision, and this is considered in one
  // database only. VoqLoad reads the flag after loading to lock the form and hide the revision
  // button.
  superseded_ = database == "BRASEVO" && !o.text("oser_revisao_proxima_oser_fkey").empty();
  const double revision = cut_number(o.value("oser_revisao_numero"));
  // A superseded order shows its revision number even when that is 0; other orders show it from 1
  // on. The number is appended to the caption as a whole number.
  if (superseded_ || revision > 0)
    fraLabel_Numero.SetCaption(fraLabel_Numero.Caption() +
                               " - REVISÃO: " + std::to_string(static_cast<long>(revision)));
}

// Rebuilds the item, withdrawal and labour grids from the order in key_. Each grid is emptied
// before its rows are added, so loading again does not duplicate them.
void frmOrdemServico::load_lists() {
  db::Connection& c = conn();
  rptProdutos.Records().DeleteAll();
  rptFat_Produtos.Records().DeleteAll();
  rptFat_Servicos.Records().DeleteAll();
  for (const document::LoadedItem& it : ds::load_items(c, key_)) {
    // Remembers whether each product is a service, under its upper-case key. Lookups in this cache
    // must use the same upper-case form.
    service_cache_[vb::UCase(it.row.product)] = it.service;
    // Unbilled items form the cost grid. Billed ones go to the service or the product billing
    // grid, depending on the item's own service flag.
    if (!it.billed)
      add_cost_row(it.row, it.code, it.description, it.sent, it.reserved);
    else
      add_billing_row(it.service ? rptFat_Servicos : rptFat_Produtos, it.code, it.description,
                      it.row.qty, it.row.price, it.row.product, it.row.key);
  }
  rptRet_Produto.Records().DeleteAll();
  for (const document::LoadedWithdrawal& w : ds::load_withdrawals(c, key_))
    add_withdrawal_row(w.row, w.code, w.description);
  rptMO.Records().DeleteAll();
  for (const document::LoadedLabour& l : ds::load_labour(c, key_))
    add_labour_row(l.row, l.technician);
  for (ui::ReportControl* g :
       {&rptProdutos, &rptFat_Produtos, &rptFat_Servicos, &rptRet_Produto, &rptMO})
    Formata_Itens(*g);
  Totalizar_MO();
}

// Fills a read-out grid, one cell per value in the order the query returned them. Each item keeps
// its raw value, and only the caption is formatted. The numbers in money_cells count from 0.
void frmOrdemServico::fill_side_grid(ui::ReportControl& grid, const std::vector<ds::SideRow>& rows,
                                     const std::vector<int>& money_cells) {
  grid.Records().DeleteAll();
  for (const ds::SideRow& row : rows) {
    ui::ReportRecord& rec = grid.Records().Add();
    for (size_t i = 0; i < row.cells.size(); ++i) {
      ui::ReportRecordItem& item = rec.AddItem(row.cells[i]);
      const db::Value& v = row.cells[i];
      if (v.is_null())
        item.SetCaption("");
      else if (v.kind() == vb::Variant::Kind::Date)
        item.SetCaption(vb::Format(v, &grid == &rptTopa  ? "dd/MM/yyyy"
                                      : &grid == &rptCRM ? "dd/MM/yyyy hh:mm:ss"
                                                         : "dd/MM/yyyy hh:mm"));
      // Runs after the null and date captions, so the currency format has the last word for a
      // listed cell.
      for (int m : money_cells)
        if (m == static_cast<int>(i)) item.SetCaption(vb::Format(v, "Currency"));
    }
  }
  grid.Populate();
}

void frmOrdemServico::load_side_lists() {
  db::Connection& c = conn();
  Load_CRM();
  // The 2 is the third value of each invoice row, shown as currency; for the payables below, 5 is
  // the sixth. Reordering the columns of those queries means changing these indexes.
  fill_side_grid(rptNota_Fiscal, ds::issued_invoices(c, key_), {2});
  fill_side_grid(rptFotos, ds::photos(c, key_), {});
  fill_side_grid(rptTopa, ds::payables(c, key_), {5});
}

void frmOrdemServico::Load_CRM() { fill_side_grid(rptCRM, ds::crm_events(conn(), key_), {}); }

// Makes a superseded order read-only by disabling saving and the buttons that change its items or
// copy between lists. It has no counterpart that enables them again, and it must run after
// load_header has set superseded_.
void frmOrdemServico::lock_superseded() {
  rptProdutos.SetAllowEdit(false);
  for (ui::Control* b : std::initializer_list<ui::Control*>{
           &cmdSalvar0, &cmdSalvar1, &cmdCusto_Adicionar, &cmdCusto_Alterar, &cmdCusto_Remover,
           &cmdGrade_Extin, &cmdExplodir, &cmdAplicar_Desconto_Servicos,
           &cmdAplicar_Desconto_Produtos, &cmdFat_Produto_Adicionar, &cmdFat_Produto_Remover,
           &cmdFat_Servico_Adicionar, &cmdFat_Servico_Remover, &cmdCopy_Produto0, &cmdCopy_Produto1,
           &cmdCopy_Servico0, &cmdCopy_Servico1})
    b->SetEnabled(false);
}

// Header handlers -------------------------------------------------------------------------------

void frmOrdemServico::cboFilial_Click() {
  // A stored order keeps its number, so only a new one draws another when the branch changes.
  if (!key_.empty()) return;
  // The text box still holds the number drawn for the previous branch, so it has to be released
  // before the next line overwrites it.
  Marn_Generic::ReleaseCode("OS", vb::Trim(txtCodigo.Text()));
  txtCodigo.SetText(Cls_Ordem_Servico().GetDocu_Number(branch(), ""));
  if (Session().DatabaseUpper() == "QIX_SOVRENA")
    lblLabel_Lote.SetCaption(branch() == "008" ? "Quo Vadis:" : "Nº de Lote:");
}

// Rebuilds the status list for the chosen type and, on a new order, suggests the type's standard
// problem text. The list part also runs during loading, because the stored status can only be
// selected once its type's entries exist.
void frmOrdemServico::cboOS_Tipo_Click() {
  db::Connection& c = conn();
  cboOS_Status.Clear();
  const std::string type = ui::selected_key(cboOS_Tipo);
  if (!type.empty())
    for (const ds::StatusEntry& s : ds::statuses_for_type(c, type)) {
      const int at = ui::add_keyed(cboOS_Status, s.description, s.key);
      // If several statuses are marked as default, the last one added stays selected. If none is,
      // the combo remains without a selection.
      if (s.is_default) cboOS_Status.SetListIndex(at);
    }
  // Once status transitions are configured, the status can no longer be picked freely here.
  cboOS_Status.SetEnabled(!ds::status_transitions_exist(c));
  // Past this point the handler changes the problem text, which a stored or loading order must
  // keep.
  if (!key_.empty() || loading_) return;
  // Text already typed is replaced only after a yes. With an empty box the question is skipped and
  // the suggestion goes straight in.
  if (!vb::Trim(txtSintoma.Text()).empty() &&
      ui::MsgBox("Deseja substituir o texto atual no campo [DESCRIÇÃO DO PROBLEMA OU ASSUNTO] pelo "
                 "texto padrão sugerido por este Tipo de OS?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  txtSintoma.SetText(type.empty() ? std::string() : ds::type_problem_text(c, type));
}

// Shows the colour of the selected status and, for statuses flagged to do so, sets the withdrawal
// date to the server's date instead of this machine's. Without a selection the panel returns to
// its default colour.
void frmOrdemServico::cboOS_Status_Click() {
  const std::string status = ui::selected_key(cboOS_Status);
  if (status.empty()) {
    panColor_Status.SetBackColor(ui::kDefaultColor);
    return;
  }
  const ds::StatusLook look = ds::status_look(conn(), status);
  panColor_Status.SetBackColor(look.color);
  if (look.stamps_withdrawal) dtpDataRetirada0.SetValue(Marn_Generic::GetServerDate());
}

// Under warranty the cost combo is forced to its first entry and locked. Otherwise it is set to
// the second entry and left open for the user to change.
void frmOrdemServico::chkGarantia_Aplicar() {
  const bool ticked = chkGarantia.Value() == ui::vbChecked;
  cboCusto_Garantia.SetListIndex(ticked ? 0 : 1);
  cboCusto_Garantia.SetEnabled(!ticked);
}

void frmOrdemServico::cboMoty_Click() {
  // Nothing chosen keeps the flag as it was; the empty first entry moves no stock.
  if (cboMoty.ListIndex() < 0) {
    panMoty_Mov_estoque.SetCaption("N/A");
    return;
  }
  const std::string moty = ui::selected_key(cboMoty);
  // An empty key settles the answer without a query, because the && stops there.
  const bool moves = !moty.empty() && ds::movement_moves_stock(conn(), moty);
  // The tag carries the result as 1 or 0, while the caption is for the reader. They differ for an
  // entry with blank text, which shows N/A with the tag at 0.
  panMoty_Mov_estoque.SetTag(moves ? "1" : "0");
  panMoty_Mov_estoque.SetCaption(vb::Trim(cboMoty.Text()).empty() ? "N/A" : moves ? "SIM" : "NÃO");
}

// Resolves the customer from the search window or from the typed code, and returns the full key
// and whether it was found. A hit goes through the consumer check and the situation notice, and
// ends by filling the customer's fields through Carregar_Cliente.
void frmOrdemServico::perCustomer_Search(std::string& key, bool& found, int mode) {
  db::Connection& c = conn();
  if (mode == ui::kLookupSearch) {
    // A cancelled search keeps the customer shown, whose checks then run again.
    Cls_Search_Customer search;
    if (search.ShowSearch(false) && !vb::Trim(search.CustomerKey()).empty()) {
      key = vb::Trim(search.CustomerKey());
      const ds::CustomerBlock b = ds::customer(c, key);
      perCustomer.SetCode(vb::Mid(key, 3));
      perCustomer.SetDescription(b.alias.empty() ? b.name : b.alias);
    } else {
      key = customer_key();
    }
  } else {
    // A typed code gets the session's company code in front: company 01 and code 000123 give the
    // key 01000123.
    key = Session().CompanyCode + vb::Trim(perCustomer.Code());
    const ds::CustomerBlock b = ds::customer(c, key);
    perCustomer.SetDescription(!b.found ? std::string() : b.alias.empty() ? b.name : b.alias);
  }
  // Success is judged by the description, which is the alias or, failing that, the name. A record
  // with both empty therefore counts as not found.
  found = !perCustomer.Description().empty();
  if (!found) {
    key.clear();
    return;
  }
  // In this database the number of a new order also depends on the customer, so it is drawn again
  // with the customer's key. Stored orders keep theirs.
  if (Session().DatabaseUpper() == "BRASEVO" && key_.empty())
    txtCodigo.SetText(Cls_Ordem_Servico().GetDocu_Number(branch(), key));
  const std::string code = vb::Trim(perCustomer.Code());
  // A stored order keeps its consumer customer; choosing one is what the setting governs.
  if (code == "000000" && !loading_ && !consumer_allowed()) {
    ui::MsgBox(kConsumerRefused, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    perCustomer.SetCode("");
    perCustomer.SetDescription("");
    perCustomer.SetKey("");
    key.clear();
    found = false;
    return;
  }
  // The consumer customer has no details to open, so the button is enabled for real customers
  // only.
  cmdDetalhes.SetEnabled(code != "000000");
  cmdCopy.SetEnabled(true);
  // The customer's situation only informs here (saving asks for its release); a hidden form,
  // as while an order loads for another form, shows nothing.
  const std::string status = ds::customer(c, key).status;
  if (status != "2" && Visible())
    ui::MsgBox("ATENÇÃO! O cliente selecionado encontra-se na situação: " + status + " - " +
                   ds::customer_status_text(c, status),
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  Carregar_Cliente(key);
}

// Only the exact value 1 permits choosing the consumer customer; a missing or different setting
// refuses it.
bool frmOrdemServico::consumer_allowed() const {
  return Marn_Generic::GetSetting("ERP_OS_CUST_CONSUMIDOR") == "1";
}

void frmOrdemServico::perCustomer_Reset() {
  cmdCopy.SetEnabled(false);
  cmdDetalhes.SetEnabled(false);
  // An empty key sends Carregar_Cliente down its not-found path, which blanks all the customer
  // fields.
  Carregar_Cliente("");
}

// The payment terms: the company's terms of the typed code, or the one the search chose.
void frmOrdemServico::perInstallmenting_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Installmenting";
    search.SearchField = "tall_desc";
    search.ReturnField = "tall_pkey";
    search.ShowSearch("", false);
    key = vb::Trim(search.GenericPkey());
    if (key.empty()) return;
    // The code shown leaves out the two-character company part of the key, which the typed path
    // below adds back.
    perInstallmenting.SetCode(vb::Mid(key, 3));
  } else {
    key = Session().CompanyCode + vb::Trim(perInstallmenting.Code());
  }
  perInstallmenting.SetDescription(
      vb::Trim(Marn_Generic::LookupValue("tall_desc", "Installmenting", "tall_pkey", db::Value(key))
                   .text_or_empty()));
  // As with the customer, a key without a description is treated as unknown and is cleared.
  found = !perInstallmenting.Description().empty();
  if (!found) key.clear();
}

// Fills the customer fields from the registration, overwriting what they hold. An empty key makes
// no query and gives a block that is not found, which clears the fields. The customer lookup, its
// reset and the copy button all come through here.
void frmOrdemServico::Carregar_Cliente(const std::string& key) {
  db::Connection& c = conn();
  const ds::CustomerBlock b = key.empty() ? ds::CustomerBlock{} : ds::customer(c, key);
  cboContato.Clear();
  cboContato.SetText("");
  if (!b.found) {
    lblDocu_01.SetCaption("CNPJ:");
    txtCust_Docu_01.SetMask("");
    txtCust_Docu_01.SetText("");
    for (ui::TextBox* t : {&txtCust_Razao_Social, &txtCust_Fantasia, &txtCust_Endereco,
                           &txtCust_Numero, &txtCust_Complemendo, &txtCust_Bairro, &txtCust_Cidade,
                           &txtCust_Pais, &txtCelular, &txtTelefone, &txtEmail})
      t->SetText("");
    txtCust_CEP.SetText("");
    cboCust_UF.SetText("");
    cboVeiculo_Terceiro.Clear();
    return;
  }
  document_mask(b.state, b.kind, Marn_Generic::OnlyDigits(db::Value(b.document)));
  txtCust_Razao_Social.SetText(b.name);
  txtCust_Fantasia.SetText(b.alias);
  txtCust_Endereco.SetText(b.street);
  txtCust_Numero.SetText(b.number);
  txtCust_Complemendo.SetText(b.complement);
  txtCust_Bairro.SetText(b.district);
  Voq_Proc::SetMaskText(txtCust_CEP, Marn_Generic::OnlyDigits(db::Value(b.zip)));
  txtCust_Cidade.SetText(b.city);
  cboCust_UF.SetText(b.state);
  txtCust_Pais.SetText(b.country);
  txtCelular.SetText(Marn_Generic::OnlyDigits(db::Value(b.mobile)));
  txtTelefone.SetText(b.phone);
  txtEmail.SetText(b.mail);
  // Only a new order takes the customer's usual type. The selection is cleared first, so a type
  // missing from the list leaves the combo blank instead of keeping the previous customer's type.
  if (key_.empty() && !b.type.empty()) {
    cboOS_Tipo.SetListIndex(-1);
    select_key(cboOS_Tipo, b.type);
  }
  for (const std::string& contact : ds::customer_contacts(c, key)) cboContato.AddItem(contact);
  // Refilling the vehicle list drops its selection, which is why load_header selects the order's
  // vehicle after the customer lookup.
  Carregar_Veiculos(key);
}

// The document's label and mask: abroad any document, a legal entity its CNPJ, else a CPF.
void frmOrdemServico::document_mask(const std::string& state, int kind, const std::string& digits) {
  // State EX wins over the kind of customer: a legal entity abroad gets the DOC label and no mask.
  const bool abroad = state == "EX";
  lblDocu_01.SetCaption(abroad ? "DOC:" : kind == 1 ? "CNPJ:" : "CPF:");
  // The mask is set before the digits go in, so they are laid out by the new one. Kind 1 takes 14
  // digits, and other kinds at home take 11.
  txtCust_Docu_01.SetMask(abroad ? "" : kind == 1 ? "##.###.###/####-##" : "###.###.###-##");
  Voq_Proc::SetMaskText(txtCust_Docu_01, digits);
}

void frmOrdemServico::Carregar_Veiculos(const std::string& key) {
  cboVeiculo_Terceiro.Clear();
  for (const auto& [text, id] : ds::customer_vehicles(conn(), key))
    ui::add_keyed(cboVeiculo_Terceiro, text, id);
}

// On a new order, copies the tachograph and tyre data of the chosen vehicle into extras_. A stored
// or loading order is left alone, since its extras come from its own columns.
void frmOrdemServico::cboVeiculo_Terceiro_Click() {
  if (!key_.empty() || loading_) return;
  const std::string id = ui::selected_key(cboVeiculo_Terceiro);
  if (id.empty()) return;
  // If the vehicle has no such record, the extras keep the values they had.
  if (const auto t = ds::vehicle_tachograph(conn(), id)) {
    extras_.tacografo_numero = t->number;
    extras_.tacografo_marca = t->make;
    extras_.tacografo_modelo = t->model;
    extras_.tacografo_k = t->k;
    extras_.veitr_pneu = t->tyre;
  }
}

// Asks first, because refreshing from the registration overwrites name, address and contact data
// edited on this order. It works for stored orders too, whose type is not affected.
void frmOrdemServico::cmdCopy_Click() {
  if (ui::MsgBox("Deseja atualizar os dados do cliente na OS baseado nas informações do cadastro?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  Carregar_Cliente(perCustomer.Key());
}

// The dialog works on a copy of the warranty and product fields. extras_ is written only after it
// is accepted, so cancelling leaves the order's values as they were.
void frmOrdemServico::cmdGarantia_Click() {
  OrderExtras& x = extras_;
  WarrantyData data;
  data.os = x.garantia_os;
  data.nota = x.garantia_nf;
  // Without a stored purchase date the field keeps the default that WarrantyData starts with.
  if (x.garantia_data_compra) data.data_compra = *x.garantia_data_compra;
  data.local_compra = x.garantia_local_compra;
  data.marca = x.produto_marca;
  data.modelo = x.produto_modelo;
  data.situacao = x.produto_situacao;
  if (!edit_warranty(data)) return;
  x.garantia_os = data.os;
  x.garantia_nf = data.nota;
  // The dialog holds 1900-01-01 for no purchase date, which the order stores as Null.
  x.garantia_data_compra = data.data_compra.year() <= 1900
                               ? std::nullopt
                               : std::optional<vb::DateTime>(data.data_compra);
  x.garantia_local_compra = data.local_compra;
  x.produto_marca = data.marca;
  x.produto_modelo = data.modelo;
  x.produto_situacao = data.situacao;
}

void frmOrdemServico::cmdHistorico_Aplicar_Click() {
  const std::string id = ui::selected_key(cboHistorico);
  if (id.empty()) {
    ui::MsgBox("Selecione um histórico primeiro.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // The chosen text replaces the whole memo; it is not appended to what is already there.
  txtMemo.SetText(vb::Trim(ds::fiscal_history_text(conn(), id)));
}

}  // namespace services
