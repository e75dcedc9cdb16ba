// The write side of the service order document's store: the whole save of an order and the
// revision, each one transaction.
#include <fmt/format.h>

#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/orders/os_document_store.h"
#include "services/orders/os_numbering.h"
#include "services/orders/os_sql.h"

namespace services::document_store {

using os_sql::scalar_text;

namespace {

constexpr const char* kDeleted =
    "Esta Ordem de Serviço foi excluída por outro usuário e não pode mais ser salva.";
constexpr const char* kChanged =
    "Esta Ordem de Serviço foi alterada por outro usuário depois de aberta nesta tela. Feche a "
    "tela e abra a OS novamente para refazer as suas alterações.";
constexpr const char* kRevised =
    "Esta Ordem de Serviço já foi revisada por outro usuário; a revisão não foi gerada.";

// Column names come from the form's own table of columns; anything else is refused.
const std::string& checked_column(const std::string& column) {
  if (column.empty() ||
      column.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
    throw std::invalid_argument("coluna inválida na gravação da OS: " + column);
  return column;
}

// A list of keys as one parameter, split by the statements with string_to_array.
std::string key_list(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) {
    if (k.empty()) continue;
    if (!out.empty()) out += '\x1f';
    out += k;
  }
  return out;
}
constexpr const char* kKeys = "string_to_array($2, chr(31))";

db::Value text_or_null(const std::string& v) {
  return v.empty() ? db::Value::null() : db::Value(v);
}

void write_header(db::Connection& c, const SaveContext& ctx, const SaveRequest& req,
                  const std::string& key, const std::string& number) {
  std::vector<db::Value> params;
  std::string columns, values, sets;
  const auto add = [&](const std::string& column, db::Value v) {
    params.push_back(std::move(v));
    const std::string p = "$" + std::to_string(params.size());
    columns += (columns.empty() ? "" : ", ") + checked_column(column);
    values += (values.empty() ? "" : ", ") + p;
    sets += (sets.empty() ? "" : ", ") + column + " = " + p;
  };
  for (const HeaderField& f : req.header) add(f.column, f.value);
  add("oser_cuse_fkey", db::Value(ctx.user_key));
  if (!req.key.empty()) {
    params.push_back(db::Value(key));
    c.execute(fmt::format("UPDATE OS SET {}, oser_upda_date = GETDATE() WHERE oser_pkey = ${}",
                          sets, params.size()),
              params);
    return;
  }
  add("oser_pkey", db::Value(key));
  add("oser_docu_numb", text_or_null(number));
  add("oser_site", db::Value(req.site));
  c.execute(fmt::format("INSERT INTO OS ({}, oser_regi_date, oser_upda_date) VALUES ({},"
                        " GETDATE(), GETDATE())",
                        columns, values),
            params);
}

// The registers the order carries data for: the disposable object product's new code and the
// tachograph data of the customer's vehicle.
void update_registers(db::Connection& c, const SaveRequest& req, const std::string& number) {
  if (req.disposable && !req.disposable->product_key.empty()) {
    const DisposableRename& d = *req.disposable;
    const std::string family = vb::Trim(scalar_text(
        c, "SELECT prod_fal3_fkey FROM Product WHERE prod_pkey = $1", {db::Value(d.product_key)}));
    if (family == vb::Trim(d.family_setting) && vb::UCase(vb::Left(d.shown_code, 3)) == "PD-")
      c.execute("UPDATE Product SET prod_bar__code = $2 WHERE prod_pkey = $1",
                {db::Value(d.product_key), db::Value("PA-" + vb::Trim(number) + "/1/1")});
  }
  if (req.vehicle && !req.vehicle->vehicle_id.empty()) {
    const VehicleUpdate& v = *req.vehicle;
    c.execute(
        "UPDATE Veiculos_Terceiros SET veitr_tacografo_marca = $2, veitr_tacografo_modelo = $3,"
        " veitr_tacografo = $4 WHERE veitr_id::text = $1",
        {db::Value(v.vehicle_id), db::Value(v.make), db::Value(v.model), db::Value(v.number)});
  }
}

// Stored item rows a grid can show: others (no kind, a product gone, a billed product of no
// known kind) are kept by the save instead of being deleted unseen.
constexpr const char* kShownItem =
    "osit_sai_nota IS NOT NULL AND EXISTS (SELECT 1 FROM Product p WHERE p.prod_pkey ="
    " osit_prod_fkey AND (osit_sai_nota = 0 OR p.prod_service IS NOT NULL))";

std::string insert_or_update(db::Connection& c, const std::string& key, const std::string& table,
                             const std::string& key_column, const std::string& order_column,
                             const std::string& order,
                             const std::vector<std::pair<const char*, db::Value>>& insert_only,
                             const std::vector<std::pair<const char*, db::Value>>& fields) {
  std::vector<db::Value> params{db::Value(order)};
  std::string columns = key_column + ", " + order_column, values = "NEWID(), $1", sets;
  for (const auto& [column, value] : fields) {
    params.push_back(value);
    const std::string p = "$" + std::to_string(params.size());
    columns += std::string(", ") + column;
    values += ", " + p;
    sets += (sets.empty() ? "" : ", ") + std::string(column) + " = " + p;
  }
  if (!key.empty()) {
    params.push_back(db::Value(key));
    c.execute(fmt::format("UPDATE {} SET {} WHERE {} = ${} AND {} = $1", table, sets, key_column,
                          params.size(), order_column),
              params);
    return key;
  }
  for (const auto& [column, value] : insert_only) {
    params.push_back(value);
    columns += std::string(", ") + column;
    values += ", $" + std::to_string(params.size());
  }
  db::Recordset rs = c.open(fmt::format("INSERT INTO {} ({}) VALUES ({}) RETURNING {}", table,
                                        columns, values, key_column),
                            params);
  return rs.Fields(0).Value().text_or_empty();
}

ListKeys write_lists(db::Connection& c, const std::string& order, const OrderLists& lists,
                     const std::vector<std::string>& regenerated) {
  ListKeys keys;
  if (!regenerated.empty())
    c.execute(fmt::format("UPDATE OS_Itens_Retirada SET osrt_osit_fkey = NULL WHERE"
                          " osrt_oser_fkey = $1 AND osrt_osit_fkey::text = ANY ({})",
                          kKeys),
              {db::Value(order), db::Value(key_list(regenerated))});
  std::vector<std::string> item_keys;
  for (const auto& r : lists.items) item_keys.push_back(r.key);
  for (const auto& r : lists.billed_products) item_keys.push_back(r.key);
  for (const auto& r : lists.billed_services) item_keys.push_back(r.key);
  const db::Value items = db::Value(key_list(item_keys));
  c.execute(fmt::format("DELETE FROM OS_Itens_Retirada WHERE osrt_oser_fkey = $1 AND"
                        " osrt_osit_fkey IS NOT NULL AND NOT (osrt_osit_fkey::text = ANY ({}))"
                        " AND osrt_osit_fkey IN (SELECT osit_pkey FROM OS_Itens WHERE"
                        " osit_oser_fkey = $1 AND {})",
                        kKeys, kShownItem),
            {db::Value(order), items});
  c.execute(fmt::format("DELETE FROM OS_Itens WHERE osit_oser_fkey = $1 AND NOT (osit_pkey::text"
                        " = ANY ({})) AND {}",
                        kKeys, kShownItem),
            {db::Value(order), items});
  const auto flag = [](bool b) { return db::Value(b ? 1 : 0); };
  for (const document::CostItemRow& r : lists.items)
    keys.items.push_back(insert_or_update(
        c, r.key, "OS_Itens", "osit_pkey", "osit_oser_fkey", order,
        {{"osit_prod_fkey", db::Value(r.product)}, {"osit_lote", db::Value(r.lot)}},
        {{"osit_qtde", r.qty},
         {"osit_unit_price", r.price},
         {"osit_qtde_prev", r.qty_prev},
         {"osit_unit_price_prev", r.price_prev},
         {"osit_movi_estoque", flag(r.moves_stock)},
         {"osit_sai_nota", flag(false)},
         {"osit_sai_impresso", flag(r.printed)},
         {"osit_garantia", flag(r.warranty)},
         {"osit_memo", db::Value(r.memo)}}));
  const auto billing = [&](const std::vector<document::BillingRow>& rows,
                           std::vector<std::string>& out) {
    for (const document::BillingRow& r : rows)
      out.push_back(insert_or_update(c, r.key, "OS_Itens", "osit_pkey", "osit_oser_fkey", order,
                                     {{"osit_prod_fkey", db::Value(r.product)}},
                                     {{"osit_qtde", r.qty},
                                      {"osit_unit_price", r.price},
                                      {"osit_movi_estoque", flag(false)},
                                      {"osit_sai_nota", flag(true)},
                                      {"osit_sai_impresso", flag(false)}}));
  };
  billing(lists.billed_products, keys.billed_products);
  billing(lists.billed_services, keys.billed_services);

  std::vector<std::string> labour_keys;
  for (const auto& r : lists.labour) labour_keys.push_back(r.key);
  c.execute(fmt::format("DELETE FROM OS_Apontamentos WHERE osap_oser_fkey = $1 AND NOT"
                        " (osap_pkey::text = ANY ({})) AND EXISTS (SELECT 1 FROM Employee e"
                        " WHERE e.empl_pkey = osap_empl_fkey)",
                        kKeys),
            {db::Value(order), db::Value(key_list(labour_keys))});
  for (const document::LabourRow& r : lists.labour)
    keys.labour.push_back(insert_or_update(
        c, r.key, "OS_Apontamentos", "osap_pkey", "osap_oser_fkey", order,
        {{"osap_empl_fkey", db::Value(r.employee)}},
        {{"osap_date",
          db::Value(vb::DateTime::from_parts(r.day.year(), r.day.month(), r.day.day()))},
         {"osap_horas", r.hours},
         {"osap_unitario", r.price},
         {"osap_memo", db::Value(r.memo)}}));

  std::vector<std::string> withdrawal_keys;
  for (const auto& r : lists.withdrawals) withdrawal_keys.push_back(r.key);
  const db::Value withdrawals = db::Value(key_list(withdrawal_keys));
  const std::string gone = fmt::format(
      "SELECT osrt_pkey FROM OS_Itens_Retirada WHERE osrt_oser_fkey = $1 AND NOT"
      " (osrt_pkey::text = ANY ({})) AND EXISTS (SELECT 1 FROM Product p WHERE p.prod_pkey ="
      " osrt_prod_fkey)",
      kKeys);
  c.execute(fmt::format("DELETE FROM OS_Itens_Retirada_Detail_Servico_Cilindro WHERE"
                        " ordsc_osrs_fkey IN (SELECT osrs_pkey FROM OS_Itens_Retirada_Detail"
                        " WHERE osrs_oser_fkey = $1 AND osrs_osrt_fkey IN ({}))",
                        gone),
            {db::Value(order), withdrawals});
  c.execute(fmt::format("DELETE FROM OS_Itens_Retirada_Detail WHERE osrs_oser_fkey = $1 AND"
                        " osrs_osrt_fkey IN ({})",
                        gone),
            {db::Value(order), withdrawals});
  c.execute(fmt::format("DELETE FROM OS_Itens_Retirada WHERE osrt_pkey IN ({})", gone),
            {db::Value(order), withdrawals});
  for (const document::WithdrawalRow& r : lists.withdrawals)
    keys.withdrawals.push_back(insert_or_update(c, r.key, "OS_Itens_Retirada", "osrt_pkey",
                                                "osrt_oser_fkey", order, {},
                                                {{"osrt_qtde", r.to_collect},
                                                 {"osrt_qtde_retirada", r.collected},
                                                 {"osrt_prod_fkey", db::Value(r.product)}}));
  return keys;
}

}  // namespace

SaveResult save(db::Connection& c, const SaveContext& ctx, const SaveRequest& req) {
  SaveResult r;
  Marn_Generic::TransactionScope tx(c, "frmOrdemServico.VoqSave()");
  if (!req.key.empty()) {
    // The row is locked for the rest of the save: a second workstation saving the same order
    // waits here and then finds the version changed.
    db::Recordset row =
        c.open("SELECT xmin::text, oser_docu_numb FROM OS WHERE oser_pkey = $1 FOR UPDATE",
               {db::Value(req.key)});
    if (row.EOF_()) {
      r.message = kDeleted;
      tx.rollback();
      return r;
    }
    if (row.Fields(0).Value().text_or_empty() != req.version) {
      r.message = kChanged;
      tx.rollback();
      return r;
    }
    r.key = req.key;
    r.number = row.Fields(1).Value().text_or_empty();
  } else {
    r.key = scalar_text(c, "SELECT NEWID()", {});
    Marn_Generic::CodeHolder holder = ctx.holder;
    holder.connection = &c;
    Marn_Generic::ReleaseCode("OS", req.shown_number, holder);
    r.number = service_order_number(c, {ctx.database, holder}, req.site, req.numbering_customer);
    r.number_changed = r.number != req.shown_number;
  }
  write_header(c, ctx, req, r.key, r.number);
  update_registers(c, req, r.number);
  r.keys = write_lists(c, r.key, req.lists, req.regenerated_items);
  c.execute("UPDATE CRM_Follow_Up SET crmf_cust_fkey = $2 WHERE crmf_oser_fkey = $1",
            {db::Value(r.key), text_or_null(req.crm_customer)});
  // The reservation runs on the session's connection, inside this transaction.
  if (ctx.auto_reserve && &c == &Session().Connection()) Cls_Ordem_Servico().Empenhar(r.key);
  tx.commit();
  r.version = current_version(c, r.key);
  r.saved = true;
  return r;
}

namespace {

// The revision's columns and how each is taken from the previous row.
constexpr const char* kCopiedTexts[] = {"oser_docu_numb",
                                        "oser_site",
                                        "oser_empl_fkey",
                                        "oser_osti_fkey",
                                        "oser_osst_fkey",
                                        "oser_cust_fkey",
                                        "oser_prod_seri_numb",
                                        "oser_prod_lote",
                                        "oser_prod_desc",
                                        "oser_atend_adrr",
                                        "oser_atend_numb",
                                        "oser_atend_comp",
                                        "oser_atend_zip",
                                        "oser_atend_neib",
                                        "oser_atend_city",
                                        "oser_atend_stat",
                                        "oser_atend_coun",
                                        "oser_atend_contato",
                                        "oser_cust_desc",
                                        "oser_cust_alia",
                                        "oser_cust_docu_01",
                                        "oser_solicitante",
                                        "oser_email",
                                        "oser_telefone",
                                        "oser_celular",
                                        "oser_ponto_referencia",
                                        "oser_assunto",
                                        "oser_diag_sintoma",
                                        "oser_diag_solucao",
                                        "oser_memo",
                                        "oser_memo_custo",
                                        "oser_memo_nf",
                                        "oser_pedido_cliente",
                                        "oser_referencia_fornecedor",
                                        "oser_memo_retirada",
                                        "oser_extin_memo_po",
                                        "oser_extin_memo_apem",
                                        "oser_extin_memo_co2",
                                        "oser_custo_desloc_outros_memo",
                                        "oser_custo_desloc_pedagios_memo",
                                        "oser_custo_alimentacao_memo",
                                        "oser_custo_estadia_memo",
                                        "oser_custo_outros_memo",
                                        "oser_garantia_os",
                                        "oser_garantia_nf",
                                        "oser_garantia_local_compra",
                                        "oser_produto_marca",
                                        "oser_produto_modelo",
                                        "oser_produto_situacao",
                                        "oser_tacografo_marca",
                                        "oser_tacografo_modelo",
                                        "oser_tacografo_k",
                                        "oser_tacografo_numero",
                                        "oser_veitr_pneu",
                                        "oser_tacografo_vivi_plastico_01",
                                        "oser_tacografo_vivi_plastico_02",
                                        "oser_tacografo_vivi_plastico_03",
                                        "oser_tacografo_vivi_plastico_04",
                                        "oser_tacografo_vivi_adesivo_01",
                                        "oser_tacografo_vivi_adesivo_02",
                                        "oser_tacografo_vivi_adesivo_03",
                                        "oser_tacografo_vivi_adesivo_04",
                                        "oser_tacografo_vivi_adesivo_05",
                                        "oser_tacografo_vivi_adesivo_06",
                                        "oser_tacografo_numero_gru",
                                        "oser_tacografo_numero_gru_selagem",
                                        "oser_veiculo_nome_proprietario",
                                        "oser_memo_garantia",
                                        "oser_memo_validade",
                                        "oser_memo_entrega"};
constexpr const char* kCopiedNumbers[] = {"oser_desconto",
                                          "oser_fat_desconto_produto",
                                          "oser_fat_desconto_servico",
                                          "oser_valu",
                                          "oser_valu_previsto",
                                          "oser_horas_previstas",
                                          "oser_frete",
                                          "oser_criticidade",
                                          "oser_km_custo_unitario",
                                          "oser_km_saida",
                                          "oser_km_retorno",
                                          "oser_custo_desloc_outros",
                                          "oser_custo_desloc_pedagios",
                                          "oser_custo_alimentacao",
                                          "oser_custo_estadia",
                                          "oser_custo_outros",
                                          "oser_tacografo_km",
                                          "oser_garantia",
                                          "oser_veiculo_relacracao_cambio"};
constexpr const char* kCopiedKeys[] = {"oser_moty_fkey", "oser_responsavel_empl_fkey",
                                       "oser_ncon_fkey", "oser_prod_fkey",
                                       "oser_tall_fkey", "oser_veic_fkey"};
constexpr const char* kCopiedAsStored[] = {"oser_cadef_id",
                                           "oser_veitr_id",
                                           "oser_prod_qtde",
                                           "oser_previsao_atendimento",
                                           "oser_data_retirada",
                                           "oser_garantia_data_compra",
                                           "oser_extin_memo_po_data",
                                           "oser_extin_memo_apem_data",
                                           "oser_extin_memo_co2_data",
                                           "oser_hora_saida_empresa",
                                           "oser_hora_chegada_cliente",
                                           "oser_hora_saida_cliente",
                                           "oser_hora_chegada_empresa"};

}  // namespace

std::string write_revision(db::Connection& c, const std::string& key, const std::string& user_key) {
  Marn_Generic::TransactionScope tx(c, "frmOrdemServico.cmdRevision_Click()");
  db::Recordset previous =
      c.open("SELECT oser_revisao_proxima_oser_fkey FROM OS WHERE oser_pkey = $1 FOR UPDATE",
             {db::Value(key)});
  if (previous.EOF_()) throw std::runtime_error(kDeleted);
  if (!vb::Trim(previous.Fields(0).Value().text_or_empty()).empty())
    throw std::runtime_error(kRevised);
  const std::string revision = scalar_text(c, "SELECT NEWID()", {});
  std::string columns, values;
  const auto add = [&](const std::string& column, const std::string& expression) {
    columns += ", " + column;
    values += ", " + expression;
  };
  for (const char* col : kCopiedTexts) add(col, fmt::format("COALESCE(btrim({}::text), '')", col));
  for (const char* col : kCopiedNumbers) add(col, fmt::format("COALESCE({}, 0)", col));
  for (const char* col : kCopiedKeys) add(col, fmt::format("NULLIF(btrim({}::text), '')", col));
  for (const char* col : kCopiedAsStored) add(col, col);
  c.execute(fmt::format("INSERT INTO OS (oser_pkey, oser_revisao_anterior_oser_fkey,"
                        " oser_revisao_numero, oser_regi_date, oser_abertura, oser_upda_date,"
                        " oser_encerramento, oser_cuse_fkey{}) SELECT $2, oser_pkey, (SELECT"
                        " count(*) FROM OS n WHERE n.oser_docu_numb = o.oser_docu_numb),"
                        " GETDATE(), GETDATE(), GETDATE(), NULL, $3{} FROM OS o"
                        " WHERE oser_pkey = $1",
                        columns, values),
            {db::Value(key), db::Value(revision), db::Value(user_key)});
  c.execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_lote, osit_memo,"
      " osit_qtde, osit_unit_price, osit_qtde_prev, osit_unit_price_prev, osit_movi_estoque,"
      " osit_sai_impresso, osit_garantia, osit_sai_nota) SELECT NEWID(), $2,"
      " btrim(osit_prod_fkey::text), COALESCE(btrim(osit_lote::text), ''),"
      " COALESCE(btrim(osit_memo::text), ''), COALESCE(osit_qtde, 0), COALESCE(osit_unit_price, 0),"
      " COALESCE(osit_qtde_prev, 0), COALESCE(osit_unit_price_prev, 0),"
      " COALESCE(osit_movi_estoque, 0), COALESCE(osit_sai_impresso, 0), COALESCE(osit_garantia, 0),"
      " 0 FROM OS_Itens WHERE osit_oser_fkey = $1 AND osit_sai_nota = 0"
      " ORDER BY osit_ordem, osit_pkey",
      {db::Value(key), db::Value(revision)});
  c.execute("UPDATE OS SET oser_revisao_proxima_oser_fkey = $2 WHERE oser_pkey = $1",
            {db::Value(key), db::Value(revision)});
  tx.commit();
  return revision;
}

}  // namespace services::document_store
