// Saving the service order form: the save buttons, the checks before saving, the reservation
// check, VoqSave with the header's columns and the lists read from the grids, and the revision.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/mail/email.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "production/screens/reservation/frmNaoEmpenhados.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"
#include "services/console/os_status_store.h"
#include "services/orders/os_sql.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "services/screens/orders/os_grid_cells.h"
#include "stock/posting/Cls_Stock.h"

namespace services {

namespace ds = document_store;
using document::HeaderField;
using os_sql::conn;

namespace {

// Headline for a save that ds::save answers without storing; the reason under it is r.message. An
// exception goes through HandleError instead.
constexpr const char* kSaveFailed = "Não foi possível salvar a Ordem de Serviço.";

using grid_cells::text;
vb::Currency cell(const ui::ReportRecord& rec, int index) { return grid_cells::money(rec, index); }
// Extra decimals are cut off, not rounded: 10.999 is stored as 10.99. Validar_Campos applies the
// same cut to the object's quantity, so it judges the value that will be written.
vb::Currency cut(double v) { return vb::truncate_to(vb::Currency::from_double(v), 2); }
db::Value date_or_null(const std::optional<vb::DateTime>& d) {
  return d ? db::Value(*d) : db::Value::null();
}
// A combo without a choice has an empty key, and a foreign key column needs NULL there, since an
// empty string would point at no row.
db::Value key_or_null(const std::string& k) { return k.empty() ? db::Value::null() : db::Value(k); }
// A date box's day with a time box's hour and minute.
vb::DateTime day_and_time(const vb::DateTime& day, const std::optional<vb::DateTime>& time) {
  // Only the day, month and year of the first argument count, and seconds are dropped: a time box
  // at 14:37:20 gives 14:37. Without a time only the day is passed on.
  return time ? vb::DateTime::from_parts(day.year(), day.month(), day.day(), time->hour(),
                                         time->minute())
              : vb::DateTime::from_parts(day.year(), day.month(), day.day());
}

}  // namespace

// The header's columns as the form shows them, in the order they are written.
std::vector<HeaderField> frmOrdemServico::header_fields() {
  // Two columns are copies of total_real_ and total_prev_, which are not worked out here, so
  // Totalizar_Custos must have run since the last change to the grids. A column that is not added
  // is not part of the save request, which is how some fields below keep their stored value.
  std::vector<HeaderField> h;
  const auto add = [&h](const char* column, db::Value v) { h.push_back({column, std::move(v)}); };
  const auto trimmed = [](const std::string& s) { return db::Value(vb::Trim(s)); };
  // In these combos entry 0 stands for no choice, just like -1 for nothing selected, so both give
  // NULL and keys are read from entry 1 on.
  const auto first_entry_null = [](const ui::ComboBox& combo) {
    return combo.ListIndex() <= 0 ? db::Value::null() : key_or_null(ui::selected_key(combo));
  };
  add("oser_moty_fkey", first_entry_null(cboMoty));
  add("oser_faturamento_moty_fkey", first_entry_null(cboMoty_Faturamento_Produto));
  add("oser_faturamento_serv_moty_fkey", first_entry_null(cboMoty_Faturamento_Servico));
  // The two series combos have no such blank entry: entry 0 is a real choice here, and only an
  // empty key becomes NULL.
  add("oser_faturamento_seri_fkey", key_or_null(ui::selected_key(cboSerie_Faturamento_Produto)));
  add("oser_faturamento_serv_seri_fkey",
      key_or_null(ui::selected_key(cboSerie_Faturamento_Servico)));
  // A cleared opening date falls back to the server's date, not the workstation's, so an order is
  // never written without one. The time box is still applied to that day.
  const vb::DateTime opening = dtpAbertura_Data.Value().value_or(Marn_Generic::GetServerDate());
  add("oser_abertura", db::Value(day_and_time(opening, dtpAbertura_Hora.Value())));
  add("oser_encerramento",
      dtpEncerramento_Data.Value()
          ? db::Value(day_and_time(*dtpEncerramento_Data.Value(), dtpEncerramento_Hora.Value()))
          : db::Value::null());
  // Employee, order type and status are written without turning an empty key into NULL, because
  // Validar_Campos demands a selection in all three combos before cmdSalvar_Click reaches the
  // save.
  add("oser_empl_fkey", db::Value(ui::selected_key(cboEmployee)));
  add("oser_responsavel_empl_fkey", key_or_null(ui::selected_key(cboResponsavel)));
  add("oser_osti_fkey", db::Value(ui::selected_key(cboOS_Tipo)));
  // A status combo locked by the status transitions leaves a stored order's status as it is.
  if (cboOS_Status.Enabled() || key_.empty())
    add("oser_osst_fkey", db::Value(ui::selected_key(cboOS_Status)));
  add("oser_ncon_fkey", first_entry_null(cboDefeito));
  const std::string cause =
      cboCausa_Defeito.ListIndex() <= 0 ? std::string() : ui::selected_key(cboCausa_Defeito);
  // This column takes a number, so the combo's text key is converted; the empty case is split off
  // first because atoi would turn it into 0 instead of NULL.
  add("oser_cadef_id", cause.empty() ? db::Value::null() : db::Value(std::atoi(cause.c_str())));
  const std::string customer = customer_key();
  // An order without a customer key is written under this fixed key, so the column never receives
  // an empty string.
  add("oser_cust_fkey", db::Value(customer.empty() ? std::string("01000000") : customer));
  // The chosen option decides which box describes the object: the product lookup for an own
  // product, the free description for an unregistered one. If that box is empty there is no
  // object, and serial and lot go out as NULL and the quantity as 0, whatever their boxes still
  // show. Only an own product fills oser_prod_fkey.
  const bool object = (optItem_Proprio.Value() && !perProduto.Description().empty()) ||
                      (optItem_Nao_Cadastrado.Value() && !vb::Trim(txtProd_Desc.Text()).empty());
  add("oser_prod_fkey",
      object && optItem_Proprio.Value() ? key_or_null(perProduto.Key()) : db::Value::null());
  add("oser_prod_seri_numb", object ? trimmed(txtProduto_Serie.Text()) : db::Value::null());
  add("oser_prod_lote", object ? trimmed(txtProduto_Lote.Text()) : db::Value::null());
  add("oser_prod_qtde", db::Value(object ? cut(txtQtde.Value()) : vb::Currency{}));
  // Each pair ties a column to its text box, and all of them are trimmed. A new plain text field
  // needs only a line here, unless its spaces matter, in which case it belongs in the untrimmed
  // table further down.
  const std::pair<const char*, const ui::TextBox*> texts[] = {
      {"oser_atend_adrr", &txtCust_Endereco},
      {"oser_atend_numb", &txtCust_Numero},
      {"oser_atend_comp", &txtCust_Complemendo},
      {"oser_atend_neib", &txtCust_Bairro},
      {"oser_atend_city", &txtCust_Cidade},
      {"oser_atend_coun", &txtCust_Pais},
      {"oser_diag_sintoma", &txtSintoma},
      {"oser_diag_solucao", &txtSolucao},
      {"oser_memo", &txtMemo},
      {"oser_cust_desc", &txtCust_Razao_Social},
      {"oser_cust_alia", &txtCust_Fantasia},
      {"oser_assunto", &txtAssunto},
      {"oser_solicitante", &txtSolicitante},
      {"oser_email", &txtEmail},
      {"oser_telefone", &txtTelefone},
      {"oser_celular", &txtCelular},
      {"oser_memo_retirada", &txtMemo_Retirada},
      {"oser_pedido_cliente", &txtPedidoCliente},
      {"oser_memo_custo", &txtMemo_Custos},
      {"oser_memo_nf", &txtMemo_Nota_Fiscal},
      {"oser_referencia_fornecedor", &txtReferencia_Fornecedor}};
  for (const auto& [column, box] : texts) add(column, trimmed(box->Text()));
  add("oser_atend_zip", trimmed(txtCust_CEP.ClipText()));
  add("oser_atend_stat", trimmed(cboCust_UF.Text()));
  add("oser_atend_contato", db::Value(cboContato.Text()));
  // The description tells whether the lookup found a payment term; the stored key is the company
  // code followed by the trimmed code, so the code alone would not match.
  add("oser_tall_fkey",
      perInstallmenting.Description().empty()
          ? db::Value::null()
          : db::Value(Session().CompanyCode + vb::Trim(perInstallmenting.Code())));
  add("oser_previsao_atendimento", date_or_null(dtpPrevisao_Atendimento.Value()));
  add("oser_garantia", db::Value(chkGarantia.Value() == ui::vbChecked ? 1 : 0));
  add("oser_desconto", db::Value(cut(txtOS_Desconto_Geral.Value())));
  add("oser_fat_desconto_produto", db::Value(cut(txtFat_Desconto_Produto.Value())));
  add("oser_fat_desconto_servico", db::Value(cut(txtFat_Desconto_Servico.Value())));
  // Both totals come from the last run of Totalizar_Custos. VoqSave calls Gerar_Itens_MG before
  // this method for that reason.
  add("oser_valu", db::Value(total_real_));
  add("oser_valu_previsto", db::Value(total_prev_));
  add("oser_cust_docu_01", trimmed(Marn_Generic::OnlyDigits(db::Value(txtCust_Docu_01.Text()))));
  add("oser_horas_previstas", db::Value(cut(txtHoras_Previstas.Value())));
  add("oser_data_retirada", date_or_null(dtpDataRetirada0.Value()));
  add("oser_veic_fkey", key_or_null(ui::selected_key(cboVeiculo0)));
  // These texts keep their leading and trailing spaces, unlike the first table.
  const std::pair<const char*, const ui::TextBox*> untrimmed[] = {
      {"oser_extin_memo_po", &txtExtin_Vivi_Memo_Po},
      {"oser_extin_memo_apem", &txtExtin_Vivi_Memo_Apem},
      {"oser_extin_memo_co2", &txtExtin_Vivi_Memo_Co2},
      {"oser_custo_desloc_outros_memo", &txtCusto_Deslocamento_Outros_Memo},
      {"oser_custo_desloc_pedagios_memo", &txtCusto_Deslocamento_Pedagios_Memo},
      {"oser_custo_alimentacao_memo", &txtCusto_Alimentacao_Memo},
      {"oser_custo_estadia_memo", &txtCusto_Estadia_Memo},
      {"oser_custo_outros_memo", &txtCusto_Outros_Memo},
      {"oser_ponto_referencia", &txtPonto_Referencia}};
  for (const auto& [column, box] : untrimmed) add(column, db::Value(box->Text()));
  // The three options write 9, 0 and 1. With none of them chosen the column is left out of the
  // list altogether, so no freight value is made up.
  if (optFrete_SemFrete.Value())
    add("oser_frete", db::Value(9));
  else if (optFrete_Emitente.Value())
    add("oser_frete", db::Value(0));
  else if (optFrete_Destinatario.Value())
    add("oser_frete", db::Value(1));
  const std::pair<const char*, const ui::NumericEdit*> numbers[] = {
      {"oser_km_custo_unitario", &txtCusto_KM_Unit},
      {"oser_km_saida", &txtKM_Saida},
      {"oser_km_retorno", &txtKM_Retorno},
      {"oser_custo_desloc_outros", &txtCusto_Deslocamento_Outros},
      {"oser_custo_desloc_pedagios", &txtCusto_Deslocamento_Pedagios},
      {"oser_custo_alimentacao", &txtCusto_Alimentacao},
      {"oser_custo_estadia", &txtCusto_Estadia},
      {"oser_custo_outros", &txtCusto_Outros}};
  for (const auto& [column, box] : numbers) add(column, db::Value(cut(box->Value())));
  const std::pair<const char*, const ui::DatePicker*> dates[] = {
      {"oser_hora_saida_empresa", &dtpEmpresa_Saida},
      {"oser_hora_chegada_cliente", &dtpEmpresa_Chegada},
      {"oser_hora_saida_cliente", &dtpCliente_Saida},
      {"oser_hora_chegada_empresa", &dtpCliente_Chegada},
      {"oser_extin_memo_po_data", &dtpData_Vivi_PO},
      {"oser_extin_memo_apem_data", &dtpData_Vivi_AP},
      {"oser_extin_memo_co2_data", &dtpData_Vivi_CO2}};
  for (const auto& [column, box] : dates) add(column, date_or_null(box->Value()));
  // The number is read from the first character of the entry's text, so "3 - Alta" would give 3.
  // Entries must therefore start with a single digit; an empty text, or one starting with a
  // letter, gives 0.
  add("oser_criticidade", db::Value(std::atoi(vb::Left(cboCriticidade.Text(), 1).c_str())));
  // The values taken from x are held in extras_ and not read from controls here, so whatever edits
  // them has to put its result there before the save.
  const OrderExtras& x = extras_;
  add("oser_garantia_os", db::Value(x.garantia_os));
  add("oser_garantia_nf", db::Value(x.garantia_nf));
  add("oser_garantia_data_compra", date_or_null(x.garantia_data_compra));
  add("oser_garantia_local_compra", db::Value(x.garantia_local_compra));
  add("oser_produto_marca", db::Value(x.produto_marca));
  add("oser_produto_modelo", db::Value(x.produto_modelo));
  add("oser_produto_situacao", db::Value(x.produto_situacao));
  // An emptied description leaves the stored one in place.
  if (!vb::Trim(txtProd_Desc.Text()).empty()) add("oser_prod_desc", trimmed(txtProd_Desc.Text()));
  add("oser_veitr_id", ui::selected_key(cboVeiculo_Terceiro).empty()
                           ? db::Value::null()
                           : db::Value(std::atoi(ui::selected_key(cboVeiculo_Terceiro).c_str())));
  add("oser_tacografo_marca", db::Value(x.tacografo_marca));
  add("oser_tacografo_modelo", db::Value(x.tacografo_modelo));
  add("oser_tacografo_k", db::Value(x.tacografo_k));
  add("oser_tacografo_km", db::Value(x.tacografo_km));
  add("oser_tacografo_numero", db::Value(x.tacografo_numero));
  add("oser_veitr_pneu", db::Value(x.veitr_pneu));
  static const char* const kPlastic[] = {
      "oser_tacografo_vivi_plastico_01", "oser_tacografo_vivi_plastico_02",
      "oser_tacografo_vivi_plastico_03", "oser_tacografo_vivi_plastico_04"};
  static const char* const kAdhesive[] = {
      "oser_tacografo_vivi_adesivo_01", "oser_tacografo_vivi_adesivo_02",
      "oser_tacografo_vivi_adesivo_03", "oser_tacografo_vivi_adesivo_04",
      "oser_tacografo_vivi_adesivo_05", "oser_tacografo_vivi_adesivo_06"};
  // The loop limits must match the lengths of the two name tables above, 4 and 6, and the arrays
  // in OrderExtras must hold at least as many values.
  for (int i = 0; i < 4; ++i) add(kPlastic[i], db::Value(x.plastico[i]));
  for (int i = 0; i < 6; ++i) add(kAdhesive[i], db::Value(x.adesivo[i]));
  add("oser_tacografo_numero_gru", db::Value(x.numero_gru));
  add("oser_tacografo_numero_gru_selagem", db::Value(x.numero_gru_selagem));
  add("oser_veiculo_nome_proprietario", db::Value(x.nome_proprietario));
  add("oser_veiculo_relacracao_cambio", db::Value(x.relacracao_cambio ? 1 : 0));
  add("oser_memo_garantia", db::Value(cboObs_Garantia.Text()));
  add("oser_memo_validade", db::Value(cboObs_Validade.Text()));
  add("oser_memo_entrega", db::Value(cboObs_Entrega.Text()));
  return h;
}

// Each list follows the order of its grid's records, and take_keys depends on that: the key
// answered for the third item goes back into the third record. Rows must not be added, removed or
// reordered between this call and take_keys. A row skipped here would shift every key after it.
document::OrderLists frmOrdemServico::grid_lists() {
  document::OrderLists l;
  for (int r = 0; r < rptProdutos.Records().Count(); ++r) {
    const ui::ReportRecord& rec = rptProdutos.Records().Record(r);
    document::CostItemRow row;
    row.key = text(rec, kcItem);
    row.product = text(rec, kcProduto);
    row.lot = text(rec, kcLote);
    row.qty = cell(rec, kcQtdeReal);
    row.price = cell(rec, kcUnitReal);
    row.qty_prev = cell(rec, kcQtdePrev);
    row.price_prev = cell(rec, kcUnitPrev);
    // Exactly "S" marks a flag; the grid's edits upper-case what the user types.
    row.moves_stock = rec.Item(kcES).Value().text_or_empty() == "S";
    row.printed = rec.Item(kcORC).Value().text_or_empty() == "S";
    row.warranty = rec.Item(kcGRT).Value().text_or_empty() == "S";
    row.memo = text(rec, kcObs);
    l.items.push_back(row);
  }
  // Both billing grids use the same kf columns, so one reader serves them. The braces fill
  // BillingRow by position: key, product, quantity, price.
  const auto billing = [](ui::ReportControl& grid, std::vector<document::BillingRow>& out) {
    for (int r = 0; r < grid.Records().Count(); ++r) {
      const ui::ReportRecord& rec = grid.Records().Record(r);
      out.push_back(
          {text(rec, kfItem), text(rec, kfProduto), cell(rec, kfQtde), cell(rec, kfUnit)});
    }
  };
  billing(rptFat_Produtos, l.billed_products);
  billing(rptFat_Servicos, l.billed_services);
  for (int r = 0; r < rptMO.Records().Count(); ++r) {
    const ui::ReportRecord& rec = rptMO.Records().Record(r);
    document::LabourRow row;
    row.key = text(rec, kmKey);
    row.employee = text(rec, kmEmpl);
    // A labour row may have no date. The cell is tested first because a null cannot be converted
    // to a date; row.day then keeps its initial value.
    const vb::Variant& day = rec.Item(kmData).Value();
    if (!day.is_null() && !day.is_empty()) row.day = vb::CDate(day);
    row.hours = cell(rec, kmHoras);
    row.price = cell(rec, kmUnit);
    row.memo = text(rec, kmObs);
    l.labour.push_back(row);
  }
  // Withdrawals carry both quantities, the one to collect (krRetirar) and the one collected
  // (krRetirado). Gerar_Itens_MG bills from the second.
  for (int r = 0; r < rptRet_Produto.Records().Count(); ++r) {
    const ui::ReportRecord& rec = rptRet_Produto.Records().Record(r);
    l.withdrawals.push_back(
        {text(rec, krKey), text(rec, krProduto), cell(rec, krRetirar), cell(rec, krRetirado)});
  }
  return l;
}

// The keys the save gave the rows go back into their key cells, so that the next save of the
// same form updates them instead of writing them again.
void frmOrdemServico::take_keys(const document::ListKeys& keys) {
  // Keys are matched to rows by position alone. The loop stops at the shorter of the two, so with
  // five rows and three keys the last two rows keep the key cells they had.
  const auto put = [](ui::ReportControl& grid, int cell_index, const std::vector<std::string>& k) {
    for (int r = 0; r < grid.Records().Count() && r < static_cast<int>(k.size()); ++r)
      grid.Records().Record(r).Item(cell_index).SetValue(k[r]);
  };
  put(rptProdutos, kcItem, keys.items);
  put(rptFat_Produtos, kfItem, keys.billed_products);
  put(rptFat_Servicos, kfItem, keys.billed_services);
  put(rptMO, kmKey, keys.labour);
  put(rptRet_Produto, krKey, keys.withdrawals);
}

// Gathers the whole form into one SaveRequest, hands it to ds::save and takes the answer back into
// the form. It returns true only when the order was stored. On false key_ and version_ are
// unchanged, so a new order is still new and the user can correct it and try again. It does not
// validate; cmdSalvar_Click does that first.
bool frmOrdemServico::VoqSave() {
  // The right is asked when the order is written, whatever opened the form.
  if (!security::record_right_or_refuse("frmOS_Maintenance", key_.empty()
                                                                 ? security::RecordChange::Insert
                                                                 : security::RecordChange::Edit))
    return false;
  // Held in an optional so that the busy pointer can be ended early: each path below resets it
  // before showing a dialog, which the user has to answer with a normal pointer.
  std::optional<ui::BusyPointer> busy;
  busy.emplace();
  db::Connection& c = conn();
  // A status that closes orders stamps the server's time when no closing date is set.
  if (ds::status_closes(c, ui::selected_key(cboOS_Status)) && !dtpEncerramento_Data.Value())
    dtpEncerramento_Data.SetValue(Marn_Generic::GetServerDate());
  ds::SaveContext ctx;
  ctx.user_key = Session().UserKey;
  ctx.database = Session().DatabaseUpper();
  ctx.holder = Marn_Generic::CodeHolder::of_session();
  // The same setting, compared with "1" in the same way, decides in cmdSalvar_Click whether
  // reservation_check may run. The two tests have to stay alike.
  ctx.auto_reserve = Marn_Generic::GetSetting("ERP_OS_AUTO_EMPENHO") == "1";
  ds::SaveRequest req;
  // This has to run before header_fields and grid_lists: it replaces rows in the product grid and
  // recalculates the totals, and both methods read the result. It applies only to an order already
  // stored, on this one database, with tab 6 visible.
  if (!key_.empty() && tabOS.TabVisible(6) && Session().DatabaseUpper() == "BRASEVO")
    req.regenerated_items = Gerar_Itens_MG();
  req.key = key_;
  // The save receives the version this form last saw. Taking r.version afterwards is what lets a
  // second save from the same open form send the current one.
  req.version = version_;
  req.shown_number = vb::Trim(txtCodigo.Text());
  req.site = branch();
  req.numbering_customer = Session().CompanyCode + vb::Trim(perCustomer.Code());
  req.header = header_fields();
  req.lists = grid_lists();
  req.crm_customer = perCustomer.Key();
  // With a customer's vehicle selected, the tachograph details are sent twice: as columns of the
  // order, in header_fields, and here as an update of the vehicle itself.
  if (!ui::selected_key(cboVeiculo_Terceiro).empty())
    req.vehicle = ds::VehicleUpdate{ui::selected_key(cboVeiculo_Terceiro), extras_.tacografo_marca,
                                    extras_.tacografo_modelo, extras_.tacografo_numero};
  // The first 13 characters are exactly the length of this name, so databases whose name merely
  // starts with it are included too.
  if (vb::Left(ctx.database, 13) == "QUENDA_CAMBUI" && !perProduto.Description().empty())
    req.disposable = ds::DisposableRename{perProduto.Key(), perProduto.Code(),
                                          Marn_Generic::GetSetting("PROD_DESCARTAVEL_FAL3")};
  ds::SaveResult r;
  // A save can fail in two ways: an exception, reported by HandleError, or an answer with saved
  // false, which brings its own message. Neither touches the form's key, version or number.
  try {
    r = ds::save(c, ctx, req);
  } catch (const std::exception&) {
    busy.reset();
    Marn_Generic::HandleError(true, false, "frmOrdemServico.VoqSave()");
    return false;
  }
  busy.reset();
  if (!r.saved) {
    task_warning(kSaveFailed, r.message);
    return false;
  }
  // The number the user had on screen is kept for the notice below, because txtCodigo is about to
  // be overwritten with the stored one.
  const std::string shown = req.shown_number;
  // From here on the form holds a stored order: the next VoqSave asks for the Edit right instead
  // of Insert, and a locked status combo is no longer written.
  key_ = r.key;
  version_ = r.version;
  txtCodigo.SetText(r.number);
  SetCaption("Ordem de Serviço: " + r.number);
  take_keys(r.keys);
  // Once the order is stored its branch can no longer be changed in this form, while printing and
  // tab 4 become available.
  cboFilial.SetEnabled(false);
  cmdImprimir.SetEnabled(true);
  tabOS.SetTabVisible(4, true);
  // The number on screen was only a proposal. If it read 120 and another user saved 120 first,
  // this order may be stored as 121, and the user must learn that the number already noted belongs
  // to another order.
  if (r.number_changed)
    Voq_Proc::ShowTaskDialog(
        &tskDialog, "AVISO: Número da OS Mudou!",
        "ATENÇÃO! O código exibido em tela " + shown +
            " já foi utilizado por outro usuário, sendo substituído pelo " + r.number,
        "No momento de abertura desta tela, o próximo código de OS disponível era o " + shown +
            ". Contudo, no momento de Salvar a OS constatou-se que este código foi utilizado por "
            "outro usuário. Para evitar duplicidade, o sistema localizou e utilizou o próximo "
            "código disponível no momento: " +
            r.number + ".",
        core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk, 1, 3);
  return true;
}

// Button 1 saves and leaves the form open; the other saves close it. The steps run from cheap to
// costly, checks and questions first, and each can stop the save before anything is written.
void frmOrdemServico::cmdSalvar_Click(int index) {
  // Both row filters go back to their "all" option before the checks, so the user sees every row
  // that is about to be saved.
  optImpresso_Todos.SetValue(true);
  optRP_Todos.SetValue(true);
  filter_Click();
  if (!Validar_Campos()) return;
  // Totals are recalculated right before use: the comparison below needs them, and header_fields
  // later stores them.
  Totalizar_Custos();
  Totalizar_Faturamento();
  const vb::Currency billing = billing_products_ + billing_services_;
  const vb::Currency total = total_real_;
  // Billing of zero means none has been defined, so nothing is asked. With an order total of
  // 150.00 and billing of 100.00 plus 30.00, 130.00 differs and the question appears; any answer
  // but Yes cancels the save.
  if (billing > vb::Currency{} && billing != total &&
      Voq_Proc::ShowTaskDialog(
          &tskDialog, "Divergência entre Totais",
          "ATENÇÃO! Os totais da OS e da definição de FATURAMENTO não batem. Isso pode causar "
          "divergência de valores entre a Ordem de Serviço e a Nota Fiscal gerada a partir dela. "
          "Deseja salvar mesmo assim?",
          "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYes | 8, 1,
          3) != Voq_Proc::kTaskYes)
    return;
  // The stock check runs only with automatic reservation on and the negative balance setting at
  // exactly "0"; an unset value skips it. It stands last in the condition because it queries stock
  // for the rows and may open a dialog.
  if (Marn_Generic::GetSetting("ERP_OS_AUTO_EMPENHO") == "1" &&
      Marn_Generic::GetSetting("ERP_OS_EMPENHO_DISP_NEGATIVO") == "0" && !reservation_check())
    return;
  if (!VoqSave()) return;
  if (index == 1) {
    unsaved_.mark_saved();
    ui::MsgBox("Ordem de Serviço Salva.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
    return;
  }
  // Set before the text message is offered, because the order is already stored by then: a user
  // who declines the message stays in the form, but the save still counts.
  sucess_ = true;
  if (new_order_sms_ && !Enviar_SMS_Nova_OS()) return;
  Hide();
}

// The text message offered to the customer of a new order once it is saved, recorded as a
// concluded CRM event of the order; false when the user chose to stay in the form.
bool frmOrdemServico::Enviar_SMS_Nova_OS() {
  // True without sending anything means there is nothing to offer, and the form may close. That
  // holds for customer code 000000 and for an empty message setting.
  if (vb::Trim(perCustomer.Code()) == "000000") return true;
  std::string text = vb::Trim(Marn_Generic::GetSetting("SMS_OSER_NOVO"));
  if (text.empty()) return true;
  std::string phone = txtCelular.Text();
  // Without a phone number, Yes closes the form with no message sent, while No keeps it open so
  // that the number can be filled in.
  if (vb::Trim(phone).empty())
    return ui::MsgBox(
               "Atenção, o campo de celular do cliente encontra-se vazio, o que impede "
               "envio da mensagem SMS.\n\nConfirma essa posição?",
               ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
  const std::string alias = vb::Trim(txtCust_Fantasia.Text());
  // Only the first word of the alias is used: "Padaria Central" gives "Padaria". Without a space
  // find returns npos, and substr then takes the whole alias.
  const std::string first_word = alias.substr(0, alias.find(' '));
  const auto [branch_alias, branch_phone] = console::branch_alias_and_phone(branch());
  text = vb::Replace(text, "@OS_NUMERO", txtCodigo.Text());
  text = vb::Replace(text, "@OS_CLIENTE_APL", first_word);
  text = vb::Replace(text, "@FILIAL_APELIDO", branch_alias);
  text = vb::Replace(text, "@FILIAL_FONE", branch_phone);
  if (ui::MsgBox("ATENÇÃO: Será enviado SMS ao número " + phone + " contendo:\n\n" + text +
                     "\n\nConfirma envio com essas informações?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return false;
  // The number is kept as the user confirmed it, so the note shows that text whatever happens to
  // phone during sending.
  const std::string shown = phone;
  // The note is written and committed only after core::Enviar_SMS has returned; an exception from
  // it skips both, so no note claims a message that failed that way.
  Marn_Generic::TransactionScope tx("frmOrdemServico.Enviar_SMS_Nova_OS()");
  core::Enviar_SMS(phone, text);
  mod_frmOS_Maintenance::record_order_note(
      {key_, "Envio de SMS - Fone: " + shown, "Mensagem SMS: " + text});
  tx.commit();
  return true;
}

// Every stock item of the grid against its product's balance, each row on its own, before a
// save that reserves automatically and may not reserve beyond the balance.
bool frmOrdemServico::reservation_check() {
  // The dialog doubles as the list of shortages: it is filled during the loop and shown only if a
  // line was added.
  production::frmNaoEmpenhados dialog;
  stock::Cls_Stock stock_engine;
  for (int r = 0; r < rptProdutos.Records().Count(); ++r) {
    const ui::ReportRecord& rec = rptProdutos.Records().Record(r);
    const std::string product = text(rec, kcProduto);
    // Rows that do not move stock, direct sale products and services need no reservation, so they
    // must not block the save.
    if (rec.Item(kcES).Value().text_or_empty() != "S" || stock_engine.IsVendaDireta(product) ||
        is_service(product))
      continue;
    const ds::StockNeed need =
        ds::stock_need(conn(), key_, text(rec, kcItem), product, cell(rec, kcQtdeReal), branch());
    // A need of 5 against 5 available passes, while 5 against 3 is listed. A need of zero or less
    // passes whatever the balance, even a negative one.
    if (need.needed <= vb::Currency{} || need.available >= need.needed) continue;
    ui::ListItem& line = dialog.lvwProd.AddItem(-1, "", need.product_text);
    // The format shows at least two decimals and up to four: 2.5 appears as 2.50, and 1.2345 in
    // full.
    line.SetSubItems(1, vb::Format(vb::Variant(need.needed), "#0.00##"));
    line.SetSubItems(2, vb::Format(vb::Variant(need.available), "#0.00##"));
  }
  if (dialog.lvwProd.ItemCount() == 0) return true;
  dialog.lblMsg.SetCaption(
      "Os itens abaixo não possuem saldo disponível suficiente para empenho. As configurações "
      "atuais impedem que o pedido seja salvo sem que todos os itens possam ser empenhados.");
  dialog.ShowModal();
  return false;
}

// The hose service items carrying a real quantity, or no planned one, give way to one item a
// hose collected ("MG" and three characters), priced at the customer's price of the hose
// service ("MG…M") or else its sale price. The replaced rows leave the grid, so the totals the
// header stores no longer count them and the list save deletes them with the rest.
std::vector<std::string> frmOrdemServico::Gerar_Itens_MG() {
  std::vector<std::string> removed;
  // Matches six characters starting with MG and ending in M, such as "MG123M". Trailing spaces are
  // ignored, but a leading space fails the test, because the prefix is read from the untrimmed
  // code.
  const auto hose_service = [](const std::string& code) {
    const std::string c = vb::Trim(code);
    return vb::Left(code, 2) == "MG" && vb::Right(c, 1) == "M" && vb::Len(c) == 6;
  };
  // The loop runs backwards because RemoveAt moves the later rows up; counting forwards would skip
  // the row after each removed one.
  for (int r = rptProdutos.Records().Count() - 1; r >= 0; --r) {
    const ui::ReportRecord& rec = rptProdutos.Records().Record(r);
    if (!hose_service(text(rec, kcCodigo))) continue;
    // A row with 4 planned and 0 real is only a forecast and stays; one with 0 planned goes, even
    // when its real quantity is 0 too. The key is noted before RemoveAt, since rec must not be
    // used afterwards, and rows without a key were never stored.
    if (cell(rec, kcQtdeReal) > vb::Currency{} || cell(rec, kcQtdePrev) == vb::Currency{}) {
      if (!text(rec, kcItem).empty()) removed.push_back(text(rec, kcItem));
      rptProdutos.Records().RemoveAt(r);
    }
  }
  for (int r = 0; r < rptRet_Produto.Records().Count(); ++r) {
    const ui::ReportRecord& rec = rptRet_Produto.Records().Record(r);
    const std::string code = vb::Trim(text(rec, krCodigo));
    if (vb::Left(code, 2) != "MG" || vb::Len(code) != 5) continue;
    // The collected hose "MG123" is looked up as its service "MG123M"; when no such product exists
    // the hose gets no item.
    const ds::ProductInfo p = ds::product_by_code(conn(), code + "M");
    if (!p.found) continue;
    vb::Currency price = ds::contract_price(conn(), customer_key(), p.key);
    // A customer price of zero or less counts as no agreed price, and the product's first price
    // takes its place.
    if (price <= vb::Currency{}) price = p.prices[0];
    document::CostItemRow row;
    row.product = p.key;
    // The quantity billed is what was actually collected, not what was due for collection. No key
    // is set, so the row is saved as a new item.
    row.qty = cell(rec, krRetirado);
    row.price = price;
    row.printed = true;
    service_cache_[vb::UCase(p.key)] = p.service;
    add_cost_row(row, p.code, p.description, {}, {});
  }
  // Recalculating here is what brings the removed and added rows into the totals that
  // header_fields reads next.
  Formata_Itens(rptProdutos);
  Totalizar_Custos();
  return removed;
}

// Problems are collected and not reported one by one, so a single VerifyPendencias at the end
// deals with them all and gives the verdict. Entries added with 1 also name a right under which
// they can be released; those added with 2 name none.
bool frmOrdemServico::Validar_Campos() {
  db::Connection& c = conn();
  Cls_Security security;
  const std::string database = Session().DatabaseUpper();
  const auto setting_on = [](const char* key) { return Marn_Generic::GetSetting(key) == "1"; };
  if (cboOS_Tipo.ListIndex() < 0) security.AddPendencia("O Campo TIPO DE OS é obrigatório.", 2);
  if (cboOS_Status.ListIndex() < 0) security.AddPendencia("O Campo STATUS DA OS é obrigatório.", 2);
  if (perCustomer.Description().empty()) {
    security.AddPendencia("O Campo CLIENTE é obrigatório.", 2);
  } else {
    // Code 000000 is refused only on a new order, so an order already stored with it can still be
    // saved.
    if (key_.empty() && vb::Trim(perCustomer.Code()) == "000000" && !consumer_allowed())
      security.AddPendencia(kConsumerRefused, 2);
    // Every status other than "2" needs the release, including an empty one.
    const std::string status =
        ds::customer(c, Session().CompanyCode + vb::Trim(perCustomer.Code())).status;
    if (status != "2")
      security.AddPendencia(
          "O Cliente selecionado encontra-se com status: " + ds::customer_status_text(c, status), 1,
          "LIBERA VENDA CLIENTE BLOQUEADO");
  }
  if (cboEmployee.ListIndex() < 0) security.AddPendencia("O Campo FUNCIONÁRIO é obrigatório.", 2);
  if (database == "QIX_SOVRENA") {
    if (branch() == "008" && vb::Trim(txtProduto_Lote.Text()).empty())
      security.AddPendencia("O \"Quo Vadis\" do produto não foi informado.", 2);
    if (optItem_Nao_Cadastrado.Value() && vb::Trim(txtReferencia_Fornecedor.Text()).empty())
      security.AddPendencia(
          "O campo Referência do Fornecedor precisa ser informado quando for produto de "
          "terceiro.",
          2);
  }
  if (database == "QUENDA_CAMBUI" && perProduto.Description().empty())
    security.AddPendencia("O campo \"Produto Objeto do Serviço\" é de preenchimento obrigatório.",
                          2);
  const bool object = !perProduto.Description().empty() || !vb::Trim(txtProd_Desc.Text()).empty();
  // The quantity is tested after the cut to two decimals, so 0.009 counts as 0.00 and is refused
  // instead of being stored as zero.
  if (object && cut(txtQtde.Value()) <= vb::Currency{})
    security.AddPendencia("Informe a quantidade do produto objeto desta OS.", 2);
  // Entry 0 counts as missing here, matching first_entry_null in header_fields. The vehicle and
  // responsible combos below have no blank entry, so only -1 is missing there.
  if (setting_on("OS_TIPO_DEFEITO_OBRIGATORIO") && cboDefeito.ListIndex() <= 0)
    security.AddPendencia("O campo de TIPO DE DEFEITO é obrigatório.", 2);
  if (setting_on("OS_CAUSA_DEFEITO_OBRIGATORIO") && cboCausa_Defeito.ListIndex() <= 0)
    security.AddPendencia("O campo de CAUSA DE DEFEITO é obrigatório.", 2);
  if (setting_on("OS_PREV_ATEND_OBRIGATORIO") && !dtpPrevisao_Atendimento.Value())
    security.AddPendencia("O campo de PREVISÃO DE ATENDIMENTO é obrigatório.", 2);
  if (setting_on("ERP_OS_VEIC_TERC_OBRIGATORIO") && cboVeiculo_Terceiro.ListIndex() < 0)
    security.AddPendencia("O campo de VEÍCULO DO CLIENTE é obrigatório.", 2);
  if (setting_on("ERP_OS_RESPONSAVEL_OBRIGATORIO") && cboResponsavel.ListIndex() < 0)
    security.AddPendencia("O campo de RESPONSÁVEL é obrigatório.", 2);
  // The lock concerns only an order that already has a stored closing date; the first closing
  // needs no release. Both sides are compared as text down to the minute, so seconds do not
  // matter. Clearing the date leaves a single space, which differs from any stored value and so
  // needs the release as well.
  if (!key_.empty() && setting_on("OS_LOCK_CLOSE_DATE"))
    if (const auto stored = ds::stored_closing(c, key_)) {
      const std::string shown =
          (dtpEncerramento_Data.Value()
               ? vb::Format(vb::Variant(*dtpEncerramento_Data.Value()), "yyyy-MM-dd")
               : std::string()) +
          " " +
          (dtpEncerramento_Hora.Value() && dtpEncerramento_Data.Value()
               ? vb::Format(vb::Variant(*dtpEncerramento_Hora.Value()), "hh:mm")
               : std::string());
      if (vb::Format(vb::Variant(*stored), "yyyy-MM-dd hh:mm") != shown)
        security.AddPendencia("A alteração da data de conclusão exige liberação autenticada.", 1,
                              "ALTERAR DATA CONCLUSAO OS");
    }
  // A general discount above what the order adds up to would store a negative total.
  if (total_real_ < vb::Currency{} || total_prev_ < vb::Currency{})
    security.AddPendencia("O desconto geral não pode ser maior que o total da OS.", 2);
  if (billing_products_ < vb::Currency{} || billing_services_ < vb::Currency{})
    security.AddPendencia("O desconto do faturamento não pode ser maior que o total faturado.", 2);
  std::string event;
  return security.VerifyPendencias("", "", "", event);
}

// Returns the key under which the new revision can be loaded. Exceptions are left to
// cmdRevision_Click, and the busy pointer has ended by the time its warning appears.
std::string frmOrdemServico::Gerar_Revisao() {
  ui::BusyPointer busy;
  return ds::write_revision(conn(), key_, Session().UserKey);
}

void frmOrdemServico::cmdRevision_Click() {
  // An order that was never saved has no stored record to make a revision from.
  if (key_.empty()) return;
  if (ui::MsgBox("ATENÇÃO! Uma nova revisão será gerada e o acesso à OS atual será restrito. "
                 "Confirma?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  std::string revision;
  // The revision is written before this form is unloaded, so if that fails the user is still in
  // the current order.
  try {
    revision = Gerar_Revisao();
  } catch (const std::exception& e) {
    task_warning("Revisão não gerada", e.what());
    return;
  }
  // The revision's key sits in a local variable, so nothing has to be read from this form once it
  // is unloaded.
  Unload();
  frmOrdemServico next;
  {
    // The inner block limits the busy pointer to loading; it must end before ShowModal, which
    // waits for the user.
    ui::BusyPointer busy;
    next.Load();
    next.VoqLoad(revision);
    // Hidden after loading, so that no further revision can be started from the form opened here.
    next.cmdRevision.SetVisible(false);
  }
  next.ShowModal();
  // The user may already have closed the form in a way that unloaded it, so it is unloaded here
  // only if it is still loaded.
  if (next.loaded()) next.Unload();
}

}  // namespace services
