#include "invoicing/dispatch/dispatch_store.h"

#include <set>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "fiscal/formula/cost_formula.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing::dispatch {

namespace {

constexpr const char* kSaveSource = "frmNF_Despacho.cmdSalvar_Click()";
constexpr const char* kFreightCodes[] = {"E", "D", "T", "3", "4", "S"};

db::Connection& conn() { return Session().Connection(); }

std::string first_text(const char* sql, const std::string& key) {
  db::Recordset rs = conn().open(sql, {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::optional<vb::DateTime> date_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

db::Value date_or_null(const std::optional<vb::DateTime>& d) {
  return d ? db::Value(*d) : db::Value::null();
}

// The carrier, volume and seller columns an invoice and an order share, by their prefix.
void read_carrier_block(const db::Recordset& rs, const std::string& p, DispatchDocument& d) {
  auto t = [&](const char* column) { return core::trimmed(rs, (p + column).c_str()); };
  d.carr_fkey = t("carr_fkey");
  d.docu_01 = t("carr_docu_01");
  d.docu_02 = t("carr_docu_02");
  d.adrr = t("carr_adrr");
  d.numb = t("carr_numb");
  d.comp = t("carr_comp");
  d.neib = t("carr_neib");
  d.zip = t("carr_zip");
  d.city = t("carr_city");
  d.paid = t("carr_paid");
  d.placa = t("carr_placa");
  d.placa_uf = t("carr_placa_uf");
  d.marc = t("carr_marc");
  d.nume = t("carr_nume");
  d.qty = t("carr_qty");
  d.espe = t("carr_espe");
  d.peso_brut = t("carr_peso_brut");
  d.peso_liqu = t("carr_peso_liqu");
  d.sell_fkey = t("sell_fkey");
  d.moty_fkey = t("moty_fkey");
  d.total = rs.Fields((p + "valu").c_str()).Value().is_null()
                ? vb::Currency()
                : rs.Fields((p + "valu").c_str()).Value().to_currency();
  d.series_name =
      vb::UCase(first_text("SELECT seri_name FROM Fiscal_Series WHERE seri_pkey = $1", t("seri")));
  d.moty_desc = first_text("SELECT moty_desc FROM Moviment_Type WHERE moty_pkey = $1", d.moty_fkey);
  if (!d.carr_fkey.empty()) d.carr_desc = carrier_name(d.carr_fkey);
}

struct UnpostedItem {
  std::string key, product, moty, code, desc, number;
  double qty = 0;
  vb::Currency price;
  vb::DateTime issue;
};

// The invoice's items not posted yet, locked until the save ends so that two dispatches of the
// same invoice never post an item twice.
std::vector<UnpostedItem> unposted_items(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT fiot_pkey, btrim(fiot_prod_fkey), COALESCE(NULLIF(btrim(fiot_moty_fkey), ''),"
      " fiou_moty_fkey), btrim(fiot_prod_bar__code), btrim(fiot_prod_desc),"
      " btrim(fiou_docu_numb), fiot_qty, fiot_unit_pric, fiou_date"
      " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
      " WHERE fiot_fiou_fkey = $1 AND (fiot_kard_fkey IS NULL OR btrim(fiot_kard_fkey::text) IN"
      " ('', '0')) ORDER BY fiot_pkey FOR UPDATE OF Fiscal_Document_Out_Item",
      {db::Value(fiou_pkey)});
  std::vector<UnpostedItem> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    UnpostedItem i;
    i.key = core::text_of(rs, 0);
    i.product = core::text_of(rs, 1);
    i.moty = core::trimmed(rs, 2);
    i.code = core::text_of(rs, 3);
    i.desc = core::text_of(rs, 4);
    i.number = core::text_of(rs, 5);
    i.qty = rs.Fields(6).Value().is_null() ? 0 : rs.Fields(6).Value().to_double();
    i.price = rs.Fields(7).Value().is_null() ? vb::Currency() : rs.Fields(7).Value().to_currency();
    i.issue = rs.Fields(8).Value().is_null() ? vb::DateTime() : rs.Fields(8).Value().to_date();
    out.push_back(i);
  }
  return out;
}

// A service or a direct-sale product, which the stock engine leaves without a movement.
bool still_product(const std::string& prod_pkey) {
  db::Recordset rs = conn().open(
      "SELECT 1 FROM Product WHERE prod_pkey = $1 AND (COALESCE(prod_service, 0) <> 0 OR"
      " btrim(COALESCE(prod_fal3_fkey, '')) = $2)",
      {db::Value(prod_pkey), db::Value(stock::kDirectSaleFamily)});
  return !rs.EOF_();
}

// Posts every unposted item into the warehouse at the server's time; the codes of the items
// the stock engine refused.
std::vector<std::string> Movimentar_Estoque(const std::string& fiou_pkey,
                                            const std::string& almx_pkey) {
  std::vector<std::string> failed;
  const std::vector<UnpostedItem> items = unposted_items(fiou_pkey);
  if (items.empty()) return failed;
  const std::string kind = vb::UCase(
      first_text("SELECT moty_tipo FROM Moviment_Type WHERE moty_pkey = $1", items.front().moty));
  // One time for the whole posting: the movements of one dispatch share their moment.
  const vb::DateTime now = Marn_Generic::GetServerDate();
  const std::string memo =
      "[Movimento efetuado manualmente via informação de \"Saída Real do Material na Origem\" "
      "por " +
      Session().UserName + " às " + vb::Format(now, "dd/mm/yyyy hh:nn:ss") + "]";
  // A type that does not move stock is switched on for the posting and off again after it.
  std::set<std::string> switched;
  for (const UnpostedItem& item : items) {
    if (switched.count(item.moty) == 0 &&
        first_text("SELECT COALESCE(moty_movi_esto, 0) FROM Moviment_Type WHERE moty_pkey = $1",
                   item.moty) == "0")
      switched.insert(item.moty);
  }
  for (const std::string& type : switched)
    conn().execute("UPDATE Moviment_Type SET moty_movi_esto = 1 WHERE moty_pkey = $1",
                   {db::Value(type)});
  std::vector<stock::StockMovement> movements;
  for (const UnpostedItem& item : items) {
    stock::StockMovement m;
    if (kind == "E") {
      m.dCusto = item.price;
      m.bIgnorar_Recalculo_Custo = true;
    } else {
      m.dCusto = mod_Fiscal::Get_Custo_Movimento(item.moty, item.product, almx_pkey, item.issue,
                                                 item.price, m.bIgnorar_Recalculo_Custo);
    }
    m.sKardex_Memo = memo;
    m.dData_Movimento = now;
    m.sMovimentType = item.moty;
    m.sProd_Pkey = item.product;
    m.sFiou_Pkey = fiou_pkey;
    m.dQtdeRef = item.qty;
    m.sDocument_Number = item.number;
    m.sAlmx_Pkey = almx_pkey;
    movements.push_back(m);
  }
  const bool all = stock::Cls_Stock().Make_Moviments_New(movements);
  std::vector<std::string> linked_items, kardex_keys;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const stock::StockMovement& m = movements[i];
    if (!m.sKardPkey.empty()) {
      linked_items.push_back(items[i].key);
      kardex_keys.push_back(m.sKardPkey);
    } else if (!all && !still_product(items[i].product)) {
      failed.push_back("[" + items[i].code + "]-[" + items[i].desc + "]");
    }
  }
  // Each item points to the kardex row that posted it, in one statement for the whole invoice.
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item i SET fiot_kard_fkey = l.kard FROM unnest($1::citext[],"
      " $2::citext[]) AS l (item, kard) WHERE i.fiot_pkey = l.item",
      {db::Value(core::text_array(linked_items)), db::Value(core::text_array(kardex_keys))});
  for (const std::string& type : switched)
    conn().execute("UPDATE Moviment_Type SET moty_movi_esto = 0 WHERE moty_pkey = $1",
                   {db::Value(type)});
  return failed;
}

// The carrier, freight-mode and volume values an invoice and an order write in the same order;
// without a carrier its key is NULL and its details empty, whatever was typed.
std::vector<db::Value> transport_params(const DispatchValues& v) {
  const bool carrier = !v.carr_fkey.empty();
  std::vector<db::Value> out{carrier ? db::Value(v.carr_fkey) : db::Value::null()};
  for (const std::string* text : {&v.placa, &v.placa_uf, &v.adrr, &v.numb, &v.comp, &v.zip, &v.neib,
                                  &v.city, &v.docu_01, &v.docu_02})
    out.emplace_back(carrier ? *text : std::string());
  out.emplace_back(v.paid);
  out.emplace_back(v.qty);
  for (const std::string* text : {&v.espe, &v.marc, &v.nume}) out.emplace_back(*text);
  out.emplace_back(v.peso_brut);
  out.emplace_back(v.peso_liqu);
  return out;
}

std::vector<db::Value> with(std::vector<db::Value> head, const std::vector<db::Value>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

}  // namespace

int freight_line(const std::string& code) {
  for (int i = 0; i < 6; ++i)
    if (code == kFreightCodes[i]) return i;
  return 5;
}

std::string freight_code(int line) {
  return line >= 0 && line < 6 ? kFreightCodes[line] : std::to_string(line);
}

std::optional<DispatchDocument> load_invoice(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT * FROM Fiscal_Document_Out LEFT JOIN Seller ON fiou_sell_fkey = sell_pkey"
      " WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  if (rs.EOF_()) return std::nullopt;
  DispatchDocument d;
  d.pkey = core::text_of(rs, "fiou_pkey");
  d.protocolo = core::trimmed(rs, "fiou_nfe_protocolo");
  d.out_date = date_of(rs, "fiou_out__date");
  d.rece_date = date_of(rs, "fiou_rece_date");
  d.issue_date = date_of(rs, "fiou_date");
  d.cust_fkey = core::trimmed(rs, "fiou_cust_fkey");
  d.cust_desc = core::trimmed(rs, "fiou_cust_desc");
  d.numero = core::text_of(rs, "fiou_docu_numb");
  read_carrier_block(rs, "fiou_", d);
  d.motorista = core::trimmed(rs, "fiou_carr_motorista_nome");
  d.motorista_rg = core::trimmed(rs, "fiou_carr_motorista_rg");
  d.certificado = core::trimmed(rs, "fiou_num_cert_qualidade");
  d.arquivamento = core::trimmed(rs, "fiou_arquivamento");
  d.memo_interno = core::trimmed(rs, "fiou_memo_interno");
  d.veic_fkey = core::trimmed(rs, "fiou_veic_fkey");
  d.despacho_user = first_text("SELECT cuse_desc FROM VOQ_User WHERE cuse_pkey = $1",
                               core::trimmed(rs, "fiou_despacho_cuse_fkey"));
  d.despacho_datetime = date_of(rs, "fiou_despacho_datetime");
  const db::Value st = rs.Fields("fiou_valor_icms_subst_trib").Value();
  d.gnre_reminder = !st.is_null() && st.to_currency() > vb::Currency() &&
                    vb::UCase(core::trimmed(rs, "fiou_deli_stat")) != Session().BranchState;
  return d;
}

std::optional<DispatchExtension> load_extension(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open("SELECT * FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1",
                                 {db::Value(fiou_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return DispatchExtension{date_of(rs, "fiex_data_saida_real"),
                           core::flag(rs, "fiex_lembrete_gnre")};
}

std::optional<DispatchDocument> load_order(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT * FROM Sell_Order LEFT JOIN Seller ON vivi_sell_fkey = sell_pkey"
      " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey WHERE vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  if (rs.EOF_()) return std::nullopt;
  DispatchDocument d;
  d.pkey = core::text_of(rs, "vivi_pkey");
  d.cust_fkey = core::trimmed(rs, "vivi_cust_fkey");
  d.cust_desc = core::trimmed(rs, "cust_desc");
  d.numero = core::text_of(rs, "vivi_docu_numb");
  d.issue_date = date_of(rs, "vivi_regi_date");
  read_carrier_block(rs, "vivi_", d);
  return d;
}

std::vector<Entry> vehicles() {
  db::Recordset rs = conn().open(
      "SELECT btrim(veic_desc), btrim(COALESCE(veic_chapa, '')), veic_pkey FROM Veiculos"
      " ORDER BY veic_desc, veic_pkey");
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::text_of(rs, 0) + " [CHAPA: " + core::text_of(rs, 1) + "]", core::trimmed(rs, 2)});
  return out;
}

std::vector<std::string> drivers() {
  db::Recordset rs = conn().open(
      "SELECT empl_desc FROM Employee WHERE empl_inativo = 0 ORDER BY empl_desc, empl_pkey");
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(vb::UCase(core::trimmed(rs, 0)));
  return out;
}

std::vector<std::string> freight_modes() {
  db::Recordset rs = conn().open(
      "SELECT stfrt_id, stfrt_nome FROM SPED_Tipo_Frete WHERE stfrt_id IS NOT NULL"
      " ORDER BY stfrt_id");
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(core::text_of(rs, 0) + " - " + core::text_of(rs, 1));
  return out;
}

bool any_campaign() { return conn().open("SELECT 1 FROM SAC_Campanha LIMIT 1").EOF_() == false; }

std::string carrier_name(const std::string& carr_pkey) {
  return first_text("SELECT carr_desc FROM Carrier WHERE carr_pkey = $1", carr_pkey);
}

std::string seller_alias(const std::string& sell_pkey) {
  return first_text("SELECT sell_alia FROM Seller WHERE sell_pkey = $1", sell_pkey);
}

std::string employee_name(const std::string& empl_pkey) {
  return vb::UCase(first_text("SELECT empl_desc FROM Employee WHERE empl_pkey = $1", empl_pkey));
}

std::optional<CarrierAddress> carrier_address(const std::string& carr_pkey) {
  db::Recordset rs =
      conn().open("SELECT * FROM Carrier WHERE carr_pkey = $1", {db::Value(carr_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return CarrierAddress{core::text_of(rs, "carr_docu_01"), core::trimmed(rs, "carr_docu_02"),
                        core::trimmed(rs, "carr_adrr"),    core::trimmed(rs, "carr_numb"),
                        core::trimmed(rs, "carr_comp"),    core::trimmed(rs, "carr_neib"),
                        core::text_of(rs, "carr_zip"),     core::trimmed(rs, "carr_city")};
}

std::vector<std::string> Checar_Saldo(const std::string& fiou_pkey, const std::string& almx_pkey) {
  // Each item counts once per stock row of its product in the warehouse, and the largest single
  // row's balance is the limit; a product without a stock row there is not reported.
  db::Recordset rs = conn().open(
      "SELECT btrim(MAX(fiot_prod_bar__code)) FROM Fiscal_Document_Out_Item"
      " LEFT JOIN Stock ON stoc_prod_fkey = fiot_prod_fkey AND stoc_almx_fkey = $2"
      " WHERE fiot_fiou_fkey = $1 GROUP BY fiot_prod_fkey"
      " HAVING SUM(fiot_qty) > MAX(stoc_actu_qty + stoc_lock_qty) ORDER BY fiot_prod_fkey",
      {db::Value(fiou_pkey), db::Value(almx_pkey)});
  return core::first_column(std::move(rs));
}

InvoiceSaveResult save_invoice(const DispatchValues& v,
                               const std::optional<std::string>& warehouse) {
  InvoiceSaveResult result;
  Marn_Generic::TransactionScope tx(kSaveSource);
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_out__date = $2, fiou_rece_date = $3,"
      " fiou_expo_date = NULL, fiou_carr_fkey = $4, fiou_carr_placa = $5,"
      " fiou_carr_placa_uf = $6, fiou_carr_adrr = $7, fiou_carr_numb = $8, fiou_carr_comp = $9,"
      " fiou_carr_zip = $10, fiou_carr_neib = $11, fiou_carr_city = $12,"
      " fiou_carr_stat = COALESCE((SELECT carr_stat FROM Carrier WHERE carr_pkey = $4), ''),"
      " fiou_carr_docu_01 = $13, fiou_carr_docu_02 = $14, fiou_carr_paid = $15,"
      " fiou_carr_qty = $16, fiou_carr_espe = $17, fiou_carr_marc = $18, fiou_carr_nume = $19,"
      " fiou_carr_peso_brut = $20, fiou_carr_peso_liqu = $21, fiou_carr_motorista_nome = $22,"
      " fiou_carr_motorista_rg = $23, fiou_num_cert_qualidade = $24, fiou_arquivamento = $25,"
      " fiou_memo_interno = $26, fiou_sell_fkey = $27, fiou_veic_fkey = $28,"
      " fiou_despacho_cuse_fkey = $29, fiou_despacho_datetime = GETDATE() WHERE fiou_pkey = $1",
      with(with({db::Value(v.pkey), date_or_null(v.out_date), date_or_null(v.rece_date)},
                transport_params(v)),
           {db::Value(v.motorista), db::Value(v.motorista_rg), db::Value(v.certificado),
            db::Value(v.arquivamento), db::Value(v.memo_interno), db::Value(v.sell_fkey),
            v.veic_fkey.empty() ? db::Value::null() : db::Value(v.veic_fkey),
            db::Value(v.despacho_user)}));
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_data_saida_real = $2, fiex_lembrete_gnre = $3"
      " WHERE fiex_fiou_fkey = $1",
      {db::Value(v.pkey), date_or_null(v.saida_real), db::Value(v.lembrete_gnre ? 1 : 0)});
  if (warehouse) {
    result.short_products = Checar_Saldo(v.pkey, *warehouse);
    if (result.short_products.empty()) result.failed_items = Movimentar_Estoque(v.pkey, *warehouse);
    if (!result.short_products.empty() || !result.failed_items.empty()) {
      tx.rollback();
      return result;
    }
  }
  tx.commit();
  result.saved = true;
  return result;
}

void save_order(const DispatchValues& v) {
  conn().execute(
      "UPDATE Sell_Order SET vivi_expo_date = NULL, vivi_carr_fkey = $2, vivi_carr_placa = $3,"
      " vivi_carr_placa_uf = $4, vivi_carr_adrr = $5, vivi_carr_numb = $6, vivi_carr_comp = $7,"
      " vivi_carr_zip = $8, vivi_carr_neib = $9, vivi_carr_city = $10, vivi_carr_docu_01 = $11,"
      " vivi_carr_docu_02 = $12, vivi_carr_paid = $13, vivi_carr_qty = $14,"
      " vivi_carr_espe = $15, vivi_carr_marc = $16, vivi_carr_nume = $17,"
      " vivi_carr_peso_brut = $18, vivi_carr_peso_liqu = $19, vivi_sell_fkey = $20"
      " WHERE vivi_pkey = $1",
      with(with({db::Value(v.pkey)}, transport_params(v)), {db::Value(v.sell_fkey)}));
}

void save_archive(const std::string& fiou_pkey, const std::string& place) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_arquivamento = $2, fiou_expo_date = NULL"
      " WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey), db::Value(place)});
}

bool may_dispatch(const std::string& cuse_pkey) {
  return Cls_Security().HasFunctionAcess("DESPACHAR NOTA FISCAL", "", "", cuse_pkey);
}

}  // namespace invoicing::dispatch
